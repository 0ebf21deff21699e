/*
 * Reduces the spellings of a MAC text to one key, so that comparing and hashing devices agree.
 * Text is parsed into six bytes and written out again in a single form; text that does not parse
 * is its own key.
 */
#include "model/devices/devicekey.h"

#include "model/devices/device.h"

#include <array>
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

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Six bytes of one or two hexadecimal digits each, separated by ":" or
// "-"; nothing otherwise.
std::optional<std::array<quint8, 6>> macBytes(QStringView mac)
{
    mac = mac.trimmed();
    std::array<quint8, 6> out{};
    int part = 0;
    int digits = 0;
    int value = 0;
    for (const QChar c : mac) {
        if (c == QLatin1Char(':') || c == QLatin1Char('-')) {
            // A separator closes one of the first five bytes, so it needs a digit before it. The
            // sixth byte is closed by the end of the text, which makes "1:2:3:4:5:6:" fail here.
            if (digits == 0 || part == 5)
                return std::nullopt;
            out[size_t(part++)] = quint8(value);
            digits = value = 0;
            continue;
        }
        const int v = hexDigit(c);
        if (v < 0 || ++digits > 2)
            return std::nullopt;
        // "1B" gives 1 * 16 + 11 = 27. The two-digit limit above keeps the value within 255, so
        // the casts to quint8 lose nothing.
        value = value * 16 + v;
    }
    if (digits == 0 || part != 5)
        return std::nullopt;
    out[5] = quint8(value);
    return out;
}

} // namespace

QString DeviceKey::macKey(const QString &mac)
{
    const std::optional<std::array<quint8, 6>> bytes = macBytes(mac);
    // "mac unknown" comes back unchanged and therefore matches only the identical text.
    if (!bytes)
        return mac;
    QString out;
    out.reserve(17);
    for (size_t i = 0; i < bytes->size(); ++i) {
        if (i > 0)
            out.append(QLatin1Char(':'));
        // Number formatting drops leading zeros: "00-50-c2-0a-1b-05" becomes "0:50:C2:A:1B:5".
        out.append(QString::number((*bytes)[i], 16).toUpper());
    }
    return out;
}

bool DeviceKey::sameMac(const QString &a, const QString &b)
{
    return macKey(a) == macKey(b);
}
