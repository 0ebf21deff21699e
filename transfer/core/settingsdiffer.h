#pragma once

class Device;

namespace SettingsPacket {

// Whether the settings packet carries a change: the packet built from the
// entry's copy against the listed device of its identity differs from the
// one that device's own state gives (`PacketChange::settings`); null (no
// listed device) counts as a change.
bool settingsDiffer(const Device &copy, const Device *source);

} // namespace SettingsPacket
