/*
 * Converts between a device's tree text and the address and MAC keys it can be found under. The
 * current address comes first, then a pending new one, then the one its tree label still shows.
 */
#include "devicekey.h"

#include "model/devices/device.h"

namespace DeviceKeys {

QString treeKey(const QString &shortname, const QString &ip)
{
    return shortname + QLatin1Char(' ') + ip;
}

QString addressOfTreeKey(const QString &key)
{
    // The placeholder contains a blank itself, so taking the last word of "Node Added Device3"
    // would give "Device3" instead of "Added Device3".
    static const QLatin1String placeholder("Added Device");
    const qsizetype p = key.lastIndexOf(placeholder);
    if (p >= 0 && (p == 0 || key.at(p - 1) == QLatin1Char(' '))
        && !key.mid(p + placeholder.size()).contains(QLatin1Char(' ')))
        return key.mid(p);
    const qsizetype blank = key.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? key : key.mid(blank + 1);
}

QList<DeviceKey> lookupKeys(const Device &device)
{
    const QString mac = device.getMAC();
    QList<DeviceKey> keys{{device.getIP(), mac}};
    const QString newIp = device.getNew_IP();
    if (!newIp.isEmpty() && newIp != device.getIP())
        keys.append({newIp, mac});
    const QString label = device.getTree_label();
    if (!label.isEmpty()) {
        const DeviceKey previous{addressOfTreeKey(label), mac};
        if (!keys.contains(previous))
            keys.append(previous);
    }
    return keys;
}

} // namespace DeviceKeys
