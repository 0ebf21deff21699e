/*
 * Builds the ArtPoll datagram by adding two bytes to the shared header.
 */
#include "model/wire/artpoll.h"
#include "model/wire/artaddress.h"

namespace ArtNet {

QByteArray buildArtPoll(quint8 flags)
{
    QByteArray d = header(OpPoll);
    d.append(char(flags));
    d.append(char(0));
    return d;
}

} // namespace ArtNet
