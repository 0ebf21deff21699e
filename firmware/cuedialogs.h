#pragma once

#include "firmware/core/tftptransfer.h"

#include <QString>

#include <functional>

class QDialog;
class QWidget;

// The cue-memory dialogs behind one seam that tests answer.
class CueDialogs
{
public:
    // Takes a line for the window's log.
    using LogSink = std::function<void(const QString &)>;

    // The TFTP dialog's local UDP port; tests pass 0 for a free one.
    explicit CueDialogs(quint16 tftpLocalPort = TftpTransfer::DefaultLocalPort) : tftpPort(tftpLocalPort) {}
    virtual ~CueDialogs() = default;
    // Runs the FTP dialog (overFtp) or the TFTP dialog for the device's
    // address, modally, so the address cannot change under it; what the
    // dialog logs goes to `log`; its boxes and lines name the device by
    // `deviceName` and address.
    virtual void run(bool overFtp, const QString &deviceIp, const QString &deviceName, QWidget *parent,
                     const LogSink &log);

protected:
    // Runs a dialog built by run(); tests drive it instead.
    virtual void exec(QDialog &dialog);

private:
    quint16 tftpPort;
};
