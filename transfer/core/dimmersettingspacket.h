#pragma once

#include "fieldvalue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class Device;

// The dimmer settings packet (opcode 0x5158): the power side of a dimmer,
// its load layout, phases, current limits, calibration and timing, 24
// channel records (each with the relay of its index) and 3 optional relays:
// always 564 bytes.
namespace DimmerSettingsPacket {

inline constexpr quint16 OpCode = 0x5158;
inline constexpr int ChannelCount = 24;
inline constexpr int OptRelayCount = 3;
inline constexpr int ChannelOffset = 60;
inline constexpr int ChannelSize = 20;
inline constexpr int OptRelaySize = 8;
inline constexpr int Length = ChannelOffset + ChannelCount * ChannelSize + OptRelayCount * OptRelaySize;

struct Result
{
    QByteArray packet; // empty: withheld
    QString withheld;  // German, names no value
    // Values the device's fields cannot hold: the nearest each holds went.
    QList<FieldValue::Nearest> nearest;
};

// Withheld for an object that is no dimmer, lists of another length, and a
// `Dim_type` outside the load table (the load layout of power hardware is
// never sent from a default).
Result build(const Device &copy);

// Whether the copy's dimmer fields differ from the listed device's (null:
// a difference). A different list length is a difference; `Switch_Lvl` of a
// channel counts only when the copy's `Mode_Dim` is set. `Voltage_calib1`
// to 3 and the optional relays' `Max_Current` (as sent) count, since only
// this packet carries them; `Fan_Control` travels in the settings packet.
bool dimmerSettingsDiffer(const Device &copy, const Device *source);

// The dimmer's fields that differ from the listed device's and that no
// packet carries (`Temp_Warn`, `Temp_Shut`, a channel relay's
// `Max_Current`), by name; empty for anything but a dimmer.
QStringList uncarriedChanges(const Device &copy, const Device &source);

} // namespace DimmerSettingsPacket
