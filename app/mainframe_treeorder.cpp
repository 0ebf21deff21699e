/*
 * Feeds the device tree from the device list: a changed filter rebuilds the rows and then sorts
 * them, a changed order sorts the rows already there. Data is copied out under the device list's
 * lock and the widgets are changed after its release, because changing the tree can run slots that
 * take the lock themselves.
 */
#include "app/mainframe.h"

#include "ui_mainframe.h"

#include "model/devices/device.h"
#include "monitor/core/devicerow.h"
#include "monitor/core/treefilter.h"
#include "monitor/core/treesort.h"
#include "monitor/devicetree.h"

#include <QTreeWidget>

// Filters and order of the device tree. The type and location filters are
// one test (TreeFilter), shared with the per-cycle refresh.

TreeFilter MainFrame::treeFilter() const
{
    TreeFilter f;
    f.typeIndex = ui->devtype_cb->currentIndex();
    f.typeText = ui->devtype_cb->currentText();
    f.locationIndex = ui->devlocation_cb->currentIndex();
    f.locationText = ui->devlocation_cb->currentText();
    f.undetermined = tr("unbestimmt");
    return f;
}

void MainFrame::rebuildDeviceTree()
{
    QList<DeviceRow> rows;
    {
        auto locked = deviceList.lock();
        rows = DeviceRow::of(locked, locked.devices());
        pageSource.nameRows(locked, rows);
    }
    DeviceTree::of(ui->Device_tree)->rebuild(rows, treeFilter(), programSettings.darkMode);
    // Called directly, because the chosen order has not changed and the combo box would send no
    // signal for the new rows.
    on_sort_cb_currentIndexChanged(ui->sort_cb->currentIndex());
}

void MainFrame::on_devtype_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
    rebuildDeviceTree();
}

void MainFrame::on_devlocation_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
    rebuildDeviceTree();
}

void MainFrame::on_devlocation_cb_highlighted(int index)
{
    Q_UNUSED(index);
    QStringList locations;
    {
        auto locked = deviceList.lock();
        for (const Device *d : locked.devices())
            locations.append(d->getLocation());
    }
    QStringList entries;
    for (int i = 0; i < ui->devlocation_cb->count(); ++i)
        entries.append(ui->devlocation_cb->itemText(i));
    // New locations are only appended, so the index of the chosen filter stays valid.
    const QStringList added = LocationList::newEntries(entries, locations);
    for (const QString &location : added)
        ui->devlocation_cb->addItem(location);
}

void MainFrame::on_sort_cb_currentIndexChanged(int index)
{
    QHash<DeviceId, int> counters;
    // The other orders get an empty hash and need no lock.
    if (index == TreeSort::LiveStatus) {
        auto locked = deviceList.lock();
        for (const Device *d : locked.devices())
            counters.insert(locked.idOf(d), d->getAlive_cnt());
    }
    QTreeWidget *tree = ui->Device_tree;
    DeviceTree::of(tree)->sort(index, counters);
    // Page 0 comes first: an empty tree stays on it, otherwise the first item becomes current.
    if (!tree->currentItem()) {
        ui->DynamicScreen->setCurrentIndex(0);
        if (QTreeWidgetItem *first = tree->topLevelItem(0))
            tree->setCurrentItem(first);
    }
}
