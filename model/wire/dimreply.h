#pragma once

#include <QByteArray>
#include <QtGlobal>

class Device;

// "QUV-DimReply" (opcode 0x5157): the dimmer's power stage, its mains
// measurements, its 24 dimmer channels with their relays and its three
// optional relays. Read in three stages, each guarded by the length.
namespace DimReply {

constexpr quint16 OpCode = 0x5157;

constexpr int PowerStageOffset = 16;
constexpr int PowerStageLength = 18; // shorter: ignored
constexpr int MainsLength = 76;      // shorter: only `Dim_type`
constexpr int ChannelsLength = 1096; // shorter: no channels, no `Reply_type`

constexpr int ChannelCount = 24;
constexpr int ChannelOffset = 100;
constexpr int ChannelRecordSize = 40;
constexpr int OptRelayCount = 3;
constexpr int OptRelayOffset = 1060;
constexpr int OptRelayRecordSize = 12;

// Decodes the datagram into the matched device. Safe for any length and
// any device class; only a `Dravin` of product "OemQuvDravin" changes.
// True when the reply's fields were written into the device.
bool decode(const QByteArray &datagram, Device *device);

} // namespace DimReply
