#pragma once

#include <QString>

class QCheckBox;
class QComboBox;
class QSpinBox;

// Controls that show what a device reported, also a value they cannot take
// (outside a spin box's range, an index without an item). OK asks them for
// the value to store and gets the reported one back while the user has not
// moved the control off it, so an untouched dialog changes nothing.
namespace ReportedValue {

// "vom Gerät: <value>": what the control says instead of another value.
QString text(const QString &value);

// Shows `stored`. A value outside the range gets a position of its own one
// below the minimum, shown as "vom Gerät: <value> <suffix>" (also the tool
// tip); the user leaves it by stepping or typing.
void load(QSpinBox *spin, int stored);
// What OK stores: `stored` while the spin box is on that position, else its
// value.
int value(const QSpinBox *spin, int stored);

// Selects item `stored`; a value without an item gets an item
// "vom Gerät: <value>" of its own.
void load(QComboBox *box, int stored);
// `stored` while that item is selected (or none), else the index.
int value(const QComboBox *box, int stored);

// A flag byte: ticked when non-zero. OK keeps the byte (2 stays 2) while
// the box shows what it was loaded with, else stores 1 or 0.
void load(QCheckBox *box, int stored);
int value(const QCheckBox *box, int stored);

} // namespace ReportedValue
