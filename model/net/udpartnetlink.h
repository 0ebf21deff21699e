#pragma once

#include "model/net/artnetlink.h"

#include <QElapsedTimer>

// The real link: datagrams leave from UDP port 6454 of every IPv4 address
// (shared with the reading sockets); its clock is the system's monotonic one.
class UdpArtNetLink : public ArtNetLink
{
    Q_OBJECT

public:
    explicit UdpArtNetLink(QObject *parent = nullptr);

    bool send(const QByteArray &datagram, const QHostAddress &to, quint16 port = ArtNet::Port) override;
    qint64 now() const override;
    void after(int ms, QObject *context, std::function<void()> action) override;

private:
    QElapsedTimer clock;
};
