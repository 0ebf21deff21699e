#include "firmware/core/tftptransfer.h"

#include "firmware/core/tftppacket.h"

#include <QFileInfo>
#include <QNetworkDatagram>

#include <cerrno>

#include <utility>

TftpTransfer::TftpTransfer(quint16 localPort, QObject *parent)
    : QObject(parent)
{
    // Without address sharing a second program on the port is an error the
    // user should see, not a silent split of the answers.
    if (!socket.bind(QHostAddress::AnyIPv4, localPort))
        qWarning("TFTP: cannot bind UDP port %u: %s", unsigned(localPort), qPrintable(socket.errorString()));
    connect(&socket, &QUdpSocket::readyRead, this, &TftpTransfer::readPendingDatagrams);
    retransmitTimer.setSingleShot(true);
    connect(&retransmitTimer, &QTimer::timeout, this, &TftpTransfer::retransmit);
    deferredTimer.setSingleShot(true);
    deferredTimer.setInterval(0);
    connect(&deferredTimer, &QTimer::timeout, this, &TftpTransfer::emitDeferred);
}

TftpTransfer::~TftpTransfer()
{
    // A partial download is discarded (no commit).
    receiveFile.reset();
    sendFile.reset();
}

bool TftpTransfer::isBound() const
{
    return socket.state() == QAbstractSocket::BoundState;
}

quint16 TftpTransfer::localPort() const
{
    return socket.localPort();
}

void TftpTransfer::setRetransmission(int timeoutMs, int tries)
{
    retransmitMs = timeoutMs;
    maxTries = qMax(1, tries);
}

bool TftpTransfer::startDownload(const QHostAddress &server, quint16 port, const QString &name,
                                 const QString &localPath)
{
    abort();
    dropDeferred();
    const QByteArray request = Tftp::request(Tftp::Rrq, name);
    if (!isBound() || server.isNull() || port == 0 || request.isEmpty()) {
        finish(Outcome::SendFailed);
        return false;
    }
    // Opened before the request: a file that cannot be written must not
    // cost the device a transfer or report a success.
    if (const std::optional<LocalFileFailure> folder = LocalFileFailure::ofFolder(QFileInfo(localPath).path())) {
        failFile(*folder);
        return false;
    }
    auto file = std::make_unique<WholeFile>(localPath);
    if (!file->open()) {
        qDebug("Get and save the file info : %s", qPrintable(localPath));
        failFile(LocalFileFailure::of(LocalFileFailure::Step::OpenToWrite, *file));
        return false;
    }
    qDebug("file save as : %s", qPrintable(localPath));
    receiveFile = std::move(file);
    serverAddress = server;
    serverPort = port;
    peerPort = 0;
    expectedBlock = 1;
    state = State::Downloading;
    if (!sendPacket(request)) {
        finish(Outcome::SendFailed);
        return false;
    }
    qDebug("RRQ : %d had been sent!", int(request.size()));
    return true;
}

bool TftpTransfer::startUpload(const QHostAddress &server, quint16 port, const QString &name,
                               const QString &localPath)
{
    abort();
    dropDeferred();
    const QByteArray request = Tftp::request(Tftp::Wrq, name);
    if (!isBound() || server.isNull() || port == 0 || request.isEmpty()) {
        finish(Outcome::SendFailed);
        return false;
    }
    auto file = std::make_unique<QFile>(localPath);
    if (!file->open(QIODevice::ReadOnly)) {
        qDebug("Can not open the file !");
        failFile(LocalFileFailure::of(LocalFileFailure::Step::OpenToRead, *file));
        return false;
    }
    uploadSize = file->size();
    qDebug("WRQ : the size of open file : %lld", uploadSize);
    sendFile = std::move(file);
    serverAddress = server;
    serverPort = port;
    peerPort = 0;
    bytesSent = 0;
    lastBlockBytes = 0;
    uploadBlock = 0;
    lastBlockSent = false;
    state = State::Uploading;
    if (!sendPacket(request)) {
        finish(Outcome::SendFailed);
        return false;
    }
    qDebug("WRQ : %d had been sent!", int(request.size()));
    return true;
}

void TftpTransfer::abort()
{
    if (state != State::Idle)
        finish(Outcome::Aborted);
}

void TftpTransfer::readPendingDatagrams()
{
    // An end reached here is told after the loop: a caller that starts the
    // next transfer from finished() must not have it handle what is still
    // queued for the one that ended.
    inReadLoop = true;
    while (socket.hasPendingDatagrams()) {
        const QNetworkDatagram d = socket.receiveDatagram(Tftp::MaxDatagram);
        if (!d.isValid())
            continue;
        handle(d.data(), d.senderAddress(), quint16(d.senderPort()));
    }
    inReadLoop = false;
    // Told from the event loop: whatever the receiver does (a walk's next
    // request, a modal box) happens outside this handler, and datagrams
    // that come meanwhile are read.
    if (deferredOutcome)
        deferredTimer.start();
}

void TftpTransfer::dropDeferred()
{
    // The end of the transfer before was not told yet: a new one the
    // caller started in between replaces it.
    deferredTimer.stop();
    deferredOutcome.reset();
}

void TftpTransfer::emitDeferred()
{
    if (const std::optional<Outcome> outcome = std::exchange(deferredOutcome, std::nullopt))
        emit finished(*outcome);
}

bool TftpTransfer::isFirstAnswer(const Tftp::Packet &packet) const
{
    if (packet.opcode == Tftp::Error)
        return true;
    if (state == State::Downloading)
        return packet.opcode == Tftp::Data && packet.number == 1;
    return packet.opcode == Tftp::Ack && packet.number == 0;
}

void TftpTransfer::handle(const QByteArray &datagram, const QHostAddress &sender, quint16 senderPort)
{
    if (state == State::Idle)
        return;
    const bool fromServer = sender.isEqual(serverAddress, QHostAddress::TolerantConversion);
    if (peerPort == 0) {
        // No transfer ID yet: only the answer a request can have sets it,
        // and never the port of the transfer that just ended, whose server
        // may still repeat its last DATA (for a one-block file that is a
        // DATA 1 too). Anything else is ignored.
        const std::optional<Tftp::Packet> first = Tftp::parse(datagram);
        if (!fromServer || !first || !isFirstAnswer(*first))
            return;
        if (endedPort != 0 && senderPort == endedPort
            && sender.isEqual(endedAddress, QHostAddress::TolerantConversion))
            return;
        peerPort = senderPort;
    }
    // The transfer's peer: the server's address and the port of its first
    // answer. A datagram from another peer is told off and does not touch
    // the transfer.
    if (!fromServer || senderPort != peerPort) {
        // An ERROR is never answered, so two peers cannot keep each other
        // busy.
        if (datagram.size() >= 2 && quint8(datagram.at(0)) == 0 && quint8(datagram.at(1)) == Tftp::Error)
            return;
        socket.writeDatagram(Tftp::error(Tftp::ErrorUnknownTid, "Unknown transfer ID"), sender, senderPort);
        return;
    }
    const std::optional<Tftp::Packet> packet = Tftp::parse(datagram);
    if (!packet)
        return;

    switch (packet->opcode) {
    case Tftp::Data:
        if (state == State::Downloading)
            handleData(packet->number, packet->payload);
        else
            emit unexpectedOpcode(packet->opcode);
        break;
    case Tftp::Ack:
        if (state == State::Uploading)
            handleAck(packet->number);
        else
            emit unexpectedOpcode(packet->opcode);
        break;
    case Tftp::Error:
        lastRefusal = {packet->number, Tftp::errorText(packet->payload)};
        finish(Outcome::Refused);
        break;
    default:
        qDebug("OPCODE_UNKNOWN");
        emit unexpectedOpcode(packet->opcode);
        break;
    }
}

void TftpTransfer::handleData(quint16 block, const QByteArray &payload)
{
    qDebug("OPCODE_DATA");
    if (block != expectedBlock) {
        // The previous block again: our ACK was lost; acknowledge it once
        // more, never append it twice. Anything else is ignored.
        if (block == quint16(expectedBlock - 1))
            sendPacket(Tftp::ack(block));
        return;
    }
    if (!receiveFile->write(payload)) {
        failFile(LocalFileFailure::of(LocalFileFailure::Step::Write, *receiveFile));
        return;
    }
    const QByteArray ack = Tftp::ack(block);
    if (payload.size() < Tftp::BlockSize) {
        // The file is committed before the last ACK: a commit that fails
        // (a full disk met at the flush) is the device's ERROR, not an ACK
        // that tells it the file arrived.
        if (!receiveFile->commit()) {
            failFile(LocalFileFailure::of(LocalFileFailure::Step::Write, *receiveFile));
            return;
        }
        // The last ACK is sent once; a server that missed it repeats its
        // DATA, which then finds no transfer.
        socket.writeDatagram(ack, serverAddress, peerPort);
        qDebug("ACK : %d bytes had been sent!", int(ack.size()));
        receiveFile.reset();
        qDebug("File Transfer Completed");
        finish(Outcome::Completed);
        return;
    }
    ++expectedBlock;
    sendPacket(ack);
}

void TftpTransfer::handleAck(quint16 block)
{
    // Only the ACK of the block just sent moves the upload on; a stale or
    // repeated one is ignored.
    if (block != uploadBlock)
        return;
    if (uploadBlock != 0)
        bytesSent += lastBlockBytes;
    emit uploadProgress(bytesSent, uploadSize);
    if (lastBlockSent) {
        sendFile.reset();
        finish(Outcome::Completed);
        return;
    }
    ++uploadBlock;
    sendDataBlock();
}

bool TftpTransfer::sendDataBlock()
{
    errno = 0;
    const QByteArray chunk = sendFile->read(Tftp::BlockSize);
    if (sendFile->error() != QFileDevice::NoError) {
        failFile(LocalFileFailure::of(LocalFileFailure::Step::Read, *sendFile, errno));
        return false;
    }
    lastBlockBytes = chunk.size();
    lastBlockSent = chunk.size() < Tftp::BlockSize;
    qDebug("send_data.block : %u", unsigned(uploadBlock));
    return sendPacket(Tftp::data(uploadBlock, chunk));
}

bool TftpTransfer::sendPacket(const QByteArray &packet)
{
    lastPacket = packet;
    triesLeft = maxTries - 1;
    // Requests go to the server port, everything after to the peer's.
    const quint16 port = peerPort != 0 ? peerPort : serverPort;
    const qint64 written = socket.writeDatagram(packet, serverAddress, port);
    if (packet.startsWith(QByteArray("\0\4", 2)))
        qDebug("ACK : %d bytes had been sent!", int(written));
    else if (packet.startsWith(QByteArray("\0\3", 2)))
        qDebug("WRQ : %d bytes had been sent!", int(written));
    retransmitTimer.start(retransmitMs);
    return written == packet.size();
}

void TftpTransfer::retransmit()
{
    if (state == State::Idle)
        return;
    if (triesLeft <= 0) {
        finish(Outcome::TimedOut);
        return;
    }
    --triesLeft;
    const quint16 port = peerPort != 0 ? peerPort : serverPort;
    socket.writeDatagram(lastPacket, serverAddress, port);
    retransmitTimer.start(retransmitMs);
}

void TftpTransfer::failFile(const LocalFileFailure &failure)
{
    // Taken before finish() closes the file, which clears its error.
    lastFileFailure = failure;
    // A peer that has answered is told, so it stops sending instead of
    // repeating its packet until it gives up.
    if (state != State::Idle && peerPort != 0)
        socket.writeDatagram(Tftp::localFailure(failure.systemError), serverAddress, peerPort);
    finish(Outcome::FileError);
}

void TftpTransfer::finish(Outcome outcome)
{
    retransmitTimer.stop();
    // Without a commit the temporary file goes and the local file stays as
    // it was.
    receiveFile.reset();
    sendFile.reset();
    // A server that answers every transfer from its request port has no
    // port of its own to each transfer; that one stays usable.
    if (peerPort != 0) {
        endedAddress = serverAddress;
        endedPort = peerPort != serverPort ? peerPort : 0;
    }
    peerPort = 0;
    state = State::Idle;
    lastPacket.clear();
    if (inReadLoop)
        deferredOutcome = outcome;
    else
        emit finished(outcome);
}
