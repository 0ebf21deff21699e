#pragma once

#include "model/devices/products.h"

#include <QByteArray>

// The simulated dimmer's own encoder of "QUV-DimReply" (1096 bytes),
// written from the reply's byte tables and independent of the program's
// decoder. Reads the power stage, mains values, the first 24 dimmer and
// relay channels and the first three optional relays of the state; missing
// records are sent as zero bytes. The total current goes out as the first
// phase current, the other two as 0.
namespace SimDim {

constexpr int Length = 1096;

QByteArray encode(const DravinFields &state);

// The dimmer's reader of the dimmer settings packet (opcode 0x5158, 564
// bytes): writes the power side, the 24 channels with their relays and the
// three optional relays into the state it reports. False (state unchanged)
// for any other datagram.
constexpr quint16 OpDimmerSettings = 0x5158;
bool applySettings(const QByteArray &datagram, DravinFields &state);

} // namespace SimDim
