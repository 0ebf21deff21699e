#include "advanceddimconfig.h"

#include "dialogs/core/dimmerrules.h"
#include "model/devices/products.h"
#include "ui_advanceddimconfig.h"

#include <QPushButton>

using namespace DimmerRules;

AdvancedDimConfig::AdvancedDimConfig(Dravin *device, QWidget *parent)
    : QDialog(parent), ui(new Ui::AdvancedDimConfig), device(device), wallMount(isWallMount(device->getDim_type()))
{
    ui->setupUi(this);
    ui->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Abbrechen"));

    ui->freq_check->setChecked(device->getFreq_Adjust() != 0);
    ui->nominal_spin->setValue(device->getVoltage_nom());

    // Limits before values: a stored value outside them shows as the limit.
    const CurrentLimits limits = currentLimits(wallMount);
    for (QSpinBox *phase : {ui->L1_spin, ui->L2_spin, ui->L3_spin})
        phase->setMaximum(limits.phaseMax);
    ui->sum_spin->setMaximum(limits.totalMax);
    ui->sum_spin->setMinimum(limits.totalMin);
    ui->sum_spin->setValue(shownTotal(device->getMax_Current(), wallMount));

    ui->L1_spin->setValue(device->getMax_Current1());
    ui->L2_spin->setValue(device->getMax_Current2());
    ui->L3_spin->setValue(device->getMax_Current3());
    ui->sync_spin->setValue(device->getSync_Time());
    ui->jitter_spin->setValue(device->getJit_Time());

    if (wallMount) {
        // An unknown stored mode stays selectable, so an untouched OK keeps it.
        const QString fan = device->getFan_Control();
        int index = ui->Fan_cb->findText(fan, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0) {
            ui->Fan_cb->addItem(fan);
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
    const quint8 freq = ui->freq_check->isChecked() ? 1 : 0;
    // The fan is the wall-mount dimmer's only; a hidden box says nothing.
    const bool differs = freq != device->getFreq_Adjust() || ui->nominal_spin->value() != device->getVoltage_nom()
        || ui->L1_spin->value() != device->getMax_Current1() || ui->L2_spin->value() != device->getMax_Current2()
        || ui->L3_spin->value() != device->getMax_Current3()
        || ui->sum_spin->value() != shownTotal(device->getMax_Current(), wallMount)
        || ui->sync_spin->value() != device->getSync_Time() || ui->jitter_spin->value() != device->getJit_Time()
        || (wallMount && ui->Fan_cb->currentText() != device->getFan_Control());
    if (!differs)
        return;

    changed = true;
    device->setFreq_Adjust(freq);
    device->setVoltage_nom(ui->nominal_spin->value());
    device->setMax_Current1(ui->L1_spin->value());
    device->setMax_Current2(ui->L2_spin->value());
    device->setMax_Current3(ui->L3_spin->value());
    device->setMax_Current(storedTotal(ui->sum_spin->value(), wallMount));
    device->setSync_Time(ui->sync_spin->value());
    device->setJit_Time(ui->jitter_spin->value());
    if (wallMount)
        device->setFan_Control(ui->Fan_cb->currentText());
}
