// What Update does with an edit of a field the rail controller's bus packet
// or the dimmer packet carries and their change tests once left out: it goes
// out in its packet, or, where no packet carries it, one log line names it
// before the entry is dropped. Names a device reports in all the bytes of
// their fields go as "no change" while untouched.
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "tests/core/portpagefixtures.h"
#include "model/wire/settingslayout.h"
#include "transfer/core/configcompare.h"
#include "transfer/core/transferplan.h"
#include "model/wire/artpollreply.h"
#include "tests/core/replybytes.h"

#include <QtTest>

#include <functional>
#include <memory>

using Edit = std::function<void(Device &copy, Device &live)>;
Q_DECLARE_METATYPE(Edit)

namespace {

std::unique_ptr<Device> controller()
{
    auto c = std::make_unique<Caldrix>();
    c->setProduct_type(QStringLiteral("OemQuvCaldrix"));
    c->setShortname(QStringLiteral("CX"));
    c->setIP(QStringLiteral("127.0.4.9"));
    c->setMAC(QStringLiteral("02:00:00:00:04:09"));
    for (PatchDevice *p : c->getPatchDevice())
        p->setTelescopeDiag(QStringLiteral("Datenaustausch"));
    c->setQuvReply_decoded(1);
    c->setCx_decoded(1);
    return c;
}

std::unique_ptr<Device> dimmer()
{
    auto v = std::make_unique<Dravin>();
    v->setProduct_type(QStringLiteral("OemQuvDravin"));
    v->setShortname(QStringLiteral("DIM"));
    v->setIP(QStringLiteral("127.0.4.8"));
    v->setMAC(QStringLiteral("02:00:00:00:04:08"));
    v->setDim_type(QStringLiteral("WM 24x 3kW"));
    v->resizeDimmerSetup(24);
    v->resizeRelaySetup(24);
    v->resizeOptRelaySetup(3);
    v->setSync_Time(175);
    v->setQuvReply_decoded(1);
    v->setDim_decoded(1);
    return v;
}

Caldrix &cx(Device &d)
{
    return *qobject_cast<Caldrix *>(&d);
}

Dravin &dim(Device &d)
{
    return *qobject_cast<Dravin *>(&d);
}

} // namespace

class TestTransferPlan : public QObject
{
    Q_OBJECT
private slots:
    void reportedShortName_data();
    void reportedShortName();
    void reportedLongName_data();
    void reportedLongName();
    void editsReachThePacketOrTheLog_data();
    void editsReachThePacketOrTheLog();
    void headerOnlyPortsStayPending_data();
    void headerOnlyPortsStayPending();
    void valuesNoPacketCarriesAreNamed_data();
    void valuesNoPacketCarriesAreNamed();
    void gatewayPortsItsFirmwareTakesNotStayPending_data();
    void gatewayPortsItsFirmwareTakesNotStayPending();
    void portStepInTheListedDevicesLayout_data();
    void portStepInTheListedDevicesLayout();
};

void TestTransferPlan::reportedShortName_data()
{
    QTest::addColumn<QString>("shortName"); // the copy's; null: the device's own
    QTest::addColumn<QByteArray>("field");  // the ArtAddress short-name field

    // The names packet's short-name field: 18 bytes at 14.
    QTest::newRow("untouched: no change") << QString() << QByteArray(18, '\0');
    QTest::newRow("edited to 17") << QStringLiteral("Seventeen-chars-x")
                                  << QByteArray("Seventeen-chars-x") + QByteArray(1, '\0');
}

// A node that reports all 18 bytes of its short-name field (another maker's
// node may): an Update of its long name leaves the short name as the
// device holds it, not cut to what an edit takes.
void TestTransferPlan::reportedShortName()
{
    QFETCH(QString, shortName);
    QFETCH(QByteArray, field);
    const QByteArray reply = ReplyBytes::artPollReply(QStringLiteral("127.0.4.7"), QByteArray::fromHex("020000000407"),
                                                      QByteArray("Eighteen-char-name"));
    const std::optional<ArtPollReply> parsed = ArtPollReply::parse(reply);
    QVERIFY(parsed);
    const std::unique_ptr<Device> live = ArtPollReplyDecoder::newDevice(*parsed);
    QCOMPARE(live->getShortname(), QStringLiteral("Eighteen-char-name"));
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    copy->setLongname(QStringLiteral("Hall"));
    if (!shortName.isNull())
        copy->setShortname(shortName);
    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), true, false);
    QCOMPARE(plan.datagrams.size(), 1);
    QCOMPARE(plan.datagrams.first().part, Transfer::Datagram::Part::Names);
    QCOMPARE(plan.datagrams.first().bytes.mid(14, 18), field);
    QCOMPARE(plan.datagrams.first().bytes.mid(32, 4), QByteArray("Hall"));
}

void TestTransferPlan::reportedLongName_data()
{
    QTest::addColumn<bool>("maker");           // the maker's node, else another maker's
    QTest::addColumn<QByteArray>("reported");  // the poll reply's long-name field, 64 bytes at 44
    QTest::addColumn<QString>("longName");     // the copy's; null: the device's own
    QTest::addColumn<QByteArray>("field");     // the ArtAddress long-name field, 64 bytes at 32

    const QByteArray alone(64, 'L');
    const QByteArray withLocation = QByteArray(57, 'n') + "#$Stage";
    // All 64 bytes used: one more than the program writes. Untouched, the
    // field goes as zeros ("no change") and the device keeps both.
    QTest::newRow("long name alone in all 64 bytes, untouched") << true << alone << QString() << QByteArray(64, '\0');
    QTest::newRow("long name and location in all 64 bytes, untouched")
        << true << withLocation << QString() << QByteArray(64, '\0');
    QTest::newRow("another maker's node, long name in all 64 bytes, untouched")
        << false << alone << QString() << QByteArray(64, '\0');
    // Edited, the copy's long name goes, with the location the device
    // reported after the maker's blanks and "#$".
    QTest::newRow("long name alone in all 64 bytes, edited")
        << true << alone << QStringLiteral("Hall") << QByteArray("Hall") + QByteArray(60, '\0');
    QTest::newRow("long name and location in all 64 bytes, edited")
        << true << withLocation << QStringLiteral("Hall")
        << QByteArray("Hall") + QByteArray(52, ' ') + "#$Stage" + QByteArray(1, '\0');
    // A long name that fits goes as it is.
    QTest::newRow("long name of 63 bytes, untouched")
        << true << QByteArray(63, 'L') + QByteArray(1, '\0') << QString() << QByteArray(63, 'L') + QByteArray(1, '\0');
}

// A node that reports its long-name field in all 64 bytes: a names Update
// for its short name leaves long name and location as the node holds them
// (the field goes as "no change") instead of cutting them by a byte; an
// edited long name goes. The device as its poll reply's bytes give it.
void TestTransferPlan::reportedLongName()
{
    QFETCH(bool, maker);
    QFETCH(QByteArray, reported);
    QFETCH(QString, longName);
    QFETCH(QByteArray, field);
    QByteArray reply = ReplyBytes::artPollReply(QStringLiteral("127.0.4.7"), QByteArray::fromHex("0050c2000407"),
                                                QByteArray("Node"));
    reply.replace(44, 64, reported);
    const std::optional<ArtPollReply> parsed = ArtPollReply::parse(reply);
    QVERIFY(parsed);
    std::unique_ptr<Device> live;
    if (maker) {
        live = std::make_unique<Quennic>();
        live->setProduct_type(QStringLiteral("OemQuennic"));
        live->setIP(QStringLiteral("127.0.4.7"));
        ArtPollReplyDecoder::applyKnown(*live, *parsed);
    } else {
        live = ArtPollReplyDecoder::newDevice(*parsed);
    }
    QCOMPARE(live->artAddressReceiver(), maker ? ArtNet::Receiver::Maker : ArtNet::Receiver::OtherMaker);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    copy->setShortname(QStringLiteral("Node2"));
    if (!longName.isNull())
        copy->setLongname(longName);
    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), true, false);
    QCOMPARE(plan.datagrams.size(), 1);
    QCOMPARE(plan.datagrams.first().part, Transfer::Datagram::Part::Names);
    QCOMPARE(plan.datagrams.first().bytes.mid(14, 18), QByteArray("Node2") + QByteArray(13, '\0'));
    QCOMPARE(plan.datagrams.first().bytes.mid(32, 64), field);
}

void TestTransferPlan::editsReachThePacketOrTheLog_data()
{
    QTest::addColumn<bool>("railController");
    QTest::addColumn<Edit>("edit");
    // The second packet expected ("" none), the offset of the edited value in
    // it and its bytes there.
    QTest::addColumn<QString>("packet");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    // The fields the log line names ("" no line).
    QTest::addColumn<QString>("unsent");

    const auto bus = [](const char *row, Edit edit, int offset, const char *hex) {
        QTest::newRow(row) << true << edit << QStringLiteral("Bus") << offset << QByteArray::fromHex(hex) << QString();
    };
    bus("TSL", [](Device &c, Device &) { cx(c).setTSL(0x1234); }, 18, "1234");
    bus("Min_Tsdr", [](Device &c, Device &) { cx(c).setMin_Tsdr(0x0102); }, 20, "0102");
    bus("Max_Tsdr", [](Device &c, Device &) { cx(c).setMax_Tsdr(0x0304); }, 22, "0304");
    bus("Tquiet", [](Device &c, Device &) { cx(c).setTquiet(7); }, 24, "07");
    bus("Tset", [](Device &c, Device &) { cx(c).setTset(9); }, 25, "09");
    bus("GAP", [](Device &c, Device &) { cx(c).setGAP(5); }, 30, "05");
    bus("HighestStation", [](Device &c, Device &) { cx(c).setHighestStation(100); }, 31, "64");
    bus("MaxRetries", [](Device &c, Device &) { cx(c).setMaxRetries(4); }, 32, "04");
    bus("BP_Flag", [](Device &c, Device &) { cx(c).setBP_Flag(1); }, 33, "01");
    bus("MinSlaveInterval", [](Device &c, Device &) { cx(c).setMinSlaveInterval(0x0203); }, 34, "0203");
    bus("PollTimeout", [](Device &c, Device &) { cx(c).setPollTimeout(0x0405); }, 36, "0405");
    bus("DataControlTime", [](Device &c, Device &) { cx(c).setDataControlTime(0x0607); }, 38, "0607");
    bus("parameter-set Name", [](Device &c, Device &) { cx(c).getParameterSet().at(4)->setName(QStringLiteral("Spot")); },
        48 + 4 * 100, "53706f7400");
    // The device pads its names with zero bytes; the same name sends nothing.
    QTest::newRow("Name as decoded") << true << Edit([](Device &c, Device &l) {
        cx(l).getParameterSet().at(4)->setName(QStringLiteral("Set") + QString(28, QChar(0)));
        cx(c).getParameterSet().at(4)->setName(QStringLiteral("Set"));
    }) << QString() << -1 << QByteArray() << QString();

    const auto dimmerRow = [](const char *row, Edit edit, int offset, const char *hex) {
        QTest::newRow(row) << false << edit << QStringLiteral("Dimmer") << offset << QByteArray::fromHex(hex)
                           << QString();
    };
    dimmerRow("Voltage_calib1", [](Device &c, Device &) { dim(c).setVoltage_calib1(0x0123); }, 36, "0123");
    dimmerRow("Voltage_calib2", [](Device &c, Device &) { dim(c).setVoltage_calib2(0x0456); }, 38, "0456");
    dimmerRow("Voltage_calib3", [](Device &c, Device &) { dim(c).setVoltage_calib3(0x0789); }, 40, "0789");
    dimmerRow("optional relay Max_Current", [](Device &c, Device &) { dim(c).getOptRelaySetup().at(1)->setMax_Current(7.9f); },
              60 + 24 * 20 + 8 + 4, "0007");
    // The record carries whole amperes: a change below one sends nothing.
    QTest::newRow("optional relay Max_Current, fraction") << false << Edit([](Device &c, Device &l) {
        dim(l).getOptRelaySetup().at(1)->setMax_Current(2.7f);
        dim(c).getOptRelaySetup().at(1)->setMax_Current(2.2f);
    }) << QString() << -1 << QByteArray() << QString();

    QTest::newRow("relay Max_Current") << false
                                       << Edit([](Device &c, Device &) { dim(c).getRelaySetup().at(4)->setMax_Current(9); })
                                       << QString() << -1 << QByteArray() << QStringLiteral("Maximalstrom der Relais 5");
    // No packet carries the temperatures: none goes for them (the dimmer
    // packet would carry nothing of the edit).
    QTest::newRow("Temp_Warn") << false << Edit([](Device &c, Device &) { dim(c).setTemp_Warn(60); })
                               << QString() << -1 << QByteArray() << QStringLiteral("Warntemperatur");
    QTest::newRow("Temp_Shut and two relays") << false << Edit([](Device &c, Device &) {
        dim(c).setTemp_Shut(80);
        dim(c).getRelaySetup().at(0)->setMax_Current(3);
        dim(c).getRelaySetup().at(23)->setMax_Current(4);
    }) << QString() << -1 << QByteArray()
                                              << QStringLiteral("Abschalttemperatur, Maximalstrom der Relais 1, 24");
}

void TestTransferPlan::editsReachThePacketOrTheLog()
{
    QFETCH(bool, railController);
    QFETCH(Edit, edit);
    QFETCH(QString, packet);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, unsent);

    const std::unique_ptr<Device> live = railController ? controller() : dimmer();
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    edit(*copy, *live);
    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);

    // No settings packet: none of these fields is in it.
    QVERIFY(plan.datagrams.isEmpty());
    if (packet.isEmpty()) {
        QVERIFY(plan.second.bytes.isEmpty());
    } else {
        QCOMPARE(plan.second.part, packet == QLatin1String("Bus") ? Transfer::Datagram::Part::Bus
                                                                   : Transfer::Datagram::Part::Dimmer);
        QVERIFY(!plan.second.bytes.isEmpty());
        if (offset >= 0)
            QCOMPARE(plan.second.bytes.mid(offset, bytes.size()).toHex(' '), bytes.toHex(' '));
    }
    QStringList lines;
    for (const QString &line : plan.logLines) {
        if (line.contains(QLatin1String("kein Paket")))
            lines.append(line);
    }
    if (unsent.isEmpty())
        QCOMPARE(lines, QStringList());
    else
        QCOMPARE(lines, QStringList{copy->treeKey() + QStringLiteral(": Änderungen nicht gesendet: kein Paket überträgt ")
                                    + unsent + QLatin1Char('.')});
    // Whatever could go went; the entry leaves.
    QVERIFY(plan.settingsDone);
}

void TestTransferPlan::headerOnlyPortsStayPending_data()
{
    QTest::addColumn<float>("firmware");
    QTest::addColumn<bool>("carried");
    QTest::newRow("1.05: the packet is the header alone") << 1.05f << false;
    QTest::newRow("1.12: the header alone") << 1.12f << false;
    QTest::newRow("1.13: short records") << 1.13f << true;
    QTest::newRow("2.10: long records") << 2.1f << true;
}

// A port edit the device's port packet cannot carry (firmware whose packet
// is the header alone) is named in the log and sends no packet; the entry
// leaves, since no later Update could send it. Where the records go, the
// port packet carries the edit and the entry leaves too.
void TestTransferPlan::headerOnlyPortsStayPending()
{
    QFETCH(float, firmware);
    QFETCH(bool, carried);
    std::unique_ptr<QuennicRM> live(PortPageFixtures::railMount());
    live->setFirmware_vers(firmware);
    live->setShortname(QStringLiteral("RM"));
    live->setIP(QStringLiteral("127.0.4.7"));
    live->setQuvReply_decoded(1);
    live->setQnrm_decoded(1);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    // An output's universe as the page stores it: the short records carry
    // it in their receive field, the long ones in the list's first entry.
    PortConfig *port = qobject_cast<QuennicRM *>(copy.get())->getPortConfig().at(2);
    port->setRX_Uni(321);
    QByteArray list = port->getUniverses();
    if (list.size() < 2)
        list = QByteArray(32, '\0');
    list[0] = char(321 >> 8);
    list[1] = char(321 & 0xFF);
    port->setUniverses(list);
    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
    const QString log = plan.logLines.join(QLatin1Char('\n'));
    QCOMPARE(plan.sends(Transfer::Datagram::Part::Ports), carried);
    QVERIFY2(plan.settingsDone, qPrintable(log));
    QCOMPARE(log.contains(QStringLiteral("kein Paket überträgt Porteinstellungen (die Firmware des Geräts nimmt sie "
                                         "nicht an)")),
             !carried);
    QCOMPARE(ConfigCompare::holdsChange(*copy, *live), true);
}

namespace {

// A listed gateway as its full reply left it: firmware, software text, the
// operating-system marker.
std::unique_ptr<Brontel> listedGateway(float firmware, const QString &software, const QString &dos = QString())
{
    std::unique_ptr<Brontel> g(PortPageFixtures::gateway(software, firmware, dos));
    g->setShortname(QStringLiteral("GW"));
    g->setIP(QStringLiteral("127.0.4.6"));
    g->setMAC(QStringLiteral("02:00:00:00:04:06"));
    g->setQuvReply_decoded(1);
    g->setQnrm_decoded(1);
    return g;
}

Brontel &gw(Device &d)
{
    return *qobject_cast<Brontel *>(&d);
}

} // namespace

void TestTransferPlan::valuesNoPacketCarriesAreNamed_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<Edit>("edit");
    // The fields the log line names ("" none: a packet carries the edit).
    QTest::addColumn<QString>("unsent");

    // The later gateways report break, MAB and frames but take them in no
    // packet; the first gateway takes them in its settings packet.
    QTest::newRow("Brontel2 Break") << "gw2" << Edit([](Device &c, Device &) { gw(c).setBreak(gw(c).getBreak() + 8); })
                                    << "Break Time";
    QTest::newRow("Brontel3 MAB and DMX_Frames") << "gw3" << Edit([](Device &c, Device &) {
        gw(c).setMAB(gw(c).getMAB() + 4);
        gw(c).setDMX_Frames(30);
    }) << "MAB Time, DMX Framerate";
    QTest::newRow("Brontel2 all three") << "gw2" << Edit([](Device &c, Device &) {
        gw(c).setBreak(176);
        gw(c).setMAB(12);
        gw(c).setDMX_Frames(40);
    }) << "Break Time, MAB Time, DMX Framerate";
    QTest::newRow("first gateway Break goes") << "gw1" << Edit([](Device &c, Device &) { gw(c).setBreak(176); })
                                              << "";
    QTest::newRow("first gateway DMX_Frames goes") << "gw1" << Edit([](Device &c, Device &) { gw(c).setDMX_Frames(30); })
                                                   << "";
    // The rail controller's layout has no discovery interval, RDM option or
    // PIN; its PIN is the number the remote switch's bytes hold.
    QTest::newRow("rail controller Discovery_interv")
        << "cx" << Edit([](Device &c, Device &) { cx(c).setDiscovery_interv(25); }) << "Discovery-Intervall";
    QTest::newRow("rail controller RDMoption") << "cx" << Edit([](Device &c, Device &) { cx(c).setRDMoption(3); })
                                               << "Incremental Discovery, Background Discovery";
    QTest::newRow("rail controller PIN") << "cx" << Edit([](Device &c, Device &) { cx(c).setPIN(QStringLiteral("4711")); })
                                         << "PIN";
    QTest::newRow("rail controller PIN the switch gives") << "cx" << Edit([](Device &c, Device &) {
        cx(c).setCX_remote(1);
        cx(c).setPIN(QStringLiteral("1"));
    }) << "";
    QTest::newRow("rail controller remote switch") << "cx" << Edit([](Device &c, Device &) { cx(c).setCX_remote(1); })
                                                   << "";
    // Every other family carries them.
    QTest::newRow("gateway Discovery_interv goes") << "gw2" << Edit([](Device &c, Device &) {
        gw(c).setDiscovery_interv(25);
    }) << "";
    QTest::newRow("dimmer Discovery_interv goes") << "dim" << Edit([](Device &c, Device &) {
        dim(c).setDiscovery_interv(25);
    }) << "";
    // Flags B bit 3 always goes set: a copy's clear one is no setting the
    // program can give, so nothing names it (the switch is named where it
    // changes what the device had, `remoteControlSwitchNamedOnce`).
    // What the device does not report in its layout is no value of it.
    QTest::newRow("duplex with automatic speed") << "gw2" << Edit([](Device &c, Device &) {
        gw(c).setEthduplex(!gw(c).getEthduplex());
    }) << "";
    // One line for the device, whatever the packets.
    QTest::newRow("dimmer Temp_Warn and a fan") << "dim" << Edit([](Device &c, Device &) {
        dim(c).setTemp_Warn(61);
        dim(c).setFan_Control(QStringLiteral("1 Cool"));
    }) << "Warntemperatur";
}

// A value of the copy that differs from the listed device and that none of
// the family's packets can carry is named in one log line for the device;
// whatever could go went, and the entry leaves (no later Update could send
// it).
void TestTransferPlan::valuesNoPacketCarriesAreNamed()
{
    QFETCH(QString, device);
    QFETCH(Edit, edit);
    QFETCH(QString, unsent);

    std::unique_ptr<Device> live;
    if (device == QLatin1String("cx"))
        live = controller();
    else if (device == QLatin1String("dim"))
        live = dimmer();
    else if (device == QLatin1String("gw1"))
        live = listedGateway(1.9f, QStringLiteral("1.90 Brontel"));
    else if (device == QLatin1String("gw2"))
        live = listedGateway(2.5f, QStringLiteral("2.50 Brontel2"), QStringLiteral("rtems-5.1"));
    else
        live = listedGateway(1.05f, QStringLiteral("1.05 Brontel3"), QStringLiteral("rtems-5.1"));
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    edit(*copy, *live);
    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);

    QStringList lines;
    for (const QString &line : plan.logLines) {
        if (line.contains(QLatin1String("kein Paket")))
            lines.append(line);
    }
    const QString log = plan.logLines.join(QLatin1Char('\n'));
    if (unsent.isEmpty()) {
        QVERIFY2(lines.isEmpty(), qPrintable(log));
        // The edit went in some packet, or it was no change of the device
        // at all (nothing pending, nothing sent).
        const bool sent = plan.sends(Transfer::Datagram::Part::Settings) || !plan.second.bytes.isEmpty();
        QVERIFY2(sent != !ConfigCompare::holdsChange(*copy, *live), qPrintable(log));
    } else {
        QCOMPARE(lines, QStringList{copy->treeKey() + QStringLiteral(": Änderungen nicht gesendet: kein Paket überträgt ")
                                    + unsent + QLatin1Char('.')});
    }
    QVERIFY2(plan.settingsDone, qPrintable(log));
}

void TestTransferPlan::gatewayPortsItsFirmwareTakesNotStayPending_data()
{
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("software");
    QTest::addColumn<QString>("dos");
    QTest::addColumn<bool>("carried");
    QTest::newRow("3.00 with the marker") << 3.0f << "3.00 Brontel" << "rtems-5.1" << false;
    QTest::newRow("3.10 Brontel2") << 3.1f << "3.10 Brontel2" << "" << false;
    QTest::newRow("3.10 Brontel3 with the marker") << 3.1f << "3.10 Brontel3" << "rtems-5.1" << false;
    QTest::newRow("2.50 Brontel2: its port packet") << 2.5f << "2.50 Brontel2" << "" << true;
}

// A gateway from firmware 3.0 on whose ports were read takes no port
// packet: a port edit is named in the log and the entry leaves (no later
// Update could send it); below 3.0 it goes in the port packet.
void TestTransferPlan::gatewayPortsItsFirmwareTakesNotStayPending()
{
    QFETCH(float, firmware);
    QFETCH(QString, software);
    QFETCH(QString, dos);
    QFETCH(bool, carried);
    const std::unique_ptr<Brontel> live = listedGateway(firmware, software, dos);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    // An output's universe as the page stores it (the long records carry
    // the list's first entry).
    PortConfig *port = gw(*copy).getPortConfig().at(3);
    port->setRX_Uni(0x0321);
    QByteArray list(32, '\0');
    list[0] = char(0x03);
    list[1] = char(0x21);
    port->setUniverses(list);

    for (const bool otherSetting : {false, true}) {
        if (otherSetting)
            gw(*copy).setScope(QStringLiteral("changed"));
        const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
        const QString log = plan.logLines.join(QLatin1Char('\n'));
        QCOMPARE(plan.sends(Transfer::Datagram::Part::Ports), carried);
        QVERIFY2(log.contains(QStringLiteral("Porteinstellungen (die Firmware des Geräts nimmt sie nicht an)"))
                     == !carried,
                 qPrintable(log));
        QVERIFY2(plan.settingsDone, qPrintable(log));
    }
}

namespace {

// The copy as a file saved at another firmware (and without the system
// text "rtems") holds it.
void saveAt(Device &copy, float firmware, const QString &software)
{
    copy.setFirmware_vers(firmware);
    copy.setQuvReply_decoded(0);
    auto &n = static_cast<NetworkNode &>(copy);
    n.setReportedBytes({});
    DeviceInfo info = n.getDeviceInfo();
    info.setSoftware_ver(software);
    info.setDOS_ver(QStringLiteral("QUV-OS 7.2"));
    n.setDeviceInfo(info);
}

} // namespace

void TestTransferPlan::portStepInTheListedDevicesLayout_data()
{
    QTest::addColumn<QString>("kind");   // "rm" rail-mount node, "gw" gateway
    QTest::addColumn<float>("listedFw"); // the listed device, as it reported itself
    QTest::addColumn<QString>("listedSw");
    QTest::addColumn<QString>("listedOs");
    QTest::addColumn<float>("savedFw"); // the copy's file was saved then
    QTest::addColumn<QString>("savedSw");
    QTest::addColumn<bool>("ports");     // a port packet goes
    QTest::addColumn<QString>("refusal"); // the port step's log line after the name ("" none)

    // The line names the copy's model and firmware beside the device's
    // where they differ, as the single import's note does.
    const QString line = QStringLiteral(": Änderungen nicht gesendet: kein Paket überträgt Porteinstellungen (%1).");
    const QString format = QStringLiteral("die Portdatensätze stammen aus einer Firmware mit einem anderen "
                                          "Datensatzformat als dem des Geräts");
    const QString generation = QStringLiteral("die Portdatensätze stammen von einer anderen Gateway-Generation und "
                                              "bedeuten auf diesem Gerät andere Ports");
    const QString notTaken = QStringLiteral("die Firmware des Geräts nimmt sie nicht an");
    QTest::newRow("rail-mount node: 2.40 file, device at 3.15")
        << "rm" << 3.15f << "3.15 Trelvonet" << "" << 2.4f << "2.40 Trelvonet" << false
        << line.arg(format + QStringLiteral("; Einstellungen: QuennicRM, Firmware 2.40; Gerät: QuennicRM, Firmware 3.15"));
    QTest::newRow("rail-mount node: 3.12 file, device at 3.15")
        << "rm" << 3.15f << "3.15 Trelvonet" << "" << 3.12f << "3.12 Trelvonet" << true << QString();
    QTest::newRow("gateway: 2.50 file, device at 3.10")
        << "gw" << 3.1f << "3.10 Brontel2" << "" << 2.5f << "2.50 Brontel2" << false
        << line.arg(notTaken + QStringLiteral("; Einstellungen: Brontel 2, Firmware 2.50; Gerät: Brontel 2, Firmware 3.10"));
    // The first gateway takes its ports in the settings packet's zone, in
    // its own order of inputs and outputs.
    QTest::newRow("Brontel2 file, device a first gateway")
        << "gw" << 1.9f << "1.90 Brontel" << "" << 2.5f << "2.50 Brontel2" << false
        << line.arg(generation + QStringLiteral("; Einstellungen: Brontel 2, Firmware 2.50; Gerät: Brontel 1, Firmware 1.90"));
    QTest::newRow("first gateway's file, device a Brontel2")
        << "gw" << 2.5f << "2.50 Brontel2" << "" << 1.9f << "1.90 Brontel" << false
        << line.arg(generation + QStringLiteral("; Einstellungen: Brontel 1, Firmware 1.90; Gerät: Brontel 2, Firmware 2.50"));
    // Of one model and firmware, only the system text tells them apart.
    QTest::newRow("first gateway's file, device a first gateway with rtems")
        << "gw" << 1.9f << "1.90 Brontel" << "rtems 4.10" << 1.9f << "1.90 Brontel" << false << line.arg(generation);
}

// Update of a copy whose file was saved at other firmware, a settings edit
// and a port edit in it: the port step asks the listed device's layout.
// Records that mean something else there are named with why in one line
// and the entry leaves (no Update could send them); the settings go in the
// device's layout all the same.
void TestTransferPlan::portStepInTheListedDevicesLayout()
{
    QFETCH(QString, kind);
    QFETCH(float, listedFw);
    QFETCH(QString, listedSw);
    QFETCH(QString, listedOs);
    QFETCH(float, savedFw);
    QFETCH(QString, savedSw);
    QFETCH(bool, ports);
    QFETCH(QString, refusal);

    std::unique_ptr<Device> live;
    if (kind == QLatin1String("rm")) {
        std::unique_ptr<QuennicRM> rm(PortPageFixtures::railMount());
        rm->setFirmware_vers(listedFw);
        DeviceInfo info = rm->getDeviceInfo();
        info.setSoftware_ver(listedSw);
        rm->setDeviceInfo(info);
        rm->setShortname(QStringLiteral("RM"));
        rm->setIP(QStringLiteral("127.0.4.7"));
        rm->setQuvReply_decoded(1);
        rm->setQnrm_decoded(1);
        live = std::move(rm);
    } else {
        live = listedGateway(listedFw, listedSw, listedOs);
        // The zone as a first gateway reports it.
        static_cast<NetworkNode &>(*live).setReportedBytes(QByteArray(NetworkNode::ReportedBytes, '\x01'));
    }
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    saveAt(*copy, savedFw, savedSw);
    static_cast<NetworkNode &>(*copy).setScope(QStringLiteral("restored"));
    const QList<PortConfig *> records = kind == QLatin1String("rm") ? qobject_cast<QuennicRM *>(copy.get())->getPortConfig()
                                                                    : gw(*copy).getPortConfig();
    records.at(4)->setRX_Uni(0x0321);
    records.at(4)->setTX_Uni(0x0321);

    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
    const QString log = plan.logLines.join(QLatin1Char('\n'));
    QVERIFY2(plan.sends(Transfer::Datagram::Part::Settings), qPrintable(log));
    QCOMPARE(plan.sends(Transfer::Datagram::Part::Ports), ports);
    QStringList portLines;
    for (const QString &line : plan.logLines) {
        if (line.contains(QLatin1String("Porteinstellungen")))
            portLines.append(line);
    }
    QCOMPARE(portLines, refusal.isEmpty() ? QStringList() : QStringList{copy->treeKey() + refusal});
    // Whatever could go went.
    QVERIFY2(plan.settingsDone, qPrintable(log));
    // The first gateway's zone goes as the device reported it, never filled
    // from records of another order.
    if (SettingsLayout::gatewayPorts(*live) == SettingsLayout::GatewayPorts::InSettingsZone)
        QCOMPARE(plan.datagrams.last().bytes.mid(38, 160), QByteArray(160, '\x01'));
}

QTEST_GUILESS_MAIN(TestTransferPlan)
#include "test_transferplan.moc"
