// The bus packet through the simulated rail controller's own reader and
// back through the program's "QUV-CXReply" decoder. No sockets.
#include "model/devices/clone.h"
#include "model/wire/cxreply.h"
#include "model/devices/products.h"
#include "sim/cx_encoder.h"
#include "sim/replystates.h"
#include "transfer/core/bussettingspacket.h"

#include <QtTest>

#include <memory>

// Decodes a simulated controller's reply into a live device, edits a clone of it, applies the
// packet built from the clone to the simulated state, then decodes that state afresh and compares.
// Both directions share `state`, so an edit shows in the second decode only if the packet carried
// it.
class TestBusRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
};

void TestBusRoundTrip::roundTrip_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<int>("dmxStart");
    QTest::newRow("seed 0, start 100") << 0 << 100;
    QTest::newRow("seed 1, start 5") << 1 << 5;
    QTest::newRow("seed 2, start 127") << 2 << 127;
}

void TestBusRoundTrip::roundTrip()
{
    QFETCH(int, seed);
    QFETCH(int, dmxStart);
    CaldrixFields state = SimReplyStates::controller(seed);
    Caldrix live;
    live.setProduct_type(QStringLiteral("OemQuvCaldrix"));
    QVERIFY(CxReply::decode(SimCx::encode(state), &live));

    std::unique_ptr<Device> copyObject(cloneDevice(&live));
    auto *copy = qobject_cast<Caldrix *>(copyObject.get());
    copy->setDMX_Start(dmxStart);
    copy->setBaud(QStringLiteral("1.5 Mbps"));
    copy->setTargetRotationTime(70000);
    // An editor changes bytes within the 68 the device reported.
    QByteArray bytes = copy->getParameterSet().at(4)->getParameterBytes();
    QCOMPARE(bytes.size(), 68);
    // Eight bytes replace eight, so the size stays 68; `bytes` is a local array, so the edit
    // reaches the clone only through the setter below.
    bytes.replace(0, 8, QByteArray::fromHex("0102030405060708"));
    copy->getParameterSet().at(4)->setParameterBytes(bytes);
    copy->getParameterSet().at(4)->setDMXCount(12);
    copy->getPatchDevice().at(17)->setYokeStartAddress(401);
    // Proves the comparison sees these edits; without it, the check for no difference at the end
    // could pass on a comparison that notices nothing.
    QVERIFY(BusSettingsPacket::busSettingsDiffer(*copy, &live));

    const BusSettingsPacket::Result built = BusSettingsPacket::build(*copy);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    QVERIFY(SimCx::applyBusSettings(built.packet, state));

    Caldrix after;
    after.setProduct_type(QStringLiteral("OemQuvCaldrix"));
    QVERIFY(CxReply::decode(SimCx::encode(state), &after));
    QVERIFY(!BusSettingsPacket::busSettingsDiffer(*copy, &after));
    // Read directly, not through busSettingsDiffer: with seed 1 the start must come back as 5. TSL
    // and the set's name were not edited and must survive the trip.
    QCOMPARE(after.getDMX_Start(), dmxStart);
    QCOMPARE(after.getParameterSet().at(4)->getParameterBytes().left(8), QByteArray::fromHex("0102030405060708"));
    QCOMPARE(after.getTSL(), copy->getTSL());
    QCOMPARE(after.getParameterSet().at(4)->getName(), copy->getParameterSet().at(4)->getName());
}

QTEST_GUILESS_MAIN(TestBusRoundTrip)
#include "test_bus_roundtrip.moc"
