#pragma once

#include "model/devices/deviceid.h"

#include <QByteArray>
#include <QString>

class Device;

// What the firmware checks, the page choice and the multi-device dialog read
// of one device: a plain copy, taken under the device list's lock, so
// nothing later reads a device object the poll thread writes.
struct FirmwareDeviceFacts
{
    // The listed device's id; null for facts not read from the list.
    DeviceId id;
    QString shortname;
    QString ip;
    QString product;
    float firmware = 0.0f;
    QString revision;
    int aliveCount = 0;
    // A plain `Device` (not promoted yet) has no hardware record; the
    // fields below are then empty.
    bool isNode = false;
    QString boardVers;
    int flashsize = 0;
    QString softwareVer;
    QString componentInfo;
    QString cpuBoard;

    // Read under the device list's lock; `id` is the store's id of the device.
    static FirmwareDeviceFacts of(const Device &device, DeviceId id = {});
};

// What the checks read of a firmware or UBEA file.
namespace FirmwareFile {

// At least 40 bytes, and the path ends in ".alf" or ".alu" (exact case).
bool isFirmwareFile(const QString &path, qsizetype size);

// The part of a path after its last "/".
QString fileName(const QString &path);

// R: the two bytes after the first "#", else the first two bytes; near the
// end only what is there. Decoded as UTF-8.
QString revision(const QByteArray &file);
// N: R as a decimal number, 0 when it is none.
int revisionNumber(const QString &r);

// The four characters after the first "_v" (else from the second
// character on) as a number; 0 when they are none.
float nameVersion(const QString &name);
// The four characters after the first "v" (else the first four).
float dimmerNameVersion(const QString &name);

} // namespace FirmwareFile
