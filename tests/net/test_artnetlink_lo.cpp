// The link every sender goes through: datagrams leave from port 6454, an
// installed link replaces the real one, and the fake one runs waiting
// actions only as its clock is moved.
#include "model/net/udpartnetlink.h"
#include "sim/fakeartnetlink.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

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
        QTRY_VERIFY(device.hasPendingDatagrams());
        const QNetworkDatagram got = device.receiveDatagram();
        QCOMPARE(got.data(), bytes);
        QCOMPARE(got.senderPort(), 6454);
        QVERIFY(!link.send(bytes, QHostAddress()));
    }

    void realClockAndTimer()
    {
        UdpArtNetLink link;
        const qint64 start = link.now();
        bool ran = false;
        link.after(20, this, [&] { ran = true; });
        QVERIFY(!ran);
        QTRY_VERIFY(ran);
        QVERIFY(link.now() - start >= 20);
    }

    void installedLinkIsShared()
    {
        ArtNetLink &real = ArtNetLink::shared();
        FakeArtNetLink fake;
        ArtNetLink::setShared(&fake);
        QCOMPARE(&ArtNetLink::shared(), static_cast<ArtNetLink *>(&fake));
        QVERIFY(ArtNetLink::shared().send("x", QHostAddress(QStringLiteral("127.0.9.9"))));
        QCOMPARE(fake.sent.size(), 1);
        QCOMPARE(fake.sent.front().port, 6454);
        ArtNetLink::setShared(nullptr);
        QCOMPARE(&ArtNetLink::shared(), &real);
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
