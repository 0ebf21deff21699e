#include "reportedvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace ReportedValue {

namespace {

// Marks the spin box position and the combo box item that stand for the
// reported value, and keeps what the box showed before it got them.
constexpr char PositionProperty[] = "lvReportedPosition";
constexpr char NumberProperty[] = "lvReportedNumber";
constexpr char StepProperty[] = "lvReportedStep";
constexpr char OwnTipProperty[] = "lvOwnToolTip";
constexpr char OwnSpecialProperty[] = "lvOwnSpecialText";
constexpr int ItemRole = Qt::UserRole + 17;

QString withSuffix(const QString &number, const QString &suffix)
{
    const QString s = suffix.trimmed();
    return s.isEmpty() ? number : number + QLatin1Char(' ') + s;
}

// The position one step below the range: the box's own text and tool tip
// are kept for release().
void takePosition(QAbstractSpinBox *spin, const QString &shown)
{
    spin->setProperty(OwnTipProperty, spin->toolTip());
    spin->setProperty(OwnSpecialProperty, spin->specialValueText());
    spin->setProperty(PositionProperty, true);
    spin->setSpecialValueText(text(shown));
    name(spin, shown);
}

} // namespace

QString text(const QString &value)
{
    return QCoreApplication::translate("ReportedValue", "vom Gerät: %1").arg(value);
}

void name(QWidget *control, const QString &value)
{
    const QString mark = text(value);
    QString tip = control->toolTip();
    const QLatin1String body("<body>");
    const qsizetype at = tip.indexOf(body);
    if (tip.isEmpty())
        tip = mark;
    else if (at >= 0)
        tip.insert(at + body.size(), QStringLiteral("<p>%1</p>").arg(mark.toHtmlEscaped()));
    else
        tip = mark + QLatin1Char('\n') + tip;
    control->setToolTip(tip);
}

bool load(QSpinBox *spin, qint64 stored, const QString &shown, bool fits)
{
    release(spin);
    if (fits && stored >= spin->minimum() && stored <= spin->maximum()) {
        spin->setValue(int(stored));
        return true;
    }
    spin->setProperty(NumberProperty, stored);
    takePosition(spin, shown.isNull() ? withSuffix(QString::number(stored), spin->suffix()) : shown);
    spin->setMinimum(spin->minimum() - 1);
    spin->setValue(spin->minimum());
    return false;
}

bool load(QDoubleSpinBox *spin, double stored)
{
    release(spin);
    // What the box would show of the value, read back as the device's
    // single-precision number.
    const double rounded = QString::number(stored, 'f', spin->decimals()).toDouble();
    if (stored >= spin->minimum() && stored <= spin->maximum() && float(rounded) == float(stored)) {
        spin->setValue(stored);
        return true;
    }
    const double step = spin->singleStep() > 0 ? spin->singleStep() : 1.0;
    spin->setProperty(StepProperty, step);
    takePosition(spin, withSuffix(QString::number(stored), spin->suffix()));
    spin->setMinimum(spin->minimum() - step);
    spin->setValue(spin->minimum());
    return false;
}

bool holds(const QAbstractSpinBox *spin)
{
    if (!spin->property(PositionProperty).toBool())
        return false;
    if (const auto *s = qobject_cast<const QSpinBox *>(spin))
        return s->value() == s->minimum();
    if (const auto *d = qobject_cast<const QDoubleSpinBox *>(spin))
        return d->value() == d->minimum();
    return false;
}

std::optional<qint64> reported(const QSpinBox *spin)
{
    if (!spin->property(PositionProperty).toBool())
        return std::nullopt;
    return spin->property(NumberProperty).toLongLong();
}

int value(const QSpinBox *spin, int stored)
{
    return holds(spin) ? stored : spin->value();
}

double value(const QDoubleSpinBox *spin, double stored)
{
    return holds(spin) ? stored : spin->value();
}

void release(QAbstractSpinBox *spin)
{
    if (!spin->property(PositionProperty).toBool())
        return;
    spin->setProperty(PositionProperty, false);
    spin->setSpecialValueText(spin->property(OwnSpecialProperty).toString());
    spin->setToolTip(spin->property(OwnTipProperty).toString());
    if (auto *s = qobject_cast<QSpinBox *>(spin))
        s->setMinimum(s->minimum() + 1);
    else if (auto *d = qobject_cast<QDoubleSpinBox *>(spin))
        d->setMinimum(d->minimum() + spin->property(StepProperty).toDouble());
}

bool load(QComboBox *box, int index, const QString &shown)
{
    for (int i = box->count() - 1; i >= 0; --i) {
        if (box->itemData(i, ItemRole).toBool())
            box->removeItem(i);
    }
    if (index >= 0 && index < box->count()) {
        box->setCurrentIndex(index);
        return true;
    }
    box->addItem(text(shown.isNull() ? QString::number(index) : shown));
    box->setItemData(box->count() - 1, true, ItemRole);
    box->setCurrentIndex(box->count() - 1);
    return false;
}

bool holds(const QComboBox *box)
{
    const int index = box->currentIndex();
    return index >= 0 && box->itemData(index, ItemRole).toBool();
}

int value(const QComboBox *box, int stored)
{
    const int index = box->currentIndex();
    if (index < 0 || holds(box))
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

void load(QLineEdit *edit, const QString &stored, bool legal)
{
    const bool fits = edit->maxLength() >= stored.size();
    if (fits) {
        edit->setText(stored);
    } else {
        // The edit would cut the text to another value.
        edit->setText(QString());
        edit->setPlaceholderText(text(stored));
    }
    if (!fits || !legal)
        name(edit, stored);
}

} // namespace ReportedValue
