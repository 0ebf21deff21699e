#pragma once

#include <QString>
#include <QStringView>

class QWidget;

// The port, group and row buttons of the port pages show their state in
// their style sheets: the three hexadecimal digits after "border-color: #"
// are a port's status colour or a group's "shown" mark (which follows the
// page's own record of the shown group; the program never reads it back),
// and the border line "border: 2px solid #555;" becomes "border: 0;" while
// a button is unframed.
// Every reader and writer goes through these functions, which find the
// places by their text, so a sheet whose lines are indented differently
// (Port2_btn's colour sits three characters later) is handled the same way.
namespace PortButtonStyle {

// Colours the form starts with.
inline constexpr QStringView kPortIdle = u"282";
inline constexpr QStringView kGroupShown = u"289";
inline constexpr QStringView kGroupHidden = u"222";

// The frame as the form writes it, and what stands in its place when the
// button is unframed.
inline constexpr QStringView kFrame = u"2px solid #555";
inline constexpr QStringView kNoFrame = u"0";

// Position of the three colour digits, or -1 when the sheet has no
// "border-color: #" followed by three characters.
qsizetype colorPosition(QStringView sheet);

// The three colour digits, or an empty text when the sheet has none.
QString borderColor(QStringView sheet);

// The sheet with its colour digits replaced by `rgb`. A sheet without colour
// digits, or an `rgb` that is not exactly three characters, comes back as it
// was.
QString withBorderColor(const QString &sheet, QStringView rgb);

// True while the border line carries the frame; a sheet without a border
// line counts as framed (nothing to restore).
bool isFramed(QStringView sheet);

// The sheet with the frame put back or taken away; an already framed or
// unframed sheet comes back unchanged.
QString framed(const QString &sheet);
QString unframed(const QString &sheet);

// A group or row button marks the group it shows with "289"; any colour
// whose middle digit is not "2" counts as shown.
bool isGroupShown(QStringView sheet);
QString withGroupShown(const QString &sheet, bool shown);

// The same on a widget's style sheet.
QString borderColor(const QWidget *button);
void setBorderColor(QWidget *button, QStringView rgb);
bool isFramed(const QWidget *button);
void setFramed(QWidget *button, bool frame);
bool isGroupShown(const QWidget *button);
void setGroupShown(QWidget *button, bool shown);

} // namespace PortButtonStyle
