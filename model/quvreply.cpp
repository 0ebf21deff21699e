/*
 * Decodes a reply datagram into the settings of a device object. `decode` checks the length,
 * promotes the matched device to a node if it is not one, fills the fields common to nodes and
 * lets `productStep` choose the product's class and read its own bytes. The common step must run
 * first, because product parts read the device information it stores. Product type and firmware
 * version are not set here: they must already stand on the object, since they decide how some
 * bytes are read. Objects made on the way belong to `Current` until the result is released to the
 * caller.
 */
#include "quvreply.h"

#include "codetables.h"
#include "portblock.h"
#include "products.h"
#include "producttable.h"
#include "promotion.h"
#include "version.h"

#include <QCoreApplication>
#include <QLocale>

#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>

namespace QuvReply {

namespace {

using CodeTables::CodedField;

// ---- Layout -----------------------------------------------------------------

constexpr int FirmwareBuildOffset = 10;
// Offsets count bytes from the start of the datagram. This one is also the least that `decode`
// needs: a reply that ends before byte 12 changes nothing.
constexpr int Artnet3NetOffset = 12;
constexpr int SubnetOffset = 20;
constexpr int GatewayOffset = 24;
constexpr int IpModeOffset = 28;
constexpr int SendProtocolOffset = 29;
constexpr int ReceiveProtocolOffset = 30;
constexpr int NetRateOffset = 31;
constexpr int TimeoutOffset = 32;
constexpr int BreakOffset = 34;
constexpr int MabOffset = 36;
// The universe table and its index adjoin: 38 + 66 = 104.
constexpr int UniverseTableOffset = 38;
constexpr int UniverseTableSize = 66;
constexpr int UniverseIndexOffset = 104;
constexpr int UniverseIndexSize = 33;
constexpr int ScreenOffset = 198;
constexpr int ScreenTimeoutOffset = 199;
constexpr int MenuTimeoutOffset = 200;
constexpr int RemoteTimeoutOffset = 201;
constexpr int RemoteIpOffset = 202;
constexpr int DmxFramesOffset = 206;
constexpr int FilterOffset = 207;
constexpr int ProfibusAddressOffset = 208;
constexpr int PinTextOffset = 209;
constexpr int PinTextSize = 7;
// Start of a block of 13 bytes, 216 to 228, that `gatewayPart` reads by relative position; the
// next field stands at 229.
constexpr int SlBlockOffset = 216;
constexpr int ProfibusBufferOffset = 229;
constexpr int FlagsA = 230;
constexpr int FlagsB = 231;
constexpr int FlagsC = 232;
constexpr int FlagsD = 233;
constexpr int PinNumberOffset = 234;
constexpr int GatewayRemoteOffset = 235;
constexpr int LinkStateOffset = 243;
constexpr int CpuMakerOffset = 244;
constexpr int CpuBoardOffset = 272;
constexpr int CpuTextSize = 28;
constexpr int SerialOffset = 300;
constexpr int SerialSize = 6;
constexpr int PartNrOffset = 306;
constexpr int PartNrSize = 16;
constexpr int ProdDateOffset = 322;
constexpr int RepDateOffset = 325;
constexpr int BoardVersOffset = 328;
constexpr int BoardVersSize = 4;
constexpr int Mac2Offset = 332;
constexpr int BuildTimeOffset = 338;
constexpr int BuildTimeSize = 8;
constexpr int DateTextOffset = 346;
constexpr int DateTextSize = 8;
constexpr int RamOffset = 354;
constexpr int FlashOffset = 356;
constexpr int EepromOffset = 358;
constexpr int UptimeOffset = 360;
constexpr int PowerOnOffset = 364;
constexpr int FailStartOffset = 368;
constexpr int VoltageOffset = 372;
constexpr int BatteryOffset = 377;
constexpr int DirectNumberSize = 4;
constexpr int CpuTempOffset = 382;
constexpr int BoardTempOffset = 387;
constexpr int TempTextSize = 5;
// Three texts of 30 bytes follow one another: 392 + 3 * 30 = 482, where the software version
// begins.
constexpr int ComponentOffset = 392;
constexpr int ComponentSize = 30;
constexpr int SoftwareVerOffset = 482;
constexpr int SoftwareDateOffset = 506;
constexpr int CompileVersOffset = 530;
constexpr int VersionTextSize = 24;
constexpr int ProgSizeOffset = 554;
constexpr int MemUsedOffset = 558;
constexpr int MemFreeOffset = 562;
// 23 counters of four bytes each: 566 + 23 * 4 = 658, the offset of the next field.
constexpr int CountersOffset = 566;
constexpr int ContrastOffset = 658;
constexpr int Psu1MaxCurrentOffset = 659;
constexpr int Psu1CtrlmodeOffset = 660; // also the battery code of the monitor
constexpr int OverloadOffset = 661;
constexpr int Psu1ChannelOffset = 662;
constexpr int Psu1StatusOffset = 664;
constexpr int VoltageIn2Offset = 666;
constexpr int VoltageIn2Size = 6;
constexpr int TempWarnOffset = 672;
constexpr int TempShutOffset = 673;
// Blocks for the outputs 2 to 4, at 674, 690 and 706; output 1 has its values in the single fields
// above.
constexpr int PsuBlocksOffset = 674;
constexpr int PsuBlockSize = 16;

// Optional tail: each field is read only when the datagram holds all of it.
constexpr int DiscoveryIntervalOffset = 786;
constexpr int RdmOptionOffset = 789;
constexpr int FrameLengthOffset = 790;
constexpr int NetLenOffset = 792;
constexpr int SyslogIpOffset = 794;
constexpr int SyslogPortOffset = 798;
constexpr int LogWordOffset = 800;
constexpr int LogSourcesOffset = 802;
constexpr int ChPrioOffset = 806;
constexpr int ArtnetFlagsOffset = 807;
// Interface 1 stands before interface 0, so the first argument of `linkText` comes from the higher
// address.
constexpr int Link1Offset = 808;
constexpr int Link0Offset = 809;
constexpr int PanelFlagsOffset = 811;
constexpr int DnsOffset = 812;
constexpr int BrokerIpOffset = 816;
constexpr int BrokerPortOffset = 820;
constexpr int ShortDomainOffset = 830;
constexpr int ShortDomainSize = 64;
constexpr int ShortScopeOffset = 894;
constexpr int ShortScopeSize = 64;
// Begins at the same byte as the short form; `decodeTail` tells the two apart by the datagram's
// length. The long fields adjoin: 830 + 256 = 1086, and 1086 + 256 = 1342.
constexpr int LongDomainOffset = 830;
constexpr int LongDomainSize = 256;
constexpr int LongDomain2Offset = 1086;
constexpr int LongScopeOffset = 1342;
constexpr int LongScopeSize = 64;

// Gates the device defines for whole groups rather than per field.
constexpr int PsuBlocksMinLength = 786;
// Also the least length for the short domain and scope texts, although those start only at byte
// 830.
constexpr int ChPrioGroupMinLength = 809;
constexpr int NetmediaMinLength = 811;

// The last "QUV-State" datagram: byte 17 selects the block layout.
constexpr int StateLayoutOffset = 17;
// Wide blocks start at 18 and narrow ones at 22, so a block's position follows from both start and
// size: block 2 is at 18 + 2 * 84 = 186 or at 22 + 2 * 40 = 102.
constexpr int WideStateOffset = 18;
constexpr int WideStateSize = 84;
constexpr int NarrowStateOffset = 22;
constexpr int NarrowStateSize = 40;

// Stands in when the reply ends before the frame length at bytes 790 and 791.
constexpr int DefaultFrameLength = 512;

// ---- Bounds-checked reading ---------------------------------------------------

class Reader
{
public:
    explicit Reader(const QByteArray &data) : d(data) {}

    const QByteArray &data() const { return d; }
    qsizetype size() const { return d.size(); }
    // True when the datagram holds bytes offset .. offset + count - 1.
    bool holds(int offset, int count) const
    {
        return offset >= 0 && count >= 0 && qsizetype(offset) + count <= d.size();
    }
    // A byte beyond the end reads as 0, so the multi-byte readers built on this need no check.
    // Where 0 must be told from a missing field, the caller asks `holds` first.
    quint8 u8(int offset) const { return holds(offset, 1) ? quint8(d[offset]) : quint8(0); }
    bool bit(int offset, int bitNo) const { return (u8(offset) >> bitNo) & 1; }
    quint8 flag(int offset, int bitNo) const { return bit(offset, bitNo) ? 1 : 0; }
    // High byte first: 0x01 0x2C gives 300.
    quint16 u16(int offset) const { return quint16((u8(offset) << 8) | u8(offset + 1)); }
    qint32 s32(int offset) const
    {
        // Each byte is widened to unsigned before shifting, so a top byte of 0x80 or more does not
        // shift into the sign of an int.
        const quint32 v = (quint32(u8(offset)) << 24) | (quint32(u8(offset + 1)) << 16)
                          | (quint32(u8(offset + 2)) << 8) | quint32(u8(offset + 3));
        return qint32(v);
    }
    // The part of the field that the datagram holds.
    QByteArray bytes(int offset, int count) const
    {
        if (offset < 0 || count <= 0 || offset >= d.size())
            return {};
        return d.mid(offset, qMin(qsizetype(count), d.size() - offset));
    }
    QString dotted(int offset) const
    {
        return QStringLiteral("%1.%2.%3.%4")
            .arg(u8(offset))
            .arg(u8(offset + 1))
            .arg(u8(offset + 2))
            .arg(u8(offset + 3));
    }

private:
    // A reference, not a copy: the byte array must outlive the reader, so a temporary must not be
    // passed in.
    const QByteArray &d;
};

// Bytes without a NUL come back whole, as a text that fills its field has no terminator.
QByteArray beforeZero(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

// Removes the NULs wherever they stand, so text after one is joined to the text before it;
// `beforeZero` would cut it off instead.
QString latin1SkipZeros(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    copy.replace('\0', QByteArray());
    return QString::fromLatin1(copy);
}

// NUL characters are kept: later rules read them.
QString latin1WithZeros(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.constData(), bytes.size());
}

QString utf8All(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

QString utf8BeforeZero(const QByteArray &bytes)
{
    return QString::fromUtf8(beforeZero(bytes));
}

// A decimal number with "." as the decimal point; anything else is 0.
double numberText(const QString &text)
{
    bool ok = false;
    const double v = text.toDouble(&ok);
    // The conversion also accepts words such as "inf" and "nan"; the finite test turns these into
    // 0 as well.
    return (ok && std::isfinite(v)) ? v : 0.0;
}

// Reads four characters, although the fields it serves lie five bytes apart (372 and 377).
float directNumber(const Reader &r, int offset)
{
    return float(numberText(latin1WithZeros(r.bytes(offset, DirectNumberSize))));
}

// Unlike `directNumber`, drops NULs first, so a number padded with them still parses.
float strippedNumber(const QByteArray &bytes)
{
    QString text = utf8All(bytes);
    text.remove(QChar(0));
    return float(numberText(text));
}

// Two BCD digits; a digit above 9 makes the byte 0.
int bcd(quint8 b)
{
    const int hi = b >> 4;
    const int lo = b & 0x0F;
    return (hi > 9 || lo > 9) ? 0 : hi * 10 + lo;
}

// The one gate for dates made from numbers: a zero part or an impossible day such as 31 April
// gives a null date instead of an invalid one.
QDate dateOrNull(int year, int month, int day)
{
    if (year == 0 || month == 0 || day == 0 || !QDate::isValid(year, month, day))
        return QDate();
    return QDate(year, month, day);
}

// The bytes stand as day, month, year. A byte that is not BCD reads as 0 and so makes the whole
// date null.
QDate bcdDate(const Reader &r, int offset)
{
    return dateOrNull(bcd(r.u8(offset + 2)), bcd(r.u8(offset + 1)), bcd(r.u8(offset)));
}

// Returns 0 for a pair that is cut off or contains a non-digit, which `xprDate` takes as a missing
// month or day.
int digitPair(const QByteArray &text, int at)
{
    if (at + 1 >= text.size())
        return 0;
    const char a = text[at];
    const char b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return 0;
    return (a - '0') * 10 + (b - '0');
}

// Month, day and a two-digit year at positions 0, 3 and 6: "03/15/21" gives 15 March 2021. The
// separators are not looked at.
QDate xprDate(const QByteArray &text)
{
    const int month = digitPair(text, 0);
    const int day = digitPair(text, 3);
    const int year = digitPair(text, 6);
    if (month == 0 || day == 0)
        return QDate();
    return dateOrNull(2000 + year, month, day);
}

QDateTime softwareDate(const QByteArray &field)
{
    QString text = utf8BeforeZero(field);
    // A one-digit day is padded with a space: "Jan  5 2021 12:00:00" becomes "Jan 05 2021
    // 12:00:00". This must precede the choice of format, which takes a remaining double space as
    // the one between date and time.
    if (text.size() >= 5 && text.at(4) == QLatin1Char(' '))
        text[4] = QLatin1Char('0');
    const QString format = text.contains(QLatin1String("  ")) ? QStringLiteral("MMM dd yyyy  HH:mm:ss")
                                                               : QStringLiteral("MMM dd yyyy HH:mm:ss");
    // The C locale reads English month names whatever language the system uses.
    return QLocale::c().toDateTime(text, format);
}

// Lower-case hexadecimal without separators; only a zero byte is padded to two digits. The bytes
// 00 0A 1F give "00a1f".
QString serialText(const QByteArray &bytes)
{
    QString out;
    for (char c : bytes) {
        const quint8 b = quint8(c);
        out += b == 0 ? QStringLiteral("00") : QString::number(b, 16);
    }
    return out;
}

// Upper-case hexadecimal without leading zeros: 00 1A 0B gives "0:1A:B".
QString macText(const QByteArray &bytes)
{
    QStringList parts;
    for (char c : bytes)
        parts << QString::number(quint8(c), 16).toUpper();
    return parts.join(QLatin1Char(':'));
}

// The absolute value of a signed 32-bit counter; INT_MIN has none in 32 bits.
int absCounter(qint32 v)
{
    // Widened to 64 bits before taking the absolute value, which would overflow for the smallest
    // 32-bit number; that one ends up as 2147483647.
    const qint64 a = std::llabs(qint64(v));
    return a > std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::max() : int(a);
}

// A state datagram may end anywhere: a block wholly past the end is empty, and one cut by the end
// is shorter than `count`.
QByteArray slice(const QByteArray &status, int start, int count)
{
    if (start >= status.size())
        return {};
    return status.mid(start, count);
}

bool firmwareBetween2And3(const Device *d)
{
    return FirmwareVersion::fromFloat(d->getFirmware_vers()).between(2, 0, 3, 0);
}

bool isGatewayOrRail(const QString &productType)
{
    return productType == QLatin1String("OemQuvBrontel") || productType == QLatin1String("OemZunTrelvonet");
}

// Judged by the software version text in the device information, not by the firmware number;
// `decodeNode` must have stored that text before.
bool isGateway23(const QString &softwareVer)
{
    return softwareVer.contains(QLatin1String("Brontel2")) || softwareVer.contains(QLatin1String("Brontel3"));
}

template <typename Setter>
void setCoded(CodedField field, int code, Setter set)
{
    // A code without a text leaves the setter uncalled, so the device keeps the value it had.
    if (std::optional<QString> text = CodeTables::decodeField(field, code))
        set(*text);
}

// ---- Node and device information ------------------------------------------

void decodeNetwork(const Reader &r, NetworkNode *n)
{
    n->setSubnet(r.dotted(SubnetOffset));
    n->setGateway(r.dotted(GatewayOffset));
    setCoded(CodedField::IPmode, r.u8(IpModeOffset), [n](const QString &t) { n->setIPmode(t); });
    // The text stored so far goes in with the two codes, so the result may depend on the earlier
    // value.
    n->setProtocol(CodeTables::protocolText(n->getProtocol(), r.u8(SendProtocolOffset), r.u8(ReceiveProtocolOffset)));
    n->setNet_rate(CodeTables::decodeNet_rate(r.u8(NetRateOffset)));
    n->setTimeout(QString::number(r.u16(TimeoutOffset)) + QLatin1Char('s'));

    n->setScreentimeout(CodeTables::decodeScreentimeout(r.u8(ScreenTimeoutOffset)));
    n->setMenutimeout(CodeTables::decodeMenutimeout(r.u8(MenuTimeoutOffset)));
}

void decodeFlags(const Reader &r, NetworkNode *n)
{
    n->setACNdraft(r.flag(FlagsA, 2));
    n->setArtnet_broad(r.flag(FlagsA, 4));
    n->setScreenevents(r.flag(FlagsB, 2));
    n->setArtnet_remote(r.flag(FlagsB, 3));
    // Bit 0 set means a fixed speed, with duplex and rate in bits 1 and 2. In the automatic case
    // the duplex setting is not written and keeps its last value.
    if (r.bit(FlagsD, 0)) {
        n->setEthspeed_auto(0);
        n->setEthduplex(r.flag(FlagsD, 1));
        n->setEthspeed(r.bit(FlagsD, 2) ? 100 : 10);
    } else {
        n->setEthspeed_auto(1);
        n->setEthspeed(100);
    }
    n->setMDNS(r.flag(FlagsD, 3));
    n->setTelnet(r.flag(FlagsD, 6));
    // The gateway and rail node of the second generation moved DNS discovery
    // to another bit and use the freed one for FTP.
    if (isGatewayOrRail(n->getProduct_type()) && firmwareBetween2And3(n)) {
        n->setFTP(r.flag(FlagsD, 7));
        n->setDNS_discovery(r.flag(FlagsC, 3));
    } else {
        n->setDNS_discovery(r.flag(FlagsD, 7));
    }
    // These two bits work the other way round: a set bit turns the checksum off.
    n->setTX_checksum(r.bit(FlagsC, 0) ? 0 : 1);
    n->setRX_checksum(r.bit(FlagsC, 1) ? 0 : 1);
    n->setDebug(r.flag(FlagsC, 7));
}

void decodePin(const Reader &r, NetworkNode *n)
{
    // Zero stands for no PIN. The products named below replace this value with their text PIN; for
    // the gateway, `gatewayPart` reads the low byte at 235 as a setting of its own.
    const quint16 number = r.u16(PinNumberOffset);
    n->setPIN(number == 0 ? QStringLiteral("off") : QString::number(number));
    if (!isGatewayOrRail(n->getProduct_type()))
        return;
    const QString text = QString::fromLatin1(beforeZero(r.bytes(PinTextOffset, PinTextSize)));
    // The simplified copy serves only the test for blank or "0"; the stored PIN keeps its text as
    // sent.
    const QString simple = text.simplified();
    n->setPIN((simple.isEmpty() || simple == QLatin1String("0")) ? QStringLiteral("off") : text);
}

// Fills a fresh object, so fields not set here hold their defaults instead of values from an
// earlier reply. Takes the node only to read its product type and firmware; `decodeNode` stores
// the result.
DeviceInfo decodeInfo(const Reader &r, const NetworkNode *n)
{
    DeviceInfo info;
    EthernetStats stats;
    if (firmwareBetween2And3(n))
        info.setFirmware(r.bytes(FirmwareBuildOffset, 2));

    // Example: 0x05 gives "Link, HalfDuplex, 100MBit", as bits 0 and 2 are set and bit 1 is not.
    const quint8 link = r.u8(LinkStateOffset);
    stats.setMedia(QLatin1String((link & 0x01) ? "Link" : "No Link")
                   + QLatin1String((link & 0x02) ? ", FullDuplex" : ", HalfDuplex")
                   + QLatin1String((link & 0x04) ? ", 100MBit" : ", 10MBit"));

    info.setCPUmanufact(latin1SkipZeros(r.bytes(CpuMakerOffset, CpuTextSize)));
    info.setCPUboard(latin1SkipZeros(r.bytes(CpuBoardOffset, CpuTextSize)));
    info.setSerial(serialText(r.bytes(SerialOffset, SerialSize)));
    info.setPart_nr(latin1SkipZeros(r.bytes(PartNrOffset, PartNrSize)));
    info.setProd_date(bcdDate(r, ProdDateOffset));
    info.setRep_date(bcdDate(r, RepDateOffset));
    info.setBoard_vers(latin1WithZeros(r.bytes(BoardVersOffset, BoardVersSize)));
    const QString buildTime = latin1WithZeros(r.bytes(BuildTimeOffset, BuildTimeSize));
    // A text that is not a time gives an invalid QTime, while the same bytes are still kept as
    // text in the next line.
    info.setCompiletime(QTime::fromString(buildTime, QStringLiteral("HH:mm:ss")));
    info.setBIOS_ver(buildTime);
    info.setXPR_date(xprDate(r.bytes(DateTextOffset, DateTextSize)));
    info.setRAM(r.u16(RamOffset));
    info.setFlashsize(r.u16(FlashOffset));
    // One and the same word is stored under a different field depending on the product name.
    if (n->getProduct_type().contains(QLatin1String("Brontel")))
        info.setCMOSram(r.u16(EepromOffset));
    else
        info.setEEPROM(r.u16(EepromOffset));
    info.setCnt_uptime(uptimeText(r.s32(UptimeOffset)));
    info.setCnt_poweron(absCounter(r.s32(PowerOnOffset)));
    info.setCnt_failstart(absCounter(r.s32(FailStartOffset)));
    info.setVoltage(directNumber(r, VoltageOffset));
    info.setBattery(directNumber(r, BatteryOffset));
    info.setCPUtemp(float(numberText(QString::fromLatin1(beforeZero(r.bytes(CpuTempOffset, TempTextSize))))));
    info.setBoard_temp(float(numberText(QString::fromLatin1(beforeZero(r.bytes(BoardTempOffset, TempTextSize))))));
    // The two tabs are written even when a text is empty, so each of the three parts keeps its
    // place for whoever splits the string.
    info.setComponent_info(latin1SkipZeros(r.bytes(ComponentOffset, ComponentSize)) + QLatin1Char('\t')
                           + latin1SkipZeros(r.bytes(ComponentOffset + ComponentSize, ComponentSize))
                           + QLatin1Char('\t')
                           + latin1SkipZeros(r.bytes(ComponentOffset + 2 * ComponentSize, ComponentSize)));
    info.setSoftware_ver(utf8All(r.bytes(SoftwareVerOffset, VersionTextSize)));
    info.setSoftware_date(softwareDate(r.bytes(SoftwareDateOffset, VersionTextSize)));
    const QString system = utf8All(r.bytes(CompileVersOffset, VersionTextSize));
    info.setCompile_vers(system);
    info.setDOS_ver(system);
    info.setProg_size(r.s32(ProgSizeOffset));
    info.setMem_used(r.s32(MemUsedOffset));
    info.setMem_free(r.s32(MemFreeOffset));

    using Set = void (EthernetStats::*)(const int &);
    // The order is the order in the datagram: entry i is read from 566 + 4 * i. Moving or
    // inserting an entry would put the later numbers into wrong counters.
    static constexpr Set counters[] = {
        &EthernetStats::setRX_Packets,      &EthernetStats::setTX_Packets,
        &EthernetStats::setRX_Bytes,        &EthernetStats::setTX_Bytes,
        &EthernetStats::setRX_Errors,       &EthernetStats::setTX_Errors,
        &EthernetStats::setRX_Dropped,      &EthernetStats::setTX_Dropped,
        &EthernetStats::setMulticast,       &EthernetStats::setCollisions,
        &EthernetStats::setRX_LengthErrors, &EthernetStats::setRX_OverErrors,
        &EthernetStats::setRX_CrcErrors,    &EthernetStats::setRX_FrameErrors,
        &EthernetStats::setRX_FifoErrors,   &EthernetStats::setRX_MissedErrors,
        &EthernetStats::setTX_AbortedErrors, &EthernetStats::setTX_CarrierErrors,
        &EthernetStats::setTX_FifoErrors,   &EthernetStats::setTX_HeartbeatErrors,
        &EthernetStats::setTX_WindowErrors, &EthernetStats::setRX_Compressed,
        &EthernetStats::setTX_Compressed,
    };
    static_assert(std::size(counters) == 23);
    for (size_t i = 0; i < std::size(counters); ++i)
        (stats.*counters[i])(r.s32(CountersOffset + 4 * int(i)));
    info.setEthernetStats(stats);
    return info;
}

// In this optional part a field the datagram does not hold is mostly skipped, so the node keeps
// the value of an earlier reply rather than getting a zero.
void decodeTail(const Reader &r, NetworkNode *n)
{
    if (r.holds(NetLenOffset, 2))
        n->setNet_len(r.u16(NetLenOffset));
    if (r.holds(SyslogIpOffset, 4))
        n->setSyslog_IP(r.dotted(SyslogIpOffset));
    if (r.holds(SyslogPortOffset, 2))
        n->setSyslog_port(r.u16(SyslogPortOffset));
    if (r.holds(LogWordOffset, 2)) {
        // Three bits of priority, and five target bits left in place: 0x0153 gives priority 3 and
        // target 0x0150.
        const quint16 word = r.u16(LogWordOffset);
        setCoded(CodedField::Log_prio, word & 0x07, [n](const QString &t) { n->setLog_prio(t); });
        n->setLog_target(quint16(word & 0x01F0));
        // An exception to keeping old values: with the log word present but the sources missing,
        // the sources are cleared.
        n->setLog_src(r.holds(LogSourcesOffset, 4) ? r.s32(LogSourcesOffset) : 0);
    }
    if (r.size() >= ChPrioGroupMinLength) {
        n->setChPrio(r.flag(ChPrioOffset, 0));
        const quint8 f = r.u8(ArtnetFlagsOffset);
        n->setArtnet4((f >> 3) & 1);
        // Two bits give three states, and the lower bit wins if both are set: 0x10 and 0x30 give
        // 1, 0x20 gives 2. The broker mode works alike.
        n->setArtnet2ip_index((f & 0x10) ? 1 : (f & 0x20) ? 2 : 0);
        n->setBrokermode((f & 0x40) ? 1 : (f & 0x80) ? 2 : 0);
    }
    if (r.holds(DnsOffset, 4))
        n->setDNS(r.dotted(DnsOffset));
    if (r.holds(BrokerIpOffset, 4))
        n->setBroker_IP(r.dotted(BrokerIpOffset));
    if (r.holds(BrokerPortOffset, 2))
        n->setBroker_port(r.u16(BrokerPortOffset));
    // The texts take the part of their field that the datagram holds.
    if (r.size() >= LongFormLength) {
        // The semicolon is written even when one of the texts is empty, so the first and second
        // part can be told apart.
        n->setDomain(utf8BeforeZero(r.bytes(LongDomainOffset, LongDomainSize)) + QLatin1Char(';')
                     + utf8BeforeZero(r.bytes(LongDomain2Offset, LongDomainSize)));
        n->setScope(utf8BeforeZero(r.bytes(LongScopeOffset, LongScopeSize)));
    } else if (r.size() >= ChPrioGroupMinLength) {
        n->setDomain(utf8BeforeZero(r.bytes(ShortDomainOffset, ShortDomainSize)));
        n->setScope(utf8BeforeZero(r.bytes(ShortScopeOffset, ShortScopeSize)));
    }
}

void decodeNode(const Reader &r, NetworkNode *n)
{
    decodeNetwork(r, n);
    decodeFlags(r, n);
    decodePin(r, n);
    const DeviceInfo info = decodeInfo(r, n);
    decodeTail(r, n);
    // Must be stored before the product parts run: they read the CPU board and the software
    // version back from the node to choose scaling and layout.
    n->setDeviceInfo(info);
}

// ---- Product parts ------------------------------------------------------------

// Values several products share, prepared once per reply.
struct Shared
{
    QByteArray portsIn;
    QByteArray portsOut;
    QByteArray universeTable;
    QByteArray universeIndex;
    QString screen;
    QString remoteIp;
    int frameLength = DefaultFrameLength;
    quint16 breakValue = 0;
    quint16 mabValue = 0;
    quint8 frontLed = 0;

    // The port tables are cut from the whole datagram by `PortBlocks`, the rest is read by offset.
    // The front LED bit is inverted: a set bit means off.
    explicit Shared(const Reader &r)
        : portsIn(PortBlocks::inputTableFromReply(r.data())),
          portsOut(PortBlocks::outputTableFromReply(r.data())),
          universeTable(r.bytes(UniverseTableOffset, UniverseTableSize)),
          universeIndex(r.bytes(UniverseIndexOffset, UniverseIndexSize)),
          screen(CodeTables::screenText(r.u8(ScreenOffset))),
          remoteIp(r.dotted(RemoteIpOffset)),
          breakValue(r.u16(BreakOffset)),
          mabValue(r.u16(MabOffset)),
          frontLed(r.bit(FlagsC, 2) ? 0 : 1)
    {
        if (r.holds(FrameLengthOffset, 2))
            frameLength = r.u16(FrameLengthOffset);
    }
};

void rdmStep(const Reader &r, RDMDevice *d)
{
    // Bit 4 wins over bit 5. Unlike in `decodeTail`, the two values below are reset to 0 when the
    // reply is too short to hold them.
    d->setRDMoE(r.bit(FlagsD, 4) ? 1 : r.bit(FlagsD, 5) ? 2 : 0);
    d->setDiscovery_interv(r.holds(DiscoveryIntervalOffset, 2) ? r.u16(DiscoveryIntervalOffset) : 0);
    d->setRDMoption(r.holds(RdmOptionOffset, 1) ? r.u8(RdmOptionOffset) : 0);
}

// The four 84-byte status blocks of the four-port devices.
template <typename T>
void setPortstatus(T *d, const QByteArray &status)
{
    // The blocks start at 18, 102, 186 and 270. They come from the stored "QUV-State" datagram,
    // not from the reply being decoded, and are empty while none is stored.
    d->setPortstatus1(slice(status, WideStateOffset, WideStateSize));
    d->setPortstatus2(slice(status, WideStateOffset + WideStateSize, WideStateSize));
    d->setPortstatus3(slice(status, WideStateOffset + 2 * WideStateSize, WideStateSize));
    d->setPortstatus4(slice(status, WideStateOffset + 3 * WideStateSize, WideStateSize));
}

void quennicPart(const Reader &r, const Shared &s, Quennic *q)
{
    q->setPorts_In(s.portsIn);
    q->setPorts_Out(s.portsOut);
    // Boards "QUV-71" and firmware from 1.27 on report break and MAB in
    // units of 10 µs.
    const bool scaled = q->getDeviceInfo().getCPUboard().contains(QLatin1String("QUV-71"))
                        || FirmwareVersion::fromFloat(q->getFirmware_vers()).atLeast(1, 27);
    const int factor = scaled ? 10 : 1;
    q->setBreaktime(s.breakValue * factor);
    q->setMAB(s.mabValue * factor);
    q->setDMX_len(s.frameLength);
    q->setDMX_frames(r.u8(DmxFramesOffset));
    q->setFrontLED(s.frontLed);
    q->setDef_screen(s.screen);
    q->setContrast(r.u8(ContrastOffset));
    setPortstatus(q, q->getStatus());
}

// Joins the words for the bits of both interfaces; 0x07 and 0 give "If0-Link up Fullduplex
// 100MBit/s ". "Auto" appears only when neither byte has one of the tested bits.
QString linkText(quint8 if0, quint8 if1)
{
    QString text;
    const auto append = [&text](quint8 b, const char *linkUp) {
        if (b & 0x01) text += QLatin1String(linkUp);
        if (b & 0x02) text += QLatin1String("Fullduplex ");
        if (b & 0x04) text += QLatin1String("100MBit/s ");
        if (b & 0x08) text += QLatin1String("1GBit/s ");
        if (b & 0x80) text += QLatin1String("Manual");
    };
    append(if0, "If0-Link up ");
    append(if1, "\nIf1-Link up ");
    return text.isEmpty() ? QStringLiteral("Auto") : text;
}

void quennic3Part(const Reader &r, const Shared &s, Quennic3 *q3)
{
    q3->setMAC2(macText(r.bytes(Mac2Offset, 6)));
    q3->setUniversetable(s.universeTable);
    q3->setUniverseindex(s.universeIndex);
    q3->setTFTP(r.flag(FlagsD, 2));
    if (r.size() >= NetmediaMinLength)
        q3->setNetmedia(linkText(r.u8(Link0Offset), r.u8(Link1Offset)));
    if (r.holds(PanelFlagsOffset, 1)) {
        q3->setEncoderInvert(r.flag(PanelFlagsOffset, 0));
        q3->setDisplayRotate(r.flag(PanelFlagsOffset, 1));
    }
}

void psuPart(const Reader &r, QuennicPSU *p)
{
    p->setVoltage_In1(directNumber(r, VoltageOffset));
    p->setVoltage_In2(strippedNumber(r.bytes(VoltageIn2Offset, VoltageIn2Size)));
    p->setTemp_Warn(r.u8(TempWarnOffset));
    p->setTemp_Shut(r.u8(TempShutOffset));
    // Counted in half units: a raw 7 gives 3.5. The maximum current below comes in tenths: 125
    // gives 12.5.
    p->setOverload_Shuttime(float(r.u8(OverloadOffset) * 0.5));

    PSUSetup *out1 = p->ensurePSU(1);
    out1->setChannel(r.u16(Psu1ChannelOffset));
    out1->setMax_Current(float(r.u8(Psu1MaxCurrentOffset) * 0.1));
    out1->setCtrlmode(r.u8(Psu1CtrlmodeOffset));
    out1->setStatus(QString::number(r.u16(Psu1StatusOffset)));
    // These bytes and those of the secondary voltage are the ones `decodeInfo` reads as build date
    // and battery; for this product they describe output 1.
    out1->setCurrent_PSU(strippedNumber(r.bytes(DateTextOffset, DateTextSize)));
    out1->setSec_voltage(directNumber(r, BatteryOffset));

    // Older replies end before these blocks: the outputs read as all zero.
    const QByteArray blocks = r.size() >= PsuBlocksMinLength ? r.bytes(PsuBlocksOffset, 3 * PsuBlockSize)
                                                             : QByteArray(3 * PsuBlockSize, '\0');
    // The reader keeps a reference, so `blocks` has to be a named variable that lives through the
    // loop.
    const Reader b(blocks);
    for (int k = 0; k < 3; ++k) {
        const int at = k * PsuBlockSize;
        // Block 0 belongs to output 2, since output 1 was filled above. The two texts of five
        // bytes at 6 and 11 fill the block up to its 16 bytes.
        PSUSetup *out = p->ensurePSU(k + 2);
        out->setMax_Current(float(b.u8(at) * 0.1));
        out->setCtrlmode(b.u8(at + 1));
        out->setChannel(b.u16(at + 2));
        out->setStatus(QString::number(b.u16(at + 4)));
        out->setSec_voltage(strippedNumber(b.bytes(at + 6, 5)));
        out->setCurrent_PSU(strippedNumber(b.bytes(at + 11, 5)));
    }
}

void dravinPart(const Reader &r, Dravin *d)
{
    // The bits of this flag byte differ by product: bit 5 is the frequency setting here, but an
    // inverted beep flag in `railNodePart` and `gatewayPart`.
    d->setDemo(r.flag(FlagsB, 4));
    d->setFreq_Adjust(r.flag(FlagsB, 5));
    d->setJoin_Setting(r.flag(FlagsB, 6));
    d->setJoin_DMX(r.flag(FlagsB, 7));
    setCoded(CodedField::Fan_Control, CodeTables::fanCode(r.u8(FlagsC)), [d](const QString &t) { d->setFan_Control(t); });
    d->setTemp_Warn(r.u8(TempWarnOffset));
    d->setTemp_Shut(r.u8(TempShutOffset));
}

// Byte 17 of the stored "QUV-State" selects the block layout. A datagram
// too short to carry it is taken as the 84-byte layout, like the four-port
// devices' states; all its slices are empty either way.
bool wideStateLayout(const QByteArray &status)
{
    return status.size() <= StateLayoutOffset || status[StateLayoutOffset] == 0;
}

void setState(const QList<PortConfig *> &records, int k, const QByteArray &status, int start, int count)
{
    // A block without a matching record is skipped, so callers may loop over the full number of
    // blocks whatever the list's size.
    if (k >= 0 && k < records.size())
        records[k]->setState(slice(status, start, count));
}

void railNodePart(const Reader &r, const Shared &s, QuennicRM *rm)
{
    rm->setFront_LED(s.frontLed);
    rm->setDef_Screen(s.screen);
    rm->setBeep(r.bit(FlagsB, 5) ? 0 : 1);
    rm->setRanging(r.flag(FlagsA, 5));
    rm->setMultimerge(r.flag(FlagsA, 6));
    setCoded(CodedField::QuennicRM_Fanspeed, CodeTables::fanCode(r.u8(FlagsC)),
             [rm](const QString &t) { rm->setFanspeed(t); });
    rm->setUniversetable(s.universeTable);
    rm->setUniverseindex(s.universeIndex);

    const QByteArray status = rm->getStatus();
    // Without a stored state the records keep what they have; going on would overwrite each with
    // an empty block.
    if (status.isEmpty())
        return;
    const bool wide = wideStateLayout(status);
    const QList<PortConfig *> records = rm->getPortConfig();
    for (int k = 0; k < 16; ++k) {
        if (wide)
            setState(records, k, status, WideStateOffset + WideStateSize * k, WideStateSize);
        else
            setState(records, k, status, NarrowStateOffset + NarrowStateSize * k, NarrowStateSize);
    }
}

// Fixed positions of the older gateway's ports: inputs 0 and 1 from the
// first table, outputs 2 to 9 from the second table's blocks 0 to 7.
constexpr int GatewayPositions = 16;
constexpr int GatewayOutputBase = 2;

// Fills the port records of gateways that send plain port tables. Inputs are written first and
// outputs after them, two positions higher, so where both tables use a position the output's
// values win: input block 2 and output block 0 both go to record 2.
void legacyGatewayPorts(const Shared &s, Brontel *g)
{
    // Only grows the list. The loops below index the records without a check and rely on this.
    if (g->getPortConfig().size() < GatewayPositions)
        g->resizePortConfig(GatewayPositions);
    const QList<PortConfig *> records = g->getPortConfig();
    std::array<bool, GatewayPositions> used{};

    for (int b = 0; b < PortBlock::TableBlocks; ++b) {
        const PortBlock in = PortBlock::readOrZero(s.portsIn, b);
        if (!in.inUse())
            continue;
        PortConfig *p = records[b];
        p->setPort_Conf(in.flags());
        p->setTX_Sub(in.signedSubnet());
        p->setTX_Uni(in.universe());
        p->setIn_Timeout(in.timeout());
        p->setPriority(in.priority());
        used[size_t(b)] = true;
    }
    for (int b = 0; b < PortBlock::TableBlocks; ++b) {
        const PortBlock out = PortBlock::readOrZero(s.portsOut, b);
        if (!out.inUse())
            continue;
        // The input block of the same number supplies the TX address and the DMX input priority of
        // the output, whether or not that block is in use.
        const PortBlock in = PortBlock::readOrZero(s.portsIn, b);
        PortConfig *p = records[b + GatewayOutputBase];
        p->setPort_Conf(out.flags());
        p->setRX_Sub(out.signedSubnet());
        p->setRX_Uni(out.universe());
        p->setTX_Sub(in.signedSubnet());
        p->setTX_Uni(in.universe());
        p->setMergemode(out.mergeWord());
        p->setOut_Timeout(out.timeout());
        p->setPriority(out.priority());
        p->setDMXInPriority(in.byte(9));
        used[size_t(b + GatewayOutputBase)] = true;
    }
    // A position whose blocks are all unused is a port switched off; the
    // rest of its record stays for when it comes back.
    for (int pos = 0; pos < PortBlock::TableBlocks + GatewayOutputBase; ++pos) {
        if (!used[size_t(pos)])
            records[pos]->setPort_Conf(0);
    }
}

// Needs the device information and the stored state on the object. Gateways that send a universe
// table get it as raw bytes; for the others the port records are filled from the port tables,
// which also has to happen before the states are handed out at the end.
void gatewayPart(const Reader &r, const Shared &s, Brontel *g)
{
    const QString software = g->getDeviceInfo().getSoftware_ver();
    const bool gen23 = isGateway23(software);
    // Either sign is enough, the firmware number or the software text. Further down the software
    // text alone decides on filter and state positions.
    if (firmwareBetween2And3(g) || gen23) {
        g->setUniversetable(s.universeTable);
        g->setUniverseindex(s.universeIndex);
    } else {
        legacyGatewayPorts(s, g);
    }

    g->setBreak(s.breakValue);
    g->setMAB(s.mabValue);
    g->setBL_remote(r.u8(GatewayRemoteOffset));
    g->setRemoteTimeout(r.u8(RemoteTimeoutOffset));
    g->setRemoteIP(s.remoteIp);
    g->setDMX_Frames(r.u8(DmxFramesOffset));
    if (gen23)
        g->setFilter(QString::number(r.u8(FilterOffset)));
    else
        setCoded(CodedField::Filter, r.u8(FilterOffset), [g](const QString &t) { g->setFilter(t); });
    g->setPB_Address(r.u8(ProfibusAddressOffset));

    // The positions in this block are fixed; 2, 5 and 6 are not read. A code without a text leaves
    // the old setting, while plain numbers are always written.
    setCoded(CodedField::SLMode, r.u8(SlBlockOffset), [g](const QString &t) { g->setSLMode(t); });
    g->setSLXOutbuffer(r.u8(SlBlockOffset + 1));
    setCoded(CodedField::SLXSavebuffer, r.u8(SlBlockOffset + 3), [g](const QString &t) { g->setSLXSavebuffer(t); });
    g->setSLXDimmode(r.u8(SlBlockOffset + 4) != 0 ? 1 : 0);
    g->setSLXTime_In(r.u8(SlBlockOffset + 7));
    g->setSLXTime_Out(r.u8(SlBlockOffset + 8));
    g->setSLXDimTime_In(r.u8(SlBlockOffset + 9));
    g->setSLXDimTime_Out(r.u8(SlBlockOffset + 10));
    setCoded(CodedField::SLXDim_Timeout, r.u8(SlBlockOffset + 11), [g](const QString &t) { g->setSLXDim_Timeout(t); });
    setCoded(CodedField::SLXPageTimeout, r.u8(SlBlockOffset + 12), [g](const QString &t) { g->setSLXPageTimeout(t); });

    g->setPB_Buffermode(r.u8(ProfibusBufferOffset) != 0 ? 1 : 0);
    g->setRanging(r.flag(FlagsA, 5));
    g->setMultimerge(r.flag(FlagsA, 6));
    g->setBeep(r.bit(FlagsB, 5) ? 0 : 1);
    g->setPort6Termination(r.flag(FlagsB, 6));
    g->setPort7Termination(r.flag(FlagsB, 7));
    g->setStaticFilter(r.flag(FlagsA, 7));
    setCoded(CodedField::Brontel_Fanspeed, CodeTables::fanCode(r.u8(FlagsC)),
             [g](const QString &t) { g->setFanspeed(t); });

    const QByteArray status = g->getStatus();
    if (status.isEmpty())
        return;
    const QList<PortConfig *> records = g->getPortConfig();
    if (wideStateLayout(status)) {
        // In the wide layout the older gateway's blocks cover its outputs only, so block 0 goes to
        // record 2 and block 7 to record 9. Newer ones start at record 0.
        const int first = gen23 ? 0 : GatewayOutputBase;
        for (int k = first; k < first + 8; ++k)
            setState(records, k, status, WideStateOffset + WideStateSize * (k - first), WideStateSize);
    } else {
        // In the narrow layout block and record numbers are equal for both generations; the older
        // gateway has two more, for its inputs.
        const int count = gen23 ? 8 : 10;
        for (int k = 0; k < count; ++k)
            setState(records, k, status, NarrowStateOffset + NarrowStateSize * k, NarrowStateSize);
    }
}

template <typename T>
void switchDeviceCommon(const Reader &r, const Shared &s, T *d)
{
    // Break and MAB are stored as received, without the factor of ten that `quennicPart` may
    // apply.
    d->setPorts_In(s.portsIn);
    d->setPorts_Out(s.portsOut);
    d->setBreaktime(s.breakValue);
    d->setMAB(s.mabValue);
    d->setFrontLED(s.frontLed);
    d->setDef_screen(s.screen);
    d->setContrast(r.u8(ContrastOffset));
}

void solvanePart(const Reader &r, const Shared &s, Solvane *d)
{
    switchDeviceCommon(r, s, d);
    d->setDMX_len(s.frameLength);
    d->setDMX_frames(r.u8(DmxFramesOffset));
    setPortstatus(d, d->getStatus());
}

void ostaviPart(const Reader &r, const Shared &s, Ostavi *d)
{
    switchDeviceCommon(r, s, d);
    d->setDemo(r.flag(FlagsB, 4));
    d->setLED_linear(r.flag(FlagsB, 0));
    d->setLED_sync(r.flag(FlagsB, 1));
    setCoded(CodedField::Akku, r.u8(Psu1CtrlmodeOffset), [d](const QString &t) { d->setAkku(t); });
}

// Eight fixed buffers: buffer n at position n - 1, both tables' block n - 1
// applied to it.
void caldrixBuffers(const Shared &s, Caldrix *c)
{
    // Only grows the list, so that the indexing below stays in range.
    if (c->getBuffer().size() < PortBlocks::BufferCount)
        c->resizeBuffer(PortBlocks::BufferCount);
    const QList<PortConfig *> records = c->getBuffer();
    for (int b = 0; b < PortBlocks::BufferCount; ++b) {
        PortConfig *p = records[b];
        const PortBlock in = PortBlock::readOrZero(s.portsIn, b);
        if (in.inUse()) {
            p->setPort_Conf(in.flags());
            p->setTX_Sub(in.signedSubnet());
            p->setTX_Uni(in.universe());
            p->setIn_Timeout(in.timeout());
            p->setPriority(in.priority());
        } else {
            // Only the port configuration is cleared; addresses and timeouts stay for when the
            // buffer is used again.
            p->setPort_Conf(0);
        }
        const PortBlock out = PortBlock::readOrZero(s.portsOut, b);
        if (out.inUse()) {
            p->setRX_Sub(out.signedSubnet());
            p->setRX_Uni(out.universe());
            p->setMergemode(out.mergeWord());
            p->setOut_Timeout(out.timeout());
            // Written after the input's priority, so with both blocks in use the output's priority
            // remains.
            p->setPriority(out.priority());
        }
    }
}

void caldrixPart(const Reader &r, const Shared &s, Caldrix *c)
{
    c->setFrontLED(s.frontLed);
    caldrixBuffers(s, c);
    c->setRemoteIP(s.remoteIp);
    c->setRemoteTimeout(r.u8(RemoteTimeoutOffset));
    // The word that `decodePin` reads as the PIN number serves here as a plain on/off value:
    // anything but 0 is on.
    c->setCX_remote(r.u16(PinNumberOffset) != 0 ? 1 : 0);
    c->setMAnetRemote(r.flag(FlagsA, 1));
    c->setRanging(r.flag(FlagsA, 5));
    c->setDemo(r.flag(FlagsB, 4));
}

// ---- Object hand-over ---------------------------------------------------------

// The object being decoded. Objects made during the call are owned here
// until the call ends; the listed object never is.
class Current
{
public:
    explicit Current(Device *listed) : listed(listed), object(listed) {}
    ~Current()
    {
        // Frees an object made during the call if it was never released, for instance when an
        // exception ends the decoding.
        if (object != listed)
            delete object;
    }
    Current(const Current &) = delete;
    Current &operator=(const Current &) = delete;

    Device *get() const { return object; }
    template <typename T>
    T *as() const
    {
        return qobject_cast<T *>(object);
    }
    // Takes a promoted object in place of the current one; an intermediate
    // object made by this call is freed, as no other thread has seen it.
    template <typename T>
    T *replace(T *next)
    {
        // The new object must be complete by now, since its source may be freed here. Pointers to
        // the former object are not to be used after this call.
        if (object != listed)
            delete object;
        object = next;
        return next;
    }
    // The caller of decode takes over what stands here now.
    Device *release()
    {
        Device *out = object;
        // Resetting to the listed object keeps the destructor from deleting what the caller has
        // just received.
        object = listed;
        return out;
    }

private:
    Device *listed;
    Device *object;
};

template <typename T, T *(*Promote)(const Device *)>
T *ensureClass(Current &current)
{
    // The cast also accepts subclasses, so a device already promoted further is kept as it is. The
    // promotion runs before `replace` and can therefore still read the old object.
    if (T *already = current.as<T>())
        return already;
    return current.replace(Promote(current.get()));
}

// Returns true when a product's own part was decoded, and false for a plain node, whose common
// fields are filled all the same. In each case the object must have its final class before the
// parts write to it, because a promotion need not carry over all they set.
bool productStep(const Reader &r, Current &current)
{
    using C = ProductTable::DeviceClass;
    const Shared s(r);

    switch (ProductTable::deviceClass(current.get()->getProduct_type())) {
    case C::Quennic: {
        Quennic *q = ensureClass<Quennic, promoteToQuennic>(current);
        rdmStep(r, q);
        quennicPart(r, s, q);
        if (q->getRevision().startsWith(QLatin1Char('6'))) {
            Quennic3 *q3 = current.as<Quennic3>();
            if (!q3) {
                // The promotion carries only the scalar settings; this
                // reply's port tables and status blocks go along too.
                const QuennicFields decoded = q->quennicFields();
                // `q` may be deleted by this call, which is why its fields were copied out before
                // and it is not used afterwards.
                q3 = current.replace(promoteToQuennic3(q));
                q3->setQuennicFields(decoded);
            }
            quennic3Part(r, s, q3);
        }
        return true;
    }
    case C::QuennicPSU: {
        QuennicPSU *p = ensureClass<QuennicPSU, promoteToQuennicPSU>(current);
        rdmStep(r, p);
        // A PSU also takes the Quennic settings; `psuPart` then adds its outputs.
        quennicPart(r, s, p);
        psuPart(r, p);
        return true;
    }
    case C::Dravin: {
        Dravin *d = ensureClass<Dravin, promoteToDravin>(current);
        rdmStep(r, d);
        quennicPart(r, s, d);
        dravinPart(r, d);
        return true;
    }
    case C::QuennicRM: {
        QuennicRM *rm = ensureClass<QuennicRM, promoteToQuennicRM>(current);
        rdmStep(r, rm);
        railNodePart(r, s, rm);
        return true;
    }
    case C::Brontel: {
        Brontel *g = ensureClass<Brontel, promoteToBrontel>(current);
        rdmStep(r, g);
        gatewayPart(r, s, g);
        return true;
    }
    case C::Solvane: {
        Solvane *d = ensureClass<Solvane, promoteToSolvane>(current);
        rdmStep(r, d);
        solvanePart(r, s, d);
        return true;
    }
    case C::Ostavi: {
        Ostavi *d = ensureClass<Ostavi, promoteToOstavi>(current);
        rdmStep(r, d);
        ostaviPart(r, s, d);
        return true;
    }
    case C::Caldrix: {
        Caldrix *c = ensureClass<Caldrix, promoteToCaldrix>(current);
        rdmStep(r, c);
        caldrixPart(r, s, c);
        return true;
    }
    case C::Node:
        break;
    }
    return false;
}

} // namespace

QString addressText(const QByteArray &datagram)
{
    const Reader r(datagram);
    // An empty text tells the caller that the datagram ends before the address, where `dotted`
    // alone would give zeros.
    return r.holds(AddressOffset, 4) ? r.dotted(AddressOffset) : QString();
}

QString uptimeText(qint32 seconds)
{
    // The sign is dropped in 64 bits. Example: 93784 seconds give 1 day and a rest of 7384, shown
    // as "1 Tage 02:03:04" when untranslated.
    const qint64 s = std::llabs(qint64(seconds));
    const qint64 rest = s % 86400;
    return QString::number(s / 86400) + QCoreApplication::translate("QuvReply", " Tage ")
           + QStringLiteral("%1:%2:%3")
                 .arg(rest / 3600, 2, 10, QLatin1Char('0'))
                 .arg((rest / 60) % 60, 2, 10, QLatin1Char('0'))
                 .arg(rest % 60, 2, 10, QLatin1Char('0'));
}

// Returns `matched` itself when its class already fits, with the new values written into it.
// Otherwise a new object comes back that the caller owns and has to put in place of `matched`,
// which is not deleted here. `decoded` may be null; it becomes true only when a product part was
// read.
Device *decode(const QByteArray &datagram, Device *matched, bool *decoded)
{
    if (decoded)
        *decoded = false;
    if (!matched)
        return nullptr;
    const Reader r(datagram);
    if (!r.holds(Artnet3NetOffset, 1))
        return matched;

    auto *listedNode = qobject_cast<NetworkNode *>(matched);
    // A reply of at least 13 bytes but below the minimum is not decoded further and causes no
    // promotion.
    if (r.size() < MinLength) {
        // Only a device that already is a node keeps anything of a short reply.
        if (listedNode)
            listedNode->setArtnet3_net(qint8(r.u8(Artnet3NetOffset)));
        return matched;
    }

    Current current(matched);
    // A listed node is written directly, while a plain device is left untouched and a promoted
    // copy takes the values.
    NetworkNode *node = listedNode ? listedNode : current.replace(promoteToNetworkNode(matched));
    node->setIP(r.dotted(AddressOffset));
    node->setArtnet3_net(qint8(r.u8(Artnet3NetOffset)));
    decodeNode(r, node);

    if (productStep(r, current)) {
        // Set on the current object, not on `node`, which the product step may have replaced and
        // freed.
        current.get()->setReply_type(QString::fromLatin1(TypeString));
        if (decoded)
            *decoded = true;
    }
    return current.release();
}

} // namespace QuvReply
