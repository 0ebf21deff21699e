/*
 * Locates and launches the update program; start() checks isAvailable() first, and both build on
 * path().
 */
#include "maintenancetool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace MaintenanceTool {

namespace {

QString folderOrProgramFolder(const QString &folder)
{
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

} // namespace

QString path(const QString &folder)
{
    return QDir(folderOrProgramFolder(folder)).filePath(QString::fromLatin1(FileName));
}

bool isAvailable(const QString &folder)
{
    // A directory with the tool's name does not count.
    return QFileInfo(path(folder)).isFile();
}

bool start(const QString &folder)
{
    if (!isAvailable(folder))
        return false;
    // The same folder fallback supplies the working directory, so it matches the tool's location.
    return QProcess::startDetached(path(folder), QStringList(), folderOrProgramFolder(folder));
}

} // namespace MaintenanceTool
