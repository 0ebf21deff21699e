/*
 * Checks a device's initial values, the bytes of the ArtAddress datagram, the rules for sending
 * it, the strict IPv4 parser and copying between devices. The datagram is first compared on its
 * own, straight from buildArtAddress(); makerDevice() then goes through sendArtAddress() and
 * expects the same bytes in the FakeArtNetLink. Whether and how a command is sent depends on two
 * things in the device: its IP text must be an address, and its maker decides on the layout and
 * the commands allowed.
 */
#include "model/wire/artaddress.h"
#include "model/devices/device.h"
#include "model/devices/networknode.h"
#include "model/discovery/netutil.h"
#include "sim/fakeartnetlink.h"

#include <QtTest>

class TestDevice : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void artAddress_data();
    void artAddress();
    void artAddressNames();
    void artAddressOtherMaker_data();
    void artAddressOtherMaker();
    void makerDevice_data();
    void makerDevice();
    void parseIPv4_data();
    void parseIPv4();
    void noSendToPlaceholder();
    void copyIsIndependent();
};

// Some defaults matter elsewhere: "ip unknown" is no valid address, so nothing can be sent yet,
// and "notype" does not count as the maker's product.
void TestDevice::defaults()
{
    Device d;
    QCOMPARE(d.getLongname(), QStringLiteral("longname not set"));
    QCOMPARE(d.getShortname(), QStringLiteral("shortname not set"));
    QCOMPARE(d.getLocation(), QStringLiteral("unbestimmt"));
    QCOMPARE(d.getIP(), QStringLiteral("ip unknown"));
    QCOMPARE(d.getMAC(), QStringLiteral("mac unknown"));
    QCOMPARE(d.getPort(), 0);
    QCOMPARE(d.getFirmware_vers(), 0.0f);
    QCOMPARE(d.getProduct_type(), QStringLiteral("notype"));
    QCOMPARE(int(d.getLast_conf()), 0);
    QCOMPARE(int(d.getScreen_stat()), 0);
    QCOMPARE(int(d.getBootmode()), 0);
    QCOMPARE(int(d.getRDM()), 0);
    QCOMPARE(int(d.getUBEA()), 0);
    QCOMPARE(int(d.getArtnet3()), 0);
    QCOMPARE(int(d.getWebconf()), 0);
    // The one flag among these that starts as 1.
    QCOMPARE(int(d.getDHCP()), 1);
    QCOMPARE(d.getIPconfig(), QStringLiteral("emptyconf"));
    QCOMPARE(d.getESTA(), 0);
    QCOMPARE(d.getDevicetype(), QStringLiteral("nodevtype"));
    QCOMPARE(d.getReport(), QStringLiteral("report not found"));
    QCOMPARE(d.getPort_cnt(), 0);
    QCOMPARE(d.getRevision(), QStringLiteral("1"));
    QVERIFY(d.getStatus().isEmpty());
    QCOMPARE(d.getAlive_cnt(), 0);
    QVERIFY(d.getNew_IP().isEmpty());
    QVERIFY(d.getReply_type().isEmpty());
    QVERIFY(d.getTree_label().isEmpty());
    QVERIFY(d.getDisparities().isEmpty());
    // qt_metacast() also answers for base classes, so the second check shows that a plain Device
    // is not a NetworkNode.
    QVERIFY(d.qt_metacast("Device"));
    QVERIFY(!d.qt_metacast("NetworkNode"));
}

void TestDevice::artAddress_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("identify on") << 0x04;
    QTest::newRow("identify off") << 0x02;
    QTest::newRow("factory reset") << 0x0A;
    QTest::newRow("restart") << 0x0C;
}

// The 107 bytes are a 12-byte head, 94 bytes that stay zero without names, and the command in the
// last byte, at offset 106.
void TestDevice::artAddress()
{
    QFETCH(int, command);
    const QByteArray d = ArtNet::buildArtAddress(quint8(command));
    QCOMPARE(d.size(), 107);
    // The explicit length 8 keeps the closing zero byte, which belongs to the Art-Net identifier.
    QCOMPARE(d.left(8), QByteArray("Art-Net\0", 8));
    // The opcode goes low byte first, 00 60 for 0x6000, but the protocol version high byte first,
    // 00 0e for 14.
    QCOMPARE(d.mid(8, 4), QByteArray::fromHex("0060000e"));
    QCOMPARE(d.mid(12, 94), QByteArray(94, '\0'));
    QCOMPARE(quint8(d[106]), quint8(command));
}

void TestDevice::artAddressNames()
{
    // A name longer than its field is cut and never shifts later fields.
    const QByteArray d = ArtNet::buildArtAddress(0, QByteArray(40, 'S'), QByteArray(100, 'L'));
    QCOMPARE(d.size(), 107);
    // The short name field covers offsets 14 to 31, 18 bytes. At most 17 are taken from the name,
    // so the byte at 31 stays zero and ends the string. The long name does the same in 32 to 95,
    // with 63 characters and a zero.
    QCOMPARE(d.mid(14, 17), QByteArray(17, 'S'));
    QCOMPARE(d[31], '\0');
    QCOMPARE(d.mid(32, 63), QByteArray(63, 'L'));
    QCOMPARE(d[95], '\0');
    // The bytes after the names, 96 to 106, must be untouched by the 100-character name; the last
    // of them is the command, 0 here.
    QCOMPARE(d.mid(96, 11), QByteArray(11, '\0'));
}

// The expected datagram is written out by hand: 14 head bytes, 82 name bytes, 10 tail bytes and
// the command make 107.
void TestDevice::artAddressOtherMaker_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("golden");
    // "Art-Net\0", OpAddress, version 14, NetSwitch 0x7F, BindIndex 0,
    // 18 + 64 name bytes 0, SwIn and SwOut 0x7F, SubSwitch 0x7F,
    // AcnPriority 0xFF, command.
    const QByteArray head = QByteArray::fromHex("4172742d4e6574000060000e7f00");
    const QByteArray tail = QByteArray::fromHex("7f7f7f7f7f7f7f7f7fff");
    QTest::newRow("identify on") << 0x04 << head + QByteArray(82, '\0') + tail + '\x04';
    QTest::newRow("identify off") << 0x02 << head + QByteArray(82, '\0') + tail + '\x02';
}

// The layout differs by receiver: another maker's node gets 0x7F and 0xFF in the fields that are
// zero for the maker's own devices.
void TestDevice::artAddressOtherMaker()
{
    QFETCH(int, command);
    QFETCH(QByteArray, golden);
    QCOMPARE(golden.size(), 107);
    QCOMPARE(ArtNet::buildArtAddress(quint8(command), {}, {}, ArtNet::Receiver::OtherMaker), golden);
    // The maker's devices keep their zeros.
    QCOMPARE(ArtNet::buildArtAddress(quint8(command), {}, {}, ArtNet::Receiver::Maker).mid(12, 94),
             QByteArray(94, '\0'));
}

// A plain Device is judged by its product type, whereas a NetworkNode counts as the maker's even
// with an empty one.
void TestDevice::makerDevice_data()
{
    QTest::addColumn<bool>("node");
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("maker");
    QTest::newRow("plain device, maker's OEM code") << false << "OemQuennic" << true;
    QTest::newRow("plain device, other OEM code") << false << "" << false;
    QTest::newRow("plain device, no reply yet") << false << "notype" << false;
    QTest::newRow("network node") << true << "" << true;
}

// The maker's verdict drives both the receiver layout and the commands that may go out. Factory
// reset and restart are refused for other makers; identify is allowed for all.
void TestDevice::makerDevice()
{
    QFETCH(bool, node);
    QFETCH(QString, product);
    QFETCH(bool, maker);
    std::unique_ptr<Device> d(node ? new NetworkNode : new Device);
    d->setProduct_type(product);
    QCOMPARE(d->isMakerDevice(), maker);
    QCOMPARE(d->artAddressReceiver(), maker ? ArtNet::Receiver::Maker : ArtNet::Receiver::OtherMaker);
    // The maker's commands never leave for another maker's node; the
    // loopback address would take them.
    d->setIP(QStringLiteral("127.0.0.1"));
    FakeArtNetLink link;
    if (!maker) {
        QVERIFY(!d->sendArtAddress(link, ArtNet::CmdFactoryReset));
        QVERIFY(!d->sendArtAddress(link, ArtNet::CmdRestart));
        QVERIFY(link.sent.isEmpty());
    }
    // What goes, goes through the link it is given, laid out for its receiver.
    QVERIFY(d->sendArtAddress(link, ArtNet::CmdIdentifyOn));
    // Exactly one entry also confirms that the refused commands above left nothing in the link.
    QCOMPARE(link.sent.size(), 1);
    QCOMPARE(link.sent.first().datagram,
             ArtNet::buildArtAddress(ArtNet::CmdIdentifyOn, {}, {}, d->artAddressReceiver()));
    QCOMPARE(link.sent.first().to, QHostAddress(QStringLiteral("127.0.0.1")));
    // 6454 is the UDP port of Art-Net.
    QCOMPARE(link.sent.first().port, quint16(6454));
}

// Only a complete dotted address of four numbers may pass. Short forms such as "10.0.1" and a
// trailing blank are refused, as are the placeholder texts a device can hold instead of an
// address.
void TestDevice::parseIPv4_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("address") << "192.168.0.10" << true;
    QTest::newRow("loopback") << "127.0.3.4" << true;
    QTest::newRow("placeholder") << "Added Device1" << false;
    QTest::newRow("unknown") << "ip unknown" << false;
    QTest::newRow("short") << "10.0.1" << false;
    QTest::newRow("too big") << "10.0.0.256" << false;
    QTest::newRow("empty part") << "10..0.1" << false;
    QTest::newRow("trailing") << "10.0.0.1 " << false;
    QTest::newRow("empty") << "" << false;
}

void TestDevice::parseIPv4()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QHostAddress a;
    QCOMPARE(NetUtil::parseIPv4(text, &a), valid);
    // The address is read only after a successful parse; turning it back into text must give the
    // input again.
    if (valid)
        QCOMPARE(a.toString(), text);
}

// Identify is open to a device of any maker, so the first refusal can only come from the "ip
// unknown" text.
void TestDevice::noSendToPlaceholder()
{
    FakeArtNetLink link;
    Device d;
    QVERIFY(!d.sendArtAddress(link, ArtNet::CmdIdentifyOn));
    d.setIP(QStringLiteral("Added Device3"));
    QVERIFY(!d.sendArtAddress(link, ArtNet::CmdRestart));
    // Looks at the attempts rather than the datagrams sent: the device has to give up before it
    // even calls the link.
    QVERIFY(link.attempts.isEmpty());
}

// The name is changed after assignFrom(), so a must keep "Node A" while b keeps the address it
// took over. The tree key is the short name and the IP with a blank between them.
void TestDevice::copyIsIndependent()
{
    Device a;
    a.setShortname(QStringLiteral("Node A"));
    a.setIP(QStringLiteral("10.0.0.1"));
    Device b;
    b.assignFrom(a);
    b.setShortname(QStringLiteral("Node B"));
    QCOMPARE(a.getShortname(), QStringLiteral("Node A"));
    QCOMPARE(b.getIP(), QStringLiteral("10.0.0.1"));
    QCOMPARE(b.treeKey(), QStringLiteral("Node B 10.0.0.1"));
}

QTEST_GUILESS_MAIN(TestDevice)
#include "test_device.moc"
