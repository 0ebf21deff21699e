#pragma once

#include <QString>
#include <QtGlobal>

// Per listed device: the cycle serial (`DeviceList::Locked::cycleSerial`)
// of the cycle that last decoded each kind of reply into it. Kept by the
// device list beside its devices, never in a device's fields, so copies
// and files never carry it. 0: never.
struct FreshReplies
{
    quint64 artPollReply = 0;
    quint64 quvReply = 0;
    quint64 qnrmReply = 0;
    quint64 dimReply = 0;
    quint64 cxReply = 0;
    // The MAC text of the last ArtPollReply decoded into it: the device that
    // answers at its address now, which need not be the one the object was
    // made for (a replaced device, an address handed to another one; the
    // reply of a listed address changes only firmware and names). Empty:
    // none yet.
    QString answeringMac;

    bool operator==(const FreshReplies &) const = default;
};
