#pragma once

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// Every save dialog of the program: one filter, and the filter's suffix
// appended to a name typed without one. Qt's own dialog (the one Linux
// desktops get) adds no suffix by itself, and a file saved without one is
// hidden by the filter of the matching load dialog.
namespace SaveDialog {

// The suffix of the filter's first pattern: "XML File (*.xml)" gives "xml";
// empty for a filter without a plain "*.suffix" ("*", "*.*").
QString filterSuffix(const QString &filter);

// Shows a save dialog (overwrite confirmation included) through `run`,
// which execs it (tests answer it instead). start: the folder, or the
// proposed file's path. Returns the chosen path, a typed name without a
// suffix given the filter's one; empty when cancelled.
QString choose(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
               const std::function<int(QDialog &)> &run);

} // namespace SaveDialog
