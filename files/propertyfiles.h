#pragma once

#include "files/core/deviceimport.h"
#include "files/core/paramsetfile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Device;
class FileUi;
class QWidget;

// What the property dialog's XML page does with files, without the dialog:
// its slots call these with their editable copy (GUI thread, never listed)
// and refresh their pages from what comes back.
namespace PropertyFiles {

struct ReportOutcome
{
    bool ok = false;
    QString errorText;
};

struct ExportOutcome
{
    bool cancelled = false;
    bool written = false;
    QString path;
    // For the window's log: the file written, or not written and why;
    // empty when the user cancelled. A failure's box says the same.
    QString logLine;
};

// One device as a single-device XML file. Interactive: asks for the path
// (proposal: start folder, "/", file name with the filter's suffix), shows the box
// "Datei konnte nicht gespeichert werden." on failure and stores
// "default_dir" after a successful write. Batch: writes folder/<name>.xml
// without asking or showing anything; the caller reports failures.
// With `pdf` the same as a PDF report (folder/<name>.pdf in batch); a
// failed report shows "PDF-Datei konnte nicht erstellt werden." when
// interactive.
ExportOutcome exportDevice(QWidget *parent, FileUi &ui, const Device *device, bool batch, const QString &folder,
                           bool pdf = false);
// The file a batch export writes for `device` in `folder`.
QString batchPath(const Device *device, const QString &folder, bool pdf);

// The report of one device or of a list (one section per written device)
// printed to `path`. The date and time come from `ui`; no box is shown.
ReportOutcome printReport(FileUi &ui, const QString &path, const Device *device);
ReportOutcome printListReport(FileUi &ui, const QString &path, const QList<const Device *> &devices);

struct ImportOutcome
{
    bool cancelled = false;
    DeviceImport::Status status = DeviceImport::Status::Ok;
    // The dialog sets its changed flag only when this is set.
    bool applied = false;
    // For File_edit: the file read to its end (also after an XML error);
    // empty after a refusal (another device's damaged file among them).
    QString path;
    // For the window's log: a refusal with its box's reason (nothing
    // loaded), a file read up to an error with what was taken up to it, the
    // file's device when it is another one and the file was applied, and
    // what of the file the device did not take (ports, filter, a domain
    // part, a number attribute that is no number).
    QStringList logLines;
};

// Asks for a file and reads it into `device` (the same object stays the
// dialog's device) with the replace-IP flag read once by the caller; every
// refusal and error shows its box, a refusal of another product naming
// both sides. A file read up to a reader error says in its box and line
// what was taken up to the error, or that nothing was; a damaged file of
// another device is refused whole. A file of another device is named in the
// log lines; what the device keeps of its own although the file holds it
// (ports whose records mean other ports or fields here, the filter of the
// other gateway generation, a second domain part) is named in the log
// lines and, with the file's device where it is another, in the
// information box "Nicht alle Einstellungen übernommen", or in the error's
// box: box and log say the same. So is each number attribute the file held
// as no number, in `refusalWords` (`AttributeWords::refusedInImport`: the
// setting in its control's words, whose table this folder does not reach).
using RefusalWords = std::function<QString(const Device &, const ElementRules::Refusal &)>;
ImportOutcome importDevice(QWidget *parent, FileUi &ui, Device *device, bool replaceIP,
                           const RefusalWords &refusalWords);

struct ParamOutcome
{
    bool cancelled = false;
    bool stored = false;
    ParamSetFile::Result result;
    QString path;
    // For the window's log: a file refused for a value that is no number of
    // its place, in its box's words.
    QStringList logLines;
};

// Asks for a parameter-set file and stores it into set `setIndex` of a
// Caldrix. Nothing is stored after a reader error, without a "Data"
// element, with a value that is no number of its place (its box "Parameterset
// nicht übernommen" and the log name each), without a Caldrix or outside
// the set list.
ParamOutcome loadParameterSet(QWidget *parent, FileUi &ui, Device *device, int setIndex);

} // namespace PropertyFiles
