/*
 * Holds the rules of the three address ranges as stateless functions: their text and netmask,
 * membership, the address proposed from a hardware address, and the gateway and prefix length used
 * when commands are built. Membership is tested on the numeric address, while proposals and
 * gateways are composed as text.
 */
#include "addressranges.h"

#include <QStringList>

namespace AddressRanges {

namespace {
constexpr int UnreadablePart = 55;

// "5E" gives 94; an empty text or "1FF" (511) gives 55.
int hexPart(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    return (ok && value >= 0 && value <= 255) ? value : UnreadablePart;
}
} // namespace

QString prefix(Range r)
{
    switch (r) {
    case Range::Net2:
        return QStringLiteral("2.");
    case Range::Net10:
        return QStringLiteral("10.");
    case Range::Net192:
        return QStringLiteral("192.168.172.");
    }
    return QString();
}

QString netmask(Range r)
{
    return r == Range::Net192 ? QStringLiteral("255.255.255.0") : QStringLiteral("255.0.0.0");
}

bool contains(Range r, const QHostAddress &address)
{
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const quint32 v = address.toIPv4Address();
    switch (r) {
    case Range::Net2:
        return (v >> 24) == 2;
    case Range::Net10:
        return (v >> 24) == 10;
    case Range::Net192:
        // Dropping the last byte leaves 192.168.172 as C0 A8 AC.
        return (v >> 8) == 0xC0A8ACu;
    }
    return false;
}

bool containsText(Range r, const QString &addressText)
{
    return contains(r, QHostAddress(addressText));
}

QString proposal(Range r, const QString &hardwareAddress)
{
    if (r == Range::Net192)
        return prefix(r) + QString::number(hexPart(hardwareAddress.right(2)));
    const QStringList parts = hardwareAddress.split(QLatin1Char(':'));
    QString out = r == Range::Net2 ? QStringLiteral("2") : QStringLiteral("10");
    for (int i = 3; i <= 5; ++i)
        out += QLatin1Char('.')
               + QString::number(i < parts.size() ? hexPart(parts.at(i)) : UnreadablePart);
    return out;
}

QString gatewayFor(const QString &addressText)
{
    // Without a dot, lastIndexOf() returns -1 and the result is just "254".
    return addressText.left(addressText.lastIndexOf(QLatin1Char('.')) + 1)
           + QStringLiteral("254");
}

int prefixLength(const QHostAddress &netmask)
{
    if (netmask.protocol() != QAbstractSocket::IPv4Protocol)
        return -1;
    const quint32 v = netmask.toIPv4Address();
    int bits = 0;
    while (bits < 32 && (v & (0x80000000u >> bits)))
        ++bits;
    // Any set bit after the first clear one: not a netmask.
    const quint32 expected = bits == 0 ? 0u : ~quint32(0) << (32 - bits);
    return v == expected ? bits : -1;
}

} // namespace AddressRanges
