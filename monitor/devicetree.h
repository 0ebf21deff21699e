#pragma once

#include "monitor/core/devicekey.h"
#include "monitor/core/devicerow.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
struct TreeFilter;

// The items of the main window's device tree: one top-level item per shown
// device, its text the tree key, its icon the reply counter's status, its
// child the port or buffer entry. Each item carries its device's identity
// (`DeviceKey`, IP and MAC) and is found through a key -> item index, never
// by its text or by its row, which sorting and filtering change.
//
// Anyone who adds a device item must do it through `addItem` (or give the
// item its key with `tie`); items may be removed or the tree cleared by any
// code, the index notices it through the tree's model.
//
// GUI thread only. It works on rows copied from the devices under the
// device list's lock; none of it needs the lock.
class DeviceTree : public QObject
{
    Q_OBJECT
public:
    // Item data in column 0: the device's identity as {ip, mac}, and the
    // status icon shown (so an unchanged icon is not set again).
    static constexpr int KeyRole = Qt::UserRole + 40;
    static constexpr int StatusRole = Qt::UserRole + 41;

    explicit DeviceTree(QTreeWidget *tree, QObject *parent = nullptr);

    // The tree's own instance, made on first use as a child of the tree;
    // every part of the window that adds device items goes through it.
    static DeviceTree *of(QTreeWidget *tree);

    QTreeWidget *widget() const { return tree; }

    static DeviceKey keyOf(const QTreeWidgetItem *item);

    // The device's item under any of its lookup keys; null when it has none.
    QTreeWidgetItem *find(const DeviceRow &row);
    QTreeWidgetItem *find(const DeviceKey &key);
    // The top-level item whose stored identity has this MAC; null when none.
    QTreeWidgetItem *findByMac(const QString &mac) const;

    // A new top-level item for the device, appended (or sorted in while the
    // tree sorts by name): tree key, identity, status icon, child entry and,
    // for an offline placeholder, the green text.
    QTreeWidgetItem *addItem(const DeviceRow &row, bool darkMode);
    // Gives an existing item the device's current key and identity (after
    // its short name or address changed).
    void tie(QTreeWidgetItem *item, const DeviceRow &row);

    static void setStatus(QTreeWidgetItem *item, int aliveCount);
    // Adds the port or buffer entry the product has, when the item has no
    // child yet.
    static void ensureChild(QTreeWidgetItem *item, const QString &productType);
    // Translated "Portkonfiguration" or "Pufferkonfiguration"; empty for a
    // product without such an entry.
    static QString childText(const QString &productType);

    // Empties the tree and gives every device that passes the filter its
    // item, in list order.
    void rebuild(const QList<DeviceRow> &rows, const TreeFilter &filter, bool darkMode);

    // Orders the top-level items (children move with their parents). The
    // counters are needed for the "Live-Status" order only. The current item
    // stays current, without a change signal.
    void sort(int order, const QHash<DeviceKey, int> &counters);

private:
    void appendItems(const QList<std::pair<DeviceKey, QTreeWidgetItem *>> &items);
    void reorder(const QList<int> &order);
    QList<std::pair<DeviceKey, QTreeWidgetItem *>> currentItems() const;

    QTreeWidget *tree;
    DeviceItemIndex<QTreeWidgetItem *> index;
    // Set while this class inserts items it indexes itself.
    bool inserting = false;
};
