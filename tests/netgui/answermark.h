#pragma once

// A mark in what a simulated device answers from now on, for a test that
// must know when the program has decoded everything the device sent
// before: a count of poll cycles or a fixed wait says nothing about a reply
// that comes late on a busy machine.

#include "model/devices/device.h"
#include "model/discovery/devicelist.h"
#include "sim/simdevice.h"

#include <QString>

namespace AnswerMark {

// The device's poll reply carries `mark` as its long name from now on and
// comes after its other answers to a poll (none of which carries names).
// Its datagrams reach the program's socket in the order sent, so once the
// list shows the mark, nothing the device sent before is still on its way.
inline void set(SimDevice &sim, const QByteArray &mark)
{
    SimDeviceState &st = sim.state();
    st.longName = mark;
    st.pollAnswers.removeAll(SimReplyKind::ArtPollReply);
    st.pollAnswers.append(SimReplyKind::ArtPollReply);
}

// True once the device listed at `ip` shows `mark` as its long name.
inline bool listed(DeviceList &list, const QString &ip, const QByteArray &mark)
{
    auto locked = list.lock();
    const Device *d = locked.findByIP(ip);
    return d && d->getLongname() == QString::fromLatin1(mark);
}

} // namespace AnswerMark
