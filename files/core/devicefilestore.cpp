#include "devicefilestore.h"

#include "devicefilewriter.h"

#include <QSaveFile>

namespace DeviceFileStore {

namespace {

template <typename Write>
Outcome save(const QString &path, Write write)
{
    Outcome out;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        out.errorText = file.errorString();
        return out;
    }
    if (!write(file)) {
        out.errorText = file.errorString();
        file.cancelWriting();
        return out;
    }
    if (!file.commit()) {
        out.errorText = file.errorString();
        return out;
    }
    out.ok = true;
    return out;
}

} // namespace

Outcome saveSingleDevice(const QString &path, const Device *device)
{
    return save(path, [device](QIODevice &f) { return DeviceFileWriter::writeSingleDevice(f, device); });
}

Outcome saveDeviceList(const QString &path, const QList<const Device *> &devices)
{
    return save(path, [&devices](QIODevice &f) { return DeviceFileWriter::writeDeviceList(f, devices); });
}

} // namespace DeviceFileStore
