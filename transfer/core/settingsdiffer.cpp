/*
 * Wraps the settings packet comparison for a possibly missing device.
 */
#include "settingsdiffer.h"

#include "packetchange.h"

namespace SettingsPacket {

bool settingsDiffer(const Device &copy, const Device *source)
{
    // Null must short-circuit before the dereference.
    return !source || PacketChange::settings(copy, *source);
}

} // namespace SettingsPacket
