#pragma once

#include <QString>

class QTextDocument;
class QWidget;

// Settings the main window applies to itself at start and after the
// settings dialog.
namespace ProgramSettings {

inline constexpr char DarkStyleResource[] = ":/qdarkstyle/dark/darkstyle.qss";
inline constexpr int DefaultListFontSize = 11;

// First piece of every neutral log-pane line.
QString logPrefix(bool dark);

// Applies the dark style sheet, or none, to the window; returns the
// matching log prefix.
QString applyStyle(QWidget &window, bool dark);

// Lines the log holds in the other style's colours (black or green on
// light, white or lawn green on dark) take this style's: a switch leaves no
// line dark on dark or light on light. Other colours stay.
void recolourLog(QTextDocument &log, bool dark);

// Arial at the point size, other font properties default.
void applyListFont(QWidget &list, int pointSize);

} // namespace ProgramSettings
