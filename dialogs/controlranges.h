#pragma once

#include "files/core/controllimits.h"

class QSpinBox;
class QWidget;

// The ranges the file readers judge a value by, set on the controls that
// edit it, so a control and a file's check cannot differ.
namespace ControlRanges {

// Every range row of the form's class, on its spin box of the row's name.
void apply(QWidget *form);
// One row's range on a spin box of another form that edits the same field.
void apply(QSpinBox *spin, ControlLimits::Group group, QStringView attribute);

} // namespace ControlRanges
