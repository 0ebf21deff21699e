/*
 * Builds the ArtPollReply of a simulated device from its state and takes apart the ArtAddress and
 * ArtTimeSync datagrams sent to it. The functions keep no state of their own. Both decoders go
 * through `opcode`, which also checks the ID, then compare the length, and return false with the
 * output untouched if either fails. They hand on raw field values; what a value means is left to
 * the caller.
 */
#include "simartnet.h"
#include "simdevice.h"

namespace SimArtNet {

namespace {

// The explicit length matters: without it the array would end before the zero byte and hold seven
// bytes.
const QByteArray Id("Art-Net\0", 8);

// ArtPollReply layout, Art-Net 4.
enum PollReplyOffset {
    RId = 0,
    ROpCode = 8,
    RIpAddress = 10,
    RPort = 14,
    RVersInfoH = 16,
    RVersInfoL = 17,
    RNetSwitch = 18,
    RSubSwitch = 19,
    ROemHi = 20,
    ROem = 21,
    RUbeaVersion = 22,
    RStatus1 = 23,
    REstaManLo = 24,
    REstaManHi = 25,
    RShortName = 26,
    RLongName = 44,
    RNodeReport = 108,
    RNumPortsHi = 172,
    RNumPortsLo = 173,
    RPortTypes = 174,
    RGoodInput = 178,
    RGoodOutput = 182,
    RSwIn = 186,
    RSwOut = 190,
    RAcnPriority = 194,
    RSwMacro = 195,
    RSwRemote = 196,
    RSpare = 197,
    RStyle = 200,
    RMac = 201,
    RBindIp = 207,
    RBindIndex = 211,
    // The highest offset written; bytes 213 to 238 keep the zeros the buffer starts with.
    RStatus2 = 212,
};
constexpr int ShortNameSize = 18;
constexpr int LongNameSize = 64;
constexpr int NodeReportSize = 64;

// ArtAddress layout (Art-Net 4).
enum AddressOffset {
    ANetSwitch = 12,
    ABindIndex = 13,
    AShortName = 14,
    ALongName = 32,
    ASwIn = 96,
    ASwOut = 100,
    ASubSwitch = 104,
    AAcnPriority = 105,
    ACommand = 106,
};
// One past the command byte at 106; longer datagrams are accepted and the rest ignored.
constexpr int AddressLength = 107;

// A zero-filled buffer of fixed size. Offsets are not checked, so callers cut variable data to its
// field first.
class Writer
{
public:
    explicit Writer(int size)
        : buf(size, '\0')
    {
    }
    void u8(int at, quint8 v) { buf[at] = char(v); }
    void u16le(int at, quint16 v)
    {
        u8(at, quint8(v & 0xFF));
        u8(at + 1, quint8(v >> 8));
    }
    // Replaces as many bytes as it inserts, so the buffer keeps its length and later offsets stay
    // valid as long as the data fits.
    void bytes(int at, const QByteArray &v) { buf.replace(at, v.size(), v); }
    // A text field always ends with a zero byte.
    void text(int at, int size, const QByteArray &v) { bytes(at, v.left(size - 1)); }
    QByteArray buf;
};

// A field without a zero byte comes back at full size; one that starts with zero comes back empty,
// which for names means no change.
QByteArray zeroTerminated(const QByteArray &d, int at, int size)
{
    const QByteArray field = d.mid(at, size);
    const int end = field.indexOf('\0');
    return end < 0 ? field : field.left(end);
}

} // namespace

quint16 opcode(const QByteArray &d)
{
    // Ten bytes are needed to reach the second opcode byte. The low byte comes first: 0x00 0x21
    // gives 0x2100.
    if (d.size() < 10 || !d.startsWith(Id))
        return 0;
    return quint16(quint8(d[8]) | (quint8(d[9]) << 8));
}

QByteArray encodeArtPollReply(const SimDeviceState &s)
{
    Writer w(PollReplyLength);
    w.bytes(RId, Id);
    w.u16le(ROpCode, OpPollReply);
    // A set `reportedAddress` lets the reply name another address than the one the socket is bound
    // to.
    const QHostAddress ip = s.reportedAddress.isNull() ? s.address : s.reportedAddress;
    const quint32 v4 = ip.toIPv4Address();
    w.u8(RIpAddress, quint8(v4 >> 24));
    w.u8(RIpAddress + 1, quint8(v4 >> 16));
    w.u8(RIpAddress + 2, quint8(v4 >> 8));
    w.u8(RIpAddress + 3, quint8(v4));
    // Low byte first, unlike the address and product code: 6454 (0x1936) goes out as 0x36 0x19.
    w.u16le(RPort, s.portField);
    w.u8(RVersInfoH, s.versionHi);
    w.u8(RVersInfoL, s.versionLo);
    w.u8(RNetSwitch, s.switches.net);
    w.u8(RSubSwitch, s.switches.sub);
    w.u8(ROemHi, quint8(s.oem >> 8));
    w.u8(ROem, quint8(s.oem & 0xFF));
    w.u8(RUbeaVersion, 0);
    w.u8(RStatus1, s.status1);
    w.u8(REstaManLo, quint8(s.esta & 0xFF));
    w.u8(REstaManHi, quint8(s.esta >> 8));
    // Full fields may use every byte with no closing zero, so a short name can have 18 characters;
    // otherwise it is cut to 17.
    if (s.fullNameFields) {
        w.bytes(RShortName, s.shortName.left(ShortNameSize));
        w.bytes(RLongName, s.longName.left(LongNameSize));
    } else {
        w.text(RShortName, ShortNameSize, s.shortName);
        w.text(RLongName, LongNameSize, s.longName);
    }
    w.text(RNodeReport, NodeReportSize, s.nodeReport);
    w.u8(RNumPortsHi, 0);
    w.u8(RNumPortsLo, s.numPorts);
    // All four entries are written, whatever `numPorts` says.
    for (int i = 0; i < 4; ++i) {
        w.u8(RPortTypes + i, 0x80);
        w.u8(RGoodInput + i, 0);
        w.u8(RGoodOutput + i, 0x80);
        w.u8(RSwIn + i, s.switches.swIn[i]);
        w.u8(RSwOut + i, s.switches.swOut[i]);
    }
    w.u8(RAcnPriority, s.switches.acnPriority);
    w.u8(RSwMacro, 0);
    w.u8(RSwRemote, 0);
    // Cut to three bytes so that a longer revision cannot run into the style byte at 200.
    w.bytes(RSpare, s.revision.left(3));
    w.u8(RStyle, s.style);
    w.bytes(RMac, s.mac.left(6));
    w.bytes(RBindIp, QByteArray(4, '\0'));
    w.u8(RBindIndex, 1);
    w.u8(RStatus2, s.status2);
    return w.buf;
}

bool decodeArtAddress(const QByteArray &d, AddressRequest *out)
{
    if (opcode(d) != OpAddress || d.size() < AddressLength)
        return false;
    out->netSwitch = quint8(d[ANetSwitch]);
    out->bindIndex = quint8(d[ABindIndex]);
    out->shortName = zeroTerminated(d, AShortName, ShortNameSize);
    out->longName = zeroTerminated(d, ALongName, LongNameSize);
    for (int i = 0; i < 4; ++i) {
        out->swIn[i] = quint8(d[ASwIn + i]);
        out->swOut[i] = quint8(d[ASwOut + i]);
    }
    out->subSwitch = quint8(d[ASubSwitch]);
    out->acnPriority = quint8(d[AAcnPriority]);
    out->command = quint8(d[ACommand]);
    return true;
}

bool decodeArtTimeSync(const QByteArray &d, TimeSyncRequest *out)
{
    // ID 0..7, OpCode 8..9, ProtVer 10..11, Filler 12..13, Prog 14,
    // sec, min, hour, day, month, year (high byte first), weekday, DST.
    constexpr int Length = 24;
    if (opcode(d) != OpTimeSync || d.size() < Length)
        return false;
    const auto u = [&d](int i) { return int(quint8(d[i])); };
    out->prog = quint8(u(14));
    out->second = u(15);
    out->minute = u(16);
    out->hour = u(17);
    out->day = u(18);
    out->month = u(19);
    // High byte first: bytes 0 and 124 give 124, the year 2024.
    out->yearSince1900 = (u(20) << 8) | u(21);
    out->dayOfWeek = u(22);
    out->daylightSaving = quint8(u(23));
    return true;
}

} // namespace SimArtNet
