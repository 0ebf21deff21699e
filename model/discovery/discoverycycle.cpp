#include "model/discovery/discoverycycle.h"

#include "model/wire/artaddress.h"
#include "model/wire/artpoll.h"
#include "model/net/artnetlink.h"
#include "model/discovery/devicestore.h"
#include "model/discovery/discovery.h"
#include "model/discovery/netutil.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <chrono>

namespace {

// Longest a pause or wait goes without looking at the thread's interruption
// request; release wakes a pause at once.
constexpr int WaitSliceMs = 50;

// Datagrams read between two looks at the interruption request, and the
// most batches one drain reads.
constexpr int ReadBatch = 512;
constexpr int DrainBatches = 1024;
// Datagrams decoded under one hold of the list's lock.
constexpr qsizetype DecodeSlice = 16;
// Once datagrams flow, the poll thread keeps reading until none has come
// for this long instead of going back to sleep after each batch: on a busy
// machine a thread woken per batch may wait milliseconds for a core, longer
// than the stock receive buffer holds a burst.
constexpr qint64 LingerNs = 1'000'000;
// Longest the reading before the decode may hold up the end of a cycle.
constexpr int BurstReadMs = 200;

} // namespace

DiscoveryCycle::DiscoveryCycle(DeviceStore &s, Decoder decoder, ArtNetLink &l)
    : store(s)
    , decode(std::move(decoder))
    , link(l)
{
}

DiscoveryCycle::~DiscoveryCycle()
{
    const std::lock_guard<std::mutex> running(runMutex);
    // Normally closed by now (see release); sockets left open by a poll
    // thread that has ended have no other thread to close them.
    closeSocket();
}

bool DiscoveryCycle::isBound() const
{
    return link.isReading();
}

bool DiscoveryCycle::isPortBusy() const
{
    return link.isPortBusy();
}

int DiscoveryCycle::grantedReceiveBuffer() const
{
    return link.grantedReceiveBuffer();
}

int DiscoveryCycle::readingSockets() const
{
    return link.readingSockets();
}

void DiscoveryCycle::setTimings(const DiscoveryTimings &t)
{
    std::lock_guard<std::mutex> g(timingMutex);
    cycleTimings = t;
}

DiscoveryTimings DiscoveryCycle::timings() const
{
    std::lock_guard<std::mutex> g(timingMutex);
    return cycleTimings;
}

void DiscoveryCycle::release()
{
    {
        std::lock_guard<std::mutex> g(wakeMutex);
        released.store(true);
    }
    wake.notify_all();
}

void DiscoveryCycle::requestBind()
{
    released.store(false);
}

bool DiscoveryCycle::mustEnd() const
{
    return released.load() || QThread::currentThread()->isInterruptionRequested();
}

bool DiscoveryCycle::pause(int ms)
{
    using namespace std::chrono;
    const auto end = steady_clock::now() + milliseconds(ms);
    if (reading) {
        // Replies that arrive during the pause are read at once; the
        // sockets' readiness wakes the pause, release within a wait slice.
        while (!mustEnd()) {
            readBurst(end, false);
            const auto now = steady_clock::now();
            if (now >= end)
                return true;
            const auto left = duration_cast<milliseconds>(end - now).count();
            link.waitReadable(int(std::clamp<qint64>(left, 1, WaitSliceMs)));
        }
        return false;
    }
    std::unique_lock<std::mutex> g(wakeMutex);
    while (!mustEnd()) {
        const auto now = steady_clock::now();
        if (now >= end)
            return true;
        const auto slice = std::min<steady_clock::duration>(end - now, milliseconds(WaitSliceMs));
        wake.wait_for(g, slice, [this] { return released.load(); });
    }
    return false;
}

bool DiscoveryCycle::waitForDatagram(int ms)
{
    QElapsedTimer t;
    t.start();
    while (!mustEnd()) {
        readPending(ReadBatch);
        if (!queue.isEmpty())
            return true;
        const qint64 left = ms - t.elapsed();
        if (left <= 0)
            return false;
        link.waitReadable(int(std::min<qint64>(left, WaitSliceMs)));
    }
    return false;
}

int DiscoveryCycle::readPending(int most, int *read)
{
    int kept = 0;
    const int taken = link.readPending(most, [this, &kept](const QByteArray &data, const QHostAddress &sender) {
        readTotal.fetch_add(1, std::memory_order_relaxed);
        kept += queue.push(data, sender) ? 1 : 0;
    });
    if (read)
        *read = taken;
    return kept;
}

void DiscoveryCycle::readBurst(std::chrono::steady_clock::time_point until, bool expected)
{
    using namespace std::chrono;
    // Only datagrams the cycle keeps make it linger: a steady stream of
    // ArtDmx on the port must not keep the thread spinning.
    bool flowing = expected;
    auto lastKept = steady_clock::now();
    while (!mustEnd()) {
        const auto now = steady_clock::now();
        if (now >= until)
            return;
        if (readPending(ReadBatch) > 0) {
            flowing = true;
            lastKept = now;
            continue;
        }
        if (!flowing || duration_cast<nanoseconds>(now - lastKept).count() >= LingerNs)
            return;
    }
}

QList<ReceivedDatagram> DiscoveryCycle::drain()
{
    // What arrived up to this moment; later datagrams wait for the next
    // cycle, as they would in the kernel's buffer. A sender that never
    // pauses cannot keep the drain going for ever.
    for (int batch = 0; batch < DrainBatches && !mustEnd(); ++batch) {
        int read = 0;
        readPending(ReadBatch, &read);
        if (read == 0)
            break;
    }
    if (const qint64 dropped = queue.takeDropped(); dropped > 0) {
        droppedTotal.fetch_add(dropped);
        qDebug() << "discovery: receive queue full," << dropped << "oldest datagrams dropped in this cycle";
    }
    return queue.take();
}

bool DiscoveryCycle::openSocket()
{
    reading = link.openReading(bufferRequest.load());
    return reading;
}

void DiscoveryCycle::closeSocket()
{
    // Whatever was read but not drained goes with the sockets, as the
    // kernel's buffer would.
    queue.clear();
    if (!reading)
        return;
    link.closeReading();
    reading = false;
}

void DiscoveryCycle::closeBetweenCycles()
{
    const std::lock_guard<std::mutex> running(runMutex);
    closeSocket();
}

void DiscoveryCycle::run(const QString &adapterName)
{
    const std::lock_guard<std::mutex> running(runMutex);
    // While the port is lent (or the owner is shutting down) a cycle only
    // closes a socket a previous cycle left open.
    if (mustEnd()) {
        closeSocket();
        return;
    }
    // One bind attempt per cycle.
    const bool haveSocket = openSocket();

    const DiscoveryTimings t = timings();
    int entry = 0;
    {
        auto l = store.lock();
        entry = l.cycleCounter();
    }
    if (!pause(Discovery::isLongPause(entry) ? t.longPauseMs : t.shortPauseMs)) {
        closeSocket();
        return;
    }

    Discovery::PollStep step;
    QString target;
    {
        auto l = store.lock();
        const QList<Device *> &devices = l.devices();
        step = Discovery::pollStep(l.cycleCounter(), int(devices.size()));
        l.setCycleCounter(step.counter);
        l.advanceCycleSerial();
        if (step.action == Discovery::PollStep::Unicast) {
            l.setPolledIndices({step.index});
            target = devices.at(step.index)->getIP();
        } else if (step.action == Discovery::PollStep::Broadcast) {
            QList<int> all;
            all.reserve(devices.size());
            for (int i = 0; i < devices.size(); ++i)
                all.append(i);
            l.setPolledIndices(all);
        }
    }

    if (step.action != Discovery::PollStep::Reset && haveSocket) {
        // Sent from the reading sockets themselves: the replies come back
        // to them.
        const QByteArray poll = ArtNet::buildArtPoll(step.flags);
        if (step.action == Discovery::PollStep::Unicast) {
            // An offline placeholder has no address: its turn passes.
            QHostAddress to;
            if (NetUtil::parseIPv4(target, &to))
                link.send(poll, to, ArtNet::Port);
        } else {
            const QList<QHostAddress> targets = Discovery::broadcastAddresses(adapterName);
            for (const QHostAddress &to : targets)
                link.send(poll, to, ArtNet::Port);
        }
        waitForDatagram(t.replyWaitMs);
        if (!mustEnd()) {
            // Datagrams arriving after this drain wait for the next cycle.
            const QList<ReceivedDatagram> kept = drain();
            if (kept.isEmpty())
                qDebug() << "no data available from bytearray (no values read from socket)";
            // The replies to this cycle's poll are arriving now: they are
            // read before anything is decoded, then between the decode's
            // slices, and wait in the queue for the next cycle instead of
            // overflowing the kernel's buffer.
            if (reading)
                readBurst(std::chrono::steady_clock::now() + std::chrono::milliseconds(BurstReadMs), true);
            for (qsizetype i = 0; i < kept.size(); i += DecodeSlice) {
                decode(kept.mid(i, DecodeSlice));
                if (reading)
                    readPending(ReadBatch);
            }
        }
    }
    if (mustEnd())
        closeSocket();
}
