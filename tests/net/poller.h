#pragma once

// The poll thread and its device list on adapter "lo", as the main window
// runs them, for the network tests.

#include "model/discovery/devicelist.h"
#include "model/discovery/queuedcall.h"

#include <QMetaObject>
#include <QString>
#include <QThread>

#include <atomic>

inline const QString LoopbackAdapter = QStringLiteral("lo");

class Poller
{
public:
    // `link`: the list reads and polls through it (the shared link when
    // null); it outlives the poller.
    explicit Poller(const DiscoveryTimings &t = {20, 150, 300}, ArtNetLink *link = nullptr)
        : list(link ? new DeviceList(*link) : new DeviceList)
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

    DeviceList *list;
    QThread thread;
    std::atomic<int> done{0};
    int queued = 0;
};
