#include "app/core/appsession.h"

#include "model/net/artnetlink.h"
#include "rdm/core/rdmcontroller.h"
#include "transfer/core/comparecontroller.h"
#include "transfer/core/configcompare.h"

AppSession::AppSession(ArtNetLink &link, QObject *parent)
    : QObject(parent)
    , artNetLink(link)
{
    rdmController = std::make_unique<RdmController>();
    compareController = std::make_unique<CompareController>(artNetLink, devices, edits.store());
    // The pending label counts a marked copy only while it differs from
    // what its device reports, by the comparison the read-back check makes.
    edits.setChangeTest(ConfigCompare::holdsChange);
    edits.setNow(&pageSource);
}

AppSession::~AppSession() = default;

bool AppSession::comparing() const
{
    return compareController && compareController->isOn();
}

TransferController &AppSession::makeTransfer(TransferController::Host &host)
{
    Q_ASSERT(!transferController);
    transferController = std::make_unique<TransferController>(artNetLink, devices, edits.store(), host);
    // An Update's untouched values are the device's answer after the last
    // lease of the port and after the previous Update. While polling does
    // not run (phantom mode) no answer can come: nothing is asked.
    transferController->setFreshness([this](const DeviceList::Locked &locked, DeviceId id, unsigned parts) {
        return !polling.isActive() || polling.isPaused()
            || pageSource.freshFor(locked, id, parts, polling.leaseEnded());
    });
    return *transferController;
}
