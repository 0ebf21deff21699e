/*
 * Turns one device and a column key into the text of a table cell, and writes finished rows as
 * semicolon-separated text. cell() tries a few special keys first, then one rule table per device
 * class in a fixed order; a rule runs when the object casts to its table's class. An absent result
 * means the device's object lacks the field, while an empty string is a present but blank cell;
 * the export writes both as an empty pair of quotes. Numbered port columns bypass the keys and
 * come from portCells(). The tables are built on first use and not changed afterwards.
 */
#include "comparecells.h"

#include "model/devices/networknode.h"
#include "model/wire/portblock.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/wire/settingslayout.h"
#include "model/devices/revisiontext.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>
#include <functional>

namespace CompareCells {

namespace {

// Takes qint64 so that a full quint32 keeps its value. Callers that want a signed reading narrow
// first: 255 passed through qint8 comes out as -1.
QString dec(qint64 v)
{
    return QString::number(v);
}

// Six significant digits with trailing zeros dropped, so 2.50 gives 2.5. From a million up the
// text turns to exponent form.
QString real(double v)
{
    return QString::number(v, 'g', 6);
}

QString fixed2(double v)
{
    return QString::number(v, 'f', 2);
}

// The port number comes from the block's index, so gaps stay visible: with blocks 0 and 2 enabled
// on universes 5 and 7 and the default uni text, the lines read "Port 1 Uni:5 " and "Port 3 Uni:7
// ". No enabled block gives an empty text.
QString inputSummary(const QByteArray &table, const QString &uni)
{
    QStringList lines;
    for (int k = 0; k < 4; ++k) {
        // Whole blocks only.
        const std::optional<PortBlock> b = PortBlock::read(table, k);
        if (!b || !(b->byte(0) & 0x01))
            continue;
        lines << QStringLiteral("Port ") + dec(k + 1) + uni + dec(b->universe()) + QLatin1Char(' ');
    }
    return lines.join(QLatin1Char('\n'));
}

// Like inputSummary, with the merge sources and the signal-loss text added to each line. dimmer
// widens the test for a port worth listing.
QString outputSummary(const QByteArray &table, bool dimmer, const QString &uni)
{
    QStringList lines;
    for (int k = 0; k < 4; ++k) {
        const std::optional<PortBlock> b = PortBlock::read(table, k);
        if (!b)
            continue;
        const quint8 f = b->byte(0);
        // Bit 0 lists the port for any device, bit 1 just for a dimmer: a first byte of 0x02 gives
        // a line on a Dravin and none elsewhere.
        if (!((f & 0x01) || ((f & 0x02) && dimmer)))
            continue;
        // Bit 0 is the network source and bits 4 to 7 are inputs 1 to 4, so 0x31 gives
        // Network|In1|In2.
        const quint8 src = b->byte(5);
        QString sources;
        if (src & 0x01)
            sources += QStringLiteral("Network");
        for (int i = 0; i < 4; ++i)
            if (src & (0x10 << i))
                sources += QStringLiteral("|In") + dec(i + 1);
        const QString hold = QLatin1Char('|') + PortBlock::signalLossText(b->signalLoss());
        lines << QStringLiteral("Port ") + dec(k + 1) + uni + dec(b->universe()) + QLatin1Char(' ') + QStringLiteral(" Merge: ")
                     + sources + hold;
    }
    return lines.join(QLatin1Char('\n'));
}

// The factor is 100/255, which maps a byte level to percent. 128 gives 50.196, rounded to 50;
// without the rounding real() would print 50.1961.
QString percent(int level)
{
    return real(std::round(level * 0.39215686274));
}

// Covers just the first channel. The second line depends on its mode: a relay (any mode but 0)
// shows one switching level, a dimmer its minimum and maximum.
QString dimmerSummary(const Dravin &d)
{
    const QList<DimmerSetup *> channels = d.getDimmerSetup();
    // A Dravin without channels still gets a cell, though a blank one. The list test comes first,
    // as first() must not be called on an empty list.
    if (channels.isEmpty() || !channels.first())
        return QString();
    const DimmerSetup &c = *channels.first();
    const bool relay = c.getMode_Dim() != 0;
    const QString levels = relay ? QStringLiteral("Switchlvl: ") + percent(c.getSwitch_Lvl()) + QStringLiteral("%")
                                 : QStringLiteral("Min: ") + percent(c.getMin_Lvl()) + QStringLiteral("% Max: ")
                                       + percent(c.getMax_Lvl()) + QStringLiteral("%");
    return QStringLiteral("Startaddr: ") + dec(c.getDMX_Addr()) + QStringLiteral(" Mode: ")
           + (relay ? QStringLiteral("Relay") : QStringLiteral("Dim")) + QLatin1Char('\n') + levels;
}

// A null supply gives blank text and not an absent cell, since a rule cannot return absence.
QString psuText(const PSUSetup *p)
{
    if (!p)
        return QString();
    return QStringLiteral("Channel: ") + dec(p->getChannel()) + QStringLiteral("\nIMax: ") + real(p->getMax_Current())
           + QStringLiteral("A\nMode: ") + dec(qint8(p->getCtrlmode()));
}

// A rule gets the object already cast to its class and returns plain text, so absence is decided
// in apply() and not in the rules.
template <typename T>
using Rule = std::function<QString(const T &)>;

// Gives two answers: the cell, and through found whether this table owns the key. They differ when
// the key is known but the device has another class: found is true and the cell absent. found is
// set but never cleared, so the caller must start it at false.
template <typename T>
Cell apply(const Device &d, const QHash<QString, Rule<T>> &rules, const QString &key, bool *found)
{
    const auto it = rules.constFind(key);
    if (it == rules.constEnd())
        return std::nullopt;
    *found = true;
    // qobject_cast also accepts subclasses, so a rule for a base class serves the classes derived
    // from it.
    const T *obj = qobject_cast<const T *>(&d);
    if (!obj)
        return std::nullopt;
    return (*it)(*obj);
}

// The keys must match the untranslated column texts character for character; a misspelt one is not
// reported, its cells are just absent. Some numbers are cast before printing, and the cast decides
// how high values read: 65535 stays 65535 as quint32 but becomes -1 as qint16.
const QHash<QString, Rule<NetworkNode>> &nodeRules()
{
    using N = NetworkNode;
    static const QHash<QString, Rule<N>> rules = {
        {QStringLiteral("Protokoll"), [](const N &n) { return n.getProtocol(); }},
        {QStringLiteral("Timeout"), [](const N &n) { return n.getTimeout(); }},
        {QStringLiteral("Senderate"), [](const N &n) { return n.getNet_rate(); }},
        {QStringLiteral("IPmode"), [](const N &n) { return n.getIPmode(); }},
        {QStringLiteral("Subnetz"), [](const N &n) { return n.getSubnet(); }},
        {QStringLiteral("Gateway"), [](const N &n) { return n.getGateway(); }},
        {QStringLiteral("DNS"), [](const N &n) { return n.getDNS(); }},
        {QStringLiteral("Domain"), [](const N &n) { return n.getDomain(); }},
        {QStringLiteral("Artnet3"), [](const N &n) { return dec(n.getArtnet3_net()); }},
        {QStringLiteral("Bytelänge"), [](const N &n) { return dec(n.getNet_len()); }},
        {QStringLiteral("Ethspeed"), [](const N &n) { return dec(n.getEthspeed()); }},
        {QStringLiteral("mDNS"), [](const N &n) { return dec(n.getMDNS()); }},
        {QStringLiteral("Telnet"), [](const N &n) { return dec(n.getTelnet()); }},
        {QStringLiteral("ArtnetBroadcast"), [](const N &n) { return dec(n.getArtnet_broad()); }},
        {QStringLiteral("ACNDraft"), [](const N &n) { return dec(n.getACNdraft()); }},
        {QStringLiteral("Artnet4"), [](const N &n) { return dec(n.getArtnet4()); }},
        {QStringLiteral("ArtnetRemote"), [](const N &n) { return dec(n.getArtnet_remote()); }},
        {QStringLiteral("ChecksumTx/Rx"), [](const N &n) { return dec(n.getTX_checksum()) + QLatin1Char('/') + dec(n.getRX_checksum()); }},
        {QStringLiteral("MenüTimeout"), [](const N &n) { return n.getMenutimeout(); }},
        {QStringLiteral("ScreenTimeout"), [](const N &n) { return n.getScreentimeout(); }},
        {QStringLiteral("Screenevents"), [](const N &n) { return dec(n.getScreenevents()); }},
        {QStringLiteral("Debug"), [](const N &n) { return dec(n.getDebug()); }},
        {QStringLiteral("PIN"), [](const N &n) { return n.getPIN(); }},
        {QStringLiteral("LogPriorität"), [](const N &n) { return n.getLog_prio(); }},
        {QStringLiteral("LogZiel"), [](const N &n) { return dec(qint16(n.getLog_target())); }},
        {QStringLiteral("LogQuellen"), [](const N &n) { return dec(quint32(n.getLog_src())); }},
        {QStringLiteral("SyslogIP"), [](const N &n) { return n.getSyslog_IP(); }},
        {QStringLiteral("SyslogPort"), [](const N &n) { return dec(quint32(n.getSyslog_port())); }},
        {QStringLiteral("Brokermode"), [](const N &n) { return dec(qint8(n.getBrokermode())); }},
        {QStringLiteral("BrokerIP"), [](const N &n) { return n.getBroker_IP(); }},
        {QStringLiteral("Scope"), [](const N &n) { return n.getScope(); }},
        {QStringLiteral("BrokerPort"), [](const N &n) { return dec(quint32(n.getBroker_port())); }},
        {QStringLiteral("FTP"), [](const N &n) { return dec(n.getFTP()); }},
    };
    return rules;
}

// Asked after nodeRules, so a key placed in both tables would be answered by the node table alone.
const QHash<QString, Rule<Quennic>> &quennicRules()
{
    using Q = Quennic;
    static const QHash<QString, Rule<Q>> rules = {
        {QStringLiteral("Break"), [](const Q &q) { return dec(q.getBreaktime()); }},
        {QStringLiteral("MAB"), [](const Q &q) { return dec(q.getMAB()); }},
        {QStringLiteral("DMX-Länge"), [](const Q &q) { return dec(q.getDMX_len()); }},
        {QStringLiteral("DMX-Frames"), [](const Q &q) { return dec(q.getDMX_frames()); }},
        {QStringLiteral("FrontLED"), [](const Q &q) { return dec(q.getFrontLED()); }},
        {QStringLiteral("Kontrast"), [](const Q &q) { return dec(q.getContrast()); }},
        {QStringLiteral("StandardScreen"), [](const Q &q) { return q.getDef_screen(); }},
    };
    return rules;
}

const QHash<QString, Rule<QuennicPSU>> &psuRules()
{
    using P = QuennicPSU;
    static const QHash<QString, Rule<P>> rules = {
        {QStringLiteral("Warntemp."), [](const P &p) { return dec(p.getTemp_Warn()); }},
        {QStringLiteral("Abschalttemp."), [](const P &p) { return dec(p.getTemp_Shut()); }},
        {QStringLiteral("ÜberlastAbschaltzeit"), [](const P &p) { return real(p.getOverload_Shuttime()); }},
        {QStringLiteral("InputSpannung 1"), [](const P &p) { return fixed2(p.getVoltage_In1()); }},
        {QStringLiteral("InputSpannung 2"), [](const P &p) { return fixed2(p.getVoltage_In2()); }},
        {QStringLiteral("PSU1"), [](const P &p) { return psuText(p.getPSU1()); }},
        {QStringLiteral("PSU2"), [](const P &p) { return psuText(p.getPSU2()); }},
        {QStringLiteral("PSU3"), [](const P &p) { return psuText(p.getPSU3()); }},
        {QStringLiteral("PSU4"), [](const P &p) { return psuText(p.getPSU4()); }},
    };
    return rules;
}

const QHash<QString, Rule<Dravin>> &dravinRules()
{
    using D = Dravin;
    static const QHash<QString, Rule<D>> rules = {
        {QStringLiteral("Dimmer (Channel 1)"), [](const D &d) { return dimmerSummary(d); }},
        {QStringLiteral("JoinSettings"), [](const D &d) { return dec(d.getJoin_Setting()); }},
        {QStringLiteral("JoinDMX"), [](const D &d) { return dec(d.getJoin_DMX()); }},
        {QStringLiteral("Fehlermaske"), [](const D &d) { return dec(d.getFailmask()); }},
        {QStringLiteral("Fehlerinvertierung"), [](const D &d) { return dec(qint8(d.getFailinvert())); }},
        {QStringLiteral("SyncTime"), [](const D &d) { return dec(d.getSync_Time()); }},
        {QStringLiteral("JitterTime"), [](const D &d) { return dec(d.getJit_Time()); }},
        {QStringLiteral("Dimmertyp"), [](const D &d) { return d.getDim_type(); }},
    };
    return rules;
}

// These three keys stand in brontelRules as well, which is why cell() treats this table
// differently from those before it.
const QHash<QString, Rule<QuennicRM>> &rmRules()
{
    using R = QuennicRM;
    static const QHash<QString, Rule<R>> rules = {
        {QStringLiteral("Rangierung"), [](const R &r) { return dec(r.getRanging()); }},
        {QStringLiteral("Piepton"), [](const R &r) { return dec(r.getBeep()); }},
        {QStringLiteral("Multimerge"), [](const R &r) { return dec(r.getMultimerge()); }},
    };
    return rules;
}

const QHash<QString, Rule<Brontel>> &brontelRules()
{
    using B = Brontel;
    static const QHash<QString, Rule<B>> rules = {
        {QStringLiteral("Rangierung"), [](const B &b) { return dec(b.getRanging()); }},
        {QStringLiteral("Piepton"), [](const B &b) { return dec(b.getBeep()); }},
        {QStringLiteral("Multimerge"), [](const B &b) { return dec(b.getMultimerge()); }},
        {QStringLiteral("RemoteProtokoll"), [](const B &b) { return dec(qint8(b.getBL_remote())); }},
        {QStringLiteral("Profibus-Adresse"), [](const B &b) { return dec(b.getPB_Address()); }},
        {QStringLiteral("Puffermodus"), [](const B &b) { return dec(b.getPB_Buffermode()); }},
        {QStringLiteral("Ausgabepuffer"), [](const B &b) { return dec(qint8(b.getSLXOutbuffer())); }},
        {QStringLiteral("DimMode"), [](const B &b) { return dec(b.getSLXDimmode()); }},
        {QStringLiteral("RemoteIP"), [](const B &b) { return b.getRemoteIP(); }},
        {QStringLiteral("SLMode"), [](const B &b) { return b.getSLMode(); }},
        {QStringLiteral("Speicherpuffer"), [](const B &b) { return b.getSLXSavebuffer(); }},
        {QStringLiteral("DimTimeout"), [](const B &b) { return b.getSLXDim_Timeout(); }},
        {QStringLiteral("Filter"), [](const B &b) { return b.getFilter(); }},
    };
    return rules;
}

// The last table cell() asks. The trigger column joins its send and receive values with a slash,
// so 3 and 4 read 3/4.
const QHash<QString, Rule<Caldrix>> &caldrixRules()
{
    using C = Caldrix;
    static const QHash<QString, Rule<C>> rules = {
        // The rail controller's device count.
        {QStringLiteral("Gerätezahl"), [](const C &c) { return dec(c.getSlaveCount()); }},
        {QStringLiteral("Bügelstartadresse"), [](const C &c) { return dec(c.getYoke_Start()); }},
        {QStringLiteral("Bewegliche Achsen"), [](const C &c) { return dec(c.getYoke_Axis()); }},
        {QStringLiteral("DMX-Startadresse"), [](const C &c) { return dec(c.getDMX_Start()); }},
        {QStringLiteral("Anzahl DMX-Adressen"), [](const C &c) { return dec(c.getDMX_Channel()); }},
        {QStringLiteral("Berechtigungen"), [](const C &c) { return dec(c.getControlMask()); }},
        {QStringLiteral("Puffer-MATrigger"), [](const C &c) { return dec(c.getMA_Buffer()); }},
        {QStringLiteral("ProfibusMaster"), [](const C &c) { return dec(c.getProfibusMaster()); }},
        {QStringLiteral("Triggerchannel-TX/RX"), [](const C &c) { return dec(c.getMA_TriggerSend()) + QLatin1Char('/') + dec(c.getMA_TriggerRec()); }},
        {QStringLiteral("Baudrate"), [](const C &c) { return c.getBaud(); }},
    };
    return rules;
}

// One port as universe, bar and state, for example "UniTx: 5 | IN". universesRule says that an
// output's universe stands in the record's byte list instead of its receive universe.
QString portText(const PortConfig &p, bool universesRule)
{
    const quint8 conf = p.getPort_Conf();
    QString state;
    QString uni;
    // Bit 1 is tested first, so 3, with both bits set, is an input and 1 an output. With neither
    // set the universe part stays empty and the text is " | OFF".
    if (conf & 0x02) {
        state = QStringLiteral("IN");
        uni = QStringLiteral("UniTx: ") + dec(p.getTX_Uni());
    } else if (conf & 0x01) {
        state = QStringLiteral("OUT");
        if (universesRule) {
            // High byte first: 0x01 0x02 gives 1 * 256 + 2 = 258. A longer list shows just its
            // first universe. The quint8 casts keep bytes from 0x80 up from turning negative.
            const QByteArray u = p.getUniverses();
            // Shorter than two bytes counts as universe 0.
            const int value = u.size() >= 2 ? quint8(u[0]) * 256 + quint8(u[1]) : 0;
            uni = QStringLiteral("Uni: ") + dec(value);
        } else {
            uni = QStringLiteral("UniRx: ") + dec(p.getRX_Uni());
        }
    } else {
        state = QStringLiteral("OFF");
    }
    return uni + QStringLiteral(" | ") + state;
}

} // namespace

QString productCode(const QString &product)
{
    // A null short code marks a product outside the comparison and becomes an empty string.
    const char *code = ProductTable::of(product).shortCode;
    return code ? QString::fromLatin1(code) : QString();
}

// cell() answers the first seven itself and takes the last five from nodeRules, so those five are
// absent for a device that is not a NetworkNode.
const QStringList &baseKeys()
{
    static const QStringList keys = {
        QStringLiteral("Gerätetyp"), QStringLiteral("IPv4"),     QStringLiteral("Firmware"), QStringLiteral("Standort"),
        QStringLiteral("Kurzname"),  QStringLiteral("MAC"),      QStringLiteral("Revision"), QStringLiteral("Protokoll"),
        QStringLiteral("IPmode"),    QStringLiteral("Subnetz"),  QStringLiteral("Gateway"),  QStringLiteral("DNS"),
    };
    return keys;
}

// The first place that knows the key decides, even when its answer is absent; the keys shared by
// QuennicRM and Brontel are the exception. A key known nowhere ends as absent.
Cell cell(const Device &d, const QString &key, const QString &uni)
{
    // Keys with an umlaut are compared as QStringLiteral: QLatin1String would read the two UTF-8
    // bytes of the letter as two characters and not match.
    if (key == QStringLiteral("Gerätetyp"))
        return productCode(d.getProduct_type());
    if (key == QLatin1String("IPv4"))
        return d.getIP();
    if (key == QLatin1String("Firmware"))
        return QStringLiteral("v") + fixed2(d.getFirmware_vers());
    if (key == QLatin1String("Standort"))
        return d.getLocation();
    if (key == QLatin1String("Kurzname"))
        return d.getShortname();
    if (key == QLatin1String("MAC")) {
        // A placeholder's stand-in is no MAC: said in the user's language.
        if (d.getMAC() == QLatin1String("mac unknown"))
            return QCoreApplication::translate("CompareView", "unbekannt");
        return d.getMAC();
    }
    if (key == QLatin1String("Revision"))
        return RevisionText::named(d.getRevision());

    if (key == QLatin1String("INPorts") || key == QLatin1String("OUTPorts")) {
        const auto *q = qobject_cast<const Quennic *>(&d);
        if (!q)
            return std::nullopt;
        if (key == QLatin1String("INPorts"))
            return inputSummary(q->getPorts_In(), uni);
        // The product table, not a cast, decides here whether flag bit 1 lists a port.
        return outputSummary(q->getPorts_Out(), ProductTable::of(d).family == ProductTable::Family::Dravin, uni);
    }
    // "Lüfter" is one column for two families, each with its own field.
    if (key == QStringLiteral("Lüfter")) {
        if (const auto *dr = qobject_cast<const Dravin *>(&d))
            return dr->getFan_Control();
        if (const auto *rm = qobject_cast<const QuennicRM *>(&d))
            return rm->getFanspeed();
        return std::nullopt;
    }

    // Shared by the calls below. Testing found and not the cell stops the search at the table that
    // owns the key, even if the device has the wrong class for it.
    bool found = false;
    Cell c = apply(d, nodeRules(), key, &found);
    if (found)
        return c;
    c = apply(d, quennicRules(), key, &found);
    if (found)
        return c;
    c = apply(d, psuRules(), key, &found);
    if (found)
        return c;
    c = apply(d, dravinRules(), key, &found);
    if (found)
        return c;
    // Shared texts of QuennicRM and Brontel: whichever class the object has.
    c = apply(d, rmRules(), key, &found);
    // Here the cell is tested, not found. For a Brontel and the key Piepton, rmRules sets found
    // but yields no cell; returning on found would lose the Brontel's value.
    if (c)
        return c;
    bool brontelFound = false;
    c = apply(d, brontelRules(), key, &brontelFound);
    if (brontelFound || found)
        return c;
    return apply(d, caldrixRules(), key, &found);
}

// The map's keys are port numbers from 1. Null records are left out without shifting the ports
// after them.
QMap<int, QString> portCells(const Device &d)
{
    QMap<int, QString> out;
    // Only the long records hold an output's universe list; the short ones
    // keep it in the receive universe.
    const bool rule = SettingsLayout::portRecords(d) == SettingsLayout::PortRecords::Long;
    if (const auto *rm = qobject_cast<const QuennicRM *>(&d)) {
        const QList<PortConfig *> ports = rm->getPortConfig();
        for (int i = 0; i <= 12 && i < ports.size(); ++i)
            if (ports[i])
                out.insert(i + 1, portText(*ports[i], rule));
    } else if (const auto *bl = qobject_cast<const Brontel *>(&d)) {
        const QList<PortConfig *> ports = bl->getPortConfig();
        // The first gateway's first two records are its inputs.
        const int first = SettingsLayout::laterGateway(d) ? 0 : 2;
        // Port n sits in record first + n - 1. On the first gateway port 1 is record 2 and port 8
        // is record 9; on a later one they are records 0 and 7.
        for (int n = 1; n <= 8; ++n) {
            const int i = first + n - 1;
            if (i < ports.size() && ports[i])
                out.insert(n, portText(*ports[i], rule));
        }
    }
    return out;
}

// The Quennic group is decided by a flag in the product row, so it can take in products of other
// classes. The other groups need a short code and a class name equal to the group's.
bool inFamily(const QString &group, const QString &product)
{
    const ProductTable::Product &row = ProductTable::of(product);
    // "Quennic" holds every four-port node.
    if (group == QLatin1String("Quennic"))
        return (row.compare & ProductTable::CompareFourPort) != 0;
    return row.shortCode && group == QLatin1String(row.className);
}

// A group name not in the table gives an empty string, the default of QHash::value.
QString groupCode(const QString &group)
{
    static const QHash<QString, QString> codes = {
        {QStringLiteral("Quennic"), QStringLiteral("QN")},  {QStringLiteral("QuennicPSU"), QStringLiteral("QNPSU")},
        {QStringLiteral("Dravin"), QStringLiteral("Dim")},  {QStringLiteral("QuennicRM"), QStringLiteral("RM")},
        {QStringLiteral("Brontel"), QStringLiteral("BL")},  {QStringLiteral("Caldrix"), QStringLiteral("CX")},
    };
    return codes.value(group);
}

// Wider than groupCode for one group: Quennic opens ticked for QN, QNPSU or Dim, though groupCode
// gives it QN alone.
QStringList groupOpeningCodes(const QString &group)
{
    if (group == QLatin1String("Quennic"))
        return {QStringLiteral("QN"), QStringLiteral("QNPSU"), QStringLiteral("Dim")};
    return {groupCode(group)};
}

} // namespace CompareCells

namespace CsvTable {

// Adds no outer quotes; write() does that. =A1 becomes '=A1, while -12,5 stays as it is.
QString escapeCell(const QString &text)
{
    QString out = text;
    // A NUL ends a cell's text in many readers; the table never means one.
    out.remove(QChar(0));
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    // An optional sign, digits and at most one decimal part after a point or comma: -12,5 matches,
    // -1+2 does not.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+([.,][0-9]+)?$"));
    if (!out.isEmpty()) {
        const QChar c = out.front();
        const bool formula = c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@')
                             || c == QLatin1Char('\t') || c == QLatin1Char('\r');
        // Signed numbers are exempt, or negative values would reach the spreadsheet as text.
        if (formula && !number.match(text).hasMatch())
            out.prepend(QLatin1Char('\''));
    }
    return out;
}

// The header count sets the width: a shorter row is filled with empty cells and surplus cells are
// dropped. Headers A and B with a row holding just 1 give A;B; and on the next line "1";"";.
QByteArray write(const QStringList &headers, const QList<QList<std::optional<QString>>> &rows)
{
    QString text;
    for (const QString &h : headers)
        text += h + QLatin1Char(';');
    text += QLatin1Char('\n');
    for (const auto &row : rows) {
        for (int c = 0; c < headers.size(); ++c) {
            // The index is checked before reading, as a row may be shorter than the headers.
            const std::optional<QString> v = c < row.size() ? row[c] : std::nullopt;
            text += QLatin1Char('"') + (v ? escapeCell(*v) : QString()) + QStringLiteral("\";");
        }
        text += QLatin1Char('\n');
    }
    return text.toUtf8();
}

} // namespace CsvTable
