#include "model/net/udpartnetlink.h"

#include <QTimer>
#include <QUdpSocket>

UdpArtNetLink::UdpArtNetLink(QObject *parent)
    : ArtNetLink(parent)
{
    clock.start();
}

bool UdpArtNetLink::send(const QByteArray &datagram, const QHostAddress &to, quint16 port)
{
    if (to.isNull())
        return false;
    QUdpSocket socket;
    // A failed bind is tolerated: the datagram then leaves from any port.
    // The socket closes at once: one left bound to 6454 would take the
    // reading socket's unicast replies.
    socket.bind(QHostAddress::AnyIPv4, ArtNet::Port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    const qint64 sent = socket.writeDatagram(datagram, to, port);
    socket.close();
    return sent == datagram.size();
}

qint64 UdpArtNetLink::now() const
{
    return clock.elapsed();
}

void UdpArtNetLink::after(int ms, QObject *context, std::function<void()> action)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(action));
}
