#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// TFTP packets (RFC 1350), octet mode only, no options. Numbers are
// big-endian.
namespace Tftp {

enum Opcode : quint16 { Rrq = 1, Wrq = 2, Data = 3, Ack = 4, Error = 5 };

constexpr int BlockSize = 512;
constexpr int HeaderSize = 4;
// Longest datagram read; anything longer is cut (a DATA never is).
constexpr int MaxDatagram = 1024;
// Error code 5: "Unknown transfer ID".
constexpr quint16 ErrorUnknownTid = 5;
// The codes the program sends when its own side fails: 2 "Access
// violation", 3 "Disk full or allocation exceeded".
constexpr quint16 ErrorAccessViolation = 2;
constexpr quint16 ErrorDiskFull = 3;

// The ERROR the program sends a peer when its local file failed with the
// system's error number `systemError`: a full disk (or quota, or a file
// too large) as code 3, anything else as code 2, each with the RFC's words.
QByteArray localFailure(int systemError);

// A request name the program sends: 1 to 255 Latin-1 characters, no control
// characters, no folder parts ("/", "\", ".."), so the server cannot be asked
// for a file outside its folder and the local copy stays in the chosen one.
bool isValidRequestName(const QString &name);

// RRQ or WRQ: opcode, name (Latin-1), 0, "octet", 0. Empty for an invalid
// name or another opcode.
QByteArray request(Opcode opcode, const QString &name);
QByteArray data(quint16 block, const QByteArray &payload);
QByteArray ack(quint16 block);
QByteArray error(quint16 code, const QByteArray &message);

struct Packet
{
    quint16 opcode = 0;
    // DATA and ACK: the block number; ERROR: the error code.
    quint16 number = 0;
    // DATA: the data bytes; ERROR: the message (up to its zero byte).
    QByteArray payload;
};

// An ERROR packet's message as the program shows it: read as Latin-1 (the
// devices send ASCII), every control character a blank, blanks run
// together and trimmed, at most MaxErrorText characters ("…" where cut).
constexpr int MaxErrorText = 200;
QString errorText(const QByteArray &message);

// Absent for fewer than four bytes (no opcode and number to read). Reads
// at most MaxDatagram bytes.
std::optional<Packet> parse(const QByteArray &datagram);

} // namespace Tftp
