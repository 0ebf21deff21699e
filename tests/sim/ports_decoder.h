#pragma once

#include "qnrm_encoder.h"

#include "model/devices/records.h"

#include <QByteArray>
#include <QList>

// The simulated devices' own reader of the port settings packet (opcode
// 0x515A), written from its byte tables. A device takes the packet in the
// record layout it reports its ports in ("QUV-QNRMReply", qnrm_encoder.h):
// layout 17 takes the long records (layout word 0x0011; 32 universe bytes,
// 8 on the four-port node), layout 16 the 40-byte short records (0x0010).
// Each field is read as the reply's table reads it, so the device's next
// reply reports what it took.
namespace SimPorts {

constexpr quint16 OpPorts = 0x515A;

struct Received
{
    quint16 oem = 0;
    int layout = 0; // 0x11, 0x10, or 0 for the header alone
    int records = 0;
};

// False for a datagram that is no port packet of the OEM code, carries
// another layout word than the device's `layout` calls for, or is not
// exactly one record per port; `ports` is left unchanged then. The header
// alone is taken and changes nothing.
bool apply(const QByteArray &datagram, quint16 oem, int layout, SimQnrm::Product product, QList<PortConfig> &ports,
           Received *received = nullptr);

} // namespace SimPorts
