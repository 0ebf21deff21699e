#include "app/mainframe.h"

#include "model/wire/artaddress.h"
#include "monitor/core/devicepage.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "ui_mainframe.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include <utility>

// Configuration transfer: the session's TransferController sends every
// pending entry what its marks ask for and keeps what could not be sent
// pending; the window starts it, shows that it runs, follows an address
// move in the tree and refills the page at its end.

void MainFrame::setUpTransfer()
{
    TransferController &controller = appSession->makeTransfer(compare());
    connect(&controller, &TransferController::logLine, this, &MainFrame::appendLogLine);
    connect(&controller, &TransferController::running, this, &MainFrame::showTransferRunning);
    connect(&controller, &TransferController::addressMoved, this, &MainFrame::followAddressMove);
    connect(&controller, &TransferController::finished, this, &MainFrame::transferFinished);
}

void MainFrame::on_Update_btn_clicked()
{
    if (refuseDuringTransfer())
        return;
    startTransfer(editSession.handles(), [this] {
        if (editSession.isEmpty())
            resetPendingChanges();
        else
            refreshPendingLabel();
    });
}

void MainFrame::sendDeviceConfig(QList<EditSession::CopyHandle> copies)
{
    startTransfer(copies, {});
}

void MainFrame::startTransfer(const QList<EditSession::CopyHandle> &copies, std::function<void()> then)
{
    if (refuseDuringTransfer())
        return;
    // Set first: a transfer without a wait ends within start().
    afterTransfer = std::move(then);
    transfer().start(copies);
}

void MainFrame::transferFinished(const QList<DeviceId> &dropped)
{
    if (closeAfterTransfer) {
        closeAfterTransfer = false;
        QTimer::singleShot(0, this, &QWidget::close);
    } else {
        refillPageAfterTransfer(dropped);
    }
    if (std::function<void()> then = std::exchange(afterTransfer, nullptr))
        then();
}

DeviceId MainFrame::currentDeviceId() const
{
    const QTreeWidgetItem *item = ui->Device_tree->currentItem();
    if (item && item->parent())
        item = item->parent();
    return idOfItem(item);
}

bool MainFrame::editingBaseInfo() const
{
    const QTableWidget *table = ui->BaseInfo_table;
    for (int row = 0; row < 3; ++row) {
        if (table->indexWidget(table->model()->index(row, 1)))
            return true;
    }
    // A value being typed on a port page counts as well.
    const QWidget *focus = QApplication::focusWidget();
    return focus && ui->DynamicScreen->isAncestorOf(focus)
           && (qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QAbstractSpinBox *>(focus));
}

void MainFrame::refillPageAfterTransfer(const QList<DeviceId> &dropped)
{
    const DeviceId id = currentDeviceId();
    if (id.isNull() || !dropped.contains(id))
        return;
    {
        auto locked = deviceList.lock();
        transferRefill = PageRefill{id, locked.cycleSerial()};
    }
    if (!editingBaseInfo())
        refillCurrentPage();
}

void MainFrame::refillCurrentPage()
{
    // The port pages keep the group or row they show (Discard and the
    // end of a transfer).
    pageRefill = true;
    on_Device_tree_currentItemChanged(ui->Device_tree->currentItem(), nullptr);
    pageRefill = false;
}

void MainFrame::runPageRefill()
{
    if (!transferRefill || transfer().isRunning())
        return;
    bool listed = false;
    bool fresh = false;
    {
        auto locked = deviceList.lock();
        if (const Device *live = locked.find(transferRefill->id)) {
            listed = true;
            // Decoded two cycles on: a reply that waited in the socket
            // from before the transfer's end does not count.
            fresh = ReadBack::isFresh(locked.freshReplies(live).artPollReply, transferRefill->mark);
        }
    }
    if (listed && !fresh)
        return;
    const DeviceId id = transferRefill->id;
    transferRefill.reset();
    if (!listed || currentDeviceId() != id || editingBaseInfo())
        return;
    refillCurrentPage();
}

void MainFrame::runDepartedRefill()
{
    // The shown device left the list while its item stayed current (no
    // removal through the tree cleared it first): the page shows none.
    // Not under a modal dialog, whose opener may rely on the page.
    const QTreeWidgetItem *item = ui->Device_tree->currentItem();
    if (item && item->parent())
        item = item->parent();
    // The id the item was made for, listed or not.
    const DeviceId shown = DeviceTree::idOf(item);
    if (shown.isNull() || editingBaseInfo() || QThread::currentThread()->loopLevel() > 1)
        return;
    const bool showsDevice =
        ui->DynamicScreen->currentIndex() != DevicePage::StandardPage || ui->BaseInfo_table->item(0, 1);
    if (!showsDevice)
        return;
    {
        auto locked = deviceList.lock();
        if (locked.find(shown))
            return;
    }
    refillCurrentPage();
}

void MainFrame::followAddressMove(const QString &fromAddress, const DeviceRow &row, const QString &shortname)
{
    treeSync.moveAnnouncement(DeviceKey{fromAddress, row.mac}, DeviceKey{row.ip, row.mac});
    DeviceTree *tree = DeviceTree::of(ui->Device_tree);
    if (QTreeWidgetItem *item = tree->find(row)) {
        tree->tie(item, row);
        if (!shortname.isEmpty())
            item->setText(0, Device::treeKeyOf(shortname, row.ip));
    }
}

bool MainFrame::refuseDuringTransfer()
{
    if (!transfer().isRunning())
        return false;
    appendLogLine(TransferController::refusedLine());
    return true;
}

void MainFrame::showTransferRunning(bool running)
{
    ui->DynamicScreen->setEnabled(!running);
    ui->Update_btn->setEnabled(!running);
    ui->Discard_btn->setEnabled(!running);
}
