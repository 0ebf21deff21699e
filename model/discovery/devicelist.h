#pragma once

#include "model/devices/device.h"
#include "model/devices/devicekey.h"
#include "model/discovery/devicestore.h"
#include "model/discovery/discovery.h"
#include "model/discovery/discoverycycle.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class ArtNetLink;

// The devices the program knows, and the discovery cycle that finds and
// refreshes them: a facade over the store (list, lock, ownership;
// devicestore.h) and the cycle (socket, schedule, waits, drain;
// discoverycycle.h).
//
// Threads: `refresh` runs in the poll thread, which alone opens, reads and
// closes the link's reading sockets. Everything else may be called from
// any thread.
//
// Lock: one mutex guards the list, the polled indices and every field and
// record of the listed devices. Take it with `lock()` to read or write
// devices; the convenience calls below take it themselves and must not be
// called while the calling thread holds a `Locked`.
//
// Lifetime: the list owns every device object put into it. An object that
// leaves the list (a promotion source, an entry of a replaced list) is
// retired and kept until the GUI thread's next release point
// (`Locked::releaseRetired`; see devicestore.h), so a pointer read under
// the lock stays valid until then; keep a key, or a reference from
// `Locked::share`, past it.
class DeviceList : public QObject
{
    Q_OBJECT
public:
    // The store's lock guard with the locked operations (devicestore.h).
    using Locked = DeviceStore::Locked;

    // The cycle reads and polls through `link`, which outlives the list.
    explicit DeviceList(ArtNetLink &link, QObject *parent = nullptr);
    ~DeviceList() override;

    ArtNetLink &artNetLink() const { return cycle.artNetLink(); }

    Locked lock();

    // Copy of the list of pointers; the objects stay valid until the next
    // release point (see Lifetime). Read their fields under `lock()`.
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

    // Number of device objects the list keeps, listed or retired.
    int ownedCount();

    // The live object with this identity, null when none. Takes the lock;
    // the pointer may be read only under a later lock (see Lifetime).
    Device *find(const DeviceKey &key);

    // Decodes drained datagrams into the list under the lock, as the cycle
    // does after its wait. Public so that decoding can be driven without a
    // socket.
    void decodeDatagrams(const QList<ReceivedDatagram> &datagrams);

    // Port 6454, read through the link's reading sockets. The poll thread
    // opens them in `refresh` and keeps them open from cycle to cycle, so
    // replies that come late wait for the next cycle.
    // `releasePort` (any thread) makes a running cycle end at once (its
    // pause and wait are interrupted) and close its socket before it
    // returns; between cycles the poll thread's event loop closes it (a
    // call posted to it). Until `requestBind` a cycle binds nothing and
    // only closes a socket left open. Lending the port to a dialog (likewise
    // phantom mode and program end): release with `Closer::Caller`, end the
    // poll thread's run and wait for it, then `closePort`; the borrower
    // reads the replies through a reader of the link; afterwards
    // `requestBind` and restart polling. Nothing is posted then: a call
    // posted to a thread whose run is ending can reach its event
    // dispatcher after the thread deleted it. A cycle also ends early and
    // closes the socket when its thread's interruption is requested.
    enum class Closer { PollThread, Caller };
    void releasePort(Closer closer = Closer::PollThread);
    // Closes the reading sockets in the calling thread once no cycle runs
    // (a running one ends first): after the poll thread has ended, before
    // it starts, or in it between cycles.
    void closePort();
    bool isPortReleased() const { return cycle.isReleased(); }
    // True while the poll thread holds port 6454.
    bool isBound() const { return cycle.isBound(); }
    // True while another program holds port 6454 so that the cycle cannot
    // bind it (checked once per cycle).
    bool isPortBusy() const { return cycle.isPortBusy(); }

    // Test seam for the cycle's waits.
    void setTimings(const DiscoveryTimings &timings);
    DiscoveryTimings timings() const;

    // Receive buffer asked for the discovery socket: room for the replies of
    // a large network arriving at once (the system may grant less; Linux
    // caps it at net.core.rmem_max).
    static constexpr int ReceiveBufferSize = DiscoveryCycle::DefaultReceiveBuffer;
    // Test seam: the size asked for at the next bind.
    void setReceiveBufferRequest(int bytes) { cycle.setReceiveBufferRequest(bytes); }
    // Size the system granted at the last bind; 0 before.
    int grantedReceiveBuffer() const { return cycle.grantedReceiveBuffer(); }
    int readingSockets() const { return cycle.readingSockets(); }
    // Datagrams the cycle's own receive queue dropped for want of room
    // (oldest first), since the list was made.
    qint64 queueDrops() const { return cycle.queueDrops(); }
    // Datagrams the poll thread has read from port 6454 (for measurements).
    qint64 datagramsRead() const { return cycle.datagramsRead(); }
    // Test seam: the receive queue's bound in payload bytes (default
    // 64 MiB); set it before the first cycle.
    void setQueueLimit(qsizetype bytes) { cycle.setQueueLimit(bytes); }

public slots:
    // One discovery cycle (runs in the poll thread).
    void refresh(const QString &adapterName);
    // Lets the next cycle bind port 6454 again after `releasePort`.
    void requestBind();

private:
    void decodeLocked(Locked &locked, const ReceivedDatagram &datagram);
    // Decodes one datagram; the kind decoded into a device, else None.
    // `mac`: an ArtPollReply's MAC text.
    Discovery::Kind decodeOne(Locked &locked, const ReceivedDatagram &datagram, QString *mac);

    DeviceStore store;
    DiscoveryCycle cycle;
};
