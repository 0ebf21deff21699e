/*
 * Carries exports, reports and imports from the chosen path to the finished log line and hands
 * each result back as a struct. The interactive calls ask `ui` for a path, stop with `cancelled`
 * when it is empty, let the store, import or report code do the work and show a failure in a box.
 * The log itself is not written here; the caller gets its words. An interactive export remembers
 * its path only after a successful write, an import as soon as a file is chosen.
 */
#include "propertyfiles.h"

#include "fileui.h"
#include "files/core/configreport.h"
#include "files/core/devicefilestore.h"
#include "files/reportpdf.h"
#include "files/core/filelog.h"
#include "files/core/filevalues.h"
#include "files/core/readlimits.h"
#include "model/devices/products.h"

#include <QCoreApplication>
#include <QFile>

namespace PropertyFiles {

namespace {

QString xmlFilter()
{
    return QCoreApplication::translate("PropertyConfiguration", "XML-Datei (*.xml)");
}

QString pdfFilter()
{
    return QCoreApplication::translate("PropertyConfiguration", "PDF-Datei (*.pdf)");
}

QString pdfFailed()
{
    return QCoreApplication::translate("PropertyConfiguration", "PDF-Datei konnte nicht erstellt werden.");
}

// Common end of both reports. `xmlOk` tells whether the input could be built; if not, it returns
// before anything is printed to `path`. Date and time are filled into the caller's `input` here,
// so they must be set before build reads it.
ReportOutcome print(FileUi &ui, const QString &path, ConfigReport::Input &input, bool xmlOk)
{
    ReportOutcome out;
    if (!xmlOk) {
        out.errorText = pdfFailed();
        return out;
    }
    // Asked once, so date and time belong to the same moment, also around midnight.
    const QDateTime now = ui.now();
    // The date's order is the language's: the format is a translated text.
    input.date = now.toString(QCoreApplication::translate("PropertyConfiguration", "dd.MM.yyyy"));
    // Carries its own leading space: 5 March 2024, 14:07 gives "05.03.2024" in the untranslated
    // format and " 14:07".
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

// exportDevice takes its batch path from here, so a caller can learn beforehand which file will be
// written.
QString batchPath(const Device *device, const QString &folder, bool pdf)
{
    const QString suffix = pdf ? QStringLiteral(".pdf") : QStringLiteral(".xml");
    return folder + QLatin1Char('/') + FileValues::deviceFileName(device->getShortname(), device->getIP(), suffix);
}

ExportOutcome exportDevice(QWidget *parent, FileUi &ui, const Device *device, bool batch, const QString &folder, bool pdf)
{
    ExportOutcome out;
    const QString suffix = pdf ? QStringLiteral(".pdf") : QStringLiteral(".xml");
    if (batch) {
        out.path = batchPath(device, folder, pdf);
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
        // A failure that brings no reason falls back on the general sentence, so the log line
        // still says why.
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
    // `path` is set whether or not the write succeeded; `written` is what tells.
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
    // Stored before the file is read, so the next dialog starts in this folder even when the file
    // is refused.
    DefaultDir::store(path);
    // The device as the window lists it, before the file renames the copy.
    const QString name = device->treeKey();
    // Works on `device` in place. The status alone does not tell whether it changed: an XmlError
    // can come with `applied` set or not.
    const DeviceImport::Result r = DeviceImport::importFile(path, device, replaceIP);
    out.status = r.status;
    out.applied = r.applied;
    using S = DeviceImport::Status;
    // File_edit shows the file read to its end, also after a reader error;
    // another device's damaged file is refused whole, like any refusal.
    if (r.status == S::Ok || (r.status == S::XmlError && (r.applied || !r.otherDevice)))
        out.path = path;
    // Each number the file held as no number, with the value kept, also
    // where nothing else of it was taken.
    QStringList refused;
    // The words are made after the import, so the callback sees the device as the file left it. An
    // empty function would throw here, but only when there is a refusal to word.
    for (const ElementRules::Refusal &refusal : r.refused)
        refused << refusalWords(*device, refusal);
    // An empty box title or note text means that box is not shown. When both are set, the error
    // comes first.
    const DeviceImport::Outcome said = DeviceImport::outcomeOf(r, name, path, refused);
    if (!said.boxTitle.isEmpty())
        ui.critical(parent, said.boxTitle, said.boxText);
    out.logLines = said.logLines;
    if (!said.noteText.isEmpty())
        ui.information(parent, DeviceImport::noteTitle(), said.noteText);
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
    const ReadLimits::Read file = ReadLimits::file(path, ReadLimits::Kind::ParameterSet);
    // Asked before the general error: a file over the limit has `error` set too and would
    // otherwise be reported as one that could not be opened.
    if (file.overLimit) {
        ui.critical(parent, ReadLimits::refusedTitle(), file.error);
        return out;
    }
    if (!file.error.isEmpty()) {
        ui.critical(parent, QCoreApplication::translate("PropertyConfiguration", "Datei konnte nicht geöffnet werden."), file.error);
        return out;
    }
    // The file was read whole, so its path is handed back even when its content is refused below.
    out.path = path;
    out.result = ParamSetFile::parse(file.bytes);
    // Null for another product. As with an index outside the list, no box tells of it; `stored`
    // just stays false.
    if (auto *c = qobject_cast<Caldrix *>(device)) {
        const QList<ParameterSet *> sets = c->getParameterSet();
        // store gets the result before its errors are looked at below, so keeping a bad set out is
        // up to store, and `stored` carries its answer.
        if (setIndex >= 0 && setIndex < sets.size())
            out.stored = ParamSetFile::store(out.result, sets[setIndex]);
    }
    if (out.result.error) {
        ui.critical(parent, QCoreApplication::translate("PropertyConfiguration", "Fehler bei Auswertung der XML-Daten"), out.result.errorText);
    } else if (!out.result.refused.isEmpty()) {
        // Its values are bytes in a row: one refused leaves the whole set.
        QStringList lines;
        // One list serves both: joined with spaces it is a single log line, with line breaks the
        // text of the box.
        lines << QCoreApplication::translate("PropertyConfiguration", "Parameterset aus %1 nicht übernommen:").arg(path);
        for (const ParamSetFile::Refusal &r : out.result.refused)
            lines << ParamSetFile::refusalText(r);
        out.logLines << lines.join(QLatin1Char(' '));
        ui.critical(parent, QCoreApplication::translate("PropertyConfiguration", "Parameterset nicht übernommen"),
                    lines.join(QLatin1Char('\n')));
    }
    return out;
}

} // namespace PropertyFiles
