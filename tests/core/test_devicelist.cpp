#include "model/device.h"
#include "model/devicelist.h"
#include "model/networknode.h"
#include "model/offline.h"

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
};

static Device *device(const QString &ip)
{
    auto *d = new Device;
    d->setIP(ip);
    return d;
}

void TestDeviceList::emptyAndCopy()
{
    DeviceList list;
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
    DeviceList list;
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
    DeviceList list;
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
    DeviceList list;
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
    DeviceList list;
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
    DeviceList list;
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
    DeviceList list;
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

QTEST_GUILESS_MAIN(TestDeviceList)
#include "test_devicelist.moc"
