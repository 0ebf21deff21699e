#pragma once

#include "model/records.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class Device;
class MainFrame;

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

    // `AdvancedRMPortconfig`: one port record of a node that keeps records.
    struct RecordRequest
    {
        PortConfig record;
        int port = 1;
        bool newFirmware = false;
        bool multimerge = false;
        // The device's universe table; on OK the dialog enters the
        // universes it added.
        QByteArray universeTable;
        int inputMask = 0;
        // 0: no patch editor, so the dialog needs no port.
        int ranging = 0;
        // The editable copy, whose revision decides what the dialog shows;
        // a patch editor writes into it.
        std::shared_ptr<Device> device;
        // The window whose polling a patch editor suspends while it talks
        // to the device (`MainFrame::suspendPolling`/`resumePolling`).
        MainFrame *portHolder = nullptr;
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

// The dialogs are not in this build yet: the buttons that open them stay
// disabled, and a run is a cancel.
class UnbuiltPortDialogs : public PortDialogs
{
public:
    BlockResult advancedPort(QWidget *, const BlockRequest &) override { return {}; }
    RecordResult advancedRecord(QWidget *, const RecordRequest &) override { return {}; }
};
