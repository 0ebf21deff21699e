#pragma once

#include <QString>

class QWidget;

// A value a page shows that does not come from the device and differs from
// what it reports (a pending edit, a file's, a reference's, what was sent):
// marked so that it is seen without hovering, in italics, and a control
// without text of its own (a check box, whose italics would show nothing)
// also on a tinted ground; its tooltip says where the value comes from and
// the device's value, after the control's own tooltip, or after the reason
// of a greyed control.
namespace ValueMark {

// Marks the control with `mark` (empty: unmarks it).
void show(QWidget *control, const QString &mark);
// The mark's tooltip text the control shows; empty while it is unmarked.
QString of(const QWidget *control);
// The control's tooltip was set anew: no earlier mark ends it.
void forget(QWidget *control);
// A mark as a tooltip shows it (a text that looks like markup as text).
QString tipText(const QString &mark);
// Only the look, on or off: what shows the mark at a glance (a test
// compares the control drawn both ways).
void setLook(QWidget *control, bool marked);

} // namespace ValueMark
