#include "propertyfiles.h"

#include "fileui.h"
#include "files/core/devicefilestore.h"
#include "files/core/filevalues.h"
#include "model/products.h"

#include <QCoreApplication>
#include <QFile>

namespace PropertyFiles {

namespace {

QString xmlFilter()
{
    return QStringLiteral("XML File (*.xml)");
}

} // namespace

ExportOutcome exportDevice(QWidget *parent, FileUi &ui, const Device *device, bool batch, const QString &folder)
{
    ExportOutcome out;
    if (batch) {
        out.path = folder + QLatin1Char('/')
                   + FileValues::deviceFileName(device->getShortname(), device->getIP(), QStringLiteral(".xml"));
    } else {
        const QString name = FileValues::deviceFileName(device->getShortname(), device->getIP(), QString());
        out.path = ui.saveFileName(parent, QCoreApplication::translate("PropertyConfiguration", "Datei speichern"), DefaultDir::proposal(name), xmlFilter());
        if (out.path.isEmpty()) {
            out.cancelled = true;
            return out;
        }
    }
    const DeviceFileStore::Outcome saved = DeviceFileStore::saveSingleDevice(out.path, device);
    out.written = saved.ok;
    out.errorText = saved.errorText;
    if (batch)
        return out;
    if (saved.ok)
        DefaultDir::store(out.path);
    else
        ui.critical(parent, QCoreApplication::translate("PropertyConfiguration", "Datei konnte nicht gespeichert werden."), saved.errorText);
    return out;
}

ImportOutcome importDevice(QWidget *parent, FileUi &ui, Device *device, bool replaceIP)
{
    ImportOutcome out;
    const QString path = ui.openFileName(parent, QCoreApplication::translate("PropertyConfiguration", "Datei auswählen"), DefaultDir::startFolder(), xmlFilter());
    if (path.isEmpty()) {
        out.cancelled = true;
        return out;
    }
    DefaultDir::store(path);
    const DeviceImport::Result r = DeviceImport::importFile(path, device, replaceIP);
    out.status = r.status;
    out.applied = r.applied;
    using S = DeviceImport::Status;
    switch (r.status) {
    case S::Ok:
        out.path = path;
        break;
    case S::OpenFailed:
        ui.critical(parent, QCoreApplication::translate("PropertyConfiguration", "Datei konnte nicht geöffnet werden."), r.errorText);
        break;
    case S::ListFile:
        ui.critical(parent, QCoreApplication::translate("PropertyConfiguration", "Inkompatible Datei"),
                    QCoreApplication::translate("PropertyConfiguration", "Die gewählte Datei enthält eine Geräteliste und keine einzelne Gerätekonfiguration."));
        break;
    case S::ProductMismatch:
        ui.critical(parent, QCoreApplication::translate("PropertyConfiguration", "Inkompatible Produkttypen"),
                    QCoreApplication::translate("PropertyConfiguration", "Der Produkttyp der Datei und der Produkttyp des Gerätes stimmen nicht überein."));
        break;
    case S::XmlError:
        out.path = path;
        ui.critical(parent, QCoreApplication::translate("PropertyConfiguration", "Fehler bei Auswertung der XML-Daten"), r.errorText);
        break;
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
