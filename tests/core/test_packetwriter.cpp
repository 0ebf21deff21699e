// The writer of the outgoing packets: each field high byte first at its
// offset, and a buffer whose length never changes, whatever is written.
#include "transfer/core/packetwriter.h"

#include <QtTest>

#include <functional>

// Qt Test runs each slot once per row of the function with the same name plus _data. In fields and
// outside a row carries the write itself as a callable, so one body covers every setter.
class TestPacketWriter : public QObject
{
    Q_OBJECT
private slots:
    void fields_data();
    void fields();
    void head_data();
    void head();
    void outside_data();
    void outside();
};

using Write = std::function<void(PacketWriter &)>;
// Qt Test keeps row values by meta type, so addColumn and QFETCH need Write declared here.
Q_DECLARE_METATYPE(Write)

void TestPacketWriter::fields_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<QByteArray>("expected");
    // 0x1AB does not fit one byte: 0xAB lands at offset 1 and the 0x100 part is dropped, not
    // carried into offset 0.
    QTest::newRow("u8 low byte only") << Write([](PacketWriter &w) { w.u8(1, 0x1AB); })
                                      << QByteArray::fromHex("00ab000000000000");
    QTest::newRow("u16 high first") << Write([](PacketWriter &w) { w.u16(2, 0x1234); })
                                    << QByteArray::fromHex("0000123400000000");
    // -2 goes out as its 16-bit two's complement, 0xFFFE.
    QTest::newRow("u16 of a negative") << Write([](PacketWriter &w) { w.u16(0, -2); })
                                       << QByteArray::fromHex("fffe000000000000");
    QTest::newRow("u32 high first") << Write([](PacketWriter &w) { w.u32(4, 0x00011170); })
                                    << QByteArray::fromHex("0000000000011170");
    QTest::newRow("u32 of a negative") << Write([](PacketWriter &w) { w.u32(0, -1); })
                                       << QByteArray::fromHex("ffffffff00000000");
    QTest::newRow("bytes cut to the field") << Write([](PacketWriter &w) { w.bytes(2, 3, QByteArray("abcdef")); })
                                            << QByteArray::fromHex("0000616263000000");
    // The u32 first fills offsets 4 to 7, so the row shows that "z" (7a) replaces offset 4 alone
    // and the field's other three bytes are not zeroed.
    QTest::newRow("short bytes leave the rest") << Write([](PacketWriter &w) {
        w.u32(4, 0x11223344);
        w.bytes(4, 4, QByteArray("z"));
    }) << QByteArray::fromHex("000000007a223344");
    // 6 + 2 = 8 is the last field end that fits; the row "bytes over the end" is one byte further.
    QTest::newRow("bytes to the last byte") << Write([](PacketWriter &w) { w.bytes(6, 2, QByteArray("xyz")); })
                                            << QByteArray::fromHex("0000000000007879");
}

void TestPacketWriter::fields()
{
    QFETCH(Write, write);
    QFETCH(QByteArray, expected);
    PacketWriter w(8);
    write(w);
    QCOMPARE(w.data().toHex(' '), expected.toHex(' '));
}

void TestPacketWriter::head_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("expected");
    // The explicit 6 keeps the zeros, since without a size QByteArray would end at the first one.
    QTest::newRow("zero after the head") << QByteArray("Art") << 6 << QByteArray("Art\0\0\0", 6);
    QTest::newRow("head cut to the length") << QByteArray("Art-Net") << 4 << QByteArray("Art-");
    QTest::newRow("empty head") << QByteArray() << 3 << QByteArray(3, '\0');
}

void TestPacketWriter::head()
{
    QFETCH(QByteArray, head);
    QFETCH(int, length);
    QFETCH(QByteArray, expected);
    PacketWriter w(head, length);
    QCOMPARE(w.data(), expected);
    // length - 1 is the last valid offset, and writing there must not grow the buffer.
    w.u8(length - 1, 0x7F);
    QCOMPARE(w.data().size(), length);
}

void TestPacketWriter::outside_data()
{
    QTest::addColumn<Write>("write");
    QTest::newRow("u8 at the length") << Write([](PacketWriter &w) { w.u8(8, 0x7F); });
    QTest::newRow("u8 far behind") << Write([](PacketWriter &w) { w.u8(4096, 0x7F); });
    QTest::newRow("u8 before") << Write([](PacketWriter &w) { w.u8(-1, 0x7F); });
    // 7 + 2 = 9 passes the length 8. Offset 7 exists, yet the high byte must not be written alone.
    QTest::newRow("u16 over the end") << Write([](PacketWriter &w) { w.u16(7, 0x7F7F); });
    QTest::newRow("u16 before") << Write([](PacketWriter &w) { w.u16(-1, 0x7F7F); });
    QTest::newRow("u32 over the end") << Write([](PacketWriter &w) { w.u32(5, 0x7F7F7F7F); });
    QTest::newRow("u32 at the length") << Write([](PacketWriter &w) { w.u32(8, 0x7F7F7F7F); });
    QTest::newRow("bytes over the end") << Write([](PacketWriter &w) { w.bytes(6, 3, QByteArray("xyz")); });
    QTest::newRow("bytes at the length") << Write([](PacketWriter &w) { w.bytes(8, 1, QByteArray("x")); });
    // The last two of the four bytes would fall on offsets 0 and 1, but the field is refused
    // whole.
    QTest::newRow("bytes before") << Write([](PacketWriter &w) { w.bytes(-2, 4, QByteArray("wxyz")); });
}

void TestPacketWriter::outside()
{
#if !defined(QT_NO_DEBUG) || defined(QT_FORCE_ASSERTS)
    QSKIP("With assertions on, a field outside the packet stops the program");
#endif
    // A field that does not lie wholly inside the packet writes nothing:
    // no byte of the packet, nor its terminating zero, changes.
    QFETCH(Write, write);
    PacketWriter w(8);
    // Distinct non-zero bytes make a stray write or a cleared byte show.
    w.u32(0, 0x11223344);
    w.u32(4, 0x55667788);
    write(w);
    QCOMPARE(w.data().toHex(' '), QByteArray::fromHex("1122334455667788").toHex(' '));
    // QByteArray keeps a zero behind its last byte. A write at offset 8 would hit it without
    // changing the size or the bytes compared above.
    QCOMPARE(w.data().constData()[w.data().size()], '\0');
}

QTEST_GUILESS_MAIN(TestPacketWriter)
#include "test_packetwriter.moc"
