/*
 * Keeps a connection to one broker on a worker thread and gives callers on other threads a front
 * for it. RdmnetController checks arguments, builds request frames and queues the work;
 * RdmnetConnection owns the socket, timers and parser and calls the listener from the worker. The
 * two sides meet in the Shared block, whose connected flag and UID are guarded by its mutex. A
 * connection takes a given broker or browses for one, sends Connect once TCP is up, and counts as
 * connected when the broker accepts; a loss starts the retry timer. startup has to come before
 * addScope, and shutdown ends both.
 */
#include "rdm/core/rdmnetcontroller.h"

#include "model/discovery/queuedcall.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QMap>
#include <QPointer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

// Lets these types travel through queued signals. Registering a type again is harmless, so startup
// can call it each time.
void Rdmnet::registerMetaTypes()
{
    qRegisterMetaType<RptClientEntry>();
    qRegisterMetaType<std::vector<RptClientEntry>>();
    qRegisterMetaType<SavedRdmResponse>();
}

// The controller's broker connection; lives on "RDMnet thread".
class RdmnetConnection : public QObject
{
public:
    // Runs on the caller's thread, before the object moves to the worker, so it creates no socket
    // or timer; setup does that later.
    RdmnetConnection(std::shared_ptr<RdmnetController::Shared> shared, RdmnetControllerListener *listener,
                     const RdmnetController::Settings &settings, const RdmnetController::RdmData &data)
        : shared(std::move(shared)), listener(listener), settings(settings), data(data)
    {
    }

    void addScope(const QString &s, std::optional<RdmnetController::StaticBroker> broker,
                  DnsSd::BrowserFactory browsers);
    // The connection may fall between queueing and running; write then discards the frame without
    // reporting it.
    void sendFrame(const QByteArray &frame) { write(frame); }
    void requestClientList() { write(E133::buildFetchClientList(settings.cid)); }
    void shutdown();

private:
    void setup();
    void connectNow();
    void startBrowsing();
    void onConnected();
    void onBytes();
    void handle(const E133::Message &m);
    void handleNotification(const E133::Message &m);
    void answerRequest(const E133::Message &m);
    void lost(int failCode);
    void scheduleRetry();
    void write(const QByteArray &frame);
    void tick();
    void setConnected(bool on, RdmUid uid = {});

    std::shared_ptr<RdmnetController::Shared> shared;
    // Not owned. It is called from the worker, so it must stay alive until the controller's
    // shutdown has returned.
    RdmnetControllerListener *listener;
    RdmnetController::Settings settings;
    RdmnetController::RdmData data;
    QString scope;
    // Decides what a retry does: with a target it reconnects, without one it browses. A broker
    // found by browsing is stored here and kept for later attempts.
    std::optional<RdmnetController::StaticBroker> target;
    QString brokerName;
    DnsSd::BrowserFactory browserFactory;
    std::unique_ptr<DnsSd::Browser> browser;
    QTcpSocket *socket = nullptr;
    // While it is active, a loss has already been handled, which lost uses to ignore further
    // signals about it.
    QTimer *retry = nullptr;
    QTimer *timer = nullptr;
    E133::StreamParser parser;
    QElapsedTimer lastSent;
    QElapsedTimer lastReceived;
    // True only after an accepted ConnectReply; an open TCP connection alone is not enough.
    bool brokerConnected = false;
    bool stopping = false;
    RdmUid brokerUid;
    // ACK_OVERFLOW parts, by responder and PID.
    QMap<QPair<QString, quint16>, QByteArray> overflow;
};

// Creates the socket and timers on the worker thread. A non-null socket means it has already run,
// so repeated calls from addScope do nothing.
void RdmnetConnection::setup()
{
    if (socket)
        return;
    socket = new QTcpSocket(this);
    retry = new QTimer(this);
    retry->setSingleShot(true);
    timer = new QTimer(this);
    // Same rule as in the broker: a fifth of the shorter interval, between 10 ms and 1 s. 2000 and
    // 4000 ms give 400 ms.
    timer->setInterval(std::clamp(std::min(settings.heartbeatMs, settings.timeoutMs) / 5, 10, 1000));
    connect(retry, &QTimer::timeout, this, [this] {
        if (target)
            connectNow();
        else
            startBrowsing();
    });
    connect(timer, &QTimer::timeout, this, &RdmnetConnection::tick);
    connect(socket, &QTcpSocket::connected, this, &RdmnetConnection::onConnected);
    connect(socket, &QTcpSocket::readyRead, this, &RdmnetConnection::onBytes);
    connect(socket, &QTcpSocket::disconnected, this, [this] { lost(-1); });
    // A refused connection attempt emits no disconnected signal, so errors must lead to lost as
    // well. An error raised while still connected is left to the disconnected signal.
    connect(socket, &QTcpSocket::errorOccurred, this, [this] {
        if (socket->state() != QAbstractSocket::ConnectedState)
            lost(-1);
    });
}

void RdmnetConnection::addScope(const QString &s, std::optional<RdmnetController::StaticBroker> broker,
                                DnsSd::BrowserFactory browsers)
{
    setup();
    scope = s;
    browserFactory = std::move(browsers);
    // The environment is consulted only when the caller named no broker, so an explicit one takes
    // precedence.
    if (!broker && DnsSd::disabledByEnvironment()) {
        // host:port; set but empty means no broker at all.
        const QString value = qEnvironmentVariable(DnsSd::StaticBrokerVariable);
        // Splitting at the last colon leaves any earlier colons to the host part; text ending in
        // ":8888" gives port 8888.
        const qsizetype colon = value.lastIndexOf(QLatin1Char(':'));
        bool ok = false;
        const quint16 port = quint16(value.mid(colon + 1).toUInt(&ok));
        const QHostAddress address(value.left(colon));
        // Without a colon, mid and left would both return the whole text, so that case needs its
        // own test. On return the scope stays idle: nothing connects, browses or retries.
        if (colon < 0 || !ok || address.isNull())
            return;
        broker = RdmnetController::StaticBroker{address, port};
    }
    if (broker) {
        target = broker;
        connectNow();
    } else {
        startBrowsing();
    }
}

// Looks for a broker of the scope and connects to the first one reported. Does nothing once a
// target is known.
void RdmnetConnection::startBrowsing()
{
    if (stopping || target)
        return;
    browser = browserFactory ? browserFactory() : DnsSd::systemBrowser();
    const QString domain = settings.searchDomain.isEmpty() ? QStringLiteral("local.") : settings.searchDomain;
    // The text after the comma selects the DNS-SD subtype, so scope "default" browses
    // "_rdmnet._tcp,_default", matching what RdmnetBroker::advertise registers.
    const bool ok = browser && browser->browse(QStringLiteral("_rdmnet._tcp,_") + scope, domain,
                                               [this](const DnsSd::ResolvedService &found) {
                                                   // The first broker resolved is used.
                                                   if (target || stopping)
                                                       return;
                                                   brokerName = found.name;
                                                   target = RdmnetController::StaticBroker{found.address, found.port};
                                                   browser.reset();
                                                   connectNow();
                                               });
    // Only a browse that could not start is retried. One that started stays open without a time
    // limit until it finds something.
    if (!ok) {
        browser.reset();
        qDebug() << "RDMnet: DNS-SD is not available; next try in" << settings.dnsSdRetryMs / 1000 << "s";
        retry->start(settings.dnsSdRetryMs);
    }
}

void RdmnetConnection::connectNow()
{
    if (stopping || !target)
        return;
    // Half a block left over from the previous connection would otherwise be joined to the first
    // bytes of the new one.
    parser = E133::StreamParser();
    // connectToHost needs an unconnected socket, so any attempt still in progress is ended first.
    socket->abort();
    socket->connectToHost(target->address, target->port);
}

// Opens the handshake. The listener hears nothing yet; that waits for the ConnectReply in handle.
void RdmnetConnection::onConnected()
{
    E133::ConnectData c;
    c.scope = scope;
    c.searchDomain = settings.searchDomain;
    // Asks the broker to report clients that come and go, which arrive as ClientList messages.
    c.flags = E133::ConnectIncrementalUpdates;
    c.client.cid = settings.cid;
    c.client.uid = settings.uid;
    c.client.type = E133::ClientController;
    // Has to start before the timer, since tick measures against it. A broker that accepts TCP but
    // never answers thus runs into the timeout.
    lastReceived.start();
    write(E133::buildConnect(settings.cid, c));
    timer->start();
}

// Discards the frame unless TCP is up, and restarts lastSent so that heartbeats fill only idle
// periods.
void RdmnetConnection::write(const QByteArray &frame)
{
    if (socket && socket->state() == QAbstractSocket::ConnectedState) {
        socket->write(frame);
        lastSent.start();
    }
}

void RdmnetConnection::onBytes()
{
    parser.feed(socket->readAll());
    while (const std::optional<QByteArray> block = parser.nextBlock()) {
        lastReceived.start();
        const std::optional<QList<E133::Message>> messages = E133::parseBlock(*block);
        if (!messages) {
            // Aborting a connected socket emits disconnected, which leads through lost to the next
            // attempt.
            socket->abort();
            return;
        }
        for (const E133::Message &m : *messages) {
            // Handling a message can abort the socket or replace it with a fresh one, so the
            // member is read again before each message.
            if (socket->state() != QAbstractSocket::ConnectedState)
                return;
            handle(m);
        }
    }
    if (parser.failed())
        socket->abort();
}

// Sets both values under one lock, so send cannot see connected together with an old UID. Going
// offline resets the UID to its default.
void RdmnetConnection::setConnected(bool on, RdmUid uid)
{
    const std::lock_guard<std::mutex> guard(shared->mutex);
    shared->connected = on;
    shared->uid = uid;
}

// Runs the protocol on the controller side. Client lists, notifications, requests and statuses are
// ignored until the broker has accepted the connection, and a repeated ConnectReply is ignored
// afterwards.
void RdmnetConnection::handle(const E133::Message &m)
{
    using Kind = E133::Message::Kind;
    switch (m.kind) {
    case Kind::ConnectReply:
        if (brokerConnected)
            return;
        if (m.connectReply.code != E133::ConnectOk) {
            const int code = m.connectReply.code;
            // A fresh socket for the next attempt; this one may be inside
            // its own signal.
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
            // A null socket is what makes setup build a new one. It also creates new timers, which
            // is why the old ones are deleted first.
            socket = nullptr;
            timer->stop();
            delete retry;
            delete timer;
            setup();
            listener->brokerConnectFailed(code);
            scheduleRetry();
            return;
        }
        brokerConnected = true;
        brokerUid = m.connectReply.brokerUid;
        // Published before the listener is told, so a callback can already read the UID or send a
        // command.
        setConnected(true, m.connectReply.clientUid);
        listener->connectedToBroker({brokerName, target->address, target->port, brokerUid, m.connectReply.clientUid});
        return;
    case Kind::ClientList:
        if (brokerConnected)
            listener->clientListUpdate(int(m.vector), std::vector<RptClientEntry>(m.clients.cbegin(), m.clients.cend()));
        return;
    case Kind::Notification:
        if (brokerConnected)
            handleNotification(m);
        return;
    case Kind::Request:
        if (brokerConnected)
            answerRequest(m);
        return;
    case Kind::Status:
        if (brokerConnected)
            listener->rptStatus(m.statusCode, E133::printable(m.statusText));
        return;
    case Kind::Disconnect:
        // The broker's goodbye is treated like any other loss, so a retry follows.
        socket->abort();
        return;
    default:
        return;
    }
}

// Reads the RDM messages in order: a command is remembered and attached to the responses after it,
// and each completed response goes to the listener.
void RdmnetConnection::handleNotification(const E133::Message &m)
{
    RdmUid me;
    {
        // Copies the UID and releases the lock before any listener call. The mutex is not
        // recursive, so a callback that asks the controller for its state would otherwise
        // deadlock.
        const std::lock_guard<std::mutex> guard(shared->mutex);
        me = shared->uid;
    }
    const bool toMe = m.rpt.destUid == me;
    std::optional<Rdm::Message> command;
    for (const QByteArray &bytes : m.rdm) {
        const std::optional<Rdm::Message> rdm = Rdm::Message::parseFromPdu(bytes);
        // One unreadable message ends the whole notification; responses before it have already
        // been delivered.
        if (!rdm)
            return;
        if (!rdm->isResponse()) {
            command = rdm;
            continue;
        }
        // One RDMnet client can stand in front of several RDM responders, so both UIDs are part of
        // the key along with the PID.
        const QPair<QString, quint16> key(m.rpt.sourceUid.toString() + rdm->source.toString(), rdm->pid);
        if (rdm->portOrResponse == Rdm::AckOverflow) {
            // Outside bytes could grow this without end; RDM lists stay far
            // below both caps.
            if (!overflow.contains(key) && overflow.size() >= 256)
                continue;
            QByteArray &parts = overflow[key];
            // The size is tested before appending, so the last part may pass the limit: 65,500
            // bytes plus 231 gives 65,731.
            if (parts.size() < 64 * 1024)
                parts += rdm->data;
            continue;
        }
        SavedRdmResponse saved;
        saved.rdmnetSourceUid = m.rpt.sourceUid;
        saved.sourceEndpoint = m.rpt.sourceEndpoint;
        saved.sequence = m.rpt.sequence;
        // Sequence 0 marks a message that answers no request. It gets an empty command whose class
        // 0 tells the listener that there is none.
        if (m.rpt.sequence != 0 && command) {
            saved.command = *command;
            saved.command.data = saved.command.data.left(Rdm::MaxParameterData);
        } else {
            saved.command = Rdm::Message();
            saved.command.commandClass = 0;
        }
        saved.response = *rdm;
        // take also removes the stored parts, so the next series starts empty. Two overflow parts
        // of 231 bytes and a final one of 40 give 502.
        if (overflow.contains(key))
            saved.response.data = overflow.take(key) + rdm->data;
        listener->rdmResponse(saved, toMe);
    }
}

// Lets other controllers query this one as an RDM responder. Requests not addressed to its own
// UID, in both the RPT header and the RDM message, get no answer.
void RdmnetConnection::answerRequest(const E133::Message &m)
{
    RdmUid me;
    {
        const std::lock_guard<std::mutex> guard(shared->mutex);
        me = shared->uid;
    }
    if (m.rpt.destUid != me || m.rdm.isEmpty())
        return;
    const std::optional<Rdm::Message> cmd = Rdm::Message::parseFromPdu(m.rdm.first());
    if (!cmd || cmd->dest != me)
        return;

    Rdm::Message r;
    r.dest = cmd->source;
    r.source = me;
    r.transaction = cmd->transaction;
    // The answer starts as an ACK; nack overwrites the type and the data where needed.
    r.portOrResponse = Rdm::Ack;
    r.subDevice = cmd->subDevice;
    // RDM numbers each response class one above its command, so GET 0x20 is answered with 0x21 and
    // SET 0x30 with 0x31.
    r.commandClass = quint8(cmd->commandClass + 1);
    r.pid = cmd->pid;
    // Puts the reason in the data with the high byte first, so reason 5 becomes 00 05.
    auto nack = [&r](quint16 reason) {
        r.portOrResponse = Rdm::NackReason;
        r.data = QByteArray(1, char(reason >> 8)) + char(reason & 0xFF);
    };
    // RDM labels hold at most 32 characters; Latin-1 takes one byte for each, so the cut cannot
    // split one.
    auto label = [](const QString &t) { return t.toLatin1().left(32); };
    if (cmd->commandClass != Rdm::GetCommand) {
        nack(Rdm::NrUnsupportedCommandClass); // nothing here is settable
    } else {
        switch (cmd->pid) {
        // The fields are appended in wire order and come to 19 bytes, so none may be left out or
        // moved.
        case Rdm::PidDeviceInfo: {
            QByteArray d;
            auto u16 = [&d](quint16 v) { d.append(char(v >> 8)).append(char(v & 0xFF)); };
            u16(0x0100);
            u16(data.modelId);
            u16(data.productCategory);
            // The 32-bit version goes out as two halves, upper one first: 0x01020304 is sent as 01
            // 02 03 04.
            u16(quint16(data.softwareVersionId >> 16));
            u16(quint16(data.softwareVersionId & 0xFFFF));
            u16(0);                  // footprint
            d.append(char(0)).append(char(0)); // personality, count
            u16(0xFFFF);             // no start address
            u16(0);                  // sub-devices
            d.append(char(0));       // sensors
            r.data = d;
            break;
        }
        case Rdm::PidManufacturerLabel: r.data = label(data.manufacturerLabel); break;
        case Rdm::PidDeviceModelDescription: r.data = label(data.deviceModelDescription); break;
        case Rdm::PidSoftwareVersionLabel: r.data = label(data.softwareVersionLabel); break;
        case Rdm::PidDeviceLabel: r.data = label(data.deviceLabel); break;
        case Rdm::PidSupportedParameters:
            r.data = QByteArray::fromHex("00800081008200c0");
            break;
        default: nack(Rdm::NrUnknownPid); break;
        }
    }
    E133::RptHeader h;
    h.sourceUid = me;
    h.destUid = m.rpt.sourceUid;
    h.destEndpoint = m.rpt.sourceEndpoint;
    h.sequence = m.rpt.sequence;
    // Sends the command followed by its response, the order that handleNotification expects when
    // pairing them.
    write(E133::buildNotification(settings.cid, h, {cmd->encodeForPdu(), r.encodeForPdu()}));
}

// Reached from both the error and the disconnected signal. A loss after acceptance is reported as
// a disconnect, anything earlier as a failed attempt.
void RdmnetConnection::lost(int failCode)
{
    if (stopping)
        return;
    timer->stop();
    // The rest of a split response cannot arrive on a new connection, so the collected parts are
    // discarded.
    overflow.clear();
    const bool was = brokerConnected;
    brokerConnected = false;
    setConnected(false);
    // A second signal about the same loss finds the retry already scheduled and is not reported
    // again.
    if (retry->isActive())
        return;
    if (was)
        listener->disconnectedFromBroker();
    else
        listener->brokerConnectFailed(failCode);
    scheduleRetry();
}

void RdmnetConnection::scheduleRetry()
{
    if (!stopping)
        retry->start(settings.retryMs);
}

// The timeout applies from the moment TCP is up, including the handshake; heartbeats start only
// after the broker has accepted.
void RdmnetConnection::tick()
{
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (lastReceived.elapsed() >= settings.timeoutMs) {
        socket->abort();
        return;
    }
    if (brokerConnected && lastSent.elapsed() >= settings.heartbeatMs)
        write(E133::buildNull(settings.cid));
}

// Final for this object, since stopping is not cleared again. The socket is detached before
// closing, so the listener gets no disconnect callback.
void RdmnetConnection::shutdown()
{
    stopping = true;
    browser.reset();
    // Without a successful setup there are no timers either, and the shared state was never set to
    // connected.
    if (!socket)
        return;
    retry->stop();
    timer->stop();
    socket->disconnect(this);
    if (brokerConnected) {
        socket->write(E133::buildDisconnect(settings.cid, E133::DisconnectShutdown));
        socket->flush();
    }
    socket->disconnectFromHost();
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->waitForDisconnected(200);
    brokerConnected = false;
    setConnected(false);
}

// The shared block exists from the start, so isConnected and assignedUid also work before startup
// and after shutdown.
RdmnetController::RdmnetController() : shared(std::make_shared<Shared>())
{
}

RdmnetController::~RdmnetController()
{
    shutdown();
}

// Only prepares the connection object on the worker; no network traffic starts until addScope.
Rdmnet::Error RdmnetController::startup(RdmnetControllerListener *listener, const Settings &settings,
                                        const RdmData &data)
{
    if (!Rdmnet::isInitialized())
        return Rdmnet::Error::NotInitialized;
    // The UID must be either static or a dynamic request; a dynamic UID with an ID already filled
    // in is refused.
    if (started || !listener || settings.cid.isNull() || !(settings.uid.isDynamicRequest() || !settings.uid.isDynamic()))
        return Rdmnet::Error::InvalidArgument;
    QThread *worker = Rdmnet::workerThread();
    if (!worker)
        return Rdmnet::Error::NotInitialized;
    Rdmnet::registerMetaTypes();
    // Kept here as well, so that send can build frames without reading the connection from another
    // thread.
    cid = settings.cid;
    // Created without a parent, because Qt does not move an object that has one to another thread.
    connection = new RdmnetConnection(shared, listener, settings, data);
    connection->moveToThread(worker);
    started = true;
    return Rdmnet::Error::Ok;
}

Rdmnet::Error RdmnetController::addScope(const QString &scope, std::optional<StaticBroker> broker)
{
    if (!started)
        return Rdmnet::Error::NotInitialized;
    const QByteArray utf8 = scope.toUtf8();
    // Counts UTF-8 bytes and applies the same limit as the broker's startup.
    if (utf8.isEmpty() || utf8.size() >= E133::ScopeLength)
        return Rdmnet::Error::InvalidArgument;
    // Everything is captured by value, since the caller's arguments may be gone when it runs. Ok
    // therefore means queued, not connected.
    QueuedCall::invoke(connection, [c = connection, scope, broker, f = browserFactory] {
        c->addScope(scope, broker, f);
    });
    return Rdmnet::Error::Ok;
}

// Ok only says that the request was queued; the list itself comes through the listener's
// clientListUpdate.
Rdmnet::Error RdmnetController::requestClientList()
{
    if (!isConnected())
        return Rdmnet::Error::NotConnected;
    QueuedCall::invoke(connection, [c = connection] { c->requestClientList(); });
    return Rdmnet::Error::Ok;
}

// Builds the complete request on the caller's thread and queues only the finished bytes. The
// answer reaches the listener later, with the same sequence number.
Rdmnet::Error RdmnetController::send(quint8 commandClass, const RdmDestination &dest, quint16 pid,
                                     const QByteArray &data, quint32 *sequence)
{
    if (!started)
        return Rdmnet::Error::NotInitialized;
    if (data.size() > Rdm::MaxParameterData)
        return Rdmnet::Error::InvalidArgument;
    RdmUid me;
    {
        // Reads the flag and the UID under one lock, so the request carries the UID of the session
        // that was seen as connected.
        const std::lock_guard<std::mutex> guard(shared->mutex);
        if (!shared->connected)
            return Rdmnet::Error::NotConnected;
        me = shared->uid;
    }
    quint32 seq = 0;
    // Zero is reserved for notifications that answer no request, so when the counter wraps to 0
    // the loop takes 1.
    while (seq == 0)
        seq = ++shared->sequence;
    Rdm::Message m;
    m.dest = dest.rdmUid;
    m.source = me;
    // The RDM transaction number has only 8 bits, so sequence 300 becomes 44; the full number
    // travels in the RPT header.
    m.transaction = quint8(seq);
    m.subDevice = dest.subdevice;
    m.commandClass = commandClass;
    m.pid = pid;
    m.data = data;
    E133::RptHeader h;
    h.sourceUid = me;
    h.destUid = dest.rdmnetUid;
    h.destEndpoint = dest.endpoint;
    h.sequence = seq;
    QueuedCall::invoke(connection, [c = connection, frame = E133::buildRequest(cid, h, m.encodeForPdu())] {
        c->sendFrame(frame);
    });
    // Written only on success; the early returns leave the caller's variable untouched.
    if (sequence)
        *sequence = seq;
    return Rdmnet::Error::Ok;
}

Rdmnet::Error RdmnetController::sendGetCommand(const RdmDestination &dest, quint16 pid, const QByteArray &data,
                                               quint32 *sequence)
{
    return send(Rdm::GetCommand, dest, pid, data, sequence);
}

Rdmnet::Error RdmnetController::sendSetCommand(const RdmDestination &dest, quint16 pid, const QByteArray &data,
                                               quint32 *sequence)
{
    return send(Rdm::SetCommand, dest, pid, data, sequence);
}

// Blocks until the connection is closed and deleted, so the listener gets no further calls from it
// afterwards.
void RdmnetController::shutdown()
{
    if (!started)
        return;
    started = false;
    RdmnetConnection *c = connection;
    connection = nullptr;
    QThread *worker = c->thread();
    // A blocking call onto the current thread would deadlock, and a stopped worker would never run
    // it; both cases do the work directly. Otherwise deletion takes place on the worker, where the
    // socket and timers live.
    if (worker && worker->isRunning() && worker != QThread::currentThread()) {
        QueuedCall::invoke(c, [c] {
            c->shutdown();
            delete c;
        }, Qt::BlockingQueuedConnection);
    } else {
        c->shutdown();
        delete c;
    }
}

// Says only that startup succeeded; isConnected tells whether a broker has accepted the
// controller.
bool RdmnetController::isStarted() const
{
    return started;
}

bool RdmnetController::isConnected() const
{
    const std::lock_guard<std::mutex> guard(shared->mutex);
    return shared->connected;
}

// Returns a default UID while there is no accepted connection, and a reconnect may bring a
// different one.
RdmUid RdmnetController::assignedUid() const
{
    const std::lock_guard<std::mutex> guard(shared->mutex);
    return shared->uid;
}

void RdmnetController::setBrowserFactory(DnsSd::BrowserFactory factory)
{
    // addScope copies the factory when it is called, so a change affects only later calls.
    browserFactory = std::move(factory);
}
