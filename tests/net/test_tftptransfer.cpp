#include "core/testfiles.h"
#include "firmware/core/tftppacket.h"
#include "files/core/wholefile.h"
#include "firmware/core/tftptransfer.h"
#include "sim/testservers.h"

#include <QDir>
#include <QFile>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <cerrno>
#include <cstring>

// TFTP transfers against Debian's atftpd and against a scripted peer on
// 127.0.0.1; the local port is any free one. Binds no UDP 6454.

namespace {

const QHostAddress Loopback(QHostAddress::LocalHost);

QByteArray bytesOf(int size, int seed = 3)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 13 + seed) % 256);
    return b;
}

using TestFiles::readFile;
using TestFiles::writeFile;

using Outcome = TftpTransfer::Outcome;

Outcome waitOutcome(QSignalSpy &spy, int ms = 60000)
{
    if (spy.isEmpty() && !spy.wait(ms))
        return Outcome::Aborted;
    return spy.takeFirst().at(0).value<Outcome>();
}

// A peer the test answers by hand: its own server port and, like a real
// server, a second socket as the transfer port.
struct Peer
{
    QUdpSocket server;
    QUdpSocket transfer;
    // A later transfer's port.
    QUdpSocket transfer2;
    Peer()
    {
        server.bind(Loopback, 0);
        transfer.bind(Loopback, 0);
        transfer2.bind(Loopback, 0);
    }
    // The next datagram to this socket. Events run meanwhile: the transfer
    // lives in this thread and answers only from its event loop.
    static QNetworkDatagram next(QUdpSocket &s, int ms = 60000)
    {
        if (!QTest::qWaitFor([&s] { return s.hasPendingDatagrams(); }, ms))
            return {};
        return s.receiveDatagram();
    }
};

// Lets the transfer's socket read and answer what is pending, before a
// check that nothing was sent. Too short a spin on a busy machine can only
// let such a check pass wrongly, never fail wrongly; where a later answer
// proves the order, the test asks that answer instead.
void spin(int ms = 100)
{
    QTest::qWait(ms);
}

} // namespace

class TestTftpTransfer : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void downloadFromAtftpd_data();
    void downloadFromAtftpd();
    void missingFileKeepsLocalCopy();
    void uploadToAtftpd_data();
    void uploadToAtftpd();

    void repeatedData();
    void staleAck();
    void wrongTransferId();
    void errorToWriteRequest();
    void silence();
    void unopenableReceiveFile();
    void localFailureTellsPeer_data();
    void localFailureTellsPeer();
    void badRequests_data();
    void badRequests();
    void sameLocalPortTwice();
    void onlyFirstAnswerSetsTransferId_data();
    void onlyFirstAnswerSetsTransferId();
    void nextTransferStartedFromFinished();
    void serverAnsweringFromRequestPort();

private:
    QTemporaryDir serverDir;
    QTemporaryDir localDir;
};

void TestTftpTransfer::init()
{
    QDir(serverDir.path()).removeRecursively();
    QDir().mkpath(serverDir.path());
    QDir(localDir.path()).removeRecursively();
    QDir().mkpath(localDir.path());
}

void TestTftpTransfer::downloadFromAtftpd_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("520 bytes") << 520;
    QTest::newRow("1024 bytes") << 1024;
    QTest::newRow("511 bytes") << 511;
    QTest::newRow("empty") << 0;
}

void TestTftpTransfer::downloadFromAtftpd()
{
    QFETCH(int, size);
    TftpTestServer atftpd;
    QVERIFY(atftpd.start(serverDir.path()));
    const QByteArray content = bytesOf(size);
    QVERIFY(writeFile(serverDir.filePath(QStringLiteral("cue3.bin")), content));
    // A longer local file is replaced, not overwritten in part.
    const QString local = localDir.filePath(QStringLiteral("cue3.bin"));
    QVERIFY(writeFile(local, bytesOf(3000, 9)));

    TftpTransfer t(0);
    QVERIFY(t.isBound());
    QSignalSpy done(&t, &TftpTransfer::finished);
    QVERIFY(t.startDownload(Loopback, atftpd.port(), QStringLiteral("cue3.bin"), local));
    QCOMPARE(waitOutcome(done), Outcome::Completed);
    QCOMPARE(readFile(local), content);
    QCOMPARE(QDir(localDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("cue3.bin")});
}

void TestTftpTransfer::missingFileKeepsLocalCopy()
{
    TftpTestServer atftpd;
    QVERIFY(atftpd.start(serverDir.path()));
    const QString local = localDir.filePath(QStringLiteral("cue5.bin"));
    QVERIFY(writeFile(local, "mine"));
    TftpTransfer t(0);
    QSignalSpy done(&t, &TftpTransfer::finished);
    QVERIFY(t.startDownload(Loopback, atftpd.port(), QStringLiteral("cue5.bin"), local));
    QCOMPARE(waitOutcome(done), Outcome::Refused);
    QCOMPARE(t.refusal().code, quint16(1));
    QCOMPARE(t.refusal().text, QStringLiteral("File not found"));
    QCOMPARE(readFile(local), QByteArray("mine"));
    // No empty file for a missing one.
    QVERIFY(t.startDownload(Loopback, atftpd.port(), QStringLiteral("cue6.bin"),
                            localDir.filePath(QStringLiteral("cue6.bin"))));
    QCOMPARE(waitOutcome(done), Outcome::Refused);
    QCOMPARE(QDir(localDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("cue5.bin")});
}

void TestTftpTransfer::uploadToAtftpd_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("512 bytes") << 512;
    QTest::newRow("1300 bytes") << 1300;
    QTest::newRow("empty") << 0;
}

void TestTftpTransfer::uploadToAtftpd()
{
    QFETCH(int, size);
    TftpTestServer atftpd;
    QVERIFY(atftpd.start(serverDir.path()));
    const QByteArray content = bytesOf(size);
    const QString local = localDir.filePath(QStringLiteral("upload.bin"));
    QVERIFY(writeFile(local, content));
    TftpTransfer t(0);
    QSignalSpy done(&t, &TftpTransfer::finished);
    QSignalSpy progress(&t, &TftpTransfer::uploadProgress);
    QVERIFY(t.startUpload(Loopback, atftpd.port(), QStringLiteral("cue9.bin"), local));
    QCOMPARE(waitOutcome(done), Outcome::Completed);
    // atftpd closes its file after sending the last ACK.
    QTRY_COMPARE_WITH_TIMEOUT(readFile(serverDir.filePath(QStringLiteral("cue9.bin"))), content, 60000);
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(0).toLongLong(), qint64(size));
    QCOMPARE(progress.last().at(1).toLongLong(), qint64(size));
}

void TestTftpTransfer::repeatedData()
{
    Peer peer;
    TftpTransfer t(0);
    t.setRetransmission(5000, 2);
    QSignalSpy done(&t, &TftpTransfer::finished);
    const QString local = localDir.filePath(QStringLiteral("cue1.bin"));
    QVERIFY(t.startDownload(Loopback, peer.server.localPort(), QStringLiteral("cue1.bin"), local));
    const QNetworkDatagram rrq = Peer::next(peer.server);
    QCOMPARE(rrq.data(), Tftp::request(Tftp::Rrq, QStringLiteral("cue1.bin")));
    const QHostAddress client = rrq.senderAddress();
    const quint16 clientPort = quint16(rrq.senderPort());
    QCOMPARE(clientPort, t.localPort());

    const QByteArray block1 = bytesOf(512, 1);
    peer.transfer.writeDatagram(Tftp::data(1, block1), client, clientPort);
    QCOMPARE(Peer::next(peer.transfer).data(), Tftp::ack(1));
    // Our ACK was "lost": the same block again is acknowledged again and
    // not appended.
    peer.transfer.writeDatagram(Tftp::data(1, block1), client, clientPort);
    QCOMPARE(Peer::next(peer.transfer).data(), Tftp::ack(1));
    // A block from the future is ignored: the next datagram the transfer
    // sends is the ACK of the block after it (one socket reads both in
    // order, so an answer to block 5 would come first).
    peer.transfer.writeDatagram(Tftp::data(5, bytesOf(512, 5)), client, clientPort);
    peer.transfer.writeDatagram(Tftp::data(2, "tail"), client, clientPort);
    QCOMPARE(waitOutcome(done), Outcome::Completed);
    QCOMPARE(Peer::next(peer.transfer).data(), Tftp::ack(2));
    QVERIFY(!peer.transfer.hasPendingDatagrams());
    QCOMPARE(readFile(local), block1 + "tail");
}

void TestTftpTransfer::staleAck()
{
    Peer peer;
    const QString local = localDir.filePath(QStringLiteral("up.bin"));
    const QByteArray content = bytesOf(700);
    QVERIFY(writeFile(local, content));
    TftpTransfer t(0);
    t.setRetransmission(5000, 2);
    QSignalSpy done(&t, &TftpTransfer::finished);
    QVERIFY(t.startUpload(Loopback, peer.server.localPort(), QStringLiteral("cue2.bin"), local));
    const QNetworkDatagram wrq = Peer::next(peer.server);
    QCOMPARE(wrq.data(), Tftp::request(Tftp::Wrq, QStringLiteral("cue2.bin")));
    const QHostAddress client = wrq.senderAddress();
    const quint16 clientPort = quint16(wrq.senderPort());

    peer.transfer.writeDatagram(Tftp::ack(0), client, clientPort);
    QCOMPARE(Peer::next(peer.transfer).data(), Tftp::data(1, content.left(512)));
    // A repeated ACK 0 does not move the upload on: the next datagram is
    // the answer to ACK 1 (an answer to the repeat would come first).
    peer.transfer.writeDatagram(Tftp::ack(0), client, clientPort);
    peer.transfer.writeDatagram(Tftp::ack(1), client, clientPort);
    QCOMPARE(Peer::next(peer.transfer).data(), Tftp::data(2, content.mid(512)));
    QVERIFY(!peer.transfer.hasPendingDatagrams());
    QVERIFY(done.isEmpty());
    peer.transfer.writeDatagram(Tftp::ack(2), client, clientPort);
    QCOMPARE(waitOutcome(done), Outcome::Completed);
}

void TestTftpTransfer::wrongTransferId()
{
    Peer peer;
    QUdpSocket stranger;
    QVERIFY(stranger.bind(Loopback, 0));
    TftpTransfer t(0);
    t.setRetransmission(5000, 2);
    QSignalSpy done(&t, &TftpTransfer::finished);
    const QString local = localDir.filePath(QStringLiteral("cue1.bin"));
    QVERIFY(t.startDownload(Loopback, peer.server.localPort(), QStringLiteral("cue1.bin"), local));
    const QNetworkDatagram rrq = Peer::next(peer.server);
    const QHostAddress client = rrq.senderAddress();
    const quint16 clientPort = quint16(rrq.senderPort());

    peer.transfer.writeDatagram(Tftp::data(1, bytesOf(512)), client, clientPort);
    QCOMPARE(Peer::next(peer.transfer).data(), Tftp::ack(1));
    // Another port sends block 2: told off with ERROR 5, not written.
    stranger.writeDatagram(Tftp::data(2, "evil"), client, clientPort);
    const std::optional<Tftp::Packet> reply = Tftp::parse(Peer::next(stranger).data());
    QVERIFY(reply);
    QCOMPARE(reply->opcode, quint16(Tftp::Error));
    QCOMPARE(reply->number, Tftp::ErrorUnknownTid);
    // Answered, so handled: the transfer goes on.
    QVERIFY(done.isEmpty());
    QVERIFY(!peer.transfer.hasPendingDatagrams());
    peer.transfer.writeDatagram(Tftp::data(2, "good"), client, clientPort);
    QCOMPARE(waitOutcome(done), Outcome::Completed);
    // Nothing went to the server's port for the stranger's block: the next
    // datagram there is the ACK of the good one.
    QCOMPARE(Peer::next(peer.transfer).data(), Tftp::ack(2));
    QCOMPARE(readFile(local), bytesOf(512) + "good");
}

void TestTftpTransfer::errorToWriteRequest()
{
    Peer peer;
    const QString local = localDir.filePath(QStringLiteral("up.bin"));
    QVERIFY(writeFile(local, bytesOf(100)));
    TftpTransfer t(0);
    t.setRetransmission(5000, 2);
    QSignalSpy done(&t, &TftpTransfer::finished);
    QVERIFY(t.startUpload(Loopback, peer.server.localPort(), QStringLiteral("cue2.bin"), local));
    const QNetworkDatagram wrq = Peer::next(peer.server);
    peer.transfer.writeDatagram(Tftp::error(2, "Access violation"), wrq.senderAddress(), quint16(wrq.senderPort()));
    QCOMPARE(waitOutcome(done), Outcome::Refused);
    QCOMPARE(t.refusal().code, quint16(2));
    QCOMPARE(t.refusal().text, QStringLiteral("Access violation"));
    spin(200);
    QVERIFY(!peer.transfer.hasPendingDatagrams());
    QVERIFY(!peer.server.hasPendingDatagrams());
}

void TestTftpTransfer::silence()
{
    Peer peer;
    TftpTransfer t(0);
    t.setRetransmission(50, 3);
    QSignalSpy done(&t, &TftpTransfer::finished);
    const QString local = localDir.filePath(QStringLiteral("cue0.bin"));
    QVERIFY(t.startDownload(Loopback, peer.server.localPort(), QStringLiteral("cue0.bin"), local));
    QCOMPARE(waitOutcome(done), Outcome::TimedOut);
    int requests = 0;
    while (peer.server.hasPendingDatagrams()) {
        QCOMPARE(peer.server.receiveDatagram().data(), Tftp::request(Tftp::Rrq, QStringLiteral("cue0.bin")));
        ++requests;
    }
    QCOMPARE(requests, 3);
    QVERIFY(!QFile::exists(local));
    QVERIFY(!t.isRunning());
}

void TestTftpTransfer::unopenableReceiveFile()
{
    Peer peer;
    TftpTransfer t(0);
    QSignalSpy done(&t, &TftpTransfer::finished);
    QVERIFY(!t.startDownload(Loopback, peer.server.localPort(), QStringLiteral("cue0.bin"),
                             localDir.filePath(QStringLiteral("no/such/folder/cue0.bin"))));
    QCOMPARE(waitOutcome(done), Outcome::FileError);
    spin(100);
    QVERIFY(!peer.server.hasPendingDatagrams());
}

void TestTftpTransfer::localFailureTellsPeer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("error"); // what the peer receives
    QTest::newRow("disk full") << ENOSPC << Tftp::error(3, "Disk full or allocation exceeded");
    QTest::newRow("quota") << EDQUOT << Tftp::error(3, "Disk full or allocation exceeded");
    QTest::newRow("I/O error") << EIO << Tftp::error(2, "Access violation");
}

// The last block's commit fails (its sync, through the writer's seam): the
// peer gets an ERROR instead of the last ACK and is told nothing else, the
// local file stays as it was.
void TestTftpTransfer::localFailureTellsPeer()
{
    QFETCH(int, code);
    QFETCH(QByteArray, error);
    Peer peer;
    const QString local = localDir.filePath(QStringLiteral("cue0.bin"));
    QVERIFY(writeFile(local, "mine"));
    TftpTransfer t(0);
    t.setRetransmission(5000, 2);
    QSignalSpy done(&t, &TftpTransfer::finished);
    WholeFile::FailingStep failing(WholeFile::FailingStep::Step::Sync, code);
    QVERIFY(t.startDownload(Loopback, peer.server.localPort(), QStringLiteral("cue0.bin"), local));
    const QNetworkDatagram rrq = Peer::next(peer.server);
    peer.transfer.writeDatagram(Tftp::data(1, bytesOf(600).left(512)), rrq.senderAddress(), quint16(rrq.senderPort()));
    QCOMPARE(Peer::next(peer.transfer).data(), Tftp::ack(1));
    peer.transfer.writeDatagram(Tftp::data(2, bytesOf(600).mid(512)), rrq.senderAddress(), quint16(rrq.senderPort()));
    QCOMPARE(waitOutcome(done), Outcome::FileError);
    QCOMPARE(Peer::next(peer.transfer).data(), error);
    QCOMPARE(t.fileFailure().reason, QString::fromLocal8Bit(std::strerror(code)));
    spin(200);
    QVERIFY(!peer.transfer.hasPendingDatagrams());
    QVERIFY(!peer.server.hasPendingDatagrams());
    QCOMPARE(readFile(local), QByteArray("mine"));
    QCOMPARE(QDir(localDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("cue0.bin")});
}

void TestTftpTransfer::badRequests_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("name");
    QTest::newRow("no address") << QString() << 69 << "cue0.bin";
    QTest::newRow("port 0") << "127.0.0.1" << 0 << "cue0.bin";
    QTest::newRow("folder in name") << "127.0.0.1" << 69 << "../cue0.bin";
    QTest::newRow("empty name") << "127.0.0.1" << 69 << "";
}

void TestTftpTransfer::badRequests()
{
    QFETCH(QString, server);
    QFETCH(int, port);
    QFETCH(QString, name);
    TftpTransfer t(0);
    QSignalSpy done(&t, &TftpTransfer::finished);
    QVERIFY(!t.startDownload(QHostAddress(server), quint16(port), name, localDir.filePath(QStringLiteral("x.bin"))));
    QCOMPARE(waitOutcome(done), Outcome::SendFailed);
    QVERIFY(QDir(localDir.path()).entryList(QDir::Files).isEmpty());
}

void TestTftpTransfer::sameLocalPortTwice()
{
    quint16 port = 0;
    {
        QUdpSocket probe;
        QVERIFY(probe.bind(Loopback, 0));
        port = probe.localPort();
    }
    {
        TftpTransfer first(port);
        QVERIFY(first.isBound());
        QCOMPARE(first.localPort(), port);
        // Taken while the first one lives.
        TftpTransfer busy(port);
        QVERIFY(!busy.isBound());
    }
    TftpTransfer second(port);
    QVERIFY(second.isBound());
    QCOMPARE(second.localPort(), port);
}

void TestTftpTransfer::onlyFirstAnswerSetsTransferId_data()
{
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QByteArray>("stray");
    QTest::newRow("download, ACK 0") << false << Tftp::ack(0);
    QTest::newRow("download, DATA 2") << false << Tftp::data(2, bytesOf(512));
    QTest::newRow("download, unknown opcode") << false << QByteArray("\0\x09\0\x01", 4);
    QTest::newRow("upload, DATA 1") << true << Tftp::data(1, "x");
    QTest::newRow("upload, ACK 1") << true << Tftp::ack(1);
}

// Before the peer has answered, a packet that cannot be the answer to the
// request is ignored: it neither sets the transfer ID nor gets an answer,
// and the real answer from another port is taken.
void TestTftpTransfer::onlyFirstAnswerSetsTransferId()
{
    QFETCH(bool, upload);
    QFETCH(QByteArray, stray);
    Peer peer;
    const QString local = localDir.filePath(QStringLiteral("cue1.bin"));
    const QByteArray content = bytesOf(300);
    if (upload)
        QVERIFY(writeFile(local, content));
    TftpTransfer t(0);
    t.setRetransmission(5000, 2);
    QSignalSpy done(&t, &TftpTransfer::finished);
    QVERIFY(upload ? t.startUpload(Loopback, peer.server.localPort(), QStringLiteral("cue1.bin"), local)
                   : t.startDownload(Loopback, peer.server.localPort(), QStringLiteral("cue1.bin"), local));
    const QNetworkDatagram request = Peer::next(peer.server);
    const QHostAddress client = request.senderAddress();
    const quint16 clientPort = quint16(request.senderPort());

    peer.transfer.writeDatagram(stray, client, clientPort);
    spin();
    QVERIFY(!peer.transfer.hasPendingDatagrams());
    QVERIFY(t.isRunning());
    if (upload) {
        peer.transfer2.writeDatagram(Tftp::ack(0), client, clientPort);
        spin();
        QCOMPARE(Peer::next(peer.transfer2).data(), Tftp::data(1, content));
        peer.transfer2.writeDatagram(Tftp::ack(1), client, clientPort);
    } else {
        peer.transfer2.writeDatagram(Tftp::data(1, content), client, clientPort);
    }
    QCOMPARE(waitOutcome(done), Outcome::Completed);
    if (!upload) {
        QCOMPARE(Peer::next(peer.transfer2).data(), Tftp::ack(1));
        QCOMPARE(readFile(local), content);
    }
    QVERIFY(!peer.transfer.hasPendingDatagrams());
}

// A caller that starts the next download as soon as one has finished: what
// was queued behind the last DATA belongs to the ended transfer and never
// reaches the new one, nor does a repeat from the ended transfer's port.
void TestTftpTransfer::nextTransferStartedFromFinished()
{
    Peer peer;
    QUdpSocket other;
    QVERIFY(other.bind(Loopback, 0));
    TftpTransfer t(0);
    t.setRetransmission(5000, 2);
    QList<Outcome> outcomes;
    const QString first = localDir.filePath(QStringLiteral("cue0.bin"));
    const QString second = localDir.filePath(QStringLiteral("cue1.bin"));
    connect(&t, &TftpTransfer::finished, this, [&](Outcome o) {
        outcomes.append(o);
        if (outcomes.size() == 1)
            t.startDownload(Loopback, peer.server.localPort(), QStringLiteral("cue1.bin"), second);
    });
    QVERIFY(t.startDownload(Loopback, peer.server.localPort(), QStringLiteral("cue0.bin"), first));
    const QNetworkDatagram rrq0 = Peer::next(peer.server);
    const QHostAddress client = rrq0.senderAddress();
    const quint16 clientPort = quint16(rrq0.senderPort());

    // Both are waiting when the transfer reads: the last (only) block, then
    // a DATA 1 from another port.
    peer.transfer.writeDatagram(Tftp::data(1, "zero"), client, clientPort);
    other.writeDatagram(Tftp::data(1, "queued"), client, clientPort);
    QVERIFY(QTest::qWaitFor([&] { return !outcomes.isEmpty(); }, 60000));
    QCOMPARE(outcomes.first(), Outcome::Completed);
    QCOMPARE(Peer::next(peer.transfer).data(), Tftp::ack(1));
    QCOMPARE(Peer::next(peer.server).data(), Tftp::request(Tftp::Rrq, QStringLiteral("cue1.bin")));
    spin();
    QVERIFY(!other.hasPendingDatagrams());
    QCOMPARE(outcomes.size(), 1);

    // The server repeats cue0.bin's DATA 1 from its old port: not taken.
    peer.transfer.writeDatagram(Tftp::data(1, "zero"), client, clientPort);
    spin();
    QVERIFY(!peer.transfer.hasPendingDatagrams());
    QCOMPARE(outcomes.size(), 1);
    peer.transfer2.writeDatagram(Tftp::data(1, "one"), client, clientPort);
    QVERIFY(QTest::qWaitFor([&] { return outcomes.size() == 2; }, 60000));
    QCOMPARE(outcomes.last(), Outcome::Completed);
    QCOMPARE(Peer::next(peer.transfer2).data(), Tftp::ack(1));
    QCOMPARE(readFile(first), QByteArray("zero"));
    QCOMPARE(readFile(second), QByteArray("one"));
}

// A server that answers every transfer from its request port, not from a
// port of each transfer's own: one transfer after another still works.
void TestTftpTransfer::serverAnsweringFromRequestPort()
{
    Peer peer;
    TftpTransfer t(0);
    t.setRetransmission(5000, 2);
    QSignalSpy done(&t, &TftpTransfer::finished);
    for (int i = 0; i < 2; ++i) {
        const QString name = QStringLiteral("cue%1.bin").arg(i);
        QVERIFY(t.startDownload(Loopback, peer.server.localPort(), name, localDir.filePath(name)));
        const QNetworkDatagram rrq = Peer::next(peer.server);
        QCOMPARE(rrq.data(), Tftp::request(Tftp::Rrq, name));
        peer.server.writeDatagram(Tftp::data(1, name.toLatin1()), rrq.senderAddress(), quint16(rrq.senderPort()));
        QCOMPARE(waitOutcome(done), Outcome::Completed);
        QCOMPARE(Peer::next(peer.server).data(), Tftp::ack(1));
        QCOMPARE(readFile(localDir.filePath(name)), name.toLatin1());
    }
}

QTEST_GUILESS_MAIN(TestTftpTransfer)
#include "test_tftptransfer.moc"
