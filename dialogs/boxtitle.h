#pragma once

class QApplication;
class QFontMetrics;
class QMessageBox;
class QString;

// A message box at least as wide as its title. Qt sizes a box by its text
// and leaves the title a margin measured in a plain font; a window manager
// draws the title bold beside its buttons, so an error box with a short
// text had its title cut ("PDF file … created."). Every box the program
// shows passes here as it is shown.
namespace BoxTitle {

// The width the box's title needs in a title bar: the title bar's font,
// bold, and room for the window buttons.
int neededWidth(const QMessageBox &box);
// Widens the box's layout to that width and lets a word too wide for any
// line of the box break (before it is shown).
void fit(QMessageBox &box);
// `text` with a break opportunity (a zero-width space) between the
// characters of each word at least `longWord` characters long and wider
// than `width`: a device's text of one long word wraps instead of running
// past the box's edge, its end unseen.
QString breakableText(const QString &text, const QFontMetrics &metrics, int width, int longWord = 60);
// Fits every message box `app` shows.
void installOn(QApplication &app);

} // namespace BoxTitle
