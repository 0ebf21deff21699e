// "QUV-Reply" part of the dimmer: demo, frequency and join flags, fan
// control and temperature limits.

#include "model/wire/quvreply_parts.h"

namespace QuvReply::Parts {

void dravinPart(const Reader &r, Dravin *d)
{
    d->setDemo(r.flag(FlagsB, 4));
    d->setFreq_Adjust(r.flag(FlagsB, 5));
    d->setJoin_Setting(r.flag(FlagsB, 6));
    d->setJoin_DMX(r.flag(FlagsB, 7));
    setCoded(CodedField::Fan_Control, CodeTables::fanCode(r.u8(FlagsC)), [d](const QString &t) { d->setFan_Control(t); });
    d->setTemp_Warn(r.u8(TempWarnOffset));
    d->setTemp_Shut(r.u8(TempShutOffset));
}

} // namespace QuvReply::Parts
