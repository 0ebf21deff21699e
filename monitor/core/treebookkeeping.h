#pragma once

#include "model/devices/devicekey.h"

#include <QSet>
#include <QString>

// What the device tree has shown of the list beyond its items: the MACs
// that have an item (a device seen again under another address gets no
// second one), the devices whose "Gerät gefunden" line has been written and
// the number of the last offline placeholder (a number is never handed out
// twice while the list lives). Kept and changed by `TreeSync` only.
//
// GUI thread only.
struct TreeBookkeeping
{
    // In `DeviceKey::macKey` spelling.
    QSet<QString> knownMacs;
    QSet<DeviceKey> announcedDevices;
    int placeholderCount = 0;
};
