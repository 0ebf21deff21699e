#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// Bounds-checked big-endian reads over one received datagram. A read that
// does not lie wholly inside the datagram is absent, never undefined
// behaviour; decoders check their stage lengths first and use `has` where a
// missing field must stay unchanged.
class ReplyView
{
public:
    explicit ReplyView(const QByteArray &datagram) : data(datagram) {}

    int size() const { return int(data.size()); }
    bool has(int offset, int width) const
    {
        return offset >= 0 && width >= 0 && qint64(offset) + width <= data.size();
    }

    std::optional<quint8> u8(int offset) const
    {
        if (!has(offset, 1))
            return std::nullopt;
        return quint8(data.at(offset));
    }
    std::optional<qint8> s8(int offset) const
    {
        if (const std::optional<quint8> v = u8(offset))
            return qint8(*v);
        return std::nullopt;
    }
    std::optional<quint16> u16(int offset) const
    {
        if (!has(offset, 2))
            return std::nullopt;
        return quint16((quint16(quint8(data.at(offset))) << 8) | quint8(data.at(offset + 1)));
    }
    std::optional<qint32> s32(int offset) const
    {
        if (!has(offset, 4))
            return std::nullopt;
        quint32 v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | quint8(data.at(offset + i));
        return qint32(v);
    }
    // The bytes themselves; absent unless all of them are present.
    std::optional<QByteArray> bytes(int offset, int width) const
    {
        if (!has(offset, width))
            return std::nullopt;
        return data.mid(offset, width);
    }

    // Reads into a field through its setter, leaving it unchanged when the
    // bytes are missing: `view.set(rec, &PortConfig::setRX_Uni, view.u16(4))`.
    template <typename Obj, typename Owner, typename Arg, typename T>
    static void set(Obj &obj, void (Owner::*setter)(const Arg &), const std::optional<T> &value)
    {
        if (value)
            (obj.*setter)(Arg(*value));
    }

private:
    const QByteArray &data;
};
