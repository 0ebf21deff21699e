/*
 * Opens the sACN send and receive dialogs on the configured adapter, and carries the sender's
 * universe back into the settings when that dialog is rejected.
 */
#include "app/mainframe.h"

#include "sacn/lichtsenden.h"
#include "sacn/receiveacn.h"

// Both dialogs are modeless and delete themselves when closed; every
// trigger opens another one.

void MainFrame::on_actionsendACN_triggered()
{
    auto *sender = new LichtSenden(this, programSettings.adapterName, programSettings.sacnUniverse);
    sender->setModal(false);
    connect(sender, &QDialog::rejected, this, &MainFrame::ACNsenderClosed);
    sender->setAttribute(Qt::WA_DeleteOnClose);
    sender->show();
}

void MainFrame::on_actionreceiveACN_triggered()
{
    auto *receiver = new ReceiveACN(this, programSettings.adapterName);
    receiver->setModal(false);
    receiver->show();
    receiver->setAttribute(Qt::WA_DeleteOnClose);
}

void MainFrame::ACNsenderClosed()
{
    // The cast gives null when no LichtSenden emitted the signal; the stored universe then stays
    // as it is.
    if (auto *dialog = qobject_cast<LichtSenden *>(sender()))
        programSettings.sacnUniverse = dialog->getKeptUniverse();
}
