// Decoding speed of ArtPollReplies (run by hand, e.g. with -minimumvalue 50
// or -tickcounter). Replies are built by the simulated devices' encoder.
#include "model/wire/artpollreply.h"
#include "model/devices/device.h"
#include "model/discovery/devicelist.h"
#include "sim/simartnet.h"
#include "sim/simdevice.h"
#include "sim/fakeartnetlink.h"

#include <QtTest>

class BenchDecode : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parseOne();
    void newDevices();
    void knownDevices();
    void knownDevicesInSlices_data();
    void knownDevicesInSlices();

private:
    QList<ReceivedDatagram> replies;
};

void BenchDecode::initTestCase()
{
    for (int i = 0; i < 1000; ++i) {
        const SimDeviceState s = SimDeviceState::make(i);
        replies.append({SimArtNet::encodeArtPollReply(s), s.address});
    }
}

void BenchDecode::parseOne()
{
    const QByteArray d = replies.first().data;
    QBENCHMARK {
        const auto r = ArtPollReply::parse(d);
        QVERIFY(r.has_value());
    }
}

// 1000 replies from unknown addresses: 1000 new devices.
void BenchDecode::newDevices()
{
    QBENCHMARK {
        FakeArtNetLink link;
        DeviceList list{link};
        list.decodeDatagrams(replies);
        QCOMPARE(list.getList().size(), 1000);
    }
}

// 1000 replies from listed devices (the list is searched by IP text).
void BenchDecode::knownDevices()
{
    FakeArtNetLink link;
    DeviceList list{link};
    list.decodeDatagrams(replies);
    QBENCHMARK {
        list.decodeDatagrams(replies);
    }
    QCOMPARE(list.getList().size(), 1000);
}

// The same as the discovery cycle hands them over: a few datagrams per
// hold of the lock.
void BenchDecode::knownDevicesInSlices_data()
{
    QTest::addColumn<int>("slice");
    QTest::newRow("1") << 1;
    QTest::newRow("4") << 4;
    QTest::newRow("16") << 16;
}

void BenchDecode::knownDevicesInSlices()
{
    QFETCH(int, slice);
    FakeArtNetLink link;
    DeviceList list{link};
    list.decodeDatagrams(replies);
    QBENCHMARK {
        for (qsizetype i = 0; i < replies.size(); i += slice)
            list.decodeDatagrams(replies.mid(i, slice));
    }
    QCOMPARE(list.getList().size(), 1000);
}

QTEST_GUILESS_MAIN(BenchDecode)
#include "bench_decode.moc"
