#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>

#include <deque>

// One datagram as the cycle read it from port 6454.
struct ReceivedDatagram
{
    QByteArray data;
    QHostAddress sender;
};

// The discovery cycle's own receive queue: the poll thread reads the socket
// as datagrams arrive (during the pause and the reply wait as well) and
// keeps them here until the cycle's drain, so a burst of replies no longer
// has to fit into the kernel's receive buffer. Bounded by payload bytes;
// beyond the bound the oldest datagrams are dropped and counted.
//
// Poll thread only.
class DatagramQueue
{
public:
    static constexpr qsizetype DefaultMaxBytes = 64 * 1024 * 1024;

    explicit DatagramQueue(qsizetype maxBytes = DefaultMaxBytes);

    // Keeps a datagram the cycle decodes; ArtDmx and empty datagrams are
    // dropped here (not counted). Returns whether it was kept.
    bool push(const QByteArray &data, const QHostAddress &sender);
    // Hands over everything queued, oldest first, and empties the queue.
    QList<ReceivedDatagram> take();
    // Datagrams dropped for want of room since the last call.
    qint64 takeDropped();
    void clear();

    bool isEmpty() const { return queue.empty(); }
    qsizetype size() const { return qsizetype(queue.size()); }
    qsizetype bytes() const { return payload; }
    qsizetype maxBytes() const { return limit; }

private:
    std::deque<ReceivedDatagram> queue;
    qsizetype payload = 0;
    qsizetype limit;
    qint64 dropped = 0;
};
