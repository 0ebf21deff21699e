#pragma once

#include <QString>

class QWidget;

// The cue-memory dialogs behind one seam that tests answer.
class CueDialogs
{
public:
    virtual ~CueDialogs() = default;
    // Runs the FTP dialog (overFtp) or the TFTP dialog for the device's
    // address, modally, so the address cannot change under it.
    virtual void run(bool overFtp, const QString &deviceIp, QWidget *parent);
};
