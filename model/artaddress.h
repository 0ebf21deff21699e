#pragma once

#include <QByteArray>
#include <QString>

namespace ArtNet {

constexpr quint16 Port = 6454;
constexpr int ArtAddressLength = 107;
constexpr int ShortNameLength = 18;
constexpr int LongNameLength = 64;

// ArtAddress command byte values the program sends.
enum ArtAddressCommand : quint8 {
    CmdNone = 0x00,
    CmdIdentifyOff = 0x02,
    CmdIdentifyOn = 0x04,
    CmdFactoryReset = 0x0A,
    CmdRestart = 0x0C,
};

// "Art-Net\0", the opcode low byte first, protocol version 14.
QByteArray header(quint16 opcode);

// The 107-byte ArtAddress datagram. Names are cut to their field (the
// last byte of each field stays zero); an empty name sends zeros, which
// the node reads as "no change".
QByteArray buildArtAddress(quint8 command, const QByteArray &shortName = {},
                           const QByteArray &longName = {});

} // namespace ArtNet
