#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

// Pure rules of the discovery cycle: the poll schedule, the broadcast
// address of an adapter and the classification of received datagrams.
// Nothing here touches a socket or the device list.
namespace Discovery {

// Kinds of datagram the cycle tells apart by their opcode.
enum class Kind {
    None, // "no opcode": too short, or an opcode nobody decodes
    ArtReply,
    QuvReply,
    QuvState,
    QuvDimReply,
    QuvQnrmReply,
    QuvCxReply,
};

// "Art-Reply", "QUV-Reply", ..., "no opcode": the texts `Reply_type` holds.
QString typeString(Kind kind);

// Kind by bytes 8 and 9. A datagram shorter than 10 bytes has no opcode.
Kind classify(const QByteArray &datagram);

// Art-Net OpDmx traffic is dropped while draining, before classification.
bool isDmx(const QByteArray &datagram);

// Smallest datagram of each kind from which the cycle can take its IP text.
constexpr int MinArtPollReplyLength = 207;
constexpr int MinQuvReplyAddressLength = 20;

// The text by which a datagram is matched to a device: the ArtPollReply's
// IP field (bytes 10-13), the QUV-Reply's device address (bytes 16-19), the
// sender's address for the other maker replies. Empty when the datagram is
// too short for the bytes its kind needs (it is then ignored).
QString ipText(Kind kind, const QByteArray &datagram, const QHostAddress &sender);

// Dotted text of four bytes from offset, each unsigned.
QString dottedAddress(const QByteArray &datagram, int offset);

// Sender address as IPv4 text ("::ffff:" prefix removed).
QString senderText(const QHostAddress &sender);

// What one cycle does, decided from the counter on entry and the list size.
struct PollStep
{
    enum Action { Broadcast, Unicast, Reset };
    bool longPause = false; // pause of the cycle, decided by the counter on entry
    Action action = Broadcast;
    int counter = 0;        // counter after the cycle
    int index = -1;         // list position polled by unicast
    quint8 flags = 0;       // ArtPoll Flags
};

// Long pauses on the first three cycles of a pass and every 25th.
bool isLongPause(int counterOnEntry);

// The schedule: cycles 1 and 2 broadcast, then one unicast poll per listed
// device in list order, every 15th cycle broadcasts instead, and the cycle
// after the last device resets the counter without sending.
PollStep pollStep(int counterOnEntry, int listSize);

// Directed broadcast address of one IPv4 address entry: address | ~netmask.
// Null when either address is not IPv4.
QHostAddress broadcastAddress(const QHostAddress &address, const QHostAddress &netmask);

// Broadcast addresses of every IPv4 entry of the interfaces that are up and
// whose display name is adapterName (the last one listed when several
// match), in the order the system lists the entries. Empty when none
// matches.
QList<QHostAddress> broadcastAddresses(const QString &adapterName);

} // namespace Discovery
