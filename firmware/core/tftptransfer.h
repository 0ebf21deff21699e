#pragma once

#include "files/core/wholefile.h"
#include "firmware/core/localfilefailure.h"

#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUdpSocket>

#include <memory>
#include <optional>

namespace Tftp {
struct Packet;
}

// One TFTP transfer at a time (RFC 1350, octet mode) from one local UDP
// port, driven by the event loop: each datagram is handled as it arrives,
// each packet sent is repeated after a time-out and the transfer ends when
// the tries are used up.
//
// A transfer is locked to the server's address and to the port of its first
// answer (the transfer ID); a datagram from anywhere else gets ERROR 5 and
// changes nothing. Only an answer a request can have (DATA 1 or ERROR to a
// read, ACK 0 or ERROR to a write) sets the transfer ID, never from the port
// of the transfer that ended last; anything else before it is ignored.
// finished() for an end reached while datagrams are read comes from the
// event loop after they have been read, never from inside the socket's
// read handler: a transfer started from it sees none of them, and a modal
// box shown from it cannot stop the socket from being read (Qt does not
// signal a socket's readyRead again inside its own handler, and one that
// is left unread stays silent). A transfer whose local file fails tells
// the peer with an ERROR (disk full, or access violation) and stops. A
// download is written through `WholeFile`: into a temporary file that
// replaces the local file only when the last block has arrived and every
// write and the flush succeeded, so a missing, failed or partly written
// file never destroys a local copy or reports a success.
class TftpTransfer : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 DefaultLocalPort = 7755;
    static constexpr int DefaultRetransmitMs = 1000;
    static constexpr int DefaultTries = 5;

    enum class Outcome {
        Completed,
        // The peer sent ERROR (refusal() holds its code and text).
        Refused,
        // No answer after every try.
        TimedOut,
        // The local file could not be opened, read or written, or its
        // folder is not there; for a download nothing was sent.
        FileError,
        // The request could not be sent (no bound socket, bad address).
        SendFailed,
        // A new transfer or abort() ended it.
        Aborted,
    };
    Q_ENUM(Outcome)

    // Binds the local port at once (0: any free port); isBound() tells
    // whether that worked.
    explicit TftpTransfer(quint16 localPort = DefaultLocalPort, QObject *parent = nullptr);
    ~TftpTransfer() override;

    bool isBound() const;
    quint16 localPort() const;
    void setRetransmission(int timeoutMs, int tries);

    // Each returns false when nothing was sent; finished() then already
    // carries the reason.
    bool startDownload(const QHostAddress &server, quint16 port, const QString &name, const QString &localPath);
    bool startUpload(const QHostAddress &server, quint16 port, const QString &name, const QString &localPath);
    void abort();
    bool isRunning() const { return state != State::Idle; }
    // Of the last transfer that ended with FileError.
    const LocalFileFailure &fileFailure() const { return lastFileFailure; }
    // The ERROR packet of the last transfer that ended with Refused.
    struct Refusal
    {
        quint16 code = 0;
        // Tftp::errorText of its message.
        QString text;
    };
    const Refusal &refusal() const { return lastRefusal; }

signals:
    // Data bytes sent and acknowledged of an upload, its size.
    void uploadProgress(qint64 acknowledged, qint64 total);
    // A datagram of an opcode the transfer does not expect.
    void unexpectedOpcode(quint16 opcode);
    void finished(TftpTransfer::Outcome outcome);

private slots:
    void readPendingDatagrams();
    void retransmit();

private:
    enum class State { Idle, Downloading, Uploading };

    void handle(const QByteArray &datagram, const QHostAddress &sender, quint16 senderPort);
    bool isFirstAnswer(const Tftp::Packet &packet) const;
    void handleData(quint16 block, const QByteArray &payload);
    void handleAck(quint16 block);
    bool sendDataBlock();
    bool sendPacket(const QByteArray &packet);
    void finish(Outcome outcome);
    void failFile(const LocalFileFailure &failure);
    void emitDeferred();
    void dropDeferred();

    QUdpSocket socket;
    QTimer retransmitTimer;
    int retransmitMs = DefaultRetransmitMs;
    int maxTries = DefaultTries;
    int triesLeft = 0;

    State state = State::Idle;
    QHostAddress serverAddress;
    quint16 serverPort = 0;
    // The transfer ID of the peer: 0 until its first answer.
    quint16 peerPort = 0;
    QByteArray lastPacket;
    // The transfer ID of the transfer that ended last, which never becomes
    // the next one's.
    QHostAddress endedAddress;
    quint16 endedPort = 0;
    bool inReadLoop = false;
    std::optional<Outcome> deferredOutcome;
    // Posts the end reached while reading; a new transfer drops it.
    QTimer deferredTimer;

    std::unique_ptr<WholeFile> receiveFile;
    quint16 expectedBlock = 0;

    std::unique_ptr<QFile> sendFile;
    qint64 uploadSize = 0;
    qint64 bytesSent = 0;
    qint64 lastBlockBytes = 0;
    quint16 uploadBlock = 0;
    bool lastBlockSent = false;

    LocalFileFailure lastFileFailure;
    Refusal lastRefusal;
};
