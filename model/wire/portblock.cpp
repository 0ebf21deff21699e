#include "model/wire/portblock.h"

// ---- PortBlock ---------------------------------------------------------------

std::optional<PortBlock> PortBlock::read(const QByteArray &table, int index)
{
    if (index < 0)
        return std::nullopt;
    const qsizetype start = qsizetype(index) * Size;
    if (start + Size > table.size())
        return std::nullopt;
    PortBlock block;
    for (int i = 0; i < Size; ++i)
        block.b[size_t(i)] = quint8(table[start + i]);
    return block;
}

PortBlock PortBlock::readOrZero(const QByteArray &table, int index)
{
    return read(table, index).value_or(PortBlock());
}

bool PortBlock::writeTo(QByteArray &table, int index) const
{
    if (!read(table, index))
        return false;
    const qsizetype start = qsizetype(index) * Size;
    for (int i = 0; i < Size; ++i)
        table[start + i] = char(b[size_t(i)]);
    return true;
}

QByteArray PortBlock::toBytes() const
{
    QByteArray out(Size, '\0');
    for (int i = 0; i < Size; ++i)
        out[i] = char(b[size_t(i)]);
    return out;
}

quint8 PortBlock::byte(int offset) const
{
    return (offset >= 0 && offset < Size) ? b[size_t(offset)] : quint8(0);
}

void PortBlock::setByte(int offset, quint8 value)
{
    if (offset >= 0 && offset < Size)
        b[size_t(offset)] = value;
}

PortBlock::SignalLoss PortBlock::signalLoss() const
{
    if (b[7] & 0x01)
        return SignalLoss::Hold;
    if (b[7] & 0x02)
        return SignalLoss::Zero;
    return SignalLoss::Off;
}

// ---- Tables ------------------------------------------------------------------

namespace PortBlocks {

namespace {

// Only the four ports of the four-port devices carry an input time-out
// that the device may report out of range.
constexpr int LimitedBlocks = 4;
constexpr int MaxInputTimeout = 10;

QByteArray tableAt(const QByteArray &reply, int offset)
{
    QByteArray table(PortBlock::TableSize, '\0');
    const qsizetype available = qBound(qsizetype(0), reply.size() - offset, qsizetype(PortBlock::TableSize));
    for (qsizetype i = 0; i < available; ++i)
        table[i] = reply[offset + i];
    return table;
}

void putWord(QByteArray &buf, int offset, int value)
{
    buf[offset] = char((value >> 8) & 0xFF);
    buf[offset + 1] = char(value & 0xFF);
}

int getWord(const QByteArray &buf, int offset)
{
    if (offset < 0 || offset + 1 >= buf.size())
        return 0;
    return (quint8(buf[offset]) << 8) | quint8(buf[offset + 1]);
}

quint8 getByte(const QByteArray &buf, int offset)
{
    return (offset >= 0 && offset < buf.size()) ? quint8(buf[offset]) : quint8(0);
}

bool holds(const QByteArray &table, int index)
{
    return PortBlock::read(table, index).has_value();
}

} // namespace

QByteArray inputTableFromReply(const QByteArray &reply)
{
    QByteArray table = tableAt(reply, PortBlock::ReplyPortsInOffset);
    limitInputTimeouts(table);
    return table;
}

QByteArray outputTableFromReply(const QByteArray &reply)
{
    return tableAt(reply, PortBlock::ReplyPortsOutOffset);
}

void limitInputTimeouts(QByteArray &portsIn)
{
    for (int k = 0; k < LimitedBlocks; ++k) {
        const int at = k * PortBlock::Size + 7;
        if (at >= portsIn.size())
            return;
        if (qint8(portsIn[at]) > MaxInputTimeout)
            portsIn[at] = char(MaxInputTimeout);
    }
}

Direction direction(const QByteArray &portsIn, int index)
{
    return PortBlock::readOrZero(portsIn, index).active() ? Direction::Input : Direction::Output;
}

bool setDirection(QByteArray &portsIn, QByteArray &portsOut, int index, Direction to)
{
    if (!holds(portsIn, index) || !holds(portsOut, index))
        return false;
    PortBlock in = *PortBlock::read(portsIn, index);
    PortBlock out = *PortBlock::read(portsOut, index);
    if (to == Direction::Output && in.active()) {
        in.setActive(false);
        out.setActive(true);
    } else if (to == Direction::Input && out.active()) {
        out.setActive(false);
        in.setActive(true);
    }
    in.writeTo(portsIn, index);
    out.writeTo(portsOut, index);
    return true;
}

bool switchOn(QByteArray &portsIn, QByteArray &portsOut, int index, const FirmwareVersion &firmware, bool outputOnly)
{
    if (!holds(portsIn, index) || !holds(portsOut, index))
        return false;
    PortBlock in = *PortBlock::read(portsIn, index);
    PortBlock out = *PortBlock::read(portsOut, index);
    if (in.universe() != 0 || out.universe() != 0)
        return false;
    if (in.active() && !outputOnly) {
        in.setUniverse(1);
        return in.writeTo(portsIn, index);
    }
    out.setUniverse(1);
    out.setMergeHigh(0);
    out.setMergeMode(firmware.above(2, 9) ? 1 : 15);
    return out.writeTo(portsOut, index);
}

bool switchOff(QByteArray &portsIn, QByteArray &portsOut, int index)
{
    if (!holds(portsIn, index) || !holds(portsOut, index))
        return false;
    PortBlock in = *PortBlock::read(portsIn, index);
    if (in.universe() != 0) {
        in.setUniverse(0);
        return in.writeTo(portsIn, index);
    }
    PortBlock out = *PortBlock::read(portsOut, index);
    if (out.universe() == 0 && out.mergeMode() == 0)
        return false;
    out.setUniverse(0);
    out.setMergeMode(0);
    return out.writeTo(portsOut, index);
}

bool setPortRdm(QByteArray &portsIn, QByteArray &portsOut, int index, bool on, bool outputOnly)
{
    for (QByteArray *table : {&portsIn, &portsOut}) {
        if (outputOnly && table == &portsIn)
            continue;
        std::optional<PortBlock> block = PortBlock::read(*table, index);
        if (block && block->flags() != 0) {
            block->setRdm(on);
            return block->writeTo(*table, index);
        }
    }
    return false;
}

std::pair<QByteArray, QByteArray> offlineTables()
{
    QByteArray in(PortBlock::TableSize, '\0');
    QByteArray out(PortBlock::TableSize, '\0');
    in[0] = in[10] = char(PortBlock::FlagActive);
    out[20] = out[30] = char(PortBlock::FlagActive);
    return {in, out};
}

bool universeOffsetApplies(const QString &protocol, bool input, const FirmwareVersion &firmware, bool gatewayForm)
{
    if (gatewayForm || firmware.above(2, 9))
        return false;
    return protocol == QLatin1String("Art-Net") || (input && protocol.contains(QLatin1String(";Art-Net")));
}

quint16 shownUniverse(quint16 stored, bool offset)
{
    return (offset && stored != 0) ? quint16(stored - 1) : stored;
}

quint16 storedUniverse(quint16 shown, bool offset)
{
    // The highest universe shown with the offset is 15; never wrap to 0,
    // which would switch the port off.
    if (offset && shown < 0xFFFF)
        return quint16(shown + 1);
    return shown;
}

UniverseRange universeRange(const QString &protocolName, const FirmwareVersion &firmware)
{
    if (protocolName == QLatin1String("Art-Net"))
        return firmware.above(2, 9) ? UniverseRange{1, 255} : UniverseRange{0, 15};
    if (protocolName == QLatin1String("AVAB/IPX"))
        return {1, 12};
    if (protocolName == QLatin1String("AVAB/UDP"))
        return {1, 32};
    if (protocolName == QLatin1String("ShowNet"))
        return {1, 36};
    return {1, 65279};
}

MergeEncoding mergeEncoding(const FirmwareVersion &firmware, bool gatewayForm, bool classicOnly)
{
    if (gatewayForm)
        return MergeEncoding::Gateway;
    if (classicOnly || !firmware.above(2, 9))
        return MergeEncoding::Classic;
    return MergeEncoding::HtpLtp;
}

MergeSources decodeMerge(quint8 m, MergeEncoding encoding)
{
    MergeSources s;
    switch (encoding) {
    case MergeEncoding::Classic:
        s.merge4 = m & 0x02;
        s.single = (m & 0x01) && !s.merge4;
        break;
    case MergeEncoding::HtpLtp:
        s.network = m & 0x01;
        s.ltp = m & 0x08;
        break;
    case MergeEncoding::Gateway:
        s.merge4 = m & 0xC3;
        s.dmxIn[0] = m & 0x04;
        s.dmxIn[1] = m & 0x08;
        s.profibus = m & 0x10;
        return s;
    }
    for (int i = 0; i < 4; ++i)
        s.dmxIn[size_t(i)] = m & (0x10 << i);
    return s;
}

quint8 encodeMerge(const MergeSources &s, MergeEncoding encoding)
{
    quint8 m = 0;
    switch (encoding) {
    case MergeEncoding::Classic:
        m = s.merge4 ? 15 : (s.single ? 1 : 0);
        break;
    case MergeEncoding::HtpLtp:
        m = quint8((s.network ? 0x01 : 0) | (s.ltp ? 0x08 : 0));
        break;
    case MergeEncoding::Gateway:
        m = s.merge4 ? 0xC3 : 0;
        if (s.dmxIn[0])
            m |= 0x04;
        if (s.dmxIn[1])
            m |= 0x08;
        if (s.profibus)
            m |= 0x10;
        return m;
    }
    for (int i = 0; i < 4; ++i)
        if (s.dmxIn[size_t(i)])
            m |= quint8(0x10 << i);
    return m;
}

QByteArray gatewayInputImage(const QList<GatewayInput> &inputs)
{
    QByteArray image(GatewayInputImageSize, '\0');
    for (int n = 0; n < GatewayInputPorts && n < inputs.size(); ++n) {
        const GatewayInput &p = inputs[n];
        const int b = n * PortBlock::Size;
        image[b] = char(p.Port_Conf);
        image[b + 1] = char(p.TX_Sub);
        putWord(image, b + 2, p.TX_Uni);
        putWord(image, b + 6, p.In_Timeout);
        putWord(image, b + 8, widenSignedByte(p.DMXInPriority));
    }
    return image;
}

QByteArray gatewayOutputImage(const QList<GatewayOutput> &outputs)
{
    QByteArray image(GatewayOutputImageSize, '\0');
    for (int n = 0; n < GatewayOutputPorts && n < outputs.size(); ++n) {
        const GatewayOutput &p = outputs[n];
        const int b = n * PortBlock::Size;
        image[b] = char(p.Port_Conf);
        image[b + 1] = char(p.RX_Sub);
        putWord(image, b + 2, p.RX_Uni);
        putWord(image, b + 4, p.Mergemode);
        putWord(image, b + 6, p.Out_Timeout);
        putWord(image, b + 8, p.Priority);
        const int e = TransmitTableOffset + n * TransmitEntrySize;
        image[e] = char(p.TX_Sub);
        putWord(image, e + 1, p.TX_Uni);
        image[e + 3] = char(p.DMXInPriority);
    }
    return image;
}

QList<GatewayInput> gatewayInputsFromImage(const QByteArray &image)
{
    QList<GatewayInput> inputs;
    for (int n = 0; n < GatewayInputPorts; ++n) {
        const int b = n * PortBlock::Size;
        GatewayInput p;
        p.Port_Conf = getByte(image, b);
        p.TX_Sub = qint8(getByte(image, b + 1));
        p.TX_Uni = getWord(image, b + 2);
        p.In_Timeout = getWord(image, b + 6);
        p.DMXInPriority = qint8(getByte(image, b + 9));
        inputs.append(p);
    }
    return inputs;
}

QList<GatewayOutput> gatewayOutputsFromImage(const QByteArray &image)
{
    QList<GatewayOutput> outputs;
    for (int n = 0; n < GatewayOutputPorts; ++n) {
        const int b = n * PortBlock::Size;
        const int e = TransmitTableOffset + n * TransmitEntrySize;
        GatewayOutput p;
        p.Port_Conf = getByte(image, b);
        p.RX_Sub = qint8(getByte(image, b + 1));
        p.RX_Uni = getWord(image, b + 2);
        p.Mergemode = getWord(image, b + 4);
        p.Out_Timeout = getWord(image, b + 6);
        p.Priority = getWord(image, b + 8);
        p.TX_Sub = qint8(getByte(image, e));
        p.TX_Uni = getWord(image, e + 1);
        p.DMXInPriority = qint8(getByte(image, e + 3));
        outputs.append(p);
    }
    return outputs;
}

QByteArray bufferForm(const QList<BufferPort> &buffers)
{
    QByteArray form(BufferFormSize, '\0');
    for (int n = 0; n < BufferCount && n < buffers.size(); ++n) {
        const BufferPort &p = buffers[n];
        const int in = n * PortBlock::Size;
        form[in] = char(1);
        form[in + 1] = char(p.TX_Sub);
        putWord(form, in + 2, p.TX_Uni);
        putWord(form, in + 6, p.In_Timeout);
        putWord(form, in + 8, widenSignedByte(p.DMXInPriority));

        const int out = PortBlock::TableSize + n * PortBlock::Size;
        form[out] = char(2);
        form[out + 1] = char(p.RX_Sub);
        putWord(form, out + 2, p.RX_Uni);
        // The device expects 0xC3 (all merge bits) for a buffer with a universe.
        putWord(form, out + 4, p.RX_Uni != 0 ? 0x00C3 : 0x0000);
        putWord(form, out + 6, p.Out_Timeout);
        putWord(form, out + 8, p.Priority);
    }
    return form;
}

} // namespace PortBlocks
