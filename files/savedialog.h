#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// Every save dialog of the program: one filter, and the filter's suffix
// appended to a name typed without one. Qt's own dialog (the one Linux
// desktops get) adds a suffix only to a name without a dot, so a proposal
// such as "Node(10.0.0.5)" would be written bare, and a file saved without
// its suffix is hidden by the filter of the matching load dialog.
namespace SaveDialog {

// The suffix of the filter's first pattern: "XML File (*.xml)" gives "xml";
// empty for a filter without a plain "*.suffix" ("*", "*.*").
QString filterSuffix(const QString &filter);

// `path` with "." + the filter's suffix appended to its file name, unless
// that name already ends with one of the suffixes the filter lists (the
// dialog's own kind). Any other ending is part of the name, the program's
// other kinds included: "Halle.A", "Show.cue", "Show.pdf" in an XML save
// and "Node(10.0.0.5)" get the suffix appended. A filter without a suffix
// changes nothing.
QString withSuffix(const QString &path, const QString &filter);

// Shows a save dialog (overwrite confirmation included) through `run`,
// which execs it (tests answer it instead). start: the folder, or the
// proposed file's path (see DefaultDir::proposal). Returns the chosen path,
// given the filter's suffix as withSuffix does; the overwrite question is
// asked for that path. Empty when cancelled.
QString choose(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
               const std::function<int(QDialog &)> &run);

} // namespace SaveDialog
