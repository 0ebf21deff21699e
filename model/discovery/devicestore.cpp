/*
 * Keeps the device list, the ownership of its objects and their ids behind one mutex, worked on
 * through a Locked guard. Objects enter by append, replaceDevice or setList, which adopt them and
 * settle their ids. Leaving the list does not free an object: it stays in owned, with its id,
 * until releaseRetired finds it unlisted. byId leads only to listed objects, ids also knows
 * retired ones, and macIds outlasts both, so that a device returning as a new object can get its
 * former id back.
 */
#include "model/discovery/devicestore.h"

#include <QtGlobal>

#include <algorithm>

// ---- Locked ---------------------------------------------------------------

DeviceStore::Locked::Locked(DeviceStore *o)
    : owner(o)
    , guard(o->mutex)
{
    // Runs after the guard has acquired the mutex, so the previous holder has already cleared its
    // entry.
    owner->lockHolder.store(std::this_thread::get_id());
}

// The moved-from guard no longer owns the mutex, so the destructor of other leaves lockHolder
// alone and the new object clears it.
DeviceStore::Locked::Locked(Locked &&other) noexcept
    : owner(other.owner)
    , guard(std::move(other.guard))
{
}

DeviceStore::Locked::~Locked()
{
    // The destructor body runs before the guard member unlocks. Clearing the holder after the
    // unlock could wipe out the entry of the next thread.
    if (guard.owns_lock())
        owner->lockHolder.store(std::thread::id());
}

// Refers to the live list, not to a copy: use it only while this Locked exists, and not across a
// call that changes the list.
const QList<Device *> &DeviceStore::Locked::devices() const
{
    return owner->devices;
}

QList<int> DeviceStore::Locked::polledIndices() const
{
    // A fresh array, never implicitly shared with the list's own storage:
    // Qt checks the share count with a relaxed load, so a buffer shared
    // across threads would be written in place without a happens-before.
    return QList<int>(owner->polled.cbegin(), owner->polled.cend());
}

int DeviceStore::Locked::cycleCounter() const
{
    return owner->counter;
}

Device *DeviceStore::Locked::findByIP(const QString &ip) const
{
    for (Device *d : owner->devices)
        if (d->getIP() == ip)
            return d;
    return nullptr;
}

Device *DeviceStore::Locked::find(const DeviceKey &key) const
{
    if (key.isNull())
        return nullptr;
    for (Device *d : owner->devices)
        if (DeviceKey::of(*d) == key)
            return d;
    return nullptr;
}

Device *DeviceStore::Locked::find(DeviceId id) const
{
    const auto it = owner->byId.find(id);
    return it == owner->byId.end() ? nullptr : it->second;
}

DeviceId DeviceStore::Locked::idOf(const Device *device) const
{
    const auto it = owner->ids.find(device);
    return it == owner->ids.end() ? DeviceId() : it->second;
}

void DeviceStore::Locked::append(Device *device)
{
    if (!device)
        return;
    owner->adopt(device);
    const auto &byId = owner->byId;
    // Only ids of listed devices count as taken, so a retired object that is appended again gets
    // its own id back if no listed device has it.
    const DeviceId id = owner->identify(device, [&byId](DeviceId taken) { return byId.count(taken) > 0; });
    owner->byId[id] = device;
    owner->devices.append(device);
}

bool DeviceStore::Locked::replaceDevice(const Device *old, Device *replacement)
{
    if (!replacement)
        return false;
    // Adopted before old is looked up, so the store owns the replacement even when the call
    // returns false.
    owner->adopt(replacement);
    const qsizetype i = owner->devices.indexOf(const_cast<Device *>(old));
    // Replacing a listed object by itself succeeds and changes nothing.
    if (i < 0 || old == replacement)
        return i >= 0;
    owner->devices[i] = replacement;
    // The replacement is the same device: it keeps the id.
    const DeviceId id = owner->ids[old];
    // The entry of old stays too: idOf gives the same id for both objects, while find by id leads
    // to the replacement.
    owner->ids[replacement] = id;
    owner->byId[id] = replacement;
    if (const auto it = owner->fresh.find(old); it != owner->fresh.end())
        owner->fresh[replacement] = it->second;
    return true;
}

void DeviceStore::Locked::setList(const QList<Device *> &list)
{
    QList<Device *> kept;
    kept.reserve(list.size());
    for (Device *d : list) {
        if (!d)
            continue;
        owner->adopt(d);
        kept.append(d);
    }
    const std::unordered_set<const Device *> staying(kept.cbegin(), kept.cend());
    QList<Device *> leaving;
    for (Device *d : std::as_const(owner->devices))
        if (staying.count(d) == 0)
            leaving.append(d);
    // Must come before the new ids are chosen: if an object with id 4 leaves and the new list
    // holds another object with the same usable MAC, identify can then hand 4 on to it.
    owner->rememberMacs(leaving);
    // Objects that were listed keep their ids; the others take their MAC's
    // former id or a new one.
    std::unordered_map<DeviceId, Device *> byId;
    QList<Device *> fresh;
    // This pass finishes before any other object is given an id, so a newcomer early in the list
    // cannot take the id of a known object further down. If two objects carry the same id, as an
    // object and its replacement do, the first in the list keeps it and the second goes to
    // identify for another.
    for (Device *d : std::as_const(kept)) {
        const auto it = owner->ids.find(d);
        if (it != owner->ids.end() && byId.count(it->second) == 0)
            byId[it->second] = d;
        else
            fresh.append(d);
    }
    for (Device *d : std::as_const(fresh)) {
        const DeviceId id = owner->identify(d, [&byId](DeviceId taken) { return byId.count(taken) > 0; });
        byId[id] = d;
    }
    owner->byId = std::move(byId);
    owner->devices = kept;
}

QList<Device *> DeviceStore::Locked::removeByKey(const DeviceKey &key)
{
    if (key.isNull())
        return {};
    return removeIf([&key](const Device &d) { return DeviceKey::of(d) == key; });
}

// The predicate runs under the lock, so it must not take the lock itself. When it selects nothing,
// the list is left as it was.
QList<Device *> DeviceStore::Locked::removeIf(const std::function<bool(const Device &)> &selected)
{
    QList<Device *> removed;
    QList<Device *> kept;
    kept.reserve(owner->devices.size());
    for (Device *d : std::as_const(owner->devices)) {
        if (selected(*d))
            removed.append(d);
        else
            kept.append(d);
    }
    if (removed.isEmpty())
        return removed;
    owner->devices = kept;
    owner->rememberMacs(removed);
    // Only byId forgets the device; ids keeps its entry, so idOf still answers for the retired
    // object.
    for (const Device *d : std::as_const(removed))
        owner->byId.erase(owner->ids[d]);
    return removed;
}

int DeviceStore::Locked::silenceAll()
{
    for (Device *d : std::as_const(owner->devices))
        d->setAlive_cnt(0);
    return int(owner->devices.size());
}

void DeviceStore::Locked::ageAt(const QList<std::pair<int, DeviceKey>> &positions,
                                const std::function<int(int)> &rule)
{
    const QList<Device *> &list = owner->devices;
    for (const auto &[i, key] : positions) {
        // The list may have become shorter since the positions were collected.
        if (i < 0 || i >= list.size())
            continue;
        Device *d = list.at(i);
        // The poll thread only appends and replaces in place, so the position
        // holds the same device unless its identity changed meanwhile.
        if (DeviceKey::of(*d) == key)
            d->setAlive_cnt(rule(d->getAlive_cnt()));
    }
}

int DeviceStore::Locked::releaseRetired()
{
    // Built once, so the loop needs one hash lookup per owned object instead of a scan of the
    // list.
    const std::unordered_set<const Device *> listed(owner->devices.cbegin(), owner->devices.cend());
    int freed = 0;
    for (auto it = owner->owned.begin(); it != owner->owned.end();) {
        if (listed.count(it->first) > 0) {
            ++it;
            continue;
        }
        // A later object at the same address must not inherit the record
        // or the id.
        owner->fresh.erase(it->first);
        owner->ids.erase(it->first);
        // Last of the three erasures, because the other two still read the key through this
        // iterator; erase returns the next valid one.
        it = owner->owned.erase(it);
        ++freed;
    }
    return freed;
}

std::shared_ptr<Device> DeviceStore::Locked::share(const Device *device) const
{
    const auto it = owner->owned.find(device);
    return it == owner->owned.end() ? nullptr : it->second;
}

quint64 DeviceStore::Locked::cycleSerial() const
{
    return owner->serial;
}

void DeviceStore::Locked::advanceCycleSerial()
{
    ++owner->serial;
}

// A device without a record gives a default one and no entry is made, unlike freshRecord, which
// inserts it.
FreshReplies DeviceStore::Locked::freshReplies(const Device *device) const
{
    const auto it = owner->fresh.find(device);
    return it == owner->fresh.end() ? FreshReplies{} : it->second;
}

// The reference points into the map entry, so use it only under the current lock; releaseRetired
// erases the entries of retired objects.
FreshReplies &DeviceStore::Locked::freshRecord(const Device *device)
{
    return owner->fresh[device];
}

void DeviceStore::Locked::setCycleCounter(int c)
{
    owner->counter = c;
}

void DeviceStore::Locked::setPolledIndices(const QList<int> &indices)
{
    owner->polled = QList<int>(indices.cbegin(), indices.cend());
}

// ---- DeviceStore ----------------------------------------------------------

void DeviceStore::adopt(Device *device)
{
    // The test must come first: emplace may build its shared_ptr even when the key exists, and
    // destroying that second owner would delete a device still in use.
    if (owned.count(device) == 0)
        owned.emplace(device, std::shared_ptr<Device>(device));
}

// Tries the object's own id, then the one remembered for its MAC, then a new number. With two
// listed devices of one usable MAC, the first may get 1; the second finds 1 taken and gets 2.
DeviceId DeviceStore::identify(Device *device, const std::function<bool(DeviceId)> &taken)
{
    DeviceId id;
    if (const auto it = ids.find(device); it != ids.end() && !taken(it->second))
        id = it->second;
    const QString mac = DeviceKey::macKey(device->getMAC());
    const bool usable = DeviceKey::isUsableMac(mac);
    if (id.isNull() && usable) {
        const DeviceId former = macIds.value(mac);
        if (!former.isNull() && !taken(former))
            id = former;
    }
    if (id.isNull())
        id = DeviceId(++lastId);
    ids[device] = id;
    // Does not overwrite: in that example the MAC stays tied to 1 while both are listed.
    if (usable && !macIds.contains(mac))
        macIds.insert(mac, id);
    return id;
}

void DeviceStore::rememberMacs(const QList<Device *> &leaving)
{
    for (const Device *d : leaving) {
        const QString mac = DeviceKey::macKey(d->getMAC());
        const auto it = ids.find(d);
        // Overwrites, unlike identify: the device that left last decides which id its MAC brings
        // back.
        if (it != ids.end() && DeviceKey::isUsableMac(mac))
            macIds.insert(mac, it->second);
    }
}

// Reading lockHolder without the mutex is enough, since no other thread stores this thread's id.
void DeviceStore::checkNotHeldByCaller() const
{
    // A check, not an assertion: it must run in the builds that are tested,
    // and a second lock in the same thread would hang for good anyway.
    if (lockHolder.load() == std::this_thread::get_id())
        qFatal("DeviceList::lock: the calling thread already holds the device list's lock");
}

DeviceStore::Locked DeviceStore::lock()
{
    // Checked before the Locked is built, because its constructor would already block on the
    // mutex.
    checkNotHeldByCaller();
    return Locked(this);
}

int DeviceStore::ownedCount()
{
    // Not used by name; it holds the lock while the size is read. A caller that already has a
    // Locked uses the ownedCount of that object.
    auto l = lock();
    return int(owned.size());
}
