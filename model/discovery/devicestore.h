#pragma once

#include "model/devices/device.h"
#include "model/devices/deviceid.h"
#include "model/devices/devicekey.h"
#include "model/discovery/freshreplies.h"

#include <QList>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// The devices the program knows: the list, its lock and the ownership of
// every device object. Knows nothing of sockets or of the cycle's schedule
// beyond the two values the cycle keeps here (counter, polled positions),
// which the window reads with the devices.
//
// Lock: one mutex guards the list, the polled indices, the cycle counter
// and every field and record of the listed devices. Take it with `lock()`;
// the convenience calls of `DeviceList` take it themselves. Taking it again
// in the thread that holds it is a programming error that would hang the
// program: it is caught and ends the program with a message in every build.
//
// Lifetime: the store owns every device object put into it. An object that
// leaves the list (a promotion source, an entry of a replaced or deleted
// list, a removed entry) is retired: kept, so that a pointer read under the
// lock stays valid, until the next `releaseRetired`. The GUI thread calls
// it at its release points (each refresh of the window, deleting and
// loading a list), where it keeps no pointer it read earlier; the poll
// thread never keeps one outside the lock. Whoever must keep an object
// past a release point holds a reference from `share` instead of a bare
// pointer.
class DeviceStore
{
public:
    // Holds the store's lock for its lifetime and gives the locked
    // operations. Obtained from `DeviceStore::lock()` (or `DeviceList::lock()`).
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
        // First device in list order whose `IP` is ip; null when none.
        Device *findByIP(const QString &ip) const;
        // The live object with this identity (first in list order); null
        // when none. Resolve a key again under every new lock: a promotion
        // replaces the object.
        Device *find(const DeviceKey &key) const;
        // The listed device with this id; null when none (removed, or an
        // object the list does not hold).
        Device *find(DeviceId id) const;
        // The id of a listed (or retired) object; null for any other object,
        // copies included.
        DeviceId idOf(const Device *device) const;

        // Appends a device; the store takes ownership.
        void append(Device *device);
        // Puts replacement in old's place. The store takes ownership of the
        // replacement in any case; false (and the replacement is kept but not
        // listed) when old is no longer in the list.
        bool replaceDevice(const Device *old, Device *replacement);
        // Replaces the whole list. Objects not owned yet are adopted; objects
        // that leave the list are kept alive (see Lifetime). Read-modify-write
        // callers do both under one Locked so no append is lost.
        void setList(const QList<Device *> &devices);
        // Takes every device with this identity out of the list (they stay
        // owned); returns them in list order.
        QList<Device *> removeByKey(const DeviceKey &key);
        // The same for every device the predicate selects.
        QList<Device *> removeIf(const std::function<bool(const Device &)> &selected);

        // Sets every listed device's reply counter to 0 (phantom mode);
        // returns the number of listed devices.
        int silenceAll();
        // One aging pass: for each (position, identity) whose position still
        // holds a device of that identity, the counter becomes
        // rule(counter). A position whose device changed meanwhile (an
        // address change, a replaced list) is left alone.
        void ageAt(const QList<std::pair<int, DeviceKey>> &positions, const std::function<int(int)> &rule);

        // Lets go of every retired object (owned, no longer listed); returns
        // how many. Freed at once unless a reference from `share` still
        // holds it. Only at a point where no thread keeps a bare pointer it
        // read under an earlier lock (see Lifetime).
        int releaseRetired();
        // Objects kept, listed or retired.
        int ownedCount() const { return int(owner->owned.size()); }
        // A reference that keeps an object the store owns alive past the
        // release points; null for an object the store does not own. An
        // object the store has let go never enters a list again (the store
        // would own it a second time): put a copy in.
        std::shared_ptr<Device> share(const Device *device) const;

        // Read-back freshness: a serial numbering the discovery cycles, never
        // reset (the cycle counter wraps), and per device the serial of the
        // cycle that last decoded each reply kind into it. The record
        // follows a device into its replacement and never enters a copy.
        quint64 cycleSerial() const;
        void advanceCycleSerial();
        FreshReplies freshReplies(const Device *device) const;
        FreshReplies &freshRecord(const Device *device);

        // The cycle's own values.
        void setCycleCounter(int counter);
        void setPolledIndices(const QList<int> &indices);

    private:
        friend class DeviceStore;
        explicit Locked(DeviceStore *owner);
        DeviceStore *owner;
        std::unique_lock<std::mutex> guard;
    };

    DeviceStore() = default;
    DeviceStore(const DeviceStore &) = delete;
    DeviceStore &operator=(const DeviceStore &) = delete;

    Locked lock();

    // Number of device objects the store keeps, listed or retired.
    int ownedCount();

    // Ends the program with a message when the calling thread holds the
    // lock (a second lock would never return). Called by `lock()`.
    void checkNotHeldByCaller() const;

private:
    void adopt(Device *device);
    // The id of a device that enters the list (see DeviceId): its own when
    // it had one and `taken` does not hold it, its usable MAC's former id
    // when `taken` does not hold that, else a new serial.
    DeviceId identify(Device *device, const std::function<bool(DeviceId)> &taken);
    // Remembers the ids of devices that leave the list under their usable
    // MACs, so that a MAC's device gets its id back when it returns.
    void rememberMacs(const QList<Device *> &leaving);

    mutable std::mutex mutex;
    // Thread that holds `mutex` through a Locked; catches self-deadlock.
    std::atomic<std::thread::id> lockHolder{};
    QList<Device *> devices;
    QList<int> polled;
    int counter = 0;
    quint64 serial = 0;
    std::unordered_map<const Device *, FreshReplies> fresh;
    // Every object the store owns, listed or retired.
    std::unordered_map<const Device *, std::shared_ptr<Device>> owned;
    // Ids of the owned objects, and the listed object of each id.
    std::unordered_map<const Device *, DeviceId> ids;
    std::unordered_map<DeviceId, Device *> byId;
    // Usable MAC (`DeviceKey::macKey`) -> the id its device had; kept after
    // the device left.
    QHash<QString, DeviceId> macIds;
    quint64 lastId = 0;
};
