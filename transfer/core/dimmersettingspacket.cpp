#include "dimmersettingspacket.h"

#include "packetwriter.h"
#include "settingspacket.h"

#include "model/wire/codetables.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"

#include <QCoreApplication>

namespace DimmerSettingsPacket {

namespace {

using CodeTables::CodedField;

QString tr(const char *text)
{
    return QCoreApplication::translate("DimmerSettingsPacket", text);
}

bool channelsDiffer(const QList<DimmerSetup *> &a, const QList<DimmerSetup *> &b)
{
    if (a.size() != b.size())
        return true;
    for (int j = 0; j < a.size(); ++j) {
        const DimmerSetup &x = *a.at(j);
        const DimmerSetup &y = *b.at(j);
        if (x.getBackup_Lvl() != y.getBackup_Lvl() || x.getBaseload() != y.getBaseload() || x.getBypass() != y.getBypass()
            || x.getDim_Curve() != y.getDim_Curve() || x.getDMX_Addr() != y.getDMX_Addr()
            || x.getFade_In() != y.getFade_In() || x.getFade_Out() != y.getFade_Out()
            || x.getFlag16Bit() != y.getFlag16Bit() || x.getManual_Lvl() != y.getManual_Lvl()
            || x.getMax_Lvl() != y.getMax_Lvl() || x.getMin_Lvl() != y.getMin_Lvl() || x.getMode_Dim() != y.getMode_Dim()
            || x.getPriority() != y.getPriority())
            return true;
        if (x.getMode_Dim() != 0 && x.getSwitch_Lvl() != y.getSwitch_Lvl())
            return true;
    }
    return false;
}

// The current limit as an optional relay's record carries it.
quint16 sentCurrent(const RelaySetup &r)
{
    return quint16(qint64(r.getMax_Current()));
}

// `optional`: the three optional relays, whose records also carry the
// current limit.
bool relaysDiffer(const QList<RelaySetup *> &a, const QList<RelaySetup *> &b, bool optional)
{
    if (a.size() != b.size())
        return true;
    for (int j = 0; j < a.size(); ++j) {
        const RelaySetup &x = *a.at(j);
        const RelaySetup &y = *b.at(j);
        if (x.getBackup_Lvl() != y.getBackup_Lvl() || x.getDMX_Addr() != y.getDMX_Addr()
            || x.getFlag16Bit() != y.getFlag16Bit() || x.getManual_Lvl() != y.getManual_Lvl()
            || x.getSwitch_Lvl() != y.getSwitch_Lvl())
            return true;
        if (optional && sentCurrent(x) != sentCurrent(y))
            return true;
    }
    return false;
}

} // namespace

Result build(const Device &copy)
{
    Result r;
    auto *v = qobject_cast<const Dravin *>(&copy);
    if (!v || !ProductTable::of(*v).dimmerPacket) {
        r.withheld = tr("Dimmerdaten nicht vollständig gemeldet");
        return r;
    }
    const QList<DimmerSetup *> dims = v->getDimmerSetup();
    const QList<RelaySetup *> relays = v->getRelaySetup();
    const QList<RelaySetup *> opt = v->getOptRelaySetup();
    if (dims.size() != ChannelCount || relays.size() != ChannelCount || opt.size() != OptRelayCount) {
        r.withheld = tr("Anzahl der Kanäle passt nicht");
        return r;
    }
    const std::optional<quint16> load = CodeTables::dimmerLoadCode(v->getDim_type());
    if (!load) {
        r.withheld = tr("Lastart unbekannt");
        return r;
    }

    PacketWriter w(SettingsPacket::header(OpCode, 0, SettingsPacket::oemCode(*v)), Length);
    w.u16(16, *load);
    w.u16(18, v->getPhase_con1());
    w.u16(20, v->getPhase_con2());
    w.u16(22, v->getPhase_con3());
    w.u16(26, v->getVoltage_nom());
    w.u16(28, v->getVoltage_nom());
    w.u16(30, v->getVoltage_nom());
    w.u8(32, v->getMax_Current1());
    w.u8(33, v->getMax_Current2());
    w.u8(34, v->getMax_Current3());
    w.u8(35, v->getMax_Current());
    w.u16(36, v->getVoltage_calib1());
    w.u16(38, v->getVoltage_calib2());
    w.u16(40, v->getVoltage_calib3());
    w.u8(42, v->getFailmask());
    w.u8(43, v->getFailinvert());
    w.u8(44, v->getMax_CurPerCube());
    w.u8(45, v->getOffset());
    w.u16(46, (175 - qint64(quint16(v->getSync_Time()))) * 5);
    w.u16(48, qint64(v->getJit_Time()) * 5);
    w.u16(50, v->getBypass_Time());
    w.u16(52, v->getBypass_lvl());

    const bool joinDmx = v->getJoin_DMX();
    const bool joinSetting = v->getJoin_Setting();
    for (int j = 0; j < ChannelCount; ++j) {
        const int at = ChannelOffset + j * ChannelSize;
        if (j == 0 || (!joinDmx && !joinSetting)) {
            w.u16(at, dims.at(j)->getDMX_Addr());
            w.u16(at + 2, relays.at(j)->getDMX_Addr());
        }
        const DimmerSetup &D = *dims.at(joinSetting ? 0 : j);
        const RelaySetup &R = *relays.at(joinSetting ? 0 : j);
        w.u8(at + 6, D.getMode_Dim());
        w.u8(at + 7, CodeTables::encodeField(CodedField::Dim_Curve, D.getDim_Curve()));
        w.u8(at + 8, D.getSwitch_Lvl());
        w.u8(at + 9, R.getSwitch_Lvl());
        w.u8(at + 10, D.getMin_Lvl());
        w.u8(at + 11, D.getMax_Lvl());
        w.u8(at + 12, CodeTables::encodeField(CodedField::Fade_In, D.getFade_In()));
        w.u8(at + 13, CodeTables::encodeField(CodedField::Fade_Out, D.getFade_Out()));
        w.u8(at + 14, D.getBackup_Lvl());
        w.u8(at + 15, D.getManual_Lvl());
        w.u8(at + 16, (D.getBaseload() ? 0x01 : 0) | (D.getBypass() ? 0x02 : 0) | (D.getPriority() ? 0x04 : 0)
                          | (relays.at(j)->getManual_Lvl() ? 0x08 : 0) | (D.getFlag16Bit() ? 0x10 : 0)
                          | (R.getBackup_Lvl() ? 0x20 : 0));
    }
    for (int k = 0; k < OptRelayCount; ++k) {
        const RelaySetup &o = *opt.at(k);
        const int at = ChannelOffset + ChannelCount * ChannelSize + k * OptRelaySize;
        w.u8(at, (o.getManual_Lvl() ? 0x80 : 0) | ((o.getBackup_Lvl() & 1) << 6) | ((o.getDMX_Addr() >> 8) & 0x3F));
        w.u8(at + 1, o.getDMX_Addr());
        w.u16(at + 2, o.getSwitch_Lvl());
        w.u16(at + 4, sentCurrent(o));
    }
    r.packet = w.data();
    return r;
}

static bool dimmerFieldsDiffer(const Dravin *c, const Dravin *s)
{
    if (c->getDemo() != s->getDemo() || c->getFreq_Adjust() != s->getFreq_Adjust()
        || c->getJoin_Setting() != s->getJoin_Setting() || c->getJoin_DMX() != s->getJoin_DMX()
        || c->getTemp_Warn() != s->getTemp_Warn() || c->getTemp_Shut() != s->getTemp_Shut()
        || c->getDim_type() != s->getDim_type() || c->getPhase_con1() != s->getPhase_con1()
        || c->getPhase_con2() != s->getPhase_con2() || c->getPhase_con3() != s->getPhase_con3()
        || c->getVoltage_nom() != s->getVoltage_nom() || c->getMax_Current1() != s->getMax_Current1()
        || c->getMax_Current2() != s->getMax_Current2() || c->getMax_Current3() != s->getMax_Current3()
        || c->getMax_Current() != s->getMax_Current() || c->getFailmask() != s->getFailmask()
        || c->getFailinvert() != s->getFailinvert() || c->getMax_CurPerCube() != s->getMax_CurPerCube()
        || c->getOffset() != s->getOffset() || c->getBypass_Time() != s->getBypass_Time()
        || c->getBypass_lvl() != s->getBypass_lvl() || c->getSync_Time() != s->getSync_Time()
        || c->getJit_Time() != s->getJit_Time() || c->getVoltage_calib1() != s->getVoltage_calib1()
        || c->getVoltage_calib2() != s->getVoltage_calib2() || c->getVoltage_calib3() != s->getVoltage_calib3())
        return true;
    return channelsDiffer(c->getDimmerSetup(), s->getDimmerSetup())
        || relaysDiffer(c->getRelaySetup(), s->getRelaySetup(), false)
        || relaysDiffer(c->getOptRelaySetup(), s->getOptRelaySetup(), true);
}

bool dimmerSettingsDiffer(const Device &copy, const Device *source)
{
    return SettingsPacket::differsAs<Dravin>(copy, source, dimmerFieldsDiffer);
}

QStringList uncarriedChanges(const Device &copy, const Device &source)
{
    auto *c = qobject_cast<const Dravin *>(&copy);
    auto *s = qobject_cast<const Dravin *>(&source);
    if (!c || !s)
        return {};
    QStringList fields;
    if (c->getTemp_Warn() != s->getTemp_Warn())
        fields.append(QStringLiteral("Temp_Warn"));
    if (c->getTemp_Shut() != s->getTemp_Shut())
        fields.append(QStringLiteral("Temp_Shut"));
    const QList<RelaySetup *> cr = c->getRelaySetup();
    const QList<RelaySetup *> sr = s->getRelaySetup();
    QStringList relays;
    for (int j = 0; j < cr.size() && j < sr.size(); ++j) {
        if (cr.at(j)->getMax_Current() != sr.at(j)->getMax_Current())
            relays.append(QStringLiteral("RelaySetup_%1").arg(j + 1));
    }
    if (!relays.isEmpty())
        fields.append(QStringLiteral("Max_Current (%1)").arg(relays.join(QStringLiteral(", "))));
    return fields;
}

} // namespace DimmerSettingsPacket
