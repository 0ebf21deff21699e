#pragma once

#include "firmware/core/cuereport.h"
#include "firmware/core/tftptransfer.h"

#include <QDialog>
#include <QString>

#include <functional>

class Ui_TFTPCLIENT;

// Cue files over TFTP: in get mode cue0.bin to cue31.bin one after the
// other into a local folder, in put mode one chosen file.
class TFTPCLIENT : public QDialog
{
    Q_OBJECT
public:
    // Folder and file dialogs and the error box; tests replace them (an
    // error box left out is the standard one).
    struct Prompts
    {
        std::function<QString(QWidget *parent, const QString &title, const QString &dir)> existingDirectory;
        std::function<QString(QWidget *parent, const QString &title, const QString &dir, const QString &filter)>
            openFileName;
        std::function<void(QWidget *parent, const QString &title, const QString &text)> critical;
        static Prompts standard();
    };

    static constexpr int LastCue = CueWalk::LastCue;

    TFTPCLIENT(QWidget *parent, QString deviceIp, quint16 localPort = TftpTransfer::DefaultLocalPort);
    ~TFTPCLIENT() override;

    void setPrompts(Prompts p) { prompts = std::move(p); }
    // The name of the device at the address the dialog opened with: the
    // box and the log line name it with its address.
    void setDeviceName(const QString &name) { deviceName = name; }
    TftpTransfer &transfer() { return tftp; }
    int receivedCount() const { return received; }
    int walkPosition() const { return walk; }

signals:
    // For the window's log: a transfer that failed, with the box's words.
    void logLine(const QString &line);

private slots:
    void on_pushButton_Start_clicked();
    void on_pushButton_browse_clicked();
    void on_pushButton_select_clicked();
    void on_radioButton_get_clicked();
    void on_radioButton_put_clicked();
    void on_lineEdit_path_editingFinished();
    void transferFinished(TftpTransfer::Outcome outcome);
    void showUploadProgress(qint64 acknowledged, qint64 total);

private:
    enum class Mode { Get, Put };
    // The request of the file name field; the walk's next cue comes here
    // too, without starting a new run.
    void startRequest();
    void advanceWalk();
    // The walk has asked for its last cue: the count, and the cues the
    // device refused.
    void endWalk();
    // The status line (unless the report has none), and for a failure the
    // box and the log line.
    void tell(const CueReport &report);
    // The server of the transfer as a report names it: with the device's
    // name while it is the address the dialog opened with.
    QString serverWords() const;

    Ui_TFTPCLIENT *ui;
    TftpTransfer tftp;
    quint16 requestedPort;
    Prompts prompts;
    Mode mode = Mode::Get;
    // Server and name of the transfer started last.
    QString requestServer;
    QString requestName;
    QString openedIp;
    QString deviceName;
    QString localFolder;
    QString uploadPath;
    int walk = 0;
    // Of the run the user started last (Start in get mode).
    int received = 0;
    QList<CueReports::RefusedCue> refused;
    // The walk has been to its last cue: the next Start begins at cue0.bin.
    bool walkEnded = false;
    // The cues of this walk received and written, for a walk that stops.
    QStringList receivedNames;
};
