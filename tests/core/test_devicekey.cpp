/*
 * Checks how devices are told apart by address and MAC, how the monitor's lookup table stays
 * current, and what its texts say. The index gets its pairs from a callback, keeps them, and asks
 * again only after it was marked stale. Its keys treat different spellings of one six-byte MAC as
 * equal, and comparison, hashing and the normalised text have to agree on that. One table of MAC
 * pairs therefore drives both the direct comparison and the test of keys and sets. The tests share
 * no state and need no particular order.
 */
#include "model/devices/device.h"
#include "model/devices/devicekey.h"
#include "monitor/core/deviceitemindex.h"
#include "monitor/core/monitortexts.h"

#include <QtTest>

class TestDeviceKey : public QObject
{
    Q_OBJECT
private slots:
    void similarAddressesAreDistinct();
    void indexFirstItemWins();
    void staleIndexRebuildsOnce();
    void texts();
    void deviceFound();
    void sameMac_data();
    void sameMac();
    void oneDeviceWhateverItsSpelling_data();
    void oneDeviceWhateverItsSpelling();
};

void TestDeviceKey::similarAddressesAreDistinct()
{
    // Plain numbers serve as the items. A key that is not found gives 0, so no item here has that
    // value.
    DeviceItemIndex<int, DeviceKey> index([] {
        return QList<std::pair<DeviceKey, int>>{
            {{"10.0.0.10", "m10"}, 10},
            {{"10.0.0.1", "m1"}, 1},
            {{"Added Device1", "mac unknown"}, 100},
            {{"Added Device11", "mac unknown"}, 110},
        };
    });
    QCOMPARE(index.find(DeviceKey{"10.0.0.1", "m1"}), 1);
    QCOMPARE(index.find(DeviceKey{"10.0.0.10", "m10"}), 10);
    // Both halves exist in the table but belong to different devices, so the pair must find
    // nothing.
    QCOMPARE(index.find(DeviceKey{"10.0.0.1", "m10"}), 0);
    // This address is the beginning of the next one and both have the same MAC text, so only a
    // comparison of the whole address separates them.
    QCOMPARE(index.find(DeviceKey{"Added Device1", "mac unknown"}), 100);
    QCOMPARE(index.find(DeviceKey{"Added Device11", "mac unknown"}), 110);
    QCOMPARE(index.find(DeviceKey{"10.0.0", "m1"}), 0);
}

void TestDeviceKey::indexFirstItemWins()
{
    DeviceItemIndex<int, DeviceKey> index([] {
        return QList<std::pair<DeviceKey, int>>{{{"a", "m"}, 1}, {{"a", "m"}, 2}};
    });
    QCOMPARE(index.find(DeviceKey{"a", "m"}), 1);
    // Inserting under a known key is ignored: the index goes on answering 1, the first item it
    // read for that key.
    index.insert({"a", "m"}, 3);
    QCOMPARE(index.find(DeviceKey{"a", "m"}), 1);
    index.insert({"b", "m"}, 4);
    QCOMPARE(index.find(DeviceKey{"b", "m"}), 4);
    // The size counts keys, not offers: four items were offered, under two keys.
    QCOMPARE(index.size(), 2);
}

void TestDeviceKey::staleIndexRebuildsOnce()
{
    QList<std::pair<DeviceKey, int>> items;
    int reads = 0;
    // The callback captures the items and the counter by reference, so each read sees the items as
    // they are at that moment. Both are declared first because they must outlive the index.
    DeviceItemIndex<int, DeviceKey> index([&] {
        ++reads;
        return items;
    });
    // The first lookup triggers the first read, even though there is nothing to read yet.
    QCOMPARE(index.find(DeviceKey{"a", "m"}), 0);
    QCOMPARE(reads, 1);
    // Items added by their owner through the index cost no rebuild.
    for (int i = 1; i <= 100; ++i) {
        const DeviceKey k{QString::number(i), "m"};
        items.append({k, i});
        // The item goes into the owner's list and into the index. Without this insert the index
        // would not know of it, since nothing marks it stale.
        index.insert(k, i);
        QCOMPARE(index.find(k), i);
    }
    QCOMPARE(reads, 1);
    // Items removed behind its back: marked stale (many times), read once.
    items.removeFirst();
    // Marking does not read anything; the next lookup does. Ten marks therefore cost one read,
    // which brings the counter from 1 to 2.
    for (int i = 0; i < 10; ++i)
        index.markStale();
    QCOMPARE(index.find(DeviceKey{"1", "m"}), 0);
    QCOMPARE(index.find(DeviceKey{"2", "m"}), 2);
    QCOMPARE(reads, 2);
}

void TestDeviceKey::texts()
{
    // With no devices the title leaves out the counts altogether, while deviceCount prints a zero.
    QCOMPARE(MonitorTexts::windowTitle(0, 0), QStringLiteral("Lumivark"));
    QCOMPARE(MonitorTexts::windowTitle(3, 2), QStringLiteral("Lumivark (Geräte: 3, aktiv: 2)"));
    QCOMPARE(MonitorTexts::deviceCount(1000, 0), QStringLiteral("Geräte: 1000 Aktiv: 0"));
    QCOMPARE(MonitorTexts::artPollActive(7), QStringLiteral("ArtPoll aktiv (Pakete gesendet: 7)"));
    QCOMPARE(MonitorTexts::phantomTitle(), QStringLiteral("Lumivark (Phantommodus)"));
    QCOMPARE(MonitorTexts::artPollInactive(), QStringLiteral("ArtPoll inaktiv"));
    QCOMPARE(MonitorTexts::pollingStopped(), QStringLiteral("Polling beendet. Phantommodus aktiv."));
    QCOMPARE(MonitorTexts::pollingRestarted(), QStringLiteral("Phantommodus deaktiviert. Starte Polling."));
}

// The second case has %2 inside the name. If name and address were filled in one after the other,
// the address would also land in the name, so both must go in as one step.
void TestDeviceKey::deviceFound()
{
    QCOMPARE(MonitorTexts::deviceFound(QStringLiteral("Node1"), QStringLiteral("10.0.0.1")),
             QStringLiteral("Gerät gefunden : Node1 mit IP: 10.0.0.1"));
    // A name cannot smuggle a placeholder into the address.
    QCOMPARE(MonitorTexts::deviceFound(QStringLiteral("<b>%2</b>"), QStringLiteral("10.0.0.1")),
             QStringLiteral("Gerät gefunden : <b>%2</b> mit IP: 10.0.0.1"));
}

void TestDeviceKey::sameMac_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("discovery's text and a file's") << "0:50:C2:A:1B:FF" << "00:50:c2:0a:1b:ff" << true;
    QTest::newRow("dashes") << "0:50:C2:A:1B:FF" << "00-50-C2-0A-1B-FF" << true;
    QTest::newRow("last byte differs") << "0:50:C2:A:1B:FF" << "0:50:C2:A:1B:FE" << false;
    // The same six values with the first two swapped: position counts, not just which bytes occur.
    QTest::newRow("bytes in another order") << "0:50:C2:A:1B:FF" << "50:0:C2:A:1B:FF" << false;
    // Byte by byte these would be equal, but five bytes are no MAC, so the texts are compared and
    // "A" differs from "0A".
    QTest::newRow("five bytes: as texts") << "0:50:C2:A:1B" << "00:50:C2:0A:1B" << false;
    QTest::newRow("no MAC: as texts") << "mac unknown" << "mac unknown" << true;
    // 1FF does not fit in a byte. Cutting it down to FF would wrongly make the two equal.
    QTest::newRow("three digits: as texts") << "0:50:C2:A:1B:1FF" << "0:50:C2:A:1B:FF" << false;
}

// Two MAC texts name one device whatever leading zeros, case or separator
// a file or discovery wrote; anything that is not six bytes compares as
// its text.
void TestDeviceKey::sameMac()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(DeviceKey::sameMac(a, b), same);
    // The answer must not depend on which spelling comes first.
    QCOMPARE(DeviceKey::sameMac(b, a), same);
}

void TestDeviceKey::oneDeviceWhateverItsSpelling_data()
{
    // Qt Test adds columns and rows to the test whose data it is collecting, so this call gives
    // the same table to the second test.
    sameMac_data();
}

// A key, a table keyed by MAC and a set of keys take a file's spelling of a
// device's MAC for discovery's: the same device, found in each.
void TestDeviceKey::oneDeviceWhateverItsSpelling()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(DeviceKey::macKey(a) == DeviceKey::macKey(b), same);
    const DeviceKey x{QStringLiteral("10.0.0.1"), a};
    const DeviceKey y{QStringLiteral("10.0.0.1"), b};
    QCOMPARE(x == y, same);
    // A set looks up by hash before it compares, so equal keys need equal hashes. Hashing the MAC
    // as it was written would miss the other spelling.
    QCOMPARE(QSet<DeviceKey>{x}.contains(y), same);
    // Another address is another key whatever the MAC.
    QVERIFY(!(x == DeviceKey{QStringLiteral("10.0.0.2"), a}));
    // Discovery's own spelling is the key's.
    QCOMPARE(DeviceKey::macKey(QStringLiteral("00:50:c2:0a:1b:05")), QStringLiteral("0:50:C2:A:1B:5"));
}

QTEST_GUILESS_MAIN(TestDeviceKey)
#include "test_devicekey.moc"
