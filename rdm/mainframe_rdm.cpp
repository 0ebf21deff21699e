#include "app/mainframe.h"

// Runs once per program run; later calls (phantom mode switched off) leave
// the controller, its handler and their connections as they are.
void MainFrame::startRdmnet()
{
    if (rdmNetList.isStarted())
        return;
    rdmNetList.setAdapter(adapterName);
    rdmNetList.start();
    connect(&rdmNetList, &RDMNetList::refreshFinished, this, &MainFrame::RefreshRDMList);
}

// RDM table and RDM commands. Not built yet: the controller runs, but the
// table stays empty and has no context menu.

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
