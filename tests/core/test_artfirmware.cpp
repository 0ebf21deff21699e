// ArtFirmwareMaster bytes and the ArtFirmwareReply test.

#include "firmware/core/artfirmware.h"

#include <QtTest>

namespace {

// The pattern repeats every 251 bytes, which doesn't divide 1024, so blocks at different offsets
// start differently: byte 0 is 4, byte 1024 is 144. A block copied from the wrong offset is
// noticed.
QByteArray patternFile(int size)
{
    QByteArray f(size, '\0');
    for (int i = 0; i < size; ++i)
        f[i] = char((i * 7 + 3) % 251 + 1); // never zero, so padding shows
    return f;
}

// Goes through an unsigned type because char may be signed; 0xFF would otherwise compare as -1.
quint8 at(const QByteArray &d, int i)
{
    return quint8(d.at(i));
}

} // namespace

class TestArtFirmware : public QObject
{
    Q_OBJECT
private slots:
    void header();
    void blocks_data();
    void blocks();
    void firmwareLength_data();
    void firmwareLength();
    void replies_data();
    void replies();
};

// Fixed part of every packet, from the Art-Net table.
void TestArtFirmware::header()
{
    const QByteArray p = ArtFirmware::buildMaster(patternFile(3000), 1024, 1, false);
    // 40 bytes of header and 1024 bytes of data, whatever the size of the file.
    QCOMPARE(p.size(), 1064);
    // Eight bytes of ID with its closing zero, the opcode 0xF200 with the low byte first, the
    // protocol version 14 with the high byte first, then two zero bytes.
    const QByteArray expected = QByteArray::fromHex("4172742d4e657400" "00f2" "000e" "0000");
    QCOMPARE(p.left(14), expected);
    QCOMPARE(p.mid(20, 20), QByteArray(20, '\0'));
}

// Types run 0 for the first block, 1 for a middle one and 2 for the last, with 3 added for ubea. A
// file that fits into one block is marked as first, not as last.
void TestArtFirmware::blocks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("ubea");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("fileBytes"); // bytes of the file in the block; the rest is zero

    QTest::newRow("40 bytes, only block") << 40 << false << 0 << 0 << 40;
    QTest::newRow("1024 bytes, only block") << 1024 << false << 0 << 0 << 1024;
    QTest::newRow("1024 bytes ubea") << 1024 << true << 0 << 3 << 1024;
    QTest::newRow("1025 first") << 1025 << false << 0 << 0 << 1024;
    // Byte 1025 of the file stands alone in the second block, followed by 1023 zeros.
    QTest::newRow("1025 last: one byte") << 1025 << false << 1024 << 2 << 1;
    QTest::newRow("2048 first") << 2048 << false << 0 << 0 << 1024;
    // An exact multiple of 1024 ends with a full block; the block at offset 1024 is already the
    // last and no empty one follows.
    QTest::newRow("2048 last, no filling") << 2048 << false << 1024 << 2 << 1024;
    QTest::newRow("2048 ubea first") << 2048 << true << 0 << 3 << 1024;
    QTest::newRow("2048 ubea last") << 2048 << true << 1024 << 5 << 1024;
    QTest::newRow("3073 middle") << 3073 << false << 1024 << 1 << 1024;
    QTest::newRow("3073 ubea middle") << 3073 << true << 2048 << 4 << 1024;
    QTest::newRow("3073 ubea last") << 3073 << true << 3072 << 5 << 1;
}

void TestArtFirmware::blocks()
{
    QFETCH(int, size);
    QFETCH(bool, ubea);
    QFETCH(int, offset);
    QFETCH(int, type);
    QFETCH(int, fileBytes);

    const QByteArray file = patternFile(size);
    const QByteArray p = ArtFirmware::buildMaster(file, offset, 7, ubea);
    QCOMPARE(p.size(), ArtFirmware::MasterLength);
    QCOMPARE(int(at(p, 14)), type);
    // The block number comes from the caller and isn't derived from the offset, hence a 7 that
    // fits none of the offsets.
    QCOMPARE(int(at(p, 15)), 7);
    QCOMPARE(p.mid(40, fileBytes), file.mid(offset, fileBytes));
    QCOMPARE(p.mid(40 + fileBytes), QByteArray(1024 - fileBytes, '\0'));
}

void TestArtFirmware::firmwareLength_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QByteArray>("expected");

    // The field copies file offsets 1020..1023; what a file lacks is 0.
    QTest::newRow("40 bytes") << 40 << QByteArray(4, '\0');
    // The explicit length is needed, as the constructor would otherwise stop at the first zero
    // byte.
    QTest::newRow("1021 bytes") << 1021 << QByteArray("\xAA\0\0\0", 4);
    QTest::newRow("1023 bytes") << 1023 << QByteArray("\xAA\xBB\xCC\0", 4);
    QTest::newRow("4096 bytes") << 4096 << QByteArray("\xAA\xBB\xCC\xDD", 4);
}

void TestArtFirmware::firmwareLength()
{
    QFETCH(int, size);
    QFETCH(QByteArray, expected);
    QByteArray file = patternFile(size);
    // The marks replace the pattern at offsets 1020 to 1023 as far as the file reaches. A file of
    // 1021 bytes holds just the first one.
    const char marks[4] = {'\xAA', '\xBB', '\xCC', '\xDD'};
    for (int i = 0; i < 4; ++i)
        if (1020 + i < size)
            file[1020 + i] = marks[i];
    // The same four bytes in every block of the file.
    for (int offset = 0; offset < size; offset += 1024)
        QCOMPARE(ArtFirmware::buildMaster(file, offset, quint8(offset / 1024), false).mid(16, 4), expected);
}

void TestArtFirmware::replies_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<int>("type"); // -1: no reply

    // 36 bytes in total, with the type at offset 14. The variants below are copies that each
    // differ from it in one respect.
    const QByteArray good = QByteArray::fromHex("4172742d4e657400" "00f3" "000e" "0000" "00") + QByteArray(21, '\0');
    QByteArray t1 = good;
    t1[14] = 0x01;
    QByteArray tff = good;
    tff[14] = char(0xFF);
    QByteArray noId = good;
    noId.replace(0, 8, QByteArray(8, '\0'));
    QByteArray wrongLow = good;
    wrongLow[8] = 0x01;
    QByteArray master = good;
    master[9] = char(0xF2);

    QTest::newRow("block good") << good << 0;
    QTest::newRow("all good") << t1 << 1;
    QTest::newRow("fail") << tff << 0xFF;
    // Offset 14 is the last byte that is read, so 15 bytes are the shortest reply; one byte less
    // leaves no type.
    QTest::newRow("15 bytes is enough") << good.left(15) << 0;
    QTest::newRow("14 bytes is none") << good.left(14) << -1;
    QTest::newRow("byte 9 0xF3 without the ID") << noId << -1;
    QTest::newRow("opcode 0xF301") << wrongLow << -1;
    QTest::newRow("a master") << master << -1;
    QTest::newRow("empty") << QByteArray() << -1;
}

// -1 can't collide with a real type because that is an unsigned byte. A type of 0xFF is read as a
// valid reply yet isn't accepted; accepts() is called only if there is a reply.
void TestArtFirmware::replies()
{
    QFETCH(QByteArray, datagram);
    QFETCH(int, type);
    const std::optional<quint8> r = ArtFirmware::replyType(datagram);
    QCOMPARE(r ? int(*r) : -1, type);
    QCOMPARE(r && ArtFirmware::accepts(*r), type == 0 || type == 1);
}

QTEST_GUILESS_MAIN(TestArtFirmware)
#include "test_artfirmware.moc"
