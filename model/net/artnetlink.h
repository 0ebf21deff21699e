#pragma once

#include "model/net/artnetreader.h"
#include "model/wire/artaddress.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <functional>
#include <memory>

// The program's one end of UDP port 6454. Everything that talks Art-Net or
// the maker's packets to devices sends through a link, so every datagram
// leaves from source port 6454 whoever sends it, and the time the callers
// wait on comes from the same place.
//
// The real link (UdpArtNetLink) binds the port; a fake one in the tests
// records what is sent, hands in what a device would answer and moves its
// clock by hand, so controllers are tested without a socket or a sleep.
// There is no process-wide link: `main` makes the real one and hands it to
// the session, which hands it on to whatever sends.
//
// The replies on the port have one reader at a time: the poll thread's
// discovery cycle (the reading sockets below), or, while the port is lent,
// the lease holder through a reader (`openReader`).
class ArtNetLink : public QObject
{
    Q_OBJECT

public:
    using Sink = std::function<void(const QByteArray &data, const QHostAddress &sender)>;

    using QObject::QObject;
    ~ArtNetLink() override = default;

    // One datagram to `to`:`port` from local port 6454. Any thread. False
    // when it could not be sent (no address, no route, no socket).
    virtual bool send(const QByteArray &datagram, const QHostAddress &to, quint16 port = ArtNet::Port) = 0;

    // The local port datagrams leave from and replies are read on.
    virtual quint16 port() const { return ArtNet::Port; }

    // Milliseconds on a monotonic clock (only differences mean anything).
    virtual qint64 now() const = 0;

    // Runs `action` in `context`'s thread once `ms` have passed on this
    // link's clock; dropped when `context` is destroyed first.
    virtual void after(int ms, QObject *context, std::function<void()> action) = 0;

    // A reader of the replies for a lease holder, in the calling thread;
    // closed when destroyed. Open one only while the discovery cycle's
    // reading sockets are closed (the port is lent).
    virtual std::unique_ptr<ArtNetReader> openReader() = 0;

    // The discovery cycle's reading sockets, used by the poll thread only
    // (opening, reading, closing); the state queries answer in any thread.
    // A link without sockets (the fake) reads nothing here.
    //
    // Opens them unless open, asking `bufferRequest` bytes of receive
    // buffer each (one attempt); false when the port is taken.
    virtual bool openReading(int bufferRequest)
    {
        Q_UNUSED(bufferRequest);
        return false;
    }
    virtual void closeReading() { }
    // Hands up to `most` pending datagrams to `sink` without blocking;
    // returns how many were taken from the sockets.
    virtual int readPending(int most, const Sink &sink)
    {
        Q_UNUSED(most);
        Q_UNUSED(sink);
        return 0;
    }
    // Waits up to `ms` for the reading sockets to be readable.
    virtual void waitReadable(int ms) { Q_UNUSED(ms); }
    // True while the reading sockets are bound.
    virtual bool isReading() const { return false; }
    // True after the last attempt to open them failed because another
    // program holds the port; false after one succeeded.
    virtual bool isPortBusy() const { return false; }
    // Receive buffer granted each reading socket, and how many there are.
    virtual int grantedReceiveBuffer() const { return 0; }
    virtual int readingSockets() const { return 0; }

signals:
    // A datagram the link read on port 6454 for whoever reads the replies
    // now (the link's own thread). The fake link emits it for what a test
    // injects; the real one hands its replies to the reading sockets or a
    // reader.
    void received(const QByteArray &datagram, const QHostAddress &sender);
};
