/*
 * Runs a real broker on the loopback interface and checks from the outside what it does with
 * clients that connect, send requests, fall silent or send broken data. Before each test, and
 * before each row of a data-driven one, init() starts a fresh broker on a new port and connects
 * two simulated devices to it, so a count of two connected clients is the baseline the tests
 * compare with. Test clients then join through controller() or directly, send messages, and wait
 * for replies, device state or captured log lines. cleanup() deletes the devices before the broker
 * they are connected to.
 */
#include "sim/rdmnettestclient.h"
#include "sim/simrptdevice.h"

#include "rdm/core/rdmnetbroker.h"

#include <QtTest>

#include <memory>

using Kind = E133::Message::Kind;

namespace {

// Milliseconds, given to the broker and to each simulated device alike. About 13 heartbeats fit
// into Timeout (2000 / 150).
constexpr int Heartbeat = 150;
// Many heartbeats: a busy machine that holds this thread back for a while
// does not make the broker drop a device that keeps sending them.
constexpr int Timeout = 2000;

// The full client list and the add and remove updates share one message kind; the vector tells
// them apart, so both are compared.
bool isList(const E133::Message &m, quint16 vector)
{
    return m.kind == Kind::ClientList && m.vector == vector;
}

// True only if the message has the wanted vector and names the UID. An add or remove may carry
// several clients, so the whole list is searched.
bool listHas(const E133::Message &m, quint16 vector, const RdmUid &uid)
{
    if (!isList(m, vector))
        return false;
    for (const E133::ClientEntry &e : m.clients)
        if (e.uid == uid)
            return true;
    return false;
}

} // namespace

// The broker on 127.0.0.1 with simulated RPT devices and test clients that
// play controllers, on a port the system picks. Binds no UDP 6454.
class TestRdmnetBroker : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each test function and around each row of its
    // data, so no row sees clients or log lines of another.
    void init();
    void cleanup();
    void cleanupTestCase();

    void connectRefusals_data();
    void connectRefusals();
    void dynamicUidsAreUnique();
    void clientListAndIncrementalUpdates();
    void requestRoutedAndAnswered_data();
    void requestRoutedAndAnswered();
    void unknownUidGetsStatus();
    void broadcastNotificationReachesControllers();
    void spoofedSourceIsDropped();
    void silentDeviceIsDropped();
    void malformedStreamClosesConnection_data();
    void malformedStreamClosesConnection();
    void shutdownDisconnectsClients();

private:
    SimRptDevice *addDevice(int index);
    std::unique_ptr<RdmnetTestClient> controller(bool incremental);

    // Built anew in init(). Its log callback writes to logLines of this object, so it is reset in
    // cleanup() while the test object still lives.
    std::unique_ptr<RdmnetBroker> broker;
    QStringList logLines;
    quint16 port = 0;
    // Owned here through raw pointers. devices[0] has UID 7ff0:00001000 and devices[1]
    // 7ff0:00001001, which the tests rely on.
    QList<SimRptDevice *> devices;
};

void TestRdmnetBroker::initTestCase()
{
    SimRdmnet::keepAwayFromDnsSd();
    // One use of the module for the whole run, given back in cleanupTestCase(). The brokers of the
    // single tests start and stop within it.
    QCOMPARE(Rdmnet::init(), Rdmnet::Error::Ok);
}

void TestRdmnetBroker::cleanupTestCase()
{
    Rdmnet::deinit();
}

void TestRdmnetBroker::init()
{
    RdmnetBroker::Settings s;
    s.cid = QUuid::createUuid();
    // The UID that connectRefusals() expects in each connect reply and that no client may claim
    // for itself.
    s.uid = {0x5153, 0x00ABCDEF};
    s.listenInterfaces = {QStringLiteral("lo")};
    s.heartbeatMs = Heartbeat;
    s.timeoutMs = Timeout;
    logLines.clear();
    broker = std::make_unique<RdmnetBroker>(s, [this](const QString &l) { logLines.append(l); });
    QCOMPARE(broker->startup(), Rdmnet::Error::Ok);
    const auto addresses = broker->listenAddresses();
    // One interface was asked for, so exactly one address must come back; the port read below is
    // then the only one there is.
    QCOMPARE(addresses.size(), 1);
    QCOMPARE(addresses.first().first, QHostAddress(QHostAddress::LocalHost));
    // No listenPort was set, so the real port is known only after startup(). Each client in the
    // tests connects to this value.
    port = addresses.first().second;
    QVERIFY(port != 0);
    devices.clear();
    // Connected one after the other: each call waits for its connect code before the next device
    // is made.
    QVERIFY(addDevice(0));
    QVERIFY(addDevice(1));
}

void TestRdmnetBroker::cleanup()
{
    // The list holds plain pointers, so it is emptied right after the delete and nothing can reach
    // a deleted device through it.
    qDeleteAll(devices);
    devices.clear();
    broker.reset();
}

// Makes the device with the given index, connects it and waits for the broker's connect code. The
// device is in the list before the wait, so cleanup() deletes it even when this returns null.
SimRptDevice *TestRdmnetBroker::addDevice(int index)
{
    SimRptState st = SimRptState::make(index);
    st.heartbeatMs = Heartbeat;
    auto *d = new SimRptDevice(st);
    devices.append(d);
    d->connectTo(QHostAddress::LocalHost, port);
    // The code is negative until there is a reply. Any code from 0 up ends the wait, so a non-null
    // result means the broker answered, whatever the answer was.
    if (!SimRdmnet::waitFor([d] { return d->lastConnectCode() >= 0; }))
        return nullptr;
    return d;
}

// Returns null if no connection came about, so callers check the pointer first. The flag asks the
// broker for add and remove updates; without it a client gets a list only on request.
std::unique_ptr<RdmnetTestClient> TestRdmnetBroker::controller(bool incremental)
{
    auto c = std::make_unique<RdmnetTestClient>();
    // This is also true for a refused client, as connectRefusals() shows. Whether the broker
    // accepted is in reply.code.
    if (!c->connectTo(QHostAddress::LocalHost, port, RdmnetTestClient::controllerConnect(incremental)))
        return nullptr;
    return c;
}

void TestRdmnetBroker::connectRefusals_data()
{
    QTest::addColumn<QString>("scope");
    QTest::addColumn<quint16>("manu");
    QTest::addColumn<quint32>("id");
    QTest::addColumn<quint16>("code");

    // 0xD153 is 0x5153 with the top bit set (0x5153 + 0x8000), which marks a request for a dynamic
    // UID. The device ID must then be 0, as the broker chooses it.
    QTest::newRow("wrong scope") << QStringLiteral("other") << quint16(0xD153) << quint32(0) << quint16(E133::ConnectScopeMismatch);
    // The scope would start a second, genuine-looking log line if it were logged as it came.
    QTest::newRow("scope with a line feed") << QStringLiteral("x\n[INFO] forged") << quint16(0xD153) << quint32(0) << quint16(E133::ConnectScopeMismatch);
    QTest::newRow("scope differs in case") << QStringLiteral("Default") << quint16(0xD153) << quint32(0) << quint16(E133::ConnectScopeMismatch);
    // This UID belongs to devices[0], which init() has already connected.
    QTest::newRow("duplicate static UID") << QStringLiteral("default") << quint16(0x7FF0) << quint32(0x1000) << quint16(E133::ConnectDuplicateUid);
    // The same dynamic manufacturer value as above, but with an ID of 7 that the client has no
    // right to choose.
    QTest::newRow("dynamic UID with an ID") << QStringLiteral("default") << quint16(0xD153) << quint32(7) << quint16(E133::ConnectInvalidUid);
    QTest::newRow("broker's own UID") << QStringLiteral("default") << quint16(0x5153) << quint32(0x00ABCDEF) << quint16(E133::ConnectInvalidUid);
    // The one row that succeeds. It shows that the refusals above come from the changed value and
    // not from the rest of the connect data.
    QTest::newRow("fresh static UID") << QStringLiteral("default") << quint16(0x7FF0) << quint32(0x2000) << quint16(E133::ConnectOk);
}

void TestRdmnetBroker::connectRefusals()
{
    QFETCH(QString, scope);
    QFETCH(quint16, manu);
    QFETCH(quint32, id);
    QFETCH(quint16, code);

    RdmnetTestClient c;
    E133::ConnectData data = RdmnetTestClient::controllerConnect(false, {manu, id});
    data.scope = scope;
    // The connection and the reply are expected in each row; a refusal is a proper answer with a
    // code, followed by the close.
    QVERIFY(c.connectTo(QHostAddress::LocalHost, port, data));
    QCOMPARE(c.reply.code, code);
    QCOMPARE(c.reply.brokerUid, RdmUid({0x5153, 0x00ABCDEF}));
    if (code == E133::ConnectOk) {
        QCOMPARE(c.reply.clientUid, RdmUid({manu, id}));
        // The two devices from init() and this client.
        QVERIFY(broker->connectedClients().size() == 3);
    } else {
        // A refused client is closed and never listed.
        QVERIFY(SimRdmnet::waitFor([&c] { return c.closed; }));
        QCOMPARE(broker->connectedClients().size(), 2);
    }
    // Text from the network never splits a log line.
    for (const QString &line : std::as_const(logLines))
        QVERIFY2(!line.contains(QLatin1Char('\n')), qPrintable(line));
    // The line feed must appear as a question mark in exactly one line, which also proves that the
    // refused scope was logged at all.
    if (scope.contains(QLatin1Char('\n')))
        QCOMPARE(logLines.filter(QStringLiteral("scope 'x?[INFO] forged' does not match")).size(), 1);
}

void TestRdmnetBroker::dynamicUidsAreUnique()
{
    auto a = controller(false);
    auto b = controller(false);
    QVERIFY(a && b);
    QCOMPARE(a->reply.code, quint16(E133::ConnectOk));
    // The assigned UID keeps the dynamic manufacturer value of the request. Only the device ID is
    // filled in, and 0 is not a valid result because it stands for "please assign" in the request.
    QCOMPARE(a->uid().manu, quint16(0xD153));
    QVERIFY(a->uid().id != 0);
    QCOMPARE(b->uid().manu, quint16(0xD153));
    QVERIFY(a->uid() != b->uid());
}

void TestRdmnetBroker::clientListAndIncrementalUpdates()
{
    auto incremental = controller(true);
    auto plain = controller(false);
    QVERIFY(incremental && plain);

    // Both controllers are connected by now, so the answer has to hold four clients: two devices
    // and two controllers.
    incremental->send(E133::buildFetchClientList(incremental->cid));
    const std::optional<E133::Message> list = incremental->waitForMessage(
        [](const E133::Message &m) { return isList(m, E133::BrokerConnectedClientList); });
    QVERIFY(list);
    QList<RdmUid> uids;
    for (const E133::ClientEntry &e : list->clients)
        uids.append(e.uid);
    // The order of the broker's list is not part of what is tested, so both sides are sorted
    // before they are compared.
    std::sort(uids.begin(), uids.end());
    // If devices[0] had another manufacturer ID, the empty UID put here would make the comparison
    // below fail.
    QList<RdmUid> expected = {devices[0]->state().manu == 0x7FF0 ? RdmUid{0x7FF0, 0x1000} : RdmUid{},
                              RdmUid{0x7FF0, 0x1001}, incremental->uid(), plain->uid()};
    std::sort(expected.begin(), expected.end());
    QCOMPARE(uids, expected);

    // The "plain" controller was added after the incremental one connected.
    QVERIFY(incremental->waitForMessage(
        [&](const E133::Message &m) { return listHas(m, E133::BrokerClientAdd, plain->uid()); }));

    QVERIFY(addDevice(2));
    const RdmUid third{0x7FF0, 0x1002};
    QVERIFY(incremental->waitForMessage(
        [&](const E133::Message &m) { return listHas(m, E133::BrokerClientAdd, third); }));
    // The device stays in the list after it has left, so cleanup() still deletes it.
    devices.last()->leave();
    QVERIFY(incremental->waitForMessage(
        [&](const E133::Message &m) { return listHas(m, E133::BrokerClientRemove, third); }));

    // The other controller heard of none of it: the answer to its own list
    // request comes after all that on its connection, with nothing of the
    // kind before it.
    plain->send(E133::buildFetchClientList(plain->cid));
    // Messages on one connection keep their order, so this reply marks the point up to which
    // plain->received is complete for the check below.
    QVERIFY(plain->waitForMessage(
        [](const E133::Message &m) { return isList(m, E133::BrokerConnectedClientList); }));
    for (const E133::Message &m : std::as_const(plain->received))
        QVERIFY(!isList(m, E133::BrokerClientAdd) && !isList(m, E133::BrokerClientRemove));
    // Two devices and two controllers; the third device has come and gone.
    QCOMPARE(broker->connectedClients().size(), 4);
}

void TestRdmnetBroker::requestRoutedAndAnswered_data()
{
    QTest::addColumn<int>("commandClass");
    QTest::addColumn<int>("pid");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("responseType");
    QTest::addColumn<QByteArray>("responseData");

    QTest::newRow("GET label") << int(Rdm::GetCommand) << int(Rdm::PidDeviceLabel) << QByteArray()
                               << int(Rdm::Ack) << QByteArray("Sim Fixture 2");
    // 0x0200 is 512, the last slot of a DMX universe and so the highest start address.
    QTest::newRow("SET start 512") << int(Rdm::SetCommand) << int(Rdm::PidDmxStartAddress)
                                   << QByteArray::fromHex("0200") << int(Rdm::Ack) << QByteArray();
    // 0x0201 is 513, one past the end. The device must refuse it and keep its old address, which
    // requestRoutedAndAnswered() checks.
    QTest::newRow("SET start 513") << int(Rdm::SetCommand) << int(Rdm::PidDmxStartAddress)
                                   << QByteArray::fromHex("0201") << int(Rdm::NackReason)
                                   << QByteArray::fromHex("0006");
    // Personality 1 of 2. The row further down that sets personality 3 is refused for that reason,
    // with the same NACK data as start address 513.
    QTest::newRow("GET personality") << int(Rdm::GetCommand) << int(Rdm::PidDmxPersonality) << QByteArray()
                                     << int(Rdm::Ack) << QByteArray::fromHex("0102");
    QTest::newRow("unknown PID") << int(Rdm::GetCommand) << 0x8123 << QByteArray() << int(Rdm::NackReason)
                                 << QByteArray::fromHex("0000");
    // The reply repeats the personality number (02), then gives its size, 0x0010 or 16 slots, and
    // its text.
    QTest::newRow("GET personality 2") << int(Rdm::GetCommand) << int(Rdm::PidDmxPersonalityDescription)
                                       << QByteArray::fromHex("02") << int(Rdm::Ack)
                                       << QByteArray::fromHex("020010") + "16 channel";
    QTest::newRow("SET personality 3") << int(Rdm::SetCommand) << int(Rdm::PidDmxPersonality)
                                       << QByteArray::fromHex("03") << int(Rdm::NackReason)
                                       << QByteArray::fromHex("0006");
    QTest::newRow("SET identify on") << int(Rdm::SetCommand) << int(Rdm::PidIdentifyDevice)
                                     << QByteArray::fromHex("01") << int(Rdm::Ack) << QByteArray();
    QTest::newRow("SET identify mode loud") << int(Rdm::SetCommand) << int(Rdm::PidIdentifyMode)
                                            << QByteArray::fromHex("ff") << int(Rdm::Ack) << QByteArray();
    QTest::newRow("GET software version") << int(Rdm::GetCommand) << int(Rdm::PidSoftwareVersionLabel)
                                          << QByteArray() << int(Rdm::Ack) << QByteArray("1.0.0");
    QTest::newRow("SET manufacturer") << int(Rdm::SetCommand) << int(Rdm::PidManufacturerLabel)
                                      << QByteArray("x") << int(Rdm::NackReason) << QByteArray::fromHex("0005");
    // The bytes agree with the other rows: 01 02 is the personality answer again, and 0x0011 is
    // 17, the start address the device has until a SET changes it.
    QTest::newRow("GET device info") << int(Rdm::GetCommand) << int(Rdm::PidDeviceInfo) << QByteArray()
                                     << int(Rdm::Ack)
                                     << QByteArray::fromHex("0100" "0001" "0101" "01000000" "0008" "01" "02" "0011" "0000" "00");
    QTest::newRow("GET endpoint list") << int(Rdm::GetCommand) << int(Rdm::PidEndpointList) << QByteArray()
                                       << int(Rdm::Ack) << QByteArray::fromHex("00000000");
}

void TestRdmnetBroker::requestRoutedAndAnswered()
{
    QFETCH(int, commandClass);
    QFETCH(int, pid);
    QFETCH(QByteArray, data);
    QFETCH(int, responseType);
    QFETCH(QByteArray, responseData);

    auto c = controller(false);
    QVERIFY(c);
    const RdmUid dest{0x7FF0, 0x1001};
    // The sequence number ties the reply to this request, so waitForResponse() cannot pick up
    // another one.
    const quint32 seq = c->sendRdm(dest, quint8(commandClass), quint16(pid), data);
    const std::optional<Rdm::Message> r = c->waitForResponse(seq);
    QVERIFY(r);
    QCOMPARE(r->source, dest);
    QCOMPARE(r->dest, c->uid());
    // In RDM a response class is the command class plus one, for GET (0x20 to 0x21) as for SET
    // (0x30 to 0x31).
    QCOMPARE(r->commandClass, quint8(commandClass + 1));
    QCOMPARE(r->pid, quint16(pid));
    QCOMPARE(int(r->portOrResponse), responseType);
    QCOMPARE(r->data, responseData);

    // The device really changed, and only the addressed one heard it.
    const SimRptState &st = devices[1]->state();
    // The accepted SET leaves 512; the refused one must leave the initial 17.
    if (pid == Rdm::PidDmxStartAddress)
        QCOMPARE(st.startAddress, responseType == Rdm::Ack ? quint16(512) : quint16(17));
    // Holds for each row, because the only SET of a personality is the refused one.
    QCOMPARE(st.personality, quint8(1));
    QCOMPARE(st.identify, pid == Rdm::PidIdentifyDevice);
    QCOMPARE(st.identifyMode, quint8(pid == Rdm::PidIdentifyMode ? 0xFF : 0));
    // Exactly one: the broker must neither repeat the request nor send it to the other device.
    QCOMPARE(devices[1]->state().received.size(), 1);
    QVERIFY(devices[0]->state().received.isEmpty());
    QVERIFY(logLines.filter(QStringLiteral("Routing RPT PDU from Client %1 to Client 7ff0:00001001")
                                .arg(c->uid().toString()))
                .size() == 1);
}

void TestRdmnetBroker::unknownUidGetsStatus()
{
    auto c = controller(false);
    QVERIFY(c);
    // No client has this UID, so the broker itself has to answer with a status in place of a
    // device's response.
    const RdmUid nobody{0x7FF0, 0x9999};
    const quint32 seq = c->sendRdm(nobody, Rdm::GetCommand, Rdm::PidDeviceLabel);
    const std::optional<E133::Message> s =
        c->waitForMessage([](const E133::Message &m) { return m.kind == Kind::Status; });
    QVERIFY(s);
    QCOMPARE(s->statusCode, quint16(E133::StatusUnknownRptUid));
    // The status carries the sequence of the failed request and swaps its addresses: it comes from
    // the UID that was not found and goes to the sender.
    QCOMPARE(s->rpt.sequence, seq);
    QCOMPARE(s->rpt.destUid, c->uid());
    QCOMPARE(s->rpt.sourceUid, nobody);
}

void TestRdmnetBroker::broadcastNotificationReachesControllers()
{
    auto a = controller(false);
    auto b = controller(true);
    QVERIFY(a && b);
    // A device-side client built with the program's codec sends an
    // unsolicited notification to every controller.
    RdmnetTestClient device;
    E133::ConnectData data;
    data.client.uid = {0x7FF0, 0x3000};
    QVERIFY(device.connectTo(QHostAddress::LocalHost, port, data));
    Rdm::Message m;
    m.dest = RdmUids::AllControllers;
    m.source = device.uid();
    m.commandClass = Rdm::GetCommandResponse;
    m.pid = Rdm::PidDeviceLabel;
    m.data = "changed";
    E133::RptHeader h;
    h.sourceUid = device.uid();
    // The broadcast address stands in the RPT header as well as in the RDM message inside it.
    h.destUid = RdmUids::AllControllers;
    device.send(E133::buildNotification(device.cid, h, {m.encodeForPdu()}));
    // One controller asked for incremental updates and one did not. That choice concerns client
    // lists only, so both must get the notification.
    for (RdmnetTestClient *c : {a.get(), b.get()}) {
        const std::optional<E133::Message> n =
            c->waitForMessage([](const E133::Message &x) { return x.kind == Kind::Notification; });
        QVERIFY(n);
        QCOMPARE(n->rpt.sourceUid, RdmUid({0x7FF0, 0x3000}));
        QCOMPARE(Rdm::Message::parseFromPdu(n->rdm.first())->data, QByteArray("changed"));
    }
}

void TestRdmnetBroker::spoofedSourceIsDropped()
{
    auto victim = controller(false);
    auto c = controller(false);
    QVERIFY(victim && c);
    Rdm::Message m;
    m.dest = {0x7FF0, 0x1000};
    // The false UID is used in the inner message and in the header, so the two agree with each
    // other and only the connection they arrive on gives the sender away.
    m.source = victim->uid();
    m.pid = Rdm::PidDeviceLabel;
    E133::RptHeader h;
    h.sourceUid = victim->uid(); // not the sender's own UID
    h.destUid = m.dest;
    h.sequence = 5;
    c->send(E133::buildRequest(c->cid, h, m.encodeForPdu()));
    // Waiting for the log line makes sure the broker has dealt with the false request before the
    // honest one goes out.
    QVERIFY(SimRdmnet::waitFor([this] { return !logLines.filter(QStringLiteral("claiming source")).isEmpty(); }));
    // Nor does it reach the device: the sender's next, honest request does,
    // alone (routed, the spoofed one would have come first).
    c->sendRdm(m.dest, Rdm::GetCommand, Rdm::PidSupportedParameters);
    QVERIFY(SimRdmnet::waitFor([this] { return !devices[0]->state().received.isEmpty(); }));
    QCOMPARE(devices[0]->state().received.size(), 1);
    // The two requests ask for different PIDs, so this tells which of them arrived.
    QCOMPARE(devices[0]->state().received.first().pid, quint16(Rdm::PidSupportedParameters));
}

void TestRdmnetBroker::silentDeviceIsDropped()
{
    // Incremental, because the drop is observed through the remove update.
    auto c = controller(true);
    QVERIFY(c);
    devices[0]->goSilent();
    QElapsedTimer t;
    t.start();
    QVERIFY(c->waitForMessage(
        [](const E133::Message &m) { return listHas(m, E133::BrokerClientRemove, {0x7FF0, 0x1000}); }));
    // At least 1700 ms (2000 - 2 * 150). The device's last heartbeat may have been sent up to one
    // interval before the timer started; the second interval is slack.
    QVERIFY(t.elapsed() >= Timeout - 2 * Heartbeat);
    // The device that kept sending heartbeats is still there, and so is
    // the controller, which receives the broker's Nulls. (A shorter wait
    // than a loaded machine needs can only let this pass wrongly.)
    QTest::qWait(2 * Timeout);
    // devices[1] and the controller. After 4000 ms, twice the timeout, a client without heartbeats
    // would have been dropped as well.
    QCOMPARE(broker->connectedClients().size(), 2);
    QVERIFY(!c->closed);
    QVERIFY(c->waitForMessage([](const E133::Message &m) { return m.kind == Kind::Null; }));
}

void TestRdmnetBroker::malformedStreamClosesConnection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Only the identifier is wrong, by one digit: the length field says 5 and five bytes follow.
    // The explicit size of 16 is needed because the text contains zero bytes.
    QTest::newRow("wrong preamble") << QByteArray("ASC-E1.18\0\0\0\0\0\0\x05", 16) + QByteArray(5, '\0');
    // The length is 0x00100001, one byte over 1 MiB. No body follows, so the broker has to close
    // on the header alone and not wait for the data.
    QTest::newRow("block over 1 MiB") << QByteArray("ASC-E1.17\0\0\0\x00\x10\x00\x01", 16);
    QByteArray badFlags = E133::buildNull(QUuid::createUuid());
    // A valid message with one byte changed. Twelve bytes of identifier and four of length come
    // first, so index 16 is the start of the root PDU, where its flags are.
    badFlags[16] = char(0x70);
    QTest::newRow("bad root flags") << badFlags;
}

void TestRdmnetBroker::malformedStreamClosesConnection()
{
    QFETCH(QByteArray, bytes);
    auto c = controller(false);
    QVERIFY(c);
    c->send(bytes);
    QVERIFY(SimRdmnet::waitFor([&c] { return c->closed; }));
    // Only the sender of the bad data is gone; both devices stay connected.
    QCOMPARE(broker->connectedClients().size(), 2);
}

void TestRdmnetBroker::shutdownDisconnectsClients()
{
    broker->shutdown();
    QVERIFY(broker->listenAddresses().isEmpty());
    // Both are needed: the broker must say goodbye with a disconnect message, and the connection
    // must then really end.
    for (SimRptDevice *d : std::as_const(devices))
        QVERIFY(SimRdmnet::waitFor([d] { return d->wasDisconnectedByBroker() && !d->isConnected(); }));
    QTcpSocket late;
    late.connectToHost(QHostAddress::LocalHost, port);
    // The listening socket has to be closed too, not just the client connections.
    QVERIFY(!late.waitForConnected(500));

    // A broker restarted on the same port takes the devices back.
    RdmnetBroker::Settings s;
    s.cid = QUuid::createUuid();
    s.uid = {0x5153, 0x00ABCDEF};
    s.listenInterfaces = {QStringLiteral("lo")};
    // Unlike in init(), the port is given, so this also shows that shutdown() has freed it.
    s.listenPort = port;
    RdmnetBroker again(s, {});
    QCOMPARE(again.startup(), Rdmnet::Error::Ok);
    QCOMPARE(again.listenAddresses().first().second, port);
    // Carries the same UID as devices[0], so the new broker must not hold on to the old broker's
    // clients.
    SimRptDevice back(SimRptState::make(0));
    back.connectTo(QHostAddress::LocalHost, port);
    QVERIFY(SimRdmnet::waitFor([&back] { return back.isConnected(); }));
}

QTEST_GUILESS_MAIN(TestRdmnetBroker)
#include "test_rdmnetbroker.moc"
