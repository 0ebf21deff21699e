#include "firmware/cuedialogs.h"

#include "firmware/cues.h"
#include "firmware/tftpclient.h"

void CueDialogs::run(bool overFtp, const QString &deviceIp, QWidget *parent)
{
    if (overFtp) {
        Cues dialog(deviceIp, parent);
        dialog.exec();
    } else {
        TFTPCLIENT dialog(parent, deviceIp);
        dialog.exec();
    }
}
