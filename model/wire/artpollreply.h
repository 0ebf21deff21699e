#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class Device;

// An ArtPollReply as the discovery cycle reads it. Replies shorter than
// 207 bytes (the shortest Art-Net allows) are not parsed; Status2 (byte
// 212) is read only when the reply carries it.
struct ArtPollReply
{
    static constexpr int MinLength = 207;
    static constexpr quint16 ArtNetPort = 6454;

    static std::optional<ArtPollReply> parse(const QByteArray &datagram);

    QString ipText;       // bytes 10-13
    quint16 port = 0;     // bytes 14-15, low byte first
    quint8 versionHi = 0; // VersInfoH
    quint8 versionLo = 0; // VersInfoL
    quint8 oemHi = 0;
    quint8 oem = 0;
    quint8 status1 = 0;
    quint8 estaLo = 0;
    quint8 estaHi = 0;
    QString shortName;    // zero bytes skipped, trimmed
    QString longName;     // zero bytes skipped, trimmed, "#$" not yet split
    QString report;       // the `Report` text
    quint8 numPortsLo = 0;
    QString revision;     // bytes 197-199 as UTF-8, all three
    quint8 style = 0;
    QString mac;          // bytes 201-206
    std::optional<quint8> status2;
};

namespace ArtPollReplyDecoder {

// "1.05" from 1 and 5: the version text cut to four characters, read as a
// number. The bytes are unsigned.
float firmwareVersion(quint8 hi, quint8 lo);

// Art-Net Style code text.
QString styleText(quint8 style);

// Node report code text by the fourth character of the report code.
QString reportCodeText(quint8 code);

// Code text, ", " and the free text after the report's last "]".
QString reportText(const QByteArray &nodeReport);

// Six bytes as upper-case hexadecimal numbers without leading zeros,
// joined by ":".
QString macText(const QByteArray &mac);

// Sets `Longname`, and `Location` when the long name carries "#$".
void applyLongName(Device &device, const QString &longName);

// A new device with every field the reply tells. `Alive_cnt` stays 0 and
// `Reply_type` empty.
std::unique_ptr<Device> newDevice(const ArtPollReply &reply);

// A reply from a listed device refreshes only firmware version, names and
// location, and records the old tree key when the short name changed.
void applyKnown(Device &device, const ArtPollReply &reply);

// The MAC merge: the listed device takes the new address and names of the
// freshly decoded one. Its `Alive_cnt`, `Status` and class stay.
void mergeInto(Device &listed, const Device &fresh);

// Style 5 devices (diagnostic tools) never take part in the MAC merge.
bool isDiagnosticTool(const Device &device);

// A MAC by which devices can be told apart: all-zero MACs (nodes that
// report none) would merge unrelated devices into one.
bool isUsableMac(const QString &mac);

} // namespace ArtPollReplyDecoder
