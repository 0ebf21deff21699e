/*
 * Records a segmentation fault so that the next start can report it. install() does the
 * preparation: it encodes both paths into fixed buffers, creates the marker's folder and stores
 * the UTC offset. On SIGSEGV the handler reads this shared state, appends a line to the log,
 * creates the marker and exits. In the following run takeCrashMarker() finds that marker and
 * removes it.
 */
#include "crashguard.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <csignal>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Filled by install(); the handler only reads them.
char logPathBuffer[4096];
char markerPathBuffer[4096];
long utcOffsetSeconds = 0;

constexpr char CrashText[] = "Segmentation fault\n";

// The encoded path needs one byte for the closing zero, so 4095 bytes fit into 4096 and 4096 are
// refused. An empty or refused path leaves an empty string, which tells the handler to skip that
// file.
bool copyPath(char *to, size_t size, const QString &path)
{
    const QByteArray bytes = QFile::encodeName(path);
    if (bytes.isEmpty() || size_t(bytes.size()) >= size) {
        to[0] = '\0';
        return false;
    }
    std::memcpy(to, bytes.constData(), size_t(bytes.size()));
    to[bytes.size()] = '\0';
    return true;
}

void writeAll(int fd, const char *data, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
        // A short write continues with the rest; an error or no progress ends the loop, so the
        // handler cannot spin here.
        if (n <= 0)
            return;
        data += n;
        length -= size_t(n);
    }
}

void putTwoDigits(char *at, long value)
{
    at[0] = char('0' + value / 10);
    at[1] = char('0' + value % 10);
}

} // namespace

extern "C" void crashSignalHandler(int signal)
{
    // Only async-signal-safe calls from here on: no allocation, no locks,
    // no Qt, no localtime (the offset to UTC was taken at install time).
    if (logPathBuffer[0] != '\0') {
        const int fd = ::open(logPathBuffer, O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (fd >= 0) {
            char head[] = "[Fatal] (00:00:00) ";
            timespec now{};
            if (::clock_gettime(CLOCK_REALTIME, &now) == 0) {
                // For example, 23:30:00 UTC is 84600; with an offset of 3600 the sum 88200 leaves
                // 1800, written as 00:30:00.
                long seconds = (long(now.tv_sec) + utcOffsetSeconds) % 86400;
                if (seconds < 0)
                    seconds += 86400;
                putTwoDigits(head + 9, seconds / 3600);
                putTwoDigits(head + 12, (seconds / 60) % 60);
                putTwoDigits(head + 15, seconds % 60);
            }
            writeAll(fd, head, sizeof head - 1);
            writeAll(fd, CrashText, sizeof CrashText - 1);
            ::close(fd);
        }
    }
    if (markerPathBuffer[0] != '\0') {
        const int fd = ::open(markerPathBuffer, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0)
            ::close(fd);
    }
    std::signal(signal, SIG_DFL);
    ::_exit(CrashGuard::ExitCode);
}

namespace CrashGuard {

QString defaultMarkerPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
           + QStringLiteral("/crashed");
}

void install(const QString &logPath, const QString &markerPath)
{
    copyPath(logPathBuffer, sizeof logPathBuffer, logPath);
    if (copyPath(markerPathBuffer, sizeof markerPathBuffer, markerPath))
        QDir().mkpath(QFileInfo(markerPath).absolutePath());
    utcOffsetSeconds = QDateTime::currentDateTime().offsetFromUtc();
    // Registered last, so the handler finds the buffers and offset already filled.
    std::signal(SIGSEGV, crashSignalHandler);
}

bool takeCrashMarker(const QString &markerPath)
{
    if (markerPath.isEmpty() || !QFile::exists(markerPath))
        return false;
    QFile::remove(markerPath);
    return true;
}

} // namespace CrashGuard
