// "QUV-Reply" part of the rail controller: its eight buffers from the port
// tables, remote settings and flags.

#include "model/wire/quvreply_parts.h"

namespace QuvReply::Parts {

// Eight fixed buffers: buffer n at position n - 1, both tables' block n - 1
// applied to it. A record keeps each block's flags (the output's in
// `RX_Mode`) and the input's signed priority, so that an Update sends each
// block back as reported. An output reported unused keeps no universe: a
// universe without flags is what a new output looks like. An input reported
// unused keeps no transmit universe either, and a buffer with neither block
// in use no priority: the device holds none (an unused block is no bytes of
// the packet), so a value an earlier reply or a file gave is not the
// device's.
void caldrixBuffers(const Shared &s, Caldrix *c)
{
    if (c->getBuffer().size() < PortBlocks::BufferCount)
        c->resizeBuffer(PortBlocks::BufferCount);
    const QList<PortConfig *> records = c->getBuffer();
    for (int b = 0; b < PortBlocks::BufferCount; ++b) {
        PortConfig *p = records[b];
        const PortBlock in = PortBlock::readOrZero(s.portsIn, b);
        p->setPort_Conf(in.flags());
        if (in.inUse()) {
            p->setTX_Sub(in.signedSubnet());
            p->setTX_Uni(in.universe());
            p->setIn_Timeout(in.timeout());
            p->setPriority(in.priority());
            p->setDMXInPriority(in.priorityByte());
        } else {
            p->setTX_Sub(0);
            p->setTX_Uni(0);
            p->setDMXInPriority(0);
        }
        const PortBlock out = PortBlock::readOrZero(s.portsOut, b);
        p->setRX_Mode(out.flags());
        if (out.inUse()) {
            p->setRX_Sub(out.signedSubnet());
            p->setRX_Uni(out.universe());
            p->setMergemode(out.mergeWord());
            p->setOut_Timeout(out.timeout());
            p->setPriority(out.priority());
        } else {
            p->setRX_Sub(0);
            p->setRX_Uni(0);
            if (!in.inUse())
                p->setPriority(0);
        }
    }
}

void caldrixPart(const Reader &r, const Shared &s, Caldrix *c)
{
    c->setFrontLED(s.frontLed);
    caldrixBuffers(s, c);
    c->setRemoteIP(s.remoteIp);
    c->setRemoteTimeout(r.u8(RemoteTimeoutOffset));
    c->setCX_remote(r.u16(PinNumberOffset) != 0 ? 1 : 0);
    c->setMAnetRemote(r.flag(FlagsA, 1));
    c->setRanging(r.flag(FlagsA, 5));
    c->setDemo(r.flag(FlagsB, 4));
}

} // namespace QuvReply::Parts
