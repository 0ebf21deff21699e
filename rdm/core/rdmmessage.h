#pragma once

#include "rdm/core/rdmuid.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// ANSI E1.20 RDM messages as RDMnet carries them.
namespace Rdm {

inline constexpr quint8 StartCode = 0xCC;
inline constexpr quint8 SubStartCode = 0x01;
// Start code through the parameter data length.
inline constexpr int HeaderLength = 24;
inline constexpr int MaxParameterData = 231;

enum CommandClass : quint8 {
    DiscoveryCommand = 0x10,
    DiscoveryCommandResponse = 0x11,
    GetCommand = 0x20,
    GetCommandResponse = 0x21,
    SetCommand = 0x30,
    SetCommandResponse = 0x31,
};

enum ResponseType : quint8 {
    Ack = 0x00,
    AckTimer = 0x01,
    NackReason = 0x02,
    AckOverflow = 0x03,
};

enum NackReasonCode : quint16 {
    NrUnknownPid = 0x0000,
    NrFormatError = 0x0001,
    NrHardwareFault = 0x0002,
    NrWriteProtect = 0x0004,
    NrUnsupportedCommandClass = 0x0005,
    NrDataOutOfRange = 0x0006,
};

enum Pid : quint16 {
    PidSupportedParameters = 0x0050,
    PidDeviceInfo = 0x0060,
    PidDeviceModelDescription = 0x0080,
    PidManufacturerLabel = 0x0081,
    PidDeviceLabel = 0x0082,
    PidSoftwareVersionLabel = 0x00C0,
    PidDmxPersonality = 0x00E0,
    PidDmxPersonalityDescription = 0x00E1,
    PidDmxStartAddress = 0x00F0,
    PidIdentifyDevice = 0x1000,
    PidIdentifyMode = 0x1040,
    PidEndpointList = 0x0900,
    PidEndpointToUniverse = 0x0903,
    PidEndpointResponders = 0x090B,
};

struct Message
{
    RdmUid dest;
    RdmUid source;
    quint8 transaction = 0;
    // Port ID in a command, response type in a response.
    quint8 portOrResponse = 1;
    quint8 messageCount = 0;
    quint16 subDevice = 0;
    quint8 commandClass = GetCommand;
    quint16 pid = 0;
    QByteArray data; // at most 231 bytes

    bool isResponse() const { return commandClass & 0x01; }

    // The whole message from the start code through the checksum; data
    // beyond 231 bytes is cut.
    QByteArray encode() const;
    // The same without the start code: what an RDM Command PDU carries.
    QByteArray encodeForPdu() const { return encode().mid(1); }

    // From the start code; the message length, the parameter data length
    // and the checksum must agree, bytes after the checksum are refused.
    static std::optional<Message> parse(QByteArrayView bytes);
    static std::optional<Message> parseFromPdu(QByteArrayView bytesWithoutStartCode);

    friend bool operator==(const Message &, const Message &) = default;
};

// Sum of the bytes, modulo 2^16 (the start code counts).
quint16 checksum(QByteArrayView bytes);

} // namespace Rdm
