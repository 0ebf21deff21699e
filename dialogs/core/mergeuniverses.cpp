/*
 * Keeps a port record's merge universes and the device's universe table in step. Both are byte
 * arrays of 16-bit words, high byte first, where 0 means an empty place; `words` decodes them for
 * the other functions. Typed texts become numbers in `collect`, `check` judges a single edit
 * against the table, and `enterIntoTable` places the whole list or reports that it does not fit.
 * The functions return new values and leave their arguments alone, so the caller decides what is
 * stored.
 */
#include "mergeuniverses.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>
#include <set>

namespace MergeUniverses {

QList<int> words(const QByteArray &bytes, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = qsizetype(2) * i;
        // Bytes past the end read as 0, so a short or empty array still gives `count` words. The
        // cast to quint8 keeps bytes above 127 from turning negative.
        const int hi = at < bytes.size() ? quint8(bytes.at(at)) : 0;
        const int lo = at + 1 < bytes.size() ? quint8(bytes.at(at + 1)) : 0;
        out.append((hi << 8) | lo);
    }
    return out;
}

QList<int> collect(const QStringList &texts)
{
    QList<int> out;
    for (const QString &t : texts) {
        bool ok = false;
        // A bad text still adds a 0, so position k in the result remains edit k.
        const uint v = t.toUInt(&ok, 10);
        // Values above int's range are no universe either.
        out.append(ok && v <= uint(std::numeric_limits<int>::max()) ? int(v) : 0);
    }
    return out;
}

Check check(int index, const QList<int> &values, const QByteArray &table, const QByteArray &storedUniverses)
{
    const int own = values.value(index);
    // Empty edits are all 0 and must not count as duplicates of each other.
    if (own != 0) {
        for (int i = 0; i < values.size(); ++i)
            if (i != index && values.at(i) == own)
                return Check::Duplicate;
    }
    int n = 0;
    int m = 0;
    for (int w : words(table, int(table.size() / 2))) {
        if (w == 0)
            continue;
        ++n;
        for (int v : values) {
            if (v != w)
                continue;
            ++m;
            // A universe the table already holds needs no new entry, so it is accepted however
            // full the table is.
            if (w == own)
                return Check::Accept;
        }
    }
    int stored = 0;
    for (int w : words(storedUniverses, kRecordWords))
        if (w != 0)
            ++stored;
    int edits = 0;
    for (int v : values)
        if (v != 0)
            ++edits;
    // `n + edits - m` is the table's count once the missing universes are added. With 10, 20 and
    // 30 in the table and 10, 40 and 50 in the edits it is 3 + 3 - 1 = 5.
    if (n <= kUncheckedUpTo || n + edits - m <= kDeviceLimit)
        return Check::Accept;
    // With exactly `kDeviceLimit` entries in use, a record may still swap universes as long as it
    // lists no more than it stored.
    if (n == kDeviceLimit && edits <= stored)
        return Check::Accept;
    return Check::TooMany;
}

namespace {
QList<int> usedEntries(const QByteArray &table)
{
    QList<int> used;
    for (int w : words(table, kTableEntries))
        if (w != 0)
            used.append(w);
    return used;
}
} // namespace

QString infoText(const QByteArray &table)
{
    const int n = int(usedEntries(table).size());
    return QCoreApplication::translate("AdvancedRMPortconfig", "Vergeben: ") + QString::number(n)
        + QCoreApplication::translate("AdvancedRMPortconfig", "\nFrei: ") + QString::number(kDeviceLimit - n);
}

QString infoToolTip(const QByteArray &table)
{
    const QList<int> used = usedEntries(table);
    if (used.isEmpty())
        return QString();
    if (used.size() == 1)
        return QCoreApplication::translate("AdvancedRMPortconfig", "Vergebene Universes: ") + QString::number(used.first());
    // The set sorts the universes and names a repeated one once, while `infoText` counts each
    // occupied entry.
    const std::set<int> distinct(used.begin(), used.end());
    QStringList parts;
    for (int u : distinct)
        parts << QStringLiteral(" %1").arg(u);
    return QCoreApplication::translate("AdvancedRMPortconfig", "Vergebene Universes:") + parts.join(QLatin1Char(','));
}

QByteArray recordBytes(const QList<int> &values)
{
    QByteArray out(2 * kRecordWords, '\0');
    for (int k = 0; k < kEdits && k < values.size(); ++k) {
        // Clamping keeps the value within what the record may hold before it is split: 300 is
        // 0x012C and becomes the bytes 01 and 2C.
        const int v = std::clamp(values.at(k), 0, kHighest);
        out[2 * k] = char(v >> 8);
        out[2 * k + 1] = char(v & 0xFF);
    }
    return out;
}

QByteArray withEdits(const QByteArray &record, const QList<int> &before, const QList<int> &after)
{
    QByteArray out = record;
    for (int k = 0; k < kEdits && k < after.size(); ++k) {
        // An unchanged edit keeps its stored bytes, even where the edit shows something else than
        // they say. A position missing from `before` counts as changed.
        if (k < before.size() && before.at(k) == after.at(k))
            continue;
        // A short record grows with zeros only when a changed edit lies beyond its end.
        if (out.size() < 2 * k + 2)
            out.append(QByteArray(std::max<qsizetype>(2 * kRecordWords, 2 * k + 2) - out.size(), '\0'));
        const int v = std::clamp(after.at(k), 0, kHighest);
        out[2 * k] = char(v >> 8);
        out[2 * k + 1] = char(v & 0xFF);
    }
    return out;
}

quint32 withUniverseBits(quint32 mergev2, const QList<int> &values)
{
    for (int k = 0; k < kEdits; ++k) {
        // Edit k owns bit 16 + k, so the first edit sets bit 16; the lower 16 bits pass through
        // untouched. A value missing from the list clears its bit.
        const quint32 bit = 1u << (16 + k);
        if (values.value(k) != 0)
            mergev2 |= bit;
        else
            mergev2 &= ~bit;
    }
    return mergev2;
}

QByteArray withFirstUniverse(const QByteArray &record, int universe)
{
    // A record of full length keeps its other words; a shorter one starts again from zeros.
    QByteArray out = record.size() < 2 * kRecordWords ? QByteArray(2 * kRecordWords, '\0') : record;
    out[0] = char((universe >> 8) & 0xFF);
    out[1] = char(universe & 0xFF);
    return out;
}

Fit enterIntoTable(const QByteArray &table, const QList<int> &values, const QList<int> &storedValues,
                   const QList<QList<int>> &otherRecords, bool othersKnown)
{
    QByteArray padded = table;
    if (padded.size() < kTableBytes)
        padded.append(QByteArray(kTableBytes - padded.size(), '\0'));
    const QList<int> entries = words(padded, kTableEntries);

    QList<int> fresh;
    for (int v : values) {
        const int u = std::clamp(v, 0, kHighest);
        // A new universe listed twice takes one entry only.
        if (u != 0 && !entries.contains(u) && !fresh.contains(u))
            fresh.append(u);
    }

    // Empty entries come first in this list, so a universe no longer needed is overwritten only
    // when they run out.
    QList<int> freeEntries;
    for (int i = 0; i < kTableEntries; ++i)
        if (entries.at(i) == 0)
            freeEntries.append(i);
    if (othersKnown) {
        QList<int> listed;
        for (int v : values)
            listed.append(std::clamp(v, 0, kHighest));
        for (int i = 0; i < kTableEntries; ++i) {
            const int w = entries.at(i);
            // An entry can be reused if this record stored it, no longer lists it, and no other
            // record uses it. Without knowledge of the other records nothing is given up, as one
            // of them might still need it.
            if (w == 0 || !storedValues.contains(w) || listed.contains(w))
                continue;
            const bool elsewhere = std::any_of(otherRecords.begin(), otherRecords.end(),
                                               [w](const QList<int> &r) { return r.contains(w); });
            if (!elsewhere)
                freeEntries.append(i);
        }
    }

    Fit fit;
    if (fresh.size() > freeEntries.size()) {
        fit.fits = false;
        // Nothing is entered in part: the caller gets its table back as it was, without the
        // padding.
        fit.table = table;
        return fit;
    }
    for (int i = 0; i < fresh.size(); ++i) {
        const int at = 2 * freeEntries.at(i);
        padded[at] = char(fresh.at(i) >> 8);
        padded[at + 1] = char(fresh.at(i) & 0xFF);
    }
    fit.table = padded;
    return fit;
}

} // namespace MergeUniverses
