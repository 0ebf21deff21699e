/*
 * Drives FtpClient through whole sessions and through its failure paths, checking return codes,
 * the directory table, trace lines and the files on both sides. init() lays out a small remote
 * tree under root, a test starts a server over it, connectClient() points a client there, and
 * cleanup() empties both folders, so one test's files never reach the next. Where the order or
 * timing of replies matters, ScriptedServer plays the server from its own thread, because the
 * client's calls block the test thread. Trace lines collect in the shared member trace, which
 * init() clears.
 */
#include "core/testfiles.h"
#include "firmware/core/ftpclient.h"
#include "sim/testservers.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <future>
#include <thread>

// The FTP client against Debian's pyftpdlib on 127.0.0.1, and against a
// scripted server for replies pyftpdlib never sends. Binds no UDP 6454.

namespace {

// Longer than a busy machine takes for anything but a hang.
constexpr int LongLimitMs = 120000;

const QString User = QStringLiteral("root");
// passwordMasked() searches the trace for this text, so it must not turn up in a command, reply or
// file name for any other reason.
const QString Password = QStringLiteral("s3cret-Pw");

// The content depends on the index alone, so a shorter file is a prefix of a longer one. Since 7
// and 256 share no factor, the formula runs through every byte value in 256 steps; the NUL comes
// at index 218, as 218 * 7 + 10 = 1536 = 6 * 256. The size must be at least 3, because indexes 1
// and 2 are overwritten without a check.
QByteArray binaryBytes(int size)
{
    // Line ends and NULs inside: an ASCII-mode transfer would change them.
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + 10) % 256);
    b[1] = '\n';
    b[2] = '\r';
    return b;
}

using TestFiles::readFile;
using TestFiles::writeFile;

// Reads the table the client already holds and sends no command. Called after an operation, it
// therefore also checks that the operation itself refreshed the listing.
QStringList names(const FtpClient &c)
{
    QStringList out;
    for (const FtpListing::Row &r : c.directoryTable())
        out << QString::fromUtf8(r.value(FtpListing::Name));
    return out;
}

// One scripted control connection: each step waits for a command line that
// starts with `expect` (none for the greeting) and answers with `reply`.
struct Step
{
    // What happens on the data connection after the reply is sent: nothing, the bytes followed by
    // a close (which is how the client learns that the listing has ended), or a connection held
    // open without a single byte.
    enum Data { NoData, SendAndClose, Stall };
    Step(QByteArray e, QByteArray r, Data d = NoData, QByteArray bytes = {})
        : expect(std::move(e)), reply(std::move(r)), data(d), dataBytes(std::move(bytes))
    {
    }
    // Compared as a prefix, so "USER" matches whatever name follows. When empty, the reply goes
    // out without waiting for the client.
    QByteArray expect;
    // Sent as written, so it must carry its own line ends; "%P" is replaced by the data port.
    QByteArray reply;
    Data data = NoData;
    QByteArray dataBytes;
};

// Serves one control connection and plays the script once, front to back. A client that leaves the
// script finds the connection closed, so its call fails instead of waiting for an answer that will
// not come.
class ScriptedServer
{
public:
    // Returns only after the worker has opened its listeners and handed over the control port, so
    // port() can be used at once. The sockets are created inside the worker because Qt sockets
    // belong to the thread that makes them.
    explicit ScriptedServer(QList<Step> script)
    {
        std::promise<quint16> ready;
        std::future<quint16> port = ready.get_future();
        // Started in the body, not in an initialiser: worker is declared before stop, mutex and
        // lines, and the thread uses all three.
        worker = std::thread([this, script, &ready] { run(script, ready); });
        controlPort = port.get();
    }
    // The flag must be set before the join, since the worker's loops run until they see it. They
    // look every 20 to 50 ms, so the join is short once a client has connected.
    ~ScriptedServer()
    {
        stop = true;
        worker.join();
    }
    quint16 port() const { return controlPort; }
    // Returns a copy taken under the lock, as the worker may still be appending. A line that broke
    // the script is included, because run() records it before comparing.
    QByteArrayList received() const
    {
        std::lock_guard<std::mutex> g(mutex);
        return lines;
    }

private:
    void run(const QList<Step> &script, std::promise<quint16> &ready)
    {
        QTcpServer control;
        QTcpServer data;
        // Port 0 lets the system pick free ports, so parallel test runs do not collide. Both
        // listeners are open before the port is published, and the data listener stays open
        // throughout, so a client may connect to it before run() gets round to accepting.
        control.listen(QHostAddress::LocalHost, 0);
        data.listen(QHostAddress::LocalHost, 0);
        ready.set_value(control.serverPort());
        if (!control.waitForNewConnection(5000))
            return;
        std::unique_ptr<QTcpSocket> s(control.nextPendingConnection());
        for (const Step &step : script) {
            if (!step.expect.isEmpty()) {
                QByteArray line;
                // Waits in slices of 50 ms so that the destructor's stop is noticed even when the
                // client sends nothing more.
                while (!s->canReadLine() && !stop)
                    s->waitForReadyRead(50);
                if (stop)
                    return;
                line = s->readLine();
                {
                    std::lock_guard<std::mutex> g(mutex);
                    lines << line.trimmed();
                }
                if (!line.startsWith(step.expect))
                    return;
            }
            QByteArray reply = step.reply;
            const quint16 dp = data.serverPort();
            // A passive reply gives the port as two decimal bytes, high byte first: port 50000
            // becomes "195,80", since 195 * 256 + 80 = 50000.
            reply.replace("%P", QByteArray::number(dp / 256) + ',' + QByteArray::number(dp % 256));
            s->write(reply);
            // This thread runs no event loop, so written bytes leave only while a wait function is
            // running.
            s->waitForBytesWritten(10000);
            if (step.data != Step::NoData) {
                if (!data.hasPendingConnections() && !data.waitForNewConnection(5000))
                    return;
                std::unique_ptr<QTcpSocket> d(data.nextPendingConnection());
                if (step.data == Step::SendAndClose) {
                    d->write(step.dataBytes);
                    d->waitForBytesWritten(10000);
                    d->disconnectFromHost();
                    // With nothing left to send, the disconnect may already be complete, and
                    // waiting on an unconnected socket would only fail with a warning.
                    if (d->state() != QAbstractSocket::UnconnectedState)
                        d->waitForDisconnected(10000);
                } else {
                    // Leaving this scope would destroy the data socket and close it, which the
                    // client would take for the end of the data. The loop keeps it open and silent
                    // until the test is over; steps after a stall are not played.
                    while (!stop)
                        QThread::msleep(20);
                    return;
                }
            }
        }
        // Keeps the control connection up after the last step until the client closes it, so the
        // client does not see a lost connection in place of its last reply.
        while (!stop && s->state() == QAbstractSocket::ConnectedState)
            s->waitForReadyRead(50);
    }

    std::thread worker;
    // Written by the test thread and read by the worker, hence atomic.
    std::atomic<bool> stop{false};
    quint16 controlPort = 0;
    // Guards lines; mutable so that the const received() can lock it.
    mutable std::mutex mutex;
    QByteArrayList lines;
};

// The common start of a scripted session, copied and extended by the tests. In a multi-line reply
// "220-" announces more lines and "220 " ends it; a client that took the first line for the whole
// reply would be one reply behind from then on.
const QList<Step> LoginSteps = {
    {QByteArray(), "220-Hello\r\n220 ready\r\n"},
    {"USER", "331 send password\r\n"},
    // A two-line reply in one segment.
    {"PASS", "230-Welcome\r\n230 Logged in\r\n"},
    {"TYPE I", "200 ok\r\n"},
};

} // namespace

// root is the folder the server offers and local is the client's side. Both paths last for the
// whole run while their contents are rebuilt around each test and data row. server is set only by
// tests that use the real server.
class TestFtpClient : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void session();
    void refusedLogin();
    void refusedStore();
    void noServer();
    void silentServer();
    void failedRetrieveKeepsLocalFile();
    void failureOfThisOperation_data();
    void failureOfThisOperation();
    void passwordMasked();
    void unsafeNames_data();
    void unsafeNames();
    void replyPairInOneSegment();
    void stalledTransfer();

private:
    void connectClient(FtpClient &c, const QString &password = Password);

    QTemporaryDir root;
    QTemporaryDir local;
    std::unique_ptr<FtpTestServer> server;
    QByteArrayList trace;
};

// Runs before each data row as well. The files differ in size so that a listing or transfer that
// mixes them up shows, and cue1.bin doubles as the file whose survival unsafeNames() checks.
void TestFtpClient::init()
{
    QVERIFY(root.isValid() && local.isValid());
    QDir(root.path()).mkpath(QStringLiteral("cf/runtime"));
    QDir(root.path()).mkpath(QStringLiteral("cf/runtime/cues"));
    const QString runtime = root.filePath(QStringLiteral("cf/runtime/"));
    QVERIFY(writeFile(runtime + QStringLiteral("cue0.bin"), binaryBytes(520)));
    QVERIFY(writeFile(runtime + QStringLiteral("cue1.bin"), binaryBytes(513)));
    QVERIFY(writeFile(runtime + QStringLiteral("cue.txt"), "text"));
    trace.clear();
}

// The server goes first, so that nothing serves root while it is deleted. removeRecursively()
// removes the folder itself too, so it is made again under the same path for the next init().
void TestFtpClient::cleanup()
{
    server.reset();
    QDir(root.path()).removeRecursively();
    QDir().mkpath(root.path());
    QDir(local.path()).removeRecursively();
    QDir().mkpath(local.path());
}

// Only configures the client; the test calls connectToServer() itself to check its result. The
// server must already be started, because its port is read here.
void TestFtpClient::connectClient(FtpClient &c, const QString &password)
{
    c.setControlPort(server->port());
    c.setTraceSink([this](const QByteArray &line) { trace << line; });
    c.login(QStringLiteral("127.0.0.1"), User, password);
}

// One long session in which later steps build on earlier ones: the file uploaded as cue3.bin is
// the one renamed to cue4.bin, and the names are looked up in runtime because of the two
// changeDir() calls.
void TestFtpClient::session()
{
    server = std::make_unique<FtpTestServer>();
    QVERIFY(server->start(root.path(), User, Password));
    FtpClient c;
    connectClient(c);
    QCOMPARE(c.connectToServer(), 0);
    QVERIFY(c.isConnected());
    QVERIFY2(names(c).contains(QStringLiteral("cf")), qPrintable(names(c).join(',')));

    QCOMPARE(c.changeDir("cf"), 0);
    QCOMPARE(c.changeDir("runtime"), 0);
    QVERIFY(names(c).contains(QStringLiteral("cue0.bin")));
    QVERIFY(names(c).contains(QStringLiteral("cues")));
    for (const FtpListing::Row &r : c.directoryTable()) {
        if (r.value(FtpListing::Name) == "cue0.bin") {
            QCOMPARE(r.value(FtpListing::Size), QByteArray("520"));
            QVERIFY(!FtpListing::isDirectory(r));
        }
        if (r.value(FtpListing::Name) == "cues")
            QVERIFY(FtpListing::isDirectory(r));
    }
    QCOMPARE(c.fileSize("cue0.bin"), qint64(520));

    QCOMPARE(c.download("cue0.bin", local.path()), 0);
    QCOMPARE(readFile(local.filePath(QStringLiteral("cue0.bin"))), binaryBytes(520));

    // Stored under the base name, whatever folders the local path has.
    QDir(local.path()).mkpath(QStringLiteral("a/b"));
    const QByteArray upload = binaryBytes(1500);
    QVERIFY(writeFile(local.filePath(QStringLiteral("a/b/cue3.bin")), upload));
    QCOMPARE(c.upload(local.filePath(QStringLiteral("a/b/cue3.bin"))), 0);
    QCOMPARE(readFile(root.filePath(QStringLiteral("cf/runtime/cue3.bin"))), upload);
    QVERIFY(names(c).contains(QStringLiteral("cue3.bin")));

    QCOMPARE(c.remove("cue1.bin"), 0);
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("cf/runtime/cue1.bin"))));
    QVERIFY(!names(c).contains(QStringLiteral("cue1.bin")));
    // The server's log can lag behind its reply, so the test waits for the line. STOR was sent
    // before DELE, so once DELE is logged the next check needs no wait.
    QVERIFY(server->waitForLog("<- DELE cue1.bin"));
    QVERIFY(server->received("STOR cue3.bin"));

    QCOMPARE(c.makeDir("sub"), 0);
    QVERIFY(names(c).contains(QStringLiteral("sub")));
    QCOMPARE(c.rename("cue3.bin", "cue4.bin"), 0);
    QVERIFY(names(c).contains(QStringLiteral("cue4.bin")));
    QCOMPARE(c.removeDir("sub"), 0);
    QVERIFY(!names(c).contains(QStringLiteral("sub")));

    QCOMPARE(c.quit(), 0);
    QVERIFY(!c.isConnected());
    QVERIFY(server->waitForLog("<- QUIT"));
    QVERIFY(c.directoryTable().isEmpty());

    // The same client connects again.
    QCOMPARE(c.connectToServer(), 0);
    // The new session starts in the login folder again, not in cf/runtime where the last one
    // ended.
    QVERIFY(names(c).contains(QStringLiteral("cf")));
    QCOMPARE(c.quit(), 0);
}

void TestFtpClient::refusedLogin()
{
    server = std::make_unique<FtpTestServer>();
    QVERIFY(server->start(root.path(), User, Password));
    FtpClient c;
    connectClient(c, QStringLiteral("wrong"));
    QCOMPARE(c.connectToServer(), -1);
    QVERIFY2(c.lastReply().startsWith("530"), c.lastReply().constData());
    QVERIFY(!c.isConnected());
    QVERIFY(c.directoryTable().isEmpty());
    QVERIFY(!server->received("LIST"));
}

// A refusal by the server must fail the one operation and leave the session usable, which is why
// further commands follow on the same connection.
void TestFtpClient::refusedStore()
{
    server = std::make_unique<FtpTestServer>();
    QVERIFY(server->start(root.path(), User, Password, /*readOnly=*/true));
    FtpClient c;
    connectClient(c);
    QCOMPARE(c.connectToServer(), 0);
    QVERIFY(writeFile(local.filePath(QStringLiteral("cue5.bin")), binaryBytes(600)));
    QCOMPARE(c.upload(local.filePath(QStringLiteral("cue5.bin"))), -1);
    QVERIFY2(c.lastReply().startsWith("550"), c.lastReply().constData());
    // contains() compares whole entries, so the client must trace exactly this text as a line of
    // its own, apart from the server's 550 reply.
    QVERIFY(trace.contains("Permission denied."));
    QVERIFY(!QFile::exists(root.filePath(QStringLiteral("cue5.bin"))));
    // A refused delete fails too, and the session goes on.
    QCOMPARE(c.changeDir("cf/runtime"), 0);
    QCOMPARE(c.remove("cue0.bin"), -1);
    QVERIFY(c.lastReply().startsWith("550"));
    QVERIFY(QFile::exists(root.filePath(QStringLiteral("cf/runtime/cue0.bin"))));
    QCOMPARE(c.changeDir("missing"), -1);
    QVERIFY(c.isConnected());
    // Upload of a file that does not exist sends nothing.
    QCOMPARE(c.upload(local.filePath(QStringLiteral("none.bin"))), -1);
    // The local file is opened before anything is sent, so the failure shows in the trace but not
    // at the server.
    QVERIFY(trace.contains("fail to open the file!"));
    QVERIFY(!server->received("STOR none.bin"));
    QCOMPARE(c.quit(), 0);
}

void TestFtpClient::noServer()
{
    quint16 port = 0;
    {
        // Borrows a free port and gives it back at the end of the block, so the connection attempt
        // finds nobody listening.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    FtpClient c;
    c.setControlPort(port);
    c.setTraceSink([this](const QByteArray &line) { trace << line; });
    c.login(QStringLiteral("127.0.0.1"), User, Password);
    QCOMPARE(c.connectToServer(), -1);
    QVERIFY(!c.isConnected());
    QVERIFY(std::any_of(trace.cbegin(), trace.cend(),
                        [](const QByteArray &l) { return l.startsWith("Control Socket Connecting Failed: "); }));
    // Not an address: nothing is tried.
    c.login(QStringLiteral("Added Device1"), User, Password);
    QCOMPARE(c.connectToServer(), -1);
}

void TestFtpClient::silentServer()
{
    // Listening, so the connection is made, but never greeting.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    FtpClient c;
    c.setControlPort(silent.serverPort());
    // The connection's limit far beyond the reply's: a client that waited
    // for the greeting as long as for the connection would take it.
    c.setTimeouts({LongLimitMs, 300, 300});
    c.setTraceSink([this](const QByteArray &line) { trace << line; });
    c.login(QStringLiteral("127.0.0.1"), User, Password);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(c.connectToServer(), -1);
    // The reply limit of 300 ms should end the call. Half the connection limit, 60 s, leaves room
    // for a slow machine and still tells the two limits apart.
    QVERIFY2(timer.elapsed() < LongLimitMs / 2, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(!c.isConnected());
    QVERIFY(c.lastReply().isEmpty());
}

void TestFtpClient::failedRetrieveKeepsLocalFile()
{
    server = std::make_unique<FtpTestServer>();
    QVERIFY(server->start(root.path(), User, Password));
    FtpClient c;
    connectClient(c);
    QCOMPARE(c.connectToServer(), 0);
    QCOMPARE(c.changeDir("cf/runtime"), 0);
    // A local file with the name of one the server lacks: a client that emptied or deleted its
    // target before the server agreed to send would destroy it.
    const QString mine = local.filePath(QStringLiteral("cue7.bin"));
    QVERIFY(writeFile(mine, "my own cue"));
    QCOMPARE(c.download("cue7.bin", local.path()), -1);
    QVERIFY(c.lastReply().startsWith("550"));
    QCOMPARE(readFile(mine), QByteArray("my own cue"));
    // An unwritable local folder fails before anything is asked.
    QCOMPARE(c.download("cue0.bin", local.filePath(QStringLiteral("no/such/folder"))), -1);
    QVERIFY(!server->received("RETR cue0.bin"));
    QCOMPARE(c.quit(), 0);
}

// Rows with kind LocalFile fail before the transfer command is sent, so they expect an empty
// command and reply and name in "asked" what must not reach the server. Refused rows do reach it
// and leave "asked" empty. Reasons are compared word for word, so the rows rely on untranslated
// system and Qt messages. The expected replies have no line end, unlike what lastReply() returns.
void TestFtpClient::failureOfThisOperation_data()
{
    using Kind = FtpClient::Failure::Kind;
    using Step = LocalFileFailure::Step;
    QTest::addColumn<QString>("op");     // download, upload, remove
    QTest::addColumn<QString>("target"); // the device's name or the local path (%L: the local folder)
    QTest::addColumn<QString>("folder"); // where a download goes (%L: the local folder)
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("path");   // the local path named
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("asked"); // what the device must not have been asked for
    // Fills the step column of Refused rows, where the test does not compare it.
    const int none = -1;
    // "file" is a plain file in the local folder.
    QTest::newRow("download into a folder under a plain file")
        << "download" << "cue0.bin" << "%L/file/sub" << int(Kind::LocalFile) << int(Step::MissingFolder)
        << "%L/file/sub" << "" << QByteArray() << QByteArray() << QByteArray("RETR");
    QTest::newRow("download into a plain file")
        << "download" << "cue0.bin" << "%L/file" << int(Kind::LocalFile) << int(Step::NotAFolder) << "%L/file"
        << "" << QByteArray() << QByteArray() << QByteArray("RETR");
    QTest::newRow("download onto a folder of its name")
        << "download" << "cue0.bin" << "%L/taken" << int(Kind::LocalFile) << int(Step::OpenToWrite)
        << "%L/taken/cue0.bin" << "Filename refers to a directory" << QByteArray() << QByteArray()
        << QByteArray("RETR");
    QTest::newRow("upload of a missing file")
        << "upload" << "%L/cue5.bin" << "" << int(Kind::LocalFile) << int(Step::OpenToRead) << "%L/cue5.bin"
        << "No such file or directory" << QByteArray() << QByteArray() << QByteArray("STOR");
    QTest::newRow("upload from under a plain file")
        << "upload" << "%L/file/cue5.bin" << "" << int(Kind::LocalFile) << int(Step::OpenToRead)
        << "%L/file/cue5.bin" << "Not a directory" << QByteArray() << QByteArray() << QByteArray("STOR");
    QTest::newRow("download the device lacks")
        << "download" << "cue7.bin" << "%L" << int(Kind::Refused) << none << "" << "" << QByteArray("RETR cue7.bin")
        << QByteArray("550 No such file or directory.") << QByteArray();
    QTest::newRow("delete the device lacks")
        << "remove" << "cue7.bin" << "" << int(Kind::Refused) << none << "" << "" << QByteArray("DELE cue7.bin")
        << QByteArray("550 No such file or directory.") << QByteArray();
}

// What failed is the operation's own: a local file names its path and the
// system's reason and carries no reply, even though the listing's reply
// is the last one the device sent; a refusal carries the command it
// answers.
void TestFtpClient::failureOfThisOperation()
{
    QFETCH(QString, op);
    QFETCH(QString, target);
    QFETCH(QString, folder);
    QFETCH(int, kind);
    QFETCH(int, step);
    QFETCH(QString, path);
    QFETCH(QString, reason);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, asked);
    // Takes its text by value because replace() changes it in place. The name hides the member,
    // hence this->local from here on.
    const auto local = [this](QString text) { return text.replace(QLatin1String("%L"), this->local.path()); };
    QVERIFY(writeFile(this->local.filePath(QStringLiteral("file")), "plain"));
    // Creates a folder called cue0.bin, so that a download of that name into "taken" cannot open
    // its target for writing.
    QVERIFY(QDir(this->local.path()).mkpath(QStringLiteral("taken/cue0.bin")));
    server = std::make_unique<FtpTestServer>();
    QVERIFY(server->start(root.path(), User, Password));
    FtpClient c;
    connectClient(c);
    QCOMPARE(c.connectToServer(), 0);
    QCOMPARE(c.changeDir("cf/runtime"), 0);
    // Sets the trap for the local failures: the listing's 226 is now the last reply, and a failure
    // that simply copied the last reply would carry it.
    QVERIFY(c.lastReply().startsWith("226"));
    QCOMPARE(int(c.lastFailure().kind), int(FtpClient::Failure::Kind::None));

    int result = 0;
    if (op == QLatin1String("download"))
        result = c.download(target.toUtf8(), local(folder));
    else if (op == QLatin1String("upload"))
        result = c.upload(local(target));
    else
        result = c.remove(target.toUtf8());
    QCOMPARE(result, -1);
    const FtpClient::Failure &f = c.lastFailure();
    QCOMPARE(int(f.kind), kind);
    if (kind == int(FtpClient::Failure::Kind::LocalFile)) {
        QCOMPARE(int(f.file.step), step);
        QCOMPARE(f.file.path, local(path));
        QCOMPARE(f.file.reason, reason);
    }
    QCOMPARE(f.command, command);
    QCOMPARE(f.reply, reply);
    QVERIFY(c.isConnected());
    QCOMPARE(c.quit(), 0);
    // With QUIT in the log, the commands sent before it are there too, so the absence of a command
    // below means it was not sent and not merely logged late.
    QVERIFY(server->waitForLog("<- QUIT"));
    if (!asked.isEmpty())
        QVERIFY(!server->received(asked));
    // The next operation starts without the last one's failure.
    QCOMPARE(c.connectToServer(), 0);
    QCOMPARE(int(c.lastFailure().kind), int(FtpClient::Failure::Kind::None));
    QCOMPARE(c.quit(), 0);
    // Without a session: the connection, no reply.
    QCOMPARE(c.remove("cue0.bin"), -1);
    QCOMPARE(int(c.lastFailure().kind), int(FtpClient::Failure::Kind::Connection));
    QCOMPARE(int(c.lastFailure().connection), int(FtpClient::Failure::Connection::NotConnected));
    QVERIFY(c.lastFailure().reply.isEmpty());
}

void TestFtpClient::passwordMasked()
{
    server = std::make_unique<FtpTestServer>();
    QVERIFY(server->start(root.path(), User, Password));
    FtpClient c;
    connectClient(c);
    QCOMPARE(c.connectToServer(), 0);
    QCOMPARE(c.quit(), 0);
    QVERIFY(trace.contains("login"));
    QVERIFY(trace.contains("USER root\r\n"));
    // Commands are traced with their line end, and the password line still appears, with its
    // argument masked.
    QVERIFY(trace.contains("PASS ****\r\n"));
    QVERIFY(trace.contains("QUIT\r\n"));
    for (const QByteArray &line : std::as_const(trace))
        QVERIFY2(!line.contains(Password.toUtf8()), line.constData());
}

void TestFtpClient::unsafeNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("CR LF command") << QByteArray("cue0.bin\r\nDELE cue1.bin");
    QTest::newRow("LF") << QByteArray("cue0.bin\nDELE cue1.bin");
    // The length is given because the constructor would otherwise stop at the NUL and leave a
    // plain "cue0.bin": 8 + 1 + 13 = 22 bytes.
    QTest::newRow("NUL") << QByteArray("cue0.bin\0DELE cue1.bin", 22);
    QTest::newRow("parent folder") << QByteArray("../cue1.bin");
    QTest::newRow("backslash") << QByteArray("..\\cue1.bin");
    QTest::newRow("dot dot") << QByteArray("..");
}

void TestFtpClient::unsafeNames()
{
    QFETCH(QByteArray, name);
    server = std::make_unique<FtpTestServer>();
    QVERIFY(server->start(root.path(), User, Password));
    FtpClient c;
    connectClient(c);
    QCOMPARE(c.connectToServer(), 0);
    QCOMPARE(c.changeDir("cf/runtime"), 0);
    QDir(local.path()).mkpath(QStringLiteral("inner"));
    // Downloads go one level below local, so a name starting with ".." that was followed would
    // leave its file in local, where the checks at the end look.
    const QString inner = local.filePath(QStringLiteral("inner"));
    QCOMPARE(c.download(name, inner), -1);
    // Line breaks are never sent: no second command reaches the server.
    if (!FtpListing::isSendableName(name)) {
        QCOMPARE(c.remove(name), -1);
        QCOMPARE(c.changeDir(name), -1);
    }
    QCOMPARE(c.quit(), 0);
    QVERIFY(server->waitForLog("<- QUIT"));
    QVERIFY(!server->received("DELE"));
    QVERIFY(!server->received("RETR"));
    QVERIFY(QFile::exists(root.filePath(QStringLiteral("cf/runtime/cue1.bin"))));
    // Nothing written beside the chosen folder.
    QCOMPARE(QDir(local.path()).entryList(QDir::Files), QStringList());
    QCOMPARE(QDir(inner).entryList(QDir::Files), QStringList());
}

// Both replies to LIST arrive together, before any listing data. The client must keep the 226
// while it reads the data; if it dropped it with the 150, it would wait for a reply that never
// comes and run into its limit.
void TestFtpClient::replyPairInOneSegment()
{
    const QByteArray listing = "-rw-r--r-- 1 root root 520 Jan 1 00:00 cue0.bin\r\n";
    QList<Step> script = LoginSteps;
    script << Step{"PASV", "227 Entering Passive Mode (10,9,8,7,%P).\r\n"}
           << Step{"LIST -al", "150 Here\r\n226 Done\r\n", Step::SendAndClose, listing}
           << Step{"QUIT", "221 Bye\r\n"};
    ScriptedServer scripted(script);
    FtpClient c;
    c.setControlPort(scripted.port());
    c.setTimeouts({10000, 10000, 10000});
    c.setTraceSink([this](const QByteArray &line) { trace << line; });
    c.login(QStringLiteral("127.0.0.1"), User, Password);
    // Data goes to the control connection's host, not to 10.9.8.7.
    QCOMPARE(c.connectToServer(), 0);
    QCOMPARE(c.lastReply(), QByteArray("226 Done\r\n"));
    QCOMPARE(names(c), QStringList{QStringLiteral("cue0.bin")});
    QCOMPARE(c.quit(), 0);
    // The worker records a line before answering it, so QUIT is in the list by the time quit() has
    // its reply.
    QCOMPARE(scripted.received().last(), QByteArray("QUIT"));
}

void TestFtpClient::stalledTransfer()
{
    QList<Step> script = LoginSteps;
    // The passive reply has no wording before the bracket here, unlike in replyPairInOneSegment(),
    // so the client has to find the numbers without relying on the text.
    script << Step{"PASV", "227 (127,0,0,1,%P)\r\n"} << Step{"LIST -al", "150 Here\r\n", Step::Stall};
    ScriptedServer scripted(script);
    FtpClient c;
    c.setControlPort(scripted.port());
    // As above: the data's limit alone is short.
    c.setTimeouts({LongLimitMs, LongLimitMs, 300});
    c.setTraceSink([this](const QByteArray &line) { trace << line; });
    c.login(QStringLiteral("127.0.0.1"), User, Password);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(c.connectToServer(), -1);
    // Only the 300 ms data limit can end the call this early: the data connection is open but
    // silent, and the other two limits are 120 s.
    QVERIFY2(timer.elapsed() < LongLimitMs / 2, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(trace.contains("The data transfer stalled."));
}

QTEST_GUILESS_MAIN(TestFtpClient)
#include "test_ftpclient.moc"
