/*
 * Builds the dialog for the chosen transfer on the stack and runs it through the virtual exec(),
 * so it is gone when run() returns.
 */
#include "firmware/cuedialogs.h"

#include "firmware/cues.h"
#include "firmware/tftpclient.h"

void CueDialogs::run(bool overFtp, const QString &deviceIp, const QString &deviceName, QWidget *parent,
                     const LogSink &log)
{
    if (overFtp) {
        Cues dialog(deviceIp, parent);
        dialog.setDeviceName(deviceName);
        // An empty std::function throws when called, so it is never connected.
        if (log)
            QObject::connect(&dialog, &Cues::logLine, &dialog, log);
        exec(dialog);
    } else {
        TFTPCLIENT dialog(parent, deviceIp, tftpPort);
        dialog.setDeviceName(deviceName);
        if (log)
            QObject::connect(&dialog, &TFTPCLIENT::logLine, &dialog, log);
        exec(dialog);
    }
}

void CueDialogs::exec(QDialog &dialog)
{
    dialog.exec();
}
