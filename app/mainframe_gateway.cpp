/*
 * Fills the gateway's port page and carries its edits into the device's editable copy. The slots
 * at the end pass a column number to one of four handlers, which find the port record from that
 * column, the shown row and the gateway model. The box, RDM and universe handlers change the
 * record at once and end in finishPortEdit, while the port button runs a modal dialog and takes
 * its result over afterwards. Code that fills the widgets raises fillingUi, so that the signals it
 * sets off are not taken for user edits.
 */
#include "app/mainframe.h"

#include "model/devices/products.h"
#include "monitor/devicetree.h"
#include "pages/core/gatewaypage.h"
#include "pages/core/universetable.h"
#include "pages/portbuttonstyle.h"
#include "pages/portdialogs.h"
#include "ui_mainframe.h"

#include <QTreeWidget>

// Port page of the gateway: six positions, one row of ports at a time. The
// shown row lives in the row buttons' style sheets.

namespace {

// The widgets of one column. The pointers are borrowed from the form, so a Position can be copied
// freely but must not outlive it.
struct Position
{
    QPushButton *button;
    QCheckBox *enable;
    QLineEdit *universe;
    QCheckBox *rdm;
};

// The row order must match GatewayPage::Column, because the column is used directly as the index:
// 0 and 1 are the inputs, 2 to 5 the outputs. Precondition: column lies between 0 and 5.
Position position(Ui_MainFrame *ui, int column)
{
    const Position all[] = {
        {ui->blin1_btn, ui->blin1_check, ui->blinuni1_edit, ui->blrdmin1_check},
        {ui->blin2_btn, ui->blin2_check, ui->blinuni2_edit, ui->blrdmin2_check},
        {ui->blout1_btn, ui->blport1_check, ui->bluni1_edit, ui->blrdm1_check},
        {ui->blout3_btn, ui->blport3_check, ui->bluni3_edit, ui->blrdm3_check},
        {ui->blout5_btn, ui->blport5_check, ui->bluni5_edit, ui->blrdm5_check},
        {ui->blout7_btn, ui->blport7_check, ui->bluni7_edit, ui->blrdm7_check},
    };
    return all[column];
}

bool isInput(int column)
{
    return column == GatewayPage::In1 || column == GatewayPage::In2;
}

// A QList of plain pointers does not convert to one of const pointers, so the list is rebuilt. It
// holds the gateway's own records, not copies, and therefore shows edits made just before the
// call.
QList<const PortConfig *> constRecords(const Brontel &gateway)
{
    QList<const PortConfig *> records;
    for (const PortConfig *r : gateway.getPortConfig())
        records.append(r);
    return records;
}

} // namespace

// The edit handlers get the row from here through gatewayRecord, so the row buttons' style decides
// which record an edit reaches. Changing that style without refilling the page would send edits to
// records that are not shown.
bool MainFrame::gatewayBottomRow() const
{
    return PortButtonStyle::isGroupShown(ui->blbottomrow_btn);
}

// Row 1 is the bottom row, any other number the top row. This refreshes values alone: row buttons,
// frames and enabled states are left to showGatewayRow.
void MainFrame::updateGatewayPortView(Device *device, int row)
{
    if (device)
        fillGatewayRow(*device, row == 1);
}

// Setting the boxes emits stateChanged, which leads into gatewayBox and gatewayRdm. The caller has
// to hold fillingUi, as showGatewayRow does, or filling the page would count as editing it. A
// device that is no gateway changes nothing.
void MainFrame::fillGatewayRow(const Device &device, bool bottom)
{
    const auto *gateway = qobject_cast<const Brontel *>(&device);
    if (!gateway)
        return;
    const bool later = GatewayPage::laterModel(device);
    const QList<PortConfig *> records = gateway->getPortConfig();
    for (int c = 0; c < GatewayPage::Columns; ++c) {
        // No index means that this position has no record to show in the row. Its widgets then
        // keep what they held.
        const std::optional<int> index = GatewayPage::viewRecord(later, bottom, GatewayPage::Column(c));
        if (!index || *index >= records.size() || !records[*index])
            continue;
        const GatewayPage::PositionView view = GatewayPage::positionView(*records[*index], later, GatewayPage::Column(c));
        const Position p = position(ui, c);
        p.enable->setChecked(view.enabled);
        p.universe->setText(view.universe);
        p.rdm->setChecked(view.rdm);
        PortButtonStyle::setBorderColor(p.button, view.colour);
        p.button->setToolTip(view.tooltip);
    }
}

// Works in two passes: first the look that depends on the row alone, then, if a gateway is
// selected, its values and the corrections for its model and merge setting. The second pass
// overrides the first, so their order matters.
void MainFrame::showGatewayRow(bool bottom)
{
    // The former value is put back at the end instead of false, so a call made while the page is
    // already being filled does not end that protection early.
    const bool filling = fillingUi;
    fillingUi = true;
    PortButtonStyle::setGroupShown(ui->bltoprow_btn, !bottom);
    PortButtonStyle::setGroupShown(ui->blbottomrow_btn, bottom);
    ui->ports_frame->setStyleSheet(bottom ? QStringLiteral("border-image: url(:/image/BL1_Outs2.JPG) 0 0 0 0;")
                                          : QStringLiteral("border-image: url(:/image/BL1_Outs1.JPG) 0 0 0 0;"));
    const Position in1 = position(ui, GatewayPage::In1);
    const Position in2 = position(ui, GatewayPage::In2);
    // Starting point: inputs are usable in the top row and locked in the bottom one. The later
    // model departs from this further down.
    for (const Position &p : {in1, in2}) {
        setButtonUsable(p.button, !bottom);
        for (QWidget *w : {static_cast<QWidget *>(p.enable), static_cast<QWidget *>(p.universe),
                           static_cast<QWidget *>(p.rdm)})
            w->setEnabled(!bottom);
    }
    // Brings back the frames that a bottom row or the other model took away. The first input's
    // frame also serves as the marker for the second: if the first is framed, the second is not
    // looked at.
    if (!bottom) {
        if (!PortButtonStyle::isFramed(in1.button)) {
            PortButtonStyle::setFramed(in1.button, true);
            if (!PortButtonStyle::isFramed(in2.button))
                PortButtonStyle::setFramed(in2.button, true);
        }
        for (int c = GatewayPage::Out1; c <= GatewayPage::Out4; ++c) {
            if (!PortButtonStyle::isFramed(position(ui, c).button))
                PortButtonStyle::setFramed(position(ui, c).button, true);
        }
    }

    // The device is the parent of the selected tree item. With no selection, or with a top-level
    // item selected, there is no snapshot and the page keeps the first pass.
    const QTreeWidgetItem *item = ui->Device_tree->currentItem();
    const std::unique_ptr<Device> shown =
        item && item->parent() ? portPageSnapshot(keyOfItem(item->parent())) : nullptr;
    const auto *gateway = qobject_cast<const Brontel *>(shown.get());
    if (gateway) {
        fillGatewayRow(*gateway, bottom);
        const bool later = GatewayPage::laterModel(*gateway);
        // Universe fields can be edited only while multimerge is 0. setPosition combines this with
        // the position's own state, so a usable position can still have a locked universe field.
        const bool universes = gateway->getMultimerge() == 0;
        const auto setPosition = [&](int c, bool on) {
            const Position p = position(ui, c);
            setButtonUsable(p.button, on);
            p.enable->setEnabled(on);
            p.rdm->setEnabled(on);
            p.universe->setEnabled(on && universes);
        };
        if (!bottom) {
            for (int c = 0; c < GatewayPage::Columns; ++c)
                position(ui, c).universe->setEnabled(universes);
            // On the first model the input buttons stay usable while the fields beside them are
            // locked, so inputs are changed through the button's dialog.
            if (!later) {
                for (const Position &p : {in1, in2}) {
                    p.enable->setEnabled(false);
                    p.universe->setEnabled(false);
                    p.rdm->setEnabled(false);
                }
            } else {
                // In the later model's top row just the second input and the second output can be
                // used. The other four positions are locked and lose their frames.
                ui->ports_frame->setStyleSheet(QStringLiteral("border-image: url(:/image/BL2_Outs2.JPG) 0 0 0 0;"));
                setPosition(GatewayPage::In1, false);
                in1.universe->setEnabled(false);
                setPosition(GatewayPage::In2, true);
                if (PortButtonStyle::isFramed(in1.button)) {
                    for (int c : {int(GatewayPage::In1), int(GatewayPage::Out1), int(GatewayPage::Out3),
                                  int(GatewayPage::Out4)})
                        PortButtonStyle::setFramed(position(ui, c).button, false);
                }
                for (int c : {int(GatewayPage::Out1), int(GatewayPage::Out3), int(GatewayPage::Out4)}) {
                    setPosition(c, false);
                    position(ui, c).universe->setEnabled(false);
                }
                setPosition(GatewayPage::Out2, true);
            }
        } else {
            // The first model has no inputs in the bottom row, so both lose their frames here. The
            // top row puts them back.
            if (PortButtonStyle::isFramed(in1.button) && !later) {
                PortButtonStyle::setFramed(in1.button, false);
                PortButtonStyle::setFramed(in2.button, false);
            }
            for (int c = GatewayPage::Out1; c <= GatewayPage::Out4; ++c)
                position(ui, c).universe->setEnabled(universes);
            if (later) {
                ui->ports_frame->setStyleSheet(QStringLiteral("border-image: url(:/image/BL2_Outs1.JPG) 0 0 0 0;"));
                for (int c = 0; c < GatewayPage::Columns; ++c)
                    setPosition(c, true);
                // Undoes what the later model's top row did: the same four positions get their
                // frames back. The second input and second output kept theirs and are left out.
                if (!PortButtonStyle::isFramed(in1.button)) {
                    for (int c : {int(GatewayPage::In1), int(GatewayPage::Out1), int(GatewayPage::Out3),
                                  int(GatewayPage::Out4)})
                        PortButtonStyle::setFramed(position(ui, c).button, true);
                }
            }
        }
    }
    fillingUi = filling;
}

void MainFrame::on_bltoprow_btn_clicked()
{
    showGatewayRow(false);
}

void MainFrame::on_blbottomrow_btn_clicked()
{
    showGatewayRow(true);
}

// Accepts a null copy, since qobject_cast turns null into null, so callers need to test just the
// returned record. Null also comes back for another kind of device or a record list that is too
// short. The record belongs to the copy, and writing to it edits the copy.
PortConfig *MainFrame::gatewayRecord(Device *copy, int column) const
{
    auto *gateway = qobject_cast<Brontel *>(copy);
    if (!gateway)
        return nullptr;
    const int index =
        GatewayPage::recordIndex(GatewayPage::laterModel(*gateway), gatewayBottomRow(), GatewayPage::Column(column));
    const QList<PortConfig *> records = gateway->getPortConfig();
    return index < records.size() ? records[index] : nullptr;
}

// The state is Qt's check state: 0 is unticked, 2 is ticked. Unticking sets the port code to 0.
// Ticking sets it to 1 only if it was 0, so a port with code 3 keeps 3 when its box is ticked.
void MainFrame::gatewayBox(int column, int state)
{
    if (fillingUi)
        return;
    Device *copy = portPageCopy();
    PortConfig *record = gatewayRecord(copy, column);
    if (!record)
        return;
    QLineEdit *edit = position(ui, column).universe;
    bool changed = false;
    if (state == 0) {
        edit->setText(QStringLiteral("0"));
        if (record->getPort_Conf() != 0) {
            record->setPort_Conf(0);
            changed = true;
        }
    } else if (state == 2 && record->getPort_Conf() == 0) {
        record->setPort_Conf(1);
        changed = true;
        // An enabled port should not show universe 0. QLineEdit::setText does not emit
        // editingFinished, so this does not start gatewayUniverseEdit.
        if (edit->text().isEmpty() || edit->text() == QLatin1String("0"))
            edit->setText(QStringLiteral("1"));
    }
    finishPortEdit(copy, changed);
}

void MainFrame::gatewayRdm(int column, int state)
{
    if (fillingUi)
        return;
    Device *copy = portPageCopy();
    PortConfig *record = gatewayRecord(copy, column);
    if (!record)
        return;
    bool changed = false;
    // Writes only when the box and the record disagree, so a repeated state is not reported as a
    // change.
    if ((state == 0 && record->getrdm() != 0) || (state == 2 && record->getrdm() == 0)) {
        record->setrdm(state == 2 ? 1 : 0);
        changed = true;
    }
    finishPortEdit(copy, changed);
}

// Corrects the typed text first, then stores the universe as RX or TX depending on model, column
// and port code. Ticking the enable box here is deliberately not shielded by fillingUi: it runs
// gatewayBox, which turns port code 0 into 1.
void MainFrame::gatewayUniverseEdit(int column)
{
    if (fillingUi)
        return;
    const Position p = position(ui, column);
    const RailMountPage::CorrectedText corrected = RailMountPage::correctText(p.universe->text());
    if (corrected.fix == RailMountPage::TextFix::One) {
        p.universe->setText(QStringLiteral("1"));
        p.enable->setChecked(true);
    } else if (corrected.fix == RailMountPage::TextFix::Zero) {
        p.universe->setText(QStringLiteral("0"));
    }
    const quint16 v = corrected.universe;
    Device *copy = portPageCopy();
    PortConfig *record = gatewayRecord(copy, column);
    if (!record)
        return;
    auto *gateway = qobject_cast<Brontel *>(copy);
    const bool later = GatewayPage::laterModel(*gateway);
    const bool input = isInput(column);
    bool changed = false;

    // Does nothing for an unchanged universe, which matters because editingFinished also comes
    // when the field is left without a change. withList decides whether the record's universe list
    // and the gateway's table follow.
    const auto rxUpdate = [&](bool withList) {
        if (record->getRX_Uni() == v)
            return;
        changed = true;
        record->setRX_Uni(v);
        if (!input && v != 0)
            p.enable->setChecked(true);
        if (v != 0 && withList) {
            // The first entry of the list takes the universe, high byte first: 300 is 0x012C and
            // becomes 0x01, 0x2C. A list shorter than 32 bytes is replaced by 32 zero bytes so
            // that both positions exist; a longer one keeps its other entries.
            QByteArray universes = record->getUniverses();
            if (universes.size() < 32)
                universes = QByteArray(32, '\0');
            universes[0] = char(v >> 8);
            universes[1] = char(v & 0xFF);
            record->setUniverses(universes);
            QByteArray table = gateway->getUniversetable();
            // The record already holds the new universe when the table is worked out from the
            // records. If the table is full, the log says so and the record keeps the universe all
            // the same.
            if (!UniverseTable::update(table, constRecords(*gateway), v))
                appendLogLine(tr("Universe %1 ist nicht in der Universe-Tabelle von %2 eingetragen: Tabelle voll.")
                                  .arg(v)
                                  .arg(gateway->treeKey()));
            gateway->setUniversetable(table);
        }
        if (input && v != 0)
            p.enable->setChecked(true);
    };
    const auto txUpdate = [&] {
        if (record->getTX_Uni() == v)
            return;
        changed = true;
        record->setTX_Uni(v);
        if (v != 0)
            p.enable->setChecked(true);
    };

    // The port code selects the field to write. On the first model, code 200 in columns Out3 and
    // Out4 reads as -56 and passes the test, while code 3 does not and leaves the record alone.
    const int conf = record->getPort_Conf();
    if (!later) {
        if (input) {
            if (conf == 1)
                txUpdate();
        } else if (column == GatewayPage::Out1 || column == GatewayPage::Out2) {
            if (conf == 0 || conf == 1)
                rxUpdate(GatewayPage::rtems(*gateway));
        } else if (qint8(quint8(conf)) <= 2) {
            // The first model's columns 3 and 4 read the code as a signed
            // byte: codes 128 to 255 count like 0 to 2.
            rxUpdate(GatewayPage::rtems(*gateway));
        }
    } else {
        // On the later model inputs and outputs are treated alike: codes 0 and 1 set the RX
        // universe, code 3 the TX universe. Other codes leave the record unchanged.
        if (conf == 0 || conf == 1)
            rxUpdate(true);
        if (record->getPort_Conf() == 3)
            txUpdate();
    }
    finishPortEdit(copy, changed);
}

// Opens the dialog that fits the gateway and takes over an accepted result. The dialogs work on
// duplicates of the port data, so cancelling needs no restoring of values, only the removal of a
// copy made for this click.
void MainFrame::gatewayPortButton(int column)
{
    const DeviceKey key = portPageKey();
    if (key.isNull())
        return;
    // Has to be found out before portPageCopyForKey, after which a copy exists either way. A copy
    // not found under the page's key is looked for again through the live device. The lock ends
    // before any dialog opens.
    bool existed = false;
    {
        auto locked = deviceList.lock();
        existed = editableCopies.find(key) != nullptr;
        if (!existed) {
            if (Device *live = EditableCopies::liveDevice(locked, key))
                existed = editableCopies.findFor(*live) != nullptr;
        }
    }
    auto *gateway = qobject_cast<Brontel *>(portPageCopyForKey(key));
    if (!gateway)
        return;
    const bool later = GatewayPage::laterModel(*gateway);
    const int index = GatewayPage::recordIndex(later, gatewayBottomRow(), GatewayPage::Column(column));
    const QList<PortConfig *> records = gateway->getPortConfig();
    if (index >= records.size() || !records[index])
        return;
    const bool input = isInput(column);
    const GatewayPage::Dialog dialog = GatewayPage::dialogFor(*gateway);
    // A cancelled click leaves the store as it found it.
    const auto dropNew = [&] {
        if (existed)
            return;
        if (const EditableCopies::Entry *entry = editableCopies.findCopy(gateway))
            editableCopies.drop(entry->key);
    };
    const Position p = position(ui, column);
    // fillingUi keeps the boxes from running gatewayBox and gatewayRdm, which would write to the
    // record a second time. Without a universe the field keeps its text.
    const auto showQuietly = [&](bool enabled, std::optional<quint16> universe, bool rdm) {
        const bool filling = fillingUi;
        fillingUi = true;
        p.enable->setChecked(enabled);
        if (universe)
            p.universe->setText(QString::number(*universe));
        p.rdm->setChecked(rdm);
        fillingUi = filling;
    };

    if (dialog != GatewayPage::Dialog::Block) {
        PortDialogs::RecordRequest request;
        request.record = *records[index];
        request.recordIndex = index;
        request.port = GatewayPage::portCode(later, index);
        request.newFirmware = dialog == GatewayPage::Dialog::RecordNew;
        request.multimerge = gateway->getMultimerge() != 0;
        request.universeTable = gateway->getUniversetable();
        request.inputMask = GatewayPage::inputMask(*gateway, later);
        request.ranging = gateway->getRanging();
        request.device = editableCopies.share(gateway);
        request.portLease = portLeaseAccess(this, [this] { return leasePort(); });
        const PortDialogs::RecordResult result = portDialogRunner().advancedRecord(this, request);
        if (!result.accepted) {
            // The patch editor may have written to the copy before the dialog was cancelled. The
            // copy then holds real changes and must stay.
            if (!result.patchWritten)
                dropNew();
            return;
        }
        // Events go on being handled while a modal dialog runs, so copy and record are fetched
        // anew. The pointers taken before the dialog are not used again.
        gateway = qobject_cast<Brontel *>(portPageCopyForKey(key));
        PortConfig *target = gatewayRecord(gateway, column);
        if (!target)
            return;
        // The patch editor writes its flags into the copy, never into the
        // dialog's duplicate: they stay as the copy holds them.
        const qint32 patchFlags = target->getPatchflags();
        *target = result.record;
        target->setPatchflags(patchFlags);
        showQuietly(result.record.getPort_Conf() != 0,
                    GatewayPage::recordDialogUniverse(result.record, later, input, request.newFirmware),
                    result.record.getrdm() != 0);
        // Must follow the assignment to the target: the table is compared with the gateway's
        // records, which have to include the new one by then.
        gateway->setUniversetable(UniverseTable::releaseUnlisted(result.universeTable, constRecords(*gateway)));
        presentPendingChanges(gateway, PendingEdit::Settings);
        return;
    }

    PortDialogs::BlockRequest request;
    request.portBytes = input ? GatewayPage::inputBlock(records) : GatewayPage::outputBlock(records);
    // Ports are counted from 1 within their own block: record 0 is input 1, and record 2 is output
    // 1. The same number later picks the port's data out of the returned bytes.
    request.port = input ? index + 1 : index - 1;
    request.input = input;
    request.protocol = gateway->getProtocol();
    request.layout = 1;
    const PortDialogs::BlockResult result = portDialogRunner().advancedPort(this, request);
    if (!result.accepted) {
        dropNew();
        return;
    }
    gateway = qobject_cast<Brontel *>(portPageCopyForKey(key));
    PortConfig *target = gatewayRecord(gateway, column);
    if (!target)
        return;
    const quint16 universe = input ? GatewayPage::takeInput(*target, result.portBytes, request.port)
                                   : GatewayPage::takeOutput(*target, result.portBytes, request.port);
    // Here the universe alone decides the enable box: 0 unticks it and shows "0".
    showQuietly(universe != 0, universe, target->getrdm() != 0);
    presentPendingChanges(gateway, PendingEdit::Settings);
}

// Qt connects these slots by their names, so renaming a widget or slot cuts the connection. The
// number passed is the column, not the number in the name: blport5 is column 4.
void MainFrame::on_blin1_check_stateChanged(int state)
{
    gatewayBox(0, state);
}

void MainFrame::on_blin2_check_stateChanged(int state)
{
    gatewayBox(1, state);
}

void MainFrame::on_blport1_check_stateChanged(int state)
{
    gatewayBox(2, state);
}

void MainFrame::on_blport3_check_stateChanged(int state)
{
    gatewayBox(3, state);
}

void MainFrame::on_blport5_check_stateChanged(int state)
{
    gatewayBox(4, state);
}

void MainFrame::on_blport7_check_stateChanged(int state)
{
    gatewayBox(5, state);
}

// The RDM boxes use the same column numbers as the enable boxes, so blrdm7 passes 5.
void MainFrame::on_blrdmin1_check_stateChanged(int state)
{
    gatewayRdm(0, state);
}

void MainFrame::on_blrdmin2_check_stateChanged(int state)
{
    gatewayRdm(1, state);
}

void MainFrame::on_blrdm1_check_stateChanged(int state)
{
    gatewayRdm(2, state);
}

void MainFrame::on_blrdm3_check_stateChanged(int state)
{
    gatewayRdm(3, state);
}

void MainFrame::on_blrdm5_check_stateChanged(int state)
{
    gatewayRdm(4, state);
}

void MainFrame::on_blrdm7_check_stateChanged(int state)
{
    gatewayRdm(5, state);
}

// editingFinished comes on Enter or when the field loses focus, not per keystroke, so a half-typed
// universe is not stored.
void MainFrame::on_blinuni1_edit_editingFinished()
{
    gatewayUniverseEdit(0);
}

void MainFrame::on_blinuni2_edit_editingFinished()
{
    gatewayUniverseEdit(1);
}

void MainFrame::on_bluni1_edit_editingFinished()
{
    gatewayUniverseEdit(2);
}

void MainFrame::on_bluni3_edit_editingFinished()
{
    gatewayUniverseEdit(3);
}

void MainFrame::on_bluni5_edit_editingFinished()
{
    gatewayUniverseEdit(4);
}

void MainFrame::on_bluni7_edit_editingFinished()
{
    gatewayUniverseEdit(5);
}

// A button stands for a position, not for a fixed port: the same column leads to another record
// once the other row is shown.
void MainFrame::on_blin1_btn_clicked()
{
    gatewayPortButton(0);
}

void MainFrame::on_blin2_btn_clicked()
{
    gatewayPortButton(1);
}

void MainFrame::on_blout1_btn_clicked()
{
    gatewayPortButton(2);
}

void MainFrame::on_blout3_btn_clicked()
{
    gatewayPortButton(3);
}

void MainFrame::on_blout5_btn_clicked()
{
    gatewayPortButton(4);
}

void MainFrame::on_blout7_btn_clicked()
{
    gatewayPortButton(5);
}
