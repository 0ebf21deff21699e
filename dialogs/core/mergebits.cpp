#include "mergebits.h"

namespace MergeBits {

Column columnFor(int portNumber)
{
    if (portNumber > 30)
        return Column::LaterGateway;
    if (portNumber > 20)
        return Column::Gateway;
    return Column::Port;
}

int bit(int box, Column column, bool v2)
{
    if (box >= 0 && box < 8)
        return box;
    const int c = int(column);
    // Rows: port9..port13, eth1..eth3; columns Port, Gateway, LaterGateway.
    // The first gateway model's Ethernet boxes have no bit of their own
    // (13 and 14 belong to Profibus and cue memory there).
    static const int mergemode[8][3] = {
        {8, 8, 8}, {9, 9, 9}, {10, 13, -1}, {11, 14, -1}, {12, 12, -1}, {13, -1, 12}, {14, -1, 13}, {15, 15, 15},
    };
    static const int mergev2[8][3] = {
        {8, 8, 13}, {9, 9, 14}, {10, 13, -1}, {11, 14, -1}, {12, 12, 12}, {-1, -1, -1}, {-1, -1, -1}, {-1, -1, -1},
    };
    if (box < 8 || box >= kBoxes)
        return -1;
    return v2 ? mergev2[box - 8][c] : mergemode[box - 8][c];
}

} // namespace MergeBits
