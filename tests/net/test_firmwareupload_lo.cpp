// Firmware upload to simulated devices on loopback. The devices answer from
// a thread of their own, since the upload blocks its thread while it waits.

#include "firmware/core/firmwareupload.h"
#include "model/net/udpartnetlink.h"
#include "sim/simthread.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

QByteArray patternFile(int size)
{
    QByteArray f(size, '\0');
    for (int i = 0; i < size; ++i)
        f[i] = char((i * 13 + 5) % 253 + 1);
    return f;
}

FirmwareUploadTimings shortTimings()
{
    FirmwareUploadTimings t;
    t.replyWaitMs = 300;
    t.nextDatagramWaitMs = 200;
    return t;
}

using Knobs = std::function<void(SimDeviceState &)>;

// Longer than a loaded machine takes for anything but a hang.
constexpr int LongWaitMs = 60000;

} // namespace

Q_DECLARE_METATYPE(Knobs)
Q_DECLARE_METATYPE(FirmwareUploadResult)

class TestFirmwareUploadLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void imageArrivesWhole_data();
    void imageArrivesWhole();
    void blockIdWrapsAfter256Blocks();
    void answers_data();
    void answers();
    void ubeaLastBlockWait_data();
    void ubeaLastBlockWait();
    void cancelBeforeNextBlock_data();
    void cancelBeforeNextBlock();
    void refusedBeforeSending_data();
    void refusedBeforeSending();

private:
    FirmwareUploadResult upload(const QString &ip, const QByteArray &file, FirmwareFileKind kind,
                                QList<qint64> *progress = nullptr, std::function<bool()> cancel = {},
                                int lastBlockWaitMs = MultiLastBlockWaitMs,
                                const FirmwareUploadTimings &timings = shortTimings())
    {
        FirmwareUploadParams p;
        p.target = ip;
        p.file = file;
        p.kind = kind;
        p.lastBlockWaitMs = lastBlockWaitMs;
        p.timings = timings;
        if (progress)
            p.progress = [progress](qint64 v) { progress->append(v); };
        p.cancelled = std::move(cancel);
        lastSent = -1;
        p.sent = &lastSent;
        const FirmwareUploadResult r = uploadFirmware(link, p);
        // The reader is closed again: the port is free for polling.
        if (link.openReaders() != 0)
            qWarning("reader left open");
        return r;
    }

    UdpArtNetLink link;
    // The blocks the last upload says it sent.
    int lastSent = -1;
    std::unique_ptr<SimThread> sims;
    int next = 0;
    QString addDevice(const Knobs &knobs = {})
    {
        SimDeviceState s = SimDeviceState::make(next++);
        if (knobs)
            knobs(s);
        return sims->add(s);
    }
};

void TestFirmwareUploadLo::initTestCase()
{
    sims = std::make_unique<SimThread>();
    QVERIFY(sims->started);
}

void TestFirmwareUploadLo::imageArrivesWhole_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("ubea");
    QTest::addColumn<QList<int>>("types");

    QTest::newRow("40 bytes") << 40 << false << QList<int>{0};
    QTest::newRow("1024 bytes") << 1024 << false << QList<int>{0};
    QTest::newRow("1025 bytes") << 1025 << false << QList<int>{0, 2};
    QTest::newRow("2048 ubea") << 2048 << true << QList<int>{3, 5};
    QTest::newRow("4000 bytes") << 4000 << false << QList<int>{0, 1, 1, 2};
    QTest::newRow("4000 ubea") << 4000 << true << QList<int>{3, 4, 4, 5};
}

// The device ends up holding the file (then zeros up to the block), in
// order, each block once.
void TestFirmwareUploadLo::imageArrivesWhole()
{
    QFETCH(int, size);
    QFETCH(bool, ubea);
    QFETCH(QList<int>, types);

    const QString ip = addDevice();
    const QByteArray file = patternFile(size);
    QList<qint64> progress;
    QCOMPARE(upload(ip, file, ubea ? FirmwareFileKind::Ubea : FirmwareFileKind::Firmware, &progress),
             FirmwareUploadResult::Success);

    const SimFirmware::Upload u = sims->state(ip).firmware.upload;
    QVERIFY(!u.orderError);
    QCOMPARE(u.masters, int(types.size()));
    QList<int> got;
    for (quint8 t : u.types)
        got.append(t);
    QCOMPARE(got, types);
    QCOMPARE(u.image.left(size), file);
    QCOMPARE(u.image.mid(size), QByteArray(int(u.image.size()) - size, '\0'));
    QList<qint64> expected;
    for (int i = 1; i <= int(types.size()); ++i)
        expected.append(qint64(i) * 1024);
    QCOMPARE(progress, expected);
}

// BlockId is 8 bits: an upload of 300 blocks counts 0..255, then 0..43.
// The device checks every BlockId against the one before it.
void TestFirmwareUploadLo::blockIdWrapsAfter256Blocks()
{
    constexpr int Blocks = 300;
    const QString ip = addDevice();
    const QByteArray file = patternFile(Blocks * 1024 - 7);
    QCOMPARE(upload(ip, file, FirmwareFileKind::Firmware), FirmwareUploadResult::Success);

    const SimFirmware::Upload u = sims->state(ip).firmware.upload;
    QCOMPARE(u.masters, Blocks);
    QVERIFY(!u.orderError);
    QVERIFY(u.complete);
    QCOMPARE(u.blockIds.size(), Blocks);
    for (int i = 0; i < Blocks; ++i)
        QCOMPARE(int(u.blockIds.at(i)), i % 256);
    QCOMPARE(u.types.first(), quint8(0));
    QCOMPARE(u.types.count(quint8(1)), Blocks - 2);
    QCOMPARE(u.types.last(), quint8(2));
    QCOMPARE(u.image.left(file.size()), file);
}

void TestFirmwareUploadLo::answers_data()
{
    QTest::addColumn<Knobs>("knobs");
    QTest::addColumn<FirmwareUploadResult>("result");
    QTest::addColumn<int>("blocksSent"); // of a 4-block file

    QTest::newRow("all good mid-file goes on")
        << Knobs([](SimDeviceState &s) { s.firmware.failAtBlock = 1; s.firmware.failType = 0x01; })
        << FirmwareUploadResult::Success << 4;
    QTest::newRow("type 2 fails")
        << Knobs([](SimDeviceState &s) { s.firmware.failAtBlock = 1; s.firmware.failType = 0x02; })
        << FirmwareUploadResult::TransferFailed << 2;
    QTest::newRow("FirmFail fails")
        << Knobs([](SimDeviceState &s) { s.firmware.failAtBlock = 2; s.firmware.failType = 0xFF; })
        << FirmwareUploadResult::TransferFailed << 3;
    QTest::newRow("silence")
        << Knobs([](SimDeviceState &s) { s.firmware.silentFromBlock = 1; })
        << FirmwareUploadResult::NoReply << 2;
    QTest::newRow("silent from the start")
        << Knobs([](SimDeviceState &s) { s.firmware.silentFromBlock = 0; })
        << FirmwareUploadResult::NoReply << 1;
    QTest::newRow("130 foreign, then the reply")
        << Knobs([](SimDeviceState &s) { s.firmware.foreignFirst = 130; })
        << FirmwareUploadResult::Success << 4;
    QTest::newRow("131 foreign")
        << Knobs([](SimDeviceState &s) { s.firmware.foreignFirst = 131; })
        << FirmwareUploadResult::TransferFailed << 1;
    QTest::newRow("14-byte replies are none")
        << Knobs([](SimDeviceState &s) {
               s.firmware.foreignFirst = 3;
               s.firmware.foreignKind = SimDeviceState::Firmware::Foreign::ShortReply;
           })
        << FirmwareUploadResult::Success << 4;
    QTest::newRow("reply from another address is none")
        << Knobs([](SimDeviceState &s) { s.firmware.replyFrom = QHostAddress(QStringLiteral("127.0.9.9")); })
        << FirmwareUploadResult::TransferFailed << 1;
    QTest::newRow("reply without the Art-Net ID is none")
        << Knobs([](SimDeviceState &s) { s.firmware.replyWithoutId = true; })
        << FirmwareUploadResult::TransferFailed << 1;
}

void TestFirmwareUploadLo::answers()
{
    QFETCH(Knobs, knobs);
    QFETCH(FirmwareUploadResult, result);
    QFETCH(int, blocksSent);

    const QString ip = addDevice(knobs);
    QCOMPARE(upload(ip, patternFile(4 * 1024 - 10), FirmwareFileKind::Firmware), result);
    // No block is sent twice and nothing follows a failed block. The upload
    // has returned, so all it sent waits at the device.
    sims->takePending();
    QCOMPARE(sims->state(ip).firmware.upload.masters, blocksSent);
    QCOMPARE(lastSent, blocksSent);
}

void TestFirmwareUploadLo::ubeaLastBlockWait_data()
{
    QTest::addColumn<bool>("ubea");
    QTest::addColumn<FirmwareUploadResult>("result");
    // The last answer comes after 700 ms: within a UBEA file's last-block
    // wait (a minute here, so that no busy machine runs past it), beyond the
    // ordinary 300.
    QTest::newRow("ubea waits longer") << true << FirmwareUploadResult::Success;
    QTest::newRow("firmware last block waits as any") << false << FirmwareUploadResult::NoReply;
}

void TestFirmwareUploadLo::ubeaLastBlockWait()
{
    QFETCH(bool, ubea);
    QFETCH(FirmwareUploadResult, result);
    const QString ip = addDevice([](SimDeviceState &s) { s.firmware.lastReplyDelayMs = 700; });
    QCOMPARE(upload(ip, patternFile(2500), ubea ? FirmwareFileKind::Ubea : FirmwareFileKind::Firmware, nullptr,
                    {}, LongWaitMs),
             result);
}

void TestFirmwareUploadLo::cancelBeforeNextBlock_data()
{
    QTest::addColumn<int>("blocks"); // built when the cancel query says yes
    QTest::newRow("at the first block") << 1;
    QTest::newRow("at the third block") << 3;
}

// A yes from the cancel query keeps the block just built from leaving; the
// upload counts what left.
void TestFirmwareUploadLo::cancelBeforeNextBlock()
{
    QFETCH(int, blocks);
    const QString ip = addDevice();
    QList<qint64> progress;
    const auto cancel = [&progress, blocks] { return progress.last() >= blocks * 1024; };
    QCOMPARE(upload(ip, patternFile(6000), FirmwareFileKind::Firmware, &progress, cancel),
             FirmwareUploadResult::Cancelled);
    sims->takePending();
    QCOMPARE(sims->state(ip).firmware.upload.masters, blocks - 1);
    QCOMPARE(lastSent, blocks - 1);
    QList<qint64> expected;
    for (int i = 1; i <= blocks; ++i)
        expected.append(qint64(i) * 1024);
    QCOMPARE(progress, expected);
}

void TestFirmwareUploadLo::refusedBeforeSending_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("placeholder");
    QTest::addColumn<FirmwareUploadResult>("result");

    QTest::newRow("empty file") << 0 << false << FirmwareUploadResult::TransferFailed;
    QTest::newRow("39 bytes") << 39 << false << FirmwareUploadResult::TransferFailed;
    QTest::newRow("no IPv4 target") << 2000 << true << FirmwareUploadResult::NoReply;
}

void TestFirmwareUploadLo::refusedBeforeSending()
{
    QFETCH(int, size);
    QFETCH(bool, placeholder);
    QFETCH(FirmwareUploadResult, result);

    const QString ip = addDevice();
    // Waits far longer than any busy machine delays a decision: one that
    // waited for an answer would take them.
    FirmwareUploadTimings slow;
    slow.replyWaitMs = LongWaitMs;
    slow.nextDatagramWaitMs = LongWaitMs;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(upload(placeholder ? QStringLiteral("Added Device1") : ip, patternFile(size), FirmwareFileKind::Firmware,
                    nullptr, {}, LongWaitMs, slow),
             result);
    // Decided at once, without waiting for an answer.
    QVERIFY2(clock.elapsed() < LongWaitMs, qPrintable(QString::number(clock.elapsed())));
    sims->takePending();
    QCOMPARE(sims->state(ip).firmware.upload.masters, 0);
    QCOMPARE(lastSent, 0);
}

QTEST_GUILESS_MAIN(TestFirmwareUploadLo)
#include "test_firmwareupload_lo.moc"
