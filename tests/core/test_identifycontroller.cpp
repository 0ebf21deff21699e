// Identify without a window, on a link without sockets: what the start and
// the stop send and to whom, the log lines and `running`, and that the stop
// reaches the device of the start whatever became of it, also after a
// second start was refused.

#include "model/devices/products.h"
#include "model/wire/artaddress.h"
#include "monitor/core/identifycontroller.h"
#include "sim/fakeartnetlink.h"

#include <QtTest>

#include <memory>

namespace {

struct Fixture
{
    FakeArtNetLink link;
    IdentifyController identify{link};
    // Log lines and running states in the order they came.
    QStringList events;

    Fixture()
    {
        QObject::connect(&identify, &IdentifyController::logLine, [this](const QString &l) { events.append(l); });
        QObject::connect(&identify, &IdentifyController::running,
                         [this](bool on) { events.append(on ? QStringLiteral("running") : QStringLiteral("stopped")); });
    }
};

// A maker's four-port node, or another maker's Art-Net node.
std::unique_ptr<Device> device(bool maker, const QString &name, const QString &ip)
{
    std::unique_ptr<Device> d = maker ? std::make_unique<Quennic>() : std::make_unique<Device>();
    d->setProduct_type(maker ? QStringLiteral("OemQuennic") : QStringLiteral("OemOtherNode"));
    d->setShortname(name);
    d->setIP(ip);
    d->setMAC(QStringLiteral("02:00:00:00:07:01"));
    return d;
}

} // namespace

class TestIdentifyController : public QObject
{
    Q_OBJECT
private slots:
    void startAndStop_data();
    void startAndStop();
    void stopReachesTheVanishedTarget();
    void secondStartIsRefused();
    void stopWithoutStartSendsNothing();
    void placeholderSendsNothing();
};

void TestIdentifyController::startAndStop_data()
{
    QTest::addColumn<bool>("maker");
    QTest::addColumn<int>("netSwitch"); // byte 12: zero for the maker, "no change" for others

    QTest::newRow("maker's node") << true << 0;
    QTest::newRow("other maker's node") << false << int(ArtNet::SwitchNoChange);
}

void TestIdentifyController::startAndStop()
{
    QFETCH(bool, maker);
    QFETCH(int, netSwitch);

    Fixture f;
    const std::unique_ptr<Device> d = device(maker, QStringLiteral("Node"), QStringLiteral("127.0.7.1"));
    const IdentifyController::Target target = IdentifyController::Target::of(*d);
    QCOMPARE(target.receiver, maker ? ArtNet::Receiver::Maker : ArtNet::Receiver::OtherMaker);
    QCOMPARE(target.key, DeviceKey::of(*d));
    QCOMPARE(target.name, QStringLiteral("Node"));

    QVERIFY(f.identify.start(target));
    QVERIFY(f.identify.isRunning());
    QCOMPARE(f.link.sent.size(), 1);
    const FakeArtNetLink::Sent on = f.link.sent.at(0);
    QCOMPARE(on.to, QHostAddress(QStringLiteral("127.0.7.1")));
    QCOMPARE(on.port, quint16(6454));
    QCOMPARE(on.datagram, ArtNet::buildArtAddress(ArtNet::CmdIdentifyOn, {}, {}, target.receiver));
    QCOMPARE(on.datagram.size(), 107);
    QCOMPARE(quint8(on.datagram.at(106)), quint8(0x04));
    QCOMPARE(quint8(on.datagram.at(12)), quint8(netSwitch));
    QCOMPARE(f.events, (QStringList{QStringLiteral("Identifizieren gestartet für Node (127.0.7.1)"),
                                    QStringLiteral("running")}));

    f.identify.stop();
    QVERIFY(!f.identify.isRunning());
    QCOMPARE(f.link.sent.size(), 2);
    const FakeArtNetLink::Sent off = f.link.sent.at(1);
    QCOMPARE(off.to, QHostAddress(QStringLiteral("127.0.7.1")));
    QCOMPARE(off.port, quint16(6454));
    QCOMPARE(off.datagram, ArtNet::buildArtAddress(ArtNet::CmdIdentifyOff, {}, {}, target.receiver));
    QCOMPARE(quint8(off.datagram.at(106)), quint8(0x02));
    QCOMPARE(quint8(off.datagram.at(12)), quint8(netSwitch));
    QCOMPARE(f.events.mid(2), (QStringList{QStringLiteral("Identifizieren beendet für Node (127.0.7.1)"),
                                           QStringLiteral("stopped")}));
    // The stop's receiver stays readable for the window's page rules.
    QCOMPARE(f.identify.target().receiver, target.receiver);
}

void TestIdentifyController::stopReachesTheVanishedTarget()
{
    Fixture f;
    std::unique_ptr<Device> d = device(false, QStringLiteral("Other"), QStringLiteral("127.0.7.2"));
    QVERIFY(f.identify.start(IdentifyController::Target::of(*d)));
    // Renamed, moved, then gone from the list: the stop still goes to the
    // address and the receiver of the start, under the start's name.
    d->setShortname(QStringLiteral("Renamed"));
    d->setIP(QStringLiteral("127.0.7.99"));
    d.reset();
    f.identify.stop();
    QCOMPARE(f.link.sent.size(), 2);
    QCOMPARE(f.link.sent.at(1).to, QHostAddress(QStringLiteral("127.0.7.2")));
    QCOMPARE(f.link.sent.at(1).datagram,
             ArtNet::buildArtAddress(ArtNet::CmdIdentifyOff, {}, {}, ArtNet::Receiver::OtherMaker));
    QCOMPARE(f.events.at(2), QStringLiteral("Identifizieren beendet für Other (127.0.7.2)"));
}

void TestIdentifyController::secondStartIsRefused()
{
    Fixture f;
    const std::unique_ptr<Device> first = device(true, QStringLiteral("First"), QStringLiteral("127.0.7.3"));
    const std::unique_ptr<Device> second = device(false, QStringLiteral("Second"), QStringLiteral("127.0.7.4"));
    QVERIFY(f.identify.start(IdentifyController::Target::of(*first)));
    QVERIFY(!f.identify.start(IdentifyController::Target::of(*second)));
    QCOMPARE(f.link.sent.size(), 1);
    QCOMPARE(f.events.size(), 2);
    QCOMPARE(f.identify.target().name, QStringLiteral("First"));

    // The stop ends the first identify, as the first reads it.
    f.identify.stop();
    QCOMPARE(f.link.sent.size(), 2);
    QCOMPARE(f.link.sent.at(1).to, QHostAddress(QStringLiteral("127.0.7.3")));
    QCOMPARE(f.link.sent.at(1).datagram,
             ArtNet::buildArtAddress(ArtNet::CmdIdentifyOff, {}, {}, ArtNet::Receiver::Maker));
    QCOMPARE(f.events.at(2), QStringLiteral("Identifizieren beendet für First (127.0.7.3)"));
}

void TestIdentifyController::stopWithoutStartSendsNothing()
{
    Fixture f;
    f.identify.stop();
    QVERIFY(f.link.sent.isEmpty());
    QVERIFY(f.events.isEmpty());

    // Nor a second stop after one identify.
    const std::unique_ptr<Device> d = device(true, QStringLiteral("Node"), QStringLiteral("127.0.7.5"));
    QVERIFY(f.identify.start(IdentifyController::Target::of(*d)));
    f.identify.stop();
    f.identify.stop();
    QCOMPARE(f.link.sent.size(), 2);
    QCOMPARE(f.events.size(), 4);
}

void TestIdentifyController::placeholderSendsNothing()
{
    // An offline placeholder has no address: the identify runs (its stop
    // gives the widgets back) but nothing leaves the PC.
    Fixture f;
    const std::unique_ptr<Device> d = device(true, QStringLiteral("Quennic"), QStringLiteral("Added Device1"));
    QVERIFY(f.identify.start(IdentifyController::Target::of(*d)));
    QVERIFY(f.identify.isRunning());
    f.identify.stop();
    QVERIFY(f.link.sent.isEmpty());
    QCOMPARE(f.events, (QStringList{QStringLiteral("Identifizieren gestartet für Quennic (Added Device1)"),
                                    QStringLiteral("running"),
                                    QStringLiteral("Identifizieren beendet für Quennic (Added Device1)"),
                                    QStringLiteral("stopped")}));
}

QTEST_GUILESS_MAIN(TestIdentifyController)
#include "test_identifycontroller.moc"
