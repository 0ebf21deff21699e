#pragma once

#include <QByteArray>

namespace ArtNet {

// Opcodes the discovery cycle sends or tells apart (Art-Net opcodes are
// written low byte first; the maker's private replies use the same field).
constexpr quint16 OpPoll = 0x2000;
constexpr quint16 OpPollReply = 0x2100;
constexpr quint16 OpDmx = 0x5000;
constexpr quint16 OpAddress = 0x6000;
constexpr quint16 OpQuvReply = 0x5152;
constexpr quint16 OpQuvState = 0x5154;
constexpr quint16 OpQuvCxReply = 0x5155;
constexpr quint16 OpQuvDimReply = 0x5157;
constexpr quint16 OpQuvQnrmReply = 0x5159;

constexpr int ArtPollLength = 14;
constexpr int OpcodeOffset = 8;
// A datagram needs the ID and both opcode bytes to carry an opcode.
constexpr int MinOpcodeLength = 10;

// ArtPoll Flags: bit 1 asks nodes to reply whenever their state changes.
constexpr quint8 PollFlagsFirst = 0x02;
constexpr quint8 PollFlagsFollowing = 0x03;

// The 14-byte ArtPoll: header, Flags, DiagPriority 0.
QByteArray buildArtPoll(quint8 flags);

} // namespace ArtNet
