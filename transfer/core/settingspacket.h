#pragma once

#include "fieldvalue.h"
#include "model/devices/producttable.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

class Device;

// The maker's settings packet (opcode 0x5153): a device's network,
// protocol, display, logging, RDM and broker settings and those of its
// product, in one datagram of a fixed layout per family. Every field has a
// fixed place and size (texts are cut, codes are one byte), so a value can
// never shift a later field: the packet is 460 bytes with the 64-byte
// `Domain` and 908 bytes with the two 256-byte parts.
namespace SettingsPacket {

inline constexpr quint16 OpCode = 0x5153;
inline constexpr int HeaderLength = 16;
inline constexpr int ShortLength = 460;
inline constexpr int LongLength = 908;
inline constexpr int DomainOffset = 332;
inline constexpr int ShortDomainLength = 64;
inline constexpr int DomainPartLength = 256;
inline constexpr int ScopeLength = 64;
inline constexpr int PinTextLength = 7;
inline constexpr int PortBlocksLength = 80;
inline constexpr int BufferCount = 8;
// The software year from which a device takes `Domain` in two parts.
inline constexpr int LongDomainYear = 2022;

// The packet layout, from the product's row (a Quennic of revision "6" is
// a Quennic3).
using Family = ProductTable::Family;

Family familyOf(const QString &productType);
// The OEM code of the family's packets; 0 for None.
quint16 oemCode(Family family);
// The OEM code of the device's own product (a product sharing a family's
// layout keeps its own code); 0 for none.
quint16 oemCode(const Device &device);
// The four-port nodes, the switch device, the DMX monitor and the rail
// controller share one layout.
bool isNodeGroup(Family family);
// A node-group device of the third generation: an object of that class,
// or one whose revision begins with "6".
bool isQuennic3(const Device &device);

// The common 16-byte head: "Art-Net", the opcode low byte first, version
// 14, `net` at 12, the OEM code high byte first.
QByteArray header(quint16 opcode, quint8 net, quint16 oem);

// Field encodings.
// Four dotted parts, each the low 8 bits of its decimal number (0 when not
// a number); anything else is four zero bytes.
QByteArray addressField(const QString &text);
// The device address the packet carries: `New_IP` when set and different
// from `IP`, else `IP`.
QString targetAddress(const Device &device);
// The number before the first "s" of a `Timeout` text ("10s" 10).
int timeoutSeconds(const QString &text);
// Year of the device's software date; 0 without a valid date.
int softwareYear(const Device &device);

struct Result
{
    QByteArray packet; // empty when withheld
    // Why no packet can be built from this object (German, for the log; it
    // names no value).
    QString withheld;
    // Characters sent as "?", texts cut to their field.
    QStringList warnings;
    // Values the device's fields cannot hold: the nearest each holds went.
    QList<FieldValue::Nearest> nearest;
};

// The family's packet built from the copy's values, or the reason it is
// withheld: a family without a settings packet, an object whose class is
// not the product's, or lists the layout needs that do not have their size
// (`Ports_In`/`Ports_Out` 80 bytes, eight `Buffer` records, `PSU1` to
// `PSU4`, the older gateway's port records 2 to 9).
// The packet is built against the device it goes to: `target` is the listed
// device it is sent to, and every byte a keep-rule sends back as reported
// (a code whose text the field still shows, bits no field owns, the PIN
// bytes, the first gateway's port zone) comes from the reply `target` last
// sent, whatever object the copy came from (a file, a compare-mode
// reference, a copy taken before the device changed). A target that never
// sent a full reply keeps nothing.
Result build(const Device &device, const Device &target);

// The fields of the copy that differ from `target` (the listed device the
// packet goes to) although no packet of the family can carry them, in the
// user's words (the labels of the controls that show them, translated):
// the break time, MAB time and DMX frame rate of the second- and
// third-generation gateways, a filter of the other gateway generation, the
// universe table and index of a gateway that reports them but takes them
// in no packet, a second domain part where the device takes one domain,
// and the discovery interval, RDM options and a PIN the remote switch's
// bytes do not give on the rail controller. Values the device does not
// report in its layout (a speed or duplex with automatic speed, FTP outside
// the layout that has it) and measured values are no settings of the
// device and are not named; nor is Art-Net remote control, which every
// settings packet switches on (`remoteSwitch`).
QStringList uncarriedChanges(const Device &copy, const Device &target);

// The name `uncarriedChanges` gives a domain's second part, in the user's
// words.
QString secondDomainPartLabel();

// The `Domain` text `target` holds after a settings packet built from
// `copy`: one domain from software that kept one is the first part, the
// second staying the device's; of two parts only the first goes where the
// device takes one domain.
QString domainAsCarried(const Device &copy, const Device &target);

// What a settings packet built from `copy` to `target` does to Art-Net
// remote control against what they hold: every packet sets it.
enum class RemoteSwitch {
    // Both hold it on: nothing to say.
    Agrees,
    // The copy holds it on, the device reported it off: the packet
    // switches it on.
    SwitchesOn,
    // The copy (a file's, a copy of a device that had it off) holds it off
    // and the device reported it off: the packet switches it on all the
    // same.
    SwitchesOnAgainstCopy,
    // The copy holds it off, the device has it on: it stays on.
    StaysOnAgainstCopy,
};
RemoteSwitch remoteSwitch(const Device &copy, const Device &target);
// After a settings packet went: the copy holds what every packet sets,
// Art-Net remote control on, so a copy kept after the Update (compare
// mode's reference) does not say it again at the next Send.
void remoteSwitchedOn(Device &copy);

// Whether the settings packet to `target` carries the copy's FTP switch:
// the device keeps FTP (`SettingsLayout::ftpInDnsBit` of the layout
// source) and so does the copy's own firmware, or the device never
// reported itself. A copy of firmware without FTP holds none of the
// device's: the device's own goes back.
bool sendsCopyFtp(const Device &copy, const Device &target);

// Whether the settings packet to `target` carries the copy's gateway
// filter: the copy is of the generation of the layout source
// (`SettingsLayout::laterGateway`). The first generation names its filter
// by a code's text, the later ones by a number, so a copy of the other
// generation holds no value the device reads: the device's own goes back
// and `uncarriedChanges` names the copy's.
bool sendsCopyFilter(const Device &copy, const Device &target);

// After the packet went out: what it carried as a one-time command is done.
// The rail-mount node's chosen profile (which sets up its ports anew) is
// cleared, so a copy kept after the Update does not apply it again.
void commandsSent(Device &copy);
// After an Update of `copy` to `target` that left no setting pending: a
// value the device derives from other bytes of the packet is what the
// device reads now (the rail controller's PIN follows its remote switch),
// so a copy kept after the Update (compare mode's reference) holds no value
// the Update already named as not carried.
void derivedSent(Device &copy, const Device &target);

// The change test of a second packet against the listed device (null: a
// difference). A copy not of the packet's class has nothing to send; a
// listed device of another class differs; otherwise `fieldsDiffer` on both
// decides.
template <typename T, typename Fn>
bool differsAs(const Device &copy, const Device *source, Fn fieldsDiffer)
{
    if (!source)
        return true;
    const auto *c = qobject_cast<const T *>(&copy);
    const auto *s = qobject_cast<const T *>(source);
    if (!c)
        return false;
    if (!s)
        return true;
    return fieldsDiffer(c, s);
}

} // namespace SettingsPacket
