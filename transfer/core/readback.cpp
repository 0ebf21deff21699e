#include "readback.h"

#include "configcompare.h"
#include "packetchange.h"
#include "settingspacket.h"
#include "model/devices/clone.h"
#include "model/devices/device.h"

#include <QCoreApplication>

#include <memory>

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
    const qint64 delta = clock.advance(nowMs);
    // An entry made since the last tick starts counting from this one.
    for (Entry &entry : list)
        entry.wait.add(delta);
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

static_assert(unsigned(ReadBack::Names) == PacketChange::Names && unsigned(ReadBack::Settings) == PacketChange::Settings
              && unsigned(ReadBack::Ports) == PacketChange::Ports && unsigned(ReadBack::Dimmer) == PacketChange::Dimmer
              && unsigned(ReadBack::Bus) == PacketChange::Bus);

QStringList ReadBack::differences(const Device &sent, const Device &device, unsigned parts)
{
    // The packets that went decide, as they decide what is pending: sending
    // the same copy again would change nothing exactly when none of them
    // differs.
    const unsigned changed = PacketChange::changedParts(sent, device) & parts;
    if (changed == 0)
        return {};
    return changeNames(sent, device, changed, false);
}

QStringList ReadBack::changeNames(const Device &copy, const Device &device, unsigned changed, bool compareMode)
{
    // The rows of the changed packets name what differs by the controls; a
    // row of a packet that would not change names nothing the Send does. A
    // changed packet is named by the packet's words where its rows do not
    // account for its whole change, so no change is left out.
    const QList<ConfigCompare::PartRow> rows = ConfigCompare::partRows(copy, device, compareMode);
    QStringList names;
    unsigned named = 0;
    // The device's state with only the named rows taken from the copy (its
    // one-time commands left out, as the change test leaves them).
    std::unique_ptr<Device> namedOnly;
    for (const ConfigCompare::PartRow &row : rows) {
        if ((row.parts & changed) == 0)
            continue;
        names.append(row.name);
        named |= row.parts;
        if (!namedOnly) {
            namedOnly.reset(cloneDevice(&device));
            SettingsPacket::commandsSent(*namedOnly);
        }
        if (row.take)
            row.take(*namedOnly, copy);
    }
    unsigned unnamed = changed & ~named;
    // A packet whose rows leave part of its change unnamed (a field no
    // control shows, a byte a row does not judge) is named as well.
    for (const unsigned part : {Names, Settings, Ports, Dimmer, Bus}) {
        if ((changed & named & part) && !PacketChange::samePacket(PacketChange::Part(part), copy, *namedOnly, device))
            unnamed |= part;
    }
    if (unnamed & Names)
        names.append(QCoreApplication::translate("ReadBack", "Namen"));
    if (unnamed & Settings)
        names.append(QCoreApplication::translate("ReadBack", "Einstellungen"));
    if (unnamed & Ports)
        names.append(QCoreApplication::translate("ReadBack", "Porteinstellungen"));
    if (unnamed & Dimmer)
        names.append(QCoreApplication::translate("ReadBack", "Dimmereinstellungen"));
    if (unnamed & Bus)
        names.append(QCoreApplication::translate("ReadBack", "Buseinstellungen"));
    return names;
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
            outcome.differences = differences(*entry.sent, *live, entry.parts);
            outcome.kind = outcome.differences.isEmpty() ? Outcome::Agrees : Outcome::Differs;
            outcomes.append(outcome);
        } else if (givenUp(entry.wait, limitMs)) {
            outcome.kind = Outcome::NoReply;
            outcomes.append(outcome);
        } else {
            kept.append(entry);
        }
    }
    list = kept;
    return outcomes;
}
