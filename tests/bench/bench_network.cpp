// A thousand simulated devices (127.0.x.y) answering one broadcast at once,
// with the device's own timing. Prints, per cycle, how many devices are in
// the list and how many datagrams the kernel dropped for want of receive
// buffer (Udp RcvbufErrors of /proc/net/snmp, system-wide: run it on a
// quiet machine). Run by hand:
//     bench_network [devices] [receive buffer request in bytes]
#include "model/devicelist.h"
#include "sim/simnetwork.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
        if (!net.addDevice(SimDeviceState::make(i))) {
            std::fprintf(stderr, "cannot bind device %d\n", i);
            return 1;
        }
    }

    auto *list = new DeviceList;
    list->setReceiveBufferRequest(request);
    QThread thread;
    list->moveToThread(&thread);
    thread.start();

    std::atomic<int> done{0};
    const qint64 dropsAtStart = rcvbufErrors();
    std::printf("devices %d, buffer asked %d\n", count, request);
    std::printf("cycle  kind       listed  replies sent  kernel drops  ms\n");
    const char *kinds[] = {"broadcast", "broadcast", "unicast", "unicast", "unicast"};
    for (int c = 0; c < 5; ++c) {
        QElapsedTimer t;
        t.start();
        QMetaObject::invokeMethod(list, "refresh", Qt::QueuedConnection, Q_ARG(QString, QStringLiteral("lo")));
        QMetaObject::invokeMethod(list, [&] { ++done; }, Qt::QueuedConnection);
        while (done.load() <= c)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::printf("%5d  %-9s  %6d  %12d  %12lld  %lld\n", c + 1, kinds[c], int(list->getList().size()),
                    net.repliesSent(), rcvbufErrors() - dropsAtStart, t.elapsed());
        std::fflush(stdout);
    }
    std::printf("receive buffer granted: %d bytes\n", list->grantedReceiveBuffer());

    list->releasePort();
    QMetaObject::invokeMethod(list, "refresh", Qt::BlockingQueuedConnection, Q_ARG(QString, QStringLiteral("lo")));
    thread.quit();
    thread.wait();
    delete list;
    return 0;
}
