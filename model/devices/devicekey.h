#pragma once

#include <QHash>
#include <QString>

class Device;

// Identity of a device: its IP text and its MAC text. It survives
// promotion and revert (which replace the object) and a change of the short
// name; placeholders, which share "mac unknown", differ by their
// "Added Device<n>" address. Never a Device pointer, never a substring of
// an item's text.
struct DeviceKey
{
    QString ip;
    QString mac;

    // Read under the device list's lock.
    static DeviceKey of(const Device &device);

    // Whether a MAC text tells devices apart: "mac unknown" and the all-zero
    // MAC of nodes that report none are shared by unrelated devices.
    static bool isUsableMac(const QString &mac);

    // Whether two MAC texts name the same six bytes. Discovery writes them
    // in upper-case hexadecimal without leading zeros; files may carry
    // leading zeros, lower case or dashes. Texts that are not six
    // hexadecimal bytes compare as texts. Every "same device" decision by
    // MAC asks this (or keys its tables by `macKey`).
    static bool sameMac(const QString &a, const QString &b);

    // The one spelling of a MAC text for tables keyed by MAC: six bytes as
    // discovery writes them ("0:50:C2:A:1B:5"), any other text as it is.
    // Two texts have the same key exactly when `sameMac` holds for them.
    static QString macKey(const QString &mac);

    bool isNull() const { return ip.isEmpty() && mac.isEmpty(); }
    // One device whatever spelling of its MAC a file or discovery wrote.
    bool operator==(const DeviceKey &other) const { return ip == other.ip && sameMac(mac, other.mac); }
};

inline size_t qHash(const DeviceKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.ip, DeviceKey::macKey(key.mac));
}
