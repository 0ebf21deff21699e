#pragma once

#include <QList>
#include <QString>

#include <optional>

// The orders of the device tree's top-level items (the entries of the order
// list, by index).
namespace TreeSort {

enum Order {
    NameAscending = 0,
    NameDescending = 1,
    AddressAscending = 2,
    AddressDescending = 3,
    LiveStatus = 4,
};

// The orders the window applies again after every poll cycle (new items and
// changed addresses fall into place). The counter order is applied only when
// chosen, so the list does not jump while counters run down.
bool resortsAfterCycle(int order);

// Address of an item: the last word of its text split at '.', each part an
// unsigned decimal number; a part that is no number or does not fit in 32
// bits reads 0. A placeholder's "Device<n>" therefore reads as the address 0.
QList<quint32> address(const QString &itemText);

// Part by part from the first; the first unequal part decides; an address
// that is a proper prefix of the other comes first.
bool addressLess(const QList<quint32> &a, const QList<quint32> &b);

// Positions of the items in address order (numeric per part: 10.0.0.9
// before 10.0.0.10). Stable: equal addresses keep their order. Descending
// puts the greatest address first, placeholders last.
QList<int> addressOrder(const QList<QList<quint32>> &addresses, bool ascending);

// Positions of the items in "Live-Status" order: descending by reply
// counter, items with equal counters in the reverse of their order before.
// Items without a counter (no device found for them) go last, in their
// order before.
QList<int> liveStatusOrder(const QList<std::optional<int>> &counters);

} // namespace TreeSort
