#pragma once

#include "elementrules.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QXmlStreamAttributes>

#include <memory>
#include <utility>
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
    // More elements, elements of one device or levels than any list holds
    // (`ReadLimits`): nothing read; errorText names the limit.
    OverLimit,
};

// What the file holds for one device: its elements with their attributes,
// from its "Device" element on, in file order.
struct Entry
{
    QList<std::pair<QString, QXmlStreamAttributes>> elements;
};

struct Result
{
    Status status = Status::Ok;
    QString errorText;
    // In document order; empty after any error (nothing half-read is
    // installed).
    std::vector<std::unique_ptr<Device>> devices;
    // The entry each device was read from, in the same order.
    std::vector<std::shared_ptr<const Entry>> entries;
    // The number attributes of each device's entry whose text is no number
    // of their field, in the same order (`ElementRules::Refusal`): none was
    // taken; the loaded object holds its own value until the device
    // reports its own (`AttributeWords::listLines` names them).
    std::vector<ElementRules::Refusals> refused;
};

// Both read at most `ReadLimits::DeviceList`: a longer input is refused
// (OverLimit) before it is parsed.
Result read(QIODevice &in);
Result read(const QByteArray &bytes);

// The device as the file brings it back: a copy of `listed` (the object the
// program lists for it, filled by its replies) with every value the entry
// holds over it, so a value the file does not hold (a field written by a
// later version only, another board's outputs) is the device's. The
// device information stays `listed`'s but for the system text the file
// names: with the file's firmware it decides what the file's port records
// mean on the device. An element of a class `listed` does
// not have is skipped: the caller checks that the entry was read into an
// object of `listed`'s class.
std::unique_ptr<Device> restored(const Device &listed, const Entry &entry);

// What `restored` leaves out of the entry's values for `listed`: the second
// of two domain parts where the device's software holds one domain (empty
// when nothing is left out). The copy cannot hold it, so whoever sends the
// copy names it.
QString domainPartLeft(const Device &listed, const Entry &entry);

// Maximum record numbers of a dimmer's channel lists.
inline constexpr int MaxDimmers = 24;
inline constexpr int MaxRelays = 24;
inline constexpr int MaxOptRelays = 3;

} // namespace DeviceListReader
