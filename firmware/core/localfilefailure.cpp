/*
 * Records which step on a local file or folder failed, with path and reason, and turns that into
 * German text for the user. The factories copy what they need from the file object, so the texts
 * can be built after it is gone. Both switches need a case for a new Step, or its text stays
 * empty.
 */
#include "firmware/core/localfilefailure.h"

#include "files/core/wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

// Call it before anything else is done with the file, as a later operation may replace its error
// text.
LocalFileFailure LocalFileFailure::of(Step step, const QFileDevice &file, int systemError)
{
    return {step, file.fileName(), file.errorString(), systemError};
}

LocalFileFailure LocalFileFailure::of(Step step, const WholeFile &file)
{
    return {step, file.path(), file.errorText(), file.errorCode()};
}

// An absent result means that the folder exists, not that it can be written to. The reason stays
// empty, since no system call reported one.
std::optional<LocalFileFailure> LocalFileFailure::ofFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return std::nullopt;
    return LocalFileFailure{info.exists() ? Step::NotAFolder : Step::MissingFolder, folder, {}};
}

QString LocalFileFailure::cause() const
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (step) {
    case Step::OpenToWrite:
        // Passing both values to one arg() call fills them in together, so a "%2" inside a file
        // name is not taken for a placeholder.
        return QCoreApplication::translate("CueTransfer", "Die Datei %1 konnte nicht zum Schreiben geöffnet werden: %2")
            .arg(shown, reason);
    case Step::OpenToRead:
        return QCoreApplication::translate("CueTransfer", "Die Datei %1 konnte nicht zum Lesen geöffnet werden: %2")
            .arg(shown, reason);
    case Step::Read:
        return QCoreApplication::translate("CueTransfer", "Die Datei %1 konnte nicht gelesen werden: %2")
            .arg(shown, reason);
    case Step::Write:
        return QCoreApplication::translate("CueTransfer", "Die Datei %1 konnte nicht geschrieben werden: %2")
            .arg(shown, reason);
    case Step::MissingFolder:
        return QCoreApplication::translate("CueTransfer", "Der Ordner %1 existiert nicht.").arg(shown);
    case Step::NotAFolder: return QCoreApplication::translate("CueTransfer", "%1 ist kein Ordner.").arg(shown);
    case Step::MakeFolder:
        return QCoreApplication::translate("CueTransfer", "In %1 konnte kein Ordner angelegt werden: %2")
            .arg(shown, reason);
    }
    return {};
}

QString LocalFileFailure::shortCause() const
{
    // The step alone decides, without path or reason. The German source texts are also the keys
    // for translation, so rewording one detaches its existing translations.
    switch (step) {
    case Step::OpenToWrite: return QCoreApplication::translate("CueTransfer", "Datei nicht zum Schreiben zu öffnen.");
    case Step::OpenToRead: return QCoreApplication::translate("CueTransfer", "Datei nicht zum Lesen zu öffnen.");
    case Step::Read: return QCoreApplication::translate("CueTransfer", "Datei konnte nicht gelesen werden.");
    case Step::Write: return QCoreApplication::translate("CueTransfer", "Datei konnte nicht geschrieben werden.");
    case Step::MissingFolder: return QCoreApplication::translate("CueTransfer", "Der Ordner existiert nicht.");
    case Step::NotAFolder: return QCoreApplication::translate("CueTransfer", "Der Pfad ist kein Ordner.");
    case Step::MakeFolder: return QCoreApplication::translate("CueTransfer", "Ordner konnte nicht angelegt werden.");
    }
    return {};
}
