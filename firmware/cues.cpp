/*
 * Lists the cue files of a device over FTP and lets the user view, save, upload and delete them.
 * Connecting logs in, changes into the cue folder and fills the tree. A row for a file keeps the
 * raw name from the device under FileNameRole for later FTP calls; a row that is just a message
 * has none, which is how the handlers tell them apart. After uploads, deletions or a lost session
 * refill() reads the list again and brings `connected` and the buttons in line. Questions, boxes
 * and the view go through `prompts`, which can be replaced.
 */
#include "firmware/cues.h"

#include "files/core/filelog.h"
#include "files/core/filevalues.h"
#include "files/core/readlimits.h"
#include "firmware/core/cueaccess.h"
#include "firmware/core/cuefile.h"
#include "firmware/core/ftplisting.h"

#include "ui_cues.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

const char *const DefaultDirKey = "default_dir";

// The folder of the last path chosen anywhere: it may be a file of another
// kind, which neither of these dialogs may propose.
QString startFolder()
{
    return FileValues::startFolder(QSettings().value(QLatin1String(DefaultDirKey)).toString());
}

void setDefaultDir(const QString &path)
{
    QSettings().setValue(QLatin1String(DefaultDirKey), path);
}

} // namespace

// The real dialogs behind the hooks. Each blocks until the user is done; a cancelled file or
// folder dialog gives an empty result, which the callers take as the sign to stop.
Cues::Prompts Cues::Prompts::standard()
{
    Prompts p;
    p.existingDirectory = [](QWidget *parent, const QString &title, const QString &dir) {
        return QFileDialog::getExistingDirectory(parent, title, dir, QFileDialog::ShowDirsOnly);
    };
    p.openFileNames = [](QWidget *parent, const QString &title, const QString &dir, const QString &filter) {
        return QFileDialog::getOpenFileNames(parent, title, dir, filter);
    };
    p.question = [](const QString &title, const QString &text) {
        QMessageBox box(QMessageBox::Question, title, text);
        box.setTextFormat(Qt::PlainText);
        QPushButton *yes = box.addButton(Cues::tr("Ja"), QMessageBox::AcceptRole);
        // Asked before a file is deleted on the device: Return must not say yes.
        box.setDefaultButton(box.addButton(Cues::tr("Nein"), QMessageBox::RejectRole));
        box.exec();
        // Compared with the one button that agrees, so closing the box or pressing Escape counts
        // as no.
        return box.clickedButton() == yes;
    };
    p.critical = [](QWidget *parent, const QString &title, const QString &text) {
        // Names and replies come from the device: plain text.
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
    p.runView = [](QDialog *view) { view->exec(); };
    return p;
}

Cues::Cues(const QString &ip, QWidget *parent, quint16 controlPort)
    : QDialog(parent)
    , ui(new Ui_Cues)
    , deviceIp(ip)
    , prompts(Prompts::standard())
{
    ui->setupUi(this);
    ui->filetree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // setupUi() connects slots by their on_object_signal names; this slot has another name and
    // needs its own connect.
    connect(ui->filetree, &QTreeWidget::itemSelectionChanged, this, &Cues::updateFileButtons);
    ftp.setControlPort(controlPort);
}

Cues::~Cues()
{
    if (connected)
        ftp.quit();
    // Frees just the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

// Looks for both parts anywhere in the text, "cue" in lower case and ".bin" in any case:
// "cue01.BIN" passes, "Cue01.bin" does not.
bool Cues::isCueFileName(const QString &text)
{
    return text.contains(QLatin1String("cue")) && text.contains(QLatin1String(".bin"), Qt::CaseInsensitive);
}

// One button for both directions, chosen by `connected`. That flag is set after the login and both
// folder changes have worked, so a failed attempt leaves it false and the next click tries again.
void Cues::on_Connect_btn_clicked()
{
    if (connected) {
        ftp.quit();
        ui->Connect_btn->setText(tr("Verbinden"));
        ui->filetree->clear();
        connected = false;
        ui->Save_btn->setEnabled(false);
        ui->Del_btn->setEnabled(false);
        ui->Send_btn->setEnabled(false);
        return;
    }

    ftp.login(deviceIp, CueAccess::ftpUser(), CueAccess::ftpPassword());
    // 0 means success, as with the other FTP calls here.
    const int result = ftp.connectToServer();
    ui->filetree->clear();
    if (result != 0) {
        // A server that answered (a refused login) shows its reply; no
        // answer at all is a failed connection.
        const QByteArray reply = ftp.lastReply().trimmed();
        auto *item = new QTreeWidgetItem(ui->filetree);
        item->setText(0, reply.isEmpty() ? tr("Verbindungsaufbau fehlgeschlagen.") : QString::fromUtf8(reply));
        return;
    }
    // One step at a time: "runtime" is looked up inside "cf". The session stays in that folder,
    // which is why listing, download and delete work with bare file names.
    for (const char *folder : {"cf", "runtime"}) {
        if (ftp.changeDir(folder) != 0) {
            // Comes before quit() because the report is taken from ftp.lastFailure(), which
            // describes the call that just failed.
            showFailure(CueReports::FtpStep::OpenFolder, QString::fromLatin1(folder));
            ftp.quit();
            auto *item = new QTreeWidgetItem(ui->filetree);
            item->setText(0, tr("Verbindungsaufbau fehlgeschlagen."));
            return;
        }
    }
    refreshList();
    connected = true;
    ui->Connect_btn->setText(tr("Trennen"));
    ui->Send_btn->setEnabled(true);
}

// Appends to the tree without clearing it, so callers clear it first. If no row qualifies, a
// message row is added; it has no FileNameRole and so cannot be saved, deleted or viewed.
void Cues::refreshList()
{
    for (const FtpListing::Row &row : ftp.directoryTable()) {
        // The field count is tested first: the row.at() calls below would run past the end of a
        // short row.
        if (row.size() != FtpListing::FieldCount || FtpListing::isDirectory(row))
            continue;
        const QByteArray name = row.at(FtpListing::Name);
        // Only names that are plain files: one with a folder part would be
        // written outside the chosen folder when saved.
        if (!name.contains("cue") || !FtpListing::isPlainFileName(name))
            continue;
        auto *item = new QTreeWidgetItem(ui->filetree);
        item->setText(0, QString::fromUtf8(name));
        item->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
        // The bytes as the device sent them. A name that is not valid UTF-8 would not survive the
        // way through the displayed text and back, and the device would be asked for a different
        // file.
        item->setData(0, FileNameRole, name);
        item->setText(1, QString::fromUtf8(row.at(FtpListing::Size)));
        item->setText(2, QString::fromUtf8(row.at(FtpListing::Permissions).left(1)));
    }
    if (ui->filetree->topLevelItemCount() == 0) {
        auto *item = new QTreeWidgetItem(ui->filetree);
        item->setText(0, tr("Keine Stimmungsspeicher vorhanden."));
    }
}

// Reads the list anew and then looks at the connection, in this order, because the listing itself
// may be the call that finds the session gone.
void Cues::refill()
{
    ui->filetree->clear();
    refreshList();
    if (!ftp.isConnected()) {
        // The session is gone (time-out, closed by the device).
        connected = false;
        ui->Connect_btn->setText(tr("Verbinden"));
        ui->Send_btn->setEnabled(false);
    }
    // The rows acted on are gone.
    updateFileButtons();
}

void Cues::on_filetree_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    Q_UNUSED(current);
    Q_UNUSED(previous);
    updateFileButtons();
}

void Cues::updateFileButtons()
{
    // Save and delete act on the selection: a click that toggles the last
    // row off leaves it current but gives them nothing to act on.
    bool cueFile = false;
    // One cue file in the selection is enough to enable both buttons; message rows fail the
    // FileNameRole test.
    for (QTreeWidgetItem *item : ui->filetree->selectedItems())
        cueFile = cueFile || (item->data(0, FileNameRole).isValid() && isCueFileName(item->text(0)));
    ui->Save_btn->setEnabled(connected && cueFile);
    ui->Del_btn->setEnabled(connected && cueFile);
}

// Raw device names of the selected file rows. Message rows are left out, so an empty list tells
// the callers there is nothing to act on.
QList<QByteArray> Cues::selectedFileNames() const
{
    QList<QByteArray> names;
    for (QTreeWidgetItem *item : ui->filetree->selectedItems()) {
        const QVariant name = item->data(0, FileNameRole);
        if (name.isValid())
            names.append(name.toByteArray());
    }
    return names;
}

// Reports the failure of the last FTP call, so it has to run before the next one. `notDone` and
// `done` name the other files of a batch.
void Cues::showFailure(CueReports::FtpStep step, const QString &name, const QStringList &notDone,
                       const QStringList &done)
{
    showFailure(step, name, ftp.lastFailure(), notDone, done);
}

// Takes the failure as an argument, for errors the FTP client had no part in, such as a temporary
// folder that cannot be made.
void Cues::showFailure(CueReports::FtpStep step, const QString &name, const FtpClient::Failure &failure,
                       const QStringList &notDone, const QStringList &done)
{
    const CueReport report = CueReports::ftp(step, name, CueReports::deviceWords(deviceName, deviceIp), failure, notDone, done);
    // Logged before the box opens, since the box blocks until it is closed.
    emit logLine(report.logLine());
    prompts.critical(this, report.title, report.text());
}

// Tells whether the remaining files would fail for the same reason: the session is gone, or the
// local folder is missing or is a file. An error that concerns a single file gives false, and the
// batch goes on. It judges the last FTP call, so ask before making another.
bool Cues::batchStops() const
{
    const FtpClient::Failure &f = ftp.lastFailure();
    return !ftp.isConnected() || (f.kind == FtpClient::Failure::Kind::LocalFile && f.file.isFolder());
}

namespace {

// The entries behind `index`, decoded for display: for a, b, c and index 0 it gives b and c, for
// index 2 an empty list.
QStringList namesAfter(const QList<QByteArray> &names, qsizetype index)
{
    QStringList out;
    for (qsizetype i = index + 1; i < names.size(); ++i)
        out << QString::fromUtf8(names.at(i));
    return out;
}

QString baseName(const QString &path)
{
    // Without a slash lastIndexOf() gives -1, so mid(0) returns the whole text.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

void Cues::on_filetree_itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column);
    if (!item || !item->data(0, FileNameRole).isValid() || !isCueFileName(item->text(0)))
        return;
    const QByteArray name = item->data(0, FileNameRole).toByteArray();
    // A folder of its own: a file of the same name in the working folder
    // stays untouched, and nothing is left behind.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        FtpClient::Failure local;
        local.kind = FtpClient::Failure::Kind::LocalFile;
        // Filled in by hand because no FTP call was made; the system error number keeps its
        // default of 0.
        local.file = {LocalFileFailure::Step::MakeFolder, QDir::tempPath(), folder.errorString()};
        showFailure(CueReports::FtpStep::View, QString::fromUtf8(name), local);
        return;
    }
    if (ftp.download(name, folder.path()) != 0) {
        // Viewing changes nothing on the device, so the list is read again just when the session
        // was lost.
        showFailure(CueReports::FtpStep::View, QString::fromUtf8(name));
        if (!ftp.isConnected())
            refill();
        return;
    }
    // A device's file larger than any cue is not one: it is not shown.
    const QByteArray bytes = ReadLimits::file(folder.filePath(QString::fromUtf8(name)), ReadLimits::Kind::CueFile).bytes;
    // Too few bytes for a cue: the user gets a message instead of the empty view buildView() would
    // return.
    if (bytes.size() < CueFile::MinSize) {
        prompts.critical(this, tr("Fehler beim Öffnen der Datei"),
                         tr("Die Datei konnte nicht richtig vom Zielsystem geladen werden. Bitte erneut versuchen."));
        if (!ftp.isConnected())
            refill();
        return;
    }
    QDialog *view = buildView(bytes, this);
    prompts.runView(view);
    // The view has this dialog as parent, so without the delete each one opened would stay in
    // memory until the dialog itself goes.
    delete view;
}

// Lays the channels out 32 to a row with the fade times beneath. The caller runs and deletes the
// result. Bytes that do not parse give a dialog with a title and no cells, never a null pointer.
QDialog *Cues::buildView(const QByteArray &bytes, QWidget *parent)
{
    const std::optional<CueFile> cue = CueFile::parse(bytes);
    auto *view = new QDialog(parent);
    view->setObjectName(QStringLiteral("CueView"));
    view->setWindowTitle(tr("Stimmungsspeicher Ansicht"));
    view->resize(800, 580);
    auto *grid = new QGridLayout(view);
    grid->setHorizontalSpacing(1);
    grid->setVerticalSpacing(1);
    if (!cue)
        return view;
    const bool dark = QSettings().value(QStringLiteral("enableDarkmode"), false).toBool();
    QFont numberFont(QStringLiteral("Arial"));
    numberFont.setPointSize(8);
    QFont valueFont(QStringLiteral("Arial"));
    valueFont.setPointSize(10);
    valueFont.setWeight(QFont::Weight(800));
    for (int n = 1; n <= CueFile::Channels; ++n) {
        auto *cell = new QWidget(view);
        cell->setObjectName(QStringLiteral("cell%1").arg(n));
        auto *box = new QVBoxLayout(cell);
        box->setSpacing(2);
        box->setContentsMargins(0, 2, 0, 2);
        cell->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        cell->setMinimumSize(8, 8);
        // A style sheet without a selector also applies to child widgets, so both labels below
        // switch the border off again.
        cell->setStyleSheet(QStringLiteral("border-width: 1px; border-style: solid; border-color: black;"));
        auto *number = new QLabel(QString::number(n), cell);
        number->setFont(numberFont);
        number->setStyleSheet(QStringLiteral("border: none;"));
        number->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        number->setIndent(2);
        number->setScaledContents(true);
        // Channels count from 1, the levels array from 0.
        auto *value = new QLabel(CueFile::levelText(cue->levels[size_t(n - 1)]), cell);
        value->setObjectName(QStringLiteral("value%1").arg(n));
        value->setFont(valueFont);
        value->setAlignment(Qt::AlignHCenter);
        value->setScaledContents(true);
        value->setStyleSheet(dark ? QStringLiteral("border: none; color: orange;")
                                  : QStringLiteral("border: none; color: blue;"));
        box->addWidget(number);
        box->addWidget(value);
        // Channel 32 lands in row 0, column 31, and channel 33 in row 1, column 0.
        grid->addWidget(cell, (n - 1) / 32, (n - 1) % 32);
    }
    auto *time = new QLabel(tr("Cue Time In: %1s / Time Out: %2s").arg(int(cue->fadeIn)).arg(int(cue->fadeOut)),
                            view);
    time->setObjectName(QStringLiteral("time_lbl"));
    QFont timeFont(QStringLiteral("Arial"));
    timeFont.setPointSize(11);
    timeFont.setWeight(QFont::DemiBold);
    time->setFont(timeFont);
    // Spans the 32 columns. Row 17 stays clear of the cells while there are at most 544 channels,
    // which fill rows 0 to 16.
    grid->addWidget(time, 17, 0, 1, 32);
    return view;
}

// Asks for a folder, then once about files that would be replaced, then downloads one file after
// the other. Cancelling either question ends it before anything is fetched.
void Cues::on_Save_btn_clicked()
{
    const QList<QByteArray> names = selectedFileNames();
    if (names.isEmpty())
        return;
    if (names.size() == 1 && !names.first().contains("cue"))
        return;
    const QString title = names.size() == 1 ? tr("Datei speichern") : tr("Dateien speichern");
    const QString folder = prompts.existingDirectory(this, title, startFolder());
    if (folder.isEmpty())
        return;
    // Remembered as soon as it is chosen, so it is proposed next time even if the replacing is
    // declined below.
    setDefaultDir(QFileInfo(folder).absoluteFilePath());
    // One question before files of the same names are replaced.
    QStringList existing;
    for (const QByteArray &name : names) {
        const QString path = folder + QLatin1Char('/') + QString::fromUtf8(name);
        if (QFileInfo::exists(path))
            existing << path;
    }
    if (!existing.isEmpty() && !prompts.question(FileLog::replaceTitle(), FileLog::replaceQuestion(existing)))
        return;
    QStringList saved;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (ftp.download(names.at(i), folder) == 0) {
            saved << QString::fromUtf8(names.at(i));
            continue;
        }
        // A file that could not be written here stops the batch: the files
        // after it go to the same place (a full or read-only disk), and the
        // one box names what was saved and what was not.
        const bool stops = batchStops() || ftp.lastFailure().kind == FtpClient::Failure::Kind::LocalFile;
        // With a, b and c selected and b failing to be written, the box names a as saved and c as
        // not done. If the device merely refuses b, no remaining files are named and c is tried
        // next.
        showFailure(CueReports::FtpStep::Save, QString::fromUtf8(names.at(i)),
                    stops ? namesAfter(names, i) : QStringList(), saved);
        // `stops` is true here too; this branch comes first so that the list and buttons show the
        // lost session before returning.
        if (!ftp.isConnected()) {
            refill();
            return;
        }
        if (stops)
            return;
    }
}

// Uploads the chosen files in turn. Files that do not qualify are passed over without ending the
// batch, and the device's list is read again once at the end.
void Cues::on_Send_btn_clicked()
{
    const QStringList files = prompts.openFileNames(this, tr("Datei auswählen"), startFolder(),
                                                    tr("Binary File (*.bin)"));
    if (files.isEmpty())
        return;
    const QString first = files.first();
    setDefaultDir(first.left(first.lastIndexOf(QLatin1Char('/'))));
    bool skipped = false;
    bool uploaded = false;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &path = files.at(i);
        if (!path.contains(QLatin1String("cue"), Qt::CaseInsensitive)) {
            // Just noted here, so that several such files lead to one box after the loop.
            skipped = true;
            continue;
        }
        const QFileInfo upload(path);
        if (upload.size() > ReadLimits::CueFile.bytes) {
            // The limit every cue file the program reads has: named, not sent.
            prompts.critical(this, tr("Datei zu groß"),
                             ReadLimits::fileTooLargeText(upload.fileName(), ReadLimits::Kind::CueFile));
            // Leaves `uploaded` alone: if nothing was sent, the list needs no new reading.
            continue;
        }
        // Set before the attempt, because a failed upload can also change what the device holds or
        // end the session, and refill() must show that.
        uploaded = true;
        if (ftp.upload(path) == 0)
            continue;
        if (batchStops()) {
            QStringList rest;
            // Files the loop would have passed over by name are left out, so the box does not
            // present them as uploads still owed.
            for (qsizetype j = i + 1; j < files.size(); ++j)
                if (files.at(j).contains(QLatin1String("cue"), Qt::CaseInsensitive))
                    rest << baseName(files.at(j));
            showFailure(CueReports::FtpStep::Upload, baseName(path), rest);
            break;
        }
        showFailure(CueReports::FtpStep::Upload, baseName(path));
    }
    // Done before the box below, which would otherwise hold up the new list until it is closed.
    if (uploaded)
        refill();
    if (skipped) {
        prompts.critical(this, tr("Keine Cue-Datei"),
                         files.size() == 1
                             ? tr("Die gewählte Datei hat nicht das Format einer Brontel Stimmung.")
                             : tr("Eine oder mehrere Dateien haben nicht das Format einer Brontel Stimmung."));
    }
}

// Asks once for the whole selection, naming the file if it is a single one, and then deletes file
// by file. A refusal by the device is reported, and the next file is still tried unless
// batchStops() says otherwise.
void Cues::on_Del_btn_clicked()
{
    const QList<QByteArray> names = selectedFileNames();
    if (names.isEmpty())
        return;
    if (names.size() == 1) {
        if (!names.first().contains("cue"))
            return;
        if (!prompts.question(tr("Stimmungsspeicher-Datei löschen"),
                              tr("Soll die Datei %1 wirklich aus dem System entfernt werden?")
                                  .arg(QString::fromUtf8(names.first()))))
            return;
    } else if (!prompts.question(tr("Stimmungsspeicher-Dateien löschen"),
                                 tr("Sollen die gewählten Dateien wirklich aus dem System entfernt werden?"))) {
        return;
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (ftp.remove(names.at(i)) == 0)
            continue;
        const bool stops = batchStops();
        showFailure(CueReports::FtpStep::Delete, QString::fromUtf8(names.at(i)),
                    stops ? namesAfter(names, i) : QStringList());
        if (stops)
            break;
    }
    // Runs after full success, partial failure and an early stop alike, so the tree shows what is
    // left on the device.
    refill();
}

void Cues::on_End_btn_clicked()
{
    // Closes the dialog without touching the session; the destructor sends the quit if one is
    // still open.
    reject();
}
