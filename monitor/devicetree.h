#pragma once

#include "model/devices/producttable.h"
#include "model/discovery/devicestore.h"
#include "monitor/core/deviceitemindex.h"
#include "monitor/core/devicerow.h"
#include "monitor/core/treesync.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>
#include <utility>

class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
struct TreeFilter;

// The items of the main window's device tree: one top-level item per shown
// device, its text the tree key, its icon the reply counter's status, its
// child the port or buffer entry. Each item carries its device's `DeviceId`
// and is found through an id -> item index, never by its text or by its row,
// which sorting and filtering change. The text is computed from the device
// and never read back to find one; a port or buffer entry carries its kind.
//
// Anyone who adds a device item must do it through `addItem` (or give the
// item its id with `tie`); items may be removed or the tree cleared by any
// code, the index notices it through the tree's model.
//
// GUI thread only. It works on rows copied from the devices under the
// device list's lock; none of it needs the lock.
class DeviceTree : public QObject
{
    Q_OBJECT
public:
    // Item data in column 0: the device's id, the status icon shown (so an
    // unchanged icon is not set again) and, on a port or buffer entry, its
    // kind (`ProductTable::TreeEntry`).
    static constexpr int IdRole = Qt::UserRole + 40;
    static constexpr int StatusRole = Qt::UserRole + 41;
    static constexpr int EntryRole = Qt::UserRole + 42;

    explicit DeviceTree(QTreeWidget *tree, QObject *parent = nullptr);

    // The tree's own instance, made on first use as a child of the tree;
    // every part of the window that adds device items goes through it.
    static DeviceTree *of(QTreeWidget *tree);

    QTreeWidget *widget() const { return tree; }

    // The id a top-level item holds; null for any other item.
    static DeviceId idOf(const QTreeWidgetItem *item);
    // The id the item holds while its device is listed; null when the item
    // holds none or its device left the list.
    static DeviceId listedId(const DeviceStore::Locked &locked, const QTreeWidgetItem *item);
    // The current key of the listed device whose id the item holds; null
    // when the item holds none or its device left the list.
    static DeviceKey listedKey(const DeviceStore::Locked &locked, const QTreeWidgetItem *item);

    // The top-level items as the tree's rules see them, in tree order.
    QList<TreeSync::Item> describe() const;
    // Carries out a refresh's steps: adds and ties items, sets each shown
    // item's status icon and gives it its entry.
    void apply(const TreeSync::Result &result, const QList<DeviceRow> &rows, bool darkMode);

    // The device's item; null when it has none.
    QTreeWidgetItem *find(const DeviceRow &row);
    QTreeWidgetItem *find(DeviceId id);

    // A new top-level item for the device, appended (or sorted in while the
    // tree sorts by name): tree key, identity, status icon, child entry and,
    // for an offline placeholder, the green text.
    QTreeWidgetItem *addItem(const DeviceRow &row, bool darkMode);
    // Gives an existing item the device's current text and id (after its
    // short name or address changed, or another object took its place).
    void tie(QTreeWidgetItem *item, const DeviceRow &row);

    static void setStatus(QTreeWidgetItem *item, int aliveCount);
    // Text colour of an offline placeholder's item in the style chosen.
    static QColor placeholderColour(bool darkMode);
    // Adds the port or buffer entry the product has, when the item has no
    // child yet.
    static void ensureChild(QTreeWidgetItem *item, const QString &productType);
    // Adds a port or buffer entry under a device item.
    static QTreeWidgetItem *addEntry(QTreeWidgetItem *item, ProductTable::TreeEntry entry);
    // The kind of a port or buffer entry; None for a device item or any
    // other item.
    static ProductTable::TreeEntry entryOf(const QTreeWidgetItem *item);
    // Translated "Portkonfiguration" or "Pufferkonfiguration"; empty for None.
    static QString entryText(ProductTable::TreeEntry entry);

    // Empties the tree and gives every device that passes the filter its
    // item, in list order.
    void rebuild(const QList<DeviceRow> &rows, const TreeFilter &filter, bool darkMode);

    // Orders the top-level items (children move with their parents). The
    // counters are needed for the "Live-Status" order only. The current item
    // stays current, without a change signal. From a press on the tree, or
    // the pointer coming to rest over it, until a double-click interval after
    // the release and the pointer's leaving, the order is held
    // (`isOrderHeld`): no re-sort, and items added or renamed meanwhile stay
    // where they are or go last; the order is applied then.
    void sort(int order, const QHash<DeviceId, int> &counters);
    bool isOrderHeld() const { return held; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void holdOrder();
    void releaseOrder();
    void appendItems(const QList<std::pair<const DeviceRow *, QTreeWidgetItem *>> &items);
    void reorder(const QList<int> &order);
    QList<std::pair<DeviceId, QTreeWidgetItem *>> currentItems() const;

    QTreeWidget *tree;
    // Only compared, never called: the tree's viewport as it was at the start.
    QObject *viewport = nullptr;
    DeviceItemIndex<QTreeWidgetItem *, DeviceId> index;
    // The MAC each id's item was made or tied for: a device merged by its
    // MAC into a new object takes over the item of the one it replaces.
    QHash<DeviceId, QString> macs;
    // Set while this class inserts items it indexes itself.
    bool inserting = false;
    // A press on the tree holds its order until the release, and the pointer
    // over it until it leaves: a row that moved in between would take a
    // click meant for another.
    bool held = false;
    bool pressed = false;
    bool hovered = false;
    bool sortingHeld = false;
    std::optional<std::pair<int, QHash<DeviceId, int>>> heldSort;
    QTimer *resumeTimer = nullptr;
    QTimer *releaseCheck = nullptr;
};
