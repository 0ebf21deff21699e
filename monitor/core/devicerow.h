#pragma once

#include "devicekey.h"

#include <QList>
#include <QString>

class Device;

// What the window shows of one device, copied under the device list's lock
// so that the widgets are filled after the lock is released: filling them
// can run other slots (a changed current item shows its device page), which
// take the lock themselves.
struct DeviceRow
{
    DeviceKey key;
    QList<DeviceKey> lookupKeys; // see DeviceKeys::lookupKeys
    QString treeKey;
    QString shortname;
    QString ip;
    QString mac;
    QString productType;
    QString location;
    QString devicetype;
    int aliveCount = 0;

    // Call under the device list's lock.
    static DeviceRow of(const Device &device);
    static QList<DeviceRow> of(const QList<Device *> &devices);

    bool isPlaceholder() const;
    bool isDiagnosticTool() const;
};
