/*
 * Maps six rows of port widgets onto the ports of the shown group and writes edits into the
 * device's editable copy. Which port a slot means depends on the group buttons, so the handlers
 * work it out from them at each call. The switch, direction and universe handlers trigger one
 * another through widget signals, and the order in which they set text, box and combo decides
 * which value remains. Filling a group and showing a dialog result set fillingUi, which stops this
 * chain. The port buttons run a modal dialog on a duplicate record and store an accepted result in
 * the copy fetched afterwards.
 */
#include "app/mainframe.h"

#include "model/devices/products.h"
#include "monitor/devicetree.h"
#include "pages/core/railmountedits.h"
#include "pages/core/recordstatus.h"
#include "pages/core/universetable.h"
#include "pages/portbuttonstyle.h"
#include "pages/portdialogs.h"
#include "ui_mainframe.h"

#include <QTreeWidget>

// Port page of the rail-mount node: thirteen ports in six slots, one group
// at a time. The shown group lives in the group buttons' style sheets.

namespace {

// The widgets of one slot. The pointers are borrowed from the form and must not be deleted through
// this struct.
struct RmSlot
{
    QCheckBox *enable;
    QComboBox *direction;
    QLineEdit *universe;
    QCheckBox *rdm;
    QPushButton *button;
};

// Slots count from 1, so slot 6 is all[5]; the number is not checked. The result is a copy of five
// pointers and stays valid after the local table is gone.
RmSlot rmSlot(Ui_MainFrame *ui, int slot)
{
    const RmSlot all[] = {
        {ui->rmport1_check, ui->rminout1_cb, ui->rmport1_edit, ui->rmrdm1_check, ui->rmport1_btn},
        {ui->rmport2_check, ui->rminout2_cb, ui->rmport2_edit, ui->rmrdm2_check, ui->rmport2_btn},
        {ui->rmport3_check, ui->rminout3_cb, ui->rmport3_edit, ui->rmrdm3_check, ui->rmport3_btn},
        {ui->rmport4_check, ui->rminout4_cb, ui->rmport4_edit, ui->rmrdm4_check, ui->rmport4_btn},
        {ui->rmport5_check, ui->rminout5_cb, ui->rmport5_edit, ui->rmrdm5_check, ui->rmport5_btn},
        {ui->rmport6_check, ui->rminout6_cb, ui->rmport6_edit, ui->rmrdm6_check, ui->rmport6_btn},
    };
    return all[slot - 1];
}

struct GroupLook
{
    const char *picture;
    const char *background;
};
// Indexed directly with the group value, so the row order has to match the values of
// RailMountPage's groups.
const GroupLook groupLooks[] = {
    {"border-image: url(:/image/QNRM_1to6.JPG) 0 0 0 0;", "border-image: url(:/image/Rm_background_1.jpg) 0 0 0 0;"},
    {"border-image: url(:/image/QNRM_7to12.JPG) 0 0 0 0;", "border-image: url(:/image/Rm_background_2.jpg) 0 0 0 0;"},
    {"border-image: url(:/image/QNRM_13IN.JPG) 0 0 0 0;", "border-image: url(:/image/Rm_background_3.jpg) 0 0 0 0;"},
};

} // namespace

// A null device leaves the slots as they are.
void MainFrame::updateRmPortView(Device *device, int group)
{
    if (device)
        fillRmSlots(*device, group);
}

// Writes the records of one group into the slot widgets. The setters raise the same signals as
// user input, so fillingUi should be set around the call, as showRmGroup does.
void MainFrame::fillRmSlots(const Device &device, int group)
{
    const auto *rm = qobject_cast<const QuennicRM *>(&device);
    if (!rm)
        return;
    // Any value other than the two later groups is treated as the first one, so the loop below
    // works with a known group.
    if (group != RailMountPage::Ports7To12 && group != RailMountPage::Port13)
        group = RailMountPage::Ports1To6;
    const QList<PortConfig *> records = rm->getPortConfig();
    for (int s = 1; s <= RailMountPage::Slots; ++s) {
        const int port = RailMountPage::portOfSlot(s, group);
        // Port 0 means that the slot has no port in this group, and the slots after it are not
        // looked at.
        if (port == 0)
            break;
        // A missing record skips only its own slot, whose widgets keep what they showed.
        if (port > records.size() || !records[port - 1])
            continue;
        const RailMountPage::SlotView view = RailMountPage::slotView(*records[port - 1]);
        const RmSlot w = rmSlot(ui, s);
        w.enable->setChecked(view.enabled);
        // Direction and universe are optional in the view: when one is absent, its widget keeps
        // its present value.
        if (view.direction)
            w.direction->setCurrentIndex(*view.direction);
        if (view.universe)
            w.universe->setText(*view.universe);
        w.rdm->setChecked(view.rdm);
        PortButtonStyle::setBorderColor(w.button, view.colour);
        w.button->setToolTip(view.tooltip);
    }
    // Universe edits are usable only while multimerge is 0. For port 13 just slot 1 is set, since
    // enabling the others would undo what applyRmGroupLook disabled.
    const bool universes = rm->getMultimerge() == 0;
    for (int s = 1; s <= (group == RailMountPage::Port13 ? 1 : RailMountPage::Slots); ++s)
        rmSlot(ui, s).universe->setEnabled(universes);
}

// Reads the group back from the buttons' styles; when neither later group is marked, the first one
// counts as shown.
int MainFrame::shownRmGroup() const
{
    if (PortButtonStyle::isGroupShown(ui->rm13_btn))
        return RailMountPage::Port13;
    if (PortButtonStyle::isGroupShown(ui->rm7to12_btn))
        return RailMountPage::Ports7To12;
    return RailMountPage::Ports1To6;
}

// Marks the group button, swaps the pictures and enables or disables slots 2 to 6. Slot 1 is left
// out because it is used in each group.
void MainFrame::applyRmGroupLook(int group)
{
    PortButtonStyle::setGroupShown(ui->rm1to6_btn, group == RailMountPage::Ports1To6);
    PortButtonStyle::setGroupShown(ui->rm7to12_btn, group == RailMountPage::Ports7To12);
    PortButtonStyle::setGroupShown(ui->rm13_btn, group == RailMountPage::Port13);
    ui->widget->setStyleSheet(QLatin1String(groupLooks[group].picture));
    ui->borderwidget->setStyleSheet(QLatin1String(groupLooks[group].background));
    // The group 13 shows one slot: the others lose their frames and stay
    // disabled.
    const bool single = group == RailMountPage::Port13;
    // The button of slot 2 stands for slots 2 to 6. Framed equal to single means the frames are
    // wrong for the new group: framed while one slot is wanted, or bare while six are. Otherwise
    // the styles are not touched.
    if (PortButtonStyle::isFramed(ui->rmport2_btn) == single) {
        for (int s = 6; s >= 2; --s)
            PortButtonStyle::setFramed(rmSlot(ui, s).button, !single);
    }
    for (int s = 2; s <= RailMountPage::Slots; ++s) {
        const RmSlot w = rmSlot(ui, s);
        setButtonUsable(w.button, !single);
        for (QWidget *widget : {static_cast<QWidget *>(w.enable), static_cast<QWidget *>(w.universe),
                                static_cast<QWidget *>(w.direction), static_cast<QWidget *>(w.rdm)})
            widget->setEnabled(!single);
    }
}

// Switches the page to another group. The old fillingUi value is restored instead of false, so a
// call from within a running fill does not end that fill's protection early.
void MainFrame::showRmGroup(int group)
{
    const bool filling = fillingUi;
    fillingUi = true;
    // The look comes first because it enables the universe edits of slots 2 to 6; the fill
    // afterwards may disable them again for multimerge.
    applyRmGroupLook(group);
    const QTreeWidgetItem *item = ui->Device_tree->currentItem();
    // Without a selected entry below a device only the look changes and the slots keep their
    // contents.
    const std::unique_ptr<Device> shown =
        item && item->parent() ? portPageSnapshot(keyOfItem(item->parent())) : nullptr;
    if (shown)
        updateRmPortView(shown.get(), group);
    fillingUi = filling;
}

void MainFrame::on_rm1to6_btn_clicked()
{
    showRmGroup(RailMountPage::Ports1To6);
}

void MainFrame::on_rm7to12_btn_clicked()
{
    showRmGroup(RailMountPage::Ports7To12);
}

void MainFrame::on_rm13_btn_clicked()
{
    showRmGroup(RailMountPage::Port13);
}

// Finds the record a slot stands for in the shown group. It gives null when there is no copy or
// the device is no QuennicRM, so handlers can pass the result of portPageCopy unchecked.
PortConfig *MainFrame::rmSlotRecord(Device *copy, int slot) const
{
    auto *rm = qobject_cast<QuennicRM *>(copy);
    if (!rm)
        return nullptr;
    const int port = RailMountPage::portOfSlot(slot, PortButtonStyle::isGroupShown(ui->rm7to12_btn),
                                               PortButtonStyle::isGroupShown(ui->rm13_btn));
    return RailMountPage::portRecord(*rm, port);
}

// Handles a tick or untick of a slot's box. Switching off goes through the direction combo first,
// switching on sets the combo and the universe afterwards.
void MainFrame::rmPortSwitch(int slot, int state)
{
    if (fillingUi)
        return;
    const RmSlot w = rmSlot(ui, slot);
    if (state == 0) {
        // The text is set before the combo because the direction handler reads the universe from
        // this edit and should find "0" there.
        w.universe->setText(QStringLiteral("0"));
        // Runs the direction handler, which switches a port that is on off.
        w.direction->setCurrentIndex(0);
    }
    // Fetched only after the nested direction handler has finished its own edit. If that handler
    // already switched the port off, switchPort may have nothing left to change.
    Device *copy = portPageCopy();
    PortConfig *record = rmSlotRecord(copy, slot);
    bool changed = false;
    if (record && (state == 0 || state == 2)) {
        changed = RailMountPage::switchPort(*record, state == 2);
        // Defaults are written only when the port really went on. The text follows the combo so
        // that "1" stays even if the direction handler puts another number there.
        if (changed && state == 2) {
            w.direction->setCurrentIndex(1);
            w.universe->setText(QStringLiteral("1"));
        }
    }
    finishPortEdit(copy, changed);
}

void MainFrame::rmDirection(int slot, int index)
{
    if (fillingUi)
        return;
    const RmSlot w = rmSlot(ui, slot);
    Device *copy = portPageCopy();
    PortConfig *record = rmSlotRecord(copy, slot);
    RailMountPage::DirectionChange change;
    // Hands over the universe as displayed, even if that text has not yet been through
    // rmUniverseEdit.
    if (record)
        change = RailMountPage::setDirection(*record, index, w.universe->text());
    // The box's handler runs and finds the port already as chosen.
    if (change.enabled)
        w.enable->setChecked(*change.enabled);
    // Set after the box, because the box's handler may write "0" into this edit; the universe
    // chosen with the direction has to be the last word.
    if (change.universe)
        w.universe->setText(*change.universe);
    finishPortEdit(copy, change.changed);
}

// Corrects a finished universe text, then stores the number according to the record's port
// configuration.
void MainFrame::rmUniverseEdit(int slot)
{
    if (fillingUi)
        return;
    const RmSlot w = rmSlot(ui, slot);
    const RailMountPage::CorrectedText corrected = RailMountPage::correctText(w.universe->text());
    switch (corrected.fix) {
    case RailMountPage::TextFix::Keep:
        break;
    case RailMountPage::TextFix::One:
        w.universe->setText(QStringLiteral("1"));
        // If the box was off, this runs rmPortSwitch at once, so the record fetched below is
        // already in its switched state.
        w.enable->setChecked(true);
        break;
    case RailMountPage::TextFix::Zero:
        w.universe->setText(QStringLiteral("0"));
        break;
    }
    const quint16 u = corrected.universe;
    Device *copy = portPageCopy();
    PortConfig *record = rmSlotRecord(copy, slot);
    bool changed = false;
    // The values 0 and 1 lead to the output store and 3 to the input store below; with any other
    // value nothing is stored.
    if (record && (record->getPort_Conf() == 0 || record->getPort_Conf() == 1)) {
        auto *rm = qobject_cast<QuennicRM *>(copy);
        const int port = RailMountPage::portOfSlot(slot, PortButtonStyle::isGroupShown(ui->rm7to12_btn),
                                                   PortButtonStyle::isGroupShown(ui->rm13_btn));
        // rm cannot be null here: a record exists only if the same cast succeeded in rmSlotRecord.
        // An empty result leaves the widgets and changed alone.
        if (const std::optional<RailMountPage::OutputStore> store = RailMountPage::storeOutputUniverse(*rm, port, u)) {
            changed = store->flag;
            // A full table is only reported; the handler goes on and shows the port as an output.
            if (!store->entered)
                appendLogLine(tr("Universe %1 ist nicht in der Universe-Tabelle von %2 eingetragen: Tabelle voll.")
                                  .arg(u)
                                  .arg(copy->treeKey()));
            // Unguarded: a port that was off becomes an output through the
            // combo's and the box's own handlers.
            w.direction->setCurrentIndex(1);
            w.enable->setChecked(true);
        }
    }
    // The configuration is read again, after the handlers above may have run. The store stands to
    // the left of the || so that it is carried out even when changed is already true.
    if (record && record->getPort_Conf() == 3)
        changed = RailMountPage::storeInputUniverse(*record, u) || changed;
    finishPortEdit(copy, changed);
}

// RDM changes nothing else on the slot. A partial tick, state 1, is turned away before a copy is
// fetched.
void MainFrame::rmRdmSwitch(int slot, int state)
{
    if (fillingUi)
        return;
    if (state != 0 && state != 2) {
        finishPortEdit(nullptr, false);
        return;
    }
    Device *copy = portPageCopy();
    PortConfig *record = rmSlotRecord(copy, slot);
    const bool changed = record && RailMountPage::setRdm(*record, state == 2);
    finishPortEdit(copy, changed);
}

// Opens the advanced dialog for the slot's port. The port is worked out once, before the dialog,
// and used again afterwards, so the result goes to the port the dialog was opened for.
void MainFrame::rmPortButton(int slot)
{
    const DeviceKey key = portPageKey();
    if (key.isNull())
        return;
    auto *rm = qobject_cast<QuennicRM *>(portPageCopyForKey(key));
    const int port = RailMountPage::portOfSlot(slot, PortButtonStyle::isGroupShown(ui->rm7to12_btn),
                                               PortButtonStyle::isGroupShown(ui->rm13_btn));
    const PortConfig *record = rm ? RailMountPage::portRecord(*rm, port) : nullptr;
    if (!record)
        return;
    PortDialogs::RecordRequest request;
    request.record = *record;
    // Ports count from 1 and records from 0: port 13 has index 12.
    request.recordIndex = port - 1; // RailMountPage::portRecord
    request.port = port;
    request.newFirmware = RailMountPage::newFirmwareForButtons(*rm);
    request.multimerge = rm->getMultimerge() != 0;
    request.universeTable = rm->getUniversetable();
    request.inputMask = RailMountPage::inputMask(*rm);
    request.ranging = rm->getRanging();
    request.device = editableCopies.share(rm);
    request.portLease = portLeaseAccess(this, [this] { return leasePort(); });
    const PortDialogs::RecordResult result = portDialogRunner().advancedRecord(this, request);
    if (!result.accepted)
        return;
    // The key's copy as it stands after the dialog.
    rm = qobject_cast<QuennicRM *>(portPageCopyForKey(key));
    // Looked up again because the earlier record pointer need not belong to the copy as it stands
    // now; if the port is gone, the result is dropped.
    PortConfig *target = rm ? RailMountPage::portRecord(*rm, port) : nullptr;
    if (!target)
        return;
    // The patch editor writes its flags into the copy, never into the
    // dialog's duplicate: they stay as the copy holds them.
    const qint32 patchFlags = target->getPatchflags();
    *target = result.record;
    // The assignment above overwrote the flags too, so they are put back after it.
    target->setPatchflags(patchFlags);
    const RailMountPage::ButtonWidgets widgets =
        RailMountPage::buttonWidgets(result.record, RailMountPage::newFirmwareForButtons(*rm));
    // The result is already stored. Without this guard, changing the box or the combo would run
    // their handlers, which could replace the accepted universe with "0" or "1".
    const bool filling = fillingUi;
    fillingUi = true;
    const RmSlot w = rmSlot(ui, slot);
    w.enable->setChecked(widgets.enabled);
    if (widgets.universe)
        w.universe->setText(QString::number(*widgets.universe));
    if (widgets.direction)
        w.direction->setCurrentIndex(*widgets.direction);
    w.rdm->setChecked(widgets.rdm);
    fillingUi = filling;
    // Collected after the assignment, so the table is matched against the accepted record and not
    // the one it replaced.
    QList<const PortConfig *> records;
    for (const PortConfig *r : rm->getPortConfig())
        records.append(r);
    rm->setUniversetable(UniverseTable::releaseUnlisted(result.universeTable, records));
    presentPendingChanges(rm, PendingEdit::Settings);
}

// stateChanged is also raised by setChecked, but only when the state really changes; setting a box
// to the state it has runs nothing.
void MainFrame::on_rmport1_check_stateChanged(int state)
{
    rmPortSwitch(1, state);
}

void MainFrame::on_rmport2_check_stateChanged(int state)
{
    rmPortSwitch(2, state);
}

void MainFrame::on_rmport3_check_stateChanged(int state)
{
    rmPortSwitch(3, state);
}

void MainFrame::on_rmport4_check_stateChanged(int state)
{
    rmPortSwitch(4, state);
}

void MainFrame::on_rmport5_check_stateChanged(int state)
{
    rmPortSwitch(5, state);
}

void MainFrame::on_rmport6_check_stateChanged(int state)
{
    rmPortSwitch(6, state);
}

// Fires for changes by program as well, which is how rmPortSwitch and rmUniverseEdit reach
// rmDirection. Choosing the index already shown raises nothing, and this ends the chain.
void MainFrame::on_rminout1_cb_currentIndexChanged(int index)
{
    rmDirection(1, index);
}

void MainFrame::on_rminout2_cb_currentIndexChanged(int index)
{
    rmDirection(2, index);
}

void MainFrame::on_rminout3_cb_currentIndexChanged(int index)
{
    rmDirection(3, index);
}

void MainFrame::on_rminout4_cb_currentIndexChanged(int index)
{
    rmDirection(4, index);
}

void MainFrame::on_rminout5_cb_currentIndexChanged(int index)
{
    rmDirection(5, index);
}

void MainFrame::on_rminout6_cb_currentIndexChanged(int index)
{
    rmDirection(6, index);
}

// setText does not raise editingFinished, so the corrections written by rmUniverseEdit do not call
// it again.
void MainFrame::on_rmport1_edit_editingFinished()
{
    rmUniverseEdit(1);
}

void MainFrame::on_rmport2_edit_editingFinished()
{
    rmUniverseEdit(2);
}

void MainFrame::on_rmport3_edit_editingFinished()
{
    rmUniverseEdit(3);
}

void MainFrame::on_rmport4_edit_editingFinished()
{
    rmUniverseEdit(4);
}

void MainFrame::on_rmport5_edit_editingFinished()
{
    rmUniverseEdit(5);
}

void MainFrame::on_rmport6_edit_editingFinished()
{
    rmUniverseEdit(6);
}

void MainFrame::on_rmrdm1_check_stateChanged(int state)
{
    rmRdmSwitch(1, state);
}

void MainFrame::on_rmrdm2_check_stateChanged(int state)
{
    rmRdmSwitch(2, state);
}

void MainFrame::on_rmrdm3_check_stateChanged(int state)
{
    rmRdmSwitch(3, state);
}

void MainFrame::on_rmrdm4_check_stateChanged(int state)
{
    rmRdmSwitch(4, state);
}

void MainFrame::on_rmrdm5_check_stateChanged(int state)
{
    rmRdmSwitch(5, state);
}

void MainFrame::on_rmrdm6_check_stateChanged(int state)
{
    rmRdmSwitch(6, state);
}

// Filling the page does not raise clicked, so rmPortButton needs no fillingUi test.
void MainFrame::on_rmport1_btn_clicked()
{
    rmPortButton(1);
}

void MainFrame::on_rmport2_btn_clicked()
{
    rmPortButton(2);
}

void MainFrame::on_rmport3_btn_clicked()
{
    rmPortButton(3);
}

void MainFrame::on_rmport4_btn_clicked()
{
    rmPortButton(4);
}

void MainFrame::on_rmport5_btn_clicked()
{
    rmPortButton(5);
}

void MainFrame::on_rmport6_btn_clicked()
{
    rmPortButton(6);
}
