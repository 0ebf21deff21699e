#pragma once

#include "app/core/sessionsettings.h"
#include "model/discovery/devicelist.h"
#include "monitor/core/editsession.h"
#include "monitor/core/identifycontroller.h"
#include "app/core/pagesource.h"
#include "monitor/core/pollcontroller.h"
#include "monitor/core/treesync.h"
#include "transfer/core/transfercontroller.h"

#include <QObject>

#include <memory>

class ArtNetLink;
class CompareController;
class RdmController;

// The program's run-time state without a widget: the link to the devices,
// the device list and the controllers that own the edits, the transfer, the
// comparison and RDM. The main window builds one over the link it is given
// (the real one from `main`, a fake one in tests) and only connects its
// widgets to it.
class AppSession : public QObject
{
    Q_OBJECT

public:
    // Everything the session sends and reads goes through `link`, which
    // outlives the session.
    explicit AppSession(ArtNetLink &link, QObject *parent = nullptr);
    ~AppSession() override;

    ArtNetLink &link() const { return artNetLink; }
    DeviceList &deviceList() { return devices; }
    EditSession &editSession() { return edits; }
    // The poll thread, polling's flags and the leases of port 6454.
    PollController &poll() { return polling; }

    // The copies of the program settings the window and its dialogs use.
    SessionSettings &settings() { return programSettings; }
    // The tree's rules and their record of known MACs, announced devices
    // and placeholders.
    TreeSync &treeSync() { return syncing; }

    // "This device now": which object each value of the device page and the
    // port pages comes from and what every new copy starts from, what was
    // sent and not yet answered, and what the page shows.
    PageSource &pages() { return pageSource; }

    // A running identify: its target and the commands that start and stop it.
    IdentifyController &identify() { return identifying; }

    // RDMnet: the controller wrapper, the RDM table's rows and commands.
    RdmController &rdm() const { return *rdmController; }

    // Compare mode, the read-back check and the conflict flow over the list
    // and the session's editable copies; the transfer's host.
    CompareController &compare() const { return *compareController; }

    // The transfer over this session's link, the list and the edit
    // session's entries, made once with the host that decides what it keeps
    // (the comparison) and reads back what it sent.
    TransferController &makeTransfer(TransferController::Host &host);
    TransferController &transfer() const { return *transferController; }

private:
    bool comparing() const;

    ArtNetLink &artNetLink;
    // Declared before what reads it: destroyed after.
    DeviceList devices{artNetLink};
    EditSession edits{devices};
    // Its thread belongs to the session: deleted after the list it runs.
    PollController polling{devices, this};
    IdentifyController identifying{artNetLink};
    SessionSettings programSettings;
    TreeSync syncing;
    // Reads the edit session's copies; every new copy starts from it.
    PageSource pageSource{edits.copies(), [this] { return comparing(); }};
    std::unique_ptr<RdmController> rdmController;
    std::unique_ptr<CompareController> compareController;
    std::unique_ptr<TransferController> transferController;
};
