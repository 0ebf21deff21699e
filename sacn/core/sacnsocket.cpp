#include "sacnsocket.h"

#include "e131.h"

#include <QDebug>
#include <QVariant>

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>

SacnSocketOutput::SacnSocketOutput(const QNetworkInterface &adapter)
{
    // Without an outgoing interface the system's route would put the test
    // light onto another network than the one chosen at start.
    socket.bind(QHostAddress::AnyIPv4, 0);
    if (adapter.isValid())
        socket.setMulticastInterface(adapter);
    socket.setSocketOption(QAbstractSocket::MulticastLoopbackOption, QVariant(1));
}

void SacnSocketOutput::send(const QByteArray &datagram, const QHostAddress &group, quint16 port)
{
    socket.writeDatagram(datagram, group, port);
}

SacnReceiver::SacnReceiver(const QNetworkInterface &adapter, const QHostAddress &bindAddress, quint16 port,
                           QObject *parent)
    : QObject(parent), adapter(adapter), bindAddress(bindAddress), port(port)
{
}

SacnReceiver::~SacnReceiver() = default;

QUdpSocket *SacnReceiver::openSocket()
{
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(bindAddress, port, QAbstractSocket::ShareAddress))
        qDebug() << "sACN receiver: bind failed:" << socket->errorString();
    if (adapter.isValid())
        socket->setMulticastInterface(adapter);
#ifdef IP_MULTICAST_ALL
    // Otherwise each socket would get every group joined on the host, so a
    // datagram would arrive once per socket, plus other programs' groups.
    if (socket->socketDescriptor() >= 0) {
        int off = 0;
        ::setsockopt(int(socket->socketDescriptor()), IPPROTO_IP, IP_MULTICAST_ALL, &off, sizeof off);
    }
#endif
    connect(socket.get(), &QUdpSocket::readyRead, this, &SacnReceiver::readyRead);
    QUdpSocket *raw = socket.get();
    sockets.push_back(Member{std::move(socket), {}});
    return raw;
}

void SacnReceiver::join(int universe)
{
    const QHostAddress group = E131::groupAddress(universe);
    auto tryJoin = [&](Member &m) {
        const bool ok = adapter.isValid() ? m.socket->joinMulticastGroup(group, adapter)
                                          : m.socket->joinMulticastGroup(group);
        if (ok)
            m.universes.append(universe);
        else
            m.refused = true; // the system's own limit is lower than ours
        return ok;
    };
    for (Member &m : sockets)
        if (!m.refused && m.universes.size() < MaxPerSocket && tryJoin(m))
            return;
    // A fresh socket, unless a fresh one has just refused everything.
    if (sockets.back().refused && sockets.back().universes.isEmpty()) {
        qDebug() << "sACN receiver: join failed for" << group.toString();
        return;
    }
    openSocket();
    if (!tryJoin(sockets.back()))
        qDebug() << "sACN receiver: join failed for" << group.toString() << sockets.back().socket->errorString();
}

void SacnReceiver::leaveAll()
{
    for (Member &m : sockets) {
        // Highest first, as the window was joined ascending.
        for (auto it = m.universes.crbegin(); it != m.universes.crend(); ++it) {
            const QHostAddress group = E131::groupAddress(*it);
            const bool ok = adapter.isValid() ? m.socket->leaveMulticastGroup(group, adapter)
                                              : m.socket->leaveMulticastGroup(group);
            if (!ok)
                qDebug() << "sACN receiver: leave failed for" << group.toString() << m.socket->errorString();
        }
        m.universes.clear();
        m.refused = false;
    }
}

void SacnReceiver::setWindow(int firstUniverse)
{
    leaveAll();
    first = firstUniverse;
    if (sockets.empty())
        openSocket();
    for (int u = firstUniverse; u < firstUniverse + WindowSize; ++u)
        join(u);
}

QList<SacnDatagram> SacnReceiver::readAll()
{
    // Each socket is read until a read finds it empty, whether it signalled
    // or not. QUdpSocket takes a readyRead that no read follows for a
    // datagram still unread and signals that socket no more: a socket
    // emptied here while its own notification was already on its way would
    // otherwise go deaf, and its sources would look lost while they send.
    QList<SacnDatagram> out;
    QByteArray buffer(MaxDatagram, Qt::Uninitialized);
    for (Member &m : sockets) {
        if (m.socket->state() != QAbstractSocket::BoundState)
            continue;
        for (;;) {
            QHostAddress sender;
            const qint64 got = m.socket->readDatagram(buffer.data(), buffer.size(), &sender);
            if (got < 0)
                break;
            out.append({buffer.left(got), sender});
        }
    }
    return out;
}

QList<int> SacnReceiver::joinedUniverses() const
{
    QList<int> all;
    for (const Member &m : sockets)
        all += m.universes;
    std::sort(all.begin(), all.end());
    return all;
}
