#pragma once

#include "model/devices/devicekey.h"
#include "model/devices/deviceid.h"
#include "model/discovery/devicestore.h"

#include <QList>
#include <QString>

class Device;

// What the window shows of one device, copied under the device list's lock
// so that the widgets are filled after the lock is released: filling them
// can run other slots (a changed current item shows its device page), which
// take the lock themselves.
struct DeviceRow
{
    // The listed device's id, which its tree item holds; null for a row
    // made without the store.
    DeviceId id;
    DeviceKey key;
    QString treeKey;
    QString shortname;
    QString ip;
    QString mac;
    QString productType;
    QString location;
    QString devicetype;
    int aliveCount = 0;

    // A listed (or retired) device's row, with its id from the store.
    static DeviceRow of(const DeviceStore::Locked &locked, const Device &device);
    static QList<DeviceRow> of(const DeviceStore::Locked &locked, const QList<Device *> &devices);
    // A row shown for the device under `id` (a copy has none of its own).
    // Call under the device list's lock when the device is listed.
    static DeviceRow of(const Device &device, DeviceId id);

    bool isPlaceholder() const;
    bool isDiagnosticTool() const;
};
