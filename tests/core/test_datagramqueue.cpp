// The discovery cycle's receive queue: what it keeps, in which order, and
// what it drops (and counts) when its bound is reached.

#include "model/discovery/datagramqueue.h"

#include <QtTest>

namespace {

// An Art-Net datagram of the opcode and length; the payload bytes after
// the head carry the tag so that datagrams can be told apart.
QByteArray datagram(quint16 opcode, int length, char tag)
{
    QByteArray d(length, tag);
    const QByteArray id("Art-Net", 8);
    d.replace(0, qMin(8, length), id.left(length));
    if (length > 9) {
        d[8] = char(opcode & 0xFF);
        d[9] = char(opcode >> 8);
    }
    return d;
}

QByteArray tags(const QList<ReceivedDatagram> &all)
{
    QByteArray t;
    for (const ReceivedDatagram &d : all)
        t.append(d.data.back());
    return t;
}

const QHostAddress From(QStringLiteral("127.0.1.1"));
constexpr quint16 OpPollReply = 0x2100;
constexpr quint16 OpDmx = 0x5000;

} // namespace

class TestDatagramQueue : public QObject
{
    Q_OBJECT
private slots:
    void keepsInOrder();
    void dropsWhatTheCycleIgnores_data();
    void dropsWhatTheCycleIgnores();
    void boundDropsOldestAndCounts();
    void oversizedDatagram();
};

void TestDatagramQueue::keepsInOrder()
{
    DatagramQueue q;
    QVERIFY(q.push(datagram(OpPollReply, 239, 'a'), From));
    QVERIFY(q.push(datagram(0x8000, 1405, 'b'), QHostAddress(QStringLiteral("127.0.1.2"))));
    QVERIFY(q.push(QByteArray("x"), From)); // not Art-Net: the decoder decides
    QCOMPARE(q.size(), 3);
    QCOMPARE(q.bytes(), 239 + 1405 + 1);
    const QList<ReceivedDatagram> all = q.take();
    QCOMPARE(tags(all), QByteArray("abx"));
    QCOMPARE(all.at(1).sender, QHostAddress(QStringLiteral("127.0.1.2")));
    QVERIFY(q.isEmpty());
    QCOMPARE(q.bytes(), 0);
    QCOMPARE(q.takeDropped(), 0);
}

void TestDatagramQueue::dropsWhatTheCycleIgnores_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("ArtDmx") << datagram(OpDmx, 530, 'd');
    QTest::newRow("short ArtDmx") << datagram(OpDmx, 18, 'd');
}

void TestDatagramQueue::dropsWhatTheCycleIgnores()
{
    QFETCH(QByteArray, data);
    DatagramQueue q;
    QVERIFY(!q.push(data, From));
    QVERIFY(q.isEmpty());
    // Not a loss: nothing is counted.
    QCOMPARE(q.takeDropped(), 0);
}

void TestDatagramQueue::boundDropsOldestAndCounts()
{
    DatagramQueue q(1000);
    for (char t = 'a'; t <= 'd'; ++t)
        QVERIFY(q.push(datagram(OpPollReply, 250, t), From));
    QCOMPARE(q.bytes(), 1000);
    QCOMPARE(q.takeDropped(), 0);
    // One more: the oldest goes.
    QVERIFY(q.push(datagram(OpPollReply, 250, 'e'), From));
    // A large one makes room for itself from the front: b, c and d go.
    QVERIFY(q.push(datagram(OpPollReply, 600, 'f'), From));
    QCOMPARE(q.takeDropped(), 4);
    QCOMPARE(q.takeDropped(), 0);
    QVERIFY(q.bytes() <= q.maxBytes());
    QCOMPARE(tags(q.take()), QByteArray("ef"));
    QCOMPARE(q.takeDropped(), 0);
}

void TestDatagramQueue::oversizedDatagram()
{
    DatagramQueue q(100);
    QVERIFY(q.push(datagram(OpPollReply, 60, 'a'), From));
    QVERIFY(!q.push(datagram(OpPollReply, 101, 'b'), From));
    QCOMPARE(q.takeDropped(), 1);
    QCOMPARE(tags(q.take()), QByteArray("a"));
}

QTEST_GUILESS_MAIN(TestDatagramQueue)
#include "test_datagramqueue.moc"
