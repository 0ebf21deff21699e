#include "comparecontroller.h"

#include "bussettingspacket.h"
#include "configcompare.h"
#include "dimmersettingspacket.h"
#include "packetchange.h"
#include "portsettingspacket.h"
#include "settingsdiffer.h"
#include "settingrows.h"
#include "transferplan.h"
#include "model/devices/device.h"
#include "model/devices/oemproducttable.h"
#include "model/net/artnetlink.h"

#include <QHash>

namespace {

bool isPlaceholder(const Device &device)
{
    return device.getIP().contains(QLatin1String("Added"));
}

// A list's reference the user edited, taken again from the file and the
// device: the settings the user changed go over it, as long as the rows
// carry the whole change (else it stays the user's whole copy).
bool keepEdit(Device &into, const Device &edited, const Device &before, const Device &device)
{
    const QList<SettingRow> rows = SettingRows::differing(edited, before);
    if (SettingRows::unaccounted(rows, edited, before, device) != 0)
        return false;
    for (const SettingRow &row : rows)
        row.take(into, edited);
    return true;
}

} // namespace

CompareController::CompareController(ArtNetLink &link, DeviceList &list, EditableCopies &copies, QObject *parent)
    : QObject(parent), link(link), deviceList(list), editableCopies(copies)
{
}

CompareController::~CompareController() = default;

void CompareController::setOn(bool on)
{
    compareMode = on;
    if (compareMode) {
        checks.clear();
        awaiting = false;
    }
}

void CompareController::setReplyCheck(bool on)
{
    replyCheckEnabled = on;
    if (!replyCheckEnabled) {
        checks.clear();
        awaiting = false;
    }
}

bool CompareController::recordReadBack(DeviceId id, std::shared_ptr<const Device> sent, unsigned parts)
{
    if (!replyCheckEnabled || compareMode || !sent)
        return false;
    quint64 serial = 0;
    {
        auto locked = deviceList.lock();
        serial = locked.cycleSerial();
    }
    checks.record(id, std::move(sent), parts, serial);
    awaiting = true;
    return true;
}

QList<ReadBack::Outcome> CompareController::runReadBackStep()
{
    if (!replyCheckEnabled || !awaiting)
        return {};
    checks.tick(link.now());
    QList<ReadBack::Outcome> outcomes;
    {
        auto locked = deviceList.lock();
        outcomes = checks.evaluate(locked);
    }
    if (checks.isEmpty())
        awaiting = false;
    return outcomes;
}

QList<CompareController::Mark> CompareController::runCompareStep(const QList<int> &shown, const QList<DeviceRow> &rows)
{
    QList<Mark> marks;
    if (!compareMode)
        return marks;
    // Entries by id, so a refresh stays linear in the number of devices.
    QHash<DeviceId, qsizetype> byId;
    const QList<EditableCopies::Entry> &entries = editableCopies.entries();
    for (qsizetype e = 0; e < entries.size(); ++e) {
        if (!entries.at(e).id.isNull() && !byId.contains(entries.at(e).id))
            byId.insert(entries.at(e).id, e);
    }
    const auto findEntry = [&](DeviceId id) -> const EditableCopies::Entry * {
        const auto it = byId.constFind(id);
        return it == byId.cend() ? nullptr : &editableCopies.entries().at(it.value());
    };

    auto locked = deviceList.lock();
    const QList<Device *> &list = locked.devices();
    for (int i : shown) {
        if (i >= list.size() || i >= rows.size())
            continue;
        Device *d = list.at(i);
        const DeviceId id = locked.idOf(d);
        if (id != rows.at(i).id || isPlaceholder(*d))
            continue;
        const EditableCopies::Entry *entry = findEntry(id);
        if (!entry) {
            // A maker's device gets its reference once its object carries
            // every compared row; another maker's device is its own.
            if (OemProductTable::isMakerProduct(d->getProduct_type()) && !ConfigCompare::isProductClass(*d))
                continue;
            editableCopies.copyFor(locked, d, true);
            entry = editableCopies.findFor(locked, *d);
            if (!entry)
                continue;
            byId.insert(id, editableCopies.size() - 1);
        }
        if (entry->reference || isPlaceholder(*entry->copy)) {
            marks.append({id, false});
            continue;
        }
        // A reference from a list file takes what the file does not hold
        // from the device, once the device has answered.
        editableCopies.followListed(locked, id, keepEdit);
        const QStringList names = conflictOf(*entry->copy, *d);
        if (!names.isEmpty())
            entry->copy->setDisparities(names);
        // Another unit answering where the reference came from is a
        // conflict whatever its settings: the question says so first.
        marks.append({id, !names.isEmpty() || !unitChange(locked, *entry->copy, *d).isEmpty()});
    }
    return marks;
}

QStringList CompareController::conflictOf(const Device &reference, const Device &device)
{
    if (isPlaceholder(reference) || isPlaceholder(device))
        return {};
    // What an Update would send decides, as for the pending bar: the rows
    // only name it, so a field no row lists is no edit lost.
    const unsigned changed = PacketChange::changedParts(reference, device);
    if (changed == 0)
        return {};
    return ReadBack::changeNames(reference, device, changed, true);
}

QStringList CompareController::uncarried(const CopyHandle &copy)
{
    const EditableCopies::Entry *entry = editableCopies.find(copy);
    if (!entry)
        return {};
    auto locked = deviceList.lock();
    const Device *live = EditableCopies::liveDevice(locked, *entry);
    return live ? PacketChange::uncarried(*entry->copy, *live) : QStringList();
}

template <typename Differ>
bool CompareController::differsFromLive(const CopyHandle &copy, Differ differ)
{
    const EditableCopies::Entry *entry = editableCopies.find(copy);
    if (!entry)
        return false;
    auto locked = deviceList.lock();
    return differ(*entry->copy, EditableCopies::liveDevice(locked, *entry));
}

bool CompareController::settingsDiffer(const CopyHandle &copy)
{
    return differsFromLive(copy, SettingsPacket::settingsDiffer);
}

bool CompareController::portsDiffer(const CopyHandle &copy)
{
    return differsFromLive(copy, PortSettingsPacket::portsDiffer);
}

bool CompareController::gatewayPortsDiffer(const CopyHandle &copy)
{
    return differsFromLive(copy, PortSettingsPacket::gatewayPortsDiffer);
}

bool CompareController::busSettingsDiffer(const CopyHandle &copy)
{
    return differsFromLive(copy, BusSettingsPacket::busSettingsDiffer);
}

bool CompareController::dimmerSettingsDiffer(const CopyHandle &copy)
{
    return differsFromLive(copy, DimmerSettingsPacket::dimmerSettingsDiffer);
}

const EditableCopies::Entry *CompareController::conflictEntry(DeviceId id) const
{
    return editableCopies.find(id);
}

QString CompareController::unitChange(const DeviceList::Locked &locked, const Device &reference, const Device &device)
{
    // The rule Update refuses a copy by (DeviceKey::sameMac over the MACs
    // that name a unit).
    const QString other = Transfer::otherDeviceMac(reference, &device, locked.freshReplies(&device).answeringMac);
    if (other.isEmpty())
        return {};
    return tr("An der Adresse %1 antwortet ein anderes Gerät (MAC %2) als das, von dem die Referenz stammt (MAC %3).")
        .arg(device.getIP(), other, reference.getMAC());
}

CompareController::Resolution CompareController::resolveConflict(DeviceId clicked, const QList<DeviceId> &others)
{
    Resolution result;
    QStringList names;
    QString replaced;
    {
        auto locked = deviceList.lock();
        if (const EditableCopies::Entry *entry = conflictEntry(clicked)) {
            names = entry->copy->getDisparities();
            if (const Device *live = EditableCopies::liveDevice(locked, *entry))
                replaced = unitChange(locked, *entry->copy, *live);
        }
    }
    if (!conflictAsk)
        return result;
    const ConflictAsk::Answer answer = replaced.isEmpty()
        ? conflictAsk->ask(names, !others.isEmpty())
        : conflictAsk->askReplaced(replaced, names, !others.isEmpty());
    if (!answer.accepted)
        return result;
    QList<DeviceId> targets{clicked};
    if (answer.applyToAll)
        targets += others;

    if (answer.choice == ConflictAsk::Choice::Send) {
        result.kind = Resolution::Kind::Send;
        auto locked = deviceList.lock();
        for (DeviceId id : std::as_const(targets)) {
            const EditableCopies::Entry *entry = conflictEntry(id);
            if (!entry)
                continue;
            Device *copy = entry->copy.get();
            const QStringList differs = copy->getDisparities();
            if (differs.contains(QStringLiteral("IP")) && copy->getNew_IP().isEmpty()) {
                // The device takes the local address; the packet goes
                // where it answers now.
                if (const Device *live = EditableCopies::liveDevice(locked, *entry)) {
                    copy->setNew_IP(copy->getIP());
                    copy->setIP(live->getIP());
                }
            }
            // Names and location travel together in the ArtAddress.
            const bool namesDiffer = differs.contains(QStringLiteral("Longname"))
                || differs.contains(QStringLiteral("Shortname")) || differs.contains(QStringLiteral("Location"));
            copy->setDisparities({});
            // The settings packets go only where they carry a change: each
            // also switches Art-Net remote control on at the device.
            const Device *live = EditableCopies::liveDevice(locked, *entry);
            const bool settingsDiffer =
                !live || (PacketChange::changedParts(*copy, *live) & ~unsigned(PacketChange::Names)) != 0;
            // Exactly those: an earlier edit's settings mark (a dialog's
            // Übernehmen marks both) sends no packet that changes nothing.
            editableCopies.mark(entry->handle(), namesDiffer, settingsDiffer);
            editableCopies.setMarks(entry->handle(), namesDiffer, settingsDiffer);
            result.copies.append(entry->handle());
            result.lastCopy = entry->handle();
        }
        return result;
    }

    result.kind = Resolution::Kind::Receive;
    for (DeviceId id : std::as_const(targets)) {
        auto locked = deviceList.lock();
        const EditableCopies::Entry *entry = conflictEntry(id);
        Device *live = id.isNull() ? nullptr : locked.find(id);
        if (!entry || !live)
            continue;
        // The local values are dropped; the device's become the reference.
        // The device keeps its place in the list.
        editableCopies.drop(id);
        editableCopies.copyFor(locked, live, compareMode);
        result.taken.append(DeviceRow::of(locked, *live));
    }
    return result;
}
