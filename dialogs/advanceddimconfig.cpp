#include "advanceddimconfig.h"

#include "dialogs/core/dimmerrules.h"
#include "dialogs/reportedvalue.h"
#include "model/devices/products.h"
#include "dialogs/controlranges.h"
#include "ui_advanceddimconfig.h"

#include <QPushButton>

using namespace DimmerRules;

AdvancedDimConfig::AdvancedDimConfig(Dravin *device, QWidget *parent)
    : QDialog(parent), ui(new Ui::AdvancedDimConfig), device(device), wallMount(isWallMount(device->getDim_type()))
{
    ui->setupUi(this);
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));
    ControlRanges::apply(this);

    ReportedValue::load(ui->freq_check, device->getFreq_Adjust());
    ReportedValue::load(ui->nominal_spin, device->getVoltage_nom(), ReportedValue::fieldOf<quint16>());

    // Limits before values: a stored value outside them is shown as the
    // device's ("vom Gerät: ...") and kept until the user sets one.
    const CurrentLimits limits = currentLimits(wallMount);
    for (QSpinBox *phase : {ui->L1_spin, ui->L2_spin, ui->L3_spin})
        phase->setMaximum(limits.phaseMax);
    ui->sum_spin->setMaximum(limits.totalMax);
    ui->sum_spin->setMinimum(limits.totalMin);
    ReportedValue::load(ui->sum_spin, shownTotal(device->getMax_Current(), wallMount), ReportedValue::fieldOf<qint16>());

    ReportedValue::load(ui->L1_spin, device->getMax_Current1(), ReportedValue::fieldOf<quint8>());
    ReportedValue::load(ui->L2_spin, device->getMax_Current2(), ReportedValue::fieldOf<quint8>());
    ReportedValue::load(ui->L3_spin, device->getMax_Current3(), ReportedValue::fieldOf<quint8>());
    // Both times are derived from a byte of the reply.
    ReportedValue::load(ui->sync_spin, device->getSync_Time(), ReportedValue::fieldOf<qint16>());
    ReportedValue::load(ui->jitter_spin, device->getJit_Time(), ReportedValue::fieldOf<qint16>());

    if (wallMount) {
        // An unknown stored mode stays selectable, so an untouched OK keeps it.
        // Each item stands for the device's word, the off item's text
        // being in the user's language.
        for (int i = 0; i < ui->Fan_cb->count(); ++i)
            ui->Fan_cb->setItemData(i, i == 0 ? QStringLiteral("Off") : ui->Fan_cb->itemText(i));
        const QString fan = device->getFan_Control();
        int index = ui->Fan_cb->findData(fan, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            ui->Fan_cb->addItem(fan, fan);
            index = ui->Fan_cb->count() - 1;
        }
        ui->Fan_cb->setCurrentIndex(index);
    }
    ui->Fan_cb->setVisible(wallMount);
    ui->label_fan->setVisible(wallMount);
}

AdvancedDimConfig::~AdvancedDimConfig()
{
    delete ui;
}

void AdvancedDimConfig::on_buttonBox_rejected()
{
    // reject() has already ended the dialog; nothing is written.
}

void AdvancedDimConfig::on_buttonBox_accepted()
{
    // Each field keeps the device's value while its control shows what was
    // loaded. The fan is the wall-mount dimmer's only; a hidden box says
    // nothing. Fields are set one by one: the channel records keep their
    // identity.
    using ReportedValue::value;
    const quint8 freq = quint8(value(ui->freq_check, device->getFreq_Adjust()));
    const int nominal = value(ui->nominal_spin, device->getVoltage_nom());
    const int l1 = value(ui->L1_spin, device->getMax_Current1());
    const int l2 = value(ui->L2_spin, device->getMax_Current2());
    const int l3 = value(ui->L3_spin, device->getMax_Current3());
    const int total = storedTotal(value(ui->sum_spin, shownTotal(device->getMax_Current(), wallMount)), wallMount);
    const int sync = value(ui->sync_spin, device->getSync_Time());
    const int jitter = value(ui->jitter_spin, device->getJit_Time());
    const QString fan = wallMount ? ui->Fan_cb->currentData().toString() : device->getFan_Control();
    const bool differs = freq != device->getFreq_Adjust() || nominal != device->getVoltage_nom()
        || l1 != device->getMax_Current1() || l2 != device->getMax_Current2() || l3 != device->getMax_Current3()
        || total != device->getMax_Current() || sync != device->getSync_Time() || jitter != device->getJit_Time()
        || fan != device->getFan_Control();
    if (!differs)
        return;

    changed = true;
    device->setFreq_Adjust(freq);
    device->setVoltage_nom(nominal);
    device->setMax_Current1(l1);
    device->setMax_Current2(l2);
    device->setMax_Current3(l3);
    device->setMax_Current(total);
    device->setSync_Time(sync);
    device->setJit_Time(jitter);
    device->setFan_Control(fan);
}
