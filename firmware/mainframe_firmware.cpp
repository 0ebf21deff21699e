#include "app/mainframe.h"

// Firmware update and cue transfer. Not built yet. Until then nothing reaches
// these slots: the Cues button stays hidden and the menu entry is disabled
// (MainFrame::disableUnbuiltEntries).

void MainFrame::on_Cues_btn_clicked()
{
}

void MainFrame::on_actionmultifirmware_triggered()
{
}
