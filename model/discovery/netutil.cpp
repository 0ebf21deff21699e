/*
 * Strictly parses dotted IPv4 text, writing the caller's address only once all four parts have
 * passed.
 */
#include "model/discovery/netutil.h"

#include <QStringList>

namespace NetUtil {

bool parseIPv4(const QString &text, QHostAddress *out)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    quint32 value = 0;
    for (const QString &p : parts) {
        // Leading zeros pass and stay decimal: "010" is 10.
        if (p.isEmpty() || p.size() > 3)
            return false;
        for (QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        const int n = p.toInt();
        if (n > 255)
            return false;
        value = (value << 8) | quint32(n);
    }
    if (out)
        out->setAddress(value);
    return true;
}

} // namespace NetUtil
