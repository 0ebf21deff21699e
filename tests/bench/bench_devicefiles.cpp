// Device-list files with 1000 mixed devices and their records (run by hand):
// saving (snapshot under the lock + writing) and loading (reading +
// installing) against a bare QXmlStreamWriter/QXmlStreamReader pass over the
// same file. Prints size, times, ratios and the time the lock is held.
#include "files/core/devicefilewriter.h"
#include "files/core/devicelistreader.h"
#include "model/devices/clone.h"
#include "model/discovery/devicelist.h"
#include "model/devices/products.h"
#include "sim/fakeartnetlink.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

namespace {

constexpr int DeviceCount = 1000;
// Times are summed over these rounds and divided again for the printed averages.
constexpr int Rounds = 5;

// Cycles through nine product classes by i % 9, so 1000 devices give 112 of the first and 111 of
// each other one. The caller owns the returned device.
Device *makeDevice(int i)
{
    Device *d = nullptr;
    switch (i % 9) {
    case 0: d = new Quennic; d->setProduct_type("OemQuennic"); break;
    // Shares its product type with case 0; the class and the revision differ.
    case 1: d = new Quennic3; d->setProduct_type("OemQuennic"); d->setRevision("6.0"); break;
    case 2: d = new QuennicPSU; d->setProduct_type("OemQuennicPsu"); break;
    case 3: {
        // Goes through a typed pointer because the resize calls are made on Dravin, before the
        // device is handled as a plain Device.
        auto *dr = new Dravin;
        dr->resizeDimmerSetup(24);
        dr->resizeRelaySetup(24);
        dr->resizeOptRelaySetup(3);
        d = dr;
        d->setProduct_type("OemQuvDravin");
        break;
    }
    case 4: d = new Solvane; d->setProduct_type("OemSolvane"); break;
    case 5: d = new Ostavi; d->setProduct_type("OemOstavix"); break;
    case 6: d = new QuennicRM; d->setProduct_type("OemZunTrelvonet"); break;
    case 7: d = new Brontel; d->setProduct_type("OemQuvBrontel"); break;
    default: d = new Caldrix; d->setProduct_type("OemQuvCaldrix"); break;
    }
    d->setDevicetype(QString::fromLatin1(DeviceFileWriter::ArtNetDmxDevice));
    d->setIP(QStringLiteral("10.1.%1.%2").arg(i / 250).arg(1 + i % 250));
    d->setShortname(QStringLiteral("device %1").arg(i));
    return d;
}

// A bare pass over the same file: every token and every attribute value
// read, nothing kept.
qint64 bareRead(const QByteArray &file)
{
    QElapsedTimer t;
    t.start();
    QXmlStreamReader r(file);
    // Summing the sizes makes use of every attribute value; a total of 0 means the pass met no
    // attribute text, and its time says little.
    qsizetype seen = 0;
    while (!r.atEnd()) {
        if (r.readNext() == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes attrs = r.attributes();
            for (const QXmlStreamAttribute &a : attrs)
                seen += a.value().size();
        }
    }
    if (seen == 0)
        qWarning("nothing read");
    return t.nsecsElapsed();
}

// One start or end tag, kept in document order. An end carries no name or attributes, since
// writeEndElement closes whichever element is open.
struct BareElement
{
    QString name;
    QXmlStreamAttributes attrs;
    int depthChange; // +1 start, -1 end
};

// The same elements and attributes written by a bare writer.
qint64 bareWrite(const QList<BareElement> &tokens, QByteArray *out)
{
    QElapsedTimer t;
    t.start();
    QBuffer buffer(out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    // Needed for the size comparison in saveAndLoad, as indentation and line breaks count towards
    // the bytes.
    w.setAutoFormatting(true);
    w.writeStartDocument();
    for (const BareElement &e : tokens) {
        if (e.depthChange > 0) {
            w.writeStartElement(e.name);
            w.writeAttributes(e.attrs);
        } else {
            w.writeEndElement();
        }
    }
    w.writeEndDocument();
    return t.nsecsElapsed();
}

// Collects the tags before the clock of bareWrite starts, so reading them is not charged to the
// writing. Text between tags is not kept.
QList<BareElement> tokensOf(const QByteArray &file)
{
    QList<BareElement> out;
    QXmlStreamReader r(file);
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        if (token == QXmlStreamReader::StartElement)
            out.append({r.name().toString(), r.attributes(), 1});
        else if (token == QXmlStreamReader::EndElement)
            out.append({QString(), {}, -1});
    }
    return out;
}

} // namespace

class BenchDeviceFiles : public QObject
{
    Q_OBJECT
private slots:
    void saveAndLoad();
};

// Each round saves the list, loads the bytes back into the same list and times the two bare passes
// over them. From the second round on, the devices saved are those loaded in the round before.
void BenchDeviceFiles::saveAndLoad()
{
    FakeArtNetLink link;
    DeviceList list{link};
    QList<Device *> devices;
    for (int i = 0; i < DeviceCount; ++i)
        devices.append(makeDevice(i));
    list.setList(devices);

    qint64 saveNs = 0, lockNs = 0, loadNs = 0, bareWriteNs = 0, bareReadNs = 0;
    QByteArray file;
    for (int round = 0; round < Rounds; ++round) {
        QElapsedTimer t;
        t.start();
        std::vector<std::unique_ptr<Device>> clones;
        {
            // Started before lock(), so any wait for the lock counts as well.
            QElapsedTimer held;
            held.start();
            // Only the cloning happens under the lock. The block ends before the writing starts,
            // which works on the clones and leaves the list free.
            auto locked = list.lock();
            for (const Device *d : locked.devices())
                clones.emplace_back(cloneDevice(d));
            lockNs += held.nsecsElapsed();
        }
        // Borrowed pointers: `clones` owns the devices and has to outlive the write.
        QList<const Device *> toWrite;
        for (const auto &c : clones)
            toWrite.append(c.get());
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QVERIFY(DeviceFileWriter::writeDeviceList(out, toWrite));
        saveNs += t.nsecsElapsed();
        file = out.data();

        t.restart();
        DeviceListReader::Result r = DeviceListReader::read(file);
        QCOMPARE(int(r.devices.size()), DeviceCount);
        QList<Device *> loaded;
        for (auto &d : r.devices) {
            d->setAlive_cnt(0);
            // Gives up the reader's ownership, so the raw pointers can go to setList as the first
            // ones did.
            loaded.append(d.release());
        }
        list.setList(loaded);
        loadNs += t.nsecsElapsed();

        const QList<BareElement> tokens = tokensOf(file);
        QByteArray copy;
        bareWriteNs += bareWrite(tokens, &copy);
        bareReadNs += bareRead(file);
        // Equal sizes show that both writers produced the same amount of output, without which the
        // ratio would compare different work.
        QCOMPARE(copy.size(), file.size());
    }
    // Nanoseconds summed over all rounds to milliseconds per round: 50,000,000 ns over 5 rounds is
    // 10 ms. The ratios need no such step, as both sides are sums over the same rounds.
    const double ms = 1e6 * Rounds;
    qInfo("file %lld bytes; save %.1f ms (lock held %.1f ms), bare write %.1f ms, ratio %.2f; "
          "load %.1f ms, bare read %.1f ms, ratio %.2f",
          static_cast<long long>(file.size()), saveNs / ms, lockNs / ms, bareWriteNs / ms,
          double(saveNs) / double(bareWriteNs), loadNs / ms, bareReadNs / ms, double(loadNs) / double(bareReadNs));
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(BenchDeviceFiles)
#include "bench_devicefiles.moc"
