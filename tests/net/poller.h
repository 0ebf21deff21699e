#pragma once

// The poll thread and its device list on adapter "lo", as the main window
// runs them, for the network tests.

#include "model/discovery/devicelist.h"
#include "model/discovery/queuedcall.h"
#include "model/net/udpartnetlink.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QString>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

inline const QString LoopbackAdapter = QStringLiteral("lo");

class Poller
{
public:
    // `link`: the list reads and polls through it; it outlives the poller.
    // Null: a real link of the poller's own on port 6454.
    explicit Poller(const DiscoveryTimings &t = {20, 150, 300}, ArtNetLink *link = nullptr)
        : ownLink(link ? nullptr : std::make_unique<UdpArtNetLink>())
        , list(new DeviceList(link ? *link : *ownLink))
    {
        list->setTimings(t);
        list->moveToThread(&thread);
        thread.start();
    }
    ~Poller()
    {
        list->releasePort();
        // A released cycle closes a socket left open and returns at once.
        QMetaObject::invokeMethod(list, "refresh", Qt::BlockingQueuedConnection,
                                  Q_ARG(QString, LoopbackAdapter));
        thread.quit();
        thread.wait();
        delete list;
    }
    Poller(const Poller &) = delete;
    Poller &operator=(const Poller &) = delete;

    // Queues one cycle; `done` counts finished cycles.
    void cycle()
    {
        QMetaObject::invokeMethod(list, "refresh", Qt::QueuedConnection, Q_ARG(QString, LoopbackAdapter));
        QueuedCall::invoke(list, [this] { ++done; }, Qt::QueuedConnection);
        ++queued;
    }

    // Runs one cycle after another until `done`, for as long as only a
    // hang takes: a reply can come late on a busy machine, so no count of
    // cycles will do. Events run meanwhile, so that simulated devices in
    // the caller's thread answer.
    bool cyclesUntil(const std::function<bool()> &done, int ms = 60000)
    {
        QDeadlineTimer deadline(ms);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            cycle();
            if (!QTest::qWaitFor([this] { return this->done.load() == queued; }, int(deadline.remainingTime())))
                return false;
        }
        return true;
    }

private:
    std::unique_ptr<UdpArtNetLink> ownLink;

public:
    DeviceList *list;
    QThread thread;
    std::atomic<int> done{0};
    int queued = 0;
};
