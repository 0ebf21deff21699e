#pragma once

#include "device.h"
#include "discovery.h"
#include "freshreplies.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QUdpSocket;
class Quennic;
class Quennic3;
class QuennicPSU;
class Dravin;
class QuennicRM;
class Brontel;
class Solvane;
class Ostavi;
class Caldrix;

// Waits of one discovery cycle. The defaults are the devices' timing;
// tests shorten them.
struct DiscoveryTimings
{
    int shortPauseMs = 400;
    int longPauseMs = 2600;
    int replyWaitMs = 1000;
};

// One datagram as the cycle drained it from port 6454.
struct ReceivedDatagram
{
    QByteArray data;
    QHostAddress sender;
};

// The devices the program knows, and the discovery cycle that finds and
// refreshes them.
//
// Threads: `refresh` runs in the poll thread, which alone creates, uses
// and destroys the discovery socket. Everything else may be called from
// any thread.
//
// Lock: one mutex guards the list, the polled indices and every field and
// record of the listed devices. Take it with `lock()` to read or write
// devices; the convenience calls below take it themselves and must not be
// called while the calling thread holds a `Locked`.
//
// Lifetime: the list owns every device object that was ever put into it.
// An object that leaves the list (a promotion source, an entry of a
// replaced list) is kept until the list is destroyed, so a pointer from
// `getList` stays valid for the list's whole life.
class DeviceList : public QObject
{
    Q_OBJECT
public:
    // Holds the list's lock for its lifetime and gives the locked
    // operations. Obtained from `DeviceList::lock()`.
    class Locked
    {
    public:
        Locked(Locked &&other) noexcept;
        Locked &operator=(Locked &&) = delete;
        ~Locked();

        // The current list, in order of first discovery or insertion.
        const QList<Device *> &devices() const;
        QList<int> polledIndices() const;
        int cycleCounter() const;
        // Read-back freshness: a serial numbering the discovery cycles, never
        // reset (the cycle counter above wraps), and per device the serial
        // of the cycle that last decoded each reply kind into it. The record
        // follows a device into its replacement.
        quint64 cycleSerial() const;
        void advanceCycleSerial();
        FreshReplies freshReplies(const Device *device) const;
        // First device in list order whose `IP` is ip; null when none.
        Device *findByIP(const QString &ip) const;

        // Appends a device; the list takes ownership.
        void append(Device *device);
        // Puts replacement in old's place. The list takes ownership of the
        // replacement in any case; false (and the replacement is kept but not
        // listed) when old is no longer in the list.
        bool replaceDevice(const Device *old, Device *replacement);
        // Replaces the whole list. Objects not owned yet are adopted; objects
        // that leave the list are kept alive (see Lifetime). Read-modify-write
        // callers do both under one Locked so no append is lost.
        void setList(const QList<Device *> &devices);

    private:
        friend class DeviceList;
        explicit Locked(DeviceList *owner);
        DeviceList *owner;
        std::unique_lock<std::mutex> guard;
    };

    explicit DeviceList(QObject *parent = nullptr);
    ~DeviceList() override;

    Locked lock();

    // Copy of the list of pointers; the objects stay valid while the list
    // lives. Read their fields under `lock()`.
    QList<Device *> getList();
    void setList(const QList<Device *> &devices);
    QList<int> getPolledIndices();
    bool replaceDevice(const Device *old, Device *replacement);
    int getCycleCounter();

    // Appends the product object built from an insert action's template
    // (its model's default tables included). The template stays the
    // caller's; a product that cannot be added offline adds nothing.
    // Returns the listed object, or null.
    Device *addOfflineDevice(const Device *tmpl);

    // Promotion: a new object of the product class carrying the source's
    // common fields; the source is unchanged. The caller puts it in the
    // source's place with `replaceDevice`, which keeps the source alive.
    static Quennic *promoteToQuennic(const Device *source);
    static Quennic3 *promoteToQuennic3(const Device *source);
    static QuennicPSU *promoteToQuennicPSU(const Device *source);
    static Dravin *promoteToDravin(const Device *source);
    static QuennicRM *promoteToQuennicRM(const Device *source);
    static Brontel *promoteToBrontel(const Device *source);
    static Solvane *promoteToSolvane(const Device *source);
    static Ostavi *promoteToOstavi(const Device *source);
    static Caldrix *promoteToCaldrix(const Device *source);

    // Number of device objects the list keeps, listed or retired.
    int ownedCount();

    // Decodes drained datagrams into the list under the lock, as the cycle
    // does after its wait. Public so that decoding can be driven without a
    // socket.
    void decodeDatagrams(const QList<ReceivedDatagram> &datagrams);

    // Port 6454. The poll thread binds it in `refresh` and keeps it bound
    // from cycle to cycle, so replies that come late wait for the next cycle.
    // `releasePort` (any thread) makes a running cycle end at once (its
    // pause and wait are interrupted) and close its socket before it
    // returns; between cycles the poll thread's event loop closes it. Until
    // `requestBind` a cycle binds nothing and only closes a socket left
    // open. Lending the port to a dialog (likewise phantom mode and program
    // end): release, wait for the poll thread to finish (if `isBound()` is
    // still true, run one more cycle, which closes the socket), then the
    // borrower binds its own socket with address sharing; afterwards
    // `requestBind` and restart polling. A cycle also ends early and closes
    // the socket when its thread's interruption is requested.
    void releasePort();
    bool isPortReleased() const { return portReleased.load(); }
    // True while the poll thread holds port 6454.
    bool isBound() const { return bound.load(); }

    // Test seam for the cycle's waits.
    void setTimings(const DiscoveryTimings &timings);
    DiscoveryTimings timings() const;

    // Receive buffer asked for the discovery socket: room for the replies of
    // a large network arriving at once (the system may grant less; Linux
    // caps it at net.core.rmem_max).
    static constexpr int ReceiveBufferSize = 16 * 1024 * 1024;
    // Test seam: the size asked for at the next bind.
    void setReceiveBufferRequest(int bytes) { bufferRequest.store(bytes); }
    // Size the system granted at the last bind; 0 before.
    int grantedReceiveBuffer() const { return grantedBuffer.load(); }

public slots:
    // One discovery cycle (runs in the poll thread).
    void refresh(const QString &adapterName);
    // Lets the next cycle bind port 6454 again after `releasePort`.
    void requestBind();

private:
    void adopt(Device *device);
    void decodeLocked(Locked &locked, const ReceivedDatagram &datagram);
    // Decodes one datagram; the kind decoded into a device, else None.
    Discovery::Kind decodeOne(Locked &locked, const ReceivedDatagram &datagram);
    bool cycleMustEnd() const;
    bool pause(int ms);
    bool waitForDatagram(int ms);
    QList<ReceivedDatagram> drain();
    bool openSocket();
    void closeSocket();

    mutable std::mutex mutex;
    // Thread that holds `mutex` through a Locked; catches self-deadlock.
    std::atomic<std::thread::id> lockHolder{};
    QList<Device *> devices;
    QList<int> polled;
    int counter = 0;
    quint64 serial = 0;
    std::unordered_map<const Device *, FreshReplies> fresh;
    std::vector<std::unique_ptr<Device>> owned;
    std::unordered_set<const Device *> ownedSet;

    // Created, used and closed only in the poll thread.
    std::unique_ptr<QUdpSocket> socket;

    std::atomic<bool> portReleased{false};
    std::atomic<bool> bound{false};
    std::atomic<int> grantedBuffer{0};
    std::atomic<int> bufferRequest{ReceiveBufferSize};
    std::mutex wakeMutex;
    std::condition_variable wake;
    mutable std::mutex timingMutex;
    DiscoveryTimings cycleTimings;
};
