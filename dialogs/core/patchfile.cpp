/*
 * Converts a port's patch tables to file bytes and back. Loading refuses bytes that contain FF FF,
 * then lets the first byte pick the layout; the result starts out incompatible, so a reader that
 * returns early has refused the file. Files saved from a 31-entry list start with an index below
 * 31, so they cannot be taken for the word layout's 0x40.
 */
#include "patchfile.h"

#include "patchtable.h"

namespace PatchFile {

QByteArray save(const QList<QByteArray> &tables)
{
    QByteArray out;
    for (int i = 0; i < tables.size(); ++i) {
        const QByteArray &t = tables.at(i);
        if (t.isEmpty())
            continue;
        out.append(char(i));
        QByteArray body = t.left(PatchTables::TableBytes);
        body.append(QByteArray(PatchTables::TableBytes - body.size(), '\0'));
        out.append(body);
    }
    return out;
}

namespace {

void loadRecord(const QByteArray &bytes, int source, Loaded &out)
{
    out.recordLayout = true;
    const int t = PatchTables::tableIndex(source);
    // Without one whole record there is nothing to load: refusing keeps the
    // port's tables and flags as they were.
    if (bytes.size() < RecordLength || t < 0)
        return;
    // Only the first record counts; later ones would make a table longer
    // than any device holds.
    QByteArray table = bytes.mid(1, PatchTables::TableBytes);
    // LTP entries are port masks, so only channel entries are capped. A high byte above 1 means
    // 512 or more: 03 00 (768) becomes 512.
    if (source != PatchTables::LtpSource) {
        for (int k = 1; k <= PatchTables::Channels; ++k)
            if (quint8(table.at(2 * (k - 1))) > 1)
                PatchTables::setEntry(table, k, PatchTables::Channels);
    }
    out.tables[t] = table;
    out.status = LoadStatus::Loaded;
}

void loadWords(const QByteArray &bytes, Loaded &out)
{
    for (int j = 0; j < PatchTables::Channels; ++j) {
        const int at = WordHeaderLength + 2 * j;
        if (at >= bytes.size())
            break;
        const quint8 lo = quint8(bytes.at(at));
        // A file may end inside a word; the missing high byte then reads as 0.
        const quint8 hi = at + 1 < bytes.size() ? quint8(bytes.at(at + 1)) : 0;
        const quint16 word = quint16(lo | (hi << 8));
        // Bytes 05 10 give the word 0x1005: table 1, entry 5. Four index bits reach tables 0 to 15
        // only.
        const int index = word >> 12;
        const quint16 value = qMin<quint16>(word & 0x0FFF, PatchTables::Channels);
        QByteArray &table = out.tables[index];
        if (table.isEmpty())
            table = PatchTables::zeros();
        PatchTables::setEntry(table, j + 1, value);
    }
    out.status = LoadStatus::Loaded;
}

} // namespace

Loaded load(const QByteArray &bytes, int source)
{
    Loaded out;
    out.tables = QList<QByteArray>(PatchTables::TablesPerPort);
    if (bytes.contains(QByteArrayLiteral("\xFF\xFF")))
        return out;
    if (bytes.isEmpty() || bytes.at(0) != WordLayoutMark)
        loadRecord(bytes, source, out);
    else
        loadWords(bytes, out);
    return out;
}

} // namespace PatchFile
