#pragma once

// What an Update sets whatever the device reported, on purpose; the tests
// that compare a device before and after an Update of another setting
// expect these values:
// - byte 231 bit 3 is always set, which the device reports as remote
//   control allowed (`Artnet_remote`);
// - the reply's reader limits the input time-out (byte 7 of the first four
//   input blocks) to 10 s, so the port tables go back with at most 10
//   there; the third generation's raw copy of those bytes
//   (`Universetable`) shows the limit after the Update.
// Not in a reader field, so not listed: the rail controller's `Flagbit0`
// and `Flagbit3` (byte 230 bits 0 and 3), and the rail-mount node's profile
// code (byte 231 bits 0 and 1, 0 when none is chosen).

#include "model/devices/products.h"

inline void setOnPurpose(Device &expected)
{
    if (auto *n = qobject_cast<NetworkNode *>(&expected))
        n->setArtnet_remote(1);
    if (auto *q3 = qobject_cast<Quennic3 *>(&expected)) {
        QByteArray table = q3->getUniversetable();
        for (int at = 7; at < 40 && at < table.size(); at += 10) {
            if (qint8(table[at]) > 10)
                table[at] = 10;
        }
        q3->setUniversetable(table);
    }
}
