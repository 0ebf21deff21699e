/*
 * Turns a reply datagram into the settings of a Caldrix object. The entry point checks the object
 * and the length, then runs the bus, parameter set, yoke and patch device decoders over one shared
 * view of the bytes, each reading from fixed offsets. Parameter sets must be decoded before patch
 * devices, because a patch device takes its set's name from the objects just filled. The reply
 * type is set last, after all the fields.
 */
#include "model/wire/cxreply.h"

#include "model/wire/codetables.h"
#include "model/devices/products.h"
#include "model/wire/replyview.h"
#include "model/devices/producttable.h"

namespace CxReply {

namespace {

using R = ReplyView;

void decodeBus(const ReplyView &v, Caldrix &c)
{
    R::set(c, &Caldrix::setProfibusMaster, v.u8(16));
    // A code outside the baud table gives no text, so the previous baud setting stays.
    if (const auto baud = v.u8(17)) {
        if (const auto text = CodeTables::decodeField(CodeTables::CodedField::Baud, *baud))
            c.setBaud(*text);
    }
    R::set(c, &Caldrix::setTSL, v.u16(18));
    R::set(c, &Caldrix::setMin_Tsdr, v.u16(20));
    R::set(c, &Caldrix::setMax_Tsdr, v.u16(22));
    R::set(c, &Caldrix::setTquiet, v.u8(24));
    R::set(c, &Caldrix::setTset, v.u8(25));
    R::set(c, &Caldrix::setTargetRotationTime, v.s32(26));
    R::set(c, &Caldrix::setGAP, v.u8(30));
    R::set(c, &Caldrix::setHighestStation, v.u8(31));
    R::set(c, &Caldrix::setMaxRetries, v.u8(32));
    // Any non-zero byte is stored as 1, so 0x80 and 0x01 give the same flag.
    if (const auto bp = v.u8(33))
        c.setBP_Flag(*bp != 0 ? 1 : 0);
    R::set(c, &Caldrix::setMinSlaveInterval, v.u16(34));
    R::set(c, &Caldrix::setPollTimeout, v.u16(36));
    R::set(c, &Caldrix::setDataControlTime, v.u16(38));
    // The value before this one ends at byte 39; bytes 40 to 45 are not read here.
    R::set(c, &Caldrix::setWatchdogTime, v.u16(46));
}

// `base` is the first byte of one set's record: the name fills base to base + 30, the DMX count
// sits at base + 31 and the parameter bytes follow from base + 32.
void decodeParameterSet(const ReplyView &v, int base, ParameterSet &set)
{
    // All 31 bytes, zero bytes included: the device pads names with them
    // and the configuration writer sends the field back as it came.
    if (const auto name = v.bytes(base, ParameterNameLength))
        set.setName(QString::fromUtf8(*name));
    R::set(set, &ParameterSet::setDMXCount, v.s8(base + 31));
    R::set(set, &ParameterSet::setParameterBytes, v.bytes(base + 32, ParameterBytesLength));
}

// The offsets count from the start of the datagram, and 16-bit values may start at odd ones: the
// control mask takes bytes 1053 and 1054.
void decodeYoke(const ReplyView &v, Caldrix &c)
{
    R::set(c, &Caldrix::setSlaveCount, v.s8(1048));
    R::set(c, &Caldrix::setYoke_Start, v.s8(1049));
    R::set(c, &Caldrix::setYoke_Axis, v.s8(1050));
    R::set(c, &Caldrix::setDMX_Start, v.s8(1051));
    R::set(c, &Caldrix::setDMX_Channel, v.s8(1052));
    R::set(c, &Caldrix::setControlMask, v.u16(1053));
    R::set(c, &Caldrix::setMA_Buffer, v.s8(1055));
    R::set(c, &Caldrix::setMA_TriggerSend, v.u16(1056));
    R::set(c, &Caldrix::setMA_TriggerRec, v.u16(1058));
}

void decodePatchDevice(const ReplyView &v, int base, const QList<ParameterSet *> &sets, PatchDevice &p)
{
    // The number is signed and is stored even when it names no set: 0xFF reads as -1, fails the
    // range check and gives the NoParameterSet text. value() also yields null when the list is
    // shorter than the number requires.
    if (const auto number = v.s8(base)) {
        p.setParam_Set(*number);
        // The number indexes the ten parameter sets only after a range
        // check; a number that names no set says so.
        const ParameterSet *set = (*number >= 0 && *number < ParameterSetCount) ? sets.value(*number) : nullptr;
        p.setParam_Name(set ? set->getName() : QString::fromLatin1(NoParameterSet));
    }
    R::set(p, &PatchDevice::setYokeBuffer, v.s8(base + 1));
    R::set(p, &PatchDevice::setYokeStartAddress, v.u16(base + 2));
    R::set(p, &PatchDevice::setExtraCh_Buffer, v.s8(base + 4));
    R::set(p, &PatchDevice::setExtraChannelStart, v.u16(base + 5));
    R::set(p, &PatchDevice::setExtraChannelCount, v.s8(base + 7));
    R::set(p, &PatchDevice::setTelescopeNumber, v.u16(base + 8));
    // Stored as the German source text whatever the UI language, so files
    // stay language-neutral; shown through telescopeDiagDisplay.
    if (const auto diag = v.u8(base + 10)) {
        // An unknown diagnosis code leaves the earlier text in place.
        if (const auto text = CodeTables::telescopeDiagText(*diag))
            p.setTelescopeDiag(*text);
    }
    R::set(p, &PatchDevice::setIO_Type, v.s8(base + 11));
}

} // namespace

// Returns false before any setter runs, so a rejected datagram leaves the device unchanged. A null
// device or one of another class fails the cast.
bool decode(const QByteArray &datagram, Device *device)
{
    const ReplyView v(datagram);
    auto *c = qobject_cast<Caldrix *>(device);
    if (!c || ProductTable::family(c->getProduct_type()) != ProductTable::Family::Caldrix || v.size() < MinLength)
        return false;

    decodeBus(v, *c);
    const QList<ParameterSet *> sets = c->getParameterSet();
    // Bounded by the list as well as the constant, so at() never goes past the objects the device
    // holds.
    for (int k = 0; k < ParameterSetCount && k < sets.size(); ++k)
        decodeParameterSet(v, ParameterSetOffset + k * ParameterSetSize, *sets.at(k));
    decodeYoke(v, *c);
    const QList<PatchDevice *> patches = c->getPatchDevice();
    for (int k = 0; k < PatchDeviceCount && k < patches.size(); ++k)
        decodePatchDevice(v, PatchDeviceOffset + k * PatchDeviceSize, sets, *patches.at(k));
    c->setReply_type(QStringLiteral("QUV-CXReply"));
    return true;
}

} // namespace CxReply
