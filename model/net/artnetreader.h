#pragma once

#include <QNetworkDatagram>
#include <QObject>
#include <QString>

// The replies on port 6454 for whoever holds a lease of the port (a dialog,
// a firmware upload): obtained from the link (`ArtNetLink::openReader`) for
// the lease's duration, read in the holder's thread. The calls mirror
// QUdpSocket's, so blocking exchanges and readyRead handlers read alike.
// What the holder sends goes through the link (`ArtNetLink::send`), which
// sends from the reader's socket while it is open.
class ArtNetReader : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ArtNetReader() override = default;

    // False when the port could not be read (another program holds it
    // without sharing).
    virtual bool isOpen() const = 0;
    virtual QString errorString() const = 0;
    virtual bool hasPendingDatagrams() const = 0;
    // Blocks up to `ms` for a datagram; true when one is pending.
    virtual bool waitForReadyRead(int ms) = 0;
    // The oldest pending datagram; an invalid one when none is pending.
    virtual QNetworkDatagram receiveDatagram() = 0;

signals:
    void readyRead();
};
