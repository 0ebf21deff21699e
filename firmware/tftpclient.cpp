/*
 * Fetches numbered cue files from a device over TFTP, one after another, or sends one chosen file
 * to it. In Get mode startRequest starts a transfer, its finished signal reaches transferFinished,
 * and advanceWalk sets the next name and calls startRequest again, until the last cue or a failure
 * that ends the walk. `walk`, `received`, `receivedNames` and `refused` hold the state of that
 * walk and are reset together on a switch to Get. A Put is a single request without a walk.
 */
#include "firmware/tftpclient.h"

#include "files/core/filevalues.h"
#include "files/core/readlimits.h"
#include "firmware/core/tftppacket.h"

#include "ui_tftpclient.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHostAddress>
#include <QMessageBox>
#include <QSettings>

#include <utility>

namespace {

// The multi-device firmware dialog stores a file path under the same key, so the value may name a
// file or a folder.
const char *const TftpDirKey = "default_dir";

} // namespace

// The default prompts open real dialogs and block until the user answers; each can be replaced by
// another function.
TFTPCLIENT::Prompts TFTPCLIENT::Prompts::standard()
{
    Prompts p;
    p.existingDirectory = [](QWidget *parent, const QString &title, const QString &dir) {
        return QFileDialog::getExistingDirectory(parent, title, dir,
                                                 QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    };
    p.openFileName = [](QWidget *parent, const QString &title, const QString &dir, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, title, dir, filter);
    };
    p.critical = [](QWidget *parent, const QString &title, const QString &text) {
        // Paths are the user's, never markup.
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    return p;
}

TFTPCLIENT::TFTPCLIENT(QWidget *parent, QString deviceIp, quint16 localPort)
    : QDialog(parent)
    , ui(new Ui_TFTPCLIENT)
    , tftp(localPort)
    , requestedPort(localPort)
    , prompts(Prompts::standard())
{
    ui->setupUi(this);
    connect(&tftp, &TftpTransfer::finished, this, &TFTPCLIENT::transferFinished);
    connect(&tftp, &TftpTransfer::uploadProgress, this, &TFTPCLIENT::showUploadProgress);
    connect(&tftp, &TftpTransfer::unexpectedOpcode, this,
            [this](quint16) { ui->label_Info->setText(tr("OPCODE Unbekannt")); });
    ui->radioButton_get->setChecked(true);
    ui->pushButton_select->setEnabled(false);
    ui->lineEdit_ip->setText(deviceIp);
    // Remembered because the user can edit the address later, and the device's name fits only this
    // one.
    openedIp = deviceIp;
    if (!tftp.isBound())
        ui->label_Info->setText(tr("UDP-Port %1 ist belegt.").arg(localPort));

    // A stored path whose last part has no "." is taken for a folder, one
    // with a "." for a file.
    QString stored = QSettings().value(QLatin1String(TftpDirKey)).toString();
    // "/home/a/fw" gets a "/" and yields the folder "/home/a/fw"; "/home/a/x.bin" stays as it is
    // and yields "/home/a".
    const QString last = stored.mid(stored.lastIndexOf(QLatin1Char('/')) + 1);
    if (!last.contains(QLatin1Char('.')))
        stored += QLatin1Char('/');
    // With nothing stored, the step above has turned the empty text into "/", so both count as no
    // folder and `localFolder` stays empty.
    if (!stored.isEmpty() && stored != QLatin1String("/")) {
        localFolder = QFileInfo(stored).absolutePath();
        ui->lineEdit_path->setText(localFolder);
    }
}

TFTPCLIENT::~TFTPCLIENT()
{
    delete ui;
}

void TFTPCLIENT::on_pushButton_Start_clicked()
{
    if (mode == Mode::Get) {
        // Each Get is a run of its own: every cue again once the walk has
        // been to its end, counted afresh.
        if (walkEnded) {
            walk = 0;
            ui->lineEdit_filename->setText(CueWalk::fileName(walk));
        }
        // After a run that stopped at cue 7, `walk` is still 7 and the name field still names that
        // cue, so Start goes on from there; only the counts and lists begin again.
        walkEnded = false;
        received = 0;
        refused.clear();
        receivedNames.clear();
    }
    startRequest();
}

// Checks every input before the transfer is touched. The fields are read anew for each cue, so a
// changed address or port takes effect at the next cue of a running walk.
void TFTPCLIENT::startRequest()
{
    if (!tftp.isBound()) {
        ui->label_Info->setText(tr("UDP-Port %1 ist belegt.").arg(requestedPort));
        return;
    }
    bool portOk = false;
    const uint port = ui->lineEdit_port->text().trimmed().toUInt(&portOk);
    const QHostAddress server(ui->lineEdit_ip->text().trimmed());
    const QString name = ui->lineEdit_filename->text();
    // The range test must precede the cast to quint16, which would turn 70000 into 4464.
    if (!portOk || port < 1 || port > 65535) {
        ui->label_Info->setText(tr("Ungültiger Port."));
        return;
    }
    if (server.isNull() || server.protocol() != QAbstractSocket::IPv4Protocol) {
        ui->label_Info->setText(tr("Ungültige IP-Adresse."));
        return;
    }
    // No file has been selected yet, so nothing is sent and nothing is said.
    if (mode == Mode::Put && name.isEmpty())
        return;
    if (!Tftp::isValidRequestName(name)) {
        ui->label_Info->setText(tr("Ungültiger Dateiname."));
        return;
    }
    // Kept for the reports, as the fields can be edited while the transfer runs.
    requestServer = server.toString();
    requestName = name;
    if (mode == Mode::Get) {
        // No folder at all is refused here; one that is not there is the
        // transfer's file failure, told with its path.
        if (localFolder.isEmpty()) {
            ui->label_Info->setText(tr("Ungültiger Ordner."));
            return;
        }
        // A range of 0 to 0 makes the bar show activity without a percentage; only uploads report
        // progress here.
        ui->progressBar->setRange(0, 0);
        tftp.startDownload(server, quint16(port), name, QDir(localFolder).filePath(name));
    } else {
        // The limit every cue file the program reads has: named, nothing sent.
        const QFileInfo upload(uploadPath);
        // A file of exactly the limit still passes.
        if (upload.size() > ReadLimits::CueFile.bytes) {
            ui->label_Info->setText(ReadLimits::fileTooLargeText(upload.fileName(), ReadLimits::Kind::CueFile));
            return;
        }
        ui->progressBar->setRange(0, 100);
        ui->progressBar->setValue(0);
        tftp.startUpload(server, quint16(port), name, uploadPath);
    }
    ui->progressBar->resetFormat();
}

void TFTPCLIENT::transferFinished(TftpTransfer::Outcome outcome)
{
    using O = TftpTransfer::Outcome;
    if (outcome == O::Aborted)
        return;
    if (outcome == O::Completed) {
        // Also ends the busy display that a download set with its range of 0 to 0.
        ui->progressBar->setRange(0, 101);
        if (mode == Mode::Put) {
            ui->progressBar->setValue(101);
            ui->progressBar->setFormat(tr("Senden erfolgreich!"));
            return;
        }
        // Counted before advanceWalk, which may end the walk at once and report the total.
        ++received;
        receivedNames << requestName;
        ui->label_Info->clear();
        ui->progressBar->setFormat(tr("Datei empfangen!"));
        advanceWalk();
        return;
    }
    const bool get = mode == Mode::Get;
    if (get && CueWalk::goesOn(outcome)) {
        // A cue the device refused: the walk goes on, and its end names
        // every such cue with the device's answer.
        refused.append({walk, tftp.refusal()});
        ui->label_Info->setText(CueReports::tftpRefusedLabel(tftp.refusal()));
        advanceWalk();
        return;
    }
    // Anything else ends a put, or stops the walk at this cue.
    CueReports::TftpEnd end;
    end.get = get;
    end.name = requestName;
    end.server = serverWords();
    end.outcome = outcome;
    end.file = tftp.fileFailure();
    end.refusal = tftp.refusal();
    if (get) {
        end.walkStoppedAt = walk;
        // Hands the list over and leaves the member empty in one step, so nothing is reported
        // twice.
        end.walkRefused = std::exchange(refused, {});
        end.received = std::exchange(receivedNames, {});
    }
    ui->progressBar->setRange(0, 101);
    if (get)
        ui->progressBar->setValue(0);
    tell(CueReports::tftp(end));
}

// The next request starts from within the handler of the finished signal, so TftpTransfer must be
// ready for a new start when it emits it. LastCue itself is still requested.
void TFTPCLIENT::advanceWalk()
{
    if (walk < LastCue) {
        ++walk;
        ui->lineEdit_filename->setText(CueWalk::fileName(walk));
        startRequest();
        return;
    }
    endWalk();
}

void TFTPCLIENT::endWalk()
{
    // Makes the next Start begin again at cue 0 instead of asking for the last cue once more.
    walkEnded = true;
    ui->progressBar->setRange(0, 101);
    ui->progressBar->setValue(0);
    ui->progressBar->resetFormat();
    ui->label_Info->setText(tr("%1 Cue-Dateien empfangen.").arg(received));
    receivedNames.clear();
    tell(CueReports::tftpWalkEnd(serverWords(), std::exchange(refused, {})));
}

// The device name is used only if the request went to the address the dialog was opened with; for
// another server the name is left empty.
QString TFTPCLIENT::serverWords() const
{
    return CueReports::deviceWords(requestServer == openedIp ? deviceName : QString(), requestServer);
}

void TFTPCLIENT::tell(const CueReport &report)
{
    if (!report.label.isEmpty())
        ui->label_Info->setText(report.label);
    if (!report.hasBox())
        return;
    // Logged before the box, because the standard box blocks until it is closed.
    emit logLine(report.logLine());
    // An unset hook falls back to the standard box, so the report is shown either way.
    const auto critical = prompts.critical ? prompts.critical : Prompts::standard().critical;
    critical(this, report.title, report.text());
}

void TFTPCLIENT::showUploadProgress(qint64 acknowledged, qint64 total)
{
    ui->label_Info->clear();
    // Skipping a total of 0 avoids a division by zero. 512 of 2048 bytes gives 25, and more than
    // the total stays at 100.
    if (total > 0)
        ui->progressBar->setValue(int(qMin<qint64>(100, acknowledged * 100 / total)));
}

void TFTPCLIENT::on_pushButton_browse_clicked()
{
    QSettings settings;
    // Only the folder of the last path: it may be a file of another kind.
    const QString folder = prompts.existingDirectory(
        this, tr("Pfad auswählen"), FileValues::startFolder(settings.value(QLatin1String(TftpDirKey)).toString()));
    // A cancelled dialog returns an empty folder: the next Get is then refused by startRequest,
    // while the stored folder stays.
    localFolder = folder;
    ui->lineEdit_path->setText(folder);
    if (!folder.isEmpty())
        settings.setValue(QLatin1String(TftpDirKey), folder);
}

void TFTPCLIENT::on_lineEdit_path_editingFinished()
{
    // A typed folder counts for this dialog but is not written to the settings.
    localFolder = ui->lineEdit_path->text();
}

void TFTPCLIENT::on_pushButton_select_clicked()
{
    const QString dir = FileValues::startFolder(QSettings().value(QLatin1String(TftpDirKey)).toString());
    uploadPath = prompts.openFileName(this, tr("Datei auswählen"), dir, tr("Binary File (*.bin)"));
    // Cancelling also drops the earlier choice; with the name empty, Start does nothing in Put
    // mode.
    if (uploadPath.isEmpty()) {
        ui->lineEdit_filename->clear();
        ui->lineEdit_path->clear();
        return;
    }
    const QFileInfo info(uploadPath);
    ui->lineEdit_filename->setText(info.fileName());
    ui->lineEdit_path->setText(info.absolutePath());
}

void TFTPCLIENT::on_radioButton_get_clicked()
{
    // A click on the button that is already active must not abort a running walk or reset its
    // counts.
    if (mode != Mode::Put)
        return;
    // Comes before the mode changes: an upload completing in Get mode would be counted as a
    // received cue and start the walk.
    tftp.abort();
    mode = Mode::Get;
    ui->pushButton_browse->setEnabled(true);
    ui->pushButton_select->setEnabled(false);
    ui->progressBar->setRange(0, 100);
    ui->progressBar->setValue(0);
    ui->progressBar->resetFormat();
    // Has to agree with `walk` = 0 below, since advanceWalk derives the following names from that
    // number.
    ui->lineEdit_filename->setText(QStringLiteral("cue0.bin"));
    walk = 0;
    received = 0;
    refused.clear();
    walkEnded = false;
    receivedNames.clear();
}

void TFTPCLIENT::on_radioButton_put_clicked()
{
    if (mode != Mode::Get)
        return;
    tftp.abort();
    mode = Mode::Put;
    ui->pushButton_browse->setEnabled(false);
    ui->pushButton_select->setEnabled(true);
    // The cue name of the walk must not serve as the target of an upload; the name comes from the
    // file selected next.
    ui->lineEdit_filename->clear();
    ui->progressBar->resetFormat();
}
