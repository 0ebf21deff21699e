/*
 * Reads one UDP port through several Linux sockets and passes the datagrams on in order of
 * arrival. `open` binds the sockets and keeps those that succeeded; `waitReadable` sleeps until
 * one has data; `read` empties them in batches, drops cut datagrams and surplus broadcast copies,
 * sorts the rest by kernel receive time and only then calls the sink. The receive buffers are
 * thread-local and reused, so payloads are copied out between batches. `close` spares a first
 * descriptor that was handed over. On other platforms `open` reports failure and the remaining
 * calls do nothing.
 */
#include "model/net/batchreceive.h"

#if defined(__linux__)
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/types.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>
#endif

namespace BatchReceive {

#if defined(__linux__)

namespace {

// Datagrams asked for in one system call. With `MaxDatagram` at 16 KiB the payload buffer takes 64
// x 16 KiB = 1 MiB per reading thread.
constexpr int Batch = 64;

// Room for a receive time and the addresses of one datagram.
constexpr size_t ControlSize = CMSG_SPACE(sizeof(timespec)) + CMSG_SPACE(sizeof(in_pktinfo));

// Buffers of one reading thread, made once.
struct Buffers
{
    std::vector<char> data = std::vector<char>(size_t(Batch) * MaxDatagram);
    std::array<iovec, Batch> iov{};
    std::array<sockaddr_in, Batch> from{};
    std::array<mmsghdr, Batch> msgs{};
    // Aligned like `cmsghdr`, because the CMSG macros read the headers in place.
    struct alignas(cmsghdr) Control
    {
        char bytes[ControlSize];
    };
    std::array<Control, Batch> control{};

    // Runs before each batch: the kernel overwrites the name length, control length and flags with
    // what it delivered, and leftovers would shrink the room offered to the next datagram. Only
    // the first `want` entries are set up.
    void prepare(int want)
    {
        for (int i = 0; i < want; ++i) {
            const auto k = size_t(i);
            iov[k] = {data.data() + k * MaxDatagram, size_t(MaxDatagram)};
            mmsghdr &m = msgs[k];
            m = {};
            m.msg_hdr.msg_iov = &iov[k];
            m.msg_hdr.msg_iovlen = 1;
            m.msg_hdr.msg_name = &from[k];
            m.msg_hdr.msg_namelen = sizeof(sockaddr_in);
            m.msg_hdr.msg_control = control[k].bytes;
            m.msg_hdr.msg_controllen = ControlSize;
        }
    }

    QHostAddress sender(int i) const
    {
        const sockaddr_in &a = from[size_t(i)];
        return a.sin_family == AF_INET ? QHostAddress(ntohl(a.sin_addr.s_addr)) : QHostAddress();
    }

    QByteArray payload(int i) const
    {
        return QByteArray(static_cast<const char *>(iov[size_t(i)].iov_base), qsizetype(msgs[size_t(i)].msg_len));
    }
};

int receive(int fd, Buffers &b, int want)
{
    b.prepare(want);
    int n;
    do {
        // With MSG_DONTWAIT an empty queue gives -1 at once, which `read` treats like nothing
        // waiting. Only an interrupted call is repeated.
        n = ::recvmmsg(fd, b.msgs.data(), unsigned(want), MSG_DONTWAIT, nullptr);
    } while (n < 0 && errno == EINTR);
    return n;
}

Buffers &threadBuffers()
{
    thread_local Buffers b;
    return b;
}

} // namespace

PortGroup::~PortGroup()
{
    close();
}

bool PortGroup::open(quint16 port, int count, int bufferRequest)
{
    close();
    for (int i = 0; i < std::max(1, count); ++i) {
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0)
            break;
        const int one = 1;
        // Without port sharing the first socket reads alone.
        const bool shared = ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) == 0;
        if (!shared && i > 0) {
            ::close(fd);
            break;
        }
        // Receive times order the sockets' datagrams; the destination tells
        // a broadcast's copies from datagrams sent to this host.
        bool ok = ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one) == 0
            && ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) == 0
            && ::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &one, sizeof one) == 0
            && ::setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &one, sizeof one) == 0;
        if (ok) {
            // The system caps the grant; a refusal leaves its default.
            ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &bufferRequest, sizeof bufferRequest);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_port = htons(port);
            a.sin_addr.s_addr = htonl(INADDR_ANY);
            ok = ::bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a) == 0;
        }
        // A failure ends the loop but keeps the sockets bound so far: if the fourth is refused,
        // the group reads from three.
        if (!ok) {
            ::close(fd);
            break;
        }
        fds.push_back(fd);
        if (!shared)
            break;
    }
    firstOwned = true;
    granted = 0;
    if (!fds.empty()) {
        int v = 0;
        socklen_t len = sizeof v;
        if (::getsockopt(fds.front(), SOL_SOCKET, SO_RCVBUF, &v, &len) == 0)
            granted = v;
    }
    return !fds.empty();
}

void PortGroup::close()
{
    // A first descriptor handed over is closed by its taker. Closing it here too could hit an
    // unrelated descriptor that has since received the same number.
    for (size_t i = 0; i < fds.size(); ++i)
        if (i > 0 || firstOwned)
            ::close(fds[i]);
    fds.clear();
    firstOwned = true;
    granted = 0;
}

namespace {

struct Arrival
{
    qint64 ns = 0;
    QByteArray data;
    QHostAddress sender;
};

// Receive time and whether the datagram was sent to this host itself
// (not a broadcast or multicast copy).
void inspect(const msghdr &h, qint64 *ns, bool *toThisHost)
{
    *ns = 0;
    *toThisHost = false;
    for (const cmsghdr *c = CMSG_FIRSTHDR(&h); c; c = CMSG_NXTHDR(const_cast<msghdr *>(&h), const_cast<cmsghdr *>(c))) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS
            && c->cmsg_len >= CMSG_LEN(sizeof(timespec))) {
            timespec t;
            // Copied rather than cast, as the control data need not be aligned for the structure.
            std::memcpy(&t, CMSG_DATA(c), sizeof t);
            *ns = qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
        } else if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO
                   && c->cmsg_len >= CMSG_LEN(sizeof(in_pktinfo))) {
            in_pktinfo p;
            std::memcpy(&p, CMSG_DATA(c), sizeof p);
            // For a datagram addressed to this host the header's destination
            // is the local address itself; for a broadcast it is not.
            *toThisHost = p.ipi_addr.s_addr == p.ipi_spec_dst.s_addr;
        }
    }
}

} // namespace

int PortGroup::read(int most, const Sink &sink)
{
    Buffers &b = threadBuffers();
    thread_local std::vector<Arrival> arrivals;
    arrivals.clear();
    int total = 0;
    bool more = true;
    // Goes round the sockets until a whole round finds nothing or `most` is reached. With `most` =
    // 100 and 64 datagrams taken, the next call asks for 36.
    while (more && total < most) {
        more = false;
        for (size_t s = 0; s < fds.size() && total < most; ++s) {
            const int want = std::min(Batch, most - total);
            const int n = receive(fds[s], b, want);
            if (n <= 0)
                continue;
            more = true;
            // Counted before the filters below, so dropped datagrams also use up `most` and a
            // result of 0 really means that nothing was taken.
            total += n;
            for (int i = 0; i < n; ++i) {
                const msghdr &h = b.msgs[size_t(i)].msg_hdr;
                if (h.msg_flags & MSG_TRUNC)
                    continue;
                qint64 ns = 0;
                bool toThisHost = false;
                inspect(h, &ns, &toThisHost);
                if (s > 0 && !toThisHost)
                    continue;
                arrivals.push_back({ns, b.payload(i), b.sender(i)});
            }
        }
    }
    // One sender's datagrams share a socket and keep their order; the sort
    // restores the order between senders.
    std::stable_sort(arrivals.begin(), arrivals.end(),
                     [](const Arrival &x, const Arrival &y) { return x.ns < y.ns; });
    // The sink runs after the last socket read. It must not call `read` on the same thread, which
    // would clear the list being walked here.
    for (const Arrival &a : arrivals)
        sink(a.data, a.sender);
    arrivals.clear();
    return total;
}

bool PortGroup::waitReadable(int ms)
{
    std::array<pollfd, 64> p{};
    const size_t n = std::min(fds.size(), p.size());
    for (size_t i = 0; i < n; ++i)
        p[i] = {fds[i], POLLIN, 0};
    int r;
    do {
        r = ::poll(p.data(), nfds_t(n), ms);
    } while (r < 0 && errno == EINTR);
    return r > 0;
}

#else

PortGroup::~PortGroup() = default;

bool PortGroup::open(quint16, int, int)
{
    return false;
}

void PortGroup::close() { }

int PortGroup::read(int, const Sink &)
{
    return 0;
}

bool PortGroup::waitReadable(int)
{
    return false;
}

#endif

} // namespace BatchReceive
