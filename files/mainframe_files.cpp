#include "app/mainframe.h"

// Device-list files and the comparison table. Not built yet. Until then nothing
// reaches these slots: the entries that lead here are disabled
// (MainFrame::disableUnbuiltEntries).

void MainFrame::on_actionsavelist_triggered()
{
}

void MainFrame::on_actionloadlist_triggered()
{
    if (refuseDuringTransfer())
        return;
}

void MainFrame::on_actioncompareview_triggered()
{
}
