#pragma once

#include <QByteArray>
#include <QHostAddress>

#include <functional>
#include <vector>

// Batched datagram reads for the discovery port: one system call takes
// many datagrams (Linux `recvmmsg`), so the poll thread keeps up with a
// burst of replies arriving on loopback. A small platform seam: where the
// platform lacks it, `PortGroup::open` fails and the caller binds and reads
// one QUdpSocket of its own.
namespace BatchReceive {

using Sink = std::function<void(const QByteArray &data, const QHostAddress &sender)>;

// Largest datagram read whole; Art-Net and the maker's replies are far
// smaller. A longer one is cut and dropped.
constexpr int MaxDatagram = 16 * 1024;

// Several UDP sockets on one port (Linux SO_REUSEPORT). The kernel spreads
// the unicast datagrams of different senders over them, each socket with a
// receive buffer of its own, so a burst of replies has several times the
// stock buffer to wait in while the reading thread is off its core; one
// sender's datagrams always reach the same socket. A broadcast reaches
// every socket: only the first keeps it. Reads hand the datagrams of all
// sockets over in the order the kernel received them. A kernel without
// port sharing gives a group of one.
//
// One thread only.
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
    // buffer. True when at least the first socket is bound.
    bool open(quint16 port, int count, int bufferRequest);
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

    // Reads up to `most` datagrams waiting on the group without blocking and
    // hands each to `sink`, oldest first across the sockets. Returns how many
    // were taken from the sockets (a broadcast's copies and cut datagrams
    // included), 0 when none was waiting.
    int read(int most, const Sink &sink);
    // Waits up to `ms` for any socket of the group to be readable.
    bool waitReadable(int ms);

private:
    std::vector<int> fds;
    bool firstOwned = true;
    int granted = 0;
};

} // namespace BatchReceive
