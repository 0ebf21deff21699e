#pragma once

#include "firmware/core/ftplisting.h"
#include "firmware/core/localfilefailure.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTcpSocket;

// A small blocking FTP client (RFC 959, passive mode only) for the cue
// memories of the gateways. It runs on the thread that calls it; every
// wait has a time-out, so a device that stops answering ends the operation
// with a failure instead of freezing the caller.
//
// Every operation returns 0 on success and -1 on failure, keeps the text of
// the last complete reply and, after a failure, what failed
// (lastFailure()): a device's reply is part of it only when it answered a
// command of that operation. Each command line sent and each reply
// received goes to the trace (standard output by default), the password
// masked.
class FtpClient
{
public:
    static constexpr quint16 DefaultControlPort = 21;

    struct Timeouts
    {
        // Connecting the control or a data connection.
        int connectMs = 5000;
        // The greeting and every reply.
        int replyMs = 10000;
        // A transfer that moves no byte for this long has stalled.
        int stallMs = 10000;
    };

    using TraceSink = std::function<void(const QByteArray &line)>;

    // What ended the last operation that failed.
    struct Failure
    {
        enum class Kind {
            None,
            // The local file or folder: `file`.
            LocalFile,
            // The device answered `command` with `reply`.
            Refused,
            // The connection: `connection`, with the socket's `reason` where
            // it has one.
            Connection,
            // A name that is never sent (line break, NUL, folder part).
            UnsafeName,
        };
        enum class Connection {
            NoAddress,
            ConnectFailed,
            NotConnected,
            NoReply,
            Closed,
            BadReply,
            DataConnectFailed,
            Stalled,
        };
        Kind kind = Kind::None;
        LocalFileFailure file;
        QByteArray command;
        QByteArray reply;
        Connection connection = Connection::NotConnected;
        QString reason;
    };

    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    void setControlPort(quint16 port) { controlPort = port; }
    void setTimeouts(const Timeouts &t) { timeouts = t; }
    void setTraceSink(TraceSink sink);

    // Stores the parameters of the next connect; no traffic.
    int login(const QString &ip, const QString &user, const QString &password);
    // Connects, logs in and lists the login folder. A refused login is a
    // failure.
    int connectToServer();
    int list();
    // CWD, then list.
    int changeDir(const QByteArray &folder);
    // Fetches a plain file name into folder + "/" + name. The local file is
    // replaced only when the whole file arrived.
    int download(const QByteArray &name, const QString &localFolder);
    // SIZE; -1 when refused or not a number.
    qint64 fileSize(const QByteArray &name);
    // Stores the local file under its base name, then lists.
    int upload(const QString &localPath);
    int remove(const QByteArray &name);
    int removeDir(const QByteArray &folder);
    int rename(const QByteArray &from, const QByteArray &to);
    int makeDir(const QByteArray &folder);
    // QUIT and close; the client can connect again.
    int quit();

    bool isConnected() const;
    const QByteArray &lastReply() const { return last; }
    // Of the last operation; kind None after a success.
    const Failure &lastFailure() const { return failure; }
    const QList<FtpListing::Row> &directoryTable() const { return table; }

    // Passive-mode port of a 227 reply: after the fourth comma p1, after
    // the fifth up to ")" p2. Absent when the reply has no such numbers.
    static std::optional<quint16> parsePassivePort(const QByteArray &reply);
    // The code of a reply (its first three digits); 0 when it has none.
    static int replyCode(const QByteArray &reply);

private:
    int command(const QByteArray &line);
    // Reads one complete reply (multi-line replies joined); its code, or -1
    // when none arrived in time.
    int readReply();
    int expect(int code);
    std::unique_ptr<QTcpSocket> openDataConnection();
    // Reads a data connection to its end.
    bool receiveAll(QTcpSocket &data, const std::function<bool(const QByteArray &)> &sink);
    int simpleCommand(const QByteArray &line, int expected);
    // The verb and a name that may be sent (else a failure of its own).
    int nameCommand(const QByteArray &verb, const QByteArray &name, int expected);
    // Reads the reply that closes a transfer.
    bool transferDone();
    void trace(const QByteArray &line);
    void dropConnection();
    void failConnection(Failure::Connection what, const QString &reason = {});
    void failFile(const LocalFileFailure &file);
    // The reply just read answered the command sent last, not as expected.
    void failReply();
    void failName();

    quint16 controlPort = DefaultControlPort;
    Timeouts timeouts;
    TraceSink traceSink;

    QString serverText;
    QString user;
    QString password;

    std::unique_ptr<QTcpSocket> control;
    // Received control bytes not yet part of a returned reply.
    QByteArray pending;
    QByteArray last;
    // The command line sent last, the password masked.
    QByteArray sent;
    Failure failure;
    QList<FtpListing::Row> table;
};
