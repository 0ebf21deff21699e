#include "model/net/udpartnetlink.h"

#include <QDebug>
#include <QNetworkProxy>
#include <QTimer>
#include <QUdpSocket>
#include <QVariant>

#if defined(Q_OS_UNIX)
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#endif

// A lease holder's reader: a socket of the link's own on its port, made in
// the holder's thread. Address sharing, as the reading sockets have: a
// program that shares the port keeps its own traffic.
class UdpArtNetLink::Reader : public ArtNetReader
{
public:
    explicit Reader(UdpArtNetLink &owner)
        : link(owner)
    {
        socket.setProxy(QNetworkProxy::NoProxy);
        if (socket.bind(QHostAddress::AnyIPv4, link.localPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
            fd = socket.socketDescriptor();
            link.addReaderSocket(fd);
        }
        connect(&socket, &QUdpSocket::readyRead, this, &ArtNetReader::readyRead);
    }
    ~Reader() override
    {
        // No send may use the descriptor once it closes.
        if (fd >= 0)
            link.removeReaderSocket(fd);
        socket.close();
    }

    bool isOpen() const override { return fd >= 0; }
    QString errorString() const override { return socket.errorString(); }
    bool hasPendingDatagrams() const override { return isOpen() && socket.hasPendingDatagrams(); }
    bool waitForReadyRead(int ms) override { return isOpen() && socket.waitForReadyRead(ms); }
    QNetworkDatagram receiveDatagram() override { return isOpen() ? socket.receiveDatagram() : QNetworkDatagram(); }

private:
    UdpArtNetLink &link;
    QUdpSocket socket;
    qintptr fd = -1;
};

UdpArtNetLink::UdpArtNetLink(QObject *parent)
    : UdpArtNetLink(ArtNet::Port, parent)
{
}

UdpArtNetLink::UdpArtNetLink(quint16 port, QObject *parent)
    : ArtNetLink(parent)
    , localPort(port)
{
    clock.start();
}

UdpArtNetLink::~UdpArtNetLink()
{
    // Normally closed by the poll thread; one that has ended leaves it here.
    closeReading();
}

bool UdpArtNetLink::send(const QByteArray &datagram, const QHostAddress &to, quint16 port)
{
    if (to.isNull())
        return false;
    {
        std::lock_guard<std::mutex> g(sendMutex);
        const qintptr fd = !readerFds.isEmpty() ? readerFds.constLast() : readingFd;
        if (fd >= 0)
            return sendOn(fd, datagram, to, port);
    }
    // Nothing reads the port: a socket bound to it for the moment of
    // sending. A failed bind is tolerated (the datagram then leaves from
    // any port). It closes at once: a socket left bound would take the
    // replies meant for the next reader.
    momentary.fetch_add(1);
    QUdpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.bind(QHostAddress::AnyIPv4, localPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    const qint64 sent = socket.writeDatagram(datagram, to, port);
    socket.close();
    return sent == datagram.size();
}

bool UdpArtNetLink::sendOn(qintptr fd, const QByteArray &datagram, const QHostAddress &to, quint16 port)
{
#if defined(Q_OS_UNIX)
    bool ipv4 = false;
    const quint32 address = to.toIPv4Address(&ipv4);
    if (!ipv4)
        return false;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(address);
    // The reading sockets do not block: a full send buffer is waited out
    // briefly rather than losing the datagram.
    for (int attempt = 0;; ++attempt) {
        const ssize_t n = ::sendto(int(fd), datagram.constData(), size_t(datagram.size()), 0,
                                   reinterpret_cast<const sockaddr *>(&a), sizeof a);
        if (n >= 0)
            return n == datagram.size();
        if (errno == EINTR)
            continue;
        if ((errno != EAGAIN && errno != EWOULDBLOCK) || attempt >= 10)
            return false;
        pollfd p{int(fd), POLLOUT, 0};
        ::poll(&p, 1, 10);
    }
#else
    Q_UNUSED(fd);
    Q_UNUSED(datagram);
    Q_UNUSED(to);
    Q_UNUSED(port);
    return false;
#endif
}

qint64 UdpArtNetLink::now() const
{
    return clock.elapsed();
}

void UdpArtNetLink::after(int ms, QObject *context, std::function<void()> action)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, context, std::move(action));
}

std::unique_ptr<ArtNetReader> UdpArtNetLink::openReader()
{
    return std::make_unique<Reader>(*this);
}

int UdpArtNetLink::openReaders() const
{
    std::lock_guard<std::mutex> g(sendMutex);
    return int(readerFds.size());
}

void UdpArtNetLink::addReaderSocket(qintptr fd)
{
    std::lock_guard<std::mutex> g(sendMutex);
    readerFds.append(fd);
}

void UdpArtNetLink::removeReaderSocket(qintptr fd)
{
    std::lock_guard<std::mutex> g(sendMutex);
    readerFds.removeOne(fd);
}

bool UdpArtNetLink::openReading(int bufferRequest)
{
    if (group.isOpen() || (single && single->state() == QAbstractSocket::BoundState))
        return true;
    // Address sharing lets a lease holder's reader bind the port while the
    // reading sockets close, and other programs that share it keep it.
    qintptr fd = -1;
    if (group.open(localPort, ReadingSockets, bufferRequest)) {
        grantedBuffer.store(group.grantedBuffer());
        socketCount.store(group.size());
        fd = group.first();
    } else {
        single = std::make_unique<QUdpSocket>();
        // Datagrams on the local network never go through a proxy; asking
        // the system for one would run a proxy lookup at every bind.
        single->setProxy(QNetworkProxy::NoProxy);
        if (!single->bind(QHostAddress::AnyIPv4, localPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
            // Once per change of state: a busy port would otherwise fill the
            // log every cycle.
            if (!portBusy.exchange(true))
                qWarning().noquote() << "discovery socket: port 6454 is in use, nothing is discovered until it is free:"
                                     << single->errorString();
            single.reset();
            return false;
        }
        single->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, bufferRequest);
        grantedBuffer.store(single->socketOption(QAbstractSocket::ReceiveBufferSizeSocketOption).toInt());
        socketCount.store(1);
        fd = single->socketDescriptor();
    }
    {
        std::lock_guard<std::mutex> g(sendMutex);
        readingFd = fd;
    }
    if (portBusy.exchange(false))
        qInfo("discovery socket: port 6454 is bound again");
    bound.store(true);
    return true;
}

void UdpArtNetLink::closeReading()
{
    {
        // No send may use the descriptor once it closes.
        std::lock_guard<std::mutex> g(sendMutex);
        readingFd = -1;
    }
    group.close();
    if (single) {
        single->close();
        single.reset();
    }
    bound.store(false);
}

int UdpArtNetLink::readPending(int most, const Sink &sink)
{
    if (group.isOpen())
        return group.read(most, sink);
    int taken = 0;
    if (!single)
        return 0;
    for (; taken < most && single->hasPendingDatagrams(); ++taken) {
        const QNetworkDatagram dg = single->receiveDatagram();
        if (!dg.isValid())
            break;
        sink(dg.data(), dg.senderAddress());
    }
    return taken;
}

void UdpArtNetLink::waitReadable(int ms)
{
    // A plain poll on the group: far cheaper than QUdpSocket's wait per
    // wake-up.
    if (group.isOpen())
        group.waitReadable(ms);
    else if (single)
        single->waitForReadyRead(ms);
}
