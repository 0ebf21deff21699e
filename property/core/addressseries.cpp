/*
 * Builds the address list by counting steps since the last restart at start.
 */
#include "addressseries.h"

QList<int> addressSeries(int start, int step, int count)
{
    QList<int> out;
    int c = 0;
    for (int k = 0; k < count; ++k) {
        const qint64 a = qint64(start) + qint64(step) * c;
        if (a <= 512) {
            out.append(int(a));
            ++c;
        } else {
            out.append(start);
            // start has just been placed, so the next address is one step on.
            c = 1;
        }
    }
    return out;
}
