/*
 * Turns a DataPacket into bytes with build and bytes back into a Received with parse, both through
 * the same offset constants, so moving an offset changes both directions together. A Received then
 * goes to levelsOf, which widens its slots to a full array. The source text functions put the
 * universe last, and universeOfSourceText depends on that order. Nothing is kept between calls, so
 * the sequence number must be carried from packet to packet outside.
 */
#include "e131.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace E131 {

namespace {

void put16(QByteArray &b, int offset, quint16 v)
{
    // Fields may start at odd offsets, such as the universe at 113; writing through a raw pointer
    // needs no alignment.
    qToBigEndian(v, b.data() + offset);
}

void put32(QByteArray &b, int offset, quint32 v)
{
    qToBigEndian(v, b.data() + offset);
}

// Callers have checked the length first.
quint16 get16(const QByteArray &b, int offset)
{
    return qFromBigEndian<quint16>(b.constData() + offset);
}

quint32 get32(const QByteArray &b, int offset)
{
    return qFromBigEndian<quint32>(b.constData() + offset);
}

quint8 get8(const QByteArray &b, int offset)
{
    return quint8(b.at(offset));
}

// Length of an incomplete UTF-8 sequence at the end of `bytes` (0 when the
// last sequence is whole or the bytes are not UTF-8 there).
int incompleteTail(const QByteArray &bytes)
{
    const int n = int(bytes.size());
    for (int back = 1; back <= 4 && back <= n; ++back) {
        const auto c = quint8(bytes.at(n - back));
        if ((c & 0xC0) == 0x80)
            continue; // continuation byte, look further back
        int need = 1;
        if ((c & 0xE0) == 0xC0)
            need = 2;
        else if ((c & 0xF0) == 0xE0)
            need = 3;
        else if ((c & 0xF8) == 0xF0)
            need = 4;
        // With E2 82 at the end, 82 is skipped and E2 is found at back = 2 but needs 3 bytes, so 2
        // is returned.
        return need > back ? back : 0;
    }
    return 0;
}

} // namespace

QHostAddress groupAddress(int universe)
{
    const quint32 u = quint32(universe);
    return QHostAddress((239u << 24) | (255u << 16) | (((u >> 8) & 0xFF) << 8) | (u & 0xFF));
}

int nextSequence(int sequence)
{
    return sequence < 255 ? sequence + 1 : 1;
}

QUuid senderCid(const QString &hardwareAddress, const QString &serial)
{
    // Our own namespace: these names mean nothing to anyone else.
    static const QUuid Namespace(QStringLiteral("{50027b5f-659c-4f82-b386-9d17d8c3c35c}"));
    // The slash keeps the parts apart: "ab" with "c" and "a" with "bc" give different UUIDs.
    return QUuid::createUuidV5(Namespace, hardwareAddress + QLatin1Char('/') + serial);
}

QByteArray build(const DataPacket &p)
{
    QByteArray b(PacketLength, '\0');
    put16(b, PreambleOffset, PreambleSize);
    put16(b, PostambleOffset, 0);
    std::memcpy(b.data() + IdentifierOffset, PacketIdentifier, IdentifierLength);
    // The low 12 bits count the bytes from this field to the packet's end: 0x26E is 622, which is
    // 638 - 16. The framing and DMP fields do the same with 600 and 523, so all three depend on
    // PacketLength.
    put16(b, RootFlagsOffset, RootFlagsLength);
    put32(b, RootVectorOffset, RootVectorData);
    const QByteArray cid = p.cid.toRfc4122();
    std::memcpy(b.data() + CidOffset, cid.constData(), CidLength);
    put16(b, FramingFlagsOffset, FramingFlagsLength);
    put32(b, FramingVectorOffset, FramingVectorData);
    // The terminator is not copied; the buffer's zero fill ends the name and pads its field.
    std::memcpy(b.data() + SourceNameOffset, SourceName, sizeof(SourceName) - 1);
    b[PriorityOffset] = char(quint8(p.priority));
    put16(b, SyncAddressOffset, 0);
    b[SequenceOffset] = char(quint8(p.sequence));
    b[OptionsOffset] = char(p.terminated ? OptionStreamTerminated : 0);
    put16(b, UniverseOffset, quint16(p.universe));
    put16(b, DmpFlagsOffset, DmpFlagsLength);
    b[DmpVectorOffset] = char(DmpVectorSetProperty);
    b[AddressTypeOffset] = char(AddressTypeData);
    put16(b, FirstAddressOffset, 0);
    put16(b, IncrementOffset, 1);
    put16(b, ValueCountOffset, FullValueCount);
    b[StartCodeOffset] = 0;
    std::memcpy(b.data() + SlotsOffset, p.levels.data(), SlotCount);
    return b;
}

QString decodeSourceName(const QByteArray &field)
{
    QByteArray name = field.left(SourceNameLength);
    const qsizetype nul = name.indexOf('\0');
    if (nul >= 0)
        name.truncate(nul);
    // Has to follow the cut at the NUL, since it judges the last bytes that remain. A name filling
    // all 64 bytes may end inside a character.
    name.chop(incompleteTail(name));
    return QString::fromUtf8(name);
}

std::optional<Received> parse(const QByteArray &d)
{
    // Guards the fixed-offset reads below: 126 bytes reach just past the start code at 125, so a
    // packet without slots still passes.
    if (d.size() < MinimumLength)
        return std::nullopt;
    if (get16(d, PreambleOffset) != PreambleSize || get16(d, PostambleOffset) != 0)
        return std::nullopt;
    if (std::memcmp(d.constData() + IdentifierOffset, PacketIdentifier, IdentifierLength) != 0)
        return std::nullopt;
    if (get32(d, RootVectorOffset) != RootVectorData || get32(d, FramingVectorOffset) != FramingVectorData)
        return std::nullopt;
    if (get8(d, DmpVectorOffset) != DmpVectorSetProperty || get8(d, AddressTypeOffset) != AddressTypeData)
        return std::nullopt;
    if (get8(d, StartCodeOffset) != 0)
        return std::nullopt;

    Received r;
    r.universe = get16(d, UniverseOffset);
    r.sourceName = decodeSourceName(d.mid(SourceNameOffset, SourceNameLength));
    r.cid = d.mid(CidOffset, CidLength);
    r.options = get8(d, OptionsOffset);
    // The count includes the start code.
    const int counted = int(get16(d, ValueCountOffset)) - 1;
    const int carried = int(d.size()) - SlotsOffset;
    // A count of 513 in a 130-byte datagram gives counted 512 and carried 4, so 4 slots are kept.
    // A count of 0 gives -1, which the clamp raises to 0.
    const int n = std::clamp(std::min(counted, carried), 0, SlotCount);
    r.slotValues = d.mid(SlotsOffset, n);
    return r;
}

QString sourceText(const QString &senderIp, const QString &sourceName, int universe)
{
    QString text = senderIp;
    if (!sourceName.isEmpty())
        text += QStringLiteral(" [") + sourceName + QLatin1Char(']');
    return text + QStringLiteral(" Universe ") + QString::number(universe);
}

QString sourceTextWithCid(const QString &senderIp, const QString &sourceName, int universe, const QByteArray &cid)
{
    QString text = senderIp;
    if (!sourceName.isEmpty())
        text += QStringLiteral(" [") + sourceName + QLatin1Char(']');
    return text + QLatin1Char(' ') + QUuid::fromRfc4122(cid).toString() + QStringLiteral(" Universe ")
        + QString::number(universe);
}

int universeOfSourceText(const QString &text)
{
    // A source name may itself hold blanks, so the search runs from the end.
    const qsizetype blank = text.lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return -1;
    bool ok = false;
    const int u = text.mid(blank + 1).toInt(&ok);
    return ok ? u : -1;
}

Levels levelsOf(const Received &received)
{
    // The zero initialisation supplies the slots that the copy below does not reach.
    Levels levels{};
    const int n = std::min(int(received.slotValues.size()), SlotCount);
    std::memcpy(levels.data(), received.slotValues.constData(), size_t(n));
    return levels;
}

} // namespace E131
