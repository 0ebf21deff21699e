#pragma once

#include <QString>
#include <QStringList>

class Device;

// Whether an editable copy changes its device: decided by the packets an
// Update would send, never field by field. For each packet kind the packet
// built from the copy against the listed device (`target`, as the transfer
// plan builds it) is compared with the packet built from that device's own
// state, one-time commands left out of the latter (the rail-mount node's
// profile). A difference is a change that packet carries, so the pending
// bar, the plan and the read-back check can never disagree with what an
// Update sends.
//
// A value the copy holds that no packet can carry is no packet change; it
// is named by `uncarried` in the user's words (the labels of the controls
// that show it). Ports a device never reports (`SettingsLayout::GatewayPorts`
// `NotReported`) are neither: they are no change of the copy at all.
//
// Pure: reads both objects (the caller holds the device list's lock for a
// listed device, or reads a snapshot).
namespace PacketChange {

// The packet kinds, the same bits as `ReadBack::Part`.
enum Part : unsigned {
    Names = 1u << 0,    // ArtAddress with the names
    Settings = 1u << 1, // the maker's settings packet (the first gateway's ports in its zone)
    Ports = 1u << 2,    // the port packet
    Dimmer = 1u << 3,   // the dimmer packet
    Bus = 1u << 4,      // the rail controller's bus packet
};

bool names(const Device &copy, const Device &target);
bool settings(const Device &copy, const Device &target);
bool ports(const Device &copy, const Device &target);
bool dimmer(const Device &copy, const Device &target);
bool bus(const Device &copy, const Device &target);

// Every kind whose packet carries a change.
unsigned changedParts(const Device &copy, const Device &target);

// Whether the packet of kind `part` (one bit) built from `a` for the listed
// device `target` is the one built from `b`, bytes that hold no setting
// left out (as the change tests judge them). Both objects are of the
// target's product; a packet the product or the target's layout does not
// take is the same. `ReadBack::changeNames` asks it with `b` the device's
// state with only the named rows' values of the copy `a`.
bool samePacket(Part part, const Device &a, const Device &b, const Device &target);

// The copy's values that differ from `target` although no packet can carry
// them, in the user's words (translated), each once: the settings packet's
// (`SettingsPacket::uncarriedChanges`), the dimmer's
// (`DimmerSettingsPacket::uncarriedChanges`) and the ports' (records the
// device's firmware takes in no packet, an input priority the short records
// lack, records that mean other ports on the device; records read under
// another identity than the device's name both, model and firmware). An
// Update names them in one log line; they keep no entry pending.
QStringList uncarried(const Device &copy, const Device &target);

// Why no packet can carry the copy's port records to the listed device
// `target` as it reported itself, whatever they hold (German, for the log):
// the device never reports its ports, its firmware takes no records, or
// they mean other ports or fields there
// (`PortSettingsPacket::otherRecordMeaning`). Empty where the port packet
// or the first gateway's zone carries them. The Update names such records
// (`uncarried`); compare mode lists no row of them, which no Send clears.
QString portsNotTaken(const Device &copy, const Device &target);

// Why the copy's port records are left as they are: the device never
// reports its ports, and they differ from what the listed device holds.
// Empty otherwise. (A log line, never a pending change.)
QString unreportedPorts(const Device &copy, const Device &target);

} // namespace PacketChange
