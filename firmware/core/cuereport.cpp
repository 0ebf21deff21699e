/*
 * Turns the end of an FTP step or a TFTP transfer into the German texts shown and logged for it.
 * ftp and tftp each put together a title, a sentence on what failed, the cause, and then what was
 * done and what was left out; ftpCause and deviceAnswer supply the cause. The cues a device
 * refused during a walk go through refusedLines, which groups them by answer and has cueNames
 * shorten the runs. tftp uses it for a walk that stopped early, tftpWalkEnd for one that reached
 * its end.
 */
#include "firmware/core/cuereport.h"

#include <QCoreApplication>

#include <algorithm>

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

// Maps a failure to one sentence. Each case with words returns at once, so the line after the
// switch is reached only when no case had any.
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
        // Both values go into one arg call, which fills the places in a single pass: a "%2" inside
        // the command text is not taken for a place to fill. Two chained calls would replace it.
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
        // Reached only for a connection value that the inner switch does not list; the general
        // sentence at the end then answers.
        break;
    case Kind::None: break;
    }
    return QCoreApplication::translate("CueTransfer", "Die Ursache ist nicht bekannt.");
}

// The error code of a TFTP ERROR, with its meaning where the protocol
// gives one.
QString errorCodeWords(quint16 code)
{
    // Stays null for a code without a meaning here, which selects the shorter text below.
    const char *meaning = nullptr;
    switch (code) {
    // The macro only marks the text for the translation tools and yields the plain literal. The
    // lookup in the current language happens at the end, so the context given there must be the
    // same "CueTransfer".
    case 1: meaning = QT_TRANSLATE_NOOP("CueTransfer", "Datei nicht gefunden"); break;
    case 2: meaning = QT_TRANSLATE_NOOP("CueTransfer", "Zugriff verweigert"); break;
    case 3: meaning = QT_TRANSLATE_NOOP("CueTransfer", "Speicher voll"); break;
    case 4: meaning = QT_TRANSLATE_NOOP("CueTransfer", "Unzulässige TFTP-Operation"); break;
    case 5: meaning = QT_TRANSLATE_NOOP("CueTransfer", "Unbekannte Transfer-ID"); break;
    case 6: meaning = QT_TRANSLATE_NOOP("CueTransfer", "Datei existiert bereits"); break;
    case 7: meaning = QT_TRANSLATE_NOOP("CueTransfer", "Unbekannter Benutzer"); break;
    default: break;
    }
    // Code 0 and codes above 7 end here: code 8 gives "Fehler 8", while code 1 gives "Fehler 1
    // (Datei nicht gefunden)".
    if (!meaning)
        return QCoreApplication::translate("CueTransfer", "Fehler %1").arg(code);
    return QCoreApplication::translate("CueTransfer", "Fehler %1 (%2)")
        .arg(QString::number(code), QCoreApplication::translate("CueTransfer", meaning));
}

// The device's ERROR in words: its code and its own text.
QString deviceAnswer(const TftpTransfer::Refusal &refusal)
{
    QString answer = errorCodeWords(refusal.code);
    // The device's own text is optional; without it the answer ends after the code, with no
    // dangling colon.
    if (!refusal.text.isEmpty())
        answer += QStringLiteral(": ") + refusal.text;
    return QCoreApplication::translate("CueTransfer", "Antwort des Geräts: %1").arg(answer);
}

// "cue1.bin, cue3.bin bis cue9.bin": ascending, a run of three or more as
// its ends.
QString cueNames(QList<int> cues)
{
    // The list came by value, so sorting leaves the caller's order alone. The search for runs
    // below compares neighbours only and depends on this order.
    std::sort(cues.begin(), cues.end());
    QStringList parts;
    for (qsizetype i = 0; i < cues.size();) {
        qsizetype end = i;
        // Moves end to the last cue of the run that starts at i. For 1, 3, 4, 5 the first run is 1
        // alone and the second goes from 3 to 5. A cue listed twice breaks a run, since equal
        // neighbours do not differ by one.
        while (end + 1 < cues.size() && cues.at(end + 1) == cues.at(end) + 1)
            ++end;
        // A distance of 2 means three cues: 3, 4, 5 become "cue3.bin bis cue5.bin", whereas 4, 5
        // are named one by one.
        if (end - i >= 2) {
            parts << QCoreApplication::translate("CueTransfer", "%1 bis %2")
                         .arg(CueWalk::fileName(cues.at(i)), CueWalk::fileName(cues.at(end)));
        } else {
            for (qsizetype k = i; k <= end; ++k)
                parts << CueWalk::fileName(cues.at(k));
        }
        // Continues behind the run just written. end is never below i, so each round moves on by
        // at least one cue.
        i = end + 1;
    }
    return parts.join(QStringLiteral(", "));
}

// Two lines for each answer the device gave: the cues it gave it for, and
// the answer.
QStringList refusedLines(const QString &server, const QList<CueReports::RefusedCue> &refused)
{
    // answers and cuesOf run in parallel: the cues at index k were all refused with the answer at
    // index k. Both lists must grow together.
    QList<TftpTransfer::Refusal> answers;
    QList<QList<int>> cuesOf;
    for (const CueReports::RefusedCue &r : refused) {
        qsizetype k = 0;
        while (k < answers.size()
               && (answers.at(k).code != r.refusal.code || answers.at(k).text != r.refusal.text))
            ++k;
        // No earlier answer had the same code and the same text, so a new group starts. Equal
        // codes with different texts stay apart, and groups keep the order in which their answers
        // first came.
        if (k == answers.size()) {
            answers << r.refusal;
            cuesOf << QList<int>{};
        }
        cuesOf[k] << r.cue;
    }
    QStringList lines;
    for (qsizetype k = 0; k < answers.size(); ++k) {
        const QString names = cueNames(cuesOf.at(k));
        // One cue takes the singular sentence, several the plural. The number of cues decides, not
        // the number of names, as a run is joined into one part.
        lines << (cuesOf.at(k).size() == 1
                      ? QCoreApplication::translate("CueTransfer", "%1 von %2 wurde nicht empfangen.").arg(names, server)
                      : QCoreApplication::translate("CueTransfer", "%1 von %2 wurden nicht empfangen.")
                            .arg(names, server));
        lines << deviceAnswer(answers.at(k));
    }
    return lines;
}

} // namespace

namespace CueWalk {

QString fileName(int cue)
{
    return QStringLiteral("cue%1.bin").arg(cue);
}

bool goesOn(TftpTransfer::Outcome outcome)
{
    // Timeouts, failed sends, file errors and an abort all end the walk.
    return outcome == Outcome::Completed || outcome == Outcome::Refused;
}

} // namespace CueWalk

namespace CueReports {

QString deviceWords(const QString &name, const QString &address)
{
    if (name.isEmpty())
        return address;
    return name + QStringLiteral(" (") + address + QLatin1Char(')');
}

CueReport ftp(FtpStep step, const QString &name, const QString &server, const FtpClient::Failure &failure,
              const QStringList &notDone, const QStringList &done)
{
    CueReport r;
    r.logPrefix = QStringLiteral("FTP: ");
    // A local file that failed is not the device's doing, so the box gets the file title even
    // within an FTP step.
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
    // The cause comes right after the sentence on the failed step, ahead of the lists of other
    // files.
    r.lines << ftpCause(failure);
    // Only saving reports what was already done; the other steps ignore the list.
    if (step == FtpStep::Save && !done.isEmpty())
        r.lines << QCoreApplication::translate("CueTransfer", "Gesichert: %1.").arg(done.join(QStringLiteral(", ")));
    if (!notDone.isEmpty()) {
        // Opening a folder and viewing add no line here, even when names are passed.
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
    // The prefix is already set, but the title is empty, so hasBox is false and the report counts
    // as none.
    case Outcome::Aborted: return r;
    case Outcome::Refused:
        r.title = QCoreApplication::translate("CueTransfer", "TFTP-Fehler");
        // The status line gets the code and its meaning only; the device's own text appears in the
        // box through the cause.
        r.label = tftpRefusedLabel(end.refusal);
        cause = deviceAnswer(end.refusal);
        break;
    case Outcome::FileError:
        r.title = fileErrorTitle();
        r.label = end.file.shortCause();
        cause = end.file.cause();
        break;
    case Outcome::TimedOut:
        r.title = QCoreApplication::translate("CueTransfer", "TFTP-Fehler");
        // The same sentence serves as status line and as cause in the box.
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
    // Outside a stopped walk walkStoppedAt is -1, and the received names are left out even if
    // there are some.
    if (end.walkStoppedAt >= 0 && !end.received.isEmpty())
        r.lines << QCoreApplication::translate("CueTransfer", "Empfangen und gespeichert: %1.")
                       .arg(end.received.join(QStringLiteral(", ")));
    // Without a walk this is 0, which is why the test below checks walkStoppedAt as well. A walk
    // stopped at 29 reports "cue30.bin bis cue31.bin", one stopped at 30 names cue31.bin alone,
    // and one stopped at 31 gives 32 and no line.
    const int first = end.walkStoppedAt + 1;
    if (end.walkStoppedAt >= 0 && first <= CueWalk::LastCue) {
        if (first == CueWalk::LastCue)
            r.lines << QCoreApplication::translate("CueTransfer", "Nicht abgerufen: %1.").arg(CueWalk::fileName(first));
        else
            r.lines << QCoreApplication::translate("CueTransfer", "Nicht abgerufen: %1 bis %2.")
                           .arg(CueWalk::fileName(first), CueWalk::fileName(CueWalk::LastCue));
    }
    // Appends the lines of the cues refused earlier in the walk; an empty list adds nothing.
    r.lines << refusedLines(end.server, end.walkRefused);
    return r;
}

QString tftpRefusedLabel(const TftpTransfer::Refusal &refusal)
{
    return QCoreApplication::translate("CueTransfer", "Abgelehnt: %1").arg(errorCodeWords(refusal.code));
}

CueReport tftpWalkEnd(const QString &server, const QList<RefusedCue> &refused)
{
    CueReport r;
    // Returns before title and prefix are set, so a walk without refusals shows no box.
    if (refused.isEmpty())
        return r;
    r.logPrefix = QStringLiteral("TFTP: ");
    r.title = QCoreApplication::translate("CueTransfer", "TFTP-Fehler");
    r.lines = refusedLines(server, refused);
    return r;
}

} // namespace CueReports
