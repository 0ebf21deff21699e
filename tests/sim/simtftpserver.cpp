#include "simtftpserver.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace {

constexpr int BlockSize = 512;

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
        // RRQ: opcode 1, the name up to a zero byte, the mode.
        if (bytes.size() < 4 || be16(bytes, 0) != 1)
            continue;
        const qsizetype end = bytes.indexOf('\0', 2);
        if (end < 0)
            continue;
        const QString name = QString::fromLatin1(bytes.mid(2, end - 2));
        Transfer *running = transfers.empty() ? nullptr : transfers.back().get();
        if (running && !running->done && running->name == name && d.senderAddress() == client
            && d.senderPort() == clientPort) {
            // The client asked again: the running transfer answers again.
            if (!running->lastData.isEmpty())
                running->socket->writeDatagram(running->lastData, client, clientPort);
            continue;
        }
        client = d.senderAddress();
        clientPort = quint16(d.senderPort());
        requests.append(name);
        requestPorts.append(clientPort);
        if (repeatLastData && running && !running->lastData.isEmpty()) {
            running->socket->writeDatagram(running->lastData, client, clientPort);
            ++repeatsSent;
        }

        auto t = std::make_unique<Transfer>();
        t->socket = std::make_unique<QUdpSocket>();
        if (!t->socket->bind(QHostAddress::LocalHost, 0))
            continue;
        t->name = name;
        Transfer *raw = t.get();
        connect(raw->socket.get(), &QUdpSocket::readyRead, this, [this, raw] { readTransfer(raw); });
        transfers.push_back(std::move(t));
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
            t->done = true;
            continue;
        }
        if (opcode != 4 || t->done || be16(bytes, 2) != quint16(t->block))
            continue;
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
