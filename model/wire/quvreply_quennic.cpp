// "QUV-Reply" part of the four-port node and its third generation: port
// tables, DMX timing, display and status blocks; MAC2, universe tables, link
// state and panel flags of a revision "6".

#include "model/wire/quvreply_parts.h"

namespace QuvReply::Parts {

namespace {

QString linkText(quint8 if0, quint8 if1)
{
    QString text;
    const auto append = [&text](quint8 b, const char *linkUp) {
        if (b & 0x01) text += QLatin1String(linkUp);
        if (b & 0x02) text += QLatin1String("Fullduplex ");
        if (b & 0x04) text += QLatin1String("100MBit/s ");
        if (b & 0x08) text += QLatin1String("1GBit/s ");
        if (b & 0x80) text += QLatin1String("Manual");
    };
    append(if0, "If0-Link up ");
    append(if1, "\nIf1-Link up ");
    return text.isEmpty() ? QStringLiteral("Auto") : text;
}

} // namespace

void quennicPart(const Reader &r, const Shared &s, Quennic *q)
{
    q->setPorts_In(s.portsIn);
    q->setPorts_Out(s.portsOut);
    const int factor = SettingsLayout::breakInTens(*q) ? 10 : 1;
    q->setBreaktime(s.breakValue * factor);
    q->setMAB(s.mabValue * factor);
    q->setDMX_len(s.frameLength);
    q->setDMX_frames(r.u8(DmxFramesOffset));
    q->setFrontLED(s.frontLed);
    q->setDef_screen(s.screen);
    q->setContrast(r.u8(ContrastOffset));
    setPortstatus(q, q->getStatus());
}

void quennic3Part(const Reader &r, const Shared &s, Quennic3 *q3)
{
    q3->setMAC2(macText(r.bytes(Mac2Offset, 6)));
    q3->setUniversetable(s.universeTable);
    q3->setUniverseindex(s.universeIndex);
    // The speed bit; with the speed set by hand it carries the speed too.
    q3->setTFTP(r.flag(FlagsD, 2));
    if (r.size() >= NetmediaMinLength)
        q3->setNetmedia(linkText(r.u8(Link0Offset), r.u8(Link1Offset)));
    if (r.holds(PanelFlagsOffset, 1)) {
        q3->setEncoderInvert(r.flag(PanelFlagsOffset, 0));
        q3->setDisplayRotate(r.flag(PanelFlagsOffset, 1));
    }
}

} // namespace QuvReply::Parts
