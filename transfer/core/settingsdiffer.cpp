#include "settingsdiffer.h"

#include "fieldvalue.h"
#include "portsettingspacket.h"

#include "model/devices/products.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"
#include "model/devices/producttable.h"

namespace SettingsPacket {

namespace {

template <typename T>
bool differ(const T &a, const T &b, std::initializer_list<bool (*)(const T &, const T &)> steps)
{
    for (auto step : steps) {
        if (step(a, b))
            return true;
    }
    return false;
}

#define LV_SAME(Key) [](const auto &a, const auto &b) { return a.get##Key() != b.get##Key(); }
// A number field as the packet carries it: `Width` bits, read unsigned or
// signed.
#define LV_BITS(Key, Width) \
    [](const auto &a, const auto &b) { return !FieldValue::same(a.get##Key(), b.get##Key(), Width); }
#define LV_SIGNED(Key, Width) \
    [](const auto &a, const auto &b) { \
        return !FieldValue::same(a.get##Key(), b.get##Key(), Width, FieldValue::Reading::Signed); \
    }

bool nodeDiffers(const NetworkNode &c, const NetworkNode &s)
{
    if (!c.getNew_IP().isEmpty() && c.getNew_IP() != s.getNew_IP())
        return true;
    using F = bool (*)(const NetworkNode &, const NetworkNode &);
    static const F steps[] = {
        LV_SAME(Protocol), LV_SAME(Timeout), LV_SAME(Net_rate), LV_BITS(Net_len, 16), LV_SAME(IPmode),
        LV_SAME(Subnet), LV_SAME(Gateway), LV_SAME(DNS), LV_SAME(Domain), LV_SAME(MDNS), LV_SAME(Telnet),
        LV_SAME(DNS_discovery), LV_SIGNED(Artnet3_net, 8), LV_SAME(Artnet_broad), LV_SAME(ACNdraft),
        LV_SAME(Artnet4), LV_SAME(ChPrio), LV_SAME(Artnet2ip_index), LV_SAME(Artnet_remote),
        LV_SAME(TX_checksum), LV_SAME(RX_checksum), LV_SAME(Ethspeed_auto), LV_SAME(Ethduplex),
        [](const NetworkNode &a, const NetworkNode &b) { return a.getEthspeed() != 1000 && a.getEthspeed() != b.getEthspeed(); },
        LV_SAME(Menutimeout), LV_SAME(Screentimeout), LV_SAME(Screenevents), LV_SAME(PIN), LV_SAME(Debug),
        LV_SAME(Log_prio), LV_SAME(Log_target), LV_SAME(Log_src),
        [](const NetworkNode &a, const NetworkNode &b) { return !a.getSyslog_IP().isEmpty() && a.getSyslog_IP() != b.getSyslog_IP(); },
        LV_BITS(Syslog_port, 16), LV_SAME(Brokermode), LV_SAME(Broker_IP), LV_BITS(Broker_port, 16), LV_SAME(Scope),
        LV_SAME(FTP),
    };
    for (F step : steps) {
        if (step(c, s))
            return true;
    }
    return false;
}

bool rdmDiffers(const RDMDevice &c, const RDMDevice &s)
{
    return c.getRDMoE() != s.getRDMoE() || !FieldValue::same(c.getDiscovery_interv(), s.getDiscovery_interv(), 16)
        || c.getRDMoption() != s.getRDMoption();
}

// The fields of a four-port node both the dimmer step and the Quennic3 step
// compare; break and MAB in the unit of `layout`, the device the packet
// goes to.
bool quennicDiffers(const Quennic &c, const Quennic &s, const Device &layout)
{
    const bool tens = SettingsLayout::breakInTens(layout);
    const auto time = [tens](int micros) { return tens ? micros / 10 : micros; };
    if (!FieldValue::same(time(c.getBreaktime()), time(s.getBreaktime()), 16)
        || !FieldValue::same(time(c.getMAB()), time(s.getMAB()), 16))
        return true;
    return differ<Quennic>(c, s, {LV_BITS(DMX_frames, 8), LV_BITS(DMX_len, 16), LV_SAME(FrontLED), LV_SAME(Def_screen),
                                  LV_BITS(Contrast, 8)});
}

bool productDiffers(const Device &copy, const Device &source)
{
    const QString product = source.getProduct_type();
    if (ProductTable::family(product) == ProductTable::Family::Dravin) {
        auto *c = qobject_cast<const Dravin *>(&copy);
        auto *s = qobject_cast<const Dravin *>(&source);
        if (!c || !s)
            return true;
        return rdmDiffers(*c, *s) || quennicDiffers(*c, *s, SettingsLayout::layoutSource(copy, source))
            || differ<Dravin>(*c, *s, {LV_SAME(Ports_In), LV_SAME(Ports_Out), LV_SAME(Demo), LV_SAME(Freq_Adjust),
                                       LV_SAME(Join_DMX), LV_SAME(Join_Setting), LV_SAME(Fan_Control)});
    }
    if (ProductTable::family(product) == ProductTable::Family::RailMount) {
        auto *c = qobject_cast<const QuennicRM *>(&copy);
        auto *s = qobject_cast<const QuennicRM *>(&source);
        if (!c || !s)
            return true;
        return rdmDiffers(*c, *s)
            || differ<QuennicRM>(*c, *s, {LV_SAME(Ranging), LV_SAME(Dev_Profile), LV_SAME(Fanspeed), LV_SAME(Front_LED),
                                          LV_SAME(Beep), LV_SAME(Def_Screen), LV_SAME(Multimerge)});
    }
    if (ProductTable::family(product) == ProductTable::Family::Gateway) {
        auto *c = qobject_cast<const Brontel *>(&copy);
        auto *s = qobject_cast<const Brontel *>(&source);
        if (!c || !s)
            return true;
        if (rdmDiffers(*c, *s)
            || differ<Brontel>(*c, *s,
                               {LV_SAME(Ranging), LV_SAME(Multimerge), LV_SAME(Beep), LV_SAME(Fanspeed),
                                LV_BITS(Break, 16), LV_BITS(MAB, 16), LV_BITS(DMX_Frames, 8), LV_SAME(Filter),
                                LV_SAME(BL_remote), LV_SAME(RemoteTimeout), LV_SAME(RemoteIP), LV_BITS(PB_Address, 8),
                                LV_SAME(PB_Buffermode), LV_SAME(SLMode), LV_SAME(SLXSavebuffer), LV_SAME(SLXOutbuffer),
                                LV_BITS(SLXTime_In, 8), LV_BITS(SLXTime_Out, 8), LV_BITS(SLXDimTime_In, 8),
                                LV_BITS(SLXDimTime_Out, 8),
                                LV_SAME(SLXDim_Timeout), LV_SAME(SLXDimmode), LV_SAME(SLXPageTimeout),
                                LV_SAME(Port6Termination), LV_SAME(Port7Termination), LV_SAME(StaticFilter)}))
            return true;
        // The first gateway takes its ports in this packet's port zone; the
        // layout is the listed device's, as it reported itself.
        const Device &layout = SettingsLayout::layoutSource(copy, source);
        if (SettingsLayout::gatewayPorts(layout) == SettingsLayout::GatewayPorts::InSettingsZone
            && PortSettingsPacket::gatewayPortsDiffer(copy, &source))
            return true;
        return FirmwareVersion::fromFloat(layout.getFirmware_vers()).above(3, 0);
    }
    if (ProductTable::family(product) == ProductTable::Family::Caldrix) {
        auto *c = qobject_cast<const Caldrix *>(&copy);
        auto *s = qobject_cast<const Caldrix *>(&source);
        if (!c || !s)
            return true;
        // RDM over Ethernet too: the Ethernet dialog sets it and the packet
        // carries it, so a change of it alone is sent.
        if (differ<Caldrix>(*c, *s, {LV_SAME(Timeouts), LV_SAME(CX_remote), LV_SAME(RemoteIP), LV_BITS(RemoteTimeout, 8),
                                     LV_SAME(FrontLED), LV_SAME(MAnetRemote), LV_SAME(Flagbit0), LV_SAME(Flagbit3),
                                     LV_SAME(Demo), LV_SAME(Ranging), LV_SAME(RDMoE)}))
            return true;
        const QList<PortConfig *> cb = c->getBuffer();
        const QList<PortConfig *> sb = s->getBuffer();
        if (cb.size() != sb.size())
            return true;
        for (int k = 0; k < cb.size(); ++k) {
            if (differ<PortConfig>(*cb.at(k), *sb.at(k), {LV_SAME(RX_Uni), LV_SAME(RX_Sub), LV_SAME(TX_Uni), LV_SAME(TX_Sub)}))
                return true;
        }
        return false;
    }
    // The Quennic3's packet goes out only on a difference, so the fields its
    // property dialog edits take part.
    if (auto *c = qobject_cast<const Quennic3 *>(&copy)) {
        auto *s = qobject_cast<const Quennic3 *>(&source);
        if (!s)
            return true;
        return rdmDiffers(*c, *s) || quennicDiffers(*c, *s, SettingsLayout::layoutSource(copy, source))
            || differ<Quennic3>(*c, *s, {LV_SAME(EncoderInvert), LV_SAME(DisplayRotate)});
    }
    return false;
}

#undef LV_SAME
#undef LV_BITS
#undef LV_SIGNED

} // namespace

bool settingsDiffer(const Device &copy, const Device *source)
{
    if (!source)
        return true;
    auto *c = qobject_cast<const NetworkNode *>(&copy);
    auto *s = qobject_cast<const NetworkNode *>(source);
    if (!c || !s)
        return c != s;
    return nodeDiffers(*c, *s) || productDiffers(copy, *source);
}

} // namespace SettingsPacket
