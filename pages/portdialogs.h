#pragma once

#include "dialogs/patchaccess.h"
#include "model/devices/deviceid.h"
#include "model/devices/records.h"
#include "pages/core/portpagelayout.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ArtNetLink;
class Device;
class QWidget;
class PortLease;
class QObject;

// What the port buttons of the port pages hand the advanced port dialogs
// and read back from them. The window runs the dialogs through this seam,
// so tests put fakes in their place. The caller gives every dialog
// duplicates: a cancelled dialog cannot have changed anything the window
// holds.
class PortDialogs
{
public:
    virtual ~PortDialogs() = default;

    // `advancedportconfig`: one port block inside a whole block table.
    struct BlockRequest
    {
        QByteArray portBytes;
        // 1 to 4; 5 to 8 for the supply variant of power output 1 to 4.
        int port = 1;
        bool input = false;
        QString protocol;
        // Supply variant only: the output's record.
        std::optional<PSUSetup> supply;
        bool newFirmware = false;
        bool rdmSupport = true;
        bool networkMerge = false;
        // 0: the four-port nodes' blocks; 1: the gateway's images (ten-byte
        // blocks, outputs followed by their network-output entries).
        int layout = 0;
    };
    struct BlockResult
    {
        bool accepted = false;
        QByteArray portBytes;
        std::optional<PSUSetup> supply;
    };

    // `AdvancedRMPortconfig`: one port record of a node that keeps records;
    // the layout's plan plus what the dialog works on.
    struct RecordRequest : PortPage::RecordPlan
    {
        // The editable copy, whose revision decides what the dialog shows;
        // a patch editor writes into it.
        std::shared_ptr<Device> device;
        // Port 6454 for the patch editor: the dialog takes a lease exactly
        // while the editor talks to the device (see portLeaseAccess).
        PortLeaseAccess portLease;
    };
    struct RecordResult
    {
        bool accepted = false;
        PortConfig record;
        QByteArray universeTable;
        // The patch editor wrote into the device copy.
        bool patchWritten = false;
    };

    virtual BlockResult advancedPort(QWidget *parent, const BlockRequest &request) = 0;
    virtual RecordResult advancedRecord(QWidget *parent, const RecordRequest &request) = 0;
};

// The real dialogs, each built for one run, run modally and deleted before
// the call returns. Whatever the user does, the caller's data is touched only
// through the result (and, for a patch editor, the device copy).
class ModalPortDialogs : public PortDialogs
{
public:
    // The DMX patch editor the record dialog opens; unset, its patch buttons
    // stay disabled.
    PatchEditorFactory patchEditorFactory;

    BlockResult advancedPort(QWidget *parent, const BlockRequest &request) override;
    RecordResult advancedRecord(QWidget *parent, const RecordRequest &request) override;
};

// The DMX patch editor (`Patching`) for the record dialog's patch buttons,
// talking through `link` (which outlives the factory). `idOf` names the
// listed device the edited object stands for when an editor is made; the
// editor asks `replyDecoded`, before every exchange, whether that device's
// full reply was ever decoded. Once `parent` is gone it makes no editor.
// The editor's log lines (a patch file saved or not) go to `log`.
PatchEditorFactory patchingEditorFactory(QWidget *parent, ArtNetLink &link,
                                         std::function<DeviceId(const Device *)> idOf,
                                         std::function<bool(DeviceId)> replyDecoded,
                                         std::function<void(const QString &)> log = {});

// Leases of port 6454 (`lease`: the window's leasePort) for the dialogs the
// window runs; once `owner` is gone it hands out none.
PortLeaseAccess portLeaseAccess(QObject *owner, std::function<std::unique_ptr<PortLease>()> lease);
