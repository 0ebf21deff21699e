#include "model/net/artnetlink.h"
#include "model/net/udpartnetlink.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex sharedMutex;
ArtNetLink *installed = nullptr;

} // namespace

ArtNetLink &ArtNetLink::shared()
{
    QMutexLocker lock(&sharedMutex);
    if (installed)
        return *installed;
    // Made once and kept for the process's life: senders in any thread may
    // hold on to it.
    static UdpArtNetLink *real = new UdpArtNetLink;
    return *real;
}

void ArtNetLink::setShared(ArtNetLink *link)
{
    QMutexLocker lock(&sharedMutex);
    installed = link;
}
