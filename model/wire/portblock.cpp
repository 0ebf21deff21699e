/*
 * Reads and writes fixed-size port blocks inside byte tables and builds the larger images made of
 * them. `PortBlock` does the bounds-checked access; the functions in `PortBlocks` read a block,
 * change its fields and write it back, leaving the table's size alone. Input and output settings
 * of a port sit in two tables under the same index. Further functions convert universes and merge
 * bytes, whose form depends on firmware, protocol and kind of form, and translate gateway and
 * buffer records into images and gateway images back.
 */
#include "model/wire/portblock.h"

// ---- PortBlock ---------------------------------------------------------------

std::optional<PortBlock> PortBlock::read(const QByteArray &table, int index)
{
    if (index < 0)
        return std::nullopt;
    const qsizetype start = qsizetype(index) * Size;
    // A block cut off by the end of the table counts as absent; `readAvailable` is the variant
    // that keeps its existing bytes.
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

PortBlock PortBlock::readAvailable(const QByteArray &table, int index)
{
    PortBlock block;
    if (index < 0)
        return block;
    const qsizetype start = qsizetype(index) * Size;
    for (int i = 0; i < Size && start + i < table.size(); ++i)
        block.b[size_t(i)] = quint8(table[start + i]);
    return block;
}

bool PortBlock::writeTo(QByteArray &table, int index) const
{
    // The read serves as the bounds check: a block that does not fit whole is not written, and the
    // table never grows.
    if (!read(table, index))
        return false;
    const qsizetype start = qsizetype(index) * Size;
    for (int i = 0; i < Size; ++i)
        table[start + i] = char(b[size_t(i)]);
    return true;
}

// Writes as many bytes as the table has room for. True means at least one byte was written, not
// the whole block.
bool PortBlock::writeAvailable(QByteArray &table, int index) const
{
    if (index < 0)
        return false;
    const qsizetype start = qsizetype(index) * Size;
    if (start >= table.size())
        return false;
    for (int i = 0; i < Size && start + i < table.size(); ++i)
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

// An offset outside the block reads as 0, and `setByte` ignores it, so callers get no sign of a
// wrong offset.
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
    const quint8 loss = b[SignalLossOffset];
    // Hold wins when both bits are set: 0x03 reads as Hold.
    if (loss & 0x01)
        return SignalLoss::Hold;
    if (loss & 0x02)
        return SignalLoss::Zero;
    return SignalLoss::Off;
}

QString PortBlock::signalLossText(SignalLoss loss)
{
    switch (loss) {
    case SignalLoss::Hold: return QStringLiteral("HOLD");
    case SignalLoss::Zero: return QStringLiteral("ZERO");
    case SignalLoss::Off: break;
    }
    return QStringLiteral("OFF");
}

// Compares with the output of `signalLossText`, so both directions share one set of words. The
// match is exact: "hold" gives no value.
std::optional<PortBlock::SignalLoss> PortBlock::signalLossFromText(const QString &text)
{
    for (const SignalLoss loss : {SignalLoss::Off, SignalLoss::Hold, SignalLoss::Zero}) {
        if (text == signalLossText(loss))
            return loss;
    }
    return std::nullopt;
}

// ---- Tables ------------------------------------------------------------------

namespace PortBlocks {

namespace {

QByteArray tableAt(const QByteArray &reply, int offset)
{
    QByteArray table(PortBlock::TableSize, '\0');
    // The clamp covers a reply that ends before `offset`, where the difference is negative. The
    // result has the full table size in each case, with zeros for what the reply lacks.
    const qsizetype available = qBound(qsizetype(0), reply.size() - offset, qsizetype(PortBlock::TableSize));
    for (qsizetype i = 0; i < available; ++i)
        table[i] = reply[offset + i];
    return table;
}

qsizetype entryStart(int index)
{
    return TransmitTableOffset + qsizetype(index) * TransmitEntrySize;
}

bool holds(const QByteArray &table, int index)
{
    return PortBlock::read(table, index).has_value();
}

} // namespace

QByteArray inputTableFromReply(const QByteArray &reply)
{
    return tableAt(reply, PortBlock::ReplyPortsInOffset);
}

QByteArray outputTableFromReply(const QByteArray &reply)
{
    return tableAt(reply, PortBlock::ReplyPortsOutOffset);
}

// The active flag in the input table decides alone. A port without a block there, or inactive in
// both tables, counts as an output.
Direction direction(const QByteArray &portsIn, int index)
{
    return PortBlock::readOrZero(portsIn, index).active() ? Direction::Input : Direction::Output;
}

bool setDirection(QByteArray &portsIn, QByteArray &portsOut, int index, Direction to)
{
    // Both blocks are checked before either changes, so a port is never switched in one table
    // only.
    if (!holds(portsIn, index) || !holds(portsOut, index))
        return false;
    PortBlock in = *PortBlock::read(portsIn, index);
    PortBlock out = *PortBlock::read(portsOut, index);
    // The active flag moves from one side to the other. A port active on neither side stays
    // inactive, and universe and merge settings remain in both blocks.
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

// Universe 0 means switched off, so a port that already has a universe is left alone and the
// result is false. The new universe is 1.
bool switchOn(QByteArray &portsIn, QByteArray &portsOut, int index, const FirmwareVersion &firmware, Direction side)
{
    QByteArray &table = side == Direction::Input ? portsIn : portsOut;
    std::optional<PortBlock> block = PortBlock::read(table, index);
    if (!block || block->universe() != 0)
        return false;
    block->setUniverse(1);
    if (side == Direction::Output) {
        block->setMergeHigh(0);
        // The value follows the encoding `mergeEncoding` picks by firmware: 1 is the network bit
        // in HtpLtp, 15 is Merge4 in Classic.
        block->setMergeMode(firmware.above(2, 9) ? 1 : 15);
    }
    return block->writeTo(table, index);
}

bool switchOff(QByteArray &portsIn, QByteArray &portsOut, int index, Direction side)
{
    const bool output = side == Direction::Output;
    QByteArray &table = output ? portsOut : portsIn;
    std::optional<PortBlock> block = PortBlock::read(table, index);
    // An output with universe 0 can still be on through its merge mode, for example when fed by a
    // local DMX input, so both must be 0 to count as off. An input is judged by its universe
    // alone.
    if (!block || (block->universe() == 0 && (!output || block->mergeMode() == 0)))
        return false;
    block->setUniverse(0);
    if (output)
        block->setMergeMode(0);
    return block->writeTo(table, index);
}

bool setPortRdm(QByteArray &portsIn, QByteArray &portsOut, int index, bool on, Direction side)
{
    QByteArray &table = side == Direction::Input ? portsIn : portsOut;
    std::optional<PortBlock> block = PortBlock::read(table, index);
    // False also means that the port already had this setting, so a caller can take true as a real
    // change.
    if (!block || block->rdm() == on)
        return false;
    block->setRdm(on);
    return block->writeTo(table, index);
}

// Works on its own copy of the file's table and replaces only the priorities. It stops at the
// first block missing in either table, since later ones are missing too; the file's values stay
// from there on.
QByteArray withDeviceOutputPriorities(QByteArray fileTable, const QByteArray &deviceTable)
{
    for (int index = 0; index < PortBlock::TableBlocks; ++index) {
        std::optional<PortBlock> block = PortBlock::read(fileTable, index);
        const std::optional<PortBlock> own = PortBlock::read(deviceTable, index);
        if (!block || !own)
            break;
        block->setPriority(own->priority());
        block->writeTo(fileTable, index);
    }
    return fileTable;
}

std::pair<QByteArray, QByteArray> offlineTables()
{
    QByteArray in(PortBlock::TableSize, '\0');
    QByteArray out(PortBlock::TableSize, '\0');
    // The literal positions are the flags bytes of blocks 0 to 3 and rely on a block being ten
    // bytes long. Ports 0 and 1 become inputs, 2 and 3 outputs.
    in[0] = in[10] = char(PortBlock::FlagActive);
    out[20] = out[30] = char(PortBlock::FlagActive);
    return {in, out};
}

bool universeOffsetApplies(const QString &protocol, bool input, const FirmwareVersion &firmware, bool gatewayForm)
{
    if (gatewayForm || firmware.above(2, 9))
        return false;
    // An output needs exactly "Art-Net", while an input may also name it later in a combined
    // protocol, after a semicolon.
    return protocol == QLatin1String("Art-Net") || (input && protocol.contains(QLatin1String(";Art-Net")));
}

// Stored 1 to 16 is shown as 0 to 15. Stored 0, a port switched off, is shown as 0 as well, and
// `storedUniverse` turns a shown 0 into 1, so the off state does not survive the way there and
// back.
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
    // The range 0 to 15 belongs to the shown values with the offset, which are stored as 1 to 16.
    if (protocolName == QLatin1String("Art-Net"))
        return firmware.above(2, 9) ? UniverseRange{1, 255} : UniverseRange{0, 15};
    if (protocolName == QLatin1String("AVAB/IPX"))
        return {1, 12};
    if (protocolName == QLatin1String("AVAB/UDP"))
        return {1, 32};
    if (protocolName == QLatin1String("ShowNet"))
        return {1, 36};
    // The fallback for every name not matched exactly above, combined protocols included.
    return {1, 65279};
}

// The gateway form takes precedence over the other two arguments, and `classicOnly` over the
// firmware.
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
        // Single counts only without Merge4, because the Merge4 value 15 has the Single bit set
        // too.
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
        // Gateway uses 0x10 for Profibus, so it must not reach the loop below, which reads that
        // bit as DMX-In1.
        return s;
    }
    for (int i = 0; i < 4; ++i)
        s.dmxIn[size_t(i)] = m & (0x10 << i);
    return s;
}

// Writes the full form of each source, so a decoded byte does not always come back unchanged:
// Classic 0x02 decodes to Merge4 and encodes to 15.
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

TransmitEntry TransmitEntry::read(const QByteArray &image, int index)
{
    std::array<quint8, TransmitEntrySize> e{};
    if (index >= 0) {
        const qsizetype start = entryStart(index);
        for (int i = 0; i < TransmitEntrySize && start + i < image.size(); ++i)
            e[size_t(i)] = quint8(image[start + i]);
    }
    // The universe is stored high byte first: 0x01, 0x2C gives 300. Bytes beyond the end of the
    // image stay 0.
    return {e[0], quint16((e[1] << 8) | e[2]), e[3]};
}

bool TransmitEntry::writeTo(QByteArray &image, int index) const
{
    if (index < 0 || entryStart(index) + TransmitEntrySize > image.size())
        return false;
    const qsizetype start = entryStart(index);
    image[start] = char(subnet);
    image[start + 1] = char(universe >> 8);
    image[start + 2] = char(universe & 0xFF);
    image[start + 3] = char(priority);
    return true;
}

// The image has a fixed size: ports missing from `inputs` stay zero and surplus ones are ignored.
QByteArray gatewayInputImage(const QList<GatewayInput> &inputs)
{
    QByteArray image(GatewayInputImageSize, '\0');
    for (int n = 0; n < GatewayInputPorts && n < inputs.size(); ++n) {
        const GatewayInput &p = inputs[n];
        PortBlock block;
        block.setFlags(quint8(p.Port_Conf));
        block.setSubnet(quint8(p.TX_Sub));
        block.setUniverse(quint16(p.TX_Uni));
        block.setTimeout(quint16(p.In_Timeout));
        block.setPriority(widenSignedByte(p.DMXInPriority));
        block.writeTo(image, n);
    }
    return image;
}

QByteArray gatewayOutputImage(const QList<GatewayOutput> &outputs)
{
    QByteArray image(GatewayOutputImageSize, '\0');
    for (int n = 0; n < GatewayOutputPorts && n < outputs.size(); ++n) {
        const GatewayOutput &p = outputs[n];
        PortBlock block;
        block.setFlags(quint8(p.Port_Conf));
        block.setSubnet(quint8(p.RX_Sub));
        block.setUniverse(quint16(p.RX_Uni));
        block.setMergeWord(quint16(p.Mergemode));
        block.setTimeout(quint16(p.Out_Timeout));
        block.setPriority(quint16(p.Priority));
        block.writeTo(image, n);
        // Each output also has a transmit entry, kept in a separate table at `TransmitTableOffset`
        // of the same image, so a port's settings lie in two places.
        TransmitEntry{quint8(p.TX_Sub), quint16(p.TX_Uni), quint8(p.DMXInPriority)}.writeTo(image, n);
    }
    return image;
}

// Returns a record for each gateway input port even when the image is short; bytes that are not
// there do not shorten the list.
QList<GatewayInput> gatewayInputsFromImage(const QByteArray &image)
{
    QList<GatewayInput> inputs;
    for (int n = 0; n < GatewayInputPorts; ++n) {
        const PortBlock block = PortBlock::readAvailable(image, n);
        GatewayInput p;
        p.Port_Conf = block.flags();
        p.TX_Sub = block.signedSubnet();
        p.TX_Uni = block.universe();
        p.In_Timeout = block.timeout();
        // Read back as a signed byte: 0xFF becomes -1.
        p.DMXInPriority = qint8(block.priorityByte());
        inputs.append(p);
    }
    return inputs;
}

QList<GatewayOutput> gatewayOutputsFromImage(const QByteArray &image)
{
    QList<GatewayOutput> outputs;
    for (int n = 0; n < GatewayOutputPorts; ++n) {
        const PortBlock block = PortBlock::readAvailable(image, n);
        const TransmitEntry entry = TransmitEntry::read(image, n);
        GatewayOutput p;
        p.Port_Conf = block.flags();
        p.RX_Sub = block.signedSubnet();
        p.RX_Uni = block.universe();
        p.Mergemode = block.mergeWord();
        p.Out_Timeout = block.timeout();
        p.Priority = block.priority();
        p.TX_Sub = qint8(entry.subnet);
        p.TX_Uni = entry.universe;
        p.DMXInPriority = qint8(entry.priority);
        outputs.append(p);
    }
    return outputs;
}

QByteArray bufferForm(const QList<BufferPort> &buffers)
{
    QByteArray form(BufferFormSize, '\0');
    for (int n = 0; n < BufferCount && n < buffers.size(); ++n) {
        const BufferPort &p = buffers[n];
        const quint8 inFlags = quint8(p.Port_Conf);
        // Flags of 0 leave the whole input block zero, even when the record has a universe or a
        // timeout.
        if (inFlags != 0) {
            PortBlock in;
            in.setFlags(inFlags);
            in.setSubnet(quint8(p.TX_Sub));
            in.setUniverse(quint16(p.TX_Uni));
            in.setTimeout(quint16(p.In_Timeout));
            in.setPriority(widenSignedByte(p.DMXInPriority));
            in.writeTo(form, n);
        }

        // A stored mode is kept. Without one, a universe other than 0 marks a new output, which
        // gets the default flags here and the default merge word below; with both at 0 the output
        // block stays empty.
        const quint8 outFlags = p.RX_Mode != 0 ? quint8(p.RX_Mode) : p.RX_Uni != 0 ? NewBufferOutputFlags : 0;
        if (outFlags != 0) {
            PortBlock out;
            out.setFlags(outFlags);
            out.setSubnet(quint8(p.RX_Sub));
            out.setUniverse(quint16(p.RX_Uni));
            out.setMergeWord(p.RX_Mode != 0 ? quint16(p.Mergemode) : NewBufferMergeWord);
            out.setTimeout(quint16(p.Out_Timeout));
            out.setPriority(quint16(p.Priority));
            // The output blocks follow the eight input blocks.
            out.writeTo(form, PortBlock::TableBlocks + n);
        }
    }
    return form;
}

} // namespace PortBlocks
