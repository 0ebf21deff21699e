#pragma once

#include <QString>

class QWidget;

// A greyed control says why: while it is greyed its tooltip is the reason
// (Qt shows a disabled widget's tooltip, and a container's for a child
// without one); usable again it gets back the tooltip it had before.
namespace GreyedReason {

void set(QWidget *control, bool usable, const QString &reason);
// The same for a control whose enabled state its own rules set: the reason
// while it is greyed itself, its own tooltip otherwise. The state stays.
void explain(QWidget *control, const QString &reason);
// A control whose enabled state other rules set and whose tooltip is the
// reason while it is greyed: shows `reason` as its tooltip and keeps it as
// the reason it stands greyed for (empty: none).
void name(QWidget *control, const QString &reason);
// Sets the control's own tooltip (a port's state): while it shows the
// reason it is greyed for, the reason stays and this is what it gets back
// once usable.
void setOwnToolTip(QWidget *control, const QString &tip);
// What a greyed control says after its reason (a value's mark: where it
// comes from and the device's value); empty: nothing. Kept while the
// control is usable, shown once it is greyed.
void setAfterReason(QWidget *control, const QString &text);
// The reason the control was last greyed for here; empty while it is
// usable or was greyed without one.
QString reasonOf(const QWidget *control);
// The tooltip the control shows while greyed: its reason, then what
// follows it (`setAfterReason`).
QString shownWhileGreyed(const QWidget *control);

} // namespace GreyedReason
