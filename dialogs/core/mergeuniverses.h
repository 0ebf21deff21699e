#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The merge universes of one port record (`Universes`, sixteen big-endian
// words) and the device universe table (33 big-endian entries, 0 = free).
namespace MergeUniverses {

constexpr int kHighest = 65279;
constexpr int kEdits = 15;
constexpr int kTableEntries = 33;
constexpr int kTableBytes = 2 * kTableEntries;
constexpr int kRecordWords = 16;
constexpr int kDeviceLimit = 32;
// The device check is skipped while the table holds at most this many.
constexpr int kUncheckedUpTo = kDeviceLimit - kEdits;

// Big-endian words; missing bytes read as 0.
QList<int> words(const QByteArray &bytes, int count);
// One value per text: unsigned decimal, 0 for empty, invalid or too big.
QList<int> collect(const QStringList &texts);

enum class Check { Accept, Duplicate, TooMany };
// The check after edit `index` (0..14) was finished; `values` as collected.
Check check(int index, const QList<int> &values, const QByteArray &table, const QByteArray &storedUniverses);

// "Vergeben: N\nFrei: 32-N" and the tool tip of the used universes.
QString infoText(const QByteArray &table);
QString infoToolTip(const QByteArray &table);

// Fifteen values (clamped to 65279) as the record's 32 bytes.
QByteArray recordBytes(const QList<int> &values);
// The record with the words of the edits that changed from `before` to
// `after` set (clamped to 65279); every other byte, the sixteenth word
// too, kept. A record too short for a changed word grows to 32 bytes.
QByteArray withEdits(const QByteArray &record, const QList<int> &before, const QList<int> &after);
// `Mergev2` with bits 16..30 set for the nonzero values and cleared for
// the others; bits 0..15 and 31 kept.
quint32 withUniverseBits(quint32 mergev2, const QList<int> &values);
// The record with its first word set to `universe`; a record shorter than
// 32 bytes is replaced by 32 zero bytes first, a longer one keeps its tail.
QByteArray withFirstUniverse(const QByteArray &record, int universe);

struct Fit
{
    bool fits = true;
    QByteArray table;
};
// Enters the port's new universes into the table. Free entries are taken
// first, then entries of universes this port no longer lists and no other
// record lists (when the other records are known), since the callers'
// release would free those anyway. A shorter table is padded to 66 bytes,
// a longer one keeps its tail. `fits` is false (table unchanged) when the
// new universes do not fit.
Fit enterIntoTable(const QByteArray &table, const QList<int> &values, const QList<int> &storedValues,
                   const QList<QList<int>> &otherRecords, bool othersKnown);

} // namespace MergeUniverses
