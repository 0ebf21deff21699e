/*
 * Buffers received datagrams in arrival order, with payload kept equal to the summed data sizes
 * and within the limit; push makes room by dropping from the front.
 */
#include "model/discovery/datagramqueue.h"

#include "model/discovery/discovery.h"

DatagramQueue::DatagramQueue(qsizetype maxBytes)
    : limit(maxBytes)
{
}

bool DatagramQueue::push(const QByteArray &data, const QHostAddress &sender)
{
    if (data.isEmpty() || Discovery::isDmx(data))
        return false;
    // A datagram larger than the whole bound is the oldest as soon as it
    // would be kept: dropped at once.
    if (data.size() > limit) {
        ++dropped;
        return false;
    }
    // With a limit of 100 and 90 bytes queued, a 20-byte datagram removes old ones until at most
    // 80 remain.
    while (!queue.empty() && payload + data.size() > limit) {
        payload -= queue.front().data.size();
        queue.pop_front();
        ++dropped;
    }
    queue.push_back({data, sender});
    payload += data.size();
    return true;
}

QList<ReceivedDatagram> DatagramQueue::take()
{
    QList<ReceivedDatagram> all;
    all.reserve(qsizetype(queue.size()));
    for (ReceivedDatagram &d : queue)
        all.append(std::move(d));
    queue.clear();
    payload = 0;
    return all;
}

qint64 DatagramQueue::takeDropped()
{
    const qint64 n = dropped;
    dropped = 0;
    return n;
}

void DatagramQueue::clear()
{
    // The dropped count survives, so takeDropped still reports earlier losses.
    queue.clear();
    payload = 0;
}
