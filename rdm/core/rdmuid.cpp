/*
 * Turns UIDs into lowercase, zero-padded hexadecimal text and strictly back: manufacturer 0x5153
 * with device 0x1a reads 5153:0000001a, or 51530000001a in the compact form.
 */
#include "rdm/core/rdmuid.h"

QString RdmUid::toString() const
{
    return QStringLiteral("%1:%2").arg(manu, 4, 16, QLatin1Char('0')).arg(id, 8, 16, QLatin1Char('0'));
}

QString RdmUid::toCompact() const
{
    return QStringLiteral("%1%2").arg(manu, 4, 16, QLatin1Char('0')).arg(id, 8, 16, QLatin1Char('0'));
}

namespace {

bool allHex(QStringView s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return false;
    }
    return true;
}

} // namespace

// The length picks the form: 13 characters need a colon at index 4, 12 mean plain digits.
// Upper-case digits are accepted too. After the allHex check neither number can overflow, as 4 and
// 8 digits fill exactly 16 and 32 bits.
std::optional<RdmUid> RdmUid::fromString(const QString &text)
{
    QStringView manuText;
    QStringView idText;
    if (text.size() == 13 && text.at(4) == QLatin1Char(':')) {
        manuText = QStringView(text).left(4);
        idText = QStringView(text).mid(5);
    } else if (text.size() == 12) {
        manuText = QStringView(text).left(4);
        idText = QStringView(text).mid(4);
    } else {
        return std::nullopt;
    }
    // toUInt would also take "0x", signs and blanks.
    if (!allHex(manuText) || !allHex(idText))
        return std::nullopt;
    return RdmUid{quint16(manuText.toUInt(nullptr, 16)), quint32(idText.toULong(nullptr, 16))};
}
