#include "editablecopies.h"

#include "files/core/elementrules.h"
#include "model/devices/clone.h"
#include "model/devices/device.h"
#include "model/devices/oemproducttable.h"
#include "model/devices/products.h"
#include "model/discovery/netutil.h"

#include <algorithm>
#include <utility>

std::unique_ptr<Device> EditableCopies::makeCopy(const Device &device)
{
    std::unique_ptr<Device> copy(cloneDevice(&device));
    copy->setAlive_cnt(0);
    copy->setReply_type(QString());
    copy->setNew_IP(QString());
    copy->setDisparities({});
    return copy;
}

Device *EditableCopies::liveDevice(const DeviceList::Locked &locked, const Entry &entry)
{
    return entry.id.isNull() ? nullptr : locked.find(entry.id);
}

Device *EditableCopies::sourceOf(const DeviceList::Locked &locked, const Entry &entry)
{
    Device *live = liveDevice(locked, entry);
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
    if (const Entry *entry = findFor(locked, *device)) {
        followUnit(locked, *const_cast<Entry *>(entry));
        return entry->copy.get();
    }
    const DeviceId id = locked.idOf(device);
    // A copy is always taken from what the list holds now (a promotion's
    // replacement), not from an object the caller kept from an earlier cycle.
    Device *live = id.isNull() ? nullptr : locked.find(id);
    return enter(locked, live ? live : device, id, compareMode);
}

Device *EditableCopies::copyForId(DeviceList::Locked &locked, DeviceId id, bool compareMode)
{
    if (const Entry *entry = find(id)) {
        followUnit(locked, *const_cast<Entry *>(entry));
        return entry->copy.get();
    }
    Device *live = id.isNull() ? nullptr : locked.find(id);
    if (!live)
        return nullptr;
    return enter(locked, live, id, compareMode);
}

Device *EditableCopies::copyOfLoaded(Device *loaded, bool compareMode,
                                     std::shared_ptr<const DeviceListReader::Entry> fileValues)
{
    if (!loaded)
        return nullptr;
    list.removeIf([loaded](const Entry &entry) { return entry.source == loaded; });
    // Not listed yet: the id comes with the list's release point.
    Entry entry;
    entry.copy = std::shared_ptr<Device>(makeCopy(*loaded));
    entry.source = loaded;
    entry.reference = compareMode && !OemProductTable::isMakerProduct(loaded->getProduct_type());
    list.append(entry);
    Device *copy = list.last().copy.get();
    if (fileValues) {
        list.last().listValues = fileValues;
        list.last().listedAs = std::shared_ptr<const Device>(cloneDevice(copy));
    }
    list.last().fileValues = std::move(fileValues);
    return copy;
}

namespace {

// The kinds of reply a device has decoded, one bit each.
unsigned decodedReplies(const Device &d)
{
    return (d.getQuvReply_decoded() > 0 ? 1u : 0u) | (d.getQnrm_decoded() > 0 ? 2u : 0u)
         | (d.getDim_decoded() > 0 ? 4u : 0u) | (d.getCx_decoded() > 0 ? 8u : 0u);
}

} // namespace

bool EditableCopies::followListed(const DeviceList::Locked &locked, DeviceId id, const KeepEdit &keepEdit)
{
    Entry *entry = const_cast<Entry *>(find(id));
    if (!entry || !entry->listValues)
        return false;
    const Device *live = liveDevice(locked, *entry);
    if (!live)
        return false;
    const unsigned replies = decodedReplies(*live);
    if ((replies & ~entry->repliesTaken) == 0)
        return false;
    entry->repliesTaken |= replies;
    // An edit (`mark`) ended the file's own following.
    const bool edited = !entry->fileValues;
    std::unique_ptr<Device> taken = DeviceListReader::restored(*live, *entry->listValues);
    if (taken && taken->metaObject() != entry->copy->metaObject())
        taken.reset();
    std::unique_ptr<Device> copy = taken ? makeCopy(*taken) : nullptr;
    if (copy)
        copy->setDisparities(entry->copy->getDisparities());
    if (edited && (!copy || !keepEdit || !entry->listedAs || !keepEdit(*copy, *entry->copy, *entry->listedAs, *live))) {
        // The user's whole copy: the file's values for greyed controls, or
        // the loaded object's defaults there, would go out with it.
        ElementRules::Refusals kept;
        ElementRules::keepDevicesOwn(entry->copy.get(), *live, &kept);
        return !kept.isEmpty();
    }
    if (!copy)
        return false;
    if (!edited)
        entry->domainPartLeft = DeviceListReader::domainPartLeft(*live, *entry->listValues);
    entry->listedAs = std::shared_ptr<const Device>(makeCopy(*taken));
    return restoreDevice(entry->copy.get(), copy.get());
}

Device *EditableCopies::enter(const DeviceList::Locked &locked, Device *live, DeviceId id, bool compareMode)
{
    Entry entry;
    entry.id = id;
    // What the page shows of the device, never the list's object as it was
    // before an Update's values reached it. A compare mode's reference is
    // the device as it reports: what the conflict marks measure against.
    const std::unique_ptr<Device> shown = now && !id.isNull() && !compareMode ? now->shownOf(locked, id) : nullptr;
    entry.copy = std::shared_ptr<Device>(makeCopy(shown ? *shown : *live));
    entry.source = live;
    entry.reference = compareMode && !OemProductTable::isMakerProduct(live->getProduct_type());
    // An offline placeholder has no device a setting could be laid over.
    entry.layered = shown && NetUtil::parseIPv4(live->getIP());
    if (entry.layered)
        entry.openedOn = std::shared_ptr<const Device>(cloneDevice(entry.copy.get()));
    list.append(entry);
    return list.last().copy.get();
}

std::unique_ptr<Device> EditableCopies::heldCopy(const Device &shown, const Device &copy)
{
    // A copy's run-time fields, but the address a pending edit gives the
    // device, and the copy's own differences.
    std::unique_ptr<Device> out = makeCopy(shown);
    out->setNew_IP(shown.getNew_IP());
    out->setDisparities(copy.getDisparities());
    return out;
}

bool EditableCopies::isWhole(const Entry &entry) const
{
    return !entry.layered || !now || now->comparing() || entry.id.isNull() || entry.reference || entry.fileValues;
}

bool EditableCopies::holdsNothing(const Entry &entry) const
{
    return !isWhole(entry) && entry.pending.isEmpty() && !entry.namesEdited && !entry.settingsEdited && !entry.fromFile;
}

void EditableCopies::followUnit(const DeviceList::Locked &locked, Entry &entry) const
{
    // Nothing of the former unit's is lost: the entry holds no change.
    if (holdsNothing(entry) && now->fromOtherUnit(locked, entry.id, *entry.copy))
        recompose(locked, entry);
}

void EditableCopies::followShown(const DeviceList::Locked &locked)
{
    for (Entry &entry : list)
        recompose(locked, entry);
}

void EditableCopies::recompose(const DeviceList::Locked &locked, Entry &entry) const
{
    if (isWhole(entry) || !now->refusedEdit(locked, entry.id).isEmpty())
        return;
    // What the page shows: the device now with the entry's settings over it.
    const std::unique_ptr<Device> shown = now->shownOf(locked, entry.id);
    if (!shown)
        return;
    std::unique_ptr<Device> taken = heldCopy(*shown, *entry.copy);
    if (shown->metaObject() == entry.copy->metaObject()) {
        restoreDevice(entry.copy.get(), taken.get());
    } else {
        // The device was promoted since: its copy is of the new class. No
        // editor holds the old one here.
        entry.copy = std::shared_ptr<Device>(taken.release());
    }
    entry.openedOn = std::shared_ptr<const Device>(cloneDevice(entry.copy.get()));
}

std::unique_ptr<Device> EditableCopies::sendable(const DeviceList::Locked &locked, const Entry &entry) const
{
    if (!isWhole(entry) && now->refusedEdit(locked, entry.id).isEmpty()) {
        if (std::unique_ptr<Device> shown = now->shownOf(locked, entry.id))
            return heldCopy(*shown, *entry.copy);
    }
    return std::unique_ptr<Device>(cloneDevice(entry.copy.get()));
}

bool EditableCopies::absorb(const DeviceList::Locked &locked, Entry &entry)
{
    if (isWhole(entry) || !entry.openedOn)
        return false;
    const std::unique_ptr<Device> base = now->baseOf(locked, entry.id);
    if (!base || !now->refusedEdit(locked, entry.id).isEmpty())
        return false;
    const Device &edited = *entry.copy;
    const QList<SettingRow> changed = now->settingRows(edited, *entry.openedOn, *base);
    // A change no row holds is refused, never held as the device's snapshot.
    entry.refused = now->refusedChange(changed, edited, *entry.openedOn, *base);
    if (!changed.isEmpty()) {
        // Set back: the device's value now, or the one the page showed
        // before the setting was first changed.
        const QList<SettingRow> fromBase = now->settingRows(edited, *base, *base);
        std::unique_ptr<Device> from(cloneDevice(base.get()));
        entry.pending.layFromOver(*from);
        const QList<SettingRow> fromFirst = now->settingRows(edited, *from, *base);
        const auto differs = [](const QList<SettingRow> &rows, const QString &key) {
            return std::any_of(rows.begin(), rows.end(), [&key](const SettingRow &row) { return row.key == key; });
        };
        entry.pending.absorb(
            changed,
            [&](const QString &key) {
                return !differs(fromBase, key) || (entry.pending.holds(key) && !differs(fromFirst, key));
            },
            edited, *base);
    }
    entry.openedOn = std::shared_ptr<const Device>(cloneDevice(entry.copy.get()));
    entry.namesEdited = entry.pending.holdsNames();
    entry.settingsEdited = entry.pending.holdsSettings();
    // The refused part leaves the copy at once: what the editor shows next
    // is the device with the held settings.
    if (!entry.refused.isEmpty())
        recompose(locked, entry);
    return true;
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

const EditableCopies::Entry *EditableCopies::find(const CopyHandle &handle) const
{
    if (!handle)
        return nullptr;
    if (!handle.id.isNull()) {
        const Entry *entry = find(handle.id);
        return entry && entry->copy == handle.copy ? entry : nullptr;
    }
    // Taken before the list held its source: the id came later, if at all.
    for (const Entry &entry : list) {
        if (entry.copy == handle.copy)
            return &entry;
    }
    return nullptr;
}

EditableCopies::Entry *EditableCopies::findMutable(const CopyHandle &handle)
{
    return const_cast<Entry *>(std::as_const(*this).find(handle));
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

const EditableCopies::Entry *EditableCopies::findFor(const DeviceList::Locked &locked, const Device &device) const
{
    if (const Entry *entry = find(locked.idOf(&device)))
        return entry;
    // An object the list does not hold (yet): the entry made from it.
    for (const Entry &entry : list) {
        if (entry.source == &device)
            return &entry;
    }
    return nullptr;
}

DeviceId EditableCopies::idFor(const DeviceList::Locked &locked, const Device *object) const
{
    const Entry *entry = findCopy(object);
    return entry ? entry->id : locked.idOf(object);
}

bool EditableCopies::mark(const CopyHandle &handle, bool namesEdited, bool settingsEdited,
                          const DeviceList::Locked *locked)
{
    Entry *entry = findMutable(handle);
    if (!entry)
        return false;
    if (locked && absorb(*locked, *entry))
        return true;
    entry->namesEdited = entry->namesEdited || namesEdited;
    entry->settingsEdited = entry->settingsEdited || settingsEdited;
    // An edited reference is the user's: once its marks clear after the
    // Update, the file's values must not come back over what was sent.
    if (namesEdited || settingsEdited) {
        entry->fileValues.reset();
        entry->fromFile = false;
    }
    return true;
}

QString EditableCopies::takeRefused(const CopyHandle &handle)
{
    Entry *entry = findMutable(handle);
    return entry ? std::exchange(entry->refused, QString()) : QString();
}

bool EditableCopies::markFromFile(const CopyHandle &handle)
{
    Entry *entry = findMutable(handle);
    if (!entry)
        return false;
    entry->fromFile = true;
    return true;
}

bool EditableCopies::setMarks(const CopyHandle &handle, bool namesEdited, bool settingsEdited)
{
    Entry *entry = findMutable(handle);
    if (!entry)
        return false;
    if (!namesEdited)
        entry->pending.dropParts(PendingSettings::NamesPart);
    if (!settingsEdited)
        entry->pending.dropParts(~PendingSettings::NamesPart);
    entry->namesEdited = namesEdited && (!entry->layered || entry->pending.holdsNames());
    entry->settingsEdited = settingsEdited && (!entry->layered || entry->pending.holdsSettings());
    if (!namesEdited && !settingsEdited)
        entry->fromFile = false;
    if (!settingsEdited)
        entry->domainPartLeft.clear();
    return true;
}

bool EditableCopies::sent(const CopyHandle &handle, unsigned parts)
{
    Entry *entry = findMutable(handle);
    if (!entry)
        return false;
    entry->pending.dropParts(parts);
    entry->namesEdited = entry->pending.holdsNames();
    entry->settingsEdited = entry->pending.holdsSettings();
    entry->domainPartLeft.clear();
    return !entry->pending.isEmpty();
}

bool EditableCopies::drop(const CopyHandle &handle)
{
    const Entry *entry = find(handle);
    if (!entry)
        return false;
    list.removeAt(entry - list.constData());
    return true;
}

bool EditableCopies::drop(DeviceId id)
{
    return !id.isNull() && list.removeIf([id](const Entry &entry) { return entry.id == id; }) > 0;
}

void EditableCopies::clear()
{
    list.clear();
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
