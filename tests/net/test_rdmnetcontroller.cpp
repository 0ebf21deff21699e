// The RDMnet controller: its component ID, what its handler makes of the
// broker's messages, and end to end against a broker on 127.0.0.1 on a
// port the system picks. Binds no UDP 6454.
#include "sim/rdmnettestclient.h"
#include "sim/simrptdevice.h"

#include "rdm/core/rdmnetbroker.h"
#include "rdm/core/rdmnetlist.h"

#include <QLoggingCategory>
#include <QSettings>
#include <QtTest>

#include <memory>
#include <mutex>

namespace {

// Stays null until installFilter() has returned in initTestCase().
QLoggingCategory::CategoryFilter previousFilter = nullptr;
// Guards capturedLines. Qt calls the message handler in the thread that logs, and the controller
// and broker have threads of their own.
std::mutex linesMutex;
QStringList capturedLines;

// Lets the filter installed before decide first, then turns debug output on for the default
// category, where plain qDebug() goes. Qt already runs the new filter over the known categories
// inside installFilter(), before previousFilter is set, hence the null check.
void enableDebug(QLoggingCategory *category)
{
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "default") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Replaces the handler that was there and passes nothing on, so messages end up in capturedLines
// and not on the console.
void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    const std::lock_guard<std::mutex> guard(linesMutex);
    capturedLines.append(message);
}

// Returns a copy taken under the lock, so a test can filter it while other threads go on logging.
QStringList lines()
{
    const std::lock_guard<std::mutex> guard(linesMutex);
    return capturedLines;
}

// The same text serves as name and display name, so the tests look an adapter up by either without
// a difference.
AdapterInfo adapter(const QString &display, const QString &mac, bool up = true)
{
    AdapterInfo a;
    a.name = display;
    a.displayName = display;
    a.hardwareAddress = mac;
    a.up = up;
    return a;
}

// Collects what the handler passes on, in the GUI thread.
struct Received
{
    // Each signal adds one entry, even for an empty client list, so a test can count how often a
    // list was replaced as well as look into it.
    QList<std::vector<RptClientEntry>> replaced, added, removed;
    QList<SavedRdmResponse> responses;

    // The context object sets the thread: the lambdas run where it lives, even if the handler
    // emits elsewhere. The lists therefore need no lock.
    void attach(MyControllerNotifyHandler *h, QObject *context)
    {
        QObject::connect(h, &MyControllerNotifyHandler::ReplaceClientList, context,
                         [this](std::vector<RptClientEntry> l) { replaced.append(l); });
        QObject::connect(h, &MyControllerNotifyHandler::AddNewClients, context,
                         [this](std::vector<RptClientEntry> l) { added.append(l); });
        QObject::connect(h, &MyControllerNotifyHandler::RemoveClients, context,
                         [this](std::vector<RptClientEntry> l) { removed.append(l); });
        QObject::connect(h, &MyControllerNotifyHandler::ReceivedResponse, context,
                         [this](SavedRdmResponse r) { responses.append(r); });
    }
};

// Compares the UID alone; CID and the other fields of the entry do not matter here.
bool holds(const std::vector<RptClientEntry> &list, const RdmUid &uid)
{
    return std::any_of(list.begin(), list.end(), [&uid](const RptClientEntry &e) { return e.uid == uid; });
}

// Stands in for the DNS-SD browser. It reports its fixed services from within browse(), in the
// given order, or returns false as if no daemon were running.
class FakeBrowser : public DnsSd::Browser
{
public:
    FakeBrowser(bool daemon, QList<DnsSd::ResolvedService> services) : daemon(daemon), services(std::move(services)) {}
    bool browse(const QString &type, const QString &domain,
                std::function<void(const DnsSd::ResolvedService &)> found) override
    {
        // Recorded before the daemon check, so a failed attempt leaves its type and domain too.
        lastType = type;
        lastDomain = domain;
        if (!daemon)
            return false;
        for (const DnsSd::ResolvedService &s : std::as_const(services))
            found(s);
        return true;
    }
    bool daemon;
    QList<DnsSd::ResolvedService> services;
    // Static because the browser is handed over to the list; the test can read what was asked for
    // without holding the object.
    static inline QString lastType;
    static inline QString lastDomain;
};

} // namespace

class TestRdmnetController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void cid_data();
    void cid();
    void handlerActions_data();
    void handlerActions();
    void responsesForOthersDropped();
    void endToEnd();
    void answersGetsAddressedToItself();
    void unsolicitedAndOverflowResponses();
    void gatewayEndpointNumbers();
    void reconnectsToRestartedBroker();
    void dnsSdRetryAndFirstBroker();
    void destroyedWithBrokerEndsEveryThread();

private:
    // Port 0 lets the system pick; reconnectsToRestartedBroker() passes the earlier port instead.
    std::unique_ptr<RdmnetBroker> startBroker(quint16 port = 0);
    // The caller may preset parts of the environment. The adapters and the three times for retry,
    // heartbeat and timeout are overwritten.
    std::unique_ptr<RDMNetList> startList(RDMNetList::Environment env = {});

    std::unique_ptr<RdmnetBroker> broker;
    QList<SimRptDevice *> devices;
    // Kept beside the broker because it is still needed after the broker has been destroyed.
    quint16 port = 0;
};

void TestRdmnetController::initTestCase()
{
    SimRdmnet::keepAwayFromDnsSd();
    // QSettings() takes its location from these two names, so the tests write to settings of their
    // own and leave the user's alone. They must be set before the first QSettings() in init().
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTests"));
    QCoreApplication::setApplicationName(QStringLiteral("test_rdmnetcontroller"));
    // The debug lines that the tests search for would be filtered out without this.
    previousFilter = QLoggingCategory::installFilter(enableDebug);
    qInstallMessageHandler(capture);
}

void TestRdmnetController::init()
{
    {
        // The extra block ends the lock before anything below can log; capture() takes the same
        // mutex, which is not recursive.
        const std::lock_guard<std::mutex> guard(linesMutex);
        capturedLines.clear();
    }
    // Written before any list starts. With it off, a list runs no broker of its own and the only
    // one is the broker started below.
    QSettings().setValue(QStringLiteral("enableBroker"), false);
    Rdmnet::init(); // the broker's own use
    broker = startBroker();
    QVERIFY(broker);
    port = broker->listenAddresses().first().second;
    for (int i = 0; i < 2; ++i) {
        SimRptState st = SimRptState::make(i);
        st.heartbeatMs = 150;
        auto *d = new SimRptDevice(st);
        d->connectTo(QHostAddress::LocalHost, port);
        devices.append(d);
        // Both devices are connected before a list starts, so its first client list already holds
        // them, which endToEnd() relies on.
        QVERIFY(SimRdmnet::waitFor([d] { return d->isConnected(); }));
    }
    // Points the controller straight at this broker without DNS-SD. It can only be set now, as the
    // port is known once the broker is listening.
    qputenv(DnsSd::StaticBrokerVariable, QStringLiteral("127.0.0.1:%1").arg(port).toLatin1());
}

void TestRdmnetController::cleanup()
{
    // Emptied so that the address of this broker does not carry over into the next test.
    qputenv(DnsSd::StaticBrokerVariable, QByteArray());
    qDeleteAll(devices);
    devices.clear();
    broker.reset();
    // Matches the init() call of the same test and comes last, after the broker that uses the
    // module is gone.
    Rdmnet::deinit();
    QSettings().remove(QStringLiteral("enableBroker"));
}

// Starts a broker on loopback, or returns null if startup fails, for example because the port is
// taken. The timeout is four heartbeats (4 * 150 = 600 ms), so lost connections show up quickly.
std::unique_ptr<RdmnetBroker> TestRdmnetController::startBroker(quint16 p)
{
    RdmnetBroker::Settings s;
    s.cid = QUuid::createUuid();
    s.uid = {0x5153, 0x77};
    s.listenInterfaces = {QStringLiteral("lo")};
    s.listenPort = p;
    s.heartbeatMs = 150;
    s.timeoutMs = 600;
    auto b = std::make_unique<RdmnetBroker>(s, RdmnetBroker::LogFunction());
    if (b->startup() != Rdmnet::Error::Ok)
        return nullptr;
    return b;
}

// Starts a controller that sees one loopback adapter and works with short times. What the caller
// has set in the other fields, such as the browsers or the broker options, is kept.
std::unique_ptr<RDMNetList> TestRdmnetController::startList(RDMNetList::Environment env)
{
    env.adapters = [] { return QList<AdapterInfo>{adapter(QStringLiteral("lo"), QStringLiteral("00:00:00:00:00:00"))}; };
    env.retryMs = 200;
    env.heartbeatMs = 150;
    env.timeoutMs = 600;
    auto list = std::make_unique<RDMNetList>();
    // Has to come before setAdapter(), which looks the name up in the environment's adapters.
    // start() comes last because it needs the CID made from the adapter found.
    list->setEnvironment(env);
    list->setAdapter(QStringLiteral("lo"));
    list->start();
    return list;
}

void TestRdmnetController::cid_data()
{
    QTest::addColumn<QList<AdapterInfo>>("adapters");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("adapterString");

    // The expected string is the hardware address, a semicolon and the name. The CID is made from
    // that whole string.
    const AdapterInfo eth = adapter(QStringLiteral("Ethernet"), QStringLiteral("00:1A:2B:3C:4D:5E"));
    QTest::newRow("one adapter") << QList<AdapterInfo>{eth} << QStringLiteral("Ethernet")
                                 << QStringLiteral("00:1A:2B:3C:4D:5E;Ethernet");
    // An address of zeros is still a usable adapter: the string is not just ";", so the CID is not
    // null.
    QTest::newRow("loopback") << QList<AdapterInfo>{adapter(QStringLiteral("lo"), QStringLiteral("00:00:00:00:00:00"))}
                              << QStringLiteral("lo") << QStringLiteral("00:00:00:00:00:00;lo");
    // No match leaves both halves empty, so just the semicolon remains. The next row shows that
    // the lookup is case-sensitive.
    QTest::newRow("unknown name") << QList<AdapterInfo>{eth} << QStringLiteral("WLAN") << QStringLiteral(";");
    QTest::newRow("case differs") << QList<AdapterInfo>{eth} << QStringLiteral("ethernet") << QStringLiteral(";");
    // With two adapters of the same name the later one counts, here the one ending in 99:99.
    QTest::newRow("last of several wins")
        << QList<AdapterInfo>{eth, adapter(QStringLiteral("Ethernet"), QStringLiteral("00:1A:2B:3C:99:99"))}
        << QStringLiteral("Ethernet") << QStringLiteral("00:1A:2B:3C:99:99;Ethernet");
    // The same two adapters, but the later one is down, so the earlier address is taken again.
    QTest::newRow("down skipped")
        << QList<AdapterInfo>{eth, adapter(QStringLiteral("Ethernet"), QStringLiteral("00:1A:2B:3C:99:99"), false)}
        << QStringLiteral("Ethernet") << QStringLiteral("00:1A:2B:3C:4D:5E;Ethernet");
}

void TestRdmnetController::cid()
{
    QFETCH(QList<AdapterInfo>, adapters);
    QFETCH(QString, name);
    QFETCH(QString, adapterString);
    RDMNetList list;
    RDMNetList::Environment env;
    env.adapters = [adapters] { return adapters; };
    list.setEnvironment(env);
    list.setAdapter(name);
    QCOMPARE(list.adapter, adapterString);
    const QUuid cid = RDMNetList::cidFromAdapter(list.adapter);
    // Null for the lone semicolon and for nothing else in these rows.
    QCOMPARE(cid.isNull(), adapterString == QStringLiteral(";"));
    QCOMPARE(RDMNetList::cidFromAdapter(adapterString), cid); // stable
    // Cards that share four bytes no longer share a CID.
    QVERIFY(RDMNetList::cidFromAdapter(QStringLiteral("00:1A:2B:3C:4D:5E;a"))
            != RDMNetList::cidFromAdapter(QStringLiteral("00:1A:2B:3C:99:99;a")));
    // Without a CID the controller must refuse to start and say so in the log.
    if (cid.isNull()) {
        list.start();
        QVERIFY(lines().contains(QStringLiteral("RDMnet controller startup failed with error:  Invalid argument")));
    }
}

void TestRdmnetController::handlerActions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("signal");
    // Actions 7 to 10 each have one signal. The rows for 6 and 11 test the numbers on either side,
    // which must emit nothing.
    QTest::newRow("7") << 7 << 2 << QStringLiteral("replace");
    // An empty list must still be passed on; otherwise clients shown earlier would stay when the
    // broker has none left.
    QTest::newRow("7 empty") << 7 << 0 << QStringLiteral("replace");
    QTest::newRow("8") << 8 << 1 << QStringLiteral("add");
    QTest::newRow("9") << 9 << 1 << QStringLiteral("remove");
    QTest::newRow("10") << 10 << 1 << QStringLiteral("update");
    QTest::newRow("6") << 6 << 1 << QString();
    QTest::newRow("11") << 11 << 1 << QString();
}

void TestRdmnetController::handlerActions()
{
    QFETCH(int, action);
    QFETCH(int, entries);
    QFETCH(QString, signal);
    MyControllerNotifyHandler h;
    QStringList emitted;
    std::vector<RptClientEntry> got;
    // Makes one slot per signal. The inner lambda copies the name, since the reference parameter
    // is gone by the time the signal fires, but refers to the two result variables of the test.
    auto note = [&](const QString &name) {
        return [&emitted, &got, name](std::vector<RptClientEntry> l) {
            emitted.append(name);
            got = l;
        };
    };
    connect(&h, &MyControllerNotifyHandler::ReplaceClientList, this, note(QStringLiteral("replace")));
    connect(&h, &MyControllerNotifyHandler::AddNewClients, this, note(QStringLiteral("add")));
    connect(&h, &MyControllerNotifyHandler::RemoveClients, this, note(QStringLiteral("remove")));
    connect(&h, &MyControllerNotifyHandler::UpdateClients, this, note(QStringLiteral("update")));
    std::vector<RptClientEntry> list;
    // Each entry has its own UID, 7ff0:00000000 and then 7ff0:00000001, so a lost or swapped entry
    // would show in the comparison.
    for (int i = 0; i < entries; ++i)
        list.push_back({E133::ClientProtocolRpt, QUuid::createUuid(), {0x7FF0, quint32(i)}, 0, QUuid()});
    h.clientListUpdate(action, list);
    // Handler and receiver live in the same thread, so the slots have run by the time
    // clientListUpdate() returns. Comparing the whole list of names also catches a second signal.
    QCOMPARE(emitted, signal.isEmpty() ? QStringList() : QStringList{signal});
    if (!signal.isEmpty())
        QVERIFY(got == list);
}

void TestRdmnetController::responsesForOthersDropped()
{
    MyControllerNotifyHandler h;
    int count = 0;
    connect(&h, &MyControllerNotifyHandler::ReceivedResponse, this, [&count] { ++count; });
    // The flag says whether the response is meant for this controller. Only the second call, with
    // true, may reach the signal.
    h.rdmResponse({}, false);
    QCOMPARE(count, 0);
    h.rdmResponse({}, true);
    QCOMPARE(count, 1);
}

void TestRdmnetController::endToEnd()
{
    auto list = startList();
    Received r;
    r.attach(list->notifyHandler(), this);
    // The first full list comes after the connect, so the checks below can count on an assigned
    // UID.
    QVERIFY(SimRdmnet::waitFor([&r] { return !r.replaced.isEmpty(); }));
    const RdmUid d0{0x7FF0, 0x1000};
    const RdmUid d1{0x7FF0, 0x1001};
    QVERIFY(holds(r.replaced.first(), d0) && holds(r.replaced.first(), d1));
    QCOMPARE(lines().filter(QStringLiteral("Connected to broker '")).size(), 1);
    // The controller asked for a dynamic UID, and the broker keeps the dynamic manufacturer value
    // in the one it assigns.
    QCOMPARE(list->controller.assignedUid().manu, quint16(0xD153));
    QVERIFY(!list->brokerThread()); // "enableBroker" is off

    quint32 seq = 0;
    QCOMPARE(list->commandSender()->sendGet(RdmDestination::device(d1), Rdm::PidDeviceLabel, {}, &seq),
             Rdmnet::Error::Ok);
    // Zero is kept for messages nobody asked for, so a sent command must get another number.
    QVERIFY(seq != 0);
    // The list asks its own questions too; this one answers ours.
    const auto answer = [&r, seq]() -> const SavedRdmResponse * {
        // The pointer leads into r.responses and is good only until the event loop runs again and
        // another response is appended.
        for (const SavedRdmResponse &x : r.responses)
            if (x.sequence == seq)
                return &x;
        return nullptr;
    };
    QVERIFY(SimRdmnet::waitFor([&answer] { return answer() != nullptr; }));
    const SavedRdmResponse &label = *answer();
    QCOMPARE(label.sequence, seq);
    QCOMPARE(label.rdmnetSourceUid, d1);
    QCOMPARE(label.response.data, QByteArray("Sim Fixture 2"));
    // The response brings along the command it answers, so a receiver can tell what was asked
    // without keeping its own table.
    QCOMPARE(label.command.pid, quint16(Rdm::PidDeviceLabel));
    QCOMPARE(label.command.commandClass, quint8(Rdm::GetCommand));

    quint32 seq2 = 0;
    QCOMPARE(list->commandSender()->sendSet(RdmDestination::device(d0), Rdm::PidDmxStartAddress,
                                            QByteArray::fromHex("0200"), &seq2),
             Rdmnet::Error::Ok);
    QVERIFY(seq2 != seq && seq2 != 0);
    // Checks the effect in the device and not the reply: 0x0200 is start address 512.
    QVERIFY(SimRdmnet::waitFor([this] { return devices[0]->state().startAddress == 512; }));

    devices[1]->leave();
    QVERIFY(SimRdmnet::waitFor([&r, &d1] { return !r.removed.isEmpty() && holds(r.removed.first(), d1); }));

    // Once the broker is gone, sending has to fail at once with an error rather than queue the
    // command.
    broker->shutdown();
    QVERIFY(SimRdmnet::waitFor([&list] { return !list->controller.isConnected(); }));
    QVERIFY(list->commandSender()->sendGet(RdmDestination::device(d0), Rdm::PidDeviceLabel, {}, &seq)
            != Rdmnet::Error::Ok);
}

void TestRdmnetController::answersGetsAddressedToItself()
{
    auto list = startList();
    QVERIFY(SimRdmnet::waitFor([&list] { return list->controller.isConnected(); }));
    RdmnetTestClient other;
    QVERIFY(other.connectTo(QHostAddress::LocalHost, port, RdmnetTestClient::controllerConnect(false)));
    const RdmUid me = list->controller.assignedUid();
    // All four go out before the first reply is read. The waits below find their reply by sequence
    // number, so the order of arrival does not matter.
    const quint32 a = other.sendRdm(me, Rdm::GetCommand, Rdm::PidDeviceLabel);
    const quint32 b = other.sendRdm(me, Rdm::GetCommand, Rdm::PidManufacturerLabel);
    const quint32 c = other.sendRdm(me, Rdm::GetCommand, Rdm::PidDmxStartAddress);
    const quint32 d = other.sendRdm(me, Rdm::SetCommand, Rdm::PidDeviceLabel, "x");
    QCOMPARE(other.waitForResponse(a)->data, QByteArray("QUV Lumivark"));
    QCOMPARE(other.waitForResponse(b)->data, QByteArray("QUV GmbH"));
    // The controller is no fixture and has no start address, so it must refuse the question, but
    // still answer it.
    const std::optional<Rdm::Message> nack = other.waitForResponse(c);
    QVERIFY(nack);
    QCOMPARE(nack->portOrResponse, quint8(Rdm::NackReason));
    // The label can be read, as request a shows, but not set.
    QCOMPARE(other.waitForResponse(d)->portOrResponse, quint8(Rdm::NackReason));
}

// Responses a device sends on its own: sequence 0 carries no answered
// command, an ACK_OVERFLOW series arrives joined, and a notification to
// all controllers is not "to me".
void TestRdmnetController::unsolicitedAndOverflowResponses()
{
    auto list = startList();
    Received r;
    r.attach(list->notifyHandler(), this);
    QVERIFY(SimRdmnet::waitFor([&list] { return list->controller.isConnected(); }));
    const RdmUid me = list->controller.assignedUid();

    RdmnetTestClient device;
    E133::ConnectData data;
    data.client.uid = {0x7FF0, 0x3000};
    QVERIFY(device.connectTo(QHostAddress::LocalHost, port, data));
    // Sends one notification with a single response from the device. PDUs in "before" go ahead of
    // the response, the place where an answered command is carried.
    auto notify = [&device](const RdmUid &to, quint8 type, const QByteArray &pd, quint32 seq,
                            const QList<QByteArray> &before = {}) {
        Rdm::Message m;
        m.dest = to;
        m.source = device.uid();
        m.portOrResponse = type;
        m.commandClass = Rdm::GetCommandResponse;
        m.pid = Rdm::PidSupportedParameters;
        m.data = pd;
        E133::RptHeader h;
        h.sourceUid = device.uid();
        h.destUid = to;
        h.sequence = seq;
        device.send(E133::buildNotification(device.cid, h, before + QList<QByteArray>{m.encodeForPdu()}));
    };

    // Addressed to all controllers, so it reaches the list but must not come out as a response to
    // it.
    notify(RdmUids::AllControllers, Rdm::Ack, "all", 0);
    Rdm::Message command;
    command.dest = device.uid();
    command.source = me;
    command.pid = Rdm::PidSupportedParameters;
    // Carries a command although the sequence is 0. The command must be ignored, which the checks
    // on solo.command below confirm.
    notify(me, Rdm::Ack, "solo", 0, {command.encodeForPdu()});
    // The overflow type announces more data, so nothing may be passed on until the plain ACK
    // follows. The two parts then arrive as one response, "abc" + "def".
    notify(me, Rdm::AckOverflow, "abc", 0);
    notify(me, Rdm::Ack, "def", 0);
    // The list's own questions to the simulated devices answer too.
    const auto fromDevice = [&r, &device] {
        QList<SavedRdmResponse> out;
        for (const SavedRdmResponse &x : r.responses)
            if (x.rdmnetSourceUid == device.uid())
                out.append(x);
        return out;
    };
    // A last one to me: once it is recorded, everything before it has been
    // handled.
    notify(me, Rdm::Ack, "end", 0);
    QVERIFY(SimRdmnet::waitFor(
        [&fromDevice] { return !fromDevice().isEmpty() && fromDevice().last().response.data == "end"; }));
    const QList<SavedRdmResponse> responses = fromDevice();
    // "solo", "abcdef" and "end". A fourth would mean that the broadcast came through or that the
    // overflow part was delivered by itself.
    QCOMPARE(responses.size(), 3);
    const SavedRdmResponse &solo = responses.at(0);
    QCOMPARE(solo.response.data, QByteArray("solo"));
    QCOMPARE(solo.sequence, quint32(0));
    QCOMPARE(solo.command.pid, quint16(0));
    QVERIFY(solo.command.data.isEmpty());
    QCOMPARE(responses.at(1).response.data, QByteArray("abcdef"));
    QCOMPARE(responses.at(1).rdmnetSourceUid, RdmUid({0x7FF0, 0x3000}));
}

// A gateway whose endpoints are numbered 1, 2 and 100, and that also
// answers ENDPOINT_TO_UNIVERSE for 60000, which it never listed: the
// universe of 100 is kept at its number's place, 60000 changes nothing.
void TestRdmnetController::gatewayEndpointNumbers()
{
    SimRptState st = SimRptState::makeGateway(3);
    st.heartbeatMs = 150;
    st.endpoints.clear();
    // The first pair names its type so that the element type can be deduced; the other two braces
    // follow it.
    for (const auto &[id, universe] : {std::pair<quint16, quint16>{1, 11}, {2, 12}, {100, 110}}) {
        SimEndpoint ep;
        ep.id = id;
        ep.universe = universe;
        st.endpoints.append(ep);
    }
    st.strayUniverseAnswers = {{60000, 9}};
    auto *gateway = new SimRptDevice(st);
    // In the list before anything can fail, so cleanup() deletes the gateway along with the other
    // devices.
    devices.append(gateway);
    gateway->connectTo(QHostAddress::LocalHost, port);
    QVERIFY(SimRdmnet::waitFor([gateway] { return gateway->isConnected(); }));

    auto list = startList();
    const QString uid = RdmUid{st.manu, st.deviceId}.toCompact();
    // Looks the record up afresh on each call and gives null as long as the list does not know the
    // gateway.
    const auto record = [&list, &uid]() -> RDMNetDevice * {
        for (RDMNetDevice *d : list->getDevices())
            if (d->getUID() == uid)
                return d;
        return nullptr;
    };
    // The stray answer goes out before each real one, so once endpoint
    // 100's universe is in, every stray answer has been handled.
    QVERIFY(SimRdmnet::waitFor([&record] {
        const RDMNetDevice *d = record();
        // The universe of endpoint n is at index n - 1, so endpoint 100 is at 99. The size is
        // checked first because at() must not be called beyond the end.
        return d && d->getUniverses().size() >= 100 && d->getUniverses().at(99) == 110;
    }));
    // One stray answer for each of the three real ones.
    QVERIFY(gateway->state().strayAnswersSent >= 3);
    const RDMNetDevice *g = record();
    // Room up to the highest listed number, 100. Had the stray answer counted, the list would have
    // grown to 60000.
    QCOMPARE(g->getUniverses().size(), 100);
    QCOMPARE(g->getEndpoints(), (QList<quint16>{1, 2, 100}));
    QCOMPARE(g->getPort(), 3);
    QCOMPARE(g->getUniverses().at(0), quint16(11));
    QCOMPARE(g->getUniverses().at(1), quint16(12));
    // 9 is the universe of the stray answer, so it may not appear anywhere.
    QCOMPARE(g->getUniverses().count(quint16(9)), 0);
}

void TestRdmnetController::reconnectsToRestartedBroker()
{
    auto list = startList();
    Received r;
    r.attach(list->notifyHandler(), this);
    QVERIFY(SimRdmnet::waitFor([&r] { return r.replaced.size() == 1; }));
    // Destroyed, not just shut down, so the port is free for the next broker.
    broker.reset();
    // The loss has to be noticed first, or the new broker could be up before the controller knows
    // that it must connect again.
    QVERIFY(SimRdmnet::waitFor([&list] { return !list->controller.isConnected(); }));
    // The same port, because the environment variable still names it and the controller goes back
    // to that address.
    broker = startBroker(port);
    QVERIFY(broker);
    // A new connection brings a new full list. Reconnecting takes the timeout or the retry delay
    // on top, so this wait is given 8000 ms.
    QVERIFY(SimRdmnet::waitFor([&r] { return r.replaced.size() == 2; }, 8000));
    QCOMPARE(lines().filter(QStringLiteral("Connected to broker '")).size(), 2);
}

void TestRdmnetController::dnsSdRetryAndFirstBroker()
{
    // A static address would be used in place of browsing, so it is removed here and the browsers
    // below get their turn.
    qunsetenv(DnsSd::StaticBrokerVariable);
    int attempts = 0;
    RdmnetBroker *b = broker.get();
    RDMNetList::Environment env;
    env.dnsSdRetryMs = 200;
    // Called for a new browser at each attempt, which makes the counter the number of attempts. It
    // also decides the outcome: false on the first, services from the second on.
    env.browsers = [&attempts, b] {
        ++attempts;
        const quint16 p = b->listenAddresses().first().second;
        // The first try finds no daemon; then two brokers answer, the
        // first of them ours.
        return std::make_unique<FakeBrowser>(attempts > 1, QList<DnsSd::ResolvedService>{
                                                               {QStringLiteral("Broker\nOne"), QHostAddress(QHostAddress::LocalHost), p},
                                                               {QStringLiteral("Other"), QHostAddress(QHostAddress::LocalHost), 1},
                                                           });
    };
    auto list = startList(env);
    QVERIFY(SimRdmnet::waitFor([&list] { return list->controller.isConnected(); }));
    // Exactly two: one failed and one that found a broker. Browsing must stop after that.
    QCOMPARE(attempts, 2);
    // The part after the comma is the DNS-SD subtype for the scope "default".
    QCOMPARE(FakeBrowser::lastType, QStringLiteral("_rdmnet._tcp,_default"));
    QCOMPARE(FakeBrowser::lastDomain, QStringLiteral("local."));
    QCOMPARE(lines().filter(QStringLiteral("DNS-SD is not available")).size(), 1);
    // The name from the network stays on one line.
    const QStringList connected = lines().filter(QStringLiteral("Connected to broker '"));
    QCOMPARE(connected.size(), 1);
    // The line feed in the service name has to show as a backslash and an n inside quotes.
    QVERIFY(connected.first().contains(QStringLiteral("\"Broker\\nOne\"")));
    // A line feed at the very end is the message's own and is allowed.
    QVERIFY(!connected.first().contains(QLatin1Char('\n')) || connected.first().endsWith(QLatin1Char('\n')));
}

void TestRdmnetController::destroyedWithBrokerEndsEveryThread()
{
    // Must be set before startList(), since the list decides about its own broker when it starts.
    QSettings().setValue(QStringLiteral("enableBroker"), true);
    RDMNetList::Environment env;
    // Keeps the list's own broker on loopback whatever adapter name it is given.
    env.brokerOptions.interfaces = [](const QString &) {
        return QList<QHostAddress>{QHostAddress(QHostAddress::LocalHost)};
    };
    auto list = startList(env);
    QVERIFY(list->brokerThread());
    QVERIFY(list->brokerThread()->waitForStartup(5000));
    QVERIFY(list->brokerThread()->brokerRunning());
    // The static address still names the broker from init(), so the controller joins that one and
    // not the broker of the list.
    QVERIFY(SimRdmnet::waitFor([&list] { return list->controller.isConnected(); }));
    // A QPointer turns null when its object is deleted, so it shows below whether the list took
    // its handler with it.
    QPointer<MyControllerNotifyHandler> handler = list->notifyHandler();
    QThread *worker = Rdmnet::workerThread();
    QVERIFY(worker);
    // The list is destroyed while its broker runs and its controller is connected, the hardest
    // moment to stop. The destructor must end both without hanging.
    list.reset();
    QVERIFY(!handler);
    // The test's own init keeps the module; the broker thread is gone and
    // the broker saw the controller leave.
    QVERIFY(SimRdmnet::waitFor([this] { return broker->connectedClients().size() == 2; }));
}

QTEST_GUILESS_MAIN(TestRdmnetController)
#include "test_rdmnetcontroller.moc"
