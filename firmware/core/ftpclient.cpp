/*
 * Runs an FTP session over one blocking control socket, with a new passive data socket for each
 * listing or file transfer. An operation checks its names and local files, sends a line through
 * command() and reads the answer through readReply(); pending, sent, last and failure carry the
 * state between these steps. A transfer keeps a fixed order: PASV, data connection, transfer
 * command, 1xx reply, data, closing reply. Operations that change the remote folder end in list(),
 * which refills the table. Once replies can no longer be matched to commands, the control
 * connection is dropped and connectToServer() has to start anew.
 */
#include "firmware/core/ftpclient.h"

#include "files/core/wholefile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpSocket>

#include <cstdio>

namespace {

// A reply longer than this is no FTP reply; the connection is given up.
constexpr qsizetype MaxReplyBytes = 64 * 1024;
// Upper bound of one read, both from the data socket and from the local file; the last piece may
// be shorter.
constexpr qsizetype DataChunk = 4096;

// A 1xx reply announces a second, closing reply on the control connection. It has to be read as
// well, or the next command would take it for its own answer.
bool isPositivePreliminary(int code)
{
    return code >= 100 && code < 200;
}

bool isTransferDone(int code)
{
    // 226 closes the data connection; 250 is what some servers send.
    return code == 226 || code == 250;
}

} // namespace

FtpClient::FtpClient()
{
    // An empty sink selects standard output, so trace() can call traceSink without testing it.
    setTraceSink({});
}

// Defined here because the header only declares QTcpSocket, and the unique_ptr needs the complete
// type to delete it.
FtpClient::~FtpClient() = default;

void FtpClient::setTraceSink(TraceSink sink)
{
    if (sink) {
        traceSink = std::move(sink);
        return;
    }
    traceSink = [](const QByteArray &line) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        // Commands and replies arrive with their line end, plain messages without; this gives each
        // a line of its own.
        if (!line.endsWith('\n'))
            std::fputc('\n', stdout);
        std::fflush(stdout);
    };
}

void FtpClient::trace(const QByteArray &line)
{
    traceSink(line);
}

int FtpClient::login(const QString &ip, const QString &userName, const QString &pass)
{
    failure = {};
    serverText = ip;
    user = userName;
    password = pass;
    trace("login");
    return 0;
}

// Reflects what the socket has noticed so far. A device that vanished silently still counts as
// connected until a write or a wait fails.
bool FtpClient::isConnected() const
{
    return control && control->state() == QAbstractSocket::ConnectedState;
}

// Leftover bytes go with the socket, since they would be read as the first reply of the next
// session. The failure, the last reply and the table stay, so a caller can record the failure
// before dropping.
void FtpClient::dropConnection()
{
    if (control) {
        control->abort();
        control.reset();
    }
    pending.clear();
}

void FtpClient::failConnection(Failure::Connection what, const QString &reason)
{
    // Starting from an empty record keeps fields of an earlier failure, such as its reply, from
    // showing up beside the new kind.
    failure = {};
    failure.kind = Failure::Kind::Connection;
    failure.connection = what;
    failure.reason = reason;
}

void FtpClient::failFile(const LocalFileFailure &file)
{
    failure = {};
    failure.kind = Failure::Kind::LocalFile;
    failure.file = file;
    trace("Local file failed: " + QDir::toNativeSeparators(file.path).toUtf8()
          + (file.reason.isEmpty() ? QByteArray(" (no folder)") : ": " + file.reason.toUtf8()));
}

// Pairs the last command with the last reply, so it has to run before another command or reply
// replaces either. For a refused greeting the command is empty, because connectToServer() clears
// it.
void FtpClient::failReply()
{
    failure = {};
    failure.kind = Failure::Kind::Refused;
    failure.command = sent;
    failure.reply = last.trimmed();
}

void FtpClient::failName()
{
    failure = {};
    failure.kind = Failure::Kind::UnsafeName;
}

// "220-Welcome" gives 220. "22" and "abc" give 0, which readReply() takes as the mark of a line
// without a code.
int FtpClient::replyCode(const QByteArray &reply)
{
    if (reply.size() < 3)
        return 0;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const char c = reply.at(i);
        if (c < '0' || c > '9')
            return 0;
        code = code * 10 + (c - '0');
    }
    return code;
}

// For "227 Entering Passive Mode (192,168,0,5,19,137)" the digits before the fourth comma are
// skipped, p1 becomes 19 and p2 137, and the port is 19 * 256 + 137 = 5001.
std::optional<quint16> FtpClient::parsePassivePort(const QByteArray &reply)
{
    int commas = 0;
    int p1 = 0;
    int p2 = 0;
    int digits1 = 0;
    int digits2 = 0;
    bool closed = false;
    for (const char c : reply) {
        if (c == ',') {
            ++commas;
            continue;
        }
        if (commas == 5 && c == ')') {
            closed = true;
            break;
        }
        if (c < '0' || c > '9')
            continue;
        // The digit limit keeps a long run of digits from overflowing int, while a number such as
        // 1234 still comes out above 255 and is rejected.
        if (commas == 4 && digits1 < 4) {
            p1 = p1 * 10 + (c - '0');
            ++digits1;
        } else if (commas == 5 && digits2 < 4) {
            p2 = p2 * 10 + (c - '0');
            ++digits2;
        }
    }
    // The closing bracket is required: without it there is no telling whether the last number is
    // complete.
    if (!closed || commas != 5 || digits1 == 0 || digits2 == 0 || p1 > 255 || p2 > 255)
        return std::nullopt;
    const int port = p1 * 256 + p2;
    if (port == 0)
        return std::nullopt;
    return quint16(port);
}

// Only sends; 0 means that the line left the socket's buffer, not that the server accepted it. The
// reply to the previous command must have been read before, as readReply() hands out replies in
// the order they came. A refused line leaves the connection open, a failed write drops it.
int FtpClient::command(const QByteArray &line)
{
    // A CR, LF or NUL inside a name would end the command early and let the
    // rest run as a command of its own.
    if (line.contains('\r') || line.contains('\n') || line.contains('\0')) {
        trace("Refused to send a command with a line break or NUL.");
        failName();
        return -1;
    }
    if (!isConnected()) {
        trace("Not connected.");
        failConnection(Failure::Connection::NotConnected);
        return -1;
    }
    const QByteArray wire = line + "\r\n";
    // Masked once at this point, because this text goes both to the trace and into the failure
    // record.
    sent = line.startsWith("PASS ") ? QByteArray("PASS ****") : line;
    trace(sent + "\r\n");
    control->write(wire);
    // One deadline spans the whole loop, so several partial writes share the time instead of each
    // getting it afresh.
    QDeadlineTimer deadline(timeouts.replyMs);
    while (control->bytesToWrite() > 0) {
        if (!control->waitForBytesWritten(int(deadline.remainingTime()))) {
            trace("Sending the command failed: " + control->errorString().toUtf8());
            // The error text has to be taken before dropConnection() destroys the socket.
            failConnection(Failure::Connection::Closed, control->errorString());
            dropConnection();
            return -1;
        }
    }
    return 0;
}

// Each round first looks for a complete reply in pending, then takes what the socket already
// holds, and only then waits. When it gives up on an existing connection it has recorded the
// failure and dropped that connection, so callers need do neither.
int FtpClient::readReply()
{
    if (!control) {
        failConnection(Failure::Connection::NotConnected);
        return -1;
    }
    QDeadlineTimer deadline(timeouts.replyMs);
    int code = 0;
    for (;;) {
        // Whole lines received so far: a reply ends with the line that
        // starts with its code and a blank.
        qsizetype lineStart = 0;
        bool done = false;
        while (true) {
            const qsizetype nl = pending.indexOf('\n', lineStart);
            if (nl < 0)
                break;
            const QByteArray line = pending.mid(lineStart, nl - lineStart);
            // Only the first line must carry a code; the inner lines of a multi-line reply may be
            // any text.
            if (lineStart == 0) {
                code = replyCode(line);
                if (code == 0) {
                    // Not a reply line: a server out of step. Give up.
                    last = pending.left(nl + 1);
                    trace(last);
                    trace("state code error!");
                    failConnection(Failure::Connection::BadReply);
                    dropConnection();
                    return -1;
                }
            }
            lineStart = nl + 1;
            // In "220-Hello", "text", "220 Ready" the first line has the right code but a '-', the
            // second has no code, and the third ends the reply. A line of the bare code, with or
            // without CR, ends it too.
            const char mark = line.size() > 3 ? line.at(3) : '\r';
            if (replyCode(line) == code && (mark == ' ' || mark == '\r')) {
                done = true;
                break;
            }
        }
        if (done) {
            // Whatever follows the final line stays in pending. A 226 that arrives together with
            // the 150 is thus found by the next call without waiting.
            last = pending.left(lineStart);
            pending.remove(0, lineStart);
            trace(last);
            return code;
        }
        // Reached only while the reply is unfinished, so the limit bounds how much a server can
        // pile up without ever ending its reply.
        if (pending.size() > MaxReplyBytes) {
            trace("ERROR! Too long information too receive!");
            failConnection(Failure::Connection::BadReply);
            // No complete reply came, and the text of an earlier one must not pass for the answer
            // to this command.
            last.clear();
            dropConnection();
            return -1;
        }
        if (control->bytesAvailable() > 0) {
            pending.append(control->readAll());
            continue;
        }
        if (deadline.hasExpired() || !control->waitForReadyRead(int(deadline.remainingTime()))) {
            // Bytes may have come in just before the close or the time-out; they are parsed before
            // the reply is given up.
            if (control->bytesAvailable() > 0)
                continue;
            if (control->state() == QAbstractSocket::ConnectedState) {
                trace("No reply in time.");
                failConnection(Failure::Connection::NoReply);
            } else {
                trace("Control connection closed: " + control->errorString().toUtf8());
                failConnection(Failure::Connection::Closed, control->errorString());
            }
            last.clear();
            dropConnection();
            return -1;
        }
    }
}

// Records a failure only for a reply with another code, since readReply() has already recorded its
// own. The connection stays open after such a reply, because the session is still in step.
int FtpClient::expect(int code)
{
    const int got = readReply();
    if (got == code)
        return 0;
    if (got > 0) {
        trace("state code error!");
        failReply();
    }
    return -1;
}

int FtpClient::simpleCommand(const QByteArray &line, int expected)
{
    if (command(line) != 0)
        return -1;
    return expect(expected);
}

// Call it once the data connection is finished and a 1xx reply has been read. A refusal at this
// stage is recorded with the transfer command, which is still the last one sent.
bool FtpClient::transferDone()
{
    const int code = readReply();
    if (isTransferDone(code))
        return true;
    if (code > 0)
        failReply();
    return false;
}

// Has to come directly before the transfer command, as the server listens on the announced port
// for that one transfer. Null means that the failure is already recorded; a failed data connect
// leaves the control connection open.
std::unique_ptr<QTcpSocket> FtpClient::openDataConnection()
{
    if (command("PASV") != 0 || expect(227) != 0)
        return nullptr;
    const std::optional<quint16> port = parsePassivePort(last);
    if (!port) {
        trace("No data port in the PASV reply.");
        failReply();
        return nullptr;
    }
    trace("The data port number is " + QByteArray::number(*port));
    // The address numbers of the reply are not used: the data connection
    // goes to the control connection's host, so a server cannot send the
    // client elsewhere.
    auto data = std::make_unique<QTcpSocket>();
    data->connectToHost(control->peerAddress(), *port);
    if (!data->waitForConnected(timeouts.connectMs)) {
        trace("Data Socket connecting Failed: " + data->errorString().toUtf8());
        failConnection(Failure::Connection::DataConnectFailed, data->errorString());
        return nullptr;
    }
    trace("Data Socket connecting is success.");
    return data;
}

// The end of the connection is the end of the data, so true does not prove that everything came;
// the closing reply decides that. False means either that the sink refused a chunk or that the
// transfer stalled. Only the stall is recorded here, so callers keep a flag to tell the two apart.
bool FtpClient::receiveAll(QTcpSocket &data, const std::function<bool(const QByteArray &)> &sink)
{
    for (;;) {
        // Buffered bytes are handed over before the state is tested, so the tail of a file is not
        // lost when the server has already closed.
        if (data.bytesAvailable() > 0) {
            if (!sink(data.read(DataChunk)))
                return false;
            continue;
        }
        if (data.state() != QAbstractSocket::ConnectedState)
            return true;
        // The time starts again with each wait: it limits silence, not the length of the whole
        // transfer.
        if (!data.waitForReadyRead(timeouts.stallMs)) {
            if (data.bytesAvailable() > 0)
                continue;
            if (data.error() == QAbstractSocket::RemoteHostClosedError
                || data.state() != QAbstractSocket::ConnectedState)
                return true;
            trace("The data transfer stalled.");
            failConnection(Failure::Connection::Stalled);
            return false;
        }
    }
}

int FtpClient::connectToServer()
{
    dropConnection();
    table.clear();
    last.clear();
    sent.clear();
    failure = {};
    // Takes a literal address only; a host name is not looked up and gives a null address.
    const QHostAddress address(serverText);
    if (address.isNull() || address.protocol() != QAbstractSocket::IPv4Protocol) {
        trace("Control Socket Connecting Failed: no IPv4 address");
        failConnection(Failure::Connection::NoAddress);
        return -1;
    }
    control = std::make_unique<QTcpSocket>();
    control->connectToHost(address, controlPort);
    if (!control->waitForConnected(timeouts.connectMs)) {
        trace("Control Socket Connecting Failed: " + control->errorString().toUtf8());
        failConnection(Failure::Connection::ConnectFailed, control->errorString());
        dropConnection();
        return -1;
    }
    trace("Control Socket connecting is success.");
    if (expect(220) != 0) {
        dropConnection();
        return -1;
    }
    if (command("USER " + user.toUtf8()) != 0)
        return -1;
    // A server may accept the user name alone with 230. Only 331 asks for the password.
    int code = readReply();
    if (code == 331) {
        if (command("PASS " + password.toUtf8()) != 0)
            return -1;
        code = readReply();
    }
    if (code != 230) {
        if (code > 0) {
            trace("state code error!");
            failReply();
        }
        // The refused login's reply stays the last reply and the failure.
        const QByteArray refused = last;
        const Failure refusal = failure;
        // Overwrites last and failure, even when readReply() has already dropped the connection
        // and there is nothing left to close; hence the two copies.
        quit();
        last = refused;
        failure = refusal;
        return -1;
    }
    // Cue files are binary; a server in its default ASCII type would change
    // their line ends.
    if (simpleCommand("TYPE I", 200) != 0)
        return -1;
    // A failed listing makes the whole call return -1, although the login itself succeeded.
    return list();
}

// The table is replaced only after the closing reply has confirmed the listing. Until then, and
// after a failure, the previous rows stay.
int FtpClient::list()
{
    failure = {};
    std::unique_ptr<QTcpSocket> data = openDataConnection();
    if (!data)
        return -1;
    if (command("LIST -al") != 0)
        return -1;
    const int code = readReply();
    if (!isPositivePreliminary(code)) {
        if (code > 0) {
            trace("state code error!");
            failReply();
        }
        return -1;
    }
    QByteArray listing;
    bool tooLong = false;
    // The 16 MiB limit bounds the memory a listing can take. The flag tells this refusal from a
    // stall, which receiveAll() has already recorded.
    const bool received = receiveAll(*data, [&listing, &tooLong](const QByteArray &chunk) {
        listing.append(chunk);
        tooLong = listing.size() > 16 * 1024 * 1024;
        return !tooLong;
    });
    data->abort();
    if (!received) {
        if (tooLong)
            failConnection(Failure::Connection::BadReply);
        // The closing reply of the broken-off listing is still to come and would be taken for the
        // answer to the next command.
        dropConnection();
        return -1;
    }
    if (!transferDone())
        return -1;
    table = FtpListing::parse(listing);
    return 0;
}

// A result of -1 can also mean that the folder was changed but could not be listed.
int FtpClient::changeDir(const QByteArray &folder)
{
    failure = {};
    if (!FtpListing::isSendableName(folder)) {
        failName();
        return -1;
    }
    if (simpleCommand("CWD " + folder, 250) != 0)
        return -1;
    return list();
}

int FtpClient::download(const QByteArray &name, const QString &localFolder)
{
    // The local file is exactly folder + name: a server name with a folder
    // part could otherwise write anywhere.
    failure = {};
    if (!FtpListing::isPlainFileName(name)) {
        trace("Refused unsafe file name.");
        failName();
        return -1;
    }
    // Checked first: every file for a folder that is not there fails alike,
    // and nothing is asked of the device.
    if (const std::optional<LocalFileFailure> folder = LocalFileFailure::ofFolder(localFolder)) {
        failFile(*folder);
        return -1;
    }
    WholeFile file(localFolder + QLatin1Char('/') + QString::fromUtf8(name));
    // Opened before PASV, so a local file that cannot be written causes no traffic.
    if (!file.open()) {
        failFile(LocalFileFailure::of(LocalFileFailure::Step::OpenToWrite, file));
        return -1;
    }
    std::unique_ptr<QTcpSocket> data = openDataConnection();
    if (!data)
        return -1;
    if (command("RETR " + name) != 0)
        return -1;
    const int code = readReply();
    if (!isPositivePreliminary(code)) {
        if (code > 0) {
            trace("state code error!");
            failReply();
        }
        return -1;
    }
    bool written = true;
    const bool received = receiveAll(*data, [&file, &written](const QByteArray &chunk) {
        written = file.write(chunk);
        return written;
    });
    data->abort();
    if (!received && written) {
        dropConnection();
        return -1;
    }
    if (!received) {
        // Our own side failed: the closed data connection ends the
        // transfer, and its final reply (426, or 226 when all had come)
        // keeps the session in step for the next command. Only a device
        // that sends none loses the session.
        const LocalFileFailure local = LocalFileFailure::of(LocalFileFailure::Step::Write, file);
        const int code = readReply();
        if (code <= 0 || isPositivePreliminary(code))
            dropConnection();
        // Recorded last, because readReply() may have stored a connection failure in the meantime,
        // while the local error is the cause.
        failFile(local);
        return -1;
    }
    if (!transferDone())
        return -1;
    // Comes after the closing reply, because a data connection that ended early looks the same as
    // one that delivered the whole file.
    if (!file.commit()) {
        failFile(LocalFileFailure::of(LocalFileFailure::Step::Write, file));
        return -1;
    }
    return 0;
}

qint64 FtpClient::fileSize(const QByteArray &name)
{
    failure = {};
    if (!FtpListing::isSendableName(name)) {
        failName();
        return -1;
    }
    if (simpleCommand("SIZE " + name, 213) != 0)
        return -1;
    bool ok = false;
    // For "213 5120" the text after the code and its blank gives 5120. A size of 0 is a valid
    // result, an empty file.
    const qint64 size = last.mid(4).trimmed().toLongLong(&ok);
    if (!ok || size < 0) {
        failReply();
        return -1;
    }
    return size;
}

int FtpClient::upload(const QString &localPath)
{
    failure = {};
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        trace("fail to open the file!");
        failFile(LocalFileFailure::of(LocalFileFailure::Step::OpenToRead, file));
        return -1;
    }
    // "C:/cues/a.bin" gives "a.bin". Without a slash lastIndexOf() returns -1, and adding 1 makes
    // the whole path the name. A backslash does not separate here, so a name that contains one is
    // refused below.
    const QByteArray name = localPath.mid(localPath.lastIndexOf(QLatin1Char('/')) + 1).toUtf8();
    if (!FtpListing::isPlainFileName(name)) {
        trace("Refused unsafe file name.");
        failName();
        return -1;
    }
    std::unique_ptr<QTcpSocket> data = openDataConnection();
    if (!data)
        return -1;
    if (command("STOR " + name) != 0)
        return -1;
    const int code = readReply();
    if (!isPositivePreliminary(code)) {
        if (code > 0) {
            trace("Permission denied.");
            failReply();
        }
        return -1;
    }
    bool moved = true;
    // An empty file skips the loop, and the server sees a data connection that closes without a
    // byte.
    while (moved && !file.atEnd()) {
        const QByteArray chunk = file.read(DataChunk);
        if (file.error() != QFileDevice::NoError) {
            // The device has part of the file: the session is given up
            // rather than let the transfer end as if complete.
            failFile(LocalFileFailure::of(LocalFileFailure::Step::Read, file));
            data->abort();
            dropConnection();
            return -1;
        }
        data->write(chunk);
        // Each chunk is drained before the next is read, so no more than one is queued and a stall
        // shows within stallMs.
        while (moved && data->bytesToWrite() > 0)
            moved = data->waitForBytesWritten(timeouts.stallMs);
    }
    if (!moved) {
        trace("The data transfer stalled.");
        failConnection(Failure::Connection::Stalled);
        data->abort();
        dropConnection();
        return -1;
    }
    // Closing the data connection tells the server that the file is complete. It has to happen
    // before the closing reply is awaited, as the server sends that only after seeing the end.
    data->disconnectFromHost();
    if (data->state() != QAbstractSocket::UnconnectedState)
        data->waitForDisconnected(timeouts.stallMs);
    if (!transferDone())
        return -1;
    return list();
}

// Asks only for a sendable name, so folder separators are allowed here, unlike in download() and
// upload().
int FtpClient::nameCommand(const QByteArray &verb, const QByteArray &name, int expected)
{
    failure = {};
    if (!FtpListing::isSendableName(name)) {
        failName();
        return -1;
    }
    return simpleCommand(verb + ' ' + name, expected);
}

int FtpClient::remove(const QByteArray &name)
{
    if (nameCommand("DELE", name, 250) != 0)
        return -1;
    return list();
}

int FtpClient::removeDir(const QByteArray &folder)
{
    if (nameCommand("RMD", folder, 250) != 0)
        return -1;
    return list();
}

int FtpClient::rename(const QByteArray &from, const QByteArray &to)
{
    // Checked before RNFR goes out, because a server that has accepted RNFR expects RNTO next and
    // would be left with half a rename.
    if (!FtpListing::isSendableName(to)) {
        failName();
        return -1;
    }
    if (nameCommand("RNFR", from, 350) != 0 || simpleCommand("RNTO " + to, 250) != 0)
        return -1;
    return list();
}

int FtpClient::makeDir(const QByteArray &folder)
{
    if (nameCommand("MKD", folder, 257) != 0)
        return -1;
    return list();
}

// The connection is gone on return whatever the result; -1 only says that QUIT was not answered
// with 221 or that there was no connection.
int FtpClient::quit()
{
    table.clear();
    failure = {};
    if (!isConnected()) {
        failConnection(Failure::Connection::NotConnected);
        dropConnection();
        return -1;
    }
    const int result = simpleCommand("QUIT", 221);
    // simpleCommand() may have dropped the connection and reset the pointer.
    if (control) {
        control->disconnectFromHost();
        if (control->state() != QAbstractSocket::UnconnectedState)
            control->waitForDisconnected(timeouts.replyMs);
    }
    dropConnection();
    return result;
}
