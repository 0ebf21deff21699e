/*
 * Builds a device state in which `index` sets the address, while `stateIndex` sets the reported
 * content, so two devices can report the same state from different addresses.
 */
#include "simquvdevice.h"

SimDeviceState makeQuvDevice(int index, SimProduct product, int stateIndex, bool longForm)
{
    SimDeviceState s = SimDeviceState::make(index, SimQuvReply::oemCode(product));
    s.quv = SimQuvState::make(product, stateIndex);
    s.versionHi = s.quv.versionHi;
    s.versionLo = s.quv.versionLo;
    s.revision = SimQuvReply::revision(product);
    s.pollAnswers = {SimReplyKind::ArtPollReply, SimReplyKind::QuvState, SimReplyKind::QuvReply};
    s.quvReplyLength = longForm ? SimQuvReply::LongLength : SimQuvReply::ShortLength;
    return s;
}
