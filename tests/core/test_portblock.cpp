/*
 * Checks the packing and unpacking of port settings held in ten-byte blocks, eight to an 80-byte
 * table, against hand-written byte images. The early tests cover one block: its bounds, its fields
 * and its signal-loss byte. The middle ones change input and output tables in place and compare
 * the complete tables, so a stray write shows up. The rest cover universe numbering, the three
 * merge byte encodings and the images built from gateway and buffer records. Qt Test feeds the
 * rows of a _data slot to the slot of the same name, and the tests share no state.
 */
#include "model/wire/portblock.h"

#include <QtTest>

using namespace PortBlocks;

// Lets addColumn and QFETCH carry these types through Qt's meta-type system. The macro has to
// stand at global scope, hence the qualified names despite the using directive.
Q_DECLARE_METATYPE(PortBlocks::MergeEncoding)
Q_DECLARE_METATYPE(PortBlocks::Direction)
Q_DECLARE_METATYPE(PortBlocks::MergeSources)

namespace {

// Spaces in the text are free: fromHex skips characters that are not hex digits. The literals
// below use this to group a block as flags, subnet, universe, merge word, time-out and priority.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// The length is passed explicitly because a string literal of zero bytes would end at its first
// one.
QByteArray zeros(int n)
{
    return QByteArray(n, '\0');
}

// Builds the expected source set from readable words. An unknown word sets nothing and raises no
// error, so a typing mistake in a row silently weakens it. A DMX-In word must end in its number,
// counted from 1: "DMX-In3" sets dmxIn[2].
MergeSources sources(std::initializer_list<const char *> words)
{
    MergeSources s;
    for (const char *w : words) {
        const QByteArray word(w);
        if (word == "Single")
            s.single = true;
        else if (word == "Merge4")
            s.merge4 = true;
        else if (word == "Network")
            s.network = true;
        else if (word == "LTP")
            s.ltp = true;
        else if (word == "Profibus")
            s.profibus = true;
        else if (word.startsWith("DMX-In"))
            s.dmxIn[size_t(word.right(1).toInt() - 1)] = true;
    }
    return s;
}

} // namespace

// Qt Test finds the tests through the private slots and pairs them by name: readBounds_data fills
// the table, then readBounds runs once per row. Renaming one of a pair without the other separates
// them.
class TestPortBlock : public QObject
{
    Q_OBJECT
private slots:
    void readBounds_data();
    void readBounds();
    void writeBounds();
    void writeAvailable_data();
    void writeAvailable();
    void fields();
    void fieldSetters();
    void signalLoss_data();
    void signalLoss();
    void signalLossTexts_data();
    void signalLossTexts();
    void replyTables_data();
    void replyTables();
    void shortReply();
    void direction_data();
    void direction();
    void swap();
    void switchOnOff_data();
    void switchOnOff();
    void rdmCheckBox_data();
    void rdmCheckBox();
    void shortTablesUntouched();
    void offlineTables();
    void universeOffset_data();
    void universeOffset();
    void universeRange_data();
    void universeRange();
    void mergeEncodingChoice_data();
    void mergeEncodingChoice();
    void mergeDecode_data();
    void mergeDecode();
    void mergeEncode_data();
    void mergeEncode();
    void mergeStable();
    void gatewayImages();
    void gatewayImageBounds();
    void bufferForm();
    void widen_data();
    void widen();
};

// A block is present when the table holds its full ten bytes, that is when 10 * index + 10 <=
// size. Block 7 therefore needs 80 bytes and is absent from 79, while block 6 ends at byte 70 and
// is present.
void TestPortBlock::readBounds_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("present");
    QTest::newRow("empty") << 0 << 0 << false;
    QTest::newRow("nine bytes") << 9 << 0 << false;
    QTest::newRow("ten bytes") << 10 << 0 << true;
    QTest::newRow("ten bytes, block 1") << 10 << 1 << false;
    QTest::newRow("79 bytes, last block") << 79 << 7 << false;
    QTest::newRow("79 bytes, block 6") << 79 << 6 << true;
    QTest::newRow("80 bytes, last block") << 80 << 7 << true;
    QTest::newRow("80 bytes, block 8") << 80 << 8 << false;
    QTest::newRow("negative") << 80 << -1 << false;
    // Ten times the largest int does not fit an int; wrapped to 32 bits it would be -10. The
    // bounds check has to reject the index without relying on that product.
    QTest::newRow("huge") << 80 << std::numeric_limits<int>::max() << false;
}

// The table is filled with 0x5A so that zeros can come only from readOrZero's fallback and not
// from the table itself.
void TestPortBlock::readBounds()
{
    QFETCH(int, size);
    QFETCH(int, index);
    QFETCH(bool, present);
    QByteArray table(size, '\x5A');
    QCOMPARE(PortBlock::read(table, index).has_value(), present);
    const PortBlock b = PortBlock::readOrZero(table, index);
    QCOMPARE(b.toBytes(), present ? QByteArray(10, '\x5A') : zeros(10));
    // A block outside the table is never written.
    const QByteArray before = table;
    // Writes a zero block over the 0x5A fill, so even a partial write to a table too short for the
    // block would show in the comparison below.
    QCOMPARE(PortBlock().writeTo(table, index), present);
    if (!present)
        QCOMPARE(table, before);
}

// Block 3 covers bytes 30 to 39; the parts before and after it must stay zero. The block reads
// back equal to the one written.
void TestPortBlock::writeBounds()
{
    QByteArray table = zeros(80);
    PortBlock b(std::array<quint8, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    QVERIFY(b.writeTo(table, 3));
    QCOMPARE(table.mid(30, 10), hex("0102030405060708090a"));
    QCOMPARE(table.left(30), zeros(30));
    QCOMPARE(table.mid(40), zeros(40));
    QCOMPARE(*PortBlock::read(table, 3), b);
    // Byte indexes run from 0 to 9. Outside that range a read gives 0 and a write is ignored, so
    // the block below is still the original one.
    QCOMPARE(b.byte(-1), quint8(0));
    QCOMPARE(b.byte(10), quint8(0));
    b.setByte(10, 0xFF);
    b.setByte(-1, 0xFF);
    QCOMPARE(b.toBytes(), hex("0102030405060708090a"));
}

// Here one byte of the block inside the table is enough, unlike writeTo, which needs all ten. With
// 11 bytes block 1 still has byte 10 to write to; with 10 bytes it has none.
void TestPortBlock::writeAvailable_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("written");
    QTest::newRow("whole block") << 30 << 1 << true;
    QTest::newRow("table ends inside the block") << 18 << 1 << true;
    QTest::newRow("table holds its first byte") << 11 << 1 << true;
    QTest::newRow("table ends before the block") << 10 << 1 << false;
    QTest::newRow("empty") << 0 << 0 << false;
    QTest::newRow("negative") << 30 << -1 << false;
    QTest::newRow("huge") << 30 << std::numeric_limits<int>::max() << false;
}

void TestPortBlock::writeAvailable()
{
    // The counterpart of readAvailable: the bytes the table holds, nothing
    // past its end, the length unchanged.
    QFETCH(int, size);
    QFETCH(int, index);
    QFETCH(bool, written);
    QByteArray table(size, '\x5A');
    const PortBlock b(std::array<quint8, 10>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    QCOMPARE(b.writeAvailable(table, index), written);
    QByteArray expected(size, '\x5A');
    // The expected bytes are worked out only for rows that write, which also keeps 10 * index from
    // overflowing for the huge index. With 18 bytes and block 1, bytes 10 to 17 become 1 to 8 and
    // the block's last two bytes are dropped.
    if (written) {
        for (int i = 0; i < PortBlock::Size && 10 * index + i < size; ++i)
            expected[10 * index + i] = char(i + 1);
    }
    QCOMPARE(table.toHex(' '), expected.toHex(' '));
    // Compares only the part the table could hold. Where the table reaches past the block, as with
    // 30 bytes and block 1, left(20) simply returns the ten bytes there are.
    if (written)
        QCOMPARE(PortBlock::readAvailable(table, index).toBytes().left(size - 10 * index),
                 b.toBytes().left(size - 10 * index));
}

// Words are big-endian: 0102 is universe 258 and 00c8 is priority 200. The subnet byte can be read
// both ways: 0x85 is 133 unsigned and 133 - 256 = -123 signed.
void TestPortBlock::fields()
{
    const PortBlock b = *PortBlock::read(hex("c3 85 0102 00f3 000a 00c8"), 0);
    QVERIFY(b.inUse());
    QVERIFY(b.active());
    QVERIFY(b.dimmerPort());
    QVERIFY(b.rdm());
    QVERIFY(b.rdmDiscovery());
    QCOMPARE(b.subnet(), quint8(0x85));
    QCOMPARE(b.signedSubnet(), qint8(-123));
    QCOMPARE(b.universe(), quint16(258));
    QCOMPARE(b.mergeHigh(), quint8(0));
    QCOMPARE(b.mergeMode(), quint8(0xF3));
    QCOMPARE(b.mergeWord(), quint16(0x00F3));
    QCOMPARE(b.timeout(), quint16(10));
    QCOMPARE(b.priority(), quint16(200));

    // A default-constructed block counts as neither in use nor active.
    const PortBlock unused;
    QVERIFY(!unused.inUse());
    QVERIFY(!unused.active());
}

// Sets the fields from an empty block and compares the raw bytes, so a wrong offset or byte order
// cannot be hidden by a getter with the same mistake. Active is bit 0x01 and RDM is bit 0x80,
// giving flags 0x81.
void TestPortBlock::fieldSetters()
{
    PortBlock b;
    b.setActive(true);
    b.setRdm(true);
    b.setSubnet(5);
    b.setUniverse(0xFF01);
    b.setMergeWord(0x12C3);
    b.setTimeout(9);
    b.setPriority(0x0102);
    QCOMPARE(b.toBytes(), hex("81 05 ff01 12c3 0009 0102"));
    // The flag setters change their own bit: 0x81 loses RDM and gains discovery (0x40), giving
    // 0x41. The two halves of the merge word can be set separately too, turning 12c3 into 000f.
    b.setRdm(false);
    b.setRdmDiscovery(true);
    b.setMergeHigh(0);
    b.setMergeMode(0x0F);
    QCOMPARE(b.toBytes(), hex("41 05 ff01 000f 0009 0102"));
    b.setActive(false);
    // setFlags replaces the whole byte instead of adding bits: the discovery bit set above is gone
    // and exactly 0x02 remains.
    b.setFlags(0x02);
    QCOMPARE(b.flags(), quint8(0x02));
}

// Only the two low bits of byte 7 decide, and bit 0 goes before bit 1. So 3 reads as hold, 0xFC
// has both bits clear and is off, and 0x06 (binary 110) has just bit 1 and is zero.
void TestPortBlock::signalLoss_data()
{
    QTest::addColumn<int>("byte7");
    QTest::addColumn<int>("loss");
    QTest::newRow("0 off") << 0 << int(PortBlock::SignalLoss::Off);
    QTest::newRow("1 hold") << 1 << int(PortBlock::SignalLoss::Hold);
    QTest::newRow("2 zero") << 2 << int(PortBlock::SignalLoss::Zero);
    QTest::newRow("3 hold wins") << 3 << int(PortBlock::SignalLoss::Hold);
    QTest::newRow("0xFC off") << 0xFC << int(PortBlock::SignalLoss::Off);
    QTest::newRow("0x06 zero") << 0x06 << int(PortBlock::SignalLoss::Zero);
}

// Writing the value back normalises byte 7: 0x06 becomes 2 and 0xFC becomes 0. Byte 6 gets a
// marker first because both bytes belong to the same time-out word.
void TestPortBlock::signalLoss()
{
    QFETCH(int, byte7);
    QFETCH(int, loss);
    PortBlock b;
    b.setByte(6, 0x77);
    b.setByte(7, quint8(byte7));
    QCOMPARE(int(b.signalLoss()), loss);
    b.setSignalLoss(b.signalLoss());
    QCOMPARE(int(b.byte(7)), loss); // written back as 0, 1 or 2
    QCOMPARE(b.byte(6), quint8(0x77)); // byte 6 is carried
}

// The texts must match exactly, including case and blanks; anything else gives no value instead of
// a default.
void TestPortBlock::signalLossTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("loss"); // -1: no such text
    QTest::newRow("OFF") << "OFF" << int(PortBlock::SignalLoss::Off);
    QTest::newRow("HOLD") << "HOLD" << int(PortBlock::SignalLoss::Hold);
    QTest::newRow("ZERO") << "ZERO" << int(PortBlock::SignalLoss::Zero);
    QTest::newRow("lower case") << "hold" << -1;
    QTest::newRow("blank after") << "ZERO " << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestPortBlock::signalLossTexts()
{
    QFETCH(QString, text);
    QFETCH(int, loss);
    const std::optional<PortBlock::SignalLoss> read = PortBlock::signalLossFromText(text);
    QCOMPARE(read.has_value(), loss >= 0);
    // The text of the value read must be the text it was read from, so the two conversions cannot
    // drift apart.
    if (read) {
        QCOMPARE(int(*read), loss);
        QCOMPARE(PortBlock::signalLossText(*read), text);
    }
}

void TestPortBlock::replyTables_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("stored");
    // The input time-out is kept as the device reports it (a 30 s time-out
    // lowered to 10 went back to the device as 10 with the next Update).
    QTest::newRow("block 1: 25 stays") << 1 << 25 << 25;
    // The rows stand on both sides of 10 and of 127, where a limit or a signed reading would alter
    // the value: 200 is -56 as a signed byte. Low and high block numbers are both covered, so a
    // rule for some blocks only would be noticed.
    QTest::newRow("block 0: 11 stays") << 0 << 11 << 11;
    QTest::newRow("block 3: 127 stays") << 3 << 127 << 127;
    QTest::newRow("block 2: 10 stays") << 2 << 10 << 10;
    QTest::newRow("block 1: 0 stays") << 1 << 0 << 0;
    QTest::newRow("block 1: 200 (negative) stays") << 1 << 200 << 200;
    QTest::newRow("block 0: 128 stays") << 0 << 128 << 128;
    QTest::newRow("block 4: 25 stays") << 4 << 25 << 25;
    QTest::newRow("block 7: 127 stays") << 7 << 127 << 127;
}

// Cuts the two tables out of a device reply and checks that they arrive byte for byte, with the
// tested value at byte 7 of the chosen block.
void TestPortBlock::replyTables()
{
    QFETCH(int, block);
    QFETCH(int, value);
    QFETCH(int, stored);
    QByteArray reply(722, '\0');
    // Fills both tables, 160 bytes in a row, with values that rise with the position, so a table
    // copied from a shifted offset differs. Byte 7 of each block gets a plain 5 until the row's
    // value replaces it.
    for (int i = 0; i < 160; ++i)
        reply[PortBlock::ReplyPortsInOffset + i] = char(i % 10 == 7 ? 5 : i + 1);
    const int at = PortBlock::ReplyPortsInOffset + 10 * block + 7;
    reply[at] = char(value);
    reply[at + 80] = char(value); // same byte in the output table

    const QByteArray in = inputTableFromReply(reply);
    const QByteArray out = outputTableFromReply(reply);
    QCOMPARE(in.size(), 80);
    QCOMPARE(out.size(), 80);
    QCOMPARE(int(quint8(in[10 * block + 7])), stored);
    // The output table is copied unchanged.
    QCOMPARE(out, reply.mid(PortBlock::ReplyPortsOutOffset, 80));
    // Nothing else of the input table changes.
    QByteArray expected = reply.mid(PortBlock::ReplyPortsInOffset, 80);
    expected[10 * block + 7] = char(stored);
    QCOMPARE(in, expected);
}

void TestPortBlock::shortReply()
{
    // Bytes a reply lacks read as zero; nothing is read past its end.
    const QByteArray reply(50, '\x0B');
    const QByteArray in = inputTableFromReply(reply);
    QCOMPARE(in.size(), 80);
    QCOMPARE(in.left(7), QByteArray(7, '\x0B'));
    QCOMPARE(quint8(in[7]), quint8(0x0B)); // byte 7 of block 0 as reported
    // Of the 50 reply bytes at most twelve belong to the input table; from its byte 12 on it must
    // be zero. The output table starts 80 bytes later, past the end of this reply, and so is zero
    // throughout.
    QCOMPARE(in.mid(12), zeros(68));
    QCOMPARE(outputTableFromReply(reply), zeros(80));
    QCOMPARE(inputTableFromReply(QByteArray()), zeros(80));
}

// A port is an input when the active bit of its block in the input table is set. Everything else
// counts as output, including a missing block, so the caller gets a direction even for an empty
// table.
void TestPortBlock::direction_data()
{
    QTest::addColumn<QByteArray>("portsIn");
    QTest::addColumn<int>("index");
    QTest::addColumn<Direction>("expected");
    QByteArray in = zeros(80);
    // Byte 10 is the flags byte of block 1 and byte 20 that of block 2.
    in[10] = char(0x81);
    in[20] = char(0x80); // RDM without the active bit
    QTest::newRow("input") << in << 1 << Direction::Input;
    QTest::newRow("rdm only is output") << in << 2 << Direction::Output;
    QTest::newRow("neither is output") << in << 0 << Direction::Output;
    QTest::newRow("empty table is output") << QByteArray() << 0 << Direction::Output;
    QTest::newRow("beyond the table") << in << 9 << Direction::Output;
}

void TestPortBlock::direction()
{
    QFETCH(QByteArray, portsIn);
    QFETCH(int, index);
    QFETCH(Direction, expected);
    QCOMPARE(PortBlocks::direction(portsIn, index), expected);
}

// Changing direction moves only the active bit between the two tables. Input flags c1 become c0
// and output flags 80 become 81, while RDM, subnet, universe and the rest stay, so switching back
// restores both tables exactly.
void TestPortBlock::swap()
{
    QByteArray in = hex("c1 01 0005 0000 000a 0064") + zeros(70);
    QByteArray out = hex("80 02 0007 00f1 0001 0000") + zeros(70);
    const QByteArray in0 = in;
    const QByteArray out0 = out;

    QVERIFY(setDirection(in, out, 0, Direction::Output));
    QCOMPARE(quint8(in[0]), quint8(0xC0));
    QCOMPARE(quint8(out[0]), quint8(0x81));
    QCOMPARE(in.mid(1), in0.mid(1));
    QCOMPARE(out.mid(1), out0.mid(1));
    QCOMPARE(PortBlocks::direction(in, 0), Direction::Output);

    // Choosing the direction the port already has changes nothing.
    QVERIFY(setDirection(in, out, 0, Direction::Output));
    // Choosing the current direction still returns true: the result tells whether the tables hold
    // the port, not whether something changed.
    QCOMPARE(quint8(out[0]), quint8(0x81));

    QVERIFY(setDirection(in, out, 0, Direction::Input));
    QCOMPARE(in, in0);
    QCOMPARE(out, out0);

    // With no input block the call fails and must leave the output table alone as well, so a port
    // is never left half switched.
    QByteArray empty;
    QVERIFY(!setDirection(empty, out, 0, Direction::Input));
    QCOMPARE(out, out0);
}

// A port without a universe is switched on by storing universe 1, and off by clearing its universe
// and its low merge byte. The flags byte is left alone in both cases. The changed column is the
// expected return value, false when there was nothing to do.
void TestPortBlock::switchOnOff_data()
{
    using D = PortBlocks::Direction;
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<D>("side");
    QTest::addColumn<double>("firmware");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QByteArray>("inAfter");
    QTest::addColumn<QByteArray>("outAfter");

    const QByteArray inPort = hex("01 00 0000 0000 0005 0064");
    const QByteArray outPort = hex("00 00 0000 0700 0000 0000");
    // An input gets universe 1 and nothing else; its merge word stays 0 and its time-out and
    // priority are kept.
    QTest::newRow("input on") << inPort << outPort << D::Input << 2.1 << true << true
                              << hex("01 00 0001 0000 0005 0064") << outPort;
    // An output also needs a merge source, or it would have nothing to send. From 2.10 the low
    // merge byte becomes 01, Network in the newer encoding. The old high byte 07 is cleared along
    // with it.
    QTest::newRow("output on, 2.10") << hex("00 00 0000 0000 0000 0000") << outPort << D::Output << 2.1 << true
                                     << true << hex("00 00 0000 0000 0000 0000") << hex("00 00 0001 0001 0000 0000");
    // Below 2.10 the classic encoding applies, where the merge byte for Merge4 is 0f.
    QTest::newRow("output on, 2.09") << hex("00 00 0000 0000 0000 0000") << outPort << D::Output << 2.09 << true
                                     << true << hex("00 00 0000 0000 0000 0000") << hex("00 00 0001 000f 0000 0000");
    // A universe already set is kept, not reset to 1, and the call reports no change.
    QTest::newRow("already on") << hex("01 00 0003 0000 0000 0000") << outPort << D::Input << 2.1 << true << false
                                << hex("01 00 0003 0000 0000 0000") << outPort;
    // The block of the side the page shows, whatever the other one holds:
    // a universe in the other table neither keeps the port on nor is cleared.
    QTest::newRow("output on beside an input universe")
        << hex("00 00 0009 0000 0000 0000") << hex("01 00 0000 0000 0000 0000") << D::Output << 2.1 << true << true
        << hex("00 00 0009 0000 0000 0000") << hex("01 00 0001 0001 0000 0000");
    QTest::newRow("input off") << hex("01 00 0003 0000 0000 0000") << hex("00 00 0004 0001 0000 0000") << D::Input
                               << 2.1 << false << true << hex("01 00 0000 0000 0000 0000")
                               << hex("00 00 0004 0001 0000 0000");
    // Switching off clears only the low merge byte, so 0701 becomes 0700. This differs from
    // switching on, which rewrites the whole word.
    QTest::newRow("output off") << hex("00 00 0000 0000 0000 0000") << hex("01 00 0004 0701 0000 0000") << D::Output
                                << 2.1 << false << true << hex("00 00 0000 0000 0000 0000")
                                << hex("01 00 0000 0700 0000 0000");
    QTest::newRow("output off beside an input universe")
        << hex("02 00 0007 0000 0000 0000") << hex("01 00 0004 0701 0000 0000") << D::Output << 2.1 << false << true
        << hex("02 00 0007 0000 0000 0000") << hex("01 00 0000 0700 0000 0000");
    // A merge byte alone, without a universe, still counts as something to switch off, so the call
    // reports a change.
    QTest::newRow("off, merge byte only") << hex("00 00 0000 0000 0000 0000") << hex("01 00 0000 0010 0000 0000")
                                          << D::Output << 2.1 << false << true << hex("00 00 0000 0000 0000 0000")
                                          << hex("01 00 0000 0000 0000 0000");
    QTest::newRow("already off") << inPort << outPort << D::Input << 2.1 << false << false << inPort << outPort;
}

void TestPortBlock::switchOnOff()
{
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    QFETCH(PortBlocks::Direction, side);
    QFETCH(double, firmware);
    QFETCH(bool, on);
    QFETCH(bool, changed);
    QFETCH(QByteArray, inAfter);
    QFETCH(QByteArray, outAfter);
    // Port 3 (index 2) of full tables; the other blocks stay untouched.
    QByteArray portsIn = QByteArray(20, '\x11') + in + QByteArray(50, '\x22');
    // The 20 bytes in front are blocks 0 and 1, and the 50 behind are blocks 3 to 7. The four fill
    // bytes differ, so a write to the wrong table or the wrong side of the block can be told
    // apart.
    QByteArray portsOut = QByteArray(20, '\x33') + out + QByteArray(50, '\x44');
    const FirmwareVersion fw = FirmwareVersion::fromFloat(firmware);
    // The firmware matters only when switching on, where it selects the merge byte to store.
    const bool result = on ? switchOn(portsIn, portsOut, 2, fw, side) : switchOff(portsIn, portsOut, 2, side);
    QCOMPARE(result, changed);
    QCOMPARE(portsIn, QByteArray(20, '\x11') + inAfter + QByteArray(50, '\x22'));
    QCOMPARE(portsOut, QByteArray(20, '\x33') + outAfter + QByteArray(50, '\x44'));
}

// Only bit 0x80 of the shown side's flags may change: switching RDM off turns 0xC1 into 0x41,
// keeping the discovery and active bits. The port need not be active for the bit to be set.
void TestPortBlock::rdmCheckBox_data()
{
    using D = PortBlocks::Direction;
    QTest::addColumn<int>("inFlags");
    QTest::addColumn<int>("outFlags");
    QTest::addColumn<D>("side");
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("inAfter");
    QTest::addColumn<int>("outAfter");
    QTest::newRow("input on") << 0x01 << 0x00 << D::Input << true << 0x81 << 0x00;
    QTest::newRow("input off") << 0x81 << 0x01 << D::Input << false << 0x01 << 0x01;
    QTest::newRow("output on") << 0x00 << 0x01 << D::Output << true << 0x00 << 0x81;
    QTest::newRow("output off") << 0x00 << 0xC1 << D::Output << false << 0x00 << 0x41;
    // The bit of the side shown, whatever else either flags byte holds.
    QTest::newRow("output on, input flags 0x02") << 0x02 << 0x01 << D::Output << true << 0x02 << 0x81;
    QTest::newRow("output off, input RDM kept") << 0x83 << 0x81 << D::Output << false << 0x83 << 0x01;
    QTest::newRow("flags otherwise 0") << 0x00 << 0x00 << D::Output << true << 0x00 << 0x80;
    QTest::newRow("already on") << 0x00 << 0x83 << D::Output << true << 0x00 << 0x83;
}

void TestPortBlock::rdmCheckBox()
{
    QFETCH(int, inFlags);
    QFETCH(int, outFlags);
    QFETCH(PortBlocks::Direction, side);
    QFETCH(bool, on);
    QFETCH(int, inAfter);
    QFETCH(int, outAfter);
    QByteArray in = zeros(80);
    QByteArray out = zeros(80);
    in[30] = char(inFlags);
    out[30] = char(outFlags);
    // The return value must say whether a flags byte changed. Setting RDM on flags 0x83, which
    // already hold the bit, therefore returns false.
    QCOMPARE(setPortRdm(in, out, 3, on, side), inFlags != inAfter || outFlags != outAfter);
    QCOMPARE(int(quint8(in[30])), inAfter);
    QCOMPARE(int(quint8(out[30])), outAfter);
    // Clears the two flags bytes just checked, so that one comparison per table covers the
    // remaining 79 bytes.
    in[30] = 0;
    out[30] = 0;
    QCOMPARE(in, zeros(80));
    QCOMPARE(out, zeros(80));
}

void TestPortBlock::shortTablesUntouched()
{
    // A table that does not hold the port's block: nothing is read or
    // written past it.
    using D = PortBlocks::Direction;
    // Both tables do hold the universe at bytes 2 and 3, yet not the whole block. The calls must
    // refuse it instead of changing the part that is there.
    QByteArray in = hex("01 00 0000");
    QByteArray out = hex("01 00 0000 00");
    for (const D side : {D::Input, D::Output}) {
        QVERIFY(!switchOn(in, out, 0, FirmwareVersion::fromFloat(2.1), side));
        QVERIFY(!switchOff(in, out, 0, side));
        QVERIFY(!setPortRdm(in, out, 0, true, side));
    }
    QCOMPARE(in, hex("01 00 0000"));
    QCOMPARE(out, hex("01 00 0000 00"));
}

// Without a device, ports 0 and 1 are active inputs and ports 2 and 3 active outputs, with
// everything else zero. Bytes 0, 10, 20 and 30 are the flags bytes of those four blocks.
void TestPortBlock::offlineTables()
{
    const auto [in, out] = PortBlocks::offlineTables();
    QByteArray expectedIn = zeros(80);
    expectedIn[0] = 1;
    expectedIn[10] = 1;
    QByteArray expectedOut = zeros(80);
    expectedOut[20] = 1;
    expectedOut[30] = 1;
    QCOMPARE(in, expectedIn);
    QCOMPARE(out, expectedOut);
    QCOMPARE(PortBlocks::direction(in, 1), Direction::Input);
    QCOMPARE(PortBlocks::direction(in, 2), Direction::Output);
}

// The offset applies to Art-Net on firmware below 2.10, outside the gateway form. For a pair of
// protocols the side decides: "sACN;Art-Net" has it for the input but not for the output.
void TestPortBlock::universeOffset_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<bool>("input");
    QTest::addColumn<double>("firmware");
    QTest::addColumn<bool>("gateway");
    QTest::addColumn<bool>("offset");

    QTest::newRow("Art-Net 2.09") << "Art-Net" << false << 2.09 << false << true;
    QTest::newRow("Art-Net 1.05") << "Art-Net" << true << 1.05 << false << true;
    QTest::newRow("Art-Net 2.10") << "Art-Net" << false << 2.1 << false << false;
    QTest::newRow("Art-Net 2.5") << "Art-Net" << false << 2.5 << false << false;
    QTest::newRow("gateway form") << "Art-Net" << false << 2.0 << true << false;
    QTest::newRow("sACN") << "sACN" << false << 2.0 << false << false;
    QTest::newRow("receive Art-Net, input") << "sACN;Art-Net" << true << 2.0 << false << true;
    QTest::newRow("receive Art-Net, output") << "sACN;Art-Net" << false << 2.0 << false << false;
    QTest::newRow("send Art-Net, output") << "Art-Net;sACN" << false << 2.0 << false << false;
}

void TestPortBlock::universeOffset()
{
    QFETCH(QString, protocol);
    QFETCH(bool, input);
    QFETCH(double, firmware);
    QFETCH(bool, gateway);
    QFETCH(bool, offset);
    const bool applies = universeOffsetApplies(protocol, input, FirmwareVersion::fromFloat(firmware), gateway);
    QCOMPARE(applies, offset);
    // Universe 0 shown is stored as 1 with the offset; a stored 0 is "off"
    // and shown as 0 either way.
    QCOMPARE(storedUniverse(0, applies), quint16(applies ? 1 : 0));
    // A stored 0 must not have the offset subtracted, as 0 - 1 would wrap to 65535 in a 16-bit
    // universe.
    QCOMPARE(shownUniverse(0, applies), quint16(0));
    // What the user sees must survive storing and loading. With the offset, 15 is stored as 16 and
    // shown as 15 again.
    for (quint16 shown : {quint16(0), quint16(1), quint16(15), quint16(255)})
        QCOMPARE(shownUniverse(storedUniverse(shown, applies), applies), shown);
}

// Old Art-Net firmware is the one row that starts at 0. It is also the case with the offset, so 0
// to 15 are stored as 1 to 16 and a stored 0 stays free to mean off. The other ranges start at 1
// and need no shift.
void TestPortBlock::universeRange_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<double>("firmware");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::newRow("Art-Net 2.09") << "Art-Net" << 2.09 << 0 << 15;
    QTest::newRow("Art-Net 2.10") << "Art-Net" << 2.1 << 1 << 255;
    QTest::newRow("AVAB/IPX") << "AVAB/IPX" << 2.5 << 1 << 12;
    QTest::newRow("AVAB/UDP") << "AVAB/UDP" << 1.0 << 1 << 32;
    QTest::newRow("ShowNet") << "ShowNet" << 1.0 << 1 << 36;
    QTest::newRow("sACN") << "sACN" << 1.0 << 1 << 65279;
    QTest::newRow("GMA2") << "GMA2" << 3.0 << 1 << 65279;
}

void TestPortBlock::universeRange()
{
    QFETCH(QString, protocol);
    QFETCH(double, firmware);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QCOMPARE(PortBlocks::universeRange(protocol, FirmwareVersion::fromFloat(firmware)),
             (UniverseRange{minimum, maximum}));
}

// Firmware 2.10 is where the newer encoding begins, but two flags outweigh it: at 2.5 a
// classic-only device still uses the classic form and a gateway its own.
void TestPortBlock::mergeEncodingChoice_data()
{
    QTest::addColumn<double>("firmware");
    QTest::addColumn<bool>("gateway");
    QTest::addColumn<bool>("classicOnly");
    QTest::addColumn<MergeEncoding>("encoding");
    QTest::newRow("2.09") << 2.09 << false << false << MergeEncoding::Classic;
    QTest::newRow("2.10") << 2.1 << false << false << MergeEncoding::HtpLtp;
    QTest::newRow("switch device 2.5") << 2.5 << false << true << MergeEncoding::Classic;
    QTest::newRow("gateway form") << 2.5 << true << false << MergeEncoding::Gateway;
}

void TestPortBlock::mergeEncodingChoice()
{
    QFETCH(double, firmware);
    QFETCH(bool, gateway);
    QFETCH(bool, classicOnly);
    QFETCH(MergeEncoding, encoding);
    QCOMPARE(mergeEncoding(FirmwareVersion::fromFloat(firmware), gateway, classicOnly), encoding);
}

// The same bit means different things per encoding. Classic uses the low half for Single (1) or
// Merge4 (2, 3 and 15 here); HtpLtp uses 0x01 for Network and 0x08 for LTP. In both the high half
// holds DMX-In1 to DMX-In4 from 0x10 up. Gateway has Profibus at 0x10 and its two inputs at 0x04
// and 0x08.
void TestPortBlock::mergeDecode_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<MergeEncoding>("encoding");
    QTest::addColumn<MergeSources>("expected");
    QTest::newRow("classic 0x3F") << 0x3F << MergeEncoding::Classic << sources({"Merge4", "DMX-In1", "DMX-In2"});
    QTest::newRow("classic 3") << 0x03 << MergeEncoding::Classic << sources({"Merge4"});
    QTest::newRow("classic 2") << 0x02 << MergeEncoding::Classic << sources({"Merge4"});
    QTest::newRow("classic 0x81") << 0x81 << MergeEncoding::Classic << sources({"Single", "DMX-In4"});
    QTest::newRow("classic 0x20") << 0x20 << MergeEncoding::Classic << sources({"DMX-In2"});
    QTest::newRow("htp 0x09") << 0x09 << MergeEncoding::HtpLtp << sources({"LTP", "Network"});
    QTest::newRow("htp 0") << 0x00 << MergeEncoding::HtpLtp << sources({});
    // 0x56 is 0x40 + 0x10 + 0x04 + 0x02. The upper two bits name inputs 3 and 1; the lower two
    // name no source here and are dropped.
    QTest::newRow("htp 0x56") << 0x56 << MergeEncoding::HtpLtp << sources({"DMX-In1", "DMX-In3"});
    QTest::newRow("gateway 0x01") << 0x01 << MergeEncoding::Gateway << sources({"Merge4"});
    QTest::newRow("gateway 0x80") << 0x80 << MergeEncoding::Gateway << sources({"Merge4"});
    // 0xD3 is 0xC3 for Merge4 plus 0x10 for Profibus. The two rows above show that a single bit of
    // 0xC3 is already read as Merge4.
    QTest::newRow("gateway 0xD3") << 0xD3 << MergeEncoding::Gateway << sources({"Merge4", "Profibus"});
    QTest::newRow("gateway 0x2C") << 0x2C << MergeEncoding::Gateway << sources({"DMX-In1", "DMX-In2"});
}

void TestPortBlock::mergeDecode()
{
    QFETCH(int, byte);
    QFETCH(MergeEncoding, encoding);
    QFETCH(MergeSources, expected);
    QVERIFY(decodeMerge(quint8(byte), encoding) == expected);
}

// Encoding writes one fixed form per source, even where decoding accepts several: classic Merge4
// is written as 15, though 2 and 3 are read as the same thing.
void TestPortBlock::mergeEncode_data()
{
    QTest::addColumn<MergeSources>("sources");
    QTest::addColumn<MergeEncoding>("encoding");
    QTest::addColumn<int>("byte");
    QTest::newRow("classic merge4") << sources({"Merge4"}) << MergeEncoding::Classic << 15;
    // Single and Merge4 share the low half of the classic byte, so only one can be stored, and
    // Merge4 takes precedence.
    QTest::newRow("classic merge4 beats single") << sources({"Merge4", "Single"}) << MergeEncoding::Classic << 15;
    QTest::newRow("classic single") << sources({"Single"}) << MergeEncoding::Classic << 1;
    QTest::newRow("classic DMX-In2") << sources({"DMX-In2"}) << MergeEncoding::Classic << 0x20;
    QTest::newRow("classic all") << sources({"Merge4", "DMX-In1", "DMX-In2", "DMX-In3", "DMX-In4"})
                                 << MergeEncoding::Classic << 0xFF;
    QTest::newRow("htp network DMX-In1") << sources({"Network", "DMX-In1"}) << MergeEncoding::HtpLtp << 0x11;
    QTest::newRow("ltp") << sources({"LTP"}) << MergeEncoding::HtpLtp << 0x08;
    QTest::newRow("gateway merge4 profibus") << sources({"Merge4", "Profibus"}) << MergeEncoding::Gateway << 0xD3;
    QTest::newRow("gateway profibus") << sources({"Profibus"}) << MergeEncoding::Gateway << 0x10;
    QTest::newRow("gateway inputs") << sources({"DMX-In1", "DMX-In2"}) << MergeEncoding::Gateway << 0x0C;
    // Sources an encoding lacks are not written.
    QTest::newRow("gateway ignores DMX-In3") << sources({"DMX-In3"}) << MergeEncoding::Gateway << 0x00;
    QTest::newRow("classic ignores network") << sources({"Network", "LTP"}) << MergeEncoding::Classic << 0x00;
}

void TestPortBlock::mergeEncode()
{
    QFETCH(MergeSources, sources);
    QFETCH(MergeEncoding, encoding);
    QFETCH(int, byte);
    QCOMPARE(int(encodeMerge(sources, encoding)), byte);
}

// The byte itself may change on the way. Classic 0x03 is read as Merge4 and written as 0x0F, which
// is read as Merge4 again.
void TestPortBlock::mergeStable()
{
    // Reading any byte and writing it back keeps every source it names.
    for (MergeEncoding e : {MergeEncoding::Classic, MergeEncoding::HtpLtp, MergeEncoding::Gateway}) {
        for (int m = 0; m < 256; ++m) {
            const MergeSources s = decodeMerge(quint8(m), e);
            const quint8 written = encodeMerge(s, e);
            QVERIFY2(decodeMerge(written, e) == s, qPrintable(QString::number(m, 16)));
            // A second pass must change nothing more, so repeated loading and saving settles after
            // the first write.
            QCOMPARE(encodeMerge(decodeMerge(written, e), e), written);
        }
    }
}

// The output image is eight ten-byte blocks followed by eight four-byte transmit entries: 80 + 32
// = 112 bytes. An entry holds subnet, universe and input priority.
void TestPortBlock::gatewayImages()
{
    QList<GatewayOutput> outputs;
    // Deriving the values from n makes each record distinct, so swapped or shifted records are
    // noticed. Fourteen records are more than the image can hold.
    for (int n = 0; n < 14; ++n) {
        GatewayOutput p;
        p.Port_Conf = 1;
        p.RX_Sub = n;
        p.RX_Uni = 0x0100 + n;
        p.Mergemode = 0x00C3;
        p.Out_Timeout = 2;
        p.Priority = 100;
        p.TX_Sub = 15 - n;
        p.TX_Uni = 0x0200 + n;
        p.DMXInPriority = 50 + n;
        outputs.append(p);
    }
    // Always eight blocks and the transmit table, whatever the record count.
    const QByteArray out = gatewayOutputImage(outputs);
    QCOMPARE(out.size(), 112);
    QCOMPARE(out.left(10), hex("01 00 0100 00c3 0002 0064"));
    QCOMPARE(out.mid(70, 10), hex("01 07 0107 00c3 0002 0064"));
    QCOMPARE(out.mid(80, 4), hex("0f 0200 32")); // output 1's transmit entry at byte 80
    // The eighth entry starts at 80 + 7 * 4 = 108: subnet 15 - 7 = 8, universe 0x0207 and priority
    // 50 + 7 = 57, which is 0x39.
    QCOMPARE(out.mid(108, 4), hex("08 0207 39"));
    QCOMPARE(gatewayOutputsFromImage(out), outputs.mid(0, 8));

    // Fewer records: zero blocks and entries for the missing ones.
    const QByteArray few = gatewayOutputImage(outputs.mid(0, 3));
    QCOMPARE(few.size(), 112);
    // Three blocks end at byte 30, so the 50 bytes up to the transmit table are zero. Its three
    // entries end at 80 + 12 = 92, which leaves 20 zero bytes.
    QCOMPARE(few.mid(30, 50), zeros(50));
    QCOMPARE(few.mid(92), zeros(20));

    QList<GatewayInput> inputs(2);
    inputs[0] = GatewayInput{1, 3, 0x0102, 5, 100};
    // Negative values check the sign handling: subnet -1 is stored as ff and priority -56 as the
    // word ffc8, and both must come back negative when the image is read.
    inputs[1] = GatewayInput{3, -1, 0xFFFF, 10, -56};
    const QByteArray in = gatewayInputImage(inputs);
    QCOMPARE(in.size(), 80);
    QCOMPARE(in.left(20), hex("01 03 0102 0000 0005 0064  03 ff ffff 0000 000a ffc8"));
    QCOMPARE(in.mid(20), zeros(60));
    QCOMPARE(gatewayInputsFromImage(in), inputs);
}

// The number of records does not depend on the image length: eight outputs or two inputs are
// returned even from a short or empty image, and records without bytes equal default ones.
void TestPortBlock::gatewayImageBounds()
{
    // A short image reads zeros beyond its end, never past it.
    const QByteArray shortImage = hex("01 02 0003 0004 0005 0006");
    const QList<GatewayOutput> outputs = gatewayOutputsFromImage(shortImage);
    QCOMPARE(outputs.size(), 8);
    QCOMPARE(outputs[0].Port_Conf, 1);
    QCOMPARE(outputs[0].Priority, 6);
    // The one block present is complete, but its transmit entry would start at byte 80, beyond
    // this ten-byte image.
    QCOMPARE(outputs[0].TX_Uni, 0);
    QCOMPARE(outputs[1], GatewayOutput());
    const QList<GatewayInput> inputs = gatewayInputsFromImage(QByteArray());
    QCOMPARE(inputs.size(), 2);
    QCOMPARE(inputs[1], GatewayInput());
    // An empty list still gives a full-sized image, so the size never depends on the record count.
    QCOMPARE(gatewayInputImage({}), zeros(80));
}

// The form is an 80-byte input table followed by an 80-byte output table, with buffer n in block n
// of both. The three buffers show a new record, an unused one and one whose reported settings must
// be kept.
void TestPortBlock::bufferForm()
{
    QList<BufferPort> buffers;
    BufferPort a;
    a.Port_Conf = 0x01;
    a.TX_Sub = 1;
    a.TX_Uni = 0x0203;
    a.In_Timeout = 4;
    // 200 does not fit a signed byte and is sent sign-extended: 200 - 256 = -56, the word ffc8.
    a.DMXInPriority = 200;
    a.RX_Sub = 5;
    a.RX_Uni = 6;
    a.Out_Timeout = 7;
    a.Priority = 100;
    // Reported unused in both directions: stays unused whatever it holds.
    BufferPort b;
    b.DMXInPriority = 100;
    b.TX_Sub = 2;
    b.Out_Timeout = 3;
    // Reported with other flags and another merge word: sent back as they are.
    BufferPort c;
    c.Port_Conf = 0x81;
    c.TX_Uni = 7;
    c.DMXInPriority = 5;
    c.RX_Mode = 0x05;
    c.RX_Uni = 8;
    c.Mergemode = 0x0001;
    // Unlike the input priority above, this output priority is a full word and appears in the form
    // as 1234.
    c.Priority = 0x1234;
    buffers << a << b << c;
    const QByteArray form = PortBlocks::bufferForm(buffers);
    QCOMPARE(form.size(), 160);
    QCOMPARE(form.left(30), hex("01 01 0203 0000 0004 ffc8  00 00 0000 0000 0000 0000  81 00 0007 0000 0000 0005"));
    // An output with a universe but no flags (an older file's record) is new.
    QCOMPARE(form.mid(80, 30), hex("02 05 0006 00c3 0007 0064  00 00 0000 0000 0000 0000  05 00 0008 0001 0000 1234"));
    // Missing buffers stay zero blocks so the packet never shifts.
    QCOMPARE(form.mid(30, 50), zeros(50));
    QCOMPARE(form.mid(110), zeros(50));
    // Buffers beyond the eighth are dropped, since a longer input table would push the output
    // table from its place at byte 80.
    QCOMPARE(PortBlocks::bufferForm(QList<BufferPort>(12)).size(), 160);
}

// The low byte is taken as signed and extended to a word. Up to 127 nothing changes; from 128 on
// the high byte becomes FF. Both 255 and -1 have the low byte FF and give the same word.
void TestPortBlock::widen_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("word");
    QTest::newRow("0") << 0 << 0x0000;
    QTest::newRow("127") << 127 << 0x007F;
    QTest::newRow("128") << 128 << 0xFF80;
    QTest::newRow("200") << 200 << 0xFFC8;
    QTest::newRow("255") << 255 << 0xFFFF;
    QTest::newRow("-1") << -1 << 0xFFFF;
}

void TestPortBlock::widen()
{
    QFETCH(int, value);
    QFETCH(int, word);
    QCOMPARE(int(widenSignedByte(value)), word);
}

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPortBlock)
#include "test_portblock.moc"
