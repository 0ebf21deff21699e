#include "monitor/core/editsession.h"

#include "model/devices/device.h"
#include "model/wire/artaddress.h"

#include <QCoreApplication>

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

EditSession::EditSession(DeviceList &deviceList, QObject *parent)
    : QObject(parent)
    , list(deviceList)
{
}

EditSession::CopyHandle EditSession::copyFor(Device *device, bool compareMode)
{
    auto locked = list.lock();
    const EditableCopies::Entry *entry = editable.findCopy(editable.copyFor(locked, device, compareMode));
    return entry ? CopyHandle{entry->id, entry->copy} : CopyHandle();
}

EditSession::CopyHandle EditSession::copyForId(DeviceId id, bool compareMode)
{
    auto locked = list.lock();
    const EditableCopies::Entry *entry = editable.findCopy(editable.copyForId(locked, id, compareMode));
    return entry ? CopyHandle{entry->id, entry->copy} : CopyHandle();
}

EditSession::Label EditSession::mark(Device *shown, Edit edit)
{
    editable.mark(shown, edit == Edit::Names, edit == Edit::Settings);
    // Copies belong to this thread; the poll thread never sees them.
    const QString treeText = shown ? shown->treeKey() : QString();
    Label label;
    if (editable.size() < 2) {
        label.text = QCoreApplication::translate("MainFrame", "Änderungen vorgemerkt für ") + treeText;
        return label;
    }
    label.text = QCoreApplication::translate("MainFrame", "Änderungen vorgemerkt für mehrere Geräte");
    QString lines;
    {
        auto locked = list.lock();
        for (const EditableCopies::Entry &entry : editable.entries())
            lines += pendingLine(*EditableCopies::sourceOf(locked, entry));
    }
    label.toolTip = plainTooltip(lines);
    return label;
}

std::optional<EditSession::Label> EditSession::relabel() const
{
    if (editable.isEmpty())
        return std::nullopt;
    Label label;
    QString lines;
    {
        auto locked = list.lock();
        for (const EditableCopies::Entry &entry : editable.entries())
            lines += pendingLine(*EditableCopies::sourceOf(locked, entry));
        if (editable.size() == 1)
            label.text = QCoreApplication::translate("MainFrame", "Änderungen vorgemerkt für ")
                         + EditableCopies::sourceOf(locked, editable.entries().first())->treeKey();
    }
    if (editable.size() == 1) {
        label.toolTip = QString();
    } else {
        label.text = QCoreApplication::translate("MainFrame", "Änderungen vorgemerkt für mehrere Geräte");
        label.toolTip = plainTooltip(lines);
    }
    return label;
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
        const EditableCopies::Entry *entry = editable.findFor(locked, *device);
        const Device &shown = entry ? *entry->copy : *device;
        edit.stored[0] = shown.getLongname();
        edit.stored[1] = shown.getShortname();
        edit.stored[2] = shown.getLocation();
    }
    const bool maker = device->isMakerDevice();
    edit.address = device->getIP();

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
    // What the device would not give back unchanged is refused.
    if (!ArtNet::nameTextAccepted(value, row != 1 && maker)) {
        edit.outcome = NameEdit::Restored;
        edit.restore = {row};
        return edit;
    }

    const EditableCopies::Entry *entry = editable.findCopy(editable.copyFor(locked, device, compareMode));
    if (!entry)
        return edit;
    Device *copy = entry->copy.get();
    switch (row) {
    case 0:
        copy->setLongname(value.left(LongnameMax));
        break;
    case 1:
        copy->setShortname(value.left(ShortnameMax));
        break;
    default:
        copy->setLocation(value);
        break;
    }
    edit.outcome = NameEdit::Applied;
    edit.copy = {entry->id, entry->copy};
    return edit;
}

QString EditSession::editedLine(const QString &treeText)
{
    return treeText + QCoreApplication::translate("MainFrame", " wurde angepasst.");
}
