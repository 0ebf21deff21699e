#pragma once

#include <QString>

#include <optional>

class QAbstractSpinBox;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QWidget;

// Controls that show what a device reported, also a value they cannot take
// (outside a spin box's range, an index without an item, a number the box
// would show as another). Such a value gets a position or item of its own
// in the control, "vom Gerät: <value>"; OK asks the control for the value
// to store and gets the reported one back while the user has not moved the
// control off it, so an untouched dialog changes nothing, and every legal
// value the user picks (the one nearest to the device's too) is written.
// Every dialog that shows device values goes through here.
namespace ReportedValue {

// "vom Gerät: <value>": what the control says instead of another value.
QString text(const QString &value);

// Names the device's value in the control's tool tip, ahead of the form's
// own tip: for a control that shows what a rule derives from the value
// (a merge text), not the value itself.
void name(QWidget *control, const QString &value);

// Shows `stored`. A value outside the range, or one the box would show as
// another (`fits` false), gets a position of its own one step below the
// minimum, shown as "vom Gerät: <shown>" (by default the number and the
// box's suffix), also in the tool tip; the user leaves it by stepping or
// typing. False when the value got that position. A second load replaces
// the first.
bool load(QSpinBox *spin, qint64 stored, const QString &shown = QString(), bool fits = true);
// The same for a box with decimals: a value it would round is its own too.
bool load(QDoubleSpinBox *spin, double stored);
// The box stands on the device's position.
bool holds(const QAbstractSpinBox *spin);
// The device's number while the box has a position for it.
std::optional<qint64> reported(const QSpinBox *spin);
// What OK stores: `stored` while the box is on that position, else its value.
int value(const QSpinBox *spin, int stored);
double value(const QDoubleSpinBox *spin, double stored);
// Takes the position away (before the box gets a new range): the range,
// text and tool tip are the box's own again. Nothing for a box without one.
void release(QAbstractSpinBox *spin);

// Selects item `index`; an index without an item gets an item
// "vom Gerät: <shown>" (by default the number) of its own. A second load
// replaces that item.
bool load(QComboBox *box, int index, const QString &shown = QString());
// That item is selected.
bool holds(const QComboBox *box);
// `stored` while that item is selected (or none), else the index.
int value(const QComboBox *box, int stored);

// A flag byte: ticked when non-zero. OK keeps the byte (2 stays 2) while
// the box shows what it was loaded with, else stores 1 or 0.
void load(QCheckBox *box, int stored);
int value(const QCheckBox *box, int stored);

// The device's text as the edit's text; one longer than the edit takes is
// left out and named in the placeholder. A text outside the field's legal
// values (`legal` false) is named in the tool tip as well.
void load(QLineEdit *edit, const QString &stored, bool legal = true);

} // namespace ReportedValue
