#include "rdm/core/rdmnetlist.h"

#include <QDebug>
#include <QSettings>

namespace {

// The program's own namespace for controller CIDs.
const QUuid CidNamespace(QStringLiteral("{6f3c2a8e-1b47-5d90-a2c4-7e85b13f9d06}"));

} // namespace

class RDMNetList::ControllerSender : public RdmCommandSender
{
public:
    explicit ControllerSender(RdmnetController &c) : controller(c) {}
    Rdmnet::Error sendGet(const RdmDestination &d, quint16 pid, const QByteArray &data, quint32 *seq) override
    {
        return controller.sendGetCommand(d, pid, data, seq);
    }
    Rdmnet::Error sendSet(const RdmDestination &d, quint16 pid, const QByteArray &data, quint32 *seq) override
    {
        return controller.sendSetCommand(d, pid, data, seq);
    }

private:
    RdmnetController &controller;
};

RDMNetList::RDMNetList(QObject *parent)
    : QObject(parent), ownSender(std::make_unique<ControllerSender>(controller)), sender(ownSender.get())
{
}

RDMNetList::~RDMNetList()
{
    controller.shutdown();
    if (initialized)
        Rdmnet::deinit();
    if (broker) {
        broker->stop();
        broker->wait();
        delete broker;
    }
    delete handler;
    qDeleteAll(devices);
}

void RDMNetList::setAdapter(const QString &name)
{
    const AdapterInfo *match = nullptr;
    const QList<AdapterInfo> all = env.adapters();
    // The last one of that name wins.
    for (const AdapterInfo &a : all) {
        if (a.up && a.displayName == name)
            match = &a;
    }
    adapter = match ? match->hardwareAddress + QLatin1Char(';') + match->displayName : QStringLiteral(";");
}

QUuid RDMNetList::cidFromAdapter(const QString &adapterString)
{
    const QString mac = adapterString.section(QLatin1Char(';'), 0, 0);
    if (mac.isEmpty())
        return QUuid();
    return QUuid::createUuidV5(CidNamespace, mac);
}

void RDMNetList::start()
{
    if (started)
        return;
    started = true;

    const Rdmnet::Error init = Rdmnet::init();
    if (init != Rdmnet::Error::Ok)
        qDebug() << "RDMNet API Initialization failed with error: " << Rdmnet::errorText(init);
    initialized = init == Rdmnet::Error::Ok;

    handler = new MyControllerNotifyHandler;

    RdmnetController::Settings settings;
    settings.cid = cidFromAdapter(adapter);
    settings.uid = {0xD153, 0};
    settings.retryMs = env.retryMs;
    settings.dnsSdRetryMs = env.dnsSdRetryMs;
    settings.heartbeatMs = env.heartbeatMs;
    settings.timeoutMs = env.timeoutMs;
    RdmnetController::RdmData data;
    data.modelId = 1;
    data.softwareVersionId = 0x01000000;
    data.productCategory = 0x7001;
    data.manufacturerLabel = QStringLiteral("QUV GmbH");
    data.deviceModelDescription = QStringLiteral("Lumivark");
    data.softwareVersionLabel = QStringLiteral("1.2.1");
    data.deviceLabel = QStringLiteral("QUV Lumivark");
    data.deviceLabelSettable = false;
    if (env.browsers)
        controller.setBrowserFactory(env.browsers);

    handler->controller = &controller;
    connect(handler, &MyControllerNotifyHandler::AddNewClients, this, &RDMNetList::addNewClients);
    connect(handler, &MyControllerNotifyHandler::RemoveClients, this, &RDMNetList::removeClients);
    connect(handler, &MyControllerNotifyHandler::UpdateClients, this, &RDMNetList::updateClients);
    connect(handler, &MyControllerNotifyHandler::ReplaceClientList, this, &RDMNetList::ReplaceClientList);
    connect(handler, &MyControllerNotifyHandler::ReceivedResponse, this, &RDMNetList::processRDMResponse);

    // No service is created or started here; a running avahi-daemon is used
    // when there is one.
    if (QSettings().value(QStringLiteral("enableBroker"), false).toBool())
        startBrokerThread(adapter);

    const Rdmnet::Error startup = controller.startup(handler, settings, data);
    if (startup != Rdmnet::Error::Ok)
        qDebug() << "RDMnet controller startup failed with error: " << Rdmnet::errorText(startup);
    if (controller.addScope(QString::fromLatin1(E133::DefaultScope)) == Rdmnet::Error::Ok)
        scopeHandle = 1;
}

void RDMNetList::startBrokerThread(const QString &adapterString)
{
    if (broker)
        return;
    broker = new thread2;
    broker->adapter = adapterString;
    broker->setOptions(env.brokerOptions);
    broker->start(QThread::InheritPriority);
}

// The RDM table and its commands fill these.
void RDMNetList::identifyUID(QString) {}
void RDMNetList::SetStartAddress(QString, int) {}
void RDMNetList::SetName(QString, QString) {}
void RDMNetList::SetPersonality(QString, int) {}
void RDMNetList::SetIdentMode(QString, uchar) {}
void RDMNetList::addNewClients(std::vector<RptClientEntry>) {}
void RDMNetList::removeClients(std::vector<RptClientEntry>) {}
void RDMNetList::updateClients(std::vector<RptClientEntry>) {}
void RDMNetList::ReplaceClientList(std::vector<RptClientEntry>) {}
void RDMNetList::processRDMResponse(SavedRdmResponse) {}
