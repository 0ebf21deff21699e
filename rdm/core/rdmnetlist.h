#pragma once

#include "model/system/adapterinfo.h"
#include "rdm/core/notifyhandler.h"
#include "rdm/core/rdmnetcontroller.h"
#include "rdm/core/thread2.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QString>

#include <functional>

// One RDM responder reachable through the broker: an RPT device (empty
// ParentUID) or a responder behind one of its endpoints.
class RDMNetDevice : public QObject
{
    Q_OBJECT
public:
    explicit RDMNetDevice(QObject *parent = nullptr) : QObject(parent) {}

    QString UID = QStringLiteral("000000");
    quint8 Personality = 0;
    // Entry i describes personality i + 1; gaps hold empty texts.
    QStringList Personalities;
    QString Model = QStringLiteral("none");
    QString Manufacturer = QStringLiteral("none");
    // Of an RPT device: entry e - 1 is the universe of endpoint e, for the
    // endpoints it listed.
    QList<quint16> Universes;
    // Of an RPT device its endpoint count, of a responder its endpoint.
    qint32 Port = 0;
    // Of an RPT device: the endpoint numbers of its last ENDPOINT_LIST, in
    // its order (they need not run 1..n).
    QList<quint16> Endpoints;
    quint16 StartAddress = 1;
    QString Name;
    QString SoftwareVersion = QStringLiteral("unknown");
    QString ParentUID;

    QString getUID() const { return UID; }
    void setUID(const QString &v) { UID = v; }
    quint8 getPersonality() const { return Personality; }
    void setPersonality(quint8 v) { Personality = v; }
    QStringList getPersonalities() const { return Personalities; }
    void setPersonalities(const QStringList &v) { Personalities = v; }
    QString getModel() const { return Model; }
    void setModel(const QString &v) { Model = v; }
    QString getManufacturer() const { return Manufacturer; }
    void setManufacturer(const QString &v) { Manufacturer = v; }
    QList<quint16> getUniverses() const { return Universes; }
    void setUniverses(const QList<quint16> &v) { Universes = v; }
    qint32 getPort() const { return Port; }
    void setPort(qint32 v) { Port = v; }
    QList<quint16> getEndpoints() const { return Endpoints; }
    void setEndpoints(const QList<quint16> &v) { Endpoints = v; }
    quint16 getStartAddress() const { return StartAddress; }
    void setStartAddress(quint16 v) { StartAddress = v; }
    QString getName() const { return Name; }
    void setName(const QString &v) { Name = v; }
    QString getSoftwareVersion() const { return SoftwareVersion; }
    void setSoftwareVersion(const QString &v) { SoftwareVersion = v; }
    QString getParentUID() const { return ParentUID; }
    void setParentUID(const QString &v) { ParentUID = v; }
};

// What one row of the RDM table shows besides the plain labels.
struct RdmTableRow
{
    // From the parent's universe table; 0 without one.
    quint16 universe = 0;
    // Set when the current personality has a description:
    // "100 (desc)"; otherwise the start address shows as a number.
    QString startAddressText;
};

// The row of `devices[index]`; its parent is the first record whose UID
// equals its ParentUID.
RdmTableRow rdmTableRow(const QList<RDMNetDevice *> &devices, int index);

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
    // UIDs (12 digits) whose last identify command switched identify on.
    QSet<QString> identifyOn;
    QString adapter;

    void setAdapter(const QString &name);
    void start();
    bool isStarted() const { return started; }
    QList<RDMNetDevice *> getDevices() const { return devices; }
    void startBrokerThread(const QString &adapterString);

    // A version-5 UUID over the whole hardware-address text; the null UUID
    // when the adapter string has no hardware address.
    static QUuid cidFromAdapter(const QString &adapterString);

    // Where commands for this UID (12 digits or "mmmm:dddddddd") go: behind
    // its parent's endpoint for a responder, else to the UID itself at
    // endpoint 0.
    RdmDestination destinationFor(const QString &uid) const;
    bool isIdentifying(const QString &uid) const;
    // The name's bytes as DEVICE_LABEL carries them: Latin-1, "?" for a
    // character it cannot carry.
    static QByteArray labelBytes(const QString &name);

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
    // The broker connection came (true) or went (false).
    void brokerConnectionChanged(bool connected);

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
    void brokerConnected();
    // Without the broker nothing listed is known to be there: the records
    // go; the client list after the next connection lists them again.
    void brokerDisconnected();

private:
    class ControllerSender;

    RDMNetDevice *findByUid(const QString &uid) const;
    void askFirstQuestions(const RdmDestination &dest, bool rptDevice);
    void get(const RdmDestination &dest, quint16 pid, const QByteArray &data = {});
    bool setThenGet(const QString &uid, quint16 pid, const QByteArray &data, bool followUp);
    void addClients(const std::vector<RptClientEntry> &list);
    void decode(RDMNetDevice *r, const SavedRdmResponse &resp);

    Environment env;
    std::unique_ptr<RdmCommandSender> ownSender;
    RdmCommandSender *sender = nullptr;
    MyControllerNotifyHandler *handler = nullptr;
    thread2 *broker = nullptr;
    bool started = false;
    bool initialized = false;
};
