#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>

// The simulated rail-mount nodes' and gateways' own reading of the maker's
// patch-list packet (opcode 0x515C) and their reply (0x515B), written from
// the byte tables and independent of the program's builder.
namespace SimPatchList {

constexpr quint16 OpPatchList = 0x515C;
constexpr quint16 OpPatchListReply = 0x515B;
constexpr int PacketLength = 1088;

struct Request
{
    bool write = false; // command 1; 0 is a read request
    quint8 port = 0;    // port - 1, or 0xF0 for the LTP table
    quint8 index = 0;
    quint32 sendTime = 0;
    QByteArray name;    // the 32-byte name field up to its first zero
    QByteArray table;   // 1024 bytes of a write
};

// False unless the datagram is a whole patch-list packet of protocol 14
// carrying the device's OEM code in both places.
bool decode(const QByteArray &datagram, quint16 oem, Request *out);

// A 1088-byte reply: status, port byte, index and table.
QByteArray encodeReply(quint8 status, quint8 port, quint8 index, const QByteArray &table);

// The identity table: output channel k fed by channel k.
QByteArray linearTable();

// What a device holds, per port byte and table index, and how it answers.
struct State
{
    QHash<quint16, QByteArray> tables; // key: port byte << 8 | index
    quint8 writeStatus = 1;
    quint8 readStatus = 0;
    bool silent = false;
    bool shortReply = false;      // the reply ends after its status byte
    bool foreignFirst = false;    // an unrelated datagram goes out before the reply
    int readIndexOverride = -1;   // the read reply names this table index
    int readPortOverride = -1;    // the read reply names this port byte
    QHostAddress replyFrom;       // answers from this address; null: its own
    // Answers to the port the packet came from instead of 6454, so a test
    // on a shared machine need not take port 6454.
    bool answerToSenderPort = false;
    int writes = 0;
    int reads = 0;
    Request last;

    QByteArray table(quint8 port, quint8 index) const { return tables.value(quint16(port << 8 | index)); }
};

} // namespace SimPatchList
