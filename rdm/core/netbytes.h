#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// Big-endian reader over outside bytes: a read past the end fails and
// leaves the reader failed, so a caller checks once at the end.
class NetReader
{
public:
    explicit NetReader(QByteArrayView bytes) : data(bytes) {}

    bool ok() const { return good; }
    qsizetype remaining() const { return good ? data.size() - pos : 0; }
    bool atEnd() const { return remaining() == 0; }

    quint8 u8()
    {
        const QByteArrayView b = take(1);
        return b.size() == 1 ? quint8(b[0]) : 0;
    }
    quint16 u16()
    {
        const QByteArrayView b = take(2);
        return b.size() == 2 ? quint16((quint8(b[0]) << 8) | quint8(b[1])) : 0;
    }
    quint32 u24()
    {
        const QByteArrayView b = take(3);
        return b.size() == 3 ? (quint32(quint8(b[0])) << 16) | (quint32(quint8(b[1])) << 8) | quint8(b[2]) : 0;
    }
    quint32 u32()
    {
        const QByteArrayView b = take(4);
        return b.size() == 4 ? (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16)
                                   | (quint32(quint8(b[2])) << 8) | quint8(b[3])
                             : 0;
    }
    // n bytes, or an empty view and the reader failed.
    QByteArrayView take(qsizetype n)
    {
        if (!good || n < 0 || n > data.size() - pos) {
            good = false;
            return {};
        }
        const QByteArrayView out = data.sliced(pos, n);
        pos += n;
        return out;
    }
    QByteArrayView rest() { return take(remaining()); }

private:
    QByteArrayView data;
    qsizetype pos = 0;
    bool good = true;
};

namespace NetWrite {

inline void u8(QByteArray &out, quint8 v) { out.append(char(v)); }
inline void u16(QByteArray &out, quint16 v)
{
    out.append(char(v >> 8));
    out.append(char(v & 0xFF));
}
inline void u24(QByteArray &out, quint32 v)
{
    out.append(char((v >> 16) & 0xFF));
    out.append(char((v >> 8) & 0xFF));
    out.append(char(v & 0xFF));
}
inline void u32(QByteArray &out, quint32 v)
{
    u16(out, quint16(v >> 16));
    u16(out, quint16(v & 0xFFFF));
}
// A text field of fixed size, cut and padded with zero bytes; the last
// byte stays zero.
inline void fixedText(QByteArray &out, const QByteArray &text, qsizetype size)
{
    QByteArray field = text.left(size - 1);
    field.append(QByteArray(size - field.size(), '\0'));
    out.append(field);
}

} // namespace NetWrite
