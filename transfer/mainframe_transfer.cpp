#include "app/mainframe.h"

// Configuration transfer and compare-mode conflicts. Not built yet. Until then
// nothing reaches these slots: the Update button is shown only by pending
// edits, and the tree has no items to click without polling.

void MainFrame::on_Update_btn_clicked()
{
}
