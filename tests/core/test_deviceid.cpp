// The store's device ids: one serial per listed device that stays across
// promotion, address change and name change, comes back with the device's
// usable MAC, and is never shared by devices without one.

#include "replybytes.h"
#include "sim/fakeartnetlink.h"

#include "model/devices/deviceid.h"
#include "model/devices/products.h"
#include "model/devices/promotion.h"
#include "model/discovery/devicelist.h"

#include <QtTest>

// Each test builds its own list over a fake link, so ids never pass from one test to another. A
// slot whose name ends in _data is not run as a test: Qt Test calls it first to supply the rows
// for the slot of the same name without the ending.
class TestDeviceId : public QObject
{
    Q_OBJECT
private slots:
    void staysAcrossPromotionAddressAndName();
    void macComesBack_data();
    void macComesBack();
    void loadedListTakesFormerIds();
    void noUsableMacGivesDistinctIds_data();
    void noUsableMacGivesDistinctIds();
    void copiesHaveNoId();
    void idOfRetiredObjectGoesAtRelease();
};

namespace {

// The length is passed because the first byte is zero: without it the constructor would stop there
// and give an empty array. MacA and MacB differ in the last byte alone, so an id has to follow the
// whole MAC.
const QByteArray MacA("\x00\x50\xC2\x0A\x1B\xFF", 6);
const QByteArray MacB("\x00\x50\xC2\x0A\x1B\x01", 6);

// Feeds the list a batch of one reply whose sender is the address the reply names. The tests call
// it only when they hold no lock on the list.
void decode(DeviceList &list, const QString &ip, const QByteArray &mac, const QByteArray &name)
{
    list.decodeDatagrams({{ReplyBytes::artPollReply(ip, mac, name), QHostAddress(ip)}});
}

// The caller gets a bare object. Every one made here goes to a list through append, setList or
// replaceDevice, which owns it from then on, so no test deletes one.
Device *device(const QString &ip, const QString &mac)
{
    auto *d = new Device;
    d->setIP(ip);
    d->setMAC(mac);
    return d;
}

} // namespace

void TestDeviceId::staysAcrossPromotionAddressAndName()
{
    FakeArtNetLink link;
    DeviceList list{link};
    decode(list, QStringLiteral("127.0.0.5"), MacA, "Node1");
    decode(list, QStringLiteral("127.0.0.6"), MacB, "Node2");
    // The ids are declared outside the braces because they are compared after the lock is given
    // up. The braces end each holding before the next decode.
    DeviceId id;
    DeviceId other;
    {
        auto locked = list.lock();
        QCOMPARE(locked.devices().size(), 2);
        id = locked.idOf(locked.devices().at(0));
        other = locked.idOf(locked.devices().at(1));
        QVERIFY(!id.isNull());
        QVERIFY(!other.isNull());
        QVERIFY(id != other);
        QCOMPARE(locked.find(id), locked.devices().at(0));
    }

    // A reply with a new short name, then one from a new address that the
    // MAC merges into the same device.
    decode(list, QStringLiteral("127.0.0.5"), MacA, "Renamed");
    decode(list, QStringLiteral("127.0.0.9"), MacA, "Renamed");
    {
        auto locked = list.lock();
        QCOMPARE(locked.devices().size(), 2);
        Device *moved = locked.find(id);
        QVERIFY(moved);
        QCOMPARE(moved->getIP(), QStringLiteral("127.0.0.9"));
        QCOMPARE(moved->getShortname(), QStringLiteral("Renamed"));
        QCOMPARE(locked.idOf(moved), id);
    }

    // Promotion puts another object in its place: the id goes with it.
    {
        auto locked = list.lock();
        Device *source = locked.find(id);
        Device *promoted = promoteToQuennic(source);
        // The promoted object is a different pointer, so the id can only stay if replaceDevice
        // hands it over. The neighbour's id is checked afterwards because the swap must not
        // disturb other positions.
        QVERIFY(locked.replaceDevice(source, promoted));
        QCOMPARE(locked.find(id), promoted);
        QCOMPARE(locked.idOf(promoted), id);
        QCOMPARE(locked.idOf(locked.devices().at(1)), other);
    }
}

void TestDeviceId::macComesBack_data()
{
    QTest::addColumn<bool>("released");
    // In this row the removed object still exists when the device answers again. In the other it
    // has been freed, so the id must be remembered apart from the object.
    QTest::newRow("before the release point") << false;
    QTest::newRow("after the release point") << true;
}

void TestDeviceId::macComesBack()
{
    QFETCH(bool, released);
    FakeArtNetLink link;
    DeviceList list{link};
    decode(list, QStringLiteral("127.0.0.5"), MacA, "Node1");
    decode(list, QStringLiteral("127.0.0.6"), MacB, "Node2");
    DeviceId id;
    QString mac;
    {
        auto locked = list.lock();
        id = locked.idOf(locked.devices().at(0));
        mac = locked.devices().at(0)->getMAC();
        // The key needs both address and MAC. The MAC text is read from the device itself, so it
        // has the spelling that discovery wrote.
        QCOMPARE(locked.removeByKey({QStringLiteral("127.0.0.5"), mac}).size(), 1);
        QVERIFY(!locked.find(id));
        if (released)
            locked.releaseRetired();
    }
    // Back, from another address and under another name.
    decode(list, QStringLiteral("127.0.0.7"), MacA, "Back");
    auto locked = list.lock();
    QCOMPARE(locked.devices().size(), 2);
    // Removing the first device moved MacB's device to position 0, so the one that came back is
    // appended at position 1.
    Device *back = locked.devices().at(1);
    QCOMPARE(back->getIP(), QStringLiteral("127.0.0.7"));
    QCOMPARE(locked.idOf(back), id);
    QCOMPARE(locked.find(id), back);
}

void TestDeviceId::loadedListTakesFormerIds()
{
    FakeArtNetLink link;
    DeviceList list{link};
    decode(list, QStringLiteral("127.0.0.5"), MacA, "Node1");
    decode(list, QStringLiteral("127.0.0.6"), MacB, "Node2");
    DeviceId idA;
    DeviceId idB;
    QString macA;
    {
        auto locked = list.lock();
        idA = locked.idOf(locked.devices().at(0));
        idB = locked.idOf(locked.devices().at(1));
        macA = locked.devices().at(0)->getMAC();
        // Emptying the list only retires both objects; the release then frees them. What the
        // loaded devices get back can therefore only come from what the list remembers by MAC.
        locked.setList({});
        locked.releaseRetired();
    }
    // A loaded list: device A at another address, a device never seen, and
    // a second object with A's MAC, which cannot take A's id as well.
    auto locked = list.lock();
    // The first and third entries both carry A's MAC. The first in list order takes the former id
    // and the third gets a new one. The entry between them has a usable MAC that this list has not
    // met.
    locked.setList({device(QStringLiteral("127.0.0.20"), macA), device(QStringLiteral("127.0.0.21"), "1:2:3:4:5:6"),
                    device(QStringLiteral("127.0.0.22"), macA)});
    const QList<Device *> &loaded = locked.devices();
    QCOMPARE(locked.idOf(loaded.at(0)), idA);
    const DeviceId fresh = locked.idOf(loaded.at(1));
    const DeviceId second = locked.idOf(loaded.at(2));
    QVERIFY(!fresh.isNull() && !second.isNull());
    // Both new ids are also compared with idB: B is not in the loaded list, but its id must not be
    // given to another device.
    QVERIFY(fresh != idA && fresh != idB && second != idA && second != idB && fresh != second);
    for (const Device *d : loaded)
        QCOMPARE(locked.find(locked.idOf(d)), d);
    QVERIFY(!locked.find(idB));
}

void TestDeviceId::noUsableMacGivesDistinctIds_data()
{
    QTest::addColumn<QString>("mac");
    // Six zero bytes are well formed, yet they count as no MAC, just like the two texts below that
    // hold no bytes at all.
    QTest::newRow("all zero") << QStringLiteral("0:0:0:0:0:0");
    QTest::newRow("unknown") << QStringLiteral("mac unknown");
    QTest::newRow("empty") << QString();
}

void TestDeviceId::noUsableMacGivesDistinctIds()
{
    QFETCH(QString, mac);
    FakeArtNetLink link;
    DeviceList list{link};
    DeviceId first;
    {
        auto locked = list.lock();
        locked.append(device(QStringLiteral("127.0.0.5"), mac));
        locked.append(device(QStringLiteral("127.0.0.6"), mac));
        first = locked.idOf(locked.devices().at(0));
        QVERIFY(!first.isNull());
        QVERIFY(locked.idOf(locked.devices().at(1)) != first);
        // Removed and back: such a MAC names no device, so a new id.
        locked.removeIf([](const Device &d) { return d.getIP() == QLatin1String("127.0.0.5"); });
        locked.append(device(QStringLiteral("127.0.0.5"), mac));
        const DeviceId back = locked.idOf(locked.devices().at(1));
        QVERIFY(!back.isNull());
        QVERIFY(back != first);
        QVERIFY(back != locked.idOf(locked.devices().at(0)));
    }
    // Over the wire as well: two nodes that report no MAC.
    if (mac == QLatin1String("0:0:0:0:0:0")) {
        // Only the all-zero row gets here, since six zero bytes in a reply are the wire form of
        // that text. The equal MACs must not merge the two replies into one device, as MacA's
        // replies are merged in the first test.
        DeviceList wired{link};
        decode(wired, QStringLiteral("127.0.0.5"), QByteArray(6, '\0'), "Zero1");
        decode(wired, QStringLiteral("127.0.0.6"), QByteArray(6, '\0'), "Zero2");
        auto locked = wired.lock();
        QCOMPARE(locked.devices().size(), 2);
        QVERIFY(locked.idOf(locked.devices().at(0)) != locked.idOf(locked.devices().at(1)));
    }
}

void TestDeviceId::copiesHaveNoId()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *listed = device(QStringLiteral("127.0.0.5"), QStringLiteral("0:50:C2:A:1B:FF"));
    // The lock lasts only to the end of this statement, which lets the test take it again below.
    list.lock().append(listed);
    Device copy;
    copy.setIP(listed->getIP());
    copy.setMAC(listed->getMAC());
    auto locked = list.lock();
    QVERIFY(!locked.idOf(listed).isNull());
    // An id belongs to the listed object, not to its contents: the copy has the same address and
    // MAC and still gets a null id.
    QVERIFY(locked.idOf(&copy).isNull());
    // A null id must find nothing, or the id of an unlisted copy would lead to some listed device.
    QVERIFY(!locked.find(DeviceId()));
}

void TestDeviceId::idOfRetiredObjectGoesAtRelease()
{
    FakeArtNetLink link;
    DeviceList list{link};
    auto locked = list.lock();
    Device *old = device(QStringLiteral("127.0.0.5"), QStringLiteral("0:50:C2:A:1B:FF"));
    locked.append(old);
    const DeviceId id = locked.idOf(old);
    Device *replacement = device(QStringLiteral("127.0.0.5"), QStringLiteral("0:50:C2:A:1B:FF"));
    QVERIFY(locked.replaceDevice(old, replacement));
    // Until the release point the retired object still answers for it.
    QCOMPARE(locked.idOf(old), id);
    // During this time two objects answer with the same id, but find leads only to the listed one.
    QCOMPARE(locked.find(id), replacement);
    // The count is 1 because only the replaced object was retired. It is freed here, so the old
    // pointer must not be used below.
    QCOMPARE(locked.releaseRetired(), 1);
    QCOMPARE(locked.idOf(replacement), id);
}

QTEST_GUILESS_MAIN(TestDeviceId)
#include "test_deviceid.moc"
