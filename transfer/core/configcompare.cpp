#include "configcompare.h"

#include "bussettingspacket.h"
#include "dimmersettingspacket.h"
#include "fieldvalue.h"
#include "packetchange.h"
#include "portsettingspacket.h"
#include "settingspacket.h"

#include "model/wire/codetables.h"
#include "model/wire/settingslayout.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"

#include <QHash>

#include <cmath>
#include <array>

using CodeTables::CodedField;
using FieldValue::Reading;

namespace {

// A number field judged as the packet carries it: `width` bits, read by the
// device as `reading` (an older file's unsigned spelling of a signed field
// is the same byte; a value the field cannot hold goes as the nearest).
bool differs(qint64 a, qint64 b, int width, Reading reading = Reading::Unsigned)
{
    return !FieldValue::same(a, b, width, reading);
}

bool startsWith6(const QString &revision)
{
    return revision.startsWith(QLatin1Char('6'));
}

// Two texts of a coded field are equal when they are, or when both are in
// the field's table and send the same code.
bool codedEqual(CodedField field, const QString &a, const QString &b)
{
    if (a == b)
        return true;
    const CodeTables::CodeTable &table = CodeTables::tableOf(field);
    const std::optional<int> x = table.code(a);
    const std::optional<int> y = table.code(b);
    return x && y && *x == *y;
}

// What the supply block sends: the value times a factor, the fraction
// dropped, as a byte carries it.
quint32 sentScaled(float value, int factor)
{
    const float scaled = value * float(factor);
    if (std::isnan(scaled))
        return 0;
    return FieldValue::fit(qint64(qBound(-1e15f, scaled, 1e15f)), 8).bits;
}

// The differing rows in check order, each with the packets (`part`, at
// the time it is added) that carry what it names.
class Rows
{
public:
    void add(const QString &name, bool differs)
    {
        if (differs) {
            names.append(name);
            parts.append(part);
        }
    }
    QStringList names;
    QList<unsigned> parts;
    unsigned part = PacketChange::Settings;
};

// Sets the rows' packets for a scope and puts the former back.
class PartScope
{
public:
    PartScope(Rows &rows, unsigned part) : r(rows), was(rows.part) { r.part = part; }
    ~PartScope() { r.part = was; }
    PartScope(const PartScope &) = delete;
    PartScope &operator=(const PartScope &) = delete;

private:
    Rows &r;
    unsigned was;
};

QString n(const char *prefix, qsizetype index, const char *suffix)
{
    return QLatin1String(prefix) + QString::number(index + 1) + QLatin1String(suffix);
}

template <typename T>
const T *as(const Device &d)
{
    return qobject_cast<const T *>(&d);
}

bool has(const Device &d, ProductTable::CompareBlock block)
{
    return (ProductTable::of(d).compare & block) != 0;
}

void compareAddress(Rows &r, const Device &c, const Device &d, bool compareMode)
{
    const QString newIp = c.getNew_IP();
    if (!newIp.isEmpty()) {
        if (newIp != d.getIP())
            r.add(QStringLiteral("IP"), true);
        else if (compareMode)
            r.add(QStringLiteral("IP"), c.getIP() != d.getIP());
    } else if (compareMode) {
        r.add(QStringLiteral("IP"), c.getIP() != d.getIP());
    }
}

void compareNetwork(Rows &r, const NetworkNode &c, const NetworkNode &d, bool compareMode)
{
    r.add(QStringLiteral("Art3Net"), differs(c.getArtnet3_net(), d.getArtnet3_net(), 8, Reading::Signed));
    if (compareMode)
        r.add(QStringLiteral("IPmode"), !codedEqual(CodedField::IPmode, c.getIPmode(), d.getIPmode()));
    r.add(QStringLiteral("Subnet"), c.getSubnet() != d.getSubnet());
    r.add(QStringLiteral("Gateway"), c.getGateway() != d.getGateway());
    r.add(QStringLiteral("Network Protocol"), c.getProtocol() != d.getProtocol());
    r.add(QStringLiteral("Network TX Rate"), !codedEqual(CodedField::Net_rate, c.getNet_rate(), d.getNet_rate()));
    r.add(QStringLiteral("Net Timeout"), c.getTimeout() != d.getTimeout());
}

// The object whose identity the packets to `d` were built in (the device
// as it reported itself, else the copy): fields are judged in that layout.
template <typename T>
const T &judgedLayout(const T &c, const T &d)
{
    return static_cast<const T &>(SettingsLayout::layoutSource(c, d));
}

// Break and mark-after-break as the settings packet writes them.
int sentTiming(const Device &copy, int value)
{
    return SettingsLayout::breakInTens(copy) ? value / 10 : value;
}

// Bytes 8 and 9 of the first four port blocks left out.
QByteArray withoutOutputFlags(const QByteArray &ports)
{
    QByteArray out;
    for (qsizetype i = 0; i < ports.size(); ++i) {
        const qsizetype inBlock = i % 10;
        if (i < 40 && (inBlock == 8 || inBlock == 9))
            continue;
        out.append(ports.at(i));
    }
    return out;
}

void compareFourPort(Rows &r, const Quennic &c, const Quennic &d)
{
    const auto &layout = judgedLayout(c, d);
    const bool rev6 = startsWith6(layout.getRevision());
    r.add(QStringLiteral("Break length"), differs(sentTiming(layout, c.getBreaktime()), sentTiming(layout, d.getBreaktime()), 16));
    r.add(QStringLiteral("MAB length"), differs(sentTiming(layout, c.getMAB()), sentTiming(layout, d.getMAB()), 16));
    // The input time-outs are compared too: the reader keeps them as the
    // device reports them, so the copy and the reply agree on every byte.
    if (!has(c, ProductTable::ComparePsu) && !rev6)
        r.add(QStringLiteral("Ports IN"), c.getPorts_In() != d.getPorts_In());
    if (!rev6 && c.getPorts_Out() != d.getPorts_Out())
        r.add(QStringLiteral("Ports OUT"),
              withoutOutputFlags(c.getPorts_Out()) != withoutOutputFlags(d.getPorts_Out()));
    r.add(QStringLiteral("DMX Frames/s"), differs(c.getDMX_frames(), d.getDMX_frames(), 8));
    r.add(QStringLiteral("DMX length"), differs(c.getDMX_len(), d.getDMX_len(), 16));
    r.add(QStringLiteral("FrontLED"), c.getFrontLED() != d.getFrontLED());
    r.add(QStringLiteral("Contrast"), differs(c.getContrast(), d.getContrast(), 8));
    r.add(QStringLiteral("Default Screen"), c.getDef_screen() != d.getDef_screen());
}

void compareGeneral(Rows &r, const RDMDevice &c, const RDMDevice &d)
{
    const bool ostavix = has(c, ProductTable::CompareMonitor);
    const bool caldrix = has(c, ProductTable::CompareRailController);
    r.add(QStringLiteral("Screensaver Time"),
          !codedEqual(CodedField::Screentimeout, c.getScreentimeout(), d.getScreentimeout()));
    r.add(QStringLiteral("Menu Timeout"), !codedEqual(CodedField::Menutimeout, c.getMenutimeout(), d.getMenutimeout()));
    if (!caldrix) {
        const bool zeroOff = c.getPIN() == QLatin1String("0") && d.getPIN() == QLatin1String("off");
        r.add(QStringLiteral("PIN"), c.getPIN() != d.getPIN() && !zeroOff);
    }
    // With the speed automatic the packet carries neither speed nor duplex:
    // what the device then reports is its own.
    const bool manual = !c.getEthspeed_auto();
    if (c.getEthspeed_auto() != d.getEthspeed_auto())
        r.add(QStringLiteral("Ethernet speed"), true);
    else
        r.add(QStringLiteral("Ethernet speed"), manual && c.getEthspeed() != d.getEthspeed() && c.getEthspeed() != 1000);
    r.add(QStringLiteral("Ethernet duplex"), manual && c.getEthduplex() != d.getEthduplex());
    r.add(QStringLiteral("Screensaver Events"), c.getScreenevents() != d.getScreenevents());
    r.add(QStringLiteral("sACN Draft"), c.getACNdraft() != d.getACNdraft());
    r.add(QStringLiteral("ArtNet as Broadcast"), c.getArtnet_broad() != d.getArtnet_broad());
    r.add(QStringLiteral("Debug"), c.getDebug() != d.getDebug());
    r.add(QStringLiteral("RX Checksum enabled"), c.getRX_checksum() != d.getRX_checksum());
    r.add(QStringLiteral("TX Checksum enabled"), c.getTX_checksum() != d.getTX_checksum());
    r.add(QStringLiteral("DNS-SD"), c.getDNS_discovery() != d.getDNS_discovery());
    r.add(QStringLiteral("Telnet"), c.getTelnet() != d.getTelnet());
    r.add(QStringLiteral("RDM over Ethernet"), c.getRDMoE() != d.getRDMoE());
    if (c.getRDMoE() == 2) {
        r.add(QStringLiteral("RDMNet Brokermode"), c.getBrokermode() != d.getBrokermode());
        if (d.getBrokermode() == 1) {
            r.add(QStringLiteral("RDMNet BrokerIP"), c.getBroker_IP() != d.getBroker_IP());
            r.add(QStringLiteral("RDMNet BrokerPort"), differs(c.getBroker_port(), d.getBroker_port(), 16));
        }
        r.add(QStringLiteral("RDMNet Scope"), c.getScope() != d.getScope());
    }
    r.add(QStringLiteral("mDNS"), c.getMDNS() != d.getMDNS());
    if (!ostavix && !caldrix) {
        r.add(QStringLiteral("RDM Options"), c.getRDMoption() != d.getRDMoption());
        r.add(QStringLiteral("RDM Discovery Interval"), differs(c.getDiscovery_interv(), d.getDiscovery_interv(), 16));
    }
    r.add(QStringLiteral("Network Protocol length"), differs(c.getNet_len(), d.getNet_len(), 16));
    // Every product's settings packet carries the syslog target.
    const bool addressDiffers = c.getSyslog_IP() != d.getSyslog_IP() && !c.getSyslog_IP().isEmpty();
    r.add(QStringLiteral("Syslog IP/Port"), addressDiffers || differs(c.getSyslog_port(), d.getSyslog_port(), 16));
    r.add(QStringLiteral("Syslog level"), !codedEqual(CodedField::Log_prio, c.getLog_prio(), d.getLog_prio()));
    r.add(QStringLiteral("Log source"), c.getLog_src() != d.getLog_src());
    r.add(QStringLiteral("Log target"), c.getLog_target() != d.getLog_target());
    r.add(QStringLiteral("2nd Art-Net IP"), c.getArtnet2ip_index() != d.getArtnet2ip_index());
    r.add(QStringLiteral("Art-Net4"), c.getArtnet4() != d.getArtnet4());
    r.add(QStringLiteral("Channel Priority Enable"), c.getChPrio() != d.getChPrio());
    r.add(QStringLiteral("DNS IP-Address"), c.getDNS() != d.getDNS());
    // Judged as the packet carries it into the device's form.
    const QString domain = SettingsPacket::domainAsCarried(c, d);
    const bool localPair = domain == QLatin1String("local;local") && d.getDomain() == QLatin1String("local;");
    r.add(QStringLiteral("Domain"), domain != d.getDomain() && !localPair);
}

void comparePsuOutput(Rows &r, int output, const PSUSetup *c, const PSUSetup *d)
{
    if (!c || !d)
        return;
    const QString prefix = QStringLiteral("PSU%1 ").arg(output);
    r.add(prefix + QLatin1String("Maximum Current"), sentScaled(c->getMax_Current(), 10) != sentScaled(d->getMax_Current(), 10));
    r.add(prefix + QLatin1String("DMX-Channel"), differs(c->getChannel(), d->getChannel(), 16));
    r.add(prefix + QLatin1String("Controlmode"), c->getCtrlmode() != d->getCtrlmode());
}

void comparePsu(Rows &r, const QuennicPSU &c, const QuennicPSU &d)
{
    r.add(QStringLiteral("Warn_Temperature"), differs(c.getTemp_Warn(), d.getTemp_Warn(), 8));
    r.add(QStringLiteral("Turnoff_Temperature"), differs(c.getTemp_Shut(), d.getTemp_Shut(), 8));
    r.add(QStringLiteral("Overload Turnoff Time"),
          sentScaled(c.getOverload_Shuttime(), 2) != sentScaled(d.getOverload_Shuttime(), 2));
    comparePsuOutput(r, 1, c.getPSU1(), d.getPSU1());
    if (judgedLayout(c, d).getDeviceInfo().getCPUboard().contains(QLatin1String("QUV-71"))) {
        comparePsuOutput(r, 2, c.getPSU2(), d.getPSU2());
        comparePsuOutput(r, 3, c.getPSU3(), d.getPSU3());
        comparePsuOutput(r, 4, c.getPSU4(), d.getPSU4());
    }
}

// A relay's manual level is one flag of the dimmer packet: on or off.
bool relayManualDiffers(const RelaySetup &c, const RelaySetup &d)
{
    return (c.getManual_Lvl() != 0) != (d.getManual_Lvl() != 0);
}

void compareRelay(Rows &r, const char *prefix, qsizetype i, const RelaySetup &c, const RelaySetup &d,
                  bool dmxJoined, bool optional)
{
    // A channel's relay carries a 16-bit address and a byte of level, an
    // optional relay a 14-bit address and 16 bits of level.
    const int addressBits = optional ? 14 : 16;
    const int levelBits = optional ? 16 : 8;
    r.add(n(prefix, i, " Backup Level"), c.getBackup_Lvl() != d.getBackup_Lvl());
    if (!dmxJoined)
        r.add(n(prefix, i, " DMX-Address"), differs(c.getDMX_Addr(), d.getDMX_Addr(), addressBits));
    r.add(n(prefix, i, " Switch Level"), differs(c.getSwitch_Lvl(), d.getSwitch_Lvl(), levelBits));
    r.add(n(prefix, i, " Manual Level"), relayManualDiffers(c, d));
}

void compareDimmerChannel(Rows &r, qsizetype i, const DimmerSetup &c, const DimmerSetup &d, bool dmxJoined)
{
    r.add(n("Dimmer ", i, " Backup Level"), differs(c.getBackup_Lvl(), d.getBackup_Lvl(), 8));
    r.add(n("Dimmer ", i, " Baseload"), c.getBaseload() != d.getBaseload());
    r.add(n("Dimmer ", i, " Bypass"), c.getBypass() != d.getBypass());
    r.add(n("Dimmer ", i, " Dimmer curve"), !codedEqual(CodedField::Dim_Curve, c.getDim_Curve(), d.getDim_Curve()));
    if (!dmxJoined)
        r.add(n("Dimmer ", i, " DMX-Address"), differs(c.getDMX_Addr(), d.getDMX_Addr(), 16));
    r.add(n("Dimmer ", i, " Fade-In Time"), !codedEqual(CodedField::Fade_In, c.getFade_In(), d.getFade_In()));
    r.add(n("Dimmer ", i, " Fade-Out Time"), !codedEqual(CodedField::Fade_Out, c.getFade_Out(), d.getFade_Out()));
    r.add(n("Dimmer ", i, " 16bitFlag"), c.getFlag16Bit() != d.getFlag16Bit());
    r.add(n("Dimmer ", i, " Maximum Level"), differs(c.getMax_Lvl(), d.getMax_Lvl(), 8));
    r.add(n("Dimmer ", i, " Minimum Level"), differs(c.getMin_Lvl(), d.getMin_Lvl(), 8));
    r.add(n("Dimmer ", i, " Dimmer mode"), c.getMode_Dim() != d.getMode_Dim());
    r.add(n("Dimmer ", i, " Priority"), c.getPriority() != d.getPriority());
    r.add(n("Dimmer ", i, " Switch Level"), differs(c.getSwitch_Lvl(), d.getSwitch_Lvl(), 8));
    r.add(n("Dimmer ", i, " Manual Level"), differs(c.getManual_Lvl(), d.getManual_Lvl(), 8));
}

void compareDimmer(Rows &r, const Dravin &c, const Dravin &d)
{
    r.add(QStringLiteral("DemoMode"), c.getDemo() != d.getDemo());
    r.add(QStringLiteral("Frequency adjust"), c.getFreq_Adjust() != d.getFreq_Adjust());
    PartScope dimmer(r, PacketChange::Settings | PacketChange::Dimmer);
    // Both packets carry the two join flags.
    r.add(QStringLiteral("Join Settings"), c.getJoin_Setting() != d.getJoin_Setting());
    r.add(QStringLiteral("Join DMX-Address"), c.getJoin_DMX() != d.getJoin_DMX());
    r.part = PacketChange::Dimmer;
    r.add(QStringLiteral("Dimmer Type"), c.getDim_type() != d.getDim_type());
    r.add(QStringLiteral("Nominal voltage"), differs(c.getVoltage_nom(), d.getVoltage_nom(), 16));
    r.add(QStringLiteral("Phase connections L1"), c.getPhase_con1() != d.getPhase_con1());
    r.add(QStringLiteral("Phase connections L2"), c.getPhase_con2() != d.getPhase_con2());
    r.add(QStringLiteral("Phase connections L3"), c.getPhase_con3() != d.getPhase_con3());
    r.add(QStringLiteral("Maximum current L1"), differs(c.getMax_Current1(), d.getMax_Current1(), 8));
    r.add(QStringLiteral("Maximum current L2"), differs(c.getMax_Current2(), d.getMax_Current2(), 8));
    r.add(QStringLiteral("Maximum current L3"), differs(c.getMax_Current3(), d.getMax_Current3(), 8));
    r.add(QStringLiteral("Sum Maximum current"), differs(c.getMax_Current(), d.getMax_Current(), 8));
    r.add(QStringLiteral("Failmask"), c.getFailmask() != d.getFailmask());
    r.add(QStringLiteral("Failinvert"), c.getFailinvert() != d.getFailinvert());
    r.add(QStringLiteral("Maximum current per cube"), differs(c.getMax_CurPerCube(), d.getMax_CurPerCube(), 8, Reading::Signed));
    r.add(QStringLiteral("Offset"), c.getOffset() != d.getOffset());
    r.add(QStringLiteral("BypassTime Relay"), differs(c.getBypass_Time(), d.getBypass_Time(), 16));
    r.add(QStringLiteral("BypassLevel Relay"), differs(c.getBypass_lvl(), d.getBypass_lvl(), 16));
    r.add(QStringLiteral("SyncTime"), c.getSync_Time() != d.getSync_Time());
    r.add(QStringLiteral("JitterTime"), c.getJit_Time() != d.getJit_Time());
    r.part = PacketChange::Settings;
    r.add(QStringLiteral("Fan control"), !codedEqual(CodedField::Fan_Control, c.getFan_Control(), d.getFan_Control()));
    r.part = PacketChange::Dimmer;

    const QList<DimmerSetup *> cd = c.getDimmerSetup(), dd = d.getDimmerSetup();
    const QList<RelaySetup *> cr = c.getRelaySetup(), dr = d.getRelaySetup();
    const QList<RelaySetup *> co = c.getOptRelaySetup(), dop = d.getOptRelaySetup();
    for (qsizetype i = 0; i < cd.size() && i < dd.size(); ++i) {
        const bool joined = c.getJoin_Setting() != 0 && d.getJoin_Setting() == 1 && i != 0;
        const bool dmxJoined = c.getJoin_DMX() != 0 && d.getJoin_DMX() == 1 && i != 0;
        const bool hasOpt = i <= 2 && i < co.size() && i < dop.size();
        if (joined) {
            // A joined channel's relay keeps its own manual flag.
            if (i < cr.size() && i < dr.size())
                r.add(n("Relay ", i, " Manual Level"), relayManualDiffers(*cr[i], *dr[i]));
            if (hasOpt)
                compareRelay(r, "OptRelay ", i, *co[i], *dop[i], false, true);
            continue;
        }
        compareDimmerChannel(r, i, *cd[i], *dd[i], dmxJoined);
        if (i < cr.size() && i < dr.size())
            compareRelay(r, "Relay ", i, *cr[i], *dr[i], dmxJoined, false);
        if (hasOpt)
            compareRelay(r, "OptRelay ", i, *co[i], *dop[i], false, true);
    }
}

// The forms in which a device takes its port records: a column of the port
// rows. The port packet's long records (the four-port node "6" with eight
// universe bytes, the rail-mount node and the gateway with 32) and its
// short ones, the first gateway's settings zone and the rail controller's
// buffer blocks in its settings packet.
enum RecordForm {
    Node3Long,
    RailMountLong,
    RailMountShort,
    GatewayLong,
    GatewayShort,
    GatewayZone,
    BufferBlocks,
    RecordFormCount
};

// When a form carries a row's field: always, never, or only for some of its
// records (the zone's inputs are records 0 and 1, its outputs 2 to 9; a
// buffer's transmit block goes while the copy's buffer is an input, its
// receive block while it is an output).
enum Carried : quint8 {
    Never,
    Always,
    ZoneOutputs,
    ZoneInTimeouts, // the inputs and outputs 3 to 8 (records 4 to 9)
    BufferInput,
    BufferOutput,
};

// How the device takes its records: the form, the record's index, its
// timing rules.
struct PortContext
{
    RecordForm form = RailMountShort;
    qsizetype record = 0;
    PortSettingsPacket::Timing rules = PortSettingsPacket::Timing::QuennicRM;
};

// One compared field of a port record: the row's name after the port's
// label, whether the two records differ in it as the form carries it, and
// per form whether it carries the field.
struct PortRow
{
    const char *suffix;
    bool (*differs)(const PortConfig &, const PortConfig &, const PortContext &);
    std::array<Carried, RecordFormCount> carried;
};

template <auto Get>
bool fieldDiffers(const PortConfig &c, const PortConfig &d, const PortContext &)
{
    return (c.*Get)() != (d.*Get)();
}

// A number field of the port record as the port packet carries it.
template <auto Get, int Width>
bool numberDiffers(const PortConfig &c, const PortConfig &d, const PortContext &)
{
    return differs((c.*Get)(), (d.*Get)(), Width);
}

bool inBlocks(const PortContext &x)
{
    return x.form == GatewayZone || x.form == BufferBlocks;
}

// A time-out: a byte the device reads signed in the port packet, 16 bits
// in the settings packet's port blocks.
template <auto Get>
bool timeoutDiffers(const PortConfig &c, const PortConfig &d, const PortContext &x)
{
    return inBlocks(x) ? differs((c.*Get)(), (d.*Get)(), 16) : differs((c.*Get)(), (d.*Get)(), 8, Reading::Signed);
}

// A timing as the port packet sends it: the same time in the device's unit
// is no difference, nor a time the device's unit table holds no bytes for
// (the packet sends the device's own, and the Update names the copy's).
template <PortTiming Which>
bool timingDiffers(const PortConfig &c, const PortConfig &d, const PortContext &x)
{
    if (PortSettingsPacket::sameTiming(c, d, Which, x.rules))
        return false;
    const ReportedTiming &reported = d.reported(Which);
    const bool devicesOwn = reported.known && reported.text == d.timing(Which);
    return !devicesOwn || PortSettingsPacket::timingOf(c, reported, Which, x.rules).has_value();
}

// The long records carry the transmit universe without its sub-net.
bool txDiffers(const PortConfig &c, const PortConfig &d, const PortContext &x)
{
    const bool sub = x.form != Node3Long && x.form != RailMountLong && x.form != GatewayLong;
    return (sub && differs(c.getTX_Sub(), d.getTX_Sub(), 16)) || differs(c.getTX_Uni(), d.getTX_Uni(), 16);
}

bool rxDiffers(const PortConfig &c, const PortConfig &d, const PortContext &)
{
    return differs(c.getRX_Sub(), d.getRX_Sub(), 16) || differs(c.getRX_Uni(), d.getRX_Uni(), 16);
}

// In check order; columns as `RecordForm`. A form carries the 16-bit merge
// word or the 32-bit one, never both, so one port never has two merge rows.
constexpr Carried A = Always, N = Never;
const PortRow PortRows[] = {
    {" Config IN/OUT", fieldDiffers<&PortConfig::getPort_Conf>, {A, A, A, A, A, A, A}},
    {" IN-Timeout", timeoutDiffers<&PortConfig::getIn_Timeout>, {A, A, A, A, A, ZoneInTimeouts, BufferInput}},
    {" OUT-Timeout", timeoutDiffers<&PortConfig::getOut_Timeout>, {A, A, A, A, A, ZoneOutputs, BufferOutput}},
    {" TX-Mode", fieldDiffers<&PortConfig::getTX_Mode>, {A, A, A, A, A, N, N}},
    {" Mergemode", fieldDiffers<&PortConfig::getMergemode>, {N, N, A, N, A, ZoneOutputs, N}},
    {" Universe Receive", rxDiffers, {N, N, A, N, A, ZoneOutputs, BufferOutput}},
    {" Universe Transmit", txDiffers, {A, A, A, A, A, A, BufferInput}},
    {" Break_Time", timingDiffers<PortTiming::Break>, {A, A, A, A, A, N, N}},
    {" MAB_Time", timingDiffers<PortTiming::MAB>, {A, A, A, A, A, N, N}},
    {" MBB_Time", timingDiffers<PortTiming::MBB>, {A, A, A, A, A, N, N}},
    {" Protocol length", numberDiffers<&PortConfig::getProt_len, 16>, {A, A, A, A, A, N, N}},
    {" Protocol stretch", timingDiffers<PortTiming::Prot_stretch>, {A, A, A, A, A, N, N}},
    {" DMX startcode", fieldDiffers<&PortConfig::getDMX_startcode>, {A, A, A, A, A, N, N}},
    {" RDM_enable", fieldDiffers<&PortConfig::getrdm>, {A, A, A, A, A, N, N}},
    {" RDM Discovery", fieldDiffers<&PortConfig::getrdm_disc>, {A, A, A, A, A, N, N}},
    {" Priority", fieldDiffers<&PortConfig::getPriority>, {A, A, A, A, A, A, BufferOutput}},
    {" Out Mode", fieldDiffers<&PortConfig::getRX_Mode>, {A, A, A, A, A, N, N}},
    {" Universes Receive", fieldDiffers<&PortConfig::getUniverses>, {A, A, N, A, N, N, N}},
    {" Mergemode", fieldDiffers<&PortConfig::getMergev2>, {A, A, N, A, N, N, N}},
    {" Patching", fieldDiffers<&PortConfig::getPatchflags>, {A, A, N, A, N, N, N}},
    // The rail-mount node's records carry no input priority it reports.
    {" DMX-IN Priority", fieldDiffers<&PortConfig::getDMXInPriority>, {A, N, N, A, N, ZoneOutputs, BufferInput}},
};

// Whether the form carries the field of the copy's record.
bool carries(Carried when, const PortContext &x, const PortConfig &copy)
{
    switch (when) {
    case Never: return false;
    case Always: return true;
    case ZoneOutputs: return x.record >= 2;
    case ZoneInTimeouts: return x.record < 2 || x.record >= 4;
    case BufferInput: return copy.getPort_Conf() != 0;
    case BufferOutput: return copy.getRX_Mode() != 0 || copy.getRX_Uni() != 0;
    }
    return false;
}

// Adds the rows of one record pair whose field the form carries.
void comparePort(Rows &r, const QString &label, const PortConfig &c, const PortConfig &d, const PortContext &context)
{
    for (const PortRow &row : PortRows) {
        if (carries(row.carried[context.form], context, c))
            r.add(label + QLatin1String(row.suffix), row.differs(c, d, context));
    }
}

QString portLabel(const char *prefix, qsizetype index)
{
    return n(prefix, index, "");
}

// The port rows are compared where an Update can carry the copy's records
// to the device as it reported itself: records its firmware takes none of,
// or that mean other ports or fields there, are named by the Update and
// left as the device has them, so no Send could clear a row of them. What
// a device never heard from takes is not known: its records are compared.
bool portsCompared(const Device &copy, const Device &device)
{
    return !SettingsLayout::reportedItself(device) || PacketChange::portsNotTaken(copy, device).isEmpty();
}

void compareNode3(Rows &r, const Quennic3 &c, const Quennic3 &d)
{
    r.add(QStringLiteral("Diplay Rotation"), c.getDisplayRotate() != d.getDisplayRotate());
    r.add(QStringLiteral("Encoder invert"), c.getEncoderInvert() != d.getEncoderInvert());
    if (!portsCompared(c, d))
        return;
    PortContext context{Node3Long, 0, PortSettingsPacket::timingRules(judgedLayout(c, d))};
    const PartScope ports(r, PacketChange::Ports);
    const QList<PortConfig *> cp = c.getPortConfig(), dp = d.getPortConfig();
    for (qsizetype i = 0; i < cp.size() && i < dp.size(); ++i) {
        context.record = i;
        comparePort(r, portLabel("Port", i), *cp[i], *dp[i], context);
    }
}

// The rail-mount node's ports 14 to 16 are not configurable.
constexpr qsizetype RailMountPorts = 13;

void compareRailMount(Rows &r, const QuennicRM &c, const QuennicRM &d)
{
    r.add(QStringLiteral("Patching_enable"), c.getRanging() != d.getRanging());
    r.add(QStringLiteral("Fanspeed"), !codedEqual(CodedField::QuennicRM_Fanspeed, c.getFanspeed(), d.getFanspeed()));
    r.add(QStringLiteral("FrontLED"), c.getFront_LED() != d.getFront_LED());
    r.add(QStringLiteral("Beep"), c.getBeep() != d.getBeep());
    r.add(QStringLiteral("Multimerge"), c.getMultimerge() != d.getMultimerge());
    const auto &layout = judgedLayout(c, d);
    // FTP is read and sent only where the flag layout keeps it, and the
    // copy's only where its own firmware keeps it too.
    if (SettingsPacket::sendsCopyFtp(c, d))
        r.add(QStringLiteral("FTP"), c.getFTP() != d.getFTP());
    r.add(QStringLiteral("Default Screen"), c.getDef_Screen() != d.getDef_Screen());
    if (!portsCompared(c, d))
        return;
    const bool longRecords = PortSettingsPacket::layoutOf(layout) == PortSettingsPacket::Layout::Long;
    PortContext context{longRecords ? RailMountLong : RailMountShort, 0, PortSettingsPacket::timingRules(layout)};
    const PartScope ports(r, PacketChange::Ports);
    const QList<PortConfig *> cp = c.getPortConfig(), dp = d.getPortConfig();
    for (qsizetype i = 0; i < cp.size() && i < dp.size() && i < RailMountPorts; ++i) {
        context.record = i;
        comparePort(r, portLabel("Port", i), *cp[i], *dp[i], context);
    }
}

// The form in which a gateway takes its records: its settings zone, or the
// port packet's long or short records.
RecordForm gatewayForm(const Device &layout)
{
    if (SettingsLayout::gatewayPorts(layout) == SettingsLayout::GatewayPorts::InSettingsZone)
        return GatewayZone;
    return PortSettingsPacket::layoutOf(layout) == PortSettingsPacket::Layout::Long ? GatewayLong : GatewayShort;
}

void compareGateway(Rows &r, const Brontel &c, const Brontel &d)
{
    const auto &layout = judgedLayout(c, d);
    const bool later = SettingsLayout::laterGateway(layout);
    // FTP is read and sent only where the flag layout keeps it, and the
    // copy's only where its own firmware keeps it too.
    if (SettingsPacket::sendsCopyFtp(c, d))
        r.add(QStringLiteral("FTP"), c.getFTP() != d.getFTP());
    r.add(QStringLiteral("Patching_enable"), c.getRanging() != d.getRanging());
    r.add(QStringLiteral("Multimerge"), c.getMultimerge() != d.getMultimerge());
    r.add(QStringLiteral("Beep"), c.getBeep() != d.getBeep());
    // The later gateways report these three but take them in no packet.
    if (!later) {
        r.add(QStringLiteral("Break_length"), differs(c.getBreak(), d.getBreak(), 16));
        r.add(QStringLiteral("MAB_length"), differs(c.getMAB(), d.getMAB(), 16));
    }
    const bool fanOff = d.getFanspeed() == QLatin1String("Off") && c.getFanspeed().isEmpty();
    r.add(QStringLiteral("Fanspeed"),
          !fanOff && !codedEqual(CodedField::Brontel_Fanspeed, c.getFanspeed(), d.getFanspeed()));
    if (!later)
        r.add(QStringLiteral("DMX Frames/s"), differs(c.getDMX_Frames(), d.getDMX_Frames(), 8));
    // A filter of the other generation's form goes in no packet (the Update
    // names it).
    if (SettingsPacket::sendsCopyFilter(c, d))
        r.add(QStringLiteral("Filter"), !codedEqual(CodedField::Filter, c.getFilter(), d.getFilter()));
    r.add(QStringLiteral("BL_Remoteprotocol"), c.getBL_remote() != d.getBL_remote());
    r.add(QStringLiteral("Remote Timeout"), c.getRemoteTimeout() != d.getRemoteTimeout());
    r.add(QStringLiteral("Remote IP"), c.getRemoteIP() != d.getRemoteIP());
    r.add(QStringLiteral("Profibus Address"), differs(c.getPB_Address(), d.getPB_Address(), 8));
    r.add(QStringLiteral("Buffer mode"), c.getPB_Buffermode() != d.getPB_Buffermode());
    r.add(QStringLiteral("Cuemem_Controlmode"), !codedEqual(CodedField::SLMode, c.getSLMode(), d.getSLMode()));
    r.add(QStringLiteral("Cuemem_Savebuffer"),
          !codedEqual(CodedField::SLXSavebuffer, c.getSLXSavebuffer(), d.getSLXSavebuffer()));
    r.add(QStringLiteral("Cuemem_TargetOutbuffers"), c.getSLXOutbuffer() != d.getSLXOutbuffer());
    r.add(QStringLiteral("Cue-in time"), differs(c.getSLXTime_In(), d.getSLXTime_In(), 8));
    r.add(QStringLiteral("Cue-out time"), differs(c.getSLXTime_Out(), d.getSLXTime_Out(), 8));
    r.add(QStringLiteral("Dim-in time"), differs(c.getSLXDimTime_In(), d.getSLXDimTime_In(), 8));
    r.add(QStringLiteral("Dim-out time"), differs(c.getSLXDimTime_Out(), d.getSLXDimTime_Out(), 8));
    r.add(QStringLiteral("Dimmode timeout"),
          !codedEqual(CodedField::SLXDim_Timeout, c.getSLXDim_Timeout(), d.getSLXDim_Timeout()));
    r.add(QStringLiteral("Cuemem_dimmode"), c.getSLXDimmode() != d.getSLXDimmode());
    r.add(QStringLiteral("Cuemem_Titlepage timeout"),
          !codedEqual(CodedField::SLXPageTimeout, c.getSLXPageTimeout(), d.getSLXPageTimeout()));
    // Both later generations report and take both boxes and the filter.
    if (SettingsLayout::laterGateway(layout)) {
        r.add(QStringLiteral("Port 7 Termination"), c.getPort6Termination() != d.getPort6Termination());
        r.add(QStringLiteral("Port 8 Termination"), c.getPort7Termination() != d.getPort7Termination());
        r.add(QStringLiteral("Static_Filter"), c.getStaticFilter() != d.getStaticFilter());
    }

    // Ports the device never reports are no setting it holds: no reply
    // sets them, so no difference in them could be cleared.
    if (SettingsLayout::gatewayPorts(layout) == SettingsLayout::GatewayPorts::NotReported || !portsCompared(c, d))
        return;
    PortContext context{gatewayForm(layout), 0, PortSettingsPacket::timingRules(layout)};
    const PartScope ports(r, context.form == GatewayZone ? PacketChange::Settings : PacketChange::Ports);
    const QList<PortConfig *> cp = c.getPortConfig(), dp = d.getPortConfig();
    // The zone holds the first gateway's two inputs and eight outputs.
    constexpr qsizetype ZoneRecords = 2 + 8;
    const qsizetype count = context.form == GatewayZone ? ZoneRecords : cp.size();
    for (qsizetype i = 0; i < cp.size() && i < dp.size() && i < count; ++i) {
        QString label;
        if (later)
            label = QStringLiteral("Port%1").arg(i + 1);
        else if (i < 2)
            label = QStringLiteral("DMX-In%1").arg(i + 1);
        else
            label = QStringLiteral("Port%1").arg(i - 1);
        context.record = i;
        comparePort(r, label, *cp[i], *dp[i], context);
    }
}

void compareRailController(Rows &r, const Caldrix &c, const Caldrix &d)
{
    r.add(QStringLiteral("CXremote_enable"), c.getCX_remote() != d.getCX_remote());
    r.add(QStringLiteral("Remote IP"), c.getRemoteIP() != d.getRemoteIP());
    r.add(QStringLiteral("Remote Timeout"), differs(c.getRemoteTimeout(), d.getRemoteTimeout(), 8));
    r.add(QStringLiteral("FrontLED"), c.getFrontLED() != d.getFrontLED());
    r.add(QStringLiteral("MAnet_Remote enable"), c.getMAnetRemote() != d.getMAnetRemote());
    r.add(QStringLiteral("DemoMode"), c.getDemo() != d.getDemo());
    r.add(QStringLiteral("Patching_enable"), c.getRanging() != d.getRanging());
    // The yoke and patch fields are read signed.
    constexpr Reading S = Reading::Signed;
    PartScope bus(r, PacketChange::Bus);
    r.add(QStringLiteral("SlaveDevice count"), differs(c.getSlaveCount(), d.getSlaveCount(), 8, S));
    r.add(QStringLiteral("YokeAxis_Startaddress"), differs(c.getYoke_Start(), d.getYoke_Start(), 8, S));
    r.add(QStringLiteral("Movable_Axis_count"), differs(c.getYoke_Axis(), d.getYoke_Axis(), 8, S));
    r.add(QStringLiteral("DMX_Startaddress"), differs(c.getDMX_Start(), d.getDMX_Start(), 8, S));
    r.add(QStringLiteral("DMXchannel count"), differs(c.getDMX_Channel(), d.getDMX_Channel(), 8, S));
    r.add(QStringLiteral("Console permissions"), c.getControlMask() != d.getControlMask());
    r.add(QStringLiteral("Trigger Buffernumber"), differs(c.getMA_Buffer(), d.getMA_Buffer(), 8, S));
    r.add(QStringLiteral("Triggerchannel Send"), differs(c.getMA_TriggerSend(), d.getMA_TriggerSend(), 16));
    r.add(QStringLiteral("Triggerchannel Rec"), differs(c.getMA_TriggerRec(), d.getMA_TriggerRec(), 16));
    r.add(QStringLiteral("Profibus Masteraddress"), differs(c.getProfibusMaster(), d.getProfibusMaster(), 8));
    r.add(QStringLiteral("Baudrate"), !codedEqual(CodedField::Baud, c.getBaud(), d.getBaud()));
    r.add(QStringLiteral("Target Rotation Time"), c.getTargetRotationTime() != d.getTargetRotationTime());
    r.add(QStringLiteral("Slave_WatchdogTime"), differs(c.getWatchdogTime(), d.getWatchdogTime(), 16));

    {
        // The buffers travel in the settings packet.
        const PartScope settings(r, PacketChange::Settings);
        const QList<PortConfig *> cb = c.getBuffer(), db = d.getBuffer();
        for (qsizetype i = 0; i < cb.size() && i < db.size(); ++i)
            comparePort(r, portLabel("Buffer", i), *cb[i], *db[i], PortContext{BufferBlocks, i});
    }
    const QList<PatchDevice *> cp = c.getPatchDevice(), dp = d.getPatchDevice();
    // The count as the device reads it.
    const qint64 count = FieldValue::fit(c.getSlaveCount(), 8, S).value;
    for (qsizetype i = 0; i < count && i < cp.size() && i < dp.size(); ++i) {
        const PatchDevice &x = *cp[i], &y = *dp[i];
        r.add(n("SlaveDevice", i, " ParameterSet"), differs(x.getParam_Set(), y.getParam_Set(), 8, S));
        r.add(n("SlaveDevice", i, " DMX-Outbuffer_Yokechannels"), differs(x.getYokeBuffer(), y.getYokeBuffer(), 8, S));
        r.add(n("SlaveDevice", i, " Startaddress_Yokechannels"),
              differs(x.getYokeStartAddress(), y.getYokeStartAddress(), 16));
        r.add(n("SlaveDevice", i, " DMX-Outbuffer_Additionalchannels"),
              differs(x.getExtraCh_Buffer(), y.getExtraCh_Buffer(), 8, S));
        r.add(n("SlaveDevice", i, " Startaddress_Additionalchannels"),
              differs(x.getExtraChannelStart(), y.getExtraChannelStart(), 16));
        r.add(n("SlaveDevice", i, " Additionalchannels count"),
              differs(x.getExtraChannelCount(), y.getExtraChannelCount(), 8, S));
        r.add(n("SlaveDevice", i, " IO_Type"), differs(x.getIO_Type(), y.getIO_Type(), 8, S));
    }
}

template <typename T>
void compareSmallNode(Rows &r, const T &c, const T &d)
{
    r.add(QStringLiteral("Break length"), c.getBreaktime() != d.getBreaktime());
    r.add(QStringLiteral("MAB length"), c.getMAB() != d.getMAB());
    r.add(QStringLiteral("Ports IN"), c.getPorts_In() != d.getPorts_In());
    r.add(QStringLiteral("Ports OUT"), c.getPorts_Out() != d.getPorts_Out());
}

void compareSwitch(Rows &r, const Solvane &c, const Solvane &d)
{
    compareSmallNode(r, c, d);
    r.add(QStringLiteral("DMX Frames/s"), differs(c.getDMX_frames(), d.getDMX_frames(), 8));
    r.add(QStringLiteral("DMX length"), differs(c.getDMX_len(), d.getDMX_len(), 16));
    r.add(QStringLiteral("FrontLED"), c.getFrontLED() != d.getFrontLED());
    r.add(QStringLiteral("Contrast"), differs(c.getContrast(), d.getContrast(), 8));
    r.add(QStringLiteral("Default Screen"), c.getDef_screen() != d.getDef_screen());
}

void compareMonitor(Rows &r, const Ostavi &c, const Ostavi &d)
{
    compareSmallNode(r, c, d);
    r.add(QStringLiteral("FrontLED"), c.getFrontLED() != d.getFrontLED());
    r.add(QStringLiteral("DemoMode"), c.getDemo() != d.getDemo());
    r.add(QStringLiteral("LED Mode"), c.getLED_linear() != d.getLED_linear() || c.getLED_sync() != d.getLED_sync());
    r.add(QStringLiteral("Contrast"), differs(c.getContrast(), d.getContrast(), 8));
}

} // namespace

bool ConfigCompare::comparesSettings(const QString &productType)
{
    return ProductTable::of(productType).compare != 0;
}

bool ConfigCompare::isProductClass(const Device &device)
{
    const ProductTable::Product &row = ProductTable::of(device);
    const QByteArray cls = device.metaObject()->className();
    if (row.className) {
        if ((row.compare & ProductTable::CompareNode3) && startsWith6(device.getRevision()))
            return cls == "Quennic3";
        return cls == row.className;
    }
    // The maker's other products stay nodes.
    return qobject_cast<const NetworkNode *>(&device) != nullptr;
}

namespace {

Rows compared(const Device &copy, const Device &device, bool compareMode)
{
    Rows r;
    if (copy.getIP().contains(QLatin1String("Added")))
        return r;
    compareAddress(r, copy, device, compareMode);
    {
        const PartScope names(r, PacketChange::Names);
        r.add(QStringLiteral("Longname"), copy.getLongname() != device.getLongname());
        r.add(QStringLiteral("Shortname"), copy.getShortname() != device.getShortname());
        r.add(QStringLiteral("Location"), copy.getLocation() != device.getLocation());
    }

    if (!ConfigCompare::comparesSettings(copy.getProduct_type()))
        return r;
    // A block reads only what both objects carry: a copy taken before its
    // device was promoted (or the reverse) has only the common levels.
    const auto *cn = as<RDMDevice>(copy);
    const auto *dn = as<RDMDevice>(device);
    if (!cn || !dn)
        return r;
    compareNetwork(r, *cn, *dn, compareMode);

    using namespace ProductTable;
    if (has(copy, CompareFourPort) && as<Quennic>(copy) && as<Quennic>(device))
        compareFourPort(r, *as<Quennic>(copy), *as<Quennic>(device));

    compareGeneral(r, *cn, *dn);

    if (has(copy, ComparePsu) && as<QuennicPSU>(copy) && as<QuennicPSU>(device))
        comparePsu(r, *as<QuennicPSU>(copy), *as<QuennicPSU>(device));
    if (has(copy, CompareDimmer) && as<Dravin>(copy) && as<Dravin>(device))
        compareDimmer(r, *as<Dravin>(copy), *as<Dravin>(device));
    if (has(copy, CompareNode3) && startsWith6(copy.getRevision()) && as<Quennic3>(copy)
        && as<Quennic3>(device))
        compareNode3(r, *as<Quennic3>(copy), *as<Quennic3>(device));
    if (has(copy, CompareRailMount) && as<QuennicRM>(copy) && as<QuennicRM>(device))
        compareRailMount(r, *as<QuennicRM>(copy), *as<QuennicRM>(device));
    if (has(copy, CompareGateway) && as<Brontel>(copy) && as<Brontel>(device))
        compareGateway(r, *as<Brontel>(copy), *as<Brontel>(device));
    if (has(copy, CompareRailController) && as<Caldrix>(copy) && as<Caldrix>(device))
        compareRailController(r, *as<Caldrix>(copy), *as<Caldrix>(device));
    if (has(copy, CompareSwitch) && as<Solvane>(copy) && as<Solvane>(device))
        compareSwitch(r, *as<Solvane>(copy), *as<Solvane>(device));
    if (has(copy, CompareMonitor) && as<Ostavi>(copy) && as<Ostavi>(device))
        compareMonitor(r, *as<Ostavi>(copy), *as<Ostavi>(device));
    return r;
}

} // namespace

QStringList ConfigCompare::differences(const Device &copy, const Device &device, bool compareMode)
{
    return compared(copy, device, compareMode).names;
}

QList<ConfigCompare::PartRow> ConfigCompare::partRows(const Device &copy, const Device &device, bool compareMode)
{
    const Rows r = compared(copy, device, compareMode);
    QList<PartRow> out;
    for (qsizetype i = 0; i < r.names.size(); ++i)
        out.append({r.names.at(i), r.parts.at(i)});
    return out;
}

bool ConfigCompare::holdsChange(const Device &copy, const Device &device)
{
    if (copy.getIP().contains(QLatin1String("Added")) || device.getIP().contains(QLatin1String("Added")))
        return true;
    // What an Update would send decides: a packet that carries a change, or
    // a value no packet carries, which the Update names.
    return PacketChange::changedParts(copy, device) != 0 || !PacketChange::uncarried(copy, device).isEmpty();
}
