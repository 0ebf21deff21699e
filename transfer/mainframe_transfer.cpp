/*
 * Carries pending edits to the devices over UDP and brings the entries, the device list, the tree
 * and the shown page in line with what went out. sendDeviceConfig takes one entry at a time: it
 * snapshots the listed device, has planEntry work out the packets, sends them, then clears or
 * keeps the entry's marks. Between two packets transferWait runs a nested event loop, so other
 * handlers can run mid-transfer; the transferRunning flag holds them off. The device list is read
 * and written only under its lock, which is never held across a send or a wait.
 */
#include "app/mainframe.h"

#include "model/wire/artaddress.h"
#include "model/devices/clone.h"
#include "model/discovery/netutil.h"
#include "model/net/artnetlink.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "transfer/core/bussettingspacket.h"
#include "transfer/core/dimmersettingspacket.h"
#include "transfer/core/portsettingspacket.h"
#include "transfer/core/settingsdiffer.h"
#include "ui_mainframe.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>

// Configuration transfer: Update sends every pending entry what its marks
// ask for (names by ArtAddress, the maker's settings packet), moves a
// device that took a new address, and keeps what could not be sent pending.

void MainFrame::on_Update_btn_clicked()
{
    if (refuseDuringTransfer())
        return;
    QList<Device *> copies;
    // Only raw pointers are collected here; sendDeviceConfig looks each one up again before using
    // it.
    for (const EditableCopies::Entry &entry : editableCopies.entries())
        copies.append(entry.copy.get());
    sendDeviceConfig(copies);
    if (editableCopies.isEmpty())
        resetPendingChanges();
    else
        refreshPendingLabel();
}

// Between setting and clearing the running flag, the loop is left only by continue or break, so
// the flag is cleared on each path. A new early return in that stretch would leave the page and
// buttons disabled.
void MainFrame::sendDeviceConfig(QList<Device *> devices)
{
    if (refuseDuringTransfer())
        return;
    setTransferRunning(true);
    appendLogLine(tr("Gerätedaten werden übertragen..."));
    sentRecords.clear();
    QList<DeviceKey> dropped;

    for (Device *device : std::as_const(devices)) {
        // Looked up afresh on each pass, because events handled during an earlier entry's wait may
        // have changed the entries; a pointer that no longer has one is skipped.
        const EditableCopies::Entry *entry = editableCopies.findCopy(device);
        if (!entry)
            continue;
        // Key, copy and marks are taken out of the entry, since the wait below lets other code
        // run. The shared pointer keeps the copy alive even if its entry goes meanwhile.
        const DeviceKey key = entry->key;
        const std::shared_ptr<Device> copy = entry->copy;
        const bool namesEdited = entry->namesEdited;
        const bool settingsEdited = entry->settingsEdited;
        // The plan reads a snapshot: the poll thread may write the listed
        // device at any time.
        std::unique_ptr<Device> live;
        {
            // The lock covers just the lookup and the clone. When the device is not listed, live
            // stays null and planEntry withholds the settings.
            auto locked = deviceList.lock();
            if (Device *listed = EditableCopies::liveDevice(locked, key))
                live.reset(cloneDevice(listed));
        }
        Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), namesEdited, settingsEdited, transferWaits);

        bool failed = false;
        // A failed datagram does not stop the ones after it, but a single failure is enough to
        // keep all marks of the entry and to hold back the second packet.
        for (const Transfer::Datagram &datagram : plan.datagrams) {
            QHostAddress to;
            if (!NetUtil::parseIPv4(datagram.destination, &to)
                || !ArtNetLink::shared().send(datagram.bytes, to))
                failed = true;
        }
        for (const QString &line : plan.logLines)
            appendLogLine(line);
        // Stands for the second packet of whichever kind, ports, dimmer or bus, not for ports
        // alone.
        bool portsLeft = false;
        if (!failed && !plan.second.bytes.isEmpty()) {
            // The device applies its settings (and takes its new address)
            // before the second packet; nothing holds port 6454 meanwhile.
            if (plan.waitMs > 0 && !transferWait(plan.waitMs)) {
                portsLeft = true;
                // Emptying the bytes makes plan.sends() answer false for this part, so the record
                // below does not claim a packet that never left.
                plan.second.bytes.clear();
            } else {
                QHostAddress to;
                if (!NetUtil::parseIPv4(plan.second.destination, &to)
                    || !ArtNetLink::shared().send(plan.second.bytes, to)) {
                    appendLogLine(tr("%1: nicht gesendet, das Senden ist fehlgeschlagen.").arg(copy->treeKey()));
                    portsLeft = true;
                    plan.second.bytes.clear();
                }
            }
        }
        if (failed) {
            // Nothing counts as sent; the entry keeps its marks.
            appendLogLine(tr("%1: nicht gesendet, das Senden ist fehlgeschlagen.").arg(copy->treeKey()));
            continue;
        }

        Transfer::SentRecord record;
        record.key = key;
        // A clone, so later edits of the copy cannot alter the record. It is taken before
        // applyAddressMove and therefore still holds the old address.
        record.snapshot = std::shared_ptr<const Device>(cloneDevice(copy.get()));
        record.names = plan.sends(Transfer::Datagram::Part::Names);
        record.settings = plan.sends(Transfer::Datagram::Part::Settings);
        record.ports = plan.sends(Transfer::Datagram::Part::Ports);
        record.dimmer = plan.sends(Transfer::Datagram::Part::Dimmer);
        record.bus = plan.sends(Transfer::Datagram::Part::Bus);

        DeviceKey current = key;
        // Reached only when the first datagrams went out, so the settings packet with the new
        // address has been sent. From here on the entry is known by its new key, and the record,
        // the marks and the dropped list must use that one.
        if (!plan.movedTo.isEmpty()) {
            applyAddressMove(key, plan.movedTo);
            current = DeviceKey{plan.movedTo, key.mac};
            record.key = current;
        }
        if (record.names || record.settings || record.ports || record.dimmer || record.bus)
            sentRecords.append(record);

        const bool namesLeft = namesEdited && !plan.namesDone;
        // A missing second packet keeps the settings mark although the settings packet went.
        // Example: names and settings were edited and the wait is cut short; namesLeft is false,
        // settingsLeft is true, and the next Update plans the settings again.
        const bool settingsLeft = settingsEdited && (!plan.settingsDone || portsLeft);
        if (namesLeft || settingsLeft || compareMode)
            // Compare mode: the entry is the device's reference and stays.
            editableCopies.setMarks(current, namesLeft, settingsLeft);
        else if (editableCopies.drop(current))
            dropped.append(current);
        // Entries not yet reached keep their marks untouched.
        if (closeAfterTransfer)
            break;
    }

    bool checking = false;
    for (const Transfer::SentRecord &record : std::as_const(sentRecords)) {
        const unsigned parts = (record.names ? ReadBack::Names : 0u) | (record.settings ? ReadBack::Settings : 0u)
            | (record.ports ? ReadBack::Ports : 0u) | (record.dimmer ? ReadBack::Dimmer : 0u)
            | (record.bus ? ReadBack::Bus : 0u);
        // The call stands left of the || on purpose: the other way round, the first true result
        // would short-circuit and later devices would get no read-back.
        checking = recordReadBack(record.key, record.snapshot, parts) || checking;
    }
    // The wait is announced only when a read-back was really recorded.
    appendLogLine(checking ? tr("Übertragen der Gerätedaten beendet. Warte auf Rückmeldung...")
                           : tr("Übertragen der Gerätedaten beendet."));
    setTransferRunning(false);
    if (closeAfterTransfer) {
        closeAfterTransfer = false;
        // The close is queued to run from the event loop after this function has returned; the
        // page refill is pointless then and is skipped.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    refillPageAfterTransfer(dropped);
}

// A port row under a device counts as its device: a selected child is replaced by its parent.
// Without a selection the key is null.
DeviceKey MainFrame::currentDeviceKey()
{
    QTreeWidgetItem *item = ui->Device_tree->currentItem();
    if (item && item->parent())
        item = item->parent();
    return item ? DeviceTree::keyOf(item) : DeviceKey();
}

bool MainFrame::editingBaseInfo() const
{
    const QTableWidget *table = ui->BaseInfo_table;
    // A widget sitting on the value cell of one of the first three rows is taken as an edit in
    // progress.
    for (int row = 0; row < 3; ++row) {
        if (table->indexWidget(table->model()->index(row, 1)))
            return true;
    }
    // A value being typed on a port page counts as well.
    const QWidget *focus = QApplication::focusWidget();
    // The spin box is tested apart from the line edit because it takes the focus for its inner
    // line edit. Other focused widgets, such as a button, do not count.
    return focus && ui->DynamicScreen->isAncestorOf(focus)
           && (qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QAbstractSpinBox *>(focus));
}

// Acts only when the shown device's entry was dropped, as its page then changes from the copy to
// the listed device. The page is refilled at once and a second refill is armed for when a fresh
// reply has come in.
void MainFrame::refillPageAfterTransfer(const QList<DeviceKey> &dropped)
{
    const DeviceKey key = currentDeviceKey();
    if (key.isNull() || !dropped.contains(key))
        return;
    {
        auto locked = deviceList.lock();
        // The cycle serial marks the end of the transfer; runPageRefill measures the freshness of
        // replies against it. It is armed even if an edit prevents the immediate refill.
        transferRefill = PageRefill{key, locked.cycleSerial()};
    }
    if (!editingBaseInfo())
        refillCurrentPage();
}

void MainFrame::refillCurrentPage()
{
    // The port pages keep the group or row they show (Discard and the
    // end of a transfer).
    pageRefill = true;
    // Calls the selection handler directly, since the selection itself has not changed and no
    // signal would come. The flag is valid only during this synchronous call.
    on_Device_tree_currentItemChanged(ui->Device_tree->currentItem(), nullptr);
    pageRefill = false;
}

// Carries out the armed refill once. While the device is listed without a fresh reply the request
// stays armed; if it is no longer listed the request lapses.
void MainFrame::runPageRefill()
{
    if (!transferRefill || transferRunning)
        return;
    bool listed = false;
    bool fresh = false;
    {
        auto locked = deviceList.lock();
        if (const Device *live = EditableCopies::liveDevice(locked, transferRefill->key)) {
            listed = true;
            // Decoded two cycles on: a reply that waited in the socket
            // from before the transfer's end does not count.
            fresh = ReadBack::isFresh(locked.freshReplies(live).artPollReply, transferRefill->mark);
        }
    }
    if (listed && !fresh)
        return;
    // The key is copied first because reset() destroys it. Resetting before the checks means that
    // another selection or a running edit uses the request up instead of postponing it.
    const DeviceKey key = transferRefill->key;
    transferRefill.reset();
    if (!listed || currentDeviceKey() != key || editingBaseInfo())
        return;
    refillCurrentPage();
}

// Waits while events keep being handled, so the window stays responsive. False means the window is
// to close and the caller must not send the second packet.
bool MainFrame::transferWait(int ms)
{
    if (closeAfterTransfer)
        return false;
    // QTimer runs on the monotonic clock: a change of the time of day
    // neither stretches nor cuts the wait.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    // Lets other code end the wait early. The loop lives on this stack frame, so the pointer must
    // be cleared as soon as exec() returns.
    transferWaitLoop = &loop;
    loop.exec();
    transferWaitLoop = nullptr;
    return !closeAfterTransfer;
}

// The argument is an editable copy, not a listed device; null or a pointer without an entry gives
// false. The lock is held through the comparison because the listed device is read in place here,
// without a clone.
bool MainFrame::settingsDiffer(Device *device)
{
    const EditableCopies::Entry *entry = device ? editableCopies.findCopy(device) : nullptr;
    if (!entry)
        return false;
    auto locked = deviceList.lock();
    return SettingsPacket::settingsDiffer(*entry->copy, EditableCopies::liveDevice(locked, entry->key));
}

bool MainFrame::portsDiffer(Device *device)
{
    const EditableCopies::Entry *entry = device ? editableCopies.findCopy(device) : nullptr;
    if (!entry)
        return false;
    auto locked = deviceList.lock();
    return PortSettingsPacket::portsDiffer(*entry->copy, EditableCopies::liveDevice(locked, entry->key));
}

bool MainFrame::gatewayPortsDiffer(Device *device)
{
    const EditableCopies::Entry *entry = device ? editableCopies.findCopy(device) : nullptr;
    if (!entry)
        return false;
    auto locked = deviceList.lock();
    return PortSettingsPacket::gatewayPortsDiffer(*entry->copy, EditableCopies::liveDevice(locked, entry->key));
}

// The order matters: the copy is found before rekey, and the listed device before setIP, because
// both lookups use the old key. With the new address in force, the requested one is cleared in
// both objects.
void MainFrame::applyAddressMove(const DeviceKey &from, const QString &newAddress)
{
    const DeviceKey to{newAddress, from.mac};
    QString shortname;
    if (const EditableCopies::Entry *entry = editableCopies.find(from)) {
        shortname = entry->copy->getShortname();
        entry->copy->setIP(newAddress);
        entry->copy->setNew_IP(QString());
    }
    editableCopies.rekey(from, to);

    DeviceRow row;
    bool listed = false;
    {
        auto locked = deviceList.lock();
        // The entry's own device only: every placeholder shares "mac unknown".
        if (Device *live = EditableCopies::liveDevice(locked, from)) {
            live->setIP(newAddress);
            live->setNew_IP(QString());
            // The row is filled under the lock so that the tree can be updated after its release.
            row = DeviceRow::of(*live);
            listed = true;
        }
    }
    if (!listed)
        return;
    // Passes the membership on only if the old key had it; a device not yet announced stays so.
    if (announcedDevices.remove(from))
        announcedDevices.insert(to);
    DeviceTree *tree = DeviceTree::of(ui->Device_tree);
    // The item still carries the old key until tie() gives it the new row, so it is searched by
    // the old one.
    if (QTreeWidgetItem *item = tree->find(from)) {
        tree->tie(item, row);
        if (!shortname.isEmpty())
            item->setText(0, DeviceKeys::treeKey(shortname, newAddress));
    }
}

// True means refused, with a log line, and the caller must return at once.
bool MainFrame::refuseDuringTransfer()
{
    if (!transferRunning)
        return false;
    appendLogLine(tr("Während der Übertragung der Gerätedaten nicht möglich."));
    return true;
}

// The flag guards handlers that run during the nested wait; disabling the widgets alone would not
// stop direct calls such as sendDeviceConfig.
void MainFrame::setTransferRunning(bool running)
{
    transferRunning = running;
    ui->DynamicScreen->setEnabled(!running);
    ui->Update_btn->setEnabled(!running);
    ui->Discard_btn->setEnabled(!running);
}


bool MainFrame::dimmerSettingsDiffer(Device *device)
{
    const EditableCopies::Entry *entry = device ? editableCopies.findCopy(device) : nullptr;
    if (!entry)
        return false;
    auto locked = deviceList.lock();
    return DimmerSettingsPacket::dimmerSettingsDiffer(*entry->copy, EditableCopies::liveDevice(locked, entry->key));
}

bool MainFrame::busSettingsDiffer(Device *device)
{
    const EditableCopies::Entry *entry = device ? editableCopies.findCopy(device) : nullptr;
    if (!entry)
        return false;
    auto locked = deviceList.lock();
    return BusSettingsPacket::busSettingsDiffer(*entry->copy, EditableCopies::liveDevice(locked, entry->key));
}
