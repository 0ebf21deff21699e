#pragma once

// What an Update sets whatever the device reported, on purpose; the tests
// that compare a device before and after an Update of another setting
// expect these values:
// - byte 231 bit 3 is always set, which the device reports as remote
//   control allowed (`Artnet_remote`).
// Not in a reader field, so not listed: the rail controller's `Flagbit0`
// and `Flagbit3` (byte 230 bits 0 and 3), and the rail-mount node's profile
// code (byte 231 bits 0 and 1, 0 when none is chosen).

#include "model/devices/products.h"

inline void setOnPurpose(Device &expected)
{
    if (auto *n = qobject_cast<NetworkNode *>(&expected))
        n->setArtnet_remote(1);
}
