#include "logging.h"

#include <QFile>
#include <QRegularExpression>

#include <mutex>

namespace DiagnosticLog {

namespace {
// A standard mutex rather than QMutex: the thread sanitizer sees it.
std::mutex &fileMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

QString levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QStringLiteral("Debug");
    case QtWarningMsg:
        return QStringLiteral("Warning");
    case QtCriticalMsg:
        return QStringLiteral("Critical");
    case QtFatalMsg:
        return QStringLiteral("Fatal");
    case QtInfoMsg:
        return QStringLiteral("Info");
    }
    return QString();
}

QString formatLine(QtMsgType type, const QTime &time, const QString &message)
{
    // One multi-argument arg(): a "%1" inside the message stays as it is.
    return QStringLiteral("[%1] (%2) %3")
        .arg(levelName(type), time.toString(QStringLiteral("HH:mm:ss")), message);
}

bool isFiltered(const QString &line)
{
    return line.contains(QLatin1String("QSocketNotifier")) || line.contains(QLatin1String("sRGB"));
}

QString redactSecrets(const QString &line)
{
    // One object per thread: the pattern compiles lazily on first use.
    thread_local const QRegularExpression secret(
        QStringLiteral("\\b(pin|password|passwort|kennwort)(\\s*[:=]\\s*)(\\S+)"),
        QRegularExpression::CaseInsensitiveOption);
    if (!line.contains(secret))
        return line;
    QString out = line;
    out.replace(secret, QStringLiteral("\\1\\2***"));
    return out;
}

void write(const QString &path, QtMsgType type, const QString &message)
{
    // The clock is read under the lock too: the C library's time-zone set-up
    // behind the local time is not meant to run on several threads at once.
    const std::lock_guard lock(fileMutex());
    const QString line = formatLine(type, QTime::currentTime(), message);
    if (isFiltered(line))
        return;
    const QByteArray bytes = redactSecrets(line).toUtf8() + '\n';
    QFile file(path);
    // A file that cannot be opened loses the line; logging must never stop
    // the program.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(bytes);
    file.close();
}

} // namespace DiagnosticLog

void logMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    DiagnosticLog::write(QString::fromLatin1(DiagnosticLog::FileName), type, message);
}
