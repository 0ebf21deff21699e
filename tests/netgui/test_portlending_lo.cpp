// Port 6454 between the window's polling and the rest: leases (nested,
// interrupting a running cycle) and a port that another program holds.
// Whether the discovery socket is really closed is checked by binding 6454
// without address sharing, which succeeds only while no socket holds it.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "model/discovery/devicelist.h"

#include <QtTest>

#include <QElapsedTimer>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>

using A = MainFrameAccess;

namespace {

// A socket bound to 0.0.0.0:6454 without address sharing, as a second
// program that does not share the port; it only listens.
class ExclusivePort
{
public:
    ExclusivePort()
    {
        fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(6454);
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~ExclusivePort()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool held() const { return fd >= 0; }

private:
    int fd = -1;
};

bool portIsFree()
{
    return ExclusivePort().held();
}

// Warnings of the discovery socket, from any thread.
std::mutex logMutex;
QStringList socketLog;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("discovery socket:"))) {
        std::lock_guard<std::mutex> g(logMutex);
        socketLog.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

QStringList loggedSocketLines()
{
    std::lock_guard<std::mutex> g(logMutex);
    return socketLog;
}

} // namespace

class TestPortLendingLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void nestedLeases();
    void leaseInterruptsRunningCycle();
    void leaseBeforePollingStarts();
    void busyPortShownAndLoggedOnce();

private:
    MainFrame *makeFrame(const DiscoveryTimings &t)
    {
        frame = std::make_unique<MainFrame>(link, nullptr);
        QMetaObject::invokeMethod(frame.get(), "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
        A::deviceList(*frame).setTimings(t);
        frame->show();
        return frame.get();
    }

    QTemporaryDir dir;
    // The window's real link on port 6454; declared first, it outlives the window.
    UdpArtNetLink link;
    std::unique_ptr<MainFrame> frame;
};

void TestPortLendingLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_portlending_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    previousHandler = qInstallMessageHandler(collect);
    QVERIFY2(portIsFree(), "port 6454 is in use by something outside the test");
}

void TestPortLendingLo::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

void TestPortLendingLo::cleanup()
{
    if (frame)
        frame->close();
    frame.reset();
}

// Polling resumes only when the last lease is dropped, in whatever order
// they are dropped; while any lease lives the port is free.
void TestPortLendingLo::nestedLeases()
{
    MainFrame &f = *makeFrame({50, 50, 100});
    f.startRefresh();
    QThread *thread = A::pollThread(f);
    QTRY_VERIFY_WITH_TIMEOUT(A::pollCount(f) >= 2 && A::deviceList(f).isBound(), 60000);
    QVERIFY(!portIsFree());

    auto outer = f.leasePort();
    QVERIFY(f.isPortLent());
    QVERIFY(!thread->isRunning());
    QVERIFY(!A::deviceList(f).isBound());
    QVERIFY(portIsFree());
    auto inner = f.leasePort();

    // The outer one goes first: still lent.
    outer.reset();
    QVERIFY(f.isPortLent());
    const int frozen = A::pollCount(f);
    // A cycle has its chance to start; too short a wait on a busy machine
    // can only let the checks pass wrongly, never fail wrongly.
    QTest::qWait(400);
    QCOMPARE(A::pollCount(f), frozen);
    QVERIFY(!thread->isRunning());
    QVERIFY(portIsFree());

    inner.reset();
    QVERIFY(!f.isPortLent());
    QTRY_VERIFY_WITH_TIMEOUT(A::pollCount(f) >= frozen + 2, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(A::deviceList(f).isBound(), 60000);
    QVERIFY(!portIsFree());
    QCOMPARE(f.session().findChildren<QThread *>().size(), 1);
}

// A cycle in its long pause gives the port up at once when a lease is
// taken. The pause lasts two minutes: a lease that waited for the cycle's
// end would take it, while a loaded machine can still take seconds to end
// the cycle at once.
void TestPortLendingLo::leaseInterruptsRunningCycle()
{
    constexpr int LongPauseMs = 120000;
    MainFrame &f = *makeFrame(DiscoveryTimings{400, LongPauseMs, 1000});
    f.startRefresh();
    QThread *thread = A::pollThread(f);
    QTRY_VERIFY_WITH_TIMEOUT(thread->isRunning() && A::deviceList(f).isBound(), 60000);
    // Into the first cycle's pause.
    QTest::qWait(100);
    QVERIFY(thread->isRunning());
    const int counted = A::pollCount(f);
    QElapsedTimer timer;
    timer.start();
    auto lease = f.leasePort();
    const qint64 took = timer.elapsed();
    QVERIFY2(took < LongPauseMs / 2, qPrintable(QString::number(took)));
    QVERIFY(!thread->isRunning());
    QVERIFY(portIsFree());
    // The cycle it ended is neither counted nor shown.
    QCOMPARE(A::pollCount(f), counted);
    QCOMPARE(A::ui(f).artpoll_lbl->text(), QStringLiteral("ArtPoll aktiv (Pakete gesendet: 1)"));
    lease.reset();
    QTRY_VERIFY_WITH_TIMEOUT(thread->isRunning(), 60000);
}

// A lease held while polling starts keeps it from starting; phantom mode
// switched off meanwhile does not bind either.
void TestPortLendingLo::leaseBeforePollingStarts()
{
    MainFrame &f = *makeFrame({50, 50, 100});
    auto lease = f.leasePort();
    f.startRefresh();
    A::ui(f).actionphantommode->setChecked(true);
    A::ui(f).actionphantommode->setChecked(false);
    // As above: only a wrong pass on a busy machine.
    QTest::qWait(300);
    QCOMPARE(A::pollCount(f), 0);
    QVERIFY(portIsFree());
    lease.reset();
    QTRY_VERIFY_WITH_TIMEOUT(A::pollCount(f) >= 2, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(A::deviceList(f).isBound(), 60000);
}

// Another program holds 6454 without sharing it: the window says so, the
// log says it once however many cycles fail, and polling binds again as
// soon as the port is free.
void TestPortLendingLo::busyPortShownAndLoggedOnce()
{
    auto holder = std::make_unique<ExclusivePort>();
    QVERIFY(holder->held());
    {
        std::lock_guard<std::mutex> g(logMutex);
        socketLog.clear();
    }
    MainFrame &f = *makeFrame({30, 30, 50});
    f.startRefresh();
    QTRY_VERIFY_WITH_TIMEOUT(A::pollCount(f) >= 8, 60000);
    QCOMPARE(A::ui(f).artpoll_lbl->text(), QStringLiteral("ArtPoll inaktiv: Port 6454 belegt"));
    QVERIFY(!A::deviceList(f).isBound());
    QVERIFY(A::deviceList(f).isPortBusy());
    QStringList lines = loggedSocketLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().contains(QLatin1String("port 6454 is in use")));

    holder.reset();
    QTRY_VERIFY_WITH_TIMEOUT(A::deviceList(f).isBound(), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(A::ui(f).artpoll_lbl->text().startsWith(QLatin1String("ArtPoll aktiv (Pakete gesendet: ")), 60000);
    lines = loggedSocketLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.last().contains(QLatin1String("bound again")));
}

QTEST_MAIN(TestPortLendingLo)
#include "test_portlending_lo.moc"
