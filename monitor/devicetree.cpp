#include "devicetree.h"

#include "model/devices/producttable.h"

#include "model/devices/devicestatus.h"
#include "monitor/core/treefilter.h"
#include "monitor/core/treesort.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QHeaderView>
#include <QIcon>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>

#include <array>
#include <optional>

namespace {

const QIcon &statusIcon(DeviceStatus::Icon icon)
{
    // Built once, in the GUI thread: an icon per item and cycle would read
    // the resource a thousand times per refresh.
    static const std::array<QIcon, 4> icons = {
        QIcon(DeviceStatus::iconResource(DeviceStatus::Icon::Green)),
        QIcon(DeviceStatus::iconResource(DeviceStatus::Icon::Yellow)),
        QIcon(DeviceStatus::iconResource(DeviceStatus::Icon::Red)),
        QIcon(DeviceStatus::iconResource(DeviceStatus::Icon::Blue)),
    };
    return icons[size_t(icon)];
}

// Text colours of an offline placeholder's item.
const QColor PlaceholderDark(9, 215, 81);
const QColor PlaceholderLight(5, 120, 45);

} // namespace

DeviceTree::DeviceTree(QTreeWidget *t, QObject *parent)
    : QObject(parent)
    , tree(t)
    , index([this] { return currentItems(); })
{
    QAbstractItemModel *model = tree->model();
    // Items added or removed by other code (another entry point, a removal,
    // clearing the list) make the index stale; it is rebuilt at the next
    // lookup. Sorting moves rows without either signal.
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &parentIndex) {
        if (!parentIndex.isValid() && !inserting)
            index.markStale();
    });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex &parentIndex) {
        if (!parentIndex.isValid() && !inserting)
            index.markStale();
    });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { index.markStale(); });
}

DeviceTree *DeviceTree::of(QTreeWidget *tree)
{
    if (auto *own = tree->findChild<DeviceTree *>(QString(), Qt::FindDirectChildrenOnly))
        return own;
    return new DeviceTree(tree, tree);
}

DeviceId DeviceTree::idOf(const QTreeWidgetItem *item)
{
    if (!item || item->parent())
        return {};
    return DeviceId(item->data(0, IdRole).toULongLong());
}

DeviceId DeviceTree::listedId(const DeviceStore::Locked &locked, const QTreeWidgetItem *item)
{
    const DeviceId id = idOf(item);
    return !id.isNull() && locked.find(id) ? id : DeviceId();
}

DeviceKey DeviceTree::listedKey(const DeviceStore::Locked &locked, const QTreeWidgetItem *item)
{
    const DeviceId id = idOf(item);
    const Device *device = id.isNull() ? nullptr : locked.find(id);
    return device ? DeviceKey::of(*device) : DeviceKey();
}

QList<std::pair<DeviceId, QTreeWidgetItem *>> DeviceTree::currentItems() const
{
    QList<std::pair<DeviceId, QTreeWidgetItem *>> all;
    const int n = tree->topLevelItemCount();
    all.reserve(n);
    for (int i = 0; i < n; ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        const DeviceId id = idOf(item);
        if (!id.isNull())
            all.append({id, item});
    }
    return all;
}

QList<TreeSync::Item> DeviceTree::describe() const
{
    QList<TreeSync::Item> all;
    const int n = tree->topLevelItemCount();
    all.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem *item = tree->topLevelItem(i);
        const DeviceId id = idOf(item);
        all.append({id, item->text(0), id.isNull() ? QString() : macs.value(id)});
    }
    return all;
}

void DeviceTree::apply(const TreeSync::Result &result, const QList<DeviceRow> &rows, bool darkMode)
{
    for (const TreeSync::Step &step : result.steps) {
        const DeviceRow &row = rows.at(step.row);
        QTreeWidgetItem *item = step.kind == TreeSync::Step::Kind::Add ? addItem(row, darkMode) : find(step.item);
        if (!item)
            continue;
        if (step.kind == TreeSync::Step::Kind::Tie)
            tie(item, row);
        // The icon shows the counter before this refresh's aging.
        setStatus(item, row.aliveCount);
        ensureChild(item, row.productType);
    }
}

QTreeWidgetItem *DeviceTree::find(const DeviceRow &row)
{
    return find(row.id);
}

QTreeWidgetItem *DeviceTree::find(DeviceId id)
{
    return id.isNull() ? nullptr : index.find(id);
}

QString DeviceTree::entryText(ProductTable::TreeEntry entry)
{
    switch (entry) {
    case ProductTable::TreeEntry::Buffers:
        return QCoreApplication::translate("MainFrame", "Pufferkonfiguration");
    case ProductTable::TreeEntry::Ports:
        return QCoreApplication::translate("MainFrame", "Portkonfiguration");
    case ProductTable::TreeEntry::None:
        break;
    }
    return QString();
}

QTreeWidgetItem *DeviceTree::addEntry(QTreeWidgetItem *item, ProductTable::TreeEntry entry)
{
    auto *child = new QTreeWidgetItem(QStringList{entryText(entry)});
    child->setData(0, EntryRole, int(entry));
    item->addChild(child);
    return child;
}

ProductTable::TreeEntry DeviceTree::entryOf(const QTreeWidgetItem *item)
{
    if (!item || !item->parent())
        return ProductTable::TreeEntry::None;
    const QVariant entry = item->data(0, EntryRole);
    switch (entry.isValid() ? entry.toInt() : int(ProductTable::TreeEntry::None)) {
    case int(ProductTable::TreeEntry::Ports):
        return ProductTable::TreeEntry::Ports;
    case int(ProductTable::TreeEntry::Buffers):
        return ProductTable::TreeEntry::Buffers;
    default:
        return ProductTable::TreeEntry::None;
    }
}

void DeviceTree::ensureChild(QTreeWidgetItem *item, const QString &productType)
{
    if (!item || item->childCount() > 0)
        return;
    const ProductTable::TreeEntry entry = ProductTable::treeEntry(productType);
    if (entry != ProductTable::TreeEntry::None)
        addEntry(item, entry);
}

void DeviceTree::setStatus(QTreeWidgetItem *item, int aliveCount)
{
    const DeviceStatus::Icon icon = DeviceStatus::iconFor(aliveCount);
    const QVariant shown = item->data(0, StatusRole);
    if (shown.isValid() && shown.toInt() == int(icon))
        return;
    item->setIcon(0, statusIcon(icon));
    item->setData(0, StatusRole, int(icon));
}

static QTreeWidgetItem *makeItem(const DeviceRow &row, bool darkMode)
{
    auto *item = new QTreeWidgetItem(QStringList{row.treeKey});
    item->setData(0, DeviceTree::IdRole, qulonglong(row.id.value()));
    DeviceTree::setStatus(item, row.aliveCount);
    DeviceTree::ensureChild(item, row.productType);
    if (row.isPlaceholder())
        item->setForeground(0, QBrush(darkMode ? PlaceholderDark : PlaceholderLight));
    return item;
}

void DeviceTree::appendItems(const QList<std::pair<const DeviceRow *, QTreeWidgetItem *>> &items)
{
    QList<QTreeWidgetItem *> plain;
    plain.reserve(items.size());
    for (const auto &entry : items)
        plain.append(entry.second);
    inserting = true;
    tree->addTopLevelItems(plain);
    inserting = false;
    for (const auto &[row, item] : items) {
        if (row->id.isNull())
            continue;
        index.insert(row->id, item);
        macs.insert(row->id, row->mac);
    }
}

QTreeWidgetItem *DeviceTree::addItem(const DeviceRow &row, bool darkMode)
{
    QTreeWidgetItem *item = makeItem(row, darkMode);
    appendItems({{&row, item}});
    return item;
}

void DeviceTree::tie(QTreeWidgetItem *item, const DeviceRow &row)
{
    if (!item)
        return;
    item->setText(0, row.treeKey);
    if (!row.id.isNull()) {
        item->setData(0, IdRole, qulonglong(row.id.value()));
        macs.insert(row.id, row.mac);
    }
    index.markStale();
}

void DeviceTree::rebuild(const QList<DeviceRow> &rows, const TreeFilter &filter, bool darkMode)
{
    tree->clear();
    macs.clear();
    QList<std::pair<const DeviceRow *, QTreeWidgetItem *>> items;
    items.reserve(rows.size());
    for (const DeviceRow &row : rows)
        if (filter.accepts(row))
            items.append({&row, makeItem(row, darkMode)});
    appendItems(items);
}

void DeviceTree::reorder(const QList<int> &order)
{
    // Refreshes resort every cycle: an order that is already there touches
    // nothing, so the view neither scrolls nor flickers.
    bool unchanged = true;
    for (int i = 0; i < order.size() && unchanged; ++i)
        unchanged = order.at(i) == i;
    if (unchanged)
        return;
    QTreeWidgetItem *current = tree->currentItem();
    QScrollBar *scroll = tree->verticalScrollBar();
    const int scrolled = scroll->value();
    const QSignalBlocker blocker(tree);
    QTreeWidgetItem *root = tree->invisibleRootItem();
    QList<bool> expanded;
    expanded.reserve(root->childCount());
    for (int i = 0; i < root->childCount(); ++i)
        expanded.append(root->child(i)->isExpanded());
    // Taken out and put back whole: one pass, where moving items one by one
    // would cost a list shift each.
    inserting = true;
    const QList<QTreeWidgetItem *> items = root->takeChildren();
    QList<QTreeWidgetItem *> sorted;
    sorted.reserve(items.size());
    for (int i : order)
        sorted.append(items.at(i));
    tree->addTopLevelItems(sorted);
    inserting = false;
    for (int i : order)
        if (expanded.at(i))
            items.at(i)->setExpanded(true);
    if (current)
        tree->setCurrentItem(current);
    // Setting the current item may have scrolled it into view; the user's
    // position wins.
    scroll->setValue(scrolled);
}

void DeviceTree::sort(int order, const QHash<DeviceId, int> &counters)
{
    const int n = tree->topLevelItemCount();
    switch (order) {
    case TreeSort::NameAscending:
    case TreeSort::NameDescending: {
        const Qt::SortOrder o = order == TreeSort::NameAscending ? Qt::AscendingOrder : Qt::DescendingOrder;
        // While sorting is on the tree keeps this order for items added
        // later and for items whose text changes.
        tree->header()->setSortIndicator(0, o);
        tree->setSortingEnabled(true);
        tree->sortItems(0, o);
        return;
    }
    case TreeSort::AddressAscending:
    case TreeSort::AddressDescending: {
        tree->setSortingEnabled(false);
        QList<QList<quint32>> addresses;
        addresses.reserve(n);
        for (int i = 0; i < n; ++i)
            addresses.append(TreeSort::address(tree->topLevelItem(i)->text(0)));
        reorder(TreeSort::addressOrder(addresses, order == TreeSort::AddressAscending));
        return;
    }
    case TreeSort::LiveStatus: {
        tree->setSortingEnabled(false);
        QList<std::optional<int>> values;
        values.reserve(n);
        for (int i = 0; i < n; ++i) {
            const auto it = counters.constFind(idOf(tree->topLevelItem(i)));
            values.append(it == counters.cend() ? std::nullopt : std::optional<int>(it.value()));
        }
        reorder(TreeSort::liveStatusOrder(values));
        return;
    }
    default:
        return;
    }
}
