#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class Device;
class PortConfig;

// Layout decisions the full reply ("QUV-Reply") and the settings packet
// share. A device has one layout: both directions ask these, so what an
// Update sends back is what the reply said, field by field.
namespace SettingsLayout {

// Whether the object holds what the device reported of itself in its full
// reply (decoded, also as counted when a copy was taken, or its reply
// bytes kept): its firmware, software and system texts, software date and
// board are the device's.
bool reportedItself(const Device &device);

// The object whose identity (product, revision, firmware, software and
// system texts, software date, board) decides the layout of a packet built
// from `copy` for `target`, the listed device it goes to: that device as it
// reported itself. Only a target never heard from (an offline object)
// leaves the layout to the copy. A copy read from a file saved before the
// device's firmware changed, or taken before the device answered, holds
// another identity than the device that reads the packet.
const Device &layoutSource(const Device &copy, const Device &target);

// Break and MAB in units of 10 µs (the value read times 10, sent divided
// by 10): the four-port node's family (also the supply node and the dimmer)
// on a "QUV-71" board or from firmware 1.27 on. Every other product reports
// and takes them as they are.
bool breakInTens(const Device &device);

// DNS discovery in flags C bit 3 and FTP in flags D bit 7, where the other
// layouts keep DNS discovery: the gateway and the rail-mount node with
// firmware above 2.0 and below 3.0.
bool ftpInDnsBit(const Device &device);
// The same rule for a product type and firmware (a file's device).
bool ftpInDnsBit(const QString &productType, float firmware);

// TFTP in flags D bit 2, the bit of the Ethernet speed when it is set by
// hand: the third-generation four-port node. With the speed set by hand the
// bit carries the speed.
bool tftpInSpeedBit(const Device &device);

// A gateway's generation, as its software text names it (case-sensitive):
// "Brontel2" the second, else "Brontel3" the third, else the first. The
// second and third behave alike wherever the generation decides a layout.
// `NotGateway` for every other product. Every reader, writer, page, dialog,
// comparison and change test asks here; none reads the text itself.
enum class GatewayGeneration { NotGateway, First, Second, Third };
GatewayGeneration gatewayGeneration(const Device &device);
// The same rule on a software text alone (a reply being decoded, a file):
// never `NotGateway`.
GatewayGeneration gatewayGeneration(const QString &softwareVer);
// Second or third generation.
bool laterGateway(const Device &device);
bool laterGateway(const QString &softwareVer);

// Where a gateway's port records travel, both ways:
// - InSettingsZone: the first gateway without the operating-system marker
//   ("rtems" in its system text) and with neither a firmware between 2 and
//   3 nor a later generation (`gatewayGeneration`) reports them in its full
//   reply and takes them in the settings packet's port zone (bytes 38 to
//   197, the reply's two port tables);
// - InPortPacket: a gateway with the marker or of the second generation
//   (`gatewayGeneration`) reports them in its port reply and takes them in
//   the port packet;
// - NotReported: any other gateway, and any other product; its records are
//   never the device's, so the zone goes as zero bytes.
enum class GatewayPorts { InSettingsZone, InPortPacket, NotReported };
GatewayPorts gatewayPorts(const Device &device);

// Whether two gateways' port records name the same ports: their records
// travel the same way (`gatewayPorts`) and, in the port packet, come from
// the same model line (`laterGateway`): the first gateway's first two
// records are its inputs, a later one's are ports 1 and 2. Any two devices
// that are not both gateways: true.
bool samePortOrder(const Device &a, const Device &b);

// The record layout of a device's port records, in its port reply and its
// port packet alike: the long records (a universe table, merge and patch
// words) on the third-generation four-port node and from firmware 2.x, the
// short ones (universes and subnets) otherwise; unknown without a firmware.
// Records read in one layout mean other fields in the other. The port
// packet, the port pages and their dialogs, the comparison and the import
// ask here; none tests the firmware number for it.
enum class PortRecords { Long, Short, Unknown };
PortRecords portRecords(const Device &device);

// Whether the device takes no port packet at all, not even its header: a
// gateway from firmware 3.0 on.
bool takesNoPortPacket(const Device &device);

// Whether the device's port packet carries records: the third-generation
// four-port node always; the rail-mount node and the gateway from firmware
// 2.x, or with a minor version above 12, the later gateway generations
// (`laterGateway`) always, a gateway never from 3.0 on
// (`takesNoPortPacket`). Otherwise the packet is the header alone (or, at
// a gateway from 3.0, none).
bool takesPortRecords(const Device &device);

// Whether a packet carries the device's port records: a gateway's where
// they travel in the settings zone, or in the port packet where it takes
// records (`takesPortRecords`); never where a gateway reports no ports
// (`GatewayPorts::NotReported`). Any other device: `takesPortRecords`.
bool portRecordsCarried(const Device &device);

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

// Records 0 and 1 (the inputs) and records 2 and 3 (outputs 1 and 2) read
// their sub-net, universe and priority from the same bytes, the first
// table's blocks 0 and 1: the inputs' priority word is the outputs' signed
// priority byte widened. After an edit of `records` (a copy's) from
// `before` (the same records before the edit), a shared field that one of
// the two records changed is given to the other as the reader takes the
// bytes the writer writes for it, so the copy says one thing about each
// byte whichever record was edited.
void shareGatewayZoneEdit(const QList<PortConfig> &before, const QList<PortConfig *> &records);

// The zone as the settings packet sends it (records: at least ten). With
// the zone the device reported (`reported`, 160 bytes) every byte goes back
// as reported unless a record's field that the reader takes from it differs
// from what the reader took; an output block that comes into use is written
// whole from its record. Without a reported zone (an object never heard
// from) the zone is written from the records alone.
QByteArray writeGatewayZone(const QByteArray &reported, const QList<PortConfig *> &records);

} // namespace SettingsLayout
