#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class Device;

// The maker's full reply "QUV-Reply" (Art-Net opcode 0x5152): the device's
// network, display, logging and broker settings, its hardware and firmware
// information, and the settings of the product itself.
//
// Offsets count from the "A" of "Art-Net"; numbers are big-endian. A short
// form (722 to 1404 bytes) and a long form (1405 bytes or more) differ only
// in the domain and scope texts at the end. Every field behind byte 721 is
// read only when the datagram holds all of its bytes.
namespace QuvReply {

inline constexpr quint16 OpCode = 0x5152;
inline constexpr char TypeString[] = "QUV-Reply";

// Bytes 16-19: the device address by which the cycle matches the reply.
inline constexpr int AddressOffset = 16;
// Shorter replies are decoded no further than the Art-Net 3 net (byte 12).
inline constexpr int MinLength = 722;
// From this length on the reply carries the long domain and scope texts.
inline constexpr int LongFormLength = 1405;

// Bytes 16-19 as a dotted address; empty when the datagram ends before.
QString addressText(const QByteArray &datagram);

// Decodes one reply into the device object the cycle matched it to, and
// returns the object that must stand in the list afterwards:
//  - `matched` itself when it already was of the product class the reply
//    names (or no product class applies and it already was a node), or when
//    the reply is too short to decode;
//  - otherwise a new object (a node made from a plain `Device`, and/or the
//    promoted product object). The caller owns it and puts it in place of
//    `matched` with the device list's locked replace, which keeps `matched`
//    alive for threads that still hold it. `matched` may have received some
//    of this reply's settings before it was promoted.
// Objects made and left behind within one call are freed here. Call it with
// the device list's lock held. Reads nothing past the end of `datagram`,
// whatever its length. Matching and the opcode test are the caller's.
// Sets `Reply_type` to "QUV-Reply" when the product names a class; then
// `*decoded` (when given) becomes true.
Device *decode(const QByteArray &datagram, Device *matched, bool *decoded = nullptr);

// The uptime text: whole days, " Tage ", then hh:mm:ss of the rest, from
// the absolute value of the seconds (INT_MIN included).
QString uptimeText(qint32 seconds);

} // namespace QuvReply
