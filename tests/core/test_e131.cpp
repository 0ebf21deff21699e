// The E1.31 data packet: the builder against byte tables written from the
// packet layout, the parser's rejection table, and the level conversions
// both sACN dialogs use.

#include "sacn/core/e131.h"
#include "sacn/core/levelformat.h"

#include <QtTest>

namespace {

// One field of a packet: offset and expected bytes as hex.
struct Field
{
    int offset;
    QByteArray hex;
};

// Shared input for the builder tests. Source name and terminated flag are left at their defaults,
// and the field table depends on the values set here, so both must change together.
E131::DataPacket samplePacket()
{
    E131::DataPacket p;
    p.cid = QUuid(QStringLiteral("{facc2175-1528-58bf-9f04-8c56d6efc8ee}"));
    p.priority = 150;
    p.sequence = 7;
    // Two different bytes, 0x12 and 0x34, so a swapped byte order shows up.
    p.universe = 0x1234;
    // The values wrap at 256: slot 36 holds 255 and slot 37 holds 6. As 7 is odd, 256 neighbouring
    // slots all differ, which exposes slots shifted by one or more places.
    for (int i = 0; i < E131::SlotCount; ++i)
        p.levels[size_t(i)] = quint8(i * 7 + 3);
    return p;
}

// A full packet built by hand from the layout, independent of the builder.
QByteArray handBuilt(int universe, const QByteArray &name, int count, int slotCount, quint8 startCode = 0)
{
    // The identifier fills offsets 4 to 15. The lengths here and below are fixed for a 638-byte
    // packet, counted from their own offset to the end: 0x26e = 622 = 638 - 16, 0x258 = 600 = 638
    // - 38 and 0x20b = 523 = 638 - 115. They stay the same when fewer slots are appended.
    QByteArray b = QByteArray::fromHex("0010" "0000" "4153432d45312e3137000000" "726e" "00000004");
    b += QByteArray(16, 'c');
    b += QByteArray::fromHex("7258" "00000002");
    // Padded with NULs and cut at 64 bytes, so that the fields behind the name keep their offsets
    // whatever is passed in.
    b += name.leftJustified(64, '\0', true);
    b += QByteArray::fromHex("64" "0000" "01" "00");
    b += char(universe >> 8);
    b += char(universe & 0xFF);
    b += QByteArray::fromHex("720b" "02" "a1" "0000" "0001");
    // count is the value declared in the packet and includes the start code; slotCount is how many
    // level bytes really follow. They are separate so that rows can make the two disagree.
    b += char(count >> 8);
    b += char(count & 0xFF);
    b += char(startCode);
    for (int i = 0; i < slotCount; ++i)
        b += char(i + 1);
    return b;
}

} // namespace

// Builder tests compare bytes at fixed offsets, and parser tests feed in both built and hand-made
// packets, so an error shared by builder and parser does not cancel out. The remaining slots cover
// the CID, the source texts and the level conversions.
class TestE131 : public QObject
{
    Q_OBJECT
private slots:
    void builtFields_data();
    void builtFields();
    void builtLevels();
    void groups_data();
    void groups();
    void sequence();
    void cid_data();
    void cid();
    void senderCid_data();
    void senderCid();
    void terminated_data();
    void terminated();
    void parse_data();
    void parse();
    void sourceName_data();
    void sourceName();
    void sourceText();
    void conversions_data();
    void conversions();
    void percentTexts_data();
    void percentTexts();
};

// The hex is lower case because toHex() writes it that way, and its length decides how many packet
// bytes a row compares.
void TestE131::builtFields_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("preamble") << 0 << QByteArray("0010");
    QTest::newRow("post-amble") << 2 << QByteArray("0000");
    QTest::newRow("identifier") << 4 << QByteArray("4153432d45312e3137000000");
    QTest::newRow("root flags and length") << 16 << QByteArray("726e");
    QTest::newRow("root vector") << 18 << QByteArray("00000004");
    QTest::newRow("cid") << 22 << QByteArray("facc2175152858bf9f048c56d6efc8ee");
    QTest::newRow("framing flags and length") << 38 << QByteArray("7258");
    QTest::newRow("framing vector") << 40 << QByteArray("00000002");
    // 12 characters and 52 NUL bytes make up the 64-byte field, so the padding is checked too.
    QTest::newRow("source name") << 44 << (QByteArray("QUV Lumivark").toHex() + QByteArray(52 * 2, '0'));
    QTest::newRow("priority 150") << 108 << QByteArray("96");
    QTest::newRow("sync address") << 109 << QByteArray("0000");
    QTest::newRow("sequence") << 111 << QByteArray("07");
    QTest::newRow("options") << 112 << QByteArray("00");
    QTest::newRow("universe") << 113 << QByteArray("1234");
    QTest::newRow("dmp flags and length") << 115 << QByteArray("720b");
    QTest::newRow("dmp vector") << 117 << QByteArray("02");
    QTest::newRow("address and data type") << 118 << QByteArray("a1");
    QTest::newRow("first address") << 119 << QByteArray("0000");
    QTest::newRow("increment") << 121 << QByteArray("0001");
    // 512 slots plus the start code give 513 = 0x0201.
    QTest::newRow("value count 513") << 123 << QByteArray("0201");
    QTest::newRow("start code") << 125 << QByteArray("00");
}

void TestE131::builtFields()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, hex);
    const QByteArray packet = E131::build(samplePacket());
    // 126 bytes up to and including the start code, then 512 levels.
    QCOMPARE(packet.size(), 638);
    // Two hex digits stand for one byte, hence the division by 2.
    QCOMPARE(packet.mid(offset, hex.size() / 2).toHex(), hex);
}

void TestE131::builtLevels()
{
    const E131::DataPacket p = samplePacket();
    const QByteArray packet = E131::build(p);
    for (int i = 0; i < 512; ++i)
        QCOMPARE(quint8(packet.at(126 + i)), quint8(i * 7 + 3));
    // Out-of-range members keep their low bits, as the fields are one or two bytes.
    E131::DataPacket wide = p;
    // 0x1C8 is 456 and leaves 0xC8 = 200 in the single byte; the universe 0x1FFFF below leaves
    // 0xFFFF in two.
    wide.priority = 0x1C8;
    wide.universe = 0x1FFFF;
    const QByteArray w = E131::build(wide);
    QCOMPARE(quint8(w.at(108)), quint8(0xC8));
    QCOMPARE(w.mid(113, 2).toHex(), QByteArray("ffff"));
}

void TestE131::groups_data()
{
    QTest::addColumn<int>("universe");
    QTest::addColumn<QString>("group");
    QTest::newRow("1") << 1 << "239.255.0.1";
    QTest::newRow("7") << 7 << "239.255.0.7";
    QTest::newRow("256") << 256 << "239.255.1.0";
    QTest::newRow("300") << 300 << "239.255.1.44";
    QTest::newRow("63743") << 63743 << "239.255.248.255";
    QTest::newRow("63806") << 63806 << "239.255.249.62";
    QTest::newRow("63999") << 63999 << "239.255.249.255";
}

void TestE131::groups()
{
    QFETCH(int, universe);
    QFETCH(QString, group);
    QCOMPARE(E131::groupAddress(universe).toString(), group);
}

void TestE131::sequence()
{
    QCOMPARE(E131::nextSequence(1), 2);
    QCOMPARE(E131::nextSequence(254), 255);
    QCOMPARE(E131::nextSequence(255), 1);
    // 255 packets from 1 come back to 1 and never pass 0.
    int s = 1;
    // The cycle is 255 steps long, not 256: after 254 steps s is 255, and the last step goes to 1
    // because 0 is skipped.
    for (int i = 0; i < 255; ++i) {
        QVERIFY(s >= 1 && s <= 255);
        s = E131::nextSequence(s);
    }
    QCOMPARE(s, 1);
}

void TestE131::cid_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("sender window") << "{079b5180-24dc-51b4-8743-386ca9808eb0}"
                                   << QByteArray("079b518024dc51b48743386ca9808eb0");
    // An empty string makes a null QUuid, which is still written as 16 zero bytes so that later
    // offsets do not move.
    QTest::newRow("null") << "" << QByteArray(32, '0');
}

void TestE131::cid()
{
    QFETCH(QString, uuid);
    QFETCH(QByteArray, hex);
    E131::DataPacket p;
    p.cid = QUuid(uuid);
    const QByteArray packet = E131::build(p);
    // The UUID goes out in the order it is written, high byte first in each group: 079b5180
    // becomes 07 9b 51 80.
    QCOMPARE(packet.mid(22, 16).toHex(), hex);
    // The receiver reads the same 16 bytes back.
    const std::optional<E131::Received> r = E131::parse(packet);
    // QVERIFY leaves the slot on failure, so the optional is not dereferenced when it is empty.
    QVERIFY(r);
    QCOMPARE(r->cid.toHex(), hex);
}

void TestE131::senderCid_data()
{
    // Expected UUIDs computed independently (RFC 4122 version 5, SHA-1 over
    // the program's namespace and "<hardware address>/<serial>").
    QTest::addColumn<QString>("hardwareAddress");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("uuid");
    QTest::newRow("first window") << "00:11:22:33:44:55" << "1-1" << "{facc2175-1528-58bf-9f04-8c56d6efc8ee}";
    QTest::newRow("second window") << "00:11:22:33:44:55" << "1-2" << "{079b5180-24dc-51b4-8743-386ca9808eb0}";
    // Used to give the same CID: the old one took 16 characters only.
    QTest::newRow("last digit differs") << "00:11:22:33:44:56" << "1-1" << "{aea40b3d-eb14-569c-ac22-bcc2c81c92a0}";
    // An empty hardware address still has to give a proper version 5 UUID, not a null one.
    QTest::newRow("no adapter") << "" << "1-1" << "{2197d52d-bc0a-5098-ac3b-bbfd607c2c59}";
}

void TestE131::senderCid()
{
    QFETCH(QString, hardwareAddress);
    QFETCH(QString, serial);
    QFETCH(QString, uuid);
    // The same address and serial must always give the same CID, while a change in either one
    // alone must give another. The first three rows cover both cases.
    const QUuid cid = E131::senderCid(hardwareAddress, serial);
    QCOMPARE(cid.toString(), uuid);
    QCOMPARE(cid.version(), QUuid::Sha1);
    QCOMPARE(cid.variant(), QUuid::DCE);
    QCOMPARE(E131::senderCid(hardwareAddress, serial), cid); // stable
}

void TestE131::terminated_data()
{
    QTest::addColumn<bool>("terminated");
    QTest::addColumn<quint8>("options");
    QTest::newRow("data") << false << quint8(0x00);
    QTest::newRow("end of stream") << true << quint8(0x40);
}

void TestE131::terminated()
{
    QFETCH(bool, terminated);
    QFETCH(quint8, options);
    E131::DataPacket p = samplePacket();
    p.terminated = terminated;
    const QByteArray packet = E131::build(p);
    QCOMPARE(quint8(packet.at(112)), options);
    // Nothing else moves: the terminated packet carries the same levels.
    QByteArray plain = E131::build(samplePacket());
    plain[112] = char(options);
    QCOMPARE(packet, plain);
    const std::optional<E131::Received> r = E131::parse(packet);
    QVERIFY(r);
    QCOMPARE(r->options, options);
    QCOMPARE(r->terminated(), terminated);
    // Other option bits (preview 0x80) are no termination.
    QByteArray preview = packet;
    preview[112] = char(0x80);
    QVERIFY(!E131::parse(preview)->terminated());
}

// Rejected rows carry 0 for universe and slot count only to fill the columns; parse() returns
// before it looks at them.
void TestE131::parse_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("slotCount");

    // 513 declared values and 512 level bytes make 638 bytes, the base for the damaged and
    // shortened rows.
    const QByteArray full = handBuilt(7, "Desk", 513, 512);
    QTest::newRow("full") << full << true << 7 << 512;
    QTest::newRow("builder's packet") << E131::build(samplePacket()) << true << 0x1234 << 512;
    // Works on a copy, so each row differs from the valid packet in exactly one byte and a
    // rejection can be put down to that field.
    auto broken = [&](int offset, char value) {
        QByteArray b = full;
        b[offset] = value;
        return b;
    };
    QTest::newRow("preamble") << broken(1, 0x11) << false << 0 << 0;
    QTest::newRow("post-amble") << broken(3, 0x01) << false << 0 << 0;
    QTest::newRow("identifier") << broken(4, 'X') << false << 0 << 0;
    // Offset 15 is the last NUL of the identifier, so all 12 bytes have to match and not just the
    // readable part.
    QTest::newRow("identifier padding") << broken(15, 0x01) << false << 0 << 0;
    QTest::newRow("root vector") << broken(21, 0x08) << false << 0 << 0;
    QTest::newRow("framing vector") << broken(43, 0x01) << false << 0 << 0;
    QTest::newRow("dmp vector") << broken(117, 0x01) << false << 0 << 0;
    QTest::newRow("address type") << broken(118, char(0xA0)) << false << 0 << 0;
    QTest::newRow("start code 0xDD") << broken(125, char(0xDD)) << false << 0 << 0;
    QTest::newRow("length 125") << full.left(125) << false << 0 << 0;
    // The shortest accepted packet ends with the start code. It declares 513 values but has no
    // level bytes, so it is valid with 0 slots.
    QTest::newRow("length 126") << full.left(126) << true << 7 << 0;
    // The bytes present limit the result: 637 - 126 = 511 slots, although the count promises 512.
    QTest::newRow("length 637") << full.left(637) << true << 7 << 511;
    QTest::newRow("length 638") << full.left(638) << true << 7 << 512;
    QTest::newRow("longer datagram") << (full + QByteArray(10, 'x')) << true << 7 << 512;
    // A count of 25 means 24 slots after the start code. The packet is accepted although its
    // length fields still describe 638 bytes.
    QTest::newRow("count 25") << handBuilt(9, "", 25, 24) << true << 9 << 24;
    // Here the count is the limit: 100 level bytes follow, but only the first 24 belong to the
    // packet.
    QTest::newRow("count 25 with more bytes") << handBuilt(9, "", 25, 100) << true << 9 << 24;
    // Subtracting the start code from 0 must end at 0 slots, not at -1.
    QTest::newRow("count 0") << handBuilt(9, "", 0, 0) << true << 9 << 0;
    QTest::newRow("count above 513") << handBuilt(9, "", 0xFFFF, 512) << true << 9 << 512;
    QTest::newRow("junk") << QByteArray(700, char(0x5A)) << false << 0 << 0;
    QTest::newRow("empty") << QByteArray() << false << 0 << 0;
    // The length of 10 is given because the literal contains NULs. Padding to 200 bytes takes the
    // datagram past the 126-byte minimum, so its content has to be what gets it rejected.
    QTest::newRow("art-net") << QByteArray("Art-Net\0\0\x50", 10).leftJustified(200, '\0') << false << 0 << 0;
}

void TestE131::parse()
{
    QFETCH(QByteArray, datagram);
    QFETCH(bool, valid);
    QFETCH(int, universe);
    QFETCH(int, slotCount);
    const std::optional<E131::Received> r = E131::parse(datagram);
    QCOMPARE(r.has_value(), valid);
    // A rejected datagram leaves the optional empty, so nothing below may touch r.
    if (!valid)
        return;
    QCOMPARE(r->universe, universe);
    QCOMPARE(r->slotValues.size(), slotCount);
    // The slotCount are the bytes from 126 on, and the levels pad with zeros.
    QCOMPARE(r->slotValues, datagram.mid(126, slotCount));
    // Levels has a fixed size while slotValues has only the received bytes. With 24 slots, entries
    // 24 to 511 must read 0.
    const E131::Levels levels = E131::levelsOf(*r);
    for (int i = slotCount; i < 512; ++i)
        QCOMPARE(levels[size_t(i)], quint8(0));
}

void TestE131::sourceName_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("name");
    // The text ends at the first NUL, and leftover bytes behind it are ignored.
    QTest::newRow("with NUL") << QByteArray("Desk A\0junk", 11) << "Desk A";
    QTest::newRow("empty") << QByteArray(64, '\0') << "";
    // A name may fill all 64 bytes, so the decoder cannot count on finding a terminator.
    QTest::newRow("without NUL") << QByteArray(64, 'n') << QString(64, QLatin1Char('n'));
    QTest::newRow("utf-8") << QByteArray("B\xc3\xbchne\0", 7) << QString::fromUtf8("B\xc3\xbchne");
    // 62 ASCII bytes, then the first two bytes of a three-byte character.
    QTest::newRow("cut character") << (QByteArray(62, 'a') + "\xe2\x82") << QString(62, QLatin1Char('a'));
    // 61 + 3 bytes fill the field exactly. The complete character is kept, whereas the row above
    // loses its two stray bytes without a replacement character.
    QTest::newRow("whole character at the end") << (QByteArray(61, 'a') + "\xe2\x82\xac")
                                                << (QString(61, QLatin1Char('a')) + QChar(0x20AC));
}

void TestE131::sourceName()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, name);
    QCOMPARE(E131::decodeSourceName(field), name);
    // The same through a whole packet.
    const std::optional<E131::Received> r = E131::parse(handBuilt(1, field, 513, 512));
    QVERIFY(r);
    QCOMPARE(r->sourceName, name);
}

void TestE131::sourceText()
{
    QCOMPARE(E131::sourceText(QStringLiteral("192.168.0.20"), QStringLiteral("Desk A"), 7),
             QStringLiteral("192.168.0.20 [Desk A] Universe 7"));
    // Without a name the brackets go too, leaving a single space before the universe.
    QCOMPARE(E131::sourceText(QStringLiteral("10.0.0.5"), QString(), 1), QStringLiteral("10.0.0.5 Universe 1"));
    // The universe is read back out of the text, so a change to the wording affects both
    // directions.
    QCOMPARE(E131::universeOfSourceText(QStringLiteral("10.0.0.5 [A B] Universe 363")), 363);
    QCOMPARE(E131::universeOfSourceText(QStringLiteral("nothing")), -1);
    const QByteArray cid = QByteArray::fromHex("079b518024dc51b48743386ca9808eb0");
    const QString further = E131::sourceTextWithCid(QStringLiteral("127.0.0.1"), QStringLiteral("QUV Lumivark"), 7, cid);
    QCOMPARE(further, QStringLiteral("127.0.0.1 [QUV Lumivark] {079b5180-24dc-51b4-8743-386ca9808eb0} Universe 7"));
    // The CID stands before the universe, so the same function can read the number from either
    // form of the text.
    QCOMPARE(E131::universeOfSourceText(further), 7);
    QCOMPARE(E131::sourceTextWithCid(QStringLiteral("10.0.0.5"), QString(), 1, cid),
             QStringLiteral("10.0.0.5 {079b5180-24dc-51b4-8743-386ca9808eb0} Universe 1"));
}

// Both directions round to the nearest integer: 200 * 100 / 255 = 78.4 gives 78, and 78 * 255 /
// 100 = 198.9 gives 199. A level can therefore change by a round trip, here from 200 to 199.
void TestE131::conversions_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<int>("in");
    QTest::addColumn<int>("out");
    QTest::newRow("200 -> 78 %") << "toPercent" << 200 << 78;
    QTest::newRow("255 -> 100 %") << "toPercent" << 255 << 100;
    QTest::newRow("128 -> 50 %") << "toPercent" << 128 << 50;
    QTest::newRow("10 -> 4 %") << "toPercent" << 10 << 4;
    QTest::newRow("1 -> 0 %") << "toPercent" << 1 << 0;
    QTest::newRow("254 -> 100 %") << "toPercent" << 254 << 100;
    QTest::newRow("78 % -> 199") << "toLevel" << 78 << 199;
    // 127.5 is rounded up. Typed percentages in the table further down give 127 for the same 50.
    QTest::newRow("50 % -> 128") << "toLevel" << 50 << 128;
    QTest::newRow("100 % -> 255") << "toLevel" << 100 << 255;
    QTest::newRow("40 % -> 102") << "toLevel" << 40 << 102;
}

void TestE131::conversions()
{
    QFETCH(QString, what);
    QFETCH(int, in);
    QFETCH(int, out);
    // Any other text in the column runs the opposite conversion, so rows must spell toPercent
    // exactly.
    if (what == QLatin1String("toPercent"))
        QCOMPARE(LevelFormat::levelToPercent(in), out);
    else
        QCOMPARE(LevelFormat::percentToLevel(in), out);
}

// Inputs and results are held as text because the four functions take and return different types.
// The first column picks the function.
void TestE131::percentTexts_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("text 0") << "text" << "0" << "0%";
    QTest::newRow("text 1") << "text" << "1" << "0%";
    QTest::newRow("text 127") << "text" << "127" << "50%";
    QTest::newRow("text 254") << "text" << "254" << "100%";
    QTest::newRow("text 255") << "text" << "255" << "100%";
    // Typed values are cut off, not rounded: 50 * 2.55 = 127.5 gives 127, and 0.5 gives 1 from
    // 1.275.
    QTest::newRow("typed 50") << "typed" << "50" << "127";
    QTest::newRow("typed 50%") << "typed" << "50%" << "127";
    QTest::newRow("typed 100") << "typed" << "100" << "255";
    QTest::newRow("typed 0.5") << "typed" << "0.5" << "1";
    // Values above 100 % are not limited at this stage: 382.5 is cut to 382.
    QTest::newRow("typed 150%") << "typed" << "150%" << "382";
    QTest::newRow("typed abc") << "typed" << "abc" << "0";
    // The product would be 25.5 billion, more than a 32-bit int holds, and the expected result is
    // 0, as for text that is no number.
    QTest::newRow("typed 1e10") << "typed" << "1e10" << "0";
    QTest::newRow("typed inf") << "typed" << "inf" << "0";
    // This direction rounds up to 128 where the typed one gives 127, so the two cannot share one
    // formula.
    QTest::newRow("back 50%") << "back" << "50%" << "128";
    QTest::newRow("back 100%") << "back" << "100%" << "255";
    QTest::newRow("back 0%") << "back" << "0%" << "0";
    QTest::newRow("back x%") << "back" << "x%" << "0";
    // Two upper-case digits with a leading zero.
    QTest::newRow("hex 10") << "hex" << "10" << "0A";
    QTest::newRow("hex 255") << "hex" << "255" << "FF";
    QTest::newRow("hex 128") << "hex" << "128" << "80";
}

void TestE131::percentTexts()
{
    QFETCH(QString, what);
    QFETCH(QString, in);
    QFETCH(QString, out);
    if (what == QLatin1String("text"))
        QCOMPARE(LevelFormat::percentText(in.toInt()), out);
    else if (what == QLatin1String("typed"))
        QCOMPARE(QString::number(LevelFormat::typedPercent(in)), out);
    else if (what == QLatin1String("back"))
        QCOMPARE(LevelFormat::backToLevels(in), out);
    else
        QCOMPARE(LevelFormat::hexText(in.toInt()), out);
}

// No GUI application is needed, as the slots only handle bytes, numbers and strings.
QTEST_GUILESS_MAIN(TestE131)
#include "test_e131.moc"
