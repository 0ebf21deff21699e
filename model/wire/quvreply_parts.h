/*
 * Defines the byte positions of the reply, reads them within bounds and hands the values to one
 * part function per product, which writes them into the device object. A Reader wraps the
 * datagram, a Shared is built from it once, and most parts take both, so that scaling, inversion
 * and defaults are settled in one place. Port states are the exception: they come from the status
 * bytes the device object already stores, cut up by the state offsets here. Parts that look at
 * earlier results, such as the stored software version, need those set beforehand.
 */
#pragma once

// Shared by the units of the "QUV-Reply" decoder (quvreply*.cpp): the
// layout, the bounds-checked reader, the values several products share and
// the product parts. Not for use outside the decoder.

#include "model/wire/codetables.h"
#include "model/wire/portblock.h"
#include "model/devices/products.h"
#include "model/wire/quvreply.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace QuvReply::Parts {

using CodeTables::CodedField;

// ---- Layout -----------------------------------------------------------------

inline constexpr int FirmwareBuildOffset = 10;
inline constexpr int Artnet3NetOffset = 12;
inline constexpr int SubnetOffset = 20;
inline constexpr int GatewayOffset = 24;
inline constexpr int IpModeOffset = 28;
inline constexpr int SendProtocolOffset = 29;
inline constexpr int ReceiveProtocolOffset = 30;
inline constexpr int NetRateOffset = 31;
inline constexpr int TimeoutOffset = 32;
inline constexpr int BreakOffset = 34;
inline constexpr int MabOffset = 36;
inline constexpr int UniverseTableOffset = 38;
inline constexpr int UniverseTableSize = 66;
inline constexpr int UniverseIndexOffset = 104;
inline constexpr int UniverseIndexSize = 33;
inline constexpr int ScreenOffset = 198;
inline constexpr int ScreenTimeoutOffset = 199;
inline constexpr int MenuTimeoutOffset = 200;
inline constexpr int RemoteTimeoutOffset = 201;
inline constexpr int RemoteIpOffset = 202;
inline constexpr int DmxFramesOffset = 206;
inline constexpr int FilterOffset = 207;
inline constexpr int ProfibusAddressOffset = 208;
inline constexpr int PinTextOffset = 209;
inline constexpr int PinTextSize = 7;
inline constexpr int SlBlockOffset = 216;
inline constexpr int ProfibusBufferOffset = 229;
// Bits are counted from 0 at the low end, so flag 5 of this byte is the mask 0x20. The meaning of
// a bit depends on the product part that reads it.
inline constexpr int FlagsA = 230;
inline constexpr int FlagsB = 231;
// Read in two ways: bit 2 gives the front LED value, while the gateway and dimmer parts pass the
// whole byte to the fan code table.
inline constexpr int FlagsC = 232;
inline constexpr int FlagsD = 233;
// The rail controller reads two bytes here and tests them for non-zero, so its value also covers
// byte 235, which the gateway reads alone as its remote setting.
inline constexpr int PinNumberOffset = 234;
inline constexpr int GatewayRemoteOffset = 235;
inline constexpr int LinkStateOffset = 243;
inline constexpr int CpuMakerOffset = 244;
inline constexpr int CpuBoardOffset = 272;
inline constexpr int CpuTextSize = 28;
inline constexpr int SerialOffset = 300;
inline constexpr int SerialSize = 6;
inline constexpr int PartNrOffset = 306;
inline constexpr int PartNrSize = 16;
inline constexpr int ProdDateOffset = 322;
inline constexpr int RepDateOffset = 325;
inline constexpr int BoardVersOffset = 328;
inline constexpr int BoardVersSize = 4;
inline constexpr int Mac2Offset = 332;
inline constexpr int BuildTimeOffset = 338;
inline constexpr int BuildTimeSize = 8;
inline constexpr int DateTextOffset = 346;
inline constexpr int DateTextSize = 8;
inline constexpr int RamOffset = 354;
inline constexpr int FlashOffset = 356;
inline constexpr int EepromOffset = 358;
inline constexpr int UptimeOffset = 360;
inline constexpr int PowerOnOffset = 364;
inline constexpr int FailStartOffset = 368;
inline constexpr int VoltageOffset = 372;
inline constexpr int BatteryOffset = 377;
inline constexpr int DirectNumberSize = 4;
inline constexpr int CpuTempOffset = 382;
inline constexpr int BoardTempOffset = 387;
inline constexpr int TempTextSize = 5;
inline constexpr int ComponentOffset = 392;
inline constexpr int ComponentSize = 30;
// Three version texts of 24 bytes follow each other without a gap: 482, 506 and 530, ending where
// the program size starts at 554.
inline constexpr int SoftwareVerOffset = 482;
inline constexpr int SoftwareDateOffset = 506;
inline constexpr int CompileVersOffset = 530;
inline constexpr int VersionTextSize = 24;
inline constexpr int ProgSizeOffset = 554;
inline constexpr int MemUsedOffset = 558;
inline constexpr int MemFreeOffset = 562;
inline constexpr int CountersOffset = 566;
inline constexpr int ContrastOffset = 658;
inline constexpr int Psu1MaxCurrentOffset = 659;
inline constexpr int Psu1CtrlmodeOffset = 660; // also the battery code of the monitor
inline constexpr int OverloadOffset = 661;
inline constexpr int Psu1ChannelOffset = 662;
inline constexpr int Psu1StatusOffset = 664;
inline constexpr int VoltageIn2Offset = 666;
inline constexpr int VoltageIn2Size = 6;
inline constexpr int TempWarnOffset = 672;
inline constexpr int TempShutOffset = 673;
// Blocks of 16 bytes starting here fit seven times before byte 786 (674 + 7 * 16), which is the
// minimum length set for the group.
inline constexpr int PsuBlocksOffset = 674;
inline constexpr int PsuBlockSize = 16;

// Optional tail: each field is read only when the datagram holds all of it.
inline constexpr int DiscoveryIntervalOffset = 786;
inline constexpr int RdmOptionOffset = 789;
inline constexpr int FrameLengthOffset = 790;
inline constexpr int NetLenOffset = 792;
inline constexpr int SyslogIpOffset = 794;
inline constexpr int SyslogPortOffset = 798;
inline constexpr int LogWordOffset = 800;
inline constexpr int LogSourcesOffset = 802;
inline constexpr int ChPrioOffset = 806;
inline constexpr int ArtnetFlagsOffset = 807;
inline constexpr int Link1Offset = 808;
inline constexpr int Link0Offset = 809;
inline constexpr int PanelFlagsOffset = 811;
inline constexpr int DnsOffset = 812;
inline constexpr int BrokerIpOffset = 816;
inline constexpr int BrokerPortOffset = 820;
inline constexpr int ShortDomainOffset = 830;
inline constexpr int ShortDomainSize = 64;
inline constexpr int ShortScopeOffset = 894;
inline constexpr int ShortScopeSize = 64;
// Same start as the short domain, so the form must be settled from the datagram length before the
// text is read. Here the next text follows at 1086 instead of 894.
inline constexpr int LongDomainOffset = 830;
inline constexpr int LongDomainSize = 256;
inline constexpr int LongDomain2Offset = 1086;
inline constexpr int LongScopeOffset = 1342;
inline constexpr int LongScopeSize = 64;

// Gates the device defines for whole groups rather than per field.
inline constexpr int PsuBlocksMinLength = 786;
// A length of 809 means that byte 808 is the last one held, so the fields at 806, 807 and 808 are
// present together.
inline constexpr int ChPrioGroupMinLength = 809;
inline constexpr int NetmediaMinLength = 811;

// The last "QUV-State" datagram: byte 17 selects the block layout.
inline constexpr int StateLayoutOffset = 17;
// Block k starts at 18 + 84 * k, so the second one is at 102.
inline constexpr int WideStateOffset = 18;
inline constexpr int WideStateSize = 84;
inline constexpr int NarrowStateOffset = 22;
inline constexpr int NarrowStateSize = 40;

// Stands when the reply ends before the two frame length bytes at 790 and 791.
inline constexpr int DefaultFrameLength = 512;

// ---- Bounds-checked reading ---------------------------------------------------

class Reader
{
public:
    explicit Reader(const QByteArray &data) : d(data) {}

    const QByteArray &data() const { return d; }
    qsizetype size() const { return d.size(); }
    // True when the datagram holds bytes offset .. offset + count - 1.
    bool holds(int offset, int count) const
    {
        // Widening the offset before the addition keeps the sum from overflowing an int where
        // qsizetype is 64 bits wide. For example, holds(790, 2) needs at least 792 bytes.
        return offset >= 0 && count >= 0 && qsizetype(offset) + count <= d.size();
    }
    // A missing byte reads as 0 and cannot be told from a reported 0; where that matters, ask
    // holds() first. The cast keeps 0xFF at 255 on platforms where char is signed.
    quint8 u8(int offset) const { return holds(offset, 1) ? quint8(d[offset]) : quint8(0); }
    bool bit(int offset, int bitNo) const { return (u8(offset) >> bitNo) & 1; }
    quint8 flag(int offset, int bitNo) const { return bit(offset, bitNo) ? 1 : 0; }
    // Each half is checked on its own: with only the first byte held, 0x12 reads as 0x1200.
    // Complete bytes 0x02 0x00 give 512.
    quint16 u16(int offset) const { return quint16((u8(offset) << 8) | u8(offset + 1)); }
    qint32 s32(int offset) const
    {
        // The bytes are widened to unsigned before shifting, because a high byte of 0x80 or more
        // shifted by 24 would not fit a signed int.
        const quint32 v = (quint32(u8(offset)) << 24) | (quint32(u8(offset + 1)) << 16)
                          | (quint32(u8(offset + 2)) << 8) | quint32(u8(offset + 3));
        // Reinterprets the pattern as signed, so FF FF FF FE becomes -2.
        return qint32(v);
    }
    // The part of the field that the datagram holds.
    QByteArray bytes(int offset, int count) const
    {
        if (offset < 0 || count <= 0 || offset >= d.size())
            return {};
        // Shortens the field at the end of the data: from 100 bytes, bytes(38, 66) returns the 62
        // bytes that remain. Callers must not assume the full count.
        return d.mid(offset, qMin(qsizetype(count), d.size() - offset));
    }
    QString dotted(int offset) const
    {
        return QStringLiteral("%1.%2.%3.%4")
            .arg(u8(offset))
            .arg(u8(offset + 1))
            .arg(u8(offset + 2))
            .arg(u8(offset + 3));
    }

private:
    // Only a reference: the byte array must outlive the reader, so never build one from a
    // temporary.
    const QByteArray &d;
};

// A number field of four bytes holding its decimal text.
float directNumber(const Reader &r, int offset);
// A decimal text with any NUL characters taken out.
float strippedNumber(const QByteArray &bytes);
// "0:50:C2:..." in upper-case hex.
QString macText(const QByteArray &bytes);
// Up to `count` bytes of `status` from `start`; empty past its end.
QByteArray slice(const QByteArray &status, int start, int count);
// The gateway part asks this when the ports do not come from the settings zone; true makes it
// store the universe table and index.
bool firmwareBetween2And3(const Device *d);

// Calls the setter only when the table has a text for the code. With an unknown code the device
// keeps the text it had, so an old value can remain after a new reply.
template <typename Setter>
inline void setCoded(CodedField field, int code, Setter set)
{
    if (std::optional<QString> text = CodeTables::decodeField(field, code))
        set(*text);
}

// ---- Shared by the product parts ----------------------------------------------

// Values several products share, prepared once per reply.
struct Shared
{
    // Kept as whole tables; the rail controller's part picks block b out of each for buffer b,
    // while switchDeviceCommon stores them undivided.
    QByteArray portsIn;
    QByteArray portsOut;
    QByteArray universeTable;
    QByteArray universeIndex;
    QString screen;
    QString remoteIp;
    int frameLength = DefaultFrameLength;
    // Break and MAB stay as the raw words of the reply. The gateway part stores them unchanged,
    // while switchDeviceCommon may multiply them by ten.
    quint16 breakValue = 0;
    quint16 mabValue = 0;
    // Inverted on the wire: a set bit 2 in FlagsC gives 0, a clear bit gives 1.
    quint8 frontLed = 0;

    explicit Shared(const Reader &r)
        : portsIn(PortBlocks::inputTableFromReply(r.data())),
          portsOut(PortBlocks::outputTableFromReply(r.data())),
          universeTable(r.bytes(UniverseTableOffset, UniverseTableSize)),
          universeIndex(r.bytes(UniverseIndexOffset, UniverseIndexSize)),
          screen(CodeTables::screenText(r.u8(ScreenOffset))),
          remoteIp(r.dotted(RemoteIpOffset)),
          breakValue(r.u16(BreakOffset)),
          mabValue(r.u16(MabOffset)),
          frontLed(r.bit(FlagsC, 2) ? 0 : 1)
    {
        // Without this test a shorter reply would replace the default of 512 with 0, since u16
        // returns 0 for missing bytes.
        if (r.holds(FrameLengthOffset, 2))
            frameLength = r.u16(FrameLengthOffset);
    }
};

void rdmStep(const Reader &r, RDMDevice *d);

// The four 84-byte status blocks of the four-port devices.
template <typename T>
void setPortstatus(T *d, const QByteArray &status)
{
    // Cuts at 18, 102, 186 and 270 without asking wideStateLayout. A block past the end of the
    // status is passed on empty and so replaces what the device held.
    d->setPortstatus1(slice(status, WideStateOffset, WideStateSize));
    d->setPortstatus2(slice(status, WideStateOffset + WideStateSize, WideStateSize));
    d->setPortstatus3(slice(status, WideStateOffset + 2 * WideStateSize, WideStateSize));
    d->setPortstatus4(slice(status, WideStateOffset + 3 * WideStateSize, WideStateSize));
}

// Byte 17 of the stored "QUV-State" selects the block layout.
bool wideStateLayout(const QByteArray &status);
// Record k's state: the given slice of the status (nothing outside the list).
void setState(const QList<PortConfig *> &records, int k, const QByteArray &status, int start, int count);

template <typename T>
void switchDeviceCommon(const Reader &r, const Shared &s, T *d)
{
    d->setPorts_In(s.portsIn);
    d->setPorts_Out(s.portsOut);
    // Brings devices that count in tens to the same unit as the others: a reported 9 is stored as
    // 90 for them and as 9 otherwise. The products are int and can reach 655350, beyond 16 bits.
    const int factor = SettingsLayout::breakInTens(*d) ? 10 : 1;
    d->setBreaktime(s.breakValue * factor);
    d->setMAB(s.mabValue * factor);
    d->setFrontLED(s.frontLed);
    d->setDef_screen(s.screen);
    d->setContrast(r.u8(ContrastOffset));
}

// ---- One part per product (quvreply_<product>.cpp) -------------------------

void quennicPart(const Reader &r, const Shared &s, Quennic *q);
// The third generation's own fields, after quennicPart.
void quennic3Part(const Reader &r, const Shared &s, Quennic3 *q3);
void psuPart(const Reader &r, QuennicPSU *p);
// Takes no Shared because its flags, fan code and temperature limits are read straight from the
// reply.
void dravinPart(const Reader &r, Dravin *d);
void railNodePart(const Reader &r, const Shared &s, QuennicRM *rm);
// Needs the software version, the kept settings bytes and the last status already in the object:
// they decide where ports come from, how the filter is decoded and which state layout applies. An
// empty status leaves the port states untouched.
void gatewayPart(const Reader &r, const Shared &s, Brontel *g);
void solvanePart(const Reader &r, const Shared &s, Solvane *d);
void ostaviPart(const Reader &r, const Shared &s, Ostavi *d);
// When both blocks of a buffer are in use, the output's priority is written last and wins; the
// input's own priority byte is still kept separately.
void caldrixPart(const Reader &r, const Shared &s, Caldrix *c);

} // namespace QuvReply::Parts
