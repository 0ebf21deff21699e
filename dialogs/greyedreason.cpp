#include "greyedreason.h"

#include <QVariant>
#include <QWidget>

namespace GreyedReason {

namespace {

// The control's own tooltip while a reason stands in its place, and the
// reason given: a tooltip set meanwhile (a port's state) is newer than the
// one kept and stays.
constexpr const char *OwnToolTip = "lumivarkOwnToolTip";
constexpr const char *ReasonToolTip = "lumivarkReasonToolTip";
// What follows the reason while the control is greyed (a value's mark).
constexpr const char *AfterReason = "lumivarkAfterReason";

QString shownFor(const QWidget *control, const QString &reason)
{
    const QString after = control->property(AfterReason).toString();
    return after.isEmpty() || reason.isEmpty() ? reason : reason + QLatin1Char('\n') + after;
}

// The control shows its reason (and what follows it) now.
bool reasonShown(const QWidget *control)
{
    const QVariant reason = control->property(ReasonToolTip);
    return reason.isValid() && control->toolTip() == shownFor(control, reason.toString());
}

} // namespace

void set(QWidget *control, bool usable, const QString &reason)
{
    if (!control)
        return;
    control->setEnabled(usable);
    const QVariant own = control->property(OwnToolTip);
    const bool shown = own.isValid() && reasonShown(control);
    if (usable || reason.isEmpty()) {
        if (shown)
            control->setToolTip(own.toString());
        control->setProperty(OwnToolTip, QVariant());
        control->setProperty(ReasonToolTip, QVariant());
        return;
    }
    if (!shown)
        control->setProperty(OwnToolTip, control->toolTip());
    control->setProperty(ReasonToolTip, reason);
    control->setToolTip(shownFor(control, reason));
}

void explain(QWidget *control, const QString &reason)
{
    if (control)
        set(control, !control->testAttribute(Qt::WA_ForceDisabled), reason);
}

void name(QWidget *control, const QString &reason)
{
    if (!control)
        return;
    control->setProperty(OwnToolTip, QVariant());
    control->setProperty(ReasonToolTip, reason.isEmpty() ? QVariant() : QVariant(reason));
    control->setToolTip(shownFor(control, reason));
}

void setOwnToolTip(QWidget *control, const QString &tip)
{
    if (!control)
        return;
    const QVariant own = control->property(OwnToolTip);
    if (own.isValid() && !control->isEnabled() && reasonShown(control))
        control->setProperty(OwnToolTip, tip);
    else
        control->setToolTip(tip);
}

void setAfterReason(QWidget *control, const QString &text)
{
    if (!control)
        return;
    const bool shown = reasonShown(control);
    control->setProperty(AfterReason, text.isEmpty() ? QVariant() : QVariant(text));
    if (shown)
        control->setToolTip(shownFor(control, reasonOf(control)));
}

QString reasonOf(const QWidget *control)
{
    return control ? control->property(ReasonToolTip).toString() : QString();
}

QString shownWhileGreyed(const QWidget *control)
{
    return control ? shownFor(control, reasonOf(control)) : QString();
}

} // namespace GreyedReason
