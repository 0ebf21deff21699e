#pragma once

// One simulated device on loopback and the poll thread's device list
// reading it, for the loopback tests that send an Update and then compare
// the device's own reply bytes.

#include "poller.h"

#include "model/devices/clone.h"
#include "model/net/udpartnetlink.h"
#include "monitor/core/editablecopies.h"
#include "sim/quvreply_encoder.h"
#include "sim/simnetwork.h"

#include <QHostAddress>
#include <QStringList>
#include <QtTest>

#include <functional>
#include <memory>

struct SimRig
{
    SimNetwork net;
    SimDevice *sim = nullptr;
    QString ip;
    UdpArtNetLink link;
    std::unique_ptr<Poller> poller;

    bool start(const SimDeviceState &device)
    {
        if (!net.start())
            return false;
        sim = net.addDevice(device);
        if (!sim)
            return false;
        ip = sim->ip();
        poller = std::make_unique<Poller>(DiscoveryTimings{20, 150, 300}, &link);
        return true;
    }
    void cycles(int n)
    {
        for (int c = 0; c < n; ++c) {
            poller->cycle();
            QTRY_COMPARE_WITH_TIMEOUT(poller->done.load(), poller->queued, 60000);
        }
    }
    // The listed device once its full reply was decoded.
    std::unique_ptr<Device> snapshot()
    {
        auto locked = poller->list->lock();
        Device *d = locked.findByIP(ip);
        return std::unique_ptr<Device>(d && d->getQuvReply_decoded() > 0 ? cloneDevice(d) : nullptr);
    }
    bool cyclesUntil(const std::function<bool()> &done, int ms = 60000)
    {
        return poller->cyclesUntil(done, ms);
    }
    bool waitDecoded()
    {
        return cyclesUntil([this] { return snapshot() != nullptr; });
    }
    // The full reply the device would send now, from its own state.
    QByteArray deviceReply() const
    {
        const SimDeviceState s = sim->state();
        return SimQuvReply::encodeReply(s.quv, QHostAddress(ip), s.quvReplyLength);
    }
    // The entry of the listed device, marked for settings.
    CopyHandle settingsCopy(EditableCopies &copies, bool compareMode = false)
    {
        auto locked = poller->list->lock();
        Device *live = locked.findByIP(ip);
        if (!live || !copies.copyFor(locked, live, compareMode))
            return {};
        const CopyHandle handle = copies.find(locked.idOf(live))->handle();
        copies.mark(handle, false, true);
        return handle;
    }
};

// "offset: before -> after" for every byte that differs.
inline QString differingOffsets(const QByteArray &a, const QByteArray &b)
{
    QStringList out;
    for (int i = 0; i < a.size() && i < b.size(); ++i) {
        if (a.at(i) != b.at(i))
            out << QStringLiteral("%1: %2 -> %3").arg(i).arg(quint8(a.at(i))).arg(quint8(b.at(i)));
    }
    if (a.size() != b.size())
        out << QStringLiteral("length %1 -> %2").arg(a.size()).arg(b.size());
    return out.join(QStringLiteral(", "));
}
