// The first gateway's ports through the real poll thread and transfer on
// loopback, judged on the simulated device's own full reply byte by byte:
// a port edit alone goes out in the settings packet and changes that
// port's bytes and nothing else; a gateway with the operating-system
// marker keeps one meaning of its records over many poll cycles (its port
// reply's, which its full reply never adds to), takes a
// port edit in its port packet, and an input-priority edit its packet
// cannot carry stays pending and is said to be not sent.

#include "simrig.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/net/udpartnetlink.h"
#include "model/wire/qnrmreply.h"
#include "monitor/core/editablecopies.h"
#include "sim/qnrm_encoder.h"
#include "sim/quvreply_encoder.h"
#include "sim/quvvariants.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"
#include "transfer/core/transfercontroller.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

struct Host : TransferController::Host
{
    bool keepsEntries() const override { return false; }
    bool recordReadBack(DeviceId, std::shared_ptr<const Device>, unsigned) override { return false; }
};

SimQuvState firstGateway(int lo, const QByteArray &system)
{
    SimQuvState s = SimQuvState::make(SimProduct::Brontel, 9);
    s.versionHi = 1;
    s.versionLo = quint8(lo);
    s.softwareVer = "1." + QByteArray::number(lo).rightJustified(2, '0') + " Brontel";
    s.systemVersion = system;
    s.ftpFlagLayout = false;
    s.ftp = false;
    // Values of the other settings the program sends back as reported (the
    // settings round trip judges the rest): a four-digit PIN, flags B bit 3
    // set, the byte before the remote switch zero.
    s.pinText = "1234";
    s.pinNumber = 0;
    s.artnetRemote = true;
    // Both tables hold unused blocks whose other bytes are not zero, and
    // the first table's later blocks only transmit entries.
    for (int b = 0; b < 8; ++b) {
        for (int i = 1; i < 10; ++i) {
            s.portsIn[10 * b + i] = char(0x11 * (b + 1) + i);
            s.portsOut[10 * b + i] = char(0x0F * (b + 2) + 3 * i);
        }
        s.portsIn[10 * b] = char(b < 2 ? 0x01 + b : 0);
        s.portsOut[10 * b] = char(b == 3 || b == 6 ? 0 : 0x81);
    }
    return s;
}

QList<PortConfig> portsOf(const Device *d)
{
    QList<PortConfig> out;
    if (const auto *g = qobject_cast<const Brontel *>(d)) {
        for (const PortConfig *p : g->getPortConfig()) {
            PortConfig copy = *p;
            copy.setState(QByteArray()); // the ports' live states move on
            out.append(copy);
        }
    }
    return out;
}

} // namespace

class TestGatewayPortsLo : public QObject
{
    Q_OBJECT
private slots:
    void portEditInSettingsPacket_data();
    void portEditInSettingsPacket();
    void markerGatewayKeepsOneMeaning();
};

void TestGatewayPortsLo::portEditInSettingsPacket_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("index");
    // Addresses apart from those other loopback tests use.
    QTest::newRow("firmware 1.90") << 90 << 2101;
    QTest::newRow("firmware 1.05") << 5 << 2102;
}

// The universe of output 2 alone is edited: one settings packet, no port
// packet, the entry done, the log says the ports went with the settings;
// the device's full reply then differs from the one before in the two
// universe bytes of that output's block (118 + 10 + 2) alone, and the
// program lists the edit.
void TestGatewayPortsLo::portEditInSettingsPacket()
{
    QFETCH(int, lo);
    QFETCH(int, index);

    SimDeviceState device = makeQuvDevice(index, SimProduct::Brontel, 0, false);
    device.quv = firstGateway(lo, "QUV-OS 7.2");
    device.versionHi = device.quv.versionHi;
    device.versionLo = device.quv.versionLo;
    device.quvReplyLength = SimVariants::replyLength(device.quv);
    SimRig rig;
    QVERIFY(rig.start(device));
    rig.cyclesUntil([&] { return rig.snapshot() != nullptr; });
    QVERIFY(rig.snapshot());
    const QByteArray before = rig.deviceReply();

    EditableCopies copies;
    Host host;
    TransferController transfer(rig.link, *rig.poller->list, copies, host);
    QSignalSpy log(&transfer, &TransferController::logLine);
    const CopyHandle handle = rig.settingsCopy(copies);
    QVERIFY(handle);
    qobject_cast<Brontel *>(handle.get())->getPortConfig().at(3)->setRX_Uni(0x0456);

    QVERIFY(transfer.start({handle}));
    QTRY_VERIFY_WITH_TIMEOUT(!transfer.isRunning(), 60000);
    rig.net.takePending();
    QCOMPARE(rig.sim->state().settingsPackets, 1);
    QCOMPARE(rig.sim->state().portPackets, 0);
    QStringList lines;
    for (const QList<QVariant> &args : log)
        lines << args.at(0).toString();
    const QString text = lines.join(QLatin1Char('\n'));
    QVERIFY2(text.contains(QStringLiteral("Porteinstellungen mit den Einstellungen gesendet")), qPrintable(text));
    QVERIFY2(!text.contains(QStringLiteral("nicht übertragen")) && !text.contains(QStringLiteral("nicht gesendet")),
             qPrintable(text));
    QVERIFY2(!copies.find(handle), "the edit stays pending although it went");

    const QByteArray after = rig.deviceReply();
    const QString expected = QStringLiteral("130: %1 -> 4, 131: %2 -> 86").arg(quint8(before.at(130))).arg(quint8(before.at(131)));
    QCOMPARE(differingOffsets(before, after), expected);

    // The next reports list it, cycle after cycle.
    const auto listsEdit = [&] {
        const std::unique_ptr<Device> now = rig.snapshot();
        return now && qobject_cast<Brontel *>(now.get())->getPortConfig().at(3)->getRX_Uni() == 0x0456;
    };
    rig.cyclesUntil([&] { return listsEdit(); });
    QVERIFY(listsEdit());
    rig.cycles(3);
    QVERIFY(listsEdit());
}

// A first gateway with the operating-system marker answers with its port
// reply too. Its records keep the port reply's meaning over many cycles; a
// port edit goes in the port packet and leaves the full reply as it was; an
// input-priority edit, which the short records of its firmware cannot
// carry, is logged as not sent and stays pending.
void TestGatewayPortsLo::markerGatewayKeepsOneMeaning()
{
    SimDeviceState device = makeQuvDevice(2103, SimProduct::Brontel, 0, false);
    device.quv = firstGateway(90, "rtems 4.10");
    device.versionHi = device.quv.versionHi;
    device.versionLo = device.quv.versionLo;
    device.quvReplyLength = SimVariants::replyLength(device.quv);
    QVERIFY(device.reportPorts(2));
    SimRig rig;
    QVERIFY(rig.start(device));
    const auto bothRead = [&] {
        const std::unique_ptr<Device> d = rig.snapshot();
        return d && d->getQnrm_decoded() > 0;
    };
    rig.cyclesUntil([&] { return bothRead(); });
    QVERIFY(bothRead());

    // One meaning, whichever reply came last.
    const QList<PortConfig> first = portsOf(rig.snapshot().get());
    QCOMPARE(first.size(), 16);
    // And it is the port reply's alone: the records are what that reply
    // gives a gateway whose records it alone fills. A full reply read into
    // them as well leaves its traces in fields the short records do not
    // carry (the outputs' input priority), whatever order the two came in.
    {
        const std::unique_ptr<Device> listed = rig.snapshot();
        std::unique_ptr<Device> alone(cloneDevice(listed.get()));
        for (PortConfig *p : qobject_cast<Brontel *>(alone.get())->getPortConfig())
            *p = PortConfig();
        const SimDeviceState s = rig.sim->state();
        QVERIFY(QnrmReply::decode(SimQnrm::encode(s.ports, s.qnrmLayout, s.qnrmProduct), alone.get()));
        const QList<PortConfig> expected = portsOf(alone.get());
        for (int k = 0; k < expected.size(); ++k) {
            QVERIFY2(first.at(k) == expected.at(k),
                     qPrintable(QStringLiteral("record %1 is not the port reply's: Port_Conf %2 -> %3, RX_Uni %4 -> "
                                               "%5, TX_Uni %6 -> %7, DMXInPriority %8 -> %9")
                                    .arg(k)
                                    .arg(expected.at(k).getPort_Conf())
                                    .arg(first.at(k).getPort_Conf())
                                    .arg(expected.at(k).getRX_Uni())
                                    .arg(first.at(k).getRX_Uni())
                                    .arg(expected.at(k).getTX_Uni())
                                    .arg(first.at(k).getTX_Uni())
                                    .arg(expected.at(k).getDMXInPriority())
                                    .arg(first.at(k).getDMXInPriority())));
        }
    }
    for (int c = 0; c < 6; ++c) {
        rig.cycles(1);
        const QList<PortConfig> now = portsOf(rig.snapshot().get());
        for (int k = 0; k < first.size(); ++k) {
            QVERIFY2(now.at(k) == first.at(k),
                     qPrintable(QStringLiteral("cycle %1: record %2 changed, Port_Conf %3 -> %4, RX_Uni %5 -> %6")
                                    .arg(c)
                                    .arg(k)
                                    .arg(first.at(k).getPort_Conf())
                                    .arg(now.at(k).getPort_Conf())
                                    .arg(first.at(k).getRX_Uni())
                                    .arg(now.at(k).getRX_Uni())));
        }
    }

    const QByteArray before = rig.deviceReply();
    EditableCopies copies;
    Host host;
    TransferController transfer(rig.link, *rig.poller->list, copies, host);
    transfer.waits() = Transfer::Waits{200, 200, 200, 200, 200, 200};
    QSignalSpy log(&transfer, &TransferController::logLine);
    {
        const CopyHandle handle = rig.settingsCopy(copies);
        QVERIFY(handle);
        PortConfig &p = *qobject_cast<Brontel *>(handle.get())->getPortConfig().at(2);
        p.setRX_Uni(p.getRX_Uni() == 0x0123 ? 0x0124 : 0x0123);
        QVERIFY(transfer.start({handle}));
        QTRY_VERIFY_WITH_TIMEOUT(!transfer.isRunning(), 60000);
        rig.net.takePending();
        QCOMPARE(rig.sim->state().portPackets, 1);
        QCOMPARE(rig.sim->state().settingsPackets, 0);
        QCOMPARE(rig.sim->state().ports.at(2).getRX_Uni(), p.getRX_Uni());
        QVERIFY(!copies.find(handle));
        QCOMPARE(differingOffsets(before, rig.deviceReply()), QString());
    }

    // The input priority: not in the short records.
    log.clear();
    const int packetsBefore = rig.sim->state().portPackets;
    const CopyHandle handle = rig.settingsCopy(copies);
    QVERIFY(handle);
    PortConfig &p = *qobject_cast<Brontel *>(handle.get())->getPortConfig().at(0);
    p.setDMXInPriority(quint8(p.getDMXInPriority() + 5));
    QVERIFY(transfer.start({handle}));
    QTRY_VERIFY_WITH_TIMEOUT(!transfer.isRunning(), 60000);
    QStringList lines;
    for (const QList<QVariant> &args : log)
        lines << args.at(0).toString();
    const QString text = lines.join(QLatin1Char('\n'));
    // Named in the user's words; no packet can ever carry it, so the entry
    // leaves rather than staying pending for good.
    QVERIFY2(text.contains(QStringLiteral("kein Paket überträgt Eingangspriorität")), qPrintable(text));
    QVERIFY2(!copies.find(handle), "an edit no packet can carry stays pending");
    rig.net.takePending();
    QCOMPARE(rig.sim->state().portPackets, packetsBefore);
}

QTEST_GUILESS_MAIN(TestGatewayPortsLo)
#include "test_gateway_ports_lo.moc"
