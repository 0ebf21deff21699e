/*
 * Computes orders for the tree as lists of old positions, without touching an item: entry k of a
 * result names the item that belongs at place k. Address orders start from item texts, which
 * `address` turns into numbers for `addressOrder` to compare; the counter order needs only the
 * counters.
 */
#include "treesort.h"

#include <algorithm>
#include <numeric>

namespace TreeSort {

bool resortsAfterCycle(int order)
{
    return order == NameAscending || order == AddressAscending || order == AddressDescending;
}

QList<quint32> address(const QString &itemText)
{
    // Text without a space is taken whole, so "Device7" gives one piece that is no number: {0}.
    const QString word = itemText.section(QLatin1Char(' '), -1);
    QList<quint32> parts;
    const auto pieces = QStringView(word).split(QLatin1Char('.'));
    parts.reserve(pieces.size());
    for (QStringView piece : pieces) {
        bool ok = false;
        const qulonglong v = piece.toULongLong(&ok, 10);
        parts.append((ok && v <= 0xFFFFFFFFull) ? quint32(v) : 0u);
    }
    return parts;
}

bool addressLess(const QList<quint32> &a, const QList<quint32> &b)
{
    return std::lexicographical_compare(a.cbegin(), a.cend(), b.cbegin(), b.cend());
}

static QList<int> positions(qsizetype n)
{
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

QList<int> addressOrder(const QList<QList<quint32>> &addresses, bool ascending)
{
    QList<int> order = positions(addresses.size());
    // Descending swaps the operands instead of reversing the result, which would also reverse
    // equal addresses.
    std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
        return ascending ? addressLess(addresses[x], addresses[y])
                         : addressLess(addresses[y], addresses[x]);
    });
    return order;
}

QList<int> liveStatusOrder(const QList<std::optional<int>> &counters)
{
    // Split first, so the comparison dereferences only counters that exist.
    QList<int> withCounter;
    QList<int> without;
    for (int i = 0; i < counters.size(); ++i)
        (counters[i] ? withCounter : without).append(i);
    // Stable ascending, then reversed: descending, ties reversed.
    std::stable_sort(withCounter.begin(), withCounter.end(),
                     [&](int x, int y) { return *counters[x] < *counters[y]; });
    // Counters 3, 5, 3 sort to positions 0, 2, 1 and end as 1, 2, 0.
    std::reverse(withCounter.begin(), withCounter.end());
    return withCounter + without;
}

} // namespace TreeSort
