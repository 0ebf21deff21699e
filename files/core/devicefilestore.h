#pragma once

#include <QList>
#include <QString>

class Device;

// Writing device files to disk through `WholeFile`: a failed write leaves an
// existing file as it was, and every failure is reported with the system's
// reason.
namespace DeviceFileStore {

struct Outcome
{
    bool ok = false;
    QString errorText;
    // A list file: the list positions of the devices it holds.
    QList<int> written;
};

Outcome saveSingleDevice(const QString &path, const Device *device);
// Writes the devices the list format takes (`DeviceFileWriter::writtenInList`).
Outcome saveDeviceList(const QString &path, const QList<const Device *> &devices);

} // namespace DeviceFileStore
