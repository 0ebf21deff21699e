// The link every sender goes through: datagrams leave from port 6454 (from
// the socket that reads the replies now), one reader at a time gets the
// replies, a session talks through the link it is given, and the fake one
// runs waiting actions only as its clock is moved.
#include "app/core/appsession.h"
#include "model/net/udpartnetlink.h"
#include "sim/fakeartnetlink.h"
#include "sim/simartnet.h"
#include "sim/simdevice.h"

#include "poller.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <thread>

namespace {

// A device's socket on its own loopback address that answers every
// datagram with its ArtPollReply, sent back to where the datagram came
// from; it keeps the source ports it saw.
class AnsweringDevice
{
public:
    explicit AnsweringDevice(int index)
        : state(SimDeviceState::make(index))
    {
        bound = socket.bind(state.address, 0);
        QObject::connect(&socket, &QUdpSocket::readyRead, &socket, [this] {
            while (socket.hasPendingDatagrams()) {
                const QNetworkDatagram d = socket.receiveDatagram();
                sourcePorts.append(d.senderPort());
                if (answer)
                    socket.writeDatagram(SimArtNet::encodeArtPollReply(state), d.senderAddress(), quint16(d.senderPort()));
            }
        });
    }
    QString ip() const { return state.address.toString(); }

    SimDeviceState state;
    QUdpSocket socket;
    bool bound = false;
    bool answer = true;
    QList<int> sourcePorts;
};

bool listed(DeviceList &list, const QString &ip)
{
    return list.lock().findByIP(ip) != nullptr;
}

} // namespace

class TestArtNetLink : public QObject
{
    Q_OBJECT

private slots:
    void sendsFromPort6454()
    {
        QUdpSocket device;
        QVERIFY(device.bind(QHostAddress::LocalHost, 0));
        UdpArtNetLink link;
        const QByteArray bytes("Art-Net\0payload", 15);
        QVERIFY(link.send(bytes, QHostAddress::LocalHost, device.localPort()));
        QTRY_VERIFY_WITH_TIMEOUT(device.hasPendingDatagrams(), 60000);
        const QNetworkDatagram got = device.receiveDatagram();
        QCOMPARE(got.data(), bytes);
        QCOMPARE(got.senderPort(), 6454);
        // Nothing read the port: a socket bound for the moment sent it.
        QCOMPARE(link.momentarySends(), 1);
        QVERIFY(!link.send(bytes, QHostAddress()));
    }

    // While the poll thread reads, senders in other threads send through
    // the reading sockets: every datagram leaves from 6454, and the answers
    // reach the discovery cycle.
    void sendWhileThePollThreadReads()
    {
        UdpArtNetLink link;
        AnsweringDevice device(0);
        QVERIFY(device.bound);
        // Long pauses: the second cycle is reading while the datagrams go.
        Poller p({1500, 1500, 300}, &link);
        p.cycle();
        QTRY_VERIFY_WITH_TIMEOUT(p.list->isBound(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 1, 60000);
        QVERIFY(!listed(*p.list, device.ip()));
        p.cycle();

        constexpr int PerThread = 50;
        const QByteArray bytes("Art-Net\0probe", 13);
        std::atomic<int> failed{0};
        std::vector<std::thread> senders;
        for (int t = 0; t < 2; ++t)
            senders.emplace_back([&] {
                for (int i = 0; i < PerThread; ++i)
                    if (!link.send(bytes, device.state.address, device.socket.localPort()))
                        ++failed;
            });
        for (std::thread &t : senders)
            t.join();
        QCOMPARE(failed.load(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(device.sourcePorts.size(), 2 * PerThread, 60000);
        QCOMPARE(device.sourcePorts, QList<int>(2 * PerThread, 6454));
        // Every one left from the reading sockets, none from a socket of
        // its own.
        QCOMPARE(link.momentarySends(), 0);
        // The answers wait in the reading sockets for the cycle.
        QTRY_VERIFY_WITH_TIMEOUT(listed(*p.list, device.ip()), 60000);
        QVERIFY(p.list->isBound());
    }

    // A lease holder's reader gets the replies while the cycle's sockets
    // are closed; the cycle reads nothing meanwhile, and again after.
    void readerTakesTheRepliesDuringALease()
    {
        UdpArtNetLink link;
        AnsweringDevice device(1);
        QVERIFY(device.bound);
        Poller p({20, 150, 300}, &link);
        p.cycle();
        QTRY_VERIFY_WITH_TIMEOUT(p.list->isBound(), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 1, 60000);

        // As a lease does: release, the poll thread closes the sockets.
        p.list->releasePort();
        QTRY_VERIFY_WITH_TIMEOUT(!p.list->isBound(), 60000);
        const qint64 readByCycle = p.list->datagramsRead();
        std::unique_ptr<ArtNetReader> reader = link.openReader();
        QVERIFY2(reader->isOpen(), qPrintable(reader->errorString()));
        QCOMPARE(link.openReaders(), 1);
        QSignalSpy ready(reader.get(), &ArtNetReader::readyRead);
        QVERIFY(link.send("probe", device.state.address, device.socket.localPort()));
        // The signal comes from the event loop; the datagram may wait in
        // the socket a moment before it.
        QTRY_VERIFY_WITH_TIMEOUT(!ready.isEmpty(), 60000);
        QVERIFY(reader->hasPendingDatagrams());
        const QNetworkDatagram reply = reader->receiveDatagram();
        QCOMPARE(reply.data(), SimArtNet::encodeArtPollReply(device.state));
        QCOMPARE(QHostAddress(reply.senderAddress().toIPv4Address()), device.state.address);
        QCOMPARE(device.sourcePorts, QList<int>{6454});
        QCOMPARE(link.momentarySends(), 0);
        // A cycle while the port is lent only closes; it reads nothing.
        p.cycle();
        QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), 2, 60000);
        QCOMPARE(p.list->datagramsRead(), readByCycle);
        QVERIFY(!listed(*p.list, device.ip()));

        // The lease ends: the cycle reads again and gets the answers.
        reader.reset();
        QCOMPARE(link.openReaders(), 0);
        p.list->requestBind();
        p.cycle();
        QTRY_VERIFY_WITH_TIMEOUT(p.list->isBound(), 60000);
        QVERIFY(link.send("probe", device.state.address, device.socket.localPort()));
        QTRY_COMPARE_WITH_TIMEOUT(device.sourcePorts.size(), 2, 60000);
        QCOMPARE(device.sourcePorts.last(), 6454);
        QCOMPARE(link.momentarySends(), 0);
        for (int i = 0; i < 20 && !listed(*p.list, device.ip()); ++i) {
            p.cycle();
            QTRY_COMPARE_WITH_TIMEOUT(p.done.load(), p.queued, 60000);
        }
        QVERIFY(listed(*p.list, device.ip()));
    }

    void fakeReaderQueuesInjected()
    {
        FakeArtNetLink link;
        link.inject("before", QHostAddress(QStringLiteral("127.0.0.8")));
        std::unique_ptr<ArtNetReader> reader = link.openReader();
        QVERIFY(!reader->waitForReadyRead(0));
        QSignalSpy ready(reader.get(), &ArtNetReader::readyRead);
        link.inject("reply", QHostAddress(QStringLiteral("127.0.0.8")));
        QCOMPARE(ready.size(), 1);
        QVERIFY(reader->waitForReadyRead(0));
        const QNetworkDatagram d = reader->receiveDatagram();
        QCOMPARE(d.data(), QByteArray("reply"));
        QCOMPARE(d.senderAddress(), QHostAddress(QStringLiteral("127.0.0.8")));
        QVERIFY(!reader->hasPendingDatagrams());
    }

    void realClockAndTimer()
    {
        UdpArtNetLink link;
        const qint64 start = link.now();
        bool ran = false;
        link.after(20, this, [&] { ran = true; });
        QVERIFY(!ran);
        QTRY_VERIFY_WITH_TIMEOUT(ran, 60000);
        QVERIFY(link.now() - start >= 20);
    }

    // No link is process-wide: a session, its device list and its commands
    // talk through the link the session is given.
    void sessionTalksThroughTheLinkItIsGiven()
    {
        FakeArtNetLink fake;
        AppSession session(fake);
        QCOMPARE(&session.link(), static_cast<ArtNetLink *>(&fake));
        QCOMPARE(&session.deviceList().artNetLink(), static_cast<ArtNetLink *>(&fake));
        QVERIFY(session.link().send("x", QHostAddress(QStringLiteral("127.0.9.9"))));
        QCOMPARE(fake.sent.size(), 1);
        QCOMPARE(fake.sent.front().port, 6454);

        // A second session over another link shares nothing with the first.
        FakeArtNetLink other;
        AppSession second(other);
        QCOMPARE(&second.deviceList().artNetLink(), static_cast<ArtNetLink *>(&other));
        QVERIFY(second.link().send("y", QHostAddress(QStringLiteral("127.0.9.8"))));
        QCOMPARE(other.sent.size(), 1);
        QCOMPARE(fake.sent.size(), 1);
    }

    void fakeRunsActionsInTimeOrder()
    {
        FakeArtNetLink link;
        QStringList order;
        QObject gone;
        auto *doomed = new QObject;
        link.after(300, this, [&] { order << QStringLiteral("c"); });
        link.after(100, this, [&] {
            order << QStringLiteral("a");
            // Scheduled from inside the span and due within it.
            link.after(50, this, [&] { order << QStringLiteral("b@") + QString::number(link.now()); });
        });
        link.after(200, doomed, [&] { order << QStringLiteral("never"); });
        delete doomed;
        link.advance(99);
        QVERIFY(order.isEmpty());
        link.advance(201);
        QCOMPARE(order, (QStringList{"a", "b@150", "c"}));
        QCOMPARE(link.now(), 300);
        QCOMPARE(link.pending(), 0);
    }

    void fakeRecordsAndRefuses()
    {
        FakeArtNetLink link;
        link.advance(40);
        link.refuse = [](const FakeArtNetLink::Sent &s) { return s.to == QHostAddress(QStringLiteral("127.0.0.9")); };
        QVERIFY(!link.send("a", QHostAddress(QStringLiteral("127.0.0.9"))));
        QVERIFY(link.send("b", QHostAddress(QStringLiteral("127.0.0.8")), 6455));
        QCOMPARE(link.sent.size(), 1);
        QCOMPARE(link.sent.front().datagram, QByteArray("b"));
        QCOMPARE(link.sent.front().port, 6455);
        QCOMPARE(link.sent.front().at, 40);
        QSignalSpy spy(&link, &ArtNetLink::received);
        link.inject("reply", QHostAddress(QStringLiteral("127.0.0.8")));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.front().at(0).toByteArray(), QByteArray("reply"));
    }
};

QTEST_GUILESS_MAIN(TestArtNetLink)
#include "test_artnetlink_lo.moc"
