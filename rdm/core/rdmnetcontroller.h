#pragma once

#include "rdm/core/dnssd.h"
#include "rdm/core/rdmnetmodule.h"
#include "rdm/core/rdmnettypes.h"

#include <QHostAddress>
#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class RdmnetConnection;

// What the controller reports, called on "RDMnet thread".
class RdmnetControllerListener
{
public:
    virtual ~RdmnetControllerListener() = default;
    struct BrokerInfo
    {
        QString name; // the DNS-SD instance name, empty for a static address
        QHostAddress address;
        quint16 port = 0;
        RdmUid brokerUid;
        RdmUid assignedUid;
    };
    virtual void connectedToBroker(const BrokerInfo &info) = 0;
    // Connect Reply code, or -1 when the TCP connection failed.
    virtual void brokerConnectFailed(int code) = 0;
    virtual void disconnectedFromBroker() = 0;
    // Broker vectors 7 to 10 as list actions.
    virtual void clientListUpdate(int action, const std::vector<RptClientEntry> &list) = 0;
    // `toMe`: the notification was addressed to this controller's UID.
    virtual void rdmResponse(const SavedRdmResponse &response, bool toMe) = 0;
    virtual void rptStatus(quint16 code, const QString &text) = 0;
};

// An RDMnet controller on one scope. Created and called from any thread;
// its connection lives on "RDMnet thread". Retries 5 s after a refusal, a
// failure or a lost connection.
class RdmnetController
{
public:
    struct Settings
    {
        QUuid cid;
        RdmUid uid{0xD153, 0}; // a dynamic-UID request
        QString searchDomain;
        int retryMs = 5000;
        int dnsSdRetryMs = 30000;
        int heartbeatMs = E133::HeartbeatMs;
        int timeoutMs = E133::HeartbeatTimeoutMs;
    };
    struct RdmData
    {
        quint16 modelId = 1;
        quint32 softwareVersionId = 0x01000000;
        quint16 productCategory = 0x7001;
        QString manufacturerLabel;
        QString deviceModelDescription;
        QString softwareVersionLabel;
        QString deviceLabel;
        bool deviceLabelSettable = false;
    };
    struct StaticBroker
    {
        QHostAddress address;
        quint16 port = 0;
    };

    RdmnetController();
    ~RdmnetController();
    RdmnetController(const RdmnetController &) = delete;
    RdmnetController &operator=(const RdmnetController &) = delete;

    // The listener must outlive the controller or its shutdown.
    Rdmnet::Error startup(RdmnetControllerListener *listener, const Settings &settings, const RdmData &data);
    // Without a static address the broker comes from LUMIVARK_RDMNET_BROKER
    // (host:port; set but empty: none) or else from DNS-SD.
    Rdmnet::Error addScope(const QString &scope, std::optional<StaticBroker> broker = std::nullopt);
    Rdmnet::Error requestClientList();
    // 0 (Ok) only when the command is queued on a live connection; the
    // sequence number is never 0.
    Rdmnet::Error sendGetCommand(const RdmDestination &dest, quint16 pid, const QByteArray &data, quint32 *sequence);
    Rdmnet::Error sendSetCommand(const RdmDestination &dest, quint16 pid, const QByteArray &data, quint32 *sequence);
    // Disconnect to the broker, then the connection ends. Blocks until it
    // has; no listener call follows.
    void shutdown();

    bool isStarted() const;
    bool isConnected() const;
    RdmUid assignedUid() const;

    // Tests: DNS-SD browsing.
    void setBrowserFactory(DnsSd::BrowserFactory factory);

    // The connection's shared state.
    struct Shared
    {
        std::mutex mutex;
        bool connected = false;
        RdmUid uid;
        std::atomic<quint32> sequence{0};
    };

private:
    Rdmnet::Error send(quint8 commandClass, const RdmDestination &dest, quint16 pid, const QByteArray &data,
                       quint32 *sequence);

    std::shared_ptr<Shared> shared;
    RdmnetConnection *connection = nullptr; // on the worker thread
    DnsSd::BrowserFactory browserFactory;
    QUuid cid;
    bool started = false;
};
