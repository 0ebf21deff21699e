#pragma once

class Device;

namespace SettingsPacket {

// Whether the settings packet carries a change: the entry's copy against
// the listed device of its identity (null: no listed device, which counts as
// a change). Compares the network, display, logging and broker fields, then
// the fields of the source's product; `Ethspeed` counts only when the copy's
// is not 1000, `New_IP` and `Syslog_IP` only when the copy's is set. A
// gateway copy above firmware 3.0 always differs. A `Quennic3` also
// compares the port, RDM and display fields its property dialog edits.
bool settingsDiffer(const Device &copy, const Device *source);

} // namespace SettingsPacket
