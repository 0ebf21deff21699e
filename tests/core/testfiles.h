#pragma once

// Whole-file reads and writes for tests that set up or judge a file.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace TestFiles {

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// "<missing>" for a file that cannot be read, so a comparison says so.
inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace TestFiles
