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

// Limits only a hang reaches: under load a cycle, or a reply, can take
// seconds.
constexpr int HangMs = 120000;

// Every queued cycle has ended, and the simulated devices have taken what
// those cycles sent (loopback queues a datagram while it is sent).
bool finished(Poller &p, SimNetwork &net)
{
    if (!QTest::qWaitFor([&] { return p.done.load() == p.queued; }, HangMs))
        return false;
    net.takePending();
    return true;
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
    const char *const products[] = {"OemQuennic", "OemSolvane", ""};
    // The maker's products answer with their full reply last, which
    // promotes them; another maker's node sends its ArtPollReply alone.
    const char *const replyTypes[] = {"QUV-Reply", "QUV-Reply", "Art-Reply"};

    Poller p(fast());
    // How the list differs from what the devices replied; "" once it holds
    // every reply.
    auto unlike = [&] {
        auto l = p.list->lock();
        QStringList out;
        if (l.devices().size() != 3)
            out << QStringLiteral("%1 listed").arg(l.devices().size());
        for (int i = 0; i < 3; ++i) {
            const SimDeviceState &s = net.devices().at(i)->state();
            const Device *d = findIP(l.devices(), s.address.toString());
            if (!d)
                out << s.address.toString() + QStringLiteral(" not listed");
            else if (d->getShortname() != QString::fromLatin1(s.shortName)
                     || d->getProduct_type() != QString::fromLatin1(products[i])
                     || d->getReply_type() != QString::fromLatin1(replyTypes[i]))
                out << QStringLiteral("%1 listed as %2, %3, %4")
                           .arg(s.address.toString(), d->getShortname(), d->getProduct_type(), d->getReply_type());
        }
        return out.join(QStringLiteral("; "));
    };

    // Cycles 1 and 2 broadcast, whatever the list holds.
    p.cycle();
    p.cycle();
    QVERIFY(finished(p, net));
    for (SimDevice *d : net.devices()) {
        QCOMPARE(d->state().polls.size(), 2);
        for (const auto &poll : d->state().polls) {
            QVERIFY(poll.broadcast);
            QCOMPARE(int(poll.flags), 2);
        }
    }
    // Every device answers and enters the list. A reply that comes after
    // its cycle's drain on a busy machine is decoded one cycle later, when
    // the unicast turns have already been laid out for a shorter list: the
    // turns below start after the second broadcast of the first round that
    // ends with every reply listed.
    QString differs;
    QVERIFY2(p.cyclesUntil(
                 [&] {
                     differs = unlike();
                     return differs.isEmpty() && p.list->getCycleCounter() == 2;
                 },
                 HangMs),
             qPrintable(differs));

    // Cycles 3 to 5 poll the devices one by one, in list order, by unicast.
    const QList<Device *> listed = p.list->getList();
    QStringList order;
    QList<qsizetype> before;
    {
        auto l = p.list->lock();
        for (Device *d : l.devices()) {
            order.append(d->getIP());
            QVERIFY(net.device(d->getIP()));
            before.append(net.device(d->getIP())->state().polls.size());
        }
    }
    for (int k = 0; k < 3; ++k) {
        p.cycle();
        QVERIFY(finished(p, net));
        QCOMPARE(p.list->getPolledIndices(), QList<int>{k});
        // Devices before and at position k have had their unicast turn.
        for (int j = 0; j < 3; ++j)
            QCOMPARE(net.device(order.at(j))->state().polls.size(), before.at(j) + (j <= k ? 1 : 0));
        SimDevice *target = net.device(order.at(k));
        QVERIFY(!target->state().polls.last().broadcast);
        QCOMPARE(int(target->state().polls.last().flags), 3);
    }
    // Cycle 6 only resets the counter; cycle 7 broadcasts again.
    p.cycle();
    QVERIFY(finished(p, net));
    QCOMPARE(p.list->getCycleCounter(), 0);
    for (int j = 0; j < 3; ++j)
        QCOMPARE(net.device(order.at(j))->state().polls.size(), before.at(j) + 1);
    p.cycle();
    QVERIFY(finished(p, net));
    for (int j = 0; j < 3; ++j) {
        SimDevice *d = net.device(order.at(j));
        QCOMPARE(d->state().polls.size(), before.at(j) + 2);
        QVERIFY(d->state().polls.last().broadcast);
    }

    auto l = p.list->lock();
    QCOMPARE(l.devices(), listed);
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
    auto listedName = [&](const SimDevice *sim) {
        auto l = p.list->lock();
        const Device *d = findIP(l.devices(), sim->ip());
        return d ? d->getShortname() : QString();
    };
    SimDevice *gone = net.devices().at(1);
    SimDevice *alive = net.devices().at(0);
    QVERIFY(p.cyclesUntil([&] { return listedName(alive) == QStringLiteral("Sim0") && listedName(gone) == QStringLiteral("Sim1"); },
                          HangMs));

    gone->state().silent = true;
    // What it answered before is decoded by the next cycle's drain.
    net.takePending();
    p.cycle();
    QVERIFY(finished(p, net));
    gone->state().shortName = "Changed";
    alive->state().shortName = "Renamed";
    {
        auto l = p.list->lock();
        for (Device *d : l.devices())
            d->setAlive_cnt(1);
    }
    // Until the answering device's new name is listed, the silent one
    // having been asked since.
    net.takePending();
    const qsizetype asked = gone->state().polls.size();
    QVERIFY(p.cyclesUntil(
        [&] {
            net.takePending();
            return listedName(alive) == QStringLiteral("Renamed") && gone->state().polls.size() > asked;
        },
        HangMs));
    // Whatever a device answered until now is decoded by the next cycle.
    p.cycle();
    QVERIFY(finished(p, net));

    auto l = p.list->lock();
    QCOMPARE(l.devices().size(), 2);
    Device *a = findIP(l.devices(), alive->ip());
    Device *g = findIP(l.devices(), gone->ip());
    QCOMPARE(a->getShortname(), QStringLiteral("Renamed"));
    QCOMPARE(a->getTree_label(), QStringLiteral("Sim0 ") + alive->ip());
    QCOMPARE(a->getAlive_cnt(), 12);
    QCOMPARE(g->getShortname(), QStringLiteral("Sim1"));
    QCOMPARE(g->getAlive_cnt(), 1);
}

void TestDiscoveryLo::artAddressReachesDevice()
{
    SimNetwork net;
    QVERIFY(net.start());
    QVERIFY(net.addDevice(SimDeviceState::make(0)));
    Poller p(fast());
    QVERIFY(p.cyclesUntil([&] { return p.list->getList().size() == 1; }, HangMs));
    Device *d = p.list->getList().value(0);
    QVERIFY(d);

    // Sent while the list polls: the sender shares port 6454 for a moment.
    p.cycle();
    QVERIFY(d->sendArtAddress(p.list->artNetLink(), 0x04));
    net.takePending();
    QCOMPARE(net.devices().first()->state().commands, QList<quint8>{0x04});
    QVERIFY(net.devices().first()->state().identify);
    QVERIFY(finished(p, net));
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

    // The two broadcasts of a round find the device behind the placeholder
    // (a late reply: those of a later round).
    QVERIFY(p.cyclesUntil([&] { return p.list->getList().size() == 2 && p.list->getCycleCounter() == 2; }, HangMs));
    net.takePending();
    SimDevice *sim = net.devices().first();
    const qsizetype polled = sim->state().polls.size();
    // The placeholder's unicast turn sends nothing; the device's turn polls
    // it.
    p.cycle();
    QVERIFY(finished(p, net));
    QCOMPARE(p.list->getPolledIndices(), QList<int>{0});
    QCOMPARE(sim->state().polls.size(), polled);
    p.cycle();
    QVERIFY(finished(p, net));
    QCOMPARE(p.list->getPolledIndices(), QList<int>{1});
    QCOMPARE(sim->state().polls.size(), polled + 1);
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
    QTRY_VERIFY_WITH_TIMEOUT(p.list->isBound(), HangMs);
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
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 2, HangMs);
    QVERIFY(portFree());

    // Returned: a whole cycle with real timings pauses 2600 ms, broadcasts,
    // waits up to 1000 ms.
    p.list->setTimings(DiscoveryTimings{});
    p.list->requestBind();
    t.restart();
    p.cycle();
    QTRY_VERIFY_WITH_TIMEOUT(p.list->isBound(), HangMs);
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 3, HangMs);
    QVERIFY(t.elapsed() >= 2600);
    QCOMPARE(p.list->getCycleCounter(), 1);
    // The socket stays bound between cycles until the port is released.
    QVERIFY(p.list->isBound());
    p.list->releasePort();
    QTRY_VERIFY_WITH_TIMEOUT(!p.list->isBound(), HangMs);
    QVERIFY(portFree());
}

QTEST_GUILESS_MAIN(TestDiscoveryLo)
#include "test_discovery_lo.moc"
