#include "model/wire/settingslayout.h"

#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/wire/version.h"

namespace SettingsLayout {

bool breakInTens(const Device &device)
{
    using F = ProductTable::Family;
    const F family = ProductTable::family(device.getProduct_type());
    if (family != F::Quennic && family != F::QuennicPsu && family != F::Dravin)
        return false;
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    return (node && node->getDeviceInfo().getCPUboard().contains(QLatin1String("QUV-71")))
        || FirmwareVersion::fromFloat(device.getFirmware_vers()).atLeast(1, 27);
}

bool ftpInDnsBit(const Device &device)
{
    using F = ProductTable::Family;
    const F family = ProductTable::family(device.getProduct_type());
    return (family == F::Gateway || family == F::RailMount)
        && FirmwareVersion::fromFloat(device.getFirmware_vers()).between(2, 0, 3, 0);
}

bool tftpInSpeedBit(const Device &device)
{
    return qobject_cast<const Quennic3 *>(&device) != nullptr;
}

} // namespace SettingsLayout
