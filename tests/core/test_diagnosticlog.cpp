/*
 * Checks how diagnostic messages reach app.log: the line format, the dropped messages, the masked
 * secrets, and what a crash leaves behind. Before a test function or data row runs, init() moves
 * the process into a fresh temporary directory and cleanup() moves it back, because the handler
 * writes app.log relative to the current directory. Tests feed logMessageHandler and read the
 * result back through logLines(). The crash test starts this same executable again with an
 * environment variable set; main() then takes the faulting path instead of running the tests, so
 * that variable must be looked at first.
 */
#include "app/core/crashguard.h"
#include "app/core/deliveryerror.h"
#include "app/core/logging.h"
#include "../sanitizer/threadsanitizer.h"

#include <QtTest>

#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <thread>
#include <vector>

// Run as a child process: installs the crash guard in the working directory
// and faults.
static int crashChild()
{
    // The log name is relative, so it lands in the working directory the parent chose, in the file
    // that already holds the parent's line.
    CrashGuard::install(QStringLiteral("app.log"), qEnvironmentVariable("LV_CRASH_MARKER"));
    std::raise(SIGSEGV);
    return 0;
}

class Thrower : public QObject
{
    Q_OBJECT
};

class TestDiagnosticLog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lineFormat_data();
    void lineFormat();
    void lineTime();
    void filter_data();
    void filter();
    void secretsMasked_data();
    void secretsMasked();
    void handlerAppendsInCurrentDirectory();
    void installedHandlerReceivesMessages();
    void wholeLinesFromSeveralThreads();
    void crashGuardExitsWithLineAndMarker();
    void crashMarkerTakenOnce();
    void deliveryErrorText();

private:
    QStringList logLines() const;
    std::unique_ptr<QTemporaryDir> dir;
    QString previousDir;
};

void TestDiagnosticLog::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir->path()));
}

void TestDiagnosticLog::cleanup()
{
    // Leave first, then delete: Windows refuses to remove a directory that is a process's current
    // one.
    QDir::setCurrent(previousDir);
    dir.reset();
}

// Returns the lines of app.log without their line feeds. A missing file and an empty one both give
// an empty list, so a test for a dropped message passes in either case. A badly terminated file
// gives one marker entry, which then fails the caller's count or text check.
QStringList TestDiagnosticLog::logLines() const
{
    QFile f(dir->filePath(QStringLiteral("app.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = f.readAll();
    if (all.isEmpty())
        return {};
    // Every line ends in exactly one line feed, no carriage return.
    if (!all.endsWith('\n') || all.contains('\r'))
        return {QStringLiteral("<malformed>")};
    return QString::fromUtf8(all.left(all.size() - 1)).split(QLatin1Char('\n'));
}

void TestDiagnosticLog::lineFormat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    QTest::newRow("debug") << int(QtDebugMsg) << "hello" << "[Debug] (09:05:07) hello";
    QTest::newRow("warning") << int(QtWarningMsg) << "w" << "[Warning] (09:05:07) w";
    QTest::newRow("critical") << int(QtCriticalMsg) << "c" << "[Critical] (09:05:07) c";
    QTest::newRow("fatal") << int(QtFatalMsg) << "f" << "[Fatal] (09:05:07) f";
    QTest::newRow("info") << int(QtInfoMsg) << "i" << "[Info] (09:05:07) i";
    QTest::newRow("empty text") << int(QtWarningMsg) << "" << "[Warning] (09:05:07) ";
    // Markers in the message must come out unchanged. Chained arg() calls could replace them if
    // the message went in before the level or the time.
    QTest::newRow("placeholders stay") << int(QtDebugMsg) << "%1 %2 %3" << "[Debug] (09:05:07) %1 %2 %3";
    QTest::newRow("line breaks stay") << int(QtDebugMsg) << "a\nb" << "[Debug] (09:05:07) a\nb";
    QTest::newRow("umlauts") << int(QtDebugMsg) << "Gerät" << "[Debug] (09:05:07) Gerät";
}

void TestDiagnosticLog::lineFormat()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(DiagnosticLog::formatLine(QtMsgType(type), QTime(9, 5, 7), message), expected);
}

void TestDiagnosticLog::lineTime()
{
    QCOMPARE(DiagnosticLog::formatLine(QtInfoMsg, QTime(23, 59, 1), QStringLiteral("x")),
             QStringLiteral("[Info] (23:59:01) x"));
    QCOMPARE(DiagnosticLog::formatLine(QtInfoMsg, QTime(0, 0, 0), QStringLiteral("x")),
             QStringLiteral("[Info] (00:00:00) x"));
}

void TestDiagnosticLog::filter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("written");
    // A message is dropped when QSocketNotifier or sRGB occurs anywhere in its text. The level
    // does not matter, as the critical row shows, but letter case does: the lower-case row is
    // written.
    QTest::newRow("socket notifier") << int(QtWarningMsg) << "QSocketNotifier: Invalid socket" << false;
    QTest::newRow("notifier in the middle") << int(QtDebugMsg) << "xxQSocketNotifieryy" << false;
    QTest::newRow("sRGB") << int(QtWarningMsg) << "fromIccProfile: failed minimal tag size sanity sRGB" << false;
    QTest::newRow("sRGB critical") << int(QtCriticalMsg) << "sRGB" << false;
    QTest::newRow("other case written") << int(QtWarningMsg) << "qsocketnotifier srgb" << true;
    QTest::newRow("plain") << int(QtInfoMsg) << "Adapter chosen" << true;
}

void TestDiagnosticLog::filter()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(bool, written);
    logMessageHandler(QtMsgType(type), QMessageLogContext(), message);
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), written ? 1 : 0);
    if (written) {
        static const QRegularExpression shape(QStringLiteral("^\\[(\\w+)\\] \\((\\d\\d):(\\d\\d):(\\d\\d)\\) (.*)$"));
        const QRegularExpressionMatch m = shape.match(lines.first());
        QVERIFY2(m.hasMatch(), qPrintable(lines.first()));
        QCOMPARE(m.captured(1), DiagnosticLog::levelName(QtMsgType(type)));
        QVERIFY(m.captured(2).toInt() < 24 && m.captured(3).toInt() < 60);
        QCOMPARE(m.captured(5), message);
    }
}

void TestDiagnosticLog::secretsMasked_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("expected");
    // The value after a key word and a colon or equals sign becomes three stars, up to the next
    // blank, and the blanks around the sign stay. For "Kennwort = x y" that replaces x and keeps
    // y.
    QTest::newRow("pin colon") << "Sending PIN: 4711 to node" << "Sending PIN: *** to node";
    QTest::newRow("pin equals") << "pin=0815" << "pin=***";
    QTest::newRow("password") << "FTP password = geheim1 user=admin" << "FTP password = *** user=admin";
    QTest::newRow("Passwort") << "Passwort:abc" << "Passwort:***";
    QTest::newRow("Kennwort") << "Kennwort = x y" << "Kennwort = *** y";
    // The key has to be a whole word: pin inside spin or mapping does not count, so both numbers
    // stay.
    QTest::newRow("word containing pin") << "spin=3 mapping: 4" << "spin=3 mapping: 4";
    QTest::newRow("no value marker") << "PIN changed" << "PIN changed";
}

void TestDiagnosticLog::secretsMasked()
{
    QFETCH(QString, message);
    QFETCH(QString, expected);
    QCOMPARE(DiagnosticLog::redactSecrets(message), expected);
    logMessageHandler(QtDebugMsg, QMessageLogContext(), message);
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().endsWith(QStringLiteral(") ") + expected));
}

void TestDiagnosticLog::handlerAppendsInCurrentDirectory()
{
    logMessageHandler(QtWarningMsg, QMessageLogContext(), QStringLiteral("first"));
    logMessageHandler(QtInfoMsg, QMessageLogContext(), QStringLiteral("second"));
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("[Warning] (")));
    QVERIFY(lines.at(0).endsWith(QStringLiteral(") first")));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("[Info] (")));
    QFile f(dir->filePath(QStringLiteral("app.log")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Looked for in the raw bytes, because QString::fromUtf8 skips a leading byte order mark and
    // logLines() would not show it.
    QVERIFY(!f.peek(3).startsWith("\xEF\xBB\xBF"));
}

void TestDiagnosticLog::installedHandlerReceivesMessages()
{
    const QtMessageHandler previous = qInstallMessageHandler(logMessageHandler);
    qWarning("installed %d", 42);
    qInfo() << "QSocketNotifier: dropped";
    // Restored before the first check, since a failing QCOMPARE returns at once and would leave
    // the handler active for later tests.
    qInstallMessageHandler(previous);
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().startsWith(QStringLiteral("[Warning] (")));
    QVERIFY(lines.first().endsWith(QStringLiteral(") installed 42")));
}

void TestDiagnosticLog::wholeLinesFromSeveralThreads()
{
    constexpr int Threads = 8;
    constexpr int Lines = 200;
    // Long lines make a torn or mixed write likely to show. The threads hold a reference to this
    // string, so it has to outlive them; the joins below see to that.
    const QString payload(3000, QLatin1Char('x'));
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([t, &payload] {
            for (int i = 0; i < Lines; ++i)
                logMessageHandler(QtDebugMsg, QMessageLogContext(),
                                  QStringLiteral("t%1 n%2 ").arg(t).arg(i) + payload);
        });
    }
    for (std::thread &t : threads)
        t.join();
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), Threads * Lines);
    static const QRegularExpression shape(
        QStringLiteral("^\\[Debug\\] \\(\\d\\d:\\d\\d:\\d\\d\\) t(\\d) n(\\d+) x{3000}$"));
    // Holds one thread/number key per line. With 8 * 200 = 1600 lines and 1600 different keys, no
    // message was lost or written twice.
    QSet<QString> seen;
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = shape.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line.left(80)));
        seen.insert(m.captured(1) + QLatin1Char('/') + m.captured(2));
    }
    QCOMPARE(seen.size(), Threads * Lines);
}

void TestDiagnosticLog::crashGuardExitsWithLineAndMarker()
{
#ifdef LV_TEST_UNDER_TSAN
    QSKIP("ThreadSanitizer's runtime does not survive QProcess's clone()");
#endif
    // The state folder does not exist in the fresh directory, so the marker can appear only if the
    // crashing process creates the folder too.
    const QString marker = dir->filePath(QStringLiteral("state/crashed"));
    QFile::remove(marker);
    logMessageHandler(QtWarningMsg, QMessageLogContext(), QStringLiteral("before"));

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LV_CRASH_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("LV_CRASH_MARKER"), marker);
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(dir->path());
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForFinished(30000));
    // Death by the signal would be reported as CrashExit. The guard therefore has to catch it and
    // leave through an exit with its own code.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), CrashGuard::ExitCode);

    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).endsWith(QStringLiteral(") before")));
    static const QRegularExpression shape(
        QStringLiteral("^\\[Fatal\\] \\(([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d\\) Segmentation fault$"));
    QVERIFY2(shape.match(lines.at(1)).hasMatch(), qPrintable(lines.at(1)));

    QVERIFY(QFile::exists(marker));
    // Taking the marker deletes it, so the second call finds nothing and one crash is reported
    // once.
    QVERIFY(CrashGuard::takeCrashMarker(marker));
    QVERIFY(!CrashGuard::takeCrashMarker(marker));
}

void TestDiagnosticLog::crashMarkerTakenOnce()
{
    QVERIFY(!CrashGuard::takeCrashMarker(QString()));
    const QString marker = dir->filePath(QStringLiteral("crashed"));
    QVERIFY(!CrashGuard::takeCrashMarker(marker));
    QFile f(marker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(CrashGuard::takeCrashMarker(marker));
    QVERIFY(!QFile::exists(marker));
}

void TestDiagnosticLog::deliveryErrorText()
{
    Thrower receiver;
    receiver.setObjectName(QStringLiteral("tree"));
    QEvent event(QEvent::User);
    // The names from typeid differ between compilers, so the expected text is built from them
    // instead of being written out.
    const QByteArray eventType = typeid(QEvent).name();
    const QByteArray receiverType = typeid(Thrower).name();
    QCOMPARE(eventDeliveryError("bad_alloc", &event, &receiver),
             "Error bad_alloc sending event " + eventType + " to object tree (" + receiverType + ")");
    QCOMPARE(eventDeliveryError(nullptr, &event, &receiver),
             "Error <unknown> sending event " + eventType + " to object tree (" + receiverType + ")");
}

int main(int argc, char *argv[])
{
    // Asked before the application object is created, so the child faults without running the
    // tests and without starting another child.
    if (qEnvironmentVariableIsSet("LV_CRASH_CHILD"))
        return crashChild();
    QCoreApplication app(argc, argv);
    TestDiagnosticLog test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_diagnosticlog.moc"
