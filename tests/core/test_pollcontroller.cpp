// Polling and the leases of port 6454 without a window, over a link without
// sockets: the thread's runs, a lease stopping them, its end resuming them,
// phantom mode keeping them off, the end posting nothing to the thread.

#include "model/devices/products.h"
#include "model/discovery/devicelist.h"
#include "model/discovery/queuedcall.h"
#include "monitor/core/pollcontroller.h"
#include "sim/fakeartnetlink.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>

class TestPollController : public QObject
{
    Q_OBJECT
private slots:
    void cyclesRunAndCount();
    void leaseStopsAndItsEndResumes();
    void phantomKeepsPollingOff();
    void makerReplyDecoded();
    void finishPostsNothing_data();
    void finishPostsNothing();
};

namespace {

// The list counts the calls that reach it through its thread's event loop.
class CountingList : public DeviceList
{
public:
    using DeviceList::DeviceList;
    std::atomic<int> calls{0};

    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::MetaCall)
            calls.fetch_add(1);
        return DeviceList::event(e);
    }
};

// The window's part of a cycle: every refresh it is asked for ends the run
// (unless `endRuns` is cleared: the thread then idles in its loop).
struct Fixture
{
    FakeArtNetLink link;
    QObject owner;
    CountingList list{link};
    PollController poll{list, &owner};
    int refreshed = 0;
    bool endRuns = true;

    Fixture()
    {
        list.setTimings({5, 5, 5});
        QObject::connect(&poll, &PollController::refreshDue, &poll, [this] {
            if (poll.beginRefresh()) {
                ++refreshed;
                if (endRuns)
                    poll.endRefresh();
            }
        });
    }
    ~Fixture() { poll.finish(QDeadlineTimer(QDeadlineTimer::Forever)); }
};

} // namespace

void TestPollController::cyclesRunAndCount()
{
    Fixture f;
    QVERIFY(!f.poll.thread());
    f.poll.start(QStringLiteral("lo"));
    QVERIFY(f.poll.thread());
    QCOMPARE(f.poll.thread()->objectName(), QStringLiteral("mythread"));
    QCOMPARE(f.poll.thread()->parent(), &f.owner);
    QVERIFY(f.poll.isActive());
    QTRY_VERIFY(f.poll.cycleCount() >= 3);
    QCOMPARE(f.refreshed, f.poll.cycleCount());

    // Suspended: the running cycle is the last one.
    f.poll.suspend();
    QVERIFY(!f.poll.isActive());
    QTRY_VERIFY(!f.poll.thread()->isRunning());
    const int stopped = f.poll.cycleCount();
    f.poll.resume();
    QTRY_VERIFY(f.poll.cycleCount() >= stopped + 2);
}

void TestPollController::leaseStopsAndItsEndResumes()
{
    Fixture f;
    f.poll.start(QStringLiteral("lo"));
    QTRY_VERIFY(f.poll.cycleCount() >= 1);

    std::unique_ptr<PortLease> outer = f.poll.lease();
    QVERIFY(f.poll.isPortLent());
    // Taking the first lease waits for the poll thread.
    QVERIFY(!f.poll.thread()->isRunning());
    QVERIFY(!f.poll.isActive());
    QVERIFY(!f.poll.beginRefresh());
    const int frozen = f.poll.cycleCount();

    // A nested lease; resuming meanwhile waits for the last one to go.
    std::unique_ptr<PortLease> inner = f.poll.lease();
    f.poll.resume();
    QVERIFY(!f.poll.isActive());
    inner.reset();
    QVERIFY(f.poll.isPortLent());
    QVERIFY(!f.poll.thread()->isRunning());
    QCOMPARE(f.poll.cycleCount(), frozen);

    outer.reset();
    QVERIFY(!f.poll.isPortLent());
    QVERIFY(f.poll.isActive());
    QTRY_VERIFY(f.poll.cycleCount() >= frozen + 2);
}

void TestPollController::phantomKeepsPollingOff()
{
    Fixture f;
    f.poll.setPaused(true);
    f.poll.start(QStringLiteral("lo"));
    QVERIFY(!f.poll.thread());
    QVERIFY(!f.poll.isActive());

    f.poll.endPhantom();
    QVERIFY(!f.poll.isPaused());
    f.poll.start(QStringLiteral("lo"));
    QTRY_VERIFY(f.poll.cycleCount() >= 1);

    // Switched on while polling: the run ends and no refresh counts.
    f.poll.pauseForPhantom();
    f.poll.suspend();
    f.poll.setPaused(true);
    QTRY_VERIFY(!f.poll.thread()->isRunning());
    f.poll.resume();
    QVERIFY(!f.poll.isActive());
    QVERIFY(!f.poll.thread()->isRunning());
}

void TestPollController::makerReplyDecoded()
{
    FakeArtNetLink link;
    QObject owner;
    DeviceList list(link);
    PollController poll(list, &owner);
    auto *node = new Quennic;
    node->setIP(QStringLiteral("10.0.0.1"));
    node->setMAC(QStringLiteral("00:50:c2:00:00:01"));
    auto *other = new Quennic;
    other->setIP(QStringLiteral("10.0.0.10"));
    other->setMAC(QStringLiteral("00:50:c2:00:00:02"));
    other->setQuvReply_decoded(1);
    DeviceId id;
    DeviceId otherId;
    {
        auto locked = list.lock();
        locked.append(node);
        locked.append(other);
        id = locked.idOf(node);
        otherId = locked.idOf(other);
        QCOMPARE(locked.removeIf([other](const Device &d) { return &d == other; }).size(), 1);
    }
    QVERIFY(!id.isNull());
    QVERIFY(!poll.makerReplyDecoded(id));
    node->setQuvReply_decoded(1);
    QVERIFY(poll.makerReplyDecoded(id));
    // The same device after an address change; none for a device that left the list.
    node->setIP(QStringLiteral("10.0.0.2"));
    QVERIFY(poll.makerReplyDecoded(id));
    QVERIFY(!poll.makerReplyDecoded(otherId));
    QVERIFY(!poll.makerReplyDecoded(DeviceId()));
}

enum class ThreadAt { Pause, Loop, Ended };
Q_DECLARE_METATYPE(ThreadAt)

void TestPollController::finishPostsNothing_data()
{
    QTest::addColumn<ThreadAt>("at");
    QTest::newRow("in a cycle's pause") << ThreadAt::Pause;
    QTest::newRow("in its loop after a cycle") << ThreadAt::Loop;
    QTest::newRow("ended between two runs") << ThreadAt::Ended;
}

// The window's end stops the poll thread with nothing posted to it: a call
// posted to a thread whose run is ending can reach its event dispatcher
// after the thread deleted it. Whatever had been posted is seen when the
// thread runs its loop again afterwards.
void TestPollController::finishPostsNothing()
{
    QFETCH(ThreadAt, at);
    Fixture f;
    QThread *thread = nullptr;
    if (at == ThreadAt::Pause) {
        // A pause only a hang outlasts.
        f.list.setTimings({600000, 600000, 5});
        f.poll.start(QStringLiteral("lo"));
        thread = f.poll.thread();
        QTRY_COMPARE(f.refreshed, 1);
        QVERIFY(thread->isRunning());
    } else if (at == ThreadAt::Loop) {
        f.endRuns = false;
        f.poll.start(QStringLiteral("lo"));
        thread = f.poll.thread();
        QTRY_COMPARE(f.refreshed, 1);
        // Reached once the cycle has returned and the loop runs.
        std::atomic<bool> looping{false};
        QueuedCall::invoke(&f.list, [&looping] { looping = true; }, Qt::QueuedConnection);
        QTRY_VERIFY(looping.load());
        QVERIFY(thread->isRunning());
    } else {
        f.poll.start(QStringLiteral("lo"));
        thread = f.poll.thread();
        QTRY_VERIFY(f.refreshed >= 1);
        f.poll.suspend();
        QTRY_VERIFY(thread->isFinished());
    }
    const int before = f.list.calls.load();

    f.poll.finish(QDeadlineTimer(QDeadlineTimer::Forever));
    QVERIFY(thread->isFinished());
    QVERIFY(f.list.isPortReleased());
    QVERIFY(!f.list.isBound());

    // One more run of the thread's loop delivers what was posted before
    // the probe.
    std::atomic<int> seen{-1};
    // The restart asks for a refresh too; were it to end the run, the loop
    // could end before it delivers the probe.
    f.endRuns = false;
    thread->start();
    QueuedCall::invoke(&f.list, [&f, &seen] { seen = f.list.calls.load(); }, Qt::QueuedConnection);
    QTRY_VERIFY(seen.load() >= 0);
    thread->quit();
    QVERIFY(thread->wait(QDeadlineTimer(QDeadlineTimer::Forever)));
    // The probe alone.
    QCOMPARE(seen.load() - before, 1);
}

QTEST_GUILESS_MAIN(TestPollController)
#include "test_pollcontroller.moc"
