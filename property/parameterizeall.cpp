/*
 * Fills a dialog from the first record of a list and, on acceptance, writes its values into each
 * non-null record. The constructor loads the controls and then copies that first record into
 * `shown`; the number slot and the accept handler compare against the copy to tell a device's own
 * value from an entered one. Start addresses go out as a series, one step per record, the rest is
 * the same for all. Records and sets are used by pointer and not deleted here, so they must
 * outlive the dialog.
 */
#include "property/parameterizeall.h"

#include "property/core/propertyrules.h"

#include "property/core/addressseries.h"

#include "dialogs/reportedvalue.h"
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
    // The first record's values; one a control cannot take is shown as the
    // device's own.
    if (const PatchDevice *first = devices.value(0)) {
        using ReportedValue::fieldOf;
        ReportedValue::load(ui->paramnum_spin, qint64(first->getParam_Set()) + 1, ReportedValue::field(-127, 128));
        // Has to follow the load of the number: a valueChanged raised there finds `shown` still
        // null and puts a name from the set list here, which this line replaces with the record's
        // own.
        ui->paramname_lbl->setText(first->getParam_Name());
        ReportedValue::load(ui->yokestart_spin, first->getYokeStartAddress(), fieldOf<quint16>());
        ReportedValue::load(ui->yokebuf_cb, first->getYokeBuffer(), fieldOf<qint8>(),
                            PropertyRules::bufferMeaning(first->getYokeBuffer()));
        ReportedValue::load(ui->extrastart_spin, first->getExtraChannelStart(), fieldOf<quint16>());
        ReportedValue::load(ui->extrabuf_cb, first->getExtraCh_Buffer(), fieldOf<qint8>(),
                            PropertyRules::bufferMeaning(first->getExtraCh_Buffer()));
        ReportedValue::load(ui->extrachcount_spin, first->getExtraChannelCount(), fieldOf<qint8>());
        shown = std::make_unique<PatchDevice>(*first);
    }
}

ParameterizeAll::~ParameterizeAll()
{
    delete ui;
}

void ParameterizeAll::on_paramnum_spin_valueChanged(int number)
{
    // QList::value() gives null for a number without a set, such as 0 or one past the list; the
    // label then keeps its last name.
    if (shown && ReportedValue::holds(ui->paramnum_spin))
        ui->paramname_lbl->setText(shown->getParam_Name());
    else if (const ParameterSet *set = sets.value(number - 1))
        ui->paramname_lbl->setText(set->getName());
}

void ParameterizeAll::on_buttonBox_accepted()
{
    const int count = int(devices.size());
    const QList<int> yoke = addressSeries(ui->yokestart_spin->value(), ui->yokespace_spin->value(), count);
    const QList<int> extra = addressSeries(ui->extrastart_spin->value(), ui->extraspace_spin->value(), count);
    // Every record gets what the dialog shows, the first record's own value
    // where a control stands on it; a series needs a legal start, so a
    // start shown as the device's leaves each record its own address.
    const PatchDevice first = shown ? *shown : PatchDevice();
    using ReportedValue::holds;
    using ReportedValue::value;
    for (int k = 0; k < count; ++k) {
        PatchDevice *d = devices[k];
        if (!d)
            continue;
        // Numbers are shown from 1 and stored from 0: a shown 3 is written as 2.
        d->setParam_Set(value(ui->paramnum_spin, first.getParam_Set() + 1) - 1);
        d->setParam_Name(ui->paramname_lbl->text());
        if (ui->yoke_group->isChecked()) {
            d->setYokeBuffer(value(ui->yokebuf_cb, first.getYokeBuffer()));
            if (!holds(ui->yokestart_spin))
                d->setYokeStartAddress(yoke[k]);
        }
        if (ui->extra_group->isChecked()) {
            d->setExtraCh_Buffer(value(ui->extrabuf_cb, first.getExtraCh_Buffer()));
            d->setExtraChannelCount(value(ui->extrachcount_spin, first.getExtraChannelCount()));
            if (!holds(ui->extrastart_spin))
                d->setExtraChannelStart(extra[k]);
        }
    }
}

void ParameterizeAll::on_buttonBox_rejected()
{
    // Nothing was written.
}
