#pragma once

// Byte-level helpers for the full-reply decoder tests: a reply image of a
// given length, written at the offsets the devices use, and the listed
// device it is matched to.

#include "model/devices/products.h"
#include "model/wire/quvreply.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace QuvBytes {

// A reply of `length` bytes: header, opcode and the address 127.0.0.5.
class Reply
{
public:
    explicit Reply(int length = 830) : b(length, '\0')
    {
        text(0, "Art-Net");
        u8(8, 0x52);
        u8(9, 0x51);
        u8(16, 127);
        u8(19, 5);
    }

    Reply &u8(int at, int value)
    {
        if (at >= 0 && at < b.size())
            b[at] = char(value);
        return *this;
    }
    Reply &u16(int at, int value) { return u8(at, (value >> 8) & 0xFF).u8(at + 1, value & 0xFF); }
    Reply &s32(int at, qint32 value)
    {
        const quint32 v = quint32(value);
        return u8(at, int(v >> 24)).u8(at + 1, int(v >> 16) & 0xFF).u8(at + 2, int(v >> 8) & 0xFF).u8(at + 3, int(v & 0xFF));
    }
    Reply &raw(int at, const QByteArray &bytes)
    {
        for (int i = 0; i < bytes.size(); ++i)
            u8(at + i, quint8(bytes[i]));
        return *this;
    }
    Reply &text(int at, const char *t) { return raw(at, QByteArray(t)); }
    Reply &hex(int at, const char *h) { return raw(at, QByteArray::fromHex(h)); }
    Reply &ip(int at, int a, int b2, int c, int d) { return u8(at, a).u8(at + 1, b2).u8(at + 2, c).u8(at + 3, d); }
    Reply &resize(int length)
    {
        b.resize(length, '\0');
        return *this;
    }

    const QByteArray &bytes() const { return b; }
    operator const QByteArray &() const { return b; }

private:
    QByteArray b;
};

// A listed device of the given product, as discovery leaves it before the
// first full reply.
inline std::unique_ptr<Device> listed(const QString &product, float firmware = 1.0f,
                                      const QString &revision = QStringLiteral("1"))
{
    auto d = std::make_unique<Device>();
    d->setIP(QStringLiteral("127.0.0.5"));
    d->setProduct_type(product);
    d->setFirmware_vers(firmware);
    d->setRevision(revision);
    d->setAlive_cnt(12);
    return d;
}

// Decodes into `matched` and hands back what stands in the list now. The
// matched object stays owned by the caller's pointer; a replacement is
// owned by the returned pointer (null when none was made).
struct Outcome
{
    Device *current = nullptr;
    std::unique_ptr<Device> replacement;
};

inline Outcome decode(const QByteArray &reply, Device *matched)
{
    Outcome o;
    o.current = QuvReply::decode(reply, matched);
    if (o.current != matched)
        o.replacement.reset(o.current);
    return o;
}

template <typename T>
T *as(const Outcome &o)
{
    return qobject_cast<T *>(o.current);
}

} // namespace QuvBytes
