/*
 * Owns a set of simulated devices and passes each broadcast datagram to all of them in the order
 * they were added. Traffic for a single device goes to that device's own socket instead.
 * Broadcasts arrive only after start() has succeeded.
 */
#include "simnetwork.h"
#include "simartnet.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QUdpSocket>
#include <QVariant>

SimNetwork::SimNetwork(QObject *parent)
    : QObject(parent)
{
}

SimNetwork::~SimNetwork()
{
    qDeleteAll(list);
}

bool SimNetwork::start()
{
    listener = std::make_unique<QUdpSocket>();
    listener->setProxy(QNetworkProxy::NoProxy);
    if (!listener->bind(QHostAddress(QString::fromLatin1(BroadcastAddress)), SimArtNet::Port,
                        QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        listener.reset();
        return false;
    }
    // A burst of polls must not be lost before the devices see them.
    listener->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1 << 20);
    connect(listener.get(), &QUdpSocket::readyRead, this, &SimNetwork::readBroadcasts);
    return true;
}

SimDevice *SimNetwork::addDevice(const SimDeviceState &state)
{
    // The device gets no QObject parent, so ownership is by `list`, whose entries the destructor
    // deletes. One that cannot open is deleted here and never enters it.
    auto *d = new SimDevice(state);
    if (!d->open()) {
        delete d;
        return nullptr;
    }
    list.append(d);
    return d;
}

SimDevice *SimNetwork::device(const QString &ip) const
{
    for (SimDevice *d : list)
        if (d->ip() == ip)
            return d;
    return nullptr;
}

int SimNetwork::repliesSent() const
{
    int n = 0;
    for (const SimDevice *d : list)
        n += d->state().repliesSent;
    return n;
}

void SimNetwork::takePending()
{
    readBroadcasts();
    for (SimDevice *d : std::as_const(list))
        d->takePending();
}

void SimNetwork::readBroadcasts()
{
    // `listener` is null before start() and after a failed bind, and takePending() may still call
    // this then.
    while (listener && listener->hasPendingDatagrams()) {
        const QNetworkDatagram dg = listener->receiveDatagram();
        if (!dg.isValid())
            break;
        for (SimDevice *d : list)
            d->handle(dg.data(), dg.senderAddress(), true);
    }
}
