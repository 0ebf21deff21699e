#pragma once

#include "fieldvalue.h"

#include <QByteArray>

// Writes the fields of an outgoing packet or record, high byte first, into
// a buffer whose length is fixed when it is made: nothing a field writes
// can grow it, so no text can shift a later field. A field that does not lie
// wholly inside the buffer is a fault of its layout: it writes nothing (and
// asserts in a debug build). `u8`, `u16` and `u32` write a code or bits
// the program made; `number` writes a value a user or a file gave.
class PacketWriter
{
public:
    explicit PacketWriter(int length) : d(length, '\0') {}
    // `length` bytes beginning with `head` (cut to the length), zero after it.
    PacketWriter(const QByteArray &head, int length) : d(length, '\0') { bytes(0, length, head); }

    void u8(int at, qint64 v)
    {
        if (fits(at, 1))
            d[at] = char(quint8(v));
    }
    void u16(int at, qint64 v)
    {
        if (fits(at, 2)) {
            u8(at, v >> 8);
            u8(at + 1, v);
        }
    }
    void u32(int at, qint64 v)
    {
        if (fits(at, 4)) {
            u16(at, v >> 16);
            u16(at + 2, v);
        }
    }
    // A number the device reads from `size` bytes as `field` says: a value
    // the field cannot hold goes as the nearest one it holds, noted in
    // `nearest()` under the scope set last.
    void number(int at, int size, qint64 v, const FieldValue::Field &field)
    {
        if (!fits(at, size))
            return;
        const FieldValue::Fit f = FieldValue::fit(v, 8 * size, field.reading);
        if (!f.held)
            notes.append(FieldValue::nearest(field, v, f, scope));
        for (int i = 0; i < size; ++i)
            d[at + i] = char(quint8(f.bits >> (8 * (size - 1 - i))));
    }
    // Where the next numbers lie, for their notes ("Port 3"); empty for the
    // packet's own fields.
    void setScope(const QString &s) { scope = s; }
    void note(const FieldValue::Nearest &n) { notes.append(n); }
    const QList<FieldValue::Nearest> &nearest() const { return notes; }

    // At most `size` bytes of `b`; the rest of the field stays as it is.
    void bytes(int at, int size, const QByteArray &b)
    {
        if (!fits(at, size))
            return;
        for (int i = 0; i < size && i < b.size(); ++i)
            d[at + i] = b[i];
    }

    const QByteArray &data() const { return d; }

private:
    bool fits(int at, int size) const
    {
        const bool inside = at >= 0 && size >= 0 && qsizetype(at) + size <= d.size();
        Q_ASSERT_X(inside, "PacketWriter", "field outside the packet");
        return inside;
    }

    QByteArray d;
    QString scope;
    QList<FieldValue::Nearest> notes;
};
