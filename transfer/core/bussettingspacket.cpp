/*
 * Turns a rail controller's working copy into its fixed-size bus packet and tells whether that
 * packet would change the listed device. The Field constants pair a label with the way the device
 * reads the number. `build` first checks the class, the product and the list lengths, then writes
 * header, bus parameters, parameter sets, addressing and patch devices at fixed offsets through
 * one PacketWriter. The writer also gathers the values that had to be replaced by the nearest one
 * a field holds. `busSettingsDiffer` leaves the comparison to PacketChange.
 */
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
using FieldValue::Field;
using FieldValue::Reading;

// The number fields by the labels that show them (the bus timing, which no
// control shows, by its German name); the yoke and patch fields are read
// signed.
const Field MasterField{QT_TRANSLATE_NOOP("PacketField", "Master Adresse")};
// QT_TRANSLATE_NOOP only marks the literal for translation and leaves it German, so whoever shows
// a label has to look it up in the context "PacketField".
const Field SlotField{QT_TRANSLATE_NOOP("PacketField", "Slotzeit des Busses")};
const Field MinDelayField{QT_TRANSLATE_NOOP("PacketField", "kleinste Stationsverzögerung")};
const Field MaxDelayField{QT_TRANSLATE_NOOP("PacketField", "größte Stationsverzögerung")};
const Field QuietField{QT_TRANSLATE_NOOP("PacketField", "Ruhezeit des Busses")};
const Field SetupField{QT_TRANSLATE_NOOP("PacketField", "Einschwingzeit des Busses")};
const Field GapField{QT_TRANSLATE_NOOP("PacketField", "Lückenaktualisierungsfaktor")};
const Field HighestField{QT_TRANSLATE_NOOP("PacketField", "höchste Stationsadresse")};
const Field RetriesField{QT_TRANSLATE_NOOP("PacketField", "Wiederholungen")};
const Field SlaveIntervalField{QT_TRANSLATE_NOOP("PacketField", "kleinster Slave-Abstand")};
const Field PollField{QT_TRANSLATE_NOOP("PacketField", "Abfrage-Timeout")};
const Field DataControlField{QT_TRANSLATE_NOOP("PacketField", "Datenkontrollzeit")};
const Field WatchdogField{QT_TRANSLATE_NOOP("PacketField", "Slave Watchdog Time"), Reading::Unsigned, 1.0, "ms"};
const Field ChannelsField{QT_TRANSLATE_NOOP("PacketField", "DMX Kanäle"), Reading::Signed};
// Must stay signed as long as `compareRailController` judges the same byte signed: 200 and -56 are
// both 0xC8, so they are one value to the device and no difference.
const Field CountField{QT_TRANSLATE_NOOP("PacketField", "Geräteanzahl"), Reading::Signed};
const Field YokeStartField{QT_TRANSLATE_NOOP("PacketField", "Bügelstartadresse"), Reading::Signed};
const Field AxesField{QT_TRANSLATE_NOOP("PacketField", "Anzahl beweglicher Achsen"), Reading::Signed};
const Field DmxStartField{QT_TRANSLATE_NOOP("PacketField", "DMX-Startadresse"), Reading::Signed};
const Field DmxCountField{QT_TRANSLATE_NOOP("PacketField", "Anzahl der DMX-Kreise"), Reading::Signed};
const Field TriggerBufferField{QT_TRANSLATE_NOOP("PacketField", "Puffer für MA Trigger"), Reading::Signed};
const Field TriggerSendField{QT_TRANSLATE_NOOP("PacketField", "Triggerkanal Senden")};
const Field TriggerReceiveField{QT_TRANSLATE_NOOP("PacketField", "Triggerkanal Empfangen")};
const Field SetField{QT_TRANSLATE_NOOP("PacketField", "Parameterset"), Reading::Signed};
const Field YokeBufferField{QT_TRANSLATE_NOOP("PacketField", "Bügelkanäle DMX Puffer"), Reading::Signed};
// Two bytes wide and not marked signed, unlike the one-byte buffer field before it;
// `compareRailController` likewise compares the start addresses as 16 bits unsigned.
const Field YokeAddressField{QT_TRANSLATE_NOOP("PacketField", "Bügelkanäle Startadresse")};
const Field ExtraBufferField{QT_TRANSLATE_NOOP("PacketField", "Zusatzkreise DMX Puffer"), Reading::Signed};
const Field ExtraAddressField{QT_TRANSLATE_NOOP("PacketField", "Zusatzkreise Startadresse")};
const Field ExtraCountField{QT_TRANSLATE_NOOP("PacketField", "Anzahl der Zusatzkreise"), Reading::Signed};
const Field TelescopeField{QT_TRANSLATE_NOOP("PacketField", "Teleskopnummer")};
const Field IoTypeField{QT_TRANSLATE_NOOP("PacketField", "IO-Typ"), Reading::Signed};

// Translates when called, in a context of its own apart from the field labels' "PacketField".
QString tr(const char *text)
{
    return QCoreApplication::translate("BusSettingsPacket", text);
}

} // namespace

// A refusal returns early with `withheld` set and `packet` still empty. A value that does not fit
// is no refusal: the packet is built all the same and the value is listed in `nearest`.
Result build(const Device &copy)
{
    Result r;
    auto *c = qobject_cast<const Caldrix *>(&copy);
    // The null test has to come first, since the cast gives null for any other class and the
    // product lookup dereferences `c`.
    if (!c || !ProductTable::of(*c).busPacket) {
        r.withheld = tr("Busdaten nicht vollständig gemeldet");
        return r;
    }
    const QList<ParameterSet *> sets = c->getParameterSet();
    const QList<PatchDevice *> patches = c->getPatchDevice();
    // The loops below index both lists up to these constants without a further check, so a shorter
    // list must not get past here.
    if (sets.size() != ParameterSetCount || patches.size() != PatchDeviceCount) {
        r.withheld = tr("Anzahl der Parametersätze oder Teilnehmer passt nicht");
        return r;
    }
    // The header comes from the settings packet's builder with this packet's opcode; the fields
    // written here start at byte 16.
    PacketWriter w(SettingsPacket::header(OpCode, 0, SettingsPacket::oemCode(*c)), Length);
    w.number(16, 1, c->getProfibusMaster(), MasterField);
    w.u8(17, CodeTables::encodeField(CodedField::Baud, c->getBaud()));
    w.number(18, 2, c->getTSL(), SlotField);
    w.number(20, 2, c->getMin_Tsdr(), MinDelayField);
    w.number(22, 2, c->getMax_Tsdr(), MaxDelayField);
    w.number(24, 1, c->getTquiet(), QuietField);
    w.number(25, 1, c->getTset(), SetupField);
    // Every int is the bits of its 32-bit field.
    w.u32(26, c->getTargetRotationTime());
    w.number(30, 1, c->getGAP(), GapField);
    w.number(31, 1, c->getHighestStation(), HighestField);
    w.number(32, 1, c->getMaxRetries(), RetriesField);
    w.u8(33, c->getBP_Flag());
    w.number(34, 2, c->getMinSlaveInterval(), SlaveIntervalField);
    w.number(36, 2, c->getPollTimeout(), PollField);
    w.number(38, 2, c->getDataControlTime(), DataControlField);
    // The offsets jump from 39 to 46; the six bytes between are not set in this function.
    w.number(46, 2, c->getWatchdogTime(), WatchdogField);
    for (int k = 0; k < ParameterSetCount; ++k) {
        const ParameterSet &s = *sets.at(k);
        // Set 0 starts at 48 and set 9 at 48 + 9 * 100 = 948, ending at 1047, right before the
        // addressing block.
        const int at = ParameterSetOffset + k * ParameterSetSize;
        // A set's 100 bytes are the name in 0 to 30, the channel count at 31 and the 68 parameter
        // bytes in 32 to 99.
        w.bytes(at, NameLength,
                PacketText::encodeField(s.getName(), PacketText::Encoding::Utf8, NameLength,
                                        QCoreApplication::translate("BusSettingsPacket", "Parametersatz"), nullptr));
        w.setScope(tr("Parameterset %1").arg(k + 1));
        w.number(at + 31, 1, s.getDMXCount(), ChannelsField);
        w.bytes(at + 32, ParameterBytesLength, s.getParameterBytes());
    }
    // Without this the addressing fields below would still be written under the scope of the tenth
    // parameter set.
    w.setScope({});
    w.number(1048, 1, c->getSlaveCount(), CountField);
    w.number(1049, 1, c->getYoke_Start(), YokeStartField);
    w.number(1050, 1, c->getYoke_Axis(), AxesField);
    w.number(1051, 1, c->getDMX_Start(), DmxStartField);
    w.number(1052, 1, c->getDMX_Channel(), DmxCountField);
    w.u16(1053, c->getControlMask());
    w.number(1055, 1, c->getMA_Buffer(), TriggerBufferField);
    w.number(1056, 2, c->getMA_TriggerSend(), TriggerSendField);
    w.number(1058, 2, c->getMA_TriggerRec(), TriggerReceiveField);
    // All thirty records are written whatever the slave count says, which keeps the length fixed.
    for (int k = 0; k < PatchDeviceCount; ++k) {
        const PatchDevice &p = *patches.at(k);
        // The last record starts at 1060 + 29 * 12 = 1408, and its IO type at + 11 is byte 1419,
        // the packet's last.
        const int at = PatchDeviceOffset + k * PatchDeviceSize;
        w.setScope(tr("Gerät %1").arg(k + 1));
        w.number(at, 1, p.getParam_Set(), SetField);
        w.number(at + 1, 1, p.getYokeBuffer(), YokeBufferField);
        w.number(at + 2, 2, p.getYokeStartAddress(), YokeAddressField);
        w.number(at + 4, 1, p.getExtraCh_Buffer(), ExtraBufferField);
        w.number(at + 5, 2, p.getExtraChannelStart(), ExtraAddressField);
        w.number(at + 7, 1, p.getExtraChannelCount(), ExtraCountField);
        w.number(at + 8, 2, p.getTelescopeNumber(), TelescopeField);
        // Language-neutral: the German, English or shown text of a code.
        w.u8(at + 10, CodeTables::encodeField(CodedField::TelescopeDiag, p.getTelescopeDiag()));
        w.number(at + 11, 1, p.getIO_Type(), IoTypeField);
    }
    r.packet = w.data();
    r.nearest = w.nearest();
    return r;
}

bool busSettingsDiffer(const Device &copy, const Device *source)
{
    // A null source ends the test here, before it would be dereferenced;
    // `CompareController::differsFromLive` passes on what `liveDevice` returns without checking
    // it.
    return !source || PacketChange::bus(copy, *source);
}

} // namespace BusSettingsPacket
