#pragma once

// Simulated RDMnet RPT devices: each connects to a broker over TCP with a
// static UID and answers RDM GET and SET for its labels, personality,
// start address and identify. A gateway also has endpoints (any IDs), each
// with a universe and RDM responders behind it; it answers ENDPOINT_LIST,
// ENDPOINT_RESPONDERS and ENDPOINT_TO_UNIVERSE and passes commands for
// (gateway, endpoint, responder) to that responder. The byte layouts are
// written here from the standards, independently of the program's own
// RDMnet code.

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <vector>

class QTcpSocket;
class QTimer;

struct SimRdmCommand
{
    quint8 commandClass = 0;
    quint16 pid = 0;
    QByteArray data;
};

struct SimRptState;

struct SimEndpoint
{
    quint16 id = 1;
    quint16 universe = 1;
    std::vector<SimRptState> responders;
};

struct SimRptState
{
    quint16 manu = 0x7FF0;
    quint32 deviceId = 1;
    QUuid cid;
    QString scope = QStringLiteral("default");
    QString label = QStringLiteral("Sim Fixture");
    QString manufacturer = QStringLiteral("Sim Lighting");
    QString model = QStringLiteral("Sim Spot 1");
    QString softwareVersion = QStringLiteral("1.0.0");
    struct Personality
    {
        quint16 footprint;
        QString description;
    };
    QList<Personality> personalities = {{8, QStringLiteral("8 channel")}, {16, QStringLiteral("16 channel")}};
    quint8 personality = 1; // from 1
    quint16 startAddress = 1;
    bool identify = false;
    quint8 identifyMode = 0;
    int heartbeatMs = 15000;

    // What arrived, in order (commands only).
    QList<SimRdmCommand> received;
    // A gateway's endpoints; empty for a plain device.
    QList<SimEndpoint> endpoints;
    // A faulty gateway: before each ENDPOINT_TO_UNIVERSE answer it also
    // answers for these endpoint numbers (with these universes), which it
    // does not list.
    QList<QPair<quint16, quint16>> strayUniverseAnswers;
    int strayAnswersSent = 0;

    static SimRptState make(int index);
    // A gateway (7ff0:00002000 + index) with endpoints 1 and 5, two
    // responders behind each.
    static SimRptState makeGateway(int index);
    // The responder behind one of the endpoints, or null.
    SimRptState *responder(quint16 endpoint, quint16 manu, quint32 deviceId);
};

class SimRptDevice : public QObject
{
    Q_OBJECT
public:
    explicit SimRptDevice(const SimRptState &state, QObject *parent = nullptr);
    ~SimRptDevice() override;

    void connectTo(const QHostAddress &host, quint16 port);
    // Sends Disconnect and closes.
    void leave();
    // Sends nothing more and answers nothing, but keeps the connection.
    void goSilent();

    const SimRptState &state() const { return st; }
    SimRptState &state() { return st; }
    bool isConnected() const { return connected; }
    // The code of the last Connect Reply, -1 before one arrived.
    int lastConnectCode() const { return connectCode; }
    bool wasDisconnectedByBroker() const { return brokerDisconnect; }

signals:
    void connectReply(int code);
    void closed();
    void commandAnswered(quint16 pid);

private:
    void readAll();
    void handleBlock(const QByteArray &block);
    void handleRequest(const QByteArray &rptData);
    QByteArray answer(const QByteArray &command, quint16 endpoint, bool *send);
    // `nackAll` >= 0: NACK every command with that reason.
    QByteArray answerAs(SimRptState &target, const QByteArray &command, bool *send, int nackAll = -1);
    void write(const QByteArray &frame);

    SimRptState st;
    QTcpSocket *socket = nullptr;
    QTimer *heartbeat = nullptr;
    QByteArray buffer;
    bool connected = false;
    bool silent = false;
    bool brokerDisconnect = false;
    int connectCode = -1;
};
