#pragma once

#include <QByteArray>
#include <QtGlobal>

// Byte helpers of the simulated devices' encoders: an Art-Net head and
// big-endian writes into a buffer of fixed size.
namespace SimBytes {

inline QByteArray head(quint16 opcode, int length)
{
    QByteArray d(length, '\0');
    const char id[] = "Art-Net";
    for (int i = 0; i < 7 && i < length; ++i)
        d[i] = id[i];
    d[8] = char(opcode & 0xFF);
    d[9] = char(opcode >> 8);
    d[11] = 14; // protocol version
    return d;
}

inline void put8(QByteArray &d, int offset, qint64 value)
{
    d[offset] = char(quint8(value));
}

inline void put16(QByteArray &d, int offset, qint64 value)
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

// A port block as ten bytes: flags, sub-net, universe, merge word,
// time-out, priority (numbers big-endian).
inline QByteArray portBlock(int flags, int sub, int uni, int merge, int timeout, int priority)
{
    QByteArray b(10, '\0');
    put8(b, 0, flags);
    put8(b, 1, sub);
    put16(b, 2, uni);
    put16(b, 4, merge);
    put16(b, 6, timeout);
    put16(b, 8, priority);
    return b;
}

} // namespace SimBytes
