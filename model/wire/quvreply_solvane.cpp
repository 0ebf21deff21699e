// "QUV-Reply" part of the switch device: port tables, DMX timing, display
// and status blocks.

#include "model/wire/quvreply_parts.h"

namespace QuvReply::Parts {

void solvanePart(const Reader &r, const Shared &s, Solvane *d)
{
    switchDeviceCommon(r, s, d);
    d->setDMX_len(s.frameLength);
    d->setDMX_frames(r.u8(DmxFramesOffset));
    setPortstatus(d, d->getStatus());
}

} // namespace QuvReply::Parts
