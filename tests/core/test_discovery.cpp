/*
 * Checks the device discovery logic through direct function calls, with datagrams made in memory.
 * Poll scheduling is replayed by feeding the counter each step returns into the next call, so a
 * whole run becomes one line of text to compare. Received datagrams are sorted into kinds by their
 * opcode, and the address text is then derived from kind, datagram and sender together. Qt Test
 * runs a slot once for each row of the slot that has the same name plus _data.
 */
#include "model/wire/artpoll.h"
#include "model/discovery/discovery.h"

#include <QtTest>

using Discovery::Kind;
using Discovery::PollStep;

// The class has no data members, so a row relies on nothing that an earlier row left in it.
class TestDiscovery : public QObject
{
    Q_OBJECT
private slots:
    void schedule_data();
    void schedule();
    void artPoll_data();
    void artPoll();
    void broadcast_data();
    void broadcast();
    void classify_data();
    void classify();
    void ipText_data();
    void ipText();
    void typeStrings();
};

// One token per cycle: B (broadcast), U<index> (unicast) or R (reset), the
// Flags digit, then L or S for the pause. Cycles run from counter 0.
static QString runSchedule(int listSize, int cycles)
{
    QStringList out;
    int counter = 0;
    for (int i = 0; i < cycles; ++i) {
        const PollStep s = Discovery::pollStep(counter, listSize);
        QString t;
        switch (s.action) {
        case PollStep::Broadcast:
            t = QStringLiteral("B%1").arg(s.flags);
            break;
        case PollStep::Unicast:
            t = QStringLiteral("U%1:%2").arg(s.index).arg(s.flags);
            break;
        case PollStep::Reset:
            // A reset token has no flags digit, so the expected text reads RS.
            t = QStringLiteral("R");
            break;
        }
        t += s.longPause ? QLatin1Char('L') : QLatin1Char('S');
        out.append(t);
        // The returned counter is all that links one cycle to the next. Without this line every
        // cycle would repeat the step for counter 0.
        counter = s.counter;
    }
    return out.join(QLatin1Char(' '));
}

// The row comments count cycles from 1 while the counter starts at 0, so cycle 15 is the one
// entered with counter 14. Device 12 would be due there (14 - 2) and the broadcast takes its
// place. With thirty devices, cycle 30 does the same to device 27.
void TestDiscovery::schedule_data()
{
    QTest::addColumn<int>("listSize");
    QTest::addColumn<int>("cycles");
    QTest::addColumn<QString>("expected");

    // Counters 0 and 1 broadcast and counter 2 polls device 0, so the index is the counter minus
    // 2. Counter 5 lies past the last device and resets, and the next cycle broadcasts from
    // counter 0 again. Pauses are long for counters 0 to 2 and short for 3 to 5.
    QTest::newRow("three devices") << 3 << 9
        << "B2L B2L U0:3L U1:3S U2:3S RS B2L B2L U0:3L";
    // Cycle 15 broadcasts instead of polling device 12, cycle 16 resets:
    // device 12 is reached only by broadcasts.
    QTest::newRow("thirteen devices") << 13 << 18
        << "B2L B2L U0:3L U1:3S U2:3S U3:3S U4:3S U5:3S U6:3S U7:3S U8:3S U9:3S "
           "U10:3S U11:3S B3S RS B2L B2L";
    // With nothing to poll, these cycles broadcast with flags 2 and do not reset at counter 2,
    // where listSize + 2 would be reached. The short pause from the fourth cycle on shows that the
    // counter still advances.
    QTest::newRow("empty list") << 0 << 5 << "B2L B2L B2L B2S B2S";
    QTest::newRow("one device") << 1 << 6 << "B2L B2L U0:3L RS B2L B2L";
    // Counter 25 on entry pauses long in the middle of a pass; cycle 30 is a
    // multiple of 15 and broadcasts.
    QTest::newRow("thirty devices")
        << 30 << 31
        << "B2L B2L U0:3L U1:3S U2:3S U3:3S U4:3S U5:3S U6:3S U7:3S U8:3S U9:3S "
           "U10:3S U11:3S B3S U13:3S U14:3S U15:3S U16:3S U17:3S U18:3S U19:3S "
           "U20:3S U21:3S U22:3S U23:3L U24:3S U25:3S U26:3S B3S U28:3S";
}

void TestDiscovery::schedule()
{
    QFETCH(int, listSize);
    QFETCH(int, cycles);
    QFETCH(QString, expected);
    QCOMPARE(runSchedule(listSize, cycles), expected);
}

void TestDiscovery::artPoll_data()
{
    QTest::addColumn<int>("flags");
    QTest::newRow("first cycles") << 2;
    QTest::newRow("following") << 3;
}

void TestDiscovery::artPoll()
{
    QFETCH(int, flags);
    const QByteArray d = ArtNet::buildArtPoll(quint8(flags));
    QCOMPARE(d.size(), 14);
    // The explicit length keeps the NUL that ends the identifier; without it the expected array
    // would have only 7 bytes.
    QCOMPARE(d.left(8), QByteArray("Art-Net\0", 8));
    // The two fields differ in byte order: opcode 0x2000 goes low byte first as 00 20, protocol
    // version 14 high byte first as 00 0e.
    QCOMPARE(d.mid(8, 4), QByteArray::fromHex("0020000e"));
    QCOMPARE(int(quint8(d[12])), flags);
    QCOMPARE(d[13], '\0');
}

// The expected address is the interface address with every bit set that is clear in the netmask.
// For /20 the third octet becomes 37 | 15 = 47 and the last one 255.
void TestDiscovery::broadcast_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("netmask");
    QTest::addColumn<QString>("expected");
    QTest::newRow("/8") << "10.1.2.3" << "255.0.0.0" << "10.255.255.255";
    QTest::newRow("/16") << "172.16.5.4" << "255.255.0.0" << "172.16.255.255";
    QTest::newRow("/24") << "192.168.172.20" << "255.255.255.0" << "192.168.172.255";
    // Netmasks beyond whole octets get their own broadcast address.
    QTest::newRow("/25") << "192.168.0.200" << "255.255.255.128" << "192.168.0.255";
    QTest::newRow("/25 low") << "192.168.0.20" << "255.255.255.128" << "192.168.0.127";
    QTest::newRow("/20") << "10.20.37.1" << "255.255.240.0" << "10.20.47.255";
    QTest::newRow("loopback") << "127.0.0.1" << "255.0.0.0" << "127.255.255.255";
    // An empty string makes a null QHostAddress, and without a netmask no broadcast address may
    // come out.
    QTest::newRow("no netmask") << "10.1.2.3" << "" << "";
    QTest::newRow("IPv6") << "fe80::1" << "ffff:ffff:ffff:ffff::" << "";
}

void TestDiscovery::broadcast()
{
    QFETCH(QString, address);
    QFETCH(QString, netmask);
    QFETCH(QString, expected);
    const QHostAddress b = Discovery::broadcastAddress(QHostAddress(address), QHostAddress(netmask));
    // A null result is turned into an empty string, which compares equal to the "" of the table.
    QCOMPARE(b.isNull() ? QString() : b.toString(), expected);
}

// Zero-filled datagram with the opcode at offsets 8 (low byte) and 9 (high byte). Each part is
// written only if it fits, so size 9 yields the identifier and the low byte but no high byte.
static QByteArray withOpcode(int size, quint8 lo, quint8 hi)
{
    QByteArray d(size, '\0');
    if (size >= 8)
        d.replace(0, 8, QByteArray("Art-Net\0", 8));
    if (size > 8)
        d[8] = char(lo);
    if (size > 9)
        d[9] = char(hi);
    return d;
}

void TestDiscovery::classify_data()
{
    QTest::addColumn<QByteArray>("datagram");
    // The enum travels as int, so the column needs no metatype for Kind.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("dmx");
    QTest::newRow("ArtPollReply") << withOpcode(239, 0x00, 0x21) << int(Kind::ArtReply) << false;
    QTest::newRow("QUV-Reply") << withOpcode(800, 0x52, 0x51) << int(Kind::QuvReply) << false;
    QTest::newRow("QUV-State") << withOpcode(100, 0x54, 0x51) << int(Kind::QuvState) << false;
    QTest::newRow("QUV-DimReply") << withOpcode(100, 0x57, 0x51) << int(Kind::QuvDimReply) << false;
    QTest::newRow("QUV-QNRMReply") << withOpcode(100, 0x59, 0x51) << int(Kind::QuvQnrmReply) << false;
    QTest::newRow("QUV-CXReply") << withOpcode(100, 0x55, 0x51) << int(Kind::QuvCxReply) << false;
    QTest::newRow("own ArtPoll") << withOpcode(14, 0x00, 0x20) << int(Kind::None) << false;
    QTest::newRow("ArtDmx") << withOpcode(530, 0x00, 0x50) << int(Kind::None) << true;
    // Opcode 0x5021 counts as DMX as well, so the low byte need not be 0.
    QTest::newRow("0x50 high byte") << withOpcode(20, 0x21, 0x50) << int(Kind::None) << true;
    QTest::newRow("ten bytes") << withOpcode(10, 0x00, 0x21) << int(Kind::ArtReply) << false;
    // Too short for an opcode: never read past the end, never DMX.
    QTest::newRow("nine bytes") << withOpcode(9, 0x00, 0x21) << int(Kind::None) << false;
    QTest::newRow("five bytes") << QByteArray("Art-N") << int(Kind::None) << false;
    QTest::newRow("empty") << QByteArray() << int(Kind::None) << false;
}

void TestDiscovery::classify()
{
    QFETCH(QByteArray, datagram);
    QFETCH(int, kind);
    QFETCH(bool, dmx);
    QCOMPARE(int(Discovery::classify(datagram)), kind);
    QCOMPARE(Discovery::isDmx(datagram), dmx);
}

void TestDiscovery::ipText_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("expected");

    // The address is at offsets 10 to 13. Values above 127, such as 192, would turn negative if
    // the bytes were read as signed char.
    QByteArray reply = withOpcode(239, 0x00, 0x21);
    reply[10] = char(192);
    reply[11] = char(168);
    reply[12] = char(0);
    reply[13] = char(200);
    QTest::newRow("reply field, not sender") << reply << "10.0.0.9" << "192.168.0.200";
    QTest::newRow("shortest reply") << reply.left(207) << "10.0.0.9" << "192.168.0.200";
    // All four address bytes are present, but below 207 bytes the text stays empty and does not
    // fall back to the sender.
    QTest::newRow("reply too short") << reply.left(206) << "10.0.0.9" << "";

    // Here the address is at offsets 16 to 19, which makes 20 bytes the shortest usable length.
    QByteArray quv = withOpcode(800, 0x52, 0x51);
    quv[16] = char(10);
    quv[17] = char(255);
    quv[18] = char(128);
    quv[19] = char(7);
    QTest::newRow("QUV-Reply address bytes") << quv << "10.0.0.9" << "10.255.128.7";
    QTest::newRow("QUV-Reply twenty bytes") << quv.left(20) << "10.0.0.9" << "10.255.128.7";
    QTest::newRow("QUV-Reply too short") << quv.left(19) << "10.0.0.9" << "";

    const QByteArray state = withOpcode(40, 0x54, 0x51);
    QTest::newRow("QUV-State sender") << state << "10.0.0.9" << "10.0.0.9";
    // An IPv4 address mapped into IPv6 must come out in plain dotted form.
    QTest::newRow("mapped sender") << state << "::ffff:10.0.0.9" << "10.0.0.9";
    QTest::newRow("QNRM sender") << withOpcode(10, 0x59, 0x51) << "127.0.3.4" << "127.0.3.4";
}

void TestDiscovery::ipText()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QString, sender);
    QFETCH(QString, expected);
    const Kind kind = Discovery::classify(datagram);
    QCOMPARE(Discovery::ipText(kind, datagram, QHostAddress(sender)), expected);
}

void TestDiscovery::typeStrings()
{
    QCOMPARE(Discovery::typeString(Kind::ArtReply), QStringLiteral("Art-Reply"));
    QCOMPARE(Discovery::typeString(Kind::QuvReply), QStringLiteral("QUV-Reply"));
    QCOMPARE(Discovery::typeString(Kind::QuvState), QStringLiteral("QUV-State"));
    QCOMPARE(Discovery::typeString(Kind::QuvDimReply), QStringLiteral("QUV-DimReply"));
    QCOMPARE(Discovery::typeString(Kind::QuvQnrmReply), QStringLiteral("QUV-QNRMReply"));
    QCOMPARE(Discovery::typeString(Kind::QuvCxReply), QStringLiteral("QUV-CXReply"));
    QCOMPARE(Discovery::typeString(Kind::None), QStringLiteral("no opcode"));
}

// Runs the slots under a QCoreApplication. The moc file is included below because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDiscovery)
#include "test_discovery.moc"
