#include "wholefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include <atomic>

namespace {

// The test seam's error numbers; 0: the step runs as it is.
std::atomic<int> wholeFileFlushSeam{0};
std::atomic<int> wholeFileSyncSeam{0};

std::atomic<int> &wholeFileSeam(WholeFile::FailingStep::Step step)
{
    return step == WholeFile::FailingStep::Step::Flush ? wholeFileFlushSeam : wholeFileSyncSeam;
}

} // namespace

WholeFile::FailingStep::FailingStep(Step s, int code) : step(s)
{
    wholeFileSeam(step).store(code);
}

WholeFile::FailingStep::~FailingStep()
{
    wholeFileSeam(step).store(0);
}

WholeFile::WholeFile(const QString &path) : target(path), file(path) {}

WholeFile::~WholeFile()
{
    discard();
}

bool WholeFile::fail(const QString &reason, int systemCode)
{
    if (error.isEmpty()) {
        error = reason.isEmpty() ? QCoreApplication::translate("WholeFile", "unbekannter Fehler") : reason;
        code = systemCode;
    }
    // The temporary file goes at once, not when this object does.
    discard();
    return false;
}

bool WholeFile::failSystem(int systemCode)
{
    return fail(QString::fromLocal8Bit(std::strerror(systemCode)), systemCode);
}

bool WholeFile::open()
{
    error.clear();
    code = 0;
    errno = 0;
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    int systemCode = errno;
    QString reason = file.errorString();
#ifdef Q_OS_UNIX
    // Of an existing file it may not replace, Qt says only that it "is not
    // writable": the system says why (a read-only file system, no
    // permission).
    const QByteArray local = QFile::encodeName(target);
    if (QFileInfo::exists(target) && ::access(local.constData(), W_OK) != 0) {
        systemCode = errno;
        reason = QString::fromLocal8Bit(std::strerror(systemCode));
    }
#endif
    return fail(reason, systemCode);
}

bool WholeFile::write(QByteArrayView bytes)
{
    if (!error.isEmpty() || !file.isOpen())
        return fail(file.errorString());
    qsizetype done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = file.write(bytes.data() + done, bytes.size() - done);
        // The number is taken at once: the transfer that gets this failure
        // tells the device which it was (a full disk, or access).
        if (n <= 0)
            return fail(file.errorString(), errno);
        done += qsizetype(n);
    }
    return true;
}

bool WholeFile::commit()
{
    if (!error.isEmpty() || !file.isOpen())
        return fail(file.errorString());
    errno = 0;
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return fail(file.errorString(), errno);
    if (const int injected = wholeFileFlushSeam.load())
        return failSystem(injected);
#ifdef Q_OS_UNIX
    // A file system that allocates late (network, some local ones) tells a
    // full disk only here; Qt's commit does not look at it.
    int synced = ::fsync(file.handle());
    int syncCode = synced != 0 ? errno : 0;
    if (const int injected = wholeFileSyncSeam.load()) {
        synced = -1;
        syncCode = injected;
    }
    if (synced != 0 && syncCode != EINVAL && syncCode != EROFS)
        return failSystem(syncCode);
#else
    if (const int injected = wholeFileSyncSeam.load())
        return failSystem(injected);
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
