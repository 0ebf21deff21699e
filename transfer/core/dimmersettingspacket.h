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

// Whether the dimmer packet carries a change: the packet of the copy
// differs from the one the listed device's own state gives
// (`PacketChange::dimmer`; null: no listed device, a change).
bool dimmerSettingsDiffer(const Device &copy, const Device *source);

// The dimmer's fields that differ from the listed device's and that no
// packet carries (warning and turn-off temperature, a channel relay's
// maximum current), in the user's words; empty for anything but a dimmer.
QStringList uncarriedChanges(const Device &copy, const Device &source);

} // namespace DimmerSettingsPacket
