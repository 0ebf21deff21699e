#pragma once

// Points the user's folders (home, XDG config, QStandardPaths) at a
// temporary folder of the test, with an empty "Documents" in it, so that
// no test reads or writes the real user's folders.

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace TestHome {

// The documents folder under `home`; false when it could not be made.
inline bool use(const QTemporaryDir &home)
{
    if (!home.isValid())
        return false;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    QStandardPaths::setTestModeEnabled(true);
    return QDir(home.path()).mkpath(QStringLiteral("Documents"));
}

inline QString documents(const QTemporaryDir &home)
{
    return home.filePath(QStringLiteral("Documents"));
}

} // namespace TestHome
