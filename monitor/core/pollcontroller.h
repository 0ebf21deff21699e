#pragma once

#include "model/devices/deviceid.h"
#include "monitor/core/portlease.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class DeviceList;
class QThread;

// Polling: one discovery cycle per run of the poll thread "mythread", into
// which the device list moves. Each start of the thread runs the cycle in
// the thread and asks for the window's refresh (`refreshDue`); the refresh
// ends the thread's run (`endRefresh`), and its end starts it again while
// polling is wanted.
//
// One path starts and stops it: `isActive` says whether the next cycle may
// follow, and only `resume` and the thread's end start the thread. A restart
// already on its way when polling stops finds the flag cleared, or (if it
// started the thread first) a refresh that ends the thread at once, so a
// later resume always finds a thread it can start.
//
// It also lends port 6454's replies (`lease`): while a lease lives no cycle
// runs and the link's reading sockets are closed; dropping the last one
// lets polling read and run again.
//
// GUI thread only.
class PollController : public QObject
{
    Q_OBJECT

public:
    // `threadOwner` owns the poll thread and must outlive the list, which
    // lives in that thread (the thread object goes after the list).
    PollController(DeviceList &list, QObject *threadOwner, QObject *parent = nullptr);
    ~PollController() override;

    // Makes the poll thread for cycles on `adapter` (once), counts from zero
    // and resumes polling. Nothing while phantom mode pauses it.
    void start(const QString &adapter);
    // Low level: no cycle follows the running one until `resume`, which
    // starts the thread again (never while a lease lives). Neither touches
    // polling while phantom mode has paused it.
    void suspend();
    void resume();
    // Stops the thread from restarting itself, asks it to end and waits.
    // Polling stays paused afterwards when `pause` is set (the window closes).
    void finish(QDeadlineTimer deadline);

    // Phantom mode: every device silent at once, no cycle until switched off.
    // Switching off binds again (or leaves that to the lease's end); the
    // caller then starts polling.
    void pauseForPhantom();
    void endPhantom();
    bool isPaused() const { return paused; }
    void setPaused(bool pause) { paused = pause; }
    bool isActive() const { return active; }

    // The window's refresh: false when it must not run now (paused, lent, or
    // the thread asked to end); the thread's run is then ended already.
    // Otherwise it counts the cycle.
    bool beginRefresh();
    void endRefresh();
    int cycleCount() const { return cycles; }

    std::unique_ptr<PortLease> lease() { return lender.take(); }
    bool isPortLent() const { return lender.isLent(); }
    // The cycle serial (`Locked::cycleSerial`) at which polling last ran
    // again after a lease: what the devices changed while the port was
    // lent is known only from replies decoded after it. None while no
    // lease has stopped polling.
    std::optional<quint64> leaseEnded() const { return leaseEnd; }

    // Whether the full reply of the listed device with this id was ever
    // decoded: no maker packet goes to a device before that.
    bool makerReplyDecoded(DeviceId id) const;

    QThread *thread() const { return pollThread; }
    // A thread made elsewhere stands in for the poll thread (tests: one that
    // only counts its runs); not owned, null lets it go again.
    void adoptThread(QThread *thread) { pollThread = thread; }

signals:
    // A cycle has started in the poll thread: the window shows what the
    // earlier cycles left, then calls endRefresh.
    void refreshDue();

private:
    void createThread(const QString &adapter);
    // Releases the port, ends the poll thread's run and closes the reading
    // sockets here, posting nothing to the thread. False when the thread
    // did not end by `deadline` (the sockets then stay with it).
    bool stopThread(QDeadlineTimer deadline);
    void lendPort();
    void takePortBack();

    DeviceList &list;
    QObject *threadOwner = nullptr;
    QThread *pollThread = nullptr;
    int cycles = 0;
    // Whether a cycle may follow the running one.
    bool active = false;
    // Phantom mode (or the window closing).
    bool paused = false;
    // Whether polling runs again when the last lease is dropped.
    bool resumeAfterLease = false;
    std::optional<quint64> leaseEnd;
    PortLender lender{[this] { lendPort(); }, [this] { takePortBack(); }};
};
