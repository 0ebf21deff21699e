#pragma once

#include "deviceimport.h"

#include <optional>

// Single-device files of the older layout (root "Plexivance"), read only:
// the product is checked by the file's OEM code, then the whole document is
// read a second time, every setting element by its attribute positions and
// the runs of consecutive elements into consecutive records. Names this
// layout does not know go to the current layout's rules.
namespace LegacyImport {

DeviceImport::Result importText(const QString &text, Device *device, bool replaceIP);

// The OEM code an older file must carry for a product string; absent for
// products that never had such files.
std::optional<uint> oemCode(const QString &productType);

// Dimmer and relay levels: percent in the file, 0..255 in the records
// (rounded half away from zero, clamped).
int percentLevel(int percent);

} // namespace LegacyImport
