// The patch-list packet's bytes and the evaluation of the device's answer.

#include "dialogs/core/patchlistpacket.h"
#include "dialogs/core/patchtable.h"

#include <QtTest>

using namespace PatchListPacket;
// Lets a QList<Datagram> travel in a QVariant, which is how the test rows are stored. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(PatchListPacket::Datagram)

namespace {

// Channel k holds first + k, so numbered(0) is the identity table and any other argument gives a
// table that differs from it in every channel.
QByteArray numbered(quint16 first)
{
    QByteArray t(1024, '\0');
    for (int k = 1; k <= 512; ++k)
        PatchTables::setEntry(t, k, quint16(first + k));
    return t;
}

// A reply as a device sends it, built byte by byte.
QByteArray reply(quint8 status, quint8 port, quint8 index, const QByteArray &table = numbered(0), int length = 1088)
{
    QByteArray r(1088, '\0');
    // The explicit length 8 keeps the id's closing zero, which a plain string conversion would cut
    // off.
    r.replace(0, 8, QByteArray("Art-Net\0", 8));
    r[8] = char(0x5B);
    r[9] = char(0x51);
    r[11] = 14;
    // The fields that vary: status at 16, zero-based port at 56, table index at 57 and the table
    // from 64 on, which makes 64 + 1024 = 1088 bytes.
    r[16] = char(status);
    r[56] = char(port);
    r[57] = char(index);
    r.replace(64, 1024, table);
    return r.left(length);
}

const QHostAddress Device(QStringLiteral("127.0.1.7"));
const QHostAddress Other(QStringLiteral("127.0.1.8"));

} // namespace

class TestPatchListPacket : public QObject
{
    Q_OBJECT
private slots:
    void header_data();
    void header();
    void writeCarriesTable();
    void readRequestZeros();
    void tableIndices_data();
    void tableIndices();
    void writeReply_data();
    void writeReply();
    void readReply_data();
    void readReply();
};

void TestPatchListPacket::header_data()
{
    QTest::addColumn<bool>("brontel");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QByteArray>("expected"); // bytes 0-63

    // Builds bytes 0-63: the oem pair at 14 and again at 18, the command at 16, the time at 20-23,
    // a 32-byte name field at 24 (20 characters and 12 zeros), then port, index and flag at 56-58.
    // The read rows pass 0 for command, time and flag.
    auto head = [](const char *oem, quint8 command, const char *time, quint8 port, quint8 index, quint8 flag) {
        QByteArray h = QByteArray("Art-Net\0", 8) + QByteArray::fromHex("5c51000e0000") + QByteArray::fromHex(oem)
            + QByteArray(1, char(command)) + QByteArray(1, '\0') + QByteArray::fromHex(oem) + QByteArray::fromHex(time)
            + QByteArray("Default linear patch") + QByteArray(12, '\0') + QByteArray(1, char(port))
            + QByteArray(1, char(index)) + QByteArray(1, char(flag)) + QByteArray(5, '\0');
        return h;
    };
    // Port 2 goes out as 1, and source 23 as index 23 - 5 = 18.
    QTest::newRow("Brontel port 2, universe 3, write") << true << 2 << 23 << true << head("7a41", 1, "6553f100", 1, 18, 1);
    // For LTP the port byte is 0xF0 in place of 5 - 1 = 4.
    QTest::newRow("QuennicRM LTP write") << false << 5 << 50 << true << head("7d71", 1, "6553f100", 0xF0, 16, 1);
    QTest::newRow("QuennicRM port 13 source 13 write") << false << 13 << 13 << true << head("7d71", 1, "6553f100", 12, 12, 1);
    QTest::newRow("Brontel SLX read") << true << 8 << 15 << false << head("7a41", 0, "00000000", 7, 14, 0);
    QTest::newRow("QuennicRM universe 15 read") << false << 1 << 35 << false << head("7d71", 0, "00000000", 0, 30, 0);
}

void TestPatchListPacket::header()
{
    QFETCH(bool, brontel);
    QFETCH(int, port);
    QFETCH(int, source);
    QFETCH(bool, write);
    QFETCH(QByteArray, expected);
    const QByteArray p = write ? buildWrite(brontel, port, source, numbered(0), 0x6553F100u)
                               : buildRead(brontel, port, source);
    QCOMPARE(p.size(), 1088);
    // Compared as hex text so that a mismatch prints readable bytes.
    QCOMPARE(p.left(64).toHex(' '), expected.toHex(' '));
}

void TestPatchListPacket::writeCarriesTable()
{
    // These entries run up to 612: the builder passes the table through without limiting it to
    // 512.
    const QByteArray table = numbered(100);
    const QByteArray p = buildWrite(true, 2, 23, table, 1);
    QCOMPARE(p.mid(64), table);
    // The send time is the parameter, big-endian.
    QCOMPARE(p.mid(20, 4).toHex(), QByteArray("00000001"));
}

void TestPatchListPacket::readRequestZeros()
{
    const QByteArray r = buildRead(false, 3, 24);
    QCOMPARE(r.at(16), '\0');
    QCOMPARE(r.mid(20, 4), QByteArray(4, '\0'));
    // From byte 58 on a read request is zeros, the flag and the whole table area.
    QCOMPARE(r.mid(58), QByteArray(1088 - 58, '\0'));
    // Same header and name as a write.
    const QByteArray w = buildWrite(false, 3, 24, numbered(0), 77);
    // The three slices leave out what a write sets differently: the command at 16, the time at
    // 20-23 and everything from 58 on.
    QCOMPARE(r.left(16), w.left(16));
    QCOMPARE(r.mid(17, 3), w.mid(17, 3));
    QCOMPARE(r.mid(24, 34), w.mid(24, 34));
}

void TestPatchListPacket::tableIndices_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("index");
    // Sources 1, 14 and 15 map to source - 1, universe slots 21 and 35 to source - 5. LTP shares
    // index 16 with universe slot 1, so an index alone does not tell those two apart. A source
    // without a table gives -1.
    QTest::newRow("port 1") << 1 << 0;
    QTest::newRow("Profibus") << 14 << 13;
    QTest::newRow("cue/SLX") << 15 << 14;
    QTest::newRow("universe 1") << 21 << 16;
    QTest::newRow("universe 15") << 35 << 30;
    QTest::newRow("LTP") << 50 << 16;
    QTest::newRow("nothing") << 0 << -1;
    QTest::newRow("between") << 20 << -1;
}

void TestPatchListPacket::tableIndices()
{
    QFETCH(int, source);
    QFETCH(int, index);
    QCOMPARE(PatchTables::tableIndex(source), index);
}

void TestPatchListPacket::writeReply_data()
{
    QTest::addColumn<QList<Datagram>>("received");
    // Outcomes travel as int, because QFETCH must name the column's exact type and int needs no
    // metatype declaration for the enum.
    QTest::addColumn<int>("outcome");
    using O = WriteOutcome;
    // Carries the right id, another opcode and 1 in the bytes after it. Byte 16 would read as
    // success, so the opcode has to be what rejects it.
    const QByteArray foreign = QByteArray("Art-Net\0", 8) + QByteArray::fromHex("0021") + QByteArray(200, '\1');
    QTest::newRow("status 1") << QList<Datagram>{{reply(1, 1, 18), Device}} << int(O::Success);
    QTest::newRow("status 0") << QList<Datagram>{{reply(0, 1, 18), Device}} << int(O::Success);
    QTest::newRow("status 2") << QList<Datagram>{{reply(2, 1, 18), Device}} << int(O::WriteError);
    QTest::newRow("status FF") << QList<Datagram>{{reply(0xFF, 1, 18), Device}} << int(O::Error);
    QTest::newRow("nothing") << QList<Datagram>{} << int(O::NoReply);
    // 17 bytes is the shortest datagram that still contains the status at byte 16.
    QTest::newRow("17 bytes count") << QList<Datagram>{{reply(1, 1, 18).left(17), Device}} << int(O::Success);
    QTest::newRow("16 bytes do not") << QList<Datagram>{{reply(1, 1, 18).left(16), Device}} << int(O::NoReply);
    // Any other datagram is no answer, whatever its byte 16 says.
    QTest::newRow("only a foreign datagram") << QList<Datagram>{{foreign, Device}} << int(O::NoReply);
    QTest::newRow("foreign first, reply after") << QList<Datagram>{{foreign, Device}, {reply(2, 1, 18), Device}}
                                                << int(O::WriteError);
    QTest::newRow("reply from another sender") << QList<Datagram>{{reply(1, 1, 18), Other}} << int(O::NoReply);
    QByteArray noId = reply(1, 1, 18);
    noId[0] = 'X';
    QTest::newRow("reply opcode without Art-Net id") << QList<Datagram>{{noId, Device}} << int(O::NoReply);
    // The first datagram that counts as a reply decides; the success behind it changes nothing.
    QTest::newRow("first of two replies") << QList<Datagram>{{reply(0xFF, 1, 18), Device}, {reply(1, 1, 18), Device}}
                                          << int(O::Error);
}

void TestPatchListPacket::writeReply()
{
    QFETCH(QList<Datagram>, received);
    QFETCH(int, outcome);
    QCOMPARE(int(evaluateWrite(received, Device)), outcome);
}

void TestPatchListPacket::readReply_data()
{
    QTest::addColumn<QList<Datagram>>("received");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("setsFlag");
    QTest::addColumn<bool>("setsLtp");
    QTest::addColumn<bool>("isDefault");
    using O = ReadOutcome;
    // Has the full reply length, 8 + 2 + 1078 = 1088, and status 0, so neither length nor status
    // could reject it in place of the opcode.
    const QByteArray foreign = QByteArray("Art-Net\0", 8) + QByteArray::fromHex("0021") + QByteArray(1078, '\0');
    QTest::newRow("own port, index 4") << QList<Datagram>{{reply(0, 2, 4, numbered(3)), Device}} << 3 << 5
                                       << int(O::Stored) << 4 << true << false << false;
    // An identity table is stored and flagged like another one; isDefault just reports it.
    QTest::newRow("identity table") << QList<Datagram>{{reply(0, 2, 23), Device}} << 3 << 24 << int(O::Stored) << 23
                                    << true << false << true;
    // A read accepts status 2, the value that evaluateWrite turns into WriteError.
    QTest::newRow("status 2 stores") << QList<Datagram>{{reply(2, 0, 0, numbered(1)), Device}} << 1 << 1
                                     << int(O::Stored) << 0 << true << false << false;
    QTest::newRow("status FF") << QList<Datagram>{{reply(0xFF, 2, 4), Device}} << 3 << 5 << int(O::Error) << -1
                               << false << false << false;
    QTest::newRow("status 3") << QList<Datagram>{{reply(3, 2, 4), Device}} << 3 << 5 << int(O::Error) << -1 << false
                              << false << false;
    // Port byte 5 is port 6, while port 3 was asked. The right device did answer, so this is Error
    // and not NoReply.
    QTest::newRow("other port") << QList<Datagram>{{reply(0, 5, 4), Device}} << 3 << 5 << int(O::Error) << -1 << false
                                << false << false;
    // A port has 31 tables, so 30 is the last valid index.
    QTest::newRow("index 31") << QList<Datagram>{{reply(0, 2, 31), Device}} << 3 << 5 << int(O::Error) << -1 << false
                              << false << false;
    QTest::newRow("index 30") << QList<Datagram>{{reply(0, 2, 30, numbered(2)), Device}} << 3 << 35
                              << int(O::Stored) << 30 << true << false << false;
    // A write's reply may end right after the status, but a read's reply needs all 1088 bytes.
    QTest::newRow("short reply") << QList<Datagram>{{reply(0, 2, 4).left(1087), Device}} << 3 << 5 << int(O::Error)
                                 << -1 << false << false << false;
    QTest::newRow("other sender") << QList<Datagram>{{reply(0, 2, 4), Other}} << 3 << 5 << int(O::NoReply) << -1
                                  << false << false << false;
    QTest::newRow("foreign first") << QList<Datagram>{{foreign, Device}, {reply(0, 2, 4, numbered(3)), Device}} << 3
                                   << 5 << int(O::Stored) << 4 << true << false << false;
    QTest::newRow("foreign only") << QList<Datagram>{{foreign, Device}} << 3 << 5 << int(O::NoReply) << -1 << false
                                  << false << false;
    // With port byte 0xF0 the table is meant for the LTP store and index stays -1. If the device
    // answers with the port's own number, as in the last row, index 16 is reported too. Neither
    // case sets a flag.
    QTest::newRow("LTP status 0, port F0") << QList<Datagram>{{reply(0, 0xF0, 16, numbered(5)), Device}} << 3 << 50
                                           << int(O::Stored) << -1 << false << true << false;
    QTest::newRow("LTP status 1, port F0") << QList<Datagram>{{reply(1, 0xF0, 16), Device}} << 3 << 50
                                           << int(O::Error) << -1 << false << false << false;
    QTest::newRow("LTP status 0, own port") << QList<Datagram>{{reply(0, 2, 16, numbered(5)), Device}} << 3 << 50
                                            << int(O::Stored) << 16 << false << true << false;
}

void TestPatchListPacket::readReply()
{
    QFETCH(QList<Datagram>, received);
    QFETCH(int, port);
    QFETCH(int, source);
    QFETCH(int, outcome);
    QFETCH(int, index);
    QFETCH(bool, setsFlag);
    QFETCH(bool, setsLtp);
    QFETCH(bool, isDefault);
    const ReadResult r = evaluateRead(received, Device, port, source);
    QCOMPARE(int(r.outcome), outcome);
    QCOMPARE(r.index, index);
    QCOMPARE(r.setsFlag, setsFlag);
    QCOMPARE(r.setsLtp, setsLtp);
    QCOMPARE(r.isDefault, isDefault);
    // The rows that expect Stored have the reply as their last datagram; a new row with something
    // after it would compare the wrong bytes.
    if (r.outcome == ReadOutcome::Stored)
        QCOMPARE(r.table, received.last().bytes.mid(64, 1024));
}

QTEST_GUILESS_MAIN(TestPatchListPacket)
#include "test_patchlistpacket.moc"
