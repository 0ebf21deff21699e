/*
 * Encodes RDM messages to bytes and parses them back, with one checksum routine serving both
 * directions. Parsing reads the fixed header first, checks the lengths before taking the data, and
 * yields nothing on a mismatch.
 */
#include "rdm/core/rdmmessage.h"

#include "rdm/core/netbytes.h"

namespace Rdm {

quint16 checksum(QByteArrayView bytes)
{
    quint32 sum = 0;
    // Summed through quint8 because char may be signed: 0xCC must add 204, not -52.
    for (char c : bytes)
        sum += quint8(c);
    return quint16(sum & 0xFFFF);
}

QByteArray Message::encode() const
{
    // The cut keeps the one-byte message length in range: 24 + 231 = 255.
    const QByteArray pd = data.left(MaxParameterData);
    QByteArray out;
    out.reserve(HeaderLength + pd.size() + 2);
    NetWrite::u8(out, StartCode);
    NetWrite::u8(out, SubStartCode);
    NetWrite::u8(out, quint8(HeaderLength + pd.size()));
    NetWrite::u16(out, dest.manu);
    NetWrite::u32(out, dest.id);
    NetWrite::u16(out, source.manu);
    NetWrite::u32(out, source.id);
    NetWrite::u8(out, transaction);
    NetWrite::u8(out, portOrResponse);
    NetWrite::u8(out, messageCount);
    NetWrite::u16(out, subDevice);
    NetWrite::u8(out, commandClass);
    NetWrite::u16(out, pid);
    NetWrite::u8(out, quint8(pd.size()));
    out.append(pd);
    NetWrite::u16(out, checksum(out));
    return out;
}

std::optional<Message> Message::parse(QByteArrayView bytes)
{
    NetReader r(bytes);
    if (r.u8() != StartCode || r.u8() != SubStartCode)
        return std::nullopt;
    const quint8 length = r.u8();
    Message m;
    m.dest.manu = r.u16();
    m.dest.id = r.u32();
    m.source.manu = r.u16();
    m.source.id = r.u32();
    m.transaction = r.u8();
    m.portOrResponse = r.u8();
    m.messageCount = r.u8();
    m.subDevice = r.u16();
    m.commandClass = r.u8();
    m.pid = r.u16();
    const quint8 pdl = r.u8();
    // The length counts header and data but not the checksum: 3 data bytes give 27 in a 29-byte
    // message.
    if (!r.ok() || pdl > MaxParameterData || length != HeaderLength + pdl)
        return std::nullopt;
    m.data = r.take(pdl).toByteArray();
    const quint16 sum = r.u16();
    // ok() is tested first: it proves that length + 2 bytes were there to read, so first(length)
    // stays inside the view.
    if (!r.ok() || !r.atEnd() || sum != checksum(bytes.first(length)))
        return std::nullopt;
    return m;
}

std::optional<Message> Message::parseFromPdu(QByteArrayView bytesWithoutStartCode)
{
    QByteArray whole;
    whole.reserve(bytesWithoutStartCode.size() + 1);
    // Put back because parse() expects it and the checksum counts it.
    whole.append(char(StartCode));
    whole.append(bytesWithoutStartCode);
    return parse(whole);
}

} // namespace Rdm
