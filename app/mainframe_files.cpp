#include "app/mainframe.h"
#include "ui_mainframe.h"
#include "ui_savelistdialog.h"

#include "files/compareview.h"
#include "files/core/devicefilestore.h"
#include "files/core/devicefilewriter.h"
#include "files/core/devicelistreader.h"
#include "files/core/filelog.h"
#include "files/core/readlimits.h"
#include "files/fileui.h"
#include "files/propertyfiles.h"
#include "model/devices/clone.h"
#include "model/devices/device.h"
#include "model/devices/producttable.h"
#include "transfer/core/attributewords.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Device-list files: saving the list as one file or one file per device,
// loading a list file into the running program.

namespace {

struct TypeBox
{
    QCheckBox *Ui_SaveListDialog::*box;
    ProductTable::Family family;
};

constexpr TypeBox typeBoxes[] = {
    {&Ui_SaveListDialog::typeQuennic_check, ProductTable::Family::Quennic},
    {&Ui_SaveListDialog::typeQuennicPSU_check, ProductTable::Family::QuennicPsu},
    {&Ui_SaveListDialog::typeDravin_check, ProductTable::Family::Dravin},
    {&Ui_SaveListDialog::typeQuennicRM_check, ProductTable::Family::RailMount},
    {&Ui_SaveListDialog::typeBrontel_check, ProductTable::Family::Gateway},
    {&Ui_SaveListDialog::typeCaldrix_check, ProductTable::Family::Caldrix},
    {&Ui_SaveListDialog::typeSolvane_check, ProductTable::Family::Solvane},
    {&Ui_SaveListDialog::typeOstavi_check, ProductTable::Family::Ostavi},
};

QString xmlFilter()
{
    return MainFrame::tr("XML-Datei (*.xml)");
}

} // namespace

FileUi &MainFrame::fileDialogs()
{
    if (!fileUi)
        fileUi = std::make_shared<FileUi>();
    return *fileUi;
}

void MainFrame::on_actionsavelist_triggered()
{
    FileUi &files = fileDialogs();
    // Families of the listed products: a type box stands for every product
    // of its family.
    QSet<int> families;
    qsizetype listed = 0;
    // What no device file takes (other makers' nodes, configuration
    // programs): named wherever a save leaves it out.
    QStringList leftOut;
    {
        auto locked = deviceList.lock();
        listed = locked.devices().size();
        for (const Device *d : locked.devices()) {
            families.insert(int(ProductTable::family(d->getProduct_type())));
            if (!DeviceFileWriter::writtenInList(d))
                leftOut << d->treeKey();
        }
    }
    if (listed == 0) {
        files.critical(this, tr("keine Geräte vorhanden"),
                       tr("Es wurden keine Geräte gefunden. Speichern einer Datei nicht möglich."));
        return;
    }
    // A file of none of them would be an empty list or a blank report.
    if (leftOut.size() == listed) {
        const QString nothing = FileLog::nothingToSave(leftOut);
        appendLogLine(nothing);
        files.critical(this, tr("Nichts zu speichern"), nothing);
        return;
    }

    QDialog dialog(this);
    Ui_SaveListDialog form;
    form.setupUi(&dialog);
    for (const TypeBox &t : typeBoxes) {
        const bool present = families.contains(int(t.family));
        (form.*t.box)->setChecked(present);
        (form.*t.box)->setEnabled(present);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;

    const bool pdf = form.pdf_radio->isChecked();
    if (form.single_radio->isChecked()) {
        const QString filter = pdf ? tr("PDF-Datei (*.pdf)") : xmlFilter();
        const QString path =
            files.saveFileName(this, tr("Geräteliste speichern"), DefaultDir::proposal(tr("Projekt_1"), filter), filter);
        if (path.isEmpty())
            return;
        // Written from copies taken under one lock, so the poll thread can go
        // on while the file is written.
        std::vector<std::unique_ptr<Device>> clones;
        {
            auto locked = deviceList.lock();
            for (const Device *d : locked.devices())
                clones.emplace_back(cloneDevice(d));
        }
        QList<const Device *> list;
        QStringList notWritten;
        for (const auto &c : clones) {
            list.append(c.get());
            if (!DeviceFileWriter::writtenInList(c.get()))
                notWritten << c->treeKey();
        }
        // The copies, not the count taken before the dialog, decide: the
        // list may have changed while it was open.
        if (notWritten.size() == list.size()) {
            const QString nothing = FileLog::nothingToSave(notWritten);
            appendLogLine(nothing);
            files.critical(this, tr("Nichts zu speichern"), nothing);
            return;
        }
        const QString left = notWritten.isEmpty() ? QString() : FileLog::leftOut(notWritten);
        if (pdf) {
            const PropertyFiles::ReportOutcome printed = PropertyFiles::printListReport(files, path, list);
            if (printed.ok) {
                DefaultDir::store(path);
                appendLogLine(FileLog::saved(FileLog::Kind::ListPdf, path));
                if (!left.isEmpty())
                    appendLogLine(left);
                QString text = tr("PDF-Datei erfolgreich erstellt.");
                if (!left.isEmpty())
                    text += QLatin1Char('\n') + left;
                files.information(this, tr("Erfolgreich"), text);
            } else {
                // The box says what the log says: its text alone tells the failure.
                const QString failed = FileLog::notSaved(FileLog::Kind::ListPdf, path, printed.errorText);
                appendLogLine(failed);
                files.critical(this, tr("PDF-Datei konnte nicht erstellt werden."), failed);
            }
            return;
        }
        const DeviceFileStore::Outcome saved = DeviceFileStore::saveDeviceList(path, list);
        if (saved.ok) {
            DefaultDir::store(path);
            appendLogLine(FileLog::saved(FileLog::Kind::ListXml, path));
            if (!left.isEmpty()) {
                appendLogLine(left);
                files.information(this, tr("Nicht alle Geräte gespeichert"), left);
            }
        } else {
            const QString failed = FileLog::notSaved(FileLog::Kind::ListXml, path, saved.errorText);
            appendLogLine(failed);
            files.critical(this, tr("Datei konnte nicht gespeichert werden."), failed);
        }
        return;
    }

    const QString folder = files.existingDirectory(this, tr("Dateien speichern"), DefaultDir::startFolder());
    if (folder.isEmpty())
        return;
    QSet<int> chosen;
    for (const TypeBox &t : typeBoxes) {
        if ((form.*t.box)->isChecked())
            chosen.insert(int(t.family));
    }
    std::vector<std::unique_ptr<Device>> clones;
    QStringList notWritten;
    {
        auto locked = deviceList.lock();
        for (const Device *d : locked.devices()) {
            if (!DeviceFileWriter::writtenInList(d)) {
                notWritten << d->treeKey();
                continue;
            }
            if (chosen.contains(int(ProductTable::family(d->getProduct_type()))))
                clones.emplace_back(cloneDevice(d));
        }
    }
    if (clones.empty()) {
        // The folder was chosen all the same.
        DefaultDir::store(folder);
        const QString nothing = FileLog::nothingToSave(notWritten.size() == int(listed) ? notWritten : QStringList());
        appendLogLine(nothing);
        files.critical(this, tr("Nichts zu speichern"), nothing);
        return;
    }
    // One question before files of the same names are replaced.
    QStringList existing;
    for (const auto &c : clones) {
        const QString path = PropertyFiles::batchPath(c.get(), folder, pdf);
        if (QFileInfo::exists(path))
            existing << path;
    }
    if (!existing.isEmpty() && !files.question(this, FileLog::replaceTitle(), FileLog::replaceQuestion(existing))) {
        appendLogLine(tr("Speichern abgebrochen: keine Datei in %1 ersetzt.").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    QStringList failed;
    QStringList lines;
    for (const auto &c : clones) {
        const PropertyFiles::ExportOutcome out = PropertyFiles::exportDevice(this, files, c.get(), true, folder, pdf);
        lines << out.logLine;
        // The box names each file not written as its log line does.
        if (!out.written)
            failed << out.logLine;
    }
    const QString left = notWritten.isEmpty() ? QString() : FileLog::leftOut(notWritten);
    if (!left.isEmpty())
        lines << left;
    appendLogLines(lines);
    if (failed.isEmpty()) {
        DefaultDir::store(folder);
        if (!left.isEmpty())
            files.information(this, tr("Nicht alle Geräte gespeichert"), left);
    } else {
        if (!left.isEmpty())
            failed << left;
        files.critical(this, tr("Datei konnte nicht gespeichert werden."), failed.join(QLatin1Char('\n')));
    }
}

void MainFrame::on_actionloadlist_triggered()
{
    if (refuseDuringTransfer())
        return;
    FileUi &files = fileDialogs();
    const QString path = files.openFileName(this, tr("Geräteliste laden"), DefaultDir::startFolder(), xmlFilter());
    if (path.isEmpty())
        return;
    DefaultDir::store(path);
    const ReadLimits::Read bytes = ReadLimits::file(path, ReadLimits::Kind::DeviceList);
    if (!bytes.error.isEmpty() && !bytes.overLimit) {
        appendLogLine(FileLog::listNotLoaded(path, bytes.error));
        files.critical(this, tr("Datei konnte nicht geöffnet werden."), bytes.error);
        return;
    }
    DeviceListReader::Result read;
    if (bytes.overLimit) {
        read.status = DeviceListReader::Status::OverLimit;
        read.errorText = bytes.error;
    } else {
        read = DeviceListReader::read(bytes.bytes);
    }
    switch (read.status) {
    case DeviceListReader::Status::OverLimit: {
        // Refused before the program keeps any of it.
        const QString notLoaded = FileLog::listNotLoaded(path, read.errorText);
        appendLogLine(notLoaded);
        files.critical(this, ReadLimits::refusedTitle(), notLoaded);
        return;
    }
    case DeviceListReader::Status::SingleDeviceFile: {
        const QString reason =
            tr("Die gewählte Datei enthält eine einzelne Gerätekonfiguration und keine Geräteliste.");
        appendLogLine(FileLog::listNotLoaded(path, reason));
        files.critical(this, tr("Inkompatible Datei"), reason);
        return;
    }
    case DeviceListReader::Status::XmlError: {
        // Nothing of a damaged list is loaded: the box says so, as the log.
        const QString notLoaded = FileLog::listNotLoaded(path, read.errorText);
        appendLogLine(notLoaded);
        files.critical(this, tr("Fehler bei Auswertung der XML-Daten"), notLoaded);
        return;
    }
    case DeviceListReader::Status::Ok:
        break;
    }
    // A list without devices leaves the shown list as it is.
    if (read.devices.empty()) {
        appendLogLine(FileLog::listNotLoaded(path, FileLog::noDevices()));
        return;
    }
    const int count = int(read.devices.size());
    // What the devices did not take of the file, said in the log and a box
    // alike, before the list owns the objects.
    const QStringList refused = AttributeWords::listLines(read);
    installLoadedDevices(std::move(read));
    appendLogLine(FileLog::listLoaded(path, count));
    if (!refused.isEmpty()) {
        appendLogLines(refused);
        files.information(this, tr("Nicht alle Einstellungen übernommen"), refused.join(QLatin1Char('\n')));
    }
}

void MainFrame::installLoadedDevices(DeviceListReader::Result read)
{
    std::vector<std::unique_ptr<Device>> &devices = read.devices;
    QList<Device *> list;
    QList<DeviceKey> keys;
    for (const auto &d : devices) {
        // No maker packet goes to a loaded device before its reply is decoded.
        d->setAlive_cnt(0);
        list.append(d.get());
        keys.append(DeviceKey::of(*d));
    }
    // References are taken while nobody else sees the objects, so they hold
    // the file's values even if a reply arrives right after the install.
    if (compare().isOn())
        enterLoadedReferences(list, read.entries);
    // The list adopts the objects; a running cycle decodes into the new
    // list. A release point: the old ones go now.
    {
        auto locked = deviceList.lock();
        locked.setList(list);
        for (auto &d : devices)
            d.release();
        editSession.releaseRetired(locked);
    }
    ui->Device_tree->clear();
    treeSync.listLoaded(keys);
    on_devtype_cb_currentIndexChanged(0);
}

void MainFrame::enterLoadedReferences(const QList<Device *> &devices,
                                      const std::vector<std::shared_ptr<const DeviceListReader::Entry>> &entries)
{
    // Compare mode: every earlier entry goes; each loaded device's reference
    // is a copy of the loaded object itself, never looked up in the old list,
    // and keeps what the file holds for it: what the file does not hold
    // comes from the device once it answers.
    resetPendingChanges();
    for (qsizetype i = 0; i < devices.size(); ++i)
        editSession.copyOfLoaded(devices.at(i), true, size_t(i) < entries.size() ? entries.at(size_t(i)) : nullptr);
}

void MainFrame::on_actioncompareview_triggered()
{
    // Modal; polling goes on, the dialog reads copies taken under the lock.
    auto *view = new CompareView(this, deviceList, fileDialogs());
    connect(view, &CompareView::logLine, this, &MainFrame::appendLogLine);
    view->setWindowTitle(tr("Vergleich von Geräteeigenschaften"));
    view->exec();
    delete view;
}
