#pragma once

#include "model/devices/products.h"

#include <QByteArray>

// The simulated rail controller's own encoder of "QUV-CXReply" (1420
// bytes), written from the reply's byte tables and independent of the
// program's decoder. Parameter-set names go out as UTF-8, cut or padded
// with zero bytes to 31; missing records as zero bytes.
namespace SimCx {

constexpr int Length = 1420;

QByteArray encode(const CaldrixFields &state);

// The rail controller's reader of the bus packet (opcode 0x5156, 1420
// bytes) into the state it reports. False (state unchanged) for any other
// datagram.
constexpr quint16 OpBusSettings = 0x5156;
bool applyBusSettings(const QByteArray &datagram, CaldrixFields &state);

} // namespace SimCx
