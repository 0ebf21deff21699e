#pragma once

#include <QString>

#include <concepts>
#include <limits>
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
//
// Each control keeps room for the longest value its field can hold: a box
// loaded here is made at least as wide as "vom Gerät: <widest number>" needs
// in the language shown, so the device's value is never cut.
namespace ReportedValue {

// The numbers a device's field holds (its width in the packet) and the
// base its control writes them in (16: "0x" and lower-case digits): the
// control keeps room for the longest of them.
struct Field
{
    qint64 lowest = 0;
    qint64 highest = 0;
    int base = 10;
};
template <std::integral T>
constexpr Field fieldOf()
{
    return {qint64(std::numeric_limits<T>::min()), qint64(std::numeric_limits<T>::max())};
}
// A field of this width, signed or not.
constexpr Field field(qint64 lowest, qint64 highest, int base = 10)
{
    return {lowest, highest, base};
}

// "vom Gerät: <value>": what the control says instead of another value;
// "aus der Datei: <value>" while a `FromFile` lives.
QString text(const QString &value);

// While one lives, the values loaded are a file's that the device does not
// hold (an import not sent yet): the marks name the file, not the device.
class FromFile
{
public:
    explicit FromFile(bool on);
    ~FromFile();
    FromFile(const FromFile &) = delete;
    FromFile &operator=(const FromFile &) = delete;

private:
    bool before;
};

// Names the device's value in the control's tool tip, ahead of the form's
// own tip: for a control that shows what a rule derives from the value
// (a merge text), not the value itself.
void name(QWidget *control, const QString &value);

// Shows `stored`. A value outside the range, or one the box would show as
// another (`fits` false), gets a position of its own one step below the
// minimum, shown as "vom Gerät: <shown>" (by default the number and the
// box's suffix), also in the tool tip; the user leaves it by stepping or
// typing. The first arrow step (key, wheel or button) from that position
// goes to the legal value nearest the device's in that direction: from a
// value above the range down to the maximum, up from one below to the
// minimum; a step away from the range is refused, as is a step up from the
// maximum past a value above it (a step up returns there). False when the
// value got that position. A second load replaces the first. `field` is
// what the device's field can hold: the box keeps room for its longest
// number.
bool load(QSpinBox *spin, qint64 stored, Field field, const QString &shown = QString(), bool fits = true);
template <std::integral T>
bool load(QSpinBox *spin, T stored, const QString &shown = QString(), bool fits = true)
{
    return load(spin, qint64(stored), fieldOf<T>(), shown, fits);
}
// The same for a box with decimals (a single-precision field): a value it
// would round is its own too, and its first step goes to the rounding in
// that direction.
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
// "vom Gerät: <shown>" (by default the number; where the device's meaning
// of the number is known, that meaning) of its own. The first arrow step
// (key or wheel) from that item, either way, goes to the item nearest the
// number: the first below the items, the last above them. A second load
// replaces that item. With `field`, the box keeps room for the item its
// longest number would get.
bool load(QComboBox *box, int index, const QString &shown = QString());
bool load(QComboBox *box, int index, Field field, const QString &shown = QString());
// A device text the box has no item for: an item "vom Gerät: <shown>" of
// its own, selected; the first arrow step from it goes to item `nearest`
// (-1: the box's own step, for a text no item is near).
void loadText(QComboBox *box, const QString &shown, int nearest = -1);
// That item is selected.
bool holds(const QComboBox *box);
// Item `index` is the device's own, added by a load.
bool isKeptItem(const QComboBox *box, int index);
// `stored` while that item is selected (or none), else the index.
int value(const QComboBox *box, int stored);

// A flag byte: ticked when non-zero. OK keeps the byte (2 stays 2) while
// the box shows what it was loaded with, else stores 1 or 0.
void load(QCheckBox *box, int stored);
int value(const QCheckBox *box, int stored);

// The device's text as the edit's text; one longer than the edit takes is
// left out and named in the placeholder and the tool tip, the edit widened
// to show it whole up to 32 characters (a longer text the tool tip alone
// carries whole). A text outside the field's legal values (`legal` false)
// is named in the tool tip as well. With `field` (an edit that shows a
// number), the edit keeps room for its longest number.
void load(QLineEdit *edit, const QString &stored, bool legal = true);
void load(QLineEdit *edit, const QString &stored, Field field, bool legal = true);

// The longest text the control may show for a device's value, as loaded
// here (empty for a control never loaded here): what its room is kept for.
QString widestText(const QWidget *control);

} // namespace ReportedValue
