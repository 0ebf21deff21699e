#pragma once

#include <QHash>
#include <QMetaType>
#include <QtGlobal>

#include <compare>
#include <functional>

// A listed device's identity: a serial the device store hands out when a
// device enters the list. It stays across promotion (the replacement takes
// it), an address change and a name change, and a device whose usable MAC
// comes back (removed and found again, or loaded from a file) gets its old
// id back. Never reused for another device; 0 is "none".
class DeviceId
{
public:
    constexpr DeviceId() = default;
    constexpr explicit DeviceId(quint64 serial)
        : serial(serial)
    {
    }

    constexpr quint64 value() const { return serial; }
    constexpr bool isNull() const { return serial == 0; }
    constexpr bool operator==(const DeviceId &) const = default;
    constexpr auto operator<=>(const DeviceId &) const = default;

private:
    quint64 serial = 0;
};

inline size_t qHash(DeviceId id, size_t seed = 0)
{
    return qHash(id.value(), seed);
}

template <>
struct std::hash<DeviceId>
{
    size_t operator()(DeviceId id) const noexcept { return std::hash<quint64>()(id.value()); }
};

Q_DECLARE_METATYPE(DeviceId)
