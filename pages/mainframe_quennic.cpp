#include "app/mainframe.h"

// Port page of the four-port nodes and buffer page of the rail controller. Not
// built yet. Until then nothing reaches these slots: the pages are shown only
// for a device's entry in the tree, which stays empty without polling.

void MainFrame::on_Port1_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_Port2_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_Port3_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_Port4_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_Uni1_edit_editingFinished()
{
}

void MainFrame::on_Uni2_edit_editingFinished()
{
}

void MainFrame::on_Uni3_edit_editingFinished()
{
}

void MainFrame::on_Uni4_edit_editingFinished()
{
}

void MainFrame::on_RDM1_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_RDM2_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_RDM3_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_RDM4_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_Port1_btn_clicked()
{
}

void MainFrame::on_Port2_btn_clicked()
{
}

void MainFrame::on_Port3_btn_clicked()
{
}

void MainFrame::on_Port4_btn_clicked()
{
}

void MainFrame::Bufferchange()
{
}
