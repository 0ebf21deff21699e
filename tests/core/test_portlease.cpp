// Leases of port 6454: the owner's lend step runs when the first lease is
// taken, its give-back step when the last one is dropped, in any order of
// dropping; a lease that outlives its lender does nothing.

#include "monitor/core/portlease.h"

#include <QtTest>

#include <memory>
#include <vector>

class TestPortLease : public QObject
{
    Q_OBJECT
private slots:
    void nested_data();
    void nested();
    void leaseTakenWhileLending();
    void outlivesLender();
};

void TestPortLease::nested_data()
{
    QTest::addColumn<int>("leases");
    QTest::addColumn<QList<int>>("dropOrder");
    QTest::newRow("one") << 1 << QList<int>{0};
    QTest::newRow("two, inner first") << 2 << QList<int>{1, 0};
    QTest::newRow("two, outer first") << 2 << QList<int>{0, 1};
    QTest::newRow("three, middle first") << 3 << QList<int>{1, 2, 0};
}

void TestPortLease::nested()
{
    QFETCH(int, leases);
    QFETCH(QList<int>, dropOrder);
    QStringList steps;
    PortLender lender([&] { steps << "lend"; }, [&] { steps << "back"; });
    QVERIFY(!lender.isLent());
    std::vector<std::unique_ptr<PortLease>> held;
    for (int i = 0; i < leases; ++i) {
        held.push_back(lender.take());
        QCOMPARE(lender.count(), i + 1);
        QCOMPARE(steps, QStringList{"lend"});
    }
    for (int k = 0; k < dropOrder.size(); ++k) {
        held[size_t(dropOrder[k])].reset();
        QCOMPARE(lender.count(), leases - k - 1);
        const bool last = k == dropOrder.size() - 1;
        const QStringList expected = last ? QStringList{"lend", "back"} : QStringList{"lend"};
        QCOMPARE(steps, expected);
    }
    // Lending again runs both steps again.
    lender.take().reset();
    QCOMPARE(steps, (QStringList{"lend", "back", "lend", "back"}));
}

// The lend step may run events in which another lease is taken and dropped:
// that one neither lends nor gives back.
void TestPortLease::leaseTakenWhileLending()
{
    int lends = 0;
    int backs = 0;
    std::unique_ptr<PortLender> lender;
    lender = std::make_unique<PortLender>(
        [&] {
            ++lends;
            lender->take().reset();
        },
        [&] { ++backs; });
    auto lease = lender->take();
    QCOMPARE(lends, 1);
    QCOMPARE(backs, 0);
    QVERIFY(lender->isLent());
    lease.reset();
    QCOMPARE(backs, 1);
}

void TestPortLease::outlivesLender()
{
    int backs = 0;
    std::unique_ptr<PortLease> lease;
    {
        PortLender lender([] {}, [&] { ++backs; });
        lease = lender.take();
    }
    lease.reset();
    QCOMPARE(backs, 0);
}

QTEST_GUILESS_MAIN(TestPortLease)
#include "test_portlease.moc"
