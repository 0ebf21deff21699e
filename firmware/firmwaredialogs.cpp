/*
 * Turns the outcome of a firmware upload into translated texts and shows them in modal boxes. The
 * text functions keep no state: each builds its string from a result with an UploadReach, or from
 * a RunStop. The show functions build a message box on the stack and pass it to the hooks' run(),
 * which is where a test can answer it. A cancelled upload's box takes its text from reachText();
 * for the other results the caller can pass that text as `more`.
 */
#include "firmwaredialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

// Sets two of the three hooks. progressStep stays an empty function, so code that calls it has to
// test it first.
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
    // An unset exec falls back to the dialog's own exec(), so default-constructed hooks can still
    // show boxes. openFileName has no such fallback: calling it while unset throws
    // std::bad_function_call.
    return exec ? exec(dialog) : dialog->exec();
}

namespace FirmwareMessages {

QString resultTitle(FirmwareUploadResult result)
{
    // No default branch, so a compiler that checks enum switches can report a result added without
    // a title.
    switch (result) {
    case FirmwareUploadResult::NoReply: return QCoreApplication::translate("FirmwareUpload", "Keine Antwort");
    case FirmwareUploadResult::TransferFailed: return QCoreApplication::translate("FirmwareUpload", "Fehler bei Datenübertragung");
    case FirmwareUploadResult::Success: return QCoreApplication::translate("FirmwareUpload", "Firmware Update erfolgreich");
    case FirmwareUploadResult::Cancelled: return QCoreApplication::translate("FirmwareUpload", "Firmware-Update abgebrochen");
    }
    return {};
}

// The texts here are looked up by the context "FirmwareUpload" plus the German source string;
// changing either one loses the existing translation.
QString resultLogLine(FirmwareUploadResult result, const UploadReach &r)
{
    const QString accepted = QString::number(r.accepted);
    const QString total = QString::number(r.total);
    switch (result) {
    case FirmwareUploadResult::Success:
        // The arg() overload with several strings fills all places in one pass, so a device or
        // file name that itself contains "%2" stays as it is.
        return QCoreApplication::translate("FirmwareUpload", "%1: Firmware-Update mit %2 abgeschlossen (%3 Bytes).")
            .arg(r.device, r.file, total);
    case FirmwareUploadResult::Cancelled:
        // Every block sent before a cancel was accepted; none sent, the
        // device got nothing.
        if (r.sent == 0)
            return QCoreApplication::translate("FirmwareUpload",
                                               "%1: Firmware-Update mit %2 abgebrochen, bevor der erste Block "
                                               "gesendet wurde; die Firmware ist unverändert.")
                .arg(r.device, r.file);
        // Reached only with at least one block sent. With 2048 of 8192 bytes accepted it reads
        // "abgebrochen nach 2048 von 8192 Bytes".
        return QCoreApplication::translate("FirmwareUpload",
                                           "%1: Firmware-Update mit %2 abgebrochen nach %3 von %4 Bytes; das Gerät "
                                           "hat nur einen Teil der Datei erhalten.")
            .arg(r.device, r.file, accepted, total);
    // Gives the confirmed bytes only and makes no statement about what the device holds, since a
    // block without a reply may still have arrived.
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

namespace {

QString listed(const QStringList &devices)
{
    // An empty list still has to complete the sentence: a run that stopped at its first device
    // reads "Aktualisiert: keines."
    return devices.isEmpty() ? QCoreApplication::translate("FirmwareUpload", "keines")
                             : devices.join(QStringLiteral(", "));
}

} // namespace

// The device the run stopped at is named on its own and belongs to neither list. The file is not
// named here; runStopLogLine() adds it, as a log line has to stand alone.
QString runStopText(const RunStop &stop)
{
    return QCoreApplication::translate("FirmwareUpload",
                                       "Der Lauf endete bei %1 nach %2 von %3 Bytes.\nAktualisiert: %4.\nNicht "
                                       "erreicht: %5.")
        .arg(stop.reach.device, QString::number(stop.reach.accepted), QString::number(stop.reach.total),
             listed(stop.updated), listed(stop.notReached));
}

// Gives counts instead of names, so the label stays short however many devices the run had.
QString runStopLabel(const RunStop &stop)
{
    return QCoreApplication::translate("FirmwareUpload", "Lauf bei %1 beendet: %2 aktualisiert, %3 nicht erreicht.")
        .arg(stop.reach.device)
        .arg(stop.updated.size())
        .arg(stop.notReached.size());
}

QString reachText(FirmwareUploadResult result, const UploadReach &r)
{
    const QString accepted = QString::number(r.accepted);
    const QString total = QString::number(r.total);
    // The choice rests on the blocks sent and not on the bytes accepted, because a block can reach
    // the device without its reply coming back. Only a partial transfer goes on to the second
    // switch.
    switch (deviceHolds(result, r.total, r.sent)) {
    // The empty text makes showResult() leave out the extra paragraph.
    case DeviceHolds::All: return {};
    case DeviceHolds::Nothing:
        // A cancel is the user's own doing and is named as such; any other result with nothing
        // sent gets the neutral sentence below.
        if (result == FirmwareUploadResult::Cancelled)
            return QCoreApplication::translate("FirmwareUpload",
                                               "Das Update von %1 wurde abgebrochen, bevor der erste Block gesendet "
                                               "wurde; die Firmware des Geräts ist unverändert.")
                .arg(r.device);
        return QCoreApplication::translate("FirmwareUpload",
                                           "An %1 wurde kein Block gesendet; die Firmware des Geräts ist unverändert.")
            .arg(r.device);
    // The last block went out but its reply is missing, so the text gives the confirmed bytes and
    // leaves open whether the file is complete.
    case DeviceHolds::PerhapsAll:
        return QCoreApplication::translate("FirmwareUpload",
                                           "Das Update von %1 blieb nach dem letzten Block ohne Antwort; bestätigt "
                                           "sind %2 von %3 Bytes der Datei %4, ob das Gerät die ganze Datei erhalten "
                                           "hat, ist ungewiss.")
            .arg(r.device, accepted, total, r.file);
    case DeviceHolds::Part: break;
    }
    // Part of the file is on the device; the result now decides only how the sentence explains the
    // stop.
    switch (result) {
    case FirmwareUploadResult::Cancelled:
        return QCoreApplication::translate("FirmwareUpload",
                                           "Das Update von %1 wurde nach %2 von %3 Bytes abgebrochen; das Gerät hat "
                                           "nur einen Teil der Datei %4 erhalten.")
            .arg(r.device, accepted, total, r.file);
    case FirmwareUploadResult::NoReply:
        return QCoreApplication::translate("FirmwareUpload",
                                           "Das Update von %1 blieb nach %2 von %3 Bytes ohne Antwort; das Gerät hat "
                                           "nur einen Teil der Datei %4 erhalten.")
            .arg(r.device, accepted, total, r.file);
    case FirmwareUploadResult::TransferFailed:
        return QCoreApplication::translate("FirmwareUpload",
                                           "Das Update von %1 wurde nach %2 von %3 Bytes vom Gerät abgelehnt; das "
                                           "Gerät hat nur einen Teil der Datei %4 erhalten.")
            .arg(r.device, accepted, total, r.file);
    case FirmwareUploadResult::Success: break;
    }
    return {};
}

QString runStopLogLine(const RunStop &stop)
{
    return QCoreApplication::translate("FirmwareUpload",
                                       "Multi-Firmware-Update mit %1 beendet bei %2 nach %3 von %4 Bytes; "
                                       "aktualisiert: %5; nicht erreicht: %6.")
        .arg(stop.reach.file, stop.reach.device, QString::number(stop.reach.accepted),
             QString::number(stop.reach.total), listed(stop.updated), listed(stop.notReached));
}

void showResult(FirmwareUploadResult result, const UploadReach &reach, QWidget *parent,
                const FirmwareDialogHooks &hooks, const QString &more)
{
    // The default icon serves success; the other three results replace it.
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
        // The reach is already the whole text here, so a caller that also passed it as `more`
        // would show it twice.
        text = reachText(result, reach);
        break;
    }
    // The blank line sets the paragraph apart, and plain text keeps it as a line break.
    if (!more.isEmpty())
        text += QStringLiteral("\n\n") + more;
    QMessageBox box(icon, resultTitle(result), text, QMessageBox::Ok, parent);
    // Device names are the devices' own: never markup.
    box.setTextFormat(Qt::PlainText);
    hooks.run(&box);
}

// The title says what went wrong and the body carries the caller's error text unchanged.
void showOpenError(const QString &error, QWidget *parent, const FirmwareDialogHooks &hooks)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("FirmwareUpload", "Datei konnte nicht geöffnet werden."), error, QMessageBox::Ok, parent);
    hooks.run(&box);
}

// Only the title is translated here; the caller passes a text that is already translated.
void showInvalidFile(const QString &text, QWidget *parent, const FirmwareDialogHooks &hooks)
{
    QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("FirmwareUpload", "Fehler"), text, QMessageBox::Ok, parent);
    hooks.run(&box);
}

QString chooseFileCaption()
{
    return QCoreApplication::translate("FirmwareUpload", "Datei auswählen");
}

// The ";;" separates two filter entries, and the first is the one preselected.
// FirmwarePage::chooseFile() also takes the suffixes for its start path from this string, so a
// translation has to keep the patterns in brackets.
QString fileFilter()
{
    return QCoreApplication::translate("FirmwareUpload", "Firmware Files (*.alf *.alu);;All Files(*.*)");
}

} // namespace FirmwareMessages
