#pragma once

// Test helpers for RDMnet: a client that plays a controller (or a raw
// device) through the program's codec, and the guard that keeps tests
// away from DNS-SD.

#include "rdm/core/e133.h"
#include "rdm/core/rdmmessage.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace SimRdmnet {

// Sets LUMIVARK_RDMNET_BROKER empty unless it is set, so that nothing a
// test starts makes a DNS-SD call, also when the test runs by hand.
void keepAwayFromDnsSd();

// Processes events until `done` or the time is up.
bool waitFor(const std::function<bool()> &done, int ms = 60000);

} // namespace SimRdmnet

class RdmnetTestClient : public QObject
{
    Q_OBJECT
public:
    explicit RdmnetTestClient(QObject *parent = nullptr);

    QUuid cid = QUuid::createUuid();

    // Connects and sends Connect; true once the Connect Reply arrived
    // (whatever its code).
    bool connectTo(const QHostAddress &host, quint16 port, const E133::ConnectData &data);
    static E133::ConnectData controllerConnect(bool incremental, RdmUid uid = {0xD153, 0});

    void send(const QByteArray &frame);
    // GET or SET to `dest`; returns the sequence number used.
    quint32 sendRdm(const RdmUid &dest, quint8 commandClass, quint16 pid, const QByteArray &data = {});

    // The first received message (after `from`) matching, waiting for it.
    std::optional<E133::Message> waitForMessage(const std::function<bool(const E133::Message &)> &match,
                                                int ms = 60000);
    // The RDM response of the Notification with this sequence number.
    std::optional<Rdm::Message> waitForResponse(quint32 sequence, int ms = 60000);

    QList<E133::Message> received;
    E133::ConnectReplyData reply;
    bool closed = false;
    RdmUid uid() const { return reply.clientUid; }
    // Nulls while events run, so that the broker keeps the connection.
    // Declared before the socket, whose destruction still signals.
    QTimer heartbeat;
    QTcpSocket socket;

private:
    E133::StreamParser parser;
    quint32 sequence = 0;
    quint8 transaction = 0;
};
