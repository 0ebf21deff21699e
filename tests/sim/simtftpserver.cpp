/*
 * Serves TFTP reads and writes on the loopback address, driven entirely by the sockets' readyRead
 * signals. A request creates a transfer with its own socket; from then on the client's ACKs pull
 * the next block of a read, and its DATA packets extend a write. All transfers share one client
 * address and port, replaced by each new request, so packets from an earlier client port are
 * dropped. There is no timer: something is sent again only when the client repeats itself or stale
 * repeats are switched on.
 */
#include "simtftpserver.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

constexpr int BlockSize = 512;

// The caller checks the size first. The quint8 casts keep bytes from 0x80 up from being
// sign-extended: 0x01 0x90 gives 400.
quint16 be16(const QByteArray &d, int at)
{
    return quint16((quint8(d.at(at)) << 8) | quint8(d.at(at + 1)));
}

QByteArray packet(quint16 opcode, quint16 number, const QByteArray &rest)
{
    QByteArray p;
    p.append(char(opcode >> 8)).append(char(opcode & 0xFF));
    p.append(char(number >> 8)).append(char(number & 0xFF));
    return p + rest;
}

} // namespace

SimTftpServer::SimTftpServer(QObject *parent) : QObject(parent) {}

SimTftpServer::~SimTftpServer() = default;

bool SimTftpServer::start()
{
    requestSocket = std::make_unique<QUdpSocket>();
    if (!requestSocket->bind(QHostAddress::LocalHost, 0))
        return false;
    connect(requestSocket.get(), &QUdpSocket::readyRead, this, &SimTftpServer::readRequests);
    return true;
}

quint16 SimTftpServer::port() const
{
    return requestSocket ? requestSocket->localPort() : 0;
}

void SimTftpServer::readRequests()
{
    while (requestSocket->hasPendingDatagrams()) {
        const QNetworkDatagram d = requestSocket->receiveDatagram();
        const QByteArray bytes = d.data();
        // RRQ (1) or WRQ (2): the opcode, the name up to a zero byte, the
        // mode.
        const quint16 opcode = bytes.size() >= 4 ? be16(bytes, 0) : 0;
        if (opcode != 1 && opcode != 2)
            continue;
        const qsizetype end = bytes.indexOf('\0', 2);
        if (end < 0)
            continue;
        const QString name = QString::fromLatin1(bytes.mid(2, end - 2));
        // Only the newest transfer counts as running; older ones stay in the list, so their
        // sockets can still receive.
        Transfer *running = transfers.empty() ? nullptr : transfers.back().get();
        if (running && !running->done && running->name == name && running->write == (opcode == 2)
            && d.senderAddress() == client
            && d.senderPort() == clientPort) {
            // The client asked again: the running transfer answers again.
            if (running->write && running->block == 0)
                running->socket->writeDatagram(packet(4, 0, {}), client, clientPort);
            else if (!running->lastData.isEmpty())
                running->socket->writeDatagram(running->lastData, client, clientPort);
            continue;
        }
        client = d.senderAddress();
        clientPort = quint16(d.senderPort());
        requests.append(name);
        requestPorts.append(clientPort);
        // The client port has already been replaced here, so the stale block goes from the old
        // transfer's socket to the new request's port. Writes and refused reads have no last DATA
        // and repeat nothing.
        if (repeatLastData && running && !running->lastData.isEmpty()) {
            running->socket->writeDatagram(running->lastData, client, clientPort);
            ++repeatsSent;
        }

        auto t = std::make_unique<Transfer>();
        t->socket = std::make_unique<QUdpSocket>();
        if (!t->socket->bind(QHostAddress::LocalHost, 0))
            continue;
        t->name = name;
        // Stays valid after the move below and when the vector grows, since only the unique_ptr
        // moves, not the transfer.
        Transfer *raw = t.get();
        connect(raw->socket.get(), &QUdpSocket::readyRead, this, [this, raw] { readTransfer(raw); });
        transfers.push_back(std::move(t));
        if (opcode == 2) {
            raw->write = true;
            raw->socket->writeDatagram(packet(4, 0, {}), client, clientPort);
            continue;
        }
        if (!files.contains(name)) {
            raw->done = true;
            raw->socket->writeDatagram(packet(5, 1, QByteArray("File not found", 15)), client, clientPort);
            continue;
        }
        raw->content = files.value(name);
        sendBlock(raw, 1);
    }
}

void SimTftpServer::readTransfer(Transfer *t)
{
    while (t->socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = t->socket->receiveDatagram();
        const QByteArray bytes = d.data();
        if (bytes.size() < 4 || d.senderAddress() != client || d.senderPort() != clientPort)
            continue;
        const quint16 opcode = be16(bytes, 0);
        const bool running = t == transfers.back().get();
        if (opcode == 5) {
            if (running && !t->done)
                ++errorsToRunningTransfer;
            errorCodes.append(be16(bytes, 2));
            t->done = true;
            continue;
        }
        if (t->write) {
            if (opcode == 3 && !t->done)
                takeBlock(t, be16(bytes, 2), bytes.mid(4));
            continue;
        }
        // An ACK for any block but the last one sent is ignored, so a duplicate ACK does not send
        // a block twice. The comparison is in 16 bits because block 65536 travels as 0.
        if (opcode != 4 || t->done || be16(bytes, 2) != quint16(t->block))
            continue;
        // A DATA packet under 516 bytes was the last. A file of 1024 bytes therefore needs an
        // empty third block, and an empty file is one packet of 4 bytes.
        if (t->lastData.size() < 4 + BlockSize)
            t->done = true;
        else
            sendBlock(t, t->block + 1);
    }
}

void SimTftpServer::sendBlock(Transfer *t, int block)
{
    t->block = block;
    t->lastData = packet(3, quint16(block), t->content.mid(qsizetype(block - 1) * BlockSize, BlockSize));
    t->socket->writeDatagram(t->lastData, client, clientPort);
}

qsizetype SimTftpServer::bytesHeld() const
{
    qsizetype held = 0;
    for (const QByteArray &file : received)
        held += file.size();
    // Finished writes are already counted in received, and refused ones give their room back.
    for (const auto &t : transfers)
        if (t->write && !t->done)
            held += t->content.size();
    return held;
}

void SimTftpServer::takeBlock(Transfer *t, quint16 block, const QByteArray &payload)
{
    if (block == quint16(t->block)) {
        // Our ACK was lost: acknowledged again, not appended twice.
        t->socket->writeDatagram(packet(4, block, {}), client, clientPort);
        return;
    }
    if (block != quint16(t->block + 1))
        return;
    // With room for 1000 bytes the first 512 fit, but a second full block would make 1024 and is
    // refused. An exact fit is accepted.
    if (room >= 0 && bytesHeld() + payload.size() > room) {
        t->done = true;
        t->socket->writeDatagram(packet(5, 3, QByteArray("Disk full or allocation exceeded", 33)), client, clientPort);
        return;
    }
    t->content.append(payload);
    t->block = block;
    t->socket->writeDatagram(packet(4, block, {}), client, clientPort);
    if (payload.size() < BlockSize) {
        t->done = true;
        received.insert(t->name, t->content);
    }
}
