/*
 * Builds the write and read requests for one patch table and judges what comes back. Both builders
 * share one zero-filled header and differ in command, send time, table flag and payload. The
 * evaluators look only at the first datagram that passes the reply test, so later replies have no
 * effect. Byte 16 holds the command in a request and the status in a reply.
 */
#include "patchlistpacket.h"

#include "patchtable.h"

#include <cstring>

namespace PatchListPacket {

namespace {

constexpr char ArtNetId[8] = {'A', 'r', 't', '-', 'N', 'e', 't', '\0'};
constexpr char PatchName[] = "Default linear patch";
constexpr int NameOffset = 24;
constexpr int NameLength = 32;
constexpr quint8 ProtocolVersion = 14;

// Bytes left unset stay 0, which also ends the 20-character name inside its 32-byte field. The
// opcode goes low byte first (5C 51), the OEM code and send time high byte first.
QByteArray header(bool brontel, int port, int source, quint8 command, quint32 sendTime, quint8 tableFlag)
{
    QByteArray p(Length, '\0');
    auto *b = reinterpret_cast<unsigned char *>(p.data());
    std::memcpy(b, ArtNetId, sizeof ArtNetId);
    b[8] = OpPatchList & 0xFF;
    b[9] = OpPatchList >> 8;
    b[11] = ProtocolVersion;
    const quint16 oem = brontel ? OemBrontel : OemQuennicRM;
    b[14] = b[18] = quint8(oem >> 8);
    b[15] = b[19] = quint8(oem & 0xFF);
    b[16] = command;
    b[20] = quint8(sendTime >> 24);
    b[21] = quint8(sendTime >> 16);
    b[22] = quint8(sendTime >> 8);
    b[23] = quint8(sendTime);
    std::memcpy(b + NameOffset, PatchName, qMin<size_t>(sizeof PatchName - 1, NameLength));
    b[PortOffset] = portByte(port, source);
    b[IndexOffset] = quint8(qMax(0, PatchTables::tableIndex(source)));
    b[58] = tableFlag;
    return p;
}

bool isReply(const Datagram &d, const QHostAddress &device)
{
    const QByteArray &b = d.bytes;
    // The length test must come first, as bytes 8 and 9 are read next. Tolerant comparison lets an
    // IPv4-mapped IPv6 sender match the device's IPv4 address.
    return b.size() >= 10 && std::memcmp(b.constData(), ArtNetId, sizeof ArtNetId) == 0
        && quint8(b.at(8)) == (OpPatchListReply & 0xFF) && quint8(b.at(9)) == (OpPatchListReply >> 8)
        && d.sender.isEqual(device, QHostAddress::TolerantConversion);
}

} // namespace

quint8 portByte(int port, int source)
{
    return source == PatchTables::LtpSource ? LtpPortByte : quint8(port - 1);
}

QByteArray buildWrite(bool brontel, int port, int source, const QByteArray &table, quint32 sendTime)
{
    QByteArray p = header(brontel, port, source, 1, sendTime, 1);
    const int n = int(qMin<qsizetype>(table.size(), PatchTables::TableBytes));
    std::memcpy(p.data() + TableOffset, table.constData(), size_t(n));
    return p;
}

QByteArray buildRead(bool brontel, int port, int source)
{
    return header(brontel, port, source, 0, 0, 0);
}

// The pointer refers into `received` and is valid only while that list stays unchanged.
const Datagram *findReply(const QList<Datagram> &received, const QHostAddress &device)
{
    for (const Datagram &d : received)
        if (isReply(d, device))
            return &d;
    return nullptr;
}

WriteOutcome evaluateWrite(const QList<Datagram> &received, const QHostAddress &device)
{
    const Datagram *reply = findReply(received, device);
    if (!reply || reply->bytes.size() <= StatusOffset)
        return WriteOutcome::NoReply;
    switch (quint8(reply->bytes.at(StatusOffset))) {
    case StatusError:
        return WriteOutcome::Error;
    case StatusWriteError:
        return WriteOutcome::WriteError;
    // Only 0xFF and 2 are failures; a status of 1, for example, counts as success.
    default:
        return WriteOutcome::Success;
    }
}

ReadResult evaluateRead(const QList<Datagram> &received, const QHostAddress &device, int port, int source)
{
    ReadResult r;
    const Datagram *reply = findReply(received, device);
    if (!reply)
        return r;
    // From here on a reply exists, so an early return reports an error instead of no reply.
    r.outcome = ReadOutcome::Error;
    const QByteArray &b = reply->bytes;
    // A reply too short to hold its table, or naming a table the port
    // cannot hold, is no table at all.
    if (b.size() < Length)
        return r;
    const quint8 status = quint8(b.at(StatusOffset));
    const quint8 portField = quint8(b.at(PortOffset));
    const int index = quint8(b.at(IndexOffset));
    if (status > 2 || index >= PatchTables::TablesPerPort)
        return r;
    const bool ltp = source == PatchTables::LtpSource;
    // With port 3 and a channel source, port byte 2 and index 5 store the table at 5 and set flag
    // bit 5; another port byte ends as an error.
    if (portField == quint8(port - 1)) {
        r.index = index;
        r.setsFlag = !ltp;
    }
    // The device's one LTP table comes back whatever port byte it carries.
    r.setsLtp = ltp && status == 0;
    if (r.index < 0 && !r.setsLtp)
        return r;
    r.outcome = ReadOutcome::Stored;
    r.table = b.mid(TableOffset, PatchTables::TableBytes);
    r.isDefault = PatchTables::isIdentity(r.table);
    return r;
}

} // namespace PatchListPacket
