#pragma once

#include "model/discovery/devicelist.h"
#include "model/devices/deviceid.h"

#include <QList>
#include <QStringList>

#include <memory>

class Device;

// Read-back check after a configuration transfer: one entry per device that
// was sent, holding what went out. Kept apart from the editable copies, so
// completing an entry touches no copy and writes nothing into a listed
// device.
//
// An entry completes when every reply kind its packets ask for has been
// decoded into the device at least two cycles after the transfer's end
// (ArtPollReply always; the maker's reply after settings; the port, dimmer
// or bus reply after those packets). Completion asks the packets' change
// test whether sending the snapshot again would change the device; an
// entry whose device stays silent for the time limit of polling is given
// up.
//
// GUI thread only; `evaluate` reads listed devices under the held lock.
class ReadBack
{
public:
    // The packets a transfer sent to one device.
    enum Part : unsigned {
        Names = 1u << 0,    // ArtAddress only
        Settings = 1u << 1, // settings packet: the maker's reply
        Ports = 1u << 2,    // port packet: the port reply
        Dimmer = 1u << 3,   // dimmer packet: the dimmer reply
        Bus = 1u << 4,      // bus packet: the rail controller's reply
    };

    // How long an answer after a transfer has been waited for, in polling
    // time: counted from the first tick after the wait began. Every wait
    // for a device's answer to a transfer runs by this and `givenUp`, so
    // the check and the page end a silent device's wait alike.
    struct Wait
    {
        qint64 waitedMs = 0;
        bool started = false;
        void add(qint64 deltaMs)
        {
            if (started)
                waitedMs += deltaMs;
            started = true;
        }
    };
    // Polling time: `advance` at every refresh gives the time since the
    // last one; `pause` when polling stops, so a pause never counts.
    class Clock
    {
    public:
        qint64 advance(qint64 nowMs)
        {
            const qint64 delta = lastTick < 0 || nowMs < lastTick ? 0 : nowMs - lastTick;
            lastTick = nowMs;
            return delta;
        }
        void pause() { lastTick = -1; }

    private:
        qint64 lastTick = -1;
    };
    static bool givenUp(const Wait &wait, qint64 limitMs) { return wait.waitedMs >= limitMs; }

    struct Entry
    {
        DeviceId id;
        std::shared_ptr<const Device> sent;
        unsigned parts = 0;
        // Cycle serial running at the transfer's end.
        quint64 mark = 0;
        Wait wait;
    };

    struct Outcome
    {
        enum Kind { Agrees, Differs, NoReply };
        Kind kind = Agrees;
        DeviceId id;
        QString ip;
        QStringList differences;
    };

    static constexpr qint64 DefaultLimitMs = 120 * 1000;

    // Update feeds this: one call per device a transfer sent, at the
    // transfer's end, with the listed device's id, a snapshot of what was
    // sent (not the editable copy), the parts sent and
    // `Locked::cycleSerial()` read then. A device's earlier entry is
    // replaced; a null id records nothing.
    void record(DeviceId id, std::shared_ptr<const Device> sent, unsigned parts, quint64 markSerial);
    // A removed device, or the setting switched off (`clear`): dropped
    // without a line.
    bool drop(DeviceId id);
    void clear() { list.clear(); }
    bool isEmpty() const { return list.isEmpty(); }
    const QList<Entry> &entries() const { return list; }

    // Polling time, monotonic milliseconds: `tick` at every refresh adds
    // the time since the last tick to each entry; `pauseClock` when polling
    // stops (phantom mode, a lent port), so a pause never counts.
    void tick(qint64 nowMs);
    void pauseClock() { clock.pause(); }
    // Test seam.
    void setTimeLimit(qint64 ms) { limitMs = ms; }
    qint64 timeLimit() const { return limitMs; }

    // Completes every entry whose device answered freshly, and gives up the
    // entries that waited too long; both leave the store. Entries whose
    // device is no longer listed are dropped without an outcome.
    QList<Outcome> evaluate(const DeviceList::Locked &locked);

    // A reply kind recorded at `serial` is fresh for a transfer marked
    // `mark`: decoded at least two cycles later.
    static bool isFresh(quint64 serial, quint64 mark) { return serial != 0 && serial >= mark + 2; }
    static bool isComplete(const FreshReplies &replies, unsigned parts, quint64 mark);
    // What an entry's completion reports: empty when no packet that went
    // (`parts`) would change the device if sent again (`PacketChange`, the
    // test the pending bar and the plan ask), else the comparison's rows
    // and the names of the changed packets no row belongs to.
    static QStringList differences(const Device &sent, const Device &device, unsigned parts);
    // The words for a change the packets `changed` (`PacketChange::Part`
    // bits, not 0) carry from `copy` to `device`: the comparison's differing
    // rows of those packets (`ConfigCompare::partRows`; a row of a packet
    // that would not change is left out), then the name of each changed
    // packet whose rows do not account for its whole change: none of them
    // differs, or the packet built from the device with only their values
    // taken from the copy is not the copy's (`PacketChange::samePacket`).
    static QStringList changeNames(const Device &copy, const Device &device, unsigned changed, bool compareMode);

private:
    QList<Entry> list;
    Clock clock;
    qint64 limitMs = DefaultLimitMs;
};
