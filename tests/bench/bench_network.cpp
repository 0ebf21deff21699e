// A thousand simulated maker devices (127.0.x.y) answering one broadcast at
// once with everything they send (ArtPollReply, "QUV-State", "QUV-Reply"),
// with the device's own timing. Prints, per cycle, how many devices are in
// the list, how many datagrams the kernel dropped for want of receive
// buffer (Udp RcvbufErrors of /proc/net/snmp, per network namespace: run it
// on a quiet machine or in a namespace of its own) and how many the
// cycle's own receive queue dropped. Run by hand:
//     bench_network [devices] [receive buffer request in bytes]
//     bench_network rate [receive buffer request in bytes]
// The second form measures how many datagrams a second the poll thread
// reads: one sender thread sends 239-byte datagrams without pause for one
// second during a cycle's pause.
#include "model/discovery/devicelist.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"
#include "model/net/udpartnetlink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QUdpSocket>

#include <sys/resource.h>

#include <atomic>
#include <cstdio>

static qint64 rcvbufErrors()
{
    QFile f(QStringLiteral("/proc/net/snmp"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = f.readAll().split('\n');
    QList<QByteArray> names;
    for (const QByteArray &line : lines) {
        if (!line.startsWith("Udp:"))
            continue;
        const QList<QByteArray> cells = line.simplified().split(' ');
        if (names.isEmpty()) {
            names = cells;
            continue;
        }
        const int i = int(names.indexOf("RcvbufErrors"));
        return i > 0 ? cells.value(i).toLongLong() : -1;
    }
    return -1;
}

static int readRate(int request)
{
    UdpArtNetLink link;
    auto *list = new DeviceList(link);
    list->setReceiveBufferRequest(request);
    list->setTimings({5000, 5000, 100});
    QThread thread;
    list->moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(list, "refresh", Qt::QueuedConnection, Q_ARG(QString, QStringLiteral("lo")));
    while (!list->isBound())
        QThread::msleep(1);
    const qint64 dropsAtStart = rcvbufErrors();
    qint64 sent = 0;
    QElapsedTimer t;
    {
        QUdpSocket socket;
        QByteArray d("Art-Net\0", 8);
        d.append(char(0x00)).append(char(0x99));
        d.append(QByteArray(229, 'r'));
        t.start();
        while (t.elapsed() < 1000)
            for (int i = 0; i < 64; ++i)
                if (socket.writeDatagram(d, QHostAddress(QHostAddress::LocalHost), 6454) > 0)
                    ++sent;
    }
    const qint64 ms = t.elapsed();
    QThread::msleep(200);
    const qint64 read = list->datagramsRead();
    std::printf("sent %lld in %lld ms (%lld/s), read by the poll thread %lld (%lld/s), kernel drops %lld\n", sent, ms,
                sent * 1000 / ms, read, read * 1000 / ms, rcvbufErrors() - dropsAtStart);
    list->releasePort();
    QMetaObject::invokeMethod(list, "refresh", Qt::BlockingQueuedConnection, Q_ARG(QString, QStringLiteral("lo")));
    thread.quit();
    thread.wait();
    delete list;
    return 0;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "rate")
        return readRate(argc > 2 ? atoi(argv[2]) : DeviceList::ReceiveBufferSize);
    const int count = argc > 1 ? atoi(argv[1]) : 1000;
    const int request = argc > 2 ? atoi(argv[2]) : DeviceList::ReceiveBufferSize;

    // Each device holds one socket.
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < rlim_t(count + 64)) {
        lim.rlim_cur = std::min<rlim_t>(lim.rlim_max, rlim_t(count + 64));
        setrlimit(RLIMIT_NOFILE, &lim);
    }

    SimNetwork net;
    if (!net.start()) {
        std::fprintf(stderr, "cannot bind the broadcast listener\n");
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        if (!net.addDevice(makeQuvDevice(i, SimProduct::Quennic, i, false))) {
            std::fprintf(stderr, "cannot bind device %d\n", i);
            return 1;
        }
    }

    UdpArtNetLink link;
    auto *list = new DeviceList(link);
    list->setReceiveBufferRequest(request);
    QThread thread;
    list->moveToThread(&thread);
    thread.start();

    // All cycles are queued at once, as the window restarts the poll thread
    // at once: the figures of each cycle are taken in the poll thread right
    // after it, so no gap of the bench's own loop lies between two cycles.
    struct Row
    {
        int listed = 0;
        qint64 kernelDrops = 0;
        qint64 queueDrops = 0;
        qint64 ms = 0;
    };
    constexpr int Cycles = 5;
    Row rows[Cycles];
    std::atomic<int> done{0};
    const qint64 dropsAtStart = rcvbufErrors();
    QElapsedTimer t;
    t.start();
    for (int c = 0; c < Cycles; ++c) {
        QMetaObject::invokeMethod(list, "refresh", Qt::QueuedConnection, Q_ARG(QString, QStringLiteral("lo")));
        QMetaObject::invokeMethod(
            list,
            [&, c] {
                rows[c] = {int(list->getList().size()), rcvbufErrors() - dropsAtStart, list->queueDrops(), t.elapsed()};
                ++done;
            },
            Qt::QueuedConnection);
    }
    while (done.load() < Cycles)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::printf("devices %d, buffer asked %d, replies sent %d\n", count, request, net.repliesSent());
    std::printf("cycle  kind       listed  kernel drops  queue drops  ms (from start)\n");
    const char *kinds[] = {"broadcast", "broadcast", "unicast", "unicast", "unicast"};
    for (int c = 0; c < Cycles; ++c)
        std::printf("%5d  %-9s  %6d  %12lld  %11lld  %lld\n", c + 1, kinds[c], rows[c].listed, rows[c].kernelDrops,
                    rows[c].queueDrops, rows[c].ms);
    std::printf("receive buffer granted: %d bytes on each of %d reading sockets\n", list->grantedReceiveBuffer(),
                list->readingSockets());

    list->releasePort();
    QMetaObject::invokeMethod(list, "refresh", Qt::BlockingQueuedConnection, Q_ARG(QString, QStringLiteral("lo")));
    thread.quit();
    thread.wait();
    delete list;
    return 0;
}
