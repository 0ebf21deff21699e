/*
 * Reads and edits a button's frame and border colour inside its style sheet text, so the sheet
 * itself holds the state. The string functions find a key, then read or replace the characters
 * after it, and the editing ones return the sheet unchanged where the expected text is absent. The
 * widget overloads wrap them around `styleSheet()` and write through `setSheet`.
 */
#include "pages/portbuttonstyle.h"

#include <QWidget>

namespace PortButtonStyle {

namespace {

// Both keys are matched literally, so a sheet with other spacing or a colour without `#` is not
// recognised.
constexpr QStringView kColorKey = u"border-color: #";
constexpr QStringView kBorderKey = u"border: ";
constexpr qsizetype kColorLength = 3;

// Start of the border width in the first "border: " line, or -1.
qsizetype borderValuePosition(QStringView sheet)
{
    const qsizetype at = sheet.indexOf(kBorderKey);
    return at < 0 ? -1 : at + kBorderKey.size();
}

void setSheet(QWidget *button, const QString &sheet)
{
    // Qt restyles the widget on each `setStyleSheet` call, even for the same text, so equal sheets
    // are skipped.
    if (button->styleSheet() != sheet)
        button->setStyleSheet(sheet);
}

} // namespace

qsizetype colorPosition(QStringView sheet)
{
    const qsizetype at = sheet.indexOf(kColorKey);
    if (at < 0)
        return -1;
    const qsizetype digits = at + kColorKey.size();
    // Fewer than three characters after the key count as no colour, which keeps later replacements
    // inside the sheet.
    return digits + kColorLength <= sheet.size() ? digits : -1;
}

QString borderColor(QStringView sheet)
{
    const qsizetype at = colorPosition(sheet);
    return at < 0 ? QString() : sheet.mid(at, kColorLength).toString();
}

QString withBorderColor(const QString &sheet, QStringView rgb)
{
    const qsizetype at = colorPosition(sheet);
    if (at < 0 || rgb.size() != kColorLength)
        return sheet;
    QString result = sheet;
    result.replace(at, kColorLength, rgb.toString());
    return result;
}

bool isFramed(QStringView sheet)
{
    const qsizetype at = borderValuePosition(sheet);
    // A sheet without a border width counts as framed, yet `framed` and `unframed` both leave it
    // alone.
    if (at < 0)
        return true;
    return !sheet.mid(at).startsWith(kNoFrame);
}

QString framed(const QString &sheet)
{
    const qsizetype at = borderValuePosition(sheet);
    if (at < 0 || isFramed(sheet))
        return sheet;
    QString result = sheet;
    result.replace(at, kNoFrame.size(), kFrame.toString());
    return result;
}

QString unframed(const QString &sheet)
{
    const qsizetype at = borderValuePosition(sheet);
    if (at < 0 || !QStringView(sheet).mid(at).startsWith(kFrame))
        return sheet;
    QString result = sheet;
    result.replace(at, kFrame.size(), kNoFrame.toString());
    return result;
}

bool isGroupShown(QStringView sheet)
{
    const QString colour = borderColor(sheet);
    // The middle digit decides: "055" counts as shown, "121" does not, and neither does a sheet
    // without a colour.
    return colour.size() == kColorLength && colour.at(1) != u'2';
}

QString withGroupShown(const QString &sheet, bool shown)
{
    return withBorderColor(sheet, shown ? kGroupShown : kGroupHidden);
}

QString borderColor(const QWidget *button)
{
    return borderColor(button->styleSheet());
}

void setBorderColor(QWidget *button, QStringView rgb)
{
    setSheet(button, withBorderColor(button->styleSheet(), rgb));
}

bool isFramed(const QWidget *button)
{
    return isFramed(button->styleSheet());
}

void setFramed(QWidget *button, bool frame)
{
    const QString sheet = button->styleSheet();
    setSheet(button, frame ? framed(sheet) : unframed(sheet));
}

bool isGroupShown(const QWidget *button)
{
    return isGroupShown(button->styleSheet());
}

void setGroupShown(QWidget *button, bool shown)
{
    setSheet(button, withGroupShown(button->styleSheet(), shown));
}

} // namespace PortButtonStyle
