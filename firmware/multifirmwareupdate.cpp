/*
 * Shows a snapshot of devices grouped by product group, lets the user copy entries into a second
 * tree, and sends one firmware file to those entries in turn. The second tree holds at most one
 * group; adding from another group empties it first. Entries carry ids that lead back to the facts
 * in `devices`. Adding, deleting and choosing a file lead to checkCompatibility, which marks the
 * entries and sets the update button. While an update runs, `running` makes the other slots return
 * early and keeps the dialog open, so the tree and the file bytes stay as the run began.
 */
#include "multifirmwareupdate.h"

#include "ui_multifirmwareupdate.h"

#include "files/core/filevalues.h"
#include "files/core/readlimits.h"
#include "firmware/core/firmwarerules.h"
#include "model/discovery/devicelist.h"
#include "model/devices/device.h"
#include "model/devices/devicestatus.h"
#include "model/devices/producttable.h"
#include "model/devices/revisiontext.h"
#include "model/net/artnetlink.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSettings>
#include <QStyle>
#include <QTreeWidgetItem>

namespace {

// Looked for anywhere in a device's address text, not in its name, and with case counting.
const QString PlaceholderTag = QStringLiteral("Added Device");

// "Quennic" with 3 entries becomes "Quennic(3)", without a space.
QString withCount(const QString &name, int count)
{
    return name + QLatin1Char('(') + QString::number(count) + QLatin1Char(')');
}

} // namespace

MultiFirmwareUpdate::MultiFirmwareUpdate(const QList<FirmwareDeviceFacts> &list, ArtNetLink &artNetLink,
                                         QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_MultiFirmwareUpdate)
    , link(artNetLink)
    , devices(list)
{
    // Must come first: it creates the widgets used below and connects the on_..._clicked slots by
    // their names, so renaming a slot or a button cuts the link without a build error.
    ui->setupUi(this);
    ui->update_tree->setColumnWidth(0, 355);
    ui->update_tree->setColumnWidth(1, 55);
    ui->add_btn->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    ui->del_btn->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    ui->search_btn->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));

    QFont entryFont(QStringLiteral("Arial"), 11);
    QList<QTreeWidgetItem *> groups;
    for (const FirmwareDeviceFacts &d : devices) {
        // A product without a group is left out of the tree altogether, so it can never be chosen
        // for an upload.
        const QString group = groupOf(d.product);
        if (group.isEmpty())
            continue;
        // Groups are matched by GroupRole and not by their visible text, because retitle adds a
        // count to that text.
        QTreeWidgetItem *groupItem = nullptr;
        for (QTreeWidgetItem *g : groups)
            if (g->data(0, GroupRole).toString() == group)
                groupItem = g;
        // The group is created before the placeholder test below, so a group with nothing but
        // placeholders still appears, with the count 0. on_add_btn_clicked skips such a group.
        if (!groupItem) {
            groupItem = new QTreeWidgetItem(ui->network_tree, {group});
            groupItem->setData(0, GroupRole, group);
            groups.append(groupItem);
        }
        // Placeholders added offline cannot take an upload.
        if (d.ip.contains(PlaceholderTag))
            continue;
        auto *entry = new QTreeWidgetItem(groupItem, {entryText(d)});
        entry->setFont(0, entryFont);
        entry->setIcon(0, QIcon(DeviceStatus::iconResource(DeviceStatus::iconFor(d.aliveCount))));
        // These roles sit on the item itself, so clone() carries them into the update tree, where
        // the check, the upload and the log read them.
        entry->setData(0, IdRole, QVariant::fromValue(d.id));
        entry->setData(0, IpRole, d.ip);
        entry->setData(0, ListRevisionRole, FirmwareRules::listRevision(d.revision));
    }
    // Titles are set last because the count is the number of children, which is known only once
    // all devices have been sorted in.
    for (QTreeWidgetItem *g : groups)
        retitle(g);
}

MultiFirmwareUpdate::~MultiFirmwareUpdate()
{
    // Frees only the form object; the widgets are children of the dialog and go with it.
    delete ui;
}

// Copies plain facts out of the list while `locked` is alive, so the dialog keeps no Device
// pointer and does not follow later changes of the list.
QList<FirmwareDeviceFacts> MultiFirmwareUpdate::snapshot(DeviceList &list)
{
    QList<FirmwareDeviceFacts> out;
    auto locked = list.lock();
    for (const Device *d : locked.devices())
        out.append(FirmwareDeviceFacts::of(*d, locked.idOf(d)));
    return out;
}

// A null firmwareGroup in the product table becomes an empty string, which the constructor takes
// as "not updatable here".
QString MultiFirmwareUpdate::groupOf(const QString &product)
{
    const char *group = ProductTable::of(product).firmwareGroup;
    return group ? QString::fromLatin1(group) : QString();
}

// The firmware number is printed with two decimals, so 2.1 shows as (2.10). The text is for
// display; identity and address come from the item roles.
QString MultiFirmwareUpdate::entryText(const FirmwareDeviceFacts &d)
{
    return d.shortname + QLatin1Char(' ') + d.ip + QStringLiteral(" [Rev ") + RevisionText::named(d.revision)
           + QStringLiteral("](") + QString::number(double(d.firmware), 'f', 2) + QLatin1Char(')');
}

// The first top-level item can stand for the whole tree because on_add_btn_clicked never leaves
// two groups in it. Null when the tree is empty, so callers test for it.
QTreeWidgetItem *MultiFirmwareUpdate::updateGroup() const
{
    return ui->update_tree->topLevelItemCount() > 0 ? ui->update_tree->topLevelItem(0) : nullptr;
}

// Builds the title from the bare name in GroupRole. Building on the shown text would pile up
// counts, such as "Quennic(3)(2)". Call it after each change in the number of children.
void MultiFirmwareUpdate::retitle(QTreeWidgetItem *group) const
{
    group->setText(0, withCount(group->data(0, GroupRole).toString(), group->childCount()));
}

// Fits a cloned entry to the update tree: the alive icon goes, and column 1 gets "-" while no file
// is chosen. With a file chosen the column is left to checkCompatibility.
void MultiFirmwareUpdate::prepareEntry(QTreeWidgetItem *entry) const
{
    entry->setIcon(0, QIcon());
    if (ui->file_edit->text().isEmpty())
        entry->setText(1, QStringLiteral("-"));
}

// Finds the facts by id. The pointer leads into `devices`, which is filled in the constructor and
// not changed afterwards, so it holds as long as the dialog. Null when no device has the id.
const FirmwareDeviceFacts *MultiFirmwareUpdate::deviceOf(const QTreeWidgetItem *entry) const
{
    const DeviceId id = entry->data(0, IdRole).value<DeviceId>();
    for (const FirmwareDeviceFacts &d : devices)
        if (d.id == id)
            return &d;
    return nullptr;
}

void MultiFirmwareUpdate::on_add_btn_clicked()
{
    if (running)
        return;
    const QList<QTreeWidgetItem *> selected = ui->network_tree->selectedItems();
    if (selected.isEmpty())
        return;
    for (QTreeWidgetItem *item : selected) {
        // An item without a parent is a whole group. It replaces everything in the update tree by
        // a deep copy, including entries added by an earlier pass of this loop.
        if (!item->parent()) {
            // A group of placeholders only has nothing to add.
            if (item->childCount() == 0)
                continue;
            ui->update_tree->clear();
            QTreeWidgetItem *copy = item->clone();
            ui->update_tree->addTopLevelItem(copy);
            for (int i = 0; i < copy->childCount(); ++i)
                prepareEntry(copy->child(i));
            retitle(copy);
            continue;
        }
        const QString group = item->parent()->data(0, GroupRole).toString();
        QTreeWidgetItem *target = updateGroup();
        // One file goes to one product group, so an entry of another group drops what was
        // collected before. With devices of two groups selected, only those of the group handled
        // last remain.
        if (!target || target->data(0, GroupRole).toString() != group) {
            ui->update_tree->clear();
            // This text still has the count of the source group; retitle below corrects it.
            target = new QTreeWidgetItem(ui->update_tree, {item->parent()->text(0)});
            target->setData(0, GroupRole, group);
        }
        // Duplicates are recognised by device id, so adding a device twice leaves one entry, even
        // if two devices share a name.
        bool present = false;
        for (int i = 0; i < target->childCount(); ++i) {
            const QTreeWidgetItem *c = target->child(i);
            present = present || c->data(0, IdRole).value<DeviceId>() == item->data(0, IdRole).value<DeviceId>();
        }
        if (!present) {
            QTreeWidgetItem *copy = item->clone();
            target->addChild(copy);
            prepareEntry(copy);
        }
        retitle(target);
    }
    ui->update_tree->expandAll();
    // All entries are judged again, since a single new one can turn the verdict for the whole
    // group.
    if (!ui->file_edit->text().isEmpty() && updateGroup())
        checkCompatibility();
}

void MultiFirmwareUpdate::on_del_btn_clicked()
{
    if (running)
        return;
    const QList<QTreeWidgetItem *> selected = ui->update_tree->selectedItems();
    if (selected.isEmpty())
        return;
    // A group takes its entries along; an entry whose group goes too is not
    // deleted on its own.
    QList<QTreeWidgetItem *> doomed;
    for (QTreeWidgetItem *item : selected)
        if (!item->parent() || !item->parent()->isSelected())
            doomed.append(item);
    // The destructor of a QTreeWidgetItem takes it out of its tree and deletes its children.
    // Deleting both a group and its entry would free the entry twice, which the filter above
    // prevents.
    qDeleteAll(doomed);
    // Runs backwards because deleting a group shifts the indexes of those behind it. Empty groups
    // must go, or updateGroup would return one with nothing to update.
    for (int i = ui->update_tree->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *group = ui->update_tree->topLevelItem(i);
        if (group->childCount() == 0)
            delete group;
        else
            retitle(group);
    }
    // Deleting the only refused entry can make the rest compatible, so the verdict is formed anew.
    // With no entries or no file there is nothing to judge, and the button goes off.
    if (updateGroup() && !ui->file_edit->text().isEmpty()) {
        checkCompatibility();
    } else {
        ui->result_lbl->clear();
        ui->update_btn->setEnabled(false);
    }
}

void MultiFirmwareUpdate::on_search_btn_clicked()
{
    if (running)
        return;
    QSettings settings;
    // The last firmware file again, but no file of another kind.
    const QString filter = FirmwareMessages::fileFilter();
    const QString start =
        FileValues::openStart(settings.value(QStringLiteral("default_dir")).toString(), FileValues::filterSuffixes(filter));
    const QString path = dialogHooks.openFileName(this, FirmwareMessages::chooseFileCaption(), start, filter);
    if (path.isEmpty())
        return;
    // A read error returns before anything is changed, so the file chosen earlier keeps its name,
    // bytes and verdict.
    const ReadLimits::Read file = ReadLimits::file(path, ReadLimits::Kind::Firmware);
    if (!file.error.isEmpty()) {
        FirmwareMessages::showOpenError(file.error, this, dialogHooks);
        return;
    }
    // Stored before the file is judged, so a path refused below is remembered too.
    settings.setValue(QStringLiteral("default_dir"), QFileInfo(path).absoluteFilePath());
    const QString name = FirmwareFile::fileName(path);
    ui->file_edit->setText(name);
    ui->file_edit->setToolTip(name);
    const QByteArray &bytes = file.bytes;
    // This test sees only the path and the size; the bytes are judged per device in
    // checkCompatibility.
    if (!FirmwareFile::isFirmwareFile(path, bytes.size())) {
        ui->file_edit->clear();
        // No verdict stands for a file that is gone.
        ui->result_lbl->clear();
        ui->update_btn->setEnabled(false);
        FirmwareMessages::showInvalidFile(tr("Die gewählte Datei ist keine gültige Firmwaredatei."), this,
                                          dialogHooks);
        return;
    }
    // Kept in memory so that later checks and every upload of a run use the same bytes, even if
    // the file on disk changes meanwhile.
    firmwareData = bytes;
    if (updateGroup())
        checkCompatibility();
}

// Judges each entry on its own and sums up in `allCompatible`. One NotSuitable disables the update
// for the whole group, while a Warning does not: entries marked fine, warning, fine still give the
// green label and an enabled button.
void MultiFirmwareUpdate::checkCompatibility()
{
    allCompatible = true;
    // With this setting no entry is judged: the label is emptied and the button enabled, and
    // `allCompatible` stays true.
    if (QSettings().value(QStringLiteral("disableRevisionCheck"), false).toBool()) {
        ui->result_lbl->clear();
        ui->update_btn->setEnabled(true);
        return;
    }
    QTreeWidgetItem *group = updateGroup();
    if (!group)
        return;
    const QString name = ui->file_edit->text();
    for (int i = 0; i < group->childCount(); ++i) {
        QTreeWidgetItem *entry = group->child(i);
        const FirmwareRules::Verdict v = FirmwareRules::judgeMultiEntry(
            firmwareData, name, deviceOf(entry), entry->data(0, ListRevisionRole).toString());
        QStyle::StandardPixmap icon = QStyle::SP_DialogApplyButton;
        if (v.mark == FirmwareRules::Mark::NotSuitable)
            icon = QStyle::SP_DialogCancelButton;
        else if (v.mark == FirmwareRules::Mark::Warning)
            icon = QStyle::SP_MessageBoxWarning;
        entry->setIcon(1, style()->standardIcon(icon));
        entry->setData(1, Qt::UserRole, int(v.mark));
        // Takes away the "-" that prepareEntry wrote while no file was chosen.
        entry->setText(1, QString());
        if (v.mark == FirmwareRules::Mark::NotSuitable) {
            allCompatible = false;
            entry->setToolTip(0, refusalText(v, deviceOf(entry)));
        } else {
            entry->setToolTip(0, FirmwareRules::messageText(v.tooltip));
        }
    }
    if (allCompatible) {
        ui->result_lbl->setText(tr("Alle Geräte kompatibel"));
        ui->result_lbl->setStyleSheet(QStringLiteral("color:green;"));
    } else {
        ui->result_lbl->setText(tr("Nicht alle Geräte kompatibel"));
        ui->result_lbl->setStyleSheet(QStringLiteral("color:red;"));
    }
    ui->update_btn->setEnabled(allCompatible);
}

// The device line is added only when the facts are known; without them the reason stands alone. A
// product without a class name in the table is named by its own product text.
QString MultiFirmwareUpdate::refusalText(const FirmwareRules::Verdict &verdict, const FirmwareDeviceFacts *device)
{
    QString text = FirmwareRules::messageText(verdict);
    if (device) {
        const ProductTable::Product &row = ProductTable::of(device->product);
        const QString product = row.className ? QString::fromLatin1(row.className) : device->product;
        text += QLatin1Char('\n')
                + tr("Gerät: %1, Revision %2, Firmware %3")
                      .arg(product, RevisionText::named(device->revision),
                           QString::number(double(device->firmware), 'f', 2));
    }
    return text;
}

void MultiFirmwareUpdate::setButtonsEnabled(bool enabled)
{
    ui->add_btn->setEnabled(enabled);
    ui->del_btn->setEnabled(enabled);
    ui->search_btn->setEnabled(enabled);
    ui->update_btn->setEnabled(enabled);
}

// The address comes from the entry itself, so a log name still has it when deviceOf finds nothing;
// only the short name is then empty.
QString MultiFirmwareUpdate::logNameOf(const QTreeWidgetItem *entry) const
{
    const FirmwareDeviceFacts *device = deviceOf(entry);
    return Device::treeKeyOf(device ? device->shortname : QString(), entry->data(0, IpRole).toString());
}

void MultiFirmwareUpdate::refuseClose()
{
    // ArtFirmwareMaster has no block that ends an upload: a device left
    // half way keeps a part of the file, so the run goes on.
    ui->result_lbl->setText(tr("Das Update läuft noch: Das Fenster lässt sich erst nach dem letzten Gerät "
                               "schließen, denn eine begonnene Übertragung kann nicht sauber abgebrochen werden."));
    ui->result_lbl->setStyleSheet(QStringLiteral("color:red;"));
}

// Uploads to the entries in tree order and stops at the first failure. With five entries and a
// failure at index 2, entries 0 and 1 are listed as updated, 2 is marked as failed, and 3 and 4 as
// not reached.
void MultiFirmwareUpdate::on_update_btn_clicked()
{
    const QString name = ui->file_edit->text();
    QTreeWidgetItem *group = updateGroup();
    if (running || !group || !isUploadableName(name))
        return;
    running = true;
    // Must be read before the buttons are switched off, or it would be false for every run.
    const bool startable = ui->update_btn->isEnabled();
    setButtonsEnabled(false);
    // The verdict comes back after the run; a refused close borrows its
    // place meanwhile.
    const QString verdict = ui->result_lbl->text();
    const QString verdictStyle = ui->result_lbl->styleSheet();

    FirmwareUploadResult result = FirmwareUploadResult::Success;
    FirmwareMessages::RunStop stop;
    // An alias into `stop`, so after a failure `stop` already holds how far the failed device got,
    // ready for the label, log and box below.
    FirmwareMessages::UploadReach &reach = stop.reach;
    int stoppedAt = -1;
    for (int i = 0; i < group->childCount(); ++i) {
        QTreeWidgetItem *entry = group->child(i);
        // Created without a parent; setItemWidget hands it to the tree.
        auto *bar = new QProgressBar;
        bar->setRange(0, int(firmwareData.size()));
        bar->setValue(0);
        bar->setTextVisible(true);
        bar->setAlignment(Qt::AlignCenter);
        bar->setFont(QFont(QStringLiteral("Arial"), 9));
        entry->setText(1, QString());
        ui->update_tree->setItemWidget(entry, 1, bar);
        entry->setIcon(1, style()->standardIcon(QStyle::SP_BrowserReload));

        FirmwareUploadParams p;
        p.target = entry->data(0, IpRole).toString();
        p.file = firmwareData;
        p.kind = firmwareFileKind(name);
        p.lastBlockWaitMs = lastBlockWaitMs;
        p.timings = uploadTimings;
        const int size = int(firmwareData.size());
        // The bar counts bytes, and a count above the file size is cut to it: 1024 done of 1000
        // shows 1000. The callback holds a bare pointer, so the bar may be removed only after
        // uploadFirmware has returned.
        p.progress = [bar, size](qint64 done) { bar->setValue(int(qMin<qint64>(done, size))); };
        // Cleared for each device so that no values of the one before remain. The object stays the
        // same, which keeps the two pointers handed over below valid.
        reach = {};
        reach.device = logNameOf(entry);
        reach.file = name;
        reach.total = firmwareData.size();
        p.accepted = &reach.accepted;
        p.sent = &reach.sent;
        // Under the opener's lease of the port.
        result = uploadFirmware(link, p);
        emit logLine(FirmwareMessages::resultLogLine(result, reach));
        // Qt deletes a removed item widget only when the event loop comes
        // back here, after the result box: hidden now, the row shows its
        // mark alone.
        bar->hide();
        ui->update_tree->removeItemWidget(entry, 1);
        if (result != FirmwareUploadResult::Success) {
            // The failed device shows it; those after it say they were not
            // reached.
            entry->setIcon(1, style()->standardIcon(QStyle::SP_DialogCancelButton));
            entry->setToolTip(0, FirmwareMessages::resultTitle(result));
            stoppedAt = i;
            break;
        }
        entry->setIcon(1, style()->standardIcon(QStyle::SP_DialogApplyButton));
        stop.updated.append(reach.device);
    }
    // The test of `stoppedAt` matters: after a full run it is -1, the loop would begin at 0 and
    // mark every updated device as not reached.
    for (int i = stoppedAt + 1; stoppedAt >= 0 && i < group->childCount(); ++i) {
        QTreeWidgetItem *entry = group->child(i);
        stop.notReached.append(logNameOf(entry));
        // The check's mark would read as done.
        entry->setIcon(1, QIcon());
        entry->setText(1, tr("nicht erreicht"));
        entry->setToolTip(0, tr("Nicht aktualisiert: Der Lauf endete bei %1.").arg(reach.device));
    }
    running = false;
    // Enables all four buttons, so the update button has to be put back to its earlier state
    // afterwards, not before.
    setButtonsEnabled(true);
    ui->update_btn->setEnabled(startable);
    // A full run gets one box, built from the result and reach of the last device; the others have
    // their log lines.
    if (stoppedAt < 0) {
        ui->result_lbl->setText(verdict);
        ui->result_lbl->setStyleSheet(verdictStyle);
        FirmwareMessages::showResult(result, reach, this, dialogHooks);
        return;
    }
    // The verdict would read as if the run had gone through.
    ui->result_lbl->setText(FirmwareMessages::runStopLabel(stop));
    ui->result_lbl->setStyleSheet(QStringLiteral("color:red;"));
    // Comes on top of the failed device's own line from the loop and tells about the run as a
    // whole.
    emit logLine(FirmwareMessages::runStopLogLine(stop));
    FirmwareMessages::showResult(result, reach, this, dialogHooks, FirmwareMessages::runStopText(stop));
}

void MultiFirmwareUpdate::closeEvent(QCloseEvent *event)
{
    // A run cannot be left half way: the dialog stays until it ends, and
    // says so.
    if (running) {
        event->ignore();
        refuseClose();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape calls reject() directly without a close event, so the test in closeEvent alone would let
// the dialog go during a run.
void MultiFirmwareUpdate::reject()
{
    if (running) {
        refuseClose();
        return;
    }
    QDialog::reject();
}
