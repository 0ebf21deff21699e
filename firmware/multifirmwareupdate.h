#pragma once

#include "firmware/core/firmwarefacts.h"
#include "firmware/core/firmwareupload.h"
#include "firmware/core/firmwarerules.h"
#include "firmwaredialogs.h"

#include <QByteArray>
#include <QDialog>
#include <QList>

class ArtNetLink;
class DeviceList;
class QCloseEvent;
class QTreeWidgetItem;
class Ui_MultiFirmwareUpdate;

// Uploads one firmware or UBEA file to several devices of one product group,
// one after the other. The devices are a snapshot taken when the dialog is
// built; entries carry their device's id, address and list revision, never
// found again by their text.
class MultiFirmwareUpdate : public QDialog
{
    Q_OBJECT
public:
    // Item data of device entries (column 0).
    enum Role {
        IdRole = Qt::UserRole + 1,
        IpRole,
        ListRevisionRole,
        // Group items: the group text without its count.
        GroupRole,
    };

    // The uploads go through `link`, which outlives the dialog.
    MultiFirmwareUpdate(const QList<FirmwareDeviceFacts> &devices, ArtNetLink &link, QWidget *parent = nullptr);
    ~MultiFirmwareUpdate() override;

    // The devices of the list, read under its lock.
    static QList<FirmwareDeviceFacts> snapshot(DeviceList &list);
    // "Quennic" etc. for the product; empty for a product without a group.
    static QString groupOf(const QString &product);
    // "Node-1 10.0.0.5 [Rev 3](2.10)".
    static QString entryText(const FirmwareDeviceFacts &device);
    // The tooltip of an entry the check refuses: the reason, then the
    // device's product, revision and firmware.
    static QString refusalText(const FirmwareRules::Verdict &verdict, const FirmwareDeviceFacts *device);

    void setHooks(const FirmwareDialogHooks &hooks) { dialogHooks = hooks; }
    // Test seam: waits of the uploads.
    void setUploadTimings(const FirmwareUploadTimings &timings) { uploadTimings = timings; }
    void setLastBlockWait(int ms) { lastBlockWaitMs = ms; }

    bool isRunning() const { return running; }
    bool allDevicesCompatible() const { return allCompatible; }
    const QByteArray &firmware() const { return firmwareData; }

signals:
    // For the window's log: how each device's upload ended.
    void logLine(const QString &line);

public slots:
    void checkCompatibility();
    // Refused while a run goes on, with the reason in place of the verdict.
    void reject() override;

private slots:
    void on_add_btn_clicked();
    void on_del_btn_clicked();
    void on_search_btn_clicked();
    void on_update_btn_clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QTreeWidgetItem *updateGroup() const;
    void retitle(QTreeWidgetItem *group) const;
    void prepareEntry(QTreeWidgetItem *entry) const;
    const FirmwareDeviceFacts *deviceOf(const QTreeWidgetItem *entry) const;
    void setButtonsEnabled(bool enabled);
    // The device of an entry as the log names it.
    QString logNameOf(const QTreeWidgetItem *entry) const;
    // Says, in place of the verdict, why a running update does not close.
    void refuseClose();

    Ui_MultiFirmwareUpdate *ui = nullptr;
    ArtNetLink &link;
    QList<FirmwareDeviceFacts> devices;
    QByteArray firmwareData;
    bool allCompatible = true;
    bool running = false;
    FirmwareDialogHooks dialogHooks = FirmwareDialogHooks::standard();
    FirmwareUploadTimings uploadTimings;
    int lastBlockWaitMs = MultiLastBlockWaitMs;
};
