#include "dimmersettingspacket.h"

#include "packetchange.h"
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

// The current limit as an optional relay's record carries it.
quint16 sentCurrent(const RelaySetup &r)
{
    return quint16(qint64(r.getMax_Current()));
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

bool dimmerSettingsDiffer(const Device &copy, const Device *source)
{
    return !source || PacketChange::dimmer(copy, *source);
}

QStringList uncarriedChanges(const Device &copy, const Device &source)
{
    auto *c = qobject_cast<const Dravin *>(&copy);
    auto *s = qobject_cast<const Dravin *>(&source);
    if (!c || !s)
        return {};
    // The labels of the controls that show them.
    const auto label = [](const char *text) { return QCoreApplication::translate("PropertyConfiguration", text); };
    QStringList fields;
    if (c->getTemp_Warn() != s->getTemp_Warn())
        fields.append(label("Warntemperatur"));
    if (c->getTemp_Shut() != s->getTemp_Shut())
        fields.append(label("Abschalttemperatur"));
    const QList<RelaySetup *> cr = c->getRelaySetup();
    const QList<RelaySetup *> sr = s->getRelaySetup();
    QStringList relays;
    for (int j = 0; j < cr.size() && j < sr.size(); ++j) {
        if (cr.at(j)->getMax_Current() != sr.at(j)->getMax_Current())
            relays.append(QString::number(j + 1));
    }
    if (!relays.isEmpty())
        fields.append(tr("Maximalstrom der Relais %1")
                          .arg(relays.join(QStringLiteral(", "))));
    return fields;
}

} // namespace DimmerSettingsPacket
