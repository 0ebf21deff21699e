// The full reply under two threads: the poll side decodes ArtPollReply,
// "QUV-State" and "QUV-Reply" datagrams of every product into the list
// (promotions included), the GUI side reads the listed objects and objects
// it held from earlier snapshots; editable copies and page fills are made
// from the same devices meanwhile. Built under ThreadSanitizer too.
#include "model/devices/clone.h"
#include "model/discovery/devicelist.h"
#include "model/devices/products.h"
#include "monitor/core/devicepage.h"
#include "monitor/core/editablecopies.h"
#include "pages/core/bufferpage.h"
#include "pages/core/fourportpage.h"
#include "sim/fakeartnetlink.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace {

constexpr int DeviceCount = 60;
constexpr auto RunTime = std::chrono::seconds(3);

// OEM codes of the products and one foreign product.
constexpr quint16 Oems[] = {0x7B52, 0x7B53, 0x7A44, 0x7D71, 0x7A41, 0x7B51, 0x7B54, 0x7A42, 0x7A43};

QByteArray artPollReply(int i)
{
    QByteArray d(239, '\0');
    d.replace(0, 8, QByteArray("Art-Net\0", 8));
    d[9] = 0x21;
    d[10] = 10;
    d[12] = char(i / 250);
    d[13] = char(1 + i % 250);
    d[14] = char(0x36);
    d[15] = char(0x19);
    d[16] = char(1 + i % 3);
    d[17] = char(i % 60);
    const quint16 oem = Oems[i % std::size(Oems)];
    d[20] = char(oem >> 8);
    d[21] = char(oem & 0xFF);
    const QByteArray name = "Q" + QByteArray::number(i);
    d.replace(26, name.size(), name);
    // Revision "6" for every second four-port node.
    d[197] = i % 2 ? '6' : '1';
    return d;
}

QByteArray quvReply(int i, std::mt19937 &rng)
{
    const int length = 722 + int(rng() % 700);
    QByteArray d(length, '\0');
    for (int k = 0; k < length; ++k)
        d[k] = char(rng() & 0xFF);
    d.replace(0, 8, QByteArray("Art-Net\0", 8));
    d[8] = 0x52;
    d[9] = 0x51;
    d[16] = 10;
    d[17] = 0;
    d[18] = char(i / 250);
    d[19] = char(1 + i % 250);
    return d;
}

QByteArray quvState(int i, std::mt19937 &rng)
{
    QByteArray d(18 + int(rng() % 1400), char(i));
    d.replace(0, 8, QByteArray("Art-Net\0", 8));
    d[8] = 0x54;
    d[9] = 0x51;
    d[17] = char(rng() % 2);
    return d;
}

QHostAddress ipOf(int i)
{
    return QHostAddress(QStringLiteral("10.0.%1.%2").arg(i / 250).arg(1 + i % 250));
}

// The poll side: discovery of every device, then full replies and port
// states of all of them until stopped.
void decodeUntilStopped(DeviceList &list, const std::atomic<bool> &stop)
{
    std::mt19937 rng(7);
    QList<ReceivedDatagram> first;
    for (int i = 0; i < DeviceCount; ++i)
        first.append({artPollReply(i), ipOf(i)});
    list.decodeDatagrams(first);
    while (!stop.load()) {
        QList<ReceivedDatagram> batch;
        for (int i = 0; i < DeviceCount; ++i) {
            batch.append({quvState(i, rng), ipOf(i)});
            batch.append({quvReply(i, rng), ipOf(i)});
        }
        list.decodeDatagrams(batch);
    }
}

} // namespace

class TestQuvReplyThreads : public QObject
{
    Q_OBJECT
private slots:
    void decodeWhileReading();
    void copiesAndFillsWhileDecoding();
};

void TestQuvReplyThreads::decodeWhileReading()
{
    FakeArtNetLink link;
    DeviceList list{link};
    std::atomic<bool> stop{false};
    std::atomic<int> failures{0};
    std::atomic<long> reads{0};

    std::thread poll([&] { decodeUntilStopped(list, stop); });

    std::thread gui([&] {
        QList<Device *> held;
        while (!stop.load()) {
            const QList<Device *> snapshot = list.getList();
            auto l = list.lock();
            for (Device *d : snapshot + held) {
                if (!d->getIP().startsWith(QLatin1String("10.0.")))
                    ++failures;
                if (auto *n = qobject_cast<NetworkNode *>(d)) {
                    reads += n->getDeviceInfo().getSoftware_ver().size() + n->getProtocol().size();
                }
                if (auto *q = qobject_cast<Quennic *>(d))
                    reads += q->getPortstatus1().size();
                if (auto *g = qobject_cast<Brontel *>(d)) {
                    for (PortConfig *p : g->getPortConfig())
                        reads += p->getState().size() + p->getPort_Conf();
                }
                if (auto *c = qobject_cast<Caldrix *>(d)) {
                    for (PortConfig *p : c->getBuffer())
                        reads += p->getRX_Uni();
                }
                if (auto *p = qobject_cast<QuennicPSU *>(d)) {
                    if (p->getPSU4())
                        reads += p->getPSU4()->getStatus().size();
                }
            }
            if (held.size() < 300)
                held += snapshot.mid(0, 3);
        }
    });

    std::this_thread::sleep_for(RunTime);
    stop.store(true);
    poll.join();
    gui.join();

    QCOMPARE(failures.load(), 0);
    QVERIFY(reads.load() > 0);
    // Every maker product got its class; the foreign one stayed a node.
    const QList<Device *> devices = list.getList();
    QCOMPARE(int(devices.size()), DeviceCount);
    auto l = list.lock();
    for (Device *d : devices) {
        const bool foreign = d->getProduct_type() == QLatin1String("OemQuvPikkel");
        QVERIFY2(foreign ? !qobject_cast<RDMDevice *>(d) : qobject_cast<RDMDevice *>(d) != nullptr,
                 qPrintable(d->getProduct_type()));
        QVERIFY(qobject_cast<NetworkNode *>(d));
    }
}

void TestQuvReplyThreads::copiesAndFillsWhileDecoding()
{
    FakeArtNetLink link;
    DeviceList list{link};
    std::atomic<bool> stop{false};
    std::thread poll([&] { decodeUntilStopped(list, stop); });

    // The GUI side as the device page and the editors use the devices:
    // copies taken under the lock, compare-mode status copies, snapshots
    // read after the lock is released.
    EditableCopies store;
    std::mt19937 rng(11);
    long filled = 0;
    int copies = 0;
    const auto end = std::chrono::steady_clock::now() + RunTime;
    while (std::chrono::steady_clock::now() < end) {
        std::unique_ptr<Device> snapshot;
        {
            auto locked = list.lock();
            const QList<Device *> &devices = locked.devices();
            if (devices.isEmpty())
                continue;
            Device *live = devices[int(rng() % devices.size())];
            Device *copy = store.copyFor(locked, live, true);
            EditableCopies::takeLiveStatus(*live, *copy);
            snapshot.reset(cloneDevice(rng() % 2 ? copy : live));
        }
        if (const auto page = FourPortPage::view(*snapshot))
            filled += page->ports[0].tooltip.size() + page->background.size();
        filled += DevicePage::versionText(*snapshot).size() + DevicePage::addressText(*snapshot).size();
        if (auto *c = qobject_cast<Caldrix *>(snapshot.get())) {
            for (PortConfig *b : c->getBuffer())
                filled += BufferPage::texts(*b).rxUniverse.size();
        }
        copies = std::max(copies, store.size());
        // Copies and snapshots share texts with the listed devices. Their
        // reference counts are atomic, but inside the uninstrumented Qt
        // library, so ThreadSanitizer would not see the poll thread's
        // release; the last references are dropped under the lock.
        auto locked = list.lock();
        snapshot.reset();
        if (store.size() > DeviceCount / 2)
            store.clear();
    }
    stop.store(true);
    poll.join();
    store.clear();

    QVERIFY(filled > 0);
    QVERIFY(copies > 1);
    // At most one entry per device, whatever the list promoted meanwhile.
    QVERIFY(store.size() <= DeviceCount);
}

QTEST_GUILESS_MAIN(TestQuvReplyThreads)
#include "test_quvreply_threads.moc"
