#include "controlranges.h"

#include <QSpinBox>

namespace ControlRanges {

namespace {

void setFrom(QSpinBox *spin, const ControlLimits::Row &row)
{
    spin->setRange(int(row.lowest), int(row.highest));
}

} // namespace

void apply(QWidget *form)
{
    const char *className = form->metaObject()->className();
    for (const ControlLimits::Row &row : ControlLimits::rows()) {
        if (row.kind != ControlLimits::Kind::Range || qstrcmp(row.form, className) != 0)
            continue;
        if (auto *spin = form->findChild<QSpinBox *>(QLatin1String(row.widget)))
            setFrom(spin, row);
    }
}

void apply(QSpinBox *spin, ControlLimits::Group group, QStringView attribute)
{
    const ControlLimits::Row *row = ControlLimits::of(group, attribute);
    Q_ASSERT(row && row->kind == ControlLimits::Kind::Range);
    if (row)
        setFrom(spin, *row);
}

} // namespace ControlRanges
