#include "app/mainframe.h"

// RDM table and RDM commands. Not built yet. Until then nothing reaches these
// slots: the RDMnet controller is not started, so the table stays empty and has
// no context menu.

void MainFrame::RefreshRDMList()
{
}

void MainFrame::on_RDMNet_table_cellClicked(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
}

void MainFrame::SetStartAddressRDM()
{
}

void MainFrame::SetNameRDM()
{
}

void MainFrame::SetPersonalityRDM(int pers)
{
    Q_UNUSED(pers);
}

void MainFrame::setIdentModeRDM()
{
}
