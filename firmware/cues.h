#pragma once

#include "firmware/core/cuereport.h"
#include "firmware/core/ftpclient.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QTreeWidgetItem;
class Ui_Cues;

// The cue memories of a gateway over FTP: connect, list the cue files of
// cf/runtime, view one, save, upload and delete them.
class Cues : public QDialog
{
    Q_OBJECT
public:
    // File dialogs, questions, boxes and the cue view; tests replace them.
    struct Prompts
    {
        std::function<QString(QWidget *parent, const QString &title, const QString &dir)> existingDirectory;
        std::function<QStringList(QWidget *parent, const QString &title, const QString &dir, const QString &filter)>
            openFileNames;
        std::function<bool(const QString &title, const QString &text)> question;
        std::function<void(QWidget *parent, const QString &title, const QString &text)> critical;
        // Runs the cue view modally.
        std::function<void(QDialog *view)> runView;
        static Prompts standard();
    };

    // Item data of a file row in column 0: its name on the device. Rows
    // without it (placeholders, replies) are never acted on.
    static constexpr int FileNameRole = Qt::UserRole + 1;

    // The address is read when the dialog opens; the control port is a
    // parameter for tests.
    explicit Cues(const QString &deviceIp, QWidget *parent = nullptr,
                  quint16 controlPort = FtpClient::DefaultControlPort);
    ~Cues() override;

    void setPrompts(Prompts p) { prompts = std::move(p); }
    // The device's name: the boxes and log lines name it with its address.
    void setDeviceName(const QString &name) { deviceName = name; }
    FtpClient &ftpClient() { return ftp; }
    bool isConnected() const { return connected; }

    // Fills the tree from the client's directory table; callers clear it.
    void refreshList();

    // Builds the view of one cue file (a dialog with the 16 x 32 grid and
    // the fade times).
    static QDialog *buildView(const QByteArray &bytes, QWidget *parent);

signals:
    // For the window's log: a step that failed, with the box's words.
    void logLine(const QString &line);

private slots:
    void on_Connect_btn_clicked();
    void on_Send_btn_clicked();
    void on_Save_btn_clicked();
    void on_Del_btn_clicked();
    void on_End_btn_clicked();
    void on_filetree_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void on_filetree_itemDoubleClicked(QTreeWidgetItem *item, int column);

private:
    // The device names of the selected file rows.
    QList<QByteArray> selectedFileNames() const;
    static bool isCueFileName(const QString &text);
    // The box and the log line of a step that failed for `name`; `notDone`
    // are the names the step then left untried.
    void showFailure(CueReports::FtpStep step, const QString &name, const QStringList &notDone = {},
                     const QStringList &done = {});
    void showFailure(CueReports::FtpStep step, const QString &name, const FtpClient::Failure &failure,
                     const QStringList &notDone = {}, const QStringList &done = {});
    // Whether a batch stops after a failure: the session is gone, or every
    // further file would fail the same way.
    bool batchStops() const;
    // Save and delete are open while the selection holds a cue file.
    void updateFileButtons();
    void refill();

    Ui_Cues *ui;
    QString deviceIp;
    QString deviceName;
    bool connected = false;
    FtpClient ftp;
    Prompts prompts;
};
