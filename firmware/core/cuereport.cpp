#include "firmware/core/cuereport.h"

#include <QCoreApplication>

namespace {

using Outcome = TftpTransfer::Outcome;

QString fileErrorTitle()
{
    return QCoreApplication::translate("CueTransfer", "Dateifehler");
}

// The same words for a file that did not reach the device, over FTP or
// TFTP.
QString notSent(const QString &name, const QString &server)
{
    return QCoreApplication::translate("CueTransfer", "%1 wurde nicht an %2 gesendet.").arg(name, server);
}

QString ftpCause(const FtpClient::Failure &f)
{
    using Kind = FtpClient::Failure::Kind;
    using C = FtpClient::Failure::Connection;
    switch (f.kind) {
    case Kind::LocalFile: return f.file.cause();
    case Kind::Refused:
        // Without a command it is the greeting.
        if (f.command.isEmpty())
            return QCoreApplication::translate("CueTransfer", "Antwort des Geräts: %1")
                .arg(QString::fromUtf8(f.reply));
        return QCoreApplication::translate("CueTransfer", "Antwort des Geräts auf %1: %2")
            .arg(QString::fromUtf8(f.command), QString::fromUtf8(f.reply));
    case Kind::UnsafeName:
        return QCoreApplication::translate("CueTransfer", "Der Name enthält einen Zeilenumbruch, ein NUL-Zeichen "
                                                          "oder einen Ordner und wird nicht gesendet.");
    case Kind::Connection:
        switch (f.connection) {
        case C::NoAddress:
            return QCoreApplication::translate("CueTransfer", "Die Adresse des Geräts ist keine IPv4-Adresse.");
        case C::ConnectFailed:
            return QCoreApplication::translate("CueTransfer", "Keine Verbindung zum Gerät: %1").arg(f.reason);
        case C::NotConnected: return QCoreApplication::translate("CueTransfer", "Keine Verbindung zum Gerät.");
        case C::NoReply:
            return QCoreApplication::translate("CueTransfer", "Das Gerät hat nicht rechtzeitig geantwortet.");
        case C::Closed:
            return QCoreApplication::translate("CueTransfer", "Die Verbindung zum Gerät ist abgebrochen: %1")
                .arg(f.reason);
        case C::BadReply:
            return QCoreApplication::translate("CueTransfer", "Das Gerät hat keine gültige FTP-Antwort gesendet.");
        case C::DataConnectFailed:
            return QCoreApplication::translate("CueTransfer", "Die Datenverbindung zum Gerät kam nicht zustande: %1")
                .arg(f.reason);
        case C::Stalled:
            return QCoreApplication::translate("CueTransfer", "Die Datenübertragung ist stehen geblieben.");
        }
        break;
    case Kind::None: break;
    }
    return QCoreApplication::translate("CueTransfer", "Die Ursache ist nicht bekannt.");
}

} // namespace

namespace CueWalk {

QString fileName(int cue)
{
    return QStringLiteral("cue%1.bin").arg(cue);
}

bool goesOn(TftpTransfer::Outcome outcome)
{
    return outcome == Outcome::Completed || outcome == Outcome::Refused;
}

} // namespace CueWalk

namespace CueReports {

CueReport ftp(FtpStep step, const QString &name, const QString &server, const FtpClient::Failure &failure,
              const QStringList &notDone, const QStringList &done)
{
    CueReport r;
    r.logPrefix = QStringLiteral("FTP: ");
    r.title = failure.kind == FtpClient::Failure::Kind::LocalFile
                  ? fileErrorTitle()
                  : QCoreApplication::translate("CueTransfer", "FTP-Fehler");
    const QString rest = notDone.join(QStringLiteral(", "));
    switch (step) {
    case FtpStep::OpenFolder:
        r.lines << QCoreApplication::translate("CueTransfer", "Der Ordner %1 auf %2 konnte nicht geöffnet werden.")
                       .arg(name, server);
        break;
    case FtpStep::View:
        r.lines << QCoreApplication::translate("CueTransfer", "%1 von %2 konnte nicht geladen werden.")
                       .arg(name, server);
        break;
    case FtpStep::Save:
        r.lines << QCoreApplication::translate("CueTransfer", "%1 von %2 wurde nicht gesichert.").arg(name, server);
        break;
    case FtpStep::Upload: r.lines << notSent(name, server); break;
    case FtpStep::Delete:
        r.lines << QCoreApplication::translate("CueTransfer", "%1 wurde auf %2 nicht gelöscht.").arg(name, server);
        break;
    }
    r.lines << ftpCause(failure);
    if (step == FtpStep::Save && !done.isEmpty())
        r.lines << QCoreApplication::translate("CueTransfer", "Gesichert: %1.").arg(done.join(QStringLiteral(", ")));
    if (!notDone.isEmpty()) {
        switch (step) {
        case FtpStep::OpenFolder:
        case FtpStep::View: break;
        case FtpStep::Save:
            r.lines << QCoreApplication::translate("CueTransfer", "Nicht gesichert: %1.").arg(rest);
            break;
        case FtpStep::Upload:
            r.lines << QCoreApplication::translate("CueTransfer", "Nicht gesendet: %1.").arg(rest);
            break;
        case FtpStep::Delete:
            r.lines << QCoreApplication::translate("CueTransfer", "Nicht gelöscht: %1.").arg(rest);
            break;
        }
    }
    return r;
}

CueReport tftp(const TftpEnd &end)
{
    CueReport r;
    r.logPrefix = QStringLiteral("TFTP: ");
    QString cause;
    switch (end.outcome) {
    case Outcome::Completed:
    case Outcome::Aborted: return r;
    case Outcome::Refused:
        // A cue the device does not have: the walk goes on, no box.
        r.label = QCoreApplication::translate("CueTransfer", "OPCODE ERROR: Datei nicht vorhanden.");
        return r;
    case Outcome::FileError:
        r.title = fileErrorTitle();
        r.label = end.file.shortCause();
        cause = end.file.cause();
        break;
    case Outcome::TimedOut:
        r.title = QCoreApplication::translate("CueTransfer", "TFTP-Fehler");
        cause = r.label = QCoreApplication::translate("CueTransfer", "Keine Antwort vom Gerät.");
        break;
    case Outcome::SendFailed:
        r.title = QCoreApplication::translate("CueTransfer", "TFTP-Fehler");
        cause = r.label = QCoreApplication::translate("CueTransfer", "Anfrage konnte nicht gesendet werden.");
        break;
    }
    r.lines << (end.get ? QCoreApplication::translate("CueTransfer", "%1 von %2 wurde nicht empfangen.")
                              .arg(end.name, end.server)
                        : notSent(end.name, end.server));
    r.lines << cause;
    if (end.walkStoppedAt >= 0 && !end.received.isEmpty())
        r.lines << QCoreApplication::translate("CueTransfer", "Empfangen und gespeichert: %1.")
                       .arg(end.received.join(QStringLiteral(", ")));
    const int first = end.walkStoppedAt + 1;
    if (end.walkStoppedAt >= 0 && first <= CueWalk::LastCue) {
        if (first == CueWalk::LastCue)
            r.lines << QCoreApplication::translate("CueTransfer", "Nicht abgerufen: %1.").arg(CueWalk::fileName(first));
        else
            r.lines << QCoreApplication::translate("CueTransfer", "Nicht abgerufen: %1 bis %2.")
                           .arg(CueWalk::fileName(first), CueWalk::fileName(CueWalk::LastCue));
    }
    return r;
}

} // namespace CueReports
