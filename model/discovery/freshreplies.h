#pragma once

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

    bool operator==(const FreshReplies &) const = default;
};
