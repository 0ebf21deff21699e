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

// Whether a name the user typed (short name, long name, location) reaches
// the device and comes back unchanged: names travel one byte per character
// and are read back as Latin-1, so only characters below U+0080 pass.
// `withSeparator` also refuses "#$", which parts long name and location in
// the long-name field.
bool nameTextAccepted(const QString &text, bool withSeparator);

} // namespace ArtNet
