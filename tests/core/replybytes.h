#pragma once

// Builders of the maker's reply datagrams for tests: an Art-Net head with
// the opcode, zero bytes up to the wanted length, and big-endian pokes.

#include <QByteArray>
#include <QtGlobal>

namespace ReplyBytes {

inline QByteArray datagram(quint16 opcode, int length)
{
    QByteArray d(length, '\0');
    const QByteArray id("Art-Net");
    for (int i = 0; i < id.size() && i < length; ++i)
        d[i] = id.at(i);
    if (length > 9) {
        d[8] = char(opcode & 0xFF);
        d[9] = char(opcode >> 8);
    }
    return d;
}

inline void put8(QByteArray &d, int offset, int value)
{
    d[offset] = char(quint8(value));
}

inline void put16(QByteArray &d, int offset, int value)
{
    d[offset] = char(quint8(value >> 8));
    d[offset + 1] = char(quint8(value));
}

inline void put32(QByteArray &d, int offset, qint64 value)
{
    for (int i = 0; i < 4; ++i)
        d[offset + i] = char(quint8(quint64(value) >> (8 * (3 - i))));
}

inline void putBytes(QByteArray &d, int offset, const QByteArray &bytes)
{
    for (int i = 0; i < bytes.size(); ++i)
        d[offset + i] = bytes.at(i);
}

} // namespace ReplyBytes
