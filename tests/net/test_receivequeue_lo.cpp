// The discovery cycle reads port 6454 while it pauses and waits: a burst of
// replies far larger than the kernel's receive buffer is listed whole
// after the second broadcast, and a long pause still ends at once on
// release or interruption while datagrams keep arriving.

#include "net/poller.h"

#include "model/devices/device.h"
#include "model/discovery/devicelist.h"
#include "sim/simnetwork.h"
#include "sim/simartnet.h"

#include <QtTest>

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QUdpSocket>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Sends datagrams to 127.0.0.1:6454 without pause from its own thread
// until stopped (at most for a few seconds).
class Flood
{
public:
    Flood()
    {
        sender = std::thread([this] {
            QUdpSocket socket;
            QByteArray d("Art-Net\0", 8);
            d.append(char(0x00)).append(char(0x99)); // an opcode no decoder takes
            d.append(QByteArray(200, 'f'));
            QElapsedTimer t;
            t.start();
            while (!stop.load() && t.elapsed() < 8000) {
                for (int i = 0; i < 50; ++i)
                    if (socket.writeDatagram(d, QHostAddress(QHostAddress::LocalHost), 6454) > 0)
                        ++sent;
                std::this_thread::yield();
            }
        });
    }
    ~Flood()
    {
        stop.store(true);
        sender.join();
    }
    std::atomic<bool> stop{false};
    std::atomic<qint64> sent{0};

private:
    std::thread sender;
};

} // namespace

class TestReceiveQueueLo : public QObject
{
    Q_OBJECT
private slots:
    void burstBeyondKernelBuffer();
    void longPauseEndsWhileFlooded_data();
    void longPauseEndsWhileFlooded();
    void queueBoundCountsDrops();
};

// Bytes waiting in the kernel's receive buffers of the sockets on this
// local port (/proc/net/udp, "rx_queue"), -1 when unreadable.
qint64 receiveQueued(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray local = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    qint64 queued = 0;
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() > 4 && f.at(1).endsWith(local))
            queued += f.at(4).mid(f.at(4).indexOf(':') + 1).toLongLong(nullptr, 16);
    }
    return queued;
}

// 3000 ArtPollReplies of 3000 devices arrive during the cycle's pause,
// about 20 a millisecond, into a kernel receive buffer that holds only a
// few hundred of them: the cycle reads them as they come and lists every
// device in that same cycle. The sender never fills more than half the
// buffer: on a busy machine the poll thread may wait for a core longer
// than a full buffer lasts (how fast it reads is bench_network's measure).
// A cycle that did not read during the pause would hold the sender until
// its drain, and the rest would miss the cycle.
void TestReceiveQueueLo::burstBeyondKernelBuffer()
{
    constexpr int Devices = 3000;
    QList<QByteArray> replies;
    for (int i = 0; i < Devices; ++i)
        replies.append(SimArtNet::encodeArtPollReply(SimDeviceState::make(i)));

    Poller p({20, 1500, 300});
    p.list->setReceiveBufferRequest(256 * 1024);
    p.cycle();
    QTRY_VERIFY_WITH_TIMEOUT(p.list->isBound(), 60000);
    const int granted = p.list->grantedReceiveBuffer();
    QVERIFY2(granted > 0 && granted < Devices * 239, qPrintable(QString::number(granted)));
    std::thread sender([&replies, granted] {
        QUdpSocket socket;
        for (int i = 0; i < replies.size(); ++i) {
            socket.writeDatagram(replies.at(i), QHostAddress(QHostAddress::LocalHost), 6454);
            if (i % 20 == 19) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                QDeadlineTimer stuck(5000);
                while (receiveQueued(6454) > granted / 2 && !stuck.hasExpired())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
    });
    sender.join();
    // A ceiling only: decoding 3000 replies under a sanitizer on a loaded
    // machine took 37 s.
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 1, 120000);
    QCOMPARE(p.list->getList().size(), Devices);
    QCOMPARE(p.list->queueDrops(), 0);
}

void TestReceiveQueueLo::longPauseEndsWhileFlooded_data()
{
    QTest::addColumn<bool>("release");
    QTest::newRow("port released") << true;
    QTest::newRow("thread interrupted") << false;
}

void TestReceiveQueueLo::longPauseEndsWhileFlooded()
{
    QFETCH(bool, release);
    // A first pause of two minutes: one the release or interruption did not
    // end would keep the cycle past any wait of this test, while a loaded
    // machine can still take seconds to end it.
    constexpr int LongPauseMs = 120000;
    Poller p(DiscoveryTimings{400, LongPauseMs, 1000});
    Flood flood;
    QElapsedTimer t;
    t.start();
    p.cycle();
    QTRY_VERIFY_WITH_TIMEOUT(p.list->isBound(), 60000);
    // Flooded for a while inside the pause.
    QTRY_VERIFY_WITH_TIMEOUT(flood.sent.load() > 0, 60000);
    QTest::qWait(300);
    QCOMPARE(p.done.load(), 0);
    if (release)
        p.list->releasePort();
    else
        p.thread.requestInterruption();
    QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 1, LongPauseMs / 2);
    // "At once": before the pause itself could have ended.
    QVERIFY2(t.elapsed() < LongPauseMs, qPrintable(QString::number(t.elapsed())));
    QVERIFY(!p.list->isBound());
    if (!release) {
        // The destructor's closing cycle runs in a started thread again.
        p.list->releasePort();
    }
}

// A queue bound far below one cycle's traffic drops the oldest datagrams and
// counts them; the cycle goes on.
void TestReceiveQueueLo::queueBoundCountsDrops()
{
    Poller p({400, 400, 100});
    p.list->setQueueLimit(4096);
    {
        Flood flood;
        p.cycle();
        QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 1, 60000);
    }
    QVERIFY(p.list->queueDrops() > 0);
    QVERIFY(p.list->getList().isEmpty());
}

QTEST_MAIN(TestReceiveQueueLo)
#include "test_receivequeue_lo.moc"
