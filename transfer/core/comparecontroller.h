#pragma once

#include "model/discovery/devicelist.h"
#include "monitor/core/devicerow.h"
#include "monitor/core/editablecopies.h"
#include "transfer/core/readback.h"
#include "transfer/core/transfercontroller.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>
#include <utility>

class ArtNetLink;
class Device;

// The conflict dialog's question. The window shows its dialog; tests
// answer with their own.
class ConflictAsk
{
public:
    enum class Choice { Send, Receive };
    struct Answer
    {
        // False: closed without "Ausführen", nothing happens.
        bool accepted = false;
        bool applyToAll = false;
        Choice choice = Choice::Send;
    };

    virtual ~ConflictAsk() = default;
    // `differences`: the rows the clicked device differs in; `offerAll`:
    // other devices are marked too, so the dialog offers to act on all.
    virtual Answer ask(const QStringList &differences, bool offerAll) = 0;
    // The same question where another unit answers at the device's address
    // than the one its reference came from: `unitChange` says so, before
    // any setting row. A handler that shows no such line answers `ask`.
    virtual Answer askReplaced(const QString &unitChange, const QStringList &differences, bool offerAll)
    {
        Q_UNUSED(unitChange);
        return ask(differences, offerAll);
    }
};

// Compare mode, the read-back check after Update and the conflict flow,
// without a widget.
//
// Compare mode keeps a reference copy per maker device (another maker's
// device is its own reference) and decides per refresh which devices report
// otherwise; the window marks their items. The read-back check keeps what
// Update sent (ReadBack) and compares it with the devices' next fresh
// answers; its time-out counts polling time on the link's clock. The two
// never meet: in compare mode the reference is what a device is measured
// against, so nothing is recorded for a read-back.
//
// GUI thread only; every read of a listed device takes the list's lock.
class CompareController : public QObject, public TransferController::Host
{
    Q_OBJECT

public:
    CompareController(ArtNetLink &link, DeviceList &list, EditableCopies &copies, QObject *parent = nullptr);
    ~CompareController() override;

    // Compare mode (setting "comparemode"). Switching it on ends pending
    // read-back checks without a line.
    bool isOn() const { return compareMode; }
    void setOn(bool on);
    // TransferController::Host: in compare mode an entry is the device's
    // reference and stays after a transfer.
    bool keepsEntries() const override { return compareMode; }

    // The read-back check (setting "enableReplyCheck"). Switching it off
    // ends pending checks without a line.
    bool replyCheck() const { return replyCheckEnabled; }
    void setReplyCheck(bool on);
    // TransferController::Host: one call per device a transfer sent, at its
    // end, with the device's id, a snapshot of the copy as sent and the
    // ReadBack::Part bits sent. Makes
    // an entry only while the check is on and compare mode is off; returns
    // whether it did (the transfer then ends its log with "Warte auf
    // Rückmeldung...").
    bool recordReadBack(DeviceId id, std::shared_ptr<const Device> sent, unsigned parts) override;
    // TransferController::Host: a device asked for a fresh answer before an
    // Update is waited for as long as the read-back waits.
    qint64 answerLimitMs() const override { return checks.timeLimit(); }
    bool awaitingReplyCheck() const { return awaiting; }
    ReadBack &readBack() { return checks; }
    // Polling stopped (phantom mode, a lent port): the time until it runs
    // again does not count towards the time-out.
    void pauseReadBackClock() { checks.pauseClock(); }
    // Once per refresh: the entries whose device answered freshly or that
    // waited too long, in the order they were recorded; empty while nothing
    // is awaited.
    QList<ReadBack::Outcome> runReadBackStep();

    // One device's conflict mark as the compare step decides it: the item of
    // `id` shows it when `differs`.
    struct Mark
    {
        DeviceId id;
        bool differs = false;
    };
    // Once per refresh in compare mode, for the list positions the tree
    // shows (`rows` as read for the tree, by position): takes a reference
    // for a device that has none yet, and records the differing rows in the
    // reference's copy. Empty outside compare mode.
    QList<Mark> runCompareStep(const QList<int> &shown, const QList<DeviceRow> &rows);

    // What compare mode marks and the conflict lists for a reference against
    // its listed device: empty where no packet an Update sends carries a
    // change (`PacketChange::changedParts`, the pending bar's test), else
    // the change in words (`ReadBack::changeNames`). Values no packet
    // carries mark nothing, as no Send clears them (`uncarried` names them).
    // Empty for an offline placeholder.
    static QStringList conflictOf(const Device &reference, const Device &device);
    // The copy's values no packet carries to its listed device
    // (`PacketChange::uncarried`); empty for a handle that names no entry.
    QStringList uncarried(const CopyHandle &copy);
    // Whether the copy's packet of that kind would change its listed device
    // (false for a handle that names no entry).
    bool settingsDiffer(const CopyHandle &copy);
    bool portsDiffer(const CopyHandle &copy);
    bool gatewayPortsDiffer(const CopyHandle &copy);
    bool busSettingsDiffer(const CopyHandle &copy);
    bool dimmerSettingsDiffer(const CopyHandle &copy);

    // The conflict flow. Not owned; null: every question counts as closed
    // without "Ausführen".
    void setConflictAsk(ConflictAsk *ask) { conflictAsk = ask; }
    ConflictAsk *conflictAskHandler() const { return conflictAsk; }

    // What answering a conflict asks of the window.
    struct Resolution
    {
        enum class Kind { None, Send, Receive };
        Kind kind = Kind::None;
        // Send: the copies for Update's transfer, marked with what differs
        // (clicked device first); the last one's item loses its mark after
        // the transfer.
        QList<CopyHandle> copies;
        CopyHandle lastCopy;
        // Receive: per device taken, the listed device's row; the last
        // one's item loses its mark.
        QList<DeviceRow> taken;
    };
    // The click on the marked item of `clicked` (the other marked items'
    // ids in tree order): asks, then either marks the references for
    // sending (a differing address goes out as the new address to where the
    // device answers now) or makes the devices' own values the references.
    Resolution resolveConflict(DeviceId clicked, const QList<DeviceId> &others);
    // The entry a conflict for the device `id` acts on; null when none.
    const EditableCopies::Entry *conflictEntry(DeviceId id) const;
    // The line that opens the conflict question of a device where another
    // unit answers than the one its reference came from (empty when the
    // same unit answers): the address, the MAC answering there and the
    // reference's. Read under the held lock.
    static QString unitChange(const DeviceList::Locked &locked, const Device &reference, const Device &device);

private:
    template <typename Differ>
    bool differsFromLive(const CopyHandle &copy, Differ differ);

    ArtNetLink &link;
    DeviceList &deviceList;
    EditableCopies &editableCopies;
    bool compareMode = false;
    bool replyCheckEnabled = false;
    bool awaiting = false;
    ReadBack checks;
    ConflictAsk *conflictAsk = nullptr;
};
