#pragma once

#include "firmware/core/firmwareupload.h"

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QProgressDialog;
class QWidget;

// How the firmware dialogs run their modal dialogs and file choices. The
// program uses the standard ones; tests hand in their own to answer boxes,
// type passwords and pick files without a user.
struct FirmwareDialogHooks
{
    // Runs a modal dialog (message boxes, the password dialog) and returns
    // its result code.
    std::function<int(QDialog *)> exec;
    // The open-file dialog: parent, caption, start path, filter; empty when
    // the user chose nothing.
    std::function<QString(QWidget *, const QString &, const QString &, const QString &)> openFileName;
    // Called after each progress step of a single-device upload.
    std::function<void(QProgressDialog *)> progressStep;

    static FirmwareDialogHooks standard();
    int run(QDialog *dialog) const;
};

namespace FirmwareMessages {

// How far an upload got: the device as the log names it, the file's name,
// the bytes of the blocks the device accepted, the file's size and the
// blocks sent (none after a cancel before the first block).
struct UploadReach
{
    QString device;
    QString file;
    qint64 accepted = 0;
    qint64 total = 0;
    int sent = 0;
};

// Where a run over several devices stopped: the reach of the device it
// stopped at, the devices updated before it and those it never reached,
// each as the log names it.
struct RunStop
{
    UploadReach reach;
    QStringList updated;
    QStringList notReached;
};

// The title a result's message box carries.
QString resultTitle(FirmwareUploadResult result);
// How far an upload that did not succeed got and what the device holds
// now; a cancelled upload's box says just this. Empty after a success.
QString reachText(FirmwareUploadResult result, const UploadReach &reach);
// Shows the result's message box; a cancelled upload's names the device
// and how far it got. `more`, when given, follows the result's text as a
// paragraph of its own.
void showResult(FirmwareUploadResult result, const UploadReach &reach, QWidget *parent,
                const FirmwareDialogHooks &hooks, const QString &more = {});
// The window's log line of an upload's end.
QString resultLogLine(FirmwareUploadResult result, const UploadReach &reach);
// The box's paragraph, the log line and the dialog's result line of a run
// that stopped.
QString runStopText(const RunStop &stop);
QString runStopLogLine(const RunStop &stop);
QString runStopLabel(const RunStop &stop);
// "Datei konnte nicht geöffnet werden." with the system's error text.
void showOpenError(const QString &error, QWidget *parent, const FirmwareDialogHooks &hooks);
// A critical box "Fehler" with the given text.
void showInvalidFile(const QString &text, QWidget *parent, const FirmwareDialogHooks &hooks);

QString chooseFileCaption();
QString fileFilter();

} // namespace FirmwareMessages
