#pragma once

// A TFTP server on 127.0.0.1 for the cue walk: it serves read requests from
// a table of files and takes write requests into another, with room for a
// given number of bytes, each transfer from a port of its own, and can repeat the
// last DATA of the transfer before from that transfer's port once the next
// request has come, as a server does that missed the final ACK. Packets are
// read and written here from RFC 1350, independently of the program's own
// TFTP code. Lives in the thread that creates it.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QUdpSocket;

class SimTftpServer : public QObject
{
    Q_OBJECT
public:
    explicit SimTftpServer(QObject *parent = nullptr);
    ~SimTftpServer() override;

    // Binds the request port on 127.0.0.1; false when it cannot.
    bool start();
    quint16 port() const;

    QHash<QString, QByteArray> files;
    // On each request after the first, the transfer before repeats its last
    // DATA from its own port before the new transfer answers.
    bool repeatLastData = false;

    // Names requested, in order (a repeated request of the running transfer
    // counts once).
    QStringList requests;
    // The client's port of each of them.
    QList<quint16> requestPorts;
    // ERROR packets that reached a transfer while it was the running one.
    int errorsToRunningTransfer = 0;
    // The code of every ERROR packet a transfer received, in order.
    QList<quint16> errorCodes;

    // Files written by write requests, whole once their last block came.
    QHash<QString, QByteArray> received;
    // Bytes the written files may hold together (-1: no end); a block past
    // it is answered with ERROR 3, as a full disk.
    qsizetype room = -1;
    // Stale DATA packets sent from the port of an ended transfer.
    int repeatsSent = 0;

private:
    struct Transfer
    {
        std::unique_ptr<QUdpSocket> socket;
        QString name;
        QByteArray content;
        int block = 0;        // block sent last
        QByteArray lastData;  // that DATA packet
        bool done = false;    // its last block was acknowledged
        bool write = false;   // a write request: content is what came
    };

    void readRequests();
    void readTransfer(Transfer *t);
    void sendBlock(Transfer *t, int block);
    void takeBlock(Transfer *t, quint16 block, const QByteArray &payload);
    qsizetype bytesHeld() const;

    std::unique_ptr<QUdpSocket> requestSocket;
    QHostAddress client;
    quint16 clientPort = 0;
    std::vector<std::unique_ptr<Transfer>> transfers;
};
