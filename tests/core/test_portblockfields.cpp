// Golden bytes of every field of a port block and of a transmit entry: each
// row puts the field's bytes at its offset, reads the field, writes another
// value and checks that exactly those bytes changed, in every block of a
// table whose other bytes are all distinct. Then short tables: what reads
// past the end give and that no write lands past it.

#include "model/wire/portblock.h"

#include <QtTest>

using PortBlocks::TransmitEntry;

namespace {

// Several values name overlapping bytes: Flags covers byte 0 whole while Active, Dimmer,
// RdmDiscovery and Rdm each take one bit of it; MergeWord spans the bytes of MergeHigh and
// MergeMode; TimeoutByte and SignalLoss both read the low byte of Timeout. A new value needs a
// case in get(), one in set() and rows in blockField_data().
enum class Field {
    Flags,
    Active,
    Dimmer,
    RdmDiscovery,
    Rdm,
    Subnet,
    SignedSubnet,
    Universe,
    MergeHigh,
    MergeMode,
    MergeWord,
    Timeout,
    TimeoutByte,
    Priority,
    PriorityByte,
    SignalLoss,
};

enum class EntryField { Subnet, Universe, Priority };

// No setter: the row checks the read only.
constexpr int ReadOnly = -1;

// fromHex() skips characters that are not hex digits, so a golden string may hold a space to group
// its bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// Every byte differs from its neighbours and from every golden byte below,
// so a byte written at the wrong place shows.
QByteArray distinctBytes(int size)
{
    // The bytes run upwards from 0x11, so the 112-byte image ends in 0x80. Sizes up to 256 would
    // still give distinct bytes; beyond that the values repeat.
    QByteArray t(size, '\0');
    for (int i = 0; i < size; ++i)
        t[i] = char(0x11 + i);
    return t;
}

// Widens each accessor's result to int, so one value column serves flags, 8-bit and 16-bit
// numbers, the signed sub-net and the SignalLoss enum alike.
int get(const PortBlock &b, Field field)
{
    switch (field) {
    case Field::Flags: return b.flags();
    case Field::Active: return b.active();
    case Field::Dimmer: return b.dimmerPort();
    case Field::RdmDiscovery: return b.rdmDiscovery();
    case Field::Rdm: return b.rdm();
    case Field::Subnet: return b.subnet();
    case Field::SignedSubnet: return b.signedSubnet();
    case Field::Universe: return b.universe();
    case Field::MergeHigh: return b.mergeHigh();
    case Field::MergeMode: return b.mergeMode();
    case Field::MergeWord: return b.mergeWord();
    case Field::Timeout: return b.timeout();
    case Field::TimeoutByte: return b.timeoutByte();
    case Field::Priority: return b.priority();
    case Field::PriorityByte: return b.priorityByte();
    case Field::SignalLoss: return int(b.signalLoss());
    }
    // Reached only for a value outside the enum. No row expects -1, so such a read fails its
    // comparison.
    return -1;
}

// Takes the value as the int from the row and narrows it to the setter's type. One-bit fields take
// any non-zero number as true.
void set(PortBlock &b, Field field, int v)
{
    switch (field) {
    case Field::Flags: b.setFlags(quint8(v)); return;
    case Field::Active: b.setActive(v != 0); return;
    case Field::RdmDiscovery: b.setRdmDiscovery(v != 0); return;
    case Field::Rdm: b.setRdm(v != 0); return;
    case Field::Subnet: b.setSubnet(quint8(v)); return;
    case Field::Universe: b.setUniverse(quint16(v)); return;
    case Field::MergeHigh: b.setMergeHigh(quint8(v)); return;
    case Field::MergeMode: b.setMergeMode(quint8(v)); return;
    case Field::MergeWord: b.setMergeWord(quint16(v)); return;
    case Field::Timeout: b.setTimeout(quint16(v)); return;
    case Field::TimeoutByte: b.setTimeoutByte(quint8(v)); return;
    case Field::Priority: b.setPriority(quint16(v)); return;
    case Field::PriorityByte: b.setPriorityByte(quint8(v)); return;
    case Field::SignalLoss: b.setSignalLoss(PortBlock::SignalLoss(v)); return;
    case Field::Dimmer:
    case Field::SignedSubnet: break;
    }
    // QFAIL records the failure and leaves this helper only, not the test that called it. Rows for
    // these two fields therefore carry ReadOnly, and blockField() moves on before it gets here.
    QFAIL("field has no setter");
}

int get(const TransmitEntry &e, EntryField field)
{
    switch (field) {
    case EntryField::Subnet: return e.subnet;
    case EntryField::Universe: return e.universe;
    case EntryField::Priority: return e.priority;
    }
    return -1;
}

// Changes only the entry in memory; the image gets the new bytes when the caller runs writeTo().
void set(TransmitEntry &e, EntryField field, int v)
{
    switch (field) {
    case EntryField::Subnet: e.subnet = quint8(v); return;
    case EntryField::Universe: e.universe = quint16(v); return;
    case EntryField::Priority: e.priority = quint8(v); return;
    }
}

} // namespace

// Test columns are stored by metatype, which is why both enums are declared as such. The macro has
// to stand at global scope, so it follows the end of the unnamed namespace.
Q_DECLARE_METATYPE(Field)
Q_DECLARE_METATYPE(EntryField)

class TestPortBlockFields : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs each slot with the one of the same name plus _data and runs it once per row,
    // so the two names must change together.
    void blockField_data();
    void blockField();
    void transmitField_data();
    void transmitField();
    void shortBlockRead_data();
    void shortBlockRead();
    void shortTransmitRead_data();
    void shortTransmitRead();
    void writeInsideOnly_data();
    void writeInsideOnly();
};

void TestPortBlockFields::blockField_data()
{
    // Each row must stream its cells in this order and with exactly these types; that is why enum
    // values are cast to int below. Offset counts from the start of the block, not of the table.
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("written");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("flags") << Field::Flags << 0 << hex("c3") << 0xC3 << 0x5A << hex("5a");
    QTest::newRow("active set") << Field::Active << 0 << hex("01") << 1 << 0 << hex("00");
    // A one-bit setter must keep its neighbours: 0xc2 with bit 0 set becomes 0xc3. The RDM rows
    // check the same for bit 6 (0xc1 to 0x81) and bit 7 (0xc1 to 0x41).
    QTest::newRow("active clear, other bits kept") << Field::Active << 0 << hex("c2") << 0 << 1 << hex("c3");
    QTest::newRow("dimmer set") << Field::Dimmer << 0 << hex("02") << 1 << ReadOnly << QByteArray();
    QTest::newRow("dimmer clear") << Field::Dimmer << 0 << hex("fd") << 0 << ReadOnly << QByteArray();
    QTest::newRow("rdm discovery set") << Field::RdmDiscovery << 0 << hex("c1") << 1 << 0 << hex("81");
    QTest::newRow("rdm discovery clear") << Field::RdmDiscovery << 0 << hex("bf") << 0 << 1 << hex("ff");
    QTest::newRow("rdm set") << Field::Rdm << 0 << hex("c1") << 1 << 0 << hex("41");
    QTest::newRow("rdm clear") << Field::Rdm << 0 << hex("7f") << 0 << 1 << hex("ff");
    QTest::newRow("sub-net") << Field::Subnet << 1 << hex("85") << 0x85 << 0x0F << hex("0f");
    // The same stored byte as in the row above, read as two's complement: 0x85 is 133, and 133 -
    // 256 = -123.
    QTest::newRow("signed sub-net") << Field::SignedSubnet << 1 << hex("85") << -123 << ReadOnly << QByteArray();
    // Words lie high byte first: bytes 01 02 read as 0x0102.
    QTest::newRow("universe") << Field::Universe << 2 << hex("0102") << 0x0102 << 0xFEDC << hex("fedc");
    QTest::newRow("merge high byte") << Field::MergeHigh << 4 << hex("c3") << 0xC3 << 0x01 << hex("01");
    QTest::newRow("merge mode") << Field::MergeMode << 5 << hex("f3") << 0xF3 << 0x0F << hex("0f");
    QTest::newRow("merge word") << Field::MergeWord << 4 << hex("00c3") << 0x00C3 << 0x4203 << hex("4203");
    QTest::newRow("time-out") << Field::Timeout << 6 << hex("012c") << 300 << 0x0A0B << hex("0a0b");
    // Writes byte 7 alone. The high byte of the time-out at offset 6 keeps its pattern value,
    // which the whole-table comparison checks.
    QTest::newRow("time-out low byte") << Field::TimeoutByte << 7 << hex("0a") << 10 << 0xFF << hex("ff");
    QTest::newRow("priority") << Field::Priority << 8 << hex("00c8") << 200 << 0xFFC8 << hex("ffc8");
    QTest::newRow("priority low byte") << Field::PriorityByte << 9 << hex("96") << 150 << 0x32 << hex("32");
    QTest::newRow("signal loss HOLD") << Field::SignalLoss << 7 << hex("01") << int(PortBlock::SignalLoss::Hold)
                                      << int(PortBlock::SignalLoss::Zero) << hex("02");
    // With bits 0 and 1 both set (0x03), Hold wins over Zero. Writing Off then clears both.
    QTest::newRow("signal loss HOLD before ZERO")
        << Field::SignalLoss << 7 << hex("03") << int(PortBlock::SignalLoss::Hold) << int(PortBlock::SignalLoss::Off)
        << hex("00");
    QTest::newRow("signal loss ZERO") << Field::SignalLoss << 7 << hex("02") << int(PortBlock::SignalLoss::Zero)
                                      << int(PortBlock::SignalLoss::Hold) << hex("01");
    // Reading looks at the two low bits only, so 0xfc is Off. Writing replaces the whole byte:
    // 0xfc becomes 0x02, not 0xfe.
    QTest::newRow("signal loss OFF, other bits ignored")
        << Field::SignalLoss << 7 << hex("fc") << int(PortBlock::SignalLoss::Off) << int(PortBlock::SignalLoss::Zero)
        << hex("02");
}

void TestPortBlockFields::blockField()
{
    QFETCH(Field, field);
    QFETCH(int, offset);
    QFETCH(QByteArray, stored);
    QFETCH(int, value);
    QFETCH(int, written);
    QFETCH(QByteArray, expected);

    for (int index = 0; index < PortBlock::TableBlocks; ++index) {
        // For the universe (offset 2) in block 2 this gives 2 * 10 + 2 = 22.
        const int at = index * PortBlock::Size + offset;
        QByteArray table = distinctBytes(PortBlock::TableSize);
        table.replace(at, stored.size(), stored);

        // Bytes in → field value, through every read.
        QCOMPARE(get(PortBlock::readAvailable(table, index), field), value);
        // While a block lies wholly inside the table, all three ways of reading must agree; they
        // may differ only for a cut or absent block.
        QCOMPARE(get(*PortBlock::read(table, index), field), value);
        QCOMPARE(get(PortBlock::readOrZero(table, index), field), value);
        // The expected bytes are empty in such a row, so the write half has nothing to compare
        // with.
        if (written == ReadOnly)
            continue;

        // Field value → bytes out; every other byte of the table untouched.
        PortBlock block = PortBlock::readAvailable(table, index);
        set(block, field, written);
        QVERIFY(block.writeTo(table, index));
        // Built afresh rather than copied from the table, so the stored bytes must be gone as
        // well. This needs expected to be as long as stored: a shorter one would leave a stored
        // byte in the table that is missing here.
        QByteArray want = distinctBytes(PortBlock::TableSize);
        want.replace(at, expected.size(), expected);
        QCOMPARE(table, want);
    }
}

void TestPortBlockFields::transmitField_data()
{
    QTest::addColumn<EntryField>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("written");
    QTest::addColumn<QByteArray>("expected");

    // An entry is four bytes: sub-net at 0, universe at 1 and 2, priority at 3. The universe thus
    // starts at an odd offset, again high byte first.
    QTest::newRow("transmit sub-net") << EntryField::Subnet << 0 << hex("f1") << 0xF1 << 0x07 << hex("07");
    QTest::newRow("transmit universe") << EntryField::Universe << 1 << hex("0506") << 0x0506 << 0xA0B0 << hex("a0b0");
    QTest::newRow("DMX-In priority") << EntryField::Priority << 3 << hex("96") << 150 << 0x64 << hex("64");
}

void TestPortBlockFields::transmitField()
{
    QFETCH(EntryField, field);
    QFETCH(int, offset);
    QFETCH(QByteArray, stored);
    QFETCH(int, value);
    QFETCH(int, written);
    QFETCH(QByteArray, expected);

    for (int index = 0; index < PortBlocks::GatewayOutputPorts; ++index) {
        // Output k's entry lies behind the eight blocks, at byte 80 + 4 (k - 1).
        const int at = 80 + 4 * index + offset;
        // The image holds the output blocks and the transmit table behind them, so a write with a
        // wrong base would show in either part.
        QByteArray image = distinctBytes(PortBlocks::GatewayOutputImageSize);
        image.replace(at, stored.size(), stored);

        QCOMPARE(get(TransmitEntry::read(image, index), field), value);

        TransmitEntry entry = TransmitEntry::read(image, index);
        set(entry, field, written);
        // writeTo() returns true only if the entry fits; without this check a refused write would
        // show up merely as a byte mismatch.
        QVERIFY(entry.writeTo(image, index));
        QByteArray want = distinctBytes(PortBlocks::GatewayOutputImageSize);
        want.replace(at, expected.size(), expected);
        QCOMPARE(image, want);
        // The output blocks before the table are never touched.
        QCOMPARE(PortBlock::readAvailable(image, index), PortBlock::readAvailable(want, index));
    }
}

void TestPortBlockFields::shortBlockRead_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("index");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("priority");

    // The table is distinctBytes(size): byte i holds 0x11 + i.
    QTest::newRow("empty") << 0 << 0 << QByteArray(10, '\0') << 0 << 0;
    QTest::newRow("negative index") << 80 << -1 << QByteArray(10, '\0') << 0 << 0;
    QTest::newRow("block past the end") << 80 << 8 << QByteArray(10, '\0') << 0 << 0;
    // Here index * 10 does not fit an int, so the range check has to hold without relying on that
    // product.
    QTest::newRow("huge index") << 80 << std::numeric_limits<int>::max() << QByteArray(10, '\0') << 0 << 0;
    // Block 2 starts at byte 20, which holds 0x11 + 20 = 0x25. Its universe is bytes 22 and 23
    // (0x27, 0x28), its priority bytes 28 and 29 (0x2d, 0x2e).
    QTest::newRow("whole block") << 80 << 2 << hex("25262728292a2b2c2d2e") << 0x2728 << 0x2d2e;
    QTest::newRow("port 3's flags only") << 21 << 2 << hex("25000000000000000000") << 0 << 0;
    QTest::newRow("universe cut after its high byte") << 23 << 2 << hex("25262700000000000000") << 0x2700 << 0;
    // Block 7 covers bytes 70 to 79 and byte 79 is absent, so the priority keeps its high byte
    // 0x5f and gets 0 as its low byte.
    QTest::newRow("last byte missing") << 79 << 7 << hex("575859 5a5b5c5d5e5f00") << 0x595A << 0x5F00;
}

void TestPortBlockFields::shortBlockRead()
{
    QFETCH(int, size);
    QFETCH(int, index);
    QFETCH(QByteArray, block);
    QFETCH(int, universe);
    QFETCH(int, priority);
    const QByteArray table = distinctBytes(size);
    // A byte the table lacks reads as 0, one by one: a 16-bit field cut
    // after its high byte keeps that byte.
    const PortBlock b = PortBlock::readAvailable(table, index);
    // toBytes() gives all ten bytes even for a cut block, so the zero filling is checked for the
    // fields not compared below too.
    QCOMPARE(b.toBytes(), block);
    QCOMPARE(int(b.universe()), universe);
    QCOMPARE(int(b.priority()), priority);
}

void TestPortBlockFields::shortTransmitRead_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("subnet");
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("priority");

    // The image is distinctBytes(size): byte i holds 0x11 + i.
    QTest::newRow("no transmit table") << 80 << 0 << 0 << 0 << 0;
    // Entry 7 starts at 80 + 4 * 7 = 108, where the byte is 0x11 + 108 = 0x7d. The last byte,
    // 0x80, must read as 128 and not as a negative number.
    QTest::newRow("whole entry") << 112 << 7 << 0x7D << 0x7E7F << 0x80;
    QTest::newRow("universe cut after its high byte") << 82 << 0 << 0x61 << 0x6200 << 0;
    QTest::newRow("priority missing") << 111 << 7 << 0x7D << 0x7E7F << 0;
    QTest::newRow("entry past the table") << 112 << 8 << 0 << 0 << 0;
    // Entry -1 would start at byte 76, which exists but belongs to the last output block. A check
    // of the byte position alone would let it through, so the index itself must be refused.
    QTest::newRow("negative index") << 112 << -1 << 0 << 0 << 0;
}

void TestPortBlockFields::shortTransmitRead()
{
    QFETCH(int, size);
    QFETCH(int, index);
    QFETCH(int, subnet);
    QFETCH(int, universe);
    QFETCH(int, priority);
    const TransmitEntry e = TransmitEntry::read(distinctBytes(size), index);
    QCOMPARE(int(e.subnet), subnet);
    QCOMPARE(int(e.universe), universe);
    QCOMPARE(int(e.priority), priority);
}

void TestPortBlockFields::writeInsideOnly_data()
{
    // The same size and index go to a block write and to an entry write, each with its own
    // expected result.
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("blockWritten");
    QTest::addColumn<bool>("entryWritten");

    QTest::newRow("empty") << 0 << 0 << false << false;
    // Unlike a read, a write is all or nothing: with nine of the ten bytes present, none may
    // change.
    QTest::newRow("block cut") << 79 << 7 << false << false;
    QTest::newRow("table without transmit entries") << 80 << 7 << true << false;
    // Entry 7 needs bytes 108 to 111 and the last is absent. Block 7 ends at byte 79, so it is
    // still written.
    QTest::newRow("entry cut") << 111 << 7 << true << false;
    QTest::newRow("whole image") << 112 << 7 << true << true;
    QTest::newRow("past the last block") << 80 << 8 << false << false;
    // As with the read, entry -1 would fall on bytes 76 to 79 inside the image, and the write must
    // be refused.
    QTest::newRow("negative index") << 112 << -1 << false << false;
}

void TestPortBlockFields::writeInsideOnly()
{
    QFETCH(int, size);
    QFETCH(int, index);
    QFETCH(bool, blockWritten);
    QFETCH(bool, entryWritten);
    const QByteArray before = distinctBytes(size);
    // 0xFF does not occur in the pattern at these sizes, so each byte written, rightly or wrongly,
    // differs from what was there.
    PortBlock block(std::array<quint8, PortBlock::Size>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    const TransmitEntry entry{0xFF, 0xFFFF, 0xFF};

    QByteArray table = before;
    QCOMPARE(block.writeTo(table, index), blockWritten);
    QByteArray want = before;
    // A refused write leaves want equal to before, so the comparison then proves that the table
    // kept both its bytes and its length.
    if (blockWritten)
        want.replace(index * PortBlock::Size, PortBlock::Size, QByteArray(PortBlock::Size, '\xFF'));
    QCOMPARE(table, want);

    // Starts from a fresh copy, so the block written above cannot hide or cause a difference in
    // the entry check.
    QByteArray image = before;
    QCOMPARE(entry.writeTo(image, index), entryWritten);
    want = before;
    if (entryWritten)
        want.replace(80 + 4 * index, 4, QByteArray(4, '\xFF'));
    QCOMPARE(image, want);
}

// Gives a main() without an application object; the tests work on byte arrays and need no event
// loop. The .moc include must follow because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(TestPortBlockFields)
#include "test_portblockfields.moc"
