#pragma once

#include "model/wire/version.h"

#include <QString>
#include <QStringList>

// Widget-free rules of the advanced Ethernet dialog.
namespace EthernetRules {

// The protocol text is one name, or the name the output ports take from the
// network, ";" and the name the input ports send.
struct ProtocolPair
{
    QString send;
    QString receive;
    bool operator==(const ProtocolPair &) const = default;
};

ProtocolPair splitProtocol(const QString &stored);
// One name when both sides agree, else "send;receive".
QString joinProtocol(const QString &send, const QString &receive);
// True when the two boxes no longer say what the stored text says.
bool protocolDiffers(const QString &stored, const QString &send, const QString &receive);
// What OK stores: the stored text itself while the pair still says the same
// (so "sACN;sACN" is not rewritten), else the joined pair.
QString protocolToStore(const QString &stored, const QString &send, const QString &receive);

// Items of both protocol boxes; the two GMA protocols only where the
// product speaks them.
QStringList protocolItems(const QString &productType);

constexpr int kMinByteLength = 2;
constexpr int kMaxByteLength = 512;
// The decimal number of the text (0 when it is none) limited to 2..512.
int clampByteLength(const QString &text);
// The text with everything but digits removed (typing accepts digits only).
QString digitsOnly(const QString &text);

// RDMnet scope as the devices accept it (lower-case DNS-like name).
bool scopeAccepted(const QString &scope);
// Why a typed scope was not taken, and which one stays.
QString scopeRefusedText(const QString &typed, const QString &kept);
// Dotted quad, leading zeros allowed ("010.001.000.009").
bool addressAccepted(const QString &address);

// The per-channel priority switch exists from 2.12 on the port nodes and the
// dimmer, and from 2.06 on every device running rtems.
bool channelPriorityShown(const QString &productType, FirmwareVersion firmware, const QString &dosVersion);

} // namespace EthernetRules
