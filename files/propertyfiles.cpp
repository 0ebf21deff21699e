#include "propertyfiles.h"

#include "fileui.h"
#include "files/core/configreport.h"
#include "files/core/devicefilestore.h"
#include "files/reportpdf.h"
#include "files/core/filelog.h"
#include "files/core/filevalues.h"
#include "model/devices/products.h"

#include <QCoreApplication>
#include <QFile>

namespace PropertyFiles {

namespace {

QString xmlFilter()
{
    return QStringLiteral("XML File (*.xml)");
}

QString pdfFilter()
{
    return QStringLiteral("PDF File (*.pdf)");
}

QString pdfFailed()
{
    return QCoreApplication::translate("PropertyConfiguration", "PDF-Datei konnte nicht erstellt werden.");
}

ReportOutcome print(FileUi &ui, const QString &path, ConfigReport::Input &input, bool xmlOk)
{
    ReportOutcome out;
    if (!xmlOk) {
        out.errorText = pdfFailed();
        return out;
    }
    const QDateTime now = ui.now();
    // The date's order is the language's: the format is a translated text.
    input.date = now.toString(QCoreApplication::translate("PropertyConfiguration", "dd.MM.yyyy"));
    input.time = QStringLiteral(" ") + now.toString(QStringLiteral("hh:mm"));
    const ConfigReport::Output report = ConfigReport::build(input);
    out.ok = ReportPdf::print(path, report.html, report.styleSheet, &out.errorText);
    return out;
}

} // namespace

ReportOutcome printReport(FileUi &ui, const QString &path, const Device *device)
{
    ConfigReport::Input input;
    const bool ok = ConfigReport::singleInput(*device, input);
    return print(ui, path, input, ok);
}

ReportOutcome printListReport(FileUi &ui, const QString &path, const QList<const Device *> &devices)
{
    ConfigReport::Input input;
    const bool ok = ConfigReport::listInput(devices, input);
    return print(ui, path, input, ok);
}

ExportOutcome exportDevice(QWidget *parent, FileUi &ui, const Device *device, bool batch, const QString &folder, bool pdf)
{
    ExportOutcome out;
    const QString suffix = pdf ? QStringLiteral(".pdf") : QStringLiteral(".xml");
    if (batch) {
        out.path = folder + QLatin1Char('/') + FileValues::deviceFileName(device->getShortname(), device->getIP(), suffix);
    } else {
        const QString name = FileValues::deviceFileName(device->getShortname(), device->getIP(), suffix);
        const QString filter = pdf ? pdfFilter() : xmlFilter();
        out.path = ui.saveFileName(parent, QCoreApplication::translate("PropertyConfiguration", "Datei speichern"),
                                   DefaultDir::proposal(name, filter), filter);
        if (out.path.isEmpty()) {
            out.cancelled = true;
            return out;
        }
    }
    // The box says what the log says: its text alone tells the failure.
    if (pdf) {
        const ReportOutcome printed = printReport(ui, out.path, device);
        out.written = printed.ok;
        out.logLine = printed.ok ? FileLog::saved(FileLog::Kind::DevicePdf, out.path, device->treeKey())
                                 : FileLog::notSaved(FileLog::Kind::DevicePdf, out.path,
                                                     printed.errorText.isEmpty() ? pdfFailed() : printed.errorText,
                                                     device->treeKey());
        if (batch)
            return out;
        if (printed.ok)
            DefaultDir::store(out.path);
        else
            ui.critical(parent, pdfFailed(), out.logLine);
        return out;
    }
    const DeviceFileStore::Outcome saved = DeviceFileStore::saveSingleDevice(out.path, device);
    out.written = saved.ok;
    out.logLine = saved.ok ? FileLog::saved(FileLog::Kind::DeviceXml, out.path, device->treeKey())
                           : FileLog::notSaved(FileLog::Kind::DeviceXml, out.path, saved.errorText, device->treeKey());
    if (batch)
        return out;
    if (saved.ok)
        DefaultDir::store(out.path);
    else
        ui.critical(parent, QCoreApplication::translate("PropertyConfiguration", "Datei konnte nicht gespeichert werden."),
                    out.logLine);
    return out;
}

ImportOutcome importDevice(QWidget *parent, FileUi &ui, Device *device, bool replaceIP,
                           const RefusalWords &refusalWords)
{
    ImportOutcome out;
    const QString path = ui.openFileName(parent, QCoreApplication::translate("PropertyConfiguration", "Datei auswählen"), DefaultDir::startFolder(), xmlFilter());
    if (path.isEmpty()) {
        out.cancelled = true;
        return out;
    }
    DefaultDir::store(path);
    // The device as the window lists it, before the file renames the copy.
    const QString name = device->treeKey();
    const DeviceImport::Result r = DeviceImport::importFile(path, device, replaceIP);
    out.status = r.status;
    out.applied = r.applied;
    using S = DeviceImport::Status;
    // What the file left as the device has it, said in the log and the box
    // alike.
    QStringList left;
    if (r.applied) {
        for (const QString &text : {r.portsLeft, r.domainPartLeft, r.filterLeft}) {
            if (!text.isEmpty())
                left << text;
        }
    }
    // Each number the file held as no number, with the value kept, also
    // where nothing else of it was taken.
    for (const ElementRules::Refusal &refusal : r.refused)
        left << refusalWords(*device, refusal);
    // The box of a refusal or an error; the log names the same reason.
    QString title;
    QString text;
    switch (r.status) {
    case S::Ok:
        out.path = path;
        break;
    case S::OpenFailed:
        title = QCoreApplication::translate("PropertyConfiguration", "Datei konnte nicht geöffnet werden.");
        text = r.errorText;
        break;
    case S::ListFile:
        title = QCoreApplication::translate("PropertyConfiguration", "Inkompatible Datei");
        text = QCoreApplication::translate("PropertyConfiguration", "Die gewählte Datei enthält eine Geräteliste und keine einzelne Gerätekonfiguration.");
        break;
    case S::ProductMismatch:
        title = QCoreApplication::translate("PropertyConfiguration", "Inkompatible Produkttypen");
        text = QCoreApplication::translate("PropertyConfiguration", "Der Produkttyp der Datei und der Produkttyp des Gerätes stimmen nicht überein.")
               + QLatin1Char(' ') + r.errorText;
        break;
    case S::XmlError:
        // Another device's damaged file is refused whole, like any refusal.
        if (r.applied || !r.otherDevice)
            out.path = path;
        title = QCoreApplication::translate("PropertyConfiguration", "Fehler bei Auswertung der XML-Daten");
        // The reader's error and what the device took up to it, or nothing.
        text = r.errorText + QLatin1Char(' ') + DeviceImport::xmlErrorOutcome(r);
        break;
    }
    if (!title.isEmpty()) {
        QStringList box{text};
        box << left;
        ui.critical(parent, title, box.join(QLatin1Char('\n')));
    }
    QString reason = title;
    if (!reason.isEmpty() && !reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    if (!text.isEmpty())
        reason += QLatin1Char(' ') + text;
    QString otherDevice;
    if (r.status == S::XmlError && r.applied) {
        out.logLines.append(QCoreApplication::translate("PropertyConfiguration",
                                                        "%1: Konfiguration aus der Datei %2 nur bis zu einem Fehler "
                                                        "geladen. %3")
                                .arg(name, path, reason));
    } else if (r.status != S::Ok) {
        out.logLines.append(
            QCoreApplication::translate("PropertyConfiguration", "%1: Datei %2 nicht geladen. %3").arg(name, path, reason));
    } else if (r.otherDevice && r.applied) {
        otherDevice = QCoreApplication::translate("PropertyConfiguration",
                                                  "Konfiguration aus der Datei von %1 (MAC %2) geladen; Name und "
                                                  "Standort bleiben die des Geräts.")
                          .arg(r.otherDevice->shortname, r.otherDevice->mac);
        out.logLines.append(name + QStringLiteral(": ") + otherDevice);
    }
    for (const QString &line : std::as_const(left))
        out.logLines.append(name + QStringLiteral(": ") + line);
    // The dialog's note: what the device kept of its own, though the rest of
    // the file was taken, with whose file it was.
    if (r.status == S::Ok && !left.isEmpty()) {
        QStringList note;
        if (!otherDevice.isEmpty())
            note << otherDevice;
        note << left;
        ui.information(parent,
                       QCoreApplication::translate("PropertyConfiguration", "Nicht alle Einstellungen übernommen"),
                       note.join(QLatin1Char('\n')));
    }
    return out;
}

ParamOutcome loadParameterSet(QWidget *parent, FileUi &ui, Device *device, int setIndex)
{
    ParamOutcome out;
    const QString path = ui.openFileName(parent, QCoreApplication::translate("PropertyConfiguration", "Datei auswählen"), DefaultDir::startFolder(), xmlFilter());
    if (path.isEmpty()) {
        out.cancelled = true;
        return out;
    }
    DefaultDir::store(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui.critical(parent, QCoreApplication::translate("PropertyConfiguration", "Datei konnte nicht geöffnet werden."), file.errorString());
        return out;
    }
    out.path = path;
    out.result = ParamSetFile::parse(file.readAll());
    if (auto *c = qobject_cast<Caldrix *>(device)) {
        const QList<ParameterSet *> sets = c->getParameterSet();
        if (setIndex >= 0 && setIndex < sets.size())
            out.stored = ParamSetFile::store(out.result, sets[setIndex]);
    }
    if (out.result.error)
        ui.critical(parent, QCoreApplication::translate("PropertyConfiguration", "Fehler bei Auswertung der XML-Daten"), out.result.errorText);
    return out;
}

} // namespace PropertyFiles
