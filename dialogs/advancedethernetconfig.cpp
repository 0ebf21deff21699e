#include "advancedethernetconfig.h"

#include "dialogs/core/ethernetrules.h"
#include "model/devices/products.h"
#include "ui_advancedethernetconfig.h"
#include "model/devices/producttable.h"

#include <QPushButton>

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

quint8 flag(const QCheckBox *box)
{
    return box->isChecked() ? 1 : 0;
}

} // namespace

AdvancedEthernetConfig::AdvancedEthernetConfig(NetworkNode *device, QWidget *parent)
    : QDialog(parent), ui(new Ui::AdvancedEthernetConfig), device(device)
{
    ui->setupUi(this);
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));

    const QString product = device->getProduct_type();
    const QString dos = device->getDeviceInfo().getDOS_ver();
    // The product string comes from the ArtPollReply's OEM code before the
    // object is promoted, so it may name a class the object is not.
    rdmDevice = qobject_cast<RDMDevice *>(device);
    if (ProductTable::family(product) == ProductTable::Family::Caldrix)
        railController = qobject_cast<Caldrix *>(device);
    else if (ProductTable::family(product) == ProductTable::Family::Gateway)
        gateway = qobject_cast<Brontel *>(device);

    ui->ftp_check->setVisible(dos.contains(QLatin1String("rtems")));
    ui->label_8->hide();
    ui->remotetmo_spin->hide();
    ui->remoteip_edit->hide();
    ui->rdmhint_lbl->hide();

    loadRemote();

    const QStringList protocols = protocolItems(product);
    ui->txprot_cb->addItems(protocols);
    ui->rxprot_cb->addItems(protocols);
    ui->artnet2_cb->addItems({tr("keine"), QStringLiteral("2."), QStringLiteral("10.")});
    ui->autospeed_cb->addItems({QStringLiteral("Autonegotiation"), tr("manuell")});

    loadProtocol();
    ui->protlen_edit->setText(QString::number(device->getNet_len()));
    connect(ui->protlen_edit, &QLineEdit::editingFinished, this, &AdvancedEthernetConfig::clampByteLength);

    if (ProductTable::family(product) == ProductTable::Family::Caldrix) {
        ui->telnet_check->setChecked(true);
        ui->telnet_check->setEnabled(false);
        ui->telnet_check->setToolTip(ui->telnet_check->toolTip() + tr(" (Bei CX immer an)"));
    } else {
        ui->telnet_check->setChecked(device->getTelnet() != 0);
    }

    ui->dnsdisc_check->setChecked(device->getDNS_discovery() != 0);
    ui->ftp_check->setChecked(device->getFTP() != 0);
    ui->artbroad_check->setChecked(device->getArtnet_broad() != 0);
    ui->acndraft_check->setChecked(device->getACNdraft() != 0);
    ui->artnet4_check->setChecked(device->getArtnet4() != 0);
    ui->txchecksum_check->setChecked(device->getTX_checksum() != 0);
    ui->rxchecksum_check->setChecked(device->getRX_checksum() != 0);
    ui->artnet3_spin->setValue(device->getArtnet3_net());
    ui->artnet2_cb->setCurrentIndex(device->getArtnet2ip_index());

    loadRdm();

    ui->autospeed_cb->setCurrentIndex(device->getEthspeed_auto() != 0 ? 0 : 1);

    const FirmwareVersion firmware = FirmwareVersion::fromFloat(double(device->getFirmware_vers()));
    const bool prioShown = channelPriorityShown(product, firmware, dos);
    ui->channelprio_check->setVisible(prioShown);
    if (prioShown)
        ui->channelprio_check->setChecked(device->getChPrio() != 0);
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
    ui->remoteprot_cb->addItem(QStringLiteral("off"));
    QString remoteIP;
    if (railController) {
        ui->remoteprot_cb->addItem(QStringLiteral("Discovery"));
        ui->remoteprot_cb->setCurrentIndex(railController->getCX_remote());
        ui->remotetmo_spin->setValue(railController->getRemoteTimeout());
        remoteIP = railController->getRemoteIP();
    } else {
        ui->remoteprot_cb->addItems({QStringLiteral("DigiPlus"), QStringLiteral("Nexus")});
        ui->remoteprot_cb->setCurrentIndex(gateway->getBL_remote());
        ui->remotetmo_spin->setValue(gateway->getRemoteTimeout());
        remoteIP = gateway->getRemoteIP();
    }
    if (!remoteIP.isEmpty())
        ui->remoteip_edit->setText(remoteIP);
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
    ui->rdmoe_cb->setCurrentIndex(rdmoe);
    // Loaded whatever RDMoE is (after the index above, whose handler resets
    // the mode box), so switching to RDMNet keeps the stored broker.
    ui->scope_edit->setText(device->getScope());
    ui->brokerport_spin->setValue(device->getBroker_port());
    ui->brokerIP_edit->setText(device->getBroker_IP());
    ui->brokermode_cb->setCurrentIndex(device->getBrokermode());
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

void AdvancedEthernetConfig::clampByteLength()
{
    const QString text = QString::number(EthernetRules::clampByteLength(ui->protlen_edit->text()));
    if (ui->protlen_edit->text() != text)
        ui->protlen_edit->setText(text);
}

void AdvancedEthernetConfig::on_protlen_edit_textEdited(const QString &text)
{
    // Digits only while typing; the limits apply when editing ends, so
    // typing 1, 2, 8 gives 128 and not a clamped intermediate value.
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
    // Stored as typed: the devices accept leading zeros.
    if (!addressAccepted(ui->brokerIP_edit->text()))
        ui->brokerIP_edit->setText(device->getBroker_IP());
}

void AdvancedEthernetConfig::on_scope_edit_editingFinished()
{
    const QString scope = ui->scope_edit->text();
    if (!scope.isEmpty() && !scopeAccepted(scope))
        ui->scope_edit->setText(device->getScope());
}

void AdvancedEthernetConfig::on_remoteip_edit_editingFinished()
{
    if (!addressAccepted(ui->remoteip_edit->text()))
        ui->remoteip_edit->clear();
}

void AdvancedEthernetConfig::on_buttonBox_rejected()
{
    // reject() has already ended the dialog; nothing is written.
}

void AdvancedEthernetConfig::on_buttonBox_accepted()
{
    clampByteLength();
    const QString stored = device->getProtocol();
    const QString send = ui->txprot_cb->currentText();
    const QString receive = ui->rxprot_cb->currentText();
    const int netLen = ui->protlen_edit->text().toInt();
    const bool prio = !ui->channelprio_check->isHidden();
    // A stored scheme outside the list leaves the box without an item; it
    // is kept rather than written as -1.
    const int artnet2 = ui->artnet2_cb->currentIndex();

    bool differs = protocolDiffers(stored, send, receive) || netLen != device->getNet_len()
        || flag(ui->telnet_check) != device->getTelnet() || flag(ui->ftp_check) != device->getFTP()
        || flag(ui->dnsdisc_check) != device->getDNS_discovery() || ui->artnet3_spin->value() != device->getArtnet3_net()
        || flag(ui->artbroad_check) != device->getArtnet_broad() || flag(ui->acndraft_check) != device->getACNdraft()
        || flag(ui->artnet4_check) != device->getArtnet4() || (prio && flag(ui->channelprio_check) != device->getChPrio())
        || (artnet2 >= 0 && artnet2 != device->getArtnet2ip_index())
        || flag(ui->rxchecksum_check) != device->getRX_checksum() || flag(ui->txchecksum_check) != device->getTX_checksum()
        || (ui->autospeed_cb->currentIndex() == 0) != (device->getEthspeed_auto() != 0);
    if (differs)
        changed = true;

    device->setProtocol(protocolToStore(stored, send, receive));
    device->setNet_len(netLen);
    device->setTelnet(flag(ui->telnet_check));
    device->setFTP(flag(ui->ftp_check));
    device->setDNS_discovery(flag(ui->dnsdisc_check));
    device->setArtnet3_net(ui->artnet3_spin->value());
    device->setArtnet_broad(flag(ui->artbroad_check));
    device->setACNdraft(flag(ui->acndraft_check));
    device->setArtnet4(flag(ui->artnet4_check));
    if (prio)
        device->setChPrio(flag(ui->channelprio_check));
    if (artnet2 >= 0)
        device->setArtnet2ip_index(artnet2);
    device->setRX_checksum(flag(ui->rxchecksum_check));
    device->setTX_checksum(flag(ui->txchecksum_check));

    if (rdmDevice) {
        const int rdmoe = ui->rdmoe_cb->currentIndex();
        if (rdmoe >= 0 && rdmDevice->getRDMoE() != rdmoe) {
            rdmDevice->setRDMoE(quint8(rdmoe));
            changed = true;
        }
        if (rdmDevice->getRDMoE() == 2) {
            const int mode = ui->brokermode_cb->currentIndex();
            if (mode >= 0 && device->getBrokermode() != mode) {
                device->setBrokermode(quint8(mode));
                changed = true;
            }
            if (device->getBroker_port() != ui->brokerport_spin->value()) {
                device->setBroker_port(ui->brokerport_spin->value());
                changed = true;
            }
            if (device->getBroker_IP() != ui->brokerIP_edit->text()) {
                device->setBroker_IP(ui->brokerIP_edit->text());
                changed = true;
            }
            if (device->getScope() != ui->scope_edit->text()) {
                device->setScope(ui->scope_edit->text());
                changed = true;
            }
        }
    }

    writeRemote();

    device->setEthspeed_auto(ui->autospeed_cb->currentIndex() == 0 ? 1 : 0);
}

void AdvancedEthernetConfig::writeRemote()
{
    const int index = ui->remoteprot_cb->currentIndex();
    if (railController) {
        if (index >= 0 && railController->getCX_remote() != index) {
            railController->setCX_remote(index != 0 ? 1 : 0);
            changed = true;
        }
        if (index > 0) {
            if (railController->getRemoteTimeout() != ui->remotetmo_spin->value()) {
                railController->setRemoteTimeout(ui->remotetmo_spin->value());
                changed = true;
            }
            if (railController->getRemoteIP() != ui->remoteip_edit->text()) {
                railController->setRemoteIP(ui->remoteip_edit->text());
                changed = true;
            }
        }
    } else if (gateway) {
        if (gateway->getBL_remote() != index && index >= 0) {
            gateway->setBL_remote(quint8(index));
            changed = true;
        }
        if (index > 0) {
            if (gateway->getRemoteTimeout() != ui->remotetmo_spin->value()) {
                gateway->setRemoteTimeout(quint8(ui->remotetmo_spin->value()));
                changed = true;
            }
            if (gateway->getRemoteIP() != ui->remoteip_edit->text()) {
                gateway->setRemoteIP(ui->remoteip_edit->text());
                changed = true;
            }
        }
    }
}
