#include "property/parameterizeall.h"

#include "property/core/addressseries.h"

#include "model/devices/records.h"

#include "ui_parameterizeall.h"

#include <QPushButton>

ParameterizeAll::ParameterizeAll(const QList<PatchDevice *> &patchDevices, const QList<ParameterSet *> &parameterSets,
                                 QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_ParameterizeAll)
    , devices(patchDevices)
    , sets(parameterSets)
{
    ui->setupUi(this);
    if (QPushButton *cancel = ui->buttonBox->button(QDialogButtonBox::Cancel))
        cancel->setText(tr("Abbrechen"));
    if (const PatchDevice *first = devices.value(0)) {
        ui->paramnum_spin->setValue(first->getParam_Set() + 1);
        ui->paramname_lbl->setText(first->getParam_Name());
        ui->yokestart_spin->setValue(first->getYokeStartAddress());
        ui->yokebuf_cb->setCurrentIndex(first->getYokeBuffer());
        ui->extrastart_spin->setValue(first->getExtraChannelStart());
        ui->extrabuf_cb->setCurrentIndex(first->getExtraCh_Buffer());
        ui->extrachcount_spin->setValue(first->getExtraChannelCount());
    }
}

ParameterizeAll::~ParameterizeAll()
{
    delete ui;
}

void ParameterizeAll::on_paramnum_spin_valueChanged(int number)
{
    if (const ParameterSet *set = sets.value(number - 1))
        ui->paramname_lbl->setText(set->getName());
}

void ParameterizeAll::on_buttonBox_accepted()
{
    const int count = int(devices.size());
    const QList<int> yoke = addressSeries(ui->yokestart_spin->value(), ui->yokespace_spin->value(), count);
    const QList<int> extra = addressSeries(ui->extrastart_spin->value(), ui->extraspace_spin->value(), count);
    for (int k = 0; k < count; ++k) {
        PatchDevice *d = devices[k];
        if (!d)
            continue;
        d->setParam_Set(ui->paramnum_spin->value() - 1);
        d->setParam_Name(ui->paramname_lbl->text());
        if (ui->yoke_group->isChecked()) {
            d->setYokeBuffer(ui->yokebuf_cb->currentIndex());
            d->setYokeStartAddress(yoke[k]);
        }
        if (ui->extra_group->isChecked()) {
            d->setExtraCh_Buffer(ui->extrabuf_cb->currentIndex());
            d->setExtraChannelCount(ui->extrachcount_spin->value());
            d->setExtraChannelStart(extra[k]);
        }
    }
}

void ParameterizeAll::on_buttonBox_rejected()
{
    // Nothing was written.
}
