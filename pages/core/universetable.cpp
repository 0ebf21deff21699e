/*
 * Keeps a device's table of universe pairs in step with the lists in its port records.
 * `releaseUnlisted` does the clearing; `releaseGivenUp` uses it to find candidates, and `update`
 * uses it to make room before entering a universe. The first two return a changed copy, while
 * `update` writes to the caller's table.
 */
#include "universetable.h"

#include "model/devices/records.h"

namespace UniverseTable {

QByteArray releaseUnlisted(QByteArray table, const QList<const PortConfig *> &records, int from)
{
    for (qsizetype at = from; at + 1 < table.size(); at += 2) {
        const char high = table[at];
        const char low = table[at + 1];
        if (high == 0 && low == 0)
            continue;
        bool listed = false;
        for (const PortConfig *record : records) {
            if (!record)
                continue;
            const QByteArray universes = record->getUniverses();
            for (qsizetype j = 0; !listed && j + 1 < universes.size(); j += 2)
                listed = universes[j] == high && universes[j + 1] == low;
            if (listed)
                break;
        }
        if (!listed) {
            table[at] = 0;
            table[at + 1] = 0;
        }
    }
    return table;
}

QByteArray releaseGivenUp(QByteArray table, const QByteArray &before, const QList<const PortConfig *> &records)
{
    // A trial copy: where it differs from `table`, the pair is in use by no record now. Pairs that
    // were already free stay equal and are skipped.
    const QByteArray freed = releaseUnlisted(table, records);
    for (qsizetype at = 0; at + 1 < table.size(); at += 2) {
        if (freed[at] == table[at] && freed[at + 1] == table[at + 1])
            continue;
        bool given = false;
        for (qsizetype j = 0; !given && j + 1 < before.size(); j += 2)
            given = before[j] == table[at] && before[j + 1] == table[at + 1];
        if (given) {
            table[at] = 0;
            table[at + 1] = 0;
        }
    }
    return table;
}

bool update(QByteArray &table, const QList<const PortConfig *> &records, quint16 u)
{
    if (table.size() < Size)
        table.resize(Size, '\0');
    // Freeing comes first, so a full table can still take `u` in a pair that has just been
    // released.
    table = releaseUnlisted(table, records, EditFrom);
    if (u == 0)
        return true;
    const char high = char(u >> 8);
    const char low = char(u & 0xFF);
    qsizetype free = -1;
    for (qsizetype at = EditFrom; at + 1 < table.size(); at += 2) {
        if (table[at] == high && table[at + 1] == low)
            return true;
        // Only the first free pair is noted and the scan goes on, as `u` may stand in a later pair
        // and must not be entered twice.
        if (free < 0 && table[at] == 0 && table[at + 1] == 0)
            free = at;
    }
    if (free < 0)
        return false;
    table[free] = high;
    table[free + 1] = low;
    return true;
}

} // namespace UniverseTable
