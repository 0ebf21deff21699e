/*
 * Holds the handlers of the rail-mount page, three for the group buttons and five for each of six
 * slots, all with empty bodies, so an event that reaches them changes nothing. The digit in a slot
 * handler's name is a position on screen and not a port number; `RailMountPage::portOfSlot` gives
 * the port for the group shown.
 */
#include "app/mainframe.h"

// Port page of the rail-mount node. Not built yet. Until then nothing reaches
// these slots: the page is shown only for a device's entry in the tree, which
// stays empty without polling.

void MainFrame::on_rm1to6_btn_clicked()
{
}

void MainFrame::on_rm7to12_btn_clicked()
{
}

void MainFrame::on_rm13_btn_clicked()
{
}

// Slot 1 stands for port 1, 7 or 13 depending on the group shown, so the digit alone does not
// identify the record.
void MainFrame::on_rmport1_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_rmport2_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_rmport3_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_rmport4_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_rmport5_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_rmport6_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

// Qt emits this for index changes made by code too, and passes -1 when no item is selected, the
// value `SlotView::direction` uses for a mode without an item.
void MainFrame::on_rminout1_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}

void MainFrame::on_rminout2_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}

void MainFrame::on_rminout3_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}

void MainFrame::on_rminout4_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}

void MainFrame::on_rminout5_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}

void MainFrame::on_rminout6_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}

void MainFrame::on_rmport1_edit_editingFinished()
{
}

void MainFrame::on_rmport2_edit_editingFinished()
{
}

void MainFrame::on_rmport3_edit_editingFinished()
{
}

void MainFrame::on_rmport4_edit_editingFinished()
{
}

void MainFrame::on_rmport5_edit_editingFinished()
{
}

void MainFrame::on_rmport6_edit_editingFinished()
{
}

void MainFrame::on_rmrdm1_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_rmrdm2_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_rmrdm3_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_rmrdm4_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_rmrdm5_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_rmrdm6_check_stateChanged(int state)
{
    Q_UNUSED(state);
}

void MainFrame::on_rmport1_btn_clicked()
{
}

void MainFrame::on_rmport2_btn_clicked()
{
}

void MainFrame::on_rmport3_btn_clicked()
{
}

void MainFrame::on_rmport4_btn_clicked()
{
}

void MainFrame::on_rmport5_btn_clicked()
{
}

void MainFrame::on_rmport6_btn_clicked()
{
}
