#include "advancedethernetconfig.h"

#include "dialogs/core/ethernetrules.h"
#include "dialogs/reportedvalue.h"
#include "dialogs/textroom.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/wire/settingslayout.h"
#include "ui_advancedethernetconfig.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include <utility>

using namespace EthernetRules;

namespace {

// Selects the item with exactly this text; a text that is no item becomes
// the last item, so an unknown stored value survives an untouched OK.
void selectOrAdd(QComboBox *box, const QString &text)
{
    int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// The byte OK stores for a flag box: the device's own while the box still
// shows it.
quint8 flag(const QCheckBox *box, quint8 stored)
{
    return quint8(ReportedValue::value(box, stored));
}

// A line edit's text as OK stores it: the device's own while the edit still
// holds what was loaded (a text longer than the edit takes is kept).
QString editText(const QLineEdit *edit, const QString &loaded, const QString &stored)
{
    return edit->text() == loaded ? stored : edit->text();
}

} // namespace

AdvancedEthernetConfig::AdvancedEthernetConfig(NetworkNode *device, QWidget *parent)
    : QDialog(parent), ui(new Ui::AdvancedEthernetConfig), device(device)
{
    ui->setupUi(this);
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    // OK closes the dialog only once its values are taken (a refused scope
    // keeps it open): on_buttonBox_accepted decides, not the form.
    disconnect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);

    const QString product = device->getProduct_type();
    const QString dos = device->getDeviceInfo().getDOS_ver();
    // The product string comes from the ArtPollReply's OEM code before the
    // object is promoted, so it may name a class the object is not.
    rdmDevice = qobject_cast<RDMDevice *>(device);
    if (ProductTable::family(product) == ProductTable::Family::Caldrix)
        railController = qobject_cast<Caldrix *>(device);
    else if (ProductTable::family(product) == ProductTable::Family::Gateway)
        gateway = qobject_cast<Brontel *>(device);

    // Shown exactly where the settings packet carries FTP, so what is shown
    // is what is sent and compared.
    ui->ftp_check->setVisible(SettingsLayout::ftpInDnsBit(*device));
    ui->label_8->hide();
    ui->remotetmo_spin->hide();
    ui->remoteip_edit->hide();
    // The hint comes and goes with RDMnet: its room stays, so the rows
    // below (and OK) never move under the pointer.
    QSizePolicy hintRoom = ui->rdmhint_lbl->sizePolicy();
    hintRoom.setRetainSizeWhenHidden(true);
    ui->rdmhint_lbl->setSizePolicy(hintRoom);
    ui->rdmhint_lbl->hide();
    ui->scopeRefused_lbl->hide();
    ui->scope_edit->installEventFilter(this);
    ui->buttonBox->button(QDialogButtonBox::Ok)->installEventFilter(this);
    connect(ui->scope_edit, &QLineEdit::textEdited, this, [this] {
        refusedOnOk = false;
        showScopeRefusal(QString());
    });

    loadRemote();

    const QStringList protocols = protocolItems(product);
    ui->txprot_cb->addItems(protocols);
    ui->rxprot_cb->addItems(protocols);
    ui->artnet2_cb->addItems({tr("keine"), QStringLiteral("2."), QStringLiteral("10.")});
    ui->autospeed_cb->addItems({QStringLiteral("Autonegotiation"), tr("manuell")});

    loadProtocol();
    loadByteLength();
    connect(ui->protlen_edit, &QLineEdit::editingFinished, this, &AdvancedEthernetConfig::clampByteLength);

    // The rail controller keeps Telnet on by itself; the box shows what the
    // device reports and cannot be changed here. Its note says what the box
    // shows: "always on" beside an unticked box would contradict it.
    ReportedValue::load(ui->telnet_check, device->getTelnet());
    if (ProductTable::family(product) == ProductTable::Family::Caldrix) {
        ui->telnet_check->setEnabled(false);
        ui->telnet_check->setToolTip(ui->telnet_check->toolTip()
                                     + (ui->telnet_check->isChecked() ? tr(" (Bei CX immer an)")
                                                                      : tr(" (Gerät meldet Telnet aus)")));
    }

    ReportedValue::load(ui->dnsdisc_check, device->getDNS_discovery());
    ReportedValue::load(ui->ftp_check, device->getFTP());
    ReportedValue::load(ui->artbroad_check, device->getArtnet_broad());
    ReportedValue::load(ui->acndraft_check, device->getACNdraft());
    ReportedValue::load(ui->artnet4_check, device->getArtnet4());
    ReportedValue::load(ui->txchecksum_check, device->getTX_checksum());
    ReportedValue::load(ui->rxchecksum_check, device->getRX_checksum());
    ReportedValue::load(ui->artnet3_spin, device->getArtnet3_net(), ReportedValue::fieldOf<qint8>());
    ReportedValue::load(ui->artnet2_cb, device->getArtnet2ip_index(), ReportedValue::fieldOf<quint8>());

    loadRdm();

    ui->autospeed_cb->setCurrentIndex(device->getEthspeed_auto() != 0 ? 0 : 1);

    const FirmwareVersion firmware = FirmwareVersion::fromFloat(double(device->getFirmware_vers()));
    const bool prioShown = channelPriorityShown(product, firmware, dos);
    ui->channelprio_check->setVisible(prioShown);
    if (prioShown)
        ReportedValue::load(ui->channelprio_check, device->getChPrio());
}

AdvancedEthernetConfig::~AdvancedEthernetConfig()
{
    // Closing the window in ~QWidget takes the focus from an edit field,
    // whose editingFinished would reach this half-destroyed window.
    for (QObject *child : findChildren<QObject *>())
        child->disconnect(this);
    delete ui;
}

void AdvancedEthernetConfig::loadRemote()
{
    if (!railController && !gateway) {
        ui->label_7->hide();
        ui->remoteprot_cb->hide();
        return;
    }
    ui->label_7->show();
    ui->remoteprot_cb->show();
    ui->remoteprot_cb->addItem(tr("aus"));
    QString remoteIP;
    if (railController) {
        ui->remoteprot_cb->addItem(QStringLiteral("Discovery"));
        ReportedValue::load(ui->remoteprot_cb, railController->getCX_remote());
        ReportedValue::load(ui->remotetmo_spin, railController->getRemoteTimeout(), ReportedValue::fieldOf<quint8>());
        remoteIP = railController->getRemoteIP();
    } else {
        ui->remoteprot_cb->addItems({QStringLiteral("DigiPlus"), QStringLiteral("Nexus")});
        ReportedValue::load(ui->remoteprot_cb, gateway->getBL_remote());
        ReportedValue::load(ui->remotetmo_spin, gateway->getRemoteTimeout(), ReportedValue::fieldOf<quint8>());
        remoteIP = gateway->getRemoteIP();
    }
    if (!remoteIP.isEmpty())
        ui->remoteip_edit->setText(remoteIP);
    loadedRemoteIP = ui->remoteip_edit->text();
    const bool on = ui->remoteprot_cb->currentIndex() > 0;
    ui->label_8->setVisible(on);
    ui->remotetmo_spin->setVisible(on);
    ui->remoteip_edit->setVisible(on);
}

void AdvancedEthernetConfig::loadProtocol()
{
    const ProtocolPair pair = splitProtocol(device->getProtocol());
    selectOrAdd(ui->txprot_cb, pair.send);
    selectOrAdd(ui->rxprot_cb, pair.receive);
}

void AdvancedEthernetConfig::loadRdm()
{
    if (!rdmDevice) {
        // No RDM-over-Ethernet field to read or write on this object.
        ui->rdmoe_cb->setEnabled(false);
        ui->brokermode_cb->setEnabled(false);
        ui->brokerIP_edit->setEnabled(false);
        ui->scope_edit->setEnabled(false);
        ui->brokerport_spin->setEnabled(false);
        ui->brokerport_spin->hide();
        ui->brokerport_lbl->hide();
        ui->brokerIP_edit->hide();
        return;
    }
    const int rdmoe = rdmDevice->getRDMoE();
    ReportedValue::load(ui->rdmoe_cb, rdmoe, ReportedValue::fieldOf<quint8>());
    // Loaded whatever RDMoE is (after the index above, whose handler resets
    // the mode box), so switching to RDMNet keeps the stored broker.
    // The scope goes out in UTF-8: its room counts bytes, not characters.
    TextRoom::show(ui->scope_edit, device->getScope(), PacketText::ScopeBytes, PacketText::Encoding::Utf8);
    loadedScope = ui->scope_edit->text();
    ReportedValue::load(ui->brokerport_spin, device->getBroker_port(), ReportedValue::fieldOf<quint16>());
    ui->brokerIP_edit->setText(device->getBroker_IP());
    loadedBrokerIP = ui->brokerIP_edit->text();
    ReportedValue::load(ui->brokermode_cb, device->getBrokermode(), ReportedValue::fieldOf<quint8>());
    if (rdmoe == 2) {
        ui->brokerIP_edit->setEnabled(true);
        ui->scope_edit->setEnabled(true);
        ui->brokerport_spin->setEnabled(true);
        if (ui->brokermode_cb->currentIndex() != 1) {
            ui->brokerport_spin->hide();
            ui->brokerIP_edit->hide();
            ui->brokerport_lbl->hide();
        }
    } else {
        ui->brokerIP_edit->setEnabled(false);
        ui->brokermode_cb->setEnabled(false);
        ui->scope_edit->setEnabled(false);
        ui->brokerport_spin->setEnabled(false);
        ui->brokerport_spin->hide();
        ui->brokerport_lbl->hide();
        ui->brokerIP_edit->hide();
    }
}

void AdvancedEthernetConfig::loadByteLength()
{
    // A length the edit cannot hold (more digits than it takes) is named in
    // the placeholder; one outside 2..512 in the tool tip. Either is kept
    // until the user types.
    const int stored = device->getNet_len();
    ReportedValue::load(ui->protlen_edit, QString::number(stored), ReportedValue::fieldOf<quint16>(),
                        stored >= kMinByteLength && stored <= kMaxByteLength);
}

void AdvancedEthernetConfig::clampByteLength()
{
    // Leaving the field without typing keeps the device's length.
    if (!byteLengthEdited)
        return;
    const QString text = QString::number(EthernetRules::clampByteLength(ui->protlen_edit->text()));
    if (ui->protlen_edit->text() != text)
        ui->protlen_edit->setText(text);
}

void AdvancedEthernetConfig::on_protlen_edit_textEdited(const QString &text)
{
    // Digits only while typing; the limits apply when editing ends, so
    // typing 1, 2, 8 gives 128 and not a clamped intermediate value.
    byteLengthEdited = true;
    const QString digits = digitsOnly(text);
    if (digits == text)
        return;
    const int cursor = int(digitsOnly(text.left(ui->protlen_edit->cursorPosition())).size());
    ui->protlen_edit->setText(digits);
    ui->protlen_edit->setCursorPosition(cursor);
}

void AdvancedEthernetConfig::on_rdmoe_cb_currentIndexChanged(int index)
{
    if (index == 2) {
        ui->brokerIP_edit->setEnabled(true);
        ui->brokermode_cb->setEnabled(true);
        ui->brokerport_spin->setEnabled(true);
        ui->scope_edit->setEnabled(true);
        ui->rdmhint_lbl->show();
        // The mode box keeps a stored mode while RDMNet is off: its fields
        // follow the mode it shows.
        on_brokermode_cb_currentIndexChanged(ui->brokermode_cb->currentIndex());
    } else {
        ui->brokerIP_edit->setEnabled(false);
        ui->brokermode_cb->setCurrentIndex(0);
        ui->brokermode_cb->setEnabled(false);
        ui->brokerport_spin->setEnabled(false);
        ui->scope_edit->setEnabled(false);
        ui->rdmhint_lbl->hide();
    }
}

void AdvancedEthernetConfig::on_brokermode_cb_currentIndexChanged(int index)
{
    const bool ipPort = index == 1;
    ui->brokerIP_edit->setVisible(ipPort);
    ui->brokerport_lbl->setVisible(ipPort);
    ui->brokerport_spin->setVisible(ipPort);
}

void AdvancedEthernetConfig::on_remoteprot_cb_currentIndexChanged(int index)
{
    const bool on = index > 0;
    ui->label_8->setVisible(on);
    ui->remoteip_edit->setVisible(on);
    ui->remotetmo_spin->setVisible(on);
}

void AdvancedEthernetConfig::on_brokerIP_edit_editingFinished()
{
    // Stored as typed: the devices accept leading zeros. Passing through the
    // field without typing checks nothing, so a stored text stays.
    if (ui->brokerIP_edit->isModified() && !addressAccepted(ui->brokerIP_edit->text()))
        ui->brokerIP_edit->setText(device->getBroker_IP());
}

void AdvancedEthernetConfig::on_scope_edit_editingFinished()
{
    refuseScope();
}

bool AdvancedEthernetConfig::refuseScope()
{
    const QString scope = ui->scope_edit->text();
    if (!ui->scope_edit->isModified() || scope.isEmpty() || scopeAccepted(scope))
        return false;
    // Shown as it was loaded (a scope longer than the field stays whole).
    ui->scope_edit->setText(loadedScope);
    ui->scope_edit->setModified(false);
    const QString reason = scopeRefusedText(scope, loadedScope);
    TextRoom::say(ui->scope_edit, reason);
    // The tip closes with the focus change that ended the edit: the line
    // stays where the user looks until the next key in the edit.
    showScopeRefusal(reason);
    // A mouse press on OK took the focus: that press's click is to keep
    // the dialog open (its filter takes this over).
    const QWidget *ok = ui->buttonBox->button(QDialogButtonBox::Ok);
    refusedByPress = ok && QApplication::focusWidget() == ok && scopeLeftByMouse;
    return true;
}

bool AdvancedEthernetConfig::keepOpenOnScope()
{
    // As Return in the edit does: the dialog stays open with the reason in
    // view, the device's scope in the edit; the next OK takes that.
    if (!refuseScope() && !std::exchange(refusedOnOk, false))
        return false;
    refusedOnOk = false;
    ui->scope_edit->setFocus(Qt::OtherFocusReason);
    return true;
}

void AdvancedEthernetConfig::showScopeRefusal(const QString &reason)
{
    if (reason.isEmpty() && ui->scopeRefused_lbl->isHidden())
        return;
    ui->scopeRefused_lbl->setText(reason);
    fitScopeRefusal(!reason.isEmpty());
}

void AdvancedEthernetConfig::fitScopeRefusal(bool shown)
{
    // The line sits under the buttons, as high as its text needs at their
    // width, and the window grows or shrinks by its room alone: nothing
    // above it moves, so OK stays under the pointer whose press brought
    // the line, and its release is a click on OK. Its height is set before
    // it shows, or the layout would grow the window by the height a
    // wrapped label asks for at its narrowest.
    QLabel *line = ui->scopeRefused_lbl;
    const int before = height();
    int room = 0;
    if (shown) {
        const int needed = line->heightForWidth(ui->buttonBox->width());
        line->setFixedHeight(needed);
        room = needed + ui->gridLayout_2->verticalSpacing();
    }
    line->setVisible(shown);
    if (!isVisible())
        return;
    // The window's minimum follows the layout only when the layout next
    // runs: until then a window shrinking by the line's room would be held
    // at the height with the line, and the rows above would spread into
    // the room, under the pointer where OK was.
    layout()->activate();
    resize(width(), before + room - std::exchange(lineRoom, room));
}

void AdvancedEthernetConfig::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Another width wraps the line anew.
    if (event->oldSize().isValid() && event->size().width() != event->oldSize().width()
        && !ui->scopeRefused_lbl->isHidden())
        fitScopeRefusal(true);
}

bool AdvancedEthernetConfig::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->scope_edit && event->type() == QEvent::FocusOut)
        scopeLeftByMouse = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
    if (watched == ui->buttonBox->button(QDialogButtonBox::Ok)) {
        // A refusal keeps the dialog open for the click of the press that
        // brought it, and for no later one: each press on OK says whether
        // it refused, and the release (after its click, if any) ends it.
        if (event->type() == QEvent::MouseButtonPress)
            refusedOnOk = std::exchange(refusedByPress, false);
        else if (event->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(this, [this] { refusedOnOk = false; }, Qt::QueuedConnection);
    }
    // Return on a scope the devices refuse: the refusal, and the dialog stays
    // open with it instead of closing as if the scope had been taken.
    if (watched == ui->scope_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && refuseScope())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AdvancedEthernetConfig::on_remoteip_edit_editingFinished()
{
    if (ui->remoteip_edit->isModified() && !addressAccepted(ui->remoteip_edit->text()))
        ui->remoteip_edit->clear();
}

void AdvancedEthernetConfig::on_buttonBox_rejected()
{
    // reject() has already ended the dialog; nothing is written.
}

void AdvancedEthernetConfig::on_buttonBox_accepted()
{
    if (keepOpenOnScope())
        return;
    // Every field keeps the device's value while its control shows what was
    // loaded; what differs from the device is written and sets `changed`.
    clampByteLength();
    NetworkNode *n = device;
    const QString stored = n->getProtocol();
    store(n, &NetworkNode::getProtocol, &NetworkNode::setProtocol,
          protocolToStore(stored, ui->txprot_cb->currentText(), ui->rxprot_cb->currentText()));
    store(n, &NetworkNode::getNet_len, &NetworkNode::setNet_len,
          byteLengthEdited ? ui->protlen_edit->text().toInt() : n->getNet_len());
    store(n, &NetworkNode::getTelnet, &NetworkNode::setTelnet, flag(ui->telnet_check, n->getTelnet()));
    // FTP only where the box shows, which is where the packet carries it.
    if (!ui->ftp_check->isHidden())
        store(n, &NetworkNode::getFTP, &NetworkNode::setFTP, flag(ui->ftp_check, n->getFTP()));
    store(n, &NetworkNode::getDNS_discovery, &NetworkNode::setDNS_discovery,
          flag(ui->dnsdisc_check, n->getDNS_discovery()));
    store(n, &NetworkNode::getArtnet3_net, &NetworkNode::setArtnet3_net,
          ReportedValue::value(ui->artnet3_spin, n->getArtnet3_net()));
    store(n, &NetworkNode::getArtnet_broad, &NetworkNode::setArtnet_broad,
          flag(ui->artbroad_check, n->getArtnet_broad()));
    store(n, &NetworkNode::getACNdraft, &NetworkNode::setACNdraft, flag(ui->acndraft_check, n->getACNdraft()));
    store(n, &NetworkNode::getArtnet4, &NetworkNode::setArtnet4, flag(ui->artnet4_check, n->getArtnet4()));
    if (!ui->channelprio_check->isHidden())
        store(n, &NetworkNode::getChPrio, &NetworkNode::setChPrio, flag(ui->channelprio_check, n->getChPrio()));
    store(n, &NetworkNode::getArtnet2ip_index, &NetworkNode::setArtnet2ip_index,
          ReportedValue::value(ui->artnet2_cb, n->getArtnet2ip_index()));
    store(n, &NetworkNode::getRX_checksum, &NetworkNode::setRX_checksum, flag(ui->rxchecksum_check, n->getRX_checksum()));
    store(n, &NetworkNode::getTX_checksum, &NetworkNode::setTX_checksum, flag(ui->txchecksum_check, n->getTX_checksum()));

    if (rdmDevice) {
        store(rdmDevice, &RDMDevice::getRDMoE, &RDMDevice::setRDMoE,
              quint8(ReportedValue::value(ui->rdmoe_cb, rdmDevice->getRDMoE())));
        if (rdmDevice->getRDMoE() == 2) {
            store(n, &NetworkNode::getBrokermode, &NetworkNode::setBrokermode,
                  quint8(ReportedValue::value(ui->brokermode_cb, n->getBrokermode())));
            store(n, &NetworkNode::getBroker_port, &NetworkNode::setBroker_port,
                  ReportedValue::value(ui->brokerport_spin, n->getBroker_port()));
            store(n, &NetworkNode::getBroker_IP, &NetworkNode::setBroker_IP,
                  editText(ui->brokerIP_edit, loadedBrokerIP, n->getBroker_IP()));
            store(n, &NetworkNode::getScope, &NetworkNode::setScope, editText(ui->scope_edit, loadedScope, n->getScope()));
        }
    }

    writeRemote();

    // Index 0 is "Autonegotiation", stored as a non-zero byte.
    const quint8 speed = n->getEthspeed_auto();
    const bool autoShown = ui->autospeed_cb->currentIndex() == 0;
    store(n, &NetworkNode::getEthspeed_auto, &NetworkNode::setEthspeed_auto,
          autoShown == (speed != 0) ? speed : quint8(autoShown ? 1 : 0));
    accept();
}

void AdvancedEthernetConfig::writeRemote()
{
    const bool on = ui->remoteprot_cb->currentIndex() > 0;
    if (railController) {
        Caldrix *cx = railController;
        store(cx, &Caldrix::getCX_remote, &Caldrix::setCX_remote,
              quint8(ReportedValue::value(ui->remoteprot_cb, cx->getCX_remote())));
        if (on) {
            store(cx, &Caldrix::getRemoteTimeout, &Caldrix::setRemoteTimeout,
                  ReportedValue::value(ui->remotetmo_spin, cx->getRemoteTimeout()));
            store(cx, &Caldrix::getRemoteIP, &Caldrix::setRemoteIP,
                  editText(ui->remoteip_edit, loadedRemoteIP, cx->getRemoteIP()));
        }
    } else if (gateway) {
        Brontel *bl = gateway;
        store(bl, &Brontel::getBL_remote, &Brontel::setBL_remote,
              quint8(ReportedValue::value(ui->remoteprot_cb, bl->getBL_remote())));
        if (on) {
            store(bl, &Brontel::getRemoteTimeout, &Brontel::setRemoteTimeout,
                  quint8(ReportedValue::value(ui->remotetmo_spin, bl->getRemoteTimeout())));
            store(bl, &Brontel::getRemoteIP, &Brontel::setRemoteIP,
                  editText(ui->remoteip_edit, loadedRemoteIP, bl->getRemoteIP()));
        }
    }
}
