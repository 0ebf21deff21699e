#include "app/core/appsession.h"

#include "model/net/artnetlink.h"

AppSession::AppSession(ArtNetLink *link, QObject *parent)
    : QObject(parent)
    , artNetLink(link ? link : &ArtNetLink::shared())
{
}

AppSession::~AppSession() = default;

TransferController &AppSession::makeTransfer(DeviceList &list, EditableCopies &copies, TransferController::Host &host)
{
    Q_ASSERT(!transferController);
    transferController = std::make_unique<TransferController>(*artNetLink, list, copies, host);
    return *transferController;
}
