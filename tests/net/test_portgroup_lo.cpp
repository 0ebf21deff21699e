// The discovery port read by several sockets side by side: the group holds
// a burst from many senders that one socket's buffer could not, hands the
// datagrams over in the order they arrived, keeps a broadcast once, and
// still lets a sender bind the port for a moment.

#include "model/net/batchreceive.h"

#include <QtTest>

#include <QDeadlineTimer>
#include <QUdpSocket>

#include <cstring>
#include <memory>
#include <vector>

#include <netinet/in.h>
#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

namespace {

// Below the kernel's ephemeral range (32768 and up): a socket bound to port
// 0 anywhere on the machine (the senders here, other tests) never gets it.
constexpr quint16 Port = 26454;

// Senders at 127.0.2.1, 127.0.2.2, ...: one source address each, as the
// devices of a network have.
std::vector<std::unique_ptr<QUdpSocket>> senders(int count)
{
    std::vector<std::unique_ptr<QUdpSocket>> out;
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<QUdpSocket>();
        if (!s->bind(QHostAddress(QStringLiteral("127.0.2.%1").arg(i + 1)), 0))
            return {};
        out.push_back(std::move(s));
    }
    return out;
}

QByteArray numbered(int sender, int round)
{
    QByteArray d = QByteArray::number(sender) + ':' + QByteArray::number(round);
    d.append(QByteArray(300, 'x'));
    return d;
}

QList<QByteArray> readAll(BatchReceive::PortGroup &group)
{
    QList<QByteArray> got;
    const auto keep = [&got](const QByteArray &d, const QHostAddress &) {
        const qsizetype padding = d.indexOf('x');
        got.append(padding < 0 ? d : d.left(padding));
    };
    while (group.read(512, keep) > 0) {
    }
    return got;
}

// The kernel turns on receive timestamps for the first socket that asks
// for them from a work queue, later than the call returns (on a busy
// machine much later). Until then a datagram is stamped when it is read,
// not when it arrived, and the group's order is the order it read its
// sockets in. True once a datagram sent to a probe socket carries a stamp
// older than the moment it was read.
bool arrivalStampsActive()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    int one = 1;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    bool active = false;
    if (::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &one, sizeof one) == 0
        && ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len) == 0
        && ::sendto(fd, "p", 1, 0, reinterpret_cast<sockaddr *>(&a), sizeof a) == 1) {
        timespec before{};
        char data[8];
        alignas(cmsghdr) char control[256];
        iovec io{data, sizeof data};
        msghdr h{};
        h.msg_iov = &io;
        h.msg_iovlen = 1;
        h.msg_control = control;
        h.msg_controllen = sizeof control;
        ::clock_gettime(CLOCK_REALTIME, &before);
        if (::recvmsg(fd, &h, 0) == 1) {
            for (cmsghdr *c = CMSG_FIRSTHDR(&h); c; c = CMSG_NXTHDR(&h, c)) {
                if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_TIMESTAMPNS)
                    continue;
                timespec stamp{};
                std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
                active = stamp.tv_sec < before.tv_sec
                    || (stamp.tv_sec == before.tv_sec && stamp.tv_nsec < before.tv_nsec);
            }
        }
    }
    ::close(fd);
    return active;
}

} // namespace

class TestPortGroupLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void holdsMoreThanOneSocket();
    void keepsArrivalOrder();
    void broadcastKeptOnce();
    void senderMayBindThePort();
};

void TestPortGroupLo::initTestCase()
{
    BatchReceive::PortGroup group;
    if (!group.open(Port, 2, 65536))
        QSKIP("no shared port group on this platform");
    QCOMPARE(group.size(), 2);
}

// 64 senders, 16 datagrams each, nothing read until the burst is over: a
// group of eight small buffers keeps far more of it than one such buffer.
void TestPortGroupLo::holdsMoreThanOneSocket()
{
    auto send = senders(64);
    QCOMPARE(int(send.size()), 64);
    auto keptBy = [&send](int sockets) {
        BatchReceive::PortGroup group;
        if (!group.open(Port, sockets, 16 * 1024))
            return -1;
        for (int round = 0; round < 16; ++round)
            for (int s = 0; s < int(send.size()); ++s)
                send[size_t(s)]->writeDatagram(numbered(s, round), QHostAddress::LocalHost, Port);
        return int(readAll(group).size());
    };
    const int one = keptBy(1);
    const int eight = keptBy(8);
    QVERIFY2(one > 0 && one < 64 * 16, qPrintable(QString::number(one)));
    QVERIFY2(eight >= one * 3, qPrintable(QStringLiteral("%1 against %2").arg(eight).arg(one)));
}

// Datagrams of many senders land on different sockets; read back they come
// in the order they were sent, every one once.
void TestPortGroupLo::keepsArrivalOrder()
{
    auto send = senders(32);
    QCOMPARE(int(send.size()), 32);
    BatchReceive::PortGroup group;
    QVERIFY(group.open(Port, 8, 1024 * 1024));
    QTRY_VERIFY_WITH_TIMEOUT(arrivalStampsActive(), 60000);
    // Sent from one core: loopback datagrams wait in the sending core's
    // queue until the kernel hands them to the sockets (on a busy machine
    // later than the send returns), so a sender moved to another core
    // midway could have its later datagrams reach the sockets first.
    cpu_set_t before;
    QCOMPARE(pthread_getaffinity_np(pthread_self(), sizeof before, &before), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    QCOMPARE(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    QList<QByteArray> sent;
    for (int round = 0; round < 8; ++round)
        for (int s = 0; s < int(send.size()); ++s) {
            const QByteArray d = numbered(s, round);
            QVERIFY(send[size_t(s)]->writeDatagram(d, QHostAddress::LocalHost, Port) > 0);
            sent.append(d.left(d.indexOf('x')));
        }
    QCOMPARE(pthread_setaffinity_np(pthread_self(), sizeof before, &before), 0);
    // Read until every datagram has reached the group.
    QList<QByteArray> got;
    QDeadlineTimer deadline(10000);
    while (got.size() < sent.size() && !deadline.hasExpired()) {
        got += readAll(group);
        group.waitReadable(50);
    }
    QCOMPARE(got, sent);
}

// A broadcast reaches every socket of the group; it is handed over once,
// and a datagram to the host itself once too.
void TestPortGroupLo::broadcastKeptOnce()
{
    BatchReceive::PortGroup group;
    QVERIFY(group.open(Port, 8, 65536));
    QUdpSocket sender;
    QVERIFY(sender.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    QVERIFY(sender.writeDatagram(QByteArray("everyone"), QHostAddress(QStringLiteral("127.255.255.255")), Port) > 0);
    QVERIFY(sender.writeDatagram(QByteArray("me"), QHostAddress::LocalHost, Port) > 0);
    QVERIFY(group.waitReadable(1000));
    QCOMPARE(readAll(group), (QList<QByteArray>{"everyone", "me"}));
}

// Configuration and ArtAddress senders bind the port with address sharing
// for the moment of sending while the group reads it.
void TestPortGroupLo::senderMayBindThePort()
{
    BatchReceive::PortGroup group;
    QVERIFY(group.open(Port, 8, 65536));
    QUdpSocket borrower;
    QVERIFY2(borrower.bind(QHostAddress::AnyIPv4, Port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint),
             qPrintable(borrower.errorString()));
    borrower.close();
    group.close();
    // Closed, the port is free for anyone, even without sharing.
    QUdpSocket plain;
    QVERIFY2(plain.bind(QHostAddress::AnyIPv4, Port), qPrintable(plain.errorString()));
}

QTEST_GUILESS_MAIN(TestPortGroupLo)
#include "test_portgroup_lo.moc"
