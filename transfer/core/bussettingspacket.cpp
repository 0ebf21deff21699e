#include "bussettingspacket.h"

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

// A parameter-set name as the packet carries it: its first 31 bytes, zero
// bytes after it. A decoded name keeps the device's padding; only what is
// sent counts.
QByteArray sentName(const QString &name)
{
    QByteArray field = PacketText::encode(name, PacketText::Encoding::Utf8, NameLength);
    return field + QByteArray(NameLength - field.size(), '\0');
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

static bool busFieldsDiffer(const Caldrix *c, const Caldrix *s)
{
    if (c->getProfibusMaster() != s->getProfibusMaster() || c->getBaud() != s->getBaud()
        || c->getTargetRotationTime() != s->getTargetRotationTime() || c->getWatchdogTime() != s->getWatchdogTime()
        || c->getSlaveCount() != s->getSlaveCount() || c->getYoke_Start() != s->getYoke_Start()
        || c->getYoke_Axis() != s->getYoke_Axis() || c->getDMX_Start() != s->getDMX_Start()
        || c->getDMX_Channel() != s->getDMX_Channel() || c->getControlMask() != s->getControlMask()
        || c->getMA_Buffer() != s->getMA_Buffer() || c->getMA_TriggerSend() != s->getMA_TriggerSend()
        || c->getMA_TriggerRec() != s->getMA_TriggerRec())
        return true;
    // The bus timing travels in this packet only: a change of it alone must
    // send it.
    if (c->getTSL() != s->getTSL() || c->getMin_Tsdr() != s->getMin_Tsdr() || c->getMax_Tsdr() != s->getMax_Tsdr()
        || c->getTquiet() != s->getTquiet() || c->getTset() != s->getTset() || c->getGAP() != s->getGAP()
        || c->getHighestStation() != s->getHighestStation() || c->getMaxRetries() != s->getMaxRetries()
        || c->getBP_Flag() != s->getBP_Flag() || c->getMinSlaveInterval() != s->getMinSlaveInterval()
        || c->getPollTimeout() != s->getPollTimeout() || c->getDataControlTime() != s->getDataControlTime())
        return true;
    const QList<ParameterSet *> cs = c->getParameterSet();
    const QList<ParameterSet *> ss = s->getParameterSet();
    if (cs.size() != ss.size())
        return true;
    for (int k = 0; k < cs.size(); ++k) {
        if (cs.at(k)->getDMXCount() != ss.at(k)->getDMXCount()
            || cs.at(k)->getParameterBytes() != ss.at(k)->getParameterBytes()
            || sentName(cs.at(k)->getName()) != sentName(ss.at(k)->getName()))
            return true;
    }
    const QList<PatchDevice *> cp = c->getPatchDevice();
    const QList<PatchDevice *> sp = s->getPatchDevice();
    if (cp.size() != sp.size())
        return true;
    for (int k = 0; k < cp.size(); ++k) {
        const PatchDevice &x = *cp.at(k);
        const PatchDevice &y = *sp.at(k);
        if (x.getParam_Set() != y.getParam_Set() || x.getYokeBuffer() != y.getYokeBuffer()
            || x.getExtraCh_Buffer() != y.getExtraCh_Buffer() || x.getYokeStartAddress() != y.getYokeStartAddress()
            || x.getExtraChannelStart() != y.getExtraChannelStart()
            || x.getExtraChannelCount() != y.getExtraChannelCount() || x.getTelescopeNumber() != y.getTelescopeNumber()
            || x.getIO_Type() != y.getIO_Type())
            return true;
    }
    return false;
}

bool busSettingsDiffer(const Device &copy, const Device *source)
{
    return SettingsPacket::differsAs<Caldrix>(copy, source, busFieldsDiffer);
}

} // namespace BusSettingsPacket
