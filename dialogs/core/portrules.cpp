/*
 * Answers questions about a port's protocol text, bounds its priority and words the status of a
 * power output. The functions keep no state and depend only on their arguments, apart from the
 * installed translation. The priority rules work as a pair: `priorityLimit` yields the bound that
 * `correctedPriority` takes.
 */
#include "portrules.h"

#include <QCoreApplication>

namespace PortRules {

bool protocolIs(const QString &protocol, const QString &name, bool input)
{
    if (protocol == name)
        return true;
    // The side of the semicolon picks the half: in "sACN;ShowNet" an input matches ShowNet and an
    // output matches sACN.
    return input ? protocol.contains(QLatin1Char(';') + name) : protocol.contains(name + QLatin1Char(';'));
}

int priorityLimit(const QString &protocol)
{
    // Only the whole text or the receive half counts, so "ShowNet;sACN" keeps the limit of 200.
    const bool showNet = protocol == QLatin1String("ShowNet") || protocol.contains(QLatin1String(";ShowNet"));
    return showNet ? 255 : 200;
}

QString correctedPriority(const QString &text, int limit)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // A number too large for an int fails to parse and so becomes "1", not the limit. With a limit
    // of 200, "250" gives "200", while "007" is in range and comes back unchanged.
    if (!ok || value < 1)
        return QStringLiteral("1");
    if (value > limit)
        return QString::number(limit);
    return text;
}

namespace {

// Looks the text up at run time in the context under which QT_TRANSLATE_NOOP marks the flag texts;
// the two context names must stay equal.
QString translated(const char *text)
{
    return QCoreApplication::translate("advancedportconfig", text);
}

QString chopTwo(QString text)
{
    text.chop(2);
    return text;
}

} // namespace

QString psuStatusText(const QString &status, double secondaryVoltage, double current)
{
    bool ok = false;
    const quint32 v = status.toUInt(&ok, 10);
    // Text that is no decimal number counts as 0, no flags. Status 1027 is 0x0403: `m` is 3, of
    // which bit 1 is skipped below, and `r` is 4, which gives "normale Last".
    const quint32 value = ok ? v : 0;
    const quint8 m = quint8(value & 0xFF);
    const quint8 r = quint8((value >> 8) & 0xFF);

    // The position in each array is the bit number, so the order of the texts must not change.
    static const char *const measured[8] = {
        QT_TRANSLATE_NOOP("advancedportconfig", "Primäre 24V <  2V, \n"),
        QT_TRANSLATE_NOOP("advancedportconfig", "Primäre 24V < 20V, \n"),
        QT_TRANSLATE_NOOP("advancedportconfig", "Primäre 24V > 26V, \n"),
        QT_TRANSLATE_NOOP("advancedportconfig", "Sekundäre 24V < 18V, \n"),
        QT_TRANSLATE_NOOP("advancedportconfig", "Sekundäre 24V > 26V, \n"),
        QT_TRANSLATE_NOOP("advancedportconfig", "Strom < 0,1A, "),
        QT_TRANSLATE_NOOP("advancedportconfig", "Strom > Maximalstrom, "),
        QT_TRANSLATE_NOOP("advancedportconfig", "Kurzschluss oder keine Last auf Switch, "),
    };
    static const char *const result[8] = {
        QT_TRANSLATE_NOOP("advancedportconfig", "Switch An, "),
        QT_TRANSLATE_NOOP("advancedportconfig", "keine Last, "),
        QT_TRANSLATE_NOOP("advancedportconfig", "normale Last, "),
        QT_TRANSLATE_NOOP("advancedportconfig", "Überlast, "),
        QT_TRANSLATE_NOOP("advancedportconfig", "Keine Primärspannung, "),
        QT_TRANSLATE_NOOP("advancedportconfig", "Kurzschluss oder Temperaturfehler, "),
        QT_TRANSLATE_NOOP("advancedportconfig", "Kurzschluss gegen Vcc, "),
        QT_TRANSLATE_NOOP("advancedportconfig", "Spannungsbereichsfehler, "),
    };

    QString text = QCoreApplication::translate("advancedportconfig", "Messwerte: ");
    for (int bit = 0; bit < 8; ++bit) {
        if (!(m & (1 << bit)))
            continue;
        // Below 20 V is implied by below 2 V.
        if (bit == 1 && (m & 0x01))
            continue;
        text += translated(measured[bit]);
    }
    text = chopTwo(text);
    text += QCoreApplication::translate("advancedportconfig", "\nErgebnis: ");
    for (int bit = 0; bit < 8; ++bit)
        if (r & (1 << bit))
            text += translated(result[bit]);
    text = chopTwo(text);
    text += QCoreApplication::translate("advancedportconfig", "\nSekundäre Spannung: ") + QString::number(secondaryVoltage, 'f', 2) + QLatin1Char('V');
    text += QCoreApplication::translate("advancedportconfig", "\nPSU Strom: ") + QString::number(current, 'f', 2) + QLatin1Char('A');
    return text;
}

} // namespace PortRules
