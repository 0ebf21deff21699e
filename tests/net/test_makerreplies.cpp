#include "sim/cx_encoder.h"
#include "sim/dim_encoder.h"
#include "sim/qnrm_encoder.h"
#include "sim/replystates.h"

#include "model/cxreply.h"
#include "model/dimreply.h"
#include "model/qnrmreply.h"
#include "model/products.h"

#include <QtTest>

#include <memory>

using SimQnrm::Product;

Q_DECLARE_METATYPE(SimQnrm::Product)

class TestMakerReplies : public QObject
{
    Q_OBJECT
private slots:
    void qnrmRoundTrip_data();
    void qnrmRoundTrip();
    void dimRoundTrip_data();
    void dimRoundTrip();
    void cxRoundTrip_data();
    void cxRoundTrip();
};

// The simulated devices' encoders and the program's decoders are written
// independently from the same byte tables: a state that goes through both
// must come back unchanged.
void TestMakerReplies::qnrmRoundTrip_data()
{
    QTest::addColumn<Product>("product");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("seed");
    for (int seed : {0, 1, 2, 3}) {
        QTest::addRow("rail-mount 16 seed %d", seed) << Product::RailMount << 16 << seed;
        QTest::addRow("rail-mount 17 seed %d", seed) << Product::RailMount << 17 << seed;
        QTest::addRow("gateway 16 seed %d", seed) << Product::Gateway << 16 << seed;
        QTest::addRow("gateway 17 seed %d", seed) << Product::Gateway << 17 << seed;
        QTest::addRow("four-port seed %d", seed) << Product::FourPort << 17 << seed;
    }
}

void TestMakerReplies::qnrmRoundTrip()
{
    QFETCH(Product, product);
    QFETCH(int, layout);
    QFETCH(int, seed);

    std::unique_ptr<Device> device;
    QList<PortConfig *> decoded;
    int count = 16;
    if (product == Product::RailMount) {
        auto *d = new QuennicRM;
        d->setProduct_type(QStringLiteral("OemZunTrelvonet"));
        device.reset(d);
    } else if (product == Product::Gateway) {
        auto *d = new Brontel;
        d->setProduct_type(QStringLiteral("OemQuvBrontel"));
        DeviceInfo info = d->getDeviceInfo();
        info.setDOS_ver(QStringLiteral("rtems"));
        d->setDeviceInfo(info);
        device.reset(d);
    } else {
        auto *d = new Quennic3;
        d->setProduct_type(QStringLiteral("OemQuennic"));
        device.reset(d);
        count = 4;
    }
    const QList<PortConfig> sent = SimReplyStates::ports(count, product, seed);
    QnrmReply::decode(SimQnrm::encode(sent, layout, product), device.get());

    if (auto *d = qobject_cast<QuennicRM *>(device.get()))
        decoded = d->getPortConfig();
    else if (auto *d = qobject_cast<Brontel *>(device.get()))
        decoded = d->getPortConfig();
    else if (auto *d = qobject_cast<Quennic3 *>(device.get()))
        decoded = d->getPortConfig();
    QCOMPARE(SimReplyStates::comparePorts(sent, decoded, layout, product), QString());
    // The comparison sees a difference in the last port.
    decoded.last()->setPriority(decoded.last()->getPriority() + 1);
    QVERIFY(!SimReplyStates::comparePorts(sent, decoded, layout, product).isEmpty());
    QCOMPARE(device->getReply_type(), QStringLiteral("QUV-QNRMReply"));
}

void TestMakerReplies::dimRoundTrip_data()
{
    QTest::addColumn<int>("seed");
    for (int seed : {0, 1, 2, 3})
        QTest::addRow("seed %d", seed) << seed;
}

void TestMakerReplies::dimRoundTrip()
{
    QFETCH(int, seed);
    Dravin d;
    d.setProduct_type(QStringLiteral("OemQuvDravin"));
    const DravinFields sent = SimReplyStates::dimmer(seed);
    const QByteArray bytes = SimDim::encode(sent);
    QCOMPARE(bytes.size(), DimReply::ChannelsLength);
    DimReply::decode(bytes, &d);
    QCOMPARE(SimReplyStates::compareDimmer(sent, d), QString());
    d.getDimmerSetup().last()->setPWM(0);
    QVERIFY(!SimReplyStates::compareDimmer(sent, d).isEmpty());
    QCOMPARE(d.getReply_type(), QStringLiteral("QUV-DimReply"));
}

void TestMakerReplies::cxRoundTrip_data()
{
    QTest::addColumn<int>("seed");
    for (int seed : {0, 1, 2, 3})
        QTest::addRow("seed %d", seed) << seed;
}

void TestMakerReplies::cxRoundTrip()
{
    QFETCH(int, seed);
    Caldrix c;
    c.setProduct_type(QStringLiteral("OemQuvCaldrix"));
    const CaldrixFields sent = SimReplyStates::controller(seed);
    const QByteArray bytes = SimCx::encode(sent);
    QCOMPARE(bytes.size(), CxReply::MinLength);
    CxReply::decode(bytes, &c);
    QCOMPARE(SimReplyStates::compareController(sent, c), QString());
    c.getPatchDevice().last()->setIO_Type(99);
    QVERIFY(!SimReplyStates::compareController(sent, c).isEmpty());
    QCOMPARE(c.getReply_type(), QStringLiteral("QUV-CXReply"));
}

QTEST_GUILESS_MAIN(TestMakerReplies)
#include "test_makerreplies.moc"
