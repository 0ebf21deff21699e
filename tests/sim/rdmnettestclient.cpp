/*
 * Plays one RDMnet client over TCP for tests. Incoming bytes go through the stream parser into
 * messages that pile up in received, and the waiting calls poll that list while they run the event
 * loop, so the reading happens inside the wait. connectTo has to succeed before sendRdm, because
 * the client's own UID comes from the Connect Reply.
 */
#include "rdmnettestclient.h"

#include "rdm/core/dnssd.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace SimRdmnet {

void keepAwayFromDnsSd()
{
    if (!qEnvironmentVariableIsSet(DnsSd::StaticBrokerVariable))
        qputenv(DnsSd::StaticBrokerVariable, QByteArray());
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    // The condition is tested before the clock, so one that already holds succeeds even with ms at
    // 0.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

} // namespace SimRdmnet

RdmnetTestClient::RdmnetTestClient(QObject *parent) : QObject(parent)
{
    connect(&socket, &QTcpSocket::readyRead, this, [this] {
        parser.feed(socket.readAll());
        // One readyRead may bring part of a block or several, so complete blocks are drained until
        // none is left; a block that does not parse is dropped without notice.
        while (const std::optional<QByteArray> block = parser.nextBlock()) {
            if (const std::optional<QList<E133::Message>> messages = E133::parseBlock(*block))
                received += *messages;
        }
    });
    connect(&socket, &QTcpSocket::disconnected, this, [this] {
        closed = true;
        heartbeat.stop();
    });
    heartbeat.setInterval(100);
    connect(&heartbeat, &QTimer::timeout, this, [this] { send(E133::buildNull(cid)); });
}

E133::ConnectData RdmnetTestClient::controllerConnect(bool incremental, RdmUid uid)
{
    E133::ConnectData data;
    data.flags = incremental ? E133::ConnectIncrementalUpdates : 0;
    data.client.uid = uid;
    data.client.type = E133::ClientController;
    return data;
}

bool RdmnetTestClient::connectTo(const QHostAddress &host, quint16 port, const E133::ConnectData &data)
{
    socket.connectToHost(host, port);
    if (!socket.waitForConnected(3000))
        return false;
    // The caller's CID is overwritten with the client's own, so the Connect names the same
    // component as later frames.
    E133::ConnectData d = data;
    d.client.cid = cid;
    send(E133::buildConnect(cid, d));
    heartbeat.start();
    const std::optional<E133::Message> r =
        waitForMessage([](const E133::Message &m) { return m.kind == E133::Message::Kind::ConnectReply; });
    if (!r)
        return false;
    reply = r->connectReply;
    return true;
}

void RdmnetTestClient::send(const QByteArray &frame)
{
    socket.write(frame);
    socket.flush();
}

quint32 RdmnetTestClient::sendRdm(const RdmUid &dest, quint8 commandClass, quint16 pid, const QByteArray &data)
{
    Rdm::Message m;
    m.dest = dest;
    m.source = uid();
    m.transaction = transaction++;
    m.commandClass = commandClass;
    m.pid = pid;
    m.data = data;
    E133::RptHeader h;
    h.sourceUid = uid();
    h.destUid = dest;
    // Sequence numbers start at 1 and are what waitForResponse matches on; the transaction number
    // is a byte that starts at 0 and wraps after 255.
    h.sequence = ++sequence;
    send(E133::buildRequest(cid, h, m.encodeForPdu()));
    return sequence;
}

std::optional<E133::Message> RdmnetTestClient::waitForMessage(
    const std::function<bool(const E133::Message &)> &match, int ms)
{
    std::optional<E133::Message> found;
    SimRdmnet::waitFor(
        [&] {
            // The search starts at the oldest message each time and removes nothing, so an earlier
            // match is returned again.
            for (const E133::Message &m : std::as_const(received)) {
                if (match(m)) {
                    found = m;
                    return true;
                }
            }
            return false;
        },
        ms);
    return found;
}

std::optional<Rdm::Message> RdmnetTestClient::waitForResponse(quint32 seq, int ms)
{
    const std::optional<E133::Message> n = waitForMessage(
        [seq](const E133::Message &m) {
            return m.kind == E133::Message::Kind::Notification && m.rpt.sequence == seq;
        },
        ms);
    if (!n)
        return std::nullopt;
    // The last command PDU is the response; the first echoes the command.
    return Rdm::Message::parseFromPdu(n->rdm.constLast());
}
