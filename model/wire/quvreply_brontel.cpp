// "QUV-Reply" part of the gateway: DMX timing, remote and Profibus settings,
// the SL block, the ports of the older generation and the ports' states.

#include "model/wire/quvreply_parts.h"

#include <array>

namespace QuvReply::Parts {

namespace {

bool isGateway23(const QString &softwareVer)
{
    return softwareVer.contains(QLatin1String("Brontel2")) || softwareVer.contains(QLatin1String("Brontel3"));
}

// Fixed positions of the older gateway's ports: inputs 0 and 1 from the
// first table, outputs 2 to 9 from the second table's blocks 0 to 7.
constexpr int GatewayPositions = 16;
constexpr int GatewayOutputBase = 2;

void legacyGatewayPorts(const Shared &s, Brontel *g)
{
    if (g->getPortConfig().size() < GatewayPositions)
        g->resizePortConfig(GatewayPositions);
    const QList<PortConfig *> records = g->getPortConfig();
    std::array<bool, GatewayPositions> used{};

    for (int b = 0; b < PortBlock::TableBlocks; ++b) {
        const PortBlock in = PortBlock::readOrZero(s.portsIn, b);
        if (!in.inUse())
            continue;
        PortConfig *p = records[b];
        p->setPort_Conf(in.flags());
        p->setTX_Sub(in.signedSubnet());
        p->setTX_Uni(in.universe());
        p->setIn_Timeout(in.timeout());
        p->setPriority(in.priority());
        used[size_t(b)] = true;
    }
    for (int b = 0; b < PortBlock::TableBlocks; ++b) {
        // The first table's block b carries output b's transmit entry and,
        // from block 2 on, its input time-out, also while the output is off
        // (the settings packet sends them back from the output's record),
        // unless that record is an input in use.
        const PortBlock in = PortBlock::readOrZero(s.portsIn, b);
        const PortBlock out = PortBlock::readOrZero(s.portsOut, b);
        PortConfig *p = records[b + GatewayOutputBase];
        if (out.inUse() || !used[size_t(b + GatewayOutputBase)]) {
            p->setTX_Sub(in.signedSubnet());
            p->setTX_Uni(in.universe());
            p->setDMXInPriority(in.priorityByte());
            if (b >= GatewayOutputBase)
                p->setIn_Timeout(in.timeout());
        }
        if (!out.inUse())
            continue;
        p->setPort_Conf(out.flags());
        p->setRX_Sub(out.signedSubnet());
        p->setRX_Uni(out.universe());
        p->setMergemode(out.mergeWord());
        p->setOut_Timeout(out.timeout());
        p->setPriority(out.priority());
        used[size_t(b + GatewayOutputBase)] = true;
    }
    // A position whose blocks are all unused is a port switched off; the
    // rest of its record stays for when it comes back.
    for (int pos = 0; pos < PortBlock::TableBlocks + GatewayOutputBase; ++pos) {
        if (!used[size_t(pos)])
            records[pos]->setPort_Conf(0);
    }
}

} // namespace

void gatewayPart(const Reader &r, const Shared &s, Brontel *g)
{
    const QString software = g->getDeviceInfo().getSoftware_ver();
    const bool gen23 = isGateway23(software);
    if (firmwareBetween2And3(g) || gen23) {
        g->setUniversetable(s.universeTable);
        g->setUniverseindex(s.universeIndex);
    } else {
        legacyGatewayPorts(s, g);
    }

    g->setBreak(s.breakValue);
    g->setMAB(s.mabValue);
    g->setBL_remote(r.u8(GatewayRemoteOffset));
    g->setRemoteTimeout(r.u8(RemoteTimeoutOffset));
    g->setRemoteIP(s.remoteIp);
    g->setDMX_Frames(r.u8(DmxFramesOffset));
    if (gen23)
        g->setFilter(QString::number(r.u8(FilterOffset)));
    else
        setCoded(CodedField::Filter, r.u8(FilterOffset), [g](const QString &t) { g->setFilter(t); });
    g->setPB_Address(r.u8(ProfibusAddressOffset));

    setCoded(CodedField::SLMode, r.u8(SlBlockOffset), [g](const QString &t) { g->setSLMode(t); });
    g->setSLXOutbuffer(r.u8(SlBlockOffset + 1));
    setCoded(CodedField::SLXSavebuffer, r.u8(SlBlockOffset + 3), [g](const QString &t) { g->setSLXSavebuffer(t); });
    g->setSLXDimmode(r.u8(SlBlockOffset + 4) != 0 ? 1 : 0);
    g->setSLXTime_In(r.u8(SlBlockOffset + 7));
    g->setSLXTime_Out(r.u8(SlBlockOffset + 8));
    g->setSLXDimTime_In(r.u8(SlBlockOffset + 9));
    g->setSLXDimTime_Out(r.u8(SlBlockOffset + 10));
    setCoded(CodedField::SLXDim_Timeout, r.u8(SlBlockOffset + 11), [g](const QString &t) { g->setSLXDim_Timeout(t); });
    setCoded(CodedField::SLXPageTimeout, r.u8(SlBlockOffset + 12), [g](const QString &t) { g->setSLXPageTimeout(t); });

    g->setPB_Buffermode(r.u8(ProfibusBufferOffset) != 0 ? 1 : 0);
    g->setRanging(r.flag(FlagsA, 5));
    g->setMultimerge(r.flag(FlagsA, 6));
    g->setBeep(r.bit(FlagsB, 5) ? 0 : 1);
    g->setPort6Termination(r.flag(FlagsB, 6));
    g->setPort7Termination(r.flag(FlagsB, 7));
    g->setStaticFilter(r.flag(FlagsA, 7));
    setCoded(CodedField::Brontel_Fanspeed, CodeTables::fanCode(r.u8(FlagsC)),
             [g](const QString &t) { g->setFanspeed(t); });

    const QByteArray status = g->getStatus();
    if (status.isEmpty())
        return;
    const QList<PortConfig *> records = g->getPortConfig();
    if (wideStateLayout(status)) {
        const int first = gen23 ? 0 : GatewayOutputBase;
        for (int k = first; k < first + 8; ++k)
            setState(records, k, status, WideStateOffset + WideStateSize * (k - first), WideStateSize);
    } else {
        const int count = gen23 ? 8 : 10;
        for (int k = 0; k < count; ++k)
            setState(records, k, status, NarrowStateOffset + NarrowStateSize * k, NarrowStateSize);
    }
}

} // namespace QuvReply::Parts
