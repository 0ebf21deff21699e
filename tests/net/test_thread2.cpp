// The broker thread: its listening interface, log filter and start, its
// routing on 127.0.0.1 (on a port the system picks) while the log stands
// still, and its DNS-SD registration. Binds no UDP 6454.
#include "sim/rdmnettestclient.h"
#include "sim/simrptdevice.h"

#include "rdm/core/thread2.h"

#include <QLoggingCategory>
#include <QtTest>

#include <condition_variable>
#include <mutex>

namespace {

// Runs thread2 against simulated clients on loopback and checks what it logs, routes and
// registers. Log lines pass through capture(), which can hold them at a gate, into capturedLines,
// which init() empties before each test. A test starts the thread, talks to it from outside, and
// stops it before reading the log where it needs every line. notInitialized() has to run before a
// test calls Rdmnet::init(), so the order of the slots matters.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

void enableDebug(QLoggingCategory *category)
{
    // installFilter() passes the categories already registered to this function before it returns
    // the old filter, so previousFilter is still null during that first pass.
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Guards capturedLines, because the message handler runs in whichever thread logs while the test
// thread reads.
std::mutex linesMutex;
QStringList capturedLines;

// A log that stands still: while the gate is closed, a broker line waits
// in the message handler, as on a disk that does not answer.
std::mutex gateMutex;
std::condition_variable gateChanged;
bool gateClosed = false;
// Counts the broker lines that found the gate closed. Opening the gate does not lower it, so a
// count of 1 means that just one line has reached the handler since the last reset.
int linesHeldAtGate = 0;

void openGate()
{
    {
        // The flag changes under the mutex, so a line that has just seen the gate closed cannot
        // miss the wake-up that follows.
        const std::lock_guard<std::mutex> guard(gateMutex);
        gateClosed = false;
    }
    gateChanged.notify_all();
}

int heldAtGate()
{
    const std::lock_guard<std::mutex> guard(gateMutex);
    return linesHeldAtGate;
}

void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("RDMnet Broker:"))) {
        std::unique_lock<std::mutex> lock(gateMutex);
        if (gateClosed) {
            ++linesHeldAtGate;
            gateChanged.notify_all();
            // Waiting releases gateMutex, so heldAtGate() and openGate() still get in. linesMutex
            // is not taken yet, so lines() does not block either and does not show the held line.
            gateChanged.wait(lock, [] { return !gateClosed; });
        }
    }
    const std::lock_guard<std::mutex> guard(linesMutex);
    capturedLines.append(message);
}

QStringList lines()
{
    const std::lock_guard<std::mutex> guard(linesMutex);
    return capturedLines;
}

// Records each service in a list the test owns. The list has no lock, so the test reads it after
// the thread has ended, and it must outlive the thread.
class FakeRegistrar : public DnsSd::Registrar
{
public:
    explicit FakeRegistrar(QList<DnsSd::Service> *log) : registered(log) {}
    bool registerService(const DnsSd::Service &service) override
    {
        registered->append(service);
        return true;
    }
    QList<DnsSd::Service> *registered;
};

// Starts a broker thread on `adapter` with short heartbeats.
std::unique_ptr<thread2> startThread(const QString &adapter, thread2::Options options = {})
{
    auto t = std::make_unique<thread2>();
    t->adapter = adapter;
    options.heartbeatMs = 150;
    options.timeoutMs = 500;
    t->setOptions(options);
    t->start(QThread::InheritPriority);
    if (!t->waitForStartup(5000))
        return nullptr;
    return t;
}

// Waiting for the end is what makes the log complete for a later lines(). A failed QVERIFY returns
// from this helper only, and the calling test goes on.
void stopThread(thread2 *t)
{
    t->stop();
    QVERIFY(t->wait(5000));
}

} // namespace

class TestThread2 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void listenInterface_data();
    void listenInterface();
    void logFilter_data();
    void logFilter();
    void notInitialized();
    void initStartsWorkerThread();
    void listensOnLoopbackAndFiltersRouting();
    void routesWhileLogStandsStill();
    void unknownAdapterGivesBothLines();
    void uidFollowsCid();
    void dnsSdRegistration();
    void noDnsSdWhileVariableSet();
    void unadvertisedWithoutDaemon();

private:
    QtMessageHandler previous = nullptr;
};

void TestThread2::initTestCase()
{
    SimRdmnet::keepAwayFromDnsSd();
    // The suite's environment silences debug output; the broker's lines
    // are debug messages.
    previousFilter = QLoggingCategory::installFilter(enableDebug);
    previous = qInstallMessageHandler(capture);
}

// QtTest calls this before each data row too, so the counts of log lines in a test cover that test
// or row alone.
void TestThread2::init()
{
    const std::lock_guard<std::mutex> guard(linesMutex);
    capturedLines.clear();
}

void TestThread2::cleanupTestCase()
{
    qInstallMessageHandler(previous);
}

void TestThread2::listenInterface_data()
{
    QTest::addColumn<QString>("adapter");
    QTest::addColumn<QString>("name");
    QTest::newRow("mac;name") << QStringLiteral("00:00:00:00:00:00;lo") << QStringLiteral("lo");
    QTest::newRow("no semicolon") << QStringLiteral("Ethernet 2") << QStringLiteral("Ethernet 2");
    // The cut is at the first semicolon: "AA;x;y" gives "x;y", not "y".
    QTest::newRow("second semicolon kept") << QStringLiteral("AA;x;y") << QStringLiteral("x;y");
    // QString compares null and empty as equal, so this row asks for an empty name of either kind.
    QTest::newRow("only semicolon") << QStringLiteral(";") << QString();
}

void TestThread2::listenInterface()
{
    QFETCH(QString, adapter);
    QFETCH(QString, name);
    QCOMPARE(thread2::listenInterface(adapter), name);
}

void TestThread2::logFilter_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("passes");
    QTest::newRow("routing") << QStringLiteral("[DEBUG] RDMnet Broker: Routing RPT PDU from Client 7ff0:00001000 to Client d153:00000001") << false;
    // The filter matches case, so the lower-case wording is not taken for a routing line.
    QTest::newRow("routing, other case") << QStringLiteral("[DEBUG] RDMnet Broker: routing rpt pdu from x") << true;
    QTest::newRow("connect") << QStringLiteral("[INFO] RDMnet Broker: Device 7ff0:00001000 connected") << true;
}

void TestThread2::logFilter()
{
    QFETCH(QString, line);
    QFETCH(bool, passes);
    QCOMPARE(MyLogHandler::passes(line), passes);
    // The line must reach capture() before this call returns, since the next check does not wait.
    // It carries the broker's mark, so a closed gate would block the test here.
    MyLogHandler().HandleLogMessage(line);
    QCOMPARE(lines().contains(line), passes);
}

void TestThread2::notInitialized()
{
    QVERIFY(!Rdmnet::isInitialized());
    auto t = startThread(QStringLiteral("00:00:00:00:00:00;lo"));
    QVERIFY(t);
    QVERIFY(!t->brokerRunning());
    // Read while the thread still runs: the error has to be logged before the startup is reported.
    QVERIFY(lines().contains(QStringLiteral("Error starting broker: Module not initialized")));
    // It idles until stopped.
    QVERIFY(t->isRunning());
    stopThread(t.get());
}

void TestThread2::initStartsWorkerThread()
{
    QVERIFY(!Rdmnet::workerThread());
    QCOMPARE(Rdmnet::init(), Rdmnet::Error::Ok);
    QCOMPARE(Rdmnet::init(), Rdmnet::Error::Ok);
    // A QPointer becomes null when its object is destroyed, which lets the test see below that the
    // last deinit() has deleted the thread, where a plain pointer would dangle.
    QPointer<QThread> worker = Rdmnet::workerThread();
    QVERIFY(worker);
    QCOMPARE(worker->objectName(), QStringLiteral("RDMnet thread"));
    QVERIFY(worker->isRunning());
    // Calls are counted: after two init() calls the first deinit() leaves the worker running, and
    // the second ends it.
    Rdmnet::deinit();
    QVERIFY(Rdmnet::isInitialized()); // one user is left
    QVERIFY(worker && worker->isRunning());
    Rdmnet::deinit();
    QVERIFY(!Rdmnet::isInitialized());
    QVERIFY(!worker);
    Rdmnet::deinit(); // one too many does nothing
    QVERIFY(!Rdmnet::workerThread());
}

void TestThread2::listensOnLoopbackAndFiltersRouting()
{
    Rdmnet::init();
    auto t = startThread(QStringLiteral("00:00:00:00:00:00;lo"));
    QVERIFY(t);
    QVERIFY(t->brokerRunning());
    const auto addresses = t->listenAddresses();
    QCOMPARE(addresses.size(), 1);
    QCOMPARE(addresses.first().first, QHostAddress(QHostAddress::LocalHost));
    const quint16 port = addresses.first().second;

    SimRptState st = SimRptState::make(0);
    st.heartbeatMs = 150;
    SimRptDevice device(st);
    device.connectTo(QHostAddress::LocalHost, port);
    QVERIFY(SimRdmnet::waitFor([&] { return device.isConnected(); }));
    RdmnetTestClient controller;
    QVERIFY(controller.connectTo(QHostAddress::LocalHost, port, RdmnetTestClient::controllerConnect(true)));
    const quint32 seq = controller.sendRdm({st.manu, st.deviceId}, Rdm::GetCommand, Rdm::PidDeviceLabel);
    // The answer shows that the broker did route, so the missing routing lines checked below are
    // the filter's doing.
    QVERIFY(controller.waitForResponse(seq));

    // The stop disconnects the clients and ends the thread.
    stopThread(t.get());
    QVERIFY(SimRdmnet::waitFor([&] { return device.wasDisconnectedByBroker(); }));
    QVERIFY(SimRdmnet::waitFor([&] { return controller.closed; }));
    Rdmnet::deinit();

    // The ended thread has written every line its broker logged.
    const QStringList log = lines();
    // Without this check an empty log would pass the next one.
    QVERIFY(!log.filter(QStringLiteral("RDMnet Broker:")).isEmpty());
    QVERIFY(log.filter(QStringLiteral("Routing RPT PDU")).isEmpty());
    // Written unquoted, a priority tag first.
    QVERIFY(log.filter(QRegularExpression(QStringLiteral("^\\[INFO\\] RDMnet Broker: Device 7ff0:00001000 connected"))).size() == 1);
    QVERIFY(log.contains(QStringLiteral("[INFO] RDMnet Broker: Broker stopped.")));
}

// While the log cannot be written, the broker still starts, takes clients
// and routes; its lines wait and are written once the log moves again.
void TestThread2::routesWhileLogStandsStill()
{
    Rdmnet::init();
    auto t = std::make_unique<thread2>();
    t->adapter = QStringLiteral("00:00:00:00:00:00;lo");
    thread2::Options options;
    options.heartbeatMs = 150;
    options.timeoutMs = 500;
    t->setOptions(options);
    {
        const std::lock_guard<std::mutex> guard(gateMutex);
        // Closed before the start, so that the broker's very first line is held.
        gateClosed = true;
        linesHeldAtGate = 0;
    }
    // Opened before the thread is joined, also when a check fails.
    auto gate = qScopeGuard([&t] {
        openGate();
        t->stop();
        t->wait();
    });
    t->start(QThread::InheritPriority);
    QVERIFY(t->waitForStartup(5000));
    QVERIFY(t->brokerRunning());
    // Startup was reported although a line is stuck, so starting does not depend on the log being
    // written.
    QVERIFY(SimRdmnet::waitFor([] { return heldAtGate() == 1; }));
    const quint16 port = t->listenAddresses().first().second;

    SimRptState st = SimRptState::make(0);
    st.heartbeatMs = 150;
    SimRptDevice device(st);
    device.connectTo(QHostAddress::LocalHost, port);
    QVERIFY(SimRdmnet::waitFor([&] { return device.isConnected(); }));
    RdmnetTestClient controller;
    QVERIFY(controller.connectTo(QHostAddress::LocalHost, port, RdmnetTestClient::controllerConnect(true)));
    // If routing waited for the log, these requests would get no answer while the gate is closed.
    for (int i = 0; i < 3; ++i) {
        const quint32 seq = controller.sendRdm({st.manu, st.deviceId}, Rdm::GetCommand, Rdm::PidDeviceLabel);
        QVERIFY(controller.waitForResponse(seq));
    }
    // Still held: the first line at the gate, nothing of the broker written.
    QCOMPARE(heldAtGate(), 1);
    QVERIFY(lines().filter(QStringLiteral("RDMnet Broker:")).isEmpty());

    // The gate opens before the stop, because the thread has to write its waiting lines before it
    // can end.
    openGate();
    stopThread(t.get());
    const QStringList log = lines();
    // Exactly one match here and below: a line that waited is neither lost nor written twice.
    QVERIFY(log.filter(QRegularExpression(QStringLiteral("^\\[INFO\\] RDMnet Broker: Listening on 127.0.0.1:"))).size() == 1);
    QCOMPARE(log.filter(QStringLiteral("RDMnet Broker: Device 7ff0:00001000 connected")).size(), 1);
    QVERIFY(log.filter(QStringLiteral("Routing RPT PDU")).isEmpty());
    Rdmnet::deinit();
}

void TestThread2::unknownAdapterGivesBothLines()
{
    Rdmnet::init();
    auto t = startThread(QStringLiteral("00:11:22:33:44:55;No Such Adapter"));
    QVERIFY(t);
    QVERIFY(!t->brokerRunning());
    stopThread(t.get());
    const QStringList log = lines();
    // The broker's own line is searched as a part, as it may carry a priority tag; the thread's
    // error below must match whole.
    QVERIFY(!log.filter(QStringLiteral("RDMnet Broker: Could not listen on any provided IP addresses.")).isEmpty());
    QVERIFY(log.contains(QStringLiteral("Error starting broker: System or library call failed")));
    Rdmnet::deinit();
}

void TestThread2::uidFollowsCid()
{
    Rdmnet::init();
    QList<QUuid> cids;
    for (int i = 0; i < 2; ++i) {
        auto t = startThread(QStringLiteral("lo"));
        QVERIFY(t && t->brokerRunning());
        const RdmnetBroker::Settings s = t->brokerSettings();
        const QByteArray b = s.cid.toRfc4122();
        QCOMPARE(s.uid.manu, quint16(0x5153));
        // The first four CID bytes, highest first, form the device ID: 12 34 56 78 gives
        // 0x12345678. The casts to quint8 keep a byte of 0x80 or more from being sign-extended
        // where char is signed.
        QCOMPARE(s.uid.id, (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16)
                               | (quint32(quint8(b[2])) << 8) | quint8(b[3]));
        QCOMPARE(s.cid.version(), QUuid::Random);
        QCOMPARE(s.serviceInstanceName, QStringLiteral("QUV Lumivark Broker"));
        cids.append(s.cid);

        // A client sees the broker under that UID.
        RdmnetTestClient c;
        QVERIFY(c.connectTo(QHostAddress::LocalHost, t->listenAddresses().first().second,
                            RdmnetTestClient::controllerConnect(false)));
        QCOMPARE(c.reply.brokerUid, s.uid);
        stopThread(t.get());
    }
    // Each start draws a new CID, and with it a new UID.
    QVERIFY(cids[0] != cids[1]);
    Rdmnet::deinit();
}

void TestThread2::dnsSdRegistration()
{
    Rdmnet::init();
    // initTestCase() keeps the suite away from DNS-SD, and this variable is what blocks the
    // registrar. It is lifted for the start alone and put back before the first check that could
    // leave the test, so that later tests find it set.
    const QByteArray saved = qgetenv(DnsSd::StaticBrokerVariable);
    qunsetenv(DnsSd::StaticBrokerVariable);
    // Declared before the thread, so it is destroyed after it; the registrar writes through a
    // pointer to it.
    QList<DnsSd::Service> registered;
    thread2::Options o;
    o.registrar = [&registered] { return std::make_unique<FakeRegistrar>(&registered); };
    auto t = startThread(QStringLiteral("lo"), o);
    qputenv(DnsSd::StaticBrokerVariable, saved);
    QVERIFY(t && t->brokerRunning());
    const RdmnetBroker::Settings s = t->brokerSettings();
    const quint16 port = t->listenAddresses().first().second;
    stopThread(t.get());

    QCOMPARE(registered.size(), 1);
    const DnsSd::Service &svc = registered.first();
    QCOMPARE(svc.type, QStringLiteral("_rdmnet._tcp"));
    QCOMPARE(svc.subtypes, QStringList{QStringLiteral("_default")});
    QCOMPARE(svc.name, QStringLiteral("QUV Lumivark Broker"));
    QCOMPARE(svc.port, port);
    const QList<QPair<QByteArray, QByteArray>> txt = {
        {"TxtVers", "1"},
        {"E133Scope", "default"},
        {"E133Vers", "1"},
        {"CID", s.cid.toRfc4122().toHex()},
        {"UID", s.uid.toCompact().toLatin1()},
        {"Model", "Lumivark"},
        {"Manuf", "QUV GmbH"},
    };
    // The list comparison includes the order of the entries. The CID is 32 lower-case hex digits
    // without dashes.
    QCOMPARE(svc.txt, txt);
    Rdmnet::deinit();
}

void TestThread2::noDnsSdWhileVariableSet()
{
    Rdmnet::init();
    // Confirms the precondition, which also fails if an earlier test did not restore the variable.
    QVERIFY(qEnvironmentVariableIsSet(DnsSd::StaticBrokerVariable));
    int calls = 0;
    thread2::Options o;
    o.registrar = [&calls] {
        ++calls;
        return std::unique_ptr<DnsSd::Registrar>();
    };
    auto t = startThread(QStringLiteral("lo"), o);
    QVERIFY(t && t->brokerRunning());
    stopThread(t.get());
    // Not even the factory may be called, so no registrar is created at all.
    QCOMPARE(calls, 0);
    Rdmnet::deinit();
}

// A registrar that finds no daemon: one debug line, the broker serves on.
void TestThread2::unadvertisedWithoutDaemon()
{
    class NoDaemon : public DnsSd::Registrar
    {
    public:
        bool registerService(const DnsSd::Service &) override { return false; }
    };
    Rdmnet::init();
    const QByteArray saved = qgetenv(DnsSd::StaticBrokerVariable);
    qunsetenv(DnsSd::StaticBrokerVariable);
    thread2::Options o;
    o.registrar = [] { return std::make_unique<NoDaemon>(); };
    auto t = startThread(QStringLiteral("lo"), o);
    qputenv(DnsSd::StaticBrokerVariable, saved);
    QVERIFY(t && t->brokerRunning());
    RdmnetTestClient c;
    QVERIFY(c.connectTo(QHostAddress::LocalHost, t->listenAddresses().first().second,
                        RdmnetTestClient::controllerConnect(false)));
    // A failed registration must not keep clients from connecting by address.
    QCOMPARE(c.reply.code, quint16(E133::ConnectOk));
    stopThread(t.get());
    // Counted after the stop, so a repeated message would show up as well.
    QCOMPARE(lines().filter(QStringLiteral("DNS-SD")).size(), 1);
    Rdmnet::deinit();
}

QTEST_GUILESS_MAIN(TestThread2)
#include "test_thread2.moc"
