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

} // namespace

void set(QWidget *control, bool usable, const QString &reason)
{
    if (!control)
        return;
    control->setEnabled(usable);
    const QVariant own = control->property(OwnToolTip);
    const bool reasonShown = own.isValid() && control->toolTip() == control->property(ReasonToolTip).toString();
    if (usable || reason.isEmpty()) {
        if (reasonShown)
            control->setToolTip(own.toString());
        control->setProperty(OwnToolTip, QVariant());
        control->setProperty(ReasonToolTip, QVariant());
        return;
    }
    if (!reasonShown)
        control->setProperty(OwnToolTip, control->toolTip());
    control->setProperty(ReasonToolTip, reason);
    control->setToolTip(reason);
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
    control->setToolTip(reason);
}

void setOwnToolTip(QWidget *control, const QString &tip)
{
    if (!control)
        return;
    const QVariant own = control->property(OwnToolTip);
    if (own.isValid() && !control->isEnabled() && control->toolTip() == control->property(ReasonToolTip).toString())
        control->setProperty(OwnToolTip, tip);
    else
        control->setToolTip(tip);
}

QString reasonOf(const QWidget *control)
{
    return control ? control->property(ReasonToolTip).toString() : QString();
}

} // namespace GreyedReason
