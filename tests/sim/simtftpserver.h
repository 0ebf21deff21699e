#pragma once

// A TFTP server on 127.0.0.1 for the cue walk: it serves read requests from
// a table of files, each transfer from a port of its own, and can repeat the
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
    };

    void readRequests();
    void readTransfer(Transfer *t);
    void sendBlock(Transfer *t, int block);

    std::unique_ptr<QUdpSocket> requestSocket;
    QHostAddress client;
    quint16 clientPort = 0;
    std::vector<std::unique_ptr<Transfer>> transfers;
};
