#pragma once

#include "simnetwork.h"

#include "model/discovery/queuedcall.h"

#include <QObject>
#include <QThread>

#include <functional>

// Simulated devices answering from a thread of their own, for code under
// test that blocks its own thread while it waits (the firmware upload).
// Everything that touches the devices runs through `call`.
class SimThread
{
public:
    SimThread()
    {
        anchor.moveToThread(&thread);
        thread.start();
        call([this] {
            net = new SimNetwork;
            started = net->start();
        });
    }
    ~SimThread()
    {
        call([this] { delete net; });
        thread.quit();
        thread.wait();
    }
    SimThread(const SimThread &) = delete;
    SimThread &operator=(const SimThread &) = delete;

    // Runs f in the devices' thread and waits for it.
    void call(const std::function<void()> &f)
    {
        QueuedCall::invoke(&anchor, f, Qt::BlockingQueuedConnection);
    }

    // Adds a device; its address, or an empty text when it could not bind.
    QString add(const SimDeviceState &state)
    {
        QString ip;
        call([&] {
            if (SimDevice *d = net->addDevice(state))
                ip = d->ip();
        });
        return ip;
    }

    // A copy of a device's state, read in the devices' thread.
    SimDeviceState state(const QString &ip)
    {
        SimDeviceState s;
        call([&] {
            if (SimDevice *d = net->device(ip))
                s = d->state();
        });
        return s;
    }

    // Changes a device's state in the devices' thread.
    void change(const QString &ip, const std::function<void(SimDeviceState &)> &f)
    {
        call([&] {
            if (SimDevice *d = net->device(ip))
                f(d->state());
        });
    }

    // Every datagram waiting for the devices handled now (see
    // SimNetwork::takePending).
    void takePending()
    {
        call([this] { net->takePending(); });
    }

    bool started = false;

private:
    QThread thread;
    QObject anchor;
    SimNetwork *net = nullptr;
};
