#include "app/mainframe.h"

#include "ui_mainframe.h"

#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"

#include <QSignalMapper>
#include <QTreeWidget>

#include <memory>

namespace {

// A device the property dialog can be opened for: one with a port or buffer
// entry, or a switch device or DMX monitor. Entries of other configuration
// programs are skipped.
bool isConfigurable(const QTreeWidgetItem *item)
{
    const QString text = item->text(0);
    if (text.contains(QLatin1String("Plexivance")))
        return false;
    return item->childCount() > 0 || text.contains(QLatin1String("Ostavi"))
           || text.contains(QLatin1String("Solvane"));
}

} // namespace

void MainFrame::moveToNextEntry()
{
    stepToEntry(1);
}

void MainFrame::moveToPreviousEntry()
{
    stepToEntry(-1);
}

DeviceId MainFrame::idOfItem(const QTreeWidgetItem *item) const
{
    return DeviceTree::listedId(deviceList.lock(), item);
}

QTreeWidgetItem *MainFrame::propertyNeighbour(QTreeWidgetItem *from, int step)
{
    // The next device the property dialog can show: one it can load whose
    // edit is not refused (a copy of another unit held for it).
    QTreeWidget *tree = ui->Device_tree;
    const int at = from ? tree->indexOfTopLevelItem(from) : -1;
    for (int i = at + step; at >= 0 && i >= 0 && i < tree->topLevelItemCount(); i += step) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (isConfigurable(item) && propertyDeviceFor(item))
            return item;
    }
    return nullptr;
}

void MainFrame::stepToEntry(int step)
{
    QTreeWidget *tree = ui->Device_tree;
    QSignalMapper *ahead = step > 0 ? mapperNext : mapperPrev;
    QSignalMapper *behind = step > 0 ? mapperPrev : mapperNext;
    const bool remap = ahead && propertyDialogOpen;

    QTreeWidgetItem *current = tree->currentItem();
    if (!tree->isEnabled() || !current)
        return;
    if (!remap) {
        // A port or buffer entry stays where it is.
        if (DeviceTree::entryOf(current) != ProductTable::TreeEntry::None)
            return;
        const int from = tree->indexOfTopLevelItem(current);
        for (int i = from + step; from >= 0 && i >= 0 && i < tree->topLevelItemCount(); i += step) {
            QTreeWidgetItem *item = tree->topLevelItem(i);
            if (isConfigurable(item)) {
                tree->setCurrentItem(item);
                break;
            }
        }
        return;
    }

    // The dialog steps to the device its mapper was set to: the tree and the
    // page go to that very device, never to one the dialog skipped.
    QTreeWidgetItem *left = current->parent() ? current->parent() : current;
    QTreeWidgetItem *target = propertyNeighbour(left, step);
    if (!target)
        return;
    tree->setCurrentItem(target);
    QObject *dialog = ahead->parent();
    if (!dialog)
        return;
    // Always the editable copy of the device the item names (by identity);
    // at the end of the tree the dialog stays where it is.
    QTreeWidgetItem *further = propertyNeighbour(target, step);
    if (Device *device = propertyDeviceFor(further ? further : target).get())
        ahead->setMapping(dialog, device);
    // The entry left behind becomes the target of a step the other way.
    if (Device *back = propertyDeviceFor(left).get(); back && behind)
        behind->setMapping(dialog, back);
}

void MainFrame::removeEntry()
{
    if (refuseDuringTransfer())
        return;
    QTreeWidget *tree = ui->Device_tree;
    // A disabled tree (a running identify) keeps its entries.
    if (!tree->isEnabled())
        return;
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem *item = selected.first();
    // A port or buffer entry stands for its device.
    if (item->parent()) {
        item = item->parent();
        ui->DynamicScreen->setCurrentIndex(0);
    }
    const QString text = item->text(0);
    // The item's identity, never its text: a reply may have renamed the
    // device since the item was made.
    const DeviceId id = idOfItem(item);
    const std::unique_ptr<QTreeWidgetItem> taken(tree->takeTopLevelItem(tree->indexOfTopLevelItem(item)));

    QStringList removedMacs;
    int removedDevices = 0;
    {
        auto locked = deviceList.lock();
        const Device *target = id.isNull() ? nullptr : locked.find(id);
        const QList<Device *> removed =
            locked.removeIf([target](const Device &device) { return &device == target; });
        removedDevices = int(removed.size());
        for (const Device *device : removed)
            removedMacs.append(device->getMAC());
        // The removed device's copy goes with it.
        editSession.drop(id);
    }

    treeSync.devicesRemoved(removedMacs);
    for (int i = 0; i < removedDevices; ++i)
        appendLogLine(tr("Eintrag entfernt : ") + text);

    // The placeholder count is not lowered: a number is never handed out
    // twice.
    refreshPendingLabel();
}

void MainFrame::on_actionDeleteList_triggered()
{
    if (refuseDuringTransfer())
        return;
    // Entries discovery would not bring back: placeholders the user added,
    // and changes not sent yet. Clearing them asks first.
    int handAdded = 0;
    {
        auto locked = deviceList.lock();
        for (const Device *d : locked.devices())
            handAdded += DeviceRow::of(locked, *d).isPlaceholder() ? 1 : 0;
    }
    // Entries whose copy holds a change, as the pending label counts them:
    // an edit made and set back is none.
    const int unsent = editSession.changedCount();
    if (handAdded > 0 || unsent > 0) {
        QStringList lines;
        if (handAdded > 0)
            lines << tr("Von Hand hinzugefügte Einträge: %1").arg(handAdded);
        if (unsent > 0)
            lines << tr("Einträge mit nicht gesendeten Änderungen: %1").arg(unsent);
        lines << tr("Sollen trotzdem alle Einträge gelöscht werden?");
        if (!askYesNo(tr("Geräteliste löschen"), lines.join(QLatin1Char('\n'))))
            return;
    }
    resetPendingChanges();
    {
        // A release point: the deleted objects (and those retired before)
        // go now instead of living until the end.
        auto locked = deviceList.lock();
        locked.setList({});
        editSession.releaseRetired(locked);
    }
    ui->DynamicScreen->setCurrentIndex(0);
    ui->Device_tree->clear();
    treeSync.listDeleted();
    appendLogLine(tr("Aktuelle Geräteliste gelöscht."));
}
