/*
 * Copies a device's display fields into a row that can be used without the device. The overload
 * taking an id does the copying, and the other two look up the id in the locked store and go
 * through it.
 */
#include "devicerow.h"

#include "model/devices/device.h"

DeviceRow DeviceRow::of(const DeviceStore::Locked &locked, const Device &device)
{
    return of(device, locked.idOf(&device));
}

DeviceRow DeviceRow::of(const Device &d, DeviceId id)
{
    DeviceRow r;
    r.id = id;
    r.key = DeviceKey::of(d);
    r.shortname = d.getShortname();
    r.ip = d.getIP();
    // Built from the strings just copied, so key, name and address in a row agree.
    r.treeKey = Device::treeKeyOf(r.shortname, r.ip);
    r.mac = d.getMAC();
    r.productType = d.getProduct_type();
    r.location = d.getLocation();
    r.devicetype = d.getDevicetype();
    r.aliveCount = d.getAlive_cnt();
    return r;
}

QList<DeviceRow> DeviceRow::of(const DeviceStore::Locked &locked, const QList<Device *> &devices)
{
    QList<DeviceRow> rows;
    rows.reserve(devices.size());
    // Rows keep the order of the list, and its pointers must not be null.
    for (const Device *d : devices)
        rows.append(of(locked, *d));
    return rows;
}

bool DeviceRow::isPlaceholder() const
{
    // Offline placeholders carry "Added Device<n>" in place of an address.
    return ip.contains(QLatin1String("Added"));
}

bool DeviceRow::isDiagnosticTool() const
{
    // Several configuration programs may share one computer's MAC.
    return devicetype == QLatin1String("Configuration or diagnostic tool");
}
