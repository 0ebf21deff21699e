#include "model/devices/devicekey.h"

#include "model/devices/device.h"

DeviceKey DeviceKey::of(const Device &device)
{
    return {device.getIP(), device.getMAC()};
}

bool DeviceKey::isUsableMac(const QString &mac)
{
    if (mac.isEmpty() || mac == QLatin1String("mac unknown"))
        return false;
    // Discovery writes the six bytes in hexadecimal without leading zeros;
    // files may carry them with leading zeros or dashes.
    for (const QChar c : mac)
        if (c != QLatin1Char('0') && c != QLatin1Char(':') && c != QLatin1Char('-'))
            return true;
    return false;
}
