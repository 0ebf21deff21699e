#include "rdm/core/notifyhandler.h"

#include "model/discovery/queuedcall.h"

#include <QDebug>

MyControllerNotifyHandler::MyControllerNotifyHandler(QObject *parent) : QObject(parent)
{
}

void MyControllerNotifyHandler::connectedToBroker(const BrokerInfo &info)
{
    // Name and address go out as quoted strings: the stream escapes control
    // characters, so a name from the network cannot start a log line.
    const QString address = QStringLiteral("%1:%2").arg(info.address.toString()).arg(info.port);
    qDebug() << "Connected to broker '" << info.name << "' at IP address " << address << "\n";
    QueuedCall::invoke(this, [this] { emit ConnectedToBroker(); });
    // The controller belongs to the handler's thread: asked from there, it
    // never reads its connection while that thread shuts it down.
    QueuedCall::invoke(this, [this] {
        if (controller)
            controller->requestClientList();
    });
}

void MyControllerNotifyHandler::disconnectedFromBroker()
{
    QueuedCall::invoke(this, [this] { emit DisconnectedFromBroker(); });
}

// The reports arrive on the RDMnet thread; the signals are emitted in the
// handler's own thread, so the lists and responses they carry are handed
// over once, through the ordered queue.
void MyControllerNotifyHandler::clientListUpdate(int action, const std::vector<RptClientEntry> &list)
{
    QueuedCall::invoke(this, [this, action, list] {
        switch (action) {
        case E133::BrokerConnectedClientList: emit ReplaceClientList(list); break;
        case E133::BrokerClientAdd: emit AddNewClients(list); break;
        case E133::BrokerClientRemove: emit RemoveClients(list); break;
        case E133::BrokerClientEntryChange: emit UpdateClients(list); break;
        default: break;
        }
    });
}

void MyControllerNotifyHandler::rdmResponse(const SavedRdmResponse &response, bool toMe)
{
    if (toMe)
        QueuedCall::invoke(this, [this, response] { emit ReceivedResponse(response); });
}
