#include "app/core/appsession.h"

#include "model/net/artnetlink.h"
#include "rdm/core/rdmcontroller.h"
#include "transfer/core/comparecontroller.h"

AppSession::AppSession(ArtNetLink &link, QObject *parent)
    : QObject(parent)
    , artNetLink(link)
{
    rdmController = std::make_unique<RdmController>();
    compareController = std::make_unique<CompareController>(artNetLink, devices, edits.store());
}

AppSession::~AppSession() = default;

TransferController &AppSession::makeTransfer(TransferController::Host &host)
{
    Q_ASSERT(!transferController);
    transferController = std::make_unique<TransferController>(artNetLink, devices, edits.store(), host);
    return *transferController;
}
