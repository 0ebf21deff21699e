#include "editablecopies.h"

#include "model/devices/clone.h"
#include "model/devices/device.h"
#include "model/devices/oemproducttable.h"
#include "model/devices/products.h"

std::unique_ptr<Device> EditableCopies::makeCopy(const Device &device)
{
    std::unique_ptr<Device> copy(cloneDevice(&device));
    copy->setAlive_cnt(0);
    copy->setReply_type(QString());
    copy->setNew_IP(QString());
    copy->setDisparities({});
    return copy;
}

Device *EditableCopies::liveDevice(const DeviceList::Locked &locked, const DeviceKey &key)
{
    const QList<Device *> &devices = locked.devices();
    for (Device *device : devices) {
        if (DeviceKey::of(*device) == key)
            return device;
    }
    for (Device *device : devices) {
        if (DeviceKeys::lookupKeys(*device).contains(key))
            return device;
    }
    return nullptr;
}

Device *EditableCopies::sourceOf(const DeviceList::Locked &locked, const Entry &entry)
{
    Device *live = liveDevice(locked, entry.key);
    return live ? live : entry.source;
}

int EditableCopies::releaseRetired(DeviceList::Locked &locked)
{
    for (Entry &entry : list) {
        // A loaded object's entry is made before the list owns it.
        if (!entry.sourceHold)
            entry.sourceHold = locked.share(entry.source);
        if (entry.id.isNull())
            entry.id = locked.idOf(entry.source);
    }
    return locked.releaseRetired();
}

Device *EditableCopies::copyFor(DeviceList::Locked &locked, Device *device, bool compareMode)
{
    if (!device)
        return nullptr;
    if (findCopy(device))
        return device;
    if (const Entry *entry = findFor(*device))
        return entry->copy.get();
    const DeviceKey key = DeviceKey::of(*device);
    // A copy is always taken from what the list holds now, not from an
    // object the caller kept from an earlier cycle.
    Device *live = liveDevice(locked, key);
    Device *source = live ? live : device;
    return enter(source, key, locked.idOf(source), compareMode);
}

Device *EditableCopies::copyForKey(DeviceList::Locked &locked, const DeviceKey &key, bool compareMode)
{
    if (const Entry *entry = find(key))
        return entry->copy.get();
    Device *live = liveDevice(locked, key);
    if (!live)
        return nullptr;
    if (const Entry *entry = findFor(*live))
        return entry->copy.get();
    return enter(live, DeviceKey::of(*live), locked.idOf(live), compareMode);
}

Device *EditableCopies::copyOfLoaded(Device *loaded, bool compareMode)
{
    if (!loaded)
        return nullptr;
    const DeviceKey key = DeviceKey::of(*loaded);
    drop(key);
    // Not listed yet: the id comes with the list's release point.
    return enter(loaded, key, DeviceId(), compareMode);
}

Device *EditableCopies::enter(Device *live, const DeviceKey &key, DeviceId id, bool compareMode)
{
    Entry entry;
    entry.key = key;
    entry.id = id;
    entry.copy = std::shared_ptr<Device>(makeCopy(*live));
    entry.source = live;
    entry.reference = compareMode && !OemProductTable::isMakerProduct(live->getProduct_type());
    list.append(entry);
    return list.last().copy.get();
}

const EditableCopies::Entry *EditableCopies::find(const DeviceKey &key) const
{
    for (const Entry &entry : list) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

const EditableCopies::Entry *EditableCopies::find(DeviceId id) const
{
    if (id.isNull())
        return nullptr;
    for (const Entry &entry : list) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

EditableCopies::Entry *EditableCopies::findMutable(const DeviceKey &key)
{
    for (Entry &entry : list) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

const EditableCopies::Entry *EditableCopies::findCopy(const Device *copy) const
{
    if (!copy)
        return nullptr;
    for (const Entry &entry : list) {
        if (entry.copy.get() == copy)
            return &entry;
    }
    return nullptr;
}

const EditableCopies::Entry *EditableCopies::findFor(const Device &device) const
{
    for (const DeviceKey &key : DeviceKeys::lookupKeys(device)) {
        if (const Entry *entry = find(key))
            return entry;
    }
    return nullptr;
}

std::shared_ptr<Device> EditableCopies::share(const Device *copy) const
{
    const Entry *entry = findCopy(copy);
    return entry ? entry->copy : nullptr;
}

bool EditableCopies::mark(const Device *copy, bool namesEdited, bool settingsEdited)
{
    const Entry *found = findCopy(copy);
    if (!found)
        return false;
    Entry *entry = findMutable(found->key);
    entry->namesEdited = entry->namesEdited || namesEdited;
    entry->settingsEdited = entry->settingsEdited || settingsEdited;
    return true;
}

bool EditableCopies::setMarks(const DeviceKey &key, bool namesEdited, bool settingsEdited)
{
    Entry *entry = findMutable(key);
    if (!entry)
        return false;
    entry->namesEdited = namesEdited;
    entry->settingsEdited = settingsEdited;
    return true;
}

bool EditableCopies::drop(const DeviceKey &key)
{
    return list.removeIf([&key](const Entry &entry) { return entry.key == key; }) > 0;
}

void EditableCopies::clear()
{
    list.clear();
}

bool EditableCopies::rekey(const DeviceKey &from, const DeviceKey &to)
{
    Entry *entry = findMutable(from);
    if (!entry || (from != to && find(to)))
        return false;
    entry->key = to;
    return true;
}

bool EditableCopies::anyNamesEdited() const
{
    for (const Entry &entry : list) {
        if (entry.namesEdited)
            return true;
    }
    return false;
}

bool EditableCopies::anySettingsEdited() const
{
    for (const Entry &entry : list) {
        if (entry.settingsEdited)
            return true;
    }
    return false;
}

namespace {

template <typename T>
void takeStates(const T &live, T &copy)
{
    const QList<PortConfig *> from = live.getPortConfig();
    const QList<PortConfig *> to = copy.getPortConfig();
    for (qsizetype i = 0; i < from.size() && i < to.size(); ++i)
        to[i]->setState(from[i]->getState());
}

} // namespace

void EditableCopies::takeLiveStatus(const Device &live, Device &copy)
{
    if (live.metaObject() != copy.metaObject())
        return;
    if (const auto *q = qobject_cast<const Quennic *>(&live)) {
        auto *c = qobject_cast<Quennic *>(&copy);
        c->setPortstatus1(q->getPortstatus1());
        c->setPortstatus2(q->getPortstatus2());
        c->setPortstatus3(q->getPortstatus3());
        c->setPortstatus4(q->getPortstatus4());
    } else if (const auto *rm = qobject_cast<const QuennicRM *>(&live)) {
        if (live.getIP() == copy.getIP())
            takeStates(*rm, *qobject_cast<QuennicRM *>(&copy));
    } else if (const auto *gateway = qobject_cast<const Brontel *>(&live)) {
        takeStates(*gateway, *qobject_cast<Brontel *>(&copy));
    }
}
