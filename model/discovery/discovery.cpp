/*
 * Works out what a datagram is, which address it speaks for, what the next poll step does and
 * which broadcast addresses an adapter has. The functions keep no state between calls: the poll
 * counter goes in and comes back in a PollStep, and only broadcastAddresses asks the system for
 * anything. Classify a datagram first, since its kind decides where ipText looks for the address.
 */
#include "model/discovery/discovery.h"
#include "model/wire/artpoll.h"

#include <QNetworkInterface>

namespace Discovery {

QString typeString(Kind kind)
{
    switch (kind) {
    case Kind::ArtReply:
        return QStringLiteral("Art-Reply");
    case Kind::QuvReply:
        return QStringLiteral("QUV-Reply");
    case Kind::QuvState:
        return QStringLiteral("QUV-State");
    case Kind::QuvDimReply:
        return QStringLiteral("QUV-DimReply");
    case Kind::QuvQnrmReply:
        return QStringLiteral("QUV-QNRMReply");
    case Kind::QuvCxReply:
        return QStringLiteral("QUV-CXReply");
    case Kind::None:
        break;
    }
    return QStringLiteral("no opcode");
}

// Low byte first: the bytes 0x00 0x21 give 0x2100. The quint8 casts keep bytes from 0x80 up from
// being sign-extended. The caller must have checked the length.
static quint16 opcode(const QByteArray &d)
{
    return quint16(quint8(d[ArtNet::OpcodeOffset]) | (quint8(d[ArtNet::OpcodeOffset + 1]) << 8));
}

// Length and opcode alone decide; whether the rest of the datagram fits its kind is left to later
// steps.
Kind classify(const QByteArray &datagram)
{
    if (datagram.size() < ArtNet::MinOpcodeLength)
        return Kind::None;
    switch (opcode(datagram)) {
    case ArtNet::OpPollReply:
        return Kind::ArtReply;
    case ArtNet::OpQuvReply:
        return Kind::QuvReply;
    case ArtNet::OpQuvState:
        return Kind::QuvState;
    case ArtNet::OpQuvDimReply:
        return Kind::QuvDimReply;
    case ArtNet::OpQuvQnrmReply:
        return Kind::QuvQnrmReply;
    case ArtNet::OpQuvCxReply:
        return Kind::QuvCxReply;
    default:
        return Kind::None;
    }
}

bool isDmx(const QByteArray &datagram)
{
    // Only the opcode's high byte is compared (0x50xx); a datagram too
    // short for it is not DMX.
    return datagram.size() >= ArtNet::MinOpcodeLength
        && quint8(datagram[ArtNet::OpcodeOffset + 1]) == quint8(ArtNet::OpDmx >> 8);
}

QString dottedAddress(const QByteArray &d, int offset)
{
    // Four bytes are needed from the offset on, so offset 10 takes at least 14. The bytes C0 A8 01
    // 05 give 192.168.1.5.
    if (offset < 0 || d.size() < offset + 4)
        return QString();
    return QStringLiteral("%1.%2.%3.%4")
        .arg(quint8(d[offset]))
        .arg(quint8(d[offset + 1]))
        .arg(quint8(d[offset + 2]))
        .arg(quint8(d[offset + 3]));
}

QString senderText(const QHostAddress &sender)
{
    bool ok = false;
    const quint32 v4 = sender.toIPv4Address(&ok);
    if (ok)
        return QHostAddress(v4).toString();
    QString text = sender.toString();
    if (text.startsWith(QLatin1String("::ffff:")))
        text.remove(0, 7);
    return text;
}

// ArtReply and QuvReply carry the address in their own bytes; the other kinds are matched by the
// sender's address. An empty result tells decodeOne to drop the datagram.
QString ipText(Kind kind, const QByteArray &datagram, const QHostAddress &sender)
{
    switch (kind) {
    case Kind::ArtReply:
        if (datagram.size() < MinArtPollReplyLength)
            return QString();
        return dottedAddress(datagram, 10);
    case Kind::QuvReply:
        if (datagram.size() < MinQuvReplyAddressLength)
            return QString();
        return dottedAddress(datagram, 16);
    case Kind::QuvState:
    case Kind::QuvDimReply:
    case Kind::QuvQnrmReply:
    case Kind::QuvCxReply:
        return senderText(sender);
    case Kind::None:
        break;
    }
    return QString();
}

bool isLongPause(int n)
{
    // True for 0, 1 and 2, then for 25, 50, 75 and so on.
    return n == 0 || n == 1 || n == 2 || n % 25 == 0;
}

// With two devices and the counter fed back as n, steps 1 and 2 broadcast, 3 and 4 unicast to
// positions 0 and 1, and 5 resets the counter to 0. An empty list broadcasts at every step.
PollStep pollStep(int n, int listSize)
{
    PollStep s;
    s.longPause = isLongPause(n);
    const int c = n + 1;
    s.counter = c;
    s.flags = (c >= 3 && listSize > 0) ? ArtNet::PollFlagsFollowing : ArtNet::PollFlagsFirst;
    // A multiple of 15 broadcasts before the end of the list is tested: with 12 devices, step 15
    // broadcasts and the reset follows at step 16.
    if (c >= 3 && listSize > 0 && c % 15 != 0) {
        if (c > listSize + 2) {
            s.action = PollStep::Reset;
            s.counter = 0;
        } else {
            s.action = PollStep::Unicast;
            // Step 3 is position 0. The test above limits c to listSize + 2, so the index is at
            // most listSize - 1 for the size passed in; the list may have changed by the time it
            // is used.
            s.index = c - 3;
        }
    } else {
        s.action = PollStep::Broadcast;
    }
    return s;
}

QHostAddress broadcastAddress(const QHostAddress &address, const QHostAddress &netmask)
{
    if (address.protocol() != QAbstractSocket::IPv4Protocol
        || netmask.protocol() != QAbstractSocket::IPv4Protocol)
        return QHostAddress();
    return QHostAddress(address.toIPv4Address() | ~netmask.toIPv4Address());
}

QList<QHostAddress> broadcastAddresses(const QString &adapterName)
{
    QNetworkInterface chosen;
    const auto all = QNetworkInterface::allInterfaces();
    // The name is compared with the readable one and the adapter must be up. If several match, the
    // last one wins; if none does, the result is empty.
    for (const QNetworkInterface &i : all)
        if (i.flags().testFlag(QNetworkInterface::IsUp) && i.humanReadableName() == adapterName)
            chosen = i;
    QList<QHostAddress> out;
    if (!chosen.isValid())
        return out;
    const auto entries = chosen.addressEntries();
    for (const QNetworkAddressEntry &e : entries) {
        // An entry without a netmask gives no broadcast address; the
        // system's own broadcast() is empty on some adapters (loopback).
        const QHostAddress b = broadcastAddress(e.ip(), e.netmask());
        // IPv6 entries drop out here too, since broadcastAddress returns a null address for them.
        if (!b.isNull())
            out.append(b);
    }
    return out;
}

} // namespace Discovery
