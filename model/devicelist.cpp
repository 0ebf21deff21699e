/*
 * Keeps the shared list of devices and refreshes it by polling over UDP. A cycle pauses, picks its
 * poll step under the list lock, sends one unicast or a round of broadcasts, waits for a reply and
 * decodes what the socket holds. Decoding finds the reply's device by address, renews its alive
 * count, hands the data to the dispatcher and stamps a freshness record with the cycle serial.
 * Pauses and socket work run without the list lock, so other threads can use the devices
 * meanwhile. After `releasePort` cycles stay off the port until `requestBind`.
 */
#include "devicelist.h"
#include "offline.h"
#include "products.h"
#include "promotion.h"
#include "artaddress.h"
#include "artpoll.h"
#include "artpollreply.h"
#include "discovery.h"
#include "netutil.h"
#include "replydispatch.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QThread>
#include <QUdpSocket>
#include <QVariant>

#include <algorithm>
#include <chrono>

namespace {

// Longest a pause or wait goes without looking at the owner's interruption
// request; releasePort wakes a pause at once.
constexpr int WaitSliceMs = 50;

constexpr int AliveOnReply = 12;

} // namespace

// ---- Locked ---------------------------------------------------------------

DeviceList::Locked::Locked(DeviceList *o)
    : owner(o)
    , guard(o->mutex)
{
    // Stored once the mutex is held, so `lock` can recognise a second attempt by the same thread.
    owner->lockHolder.store(std::this_thread::get_id());
}

DeviceList::Locked::Locked(Locked &&other) noexcept
    : owner(other.owner)
    , guard(std::move(other.guard))
{
}

DeviceList::Locked::~Locked()
{
    // A moved-from object no longer owns the mutex and must leave the holder alone. The body runs
    // before `guard` is destroyed, so the id is cleared while the mutex is still held; clearing it
    // later could wipe the id of the next holder.
    if (guard.owns_lock())
        owner->lockHolder.store(std::thread::id());
}

const QList<Device *> &DeviceList::Locked::devices() const
{
    // This refers to the live list, so it must not be used after the `Locked` is gone; `getList`
    // copies it for that reason.
    return owner->devices;
}

QList<int> DeviceList::Locked::polledIndices() const
{
    // A fresh array, never implicitly shared with the list's own storage:
    // Qt checks the share count with a relaxed load, so a buffer shared
    // across threads would be written in place without a happens-before.
    return QList<int>(owner->polled.cbegin(), owner->polled.cend());
}

int DeviceList::Locked::cycleCounter() const
{
    return owner->counter;
}

quint64 DeviceList::Locked::cycleSerial() const
{
    return owner->serial;
}

void DeviceList::Locked::advanceCycleSerial()
{
    ++owner->serial;
}

FreshReplies DeviceList::Locked::freshReplies(const Device *device) const
{
    const auto it = owner->fresh.find(device);
    // A device without a decoded reply gets a default record, and the lookup adds no entry to the
    // map.
    return it == owner->fresh.end() ? FreshReplies{} : it->second;
}

Device *DeviceList::Locked::findByIP(const QString &ip) const
{
    for (Device *d : owner->devices)
        if (d->getIP() == ip)
            return d;
    return nullptr;
}

void DeviceList::Locked::append(Device *device)
{
    if (!device)
        return;
    owner->adopt(device);
    owner->devices.append(device);
}

bool DeviceList::Locked::replaceDevice(const Device *old, Device *replacement)
{
    if (!replacement)
        return false;
    // Adopted before the search, so the replacement has an owner even when `old` turns out not to
    // be listed.
    owner->adopt(replacement);
    const qsizetype i = owner->devices.indexOf(const_cast<Device *>(old));
    // Replacing a device by itself changes nothing and reports whether it is listed.
    if (i < 0 || old == replacement)
        return i >= 0;
    owner->devices[i] = replacement;
    // The old entry stays in the map. That is harmless because the old object stays owned, so its
    // address cannot be reused by a later device.
    if (const auto it = owner->fresh.find(old); it != owner->fresh.end())
        owner->fresh[replacement] = it->second;
    return true;
}

void DeviceList::Locked::setList(const QList<Device *> &list)
{
    // Built aside and assigned at the end, so a null entry in the input is dropped without leaving
    // a gap.
    QList<Device *> kept;
    kept.reserve(list.size());
    for (Device *d : list) {
        if (!d)
            continue;
        owner->adopt(d);
        kept.append(d);
    }
    owner->devices = kept;
}

// ---- DeviceList -----------------------------------------------------------

DeviceList::DeviceList(QObject *parent)
    : QObject(parent)
{
}

DeviceList::~DeviceList()
{
    // Normally closed by now (see releasePort); a socket left open by a
    // poll thread that has ended has no other thread to close it.
    socket.reset();
}

void DeviceList::adopt(Device *device)
{
    // Adopting the same pointer twice must not create a second `unique_ptr`, which would delete
    // the object twice at the end; the set lets the first adoption through and ignores repeats.
    if (ownedSet.insert(device).second)
        owned.emplace_back(device);
}

DeviceList::Locked DeviceList::lock()
{
    // The mutex is not recursive, so a nested call would block on itself. Comparing before locking
    // is sound: this thread's own id can be there only if this thread stored it.
    Q_ASSERT_X(lockHolder.load() != std::this_thread::get_id(), "DeviceList::lock",
               "the calling thread already holds the device list's lock");
    return Locked(this);
}

QList<Device *> DeviceList::getList()
{
    auto l = lock();
    // Unshared copy, see polledIndices.
    return QList<Device *>(l.devices().cbegin(), l.devices().cend());
}

void DeviceList::setList(const QList<Device *> &list)
{
    // The temporary `Locked` lives to the end of the full expression, so the lock covers the whole
    // call. The other one-line wrappers rely on this too.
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

Device *DeviceList::addOfflineDevice(const Device *tmpl)
{
    // The product is built before the lock is taken, which is then held just for the append.
    Device *product = createOfflineDevice(tmpl);
    if (product)
        lock().append(product);
    return product;
}

// The leading `::` in these forwards matters: without it the name would find the member itself and
// recurse without end.
Quennic *DeviceList::promoteToQuennic(const Device *s) { return ::promoteToQuennic(s); }
Quennic3 *DeviceList::promoteToQuennic3(const Device *s) { return ::promoteToQuennic3(s); }
QuennicPSU *DeviceList::promoteToQuennicPSU(const Device *s) { return ::promoteToQuennicPSU(s); }
Dravin *DeviceList::promoteToDravin(const Device *s) { return ::promoteToDravin(s); }
QuennicRM *DeviceList::promoteToQuennicRM(const Device *s) { return ::promoteToQuennicRM(s); }
Brontel *DeviceList::promoteToBrontel(const Device *s) { return ::promoteToBrontel(s); }
Solvane *DeviceList::promoteToSolvane(const Device *s) { return ::promoteToSolvane(s); }
Ostavi *DeviceList::promoteToOstavi(const Device *s) { return ::promoteToOstavi(s); }
Caldrix *DeviceList::promoteToCaldrix(const Device *s) { return ::promoteToCaldrix(s); }

int DeviceList::ownedCount()
{
    auto l = lock();
    return int(owned.size());
}

void DeviceList::setTimings(const DiscoveryTimings &t)
{
    // A mutex of its own keeps the timings apart from the list lock, so they can be read or set
    // even while a `Locked` is held.
    std::lock_guard<std::mutex> g(timingMutex);
    cycleTimings = t;
}

DiscoveryTimings DeviceList::timings() const
{
    std::lock_guard<std::mutex> g(timingMutex);
    return cycleTimings;
}

void DeviceList::releasePort()
{
    {
        // The flag changes under `wakeMutex` so that it cannot slip in between the check in
        // `pause` and its going to sleep, where the notification would be lost.
        std::lock_guard<std::mutex> g(wakeMutex);
        portReleased.store(true);
    }
    wake.notify_all();
    // Between cycles the socket is closed by the poll thread's event loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Checked again when the queued call runs: if `requestBind` came in between, the
            // socket may stay open.
            if (portReleased.load())
                closeSocket();
        },
        Qt::QueuedConnection);
}

void DeviceList::requestBind()
{
    // Binds nothing itself; the next `refresh` opens the socket.
    portReleased.store(false);
}

// ---- decoding -------------------------------------------------------------

void DeviceList::decodeDatagrams(const QList<ReceivedDatagram> &datagrams)
{
    // One lock spans the whole batch, so other threads see the list before or after it, not
    // halfway.
    auto l = lock();
    for (const ReceivedDatagram &d : datagrams)
        decodeLocked(l, d);
}

void DeviceList::decodeLocked(Locked &l, const ReceivedDatagram &datagram)
{
    const Discovery::Kind kind = decodeOne(l, datagram);
    // State messages are decoded but have no freshness field, so they leave no stamp.
    if (kind == Discovery::Kind::None || kind == Discovery::Kind::QuvState)
        return;
    // The device now holding the address (a promotion or a MAC merge may
    // have put another object there).
    Device *device = l.findByIP(Discovery::ipText(kind, datagram.data, datagram.sender));
    if (!device)
        return;
    FreshReplies &record = fresh[device];
    switch (kind) {
    // The stamp names the cycle that decodes the reply. One that arrives after the drain of cycle
    // 7 and is read in cycle 8 is stamped 8.
    case Discovery::Kind::ArtReply: record.artPollReply = serial; break;
    case Discovery::Kind::QuvReply: record.quvReply = serial; break;
    case Discovery::Kind::QuvQnrmReply: record.qnrmReply = serial; break;
    case Discovery::Kind::QuvDimReply: record.dimReply = serial; break;
    case Discovery::Kind::QuvCxReply: record.cxReply = serial; break;
    default: break;
    }
}

Discovery::Kind DeviceList::decodeOne(Locked &l, const ReceivedDatagram &datagram)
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
        // Parsed before the device is looked up, so a malformed reply does not renew the alive
        // count.
        reply = ArtPollReply::parse(data);
        if (!reply)
            return Kind::None;
    }

    Device *device = l.findByIP(ip);
    if (device) {
        // Set to a fixed value rather than added to, so several replies in one cycle count the
        // same as one.
        device->setAlive_cnt(AliveOnReply);
        if (kind == Kind::ArtReply) {
            ReplyDispatch::decodeKnownArtPollReply(l, device, *reply);
            return kind;
        }
    }
    // A known device with this address has already had its ArtPollReply decoded above; other
    // replies stop here, and no new device is made for it.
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
    case Kind::ArtReply:
    case Kind::None:
        break;
    }
    return kind;
}

// ---- the cycle ------------------------------------------------------------

bool DeviceList::cycleMustEnd() const
{
    // Asks the calling thread for its interruption, so this has to run in the poll thread to see
    // the right request.
    return portReleased.load() || QThread::currentThread()->isInterruptionRequested();
}

bool DeviceList::pause(int ms)
{
    using namespace std::chrono;
    const auto end = steady_clock::now() + milliseconds(ms);
    std::unique_lock<std::mutex> g(wakeMutex);
    while (!cycleMustEnd()) {
        const auto now = steady_clock::now();
        if (now >= end)
            return true;
        // An interruption request does not notify `wake`, so the sleep is cut into slices: 120 ms
        // left is slept as 50, 50 and 20, with a check between them.
        const auto slice = std::min<steady_clock::duration>(end - now, milliseconds(WaitSliceMs));
        wake.wait_for(g, slice, [this] { return portReleased.load(); });
    }
    return false;
}

bool DeviceList::waitForDatagram(int ms)
{
    QElapsedTimer t;
    t.start();
    while (!cycleMustEnd()) {
        // Looked at before the time left, so a datagram that came during the last slice still
        // counts.
        if (socket->hasPendingDatagrams())
            return true;
        const qint64 left = ms - t.elapsed();
        if (left <= 0)
            return false;
        socket->waitForReadyRead(int(std::min<qint64>(left, WaitSliceMs)));
    }
    // A cycle that must end and a timeout both give false; `refresh` tells them apart by asking
    // `cycleMustEnd` itself.
    return false;
}

QList<ReceivedDatagram> DeviceList::drain()
{
    QList<ReceivedDatagram> kept;
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram dg = socket->receiveDatagram();
        // Stops at a failed read but keeps the datagrams read so far.
        if (!dg.isValid())
            break;
        const QByteArray data = dg.data();
        if (data.isEmpty() || Discovery::isDmx(data))
            continue;
        kept.append({data, dg.senderAddress()});
    }
    return kept;
}

bool DeviceList::openSocket()
{
    if (socket && socket->state() == QAbstractSocket::BoundState)
        return true;
    if (!socket)
        socket = std::make_unique<QUdpSocket>();
    // Address sharing lets the senders of configuration and ArtAddress bind
    // 6454 for the moment of sending while polling goes on.
    if (!socket->bind(QHostAddress::AnyIPv4, ArtNet::Port,
                      QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        qDebug() << "discovery socket: bind to port 6454 failed:" << socket->errorString();
        // Dropped so that the next `openSocket` starts with a fresh socket; a failed bind is thus
        // retried, at the latest in the next cycle.
        socket.reset();
        return false;
    }
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, bufferRequest.load());
    // Read back because the system may grant a different size from the one asked for.
    grantedBuffer.store(socket->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt());
    bound.store(true);
    return true;
}

void DeviceList::closeSocket()
{
    if (!socket)
        return;
    socket->close();
    socket.reset();
    // Cleared last, so whoever sees `isBound()` turn false knows the socket is already gone.
    bound.store(false);
}

void DeviceList::refresh(const QString &adapterName)
{
    // While the port is lent (or the owner is shutting down) a cycle only
    // closes a socket a previous cycle left open.
    if (cycleMustEnd()) {
        closeSocket();
        return;
    }
    // Opened before the pause so that replies arriving meanwhile queue up in it. The result can be
    // ignored because the send step below calls it again.
    openSocket();

    // Copied once, so a change of timings during the cycle takes effect in the next one.
    const DiscoveryTimings t = timings();
    const int entry = getCycleCounter();
    if (!pause(Discovery::isLongPause(entry) ? t.longPauseMs : t.shortPauseMs)) {
        closeSocket();
        return;
    }

    Discovery::PollStep step;
    QString target;
    {
        // Step, serial and target address are taken under one lock, because the index holds only
        // for the list whose size was passed in. The address is copied out so that sending needs
        // no lock.
        auto l = lock();
        step = Discovery::pollStep(counter, int(devices.size()));
        counter = step.counter;
        // Advances even when the step sends nothing or the socket cannot be opened, but not when
        // the pause was cut short.
        l.advanceCycleSerial();
        if (step.action == Discovery::PollStep::Unicast) {
            polled = {step.index};
            target = devices.at(step.index)->getIP();
        } else if (step.action == Discovery::PollStep::Broadcast) {
            polled.clear();
            for (int i = 0; i < devices.size(); ++i)
                polled.append(i);
        }
    }

    // A reset step neither sends nor reads; datagrams already queued stay in the socket for a
    // later cycle.
    if (step.action != Discovery::PollStep::Reset && openSocket()) {
        const QByteArray poll = ArtNet::buildArtPoll(step.flags);
        if (step.action == Discovery::PollStep::Unicast) {
            // An offline placeholder has no address: its turn passes.
            QHostAddress to;
            if (NetUtil::parseIPv4(target, &to))
                socket->writeDatagram(poll, to, ArtNet::Port);
        } else {
            const QList<QHostAddress> targets = Discovery::broadcastAddresses(adapterName);
            for (const QHostAddress &to : targets)
                socket->writeDatagram(poll, to, ArtNet::Port);
        }
        // Returns at the first pending datagram, so a quick reply shortens the cycle and slower
        // ones are left to the next drain.
        waitForDatagram(t.replyWaitMs);
        if (!cycleMustEnd()) {
            // Datagrams arriving after this drain wait for the next cycle.
            const QList<ReceivedDatagram> kept = drain();
            if (kept.isEmpty())
                qDebug() << "no data available from bytearray (no values read from socket)";
            else
                decodeDatagrams(kept);
        }
    }
    // Covers a release or interruption during the wait: decoding was skipped, and datagrams still
    // queued are lost with the socket.
    if (cycleMustEnd())
        closeSocket();
}
