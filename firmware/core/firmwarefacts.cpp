/*
 * Copies what the firmware checks need from a device into plain values, and reads revision and
 * version numbers out of firmware files and names. The parsers report no errors: text that is no
 * number becomes 0, so a caller cannot tell it from a real 0.
 */
#include "firmwarefacts.h"

#include "model/devices/device.h"
#include "model/devices/networknode.h"

FirmwareDeviceFacts FirmwareDeviceFacts::of(const Device &device, DeviceId id)
{
    FirmwareDeviceFacts f;
    f.id = id;
    f.shortname = device.getShortname();
    f.ip = device.getIP();
    f.product = device.getProduct_type();
    f.firmware = device.getFirmware_vers();
    f.revision = device.getRevision();
    f.aliveCount = device.getAlive_cnt();
    // For a device that is no NetworkNode the cast gives null, and the hardware fields keep their
    // defaults.
    if (const auto *node = qobject_cast<const NetworkNode *>(&device)) {
        const DeviceInfo info = node->getDeviceInfo();
        f.isNode = true;
        f.boardVers = info.getBoard_vers();
        f.flashsize = info.getFlashsize();
        f.softwareVer = info.getSoftware_ver();
        f.componentInfo = info.getComponent_info();
        f.cpuBoard = info.getCPUboard();
    }
    return f;
}

namespace FirmwareFile {

bool isFirmwareFile(const QString &path, qsizetype size)
{
    return size >= 40 && (path.endsWith(QLatin1String(".alf")) || path.endsWith(QLatin1String(".alu")));
}

QString fileName(const QString &path)
{
    // Without a "/" lastIndexOf gives -1, so the whole path is returned.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString revision(const QByteArray &file)
{
    const qsizetype hash = file.indexOf('#');
    // "ab#07x" gives "07"; without "#" it would be the first two bytes.
    const qsizetype from = hash < 0 ? 0 : hash + 1;
    return QString::fromUtf8(file.mid(from, 2));
}

int revisionNumber(const QString &r)
{
    bool ok = false;
    const int n = r.toInt(&ok, 10);
    return ok ? n : 0;
}

static float versionAt(const QString &text, qsizetype from)
{
    // mid returns an empty text when from lies past the end, which fails to convert and gives 0.
    bool ok = false;
    const float v = text.mid(from, 4).toFloat(&ok);
    return ok ? v : 0.0f;
}

float nameVersion(const QString &name)
{
    // "node_v1.25.alf" has "_v" at 4, so "1.25" is read from 6.
    const qsizetype at = name.indexOf(QLatin1String("_v"));
    return versionAt(name, at < 0 ? 1 : at + 2);
}

float dimmerNameVersion(const QString &name)
{
    const qsizetype at = name.indexOf(QLatin1Char('v'));
    return versionAt(name, at < 0 ? 0 : at + 1);
}

} // namespace FirmwareFile
