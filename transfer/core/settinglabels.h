#pragma once

#include <QString>
#include <QStringList>

#include <utility>

// A setting in the user's words: the label of the control that shows it,
// translated. The one source for every text that names settings (the
// Update's log lines, the compare-mode conflict box, the read-back's
// difference block): the comparison's rows (`ConfigCompare::differences`)
// keep their fixed names for the program's own checks, and are shown only
// through `ofRow`.
namespace SettingLabels {

// The label a form (translation context `context`) gives the control,
// translated, without the form's padding blanks.
QString control(const char *context, const char *text);

// A label of the property dialog's form.
QString property(const char *text);

// The label of the control that shows a comparison row (a record's row
// names its port, buffer, dimmer channel, relay, supply output or slave
// device first). A name this table does not know comes back unchanged.
QString ofRow(const QString &row);
QStringList ofRows(const QStringList &rows);

// Whether `ofRow` knows the row.
bool knows(const QString &row);

// The (context, text) pairs of the translation that `ofRow` makes the row's
// words of; empty for a row it does not know.
QList<std::pair<QString, QString>> sourcesOf(const QString &row);

// Every (context, text) pair the table names, for the check that each is a
// text of the program's translation.
QList<std::pair<QString, QString>> sources();

} // namespace SettingLabels
