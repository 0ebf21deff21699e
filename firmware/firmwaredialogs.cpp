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
    case FirmwareUploadResult::Cancelled: return {};
    }
    return {};
}

void showResult(FirmwareUploadResult result, QWidget *parent, const FirmwareDialogHooks &hooks)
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
        return;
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
