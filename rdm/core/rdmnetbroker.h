#pragma once

#include "rdm/core/dnssd.h"
#include "rdm/core/e133.h"
#include "rdm/core/rdmnetmodule.h"
#include "rdm/core/rdmuid.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QTimer;

// An RDMnet broker: accepts RPT clients on one scope, hands out dynamic
// UIDs, keeps controllers informed of the client list and routes RPT
// messages between clients. Lives in the thread that creates it; its
// sockets and timer run in that thread's event loop.
class RdmnetBroker : public QObject
{
    Q_OBJECT
public:
    struct Settings
    {
        QUuid cid;
        RdmUid uid;
        QString serviceInstanceName;
        QString dnsManufacturer;
        QString dnsModel;
        QString scope = QString::fromLatin1(E133::DefaultScope);
        // Display names of the interfaces whose IPv4 addresses to listen on.
        QStringList listenInterfaces;
        quint16 listenPort = 0; // 0: the system picks
        int heartbeatMs = E133::HeartbeatMs;
        int timeoutMs = E133::HeartbeatTimeoutMs;
    };

    enum class Priority { Debug, Info, Notice, Warning, Error };
    // Receives each whole log line: the priority tag in brackets and the
    // message.
    using LogFunction = std::function<void(const QString &line)>;
    using InterfaceLookup = std::function<QList<QHostAddress>(const QString &displayName)>;

    RdmnetBroker(const Settings &settings, LogFunction log, QObject *parent = nullptr);
    ~RdmnetBroker() override;

    void setInterfaceLookup(InterfaceLookup lookup) { interfaces = std::move(lookup); }
    void setRegistrarFactory(DnsSd::RegistrarFactory factory) { registrarFactory = std::move(factory); }

    Rdmnet::Error startup();
    // Disconnect (shutdown) to every client, then the sockets close.
    void shutdown();

    QList<QPair<QHostAddress, quint16>> listenAddresses() const;
    QList<E133::ClientEntry> connectedClients() const;

    // The IPv4 addresses of the interfaces whose display name is `name`.
    static QList<QHostAddress> ipv4AddressesOf(const QString &name);
    static QString formatLine(Priority priority, const QString &message);

private:
    struct Client;

    void accept(QTcpServer *server);
    void readFrom(Client *client);
    void handle(Client *client, const E133::Message &message);
    void handleConnect(Client *client, const E133::ConnectData &connect);
    void route(Client *client, const E133::Message &message);
    void send(Client *client, const QByteArray &frame);
    void drop(Client *client, const QString &why);
    void tick();
    void notifyControllers(quint16 vector, const E133::ClientEntry &entry, const Client *except);
    Client *findByUid(const RdmUid &uid) const;
    RdmUid assignDynamic(quint16 manu);
    void advertise(quint16 port);
    void log(Priority priority, const QString &message) const;

    Settings settings;
    LogFunction logFn;
    InterfaceLookup interfaces;
    DnsSd::RegistrarFactory registrarFactory;
    std::unique_ptr<DnsSd::Registrar> registrar;
    QList<QTcpServer *> servers;
    std::vector<std::unique_ptr<Client>> clients;
    QTimer *timer = nullptr;
    quint32 nextDynamicId = 1;
    bool running = false;
};
