// "QUV-Reply" part of the rail-mount node: panel settings, fan speed,
// universe tables and the sixteen ports' states.

#include "model/wire/quvreply_parts.h"

namespace QuvReply::Parts {

void railNodePart(const Reader &r, const Shared &s, QuennicRM *rm)
{
    rm->setFront_LED(s.frontLed);
    rm->setDef_Screen(s.screen);
    // The bit is inverted here: set means no beep (0), clear means beep (1), unlike the two flags
    // below.
    rm->setBeep(r.bit(FlagsB, 5) ? 0 : 1);
    rm->setRanging(r.flag(FlagsA, 5));
    rm->setMultimerge(r.flag(FlagsA, 6));
    setCoded(CodedField::QuennicRM_Fanspeed, CodeTables::fanCode(r.u8(FlagsC)),
             [rm](const QString &t) { rm->setFanspeed(t); });
    rm->setUniversetable(s.universeTable);
    rm->setUniverseindex(s.universeIndex);

    // The port states come from the status bytes the object already holds, not from this reply;
    // while there are none, the port records stay as they are.
    const QByteArray status = rm->getStatus();
    if (status.isEmpty())
        return;
    // Decided once for the whole status, since offset and stride must come from the same layout
    // for all sixteen ports.
    const bool wide = wideStateLayout(status);
    const QList<PortConfig *> records = rm->getPortConfig();
    for (int k = 0; k < 16; ++k) {
        if (wide)
            setState(records, k, status, WideStateOffset + WideStateSize * k, WideStateSize);
        else
            setState(records, k, status, NarrowStateOffset + NarrowStateSize * k, NarrowStateSize);
    }
}

} // namespace QuvReply::Parts
