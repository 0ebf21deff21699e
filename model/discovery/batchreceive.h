#pragma once

#include <QByteArray>
#include <QHostAddress>

#include <functional>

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

} // namespace BatchReceive
