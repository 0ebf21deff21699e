/*
 * Joins the device store to the discovery cycle: most calls take the store's lock for a single
 * operation or go straight to the cycle. The cycle hands its drained datagrams to the callback
 * given in the constructor, and the batch is decoded under one lock. For a datagram, decodeOne
 * works out its kind and address and decodes it into a device, then decodeLocked looks the address
 * up again and stamps that device's freshness record with the current cycle serial. The functions
 * that receive a Locked rely on their caller's lock and must not take it again.
 */
#include "model/discovery/devicelist.h"
#include "model/devices/devicestatus.h"
#include "model/devices/offline.h"
#include "model/devices/products.h"
#include "model/wire/artaddress.h"
#include "model/wire/artpoll.h"
#include "model/wire/artpollreply.h"
#include "model/discovery/discovery.h"
#include "model/discovery/netutil.h"
#include "model/discovery/queuedcall.h"
#include "model/discovery/replydispatch.h"

#include <QMetaObject>

// The callback captures this, and the cycle is built with the store. The store is declared before
// the cycle, so it is constructed first and destroyed last; keep that order.
DeviceList::DeviceList(ArtNetLink &link, QObject *parent)
    : QObject(parent)
    , cycle(store, [this](const QList<ReceivedDatagram> &datagrams) { decodeDatagrams(datagrams); }, link)
{
}

DeviceList::~DeviceList() = default;

DeviceList::Locked DeviceList::lock()
{
    return store.lock();
}

QList<Device *> DeviceList::getList()
{
    auto l = lock();
    // Unshared copy, see Locked::polledIndices.
    return QList<Device *>(l.devices().cbegin(), l.devices().cend());
}

void DeviceList::setList(const QList<Device *> &list)
{
    // The temporary Locked lives to the end of the full expression, so the lock covers the whole
    // operation. The one-line calls below rely on the same rule.
    lock().setList(list);
}

QList<int> DeviceList::getPolledIndices()
{
    return lock().polledIndices();
}

bool DeviceList::replaceDevice(const Device *old, Device *replacement)
{
    return lock().replaceDevice(old, replacement);
}

int DeviceList::getCycleCounter()
{
    return lock().cycleCounter();
}

Device *DeviceList::find(const DeviceKey &key)
{
    return lock().find(key);
}

Device *DeviceList::addOfflineDevice(const Device *tmpl)
{
    // Built before the lock is taken, so the lock covers only the append.
    Device *product = createOfflineDevice(tmpl);
    if (product)
        lock().append(product);
    return product;
}

int DeviceList::ownedCount()
{
    return store.ownedCount();
}

void DeviceList::setTimings(const DiscoveryTimings &t)
{
    cycle.setTimings(t);
}

DiscoveryTimings DeviceList::timings() const
{
    return cycle.timings();
}

void DeviceList::releasePort(Closer closer)
{
    cycle.release();
    if (closer == Closer::Caller)
        return;
    // Between cycles the socket is closed by the poll thread's event loop.
    QueuedCall::invoke(
        this,
        [this] {
            // requestBind may have run between the posting and this call; the socket then belongs
            // to the cycle again and stays open.
            if (cycle.isReleased())
                cycle.closeBetweenCycles();
        },
        Qt::QueuedConnection);
}

void DeviceList::closePort()
{
    cycle.closeBetweenCycles();
}

void DeviceList::requestBind()
{
    cycle.requestBind();
}

void DeviceList::refresh(const QString &adapterName)
{
    cycle.run(adapterName);
}

// ---- decoding -------------------------------------------------------------

void DeviceList::decodeDatagrams(const QList<ReceivedDatagram> &datagrams)
{
    // One lock spans the batch, so other threads see the list either before or after all of these
    // datagrams.
    auto l = lock();
    for (const ReceivedDatagram &d : datagrams)
        decodeLocked(l, d);
}

void DeviceList::decodeLocked(Locked &l, const ReceivedDatagram &datagram)
{
    QString mac;
    const Discovery::Kind kind = decodeOne(l, datagram, &mac);
    // A QuvState has already been decoded into its device here; it merely leaves no freshness
    // stamp.
    if (kind == Discovery::Kind::None || kind == Discovery::Kind::QuvState)
        return;
    // The device now holding the address (a promotion or a MAC merge may
    // have put another object there).
    Device *device = l.findByIP(Discovery::ipText(kind, datagram.data, datagram.sender));
    if (!device)
        return;
    FreshReplies &record = l.freshRecord(device);
    // A field equal to the current serial means that this kind of reply was decoded in this cycle;
    // a smaller one dates from an earlier cycle.
    const quint64 serial = l.cycleSerial();
    switch (kind) {
    case Discovery::Kind::ArtReply:
        record.artPollReply = serial;
        record.answeringMac = mac;
        break;
    case Discovery::Kind::QuvReply: record.quvReply = serial; break;
    case Discovery::Kind::QuvQnrmReply: record.qnrmReply = serial; break;
    case Discovery::Kind::QuvDimReply: record.dimReply = serial; break;
    case Discovery::Kind::QuvCxReply: record.cxReply = serial; break;
    default: break;
    }
}

Discovery::Kind DeviceList::decodeOne(Locked &l, const ReceivedDatagram &datagram, QString *mac)
{
    using Discovery::Kind;
    const QByteArray &data = datagram.data;
    const Kind kind = Discovery::classify(data);
    if (kind == Kind::None)
        return Kind::None;
    const QString ip = Discovery::ipText(kind, data, datagram.sender);
    // Too short for the bytes its kind needs: no usable address.
    if (ip.isEmpty())
        return Kind::None;

    std::optional<ArtPollReply> reply;
    if (kind == Kind::ArtReply) {
        // Parsed before any device is touched, so a malformed reply neither refreshes a reply
        // counter nor changes the list.
        reply = ArtPollReply::parse(data);
        if (!reply)
            return Kind::None;
        *mac = reply->mac;
    }

    Device *device = l.findByIP(ip);
    if (device) {
        // Every classified datagram with a usable address counts as a sign of life for the device
        // found there, whatever its decoder then makes of the content.
        device->setAlive_cnt(DeviceStatus::CounterOnReply);
        if (kind == Kind::ArtReply) {
            ReplyDispatch::decodeKnownArtPollReply(l, device, *reply);
            return kind;
        }
    }
    // Tested after the branch for known devices, so an ArtReply for a device already listed under
    // this address is still decoded, while an unlisted one adds nothing.
    if (ip == QLatin1String("0.0.0.0"))
        return Kind::None;
    if (kind == Kind::ArtReply) {
        // Only replies from addresses not in the list must name port 6454.
        if (reply->port != ArtPollReply::ArtNetPort)
            return Kind::None;
        ReplyDispatch::decodeNewArtPollReply(l, *reply);
        return kind;
    }
    // A maker reply from an address no device has is not decoded.
    if (!device)
        return Kind::None;
    switch (kind) {
    case Kind::QuvReply:
        ReplyDispatch::decodeQuvReply(l, device, data);
        break;
    case Kind::QuvState:
        ReplyDispatch::decodeQuvState(l, device, data);
        break;
    case Kind::QuvDimReply:
        ReplyDispatch::decodeQuvDimReply(l, device, data);
        break;
    case Kind::QuvQnrmReply:
        ReplyDispatch::decodeQuvQnrmReply(l, device, data);
        break;
    case Kind::QuvCxReply:
        ReplyDispatch::decodeQuvCxReply(l, device, data);
        break;
    // Both kinds have returned above, so control does not get here with them.
    case Kind::ArtReply:
    case Kind::None:
        break;
    }
    return kind;
}

