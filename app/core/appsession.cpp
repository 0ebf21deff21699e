#include "app/core/appsession.h"

#include "model/net/artnetlink.h"

AppSession::AppSession(ArtNetLink *link, QObject *parent)
    : QObject(parent)
    , artNetLink(link ? link : &ArtNetLink::shared())
{
}

AppSession::~AppSession() = default;
