#include "settingspacket.h"

#include "packetwriter.h"
#include "settinglabels.h"

#include "files/core/elementrules.h"
#include "model/wire/codetables.h"
#include "model/wire/packettext.h"
#include "model/wire/portblock.h"
#include "model/wire/settingslayout.h"
#include "model/devices/products.h"
#include "model/wire/version.h"

#include <QCoreApplication>

#include <cmath>
#include <optional>

namespace SettingsPacket {

// The scope edit takes what this field holds.
static_assert(ScopeLength == PacketText::ScopeBytes);

namespace {

using CodeTables::CodedField;
using PacketText::Encoding;
using FieldValue::Field;
using FieldValue::Reading;

// The number fields by the labels of the controls that show them.
const Field NetField{QT_TRANSLATE_NOOP("PacketField", "Artnet 3 Netzwerk"), Reading::Signed};
const Field TimeoutField{QT_TRANSLATE_NOOP("PacketField", "Licht Timeout"), Reading::Unsigned, 1.0, "s"};
const Field NetLenField{QT_TRANSLATE_NOOP("PacketField", "Bytelänge")};
const Field SyslogPortField{QT_TRANSLATE_NOOP("PacketField", "Syslog Port")};
const Field BrokerPortField{QT_TRANSLATE_NOOP("PacketField", "Broker Port")};
const Field FramesField{QT_TRANSLATE_NOOP("PacketField", "DMX Framerate")};
const Field ContrastField{QT_TRANSLATE_NOOP("PacketField", "Kontrast")};
const Field DiscoveryField{QT_TRANSLATE_NOOP("PacketField", "Discovery-Intervall")};
const Field DmxLenField{QT_TRANSLATE_NOOP("PacketField", "DMX Protokolllänge")};
const Field RemoteTimeoutField{QT_TRANSLATE_NOOP("PacketField", "Remote Timeout")};
const Field CurrentField{QT_TRANSLATE_NOOP("PacketField", "Maximaler Strom"), Reading::Unsigned, 0.1, "A"};
const Field OverloadField{QT_TRANSLATE_NOOP("PacketField", "Überstrom Abschaltzeit"), Reading::Unsigned, 0.5, "s"};
const Field PsuChannelField{QT_TRANSLATE_NOOP("PacketField", "DMX-Kanal")};
const Field WarnTempField{QT_TRANSLATE_NOOP("PacketField", "Warntemperatur"), Reading::Unsigned, 1.0, "°C"};
const Field OffTempField{QT_TRANSLATE_NOOP("PacketField", "Abschalttemperatur"), Reading::Unsigned, 1.0, "°C"};
const Field ProfibusField{QT_TRANSLATE_NOOP("PacketField", "Profibus Adresse")};
const Field FilterField{QT_TRANSLATE_NOOP("PacketField", "Priority Filter")};
const Field CueInField{QT_TRANSLATE_NOOP("PacketField", "SLX Timer in")};
const Field CueOutField{QT_TRANSLATE_NOOP("PacketField", "SLX Timer out")};
const Field DimInField{QT_TRANSLATE_NOOP("PacketField", "Dim in")};
const Field DimOutField{QT_TRANSLATE_NOOP("PacketField", "Dim out")};
// The rail controller's buffers, as its port dialog names them; the reply
// reads the subnets signed.
const Field BufferTxSubField{QT_TRANSLATE_NOOP("PacketField", "TX Subnet"), Reading::Signed};
const Field BufferTxUniField{QT_TRANSLATE_NOOP("PacketField", "TX Universe")};
const Field BufferRxSubField{QT_TRANSLATE_NOOP("PacketField", "Subnet"), Reading::Signed};
const Field BufferRxUniField{QT_TRANSLATE_NOOP("PacketField", "Universe")};
const Field BufferTimeoutField{QT_TRANSLATE_NOOP("PacketField", "Timeout")};
const char *const BreakLabel = QT_TRANSLATE_NOOP("PacketField", "Break Time");
const char *const MabLabel = QT_TRANSLATE_NOOP("PacketField", "MAB Time");

// Break or MAB, held in µs, in the unit of the device the packet goes to:
// a time the field cannot hold goes as the longest it holds.
void writeTime(PacketWriter &w, int at, const Device &layout, qint64 micros, const char *label)
{
    const bool tens = SettingsLayout::breakInTens(layout);
    w.number(at, 2, tens ? micros / 10 : micros, Field{label, Reading::Unsigned, tens ? 10.0 : 1.0, "µs"});
}

// A value held as a float (A, s) in the field's counts: `factor` counts
// per unit, the fraction dropped; not a number is 0.
qint64 counts(float value, int factor)
{
    // In float, as the device's own value was scaled (2.6 A is 26 counts).
    const float scaled = value * float(factor);
    if (std::isnan(scaled))
        return 0;
    return qint64(qBound(-1e15f, scaled, 1e15f));
}

QString tr(const char *text)
{
    return QCoreApplication::translate("SettingsPacket", text);
}

int number(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

quint8 bit(bool on, int n)
{
    return on ? quint8(1u << n) : 0;
}

constexpr int ScreenByte = 198;
constexpr int FlagsA = 230;
constexpr int FlagsB = 231;
constexpr int FlagsC = 232;
constexpr int FlagsD = 233;

// The reply bytes of the device the packet goes to (the listed device,
// `NetworkNode::reportedBytes`). Every keep-rule reads these, never the
// copy's own: a copy read from a file or a compare-mode reference holds
// none, although the device it goes to has just reported them, and a copy
// taken earlier holds what the device reported then.
struct Kept
{
    QByteArray bytes;

    // The byte the device last reported at `at`; absent for a device that
    // never sent a full reply.
    std::optional<quint8> at(int offset) const
    {
        if (offset < 0 || offset >= bytes.size())
            return std::nullopt;
        return quint8(bytes[offset]);
    }
};

Kept keptOf(const Device &target)
{
    const auto *node = qobject_cast<const NetworkNode *>(&target);
    return Kept{node ? node->reportedBytes() : QByteArray()};
}

// The device the packet goes to: its identity decides the layout (which
// bytes mean what), its reply the bytes the keep-rules send back. The copy
// only gives the values.
struct Target
{
    const Device &layout; // `SettingsLayout::layoutSource`
    const Device &device; // the listed device
    Kept kept;
};

// A coded field's byte: where several codes read as one text, the device's
// own code while the field still shows that text, so that its mode does not
// change under an Update of another setting; else the table's code.
quint8 keptCode(const Kept &kept, CodedField field, int at, const QString &text)
{
    if (const std::optional<quint8> b = kept.at(at); b && CodeTables::decodeField(field, *b) == text)
        return *b;
    return CodeTables::encodeField(field, text);
}

// The same for a fan code in bits 4 to 6 of flags C.
quint8 keptFanBits(const Kept &kept, CodedField field, const QString &text)
{
    if (const std::optional<quint8> b = kept.at(FlagsC);
        b && CodeTables::decodeField(field, CodeTables::fanCode(*b)) == text)
        return CodeTables::fanBits(CodeTables::fanCode(*b));
    return CodeTables::fanBits(CodeTables::encodeField(field, text));
}

// The start screen: bits 2 and 3 belong to no field and go back as
// reported, also with another screen chosen (a restored file names the
// screen, never these bits).
quint8 keptScreen(const Kept &kept, const QString &text)
{
    constexpr quint8 UnownedScreenBits = 0x0C;
    const std::optional<quint8> b = kept.at(ScreenByte);
    if (b && CodeTables::screenText(*b) == text)
        return *b;
    return quint8(CodeTables::defScreenCode(text) | (b ? *b & UnownedScreenBits : 0));
}

// A switch byte the reply reads as "non-zero is on" (at `reportedAt`):
// the device's own non-zero value while the switch stays on.
quint8 keptSwitch(const Kept &kept, int reportedAt, int value)
{
    if (const std::optional<quint8> b = kept.at(reportedAt); b && (*b != 0) == (value != 0))
        return *b;
    return quint8(value);
}

// The PIN text and number bytes as reported, while the PIN is the one the
// reply decoder makes of them: several texts read as "off", bytes after the
// text's end are not read, and the number is not read where the text is.
// Absent once the PIN to send is another.
std::optional<QByteArray> reportedPin(const Kept &kept, const QString &pin)
{
    const QByteArray &b = kept.bytes;
    if (b.size() < 236)
        return std::nullopt;
    const QByteArray field = b.mid(209, PinTextLength);
    const qsizetype zero = field.indexOf('\0');
    const QString text = QString::fromLatin1(zero < 0 ? field : field.left(zero));
    const QString simple = text.simplified();
    const QString read = simple.isEmpty() || simple == QLatin1String("0") ? QStringLiteral("off") : text;
    if (read != pin)
        return std::nullopt;
    return field + b.mid(234, 2);
}

// A flag byte: the bits in `owned` as written, every other bit as the
// device reported it (no field reads it, so no edit can have changed it).
quint8 withUnowned(const Kept &kept, int at, quint8 written, quint8 owned)
{
    const std::optional<quint8> b = kept.at(at);
    return b ? quint8((written & owned) | (*b & ~owned)) : written;
}

bool hasSystemMarker(const Device &device)
{
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    return node && node->getDeviceInfo().getDOS_ver().contains(QLatin1String("rtems"));
}

// Bytes 16 to 33, the same in every layout.
void writeNetwork(PacketWriter &w, const NetworkNode &n, const Kept &kept)
{
    w.bytes(16, 4, addressField(targetAddress(n)));
    w.bytes(20, 4, addressField(n.getSubnet()));
    w.bytes(24, 4, addressField(n.getGateway()));
    w.u8(28, keptCode(kept, CodedField::IPmode, 28, n.getIPmode()));
    const auto [send, receive] = CodeTables::protocolParts(n.getProtocol());
    w.u8(29, CodeTables::encodeField(CodedField::Protocol, send));
    w.u8(30, CodeTables::encodeField(CodedField::Protocol, receive));
    w.u8(31, keptCode(kept, CodedField::Net_rate, 31, n.getNet_rate()));
    w.number(32, 2, timeoutSeconds(n.getTimeout()), TimeoutField);
}

quint8 flagsD(const NetworkNode &n, const Device &layout, int rdmoe, bool bit7)
{
    quint8 f = bit(bit7, 7) | bit(n.getTelnet(), 6) | bit(rdmoe == 1, 4) | bit(rdmoe == 2, 5) | bit(n.getMDNS(), 3);
    if (!n.getEthspeed_auto())
        f |= 0x01 | bit(n.getEthspeed() == 100, 2) | bit(n.getEthduplex(), 1);
    else if (const auto *q3 = qobject_cast<const Quennic3 *>(&n); q3 && SettingsLayout::tftpInSpeedBit(layout))
        f |= bit(q3->getTFTP(), 2);
    return f;
}

quint8 protocolByte(const NetworkNode &n)
{
    return bit(n.getArtnet4(), 3) | bit(n.getArtnet2ip_index() == 1, 4) | bit(n.getArtnet2ip_index() == 2, 5)
         | bit(n.getBrokermode() == 1, 6) | bit(n.getBrokermode() == 2, 7);
}

// An address field that may be empty: four zero bytes then.
QByteArray optionalAddress(const QString &text)
{
    return text.isEmpty() ? QByteArray(4, '\0') : addressField(text);
}

// Bytes `at` to `at` + 37: lengths, logging, protocol byte, DNS, broker.
// `chPrio` is the byte the family writes for `ChPrio`; `media` the four
// bytes at `at` + 16.
void writeTail(PacketWriter &w, int at, const NetworkNode &n, quint8 chPrio, const QByteArray &media)
{
    w.number(at, 2, n.getNet_len(), NetLenField);
    const QString syslog = n.getSyslog_IP();
    w.bytes(at + 2, 4, syslog == QLatin1String("0.0.0.0") ? QByteArray(4, '\0') : optionalAddress(syslog));
    w.number(at + 6, 2, n.getSyslog_port(), SyslogPortField);
    w.u16(at + 8, n.getLog_target() + CodeTables::SyslogLevelCode.code(n.getLog_prio()).value_or(0));
    w.u32(at + 10, n.getLog_src());
    w.u8(at + 14, chPrio);
    w.u8(at + 15, protocolByte(n));
    w.bytes(at + 16, 4, media);
    w.bytes(at + 20, 4, addressField(n.getDNS()));
    w.bytes(at + 24, 4, optionalAddress(n.getBroker_IP()));
    w.number(at + 28, 2, n.getBroker_port(), BrokerPortField);
}

QByteArray domainPart(const QString &text, int size, QStringList *warnings)
{
    return PacketText::encodeField(text, Encoding::Utf8, size, QStringLiteral("Domain"), warnings);
}

// Whether the device takes `Domain` in two parts (the dimmer never does).
bool twoPartDomain(const Device &device, bool shortForm)
{
    return !shortForm && softwareYear(device) >= LongDomainYear;
}

// The two parts of a two-part `Domain` text: before and after its first
// ";", the whole text for each when it has none.
std::pair<QString, QString> domainParts(const QString &domain)
{
    const qsizetype cut = domain.indexOf(QLatin1Char(';'));
    return {cut < 0 ? domain : domain.left(cut), cut < 0 ? domain : domain.mid(cut + 1)};
}

// `Domain` and `Scope` from DomainOffset; the packet's length follows the
// device the packet goes to. `shortForm`: the 64-byte field whatever the
// date; `noneIsEmpty`: "none" counts as no domain in the 64-byte field.
QByteArray finish(const PacketWriter &w, const NetworkNode &n, const Target &to, bool shortForm, bool noneIsEmpty,
                  QStringList *warnings)
{
    QString domain = n.getDomain();
    const bool longForm = twoPartDomain(to.layout, shortForm);
    // The copy's text is in its own firmware's form.
    const bool copyLong = twoPartDomain(n, shortForm);
    PacketWriter t(w.data(), longForm ? LongLength : ShortLength);
    int scopeAt = DomainOffset + ShortDomainLength;
    if (longForm) {
        scopeAt = DomainOffset + 2 * DomainPartLength;
        if (!copyLong) {
            // One domain from firmware that had one: it is the first part; the
            // second, which the copy never held, stays as the device has it.
            const auto *device = qobject_cast<const NetworkNode *>(&to.device);
            const QString second = device ? domainParts(device->getDomain()).second : QString();
            t.bytes(DomainOffset, DomainPartLength, domainPart(domain, DomainPartLength, warnings));
            t.bytes(DomainOffset + DomainPartLength, DomainPartLength, domainPart(second, DomainPartLength, warnings));
        } else if (!domain.isEmpty()) {
            const auto [first, second] = domainParts(domain);
            t.bytes(DomainOffset, DomainPartLength, domainPart(first, DomainPartLength, warnings));
            t.bytes(DomainOffset + DomainPartLength, DomainPartLength, domainPart(second, DomainPartLength, warnings));
        }
    } else {
        // Two parts to firmware that takes one domain: the first goes, the
        // second has no place (`uncarriedChanges` names it).
        if (copyLong)
            domain = domainParts(domain).first;
        if (noneIsEmpty && domain == QLatin1String("none"))
            domain.clear();
        t.bytes(DomainOffset, ShortDomainLength, domainPart(domain, ShortDomainLength, warnings));
    }
    const QByteArray scope =
        PacketText::encodeField(n.getScope(), Encoding::Utf8, ScopeLength, QStringLiteral("Scope"), warnings);
    // A scope from a file may be longer than the field: what goes is said.
    if (warnings && PacketText::encode(n.getScope(), Encoding::Utf8, -1, nullptr).size() > scope.size())
        warnings->append(tr("Scope: länger als die %1 Bytes des Felds, gesendet wird \"%2\".")
                             .arg(ScopeLength)
                             .arg(QString::fromUtf8(scope)));
    t.bytes(scopeAt, ScopeLength, scope);
    return t.data();
}

} // namespace

QString domainAsCarried(const Device &copy, const Device &target)
{
    const auto *c = qobject_cast<const NetworkNode *>(&copy);
    if (!c)
        return {};
    // As `finish` writes it: the packet's form is the listed device's.
    const Device &layout = SettingsLayout::layoutSource(copy, target);
    const bool shortForm = familyOf(layout.getProduct_type()) == Family::Dravin;
    const bool longForm = twoPartDomain(layout, shortForm);
    const bool copyLong = twoPartDomain(copy, shortForm);
    const QString domain = c->getDomain();
    if (longForm && !copyLong) {
        const auto *t = qobject_cast<const NetworkNode *>(&target);
        return domain + QLatin1Char(';') + (t ? domainParts(t->getDomain()).second : QString());
    }
    if (!longForm && copyLong)
        return domainParts(domain).first;
    return domain;
}

namespace {

// Seven bytes: "off" is the digit zero and six blanks; else the PIN in
// Latin-1, as the reply decoder reads it, zero-padded.
QByteArray pinText(const QString &pin, QStringList *warnings)
{
    if (pin == QLatin1String("off"))
        return QByteArray("0      ", PinTextLength);
    return PacketText::encodeField(pin, Encoding::Latin1, PinTextLength, QStringLiteral("PIN"), warnings);
}

// Netmedia byte of one interface of a Quennic3.
quint8 netmediaByte(const QString &netmedia, int iface)
{
    const qsizetype lf = netmedia.indexOf(QLatin1Char('\n'));
    QString marker;
    QString words;
    bool present = false;
    if (iface == 0) {
        words = lf < 0 ? netmedia : netmedia.left(lf);
        present = words.contains(QLatin1String("If0-Link up"));
    } else {
        present = netmedia.contains(QLatin1String("If1-Link up"));
        words = lf < 0 ? QString() : netmedia.mid(lf);
    }
    if (!present)
        return 0;
    return 0x01 | bit(words.contains(QLatin1String("Fullduplex")), 1) | bit(words.contains(QLatin1String("100MBit/s")), 2)
         | bit(words.contains(QLatin1String("1GBit/s")), 3) | bit(words.contains(QLatin1String("Manual")), 7);
}

// The port fields the four-port nodes, the switch device, the DMX monitor
// and the dimmer share, whatever their class.
struct NodeValues
{
    QByteArray portsIn, portsOut;
    int breaktime = 0, mab = 0, dmxLen = 0, dmxFrames = 0, contrast = 0;
    quint8 frontLed = 0;
    QString defScreen;
};

template <typename T>
NodeValues nodeValues(const T &d)
{
    NodeValues v;
    v.portsIn = d.getPorts_In();
    v.portsOut = d.getPorts_Out();
    v.breaktime = d.getBreaktime();
    v.mab = d.getMAB();
    v.frontLed = d.getFrontLED();
    v.defScreen = d.getDef_screen();
    v.contrast = d.getContrast();
    if constexpr (requires { d.getDMX_len(); }) {
        v.dmxLen = d.getDMX_len();
        v.dmxFrames = d.getDMX_frames();
    }
    return v;
}

// The output table's merge bytes in the form of the firmware the packet
// goes to: a four-port node's copy from firmware up to 2.09 holds bits there
// in a meaning later firmware does not have; they are cleared, as the
// import of such a file clears them.
QByteArray modeBytesFor(const QByteArray &portsOut, const Device &copy, const Device &layout)
{
    if (&copy == &layout || copy.getFirmware_vers() == 0.0f || !qobject_cast<const Quennic *>(&copy))
        return portsOut;
    return ElementRules::adjustModeBytes(portsOut, layout.getFirmware_vers(), copy.getFirmware_vers());
}

Result nodeGroup(const RDMDevice &n, Family family, const Target &to)
{
    const Kept &kept = to.kept;
    Result r;
    const bool caldrix = family == Family::Caldrix;
    const bool dravin = family == Family::Dravin;
    const bool ostavi = family == Family::Ostavi;
    NodeValues v;
    if (auto *q = qobject_cast<const Quennic *>(&n))
        v = nodeValues(*q);
    else if (auto *s = qobject_cast<const Solvane *>(&n))
        v = nodeValues(*s);
    else if (auto *o = qobject_cast<const Ostavi *>(&n))
        v = nodeValues(*o);
    const auto *cx = qobject_cast<const Caldrix *>(&n);
    const auto *psu = qobject_cast<const QuennicPSU *>(&n);
    const auto *dim = qobject_cast<const Dravin *>(&n);
    const auto *q3 = qobject_cast<const Quennic3 *>(&n);

    if (caldrix) {
        if (cx->getBuffer().size() != BufferCount) {
            r.withheld = tr("Puffer nicht vollständig gemeldet");
            return r;
        }
    } else if (v.portsIn.size() != PortBlocksLength || v.portsOut.size() != PortBlocksLength) {
        r.withheld = tr("Ports nicht vollständig gemeldet");
        return r;
    }
    if (family == Family::QuennicPsu && (!psu->getPSU1() || !psu->getPSU2() || !psu->getPSU3() || !psu->getPSU4())) {
        r.withheld = tr("Ausgänge nicht vollständig gemeldet");
        return r;
    }

    PacketWriter w(DomainOffset);
    w.bytes(0, HeaderLength, header(OpCode, 0, oemCode(n)));
    w.number(12, 1, n.getArtnet3_net(), NetField);
    writeNetwork(w, n, kept);
    if (caldrix) {
        // The buffers as the port tables' blocks: inputs from byte 38, outputs
        // right after them from byte 118.
        // A value a block's field cannot hold goes as the nearest it holds.
        QList<PortBlocks::BufferPort> form;
        for (const PortConfig *b : cx->getBuffer()) {
            const QString scope = tr("Puffer %1").arg(form.size() + 1);
            const auto held = [&w, &scope](qint64 v, int bits, const Field &f) {
                const FieldValue::Fit fit = FieldValue::fit(v, bits, f.reading);
                if (!fit.held)
                    w.note(FieldValue::nearest(f, v, fit, scope));
                return int(fit.value);
            };
            form.append({.Port_Conf = b->getPort_Conf(),
                         .TX_Sub = held(b->getTX_Sub(), 8, BufferTxSubField),
                         .TX_Uni = held(b->getTX_Uni(), 16, BufferTxUniField),
                         .In_Timeout = held(b->getIn_Timeout(), 16, BufferTimeoutField),
                         .DMXInPriority = b->getDMXInPriority(),
                         .RX_Mode = b->getRX_Mode(),
                         .RX_Sub = held(b->getRX_Sub(), 8, BufferRxSubField),
                         .RX_Uni = held(b->getRX_Uni(), 16, BufferRxUniField),
                         .Mergemode = b->getMergemode(),
                         .Out_Timeout = held(b->getOut_Timeout(), 16, BufferTimeoutField),
                         .Priority = b->getPriority()});
        }
        w.bytes(38, PortBlocks::BufferFormSize, PortBlocks::bufferForm(form));
    } else {
        writeTime(w, 34, to.layout, v.breaktime, BreakLabel);
        writeTime(w, 36, to.layout, v.mab, MabLabel);
        w.bytes(38, PortBlocksLength, v.portsIn);
        w.bytes(118, PortBlocksLength, modeBytesFor(v.portsOut, n, to.layout));
        w.u8(ScreenByte, keptScreen(kept, v.defScreen));
    }
    w.u8(199, keptCode(kept, CodedField::Screentimeout, 199, n.getScreentimeout()));
    w.u8(200, keptCode(kept, CodedField::Menutimeout, 200, n.getMenutimeout()));
    if (caldrix) {
        w.number(201, 1, cx->getRemoteTimeout(), RemoteTimeoutField);
        w.bytes(202, 4, optionalAddress(cx->getRemoteIP()));
    }
    if (!caldrix && !ostavi)
        w.number(206, 1, v.dmxFrames, FramesField);

    quint8 a = bit(n.getArtnet_broad(), 4) | bit(n.getACNdraft(), 2);
    // Every product reports `Screenevents` in bit 2, so every product gets it back.
    quint8 b = 0x08 | bit(n.getScreenevents(), 2);
    quint8 c = bit(n.getDebug(), 7) | bit(!n.getRX_checksum(), 1) | bit(!n.getTX_checksum(), 0);
    if (caldrix) {
        a |= bit(cx->getFlagbit0(), 0) | bit(cx->getMAnetRemote(), 1) | bit(cx->getFlagbit3(), 3)
           | bit(cx->getRanging(), 5);
        b |= bit(cx->getDemo(), 4);
        c |= bit(!cx->getFrontLED(), 2);
    } else {
        c |= bit(!v.frontLed, 2);
        if (auto *o = qobject_cast<const Ostavi *>(&n))
            b |= bit(o->getLED_linear(), 0) | bit(o->getLED_sync(), 1) | bit(o->getDemo(), 4);
        if (dravin) {
            b |= bit(dim->getJoin_DMX(), 7) | bit(dim->getJoin_Setting(), 6) | bit(dim->getFreq_Adjust(), 5)
               | bit(dim->getDemo(), 4);
            c |= keptFanBits(kept, CodedField::Fan_Control, dim->getFan_Control());
        }
    }
    const quint8 ownedA = 0x14 | (caldrix ? 0x2B : 0);
    const quint8 ownedB = 0x0C | (ostavi ? 0x13 : 0) | (dravin ? 0xF0 : 0) | (caldrix ? 0x10 : 0);
    const quint8 ownedC = 0x87 | (dravin ? 0x70 : 0);
    w.u8(FlagsA, withUnowned(kept, FlagsA, a, ownedA));
    w.u8(FlagsB, withUnowned(kept, FlagsB, b, ownedB));
    w.u8(FlagsC, withUnowned(kept, FlagsC, c, ownedC));
    w.u8(FlagsD, flagsD(n, to.layout, n.getRDMoE(), n.getDNS_discovery()));
    if (caldrix) {
        // The remote switch reads the whole number as "not zero": the
        // device's own number while the switch stays as reported.
        const std::optional<quint8> hi = kept.at(234);
        const std::optional<quint8> lo = kept.at(235);
        const bool kept = hi && lo && ((*hi | *lo) != 0) == (cx->getCX_remote() != 0);
        w.u8(234, kept ? *hi : 0);
        w.u8(235, kept ? *lo : cx->getCX_remote());
    } else {
        // The text carries the PIN; the number is its low 16 bits, as the
        // device keeps it.
        w.u16(234, number(n.getPIN()));
        w.number(236, 1, v.contrast, ContrastField);
    }
    if (psu) {
        const PSUSetup *outs[4] = {psu->getPSU1(), psu->getPSU2(), psu->getPSU3(), psu->getPSU4()};
        w.setScope(tr("PSU %1").arg(1));
        w.number(237, 1, counts(outs[0]->getMax_Current(), 10), CurrentField);
        w.u8(238, outs[0]->getCtrlmode());
        w.number(240, 2, outs[0]->getChannel(), PsuChannelField);
        w.setScope({});
        w.number(239, 1, counts(psu->getOverload_Shuttime(), 2), OverloadField);
        w.number(242, 1, psu->getTemp_Warn(), WarnTempField);
        w.number(243, 1, psu->getTemp_Shut(), OffTempField);
        for (int k = 1; k < 4; ++k) {
            const int at = 244 + 4 * (k - 1);
            w.setScope(tr("PSU %1").arg(k + 1));
            w.number(at, 1, counts(outs[k]->getMax_Current(), 10), CurrentField);
            w.u8(at + 1, outs[k]->getCtrlmode());
            w.number(at + 2, 2, outs[k]->getChannel(), PsuChannelField);
        }
        w.setScope({});
    }
    if (!caldrix) {
        w.number(288, 2, n.getDiscovery_interv(), DiscoveryField);
        w.u8(291, n.getRDMoption());
        if (!ostavi)
            w.number(292, 2, v.dmxLen, DmxLenField);
    }
    QByteArray media(4, '\0');
    if (q3 && !dravin) {
        media[0] = char(netmediaByte(q3->getNetmedia(), 1));
        media[1] = char(netmediaByte(q3->getNetmedia(), 0));
        media[3] = char(quint8(q3->getEncoderInvert() | bit(q3->getDisplayRotate(), 1)));
    }
    writeTail(w, 294, n, n.getChPrio() ? 1 : 0, media);
    r.packet = finish(w, n, to, dravin, dravin, &r.warnings);
    r.nearest = w.nearest();
    return r;
}

// FTP as the packet carries it where the device keeps it: the copy's value
// where the copy's own firmware keeps FTP too, else the device's (a copy of
// firmware without FTP holds none of the device's).
bool ftpOf(const NetworkNode &n, const Target &to)
{
    const auto *device = qobject_cast<const NetworkNode *>(&to.device);
    if (!device || sendsCopyFtp(n, to.device))
        return n.getFTP();
    return device->getFTP();
}

// Bits 0 and 1 of the rail-mount node's flags B: a profile to apply; no
// profile (empty) is code 0.
quint8 profileCode(const QString &profile)
{
    if (profile.isEmpty())
        return 0;
    return CodeTables::encodeField(CodedField::Dev_Profile, profile) & 0x03;
}

Result railMount(const QuennicRM &n, const Target &to)
{
    Result r;
    const Kept &kept = to.kept;
    PacketWriter w(DomainOffset);
    w.bytes(0, HeaderLength, header(OpCode, 0, oemCode(n)));
    w.number(12, 1, n.getArtnet3_net(), NetField);
    writeNetwork(w, n, kept);
    const bool ftpLayout = SettingsLayout::ftpInDnsBit(to.layout);
    w.u8(ScreenByte, keptScreen(kept, n.getDef_Screen()));
    w.u8(199, keptCode(kept, CodedField::Screentimeout, 199, n.getScreentimeout()));
    w.u8(200, keptCode(kept, CodedField::Menutimeout, 200, n.getMenutimeout()));
    const std::optional<QByteArray> keptPin = reportedPin(kept, n.getPIN());
    w.bytes(209, PinTextLength, keptPin ? keptPin->left(PinTextLength) : pinText(n.getPIN(), &r.warnings));
    // Bits 0 and 1 of flags B are the profile command, never the reported bits.
    w.u8(FlagsA, withUnowned(kept, FlagsA,
                             bit(n.getArtnet_broad(), 4) | bit(n.getACNdraft(), 2) | bit(n.getRanging(), 5)
                                 | bit(n.getMultimerge(), 6),
                             0x74));
    w.u8(FlagsB, withUnowned(kept, FlagsB,
                             0x08 | bit(n.getScreenevents(), 2) | bit(!n.getBeep(), 5) | profileCode(n.getDev_Profile()),
                             0x2F));
    w.u8(FlagsC, withUnowned(kept, FlagsC,
                             bit(n.getDebug(), 7) | keptFanBits(kept, CodedField::QuennicRM_Fanspeed, n.getFanspeed())
                                 | bit(ftpLayout && n.getDNS_discovery(), 3) | bit(!n.getFront_LED(), 2)
                                 | bit(!n.getRX_checksum(), 1) | bit(!n.getTX_checksum(), 0),
                             ftpLayout ? 0xFF : 0xF7));
    w.u8(FlagsD, flagsD(n, to.layout, n.getRDMoE(), ftpLayout ? ftpOf(n, to) : n.getDNS_discovery()));
    if (keptPin)
        w.bytes(234, 2, keptPin->mid(PinTextLength));
    else
        w.u16(234, number(n.getPIN()));
    w.number(288, 2, n.getDiscovery_interv(), DiscoveryField);
    w.u8(291, n.getRDMoption());
    writeTail(w, 294, n, n.getChPrio() ? 3 : 2, QByteArray(4, '\0'));
    r.packet = finish(w, n, to, false, true, &r.warnings);
    r.nearest = w.nearest();
    return r;
}

// The first gateway without the system marker whose ports are not
// reported (firmware 2.x) reads its universe table and index from the
// zone's first bytes and takes the zone back from this packet: the copy's
// table and index go there when the copy read them there too.
constexpr int UniverseTableSize = 66;
constexpr int UniverseIndexSize = 33;

bool tableInZone(const Device &device)
{
    return SettingsLayout::gatewayPorts(device) == SettingsLayout::GatewayPorts::NotReported
        && SettingsLayout::gatewayGeneration(device) == SettingsLayout::GatewayGeneration::First
        && !hasSystemMarker(device);
}

bool universeTableInZone(const Brontel &copy, const Device &layout)
{
    return tableInZone(layout) && tableInZone(copy) && copy.getUniversetable().size() == UniverseTableSize
        && copy.getUniverseindex().size() == UniverseIndexSize;
}

// Records 2 to 9 fill the older gateway's port zone.
constexpr int GatewayLastRecord = 9;

Result gateway(const Brontel &n, const Target &to)
{
    Result r;
    const Kept &kept = to.kept;
    // The generation and port layout of the device the packet goes to.
    const bool older = !SettingsLayout::laterGateway(to.layout);
    using SettingsLayout::GatewayPorts;
    // Only a gateway that reports its ports in the zone takes them there;
    // any other gets zero bytes, never records it did not report.
    const bool records = SettingsLayout::gatewayPorts(to.layout) == GatewayPorts::InSettingsZone;
    // The copy's records fill the zone only when they are the zone's ports:
    // records of another generation mean other ports there (the port step
    // refuses them).
    const bool ownRecords = records && SettingsLayout::gatewayPorts(n) == GatewayPorts::InSettingsZone;
    const bool ftpLayout = SettingsLayout::ftpInDnsBit(to.layout);
    const QList<PortConfig *> ports = n.getPortConfig();
    // The zone the device the packet goes to reported; empty where it never
    // sent a full reply.
    const QByteArray reportedZone = SettingsLayout::reportedGatewayZone(to.device);
    if ((ownRecords && ports.size() <= GatewayLastRecord) || (records && !ownRecords && reportedZone.isEmpty())) {
        r.withheld = tr("Ports nicht vollständig gemeldet");
        return r;
    }
    PacketWriter w(DomainOffset);
    w.bytes(0, HeaderLength, header(OpCode, 0, oemCode(n)));
    w.number(12, 1, n.getArtnet3_net(), NetField);
    writeNetwork(w, n, kept);
    if (older) {
        w.number(34, 2, n.getBreak(), Field{BreakLabel, Reading::Unsigned, 1.0, "µs"});
        w.number(36, 2, n.getMAB(), Field{MabLabel, Reading::Unsigned, 1.0, "µs"});
    }
    if (ownRecords) {
        // Every byte as that device reported it but the record fields of the
        // copy that differ from what it reported: those are the edits.
        w.bytes(SettingsLayout::GatewayZoneOffset, SettingsLayout::GatewayZoneSize,
                SettingsLayout::writeGatewayZone(reportedZone, ports));
    } else if (records) {
        // The copy's records are another generation's: the device keeps its
        // ports as it reported them.
        w.bytes(SettingsLayout::GatewayZoneOffset, SettingsLayout::GatewayZoneSize, reportedZone);
    } else if (older && !hasSystemMarker(to.layout)) {
        // A first gateway's text with firmware the reader takes for the later
        // layout: the device still takes its zone from this packet, but no
        // record was read from it. The bytes it reported go back as they came,
        // so an Update of another setting leaves its ports; zero bytes only
        // where nothing was reported.
        QByteArray zone = reportedZone;
        if (!zone.isEmpty() && universeTableInZone(n, to.layout)) {
            // Its universe table and index lie at the zone's start.
            zone.replace(0, UniverseTableSize, n.getUniversetable());
            zone.replace(UniverseTableSize, UniverseIndexSize, n.getUniverseindex());
        }
        if (!zone.isEmpty())
            w.bytes(SettingsLayout::GatewayZoneOffset, SettingsLayout::GatewayZoneSize, zone);
    }
    w.u8(199, keptCode(kept, CodedField::Screentimeout, 199, n.getScreentimeout()));
    w.u8(200, keptCode(kept, CodedField::Menutimeout, 200, n.getMenutimeout()));
    w.u8(201, n.getRemoteTimeout());
    w.bytes(202, 4, optionalAddress(n.getRemoteIP()));
    w.number(206, 1, older ? n.getDMX_Frames() : 0, FramesField);
    // The first generation names its filter by a code's text, the later ones
    // by a number: a copy of the other generation holds no value this device
    // reads, so its own goes back (`uncarriedChanges` names the copy's).
    const auto *device = qobject_cast<const Brontel *>(&to.device);
    const QString filter = sendsCopyFilter(n, to.device) || !device ? n.getFilter() : device->getFilter();
    if (older)
        w.u8(207, keptCode(kept, CodedField::Filter, 207, filter));
    else
        w.number(207, 1, number(filter), FilterField);
    w.number(208, 1, n.getPB_Address(), ProfibusField);
    const std::optional<QByteArray> keptPin = reportedPin(kept, n.getPIN());
    w.bytes(209, PinTextLength, keptPin ? keptPin->left(PinTextLength) : pinText(n.getPIN(), &r.warnings));
    w.u8(216, keptCode(kept, CodedField::SLMode, 216, n.getSLMode()));
    w.u8(217, n.getSLXOutbuffer());
    w.u8(219, keptCode(kept, CodedField::SLXSavebuffer, 219, n.getSLXSavebuffer()));
    // The reply reports the dimmer mode one byte earlier.
    w.u8(221, keptSwitch(kept, 220, n.getSLXDimmode()));
    w.number(223, 1, n.getSLXTime_In(), CueInField);
    w.number(224, 1, n.getSLXTime_Out(), CueOutField);
    w.number(225, 1, n.getSLXDimTime_In(), DimInField);
    w.number(226, 1, n.getSLXDimTime_Out(), DimOutField);
    w.u8(227, keptCode(kept, CodedField::SLXDim_Timeout, 227, n.getSLXDim_Timeout()));
    w.u8(228, keptCode(kept, CodedField::SLXPageTimeout, 228, n.getSLXPageTimeout()));
    w.u8(229, keptSwitch(kept, 229, n.getPB_Buffermode()));
    w.u8(FlagsA, withUnowned(kept, FlagsA,
                             bit(n.getArtnet_broad(), 4) | bit(n.getACNdraft(), 2) | bit(n.getRanging(), 5)
                                 | bit(n.getMultimerge(), 6) | bit(n.getStaticFilter(), 7),
                             0xF4));
    w.u8(FlagsB, withUnowned(kept, FlagsB,
                             0x08 | bit(n.getScreenevents(), 2) | bit(!n.getBeep(), 5) | bit(n.getPort6Termination(), 6)
                                 | bit(n.getPort7Termination(), 7),
                             0xEC));
    // Bit 3 carries DNS discovery only in the layout that reads it there.
    w.u8(FlagsC, withUnowned(kept, FlagsC,
                             bit(n.getDebug(), 7) | keptFanBits(kept, CodedField::Brontel_Fanspeed, n.getFanspeed())
                                 | bit(ftpLayout && n.getDNS_discovery(), 3) | bit(!n.getRX_checksum(), 1)
                                 | bit(!n.getTX_checksum(), 0),
                             ftpLayout ? 0xFB : 0xF3));
    w.u8(FlagsD, flagsD(n, to.layout, n.getRDMoE(), ftpLayout ? ftpOf(n, to) : n.getDNS_discovery()));
    // Byte 234 is no field of the gateway's (its remote setting is 235).
    w.u8(234, kept.at(234).value_or(0));
    w.u8(235, n.getBL_remote());
    w.number(288, 2, n.getDiscovery_interv(), DiscoveryField);
    w.u8(291, n.getRDMoption());
    writeTail(w, 294, n, n.getChPrio() ? 3 : 2, QByteArray(4, '\0'));
    r.packet = finish(w, n, to, false, true, &r.warnings);
    r.nearest = w.nearest();
    return r;
}

// Whether the object is of the class the product's layout reads.
bool classFits(const Device &d, Family family)
{
    switch (family) {
    case Family::Quennic:
        return qobject_cast<const Quennic *>(&d) && !qobject_cast<const QuennicPSU *>(&d)
            && !qobject_cast<const Dravin *>(&d) && (!isQuennic3(d) || qobject_cast<const Quennic3 *>(&d));
    case Family::QuennicPsu:
        return qobject_cast<const QuennicPSU *>(&d);
    case Family::Solvane:
        return qobject_cast<const Solvane *>(&d);
    case Family::Ostavi:
        return qobject_cast<const Ostavi *>(&d);
    case Family::Caldrix:
        return qobject_cast<const Caldrix *>(&d);
    case Family::Dravin:
        return qobject_cast<const Dravin *>(&d);
    case Family::RailMount:
        return qobject_cast<const QuennicRM *>(&d);
    case Family::Gateway:
        return qobject_cast<const Brontel *>(&d);
    case Family::None:
        break;
    }
    return false;
}

} // namespace

QString secondDomainPartLabel()
{
    return tr("%1 (zweiter Teil)")
        .arg(SettingLabels::property("Domainname"));
}

namespace {

// The rail controller's PIN is the number the remote switch's bytes hold:
// what the device reads after a packet built from `copy` is the number it
// kept, or the switch.
QString railPinAfter(const Caldrix &copy, const Device &target)
{
    const Kept kept = keptOf(target);
    const std::optional<quint8> hi = kept.at(234);
    const std::optional<quint8> lo = kept.at(235);
    const bool keeps = hi && lo && ((*hi | *lo) != 0) == (copy.getCX_remote() != 0);
    const int number = keeps ? (*hi << 8 | *lo) : copy.getCX_remote();
    return number == 0 ? QStringLiteral("off") : QString::number(number);
}

} // namespace

QStringList uncarriedChanges(const Device &copy, const Device &target)
{
    const auto *c = qobject_cast<const NetworkNode *>(&copy);
    const auto *t = qobject_cast<const NetworkNode *>(&target);
    if (!c || !t || familyOf(copy.getProduct_type()) == Family::None)
        return {};
    // The packet's layout is the listed device's (as it reported itself).
    const Device &layout = SettingsLayout::layoutSource(copy, target);
    // The labels of the controls that show the values, as the user reads
    // them.
    const auto label = [](const char *text) { return SettingLabels::property(text); };
    QStringList fields;
    // A second domain part (from firmware that keeps two) has no place where
    // the device takes one domain.
    const bool shortForm = familyOf(layout.getProduct_type()) == Family::Dravin;
    if (!twoPartDomain(layout, shortForm) && twoPartDomain(copy, shortForm)
        && c->getDomain().contains(QLatin1Char(';')) && !domainParts(c->getDomain()).second.isEmpty())
        fields.append(secondDomainPartLabel());
    const auto *cg = qobject_cast<const Brontel *>(c);
    const auto *tg = qobject_cast<const Brontel *>(t);
    if (cg && tg && SettingsLayout::laterGateway(layout)) {
        // The later gateways report these but take them in no packet (their
        // ports carry their own timings).
        if (cg->getBreak() != tg->getBreak())
            fields.append(label("Break Time"));
        if (cg->getMAB() != tg->getMAB())
            fields.append(label("MAB Time"));
        if (cg->getDMX_Frames() != tg->getDMX_Frames())
            fields.append(label("DMX Framerate  "));
    }
    // A filter of the other generation's form is no value this device reads.
    if (cg && tg && !sendsCopyFilter(copy, target) && cg->getFilter() != tg->getFilter())
        fields.append(tr("Filter"));
    // The universe table and index of a gateway that reports them but whose
    // settings packet has no place for them (the first gateway without the
    // system marker takes them back in its zone).
    if (cg && tg && SettingsLayout::gatewayPorts(layout) == SettingsLayout::GatewayPorts::NotReported
        && !universeTableInZone(*cg, layout)) {
        if (cg->getUniversetable() != tg->getUniversetable())
            fields.append(tr("Universumstabelle"));
        if (cg->getUniverseindex() != tg->getUniverseindex())
            fields.append(tr("Universumsindex"));
    }
    const auto *cx = qobject_cast<const Caldrix *>(c);
    const auto *tx = qobject_cast<const Caldrix *>(t);
    if (cx && tx) {
        // The rail controller's layout has zero bytes where the others keep
        // these.
        if (cx->getDiscovery_interv() != tx->getDiscovery_interv())
            fields.append(label("Discovery-Intervall"));
        if ((cx->getRDMoption() ^ tx->getRDMoption()) & 0x01)
            fields.append(label("Incremental Discovery"));
        if ((cx->getRDMoption() ^ tx->getRDMoption()) & 0x02)
            fields.append(label("Background Discovery"));
        if ((cx->getRDMoption() ^ tx->getRDMoption()) & ~0x03)
            fields.append(tr("RDM-Optionen"));
        const QString after = railPinAfter(*cx, target);
        if (cx->getPIN() != tx->getPIN() && cx->getPIN() != after)
            fields.append(label("PIN"));
    }
    return fields;
}

RemoteSwitch remoteSwitch(const Device &copy, const Device &target)
{
    const auto *t = qobject_cast<const NetworkNode *>(&target);
    const auto *c = qobject_cast<const NetworkNode *>(&copy);
    if (!t)
        return RemoteSwitch::Agrees;
    // Off only as the device reported it.
    const bool deviceOff = t->getQuvReply_decoded() > 0 && !t->getArtnet_remote();
    if (c && !c->getArtnet_remote())
        return deviceOff ? RemoteSwitch::SwitchesOnAgainstCopy : RemoteSwitch::StaysOnAgainstCopy;
    return deviceOff ? RemoteSwitch::SwitchesOn : RemoteSwitch::Agrees;
}

void remoteSwitchedOn(Device &copy)
{
    if (auto *n = qobject_cast<NetworkNode *>(&copy))
        n->setArtnet_remote(1);
}

void commandsSent(Device &copy)
{
    if (auto *rail = qobject_cast<QuennicRM *>(&copy))
        rail->setDev_Profile(QString());
}

void derivedSent(Device &copy, const Device &target)
{
    if (auto *cx = qobject_cast<Caldrix *>(&copy); cx && qobject_cast<const Caldrix *>(&target))
        cx->setPIN(railPinAfter(*cx, target));
}

Family familyOf(const QString &productType)
{
    return ProductTable::family(productType);
}

quint16 oemCode(Family family)
{
    const ProductTable::Product *p = ProductTable::findFamily(family);
    return p ? quint16(p->oemHi << 8 | p->oem) : 0;
}

quint16 oemCode(const Device &device)
{
    const ProductTable::Product &p = ProductTable::of(device);
    return quint16(p.oemHi << 8 | p.oem);
}

bool sendsCopyFtp(const Device &copy, const Device &target)
{
    const Device &layout = SettingsLayout::layoutSource(copy, target);
    if (!SettingsLayout::ftpInDnsBit(layout))
        return false;
    return &layout == &copy || SettingsLayout::ftpInDnsBit(copy);
}

bool sendsCopyFilter(const Device &copy, const Device &target)
{
    const Device &layout = SettingsLayout::layoutSource(copy, target);
    return SettingsLayout::laterGateway(copy) == SettingsLayout::laterGateway(layout);
}

bool isNodeGroup(Family family)
{
    return family == Family::Quennic || family == Family::QuennicPsu || family == Family::Solvane
        || family == Family::Ostavi || family == Family::Caldrix;
}

bool isQuennic3(const Device &device)
{
    // The object's class is what the record layout and the port page go by
    // (the reply makes a revision-6 node one); the revision covers an
    // object not yet of its class.
    return isNodeGroup(familyOf(device.getProduct_type()))
        && (qobject_cast<const Quennic3 *>(&device) || device.getRevision().startsWith(QLatin1Char('6')));
}

QByteArray header(quint16 opcode, quint8 net, quint16 oem)
{
    QByteArray h("Art-Net", 8);
    h.append(char(opcode & 0xFF));
    h.append(char(opcode >> 8));
    h.append(char(0));
    h.append(char(14));
    h.append(char(net));
    h.append(char(0));
    h.append(char(oem >> 8));
    h.append(char(oem & 0xFF));
    return h;
}

QByteArray addressField(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    QByteArray out(4, '\0');
    if (parts.size() != 4)
        return out;
    for (int i = 0; i < 4; ++i)
        out[i] = char(quint8(number(parts.at(i))));
    return out;
}

QString targetAddress(const Device &device)
{
    const QString next = device.getNew_IP();
    return !next.isEmpty() && next != device.getIP() ? next : device.getIP();
}

int timeoutSeconds(const QString &text)
{
    const qsizetype s = text.indexOf(QLatin1Char('s'));
    return number(s < 0 ? text : text.left(s));
}

int softwareYear(const Device &device)
{
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    if (!node)
        return 0;
    const QDateTime date = node->getDeviceInfo().getSoftware_date();
    return date.isValid() ? date.date().year() : 0;
}

Result build(const Device &device, const Device &target)
{
    // The device the packet goes to decides its layout.
    const Target to{SettingsLayout::layoutSource(device, target), target, keptOf(target)};
    const Family family = familyOf(to.layout.getProduct_type());
    if (familyOf(device.getProduct_type()) != family || isQuennic3(device) != isQuennic3(to.layout)) {
        // Another product's settings: its fields are not this layout's.
        Result r;
        r.withheld = tr("die Einstellungen stammen von einem anderen Produkt");
        return r;
    }
    if (family == Family::None) {
        Result r;
        r.withheld = tr("kein Einstellungspaket für dieses Produkt");
        return r;
    }
    if (!classFits(device, family)) {
        Result r;
        r.withheld = tr("Gerätedaten nicht vollständig gemeldet");
        return r;
    }
    if (family == Family::RailMount)
        return railMount(*qobject_cast<const QuennicRM *>(&device), to);
    if (family == Family::Gateway)
        return gateway(*qobject_cast<const Brontel *>(&device), to);
    return nodeGroup(*qobject_cast<const RDMDevice *>(&device), family, to);
}

} // namespace SettingsPacket
