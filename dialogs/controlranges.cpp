/*
 * Finds the limit rows whose form name equals the form's class name and sets the range of the
 * matching spin boxes.
 */
#include "controlranges.h"

#include <QSpinBox>

namespace ControlRanges {

void apply(QWidget *form)
{
    const char *className = form->metaObject()->className();
    for (const ControlLimits::Row &row : ControlLimits::rows()) {
        const bool spinBox = row.kind == ControlLimits::Kind::Range || row.kind == ControlLimits::Kind::Percent;
        if (!spinBox || qstrcmp(row.form, className) != 0)
            continue;
        // Both limits are shifted by `shown`; a row whose widget the form lacks is skipped.
        if (auto *spin = form->findChild<QSpinBox *>(QLatin1String(row.widget)))
            spin->setRange(int(row.lowest + row.shown), int(row.highest + row.shown));
    }
}

} // namespace ControlRanges
