// The discovery cycle end to end on adapter "lo": the real DeviceList in
// its own poll thread, real sockets on port 6454, simulated devices at
// 127.0.x.y answering from the test thread's event loop.
#include "model/discovery/devicelist.h"
#include "model/devices/networknode.h"
#include "model/devices/offline.h"
#include "sim/simnetwork.h"

#include <QElapsedTimer>
#include <QThread>
#include <QUdpSocket>
#include "poller.h"

#include <QtTest>

#include <atomic>

namespace {

const QString Adapter = LoopbackAdapter;

DiscoveryTimings fast()
{
    return {20, 150, 300};
}

Device *findIP(const QList<Device *> &l, const QString &ip)
{
    for (Device *d : l)
        if (d->getIP() == ip)
            return d;
    return nullptr;
}

// Port 6454 is free when a socket may bind it without sharing.
bool portFree()
{
    QUdpSocket s;
    return s.bind(QHostAddress::AnyIPv4, 6454, QUdpSocket::DontShareAddress);
}

} // namespace

class TestDiscoveryLo : public QObject
{
    Q_OBJECT
private slots:
    void findAndPollThree();
    void silentDeviceNoLongerUpdated();
    void artAddressReachesDevice();
    void offlinePlaceholderTurnPasses();
    void releasePortInterruptsRealTimings();
};

void TestDiscoveryLo::findAndPollThree()
{
    SimNetwork net;
    QVERIFY(net.start());
    const quint16 oems[] = {0x7B52, 0x7B51, 0x1234};
    for (int i = 0; i < 3; ++i)
        QVERIFY(net.addDevice(SimDeviceState::make(i, oems[i])));

    Poller p(fast());
    // Cycles 1 and 2 broadcast; every device answers and enters the list.
    p.cycle();
    p.cycle();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 2, 5000);
    for (SimDevice *d : net.devices()) {
        QTRY_COMPARE(d->state().polls.size(), 2);
        QVERIFY(d->state().polls.at(0).broadcast);
        QCOMPARE(int(d->state().polls.at(0).flags), 2);
    }
    {
        auto l = p.list->lock();
        QCOMPARE(l.devices().size(), 3);
    }

    // Cycles 3 to 5 poll the devices one by one, in list order, by unicast.
    const QList<Device *> listed = p.list->getList();
    for (int k = 0; k < 3; ++k) {
        p.cycle();
        QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 3 + k, 5000);
        QCOMPARE(p.list->getPolledIndices(), QList<int>{k});
        QString polledIp;
        {
            auto l = p.list->lock();
            polledIp = l.devices().at(k)->getIP();
        }
        // Devices before and at position k have had their unicast turn.
        QStringList order;
        {
            auto l = p.list->lock();
            for (Device *d : l.devices())
                order.append(d->getIP());
        }
        for (int j = 0; j < 3; ++j) {
            SimDevice *d = net.device(order.at(j));
            QVERIFY(d);
            QTRY_COMPARE(d->state().polls.size(), j <= k ? 3 : 2);
        }
        SimDevice *target = net.device(polledIp);
        QVERIFY(target);
        QVERIFY(!target->state().polls.last().broadcast);
        QCOMPARE(int(target->state().polls.last().flags), 3);
    }
    // Cycle 6 only resets the counter; cycle 7 broadcasts again.
    p.cycle();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 6, 5000);
    QCOMPARE(p.list->getCycleCounter(), 0);
    for (SimDevice *d : net.devices())
        QCOMPARE(d->state().polls.size(), 3);
    p.cycle();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 7, 5000);
    for (SimDevice *d : net.devices()) {
        QTRY_COMPARE(d->state().polls.size(), 4);
        QVERIFY(d->state().polls.last().broadcast);
    }

    auto l = p.list->lock();
    QCOMPARE(l.devices(), listed);
    const char *const products[] = {"OemQuennic", "OemSolvane", ""};
    const char *const replyTypes[] = {"QUV-Reply", "QUV-Reply", "Art-Reply"};
    for (int i = 0; i < 3; ++i) {
        const SimDeviceState &s = net.devices().at(i)->state();
        Device *d = findIP(l.devices(), s.address.toString());
        QVERIFY(d);
        QCOMPARE(d->getShortname(), QString::fromLatin1(s.shortName));
        QCOMPARE(d->getLongname(), QStringLiteral("Simulated device %1").arg(i));
        QCOMPARE(d->getLocation(), QStringLiteral("Rack 0"));
        QCOMPARE(d->getMAC(), QStringLiteral("2:0:0:0:0:%1").arg(i));
        QCOMPARE(d->getFirmware_vers(),
                 QStringLiteral("%1.%2").arg(s.versionHi).arg(s.versionLo, 2, 10, QLatin1Char('0')).toFloat());
        QCOMPARE(d->getProduct_type(), QString::fromLatin1(products[i]));
        // The maker's products answer with their full reply last, which
        // promotes them; another maker's node sends its ArtPollReply alone.
        QCOMPARE(d->getReply_type(), QString::fromLatin1(replyTypes[i]));
        QCOMPARE(d->inherits("NetworkNode"), i < 2);
    }
}

void TestDiscoveryLo::silentDeviceNoLongerUpdated()
{
    SimNetwork net;
    QVERIFY(net.start());
    for (int i = 0; i < 2; ++i)
        QVERIFY(net.addDevice(SimDeviceState::make(i)));
    Poller p(fast());
    p.cycle();
    p.cycle();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 2, 5000);
    QCOMPARE(p.list->getList().size(), 2);
    // Replies that came after a cycle's drain are decoded by the next one.
    p.cycle();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 3, 5000);

    SimDevice *gone = net.devices().at(1);
    gone->state().silent = true;
    gone->state().shortName = "Changed";
    SimDevice *alive = net.devices().at(0);
    alive->state().shortName = "Renamed";
    {
        auto l = p.list->lock();
        for (Device *d : l.devices())
            d->setAlive_cnt(1);
    }
    // The rest of the pass (device 1's unicast turn, reset) and two
    // broadcasts.
    for (int k = 0; k < 4; ++k)
        p.cycle();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 7, 5000);

    auto l = p.list->lock();
    QCOMPARE(l.devices().size(), 2);
    Device *a = findIP(l.devices(), alive->ip());
    Device *g = findIP(l.devices(), gone->ip());
    QCOMPARE(a->getShortname(), QStringLiteral("Renamed"));
    QCOMPARE(a->getTree_label(), QStringLiteral("Sim0 ") + alive->ip());
    QCOMPARE(a->getAlive_cnt(), 12);
    QCOMPARE(g->getShortname(), QStringLiteral("Sim1"));
    QCOMPARE(g->getAlive_cnt(), 1);
    QVERIFY(gone->state().polls.size() >= 4); // it was asked, it did not answer
}

void TestDiscoveryLo::artAddressReachesDevice()
{
    SimNetwork net;
    QVERIFY(net.start());
    QVERIFY(net.addDevice(SimDeviceState::make(0)));
    Poller p(fast());
    p.cycle();
    p.cycle();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 2, 5000);
    Device *d = p.list->getList().value(0);
    QVERIFY(d);

    // Sent while the list polls: the sender shares port 6454 for a moment.
    p.cycle();
    QVERIFY(d->sendArtAddress(p.list->artNetLink(), 0x04));
    QTRY_COMPARE(net.devices().first()->state().commands, QList<quint8>{0x04});
    QVERIFY(net.devices().first()->state().identify);
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 3, 5000);
}

void TestDiscoveryLo::offlinePlaceholderTurnPasses()
{
    SimNetwork net;
    QVERIFY(net.start());
    QVERIFY(net.addDevice(SimDeviceState::make(0)));
    Poller p(fast());
    auto tmpl = makeOfflineTemplate(OfflineModel::Quennic1, 1);
    Device *offline = p.list->addOfflineDevice(tmpl.get());
    QVERIFY(offline);

    // Two broadcasts find the device behind the placeholder; the
    // placeholder's unicast turn sends nothing; the device's turn polls it.
    for (int k = 0; k < 4; ++k)
        p.cycle();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 4, 5000);
    QCOMPARE(p.list->getPolledIndices(), QList<int>{1});
    SimDevice *sim = net.devices().first();
    QTRY_COMPARE(sim->state().polls.size(), 3);
    QVERIFY(!sim->state().polls.last().broadcast);

    auto l = p.list->lock();
    QCOMPARE(l.devices().size(), 2);
    QCOMPARE(l.devices().at(0), offline);
    QCOMPARE(offline->getAlive_cnt(), 0);
    QCOMPARE(l.devices().at(1)->getIP(), sim->ip());
}

void TestDiscoveryLo::releasePortInterruptsRealTimings()
{
    // The device's own timing: the first cycle pauses 2600 ms.
    QCOMPARE(DiscoveryTimings{}.longPauseMs, 2600);
    // A first pause of two minutes: a release that did not end it would
    // keep the cycle past any wait of this test, while a loaded machine
    // can still take seconds to end it.
    constexpr int LongPauseMs = 120000;
    Poller p(DiscoveryTimings{400, LongPauseMs, 1000});
    QElapsedTimer t;
    t.start();
    p.cycle();
    QTRY_VERIFY(p.list->isBound());
    QVERIFY(!portFree());
    // Into the pause.
    QTest::qWait(300);
    p.list->releasePort();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 1, LongPauseMs / 2);
    // Ended before the pause itself could have.
    QVERIFY2(t.elapsed() < LongPauseMs, qPrintable(QString::number(t.elapsed())));
    QVERIFY(!p.list->isBound());
    QVERIFY(portFree());

    // While lent, cycles bind nothing.
    p.cycle();
    QTRY_COMPARE(p.done.load(), 2);
    QVERIFY(portFree());

    // Returned: a whole cycle with real timings pauses 2600 ms, broadcasts,
    // waits up to 1000 ms.
    p.list->setTimings(DiscoveryTimings{});
    p.list->requestBind();
    t.restart();
    p.cycle();
    QTRY_VERIFY(p.list->isBound());
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 3, 20000);
    QVERIFY(t.elapsed() >= 2600);
    QCOMPARE(p.list->getCycleCounter(), 1);
    // The socket stays bound between cycles until the port is released.
    QVERIFY(p.list->isBound());
    p.list->releasePort();
    QTRY_VERIFY(!p.list->isBound());
    QVERIFY(portFree());
}

QTEST_GUILESS_MAIN(TestDiscoveryLo)
#include "test_discovery_lo.moc"
