/*
 * Plays an RPT device that connects out to a broker over TCP and answers RDM commands for itself
 * and for the responders behind its endpoints. connectTo() opens the socket and sends the Connect
 * message. From then on readAll() cuts the stream into frames, handleBlock() separates broker
 * messages from RPT requests, handleRequest() unwraps the RDM command, and answer() picks the
 * SimRptState that answerAs() reads, changes and replies from. Outgoing frames pass through
 * write(), which drops them once the device is silent.
 */
#include "simrptdevice.h"

#include <QTcpSocket>
#include <QTimer>

namespace {

// Byte layouts of the standards, kept apart from the program's codec.
void put8(QByteArray &b, quint32 v) { b.append(char(v & 0xFF)); }
// High byte first: put8() keeps only the low eight bits, so 0x1234 goes out as 12 34.
void put16(QByteArray &b, quint32 v) { put8(b, v >> 8); put8(b, v); }
void put32(QByteArray &b, quint32 v) { put16(b, v >> 16); put16(b, v); }
// Reading past the end gives 0 instead of failing, so a field cut short reads as if padded with
// zeros: get16() on the single byte 0x12 gives 0x1200. Callers therefore check sizes first.
quint32 get8(const QByteArray &b, qsizetype at) { return at < b.size() ? quint8(b[at]) : 0; }
quint32 get16(const QByteArray &b, qsizetype at) { return (get8(b, at) << 8) | get8(b, at + 1); }
quint32 get32(const QByteArray &b, qsizetype at) { return (get16(b, at) << 16) | get16(b, at + 2); }

// Flags 0xF and a 20-bit length that counts the three bytes.
QByteArray pdu(const QByteArray &inside)
{
    // Twenty bytes inside give length 23 (0x17), so the header is F0 00 17.
    QByteArray b;
    const quint32 length = quint32(inside.size()) + 3;
    put8(b, 0xF0 | (length >> 16));
    put16(b, length & 0xFFFF);
    return b + inside;
}

// Length of the PDU at `at`, 0 when its flags or length are wrong.
qsizetype pduLength(const QByteArray &b, qsizetype at)
{
    if (at + 3 > b.size() || (get8(b, at) & 0xF0) != 0xF0)
        return 0;
    // Bytes after the PDU are allowed, but one that claims more than the buffer holds counts as
    // wrong. The smallest valid length is 3, an empty PDU.
    const qsizetype length = qsizetype(((get8(b, at) & 0x0F) << 16) | get16(b, at + 1));
    return length >= 3 && at + length <= b.size() ? length : 0;
}

// The explicit size 12 keeps the three zeros that end the identifier. The four bytes after it
// count the root PDU alone, which is why readAll() waits for 16 plus that size.
QByteArray tcpFrame(quint32 rootVector, const QUuid &cid, const QByteArray &data)
{
    QByteArray root;
    put32(root, rootVector);
    root += cid.toRfc4122() + data;
    const QByteArray rootPdu = pdu(root);
    QByteArray out("ASC-E1.17\0\0\0", 12);
    put32(out, quint32(rootPdu.size()));
    return out + rootPdu;
}

// The vector takes two bytes here, unlike the four-byte root vector, so a reader finds the message
// body at offset 5 of the inner PDU.
QByteArray brokerMessage(const QUuid &cid, quint16 vector, const QByteArray &data)
{
    QByteArray b;
    put16(b, vector);
    return tcpFrame(0x09, cid, pdu(b + data));
}

// Cutting to size - 1 leaves room for at least one closing zero. The limit counts UTF-8 bytes, not
// characters, and empty text gives a field of zeros only.
QByteArray paddedText(const QString &text, int size)
{
    QByteArray b = text.toUtf8().left(size - 1);
    return b + QByteArray(size - b.size(), '\0');
}

// RDM labels carry no closing zero; their length follows from the parameter data length.
QByteArray labelBytes(const QString &text)
{
    return text.toLatin1().left(32);
}

// The sum runs over every byte from the start code on and wraps at 65536.
quint16 rdmSum(const QByteArray &b)
{
    quint32 sum = 0;
    for (char c : b)
        sum += quint8(c);
    return quint16(sum);
}

} // namespace

// A name-based UUID gives the same index the same CID on every run. Index 1 becomes device 0x1001,
// "Sim Fixture 2", at start address 17; index 31 (address 497) is the last that starts within 512
// slots.
SimRptState SimRptState::make(int index)
{
    SimRptState s;
    s.deviceId = quint32(0x1000 + index);
    s.cid = QUuid::createUuidV5(QUuid(), QStringLiteral("sim-rpt-%1").arg(index));
    s.label = QStringLiteral("Sim Fixture %1").arg(index + 1);
    s.startAddress = quint16(1 + 16 * index);
    return s;
}

SimRptState SimRptState::makeGateway(int index)
{
    SimRptState s;
    s.deviceId = quint32(0x2000 + index);
    s.cid = QUuid::createUuidV5(QUuid(), QStringLiteral("sim-gateway-%1").arg(index));
    s.label = QStringLiteral("Sim Gateway %1").arg(index + 1);
    s.model = QStringLiteral("Sim Gateway");
    // The gateway itself has no DMX personality, so the current one is 0 and a SET of any
    // personality is refused.
    s.personalities.clear();
    s.personality = 0;
    const quint16 ids[] = {1, 5};
    for (int e = 0; e < 2; ++e) {
        SimEndpoint ep;
        ep.id = ids[e];
        ep.universe = quint16(100 * (index + 1) + ids[e]);
        for (int r = 0; r < 2; ++r) {
            SimRptState resp;
            resp.manu = 0x7FF1;
            // Index, endpoint and position each have their own hex digit, which keeps the IDs
            // apart: gateway 0 has 0x3010 and 0x3011 on endpoint 1, 0x3050 and 0x3051 on endpoint
            // 5.
            resp.deviceId = quint32(0x3000 + 0x100 * index + 0x10 * ids[e] + r);
            resp.label = QStringLiteral("Sim Dimmer %1.%2.%3").arg(index + 1).arg(ids[e]).arg(r + 1);
            resp.model = QStringLiteral("Sim Dimmer");
            resp.startAddress = quint16(1 + 8 * r);
            ep.responders.push_back(resp);
        }
        s.endpoints.append(ep);
    }
    return s;
}

// The pointer leads into `endpoints` itself, so that SET commands last; it must not be kept across
// a change to the lists.
SimRptState *SimRptState::responder(quint16 endpoint, quint16 responderManu, quint32 responderId)
{
    for (SimEndpoint &ep : endpoints) {
        if (ep.id != endpoint)
            continue;
        for (SimRptState &r : ep.responders)
            if (r.manu == responderManu && r.deviceId == responderId)
                return &r;
    }
    return nullptr;
}

SimRptDevice::SimRptDevice(const SimRptState &state, QObject *parent) : QObject(parent), st(state)
{
    // Each frame carries the CID, so a missing one is filled in before anything can be sent.
    if (st.cid.isNull())
        st.cid = QUuid::createUuid();
}

SimRptDevice::~SimRptDevice() = default;

void SimRptDevice::connectTo(const QHostAddress &host, quint16 port)
{
    socket = new QTcpSocket(this);
    heartbeat = new QTimer(this);
    heartbeat->setInterval(st.heartbeatMs);
    // The heartbeat starts with the TCP connection, not with the broker's acceptance.
    connect(heartbeat, &QTimer::timeout, this, [this] { write(brokerMessage(st.cid, 0x000F, {})); });
    connect(socket, &QTcpSocket::readyRead, this, &SimRptDevice::readAll);
    connect(socket, &QTcpSocket::disconnected, this, [this] {
        connected = false;
        heartbeat->stop();
        emit closed();
    });
    connect(socket, &QTcpSocket::connected, this, [this] {
        // Connect: scope, version 1, empty search domain, no flags, then the
        // RPT client entry (device, no binding).
        QByteArray data = paddedText(st.scope, 63);
        put16(data, 1);
        data += paddedText(QString(), 231);
        put8(data, 0);
        // The entry holds 4 + 16 + 2 + 4 + 1 + 16 = 43 bytes, so its PDU is 46 long. It follows 63
        // + 2 + 231 + 1 = 297 fixed bytes.
        QByteArray entry;
        put32(entry, 5);
        entry += st.cid.toRfc4122();
        put16(entry, st.manu);
        put32(entry, st.deviceId);
        put8(entry, 0);
        entry += QByteArray(16, '\0');
        data += pdu(entry);
        write(brokerMessage(st.cid, 0x0001, data));
        heartbeat->start();
    });
    socket->connectToHost(host, port);
}

// Does nothing before connectTo(). A silent device still closes its socket, but write() drops the
// Disconnect message.
void SimRptDevice::leave()
{
    if (!socket)
        return;
    QByteArray reason;
    put16(reason, 0x0000);
    write(brokerMessage(st.cid, 0x000E, reason));
    socket->flush();
    socket->disconnectFromHost();
}

// The TCP connection stays open, so the broker can notice the loss only by the missing heartbeats.
// If this runs before connectTo(), the timer still starts later, but write() drops what it sends.
void SimRptDevice::goSilent()
{
    silent = true;
    if (heartbeat)
        heartbeat->stop();
}

void SimRptDevice::write(const QByteArray &frame)
{
    if (!silent && socket && socket->state() == QAbstractSocket::ConnectedState)
        socket->write(frame);
}

void SimRptDevice::readAll()
{
    // TCP keeps no message borders: one read may hold part of a frame or several, so the remainder
    // waits in `buffer` for the next call.
    buffer += socket->readAll();
    while (buffer.size() >= 16) {
        if (!buffer.startsWith(QByteArray("ASC-E1.17\0\0\0", 12))) {
            // Without the identifier there is no telling where the next frame begins, so the
            // connection is given up.
            socket->abort();
            return;
        }
        const qsizetype size = qsizetype(get32(buffer, 12));
        // Checked before waiting for the data, as a wrong size would otherwise keep the device
        // collecting bytes for a frame that never completes.
        if (size > (1 << 20)) {
            socket->abort();
            return;
        }
        if (buffer.size() < 16 + size)
            return;
        const QByteArray block = buffer.mid(16, size);
        // Removed before handling, so slots run by the signals of handleBlock() find the buffer
        // already at the next frame.
        buffer.remove(0, 16 + size);
        handleBlock(block);
    }
}

void SimRptDevice::handleBlock(const QByteArray &block)
{
    // The root header is 3 bytes of flags and length, 4 of vector and 16 of CID, 23 in all. A
    // silent device discards the block here, so its requests are not recorded either.
    const qsizetype rootLength = pduLength(block, 0);
    if (rootLength < 3 + 4 + 16 || silent)
        return;
    const quint32 rootVector = get32(block, 3);
    const QByteArray data = block.mid(3 + 4 + 16, rootLength - 23);
    if (rootVector == 0x09) {
        const qsizetype length = pduLength(data, 0);
        if (length < 5)
            return;
        const quint32 vector = get16(data, 3);
        const QByteArray body = data.mid(5, length - 5);
        if (vector == 0x0002 && body.size() >= 16) {
            connectCode = int(get16(body, 0));
            // Only code 0 counts as connected; `connectCode` is set before the signal, so a slot
            // can read both.
            connected = connectCode == 0;
            emit connectReply(connectCode);
        } else if (vector == 0x000E) {
            // Only noted: `connected` changes when the socket closes.
            brokerDisconnect = true;
        }
    } else if (rootVector == 0x05) {
        handleRequest(data);
    }
}

void SimRptDevice::handleRequest(const QByteArray &rpt)
{
    // RPT PDU: flags+length, vector, source UID+endpoint, destination
    // UID+endpoint, sequence, reserved; then the Request PDU.
    const qsizetype length = pduLength(rpt, 0);
    if (length < 3 + 4 + 21 || get32(rpt, 3) != 0x00000001)
        return;
    // Offsets within these 21 bytes: source UID 0, source endpoint 6, destination UID 8,
    // destination endpoint 14, sequence 16, reserved 20.
    const QByteArray header = rpt.mid(7, 21);
    const QByteArray request = rpt.mid(28, length - 28);
    const qsizetype requestLength = pduLength(request, 0);
    if (requestLength < 7 || get32(request, 3) != 0x00000001)
        return;
    const QByteArray command = request.mid(7, requestLength - 7);
    const qsizetype commandLength = pduLength(command, 0);
    if (commandLength < 4 || get8(command, 3) != 0xCC)
        return;
    // The PDU's one-byte vector is also the RDM start code. Putting it back in front makes the
    // offsets in answer() those of the RDM message itself.
    const QByteArray rdm = QByteArray(1, char(0xCC)) + command.mid(4, commandLength - 4);

    const quint16 endpoint = quint16(get16(header, 14));
    bool send = false;
    const QByteArray response = answer(rdm, endpoint, &send);
    if (!send)
        return;

    // The source is this device's own UID even when a responder answers; the responder's UID
    // stands only inside the RDM message.
    QByteArray rptHeader;
    put16(rptHeader, st.manu);
    put32(rptHeader, st.deviceId);
    put16(rptHeader, endpoint);
    rptHeader += header.mid(0, 8); // back to the requester's UID and endpoint
    rptHeader += header.mid(16, 4); // same sequence number
    put8(rptHeader, 0);

    // A notification carries the command and then its response, each as a PDU with the start code
    // as vector.
    const auto notify = [&](const QByteArray &answer) {
        QByteArray commands = pdu(QByteArray(1, char(0xCC)) + rdm.mid(1)) + pdu(QByteArray(1, char(0xCC)) + answer.mid(1));
        QByteArray notification;
        put32(notification, 0x00000001);
        notification += commands;
        QByteArray rptPdu;
        put32(rptPdu, 0x00000003);
        rptPdu += rptHeader + pdu(notification);
        write(tcpFrame(0x05, st.cid, pdu(rptPdu)));
    };
    // An ACK to GET ENDPOINT_TO_UNIVERSE carries the endpoint ID and the
    // universe at parameter data offsets 0 and 2 (message bytes 24..27).
    if (endpoint == 0 && get8(rdm, 20) == 0x20 && get16(rdm, 21) == 0x0903 && get8(response, 16) == 0
        && response.size() == 24 + 4 + 2) {
        // Each stray answer goes out before the real one with the same sequence and transaction
        // numbers. It differs only in endpoint ID, universe and checksum; the data stays four
        // bytes, so the copied length fields still fit.
        for (const auto &[id, universe] : std::as_const(st.strayUniverseAnswers)) {
            QByteArray stray = response.left(24);
            put16(stray, id);
            put16(stray, universe);
            put16(stray, rdmSum(stray));
            notify(stray);
            ++st.strayAnswersSent;
        }
    }
    notify(response);
}

// The RDM response to one E1.20 message (from its start code) that came
// for `endpoint`: endpoint 0 is the device itself, others its responders.
QByteArray SimRptDevice::answer(const QByteArray &m, quint16 endpoint, bool *send)
{
    *send = false;
    if (m.size() < 26 || get8(m, 1) != 0x01)
        return {};
    const int length = int(get8(m, 2));
    const int pdl = int(get8(m, 23));
    // The length byte counts from the start code up to the checksum. A GET without data has length
    // 24 and 26 bytes in all; a SET of the start address has 26 and 28.
    if (length != 24 + pdl || m.size() != length + 2 || rdmSum(m.left(length)) != get16(m, length))
        return {};
    const quint32 destId = get32(m, 5);
    const quint16 destManu = quint16(get16(m, 3));
    // A broadcast gets no response, and here it is neither recorded nor carried out.
    if (destId == 0xFFFFFFFFu)
        return {};
    if (endpoint == 0) {
        if (destManu != st.manu || destId != st.deviceId)
            return {};
        return answerAs(st, m, send);
    }
    bool known = false;
    for (const SimEndpoint &ep : std::as_const(st.endpoints))
        known = known || ep.id == endpoint;
    if (!known) {
        // Unknown endpoint: the gateway says so for the addressed UID.
        SimRptState stranger;
        stranger.manu = destManu;
        stranger.deviceId = destId;
        stranger.personalities.clear();
        return answerAs(stranger, m, send, 0x0006);
    }
    // Nobody answers for a responder that is not there.
    SimRptState *target = st.responder(endpoint, destManu, destId);
    return target ? answerAs(*target, m, send) : QByteArray();
}

// Records the command before judging it, so refused ones are in `received` too. With `nackAll` at
// 0 or above, that reason answers whatever the PID.
QByteArray SimRptDevice::answerAs(SimRptState &t, const QByteArray &m, bool *send, int nackAll)
{
    const quint8 cc = quint8(get8(m, 20));
    const quint16 pid = quint16(get16(m, 21));
    const QByteArray pd = m.mid(24, int(get8(m, 23)));
    t.received.append({cc, pid, pd});

    enum { Ack = 0, Nack = 2 };
    int type = Ack;
    QByteArray out;
    // Replaces any data gathered so far with the two-byte reason.
    auto nack = [&](quint16 reason) {
        type = Nack;
        out.clear();
        put16(out, reason);
    };
    const bool get = cc == 0x20;
    const bool set = cc == 0x30;
    // A SET is cut to 32 bytes and acknowledged with empty data.
    auto label = [&](QString &field, bool settable) {
        if (get)
            out = labelBytes(field);
        else if (set && settable)
            field = QString::fromLatin1(pd.left(32));
        else
            nack(0x0005);
    };
    QString manufacturer = t.manufacturer;
    QString model = t.model;
    QString software = t.softwareVersion;
    auto endpointOf = [&](quint16 id) -> const SimEndpoint * {
        for (const SimEndpoint &ep : std::as_const(t.endpoints))
            if (ep.id == id)
                return &ep;
        return nullptr;
    };
    // A PID has 16 bits and cannot be -1, so that case is reached only through `nackAll`.
    switch (nackAll >= 0 ? -1 : int(pid)) {
    case -1:
        nack(quint16(nackAll));
        break;
    case 0x0060: // DEVICE_INFO
        if (!get) {
            nack(0x0005);
            break;
        }
        put16(out, 0x0100);
        put16(out, 0x0001);
        put16(out, 0x0101);
        put32(out, 0x01000000);
        // Personalities count from 1. With none, the index is -1 and value() returns a default
        // entry instead of failing.
        put16(out, t.personalities.value(t.personality - 1).footprint);
        put8(out, t.personality);
        put8(out, quint32(t.personalities.size()));
        put16(out, t.startAddress);
        put16(out, 0);
        put8(out, 0);
        break;
    case 0x0082: label(t.label, true); break;
    case 0x0081: label(manufacturer, false); break;
    case 0x0080: label(model, false); break;
    case 0x00C0: label(software, false); break;
    case 0x00E0: // DMX_PERSONALITY
        if (get) {
            put8(out, t.personality);
            put8(out, quint32(t.personalities.size()));
        } else if (set && pd.size() == 1) {
            if (get8(pd, 0) >= 1 && get8(pd, 0) <= quint32(t.personalities.size()))
                t.personality = quint8(get8(pd, 0));
            else
                nack(0x0006);
        } else {
            // A SET of the wrong length gets 0x0001, a value out of range 0x0006, and a command
            // class that is neither GET nor SET 0x0005.
            nack(set ? 0x0001 : 0x0005);
        }
        break;
    case 0x00E1: // DMX_PERSONALITY_DESCRIPTION
        if (get && pd.size() == 1 && get8(pd, 0) >= 1 && get8(pd, 0) <= quint32(t.personalities.size())) {
            const auto &p = t.personalities.at(int(get8(pd, 0)) - 1);
            put8(out, get8(pd, 0));
            put16(out, p.footprint);
            out += labelBytes(p.description);
        } else {
            nack(get ? 0x0006 : 0x0005);
        }
        break;
    case 0x00F0: // DMX_START_ADDRESS
        if (get) {
            put16(out, t.startAddress);
        } else if (set && pd.size() == 2) {
            const quint32 address = get16(pd, 0);
            // 1 to 512 are the slots of a universe; a refused address leaves the old one in place.
            if (address >= 1 && address <= 512)
                t.startAddress = quint16(address);
            else
                nack(0x0006);
        } else {
            nack(set ? 0x0001 : 0x0005);
        }
        break;
    case 0x1000: // IDENTIFY_DEVICE
        if (get)
            put8(out, t.identify ? 1 : 0);
        else if (set && pd.size() == 1 && get8(pd, 0) <= 1)
            t.identify = get8(pd, 0) == 1;
        else
            nack(set ? 0x0006 : 0x0005);
        break;
    case 0x1040: // IDENTIFY_MODE
        if (get)
            put8(out, t.identifyMode);
        else if (set && pd.size() == 1)
            t.identifyMode = quint8(get8(pd, 0));
        else
            nack(set ? 0x0001 : 0x0005);
        break;
    case 0x0900: // ENDPOINT_LIST: change number, then ID and type (physical)
        // Four bytes plus three for each endpoint: a gateway with endpoints 1 and 5 answers with
        // 10. Endpoint 0, the device itself, is not listed.
        if (get) {
            put32(out, 0);
            for (const SimEndpoint &ep : std::as_const(t.endpoints)) {
                put16(out, ep.id);
                put8(out, 1);
            }
        } else {
            nack(0x0005);
        }
        break;
    case 0x090B: // ENDPOINT_RESPONDERS: ID, change number, UIDs
    case 0x0903: { // ENDPOINT_TO_UNIVERSE: ID, universe
        // Null stands for both a wrong length and an unknown ID; the size is looked at again below
        // to choose the reason.
        const SimEndpoint *ep = pd.size() == 2 ? endpointOf(quint16(get16(pd, 0))) : nullptr;
        if (!get) {
            nack(0x0005);
        } else if (!ep) {
            nack(pd.size() == 2 ? 0x0006 : 0x0001);
        } else if (pid == 0x090B) {
            put16(out, ep->id);
            put32(out, 0);
            for (const SimRptState &r : ep->responders) {
                put16(out, r.manu);
                put32(out, r.deviceId);
            }
        } else {
            put16(out, ep->id);
            put16(out, ep->universe);
        }
        break;
    }
    default:
        nack(0x0000);
        break;
    }

    // The response swaps source and destination and keeps the command's transaction number, by
    // which the requester matches it. The length fields are single bytes, so `out` may hold at
    // most 231 bytes (24 + 231 = 255).
    QByteArray r;
    put8(r, 0xCC);
    put8(r, 0x01);
    put8(r, quint32(24 + out.size()));
    r += m.mid(9, 6);   // to the command's source
    put16(r, t.manu);
    put32(r, t.deviceId);
    r += m.mid(15, 1);  // transaction number
    put8(r, quint32(type));
    put8(r, 0);
    r += m.mid(18, 2);  // sub-device
    // A response class is the command class plus one: 0x20 becomes 0x21, 0x30 becomes 0x31.
    put8(r, quint32(cc) + 1);
    put16(r, pid);
    put8(r, quint32(out.size()));
    r += out;
    put16(r, rdmSum(r));
    *send = true;
    // Emitted for refusals as well, and before handleRequest() has written the response.
    emit commandAnswered(pid);
    return r;
}
