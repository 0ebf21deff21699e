#pragma once

#include <QByteArray>
#include <QList>

// Unix-style long listings ("LIST -al") as FTP servers send them, and the
// names the program accepts from a server or sends to it.
namespace FtpListing {

constexpr int FieldCount = 9;
enum Field { Permissions = 0, Links, Owner, Group, Size, Month, Day, TimeOrYear, Name };

// One line: nine fields; the ninth is the rest of the line, so a name with
// blanks stays whole. Missing fields are empty.
using Row = QList<QByteArray>;

// Every run of two or more blanks (0x20 only) becomes one blank.
QByteArray collapseSpaces(const QByteArray &text);

// Each line ended by CR LF becomes one row, in order; a last fragment without
// CR LF is dropped.
QList<Row> parse(const QByteArray &listing);

bool isDirectory(const Row &row);

// A name that is safe to send in a command line: not empty, and without CR,
// LF or NUL (which would end the line or start a second command).
bool isSendableName(const QByteArray &name);

// A name a server lists that may become a local file name: sendable, no
// folder separators ("/", "\") and not "." or "..".
bool isPlainFileName(const QByteArray &name);

} // namespace FtpListing
