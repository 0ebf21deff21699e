/*
 * Checks the encoding and decoding of RDMnet and RDM messages against fixed byte strings, in both
 * directions. The builders must give the golden frames byte for byte, and golden frames must parse
 * into the expected fields. On the way in, StreamParser cuts the byte stream into blocks,
 * parseBlock() turns a block into messages, and Rdm::Message reads the RDM bytes they carry. Cut,
 * overlong and malformed input must be refused at the right one of these stages. The small helpers
 * supply CIDs, UIDs and a base GET command that the tests then vary.
 */
#include "rdmnetgolden.h"

#include "rdm/core/e133.h"
#include "rdm/core/rdmmessage.h"
#include "rdm/core/rdmuid.h"

#include <QtTest>

using namespace RdmnetGolden;

namespace {

// fromRfc4122() wants exactly 16 bytes, so the text needs 32 hex digits; any other length gives a
// null QUuid.
QUuid cid(const char *hexText)
{
    return QUuid::fromRfc4122(QByteArray::fromHex(QByteArray(hexText)));
}

// The manufacturer ID comes first, then the device ID, so this is 7ff0:00001000 in text.
const RdmUid Device{0x7FF0, 0x1000};
const RdmUid Controller{0xD153, 0x00000001};

// parseBlock() takes a block without the preamble and length field in front, which StreamParser
// removes for a real stream.
QByteArray blockOf(const QByteArray &frame)
{
    return frame.mid(E133::FrameHeaderLength);
}

// A refused block, or one with any number of messages but one, gives a default Message, so no
// empty optional or empty list is read.
E133::Message only(const QByteArray &frame)
{
    const std::optional<QList<E133::Message>> parsed = E133::parseBlock(blockOf(frame));
    if (!parsed || parsed->size() != 1)
        return {};
    return parsed->first();
}

// Fields of the header that are not set here keep their defaults.
E133::RptHeader header(RdmUid src, RdmUid dest, quint32 seq)
{
    E133::RptHeader h;
    h.sourceUid = src;
    h.destUid = dest;
    h.sequence = seq;
    return h;
}

// The base for the other commands and responses. portOrResponse is the port in a command and the
// response type in a response, so a test that makes a response must change it along with dest,
// source and command class.
Rdm::Message getStart()
{
    Rdm::Message m;
    m.dest = Device;
    m.source = Controller;
    m.transaction = 5;
    m.portOrResponse = 1;
    m.commandClass = Rdm::GetCommand;
    m.pid = Rdm::PidDmxStartAddress;
    return m;
}

} // namespace

class TestRdmnetCodec : public QObject
{
    Q_OBJECT
private slots:
    void buildersGiveGoldenBytes_data();
    void buildersGiveGoldenBytes();
    void goldenMessagesParse();
    void everyCutIsRefused_data();
    void everyCutIsRefused();
    void streamSplitAnywhere();
    void malformedStreams_data();
    void malformedStreams();
    void rdmMessages_data();
    void rdmMessages();
    void uidText_data();
    void uidText();
};

void TestRdmnetCodec::buildersGiveGoldenBytes_data()
{
    QTest::addColumn<QByteArray>("built");
    QTest::addColumn<QByteArray>("golden");

    QTest::newRow("null") << E133::buildNull(cid(CidA)) << nullMessage();

    // Scope and version are left at their defaults. goldenMessagesParse() reads them from the
    // golden frame as "default" and 1, so a changed default breaks this row.
    E133::ConnectData c;
    c.flags = E133::ConnectIncrementalUpdates;
    c.client.cid = cid(CidA);
    c.client.uid = Device;
    c.client.type = E133::ClientDevice;
    QTest::newRow("connect") << E133::buildConnect(cid(CidA), c) << connectMessage();

    // The reply code is also left at its default, which has to match ConnectOk in the golden
    // frame.
    E133::ConnectReplyData r;
    r.brokerUid = {0x5153, 0x01020304};
    r.clientUid = Controller;
    QTest::newRow("connectreply") << E133::buildConnectReply(cid(CidB), r) << connectReply();

    // The two entries cover both cases of the binding CID: null for the device, CidA for the
    // controller.
    const QList<E133::ClientEntry> entries = {
        {E133::ClientProtocolRpt, cid(CidA), Device, E133::ClientDevice, QUuid()},
        {E133::ClientProtocolRpt, cid(CidB), Controller, E133::ClientController, cid(CidA)},
    };
    QTest::newRow("clientlist") << E133::buildClientList(cid(CidB), E133::BrokerConnectedClientList, entries)
                                << connectedClientList();

    QTest::newRow("request-get") << E133::buildRequest(cid(CidB), header(Controller, Device, 7),
                                                       getStart().encodeForPdu())
                                 << requestGet();
    // The parameter data is big-endian: 0x0200 is start address 512.
    Rdm::Message set = getStart();
    set.commandClass = Rdm::SetCommand;
    set.data = QByteArray::fromHex("0200");
    QTest::newRow("request-set") << E133::buildRequest(cid(CidB), header(Controller, Device, 8), set.encodeForPdu())
                                 << requestSet512();

    Rdm::Message response = getStart();
    response.dest = Controller;
    response.source = Device;
    response.portOrResponse = Rdm::Ack;
    response.commandClass = Rdm::GetCommandResponse;
    response.data = QByteArray::fromHex("0011");
    // The notification carries the command first and then its response. It runs from Device to
    // Controller and repeats sequence 7 of the request above.
    QTest::newRow("notification") << E133::buildNotification(cid(CidA), header(Device, Controller, 7),
                                                             {getStart().encodeForPdu(), response.encodeForPdu()})
                                  << notification();

    const E133::RptHeader back = header({0x7FF0, 0x9999}, Controller, 9);
    QTest::newRow("status") << E133::buildStatus(cid(CidB), back, E133::StatusUnknownRptUid) << status();
    // The same status with a text, which is optional: the row before is built without one.
    QTest::newRow("status-text") << E133::buildStatus(cid(CidB), back, E133::StatusUnknownRptUid,
                                                      QStringLiteral("nope"))
                                 << statusWithText();
    QTest::newRow("disconnect") << E133::buildDisconnect(cid(CidB), E133::DisconnectShutdown) << disconnectMessage();
}

void TestRdmnetCodec::buildersGiveGoldenBytes()
{
    QFETCH(QByteArray, built);
    QFETCH(QByteArray, golden);
    // Compared as hex with blanks, so that a failure prints readable bytes.
    QCOMPARE(built.toHex(' '), golden.toHex(' '));
}

void TestRdmnetCodec::goldenMessagesParse()
{
    using Kind = E133::Message::Kind;

    E133::Message m = only(connectMessage());
    QCOMPARE(m.kind, Kind::Connect);
    QCOMPARE(m.sender, cid(CidA));
    QCOMPARE(m.connect.scope, QStringLiteral("default"));
    QCOMPARE(m.connect.version, quint16(1));
    QCOMPARE(m.connect.flags, quint8(1));
    QCOMPARE(m.connect.client.uid, Device);
    QCOMPARE(m.connect.client.cid, cid(CidA));

    m = only(connectReply());
    QCOMPARE(m.kind, Kind::ConnectReply);
    // QCOMPARE wants the same type on both sides, so the enum values are cast to the type of the
    // field.
    QCOMPARE(m.connectReply.code, quint16(E133::ConnectOk));
    // The braces stand inside parentheses because the preprocessor would otherwise split the
    // macro's arguments at their comma.
    QCOMPARE(m.connectReply.brokerUid, RdmUid({0x5153, 0x01020304}));
    QCOMPARE(m.connectReply.clientUid, Controller);

    m = only(connectedClientList());
    QCOMPARE(m.kind, Kind::ClientList);
    QCOMPARE(m.vector, quint32(E133::BrokerConnectedClientList));
    QCOMPARE(m.clients.size(), 2);
    QCOMPARE(m.clients[1].type, quint8(E133::ClientController));
    QCOMPARE(m.clients[1].bindingCid, cid(CidA));

    m = only(requestSet512());
    QCOMPARE(m.kind, Kind::Request);
    QCOMPARE(m.rpt.sourceUid, Controller);
    QCOMPARE(m.rpt.destUid, Device);
    QCOMPARE(m.rpt.sequence, quint32(8));
    QCOMPARE(m.rdm.size(), 1);
    // parseBlock() leaves the RDM part as bytes, so it is parsed in a second step. QVERIFY leaves
    // the function on failure, before the optional is dereferenced.
    const std::optional<Rdm::Message> set = Rdm::Message::parseFromPdu(m.rdm.first());
    QVERIFY(set);
    QCOMPARE(set->commandClass, quint8(Rdm::SetCommand));
    QCOMPARE(set->pid, quint16(Rdm::PidDmxStartAddress));
    QCOMPARE(set->data, QByteArray::fromHex("0200"));

    m = only(notification());
    QCOMPARE(m.kind, Kind::Notification);
    QCOMPARE(m.rdm.size(), 2);
    // Entry 0 is the command that was answered, entry 1 the response.
    const std::optional<Rdm::Message> response = Rdm::Message::parseFromPdu(m.rdm.at(1));
    QVERIFY(response);
    QVERIFY(response->isResponse());
    QCOMPARE(response->data, QByteArray::fromHex("0011"));

    m = only(statusWithText());
    QCOMPARE(m.kind, Kind::Status);
    QCOMPARE(m.statusCode, quint16(E133::StatusUnknownRptUid));
    QCOMPARE(m.statusText, QStringLiteral("nope"));

    QCOMPARE(only(nullMessage()).kind, Kind::Null);
    QCOMPARE(only(disconnectMessage()).kind, Kind::Disconnect);
}

void TestRdmnetCodec::everyCutIsRefused_data()
{
    QTest::addColumn<QByteArray>("frame");
    for (const auto &[name, frame] : all())
        QTest::newRow(name) << frame;
}

// Under the sanitizer build this also shows that no cut reads past its end.
void TestRdmnetCodec::everyCutIsRefused()
{
    QFETCH(QByteArray, frame);
    const QByteArray block = blockOf(frame);
    // The whole block must parse first, or the refusals below would prove nothing.
    QVERIFY(E133::parseBlock(block));
    // Starts at 0, so an empty block must be refused as well.
    for (qsizetype n = 0; n < block.size(); ++n) {
        // A copy, so the sanitizer sees the real end.
        const QByteArray cut(block.constData(), n);
        QVERIFY2(!E133::parseBlock(cut), qPrintable(QStringLiteral("cut at %1").arg(n)));
    }
    // Each nested PDU's length one more than its parent holds.
    QList<qsizetype> starts = {0, 23};
    // The offsets add up the headers: 3 bytes flags and length, 4 vector and 16 CID put the second
    // PDU at 23. The RPT header takes 28 more, giving 51, and the 7-byte header of the PDU there
    // leads to the RDM PDU at 58. A status has nothing nested below 51. A client list begins its
    // entries at 23 + 3 + 2 = 28.
    const E133::Message m = only(frame);
    if (m.rootVector == E133::RootRpt)
        starts += m.kind == E133::Message::Kind::Status ? QList<qsizetype>{51} : QList<qsizetype>{51, 58};
    else if (m.kind == E133::Message::Kind::Connect)
        starts += 325;
    else if (m.kind == E133::Message::Kind::ClientList)
        starts += 28;
    for (qsizetype at : std::as_const(starts)) {
        // Flags of 0xF show that the offset really hits the start of a PDU. If the layout moved,
        // the test would otherwise change some other byte.
        QVERIFY((quint8(block[at]) & 0xF0) == 0xF0);
        QByteArray longer = block;
        // The third byte is the low byte of the PDU length. For offset 0 the parent is the block
        // itself.
        longer[at + 2] = char(quint8(longer[at + 2]) + 1);
        QVERIFY2(!E133::parseBlock(longer), qPrintable(QStringLiteral("length at %1").arg(at)));
    }
}

void TestRdmnetCodec::streamSplitAnywhere()
{
    QByteArray stream;
    QList<QByteArray> blocks;
    for (const auto &[name, frame] : all()) {
        stream += frame;
        blocks.append(blockOf(frame));
    }
    // Both ends are included, so one of the two parts is empty at the first and last split and
    // feed() must cope with no bytes.
    for (qsizetype split = 0; split <= stream.size(); ++split) {
        E133::StreamParser parser;
        QList<QByteArray> got;
        for (const QByteArray &part : {stream.left(split), stream.mid(split)}) {
            parser.feed(part);
            // One feed can complete several blocks, so nextBlock() is called until it has none
            // left.
            while (const std::optional<QByteArray> b = parser.nextBlock())
                got.append(*b);
        }
        QVERIFY(!parser.failed());
        QCOMPARE(got, blocks);
    }
    // One byte at a time.
    E133::StreamParser parser;
    QList<QByteArray> got;
    for (char c : std::as_const(stream)) {
        // The view points at the loop variable, which changes with the next byte, so the parser
        // must have copied it by the time feed() returns.
        parser.feed(QByteArrayView(&c, 1));
        while (const std::optional<QByteArray> b = parser.nextBlock())
            got.append(*b);
    }
    QCOMPARE(got, blocks);
}

void TestRdmnetCodec::malformedStreams_data()
{
    QTest::addColumn<QByteArray>("stream");
    // Tells two kinds of refusal apart: the stream itself fails for good, or a correctly framed
    // block comes out and parseBlock() refuses it.
    QTest::addColumn<bool>("streamFails");

    QByteArray wrongPreamble = nullMessage();
    wrongPreamble[3] = 'X';
    QTest::newRow("wrong preamble") << wrongPreamble << true;
    // The parser doesn't search for the next preamble: six bytes of one followed by a whole valid
    // frame still end the stream.
    QTest::newRow("preamble cut short, then another")
        << hex("4153432d4531") + nullMessage() << true;
    // 0x00100001 is 1048577, one more than 1 MiB. No block data follows, so the length alone must
    // cause the refusal.
    QTest::newRow("block over 1 MiB") << preamble("00100001") << true;
    QByteArray badFlags = nullMessage();
    // The frame header has 16 bytes, so byte 16 holds the flags of the root PDU.
    badFlags[16] = char(0x70);
    QTest::newRow("root flags 0x70") << badFlags << false;
    QByteArray brokerFlags = nullMessage();
    // The broker PDU starts 23 bytes into the root PDU, at byte 39 of the frame.
    brokerFlags[16 + 23] = char(0xE0);
    QTest::newRow("broker flags 0xE0") << brokerFlags << false;
    // The lengths agree with each other, so only the content is wrong: a Null PDU is 3 + 2 = 5
    // bytes, this one has 6, and 23 + 6 = 29 = 0x1d.
    QByteArray nullWithData = preamble("0000001d") + hex("f0001d00000009") + hex(CidA) + hex("f00006000f00");
    QTest::newRow("Null with data") << nullWithData << false;
    // Here too each length is right: two RDM PDUs of 29 bytes and a 7-byte header make 65 (0x41),
    // with the RPT header 93 (0x5d), with the root header 116 (0x74). Only the number of commands
    // is refused.
    QByteArray twoRequests = preamble("00000074") + hex("f0007400000005") + hex(CidB)
                             + hex("f0005d00000001" "d15300000001" "0000" "7ff000001000" "0000" "00000007" "00")
                             + hex("f0004100000001") + hex("f0001dcc") + hex(RdmGetStart) + hex("f0001dcc")
                             + hex(RdmGetStart);
    QTest::newRow("Request with two commands") << twoRequests << false;
}

void TestRdmnetCodec::malformedStreams()
{
    QFETCH(QByteArray, stream);
    QFETCH(bool, streamFails);
    E133::StreamParser parser;
    parser.feed(stream);
    const std::optional<QByteArray> block = parser.nextBlock();
    if (streamFails) {
        QVERIFY(parser.failed());
        QVERIFY(!block);
        // Nothing afterwards revives it.
        parser.feed(nullMessage());
        QVERIFY(!parser.nextBlock());
        return;
    }
    // The framing is good, so the stream must hand the block out; the error is for parseBlock() to
    // find.
    QVERIFY(block);
    QVERIFY(!E133::parseBlock(*block));
}

void TestRdmnetCodec::rdmMessages_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");

    // The golden RDM constants leave out the start code cc, because in an RDM PDU the vector byte
    // stands for it.
    const QByteArray get = hex("cc") + hex(RdmGetStart);
    QTest::newRow("GET start address") << get << true;
    QTest::newRow("SET 512") << hex("cc") + hex(RdmSetStart512) << true;
    QTest::newRow("response") << hex("cc") + hex(RdmGetStartResponse) << true;
    QByteArray badSum = get;
    // Flips the lowest bit of the checksum's low byte.
    badSum[badSum.size() - 1] = char(badSum.back() ^ 1);
    QTest::newRow("checksum off by one") << badSum << false;
    QByteArray badLength = get;
    // Byte 2 is the message length. A GET without data has 24 (0x18) bytes before the checksum, so
    // 0x19 claims one too many.
    badLength[2] = char(0x19);
    QTest::newRow("length disagrees with PDL") << badLength << false;
    QTest::newRow("trailing byte") << get + hex("00") << false;
    QByteArray badSub = get;
    badSub[1] = char(0x02);
    QTest::newRow("sub-start code") << badSub << false;
    for (int n = 0; n < get.size(); ++n)
        QTest::addRow("cut at %d", n) << QByteArray(get.constData(), n) << false;
}

void TestRdmnetCodec::rdmMessages()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    const std::optional<Rdm::Message> m = Rdm::Message::parse(bytes);
    QCOMPARE(bool(m), valid);
    if (valid) {
        QCOMPARE(m->encode(), bytes);
        // The checksum covers all bytes before its own two, which hold it high byte first.
        QCOMPARE(Rdm::checksum(bytes.chopped(2)), quint16((quint8(bytes.at(bytes.size() - 2)) << 8)
                                                          | quint8(bytes.back())));
    }
}

void TestRdmnetCodec::uidText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint16>("manu");
    QTest::addColumn<quint32>("id");

    QTest::newRow("colon form") << QStringLiteral("5153:0a0b0c0d") << true << quint16(0x5153) << quint32(0x0a0b0c0d);
    QTest::newRow("compact") << QStringLiteral("7ff000001000") << true << quint16(0x7ff0) << quint32(0x1000);
    QTest::newRow("upper case") << QStringLiteral("D153:FFFFFFFF") << true << quint16(0xd153) << quint32(0xffffffff);
    // In the refused rows the two numbers are placeholders; uidText() returns before it compares
    // them.
    QTest::newRow("short") << QStringLiteral("5153:0a0b0c0") << false << quint16(0) << quint32(0);
    QTest::newRow("colon misplaced") << QStringLiteral("515:30a0b0c0d") << false << quint16(0) << quint32(0);
    QTest::newRow("not hex") << QStringLiteral("5153:0a0b0c0g") << false << quint16(0) << quint32(0);
    // A plain number conversion may take a leading plus sign, so the digits have to be checked as
    // such.
    QTest::newRow("sign") << QStringLiteral("+153:0a0b0c0d") << false << quint16(0) << quint32(0);
    QTest::newRow("13 digits") << QStringLiteral("51530a0b0c0d1") << false << quint16(0) << quint32(0);
}

void TestRdmnetCodec::uidText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(quint16, manu);
    QFETCH(quint32, id);
    const std::optional<RdmUid> uid = RdmUid::fromString(text);
    QCOMPARE(bool(uid), valid);
    if (!valid)
        return;
    QCOMPARE(uid->manu, manu);
    QCOMPARE(uid->id, id);
    // Both text forms must read back to the same UID.
    QCOMPARE(RdmUid::fromString(uid->toString()), uid);
    QCOMPARE(RdmUid::fromString(uid->toCompact()), uid);
    // Leading zeros are kept: 4 digits, the colon and 8 digits.
    QCOMPARE(uid->toString().size(), 13);
    QCOMPARE(uid->toString(), uid->toString().toLower());
}

// Needs no GUI, so this main creates just a QCoreApplication.
QTEST_GUILESS_MAIN(TestRdmnetCodec)
#include "test_rdmnetcodec.moc"
