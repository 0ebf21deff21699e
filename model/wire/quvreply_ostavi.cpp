// "QUV-Reply" part of the DMX monitor: port tables, timing, display, LED
// flags and the battery code.

#include "model/wire/quvreply_parts.h"

namespace QuvReply::Parts {

void ostaviPart(const Reader &r, const Shared &s, Ostavi *d)
{
    switchDeviceCommon(r, s, d);
    d->setDemo(r.flag(FlagsB, 4));
    d->setLED_linear(r.flag(FlagsB, 0));
    d->setLED_sync(r.flag(FlagsB, 1));
    setCoded(CodedField::Akku, r.u8(Psu1CtrlmodeOffset), [d](const QString &t) { d->setAkku(t); });
}

} // namespace QuvReply::Parts
