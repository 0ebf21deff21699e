#pragma once

#include "firmware/core/ftpclient.h"
#include "firmware/core/tftptransfer.h"

#include <QString>
#include <QStringList>

// What a cue transfer did to which file, in words: the dialog's status
// line, the box and the window's log line all come from one report, so
// they always name the same cause.
struct CueReport
{
    // The dialog's status line (the TFTP dialog's); empty: none.
    QString label;
    // The box's title; empty: no box and no log line.
    QString title;
    // The box's lines; the log line is the same lines on one line.
    QStringList lines;
    // "FTP: " or "TFTP: ".
    QString logPrefix;

    bool hasBox() const { return !title.isEmpty(); }
    QString text() const { return lines.join(QLatin1Char('\n')); }
    QString logLine() const { return logPrefix + lines.join(QLatin1Char(' ')); }
};

// The TFTP dialog's walk over the cue files of a device.
namespace CueWalk {

constexpr int LastCue = 31;

// "cue5.bin".
QString fileName(int cue);
// Whether the walk asks for the next cue after one ended so: a cue the
// device does not have is no reason to stop, a local file or a silent
// device is.
bool goesOn(TftpTransfer::Outcome outcome);

} // namespace CueWalk

namespace CueReports {

// The device a report names: "Name (10.0.0.5)", or the address alone
// when no name is known.
QString deviceWords(const QString &name, const QString &address);

// A step of the FTP dialog.
enum class FtpStep { OpenFolder, View, Save, Upload, Delete };

// One FTP step that failed for `name` on the device at `server`;
// `notDone` are the names the step was also meant for and, because it
// stopped, never tried; `done` those it did before (a batch names the files
// it wrote and those it did not).
CueReport ftp(FtpStep step, const QString &name, const QString &server, const FtpClient::Failure &failure,
              const QStringList &notDone = {}, const QStringList &done = {});

// A cue of the walk the device answered with ERROR.
struct RefusedCue
{
    int cue = 0;
    TftpTransfer::Refusal refusal;
};

// How a TFTP transfer of `name` ended.
struct TftpEnd
{
    bool get = true;
    QString name;
    QString server;
    TftpTransfer::Outcome outcome = TftpTransfer::Outcome::Completed;
    // For FileError.
    LocalFileFailure file;
    // For Refused.
    TftpTransfer::Refusal refusal;
    // A walk that stopped here: the cue it stopped at; the ones after it
    // were not asked for. -1: no walk, or it goes on.
    int walkStoppedAt = -1;
    // The cues the device refused before, in the walk that stopped here.
    QList<RefusedCue> walkRefused;
    // The cues that walk received and wrote before it stopped.
    QStringList received;
};
// Completed and Aborted need no words: an empty report.
CueReport tftp(const TftpEnd &end);

// The status line for a transfer the device refused.
QString tftpRefusedLabel(const TftpTransfer::Refusal &refusal);

// A walk that asked for every cue: the cues the device at `server`
// refused, each answer once with the cues it was given for; an empty
// report when it refused none. The status line is left to the walk's
// summary.
CueReport tftpWalkEnd(const QString &server, const QList<RefusedCue> &refused);

} // namespace CueReports
