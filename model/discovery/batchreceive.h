#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <functional>
#include <vector>

// Batched datagram reads for the discovery socket: one system call takes
// many datagrams (Linux `recvmmsg`), so the poll thread keeps up with a
// burst of replies arriving on loopback. A small platform seam: where the
// platform has no batched read, `read` answers -1 and the caller reads
// through QUdpSocket.
namespace BatchReceive {

using Sink = std::function<void(const QByteArray &data, const QHostAddress &sender)>;

// Largest datagram read whole; Art-Net and the maker's replies are far
// smaller. A longer one is cut and dropped (counted in `truncated`).
constexpr int MaxDatagram = 16 * 1024;

// Reads up to `most` datagrams already waiting on the IPv4 UDP socket
// `descriptor` without blocking and hands each to `sink`, oldest first.
// Returns the number read (0 when none is waiting), or -1 when batched
// reads are not available here.
int read(qintptr descriptor, int most, const Sink &sink, int *truncated = nullptr);

// Waits up to `ms` for a datagram on `descriptor`: 1 readable, 0 not within
// the time, -1 when not available here (the caller waits through QUdpSocket).
int waitReadable(qintptr descriptor, int ms);

// Several UDP sockets on one port (Linux SO_REUSEPORT). The kernel spreads
// the unicast datagrams of different senders over them, each socket with a
// receive buffer of its own, so a burst of replies has several times the
// stock buffer to wait in while the reading thread is off its core; one
// sender's datagrams always reach the same socket. A broadcast reaches
// every socket: only the first keeps it. Reads hand the datagrams of all
// sockets over in the order the kernel received them.
//
// One thread only. Where the platform lacks any of it, `open` fails and the
// caller binds one socket of its own.
class PortGroup
{
public:
    PortGroup() = default;
    PortGroup(const PortGroup &) = delete;
    PortGroup &operator=(const PortGroup &) = delete;
    ~PortGroup();

    // Binds up to `count` sockets to port `port` of every IPv4 address,
    // with address sharing (others may bind the port for a moment) and
    // broadcast sending, each asking for `bufferRequest` bytes of receive
    // buffer. True when at least the first socket is bound; `error` says
    // why not otherwise.
    bool open(quint16 port, int count, int bufferRequest, QString *error = nullptr);
    // Closes every socket the group still owns.
    void close();
    bool isOpen() const { return !fds.empty(); }
    int size() const { return int(fds.size()); }
    // The first socket, for sending; `handOverFirst` leaves closing it to
    // whoever took it (the group still reads it until `close`).
    qintptr first() const { return fds.empty() ? -1 : fds.front(); }
    void handOverFirst() { firstOwned = false; }
    // Receive buffer the system granted each socket.
    int grantedBuffer() const { return granted; }

    // Reads up to `most` datagrams waiting on the group without blocking,
    // oldest first across the sockets. Returns the number handed to `sink`.
    int read(int most, const Sink &sink, int *truncated = nullptr);
    // Waits up to `ms` for any socket of the group to be readable.
    bool waitReadable(int ms);

private:
    std::vector<int> fds;
    bool firstOwned = true;
    int granted = 0;
};

} // namespace BatchReceive
