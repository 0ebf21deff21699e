// The packets Update sends, byte by byte: the ArtAddress with names, every
// settings layout, the change test, and the per-device plan.
#include "model/wire/artaddress.h"
#include "model/devices/clone.h"
#include "model/wire/packettext.h"
#include "model/devices/products.h"
#include "transfer/core/settingsdiffer.h"
#include "transfer/core/settingspacket.h"
#include "transfer/core/transferplan.h"

#include <QtTest>

#include <functional>
#include <memory>

using Setup = std::function<void(Device &)>;
// Each row carries its edit as a function, so one test body can serve fields of different classes.
// Most edits cast the Device down without a check, so a row's edit has to match the class its test
// builds.
Q_DECLARE_METATYPE(Setup)
// Bytes of a device's last full reply: offset and value.
using Reported = QList<std::pair<int, quint8>>;
// The alias is needed for the macro: written out, the comma inside std::pair<int, quint8> would
// split the argument in two.
Q_DECLARE_METATYPE(Reported)

namespace {

// Hex of a byte range, for readable failures.
QByteArray hexAt(const QByteArray &d, int at, int n)
{
    // mid() gives fewer bytes when the packet ends early, so a packet that is too short shows as
    // shorter hex in the failure and not as a read past its end.
    return d.mid(at, n).toHex(' ');
}

// The year of the software date picks the form of the domain field: below 2022 one text of 64
// bytes, from 2022 two parts of 256. Month and time are fixed and play no part.
void setSoftwareYear(NetworkNode &n, int year)
{
    DeviceInfo info = n.getDeviceInfo();
    info.setSoftware_date(QDateTime(QDate(year, 3, 1), QTime(10, 0)));
    n.setDeviceInfo(info);
}

template <typename T>
std::unique_ptr<T> product(const char *type, int year = 2019)
{
    auto d = std::make_unique<T>();
    d->setProduct_type(QString::fromLatin1(type));
    d->setIP(QStringLiteral("127.0.3.7"));
    d->setMAC(QStringLiteral("02:00:00:00:03:07"));
    setSoftwareYear(*d, year);
    // Texts of the code tables, as a decoded device holds them.
    d->setIPmode(QStringLiteral("Manual"));
    d->setScreentimeout(QStringLiteral("1min"));
    d->setMenutimeout(QStringLiteral("30s"));
    return d;
}

QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

} // namespace

// SettingsPacket::build takes the object whose values are sent and then the listed device the
// packet goes to. Tests about the bytes of a layout pass one object twice, so both identities
// agree. keepRulesReadTheListedDevice, layoutOfTheListedDevice and anotherProductWithheld use two
// objects, the first and last of them through Transfer::planEntry too. The plan tests look at
// which datagrams result, where they go and which marks count as done.
class TestSettingsPacket : public QObject
{
    Q_OBJECT

private slots:
    void packetText_data();
    void packetText();
    void artAddressNames_data();
    void artAddressNames();
    void artAddressNamesOtherMaker_data();
    void artAddressNamesOtherMaker();
    void nodeGroup_data();
    void nodeGroup();
    void psuBlock();
    void caldrixRecords();
    void noProfileNoWarning();
    void domain_data();
    void domain();
    void scopeCut();
    void dimmer();
    void railMount_data();
    void railMount();
    void gateway_data();
    void gateway();
    void olderGatewayZone();
    void olderGatewayOutputOff_data();
    void olderGatewayOutputOff();
    void quennic3Tftp_data();
    void quennic3Tftp();
    void codesKept_data();
    void codesKept();
    void keepRulesReadTheListedDevice_data();
    void keepRulesReadTheListedDevice();
    void layoutOfTheListedDevice_data();
    void layoutOfTheListedDevice();
    void anotherProductWithheld();
    void withheld_data();
    void withheld();
    void settingsDiffer_data();
    void settingsDiffer();
    void plan();
    void planPlaceholderAndUndecoded();
};

// A max of -1 sets no limit. Otherwise it counts bytes, not characters: "abü" is four bytes in
// UTF-8, and a limit of 3 would split the ü, so "ab" is left. The last column tells replacement
// from cutting: a character the encoding cannot hold becomes a question mark and sets the flag,
// while a shortened text leaves it false.
void TestSettingsPacket::packetText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("latin1");
    QTest::addColumn<int>("max");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("replaced");
    // A hex escape in C++ takes in every hex digit that follows. \xfc ends here because h is not
    // one; before a letter from a to f the literal would have to be split.
    QTest::newRow("latin1 umlaut one byte") << QStringLiteral("Bühne") << true << -1 << QByteArray("B\xfchne") << false;
    QTest::newRow("latin1 L-stroke") << QStringLiteral("\u0141odz") << true << -1 << QByteArray("?odz") << true;
    QTest::newRow("latin1 euro") << QStringLiteral("5\u20ac") << true << -1 << QByteArray("5?") << true;
    QTest::newRow("utf8 umlaut two bytes") << QStringLiteral("Bühne") << false << -1 << QByteArray("B\xc3\xbchne") << false;
    QTest::newRow("utf8 cut before a 2-byte char") << QStringLiteral("abü") << false << 3 << QByteArray("ab") << false;
    QTest::newRow("utf8 astral") << QStringLiteral("a\U0001F600") << false << -1 << QByteArray("a\xf0\x9f\x98\x80") << false;
    QTest::newRow("utf8 lone surrogate") << (QStringLiteral("a") + QChar(0xD800)) << false << -1 << QByteArray("a?") << true;
    QTest::newRow("latin1 cut") << QStringLiteral("abcdef") << true << 4 << QByteArray("abcd") << false;
}

void TestSettingsPacket::packetText()
{
    QFETCH(QString, text);
    QFETCH(bool, latin1);
    QFETCH(int, max);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, replaced);
    // Starts at false, so the rows that expect a replacement prove that encode sets the flag
    // itself.
    bool wasReplaced = false;
    QCOMPARE(PacketText::encode(text, latin1 ? PacketText::Encoding::Latin1 : PacketText::Encoding::Utf8, max,
                                &wasReplaced),
             bytes);
    QCOMPARE(wasReplaced, replaced);
}

// The 64-byte field holds the long name, blanks, "#$", the location and a closing zero, which
// leaves 61 bytes for the two texts. "Node" and "Rack" take 8 of them, so 53 blanks fill the gap.
// When the texts are too long the name gives way first: a location of 50 leaves 11 bytes of name,
// and one cut to 61 leaves none.
void TestSettingsPacket::artAddressNames_data()
{
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("longName");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QByteArray>("shortField"); // 18 bytes
    QTest::addColumn<QByteArray>("longField");  // 64 bytes
    QTest::addColumn<int>("warnings");

    QTest::newRow("17-byte short name unpadded")
        << QStringLiteral("ABCDEFGHIJKLMNOPQ") << QStringLiteral("Node") << QStringLiteral("Rack")
        << QByteArray("ABCDEFGHIJKLMNOPQ\0", 18)
        << QByteArray("Node") + QByteArray(53, ' ') + "#$Rack" + zeros(1) << 0;
    const QString name40 = QString(40, QLatin1Char('n'));
    const QString loc21 = QString(21, QLatin1Char('l'));
    QTest::newRow("61 together, no blanks")
        << QStringLiteral("S") << name40 << loc21 << QByteArray("S") + zeros(17)
        << name40.toLatin1() + "#$" + loc21.toLatin1() + zeros(1) << 0;
    QTest::newRow("over-long cut: short to 17, long name before location")
        << QString(30, QLatin1Char('s')) << QString(70, QLatin1Char('n')) << QString(50, QLatin1Char('l'))
        << QByteArray(17, 's') + zeros(1) << QByteArray(11, 'n') + "#$" + QByteArray(50, 'l') + zeros(1) << 0;
    QTest::newRow("location alone over 61")
        << QStringLiteral("S") << QStringLiteral("Name") << QString(70, QLatin1Char('l'))
        << QByteArray("S") + zeros(17) << "#$" + QByteArray(61, 'l') + zeros(1) << 0;
    QTest::newRow("umlaut one byte")
        << QStringLiteral("Bühne") << QStringLiteral("Länge") << QString()
        << QByteArray("B\xfchne") + zeros(13) << QByteArray("L\xe4nge") + QByteArray(56, ' ') + "#$" + zeros(1) << 0;
    // Warnings count fields, not characters: the short name has one replaced character and the
    // location two, and two lines are expected. The cuts in the rows above are made without a
    // warning.
    QTest::newRow("L-stroke as ?")
        << QStringLiteral("\u0141") << QStringLiteral("x") << QStringLiteral("\u0141\u0141")
        << QByteArray("?") + zeros(17) << QByteArray("x") + QByteArray(58, ' ') + "#$??" + zeros(1) << 2;
}

void TestSettingsPacket::artAddressNames()
{
    QFETCH(QString, shortName);
    QFETCH(QString, longName);
    QFETCH(QString, location);
    QFETCH(QByteArray, shortField);
    QFETCH(QByteArray, longField);
    QFETCH(int, warnings);
    QStringList lines;
    const QByteArray d = ArtNet::buildArtAddressNames(shortName, longName, location, &lines);
    QCOMPARE(d.size(), 107);
    // The length is given because the literal contains zero bytes. After the Art-Net name come the
    // operation code 0x6000, low byte first, and the protocol version 14, high byte first. Bytes
    // 12 and 13 are compared in artAddressNamesOtherMaker.
    QCOMPARE(d.left(12), QByteArray("Art-Net\0\x00\x60\x00\x0e", 12));
    QCOMPARE(d.mid(14, 18), shortField);
    QCOMPARE(d.mid(32, 64), longField);
    QCOMPARE(d.mid(96, 11), zeros(11)); // SwIn, SwOut, SubSwitch, SwVideo, command 0
    QCOMPARE(int(lines.size()), warnings);
}

// The receiver here does not join name and location: the long name has the field to itself, up to
// 63 bytes and a closing zero. The test passes the location "Rack" all the same, so its absence
// from these bytes is part of what is checked.
void TestSettingsPacket::artAddressNamesOtherMaker_data()
{
    QTest::addColumn<QString>("longName");
    QTest::addColumn<QByteArray>("longField"); // 64 bytes
    QTest::newRow("long name alone, no blanks, no #$") << QStringLiteral("Node") << QByteArray("Node") + zeros(60);
    QTest::newRow("63 bytes fit") << QString(63, QLatin1Char('n')) << QByteArray(63, 'n') + zeros(1);
    QTest::newRow("cut to 63") << QString(70, QLatin1Char('n')) << QByteArray(63, 'n') + zeros(1);
    QTest::newRow("#$ is plain text there") << QStringLiteral("a#$b") << QByteArray("a#$b") + zeros(60);
}

void TestSettingsPacket::artAddressNamesOtherMaker()
{
    QFETCH(QString, longName);
    QFETCH(QByteArray, longField);
    const QByteArray d = ArtNet::buildArtAddressNames(QStringLiteral("S"), longName, QStringLiteral("Rack"), nullptr,
                                                      ArtNet::Receiver::OtherMaker);
    QCOMPARE(d.size(), 107);
    QCOMPARE(d.left(14), QByteArray("Art-Net\0\x00\x60\x00\x0e\x7f\x00", 14));
    QCOMPARE(d.mid(14, 18), QByteArray("S") + zeros(17));
    QCOMPARE(d.mid(32, 64), longField);
    // Art-Net reads 0x7f in the switch fields as "leave unchanged", and 0xff does the same in the
    // byte after them. With nine bytes of 7f, one of ff and command 0, the packet changes the
    // names and nothing else. The form for the own products sends zeros in these places.
    QCOMPARE(d.mid(96, 11), QByteArray::fromHex("7f7f7f7f7f7f7f7f7fff00"));
}

// Each row edits a fresh Quennic and names the bytes that must change. Numbers of more than one
// byte go high byte first: the time-out "10s" is 00 0a at offset 32. The remaining bytes of the
// packet are not compared, so a row proves its own field and not that its neighbours stayed as
// they were.
void TestSettingsPacket::nodeGroup_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("Art-Net alone: both protocol codes 0")
        << Setup([](Device &d) { static_cast<Quennic &>(d).setProtocol(QStringLiteral("Art-Net")); }) << 29
        << QByteArray("\x00\x00", 2);
    QTest::newRow("sACN;Art-Net")
        << Setup([](Device &d) { static_cast<Quennic &>(d).setProtocol(QStringLiteral("sACN;Art-Net")); }) << 29
        << QByteArray("\x04\x00", 2);
    QTest::newRow("Timeout 10s") << Setup([](Device &d) { static_cast<Quennic &>(d).setTimeout(QStringLiteral("10s")); })
                                 << 32 << QByteArray("\x00\x0a", 2);
    // The time goes out in tens and the rest is dropped: 176 / 10 gives 17, which is 0x11. This
    // row sets no firmware, so the board text is what asks for the division. The next rows show
    // the same for firmware: 1.10 sends 176 as 0xb0, while 1.27 turns a MAB of 120 into 12.
    QTest::newRow("QUV-71 board divides Breaktime") << Setup([](Device &d) {
        auto &q = static_cast<Quennic &>(d);
        DeviceInfo info = q.getDeviceInfo();
        info.setCPUboard(QStringLiteral("QUV-71 rev B"));
        q.setDeviceInfo(info);
        q.setBreaktime(176);
    }) << 34 << QByteArray("\x00\x11", 2);
    QTest::newRow("firmware 1.10 keeps Breaktime") << Setup([](Device &d) {
        auto &q = static_cast<Quennic &>(d);
        q.setFirmware_vers(1.10f);
        q.setBreaktime(176);
    }) << 34 << QByteArray("\x00\xb0", 2);
    QTest::newRow("firmware 1.27 divides MAB") << Setup([](Device &d) {
        auto &q = static_cast<Quennic &>(d);
        q.setFirmware_vers(1.27f);
        q.setMAB(120);
    }) << 36 << QByteArray("\x00\x0c", 2);
    // Target and priority share one 16-bit number. The target 0x0100 plus the code 4 for WARNING
    // is 0x0104; EMERGENCY has code 0, so in the next row the target is left alone.
    QTest::newRow("Log_target 0x0100 WARNING") << Setup([](Device &d) {
        auto &q = static_cast<Quennic &>(d);
        q.setLog_target(0x0100);
        q.setLog_prio(QStringLiteral("WARNING"));
    }) << 302 << QByteArray("\x01\x04", 2);
    QTest::newRow("Log_prio EMERGENCY adds 0") << Setup([](Device &d) {
        auto &q = static_cast<Quennic &>(d);
        q.setLog_target(0x0100);
        q.setLog_prio(QStringLiteral("EMERGENCY"));
    }) << 302 << QByteArray("\x01\x00", 2);
    // The packet's one 32-bit field: four bytes, high byte first.
    QTest::newRow("Log_src four different bytes")
        << Setup([](Device &d) { static_cast<Quennic &>(d).setLog_src(0x12345678); }) << 304
        << QByteArray("\x12\x34\x56\x78", 4);
    // A negative number goes as its two's complement, so -2 becomes ff ff ff fe.
    QTest::newRow("Log_src negative") << Setup([](Device &d) { static_cast<Quennic &>(d).setLog_src(-2); }) << 304
                                      << QByteArray("\xff\xff\xff\xfe", 4);
    QTest::newRow("Syslog 0.0.0.0") << Setup([](Device &d) { static_cast<Quennic &>(d).setSyslog_IP(QStringLiteral("0.0.0.0")); })
                                    << 296 << zeros(4);
    QTest::newRow("Syslog empty") << Setup([](Device &d) { static_cast<Quennic &>(d).setSyslog_IP(QString()); }) << 296
                                  << zeros(4);
    // The address sent at offset 16 is New_IP and not the current one. plan checks the other half:
    // the datagram itself still goes to the current address.
    QTest::newRow("new address carried") << Setup([](Device &d) { d.setNew_IP(QStringLiteral("127.0.9.8")); }) << 16
                                         << QByteArray("\x7f\x00\x09\x08", 4);
    QTest::newRow("three-part subnet gives zeros")
        << Setup([](Device &d) { static_cast<Quennic &>(d).setSubnet(QStringLiteral("255.255.0")); }) << 20 << zeros(4);
    // A text that its code table does not know is sent as 0 but still takes its byte. If it were
    // left out, every field after it would move by one.
    QTest::newRow("unknown code text keeps one byte")
        << Setup([](Device &d) { static_cast<Quennic &>(d).setIPmode(QStringLiteral("ArtNet")); }) << 28
        << zeros(1);
    QTest::newRow("flags D: manual 100 full duplex, RDMoE 2") << Setup([](Device &d) {
        auto &q = static_cast<Quennic &>(d);
        q.setEthspeed_auto(0);
        q.setEthspeed(100);
        q.setEthduplex(1);
        q.setRDMoE(2);
        q.setTelnet(1);
    }) << 233 << QByteArray("\x67", 1);
    // The LED and checksum bits mean "off", so a field at 1 leaves its bit clear. FrontLED 0 and
    // RX checksum 0 set two bits, Debug at 1 sets the third of 0x86, and TX checksum at 1 adds
    // nothing.
    QTest::newRow("flags C: checksums and LED inverted") << Setup([](Device &d) {
        auto &q = static_cast<Quennic &>(d);
        q.setDebug(1);
        q.setFrontLED(0);
        q.setTX_checksum(1);
        q.setRX_checksum(0);
    }) << 232 << QByteArray("\x86", 1);
    // A contrast the byte cannot hold goes as the most it holds.
    QTest::newRow("PIN and contrast") << Setup([](Device &d) {
        auto &q = static_cast<Quennic &>(d);
        q.setPIN(QStringLiteral("4711"));
        q.setContrast(300);
    }) << 234 << QByteArray("\x12\x67\xff", 3);
    // ChPrio is the 1 in byte 308. The rail-mount and gateway tables show that a cleared ChPrio
    // goes there as 2 and not as 0. The other three fields set here share byte 309.
    QTest::newRow("protocol byte") << Setup([](Device &d) {
        auto &q = static_cast<Quennic &>(d);
        q.setArtnet4(1);
        q.setArtnet2ip_index(2);
        q.setBrokermode(1);
        q.setChPrio(1);
    }) << 308 << QByteArray("\x01\x68", 2);
    // The start screen: the kind in bits 0-1, the number in the upper bits.
    QTest::newRow("start screen Big Addr32")
        << Setup([](Device &d) { static_cast<Quennic &>(d).setDef_screen(QStringLiteral("Big Addr32")); }) << 198
        << QByteArray("\x21", 1);
    // 240 is 0xf0 and already has its low four bits clear, so the kind 3 can be added to it: 0xf3.
    // In the same way "Big Addr32" above is 0x20 plus kind 1.
    QTest::newRow("start screen FixScreen240")
        << Setup([](Device &d) { static_cast<Quennic &>(d).setDef_screen(QStringLiteral("FixScreen240")); }) << 198
        << QByteArray("\xf3", 1);
    QTest::newRow("start screen class default") << Setup([](Device &) {}) << 198 << zeros(1);
}

void TestSettingsPacket::nodeGroup()
{
    QFETCH(Setup, setup);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    auto q = product<Quennic>("OemQuennic");
    setup(*q);
    // The same object is passed as copy and as target, so no rule about a differing listed device
    // comes into play.
    const SettingsPacket::Result r = SettingsPacket::build(*q, *q);
    QVERIFY2(r.withheld.isEmpty(), qPrintable(r.withheld));
    QCOMPARE(r.packet.size(), SettingsPacket::ShortLength);
    // The first 14 bytes are the header. Bytes 14 and 15 depend on the product: 7b 52 here, 7b 53
    // for the supply, 7a 42 for the Caldrix, 7a 44 for the dimmer, 7d 71 for the rail-mount node
    // and 7a 41 for the gateway.
    QCOMPARE(r.packet.left(16), QByteArray("Art-Net\0\x53\x51\x00\x0e\x00\x00\x7b\x52", 16));
    QCOMPARE(hexAt(r.packet, offset, int(bytes.size())), bytes.toHex(' '));
}

void TestSettingsPacket::psuBlock()
{
    auto p = product<QuennicPSU>("OemQuennicPsu");
    p->setOverload_Shuttime(2.5f);
    p->setTemp_Warn(70);
    p->setTemp_Shut(85);
    // 0.79 is there for the conversion to tenths: 7.9 has to become 7, so the packet cuts and does
    // not round.
    const float currents[4] = {1.5f, 2.0f, 0.79f, 10.0f};
    for (int k = 1; k <= 4; ++k) {
        PSUSetup *o = p->ensurePSU(k);
        o->setMax_Current(currents[k - 1]);
        // Mode k and channel 500 + k differ for each output, so two outputs swapped in the packet
        // cannot pass.
        o->setCtrlmode(quint8(k));
        o->setChannel(500 + k);
    }
    const QByteArray d = SettingsPacket::build(*p, *p).packet;
    QCOMPARE(d.size(), 460);
    QCOMPARE(d.mid(14, 2), QByteArray("\x7b\x53", 2));
    // Each output gives its current in tenths, its mode and a 16-bit channel, but the first one is
    // interleaved with device values. After 0f 01 (1.5 and mode 1) comes 05, the shutdown time of
    // 2.5, then channel 501 as 01f5, then the temperatures 70 and 85 as 46 and 55. From 14 02 on,
    // outputs 2 to 4 follow in blocks of four bytes.
    QCOMPARE(hexAt(d, 237, 19), QByteArray::fromHex("0f0105 01f5 46 55 1402 01f6 0703 01f7 6404 01f8").toHex(' '));
    QCOMPARE(d.mid(256, 32), zeros(32));
}

void TestSettingsPacket::caldrixRecords()
{
    auto c = product<Caldrix>("OemQuvCaldrix");
    c->setRemoteTimeout(12);
    c->setRemoteIP(QStringLiteral("127.0.4.4"));
    c->setCX_remote(1);
    c->setFlagbit0(1);
    c->setFlagbit3(1);
    c->setMAnetRemote(1);
    c->setRanging(1);
    c->setDemo(1);
    c->setFrontLED(1);
    c->setScreenevents(1); // reported in bit 2 by every product, so sent back
    const QList<PortConfig *> buffers = c->getBuffer();
    buffers.at(0)->setPort_Conf(0x01);
    buffers.at(0)->setTX_Sub(3);
    buffers.at(0)->setTX_Uni(0x0102);
    buffers.at(0)->setIn_Timeout(7);
    buffers.at(0)->setDMXInPriority(200);
    buffers.at(0)->setRX_Sub(4);
    buffers.at(0)->setRX_Uni(0x0203);
    buffers.at(0)->setOut_Timeout(9);
    buffers.at(0)->setPriority(100);
    // Buffer 2 is one the device reports unused: it stays unused.
    buffers.at(1)->setDMXInPriority(100);
    // Up to here the second buffer has a priority but still Port_Conf 0, its default, and
    // Port_Conf is what decides. Its ten transmit and ten receive bytes must be zero, and the 100
    // must not appear.
    const QByteArray d = SettingsPacket::build(*c, *c).packet;
    QCOMPARE(d.size(), 460);
    QCOMPARE(d.mid(14, 2), QByteArray("\x7a\x42", 2));
    QCOMPARE(d.mid(34, 4), zeros(4));
    // A transmit record is ten bytes: Port_Conf, subnet, universe, two zero bytes, time-out and
    // priority. The priority is one byte widened to two with its top bit carried along, so 200
    // (0xc8) becomes ff c8. Twenty bytes are compared in order to include the unused second
    // record.
    QCOMPARE(hexAt(d, 38, 20), QByteArray::fromHex("01 03 0102 0000 0007 ffc8 00 00 0000 0000 0000 0000").toHex(' '));
    // The receive records begin 80 bytes after the transmit ones, which is room for eight records
    // of ten. The first byte is 02 here although Port_Conf is 1, the value the transmit record
    // carries. Time-out 9 and priority 100 (0x64) close the record, and this priority is not
    // widened to ff.
    QCOMPARE(hexAt(d, 118, 20), QByteArray::fromHex("02 04 0203 00c3 0009 0064 00 00 0000 0000 0000 0000").toHex(' '));
    QCOMPARE(hexAt(d, 198, 1), QByteArray("00"));
    QCOMPARE(hexAt(d, 201, 5), QByteArray::fromHex("0c 7f000404").toHex(' '));
    // The last two bytes, 234 and 235, are CX_remote as one 16-bit number. The remote rows of
    // codesKept_data depend on its being read as a whole.
    QCOMPARE(hexAt(d, 230, 6), QByteArray::fromHex("3b 1c 03 00 00 01").toHex(' '));
    QCOMPARE(d.mid(288, 6), zeros(6));
}

// No profile chosen is code 0, without a warning in the log.
void TestSettingsPacket::noProfileNoWarning()
{
    // Installed before the build, because only messages logged after this call can fail the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Dev_Profile")));
    auto r = product<QuennicRM>("OemZunTrelvonet");
    r->setFanspeed(QStringLiteral("Auto"));
    r->setScreenevents(0);
    r->setBeep(1);
    QCOMPARE(r->getDev_Profile(), QString());
    const QByteArray d = SettingsPacket::build(*r, *r).packet;
    // 08 is what remains with the beep on and no profile. The row with "NetworkNode 12 out" in
    // railMount_data gives 0a, so a profile adds its code to the low bits and an empty one adds 0.
    QCOMPARE(hexAt(d, 231, 1), QByteArray("08"));
}

void TestSettingsPacket::domain_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("part1"); // from 332: 64 or 256 bytes
    QTest::addColumn<QByteArray>("part2"); // from 588 (long form)

    // Fills a text with zeros up to the field's width. The text must not be longer than n, or the
    // count of zeros would be negative.
    auto pad = [](const QByteArray &b, int n) { return b + QByteArray(n - b.size(), '\0'); };
    QTest::newRow("2023 two names") << 2023 << QStringLiteral("stage.example;backup.ex") << 908
                                    << pad("stage.example", 256) << pad("backup.ex", 256);
    QTest::newRow("2023 single name then ;") << 2023 << QStringLiteral("stage.example;") << 908
                                             << pad("stage.example", 256) << zeros(256);
    // The separator decides this case. Without one the single name goes into both parts; with a
    // trailing one, as in the row above, the second part stays empty.
    QTest::newRow("2023 without ; fills both") << 2023 << QStringLiteral("one") << 908 << pad("one", 256) << pad("one", 256);
    QTest::newRow("2023 empty") << 2023 << QString() << 908 << zeros(256) << zeros(256);
    // Before 2022 the separator has no meaning to the packet: the text goes as it is, semicolon
    // included, into the single field of 64 bytes.
    QTest::newRow("2019 whole text in 64") << 2019 << QStringLiteral("stage.example;backup.ex") << 460
                                           << pad("stage.example;backup.ex", 64) << QByteArray();
    // 63 ASCII letters and a 2-byte character: the character does not fit.
    QTest::newRow("2019 64 with 2-byte char at the cut")
        << 2019 << (QString(63, QLatin1Char('d')) + QStringLiteral("ü")) << 460 << pad(QByteArray(63, 'd'), 64)
        << QByteArray();
    // The 255 letters fit and the ü would need bytes 256 and 257, so the first part ends one byte
    // early with a zero. The cut stays within its own part: what follows the separator still
    // begins at 588.
    QTest::newRow("2023 part of 300 cut at 256, char boundary")
        << 2023 << (QString(255, QLatin1Char('a')) + QStringLiteral("ü") + QString(44, QLatin1Char('b')) + QStringLiteral(";x"))
        << 908 << pad(QByteArray(255, 'a'), 256) << pad("x", 256);
    // 600 letters are cut to 256, which fills the first part without a closing zero. The packet
    // keeps its 908 bytes, so text that is too long does not move the second part.
    QTest::newRow("2023 over 512 characters keeps the layout")
        << 2023 << (QString(600, QLatin1Char('a')) + QStringLiteral(";b")) << 908 << QByteArray(256, 'a') << pad("b", 256);
}

void TestSettingsPacket::domain()
{
    QFETCH(int, year);
    QFETCH(QString, domain);
    QFETCH(int, length);
    QFETCH(QByteArray, part1);
    QFETCH(QByteArray, part2);
    auto q = product<Quennic>("OemQuennic", year);
    q->setDomain(domain);
    q->setScope(QStringLiteral("sc"));
    const QByteArray d = SettingsPacket::build(*q, *q).packet;
    QCOMPARE(d.size(), length);
    QCOMPARE(d.mid(332, part1.size()), part1);
    // The short form has no second part; its rows leave the column empty and this check is
    // skipped.
    if (!part2.isEmpty())
        QCOMPARE(d.mid(588, 256), part2);
    // The scope takes the last 64 bytes in both forms: 396 in a packet of 460 and 844 in one of
    // 908. The difference of 448 is what two parts of 256 need beyond the single field of 64.
    QCOMPARE(d.mid(length - 64, 3), QByteArray("sc\0", 3));
}

void TestSettingsPacket::scopeCut()
{
    auto q = product<Quennic>("OemQuennic");
    QString scope;
    // The letters run through the alphabet, so a scope that starts at the wrong byte fails where a
    // text of one repeated letter would pass.
    for (int i = 0; i < 70; ++i)
        scope += QChar(QLatin1Char(char('a' + i % 26)));
    q->setScope(scope);
    const SettingsPacket::Result built = SettingsPacket::build(*q, *q);
    const QByteArray d = built.packet;
    QCOMPARE(d.size(), 460);
    // Cut to 64 bytes without a closing zero, the packet's end.
    QCOMPARE(d.mid(396), scope.left(64).toLatin1());
    // ... and said, with what went.
    QCOMPARE(built.warnings, QStringList{QStringLiteral("Scope: länger als die 64 Bytes des Felds, gesendet wird \"%1\".")
                                             .arg(scope.left(64))});
    // A scope that fits says nothing.
    q->setScope(scope.left(64));
    QVERIFY(SettingsPacket::build(*q, *q).warnings.isEmpty());
}

void TestSettingsPacket::dimmer()
{
    auto v = product<Dravin>("OemQuvDravin", 2024);
    v->setFan_Control(QStringLiteral("1+2 Cool"));
    v->setDebug(1);
    v->setFrontLED(1);
    v->setTX_checksum(1);
    v->setRX_checksum(1);
    v->setJoin_DMX(1);
    v->setFreq_Adjust(1);
    v->setScreenevents(0);
    // 300 is more than a byte can hold; it is expected at 292 as 01 2c, high byte first.
    v->setDMX_len(300);
    // "none" is a text in the object, but the packet must carry it as an empty domain, 64 zero
    // bytes. The second build below shows that a real name does go out.
    v->setDomain(QStringLiteral("none"));
    QByteArray d = SettingsPacket::build(*v, *v).packet;
    // The dimmer keeps the 64-byte domain whatever its software date.
    QCOMPARE(d.size(), 460);
    QCOMPARE(d.mid(14, 2), QByteArray("\x7a\x44", 2));
    QCOMPARE(hexAt(d, 231, 2), QByteArray("a8 e0"));
    QCOMPARE(hexAt(d, 292, 2), QByteArray("01 2c"));
    QCOMPARE(d.mid(237, 51), zeros(51));
    QCOMPARE(d.mid(310, 4), zeros(4));
    QCOMPARE(d.mid(332, 64), zeros(64));
    v->setDomain(QStringLiteral("dim.example"));
    d = SettingsPacket::build(*v, *v).packet;
    QCOMPARE(d.mid(332, 12), QByteArray("dim.example\0", 12));
}

// The PIN travels twice: as text from 209 and as a number at 234. "4711" is padded with zero bytes
// and is 0x1267 as a number, since 18 * 256 + 103 is 4711. "off" becomes the digit 0 followed by
// six blanks and then zeros, and the number 0.
void TestSettingsPacket::railMount_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("PIN off") << Setup([](Device &d) { static_cast<QuennicRM &>(d).setPIN(QStringLiteral("off")); })
                             << 209 << QByteArray("0      ") + zeros(14);
    QTest::newRow("PIN off number") << Setup([](Device &d) { static_cast<QuennicRM &>(d).setPIN(QStringLiteral("off")); })
                                    << 234 << zeros(2);
    QTest::newRow("PIN four digits") << Setup([](Device &d) { static_cast<QuennicRM &>(d).setPIN(QStringLiteral("4711")); })
                                     << 209 << QByteArray("4711\0\0\0", 7);
    QTest::newRow("PIN number") << Setup([](Device &d) { static_cast<QuennicRM &>(d).setPIN(QStringLiteral("4711")); })
                                << 234 << QByteArray("\x12\x67", 2);
    QTest::newRow("Beep, NetworkNode 12 out, no events") << Setup([](Device &d) {
        auto &r = static_cast<QuennicRM &>(d);
        r.setBeep(1);
        r.setDev_Profile(QStringLiteral("NetworkNode 12 out"));
        r.setScreenevents(0);
    }) << 231 << QByteArray("\x0a", 1);
    // The flag layout goes by firmware, as the reply is read: from above 2.0
    // to below 3.0 FTP in bit 7 of byte 233 and DNS discovery in bit 3 of
    // byte 232, whatever the system text.
    const auto flags = [](float firmware, const char *system, quint8 ftp, quint8 dns) {
        return Setup([=](Device &d) {
            auto &r = static_cast<QuennicRM &>(d);
            r.setFirmware_vers(firmware);
            DeviceInfo info = r.getDeviceInfo();
            info.setDOS_ver(QLatin1String(system));
            r.setDeviceInfo(info);
            r.setFTP(ftp);
            r.setDNS_discovery(dns);
            r.setFront_LED(1);
            r.setTX_checksum(1);
            r.setRX_checksum(1);
            r.setFanspeed(QStringLiteral("Full"));
        });
    };
    // The rows compare bytes 232 and 233. 0x70 in the first is the fan text "Full" in bits 4 to 6;
    // the LED and the checksums are on and add no bit. DNS discovery in bit 3 makes it 0x78. The
    // same firmware with two system texts gives the same bytes.
    QTest::newRow("2.40 rtems: FTP in bit 7, no DNS bit") << flags(2.4f, "rtems 5.1", 1, 0) << 232 << QByteArray("\x70\x80", 2);
    QTest::newRow("2.40: FTP in bit 7, no DNS bit") << flags(2.4f, "QUV-OS 7.2", 1, 0) << 232 << QByteArray("\x70\x80", 2);
    QTest::newRow("2.40: DNS in bit 3, no FTP") << flags(2.4f, "QUV-OS 7.2", 0, 1) << 232 << QByteArray("\x78\x00", 2);
    QTest::newRow("1.50 rtems: DNS in bit 7") << flags(1.5f, "rtems 5.1", 1, 1) << 232 << QByteArray("\x70\x80", 2);
    // Outside the 2.x layout bit 7 of byte 233 belongs to DNS discovery. FTP is on here and DNS
    // off, and the byte is 0, so the FTP setting has no place in this packet.
    QTest::newRow("1.50 rtems: FTP not sent") << flags(1.5f, "rtems 5.1", 1, 0) << 232 << QByteArray("\x70\x00", 2);
    QTest::newRow("3.10 rtems: DNS in bit 7") << flags(3.1f, "rtems 5.1", 0, 1) << 232 << QByteArray("\x70\x80", 2);
    // 2.00 itself still has the other layout: the 2.x form begins above 2.0.
    QTest::newRow("2.00: DNS in bit 7") << flags(2.0f, "QUV-OS 7.2", 0, 1) << 232 << QByteArray("\x70\x80", 2);
    // A cleared ChPrio is the code 2 and not 0, as in the gateway's packet.
    QTest::newRow("ChPrio clear gives 2") << Setup([](Device &d) { static_cast<QuennicRM &>(d).setChPrio(0); }) << 308
                                          << QByteArray("\x02", 1);
    // Offsets 34 to 197 hold break, MAB and the port zone in the first gateway's packet. A
    // rail-mount node sends them as zeros, and the start screen follows at 198.
    QTest::newRow("zero ranges") << Setup([](Device &) {}) << 34 << zeros(164);
    QTest::newRow("start screen Big Addr32")
        << Setup([](Device &d) { static_cast<QuennicRM &>(d).setDef_Screen(QStringLiteral("Big Addr32")); }) << 198
        << QByteArray("\x21", 1);
    QTest::newRow("start screen User Text240")
        << Setup([](Device &d) { static_cast<QuennicRM &>(d).setDef_Screen(QStringLiteral("User Text240")); }) << 198
        << QByteArray("\xf2", 1);
    QTest::newRow("start screen empty") << Setup([](Device &) {}) << 198 << zeros(1);
}

void TestSettingsPacket::railMount()
{
    QFETCH(Setup, setup);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    auto r = product<QuennicRM>("OemZunTrelvonet");
    setup(*r);
    const QByteArray d = SettingsPacket::build(*r, *r).packet;
    QCOMPARE(d.size(), 460);
    QCOMPARE(d.mid(14, 2), QByteArray("\x7d\x71", 2));
    QCOMPARE(hexAt(d, offset, int(bytes.size())), bytes.toHex(' '));
}

void TestSettingsPacket::gateway_data()
{
    QTest::addColumn<QString>("softwareVer");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Brontel3: break and zone zero") << QStringLiteral("Brontel3 1.0") << 34 << zeros(164);
    // gateway() sets 40 frames, yet byte 206 must be 0: the later generations do not get the frame
    // count here. The filter text "2" is sent as the number 2. The first generation sends both, as
    // olderGatewayZone shows with 28 02.
    QTest::newRow("Brontel3: frames 0, filter as number") << QStringLiteral("Brontel3 1.0") << 206 << QByteArray("\x00\x02", 2);
    QTest::newRow("Brontel3: ChPrio clear gives 2") << QStringLiteral("Brontel3 1.0") << 308 << QByteArray("\x02", 1);
    // The block starts at 216. The four times set to 2, 3, 4 and 5 stand next to each other from
    // 223, so a mix-up of in and out would show. The dimmer mode is the 01 at 221 and the buffer
    // mode the last 01, at 229; codesKept_data tests both places again.
    QTest::newRow("Brontel3: SL block") << QStringLiteral("Brontel3 1.0") << 216
                                        << QByteArray::fromHex("05 09 00 08 00 01 00 02030405 05 00 01");
    QTest::newRow("Brontel3: flags and BL_remote") << QStringLiteral("Brontel3 1.0") << 230
                                                   << QByteArray::fromHex("80 c8 40 00 00 07");
}

void TestSettingsPacket::gateway()
{
    QFETCH(QString, softwareVer);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    auto g = product<Brontel>("OemQuvBrontel");
    // The software text makes this object a later-generation gateway, and that choice decides the
    // meaning of break, frames, filter and the SL block.
    DeviceInfo info = g->getDeviceInfo();
    info.setSoftware_ver(softwareVer);
    g->setDeviceInfo(info);
    g->setFilter(QStringLiteral("2"));
    g->setDMX_Frames(40);
    g->setChPrio(0);
    g->setSLMode(QStringLiteral("Keyboard + 6 In"));
    g->setSLXOutbuffer(9);
    g->setSLXSavebuffer(QStringLiteral("all"));
    g->setSLXDimmode(1);
    g->setSLXTime_In(2);
    g->setSLXTime_Out(3);
    g->setSLXDimTime_In(4);
    g->setSLXDimTime_Out(5);
    g->setSLXDim_Timeout(QStringLiteral("5min"));
    g->setSLXPageTimeout(QStringLiteral("off"));
    g->setPB_Buffermode(1);
    g->setStaticFilter(1);
    g->setArtnet_broad(0);
    g->setBeep(1);
    g->setPort6Termination(1);
    g->setPort7Termination(1);
    g->setScreenevents(0);
    g->setFanspeed(QStringLiteral("Cool"));
    g->setTX_checksum(1);
    g->setRX_checksum(1);
    g->setBL_remote(7);
    const QByteArray d = SettingsPacket::build(*g, *g).packet;
    QCOMPARE(d.size(), 460);
    QCOMPARE(d.mid(14, 2), QByteArray("\x7a\x41", 2));
    QCOMPARE(hexAt(d, offset, int(bytes.size())), bytes.toHex(' '));
}

void TestSettingsPacket::olderGatewayZone()
{
    auto g = product<Brontel>("OemQuvBrontel");
    DeviceInfo info = g->getDeviceInfo();
    info.setSoftware_ver(QStringLiteral("Brontel 1.9"));
    // Without the rtems text a first-generation gateway carries its ports in the zone of the
    // settings packet. With it the zone would be zero bytes, as a row of
    // layoutOfTheListedDevice_data shows.
    info.setDOS_ver(QStringLiteral("DOS 6"));
    g->setDeviceInfo(info);
    g->setBreak(232);
    g->setMAB(38);
    g->setFilter(QStringLiteral("on"));
    g->setDMX_Frames(40);
    g->setDomain(QStringLiteral("gw.example"));
    const QList<PortConfig *> ports = g->getPortConfig();
    QCOMPARE(ports.size(), 16);
    // Every field has a base of its own and adds the port index, so a byte in the packet names
    // both: 0x52 is Mergemode of port 2. Port 4 breaks the pattern with priority 200, to test the
    // widening.
    for (int k = 0; k < ports.size(); ++k) {
        ports.at(k)->setPort_Conf(quint8(0x10 + k));
        ports.at(k)->setTX_Sub(k);
        ports.at(k)->setTX_Uni(0x100 + k);
        ports.at(k)->setRX_Sub(0x20 + k);
        ports.at(k)->setRX_Uni(0x200 + k);
        ports.at(k)->setIn_Timeout(0x30 + k);
        ports.at(k)->setOut_Timeout(0x40 + k);
        ports.at(k)->setMergemode(quint16(0x50 + k));
        ports.at(k)->setPriority(quint16(0x60 + k));
        ports.at(k)->setDMXInPriority(quint8(k == 4 ? 200 : k));
    }
    const QByteArray d = SettingsPacket::build(*g, *g).packet;
    QCOMPARE(d.size(), 460);
    // 232 is 0xe8 and 38 is 0x26: this gateway gets break and MAB as they stand, not divided by
    // ten.
    QCOMPARE(hexAt(d, 34, 4), QByteArray("00 e8 00 26"));
    // k = 2: Port_Conf and In_Timeout of port 0, the rest of port 2.
    QCOMPARE(hexAt(d, 38, 10), QByteArray::fromHex("10 02 0102 0000 0030 0002").toHex(' '));
    // k = 4: no Port_Conf, its own time-out, priority 200 widened.
    QCOMPARE(hexAt(d, 58, 10), QByteArray::fromHex("00 04 0104 0000 0034 ffc8").toHex(' '));
    // Receive records from k = 2, the last is k = 9, ending at 197.
    QCOMPARE(hexAt(d, 118, 10), QByteArray::fromHex("12 22 0202 0052 0042 0062").toHex(' '));
    QCOMPARE(hexAt(d, 188, 10), QByteArray::fromHex("19 29 0209 0059 0049 0069").toHex(' '));
    // 40 frames are 0x28, and the filter text "on" has code 2 on this generation.
    QCOMPARE(hexAt(d, 206, 2), QByteArray("28 02"));
    // Nothing after the zone moves: the domain stays at 332.
    QCOMPARE(d.mid(332, 11), QByteArray("gw.example\0", 11));
}

void TestSettingsPacket::olderGatewayOutputOff_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("transmitAt");
    QTest::addColumn<QByteArray>("transmit");
    QTest::addColumn<int>("receiveAt");
    QTest::addColumn<QByteArray>("receive");
    // Port k's transmit entry at 38 + 10 (k - 2), its receive record 80
    // bytes on; an output that is off keeps both as reported.
    QTest::newRow("port 2 off: its transmit entry takes port 0's head")
        << 2 << 38 << QByteArray::fromHex("10 02 0102 0000 0030 0002") << 118
        << QByteArray::fromHex("00 22 0202 0052 0042 0062");
    // The three offsets follow from the rule above: port 5 transmits at 38 + 10 * 3 = 68 and
    // receives at 148. Switching the output off turns the receive record's first byte from 15 to
    // 00, while subnet, universe, merge mode, time-out and priority remain.
    QTest::newRow("port 5 off") << 5 << 68 << QByteArray::fromHex("00 05 0105 0000 0035 0005") << 148
                                << QByteArray::fromHex("00 25 0205 0055 0045 0065");
    QTest::newRow("port 9 off, priority widened") << 9 << 108 << QByteArray::fromHex("00 09 0109 0000 0039 fff1")
                                                  << 188 << QByteArray::fromHex("00 29 0209 0059 0049 0069");
}

// The older gateway's transmit entry of an output that is off goes out with
// the values the device reported, not as zeros.
void TestSettingsPacket::olderGatewayOutputOff()
{
    QFETCH(int, port);
    QFETCH(int, transmitAt);
    QFETCH(QByteArray, transmit);
    QFETCH(int, receiveAt);
    QFETCH(QByteArray, receive);
    auto g = product<Brontel>("OemQuvBrontel");
    DeviceInfo info = g->getDeviceInfo();
    info.setSoftware_ver(QStringLiteral("Brontel 1.9"));
    info.setDOS_ver(QStringLiteral("DOS 6"));
    g->setDeviceInfo(info);
    const QList<PortConfig *> ports = g->getPortConfig();
    QCOMPARE(ports.size(), 16);
    for (int k = 0; k < ports.size(); ++k) {
        // Exactly one port gets Port_Conf 0. The first row depends on port 0 keeping 0x10, because
        // the transmit entry of port 2 takes its first byte from there.
        ports.at(k)->setPort_Conf(quint8(k == port ? 0 : 0x10 + k));
        ports.at(k)->setTX_Sub(k);
        ports.at(k)->setTX_Uni(0x100 + k);
        ports.at(k)->setRX_Sub(0x20 + k);
        ports.at(k)->setRX_Uni(0x200 + k);
        ports.at(k)->setIn_Timeout(0x30 + k);
        ports.at(k)->setOut_Timeout(0x40 + k);
        ports.at(k)->setMergemode(quint16(0x50 + k));
        ports.at(k)->setPriority(quint16(0x60 + k));
        // 0xF1 has its top bit set, so port 9 shows the widening to ff f1 on an output that is
        // off.
        ports.at(k)->setDMXInPriority(quint8(k == 9 ? 0xF1 : k));
    }
    const SettingsPacket::Result r = SettingsPacket::build(*g, *g);
    QVERIFY2(r.withheld.isEmpty(), qPrintable(r.withheld));
    QCOMPARE(r.packet.size(), 460);
    QCOMPARE(hexAt(r.packet, transmitAt, 10), transmit.toHex(' '));
    QCOMPARE(hexAt(r.packet, receiveAt, 10), receive.toHex(' '));
}

void TestSettingsPacket::quennic3Tftp_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("duplex");
    QTest::addColumn<bool>("tftp");
    QTest::addColumn<QByteArray>("flagsD");
    // With an automatic speed the third generation reports TFTP in the bit
    // that otherwise says 100 Mbit/s.
    QTest::newRow("automatic, TFTP on") << true << 100 << false << true << QByteArray("\x04", 1);
    // Speed 100 and full duplex are set here but the speed is automatic, so neither may reach the
    // byte. With TFTP off it must be 0.
    QTest::newRow("automatic, TFTP off") << true << 100 << true << false << QByteArray("\x00", 1);
    QTest::newRow("automatic at 10, TFTP on") << true << 10 << true << true << QByteArray("\x04", 1);
    // A speed set by hand owns the bit.
    QTest::newRow("10 half by hand, TFTP on") << false << 10 << false << true << QByteArray("\x01", 1);
    // Bit 0 says "by hand", bit 1 full duplex and bit 2 100 Mbit/s, which together make 07. In the
    // row above only bit 0 is set: TFTP is on, but its bit now tells the speed, and the speed is
    // 10.
    QTest::newRow("100 full by hand, TFTP off") << false << 100 << true << false << QByteArray("\x07", 1);
}

void TestSettingsPacket::quennic3Tftp()
{
    QFETCH(bool, automatic);
    QFETCH(int, speed);
    QFETCH(bool, duplex);
    QFETCH(bool, tftp);
    QFETCH(QByteArray, flagsD);
    auto q = product<Quennic3>("OemQuennic");
    // The revision belongs to the identity of this product, and the next line makes sure the
    // object counts as a Quennic3 before the byte is judged.
    q->setRevision(QStringLiteral("6.0"));
    QVERIFY(SettingsPacket::isQuennic3(*q));
    q->setEthspeed_auto(automatic);
    q->setEthspeed(speed);
    q->setEthduplex(duplex);
    q->setTFTP(tftp);
    // The services that could add bits to this byte are cleared, so what is left comes from speed,
    // duplex and TFTP.
    q->setTelnet(0);
    q->setMDNS(0);
    q->setDNS_discovery(0);
    q->setRDMoE(0);
    const SettingsPacket::Result r = SettingsPacket::build(*q, *q);
    QVERIFY2(r.withheld.isEmpty(), qPrintable(r.withheld));
    QCOMPARE(hexAt(r.packet, 233, 1), flagsD.toHex(' '));
}

// Each row gives the bytes the device last reported, the fields as they stand in the object, and
// the byte the packet must then hold under a mask. While a text still matches the reported code,
// that code goes back: "Auto" read from 0x10, 0x20 or 0x30 returns as each of those. A changed
// text takes its code from the table. Bits outside any field return as reported.
void TestSettingsPacket::codesKept_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("softwareVer");
    QTest::addColumn<Reported>("reported"); // bytes of the device's last full reply
    QTest::addColumn<Setup>("fields");      // the fields as read from those bytes, or edited
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("expected");
    const QString rail = QStringLiteral("OemZunTrelvonet");
    const QString gw = QStringLiteral("OemQuvBrontel");
    const QString node = QStringLiteral("OemQuennic");
    // The fan is set through two unrelated classes. The cast tells the rail-mount node apart, and
    // what remains is taken to be a gateway, so this helper fits rows of those two products only.
    const auto fan = [](const char *text) {
        return Setup([=](Device &d) {
            if (auto *r = qobject_cast<QuennicRM *>(&d))
                r->setFanspeed(QLatin1String(text));
            else
                static_cast<Brontel &>(d).setFanspeed(QLatin1String(text));
        });
    };
    const auto gateway = [](std::function<void(Brontel &)> f) { return Setup([=](Device &d) { f(static_cast<Brontel &>(d)); }); };
    // Several codes read as one text: the device's own code goes back.
    QTest::newRow("rail fan 1 Auto") << rail << 2.4f << "2.40 Trelvonet" << Reported{{232, 0x10}} << fan("Auto") << 232 << 0x70 << 0x10;
    QTest::newRow("rail fan 2 Auto") << rail << 2.4f << "2.40 Trelvonet" << Reported{{232, 0x20}} << fan("Auto") << 232 << 0x70 << 0x20;
    QTest::newRow("rail fan 3 Auto") << rail << 2.4f << "2.40 Trelvonet" << Reported{{232, 0x30}} << fan("Auto") << 232 << 0x70 << 0x30;
    QTest::newRow("gateway fan 6 Cool") << gw << 3.1f << "3.10 Brontel3" << Reported{{232, 0x60}} << fan("Cool") << 232 << 0x70 << 0x60;
    QTest::newRow("gateway fan 7 Full") << gw << 3.1f << "3.10 Brontel3" << Reported{{232, 0x70}} << fan("Full") << 232 << 0x70 << 0x70;
    QTest::newRow("older gateway filter 3 off")
        << gw << 3.1f << "1.90 Brontel" << Reported{{207, 3}} << gateway([](Brontel &g) { g.setFilter(QStringLiteral("off")); }) << 207 << 0xFF << 3;
    QTest::newRow("older gateway filter 5 off")
        << gw << 1.9f << "1.90 Brontel" << Reported{{207, 5}} << gateway([](Brontel &g) { g.setFilter(QStringLiteral("off")); }) << 207 << 0xFF << 5;
    // Reply and packet place this field differently: it is reported at 220 and sent at 221. The
    // offsets in the reported column are those of the reply, the offset column is that of the
    // packet.
    QTest::newRow("SL dimmer mode 2 on")
        << gw << 3.1f << "3.10 Brontel3" << Reported{{220, 2}} << gateway([](Brontel &g) { g.setSLXDimmode(1); }) << 221 << 0xFF << 2;
    QTest::newRow("Profibus buffer mode 9 on")
        << gw << 3.1f << "3.10 Brontel3" << Reported{{229, 9}} << gateway([](Brontel &g) { g.setPB_Buffermode(1); }) << 229 << 0xFF << 9;
    QTest::newRow("start screen bits 2 and 3")
        << rail << 2.4f << "2.40 Trelvonet" << Reported{{198, 0x2D}}
        << Setup([](Device &d) { static_cast<QuennicRM &>(d).setDef_Screen(QStringLiteral("Big Addr32")); }) << 198 << 0xFF << 0x2D;
    // 0xF6 is 0xF2, the code of "User Text240", with bit 2 added. The text cannot express that
    // bit, so it has to come from the reply.
    QTest::newRow("node start screen bits 2 and 3")
        << node << 1.3f << "1.30 Quennic" << Reported{{198, 0xF6}}
        << Setup([](Device &d) { static_cast<Quennic &>(d).setDef_screen(QStringLiteral("User Text240")); }) << 198 << 0xFF << 0xF6;
    // Bits no field reads go back as reported: DNS discovery's bit of the
    // second layout on a gateway whose firmware reads the first one.
    QTest::newRow("gateway 1.90 Brontel2: flags C bit 3")
        << gw << 1.9f << "2.50 Brontel2" << Reported{{232, 0x08}} << Setup([](Device &) {}) << 232 << 0x08 << 0x08;
    QTest::newRow("gateway flags A bits 0, 1, 3")
        << gw << 3.1f << "3.10 Brontel3" << Reported{{230, 0x0B}} << Setup([](Device &) {}) << 230 << 0x0B << 0x0B;
    QTest::newRow("rail flags B bits 4, 6, 7")
        << rail << 2.4f << "2.40 Trelvonet" << Reported{{231, 0xD0}} << Setup([](Device &) {}) << 231 << 0xD0 << 0xD0;
    QTest::newRow("node flags C bits 3 to 6")
        << node << 1.3f << "1.30 Quennic" << Reported{{232, 0x78}} << Setup([](Device &) {}) << 232 << 0x78 << 0x78;
    // A bit a field owns follows the field, whatever was reported.
    QTest::newRow("gateway 2.50: flags C bit 3 is DNS discovery")
        << gw << 2.5f << "2.50 Brontel2" << Reported{{232, 0x08}}
        << gateway([](Brontel &g) { g.setDNS_discovery(0); }) << 232 << 0x08 << 0x00;
    // Bits 0 and 1 are reported as 3, yet 0 goes out. The profile is an order to the device and
    // not a state to repeat, and without a chosen profile no order may be sent.
    QTest::newRow("rail profile bits are the command")
        << rail << 2.4f << "2.40 Trelvonet" << Reported{{231, 0x03}} << Setup([](Device &) {}) << 231 << 0x03 << 0x00;
    // A text the user changed is sent with its table's code.
    QTest::newRow("rail fan 1, set Slow") << rail << 2.4f << "2.40 Trelvonet" << Reported{{232, 0x10}} << fan("Slow") << 232 << 0x70 << 0x40;
    // "Full" has the code 5 in the gateway's table. A device that reported 7 and still reads
    // "Full" keeps 0x70 in a row above; this one reported 6, which reads "Cool", so the new text
    // takes the table's 0x50.
    QTest::newRow("gateway fan 6, set Full") << gw << 3.1f << "3.10 Brontel3" << Reported{{232, 0x60}} << fan("Full") << 232 << 0x70 << 0x50;
    QTest::newRow("older gateway filter 3, set ignore")
        << gw << 1.9f << "1.90 Brontel" << Reported{{207, 3}} << gateway([](Brontel &g) { g.setFilter(QStringLiteral("ignore")); }) << 207 << 0xFF << 6;
    QTest::newRow("SL dimmer mode 2, set off")
        << gw << 3.1f << "3.10 Brontel3" << Reported{{220, 2}} << gateway([](Brontel &g) { g.setSLXDimmode(0); }) << 221 << 0xFF << 0;
    // Bits 2 and 3 of the start screen belong to no field: they stay with
    // another screen too.
    QTest::newRow("start screen bits 2 and 3, set Big Addr48")
        << rail << 2.4f << "2.40 Trelvonet" << Reported{{198, 0x2D}}
        << Setup([](Device &d) { static_cast<QuennicRM &>(d).setDef_Screen(QStringLiteral("Big Addr48")); }) << 198 << 0xFF << 0x3D;
    // The PIN: several texts read as "off", and the number bytes the text
    // overrides on reading, go back as reported while the PIN is untouched.
    const auto pin = [](const char *text) {
        return Setup([=](Device &d) { static_cast<NetworkNode &>(d).setPIN(QLatin1String(text)); });
    };
    // In both replies the number bytes hold 0x03ee, 1006, which agrees with neither text. The rows
    // can therefore tell a number returned from the reply from one worked out from the PIN text.
    const Reported blankZero{{209, ' '}, {210, '0'}, {234, 0x03}, {235, 0xee}};
    const Reported text4711{{209, '4'}, {210, '7'}, {211, '1'}, {212, '1'}, {234, 0x03}, {235, 0xee}};
    QTest::newRow("rail PIN \" 0\" off: text") << rail << 2.4f << "2.40 Trelvonet" << blankZero << pin("off") << 209 << 0xFF << int(' ');
    QTest::newRow("rail PIN \" 0\" off: number") << rail << 2.4f << "2.40 Trelvonet" << blankZero << pin("off") << 234 << 0xFF << 0x03;
    QTest::newRow("rail PIN 4711: number") << rail << 2.4f << "2.40 Trelvonet" << text4711 << pin("4711") << 235 << 0xFF << 0xee;
    QTest::newRow("gateway PIN \" 0\" off: text") << gw << 3.1f << "3.10 Brontel3" << blankZero << pin("off") << 210 << 0xFF << int('0');
    QTest::newRow("gateway byte 234") << gw << 3.1f << "3.10 Brontel3" << blankZero << pin("off") << 234 << 0xFF << 0x03;
    // Once the PIN is edited, the reported number gives way to the new one: 1234 is 0x04d2, so
    // byte 234 is 04 and no longer 03.
    QTest::newRow("rail PIN 4711, set 1234: number") << rail << 2.4f << "2.40 Trelvonet" << text4711 << pin("1234") << 234 << 0xFF << 0x04;
    QTest::newRow("rail PIN \" 0\", set 1234: text") << rail << 2.4f << "2.40 Trelvonet" << blankZero << pin("1234") << 209 << 0xFF << int('1');
    // The rail controller's remote switch is its whole number "not zero".
    const QString cx = QStringLiteral("OemQuvCaldrix");
    const auto remote = [](int on) { return Setup([=](Device &d) { static_cast<Caldrix &>(d).setCX_remote(quint8(on)); }); };
    // The reply holds 0x0100, which reads as "on" because it is not zero. Unchanged, it has to go
    // back as 01 00. Rebuilding it from the switch would give 00 01, the value expected three rows
    // on, where the device reported 0 and the user sets it on.
    QTest::newRow("rail controller remote 0x0100 on") << cx << 1.05f << "1.05 Caldrix" << Reported{{234, 0x01}} << remote(1) << 234 << 0xFF << 0x01;
    QTest::newRow("rail controller remote 0x0100 on, low byte") << cx << 1.05f << "1.05 Caldrix" << Reported{{234, 0x01}} << remote(1) << 235 << 0xFF << 0x00;
    QTest::newRow("rail controller remote 0x0100, set off") << cx << 1.05f << "1.05 Caldrix" << Reported{{234, 0x01}} << remote(0) << 234 << 0xFF << 0x00;
    QTest::newRow("rail controller remote 0, set on") << cx << 1.05f << "1.05 Caldrix" << Reported{} << remote(1) << 235 << 0xFF << 0x01;
    // No full reply (a device from a file): the table's code.
    QTest::newRow("no reply: Auto is 3") << rail << 2.4f << "2.40 Trelvonet" << Reported{} << fan("Auto") << 232 << 0x70 << 0x30;
}

namespace {

// The device of a keep-rule row: its product, firmware, software text, the
// bytes of its last full reply and its fields.
std::unique_ptr<NetworkNode> keptDevice(const QString &product, float firmware, const QString &softwareVer,
                                        const Reported &reported, const Setup &fields)
{
    std::unique_ptr<NetworkNode> n;
    // The leading :: is needed: the parameter named product hides the function template of that
    // name inside this function.
    if (product == QLatin1String("OemZunTrelvonet"))
        n = ::product<QuennicRM>("OemZunTrelvonet");
    else if (product == QLatin1String("OemQuvBrontel"))
        n = ::product<Brontel>("OemQuvBrontel");
    else if (product == QLatin1String("OemQuvCaldrix"))
        n = ::product<Caldrix>("OemQuvCaldrix");
    else
        n = ::product<Quennic>("OemQuennic");
    n->setFirmware_vers(firmware);
    DeviceInfo info = n->getDeviceInfo();
    info.setSoftware_ver(softwareVer);
    n->setDeviceInfo(info);
    // Both port blocks get 80 bytes, on the Quennic class and whatever derives from it. The
    // receive side of the packet starts at 118, so index 5 of the output block is byte 123; a row
    // of layoutOfTheListedDevice_data relies on that.
    if (auto *q = qobject_cast<Quennic *>(n.get())) {
        q->setPorts_In(zeros(80));
        q->setPorts_Out(zeros(80));
    }
    // An empty list leaves the device without reply bytes, which is not the same as a reply full
    // of zeros: the "no reply" row expects the table's code in that case.
    if (!reported.isEmpty()) {
        QByteArray bytes(NetworkNode::ReportedBytes, '\0');
        for (const auto &[at, value] : reported)
            bytes[at] = char(value);
        n->setReportedBytes(bytes);
    }
    // Runs last, so a row's edit stands on top of the identity and the reply bytes, as a user's
    // change would.
    fields(*n);
    return n;
}

} // namespace

void TestSettingsPacket::codesKept()
{
    QFETCH(QString, product);
    QFETCH(float, firmware);
    QFETCH(QString, softwareVer);
    QFETCH(Reported, reported);
    QFETCH(Setup, fields);
    QFETCH(int, offset);
    QFETCH(int, mask);
    QFETCH(int, expected);
    const std::unique_ptr<NetworkNode> n = keptDevice(product, firmware, softwareVer, reported, fields);
    const SettingsPacket::Result r = SettingsPacket::build(*n, *n);
    QVERIFY2(r.withheld.isEmpty(), qPrintable(r.withheld));
    QCOMPARE(quint8(r.packet.at(offset)) & mask, expected);
}

void TestSettingsPacket::keepRulesReadTheListedDevice_data()
{
    // Shares the table, so a keep-rule row added there is also tested with a copy whose reply
    // bytes are absent or out of date.
    codesKept_data();
}

// Every keep-rule reads the reply bytes of the listed device the packet goes
// to, whatever object the copy came from: a copy read from a file or a
// compare-mode reference holds no reply bytes, and one taken before the
// device answered again holds others. Update (another setting edited, so
// that every family sends) gives the byte the listed device's reply asks
// for in both cases.
void TestSettingsPacket::keepRulesReadTheListedDevice()
{
    QFETCH(QString, product);
    QFETCH(float, firmware);
    QFETCH(QString, softwareVer);
    QFETCH(Reported, reported);
    QFETCH(Setup, fields);
    QFETCH(int, offset);
    QFETCH(int, mask);
    QFETCH(int, expected);
    const std::unique_ptr<NetworkNode> live = keptDevice(product, firmware, softwareVer, reported, fields);
    // planEntry withholds the settings of a device whose reply was not decoded, so without this no
    // settings datagram would come out.
    live->setQuvReply_decoded(1);
    QByteArray stale(NetworkNode::ReportedBytes, '\0');
    // Fills the old reply with a pattern that moves by 37 for each byte: 5a, 7f, a4 and so on.
    // Because 37 is odd, it runs through all 256 values before it repeats, so neighbouring bytes
    // differ and a byte taken from the copy is likely to show.
    for (int i = 0; i < stale.size(); ++i)
        stale[i] = char(0x5A + 37 * i);
    for (const QByteArray &copyBytes : {QByteArray(), stale}) {
        // The clone comes back as a plain pointer, and the unique_ptr takes it over. A new clone
        // for each case keeps the first case's edits out of the second.
        std::unique_ptr<Device> copy(cloneDevice(live.get()));
        auto *node = qobject_cast<NetworkNode *>(copy.get());
        node->setReportedBytes(copyBytes);
        node->setScope(QStringLiteral("restored"));
        const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
        // Stays empty when the plan holds no settings datagram. The size check below then fails
        // and prints the plan's log, which gives the reason, before at() could read beyond the
        // end.
        QByteArray packet;
        for (const Transfer::Datagram &d : plan.datagrams) {
            if (d.part == Transfer::Datagram::Part::Settings)
                packet = d.bytes;
        }
        QVERIFY2(packet.size() > offset, qPrintable(plan.logLines.join(QLatin1Char('\n'))));
        QVERIFY2((quint8(packet.at(offset)) & mask) == expected,
                 qPrintable(QStringLiteral("copy with %1 reply bytes: byte %2 is %3, the listed device asks for %4")
                                .arg(copyBytes.isEmpty() ? QStringLiteral("no") : QStringLiteral("stale"))
                                .arg(offset)
                                .arg(quint8(packet.at(offset)) & mask, 2, 16, QLatin1Char('0'))
                                .arg(expected, 2, 16, QLatin1Char('0'))));
    }
}

namespace {

// What a device reports of itself and a packet's layout follows: firmware,
// software text and date, system text.
struct Identity
{
    // The defaults describe a device that has reported nothing: firmware 0, no texts and year 0,
    // which setIdentity turns into an invalid date.
    float firmware = 0;
    QString software;
    int year = 0; // 0: no software date
    QString system;
};

// Overwrites all four parts at once, so nothing of the earlier identity remains. The object must
// be a NetworkNode, because the cast is not checked. Name, address and settings are left alone.
void setIdentity(Device &d, const Identity &id)
{
    d.setFirmware_vers(id.firmware);
    auto &n = static_cast<NetworkNode &>(d);
    DeviceInfo info = n.getDeviceInfo();
    info.setSoftware_ver(id.software);
    info.setSoftware_date(id.year ? QDateTime(QDate(id.year, 3, 1), QTime(10, 0)) : QDateTime());
    info.setDOS_ver(id.system);
    n.setDeviceInfo(info);
}

// Bits of the packet: offset, mask, value.
using Bits = QList<std::tuple<int, int, int>>;
// Bytes of the packet from an offset.
using Spans = QList<std::pair<int, QByteArray>>;

} // namespace

Q_DECLARE_METATYPE(Identity)
Q_DECLARE_METATYPE(Bits)
Q_DECLARE_METATYPE(Spans)

void TestSettingsPacket::layoutOfTheListedDevice_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<Identity>("saved");  // the copy's: the file was saved then
    QTest::addColumn<Identity>("listed"); // the listed device's, as it reported itself
    QTest::addColumn<Setup>("device");    // the listed device's own values
    QTest::addColumn<Setup>("copy");      // the copy's values
    QTest::addColumn<int>("length");
    QTest::addColumn<Bits>("bits");
    QTest::addColumn<Spans>("spans");
    QTest::addColumn<QString>("uncarried"); // what the log names as not sent

    const QString rail = QStringLiteral("OemZunTrelvonet");
    const QString gw = QStringLiteral("OemQuvBrontel");
    const QString node = QStringLiteral("OemQuennic");
    const Setup none = [](Device &) {};
    const auto pad = [](const char *text, int n) {
        const QByteArray b(text);
        return b + QByteArray(n - b.size(), '\0');
    };
    const Identity rail240{2.4f, QStringLiteral("2.40 Trelvonet"), 2019, QStringLiteral("QUV-OS 7.2")};
    const Identity rail315{3.15f, QStringLiteral("3.15 Trelvonet"), 2019, QStringLiteral("QUV-OS 7.2")};
    const auto ftpDns = [](bool ftp, bool dns) {
        return Setup([=](Device &d) {
            static_cast<NetworkNode &>(d).setFTP(ftp);
            static_cast<NetworkNode &>(d).setDNS_discovery(dns);
        });
    };

    // Firmware 2.x keeps FTP in flags D bit 7 and DNS discovery in flags C
    // bit 3; 3.x DNS discovery in flags D bit 7 and no FTP.
    QTest::newRow("rail-mount node: 2.40 file, device at 3.15")
        << rail << rail240 << rail315 << none << ftpDns(true, false) << 460
        << Bits{{233, 0x80, 0x00}, {232, 0x08, 0x00}} << Spans{} << QString();
    // The device has FTP on and DNS discovery off; the copy has it the other way round. DNS
    // discovery comes from the copy, and FTP from the listed device, because firmware 3.15 had no
    // FTP value that the file could have saved.
    QTest::newRow("rail-mount node: 3.15 file, device at 2.40")
        << rail << rail315 << rail240 << ftpDns(true, false) << ftpDns(false, true) << 460
        // The device's own FTP: the file's firmware had none.
        << Bits{{233, 0x80, 0x80}, {232, 0x08, 0x08}} << Spans{} << QString();
    QTest::newRow("gateway: 2.50 file, device at 3.10")
        << gw << Identity{2.5f, QStringLiteral("2.50 Brontel2"), 2019, QStringLiteral("QUV-OS 7.2")}
        << Identity{3.1f, QStringLiteral("3.10 Brontel2"), 2019, QStringLiteral("QUV-OS 7.2")} << none
        << ftpDns(true, false) << 460 << Bits{{233, 0x80, 0x00}, {232, 0x08, 0x00}} << Spans{} << QString();

    // The domain: one text of 64 bytes before the 2022 software date, two
    // parts of 256 bytes from it.
    const Identity node2021{2.37f, QStringLiteral("2.37 Quennic"), 2021, QStringLiteral("QUV-OS 7.2")};
    const Identity node2023{2.37f, QStringLiteral("2.37 Quennic"), 2023, QStringLiteral("QUV-OS 7.2")};
    const auto domain = [](const char *text) {
        return Setup([=](Device &d) { static_cast<NetworkNode &>(d).setDomain(QString::fromLatin1(text)); });
    };
    // In domain() a name without a separator fills both parts, but there the object has the
    // two-part form itself. Here the copy dates from the one-text form and says nothing about a
    // second part, so the device's own is sent back.
    QTest::newRow("four-port node: 2021 file, device at 2023")
        << node << node2021 << node2023 << domain("live.example;second.example") << domain("saved.example") << 908
        // The one domain is the first part; the second stays the device's.
        << Bits{} << Spans{{332, pad("saved.example", 256)}, {588, pad("second.example", 256)}} << QString();
    // The short layout has room for the first name only. The second is left out, and the last
    // column expects the log to name it. In the next row the second part is empty, so there is
    // nothing to report.
    QTest::newRow("four-port node: 2023 file, device at 2021")
        << node << node2023 << node2021 << domain("live.example") << domain("a.example;b.example") << 460
        << Bits{} << Spans{{332, pad("a.example", 64)}} << QStringLiteral("Domainname (zweiter Teil)");
    QTest::newRow("four-port node: 2023 file without a second part, device at 2021")
        << node << node2023 << node2021 << domain("live.example") << domain("a.example;") << 460 << Bits{}
        << Spans{{332, pad("a.example", 64)}} << QString();

    // Break in µs, sent in tens from firmware 1.27 on.
    const auto breaktime = [](int value) { return Setup([=](Device &d) { static_cast<Quennic &>(d).setBreaktime(value); }); };
    QTest::newRow("four-port node: 1.20 file, device at 1.30")
        << node << Identity{1.2f, QStringLiteral("1.20 Quennic"), 2019, QString()}
        << Identity{1.3f, QStringLiteral("1.30 Quennic"), 2019, QString()} << none << breaktime(176) << 460
        << Bits{{34, 0xFF, 0x00}, {35, 0xFF, 17}} << Spans{} << QString();
    // The value in the object is in microseconds under either firmware, so the copy needs no
    // conversion: the listed device at 1.20 gets 170 as it is, and the one at 1.30 above gets 176
    // / 10 = 17.
    QTest::newRow("four-port node: 1.30 file, device at 1.20")
        << node << Identity{1.3f, QStringLiteral("1.30 Quennic"), 2019, QString()}
        << Identity{1.2f, QStringLiteral("1.20 Quennic"), 2019, QString()} << none << breaktime(170) << 460
        << Bits{{34, 0xFF, 0x00}, {35, 0xFF, 170}} << Spans{} << QString();
    // An output's merge byte from firmware up to 2.09 to later firmware: its
    // bits of the older form are cleared, as the file's import clears them.
    QTest::newRow("four-port node: 2.05 file, device at 2.37")
        << node << Identity{2.05f, QStringLiteral("2.05 Quennic"), 2019, QString()} << node2021 << none
        << Setup([](Device &d) {
               QByteArray out(80, '\0');
               // 0x9A has bits set in both halves; 0x90 is expected, so the lower half is cleared
               // and the upper one survives.
               out[5] = char(0x9A);
               static_cast<Quennic &>(d).setPorts_Out(out);
           })
        << 460 << Bits{{118 + 5, 0xFF, 0x90}} << Spans{} << QString();

    // A copy of the first gateway taken before its full reply holds no
    // software text, date or system text.
    const Identity unanswered{1.9f, QString(), 0, QString()};
    // The copy has no software date, and its own layout would be the short one. The listed device
    // is dated 2023, so the packet has 908 bytes, and the second domain comes from the device
    // because the copy could not know it.
    QTest::newRow("first gateway, copy taken before its full reply, device at 2023")
        << gw << unanswered << Identity{1.9f, QStringLiteral("1.90 Brontel"), 2023, QStringLiteral("QUV-OS 7.2")}
        << domain("live.example;second.example") << domain("gw.example") << 908 << Bits{}
        << Spans{{332, pad("gw.example", 256)}, {588, pad("second.example", 256)}} << QString();
    QTest::newRow("first gateway, copy taken before its full reply, device with rtems")
        << gw << unanswered << Identity{1.9f, QStringLiteral("1.90 Brontel"), 2019, QStringLiteral("rtems 4.10")}
        << none
        << Setup([](Device &d) {
               // A port is configured on purpose: the 160 zero bytes then show that the zone was
               // left out, and not that there was nothing to put in it.
               PortConfig *p = static_cast<Brontel &>(d).getPortConfig().at(4);
               p->setPort_Conf(1);
               p->setRX_Uni(0x0305);
           })
        // Its ports travel in the port packet: the zone is zero bytes.
        << 460 << Bits{} << Spans{{38, zeros(160)}} << QString();

    // Another generation: the first names its filter by a code's text, the
    // later ones by a number; the copy's filter is no value the device reads.
    QTest::newRow("first gateway's file, device a Brontel2")
        << gw << Identity{1.9f, QStringLiteral("1.90 Brontel"), 2019, QStringLiteral("QUV-OS 7.2")}
        << Identity{2.5f, QStringLiteral("2.50 Brontel2"), 2019, QStringLiteral("QUV-OS 7.2")}
        << Setup([](Device &d) { static_cast<Brontel &>(d).setFilter(QStringLiteral("3")); })
        << Setup([](Device &d) {
               auto &g = static_cast<Brontel &>(d);
               g.setFilter(QStringLiteral("on"));
               // The break and the port are set to values that would show at offsets 34 and 38 if
               // the first generation's layout were used by mistake.
               g.setBreak(176);
               g.getPortConfig().at(4)->setPort_Conf(1);
           })
        // No break or MAB (named), no zone, the device's own filter.
        << 460 << Bits{{207, 0xFF, 3}} << Spans{{34, zeros(4)}, {38, zeros(160)}} << QStringLiteral("Break Time, Filter");
}

// A copy read from a file saved before the device's firmware changed (or
// taken before the device answered) holds another identity than the device
// the packet goes to. The packet is built in the layout of that device as
// it reported itself; the copy gives the values that layout carries, and
// the log names those it cannot carry.
void TestSettingsPacket::layoutOfTheListedDevice()
{
    QFETCH(QString, product);
    QFETCH(Identity, saved);
    QFETCH(Identity, listed);
    QFETCH(Setup, device);
    QFETCH(Setup, copy);
    QFETCH(int, length);
    QFETCH(Bits, bits);
    QFETCH(Spans, spans);
    QFETCH(QString, uncarried);

    // The device's own values are applied in here, before setIdentity, so a row's device function
    // must not set firmware, software text, date or system text: the next line would overwrite
    // them.
    std::unique_ptr<NetworkNode> live = keptDevice(product, listed.firmware, listed.software, {}, device);
    setIdentity(*live, listed);
    live->setQuvReply_decoded(1);
    // Cloned after the listed device is complete, so the copy begins with that device's values.
    // Then it gets the saved identity and the row's edits; a field no row touches is equal on both
    // sides.
    std::unique_ptr<Device> c(cloneDevice(live.get()));
    setIdentity(*c, saved);
    // Marks the copy as not heard from. The listed device keeps its 1, and build goes by the
    // device's identity there. In the last step, where the copy is its own target, this 0 leaves
    // the layout to the copy.
    c->setQuvReply_decoded(0);
    copy(*c);

    const SettingsPacket::Result r = SettingsPacket::build(*c, *live);
    QVERIFY2(r.withheld.isEmpty(), qPrintable(r.withheld));
    QCOMPARE(r.packet.size(), length);
    for (const auto &[at, mask, value] : bits)
        QVERIFY2((quint8(r.packet.at(at)) & mask) == value,
                 qPrintable(QStringLiteral("byte %1 is %2, the device's layout asks for %3")
                                .arg(at)
                                .arg(quint8(r.packet.at(at)) & mask, 2, 16, QLatin1Char('0'))
                                .arg(value, 2, 16, QLatin1Char('0'))));
    for (const auto &[at, bytes] : spans)
        QCOMPARE(r.packet.mid(at, bytes.size()).toHex(' '), bytes.toHex(' '));
    // The names are joined to one text, so a row can expect "Break Time, Filter" in that order,
    // and an empty text when everything could be carried.
    QCOMPARE(SettingsPacket::uncarriedChanges(*c, *live).join(QStringLiteral(", ")), uncarried);

    // A target never heard from (an offline object) leaves the layout to
    // the copy: the same copy sent to itself is the packet of its own
    // identity.
    const SettingsPacket::Result own = SettingsPacket::build(*c, *c);
    QVERIFY2(own.withheld.isEmpty(), qPrintable(own.withheld));
    // The length shows which identity ruled: with the copy as its own target the saved year
    // decides, so a file from 2021 gives 460 bytes even where the listed device needed 908. The
    // year 0 of an unanswered copy counts as the short form.
    QCOMPARE(own.packet.size(), saved.year >= 2022 ? 908 : 460);
}

// Settings of another product are not this layout's: nothing goes.
void TestSettingsPacket::anotherProductWithheld()
{
    auto live = product<Quennic3>("OemQuennic");
    live->setRevision(QStringLiteral("6.0"));
    // Both objects get full port blocks, so an empty block cannot be the reason for withholding.
    // The product text is the same too; class and revision are what differ.
    live->setPorts_In(zeros(80));
    live->setPorts_Out(zeros(80));
    live->setQuvReply_decoded(1);
    auto copy = product<Quennic>("OemQuennic");
    copy->setRevision(QStringLiteral("5.1"));
    copy->setPorts_In(zeros(80));
    copy->setPorts_Out(zeros(80));
    const SettingsPacket::Result r = SettingsPacket::build(*copy, *live);
    QVERIFY(r.packet.isEmpty());
    QCOMPARE(r.withheld, QStringLiteral("die Einstellungen stammen von einem anderen Produkt"));
    const Transfer::EntryPlan p = Transfer::planEntry(*copy, live.get(), false, true);
    QVERIFY(p.datagrams.isEmpty() && p.second.bytes.isEmpty());
    // The settings count as not done, so a withheld packet is not taken for a sent one.
    QVERIFY(!p.settingsDone);
    QCOMPARE(p.logLines, QStringList{copy->treeKey()
                                     + QStringLiteral(": Einstellungen nicht gesendet, die Einstellungen stammen von "
                                                      "einem anderen Produkt.")});
}

// Each row is a device that cannot fill its layout, and the result has to be no packet at all and
// a reason. A supply lacks one of its four outputs; a Caldrix has 7 buffers for 8 records. An
// older gateway has 9 records, while its zone reads up to index 9 and so needs ten.
void TestSettingsPacket::withheld_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("productType");
    QTest::newRow("Solvane with empty port blocks")
        << Setup([](Device &) {}) << QStringLiteral("Solvane") << QStringLiteral("OemSolvane");
    QTest::newRow("product text on a plain node")
        << Setup([](Device &) {}) << QStringLiteral("NetworkNode") << QStringLiteral("OemQuennic");
    QTest::newRow("PSU without output 3") << Setup([](Device &d) { static_cast<QuennicPSU &>(d).setPSU3(nullptr); })
                                          << QStringLiteral("QuennicPSU") << QStringLiteral("OemQuennicPsu");
    QTest::newRow("Caldrix with 7 buffers") << Setup([](Device &d) { static_cast<Caldrix &>(d).resizeBuffer(7); })
                                            << QStringLiteral("Caldrix") << QStringLiteral("OemQuvCaldrix");
    QTest::newRow("older gateway with 9 records")
        << Setup([](Device &d) { static_cast<Brontel &>(d).resizePortConfig(9); }) << QStringLiteral("Brontel")
        << QStringLiteral("OemQuvBrontel");
    QTest::newRow("other maker") << Setup([](Device &) {}) << QStringLiteral("Quennic") << QStringLiteral("OemOther");
}

void TestSettingsPacket::withheld()
{
    QFETCH(Setup, setup);
    QFETCH(QString, className);
    QFETCH(QString, productType);
    // The class is picked by name and the product text set separately, because one row tests a
    // mismatch between them: a plain NetworkNode that calls itself a Quennic product.
    std::unique_ptr<Device> d;
    if (className == QLatin1String("Solvane"))
        d = std::make_unique<Solvane>();
    else if (className == QLatin1String("NetworkNode"))
        d = std::make_unique<NetworkNode>();
    else if (className == QLatin1String("QuennicPSU"))
        d = std::make_unique<QuennicPSU>();
    else if (className == QLatin1String("Caldrix"))
        d = std::make_unique<Caldrix>();
    else if (className == QLatin1String("Brontel"))
        d = std::make_unique<Brontel>();
    else
        d = std::make_unique<Quennic>();
    d->setProduct_type(productType);
    setup(*d);
    const SettingsPacket::Result r = SettingsPacket::build(*d, *d);
    QVERIFY(r.packet.isEmpty());
    QVERIFY(!r.withheld.isEmpty());
}

// The question is whether the packet would differ, not whether the objects do. A field the packet
// leaves out, such as the speed while it is automatic, does not count, and neither does a text
// that gives the same bytes. Each row changes one thing on a clone, or two where a speed set by
// hand needs both.
void TestSettingsPacket::settingsDiffer_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<Setup>("edit");
    QTest::addColumn<bool>("differs");

    const Setup none = [](Device &) {};
    QTest::newRow("unchanged node") << "OemQuennic" << "5.1" << none << false;
    QTest::newRow("Ethspeed 100 to 1000 only") << "OemQuennic" << "5.1"
                                               << Setup([](Device &d) { static_cast<NetworkNode &>(d).setEthspeed(1000); })
                                               << false;
    // With the speed automatic the packet carries no speed (nor does the
    // reply report one).
    QTest::newRow("Ethspeed 100 to 10, speed automatic") << "OemQuennic" << "5.1"
                                        << Setup([](Device &d) { static_cast<NetworkNode &>(d).setEthspeed(10); }) << false;
    QTest::newRow("Ethspeed set by hand to 10") << "OemQuennic" << "5.1"
                                                << Setup([](Device &d) {
                                                       // Both settings are needed: while the speed is
                                                       // automatic, the row above shows that a change from
                                                       // 100 to 10 does not count.
                                                       static_cast<NetworkNode &>(d).setEthspeed_auto(0);
                                                       static_cast<NetworkNode &>(d).setEthspeed(10);
                                                   })
                                                << true;
    // The device against itself changes nothing, whatever its firmware
    // (the device at 3.1 too: the row's edit is the firmware the device
    // reports).
    QTest::newRow("gateway 3.1 unchanged") << "OemQuvBrontel" << "1"
                                           << Setup([](Device &d) { d.setFirmware_vers(3.1f); }) << false;
    QTest::newRow("gateway 2.5 unchanged") << "OemQuvBrontel" << "1"
                                           << Setup([](Device &d) { d.setFirmware_vers(2.5f); }) << false;
    QTest::newRow("Syslog emptied does not count") << "OemQuennic" << "5.1"
                                                   << Setup([](Device &d) { static_cast<NetworkNode &>(d).setSyslog_IP(QString()); })
                                                   << false;
    QTest::newRow("new address") << "OemQuennic" << "5.1"
                                 << Setup([](Device &d) { d.setNew_IP(QStringLiteral("127.0.9.9")); }) << true;
    QTest::newRow("Scope") << "OemQuennic" << "5.1"
                           << Setup([](Device &d) { static_cast<NetworkNode &>(d).setScope(QStringLiteral("x")); }) << true;
    QTest::newRow("Quennic3 Breaktime") << "OemQuennic" << "6.0"
                                        << Setup([](Device &d) { static_cast<Quennic &>(d).setBreaktime(150); }) << true;
    QTest::newRow("Quennic3 DisplayRotate") << "OemQuennic" << "6.0"
                                            << Setup([](Device &d) { static_cast<Quennic3 &>(d).setDisplayRotate(1); }) << true;
    QTest::newRow("Quennic3 Def_screen") << "OemQuennic" << "6.0"
                                         << Setup([](Device &d) { static_cast<Quennic &>(d).setDef_screen(QStringLiteral("FixScreen0")); })
                                         << true;
    QTest::newRow("Quennic3 RDMoE") << "OemQuennic" << "6.0"
                                    << Setup([](Device &d) { static_cast<RDMDevice &>(d).setRDMoE(1); }) << true;
    QTest::newRow("Caldrix buffer TX_Uni") << "OemQuvCaldrix" << "1"
                                           << Setup([](Device &d) {
                                                  // An input buffer's universe, as the buffer page
                                                  // makes one (an unused buffer sends ten zero bytes).
                                                  PortConfig *b = static_cast<Caldrix &>(d).getBuffer().at(3);
                                                  b->setPort_Conf(1);
                                                  b->setTX_Uni(9);
                                              })
                                           << true;
    // The Ethernet dialog sets it for every product; the packet carries it.
    QTest::newRow("Caldrix RDMoE") << "OemQuvCaldrix" << "1"
                                   << Setup([](Device &d) { static_cast<RDMDevice &>(d).setRDMoE(1); }) << true;
    // A ninth buffer is a difference by its count alone, without a value in it.
    QTest::newRow("Caldrix buffer count") << "OemQuvCaldrix" << "1"
                                          << Setup([](Device &d) { static_cast<Caldrix &>(d).resizeBuffer(9); }) << true;
    QTest::newRow("dimmer Fan_Control") << "OemQuvDravin" << "1"
                                        << Setup([](Device &d) { static_cast<Dravin &>(d).setFan_Control(QStringLiteral("1 Cool")); })
                                        << true;
    QTest::newRow("rail-mount Dev_Profile") << "OemZunTrelvonet" << "1"
                                            << Setup([](Device &d) { static_cast<QuennicRM &>(d).setDev_Profile(QStringLiteral("NetworkNode 12 out")); })
                                            << true;
}

void TestSettingsPacket::settingsDiffer()
{
    QFETCH(QString, productType);
    QFETCH(QString, revision);
    QFETCH(Setup, edit);
    QFETCH(bool, differs);
    // The class follows from the product text, and for the node also from the revision, where a
    // leading 6 makes a Quennic3. The edits cast to that class without a check, so a row's three
    // entries have to fit together.
    std::unique_ptr<Device> source;
    if (productType == QLatin1String("OemQuvBrontel"))
        source = std::make_unique<Brontel>();
    else if (productType == QLatin1String("OemQuvCaldrix"))
        source = std::make_unique<Caldrix>();
    else if (productType == QLatin1String("OemQuvDravin"))
        source = std::make_unique<Dravin>();
    else if (productType == QLatin1String("OemZunTrelvonet"))
        source = std::make_unique<QuennicRM>();
    else if (revision.startsWith(QLatin1Char('6')))
        source = std::make_unique<Quennic3>();
    else
        source = std::make_unique<Quennic>();
    source->setProduct_type(productType);
    source->setRevision(revision);
    source->setFirmware_vers(2.5f);
    std::unique_ptr<Device> copy(cloneDevice(source.get()));
    edit(*copy);
    // A firmware the row sets is the device's own.
    source->setFirmware_vers(copy->getFirmware_vers());
    QCOMPARE(SettingsPacket::settingsDiffer(*copy, source.get()), differs);
    // No listed device to compare with: the packet is needed.
    QVERIFY(SettingsPacket::settingsDiffer(*copy, nullptr));
}

// The two flags of planEntry are the user's marks: names first, settings second. The result lists
// the datagrams and says for each mark whether it is done. One pair of live device and copy goes
// through the cases, so the edits add up: the new short name stays for the later steps, and the
// address steps follow it.
void TestSettingsPacket::plan()
{
    using Part = Transfer::Datagram::Part;
    auto live = product<Quennic>("OemQuennic");
    live->setRevision(QStringLiteral("5.1"));
    live->setQuvReply_decoded(1);
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    copy->setShortname(QStringLiteral("Neu"));

    // Names only: one ArtAddress to the current address.
    Transfer::EntryPlan p = Transfer::planEntry(*copy, live.get(), true, false);
    QCOMPARE(p.datagrams.size(), 1);
    QCOMPARE(p.datagrams.first().part, Part::Names);
    QCOMPARE(p.datagrams.first().bytes.size(), 107);
    QCOMPARE(p.datagrams.first().destination, QStringLiteral("127.0.3.7"));
    QVERIFY(p.namesDone && !p.settingsDone);

    // Unmarked: nothing.
    p = Transfer::planEntry(*copy, live.get(), false, false);
    QVERIFY(p.datagrams.isEmpty() && p.logLines.isEmpty() && !p.skipped);

    // A node-group device below revision 6 gets its settings always.
    p = Transfer::planEntry(*copy, live.get(), true, true);
    // Names come first and settings second, and both go although only the short name was edited.
    // The size of 460 follows from the helper's software year 2019.
    QCOMPARE(p.datagrams.size(), 2);
    QCOMPARE(p.datagrams.at(1).part, Part::Settings);
    QCOMPARE(p.datagrams.at(1).bytes.size(), 460);
    QVERIFY(p.namesDone && p.settingsDone);
    QVERIFY(p.movedTo.isEmpty());

    // A new address: the packet goes to the old one and carries the new.
    copy->setNew_IP(QStringLiteral("127.0.3.9"));
    p = Transfer::planEntry(*copy, live.get(), false, true);
    QCOMPARE(p.datagrams.size(), 1);
    QCOMPARE(p.datagrams.first().destination, QStringLiteral("127.0.3.7"));
    QCOMPARE(p.datagrams.first().bytes.mid(16, 4), QByteArray("\x7f\x00\x03\x09", 4));
    // The plan hands the new address on, so the caller can know where the device will be once the
    // packet has arrived.
    QCOMPARE(p.movedTo, QStringLiteral("127.0.3.9"));

    // An invalid new address is never sent (it would read 0.0.0.0).
    copy->setNew_IP(QStringLiteral("127.0.3"));
    p = Transfer::planEntry(*copy, live.get(), false, true);
    QVERIFY(p.datagrams.isEmpty());
    // With an invalid address the whole settings packet stays back, and the mark stays open with
    // one log line.
    QVERIFY(!p.settingsDone);
    QCOMPARE(p.logLines.size(), 1);

    // A Quennic3 without a difference: nothing needed, the mark is done.
    auto q3 = product<Quennic3>("OemQuennic");
    q3->setRevision(QStringLiteral("6.0"));
    q3->setQuvReply_decoded(2);
    std::unique_ptr<Device> q3copy(cloneDevice(q3.get()));
    p = Transfer::planEntry(*q3copy, q3.get(), false, true);
    QVERIFY(p.datagrams.isEmpty());
    // Nothing had to be sent, and that counts as done; otherwise the mark would remain with
    // nothing left to do for it. A changed contrast right after this makes one datagram.
    QVERIFY(p.settingsDone);
    static_cast<Quennic3 &>(*q3copy).setContrast(10);
    p = Transfer::planEntry(*q3copy, q3.get(), false, true);
    QCOMPARE(p.datagrams.size(), 1);
}

void TestSettingsPacket::planPlaceholderAndUndecoded()
{
    auto placeholder = product<Quennic>("OemQuennic");
    placeholder->setIP(QStringLiteral("Added Device1"));
    placeholder->setMAC(QStringLiteral("mac unknown"));
    Transfer::EntryPlan p = Transfer::planEntry(*placeholder, placeholder.get(), true, true);
    // The text in place of an address leaves no destination, so the entry is skipped as a whole:
    // not even the names go, and both marks stay open. The one log line contains the placeholder's
    // name, so the user can tell which entry was meant.
    QVERIFY(p.skipped);
    QVERIFY(p.datagrams.isEmpty());
    QVERIFY(!p.namesDone && !p.settingsDone);
    QCOMPARE(p.logLines.size(), 1);
    QVERIFY(p.logLines.first().contains(QStringLiteral("Added Device1")));

    // Never decoded: the names go, the settings are withheld and stay marked.
    auto live = product<Quennic>("OemQuennic");
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    copy->setShortname(QStringLiteral("Neu"));
    // A PIN is set so that the log can be searched for it further down: the line that explains the
    // withheld settings must not print what they contain.
    static_cast<Quennic &>(*copy).setPIN(QStringLiteral("9876"));
    p = Transfer::planEntry(*copy, live.get(), true, true);
    QCOMPARE(p.datagrams.size(), 1);
    QCOMPARE(p.datagrams.first().part, Transfer::Datagram::Part::Names);
    QVERIFY(p.namesDone && !p.settingsDone);
    QCOMPARE(p.logLines.size(), 1);
    QVERIFY(!p.logLines.first().contains(QStringLiteral("9876")));
    // No listed device at all: the same.
    p = Transfer::planEntry(*copy, nullptr, false, true);
    QVERIFY(p.datagrams.isEmpty() && !p.settingsDone);
    // Another maker's node takes names; its settings mark has nothing to send.
    copy->setProduct_type(QStringLiteral("OemSomeoneElse"));
    p = Transfer::planEntry(*copy, nullptr, true, true);
    QCOMPARE(p.datagrams.size(), 1);
    // The settings mark counts as done here, unlike in the undecoded case above. For another maker
    // there is no settings packet, so waiting would not help; for an undecoded device a later
    // reply can still allow it.
    QVERIFY(p.namesDone && p.settingsDone);
}

QTEST_GUILESS_MAIN(TestSettingsPacket)
#include "test_settingspacket.moc"
