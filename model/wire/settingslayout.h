#pragma once

#include <QByteArray>
#include <QList>

class Device;
class PortConfig;

// Layout decisions the full reply ("QUV-Reply") and the settings packet
// share. A device has one layout: both directions ask these, so what an
// Update sends back is what the reply said, field by field.
namespace SettingsLayout {

// Break and MAB in units of 10 µs (the value read times 10, sent divided
// by 10): the four-port node's family (also the supply node and the dimmer)
// on a "QUV-71" board or from firmware 1.27 on. Every other product reports
// and takes them as they are.
bool breakInTens(const Device &device);

// DNS discovery in flags C bit 3 and FTP in flags D bit 7, where the other
// layouts keep DNS discovery: the gateway and the rail-mount node with
// firmware above 2.0 and below 3.0.
bool ftpInDnsBit(const Device &device);

// TFTP in flags D bit 2, the bit of the Ethernet speed when it is set by
// hand: the third-generation four-port node. With the speed set by hand the
// bit carries the speed.
bool tftpInSpeedBit(const Device &device);

// Where a gateway's port records travel, both ways:
// - InSettingsZone: the first gateway without the operating-system marker
//   ("rtems" in its system text) and with neither a firmware between 2 and
//   3 nor a later generation in its software text reports them in its full
//   reply and takes them in the settings packet's port zone (bytes 38 to
//   197, the reply's two port tables);
// - InPortPacket: a gateway with the marker or "Brontel2" in its software
//   text reports them in its port reply and takes them in the port packet;
// - NotReported: any other gateway, and any other product; its records are
//   never the device's, so the zone goes as zero bytes.
enum class GatewayPorts { InSettingsZone, InPortPacket, NotReported };
GatewayPorts gatewayPorts(const Device &device);

// The port zone: 160 bytes, the first table's eight blocks, then the
// second's.
inline constexpr int GatewayZoneOffset = 38;
inline constexpr int GatewayZoneSize = 160;

// Fills the records (at least ten) from a zone as the full reply reports
// it. Records 0 and 1 are the inputs of the first table's blocks 0 and 1,
// record b + 2 the output of the second table's block b with the transmit
// entry of the first table's block b; a record whose blocks are unused is
// switched off and takes their other bytes, which the device keeps.
void readGatewayZone(const QByteArray &zone, const QList<PortConfig *> &records);

// The port zone as the device last reported it: bytes 38 to 197 of its
// full reply as `NetworkNode::reportedBytes` keeps them, zero bytes where
// the reply ended early. Empty for an object that never sent a full reply
// (one read from a file, a compare-mode reference) and for an object that
// is no node. The reader, the settings packet and the transfer plan all
// take the zone from here.
QByteArray reportedGatewayZone(const Device &device);

// The zone as the settings packet sends it (records: at least ten). With
// the zone the device reported (`reported`, 160 bytes) every byte goes back
// as reported unless a record's field that the reader takes from it differs
// from what the reader took; an output block that comes into use is written
// whole from its record. Without a reported zone (an object never heard
// from) the zone is written from the records alone.
QByteArray writeGatewayZone(const QByteArray &reported, const QList<PortConfig *> &records);

} // namespace SettingsLayout
