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
    // What went is what the page shows of those devices until they answer
    // freshly: a reply from before a device took the packets never puts
    // the old values back on screen.
    const DeviceId id = currentDeviceId();
    bool sentToShown = false;
    {
        auto locked = deviceList.lock();
        const quint64 mark = locked.cycleSerial();
        for (const Transfer::SentRecord &record : transfer().sentRecords()) {
            pageSource.noteSent(record.id, record.snapshot, record.parts(), mark);
            sentToShown = sentToShown || record.id == id;
        }
    }
    if (id.isNull() || !(sentToShown || dropped.contains(id)) || editingBaseInfo())
        return;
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

void MainFrame::refillShownPage()
{
    if (ui->Device_tree->currentItem())
        refillCurrentPage();
}

void MainFrame::runPageRefill()
{
    // Once per refresh, and where an event changes what the page may show
    // while no refresh follows: refilled when the rule now gives another
    // value or origin for anything on it (what was sent answered freshly,
    // another unit or firmware answering, a copy made, changed or
    // dropped). Not during a transfer (the page is disabled and its copies
    // change), while a value is typed or under a modal dialog, whose
    // opener may rely on the page; a later refresh refills it.
    if (transfer().isRunning())
        return;
    bool stale = false;
    {
        auto locked = deviceList.lock();
        pageSource.settle(locked);
        stale = pageSource.isStale(locked);
    }
    if (!stale || editingBaseInfo() || QThread::currentThread()->loopLevel() > 1)
        return;
    refillShownPage();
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
