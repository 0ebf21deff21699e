#pragma once

#include "firmware/core/firmwarefacts.h"
#include "firmware/core/firmwareupload.h"
#include "firmwaredialogs.h"

#include <QObject>
#include <QString>

#include <functional>

class ArtNetLink;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The logic of the property dialog's firmware page: choosing and judging a
// file, the single-device upload, the help box and the download link. The
// dialog owns the widgets and forwards its slots here:
//   on_Firmwaresearch_btn_clicked -> chooseFile
//   on_Firmwarelast_btn_clicked   -> checkLastFile
//   on_Update_btn_clicked         -> update
//   on_firminfo_btn_clicked       -> showHelp
//   on_URL_lbl_linkActivated      -> openDownloadPage
//   stepping to another device    -> clear
// The upload goes through the link it is given and needs port 6454: the
// dialog's opener holds it for the dialog's whole run.
class FirmwarePage : public QObject
{
    Q_OBJECT
public:
    struct Widgets
    {
        QLineEdit *fileEdit = nullptr;          // Firmwarefile_edit
        QLabel *pathLabel = nullptr;            // Path_lbl
        QLabel *compatibilityLabel = nullptr;   // Compatibility_lbl
        QPushButton *updateButton = nullptr;    // Update_btn
    };
    // The device the dialog shows now, read under the device list's lock.
    using DeviceSource = std::function<FirmwareDeviceFacts()>;

    // `link` outlives the page.
    FirmwarePage(QWidget *dialog, const Widgets &widgets, DeviceSource device, const QString &language,
                 ArtNetLink &link);

    void setHooks(const FirmwareDialogHooks &hooks) { dialogHooks = hooks; }
    void setUploadTimings(const FirmwareUploadTimings &timings) { uploadTimings = timings; }
    void setLastBlockWait(int ms) { lastBlockWaitMs = ms; }

    void checkFirmwareFile(const QString &path);
    void chooseFile();
    void checkLastFile();
    void update();
    void showHelp();
    void openDownloadPage();
    // Address of the firmware page for the current device.
    QString firmwarePageUrl() const;
    // Forgets the file and its verdict (another device is shown).
    void clear();

signals:
    // For the window's log: how an upload ended.
    void logLine(const QString &line);

public:

    // The file the last check accepted; empty when none.
    QString checkedPath() const { return path; }

    // A help text of the page in the dialog's language ("eng" exactly picks
    // the English one); ":/text/firmware_info" or ":/text/firmware_warn".
    static QString helpText(const QString &resource, const QString &language);

private:
    void showVerdictClear();

    QWidget *dialog;
    ArtNetLink &link;
    Widgets w;
    DeviceSource currentDevice;
    QString language;
    QString path;
    FirmwareDialogHooks dialogHooks = FirmwareDialogHooks::standard();
    FirmwareUploadTimings uploadTimings;
    int lastBlockWaitMs = SingleLastBlockWaitMs;
};
