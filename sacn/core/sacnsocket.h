#pragma once

// Sending and receiving sACN datagrams on the adapter chosen at start.
// Destinations, the bind address and the port are parameters so that tests
// stay on loopback.

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>
#include <QObject>
#include <QUdpSocket>

#include <memory>
#include <vector>

// Where a sender dialog hands its datagrams.
class SacnOutput
{
public:
    virtual ~SacnOutput() = default;
    virtual void send(const QByteArray &datagram, const QHostAddress &group, quint16 port) = 0;
};

// One socket for the dialog's whole life. It is never bound to a group or
// to the sACN port, so it takes no datagrams meant for an open receiver.
class SacnSocketOutput : public SacnOutput
{
public:
    // An invalid interface leaves the outgoing interface to the system.
    explicit SacnSocketOutput(const QNetworkInterface &adapter);
    void send(const QByteArray &datagram, const QHostAddress &group, quint16 port) override;

    QNetworkInterface outgoingInterface() const { return socket.multicastInterface(); }
    quint16 localPort() const { return socket.localPort(); }

private:
    QUdpSocket socket;
};

struct SacnDatagram
{
    QByteArray data;
    QHostAddress sender;
};

// The sockets and group memberships of one receive window. A socket holds
// at most MaxPerSocket memberships (Linux refuses the 21st by default), and
// each socket receives only the groups joined on it.
class SacnReceiver : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxPerSocket = 20;
    static constexpr int WindowSize = 64;
    // The longest datagram read; a longer one is cut (no sACN packet is).
    static constexpr int MaxDatagram = 65536;

    SacnReceiver(const QNetworkInterface &adapter, const QHostAddress &bindAddress = QHostAddress::AnyIPv4,
                 quint16 port = 5568, QObject *parent = nullptr);
    ~SacnReceiver() override;

    // Leaves the groups of the current window and joins those of
    // first .. first + 63.
    void setWindow(int firstUniverse);
    int windowStart() const { return first; }

    // Every pending datagram of every socket, whichever socket signalled.
    QList<SacnDatagram> readAll();

    // The universes joined now (ascending), for tests.
    QList<int> joinedUniverses() const;
    int socketCount() const { return int(sockets.size()); }

signals:
    void readyRead();

private:
    struct Member
    {
        std::unique_ptr<QUdpSocket> socket;
        QList<int> universes;
        bool refused = false;
    };

    QUdpSocket *openSocket();
    void join(int universe);
    void leaveAll();

    QNetworkInterface adapter;
    QHostAddress bindAddress;
    quint16 port;
    int first = 0;
    std::vector<Member> sockets;
};
