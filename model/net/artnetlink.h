#pragma once

#include "model/wire/artaddress.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>

#include <functional>

// The program's one end of UDP port 6454. Everything that talks Art-Net or
// the maker's packets to devices sends through a link, so every datagram
// leaves from source port 6454 whoever sends it, and the time the callers
// wait on comes from the same place.
//
// The real link (UdpArtNetLink) binds the port; a fake one in the tests
// records what is sent, hands in what a device would answer and moves its
// clock by hand, so controllers are tested without a socket or a sleep.
class ArtNetLink : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ArtNetLink() override = default;

    // One datagram to `to`:`port` from local port 6454. Any thread. False
    // when it could not be sent (no address, no route, no socket).
    virtual bool send(const QByteArray &datagram, const QHostAddress &to, quint16 port = ArtNet::Port) = 0;

    // Milliseconds on a monotonic clock (only differences mean anything).
    virtual qint64 now() const = 0;

    // Runs `action` in `context`'s thread once `ms` have passed on this
    // link's clock; dropped when `context` is destroyed first.
    virtual void after(int ms, QObject *context, std::function<void()> action) = 0;

    // The link the process talks through: the one installed last, else a
    // real one made on first use. Code without an owner to hand it a link
    // (a device's own ArtAddress command) sends through this.
    static ArtNetLink &shared();
    // Installs `link` (not owned; null goes back to the real one). Tests
    // install a fake for their duration.
    static void setShared(ArtNetLink *link);

signals:
    // A datagram the link read on port 6454 for whoever reads the replies
    // now (the link's own thread).
    void received(const QByteArray &datagram, const QHostAddress &sender);
};
