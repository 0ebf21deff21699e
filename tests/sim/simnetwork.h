#pragma once

#include "simdevice.h"

#include <QList>
#include <QObject>

#include <memory>

class QUdpSocket;

// Simulated devices on loopback. Each device binds its own 127.0.x.y:6454;
// one shared listener on 127.255.255.255:6454 takes the broadcasts for all
// of them, which keeps a thousand devices within the open-file limit. Lives
// in the thread that creates it and answers from its event loop.
class SimNetwork : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *BroadcastAddress = "127.255.255.255";

    explicit SimNetwork(QObject *parent = nullptr);
    ~SimNetwork() override;

    // Binds the broadcast listener; false when it cannot.
    bool start();
    // Adds and binds a device; null when its address cannot be bound.
    SimDevice *addDevice(const SimDeviceState &state);

    const QList<SimDevice *> &devices() const { return list; }
    SimDevice *device(const QString &ip) const;
    int repliesSent() const;

    // Every datagram waiting for the listener or a device handled now (see
    // SimDevice::takePending).
    void takePending();

private:
    void readBroadcasts();

    std::unique_ptr<QUdpSocket> listener;
    QList<SimDevice *> list;
};
