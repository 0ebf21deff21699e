/*
 * Builds the translated sentences for saving, loading and replacing files and returns them as
 * plain strings; nothing here writes a log or touches a file. The public functions look their
 * German source text up through one helper and fill in the placeholders. Save lines also take the
 * name of the file kind and, when given, a device prefix. The functions share no state, so they
 * can be called in any order.
 */
#include "filelog.h"

#include <QCoreApplication>
#include <QDir>

namespace FileLog {

namespace {

// The context here must equal the one in each `QT_TRANSLATE_NOOP`. The macro only marks the
// literal for extraction, since the text arrives here as a variable, and the lookup happens on
// each call.
QString translated(const char *text)
{
    return QCoreApplication::translate("FileLog", text);
}

// No default case, so a compiler can warn when a new `Kind` lacks its text; a value outside the
// enumeration gives an empty string.
QString what(Kind kind)
{
    switch (kind) {
    case Kind::DeviceXml: return translated(QT_TRANSLATE_NOOP("FileLog", "Gerätedatei (XML)"));
    case Kind::DevicePdf: return translated(QT_TRANSLATE_NOOP("FileLog", "Gerätebericht (PDF)"));
    case Kind::ListXml: return translated(QT_TRANSLATE_NOOP("FileLog", "Geräteliste (XML)"));
    case Kind::ListPdf: return translated(QT_TRANSLATE_NOOP("FileLog", "Bericht der Geräteliste (PDF)"));
    case Kind::CompareCsv: return translated(QT_TRANSLATE_NOOP("FileLog", "Vergleichstabelle (CSV)"));
    case Kind::PatchList: return translated(QT_TRANSLATE_NOOP("FileLog", "Patchliste (BIN)"));
    }
    return QString();
}

QString withDevice(const QString &line, const QString &device)
{
    return device.isEmpty() ? line : device + QStringLiteral(": ") + line;
}

} // namespace

QString saved(Kind kind, const QString &path, const QString &device)
{
    // Both values go into one `arg` call: a path that itself contains "%1" is then not taken for a
    // placeholder, as it could be with chained calls.
    return withDevice(translated(QT_TRANSLATE_NOOP("FileLog", "%1 gespeichert: %2")).arg(what(kind), path), device);
}

QString notSaved(Kind kind, const QString &path, const QString &error, const QString &device)
{
    QString line = translated(QT_TRANSLATE_NOOP("FileLog", "%1 nicht gespeichert: %2")).arg(what(kind), path);
    // The reason is appended after the placeholders are filled, so percent signs in it stay as
    // they are; without a reason no empty brackets appear.
    if (!error.isEmpty())
        line += QStringLiteral(" (") + error + QLatin1Char(')');
    return withDevice(line, device);
}

QString leftOut(const QStringList &devices)
{
    return translated(QT_TRANSLATE_NOOP("FileLog",
                                        "Nicht gespeichert (Gerät eines anderen Herstellers oder Konfigurationsprogramm): %1"))
        .arg(devices.join(QStringLiteral(", ")));
}

QString nothingToSave(const QStringList &leftOutDevices)
{
    if (leftOutDevices.isEmpty())
        return translated(QT_TRANSLATE_NOOP("FileLog", "Keine Datei gespeichert: kein Gerät der gewählten Typen."));
    return translated(QT_TRANSLATE_NOOP("FileLog", "Keine Datei gespeichert: die Liste enthält kein Gerät, das eine "
                                                   "Gerätedatei aufnimmt. %1"))
        .arg(leftOut(leftOutDevices));
}

QString listLoaded(const QString &path, int devices)
{
    return translated(QT_TRANSLATE_NOOP("FileLog", "Geräteliste geladen: %1, Geräte: %2"))
        .arg(path, QString::number(devices));
}

QString listNotLoaded(const QString &path, const QString &reason)
{
    QString line = translated(QT_TRANSLATE_NOOP("FileLog", "Geräteliste nicht geladen: %1")).arg(path);
    if (!reason.isEmpty())
        line += QStringLiteral(" (") + reason + QLatin1Char(')');
    return line;
}

QString noDevices()
{
    return translated(QT_TRANSLATE_NOOP("FileLog", "die Datei enthält keine Geräte"));
}

QString replaceTitle()
{
    return translated(QT_TRANSLATE_NOOP("FileLog", "Dateien ersetzen?"));
}

QString replaceQuestion(const QStringList &paths)
{
    QStringList shown;
    for (const QString &path : paths)
        shown << QDir::toNativeSeparators(path);
    return translated(QT_TRANSLATE_NOOP("FileLog", "Diese Dateien gibt es schon:\n%1\n\nSollen sie ersetzt werden?"))
        .arg(shown.join(QLatin1Char('\n')));
}

} // namespace FileLog
