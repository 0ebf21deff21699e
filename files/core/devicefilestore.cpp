#include "devicefilestore.h"

#include "devicefilewriter.h"
#include "wholefile.h"

#include <QBuffer>

namespace DeviceFileStore {

namespace {

// The document is made in memory first: the file on disk is only ever
// replaced by a whole one.
template <typename Write>
Outcome save(const QString &path, Write write)
{
    Outcome out;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer)) {
        out.errorText = buffer.errorString();
        return out;
    }
    const WholeFiles::Outcome written = WholeFiles::write(path, bytes);
    out.ok = written.ok;
    out.errorText = written.errorText;
    return out;
}

} // namespace

Outcome saveSingleDevice(const QString &path, const Device *device)
{
    return save(path, [device](QIODevice &f) { return DeviceFileWriter::writeSingleDevice(f, device); });
}

Outcome saveDeviceList(const QString &path, const QList<const Device *> &devices)
{
    QList<int> written;
    Outcome out =
        save(path, [&devices, &written](QIODevice &f) { return DeviceFileWriter::writeDeviceList(f, devices, &written); });
    if (out.ok)
        out.written = written;
    return out;
}

} // namespace DeviceFileStore
