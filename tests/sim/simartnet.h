#pragma once

#include <QByteArray>
#include <QString>

struct SimDeviceState;

// The simulated devices' own Art-Net codec, written from the Art-Net byte
// tables and deliberately independent of the program's decoders, so that a
// round trip through both catches a fault on either side.
namespace SimArtNet {

constexpr quint16 Port = 6454;
constexpr quint16 OpPoll = 0x2000;
constexpr quint16 OpPollReply = 0x2100;
constexpr quint16 OpAddress = 0x6000;
constexpr quint16 OpTimeSync = 0x9800;
constexpr int PollReplyLength = 239;

// Opcode of a datagram with a valid "Art-Net" ID; 0 otherwise.
quint16 opcode(const QByteArray &datagram);

// ArtPollReply (Art-Net 4, 239 bytes) describing the device's state.
QByteArray encodeArtPollReply(const SimDeviceState &state);

// What an ArtAddress asks of a node, every field as the Art-Net 4 table
// places it.
struct AddressRequest
{
    quint8 netSwitch = 0;
    quint8 bindIndex = 0;
    QByteArray shortName; // empty: no change
    QByteArray longName;  // empty: no change
    quint8 swIn[4] = {};
    quint8 swOut[4] = {};
    quint8 subSwitch = 0;
    quint8 acnPriority = 0; // byte 105
    quint8 command = 0;
};
bool decodeArtAddress(const QByteArray &datagram, AddressRequest *out);

// What an ArtTimeSync carries, field by field as on the wire.
struct TimeSyncRequest
{
    quint8 prog = 0;
    int second = 0;
    int minute = 0;
    int hour = 0;
    int day = 0;
    int month = 0; // 0 = January
    int yearSince1900 = 0;
    int dayOfWeek = 0; // 1 = Monday
    quint8 daylightSaving = 0;
};
// The 24-byte ArtTimeSync; false for a shorter datagram or another opcode.
bool decodeArtTimeSync(const QByteArray &datagram, TimeSyncRequest *out);

} // namespace SimArtNet
