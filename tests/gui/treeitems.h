#pragma once

// Finds a device's item in the window's tree by the device's address (the
// item's stored key, never its text).

#include "monitor/devicetree.h"

#include <QTreeWidget>

inline QTreeWidgetItem *itemOfAddress(QTreeWidget *tree, const QString &ip)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (DeviceTree::keyOf(item).ip == ip)
            return item;
    }
    return nullptr;
}
