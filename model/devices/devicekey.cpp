#include "model/devices/devicekey.h"

#include "model/devices/device.h"

#include <QRegularExpression>

#include <optional>

DeviceKey DeviceKey::of(const Device &device)
{
    return {device.getIP(), device.getMAC()};
}

bool DeviceKey::isUsableMac(const QString &mac)
{
    if (mac.isEmpty() || mac == QLatin1String("mac unknown"))
        return false;
    // Discovery writes the six bytes in hexadecimal without leading zeros;
    // files may carry them with leading zeros or dashes.
    for (const QChar c : mac)
        if (c != QLatin1Char('0') && c != QLatin1Char(':') && c != QLatin1Char('-'))
            return true;
    return false;
}

namespace {

std::optional<QByteArray> macBytes(const QString &mac)
{
    const QStringList parts = mac.trimmed().split(QRegularExpression(QStringLiteral("[:-]")));
    if (parts.size() != 6)
        return std::nullopt;
    QByteArray out;
    for (const QString &part : parts) {
        bool ok = false;
        const uint v = part.toUInt(&ok, 16);
        if (!ok || part.isEmpty() || part.size() > 2 || v > 0xFF)
            return std::nullopt;
        out.append(char(v));
    }
    return out;
}

} // namespace

bool DeviceKey::sameMac(const QString &a, const QString &b)
{
    const std::optional<QByteArray> x = macBytes(a);
    const std::optional<QByteArray> y = macBytes(b);
    if (x && y)
        return *x == *y;
    return a == b;
}
