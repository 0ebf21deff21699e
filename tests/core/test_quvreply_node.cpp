/*
 * Builds reply byte strings with chosen values at fixed offsets, decodes each against a listed
 * device object and compares the getters of the object that results. The byte builder and the
 * decode wrapper come from the included helpers; decoding either fills the listed object or hands
 * back a new one, which is why the tests look at the outcome's current object. What a reply can
 * change depends on its length, on the product name and firmware of the listed object and on
 * single bits or codes in the bytes. Most tests are a table function plus a test function that Qt
 * Test runs once per row, and no state is shared between rows.
 */
#include "devicehelpers.h"
#include "quvreplybytes.h"

#include <QtTest>

#include <climits>

using namespace QuvBytes;

namespace {

// The product name and firmware matter beyond identification: flagBytes, pin and infoRecord show
// the same bytes decoded differently for different pairs. The defaults give the plain rules, with
// firmware 1.0 lying outside the range between 2 and 3 that switches some fields.
std::unique_ptr<NetworkNode> listedNode(const QString &product = QStringLiteral("OemQuvPikkel"), float firmware = 1.0f)
{
    auto n = std::make_unique<NetworkNode>();
    n->setIP(QStringLiteral("127.0.0.5"));
    n->setProduct_type(product);
    n->setFirmware_vers(firmware);
    return n;
}

// A node that stays a node (no product class), decoded from `reply`.
DeviceInfo infoOf(const Reply &reply, const QString &product = QStringLiteral("OemQuvPikkel"), float firmware = 1.0f)
{
    // The node lives only for this call. The record is returned by value, so it outlives both the
    // node and the outcome.
    auto n = listedNode(product, firmware);
    Outcome o = decode(reply, n.get());
    return qobject_cast<NetworkNode *>(o.current)->getDeviceInfo();
}

// Tail values written into every reply of the gate test, and different
// values preset on the listed object.
Reply tailReply(int length)
{
    // The values are written at full offsets whatever the length, so a short reply relies on the
    // builder dropping what lies past its end. A text that straddles the end is cut: with length
    // 835 the bytes 830 to 834 hold "lumi.", and that is what the domain must read.
    Reply r(length);
    // Byte 788 gets 0xEE, a value that no expectation contains, so reading the RDM option one byte
    // too early shows up. The option itself is the 5 at 789.
    r.u16(786, 300).u8(788, 0xEE).u8(789, 5).u16(790, 255).u16(792, 256);
    r.ip(794, 127, 0, 0, 9).u16(798, 789);
    // One word feeds two fields: the low four bits of 0x0153 are 3, which reads as "ERROR", and
    // the rest, 0x0150, is the set of log outputs.
    r.u16(800, 0x0153).s32(802, 7);
    r.u8(806, 0x01).u8(807, 0x08 | 0x10 | 0x40);
    r.u8(808, 0x00).u8(809, 0x05).u8(811, 0x03);
    r.ip(812, 127, 0, 0, 53).ip(816, 127, 0, 0, 77).u16(820, 5555);
    r.text(830, "lumi.example").text(894, "scopeA");
    return r;
}

// Each preset differs from the value tailReply writes for the same field, and from the default
// where a missing field gets one. A row can therefore tell three results apart: taken from the
// reply, set to a default, or left alone. Keep the values distinct when changing either function.
std::unique_ptr<Quennic3> presetQuennic3()
{
    auto q = std::make_unique<Quennic3>();
    // tailGates requires that decoding fills this very object and does not replace it, so the
    // class and the product name have to agree.
    q->setIP(QStringLiteral("127.0.0.5"));
    q->setProduct_type(QStringLiteral("OemQuennic"));
    q->setRevision(QStringLiteral("6"));
    q->setDiscovery_interv(99);
    q->setRDMoption(9);
    q->setDMX_len(100);
    q->setNet_len(77);
    q->setSyslog_IP(QStringLiteral("unchanged"));
    q->setSyslog_port(1);
    q->setLog_prio(QStringLiteral("ALERT"));
    q->setLog_target(0x000F);
    q->setLog_src(42);
    q->setChPrio(0);
    q->setArtnet4(0);
    q->setArtnet2ip_index(2);
    q->setBrokermode(2);
    q->setNetmedia(QStringLiteral("unchanged"));
    q->setEncoderInvert(0);
    q->setDisplayRotate(0);
    q->setDNS(QStringLiteral("unchanged"));
    q->setBroker_IP(QStringLiteral("unchanged"));
    q->setBroker_port(1);
    q->setDomain(QStringLiteral("unchanged"));
    q->setScope(QStringLiteral("unchanged"));
    return q;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot with the suffix
// _data before its namesake to fill the table. A table function must keep that exact name, or its
// test runs without rows and QFETCH has nothing to fetch.
class TestQuvReplyNode : public QObject
{
    Q_OBJECT
private slots:
    void shortReplies_data();
    void shortReplies();
    void tailGates_data();
    void tailGates();
    void longForm();
    void formBoundary_data();
    void formBoundary();
    void newNodeCarriesDeviceFields();
    void protocol_data();
    void protocol();
    void codeFallbacks_data();
    void codeFallbacks();
    void timeout_data();
    void timeout();
    void ethernetMode_data();
    void ethernetMode();
    void flagBytes_data();
    void flagBytes();
    void pin_data();
    void pin();
    void serial_data();
    void serial();
    void bcdDates_data();
    void bcdDates();
    void xprDate_data();
    void xprDate();
    void softwareDate_data();
    void softwareDate();
    void uptime_data();
    void uptime();
    void signedCounters_data();
    void signedCounters();
    void textsKeepNul();
    void numberTexts_data();
    void numberTexts();
    void infoRecord();
    void ethernetCounters();
    void everyLengthIsSafe();
};

// Rows cover a listed device that is not yet a node and one that is, because only the node can
// take anything from a reply this short.
void TestQuvReplyNode::shortReplies_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("node");
    QTest::addColumn<bool>("artnet3NetTaken");

    // The lengths sit on the edges: the Art-Net 3 net is byte 12, so 12 is one byte too short and
    // 13 is the first length that holds it. 721 is one byte below the shortest reply that is
    // decoded in full.
    for (int len : {0, 8, 12, 13, 19, 20, 721}) {
        QTest::addRow("device %d", len) << len << false << false;
        QTest::addRow("node %d", len) << len << true << (len >= 13);
    }
}

void TestQuvReplyNode::shortReplies()
{
    QFETCH(int, length);
    QFETCH(bool, node);
    QFETCH(bool, artnet3NetTaken);

    // The reply is filled at full size and then cut, so at length 721 the subnet at 20 and the
    // protocol code at 29 are really present. That they leave no trace shows that the length alone
    // holds them back.
    Reply full(830);
    // 0xFE is read as a signed byte: 254 - 256 = -2, the value expected below.
    full.u8(12, 0xFE).ip(20, 255, 255, 0, 0).u8(29, 4);
    const QByteArray reply = full.bytes().left(length);

    std::unique_ptr<Device> d = node ? std::unique_ptr<Device>(listedNode()) : listed(QStringLiteral("OemQuennic"));
    // The copy has to be taken before decoding, since the listed object is changed in place.
    std::unique_ptr<Device> before(cloneDevice(d.get()));
    Outcome o = decode(reply, d.get());

    // Too short a reply must not create a new object, not even for the plain device whose product
    // has a class of its own.
    QCOMPARE(o.current, d.get());
    QCOMPARE(d->getReply_type(), QString());
    if (artnet3NetTaken) {
        auto *n = qobject_cast<NetworkNode *>(d.get());
        QCOMPARE(n->getArtnet3_net(), -2);
        // Puts the one permitted change back to its starting value, so that the comparison below
        // covers the remaining fields.
        n->setArtnet3_net(0);
    }
    QVERIFY(DeviceHelpers::sameFields(d.get(), before.get()));
}

// The rows pair the last length at which a field is still missing with the first that holds it
// whole. The interval at 786 takes two bytes, so 787 is not enough and 788 is; a field cut in half
// is treated as missing.
void TestQuvReplyNode::tailGates_data()
{
    // Letters name the tail fields that take the reply's values:
    // A discovery interval, B RDM option, C frame length, D Net_len,
    // E syslog address, F syslog port, G log level and outputs (sources 0),
    // S log sources, H priority and broker flags, I Netmedia,
    // J encoder and display bits, K DNS, L broker address, M broker port.
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("scope");

    const QString unchanged = QStringLiteral("unchanged");
    // 722 is the shortest length decoded in full. The tail starts at 786, so up to 787 no tail
    // value is taken, yet the reply type is already set.
    QTest::newRow("722") << 722 << "" << unchanged << unchanged;
    QTest::newRow("785") << 785 << "" << unchanged << unchanged;
    QTest::newRow("786") << 786 << "" << unchanged << unchanged;
    QTest::newRow("787") << 787 << "" << unchanged << unchanged;
    QTest::newRow("788") << 788 << "A" << unchanged << unchanged;
    QTest::newRow("789") << 789 << "A" << unchanged << unchanged;
    QTest::newRow("790") << 790 << "AB" << unchanged << unchanged;
    QTest::newRow("791") << 791 << "AB" << unchanged << unchanged;
    QTest::newRow("792") << 792 << "ABC" << unchanged << unchanged;
    QTest::newRow("793") << 793 << "ABC" << unchanged << unchanged;
    QTest::newRow("794") << 794 << "ABCD" << unchanged << unchanged;
    QTest::newRow("795") << 795 << "ABCD" << unchanged << unchanged;
    QTest::newRow("797") << 797 << "ABCD" << unchanged << unchanged;
    QTest::newRow("798") << 798 << "ABCDE" << unchanged << unchanged;
    QTest::newRow("799") << 799 << "ABCDE" << unchanged << unchanged;
    QTest::newRow("800") << 800 << "ABCDEF" << unchanged << unchanged;
    QTest::newRow("801") << 801 << "ABCDEF" << unchanged << unchanged;
    QTest::newRow("802") << 802 << "ABCDEFG" << unchanged << unchanged;
    QTest::newRow("805") << 805 << "ABCDEFG" << unchanged << unchanged;
    QTest::newRow("806") << 806 << "ABCDEFGS" << unchanged << unchanged;
    QTest::newRow("808") << 808 << "ABCDEFGS" << unchanged << unchanged;
    // From 809 on the two texts are cleared although they begin at 830 and 894: a reply that
    // reaches this far but carries no text gives empty texts, not the old ones.
    QTest::newRow("809") << 809 << "ABCDEFGSH" << "" << "";
    QTest::newRow("810") << 810 << "ABCDEFGSH" << "" << "";
    QTest::newRow("811") << 811 << "ABCDEFGSHI" << "" << "";
    QTest::newRow("812") << 812 << "ABCDEFGSHIJ" << "" << "";
    QTest::newRow("815") << 815 << "ABCDEFGSHIJ" << "" << "";
    QTest::newRow("816") << 816 << "ABCDEFGSHIJK" << "" << "";
    QTest::newRow("819") << 819 << "ABCDEFGSHIJK" << "" << "";
    QTest::newRow("820") << 820 << "ABCDEFGSHIJKL" << "" << "";
    QTest::newRow("821") << 821 << "ABCDEFGSHIJKL" << "" << "";
    QTest::newRow("822") << 822 << "ABCDEFGSHIJKLM" << "" << "";
    QTest::newRow("830") << 830 << "ABCDEFGSHIJKLM" << "" << "";
    // Unlike the numbers, texts are taken in part: 835 - 830 leaves five characters of the domain,
    // and 896 - 894 leaves two of the scope in the next row.
    QTest::newRow("835") << 835 << "ABCDEFGSHIJKLM" << "lumi." << "";
    QTest::newRow("896") << 896 << "ABCDEFGSHIJKLM" << "lumi.example" << "sc";
    // The longest reply still read in the short form; one more byte moves the scope, as
    // formBoundary shows.
    QTest::newRow("1404") << 1404 << "ABCDEFGSHIJKLM" << "lumi.example" << "scopeA";
}

void TestQuvReplyNode::tailGates()
{
    QFETCH(int, length);
    QFETCH(QString, read);
    QFETCH(QString, domain);
    QFETCH(QString, scope);

    auto q = presetQuennic3();
    Outcome o = decode(tailReply(length), q.get());
    QCOMPARE(o.current, q.get());
    // The letters in a row add up, so each check asks for its own letter and does not compare
    // lengths again.
    const auto has = [&read](char c) { return read.contains(QLatin1Char(c)); };

    // Below length 788 the interval becomes 0; the preset 99 does not survive. The RDM option and
    // the frame length likewise fall back to 0 and 512, while the fields from Net_len on keep
    // their old values until the reply reaches them.
    QCOMPARE(q->getDiscovery_interv(), has('A') ? 300 : 0);
    QCOMPARE(q->getRDMoption(), quint8(has('B') ? 5 : 0));
    QCOMPARE(q->getDMX_len(), has('C') ? 255 : 512);
    QCOMPARE(q->getNet_len(), has('D') ? 256 : 77);
    QCOMPARE(q->getSyslog_IP(), has('E') ? QStringLiteral("127.0.0.9") : QStringLiteral("unchanged"));
    QCOMPARE(q->getSyslog_port(), has('F') ? 789 : 1);
    QCOMPARE(q->getLog_prio(), has('G') ? QStringLiteral("ERROR") : QStringLiteral("ALERT"));
    QCOMPARE(q->getLog_target(), quint16(has('G') ? 0x0150 : 0x000F));
    // Three stages: 42 is kept up to 801, then the log word alone resets the sources to 0 from 802
    // to 805, and from 806 on the four bytes at 802 give 7.
    QCOMPARE(q->getLog_src(), has('S') ? 7 : has('G') ? 0 : 42);
    // Priority, Art-Net 4, the Art-Net 2 address index and the broker mode change together once
    // bytes 806 to 808 are all there.
    QCOMPARE(q->getChPrio(), quint8(has('H') ? 1 : 0));
    QCOMPARE(q->getArtnet4(), quint8(has('H') ? 1 : 0));
    QCOMPARE(q->getArtnet2ip_index(), has('H') ? 1 : 2);
    QCOMPARE(q->getBrokermode(), quint8(has('H') ? 1 : 2));
    // The blank at the end belongs to the expected text.
    QCOMPARE(q->getNetmedia(), has('I') ? QStringLiteral("If0-Link up 100MBit/s ") : QStringLiteral("unchanged"));
    QCOMPARE(q->getEncoderInvert(), quint8(has('J') ? 1 : 0));
    QCOMPARE(q->getDisplayRotate(), quint8(has('J') ? 1 : 0));
    QCOMPARE(q->getDNS(), has('K') ? QStringLiteral("127.0.0.53") : QStringLiteral("unchanged"));
    QCOMPARE(q->getBroker_IP(), has('L') ? QStringLiteral("127.0.0.77") : QStringLiteral("unchanged"));
    QCOMPARE(q->getBroker_port(), has('M') ? 5555 : 1);
    QCOMPARE(q->getDomain(), domain);
    QCOMPARE(q->getScope(), scope);
    // Holds for each row, since the reply type depends on the accepted reply and not on how much
    // of the tail it has.
    QCOMPARE(q->getReply_type(), QStringLiteral("QUV-Reply"));
}

void TestQuvReplyNode::longForm()
{
    // The first domain fills its 256 bytes, 830 to 1085, with no closing zero. Reading has to stop
    // at the field's end, or the text at 1086 would run into it without the separator.
    Reply r(1405);
    r.raw(830, QByteArray(256, 'a')).text(1086, "second.example").text(1342, "scopeB");
    auto n = listedNode();
    decode(r, n.get());
    QCOMPARE(n->getDomain(), QString(256, QLatin1Char('a')) + QStringLiteral(";second.example"));
    QCOMPARE(n->getScope(), QStringLiteral("scopeB"));

    // The scope field reaches past a 1405-byte reply: its held part counts.
    Reply cut(1405);
    // 1405 - 1342 = 63, so the scope holds 63 characters and ends with the reply, not with a zero
    // byte.
    cut.text(830, "one").text(1086, "two").raw(1342, QByteArray(63, 's'));
    // The same node is decoded again, which also checks that the new texts replace the earlier
    // ones and are not appended.
    decode(cut, n.get());
    QCOMPARE(n->getDomain(), QStringLiteral("one;two"));
    QCOMPARE(n->getScope(), QString(63, QLatin1Char('s')));

    // UTF-8 texts.
    Reply utf(1500);
    // The accented letters take two bytes each, so a reading byte by byte would give longer texts.
    // The second domain is left empty, and the separator is still expected after the first.
    utf.raw(830, QStringLiteral("B\u00fchne").toUtf8()).raw(1342, QStringLiteral("\u00e9t\u00e9").toUtf8());
    decode(utf, n.get());
    QCOMPARE(n->getDomain(), QStringLiteral("B\u00fchne;"));
    QCOMPARE(n->getScope(), QStringLiteral("\u00e9t\u00e9"));
}

void TestQuvReplyNode::formBoundary_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("scope");
    // The short form reads the domain at 830 and the scope at 894; the long
    // form two domains at 830 and 1086 and the scope at 1342.
    QTest::newRow("1404") << 1404 << "short" << "894";
    QTest::newRow("1405") << 1405 << "short;long2" << "1342";
    QTest::newRow("1406") << 1406 << "short;long2" << "1342";
}

void TestQuvReplyNode::formBoundary()
{
    QFETCH(int, length);
    QFETCH(QString, domain);
    QFETCH(QString, scope);
    Reply r(length);
    // The texts of both forms are written for each row, so the content gives no hint which form
    // applies; the length alone decides. A scope of "894" or "1342" names the offset it was read
    // from.
    r.text(830, "short").text(894, "894").text(1086, "long2").text(1342, "1342");
    auto n = listedNode();
    decode(r, n.get());
    QCOMPARE(n->getDomain(), domain);
    QCOMPARE(n->getScope(), scope);
}

// A plain listed device cannot hold node fields, so decoding has to return a new node and copy
// over what the device knew. The pending new address is the exception: it is set here and must be
// empty afterwards.
void TestQuvReplyNode::newNodeCarriesDeviceFields()
{
    auto d = listed(QStringLiteral("OemQuvTambrel"), 2.5f, QStringLiteral("3"));
    d->setLongname(QStringLiteral("long"));
    d->setShortname(QStringLiteral("short"));
    d->setMAC(QStringLiteral("00:11:22:33:44:55"));
    d->setStatus(QByteArray("state"));
    d->setTree_label(QStringLiteral("old key"));
    d->setNew_IP(QStringLiteral("127.0.0.99"));
    d->setReply_type(QStringLiteral("Art-Reply"));

    Reply r(830);
    // Gives the new node a value from the reply as well, so the test sees both sources: copied
    // fields and decoded ones.
    r.u8(12, 3);
    Outcome o = decode(r, d.get());
    auto *n = as<NetworkNode>(o);
    QVERIFY(n);
    // The product has no class of its own, so the result must be a node and nothing more specific.
    QVERIFY(!qobject_cast<RDMDevice *>(n));
    // The old object still exists beside the new one; the caller has to switch to the new one.
    QVERIFY(o.current != d.get());
    QCOMPARE(n->getLongname(), QStringLiteral("long"));
    QCOMPARE(n->getShortname(), QStringLiteral("short"));
    QCOMPARE(n->getIP(), QStringLiteral("127.0.0.5"));
    QCOMPARE(n->getMAC(), QStringLiteral("00:11:22:33:44:55"));
    QCOMPARE(n->getFirmware_vers(), 2.5f);
    QCOMPARE(n->getRevision(), QStringLiteral("3"));
    QCOMPARE(n->getAlive_cnt(), 12);
    QCOMPARE(n->getStatus(), QByteArray("state"));
    QCOMPARE(n->getTree_label(), QStringLiteral("old key"));
    QCOMPARE(n->getNew_IP(), QString());
    // No product class: no reply type.
    QCOMPARE(n->getReply_type(), QString());
    QCOMPARE(n->getArtnet3_net(), 3);
    // The listed object is left as it was.
    QCOMPARE(d->getReply_type(), QStringLiteral("Art-Reply"));
}

// The text is the send protocol, followed by ";" and the receive protocol where the two differ.
// The rows use 0 for Art-Net, 4 for sACN, 5 for GMA1 and 6 for GMA2; 9 is unknown.
void TestQuvReplyNode::protocol_data()
{
    QTest::addColumn<QString>("previous");
    QTest::addColumn<int>("send");
    QTest::addColumn<int>("receive");
    QTest::addColumn<QString>("expected");

    QTest::newRow("same") << "Art-Net" << 4 << 4 << "sACN";
    QTest::newRow("pair") << "sACN" << 0 << 4 << "Art-Net;sACN";
    // An unknown send code keeps the previous send protocol, and the known receive code is added
    // to it.
    QTest::newRow("unknown send") << "Art-Net" << 9 << 4 << "Art-Net;sACN";
    // Just the first half of the old pair is kept: "Art-Net;GMA1" becomes "Art-Net;sACN", not a
    // list of three.
    QTest::newRow("unknown send, pair kept once") << "Art-Net;GMA1" << 9 << 4 << "Art-Net;sACN";
    QTest::newRow("unknown both") << "GMA1;sACN" << 9 << 9 << "GMA1;sACN";
    // The two codes are not treated alike: an unknown receive code adds nothing, so the old "sACN"
    // disappears and the send protocol stands alone.
    QTest::newRow("unknown receive") << "sACN" << 0 << 9 << "Art-Net";
    QTest::newRow("last codes") << "sACN" << 6 << 5 << "GMA2;GMA1";
}

void TestQuvReplyNode::protocol()
{
    QFETCH(QString, previous);
    QFETCH(int, send);
    QFETCH(int, receive);
    QFETCH(QString, expected);

    auto n = listedNode();
    n->setProtocol(previous);
    decode(Reply(830).u8(29, send).u8(30, receive), n.get());
    QCOMPARE(n->getProtocol(), expected);
}

// Rows stand at the last known code and just past it. Past the end, IPmode is left as it was,
// while the other three get a fixed text of their own, for example "0,5s" for the rate code 12.
void TestQuvReplyNode::codeFallbacks_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("expected");

    // IPmode keeps its previous text "previous" for unknown codes.
    QTest::newRow("IPmode DHCP") << 28 << 9 << "DHCP";
    QTest::newRow("IPmode 10") << 28 << 10 << "Link Local, 169.254.0.0/16";
    QTest::newRow("IPmode 11 unchanged") << 28 << 11 << "previous";
    QTest::newRow("Net_rate 0") << 31 << 0 << "20ms";
    QTest::newRow("Net_rate 11") << 31 << 11 << "4s";
    QTest::newRow("Net_rate 12 fallback") << 31 << 12 << "0,5s";
    QTest::newRow("Screentimeout 18") << 199 << 18 << "24h";
    QTest::newRow("Screentimeout 19 fallback") << 199 << 19 << "1min";
    QTest::newRow("Menutimeout 0") << 200 << 0 << "off";
    QTest::newRow("Menutimeout 19 fallback") << 200 << 19 << "30s";
    QTest::newRow("Menutimeout 255 fallback") << 200 << 255 << "30s";
}

void TestQuvReplyNode::codeFallbacks()
{
    QFETCH(int, offset);
    QFETCH(int, code);
    QFETCH(QString, expected);

    auto n = listedNode();
    n->setIPmode(QStringLiteral("previous"));
    n->setNet_rate(QStringLiteral("previous"));
    n->setScreentimeout(QStringLiteral("previous"));
    n->setMenutimeout(QStringLiteral("previous"));
    // The four codes are first set to 0 and the tested one is written last, so it wins over the 0
    // at the same offset.
    decode(Reply(830).u8(28, 0).u8(31, 0).u8(199, 0).u8(200, 0).u8(offset, code), n.get());
    // Offsets other than 28, 31 and 199 end up at the menu timeout, so a row for a further offset
    // needs its own branch here.
    const QString actual = offset == 28    ? n->getIPmode()
                           : offset == 31  ? n->getNet_rate()
                           : offset == 199 ? n->getScreentimeout()
                                           : n->getMenutimeout();
    QCOMPARE(actual, expected);
}

void TestQuvReplyNode::timeout_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("expected");
    // The values also pin down the byte order: 0x0008 read the wrong way round would give 2048 and
    // 0x0100 would give 1. The largest value shows that the word is unsigned, as a signed one
    // would give -1.
    QTest::newRow("8") << 0x0008 << "8s";
    QTest::newRow("256") << 0x0100 << "256s";
    QTest::newRow("max") << 0xFFFF << "65535s";
}

void TestQuvReplyNode::timeout()
{
    QFETCH(int, value);
    QFETCH(QString, expected);
    auto n = listedNode();
    // Subnet and gateway sit directly before the timeout, four bytes each at 20 and 24, so a
    // shifted read would show in them too.
    decode(Reply(722).u16(32, value).ip(20, 255, 255, 255, 0).ip(24, 127, 0, 0, 1), n.get());
    QCOMPARE(n->getTimeout(), expected);
    QCOMPARE(n->getSubnet(), QStringLiteral("255.255.255.0"));
    QCOMPARE(n->getGateway(), QStringLiteral("127.0.0.1"));
}

// Bit 0 of byte 233 chooses manual mode. Only then do bit 1 (full duplex) and bit 2 (100 instead
// of 10) count: 0x03 is manual, full, 10, and 0x07 adds the 100. In automatic mode the speed is
// 100 and the duplex setting is not touched.
void TestQuvReplyNode::ethernetMode_data()
{
    QTest::addColumn<int>("byte233");
    QTest::addColumn<int>("autoSpeed");
    QTest::addColumn<int>("duplex");
    QTest::addColumn<int>("speed");

    // The listed node starts with Ethduplex 0, speed 10, auto 0.
    QTest::newRow("auto keeps duplex") << 0x00 << 1 << 0 << 100;
    QTest::newRow("manual half 10") << 0x01 << 0 << 0 << 10;
    QTest::newRow("manual full 100") << 0x07 << 0 << 1 << 100;
    QTest::newRow("manual full 10") << 0x03 << 0 << 1 << 10;
    QTest::newRow("auto ignores bits 1, 2") << 0x06 << 1 << 0 << 100;
}

void TestQuvReplyNode::ethernetMode()
{
    QFETCH(int, byte233);
    QFETCH(int, autoSpeed);
    QFETCH(int, duplex);
    QFETCH(int, speed);

    auto n = listedNode();
    n->setEthduplex(0);
    n->setEthspeed(10);
    n->setEthspeed_auto(0);
    decode(Reply(722).u8(233, byte233), n.get());
    QCOMPARE(int(n->getEthspeed_auto()), autoSpeed);
    QCOMPARE(int(n->getEthduplex()), duplex);
    QCOMPARE(n->getEthspeed(), speed);
}

void TestQuvReplyNode::flagBytes_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("flags"); // bytes 230 to 233 in hex
    QTest::addColumn<QString>("expected");

    // Expected: ACNdraft Artnet_broad Screenevents Artnet_remote MDNS Telnet
    // DNS_discovery FTP TX_checksum RX_checksum Debug (FTP preset 1).
    QTest::newRow("all clear") << "OemQuvPikkel" << 1.0f << "00000000" << "0 0 0 0 0 0 0 1 1 1 0";
    QTest::newRow("node bits") << "OemQuvPikkel" << 1.0f << "14 0c 00 48" << "1 1 1 1 1 1 0 1 1 1 0";
    QTest::newRow("checksums off, debug") << "OemQuvPikkel" << 1.0f << "00 00 83 00" << "0 0 0 0 0 0 0 1 0 0 1";
    // Bit 7 of byte 233 has two meanings. Normally it is DNS discovery; for the gateway and rail
    // products with firmware between 2 and 3 it is FTP, and DNS discovery moves to bit 3 of byte
    // 232.
    QTest::newRow("dns bit 233.7") << "OemQuvPikkel" << 2.5f << "00 00 00 80" << "0 0 0 0 0 0 1 1 1 1 0";
    QTest::newRow("gateway 2.5 ftp") << "OemQuvBrontel" << 2.5f << "00 00 00 80" << "0 0 0 0 0 0 0 1 1 1 0";
    QTest::newRow("gateway 2.5 no ftp, dns 232.3") << "OemQuvBrontel" << 2.5f << "00 00 08 00" << "0 0 0 0 0 0 1 0 1 1 0";
    // 2.01 is just inside the special range, while the rows for 3.0 and 2.0 show that both ends
    // are outside it. There FTP is not read at all and keeps its preset 1.
    QTest::newRow("rail 2.01") << "OemZunTrelvonet" << 2.01f << "00 00 08 00" << "0 0 0 0 0 0 1 0 1 1 0";
    QTest::newRow("gateway 3.0 old bits") << "OemQuvBrontel" << 3.0f << "00 00 08 80" << "0 0 0 0 0 0 1 1 1 1 0";
    QTest::newRow("gateway 2.0 old bits") << "OemQuvBrontel" << 2.0f << "00 00 00 00" << "0 0 0 0 0 0 0 1 1 1 0";
}

void TestQuvReplyNode::flagBytes()
{
    QFETCH(QString, product);
    QFETCH(float, firmware);
    QFETCH(QString, flags);
    QFETCH(QString, expected);

    // A node stays a node for its fields to be read back directly; the
    // product only steers the rules.
    auto n = listedNode(product, firmware);
    // FTP starts at 1 so that a decoded 0 can be told from a field that was never written.
    n->setFTP(1);
    n->setArtnet_broad(0);
    n->setScreenevents(0);
    n->setArtnet_remote(0);
    // remove() changes the local copy of the row's text in place. The pointer from constData()
    // belongs to a temporary that lives until the end of this statement, so it must not be stored
    // for later use.
    Outcome o = decode(Reply(722).hex(230, flags.remove(QLatin1Char(' ')).toLatin1().constData()), n.get());
    auto *d = qobject_cast<NetworkNode *>(o.current);
    const QList<int> got = {d->getACNdraft(), d->getArtnet_broad(), d->getScreenevents(), d->getArtnet_remote(),
                            d->getMDNS(), d->getTelnet(), d->getDNS_discovery(), d->getFTP(),
                            d->getTX_checksum(), d->getRX_checksum(), d->getDebug()};
    QStringList text;
    for (int v : got)
        text << QString::number(v);
    // Comparing one joined text shows all the flags at once when a row fails, not just the first
    // wrong one.
    QCOMPARE(text.join(QLatin1Char(' ')), expected);
}

// Plain products take the number at 234 and ignore the text at 209. The gateway and rail products
// do the opposite, so each row fills both places with different values.
void TestQuvReplyNode::pin_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QByteArray>("pinText");
    QTest::addColumn<int>("pinNumber");
    QTest::addColumn<QString>("expected");

    QTest::newRow("number") << "OemQuvPikkel" << QByteArray("9999") << 4711 << "4711";
    QTest::newRow("number 0") << "OemQuvPikkel" << QByteArray("1234") << 0 << "off";
    // The explicit length keeps the trailing zero bytes in the array; without it the array would
    // end at the first zero.
    QTest::newRow("gateway text") << "OemQuvBrontel" << QByteArray("1234\0\0\0", 7) << 4711 << "1234";
    // A text that is empty, blank or just "0" apart from blanks means "off". Blanks are ignored
    // for this test alone: other texts are kept as sent, so " 07" keeps its blank.
    QTest::newRow("gateway blank 0") << "OemQuvBrontel" << QByteArray(" 0\0\0\0\0\0", 7) << 4711 << "off";
    QTest::newRow("gateway empty") << "OemQuvBrontel" << QByteArray(7, '\0') << 4711 << "off";
    // Seven characters fill the field with no closing zero, so reading must end at byte 215.
    QTest::newRow("gateway whole field untrimmed") << "OemQuvBrontel" << QByteArray("12 34  ") << 0 << "12 34  ";
    QTest::newRow("rail white space") << "OemZunTrelvonet" << QByteArray(" \t  \0\0\0", 7) << 1 << "off";
    QTest::newRow("rail text") << "OemZunTrelvonet" << QByteArray(" 07\0\0\0\0", 7) << 1 << " 07";
}

void TestQuvReplyNode::pin()
{
    QFETCH(QString, product);
    QFETCH(QByteArray, pinText);
    QFETCH(int, pinNumber);
    QFETCH(QString, expected);

    auto n = listedNode(product);
    Outcome o = decode(Reply(722).raw(209, pinText).u16(234, pinNumber), n.get());
    QCOMPARE(qobject_cast<NetworkNode *>(o.current)->getPIN(), expected);
}

void TestQuvReplyNode::serial_data()
{
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QString>("expected");
    // Bytes are written in hex without padding, except that a zero byte gives "00": 00 01 2a ff 10
    // 05 becomes 00, 1, 2a, ff, 10, 5. The length of the text therefore varies from ten characters
    // here to twelve for six zero bytes.
    QTest::newRow("mixed") << "00012aff1005" << "0012aff105";
    QTest::newRow("zeros") << "000000000000" << "000000000000";
    QTest::newRow("upper") << "abcdef123456" << "abcdef123456";
}

void TestQuvReplyNode::serial()
{
    QFETCH(QString, bytes);
    QFETCH(QString, expected);
    QCOMPARE(infoOf(Reply(722).hex(300, bytes.toLatin1().constData())).getSerial(), expected);
}

void TestQuvReplyNode::bcdDates_data()
{
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<QDate>("expected");
    // The three bytes are day, month and year, with one decimal digit in each half byte. The year
    // is used as it stands, so 0x24 is the year 24, not 2024; xprDate differs here.
    QTest::newRow("11 July 24") << "110724" << QDate(24, 7, 11);
    QTest::newRow("day 0") << "000724" << QDate();
    QTest::newRow("month 0") << "110024" << QDate();
    QTest::newRow("year 0") << "110700" << QDate();
    QTest::newRow("31 Feb") << "310224" << QDate();
    // Year 24 is divisible by 4, so 29 February exists in it, while 31 February above gives no
    // date.
    QTest::newRow("29 Feb 24") << "290224" << QDate(24, 2, 29);
    // 0x1a has the half byte 10, which is no decimal digit, so the whole date is refused and not
    // carried over to 20.
    QTest::newRow("digit above 9") << "1a0724" << QDate();
    QTest::newRow("31 Dec 99") << "311299" << QDate(99, 12, 31);
}

void TestQuvReplyNode::bcdDates()
{
    QFETCH(QString, bytes);
    QFETCH(QDate, expected);
    const QByteArray b = bytes.toLatin1();
    // The same bytes go into both three-byte fields, production at 322 and repair at 325, which
    // must follow the same rules.
    const DeviceInfo info = infoOf(Reply(722).hex(322, b.constData()).hex(325, b.constData()));
    QCOMPARE(info.getProd_date(), expected);
    QCOMPARE(info.getRep_date(), expected);
    QCOMPARE(info.getProd_date().isNull(), !expected.isValid());
}

void TestQuvReplyNode::xprDate_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QDate>("expected");
    // Month comes first, then day, then a two-digit year counted from 2000.
    QTest::newRow("07/11/24") << QByteArray("07/11/24") << QDate(2024, 7, 11);
    QTest::newRow("month 0") << QByteArray("00/11/24") << QDate();
    QTest::newRow("day 0") << QByteArray("07/00/24") << QDate();
    QTest::newRow("30 Feb") << QByteArray("02/30/24") << QDate();
    // Letters count as 0 and do not reject the text by themselves. A month of 0 makes the date
    // invalid, but a year of 0 is simply 2000, as in the next row.
    QTest::newRow("letters read 0") << QByteArray("ab/11/24") << QDate();
    QTest::newRow("year letters read 0") << QByteArray("12/31/xx") << QDate(2000, 12, 31);
    QTest::newRow("zeros") << QByteArray(8, '\0') << QDate();
}

void TestQuvReplyNode::xprDate()
{
    QFETCH(QByteArray, text);
    QFETCH(QDate, expected);
    QCOMPARE(infoOf(Reply(722).raw(346, text)).getXPR_date(), expected);
}

void TestQuvReplyNode::softwareDate_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QDateTime>("expected");
    // A one-digit day may be padded with a second blank, and the gap before the time may be one or
    // two blanks wide.
    QTest::newRow("one-digit day") << QByteArray("Jul  1 2024 12:34:56")
                                   << QDateTime(QDate(2024, 7, 1), QTime(12, 34, 56));
    QTest::newRow("two blanks before time") << QByteArray("Jul 11 2024  08:00:01")
                                            << QDateTime(QDate(2024, 7, 11), QTime(8, 0, 1));
    QTest::newRow("one blank") << QByteArray("Dec 24 2023 23:59:59")
                               << QDateTime(QDate(2023, 12, 24), QTime(23, 59, 59));
    // The text fills all 24 bytes: twenty characters of date and time, a zero, then three letters
    // that must not reach the parser.
    QTest::newRow("cut at zero") << QByteArray("Mar 03 2022 01:02:03\0abc", 24)
                                 << QDateTime(QDate(2022, 3, 3), QTime(1, 2, 3));
    // Month names are English whatever the system's language, so "Mai" gives no date.
    QTest::newRow("German month") << QByteArray("Mai 03 2022 01:02:03") << QDateTime();
    QTest::newRow("garbage") << QByteArray("not a date") << QDateTime();
    QTest::newRow("empty") << QByteArray() << QDateTime();
}

void TestQuvReplyNode::softwareDate()
{
    QFETCH(QByteArray, text);
    QFETCH(QDateTime, expected);
    const QDateTime got = infoOf(Reply(722).raw(506, text)).getSoftware_date();
    // For a refused text only the validity counts; the values are compared just when there is a
    // date to compare.
    QCOMPARE(got.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(got, expected);
}

void TestQuvReplyNode::uptime_data()
{
    QTest::addColumn<qint32>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint32(0) << "0 Tage 00:00:00";
    // 90061 = 86400 + 3600 + 60 + 1, so each unit gets a 1 and a mixed-up division shows. A
    // negative value counts by its size.
    QTest::newRow("1d 1h 1m 1s") << qint32(90061) << "1 Tage 01:01:01";
    QTest::newRow("negative") << qint32(-90061) << "1 Tage 01:01:01";
    // 2147483647 is 24855 days of 86400 seconds and 11647 seconds more, that is 3 h 14 min 7 s.
    QTest::newRow("max") << qint32(INT_MAX) << "24855 Tage 03:14:07";
    // The size of INT_MIN is one more than an int can hold, so it must be formed in a wider type.
    // Here the exact second is expected, while signedCounters expects the limit.
    QTest::newRow("min") << qint32(INT_MIN) << "24855 Tage 03:14:08";
    QTest::newRow("just below a day") << qint32(86399) << "0 Tage 23:59:59";
}

void TestQuvReplyNode::uptime()
{
    QFETCH(qint32, seconds);
    QFETCH(QString, expected);
    QCOMPARE(infoOf(Reply(722).s32(360, seconds)).getCnt_uptime(), expected);
}

// Both counters drop the sign; for INT_MIN the result is held at INT_MAX because 2147483648 does
// not fit.
void TestQuvReplyNode::signedCounters_data()
{
    QTest::addColumn<qint32>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("positive") << qint32(7) << 7;
    QTest::newRow("negative") << qint32(-5) << 5;
    QTest::newRow("max") << qint32(INT_MAX) << INT_MAX;
    QTest::newRow("min has no absolute value") << qint32(INT_MIN) << INT_MAX;
}

void TestQuvReplyNode::signedCounters()
{
    QFETCH(qint32, value);
    QFETCH(int, expected);
    const DeviceInfo info = infoOf(Reply(722).s32(364, value).s32(368, value));
    QCOMPARE(info.getCnt_poweron(), expected);
    QCOMPARE(info.getCnt_failstart(), expected);
}

// Some text fields keep their full width with the zero bytes inside, others leave the zeros out.
// Comparisons against a plain literal fail for the first kind.
void TestQuvReplyNode::textsKeepNul()
{
    Reply r(722);
    r.raw(328, QByteArray("V2\0\0", 4));
    // "12:34" lacks the seconds, so the field is a text but gives no valid time.
    r.raw(338, QByteArray("12:34\0\0\0", 8));
    // Thirteen characters and eleven zeros make up the 24-byte field.
    r.text(482, "2.05 Brontel2");
    r.text(530, "DOS 6");
    const DeviceInfo info = infoOf(r);
    QCOMPARE(info.getBoard_vers(), QStringLiteral("V2") + QString(2, QChar(0)));
    QCOMPARE(info.getBIOS_ver(), QStringLiteral("12:34") + QString(3, QChar(0)));
    QVERIFY(!info.getCompiletime().isValid());
    QCOMPARE(info.getSoftware_ver(), QStringLiteral("2.05 Brontel2") + QString(11, QChar(0)));
    QCOMPARE(info.getCompile_vers(), QStringLiteral("DOS 6") + QString(19, QChar(0)));
    // One field of the reply fills both getters.
    QCOMPARE(info.getDOS_ver(), info.getCompile_vers());

    // A complete build time is a time too.
    const DeviceInfo timed = infoOf(Reply(722).text(338, "07:08:09"));
    QCOMPARE(timed.getCompiletime(), QTime(7, 8, 9));
    QCOMPARE(timed.getBIOS_ver(), QStringLiteral("07:08:09"));

    // Texts with skipped zero bytes.
    Reply s(722);
    // A zero here is skipped and does not end the text: "QU", zero, "V" gives "QUV", and even a
    // leading zero at 272 does not empty the board name.
    s.raw(244, QByteArray("QU\0V\0", 5)).raw(272, QByteArray("\0QUV-71", 7)).raw(306, QByteArray("PN\0-1", 5));
    // Three separate fields at 392, 422 and 452 make one text, joined by tabs.
    s.text(392, "one").raw(422, QByteArray("t\0wo", 4)).text(452, "three");
    const DeviceInfo skipped = infoOf(s);
    QCOMPARE(skipped.getCPUmanufact(), QStringLiteral("QUV"));
    QCOMPARE(skipped.getCPUboard(), QStringLiteral("QUV-71"));
    QCOMPARE(skipped.getPart_nr(), QStringLiteral("PN-1"));
    QCOMPARE(skipped.getComponent_info(), QStringLiteral("one\ttwo\tthree"));
}

// Voltages use exactly four bytes and temperatures up to five. What cannot be read as a finite
// number becomes 0.
void TestQuvReplyNode::numberTexts_data()
{
    QTest::addColumn<QByteArray>("voltage"); // 372-375 (376 unused)
    QTest::addColumn<QByteArray>("temp");    // 382-386
    QTest::addColumn<float>("expectedVoltage");
    QTest::addColumn<float>("expectedTemp");

    QTest::newRow("plain") << QByteArray("12.5") << QByteArray("45.5") << 12.5f << 45.5f;
    // The voltage sees "05.0" and not the 9 at byte 376, while the temperature uses its fifth byte
    // and gives 45.55.
    QTest::newRow("fifth byte ignored") << QByteArray("05.09") << QByteArray("45.55") << 5.0f << 45.55f;
    // A zero byte acts differently in the two: the temperature ends there and reads 3, whereas the
    // voltage takes the four bytes as they are, which is no number, and gives 0.
    QTest::newRow("zero inside four bytes") << QByteArray("5.0\0", 4) << QByteArray("3\0" "99", 4) << 0.0f << 3.0f;
    QTest::newRow("not numbers") << QByteArray("abcd") << QByteArray("x") << 0.0f << 0.0f;
    QTest::newRow("not finite") << QByteArray("inf ") << QByteArray("nan") << 0.0f << 0.0f;
    // The point is the decimal sign whatever the system's settings, so a comma makes the text
    // unreadable and does not cut it to 12.
    QTest::newRow("comma is no point") << QByteArray("12,5") << QByteArray("4,5") << 0.0f << 0.0f;
}

void TestQuvReplyNode::numberTexts()
{
    QFETCH(QByteArray, voltage);
    QFETCH(QByteArray, temp);
    QFETCH(float, expectedVoltage);
    QFETCH(float, expectedTemp);
    // Battery voltage and board temperature repeat the two formats at 377 and 387, directly after
    // the first ones, so a read that is one byte too long would touch the neighbour.
    const DeviceInfo info = infoOf(Reply(722).raw(372, voltage).raw(377, voltage).raw(382, temp).raw(387, temp));
    QCOMPARE(info.getVoltage(), expectedVoltage);
    QCOMPARE(info.getBattery(), expectedVoltage);
    QCOMPARE(info.getCPUtemp(), expectedTemp);
    QCOMPARE(info.getBoard_temp(), expectedTemp);
}

void TestQuvReplyNode::infoRecord()
{
    Reply r(722);
    r.u16(10, 0x1234).u8(243, 0x07).u16(354, 1024).u16(356, 4096).u16(358, 256);
    r.s32(554, 1000).s32(558, -2).s32(562, 3000);

    // Firmware only strictly between 2 and 3; the EEPROM value goes to the
    // CMOS RAM of a gateway.
    auto plain = listedNode(QStringLiteral("OemQuvPikkel"), 2.0f);
    DeviceInfo old = plain->getDeviceInfo();
    // Three values that the reply does not supply; they must be gone after decoding.
    old.setMaxtemp(10.0f);
    old.setCompiledate(QDate(2000, 1, 1));
    old.setCPUboard(QStringLiteral("old"));
    // The record is handled by value, so the changes count only once it is set back into the node.
    plain->setDeviceInfo(old);
    decode(r, plain.get());
    DeviceInfo info = plain->getDeviceInfo();
    // Firmware 2.0 is the lower end and does not qualify, so bytes 10 and 11 are ignored; with 2.5
    // below the same bytes come through as 0x12 0x34.
    QCOMPARE(info.getFirmware(), QByteArray());
    QCOMPARE(info.getEthernetStats().getMedia(), QStringLiteral("Link, FullDuplex, 100MBit"));
    QCOMPARE(info.getRAM(), 1024);
    QCOMPARE(info.getFlashsize(), 4096);
    QCOMPARE(info.getEEPROM(), 256);
    QCOMPARE(info.getCMOSram(), 0);
    QCOMPARE(info.getProg_size(), 1000);
    // Memory sizes keep their sign, unlike the counters in signedCounters.
    QCOMPARE(info.getMem_used(), -2);
    QCOMPARE(info.getMem_free(), 3000);
    // The record is rebuilt: what the reply does not carry is a default.
    QCOMPARE(info.getMaxtemp(), 80.0f);
    QCOMPARE(info.getCompiledate(), QDate::currentDate());
    QCOMPARE(info.getCPUboard(), QString());

    // Changes r itself and keeps its other values. With byte 243 at 0 the media text turns from
    // link, full duplex and 100 to the opposite of each.
    const DeviceInfo gw = infoOf(r.u8(243, 0x00), QStringLiteral("OemQuvBrontel"), 2.5f);
    QCOMPARE(gw.getFirmware(), QByteArray::fromHex("1234"));
    QCOMPARE(gw.getEthernetStats().getMedia(), QStringLiteral("No Link, HalfDuplex, 10MBit"));
    QCOMPARE(gw.getCMOSram(), 256);
    // For a gateway the 256 at 358 is its CMOS RAM, so the EEPROM size is a fixed 512 and not a
    // value from the reply.
    QCOMPARE(gw.getEEPROM(), 512);
}

void TestQuvReplyNode::ethernetCounters()
{
    Reply r(722);
    // Fills 23 consecutive four-byte counters from 566 to 657. Size and sign vary with the index,
    // for example 1000, -2000, 3000, so a swapped pair or a lost sign is noticed.
    for (int i = 0; i < 23; ++i)
        r.s32(566 + 4 * i, i % 2 ? -(i + 1) * 1000 : (i + 1) * 1000);
    const EthernetStats s = infoOf(r).getEthernetStats();
    // The getters must stay in the order of the fields in the reply, because the check below pairs
    // them by index.
    const QList<int> got = {
        s.getRX_Packets(),      s.getTX_Packets(),        s.getRX_Bytes(),         s.getTX_Bytes(),
        s.getRX_Errors(),       s.getTX_Errors(),         s.getRX_Dropped(),       s.getTX_Dropped(),
        s.getMulticast(),       s.getCollisions(),        s.getRX_LengthErrors(),  s.getRX_OverErrors(),
        s.getRX_CrcErrors(),    s.getRX_FrameErrors(),    s.getRX_FifoErrors(),    s.getRX_MissedErrors(),
        s.getTX_AbortedErrors(), s.getTX_CarrierErrors(), s.getTX_FifoErrors(),    s.getTX_HeartbeatErrors(),
        s.getTX_WindowErrors(), s.getRX_Compressed(),     s.getTX_Compressed(),
    };
    for (int i = 0; i < 23; ++i)
        QCOMPARE(got[i], i % 2 ? -(i + 1) * 1000 : (i + 1) * 1000);
}

void TestQuvReplyNode::everyLengthIsSafe()
{
    // Every prefix of a reply full of set bits, for every product; the
    // sanitizer build catches any read past the end.
    QByteArray full(1500, '\xff');
    // The bytes begin with the Art-Net identifier and its closing zero; after that each byte is
    // 0xff, which gives the largest codes and texts without an end mark.
    full.replace(0, 8, QByteArray("Art-Net\0", 8));
    const QStringList products = {
        QStringLiteral("OemQuennic"),   QStringLiteral("OemQuennicPsu"),  QStringLiteral("OemQuvDravin"),
        QStringLiteral("OemZunTrelvonet"), QStringLiteral("OemQuvBrontel"), QStringLiteral("OemSolvane"),
        QStringLiteral("OemOstavix"),   QStringLiteral("OemQuvCaldrix"),  QStringLiteral("OemQuvPikkel"),
    };
    for (const QString &product : products) {
        // Starts from a plain device, so the run includes the change to a new object as well as
        // repeated decoding of that object.
        auto d = listed(product, 1.5f, QStringLiteral("6"));
        d->setStatus(QByteArray(40, '\x01'));
        std::unique_ptr<Device> current;
        Device *in = d.get();
        // Steps of 37 reach 703, and from there each length up to 1500 is tried. That covers the
        // edge at 722, the tail fields one by one and the change of form at 1405.
        for (int len = 0; len <= full.size(); len += (len < 700 ? 37 : 1)) {
            // Calls the decoder directly because this loop keeps the result from one length to the
            // next and must own it itself.
            Device *out = QuvReply::decode(full.left(len), in);
            if (out != in) {
                // A returned object other than the input belongs to the caller. It is taken over
                // only after the call, since resetting frees the previous object, which may have
                // been the input. The first listed device stays with d.
                current.reset(out);
                in = out;
            }
        }
        QVERIFY(qobject_cast<NetworkNode *>(in));
        // Shows that the plain device was really replaced during the run, so the longer lengths
        // were decoded on a node.
        QVERIFY(in != d.get());
    }
}

// Runs with a core application and needs no display. The generated .moc file has to be included
// after the class, because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestQuvReplyNode)
#include "test_quvreply_node.moc"
