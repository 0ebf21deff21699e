/*
 * Decodes the long status reply of a node into the device object it was matched to. `decode`
 * checks the length, makes sure the object is a `NetworkNode`, fills in the settings common to
 * nodes through `decodeNode`, and lets `productStep` promote the object to its product class and
 * run that product's part. Promotion creates a new object, so `Current` tracks which object is
 * being filled and frees intermediate ones but not the caller's. The common part has to run before
 * the product step, as promotion starts from the object filled so far. The result can therefore be
 * a different object from the one passed in.
 */
#include "model/wire/quvreply.h"

#include "model/devices/producttable.h"
#include "model/devices/promotion.h"
#include "model/wire/quvreply_parts.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

// The node part: every device's network, display, logging and broker
// settings and its hardware and firmware information. The product parts are
// in quvreply_<product>.cpp.

namespace QuvReply {

namespace {

using namespace Parts;

QByteArray beforeZero(const QByteArray &bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.left(zero);
}

// Removes the zero bytes and joins what stands around them, so "AB", a zero and "C" become "ABC";
// `beforeZero` would give "AB".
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
    return (ok && std::isfinite(v)) ? v : 0.0;
}

// Two BCD digits; a digit above 9 makes the byte 0.
int bcd(quint8 b)
{
    // Example: 0x27 gives 27, while 0x2A gives 0 because its low digit is 10. In a date that 0
    // leads to a null date.
    const int hi = b >> 4;
    const int lo = b & 0x0F;
    return (hi > 9 || lo > 9) ? 0 : hi * 10 + lo;
}

QDate dateOrNull(int year, int month, int day)
{
    // Zero stands for a part that could not be read, so one bad part makes the whole date null.
    if (year == 0 || month == 0 || day == 0 || !QDate::isValid(year, month, day))
        return QDate();
    return QDate(year, month, day);
}

QDate bcdDate(const Reader &r, int offset)
{
    // The bytes lie in the order day, month, year; `dateOrNull` takes them the other way round.
    return dateOrNull(bcd(r.u8(offset + 2)), bcd(r.u8(offset + 1)), bcd(r.u8(offset)));
}

int digitPair(const QByteArray &text, int at)
{
    // A pair that runs past the end or holds a non-digit reads as 0, the same as the text "00";
    // callers have to treat 0 as unreadable where it matters.
    if (at + 1 >= text.size())
        return 0;
    const char a = text[at];
    const char b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return 0;
    return (a - '0') * 10 + (b - '0');
}

QDate xprDate(const QByteArray &text)
{
    // Month, day and year stand at 0, 3 and 6, and the characters between them are not looked at:
    // "07/15/21" becomes 15 July 2021. A year that cannot be read counts as 0 and gives 2000.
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
    // A day below 10 is padded with a space, which the "dd" format does not take: "Jan  5 2021
    // 10:20:30" becomes "Jan 05 2021 10:20:30". This has to happen before the search for two
    // spaces, or the padding would select the wrong format.
    if (text.size() >= 5 && text.at(4) == QLatin1Char(' '))
        text[4] = QLatin1Char('0');
    const QString format = text.contains(QLatin1String("  ")) ? QStringLiteral("MMM dd yyyy  HH:mm:ss")
                                                               : QStringLiteral("MMM dd yyyy HH:mm:ss");
    // The C locale keeps the English month names readable whatever language the user has set.
    return QLocale::c().toDateTime(text, format);
}

QString serialText(const QByteArray &bytes)
{
    QString out;
    for (char c : bytes) {
        const quint8 b = quint8(c);
        // Only a zero byte gets two digits; others are written without a leading zero, so the
        // bytes 00 1A 05 give "001a5" and the length of the text varies.
        out += b == 0 ? QStringLiteral("00") : QString::number(b, 16);
    }
    return out;
}

// The absolute value of a signed 32-bit counter; INT_MIN has none in 32 bits.
int absCounter(qint32 v)
{
    // Widened to 64 bits first, since the absolute value of -2147483648 does not fit in 32 bits;
    // it ends up as 2147483647.
    const qint64 a = std::llabs(qint64(v));
    return a > std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::max() : int(a);
}

bool isGatewayOrRail(const QString &productType)
{
    const ProductTable::Family family = ProductTable::family(productType);
    return family == ProductTable::Family::Gateway || family == ProductTable::Family::RailMount;
}

} // namespace

namespace Parts {

float directNumber(const Reader &r, int offset)
{
    return float(numberText(latin1WithZeros(r.bytes(offset, DirectNumberSize))));
}

float strippedNumber(const QByteArray &bytes)
{
    QString text = utf8All(bytes);
    // NUL characters go first, so padding around or between the digits does not spoil the number.
    text.remove(QChar(0));
    return float(numberText(text));
}

QString macText(const QByteArray &bytes)
{
    QStringList parts;
    for (char c : bytes)
        parts << QString::number(quint8(c), 16).toUpper();
    return parts.join(QLatin1Char(':'));
}

QByteArray slice(const QByteArray &status, int start, int count)
{
    // A start behind the end gives an empty array; a range that runs over the end gives the bytes
    // that are there.
    if (start >= status.size())
        return {};
    return status.mid(start, count);
}

bool firmwareBetween2And3(const Device *d)
{
    return FirmwareVersion::fromFloat(d->getFirmware_vers()).between(2, 0, 3, 0);
}

void rdmStep(const Reader &r, RDMDevice *d)
{
    // Bit 4 takes precedence when bits 4 and 5 are both set. The two fields below are written as 0
    // when the datagram does not reach them, so an older value does not survive.
    d->setRDMoE(r.bit(FlagsD, 4) ? 1 : r.bit(FlagsD, 5) ? 2 : 0);
    d->setDiscovery_interv(r.holds(DiscoveryIntervalOffset, 2) ? r.u16(DiscoveryIntervalOffset) : 0);
    d->setRDMoption(r.holds(RdmOptionOffset, 1) ? r.u8(RdmOptionOffset) : 0);
}

bool wideStateLayout(const QByteArray &status)
{
    // A status too short to hold the layout byte counts as the wide layout, the same as a zero
    // there.
    return status.size() <= StateLayoutOffset || status[StateLayoutOffset] == 0;
}

void setState(const QList<PortConfig *> &records, int k, const QByteArray &status, int start, int count)
{
    // An index without a record is ignored, so callers may run through more ports than the device
    // has.
    if (k >= 0 && k < records.size())
        records[k]->setState(slice(status, start, count));
}

} // namespace Parts

namespace {

using namespace Parts;

// ---- Node and device information ------------------------------------------

void decodeNetwork(const Reader &r, NetworkNode *n)
{
    n->setSubnet(r.dotted(SubnetOffset));
    n->setGateway(r.dotted(GatewayOffset));
    setCoded(CodedField::IPmode, r.u8(IpModeOffset), [n](const QString &t) { n->setIPmode(t); });
    // The protocol text the node has now goes in together with the two codes, so the result may
    // depend on what was set before this reply.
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
    // Bit 0 set means a fixed link: duplex and speed come from bits 1 and 2. Otherwise the speed
    // is shown as 100 and the duplex setting keeps its earlier value.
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
    if (SettingsLayout::ftpInDnsBit(*n)) {
        n->setFTP(r.flag(FlagsD, 7));
        n->setDNS_discovery(r.flag(FlagsC, 3));
    } else {
        n->setDNS_discovery(r.flag(FlagsD, 7));
    }
    // These two bits are inverted: a set bit stores 0 for the checksum field, a clear bit 1.
    n->setTX_checksum(r.bit(FlagsC, 0) ? 0 : 1);
    n->setRX_checksum(r.bit(FlagsC, 1) ? 0 : 1);
    n->setDebug(r.flag(FlagsC, 7));
}

void decodePin(const Reader &r, NetworkNode *n)
{
    const quint16 number = r.u16(PinNumberOffset);
    // Zero is stored as "off", not as a number.
    n->setPIN(number == 0 ? QStringLiteral("off") : QString::number(number));
    if (!isGatewayOrRail(n->getProduct_type()))
        return;
    // For gateway and rail-mount node this text replaces the number set above. The simplified copy
    // serves only the test for "empty" or "0"; the stored text keeps its spaces and leading zeros.
    const QString text = QString::fromLatin1(beforeZero(r.bytes(PinTextOffset, PinTextSize)));
    const QString simple = text.simplified();
    n->setPIN((simple.isEmpty() || simple == QLatin1String("0")) ? QStringLiteral("off") : text);
}

DeviceInfo decodeInfo(const Reader &r, const NetworkNode *n)
{
    DeviceInfo info;
    EthernetStats stats;
    // The firmware version is the one the node object already has; it is not read from this
    // datagram.
    if (firmwareBetween2And3(n))
        info.setFirmware(r.bytes(FirmwareBuildOffset, 2));

    const quint8 link = r.u8(LinkStateOffset);
    // Each bit picks one of two texts, so 0x05 gives "Link, HalfDuplex, 100MBit".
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
    // One field serves two values: parsed as a time, and as raw text for the BIOS version, which
    // therefore stays readable when the time is invalid.
    const QString buildTime = latin1WithZeros(r.bytes(BuildTimeOffset, BuildTimeSize));
    info.setCompiletime(QTime::fromString(buildTime, QStringLiteral("HH:mm:ss")));
    info.setBIOS_ver(buildTime);
    info.setXPR_date(xprDate(r.bytes(DateTextOffset, DateTextSize)));
    info.setRAM(r.u16(RamOffset));
    info.setFlashsize(r.u16(FlashOffset));
    // The same word of the reply is stored as CMOS RAM for a Brontel and as EEPROM size for other
    // products; the field not chosen is left at its default.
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
    // Three fields of equal size that follow one another, joined by tabs; an empty one still
    // leaves its tab, so the positions stay fixed.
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
    // The order is that of the datagram: entry i reads the 32-bit value at `CountersOffset` + 4 ×
    // i, so `setTX_Bytes` (i = 3) reads at +12. Inserting or moving an entry shifts every counter
    // after it.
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
    // The statistics are handed over only after the link text and all counters are filled in.
    info.setEthernetStats(stats);
    return info;
}

void decodeTail(const Reader &r, NetworkNode *n)
{
    // From here on each field has its own length check, because replies end at different points; a
    // field the datagram does not hold keeps the node's earlier value.
    if (r.holds(NetLenOffset, 2))
        n->setNet_len(r.u16(NetLenOffset));
    if (r.holds(SyslogIpOffset, 4))
        n->setSyslog_IP(r.dotted(SyslogIpOffset));
    if (r.holds(SyslogPortOffset, 2))
        n->setSyslog_port(r.u16(SyslogPortOffset));
    if (r.holds(LogWordOffset, 2)) {
        const quint16 word = r.u16(LogWordOffset);
        setCoded(CodedField::Log_prio, word & 0x07, [n](const QString &t) { n->setLog_prio(t); });
        // The target bits stay in their places instead of being shifted down: 0x0135 gives
        // priority code 5 and target 0x0130. Code that reads the target must test the same bit
        // positions.
        n->setLog_target(quint16(word & 0x01F0));
        n->setLog_src(r.holds(LogSourcesOffset, 4) ? r.s32(LogSourcesOffset) : 0);
    }
    if (r.size() >= ChPrioGroupMinLength) {
        n->setChPrio(r.flag(ChPrioOffset, 0));
        const quint8 f = r.u8(ArtnetFlagsOffset);
        // In each two-bit choice the lower bit wins, and neither bit set gives 0. Example: 0x68
        // gives `Artnet4` 1, address index 2 and broker mode 1.
        n->setArtnet4((f >> 3) & 1);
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
        // The long form has two domains, and the semicolon is written even if the second is empty;
        // the short form below stores one domain without it. A reply too short for either leaves
        // domain and scope as they were.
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
    // Keeps the leading raw bytes of the reply beside the decoded values.
    n->setReportedBytes(r.bytes(0, NetworkNode::ReportedBytes));
    decodePin(r, n);
    const DeviceInfo info = decodeInfo(r, n);
    decodeTail(r, n);
    n->setDeviceInfo(info);
}

// ---- Object hand-over ---------------------------------------------------------

// The object being decoded. Objects made during the call are owned here
// until the call ends; the listed object never is.
class Current
{
public:
    // Both pointers start out equal; `object` differing from `listed` is the sign that the object
    // was made during this call and is owned here.
    explicit Current(Device *listed) : listed(listed), object(listed) {}
    ~Current()
    {
        // Does nothing after `release`, which sets the two pointers equal again.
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
        // Pointers to the previous object are invalid after this if it was made during the call.
        // `next` has to be a new object and fully built from the old one before it is passed in.
        if (object != listed)
            delete object;
        object = next;
        return next;
    }
    // The caller of decode takes over what stands here now.
    Device *release()
    {
        Device *out = object;
        // Gives up ownership, so the destructor does not delete the object just returned.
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
    // An object of the class, or of one derived from it, is filled in place; only another class
    // leads to a promotion. The promotion reads the old object before `replace` may free it.
    if (T *already = current.as<T>())
        return already;
    return current.replace(Promote(current.get()));
}

bool productStep(const Reader &r, Current &current)
{
    using C = ProductTable::DeviceClass;
    const Shared s(r);

    // The product type text decides, not the present C++ class. In each case the object gets its
    // class first, because the RDM step and the product part need the members of that class.
    switch (ProductTable::deviceClass(current.get()->getProduct_type())) {
    case C::Quennic: {
        Quennic *q = ensureClass<Quennic, promoteToQuennic>(current);
        rdmStep(r, q);
        quennicPart(r, s, q);
        // A revision text starting with "6" marks the node that needs the `Quennic3` class on top
        // of the common Quennic part.
        if (q->getRevision().startsWith(QLatin1Char('6'))) {
            Quennic3 *q3 = current.as<Quennic3>();
            if (!q3) {
                // The promotion carries only the scalar settings; this
                // reply's port tables and status blocks go along too.
                const QuennicFields decoded = q->quennicFields();
                // `q` may be freed by this call and must not be used afterwards, which is why its
                // fields were copied beforehand.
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
        // The shared Quennic part runs before the product's own part, here and for the Dravin.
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
    // A plain node has no product part: the common settings stay decoded, but the result is false
    // and the reply type is not set.
    case C::Node:
        break;
    }
    return false;
}

} // namespace

QString addressText(const QByteArray &datagram)
{
    const Reader r(datagram);
    // Empty when the datagram ends before the four address bytes.
    return r.holds(AddressOffset, 4) ? r.dotted(AddressOffset) : QString();
}

QString uptimeText(qint32 seconds)
{
    // Works on the absolute value, as the counter is signed. Example: 93784 seconds are 1 day and
    // a rest of 7384, shown as "1 Tage 02:03:04" when the day word is not translated.
    const qint64 s = std::llabs(qint64(seconds));
    const qint64 rest = s % 86400;
    return QString::number(s / 86400) + QCoreApplication::translate("QuvReply", " Tage ")
           + QStringLiteral("%1:%2:%3")
                 .arg(rest / 3600, 2, 10, QLatin1Char('0'))
                 .arg((rest / 60) % 60, 2, 10, QLatin1Char('0'))
                 .arg(rest % 60, 2, 10, QLatin1Char('0'));
}

// Returns the object that now holds the settings: `matched` itself when no promotion was needed,
// otherwise a new one that the caller takes over, while `matched` stays the caller's to keep or
// free.
Device *decode(const QByteArray &datagram, Device *matched, bool *decoded)
{
    // Cleared first, so each early return reports false. It turns true only after a product part
    // has run; false does not mean that nothing was written.
    if (decoded)
        *decoded = false;
    if (!matched)
        return nullptr;
    const Reader r(datagram);
    if (!r.holds(Artnet3NetOffset, 1))
        return matched;

    auto *listedNode = qobject_cast<NetworkNode *>(matched);
    if (r.size() < MinLength) {
        // Only a device that already is a node keeps anything of a short reply.
        if (listedNode)
            listedNode->setArtnet3_net(qint8(r.u8(Artnet3NetOffset)));
        return matched;
    }

    Current current(matched);
    // A device that is not yet a node is promoted, and from here on the new object is filled
    // instead of `matched`.
    NetworkNode *node = listedNode ? listedNode : current.replace(promoteToNetworkNode(matched));
    node->setIP(r.dotted(AddressOffset));
    node->setArtnet3_net(qint8(r.u8(Artnet3NetOffset)));
    decodeNode(r, node);

    if (productStep(r, current)) {
        // Goes through `current` because `node` may point to an object that the product step has
        // already replaced and freed.
        current.get()->setReply_type(QString::fromLatin1(TypeString));
        if (decoded)
            *decoded = true;
    }
    return current.release();
}

} // namespace QuvReply
