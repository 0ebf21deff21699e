#include "app/mainframe.h"

// sACN test dialogs. Not built yet. Until then nothing reaches these slots: the
// entries that lead here are disabled (MainFrame::disableUnbuiltEntries).

void MainFrame::on_actionsendACN_triggered()
{
}

void MainFrame::on_actionreceiveACN_triggered()
{
}

void MainFrame::ACNsenderClosed()
{
}
