/*
 * Drains waiting datagrams from a socket in batches through recvmmsg and passes a copy of each to
 * the sink, while waitReadable blocks until there is something to read. Each reading thread reuses
 * one set of buffers, so a sink must not call read again on the same thread. Without Linux both
 * functions answer -1.
 */
#include "model/discovery/batchreceive.h"

#if defined(__linux__)
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <array>
#include <cerrno>
#include <vector>
#endif

namespace BatchReceive {

#if defined(__linux__)

namespace {

constexpr int Batch = 64;

// Buffers of one reading thread, made once.
struct Buffers
{
    std::vector<char> data = std::vector<char>(size_t(Batch) * MaxDatagram);
    std::array<iovec, Batch> iov{};
    std::array<sockaddr_in, Batch> from{};
    std::array<mmsghdr, Batch> msgs{};
};

} // namespace

int read(qintptr descriptor, int most, const Sink &sink, int *truncated)
{
    thread_local Buffers b;
    int total = 0;
    while (total < most) {
        // With most = 100 the rounds ask for 64 and then 36.
        const int want = std::min(Batch, most - total);
        for (int i = 0; i < want; ++i) {
            b.iov[size_t(i)] = {b.data.data() + size_t(i) * MaxDatagram, size_t(MaxDatagram)};
            mmsghdr &m = b.msgs[size_t(i)];
            // The kernel writes the name length, flags and message length back, so each header is
            // rebuilt before every call.
            m = {};
            m.msg_hdr.msg_iov = &b.iov[size_t(i)];
            m.msg_hdr.msg_iovlen = 1;
            m.msg_hdr.msg_name = &b.from[size_t(i)];
            m.msg_hdr.msg_namelen = sizeof(sockaddr_in);
        }
        int n;
        do {
            n = ::recvmmsg(int(descriptor), b.msgs.data(), unsigned(want), MSG_DONTWAIT, nullptr);
        } while (n < 0 && errno == EINTR);
        // An empty socket and a failed call both end the loop; the datagrams read so far are still
        // reported.
        if (n <= 0)
            break;
        for (int i = 0; i < n; ++i) {
            const mmsghdr &m = b.msgs[size_t(i)];
            if (m.msg_hdr.msg_flags & MSG_TRUNC) {
                if (truncated)
                    ++*truncated;
                continue;
            }
            const sockaddr_in &a = b.from[size_t(i)];
            const QHostAddress sender = a.sin_family == AF_INET ? QHostAddress(ntohl(a.sin_addr.s_addr))
                                                                : QHostAddress();
            sink(QByteArray(b.iov[size_t(i)].iov_base ? static_cast<const char *>(b.iov[size_t(i)].iov_base) : nullptr,
                            qsizetype(m.msg_len)),
                 sender);
        }
        // Cut datagrams count here too, so the total can exceed the number of sink calls.
        total += n;
        if (n < want)
            break;
    }
    return total;
}

int waitReadable(qintptr descriptor, int ms)
{
    pollfd p{int(descriptor), POLLIN, 0};
    int n;
    do {
        n = ::poll(&p, 1, ms);
    } while (n < 0 && errno == EINTR);
    // A failed poll gives 0, just like a timeout.
    return n > 0 ? 1 : 0;
}

#else

int read(qintptr, int, const Sink &, int *)
{
    return -1;
}

int waitReadable(qintptr, int)
{
    return -1;
}

#endif

} // namespace BatchReceive
