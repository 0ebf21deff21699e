#pragma once

#include "model/devices/deviceid.h"
#include "model/discovery/devicelist.h"
#include "monitor/core/devicerow.h"
#include "monitor/core/editablecopies.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AppSession;
class Device;

// The user's pending edits: the editable copies with their marks, the text of
// the pending-changes label, Discard and the name editor's rules. The window
// shows what it returns; it holds no copy of its own and names an entry by
// its id or its copy handle, never by a bare pointer.
//
// GUI thread only; reads listed devices under the device list's lock.
class EditSession : public QObject
{
    Q_OBJECT

public:
    enum class Edit { Names, Settings };
    // An editable copy and the id of the listed device it stands for.
    using CopyHandle = ::CopyHandle;

    explicit EditSession(DeviceList &list, QObject *parent = nullptr);

    // The entries as they stand, read only (tests and their reports).
    const EditableCopies &copies() const { return editable; }
    bool isEmpty() const { return editable.isEmpty(); }
    bool settingsPending() const { return editable.anySettingsEdited(); }
    bool namesPending() const { return editable.anyNamesEdited(); }

    // The editable copy of an editor's object: a listed device's entry (made
    // on first use, see EditableCopies::copyFor), or, for a copy an editor
    // was handed, that copy's own entry. Empty for no object.
    CopyHandle copyFor(Device *device, bool compareMode);
    // The same for a listed device's id; empty when neither an entry nor a
    // listed device has it.
    CopyHandle copyForId(DeviceId id, bool compareMode);
    // Compare mode after a list load: the reference of a loaded object,
    // taken before the list holds it (see EditableCopies::copyOfLoaded).
    void copyOfLoaded(Device *loaded, bool compareMode,
                      std::shared_ptr<const DeviceListReader::Entry> fileValues = {});

    // The entry there is for an id; empty when none (nothing is made).
    CopyHandle find(DeviceId id) const;
    // The entry of a device read under `locked`: by its id, else the entry
    // made from that very object; empty when none.
    CopyHandle findFor(const DeviceList::Locked &locked, const Device &device) const;
    // Every entry, in the order they were made.
    QList<CopyHandle> handles() const;
    // The id of the listed device an editor's object stands for: a copy's
    // entry id, else the object's own id (a listed device).
    DeviceId idOf(const Device *object) const;
    // The id of the entry that still holds the handle's copy; null when
    // that entry is gone.
    DeviceId idOf(const CopyHandle &copy) const;

    // Drops the handle's entry; false when it names none.
    bool drop(const CopyHandle &copy) { return editable.drop(copy); }
    bool drop(DeviceId id) { return editable.drop(id); }

    // A release point of the GUI thread (EditableCopies::releaseRetired).
    int releaseRetired(DeviceList::Locked &locked) { return editable.releaseRetired(locked); }
    // Held copies' unmarked parts follow what the page shows
    // (EditableCopies::followShown).
    void followShown(const DeviceList::Locked &locked) { editable.followShown(locked); }

    // The pending-changes label: its text, and its tooltip where it changes.
    // `pending` is false when no entry holds a change: the window hides it.
    struct Label
    {
        QString text;
        std::optional<QString> toolTip;
        bool pending = true;
        // Why part of the edit was refused (`EditableCopies::takeRefused`):
        // the window says it where the user edited. Empty when nothing was.
        QString refused;
        // Whether the handle's own copy holds a change (an edit set back
        // to what the device has leaves it without one).
        bool own = true;
    };
    // Whether a marked entry's copy still holds a change for its listed
    // device (the session gives the comparison); without one, every marked
    // entry does.
    using ChangeTest = std::function<bool(const Device &copy, const Device &listed)>;
    void setChangeTest(ChangeTest test) { changeTest = std::move(test); }
    // The owner of what a device is now: what every new copy starts from
    // and what an edit is measured against (EditableCopies::setNow).
    void setNow(const DeviceNow *now) { editable.setNow(now); }
    // The label counts and lists only entries that hold a change: a pending
    // mark on a copy that differs from what its device reports. An entry an
    // editor made and left as it was (a port dialog closed untouched, a
    // property dialog accepted untouched) stands for a device that has
    // nothing pending.
    // Marks the handle's entry and returns what the label says then (it
    // names the handle's copy even when no entry is marked). Outside
    // compare mode a mark stays only where the copy differs from what the
    // page shows without it (an edit that changed nothing leaves no mark).
    Label mark(const CopyHandle &copy, Edit edit);
    // The copy's pending values came from a device file read into it.
    bool markFromFile(const CopyHandle &copy) { return editable.markFromFile(copy); }
    // The label for the entries there are now; none when no entry holds a
    // change (entries left as they were may remain).
    std::optional<Label> relabel() const;
    // How many entries hold a change, by the test the label counts with.
    int changedCount() const;

    // Discard: drops every copy; returns the rows whose tree items showed an
    // edited name and get their device's key again (`copyKey`: the key the
    // item may show).
    struct Restore
    {
        DeviceRow row;
        QString copyKey;
    };
    QList<Restore> revert();
    void clear() { editable.clear(); }

    // One edit of a base-information cell (0 long name, 1 short name,
    // 2 location), checked and applied under one lock. `device` resolves the
    // edited entry's listed device; `longText`/`locationText` are the cells'
    // texts after the edit.
    struct NameEdit
    {
        enum Outcome {
            Ignored,  // nothing to rename
            Restored, // refused: the rows in `restore` get `stored` back
            TooLong,  // long name and location too long together: ask, then restore
            Applied,  // the copy took the value
        } outcome = Ignored;
        QList<int> restore;
        QString stored[3];
        // Why a refused text was refused (empty where the window says it
        // otherwise or nothing was refused).
        QString refusal;
        CopyHandle copy;
        // The listed device's address, read with the edit: the tree text is
        // the copy's short name and this address.
        QString address;
    };
    NameEdit editName(const std::function<Device *(const DeviceList::Locked &)> &device, int row,
                      const QString &value, const QString &longText, const QString &locationText,
                      bool compareMode);

    // "<tree text> wurde angepasst."
    static QString editedLine(const QString &treeText);

    // Byte limits of the ArtAddress name fields (names travel one byte per
    // character: only characters below U+0080 pass the editor).
    static constexpr int ShortnameMax = 17;
    static constexpr int LongnameMax = 63;
    static constexpr int NamesShare = 61;

private:
    // The session hands the transfer and the comparison the entries they
    // work on.
    friend class AppSession;
    EditableCopies &store() { return editable; }

    CopyHandle handleOf(const EditableCopies::Entry *entry) const
    {
        return entry ? entry->handle() : CopyHandle();
    }

    bool holdsChange(const DeviceList::Locked &locked, const EditableCopies::Entry &entry) const;
    // The unit an entry stands for as its page shows it now, and its tree
    // text.
    std::unique_ptr<Device> named(const DeviceList::Locked &locked, const EditableCopies::Entry &entry) const;
    // The entry's copy is held for another unit than the one answering at
    // its address: the label names that unit with its MAC.
    bool heldForOther(const DeviceList::Locked &locked, const EditableCopies::Entry &entry) const;
    // The entry's line in the several-devices tooltip.
    QString pendingLineOf(const DeviceList::Locked &locked, const EditableCopies::Entry &entry) const;
    QString treeTextOf(const DeviceList::Locked &locked, const CopyHandle &copy) const;
    void keepOnlyChanges(const CopyHandle &copy);

    DeviceList &list;
    EditableCopies editable;
    ChangeTest changeTest;
};
