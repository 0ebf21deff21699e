#pragma once

#include <QList>
#include <QString>

class Device;

// Writing device files to disk. Through QSaveFile: a failed write leaves an
// existing file as it was, and every failure is reported.
namespace DeviceFileStore {

struct Outcome
{
    bool ok = false;
    QString errorText;
};

Outcome saveSingleDevice(const QString &path, const Device *device);
Outcome saveDeviceList(const QString &path, const QList<const Device *> &devices);

} // namespace DeviceFileStore
