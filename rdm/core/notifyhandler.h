/*
 * Passes controller reports on as signals emitted from the handler's own thread, each with its own
 * copy of the list or response it carries. Responses with toMe false are dropped, and RPT status
 * and failed connects are ignored.
 */
#pragma once

#include "rdm/core/rdmnetcontroller.h"

#include <QObject>

// Turns the controller's reports (on "RDMnet thread") into Qt signals that
// reach RDMNetList queued in the GUI thread.
class MyControllerNotifyHandler : public QObject, public RdmnetControllerListener
{
    Q_OBJECT
public:
    explicit MyControllerNotifyHandler(QObject *parent = nullptr);

    // Not owned; while null, a broker connection is still signalled but no client list is
    // requested.
    RdmnetController *controller = nullptr;

    void connectedToBroker(const BrokerInfo &info) override;
    void clientListUpdate(int action, const std::vector<RptClientEntry> &list) override;
    void rdmResponse(const SavedRdmResponse &response, bool toMe) override;
    void rptStatus(quint16, const QString &) override {}
    void brokerConnectFailed(int) override {}
    void disconnectedFromBroker() override;

signals:
    void ConnectedToBroker();
    void DisconnectedFromBroker();
    void AddNewClients(std::vector<RptClientEntry> list);
    void RemoveClients(std::vector<RptClientEntry> list);
    void UpdateClients(std::vector<RptClientEntry> list);
    void ReplaceClientList(std::vector<RptClientEntry> list);
    void ReceivedResponse(SavedRdmResponse resp);
};
