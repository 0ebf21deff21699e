#include "monitor/core/pollcontroller.h"

#include "model/devices/device.h"
#include "model/discovery/devicelist.h"

#include <QThread>

namespace {

// Longest a lease waits for the poll thread; a cycle ends within a wait
// slice once the port is released, so this is reached only by a hang.
constexpr int LeaseWaitMs = 5000;

} // namespace

PollController::PollController(DeviceList &deviceList, QObject *owner, QObject *parent)
    : QObject(parent)
    , list(deviceList)
    , threadOwner(owner)
{
}

PollController::~PollController()
{
    // The cycle works on the list; it ends before the list does.
    finish(QDeadlineTimer(QDeadlineTimer::Forever));
}

void PollController::start(const QString &adapter)
{
    if (paused)
        return;
    if (!pollThread)
        createThread(adapter);
    cycles = 0;
    resume();
}

void PollController::createThread(const QString &adapter)
{
    pollThread = new QThread(threadOwner);
    pollThread->setObjectName(QStringLiteral("mythread"));
    DeviceList *devices = &list;
    // Queued to the window first, so the window shows what earlier cycles
    // left while this one pauses.
    connect(pollThread, &QThread::started, this, &PollController::refreshDue);
    // The cycle runs in the poll thread as soon as it starts, before its
    // event loop: a quit asked for meanwhile ends the thread after this
    // cycle, never instead of it.
    connect(pollThread, &QThread::started, devices, [devices, adapter] { devices->refresh(adapter); },
            Qt::DirectConnection);
    connect(pollThread, &QThread::finished, this, [this] {
        if (active && !paused && pollThread && !pollThread->isRunning() && !pollThread->isInterruptionRequested())
            pollThread->start();
    });
    list.moveToThread(pollThread);
}

void PollController::resume()
{
    if (lender.isLent()) {
        // Whoever holds the port gives it back first.
        resumeAfterLease = true;
        return;
    }
    if (!pollThread || paused)
        return;
    active = true;
    // A thread still running (its cycle, or a restart that was under way)
    // ends at its refresh and is started again from its end.
    if (!pollThread->isRunning())
        pollThread->start();
}

void PollController::suspend()
{
    active = false;
    resumeAfterLease = false;
    if (pollThread && pollThread->isRunning())
        pollThread->quit();
}

void PollController::finish(QDeadlineTimer deadline)
{
    if (!pollThread)
        return;
    // Without this the thread's own restart would start the next cycle
    // (and a new start clears the interruption request).
    disconnect(pollThread, &QThread::finished, nullptr, nullptr);
    pollThread->requestInterruption();
    if (!stopThread(deadline))
        qWarning("The poll thread did not end in time");
}

bool PollController::stopThread(QDeadlineTimer deadline)
{
    // Ends a running cycle's pause and reply wait at once. The socket is
    // closed here once the thread has ended: a close posted to the thread
    // could reach it while it ends, after its event dispatcher is gone.
    list.releasePort(DeviceList::Closer::Caller);
    if (pollThread) {
        pollThread->quit();
        if (!pollThread->wait(deadline))
            return false;
    }
    list.closePort();
    return true;
}

void PollController::pauseForPhantom()
{
    // The running cycle ends at once and decodes nothing more.
    if (!stopThread(QDeadlineTimer(LeaseWaitMs)))
        qWarning("The poll thread did not give port 6454 back in time");
}

void PollController::endPhantom()
{
    paused = false;
    // While the port is lent, giving it back binds and resumes.
    if (!lender.isLent())
        list.requestBind();
}

bool PollController::beginRefresh()
{
    if (paused || lender.isLent() || (pollThread && pollThread->isInterruptionRequested())) {
        // A restart that was already on its way when polling stopped (or the
        // port was lent) ends here instead of leaving the thread idle.
        endRefresh();
        return false;
    }
    ++cycles;
    return true;
}

void PollController::endRefresh()
{
    if (pollThread)
        pollThread->quit();
}

bool PollController::makerReplyDecoded(DeviceId id) const
{
    auto locked = list.lock();
    const Device *live = locked.find(id);
    return live && live->getQuvReply_decoded() > 0;
}

void PollController::lendPort()
{
    resumeAfterLease = active;
    active = false;
    if (!stopThread(QDeadlineTimer(LeaseWaitMs)) || list.isBound())
        qWarning("The poll thread did not give port 6454 back in time");
}

void PollController::takePortBack()
{
    if (paused)
        return;
    list.requestBind();
    if (resumeAfterLease) {
        resumeAfterLease = false;
        leaseEnd = list.lock().cycleSerial();
        resume();
    }
}
