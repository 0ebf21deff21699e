#pragma once

#include <QByteArray>
#include <QHostAddress>

struct SimQuvState;

// The simulated devices' own reader of the maker's settings packet
// (opcode 0x5153), written from its byte tables: every family's layout (the
// node group with the supply block and the rail controller's buffer
// records, the dimmer, the rail-mount node and the gateway with the older
// gateway's port zone). It writes the values into the state the device
// reports in its next "QUV-Reply".
namespace SimSettings {

constexpr quint16 OpSettings = 0x5153;

struct Received
{
    QHostAddress address; // bytes 16 to 19
    quint16 oem = 0;
    int length = 0;
};

// The length of the settings packet the device reads: 908 bytes where its
// software date (2022 or later) gives it the two-part domain, else 460.
int packetLength(const SimQuvState &state);

// False (state unchanged) for a datagram that is no settings packet of the
// state's product or that is not as long as the layout the device reads
// (`packetLength`).
bool apply(const QByteArray &datagram, SimQuvState &state, Received *received = nullptr);

} // namespace SimSettings
