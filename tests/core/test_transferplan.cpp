// What Update does with an edit of a field the rail controller's bus packet
// or the dimmer packet carries and their change tests once left out: it goes
// out in its packet, or, where no packet carries it, one log line names it
// before the entry is dropped.
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "tests/core/portpagefixtures.h"
#include "transfer/core/transferplan.h"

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
    void editsReachThePacketOrTheLog_data();
    void editsReachThePacketOrTheLog();
    void headerOnlyPortsStayPending_data();
    void headerOnlyPortsStayPending();
};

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
                                       << QString() << -1 << QByteArray() << QStringLiteral("Max_Current (RelaySetup_5)");
    QTest::newRow("Temp_Warn") << false << Edit([](Device &c, Device &) { dim(c).setTemp_Warn(60); })
                               << QStringLiteral("Dimmer") << -1 << QByteArray() << QStringLiteral("Temp_Warn");
    QTest::newRow("Temp_Shut and two relays") << false << Edit([](Device &c, Device &) {
        dim(c).setTemp_Shut(80);
        dim(c).getRelaySetup().at(0)->setMax_Current(3);
        dim(c).getRelaySetup().at(23)->setMax_Current(4);
    }) << QStringLiteral("Dimmer") << -1 << QByteArray()
                                              << QStringLiteral("Temp_Shut, Max_Current (RelaySetup_1, RelaySetup_24)");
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
// is the header alone) is said in the log and stays pending; it is never
// reported as done.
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
    qobject_cast<QuennicRM *>(copy.get())->getPortConfig().at(2)->setRX_Uni(321);
    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
    const QString log = plan.logLines.join(QLatin1Char('\n'));
    QCOMPARE(plan.sends(Transfer::Datagram::Part::Ports), true);
    QCOMPARE(plan.settingsDone, carried);
    QCOMPARE(log.contains(QStringLiteral("nicht übertragen")), !carried);
}

QTEST_GUILESS_MAIN(TestTransferPlan)
#include "test_transferplan.moc"
