#include "app/mainframe.h"

#include "firmware/core/cueaccess.h"
#include "firmware/cuedialogs.h"
#include "monitor/devicetree.h"

#include "ui_mainframe.h"

#include "firmware/multifirmwareupdate.h"

#include <QTreeWidget>

CueDialogs &MainFrame::cueDialogRunner()
{
    if (!cueDialogs)
        cueDialogs = std::make_shared<CueDialogs>();
    return *cueDialogs;
}

void MainFrame::on_Cues_btn_clicked()
{
    QTreeWidgetItem *item = ui->Device_tree->currentItem();
    if (!item)
        return;
    DeviceId id = idOfItem(item);
    if (id.isNull() && item->parent())
        id = idOfItem(item->parent());
    if (id.isNull())
        return;

    // The device as it answers decides, never a pending copy: its address
    // and its FTP are what the transfer reaches. Read under the lock, since
    // the poll thread writes it.
    QString ip;
    QString name;
    bool overFtp = false;
    {
        auto locked = deviceList.lock();
        const Device *device = locked.find(id);
        if (!device)
            return;
        ip = device->getIP();
        name = device->getShortname();
        overFtp = CueAccess::usesFtp(*device);
    }

    // Modal, so the address cannot change under the dialog. Polling goes on.
    cueDialogRunner().run(overFtp, ip, name, this, [this](const QString &line) { appendLogLine(line); });
}

void MainFrame::on_actionmultifirmware_triggered()
{
    // Port 6454 belongs to the dialog while it is open: no discovery cycle
    // runs and the port is released until it closes. Phantom mode keeps
    // polling off either way.
    const std::unique_ptr<PortLease> lease = leasePort();
    MultiFirmwareUpdate dialog(MultiFirmwareUpdate::snapshot(deviceList), session().link(), this);
    connect(&dialog, &MultiFirmwareUpdate::logLine, this, &MainFrame::appendLogLine);
    dialog.setModal(true);
    dialog.exec();
}
