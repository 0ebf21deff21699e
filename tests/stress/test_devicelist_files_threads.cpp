// A list loaded from a file while the poll side decodes replies into the
// device list, and lists saved from copies taken under the lock: the install
// and the snapshot must never race with decoding. Built under
// ThreadSanitizer too.
#include "files/core/devicefilewriter.h"
#include "files/core/devicelistreader.h"
#include "model/devices/clone.h"
#include "model/discovery/devicelist.h"
#include "model/devices/products.h"
#include "sim/fakeartnetlink.h"

#include <QBuffer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int DeviceCount = 60;
constexpr auto RunTime = std::chrono::seconds(3);

QString ipOf(int i)
{
    return QStringLiteral("10.0.%1.%2").arg(i / 250).arg(1 + i % 250);
}

// ArtPollReply of one of the maker's nodes at ipOf(i).
QByteArray reply(int i, int generation)
{
    QByteArray d(239, '\0');
    d.replace(0, 8, QByteArray("Art-Net\0", 8));
    d[9] = 0x21;
    d[10] = 10;
    // Must follow the same arithmetic as ipOf, so that the address inside the packet equals the
    // sender address given with it.
    d[12] = char(i / 250);
    d[13] = char(1 + i % 250);
    d[14] = char(0x36);
    d[15] = char(0x19);
    d[16] = 1;
    d[17] = char(generation % 100);
    d[20] = 0x7B;
    d[21] = 0x52;
    // The name cycles through three values, such as N5g0, N5g1 and N5g2, so successive rounds
    // bring a changed text to decode while the other thread copies devices.
    const QByteArray name = "N" + QByteArray::number(i) + "g" + QByteArray::number(generation % 3);
    d.replace(26, name.size(), name);
    d[201] = 0x02;
    return d;
}

// Builds the file through the real writer. The devices belong to this function and are freed on
// return; only the bytes leave it.
QByteArray listFile()
{
    std::vector<std::unique_ptr<Device>> owned;
    QList<const Device *> devices;
    for (int i = 0; i < DeviceCount; ++i) {
        Quennic3 *q = new Quennic3;
        q->setIP(ipOf(i));
        q->setShortname(QStringLiteral("file %1").arg(i));
        q->setProduct_type(QStringLiteral("OemQuennic"));
        q->setRevision(QStringLiteral("6.0"));
        q->setDevicetype(QString::fromLatin1(DeviceFileWriter::ArtNetDmxDevice));
        // Gives every device a different value that the final check looks for: device 7 carries
        // universe 7.
        q->getPortConfig()[1]->setRX_Uni(i);
        owned.emplace_back(q);
        devices.append(q);
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    DeviceFileWriter::writeDeviceList(out, devices);
    return out.data();
}

} // namespace

class TestDeviceListFilesThreads : public QObject
{
    Q_OBJECT
private slots:
    void loadAndSaveWhileDecoding();
};

// Runs a decoding thread against a thread that loads and saves, then checks the list once both
// have ended. The threads only count failures; the Qt Test checks run in the test's own thread
// after the joins.
void TestDeviceListFilesThreads::loadAndSaveWhileDecoding()
{
    const QByteArray file = listFile();
    FakeArtNetLink link;
    DeviceList list{link};
    std::atomic<bool> stop{false};
    std::atomic<int> installs{0};
    std::atomic<int> saves{0};
    std::atomic<int> failures{0};

    // Decodes one reply per device in each round, without pausing, so that installs and snapshots
    // meet decoding at many different points.
    std::thread poll([&] {
        int generation = 0;
        while (!stop.load()) {
            QList<ReceivedDatagram> batch;
            for (int i = 0; i < DeviceCount; ++i)
                batch.append({reply(i, generation), QHostAddress(ipOf(i))});
            list.decodeDatagrams(batch);
            ++generation;
        }
    });

    std::thread gui([&] {
        while (!stop.load()) {
            // Load: private objects, counters reset, one install.
            DeviceListReader::Result r = DeviceListReader::read(file);
            if (r.status != DeviceListReader::Status::Ok || int(r.devices.size()) != DeviceCount) {
                ++failures;
                continue;
            }
            QList<Device *> loaded;
            for (auto &d : r.devices) {
                // No lock is needed yet, because the poll thread cannot reach these objects before
                // setList.
                d->setAlive_cnt(0);
                // The reader's result gives up ownership here; otherwise it would delete the
                // installed devices at the end of the round.
                loaded.append(d.release());
            }
            list.setList(loaded);
            ++installs;

            // Save: copies under one lock, written without it.
            std::vector<std::unique_ptr<Device>> clones;
            {
                // The lock covers only the cloning. The clones belong to this thread alone, so the
                // slower writing and reading back do not hold up decoding.
                auto locked = list.lock();
                for (const Device *d : locked.devices())
                    clones.emplace_back(cloneDevice(d));
            }
            QList<const Device *> toWrite;
            for (const auto &c : clones)
                toWrite.append(c.get());
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            if (!DeviceFileWriter::writeDeviceList(out, toWrite))
                ++failures;
            DeviceListReader::Result back = DeviceListReader::read(out.data());
            // Compared with the number of clones, since the snapshot is what was written, whatever
            // the list holds by now.
            if (back.status != DeviceListReader::Status::Ok || back.devices.size() != clones.size())
                ++failures;
            ++saves;
        }
    });

    std::this_thread::sleep_for(RunTime);
    // Each thread looks at the flag only at the top of its loop, so a round already begun is
    // finished before join returns.
    stop.store(true);
    poll.join();
    gui.join();

    QCOMPARE(failures.load(), 0);
    // Without at least one install and one save the run would have proved nothing, even with no
    // failures counted.
    QVERIFY(installs.load() > 0);
    QVERIFY(saves.load() > 0);
    // The loaded devices are the list; replies matched them by address.
    const QList<Device *> final = list.getList();
    // Had a reply been added as a new device instead of matching a loaded one, the list would be
    // longer than the file.
    QCOMPARE(int(final.size()), DeviceCount);
    auto locked = list.lock();
    for (int i = 0; i < DeviceCount; ++i) {
        // Position i must still hold the device the file had there, of the same class, with its
        // address and its universe intact after all the decoding.
        auto *q = qobject_cast<Quennic3 *>(locked.devices().at(i));
        QVERIFY(q);
        QCOMPARE(q->getIP(), ipOf(i));
        QCOMPARE(q->getPortConfig()[1]->getRX_Uni(), i);
    }
    qInfo("%d installs, %d saves", installs.load(), saves.load());
}

QTEST_GUILESS_MAIN(TestDeviceListFilesThreads)
#include "test_devicelist_files_threads.moc"
