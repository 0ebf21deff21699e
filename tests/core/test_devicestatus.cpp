/*
 * Checks how a device's reply counter becomes a status icon and how it falls while the device
 * stays silent. iconFor() maps the counter to an icon, aged() lowers it, and addressedMask() tells
 * which list positions a poll cycle reached. Each is tested alone from tables or fixed values,
 * then silentDeviceRunsDown() chains them over many cycles.
 */
#include "model/devices/devicestatus.h"

#include <QtTest>

using DeviceStatus::Icon;

class TestDeviceStatus : public QObject
{
    Q_OBJECT
private slots:
    void icon_data();
    void icon();
    void aged_data();
    void aged();
    void silentDeviceRunsDown_data();
    void silentDeviceRunsDown();
    void addressedMask();
};

// Zero and below is blue, 1 is red, 2 to 5 is yellow, and 6 upwards is green; the rows cover both
// sides of each limit.
void TestDeviceStatus::icon_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<QString>("resource");
    const QString green = QStringLiteral(":/image/green.png");
    const QString yellow = QStringLiteral(":/image/yellow.png");
    const QString red = QStringLiteral(":/image/red.png");
    const QString blue = QStringLiteral(":/image/blue.png");
    const QList<std::pair<int, QString>> rows = {
        {-5, blue}, {-1, blue}, {0, blue}, {1, red},     {2, yellow}, {3, yellow},
        {4, yellow}, {5, yellow}, {6, green}, {7, green}, {11, green}, {12, green}, {13, green},
    };
    for (const auto &[c, r] : rows)
        QTest::addRow("%d", c) << c << r;
}

void TestDeviceStatus::icon()
{
    QFETCH(int, counter);
    QFETCH(QString, resource);
    QCOMPARE(DeviceStatus::iconResource(DeviceStatus::iconFor(counter)), resource);
    // Active means yellow or green: the limit of 2 is the same one that separates red from yellow.
    QCOMPARE(DeviceStatus::isActive(counter), counter >= 2);
}

// A counter loses one only when its device was addressed and it stands above 1. So 1 is the floor,
// and 0 or a negative value never changes.
void TestDeviceStatus::aged_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<bool>("addressed");
    QTest::addColumn<int>("after");
    QTest::newRow("12 addressed") << 12 << true << 11;
    QTest::newRow("12 not addressed") << 12 << false << 12;
    QTest::newRow("2 addressed falls to red") << 2 << true << 1;
    QTest::newRow("1 stays red") << 1 << true << 1;
    QTest::newRow("0 stays blue") << 0 << true << 0;
    QTest::newRow("negative untouched") << -3 << true << -3;
    QTest::newRow("5 not addressed") << 5 << false << 5;
}

void TestDeviceStatus::aged()
{
    QFETCH(int, counter);
    QFETCH(bool, addressed);
    QFETCH(int, after);
    QCOMPARE(DeviceStatus::aged(counter, addressed), after);
}

// A device answers once (counter 12) and then falls silent. Broadcast
// cycles address every position, unicast cycles one position each; the
// icon is taken before each refresh's aging.
void TestDeviceStatus::silentDeviceRunsDown_data()
{
    QTest::addColumn<bool>("broadcast");
    QTest::addColumn<int>("greens");
    QTest::addColumn<int>("yellows");
    // Broadcast: one aging per cycle, 12..6 green, 5..2 yellow.
    QTest::newRow("broadcast cycles") << true << 7 << 4;
    // Unicast over three devices, the watched one at position 1: aged on
    // every third cycle, so each counter is shown three times (12 twice,
    // before its first turn).
    QTest::newRow("unicast cycles, three devices") << false << 2 + 6 * 3 << 4 * 3;
}

void TestDeviceStatus::silentDeviceRunsDown()
{
    QFETCH(bool, broadcast);
    QFETCH(int, greens);
    QFETCH(int, yellows);
    const int listSize = 3;
    const int watched = 1;
    int counter = DeviceStatus::CounterOnReply;
    QList<Icon> shown;
    // Sixty cycles leave room for the red tail: the unicast row needs 20 green and 12 yellow
    // cycles, so red starts after 32.
    for (int cycle = 0; cycle < 60; ++cycle) {
        // In unicast the position is the cycle number modulo 3, so the watched device is polled in
        // cycles 1, 4, 7 and so on.
        const QList<int> polled = broadcast ? QList<int>{0, 1, 2} : QList<int>{cycle % listSize};
        const std::vector<bool> mask = DeviceStatus::addressedMask(polled, listSize);
        shown.append(DeviceStatus::iconFor(counter));
        counter = DeviceStatus::aged(counter, mask[watched]);
    }
    QList<Icon> expected;
    expected.fill(Icon::Green, greens);
    for (int i = 0; i < yellows; ++i)
        expected.append(Icon::Yellow);
    // Everything after the yellow run must be red, up to the last cycle shown.
    while (expected.size() < shown.size())
        expected.append(Icon::Red);
    QCOMPARE(shown, expected);
    QCOMPARE(counter, 1);
}

void TestDeviceStatus::addressedMask()
{
    // The order of positions does not matter, and 7 and -1 lie outside a list of four, so they are
    // ignored. An empty list gives an empty mask even when position 0 is asked for.
    const std::vector<bool> mask = DeviceStatus::addressedMask({2, 0, 7, -1}, 4);
    QCOMPARE(mask, (std::vector<bool>{true, false, true, false}));
    QVERIFY(DeviceStatus::addressedMask({0}, 0).empty());
}

QTEST_GUILESS_MAIN(TestDeviceStatus)
#include "test_devicestatus.moc"
