// The device tree's items: identity on the item, the index that finds
// them, the filtered rebuild and the five orders, on a real tree widget.
#include "model/devices/device.h"
#include "model/devices/devicestatus.h"
#include "monitor/core/treefilter.h"
#include "monitor/core/treesort.h"
#include "monitor/core/treesync.h"
#include "monitor/devicetree.h"

#include <QtTest>

#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

// Plain aggregate, so a test can describe a device in one braced list. The values go by position:
// name, address, product, location and, when it matters, the counter.
struct Listed
{
    QString name;
    QString ip;
    QString product;
    QString location;
    // Used when a test leaves the counter out; 12 lies in the range that shows green in
    // statusIcon().
    int alive = 12;
};

std::unique_ptr<Device> makeDevice(const Listed &s, int n)
{
    auto d = std::make_unique<Device>();
    d->setShortname(s.name);
    d->setIP(s.ip);
    // The number is written in hex, so n = 10 gives 2:0:0:0:0:a. Different n give different
    // addresses, which the rules that match by MAC rely on.
    d->setMAC(QStringLiteral("2:0:0:0:0:%1").arg(n, 0, 16));
    d->setProduct_type(s.product);
    d->setLocation(s.location);
    d->setAlive_cnt(s.alive);
    return d;
}

// Rows as the store gives them: each device object keeps one id.
DeviceRow row(const Device &d)
{
    // Static, so ids outlive a single test. The first object seen gets 1, the next 2, and 0 is not
    // handed out. Devices live until cleanup(), so two devices of one test can't share an id, but
    // an object created later at a reused address gets the old id again.
    static QHash<const Device *, quint64> ids;
    if (!ids.contains(&d))
        ids.insert(&d, quint64(ids.size()) + 1);
    return DeviceRow::of(d, DeviceId(ids.value(&d)));
}

// Keeps the order of the given list. rebuildFilters() depends on that, as it compares the rows on
// screen with the order of adding.
QList<DeviceRow> rows(const QList<Device *> &devices)
{
    QList<DeviceRow> out;
    for (const Device *d : devices)
        out.append(row(*d));
    return out;
}

// Reads column 0 of the top-level rows in their present order; child entries such as the port
// configuration are left out.
QStringList topTexts(const QTreeWidget &tree)
{
    QStringList out;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        out.append(tree.topLevelItem(i)->text(0));
    return out;
}

// The position is the filter's type index: rebuildFilters() reads the text with at(type), so index
// 6 must stay "Caldrix". Reordering this list changes what the data rows mean.
const QStringList TypeEntries = {
    QStringLiteral("keine"),     QStringLiteral("Quennic"), QStringLiteral("QuennicPSU"),
    QStringLiteral("Dravin"),    QStringLiteral("QuennicRM"), QStringLiteral("Brontel"),
    QStringLiteral("Caldrix"),
};

} // namespace

// Qt Test runs init() and cleanup() around each test function and around each data row, so every
// case starts with an empty tree and no devices. Functions ending in _data only fill the table for
// the test of the same name.
class TestDeviceTree : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void itemCarriesIdentity();
    void similarAddressesFindTheirOwnItems();
    void indexFollowsOtherCode();
    void addressChangeFoundUnderOldKey();
    void statusIcon();
    void rebuildFilters_data();
    void rebuildFilters();
    void orders_data();
    void orders();
    void reorderKeepsCurrentAndChildren();
    void liveStatusItemWithoutDevice();
    void entriesCarryTheirKind();
    void appliesTheRulesResult();

private:
    // Creates a device but no tree item; the test decides when to add that. The number is taken
    // before the push, so the first device gets MAC 2:0:0:0:0:1. The returned pointer stays valid
    // while the vector grows, because only the owning pointers move.
    Device *add(const Listed &s)
    {
        devices.push_back(makeDevice(s, int(devices.size()) + 1));
        list.append(devices.back().get());
        return list.back();
    }

    std::unique_ptr<QTreeWidget> tree;
    std::unique_ptr<DeviceTree> items;
    std::vector<std::unique_ptr<Device>> devices;
    // Non-owning view of the devices in the order of adding, in step with the owning vector.
    QList<Device *> list;
};

void TestDeviceTree::init()
{
    tree = std::make_unique<QTreeWidget>();
    tree->setHeaderHidden(true);
    items = std::make_unique<DeviceTree>(tree.get());
}

void TestDeviceTree::cleanup()
{
    // Reverse order of construction: the item helper works on a raw pointer to the tree, so it
    // goes first. Likewise the raw pointers in the list are dropped before the devices they point
    // to.
    items.reset();
    tree.reset();
    list.clear();
    devices.clear();
}

void TestDeviceTree::itemCarriesIdentity()
{
    Device *d = add({"Node", "10.0.0.1", "OemQuvCaldrix", ""});
    QTreeWidgetItem *item = items->addItem(row(*d), false);
    QCOMPARE(item->text(0), QStringLiteral("Node 10.0.0.1"));
    QCOMPARE(DeviceTree::idOf(item), row(*d).id);
    QCOMPARE(item->childCount(), 1);
    QCOMPARE(item->child(0)->text(0), QStringLiteral("Pufferkonfiguration"));
    QCOMPARE(items->find(row(*d)), item);

    // A new short name keeps the item; the text changes only when the
    // window ties the item to the device again.
    d->setShortname(QStringLiteral("Renamed"));
    QCOMPARE(items->find(row(*d)), item);
    items->tie(item, row(*d));
    QCOMPARE(item->text(0), QStringLiteral("Renamed 10.0.0.1"));
    QCOMPARE(items->find(row(*d)), item);

    // A placeholder's text is green in both styles.
    Device *p = add({"Quennic", "Added Device1", "OemQuennic", ""});
    // Replaces the generated MAC before the row is built, so the item is created from the
    // placeholder's values.
    p->setMAC(QStringLiteral("mac unknown"));
    // The last argument of addItem() picks the style: false gives the darker green here, true the
    // lighter one below.
    QCOMPARE(items->addItem(row(*p), false)->foreground(0).color(), QColor(5, 120, 45));
    Device *q = add({"Quennic", "Added Device2", "OemQuennic", ""});
    q->setMAC(QStringLiteral("mac unknown"));
    QCOMPARE(items->addItem(row(*q), true)->foreground(0).color(), QColor(9, 215, 81));
    // Both placeholders have the same MAC text and the same short name, yet each lookup must
    // return its own item. Neither value alone can therefore serve as the key.
    QCOMPARE(items->find(row(*q))->text(0), QStringLiteral("Quennic Added Device2"));
    QCOMPARE(items->find(row(*p))->text(0), QStringLiteral("Quennic Added Device1"));
}

void TestDeviceTree::similarAddressesFindTheirOwnItems()
{
    Device *ten = add({"Node", "192.168.1.10", "", ""});
    Device *one = add({"Node", "192.168.1.1", "", ""});
    QTreeWidgetItem *tenItem = items->addItem(row(*ten), false);
    // The device at .1 has no item yet, although .10's text contains its key.
    QCOMPARE(items->find(row(*one)), nullptr);
    QTreeWidgetItem *oneItem = items->addItem(row(*one), false);
    QCOMPARE(items->find(row(*one)), oneItem);
    QCOMPARE(items->find(row(*ten)), tenItem);
    // Sorting moves rows, never the tie between item and device.
    items->sort(TreeSort::AddressAscending, {});
    QCOMPARE(topTexts(*tree), (QStringList{"Node 192.168.1.1", "Node 192.168.1.10"}));
    QCOMPARE(items->find(row(*one)), oneItem);
    QCOMPARE(items->find(row(*ten)), tenItem);
}

void TestDeviceTree::indexFollowsOtherCode()
{
    Device *a = add({"A", "10.0.0.1", "", ""});
    Device *b = add({"B", "10.0.0.2", "", ""});
    QTreeWidgetItem *ai = items->addItem(row(*a), false);
    items->addItem(row(*b), false);
    QCOMPARE(items->find(row(*a)), ai);

    // Removed by other code: no dangling pointer from the index.
    delete tree->takeTopLevelItem(tree->indexOfTopLevelItem(ai));
    QCOMPARE(items->find(row(*a)), nullptr);
    QVERIFY(items->find(row(*b)));

    // Cleared by other code.
    tree->clear();
    QCOMPARE(items->find(row(*b)), nullptr);

    // An item another entry point made and tied.
    auto *manual = new QTreeWidgetItem(QStringList{b->treeKey()});
    tree->addTopLevelItem(manual);
    QCOMPARE(items->find(row(*b)), nullptr);
    items->tie(manual, row(*b));
    QCOMPARE(items->find(row(*b)), manual);
}

void TestDeviceTree::addressChangeFoundUnderOldKey()
{
    Device *d = add({"Node1", "192.168.0.5", "", ""});
    QTreeWidgetItem *item = items->addItem(row(*d), false);
    // Discovery found the device at a new address (same MAC).
    d->setTree_label(d->treeKey());
    d->setIP(QStringLiteral("192.168.0.9"));
    QCOMPARE(items->find(row(*d)), item);
    QCOMPARE(item->text(0), QStringLiteral("Node1 192.168.0.5"));
    // Another device that happens to get the old address is not matched.
    Device *other = add({"Other", "192.168.0.5", "", ""});
    QCOMPARE(items->find(row(*other)), nullptr);
}

void TestDeviceTree::statusIcon()
{
    Device *d = add({"N", "10.0.0.1", "", ""});
    QTreeWidgetItem *item = items->addItem(row(*d), false);
    // Covers both sides of each limit: 6 is still green and 5 yellow, 2 still yellow and 1 red,
    // while 0 and the negative value are blue.
    const QList<std::pair<int, DeviceStatus::Icon>> rows = {
        {12, DeviceStatus::Icon::Green}, {6, DeviceStatus::Icon::Green}, {5, DeviceStatus::Icon::Yellow},
        {2, DeviceStatus::Icon::Yellow}, {1, DeviceStatus::Icon::Red},   {0, DeviceStatus::Icon::Blue},
        {-1, DeviceStatus::Icon::Blue},
    };
    for (const auto &[counter, icon] : rows) {
        DeviceTree::setStatus(item, counter);
        QCOMPARE(item->data(0, DeviceTree::StatusRole).toInt(), int(icon));
        QVERIFY(!item->icon(0).isNull());
        // QIcon has no equality operator, so both icons are drawn at the same size and compared as
        // images.
        const QImage shown = item->icon(0).pixmap(16, 16).toImage();
        const QImage expected = QIcon(DeviceStatus::iconResource(icon)).pixmap(16, 16).toImage();
        QCOMPARE(shown, expected);
    }
}

void TestDeviceTree::rebuildFilters_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("location");
    QTest::addColumn<int>("locationIndex");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("everything") << 0 << "alle Orte" << 0
                                << QStringList{"Q 10.0.0.1", "P 10.0.0.2", "R 10.0.0.3", "S 10.0.0.4", "C 10.0.0.5"};
    // The product of P begins with the same text as that of Q, but type 1 must not pick it up; P
    // has its own type 2 in the next row.
    QTest::newRow("Quennic hides Psu") << 1 << "alle Orte" << 0 << QStringList{"Q 10.0.0.1"};
    QTest::newRow("QuennicPSU") << 2 << "alle Orte" << 0 << QStringList{"P 10.0.0.2"};
    QTest::newRow("QuennicRM is ZunTrelvonet") << 4 << "alle Orte" << 0 << QStringList{"R 10.0.0.3"};
    // Matches an empty location as well as the literal text: Q has none and S carries
    // "unbestimmt".
    QTest::newRow("undetermined") << 0 << "unbestimmt" << 1 << QStringList{"Q 10.0.0.1", "S 10.0.0.4"};
    // The whole location must match, so R at "Saal links" stays out.
    QTest::newRow("exact location") << 0 << "Saal" << 2 << QStringList{"P 10.0.0.2", "C 10.0.0.5"};
    QTest::newRow("both") << 6 << "Saal" << 2 << QStringList{"C 10.0.0.5"};
    QTest::newRow("nothing") << 3 << "Saal" << 2 << QStringList{};
}

void TestDeviceTree::rebuildFilters()
{
    QFETCH(int, type);
    QFETCH(QString, location);
    QFETCH(int, locationIndex);
    QFETCH(QStringList, shown);
    add({"Q", "10.0.0.1", "OemQuennic", ""});
    add({"P", "10.0.0.2", "OemQuennicPsu", "Saal"});
    add({"R", "10.0.0.3", "OemZunTrelvonet", "Saal links"});
    add({"S", "10.0.0.4", "OemSolvane", "unbestimmt"});
    add({"C", "10.0.0.5", "OemQuvCaldrix", "Saal"});
    // With sorting off the rows keep the order of the list, Q P R S C, which the expected lists
    // use. Sorting by name would give C P Q R S.
    tree->setSortingEnabled(false);
    TreeFilter f;
    f.typeIndex = type;
    f.typeText = TypeEntries.at(type);
    f.locationIndex = locationIndex;
    f.locationText = location;
    f.undetermined = QStringLiteral("unbestimmt");
    items->rebuild(rows(list), f, false);
    QCOMPARE(topTexts(*tree), shown);
    // Checks the index as well as the rows: a device that was filtered out must not be found, and
    // a shown one must be.
    for (Device *d : std::as_const(list)) {
        QTreeWidgetItem *item = items->find(row(*d));
        QCOMPARE(item != nullptr, shown.contains(d->treeKey()));
    }
}

void TestDeviceTree::orders_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    // Names compare by character code, so the capital Q comes before the small a.
    QTest::newRow("name ascending")
        << int(TreeSort::NameAscending)
        << QStringList{"Quennic Added Device1", "a 10.0.0.9", "b 10.0.0.10", "c 9.1.1.1", "d 10.0.0.100"};
    QTest::newRow("name descending")
        << int(TreeSort::NameDescending)
        << QStringList{"d 10.0.0.100", "c 9.1.1.1", "b 10.0.0.10", "a 10.0.0.9", "Quennic Added Device1"};
    QTest::newRow("address ascending")
        << int(TreeSort::AddressAscending)
        << QStringList{"Quennic Added Device1", "c 9.1.1.1", "a 10.0.0.9", "b 10.0.0.10", "d 10.0.0.100"};
    QTest::newRow("address descending")
        << int(TreeSort::AddressDescending)
        << QStringList{"d 10.0.0.100", "b 10.0.0.10", "a 10.0.0.9", "c 9.1.1.1", "Quennic Added Device1"};
    // Counters: b 12, a 3, d 12, c 1, placeholder 0. Ties reversed.
    QTest::newRow("live status")
        << int(TreeSort::LiveStatus)
        << QStringList{"d 10.0.0.100", "b 10.0.0.10", "a 10.0.0.9", "c 9.1.1.1", "Quennic Added Device1"};
}

void TestDeviceTree::orders()
{
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    // Keeps the rows in the order of adding until sort() runs. The live status case needs this,
    // since b is added before d and their tie at 12 must come out as d, b.
    tree->setSortingEnabled(false);
    add({"b", "10.0.0.10", "", "", 12});
    add({"Quennic", "Added Device1", "OemQuennic", "", 0});
    add({"a", "10.0.0.9", "", "", 3});
    add({"d", "10.0.0.100", "", "", 12});
    add({"c", "9.1.1.1", "", "", 1});
    QHash<DeviceId, int> counters;
    for (Device *d : std::as_const(list)) {
        items->addItem(row(*d), false);
        counters.insert(row(*d).id, d->getAlive_cnt());
    }
    items->sort(order, counters);
    QCOMPARE(topTexts(*tree), expected);
    // Only the name orders may leave the widget's own sorting on. In the other orders it would
    // rearrange the rows by text again.
    const bool autoSort = order == TreeSort::NameAscending || order == TreeSort::NameDescending;
    QCOMPARE(tree->isSortingEnabled(), autoSort);
    // Every item still stands for its own device.
    for (Device *d : std::as_const(list))
        QCOMPARE(items->find(row(*d))->text(0), d->treeKey());
    // The name orders keep themselves for items added later.
    Device *late = add({"0", "10.0.0.50", "", ""});
    items->addItem(row(*late), false);
    if (order == TreeSort::NameAscending)
        QCOMPARE(tree->topLevelItem(0)->text(0), late->treeKey());
    if (order == TreeSort::NameDescending)
        QCOMPARE(tree->topLevelItem(tree->topLevelItemCount() - 1)->text(0), late->treeKey());
}

void TestDeviceTree::reorderKeepsCurrentAndChildren()
{
    tree->setSortingEnabled(false);
    Device *a = add({"a", "10.0.0.3", "OemQuennic", ""});
    Device *b = add({"b", "10.0.0.1", "OemQuvBrontel", ""});
    Device *c = add({"c", "10.0.0.2", "", ""});
    for (Device *d : std::as_const(list))
        items->addItem(row(*d), false);
    QTreeWidgetItem *bItem = items->find(row(*b));
    bItem->setExpanded(true);
    tree->setCurrentItem(bItem->child(0));
    int changes = 0;
    // Connected after setCurrentItem(), so that the deliberate change above isn't counted.
    connect(tree.get(), &QTreeWidget::currentItemChanged, this, [&] { ++changes; });

    // Moves b from the middle to the end. A QTreeWidget item taken out and put back loses its
    // expansion and its place as current item, so the sort has to preserve both, and without a
    // signal that listeners would take for a user's selection.
    items->sort(TreeSort::AddressDescending, {});
    QCOMPARE(topTexts(*tree), (QStringList{a->treeKey(), c->treeKey(), b->treeKey()}));
    QCOMPARE(tree->currentItem(), bItem->child(0));
    QVERIFY(bItem->isExpanded());
    QCOMPARE(items->find(row(*a))->child(0)->text(0), QStringLiteral("Portkonfiguration"));
    QCOMPARE(items->find(row(*c))->childCount(), 0);
    QCOMPARE(changes, 0);
}

void TestDeviceTree::liveStatusItemWithoutDevice()
{
    tree->setSortingEnabled(false);
    Device *a = add({"a", "10.0.0.1", "", "", 2});
    Device *b = add({"b", "10.0.0.2", "", "", 9});
    items->addItem(row(*a), false);
    items->addItem(row(*b), false);
    // Starts in the first row and was never tied to a device, so no counter exists for it. It must
    // end up last, behind a with its counter of 2.
    tree->insertTopLevelItem(0, new QTreeWidgetItem(QStringList{"stray"}));
    QHash<DeviceId, int> counters{{row(*a).id, 2}, {row(*b).id, 9}};
    items->sort(TreeSort::LiveStatus, counters);
    QCOMPARE(topTexts(*tree), (QStringList{b->treeKey(), a->treeKey(), "stray"}));
}

// Port and buffer entries are told by the kind they carry, not by their
// text; a device item or any other child is no entry.
void TestDeviceTree::entriesCarryTheirKind()
{
    QTreeWidgetItem *node = items->addItem(row(*add({"Q", "10.0.0.1", "OemQuennic", ""})), false);
    QTreeWidgetItem *rail = items->addItem(row(*add({"C", "10.0.0.2", "OemQuvCaldrix", ""})), false);
    QTreeWidgetItem *plain = items->addItem(row(*add({"S", "10.0.0.3", "OemSolvane", ""})), false);
    QCOMPARE(DeviceTree::entryOf(node->child(0)), ProductTable::TreeEntry::Ports);
    QCOMPARE(DeviceTree::entryOf(rail->child(0)), ProductTable::TreeEntry::Buffers);
    QCOMPARE(plain->childCount(), 0);
    QCOMPARE(DeviceTree::entryOf(node), ProductTable::TreeEntry::None);
    QCOMPARE(DeviceTree::entryOf(nullptr), ProductTable::TreeEntry::None);

    // A child with an entry's text but no kind is no entry.
    auto *lookalike = new QTreeWidgetItem(plain, QStringList{QStringLiteral("Portkonfiguration")});
    QCOMPARE(DeviceTree::entryOf(lookalike), ProductTable::TreeEntry::None);
    // Nor is a top-level item that carries a kind.
    auto *top = new QTreeWidgetItem(tree.get(), QStringList{QStringLiteral("Portkonfiguration")});
    top->setData(0, DeviceTree::EntryRole, int(ProductTable::TreeEntry::Ports));
    QCOMPARE(DeviceTree::entryOf(top), ProductTable::TreeEntry::None);
    // The text follows the kind.
    QCOMPARE(DeviceTree::addEntry(top, ProductTable::TreeEntry::Buffers)->text(0),
             QStringLiteral("Pufferkonfiguration"));
    QCOMPARE(DeviceTree::entryOf(top->child(0)), ProductTable::TreeEntry::Buffers);
}

// The tree's rules work on the described items; the tree then carries out
// their steps on the real items, found by id even after a resort.
void TestDeviceTree::appliesTheRulesResult()
{
    Device *a = add({"A", "10.0.0.1", "OemQuennic", ""});
    Device *b = add({"B", "10.0.0.2", "", ""});
    TreeSync sync;
    // One flag for each row, so the vector's length has to follow the number of rows; the second
    // cycle below passes three.
    TreeSync::Cycle cycle{rows(list), std::vector<bool>(2, true)};
    QVERIFY(items->describe().isEmpty());
    // The rules get a description of the tree and return steps; apply() needs the same rows the
    // steps were worked out from. The default filter lets both devices through.
    items->apply(sync.sync(cycle, items->describe(), TreeFilter()), cycle.rows, false);
    QTreeWidgetItem *aItem = items->find(row(*a));
    QTreeWidgetItem *bItem = items->find(row(*b));
    QVERIFY(aItem);
    QVERIFY(bItem);
    QCOMPARE(aItem->childCount(), 1);
    QCOMPARE(items->describe().size(), 2);
    QCOMPARE(items->describe().at(0).id, row(*a).id);
    QCOMPARE(items->describe().at(0).text, QStringLiteral("A 10.0.0.1"));
    QCOMPARE(items->describe().at(0).mac, a->getMAC());

    // A's reply now comes from a new object at a new address (merged by
    // its MAC), B was renamed and C is new; the tree sorts by name.
    Device *merged = add({"A", "10.0.0.9", "OemQuennic", ""});
    // The new object came with its own MAC, 2:0:0:0:0:3, and has its own id. Taking over A's MAC
    // is what links it to the existing item.
    merged->setMAC(a->getMAC());
    merged->setAlive_cnt(1);
    b->setShortname(QStringLiteral("Z"));
    Device *c = add({"C", "10.0.0.3", "OemQuvCaldrix", ""});
    items->sort(TreeSort::NameDescending, {});
    const QList<Device *> now{merged, b, c};
    cycle = {rows(now), std::vector<bool>(3, true)};
    const TreeSync::Result result = sync.sync(cycle, items->describe(), TreeFilter());
    items->apply(result, cycle.rows, false);

    // The old item is kept and relabelled, not replaced: the pointer fetched before the second
    // cycle is still the one in use, now with the new object's id.
    QCOMPARE(aItem->text(0), QStringLiteral("A 10.0.0.9"));
    QCOMPARE(DeviceTree::idOf(aItem), row(*merged).id);
    QCOMPARE(items->find(row(*merged)), aItem);
    // Follows from the counter of 1 set on the merged device.
    QCOMPARE(aItem->data(0, DeviceTree::StatusRole).toInt(), int(DeviceStatus::Icon::Red));
    QCOMPARE(bItem->text(0), QStringLiteral("Z 10.0.0.2"));
    QCOMPARE(items->find(row(*b)), bItem);
    QTreeWidgetItem *cItem = items->find(row(*c));
    QVERIFY(cItem);
    QCOMPARE(DeviceTree::entryOf(cItem->child(0)), ProductTable::TreeEntry::Buffers);
    QCOMPARE(tree->topLevelItemCount(), 3);
    QCOMPARE(topTexts(*tree), (QStringList{"Z 10.0.0.2", "C 10.0.0.3", "A 10.0.0.9"}));
    // The first item in tree order with A's MAC is A's.
    const QList<TreeSync::Item> described = items->describe();
    const auto firstOfA = std::find_if(described.cbegin(), described.cend(),
                                       [&](const TreeSync::Item &i) { return !i.id.isNull() && i.mac == a->getMAC(); });
    // Also guards the dereference below: without a match the distance would be 3, the number of
    // items, and the test would stop here.
    QCOMPARE(firstOfA - described.cbegin(), 2);
    QCOMPARE(tree->topLevelItem(2), aItem);
    QCOMPARE(firstOfA->id, row(*merged).id);
}

// Supplies main() with the application object that widgets need. The moc file is included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDeviceTree)
#include "test_devicetree.moc"
