// The sACN dialogs on the loopback adapter, by hand, never in CI:
//     QT_QPA_PLATFORM=offscreen build-rel/tests/bench_gui_sacn
// Prints:
//   - the sender's 900 ms rhythm over 20 packets (mean interval, worst
//     deviation), received by a socket joined on lo;
//   - packets per second of the fade, the chase and the wave (limits 0-100 %,
//     Wavetime 1 s) while sending, over 1 s;
//   - the time of one sendACN on lo;
//   - the receiver with one source selected, fed 64 universes from a
//     loopback sender at 44 Hz (2816 datagrams/s) and multiples of it:
//     datagrams the kernel dropped (Udp RcvbufErrors, system-wide: run it on
//     a quiet machine) and whether the last level sent was drawn.

#include "gui/sacnsenderaccess.h"
#include "ui_lichtsenden.h"
#include "ui_receiveacn.h"

#include "sacn/receiveacn.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

struct ReceiveACNAccess
{
    static Ui_ReceiveACN &ui(ReceiveACN &d) { return *d.ui; }
    static QProgressBar *bar(ReceiveACN &d, int slot) { return d.bar(slot - 1); }
};

using A = LichtSendenAccess;

namespace {

const QNetworkInterface lo = QNetworkInterface::interfaceFromName(QStringLiteral("lo"));

qint64 rcvbufErrors()
{
    QFile f(QStringLiteral("/proc/net/snmp"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    QList<QByteArray> names;
    for (const QByteArray &line : f.readAll().split('\n')) {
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

// Runs the event loop without the 10 ms sleeps of QTest::qWait, which
// would cap fast timers at 100 per second.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void rhythm()
{
    QUdpSocket listener;
    listener.bind(QHostAddress::AnyIPv4, E131::Port, QAbstractSocket::ShareAddress);
    listener.joinMulticastGroup(E131::groupAddress(1), lo);
    LichtSenden sender(nullptr, QStringLiteral("lo"), 1);
    QElapsedTimer clock;
    QList<qint64> arrivals;
    QObject::connect(&listener, &QUdpSocket::readyRead, [&] {
        while (listener.hasPendingDatagrams()) {
            const QNetworkDatagram d = listener.receiveDatagram();
            if (E131::parse(d.data()))
                arrivals << clock.nsecsElapsed();
        }
    });
    clock.start();
    A::ui(sender).Button_Start->click();
    if (!QTest::qWaitFor([&] { return arrivals.size() >= 20; }, 30000))
        std::printf("rhythm: fewer than 20 packets arrived\n");
    A::ui(sender).Button_Start->click();
    double sum = 0, worst = 0;
    for (int i = 1; i < arrivals.size(); ++i) {
        const double ms = (arrivals[i] - arrivals[i - 1]) / 1e6;
        sum += ms;
        worst = std::max(worst, std::abs(ms - 900.0));
    }
    const int n = int(arrivals.size()) - 1;
    std::printf("rhythm: %d intervals, mean %.2f ms, worst deviation %.2f ms\n", n, n > 0 ? sum / n : 0.0, worst);
}

int packetsInOneSecond(const char *what)
{
    auto log = std::make_shared<QList<SentPacket>>();
    auto d = recordingSender(log);
    Ui_LichtSenden &ui = A::ui(*d);
    ui.Button_Start->click();
    if (qstrcmp(what, "fade") == 0) {
        ui.Button_AlleAn->click();
        log->clear();
        ui.Button_AufAb->click();
    } else if (qstrcmp(what, "chase") == 0) {
        ui.Button_Laola->click();
    } else {
        ui.RadioButton_Adressbereich->click();
        ui.SpinBox_Wavetime->setValue(1);
        ui.wave_btn->click();
    }
    log->clear();
    runFor(1000);
    // Packets of the 900 ms rhythm are included, as on the wire.
    return int(log->size());
}

void sendTime()
{
    LichtSenden sender(nullptr, QStringLiteral("lo"), 1);
    constexpr int runs = 20000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < runs; ++i)
        A::call(sender, "sendACN");
    std::printf("sendACN on lo: %.2f us each (%d packets)\n", t.nsecsElapsed() / 1e3 / runs, runs);
    QTest::qWait(200);
}

void receiverRate(int factor)
{
    ReceiveACN receiver(nullptr, QStringLiteral("lo"));
    // One packet of universe 1 makes the source; select it.
    E131::DataPacket p;
    {
        QUdpSocket s;
        s.bind(QHostAddress::LocalHost, 0);
        s.setMulticastInterface(lo);
        p.universe = 1;
        s.writeDatagram(E131::build(p), E131::groupAddress(1), E131::Port);
    }
    if (!QTest::qWaitFor([&] { return ReceiveACNAccess::ui(receiver).source_cb->count() > 0; }, 2000))
        std::printf("receiver: no source arrived\n");
    ReceiveACNAccess::ui(receiver).source_cb->setCurrentIndex(0);

    const int perSecond = 2816 * factor;
    constexpr int seconds = 3;
    std::atomic<bool> done{false};
    std::atomic<int> sent{0};
    const qint64 dropsBefore = rcvbufErrors();
    std::thread sender([&] {
        QUdpSocket s;
        s.bind(QHostAddress::LocalHost, 0);
        s.setMulticastInterface(lo);
        QList<QByteArray> packets;
        for (int u = 1; u <= 64; ++u) {
            E131::DataPacket q;
            q.universe = u;
            packets << E131::build(q);
        }
        QElapsedTimer t;
        t.start();
        const int total = perSecond * seconds;
        for (int i = 0; i < total; ++i) {
            const int u = i % 64;
            QByteArray &b = packets[u];
            b[E131::SlotsOffset] = char(i / 64 % 250 + 1);
            s.writeDatagram(b, E131::groupAddress(u + 1), E131::Port);
            sent = i + 1;
            // Paced: datagram i leaves at i / perSecond seconds.
            const qint64 due = qint64(i + 1) * 1000000000LL / perSecond;
            while (t.nsecsElapsed() < due)
                std::this_thread::yield();
        }
        done = true;
    });
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done)
                loop.quit();
        });
        poll.start(5);
        loop.exec();
    }
    sender.join();
    QTest::qWait(300);
    const int expected = (perSecond * seconds - 64) / 64 % 250 + 1;
    const qint64 drops = rcvbufErrors() - dropsBefore;
    std::printf("receiver at %5d datagrams/s: %d sent, %lld dropped, last level drawn %s\n", perSecond,
                int(sent), drops, ReceiveACNAccess::bar(receiver, 1)->value() == expected ? "yes" : "no");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    if (!lo.isValid()) {
        std::fprintf(stderr, "needs the loopback adapter lo\n");
        return 1;
    }
    rhythm();
    for (const char *what : {"fade", "chase", "wave"})
        std::printf("%s: %d packets in 1 s\n", what, packetsInOneSecond(what));
    sendTime();
    for (int factor : {1, 4, 16, 32})
        receiverRate(factor);
    return 0;
}
