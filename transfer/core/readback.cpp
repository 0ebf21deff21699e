#include "readback.h"

#include "configcompare.h"
#include "model/devices/device.h"

void ReadBack::record(DeviceId id, std::shared_ptr<const Device> sent, unsigned parts, quint64 markSerial)
{
    if (!sent || id.isNull())
        return;
    drop(id);
    Entry entry;
    entry.id = id;
    entry.sent = std::move(sent);
    entry.parts = parts;
    entry.mark = markSerial;
    list.append(entry);
}

bool ReadBack::drop(DeviceId id)
{
    return list.removeIf([id](const Entry &entry) { return entry.id == id; }) > 0;
}

void ReadBack::tick(qint64 nowMs)
{
    const qint64 delta = lastTick < 0 || nowMs < lastTick ? 0 : nowMs - lastTick;
    lastTick = nowMs;
    for (Entry &entry : list) {
        // An entry made since the last tick starts counting from this one.
        if (entry.clockStarted)
            entry.waitedMs += delta;
        entry.clockStarted = true;
    }
}

bool ReadBack::isComplete(const FreshReplies &replies, unsigned parts, quint64 mark)
{
    if (!isFresh(replies.artPollReply, mark))
        return false;
    if ((parts & Settings) && !isFresh(replies.quvReply, mark))
        return false;
    if ((parts & Ports) && !isFresh(replies.qnrmReply, mark))
        return false;
    if ((parts & Dimmer) && !isFresh(replies.dimReply, mark))
        return false;
    if ((parts & Bus) && !isFresh(replies.cxReply, mark))
        return false;
    return true;
}

QList<ReadBack::Outcome> ReadBack::evaluate(const DeviceList::Locked &locked)
{
    QList<Outcome> outcomes;
    QList<Entry> kept;
    for (const Entry &entry : std::as_const(list)) {
        const Device *live = locked.find(entry.id);
        if (!live)
            continue;
        Outcome outcome;
        outcome.id = entry.id;
        outcome.ip = live->getIP();
        if (isComplete(locked.freshReplies(live), entry.parts, entry.mark)) {
            outcome.differences = ConfigCompare::differences(*entry.sent, *live, false);
            outcome.kind = outcome.differences.isEmpty() ? Outcome::Agrees : Outcome::Differs;
            outcomes.append(outcome);
        } else if (entry.waitedMs >= limitMs) {
            outcome.kind = Outcome::NoReply;
            outcomes.append(outcome);
        } else {
            kept.append(entry);
        }
    }
    list = kept;
    return outcomes;
}
