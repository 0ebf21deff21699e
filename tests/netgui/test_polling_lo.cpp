// The main window polling on adapter "lo": the real poll thread and device
// list, simulated devices at 127.0.x.y answering from the test thread's
// event loop. Status icons per refresh, aging by cycle kind, phantom mode,
// stopping between cycles, closing during a cycle, and closing in each state
// of the poll thread, again and again: the port released and the thread
// ended at once.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "model/devices/device.h"
#include "model/discovery/devicelist.h"
#include "model/discovery/queuedcall.h"
#include "model/devices/devicestatus.h"
#include "monitor/devicetree.h"
#include "sim/simnetwork.h"

#include <QtTest>

#include <QTabBar>
#include <QTabWidget>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QUdpSocket>

#include <atomic>
#include <memory>

using A = MainFrameAccess;
using Icon = DeviceStatus::Icon;

namespace {

const QString Adapter = QStringLiteral("lo");

// What the window showed for one device after one cycle.
struct Seen
{
    int refresh = 0;     // the window's refresh count at that time
    bool listed = false; // the device was in the list after the cycle
    int icon = -1;       // icon of its item, -1 without an item
};

int iconOf(QTreeWidget *tree, const QString &key)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == key)
            return tree->topLevelItem(i)->data(0, DeviceTree::StatusRole).toInt();
    return -1;
}

int refreshes(MainFrame &f)
{
    return A::pollCount(f);
}

// No socket holds port 6454.
bool portFree()
{
    QUdpSocket s;
    return s.bind(QHostAddress::AnyIPv4, 6454, QUdpSocket::DontShareAddress);
}

// Where the poll thread is when the window closes.
enum class ThreadAt { Pause, Loop, Ended };

// Waits without running the window's events (its refresh would end the
// thread's run, its restart start the next) until `done`; only a hang
// reaches the limit.
bool spinUntil(const std::function<bool()> &done)
{
    QDeadlineTimer limit(120000);
    while (!done()) {
        if (limit.hasExpired())
            return false;
        QThread::msleep(1);
    }
    return true;
}

} // namespace

class TestPollingLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void iconsFollowReplies();
    void agingByCycleKind();
    void phantomModeOnAndOff();
    void stopBetweenCycles_data();
    void stopBetweenCycles();
    void phantomDuringStart_data();
    void phantomDuringStart();
    void closeDuringCycle();
    void closeWithPollingOn_data();
    void closeWithPollingOn();

private:
    MainFrame *makeFrame(const DiscoveryTimings &t)
    {
        frame = std::make_unique<MainFrame>(link, nullptr);
        QMetaObject::invokeMethod(frame.get(), "adapterChosen", Q_ARG(QString, Adapter));
        A::deviceList(*frame).setTimings(t);
        frame->show();
        return frame.get();
    }

    QTemporaryDir dir;
    // The window's real link on port 6454; declared first, it outlives the window.
    UdpArtNetLink link;
    std::unique_ptr<MainFrame> frame;
};

void TestPollingLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_polling_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings().setValue(QStringLiteral("showDevcount"), true);
}

void TestPollingLo::cleanup()
{
    if (frame)
        frame->close();
    frame.reset();
}

// A device decoded in one cycle is shown at the next refresh, blue (a new
// device's counter is 0), green after its next reply; silent, it turns
// yellow and then red, where it stays. The device answers one poll until it
// has been shown: the refresh runs beside the next cycle, and on a busy
// machine that cycle may decode a second reply before the refresh reads.
void TestPollingLo::iconsFollowReplies()
{
    SimNetwork net;
    QVERIFY(net.start());
    // The ArtPollReply alone: a maker's product's further replies of the
    // same cycle would set the new device's counter at once (green).
    SimDeviceState state = SimDeviceState::make(0);
    state.pollAnswers = {SimReplyKind::ArtPollReply};
    state.pollsToAnswer = 1;
    SimDevice *sim = net.addDevice(state);
    QVERIFY(sim);
    const QString key = QStringLiteral("Sim0 ") + sim->ip();

    MainFrame &f = *makeFrame({100, 150, 300});
    QList<Seen> seen;
    // Recorded when a cycle has ended: the tree still shows that cycle's
    // refresh, the list holds what the cycle decoded.
    f.startRefresh();
    QThread *thread = A::pollThread(f);
    QVERIFY(thread);
    QCOMPARE(thread->objectName(), QStringLiteral("mythread"));
    connect(thread, &QThread::finished, this, [&] {
        Seen s;
        s.refresh = refreshes(f);
        s.listed = !A::deviceList(f).getList().isEmpty();
        s.icon = iconOf(A::ui(f).Device_tree, key);
        seen.append(s);
    });

    // Wait for blue, let the device answer again and wait for green, then
    // silence it and wait for red.
    QTRY_VERIFY_WITH_TIMEOUT(!seen.isEmpty() && seen.last().icon == int(Icon::Blue), 60000);
    sim->state().pollsToAnswer = -1;
    QTRY_VERIFY_WITH_TIMEOUT(seen.last().icon == int(Icon::Green), 60000);
    sim->state().silent = true;
    const int silencedAt = seen.size();
    QTRY_VERIFY_WITH_TIMEOUT(seen.last().icon == int(Icon::Red), 60000);
    const int redAt = seen.size();
    QTRY_VERIFY_WITH_TIMEOUT(seen.size() >= redAt + 3, 60000);

    // Refresh k shows what the cycles before k decoded.
    int firstListed = -1;
    for (int i = 0; i < seen.size(); ++i)
        if (seen[i].listed) {
            firstListed = i;
            break;
        }
    QVERIFY(firstListed >= 0);
    for (int i = 0; i <= firstListed; ++i)
        QCOMPARE(seen[i].icon, -1);
    QVERIFY(firstListed + 1 < seen.size());
    QCOMPARE(seen[firstListed + 1].icon, int(Icon::Blue));
    QCOMPARE(seen[firstListed + 1].refresh, seen[firstListed].refresh + 1);

    // Silent: green, then yellow, then red for good, never back.
    QList<int> after;
    for (int i = silencedAt; i < seen.size(); ++i)
        after.append(seen[i].icon);
    const qsizetype firstYellow = after.indexOf(int(Icon::Yellow));
    const qsizetype firstRed = after.indexOf(int(Icon::Red));
    QVERIFY(firstYellow > 0);
    QVERIFY(firstRed > firstYellow);
    for (qsizetype i = 0; i < after.size(); ++i) {
        const int expected = i < firstYellow ? int(Icon::Green) : i < firstRed ? int(Icon::Yellow) : int(Icon::Red);
        QCOMPARE(after[i], expected);
    }
    {
        auto locked = A::deviceList(f).lock();
        QCOMPARE(locked.devices().first()->getAlive_cnt(), 1);
    }
    QCOMPARE(f.windowTitle(), QStringLiteral("Lumivark (Geräte: 1, aktiv: 0)"));
    QCOMPARE(A::ui(f).devcnt_lbl->text(), QStringLiteral("Geräte: 1 Aktiv: 0"));
}

// Cycles run by hand in the test thread (polling not started): the first
// two broadcast and age every shown device, the later ones poll one device
// each and age only that one. Nothing answers; the addresses have no
// listener.
void TestPollingLo::agingByCycleKind()
{
    MainFrame &f = *makeFrame({0, 0, 0});
    DeviceList &list = A::deviceList(f);
    QList<Device *> devices;
    for (int i = 0; i < 3; ++i) {
        auto *d = new Device;
        d->setShortname(QStringLiteral("D%1").arg(i));
        d->setIP(QStringLiteral("127.0.9.%1").arg(i + 1));
        d->setMAC(QStringLiteral("2:0:0:0:9:%1").arg(i + 1));
        d->setAlive_cnt(12);
        devices.append(d);
    }
    list.setList(devices);
    auto counters = [&] {
        QList<int> c;
        auto locked = list.lock();
        for (const Device *d : locked.devices())
            c.append(d->getAlive_cnt());
        return c;
    };
    auto cycle = [&] {
        list.refresh(Adapter);
        f.performRefresh();
    };
    cycle(); // broadcast
    QCOMPARE(list.getPolledIndices(), (QList<int>{0, 1, 2}));
    QCOMPARE(counters(), (QList<int>{11, 11, 11}));
    cycle(); // broadcast
    QCOMPARE(counters(), (QList<int>{10, 10, 10}));
    cycle(); // unicast to position 0
    QCOMPARE(list.getPolledIndices(), QList<int>{0});
    QCOMPARE(counters(), (QList<int>{9, 10, 10}));
    cycle(); // position 1
    QCOMPARE(counters(), (QList<int>{9, 9, 10}));
    // A device without an item (filtered out) keeps its counter.
    A::ui(f).devtype_cb->setCurrentIndex(1);
    QCOMPARE(A::ui(f).Device_tree->topLevelItemCount(), 0);
    list.setList(list.getList()); // unchanged list
    cycle(); // position 2
    QCOMPARE(counters(), (QList<int>{9, 9, 10}));
}

void TestPollingLo::phantomModeOnAndOff()
{
    SimNetwork net;
    QVERIFY(net.start());
    for (int i = 0; i < 2; ++i)
        QVERIFY(net.addDevice(SimDeviceState::make(i)));
    MainFrame &f = *makeFrame({100, 150, 300});
    Ui_MainFrame &ui = A::ui(f);
    f.startRefresh();
    QThread *thread = A::pollThread(f);
    QTRY_COMPARE_WITH_TIMEOUT(f.windowTitle(), QStringLiteral("Lumivark (Geräte: 2, aktiv: 2)"), 60000);
    // Polling starts on the RDMnet tab; the user then reads the log.
    QCOMPARE(ui.MultiTabWidget->currentWidget(), ui.tab_rdmnet);
    QTabBar *tabBar = ui.MultiTabWidget->tabBar();
    QTest::mouseClick(tabBar, Qt::LeftButton, Qt::NoModifier,
                      tabBar->tabRect(ui.MultiTabWidget->indexOf(ui.tab_log)).center());
    QCOMPARE(ui.MultiTabWidget->currentWidget(), ui.tab_log);

    ui.actionphantommode->setChecked(true);
    QCOMPARE(f.windowTitle(), QStringLiteral("Lumivark (Phantommodus)"));
    QCOMPARE(ui.devcnt_lbl->text(), QStringLiteral("Geräte: 2 Aktiv: 0"));
    QCOMPARE(ui.artpoll_lbl->text(), QStringLiteral("ArtPoll inaktiv"));
    QVERIFY(ui.Log_textfield->toPlainText().endsWith(QStringLiteral("Polling beendet. Phantommodus aktiv.")));
    for (int i = 0; i < ui.Device_tree->topLevelItemCount(); ++i)
        QCOMPARE(ui.Device_tree->topLevelItem(i)->data(0, DeviceTree::StatusRole).toInt(), int(Icon::Blue));
    // The running cycle gives up the port and ends at once; no other follows.
    QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), 60000);
    const int frozen = refreshes(f);
    // A restart has its chance; too short a wait on a busy machine can only
    // let the checks pass wrongly, never fail wrongly.
    QTest::qWait(700);
    QVERIFY(!thread->isRunning());
    QCOMPARE(refreshes(f), frozen);
    for (Device *d : A::deviceList(f).getList()) {
        auto locked = A::deviceList(f).lock();
        QCOMPARE(d->getAlive_cnt(), 0);
    }
    QCOMPARE(f.windowTitle(), QStringLiteral("Lumivark (Phantommodus)"));

    ui.actionphantommode->setChecked(false);
    QCOMPARE(f.windowTitle(), QStringLiteral("Lumivark"));
    QVERIFY(ui.Log_textfield->toPlainText().endsWith(QStringLiteral("Phantommodus deaktiviert. Starte Polling.")));
    // Polling started again leaves the tab the user chose.
    QCOMPARE(ui.MultiTabWidget->currentWidget(), ui.tab_log);
    // The counter starts again; the devices answer again.
    QCOMPARE(refreshes(f), 0);
    QTRY_VERIFY_WITH_TIMEOUT(refreshes(f) >= 1, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(f.windowTitle(), QStringLiteral("Lumivark (Geräte: 2, aktiv: 2)"), 60000);
    QCOMPARE(f.session().findChildren<QThread *>().size(), 1);
}

// Phantom mode switched on just as a cycle has ended, its restart queued
// (or already started), must stop polling; switched off, polling resumes.
void TestPollingLo::stopBetweenCycles_data()
{
    QTest::addColumn<bool>("restartStarted");
    QTest::newRow("restart queued") << false;
    QTest::newRow("restart started") << true;
}

void TestPollingLo::stopBetweenCycles()
{
    QFETCH(bool, restartStarted);
    SimNetwork net;
    QVERIFY(net.start());
    QVERIFY(net.addDevice(SimDeviceState::make(0)));
    MainFrame &f = *makeFrame({100, 150, 300});
    f.startRefresh();
    QThread *thread = A::pollThread(f);
    QTRY_VERIFY_WITH_TIMEOUT(refreshes(f) >= 2, 60000);
    // This start's refresh has run (it asked the thread to quit); wait for
    // the thread's end without letting the window see it.
    QDeadlineTimer deadline(60000);
    while (thread->isRunning() && !deadline.hasExpired())
        QThread::msleep(1);
    QVERIFY(thread->isFinished());
    if (restartStarted) {
        QCoreApplication::processEvents();
        QVERIFY(thread->isRunning());
    }
    A::ui(f).actionphantommode->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), 60000);
    const int frozen = refreshes(f);
    // As above: only a wrong pass on a busy machine.
    QTest::qWait(600);
    QVERIFY(!thread->isRunning());
    QCOMPARE(refreshes(f), frozen);

    A::ui(f).actionphantommode->setChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(refreshes(f) >= 3, 60000);
}

void TestPollingLo::phantomDuringStart_data()
{
    QTest::addColumn<bool>("offAgain");
    QTest::newRow("on") << false;
    QTest::newRow("on and off") << true;
}

// Phantom mode toggled while the start of polling lets events run, before
// the poll thread exists.
void TestPollingLo::phantomDuringStart()
{
    QFETCH(bool, offAgain);
    MainFrame &f = *makeFrame({100, 150, 300});
    QAction *phantom = A::ui(f).actionphantommode;
    QTimer::singleShot(0, &f, [phantom] { phantom->setChecked(true); });
    if (offAgain)
        QTimer::singleShot(0, &f, [phantom] { phantom->setChecked(false); });
    f.startRefresh();
    if (!offAgain) {
        QVERIFY(A::pollingPaused(f));
        // As above: only a wrong pass on a busy machine.
        QTest::qWait(400);
        QCOMPARE(refreshes(f), 0);
        QVERIFY(!A::pollThread(f) || !A::pollThread(f)->isRunning());
        phantom->setChecked(false);
    }
    QTRY_VERIFY_WITH_TIMEOUT(refreshes(f) >= 3, 60000);
    QThread *thread = A::pollThread(f);
    QVERIFY(thread);
    QCOMPARE(f.session().findChildren<QThread *>().size(), 1);
    // And it stops as usual.
    phantom->setChecked(true);
    QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), 60000);
    const int frozen = refreshes(f);
    // As above: only a wrong pass on a busy machine.
    QTest::qWait(500);
    QVERIFY(!thread->isRunning());
    QCOMPARE(refreshes(f), frozen);
}

void TestPollingLo::closeDuringCycle()
{
    // A first pause of two minutes: a close that waited for the cycle's end
    // would take it, while a loaded machine can still take seconds to end
    // the cycle at once.
    constexpr int LongPauseMs = 120000;
    MainFrame &f = *makeFrame(DiscoveryTimings{400, LongPauseMs, 1000});
    f.startRefresh();
    QThread *thread = A::pollThread(f);
    QTRY_VERIFY_WITH_TIMEOUT(thread->isRunning() && A::deviceList(f).isBound(), 60000);
    // Into the pause.
    QTest::qWait(200);
    QVERIFY(thread->isRunning());
    QElapsedTimer timer;
    timer.start();
    QVERIFY(f.close());
    QVERIFY(thread->isFinished());
    QVERIFY2(timer.elapsed() < LongPauseMs / 2, qPrintable(QString::number(timer.elapsed())));
    // Nothing starts it again (a wait too short for a busy machine can only
    // let this pass wrongly).
    QTest::qWait(300);
    QVERIFY(!thread->isRunning());
    QVERIFY(!A::deviceList(f).isBound());
}

Q_DECLARE_METATYPE(ThreadAt)

void TestPollingLo::closeWithPollingOn_data()
{
    QTest::addColumn<ThreadAt>("at");
    QTest::newRow("in a cycle's pause") << ThreadAt::Pause;
    QTest::newRow("in its loop after a cycle, the refresh not yet run") << ThreadAt::Loop;
    QTest::newRow("ended, its restart not yet run") << ThreadAt::Ended;
}

// The window opened and closed with polling on, again and again, the poll
// thread in each of its states: the close ends the thread and releases the
// port at once, with nothing left for the thread (the sanitizer stages run
// this too: a call posted to a thread while it ends reaches its deleted
// event dispatcher).
void TestPollingLo::closeWithPollingOn()
{
    QFETCH(ThreadAt, at);
    constexpr int Rounds = 5;
    for (int round = 0; round < Rounds; ++round) {
        const QString when = QStringLiteral("round %1").arg(round);
        // The pause row's first pause is one only a hang outlasts.
        MainFrame &f = *makeFrame(at == ThreadAt::Pause ? DiscoveryTimings{20, 600000, 50} : DiscoveryTimings{20, 20, 50});
        f.startRefresh();
        QThread *thread = A::pollThread(f);
        QVERIFY(thread);
        DeviceList &list = A::deviceList(f);
        if (at == ThreadAt::Pause) {
            QTRY_VERIFY_WITH_TIMEOUT(thread->isRunning() && list.isBound(), 120000);
        } else if (at == ThreadAt::Loop) {
            // The cycle has returned once a call posted to the list runs.
            std::atomic<bool> looping{false};
            QueuedCall::invoke(&list, [&looping] { looping = true; }, Qt::QueuedConnection);
            QVERIFY2(spinUntil([&] { return looping.load(); }), qPrintable(when));
            QVERIFY(thread->isRunning());
        } else {
            // A refresh asked the run to end; caught ended, its restart
            // waits in the window's queue. A run started meanwhile gets its
            // refresh from the events run here.
            const int shown = refreshes(f);
            QTRY_VERIFY_WITH_TIMEOUT(refreshes(f) > shown, 120000);
            QVERIFY2(spinUntil([&] {
                         if (thread->isFinished())
                             return true;
                         QCoreApplication::processEvents();
                         return false;
                     }),
                     qPrintable(when));
        }
        QVERIFY2(list.isBound(), qPrintable(when));

        QVERIFY(f.close());
        QVERIFY2(thread->isFinished(), qPrintable(when));
        QVERIFY2(!list.isBound(), qPrintable(when));
        QVERIFY2(portFree(), qPrintable(when));
        // Nothing starts it again (a wait too short for a busy machine can
        // only let this pass wrongly).
        QTest::qWait(100);
        QVERIFY2(!thread->isRunning(), qPrintable(when));
        frame.reset();
    }
}

QTEST_MAIN(TestPollingLo)
#include "test_polling_lo.moc"
