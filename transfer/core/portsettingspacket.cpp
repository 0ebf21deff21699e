/*
 * Builds the packet that carries port records to a device and tells whether a copy's records
 * differ from the device's. build() takes the copy's port list, checks that its records fit the
 * target, picks the record layout, then turns each port's timing texts into value and unit bytes
 * and writes fixed-size records. What the target reported steers the timings: an unedited text
 * goes back as the reported bytes, an edited one prefers the reported unit. timingsSent() then
 * aligns the copy with what went. build() does not test whether the records were ever decoded;
 * recordsUnknown() and recordsNotRead() answer that.
 */
#include "portsettingspacket.h"

#include "packetwriter.h"
#include "packetchange.h"
#include "settingspacket.h"

#include "model/devices/products.h"
#include "model/wire/codetables.h"
#include "model/wire/qnrmreply.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"
#include "model/devices/producttable.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace PortSettingsPacket {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PortSettingsPacket", text);
}

// Port_Conf is one number shared by both flag bytes: 1 and 2 set the low bits here, 3 and 4 leave
// them clear and show up in inputFlags(). Port_Conf 1 with both RDM switches on gives 0x01 + 0x40
// + 0x80 = 0xC1.
quint8 outputFlags(const PortConfig &p)
{
    return quint8((p.getPort_Conf() == 1 ? 0x01 : 0) | (p.getPort_Conf() == 2 ? 0x02 : 0)
                  | (p.getrdm_disc() ? 0x40 : 0) | (p.getrdm() ? 0x80 : 0));
}

// Port_Conf 3 and 4 use the same two low bits that 1 and 2 use in the output byte, so 4 with rdm
// on gives 0x82 here. The discovery switch has no bit in this byte.
quint8 inputFlags(const PortConfig &p)
{
    return quint8((p.getPort_Conf() == 3 ? 0x01 : 0) | (p.getPort_Conf() == 4 ? 0x02 : 0) | (p.getrdm() ? 0x80 : 0));
}

struct Timings
{
    TimingBytes b, mab, mbb, stretch;
};

// The order is binding: build() converts the kinds by this index and fills Timings by position, so
// a swap here would send one timing's bytes in another's place.
constexpr PortTiming timingKinds[] = {PortTiming::Break, PortTiming::MAB, PortTiming::MBB, PortTiming::Prot_stretch};

// µs per unit code: µs, ms, s, tens of µs.
constexpr qint64 microsPer[] = {1, 1000, 1000000, 10};

// Beyond this a count is out of every unit's range; keeps the products in
// 64 bits.
constexpr qint64 NumberCap = 1000000000000LL;

// The sent time as a timing text, for the log.
QString sentText(const TimingBytes &t, bool frames)
{
    // Tested before the unit, because unit 0 stands for frames here and for µs otherwise.
    if (frames)
        return QStringLiteral("%1 fps").arg(t.value);
    switch (t.unit) {
    case 1: return QStringLiteral("%1 ms").arg(t.value);
    case 2: return QStringLiteral("%1 s").arg(t.value);
    // Tens are written out in µs, a text timing() can read again: 2976 in unit 3 becomes "29760
    // µs".
    case 3: return QStringLiteral("%1 \u00b5s").arg(qint64(t.value) * 10);
    default: return QStringLiteral("%1 \u00b5s").arg(t.value);
    }
}

// The timing block both record layouts carry: the four values, then their
// four unit bytes.
void writeTimings(PacketWriter &r, int at, const Timings &t)
{
    // The block takes twelve bytes, so it fills bytes 4 to 15 of a long record and 12 to 23 of a
    // short one.
    r.u16(at, t.b.value);
    r.u16(at + 2, t.mab.value);
    r.u16(at + 4, t.mbb.value);
    r.u16(at + 6, t.stretch.value);
    r.u8(at + 8, t.b.unit);
    r.u8(at + 9, t.mab.unit);
    r.u8(at + 10, t.mbb.unit);
    r.u8(at + 11, t.stretch.unit);
}

using FieldValue::Field;
using FieldValue::Reading;

// The record's number fields by the labels of the port dialogs' controls;
// the device reads its time-outs signed.
const Field OutTimeoutField{QT_TRANSLATE_NOOP("PacketField", "DMX Timeout OUT"), Reading::Signed};
const Field InTimeoutField{QT_TRANSLATE_NOOP("PacketField", "DMX Timeout IN"), Reading::Signed};
const Field ProtLenField{QT_TRANSLATE_NOOP("PacketField", "Sendeprotokoll-Länge")};
const Field RxSubField{QT_TRANSLATE_NOOP("PacketField", "Subnet")};
const Field RxUniField{QT_TRANSLATE_NOOP("PacketField", "RX Universe")};
const Field TxSubField{QT_TRANSLATE_NOOP("PacketField", "TX Subnet")};
const Field TxUniField{QT_TRANSLATE_NOOP("PacketField", "TX Universe")};

// A record's writer whose notes name its port.
PacketWriter recordWriter(int size, int port)
{
    // The scope has to be set before the first number() call, since a note takes the scope in
    // force when it is made. Index 0 is named "Port 1".
    PacketWriter r(size);
    r.setScope(QCoreApplication::translate("PortSettingsPacket", "Port %1").arg(port + 1));
    return r;
}

// Offsets behind the universe table move with its size: with 8 universe bytes the record has 52
// bytes and the input flags lie at 40, with 32 it has 76 and they lie at 64. Bytes 18 and 19, the
// four before the input flags and the last four are never written and stay zero.
QByteArray longRecord(const PortConfig &p, const Timings &t, int universeBytes, int port,
                      QList<FieldValue::Nearest> &nearest)
{
    const int n = universeBytes;
    PacketWriter r = recordWriter(longRecordSize(n), port);
    r.u8(0, outputFlags(p));
    r.number(1, 1, p.getOut_Timeout(), OutTimeoutField);
    r.u8(2, p.getRX_Mode());
    r.u8(3, p.getDMX_startcode());
    writeTimings(r, 4, t);
    r.number(16, 2, p.getProt_len(), ProtLenField);
    // A longer table is cut to n bytes and a shorter one leaves zeros, so the fields behind it
    // keep their places.
    r.bytes(20, n, p.getUniverses());
    r.u32(20 + n, p.getMergev2());
    r.u32(24 + n, p.getPatchflags());
    r.u8(32 + n, inputFlags(p));
    r.number(33 + n, 1, p.getIn_Timeout(), InTimeoutField);
    r.u8(34 + n, p.getTX_Mode());
    r.u8(longInputPriorityAt(n), p.getDMXInPriority());
    r.number(36 + n, 2, p.getTX_Uni(), TxUniField);
    r.u16(38 + n, p.getPriority());
    // The writer ends with this function, so its notes are added to the caller's list, which
    // gathers them over the ports.
    nearest += r.nearest();
    return r.data();
}

// Carries subnets and universes as separate numbers where the long record has a universe table.
// DMXInPriority, Mergev2 and Patchflags have no place here. Bytes 24 to 27 and 37 to 39 stay zero.
QByteArray shortRecord(const PortConfig &p, const Timings &t, int port, QList<FieldValue::Nearest> &nearest)
{
    PacketWriter r = recordWriter(ShortRecordSize, port);
    r.u8(0, outputFlags(p));
    r.number(1, 1, p.getOut_Timeout(), OutTimeoutField);
    r.number(2, 2, p.getRX_Sub(), RxSubField);
    r.number(4, 2, p.getRX_Uni(), RxUniField);
    r.u16(6, p.getMergemode());
    r.u8(8, p.getRX_Mode());
    r.u8(9, p.getDMX_startcode());
    r.number(10, 2, p.getProt_len(), ProtLenField);
    writeTimings(r, 12, t);
    r.u8(28, inputFlags(p));
    r.number(29, 1, p.getIn_Timeout(), InTimeoutField);
    r.number(30, 2, p.getTX_Sub(), TxSubField);
    r.number(32, 2, p.getTX_Uni(), TxUniField);
    r.u16(34, p.getPriority());
    r.u8(36, p.getTX_Mode());
    nearest += r.nearest();
    return r.data();
}

// The port list of the copy when the object is of the product's class.
std::optional<QList<PortConfig *>> portList(const Device &d)
{
    // The product text selects the expected class and the cast confirms it; a mismatch gives no
    // list instead of another class's records. The pointers let a caller change the records even
    // through a const device, which timingsSent() relies on.
    const QString product = d.getProduct_type();
    if (SettingsPacket::isQuennic3(d)) {
        if (auto *q = qobject_cast<const Quennic3 *>(&d))
            return q->getPortConfig();
        return std::nullopt;
    }
    if (ProductTable::family(product) == ProductTable::Family::RailMount) {
        if (auto *r = qobject_cast<const QuennicRM *>(&d))
            return r->getPortConfig();
        return std::nullopt;
    }
    if (ProductTable::family(product) == ProductTable::Family::Gateway) {
        if (auto *g = qobject_cast<const Brontel *>(&d))
            return g->getPortConfig();
    }
    return std::nullopt;
}

QString softwareOf(const Device &device)
{
    const auto *n = qobject_cast<const NetworkNode *>(&device);
    return n ? n->getDeviceInfo().getSoftware_ver() : QString();
}

} // namespace

QString otherRecordMeaning(const Device &copy, const Device &target)
{
    const Device &layout = SettingsLayout::layoutSource(copy, target);
    // Compared by address: when the copy itself supplies the layout, there is no second meaning to
    // check its records against.
    if (&copy == &layout)
        return {};
    if (ProductTable::of(layout).portPacket == ProductTable::PortPacket::GatewayPorts) {
        using SettingsLayout::GatewayPorts;
        const GatewayPorts here = SettingsLayout::gatewayPorts(layout);
        // Checked before the zone case below, because a different port order makes the records
        // wrong there too.
        if (!SettingsLayout::samePortOrder(copy, layout))
            return tr("die Portdatensätze stammen von einer anderen Gateway-Generation und bedeuten auf diesem Gerät "
                      "andere Ports");
        // The zone's positions are the same in every firmware of the first
        // gateway.
        if (here == GatewayPorts::InSettingsZone)
            return {};
    }
    using SettingsLayout::PortRecords;
    const PortRecords own = SettingsLayout::portRecords(copy);
    // Unknown is refused even if both sides are unknown, since equal ignorance does not show that
    // the formats match.
    if (own == PortRecords::Unknown || own != SettingsLayout::portRecords(layout))
        return tr("die Portdatensätze stammen aus einer Firmware mit einem anderen Datensatzformat als dem des Geräts");
    return {};
}

std::optional<TimingBytes> timing(const QString &text, Timing device, bool protStretch,
                                  std::optional<quint8> reportedUnit)
{
    // Takes whole, unsigned numbers only: "1.5 ms" and "-3 ms" do not match and give no value.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d+) ?(\u00b5s|ms|s|\\*10\u00b5s|fps)\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    qint64 number = m.captured(1).toLongLong(&ok);
    if (!ok)
        number = NumberCap; // more digits than 64 bits: as long as any
    // With the cap the largest product is 10^12 * 10^6 = 10^18, which a signed 64-bit number
    // holds. A capped number is still too long for any unit: even as µs it is 1,000,000 s, above
    // the 65535 s limit.
    number = qMin(number, NumberCap);
    const QString unit = m.captured(2);
    const bool gateway = device == Timing::Gateway || device == Timing::Gateway23 || device == Timing::Gateway23Frames;
    const bool newer = device == Timing::Gateway23 || device == Timing::Gateway23Frames;
    // Where the device counts the stretch time in frames, unit 0 is frames.
    const bool frames = device == Timing::Gateway23Frames && protStretch;
    if (unit == QLatin1String("fps")) {
        if (!frames)
            return std::nullopt;
        // Frames are a count and not a time, so no other unit can take over; a larger count is
        // held at 65535 and marked rounded.
        if (number > 0xFFFF)
            return TimingBytes{0xFFFF, 0, true};
        return TimingBytes{quint16(number), 0, false};
    }

    // The time in µs and the unit the text names (-1: none of the product's;
    // a gateway's table has no text for tens of µs, it reads them as µs).
    qint64 micros = number;
    int named = 0;
    if (unit == QLatin1String("ms")) {
        micros = number * 1000;
        named = 1;
    } else if (unit == QLatin1String("s")) {
        micros = number * 1000000;
        named = 2;
    } else if (unit == QStringView(u"*10\u00b5s")) {
        micros = number * 10;
        named = gateway ? -1 : 3;
    }
    // Also guards the index into microsPer: the -1 for an unnamed unit and a reported code above 3
    // are turned away here.
    const auto takes = [&](int code) {
        // The rail-mount node reads no tens of µs; a text that names them
        // still sends them. A time never goes in frames.
        return code >= 0 && code <= 3 && (code != 3 || device != Timing::QuennicRM || named == 3)
            && (code != 0 || !frames);
    };

    // The newer gateway takes break, MAB and MBB in tens of µs. Unless the
    // device reported the timing in another unit, a time that is no whole
    // number of tens goes as the nearest in tens, never in µs.
    if (newer && !protStretch && (!reportedUnit || *reportedUnit == 3)) {
        // Adding 5 rounds to the nearest ten: "29755 µs" gives 2976, marked rounded, while "29750
        // µs" gives 2975 exactly. "1 s" would need 100000 tens, more than 16 bits hold, so it goes
        // on to the search below and leaves as 1 in unit 2.
        const qint64 tens = (micros + 5) / 10;
        if (tens <= 0xFFFF)
            return TimingBytes{quint16(tens), 3, micros % 10 != 0};
    }

    QList<int> order;
    if (reportedUnit)
        order << *reportedUnit;
    // The newer gateway's own unit for these three.
    if (newer && !protStretch)
        order << 3;
    // A unit may be listed twice; that is harmless, as the first one that fits wins.
    order << named << 0 << 3 << 1 << 2;
    for (int code : std::as_const(order)) {
        if (!takes(code))
            continue;
        // Exact fits only. On Timing::Gateway "70000 µs" is too large for unit 0 and goes as 7000
        // in unit 3; the rail-mount node skips unit 3 and gets 70 in unit 1.
        const qint64 f = microsPer[code];
        if (micros % f == 0 && micros / f <= 0xFFFF)
            return TimingBytes{quint16(micros / f), quint8(code), false};
    }
    // Runs from the finest unit to the coarsest, so the first count that fits loses the least.
    // "70001 µs" goes as 7000 tens on Timing::Gateway, but as 70 ms on the rail-mount node.
    for (int code : {0, 3, 1, 2}) {
        if (!takes(code))
            continue;
        const qint64 f = microsPer[code];
        const qint64 n = (micros + f / 2) / f;
        if (n <= 0xFFFF)
            return TimingBytes{quint16(n), quint8(code), true};
    }
    // Reached when even the count of seconds exceeds 16 bits: the longest time the record can
    // express goes.
    return TimingBytes{0xFFFF, 2, true};
}

std::optional<TimingBytes> timingOf(const PortConfig &port, const ReportedTiming &reported, PortTiming which,
                                    Timing device)
{
    const QString text = port.timing(which);
    // Skipping the conversion keeps a reported unit code above 3, and a value that converting the
    // text again could put in another unit.
    if (reported.known && reported.text == text)
        return TimingBytes{reported.value, reported.unit, false};
    std::optional<quint8> unit;
    // Codes above 3 name no unit a new time could be expressed in, so they give no preference.
    if (reported.known && reported.unit <= 3)
        unit = reported.unit;
    return timing(text, device, which == PortTiming::Prot_stretch, unit);
}

Timing timingRules(const Device &device)
{
    if (SettingsPacket::isQuennic3(device))
        return Timing::Quennic3;
    if (ProductTable::of(device).portPacket != ProductTable::PortPacket::GatewayPorts)
        return Timing::QuennicRM;
    const QString softwareVer = softwareOf(device);
    // Asked before laterGateway(), because the frames rule is the narrower one and would otherwise
    // be hidden by Gateway23.
    if (CodeTables::gatewayStretchInFps(FirmwareVersion::fromFloat(device.getFirmware_vers()), softwareVer))
        return Timing::Gateway23Frames;
    return SettingsLayout::laterGateway(device) ? Timing::Gateway23 : Timing::Gateway;
}

bool sameTiming(const PortConfig &copy, const PortConfig &device, PortTiming which, Timing rules)
{
    if (copy.timing(which) == device.timing(which))
        return true;
    const ReportedTiming &reported = device.reported(which);
    // The reported bytes describe the device's record only while its text is still the one read
    // from them; after that the differing texts decide.
    if (!reported.known || reported.text != device.timing(which))
        return false;
    const std::optional<TimingBytes> sent = timingOf(copy, reported, which, rules);
    // A rounded time counts as different even when the bytes match: "29755 µs" against a reported
    // 2976 in unit 3 sends those same bytes, yet is no equal setting.
    return sent && !sent->rounded && sent->value == reported.value && sent->unit == reported.unit;
}

void timingsSent(Device &copy, const QList<TimingNote> &sent)
{
    const auto list = portList(copy);
    if (!list)
        return;
    for (const TimingNote &n : sent) {
        // A note for a port outside the list is passed over, so notes from a longer list do no
        // harm.
        if (n.port >= 0 && n.port < list->size())
            list->at(n.port)->setTiming(n.timing, n.sent);
    }
}

QString timingName(PortTiming which)
{
    switch (which) {
    case PortTiming::Break: return tr("Breaklänge");
    case PortTiming::MAB: return tr("MAB Länge");
    case PortTiming::MBB: return tr("MBB Länge");
    case PortTiming::Prot_stretch: break;
    }
    return tr("Protokollstretching (MBSL)");
}

Layout layoutOf(const Device &device)
{
    // Must come first: this product takes long records whatever the later firmware tests would
    // say.
    if (SettingsPacket::isQuennic3(device))
        return Layout::Long;
    if (SettingsLayout::takesNoPortPacket(device))
        return Layout::None;
    if (!SettingsLayout::takesPortRecords(device))
        return Layout::HeaderOnly;
    // A later gateway without a firmware number takes the short records.
    return SettingsLayout::portRecords(device) == SettingsLayout::PortRecords::Long ? Layout::Long : Layout::Short;
}

Result build(const Device &copy, const Device &target)
{
    Result r;
    const auto list = portList(copy);
    if (!list) {
        r.withheld = tr("Portdaten nicht vollständig gemeldet");
        return r;
    }
    // The device the packet goes to decides its layout; the copy gives the
    // records.
    const Device &device = SettingsLayout::layoutSource(copy, target);
    // Sharing a port packet kind is not enough: the Quennic3 has 4 records with 8 universe bytes
    // each, the others 16 with 32, hence the second test.
    if (ProductTable::of(copy).portPacket != ProductTable::of(device).portPacket
        || SettingsPacket::isQuennic3(copy) != SettingsPacket::isQuennic3(device)) {
        r.withheld = tr("die Portdatensätze stammen von einem anderen Produkt");
        return r;
    }
    // The timings the device the packet goes to reported, port by port.
    const auto targetList = portList(target);
    // Returns by value, so the reference taken in the loop below keeps its own temporary alive. A
    // port the target's list lacks counts as never reported.
    const auto reportedOf = [&targetList](int k, PortTiming which) {
        static const ReportedTiming none;
        return targetList && k < targetList->size() ? targetList->at(k)->reported(which) : none;
    };
    const bool q3 = SettingsPacket::isQuennic3(copy);
    const Layout form = layoutOf(device);
    if (form == Layout::None) {
        r.withheld = tr("Firmware ab 3.0 nimmt keine Porteinstellungen");
        return r;
    }
    // A packet of the header alone carries no records, so records with another meaning do not stop
    // it.
    if (const QString other = otherRecordMeaning(copy, target); !other.isEmpty() && form != Layout::HeaderOnly) {
        r.withheld = other;
        return r;
    }
    const int expected = q3 ? FourPortRecords : RailRecords;
    // The device gets no port count, only records in sequence, so a list of another length is
    // withheld. This also applies when just the header would go.
    if (list->size() != expected) {
        r.withheld = tr("Anzahl der Ports passt nicht");
        return r;
    }

    const quint16 layout = form == Layout::Long ? LongLayout : form == Layout::Short ? ShortLayout : 0;
    r.packet = SettingsPacket::header(OpCode, 0, q3 ? SettingsPacket::oemCode(SettingsPacket::Family::Quennic) : SettingsPacket::oemCode(copy));
    if (layout == 0) {
        r.headerOnly = true;
        return r;
    }
    r.shortRecords = layout == ShortLayout;
    const Timing rules = timingRules(device);
    // The layout word goes high byte first, 0x00 0x11 or 0x00 0x10. Behind it come 4 * 52 = 208
    // bytes for the Quennic3, else 16 * 76 = 1216 in long or 16 * 40 = 640 in short records.
    r.packet.append(char(layout >> 8));
    r.packet.append(char(layout & 0xFF));
    for (int k = 0; k < list->size(); ++k) {
        const PortConfig *p = list->at(k);
        TimingBytes t[4];
        for (int i = 0; i < 4; ++i) {
            const PortTiming which = timingKinds[i];
            const bool frames = p->timing(which).endsWith(QLatin1String(" fps"));
            const ReportedTiming &reported = reportedOf(k, which);
            if (const auto bytes = timingOf(*p, reported, which, rules)) {
                t[i] = *bytes;
                if (bytes->rounded)
                    r.rounded.append({k, which, sentText(*bytes, frames)});
                continue;
            }
            if (!reported.known) {
                // Nothing the device would keep: no bytes for this time.
                r.packet.clear();
                // Notes gathered from earlier ports are dropped with the packet, since none of
                // those values went.
                r.rounded.clear();
                r.unread.clear();
                r.nearest.clear();
                r.withheld = tr("Zeitangabe eines Ports nicht lesbar");
                return r;
            }
            // An unreadable text costs only this one timing: the reported bytes fill its place and
            // the note names the port.
            t[i] = TimingBytes{reported.value, reported.unit, false};
            r.unread.append({k, which, reported.text});
        }
        const Timings timings{t[0], t[1], t[2], t[3]};
        r.packet += layout == LongLayout
                      ? longRecord(*p, timings, q3 ? FourPortUniverseBytes : RailUniverseBytes, k, r.nearest)
                      : shortRecord(*p, timings, k, r.nearest);
    }
    return r;
}

PortConfig asCarried(const PortConfig &copy, const PortConfig &device)
{
    // The number fields with the bytes both record layouts give them.
    struct Number
    {
        int (PortConfig::*get)() const;
        void (PortConfig::*set)(const int &);
        int bytes;
        const Field &field;
    };
    static const Number numbers[] = {
        {&PortConfig::getOut_Timeout, &PortConfig::setOut_Timeout, 1, OutTimeoutField},
        {&PortConfig::getIn_Timeout, &PortConfig::setIn_Timeout, 1, InTimeoutField},
        {&PortConfig::getProt_len, &PortConfig::setProt_len, 2, ProtLenField},
        {&PortConfig::getRX_Sub, &PortConfig::setRX_Sub, 2, RxSubField},
        {&PortConfig::getRX_Uni, &PortConfig::setRX_Uni, 2, RxUniField},
        {&PortConfig::getTX_Sub, &PortConfig::setTX_Sub, 2, TxSubField},
        {&PortConfig::getTX_Uni, &PortConfig::setTX_Uni, 2, TxUniField},
    };
    // Works on its own copy, so neither record passed in is changed.
    PortConfig out = copy;
    for (const Number &n : numbers) {
        const int c = (copy.*n.get)(), d = (device.*n.get)();
        // Only a value spelled differently with the same bits is replaced; 200 against 56 differs
        // in its low 8 bits and stays as the copy has it.
        if (c != d && FieldValue::same(c, d, 8 * n.bytes, n.field.reading))
            (out.*n.set)(d);
    }
    return out;
}

bool portsDiffer(const Device &copy, const Device *source)
{
    // No listed device to compare with counts as a change, before the product is even looked at.
    if (!source)
        return true;
    // The gateway's records go by `gatewayPortsDiffer`.
    if (ProductTable::of(copy).portPacket == ProductTable::PortPacket::GatewayPorts)
        return false;
    return PacketChange::ports(copy, *source);
}

bool gatewayPortsDiffer(const Device &copy, const Device *source)
{
    if (!source)
        return true;
    if (ProductTable::of(copy).portPacket != ProductTable::PortPacket::GatewayPorts)
        return false;
    // The first gateway's ports travel in the settings packet's zone.
    if (SettingsLayout::gatewayPorts(SettingsLayout::layoutSource(copy, *source))
        == SettingsLayout::GatewayPorts::InSettingsZone)
        return PacketChange::settings(copy, *source);
    return PacketChange::ports(copy, *source);
}

bool gatewayInputPriorityDiffers(const Device &copy, const Device *source)
{
    return SettingsPacket::differsAs<Brontel>(copy, source, [](const Brontel *c, const Brontel *s) {
        const QList<PortConfig *> a = c->getPortConfig();
        const QList<PortConfig *> b = s->getPortConfig();
        // Lists of unequal length count as no difference here, which also keeps the index below
        // valid for both.
        if (a.size() != b.size())
            return false;
        for (int j = 0; j < a.size(); ++j) {
            if (a.at(j)->getDMXInPriority() != b.at(j)->getDMXInPriority())
                return true;
        }
        return false;
    });
}

QString recordsUnknown(const Device &live)
{
    // Which reply must have been decoded depends on where the gateway's ports travel: the port
    // reply for InPortPacket, the settings reply for InSettingsZone. With NotReported no reply can
    // supply them, so that reason stays however much was read.
    if (ProductTable::of(live).portPacket == ProductTable::PortPacket::GatewayPorts) {
        if (!qobject_cast<const Brontel *>(&live))
            return tr("die Ports des Geräts wurden noch nicht gelesen");
        using SettingsLayout::GatewayPorts;
        switch (SettingsLayout::gatewayPorts(live)) {
        case GatewayPorts::InPortPacket:
            return live.getQnrm_decoded() > 0 ? QString() : tr("die Ports des Geräts wurden noch nicht gelesen");
        case GatewayPorts::InSettingsZone:
            return live.getQuvReply_decoded() > 0 ? QString() : tr("die Ports des Geräts wurden noch nicht gelesen");
        case GatewayPorts::NotReported:
            break;
        }
        return tr("das Gerät meldet seine Ports nicht");
    }
    return live.getQnrm_decoded() > 0 ? QString() : tr("die Ports des Geräts wurden noch nicht gelesen");
}

QString recordsNotRead(const Device &object)
{
    // An object without port tables, or one whose full reply was never decoded, gets no reason:
    // its records are its own and stay usable.
    if (!portTablesOf(&object) || object.getQuvReply_decoded() == 0)
        return QString();
    return recordsUnknown(object);
}

} // namespace PortSettingsPacket
