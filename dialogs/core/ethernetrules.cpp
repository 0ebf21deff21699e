/*
 * Converts, checks and words the values of the Ethernet dialog without touching a widget. A stored
 * protocol text is split into a send and a receive name, compared as a pair and joined again only
 * when the pair changed. The other functions are independent of each other and keep no state but
 * their compiled patterns; the product type decides on extra protocols and, with the firmware, on
 * the channel priority switch.
 */
#include "ethernetrules.h"
#include "model/devices/producttable.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace EthernetRules {

ProtocolPair splitProtocol(const QString &stored)
{
    // Splits at the first ";" only, so a further one stays in the receive name.
    const qsizetype sep = stored.indexOf(QLatin1Char(';'));
    if (sep < 0)
        return {stored, stored};
    return {stored.left(sep), stored.mid(sep + 1)};
}

QString joinProtocol(const QString &send, const QString &receive)
{
    if (send == receive)
        return send;
    return send + QLatin1Char(';') + receive;
}

bool protocolDiffers(const QString &stored, const QString &send, const QString &receive)
{
    // Comparing the split pairs, not the texts, lets "sACN" and "sACN;sACN" count as equal.
    return splitProtocol(stored) != ProtocolPair{send, receive};
}

QString protocolToStore(const QString &stored, const QString &send, const QString &receive)
{
    if (!protocolDiffers(stored, send, receive))
        return stored;
    return joinProtocol(send, receive);
}

QStringList protocolItems(const QString &productType)
{
    QStringList items{QStringLiteral("Art-Net"), QStringLiteral("AVAB/IPX"), QStringLiteral("AVAB/UDP"),
                      QStringLiteral("ShowNet"), QStringLiteral("sACN")};
    const ProductTable::Family family = ProductTable::family(productType);
    if (family == ProductTable::Family::Caldrix || family == ProductTable::Family::Ostavi)
        items << QStringLiteral("GMA1") << QStringLiteral("GMA2");
    return items;
}

int clampByteLength(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    // "700" gives 512 and "1" gives 2. A number too large for int fails the conversion and so
    // gives 2, not 512.
    if (!ok || n < kMinByteLength)
        return kMinByteLength;
    return n > kMaxByteLength ? kMaxByteLength : n;
}

QString digitsOnly(const QString &text)
{
    QString out;
    // The plain range test also drops digits of other scripts, which QChar::isDigit would let
    // through.
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

bool scopeAccepted(const QString &scope)
{
    // The devices' own pattern, kept as they check it (its dots match any
    // character); compiled once.
    static const QRegularExpression pattern(QStringLiteral(
        "^(((?!-))(xn--)?[a-z0-9-_]{0,61}[a-z0-9]{1,1}.)*(xn--)?([a-z0-9-]{1,61}|[a-z0-9-]{1,30}).[a-z]{2,}$"));
    return pattern.match(scope).hasMatch();
}

QString scopeRefusedText(const QString &typed, const QString &kept)
{
    // The two-argument arg() fills both places in one pass, so a "%2" typed by the user is not
    // replaced.
    return QCoreApplication::translate("AdvancedEthernetConfig",
                                       "Scope „%1“ nicht übernommen: die Geräte nehmen nur Kleinbuchstaben, "
                                       "Ziffern und Bindestriche an, am Ende mindestens zwei Buchstaben "
                                       "(wie „default“). Es bleibt „%2“.")
        .arg(typed, kept);
}

bool addressAccepted(const QString &address)
{
    static const QString octet = QStringLiteral("(?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])");
    // arg() puts the octet into all four places. An octet runs from 0 to 255 with at most three
    // digits: "009" passes, "256" does not.
    static const QRegularExpression pattern(QStringLiteral("^%1(\\.%1)(\\.%1)(\\.%1)$").arg(octet));
    return pattern.match(address).hasMatch();
}

bool channelPriorityShown(const QString &productType, FirmwareVersion firmware, const QString &dosVersion)
{
    const ProductTable::Family family = ProductTable::family(productType);
    const bool portNode = family == ProductTable::Family::Quennic || family == ProductTable::Family::QuennicPsu
        || family == ProductTable::Family::Dravin;
    // A port node that fails this test can still qualify through the rtems test below.
    if (portNode && firmware.above(2, 11))
        return true;
    return dosVersion.contains(QLatin1String("rtems")) && firmware.above(2, 5);
}

} // namespace EthernetRules
