/*
 * Copies a dimmer's reply datagram into its device object, section by section from fixed byte
 * offsets. `decode` checks the device class, the product family and the length, then runs
 * `decodeMains`, `decodeChannel` for the 24 records and `decodeOptRelay` for the optional relays.
 * Length checks separate the stages, so a short reply can leave earlier stages written although
 * the result is false. Codes with a text form go through `CodeTables`; one that yields no text
 * leaves the device's value as it was.
 */
#include "model/wire/dimreply.h"

#include "model/wire/codetables.h"
#include "model/devices/products.h"
#include "model/wire/replyview.h"
#include "model/devices/producttable.h"

namespace DimReply {

namespace {

using R = ReplyView;

// Voltages are divided as whole numbers before they become floats (2305
// reads 230.0).
std::optional<float> tenths(std::optional<quint16> v)
{
    if (!v)
        return std::nullopt;
    return float(*v / 10);
}

// Unlike `tenths`, this keeps the fraction: 50020 gives 50.02. A missing word stays missing
// instead of turning into 0.
std::optional<float> thousandths(std::optional<quint16> v)
{
    if (!v)
        return std::nullopt;
    return float(*v) / 1000.0f;
}

void decodeMains(const ReplyView &v, Dravin &d)
{
    R::set(d, &Dravin::setPhase_con1, v.u16(18));
    R::set(d, &Dravin::setPhase_con2, v.u16(20));
    R::set(d, &Dravin::setPhase_con3, v.u16(22));
    R::set(d, &Dravin::setVoltage_nom, v.u16(26));
    R::set(d, &Dravin::setMax_Current1, v.u8(32));
    R::set(d, &Dravin::setMax_Current2, v.u8(33));
    R::set(d, &Dravin::setMax_Current3, v.u8(34));
    R::set(d, &Dravin::setMax_Current, v.u8(35));
    R::set(d, &Dravin::setVoltage_calib1, v.u16(36));
    R::set(d, &Dravin::setVoltage_calib2, v.u16(38));
    R::set(d, &Dravin::setVoltage_calib3, v.u16(40));
    R::set(d, &Dravin::setFailmask, v.u8(42));
    R::set(d, &Dravin::setFailinvert, v.u8(43));
    R::set(d, &Dravin::setMax_CurPerCube, v.s8(44));
    // Only a raw 1 sets the offset; a 2 or a 255 is stored as 0.
    if (const auto offset = v.u8(45))
        d.setOffset(*offset == 1 ? 1 : 0);
    // The division drops its remainder before the subtraction: raw 500 and raw 503 both give 175 -
    // 100 = 75. Raw values from 880 up give a negative time.
    if (const auto sync = v.u16(46))
        d.setSync_Time(175 - int(*sync / 5));
    if (const auto jitter = v.u16(48))
        d.setJit_Time(int(*jitter / 5));
    R::set(d, &Dravin::setBypass_Time, v.u16(50));
    R::set(d, &Dravin::setBypass_lvl, v.u16(52));
    R::set(d, &Dravin::setVoltage_Now1, tenths(v.u16(60)));
    R::set(d, &Dravin::setVoltage_Now2, tenths(v.u16(62)));
    R::set(d, &Dravin::setVoltage_Now3, tenths(v.u16(64)));
    R::set(d, &Dravin::setFreq_Now1, thousandths(v.u16(66)));
    R::set(d, &Dravin::setFreq_Now2, thousandths(v.u16(68)));
    R::set(d, &Dravin::setFreq_Now3, thousandths(v.u16(70)));
    // The device sums the three phase currents in 16 bits; a word the
    // reply does not reach counts as 0.
    const quint32 sum = quint32(v.u16(72).value_or(0)) + v.u16(74).value_or(0) + v.u16(76).value_or(0);
    // The modulo repeats that 16-bit wrap: 40000 + 30000 + 0 = 70000 is stored as 4464.
    d.setCurrent_NowAll(float(sum % 65536));
}

// One 40-byte record fills two objects, the dimmer and the relay of the same channel, with their
// fields interleaved. `base` is the record's first byte: index 2 starts at 100 + 2 * 40 = 180.
void decodeChannel(const ReplyView &v, int base, DimmerSetup &dim, RelaySetup &relay)
{
    auto at = [base](int offset) { return base + offset; };
    R::set(dim, &DimmerSetup::setDMX_Addr, v.u16(at(0)));
    R::set(relay, &RelaySetup::setDMX_Addr, v.u16(at(2)));
    if (const auto mode = v.u8(at(6)))
        dim.setMode_Dim(*mode != 0 ? 1 : 0);
    if (const auto curve = v.s8(at(7))) {
        if (const auto text = CodeTables::decodeField(CodeTables::CodedField::Dim_Curve, *curve))
            dim.setDim_Curve(*text);
    }
    R::set(dim, &DimmerSetup::setSwitch_Lvl, v.u8(at(8)));
    R::set(relay, &RelaySetup::setSwitch_Lvl, v.u8(at(9)));
    R::set(dim, &DimmerSetup::setMin_Lvl, v.u8(at(10)));
    R::set(dim, &DimmerSetup::setMax_Lvl, v.u8(at(11)));
    if (const auto fadeIn = v.u8(at(12))) {
        if (const auto text = CodeTables::decodeField(CodeTables::CodedField::Fade_In, *fadeIn))
            dim.setFade_In(*text);
    }
    if (const auto fadeOut = v.u8(at(13))) {
        if (const auto text = CodeTables::decodeField(CodeTables::CodedField::Fade_Out, *fadeOut))
            dim.setFade_Out(*text);
    }
    R::set(dim, &DimmerSetup::setBackup_Lvl, v.u8(at(14)));
    R::set(dim, &DimmerSetup::setManual_Lvl, v.u8(at(15)));
    // Bit 5 belongs to the relay, the others read here to the dimmer. 0x25 sets base load,
    // priority and the relay's backup level to 1 and clears bypass and the 16-bit flag.
    if (const auto flags = v.u8(at(16))) {
        dim.setBaseload((*flags & 0x01) ? 1 : 0);
        dim.setBypass((*flags & 0x02) ? 1 : 0);
        dim.setPriority((*flags & 0x04) ? 1 : 0);
        dim.setFlag16Bit((*flags & 0x10) ? 1 : 0);
        relay.setBackup_Lvl((*flags & 0x20) ? 1 : 0);
    }
    R::set(dim, &DimmerSetup::setIOffset, v.s8(at(18)));
    R::set(dim, &DimmerSetup::setPWM, v.u16(at(20)));
    R::set(dim, &DimmerSetup::setDimctrl_msg, v.u8(at(27)));
    R::set(dim, &DimmerSetup::setCur_Reduct, v.u8(at(28)));
    R::set(dim, &DimmerSetup::setDimctrl_fail, v.u8(at(29)));
    R::set(dim, &DimmerSetup::setCubetemp, v.u16(at(30)));
    R::set(dim, &DimmerSetup::setCurrent_Out, v.u16(at(32)));
    R::set(relay, &RelaySetup::setOut_Current, v.u16(at(34)));
}

void decodeOptRelay(const ReplyView &v, int base, RelaySetup &relay)
{
    auto at = [base](int offset) { return base + offset; };
    const auto head = v.u8(at(0));
    const auto low = v.u8(at(1));
    if (head) {
        relay.setManual_Lvl((*head & 0x80) ? 1 : 0);
        relay.setBackup_Lvl((*head & 0x40) ? 1 : 0);
        // The address is ten bits wide and split over both bytes, so it is written only when both
        // are present. Head 0x82 with low 0x10 gives 2 * 256 + 16 = 528, next to manual 1 and
        // backup 0.
        if (low)
            relay.setDMX_Addr((*head & 0x03) * 256 + *low);
    }
    R::set(relay, &RelaySetup::setSwitch_Lvl, v.u16(at(2)));
    R::set(relay, &RelaySetup::setMax_Current, v.u16(at(4)));
    R::set(relay, &RelaySetup::setOut_Current, v.u16(at(8)));
    // This code is kept as a signed number in text form: byte 0xFF becomes "-1".
    if (const auto fail = v.s8(at(10)))
        relay.setDimctrl_Fail(QString::number(*fail));
}

} // namespace

bool decode(const QByteArray &datagram, Device *device)
{
    const ReplyView v(datagram);
    // The cast yields null for another device class and for a null `device`, so the next check
    // covers both.
    auto *d = qobject_cast<Dravin *>(device);
    if (!d || ProductTable::family(d->getProduct_type()) != ProductTable::Family::Dravin || v.size() < PowerStageLength)
        return false;

    if (const auto text = CodeTables::dimmerLoadText(v.u8(PowerStageOffset).value_or(0),
                                                      v.u8(PowerStageOffset + 1).value_or(0)))
        d->setDim_type(*text);
    if (v.size() < MainsLength)
        return false;
    decodeMains(v, *d);
    // Past this check the records fit exactly: the channels end at 100 + 24 * 40 = 1060, where the
    // optional relays start, and those end at 1060 + 3 * 12 = 1096, the length required here.
    if (v.size() < ChannelsLength)
        return false;

    // Exactly 24 channels: existing records keep their identity, missing
    // ones start from their defaults, extra ones go.
    d->resizeDimmerSetup(ChannelCount);
    d->resizeRelaySetup(ChannelCount);
    // Fetched after the resize, so that index 0 to 23 exists in both lists.
    const QList<DimmerSetup *> dims = d->getDimmerSetup();
    const QList<RelaySetup *> relays = d->getRelaySetup();
    for (int k = 0; k < ChannelCount; ++k)
        decodeChannel(v, ChannelOffset + k * ChannelRecordSize, *dims.at(k), *relays.at(k));

    d->resizeOptRelaySetup(OptRelayCount);
    const QList<RelaySetup *> opt = d->getOptRelaySetup();
    for (int k = 0; k < OptRelayCount; ++k)
        decodeOptRelay(v, OptRelayOffset + k * OptRelayRecordSize, *opt.at(k));

    // Written last, so this reply type is set only by a reply that passed all the length checks.
    d->setReply_type(QStringLiteral("QUV-DimReply"));
    return true;
}

} // namespace DimReply
