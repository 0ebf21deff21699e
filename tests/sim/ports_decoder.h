#pragma once

#include "model/devices/records.h"

#include <QByteArray>
#include <QList>

// The simulated devices' own reader of the port settings packet (opcode
// 0x515A), written from its byte tables: the long records (n universe
// bytes; 8 on the four-port node) and the 40-byte short records. The
// records replace the device's `ports`, which its next "QUV-QNRMReply"
// reports.
namespace SimPorts {

constexpr quint16 OpPorts = 0x515A;

struct Received
{
    quint16 oem = 0;
    int layout = 0; // 0x11, 0x10, or 0 for the header alone
    int records = 0;
};

// False for a datagram that is no port packet of the OEM code or whose
// records do not fill it; `ports` is left unchanged then. `count` is the
// number of records the device has.
bool apply(const QByteArray &datagram, quint16 oem, int count, QList<PortConfig> &ports, Received *received = nullptr);

} // namespace SimPorts
