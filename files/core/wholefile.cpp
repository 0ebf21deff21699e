#include "wholefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

WholeFile::WholeFile(const QString &path) : target(path), file(path) {}

WholeFile::~WholeFile()
{
    discard();
}

bool WholeFile::fail(const QString &reason)
{
    if (error.isEmpty())
        error = reason.isEmpty() ? QCoreApplication::translate("WholeFile", "unbekannter Fehler") : reason;
    // The temporary file goes at once, not when this object does.
    discard();
    return false;
}

bool WholeFile::open()
{
    error.clear();
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    QString reason = file.errorString();
#ifdef Q_OS_UNIX
    // Of an existing file it may not replace, Qt says only that it "is not
    // writable": the system says why (a read-only file system, no
    // permission).
    const QByteArray local = QFile::encodeName(target);
    if (QFileInfo::exists(target) && ::access(local.constData(), W_OK) != 0) {
        const int code = errno;
        reason = QString::fromLocal8Bit(std::strerror(code));
    }
#endif
    return fail(reason);
}

bool WholeFile::write(QByteArrayView bytes)
{
    if (!error.isEmpty() || !file.isOpen())
        return fail(file.errorString());
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return fail(file.errorString());
        done += qsizetype(n);
    }
    return true;
}

bool WholeFile::commit()
{
    if (!error.isEmpty() || !file.isOpen())
        return fail(file.errorString());
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(file.errorString());
#ifdef Q_OS_UNIX
    // A file system that allocates late (network, some local ones) tells a
    // full disk only here; Qt's commit does not look at it.
    if (::fsync(file.handle()) != 0) {
        const int code = errno;
        if (code != EINVAL && code != EROFS)
            return fail(QString::fromLocal8Bit(std::strerror(code)));
    }
#endif
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

void WholeFile::discard()
{
    if (!file.isOpen())
        return;
    // cancelWriting only marks the file; the commit that follows removes the
    // temporary file and leaves the target alone.
    file.cancelWriting();
    file.commit();
}

namespace WholeFiles {

Outcome write(const QString &path, const QByteArray &bytes)
{
    WholeFile file(path);
    Outcome out;
    out.ok = file.open() && file.write(bytes) && file.commit();
    out.errorText = file.errorText();
    return out;
}

} // namespace WholeFiles
