/*
 * Carries user input on the port widgets into the editable copy of the selected device. The
 * checkbox and edit handlers fetch that copy, let the QuennicPorts helpers change it, bring the
 * widgets into line and end in finishPortEdit, which also receives edits that changed nothing. The
 * port buttons start from a snapshot, run a modal dialog and write an accepted result into the
 * copy, fetched again after the dialog. While fillingUi is set, the checkbox and edit handlers
 * return at once, so values put on the page by the program are not taken for user edits.
 */
#include "app/mainframe.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "monitor/devicetree.h"
#include "pages/core/bufferpage.h"
#include "pages/core/quennicports.h"
#include "pages/portdialogs.h"
#include "ui_mainframe.h"

#include <QTreeWidget>

// Port page of the four-port nodes and buffer page of the rail controller:
// every edit changes the device's editable copy and shows it as pending.

namespace {

// Ports outside 1 to 4 give null. The caller also expects null for a valid port and then starts
// the dialog from a default PSUSetup.
PSUSetup *supplyRecord(const QuennicPSU &psu, int port)
{
    switch (port) {
    case 1: return psu.getPSU1();
    case 2: return psu.getPSU2();
    case 3: return psu.getPSU3();
    case 4: return psu.getPSU4();
    default: return nullptr;
    }
}

// Counterpart of supplyRecord with the same port numbers; a port outside 1 to 4 stores nothing.
// The setters get the address of the caller's record.
void setSupplyRecord(QuennicPSU &psu, int port, const PSUSetup &record)
{
    switch (port) {
    case 1: psu.setPSU1(&record); break;
    case 2: psu.setPSU2(&record); break;
    case 3: psu.setPSU3(&record); break;
    case 4: psu.setPSU4(&record); break;
    default: break;
    }
}

} // namespace

// Handles a tick or untick of a port box. Qt reports 0 for unticked, 2 for ticked and 1 for
// partially ticked; 1 switches nothing but still passes through finishPortEdit.
void MainFrame::quennicPortSwitch(int port, int state)
{
    if (fillingUi)
        return;
    QLineEdit *edits[] = {ui->Uni1_edit, ui->Uni2_edit, ui->Uni3_edit, ui->Uni4_edit};
    // Ports count from 1 and the array from 0, so port 4 is edits[3]. There is no range check:
    // callers must pass 1 to 4.
    QLineEdit *edit = edits[port - 1];
    if (state == 0)
        edit->setText(QStringLiteral("0"));
    Device *copy = portPageCopy();
    QuennicPorts::SwitchOutcome outcome;
    if (copy && (state == 0 || state == 2))
        outcome = QuennicPorts::switchPort(*copy, port, state == 2);
    if (outcome.shown)
        edit->setText(QString::number(*outcome.shown));
    finishPortEdit(copy, outcome.changed);
}

// Takes a finished universe text in three steps: leave an untouched switched-off port alone,
// correct the text and the tick, then store what the edit shows after the correction.
void MainFrame::quennicUniverseEdit(int port)
{
    if (fillingUi)
        return;
    QLineEdit *edits[] = {ui->Uni1_edit, ui->Uni2_edit, ui->Uni3_edit, ui->Uni4_edit};
    QCheckBox *boxes[] = {ui->Port1_check, ui->Port2_check, ui->Port3_check, ui->Port4_check};
    QLineEdit *edit = edits[port - 1];
    QCheckBox *box = boxes[port - 1];
    // Read before anything below ticks the box, because the test for an untouched port needs the
    // state the user saw.
    const bool startedOff = !box->isChecked();
    Device *copy = portPageCopy();
    if (!copy) {
        finishPortEdit(nullptr, false);
        return;
    }
    // An unticked port shows "0" also where 0 is a universe, and a port the
    // page does not fill keeps an empty edit: leaving either as it is must
    // not switch the port on. Any other text is checked.
    const QString text = edit->text();
    // Setting the text by program clears isModified, so an empty edit that is not modified was
    // left alone, while one the user emptied goes on to the check.
    if (startedOff && (text == QLatin1String("0") || (text.isEmpty() && !edit->isModified()))) {
        finishPortEdit(copy, false);
        return;
    }
    const PortBlocks::UniverseRange range = QuennicPorts::editRange(*copy, port);
    // The tick is brought into line with the copy before the text is judged. This way a later
    // setChecked(false) is a real change and raises the signal that runs the port switch.
    if (QuennicPorts::outputOnWithoutUniverse(*copy, port))
        setCheckedQuietly(box, true);
    switch (QuennicPorts::checkText(edit->text(), range)) {
    case QuennicPorts::TextCheck::Zero:
        edit->setText(QStringLiteral("0"));
        // Switching off runs the port switch, which takes the port out of
        // service on the same copy.
        if (range.minimum == 1)
            box->setChecked(false);
        break;
    case QuennicPorts::TextCheck::One:
        edit->setText(QStringLiteral("1"));
        // Quietly: the switch would replace the universe just decided.
        setCheckedQuietly(box, true);
        break;
    case QuennicPorts::TextCheck::Keep:
        break;
    }
    // Reads the edit again instead of using text, which still holds the uncorrected input: after
    // the One case the edit shows "1", and that is the value to store.
    const QuennicPorts::StoreOutcome stored =
        QuennicPorts::storeUniverse(*copy, port, QuennicPorts::textUniverse(edit->text()));
    if (stored.tick)
        setCheckedQuietly(box, true);
    finishPortEdit(copy, stored.changed);
}

// Ticks and unticks change the RDM setting in the copy. The partial state 1 is turned away before
// a copy is fetched.
void MainFrame::quennicRdmSwitch(int port, int state)
{
    if (fillingUi)
        return;
    if (state != 0 && state != 2) {
        finishPortEdit(nullptr, false);
        return;
    }
    Device *copy = portPageCopy();
    const bool changed = copy && QuennicPorts::setRdm(*copy, port, state == 2);
    finishPortEdit(copy, changed);
}

// Runs the advanced dialog for one port. Quennic3 devices are edited as one PortConfig record and
// return early; other Quennic devices are edited as a block of port bytes, with a supply record
// for some outputs.
void MainFrame::quennicPortButton(int port)
{
    // The buttons sit on the page of a device's "Portkonfiguration" entry.
    const QTreeWidgetItem *item = ui->Device_tree->currentItem();
    // The key belongs to the device entry, which is the parent of the selected page entry; a
    // top-level item has no device above it.
    if (!item || !item->parent())
        return;
    const DeviceKey key = keyOfItem(item->parent());
    if (key.isNull())
        return;
    QLineEdit *edits[] = {ui->Uni1_edit, ui->Uni2_edit, ui->Uni3_edit, ui->Uni4_edit};
    QCheckBox *boxes[] = {ui->Port1_check, ui->Port2_check, ui->Port3_check, ui->Port4_check};
    QCheckBox *rdms[] = {ui->RDM1_check, ui->RDM2_check, ui->RDM3_check, ui->RDM4_check};
    // The ticks are set quietly so that the switch handlers do not run and change the copy a
    // second time. setText needs no such care, since it does not raise editingFinished.
    const auto showWidgets = [&](const QuennicPorts::PortWidgets &w) {
        setCheckedQuietly(boxes[port - 1], w.enabled);
        edits[port - 1]->setText(QString::number(w.shown));
        setCheckedQuietly(rdms[port - 1], w.rdm);
    };

    // What the dialog starts from: the device's copy, else the listed device
    // read under the lock.
    std::unique_ptr<Device> snapshot;
    {
        // The lock lasts only for this block. The snapshot is a clone, so the modal dialog can run
        // without holding the device list.
        auto locked = deviceList.lock();
        const Device *source = nullptr;
        if (const EditableCopies::Entry *entry = editableCopies.find(key)) {
            source = entry->copy.get();
        } else if (Device *live = EditableCopies::liveDevice(locked, key)) {
            // The key alone found no copy, so the search is repeated with the live device; pending
            // edits win over the listed state here too.
            const EditableCopies::Entry *entry = editableCopies.findFor(*live);
            source = entry ? entry->copy.get() : live;
        }
        if (!source)
            return;
        snapshot.reset(cloneDevice(source));
    }
    if (!snapshot)
        return;

    if (qobject_cast<Quennic3 *>(snapshot.get())) {
        auto *third = qobject_cast<Quennic3 *>(portPageCopyForKey(key));
        const QList<PortConfig *> records = third ? third->getPortConfig() : QList<PortConfig *>();
        // The list may be shorter than the port number or hold null entries: port 4 needs at least
        // four records and a non-null records[3].
        if (port > records.size() || !records[port - 1])
            return;
        PortDialogs::RecordRequest request;
        request.record = *records[port - 1];
        request.recordIndex = port - 1;
        request.port = port;
        request.newFirmware = true;
        request.multimerge = false;
        request.universeTable = third->getUniversetable();
        request.inputMask = QuennicPorts::inputMask(*third);
        request.ranging = 0;
        request.device = editableCopies.share(third);
        request.portLease = portLeaseAccess(this, [this] { return leasePort(); });
        const PortDialogs::RecordResult result = portDialogRunner().advancedRecord(this, request);
        if (!result.accepted)
            return;
        // The device's copy as it stands after the dialog.
        third = qobject_cast<Quennic3 *>(portPageCopyForKey(key));
        // The records are fetched and checked again, because pointers taken before the dialog need
        // not belong to the copy as it stands now.
        const QList<PortConfig *> now = third ? third->getPortConfig() : QList<PortConfig *>();
        if (port > now.size() || !now[port - 1])
            return;
        // The patch editor writes its flags into the copy, never into the
        // dialog's duplicate: they stay as the copy holds them.
        const qint32 patchFlags = now[port - 1]->getPatchflags();
        *now[port - 1] = result.record;
        // The assignment above replaced the whole record, flags included, so the saved flags have
        // to be put back after it.
        now[port - 1]->setPatchflags(patchFlags);
        showWidgets(QuennicPorts::recordWidgets(result.record));
        // A QList of PortConfig pointers does not convert to one of const pointers, so it is
        // copied. It is built after the assignment and therefore lists the accepted record.
        QList<const PortConfig *> listed;
        for (const PortConfig *record : now)
            listed.append(record);
        third->setUniversetable(UniverseTable::releaseUnlisted(result.universeTable, listed));
        presentPendingChanges(third, PendingEdit::Settings);
        return;
    }

    const auto *quennic = qobject_cast<const Quennic *>(snapshot.get());
    if (!quennic)
        return;
    const bool input = QuennicPorts::inputDirection(*quennic, port);
    // Only outputs can have a supply record; an input skips the variant test.
    const bool supply = !input && QuennicPorts::supplyVariant(*quennic, port);
    const QString protocol = QuennicPorts::protocolOf(*quennic);
    PortDialogs::BlockRequest request;
    request.portBytes = input ? quennic->getPorts_In() : quennic->getPorts_Out();
    // Supply outputs are passed to the dialog as port + 4, so port 2 goes in as 6. Results are
    // still stored under the plain port number.
    request.port = supply ? port + 4 : port;
    request.input = input;
    request.protocol = protocol;
    if (supply) {
        // A duplicate: the dialog never writes a record the window holds.
        const PSUSetup *record = supplyRecord(*qobject_cast<const QuennicPSU *>(quennic), port);
        request.supply = record ? *record : PSUSetup();
    }
    request.newFirmware = QuennicPorts::newFirmware(*quennic);
    // Taken from the page, not from the device: the dialog offers what the RDM box currently
    // allows.
    request.rdmSupport = rdms[port - 1]->isEnabled();
    request.networkMerge = QuennicPorts::networkMerge(*quennic, input);
    const PortDialogs::BlockResult result = portDialogRunner().advancedPort(this, request);
    if (!result.accepted)
        return;
    showWidgets(QuennicPorts::blockWidgets(result.portBytes, port, input, protocol,
                                           QuennicPorts::firmwareOf(*quennic)));
    auto *copy = qobject_cast<Quennic *>(portPageCopyForKey(key));
    if (!copy)
        return;
    // Only the block of the edited direction is written back; the other direction's bytes stay as
    // the copy holds them.
    if (input)
        copy->setPorts_In(result.portBytes);
    else
        copy->setPorts_Out(result.portBytes);
    // Without a supply record in the result, the one in the copy stays.
    if (supply && result.supply) {
        if (auto *psu = qobject_cast<QuennicPSU *>(copy))
            setSupplyRecord(*psu, port, *result.supply);
    }
    presentPendingChanges(copy, PendingEdit::Settings);
}

// The names of these handlers follow the on_object_signal pattern that Qt's connectSlotsByName
// matches, so a widget and its handler have to be renamed together.
void MainFrame::on_Port1_check_stateChanged(int state)
{
    quennicPortSwitch(1, state);
}

void MainFrame::on_Port2_check_stateChanged(int state)
{
    quennicPortSwitch(2, state);
}

void MainFrame::on_Port3_check_stateChanged(int state)
{
    quennicPortSwitch(3, state);
}

void MainFrame::on_Port4_check_stateChanged(int state)
{
    quennicPortSwitch(4, state);
}

// editingFinished comes on Return or loss of focus, not on each keystroke, so half-typed numbers
// are not checked.
void MainFrame::on_Uni1_edit_editingFinished()
{
    quennicUniverseEdit(1);
}

void MainFrame::on_Uni2_edit_editingFinished()
{
    quennicUniverseEdit(2);
}

void MainFrame::on_Uni3_edit_editingFinished()
{
    quennicUniverseEdit(3);
}

void MainFrame::on_Uni4_edit_editingFinished()
{
    quennicUniverseEdit(4);
}

void MainFrame::on_RDM1_check_stateChanged(int state)
{
    quennicRdmSwitch(1, state);
}

void MainFrame::on_RDM2_check_stateChanged(int state)
{
    quennicRdmSwitch(2, state);
}

void MainFrame::on_RDM3_check_stateChanged(int state)
{
    quennicRdmSwitch(3, state);
}

void MainFrame::on_RDM4_check_stateChanged(int state)
{
    quennicRdmSwitch(4, state);
}

void MainFrame::on_Port1_btn_clicked()
{
    quennicPortButton(1);
}

void MainFrame::on_Port2_btn_clicked()
{
    quennicPortButton(2);
}

void MainFrame::on_Port3_btn_clicked()
{
    quennicPortButton(3);
}

void MainFrame::on_Port4_btn_clicked()
{
    quennicPortButton(4);
}

// One slot serves the buffer edits: the object name of the sender tells which buffer and field it
// stands for. A sender that is no line edit, or whose name does not parse, is ignored.
void MainFrame::Bufferchange()
{
    if (fillingUi)
        return;
    const auto *edit = qobject_cast<const QLineEdit *>(sender());
    const std::optional<BufferPage::BufferEdit> target =
        edit ? BufferPage::parseEditName(edit->objectName()) : std::nullopt;
    if (!target)
        return;
    Device *copy = portPageCopy();
    bool changed = false;
    // qobject_cast passes null through, so a missing copy and a device of another type both end
    // with changed still false.
    if (auto *controller = qobject_cast<Caldrix *>(copy)) {
        const QList<PortConfig *> buffers = controller->getBuffer();
        // Buffer numbers count from 1: buffer 1 is buffers[0]. The size test keeps a name with a
        // higher number from reading past the list.
        if (target->buffer <= buffers.size() && buffers[target->buffer - 1])
            changed = BufferPage::apply(*buffers[target->buffer - 1], target->field, edit->text());
    }
    finishPortEdit(copy, changed);
}
