// The comparison's dimmer, relay, supply-output and slave-device rows judged
// on the simulated device's own bytes: a copy edited in one field of one
// record goes to the simulated device as Update sends it (the transfer on a
// fake link, the device's own readers). The rows must name exactly the
// records' fields the device then holds otherwise, each by the packet that
// carried it, and nothing where the device holds what it held. (The port
// records: test_compare_portrows.cpp.) No sockets.
#include "net/restoreround.h"
#include "transfer/core/attributewords.h"
#include "transfer/core/packetchange.h"
#include "transfer/core/readback.h"
#include "transfer/core/settinglabels.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <set>

Q_DECLARE_METATYPE(SimQuvState)

namespace {

using RestoreRound::Address;
using Bench = RestoreRound::Bench;

// The kinds of record and where the device keeps them.
enum class Kind { Dimmer, Relay, OptRelay, Supply, Slave };

// One field of a record: the row's name after the record's (the test's own
// naming), an edit of the program's copy, and the value the simulated
// device holds.
struct Field
{
    Kind kind;
    const char *name;
    const char *suffix;
    std::function<void(Device &, int)> edit;
    std::function<QString(const SimDeviceState &, int)> held;
};

template <typename T>
QString text(T v)
{
    if constexpr (std::is_same_v<T, QString>)
        return v;
    else
        return QString::number(v);
}

int otherNumber(int v)
{
    return v == 7 ? 8 : 7;
}

DimmerSetup &dimmerOf(Device &d, int k)
{
    return *qobject_cast<Dravin *>(&d)->getDimmerSetup().at(k);
}

RelaySetup &relayOf(Device &d, int k)
{
    return *qobject_cast<Dravin *>(&d)->getRelaySetup().at(k);
}

RelaySetup &optRelayOf(Device &d, int k)
{
    return *qobject_cast<Dravin *>(&d)->getOptRelaySetup().at(k);
}

PSUSetup &supplyOf(Device &d, int k)
{
    auto *psu = qobject_cast<QuennicPSU *>(&d);
    PSUSetup *const outputs[] = {psu->getPSU1(), psu->getPSU2(), psu->getPSU3(), psu->getPSU4()};
    return *outputs[k];
}

PatchDevice &slaveOf(Device &d, int k)
{
    return *qobject_cast<Caldrix *>(&d)->getPatchDevice().at(k);
}

#define DIMMER(get) [](const SimDeviceState &s, int k) { return text(s.dimmer.getDimmerSetup().at(k)->get()); }
#define RELAY(get) [](const SimDeviceState &s, int k) { return text(s.dimmer.getRelaySetup().at(k)->get()); }
#define OPTRELAY(get) [](const SimDeviceState &s, int k) { return text(s.dimmer.getOptRelaySetup().at(k)->get()); }
// A slave device's field at its width in the bus packet: the device's bytes.
#define SLAVE(get, bits)                                                                                               \
    [](const SimDeviceState &s, int k) { return text(s.controller.getPatchDevice().at(k)->get() & ((1 << bits) - 1)); }

const QList<Field> &fields()
{
    static const QList<Field> list = {
        // A dimmer channel: every field its block of the dimmer packet holds.
        {Kind::Dimmer, "DMX_Addr", " DMX-Address", [](Device &d, int k) { dimmerOf(d, k).setDMX_Addr(otherNumber(dimmerOf(d, k).getDMX_Addr())); },
         DIMMER(getDMX_Addr)},
        {Kind::Dimmer, "Mode_Dim", " Dimmer mode", [](Device &d, int k) { dimmerOf(d, k).setMode_Dim(dimmerOf(d, k).getMode_Dim() ^ 1); },
         DIMMER(getMode_Dim)},
        {Kind::Dimmer, "Dim_Curve", " Dimmer curve",
         [](Device &d, int k) {
             DimmerSetup &c = dimmerOf(d, k);
             c.setDim_Curve(c.getDim_Curve() == QLatin1String("Linear") ? QStringLiteral("Fluor") : QStringLiteral("Linear"));
         },
         DIMMER(getDim_Curve)},
        {Kind::Dimmer, "Switch_Lvl", " Switch Level", [](Device &d, int k) { dimmerOf(d, k).setSwitch_Lvl(otherNumber(dimmerOf(d, k).getSwitch_Lvl())); },
         DIMMER(getSwitch_Lvl)},
        {Kind::Dimmer, "Min_Lvl", " Minimum Level", [](Device &d, int k) { dimmerOf(d, k).setMin_Lvl(otherNumber(dimmerOf(d, k).getMin_Lvl())); },
         DIMMER(getMin_Lvl)},
        {Kind::Dimmer, "Max_Lvl", " Maximum Level", [](Device &d, int k) { dimmerOf(d, k).setMax_Lvl(otherNumber(dimmerOf(d, k).getMax_Lvl())); },
         DIMMER(getMax_Lvl)},
        {Kind::Dimmer, "Fade_In", " Fade-In Time",
         [](Device &d, int k) {
             DimmerSetup &c = dimmerOf(d, k);
             c.setFade_In(c.getFade_In() == QLatin1String("2 s") ? QStringLiteral("3 s") : QStringLiteral("2 s"));
         },
         DIMMER(getFade_In)},
        {Kind::Dimmer, "Fade_Out", " Fade-Out Time",
         [](Device &d, int k) {
             DimmerSetup &c = dimmerOf(d, k);
             c.setFade_Out(c.getFade_Out() == QLatin1String("2 s") ? QStringLiteral("3 s") : QStringLiteral("2 s"));
         },
         DIMMER(getFade_Out)},
        {Kind::Dimmer, "Backup_Lvl", " Backup Level", [](Device &d, int k) { dimmerOf(d, k).setBackup_Lvl(otherNumber(dimmerOf(d, k).getBackup_Lvl())); },
         DIMMER(getBackup_Lvl)},
        {Kind::Dimmer, "Manual_Lvl", " Manual Level", [](Device &d, int k) { dimmerOf(d, k).setManual_Lvl(otherNumber(dimmerOf(d, k).getManual_Lvl())); },
         DIMMER(getManual_Lvl)},
        {Kind::Dimmer, "Baseload", " Baseload", [](Device &d, int k) { dimmerOf(d, k).setBaseload(dimmerOf(d, k).getBaseload() ? 0 : 1); },
         DIMMER(getBaseload)},
        {Kind::Dimmer, "Bypass", " Bypass", [](Device &d, int k) { dimmerOf(d, k).setBypass(dimmerOf(d, k).getBypass() ? 0 : 1); },
         DIMMER(getBypass)},
        {Kind::Dimmer, "Priority", " Priority", [](Device &d, int k) { dimmerOf(d, k).setPriority(dimmerOf(d, k).getPriority() ? 0 : 1); },
         DIMMER(getPriority)},
        {Kind::Dimmer, "Flag16Bit", " 16bitFlag", [](Device &d, int k) { dimmerOf(d, k).setFlag16Bit(dimmerOf(d, k).getFlag16Bit() ? 0 : 1); },
         DIMMER(getFlag16Bit)},
        // A channel's relay: its address, level and flags.
        {Kind::Relay, "DMX_Addr", " DMX-Address", [](Device &d, int k) { relayOf(d, k).setDMX_Addr(otherNumber(relayOf(d, k).getDMX_Addr())); },
         RELAY(getDMX_Addr)},
        {Kind::Relay, "Switch_Lvl", " Switch Level", [](Device &d, int k) { relayOf(d, k).setSwitch_Lvl(otherNumber(relayOf(d, k).getSwitch_Lvl())); },
         RELAY(getSwitch_Lvl)},
        {Kind::Relay, "Backup_Lvl", " Backup Level", [](Device &d, int k) { relayOf(d, k).setBackup_Lvl(relayOf(d, k).getBackup_Lvl() ? 0 : 1); },
         RELAY(getBackup_Lvl)},
        {Kind::Relay, "Manual_Lvl", " Manual Level", [](Device &d, int k) { relayOf(d, k).setManual_Lvl(relayOf(d, k).getManual_Lvl() ? 0 : 1); },
         RELAY(getManual_Lvl)},
        // An optional relay.
        {Kind::OptRelay, "DMX_Addr", " DMX-Address", [](Device &d, int k) { optRelayOf(d, k).setDMX_Addr(otherNumber(optRelayOf(d, k).getDMX_Addr())); },
         OPTRELAY(getDMX_Addr)},
        {Kind::OptRelay, "Switch_Lvl", " Switch Level", [](Device &d, int k) { optRelayOf(d, k).setSwitch_Lvl(otherNumber(optRelayOf(d, k).getSwitch_Lvl())); },
         OPTRELAY(getSwitch_Lvl)},
        {Kind::OptRelay, "Backup_Lvl", " Backup Level", [](Device &d, int k) { optRelayOf(d, k).setBackup_Lvl(optRelayOf(d, k).getBackup_Lvl() ? 0 : 1); },
         OPTRELAY(getBackup_Lvl)},
        {Kind::OptRelay, "Manual_Lvl", " Manual Level", [](Device &d, int k) { optRelayOf(d, k).setManual_Lvl(optRelayOf(d, k).getManual_Lvl() ? 0 : 1); },
         OPTRELAY(getManual_Lvl)},
        // No control shows an optional relay's current: the packet's word names it.
        {Kind::OptRelay, "Max_Current", nullptr,
         [](Device &d, int k) { optRelayOf(d, k).setMax_Current(optRelayOf(d, k).getMax_Current() == 7.0f ? 8.0f : 7.0f); },
         OPTRELAY(getMax_Current)},
        // A supply output: its block of the settings packet.
        {Kind::Supply, "Max_Current", " Maximum Current",
         [](Device &d, int k) { supplyOf(d, k).setMax_Current(supplyOf(d, k).getMax_Current() == 2.0f ? 3.0f : 2.0f); },
         [](const SimDeviceState &s, int k) { return text(s.quv.psu[size_t(k)].maxCurrentTenths); }},
        {Kind::Supply, "Channel", " DMX-Channel", [](Device &d, int k) { supplyOf(d, k).setChannel(otherNumber(supplyOf(d, k).getChannel())); },
         [](const SimDeviceState &s, int k) { return text(s.quv.psu[size_t(k)].channel); }},
        {Kind::Supply, "Ctrlmode", " Controlmode", [](Device &d, int k) { supplyOf(d, k).setCtrlmode(supplyOf(d, k).getCtrlmode() ^ 1); },
         [](const SimDeviceState &s, int k) { return text(s.quv.psu[size_t(k)].ctrlmode); }},
        // A slave device of the rail controller: its block of the bus packet.
        {Kind::Slave, "Param_Set", " ParameterSet", [](Device &d, int k) { slaveOf(d, k).setParam_Set(otherNumber(slaveOf(d, k).getParam_Set())); },
         SLAVE(getParam_Set, 8)},
        {Kind::Slave, "YokeBuffer", " DMX-Outbuffer_Yokechannels", [](Device &d, int k) { slaveOf(d, k).setYokeBuffer(otherNumber(slaveOf(d, k).getYokeBuffer())); },
         SLAVE(getYokeBuffer, 8)},
        {Kind::Slave, "YokeStartAddress", " Startaddress_Yokechannels",
         [](Device &d, int k) { slaveOf(d, k).setYokeStartAddress(otherNumber(slaveOf(d, k).getYokeStartAddress())); },
         SLAVE(getYokeStartAddress, 16)},
        {Kind::Slave, "ExtraCh_Buffer", " DMX-Outbuffer_Additionalchannels",
         [](Device &d, int k) { slaveOf(d, k).setExtraCh_Buffer(otherNumber(slaveOf(d, k).getExtraCh_Buffer())); },
         SLAVE(getExtraCh_Buffer, 8)},
        {Kind::Slave, "ExtraChannelStart", " Startaddress_Additionalchannels",
         [](Device &d, int k) { slaveOf(d, k).setExtraChannelStart(otherNumber(slaveOf(d, k).getExtraChannelStart())); },
         SLAVE(getExtraChannelStart, 16)},
        {Kind::Slave, "ExtraChannelCount", " Additionalchannels count",
         [](Device &d, int k) { slaveOf(d, k).setExtraChannelCount(otherNumber(slaveOf(d, k).getExtraChannelCount())); },
         SLAVE(getExtraChannelCount, 8)},
        {Kind::Slave, "IO_Type", " IO_Type", [](Device &d, int k) { slaveOf(d, k).setIO_Type(otherNumber(slaveOf(d, k).getIO_Type())); },
         SLAVE(getIO_Type, 8)},
    };
    return list;
}

#undef DIMMER
#undef RELAY
#undef OPTRELAY
#undef SLAVE

// The record's name in the rows and the packet that carries its kind.
QString labelOf(Kind kind, int k)
{
    switch (kind) {
    case Kind::Dimmer: return QStringLiteral("Dimmer %1").arg(k + 1);
    case Kind::Relay: return QStringLiteral("Relay %1").arg(k + 1);
    case Kind::OptRelay: return QStringLiteral("OptRelay %1").arg(k + 1);
    case Kind::Supply: return QStringLiteral("PSU%1").arg(k + 1);
    case Kind::Slave: return QStringLiteral("SlaveDevice%1").arg(k + 1);
    }
    return {};
}

unsigned packetOf(Kind kind)
{
    switch (kind) {
    case Kind::Supply: return PacketChange::Settings;
    case Kind::Slave: return PacketChange::Bus;
    default: return PacketChange::Dimmer;
    }
}

// The kinds of record a product has, and how many of each the device holds.
QList<std::pair<Kind, int>> recordsOf(const SimDeviceState &s)
{
    switch (s.quv.product) {
    case SimProduct::Dravin:
        return {{Kind::Dimmer, int(s.dimmer.getDimmerSetup().size())},
                {Kind::Relay, int(s.dimmer.getRelaySetup().size())},
                {Kind::OptRelay, int(s.dimmer.getOptRelaySetup().size())}};
    case SimProduct::QuennicPSU:
        return {{Kind::Supply, 4}};
    case SimProduct::Caldrix:
        return {{Kind::Slave, qMax(0, int(s.controller.getSlaveCount()))}};
    default: return {};
    }
}

QString text(const std::set<std::pair<QString, unsigned>> &rows)
{
    QStringList out;
    for (const auto &[name, parts] : rows)
        out << QStringLiteral("%1 (%2)").arg(name).arg(parts);
    return out.join(QStringLiteral(", "));
}

// Whether the device keeps record k's field as a setting of its own: with
// its channels joined, channels 2 on follow channel 1's address (joined
// addresses) or all of channel 1's settings (joined settings); a channel
// relay's manual flag stays its own.
bool ownSetting(const SimDeviceState &s, Kind kind, int k, const Field &f)
{
    if ((kind != Kind::Dimmer && kind != Kind::Relay) || k == 0)
        return true;
    if (kind == Kind::Relay && QByteArrayView(f.name) == "Manual_Lvl")
        return true;
    if (s.quv.joinSetting)
        return false;
    return !(s.quv.joinDmx && QByteArrayView(f.name) == "DMX_Addr");
}

// Whether a row names the field: a field with a row's name (the supply
// block carries all four outputs on every board, so each has its rows).
bool shown(const Field &f)
{
    return f.suffix != nullptr;
}

// The word that names a packet no row of which differs.
QString packetWord(unsigned part)
{
    switch (part) {
    case PacketChange::Settings: return QStringLiteral("Einstellungen");
    case PacketChange::Dimmer: return QStringLiteral("Dimmereinstellungen");
    case PacketChange::Bus: return QStringLiteral("Buseinstellungen");
    default: return {};
    }
}

struct Variant
{
    QByteArray name;
    SimQuvState quv;
};

// The devices with records: each variant, and the dimmer with its channels
// joined and not.
QList<Variant> variants()
{
    QList<Variant> out;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        out.append({v.name, v.state});
        if (v.state.product == SimProduct::Dravin) {
            SimQuvState separate = v.state;
            separate.joinDmx = separate.joinSetting = false;
            out.append({v.name + ", channels not joined", separate});
            SimQuvState joined = v.state;
            joined.joinDmx = joined.joinSetting = true;
            out.append({v.name + ", settings joined", joined});
        }
    }
    return out;
}

// The device as the test starts it: the rail controller with slave devices
// in use.
SimDeviceState startState(const SimQuvState &quv)
{
    SimDeviceState s = RestoreRound::deviceOf(quv, 3);
    if (quv.product == SimProduct::Caldrix)
        s.controller.setSlaveCount(4);
    return s;
}

} // namespace

class TestCompareRecordRows : public QObject
{
    Q_OBJECT
private slots:
    void rowsNameWhatTheDeviceTakes_data();
    void rowsNameWhatTheDeviceTakes();
    void unshownBesideNamed_data();
    void unshownBesideNamed();
    void busTimingsByName_data();
    void busTimingsByName();
};

void TestCompareRecordRows::rowsNameWhatTheDeviceTakes_data()
{
    QTest::addColumn<SimQuvState>("state");
    QTest::addColumn<int>("record");
    QTest::addColumn<int>("field");

    for (const Variant &v : variants()) {
        const SimDeviceState device = startState(v.quv);
        for (const auto &[kind, count] : recordsOf(device)) {
            // The first record, and a later one where the device has one.
            QList<int> edited{0};
            if (count > 5)
                edited << 5;
            else if (count > 1)
                edited << count - 1;
            for (const int k : std::as_const(edited)) {
                for (qsizetype f = 0; f < fields().size(); ++f) {
                    if (fields().at(f).kind != kind)
                        continue;
                    QTest::addRow("%s: %s %s", v.name.constData(), qPrintable(labelOf(kind, k)), fields().at(f).name)
                        << v.quv << k << int(f);
                }
            }
        }
    }
}

void TestCompareRecordRows::rowsNameWhatTheDeviceTakes()
{
    QFETCH(SimQuvState, state);
    QFETCH(int, record);
    QFETCH(int, field);
    const Field &f = fields().at(field);

    SimDevice sim(startState(state));
    Bench bench;
    bench.poll(sim);
    bench.poll(sim);
    const DeviceId id = bench.idAt(Address);
    QVERIFY(!id.isNull());

    QList<ConfigCompare::PartRow> rows;
    QStringList words;
    CopyHandle handle;
    {
        auto locked = bench.list.lock();
        Device *copy = bench.copies.copyForId(locked, id, false);
        QVERIFY(copy);
        f.edit(*copy, record);
        const Device &listed = *locked.find(id);
        rows = ConfigCompare::partRows(*copy, listed, true);
        words = ReadBack::changeNames(*copy, listed, PacketChange::changedParts(*copy, listed), true);
        handle = bench.copies.find(id)->handle();
    }
    bench.copies.mark(handle, false, true);
    bench.link.sent.clear();
    const SimDeviceState before = sim.state();
    bench.update({handle});
    bench.deliver(sim);
    const SimDeviceState &after = sim.state();

    // What the device holds otherwise, by the test's own names; a change no
    // control shows is named by its packet's word where no row of that
    // packet is.
    std::set<std::pair<QString, unsigned>> expected;
    unsigned unshown = 0;
    for (const auto &[kind, count] : recordsOf(before)) {
        for (int k = 0; k < count; ++k) {
            for (const Field &g : fields()) {
                if (g.kind != kind || g.held(before, k) == g.held(after, k) || !ownSetting(before, kind, k, g))
                    continue;
                if (shown(g))
                    expected.insert({labelOf(kind, k) + QLatin1String(g.suffix), packetOf(kind)});
                else
                    unshown |= packetOf(kind);
            }
        }
    }
    std::set<std::pair<QString, unsigned>> named;
    for (const ConfigCompare::PartRow &row : std::as_const(rows))
        named.insert({row.name, row.parts});
    QVERIFY2(named == expected, qPrintable(QStringLiteral("rows: %1\nthe device took: %2\nlog: %3")
                                               .arg(text(named), text(expected), bench.log.join(u" | "))));
    for (const unsigned part : {PacketChange::Settings, PacketChange::Dimmer, PacketChange::Bus}) {
        const bool rowOfPacket = std::any_of(expected.cbegin(), expected.cend(), [part](const auto &e) { return (e.second & part) != 0; });
        if ((unshown & part) && !rowOfPacket)
            QVERIFY2(words.contains(packetWord(part)), qPrintable(words.join(u", ")));
    }
}

void TestCompareRecordRows::unshownBesideNamed_data()
{
    QTest::addColumn<SimQuvState>("state");
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("partner");

    for (const Variant &v : variants()) {
        const SimDeviceState device = startState(v.quv);
        for (const auto &[kind, count] : recordsOf(device)) {
            for (qsizetype f = 0; f < fields().size(); ++f) {
                const Field &unshown = fields().at(f);
                if (unshown.kind != kind || shown(unshown) || count == 0)
                    continue;
                // The record's first field a row names.
                const auto partner = std::find_if(fields().cbegin(), fields().cend(),
                                                  [k = kind](const Field &g) { return g.kind == k && shown(g); });
                QVERIFY(partner != fields().cend());
                QTest::addRow("%s: %s %s with %s", v.name.constData(), qPrintable(labelOf(kind, 0)), unshown.name,
                              partner->name)
                    << v.quv << int(f) << int(partner - fields().cbegin());
            }
        }
    }
}

// A field no row names, changed together with one a row names in the same
// packet: the row names its field, and the packet's word the rest, in the
// conflict box and in the read-back alike.
void TestCompareRecordRows::unshownBesideNamed()
{
    QFETCH(SimQuvState, state);
    QFETCH(int, field);
    QFETCH(int, partner);
    const Field &f = fields().at(field);
    const Field &g = fields().at(partner);

    SimDevice sim(startState(state));
    Bench bench;
    bench.poll(sim);
    bench.poll(sim);
    const DeviceId id = bench.idAt(Address);
    QVERIFY(!id.isNull());

    QStringList box, readBack;
    CopyHandle handle;
    {
        auto locked = bench.list.lock();
        Device *copy = bench.copies.copyForId(locked, id, true);
        QVERIFY(copy);
        f.edit(*copy, 0);
        g.edit(*copy, 0);
        const Device &listed = *locked.find(id);
        const unsigned changed = PacketChange::changedParts(*copy, listed);
        box = ReadBack::changeNames(*copy, listed, changed, true);
        readBack = ReadBack::changeNames(*copy, listed, changed, false);
        handle = bench.copies.find(id)->handle();
    }
    bench.copies.mark(handle, false, true);
    const SimDeviceState before = sim.state();
    QVERIFY(bench.update({handle}));
    bench.deliver(sim);
    const SimDeviceState &after = sim.state();

    // The device took both.
    QVERIFY(f.held(before, 0) != f.held(after, 0));
    QVERIFY(g.held(before, 0) != g.held(after, 0));
    const QStringList expected{labelOf(f.kind, 0) + QLatin1String(g.suffix), packetWord(packetOf(f.kind))};
    QCOMPARE(box, expected);
    QCOMPARE(readBack, expected);
}

// The rail controller's bus timings, which no control shows: a field of
// the bus packet with its words (as the device file's import names it) and
// the value the simulated device holds.
struct BusTiming
{
    const char *attribute;
    const char *words;
    std::function<void(Caldrix &)> edit;
    std::function<int(const CaldrixFields &)> held;
};

#define BUS(Name, Words)                                                                                  \
    BusTiming                                                                                             \
    {                                                                                                     \
        #Name, Words, [](Caldrix &c) { c.set##Name(otherNumber(c.get##Name())); },                        \
            [](const CaldrixFields &c) { return int(c.get##Name()); }                                     \
    }

const QList<BusTiming> &busTimings()
{
    static const QList<BusTiming> list = {
        BUS(TSL, "Slotzeit des Busses"),
        BUS(Min_Tsdr, "kleinste Stationsverzögerung"),
        BUS(Max_Tsdr, "größte Stationsverzögerung"),
        BUS(Tquiet, "Ruhezeit des Busses"),
        BUS(Tset, "Einschwingzeit des Busses"),
        BUS(GAP, "Lückenaktualisierungsfaktor"),
        BUS(HighestStation, "höchste Stationsadresse"),
        BUS(MaxRetries, "Wiederholungen"),
        BUS(MinSlaveInterval, "kleinster Slave-Abstand"),
        BUS(PollTimeout, "Abfrage-Timeout"),
        BUS(DataControlTime, "Datenkontrollzeit"),
    };
    return list;
}

#undef BUS

void TestCompareRecordRows::busTimingsByName_data()
{
    QTest::addColumn<int>("timing");
    for (qsizetype k = 0; k < busTimings().size(); ++k)
        QTest::addRow("%s", busTimings().at(k).attribute) << int(k);
}

// A bus timing changed alone: the conflict box and the read-back name it in
// its own words, the ones the import names it with, never only by the
// packet's word; the device took it.
void TestCompareRecordRows::busTimingsByName()
{
    QFETCH(int, timing);
    const BusTiming &t = busTimings().at(timing);
    SimQuvState quv;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.state.product == SimProduct::Caldrix)
            quv = v.state;
    }
    QCOMPARE(quv.product, SimProduct::Caldrix);
    SimDevice sim(startState(quv));
    Bench bench;
    bench.poll(sim);
    bench.poll(sim);
    const DeviceId id = bench.idAt(Address);
    QVERIFY(!id.isNull());

    QStringList box, readBack;
    QString imported;
    CopyHandle handle;
    {
        auto locked = bench.list.lock();
        auto *copy = qobject_cast<Caldrix *>(bench.copies.copyForId(locked, id, true));
        QVERIFY(copy);
        t.edit(*copy);
        const Device &listed = *locked.find(id);
        const unsigned changed = PacketChange::changedParts(*copy, listed);
        QCOMPARE(changed, unsigned(PacketChange::Bus));
        box = ReadBack::changeNames(*copy, listed, changed, true);
        readBack = ReadBack::changeNames(*copy, listed, changed, false);
        imported = AttributeWords::of(listed, u"Caldrix", QString::fromLatin1(t.attribute));
        handle = bench.copies.find(id)->handle();
    }
    bench.copies.mark(handle, false, true);
    const SimDeviceState before = sim.state();
    QVERIFY(bench.update({handle}));
    bench.deliver(sim);
    QVERIFY(t.held(before.controller) != t.held(sim.state().controller));
    // As the conflict box and the read-back block show the rows.
    const QStringList expected{QString::fromUtf8(t.words)};
    QCOMPARE(SettingLabels::ofRows(box), expected);
    QCOMPARE(SettingLabels::ofRows(readBack), expected);
    QCOMPARE(imported, expected.first());
}

QTEST_GUILESS_MAIN(TestCompareRecordRows)
#include "test_compare_recordrows.moc"
