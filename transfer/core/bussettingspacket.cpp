#include "bussettingspacket.h"

#include "packetchange.h"
#include "packetwriter.h"
#include "settingspacket.h"

#include "model/wire/codetables.h"
#include "model/wire/packettext.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"

#include <QCoreApplication>

namespace BusSettingsPacket {

namespace {

using CodeTables::CodedField;

QString tr(const char *text)
{
    return QCoreApplication::translate("BusSettingsPacket", text);
}

} // namespace

Result build(const Device &copy)
{
    Result r;
    auto *c = qobject_cast<const Caldrix *>(&copy);
    if (!c || !ProductTable::of(*c).busPacket) {
        r.withheld = tr("Busdaten nicht vollständig gemeldet");
        return r;
    }
    const QList<ParameterSet *> sets = c->getParameterSet();
    const QList<PatchDevice *> patches = c->getPatchDevice();
    if (sets.size() != ParameterSetCount || patches.size() != PatchDeviceCount) {
        r.withheld = tr("Anzahl der Parametersätze oder Teilnehmer passt nicht");
        return r;
    }
    PacketWriter w(SettingsPacket::header(OpCode, 0, SettingsPacket::oemCode(*c)), Length);
    w.u8(16, c->getProfibusMaster());
    w.u8(17, CodeTables::encodeField(CodedField::Baud, c->getBaud()));
    w.u16(18, c->getTSL());
    w.u16(20, c->getMin_Tsdr());
    w.u16(22, c->getMax_Tsdr());
    w.u8(24, c->getTquiet());
    w.u8(25, c->getTset());
    w.u32(26, c->getTargetRotationTime());
    w.u8(30, c->getGAP());
    w.u8(31, c->getHighestStation());
    w.u8(32, c->getMaxRetries());
    w.u8(33, c->getBP_Flag());
    w.u16(34, c->getMinSlaveInterval());
    w.u16(36, c->getPollTimeout());
    w.u16(38, c->getDataControlTime());
    w.u16(46, c->getWatchdogTime());
    for (int k = 0; k < ParameterSetCount; ++k) {
        const ParameterSet &s = *sets.at(k);
        const int at = ParameterSetOffset + k * ParameterSetSize;
        w.bytes(at, NameLength,
                PacketText::encodeField(s.getName(), PacketText::Encoding::Utf8, NameLength,
                                        QCoreApplication::translate("BusSettingsPacket", "Parametersatz"), nullptr));
        w.u8(at + 31, s.getDMXCount());
        w.bytes(at + 32, ParameterBytesLength, s.getParameterBytes());
    }
    w.u8(1048, c->getSlaveCount());
    w.u8(1049, c->getYoke_Start());
    w.u8(1050, c->getYoke_Axis());
    w.u8(1051, c->getDMX_Start());
    w.u8(1052, c->getDMX_Channel());
    w.u16(1053, c->getControlMask());
    w.u8(1055, c->getMA_Buffer());
    w.u16(1056, c->getMA_TriggerSend());
    w.u16(1058, c->getMA_TriggerRec());
    for (int k = 0; k < PatchDeviceCount; ++k) {
        const PatchDevice &p = *patches.at(k);
        const int at = PatchDeviceOffset + k * PatchDeviceSize;
        w.u8(at, p.getParam_Set());
        w.u8(at + 1, p.getYokeBuffer());
        w.u16(at + 2, p.getYokeStartAddress());
        w.u8(at + 4, p.getExtraCh_Buffer());
        w.u16(at + 5, p.getExtraChannelStart());
        w.u8(at + 7, p.getExtraChannelCount());
        w.u16(at + 8, p.getTelescopeNumber());
        // Language-neutral: the German, English or shown text of a code.
        w.u8(at + 10, CodeTables::encodeField(CodedField::TelescopeDiag, p.getTelescopeDiag()));
        w.u8(at + 11, p.getIO_Type());
    }
    r.packet = w.data();
    return r;
}

bool busSettingsDiffer(const Device &copy, const Device *source)
{
    return !source || PacketChange::bus(copy, *source);
}

} // namespace BusSettingsPacket
