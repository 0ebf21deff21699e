#include "app/mainframe.h"

#include "firmware/multifirmwareupdate.h"

// Firmware update and cue transfer. The Cues button stays hidden until the
// cue transfer is built.

void MainFrame::on_Cues_btn_clicked()
{
}

void MainFrame::on_actionmultifirmware_triggered()
{
    // Port 6454 belongs to the dialog while it is open: no discovery cycle
    // runs until it closes. Phantom mode keeps polling off either way.
    suspendPolling();
    {
        MultiFirmwareUpdate dialog(MultiFirmwareUpdate::snapshot(deviceList), this);
        dialog.setModal(true);
        dialog.exec();
    }
    resumePolling();
}
