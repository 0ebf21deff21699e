#pragma once

#include "app/core/adapterinfo.h"
#include "rdm/core/notifyhandler.h"
#include "rdm/core/rdmnetcontroller.h"
#include "rdm/core/thread2.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// One RDM responder reachable through the broker.
class RDMNetDevice : public QObject
{
    Q_OBJECT
public:
    explicit RDMNetDevice(QObject *parent = nullptr) : QObject(parent) {}

    QString UID = QStringLiteral("000000");
    quint8 Personality = 0;
    QStringList Personalities;
    QString Model = QStringLiteral("none");
    QString Manufacturer = QStringLiteral("none");
    QList<quint16> Universes;
    qint32 Port = 0;
    quint16 StartAddress = 1;
    QString Name;
    QString SoftwareVersion = QStringLiteral("unknown");
    QString ParentUID;
};

// How RDMNetList sends RDM; tests put a recorder in its place.
class RdmCommandSender
{
public:
    virtual ~RdmCommandSender() = default;
    virtual Rdmnet::Error sendGet(const RdmDestination &dest, quint16 pid, const QByteArray &data, quint32 *seq) = 0;
    virtual Rdmnet::Error sendSet(const RdmDestination &dest, quint16 pid, const QByteArray &data, quint32 *seq) = 0;
};

// The program's RDMnet controller wrapper.
class RDMNetList : public QObject
{
    Q_OBJECT
public:
    explicit RDMNetList(QObject *parent = nullptr);
    // Shuts down in order: Disconnect to the broker, "RDMnet thread" ends,
    // the broker thread is stopped and joined, the handler is deleted.
    ~RDMNetList() override;

    RdmnetController controller;
    int scopeHandle = -1;
    QList<RDMNetDevice *> devices;
    bool identifyOn = false;
    QString adapter;

    void setAdapter(const QString &name);
    void start();
    bool isStarted() const { return started; }
    QList<RDMNetDevice *> getDevices() const { return devices; }
    void startBrokerThread(const QString &adapterString);

    // A version-5 UUID over the whole hardware-address text; the null UUID
    // when the adapter string has no hardware address.
    static QUuid cidFromAdapter(const QString &adapterString);

    // What tests change; the program leaves the defaults.
    struct Environment
    {
        std::function<QList<AdapterInfo>()> adapters = systemAdapters;
        int retryMs = 5000;
        int dnsSdRetryMs = 30000;
        int heartbeatMs = E133::HeartbeatMs;
        int timeoutMs = E133::HeartbeatTimeoutMs;
        DnsSd::BrowserFactory browsers;
        thread2::Options brokerOptions;
    };
    void setEnvironment(const Environment &e) { env = e; }
    void setSender(RdmCommandSender *s) { sender = s; }
    RdmCommandSender *commandSender() const { return sender; }
    MyControllerNotifyHandler *notifyHandler() const { return handler; }
    thread2 *brokerThread() const { return broker; }

signals:
    void refreshFinished();

public slots:
    void identifyUID(QString UID);
    void SetStartAddress(QString UID, int addr);
    void SetName(QString UID, QString text);
    void SetPersonality(QString UID, int pers);
    void SetIdentMode(QString UID, uchar mode);
    void addNewClients(std::vector<RptClientEntry> list);
    void removeClients(std::vector<RptClientEntry> list);
    void updateClients(std::vector<RptClientEntry> list);
    void ReplaceClientList(std::vector<RptClientEntry> list);
    void processRDMResponse(SavedRdmResponse resp);

private:
    class ControllerSender;

    Environment env;
    std::unique_ptr<RdmCommandSender> ownSender;
    RdmCommandSender *sender = nullptr;
    MyControllerNotifyHandler *handler = nullptr;
    thread2 *broker = nullptr;
    bool started = false;
    bool initialized = false;
};
