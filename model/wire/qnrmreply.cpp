/*
 * Turns a port settings reply into the fields of a device's existing `PortConfig` records.
 * `decode` requires the product text and the object's class to agree, then passes on the timing
 * unit set and options of that product. The layout byte selects a `Layout`, a table of byte
 * offsets, and `decodeRecords` hands each port to `decodeRecord`, which reads through those
 * offsets, so all record formats share one routine. The length is compared with the layout's
 * minimum before the first record is touched, so a reply too short for its known layout changes
 * nothing.
 */
#include "model/wire/qnrmreply.h"

#include "model/wire/codetables.h"
#include "model/devices/deviceinfo.h"
#include "model/devices/products.h"
#include "model/wire/replyview.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"
#include "model/devices/producttable.h"

namespace QnrmReply {

namespace {

// Offsets of one record layout; -1: the layout does not carry the field.
struct Layout
{
    // Distance from one record to the next: record k starts at 18 + k × size, so with 40-byte
    // records the third (k = 2) starts at byte 98.
    int size;
    // Reaches to the last byte read from the last record, not to that record's end: for 16 records
    // of 40 bytes it is 18 + 15 × 40 + 37 = 655, as the furthest field is the byte at offset 36.
    // Reading a field behind that point needs a larger minimum.
    int minLength;
    // `rxSub` is tested for -1 on behalf of `rxUni` and `mergemode` too, so a layout must carry
    // all three or none. `universes` does the same for `mergev2` and `patchflags`.
    int flag1, outTimeout, rxSub, rxUni, mergemode, rxMode, startcode, protLen;
    int breakValue, mabValue, mbbValue, stretchValue;
    int breakUnit, mabUnit, mbbUnit, stretchUnit;
    int universes, universesWidth, mergev2, patchflags;
    int flag2, inTimeout, txSub, txUni, priority, txMode, dmxInPriority;
};

constexpr Layout layout16 = {
    Layout16RecordSize, Layout16MinLength,
    0, 1, 2, 4, 6, 8, 9, 10,
    12, 14, 16, 18,
    20, 21, 22, 23,
    -1, 0, -1, -1,
    28, 29, 30, 32, 34, 36, -1,
};

// The values follow the member order of `Layout`, not the order of the bytes: `txUni` (68) and
// `priority` (70) stand before `txMode` (66).
constexpr Layout layout17 = {
    Layout17RecordSize, Layout17MinLength,
    0, 1, -1, -1, -1, 2, 3, 16,
    4, 6, 8, 10,
    12, 13, 14, 15,
    20, 32, 52, 56,
    64, 65, -1, 68, 70, 66, 67,
};

constexpr Layout fourPortLayout = {
    FourPortRecordSize, FourPortMinLength,
    0, 1, -1, -1, -1, 2, 3, 16,
    4, 6, 8, 10,
    12, 13, 14, 15,
    20, 8, 28, 32,
    40, 41, -1, 44, 46, 42, 43,
};

constexpr quint8 FlagRdm = 0x80;
constexpr quint8 FlagRdmDiscovery = 0x40;

struct Options
{
    CodeTables::TimingDevice device;
    bool dmxInPriority;  // the rail-mount node's 76-byte record carries none
    bool stretchInFps;
};

// The text by the unit table; the bytes are kept beside it, so that an
// untouched timing goes back in the device's own unit and value (also one
// whose code the table has no text for).
void setTiming(PortConfig &rec, PortTiming which, std::optional<quint16> value, std::optional<quint8> unit,
               CodeTables::TimingDevice device, bool fps = false)
{
    // A value means nothing without its unit, so if either is absent the earlier timing stays
    // whole.
    if (!value || !unit)
        return;
    if (const std::optional<QString> text = CodeTables::timingText(*value, *unit, device, fps))
        rec.setTiming(which, *text);
    // Must come after the text is set, because it stores the text the record shows now next to the
    // raw value and unit. For a code without a text that is the text the record had before.
    rec.setReported(which, ReportedTiming{true, rec.timing(which), *value, *unit});
}

void decodeRecord(const ReplyView &v, int base, const Layout &l, const Options &o, PortConfig &rec)
{
    auto at = [base](int offset) { return base + offset; };
    using R = ReplyView;

    const quint8 flag1 = v.u8(at(l.flag1)).value_or(0);
    rec.setrdm((flag1 & FlagRdm) ? 1 : 0);
    rec.setrdm_disc((flag1 & FlagRdmDiscovery) ? 1 : 0);
    quint8 portConf = 0;
    if (flag1 & 0x01)
        portConf = 1;
    // Later tests win: flag bytes 0x03 and 0x00 give 2, while 0x03 and 0x01 give 3, since the
    // second flag byte is judged further down and overrides the first.
    if (flag1 & 0x02)
        portConf = 2;

    R::set(rec, &PortConfig::setOut_Timeout, v.s8(at(l.outTimeout)));
    if (l.rxSub >= 0) {
        R::set(rec, &PortConfig::setRX_Sub, v.u16(at(l.rxSub)));
        R::set(rec, &PortConfig::setRX_Uni, v.u16(at(l.rxUni)));
        R::set(rec, &PortConfig::setMergemode, v.u16(at(l.mergemode)));
    }
    R::set(rec, &PortConfig::setRX_Mode, v.u8(at(l.rxMode)));
    R::set(rec, &PortConfig::setDMX_startcode, v.u8(at(l.startcode)));
    R::set(rec, &PortConfig::setProt_len, v.u16(at(l.protLen)));

    setTiming(rec, PortTiming::Break, v.u16(at(l.breakValue)), v.u8(at(l.breakUnit)), o.device);
    setTiming(rec, PortTiming::MAB, v.u16(at(l.mabValue)), v.u8(at(l.mabUnit)), o.device);
    setTiming(rec, PortTiming::MBB, v.u16(at(l.mbbValue)), v.u8(at(l.mbbUnit)), o.device);
    setTiming(rec, PortTiming::Prot_stretch, v.u16(at(l.stretchValue)), v.u8(at(l.stretchUnit)), o.device,
              o.stretchInFps);

    if (l.universes >= 0) {
        R::set(rec, &PortConfig::setUniverses, v.bytes(at(l.universes), l.universesWidth));
        R::set(rec, &PortConfig::setMergev2, v.s32(at(l.mergev2)));
        R::set(rec, &PortConfig::setPatchflags, v.s32(at(l.patchflags)));
    }

    const quint8 flag2 = v.u8(at(l.flag2)).value_or(0);
    // Replaces the value set from the first flag byte alone: RDM is on when either byte has bit 7.
    // Discovery is taken from the first byte only.
    rec.setrdm(((flag1 | flag2) & FlagRdm) ? 1 : 0);
    if (flag2 & 0x01)
        portConf = 3;
    if (flag2 & 0x02)
        portConf = 4;
    rec.setPort_Conf(portConf);

    R::set(rec, &PortConfig::setIn_Timeout, v.s8(at(l.inTimeout)));
    if (l.txSub >= 0)
        R::set(rec, &PortConfig::setTX_Sub, v.u16(at(l.txSub)));
    R::set(rec, &PortConfig::setTX_Mode, v.u8(at(l.txMode)));
    // Both the layout and the product must allow this field; the 76-byte layout has an offset for
    // it, yet the rail-mount node skips it through the option.
    if (l.dmxInPriority >= 0 && o.dmxInPriority)
        R::set(rec, &PortConfig::setDMXInPriority, v.u8(at(l.dmxInPriority)));
    R::set(rec, &PortConfig::setTX_Uni, v.u16(at(l.txUni)));
    R::set(rec, &PortConfig::setPriority, v.u16(at(l.priority)));
}

void decodeRecords(const ReplyView &v, const Layout &l, const Options &o, const QList<PortConfig *> &ports,
                   int recordCount)
{
    // Stops at the shorter of the two counts, so ports beyond the reply's records keep their
    // values and records beyond the port list are ignored.
    for (int k = 0; k < recordCount && k < ports.size(); ++k) {
        if (PortConfig *rec = ports.at(k))
            decodeRecord(v, RecordsOffset + k * l.size, l, o, *rec);
    }
}

// The record layout a rail-mount node or gateway reply announces; null for
// an unknown layout code.
const Layout *railLayout(quint8 code)
{
    if (code == Layout16)
        return &layout16;
    if (code == Layout17)
        return &layout17;
    return nullptr;
}

QString replyType()
{
    return QStringLiteral("QUV-QNRMReply");
}

// True when records were decoded (an unknown layout only sets the type).
bool decodeRail(const ReplyView &v, Device &device, const QList<PortConfig *> &ports, Options o)
{
    const quint8 code = v.u8(LayoutOffset).value_or(0);
    const Layout *l = railLayout(code);
    if (l) {
        // Leaves before the reply type is set, unlike an unknown layout code, which still sets it
        // further down.
        if (v.size() < l->minLength)
            return false;
        // Frames per second applies to the 76-byte layout only; `o` is a copy, so the caller's
        // options are not affected.
        if (l != &layout17)
            o.stretchInFps = false;
        decodeRecords(v, *l, o, ports, RailPortCount);
    }
    device.setReply_type(replyType());
    return l != nullptr;
}

} // namespace


bool decode(const QByteArray &datagram, Device *device)
{
    const ReplyView v(datagram);
    if (!device || v.size() < HeadLength)
        return false;
    const QString product = device->getProduct_type();

    // The product text alone does not make the object a product class (a
    // device not yet promoted is a plain Device): both must agree.
    if (ProductTable::family(product) == ProductTable::Family::RailMount) {
        if (auto *rm = qobject_cast<QuennicRM *>(device))
            return decodeRail(v, *rm, rm->getPortConfig(), {CodeTables::TimingDevice::QuennicRM, false, false});
        return false;
    }
    if (ProductTable::family(product) == ProductTable::Family::Gateway) {
        auto *gw = qobject_cast<Brontel *>(device);
        if (!gw)
            return false;
        // Only a gateway whose ports are set through this packet's counterpart takes its records;
        // for another one even the reply type stays as it was.
        if (SettingsLayout::gatewayPorts(*gw) != SettingsLayout::GatewayPorts::InPortPacket)
            return false;
        const DeviceInfo info = gw->getDeviceInfo();
        const bool fps = CodeTables::gatewayStretchInFps(FirmwareVersion::fromFloat(gw->getFirmware_vers()),
                                                         info.getSoftware_ver());
        return decodeRail(v, *gw, gw->getPortConfig(), {CodeTables::TimingDevice::Brontel, true, fps});
    }
    if (ProductTable::family(product) == ProductTable::Family::Quennic) {
        auto *q3 = qobject_cast<Quennic3 *>(device);
        if (!q3)
            return false;
        // This node has one record layout here, 52 bytes per port under code 17; with any other
        // code only the reply type is set and the result is false.
        const bool records = v.u8(LayoutOffset).value_or(0) == Layout17;
        if (records) {
            if (v.size() < FourPortMinLength)
                return false;
            decodeRecords(v, fourPortLayout, {CodeTables::TimingDevice::Quennic3, true, false},
                          q3->getPortConfig(), FourPortCount);
        }
        q3->setReply_type(replyType());
        return records;
    }
    return false;
}

} // namespace QnrmReply
