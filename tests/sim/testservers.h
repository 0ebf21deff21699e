#pragma once

// FTP and TFTP servers for tests, started by the test itself on 127.0.0.1
// and a free port and ended with it: Debian's pyftpdlib through
// ftpserver.py (run by /usr/bin/python3, which has the module) and
// /usr/sbin/atftpd.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

// Started with posix_spawn rather than QProcess: QProcess's clone() trips
// ThreadSanitizer's runtime, and the servers need nothing more than a pipe.
class TestServerProcess
{
public:
    ~TestServerProcess() { stop(); }

    void stop()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
        if (outFd >= 0) {
            log();
            ::close(outFd);
            outFd = -1;
        }
    }

    // Everything the server wrote so far (standard output and error).
    QByteArray log()
    {
        char buf[4096];
        while (outFd >= 0) {
            const ssize_t n = ::read(outFd, buf, sizeof buf);
            if (n <= 0)
                break;
            output.append(buf, n);
        }
        return output;
    }

    bool waitForLog(const QByteArray &text, int ms = 10000)
    {
        QDeadlineTimer deadline(ms);
        while (!log().contains(text)) {
            if (deadline.hasExpired() || !running())
                return log().contains(text);
            waitForOutput(50);
        }
        return true;
    }

    quint16 port() const { return serverPort; }

protected:
    bool launch(const QString &program, const QStringList &args)
    {
        stop();
        exitCode = -1;
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        QList<QByteArray> argStore{program.toLocal8Bit()};
        for (const QString &a : args)
            argStore << a.toLocal8Bit();
        std::vector<char *> argv;
        for (QByteArray &a : argStore)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        pid_t child = -1;
        const int rc = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0) {
            ::close(fds[0]);
            return false;
        }
        ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
        pid = child;
        outFd = fds[0];
        return true;
    }

    bool running()
    {
        if (pid <= 0)
            return false;
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return false;
        }
        return true;
    }

    void waitForOutput(int ms)
    {
        if (outFd < 0)
            return;
        pollfd p{outFd, POLLIN, 0};
        ::poll(&p, 1, ms);
    }

    // Waits up to ms for the server to end; true when it has.
    bool waitForExit(int ms)
    {
        QDeadlineTimer deadline(ms);
        while (running()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(10);
        }
        return true;
    }

    pid_t pid = -1;
    // Set once the process has ended by itself: its exit code, -1 for a signal.
    int exitCode = -1;
    int outFd = -1;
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
        if (!launch(QStringLiteral("/usr/bin/python3"), args))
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
            if (!running())
                return false;
            waitForOutput(100);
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

    // Some socket is bound to 127.0.0.1:port, read from /proc/net/udp (a
    // probing socket of our own could take the port from the server).
    static bool udpPortBound(quint16 port)
    {
        QFile table(QStringLiteral("/proc/net/udp"));
        if (!table.open(QIODevice::ReadOnly))
            return false;
        const QByteArray local = " 0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0') + ' ';
        return table.readAll().contains(local);
    }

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
            const bool launched = launch(QStringLiteral("/usr/sbin/atftpd"),
                          {QStringLiteral("--daemon"), QStringLiteral("--no-fork"), QStringLiteral("--logfile"),
                           QStringLiteral("-"), QStringLiteral("--verbose=6"), QStringLiteral("--user"),
                           QString::fromLocal8Bit(pw->pw_name), QStringLiteral("--group"),
                           QString::fromLocal8Bit(gr->gr_name), QStringLiteral("--bind-address"),
                           QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(port), folder});
            if (!launched)
                return false;
            if (waitForLog("bound to IP address 127.0.0.1 only", 10000)) {
                // It binds after that line: wait for the port itself.
                QDeadlineTimer deadline(10000);
                while (running() && !udpPortBound(port) && !deadline.hasExpired())
                    QThread::msleep(10);
                // A port another program took ends it at once.
                waitForExit(300);
                if (running() && udpPortBound(port) && !log().contains("can't bind port")) {
                    serverPort = port;
                    return true;
                }
            }
        }
        return false;
    }
};
