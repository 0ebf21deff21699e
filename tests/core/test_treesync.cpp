// The device tree's rules without a window: which device gets an item,
// which item follows its device, what is announced and what ages.

#include "model/devices/device.h"
#include "model/discovery/devicestore.h"
#include "monitor/core/devicerow.h"
#include "monitor/core/treefilter.h"
#include "monitor/core/treesync.h"

#include <QtTest>

#include <vector>

namespace {

// Written without leading zeros, the form in which the bookkeeping keeps a MAC; fileSpellingOfAMac
// loads the same address in its longer spelling.
const QString Mac1 = QStringLiteral("2:0:0:0:0:1");
const QString Mac2 = QStringLiteral("2:0:0:0:0:2");
// Like NoMac, this value may be shared by unrelated devices. It therefore neither merges two rows
// nor becomes known when a row is added, though loading a list does enter such values.
const QString ZeroMac = QStringLiteral("0:0:0:0:0:0");
const QString NoMac = QStringLiteral("mac unknown");
// Rows of this device type may share both IP and MAC and still get an item each, told apart by
// their names.
const QString Tool = QStringLiteral("Configuration or diagnostic tool");

// A short form of a DeviceRow, with defaults for what most rows leave alone. The two names and the
// location are bare pointers, so their bytes must live until row has copied them into strings.
struct Spec
{
    quint64 id;
    const char *shortname;
    const char *ip;
    QString mac;
    const char *location = "";
    QString devicetype = QStringLiteral("Art-Net <-> DMX device");
};

// Builds a row without a Device or a store. Fields not assigned here keep DeviceRow's defaults, so
// a rule that starts to read another field needs it added here.
DeviceRow row(const Spec &s)
{
    DeviceRow r;
    r.id = DeviceId(s.id);
    r.shortname = QString::fromUtf8(s.shortname);
    r.ip = QString::fromUtf8(s.ip);
    r.mac = s.mac;
    // IP and MAC together identify a device for announcements and aging: a change in either one
    // makes a new key. The shortname is not part of it, but it is part of treeKey, the text an
    // item is compared with.
    r.key = {r.ip, r.mac};
    r.treeKey = Device::treeKeyOf(r.shortname, r.ip);
    r.location = QString::fromUtf8(s.location);
    r.devicetype = s.devicetype;
    r.aliveCount = 12;
    return r;
}

QList<DeviceRow> rows(std::initializer_list<Spec> specs)
{
    QList<DeviceRow> list;
    for (const Spec &s : specs)
        list.append(row(s));
    return list;
}

// Stands for an entry the tree already holds: the device it was tied to, its text and its MAC as
// they were when last updated. Each may be out of date against the row, which is what the cases
// below play on.
TreeSync::Item item(quint64 id, const char *text, const QString &mac)
{
    return {DeviceId(id), QString::fromUtf8(text), mac};
}

// Marks every row as addressed by the last poll. The flags run parallel to the rows, one for each
// position.
TreeSync::Cycle cycleOf(const QList<DeviceRow> &list)
{
    return {list, std::vector<bool>(size_t(list.size()), true)};
}

// "add A 10.0.0.1", "keep #1", "tie #1 to B 10.0.0.2".
QStringList stepTexts(const TreeSync::Result &result, const QList<DeviceRow> &list)
{
    QStringList texts;
    for (const TreeSync::Step &step : result.steps) {
        // step.row is a position in the list the cycle was made from, so the same list has to be
        // passed here.
        const QString key = list.at(step.row).treeKey;
        // Keep and Tie name an existing item by its device id. An Add step has none to name, so
        // its text holds only the key.
        switch (step.kind) {
        case TreeSync::Step::Kind::Keep:
            texts.append(QStringLiteral("keep #%1 %2").arg(step.item.value()).arg(key));
            break;
        case TreeSync::Step::Kind::Add:
            texts.append(QStringLiteral("add ") + key);
            break;
        case TreeSync::Step::Kind::Tie:
            texts.append(QStringLiteral("tie #%1 to %2").arg(step.item.value()).arg(key));
            break;
        }
    }
    return texts;
}

// Builds the exact announcement expected in Result::found. The arg call with two strings fills
// both places in one pass, so a percent sign in a name is not taken for a placeholder.
QString found(const char *shortname, const char *ip)
{
    return QStringLiteral("Gerät gefunden : %1 mit IP: %2").arg(QString::fromUtf8(shortname), QString::fromUtf8(ip));
}

// Drops the key stored beside each position to keep the expected values short; oneCycle compares
// the keys on its own.
QList<int> agingPositions(const TreeSync::Result &result)
{
    QList<int> positions;
    for (const auto &entry : result.aging)
        positions.append(entry.first);
    return positions;
}

} // namespace

// Lets QTest carry these types in the data columns of oneCycle. The macro specializes a template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TreeSync::Item)
Q_DECLARE_METATYPE(DeviceRow)

class TestTreeSync : public QObject
{
    Q_OBJECT
private slots:
    void oneCycle_data();
    void oneCycle();
    void announcedOncePerDeviceAndAddress();
    void foundAgainAfterDelete_data();
    void foundAgainAfterDelete();
    void removalLetsTheMacBackIn();
    void fileSpellingOfAMac();
    void loadedAndDeletedLists();
    void placeholderNumbers_data();
    void placeholderNumbers();
    void agingPass();
};

// Each row describes a single call of sync: the items in the tree, the devices read, the MACs
// known before, and everything expected afterwards. The numbers in shown and aging are positions
// in rows, not device ids; device 1 usually sits at position 0.
void TestTreeSync::oneCycle_data()
{
    QTest::addColumn<QList<TreeSync::Item>>("items");
    QTest::addColumn<QList<DeviceRow>>("rows");
    QTest::addColumn<QList<bool>>("addressed");  // empty: every position
    QTest::addColumn<QStringList>("knownBefore");
    QTest::addColumn<QString>("location");       // the location filter; empty: all
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QList<int>>("aging");
    QTest::addColumn<QStringList>("found");
    QTest::addColumn<QStringList>("knownAfter");
    QTest::addColumn<bool>("added");
    QTest::addColumn<bool>("renamed");

    using Items = QList<TreeSync::Item>;
    // An empty list stands for all positions addressed; oneCycle then leaves the flags of cycleOf
    // as they are.
    const QList<bool> all;

    QTest::newRow("new devices")
        << Items{} << rows({{1, "A", "10.0.0.1", Mac1}, {2, "B", "10.0.0.2", Mac2}}) << all << QStringList{}
        << QString() << QStringList{"add A 10.0.0.1", "add B 10.0.0.2"} << QList<int>{0, 1} << QList<int>{0, 1}
        << QStringList{found("A", "10.0.0.1"), found("B", "10.0.0.2")} << QStringList{Mac1, Mac2} << true << false;
    // Kept items are still announced here: oneCycle restores known MACs but no announcements, so
    // each key is new to the log. Being known and being announced are separate records.
    QTest::newRow("items kept")
        << Items{item(1, "A 10.0.0.1", Mac1), item(2, "B 10.0.0.2", Mac2)}
        << rows({{1, "A", "10.0.0.1", Mac1}, {2, "B", "10.0.0.2", Mac2}}) << all << QStringList{Mac1, Mac2}
        << QString() << QStringList{"keep #1 A 10.0.0.1", "keep #2 B 10.0.0.2"} << QList<int>{0, 1}
        << QList<int>{0, 1} << QStringList{found("A", "10.0.0.1"), found("B", "10.0.0.2")}
        << QStringList{Mac1, Mac2} << false << false;
    // The id still matches while the text does not, so the existing item is tied to the new text
    // instead of a second one being added. This is what sets renamed.
    QTest::newRow("renamed device")
        << Items{item(1, "Old 10.0.0.1", Mac1)} << rows({{1, "New", "10.0.0.1", Mac1}}) << all
        << QStringList{Mac1} << QString() << QStringList{"tie #1 to New 10.0.0.1"} << QList<int>{0}
        << QList<int>{0} << QStringList{found("New", "10.0.0.1")} << QStringList{Mac1} << false << true;
    // The address is part of the item's text, so a move counts as a rename although the name A
    // stays the same.
    QTest::newRow("address move keeps the item")
        << Items{item(1, "A 10.0.0.1", Mac1)} << rows({{1, "A", "10.0.0.7", Mac1}}) << all << QStringList{Mac1}
        << QString() << QStringList{"tie #1 to A 10.0.0.7"} << QList<int>{0} << QList<int>{0}
        << QStringList{found("A", "10.0.0.7")} << QStringList{Mac1} << false << true;
    // A reply from another address merged by its MAC into a new object: the
    // item of the one it replaced follows it.
    QTest::newRow("MAC merge")
        << Items{item(1, "A 10.0.0.1", Mac1), item(2, "B 10.0.0.2", Mac2)}
        << rows({{3, "A", "10.0.0.7", Mac1}, {2, "B", "10.0.0.2", Mac2}}) << all << QStringList{Mac1, Mac2}
        << QString() << QStringList{"tie #1 to A 10.0.0.7", "keep #2 B 10.0.0.2"} << QList<int>{0, 1}
        << QList<int>{0, 1} << QStringList{found("A", "10.0.0.7"), found("B", "10.0.0.2")}
        << QStringList{Mac1, Mac2} << false << true;
    // The device at an address replaced by another (another MAC): the item
    // takes it, and the former MAC, no longer shown, may come back.
    QTest::newRow("another device at the address")
        << Items{item(1, "A 10.0.0.1", Mac1)} << rows({{1, "B", "10.0.0.1", Mac2}}) << all << QStringList{Mac1}
        << QString() << QStringList{"tie #1 to B 10.0.0.1"} << QList<int>{0} << QList<int>{0}
        << QStringList{found("B", "10.0.0.1")} << QStringList{Mac2} << false << true;
    // Id and text are both unchanged and only the MAC differs. That alone makes it a tie and not a
    // keep, and Mac2 takes the place of Mac1 among the known ones.
    QTest::newRow("another device of the same name at the address")
        << Items{item(1, "A 10.0.0.1", Mac1)} << rows({{1, "A", "10.0.0.1", Mac2}}) << all << QStringList{Mac1}
        << QString() << QStringList{"tie #1 to A 10.0.0.1"} << QList<int>{0} << QList<int>{0}
        << QStringList{found("A", "10.0.0.1")} << QStringList{Mac2} << false << true;
    QTest::newRow("one device, two addresses")
        << Items{item(1, "A 10.0.0.1", Mac1)} << rows({{1, "A", "10.0.0.1", Mac1}, {2, "A", "10.0.0.7", Mac1}})
        << all << QStringList{Mac1} << QString() << QStringList{"keep #1 A 10.0.0.1"} << QList<int>{0}
        << QList<int>{0} << QStringList{found("A", "10.0.0.1")} << QStringList{Mac1} << false << false;
    // The same rule within one call: adding the first row makes Mac1 known before the second is
    // looked at, so the earlier row gets the item.
    QTest::newRow("one device, two addresses in its first cycle")
        << Items{} << rows({{1, "A", "10.0.0.1", Mac1}, {2, "A", "10.0.0.7", Mac1}}) << all << QStringList{}
        << QString() << QStringList{"add A 10.0.0.1"} << QList<int>{0} << QList<int>{0}
        << QStringList{found("A", "10.0.0.1")} << QStringList{Mac1} << true << false;
    // A known MAC blocks a new item even when no item shows it. Such a device stays out of the
    // tree until its MAC is forgotten, through devicesRemoved or listDeleted.
    QTest::newRow("known MAC without an item")
        << Items{} << rows({{2, "A", "10.0.0.7", Mac1}}) << all << QStringList{Mac1} << QString() << QStringList{}
        << QList<int>{} << QList<int>{} << QStringList{} << QStringList{Mac1} << false << false;
    // The shared zero MAC does not stop B from being added, and it is missing from the known MACs
    // afterwards.
    QTest::newRow("zero MAC")
        << Items{item(1, "A 10.0.0.1", ZeroMac)} << rows({{1, "A", "10.0.0.1", ZeroMac}, {2, "B", "10.0.0.2", ZeroMac}})
        << all << QStringList{} << QString() << QStringList{"keep #1 A 10.0.0.1", "add B 10.0.0.2"}
        << QList<int>{0, 1} << QList<int>{0, 1} << QStringList{found("A", "10.0.0.1"), found("B", "10.0.0.2")}
        << QStringList{} << true << false;
    // A loaded list makes even a MAC that tells nothing apart a known one;
    // it still never merges two devices.
    QTest::newRow("zero MAC known from a file")
        << Items{item(1, "A 10.0.0.1", ZeroMac)} << rows({{1, "A", "10.0.0.1", ZeroMac}, {2, "B", "10.0.0.2", ZeroMac}})
        << all << QStringList{ZeroMac} << QString() << QStringList{"keep #1 A 10.0.0.1", "add B 10.0.0.2"}
        << QList<int>{0, 1} << QList<int>{0, 1} << QStringList{found("A", "10.0.0.1"), found("B", "10.0.0.2")}
        << QStringList{ZeroMac} << true << false;
    // Both rows have the same MAC text, yet each gets an item, and the text does not become known.
    QTest::newRow("placeholders")
        << Items{} << rows({{1, "Quennic", "Added Device1", NoMac}, {2, "Caldrix", "Added Device2", NoMac}}) << all
        << QStringList{} << QString() << QStringList{"add Quennic Added Device1", "add Caldrix Added Device2"}
        << QList<int>{0, 1} << QList<int>{0, 1}
        << QStringList{found("Quennic", "Added Device1"), found("Caldrix", "Added Device2")} << QStringList{}
        << true << false;
    // Both tools are shown, but they have the same IP and MAC and therefore the same key.
    // Announcing T1 uses that key up, so T2 is added without a line of its own.
    QTest::newRow("tools on one computer")
        << Items{item(1, "T1 10.0.0.1", Mac1)}
        << rows({{1, "T1", "10.0.0.1", Mac1, "", Tool}, {2, "T2", "10.0.0.1", Mac1, "", Tool}}) << all
        << QStringList{Mac1} << QString() << QStringList{"keep #1 T1 10.0.0.1", "add T2 10.0.0.1"}
        << QList<int>{0, 1} << QList<int>{0, 1} << QStringList{found("T1", "10.0.0.1")} << QStringList{Mac1}
        << true << false;
    // Two items already face two devices, so B is not added although its MAC is unknown. The stray
    // item counts towards the limit even though it belongs to neither device, and Mac2 stays
    // unknown because B got no item.
    QTest::newRow("no more items than devices")
        << Items{item(1, "A 10.0.0.1", Mac1), item(0, "stray", QString())}
        << rows({{1, "A", "10.0.0.1", Mac1}, {2, "B", "10.0.0.2", Mac2}}) << all << QStringList{Mac1} << QString()
        << QStringList{"keep #1 A 10.0.0.1"} << QList<int>{0} << QList<int>{0}
        << QStringList{found("A", "10.0.0.1")} << QStringList{Mac1} << false << false;
    // B has no location and would fail the Hall filter, but its item exists and is kept, aged and
    // announced. C fails the same filter without an item and is left out altogether.
    QTest::newRow("filter hides new devices only")
        << Items{item(2, "B 10.0.0.2", Mac2)}
        << rows({{1, "A", "10.0.0.1", Mac1, "Hall"}, {2, "B", "10.0.0.2", Mac2}, {3, "C", "10.0.0.3", ZeroMac}})
        << all << QStringList{Mac2} << QStringLiteral("Hall") << QStringList{"add A 10.0.0.1", "keep #2 B 10.0.0.2"}
        << QList<int>{0, 1} << QList<int>{0, 1} << QStringList{found("A", "10.0.0.1"), found("B", "10.0.0.2")}
        << QStringList{Mac1, Mac2} << true << false;
    // Position 0 is shown but was not polled, so its silence says nothing and only position 1
    // ages.
    QTest::newRow("only addressed devices age")
        << Items{item(1, "A 10.0.0.1", Mac1), item(2, "B 10.0.0.2", Mac2)}
        << rows({{1, "A", "10.0.0.1", Mac1}, {2, "B", "10.0.0.2", Mac2}}) << QList<bool>{false, true}
        << QStringList{Mac1, Mac2} << QString() << QStringList{"keep #1 A 10.0.0.1", "keep #2 B 10.0.0.2"}
        << QList<int>{0, 1} << QList<int>{1} << QStringList{found("A", "10.0.0.1"), found("B", "10.0.0.2")}
        << QStringList{Mac1, Mac2} << false << false;
}

void TestTreeSync::oneCycle()
{
    QFETCH(QList<TreeSync::Item>, items);
    QFETCH(QList<DeviceRow>, rows);
    QFETCH(QList<bool>, addressed);
    QFETCH(QStringList, knownBefore);
    QFETCH(QString, location);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, aging);
    QFETCH(QStringList, found);
    QFETCH(QStringList, knownAfter);
    QFETCH(bool, added);
    QFETCH(bool, renamed);

    TreeSync sync;
    // The three values are the known MACs, the announced devices and the placeholder count. With
    // no device announced yet, every key shown for the first time must appear in found.
    sync.restore({QSet<QString>(knownBefore.cbegin(), knownBefore.cend()), {}, 0});
    TreeSync::Cycle cycle = cycleOf(rows);
    // A row that gives flags must give one for each of its devices, since they replace the whole
    // vector.
    if (!addressed.isEmpty())
        cycle.addressed = std::vector<bool>(addressed.cbegin(), addressed.cend());
    TreeFilter filter;
    if (!location.isEmpty()) {
        // Any index but 0 makes the filter compare the location text. The undetermined text is
        // left at its default, so Hall is matched as an ordinary place.
        filter.locationIndex = 1;
        filter.locationText = location;
    }

    // sync returns the steps for its caller to carry out; the items passed in stay as they are.
    // Only the bookkeeping inside the TreeSync object moves on.
    const TreeSync::Result result = sync.sync(cycle, items, filter);
    QCOMPARE(stepTexts(result, rows), steps);
    QCOMPARE(result.shown, shown);
    QCOMPARE(agingPositions(result), aging);
    // Each position is stored with the key it had, which lets age notice later that another device
    // has taken the place.
    for (const auto &[position, key] : result.aging)
        QCOMPARE(key, rows.at(position).key);
    QCOMPARE(result.found, found);
    QCOMPARE(sync.bookkeeping().knownMacs, QSet<QString>(knownAfter.cbegin(), knownAfter.cend()));
    QCOMPARE(result.added, added);
    QCOMPARE(result.renamed, renamed);
    // Every shown device was announced, once.
    for (int i : std::as_const(shown))
        QVERIFY(sync.bookkeeping().announcedDevices.contains(rows.at(i).key));
    // The items were not updated from the first result, so the steps could differ this time and
    // are not compared. The announcements must be empty regardless, because they hang on the
    // recorded keys alone.
    QCOMPARE(sync.sync(cycle, items, filter).found, QStringList{});
}

// "Gerät gefunden" is written once per device and address: again for a new
// address the device moved to by itself, not when the program moved it.
void TestTreeSync::announcedOncePerDeviceAndAddress()
{
    TreeSync sync;
    QList<DeviceRow> list = rows({{1, "A", "10.0.0.1", Mac1}, {2, "B", "10.0.0.2", Mac2}});
    TreeSync::Result result = sync.sync(cycleOf(list), {}, TreeFilter());
    QCOMPARE(result.found, (QStringList{found("A", "10.0.0.1"), found("B", "10.0.0.2")}));
    // The items are written by hand as the tree would hold them after carrying out the two add
    // steps.
    QList<TreeSync::Item> items{item(1, "A 10.0.0.1", Mac1), item(2, "B 10.0.0.2", Mac2)};
    QCOMPARE(sync.sync(cycleOf(list), items, TreeFilter()).found, QStringList{});

    // A reply from a new address.
    list[0] = row({1, "A", "10.0.0.5", Mac1});
    result = sync.sync(cycleOf(list), items, TreeFilter());
    QCOMPARE(result.found, QStringList{found("A", "10.0.0.5")});
    // Carries out the tie step of the last cycle, so the next one sees an item that already fits
    // its device.
    items[0] = item(1, "A 10.0.0.5", Mac1);
    QCOMPARE(sync.sync(cycleOf(list), items, TreeFilter()).found, QStringList{});

    // The program moved B: its announcement moves with it.
    sync.moveAnnouncement({QStringLiteral("10.0.0.2"), Mac2}, {QStringLiteral("10.0.0.9"), Mac2});
    list[1] = row({2, "B", "10.0.0.9", Mac2});
    result = sync.sync(cycleOf(list), items, TreeFilter());
    QCOMPARE(result.found, QStringList{});
    // The item of B still has the old address in its text, so it is tied again even though nothing
    // is announced.
    QCOMPARE(stepTexts(result, list), (QStringList{"keep #1 A 10.0.0.5", "tie #2 to B 10.0.0.9"}));
    // The old key is really gone, not just joined by the new one. A's former address, left by the
    // device itself, stays recorded, as the next check relies on.
    QVERIFY(!sync.bookkeeping().announcedDevices.contains({QStringLiteral("10.0.0.2"), Mac2}));

    // Back at an address it had before: nothing new.
    list[0] = row({1, "A", "10.0.0.1", Mac1});
    QCOMPARE(sync.sync(cycleOf(list), items, TreeFilter()).found, QStringList{});
}

void TestTreeSync::foundAgainAfterDelete_data()
{
    QTest::addColumn<QString>("firstMac");
    QTest::addColumn<QString>("againName");
    QTest::addColumn<QString>("againMac");
    QTest::newRow("the same device") << Mac1 << "A" << Mac1;
    QTest::newRow("another product, its own MAC") << Mac1 << "Gw" << Mac2;
    // Name aside, the device has the same IP and the same MAC text as before, so its key is
    // identical. It can only be found again if listDeleted clears the announcements.
    QTest::newRow("another product, both without MAC") << NoMac << "Gw" << NoMac;
    QTest::newRow("another product, both with the zero MAC") << ZeroMac << "Gw" << ZeroMac;
    QTest::newRow("the same device, zero MAC") << ZeroMac << "A" << ZeroMac;
}

// After the list is deleted, every device that answers is found again and
// said so, at an address the log has named before or not.
void TestTreeSync::foundAgainAfterDelete()
{
    QFETCH(QString, firstMac);
    QFETCH(QString, againName);
    QFETCH(QString, againMac);
    TreeSync sync;
    // Appending a 0 turns Mac2 into 2:0:0:0:0:20. B thus has a MAC of its own, and the row in
    // which Gw answers with Mac2 is not mistaken for B.
    const QList<DeviceRow> before = rows({{1, "A", "10.0.0.1", firstMac}, {2, "B", "10.0.0.2", Mac2 + u'0'}});
    QCOMPARE(sync.sync(cycleOf(before), {}, TreeFilter()).found,
             (QStringList{found("A", "10.0.0.1"), found("B", "10.0.0.2")}));

    // Both records have to go. With Mac1 still known, the same device would get no item, as no
    // item shows it; with its key still announced, it would get an item but no line in the log.
    sync.listDeleted();
    // Holds the UTF-8 bytes for as long as the pointers taken from it are in use; Spec stores the
    // bare pointer and does not copy the text.
    const QByteArray name = againName.toUtf8();
    const QList<DeviceRow> after = rows({{3, name.constData(), "10.0.0.1", againMac}});
    const TreeSync::Result result = sync.sync(cycleOf(after), {}, TreeFilter());
    QCOMPARE(stepTexts(result, after), QStringList{QStringLiteral("add ") + againName + QStringLiteral(" 10.0.0.1")});
    QCOMPARE(result.found, QStringList{found(name.constData(), "10.0.0.1")});
    // Once per device and address again.
    QList<TreeSync::Item> items{item(3, (name + " 10.0.0.1").constData(), againMac)};
    QCOMPARE(sync.sync(cycleOf(after), items, TreeFilter()).found, QStringList{});
}

// A removed device's MAC is no longer known, so its next appearance under
// a new object gets an item of its own; "mac unknown" is never forgotten
// that way (placeholders share it).
void TestTreeSync::removalLetsTheMacBackIn()
{
    TreeSync sync;
    sync.restore({{Mac1, Mac2, NoMac}, {}, 0});
    const QList<DeviceRow> list = rows({{5, "A", "10.0.0.1", Mac1}});
    // Mac1 is known and no item shows it, so the row is passed over. This is the state the removal
    // has to undo.
    QCOMPARE(stepTexts(sync.sync(cycleOf(list), {}, TreeFilter()), list), QStringList{});

    // Both MACs are handed over, but only Mac1 is dropped. The same list then leads to an add
    // step, which makes Mac1 known again.
    sync.devicesRemoved({Mac1, NoMac});
    QCOMPARE(sync.bookkeeping().knownMacs, (QSet<QString>{Mac2, NoMac}));
    const TreeSync::Result result = sync.sync(cycleOf(list), {}, TreeFilter());
    QCOMPARE(stepTexts(result, list), QStringList{"add A 10.0.0.1"});
    QCOMPARE(sync.bookkeeping().knownMacs, (QSet<QString>{Mac1, Mac2, NoMac}));
}

// A list file may spell a device's MAC with leading zeros: the device that
// answers under a new address is the one the loaded item shows.
void TestTreeSync::fileSpellingOfAMac()
{
    const QString fileMac = QStringLiteral("02:00:00:00:00:01");
    TreeSync sync;
    // The MAC is brought to the short spelling on loading: the check at the end expects Mac1, not
    // the text from the file.
    sync.listLoaded({DeviceKey{QStringLiteral("10.0.0.1"), fileMac}});
    const QList<DeviceRow> list = rows({{3, "A", "10.0.0.7", Mac1}});
    const TreeSync::Result result = sync.sync(cycleOf(list), {item(1, "A 10.0.0.1", fileMac)}, TreeFilter());
    QCOMPARE(stepTexts(result, list), QStringList{"tie #1 to A 10.0.0.7"});
    QCOMPARE(sync.bookkeeping().knownMacs, QSet<QString>{Mac1});
}

void TestTreeSync::loadedAndDeletedLists()
{
    TreeSync sync;
    // Starts with a known MAC, an announced device and a count of 4, so that each of the three can
    // be seen to be replaced, extended or left alone by the load.
    sync.restore({{Mac2}, {{QStringLiteral("10.0.0.2"), Mac2}}, 4});
    const DeviceKey loadedA{QStringLiteral("10.0.0.1"), Mac1};
    const DeviceKey placeholder{QStringLiteral("Added Device1"), NoMac};
    sync.listLoaded({loadedA, placeholder});
    // The loaded MACs replace the known ones (all of them, even the one
    // placeholders share); the announcements add up.
    QCOMPARE(sync.bookkeeping().knownMacs, (QSet<QString>{Mac1, NoMac}));
    QCOMPARE(sync.bookkeeping().announcedDevices,
             (QSet<DeviceKey>{{QStringLiteral("10.0.0.2"), Mac2}, loadedA, placeholder}));
    // Loading does not recount placeholders, although the list contains Added Device1; the next
    // number is still searched for above 4.
    QCOMPARE(sync.bookkeeping().placeholderCount, 4);

    // The tree is rebuilt from the loaded list: no device is found again.
    const QList<DeviceRow> list = rows({{1, "A", "10.0.0.1", Mac1}, {2, "Quennic", "Added Device1", NoMac}});
    const TreeSync::Result result = sync.sync(
        cycleOf(list), {item(1, "A 10.0.0.1", Mac1), item(2, "Quennic Added Device1", NoMac)}, TreeFilter());
    // listLoaded has entered both keys as announced, so the rows are shown without a line in the
    // log.
    QCOMPARE(result.found, QStringList{});
    QCOMPARE(result.shown, (QList<int>{0, 1}));

    sync.listDeleted();
    QVERIFY(sync.bookkeeping().knownMacs.isEmpty());
    // With the count back at 0, numbering starts again from 1 once the list is deleted.
    QCOMPARE(sync.bookkeeping().placeholderCount, 0);
    QCOMPARE(sync.bookkeeping().announcedDevices, QSet<DeviceKey>{});
}

void TestTreeSync::placeholderNumbers_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<int>("next");
    QTest::newRow("first") << 0 << QStringList{} << 1;
    // The count wins over gaps below it: number 2 is not in use, but with a count of 2 the search
    // starts at 3.
    QTest::newRow("after the count") << 2 << QStringList{"Added Device1"} << 3;
    // With a count of 0 the search passes 1 and 2, which are taken, and stops at 3. That 4 is
    // taken as well does not matter.
    QTest::newRow("numbers in use skipped")
        << 0 << QStringList{"Added Device1", "Added Device2", "Added Device4"} << 3;
    // The set holds the addresses of all kinds of devices; one that is not of the placeholder form
    // takes no number.
    QTest::newRow("an address is no number") << 0 << QStringList{"10.0.0.1"} << 1;
}

void TestTreeSync::placeholderNumbers()
{
    QFETCH(int, count);
    QFETCH(QStringList, used);
    QFETCH(int, next);
    TreeSync sync;
    sync.restore({{}, {}, count});
    QCOMPARE(sync.nextPlaceholder(QSet<QString>(used.cbegin(), used.cend())), next);
    // Asking for a number does not reserve it. Two calls without placeholderAdded between them
    // give the same answer.
    QCOMPARE(sync.bookkeeping().placeholderCount, count);
    const DeviceKey key{QStringLiteral("Added Device%1").arg(next), QStringLiteral("mac unknown")};
    // Sets the count to the number used instead of adding one: from 0 with 3 as the next free
    // number, it jumps to 3.
    sync.placeholderAdded(next, key);
    QCOMPARE(sync.bookkeeping().placeholderCount, next);
    // Its own line said it was added: it is not announced as found.
    QVERIFY(sync.bookkeeping().announcedDevices.contains(key));
    // A removal does not lower the count.
    sync.devicesRemoved({NoMac});
    // Passing an empty set shows that the count alone keeps the number from being given out again.
    QCOMPARE(sync.nextPlaceholder({}), next + 1);
}

// The aging pass on a real store: only shown devices the last ArtPoll
// addressed lose one, down to 1; a position whose device changed since the
// rows were read is left alone; the counts follow the aged counters.
void TestTreeSync::agingPass()
{
    DeviceStore store;
    const auto device = [](const char *name, const char *ip, const QString &mac, const char *location, int counter) {
        auto *d = new Device;
        d->setShortname(QString::fromUtf8(name));
        d->setIP(QString::fromUtf8(ip));
        d->setMAC(mac);
        d->setLocation(QString::fromUtf8(location));
        d->setAlive_cnt(counter);
        return d;
    };
    {
        // Each block ends its locked handle before the next one is taken, and sync runs on the
        // copied rows without any handle. The list may therefore change between read and age,
        // which this test brings about on purpose.
        auto locked = store.lock();
        locked.append(device("A", "10.0.0.1", Mac1, "Hall", 12));
        locked.append(device("B", "10.0.0.2", Mac2, "Hall", 2));
        locked.append(device("C", "10.0.0.3", QStringLiteral("2:0:0:0:0:3"), "Hall", 1));
        locked.append(device("D", "10.0.0.4", QStringLiteral("2:0:0:0:0:4"), "Stage", 12)); // hidden
        locked.append(device("E", "10.0.0.5", QStringLiteral("2:0:0:0:0:5"), "Hall", 7));  // not polled
        // Position 4, device E, is left out, and read turns that into a false flag at the end of
        // addressed.
        locked.setPolledIndices({0, 1, 2, 3});
    }
    TreeSync::Cycle cycle;
    {
        auto locked = store.lock();
        cycle = TreeSync::read(locked);
    }
    QCOMPARE(cycle.rows.size(), 5);
    QCOMPARE(cycle.addressed, (std::vector<bool>{true, true, true, true, false}));
    // The devices were created without an id, yet the rows read from the store have one.
    QVERIFY(!cycle.rows.at(0).id.isNull());

    TreeFilter filter;
    filter.locationIndex = 1;
    filter.locationText = QStringLiteral("Hall");
    TreeSync sync;
    const TreeSync::Result result = sync.sync(cycle, {}, filter);
    // There are no items, so the filter decides over every device and drops D at position 3. E is
    // shown but missing from aging, as it was not polled.
    QCOMPARE(result.shown, (QList<int>{0, 1, 2, 4}));
    QCOMPARE(agingPositions(result), (QList<int>{0, 1, 2}));

    // B's position now holds another device.
    {
        auto locked = store.lock();
        QList<Device *> list = locked.devices();
        list[1] = device("B2", "10.0.0.12", QStringLiteral("2:0:0:0:0:12"), "Hall", 9);
        locked.setList(list);
    }
    TreeSync::Counts counts;
    {
        auto locked = store.lock();
        // Takes the positions from the earlier result and checks each stored key against the
        // device now in the store before lowering its counter.
        counts = TreeSync::age(locked, result.aging);
    }
    QList<int> counters;
    {
        auto locked = store.lock();
        for (const Device *d : locked.devices())
            counters.append(d->getAlive_cnt());
    }
    // A drops from 12 to 11. B2 keeps 9 because its key does not fit, C is at the floor of 1
    // already, D is hidden and E was not polled.
    QCOMPARE(counters, (QList<int>{11, 9, 1, 12, 7}));
    QCOMPARE(counts.devices, 5);
    // All five devices are counted, hidden or not. The one that is not active is C, whose counter
    // stands at 1.
    QCOMPARE(counts.active, 4);
}

QTEST_GUILESS_MAIN(TestTreeSync)
#include "test_treesync.moc"
