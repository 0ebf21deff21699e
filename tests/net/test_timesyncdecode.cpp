// ArtTimeSync through the simulated devices' own decoder: what the program
// builds is read back field by field, and what is no ArtTimeSync is
// refused. No sockets.

#include "monitor/core/devicecommands.h"
#include "sim/simartnet.h"

#include <QtTest>

// Checks the packet that DeviceCommands::artTimeSync() builds by decoding it with SimArtNet, so
// builder and decoder must agree on each field. Damaged copies of a good packet must be refused
// and leave the caller's result untouched.
class TestTimeSyncDecode : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
};

void TestTimeSyncDecode::roundTrip_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::newRow("new year's eve") << QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58));
    QTest::newRow("leap day") << QDateTime(QDate(2028, 2, 29), QTime(12, 0, 1));
    // 2160 is 260 years after 1900, which does not fit into one byte.
    QTest::newRow("year past 2155") << QDateTime(QDate(2160, 6, 15), QTime(1, 2, 3));
}

void TestTimeSyncDecode::roundTrip()
{
    QFETCH(QDateTime, when);
    SimArtNet::TimeSyncRequest r;
    QVERIFY(SimArtNet::decodeArtTimeSync(DeviceCommands::artTimeSync(when), &r));
    QCOMPARE(r.prog, quint8(0xAA));
    // Years count from 1900 and months from 0: December 2024 arrives as 124 and 11.
    QCOMPARE(QDateTime(QDate(1900 + r.yearSince1900, r.month + 1, r.day), QTime(r.hour, r.minute, r.second)), when);
    // Qt counts from Monday as 1, so 31 December 2024, a Tuesday, gives 2.
    QCOMPARE(r.dayOfWeek, when.date().dayOfWeek());
    QCOMPARE(r.daylightSaving, quint8(0));
}

void TestTimeSyncDecode::refused_data()
{
    QTest::addColumn<QByteArray>("datagram");
    const QByteArray good = DeviceCommands::artTimeSync(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    QTest::newRow("one byte short") << good.left(23);
    QTest::newRow("header only") << good.left(10);
    QByteArray otherOp = good;
    // The opcode is sent low byte first, so byte 9 is its high byte.
    otherOp[9] = char(0x60);
    QTest::newRow("ArtAddress opcode") << otherOp;
    QByteArray noId = good;
    noId[0] = 'X';
    QTest::newRow("no Art-Net ID") << noId;
    QTest::newRow("empty") << QByteArray();
}

void TestTimeSyncDecode::refused()
{
    QFETCH(QByteArray, datagram);
    SimArtNet::TimeSyncRequest r;
    // No real day, so a decoder that writes before refusing is noticed.
    r.day = 99;
    QVERIFY(!SimArtNet::decodeArtTimeSync(datagram, &r));
    QCOMPARE(r.day, 99);
}

QTEST_APPLESS_MAIN(TestTimeSyncDecode)
#include "test_timesyncdecode.moc"
