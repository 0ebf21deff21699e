// lumivark_simdev started as a user starts it: one process plays the
// Art-Net devices at 127.0.x.y and, when asked, the broker with its RDMnet
// devices. The program's own discovery and a test controller find them.
#include "poller.h"
#include "sim/rdmnettestclient.h"
#include "sim/testservers.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

namespace {

// Runs the simulator as a child process. The using-declarations make these base members callable
// from the tests, whatever access the base gives them.
class SimdevProcess : public TestServerProcess
{
public:
    // LV_SIMDEV has to expand to a string literal, because QStringLiteral accepts nothing else.
    bool start(const QStringList &args) { return launch(QStringLiteral(LV_SIMDEV), args); }
    using TestServerProcess::exitCode;
    using TestServerProcess::waitForExit;
    using TestServerProcess::running;

    // The port of "broker at 127.0.0.1:PORT", 0 while none is printed.
    quint16 brokerPort()
    {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("broker at 127\\.0\\.0\\.1:(\\d+)\n")).match(QString::fromUtf8(log()));
        return m.hasMatch() ? quint16(m.captured(1).toUInt()) : 0;
    }
};

QStringList listedIps(Poller &p)
{
    QStringList ips;
    // The lock object lives until the function returns, so the device pointers are used only while
    // it is held; just the address strings leave.
    auto l = p.list->lock();
    for (const Device *d : l.devices())
        ips.append(d->getIP());
    ips.sort();
    return ips;
}

// The listed devices whose product reply was read: ports, dimmer or rail
// controller settings.
QStringList productRepliesRead(Poller &p)
{
    QStringList ips;
    auto l = p.list->lock();
    for (const Device *d : l.devices())
        if (d->getQnrm_decoded() > 0 || d->getDim_decoded() > 0 || d->getCx_decoded() > 0)
            ips.append(d->getIP());
    ips.sort();
    return ips;
}

// The RPT clients the broker lists, the asking controller left out.
QList<RdmUid> rptClients(RdmnetTestClient &controller)
{
    // The wait in devicesAnswer calls this repeatedly, so messages from an earlier round are
    // dropped before the new request goes out.
    controller.received.clear();
    controller.send(E133::buildFetchClientList(controller.cid));
    const std::optional<E133::Message> list = controller.waitForMessage([](const E133::Message &m) {
        // The vector is checked as well as the kind, so a client list message sent for another
        // purpose is not taken for the full list.
        return m.kind == E133::Message::Kind::ClientList && m.vector == E133::BrokerConnectedClientList;
    });
    QList<RdmUid> uids;
    // No answer gives an empty list, the same as a broker without devices; the caller expects at
    // least one and asks again.
    if (list)
        for (const E133::ClientEntry &e : list->clients)
            if (e.uid != controller.uid())
                uids.append(e.uid);
    std::sort(uids.begin(), uids.end());
    return uids;
}

} // namespace

class TestSimdevLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void devicesAnswer_data();
    void devicesAnswer();
    void badOptionsStartNothing_data();
    void badOptionsStartNothing();
};

void TestSimdevLo::initTestCase()
{
    SimRdmnet::keepAwayFromDnsSd();
}

void TestSimdevLo::devicesAnswer_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("artNetIps");
    QTest::addColumn<bool>("broker");
    QTest::addColumn<QList<RdmUid>>("rdmnet");
    QTest::addColumn<QStringList>("productReplies"); // whose ports, dimmer or controller settings are read

    QTest::newRow("Art-Net only") << QStringList{QStringLiteral("--count"), QStringLiteral("2")}
                                  << QStringList{QStringLiteral("127.0.1.1"), QStringLiteral("127.0.1.2")} << false
                                  << QList<RdmUid>{} << QStringList{};
    QTest::newRow("both, as the README says")
        << QStringList{QStringLiteral("--count"), QStringLiteral("1"), QStringLiteral("--gateways"),
                       QStringLiteral("1"), QStringLiteral("--rdmnet-broker")}
        << QStringList{QStringLiteral("127.0.1.1")} << true
        << QList<RdmUid>{RdmUid{0x7FF0, 0x1000}, RdmUid{0x7FF0, 0x2000}} << QStringList{};
    // A count of 0 is accepted here because gateways are asked for; alone it is refused, as the
    // "no device" row below shows.
    QTest::newRow("gateways only")
        << QStringList{QStringLiteral("--count"), QStringLiteral("0"), QStringLiteral("--gateways"),
                       QStringLiteral("2"), QStringLiteral("--rdmnet-broker")}
        << QStringList{} << true << QList<RdmUid>{RdmUid{0x7FF0, 0x2000}, RdmUid{0x7FF0, 0x2001}} << QStringList{};
    // The rail-mount node and the gateways of the second and third
    // generation report their ports; the older gateway has them in its full
    // reply.
    QTest::newRow("rail-mount node")
        << QStringList{QStringLiteral("--count"), QStringLiteral("1"), QStringLiteral("--oem"), QStringLiteral("0x7D71")}
        << QStringList{QStringLiteral("127.0.1.1")} << false << QList<RdmUid>{}
        << QStringList{QStringLiteral("127.0.1.1")};
    QTest::newRow("gateways, three generations")
        << QStringList{QStringLiteral("--count"), QStringLiteral("3"), QStringLiteral("--oem"), QStringLiteral("0x7A41")}
        << QStringList{QStringLiteral("127.0.1.1"), QStringLiteral("127.0.1.2"), QStringLiteral("127.0.1.3")} << false
        << QList<RdmUid>{} << QStringList{QStringLiteral("127.0.1.2"), QStringLiteral("127.0.1.3")};
    QTest::newRow("dimmer")
        << QStringList{QStringLiteral("--count"), QStringLiteral("1"), QStringLiteral("--oem"), QStringLiteral("0x7A44")}
        << QStringList{QStringLiteral("127.0.1.1")} << false << QList<RdmUid>{}
        << QStringList{QStringLiteral("127.0.1.1")};
    QTest::newRow("rail controller")
        << QStringList{QStringLiteral("--count"), QStringLiteral("1"), QStringLiteral("--oem"), QStringLiteral("0x7A42")}
        << QStringList{QStringLiteral("127.0.1.1")} << false << QList<RdmUid>{}
        << QStringList{QStringLiteral("127.0.1.1")};
}

void TestSimdevLo::devicesAnswer()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, artNetIps);
    QFETCH(bool, broker);
    QFETCH(QList<RdmUid>, rdmnet);
    QFETCH(QStringList, productReplies);

    SimdevProcess sim;
    // Ends by itself should the test not end it.
    QVERIFY(sim.start(args + QStringList{QStringLiteral("--seconds"), QStringLiteral("60")}));
    // "devices from" is also contained in "RPT devices from", so with a broker the longer text is
    // awaited; the shorter could match an Art-Net line before the RPT devices are announced.
    const QByteArray ready = broker ? QByteArray("RPT devices from") : QByteArray("devices from");
    QVERIFY2(sim.waitForLog(ready), sim.log().constData());

    Poller p;
    p.cycle();
    p.cycle();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 2, 60000);
    // An empty expected list would match at once and prove nothing by waiting, so that case rests
    // on the check below, made after two finished cycles.
    if (!artNetIps.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(listedIps(p), artNetIps, 60000);
    QCOMPARE(listedIps(p), artNetIps);
    // A product reply is read once the full reply has made the listed
    // device its product; a few more cycles give every device its turn.
    QStringList read = productRepliesRead(p);
    // At most six further cycles run, and none if the lists already agree. Waiting for done to
    // reach queued means the list is read between cycles, not during one.
    for (int attempt = 0; attempt < 6 && read != productReplies; ++attempt) {
        p.cycle();
        QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), p.queued, 60000);
        read = productRepliesRead(p);
    }
    QCOMPARE(read, productReplies);

    const quint16 port = sim.brokerPort();
    // Checked both ways: a row without a broker must not have printed a port either.
    QCOMPARE(port != 0, broker);
    if (broker) {
        RdmnetTestClient controller;
        QVERIFY(controller.connectTo(QHostAddress::LocalHost, port, RdmnetTestClient::controllerConnect(false)));
        // The devices connect on their own time.
        QList<RdmUid> listed;
        // Each try fetches a new list and compares it whole: with only 0x1000 connected of 0x1000
        // and 0x2000 it asks again, and an extra device prevents a match too.
        QVERIFY(SimRdmnet::waitFor([&] { return (listed = rptClients(controller)) == rdmnet; }, 60000));
        QCOMPARE(listed, rdmnet);
    }
    // Catches a simulator that answered and then quit. The row must also finish within the 60
    // seconds passed above, after which the process ends by itself.
    QVERIFY2(sim.running(), sim.log().constData());
}

void TestSimdevLo::badOptionsStartNothing_data()
{
    QTest::addColumn<QStringList>("args");

    QTest::newRow("no device") << QStringList{QStringLiteral("--count"), QStringLiteral("0")};
    QTest::newRow("count not a number") << QStringList{QStringLiteral("--count"), QStringLiteral("two")};
    // The same --gateways value is accepted in devicesAnswer, where --rdmnet-broker goes with it.
    QTest::newRow("gateways without a broker") << QStringList{QStringLiteral("--gateways"), QStringLiteral("1")};
    QTest::newRow("too many RPT devices")
        << QStringList{QStringLiteral("--count"), QStringLiteral("1001"), QStringLiteral("--rdmnet-broker")};
    QTest::newRow("broker not on loopback")
        << QStringList{QStringLiteral("--rdmnet"), QStringLiteral("192.0.2.1:5569")};
    QTest::newRow("broker without a port") << QStringList{QStringLiteral("--rdmnet"), QStringLiteral("127.0.0.1")};
}

void TestSimdevLo::badOptionsStartNothing()
{
    QFETCH(QStringList, args);

    SimdevProcess sim;
    // Launching must succeed even here; it is the running program that refuses its options.
    QVERIFY(sim.start(args + QStringList{QStringLiteral("--seconds"), QStringLiteral("60")}));
    // Ten seconds is well below the 60 of --seconds, so an exit seen here cannot be the timed end
    // of a simulator that accepted the options.
    QVERIFY2(sim.waitForExit(10000), sim.log().constData());
    QCOMPARE(sim.exitCode, 2);
    const QByteArray log = sim.log();
    // These are the texts devicesAnswer relies on for readiness and the port, so their absence
    // shows that neither devices nor broker were announced before the exit.
    QVERIFY2(!log.contains("devices from") && !log.contains("broker at"), log.constData());
}

QTEST_GUILESS_MAIN(TestSimdevLo)
#include "test_simdev_lo.moc"
