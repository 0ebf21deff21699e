#include "app/mainframe.h"

#include "monitor/devicetree.h"
#include "transfer/core/transferplan.h"
#include "ui_mainframe.h"

#include <QTreeWidget>

// Editable copies and the pending-changes presentation: the label with
// Update and Discard, and Discard itself.

Device *MainFrame::getEditableCopy(Device *device)
{
    return editSession.copyFor(device, compare().isOn()).copy.get();
}

bool MainFrame::presentPendingChanges(const EditSession::CopyHandle &copy, PendingEdit edit, bool logEdit)
{
    const QString treeText = copy ? copy->treeKey() : QString();
    const EditSession::Label label = editSession.mark(copy, edit);
    // A change no setting holds is refused, said at once in the log where
    // the other refusals of an edit are.
    if (!label.refused.isEmpty())
        appendLogLine(treeText + QStringLiteral(": ") + label.refused);
    if (!label.pending) {
        // No copy differs from what its device reports (a dialog accepted
        // with nothing changed): nothing to send or discard.
        hidePendingLabel();
        if (logEdit)
            appendLogLine(EditSession::editedLine(treeText));
        markEditedPage(copy);
        return false;
    }
    ui->Changes_lbl->setTextFormat(Qt::PlainText);
    ui->Changes_lbl->setText(label.text);
    if (label.toolTip)
        ui->Changes_lbl->setToolTip(*label.toolTip);
    if (!compare().isOn()) {
        ui->Changes_lbl->setStyleSheet(QStringLiteral("QLabel {color : red;}"));
        ui->Changes_lbl->show();
        ui->Update_btn->show();
        ui->Discard_btn->show();
    }
    if (logEdit)
        appendLogLine(EditSession::editedLine(treeText));
    markEditedPage(copy);
    // What the copy holds that no packet carries is named when it is
    // edited, in the words the Update names it with, whatever else goes:
    // compare mode marks no value a Send cannot clear. Said once: not again
    // at a later edit of the same values, nor by the Update.
    if (copy) {
        const QStringList values = compare().uncarried(copy);
        if (!values.isEmpty()) {
            const QString line = Transfer::uncarriedLine(treeText, values);
            if (!saidUncarried.contains(line)) {
                saidUncarried.insert(line);
                appendLogLine(line);
            }
        }
    }
    return label.own;
}

void MainFrame::markEditedPage(const EditSession::CopyHandle &copy)
{
    // The editor wrote its values on the page; what they differ in from the
    // device is marked at once, on the base information and on the port or
    // buffer page shown (compare mode shows no pending label: the mark is
    // all the page says of an edit).
    const DeviceId id = currentDeviceId();
    if (id.isNull() || editSession.idOf(copy) != id)
        return;
    PageSource::Shown page;
    {
        auto locked = deviceList.lock();
        page = pageSource.compose(locked, id);
    }
    if (!page.device)
        return;
    if (ui->BaseInfo_table->item(0, 1))
        markBaseInformation(page);
    markShownPorts(page);
}

void MainFrame::refreshPendingLabel()
{
    const std::optional<EditSession::Label> label = editSession.relabel();
    if (!label) {
        if (editSession.isEmpty()) {
            resetPendingChanges();
        } else {
            // Only entries left as they were: nothing to send or discard,
            // but a compare mode's references stay.
            hidePendingLabel();
        }
        return;
    }
    ui->Changes_lbl->setText(label->text);
    if (label->toolTip)
        ui->Changes_lbl->setToolTip(*label->toolTip);
}

void MainFrame::resetPendingChanges()
{
    const bool dropped = !editSession.isEmpty();
    editSession.clear();
    saidUncarried.clear();
    hidePendingLabel();
    // A page that showed a dropped copy (leaving compare mode, the last
    // entry gone) shows its device again.
    if (dropped)
        runPageRefill();
}

void MainFrame::hidePendingLabel()
{
    ui->Changes_lbl->setText(QString());
    ui->Changes_lbl->setToolTip(QString());
    ui->Changes_lbl->hide();
    ui->Update_btn->hide();
    ui->Discard_btn->hide();
}

void MainFrame::revertPendingChanges()
{
    if (editSession.isEmpty())
        return;
    // Only the items that show an edited name get their device's key again.
    const QList<EditSession::Restore> restores = editSession.revert();

    QTreeWidget *widget = ui->Device_tree;
    DeviceTree *tree = DeviceTree::of(widget);
    for (const EditSession::Restore &r : restores) {
        QTreeWidgetItem *item = tree->find(r.row);
        if (!item)
            continue;
        item->setText(0, r.row.treeKey);
        tree->tie(item, r.row);
    }
    // What was sent and not answered yet still names its device.
    nameTreeItems();

    // The page on screen shows the devices' own values again.
    if (widget->currentItem())
        refillCurrentPage();
}

void MainFrame::on_Discard_btn_clicked()
{
    if (refuseDuringTransfer())
        return;
    revertPendingChanges();
    resetPendingChanges();
    appendLogLine(tr("Änderungen wurden rückgängig gemacht."));
}
