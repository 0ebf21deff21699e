/*
 * Follows Art-Net replies from raw bytes to the fields of a listed Device. Reply and makerDatagram
 * build datagrams byte by byte, feed hands them to DeviceList::decodeDatagrams together with a
 * sender address, and the tests read the result from the devices in the list. Tests of pure
 * decoding skip the list and call ArtPollReply::parse and ArtPollReplyDecoder directly. The alive
 * counter tells the paths apart: 0 on a newly added device, 12 after a reply matched to a listed
 * address. A list keeps its state within a test, so the order of the feeds matters there.
 */
#include "model/wire/artpollreply.h"
#include "model/devices/device.h"
#include "model/discovery/devicelist.h"
#include "model/devices/oemproducttable.h"
#include "model/discovery/replydispatch.h"
#include "sim/fakeartnetlink.h"

#include <QtTest>

// Reply fields for the test's own ArtPollReply builder (Art-Net byte table).
struct Reply
{
    QByteArray ip{"\xC0\xA8\x00\x05", 4}; // 192.168.0.5
    quint16 port = 6454;
    quint8 versHi = 1, versLo = 5;
    quint8 oemHi = 0x7B, oem = 0x52;
    // Together the two bytes give 0x5153, the code that the decoder keeps; newDeviceFields shows
    // that the same bytes swapped end up as 0.
    quint8 status1 = 0, estaLo = 0x53, estaHi = 0x51;
    QByteArray shortName = "Node1";
    // "#$" separates the long name from the location.
    QByteArray longName = "Hall A #$ Stage left";
    QByteArray report = "#0001 [0042] Lamp ok";
    quint8 numPorts = 4;
    QByteArray spare{"13\0", 3};
    quint8 style = 0;
    QByteArray mac = QByteArray::fromHex("0050C20A1BFF");
    // Binary 1110: bit 1 means that the address came from DHCP, bit 2 that DHCP is supported and
    // bit 3 is the Art-Net 3 flag. Bit 0, web configuration, is off.
    quint8 status2 = 0x0E;
    int length = 239;

    // Fills a complete packet and cuts it at the end, so a short reply is a true prefix of a full
    // one and the offsets of the remaining fields don't move. ip, spare and mac must be exactly 4,
    // 3 and 6 bytes long, because replace() would otherwise shift everything behind them.
    QByteArray bytes() const
    {
        // At least 239 bytes are allocated even for a short reply, so the writes below stay inside
        // the array.
        QByteArray d(qMax(length, 239), '\0');
        d.replace(0, 8, QByteArray("Art-Net\0", 8));
        d[8] = 0x00;
        d[9] = 0x21;
        d.replace(10, 4, ip);
        // The port goes low byte first, unlike the version bytes that follow.
        d[14] = char(port & 0xFF);
        d[15] = char(port >> 8);
        d[16] = char(versHi);
        d[17] = char(versLo);
        d[20] = char(oemHi);
        d[21] = char(oem);
        d[23] = char(status1);
        d[24] = char(estaLo);
        d[25] = char(estaHi);
        // One byte less than the room up to the next field is used, so each text keeps a closing
        // zero: 17 of the 18 bytes from 26 to 43, and 63 of 64 for the long name and the report.
        d.replace(26, qMin<int>(shortName.size(), 17), shortName.left(17));
        d.replace(44, qMin<int>(longName.size(), 63), longName.left(63));
        d.replace(108, qMin<int>(report.size(), 63), report.left(63));
        d[173] = char(numPorts);
        d.replace(197, 3, spare);
        d[200] = char(style);
        d.replace(201, 6, mac);
        d[212] = char(status2);
        return d.left(length);
    }
};

static QByteArray ipBytes(int a, int b, int c, int d)
{
    QByteArray r(4, '\0');
    r[0] = char(a);
    r[1] = char(b);
    r[2] = char(c);
    r[3] = char(d);
    return r;
}

// Builds the header of a maker packet, whose opcode has the high byte 0x51 and the given low byte;
// the low byte comes first. The address belongs at offset 16 and is left out if the packet has
// fewer than 20 bytes. Writing it anyway would lengthen the packet and spoil the tests with short
// ones.
static QByteArray makerDatagram(quint8 opLo, int size, const QByteArray &address = {})
{
    QByteArray d(size, '\0');
    d.replace(0, 8, QByteArray("Art-Net\0", 8));
    d[8] = char(opLo);
    d[9] = 0x51;
    if (!address.isEmpty() && size >= 20)
        d.replace(16, 4, address);
    return d;
}

// The default sender equals the default address in Reply, so a test must set one of them to tell
// matching by sender from matching by the address field.
static void feed(DeviceList &list, const QByteArray &data, const QString &sender = QStringLiteral("192.168.0.5"))
{
    list.decodeDatagrams({{data, QHostAddress(sender)}});
}

class TestArtPollReply : public QObject
{
    Q_OBJECT
private slots:
    void oemTable_data();
    void oemTable();
    void firmware_data();
    void firmware();
    void status_data();
    void status();
    void names_data();
    void names();
    void report_data();
    void report();
    void newDeviceFields();
    void shortReplies_data();
    void shortReplies();
    void newThenKnown();
    void matchByReplyField();
    void portRule();
    void knownDeviceRefreshesOnlyNames();
    void treeLabelKeepsFirst();
    void macMerge_data();
    void macMerge();
    void quvState_data();
    void quvState();
    void makerRepliesMatchAndDispatch();
    void zeroAddress();
};

// An empty product stands for an unknown pair. The swapped row guards the byte order: 7B 52 is
// known, 52 7B isn't.
void TestArtPollReply::oemTable_data()
{
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("lo");
    QTest::addColumn<QString>("product");
    QTest::newRow("Brontel") << 0x7A << 0x41 << "OemQuvBrontel";
    QTest::newRow("Caldrix") << 0x7A << 0x42 << "OemQuvCaldrix";
    QTest::newRow("Pikkel") << 0x7A << 0x43 << "OemQuvPikkel";
    QTest::newRow("Dravin") << 0x7A << 0x44 << "OemQuvDravin";
    QTest::newRow("Solvane") << 0x7B << 0x51 << "OemSolvane";
    QTest::newRow("Quennic") << 0x7B << 0x52 << "OemQuennic";
    QTest::newRow("QuennicPSU") << 0x7B << 0x53 << "OemQuennicPsu";
    QTest::newRow("Ostavi") << 0x7B << 0x54 << "OemOstavix";
    QTest::newRow("Tambrel") << 0x7C << 0x61 << "OemQuvTambrel";
    QTest::newRow("QuennicRM") << 0x7D << 0x71 << "OemZunTrelvonet";
    QTest::newRow("unknown low") << 0x7B << 0x55 << "";
    QTest::newRow("swapped") << 0x52 << 0x7B << "";
    QTest::newRow("zero") << 0x00 << 0x00 << "";
}

void TestArtPollReply::oemTable()
{
    QFETCH(int, hi);
    QFETCH(int, lo);
    QFETCH(QString, product);
    QCOMPARE(OemProductTable::productType(quint8(hi), quint8(lo)), product);
    QCOMPARE(OemProductTable::isMakerProduct(product), !product.isEmpty());

    // Repeats the lookup along the full path. A reply with an unknown code must still add a
    // device, just one with an empty product type.
    Reply r;
    r.oemHi = quint8(hi);
    r.oem = quint8(lo);
    FakeArtNetLink link;
    DeviceList list{link};
    feed(list, r.bytes());
    QCOMPARE(list.getList().size(), 1);
    QCOMPARE(list.getList().first()->getProduct_type(), product);
}

// The expected values fit a text of major version, dot and at least two digits of minor version
// that is cut after four characters. 1.05 fits, 12.03 shrinks to 12.0, and 1.200 to 1.20. With a
// major version of 200 nothing of the minor part is left.
void TestArtPollReply::firmware_data()
{
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("lo");
    QTest::addColumn<float>("version");
    QTest::newRow("1.05") << 1 << 5 << 1.05f;
    QTest::newRow("1.23") << 1 << 23 << 1.23f;
    QTest::newRow("12.03 cut") << 12 << 3 << 12.0f;
    QTest::newRow("2.50") << 2 << 50 << 2.5f;
    QTest::newRow("0.00") << 0 << 0 << 0.0f;
    // Bytes are unsigned: no minus sign from values above 127.
    QTest::newRow("1.200") << 1 << 200 << 1.2f;
    QTest::newRow("200.5") << 200 << 5 << 200.0f;
}

void TestArtPollReply::firmware()
{
    QFETCH(int, hi);
    QFETCH(int, lo);
    QFETCH(float, version);
    QCOMPARE(ArtPollReplyDecoder::firmwareVersion(quint8(hi), quint8(lo)), version);
}

// Status1 holds two fields of two bits at the top and single flags below. C6 is 11 00 0110: screen
// 3, last 0, then boot and rdm set, ubea clear. 31 is 00 11 0001: last 3 and ubea set.
void TestArtPollReply::status_data()
{
    QTest::addColumn<int>("status1");
    QTest::addColumn<int>("status2");
    QTest::addColumn<QList<int>>("flags"); // screen, last, boot, rdm, ubea, web, dhcp, art3
    QTest::addColumn<QString>("ipconfig");
    QTest::newRow("C6 / 0B") << 0xC6 << 0x0B << QList<int>{3, 0, 1, 1, 0, 1, 0, 1} << "DHCP";
    // 04 sets the bit for DHCP support but not the one for its use, so the flag is 1 while the
    // configuration reads "manual".
    QTest::newRow("31 / 04") << 0x31 << 0x04 << QList<int>{0, 3, 0, 0, 1, 0, 1, 0} << "manual";
    QTest::newRow("bit 3 ignored") << 0x08 << 0x00 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0} << "manual";
    QTest::newRow("all set") << 0xFF << 0xFF << QList<int>{3, 3, 1, 1, 1, 1, 1, 1} << "DHCP";
}

void TestArtPollReply::status()
{
    QFETCH(int, status1);
    QFETCH(int, status2);
    QFETCH(QList<int>, flags);
    QFETCH(QString, ipconfig);
    Reply r;
    r.status1 = quint8(status1);
    r.status2 = quint8(status2);
    // parse() is dereferenced without a check, which is fine as long as the reply keeps its full
    // default length.
    const auto d = ArtPollReplyDecoder::newDevice(*ArtPollReply::parse(r.bytes()));
    // The order must match the one noted at the flags column, since the list is compared as a
    // whole.
    const QList<int> got{d->getScreen_stat(), d->getLast_conf(), d->getBootmode(), d->getRDM(),
                         d->getUBEA(),        d->getWebconf(),   d->getDHCP(),     d->getArtnet3()};
    QCOMPARE(got, flags);
    QCOMPARE(d->getIPconfig(), ipconfig);
}

void TestArtPollReply::names_data()
{
    QTest::addColumn<QByteArray>("shortName");
    QTest::addColumn<QByteArray>("longName");
    QTest::addColumn<QString>("expShort");
    QTest::addColumn<QString>("expLong");
    QTest::addColumn<QString>("expLocation");
    // The blanks around "#$" go with the separator: both pieces are trimmed.
    QTest::newRow("location") << QByteArray("Node1") << QByteArray("Hall A #$ Stage left")
                              << "Node1" << "Hall A" << "Stage left";
    // The second piece is the location; anything after another separator is dropped.
    QTest::newRow("three pieces") << QByteArray("N") << QByteArray("a#$b#$c") << "N" << "a" << "b";
    QTest::newRow("no location") << QByteArray("N") << QByteArray("Hall A") << "N" << "Hall A"
                                 << "unbestimmt";
    // The text isn't cut at a zero byte inside the field. The zero is removed and the rest kept,
    // so "Nod", zero, "e 7" becomes "Node 7".
    QTest::newRow("zero inside short name") << QByteArray("Nod\0e 7", 7) << QByteArray("x")
                                            << "Node 7" << "x" << "unbestimmt";
    QTest::newRow("blanks trimmed") << QByteArray("  Node  ") << QByteArray("  Long  ")
                                    << "Node" << "Long" << "unbestimmt";
    // 0xFC alone isn't valid UTF-8, so this row fails if the names are decoded as anything but
    // Latin-1.
    QTest::newRow("Latin-1") << QByteArray("B\xFChne") << QByteArray("Saal") << QString::fromUtf8("Bühne")
                             << "Saal" << "unbestimmt";
    QTest::newRow("full fields") << QByteArray(17, 'S') << QByteArray(63, 'L') << QString(17, QLatin1Char('S'))
                                 << QString(63, QLatin1Char('L')) << "unbestimmt";
}

void TestArtPollReply::names()
{
    QFETCH(QByteArray, shortName);
    QFETCH(QByteArray, longName);
    QFETCH(QString, expShort);
    QFETCH(QString, expLong);
    QFETCH(QString, expLocation);
    Reply r;
    r.shortName = shortName;
    r.longName = longName;
    const auto d = ArtPollReplyDecoder::newDevice(*ArtPollReply::parse(r.bytes()));
    QCOMPARE(d->getShortname(), expShort);
    QCOMPARE(d->getLongname(), expLong);
    QCOMPARE(d->getLocation(), expLocation);
}

// The fifth character is the report code, counted from '0' in the character table: '1' is 1, ':'
// is 10 and '@' is 16. The message for the code, a comma with a blank and the free text are then
// joined. The double blanks arise because the text keeps its own leading one.
void TestArtPollReply::report_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QString>("expected");
    QTest::newRow("power on") << QByteArray("#0001 [0042] Lamp ok") << "Power On Tests successful,  Lamp ok";
    QTest::newRow("debug") << QByteArray("#0000 [0001] x") << "Booted in debug mode,  x";
    QTest::newRow("code 16 as '@'") << QByteArray("#000@ [1] reset") << "Factory reset has occured.,  reset";
    QTest::newRow("code 10 as ':'") << QByteArray("#000: [1]") << "Ran out of internal DMX Rx buffers., ";
    // 'A' isn't read as hex 10. It lies 17 above '0', and no message exists for that.
    QTest::newRow("hex letter") << QByteArray("#000A [1] x") << "no report code available,  x";
    // Without a closing bracket the text starts right after the '#', so the code digits appear in
    // it.
    QTest::newRow("no bracket") << QByteArray("#0001 text") << "Power On Tests successful, 0001 text";
    // The last bracket counts, so "a]" is lost along with the counter.
    QTest::newRow("last bracket") << QByteArray("#0001 [1] a] b") << "Power On Tests successful,  b";
    // Even an empty report yields the fallback message and its separator, not an empty string.
    QTest::newRow("empty") << QByteArray() << "no report code available, ";
}

void TestArtPollReply::report()
{
    QFETCH(QByteArray, report);
    QFETCH(QString, expected);
    Reply r;
    r.report = report;
    QCOMPARE(ArtPollReply::parse(r.bytes())->report, expected);
}

void TestArtPollReply::newDeviceFields()
{
    Reply r;
    // 200 and 254 are above 127 and would turn negative if the bytes were read as signed.
    r.ip = ipBytes(10, 200, 1, 254);
    r.versHi = 3;
    r.versLo = 38;
    r.numPorts = 8;
    r.style = 3;
    r.spare = QByteArray("6ab", 3);
    const auto d = ArtPollReplyDecoder::newDevice(*ArtPollReply::parse(r.bytes()));
    QCOMPARE(d->getIP(), QStringLiteral("10.200.1.254"));
    // Hex in capitals without leading zeros: 00 becomes "0" and 0A becomes "A". Code that compares
    // MAC texts must use the same form.
    QCOMPARE(d->getMAC(), QStringLiteral("0:50:C2:A:1B:FF"));
    QCOMPARE(d->getFirmware_vers(), 3.38f);
    QCOMPARE(d->getESTA(), 0x5153);
    QCOMPARE(d->getPort_cnt(), 8);
    QCOMPARE(d->getRevision(), QStringLiteral("6ab"));
    QCOMPARE(d->getDevicetype(), QStringLiteral("Network routing device"));
    // The reply that creates a device doesn't count as a sign of life and sets no reply type; the
    // next one does both.
    QCOMPARE(d->getAlive_cnt(), 0);
    QVERIFY(d->getReply_type().isEmpty());

    // Revision keeps its zero bytes; other ESTA codes leave the default.
    r.spare = QByteArray("13\0", 3);
    r.estaLo = 0x51;
    r.estaHi = 0x53;
    r.style = 9;
    const auto e = ArtPollReplyDecoder::newDevice(*ArtPollReply::parse(r.bytes()));
    QCOMPARE(e->getRevision(), QString::fromUtf8("13\0", 3));
    QCOMPARE(e->getESTA(), 0);
    QCOMPARE(e->getDevicetype(), QStringLiteral("no device type"));
}

// The limits follow from the last byte needed. The MAC fills offsets 201 to 206, so 207 bytes are
// the minimum for a listing; Status2 sits at offset 212 and needs 213.
void TestArtPollReply::shortReplies_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("hasStatus2");
    QTest::newRow("Art-Net 4") << 239 << true << true;
    QTest::newRow("213 bytes") << 213 << true << true;
    QTest::newRow("212 bytes, no Status2") << 212 << true << false;
    QTest::newRow("207 bytes") << 207 << true << false;
    QTest::newRow("206 bytes") << 206 << false << false;
    QTest::newRow("header only") << 10 << false << false;
}

void TestArtPollReply::shortReplies()
{
    QFETCH(int, length);
    QFETCH(bool, listed);
    QFETCH(bool, hasStatus2);
    Reply r;
    r.length = length;
    // Chosen so that decoding shows: it gives "DHCP" and a support flag of 0, both different from
    // the defaults "emptyconf" and 1.
    r.status2 = 0x0B;
    FakeArtNetLink link;
    DeviceList list{link};
    feed(list, r.bytes());
    QCOMPARE(list.getList().size(), listed ? 1 : 0);
    if (!listed)
        return;
    Device *d = list.getList().first();
    QCOMPARE(d->getMAC(), QStringLiteral("0:50:C2:A:1B:FF"));
    // Without Status2 its fields keep the defaults.
    QCOMPARE(d->getIPconfig(), hasStatus2 ? QStringLiteral("DHCP") : QStringLiteral("emptyconf"));
    QCOMPARE(int(d->getDHCP()), hasStatus2 ? 0 : 1);

    // A too-short reply from the listed device does not even count as alive.
    Reply shortOne;
    shortOne.length = 206;
    feed(list, shortOne.bytes());
    QCOMPARE(d->getAlive_cnt(), 0);
}

void TestArtPollReply::newThenKnown()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Reply r;
    feed(list, r.bytes());
    QCOMPARE(list.getList().size(), 1);
    Device *d = list.getList().first();
    QCOMPARE(d->getAlive_cnt(), 0);
    QVERIFY(d->getReply_type().isEmpty());
    feed(list, r.bytes());
    QCOMPARE(list.getList().size(), 1);
    QCOMPARE(d->getAlive_cnt(), 12);
    QCOMPARE(d->getReply_type(), QStringLiteral("Art-Reply"));
}

// The reply's own address field decides which device it belongs to. The two devices need different
// MAC addresses, since an equal one could merge them into a single entry.
void TestArtPollReply::matchByReplyField()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Reply a;
    a.ip = ipBytes(192, 168, 0, 20);
    a.mac = QByteArray::fromHex("020000000001");
    Reply b;
    b.ip = ipBytes(192, 168, 0, 21);
    b.mac = QByteArray::fromHex("020000000002");
    feed(list, a.bytes(), QStringLiteral("10.9.9.9"));
    feed(list, b.bytes(), QStringLiteral("10.9.9.9"));
    QCOMPARE(list.getList().size(), 2);
    QCOMPARE(list.getList().at(0)->getIP(), QStringLiteral("192.168.0.20"));

    // Sent from elsewhere, matched by its own IP field.
    a.shortName = "Renamed";
    // The sender is the address of the second device, yet the first one must be renamed and
    // counted as alive while the second stays at 0.
    feed(list, a.bytes(), QStringLiteral("192.168.0.21"));
    QCOMPARE(list.getList().size(), 2);
    QCOMPARE(list.getList().at(0)->getShortname(), QStringLiteral("Renamed"));
    QCOMPARE(list.getList().at(0)->getAlive_cnt(), 12);
    QCOMPARE(list.getList().at(1)->getAlive_cnt(), 0);
}

void TestArtPollReply::portRule()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Reply r;
    // One above the usual 6454, which is 0x1936. A wrong port keeps an unknown device out of the
    // list but doesn't stop updates of a listed one.
    r.port = 0x1937;
    feed(list, r.bytes());
    QVERIFY(list.getList().isEmpty());

    // The same reply from a listed device is decoded.
    Reply ok;
    feed(list, ok.bytes());
    QCOMPARE(list.getList().size(), 1);
    r.shortName = "Other";
    feed(list, r.bytes());
    QCOMPARE(list.getList().size(), 1);
    QCOMPARE(list.getList().first()->getShortname(), QStringLiteral("Other"));
    QCOMPARE(list.getList().first()->getAlive_cnt(), 12);
}

void TestArtPollReply::knownDeviceRefreshesOnlyNames()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Reply r;
    feed(list, r.bytes());
    Device *d = list.getList().first();

    // Changes nearly everything at once to show what a repeated reply may touch. Firmware version
    // and names are taken over; product type, Status1, device type and port count stay as first
    // decoded.
    Reply later = r;
    later.versHi = 2;
    later.versLo = 7;
    later.shortName = "Node1";
    later.longName = "New long";
    later.oemHi = 0x7A;
    later.oem = 0x41;
    later.status1 = 0xFF;
    later.style = 2;
    later.numPorts = 1;
    feed(list, later.bytes());
    QCOMPARE(d->getFirmware_vers(), 2.07f);
    QCOMPARE(d->getLongname(), QStringLiteral("New long"));
    QCOMPARE(d->getLocation(), QStringLiteral("Stage left")); // no "#$": kept
    QCOMPARE(d->getProduct_type(), QStringLiteral("OemQuennic"));
    QCOMPARE(int(d->getScreen_stat()), 0);
    QCOMPARE(d->getDevicetype(), QStringLiteral("Art-Net <-> DMX device"));
    QCOMPARE(d->getPort_cnt(), 4);
    QVERIFY(d->getTree_label().isEmpty()); // short name unchanged
}

void TestArtPollReply::treeLabelKeepsFirst()
{
    FakeArtNetLink link;
    DeviceList list{link};
    Reply r;
    feed(list, r.bytes());
    Device *d = list.getList().first();
    r.shortName = "Node2";
    feed(list, r.bytes());
    QCOMPARE(d->getShortname(), QStringLiteral("Node2"));
    QCOMPARE(d->getTree_label(), QStringLiteral("Node1 192.168.0.5"));
    r.shortName = "Node3";
    feed(list, r.bytes());
    QCOMPARE(d->getShortname(), QStringLiteral("Node3"));
    QCOMPARE(d->getTree_label(), QStringLiteral("Node1 192.168.0.5"));
}

// The MAC column belongs to the device that is listed first; the second reply always carries 00 50
// C2 0A 1B FF. The same hardware under a new address updates the existing entry, except for style
// 5, where each address stays a device of its own.
void TestArtPollReply::macMerge_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QByteArray>("mac");
    QTest::addColumn<bool>("merged");
    QTest::newRow("same MAC, new address") << 0 << QByteArray::fromHex("0050C20A1BFF") << true;
    QTest::newRow("diagnostic tool") << 5 << QByteArray::fromHex("0050C20A1BFF") << false;
    QTest::newRow("other MAC") << 0 << QByteArray::fromHex("0050C20A1BFE") << false;
    QTest::newRow("zero MAC") << 0 << QByteArray(6, '\0') << false;
}

// Feeds two replies with different addresses and looks at whether one or two devices result.
// Without a merge the first device must keep its old address.
void TestArtPollReply::macMerge()
{
    QFETCH(int, style);
    QFETCH(QByteArray, mac);
    QFETCH(bool, merged);
    FakeArtNetLink link;
    DeviceList list{link};
    Reply first;
    first.mac = mac;
    first.status2 = 0x00;
    feed(list, first.bytes());
    Device *d = list.getList().first();
    // Set by hand and part of no poll reply, so it survives only if the merge updates the existing
    // entry and doesn't overwrite it with the new one.
    d->setStatus("kept");
    QCOMPARE(d->getAlive_cnt(), 0);

    Reply moved;
    moved.ip = ipBytes(192, 168, 0, 9);
    moved.mac = QByteArray::fromHex("0050C20A1BFF");
    moved.shortName = "Node1b";
    moved.style = quint8(style);
    moved.status2 = 0x0B;
    moved.versHi = 4;
    moved.versLo = 1;
    feed(list, moved.bytes(), QStringLiteral("192.168.0.9"));

    const QList<Device *> devices = list.getList();
    if (!merged) {
        QCOMPARE(devices.size(), 2);
        QCOMPARE(d->getIP(), QStringLiteral("192.168.0.5"));
        QCOMPARE(devices.at(1)->getIP(), QStringLiteral("192.168.0.9"));
        return;
    }
    QCOMPARE(devices.size(), 1);
    // The pointer itself must be the same, so code that holds on to a Device still has the listed
    // one after the address change.
    QCOMPARE(devices.first(), d);
    QCOMPARE(d->getIP(), QStringLiteral("192.168.0.9"));
    QCOMPARE(d->getShortname(), QStringLiteral("Node1b"));
    QCOMPARE(d->getTree_label(), QStringLiteral("Node1 192.168.0.5"));
    QCOMPARE(d->getFirmware_vers(), 4.01f);
    // A merge goes further than an ordinary repeat: the configuration is refreshed as well, from
    // "manual" to "DHCP".
    QCOMPARE(d->getIPconfig(), QStringLiteral("DHCP"));
    QCOMPARE(d->getReply_type(), QStringLiteral("Art-Reply"));
    // Unlike a match by address, a merge doesn't raise the counter to 12.
    QCOMPARE(d->getAlive_cnt(), 0);
    QCOMPARE(d->getStatus(), QByteArray("kept"));
    QCOMPARE(list.ownedCount(), 1); // the spare is not kept
}

// Whether a state packet is stored depends on the product type. The Quv part of the name isn't
// decisive: Caldrix has it and stores nothing.
void TestArtPollReply::quvState_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("stored");
    QTest::newRow("Quennic") << "OemQuennic" << true;
    QTest::newRow("QuennicPSU") << "OemQuennicPsu" << true;
    QTest::newRow("Dravin") << "OemQuvDravin" << true;
    QTest::newRow("QuennicRM") << "OemZunTrelvonet" << true;
    QTest::newRow("Brontel") << "OemQuvBrontel" << true;
    QTest::newRow("Solvane") << "OemSolvane" << false;
    QTest::newRow("Ostavi") << "OemOstavix" << false;
    QTest::newRow("Caldrix") << "OemQuvCaldrix" << false;
    QTest::newRow("unknown") << "" << false;
}

// The device is put into the list by hand, so its product type can be set without a poll reply.
void TestArtPollReply::quvState()
{
    QFETCH(QString, product);
    QFETCH(bool, stored);
    FakeArtNetLink link;
    DeviceList list{link};
    auto *d = new Device;
    d->setIP(QStringLiteral("10.0.0.7"));
    d->setProduct_type(product);
    list.setList({d});
    const QByteArray state = makerDatagram(0x54, 360);
    feed(list, state, QStringLiteral("10.0.0.7"));
    // The counter rises for all products; only the content is bound to the type. The status holds
    // the entire datagram including its header.
    QCOMPARE(d->getAlive_cnt(), 12);
    QCOMPARE(d->getStatus(), stored ? state : QByteArray());
    QCOMPARE(d->getReply_type(), stored ? QStringLiteral("QUV-State") : QString());

    // From an address no device has: ignored.
    feed(list, makerDatagram(0x54, 12), QStringLiteral("10.0.0.8"));
    QCOMPARE(list.getList().size(), 1);
    QCOMPARE(d->getStatus(), stored ? state : QByteArray());
}

// Two listed devices show which key each maker opcode uses: the sender address or the address
// inside the packet.
void TestArtPollReply::makerRepliesMatchAndDispatch()
{
    FakeArtNetLink link;
    DeviceList list{link};
    auto *a = new Device;
    a->setIP(QStringLiteral("10.0.0.7"));
    auto *b = new Device;
    b->setIP(QStringLiteral("10.0.0.8"));
    list.setList({a, b});

    // QUV-Reply: matched by its address bytes, not by the sender.
    feed(list, makerDatagram(0x52, 800, ipBytes(10, 0, 0, 8)), QStringLiteral("10.0.0.7"));
    QCOMPARE(a->getAlive_cnt(), 0);
    QCOMPARE(b->getAlive_cnt(), 12);

    // Too short for its address: ignored.
    b->setAlive_cnt(3);
    feed(list, makerDatagram(0x52, 19, ipBytes(10, 0, 0, 8)), QStringLiteral("10.0.0.8"));
    QCOMPARE(b->getAlive_cnt(), 3);

    // The other maker replies by sender, even when short.
    for (quint8 op : {quint8(0x57), quint8(0x59), quint8(0x55)}) {
        a->setAlive_cnt(1);
        feed(list, makerDatagram(op, 10), QStringLiteral("10.0.0.7"));
        QCOMPARE(a->getAlive_cnt(), 12);
    }
    // Unknown opcodes and DMX-sized junk change nothing.
    a->setAlive_cnt(1);
    // Comes from a listed device with a valid ID, so the unknown opcode alone keeps the counter at
    // 1. The next one is shorter than the ID and must be dropped before any offset behind it is
    // read.
    feed(list, makerDatagram(0x99, 30), QStringLiteral("10.0.0.7"));
    feed(list, QByteArray("Art-N"), QStringLiteral("10.0.0.7"));
    QCOMPARE(a->getAlive_cnt(), 1);
    QCOMPARE(list.getList().size(), 2);
}

void TestArtPollReply::zeroAddress()
{
    FakeArtNetLink link;
    DeviceList list{link};
    auto *z = new Device;
    z->setIP(QStringLiteral("0.0.0.0"));
    z->setShortname(QStringLiteral("Zero"));
    list.setList({z});

    // Only the reply counter of the device listed at 0.0.0.0 changes.
    feed(list, makerDatagram(0x52, 800, ipBytes(0, 0, 0, 0)), QStringLiteral("10.0.0.1"));
    QCOMPARE(z->getAlive_cnt(), 12);

    Reply r;
    r.ip = ipBytes(0, 0, 0, 0);
    r.shortName = "Other";
    z->setAlive_cnt(0);
    // An ordinary repeat would also take over the name and set the reply type. With a zero address
    // in the reply both must stay as they were.
    feed(list, r.bytes(), QStringLiteral("10.0.0.1"));
    QCOMPARE(z->getAlive_cnt(), 12);
    QCOMPARE(z->getShortname(), QStringLiteral("Zero"));
    QVERIFY(z->getReply_type().isEmpty());

    // Without a device at 0.0.0.0 such a reply adds nothing.
    DeviceList empty{link};
    feed(empty, r.bytes(), QStringLiteral("10.0.0.1"));
    QVERIFY(empty.getList().isEmpty());
}

QTEST_GUILESS_MAIN(TestArtPollReply)
#include "test_artpollreply.moc"
