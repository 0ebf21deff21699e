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
#include <functional>
#include <optional>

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

using Take = std::function<void(Device &into, const Device &from)>;

// The differing rows in check order, each with the packets (`part`, at
// the time it is added) that carry what it names and how its value is
// taken from the copy.
class Rows
{
public:
    template <typename F>
    void add(const QString &name, bool differs, F &&take)
    {
        added = differs;
        if (differs) {
            names.append(name);
            parts.append(part);
            takes.append(Take(std::forward<F>(take)));
            fields.append(QList<ConfigCompare::PartRow>());
        }
    }
    // One field of a row that names several.
    struct Field
    {
        QString name;
        bool differs = false;
        Take take;
    };
    // The row just added, if it was, held field by field: each field that
    // differs with its own take.
    void split(const QList<Field> &each)
    {
        if (!added)
            return;
        for (const Field &field : each) {
            if (field.differs)
                fields.last().append(ConfigCompare::PartRow{field.name, part, field.take, {}});
        }
    }
    QStringList names;
    QList<unsigned> parts;
    QList<Take> takes;
    QList<QList<ConfigCompare::PartRow>> fields;
    unsigned part = PacketChange::Settings;

private:
    bool added = false;
};

// A row's value taken from the copy `from` into `into`, both of class `T`
// (the compared blocks read only what both objects carry).
template <typename C, typename M>
C classOf(M C::*);

template <typename T, auto Get, auto Set>
void takeField(Device &into, const Device &from)
{
    auto *t = qobject_cast<T *>(&into);
    const auto *f = qobject_cast<const T *>(&from);
    if (!t || !f)
        return;
    // Called on the part of the object that declares the field: GCC's
    // aliasing check misreads a base's member pointer called on the class.
    using Fields = decltype(classOf(Get));
    Fields &to = *t;
    const Fields &of = *f;
    (to.*Set)((of.*Get)());
}

#define FIELD(T, Key) takeField<T, &T::get##Key, &T::set##Key>

// A row that names several fields.
template <auto... Takes>
void takeAll(Device &into, const Device &from)
{
    (Takes(into, from), ...);
}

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

const PSUSetup *outputOf(const QuennicPSU &p, int output)
{
    switch (output) {
    case 1: return p.getPSU1();
    case 2: return p.getPSU2();
    case 3: return p.getPSU3();
    case 4: return p.getPSU4();
    }
    return nullptr;
}

// The address the settings packet gives the device.
void takeAddress(Device &into, const Device &from)
{
    into.setNew_IP(SettingsPacket::targetAddress(from));
}

void compareAddress(Rows &r, const Device &c, const Device &d, bool compareMode)
{
    const QString newIp = c.getNew_IP();
    if (!newIp.isEmpty()) {
        if (newIp != d.getIP())
            r.add(QStringLiteral("IP"), true, takeAddress);
        else if (compareMode)
            r.add(QStringLiteral("IP"), c.getIP() != d.getIP(), takeAddress);
    } else if (compareMode) {
        r.add(QStringLiteral("IP"), c.getIP() != d.getIP(), takeAddress);
    }
}

void compareNetwork(Rows &r, const NetworkNode &c, const NetworkNode &d)
{
    using N = NetworkNode;
    r.add(QStringLiteral("Art3Net"), differs(c.getArtnet3_net(), d.getArtnet3_net(), 8, Reading::Signed),
          FIELD(N, Artnet3_net));
    // Every settings packet carries the mode: a row in both edit modes.
    r.add(QStringLiteral("IPmode"), !codedEqual(CodedField::IPmode, c.getIPmode(), d.getIPmode()), FIELD(N, IPmode));
    r.add(QStringLiteral("Subnet"), c.getSubnet() != d.getSubnet(), FIELD(N, Subnet));
    r.add(QStringLiteral("Gateway"), c.getGateway() != d.getGateway(), FIELD(N, Gateway));
    r.add(QStringLiteral("Network Protocol"), c.getProtocol() != d.getProtocol(), FIELD(N, Protocol));
    r.add(QStringLiteral("Network TX Rate"), !codedEqual(CodedField::Net_rate, c.getNet_rate(), d.getNet_rate()),
          FIELD(N, Net_rate));
    r.add(QStringLiteral("Net Timeout"), c.getTimeout() != d.getTimeout(), FIELD(N, Timeout));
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

// The start screen: its kind is the box's, the upper bits the device's.
template <typename T>
void splitScreen(Rows &r, const T &c, const T &d)
{
    const std::optional<QString> x = CodeTables::screenKind(c.getDef_screen());
    const std::optional<QString> y = CodeTables::screenKind(d.getDef_screen());
    const bool kinds = x && y;
    const auto withKindOf = [](const QString &text, const QString &kindFrom) {
        const std::optional<QString> kind = CodeTables::screenKind(kindFrom);
        return kind ? CodeTables::withScreenKind(text, *kind) : std::nullopt;
    };
    r.split({{QStringLiteral("Default Screen kind"), !kinds || *x != *y,
              [withKindOf](Device &into, const Device &from) {
                  auto *t = qobject_cast<T *>(&into);
                  const auto *f = qobject_cast<const T *>(&from);
                  if (t && f)
                      t->setDef_screen(withKindOf(t->getDef_screen(), f->getDef_screen()).value_or(f->getDef_screen()));
              }},
             {QStringLiteral("Default Screen bits"),
              kinds && withKindOf(c.getDef_screen(), d.getDef_screen()) != d.getDef_screen(),
              [withKindOf](Device &into, const Device &from) {
                  auto *t = qobject_cast<T *>(&into);
                  const auto *f = qobject_cast<const T *>(&from);
                  if (t && f)
                      t->setDef_screen(withKindOf(f->getDef_screen(), t->getDef_screen()).value_or(f->getDef_screen()));
              }}});
}

void compareFourPort(Rows &r, const Quennic &c, const Quennic &d)
{
    using Q = Quennic;
    const auto &layout = judgedLayout(c, d);
    const bool rev6 = startsWith6(layout.getRevision());
    r.add(QStringLiteral("Break length"),
          differs(sentTiming(layout, c.getBreaktime()), sentTiming(layout, d.getBreaktime()), 16), FIELD(Q, Breaktime));
    r.add(QStringLiteral("MAB length"), differs(sentTiming(layout, c.getMAB()), sentTiming(layout, d.getMAB()), 16),
          FIELD(Q, MAB));
    // The input time-outs are compared too: the reader keeps them as the
    // device reports them, so the copy and the reply agree on every byte.
    if (!has(c, ProductTable::ComparePsu) && !rev6)
        r.add(QStringLiteral("Ports IN"), c.getPorts_In() != d.getPorts_In(), FIELD(Q, Ports_In));
    if (!rev6 && c.getPorts_Out() != d.getPorts_Out())
        r.add(QStringLiteral("Ports OUT"),
              withoutOutputFlags(c.getPorts_Out()) != withoutOutputFlags(d.getPorts_Out()), FIELD(Q, Ports_Out));
    r.add(QStringLiteral("DMX Frames/s"), differs(c.getDMX_frames(), d.getDMX_frames(), 8), FIELD(Q, DMX_frames));
    r.add(QStringLiteral("DMX length"), differs(c.getDMX_len(), d.getDMX_len(), 16), FIELD(Q, DMX_len));
    r.add(QStringLiteral("FrontLED"), c.getFrontLED() != d.getFrontLED(), FIELD(Q, FrontLED));
    r.add(QStringLiteral("Contrast"), differs(c.getContrast(), d.getContrast(), 8), FIELD(Q, Contrast));
    r.add(QStringLiteral("Default Screen"), c.getDef_screen() != d.getDef_screen(), FIELD(Q, Def_screen));
    splitScreen(r, c, d);
}

// The domain as the settings packet carries it into the device's form.
void takeDomain(Device &into, const Device &from)
{
    if (auto *t = qobject_cast<NetworkNode *>(&into))
        t->setDomain(SettingsPacket::domainAsCarried(from, into));
}

// A domain text's parts: "first;second", or one part without ";".
struct DomainHalves
{
    QString first;
    std::optional<QString> second;
};

DomainHalves domainHalves(const QString &text)
{
    const qsizetype cut = text.indexOf(QLatin1Char(';'));
    if (cut < 0)
        return {text, std::nullopt};
    return {text.left(cut), text.mid(cut + 1)};
}

// One part of the domain as the packet carries it into `into`'s form, the
// other part `into`'s own; where the forms differ, the carried text whole.
template <bool First>
void takeDomainHalf(Device &into, const Device &from)
{
    auto *t = qobject_cast<NetworkNode *>(&into);
    if (!t)
        return;
    const QString carried = SettingsPacket::domainAsCarried(from, into);
    const DomainHalves c = domainHalves(carried);
    const DomainHalves i = domainHalves(t->getDomain());
    if (c.second.has_value() != i.second.has_value()) {
        t->setDomain(carried);
        return;
    }
    if (!c.second) {
        t->setDomain(First ? c.first : t->getDomain());
        return;
    }
    t->setDomain(First ? c.first + QLatin1Char(';') + *i.second : i.first + QLatin1Char(';') + *c.second);
}

// One bit of a byte of bits (`Get`/`Set` of class `T`) taken alone.
template <typename T, auto Get, auto Set>
Take bitOf(int bit)
{
    return [bit](Device &into, const Device &from) {
        auto *t = qobject_cast<T *>(&into);
        const auto *f = qobject_cast<const T *>(&from);
        if (!t || !f)
            return;
        const auto mask = decltype((t->*Get)())(1u << bit);
        (t->*Set)(decltype((t->*Get)())(((t->*Get)() & ~mask) | ((f->*Get)() & mask)));
    };
}

void compareGeneral(Rows &r, const RDMDevice &c, const RDMDevice &d)
{
    using N = NetworkNode;
    using R = RDMDevice;
    const bool caldrix = has(c, ProductTable::CompareRailController);
    r.add(QStringLiteral("Screensaver Time"),
          !codedEqual(CodedField::Screentimeout, c.getScreentimeout(), d.getScreentimeout()), FIELD(N, Screentimeout));
    r.add(QStringLiteral("Menu Timeout"), !codedEqual(CodedField::Menutimeout, c.getMenutimeout(), d.getMenutimeout()),
          FIELD(N, Menutimeout));
    if (!caldrix) {
        const bool zeroOff = c.getPIN() == QLatin1String("0") && d.getPIN() == QLatin1String("off");
        r.add(QStringLiteral("PIN"), c.getPIN() != d.getPIN() && !zeroOff, FIELD(N, PIN));
    }
    // With the speed automatic the packet carries neither speed nor duplex:
    // what the device then reports is its own.
    const bool manual = !c.getEthspeed_auto();
    constexpr auto speed = takeAll<FIELD(N, Ethspeed_auto), FIELD(N, Ethspeed)>;
    const bool autoDiffers = c.getEthspeed_auto() != d.getEthspeed_auto();
    const bool speedDiffers = manual && c.getEthspeed() != d.getEthspeed();
    if (autoDiffers)
        r.add(QStringLiteral("Ethernet speed"), true, speed);
    else
        r.add(QStringLiteral("Ethernet speed"), speedDiffers && c.getEthspeed() != 1000, speed);
    r.split({{QStringLiteral("Ethernet auto"), autoDiffers, FIELD(N, Ethspeed_auto)},
             {QStringLiteral("Ethernet speed"), speedDiffers, FIELD(N, Ethspeed)}});
    r.add(QStringLiteral("Ethernet duplex"), manual && c.getEthduplex() != d.getEthduplex(), FIELD(N, Ethduplex));
    r.add(QStringLiteral("Screensaver Events"), c.getScreenevents() != d.getScreenevents(), FIELD(N, Screenevents));
    r.add(QStringLiteral("sACN Draft"), c.getACNdraft() != d.getACNdraft(), FIELD(N, ACNdraft));
    r.add(QStringLiteral("ArtNet as Broadcast"), c.getArtnet_broad() != d.getArtnet_broad(), FIELD(N, Artnet_broad));
    r.add(QStringLiteral("Debug"), c.getDebug() != d.getDebug(), FIELD(N, Debug));
    r.add(QStringLiteral("RX Checksum enabled"), c.getRX_checksum() != d.getRX_checksum(), FIELD(N, RX_checksum));
    r.add(QStringLiteral("TX Checksum enabled"), c.getTX_checksum() != d.getTX_checksum(), FIELD(N, TX_checksum));
    r.add(QStringLiteral("DNS-SD"), c.getDNS_discovery() != d.getDNS_discovery(), FIELD(N, DNS_discovery));
    r.add(QStringLiteral("Telnet"), c.getTelnet() != d.getTelnet(), FIELD(N, Telnet));
    r.add(QStringLiteral("RDM over Ethernet"), c.getRDMoE() != d.getRDMoE(), FIELD(R, RDMoE));
    // Judged on either object: switching RDMnet or the static broker on in
    // the copy is a change of these rows as much as the device running it.
    if (c.getRDMoE() == 2 || d.getRDMoE() == 2) {
        r.add(QStringLiteral("RDMNet Brokermode"), c.getBrokermode() != d.getBrokermode(), FIELD(N, Brokermode));
        if (c.getBrokermode() == 1 || d.getBrokermode() == 1) {
            r.add(QStringLiteral("RDMNet BrokerIP"), c.getBroker_IP() != d.getBroker_IP(), FIELD(N, Broker_IP));
            r.add(QStringLiteral("RDMNet BrokerPort"), differs(c.getBroker_port(), d.getBroker_port(), 16),
                  FIELD(N, Broker_port));
        }
        r.add(QStringLiteral("RDMNet Scope"), c.getScope() != d.getScope(), FIELD(N, Scope));
    }
    r.add(QStringLiteral("mDNS"), c.getMDNS() != d.getMDNS(), FIELD(N, MDNS));
    // The rail controller's layout has no place for these (the Update
    // names them); every other product's packet carries them.
    if (!caldrix) {
        r.add(QStringLiteral("RDM Options"), c.getRDMoption() != d.getRDMoption(), FIELD(R, RDMoption));
        // Each option is a box of its own.
        QList<Rows::Field> options;
        for (int bit = 0; bit < 8; ++bit)
            options.append({QStringLiteral("RDM Options bit %1").arg(bit),
                            ((c.getRDMoption() ^ d.getRDMoption()) >> bit & 1) != 0,
                            bitOf<R, &R::getRDMoption, &R::setRDMoption>(bit)});
        r.split(options);
        r.add(QStringLiteral("RDM Discovery Interval"), differs(c.getDiscovery_interv(), d.getDiscovery_interv(), 16),
              FIELD(R, Discovery_interv));
    }
    r.add(QStringLiteral("Network Protocol length"), differs(c.getNet_len(), d.getNet_len(), 16), FIELD(N, Net_len));
    // Every product's settings packet carries the syslog target.
    const bool addressDiffers = c.getSyslog_IP() != d.getSyslog_IP() && !c.getSyslog_IP().isEmpty();
    const bool syslogPortDiffers = differs(c.getSyslog_port(), d.getSyslog_port(), 16);
    r.add(QStringLiteral("Syslog IP/Port"), addressDiffers || syslogPortDiffers,
          takeAll<FIELD(N, Syslog_IP), FIELD(N, Syslog_port)>);
    r.split({{QStringLiteral("Syslog IP"), addressDiffers, FIELD(N, Syslog_IP)},
             {QStringLiteral("Syslog Port"), syslogPortDiffers, FIELD(N, Syslog_port)}});
    r.add(QStringLiteral("Syslog level"), !codedEqual(CodedField::Log_prio, c.getLog_prio(), d.getLog_prio()),
          FIELD(N, Log_prio));
    r.add(QStringLiteral("Log source"), c.getLog_src() != d.getLog_src(), FIELD(N, Log_src));
    r.add(QStringLiteral("Log target"), c.getLog_target() != d.getLog_target(), FIELD(N, Log_target));
    r.add(QStringLiteral("2nd Art-Net IP"), c.getArtnet2ip_index() != d.getArtnet2ip_index(),
          FIELD(N, Artnet2ip_index));
    r.add(QStringLiteral("Art-Net4"), c.getArtnet4() != d.getArtnet4(), FIELD(N, Artnet4));
    r.add(QStringLiteral("Channel Priority Enable"), c.getChPrio() != d.getChPrio(), FIELD(N, ChPrio));
    r.add(QStringLiteral("DNS IP-Address"), c.getDNS() != d.getDNS(), FIELD(N, DNS));
    // Judged as the packet carries it into the device's form.
    const QString domain = SettingsPacket::domainAsCarried(c, d);
    const bool localPair = domain == QLatin1String("local;local") && d.getDomain() == QLatin1String("local;");
    r.add(QStringLiteral("Domain"), domain != d.getDomain() && !localPair, takeDomain);
    // The page edits the first part; the second is the device's.
    const DomainHalves carried = domainHalves(domain);
    const DomainHalves device = domainHalves(d.getDomain());
    r.split({{QStringLiteral("Domain first part"), carried.first != device.first, takeDomainHalf<true>},
             {QStringLiteral("Domain second part"), carried.second != device.second, takeDomainHalf<false>}});
}

// A field of supply output `output` (1 to 4).
template <auto Get, auto Set>
Take outputField(int output)
{
    return [output](Device &into, const Device &from) {
        auto *t = qobject_cast<QuennicPSU *>(&into);
        const auto *f = qobject_cast<const QuennicPSU *>(&from);
        const PSUSetup *source = f ? outputOf(*f, output) : nullptr;
        PSUSetup *target = t ? t->ensurePSU(output) : nullptr;
        if (source && target)
            (target->*Set)((source->*Get)());
    };
}

void comparePsuOutput(Rows &r, int output, const PSUSetup *c, const PSUSetup *d)
{
    if (!c || !d)
        return;
    const QString prefix = QStringLiteral("PSU%1 ").arg(output);
    r.add(prefix + QLatin1String("Maximum Current"),
          sentScaled(c->getMax_Current(), 10) != sentScaled(d->getMax_Current(), 10),
          outputField<&PSUSetup::getMax_Current, &PSUSetup::setMax_Current>(output));
    r.add(prefix + QLatin1String("DMX-Channel"), differs(c->getChannel(), d->getChannel(), 16),
          outputField<&PSUSetup::getChannel, &PSUSetup::setChannel>(output));
    r.add(prefix + QLatin1String("Controlmode"), c->getCtrlmode() != d->getCtrlmode(),
          outputField<&PSUSetup::getCtrlmode, &PSUSetup::setCtrlmode>(output));
}

void comparePsu(Rows &r, const QuennicPSU &c, const QuennicPSU &d)
{
    using P = QuennicPSU;
    r.add(QStringLiteral("Warn_Temperature"), differs(c.getTemp_Warn(), d.getTemp_Warn(), 8), FIELD(P, Temp_Warn));
    r.add(QStringLiteral("Turnoff_Temperature"), differs(c.getTemp_Shut(), d.getTemp_Shut(), 8), FIELD(P, Temp_Shut));
    r.add(QStringLiteral("Overload Turnoff Time"),
          sentScaled(c.getOverload_Shuttime(), 2) != sentScaled(d.getOverload_Shuttime(), 2),
          FIELD(P, Overload_Shuttime));
    // The supply block carries all four outputs on every board, and the
    // reply reports all four.
    for (int output = 1; output <= 4; ++output)
        comparePsuOutput(r, output, outputOf(c, output), outputOf(d, output));
}

// A relay's manual level is one flag of the dimmer packet: on or off.
bool relayManualDiffers(const RelaySetup &c, const RelaySetup &d)
{
    return (c.getManual_Lvl() != 0) != (d.getManual_Lvl() != 0);
}

// A field of record `i` of a list of the device's (`List`), as the copy
// holds it.
template <typename T, auto List, auto Get, auto Set>
Take recordField(qsizetype i)
{
    return [i](Device &into, const Device &from) {
        auto *t = qobject_cast<T *>(&into);
        const auto *f = qobject_cast<const T *>(&from);
        if (!t || !f)
            return;
        const auto targets = (t->*List)();
        const auto sources = (f->*List)();
        if (i < targets.size() && i < sources.size())
            (targets[i]->*Set)((sources[i]->*Get)());
    };
}

template <auto Get, auto Set>
Take channelField(qsizetype i)
{
    return recordField<Dravin, &Dravin::getDimmerSetup, Get, Set>(i);
}

template <auto Get, auto Set>
Take relayField(qsizetype i, bool optional)
{
    if (optional)
        return recordField<Dravin, &Dravin::getOptRelaySetup, Get, Set>(i);
    return recordField<Dravin, &Dravin::getRelaySetup, Get, Set>(i);
}

#define RELAY(Key) relayField<&RelaySetup::get##Key, &RelaySetup::set##Key>(i, optional)
#define CHANNEL(Key) channelField<&DimmerSetup::get##Key, &DimmerSetup::set##Key>(i)

void compareRelay(Rows &r, const char *prefix, qsizetype i, const RelaySetup &c, const RelaySetup &d,
                  bool dmxJoined, bool optional)
{
    // A channel's relay carries a 16-bit address and a byte of level, an
    // optional relay a 14-bit address and 16 bits of level.
    const int addressBits = optional ? 14 : 16;
    const int levelBits = optional ? 16 : 8;
    r.add(n(prefix, i, " Backup Level"), c.getBackup_Lvl() != d.getBackup_Lvl(), RELAY(Backup_Lvl));
    if (!dmxJoined)
        r.add(n(prefix, i, " DMX-Address"), differs(c.getDMX_Addr(), d.getDMX_Addr(), addressBits), RELAY(DMX_Addr));
    r.add(n(prefix, i, " Switch Level"), differs(c.getSwitch_Lvl(), d.getSwitch_Lvl(), levelBits), RELAY(Switch_Lvl));
    r.add(n(prefix, i, " Manual Level"), relayManualDiffers(c, d), RELAY(Manual_Lvl));
}

void compareDimmerChannel(Rows &r, qsizetype i, const DimmerSetup &c, const DimmerSetup &d, bool dmxJoined)
{
    r.add(n("Dimmer ", i, " Backup Level"), differs(c.getBackup_Lvl(), d.getBackup_Lvl(), 8), CHANNEL(Backup_Lvl));
    r.add(n("Dimmer ", i, " Baseload"), c.getBaseload() != d.getBaseload(), CHANNEL(Baseload));
    r.add(n("Dimmer ", i, " Bypass"), c.getBypass() != d.getBypass(), CHANNEL(Bypass));
    r.add(n("Dimmer ", i, " Dimmer curve"), !codedEqual(CodedField::Dim_Curve, c.getDim_Curve(), d.getDim_Curve()),
          CHANNEL(Dim_Curve));
    if (!dmxJoined)
        r.add(n("Dimmer ", i, " DMX-Address"), differs(c.getDMX_Addr(), d.getDMX_Addr(), 16), CHANNEL(DMX_Addr));
    r.add(n("Dimmer ", i, " Fade-In Time"), !codedEqual(CodedField::Fade_In, c.getFade_In(), d.getFade_In()),
          CHANNEL(Fade_In));
    r.add(n("Dimmer ", i, " Fade-Out Time"), !codedEqual(CodedField::Fade_Out, c.getFade_Out(), d.getFade_Out()),
          CHANNEL(Fade_Out));
    r.add(n("Dimmer ", i, " 16bitFlag"), c.getFlag16Bit() != d.getFlag16Bit(), CHANNEL(Flag16Bit));
    r.add(n("Dimmer ", i, " Maximum Level"), differs(c.getMax_Lvl(), d.getMax_Lvl(), 8), CHANNEL(Max_Lvl));
    r.add(n("Dimmer ", i, " Minimum Level"), differs(c.getMin_Lvl(), d.getMin_Lvl(), 8), CHANNEL(Min_Lvl));
    r.add(n("Dimmer ", i, " Dimmer mode"), c.getMode_Dim() != d.getMode_Dim(), CHANNEL(Mode_Dim));
    r.add(n("Dimmer ", i, " Priority"), c.getPriority() != d.getPriority(), CHANNEL(Priority));
    r.add(n("Dimmer ", i, " Switch Level"), differs(c.getSwitch_Lvl(), d.getSwitch_Lvl(), 8), CHANNEL(Switch_Lvl));
    r.add(n("Dimmer ", i, " Manual Level"), differs(c.getManual_Lvl(), d.getManual_Lvl(), 8), CHANNEL(Manual_Lvl));
}

void compareDimmer(Rows &r, const Dravin &c, const Dravin &d)
{
    r.add(QStringLiteral("DemoMode"), c.getDemo() != d.getDemo(), FIELD(Dravin, Demo));
    r.add(QStringLiteral("Frequency adjust"), c.getFreq_Adjust() != d.getFreq_Adjust(), FIELD(Dravin, Freq_Adjust));
    PartScope dimmer(r, PacketChange::Settings | PacketChange::Dimmer);
    // Both packets carry the two join flags.
    r.add(QStringLiteral("Join Settings"), c.getJoin_Setting() != d.getJoin_Setting(), FIELD(Dravin, Join_Setting));
    r.add(QStringLiteral("Join DMX-Address"), c.getJoin_DMX() != d.getJoin_DMX(), FIELD(Dravin, Join_DMX));
    r.part = PacketChange::Dimmer;
    r.add(QStringLiteral("Dimmer Type"), c.getDim_type() != d.getDim_type(), FIELD(Dravin, Dim_type));
    r.add(QStringLiteral("Nominal voltage"), differs(c.getVoltage_nom(), d.getVoltage_nom(), 16),
          FIELD(Dravin, Voltage_nom));
    r.add(QStringLiteral("Phase connections L1"), c.getPhase_con1() != d.getPhase_con1(), FIELD(Dravin, Phase_con1));
    r.add(QStringLiteral("Phase connections L2"), c.getPhase_con2() != d.getPhase_con2(), FIELD(Dravin, Phase_con2));
    r.add(QStringLiteral("Phase connections L3"), c.getPhase_con3() != d.getPhase_con3(), FIELD(Dravin, Phase_con3));
    r.add(QStringLiteral("Maximum current L1"), differs(c.getMax_Current1(), d.getMax_Current1(), 8),
          FIELD(Dravin, Max_Current1));
    r.add(QStringLiteral("Maximum current L2"), differs(c.getMax_Current2(), d.getMax_Current2(), 8),
          FIELD(Dravin, Max_Current2));
    r.add(QStringLiteral("Maximum current L3"), differs(c.getMax_Current3(), d.getMax_Current3(), 8),
          FIELD(Dravin, Max_Current3));
    r.add(QStringLiteral("Sum Maximum current"), differs(c.getMax_Current(), d.getMax_Current(), 8),
          FIELD(Dravin, Max_Current));
    r.add(QStringLiteral("Failmask"), c.getFailmask() != d.getFailmask(), FIELD(Dravin, Failmask));
    r.add(QStringLiteral("Failinvert"), c.getFailinvert() != d.getFailinvert(), FIELD(Dravin, Failinvert));
    r.add(QStringLiteral("Maximum current per cube"),
          differs(c.getMax_CurPerCube(), d.getMax_CurPerCube(), 8, Reading::Signed), FIELD(Dravin, Max_CurPerCube));
    r.add(QStringLiteral("Offset"), c.getOffset() != d.getOffset(), FIELD(Dravin, Offset));
    r.add(QStringLiteral("BypassTime Relay"), differs(c.getBypass_Time(), d.getBypass_Time(), 16),
          FIELD(Dravin, Bypass_Time));
    r.add(QStringLiteral("BypassLevel Relay"), differs(c.getBypass_lvl(), d.getBypass_lvl(), 16),
          FIELD(Dravin, Bypass_lvl));
    r.add(QStringLiteral("SyncTime"), c.getSync_Time() != d.getSync_Time(), FIELD(Dravin, Sync_Time));
    r.add(QStringLiteral("JitterTime"), c.getJit_Time() != d.getJit_Time(), FIELD(Dravin, Jit_Time));
    r.part = PacketChange::Settings;
    r.add(QStringLiteral("Fan control"), !codedEqual(CodedField::Fan_Control, c.getFan_Control(), d.getFan_Control()),
          FIELD(Dravin, Fan_Control));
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
                r.add(n("Relay ", i, " Manual Level"), relayManualDiffers(*cr[i], *dr[i]),
                      relayField<&RelaySetup::getManual_Lvl, &RelaySetup::setManual_Lvl>(i, false));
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

#undef RELAY
#undef CHANNEL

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
    // The field of `from` put into `into`.
    void (*take)(PortConfig &into, const PortConfig &from);
};

template <auto Get, auto Set>
void takePortField(PortConfig &into, const PortConfig &from)
{
    (into.*Set)((from.*Get)());
}

#define PORT(Key) takePortField<&PortConfig::get##Key, &PortConfig::set##Key>

template <PortTiming Which>
void takeTiming(PortConfig &into, const PortConfig &from)
{
    into.setTiming(Which, from.timing(Which));
}

void takeReceive(PortConfig &into, const PortConfig &from)
{
    into.setRX_Sub(from.getRX_Sub());
    into.setRX_Uni(from.getRX_Uni());
}

void takeTransmit(PortConfig &into, const PortConfig &from)
{
    into.setTX_Sub(from.getTX_Sub());
    into.setTX_Uni(from.getTX_Uni());
}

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
bool carriesTxSubnet(const PortContext &x)
{
    return x.form != Node3Long && x.form != RailMountLong && x.form != GatewayLong;
}

bool txDiffers(const PortConfig &c, const PortConfig &d, const PortContext &x)
{
    return (carriesTxSubnet(x) && differs(c.getTX_Sub(), d.getTX_Sub(), 16)) || differs(c.getTX_Uni(), d.getTX_Uni(), 16);
}

bool rxDiffers(const PortConfig &c, const PortConfig &d, const PortContext &)
{
    return differs(c.getRX_Sub(), d.getRX_Sub(), 16) || differs(c.getRX_Uni(), d.getRX_Uni(), 16);
}

// In check order; columns as `RecordForm`. A form carries the 16-bit merge
// word or the 32-bit one, never both, so one port never has two merge rows.
constexpr Carried A = Always, N = Never;
const PortRow PortRows[] = {
    {" Config IN/OUT", fieldDiffers<&PortConfig::getPort_Conf>, {A, A, A, A, A, A, A}, PORT(Port_Conf)},
    {" IN-Timeout", timeoutDiffers<&PortConfig::getIn_Timeout>, {A, A, A, A, A, ZoneInTimeouts, BufferInput},
     PORT(In_Timeout)},
    {" OUT-Timeout", timeoutDiffers<&PortConfig::getOut_Timeout>, {A, A, A, A, A, ZoneOutputs, BufferOutput},
     PORT(Out_Timeout)},
    {" TX-Mode", fieldDiffers<&PortConfig::getTX_Mode>, {A, A, A, A, A, N, N}, PORT(TX_Mode)},
    {" Mergemode", fieldDiffers<&PortConfig::getMergemode>, {N, N, A, N, A, ZoneOutputs, BufferOutput},
     PORT(Mergemode)},
    {" Universe Receive", rxDiffers, {N, N, A, N, A, ZoneOutputs, BufferOutput}, takeReceive},
    {" Universe Transmit", txDiffers, {A, A, A, A, A, A, BufferInput}, takeTransmit},
    {" Break_Time", timingDiffers<PortTiming::Break>, {A, A, A, A, A, N, N}, takeTiming<PortTiming::Break>},
    {" MAB_Time", timingDiffers<PortTiming::MAB>, {A, A, A, A, A, N, N}, takeTiming<PortTiming::MAB>},
    {" MBB_Time", timingDiffers<PortTiming::MBB>, {A, A, A, A, A, N, N}, takeTiming<PortTiming::MBB>},
    {" Protocol length", numberDiffers<&PortConfig::getProt_len, 16>, {A, A, A, A, A, N, N}, PORT(Prot_len)},
    {" Protocol stretch", timingDiffers<PortTiming::Prot_stretch>, {A, A, A, A, A, N, N},
     takeTiming<PortTiming::Prot_stretch>},
    {" DMX startcode", fieldDiffers<&PortConfig::getDMX_startcode>, {A, A, A, A, A, N, N}, PORT(DMX_startcode)},
    {" RDM_enable", fieldDiffers<&PortConfig::getrdm>, {A, A, A, A, A, N, N}, PORT(rdm)},
    {" RDM Discovery", fieldDiffers<&PortConfig::getrdm_disc>, {A, A, A, A, A, N, N}, PORT(rdm_disc)},
    {" Priority", fieldDiffers<&PortConfig::getPriority>, {A, A, A, A, A, A, BufferOutput}, PORT(Priority)},
    {" Out Mode", fieldDiffers<&PortConfig::getRX_Mode>, {A, A, A, A, A, N, BufferOutput}, PORT(RX_Mode)},
    {" Universes Receive", fieldDiffers<&PortConfig::getUniverses>, {A, A, N, A, N, N, N}, PORT(Universes)},
    {" Mergemode", fieldDiffers<&PortConfig::getMergev2>, {A, A, N, A, N, N, N}, PORT(Mergev2)},
    {" Patching", fieldDiffers<&PortConfig::getPatchflags>, {A, A, N, A, N, N, N}, PORT(Patchflags)},
    // The rail-mount node's records carry no input priority it reports.
    {" DMX-IN Priority", fieldDiffers<&PortConfig::getDMXInPriority>, {A, N, N, A, N, ZoneOutputs, BufferInput},
     PORT(DMXInPriority)},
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

// The record a context names in a device's object: a port record, or the
// rail controller's buffer.
PortConfig *recordOf(const Device &d, const PortContext &x)
{
    QList<PortConfig *> records;
    if (x.form == BufferBlocks) {
        if (const auto *cx = qobject_cast<const Caldrix *>(&d))
            records = cx->getBuffer();
    } else if (const PortTableFields *tables = portTablesOf(&d)) {
        records = tables->getPortConfig();
    }
    return x.record < records.size() ? records.at(x.record) : nullptr;
}

// A universe list's entries (16 bits each, the port's own universe first,
// then the merge sources) that differ, each a field of its own; a list of
// another length differs as a whole.
QList<Rows::Field> universeEntries(const QString &name, const PortConfig &c, const PortConfig &d,
                                   const PortContext &context)
{
    const QByteArray x = c.getUniverses();
    const QByteArray y = d.getUniverses();
    QList<Rows::Field> out;
    if (x.size() != y.size())
        return out;
    constexpr int Entry = 2;
    for (qsizetype at = 0; at + Entry <= x.size(); at += Entry) {
        out.append({name + QStringLiteral(" %1").arg(at / Entry + 1), x.mid(at, Entry) != y.mid(at, Entry),
                    [at, context](Device &into, const Device &from) {
                        PortConfig *t = recordOf(into, context);
                        const PortConfig *f = recordOf(from, context);
                        if (!t || !f)
                            return;
                        QByteArray list = t->getUniverses();
                        const QByteArray source = f->getUniverses();
                        if (list.size() < at + Entry || source.size() < at + Entry)
                            return;
                        list.replace(at, Entry, source.mid(at, Entry));
                        t->setUniverses(list);
                    }});
    }
    return out;
}

// A direction's sub-net and universe, each a field of its own: the pages
// edit them in two fields, so an edit of one never carries the other.
QList<Rows::Field> subnetAndUniverse(const QString &name, bool receive, const PortConfig &c, const PortConfig &d,
                                     const PortContext &context)
{
    using Get = int (PortConfig::*)() const;
    using Set = void (PortConfig::*)(const int &);
    const auto field = [&](const char *suffix, Get get, Set set) {
        return Rows::Field{name + QLatin1String(suffix), differs((c.*get)(), (d.*get)(), 16),
                           [context, get, set](Device &into, const Device &from) {
                               PortConfig *t = recordOf(into, context);
                               const PortConfig *f = recordOf(from, context);
                               if (t && f)
                                   (t->*set)((f->*get)());
                           }};
    };
    if (receive)
        return {field(" sub-net", &PortConfig::getRX_Sub, &PortConfig::setRX_Sub),
                field(" universe", &PortConfig::getRX_Uni, &PortConfig::setRX_Uni)};
    QList<Rows::Field> out;
    if (carriesTxSubnet(context))
        out.append(field(" sub-net", &PortConfig::getTX_Sub, &PortConfig::setTX_Sub));
    out.append(field(" universe", &PortConfig::getTX_Uni, &PortConfig::setTX_Uni));
    return out;
}

// Adds the rows of one record pair whose field the form carries.
void comparePort(Rows &r, const QString &label, const PortConfig &c, const PortConfig &d, const PortContext &context)
{
    for (const PortRow &row : PortRows) {
        // Either record: a buffer direction switched off in the copy is
        // still a change of what the device holds there.
        if (!carries(row.carried[context.form], context, c) && !carries(row.carried[context.form], context, d))
            continue;
        r.add(label + QLatin1String(row.suffix), row.differs(c, d, context),
              [take = row.take, context](Device &into, const Device &from) {
                  PortConfig *t = recordOf(into, context);
                  const PortConfig *f = recordOf(from, context);
                  if (t && f)
                      take(*t, *f);
              });
        if (row.take == PORT(Universes))
            r.split(universeEntries(label + QLatin1String(row.suffix), c, d, context));
        else if (row.take == takeReceive || row.take == takeTransmit)
            r.split(subnetAndUniverse(label + QLatin1String(row.suffix), row.take == takeReceive, c, d, context));
    }
}

#undef PORT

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
    r.add(QStringLiteral("Diplay Rotation"), c.getDisplayRotate() != d.getDisplayRotate(),
          FIELD(Quennic3, DisplayRotate));
    r.add(QStringLiteral("Encoder invert"), c.getEncoderInvert() != d.getEncoderInvert(),
          FIELD(Quennic3, EncoderInvert));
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
    r.add(QStringLiteral("Patching_enable"), c.getRanging() != d.getRanging(), FIELD(QuennicRM, Ranging));
    r.add(QStringLiteral("Fanspeed"), !codedEqual(CodedField::QuennicRM_Fanspeed, c.getFanspeed(), d.getFanspeed()),
          FIELD(QuennicRM, Fanspeed));
    r.add(QStringLiteral("FrontLED"), c.getFront_LED() != d.getFront_LED(), FIELD(QuennicRM, Front_LED));
    r.add(QStringLiteral("Beep"), c.getBeep() != d.getBeep(), FIELD(QuennicRM, Beep));
    r.add(QStringLiteral("Multimerge"), c.getMultimerge() != d.getMultimerge(), FIELD(QuennicRM, Multimerge));
    const auto &layout = judgedLayout(c, d);
    // FTP is read and sent only where the flag layout keeps it, and the
    // copy's only where its own firmware keeps it too.
    if (SettingsPacket::sendsCopyFtp(c, d))
        r.add(QStringLiteral("FTP"), c.getFTP() != d.getFTP(), FIELD(QuennicRM, FTP));
    r.add(QStringLiteral("Default Screen"), c.getDef_Screen() != d.getDef_Screen(), FIELD(QuennicRM, Def_Screen));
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
        r.add(QStringLiteral("FTP"), c.getFTP() != d.getFTP(), FIELD(Brontel, FTP));
    r.add(QStringLiteral("Patching_enable"), c.getRanging() != d.getRanging(), FIELD(Brontel, Ranging));
    r.add(QStringLiteral("Multimerge"), c.getMultimerge() != d.getMultimerge(), FIELD(Brontel, Multimerge));
    r.add(QStringLiteral("Beep"), c.getBeep() != d.getBeep(), FIELD(Brontel, Beep));
    // The later gateways report these three but take them in no packet.
    if (!later) {
        r.add(QStringLiteral("Break_length"), differs(c.getBreak(), d.getBreak(), 16), FIELD(Brontel, Break));
        r.add(QStringLiteral("MAB_length"), differs(c.getMAB(), d.getMAB(), 16), FIELD(Brontel, MAB));
    }
    const bool fanOff = d.getFanspeed() == QLatin1String("Off") && c.getFanspeed().isEmpty();
    r.add(QStringLiteral("Fanspeed"),
          !fanOff && !codedEqual(CodedField::Brontel_Fanspeed, c.getFanspeed(), d.getFanspeed()),
          FIELD(Brontel, Fanspeed));
    if (!later)
        r.add(QStringLiteral("DMX Frames/s"), differs(c.getDMX_Frames(), d.getDMX_Frames(), 8),
              FIELD(Brontel, DMX_Frames));
    // A filter of the other generation's form goes in no packet (the Update
    // names it).
    if (SettingsPacket::sendsCopyFilter(c, d))
        r.add(QStringLiteral("Filter"), !codedEqual(CodedField::Filter, c.getFilter(), d.getFilter()),
              FIELD(Brontel, Filter));
    r.add(QStringLiteral("BL_Remoteprotocol"), c.getBL_remote() != d.getBL_remote(), FIELD(Brontel, BL_remote));
    r.add(QStringLiteral("Remote Timeout"), c.getRemoteTimeout() != d.getRemoteTimeout(),
          FIELD(Brontel, RemoteTimeout));
    r.add(QStringLiteral("Remote IP"), c.getRemoteIP() != d.getRemoteIP(), FIELD(Brontel, RemoteIP));
    r.add(QStringLiteral("Profibus Address"), differs(c.getPB_Address(), d.getPB_Address(), 8),
          FIELD(Brontel, PB_Address));
    r.add(QStringLiteral("Buffer mode"), c.getPB_Buffermode() != d.getPB_Buffermode(), FIELD(Brontel, PB_Buffermode));
    r.add(QStringLiteral("Cuemem_Controlmode"), !codedEqual(CodedField::SLMode, c.getSLMode(), d.getSLMode()),
          FIELD(Brontel, SLMode));
    r.add(QStringLiteral("Cuemem_Savebuffer"),
          !codedEqual(CodedField::SLXSavebuffer, c.getSLXSavebuffer(), d.getSLXSavebuffer()),
          FIELD(Brontel, SLXSavebuffer));
    r.add(QStringLiteral("Cuemem_TargetOutbuffers"), c.getSLXOutbuffer() != d.getSLXOutbuffer(),
          FIELD(Brontel, SLXOutbuffer));
    r.add(QStringLiteral("Cue-in time"), differs(c.getSLXTime_In(), d.getSLXTime_In(), 8), FIELD(Brontel, SLXTime_In));
    r.add(QStringLiteral("Cue-out time"), differs(c.getSLXTime_Out(), d.getSLXTime_Out(), 8),
          FIELD(Brontel, SLXTime_Out));
    r.add(QStringLiteral("Dim-in time"), differs(c.getSLXDimTime_In(), d.getSLXDimTime_In(), 8),
          FIELD(Brontel, SLXDimTime_In));
    r.add(QStringLiteral("Dim-out time"), differs(c.getSLXDimTime_Out(), d.getSLXDimTime_Out(), 8),
          FIELD(Brontel, SLXDimTime_Out));
    r.add(QStringLiteral("Dimmode timeout"),
          !codedEqual(CodedField::SLXDim_Timeout, c.getSLXDim_Timeout(), d.getSLXDim_Timeout()),
          FIELD(Brontel, SLXDim_Timeout));
    r.add(QStringLiteral("Cuemem_dimmode"), c.getSLXDimmode() != d.getSLXDimmode(), FIELD(Brontel, SLXDimmode));
    r.add(QStringLiteral("Cuemem_Titlepage timeout"),
          !codedEqual(CodedField::SLXPageTimeout, c.getSLXPageTimeout(), d.getSLXPageTimeout()),
          FIELD(Brontel, SLXPageTimeout));
    // Both later generations report and take both boxes and the filter.
    if (SettingsLayout::laterGateway(layout)) {
        r.add(QStringLiteral("Port 7 Termination"), c.getPort6Termination() != d.getPort6Termination(),
              FIELD(Brontel, Port6Termination));
        r.add(QStringLiteral("Port 8 Termination"), c.getPort7Termination() != d.getPort7Termination(),
              FIELD(Brontel, Port7Termination));
        r.add(QStringLiteral("Static_Filter"), c.getStaticFilter() != d.getStaticFilter(),
              FIELD(Brontel, StaticFilter));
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

#define SLAVE(Key) recordField<Caldrix, &Caldrix::getPatchDevice, &PatchDevice::get##Key, &PatchDevice::set##Key>(i)

void compareRailController(Rows &r, const Caldrix &c, const Caldrix &d)
{
    r.add(QStringLiteral("CXremote_enable"), c.getCX_remote() != d.getCX_remote(), FIELD(Caldrix, CX_remote));
    r.add(QStringLiteral("Remote IP"), c.getRemoteIP() != d.getRemoteIP(), FIELD(Caldrix, RemoteIP));
    r.add(QStringLiteral("Remote Timeout"), differs(c.getRemoteTimeout(), d.getRemoteTimeout(), 8),
          FIELD(Caldrix, RemoteTimeout));
    r.add(QStringLiteral("FrontLED"), c.getFrontLED() != d.getFrontLED(), FIELD(Caldrix, FrontLED));
    r.add(QStringLiteral("MAnet_Remote enable"), c.getMAnetRemote() != d.getMAnetRemote(), FIELD(Caldrix, MAnetRemote));
    r.add(QStringLiteral("DemoMode"), c.getDemo() != d.getDemo(), FIELD(Caldrix, Demo));
    r.add(QStringLiteral("Patching_enable"), c.getRanging() != d.getRanging(), FIELD(Caldrix, Ranging));
    // The yoke and patch fields are read signed.
    constexpr Reading S = Reading::Signed;
    PartScope bus(r, PacketChange::Bus);
    r.add(QStringLiteral("SlaveDevice count"), differs(c.getSlaveCount(), d.getSlaveCount(), 8, S),
          FIELD(Caldrix, SlaveCount));
    r.add(QStringLiteral("YokeAxis_Startaddress"), differs(c.getYoke_Start(), d.getYoke_Start(), 8, S),
          FIELD(Caldrix, Yoke_Start));
    r.add(QStringLiteral("Movable_Axis_count"), differs(c.getYoke_Axis(), d.getYoke_Axis(), 8, S),
          FIELD(Caldrix, Yoke_Axis));
    r.add(QStringLiteral("DMX_Startaddress"), differs(c.getDMX_Start(), d.getDMX_Start(), 8, S),
          FIELD(Caldrix, DMX_Start));
    r.add(QStringLiteral("DMXchannel count"), differs(c.getDMX_Channel(), d.getDMX_Channel(), 8, S),
          FIELD(Caldrix, DMX_Channel));
    r.add(QStringLiteral("Console permissions"), c.getControlMask() != d.getControlMask(), FIELD(Caldrix, ControlMask));
    r.add(QStringLiteral("Trigger Buffernumber"), differs(c.getMA_Buffer(), d.getMA_Buffer(), 8, S),
          FIELD(Caldrix, MA_Buffer));
    r.add(QStringLiteral("Triggerchannel Send"), differs(c.getMA_TriggerSend(), d.getMA_TriggerSend(), 16),
          FIELD(Caldrix, MA_TriggerSend));
    r.add(QStringLiteral("Triggerchannel Rec"), differs(c.getMA_TriggerRec(), d.getMA_TriggerRec(), 16),
          FIELD(Caldrix, MA_TriggerRec));
    r.add(QStringLiteral("Profibus Masteraddress"), differs(c.getProfibusMaster(), d.getProfibusMaster(), 8),
          FIELD(Caldrix, ProfibusMaster));
    r.add(QStringLiteral("Baudrate"), !codedEqual(CodedField::Baud, c.getBaud(), d.getBaud()), FIELD(Caldrix, Baud));
    // The bus timings no control shows, each by its own words.
    r.add(QStringLiteral("Bus Slot Time"), differs(c.getTSL(), d.getTSL(), 16), FIELD(Caldrix, TSL));
    r.add(QStringLiteral("Bus Min Tsdr"), differs(c.getMin_Tsdr(), d.getMin_Tsdr(), 16), FIELD(Caldrix, Min_Tsdr));
    r.add(QStringLiteral("Bus Max Tsdr"), differs(c.getMax_Tsdr(), d.getMax_Tsdr(), 16), FIELD(Caldrix, Max_Tsdr));
    r.add(QStringLiteral("Bus Quiet Time"), differs(c.getTquiet(), d.getTquiet(), 8), FIELD(Caldrix, Tquiet));
    r.add(QStringLiteral("Bus Setup Time"), differs(c.getTset(), d.getTset(), 8), FIELD(Caldrix, Tset));
    r.add(QStringLiteral("Target Rotation Time"), c.getTargetRotationTime() != d.getTargetRotationTime(),
          FIELD(Caldrix, TargetRotationTime));
    r.add(QStringLiteral("Bus GAP"), differs(c.getGAP(), d.getGAP(), 8), FIELD(Caldrix, GAP));
    r.add(QStringLiteral("Bus Highest Station"), differs(c.getHighestStation(), d.getHighestStation(), 8),
          FIELD(Caldrix, HighestStation));
    r.add(QStringLiteral("Bus Max Retries"), differs(c.getMaxRetries(), d.getMaxRetries(), 8),
          FIELD(Caldrix, MaxRetries));
    r.add(QStringLiteral("Bus Min Slave Interval"), differs(c.getMinSlaveInterval(), d.getMinSlaveInterval(), 16),
          FIELD(Caldrix, MinSlaveInterval));
    r.add(QStringLiteral("Bus Poll Timeout"), differs(c.getPollTimeout(), d.getPollTimeout(), 16),
          FIELD(Caldrix, PollTimeout));
    r.add(QStringLiteral("Bus Data Control Time"), differs(c.getDataControlTime(), d.getDataControlTime(), 16),
          FIELD(Caldrix, DataControlTime));
    r.add(QStringLiteral("Slave_WatchdogTime"), differs(c.getWatchdogTime(), d.getWatchdogTime(), 16),
          FIELD(Caldrix, WatchdogTime));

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
        r.add(n("SlaveDevice", i, " ParameterSet"), differs(x.getParam_Set(), y.getParam_Set(), 8, S),
              SLAVE(Param_Set));
        r.add(n("SlaveDevice", i, " DMX-Outbuffer_Yokechannels"), differs(x.getYokeBuffer(), y.getYokeBuffer(), 8, S),
              SLAVE(YokeBuffer));
        r.add(n("SlaveDevice", i, " Startaddress_Yokechannels"),
              differs(x.getYokeStartAddress(), y.getYokeStartAddress(), 16), SLAVE(YokeStartAddress));
        r.add(n("SlaveDevice", i, " DMX-Outbuffer_Additionalchannels"),
              differs(x.getExtraCh_Buffer(), y.getExtraCh_Buffer(), 8, S), SLAVE(ExtraCh_Buffer));
        r.add(n("SlaveDevice", i, " Startaddress_Additionalchannels"),
              differs(x.getExtraChannelStart(), y.getExtraChannelStart(), 16), SLAVE(ExtraChannelStart));
        r.add(n("SlaveDevice", i, " Additionalchannels count"),
              differs(x.getExtraChannelCount(), y.getExtraChannelCount(), 8, S), SLAVE(ExtraChannelCount));
        r.add(n("SlaveDevice", i, " IO_Type"), differs(x.getIO_Type(), y.getIO_Type(), 8, S), SLAVE(IO_Type));
    }
}

#undef SLAVE

template <typename T>
void compareSmallNode(Rows &r, const T &c, const T &d)
{
    r.add(QStringLiteral("Break length"), c.getBreaktime() != d.getBreaktime(), FIELD(T, Breaktime));
    r.add(QStringLiteral("MAB length"), c.getMAB() != d.getMAB(), FIELD(T, MAB));
    r.add(QStringLiteral("Ports IN"), c.getPorts_In() != d.getPorts_In(), FIELD(T, Ports_In));
    r.add(QStringLiteral("Ports OUT"), c.getPorts_Out() != d.getPorts_Out(), FIELD(T, Ports_Out));
}

void compareSwitch(Rows &r, const Solvane &c, const Solvane &d)
{
    compareSmallNode(r, c, d);
    r.add(QStringLiteral("DMX Frames/s"), differs(c.getDMX_frames(), d.getDMX_frames(), 8), FIELD(Solvane, DMX_frames));
    r.add(QStringLiteral("DMX length"), differs(c.getDMX_len(), d.getDMX_len(), 16), FIELD(Solvane, DMX_len));
    r.add(QStringLiteral("FrontLED"), c.getFrontLED() != d.getFrontLED(), FIELD(Solvane, FrontLED));
    r.add(QStringLiteral("Contrast"), differs(c.getContrast(), d.getContrast(), 8), FIELD(Solvane, Contrast));
    r.add(QStringLiteral("Default Screen"), c.getDef_screen() != d.getDef_screen(), FIELD(Solvane, Def_screen));
    splitScreen(r, c, d);
}

void compareMonitor(Rows &r, const Ostavi &c, const Ostavi &d)
{
    compareSmallNode(r, c, d);
    r.add(QStringLiteral("FrontLED"), c.getFrontLED() != d.getFrontLED(), FIELD(Ostavi, FrontLED));
    r.add(QStringLiteral("DemoMode"), c.getDemo() != d.getDemo(), FIELD(Ostavi, Demo));
    const bool linear = c.getLED_linear() != d.getLED_linear();
    const bool sync = c.getLED_sync() != d.getLED_sync();
    r.add(QStringLiteral("LED Mode"), linear || sync, takeAll<FIELD(Ostavi, LED_linear), FIELD(Ostavi, LED_sync)>);
    r.split({{QStringLiteral("LED linear"), linear, FIELD(Ostavi, LED_linear)},
             {QStringLiteral("LED sync"), sync, FIELD(Ostavi, LED_sync)}});
    r.add(QStringLiteral("Contrast"), differs(c.getContrast(), d.getContrast(), 8), FIELD(Ostavi, Contrast));
    r.add(QStringLiteral("Default Screen"), c.getDef_screen() != d.getDef_screen(), FIELD(Ostavi, Def_screen));
    splitScreen(r, c, d);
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
        r.add(QStringLiteral("Longname"), copy.getLongname() != device.getLongname(), FIELD(Device, Longname));
        r.add(QStringLiteral("Shortname"), copy.getShortname() != device.getShortname(), FIELD(Device, Shortname));
        r.add(QStringLiteral("Location"), copy.getLocation() != device.getLocation(), FIELD(Device, Location));
    }

    if (!ConfigCompare::comparesSettings(copy.getProduct_type()))
        return r;
    // A block reads only what both objects carry: a copy taken before its
    // device was promoted (or the reverse) has only the common levels.
    const auto *cn = as<RDMDevice>(copy);
    const auto *dn = as<RDMDevice>(device);
    if (!cn || !dn)
        return r;
    compareNetwork(r, *cn, *dn);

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
        out.append({r.names.at(i), r.parts.at(i), r.takes.at(i), r.fields.at(i)});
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
