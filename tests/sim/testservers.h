#pragma once

// FTP and TFTP servers for tests, started by the test itself on 127.0.0.1
// and a free port and ended with it: Debian's pyftpdlib through
// ftpserver.py (run by /usr/bin/python3, which has the module) and
// /usr/sbin/atftpd.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUdpSocket>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

class TestServerProcess
{
public:
    ~TestServerProcess() { stop(); }

    void stop()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(3000);
        }
    }

    // Everything the server wrote so far.
    QByteArray log()
    {
        output += process.readAllStandardOutput();
        output += process.readAllStandardError();
        return output;
    }

    bool waitForLog(const QByteArray &text, int ms = 5000)
    {
        QDeadlineTimer deadline(ms);
        while (!log().contains(text)) {
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
                return log().contains(text);
            process.waitForReadyRead(50);
        }
        return true;
    }

    quint16 port() const { return serverPort; }

protected:
    QProcess process;
    QByteArray output;
    quint16 serverPort = 0;
};

class FtpTestServer : public TestServerProcess
{
public:
    static QString script() { return QStringLiteral(LV_SOURCE_DIR "/tests/sim/ftpserver.py"); }

    bool start(const QString &root, const QString &user, const QString &password, bool readOnly = false)
    {
        QStringList args{script(), root, user, password};
        if (readOnly)
            args << QStringLiteral("--readonly");
        process.start(QStringLiteral("/usr/bin/python3"), args);
        if (!process.waitForStarted(5000))
            return false;
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            log();
            const qsizetype at = output.indexOf("PORT ");
            const qsizetype end = at >= 0 ? output.indexOf('\n', at) : -1;
            if (end > at) {
                serverPort = quint16(output.mid(at + 5, end - at - 5).trimmed().toUInt());
                return serverPort != 0;
            }
            if (process.state() == QProcess::NotRunning)
                return false;
            process.waitForReadyRead(100);
        }
        return false;
    }

    // The commands the server received, as it logs them ("<- DELE cue1.bin").
    bool received(const QByteArray &command) { return log().contains("<- " + command); }
};

class TftpTestServer : public TestServerProcess
{
public:
    static bool available() { return QFile::exists(QStringLiteral("/usr/sbin/atftpd")); }

    bool start(const QString &folder)
    {
        const passwd *pw = getpwuid(getuid());
        const group *gr = getgrgid(getgid());
        if (!pw || !gr)
            return false;
        for (int attempt = 0; attempt < 10; ++attempt) {
            stop();
            output.clear();
            // A port free right now; another program may take it before
            // the server does, then the next try takes another one.
            quint16 port = 0;
            {
                QUdpSocket probe;
                if (!probe.bind(QHostAddress::LocalHost, 0))
                    return false;
                port = probe.localPort();
            }
            process.start(QStringLiteral("/usr/sbin/atftpd"),
                          {QStringLiteral("--daemon"), QStringLiteral("--no-fork"), QStringLiteral("--logfile"),
                           QStringLiteral("-"), QStringLiteral("--verbose=6"), QStringLiteral("--user"),
                           QString::fromLocal8Bit(pw->pw_name), QStringLiteral("--group"),
                           QString::fromLocal8Bit(gr->gr_name), QStringLiteral("--bind-address"),
                           QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(port), folder});
            if (!process.waitForStarted(5000))
                return false;
            if (waitForLog("bound to IP address 127.0.0.1 only", 5000)) {
                // It binds after that line; a taken port ends it at once.
                process.waitForFinished(300);
                if (process.state() == QProcess::Running && !log().contains("can't bind port")) {
                    serverPort = port;
                    return true;
                }
            }
        }
        return false;
    }
};
