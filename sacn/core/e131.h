#pragma once

// The ANSI E1.31 (sACN) data packet: the one layout the test-light sender
// writes and the receiver reads. No sockets, no widgets.

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QUuid>

#include <array>
#include <optional>

namespace E131 {

constexpr quint16 Port = 5568;
constexpr int SlotCount = 512;
constexpr int PacketLength = 638;
constexpr int FirstUniverse = 1;
constexpr int LastUniverse = 63999;

// Offsets of the data packet (big-endian fields).
constexpr int PreambleOffset = 0;
constexpr int PostambleOffset = 2;
constexpr int IdentifierOffset = 4;
constexpr int IdentifierLength = 12;
constexpr int RootFlagsOffset = 16;
constexpr int RootVectorOffset = 18;
constexpr int CidOffset = 22;
constexpr int CidLength = 16;
constexpr int FramingFlagsOffset = 38;
constexpr int FramingVectorOffset = 40;
constexpr int SourceNameOffset = 44;
constexpr int SourceNameLength = 64;
constexpr int PriorityOffset = 108;
constexpr int SyncAddressOffset = 109;
constexpr int SequenceOffset = 111;
constexpr int OptionsOffset = 112;
constexpr int UniverseOffset = 113;
constexpr int DmpFlagsOffset = 115;
constexpr int DmpVectorOffset = 117;
constexpr int AddressTypeOffset = 118;
constexpr int FirstAddressOffset = 119;
constexpr int IncrementOffset = 121;
constexpr int ValueCountOffset = 123;
constexpr int StartCodeOffset = 125;
constexpr int SlotsOffset = 126;

// What a datagram must hold to be read as a data packet at all.
constexpr int MinimumLength = SlotsOffset;

constexpr quint16 PreambleSize = 0x0010;
constexpr quint32 RootVectorData = 0x00000004;
constexpr quint32 FramingVectorData = 0x00000002;
constexpr quint8 DmpVectorSetProperty = 0x02;
constexpr quint8 AddressTypeData = 0xA1;
constexpr quint16 RootFlagsLength = 0x726E;
constexpr quint16 FramingFlagsLength = 0x7258;
constexpr quint16 DmpFlagsLength = 0x720B;
constexpr quint16 FullValueCount = SlotCount + 1;

// Options bit 6: the source ends its stream; receivers drop it at once and
// ignore the levels of that packet. A stop sends it on three packets.
constexpr quint8 OptionStreamTerminated = 0x40;
constexpr int TerminationPackets = 3;
// A source heard from for this long is lost (network data loss), in ms.
constexpr int DataLossTimeout = 2500;

inline constexpr char PacketIdentifier[IdentifierLength] = {'A', 'S', 'C', '-', 'E', '1', '.', '1', '7', 0, 0, 0};
inline constexpr char SourceName[] = "QUV Lumivark";

using Levels = std::array<quint8, SlotCount>;

// 239.255.<high byte>.<low byte> of the universe.
QHostAddress groupAddress(int universe);

// 1 .. 255, then 1 again; 0 is never sent.
int nextSequence(int sequence);

// The CID of one sender window: a name-based (version 5) UUID over the
// adapter's hardware-address text and the window's serial, so it stays the
// same while the window is open and differs between windows and PCs.
QUuid senderCid(const QString &hardwareAddress, const QString &serial);

struct DataPacket
{
    QUuid cid; // the null UUID writes 16 zero bytes
    int priority = 100;
    int sequence = 1;
    int universe = 1;
    bool terminated = false; // Stream_Terminated in the options
    Levels levels{};
};

// The 638-byte data packet; every field written each time.
QByteArray build(const DataPacket &packet);

struct Received
{
    int universe = 0;
    QString sourceName;
    QByteArray cid; // the 16 bytes as sent
    quint8 options = 0;
    bool terminated() const { return (options & OptionStreamTerminated) != 0; }
    // The slots the datagram carries, at most 512 (slot 1 first).
    QByteArray slotValues;
};

// A received datagram read as an E1.31 data packet with start code 0;
// anything else is absent. Reads nothing past the datagram's end.
std::optional<Received> parse(const QByteArray &datagram);

// The source name field: up to its first NUL, else the whole field, as
// UTF-8 without an incomplete last character.
QString decodeSourceName(const QByteArray &field);

// "<ip> [<name>] Universe <n>", the brackets only for a non-empty name.
QString sourceText(const QString &senderIp, const QString &sourceName, int universe);

// The source text of a further source with the same address, name and
// universe: the CID (as a UUID in braces) stands before " Universe".
QString sourceTextWithCid(const QString &senderIp, const QString &sourceName, int universe, const QByteArray &cid);

// The universe at the end of a source text (the number after its last
// blank); -1 when there is none.
int universeOfSourceText(const QString &text);

// The 512 levels to draw: the slots carried, the rest 0.
Levels levelsOf(const Received &received);

} // namespace E131
