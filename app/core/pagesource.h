#pragma once

#include "model/devices/deviceid.h"
#include "model/discovery/devicelist.h"
#include "monitor/core/devicerow.h"
#include "monitor/core/editablecopies.h"
#include "pages/core/portpagelayout.h"
#include "transfer/core/readback.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Device;

// The one owner of "this device now": which object each value of the
// device page and the port pages comes from, what a new editable copy
// starts from (`DeviceNow`, asked by EditableCopies), what was sent and not
// yet answered, and when what the page shows is out of date. One rule:
// - what describes the unit (MAC, product and class, firmware, revision,
//   board, serial, port and device status) always comes from the listed
//   device, the device that answers at its address now;
// - its names come from the device's editable copy where names were edited
//   in it, its settings (address, network and port settings) where
//   settings were (in compare mode the copy is the reference: both), each
//   held for that very unit; else from what an Update or Send put on its
//   way until the device has answered freshly, or until it stayed silent
//   for the read-back's time limit (then the device's values, marked as
//   not confirmed); else from the device;
// - a copy or a sent copy of another unit (another MAC answers at the
//   address) is never shown as the unit that answers.
// A value that does not come from the device and differs from what it
// reports is marked on the page (`markText`), on the base rows
// (`baseMarks`) and the port pages (`portMarks`) alike; so is a device's
// value where what went differs and was not confirmed (`notConfirmedText`).
//
// GUI thread only; `compose` and `isStale` read the listed device under
// the held lock.
class PageSource : public DeviceNow
{
public:
    // `copies`: the edit session's copies (outlive this); `compareMode`
    // says whether a copy is a compare mode's reference.
    PageSource(const EditableCopies &copies, std::function<bool()> compareMode);

    // Where the settings a page shows come from.
    enum class Origin {
        Device,    // the listed device
        Edit,      // the copy of a pending edit, or one an editor left
        File,      // a loaded file's values: a pending copy a device file was read into, or
                   // in compare mode a reference that holds a list's values
        Reference, // compare mode: the reference the device is measured against
        Sent,      // what an Update or Send sent; the device has not answered freshly since
    };

    // What the page shows of one listed device.
    struct Shown
    {
        DeviceId id;
        // The composed object the page is filled from; null when no
        // device is listed with the id.
        std::unique_ptr<Device> device;
        Origin origin = Origin::Device;
        // The listed device as it reports itself, where the settings come
        // from elsewhere: what a mark names.
        std::unique_ptr<Device> reported;
        // The listed object has been answered for since it was listed (a
        // loaded object or a placeholder has not): only then is there a
        // device a value can differ from.
        bool answered = false;
        // Where the names (long and short name, location) and the
        // settings (the rest: address, network and port settings) come from.
        Origin namesOrigin = Origin::Device;
        Origin settingsOrigin = Origin::Device;
        // A copy of another unit is held for this device and not shown:
        // that unit's MAC, its short name as the copy holds it, and the MAC
        // answering now; empty otherwise.
        QString heldMac;
        QString heldName;
        QString answeringMac;
        // What an Update or Send sent and the device did not confirm (it
        // stayed silent for the read-back's time limit), as the page would
        // show it: the page shows the device's values, marked where this
        // differs. Null otherwise.
        std::unique_ptr<Device> unconfirmed;
    };

    // The page of the listed device `id` by the rule above.
    Shown compose(const DeviceList::Locked &locked, DeviceId id) const;

    // DeviceNow: what a new copy starts from is what the page shows.
    std::unique_ptr<Device> shownOf(const DeviceList::Locked &locked, DeviceId id) const override
    {
        return compose(locked, id).device;
    }
    std::unique_ptr<Device> baseOf(const DeviceList::Locked &locked, DeviceId id) const override
    {
        return compose(locked, id, false).device;
    }
    bool comparing() const override { return compareMode(); }
    QList<SettingRow> settingRows(const Device &a, const Device &b, const Device &target) const override;
    QString refusedChange(const QList<SettingRow> &rows, const Device &a, const Device &b,
                          const Device &target) const override;
    QString refusedEdit(const DeviceList::Locked &locked, DeviceId id) const override;
    bool fromOtherUnit(const DeviceList::Locked &locked, DeviceId id, const Device &copy) const override;
    // The refusal's words: another unit (`answeringMac`) answers at
    // `address` than the one the held copy's settings came from.
    static QString otherUnitText(const QString &address, const QString &answeringMac, const QString &heldMac,
                                 bool compareMode);
    // What the page of the answering unit says while an edit (in compare
    // mode the reference) of the former unit is held: its name and MAC, and
    // how to go on; empty while none is.
    static QString heldText(const Shown &shown, bool compareMode);

    // An Update or Send sent `snapshot` (the copy as it went) to the device
    // `id`, with the ReadBack::Part bits `parts`, at the end of the cycle
    // `mark` (`Locked::cycleSerial`): the page shows what went until the
    // device has answered it: every reply those parts ask for decoded fresh
    // (`ReadBack::isComplete`) and holding what went (no packet of those
    // parts would change it, `PacketChange`), or, holding something else,
    // decoded two cycles later still (the device's own word, never a reply
    // it made before it took the packets).
    // `changes`: the settings that went, laid over the device while it has
    // not answered (null: `snapshot` is shown whole, a compare mode's Send).
    // What an earlier Send to the same unit put on its way and the device
    // has not answered yet stays laid over under it.
    void noteSent(DeviceId id, std::shared_ptr<const Device> snapshot, unsigned parts, quint64 mark,
                  std::shared_ptr<const PendingSettings> changes = {});
    bool awaitsReply(DeviceId id) const
    {
        const auto it = sent.constFind(id);
        return it != sent.cend() && !it->unconfirmed;
    }
    // Whether an Update may take the values of the packets `parts`
    // (ReadBack::Part bits) that the user did not change from what the
    // list holds of `id`: every reply those packets ask for
    // (`ReadBack::isComplete`) decoded after `leaseEnded` (the cycle at
    // which polling ran again after a lease of the port; none: no lease)
    // and after the last Update or Send to the device, which it answered
    // as the page counts an answer. A device not listed: nothing to ask.
    bool freshFor(const DeviceList::Locked &locked, DeviceId id, unsigned parts,
                  std::optional<quint64> leaseEnded) const;
    // What was sent to `id` went unconfirmed: the device did not answer it
    // within the time limit.
    bool unconfirmed(DeviceId id) const
    {
        const auto it = sent.constFind(id);
        return it != sent.cend() && it->unconfirmed;
    }
    // Drops what was sent to devices that answered freshly since or left
    // the list, and ends an unconfirmed Update once the device answers or
    // a copy is edited for it; what waited for the time limit goes
    // unconfirmed (`givenUp`, where given, gets those devices). True when
    // any changed.
    bool settle(const DeviceList::Locked &locked, QList<DeviceId> *givenUp = nullptr);
    // The wait for an answer runs by the read-back's rule (`ReadBack::Wait`,
    // `ReadBack::givenUp`) and limit, on a clock of its own: the check can
    // be off, and compare mode records none. `tick` at every refresh,
    // `pauseClock` when polling stops.
    void tick(qint64 nowMs);
    void pauseClock() { clock.pause(); }
    // The read-back gave up on `id`: the page says so at once.
    void giveUp(DeviceId id);
    // Test seam.
    void setTimeLimit(qint64 ms) { limitMs = ms; }
    qint64 timeLimit() const { return limitMs; }

    // The page now shows `shown` (or nothing): what `isStale` compares.
    void noteShown(const Shown &shown);
    void noteNone() { onScreen.reset(); }
    DeviceId shownId() const { return onScreen ? onScreen->id : DeviceId(); }
    // Whether the rule now gives another value or origin for anything the
    // page shows (the copy dropped, made or changed, the sent values
    // confirmed, another unit or firmware answering, the device gone).
    // Status (port states, counters) alone makes no page stale.
    bool isStale(const DeviceList::Locked &locked) const;

    // The tree rows `rows` (read under `locked`) with the short names their
    // pages show where an edit is pending or was sent and not answered yet
    // (names origin Edit or Sent). The address stays the listed device's:
    // the one it answers at.
    void nameRows(const DeviceList::Locked &locked, QList<DeviceRow> &rows) const;

    // The base information's rows that can come from a copy: long name,
    // short name, location, address. The MAC and the firmware row are the
    // unit's own and never marked.
    static constexpr int MarkedRows = 4;
    // The text a marked value's row shows as its tooltip; empty for a
    // value from the device or one equal to the device's.
    static std::array<QString, MarkedRows> baseMarks(const Shown &shown);
    // What a value of `origin` says where the device reports `deviceValue`.
    static QString markText(Origin origin, const QString &deviceValue);
    // What a device's value says where an Update sent `sentValue` and the
    // device did not confirm it: the read-back's words.
    static QString notConfirmedText(const QString &sentValue);

    // The marks of one port row's controls (`PortPage::RowView`'s fields),
    // empty where the value is the device's.
    struct RowMarks
    {
        QString enabled;
        QString direction;
        QString universe;
        QString rdm;
        friend bool operator==(const RowMarks &, const RowMarks &) = default;
    };
    // The marks of a port page: its rows while `group` is shown, the
    // four-port node's universe labels under its picture, and the rail
    // controller's buffers (receive universe, receive sub-net, send
    // universe, send sub-net). Each compares the shown value with the
    // device's (or with what went, where it was not confirmed), by the
    // texts the page shows them with.
    struct PortMarks
    {
        std::array<RowMarks, PortPage::MaxRows> rows{};
        std::array<QString, 4> labels{};
        QList<std::array<QString, 4>> buffers;
        friend bool operator==(const PortMarks &, const PortMarks &) = default;
    };
    static PortMarks portMarks(const Shown &shown, ProductTable::Page page, int group);

private:
    struct SentCopy
    {
        std::shared_ptr<const Device> snapshot;
        std::shared_ptr<const PendingSettings> changes;
        unsigned parts = 0;
        quint64 mark = 0;
        ReadBack::Wait wait;
        bool unconfirmed = false;
    };
    // What decides whether the page is out of date: every shown value but
    // the status, and where it came from.
    struct Seen
    {
        DeviceId id;
        bool listed = false;
        Origin origin = Origin::Device;
        Origin namesOrigin = Origin::Device;
        Origin settingsOrigin = Origin::Device;
        bool answered = false;
        QString heldMac;
        QStringList values;
        PortPage::PortContent ports;
        QList<PortConfig> buffers;
        QList<PortMarks> portMarks;
        bool operator==(const Seen &) const = default;
    };
    Shown compose(const DeviceList::Locked &locked, DeviceId id, bool withCopy) const;
    static Seen seenOf(const Shown &shown);
    static bool answered(const SentCopy &sent, const Device &live, const FreshReplies &replies);
    static bool unconfirmedEnds(const SentCopy &sent, const FreshReplies &replies, const EditableCopies::Entry *entry);
    // The mark of `value`, shown with `origin`, where `valueOf` reads the
    // same value of another object.
    static QString markOf(const Shown &shown, Origin origin, const QString &value,
                          const std::function<QString(const Device &)> &valueOf);

    const EditableCopies &copies;
    std::function<bool()> compareMode;
    QHash<DeviceId, SentCopy> sent;
    // The cycle at the end of the last Update or Send to each device, kept
    // after its answer settled what went.
    QHash<DeviceId, quint64> lastSent;
    ReadBack::Clock clock;
    qint64 limitMs = ReadBack::DefaultLimitMs;
    std::optional<Seen> onScreen;
};
