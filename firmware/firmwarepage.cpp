/*
 * Lets the user pick a firmware file, judges it against the current device, uploads it, and shows
 * the help and the way to the download page. checkFirmwareFile() is the centre: chooseFile() and
 * checkLastFile() both lead to it, and it sets the path, the labels and the state of the update
 * button. update() later takes that path and reads the file anew. The setting "default_dir" links
 * the sessions, as it keeps the last file checked. The boxes and the password prompt run through
 * dialogHooks.
 */
#include "firmwarepage.h"

#include "dialogs/greyedreason.h"

#include "files/core/filevalues.h"
#include "files/core/readlimits.h"
#include "firmware/core/firmwarepages.h"
#include "firmware/core/firmwarerules.h"
#include "model/devices/device.h"
#include "model/net/artnetlink.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QUrl>

namespace {

QString pathPrefix()
{
    return QCoreApplication::translate("FirmwarePage", "Dateipfad: ");
}

} // namespace

// The dialog is the QObject parent and so deletes this object with itself. The device comes as a
// callable that is asked at each use, so a check or an upload works with the device's data of that
// moment.
FirmwarePage::FirmwarePage(QWidget *dialogWidget, const Widgets &widgets, DeviceSource device,
                           const QString &lang, ArtNetLink &artNetLink)
    : QObject(dialogWidget)
    , dialog(dialogWidget)
    , link(artNetLink)
    , w(widgets)
    , currentDevice(std::move(device))
    , language(lang)
{
}

QString FirmwarePage::helpText(const QString &resource, const QString &lang)
{
    // Only "eng" selects another resource: ":/text/firmware_info" becomes
    // ":/text/firmware_info_eng". Every other language gets the plain name.
    QFile f(lang == QLatin1String("eng") ? resource + QStringLiteral("_eng") : resource);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // The result is shown as rich text, so the inserted values are escaped; a settings path with
    // "&" would otherwise be read as markup.
    text.replace(QLatin1String("@DOWNLOAD_URL@"), FirmwarePages::programDownloadAddress().toHtmlEscaped());
    text.replace(QLatin1String("@GUIDE_URL@"), FirmwarePages::offlineGuideAddress().toHtmlEscaped());
    text.replace(QLatin1String("@SETTINGS_FILE@"), QSettings().fileName().toHtmlEscaped());
    return text;
}

// The state without a verdict: nothing beside the button, and the button greyed with the reason.
// The path is left alone, so callers that drop the file clear it themselves.
void FirmwarePage::showVerdictClear()
{
    w.compatibilityLabel->clear();
    GreyedReason::set(w.updateButton, false,
                      QCoreApplication::translate("FirmwarePage", "Erst eine passende Firmware-Datei wählen"));
}

// Forgets the file for this page only; "default_dir" stays, so checkLastFile() can bring it back.
void FirmwarePage::clear()
{
    path.clear();
    w.fileEdit->clear();
    w.pathLabel->clear();
    showVerdictClear();
}

void FirmwarePage::checkFirmwareFile(const QString &filePath)
{
    const ReadLimits::Read file = ReadLimits::file(filePath, ReadLimits::Kind::Firmware);
    // A file that cannot be read changes nothing: the earlier path, labels, verdict and stored
    // setting all stay.
    if (!file.error.isEmpty()) {
        FirmwareMessages::showOpenError(file.error, dialog, dialogHooks);
        return;
    }
    QSettings settings;
    // Despite its name the key holds the full path of a file. It is written before the validity
    // check, so a file refused below is remembered too.
    settings.setValue(QStringLiteral("default_dir"), QFileInfo(filePath).absoluteFilePath());
    w.pathLabel->setText(pathPrefix() + filePath);
    w.fileEdit->setText(FirmwareFile::fileName(filePath));
    const QByteArray &bytes = file.bytes;
    // Judges by path and size only; the contents are looked at by judgeSingle() further down.
    if (!FirmwareFile::isFirmwareFile(filePath, bytes.size())) {
        w.pathLabel->setText(pathPrefix());
        w.fileEdit->clear();
        path.clear();
        // An earlier verdict must not let this file go.
        showVerdictClear();
        FirmwareMessages::showInvalidFile(
            QCoreApplication::translate("FirmwarePage", "Datei ist keine gültige Firmwaredatei."), dialog, dialogHooks);
        return;
    }
    // Set before the compatibility verdict. update() repeats the validity check but not the
    // verdict, so the button's state alone carries a refusal.
    path = filePath;
    const bool checkOff = settings.value(QStringLiteral("disableRevisionCheck"), false).toBool();
    const FirmwareRules::Verdict v = FirmwareRules::judgeSingle(bytes, filePath, currentDevice(), checkOff);
    // Without a verdict the file stays chosen and its name stays visible, but the button remains
    // greyed.
    if (!v.judged) {
        showVerdictClear();
        return;
    }
    w.compatibilityLabel->setText(FirmwareRules::messageText(v));
    w.compatibilityLabel->setFont(QFont(QStringLiteral("Arial"), 11));
    w.compatibilityLabel->setStyleSheet(FirmwareRules::styleSheet(FirmwareRules::colour(v.message)));
    // Refused: the verdict beside the button says why.
    GreyedReason::set(w.updateButton, v.enableUpdate, FirmwareRules::messageText(v));
    // Comes after the button is set and changes nothing about it: the box has only an OK button
    // and serves to advise a backup before the update.
    if (v.warn210) {
        QMessageBox box(QMessageBox::Warning,
                        QCoreApplication::translate("FirmwarePage", "Möglicher Verlust von Porteinstellungen"),
                        QCoreApplication::translate(
                            "FirmwarePage",
                            "Bei einem Firmwareupdate von unter 2.10 auf 2.10 und neuer ändern sich Timeouts, "
                            "Mergeverhalten und damit auch Universen. Eine vorherige Datensicherung wird dringend "
                            "empfohlen!"),
                        QMessageBox::Ok, dialog);
        dialogHooks.run(&box);
    }
}

void FirmwarePage::chooseFile()
{
    // The last firmware file again, but no file of another kind.
    const QString filter = FirmwareMessages::fileFilter();
    const QString start =
        FileValues::openStart(QSettings().value(QStringLiteral("default_dir")).toString(), FileValues::filterSuffixes(filter));
    const QString chosen = dialogHooks.openFileName(dialog, FirmwareMessages::chooseFileCaption(), start, filter);
    // An empty choice means the user cancelled; the file chosen before stays as it was.
    if (!chosen.isEmpty())
        checkFirmwareFile(chosen);
}

// Runs the full check again, with its boxes: a file moved or deleted since then brings up the open
// error.
void FirmwarePage::checkLastFile()
{
    const QString last = QSettings().value(QStringLiteral("default_dir")).toString();
    if (!last.isEmpty())
        checkFirmwareFile(last);
}

void FirmwarePage::update()
{
    ReadLimits::Read file;
    if (path.isEmpty()) {
        // No file chosen: the system's words for a file without a name.
        QFile none(path);
        if (!none.open(QIODevice::ReadOnly))
            file.error = none.errorString();
    } else {
        // Read anew because the file may have changed on disk since it was checked.
        file = ReadLimits::file(path, ReadLimits::Kind::Firmware);
    }
    if (!file.error.isEmpty()) {
        FirmwareMessages::showOpenError(file.error, dialog, dialogHooks);
        return;
    }
    // The file as it is now, judged valid again before anything is sent.
    const QByteArray &bytes = file.bytes;
    if (!FirmwareFile::isFirmwareFile(path, bytes.size())) {
        FirmwareMessages::showInvalidFile(
            QCoreApplication::translate("FirmwarePage", "Datei ist keine gültige Firmwaredatei."), dialog, dialogHooks);
        return;
    }
    // The name that checkFirmwareFile() put in the edit. It decides the file kind sent to the
    // device and is what the log line and the box call the file.
    const QString name = w.fileEdit->text();
    if (!isUploadableName(name))
        return;

    // The range is the file size, so the bar counts bytes.
    QProgressDialog progress(QCoreApplication::translate("FirmwarePage", "Firmware-Update wird ausgeführt..."),
                             QCoreApplication::translate("FirmwarePage", "Abbruch"), 0, int(bytes.size()), dialog);
    progress.setWindowTitle(QCoreApplication::translate("FirmwarePage", "Firmware-Update"));
    // Window modality keeps the page's dialog from starting a second upload. It also makes
    // setValue() process events, which lets a click on "Abbruch" register while the upload runs.
    progress.setWindowModality(Qt::WindowModal);
    progress.setAutoClose(true);
    // Without this QProgressDialog would wait some seconds before it appears.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    progress.show();

    FirmwareUploadParams p;
    p.target = currentDevice().ip;
    p.file = bytes;
    p.kind = firmwareFileKind(name);
    p.lastBlockWaitMs = lastBlockWaitMs;
    p.timings = uploadTimings;
    const int size = int(bytes.size());
    // Both callbacks capture locals by reference, so they may only be called while this method
    // runs.
    p.progress = [&](qint64 done) {
        // Held to the file size: with 5000 bytes a report of 5120 would set 5000.
        progress.setValue(int(qMin<qint64>(done, size)));
        if (dialogHooks.progressStep)
            dialogHooks.progressStep(&progress);
    };
    p.cancelled = [&] { return progress.wasCanceled(); };
    FirmwareMessages::UploadReach reach;
    reach.device = Device::treeKeyOf(currentDevice().shortname, p.target);
    reach.file = name;
    reach.total = bytes.size();
    // The upload writes its counts straight into `reach`, so they are there for the log line and
    // the box whatever the result is. `reach` has to outlive the call.
    p.accepted = &reach.accepted;
    p.sent = &reach.sent;
    // Under the property dialog's lease of the port.
    const FirmwareUploadResult result = uploadFirmware(link, p);
    progress.close();
    // Logged before the box opens, so the line does not wait for the user to close it.
    emit logLine(FirmwareMessages::resultLogLine(result, reach));
    // A cancelled upload's box says how far it got already; the others say
    // it after the result.
    FirmwareMessages::showResult(result, reach, dialog, dialogHooks,
                                 result == FirmwareUploadResult::Cancelled
                                     ? QString()
                                     : FirmwareMessages::reachText(result, reach));
}

void FirmwarePage::showHelp()
{
    QMessageBox box(QMessageBox::Information,
                    QCoreApplication::translate("FirmwarePage", "Informationen zur Kompatibilität"), QString(),
                    QMessageBox::Ok, dialog);
    box.setFont(QFont(QStringLiteral("Arial"), 10));
    box.setTextFormat(Qt::RichText);
    box.setText(helpText(QStringLiteral(":/text/firmware_info"), language));
    dialogHooks.run(&box);
}

// Asks for the device on each call, so the address follows the current one.
QString FirmwarePage::firmwarePageUrl() const
{
    return FirmwarePages::pageAddress(FirmwarePages::pageNumber(currentDevice()));
}

// Three steps in a fixed order: the notice has to be confirmed, then the password entered, and
// only then does the browser open.
void FirmwarePage::openDownloadPage()
{
    QMessageBox warning(QMessageBox::Information, QCoreApplication::translate("FirmwarePage", "Hinweise Firmware-Update"),
                        QString(), QMessageBox::Ok, dialog);
    warning.setFont(QFont(QStringLiteral("Arial"), 10));
    // These flags leave a title bar without a close button, so the notice is answered through its
    // own button.
    warning.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    warning.setTextFormat(Qt::RichText);
    warning.setText(helpText(QStringLiteral(":/text/firmware_warn"), language));
    if (QAbstractButton *ok = warning.button(QMessageBox::Ok)) {
        ok->setText(QCoreApplication::translate("FirmwarePage", "Verstanden"));
        ok->setFont(QFont(QStringLiteral("Arial"), 12));
    }
    dialogHooks.run(&warning);

    QDialog prompt(dialog);
    // The object names let a test's hook find the dialog and its field.
    prompt.setObjectName(QStringLiteral("passwordDialog"));
    prompt.setWindowTitle(QCoreApplication::translate("FirmwarePage", "Zugangspasswort eingeben"));
    prompt.setFont(QFont(QStringLiteral("Arial"), 11));
    auto *row = new QHBoxLayout(&prompt);
    row->setSpacing(8);
    row->addWidget(new QLabel(QCoreApplication::translate("FirmwarePage", "Passwort:"), &prompt));
    auto *field = new QLineEdit(&prompt);
    field->setObjectName(QStringLiteral("password_edit"));
    field->setEchoMode(QLineEdit::Password);
    row->addWidget(field);
    auto *ok = new QPushButton(QCoreApplication::translate("FirmwarePage", "OK"), &prompt);
    row->addWidget(ok);
    // Only this button accepts. Closing the prompt or pressing Escape rejects it, which ends the
    // method without opening a page.
    connect(ok, &QPushButton::clicked, &prompt, &QDialog::accept);

    // The same prompt runs again after a wrong password, so the typed text is still there to
    // correct.
    for (;;) {
        if (dialogHooks.run(&prompt) != QDialog::Accepted)
            return;
        // The password lives only as its digest, in the settings.
        const QByteArray digest = QSettings()
                                      .value(FirmwarePages::passwordSettingKey(),
                                             FirmwarePages::defaultPasswordDigest())
                                      .toByteArray();
        if (FirmwarePages::passwordMatches(field->text(), digest)) {
            // Tolerant mode lets QUrl mend small slips in the address, such as an unencoded space.
            QDesktopServices::openUrl(QUrl(firmwarePageUrl(), QUrl::TolerantMode));
            return;
        }
        QMessageBox wrong(QMessageBox::Warning, QCoreApplication::translate("FirmwarePage", "falsches Passwort"),
                          QCoreApplication::translate("FirmwarePage", "Passwort nicht korrekt. Bitte erneut versuchen"),
                          QMessageBox::Ok, dialog);
        dialogHooks.run(&wrong);
    }
}
