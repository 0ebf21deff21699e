// The port settings packet: lengths per product and firmware, record bytes,
// the timing texts, the change predicates and the port step of the plan.
#include "replybytes.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/qnrmreply.h"
#include "transfer/core/portsettingspacket.h"
#include "transfer/core/transferplan.h"

#include <QtTest>

#include <memory>

using PortSettingsPacket::Timing;
Q_DECLARE_METATYPE(PortSettingsPacket::Timing)

namespace {

std::unique_ptr<QuennicRM> railMount(float firmware)
{
    auto r = std::make_unique<QuennicRM>();
    r->setProduct_type(QStringLiteral("OemZunTrelvonet"));
    r->setIP(QStringLiteral("127.0.4.2"));
    r->setMAC(QStringLiteral("02:00:00:00:04:02"));
    r->setFirmware_vers(firmware);
    return r;
}

std::unique_ptr<Brontel> gateway(float firmware, const char *software)
{
    auto g = std::make_unique<Brontel>();
    g->setProduct_type(QStringLiteral("OemQuvBrontel"));
    g->setIP(QStringLiteral("127.0.4.3"));
    g->setMAC(QStringLiteral("02:00:00:00:04:03"));
    g->setFirmware_vers(firmware);
    DeviceInfo info = g->getDeviceInfo();
    info.setSoftware_ver(QString::fromLatin1(software));
    g->setDeviceInfo(info);
    return g;
}

std::unique_ptr<Quennic3> fourPort()
{
    auto q = std::make_unique<Quennic3>();
    q->setProduct_type(QStringLiteral("OemQuennic"));
    q->setRevision(QStringLiteral("6.1"));
    q->setIP(QStringLiteral("127.0.4.4"));
    q->setMAC(QStringLiteral("02:00:00:00:04:04"));
    q->setFirmware_vers(1.05f);
    return q;
}

// The port-reporting products by a table's short name: "rm" rail-mount
// node, "gw" newer gateway, anything else the third four-port node.
std::unique_ptr<Device> ofFamily(const QString &family)
{
    if (family == QLatin1String("rm"))
        return railMount(2.05f);
    if (family == QLatin1String("gw"))
        return gateway(2.5f, "Brontel2");
    return fourPort();
}

// A device of a port-reporting kind as discovery lists it: "gw2" a
// Brontel2 at 2.50 (76-byte records), "gw3" a Brontel3 at 1.05 (40-byte
// records), "gwos" a gateway at 2.10 whose system is rtems and whose
// software names no later model, "q3" the four-port node, "rm" the
// rail-mount node at 2.05.
std::unique_ptr<Device> reporting(const QString &kind)
{
    std::unique_ptr<Device> d;
    if (kind == QLatin1String("rm")) {
        d = railMount(2.05f);
    } else if (kind == QLatin1String("q3")) {
        d = fourPort();
    } else {
        auto g = kind == QLatin1String("gw2")   ? gateway(2.50f, "2.50 Brontel2")
               : kind == QLatin1String("gw3") ? gateway(1.05f, "1.05 Brontel3")
                                                : gateway(2.10f, "2.10");
        DeviceInfo info = g->getDeviceInfo();
        info.setDOS_ver(QStringLiteral("rtems-5.1"));
        g->setDeviceInfo(info);
        d = std::move(g);
    }
    d->setQuvReply_decoded(1);
    return d;
}

QList<PortConfig *> portsOf(const Device &d)
{
    if (auto *r = qobject_cast<const QuennicRM *>(&d))
        return r->getPortConfig();
    if (auto *g = qobject_cast<const Brontel *>(&d))
        return g->getPortConfig();
    return qobject_cast<const Quennic3 *>(&d)->getPortConfig();
}

// Where a kind's records put their timings, in the reply and in the port
// packet alike: the record size, the first value and the first unit byte.
struct TimingPlace
{
    int records, size, values, units;
};

TimingPlace placeOf(const QString &kind)
{
    if (kind == QLatin1String("q3"))
        return {4, 52, 4, 12};
    if (kind == QLatin1String("gw3"))
        return {16, 40, 12, 20};
    return {16, 76, 4, 12};
}

// The device's port reply: every record zero (its timings 0 in µs) but
// record `port`, whose timing number `field` (break, MAB, MBB, stretch) is
// `value` in unit `unit`.
QByteArray portReply(const QString &kind, int port, int field, int value, int unit)
{
    const TimingPlace at = placeOf(kind);
    QByteArray d = ReplyBytes::datagram(QnrmReply::OpCode, 18 + at.records * at.size);
    d[17] = char(at.size == 40 ? 16 : 17);
    const int b = 18 + port * at.size;
    d[b + at.values + 2 * field] = char(value >> 8);
    d[b + at.values + 2 * field + 1] = char(value & 0xFF);
    d[b + at.units + field] = char(unit);
    return d;
}

// The four timings of record `k` of a port packet or reply: "value/unit"
// each.
QStringList timingsAt(const QByteArray &d, const TimingPlace &at, int k)
{
    QStringList out;
    const int b = 18 + k * at.size;
    for (int f = 0; f < 4; ++f) {
        const int value = quint8(d.at(b + at.values + 2 * f)) << 8 | quint8(d.at(b + at.values + 2 * f + 1));
        out << QStringLiteral("%1/%2").arg(value).arg(quint8(d.at(b + at.units + f)));
    }
    return out;
}

void setTimingText(PortConfig &p, int field, const QString &text)
{
    switch (field) {
    case 0: p.setBreak(text); break;
    case 1: p.setMAB(text); break;
    case 2: p.setMBB(text); break;
    default: p.setProt_stretch(text); break;
    }
}

} // namespace

class TestPortSettingsPacket : public QObject
{
    Q_OBJECT
private slots:
    void timing_data();
    void timing();
    void lengths();
    void longRecordBytes();
    void shortGateway23();
    void withheld();
    void timingsAsReported_data();
    void timingsAsReported();
    void timingsFromTheListedDevice_data();
    void timingsFromTheListedDevice();
    void timingsNotAsSet();
    void gatewayTensRounded();
    void predicates();
    void planWaits_data();
    void planWaits();
    void copyTakenBeforeRead_data();
    void copyTakenBeforeRead();
    void layoutOfTheListedDevice_data();
    void layoutOfTheListedDevice();
    void stretchInTheListedDevicesUnit();
};

void TestPortSettingsPacket::timing_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Timing>("device");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("rounded");
    QTest::newRow("default 200 µs") << QStringLiteral("200 \u00b5s") << Timing::QuennicRM << false << true << 200 << 0 << false;
    QTest::newRow("no blank") << QStringLiteral("200\u00b5s") << Timing::QuennicRM << false << true << 200 << 0 << false;
    QTest::newRow("ms") << QStringLiteral("2 ms") << Timing::Quennic3 << false << true << 2 << 1 << false;
    QTest::newRow("s") << QStringLiteral("1 s") << Timing::Gateway << false << true << 1 << 2 << false;
    QTest::newRow("*10µs rail") << QStringLiteral("5 *10\u00b5s") << Timing::QuennicRM << false << true << 5 << 3 << false;
    QTest::newRow("*10µs four-port") << QStringLiteral("5 *10\u00b5s") << Timing::Quennic3 << false << true << 5 << 3 << false;
    QTest::newRow("*10µs older gateway") << QStringLiteral("5 *10\u00b5s") << Timing::Gateway << false << true << 50 << 0 << false;
    // Frames only where the device counts its stretch time in frames: unit 0
    // is µs on every other device.
    QTest::newRow("fps on the older gateway") << QStringLiteral("30 fps") << Timing::Gateway << true << false << 0 << 0 << false;
    QTest::newRow("fps on a newer gateway counting time") << QStringLiteral("30 fps") << Timing::Gateway23 << true << false
                                                          << 0 << 0 << false;
    QTest::newRow("fps elsewhere") << QStringLiteral("30 fps") << Timing::QuennicRM << true << false << 0 << 0 << false;
    QTest::newRow("Brontel2/3 break 200 µs") << QStringLiteral("200 \u00b5s") << Timing::Gateway23 << false << true << 20 << 3 << false;
    QTest::newRow("Brontel2/3 1 ms") << QStringLiteral("1 ms") << Timing::Gateway23 << false << true << 100 << 3 << false;
    // The stretch time goes in the unit the reply reads it in: unit 3 would
    // make it ten times as long on the device.
    QTest::newRow("Brontel2/3 stretch undivided") << QStringLiteral("40 \u00b5s") << Timing::Gateway23 << true << true << 40 << 0 << false;
    QTest::newRow("Brontel2/3 stretch fps") << QStringLiteral("30 fps") << Timing::Gateway23Frames << true << true << 30 << 0
                                            << false;
    // Where unit 0 is frames, a time never goes in it.
    QTest::newRow("counting frames: stretch 40 µs in tens") << QStringLiteral("40 \u00b5s") << Timing::Gateway23Frames
                                                            << true << true << 4 << 3 << false;
    QTest::newRow("counting frames: stretch 335 µs, nearest") << QStringLiteral("335 \u00b5s") << Timing::Gateway23Frames
                                                              << true << true << 34 << 3 << true;
    QTest::newRow("counting frames: stretch 2 ms") << QStringLiteral("2 ms") << Timing::Gateway23Frames << true << true
                                                   << 2 << 1 << false;
    QTest::newRow("counting frames: break 200 µs") << QStringLiteral("200 \u00b5s") << Timing::Gateway23Frames << false
                                                   << true << 20 << 3 << false;
    QTest::newRow("Brontel2/3 stretch ms") << QStringLiteral("2 ms") << Timing::Gateway23 << true << true << 2 << 1 << false;
    QTest::newRow("Brontel2/3 stretch s") << QStringLiteral("1 s") << Timing::Gateway23 << true << true << 1 << 2 << false;
    QTest::newRow("not a number") << QStringLiteral("abc \u00b5s") << Timing::QuennicRM << false << false << 0 << 0 << false;
    QTest::newRow("no unit") << QStringLiteral("200") << Timing::QuennicRM << false << false << 0 << 0 << false;
    // A time 16 bits of µs do not hold goes in a unit that holds it: 70 ms.
    QTest::newRow("70000 µs") << QStringLiteral("70000 \u00b5s") << Timing::QuennicRM << false << true << 70 << 1 << false;
    QTest::newRow("Brontel2/3 70000 µs fits") << QStringLiteral("70000 \u00b5s") << Timing::Gateway23 << false << true << 7000 << 3 << false;
    // A time the reply reports in tens of µs goes back in tens of µs.
    QTest::newRow("70000 µs four-port") << QStringLiteral("70000 \u00b5s") << Timing::Quennic3 << false << true << 7000 << 3 << false;
    QTest::newRow("100010 µs gateway") << QStringLiteral("100010 \u00b5s") << Timing::Gateway << false << true << 10001 << 3 << false;
    QTest::newRow("Brontel2/3 stretch 100010 µs") << QStringLiteral("100010 \u00b5s") << Timing::Gateway23 << true << true << 10001 << 3 << false;
    // No unit holds it: the nearest the device takes, in the finest unit.
    QTest::newRow("70005 µs four-port") << QStringLiteral("70005 \u00b5s") << Timing::Quennic3 << false << true << 7001 << 3 << true;
    QTest::newRow("700000 µs four-port") << QStringLiteral("700000 \u00b5s") << Timing::Quennic3 << false << true << 700 << 1 << false;
    QTest::newRow("rail-mount 70001 µs") << QStringLiteral("70001 \u00b5s") << Timing::QuennicRM << false << true << 70 << 1 << true;
    // The newer gateway's break, MAB and MBB: tens of µs, the nearest count
    // for a time that is no whole number of tens (never µs).
    QTest::newRow("Brontel2/3 335 µs") << QStringLiteral("335 \u00b5s") << Timing::Gateway23 << false << true << 34 << 3 << true;
    QTest::newRow("Brontel2/3 334 µs") << QStringLiteral("334 \u00b5s") << Timing::Gateway23 << false << true << 33 << 3 << true;
    QTest::newRow("Brontel2/3 5 µs") << QStringLiteral("5 \u00b5s") << Timing::Gateway23 << false << true << 1 << 3 << true;
    QTest::newRow("Brontel2/3 4 µs") << QStringLiteral("4 \u00b5s") << Timing::Gateway23 << false << true << 0 << 3 << true;
    QTest::newRow("Brontel2/3 655354 µs, the last count") << QStringLiteral("655354 \u00b5s") << Timing::Gateway23
                                                          << false << true << 65535 << 3 << true;
    QTest::newRow("Brontel2/3 29752 µs") << QStringLiteral("29752 \u00b5s") << Timing::Gateway23 << false << true << 2975 << 3 << true;
    // The stretch time keeps its own units.
    QTest::newRow("Brontel2/3 stretch 335 µs") << QStringLiteral("335 \u00b5s") << Timing::Gateway23 << true << true << 335 << 0 << false;
    // The older gateway keeps µs.
    QTest::newRow("older gateway 335 µs") << QStringLiteral("335 \u00b5s") << Timing::Gateway << false << true << 335 << 0 << false;
    QTest::newRow("Brontel2/3 700 ms") << QStringLiteral("700 ms") << Timing::Gateway23 << false << true << 700 << 1 << false;
    QTest::newRow("Brontel2/3 2 s") << QStringLiteral("2 s") << Timing::Gateway23 << false << true << 2 << 2 << false;
    QTest::newRow("beyond 65535 s") << QStringLiteral("70000 s") << Timing::Gateway << false << true << 65535 << 2 << true;
    QTest::newRow("more digits than 64 bits") << QStringLiteral("99999999999999999999999 \u00b5s") << Timing::Quennic3
                                              << false << true << 65535 << 2 << true;
    QTest::newRow("fps beyond 16 bits") << QStringLiteral("70000 fps") << Timing::Gateway23Frames << true << true << 65535
                                        << 0 << true;
}

void TestPortSettingsPacket::timing()
{
    QFETCH(QString, text);
    QFETCH(Timing, device);
    QFETCH(bool, stretch);
    QFETCH(bool, parses);
    QFETCH(int, value);
    QFETCH(int, unit);
    QFETCH(bool, rounded);
    const auto t = PortSettingsPacket::timing(text, device, stretch);
    QCOMPARE(t.has_value(), parses);
    if (t) {
        QCOMPARE(int(t->value), value);
        QCOMPARE(int(t->unit), unit);
        QCOMPARE(t->rounded, rounded);
    }
}

void TestPortSettingsPacket::lengths()
{
    QCOMPARE(PortSettingsPacket::build(*fourPort(), Device()).packet.size(), 226);
    QCOMPARE(PortSettingsPacket::build(*railMount(2.05f), Device()).packet.size(), 16 + 2 + 16 * 76);
    QCOMPARE(PortSettingsPacket::build(*railMount(3.15f), Device()).packet.size(), 658);
    for (float fw : {1.10f, 3.12f}) {
        const auto r = PortSettingsPacket::build(*railMount(fw), Device());
        QCOMPARE(r.packet, QByteArray("Art-Net\0\x5a\x51\x00\x0e\x00\x00\x7d\x71", 16));
        QVERIFY(r.headerOnly);
    }
    QCOMPARE(PortSettingsPacket::build(*gateway(2.50f, "Brontel2"), Device()).packet.size(), 1234);
    QCOMPARE(PortSettingsPacket::build(*gateway(1.05f, "Brontel3"), Device()).packet.size(), 658);
    QVERIFY(PortSettingsPacket::build(*gateway(1.05f, "Brontel"), Device()).headerOnly);
    // An empty universe list still gives 76-byte records: exactly 32 bytes.
    auto r = railMount(2.05f);
    for (PortConfig *p : r->getPortConfig())
        p->setUniverses({});
    QCOMPARE(PortSettingsPacket::build(*r, *r).packet.size(), 1234);
}

void TestPortSettingsPacket::longRecordBytes()
{
    auto q = fourPort();
    PortConfig *p = q->getPortConfig().at(1);
    p->setPort_Conf(2);
    p->setrdm(1);
    p->setOut_Timeout(3);
    p->setMergev2(258);
    p->setUniverses(QByteArray::fromHex("0001000200030004000500"));
    p->setDMXInPriority(200);
    p->setTX_Uni(0x0102);
    const QByteArray d = PortSettingsPacket::build(*q, *q).packet;
    QCOMPARE(d.mid(14, 4).toHex(' '), QByteArray("7b 52 00 11"));
    const QByteArray rec = d.mid(18 + 52, 52);
    QCOMPARE(rec.left(2).toHex(' '), QByteArray("82 03"));
    // "200 µs" default: 0x00 0xC8, unit 0.
    QCOMPARE(rec.mid(4, 2).toHex(' '), QByteArray("00 c8"));
    QCOMPARE(rec.at(12), char(0));
    QCOMPARE(rec.mid(20, 8).toHex(), QByteArray("0001000200030004"));
    QCOMPARE(rec.mid(28, 4).toHex(' '), QByteArray("00 00 01 02"));
    QCOMPARE(quint8(rec.at(40)), quint8(0x80)); // input flags: only the RDM bit
    QCOMPARE(quint8(rec.at(43)), quint8(200));
    QCOMPARE(rec.mid(44, 2).toHex(' '), QByteArray("01 02"));
}

void TestPortSettingsPacket::shortGateway23()
{
    auto g = gateway(1.05f, "1.05 Brontel3");
    g->getPortConfig().at(0)->setBreak(QStringLiteral("200 \u00b5s"));
    const QByteArray d = PortSettingsPacket::build(*g, *g).packet;
    QCOMPARE(d.size(), 658);
    QCOMPARE(d.mid(16, 2).toHex(' '), QByteArray("00 10"));
    QCOMPARE(d.mid(18 + 12, 2).toHex(' '), QByteArray("00 14"));
    // Break, MAB and MBB in tens of µs; the stretch time "0 µs" in µs.
    QCOMPARE(d.mid(18 + 20, 4).toHex(' '), QByteArray("03 03 03 00"));
}

void TestPortSettingsPacket::withheld()
{
    // Firmware 3.0 and later takes no port packet.
    QVERIFY(PortSettingsPacket::build(*gateway(3.0f, "Brontel3"), Device()).packet.isEmpty());
    // A list of another length.
    auto r = railMount(2.05f);
    r->resizePortConfig(15);
    QVERIFY(PortSettingsPacket::build(*r, *r).packet.isEmpty());
    // A timing text that does not parse.
    auto q = fourPort();
    q->getPortConfig().at(3)->setMAB(QStringLiteral("lang"));
    const auto res = PortSettingsPacket::build(*q, *q);
    QVERIFY(res.packet.isEmpty());
    QVERIFY(!res.withheld.isEmpty());
    // A revision "6" object of another class.
    Quennic plain;
    plain.setProduct_type(QStringLiteral("OemQuennic"));
    plain.setRevision(QStringLiteral("6.0"));
    QVERIFY(PortSettingsPacket::build(plain, plain).packet.isEmpty());
}

void TestPortSettingsPacket::timingsAsReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("field"); // 0 break, 1 MAB, 2 MBB, 3 stretch
    QTest::addColumn<int>("value"); // as the device reports it
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("edit"); // the user's text; empty: untouched
    QTest::addColumn<QString>("sent"); // "value/unit" of that timing in the packet

    const QString us = QStringLiteral(" \u00b5s");
    // Untouched: back in the device's own value and unit, whatever the
    // product's usual unit.
    QTest::newRow("Brontel2 break 29752 µs") << "gw2" << 0 << 29752 << 0 << QString() << "29752/0";
    QTest::newRow("Brontel2 MAB 5 µs") << "gw2" << 1 << 5 << 0 << QString() << "5/0";
    QTest::newRow("Brontel2 MBB 700 ms") << "gw2" << 2 << 700 << 1 << QString() << "700/1";
    QTest::newRow("Brontel2 break 2 s") << "gw2" << 0 << 2 << 2 << QString() << "2/2";
    QTest::newRow("Brontel2 break 20 tens") << "gw2" << 0 << 20 << 3 << QString() << "20/3";
    QTest::newRow("Brontel2 stretch 40 fps") << "gw2" << 3 << 40 << 0 << QString() << "40/0";
    QTest::newRow("Brontel3 short MBB 29752 µs") << "gw3" << 2 << 29752 << 0 << QString() << "29752/0";
    QTest::newRow("Brontel3 short break 656 ms") << "gw3" << 0 << 656 << 1 << QString() << "656/1";
    QTest::newRow("older gateway break 20 tens") << "gwos" << 0 << 20 << 3 << QString() << "20/3";
    QTest::newRow("four-port break 20 tens") << "q3" << 0 << 20 << 3 << QString() << "20/3";
    QTest::newRow("four-port MBB 65535 tens") << "q3" << 2 << 65535 << 3 << QString() << "65535/3";
    // A code the product's table has no text for keeps the field's text;
    // the device keeps its own value.
    QTest::newRow("rail-mount break 20 tens") << "rm" << 0 << 20 << 3 << QString() << "20/3";
    QTest::newRow("rail-mount MAB unit 7") << "rm" << 1 << 9 << 7 << QString() << "9/7";

    // The user's value: in the device's unit where it holds it exactly,
    // else in another unit that does, else the nearest the device takes.
    QTest::newRow("Brontel2 new 29753 µs") << "gw2" << 0 << 29752 << 0 << (QStringLiteral("29753") + us) << "29753/0";
    QTest::newRow("Brontel2 new 330 µs over tens") << "gw2" << 0 << 20 << 3 << (QStringLiteral("330") + us) << "33/3";
    // Reported in tens (the unit this gateway takes): a time that is no
    // whole number of tens goes as the nearest in tens, never in µs.
    QTest::newRow("Brontel2 new 335 µs over tens") << "gw2" << 0 << 20 << 3 << (QStringLiteral("335") + us) << "34/3";
    QTest::newRow("Brontel3 short MAB new 15 µs over tens") << "gw3" << 1 << 2 << 3 << (QStringLiteral("15") + us)
                                                           << "2/3";
    QTest::newRow("Brontel2 MBB new 29753 µs over tens") << "gw2" << 2 << 20 << 3 << (QStringLiteral("29753") + us)
                                                         << "2975/3";
    // Reported in another unit: the new time in that unit where it holds it.
    QTest::newRow("Brontel3 short MAB new 15 µs over µs") << "gw3" << 1 << 2 << 0 << (QStringLiteral("15") + us)
                                                         << "15/0";
    QTest::newRow("Brontel2 MBB new 335 µs over ms") << "gw2" << 2 << 700 << 1 << (QStringLiteral("335") + us)
                                                     << "335/0";
    QTest::newRow("Brontel2 new 700 ms") << "gw2" << 2 << 0 << 0 << QStringLiteral("700 ms") << "700/1";
    QTest::newRow("Brontel2 new 3 s") << "gw2" << 0 << 20 << 3 << QStringLiteral("3 s") << "3/2";
    QTest::newRow("Brontel2 new 100001 µs, nearest") << "gw2" << 0 << 20 << 3 << (QStringLiteral("100001") + us)
                                                    << "10000/3";
    QTest::newRow("four-port new 70005 µs, nearest") << "q3" << 1 << 20 << 3 << (QStringLiteral("70005") + us)
                                                    << "7001/3";
    QTest::newRow("rail-mount new 70001 µs, nearest") << "rm" << 0 << 200 << 0 << (QStringLiteral("70001") + us)
                                                     << "70/1";
    QTest::newRow("rail-mount new 700000 µs") << "rm" << 0 << 200 << 0 << (QStringLiteral("700000") + us) << "700/1";
}

// The device reports its ports; a copy is taken and another port edited.
// The timing of port 3 goes back as reported, or as the user set it.
void TestPortSettingsPacket::timingsAsReported()
{
    QFETCH(QString, kind);
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(int, unit);
    QFETCH(QString, edit);
    QFETCH(QString, sent);
    constexpr int Port = 2;

    std::unique_ptr<Device> live = reporting(kind);
    const QByteArray reply = portReply(kind, Port, field, value, unit);
    QVERIFY(QnrmReply::decode(reply, live.get()));
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    const QList<PortConfig *> ports = portsOf(*copy);
    ports.at(1)->setTX_Uni(0x0321);
    if (!edit.isEmpty())
        setTimingText(*ports.at(Port), field, edit);

    const PortSettingsPacket::Result r = PortSettingsPacket::build(*copy, *live);
    QVERIFY2(!r.packet.isEmpty(), qPrintable(r.withheld));
    const TimingPlace at = placeOf(kind);
    QCOMPARE(r.packet.size(), 18 + at.records * at.size);
    QCOMPARE(timingsAt(r.packet, at, Port).at(field), sent);
    // Every other timing of every port as the reply gave it.
    for (int k = 0; k < at.records; ++k) {
        QStringList want = timingsAt(reply, at, k);
        QStringList got = timingsAt(r.packet, at, k);
        if (k == Port) {
            want.removeAt(field);
            got.removeAt(field);
        }
        QCOMPARE(got, want);
    }
}

void TestPortSettingsPacket::timingsFromTheListedDevice_data()
{
    timingsAsReported_data();
}

// The port packet is built against the device it goes to: a copy that holds
// no reported timings (read from a file, a compare-mode reference) sends
// every untouched timing as the listed device reported it, in its value and
// unit, and a new one in that device's unit where it holds it.
void TestPortSettingsPacket::timingsFromTheListedDevice()
{
    QFETCH(QString, kind);
    QFETCH(int, field);
    QFETCH(int, value);
    QFETCH(int, unit);
    QFETCH(QString, edit);
    QFETCH(QString, sent);
    constexpr int Port = 2;

    std::unique_ptr<Device> live = reporting(kind);
    const QByteArray reply = portReply(kind, Port, field, value, unit);
    QVERIFY(QnrmReply::decode(reply, live.get()));
    live->setQnrm_decoded(1);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    const QList<PortConfig *> ports = portsOf(*copy);
    for (PortConfig *p : ports) {
        for (const PortTiming which : {PortTiming::Break, PortTiming::MAB, PortTiming::MBB, PortTiming::Prot_stretch})
            p->setReported(which, ReportedTiming{});
    }
    ports.at(1)->setTX_Uni(0x0321);
    if (!edit.isEmpty())
        setTimingText(*ports.at(Port), field, edit);

    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
    QVERIFY2(plan.sends(Transfer::Datagram::Part::Ports), qPrintable(plan.logLines.join(QLatin1Char('\n'))));
    const QByteArray packet = plan.second.bytes;
    const TimingPlace at = placeOf(kind);
    QCOMPARE(packet.size(), 18 + at.records * at.size);
    QCOMPARE(timingsAt(packet, at, Port).at(field), sent);
    for (int k = 0; k < at.records; ++k) {
        QStringList want = timingsAt(reply, at, k);
        QStringList got = timingsAt(packet, at, k);
        if (k == Port) {
            want.removeAt(field);
            got.removeAt(field);
        }
        QCOMPARE(got, want);
    }
}

// A time the device cannot take exactly goes as the nearest and is named;
// a text that cannot be read keeps the device's value, is named, and the
// entry stays pending; every other port's edit goes all the same.
void TestPortSettingsPacket::timingsNotAsSet()
{
    std::unique_ptr<Device> live = reporting(QStringLiteral("gw2"));
    live->setQnrm_decoded(1);
    const QByteArray reply = portReply(QStringLiteral("gw2"), 4, 1, 29752, 0);
    QVERIFY(QnrmReply::decode(reply, live.get()));
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    const QList<PortConfig *> ports = portsOf(*copy);
    ports.at(1)->setTX_Uni(0x0321);
    ports.at(2)->setBreak(QStringLiteral("100001 \u00b5s"));
    ports.at(4)->setMAB(QStringLiteral("lang"));

    const PortSettingsPacket::Result r = PortSettingsPacket::build(*copy, *live);
    QVERIFY2(!r.packet.isEmpty(), qPrintable(r.withheld));
    const TimingPlace at = placeOf(QStringLiteral("gw2"));
    QCOMPARE(timingsAt(r.packet, at, 2).at(0), QStringLiteral("10000/3"));
    QCOMPARE(timingsAt(r.packet, at, 4).at(1), QStringLiteral("29752/0"));
    // Port 2's input universe (bytes 36-37 after the 32 universe bytes).
    QCOMPARE(r.packet.mid(18 + 76 + 68, 2).toHex(' '), QByteArray("03 21"));
    QCOMPARE(r.rounded.size(), 1);
    QCOMPARE(r.rounded.first().port, 2);
    QCOMPARE(r.rounded.first().timing, PortTiming::Break);
    QCOMPARE(r.rounded.first().sent, QStringLiteral("100000 \u00b5s"));
    QCOMPARE(r.unread.size(), 1);
    QCOMPARE(r.unread.first().port, 4);
    QCOMPARE(r.unread.first().timing, PortTiming::MAB);
    QCOMPARE(r.unread.first().sent, QStringLiteral("29752 \u00b5s"));

    const Transfer::EntryPlan p = Transfer::planEntry(*copy, live.get(), false, true);
    QCOMPARE(p.second.part, Transfer::Datagram::Part::Ports);
    QCOMPARE(p.second.bytes, r.packet);
    const QString roundedLine = copy->treeKey()
        + QStringLiteral(": Port 3, Breaklänge: als 100000 \u00b5s gesendet, genauer nimmt das Gerät die Zeit nicht.");
    const QString unreadLine = copy->treeKey()
        + QStringLiteral(": Port 5, MAB Länge nicht gesendet, die Zeitangabe ist nicht lesbar; das Gerät behält "
                         "29752 \u00b5s.");
    QCOMPARE(p.logLines, QStringList({roundedLine, unreadLine}));
    // The unread time can never go (the line says so): the entry leaves.
    QVERIFY(p.settingsDone);

    // Rounded alone: the entry is done.
    ports.at(4)->setMAB(QStringLiteral("29752 \u00b5s"));
    const Transfer::EntryPlan done = Transfer::planEntry(*copy, live.get(), false, true);
    QCOMPARE(done.logLines, QStringList{roundedLine});
    QVERIFY(done.settingsDone);
}

// A newer gateway reporting a break in tens of µs: a new break that is no
// whole number of tens goes as the nearest in tens and the log says so; a
// MAB the device reports in µs takes a new time in µs, unlogged.
void TestPortSettingsPacket::gatewayTensRounded()
{
    std::unique_ptr<Device> live = reporting(QStringLiteral("gw2"));
    live->setQnrm_decoded(1);
    QVERIFY(QnrmReply::decode(portReply(QStringLiteral("gw2"), 3, 0, 20, 3), live.get()));
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    const QList<PortConfig *> ports = portsOf(*copy);
    ports.at(3)->setBreak(QStringLiteral("335 \u00b5s"));
    ports.at(5)->setMAB(QStringLiteral("15 \u00b5s"));

    const PortSettingsPacket::Result r = PortSettingsPacket::build(*copy, *live);
    QVERIFY2(!r.packet.isEmpty(), qPrintable(r.withheld));
    const TimingPlace at = placeOf(QStringLiteral("gw2"));
    QCOMPARE(timingsAt(r.packet, at, 3).at(0), QStringLiteral("34/3"));
    QCOMPARE(timingsAt(r.packet, at, 5).at(1), QStringLiteral("15/0"));
    QCOMPARE(r.rounded.size(), 1);
    QCOMPARE(r.rounded.first().port, 3);
    QCOMPARE(r.rounded.first().timing, PortTiming::Break);
    QCOMPARE(r.rounded.first().sent, QStringLiteral("340 \u00b5s"));

    const Transfer::EntryPlan p = Transfer::planEntry(*copy, live.get(), false, true);
    QCOMPARE(p.second.bytes, r.packet);
    QCOMPARE(p.logLines, QStringList{copy->treeKey()
                                     + QStringLiteral(": Port 4, Breaklänge: als 340 \u00b5s gesendet, genauer nimmt "
                                                      "das Gerät die Zeit nicht.")});
    QVERIFY(p.settingsDone);
}

void TestPortSettingsPacket::predicates()
{
    auto source = railMount(2.05f);
    std::unique_ptr<Device> copy(cloneDevice(source.get()));
    QVERIFY(!PortSettingsPacket::portsDiffer(*copy, source.get()));
    QVERIFY(PortSettingsPacket::portsDiffer(*copy, nullptr));
    // At 2.05 the long records carry an output's universe in its list.
    PortConfig *port = qobject_cast<QuennicRM *>(copy.get())->getPortConfig().at(5);
    port->setRX_Uni(9);
    QVERIFY(!PortSettingsPacket::portsDiffer(*copy, source.get()));
    QByteArray list(32, '\0');
    list[1] = char(9);
    port->setUniverses(list);
    QVERIFY(PortSettingsPacket::portsDiffer(*copy, source.get()));
    // Length difference, either way, without reading past a list.
    std::unique_ptr<Device> shorter(cloneDevice(source.get()));
    qobject_cast<QuennicRM *>(shorter.get())->resizePortConfig(3);
    QVERIFY(PortSettingsPacket::portsDiffer(*shorter, source.get()));
    QVERIFY(PortSettingsPacket::portsDiffer(*source, shorter.get()));
    // Class mismatch: a revision-6 PSU is no Quennic3; a listed object of
    // another class counts as a difference, nothing crashes.
    QuennicPSU psu;
    psu.setProduct_type(QStringLiteral("OemQuennicPsu"));
    psu.setRevision(QStringLiteral("6.0"));
    QVERIFY(!PortSettingsPacket::portsDiffer(psu, &psu));
    auto q3 = fourPort();
    QVERIFY(PortSettingsPacket::portsDiffer(*q3, &psu));
    // DMXInPriority alone: the gateway's predicate only.
    auto g = gateway(2.5f, "Brontel2");
    std::unique_ptr<Device> gcopy(cloneDevice(g.get()));
    qobject_cast<Brontel *>(gcopy.get())->getPortConfig().at(2)->setDMXInPriority(7);
    QVERIFY(PortSettingsPacket::gatewayPortsDiffer(*gcopy, g.get()));
    std::unique_ptr<Device> rcopy(cloneDevice(source.get()));
    qobject_cast<QuennicRM *>(rcopy.get())->getPortConfig().at(2)->setDMXInPriority(7);
    QVERIFY(!PortSettingsPacket::portsDiffer(*rcopy, source.get()));
}

void TestPortSettingsPacket::planWaits_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("wait");
    QTest::newRow("rail-mount") << "rm" << false << 9400;
    QTest::newRow("rail-mount moved") << "rm" << true << 12800;
    QTest::newRow("gateway") << "gw" << false << 2400;
    QTest::newRow("gateway moved") << "gw" << true << 20500;
    QTest::newRow("Quennic3") << "q3" << false << 9400;
    QTest::newRow("Quennic3 moved") << "q3" << true << 12800;
}

void TestPortSettingsPacket::planWaits()
{
    QFETCH(QString, family);
    QFETCH(bool, moved);
    QFETCH(int, wait);
    std::unique_ptr<Device> live = ofFamily(family);
    live->setQuvReply_decoded(1);
    live->setQnrm_decoded(1);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    QList<PortConfig *> ports;
    if (auto *r = qobject_cast<QuennicRM *>(copy.get()))
        ports = r->getPortConfig();
    else if (auto *g = qobject_cast<Brontel *>(copy.get()))
        ports = g->getPortConfig();
    else
        ports = qobject_cast<Quennic3 *>(copy.get())->getPortConfig();
    ports.at(0)->setTX_Uni(77);
    if (moved)
        copy->setNew_IP(QStringLiteral("127.0.4.99"));
    else
        qobject_cast<NetworkNode *>(copy.get())->setScope(QStringLiteral("changed"));

    Transfer::EntryPlan p = Transfer::planEntry(*copy, live.get(), false, true);
    QCOMPARE(p.datagrams.size(), 1);
    QCOMPARE(p.datagrams.first().destination, live->getIP());
    QCOMPARE(p.second.part, Transfer::Datagram::Part::Ports);
    QVERIFY(!p.second.bytes.isEmpty());
    QCOMPARE(p.waitMs, wait);
    QCOMPARE(p.second.destination, moved ? QStringLiteral("127.0.4.99") : live->getIP());
    QVERIFY(p.settingsDone);

    // Ports alone (settings unchanged): at once.
    std::unique_ptr<Device> portsOnly(cloneDevice(live.get()));
    if (auto *r = qobject_cast<QuennicRM *>(portsOnly.get()))
        r->getPortConfig().at(1)->setTX_Uni(5);
    else if (auto *g = qobject_cast<Brontel *>(portsOnly.get()))
        g->getPortConfig().at(1)->setTX_Uni(5);
    else
        qobject_cast<Quennic3 *>(portsOnly.get())->getPortConfig().at(1)->setTX_Uni(5);
    p = Transfer::planEntry(*portsOnly, live.get(), false, true);
    if (family == QLatin1String("gw")) {
        // Above 3.0 a gateway's settings always count as changed; at 2.5 not.
        QVERIFY(p.datagrams.isEmpty());
    }
    if (family != QLatin1String("q3") && family != QLatin1String("gw"))
        QVERIFY(p.datagrams.isEmpty());
    QCOMPARE(p.waitMs, 0);
    QVERIFY(!p.second.bytes.isEmpty());

    if (family == QLatin1String("gw")) {
        // From 3.0 on a gateway takes no port packet: named in the log, and
        // the entry leaves (no Update could send it).
        std::unique_ptr<Device> newer(cloneDevice(portsOnly.get()));
        newer->setFirmware_vers(3.1f);
        std::unique_ptr<Device> newerLive(cloneDevice(live.get()));
        newerLive->setFirmware_vers(3.1f);
        p = Transfer::planEntry(*newer, newerLive.get(), false, true);
        QVERIFY(p.second.bytes.isEmpty());
        QCOMPARE(p.logLines.size(), 1);
        QVERIFY(p.logLines.first().contains(QStringLiteral("nimmt sie nicht an")));
        QVERIFY(p.settingsDone);
    }

    // Records never decoded: the ports wait, the mark stays.
    live->setQnrm_decoded(0);
    p = Transfer::planEntry(*portsOnly, live.get(), false, true);
    QVERIFY(p.second.bytes.isEmpty());
    QVERIFY(!p.settingsDone);
}

void TestPortSettingsPacket::copyTakenBeforeRead_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("copyHeard");
    QTest::addColumn<bool>("liveRead");
    QTest::addColumn<QString>("reason"); // empty: sent
    const QString predates = QStringLiteral(
        "die Bearbeitung begann, bevor die Ports des Geräts gelesen waren; \u201EVerwerfen\u201C zeigt die gelesenen "
        "Ports");
    const QString unread = QStringLiteral("die Ports des Geräts wurden noch nicht gelesen");
    // A copy of a device that had reported itself but not its ports yet.
    QTest::newRow("rail-mount, taken before the read") << "rm" << 1 << true << predates;
    QTest::newRow("gateway, taken before the read") << "gw" << 1 << true << predates;
    QTest::newRow("Quennic3, taken before the read") << "q3" << 1 << true << predates;
    // The device's ports are still not read: that is the reason.
    QTest::newRow("rail-mount, ports still unread") << "rm" << 1 << false << unread;
    QTest::newRow("gateway, ports still unread") << "gw" << 1 << false << unread;
    // A reference from a file: records of its own, sent.
    QTest::newRow("rail-mount, never heard") << "rm" << 0 << true << QString();
}

// A copy taken before the device's port reply holds the class's defaults:
// once the listed device's ports are read they differ, but they are no
// edit and must not go out; the log says why and how to see the read ports.
void TestPortSettingsPacket::copyTakenBeforeRead()
{
    QFETCH(QString, family);
    QFETCH(int, copyHeard);
    QFETCH(bool, liveRead);
    QFETCH(QString, reason);
    const bool sent = reason.isEmpty();
    std::unique_ptr<Device> live = ofFamily(family);
    live->setQuvReply_decoded(copyHeard);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    // The port reply comes: every record reads as an output on a universe.
    const auto records = [](Device *d) {
        if (auto *r = qobject_cast<QuennicRM *>(d))
            return r->getPortConfig();
        if (auto *g = qobject_cast<Brontel *>(d))
            return g->getPortConfig();
        return qobject_cast<Quennic3 *>(d)->getPortConfig();
    };
    for (PortConfig *r : records(live.get())) {
        r->setPort_Conf(1);
        r->setRX_Uni(40);
    }
    live->setQuvReply_decoded(1);
    live->setQnrm_decoded(liveRead ? 1 : 0);
    // A settings edit in the copy.
    qobject_cast<NetworkNode *>(copy.get())->setScope(QStringLiteral("changed"));

    const Transfer::EntryPlan p = Transfer::planEntry(*copy, live.get(), false, true);
    QCOMPARE(p.second.part == Transfer::Datagram::Part::Ports && !p.second.bytes.isEmpty(), sent);
    QStringList refusals;
    for (const QString &line : p.logLines)
        if (line.contains(QStringLiteral("Porteinstellungen nicht gesendet")))
            refusals << line;
    const QString line = copy->treeKey() + QStringLiteral(": Porteinstellungen nicht gesendet, ") + reason + u'.';
    QCOMPARE(refusals, sent ? QStringList() : QStringList{line});
    QCOMPARE(p.settingsDone, sent);
}

void TestPortSettingsPacket::layoutOfTheListedDevice_data()
{
    QTest::addColumn<QString>("kind");     // "rm" rail-mount node, "gw" gateway
    QTest::addColumn<float>("savedFw");     // the copy's: its file was saved then
    QTest::addColumn<QString>("savedSw");
    QTest::addColumn<float>("listedFw");    // the listed device's, as it reported itself
    QTest::addColumn<QString>("listedSw");
    // "long"/"short" records, "header" alone, or the start of why none goes.
    QTest::addColumn<QString>("packet");

    const QString format = QStringLiteral("die Portdatensätze stammen aus einer Firmware mit einem anderen Datensatzformat");
    // The long records carry a universe table, the short ones universes and
    // subnets: the same record means other things in the other layout.
    QTest::newRow("rail-mount node: 2.05 file, device at 3.15") << "rm" << 2.05f << "" << 3.15f << "" << format;
    QTest::newRow("rail-mount node: 3.15 file, device at 2.05") << "rm" << 3.15f << "" << 2.05f << "" << format;
    QTest::newRow("rail-mount node: 1.10 file, device at 2.05") << "rm" << 1.10f << "" << 2.05f << "" << format;
    // The same record layout: the device's packet.
    QTest::newRow("rail-mount node: 3.12 file, device at 3.15") << "rm" << 3.12f << "" << 3.15f << "" << "short";
    QTest::newRow("rail-mount node: 2.05 file, device at 2.40") << "rm" << 2.05f << "" << 2.40f << "" << "long";
    // The device's firmware takes none: the header alone, as for its own copy.
    QTest::newRow("rail-mount node: 2.05 file, device at 3.12") << "rm" << 2.05f << "" << 3.12f << "" << "header";
    QTest::newRow("gateway: 2.50 file, device at 3.10")
        << "gw" << 2.5f << "2.50 Brontel2" << 3.1f << "3.10 Brontel2" << "Firmware ab 3.0";
    QTest::newRow("gateway: 3.10 file, device at 2.50")
        << "gw" << 3.1f << "3.10 Brontel2" << 2.5f << "2.50 Brontel2" << format;
    QTest::newRow("gateway: 1.05 Brontel3 file, device at 1.13")
        << "gw" << 1.05f << "1.05 Brontel3" << 1.13f << "1.13 Brontel3" << "short";
    // Another generation's records are other ports on this device.
    QTest::newRow("gateway: 2.50 Brontel2 file, device a Brontel3 at 1.05 without rtems")
        << "gw" << 2.5f << "2.50 Brontel2" << 1.05f << "1.05 Brontel3"
        << "die Portdatensätze stammen von einer anderen Gateway-Generation";
}

// A port packet goes in the record layout of the device it goes to, as it
// reported itself, never in that of the copy's firmware; records read in
// another layout (a file saved before the firmware changed) are not sent
// record for record.
void TestPortSettingsPacket::layoutOfTheListedDevice()
{
    QFETCH(QString, kind);
    QFETCH(float, savedFw);
    QFETCH(QString, savedSw);
    QFETCH(float, listedFw);
    QFETCH(QString, listedSw);
    QFETCH(QString, packet);

    std::unique_ptr<Device> live = kind == QLatin1String("rm")
                                     ? std::unique_ptr<Device>(railMount(listedFw))
                                     : std::unique_ptr<Device>(gateway(listedFw, qPrintable(listedSw)));
    if (kind == QLatin1String("gw") && listedSw.contains(QLatin1String("Brontel2"))) {
        DeviceInfo info = static_cast<Brontel &>(*live).getDeviceInfo();
        info.setDOS_ver(QStringLiteral("rtems-5.1"));
        static_cast<Brontel &>(*live).setDeviceInfo(info);
    }
    live->setQuvReply_decoded(1);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    copy->setQuvReply_decoded(0);
    copy->setFirmware_vers(savedFw);
    auto &node = static_cast<NetworkNode &>(*copy);
    DeviceInfo info = node.getDeviceInfo();
    info.setSoftware_ver(savedSw);
    node.setDeviceInfo(info);
    portsOf(*copy).at(3)->setTX_Uni(0x0321);

    const PortSettingsPacket::Result r = PortSettingsPacket::build(*copy, *live);
    if (packet == QLatin1String("long") || packet == QLatin1String("short")) {
        QVERIFY2(r.withheld.isEmpty(), qPrintable(r.withheld));
        const bool isLong = packet == QLatin1String("long");
        QCOMPARE(r.packet.size(), 18 + 16 * (isLong ? 76 : 40));
        QCOMPARE(r.packet.mid(16, 2).toHex(' '), QByteArray(isLong ? "00 11" : "00 10"));
        QVERIFY(!r.headerOnly);
        QCOMPARE(PortSettingsPacket::otherRecordMeaning(*copy, *live), QString());
    } else if (packet == QLatin1String("header")) {
        QVERIFY(r.headerOnly);
        QCOMPARE(r.packet.size(), 16);
    } else {
        QVERIFY2(r.packet.isEmpty(), qPrintable(r.packet.left(18).toHex(' ')));
        QVERIFY2(r.withheld.startsWith(packet), qPrintable(r.withheld));
    }
}

// The newer gateway counts its stretch time in frames above firmware 2.05:
// a time from a file of 2.05 is no frame count, and goes in a unit the
// device reads as a time.
void TestPortSettingsPacket::stretchInTheListedDevicesUnit()
{
    std::unique_ptr<Device> live = reporting(QStringLiteral("gw2"));
    live->setQnrm_decoded(1);
    const QByteArray reply = portReply(QStringLiteral("gw2"), 2, 3, 40, 0);
    QVERIFY(QnrmReply::decode(reply, live.get()));
    QCOMPARE(portsOf(*live).at(2)->getProt_stretch(), QStringLiteral("40 fps"));

    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    copy->setQuvReply_decoded(0);
    copy->setFirmware_vers(2.05f);
    auto &node = static_cast<NetworkNode &>(*copy);
    DeviceInfo info = node.getDeviceInfo();
    info.setSoftware_ver(QStringLiteral("2.05 Brontel2"));
    node.setDeviceInfo(info);
    for (PortConfig *p : portsOf(*copy)) {
        for (const PortTiming which : {PortTiming::Break, PortTiming::MAB, PortTiming::MBB, PortTiming::Prot_stretch})
            p->setReported(which, ReportedTiming{});
    }
    // As the file of 2.05 holds it: a time.
    portsOf(*copy).at(2)->setProt_stretch(QStringLiteral("300 \u00b5s"));

    const PortSettingsPacket::Result r = PortSettingsPacket::build(*copy, *live);
    QVERIFY2(!r.packet.isEmpty(), qPrintable(r.withheld));
    const TimingPlace at = placeOf(QStringLiteral("gw2"));
    // 300 µs in tens of µs, never 300 in unit 0 (300 frames there).
    QCOMPARE(timingsAt(r.packet, at, 2).at(3), QStringLiteral("30/3"));
    // An untouched frame count goes back as reported.
    portsOf(*copy).at(2)->setProt_stretch(QStringLiteral("40 fps"));
    QCOMPARE(timingsAt(PortSettingsPacket::build(*copy, *live).packet, at, 2).at(3), QStringLiteral("40/0"));
}

QTEST_GUILESS_MAIN(TestPortSettingsPacket)
#include "test_portsettingspacket.moc"
