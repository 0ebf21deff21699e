#include "advancedportconfig.h"

#include "model/wire/mergetext.h"
#include "dialogs/core/portrules.h"
#include "dialogs/reportedvalue.h"
#include "model/devices/records.h"
#include "ui_advancedportconfig.h"

#include <QListWidget>
#include <QMouseEvent>

#include <algorithm>

using PortRules::protocolIs;

namespace {

// The signal-loss box's items in the form's order.
const QList<PortBlock::SignalLoss> &signalLossItems()
{
    static const QList<PortBlock::SignalLoss> items{PortBlock::SignalLoss::Off, PortBlock::SignalLoss::Zero,
                                                    PortBlock::SignalLoss::Hold};
    return items;
}

// Port 3's block carries the dimmer bit of the devices with a dimmer output.
constexpr int DimmerBlock = 2;

bool dimmerAtPort3(const QByteArray &ports)
{
    return PortBlock::readAvailable(ports, DimmerBlock).dimmerPort();
}

void setRange(QSpinBox *spin, int minimum, int maximum)
{
    spin->setRange(minimum, maximum);
}

QString hexByte(quint8 value)
{
    return QStringLiteral("0x") + QString::number(value, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}

} // namespace

int advancedportconfig::requiredSize(bool input, bool gatewayForm)
{
    return (gatewayForm && !input) ? PortBlocks::GatewayOutputImageSize : PortBlock::TableSize;
}

advancedportconfig::advancedportconfig(QWidget *parent, const QByteArray &ports, int portNumber, bool input,
                                       const QString &protocol, PSUSetup *psu, bool gatewayForm, bool newFirmware)
    : QDialog(parent), ui(new Ui::advancedportconfig), portNumber(portNumber), input(input), gatewayForm(gatewayForm),
      newFirmware(newFirmware), protocol(protocol)
{
    ui->setupUi(this);
    // Typed by the user (not set by the dialog's own load or correction).
    connect(ui->prio_edit, &QLineEdit::textEdited, this, [this] { priorityEdited = true; });

    if (portNumber == 3 && !input && !gatewayForm && dimmerAtPort3(ports)) {
        setWindowTitle(tr("Erweiterte Portkonfiguration Dimmer"));
    } else {
        const int shown = powerOutput() ? portNumber - 4 : portNumber;
        setWindowTitle(tr("Erweiterte Portkonfiguration Port ") + QString::number(shown) + tr(" physischer ")
                       + (input ? QStringLiteral("IN") : QStringLiteral("OUT")));
    }

    sourceList = new QListWidget(this);
    sourceList->setAttribute(Qt::WA_AlwaysStackOnTop);
    sourceList->setWindowFlags(sourceList->windowFlags() | Qt::WindowStaysOnTopHint);
    sourceList->hide();
    ui->unitx_spin->hide();
    ui->unitx_lbl->hide();
    ui->subtx_spin->hide();
    ui->subtx_lbl->hide();

    if (!input) {
        ui->RDM_check->setEnabled(true);
        ui->RDMdisc_check->setEnabled(true);
        ui->mergemode_cb->setEnabled(true);
        ui->uni_spin->setEnabled(true);
        ui->mode_check->hide();
        ui->timeout_spin->hide();
        ui->prio_edit->hide();
        ui->label_3->hide();
        ui->label_4->hide();
    } else {
        ui->RDMdisc_check->hide();
        ui->mergemode_cb->hide();
        ui->label->hide();
        ui->mode_check->setEnabled(true);
        ui->uni_spin->setEnabled(true);
        const bool artNet = protocol == QLatin1String("Art-Net") || protocol.contains(QLatin1String(";Art-Net"));
        ui->prio_edit->setVisible(!artNet);
        ui->label_4->setVisible(!artNet);
    }

    setRanges();

    if (input) {
        ui->timeout_spin->setEnabled(true);
        ui->label_9->hide();
        ui->Behav_cb->hide();
    }

    if (gatewayForm) {
        if (input) {
            for (QWidget *w : {static_cast<QWidget *>(ui->label_4), static_cast<QWidget *>(ui->label_2),
                               static_cast<QWidget *>(ui->label_8), static_cast<QWidget *>(ui->prio_edit),
                               static_cast<QWidget *>(ui->uni_spin), static_cast<QWidget *>(ui->sub_spin),
                               static_cast<QWidget *>(ui->mode_check)})
                w->hide();
        }
        ui->RDM_check->hide();
        ui->RDMdisc_check->hide();
        ui->label_9->hide();
        ui->Behav_cb->hide();
        if (!input) {
            ui->unitx_spin->show();
            ui->unitx_lbl->show();
            if (protocol.contains(QLatin1String("Art-Net"))) {
                ui->subtx_spin->show();
                ui->subtx_lbl->show();
            } else {
                ui->prio_edit->show();
                ui->label_4->show();
            }
        }
    }

    loadBlock(ports);

    ui->PSU_group->hide();
    ui->PSU_stat_lbl->hide();
    resize(410, 155);
    if (gatewayForm && input)
        resize(80, 70);

    if (psu && powerOutput()) {
        resize(574, 270);
        ui->PSU_group->show();
        ui->PSU_stat_lbl->show();
        ReportedValue::load(ui->Maxcurr_spin, double(psu->getMax_Current()));
        ReportedValue::load(ui->Controlmode_cb, psu->getCtrlmode(), ReportedValue::fieldOf<quint8>());
        ReportedValue::load(ui->PSUchannel_spin, psu->getChannel(), ReportedValue::fieldOf<quint16>());
        ui->PSU_stat_lbl->setText(
            PortRules::psuStatusText(psu->getStatus(), double(psu->getSec_voltage()), double(psu->getCurrent_PSU())));
    }

    // The universe: 0 where the merge sources give the port none (locked,
    // or an output without a network source), the device's otherwise.
    const QString merge = ui->mergemode_cb->currentText();
    const bool locked = !gatewayForm && MergeText::locksUniverse(merge);
    const bool noSource =
        !input && (merge.isEmpty() || merge == QLatin1String("LTP") || merge == QLatin1String("HTP"));
    if (locked) {
        ui->uni_spin->setRange(0, 0);
        ui->uni_spin->setValue(0);
    }
    if (noSource) {
        ui->uni_spin->setMinimum(0);
        ui->uni_spin->setValue(0);
    }
    // An input switched off says so with its box; its field shows the
    // range's start, as switching it on takes it.
    const quint16 storedUniverse = PortBlock::readAvailable(ports, blockNumber() - 1).universe();
    deviceUniverse = PortBlocks::shownUniverse(storedUniverse, universeOffset());
    if (!locked && !noSource) {
        if (input && storedUniverse == 0)
            ui->uni_spin->setValue(deviceUniverse);
        else
            ReportedValue::load(ui->uni_spin, deviceUniverse, ReportedValue::fieldOf<quint16>());
    }

    portBytes = ports;
    if (portNumber > 4)
        this->psu = psu;

    shownUniverse = ui->uni_spin->value();
    shownMergeUniverse = ReportedValue::value(ui->uni_spin, deviceUniverse);
    shownSubnet = ui->sub_spin->value();
    shownTxUniverse = ui->unitx_spin->value();
    shownTxSubnet = ui->subtx_spin->value();
    shownMergeText = ui->mergemode_cb->currentText();
    shownModeChecked = ui->mode_check->isChecked();
    shownPriority = ui->prio_edit->text();
    shownSignalLoss = ui->Behav_cb->currentIndex();
    shownRdm = ui->RDM_check->isChecked();
    shownRdmDiscovery = ui->RDMdisc_check->isChecked();
    shownTimeout = ui->timeout_spin->value();
    shownMaxCurrent = ui->Maxcurr_spin->value();
    shownControlMode = ui->Controlmode_cb->currentIndex();
    shownChannel = ui->PSUchannel_spin->value();
    markDeviceValues(ports);

    // A table that does not hold the whole block (a device that has not
    // reported its ports) is shown but cannot be applied.
    const int block = blockNumber();
    if (ports.size() < requiredSize(input, gatewayForm) || block < 1 || block > PortBlock::TableBlocks)
        ui->Apply_btn->setEnabled(false);
}

advancedportconfig::~advancedportconfig()
{
    delete ui;
}

bool advancedportconfig::powerOutput() const
{
    return !gatewayForm && portNumber > 4;
}

int advancedportconfig::blockNumber() const
{
    return powerOutput() ? portNumber - 4 : portNumber;
}

bool advancedportconfig::universeOffset() const
{
    return PortBlocks::universeOffsetApplies(protocol, input,
                                             newFirmware ? FirmwareVersion(2, 10) : FirmwareVersion(2, 9), gatewayForm);
}

quint8 advancedportconfig::mergeByteFor(const QString &text, int universe) const
{
    return MergeText::encode(text, encoding(), universe, !ui->mergemode_cb->isHidden());
}

PortBlocks::MergeEncoding advancedportconfig::encoding() const
{
    if (gatewayForm)
        return PortBlocks::MergeEncoding::Gateway;
    return newFirmware ? PortBlocks::MergeEncoding::HtpLtp : PortBlocks::MergeEncoding::Classic;
}

void advancedportconfig::setRanges()
{
    const bool out = !input;
    auto is = [&](const char *name) { return protocolIs(protocol, QLatin1String(name), input); };
    const bool artNetLike = is("Art-Net") || is("AVAB/IPX") || is("AVAB/UDP")
        || (input && protocol.contains(QLatin1String(";AVAB")));
    if (artNetLike) {
        const int lo = newFirmware ? 1 : 0;
        const int hi = newFirmware ? 255 : 15;
        setRange(ui->uni_spin, lo, hi);
        if (out)
            setRange(ui->unitx_spin, lo, hi);
        for (const auto &[name, top] : {std::pair{"AVAB/IPX", 12}, std::pair{"AVAB/UDP", 32}}) {
            if (!is(name))
                continue;
            setRange(ui->uni_spin, 1, top);
            setRange(ui->sub_spin, 0, 9);
            if (out) {
                setRange(ui->unitx_spin, 1, top);
                setRange(ui->subtx_spin, 0, 9);
            }
        }
        const bool hideSubnet = is("Art-Net") && newFirmware;
        ui->sub_spin->setVisible(!hideSubnet);
        ui->label_8->setVisible(!hideSubnet);
    } else {
        ui->sub_spin->hide();
        ui->label_8->hide();
    }
    if (is("ShowNet")) {
        setRange(ui->uni_spin, 1, 36);
        if (out)
            setRange(ui->unitx_spin, 1, 36);
        else {
            ui->sub_spin->hide();
            ui->label_8->hide();
        }
    }
    if (gatewayForm) {
        // A protocol's narrower range would show a stored universe as
        // another one than the page shows.
        ui->uni_spin->setMaximum(PortRules::GatewayUniverseMaximum);
        ui->unitx_spin->setMaximum(PortRules::GatewayUniverseMaximum);
    }
    uniMinimum = ui->uni_spin->minimum();
    uniMaximum = ui->uni_spin->maximum();
    unitxMinimum = ui->unitx_spin->minimum();
    unitxMaximum = ui->unitx_spin->maximum();
}

void advancedportconfig::loadBlock(const QByteArray &ports)
{
    const PortBlock block = PortBlock::readAvailable(ports, blockNumber() - 1);
    if (!input) {
        const bool dimmerPort = blockNumber() == 3 && dimmerAtPort3(ports);
        ui->mergemode_cb->insertItem(0, MergeText::fromByte(block.mergeMode(), encoding(), dimmerPort));
        ui->mergemode_cb->setCurrentIndex(0);
        // A byte other than the three the box writes is the device's own.
        const quint8 loss = block.byte(PortBlock::SignalLossOffset);
        if (loss <= quint8(PortBlock::SignalLoss::Zero))
            ui->Behav_cb->setCurrentIndex(signalLossItems().indexOf(block.signalLoss()));
        else
            ReportedValue::loadText(ui->Behav_cb, QString::number(loss));
    }

    const quint16 stored = block.universe();

    if (gatewayForm && !input) {
        // The transmit universe carries no offset either way, as every
        // universe of the gateway form. Each field shows the device's value
        // whichever of them the protocol shows; the sub-net is signed there.
        const PortBlocks::TransmitEntry entry = PortBlocks::TransmitEntry::read(ports, portNumber - 1);
        ReportedValue::load(ui->subtx_spin, qint8(entry.subnet));
        ReportedValue::load(ui->unitx_spin, entry.universe);
        loadPriority(entry.priority);
    }

    if (input && stored != 0) {
        ui->mode_check->setChecked(true);
    } else {
        ui->mode_check->setChecked(false);
        if (input) {
            ui->prio_edit->setEnabled(false);
            ui->uni_spin->setEnabled(false);
            ui->sub_spin->setEnabled(false);
        }
    }

    ui->RDM_check->setChecked(block.rdm());
    if (!input)
        ui->RDMdisc_check->setChecked(block.rdmDiscovery());
    if (input) {
        // The gateway's records keep their time-outs signed (its port
        // reply gives a signed byte).
        if (gatewayForm)
            ReportedValue::load(ui->timeout_spin, qint16(block.timeout()));
        else
            ReportedValue::load(ui->timeout_spin, block.timeout());
        loadPriority(block.priority());
    }
    // The gateway's records keep the sub-net as a signed byte.
    if (gatewayForm)
        ReportedValue::load(ui->sub_spin, qint8(block.signedSubnet()));
    else
        ReportedValue::load(ui->sub_spin, quint8(block.subnet()));
}

void advancedportconfig::loadPriority(int stored)
{
    // Shown as the device holds it; only the user's typing is corrected.
    loadingPriority = true;
    const int limit = PortRules::priorityLimit(protocol);
    ReportedValue::load(ui->prio_edit, QString::number(stored), ReportedValue::fieldOf<quint16>(),
                        stored >= 1 && stored <= limit);
    loadingPriority = false;
}

void advancedportconfig::markDeviceValues(const QByteArray &ports)
{
    // The controls that show what a rule derives from the device's value
    // rather than the value: the merge text, and the universe of an output
    // whose merge sources give it none.
    const PortBlock block = PortBlock::readAvailable(ports, blockNumber() - 1);
    if (!input) {
        if (!ReportedValue::holds(ui->uni_spin) && ui->uni_spin->value() != deviceUniverse)
            ReportedValue::name(ui->uni_spin, QString::number(deviceUniverse));
        if (mergeByteFor(shownMergeText, shownMergeUniverse) != block.mergeMode())
            ReportedValue::name(ui->mergemode_cb, hexByte(block.mergeMode()));
    }
}

void advancedportconfig::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!rdmSupported) {
        ui->RDMdisc_check->setChecked(false);
        ui->RDMdisc_check->hide();
        ui->RDM_check->setChecked(false);
        ui->RDM_check->hide();
    }
}

void advancedportconfig::on_RDMdisc_check_stateChanged(int)
{
    // The box is read by Apply; ticking it has no effect of its own.
}

void advancedportconfig::on_mode_check_stateChanged(int state)
{
    if (ui->mode_check->isHidden() || state == Qt::PartiallyChecked)
        return;
    const bool on = state == Qt::Checked;
    ui->prio_edit->setEnabled(on);
    ui->uni_spin->setEnabled(on);
    ui->sub_spin->setEnabled(on);
}

void advancedportconfig::on_prio_edit_textChanged(const QString &text)
{
    if (loadingPriority)
        return;
    const QString corrected = PortRules::correctedPriority(text, PortRules::priorityLimit(protocol));
    if (corrected != text)
        ui->prio_edit->setText(corrected);
}

void advancedportconfig::on_mergemode_cb_textHighlighted(const QString &)
{
    if (!ui->mergemode_cb->isEnabled())
        return;
    const QString text = ui->mergemode_cb->currentText();
    listOpenedText = text;
    const QPoint at = ui->mergemode_cb->mapTo(this, QPoint(0, 0));
    sourceList->setGeometry(at.x(), at.y(), ui->mergemode_cb->width(), 120);
    sourceList->clear();
    const auto items = MergeText::listItems(text, encoding(), fixedMergeMode, portBytes);
    for (const MergeText::Item &item : items) {
        auto *entry = new QListWidgetItem(item.text, sourceList);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
    }
    sourceList->show();
    sourceList->raise();
    sourceList->setFocus();
    ui->mergemode_cb->hidePopup();
    ui->mergemode_cb->clear();
    ui->label->setFocus();
    update();
}

void advancedportconfig::mousePressEvent(QMouseEvent *)
{
    closeSourceList();
}

void advancedportconfig::closeSourceList()
{
    if (!ui->mergemode_cb->isEnabled() || !sourceList || sourceList->count() == 0)
        return;
    QList<MergeText::Item> items;
    for (int i = 0; i < sourceList->count(); ++i)
        items.append({sourceList->item(i)->text(), sourceList->item(i)->checkState() == Qt::Checked});
    // A source the list did not offer keeps its state.
    for (const QString &word : listOpenedText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (std::none_of(items.cbegin(), items.cend(), [&](const MergeText::Item &i) { return i.text == word; }))
            items.append({word, true});
    }
    const QString text = MergeText::fromItems(items, encoding(), fixedMergeMode);
    ui->mergemode_cb->clear();
    ui->mergemode_cb->insertItem(0, text);
    ui->mergemode_cb->setCurrentIndex(0);
    if (!gatewayForm && MergeText::locksUniverse(text)) {
        ReportedValue::release(ui->uni_spin);
        ui->uni_spin->setRange(0, 0);
        ui->uni_spin->setValue(0);
    } else {
        // Back to the protocol's ranges (an old Art-Net port stays 0..15).
        // A universe the list did not lock keeps what it shows (the 0 of an
        // output without a network source, the device's own value): only
        // the user changes it.
        const bool wasLocked = !gatewayForm && MergeText::locksUniverse(listOpenedText);
        const int universe = ui->uni_spin->value();
        if (!ReportedValue::holds(ui->uni_spin)) {
            ReportedValue::release(ui->uni_spin);
            ui->uni_spin->setRange(wasLocked ? uniMinimum : std::min(uniMinimum, universe), uniMaximum);
        }
        if (!ReportedValue::holds(ui->unitx_spin)) {
            ReportedValue::release(ui->unitx_spin);
            ui->unitx_spin->setRange(unitxMinimum, unitxMaximum);
        }
    }
    sourceList->hide();
}

void advancedportconfig::on_Back_btn_clicked()
{
    delete sourceList;
    sourceList = nullptr;
    reject();
}

void advancedportconfig::on_Apply_btn_clicked()
{
    if (!ui->Apply_btn->isEnabled())
        return;
    if (sourceList && sourceList->isVisible())
        closeSourceList();

    // Each control writes its bytes only when the user changed it: the rest
    // goes back as the device reported it, also a value no control can show.
    const int p = blockNumber();
    const PortBlock stored = PortBlock::readAvailable(portBytes, p - 1);
    PortBlock block = stored;
    const bool offset = universeOffset();
    const QString merge = ui->mergemode_cb->currentText();

    // The universe counts as changed with its number, the network box, or
    // merge sources that lock it to 0 or release it.
    const bool modeShown = !ui->mode_check->isHidden();
    const bool modeTouched = modeShown && ui->mode_check->isChecked() != shownModeChecked;
    const bool lockTouched =
        !gatewayForm && !input && MergeText::locksUniverse(merge) != MergeText::locksUniverse(shownMergeText);
    const bool universeTouched = modeTouched || lockTouched || ui->uni_spin->value() != shownUniverse;
    // The device's universe while the field stays on its position.
    const int universe = ReportedValue::value(ui->uni_spin, deviceUniverse);
    if (universeTouched) {
        if (modeShown && !ui->mode_check->isChecked())
            block.setUniverse(0);
        else
            block.setUniverse(PortBlocks::storedUniverse(quint16(universe), offset));
    }

    if (!input) {
        int mergeUniverse = universe;
        // Where a shown 0 is stored as 1 (old Art-Net), an output without a
        // merge word that is given its universe takes the network like any
        // other: "Merge4", not "no source".
        if (offset && merge.isEmpty() && universeTouched)
            mergeUniverse = std::max(mergeUniverse, 1);
        const quint8 before = mergeByteFor(shownMergeText, shownMergeUniverse);
        quint8 after = mergeByteFor(merge, mergeUniverse);
        // Without the HTP/LTP choice the device's choice stays.
        if (fixedMergeMode && encoding() == PortBlocks::MergeEncoding::HtpLtp)
            after = quint8((after & ~0x08) | (before & 0x08));
        block.setMergeMode(MergeText::applyChange(stored.mergeMode(), before, after, encoding()));
    }

    if (!ui->Behav_cb->isHidden() && ui->Behav_cb->currentIndex() != shownSignalLoss) {
        // By position: the off item reads in the user's language.
        const int item = ui->Behav_cb->currentIndex();
        if (item >= 0 && item < signalLossItems().size())
            block.setSignalLoss(signalLossItems().at(item));
    }

    // A stored 0 shows as 1 and must not come back as 1.
    const bool priorityTouched =
        !ui->prio_edit->isHidden() && (priorityEdited || ui->prio_edit->text() != shownPriority);
    const quint16 priority = quint16(ui->prio_edit->text().toUInt());

    if (gatewayForm && !input) {
        PortBlocks::TransmitEntry entry = PortBlocks::TransmitEntry::read(portBytes, p - 1);
        if (priorityTouched)
            entry.priority = quint8(priority);
        if (!ui->unitx_spin->isHidden() && ui->unitx_spin->value() != shownTxUniverse)
            entry.universe = quint16(ui->unitx_spin->value());
        if (!ui->subtx_spin->isHidden() && ui->subtx_spin->value() != shownTxSubnet)
            entry.subnet = quint8(ui->subtx_spin->value());
        entry.writeTo(portBytes, p - 1);
    }

    // Hidden boxes (no RDM on this port, the gateway form) write nothing.
    if (rdmSupported && !ui->RDM_check->isHidden() && ui->RDM_check->isChecked() != shownRdm)
        block.setRdm(ui->RDM_check->isChecked());
    if (rdmSupported && !ui->RDMdisc_check->isHidden() && ui->RDMdisc_check->isChecked() != shownRdmDiscovery)
        block.setRdmDiscovery(ui->RDMdisc_check->isChecked());

    if (input) {
        // The fields show the whole 16-bit numbers; an edited one is
        // written whole, so the device holds what the field shows.
        if (!ui->timeout_spin->isHidden() && ui->timeout_spin->value() != shownTimeout)
            block.setTimeout(quint16(ui->timeout_spin->value()));
        if (priorityTouched)
            block.setPriority(priority);
    }

    if (!ui->sub_spin->isHidden() && ui->sub_spin->value() != shownSubnet)
        block.setSubnet(quint8(ui->sub_spin->value()));

    // Apply is enabled only when the table holds the whole block (and, for
    // a gateway output, its transmit entry).
    block.writeTo(portBytes, p - 1);

    if (psu && powerOutput()) {
        if (ui->Maxcurr_spin->value() != shownMaxCurrent)
            psu->setMax_Current(float(ui->Maxcurr_spin->value()));
        // A stored mode outside the list stays while its item is chosen.
        const int mode = ReportedValue::value(ui->Controlmode_cb, psu->getCtrlmode());
        if (ui->Controlmode_cb->currentIndex() != shownControlMode && mode != psu->getCtrlmode())
            psu->setCtrlmode(quint8(mode));
        if (ui->PSUchannel_spin->value() != shownChannel)
            psu->setChannel(ui->PSUchannel_spin->value());
    }

    delete sourceList;
    sourceList = nullptr;
    accept();
}
