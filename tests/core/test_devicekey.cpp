#include "model/devices/device.h"
#include "monitor/core/devicekey.h"
#include "monitor/core/monitortexts.h"

#include <QtTest>

class TestDeviceKey : public QObject
{
    Q_OBJECT
private slots:
    void addressOfTreeKey_data();
    void addressOfTreeKey();
    void lookupKeys();
    void similarAddressesAreDistinct();
    void indexFirstItemWins();
    void staleIndexRebuildsOnce();
    void texts();
    void deviceFound();
};

void TestDeviceKey::addressOfTreeKey_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("address");
    QTest::newRow("plain") << "Node1 192.168.0.5" << "192.168.0.5";
    QTest::newRow("blanks in name") << "Stage left 1 10.0.0.1" << "10.0.0.1";
    QTest::newRow("placeholder") << "Quennic Added Device12" << "Added Device12";
    QTest::newRow("no blank") << "10.0.0.1" << "10.0.0.1";
}

void TestDeviceKey::addressOfTreeKey()
{
    QFETCH(QString, key);
    QFETCH(QString, address);
    QCOMPARE(DeviceKeys::addressOfTreeKey(key), address);
}

void TestDeviceKey::lookupKeys()
{
    Device d;
    d.setShortname(QStringLiteral("Node2"));
    d.setIP(QStringLiteral("192.168.0.9"));
    d.setMAC(QStringLiteral("0:50:C2:A:1B:FF"));
    const QString mac = d.getMAC();
    QCOMPARE(DeviceKeys::lookupKeys(d), (QList<DeviceKey>{{"192.168.0.9", mac}}));
    QCOMPARE(DeviceKeys::treeKey(d.getShortname(), d.getIP()), d.treeKey());

    // Discovery moved the device (MAC merge): its item still stands under
    // the old address.
    d.setTree_label(QStringLiteral("Node1 192.168.0.5"));
    QCOMPARE(DeviceKeys::lookupKeys(d),
             (QList<DeviceKey>{{"192.168.0.9", mac}, {"192.168.0.5", mac}}));

    // A pending transfer to a new address comes before the old label.
    d.setNew_IP(QStringLiteral("192.168.0.20"));
    QCOMPARE(DeviceKeys::lookupKeys(d),
             (QList<DeviceKey>{{"192.168.0.9", mac}, {"192.168.0.20", mac}, {"192.168.0.5", mac}}));

    // Only the short name changed: nothing new to look under.
    d.setNew_IP(QString());
    d.setTree_label(QStringLiteral("Node1 192.168.0.9"));
    QCOMPARE(DeviceKeys::lookupKeys(d), (QList<DeviceKey>{{"192.168.0.9", mac}}));
}

void TestDeviceKey::similarAddressesAreDistinct()
{
    DeviceItemIndex<int> index([] {
        return QList<std::pair<DeviceKey, int>>{
            {{"10.0.0.10", "m10"}, 10},
            {{"10.0.0.1", "m1"}, 1},
            {{"Added Device1", "mac unknown"}, 100},
            {{"Added Device11", "mac unknown"}, 110},
        };
    });
    QCOMPARE(index.find(DeviceKey{"10.0.0.1", "m1"}), 1);
    QCOMPARE(index.find(DeviceKey{"10.0.0.10", "m10"}), 10);
    QCOMPARE(index.find(DeviceKey{"10.0.0.1", "m10"}), 0);
    QCOMPARE(index.find(DeviceKey{"Added Device1", "mac unknown"}), 100);
    QCOMPARE(index.find(DeviceKey{"Added Device11", "mac unknown"}), 110);
    QCOMPARE(index.find(DeviceKey{"10.0.0", "m1"}), 0);
}

void TestDeviceKey::indexFirstItemWins()
{
    DeviceItemIndex<int> index([] {
        return QList<std::pair<DeviceKey, int>>{{{"a", "m"}, 1}, {{"a", "m"}, 2}};
    });
    QCOMPARE(index.find(DeviceKey{"a", "m"}), 1);
    index.insert({"a", "m"}, 3);
    QCOMPARE(index.find(DeviceKey{"a", "m"}), 1);
    index.insert({"b", "m"}, 4);
    QCOMPARE(index.find(QList<DeviceKey>{{"c", "m"}, {"b", "m"}, {"a", "m"}}), 4);
    QCOMPARE(index.size(), 2);
}

void TestDeviceKey::staleIndexRebuildsOnce()
{
    QList<std::pair<DeviceKey, int>> items;
    int reads = 0;
    DeviceItemIndex<int> index([&] {
        ++reads;
        return items;
    });
    QCOMPARE(index.find(DeviceKey{"a", "m"}), 0);
    QCOMPARE(reads, 1);
    // Items added by their owner through the index cost no rebuild.
    for (int i = 1; i <= 100; ++i) {
        const DeviceKey k{QString::number(i), "m"};
        items.append({k, i});
        index.insert(k, i);
        QCOMPARE(index.find(k), i);
    }
    QCOMPARE(reads, 1);
    // Items removed behind its back: marked stale (many times), read once.
    items.removeFirst();
    for (int i = 0; i < 10; ++i)
        index.markStale();
    QCOMPARE(index.find(DeviceKey{"1", "m"}), 0);
    QCOMPARE(index.find(DeviceKey{"2", "m"}), 2);
    QCOMPARE(reads, 2);
}

void TestDeviceKey::texts()
{
    QCOMPARE(MonitorTexts::windowTitle(0, 0), QStringLiteral("Lumivark"));
    QCOMPARE(MonitorTexts::windowTitle(3, 2), QStringLiteral("Lumivark (Geräte: 3, aktiv: 2)"));
    QCOMPARE(MonitorTexts::deviceCount(1000, 0), QStringLiteral("Geräte: 1000 Aktiv: 0"));
    QCOMPARE(MonitorTexts::artPollActive(7), QStringLiteral("ArtPoll aktiv (Pakete gesendet: 7)"));
    QCOMPARE(MonitorTexts::phantomTitle(), QStringLiteral("Lumivark (Phantommodus)"));
    QCOMPARE(MonitorTexts::artPollInactive(), QStringLiteral("ArtPoll inaktiv"));
    QCOMPARE(MonitorTexts::pollingStopped(), QStringLiteral("Polling beendet. Phantommodus aktiv."));
    QCOMPARE(MonitorTexts::pollingRestarted(), QStringLiteral("Phantommodus deaktiviert. Starte Polling."));
}

void TestDeviceKey::deviceFound()
{
    QCOMPARE(MonitorTexts::deviceFound(QStringLiteral("Node1"), QStringLiteral("10.0.0.1")),
             QStringLiteral("Gerät gefunden : Node1 mit IP: 10.0.0.1"));
    // A name cannot smuggle a placeholder into the address.
    QCOMPARE(MonitorTexts::deviceFound(QStringLiteral("<b>%2</b>"), QStringLiteral("10.0.0.1")),
             QStringLiteral("Gerät gefunden : <b>%2</b> mit IP: 10.0.0.1"));
}

QTEST_GUILESS_MAIN(TestDeviceKey)
#include "test_devicekey.moc"
