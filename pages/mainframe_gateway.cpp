/*
 * Gives the gateway page's slots empty bodies, so a button, check box or edit that reaches them
 * changes nothing. The names follow Qt's pattern of `on_`, object name and signal name, by which
 * connectSlotsByName pairs slots with widgets; a rename on one side alone breaks that pairing
 * without a compile error.
 */
#include "app/mainframe.h"

// Port page of the gateway. Not built yet. Until then nothing reaches these
// slots: the page is shown only for a device's entry in the tree, which stays
// empty without polling.

void MainFrame::on_bltoprow_btn_clicked()
{
}

void MainFrame::on_blbottomrow_btn_clicked()
{
}

// Qt passes the check state as an `int` with checked as 2, and emits the signal for changes made
// by code as well as by a click.
void MainFrame::on_blin1_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_blin2_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

// The signal carries no text, so the value has to be read from the edit itself.
void MainFrame::on_blinuni1_edit_editingFinished()
{
}

void MainFrame::on_blinuni2_edit_editingFinished()
{
}

void MainFrame::on_blrdmin1_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_blrdmin2_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_blin1_btn_clicked()
{
}

void MainFrame::on_blin2_btn_clicked()
{
}

void MainFrame::on_blport1_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_blport3_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_blport5_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_blport7_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_bluni1_edit_editingFinished()
{
}

void MainFrame::on_bluni3_edit_editingFinished()
{
}

void MainFrame::on_bluni5_edit_editingFinished()
{
}

void MainFrame::on_bluni7_edit_editingFinished()
{
}

void MainFrame::on_blrdm1_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_blrdm3_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_blrdm5_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_blrdm7_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_blout1_btn_clicked()
{
}

void MainFrame::on_blout3_btn_clicked()
{
}

void MainFrame::on_blout5_btn_clicked()
{
}

void MainFrame::on_blout7_btn_clicked()
{
}
