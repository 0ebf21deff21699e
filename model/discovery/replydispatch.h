#pragma once

#include "model/discovery/devicelist.h"

#include <QByteArray>

struct ArtPollReply;

// One decode function per kind of datagram. The discovery cycle calls them
// with the list's lock held, after it has classified the datagram, matched
// it to a device and set that device's `Alive_cnt`. A decoder that turns
// the device into another class puts the new object in its place through
// `list.replaceDevice`.
namespace ReplyDispatch {

// ArtPollReply whose IP text no listed device has: the MAC merge, or a new
// `Device` appended to the list.
void decodeNewArtPollReply(DeviceList::Locked &list, const ArtPollReply &reply);

// ArtPollReply of a listed address: firmware and names, and the MAC when
// it names another device than the object holds (both usable).
void decodeKnownArtPollReply(DeviceList::Locked &list, Device *device, const ArtPollReply &reply);

// "QUV-State": stored whole on the maker's devices that carry port states.
void decodeQuvState(DeviceList::Locked &list, Device *device, const QByteArray &datagram);

// The maker's full reply: QuvReply::decode; a promoted object takes the
// matched device's place through `list.replaceDevice`.
void decodeQuvReply(DeviceList::Locked &list, Device *device, const QByteArray &datagram);

// The product-specific replies: QnrmReply::decode, DimReply::decode and
// CxReply::decode.
void decodeQuvQnrmReply(DeviceList::Locked &list, Device *device, const QByteArray &datagram);
void decodeQuvDimReply(DeviceList::Locked &list, Device *device, const QByteArray &datagram);
void decodeQuvCxReply(DeviceList::Locked &list, Device *device, const QByteArray &datagram);

// Products whose "QUV-State" is kept in `Status` (the product table's
// column, model/devices/producttable.h).
bool keepsQuvState(const QString &productType);

} // namespace ReplyDispatch
