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

class Device;

// The user's pending edits: the editable copies with their marks, the text of
// the pending-changes label, Discard and the name editor's rules. The window
// shows what it returns; it holds no copy of its own.
//
// GUI thread only; reads listed devices under the device list's lock.
class EditSession : public QObject
{
    Q_OBJECT

public:
    enum class Edit { Names, Settings };

    explicit EditSession(DeviceList &list, QObject *parent = nullptr);

    EditableCopies &copies() { return editable; }
    const EditableCopies &copies() const { return editable; }
    bool settingsPending() const { return editable.anySettingsEdited(); }
    bool namesPending() const { return editable.anyNamesEdited(); }

    // An editable copy and the id of the listed device it stands for (null
    // while its source is not listed). Holding it keeps the copy alive.
    struct CopyHandle
    {
        DeviceId id;
        std::shared_ptr<Device> copy;
        explicit operator bool() const { return bool(copy); }
    };

    // The editable copy of a device (see EditableCopies::copyFor); empty for
    // no device.
    CopyHandle copyFor(Device *device, bool compareMode);
    // The same for a listed device's id; empty when neither an entry nor a
    // listed device has it.
    CopyHandle copyForId(DeviceId id, bool compareMode);

    // The pending-changes label: its text, and its tooltip where it changes.
    struct Label
    {
        QString text;
        std::optional<QString> toolTip;
    };
    // Marks the copy's entry and returns what the label says then.
    Label mark(const CopyHandle &copy, Edit edit) { return mark(copy.copy.get(), edit); }
    // The same for an editor's object: an entry's copy, or the listed device
    // a dialog showed (nothing is marked then, the label still names it).
    Label mark(Device *shown, Edit edit);
    // The label for the entries there are now; none when nothing is pending.
    std::optional<Label> relabel() const;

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
    DeviceList &list;
    EditableCopies editable;
};
