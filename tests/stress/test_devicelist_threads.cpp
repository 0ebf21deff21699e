// Two threads on one device list, as the poll thread and the GUI thread use
// it: one decodes replies into the list and promotes devices, the other
// reads fields, walks records, counts down reply counters, replaces the
// list and frees retired objects. Built under ThreadSanitizer too.
#include "model/devices/device.h"
#include "model/discovery/devicelist.h"
#include "model/devices/products.h"
#include "model/devices/promotion.h"
#include "sim/fakeartnetlink.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

constexpr int DeviceCount = 120;
constexpr auto RunTime = std::chrono::seconds(4);

} // namespace

namespace {

QByteArray reply(int i, int generation)
{
    QByteArray d(239, '\0');
    d.replace(0, 8, QByteArray("Art-Net\0", 8));
    d[9] = 0x21;
    d[10] = 10;
    d[11] = 0;
    d[12] = char(i / 250);
    d[13] = char(1 + i % 250);
    d[14] = char(0x36);
    d[15] = char(0x19);
    d[16] = 1;
    d[17] = char(generation % 100);
    d[20] = 0x7B;
    d[21] = 0x52;
    const QByteArray name = "N" + QByteArray::number(i) + "g" + QByteArray::number(generation % 3);
    d.replace(26, name.size(), name);
    d.replace(44, 9, QByteArray("Long #$ X"));
    d[201] = 0x02;
    d[205] = char(i >> 8);
    d[206] = char(i & 0xFF);
    return d;
}

QByteArray state(int i)
{
    QByteArray d(120, char(i));
    d.replace(0, 8, QByteArray("Art-Net\0", 8));
    d[8] = 0x54;
    d[9] = 0x51;
    return d;
}

QString ipOf(int i)
{
    return QStringLiteral("10.0.%1.%2").arg(i / 250).arg(1 + i % 250);
}

} // namespace

class TestDeviceListThreads : public QObject
{
    Q_OBJECT
private slots:
    void pollAndGuiThreads();
};

void TestDeviceListThreads::pollAndGuiThreads()
{
    FakeArtNetLink link;
    DeviceList list{link};
    std::atomic<bool> stop{false};
    std::atomic<int> promotions{0};
    std::atomic<int> replacedLists{0};
    std::atomic<long> recordsRead{0};
    std::atomic<int> released{0};
    std::atomic<int> failures{0};
    // Qt Test's checks are not for other threads: count failures instead.
    auto check = [&](bool ok) {
        if (!ok)
            ++failures;
    };

    // Poll side: decode replies, promote devices, write records.
    std::thread poll([&] {
        std::mt19937 rng(1);
        int generation = 0;
        while (!stop.load()) {
            QList<ReceivedDatagram> batch;
            for (int i = 0; i < DeviceCount; ++i) {
                const QHostAddress sender(ipOf(i));
                batch.append({reply(i, generation), sender});
                if (i % 7 == 0)
                    batch.append({state(i), sender});
            }
            list.decodeDatagrams(batch);
            ++generation;

            for (int k = 0; k < 10; ++k) {
                // Promotion as the decoders do it, under the cycle's lock ...
                auto l = list.lock();
                if (l.devices().isEmpty())
                    break;
                Device *old = l.devices().at(int(rng() % l.devices().size()));
                Quennic3 *p = promoteToQuennic3(old);
                if (auto *prev = qobject_cast<Quennic3 *>(old))
                    p->setPortConfig(prev->getPortConfig());
                for (PortConfig *c : p->getPortConfig())
                    c->setIn_Timeout(c->getIn_Timeout() + 1);
                if (l.replaceDevice(old, p))
                    ++promotions;
            }
            // ... and as a caller outside the cycle does it: it keeps a
            // reference across locks (the GUI thread's release points may
            // come in between) and the source may have left the list.
            std::shared_ptr<Device> old;
            {
                auto l = list.lock();
                if (!l.devices().isEmpty())
                    old = l.share(l.devices().at(int(rng() % l.devices().size())));
            }
            if (old) {
                Quennic3 *p = nullptr;
                {
                    auto l = list.lock();
                    p = promoteToQuennic3(old.get());
                }
                if (list.replaceDevice(old.get(), p))
                    ++promotions;
            }
        }
    });

    // GUI side: read fields and records, count down, replace the list,
    // free retired objects at its release points.
    std::thread gui([&] {
        std::mt19937 rng(2);
        // References to objects of earlier lists, kept across release points.
        std::vector<std::shared_ptr<Device>> held;
        while (!stop.load()) {
            {
                auto l = list.lock();
                for (Device *d : l.devices()) {
                    check(!d->getShortname().isEmpty());
                    check(d->getIP().startsWith(QLatin1String("10.0.")));
                    if (d->getAlive_cnt() >= 2)
                        d->setAlive_cnt(d->getAlive_cnt() - 1);
                    if (auto *p = qobject_cast<Quennic3 *>(d)) {
                        for (PortConfig *c : p->getPortConfig()) {
                            check(c->getIn_Timeout() >= 1);
                            recordsRead += c->getBreak().size() > 0;
                        }
                    }
                }
                // Objects that left the list are still readable.
                for (const auto &d : held)
                    check(!d->getMAC().isEmpty());
                if (held.size() < 500)
                    for (int i = 0; i < 5 && i < l.devices().size(); ++i)
                        held.push_back(l.share(l.devices().at(i)));
            }
            if (rng() % 4 == 0) {
                // Read-modify-write under one lock: nothing appended is lost.
                auto l = list.lock();
                QList<Device *> reordered = l.devices();
                std::shuffle(reordered.begin(), reordered.end(), rng);
                l.setList(reordered);
                ++replacedLists;
            }
            if (rng() % 3 == 0)
                released += list.lock().releaseRetired();
            // The last reference may go here, outside the lock.
            if (rng() % 50 == 0)
                held.clear();
        }
    });

    std::this_thread::sleep_for(RunTime);
    stop.store(true);
    poll.join();
    gui.join();

    QCOMPARE(failures.load(), 0);
    const QList<Device *> final = list.getList();
    std::set<QString> ips;
    for (Device *d : final)
        ips.insert(d->getIP());
    QCOMPARE(int(final.size()), DeviceCount);
    QCOMPARE(int(ips.size()), DeviceCount);
    for (int i = 0; i < DeviceCount; ++i)
        QVERIFY2(ips.count(ipOf(i)) == 1, qPrintable(ipOf(i)));
    QVERIFY(promotions.load() > 0);
    QVERIFY(replacedLists.load() > 0);
    QVERIFY(recordsRead.load() > 0);
    QVERIFY(released.load() > 0);
    // Retired objects do not pile up between release points.
    list.lock().releaseRetired();
    QCOMPARE(list.ownedCount(), DeviceCount);
    qInfo("%d promotions, %d list replacements, %ld records read, %d retired objects freed",
          promotions.load(), replacedLists.load(), recordsRead.load(), released.load());
}

QTEST_GUILESS_MAIN(TestDeviceListThreads)
#include "test_devicelist_threads.moc"
