/*
 * Checks the hand-over from the start dialog to the main window, the fatal end when an exception
 * leaves an event handler, and the style with dark mode off. Two tests click a button in a real
 * dialog wired by connectStartDialog and run the event loop, so the exit code tells how the loop
 * ended. The exception test needs a process that dies, so it starts this same executable again
 * with LV_NOTIFY_CHILD set, and main() then branches into the child role. Settings and working
 * directory are moved to a temporary directory before the tests run.
 */
#include "app/application.h"
#include "app/core/logging.h"
#include "app/startup.h"
#include "app/startwindow.h"

#include <QtTest>

#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

// Throws from inside event delivery when it gets a QEvent::User: a std::runtime_error, or a plain
// int that has no what() text. Other events take the normal path.
class Thrower : public QObject
{
public:
    bool standardException = true;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            if (standardException)
                throw std::runtime_error("boom");
            throw 42;
        }
        return QObject::event(e);
    }
};

// Run as a child process: an exception escapes an event handler.
int notifyChild(int argc, char **argv)
{
    Application app(argc, argv);
    qInstallMessageHandler(logMessageHandler);
    Thrower thrower;
    thrower.setObjectName(QStringLiteral("thrower"));
    // The row value "std" selects the runtime_error, and "other" selects the int.
    thrower.standardException = qEnvironmentVariable("LV_NOTIFY_CHILD") == QLatin1String("std");
    // The event queue takes ownership of the event. It is delivered only once exec() runs, so the
    // throw happens inside the event loop.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // If the exception does not end the process, exit code 7 is a normal exit, which fails the
    // parent's CrashExit check.
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(7); });
    return app.exec();
}

// Counts Show events, so a window that was shown and hidden again is still noticed, which
// isVisible() at the end would miss. Returning false lets the event go on to the window.
class ShowCounter : public QObject
{
public:
    int shows = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

AdapterInfo adapter()
{
    return {QStringLiteral("enp3s0"), QStringLiteral("Ethernet"), QStringLiteral("00:1A:2B:3C:4D:5E"),
            {{QHostAddress(QStringLiteral("10.1.2.3")), QHostAddress(QStringLiteral("255.0.0.0"))}}};
}

// Stands in for real command execution: it starts no program and counts the requests.
class NoRunner : public CommandRunner
{
public:
    CommandResult run(const QString &, const QStringList &, int) override
    {
        ++calls;
        return {};
    }
    int calls = 0;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void exitEndsWithoutMainWindow();
    void continueShowsWindowThenStartsRefresh();
    void exceptionInEventHandlerIsFatal_data();
    void exceptionInEventHandlerIsFatal();
    void noDarkStyleWhenOff();

private:
    QTemporaryDir dir;
    QString previousDir;
    NoRunner runner;
};

void TestStartup::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_startup"));
    // Must come before the first QSettings object, so that reads and writes land in the temporary
    // directory and not in the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    // exitEndsWithoutMainWindow relies on this application default to leave its event loop.
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
}

void TestStartup::cleanupTestCase()
{
    // Leaves the temporary directory before it is removed. Windows cannot delete a directory that
    // is some process's current one.
    QDir::setCurrent(previousDir);
}

void TestStartup::exitEndsWithoutMainWindow()
{
    StartWindow dialog(StartWindow::Environment{{adapter()}, &runner, AddressCommands::Platform::Windows, {}});
    QMainWindow window;
    ShowCounter counter;
    window.installEventFilter(&counter);
    bool refreshed = false;
    QString chosen;
    connectStartDialog(dialog, {&window, [&] { refreshed = true; },
                                [&](const QString &name) { chosen = name; }});

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The zero timer fires once exec() is running, so the click closes the dialog inside the loop.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Abort_btn")), Qt::LeftButton);
    });
    // Turns a hang into a failure: if closing the dialog does not quit, exec() returns 42 instead
    // of 0.
    QTimer::singleShot(5000, this, [] { QCoreApplication::exit(42); });
    // The application quits on its last window closed.
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(counter.shows, 0);
    QVERIFY(!window.isVisible());
    QVERIFY(!refreshed);
    QVERIFY(chosen.isEmpty());
    QCOMPARE(runner.calls, 0);
}

void TestStartup::continueShowsWindowThenStartsRefresh()
{
    StartWindow dialog(StartWindow::Environment{{adapter()}, &runner, AddressCommands::Platform::Windows, {}});
    QMainWindow window;
    QStringList order;
    connectStartDialog(dialog, {&window,
                                [&] {
                                    // Visibility is noted at the moment of the call, as 0 or 1, so
                                    // the list proves the state during the hand-over and not just
                                    // afterwards.
                                    order.append(QStringLiteral("startRefresh dialog=%1 window=%2")
                                                     .arg(dialog.isVisible())
                                                     .arg(window.isVisible()));
                                },
                                [&](const QString &name) {
                                    order.append(QStringLiteral("adapterChosen ") + name
                                                 + QStringLiteral(" window=%1").arg(window.isVisible()));
                                }});

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTimer::singleShot(0, &dialog, [&] {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Continue_btn")), Qt::LeftButton);
    });
    // Here 42 is the wanted result: the loop was still alive after the dialog closed. A result of
    // 0 would mean the application had quit with its last window.
    QTimer::singleShot(500, this, [] { QCoreApplication::exit(42); });
    // Closing the dialog must not end the program: the window is shown in
    // the same emission.
    QCOMPARE(QApplication::exec(), 42);
    QCOMPARE(order, QStringList({"adapterChosen Ethernet window=0", "startRefresh dialog=0 window=1"}));
    QVERIFY(window.isVisible());
    QVERIFY(!dialog.isVisible());
    window.hide();
}

void TestStartup::exceptionInEventHandlerIsFatal_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("what");
    QTest::newRow("standard exception") << "std" << QByteArray("boom");
    QTest::newRow("other exception") << "other" << QByteArray("<unknown>");
}

void TestStartup::exceptionInEventHandlerIsFatal()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, what);
    QTemporaryDir childDir;
    QVERIFY(childDir.isValid());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LV_NOTIFY_CHILD"), kind);
    child.setProcessEnvironment(env);
    // A fresh directory for each row keeps app.log down to the lines of this one child.
    child.setWorkingDirectory(childDir.path());
    child.start(QCoreApplication::applicationFilePath(), {});
    // Longer than the child's own 10 second limit, so a child that survives is seen as a normal
    // exit and not as a timeout.
    QVERIFY(child.waitForFinished(30000));
    // The toolkit ends the process after the fatal message.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QFile log(childDir.filePath(QStringLiteral("app.log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray expected = "Error " + what + " sending event " + typeid(QEvent).name()
                                + " to object thrower (" + typeid(Thrower).name() + ")\n";
    const QByteArray all = log.readAll();
    // The text inside the first parentheses is left open. Type names come from typeid because
    // their spelling depends on the compiler.
    QVERIFY2(all.startsWith("[Fatal] (") && all.endsWith(") " + expected), all.constData());
    QCOMPARE(all.count('\n'), 1);
}

void TestStartup::noDarkStyleWhenOff()
{
    QSettings settings;
    settings.setValue(QStringLiteral("enableDarkmode"), false);
    QWidget w;
    applyDarkStyle(w, settings);
    QVERIFY(w.styleSheet().isEmpty());
}

// Written out instead of QTEST_MAIN because the child must branch off before a QApplication
// exists: a process can hold only one application object, and notifyChild() creates its own.
int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet("LV_NOTIFY_CHILD"))
        return notifyChild(argc, argv);
    QApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup.moc"
