/*
 * Cuts a directory listing into rows of nine fields and decides which names may go into a command
 * or become a local file. parse() collapses blanks first, so that a single blank separates two
 * fields. It does not check names, so a name from a row still has to pass one of the checks before
 * use.
 */
#include "firmware/core/ftplisting.h"

namespace FtpListing {

QByteArray collapseSpaces(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == ' ' && !out.isEmpty() && out.back() == ' ')
            continue;
        out.append(c);
    }
    return out;
}

QList<Row> parse(const QByteArray &listing)
{
    const QByteArray text = collapseSpaces(listing);
    QList<Row> rows;
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf("\r\n", start);
        if (end < 0)
            break;
        const QByteArray line = text.mid(start, end - start);
        start = end + 2;
        Row row;
        row.reserve(FieldCount);
        qsizetype pos = 0;
        for (int f = 0; f < FieldCount - 1; ++f) {
            const qsizetype blank = pos <= line.size() ? line.indexOf(' ', pos) : -1;
            if (blank < 0) {
                row.append(pos <= line.size() ? line.mid(pos) : QByteArray());
                // One past the end marks the line as used up: "total 8" gives "total", "8" and
                // seven empty fields.
                pos = line.size() + 1;
            } else {
                row.append(line.mid(pos, blank - pos));
                pos = blank + 1;
            }
        }
        row.append(pos <= line.size() ? line.mid(pos) : QByteArray());
        rows.append(row);
    }
    return rows;
}

bool isDirectory(const Row &row)
{
    // The type letter leads the permissions, so "drwxr-xr-x" is a folder and a link, "lrwxrwxrwx",
    // is not.
    return !row.isEmpty() && row.first().startsWith('d');
}

bool isSendableName(const QByteArray &name)
{
    return !name.isEmpty() && !name.contains('\r') && !name.contains('\n') && !name.contains('\0');
}

bool isPlainFileName(const QByteArray &name)
{
    return isSendableName(name) && !name.contains('/') && !name.contains('\\') && name != "." && name != "..";
}

} // namespace FtpListing
