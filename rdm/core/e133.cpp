/*
 * Builds and parses the nested PDU messages exchanged with an RDMnet broker. The build functions
 * work from the innermost payload outwards, because each PDU length counts what it contains, and
 * end in frame(), which adds the preamble and block size. In the other direction, StreamParser
 * collects bytes through feed(), nextBlock() cuts out complete blocks, and parseBlock() peels the
 * layers into Message values. Parsing is strict about structure and refuses a whole block for one
 * malformed part, while well-formed messages with unknown vectors are passed on. Writers and
 * parsers must keep the same field order and vector widths.
 */
#include "rdm/core/e133.h"

#include "rdm/core/netbytes.h"

namespace E133 {

namespace {

// Flags and 20-bit length (counting these three bytes), then the rest.
QByteArray pdu(const QByteArray &vectorHeaderData)
{
    QByteArray out;
    // A payload of 20 bytes gives a length of 23.
    const quint32 length = quint32(3 + vectorHeaderData.size());
    // Checked in debug builds only. A longer payload would lose its upper length bits in the mask
    // below.
    Q_ASSERT(length < (1u << 20));
    // The top four length bits share a byte with the flags: for 0x12345 this byte carries the 1
    // and the next two carry 0x2345.
    NetWrite::u8(out, quint8(PduFlags | ((length >> 16) & 0x0F)));
    NetWrite::u16(out, quint16(length & 0xFFFF));
    out.append(vectorHeaderData);
    return out;
}

// The vector width depends on the layer, and the matching splitPdus call must name the same one: 4
// here, 2 for broker and status PDUs, 1 for a single RDM command.
QByteArray vector32(quint32 v, const QByteArray &rest)
{
    QByteArray out;
    NetWrite::u32(out, v);
    out.append(rest);
    return out;
}

QByteArray vector16(quint16 v, const QByteArray &rest)
{
    QByteArray out;
    NetWrite::u16(out, v);
    out.append(rest);
    return out;
}

void writeUid(QByteArray &out, const RdmUid &uid)
{
    NetWrite::u16(out, uid.manu);
    NetWrite::u32(out, uid.id);
}

// Does not report short input itself; callers check r.ok() after reading.
RdmUid readUid(NetReader &r)
{
    RdmUid uid;
    uid.manu = r.u16();
    uid.id = r.u32();
    return uid;
}

QUuid readCid(NetReader &r)
{
    // A short read gives a null id, and the caller learns of it from r.ok().
    const QByteArrayView b = r.take(16);
    return b.size() == 16 ? QUuid::fromRfc4122(b) : QUuid();
}

// The order must match parseClientEntries. The result is 46 bytes: 3 for flags and length, 4
// protocol, 16 CID, 6 UID, 1 type and 16 binding CID.
QByteArray clientEntryPdu(const ClientEntry &e)
{
    QByteArray body;
    NetWrite::u32(body, e.protocol);
    body.append(e.cid.toRfc4122());
    writeUid(body, e.uid);
    NetWrite::u8(body, e.type);
    body.append(e.bindingCid.toRfc4122());
    return pdu(body);
}

QByteArray brokerFrame(const QUuid &sender, quint16 vector, const QByteArray &data)
{
    return frame(RootBroker, sender, pdu(vector16(vector, data)));
}

QByteArray rptFrame(const QUuid &sender, const RptHeader &h, quint32 vector, const QByteArray &inner)
{
    // Vector and header take 25 bytes, so the finished PDU is 28 bytes plus inner. parseRpt reads
    // the fields back in this order.
    QByteArray body;
    NetWrite::u32(body, vector);
    writeUid(body, h.sourceUid);
    NetWrite::u16(body, h.sourceEndpoint);
    writeUid(body, h.destUid);
    NetWrite::u16(body, h.destEndpoint);
    NetWrite::u32(body, h.sequence);
    NetWrite::u8(body, 0); // reserved
    body.append(inner);
    return frame(RootRpt, sender, pdu(body));
}

struct RawPdu
{
    quint32 vector = 0;
    // A view into the parsed bytes, valid only while they live.
    QByteArrayView body;
};

// A run of PDUs of one layer filling `bytes` exactly; nothing when a flag,
// a length or a vector does not fit.
std::optional<QList<RawPdu>> splitPdus(QByteArrayView bytes, int vectorSize)
{
    // Empty input gives an empty list and not a failure, so callers that need a PDU check the
    // count.
    QList<RawPdu> out;
    NetReader r(bytes);
    while (!r.atEnd()) {
        const quint32 flagsLength = r.u24();
        if (!r.ok() || (flagsLength >> 16 & 0xF0) != PduFlags)
            return std::nullopt;
        const qsizetype length = qsizetype(flagsLength & 0x0FFFFF);
        // Guarantees room for the vector and keeps length - 3 from going negative. With a
        // four-byte vector the minimum is 7.
        if (length < 3 + vectorSize)
            return std::nullopt;
        // The three bytes already read count towards the length. A length reaching past the input
        // makes r fail.
        NetReader inner(r.take(length - 3));
        if (!r.ok())
            return std::nullopt;
        RawPdu p;
        p.vector = vectorSize == 4 ? inner.u32() : vectorSize == 2 ? inner.u16() : inner.u8();
        p.body = inner.rest();
        out.append(p);
    }
    return out;
}

// Up to the first zero byte; the field must hold one.
std::optional<QString> fixedText(NetReader &r, int size)
{
    // Takes the whole field even when the text is shorter, so the reader stands at the next field
    // afterwards.
    const QByteArrayView b = r.take(size);
    const qsizetype end = b.indexOf('\0');
    if (!r.ok() || end < 0)
        return std::nullopt;
    return QString::fromUtf8(b.first(end));
}

// Client entries of a Connect or a client list. Entries of other client
// protocols are skipped.
std::optional<QList<ClientEntry>> parseClientEntries(QByteArrayView bytes, bool keepOther)
{
    const std::optional<QList<RawPdu>> pdus = splitPdus(bytes, 4);
    if (!pdus)
        return std::nullopt;
    QList<ClientEntry> out;
    for (const RawPdu &p : *pdus) {
        NetReader r(p.body);
        ClientEntry e;
        e.protocol = p.vector;
        e.cid = readCid(r);
        if (!r.ok())
            return std::nullopt;
        // Only the vector and CID of a foreign entry are read; its other fields keep their
        // defaults.
        if (p.vector != ClientProtocolRpt) {
            if (keepOther)
                out.append(e);
            continue;
        }
        e.uid = readUid(r);
        e.type = r.u8();
        e.bindingCid = readCid(r);
        // An RPT entry must fill its PDU exactly, without bytes left over.
        if (!r.ok() || !r.atEnd())
            return std::nullopt;
        out.append(e);
    }
    return out;
}

bool parseBroker(QByteArrayView body, Message &m)
{
    // A broker message holds exactly one PDU below the root.
    const std::optional<QList<RawPdu>> pdus = splitPdus(body, 2);
    if (!pdus || pdus->size() != 1)
        return false;
    const RawPdu &p = pdus->first();
    m.vector = p.vector;
    NetReader r(p.body);
    switch (p.vector) {
    case BrokerConnect: {
        m.kind = Message::Kind::Connect;
        // The fields are read in wire order first and checked together below, before either
        // optional is used.
        const std::optional<QString> scope = fixedText(r, ScopeLength);
        m.connect.version = r.u16();
        const std::optional<QString> domain = fixedText(r, SearchDomainLength);
        m.connect.flags = r.u8();
        if (!scope || !domain || !r.ok())
            return false;
        m.connect.scope = *scope;
        m.connect.searchDomain = *domain;
        // Foreign entries are kept here, so a client of another protocol still yields a Connect
        // whose protocol the receiver can examine.
        const std::optional<QList<ClientEntry>> entries = parseClientEntries(r.rest(), true);
        if (!entries || entries->size() != 1)
            return false;
        m.connect.client = entries->first();
        return true;
    }
    case BrokerConnectReply:
        m.kind = Message::Kind::ConnectReply;
        m.connectReply.code = r.u16();
        m.connectReply.version = r.u16();
        m.connectReply.brokerUid = readUid(r);
        m.connectReply.clientUid = readUid(r);
        return r.ok() && r.atEnd();
    case BrokerFetchClientList:
    case BrokerNull:
        // Neither message carries data, so leftover bytes make it malformed.
        m.kind = p.vector == BrokerNull ? Message::Kind::Null : Message::Kind::FetchClientList;
        return r.atEnd();
    case BrokerConnectedClientList:
    case BrokerClientAdd:
    case BrokerClientRemove:
    case BrokerClientEntryChange: {
        // Four vectors share this kind; m.vector tells a full list from an addition, removal or
        // change. An empty list is valid.
        m.kind = Message::Kind::ClientList;
        const std::optional<QList<ClientEntry>> entries = parseClientEntries(p.body, false);
        if (!entries)
            return false;
        m.clients = *entries;
        return true;
    }
    case BrokerDisconnect:
        m.kind = Message::Kind::Disconnect;
        m.disconnectReason = r.u16();
        return r.ok() && r.atEnd();
    default:
        // An unknown vector is no error, otherwise it would cost the other messages in the block.
        m.kind = Message::Kind::Other;
        return true;
    }
}

bool parseRpt(QByteArrayView body, Message &m)
{
    const std::optional<QList<RawPdu>> pdus = splitPdus(body, 4);
    if (!pdus || pdus->size() != 1)
        return false;
    const RawPdu &p = pdus->first();
    m.vector = p.vector;
    NetReader r(p.body);
    m.rpt.sourceUid = readUid(r);
    m.rpt.sourceEndpoint = r.u16();
    m.rpt.destUid = readUid(r);
    m.rpt.destEndpoint = r.u16();
    m.rpt.sequence = r.u32();
    r.u8(); // reserved
    // One check covers all the header reads above.
    if (!r.ok())
        return false;
    const QByteArrayView inner = r.rest();
    switch (p.vector) {
    case RptRequest:
    case RptNotification: {
        m.kind = p.vector == RptRequest ? Message::Kind::Request : Message::Kind::Notification;
        // Commands lie two layers down: one PDU with a four-byte vector encloses the command PDUs,
        // whose vectors are one byte.
        const std::optional<QList<RawPdu>> outer = splitPdus(inner, 4);
        if (!outer || outer->size() != 1 || outer->first().vector != RdmCommandVector)
            return false;
        const std::optional<QList<RawPdu>> commands = splitPdus(outer->first().body, 1);
        if (!commands || commands->isEmpty())
            return false;
        // A Request carries exactly one command.
        if (p.vector == RptRequest && commands->size() != 1)
            return false;
        for (const RawPdu &c : *commands) {
            if (c.vector != RdmCommandPduVector)
                return false;
            // Copies the bytes, so the message does not depend on the block's lifetime.
            m.rdm.append(c.body.toByteArray());
        }
        return true;
    }
    case RptStatus: {
        m.kind = Message::Kind::Status;
        const std::optional<QList<RawPdu>> status = splitPdus(inner, 2);
        if (!status || status->size() != 1 || status->first().body.size() > StatusTextMax)
            return false;
        // At this layer the vector itself is the status code.
        m.statusCode = quint16(status->first().vector);
        const QByteArrayView text = status->first().body;
        // Unlike the fixed-width fields, this text may run to the end of its PDU without a zero
        // byte.
        const qsizetype end = text.indexOf('\0');
        m.statusText = QString::fromUtf8(end < 0 ? text : text.first(end));
        return true;
    }
    default:
        m.kind = Message::Kind::Other;
        return true;
    }
}

} // namespace

// The size field counts the root PDU alone, not the preamble or itself. For a message without
// data, such as buildNull, it is 28: 5 for the broker PDU, 20 for root vector and CID, 3 for flags
// and length.
QByteArray frame(quint32 rootVector, const QUuid &sender, const QByteArray &rootData)
{
    QByteArray body;
    NetWrite::u32(body, rootVector);
    body.append(sender.toRfc4122());
    body.append(rootData);
    const QByteArray root = pdu(body);
    QByteArray out(Preamble, PreambleLength);
    NetWrite::u32(out, quint32(root.size()));
    out.append(root);
    return out;
}

// Scope and search domain occupy fixed-width fields. Their order must match the BrokerConnect case
// in parseBroker.
QByteArray buildConnect(const QUuid &sender, const ConnectData &data)
{
    QByteArray body;
    NetWrite::fixedText(body, data.scope.toUtf8(), ScopeLength);
    NetWrite::u16(body, data.version);
    NetWrite::fixedText(body, data.searchDomain.toUtf8(), SearchDomainLength);
    NetWrite::u8(body, data.flags);
    body.append(clientEntryPdu(data.client));
    return brokerFrame(sender, BrokerConnect, body);
}

QByteArray buildConnectReply(const QUuid &sender, const ConnectReplyData &data)
{
    QByteArray body;
    NetWrite::u16(body, data.code);
    NetWrite::u16(body, data.version);
    writeUid(body, data.brokerUid);
    writeUid(body, data.clientUid);
    return brokerFrame(sender, BrokerConnectReply, body);
}

// The caller picks the vector, which decides whether the receiver sees a full list or a change to
// it. All entries travel in one broker PDU.
QByteArray buildClientList(const QUuid &sender, quint16 vector, const QList<ClientEntry> &entries)
{
    QByteArray body;
    for (const ClientEntry &e : entries)
        body.append(clientEntryPdu(e));
    return brokerFrame(sender, vector, body);
}

QByteArray buildFetchClientList(const QUuid &sender)
{
    return brokerFrame(sender, BrokerFetchClientList, {});
}

QByteArray buildNull(const QUuid &sender)
{
    return brokerFrame(sender, BrokerNull, {});
}

QByteArray buildDisconnect(const QUuid &sender, quint16 reason)
{
    QByteArray body;
    NetWrite::u16(body, reason);
    return brokerFrame(sender, BrokerDisconnect, body);
}

QByteArray buildRequest(const QUuid &sender, const RptHeader &header, const QByteArray &rdmMessage)
{
    // For a 24-byte message the command PDU is 28 bytes, the enclosing list PDU 35 and the RPT PDU
    // 63.
    const QByteArray command = pdu(QByteArray(1, char(RdmCommandPduVector)) + rdmMessage);
    return rptFrame(sender, header, RptRequest, pdu(vector32(RdmCommandVector, command)));
}

// Each message gets its own command PDU inside one shared list PDU. There must be at least one,
// because parseRpt refuses an empty command list.
QByteArray buildNotification(const QUuid &sender, const RptHeader &header, const QList<QByteArray> &rdmMessages)
{
    QByteArray commands;
    for (const QByteArray &m : rdmMessages)
        commands.append(pdu(QByteArray(1, char(RdmCommandPduVector)) + m));
    return rptFrame(sender, header, RptNotification, pdu(vector32(RdmCommandVector, commands)));
}

QByteArray buildStatus(const QUuid &sender, const RptHeader &header, quint16 code, const QString &text)
{
    // The limit applies to the encoded UTF-8 bytes, as it does in parseRpt, not to characters.
    return rptFrame(sender, header, RptStatus, pdu(vector16(code, text.toUtf8().left(StatusTextMax))));
}

// All or nothing: one malformed root PDU discards the messages parsed before it. The block is
// expected without preamble and size, as nextBlock() returns it.
std::optional<QList<Message>> parseBlock(QByteArrayView block)
{
    const std::optional<QList<RawPdu>> roots = splitPdus(block, 4);
    if (!roots || roots->isEmpty())
        return std::nullopt;
    QList<Message> out;
    for (const RawPdu &root : *roots) {
        NetReader r(root.body);
        Message m;
        m.rootVector = root.vector;
        m.sender = readCid(r);
        if (!r.ok())
            return std::nullopt;
        // Root PDUs with other vectors are kept with only rootVector and sender filled in.
        bool ok = true;
        if (root.vector == RootBroker)
            ok = parseBroker(r.rest(), m);
        else if (root.vector == RootRpt)
            ok = parseRpt(r.rest(), m);
        if (!ok)
            return std::nullopt;
        out.append(m);
    }
    return out;
}

void StreamParser::feed(QByteArrayView bytes)
{
    // Once bad, the parser ignores further input for good; there is no search for a later
    // preamble.
    if (bad)
        return;
    buffer.append(bytes);
    // Compares as many preamble bytes as have arrived, so a wrong stream shows from its first byte
    // while a partial preamble passes.
    const qsizetype n = qMin(buffer.size(), qsizetype(PreambleLength));
    if (QByteArrayView(buffer).first(n) != QByteArrayView(Preamble, n))
        bad = true;
}

// Call repeatedly until it returns nothing, as one feed() may complete several blocks. Nothing
// means either that more bytes are needed or that the stream is bad.
std::optional<QByteArray> StreamParser::nextBlock()
{
    if (bad || buffer.size() < FrameHeaderLength)
        return std::nullopt;
    NetReader r(QByteArrayView(buffer).sliced(PreambleLength, 4));
    const quint32 size = r.u32();
    // Checked before waiting for the data, so an oversized length does not make the buffer grow
    // towards it.
    if (size > quint32(MaxBlockSize)) {
        bad = true;
        buffer.clear();
        return std::nullopt;
    }
    if (buffer.size() < FrameHeaderLength + qsizetype(size))
        return std::nullopt;
    QByteArray block = buffer.mid(FrameHeaderLength, size);
    buffer.remove(0, FrameHeaderLength + qsizetype(size));
    // The next frame has moved to the front, so its preamble is checked at once and not only at
    // the next feed(). An empty buffer is fine.
    if (!buffer.isEmpty()
        && QByteArrayView(buffer).first(qMin(buffer.size(), qsizetype(PreambleLength)))
               != QByteArrayView(Preamble, qMin(buffer.size(), qsizetype(PreambleLength)))) {
        bad = true;
        buffer.clear();
    }
    // This block was complete, so it is still delivered even if the bytes behind it just marked
    // the stream bad.
    return block;
}

QString printable(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // The two Unicode separators are not in the control category and need their own tests.
        // Replacement is one for one, so "a", newline, "b" becomes "a?b" and the length stays the
        // same.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char('?');
    }
    return out;
}

} // namespace E133
