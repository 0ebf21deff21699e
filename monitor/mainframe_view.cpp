#include "app/mainframe.h"

// The tree's context menu and the single-device commands (the device page
// is monitor/mainframe_page.cpp). Not built yet. Until then nothing reaches
// these slots: the buttons and the context menu are disabled
// (MainFrame::disableUnbuiltEntries).

void MainFrame::ShowContextMenu(QPoint position)
{
    Q_UNUSED(position);
    if (refuseDuringTransfer())
        return;
}

void MainFrame::refreshLongname()
{
}

void MainFrame::runTimeSync()
{
}

void MainFrame::showPropertyConf()
{
}

void MainFrame::on_Properties_btn_clicked()
{
}

void MainFrame::on_Ident_btn_clicked()
{
}

void MainFrame::on_Default_btn_clicked()
{
}

void MainFrame::on_Reset_btn_clicked()
{
}

void MainFrame::on_BaseInfo_table_cellChanged(int row, int column)
{
    Q_UNUSED(row);
    Q_UNUSED(column);
}
