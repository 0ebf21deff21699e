/*
 * Accepts TCP connections for one scope, takes each through a connect handshake and then forwards
 * RPT messages between the clients that passed it. Bytes enter through readFrom, which cuts them
 * into messages; handle either finishes the handshake or passes the message to route, and frames
 * leave through send. The clients vector is the shared state: an entry counts as present only
 * while connected is true and closed is false, so lookups test both. While the broker runs, drop
 * ends a connection, and tick calls it for peers that went silent. shutdown does nothing unless
 * startup has succeeded.
 */
#include "rdm/core/rdmnetbroker.h"

#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

// State of one TCP connection. Signal handlers capture its raw address, so it sits behind a
// unique_ptr and keeps that address when the vector grows. The socket is not owned here; it
// deletes itself once it has disconnected.
struct RdmnetBroker::Client
{
    QTcpSocket *socket = nullptr;
    QString peer;
    E133::StreamParser parser;
    // Set when the handshake is accepted and left true after closing, so it must be tested
    // together with closed.
    bool connected = false;
    // Set before any teardown step; the other methods test it to ignore a client that still waits
    // for removal.
    bool closed = false;
    bool incremental = false;
    // Filled in by a successful handshake and holds the UID actually assigned, not a dynamic
    // request.
    E133::ClientEntry entry;
    // Restarted for each complete block, so a trickle of bytes that never completes one does not
    // postpone the timeout.
    QElapsedTimer lastReceived;
    QElapsedTimer lastSent;
};

namespace {

constexpr char Prefix[] = "RDMnet Broker: ";

QString uidText(const RdmUid &uid)
{
    return uid.toString();
}

} // namespace

RdmnetBroker::RdmnetBroker(const Settings &s, LogFunction log, QObject *parent)
    : QObject(parent), settings(s), logFn(std::move(log)), interfaces(&RdmnetBroker::ipv4AddressesOf),
      registrarFactory(&DnsSd::systemRegistrar)
{
}

RdmnetBroker::~RdmnetBroker()
{
    // Returns at once if the broker was not started or has already been stopped.
    shutdown();
}

QString RdmnetBroker::formatLine(Priority priority, const QString &message)
{
    const char *tag = "DEBUG";
    switch (priority) {
    case Priority::Debug: tag = "DEBUG"; break;
    case Priority::Info: tag = "INFO"; break;
    case Priority::Notice: tag = "NOTICE"; break;
    case Priority::Warning: tag = "WARNING"; break;
    case Priority::Error: tag = "ERROR"; break;
    }
    // Both values go into one arg call, so a "%1" inside the message is left as text instead of
    // being replaced.
    return QStringLiteral("[%1] %2").arg(QLatin1String(tag), message);
}

void RdmnetBroker::log(Priority priority, const QString &message) const
{
    // Calling an empty std::function throws, so a broker without a log function stays silent.
    if (logFn)
        logFn(formatLine(priority, QLatin1String(Prefix) + message));
}

// Compares names exactly and returns an empty list for an unknown one, so startup simply gets no
// address from it.
QList<QHostAddress> RdmnetBroker::ipv4AddressesOf(const QString &name)
{
    QList<QHostAddress> out;
    const QList<QNetworkInterface> all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : all) {
        if (iface.humanReadableName() != name)
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                out.append(entry.ip());
        }
    }
    return out;
}

// Validates the settings, binds the sockets, then starts the timer and the advertisement. An error
// return leaves no listening socket behind, and running becomes true only once at least one
// address is bound.
Rdmnet::Error RdmnetBroker::startup()
{
    if (!Rdmnet::isInitialized())
        return Rdmnet::Error::NotInitialized;
    if (running)
        return Rdmnet::Error::InvalidArgument;
    const QByteArray scope = settings.scope.toUtf8();
    // The scope is measured in UTF-8 bytes, so "é" counts as two, and the longest accepted one has
    // ScopeLength - 1 bytes. The broker needs a fixed UID of its own, neither dynamic nor
    // broadcast.
    if (scope.isEmpty() || scope.size() >= E133::ScopeLength || settings.cid.isNull()
        || settings.uid.isDynamic() || settings.uid.isBroadcast() || settings.listenInterfaces.isEmpty()
        || settings.heartbeatMs <= 0 || settings.timeoutMs <= 0) {
        return Rdmnet::Error::InvalidArgument;
    }

    quint16 port = settings.listenPort;
    for (const QString &name : std::as_const(settings.listenInterfaces)) {
        for (const QHostAddress &address : interfaces(name)) {
            auto *server = new QTcpServer(this);
            // A failed address is only logged and skipped. While none has succeeded, port keeps
            // its configured value, so with 0 the next address still gets a system-chosen port.
            if (!server->listen(address, port)) {
                log(Priority::Warning, QStringLiteral("Could not listen on %1:%2: %3")
                                           .arg(address.toString()).arg(port).arg(server->errorString()));
                delete server;
                continue;
            }
            // Every address shares the port the first one got.
            port = server->serverPort();
            connect(server, &QTcpServer::newConnection, this, [this, server] { accept(server); });
            servers.append(server);
        }
    }
    if (servers.isEmpty()) {
        log(Priority::Error, QStringLiteral("Could not listen on any provided IP addresses."));
        return Rdmnet::Error::SystemError;
    }

    running = true;
    timer = new QTimer(this);
    // Ticks at a fifth of the shorter interval, so a deadline is noticed soon after it passes.
    // Intervals of 100 and 300 ms give 20 ms; 15000 and 45000 ms give 3000, which is capped at
    // 1000.
    timer->setInterval(std::clamp(std::min(settings.heartbeatMs, settings.timeoutMs) / 5, 10, 1000));
    connect(timer, &QTimer::timeout, this, &RdmnetBroker::tick);
    timer->start();
    for (const auto &[address, p] : listenAddresses())
        log(Priority::Info, QStringLiteral("Listening on %1:%2").arg(address.toString()).arg(p));
    log(Priority::Info, QStringLiteral("Broker %1 started on scope '%2'.")
                            .arg(uidText(settings.uid), E133::printable(settings.scope)));
    // Comes last, when the sockets already listen and port holds the real number even if the
    // setting was 0.
    advertise(port);
    return Rdmnet::Error::Ok;
}

// Best effort: no outcome here reaches the caller of startup, and clients that know the address
// can connect without it.
void RdmnetBroker::advertise(quint16 port)
{
    if (DnsSd::disabledByEnvironment())
        return;
    registrar = registrarFactory ? registrarFactory() : nullptr;
    if (!registrar)
        return;
    DnsSd::Service service;
    service.type = QStringLiteral("_rdmnet._tcp");
    // The subtype carries the scope, so "default" becomes "_default".
    // RdmnetConnection::startBrowsing builds the same form, and the two must stay in step.
    service.subtypes = {QLatin1Char('_') + settings.scope};
    service.name = settings.serviceInstanceName;
    service.port = port;
    // Gives 32 hex digits without the braces and dashes that QUuid::toString would add.
    const QByteArray cidHex = settings.cid.toRfc4122().toHex();
    service.txt = {
        {"TxtVers", "1"},
        {"E133Scope", settings.scope.toUtf8()},
        {"E133Vers", QByteArray::number(E133::Version)},
        {"CID", cidHex},
        {"UID", settings.uid.toCompact().toLatin1()},
        {"Model", settings.dnsModel.toUtf8()},
        {"Manuf", settings.dnsManufacturer.toUtf8()},
    };
    if (!registrar->registerService(service)) {
        registrar.reset();
        log(Priority::Debug, QStringLiteral("DNS-SD is not available; the broker runs unadvertised."));
    }
}

// Closes the clients first and the listening sockets after them, and blocks while sockets drain.
void RdmnetBroker::shutdown()
{
    if (!running)
        return;
    running = false;
    registrar.reset();
    if (timer)
        timer->stop();
    for (const auto &c : clients) {
        // A dropped client is already closing and only waits for its queued removal.
        if (c->closed)
            continue;
        c->closed = true;
        // Detaches the broker's handlers so that closing does not call drop. The socket's own
        // deleteLater connection has the socket as receiver and stays in place.
        c->socket->disconnect(this);
        // Only peers that finished the handshake are told; the others are just closed.
        if (c->connected)
            c->socket->write(E133::buildDisconnect(settings.cid, E133::DisconnectShutdown));
        c->socket->flush();
        c->socket->disconnectFromHost();
        // Waits up to 200 ms for each client in turn, so five unresponsive ones can hold the
        // caller for a second.
        if (c->socket->state() != QAbstractSocket::UnconnectedState)
            c->socket->waitForDisconnected(200);
    }
    clients.clear();
    for (QTcpServer *server : std::as_const(servers)) {
        server->close();
        delete server;
    }
    servers.clear();
    log(Priority::Info, QStringLiteral("Broker stopped."));
}

// Reads the live sockets, so the ports are the bound ones even if the setting was 0. The list is
// empty before startup and after shutdown.
QList<QPair<QHostAddress, quint16>> RdmnetBroker::listenAddresses() const
{
    QList<QPair<QHostAddress, quint16>> out;
    for (const QTcpServer *server : servers)
        out.append({server->serverAddress(), server->serverPort()});
    return out;
}

QList<E133::ClientEntry> RdmnetBroker::connectedClients() const
{
    QList<E133::ClientEntry> out;
    for (const auto &c : clients) {
        if (c->connected && !c->closed)
            out.append(c->entry);
    }
    return out;
}

// Loops because one newConnection signal can stand for several waiting sockets.
void RdmnetBroker::accept(QTcpServer *server)
{
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        if (!running) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The socket starts as a child of the server, and shutdown deletes the servers; a new
        // parent keeps it from being destroyed along with them.
        socket->setParent(this);
        auto client = std::make_unique<Client>();
        client->socket = socket;
        client->peer = QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
        // Runs from the moment of accepting, so a peer that never sends Connect is timed out by
        // tick as well.
        client->lastReceived.start();
        client->lastSent.start();
        Client *c = client.get();
        clients.push_back(std::move(client));
        connect(socket, &QTcpSocket::readyRead, this, [this, c] { readFrom(c); });
        connect(socket, &QTcpSocket::disconnected, this, [this, c] { drop(c, QStringLiteral("connection closed")); });
        // A socket lives until its last bytes are out.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        log(Priority::Debug, QStringLiteral("New connection from %1").arg(c->peer));
        // Bytes may have arrived before readyRead was connected, and no further signal is promised
        // for them.
        readFrom(c);
    }
}

// Turns the received bytes into messages and handles them in order. A malformed block or stream
// ends the connection.
void RdmnetBroker::readFrom(Client *c)
{
    if (c->closed)
        return;
    c->parser.feed(c->socket->readAll());
    // Handling a message can drop the client, so closed is tested before each block and again
    // before each message. The pointer stays valid meanwhile because drop only queues the removal.
    while (!c->closed) {
        const std::optional<QByteArray> block = c->parser.nextBlock();
        if (!block)
            break;
        c->lastReceived.start();
        const std::optional<QList<E133::Message>> messages = E133::parseBlock(*block);
        if (!messages) {
            drop(c, QStringLiteral("malformed message"));
            return;
        }
        for (const E133::Message &m : *messages) {
            if (c->closed)
                return;
            handle(c, m);
        }
    }
    // No block can mean either that more bytes are needed or that the stream is broken; only the
    // second closes the connection.
    if (!c->closed && c->parser.failed())
        drop(c, QStringLiteral("malformed stream"));
}

// Ignores closed clients, so a last message has to be sent before drop. Any frame restarts
// lastSent and thereby postpones the next heartbeat.
void RdmnetBroker::send(Client *c, const QByteArray &frame)
{
    if (c->closed)
        return;
    c->socket->write(frame);
    c->lastSent.start();
}

void RdmnetBroker::handle(Client *c, const E133::Message &m)
{
    using Kind = E133::Message::Kind;
    // Until the handshake succeeds, anything but Connect is ignored without an answer and without
    // closing.
    if (!c->connected) {
        if (m.kind == Kind::Connect)
            handleConnect(c, m.connect);
        return;
    }
    // A second Connect falls through to the default branch, so an accepted client cannot change
    // its entry.
    switch (m.kind) {
    case Kind::FetchClientList:
        send(c, E133::buildClientList(settings.cid, E133::BrokerConnectedClientList, connectedClients()));
        break;
    case Kind::Disconnect:
        drop(c, QStringLiteral("client disconnected (reason %1)").arg(m.disconnectReason));
        break;
    case Kind::Request:
    case Kind::Notification:
    case Kind::Status:
        route(c, m);
        break;
    default:
        break; // Null only keeps the connection alive.
    }
}

// One counter serves all manufacturers: if the first client gets ID 1, the next gets 2 even with
// another manu. After 0xFFFFFFFE it wraps to 1, leaving out 0 and 0xFFFFFFFF, and the lookup skips
// IDs still held by connected clients.
RdmUid RdmnetBroker::assignDynamic(quint16 manu)
{
    for (;;) {
        const RdmUid uid{manu, nextDynamicId};
        nextDynamicId = nextDynamicId >= 0xFFFFFFFEu ? 1 : nextDynamicId + 1;
        if (!findByUid(uid))
            return uid;
    }
}

// Checks the request step by step, and the first failed check sends its code and closes. Nothing
// is stored in the client until every check has passed, so a refused peer is not visible to
// lookups or notifications.
void RdmnetBroker::handleConnect(Client *c, const E133::ConnectData &connect)
{
    E133::ConnectReplyData reply;
    reply.brokerUid = settings.uid;
    // A refusal echoes the UID the client asked for; on success it is replaced by the final one.
    reply.clientUid = connect.client.uid;
    const QString who = QStringLiteral("%1 (%2)").arg(uidText(connect.client.uid), c->peer);

    // The reply has to precede drop, because send ignores closed clients. disconnectFromHost then
    // still lets the written bytes go out.
    auto refuse = [&](quint16 code, const QString &why) {
        reply.code = code;
        send(c, E133::buildConnectReply(settings.cid, reply));
        drop(c, QStringLiteral("connection refused: %1").arg(why));
    };
    if (connect.client.protocol != E133::ClientProtocolRpt
        || connect.client.type > E133::ClientController) {
        refuse(E133::ConnectInvalidClientEntry, QStringLiteral("invalid client entry"));
        return;
    }
    if (connect.scope != settings.scope) {
        refuse(E133::ConnectScopeMismatch,
               QStringLiteral("scope '%1' does not match").arg(E133::printable(connect.scope)));
        return;
    }
    E133::ClientEntry entry = connect.client;
    // A dynamic UID is accepted only in its request form, so a client cannot bring along an ID
    // from an earlier session.
    if (entry.uid.isDynamic()) {
        if (!entry.uid.isDynamicRequest()) {
            refuse(E133::ConnectInvalidUid, QStringLiteral("invalid UID %1").arg(uidText(entry.uid)));
            return;
        }
        entry.uid = assignDynamic(entry.uid.manu);
    } else if (entry.uid.isBroadcast() || entry.uid.manu == 0 || entry.uid == settings.uid) {
        refuse(E133::ConnectInvalidUid, QStringLiteral("invalid UID %1").arg(uidText(entry.uid)));
        return;
    } else if (findByUid(entry.uid)) {
        // Unique UIDs let findByUid return a single match. A closed client no longer counts, so
        // its UID can be used again even before its entry is removed.
        refuse(E133::ConnectDuplicateUid, QStringLiteral("duplicate UID %1").arg(uidText(entry.uid)));
        return;
    }
    reply.clientUid = entry.uid;
    c->entry = entry;
    c->connected = true;
    c->incremental = connect.flags & E133::ConnectIncrementalUpdates;
    send(c, E133::buildConnectReply(settings.cid, reply));
    log(Priority::Info, QStringLiteral("%1 %2 connected from %3.")
                            .arg(entry.type == E133::ClientController ? QStringLiteral("Controller")
                                                                      : QStringLiteral("Device"),
                                 uidText(entry.uid), c->peer));
    // The newcomer is excluded and gets no list by itself; it can ask with FetchClientList, whose
    // answer includes its own entry.
    notifyControllers(E133::BrokerClientAdd, entry, c);
}

// Builds the frame once and sends it to controllers that asked for incremental updates in their
// Connect.
void RdmnetBroker::notifyControllers(quint16 vector, const E133::ClientEntry &entry, const Client *except)
{
    const QByteArray frame = E133::buildClientList(settings.cid, vector, {entry});
    for (const auto &other : clients) {
        if (other.get() != except && other->connected && !other->closed && other->incremental
            && other->entry.type == E133::ClientController) {
            send(other.get(), frame);
        }
    }
}

// The result belongs to the clients vector, so use it at once and do not keep it across a return
// to the event loop.
RdmnetBroker::Client *RdmnetBroker::findByUid(const RdmUid &uid) const
{
    for (const auto &c : clients) {
        if (c->connected && !c->closed && c->entry.uid == uid)
            return c.get();
    }
    return nullptr;
}

// Encodes the message anew under the broker's CID with the RPT header unchanged, then picks the
// receivers: every other client of one type for the two broadcast addresses, otherwise the one
// client holding the UID.
void RdmnetBroker::route(Client *c, const E133::Message &m)
{
    using Kind = E133::Message::Kind;
    // A client speaks only for itself.
    if (m.rpt.sourceUid != c->entry.uid) {
        log(Priority::Warning, QStringLiteral("Dropping RPT PDU from Client %1 claiming source %2.")
                                   .arg(uidText(c->entry.uid), uidText(m.rpt.sourceUid)));
        return;
    }
    QByteArray frame;
    // value(0) yields an empty array when the message carries no RDM data, where at(0) would read
    // out of range.
    if (m.kind == Kind::Request)
        frame = E133::buildRequest(settings.cid, m.rpt, m.rdm.value(0));
    else if (m.kind == Kind::Notification)
        frame = E133::buildNotification(settings.cid, m.rpt, m.rdm);
    else
        frame = E133::buildStatus(settings.cid, m.rpt, m.statusCode, m.statusText);

    QList<Client *> targets;
    const RdmUid dest = m.rpt.destUid;
    if (dest == RdmUids::AllControllers || dest == RdmUids::AllDevices) {
        const quint8 type = dest == RdmUids::AllControllers ? E133::ClientController : E133::ClientDevice;
        for (const auto &other : clients) {
            if (other.get() != c && other->connected && !other->closed && other->entry.type == type)
                targets.append(other.get());
        }
    } else if (Client *target = findByUid(dest)) {
        targets.append(target);
    }

    // A broadcast without receivers is normal. For a single address, only a Request is answered;
    // other kinds are just logged.
    if (targets.isEmpty() && !dest.isBroadcast()) {
        if (m.kind == Kind::Request) {
            E133::RptHeader h;
            // The status is made to come from the missing destination, with the sequence kept so
            // that the sender can match it: a request from A to B with sequence 7 gets a status
            // from B to A with sequence 7.
            h.sourceUid = m.rpt.destUid;
            h.sourceEndpoint = m.rpt.destEndpoint;
            h.destUid = m.rpt.sourceUid;
            h.destEndpoint = m.rpt.sourceEndpoint;
            h.sequence = m.rpt.sequence;
            send(c, E133::buildStatus(settings.cid, h, E133::StatusUnknownRptUid));
        }
        log(Priority::Debug, QStringLiteral("No client %1 for an RPT PDU from %2.")
                                 .arg(uidText(dest), uidText(c->entry.uid)));
        return;
    }
    for (Client *target : std::as_const(targets)) {
        log(Priority::Debug, QStringLiteral("Routing RPT PDU from Client %1 to Client %2")
                                 .arg(uidText(c->entry.uid), uidText(target->entry.uid)));
        send(target, frame);
    }
}

// Closes a client once; later calls return at the first test. closed is set before the
// notifications go out, so the leaving client is no longer among the receivers.
void RdmnetBroker::drop(Client *c, const QString &why)
{
    if (c->closed)
        return;
    c->closed = true;
    // Without this, the disconnected signal would call back into the broker for a client that is
    // already being closed.
    c->socket->disconnect(this);
    c->socket->disconnectFromHost();
    log(Priority::Info, QStringLiteral("Closing connection %1%2: %3")
                            .arg(c->peer,
                                 c->connected ? QStringLiteral(" of Client %1").arg(uidText(c->entry.uid)) : QString(),
                                 why));
    // Clients that never finished the handshake were never announced, so their departure is not
    // either.
    if (c->connected)
        notifyControllers(E133::BrokerClientRemove, c->entry, c);
    // Removed later: the caller may still be inside this client's handler.
    QTimer::singleShot(0, this, [this, c] {
        // Only compares addresses and does not follow the pointer, so nothing happens if shutdown
        // has emptied the vector in the meantime.
        std::erase_if(clients, [c](const std::unique_ptr<Client> &p) { return p.get() == c; });
    });
}

// Silent clients are collected first and dropped after the loop, so no teardown runs while the
// vector is being walked. The timeout also covers peers still in the handshake, but heartbeats go
// only to accepted ones.
void RdmnetBroker::tick()
{
    std::vector<Client *> silent;
    for (const auto &c : clients) {
        if (c->closed)
            continue;
        if (c->lastReceived.elapsed() >= settings.timeoutMs)
            silent.push_back(c.get());
        else if (c->connected && c->lastSent.elapsed() >= settings.heartbeatMs)
            send(c.get(), E133::buildNull(settings.cid));
    }
    for (Client *c : silent)
        drop(c, QStringLiteral("heartbeat timed out"));
}
