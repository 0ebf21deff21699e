#pragma once

#include <QByteArray>
#include <QList>

// Patch files (".bin"). The record layout, written and read: per table a
// byte with its table index, then the 1024 table bytes. The word layout,
// only read: 0x40, a 45-byte header, then per channel a little-endian word
// (bits 12-15 table index, bits 0-11 entry).
namespace PatchFile {

inline constexpr int RecordLength = 1025;
inline constexpr char WordLayoutMark = 0x40;
inline constexpr int WordHeaderLength = 46;

// Records of every non-empty table of a port's list, in index order.
QByteArray save(const QList<QByteArray> &tables);

enum class LoadStatus {
    Loaded,
    Incompatible, // FF FF anywhere, or a record file without one whole record
};

struct Loaded
{
    LoadStatus status = LoadStatus::Incompatible;
    bool recordLayout = false;
    // 31 entries; only the tables the file provides are non-empty.
    QList<QByteArray> tables;
};

// `source` is the dialog's source: a record loads into its table, whatever
// index the file names.
Loaded load(const QByteArray &bytes, int source);

} // namespace PatchFile
