#pragma once

#include "files/core/controllimits.h"

class QWidget;

// The ranges the file readers judge a value by, set on the controls that
// edit it, so a control and a file's check cannot differ.
namespace ControlRanges {

// Every range row of the form's class, on its spin box of the row's name.
void apply(QWidget *form);

} // namespace ControlRanges
