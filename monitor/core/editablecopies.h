#pragma once

#include "files/core/devicelistreader.h"
#include "model/devices/deviceid.h"
#include "model/discovery/devicelist.h"
#include "monitor/core/pendingsettings.h"

#include <QList>

#include <functional>
#include <memory>

class Device;
class DeviceNow;

// An editable copy and the id of the listed device it stands for (null while
// its source is not listed). Holding it keeps the copy alive. Entries are
// named by handles and ids, never by a bare pointer: a handle names its
// entry while that entry still holds its copy.
struct CopyHandle
{
    DeviceId id;
    std::shared_ptr<Device> copy;

    explicit operator bool() const { return bool(copy); }
    Device *get() const { return copy.get(); }
    Device *operator->() const { return copy.get(); }
    Device &operator*() const { return *copy; }
    bool operator==(const CopyHandle &) const = default;
};

// The editable copies of the main window: what every editor changes instead
// of the listed device, what Update sends and what Discard drops. One entry
// per listed device (its `DeviceId`), in the order the entries were made,
// so two devices that share an IP text keep two entries and an entry
// survives the promotion, address change and renaming of its device.
// Copies are shared: an editor
// or dialog that holds one keeps it alive after its entry is dropped.
//
// Outside compare mode an entry's pending edit is the settings the user
// changed (`PendingSettings`), held for the unit they were changed on; the
// copy is only what editors open and write: every value the user did not
// change follows the device (`followShown`, `sendable`). A compare mode's
// reference, a list's values and an offline placeholder stay whole copies.
//
// GUI thread only. Operations that read listed devices take the device
// list's held lock as a parameter.
class EditableCopies
{
public:
    struct Entry
    {
        // The source's id in the list; null while the source is not listed
        // (a loaded object before the list adopts it, see `releaseRetired`,
        // or an object the list never held).
        DeviceId id;
        std::shared_ptr<Device> copy;
        // The object the copy was first taken from. Valid past the list's
        // release points: `releaseRetired` holds it before it can leave the
        // list's ownership.
        Device *source = nullptr;
        std::shared_ptr<Device> sourceHold;
        // Compare mode: another maker's device serves as its own reference
        // and is never reported as different.
        bool reference = false;
        // Whether a pending edit holds names and other settings: for a
        // layered entry what `pending` holds, else what editors marked.
        bool namesEdited = false;
        bool settingsEdited = false;
        // The pending edit is `pending` laid over the device now; false: the
        // copy is the edit, whole.
        bool layered = false;
        PendingSettings pending;
        // What the copy held when it was last composed or an edit was
        // taken from it: what an editor changes is measured against it.
        std::shared_ptr<const Device> openedOn;
        // What the marks hold came from a device file read into the copy
        // (`markFromFile`); the next edit or the Update ends it.
        bool fromFile = false;
        // Compare mode after a list load: what the file holds for the
        // device (null for any other entry), and the kinds of reply of the
        // listed device the copy was last taken from (`followListed`).
        // An edit drops it for good: the edit is the user's from then on.
        std::shared_ptr<const DeviceListReader::Entry> fileValues;
        unsigned repliesTaken = 0;
        // What the file holds for the device, kept after an edit, and the
        // copy as last taken from the file and the device, before the
        // user's edit: what the user changed is measured against it. An
        // edited reference takes the file and the device again as well,
        // with the user's changes laid over (`followListed`).
        std::shared_ptr<const DeviceListReader::Entry> listValues;
        std::shared_ptr<const Device> listedAs;
        // What the copy taken with the file's values could not hold of them
        // (`DeviceListReader::domainPartLeft`): named by the Update that
        // sends the copy's settings, then forgotten. It outlives the
        // following, as the edit that ends it does not bring the part back.
        QString domainPartLeft;
        // Why the last edit taken from the copy was refused in part (a
        // change no setting row holds, `DeviceNow::refusedChange`): said
        // once by the session (`takeRefused`), empty otherwise.
        QString refused;

        CopyHandle handle() const { return {id, copy}; }
    };

    // The owner of what a listed device is now (not owned; null: a new copy
    // is the listed device's, whole). Every new copy starts from what it
    // shows, and a layered entry's pending edit is measured against it.
    void setNow(const DeviceNow *owner) { now = owner; }
    // Outside compare mode: every layered copy becomes what the owner shows
    // now (the device with the entry's pending settings laid over), so the
    // next edit starts from the page. A copy held for another unit than the
    // one answering is left as it is while it holds a change of the user's
    // (`holdsNothing`). Called where no edit can be under way
    // (the page's refill), never while an editor holds a copy it has
    // changed and not marked yet: that change would be lost.
    void followShown(const DeviceList::Locked &locked);
    const DeviceNow *deviceNow() const { return now; }

    // The copy of `device` (a listed device, or an object the list does not
    // hold): the entry's copy when the device already has one (edits are
    // kept, what they did not mark follows the device, see `followShown`;
    // an entry that holds nothing of the user's and was taken from another
    // unit than the one answering is first made that unit's), else a new
    // deep copy of what the device is now with the device's id (of
    // `device` itself when none is listed). Never null for a non-null
    // device.
    Device *copyFor(DeviceList::Locked &locked, Device *device, bool compareMode);
    // The same for a listed device's id; null when neither an entry nor a
    // listed device has it.
    Device *copyForId(DeviceList::Locked &locked, DeviceId id, bool compareMode);

    // A new entry's copy: the device's class, its records as new objects,
    // and the run-time fields (reply counter, reply type, new address,
    // differences) as in a new object. Exposed for tests and comparisons.
    static std::unique_ptr<Device> makeCopy(const Device &device);

    // Compare mode after a list load: the reference is a copy of the loaded
    // object itself, taken before the list holds it (never of an older
    // listed device with the same identity). Replaces an entry made from
    // that object. `fileValues` is what the file holds for it.
    Device *copyOfLoaded(Device *loaded, bool compareMode,
                         std::shared_ptr<const DeviceListReader::Entry> fileValues = {});

    // Compare mode after a list load: a reference no edit has marked is the
    // listed device with the file's values over it, so a value the file does
    // not hold is the device's (compared and sent as the device reports
    // it), never a loaded object's default. Taken again from the listed
    // device each time it has decoded a kind of reply (full, port, dimmer,
    // bus reply) it had not decoded before. An edited reference is taken
    // so as well, with what the user changed laid over it by `keepEdit`
    // (into, edited, before: false when the change cannot be carried
    // over; `device`: the listed device, whose packets carry it); without
    // it, or when it fails, the copy stays the user's whole but for the
    // values of the controls the page greys, which the device keeps. True
    // when the copy changed.
    using KeepEdit =
        std::function<bool(Device &into, const Device &edited, const Device &before, const Device &device)>;
    bool followListed(const DeviceList::Locked &locked, DeviceId id, const KeepEdit &keepEdit = {});

    // Null id: none.
    const Entry *find(DeviceId id) const;
    // The entry a handle names: the entry with its id, as long as it still
    // holds the handle's copy (an entry dropped and made again is another
    // one). A handle taken before its source was listed has no id: its
    // entry is the one that holds its copy.
    const Entry *find(const CopyHandle &handle) const;
    // The entry of a device (listed, retired or never listed): by its id,
    // else the entry made from that very object.
    const Entry *findFor(const DeviceList::Locked &locked, const Device &device) const;
    // An object an editor hands back: the entry whose copy it is. Only for
    // the edit session's doors for editors' objects; everything else goes
    // by id or handle.
    const Entry *findCopy(const Device *copy) const;
    // The id of the listed device an editor's object stands for: a copy's
    // entry id, else the object's own id (a listed device).
    DeviceId idFor(const DeviceList::Locked &locked, const Device *object) const;

    // Marks the handle's entry; false when it names none. A marked entry
    // no longer follows its file (`followListed`). A layered entry (with
    // `locked`) takes instead what its editor changed in the copy since it
    // was opened on it: each changed setting is held, or leaves the edit
    // where it is set back (`PendingSettings::absorb`); its marks say what
    // is held then.
    bool mark(const CopyHandle &handle, bool namesEdited, bool settingsEdited,
              const DeviceList::Locked *locked = nullptr);
    // Why the last `mark` of the handle's entry left part of its editor's
    // change out (`Entry::refused`), given once; empty when nothing was.
    QString takeRefused(const CopyHandle &handle);
    // The handle's entry holds what a device file gave (after its `mark`);
    // false when it names none.
    bool markFromFile(const CopyHandle &handle);
    // Sets both marks of the handle's entry (after a transfer sent part of
    // what they asked for; a layered entry drops the names or the other
    // settings it no longer holds); false when it names none. Settings no
    // longer pending forget what the file left out (`Entry::domainPartLeft`).
    bool setMarks(const CopyHandle &handle, bool namesEdited, bool settingsEdited);

    // An Update to the handle's layered entry sent (or had no need to
    // send) the packets `parts`: the settings only they carry leave its
    // pending edit. True when it still holds any.
    bool sent(const CopyHandle &handle, unsigned parts);
    // What an Update sends for the entry: the device now (what was sent and
    // not yet answered counting as the device's) with the entry's pending
    // settings laid over, built again at each Update; a whole entry's copy,
    // and so a copy held for another unit, as it is.
    std::unique_ptr<Device> sendable(const DeviceList::Locked &locked, const Entry &entry) const;
    // The entry's pending settings laid over `onto` (a layered entry).
    static void layOver(const Entry &entry, Device &onto) { entry.pending.layOver(onto); }
    // Whether the entry is held as a whole copy now (see `Entry::layered`;
    // in compare mode every entry is).
    bool isWhole(const Entry &entry) const;
    // A layered entry that holds no change of the user's (an editor closed
    // with nothing changed, every setting set back): it keeps nothing of
    // the unit it was taken from, so it refuses no edit of another unit
    // answering at the address and becomes that unit's.
    bool holdsNothing(const Entry &entry) const;
    // Drops the handle's entry; false when it names none.
    bool drop(const CopyHandle &handle);
    bool drop(DeviceId id);
    void clear();

    const QList<Entry> &entries() const { return list; }
    bool isEmpty() const { return list.isEmpty(); }
    int size() const { return int(list.size()); }
    bool anyNamesEdited() const;
    bool anySettingsEdited() const;

    // The listed device the entry stands for; null when none.
    static Device *liveDevice(const DeviceList::Locked &locked, const Entry &entry);
    // The entry's source as it stands now: the listed device with the
    // entry's id, else the object saved when the entry was made.
    static Device *sourceOf(const DeviceList::Locked &locked, const Entry &entry);

    // The port states the device reports now into an object of its class
    // (four-port status blocks, port records' states of the rail-mount node
    // and the gateway; only records both hold): what the page shows of a
    // copy (PageSource). Objects of different classes are left alone. Read
    // the live device under the lock.
    static void takeLiveStatus(const Device &live, Device &copy);

    // A release point of the GUI thread: holds every entry's source, gives
    // an entry without an id the id of its source once the list holds it (a
    // loaded object), then lets the list free its retired objects
    // (DeviceStore::releaseRetired); returns how many it let go. Call only
    // where the GUI thread keeps no other bare device pointer from an
    // earlier lock.
    int releaseRetired(DeviceList::Locked &locked);

private:
    Entry *findMutable(const CopyHandle &handle);
    static std::unique_ptr<Device> heldCopy(const Device &shown, const Device &copy);
    Device *enter(const DeviceList::Locked &locked, Device *live, DeviceId id, bool compareMode);
    void recompose(const DeviceList::Locked &locked, Entry &entry) const;
    // An entry that holds nothing, taken from another unit than the one
    // answering, becomes what the page shows of the answering one.
    void followUnit(const DeviceList::Locked &locked, Entry &entry) const;
    bool absorb(const DeviceList::Locked &locked, Entry &entry);

    QList<Entry> list;
    const DeviceNow *now = nullptr;
};

// What a listed device is now: what the device page shows of it and what a
// new copy of it starts from, answered by one owner (PageSource), asked by
// the device's id alone.
class DeviceNow
{
public:
    virtual ~DeviceNow() = default;
    // What the page shows of the listed device `id`: the answering unit,
    // what was sent until it answered, a held copy's edited parts. Null
    // when no device is listed with the id.
    virtual std::unique_ptr<Device> shownOf(const DeviceList::Locked &locked, DeviceId id) const = 0;
    // The same without the held copy: what an edit in it is measured
    // against.
    virtual std::unique_ptr<Device> baseOf(const DeviceList::Locked &locked, DeviceId id) const = 0;
    // Compare mode: a copy is the device's reference, whole.
    virtual bool comparing() const = 0;
    // The settings in which `a` differs from `b` (objects of the listed
    // device `target`'s class), as an Update to `target` carries them: each
    // with how its value is taken. A change a packet would carry that
    // none of them names is refused (`refusedChange`).
    virtual QList<SettingRow> settingRows(const Device &a, const Device &b, const Device &target) const = 0;
    // Why the change from `b` to `a` cannot be held as the user's settings:
    // a packet's change that none of `rows` (`settingRows` of the three)
    // names, in the user's words. Such a change is refused, never held as
    // a snapshot of the device. Empty when the rows hold every change.
    virtual QString refusedChange(const QList<SettingRow> &rows, const Device &a, const Device &b,
                                  const Device &target) const = 0;
    // Why no edit may go into the copy held for the listed device `id`: it
    // is another unit's than the one answering at the address and holds a
    // change of the user's (both MACs and how to go on). Empty when an edit
    // may.
    virtual QString refusedEdit(const DeviceList::Locked &locked, DeviceId id) const = 0;
    // Whether `copy`, held for the listed device `id`, was taken from
    // another unit than the one answering at its address.
    virtual bool fromOtherUnit(const DeviceList::Locked &locked, DeviceId id, const Device &copy) const = 0;
};
