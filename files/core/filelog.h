#pragma once

#include <QString>
#include <QStringList>

// The log lines of the files the user saves and loads: one line per file,
// naming it, and a failure said as a failure. Plain text: the log pane
// escapes them (device names and paths are outside input).
namespace FileLog {

enum class Kind { DeviceXml, DevicePdf, ListXml, ListPdf, CompareCsv, PatchList };

// `device`: the device's tree key for a device file, empty otherwise.
QString saved(Kind kind, const QString &path, const QString &device = QString());
QString notSaved(Kind kind, const QString &path, const QString &error, const QString &device = QString());

// The devices a device file does not take (other makers' nodes,
// configuration programs), each as the tree names it: "Nicht gespeichert
// (…): A, B".
QString leftOut(const QStringList &devices);
// A save that would hold no device: nothing is written, and this line says
// so, naming the devices left out (none: no device of the chosen types).
QString nothingToSave(const QStringList &leftOutDevices);

QString listLoaded(const QString &path, int devices);
QString listNotLoaded(const QString &path, const QString &reason);
// The reason for a list file that holds no device.
QString noDevices();

// The one question before a save replaces files of the same names: its
// title and its text naming each of `paths` (native separators).
QString replaceTitle();
QString replaceQuestion(const QStringList &paths);

} // namespace FileLog
