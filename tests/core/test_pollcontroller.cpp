// Polling and the leases of port 6454 without a window, over a link without
// sockets: the thread's runs, a lease stopping them, its end resuming them,
// phantom mode keeping them off.

#include "model/devices/products.h"
#include "model/discovery/devicelist.h"
#include "monitor/core/pollcontroller.h"
#include "sim/fakeartnetlink.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

class TestPollController : public QObject
{
    Q_OBJECT
private slots:
    void cyclesRunAndCount();
    void leaseStopsAndItsEndResumes();
    void phantomKeepsPollingOff();
    void makerReplyDecoded();
};

namespace {

// The window's part of a cycle: every refresh it is asked for ends the run.
struct Fixture
{
    FakeArtNetLink link;
    QObject owner;
    DeviceList list{link};
    PollController poll{list, &owner};
    int refreshed = 0;

    Fixture()
    {
        list.setTimings({5, 5, 5});
        QObject::connect(&poll, &PollController::refreshDue, &poll, [this] {
            if (poll.beginRefresh()) {
                ++refreshed;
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

QTEST_GUILESS_MAIN(TestPollController)
#include "test_pollcontroller.moc"
