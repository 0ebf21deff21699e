#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class Device;
class QIODevice;

// Reads a device-list file (root "Listroot") into new device objects. The
// objects are private to the caller until it installs them; the reader
// touches nothing else.
namespace DeviceListReader {

enum class Status {
    Ok,
    // "root" or "Plexivance": a single-device file.
    SingleDeviceFile,
    XmlError,
};

struct Result
{
    Status status = Status::Ok;
    QString errorText;
    // In document order; empty after any error (nothing half-read is
    // installed).
    std::vector<std::unique_ptr<Device>> devices;
};

Result read(QIODevice &in);
Result read(const QByteArray &bytes);

// Maximum record numbers of a dimmer's channel lists.
inline constexpr int MaxDimmers = 24;
inline constexpr int MaxRelays = 24;
inline constexpr int MaxOptRelays = 3;

} // namespace DeviceListReader
