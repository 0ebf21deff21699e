/*
 * Turns TFTP packets into byte arrays and back without a socket or stored state, so each result
 * depends on the arguments alone. The builders share one 16-bit writer that fixes the byte order,
 * and parse() reverses it, leaving it to the caller to judge opcode and number. An empty array
 * from request() means there is nothing to send.
 */
#include "firmware/core/tftppacket.h"

#include <cerrno>

namespace Tftp {

namespace {

void appendU16(QByteArray &out, quint16 value)
{
    // High byte first: block 258 (0x0102) becomes the bytes 01 02.
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

} // namespace

bool isValidRequestName(const QString &name)
{
    if (name.isEmpty() || name.size() > 255)
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.unicode() > 0xFF)
            return false;
        if (c.unicode() >= 0x80 && c.unicode() < 0xA0)
            return false;
    }
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String(".."));
}

QByteArray request(Opcode opcode, const QString &name)
{
    if ((opcode != Rrq && opcode != Wrq) || !isValidRequestName(name))
        return {};
    QByteArray out;
    appendU16(out, opcode);
    out.append(name.toLatin1());
    out.append('\0');
    out.append("octet");
    out.append('\0');
    return out;
}

QByteArray data(quint16 block, const QByteArray &payload)
{
    QByteArray out;
    appendU16(out, Data);
    appendU16(out, block);
    // A payload shorter than BlockSize, even an empty one, marks the last block of a transfer.
    out.append(payload.left(BlockSize));
    return out;
}

QByteArray ack(quint16 block)
{
    QByteArray out;
    appendU16(out, Ack);
    appendU16(out, block);
    return out;
}

QByteArray error(quint16 code, const QByteArray &message)
{
    QByteArray out;
    appendU16(out, Error);
    appendU16(out, code);
    out.append(message);
    out.append('\0');
    return out;
}

QByteArray localFailure(int systemError)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return error(ErrorDiskFull, "Disk full or allocation exceeded");
    default: return error(ErrorAccessViolation, "Access violation");
    }
}

QString errorText(const QByteArray &message)
{
    QString text = QString::fromLatin1(message);
    for (QChar &c : text)
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            c = QLatin1Char(' ');
    text = text.simplified();
    // The cut leaves room for the ellipsis: 250 characters become 199 plus one, 200 in all.
    if (text.size() > MaxErrorText)
        text = text.left(MaxErrorText - 1) + QChar(0x2026);
    return text;
}

std::optional<Packet> parse(const QByteArray &datagram)
{
    if (datagram.size() < HeaderSize)
        return std::nullopt;
    const QByteArray bytes = datagram.left(MaxDatagram);
    Packet p;
    // Through quint8 first: where char is signed, a byte such as 0xFF would otherwise fill the
    // high byte with ones.
    p.opcode = quint16((quint8(bytes.at(0)) << 8) | quint8(bytes.at(1)));
    p.number = quint16((quint8(bytes.at(2)) << 8) | quint8(bytes.at(3)));
    p.payload = bytes.mid(HeaderSize);
    if (p.opcode == Error) {
        const qsizetype end = p.payload.indexOf('\0');
        if (end >= 0)
            p.payload.truncate(end);
    }
    return p;
}

} // namespace Tftp
