/*
 * Turns texts into packet bytes under a byte limit without splitting a character. `encode` joins
 * surrogate pairs into code points, converts each through `charBytes` and reports replacements.
 * `encodeField` adds a warning on top of it, and `fits` runs it only for the replacement flag.
 */
#include "model/wire/packettext.h"

#include <QCoreApplication>
#include <QStringView>

namespace PacketText {

namespace {

// One character's bytes; "?" for a code point the encoding has no byte for
// (or a lone surrogate half).
QByteArray charBytes(char32_t cp, Encoding encoding, bool *replaced)
{
    const bool invalid = cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    // Surrogate halves lie above 0xFF, so Latin-1 needs no separate check for them.
    if (encoding == Encoding::Latin1) {
        if (cp <= 0xFF)
            return QByteArray(1, char(cp));
    } else if (!invalid) {
        const QString one = QString::fromUcs4(&cp, 1);
        return one.toUtf8();
    }
    if (replaced)
        *replaced = true;
    return QByteArray(1, '?');
}

} // namespace

QByteArray encode(const QString &text, Encoding encoding, int maxBytes, bool *replaced)
{
    if (replaced)
        *replaced = false;
    QByteArray out;
    QList<char32_t> cps;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            cps.append(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            cps.append(c.unicode()); // a lone surrogate half goes out as "?"
        }
    }
    for (char32_t cp : cps) {
        bool charReplaced = false;
        const QByteArray bytes = charBytes(char32_t(cp), encoding, &charReplaced);
        // Stops instead of skipping, so no later, shorter character moves up. "ab€" in UTF-8 with
        // a limit of 4 gives "ab", since 2 + 3 exceeds 4. A character cut off here does not count
        // as replaced.
        if (maxBytes >= 0 && out.size() + bytes.size() > maxBytes)
            break;
        out += bytes;
        if (charReplaced && replaced)
            *replaced = true;
    }
    return out;
}

QString replacedWarning(const QString &field)
{
    return QCoreApplication::translate("PacketText", "%1: Zeichen, die das Gerät nicht darstellen kann, "
                                                     "werden als \"?\" gesendet.")
        .arg(field);
}

QByteArray encodeField(const QString &text, Encoding encoding, int maxBytes, const QString &field,
                       QStringList *warnings)
{
    bool replaced = false;
    QByteArray out = encode(text, encoding, maxBytes, &replaced);
    // Without a `warnings` list the replacement still happens, only unreported.
    if (replaced && warnings)
        warnings->append(replacedWarning(field));
    return out;
}

bool fits(const QString &text, Encoding encoding)
{
    bool replaced = false;
    // No limit is passed, so the whole text is tested and its length plays no part.
    encode(text, encoding, -1, &replaced);
    return !replaced;
}

} // namespace PacketText
