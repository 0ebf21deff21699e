#pragma once

#include "transfer/core/transfercontroller.h"

#include <QObject>

#include <memory>

class ArtNetLink;
class DeviceList;
class EditableCopies;

// The program's run-time state without a widget: the link to the devices
// and the controllers that own the device list's polling, the edits, the
// transfer, the comparison and RDM. The main window builds one and only
// connects its widgets to it; tests build one over a fake link.
class AppSession : public QObject
{
    Q_OBJECT

public:
    // `link` null: the process's shared link (the real one).
    explicit AppSession(ArtNetLink *link = nullptr, QObject *parent = nullptr);
    ~AppSession() override;

    ArtNetLink &link() const { return *artNetLink; }

    // The transfer over this session's link, made once over the list and
    // the entries it sends from (owned by the session's owner until the
    // edit state moves here).
    TransferController &makeTransfer(DeviceList &list, EditableCopies &copies, TransferController::Host &host);
    TransferController &transfer() const { return *transferController; }

private:
    ArtNetLink *artNetLink = nullptr;
    std::unique_ptr<TransferController> transferController;
};
