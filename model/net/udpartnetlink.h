#pragma once

#include "model/net/artnetlink.h"
#include "model/net/batchreceive.h"

#include <QElapsedTimer>
#include <QList>

#include <atomic>
#include <memory>
#include <mutex>

class QUdpSocket;

// The real link: the one owner of its UDP port (6454 in the program; tests
// may make one on another port). Datagrams leave from the socket that reads
// the replies now: a lease holder's reader, else the discovery cycle's
// reading sockets, else (nothing reads) a socket bound to the port for the
// moment of sending. Its clock is the system's monotonic one.
//
// Threads: `send` from any thread (a descriptor is used for sending only
// under the link's mutex, so the poll thread may close it meanwhile); the
// reading sockets in the poll thread; a reader in its holder's thread.
class UdpArtNetLink : public ArtNetLink
{
    Q_OBJECT

public:
    explicit UdpArtNetLink(QObject *parent = nullptr);
    explicit UdpArtNetLink(quint16 port, QObject *parent = nullptr);
    ~UdpArtNetLink() override;

    quint16 port() const override { return localPort; }

    bool send(const QByteArray &datagram, const QHostAddress &to, quint16 port = ArtNet::Port) override;
    qint64 now() const override;
    void after(int ms, QObject *context, std::function<void()> action) override;
    std::unique_ptr<ArtNetReader> openReader() override;

    // Sockets reading the port side by side where the platform lets them
    // share it: each adds a receive buffer of its own for a burst to wait
    // in while the poll thread is off its core.
    static constexpr int ReadingSockets = 8;

    bool openReading(int bufferRequest) override;
    void closeReading() override;
    int readPending(int most, const Sink &sink) override;
    void waitReadable(int ms) override;
    bool isReading() const override { return bound.load(); }
    bool isPortBusy() const override { return portBusy.load(); }
    int grantedReceiveBuffer() const override { return grantedBuffer.load(); }
    int readingSockets() const override { return socketCount.load(); }

    // Readers open now (any thread).
    int openReaders() const;
    // Datagrams sent from a socket bound for the moment because nothing
    // read the port (any thread).
    qint64 momentarySends() const { return momentary.load(); }

private:
    class Reader;
    friend class Reader;
    void addReaderSocket(qintptr fd);
    void removeReaderSocket(qintptr fd);
    // Sends on `fd`; false when it failed. Under `sendMutex`.
    bool sendOn(qintptr fd, const QByteArray &datagram, const QHostAddress &to, quint16 port);

    const quint16 localPort;
    QElapsedTimer clock;

    // Descriptors datagrams may leave from: the reading sockets' first (or
    // the single fallback socket) and the readers' sockets, newest last.
    mutable std::mutex sendMutex;
    qintptr readingFd = -1;
    QList<qintptr> readerFds;

    // The discovery cycle's reading sockets (poll thread). Where the group
    // cannot open, one QUdpSocket reads alone.
    BatchReceive::PortGroup group;
    std::unique_ptr<QUdpSocket> single;
    std::atomic<qint64> momentary{0};
    std::atomic<bool> bound{false};
    std::atomic<bool> portBusy{false};
    std::atomic<int> grantedBuffer{0};
    std::atomic<int> socketCount{0};
};
