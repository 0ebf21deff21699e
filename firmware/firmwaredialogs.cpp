#include "firmwaredialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

FirmwareDialogHooks FirmwareDialogHooks::standard()
{
    FirmwareDialogHooks h;
    h.exec = [](QDialog *d) { return d->exec(); };
    h.openFileName = [](QWidget *parent, const QString &caption, const QString &dir, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    };
    return h;
}

int FirmwareDialogHooks::run(QDialog *dialog) const
{
    return exec ? exec(dialog) : dialog->exec();
}

namespace FirmwareMessages {

QString resultTitle(FirmwareUploadResult result)
{
    switch (result) {
    case FirmwareUploadResult::NoReply: return QCoreApplication::translate("FirmwareUpload", "Keine Antwort");
    case FirmwareUploadResult::TransferFailed: return QCoreApplication::translate("FirmwareUpload", "Fehler bei Datenübertragung");
    case FirmwareUploadResult::Success: return QCoreApplication::translate("FirmwareUpload", "Firmware Update erfolgreich");
    case FirmwareUploadResult::Cancelled: return QCoreApplication::translate("FirmwareUpload", "Firmware-Update abgebrochen");
    }
    return {};
}

QString resultLogLine(FirmwareUploadResult result, const UploadReach &r)
{
    const QString accepted = QString::number(r.accepted);
    const QString total = QString::number(r.total);
    switch (result) {
    case FirmwareUploadResult::Success:
        return QCoreApplication::translate("FirmwareUpload", "%1: Firmware-Update mit %2 abgeschlossen (%3 Bytes).")
            .arg(r.device, r.file, total);
    case FirmwareUploadResult::Cancelled:
        return QCoreApplication::translate("FirmwareUpload",
                                           "%1: Firmware-Update mit %2 abgebrochen nach %3 von %4 Bytes; das Gerät "
                                           "hat nur einen Teil der Datei erhalten.")
            .arg(r.device, r.file, accepted, total);
    case FirmwareUploadResult::NoReply:
        return QCoreApplication::translate("FirmwareUpload",
                                           "%1: Firmware-Update mit %2: keine Antwort nach %3 von %4 Bytes.")
            .arg(r.device, r.file, accepted, total);
    case FirmwareUploadResult::TransferFailed:
        return QCoreApplication::translate("FirmwareUpload",
                                           "%1: Firmware-Update mit %2: Fehler bei der Datenübertragung nach %3 von "
                                           "%4 Bytes.")
            .arg(r.device, r.file, accepted, total);
    }
    return {};
}

void showResult(FirmwareUploadResult result, const UploadReach &reach, QWidget *parent,
                const FirmwareDialogHooks &hooks)
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QString text;
    switch (result) {
    case FirmwareUploadResult::NoReply:
        icon = QMessageBox::Warning;
        text = QCoreApplication::translate("FirmwareUpload", "Zeitüberschreitung beim Warten auf Antwort. Update Erfolg nicht garantiert.");
        break;
    case FirmwareUploadResult::TransferFailed:
        icon = QMessageBox::Critical;
        text = QCoreApplication::translate("FirmwareUpload", "Während des Updatevorgangs ist ein Fehler aufgetreten.");
        break;
    case FirmwareUploadResult::Success:
        text = QCoreApplication::translate("FirmwareUpload", "Die Firmware wurde erfolgreich aktualisiert.");
        break;
    case FirmwareUploadResult::Cancelled:
        icon = QMessageBox::Warning;
        text = QCoreApplication::translate("FirmwareUpload",
                                           "Das Update von %1 wurde nach %2 von %3 Bytes abgebrochen; das Gerät hat "
                                           "nur einen Teil der Datei %4 erhalten.")
                   .arg(reach.device, QString::number(reach.accepted), QString::number(reach.total), reach.file);
        break;
    }
    QMessageBox box(icon, resultTitle(result), text, QMessageBox::Ok, parent);
    hooks.run(&box);
}

void showOpenError(const QString &error, QWidget *parent, const FirmwareDialogHooks &hooks)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("FirmwareUpload", "Datei konnte nicht geöffnet werden."), error, QMessageBox::Ok, parent);
    hooks.run(&box);
}

void showInvalidFile(const QString &text, QWidget *parent, const FirmwareDialogHooks &hooks)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("FirmwareUpload", "Fehler"), text, QMessageBox::Ok, parent);
    hooks.run(&box);
}

QString chooseFileCaption()
{
    return QCoreApplication::translate("FirmwareUpload", "Datei auswählen");
}

QString fileFilter()
{
    return QCoreApplication::translate("FirmwareUpload", "Firmware Files (*.alf *.alu);;All Files(*.*)");
}

} // namespace FirmwareMessages
