#pragma once

#include "devicekey.h"
#include "model/devices/deviceid.h"
#include "model/discovery/devicelist.h"

#include <QList>

#include <memory>

class Device;

// The editable copies of the main window: what every editor changes instead
// of the listed device, what Update sends and what Discard drops. One entry
// per device identity (`DeviceKey`, IP and MAC), in the order the entries
// were made, so two devices that share an IP text keep two entries and an
// entry survives the promotion of its device. Copies are shared: an editor
// or dialog that holds one keeps it alive after its entry is dropped.
//
// GUI thread only. Operations that read listed devices take the device
// list's held lock as a parameter.
class EditableCopies
{
public:
    struct Entry
    {
        DeviceKey key;
        // The source's id in the list; null while the source is not listed
        // (a loaded object before the list adopts it, see `releaseRetired`).
        DeviceId id;
        std::shared_ptr<Device> copy;
        // The object the copy was first taken from. Valid past the list's
        // release points: `releaseRetired` holds it before it can leave the
        // list's ownership.
        Device *source = nullptr;
        std::shared_ptr<Device> sourceHold;
        // Compare mode: another maker's device serves as its own reference
        // and is never reported as different.
        bool reference = false;
        bool namesEdited = false;
        bool settingsEdited = false;
    };

    // The copy of `device`: the entry's copy when the device already has
    // one (edits are kept), else a new deep copy of the listed device with
    // the device's identity (of `device` itself when none is listed). A
    // copy passed in is returned as it is. Never null for a non-null device.
    Device *copyFor(DeviceList::Locked &locked, Device *device, bool compareMode);
    // The same for an identity; null when neither an entry nor a listed
    // device has it.
    Device *copyForKey(DeviceList::Locked &locked, const DeviceKey &key, bool compareMode);

    // A new entry's copy: the device's class, its records as new objects,
    // and the run-time fields (reply counter, reply type, new address,
    // differences) as in a new object. Exposed for tests and comparisons.
    static std::unique_ptr<Device> makeCopy(const Device &device);

    // Compare mode after a list load: the reference is a copy of the loaded
    // object itself, taken before the list holds it (never of an older
    // listed device with the same identity). Replaces an entry of that key.
    Device *copyOfLoaded(Device *loaded, bool compareMode);

    const Entry *find(const DeviceKey &key) const;
    const Entry *find(DeviceId id) const;
    const Entry *findCopy(const Device *copy) const;
    // The entry of a device under any of its lookup keys; read the device
    // under the lock.
    const Entry *findFor(const Device &device) const;
    std::shared_ptr<Device> share(const Device *copy) const;

    // Marks the entry of a copy; false when the object is no entry's copy.
    bool mark(const Device *copy, bool namesEdited, bool settingsEdited);
    // Sets both marks of the entry with the key (after a transfer sent
    // part of what they asked for); false when there is none.
    bool setMarks(const DeviceKey &key, bool namesEdited, bool settingsEdited);
    bool drop(const DeviceKey &key);
    void clear();
    // After a transfer gave the device a new address.
    bool rekey(const DeviceKey &from, const DeviceKey &to);

    const QList<Entry> &entries() const { return list; }
    bool isEmpty() const { return list.isEmpty(); }
    int size() const { return int(list.size()); }
    bool anyNamesEdited() const;
    bool anySettingsEdited() const;

    // The listed device with the identity (its current key first, then its
    // other lookup keys); null when none.
    static Device *liveDevice(const DeviceList::Locked &locked, const DeviceKey &key);
    // The entry's source as it stands now: the listed device with the
    // entry's identity, else the object saved when the entry was made.
    static Device *sourceOf(const DeviceList::Locked &locked, const Entry &entry);

    // Compare mode: the copy shows the port states the device reports now
    // (four-port status blocks, port records' states of the rail-mount node
    // and the gateway; only records both hold). Objects of different classes
    // are left alone. Read the live device under the lock.
    static void takeLiveStatus(const Device &live, Device &copy);

    // A release point of the GUI thread: holds every entry's source, gives
    // an entry without an id the id of its source once the list holds it (a
    // loaded object), then lets the list free its retired objects
    // (DeviceStore::releaseRetired); returns how many it let go. Call only
    // where the GUI thread keeps no other bare device pointer from an
    // earlier lock.
    int releaseRetired(DeviceList::Locked &locked);

private:
    Entry *findMutable(const DeviceKey &key);
    Device *enter(Device *live, const DeviceKey &key, DeviceId id, bool compareMode);

    QList<Entry> list;
};
