#pragma once

#include <QByteArray>
#include <QtGlobal>

class Device;

// "QUV-CXReply" (opcode 0x5155): the rail controller's Profibus settings,
// its ten parameter sets, its yoke and DMX settings and its thirty patch
// devices.
namespace CxReply {

constexpr quint16 OpCode = 0x5155;

constexpr int MinLength = 1420; // bytes 0 to 1419; shorter: ignored

constexpr int ParameterSetOffset = 48;
constexpr int ParameterSetSize = 100;
constexpr int ParameterSetCount = 10;
constexpr int ParameterNameLength = 31;
constexpr int ParameterBytesLength = 68;
constexpr int PatchDeviceOffset = 1060;
constexpr int PatchDeviceSize = 12;
constexpr int PatchDeviceCount = 30;

// `Param_Name` of a patch device whose parameter-set number names no set.
inline constexpr char NoParameterSet[] = "not available";

// Decodes the datagram into the matched device. Safe for any length and
// any device class; only a `Caldrix` of product "OemQuvCaldrix" changes.
// True when the reply's fields were written into the device.
bool decode(const QByteArray &datagram, Device *device);

} // namespace CxReply
