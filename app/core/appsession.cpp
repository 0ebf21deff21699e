#include "app/core/appsession.h"

#include "model/net/artnetlink.h"
#include "rdm/core/rdmcontroller.h"

AppSession::AppSession(ArtNetLink *link, QObject *parent)
    : QObject(parent)
    , artNetLink(link ? link : &ArtNetLink::shared())
{
    rdmController = std::make_unique<RdmController>();
}

AppSession::~AppSession() = default;
