#include "devicetree.h"

#include "model/devices/producttable.h"

#include "model/devices/devicestatus.h"
#include "monitor/core/treefilter.h"
#include "monitor/core/treesort.h"

#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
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

// How often a held order looks whether the buttons were let go elsewhere.
constexpr int HeldCheckMs = 500;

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

    viewport = tree->viewport();
    tree->viewport()->installEventFilter(this);
    // The order comes back a double-click interval after the release, so
    // that a double click's second press finds the row of its first.
    resumeTimer = new QTimer(this);
    resumeTimer->setSingleShot(true);
    connect(resumeTimer, &QTimer::timeout, this, [this] {
        if (!pressed && !hovered)
            releaseOrder();
    });
    // A release the tree never sees (a dialog opened by a double click took
    // it) must not hold the order for good: looked at again while held.
    releaseCheck = new QTimer(this);
    releaseCheck->setInterval(HeldCheckMs);
    connect(releaseCheck, &QTimer::timeout, this, [this] {
        if (pressed && QApplication::mouseButtons() == Qt::NoButton) {
            pressed = false;
            resumeTimer->start(QApplication::doubleClickInterval());
        }
        // Nor a pointer that left without the tree seeing it go.
        if (hovered && !tree->viewport()->underMouse()) {
            hovered = false;
            resumeTimer->start(QApplication::doubleClickInterval());
        }
    });
}

bool DeviceTree::eventFilter(QObject *watched, QEvent *event)
{
    // Compared with the viewport kept at the start: the viewport's own
    // events arrive while the tree is destroyed, when asking the tree for
    // its viewport is no longer allowed.
    if (watched == viewport) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            pressed = true;
            resumeTimer->stop();
            holdOrder();
            break;
        case QEvent::MouseButtonRelease:
            pressed = false;
            resumeTimer->start(QApplication::doubleClickInterval());
            break;
        // A pointer resting over the tree holds the order too: a row that
        // moved under it (a device that renamed itself) would take the
        // click meant for the one the user is looking at.
        case QEvent::Enter:
        case QEvent::MouseMove:
            if (!hovered) {
                hovered = true;
                resumeTimer->stop();
                holdOrder();
            }
            break;
        case QEvent::Leave:
            hovered = false;
            if (!pressed)
                resumeTimer->start(QApplication::doubleClickInterval());
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void DeviceTree::holdOrder()
{
    if (held)
        return;
    held = true;
    // Sorting by name re-sorts on every insertion and text change.
    sortingHeld = tree->isSortingEnabled();
    if (sortingHeld)
        tree->setSortingEnabled(false);
    releaseCheck->start();
}

void DeviceTree::releaseOrder()
{
    releaseCheck->stop();
    if (!held)
        return;
    held = false;
    if (sortingHeld) {
        sortingHeld = false;
        QTreeWidgetItem *current = tree->currentItem();
        const QSignalBlocker blocker(tree);
        tree->setSortingEnabled(true);
        if (current)
            tree->setCurrentItem(current);
    }
    if (heldSort) {
        const auto [order, counters] = *std::exchange(heldSort, std::nullopt);
        sort(order, counters);
    }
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

QColor DeviceTree::placeholderColour(bool darkMode)
{
    return darkMode ? PlaceholderDark : PlaceholderLight;
}

static QTreeWidgetItem *makeItem(const DeviceRow &row, bool darkMode)
{
    auto *item = new QTreeWidgetItem(QStringList{row.treeKey});
    item->setData(0, DeviceTree::IdRole, qulonglong(row.id.value()));
    DeviceTree::setStatus(item, row.aliveCount);
    DeviceTree::ensureChild(item, row.productType);
    if (row.isPlaceholder())
        item->setForeground(0, QBrush(DeviceTree::placeholderColour(darkMode)));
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
    if (held) {
        heldSort = {order, counters};
        return;
    }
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
