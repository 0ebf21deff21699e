#include "reportedvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QSpinBox>

namespace ReportedValue {

namespace {

// Marks the spin box position and the combo box item that stand for the
// reported value.
constexpr char SpinProperty[] = "lvReportedPosition";
constexpr int ItemRole = Qt::UserRole + 17;

} // namespace

QString text(const QString &value)
{
    return QCoreApplication::translate("ReportedValue", "vom Gerät: %1").arg(value);
}

void load(QSpinBox *spin, int stored)
{
    if (stored >= spin->minimum() && stored <= spin->maximum()) {
        spin->setValue(stored);
        return;
    }
    const QString suffix = spin->suffix().trimmed();
    const QString shown = text(suffix.isEmpty() ? QString::number(stored) : QString::number(stored) + QLatin1Char(' ') + suffix);
    spin->setMinimum(spin->minimum() - 1);
    spin->setSpecialValueText(shown);
    spin->setToolTip(shown);
    spin->setProperty(SpinProperty, true);
    spin->setValue(spin->minimum());
}

int value(const QSpinBox *spin, int stored)
{
    if (spin->property(SpinProperty).toBool() && spin->value() == spin->minimum())
        return stored;
    return spin->value();
}

void load(QComboBox *box, int stored)
{
    if (stored >= 0 && stored < box->count()) {
        box->setCurrentIndex(stored);
        return;
    }
    box->addItem(text(QString::number(stored)));
    box->setItemData(box->count() - 1, true, ItemRole);
    box->setCurrentIndex(box->count() - 1);
}

int value(const QComboBox *box, int stored)
{
    const int index = box->currentIndex();
    if (index < 0 || box->itemData(index, ItemRole).toBool())
        return stored;
    return index;
}

void load(QCheckBox *box, int stored)
{
    box->setChecked(stored != 0);
}

int value(const QCheckBox *box, int stored)
{
    if (box->isChecked() == (stored != 0))
        return stored;
    return box->isChecked() ? 1 : 0;
}

} // namespace ReportedValue
