#pragma once

#include "deviceimport.h"

// Single-device files of the older layout (root "Plexivance").
namespace LegacyImport {

// Not read yet: the file is refused before anything is applied, since its
// elements ("Buffer_1", "DimmerSetup_1", ...) would meet the current
// layout's rules with other meanings.
DeviceImport::Result importText(const QString &text, Device *device, bool replaceIP);

} // namespace LegacyImport
