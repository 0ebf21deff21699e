#include "app/mainframe.h"

// Offline devices inserted by hand. Not built yet. Until then nothing reaches
// these slots: the entries that lead here are disabled
// (MainFrame::disableUnbuiltEntries).

void MainFrame::insertQN(int rev)
{
    Q_UNUSED(rev);
}

void MainFrame::insertQNPSU(int rev)
{
    Q_UNUSED(rev);
}

void MainFrame::insertDV(int rev)
{
    Q_UNUSED(rev);
}

void MainFrame::insertBL(int rev)
{
    Q_UNUSED(rev);
}

void MainFrame::insertRM()
{
}

void MainFrame::insertCX()
{
}

void MainFrame::on_actionQuennic_1_triggered()
{
}

void MainFrame::on_actionQuennic_2_triggered()
{
}

void MainFrame::on_actionQuennicPSU_1_triggered()
{
}

void MainFrame::on_actionQuennicPSU_2_triggered()
{
}

void MainFrame::on_actionDravin_2_triggered()
{
}

void MainFrame::on_actionDravin_3_triggered()
{
}

void MainFrame::on_actionDravin_WM_triggered()
{
}

void MainFrame::on_actionQuennicRM_triggered()
{
}

void MainFrame::on_actionBrontel_1_triggered()
{
}

void MainFrame::on_actionBrontel_2_triggered()
{
}

void MainFrame::on_actionCaldrix_triggered()
{
}
