// The first gateway's ports through the program's reply decoder, the
// settings packet and the simulated device's own reader of it, judged on
// the device's full reply byte by byte: an Update of another setting gives
// every byte of the port zone back as reported (unused blocks included), an
// edit of one port changes that port's bytes and no other, and a gateway
// that never reported its ports gets a zone of zero bytes. No sockets.
#include "net/decodedstate.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/codetables.h"
#include "model/wire/quvreply.h"
#include "model/wire/settingslayout.h"
#include "files/core/devicefilewriter.h"
#include "sim/quvreply_encoder.h"
#include "sim/quvvariants.h"
#include "sim/settings_decoder.h"
#include "transfer/core/settingspacket.h"
#include "transfer/core/transferplan.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString Address = QStringLiteral("127.0.0.5");
constexpr int ZoneOffset = 38;
constexpr int ZoneSize = 160;
constexpr int SecondTable = ZoneOffset + 80;

std::unique_ptr<Device> decoded(const SimQuvState &s)
{
    std::unique_ptr<Device> out = decodedState(s, Address);
    out->setQuvReply_decoded(1);
    return out;
}

QByteArray reply(const SimQuvState &s)
{
    return SimQuvReply::encodeReply(s, QHostAddress(Address), SimVariants::replyLength(s));
}

// A first gateway without the operating-system marker, firmware 1.x, with
// the given zone; codes whose texts several device values share are pinned
// to one that the program writes back as it is.
SimQuvState firstGateway(QRandomGenerator &g, int lo, const QByteArray &portsIn, const QByteArray &portsOut)
{
    SimQuvState s = SimVariants::random(SimVariants::Family::Brontel1, g);
    s.versionHi = 1;
    s.versionLo = quint8(lo);
    s.softwareVer = "1." + QByteArray::number(lo).rightJustified(2, '0') + " Brontel";
    s.systemVersion = "QUV-OS 7.2";
    s.ftpFlagLayout = false;
    s.ftp = false;
    s.filterCode = 2;
    s.fanCode = 0;
    s.portsIn = portsIn;
    s.portsOut = portsOut;
    return s;
}

QByteArray randomBytes(QRandomGenerator &g, int n)
{
    QByteArray b(n, '\0');
    for (char &c : b)
        c = char(g.bounded(256));
    return b;
}

// A random zone in which some blocks of both tables are unused (flag byte
// 0, the rest as it was).
std::pair<QByteArray, QByteArray> randomZone(QRandomGenerator &g)
{
    QByteArray in = randomBytes(g, 80);
    QByteArray out = randomBytes(g, 80);
    for (int b = 0; b < 8; ++b) {
        if (g.bounded(3) == 0)
            in[10 * b] = 0;
        if (g.bounded(3) == 0)
            out[10 * b] = 0;
    }
    return {in, out};
}

QString differingOffsets(const QByteArray &a, const QByteArray &b, int from, int to)
{
    QStringList out;
    for (int i = from; i < to && i < a.size() && i < b.size(); ++i) {
        if (a.at(i) != b.at(i))
            out << QStringLiteral("%1: %2 -> %3").arg(i).arg(quint8(a.at(i))).arg(quint8(b.at(i)));
    }
    return out.join(QStringLiteral(", "));
}

Brontel *gatewayOf(Device *d)
{
    return qobject_cast<Brontel *>(d);
}

// The settings packet the copy gives and the device's state after taking it.
SimQuvState afterUpdate(const SimQuvState &before, const Device &copy, const Device &live,
                        QByteArray *packet = nullptr)
{
    const SettingsPacket::Result built = SettingsPacket::build(copy, live);
    if (packet)
        *packet = built.packet;
    SimQuvState after = before;
    if (!SimSettings::apply(built.packet, after))
        return before;
    return after;
}

// The golden zone of the reader rows: every byte apart, inputs 1 and 2 in
// use (input 2 with its RDM bit), the first table's later blocks carrying
// transmit entries only, outputs in use with RDM, dimmer and discovery bits
// and outputs 3 and 8 unused; the first four input time-outs within 10 s.
const char *const GoldenPortsIn = "01162738495a6b038d9e 81364758697a8b04adbe 00566778899aab05cdde 00768798a9bacb06edfe "
                                  "0096a7b8c9daebfc0d1e 00b6c7d8e9fa0b1c2d3e 00d6e7f8091a2b3c4d5e 00f60718293a4b5c6d7e";
const char *const GoldenPortsOut = "811f30415263748596a7 833f5061728394a5b6c7 005f708192a3b4c5d6e7 017f90a1b2c3d4e5f607 "
                                   "039fb0c1d2e3f4051627 41bfd0e1f20314253647 81dff001122334455667 00ff1021324354657687";

int recordField(const PortConfig &p, const QString &field)
{
    static const QHash<QString, std::function<int(const PortConfig &)>> fields{
        {QStringLiteral("Port_Conf"), [](const PortConfig &r) { return int(r.getPort_Conf()); }},
        {QStringLiteral("TX_Sub"), [](const PortConfig &r) { return r.getTX_Sub(); }},
        {QStringLiteral("TX_Uni"), [](const PortConfig &r) { return r.getTX_Uni(); }},
        {QStringLiteral("In_Timeout"), [](const PortConfig &r) { return r.getIn_Timeout(); }},
        {QStringLiteral("Priority"), [](const PortConfig &r) { return int(r.getPriority()); }},
        {QStringLiteral("DMXInPriority"), [](const PortConfig &r) { return int(r.getDMXInPriority()); }},
        {QStringLiteral("RX_Sub"), [](const PortConfig &r) { return r.getRX_Sub(); }},
        {QStringLiteral("RX_Uni"), [](const PortConfig &r) { return r.getRX_Uni(); }},
        {QStringLiteral("Mergemode"), [](const PortConfig &r) { return int(r.getMergemode()); }},
        {QStringLiteral("Out_Timeout"), [](const PortConfig &r) { return r.getOut_Timeout(); }},
    };
    return fields.value(field)(p);
}

using Edit = std::function<void(PortConfig &)>;

} // namespace

Q_DECLARE_METATYPE(Edit)

class TestGatewayPortZone : public QObject
{
    Q_OBJECT
private slots:
    void zoneReaderGolden_data();
    void zoneReaderGolden();
    void otherSettingKeepsZone();
    void onePortEditChangesItsBytes_data();
    void onePortEditChangesItsBytes();
    void unreportedPortsGiveZeroZone_data();
    void unreportedPortsGiveZeroZone();
    void portEditGoesInSettingsPacket();
    void markerGatewayRecordsFromPortReplyAlone();
    void copyWithoutReplyGetsTheDevicesZone();
    void portsChangedAtTheDeviceAfterTheCopy();
    void firmwareWithoutPortsDropsEarlierRecords();
};

void TestGatewayPortZone::zoneReaderGolden_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    const auto row = [](const char *name, int record, const char *field, int value) {
        QTest::newRow(name) << record << QString::fromLatin1(field) << value;
    };
    row("input 1 flags", 0, "Port_Conf", 1);
    row("input 1 sub-net", 0, "TX_Sub", 22);
    row("input 1 universe", 0, "TX_Uni", 10040);
    row("input 1 time-out", 0, "In_Timeout", 27395);
    row("input 1 priority", 0, "Priority", 36254);
    row("input 2 flags", 1, "Port_Conf", 129);
    row("input 2 sub-net", 1, "TX_Sub", 54);
    row("input 2 universe", 1, "TX_Uni", 18264);
    row("input 2 time-out", 1, "In_Timeout", 35588);
    row("input 2 priority", 1, "Priority", 44478);
    row("output 1 transmit sub-net", 2, "TX_Sub", 22);
    row("output 1 transmit universe", 2, "TX_Uni", 10040);
    row("output 1 transmit priority", 2, "DMXInPriority", 158);
    row("output 2 transmit sub-net", 3, "TX_Sub", 54);
    row("output 2 transmit universe", 3, "TX_Uni", 18264);
    row("output 2 transmit priority", 3, "DMXInPriority", 190);
    row("output 3 transmit sub-net", 4, "TX_Sub", 86);
    row("output 3 transmit universe", 4, "TX_Uni", 26488);
    row("output 3 transmit priority", 4, "DMXInPriority", 222);
    row("output 3 transmit time-out", 4, "In_Timeout", 43781);
    row("output 4 transmit sub-net", 5, "TX_Sub", 118);
    row("output 4 transmit universe", 5, "TX_Uni", 34712);
    row("output 4 transmit priority", 5, "DMXInPriority", 254);
    row("output 4 transmit time-out", 5, "In_Timeout", 51974);
    row("output 5 transmit sub-net", 6, "TX_Sub", -106);
    row("output 5 transmit universe", 6, "TX_Uni", 42936);
    row("output 5 transmit priority", 6, "DMXInPriority", 30);
    row("output 5 transmit time-out", 6, "In_Timeout", 60412);
    row("output 6 transmit sub-net", 7, "TX_Sub", -74);
    row("output 6 transmit universe", 7, "TX_Uni", 51160);
    row("output 6 transmit priority", 7, "DMXInPriority", 62);
    row("output 6 transmit time-out", 7, "In_Timeout", 2844);
    row("output 7 transmit sub-net", 8, "TX_Sub", -42);
    row("output 7 transmit universe", 8, "TX_Uni", 59384);
    row("output 7 transmit priority", 8, "DMXInPriority", 94);
    row("output 7 transmit time-out", 8, "In_Timeout", 11068);
    row("output 8 transmit sub-net", 9, "TX_Sub", -10);
    row("output 8 transmit universe", 9, "TX_Uni", 1816);
    row("output 8 transmit priority", 9, "DMXInPriority", 126);
    row("output 8 transmit time-out", 9, "In_Timeout", 19292);
    row("output 1 flags", 2, "Port_Conf", 129);
    row("output 1 sub-net", 2, "RX_Sub", 31);
    row("output 1 universe", 2, "RX_Uni", 12353);
    row("output 1 merge", 2, "Mergemode", 21091);
    row("output 1 time-out", 2, "Out_Timeout", 29829);
    row("output 1 priority", 2, "Priority", 38567);
    row("output 2 flags", 3, "Port_Conf", 131);
    row("output 2 sub-net", 3, "RX_Sub", 63);
    row("output 2 universe", 3, "RX_Uni", 20577);
    row("output 2 merge", 3, "Mergemode", 29315);
    row("output 2 time-out", 3, "Out_Timeout", 38053);
    row("output 2 priority", 3, "Priority", 46791);
    row("output 3 flags", 4, "Port_Conf", 0);
    row("output 3 sub-net", 4, "RX_Sub", 95);
    row("output 3 universe", 4, "RX_Uni", 28801);
    row("output 3 merge", 4, "Mergemode", 37539);
    row("output 3 time-out", 4, "Out_Timeout", 46277);
    row("output 3 priority", 4, "Priority", 55015);
    row("output 4 flags", 5, "Port_Conf", 1);
    row("output 4 sub-net", 5, "RX_Sub", 127);
    row("output 4 universe", 5, "RX_Uni", 37025);
    row("output 4 merge", 5, "Mergemode", 45763);
    row("output 4 time-out", 5, "Out_Timeout", 54501);
    row("output 4 priority", 5, "Priority", 62983);
    row("output 5 flags", 6, "Port_Conf", 3);
    row("output 5 sub-net", 6, "RX_Sub", -97);
    row("output 5 universe", 6, "RX_Uni", 45249);
    row("output 5 merge", 6, "Mergemode", 53987);
    row("output 5 time-out", 6, "Out_Timeout", 62469);
    row("output 5 priority", 6, "Priority", 5671);
    row("output 6 flags", 7, "Port_Conf", 65);
    row("output 6 sub-net", 7, "RX_Sub", -65);
    row("output 6 universe", 7, "RX_Uni", 53473);
    row("output 6 merge", 7, "Mergemode", 61955);
    row("output 6 time-out", 7, "Out_Timeout", 5157);
    row("output 6 priority", 7, "Priority", 13895);
    row("output 7 flags", 8, "Port_Conf", 129);
    row("output 7 sub-net", 8, "RX_Sub", -33);
    row("output 7 universe", 8, "RX_Uni", 61441);
    row("output 7 merge", 8, "Mergemode", 4643);
    row("output 7 time-out", 8, "Out_Timeout", 13381);
    row("output 7 priority", 8, "Priority", 22119);
    row("output 8 flags", 9, "Port_Conf", 0);
    row("output 8 sub-net", 9, "RX_Sub", -1);
    row("output 8 universe", 9, "RX_Uni", 4129);
    row("output 8 merge", 9, "Mergemode", 12867);
    row("output 8 time-out", 9, "Out_Timeout", 21605);
    row("output 8 priority", 9, "Priority", 30343);
}

// Every field the first gateway's zone fills, read from the golden zone
// through the full reply's reader into records that held other values: a
// reader that stops filling one field fails its row (the zone alone would
// still go back byte for byte, but the page would show a value the device
// does not have). Unused blocks fill their records too, switched off.
void TestGatewayPortZone::zoneReaderGolden()
{
    QFETCH(int, record);
    QFETCH(QString, field);
    QFETCH(int, value);
    QRandomGenerator g(6806);
    const SimQuvState s = firstGateway(g, 5, QByteArray::fromHex(GoldenPortsIn), QByteArray::fromHex(GoldenPortsOut));
    const std::unique_ptr<Device> d = decoded(s);
    Brontel *gw = gatewayOf(d.get());
    QVERIFY(gw);
    // Values no golden row has, so a field left alone shows.
    for (PortConfig *p : gw->getPortConfig()) {
        p->setPort_Conf(0x55);
        p->setTX_Sub(99);
        p->setTX_Uni(0x7777);
        p->setIn_Timeout(0x6666);
        p->setPriority(0x5555);
        p->setDMXInPriority(0x44);
        p->setRX_Sub(88);
        p->setRX_Uni(0x3333);
        p->setMergemode(0x2222);
        p->setOut_Timeout(0x1111);
    }
    QCOMPARE(QuvReply::decode(reply(s), gw), gw);
    QCOMPARE(recordField(*gw->getPortConfig().at(record), field), value);
}

// Random first-gateway states: the display time-out is edited; the zone
// the packet carries and the device's zone afterwards are the reported
// ones, byte for byte.
void TestGatewayPortZone::otherSettingKeepsZone()
{
    QRandomGenerator g(6801);
    for (int round = 0; round < 150; ++round) {
        const auto [in, out] = randomZone(g);
        const SimQuvState before = firstGateway(g, int(g.bounded(100)), in, out);
        const std::unique_ptr<Device> live = decoded(before);
        QVERIFY(gatewayOf(live.get()));
        std::unique_ptr<Device> copy(cloneDevice(live.get()));
        auto *n = gatewayOf(copy.get());
        const QStringList texts = CodeTables::DisplayTimeoutCode.texts();
        n->setScreentimeout(texts.at((texts.indexOf(n->getScreentimeout()) + 1) % texts.size()));

        QByteArray packet;
        const SimQuvState after = afterUpdate(before, *copy, *live, &packet);
        QVERIFY2(!packet.isEmpty(), qPrintable(QStringLiteral("round %1: no packet").arg(round)));
        const QByteArray r0 = reply(before);
        const QByteArray r1 = reply(after);
        QVERIFY2(r0.mid(ZoneOffset, ZoneSize) == packet.mid(ZoneOffset, ZoneSize),
                 qPrintable(QStringLiteral("round %1, zone sent differs from the reported one at %2")
                                .arg(round)
                                .arg(differingOffsets(r0, packet, ZoneOffset, ZoneOffset + ZoneSize))));
        QVERIFY2(r0.mid(ZoneOffset, ZoneSize) == r1.mid(ZoneOffset, ZoneSize),
                 qPrintable(QStringLiteral("round %1, device's zone changed at %2")
                                .arg(round)
                                .arg(differingOffsets(r0, r1, ZoneOffset, ZoneOffset + ZoneSize))));
    }
}

void TestGatewayPortZone::onePortEditChangesItsBytes_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("firstByte"); // reply offset of the first byte allowed to change
    QTest::addColumn<int>("bytes");
    QTest::addColumn<QByteArray>("expected"); // the bytes there afterwards; empty: not fixed

    const auto u16 = [](int v) {
        QByteArray b;
        b.append(char(v >> 8));
        b.append(char(v & 0xFF));
        return b;
    };
    QTest::newRow("output 2 universe") << 3 << Edit([](PortConfig &p) { p.setRX_Uni(0x1234); })
                                       << SecondTable + 10 + 2 << 2 << u16(0x1234);
    QTest::newRow("output 8 merge mode") << 9 << Edit([](PortConfig &p) { p.setMergemode(0x0102); })
                                         << SecondTable + 70 + 4 << 2 << u16(0x0102);
    QTest::newRow("output 5 switched off") << 6 << Edit([](PortConfig &p) { p.setPort_Conf(0); })
                                           << SecondTable + 40 << 1 << QByteArray(1, '\0');
    QTest::newRow("output 3 transmit universe") << 4 << Edit([](PortConfig &p) { p.setTX_Uni(0x0777); })
                                                << ZoneOffset + 20 + 2 << 2 << u16(0x0777);
    QTest::newRow("output 6 input priority") << 7 << Edit([](PortConfig &p) { p.setDMXInPriority(0xF0); })
                                             << ZoneOffset + 50 + 8 << 2 << u16(0xFFF0);
    QTest::newRow("input 1 universe") << 0 << Edit([](PortConfig &p) { p.setTX_Uni(0x0321); })
                                      << ZoneOffset + 2 << 2 << u16(0x0321);
    QTest::newRow("input 2 time-out") << 1 << Edit([](PortConfig &p) { p.setIn_Timeout(7); })
                                      << ZoneOffset + 10 + 6 << 2 << u16(7);
    // No page control edits the outputs' transmit time-outs; the zone
    // carries them all the same.
    QTest::newRow("output 3 transmit time-out") << 4 << Edit([](PortConfig &p) { p.setIn_Timeout(9); })
                                                << ZoneOffset + 20 + 6 << 2 << u16(9);
    QTest::newRow("output 8 transmit time-out") << 9 << Edit([](PortConfig &p) { p.setIn_Timeout(300); })
                                                << ZoneOffset + 70 + 6 << 2 << u16(300);
    // An unused output switched on: its block comes from its record.
    QTest::newRow("output 4 switched on") << 5 << Edit([](PortConfig &p) {
        p.setPort_Conf(0x81);
        p.setRX_Uni(0x0042);
    }) << SecondTable + 30 << 10 << QByteArray();
}

// One field of one port is edited on random first-gateway states (inputs
// and outputs in use, output 4 unused, the first table's later blocks
// carrying only transmit entries): the device's full reply changes in that
// field's bytes alone, and the program reads the edit back.
void TestGatewayPortZone::onePortEditChangesItsBytes()
{
    QFETCH(int, record);
    QFETCH(Edit, edit);
    QFETCH(int, firstByte);
    QFETCH(int, bytes);
    QFETCH(QByteArray, expected);

    QRandomGenerator g(6802 + quint32(record));
    for (int round = 0; round < 40; ++round) {
        auto [in, out] = randomZone(g);
        for (int b = 0; b < 8; ++b) {
            if (b >= 2)
                in[10 * b] = 0;
            else if (in.at(10 * b) == 0)
                in[10 * b] = char(0x01 + b);
            if (out.at(10 * b) == 0)
                out[10 * b] = char(0x81);
        }
        out[30] = 0; // output 4 unused
        // The sample reports another value than the edit sets (else there
        // is no edit, and the reported bytes rightly stay): the last byte
        // of the edited field differs.
        if (!expected.isEmpty()) {
            const int z = firstByte + bytes - 1 - ZoneOffset;
            char &last = (z < 80 ? in : out)[z % 80];
            if (last == expected.back())
                last = char(last ^ 0x01);
        }
        for (const int lo : {5, 90}) {
            const SimQuvState before = firstGateway(g, lo, in, out);
            const std::unique_ptr<Device> live = decoded(before);
            QVERIFY(gatewayOf(live.get()));
            std::unique_ptr<Device> copy(cloneDevice(live.get()));
            PortConfig &p = *gatewayOf(copy.get())->getPortConfig().at(record);
            const PortConfig reported = p;
            edit(p);
            const PortConfig wanted = p;

            QByteArray packet;
            const SimQuvState after = afterUpdate(before, *copy, *live, &packet);
            QVERIFY2(!packet.isEmpty(), "no settings packet");
            const QByteArray r0 = reply(before);
            const QByteArray r1 = reply(after);
            QCOMPARE(r1.size(), r0.size());
            const QString where = QStringLiteral("firmware 1.%1, round %2").arg(lo).arg(round);
            // The port zone; the bytes around it are judged by the settings
            // round trip.
            for (int i = ZoneOffset; i < ZoneOffset + ZoneSize; ++i) {
                if (i >= firstByte && i < firstByte + bytes)
                    continue;
                QVERIFY2(r0.at(i) == r1.at(i), qPrintable(where + QStringLiteral(", other bytes changed: ")
                                                          + differingOffsets(r0, r1, ZoneOffset, ZoneOffset + ZoneSize)));
            }
            if (!expected.isEmpty())
                QCOMPARE(r1.mid(firstByte, bytes).toHex(), expected.toHex());

            // The program reads back each field the copy changed.
            const std::unique_ptr<Device> next = decoded(after);
            const PortConfig &got = *gatewayOf(next.get())->getPortConfig().at(record);
            const auto readBack = [&](auto get) { return get(wanted) == get(reported) || get(got) == get(wanted); };
            QVERIFY2(readBack([](const PortConfig &x) { return x.getPort_Conf(); })
                         && readBack([](const PortConfig &x) { return x.getRX_Uni(); })
                         && readBack([](const PortConfig &x) { return x.getTX_Uni(); })
                         && readBack([](const PortConfig &x) { return x.getMergemode(); })
                         && readBack([](const PortConfig &x) { return x.getIn_Timeout(); })
                         && readBack([](const PortConfig &x) { return x.getDMXInPriority(); }),
                     qPrintable(where + QStringLiteral(", edit not read back")));
        }
    }
}

void TestGatewayPortZone::unreportedPortsGiveZeroZone_data()
{
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("lo");
    QTest::addColumn<QByteArray>("software");
    QTest::newRow("2.50, no generation named") << 2 << 50 << QByteArray("2.50 Brontel");
    QTest::newRow("2.01, no generation named") << 2 << 1 << QByteArray("2.01 Brontel");
}

// A gateway whose firmware is of the second generation although its
// software text names none, without the operating-system marker: no record
// is read from its zone, so the zone goes back as the device reported it,
// never as the records' defaults (every port off); zero bytes only for an
// object that never sent a full reply.
void TestGatewayPortZone::unreportedPortsGiveZeroZone()
{
    QFETCH(int, hi);
    QFETCH(int, lo);
    QFETCH(QByteArray, software);

    QRandomGenerator g(6803);
    SimQuvState s = SimVariants::random(SimVariants::Family::Brontel1, g);
    s.versionHi = quint8(hi);
    s.versionLo = quint8(lo);
    s.softwareVer = software;
    s.systemVersion = "QUV-OS 7.2";
    s.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(s.product, s.versionHi, s.versionLo);
    const std::unique_ptr<Device> live = decoded(s);
    QVERIFY(gatewayOf(live.get()));
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    auto *n = gatewayOf(copy.get());
    n->setScreentimeout(n->getScreentimeout() == QLatin1String("5min") ? QStringLiteral("8h") : QStringLiteral("5min"));
    const SettingsPacket::Result built = SettingsPacket::build(*copy, *live);
    QVERIFY(!built.packet.isEmpty());
    QCOMPARE(built.packet.mid(ZoneOffset, ZoneSize).toHex(), reply(s).mid(ZoneOffset, ZoneSize).toHex());
    std::unique_ptr<Device> unheard(cloneDevice(copy.get()));
    gatewayOf(unheard.get())->setReportedBytes(QByteArray());
    const SettingsPacket::Result fromFile = SettingsPacket::build(*unheard, *unheard);
    QVERIFY(!fromFile.packet.isEmpty());
    QCOMPARE(fromFile.packet.mid(ZoneOffset, ZoneSize).toHex(), QByteArray(ZoneSize, '\0').toHex());

    // Its ports are never reported: a port edit is no change of it, said
    // once, never pending; the other edit goes.
    gatewayOf(copy.get())->getPortConfig().at(3)->setRX_Uni(77);
    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true, Transfer::Waits{});
    QVERIFY(plan.settingsDone);
    QVERIFY(plan.sends(Transfer::Datagram::Part::Settings));
    QVERIFY(!plan.sends(Transfer::Datagram::Part::Ports));
    QVERIFY2(plan.logLines.join(QLatin1Char('\n'))
                 .contains(QStringLiteral("Porteinstellungen nicht übernommen, das Gerät meldet seine Ports nicht")),
             qPrintable(plan.logLines.join(QLatin1Char('\n'))));
}

// A port edit alone on the first gateway: the settings packet carries it,
// no port packet goes, the entry is done and the log says it was sent,
// never that it was not.
void TestGatewayPortZone::portEditGoesInSettingsPacket()
{
    QRandomGenerator g(6804);
    for (const int lo : {5, 13, 90}) {
        auto [in, out] = randomZone(g);
        out[10] = char(0x81);
        out[12] = 0;
        out[13] = 0;
        const SimQuvState before = firstGateway(g, lo, in, out);
        const std::unique_ptr<Device> live = decoded(before);
        QVERIFY(gatewayOf(live.get()));
        std::unique_ptr<Device> copy(cloneDevice(live.get()));
        gatewayOf(copy.get())->getPortConfig().at(3)->setRX_Uni(0x0456);

        const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true, Transfer::Waits{});
        const QString log = plan.logLines.join(QLatin1Char('\n'));
        QVERIFY2(plan.settingsDone, qPrintable(log));
        QVERIFY(plan.sends(Transfer::Datagram::Part::Settings));
        QVERIFY(!plan.sends(Transfer::Datagram::Part::Ports));
        QVERIFY2(!log.contains(QStringLiteral("nicht übertragen")) && !log.contains(QStringLiteral("nicht gesendet")),
                 qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Porteinstellungen mit den Einstellungen gesendet")), qPrintable(log));
        QByteArray packet;
        for (const Transfer::Datagram &d : plan.datagrams) {
            if (d.part == Transfer::Datagram::Part::Settings)
                packet = d.bytes;
        }
        SimQuvState after = before;
        QVERIFY(SimSettings::apply(packet, after));
        QCOMPARE(differingOffsets(reply(before), reply(after), ZoneOffset, ZoneOffset + ZoneSize),
                 QStringLiteral("130: 0 -> 4, 131: 0 -> 86"));
    }
}

// A first gateway with the operating-system marker takes its records from
// the port reply: a full reply leaves them as the port reply set them,
// whatever its port tables hold.
void TestGatewayPortZone::markerGatewayRecordsFromPortReplyAlone()
{
    QRandomGenerator g(6805);
    auto [in, out] = randomZone(g);
    for (int b = 0; b < 8; ++b)
        out[10 * b] = char(0x81);
    SimQuvState s = firstGateway(g, 90, in, out);
    s.systemVersion = "rtems 4.10";
    const std::unique_ptr<Device> d = decoded(s);
    Brontel *gw = gatewayOf(d.get());
    QVERIFY(gw);
    const QList<PortConfig *> records = gw->getPortConfig();
    for (int k = 0; k < records.size(); ++k) {
        records.at(k)->setPort_Conf(quint8(k % 3));
        records.at(k)->setRX_Uni(0x700 + k);
        records.at(k)->setTX_Uni(0x800 + k);
        records.at(k)->setDMXInPriority(quint8(k));
    }
    QList<PortConfig> before;
    for (const PortConfig *p : records)
        before.append(*p);
    QCOMPARE(QuvReply::decode(reply(s), gw), gw);
    const QList<PortConfig *> after = gw->getPortConfig();
    QCOMPARE(after.size(), before.size());
    for (int k = 0; k < after.size(); ++k) {
        QVERIFY2(*after.at(k) == before.at(k),
                 qPrintable(QStringLiteral("record %1: Port_Conf %2 -> %3, RX_Uni %4 -> %5")
                                .arg(k)
                                .arg(before.at(k).getPort_Conf())
                                .arg(after.at(k)->getPort_Conf())
                                .arg(before.at(k).getRX_Uni())
                                .arg(after.at(k)->getRX_Uni())));
    }
}

namespace {

// The settings packet of a plan.
QByteArray settingsPacketOf(const Transfer::EntryPlan &plan)
{
    for (const Transfer::Datagram &d : plan.datagrams) {
        if (d.part == Transfer::Datagram::Part::Settings)
            return d.bytes;
    }
    return {};
}

} // namespace

// A copy that holds no reply bytes (a compare-mode reference, a device read
// from a file) is sent to a first gateway that has just reported itself,
// with the display time-out edited: the zone goes as that device reported
// it, and its whole full reply afterwards differs in the time-out's byte
// alone. Both first-gateway layouts: the zone read into records (1.x) and
// the zone no record is read from (a first gateway's text with 2.x).
void TestGatewayPortZone::copyWithoutReplyGetsTheDevicesZone()
{
    QRandomGenerator g(6806);
    for (int round = 0; round < 60; ++round) {
        const auto [in, out] = randomZone(g);
        SimQuvState before = firstGateway(g, int(g.bounded(100)), in, out);
        if (round % 2) {
            before.versionHi = 2;
            before.softwareVer = "2." + QByteArray::number(before.versionLo).rightJustified(2, '0') + " Brontel";
            before.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(before.product, before.versionHi, before.versionLo);
        }
        // Set as the packet sets them whatever was reported: flags B bit 3
        // (the settings command), flags D bits 1 and 2 with an automatic
        // speed.
        before.artnetRemote = true;
        if (!before.ethManual) {
            before.ethFullDuplex = false;
            before.eth100 = false;
        }
        const std::unique_ptr<Device> live = decoded(before);
        QVERIFY(gatewayOf(live.get()));
        std::unique_ptr<Device> copy(cloneDevice(live.get()));
        auto *n = gatewayOf(copy.get());
        n->setReportedBytes(QByteArray());
        const QStringList texts = CodeTables::DisplayTimeoutCode.texts();
        n->setScreentimeout(texts.at((texts.indexOf(n->getScreentimeout()) + 1) % texts.size()));

        const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
        const QByteArray packet = settingsPacketOf(plan);
        QVERIFY2(!packet.isEmpty(), qPrintable(plan.logLines.join(QLatin1Char('\n'))));
        SimQuvState after = before;
        QVERIFY(SimSettings::apply(packet, after));
        const QByteArray r0 = reply(before);
        const QByteArray r1 = reply(after);
        const QString changed = differingOffsets(r0, r1, 0, int(r0.size()));
        QVERIFY2(changed.startsWith(QStringLiteral("199: ")) && !changed.contains(QLatin1Char(',')),
                 qPrintable(QStringLiteral("round %1, firmware %2.%3: %4")
                                .arg(round)
                                .arg(before.versionHi)
                                .arg(before.versionLo)
                                .arg(changed)));
    }
}

// The copy was taken before the first gateway's ports were changed at the
// device; an Update of another setting compares the copy with what the
// device reports now. A port value the copy holds that differs from the
// device is an edit: it goes in the zone and the log says the ports went
// with the settings. Bytes the copy never changed come from the device, so
// a byte no field reads keeps the device's present value.
void TestGatewayPortZone::portsChangedAtTheDeviceAfterTheCopy()
{
    QRandomGenerator g(6807);
    for (const int lo : {5, 90}) {
        auto [in, out] = randomZone(g);
        out[10] = char(0x81); // output 2 in use, universe 0x0111
        out[12] = 0x01;
        out[13] = 0x11;
        in[0] = 0x01; // input 1 in use
        const SimQuvState taken = firstGateway(g, lo, in, out);
        SimQuvState now = taken;
        now.portsOut[12] = 0x02; // changed at the device: universe 0x0222
        now.portsOut[13] = 0x22;
        now.portsIn[4] = char(quint8(now.portsIn[4]) ^ 0x5A); // a byte no field reads
        now.artnetRemote = true;
        const std::unique_ptr<Device> copySource = decoded(taken);
        const std::unique_ptr<Device> live = decoded(now);
        std::unique_ptr<Device> copy(cloneDevice(copySource.get()));
        QCOMPARE(gatewayOf(copy.get())->getPortConfig().at(3)->getRX_Uni(), 0x0111);
        QCOMPARE(gatewayOf(live.get())->getPortConfig().at(3)->getRX_Uni(), 0x0222);
        auto *n = gatewayOf(copy.get());
        n->setArtnet_remote(1);
        const QStringList texts = CodeTables::DisplayTimeoutCode.texts();
        n->setScreentimeout(texts.at((texts.indexOf(n->getScreentimeout()) + 1) % texts.size()));

        const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
        const QString log = plan.logLines.join(QLatin1Char('\n'));
        QVERIFY2(log.contains(QStringLiteral("Porteinstellungen mit den Einstellungen gesendet")), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("nicht gesendet")), qPrintable(log));
        QVERIFY(plan.settingsDone);
        SimQuvState after = now;
        QVERIFY(SimSettings::apply(settingsPacketOf(plan), after));
        const QByteArray r0 = reply(now);
        QCOMPARE(differingOffsets(r0, reply(after), ZoneOffset, ZoneOffset + ZoneSize),
                 QStringLiteral("130: 2 -> 1, 131: 34 -> 17"));
    }
}

// The same gateway, its zone read at 1.90, then answering with firmware
// 2.30 and the first model's text (no marker), whose ports it does not
// report: the records it read before are none of the device's now (nor
// are a loaded file's), so they are the defaults again, states kept.
void TestGatewayPortZone::firmwareWithoutPortsDropsEarlierRecords()
{
    QRandomGenerator g(4417);
    const auto [in, out] = randomZone(g);
    SimQuvState s = firstGateway(g, 90, in, out);
    std::unique_ptr<Device> object = decoded(s);
    Brontel *gw = gatewayOf(object.get());
    QVERIFY(gw);
    const PortConfig unknown;
    const auto configured = [&unknown](const PortConfig *r) {
        PortConfig withoutState = *r;
        withoutState.setState(unknown.getState());
        return !(withoutState == unknown);
    };
    const QList<PortConfig *> before = gw->getPortConfig();
    QVERIFY(std::any_of(before.cbegin(), before.cend(), configured));

    // The poll reply brings the new firmware, then the full reply.
    s.versionHi = 2;
    s.versionLo = 30;
    gw->setFirmware_vers(2.30f);
    bool ok = false;
    Device *again = QuvReply::decode(reply(s), gw, &ok);
    QVERIFY(ok);
    QCOMPARE(again, static_cast<Device *>(gw));
    QCOMPARE(SettingsLayout::gatewayPorts(*gw), SettingsLayout::GatewayPorts::NotReported);
    const QList<PortConfig *> after = gw->getPortConfig();
    QCOMPARE(after.size(), before.size());
    for (qsizetype k = 0; k < after.size(); ++k)
        QVERIFY2(!configured(after.at(k)), qPrintable(QStringLiteral("record %1 kept the zone's settings").arg(k)));
}

QTEST_GUILESS_MAIN(TestGatewayPortZone)
#include "test_gateway_portzone.moc"
