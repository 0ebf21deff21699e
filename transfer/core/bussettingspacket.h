#pragma once

#include "fieldvalue.h"

#include <QByteArray>
#include <QString>

class Device;

// The rail controller's bus packet (opcode 0x5156): its Profibus master and
// bus parameters, ten parameter sets of 100 bytes, its yoke and DMX
// addressing and thirty patch devices of 12 bytes: always 1420 bytes.
namespace BusSettingsPacket {

inline constexpr quint16 OpCode = 0x5156;
inline constexpr int ParameterSetCount = 10;
inline constexpr int ParameterSetOffset = 48;
inline constexpr int ParameterSetSize = 100;
inline constexpr int NameLength = 31;
inline constexpr int ParameterBytesLength = 68;
inline constexpr int AddressingOffset = 1048;
inline constexpr int PatchDeviceCount = 30;
inline constexpr int PatchDeviceOffset = 1060;
inline constexpr int PatchDeviceSize = 12;
inline constexpr int Length = PatchDeviceOffset + PatchDeviceCount * PatchDeviceSize;

struct Result
{
    QByteArray packet; // empty: withheld
    QString withheld;  // German, names no value
    // Values the device's fields cannot hold: the nearest each holds went.
    QList<FieldValue::Nearest> nearest;
};

// Withheld for an object that is no rail controller and for lists of
// another length. Parameter-set names go out in UTF-8, cut to 31 bytes at a
// character boundary.
Result build(const Device &copy);

// Whether the bus packet carries a change: the packet of the copy differs
// from the one the listed device's own state gives (`PacketChange::bus`;
// null: no listed device, a change).
bool busSettingsDiffer(const Device &copy, const Device *source);

} // namespace BusSettingsPacket
