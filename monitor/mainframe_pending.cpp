#include "app/mainframe.h"

#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "ui_mainframe.h"

#include <QTreeWidget>

// Editable copies and the pending-changes presentation: the label with
// Update and Discard, and Discard itself.

namespace {

// The line of a source device in the pending-changes tooltip.
QString pendingLine(const Device &device)
{
    return device.getShortname() + QStringLiteral(" (") + device.getIP() + QStringLiteral(")\n");
}

// Tooltips are rich text as soon as they look like markup; names come from
// the network, so they are escaped and the line breaks kept as they are.
QString plainTooltip(const QString &text)
{
    return QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace

Device *MainFrame::getEditableCopy(Device *device)
{
    auto locked = deviceList.lock();
    return editableCopies.copyFor(locked, device, compareMode);
}

void MainFrame::presentPendingChanges(Device *copy, PendingEdit edit, bool logEdit)
{
    editableCopies.mark(copy, edit == PendingEdit::Names, edit == PendingEdit::Settings);
    // Copies belong to this thread; the poll thread never sees them.
    const QString treeText = copy ? copy->treeKey() : QString();
    ui->Changes_lbl->setTextFormat(Qt::PlainText);
    if (editableCopies.size() < 2) {
        ui->Changes_lbl->setText(tr("Änderungen vorgemerkt für ") + treeText);
    } else {
        ui->Changes_lbl->setText(tr("Änderungen vorgemerkt für mehrere Geräte"));
        QString lines;
        {
            auto locked = deviceList.lock();
            for (const EditableCopies::Entry &entry : editableCopies.entries())
                lines += pendingLine(*EditableCopies::sourceOf(locked, entry));
        }
        ui->Changes_lbl->setToolTip(plainTooltip(lines));
    }
    if (!compareMode) {
        ui->Changes_lbl->setStyleSheet(QStringLiteral("QLabel {color : red;}"));
        ui->Changes_lbl->show();
        ui->Update_btn->show();
        ui->Discard_btn->show();
    }
    if (logEdit)
        appendLogLine(treeText + tr(" wurde angepasst."));
}

void MainFrame::refreshPendingLabel()
{
    if (editableCopies.isEmpty()) {
        resetPendingChanges();
        return;
    }
    QString lines;
    {
        auto locked = deviceList.lock();
        for (const EditableCopies::Entry &entry : editableCopies.entries())
            lines += pendingLine(*EditableCopies::sourceOf(locked, entry));
        if (editableCopies.size() == 1) {
            const Device *source = EditableCopies::sourceOf(locked, editableCopies.entries().first());
            ui->Changes_lbl->setText(tr("Änderungen vorgemerkt für ") + source->treeKey());
        }
    }
    if (editableCopies.size() == 1) {
        ui->Changes_lbl->setToolTip(QString());
    } else {
        ui->Changes_lbl->setText(tr("Änderungen vorgemerkt für mehrere Geräte"));
        ui->Changes_lbl->setToolTip(plainTooltip(lines));
    }
}

void MainFrame::resetPendingChanges()
{
    editableCopies.clear();
    ui->Changes_lbl->setText(QString());
    ui->Changes_lbl->setToolTip(QString());
    ui->Changes_lbl->hide();
    ui->Update_btn->hide();
    ui->Discard_btn->hide();
}

void MainFrame::revertPendingChanges()
{
    if (editableCopies.isEmpty())
        return;
    // Nothing is written back: the list kept what the devices report. Only
    // the items that show an edited name get their device's key again.
    struct Restore
    {
        DeviceRow row;
        QString copyKey;
    };
    QList<Restore> restores;
    {
        auto locked = deviceList.lock();
        for (const EditableCopies::Entry &entry : editableCopies.entries())
            restores.append({DeviceRow::of(*EditableCopies::sourceOf(locked, entry)), entry.copy->treeKey()});
    }
    editableCopies.clear();

    QTreeWidget *widget = ui->Device_tree;
    DeviceTree *tree = DeviceTree::of(widget);
    for (const Restore &r : std::as_const(restores)) {
        QTreeWidgetItem *item = tree->find(r.row);
        // Items made without an identity are found by the exact key they show.
        for (int i = 0; !item && i < widget->topLevelItemCount(); ++i) {
            QTreeWidgetItem *candidate = widget->topLevelItem(i);
            if (DeviceTree::keyOf(candidate).isNull()
                && (candidate->text(0) == r.copyKey || candidate->text(0) == r.row.treeKey))
                item = candidate;
        }
        if (!item)
            continue;
        item->setText(0, r.row.treeKey);
        tree->tie(item, r.row);
    }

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
