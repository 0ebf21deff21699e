/*
 * Runs the commands for a single device and takes edits of its names. A command resolves the tree
 * item to a device by id, copies what it needs under the device list's lock, releases the lock,
 * asks the user where the step calls for it, and then sends one datagram and logs it. Identify
 * goes through the session's controller instead, and its running state disables the widgets that
 * could interfere. Name edits send nothing: they go to the edit session and wait there as pending
 * changes until an Update.
 */
#include "app/mainframe.h"

#include "app/windowdialogs.h"

#include "model/wire/artaddress.h"
#include "model/discovery/netutil.h"
#include "model/net/artnetlink.h"
#include "model/devices/networknode.h"
#include "model/devices/oemproducttable.h"
#include "model/devices/producttable.h"
#include "monitor/core/devicecommands.h"
#include "monitor/devicetree.h"
#include "ui_mainframe.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

// The tree's context menu, the single-device commands and the name editor
// of the base-information table (the device page is
// app/mainframe_page.cpp).

namespace {

// One datagram through the session's link (port 6454) to the device's port
// 6454; nothing leaves the PC for a text that is no address (an offline
// placeholder).
void sendToDevice(ArtNetLink &link, const QString &ip, const QByteArray &datagram)
{
    QHostAddress to;
    if (NetUtil::parseIPv4(ip, &to))
        link.send(datagram, to);
}

// Gateway, rail-mount node and rail controller keep a clock.
bool hasClock(const QString &productType)
{
    return ProductTable::of(productType).clock;
}

// A command's item: the current one, or for the refresh and the time sync
// the device item of a port or buffer entry.
QTreeWidgetItem *commandItem(QTreeWidget *tree, bool parentOfEntry)
{
    if (tree->topLevelItemCount() == 0)
        return nullptr;
    QTreeWidgetItem *item = tree->currentItem();
    // Identify, factory reset and restart pass false: on a port or buffer entry they get null and
    // do nothing.
    if (item && item->parent())
        return parentOfEntry ? item->parent() : nullptr;
    return item;
}

} // namespace

void MainFrame::runMessageBox(QMessageBox &box)
{
    // The runner is made with the first box and used again for later ones.
    if (!messageBoxes)
        messageBoxes = std::make_shared<MessageBoxRunner>();
    messageBoxes->run(box);
}

bool MainFrame::askYesNo(const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, this);
    // Device names come from the network: never markup.
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(tr("Ja"));
    box.button(QMessageBox::No)->setText(tr("Nein"));
    // Every question asked here ends in something that cannot be undone
    // (a cleared list, a reset or restarted device): Return must not say yes.
    box.setDefaultButton(QMessageBox::No);
    runMessageBox(box);
    // Only the Yes button gives true; closing the box in another way counts as a refusal.
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

// The result is null once the device has left the list. It belongs to the lock passed in: the
// commands copy name and address from it and do not use the pointer after unlocking.
Device *MainFrame::deviceOfTreeItem(const DeviceList::Locked &locked, const QTreeWidgetItem *item)
{
    // Whatever text the item shows (a copy's edited name, a pending
    // address), the id it holds names its device.
    return locked.find(DeviceTree::idOf(item));
}

void MainFrame::ShowContextMenu(QPoint position)
{
    // No menu opens while a transfer runs; the refusal goes to the log.
    if (refuseDuringTransfer())
        return;
    QMenu menu(QStringLiteral("ContextMenu"), ui->Device_tree);
    fillContextMenu(&menu);
    // The actions and their connections belong to the menu and end with it.
    menu.exec(ui->Device_tree->viewport()->mapToGlobal(position));
}

void MainFrame::fillContextMenu(QMenu *menu)
{
    QMenu *add = menu->addMenu(tr("Eintrag hinzufügen"));
    // Each family pairs its models with the slot that inserts one. The slot receives the model's
    // position in the list, so the order matters: "Dravin WM" is third and calls insertDV(2).
    const struct
    {
        QString title;
        QStringList models;
        void (MainFrame::*slot)(int);
    } families[] = {
        {tr("Quennic hinzufügen"), {QStringLiteral("Quennic 1"), QStringLiteral("Quennic 2")}, &MainFrame::insertQN},
        {tr("QuennicPSU hinzufügen"),
         {QStringLiteral("QuennicPSU 1"), QStringLiteral("QuennicPSU 2")},
         &MainFrame::insertQNPSU},
        {tr("Dravin hinzufügen"),
         {QStringLiteral("Dravin 2"), QStringLiteral("Dravin 3"), QStringLiteral("Dravin WM")},
         &MainFrame::insertDV},
        {tr("Brontel hinzufügen"), {QStringLiteral("Brontel 1"), QStringLiteral("Brontel 2")}, &MainFrame::insertBL},
    };
    for (const auto &family : families) {
        QMenu *sub = add->addMenu(family.title);
        for (int i = 0; i < family.models.size(); ++i) {
            QAction *action = sub->addAction(family.models.at(i));
            // The action fires after this method has returned and the table is gone, so slot and
            // index are captured by value, not through the family.
            const auto slot = family.slot;
            connect(action, &QAction::triggered, this, [this, slot, i] { (this->*slot)(i); });
        }
    }
    connect(add->addAction(tr("QuennicRM hinzufügen")), &QAction::triggered, this, &MainFrame::insertRM);
    connect(add->addAction(tr("Caldrix hinzufügen")), &QAction::triggered, this, &MainFrame::insertCX);

    // The entries from here on act on an existing device; without a selection the menu offers only
    // the adding.
    const QList<QTreeWidgetItem *> selected = ui->Device_tree->selectedItems();
    if (selected.isEmpty())
        return;
    connect(menu->addAction(tr("Eintrag entfernen")), &QAction::triggered, this, &MainFrame::removeEntry);
    connect(menu->addAction(tr("Langname aktualisieren")), &QAction::triggered, this, &MainFrame::refreshLongname);
    QTreeWidgetItem *item = selected.first();
    if (item->parent())
        item = item->parent();
    // Stays false when the item's device is no longer listed, and the menu then goes without the
    // time sync.
    bool clock = false;
    {
        auto locked = deviceList.lock();
        if (const Device *device = deviceOfTreeItem(locked, item))
            clock = hasClock(device->getProduct_type());
    }
    if (clock) {
        connect(menu->addAction(tr("Systemzeit synchronisieren")), &QAction::triggered, this,
                &MainFrame::runTimeSync);
    }
}

// Composes a long name from the product type and, for a network node, its version data. For a
// maker product the result is stored in the device first; the packet then carries the short name,
// long name and location together.
void MainFrame::refreshLongname()
{
    QTreeWidgetItem *item = commandItem(ui->Device_tree, true);
    if (!item)
        return;
    // Copies that outlive the lock: sending and logging happen after its release, when the device
    // pointer must not be used any more.
    QString name;
    QString ip;
    QByteArray datagram;
    {
        auto locked = deviceList.lock();
        Device *device = deviceOfTreeItem(locked, item);
        if (!device)
            return;
        DeviceCommands::LongnameSource source;
        source.productType = device->getProduct_type();
        // For a device that is no NetworkNode the source keeps its defaults.
        if (const auto *node = qobject_cast<const NetworkNode *>(device)) {
            const DeviceInfo info = node->getDeviceInfo();
            source.componentInfo = info.getComponent_info();
            source.softwareVer = info.getSoftware_ver();
            source.boardVers = info.getBoard_vers();
            source.softwareDate = info.getSoftware_date();
        }
        const QString composed = DeviceCommands::composeLongname(source, device->getLongname());
        if (OemProductTable::isMakerProduct(source.productType)) {
            // Stored as it goes out: cut to fit beside the location.
            const QString fitted = DeviceCommands::fitLongname(composed, device->getLocation());
            device->setLongname(fitted);
            // In compare mode the copy follows, or it would differ from its device by this long
            // name alone.
            if (compare().isOn()) {
                // The device's own reference copy, found by its identity.
                if (const EditSession::CopyHandle copy = editSession.findFor(locked, *device))
                    copy->setLongname(fitted);
            }
        }
        name = device->getShortname();
        ip = device->getIP();
        // The long name is read back from the device: the fitted text for a maker product, the one
        // already stored for any other.
        datagram = ArtNet::buildArtAddressNames(name, device->getLongname(), device->getLocation(), nullptr,
                                                device->artAddressReceiver());
    }
    sendToDevice(session().link(), ip, datagram);
    appendLogLine(tr("Langname von ") + name + tr(" aktualisiert (") + ip + QLatin1Char(')'));
}

void MainFrame::runTimeSync()
{
    QTreeWidgetItem *item = commandItem(ui->Device_tree, true);
    if (!item)
        return;
    // Name and address are copied so that the question can be shown without the lock; slots that
    // run while the box is open may take it.
    QString name;
    QString ip;
    {
        auto locked = deviceList.lock();
        const Device *device = deviceOfTreeItem(locked, item);
        if (!device)
            return;
        name = device->getShortname();
        ip = device->getIP();
    }
    // A top-level box: it has no parent window.
    QMessageBox box(QMessageBox::Question, tr("Zeitsynchronisation"),
                    tr("Soll die Systemzeit von ") + name + tr(" mit diesem PC synchronisiert werden?"));
    box.setTextFormat(Qt::PlainText);
    // Kept to compare with the clicked button: closing the box or answering no gives another one,
    // and nothing is sent.
    QPushButton *yes = box.addButton(tr("Ja"), QMessageBox::AcceptRole);
    box.addButton(tr("Nein"), QMessageBox::RejectRole);
    runMessageBox(box);
    if (box.clickedButton() != yes)
        return;
    // The clock is read after the answer, so the time the box stayed open does not make the sent
    // time old.
    sendToDevice(session().link(), ip, DeviceCommands::artTimeSync(QDateTime::currentDateTime()));
    appendLogLine(tr("Systemzeit von ") + name + tr(" synchronisiert (") + ip + QLatin1Char(')'));
}

void MainFrame::on_Ident_btn_clicked()
{
    IdentifyController &identify = session().identify();
    // One button starts and stops: during a run a click ends it, before the current item is even
    // looked at.
    if (identify.isRunning()) {
        identify.stop();
        return;
    }
    QTreeWidgetItem *item = commandItem(ui->Device_tree, false);
    if (!item)
        return;
    IdentifyController::Target target;
    {
        auto locked = deviceList.lock();
        const Device *device = deviceOfTreeItem(locked, item);
        if (!device)
            return;
        target = IdentifyController::Target::of(*device);
    }
    identify.start(target);
}

// Disables, for the length of an identify, the widgets that could change the shown device or send
// it another command, and afterwards gives each the state it had. The Ident button itself stays
// usable, since it stops the run.
void MainFrame::showIdentifyRunning(bool running)
{
    if (running) {
        ui->Ident_btn->setText(QStringLiteral("Stop"));
        identifyWidgets.clear();
        for (QWidget *widget : std::initializer_list<QWidget *>{ui->Properties_btn, ui->Device_tree, ui->Default_btn,
                                                                ui->Reset_btn, ui->devlocation_cb, ui->devtype_cb,
                                                                ui->sort_cb}) {
            // The earlier state is recorded before the widget is disabled: a Reset button that was
            // already disabled comes back disabled.
            identifyWidgets.append({widget, widget->isEnabled()});
            widget->setEnabled(false);
        }
        if (ui->Cues_btn->isVisibleTo(this)) {
            // Remembers whether the button was enabled, so that one disabled before the run is not
            // enabled by its end.
            identifyDisabledCues = ui->Cues_btn->isEnabled();
            ui->Cues_btn->setEnabled(false);
        }
        ui->Ident_btn->setStyleSheet(QStringLiteral("background-color: #da5858;"));
        return;
    }
    ui->Ident_btn->setText(QStringLiteral("Ident"));
    for (const auto &[widget, enabled] : std::as_const(identifyWidgets))
        widget->setEnabled(enabled);
    // Must be empty before setMakerCommandsUsable below: setCommandUsable would otherwise find the
    // buttons in the list and change only the record, not the buttons.
    identifyWidgets.clear();
    // Another maker's node never gets the maker's commands.
    if (session().identify().target().receiver == ArtNet::Receiver::OtherMaker)
        setMakerCommandsUsable(false);
    if (ui->Cues_btn->isVisibleTo(this) && identifyDisabledCues)
        ui->Cues_btn->setEnabled(true);
    ui->Ident_btn->setStyleSheet(QString());
    // Its device left the list meanwhile: the page shows none.
    if (currentDeviceId().isNull())
        setButtonUsable(ui->Ident_btn, false);
}

void MainFrame::setMakerCommandsUsable(bool usable)
{
    setCommandUsable(ui->Default_btn, usable);
    setCommandUsable(ui->Reset_btn, usable);
}

// During an identify the button is disabled and has a record in identifyWidgets. The new state is
// then written to that record and takes effect when the run ends; without a record it goes to the
// button at once.
void MainFrame::setCommandUsable(QWidget *button, bool usable)
{
    // By reference, because the state has to change in the list itself.
    for (auto &[widget, enabled] : identifyWidgets) {
        if (widget == button) {
            // A button listed in unbuilt stays disabled after the run, even when usable is true.
            enabled = usable && !unbuilt.contains(button);
            return;
        }
    }
    setButtonUsable(button, usable);
}

void MainFrame::on_Default_btn_clicked()
{
    askAndSendCommand(true);
}

void MainFrame::on_Reset_btn_clicked()
{
    askAndSendCommand(false);
}

// Shared path of factory reset and restart. Name and address are copied before the question, so
// the command goes to the address the user confirmed, even if the list changes while the box is
// open.
void MainFrame::askAndSendCommand(bool factoryReset)
{
    QTreeWidgetItem *item = commandItem(ui->Device_tree, false);
    if (!item)
        return;
    QString name;
    QString ip;
    bool maker = false;
    {
        auto locked = deviceList.lock();
        const Device *device = deviceOfTreeItem(locked, item);
        if (!device)
            return;
        name = device->getShortname();
        ip = device->getIP();
        maker = device->isMakerDevice();
    }
    if (!maker) {
        // On a standard node these codes set its fail-safe behaviour.
        appendLogLine(tr("Befehl nicht gesendet: %1 (%2) ist kein Gerät des Herstellers.").arg(name, ip));
        return;
    }
    const QString title = factoryReset ? tr("Gerät auf Werkseinstellungen zurücksetzen") : tr("Gerät neu starten");
    const QString closing = factoryReset ? tr(") wirklich auf Werkseinstellungen zurückgesetzt werden?")
                                         : tr(") jetzt neu gestartet werden?");
    if (!askYesNo(title, tr("Soll das Gerät ") + name + QStringLiteral(" (") + ip + closing))
        return;
    sendToDevice(session().link(), ip,
                 ArtNet::buildArtAddress(factoryReset ? ArtNet::CmdFactoryReset : ArtNet::CmdRestart));
    const QString done = factoryReset ? tr(" auf Werkseinstellungen zurückgesetzt. (") : tr(" neu gestartet. (");
    appendLogLine(tr("Gerät ") + name + done + ip + QLatin1Char(')'));
}

// Hands an edit of a name cell to the edit session and acts on the outcome: ignored, put back, too
// long, or applied to the device's editable copy. Rows 0, 1 and 2 are the long name, the short
// name and the location, the same order as in the arrays below.
void MainFrame::on_BaseInfo_table_cellChanged(int row, int column)
{
    QTableWidget *table = ui->BaseInfo_table;
    if (fillingUi || restoringBaseInfo || row < 0 || row > 2 || column != 1)
        return;
    // Only the user's edit counts: the cell's editor is open while it
    // commits. Writes by code (page fill, Discard, dialogs) pass by.
    if (!table->indexWidget(table->model()->index(row, column)))
        return;
    QTableWidgetItem *cell = table->item(row, column);
    QTreeWidgetItem *item = ui->Device_tree->currentItem();
    if (!cell || !item)
        return;
    const QString value = cell->text();
    // Read before the item can be renamed below, so the log names the entry as it stood when the
    // user typed.
    const QString treeText = item->text(0);

    // Both cells go along whichever row was edited, because long name and location share 61
    // characters: a long name of 40 leaves 21 for the location.
    const QTableWidgetItem *longCell = table->item(0, 1);
    const QTableWidgetItem *locationCell = table->item(2, 1);
    // The lambda is given the lock to look the device up under, so this method takes none around
    // the call.
    const EditSession::NameEdit edit = editSession.editName(
        [item](const DeviceList::Locked &locked) { return deviceOfTreeItem(locked, item); }, row, value,
        longCell ? longCell->text() : QString(), locationCell ? locationCell->text() : QString(), compare().isOn());
    const auto restore = [&] {
        // A refused text gives way to what the page shows (what an Update
        // sent until the device reports it), not to an older value.
        QString shown[3] = {edit.stored[0], edit.stored[1], edit.stored[2]};
        const DeviceId id = currentDeviceId();
        {
            auto locked = deviceList.lock();
            const PageSource::Shown page = pageSource.compose(locked, id);
            // Without a device on the page the stored texts that came with the edit are put back.
            if (page.device) {
                shown[0] = page.device->getLongname();
                shown[1] = page.device->getShortname();
                shown[2] = page.device->getLocation();
            }
        }
        // setText emits cellChanged again, and the cell's editor can still be open, so the editor
        // test above would let it through. The flag keeps the restored text from being taken as a
        // new edit.
        restoringBaseInfo = true;
        for (int r : edit.restore) {
            if (QTableWidgetItem *c = table->item(r, 1))
                c->setText(shown[r]);
        }
        restoringBaseInfo = false;
    };
    switch (edit.outcome) {
    case EditSession::NameEdit::Ignored:
        return;
    case EditSession::NameEdit::Restored:
        restore();
        // Without a refusal text the cells are put back silently.
        if (!edit.refusal.isEmpty()) {
            const QString fields[] = {tr("Langname"), tr("Kurzname"), tr("Standort")};
            appendLogLine(tr("%1: %2 nicht übernommen. %3").arg(treeText, fields[row], edit.refusal));
        }
        return;
    // The cells are put back after the box closes, so they get what the page shows by then.
    case EditSession::NameEdit::TooLong: {
        QMessageBox box(QMessageBox::Warning, tr("Zu viele Zeichen"),
                        tr("Langname und Standort dürfen zusammen nur 61 Zeichen enthalten."), QMessageBox::Ok, this);
        runMessageBox(box);
        restore();
        return;
    }
    case EditSession::NameEdit::Applied:
        break;
    }
    const EditSession::CopyHandle &copy = edit.copy;
    // One line for what happened: a name set back to the device's own
    // leaves nothing pending for it, and the log says so instead of a
    // second "… wurde angepasst.".
    const bool pending = presentPendingChanges(copy, PendingEdit::Names);
    if (pending)
        appendLogLine(EditSession::editedLine(treeText));

    // The tree text consists of short name and address; an edit of the long name or location
    // leaves it alone.
    if (row == 1)
        item->setText(0, Device::treeKeyOf(copy->getShortname(), edit.address));
    // Uses the name now in the copy: after a short name was set back, treeText would still show
    // the one given up.
    if (!pending)
        appendLogLine(tr("%1: Änderung zurückgenommen, nichts vorgemerkt.")
                          .arg(Device::treeKeyOf(copy->getShortname(), edit.address)));
}
