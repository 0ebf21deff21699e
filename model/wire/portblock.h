#pragma once

#include "model/wire/version.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

// The 10-byte settings block of one DMX port, as the device reports it in
// its full reply and takes it back in the settings packet. `Ports_In` and
// `Ports_Out` hold eight of them each; block `index` (counted from 0, the
// block of port k is index k - 1) starts at byte 10 × index. All 16-bit
// fields are big-endian.
//
//   byte 0     flags: bit 0 active in the table's direction, bit 1 dimmer
//              port, bit 6 RDM discovery, bit 7 RDM
//   byte 1     sub-net
//   bytes 2-3  universe (0: no universe, port off)
//   byte 4     merge high byte (carried)
//   byte 5     merge mode (output blocks)
//   bytes 6-7  input: time-out; output: byte 7 behaviour on signal loss
//   bytes 8-9  priority
class PortBlock
{
public:
    static constexpr int Size = 10;
    static constexpr int TableBlocks = 8;
    static constexpr int TableSize = Size * TableBlocks;
    // Where the two tables lie in the full reply.
    static constexpr int ReplyPortsInOffset = 38;
    static constexpr int ReplyPortsOutOffset = 118;

    static constexpr quint8 FlagActive = 0x01;
    static constexpr quint8 FlagDimmer = 0x02;
    static constexpr quint8 FlagRdmDiscovery = 0x40;
    static constexpr quint8 FlagRdm = 0x80;

    enum class SignalLoss : quint8 { Off = 0, Hold = 1, Zero = 2 };

    PortBlock() = default;
    explicit PortBlock(const std::array<quint8, Size> &bytes) : b(bytes) {}

    // Block `index` of a table; absent when the table does not hold all ten
    // of its bytes.
    static std::optional<PortBlock> read(const QByteArray &table, int index);
    // The same, with a block outside the table read as ten zero bytes.
    static PortBlock readOrZero(const QByteArray &table, int index);
    // Byte by byte: the bytes of the block the table holds, the rest zero,
    // so a short table still shows what it has.
    static PortBlock readAvailable(const QByteArray &table, int index);
    // Writes the block over block `index`; false (table unchanged) when the
    // table does not hold that block.
    bool writeTo(QByteArray &table, int index) const;
    // Byte by byte, the counterpart of readAvailable: the bytes of the block
    // the table holds; false when it holds none of them.
    bool writeAvailable(QByteArray &table, int index) const;
    QByteArray toBytes() const;

    // Raw bytes; an offset outside 0..9 reads 0 and writes nothing.
    quint8 byte(int offset) const;
    void setByte(int offset, quint8 value);

    quint8 flags() const { return b[0]; }
    void setFlags(quint8 value) { b[0] = value; }
    // A block whose byte 0 is zero is not in use.
    bool inUse() const { return b[0] != 0; }
    bool active() const { return b[0] & FlagActive; }
    void setActive(bool on) { setFlag(FlagActive, on); }
    bool dimmerPort() const { return b[0] & FlagDimmer; }
    bool rdm() const { return b[0] & FlagRdm; }
    void setRdm(bool on) { setFlag(FlagRdm, on); }
    bool rdmDiscovery() const { return b[0] & FlagRdmDiscovery; }
    void setRdmDiscovery(bool on) { setFlag(FlagRdmDiscovery, on); }

    quint8 subnet() const { return b[1]; }
    // The gateway and buffer records take the sub-net as a signed byte.
    qint8 signedSubnet() const { return qint8(b[1]); }
    void setSubnet(quint8 value) { b[1] = value; }
    quint16 universe() const { return word(2); }
    void setUniverse(quint16 value) { setWord(2, value); }
    quint8 mergeHigh() const { return b[4]; }
    void setMergeHigh(quint8 value) { b[4] = value; }
    quint8 mergeMode() const { return b[5]; }
    void setMergeMode(quint8 value) { b[5] = value; }
    quint16 mergeWord() const { return word(4); }
    void setMergeWord(quint16 value) { setWord(4, value); }
    quint16 timeout() const { return word(6); }
    void setTimeout(quint16 value) { setWord(6, value); }
    quint16 priority() const { return word(8); }
    void setPriority(quint16 value) { setWord(8, value); }
    // Input blocks: the time-out and the 8-bit priority are edited as the
    // low bytes (7 and 9) of their words; the high bytes stay as stored.
    quint8 timeoutByte() const { return b[7]; }
    void setTimeoutByte(quint8 value) { b[7] = value; }
    quint8 priorityByte() const { return b[9]; }
    void setPriorityByte(quint8 value) { b[9] = value; }
    // Output blocks: byte 7 bit 0 "HOLD", else bit 1 "ZERO", else "OFF";
    // written as 0, 1 or 2.
    static constexpr int SignalLossOffset = 7;
    SignalLoss signalLoss() const;
    void setSignalLoss(SignalLoss loss) { b[SignalLossOffset] = quint8(loss); }
    // The texts every form, comparison and report shows for it; back from a
    // text, absent for any other than "OFF", "HOLD" and "ZERO".
    static QString signalLossText(SignalLoss loss);
    static std::optional<SignalLoss> signalLossFromText(const QString &text);

    friend bool operator==(const PortBlock &, const PortBlock &) = default;

private:
    quint16 word(int offset) const { return quint16((b[size_t(offset)] << 8) | b[size_t(offset) + 1]); }
    void setWord(int offset, quint16 value)
    {
        b[size_t(offset)] = quint8(value >> 8);
        b[size_t(offset) + 1] = quint8(value);
    }
    void setFlag(quint8 bit, bool on) { b[0] = on ? quint8(b[0] | bit) : quint8(b[0] & ~bit); }

    std::array<quint8, Size> b{};
};

// Rules on whole port tables and the other images in the block layout.
namespace PortBlocks {

enum class Direction { Input, Output };

// The tables as stored from a full reply: 80 bytes each, bytes the reply
// lacks read as zero. Every byte as reported: an input time-out beyond what
// a dialog's control offers (11 to 127 s) is the device's and goes back as
// it is; only the controls show it as their own position.
QByteArray inputTableFromReply(const QByteArray &reply);
QByteArray outputTableFromReply(const QByteArray &reply);

// Input when bit 0 of byte 0 of the block in `Ports_In` is set; every other
// port (also one set in neither table) is handled as an output.
Direction direction(const QByteArray &portsIn, int index);
// The in/out swap: choosing Output for a port active in `Ports_In` moves
// the bit to `Ports_Out`, Input the reverse; nothing else changes. False
// when a table does not hold the block.
bool setDirection(QByteArray &portsIn, QByteArray &portsOut, int index, Direction to);

// Port page check box, on the block of `side` (the one the page shows for
// the port, whatever the other table holds). On, when that block's universe
// is 0: universe 1, and for an output byte 4 zero and byte 5 1 (firmware
// above 2.09) or 15. Off: that block's universe becomes 0, an output's byte
// 5 too. False when nothing changed or the table does not hold the block.
bool switchOn(QByteArray &portsIn, QByteArray &portsOut, int index, const FirmwareVersion &firmware,
              Direction side);
bool switchOff(QByteArray &portsIn, QByteArray &portsOut, int index, Direction side);
// RDM check box: bit 7 of the block of `side`, whatever the rest of its
// flags byte holds. False when it was already as asked or the table does
// not hold the block.
bool setPortRdm(QByteArray &portsIn, QByteArray &portsOut, int index, bool on, Direction side);

// A four-port node's output table from a file laid over the device's:
// no control sets an output block's priority word (bytes 8-9), so each
// block the device's table holds keeps the device's there. A table the
// device never reported (shorter) leaves the file's bytes.
QByteArray withDeviceOutputPriorities(QByteArray fileTable, const QByteArray &deviceTable);

// The tables of a four-port node added by hand: ports 1 and 2 inputs,
// ports 3 and 4 outputs.
std::pair<QByteArray, QByteArray> offlineTables();

// Universe representation. For Art-Net up to firmware 2.09 the stored value
// is the universe plus 1 (0 stays "off"). Applies when the protocol text is
// "Art-Net" (or, for an input, contains ";Art-Net"), outside the gateway
// form, on firmware 2.09 or lower.
bool universeOffsetApplies(const QString &protocol, bool input, const FirmwareVersion &firmware,
                           bool gatewayForm = false);
quint16 shownUniverse(quint16 stored, bool offset);
quint16 storedUniverse(quint16 shown, bool offset);

struct UniverseRange
{
    int minimum;
    int maximum;
    friend bool operator==(const UniverseRange &, const UniverseRange &) = default;
};
// The universe range of one protocol name.
UniverseRange universeRange(const QString &protocolName, const FirmwareVersion &firmware);

// Merge-mode byte (byte 5 of an output block).
enum class MergeEncoding { Classic, HtpLtp, Gateway };
// Gateway form: gateway; `Solvane` and `Ostavi` (classicOnly): classic;
// otherwise classic up to firmware 2.09 and HTP/LTP above.
MergeEncoding mergeEncoding(const FirmwareVersion &firmware, bool gatewayForm, bool classicOnly);

struct MergeSources
{
    bool single = false;  // classic
    bool merge4 = false;  // classic, gateway
    bool network = false; // HTP/LTP
    bool ltp = false;     // HTP/LTP; clear: HTP
    std::array<bool, 4> dmxIn{}; // DMX-In1..4 (gateway: 1 and 2)
    bool profibus = false; // gateway
    friend bool operator==(const MergeSources &, const MergeSources &) = default;
};
MergeSources decodeMerge(quint8 mergeByte, MergeEncoding encoding);
// Rebuilds the byte as a whole: classic 0, 1 or 15, HTP/LTP bits 0 and 3,
// gateway 0 or 0xC3; then the input bits.
quint8 encodeMerge(const MergeSources &sources, MergeEncoding encoding);

// Gateway form of the first gateway model: images in the block layout that
// the advanced port dialog edits.
constexpr int GatewayInputPorts = 2;
constexpr int GatewayOutputPorts = 8;
constexpr int GatewayInputImageSize = PortBlock::TableSize;
constexpr int TransmitTableOffset = PortBlock::TableSize;
constexpr int TransmitEntrySize = 4;
constexpr int GatewayOutputImageSize = TransmitTableOffset + GatewayOutputPorts * TransmitEntrySize;

// Entry `index` (from 0, the entry of output k is index k - 1) of the
// output image's transmit table, at TransmitTableOffset + 4 × index:
//   byte 0     transmit sub-net
//   bytes 1-2  transmit universe (big-endian)
//   byte 3     DMX-In priority
struct TransmitEntry
{
    quint8 subnet = 0;
    quint16 universe = 0;
    quint8 priority = 0;

    // Bytes the image lacks read as zero.
    static TransmitEntry read(const QByteArray &image, int index);
    // False (image unchanged) when the image does not hold the whole entry.
    bool writeTo(QByteArray &image, int index) const;

    friend bool operator==(const TransmitEntry &, const TransmitEntry &) = default;
};

struct GatewayInput
{
    int Port_Conf = 0;
    int TX_Sub = 0;
    int TX_Uni = 0;
    int In_Timeout = 0;
    int DMXInPriority = 0;
    friend bool operator==(const GatewayInput &, const GatewayInput &) = default;
};

struct GatewayOutput
{
    int Port_Conf = 0;
    int RX_Sub = 0;
    int RX_Uni = 0;
    int Mergemode = 0;
    int Out_Timeout = 0;
    int Priority = 0;
    int TX_Sub = 0;
    int TX_Uni = 0;
    int DMXInPriority = 0;
    friend bool operator==(const GatewayOutput &, const GatewayOutput &) = default;
};

// Always 80 bytes: blocks 0 and 1 from the first two inputs, the rest zero.
QByteArray gatewayInputImage(const QList<GatewayInput> &inputs);
// Always 112 bytes: eight output blocks from the first eight outputs (zero
// blocks for missing ones), then the transmit table of eight 4-byte entries.
QByteArray gatewayOutputImage(const QList<GatewayOutput> &outputs);
// Back from an image: always 2 (8) entries; bytes the image lacks read as 0.
QList<GatewayInput> gatewayInputsFromImage(const QByteArray &image);
QList<GatewayOutput> gatewayOutputsFromImage(const QByteArray &image);

// Buffer form of the rail controller: eight input blocks, then eight
// output blocks (160 bytes, missing buffers as zero blocks).
constexpr int BufferCount = 8;
constexpr int BufferFormSize = 2 * PortBlock::TableSize;

struct BufferPort
{
    int Port_Conf = 0; // flags of the input block as reported; 0 unused
    int TX_Sub = 0;
    int TX_Uni = 0;
    int In_Timeout = 0;
    int DMXInPriority = 0; // 8-bit signed on the device
    int RX_Mode = 0;       // flags of the output block as reported; 0 unused
    int RX_Sub = 0;
    int RX_Uni = 0;
    int Mergemode = 0;
    int Out_Timeout = 0;
    int Priority = 0;
};
// A buffer direction reported unused (flags 0) that is given a universe
// becomes a new block as the device expects one.
constexpr quint8 NewBufferInputFlags = 0x01;
constexpr quint8 NewBufferOutputFlags = 0x02;
constexpr quint16 NewBufferMergeWord = 0x00C3; // all merge bits
// Each block goes back with the flags and merge word its device reported;
// a block with flags 0 stays ten zero bytes. An output with a universe but
// no flags (from a file written before they were kept, or an older file
// layout) is written as a new output.
QByteArray bufferForm(const QList<BufferPort> &buffers);

// A signed byte widened to 16 bits (128..255 get the high byte 0xFF), as
// the device expects the 8-bit input priority in a 16-bit field.
constexpr quint16 widenSignedByte(int value) { return quint16(qint16(qint8(quint8(value)))); }

} // namespace PortBlocks
