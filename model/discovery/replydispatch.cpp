#include "model/discovery/replydispatch.h"
#include "model/wire/artpollreply.h"
#include "model/wire/cxreply.h"
#include "model/wire/dimreply.h"
#include "model/discovery/discovery.h"
#include "model/devices/devicekey.h"
#include "model/devices/producttable.h"
#include "model/wire/qnrmreply.h"
#include "model/wire/quvreply.h"

#include <QStringList>

namespace ReplyDispatch {

void decodeNewArtPollReply(DeviceList::Locked &list, const ArtPollReply &reply)
{
    std::unique_ptr<Device> fresh = ArtPollReplyDecoder::newDevice(reply);
    bool merged = false;
    if (!ArtPollReplyDecoder::isDiagnosticTool(*fresh)
        && ArtPollReplyDecoder::isUsableMac(fresh->getMAC())) {
        for (Device *d : list.devices()) {
            if (DeviceKey::sameMac(d->getMAC(), fresh->getMAC())) {
                ArtPollReplyDecoder::mergeInto(*d, *fresh);
                merged = true;
            }
        }
    }
    // A merged spare was never visible to another thread: freed here.
    if (!merged)
        list.append(fresh.release());
}

void decodeKnownArtPollReply(DeviceList::Locked &, Device *device, const ArtPollReply &reply)
{
    if (reply.ipText == QLatin1String("0.0.0.0"))
        return;
    // Another device answers at the address (the device was replaced): the
    // object takes its MAC with its names and settings, so it never shows
    // one device's names with another's MAC. A copy taken from the former
    // device keeps that device's MAC, which Update compares.
    const QString own = device->getMAC();
    if (DeviceKey::isUsableMac(reply.mac) && DeviceKey::isUsableMac(own) && !DeviceKey::sameMac(reply.mac, own))
        device->setMAC(reply.mac);
    ArtPollReplyDecoder::applyKnown(*device, reply);
}

bool keepsQuvState(const QString &productType)
{
    return ProductTable::keepsQuvState(productType);
}

void decodeQuvState(DeviceList::Locked &, Device *device, const QByteArray &datagram)
{
    if (!keepsQuvState(device->getProduct_type()))
        return;
    device->setStatus(datagram);
    device->setReply_type(Discovery::typeString(Discovery::Kind::QuvState));
}

void decodeQuvReply(DeviceList::Locked &list, Device *device, const QByteArray &datagram)
{
    bool decoded = false;
    Device *current = QuvReply::decode(datagram, device, &decoded);
    if (decoded)
        current->setQuvReply_decoded(current->getQuvReply_decoded() + 1);
    if (current != device)
        list.replaceDevice(device, current);
}

void decodeQuvQnrmReply(DeviceList::Locked &, Device *device, const QByteArray &datagram)
{
    if (QnrmReply::decode(datagram, device))
        device->setQnrm_decoded(device->getQnrm_decoded() + 1);
}

void decodeQuvDimReply(DeviceList::Locked &, Device *device, const QByteArray &datagram)
{
    if (DimReply::decode(datagram, device))
        device->setDim_decoded(device->getDim_decoded() + 1);
}

void decodeQuvCxReply(DeviceList::Locked &, Device *device, const QByteArray &datagram)
{
    if (CxReply::decode(datagram, device))
        device->setCx_decoded(device->getCx_decoded() + 1);
}

} // namespace ReplyDispatch
