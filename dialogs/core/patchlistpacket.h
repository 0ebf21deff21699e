#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>

// The maker's patch-list packet (Art-Net opcode 0x515C): one table of one
// port and source, written to or requested from a rail-mount node or a
// gateway; and the evaluation of its reply (opcode 0x515B).
namespace PatchListPacket {

inline constexpr int Length = 1088;
inline constexpr int TableOffset = 64;
inline constexpr quint16 OpPatchList = 0x515C;
inline constexpr quint16 OpPatchListReply = 0x515B;
inline constexpr quint16 OemBrontel = 0x7A41;
inline constexpr quint16 OemQuennicRM = 0x7D71;
inline constexpr quint8 LtpPortByte = 0xF0;
inline constexpr int StatusOffset = 16;
inline constexpr int PortOffset = 56;
inline constexpr int IndexOffset = 57;
inline constexpr quint8 StatusError = 0xFF;
inline constexpr quint8 StatusWriteError = 2;

// The port byte of a packet: port - 1, or 0xF0 for the LTP source.
quint8 portByte(int port, int source);

// The write form carries `table` (its first 1024 bytes, zero-padded) and the
// send time in seconds since 1970 (low 32 bits).
QByteArray buildWrite(bool brontel, int port, int source, const QByteArray &table, quint32 sendTime);
QByteArray buildRead(bool brontel, int port, int source);

struct Datagram
{
    QByteArray bytes;
    QHostAddress sender;
};

// The first received datagram that is a patch-list reply ("Art-Net\0",
// opcode 0x515B) sent from the device's address; null when none is.
const Datagram *findReply(const QList<Datagram> &received, const QHostAddress &device);

enum class WriteOutcome { NoReply, Error, WriteError, Success };
WriteOutcome evaluateWrite(const QList<Datagram> &received, const QHostAddress &device);

enum class ReadOutcome {
    NoReply, // nothing from the device that is a reply
    Error,   // error status, a status outside 0-2, another port, a short reply, an index above 30
    Stored,  // the table is to be stored
};

struct ReadResult
{
    ReadOutcome outcome = ReadOutcome::NoReply;
    int index = -1;       // where the table goes in the port's list; -1: nowhere
    QByteArray table;     // 1024 bytes when stored
    bool setsFlag = false; // the port's patch-flag bit `index`
    bool setsLtp = false;  // index 16 of the port's list and the dialog's LTP table
    bool isDefault = false;
};

ReadResult evaluateRead(const QList<Datagram> &received, const QHostAddress &device, int port, int source);

} // namespace PatchListPacket
