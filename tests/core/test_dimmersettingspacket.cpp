// The dimmer settings packet: its fixed fields, channel and relay records,
// the join rules, what it never sends from defaults, and its predicate.
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "transfer/core/dimmersettingspacket.h"
#include "transfer/core/transferplan.h"

#include <QtTest>

#include <functional>
#include <memory>

using Setup = std::function<void(Dravin &)>;
// Lets a data column hold a function, so a row can carry the edit itself and not just values.
Q_DECLARE_METATYPE(Setup)

namespace {

// A device the packet can be built from: a known dimmer type, 24 channels with their relays, and 3
// optional relays. withheld() spoils one of these at a time.
std::unique_ptr<Dravin> dimmer()
{
    auto v = std::make_unique<Dravin>();
    v->setProduct_type(QStringLiteral("OemQuvDravin"));
    v->setIP(QStringLiteral("127.0.4.8"));
    v->setMAC(QStringLiteral("02:00:00:00:04:08"));
    v->setDim_type(QStringLiteral("WM 24x 3kW"));
    v->resizeDimmerSetup(24);
    v->resizeRelaySetup(24);
    v->resizeOptRelaySetup(3);
    v->setSync_Time(175);
    return v;
}

} // namespace

class TestDimmerSettingsPacket : public QObject
{
    Q_OBJECT
private slots:
    void bytes_data();
    void bytes();
    void joins();
    void withheld();
    void differ_data();
    void differ();
    void planWait();
};

void TestDimmerSettingsPacket::bytes_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");
    // Offsets 16 and 17 hold 2f ff, the code that test_dimreply.cpp reads back as WM 24x 3kW.
    QTest::newRow("load code") << Setup([](Dravin &) {}) << 14 << QByteArray::fromHex("7a442fff");
    // Sync time is sent as (175 - value) * 5: 75 gives 500, which is 01f4, and 175 gives 0. Jitter
    // is just multiplied by 5, so 10 gives 50, or 0032.
    QTest::newRow("sync 75") << Setup([](Dravin &v) { v.setSync_Time(75); }) << 46 << QByteArray::fromHex("01f4");
    QTest::newRow("sync 175") << Setup([](Dravin &v) { v.setSync_Time(175); }) << 46 << QByteArray::fromHex("0000");
    QTest::newRow("jitter 10") << Setup([](Dravin &v) { v.setJit_Time(10); }) << 48 << QByteArray::fromHex("0032");
    QTest::newRow("nominal voltage three times")
        << Setup([](Dravin &v) { v.setVoltage_nom(230); }) << 26 << QByteArray::fromHex("00e600e600e6");
    // Records start at 60 and take 20 bytes, so the third channel's fades are at 60 + 40 + 12 =
    // 112. The texts become codes: 2 s is 0x14 and 0,5 s is 0x0e.
    QTest::newRow("fades 2 s and 0,5 s") << Setup([](Dravin &v) {
        v.getDimmerSetup().at(2)->setFade_In(QStringLiteral("2 s"));
        v.getDimmerSetup().at(2)->setFade_Out(QStringLiteral("0,5 s"));
    }) << 60 + 2 * 20 + 12 << QByteArray::fromHex("140e");
    // Starts at byte 7 of the second record with the curve code 0x0f and ends at byte 16 with the
    // flags. 0x39 sets bits 0, 3, 4 and 5, one for each of the four flags switched on here.
    QTest::newRow("curve and flags") << Setup([](Dravin &v) {
        DimmerSetup *d = v.getDimmerSetup().at(1);
        d->setDim_Curve(QStringLiteral("LED 3W"));
        d->setBaseload(1);
        d->setFlag16Bit(1);
        v.getRelaySetup().at(1)->setManual_Lvl(1);
        v.getRelaySetup().at(1)->setBackup_Lvl(1);
    }) << 60 + 20 + 7 << QByteArray::fromHex("0f000000000000000039");
    // The 8-byte records follow the channels at 60 + 24 * 20 = 540. Address 300 is 0x12c: its
    // upper bits share the first byte with the two level flags, giving c1, then 2c. The level 128
    // is 0080, and the limit 2.7 is cut to 2.
    QTest::newRow("optional relay") << Setup([](Dravin &v) {
        RelaySetup *o = v.getOptRelaySetup().at(1);
        o->setDMX_Addr(300);
        o->setManual_Lvl(1);
        o->setBackup_Lvl(1);
        o->setSwitch_Lvl(128);
        o->setMax_Current(2.7f);
    }) << 540 + 8 << QByteArray::fromHex("c12c008000020000");
}

void TestDimmerSettingsPacket::bytes()
{
    QFETCH(Setup, setup);
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);
    auto v = dimmer();
    setup(*v);
    const auto r = DimmerSettingsPacket::build(*v);
    QCOMPARE(r.packet.size(), 564);
    // The length is passed because the text contains a zero byte, where a plain C string would
    // end.
    QCOMPARE(r.packet.left(10), QByteArray("Art-Net\0\x58\x51", 10));
    QCOMPARE(r.packet.mid(offset, expected.size()).toHex(' '), expected.toHex(' '));
}

void TestDimmerSettingsPacket::joins()
{
    auto v = dimmer();
    const QList<DimmerSetup *> dims = v->getDimmerSetup();
    const QList<RelaySetup *> relays = v->getRelaySetup();
    // Different values per channel make it visible whose value landed in a record.
    for (int j = 0; j < 24; ++j) {
        dims.at(j)->setDMX_Addr(10 + j);
        relays.at(j)->setDMX_Addr(100 + j);
        dims.at(j)->setMax_Lvl(200 + j);
    }
    relays.at(5)->setManual_Lvl(1);
    v->setJoin_DMX(1);
    QByteArray d = DimmerSettingsPacket::build(*v).packet;
    QCOMPARE(d.mid(60, 4).toHex(), QByteArray("000a0064"));
    // Joined addresses leave the second channel at zero; the first record carries 10 and 100.
    QCOMPARE(d.mid(80, 4).toHex(), QByteArray("00000000"));
    QCOMPARE(quint8(d.at(80 + 11)), quint8(201)); // settings stay the channel's own
    v->setJoin_DMX(0);
    v->setJoin_Setting(1);
    d = DimmerSettingsPacket::build(*v).packet;
    // Joined settings zero the address of channel index 5 too, though Join_DMX is off again, and
    // its maximum of 205 gives way to 200 from the first channel.
    QCOMPARE(d.mid(160, 4).toHex(), QByteArray("00000000"));
    QCOMPARE(quint8(d.at(160 + 11)), quint8(200)); // channel 1's settings
    // Bit 3 is the relay's own even when joined.
    QCOMPARE(quint8(d.at(60 + 5 * 20 + 16)) & 0x08, 0x08);
    QCOMPARE(quint8(d.at(60 + 4 * 20 + 16)) & 0x08, 0);
}

void TestDimmerSettingsPacket::withheld()
{
    auto v = dimmer();
    v->setDim_type(QString()); // never reported
    QVERIFY(DimmerSettingsPacket::build(*v).packet.isEmpty());
    // A type text that has no code is held back like a missing one.
    v->setDim_type(QStringLiteral("7x 1kW"));
    QVERIFY(DimmerSettingsPacket::build(*v).packet.isEmpty());
    v = dimmer();
    v->resizeDimmerSetup(0);
    QVERIFY(DimmerSettingsPacket::build(*v).packet.isEmpty());
    v = dimmer();
    // Two optional relays instead of three are enough to withhold something.
    v->resizeOptRelaySetup(2);
    QVERIFY(!DimmerSettingsPacket::build(*v).withheld.isEmpty());
}

void TestDimmerSettingsPacket::differ_data()
{
    QTest::addColumn<Setup>("edit");
    QTest::addColumn<bool>("differs");
    QTest::newRow("nothing") << Setup([](Dravin &) {}) << false;
    // Only this packet carries the calibration and the optional relays' limit.
    QTest::newRow("Voltage_calib1 only") << Setup([](Dravin &v) { v.setVoltage_calib1(7); }) << true;
    QTest::newRow("optional relay Max_Current") << Setup([](Dravin &v) { v.getOptRelaySetup().at(0)->setMax_Current(9); }) << true;
    // No packet carries a channel relay's limit.
    QTest::newRow("relay Max_Current only") << Setup([](Dravin &v) { v.getRelaySetup().at(0)->setMax_Current(9); }) << false;
    // No packet carries the temperatures (named as not sent, never sent).
    QTest::newRow("Temp_Warn") << Setup([](Dravin &v) { v.setTemp_Warn(60); }) << false;
    // The channel record carries the switch level whatever the mode, and
    // the reply reports it: a change the packet makes.
    QTest::newRow("Switch_Lvl with Mode_Dim 0") << Setup([](Dravin &v) { v.getDimmerSetup().at(3)->setSwitch_Lvl(9); }) << true;
    QTest::newRow("Switch_Lvl with Mode_Dim 1") << Setup([](Dravin &v) {
        v.getDimmerSetup().at(3)->setSwitch_Lvl(9);
        v.getDimmerSetup().at(3)->setMode_Dim(1);
    }) << true;
    QTest::newRow("fewer channels") << Setup([](Dravin &v) { v.resizeDimmerSetup(23); }) << true;
    QTest::newRow("optional relay address") << Setup([](Dravin &v) { v.getOptRelaySetup().at(2)->setDMX_Addr(5); }) << true;
}

void TestDimmerSettingsPacket::differ()
{
    QFETCH(Setup, edit);
    QFETCH(bool, differs);
    auto source = dimmer();
    // The edit goes into a clone, so before it both sides match and a difference can come from
    // that edit alone.
    std::unique_ptr<Device> copy(cloneDevice(source.get()));
    edit(*qobject_cast<Dravin *>(copy.get()));
    QCOMPARE(DimmerSettingsPacket::dimmerSettingsDiffer(*copy, source.get()), differs);
    // Either list shorter: no index runs past it.
    QCOMPARE(DimmerSettingsPacket::dimmerSettingsDiffer(*source, copy.get()), differs);
}

void TestDimmerSettingsPacket::planWait()
{
    auto live = dimmer();
    live->setQuvReply_decoded(1);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    auto *c = qobject_cast<Dravin *>(copy.get());
    c->getDimmerSetup().at(0)->setDMX_Addr(42);
    // A change outside the dimmer fields, which needs a datagram of its own. The dimmer packet
    // then goes second, after the wait.
    c->setScope(QStringLiteral("x"));
    // Never a dimmer reply: nothing from defaults.
    Transfer::EntryPlan p = Transfer::planEntry(*copy, live.get(), false, true);
    QVERIFY(p.second.bytes.isEmpty());
    QVERIFY(!p.settingsDone);
    // Set on the live device only: the copy was cloned before, so the plan has to look at the live
    // one.
    live->setDim_decoded(1);
    p = Transfer::planEntry(*copy, live.get(), false, true);
    QCOMPARE(p.datagrams.size(), 1);
    QCOMPARE(p.second.part, Transfer::Datagram::Part::Dimmer);
    QCOMPARE(p.second.bytes.size(), 564);
    QCOMPARE(p.waitMs, 8000);
    // The same wait after an address change, to the new address.
    copy->setNew_IP(QStringLiteral("127.0.4.88"));
    p = Transfer::planEntry(*copy, live.get(), false, true);
    QCOMPARE(p.waitMs, 8000);
    QCOMPARE(p.second.destination, QStringLiteral("127.0.4.88"));
    // Dimmer fields alone: at once.
    std::unique_ptr<Device> only(cloneDevice(live.get()));
    // Offset travels in the dimmer packet, so there is no first datagram whose effect the second
    // would have to wait for.
    qobject_cast<Dravin *>(only.get())->setOffset(3);
    p = Transfer::planEntry(*only, live.get(), false, true);
    QVERIFY(p.datagrams.isEmpty());
    QCOMPARE(p.waitMs, 0);
    QVERIFY(!p.second.bytes.isEmpty());
}

QTEST_GUILESS_MAIN(TestDimmerSettingsPacket)
#include "test_dimmersettingspacket.moc"
