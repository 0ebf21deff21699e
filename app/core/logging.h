#pragma once

#include <QString>
#include <QTime>
#include <QtGlobal>

// The diagnostic log "app.log" in the current directory: one UTF-8 line per
// message, "[level] (HH:mm:ss) text", appended and never truncated.
namespace DiagnosticLog {

inline constexpr char FileName[] = "app.log";

// "Debug", "Warning", "Critical", "Fatal" or "Info".
QString levelName(QtMsgType type);

// The line without its line feed, "[%1] (%2) %3".
QString formatLine(QtMsgType type, const QTime &time, const QString &message);

// Lines from chatty toolkit parts that carry nothing for the user.
bool isFiltered(const QString &line);

// Masks the value after "PIN", "password", "Passwort" or "Kennwort"
// followed by ':' or '=' so that no secret reaches the file, whoever logs it.
QString redactSecrets(const QString &line);

// Builds the line for a message with the current time, drops filtered
// lines, masks secrets and appends the line and a line feed to the file at
// path. Calls from several threads are serialised: every line is written
// whole, and the times in the file never go backwards.
void write(const QString &path, QtMsgType type, const QString &message);

} // namespace DiagnosticLog

// Message handler for qInstallMessageHandler: writes every message that is
// not filtered to "app.log"; runs on the thread that issues the message.
void logMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
