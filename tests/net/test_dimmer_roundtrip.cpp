// The dimmer settings packet through the simulated dimmer's own reader and
// back through the program's "QUV-DimReply" decoder: after the packet the
// dimmer reports what the copy holds. No sockets.
#include "model/devices/clone.h"
#include "model/wire/dimreply.h"
#include "model/devices/products.h"
#include "sim/dim_encoder.h"
#include "sim/replystates.h"
#include "transfer/core/dimmersettingspacket.h"

#include <QtTest>

#include <memory>

class TestDimmerRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
};

void TestDimmerRoundTrip::roundTrip_data()
{
    QTest::addColumn<int>("seed");
    QTest::addColumn<bool>("joinDmx");
    for (int seed : {0, 1, 2}) {
        QTest::addRow("seed %d", seed) << seed << false;
        QTest::addRow("seed %d joined", seed) << seed << true;
    }
}

void TestDimmerRoundTrip::roundTrip()
{
    QFETCH(int, seed);
    QFETCH(bool, joinDmx);
    DravinFields state = SimReplyStates::dimmer(seed);
    Dravin live;
    live.setProduct_type(QStringLiteral("OemQuvDravin"));
    QVERIFY(DimReply::decode(SimDim::encode(state), &live));

    std::unique_ptr<Device> copyObject(cloneDevice(&live));
    auto *copy = qobject_cast<Dravin *>(copyObject.get());
    copy->setDim_type(QStringLiteral("WM 12x 5kW"));
    copy->setSync_Time(75);
    copy->setJit_Time(12);
    copy->setMax_Current2(17);
    copy->setJoin_DMX(joinDmx ? 1 : 0);
    DimmerSetup *ch = copy->getDimmerSetup().at(joinDmx ? 0 : 6);
    ch->setDMX_Addr(321);
    ch->setDim_Curve(QStringLiteral("S-Law"));
    ch->setFade_In(QStringLiteral("0,3 s"));
    ch->setMode_Dim(1);
    ch->setSwitch_Lvl(77);
    copy->getRelaySetup().at(2)->setBackup_Lvl(1);
    copy->getOptRelaySetup().at(1)->setDMX_Addr(512);
    QVERIFY(DimmerSettingsPacket::dimmerSettingsDiffer(*copy, &live));

    const DimmerSettingsPacket::Result built = DimmerSettingsPacket::build(*copy);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    QVERIFY(SimDim::applySettings(built.packet, state));
    if (joinDmx) {
        // The dimmer keeps no address for joined channels: it follows the
        // first channel, so the copy's later addresses are not carried.
        for (int j = 1; j < 24; ++j) {
            copy->getDimmerSetup().at(j)->setDMX_Addr(0);
            copy->getRelaySetup().at(j)->setDMX_Addr(0);
        }
    }
    // The dimmer flag of the settings packet is not part of this packet.
    state.setJoin_DMX(copy->getJoin_DMX());

    Dravin after;
    after.setProduct_type(QStringLiteral("OemQuvDravin"));
    after.setDravinFields(live.dravinFields());
    QVERIFY(DimReply::decode(SimDim::encode(state), &after));
    after.setJoin_DMX(copy->getJoin_DMX());
    QVERIFY(!DimmerSettingsPacket::dimmerSettingsDiffer(*copy, &after));
    QCOMPARE(after.getDim_type(), QStringLiteral("WM 12x 5kW"));
    QCOMPARE(after.getSync_Time(), 75);
    QCOMPARE(after.getDimmerSetup().at(joinDmx ? 0 : 6)->getDim_Curve(), QStringLiteral("S-Law"));
}

QTEST_GUILESS_MAIN(TestDimmerRoundTrip)
#include "test_dimmer_roundtrip.moc"
