#pragma once

#include "model/discovery/datagramqueue.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class ArtNetLink;
class DeviceStore;

// Waits of one discovery cycle. The defaults are the devices' timing;
// tests shorten them.
struct DiscoveryTimings
{
    int shortPauseMs = 400;
    int longPauseMs = 2600;
    int replyWaitMs = 1000;
};

// The discovery cycle: the schedule, the pause, the reply wait, the drain
// and the hand-over of the drained datagrams to the decoder. It reads the
// replies on port 6454 through the link's reading sockets and sends its
// ArtPoll through the link. It reads and writes devices only through the
// store's lock.
//
// While a cycle pauses and waits, it reads every datagram as it arrives
// into its own queue (the sockets' readiness wakes the pause); the drain
// hands over the queue plus what is pending at that moment, so a cycle
// decodes what an unbounded kernel buffer would have held.
//
// Threads: `run` and `closeSocket` run in the poll thread, which alone
// opens, reads and closes the link's reading sockets. `release`,
// `requestBind`, the timings and the state queries may be called from any
// thread. One cycle reads a link at a time.
class DiscoveryCycle
{
public:
    using Decoder = std::function<void(const QList<ReceivedDatagram> &)>;

    // Receive buffer asked for the socket: room for the replies of a large
    // network arriving at once (Linux caps it at net.core.rmem_max).
    static constexpr int DefaultReceiveBuffer = 16 * 1024 * 1024;
    // `link`: the link whose reading sockets the cycle reads and through
    // which it polls; it outlives the cycle.
    DiscoveryCycle(DeviceStore &store, Decoder decoder, ArtNetLink &link);
    ~DiscoveryCycle();

    // One cycle: pause, ArtPoll (broadcast or unicast), wait, drain, decode.
    void run(const QString &adapterName);

    // Ends a running cycle's pause and wait at once; until `requestBind`
    // cycles bind nothing and only close a socket left open.
    void release();
    void requestBind();
    bool isReleased() const { return released.load(); }
    bool isBound() const;
    // True after the last attempt to bind port 6454 failed (another program
    // holds it without address sharing); false after a bind succeeded.
    bool isPortBusy() const;
    // Poll thread only.
    void closeSocket();
    // Closes the sockets once the running cycle (if any) has ended: in the
    // poll thread between cycles, or in another thread after the poll
    // thread has ended or before it starts.
    void closeBetweenCycles();

    void setTimings(const DiscoveryTimings &timings);
    DiscoveryTimings timings() const;

    void setReceiveBufferRequest(int bytes) { bufferRequest.store(bytes); }
    // Receive buffer granted each reading socket, and how many there are.
    int grantedReceiveBuffer() const;
    int readingSockets() const;
    ArtNetLink &artNetLink() const { return link; }

    // Datagrams the receive queue dropped for want of room, over the
    // cycle's life (any thread).
    qint64 queueDrops() const { return droppedTotal.load(); }
    // Datagrams read from the socket over the cycle's life (any thread).
    qint64 datagramsRead() const { return readTotal.load(std::memory_order_relaxed); }
    // Test seam: the queue's bound in payload bytes; poll thread, or before
    // the first cycle.
    void setQueueLimit(qsizetype bytes) { queue = DatagramQueue(bytes); }

private:
    bool mustEnd() const;
    bool pause(int ms);
    bool waitForDatagram(int ms);
    QList<ReceivedDatagram> drain();
    // Moves up to `most` datagrams pending on the socket into the queue;
    // returns how many of them the queue kept (`read`: how many were taken
    // from the sockets).
    int readPending(int most, int *read = nullptr);
    // Reads while kept datagrams keep coming: until none came for a moment
    // (`expected`: the moment also counts from the start), until `until`,
    // or until the cycle must end.
    void readBurst(std::chrono::steady_clock::time_point until, bool expected);
    bool openSocket();

    DeviceStore &store;
    Decoder decode;
    ArtNetLink &link;

    // Whether this cycle holds the link's reading sockets open (poll thread).
    bool reading = false;
    DatagramQueue queue;
    std::atomic<qint64> droppedTotal{0};
    std::atomic<qint64> readTotal{0};

    std::atomic<bool> released{false};
    std::atomic<int> bufferRequest{DefaultReceiveBuffer};
    // Held by `run` for the whole cycle; the destructor takes it, so the
    // cycle's state is never torn down under a cycle still running (and the
    // end of the last cycle is ordered before the teardown for the thread
    // sanitizer too, which cannot see QThread::wait).
    std::mutex runMutex;
    std::mutex wakeMutex;
    std::condition_variable wake;
    mutable std::mutex timingMutex;
    DiscoveryTimings cycleTimings;
};
