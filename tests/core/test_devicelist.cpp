#include "model/devices/device.h"
#include "model/discovery/devicelist.h"
#include "model/devices/networknode.h"
#include "model/devices/offline.h"
#include "model/net/udpartnetlink.h"
#include "sim/fakeartnetlink.h"

#include "replybytes.h"

#include <QHostAddress>
#include <QPointer>
#include <QProcess>
#include <QtTest>

class TestDeviceList : public QObject
{
    Q_OBJECT
private slots:
    void emptyAndCopy();
    void replaceKeepsPositionAndOld();
    void replaceOfAbsentDevice();
    void setListRetiresAndAdopts();
    void readModifyWriteUnderOneLock();
    void offlineDevice();
    void releaseAndBindFlags();
    void findAndRemoveByKey();
    void addressLookupsFollowWrites();
    void agingFollowsIdentity();
    void listedAddressTellsItsMac_data();
    void listedAddressTellsItsMac();
    void mergedByMacWhateverItsSpelling();
    void silenceAll();
    void releaseRetiredKeepsListed();
    void sharedObjectOutlivesRelease();
    void secondLockInOneThreadIsCaught();
    void lockTwiceChild();
};

static Device *device(const QString &ip)
{
    auto *d = new Device;
    d->setIP(ip);
    return d;
}

void TestDeviceList::emptyAndCopy()
{
    FakeArtNetLink link;
    DeviceList list{link};
    QVERIFY(list.getList().isEmpty());
    QVERIFY(list.getPolledIndices().isEmpty());
    QCOMPARE(list.getCycleCounter(), 0);
    QVERIFY(!list.isBound());

    QList<Device *> copy = list.getList();
    Device spare;
    copy.append(&spare);
    QVERIFY(list.getList().isEmpty());
}

void TestDeviceList::replaceKeepsPositionAndOld()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *a = device(QStringLiteral("10.0.0.1"));
    Device *b = device(QStringLiteral("10.0.0.2"));
    Device *c = device(QStringLiteral("10.0.0.3"));
    list.setList({a, b, c});
    const QList<Device *> heldByGui = list.getList();

    Device *b2 = device(QStringLiteral("10.0.0.2"));
    b2->setShortname(QStringLiteral("promoted"));
    QVERIFY(list.replaceDevice(b, b2));
    QCOMPARE(list.getList(), (QList<Device *>{a, b2, c}));
    // The old object stays usable for whoever still holds it.
    QCOMPARE(heldByGui.at(1)->getIP(), QStringLiteral("10.0.0.2"));
    QCOMPARE(list.ownedCount(), 4);

    // Replacing an object by itself changes nothing.
    QVERIFY(list.replaceDevice(b2, b2));
    QCOMPARE(list.getList(), (QList<Device *>{a, b2, c}));
    QCOMPARE(list.ownedCount(), 4);
}

void TestDeviceList::replaceOfAbsentDevice()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *a = device(QStringLiteral("10.0.0.1"));
    list.setList({a});
    Device *a2 = device(QStringLiteral("10.0.0.1"));
    QVERIFY(list.replaceDevice(a, a2));
    // A second promotion of the same source finds it gone; its object is
    // kept (the caller may still use it) but not listed.
    Device *a3 = device(QStringLiteral("10.0.0.1"));
    QVERIFY(!list.replaceDevice(a, a3));
    QCOMPARE(list.getList(), QList<Device *>{a2});
    QCOMPARE(list.ownedCount(), 3);
    QVERIFY(!list.replaceDevice(a2, nullptr));
}

void TestDeviceList::setListRetiresAndAdopts()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *a = device(QStringLiteral("10.0.0.1"));
    Device *b = device(QStringLiteral("10.0.0.2"));
    list.setList({a, b});
    Device *loaded = device(QStringLiteral("10.0.0.9"));
    list.setList({loaded, nullptr, b});
    QCOMPARE(list.getList(), (QList<Device *>{loaded, b}));
    QCOMPARE(list.ownedCount(), 3);
    QCOMPARE(a->getIP(), QStringLiteral("10.0.0.1")); // retired, still alive
    // Putting a retired object back does not adopt it twice.
    list.setList({a});
    QCOMPARE(list.ownedCount(), 3);
}

void TestDeviceList::readModifyWriteUnderOneLock()
{
    FakeArtNetLink link;
    DeviceList list{link};
    list.setList({device(QStringLiteral("10.0.0.1")), device(QStringLiteral("10.0.0.2"))});
    {
        auto locked = list.lock();
        QList<Device *> l = locked.devices();
        l.removeAt(0);
        QCOMPARE(locked.findByIP(QStringLiteral("10.0.0.2")), l.first());
        QVERIFY(!locked.findByIP(QStringLiteral("10.0.0.3")));
        locked.setList(l);
    }
    QCOMPARE(list.getList().size(), 1);
    QCOMPARE(list.getList().first()->getIP(), QStringLiteral("10.0.0.2"));
}

void TestDeviceList::offlineDevice()
{
    FakeArtNetLink link;
    DeviceList list{link};
    auto tmpl = makeOfflineTemplate(OfflineModel::Quennic2, 1);
    Device *listed = list.addOfflineDevice(tmpl.get());
    QVERIFY(listed && listed != tmpl.get());
    QVERIFY(listed->qt_metacast("Quennic"));
    QCOMPARE(listed->getIP(), QStringLiteral("Added Device1"));
    QVERIFY(!list.addOfflineDevice(nullptr));
    Device solvane;
    solvane.setProduct_type(QStringLiteral("OemSolvane"));
    QVERIFY(!list.addOfflineDevice(&solvane));
    QCOMPARE(list.getList(), QList<Device *>{listed});
}

void TestDeviceList::releaseAndBindFlags()
{
    // The real link: a cycle on it would bind the port.
    UdpArtNetLink link;
    DeviceList list{link};
    QVERIFY(!list.isPortReleased());
    list.releasePort();
    QVERIFY(list.isPortReleased());
    // A cycle while the port is lent does nothing and binds nothing.
    list.refresh(QStringLiteral("no such adapter"));
    QVERIFY(!list.isBound());
    QCOMPARE(list.getCycleCounter(), 0);
    list.requestBind();
    QVERIFY(!list.isPortReleased());
}

static Device *device(const QString &ip, const QString &mac, int alive = 12)
{
    Device *d = device(ip);
    d->setMAC(mac);
    d->setAlive_cnt(alive);
    return d;
}

// Identity is IP and MAC together; a key resolves to the live object, which
// a promotion replaces.
void TestDeviceList::findAndRemoveByKey()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *a = device(QStringLiteral("10.0.0.1"), QStringLiteral("2:0:0:0:0:1"));
    Device *a10 = device(QStringLiteral("10.0.0.10"), QStringLiteral("2:0:0:0:0:1"));
    Device *z1 = device(QStringLiteral("10.0.0.2"), QStringLiteral("0:0:0:0:0:0"));
    Device *z2 = device(QStringLiteral("10.0.0.3"), QStringLiteral("0:0:0:0:0:0"));
    list.setList({a, a10, z1, z2});
    const DeviceKey keyA{QStringLiteral("10.0.0.1"), QStringLiteral("2:0:0:0:0:1")};
    QCOMPARE(list.find(keyA), a);
    QCOMPARE(list.find({QStringLiteral("10.0.0.10"), QStringLiteral("2:0:0:0:0:1")}), a10);
    QCOMPARE(list.find({QStringLiteral("10.0.0.1"), QStringLiteral("2:0:0:0:0:2")}), nullptr);
    QCOMPARE(list.find({QStringLiteral("10.0.0."), QStringLiteral("2:0:0:0:0:1")}), nullptr);
    QCOMPARE(list.find({}), nullptr);

    Device *promoted = device(QStringLiteral("10.0.0.1"), QStringLiteral("2:0:0:0:0:1"));
    QVERIFY(list.replaceDevice(a, promoted));
    QCOMPARE(list.find(keyA), promoted);

    {
        auto locked = list.lock();
        QCOMPARE(locked.removeByKey({QStringLiteral("10.0.0.2"), QStringLiteral("0:0:0:0:0:0")}),
                 QList<Device *>{z1});
        QCOMPARE(locked.removeByKey({QStringLiteral("10.0.0.2"), QStringLiteral("0:0:0:0:0:0")}),
                 QList<Device *>{});
        QCOMPARE(locked.removeByKey({}), QList<Device *>{});
        QCOMPARE(locked.devices(), (QList<Device *>{promoted, a10, z2}));
    }
    // Removed objects stay alive for whoever still holds them.
    QCOMPARE(z1->getIP(), QStringLiteral("10.0.0.2"));
}

// Lookups by address answer what the list holds now: the first device in
// list order, after writes in place (within one holding of the lock and
// across holdings), appends, replacements, removals and a MAC merge that
// moves a device within one batch of datagrams.
void TestDeviceList::addressLookupsFollowWrites()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *a = device(QStringLiteral("10.0.0.1"), QStringLiteral("2:0:0:0:0:1"));
    Device *b = device(QStringLiteral("10.0.0.1"), QStringLiteral("2:0:0:0:0:2"));
    Device *c = device(QStringLiteral("10.0.0.10"), QStringLiteral("2:0:0:0:0:1"));
    list.setList({a, b, c});
    {
        auto locked = list.lock();
        QCOMPARE(locked.findByIP(QStringLiteral("10.0.0.1")), a);
        QCOMPARE(locked.findByIP(QStringLiteral("10.0.0.10")), c);
        QCOMPARE(locked.findByIP(QStringLiteral("10.0.0.")), nullptr);
        // Written in place while the lock is held.
        a->setIP(QStringLiteral("10.0.0.7"));
        QCOMPARE(locked.findByIP(QStringLiteral("10.0.0.7")), a);
        QCOMPARE(locked.findByIP(QStringLiteral("10.0.0.1")), b);
        Device *d = device(QStringLiteral("10.0.0.7"), QStringLiteral("2:0:0:0:0:4"));
        locked.append(d);
        QCOMPARE(locked.findByIP(QStringLiteral("10.0.0.7")), a);
        QCOMPARE(locked.removeIf([a](const Device &x) { return &x == a; }), QList<Device *>{a});
        QCOMPARE(locked.findByIP(QStringLiteral("10.0.0.7")), d);
        Device *promoted = device(QStringLiteral("10.0.0.10"), QStringLiteral("2:0:0:0:0:1"));
        QVERIFY(locked.replaceDevice(c, promoted));
        QCOMPARE(locked.findByIP(QStringLiteral("10.0.0.10")), promoted);
    }
    {
        // Written in one holding, looked up in the next.
        auto locked = list.lock();
        locked.findByIP(QStringLiteral("10.0.0.1"));
    }
    b->setIP(QStringLiteral("10.0.0.8"));
    QCOMPARE(list.lock().findByIP(QStringLiteral("10.0.0.8")), b);
    QCOMPARE(list.lock().findByIP(QStringLiteral("10.0.0.1")), nullptr);

    // One batch: a node answers, then answers from a new address; the
    // maker's reply that follows finds it there.
    DeviceList decoded{link};
    decoded.lock().advanceCycleSerial();
    const QByteArray mac = QByteArray::fromHex("0050c20a1b05");
    decoded.decodeDatagrams({{ReplyBytes::artPollReply(QStringLiteral("127.0.0.5"), mac, "node"),
                              QHostAddress(QStringLiteral("127.0.0.5"))},
                             {ReplyBytes::artPollReply(QStringLiteral("127.0.0.6"), mac, "node"),
                              QHostAddress(QStringLiteral("127.0.0.6"))},
                             {ReplyBytes::artPollReply(QStringLiteral("127.0.0.6"), mac, "node"),
                              QHostAddress(QStringLiteral("127.0.0.6"))}});
    auto locked = decoded.lock();
    QCOMPARE(locked.devices().size(), 1);
    QCOMPARE(locked.findByIP(QStringLiteral("127.0.0.6")), locked.devices().first());
    QCOMPARE(locked.findByIP(QStringLiteral("127.0.0.5")), nullptr);
    QCOMPARE(locked.freshReplies(locked.devices().first()).artPollReply, quint64(1));
}

// The aging pass changes a position only while it still holds the device
// that was read; one replaced meanwhile by another identity keeps its counter.
void TestDeviceList::agingFollowsIdentity()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *a = device(QStringLiteral("10.0.0.1"), QStringLiteral("2:0:0:0:0:1"));
    Device *b = device(QStringLiteral("10.0.0.2"), QStringLiteral("2:0:0:0:0:2"));
    list.setList({a, b});
    const QList<std::pair<int, DeviceKey>> read{{0, DeviceKey::of(*a)}, {1, DeviceKey::of(*b)}, {5, DeviceKey::of(*a)}};
    const auto down = [](int c) { return c - 1; };
    list.lock().ageAt(read, down);
    QCOMPARE(a->getAlive_cnt(), 11);
    QCOMPARE(b->getAlive_cnt(), 11);

    // The same identity in a promoted object still ages.
    Device *b2 = device(QStringLiteral("10.0.0.2"), QStringLiteral("2:0:0:0:0:2"), 11);
    QVERIFY(list.replaceDevice(b, b2));
    list.lock().ageAt(read, down);
    QCOMPARE(b2->getAlive_cnt(), 10);

    // Another device in that place does not.
    Device *other = device(QStringLiteral("10.0.0.9"), QStringLiteral("2:0:0:0:0:9"));
    QVERIFY(list.replaceDevice(b2, other));
    list.lock().ageAt(read, down);
    QCOMPARE(a->getAlive_cnt(), 9);
    QCOMPARE(other->getAlive_cnt(), 12);
}

void TestDeviceList::listedAddressTellsItsMac_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QByteArray>("answering");
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("macAfter");
    // The object holds what answers there: the new device's MAC with its
    // names.
    QTest::newRow("another device at the address")
        << "0:50:C2:A:1B:5" << QByteArray::fromHex("0050c20a1b99") << "0:50:C2:A:1B:99" << "0:50:C2:A:1B:99";
    QTest::newRow("a loaded device without MAC") << "mac unknown" << QByteArray::fromHex("0050c20a1b99")
                                                 << "0:50:C2:A:1B:99" << "mac unknown";
    QTest::newRow("the device itself") << "00:50:c2:0a:1b:05" << QByteArray::fromHex("0050c20a1b05")
                                       << "0:50:C2:A:1B:5" << "00:50:c2:0a:1b:05";
    QTest::newRow("a reply without MAC") << "0:50:C2:A:1B:5" << QByteArray(6, '\0') << "0:0:0:0:0:0"
                                         << "0:50:C2:A:1B:5";
}

// Beside each listed device the list keeps the MAC of the poll reply last
// decoded into it: the device answering at its address now, which Update
// asks before it sends a copy there. The reply of a listed address changes
// firmware and names, and the MAC only where it names another device (both
// usable), so the object never holds one device's names with another's
// MAC.
void TestDeviceList::listedAddressTellsItsMac()
{
    QFETCH(QString, listed);
    QFETCH(QByteArray, answering);
    QFETCH(QString, recorded);
    QFETCH(QString, macAfter);
    FakeArtNetLink link;
    DeviceList list{link};
    Device *d = device(QStringLiteral("127.0.0.5"), listed);
    list.setList({d});
    QCOMPARE(list.lock().freshReplies(d).answeringMac, QString());
    list.decodeDatagrams({{ReplyBytes::artPollReply(QStringLiteral("127.0.0.5"), answering, "node"),
                           QHostAddress(QStringLiteral("127.0.0.5"))}});
    auto locked = list.lock();
    QCOMPARE(locked.devices().size(), 1);
    QCOMPARE(locked.devices().first(), d);
    QCOMPARE(locked.freshReplies(d).answeringMac, recorded);
    QCOMPARE(d->getMAC(), macAfter);
    QCOMPARE(d->getShortname(), QStringLiteral("node"));
}

// A loaded device whose file spells its MAC with leading zeros answers from
// another address: the reply is merged into it, no second object is made.
void TestDeviceList::mergedByMacWhateverItsSpelling()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *d = device(QStringLiteral("127.0.0.5"), QStringLiteral("00:50:C2:0A:1B:05"));
    list.setList({d});
    list.decodeDatagrams({{ReplyBytes::artPollReply(QStringLiteral("127.0.0.6"), QByteArray::fromHex("0050c20a1b05"), "node"),
                           QHostAddress(QStringLiteral("127.0.0.6"))}});
    auto locked = list.lock();
    QCOMPARE(locked.devices().size(), 1);
    QCOMPARE(locked.devices().first(), d);
    QCOMPARE(d->getIP(), QStringLiteral("127.0.0.6"));
}

void TestDeviceList::silenceAll()
{
    FakeArtNetLink link;
    DeviceList list{link};
    list.setList({device(QStringLiteral("10.0.0.1"), QStringLiteral("2:0:0:0:0:1"), 12),
                  device(QStringLiteral("10.0.0.2"), QStringLiteral("2:0:0:0:0:2"), 3)});
    QCOMPARE(list.lock().silenceAll(), 2);
    for (Device *d : list.getList()) {
        auto locked = list.lock();
        QCOMPARE(d->getAlive_cnt(), 0);
    }
}

void TestDeviceList::releaseRetiredKeepsListed()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *a = device(QStringLiteral("10.0.0.1"), QStringLiteral("2:0:0:0:0:1"));
    Device *b = device(QStringLiteral("10.0.0.2"), QStringLiteral("2:0:0:0:0:2"));
    list.setList({a, b});
    Device *b2 = device(QStringLiteral("10.0.0.2"), QStringLiteral("2:0:0:0:0:2"));
    QVERIFY(list.replaceDevice(b, b2));
    list.setList({a, b2, device(QStringLiteral("10.0.0.3"), QStringLiteral("2:0:0:0:0:3"))});
    QCOMPARE(list.ownedCount(), 4);
    QCOMPARE(list.lock().releaseRetired(), 1);
    QCOMPARE(list.ownedCount(), 3);
    QCOMPARE(list.lock().releaseRetired(), 0);
    // The listed objects are untouched and still owned: a later replacement
    // of the list retires them as before.
    QCOMPARE(list.find({QStringLiteral("10.0.0.2"), QStringLiteral("2:0:0:0:0:2")}), b2);
    list.setList({});
    QCOMPARE(list.ownedCount(), 3);
    QCOMPARE(list.lock().releaseRetired(), 3);
    QCOMPARE(list.ownedCount(), 0);
}

// A reference from `share` keeps a retired object alive past the release;
// the object goes with the last reference, not before.
void TestDeviceList::sharedObjectOutlivesRelease()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Device *a = device(QStringLiteral("10.0.0.1"), QStringLiteral("2:0:0:0:0:1"));
    Device *b = device(QStringLiteral("10.0.0.2"), QStringLiteral("2:0:0:0:0:2"));
    list.setList({a, b});
    const QPointer<Device> watchA = a;
    const QPointer<Device> watchB = b;
    std::shared_ptr<Device> held = list.lock().share(a);
    QCOMPARE(held.get(), a);
    Device stranger;
    QVERIFY(!list.lock().share(&stranger));
    QVERIFY(!list.lock().share(nullptr));

    list.setList({});
    QCOMPARE(list.lock().releaseRetired(), 2);
    QCOMPARE(list.ownedCount(), 0);
    QVERIFY(watchB.isNull());
    QVERIFY(!watchA.isNull());
    QCOMPARE(held->getIP(), QStringLiteral("10.0.0.1"));
    // No longer the list's: not shared again, not adopted twice.
    QVERIFY(!list.lock().share(a));
    held.reset();
    QVERIFY(watchA.isNull());
}

// A second lock in the thread that holds the lock would hang for good; it
// ends the program with a message instead, in the builds that are tested.
void TestDeviceList::secondLockInOneThreadIsCaught()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LV_LOCK_TWICE"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("lockTwiceChild")});
    QVERIFY(child.waitForStarted());
    QVERIFY2(child.waitForFinished(20000), "a second lock in one thread hangs");
    const QByteArray output = child.readAll();
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(output.contains("already holds the device list's lock"), output.constData());
}

void TestDeviceList::lockTwiceChild()
{
    if (qEnvironmentVariableIsEmpty("LV_LOCK_TWICE"))
        QSKIP("runs only as the child of secondLockInOneThreadIsCaught");
    FakeArtNetLink link;
    DeviceList list{link};
    auto first = list.lock();
    // The convenience calls take the lock themselves.
    list.getList();
    QFAIL("the second lock returned");
}

QTEST_GUILESS_MAIN(TestDeviceList)
#include "test_devicelist.moc"
