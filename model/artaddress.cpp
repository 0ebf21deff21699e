/*
 * Builds the ArtAddress datagram in a zero-filled buffer, so bytes no step writes stay zero, and
 * checks typed names for characters that would not survive the trip.
 */
#include "artaddress.h"

namespace ArtNet {

QByteArray header(quint16 opcode)
{
    QByteArray h("Art-Net", 8); // includes the terminating zero
    h.append(char(opcode & 0xFF));
    h.append(char(opcode >> 8));
    h.append(char(0));
    h.append(char(14));
    return h;
}

static void putText(QByteArray &buf, int offset, int width, const QByteArray &text)
{
    // One byte of the field is held back, so the 18-byte short name takes at most 17 characters
    // and still ends in zero.
    const int n = qMin(int(text.size()), width - 1);
    for (int i = 0; i < n; ++i)
        buf[offset + i] = text[i];
}

QByteArray buildArtAddress(quint8 command, const QByteArray &shortName, const QByteArray &longName)
{
    QByteArray d(ArtAddressLength, '\0');
    const QByteArray h = header(0x6000);
    d.replace(0, h.size(), h);
    putText(d, 14, ShortNameLength, shortName);
    putText(d, 32, LongNameLength, longName);
    d[106] = char(command);
    return d;
}

bool nameTextAccepted(const QString &text, bool withSeparator)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return !(withSeparator && text.contains(QLatin1String("#$")));
}

} // namespace ArtNet
