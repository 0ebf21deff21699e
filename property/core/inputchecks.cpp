/*
 * Judges texts typed for PIN, domain, numbers, break and MAB times, log target and IP address, and
 * derives an address from a MAC. Most checks answer yes or no; timingText may also round the value
 * and explain itself, and logTargetText tells a text that can still become valid from one that
 * cannot. For times, timingLimits picks the range and step first, and its values are then passed
 * to timingText. Plain numbers are judged against rows of ControlLimits. No state is kept apart
 * from patterns compiled on first use.
 */
#include "inputchecks.h"

#include "model/devices/networknode.h"
#include "model/devices/producttable.h"
#include "model/wire/version.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

namespace InputChecks {

namespace {

// One capital anywhere is enough, since the lower-case part of the pattern may be empty.
bool hasCapital(const QString &text)
{
    static const QRegularExpression capital(QStringLiteral("[A-Z][a-z]*"));
    return capital.match(text).hasMatch();
}

// A MAC part as a byte; a part that is no hex number counts as 55.
int macByte(const QString &part)
{
    bool ok = false;
    const uint value = part.toUInt(&ok, 16);
    // A value too large for a byte is replaced as well: "1ff" is 511 and gives 55.
    return ok && value <= 0xff ? int(value) : 55;
}

} // namespace

namespace {

// Translated on each call, so it follows the language in force at that moment. pinShown, pinStored
// and pinAccepted all compare against this one text.
QString pinOffShown()
{
    return QCoreApplication::translate("PropertyConfiguration", "aus");
}

} // namespace

QString pinShown(const QString &stored)
{
    return stored == QLatin1String(NetworkNode::PinOff) ? pinOffShown() : stored;
}

QString pinStored(const QString &shown)
{
    // Reverses pinShown. The word is recognised only in the current language; any other text is
    // stored as typed.
    return shown == pinOffShown() ? QString::fromLatin1(NetworkNode::PinOff) : shown;
}

bool pinAccepted(const QString &text)
{
    if (text == QLatin1String(NetworkNode::PinOff) || text == pinOffShown())
        return true;
    // At most five digits, so toInt below cannot overflow. Leading zeros pass: "00042" is
    // accepted, "30001" fails on the range.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        return false;
    return text.toInt() <= 30000;
}

bool domainAccepted(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("local"))
        return true;
    static const QRegularExpression domain(QStringLiteral(
        "^(((?!-))(xn--)?[a-z0-9-_]{0,61}[a-z0-9]{1,1}.)*(xn--)?([a-z0-9-]{1,61}|[a-z0-9-]{1,30}).[a-z]{2,}$"));
    // The pattern's dots stand for any character (a dotless single label
    // stays valid); only these characters may reach the device.
    static const QRegularExpression characters(QStringLiteral("^[a-z0-9._-]*$"));
    // Both patterns must match. "foo!com" satisfies the domain pattern, whose dot takes the "!",
    // and is stopped by the character set. The domain pattern in turn demands at least four
    // characters ending in two letters, so "host1" is refused.
    return characters.match(text).hasMatch() && domain.match(text).hasMatch();
}

bool wholeTextAccepted(const ControlLimits::Row &row, const QString &text)
{
    // Digits alone, no more than the highest value has, within both ends.
    const qsizetype most = QString::number(row.highest).size();
    // The length test comes before the conversion, so a long run of digits never reaches
    // toLongLong. It also limits leading zeros: with a highest value of 10000, "00500" passes and
    // "010000" does not.
    if (text.isEmpty() || text.size() > most)
        return false;
    // Checked character by character because toLongLong would also take signs and surrounding
    // spaces, such as "+5".
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const qint64 value = text.toLongLong();
    return value >= row.lowest && value <= row.highest;
}

bool ttrAccepted(const QString &text)
{
    // The row is found by its exact name and dereferenced at once, so the table must hold it under
    // this spelling. The same goes for the two similar checks below.
    return wholeTextAccepted(*ControlLimits::of(ControlLimits::Group::Rail, u"TargetRotationTime"), text);
}

bool extraCountAccepted(const QString &text)
{
    return wholeTextAccepted(*ControlLimits::of(ControlLimits::Group::Patch, u"ExtraChannelCount"), text);
}

TextState logTargetText(const QString &text)
{
    QStringView digits(text);
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    else if (digits == QLatin1String("0"))
        return TextState::Accepted;
    // Nothing typed yet, or just the "0x" prefix: more digits may still make it valid.
    if (digits.isEmpty())
        return TextState::Unfinished;
    // Tested by hand because toUInt would also skip spaces and take a sign.
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')))
            return TextState::Refused;
    }
    // Leading zeros aside, more than three digits hold a bit above 8.
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits = digits.mid(1);
    if (digits.size() > 3)
        return TextState::Refused;
    const quint32 value = digits.toUInt(nullptr, 16);
    // With bits 4 to 8 allowed, "0x30" is accepted. "0x18" has bit 3 set, but one more digit makes
    // 0x180, so it is unfinished. "0x21" would become 0x210 with bit 9 and is refused.
    if ((value & ~LogTargetBits) == 0)
        return TextState::Accepted;
    // One more digit moves the bits up by four.
    return ((value << 4) & ~LogTargetBits) == 0 ? TextState::Unfinished : TextState::Refused;
}

bool watchdogAccepted(const QString &text)
{
    return wholeTextAccepted(*ControlLimits::of(ControlLimits::Group::Rail, u"WatchdogTime"), text);
}

TimingLimits timingLimits(bool brontel, const QString &boardVersion, float firmware)
{
    if (brontel)
        return {132, 992, 8, 773, 1};
    bool ok = false;
    // Reads the first two characters as the board number: "14.2" gives 14. "9.1" gives "9.", which
    // is no number, so ok stays false and the firmware rule decides.
    const uint board = boardVersion.size() >= 2 ? boardVersion.left(2).toUInt(&ok) : 0;
    if (ok && board > 13)
        return {90, 42280, 10, 42280};
    // Compared on the integer version, so 1.27 itself counts.
    if (FirmwareVersion::fromFloat(firmware).atLeast(1, 27))
        return {90, 52420, 10, 52420};
    return {90, 999, 20, 999};
}

TimingLimits reportedTimingLimits()
{
    return {0, 0xFFFF, 0, 0xFFFF, 1};
}

std::optional<QString> checkTiming(const QString &text, int low, int high, bool brontel)
{
    // Passes no shown text, so the exemption for the device's own time never applies here, and the
    // explanation is dropped.
    return timingText(text, low, high, brontel ? 1 : 10, QString()).taken;
}

TimingText timingText(const QString &text, int low, int high, int step, const QString &shown)
{
    const auto tr = [](const char *t) { return QCoreApplication::translate("InputChecks", t); };
    // Has to come before the range test, or leaving the field untouched would reject a device
    // value outside the range.
    if (!shown.isEmpty() && text == shown)
        return {text, {}};
    // Eight digits at most fit an int. toInt gives 0 for other texts, which could lie inside a
    // range starting at 0, so the pattern has to decide.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,8}$"));
    const int value = text.toInt();
    if (!digits.match(text).hasMatch() || value < low || value > high || hasCapital(text)) {
        const QString range = step > 1 ? tr("„%1“ nicht übernommen: das Feld nimmt %2 bis %3 µs in Schritten von %4 µs.")
                                             .arg(text)
                                             .arg(low)
                                             .arg(high)
                                             .arg(step)
                                       : tr("„%1“ nicht übernommen: das Feld nimmt %2 bis %3 µs.").arg(text).arg(low).arg(high);
        return {std::nullopt, range};
    }
    if (step <= 1 || value % step == 0)
        return {text, {}};
    // Rounds down to the step: 1237 with step 10 gives 1237 - 7 = 1230. The result stays in range
    // only while the lower limit is itself a multiple of the step, as in the step-10 rows of
    // timingLimits.
    const QString taken = QString::number(value - value % step);
    return {taken, tr("„%1“ als %2 übernommen: das Gerät nimmt die Zeit in Schritten von %3 µs.")
                       .arg(text, taken)
                       .arg(step)};
}

bool dottedQuadAccepted(const QString &text)
{
    // The three alternatives cover 0 to 199 with optional leading zeros, 200 to 249 and 250 to
    // 255. "007" passes, "256" matches none.
    static const QString octet = QStringLiteral("(?:[0-1]?[0-9]?[0-9]|2[0-4][0-9]|25[0-5])");
    static const QRegularExpression quad(QStringLiteral("^") + octet + QStringLiteral("(\\.") + octet
                                         + QStringLiteral(")(\\.") + octet + QStringLiteral(")(\\.") + octet
                                         + QStringLiteral(")$"));
    return quad.match(text).hasMatch() && text.count(QLatin1Char('.')) >= 3;
}

int productByte(const QString &productType)
{
    return ProductTable::of(productType).addressByte;
}

std::optional<DerivedAddress> derivedAddress(const QString &mode, const QString &mac, const QString &productType)
{
    if (mac.contains(QLatin1String("unknown")))
        return std::nullopt;
    const QStringList parts = mac.split(QLatin1Char(':'));
    if (parts.size() != 6)
        return std::nullopt;
    if (mode == QLatin1String("Art-Net 2") || mode == QLatin1String("Art-Net 10")
        || mode == QLatin1String("10.0.0.0/8")) {
        int first = macByte(parts[3]) + productByte(productType);
        // Wraps like byte addition: 0xF0 + 0x20 = 272 becomes 16. One subtraction is enough while
        // the product byte is at most 255.
        if (first > 255)
            first -= 256;
        const QString net = mode == QLatin1String("Art-Net 2") ? QStringLiteral("2") : QStringLiteral("10");
        // For 00:11:22:33:44:55 with product byte 0, "Art-Net 2" gives 2.51.68.85. The other two
        // modes differ only in the leading 10.
        return DerivedAddress{QStringLiteral("%1.%2.%3.%4").arg(net).arg(first).arg(macByte(parts[4])).arg(macByte(parts[5])),
                              QStringLiteral("255.0.0.0")};
    }
    if (mode == QLatin1String("172.16.0.0/16") || mode == QLatin1String("192.168.0.0/16")) {
        const QString net = mode.section(QLatin1Char('.'), 0, 1);
        return DerivedAddress{QStringLiteral("%1.%2.%3").arg(net).arg(macByte(parts[4])).arg(macByte(parts[5])),
                              QStringLiteral("255.255.0.0")};
    }
    if (mode == QLatin1String("192.0.2.0/24") || mode == QLatin1String("198.51.100.0/24")
        || mode == QLatin1String("203.0.113.0/24")) {
        bool ok = false;
        const uint last = mac.right(2).toUInt(&ok, 16);
        return DerivedAddress{mode.section(QLatin1Char('.'), 0, 2) + QLatin1Char('.') + QString::number(ok ? last : 0),
                              QStringLiteral("255.255.255.0")};
    }
    return std::nullopt;
}

} // namespace InputChecks
