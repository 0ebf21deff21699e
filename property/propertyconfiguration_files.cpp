// The property dialog's XML page: export of the device being edited, import
// of a single-device file into it, a rail controller's parameter set.

#include "property/propertyconfiguration.h"

#include "files/fileui.h"
#include "files/propertyfiles.h"
#include "model/devices/products.h"
#include "property/core/propertyrules.h"
#include "transfer/core/attributewords.h"

#include "ui_propertyconfiguration.h"

void PropertyConfiguration::on_Savexml_btn_clicked()
{
    if (!current)
        return;
    // Index 0 is "XML", 1 "PDF"; the texts may be translated.
    const bool pdf = ui->Dataformat_cb->currentIndex() != 0;
    // Interactive: the function asks for the path and shows its own boxes.
    const PropertyFiles::ExportOutcome out = PropertyFiles::exportDevice(this, *fileUi, current, false, QString(), pdf);
    if (!out.logLine.isEmpty())
        emit logLine(out.logLine);
}

void PropertyConfiguration::on_Filesearch_btn_clicked()
{
    if (!current)
        return;
    Device *device = current;
    const QString name = device->treeKey();
    const PropertyFiles::ImportOutcome out =
        PropertyFiles::importDevice(this, *fileUi, device, ui->replaceIP_check->isChecked(),
                                    AttributeWords::refusedInImport);
    if (out.cancelled)
        return;
    for (const QString &line : out.logLines)
        emit logLine(line);
    if (out.applied) {
        loadedFiles.append({name, out.path});
        fileDevices.insert(device);
    }
    // The same object stays the dialog's device; its pages are refilled
    // from what the file gave (the refill clears File_edit), and the dialog
    // stays on the page the user was on.
    const QString shownFile = ui->File_edit->text();
    keepPage = true;
    reloadDevice(device);
    keepPage = false;
    ui->File_edit->setText(out.path.isEmpty() ? shownFile : out.path);
    if (out.applied)
        subDialogChanged = true;
    // Only a whole import is a new undo point; after a refusal or a broken
    // file undo still goes back to before it.
    if (out.applied && out.status == DeviceImport::Status::Ok)
        retakeUndoSnapshot();
}

void PropertyConfiguration::on_paramsearch_btn_clicked()
{
    if (!current)
        return;
    const int index = ui->targetparamset_cb->currentIndex();
    const PropertyFiles::ParamOutcome out = PropertyFiles::loadParameterSet(this, *fileUi, current, index);
    for (const QString &line : out.logLines)
        emit logLine(line);
    if (out.cancelled || out.path.isEmpty())
        return;
    const ParameterSet *set = nullptr;
    if (out.stored) {
        if (const auto *c = qobject_cast<const Caldrix *>(current))
            set = c->getParameterSet().value(index);
    }
    // A file that was not stored leaves the page as it was: its name and
    // path would claim a set the device does not hold.
    if (!set)
        return;
    ui->paramfile_edit->setText(out.path);
    // The labels show what was stored, not what an earlier file left.
    const QString name = PropertyRules::uptoNul(set->getName());
    ui->xmlslavename_lbl->setText(name);
    ui->xmlslavechannels_lbl->setText(tr("Anzahl DMX Kanäle: ") + QString::number(set->getDMXCount()));
    ui->targetparamset_cb->setItemText(index, QStringLiteral("Set %1 (%2)").arg(index + 1).arg(name));
    railChanged = true;
    ui->xmlslavename_lbl->show();
    ui->xmlslavechannels_lbl->show();
}
