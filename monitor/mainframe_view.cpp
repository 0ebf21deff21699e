#include "app/mainframe.h"

// The device page, the tree's filters, sorting and context menu, and the
// single-device commands. Not built yet. Until then nothing reaches these
// slots: the tree stays empty without polling, and the buttons, filters and the
// context menu are disabled (MainFrame::disableUnbuiltEntries).

void MainFrame::on_Device_tree_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    Q_UNUSED(current);
    Q_UNUSED(previous);
}

void MainFrame::on_sort_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}

void MainFrame::on_devtype_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}

void MainFrame::on_devlocation_cb_currentIndexChanged(int index)
{
    Q_UNUSED(index);
}

void MainFrame::on_devlocation_cb_highlighted(int index)
{
    Q_UNUSED(index);
}

void MainFrame::ShowContextMenu(QPoint position)
{
    Q_UNUSED(position);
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

void MainFrame::on_Discard_btn_clicked()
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
