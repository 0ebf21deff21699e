#include "monitor/core/editsession.h"

#include "model/devices/clone.h"
#include "model/devices/device.h"
#include "model/wire/artaddress.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

const QLatin1String DiagnosticTool("Configuration or diagnostic tool");

// The line of a source device in the pending-changes tooltip.
QString pendingLine(const Device &device)
{
    return device.getShortname() + QStringLiteral(" (") + device.getIP() + QStringLiteral(")\n");
}

// Tooltips are rich text as soon as they look like markup; names come from
// the network, so they are escaped and the line breaks kept as they are.
QString plainTooltip(const QString &text)
{
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace

// An entry holds a change when an edit marked it and its copy differs from
// what its device reports. An entry an editor made and left as it was (a
// port dialog closed untouched, a dialog accepted with nothing changed)
// holds what the device reports and is not pending.
bool EditSession::holdsChange(const DeviceList::Locked &locked, const EditableCopies::Entry &entry) const
{
    if (!entry.namesEdited && !entry.settingsEdited)
        return false;
    const Device *live = EditableCopies::liveDevice(locked, entry);
    if (!changeTest || !live)
        return true;
    if (editable.isWhole(entry))
        return changeTest(*entry.copy, *live);
    // What an Update would send (the device now with the edit laid over)
    // against what the page shows without the edit: a value sent and not
    // yet answered counts as the device's.
    const DeviceNow *now = editable.deviceNow();
    const std::unique_ptr<Device> base = now && now->refusedEdit(locked, entry.id).isEmpty()
                                             ? now->baseOf(locked, entry.id)
                                             : nullptr;
    return changeTest(*editable.sendable(locked, entry), base ? *base : *live);
}

EditSession::EditSession(DeviceList &deviceList, QObject *parent)
    : QObject(parent)
    , list(deviceList)
{
}

EditSession::CopyHandle EditSession::copyFor(Device *device, bool compareMode)
{
    if (!device)
        return {};
    // An editor may hand back the copy it was given: that copy's entry.
    if (const EditableCopies::Entry *entry = editable.findCopy(device))
        return entry->handle();
    auto locked = list.lock();
    editable.copyFor(locked, device, compareMode);
    return handleOf(editable.findFor(locked, *device));
}

EditSession::CopyHandle EditSession::copyForId(DeviceId id, bool compareMode)
{
    auto locked = list.lock();
    if (!editable.copyForId(locked, id, compareMode))
        return {};
    return handleOf(editable.find(id));
}

void EditSession::copyOfLoaded(Device *loaded, bool compareMode,
                               std::shared_ptr<const DeviceListReader::Entry> fileValues)
{
    editable.copyOfLoaded(loaded, compareMode, std::move(fileValues));
}

EditSession::CopyHandle EditSession::find(DeviceId id) const
{
    return handleOf(editable.find(id));
}

EditSession::CopyHandle EditSession::findFor(const DeviceList::Locked &locked, const Device &device) const
{
    return handleOf(editable.findFor(locked, device));
}

QList<EditSession::CopyHandle> EditSession::handles() const
{
    QList<CopyHandle> all;
    all.reserve(editable.size());
    for (const EditableCopies::Entry &entry : editable.entries())
        all.append(entry.handle());
    return all;
}

DeviceId EditSession::idOf(const Device *object) const
{
    return editable.idFor(list.lock(), object);
}

DeviceId EditSession::idOf(const CopyHandle &copy) const
{
    const EditableCopies::Entry *entry = editable.find(copy);
    return entry ? entry->id : DeviceId();
}

void EditSession::keepOnlyChanges(const CopyHandle &copy)
{
    const DeviceNow *now = editable.deviceNow();
    if (!now || now->comparing())
        return;
    bool names = false;
    bool settings = false;
    {
        auto locked = list.lock();
        const EditableCopies::Entry *entry = editable.find(copy);
        // A layered entry holds only what changed already.
        if (!entry || entry->id.isNull() || entry->reference || entry->fileValues || !editable.isWhole(*entry))
            return;
        // Measured against what the page shows without the copy: what was
        // sent and not yet answered counts as the device's.
        const std::unique_ptr<Device> base = now->baseOf(locked, entry->id);
        if (!base)
            return;
        const Device &c = *entry->copy;
        names = entry->namesEdited
             && (c.getLongname() != base->getLongname() || c.getShortname() != base->getShortname()
                 || c.getLocation() != base->getLocation());
        if (entry->settingsEdited) {
            // The settings alone: the names as the base holds them.
            const std::unique_ptr<Device> aligned(cloneDevice(&c));
            aligned->setLongname(base->getLongname());
            aligned->setShortname(base->getShortname());
            aligned->setLocation(base->getLocation());
            settings = !changeTest || changeTest(*aligned, *base);
        }
    }
    // A copy left without a mark gives the page nothing (PageSource) and
    // follows the device whenever an editor asks for it again.
    editable.setMarks(copy, names, settings);
}

EditSession::Label EditSession::mark(const CopyHandle &copy, Edit edit)
{
    {
        auto locked = list.lock();
        editable.mark(copy, edit == Edit::Names, edit == Edit::Settings, &locked);
    }
    keepOnlyChanges(copy);
    Label label;
    label.refused = editable.takeRefused(copy);
    auto locked = list.lock();
    const QString treeText = treeTextOf(locked, copy);
    QList<const EditableCopies::Entry *> changed;
    for (const EditableCopies::Entry &entry : editable.entries())
        if (holdsChange(locked, entry))
            changed.append(&entry);
    label.pending = !changed.isEmpty();
    label.own = std::any_of(changed.cbegin(), changed.cend(),
                            [&copy](const EditableCopies::Entry *e) { return e->copy == copy.copy; });
    if (changed.size() < 2) {
        // The one device with a change, as its copy names it now.
        const bool other = changed.size() == 1 && changed.first()->copy != copy.copy;
        label.text = QCoreApplication::translate("MainFrame", "Änderungen vorgemerkt für ")
                     + (other ? treeTextOf(locked, changed.first()->handle()) : treeText);
        return label;
    }
    label.text = QCoreApplication::translate("MainFrame", "Änderungen vorgemerkt für mehrere Geräte");
    QString lines;
    for (const EditableCopies::Entry *entry : std::as_const(changed))
        lines += pendingLineOf(locked, *entry);
    label.toolTip = plainTooltip(lines);
    return label;
}

std::optional<EditSession::Label> EditSession::relabel() const
{
    auto locked = list.lock();
    QList<const EditableCopies::Entry *> changed;
    for (const EditableCopies::Entry &entry : editable.entries())
        if (holdsChange(locked, entry))
            changed.append(&entry);
    if (changed.isEmpty())
        return std::nullopt;
    Label label;
    QString lines;
    // Each entry named as its page names the unit now (another unit may
    // answer at the address since: then the unit the change was made for).
    for (const EditableCopies::Entry *entry : std::as_const(changed))
        lines += pendingLineOf(locked, *entry);
    if (changed.size() == 1) {
        label.text = QCoreApplication::translate("MainFrame", "Änderungen vorgemerkt für ")
                     + treeTextOf(locked, changed.first()->handle());
        label.toolTip = QString();
    } else {
        label.text = QCoreApplication::translate("MainFrame", "Änderungen vorgemerkt für mehrere Geräte");
        label.toolTip = plainTooltip(lines);
    }
    return label;
}

QString EditSession::pendingLineOf(const DeviceList::Locked &locked, const EditableCopies::Entry &entry) const
{
    const std::unique_ptr<Device> shown = named(locked, entry);
    if (!heldForOther(locked, entry))
        return pendingLine(*shown);
    return shown->getShortname() + QStringLiteral(" (") + shown->getIP() + QStringLiteral(", MAC ")
           + entry.copy->getMAC() + QStringLiteral(")\n");
}

std::unique_ptr<Device> EditSession::named(const DeviceList::Locked &locked, const EditableCopies::Entry &entry) const
{
    // What the page shows of the unit: its names as it reports them now,
    // with the pending ones laid over. A copy of another unit than the one
    // answering (or of no listed device) names that unit as it last was.
    const DeviceNow *now = editable.deviceNow();
    if (now && !entry.id.isNull() && now->refusedEdit(locked, entry.id).isEmpty()) {
        if (std::unique_ptr<Device> shown = now->shownOf(locked, entry.id))
            return shown;
    }
    return std::unique_ptr<Device>(cloneDevice(entry.copy.get()));
}

bool EditSession::heldForOther(const DeviceList::Locked &locked, const EditableCopies::Entry &entry) const
{
    const DeviceNow *now = editable.deviceNow();
    return now && !entry.id.isNull() && !now->refusedEdit(locked, entry.id).isEmpty();
}

QString EditSession::treeTextOf(const DeviceList::Locked &locked, const CopyHandle &copy) const
{
    if (!copy)
        return QString();
    const EditableCopies::Entry *entry = editable.find(copy);
    if (!entry)
        return copy->treeKey();
    // Two units at one address: the one the edit is held for by its MAC.
    const QString key = named(locked, *entry)->treeKey();
    return heldForOther(locked, *entry) ? key + QStringLiteral(" (MAC ") + entry->copy->getMAC() + QLatin1Char(')')
                                        : key;
}

int EditSession::changedCount() const
{
    auto locked = list.lock();
    int changed = 0;
    for (const EditableCopies::Entry &entry : editable.entries())
        changed += holdsChange(locked, entry) ? 1 : 0;
    return changed;
}

QList<EditSession::Restore> EditSession::revert()
{
    // Nothing is written back: the list kept what the devices report.
    QList<Restore> restores;
    {
        auto locked = list.lock();
        for (const EditableCopies::Entry &entry : editable.entries())
            restores.append({DeviceRow::of(locked, *EditableCopies::sourceOf(locked, entry)), entry.copy->treeKey()});
    }
    editable.clear();
    return restores;
}

EditSession::NameEdit EditSession::editName(const std::function<Device *(const DeviceList::Locked &)> &resolve,
                                            int row, const QString &value, const QString &longText,
                                            const QString &locationText, bool compareMode)
{
    NameEdit edit;
    auto locked = list.lock();
    Device *device = resolve(locked);
    // Another configuration program's entry is nothing to rename.
    if (!device || device->getDevicetype() == DiagnosticTool)
        return edit;
    {
        // What the page shows of the device (what was sent until it
        // answered, the copy's edited names).
        const EditableCopies::Entry *entry = editable.findFor(locked, *device);
        const DeviceNow *now = editable.deviceNow();
        const std::unique_ptr<Device> current = now ? now->shownOf(locked, locked.idOf(device)) : nullptr;
        const Device &shown = current ? *current : entry ? *entry->copy : *device;
        edit.stored[0] = shown.getLongname();
        edit.stored[1] = shown.getShortname();
        edit.stored[2] = shown.getLocation();
    }
    const bool maker = device->isMakerDevice();
    edit.address = device->getIP();
    // A copy of the unit that answered before is held: no edit goes into it.
    if (const DeviceNow *now = editable.deviceNow()) {
        const QString refused = now->refusedEdit(locked, locked.idOf(device));
        if (!refused.isEmpty()) {
            edit.outcome = NameEdit::Restored;
            edit.restore = {row};
            edit.refusal = refused;
            return edit;
        }
    }

    // The location travels after "#$" in the long-name field, the maker's
    // convention: another maker's node has no location to set.
    if (!maker && row == 2) {
        edit.outcome = NameEdit::Restored;
        edit.restore = {2};
        return edit;
    }
    if (row != 1 && maker && longText.size() + locationText.size() > NamesShare) {
        edit.outcome = NameEdit::TooLong;
        edit.restore = {0, 2};
        return edit;
    }
    // What the device would not give back unchanged is refused (the
    // editor's keys are refused by the same check; a text put in past them
    // is refused here, with the reason).
    const ArtNet::NameCheck check = ArtNet::checkNameText(value, row != 1 && maker, edit.stored[row]);
    if (check.refusal != ArtNet::NameRefusal::None) {
        edit.outcome = NameEdit::Restored;
        edit.restore = {row};
        edit.refusal = ArtNet::nameRefusalText(check);
        return edit;
    }

    editable.copyFor(locked, device, compareMode);
    const EditableCopies::Entry *entry = editable.findFor(locked, *device);
    if (!entry)
        return edit;
    Device *copy = entry->copy.get();
    switch (row) {
    case 0:
        copy->setLongname(value.left(LongnameMax));
        break;
    case 1:
        // A longer name is the device's own, left as it was.
        copy->setShortname(value == edit.stored[1] ? value : value.left(ShortnameMax));
        break;
    default:
        copy->setLocation(value);
        break;
    }
    edit.outcome = NameEdit::Applied;
    edit.copy = entry->handle();
    return edit;
}

QString EditSession::editedLine(const QString &treeText)
{
    return treeText + QCoreApplication::translate("MainFrame", " wurde angepasst.");
}
