// "QUV-Reply" part of the gateway: DMX timing, remote and Profibus settings,
// the SL block, the ports of the older generation and the ports' states.

#include "model/wire/quvreply_parts.h"

#include "model/wire/settingslayout.h"

namespace QuvReply::Parts {

namespace {

constexpr int GatewayPositions = 16;

// Output records of the older gateway's state layout start here.
constexpr int GatewayOutputBase = 2;

} // namespace

void gatewayPart(const Reader &r, const Shared &s, Brontel *g)
{
    const QString software = g->getDeviceInfo().getSoftware_ver();
    const bool gen23 = SettingsLayout::laterGateway(software);
    // Only the gateway whose ports travel in the port zone takes them from
    // this reply; one with the operating-system marker and an older
    // firmware takes them from its port reply alone, so its records keep one
    // meaning whichever reply came last.
    using SettingsLayout::GatewayPorts;
    const GatewayPorts ports = SettingsLayout::gatewayPorts(*g);
    if (ports == GatewayPorts::InSettingsZone) {
        if (g->getPortConfig().size() < GatewayPositions)
            g->resizePortConfig(GatewayPositions);
        // The node step kept this reply's settings bytes; the zone is read
        // from them, the one copy the settings packet also sends back from.
        SettingsLayout::readGatewayZone(SettingsLayout::reportedGatewayZone(*g), g->getPortConfig());
    } else if (firmwareBetween2And3(g) || gen23) {
        g->setUniversetable(s.universeTable);
        g->setUniverseindex(s.universeIndex);
    }
    // A gateway that reports no ports holds none: records an object had
    // before (a loaded file's, an older firmware's zone) are not the
    // device's, so they go back to the defaults (their states stay).
    if (ports == GatewayPorts::NotReported) {
        for (PortConfig *record : g->getPortConfig()) {
            PortConfig unknown;
            unknown.setState(record->getState());
            *record = unknown;
        }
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
