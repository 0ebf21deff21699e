// "QUV-Reply" part of the power-supply node: input voltages, temperature
// limits and the four switched outputs.

#include "model/wire/quvreply_parts.h"

namespace QuvReply::Parts {

void psuPart(const Reader &r, QuennicPSU *p)
{
    p->setVoltage_In1(directNumber(r, VoltageOffset));
    p->setVoltage_In2(strippedNumber(r.bytes(VoltageIn2Offset, VoltageIn2Size)));
    p->setTemp_Warn(r.u8(TempWarnOffset));
    p->setTemp_Shut(r.u8(TempShutOffset));
    // The byte counts half units, so 7 is stored as 3.5.
    p->setOverload_Shuttime(float(r.u8(OverloadOffset) * 0.5));

    PSUSetup *out1 = p->ensurePSU(1);
    out1->setChannel(r.u16(Psu1ChannelOffset));
    // The byte counts tenths, so 25 is stored as 2.5; the three outputs read in the loop below use
    // the same scale.
    out1->setMax_Current(float(r.u8(Psu1MaxCurrentOffset) * 0.1));
    out1->setCtrlmode(r.u8(Psu1CtrlmodeOffset));
    out1->setStatus(QString::number(r.u16(Psu1StatusOffset)));
    out1->setCurrent_PSU(strippedNumber(r.bytes(DateTextOffset, DateTextSize)));
    out1->setSec_voltage(directNumber(r, BatteryOffset));

    // Older replies end before these blocks: the outputs read as all zero.
    const QByteArray blocks = r.size() >= PsuBlocksMinLength ? r.bytes(PsuBlocksOffset, 3 * PsuBlockSize)
                                                             : QByteArray(3 * PsuBlockSize, '\0');
    // Offsets into this reader count from the start of the copied blocks, not from the start of
    // the reply.
    const Reader b(blocks);
    for (int k = 0; k < 3; ++k) {
        const int at = k * PsuBlockSize;
        // Output 1 was filled above from separate fields of the reply, so the three blocks belong
        // to outputs 2, 3 and 4.
        PSUSetup *out = p->ensurePSU(k + 2);
        out->setMax_Current(float(b.u8(at) * 0.1));
        out->setCtrlmode(b.u8(at + 1));
        out->setChannel(b.u16(at + 2));
        out->setStatus(QString::number(b.u16(at + 4)));
        // Two five-byte texts close the block: the voltage at bytes 6 to 10, the current at bytes
        // 11 to 15.
        out->setSec_voltage(strippedNumber(b.bytes(at + 6, 5)));
        out->setCurrent_PSU(strippedNumber(b.bytes(at + 11, 5)));
    }
}

} // namespace QuvReply::Parts
