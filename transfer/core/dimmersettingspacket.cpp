/*
 * Turns a dimmer's stored settings into one packet of fixed length and finds how an edited copy
 * differs from the listed device. build() checks the object, the list sizes and the load type
 * before it writes, so its result is a full packet or an empty one with a reason. The general part
 * comes first, then the channel records, then the optional relays, and the writer gathers notes on
 * numbers that did not fit. dimmerSettingsDiffer() relies on PacketChange, which calls build() for
 * both sides; uncarriedChanges() names differences those bytes cannot show.
 */
#include "dimmersettingspacket.h"

#include "packetchange.h"
#include "packetwriter.h"
#include "settinglabels.h"
#include "settingspacket.h"

#include "model/wire/codetables.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"

#include <QCoreApplication>

#include <cmath>

namespace DimmerSettingsPacket {

namespace {

using CodeTables::CodedField;
using FieldValue::Field;
using FieldValue::Reading;

// The number fields by the labels that show them.
const Field VoltageField{QT_TRANSLATE_NOOP("PacketField", "Nominalspannung"), Reading::Unsigned, 1.0, "V"};
const Field CurrentL1Field{QT_TRANSLATE_NOOP("PacketField", "Maximalstrom L1"), Reading::Unsigned, 1.0, "A"};
const Field CurrentL2Field{QT_TRANSLATE_NOOP("PacketField", "Maximalstrom L2"), Reading::Unsigned, 1.0, "A"};
const Field CurrentL3Field{QT_TRANSLATE_NOOP("PacketField", "Maximalstrom L3"), Reading::Unsigned, 1.0, "A"};
const Field CurrentField{QT_TRANSLATE_NOOP("PacketField", "Maximalstrom"), Reading::Unsigned, 1.0, "A"};
const Field Calib1Field{QT_TRANSLATE_NOOP("PacketField", "Spannungskalibrierung L1")};
const Field Calib2Field{QT_TRANSLATE_NOOP("PacketField", "Spannungskalibrierung L2")};
const Field Calib3Field{QT_TRANSLATE_NOOP("PacketField", "Spannungskalibrierung L3")};
// Signed reading matters for large counts: by FieldValue::fit, 200 in one byte keeps its bits but
// reads as -56, and 300 goes as 127.
const Field CubeCurrentField{QT_TRANSLATE_NOOP("PacketField", "Maximalstrom pro Cube"), Reading::Signed, 1.0, "A"};
const Field BypassTimeField{QT_TRANSLATE_NOOP("PacketField", "Bypass-Zeit")};
const Field BypassLevelField{QT_TRANSLATE_NOOP("PacketField", "Bypass-Level")};
const Field AddressField{QT_TRANSLATE_NOOP("PacketField", "DMX-Adresse")};
const Field SwitchField{QT_TRANSLATE_NOOP("PacketField", "Switch Level")};
const Field MinField{QT_TRANSLATE_NOOP("PacketField", "MinLevel")};
const Field MaxField{QT_TRANSLATE_NOOP("PacketField", "MaxLevel")};
const Field BackupField{QT_TRANSLATE_NOOP("PacketField", "Backup Level")};
const Field ManualField{QT_TRANSLATE_NOOP("PacketField", "Manual set Level")};
// An optional relay's address takes 14 bits.
constexpr int OptAddressBits = 14;

// Free functions have no QObject::tr, so the translation context is given by hand.
QString tr(const char *text)
{
    return QCoreApplication::translate("DimmerSettingsPacket", text);
}

// The current limit of an optional relay in whole A, the fraction dropped.
qint64 currentOf(const RelaySetup &r)
{
    const double a = r.getMax_Current();
    // Converting NaN or a double beyond qint64's range is undefined, so NaN becomes 0 and the
    // rest, infinities included, is held within 1e15 either way. 16.9 gives 16.
    return std::isnan(a) ? 0 : qint64(qBound(-1e15, a, 1e15));
}

} // namespace

Result build(const Device &copy)
{
    Result r;
    auto *v = qobject_cast<const Dravin *>(&copy);
    // The null test must come first, since the product lookup dereferences v.
    if (!v || !ProductTable::of(*v).dimmerPacket) {
        r.withheld = tr("Dimmerdaten nicht vollständig gemeldet");
        return r;
    }
    const QList<DimmerSetup *> dims = v->getDimmerSetup();
    const QList<RelaySetup *> relays = v->getRelaySetup();
    const QList<RelaySetup *> opt = v->getOptRelaySetup();
    // The loops below index all three lists up to these constants without further checks, so an
    // exact match is required here.
    if (dims.size() != ChannelCount || relays.size() != ChannelCount || opt.size() != OptRelayCount) {
        r.withheld = tr("Anzahl der Kanäle passt nicht");
        return r;
    }
    // An optional keeps "no code found" apart from any code value.
    const std::optional<quint16> load = CodeTables::dimmerLoadCode(v->getDim_type());
    if (!load) {
        r.withheld = tr("Lastart unbekannt");
        return r;
    }

    PacketWriter w(SettingsPacket::header(OpCode, 0, SettingsPacket::oemCode(*v)), Length);
    // Where joined channels repeat channel 1's values: written, not named again.
    PacketWriter scratch(Length);
    w.u16(16, *load);
    w.u16(18, v->getPhase_con1());
    w.u16(20, v->getPhase_con2());
    w.u16(22, v->getPhase_con3());
    // The same value three times: named once.
    w.number(26, 2, v->getVoltage_nom(), VoltageField);
    // Copied from the bytes just written at 26, so this must stay after that call.
    w.bytes(28, 2, w.data().mid(26, 2));
    w.bytes(30, 2, w.data().mid(26, 2));
    w.number(32, 1, v->getMax_Current1(), CurrentL1Field);
    w.number(33, 1, v->getMax_Current2(), CurrentL2Field);
    w.number(34, 1, v->getMax_Current3(), CurrentL3Field);
    w.number(35, 1, v->getMax_Current(), CurrentField);
    w.number(36, 2, v->getVoltage_calib1(), Calib1Field);
    w.number(38, 2, v->getVoltage_calib2(), Calib2Field);
    w.number(40, 2, v->getVoltage_calib3(), Calib3Field);
    w.u8(42, v->getFailmask());
    w.u8(43, v->getFailinvert());
    w.number(44, 1, v->getMax_CurPerCube(), CubeCurrentField);
    w.u8(45, v->getOffset());
    // A time of 100 gives (175 - 100) * 5 = 375. The cast takes the low 16 bits before the
    // subtraction, and a time above 175 makes the result negative.
    w.u16(46, (175 - qint64(quint16(v->getSync_Time()))) * 5);
    // Widened before the multiplication, so the product cannot overflow an int.
    w.u16(48, qint64(v->getJit_Time()) * 5);
    w.number(50, 2, v->getBypass_Time(), BypassTimeField);
    w.number(52, 2, v->getBypass_lvl(), BypassLevelField);

    // The two joins differ in reach: either one limits the address writes to channel 1, but only
    // joinSetting makes the other channels repeat channel 1's levels, curve and fades.
    const bool joinDmx = v->getJoin_DMX();
    const bool joinSetting = v->getJoin_Setting();
    for (int j = 0; j < ChannelCount; ++j) {
        // Channel 2 starts at 60 + 20 = 80; channel 24 starts at 520 and ends at 540, where the
        // optional relays begin.
        const int at = ChannelOffset + j * ChannelSize;
        const int shown = joinSetting ? 0 : j;
        const QString dimmerScope = tr("Dimmer %1");
        const QString relayScope = tr("Relais %1");
        if (j == 0 || (!joinDmx && !joinSetting)) {
            w.setScope(dimmerScope.arg(j + 1));
            w.number(at, 2, dims.at(j)->getDMX_Addr(), AddressField);
            w.setScope(relayScope.arg(j + 1));
            w.number(at + 2, 2, relays.at(j)->getDMX_Addr(), AddressField);
        }
        const DimmerSetup &D = *dims.at(shown);
        const RelaySetup &R = *relays.at(shown);
        // Joined settings are channel 1's: named once, with channel 1.
        const bool own = j == shown;
        // Only w's notes are returned, so a misfit in a repeated value, noted in scratch, is not
        // reported once per channel.
        PacketWriter &named = own ? w : scratch;
        w.u8(at + 6, D.getMode_Dim());
        w.u8(at + 7, CodeTables::encodeField(CodedField::Dim_Curve, D.getDim_Curve()));
        // The address branch may have left the scope on the relay, so it is set again before the
        // dimmer's levels.
        named.setScope(dimmerScope.arg(shown + 1));
        named.number(at + 8, 1, D.getSwitch_Lvl(), SwitchField);
        named.number(at + 10, 1, D.getMin_Lvl(), MinField);
        named.number(at + 11, 1, D.getMax_Lvl(), MaxField);
        named.number(at + 14, 1, D.getBackup_Lvl(), BackupField);
        named.number(at + 15, 1, D.getManual_Lvl(), ManualField);
        named.setScope(relayScope.arg(shown + 1));
        named.number(at + 9, 1, R.getSwitch_Lvl(), SwitchField);
        // Brings repeated values over from scratch; for a channel's own values it rewrites the
        // same bytes. It must follow the relay's switch level, which sits at +9 between the
        // dimmer's levels.
        w.bytes(at + 8, 4, named.data().mid(at + 8, 4));
        w.bytes(at + 14, 2, named.data().mid(at + 14, 2));
        w.u8(at + 12, CodeTables::encodeField(CodedField::Fade_In, D.getFade_In()));
        w.u8(at + 13, CodeTables::encodeField(CodedField::Fade_Out, D.getFade_Out()));
        // Each setting is reduced to one bit: base load and priority alone give 0x05. The relay's
        // backup level counts here only as zero or not, while the dimmer's has its own byte at
        // +14.
        w.u8(at + 16, (D.getBaseload() ? 0x01 : 0) | (D.getBypass() ? 0x02 : 0) | (D.getPriority() ? 0x04 : 0)
                          | (relays.at(j)->getManual_Lvl() ? 0x08 : 0) | (D.getFlag16Bit() ? 0x10 : 0)
                          | (R.getBackup_Lvl() ? 0x20 : 0));
    }
    for (int k = 0; k < OptRelayCount; ++k) {
        const RelaySetup &o = *opt.at(k);
        const int at = ChannelOffset + ChannelCount * ChannelSize + k * OptRelaySize;
        w.setScope(tr("Zusatzrelais %1").arg(k + 1));
        // The address shares its first byte with two flags, so it is fitted by hand. Fourteen bits
        // end at 16383, whose high part is 0x3F, so bits 6 and 7 stay free. Address 300 is 0x012C
        // and puts 0x01 here, or 0x81 with the manual flag.
        const FieldValue::Fit address = FieldValue::fit(o.getDMX_Addr(), OptAddressBits);
        if (!address.held)
            w.note(FieldValue::nearest(AddressField, o.getDMX_Addr(), address, tr("Zusatzrelais %1").arg(k + 1)));
        w.u8(at, (o.getManual_Lvl() ? 0x80 : 0) | ((o.getBackup_Lvl() & 1) << 6) | (address.bits >> 8));
        w.u8(at + 1, address.bits);
        w.number(at + 2, 2, o.getSwitch_Lvl(), SwitchField);
        w.number(at + 4, 2, currentOf(o), CurrentField);
    }
    // Set only at the end, so each early return leaves the packet empty, which callers read as
    // withheld.
    r.packet = w.data();
    r.nearest = w.nearest();
    return r;
}

bool dimmerSettingsDiffer(const Device &copy, const Device *source)
{
    // The null test guards the dereference. If neither side can be built, PacketChange::dimmer
    // compares setting rows instead of bytes.
    return !source || PacketChange::dimmer(copy, *source);
}

QStringList uncarriedChanges(const Device &copy, const Device &source)
{
    auto *c = qobject_cast<const Dravin *>(&copy);
    auto *s = qobject_cast<const Dravin *>(&source);
    if (!c || !s)
        return {};
    // The labels of the controls that show them.
    const auto label = [](const char *text) { return SettingLabels::property(text); };
    QStringList fields;
    if (c->getTemp_Warn() != s->getTemp_Warn())
        fields.append(label("Warntemperatur"));
    if (c->getTemp_Shut() != s->getTemp_Shut())
        fields.append(label("Abschalttemperatur"));
    // Optional relays are left out because build() does write their current.
    const QList<RelaySetup *> cr = c->getRelaySetup();
    const QList<RelaySetup *> sr = s->getRelaySetup();
    QStringList relays;
    // Nothing has checked the list sizes here, so only indexes present in both are compared.
    for (int j = 0; j < cr.size() && j < sr.size(); ++j) {
        if (cr.at(j)->getMax_Current() != sr.at(j)->getMax_Current())
            relays.append(QString::number(j + 1));
    }
    // One entry covers all such relays: channels 2 and 5 give "2, 5".
    if (!relays.isEmpty())
        fields.append(tr("Maximalstrom der Relais %1")
                          .arg(relays.join(QStringLiteral(", "))));
    return fields;
}

} // namespace DimmerSettingsPacket
