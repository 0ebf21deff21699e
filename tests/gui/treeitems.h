#pragma once

// Finds a device's item in the window's tree by the device's address: the
// listed device of the id the item holds, never the item's text.

#include "model/discovery/devicelist.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"

#include <QTreeWidget>

inline QTreeWidgetItem *itemOfAddress(QTreeWidget *tree, DeviceList &list, const QString &ip)
{
    auto locked = list.lock();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (DeviceTree::listedKey(locked, item).ip == ip)
            return item;
    }
    return nullptr;
}

// The current key of the listed device whose id the item holds.
inline DeviceKey keyOfItem(DeviceList &list, const QTreeWidgetItem *item)
{
    return DeviceTree::listedKey(list.lock(), item);
}

// Lists `device` (the list takes it) and adds its item to the tree, as a
// poll cycle would.
inline QTreeWidgetItem *listWithItem(QTreeWidget *tree, DeviceList &list, Device *device, bool dark)
{
    DeviceRow row;
    {
        auto locked = list.lock();
        locked.append(device);
        row = DeviceRow::of(locked, *device);
    }
    return DeviceTree::of(tree)->addItem(row, dark);
}
