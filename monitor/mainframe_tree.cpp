#include "app/mainframe.h"

#include "ui_mainframe.h"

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

// Whether a tree text names the device. The whole key has to match: a
// substring test would take 2.0.0.1 for 2.0.0.10. A placeholder's IP text
// ("Added Device" and its number) is unique by itself, so it is found even
// when its short name was edited.
bool namesDevice(const QString &text, const Device *device)
{
    const QString ip = device->getIP();
    if (text == device->treeKey())
        return true;
    return ip.contains(QLatin1String("Added")) && text.endsWith(QLatin1Char(' ') + ip);
}

// Whether the property dialog may load the device.
bool loadable(const Device *device)
{
    return device->getDevicetype() != QLatin1String("Configuration or diagnostic tool")
           && !device->getProduct_type().isEmpty();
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

Device *MainFrame::lookupEntry(const QString &treeText)
{
    // Copies belong to this thread; the listed devices need the lock.
    auto locked = deviceList.lock();
    for (const EditableCopies::Entry &entry : editableCopies.entries()) {
        Device *copy = entry.copy.get();
        if (copy->treeKey() == treeText)
            return loadable(copy) ? copy : nullptr;
    }
    for (Device *device : locked.devices()) {
        if (device->treeKey() == treeText && loadable(device))
            return device;
    }
    return nullptr;
}

void MainFrame::stepToEntry(int step)
{
    QTreeWidget *tree = ui->Device_tree;
    QSignalMapper *ahead = step > 0 ? mapperNext : mapperPrev;
    QSignalMapper *behind = step > 0 ? mapperPrev : mapperNext;
    const bool remap = ahead && propertyDialogOpen;

    // The entry left behind becomes the target of a step the other way; at
    // the end of the tree the window cannot move, so the neighbour is.
    QTreeWidgetItem *remembered = nullptr;
    if (remap) {
        remembered = tree->currentItem();
        const int end = step > 0 ? tree->topLevelItemCount() - 1 : 0;
        if (remembered && tree->indexOfTopLevelItem(remembered) == end)
            remembered = tree->topLevelItem(end - step);
    }

    QTreeWidgetItem *current = tree->currentItem();
    if (!tree->isEnabled() || !current)
        return;

    const QString text = current->text(0);
    // A port or buffer entry stays where it is.
    const bool isEntry = text == tr("Portkonfiguration") || text == tr("Pufferkonfiguration");
    if (!isEntry) {
        const int from = tree->indexOfTopLevelItem(current);
        for (int i = from + step; from >= 0 && i >= 0 && i < tree->topLevelItemCount(); i += step) {
            QTreeWidgetItem *item = tree->topLevelItem(i);
            if (isConfigurable(item)) {
                tree->setCurrentItem(item);
                break;
            }
        }
    }

    if (!remap)
        return;
    // The dialog that both mappers belong to.
    QObject *dialog = ahead->parent();
    if (!dialog)
        return;

    current = tree->currentItem();
    QTreeWidgetItem *shown = current->parent() ? current->parent() : current;
    const int at = tree->indexOfTopLevelItem(shown);
    QTreeWidgetItem *target = tree->topLevelItem(at + step);
    if (!target)
        target = shown;
    if (Device *device = lookupEntry(target->text(0)))
        ahead->setMapping(dialog, device);

    if (!remembered)
        return;
    Device *back = lookupEntry(remembered->text(0));
    if (!back)
        return;
    if (behind)
        behind->setMapping(dialog, back);
}

void MainFrame::removeEntry()
{
    if (refuseDuringTransfer())
        return;
    QTreeWidget *tree = ui->Device_tree;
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
    const std::unique_ptr<QTreeWidgetItem> taken(tree->takeTopLevelItem(tree->indexOfTopLevelItem(item)));

    QStringList removedMacs;
    int removedDevices = 0;
    {
        auto locked = deviceList.lock();
        QList<Device *> kept;
        for (Device *device : locked.devices()) {
            if (!namesDevice(text, device)) {
                kept.append(device);
                continue;
            }
            ++removedDevices;
            if (device->getMAC() != QLatin1String("mac unknown"))
                removedMacs.append(device->getMAC());
        }
        if (removedDevices > 0)
            locked.setList(kept);
        // The removed devices' copies go with them.
        QList<DeviceKey> dropped;
        for (const EditableCopies::Entry &entry : editableCopies.entries()) {
            if (namesDevice(text, entry.source))
                dropped.append(entry.key);
        }
        for (const DeviceKey &key : std::as_const(dropped))
            editableCopies.drop(key);
    }

    for (const QString &mac : std::as_const(removedMacs))
        knownMacs.remove(mac);
    for (int i = 0; i < removedDevices; ++i)
        appendLogLine(tr("Eintrag entfernt : ") + text);

    refreshPendingLabel();

    if (placeholderCount > 0 && text.contains(QLatin1String("Added")))
        --placeholderCount;
}

void MainFrame::on_actionDeleteList_triggered()
{
    if (refuseDuringTransfer())
        return;
    resetPendingChanges();
    deviceList.setList({});
    ui->DynamicScreen->setCurrentIndex(0);
    ui->Device_tree->clear();
    knownMacs.clear();
    appendLogLine(tr("Aktuelle Geräteliste gelöscht."));
    placeholderCount = 0;
}
