/*
 * Turns the insert actions of the window into offline devices in the list and the tree. Each
 * action slot passes through a small function that picks an OfflineModel, and all of these end in
 * insertOffline. That one gets a number from treeSync, has the device list add a device built from
 * a template, and shows it as a tree row. The list is locked twice for short reads, and the tree
 * is changed only after the second lock is released.
 */
#include "app/mainframe.h"

#include "model/devices/networknode.h"
#include "model/devices/offline.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "ui_mainframe.h"

#include <QSet>
#include <QTreeWidget>

// Offline devices inserted by hand: a placeholder of the product's class,
// listed under "Added Device<n>" in place of an address.


void MainFrame::insertOffline(OfflineModel model)
{
    int number = 0;
    {
        auto locked = deviceList.lock();
        QSet<QString> used;
        // A placeholder keeps its "Added Device" text where others have an IP, so this set also
        // tells which numbers are taken.
        for (const Device *device : locked.devices())
            used.insert(device->getIP());
        number = treeSync.nextPlaceholder(used);
    }
    const std::unique_ptr<NetworkNode> tmpl = makeOfflineTemplate(model, number);
    // The template stays owned here and is freed on return.
    Device *added = deviceList.addOfflineDevice(tmpl.get());
    if (!added)
        return;
    DeviceRow row;
    // Identities are collected under the lock, so the loop over the tree below needs no device
    // pointer.
    QSet<DeviceId> placeholders;
    {
        auto locked = deviceList.lock();
        // The object just listed, not whatever the poll thread appended.
        row = DeviceRow::of(locked, *added);
        for (const Device *device : locked.devices())
            if (device->getIP().startsWith(QLatin1String("Added Device")))
                placeholders.insert(locked.idOf(device));
    }

    QTreeWidget *widget = ui->Device_tree;
    DeviceTree::of(widget)->addItem(row, programSettings.darkMode);
    // Every placeholder by its identity, in the colour of the present style.
    const QBrush green(DeviceTree::placeholderColour(programSettings.darkMode));
    const QIcon blue(QStringLiteral(":/image/blue.png"));
    for (int i = 0; i < widget->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = widget->topLevelItem(i);
        if (!placeholders.contains(DeviceTree::idOf(item)))
            continue;
        item->setForeground(0, green);
        item->setIcon(0, blue);
    }
    if (compare().isOn())
        widget->resizeColumnToContents(0);
    appendLogLine(tr("Geräteeintrag hinzugefügt: ") + row.shortname);
    treeSync.placeholderAdded(number, row.key);
}

// 0 gives Quennic1, 1 gives Quennic2.
void MainFrame::insertQN(int rev)
{
    insertOffline(rev > 0 ? OfflineModel::Quennic2 : OfflineModel::Quennic1);
}

void MainFrame::insertQNPSU(int rev)
{
    insertOffline(rev > 0 ? OfflineModel::QuennicPSU2 : OfflineModel::QuennicPSU1);
}

// The argument is no model number: 1 gives Dravin3, 2 gives DravinWM, and everything else, 0
// included, falls to Dravin2.
void MainFrame::insertDV(int rev)
{
    insertOffline(rev == 1 ? OfflineModel::Dravin3 : rev == 2 ? OfflineModel::DravinWM : OfflineModel::Dravin2);
}

// Unlike insertQN, a negative rev also selects the second model here.
void MainFrame::insertBL(int rev)
{
    insertOffline(rev != 0 ? OfflineModel::Brontel2 : OfflineModel::Brontel1);
}

void MainFrame::insertRM()
{
    insertOffline(OfflineModel::QuennicRM);
}

void MainFrame::insertCX()
{
    insertOffline(OfflineModel::Caldrix);
}

void MainFrame::on_actionQuennic_1_triggered()
{
    insertQN(0);
}

void MainFrame::on_actionQuennic_2_triggered()
{
    insertQN(1);
}

void MainFrame::on_actionQuennicPSU_1_triggered()
{
    insertQNPSU(0);
}

void MainFrame::on_actionQuennicPSU_2_triggered()
{
    insertQNPSU(1);
}

void MainFrame::on_actionDravin_2_triggered()
{
    insertDV(0);
}

void MainFrame::on_actionDravin_3_triggered()
{
    insertDV(1);
}

void MainFrame::on_actionDravin_WM_triggered()
{
    insertDV(2);
}

void MainFrame::on_actionQuennicRM_triggered()
{
    insertRM();
}

void MainFrame::on_actionBrontel_1_triggered()
{
    insertBL(0);
}

void MainFrame::on_actionBrontel_2_triggered()
{
    insertBL(1);
}

void MainFrame::on_actionCaldrix_triggered()
{
    insertCX();
}
