#include "legacyimport.h"

namespace LegacyImport {

DeviceImport::Result importText(const QString &, Device *, bool)
{
    DeviceImport::Result r;
    r.status = DeviceImport::Status::OlderLayout;
    return r;
}

} // namespace LegacyImport
