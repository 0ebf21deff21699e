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

} // namespace GreyedReason
