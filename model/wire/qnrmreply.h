#pragma once

#include <QByteArray>
#include <QString>

class Device;
class DeviceInfo;

// "QUV-QNRMReply" (opcode 0x5159): the DMX port settings of the rail-mount
// node, the gateway and the third-generation four-port node, one
// `PortConfig` per port. Byte 17 chooses the record layout.
namespace QnrmReply {

constexpr quint16 OpCode = 0x5159;
constexpr int LayoutOffset = 17;
constexpr int RecordsOffset = 18;
constexpr int HeadLength = 18;

constexpr quint8 Layout16 = 16; // 40-byte records
constexpr quint8 Layout17 = 17; // 76-byte records (52 on the four-port node)

constexpr int Layout16RecordSize = 40;
constexpr int Layout17RecordSize = 76;
constexpr int FourPortRecordSize = 52;
constexpr int RailPortCount = 16;
constexpr int FourPortCount = 4;

// Shortest datagram that holds every used byte of all records: the last
// record's trailing unused bytes are not required.
constexpr int Layout16MinLength = 655;
constexpr int Layout17MinLength = 1230;
constexpr int FourPortMinLength = 222;

// Decodes the datagram into the matched device. Safe for any length and
// any device class; a device that is not a `QuennicRM`, `Brontel` or
// `Quennic3` of its product type is left unchanged.
// True when the reply's fields were written into the device.
bool decode(const QByteArray &datagram, Device *device);

} // namespace QnrmReply
