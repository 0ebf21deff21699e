/*
 * Keeps the patch tables of each port and derives the 512 grid cells from them. Reads, loaded
 * files and copies change the tables first and then redraw the shown port, while `set` writes
 * cells and table together. A port's list is either empty or has 31 entries, so an empty one is
 * filled or skipped before it is indexed. Marks live only in a cell's style, so a redraw drops
 * them. A mouse edit runs press, move, release; `set` and `copyArea` then work on what is marked.
 */
#include "patchmodel.h"

using namespace PatchTables;

namespace {

constexpr int Columns = 32;

// Channels count from 1 and rows from 0: channel 33 is row 1, column 1, and channel 32 is row 0,
// column 32.
int rowOf(int k) { return (k - 1) / Columns; }
int columnOf(int k) { return (k - 1) % Columns + 1; }
int firstOfRow(int k) { return rowOf(k) * Columns + 1; }

int numberOf(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? n : 0;
}

} // namespace

PatchModel::PatchModel(bool brontelDevice, int port, int source, const QByteArray &ltpTable, const QList<int> &masks)
    : brontel(brontelDevice)
    , shownPort(port)
    , src(source)
{
    const int ports = brontel ? BrontelPorts : QuennicRMPorts;
    portTables = QList<QList<QByteArray>>(ports);
    srcTables = QList<QByteArray>(16);
    uniTables = QList<QByteArray>(15);
    shown = zeros();
    flags = QList<int>(ports, 0);
    for (int i = 0; i < ports && i < masks.size(); ++i)
        flags[i] = masks.at(i);
    if (isLtp() && !ltpTable.isEmpty()) {
        ltp = ltpTable;
        // The universe tables start at list index 16, so their first slot is the LTP table's.
        uniTables[0] = ltpTable;
    }
    clearCells();
}

void PatchModel::clearCells()
{
    const QString own = sourceIndicator(src, brontel);
    for (int k = 1; k <= Channels; ++k)
        cells[k] = {QString::number(k), own, Style::Plain};
}

bool PatchModel::isMarked(int channel) const
{
    return channel >= 1 && channel <= Channels && cells[channel].style == Style::Marked;
}

// `port` must be 1 to `portCount()`. Tables are drawn in index order over a straight patch, so a
// later table overrides an earlier one and `shown` ends as the last non-empty table drawn.
void PatchModel::changePortView(int port)
{
    shownPort = port;
    clearCells();
    const QList<QByteArray> &list = portTables.at(port - 1);
    if (list.isEmpty()) {
        shown = zeros();
        srcTables = QList<QByteArray>(16);
        uniTables = QList<QByteArray>(15);
        return;
    }
    srcTables = list.mid(0, 16);
    uniTables = list.mid(16, 15);
    for (int m = 0; m < list.size() && m < TablesPerPort; ++m) {
        // The LTP dialog shows the LTP table only: a port table at index 16
        // would otherwise be drawn as port masks.
        if (isLtp() && m != LtpIndex)
            continue;
        const QByteArray &table = list.at(m);
        if (table.isEmpty())
            continue;
        shown = table;
        if (table.size() < TableBytes)
            continue;
        const QString indicator = indexIndicator(m, brontel);
        for (int k = 1; k <= Channels; ++k) {
            const quint16 e = entry(table, k);
            Cell &c = cells[k];
            if (isLtp()) {
                // Port 3 tests bit 2 (0x0004). Without the bit, value and style stay as cleared.
                if (e & (1u << (shownPort - 1))) {
                    c = {QString::number(k), QStringLiteral("L"), Style::Set};
                } else {
                    c.source = QStringLiteral("H");
                }
            } else if (e != 0) {
                c.source = indicator;
                // An entry equal to the value already there only changes the source, so channel 5
                // patched to 5 stays plain.
                if (e != numberOf(c.value)) {
                    c.value = QString::number(e);
                    c.style = Style::Set;
                }
            } else {
                c = {QStringLiteral("off"), QStringLiteral("-"), Style::Off};
            }
        }
    }
}

void PatchModel::reset()
{
    shown = zeros();
    clearCells();
    srcTables = QList<QByteArray>(16);
    uniTables = QList<QByteArray>(15);
    QList<QByteArray> &list = portTables[shownPort - 1];
    if (isLtp() && !list.isEmpty()) {
        // Without an LTP table there is no port bit to clear.
        if (!ltp.isEmpty()) {
            // Only this port's bit goes, since the LTP table holds one bit per port: for port 3,
            // 0x0007 becomes 0x0003.
            for (int k = 1; k <= Channels; ++k)
                setEntry(ltp, k, quint16(entry(ltp, k) & ~(1u << (shownPort - 1))));
            list[LtpIndex] = ltp;
        }
    } else {
        list = QList<QByteArray>(TablesPerPort);
        if (!isLtp() && sourceIndex() >= 0) {
            flags[shownPort - 1] &= ~(1 << sourceIndex());
            // The source keeps an identity table so that `tableToSend` has one to return; its flag
            // bit is cleared.
            list[sourceIndex()] = identity();
        }
    }
    unsent = true;
}

// An outcome other than `Stored` returns false and leaves the stored tables, the flags and the
// unsent state as they were.
bool PatchModel::applyRead(const PatchListPacket::ReadResult &r, bool opening)
{
    using PatchListPacket::ReadOutcome;
    QList<QByteArray> &list = portTables[shownPort - 1];
    if (r.outcome == ReadOutcome::Stored) {
        if (list.isEmpty())
            list = QList<QByteArray>(TablesPerPort);
        if (r.index >= 0 && r.index < TablesPerPort) {
            list[r.index] = r.table;
            if (r.setsFlag)
                flags[shownPort - 1] |= 1 << r.index;
        }
        if (r.setsLtp) {
            list[LtpIndex] = r.table;
            ltp = r.table;
        }
        unsent = false;
        changePortView(shownPort);
        return true;
    }
    if (r.outcome == ReadOutcome::NoReply && list.isEmpty())
        list = QList<QByteArray>(TablesPerPort);
    if (opening)
        changePortView(shownPort);
    return false;
}

void PatchModel::applyLoad(const PatchFile::Loaded &loaded)
{
    if (loaded.status != PatchFile::LoadStatus::Loaded)
        return;
    QList<QByteArray> &list = portTables[shownPort - 1];
    if (list.isEmpty())
        list = QList<QByteArray>(TablesPerPort);
    for (int i = 0; i < loaded.tables.size() && i < TablesPerPort; ++i)
        if (!loaded.tables.at(i).isEmpty())
            list[i] = loaded.tables.at(i);
    // A record file is loaded for the dialog's source, so that source's flag is set; the word
    // layout leaves the flags alone.
    if (loaded.recordLayout && !isLtp() && sourceIndex() >= 0)
        flags[shownPort - 1] |= 1 << sourceIndex();
    if (isLtp() && loaded.tables.size() > LtpIndex && !loaded.tables.at(LtpIndex).isEmpty())
        ltp = loaded.tables.at(LtpIndex);
    changePortView(shownPort);
    unsent = true;
}

QByteArray PatchModel::tableToSend() const
{
    const QList<QByteArray> &list = portTables.at(shownPort - 1);
    const int index = sourceIndex();
    if (index < 0 || index >= list.size())
        return {};
    return list.at(index);
}

// Marking overwrites the style, so the style to return to is worked out from value and source: "7"
// on channel 5 gives `Set`, "5" gives `Plain` unless the LTP source shows "L".
PatchModel::Style PatchModel::restingStyle(const Cell &c, int channel, bool ltpSource)
{
    if (numberOf(c.value) != channel)
        return c.value == QLatin1String("off") ? Style::Off : Style::Set;
    if (ltpSource && c.source == QLatin1String("L"))
        return Style::Set;
    return Style::Plain;
}

void PatchModel::mark(int channel)
{
    if (channel >= 1 && channel <= Channels)
        cells[channel].style = Style::Marked;
}

void PatchModel::restore(int channel)
{
    if (channel >= 1 && channel <= Channels)
        cells[channel].style = restingStyle(cells[channel], channel, isLtp());
}

// Squares up a marked area from `c`. With 1 to 3 marked and `c` = 35, the second walk finds 3, 2
// and 1 above and marks 35, 34 and 33. Each walk ends at the first unmarked neighbour, and later
// walks see the marks of earlier ones.
void PatchModel::areaMark(int c)
{
    // Eight straight walks; each marks while the named neighbour is marked.
    auto walk = [this](int x, int step, auto inRange, int neighbour) {
        for (; inRange(x); x += step) {
            if (!isMarked(x + neighbour))
                return;
            mark(x);
        }
    };
    const int rowStart = firstOfRow(c);
    if (c >= 2)
        walk(c, -32, [](int x) { return x >= 2; }, -1);
    if (c >= 33 && c % Columns != 0)
        walk(c, -1, [rowStart](int x) { return x >= rowStart; }, -32);
    if (c <= 511)
        walk(c, 32, [](int x) { return x <= 511; }, 1);
    if (c <= 480)
        walk(c, 1, [](int x) { return x <= 480; }, 32);
    if (c <= 511)
        walk(c, -32, [](int x) { return x >= 1; }, 1);
    if (c >= 33)
        walk(c, 1, [](int x) { return x <= 512; }, -32);
    if (c >= 2)
        walk(c, 32, [](int x) { return x <= 512; }, -1);
    if (c <= 480)
        walk(c, -1, [](int x) { return x >= 1; }, 32);
}

// Restores marked cells in the two directions of quadrant `q`, up to the first cell that is not
// marked. The walks start beside `c` because `move` has already restored it, and an unmarked first
// cell would end them at once.
void PatchModel::areaUnmark(int c, int q)
{
    auto walk = [this](int x, int step, auto inRange) {
        for (; inRange(x); x += step) {
            if (!isMarked(x))
                return;
            restore(x);
        }
    };
    const int rowStart = firstOfRow(c);
    auto up = [&] { walk(c - 32, -32, [](int x) { return x >= 1; }); };
    auto down = [&] {
        if (c <= 480)
            walk(c + 32, 32, [](int x) { return x <= 512; });
    };
    auto leftward = [&] {
        if (c % Columns != 0)
            walk(c - 1, -1, [rowStart](int x) { return x >= rowStart; });
    };
    auto rightward = [&] {
        if (c <= 511)
            walk(c + 1, 1, [](int x) { return x <= 512; });
    };
    switch (q) {
    case 1: up(); leftward(); break;
    case 2: down(); rightward(); break;
    case 3: up(); rightward(); break;
    case 4: down(); leftward(); break;
    default: break;
    }
}

// The first cell decides the whole drag: starting on a marked cell unmarks, otherwise it marks. A
// press outside the grid records the button but starts no drag.
void PatchModel::press(int channel, bool rightButton)
{
    right = rightButton;
    if (channel < 1 || channel > Channels)
        return;
    drag = true;
    onMarked = isMarked(channel);
    if (onMarked)
        start = channel;
    markingStart(channel);
}

void PatchModel::markingStart(int channel)
{
    if (channel < 1 || channel > Channels)
        return;
    if (onMarked)
        restore(channel);
    else
        mark(channel);
}

void PatchModel::move(int c)
{
    if (!drag || c < 1 || c > Channels)
        return;
    if (!right) {
        if (onMarked)
            restore(c);
        else
            mark(c);
        return;
    }
    if (!onMarked) {
        mark(c);
        areaMark(c);
        mark(c);
        return;
    }
    restore(c);
    // The first cell that differs from the start in both row and column fixes the quadrant until
    // release. Its walks lead back towards the start: from 1 to 34 gives quadrant 1, which clears
    // 2 above and 33 to the left.
    if (quadrant == 0) {
        if (start < 1 || c == start || rowOf(c) == rowOf(start) || columnOf(c) == columnOf(start))
            return;
        const bool leftOf = columnOf(c) < columnOf(start);
        const bool above = rowOf(c) < rowOf(start);
        quadrant = leftOf ? (above ? 2 : 3) : (above ? 4 : 1);
    }
    areaUnmark(c, quadrant);
}

// Marks on 5, 6, 7 allow cascade and copy; 5, 6, 9 or 3, 5, 6 allow only cascade, as they do not
// form one run; a single mark allows neither. Neighbours count by channel number, so 32 and 33 are
// a pair.
PatchModel::ReleaseResult PatchModel::release()
{
    drag = false;
    quadrant = 0;
    start = 0;
    ReleaseResult r;
    int p = 0;
    for (int k = 1; k < Channels; ++k) {
        if (isMarked(k) && isMarked(k + 1)) {
            p = k;
            break;
        }
    }
    if (p == 0)
        return r;
    r.cascadeEnabled = !isLtp();
    r.cascadeKeeps = isLtp();
    if (isLtp())
        return r;
    bool below = false;
    for (int k = 1; k < p; ++k)
        below = below || isMarked(k);
    int last = p;
    for (int k = p; k <= Channels; ++k)
        if (isMarked(k))
            last = k;
    bool run = !below;
    for (int k = p; k <= last && run; ++k)
        run = isMarked(k);
    r.copyEnabled = run;
    return r;
}

// Marked cells lose their mark because their style is replaced. With nothing marked no table is
// stored, but the change still counts as unsent.
bool PatchModel::set(int value, bool cascade)
{
    if (src == 0)
        return false;
    const int index = sourceIndex();
    QList<QByteArray> &list = portTables[shownPort - 1];
    QByteArray table;
    if (isLtp()) {
        if (!list.isEmpty() && !list.at(LtpIndex).isEmpty())
            table = list.at(LtpIndex);
        else if (list.isEmpty() && !ltp.isEmpty())
            table = ltp;
        else
            table = zeros();
    } else if (index >= 0 && !list.isEmpty() && !list.at(index).isEmpty()) {
        table = list.at(index);
    } else {
        // Identity keeps the unmarked channels on their own numbers.
        table = identity();
    }
    if (table.size() < TableBytes)
        table.append(QByteArray(TableBytes - table.size(), '\0'));

    const QString indicator = isLtp() ? QStringLiteral("L") : sourceIndicator(src, brontel);
    int v = value;
    bool any = false;
    for (int k = 1; k <= Channels; ++k) {
        if (!isMarked(k))
            continue;
        any = true;
        Cell &c = cells[k];
        if (isLtp()) {
            c.source = indicator;
            c.style = Style::Set;
            // `value` plays no part here; the port's bit joins those already set: for port 3,
            // 0x0001 becomes 0x0005.
            const quint16 old = ltp.isEmpty() ? 0 : entry(ltp, k);
            setEntry(table, k, quint16(old | (1u << (shownPort - 1))));
        } else {
            if (v == 0) {
                c = {QStringLiteral("off"), QStringLiteral("-"), Style::Off};
            } else {
                c = {QString::number(v), indicator, Style::Set};
            }
            setEntry(table, k, quint16(v));
        }
        if (cascade)
            v = v >= Channels ? 1 : v + 1;
    }
    if (any && index >= 0) {
        if (list.isEmpty())
            list = QList<QByteArray>(TablesPerPort);
        list[index] = table;
        if (isLtp())
            ltp = table;
    }
    // The bit tells the device to use the table: only for one the port holds.
    if (!isLtp() && index >= 0 && !list.isEmpty() && !list.at(index).isEmpty())
        flags[shownPort - 1] |= 1 << index;
    unsent = true;
    return true;
}

bool PatchModel::copyArea(int dest)
{
    int first = 0;
    for (int k = 1; k <= Channels && !first; ++k)
        if (isMarked(k))
            first = k;
    if (!first || dest < 1 || dest > Channels)
        return false;
    // A run that reaches the last channel ends behind it.
    int end = first;
    while (end <= Channels && isMarked(end))
        ++end;
    QList<QByteArray> &list = portTables[shownPort - 1];
    for (QByteArray &table : list) {
        if (table.isEmpty())
            continue;
        // Through a copy, so that a destination inside the run shifts it.
        const QByteArray before = table;
        // With the run 1 to 3 and `dest` 2, channels 2 to 4 get the old entries of 1 to 3; what
        // would land past 512 is dropped.
        for (int i = 0; i < end - first && dest + i <= Channels; ++i)
            setEntry(table, dest + i, entry(before, first + i));
    }
    changePortView(shownPort);
    // The redraw dropped the marks, so the source run is marked again.
    for (int k = first; k < end; ++k)
        mark(k);
    unsent = true;
    return true;
}
