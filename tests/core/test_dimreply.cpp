/*
 * Checks the decoder that copies a dimmer's binary reply into a device object. The tests build a
 * reply of chosen length, write numbers at fixed byte offsets with put8 and put16, call
 * DimReply::decode() and compare the fields. The length decides how far decoding goes, from
 * nothing through the power stage type and the mains values to the channel and relay records.
 * Codes outside the tables leave the old text in place, which is why some tests first store the
 * word "before". Two small helpers turn a channel or optional relay number into its byte position.
 */
#include "devicehelpers.h"
#include "replybytes.h"

#include "model/wire/dimreply.h"

#include <QtTest>

#include <memory>

using namespace ReplyBytes;

namespace {

// Both the class and the product name matter: otherDevices() shows that decoding changes nothing
// if either one is wrong.
std::unique_ptr<Dravin> makeDimmer()
{
    auto d = std::make_unique<Dravin>();
    d->setProduct_type(QStringLiteral("OemQuvDravin"));
    return d;
}

QByteArray reply(int length)
{
    return datagram(DimReply::OpCode, length);
}

// Start of channel k's record, counted from 0, so the last channel is 23. The tests add the
// field's byte position within the record to it.
int channelBase(int k)
{
    return DimReply::ChannelOffset + k * DimReply::ChannelRecordSize;
}

int optBase(int k)
{
    return DimReply::OptRelayOffset + k * DimReply::OptRelayRecordSize;
}

} // namespace

class TestDimReply : public QObject
{
    Q_OBJECT
private slots:
    void powerStage_data();
    void powerStage();
    void stages_data();
    void stages();
    void mainsFields();
    void conversions_data();
    void conversions();
    void channelRecord();
    void codedTexts_data();
    void codedTexts();
    void channelLists_data();
    void channelLists();
    void optionalRelays();
    void otherDevices_data();
    void otherDevices();
};

void TestDimReply::powerStage_data()
{
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("low");
    QTest::addColumn<QString>("expected"); // empty: unchanged

    QTest::newRow("00 00") << 0x00 << 0x00 << "1x 2,5kW";
    QTest::newRow("00 01") << 0x00 << 0x01 << "1x 3kW";
    QTest::newRow("00 03") << 0x00 << 0x03 << "2x 3kW";
    QTest::newRow("00 0F") << 0x00 << 0x0F << "4x 3kW";
    QTest::newRow("00 3F") << 0x00 << 0x3F << "6x 3kW";
    QTest::newRow("00 41") << 0x00 << 0x41 << "1x 5kW";
    // The low byte can be enough: 43 gives this text with 7E in front, and CF gives the same for
    // 00 and FF. Yet 03 CF is a different type, so that pair has to be recognised before a general
    // rule for CF.
    QTest::newRow("7E 43") << 0x7E << 0x43 << "2x 3kW 1x 5kW";
    QTest::newRow("05 C3") << 0x05 << 0xC3 << "2x 5kW";
    QTest::newRow("00 CF") << 0x00 << 0xCF << "4x 3kW 2x 5kW";
    QTest::newRow("FF CF") << 0xFF << 0xCF << "4x 3kW 2x 5kW";
    QTest::newRow("03 CF") << 0x03 << 0xCF << "4x 5kW";
    QTest::newRow("01 FF") << 0x01 << 0xFF << "6x 3kW 3x 5kW";
    QTest::newRow("0F FF") << 0x0F << 0xFF << "6x 5kW";
    QTest::newRow("10 3F") << 0x10 << 0x3F << "WM 6x 5kW";
    QTest::newRow("1F FF") << 0x1F << 0xFF << "WM 12x 5kW";
    QTest::newRow("20 3F") << 0x20 << 0x3F << "WM 18x 3kW";
    QTest::newRow("2F FF") << 0x2F << 0xFF << "WM 24x 3kW";
    // Unlisted pairs. 41 is known with 00 in front but not with 01, and FF with 01 but not with
    // 02, so the low byte alone is not enough there.
    QTest::newRow("00 07") << 0x00 << 0x07 << QString();
    QTest::newRow("01 41") << 0x01 << 0x41 << QString();
    QTest::newRow("02 FF") << 0x02 << 0xFF << QString();
    QTest::newRow("11 3F") << 0x11 << 0x3F << QString();
}

void TestDimReply::powerStage()
{
    QFETCH(int, high);
    QFETCH(int, low);
    QFETCH(QString, expected);

    auto d = makeDimmer();
    d->setDim_type(QStringLiteral("before"));
    // 18 bytes is the shortest reply that carries the type, in bytes 16 and 17.
    QByteArray bytes = reply(18);
    put8(bytes, 16, high);
    put8(bytes, 17, low);
    DimReply::decode(bytes, d.get());
    QCOMPARE(d->getDim_type(), expected.isEmpty() ? QStringLiteral("before") : expected);
}

void TestDimReply::stages_data()
{
    // The lengths sit on both sides of a step: 18 for the type, 76 for mains values with two
    // currents, 78 for the third current, 1096 for the channels. A length in between, such as 77,
    // gives what the step before it gave.
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("dimType");
    QTest::addColumn<bool>("mains");
    QTest::addColumn<bool>("thirdCurrent");
    QTest::addColumn<bool>("channels");

    QTest::newRow("17") << 17 << false << false << false << false;
    QTest::newRow("18") << 18 << true << false << false << false;
    QTest::newRow("50") << 50 << true << false << false << false;
    QTest::newRow("75") << 75 << true << false << false << false;
    QTest::newRow("76") << 76 << true << true << false << false;
    QTest::newRow("77") << 77 << true << true << false << false;
    QTest::newRow("78") << 78 << true << true << true << false;
    QTest::newRow("100") << 100 << true << true << true << false;
    QTest::newRow("1095") << 1095 << true << true << true << false;
    QTest::newRow("1096") << 1096 << true << true << true << true;
}

void TestDimReply::stages()
{
    QFETCH(int, length);
    QFETCH(bool, dimType);
    QFETCH(bool, mains);
    QFETCH(bool, thirdCurrent);
    QFETCH(bool, channels);

    auto d = makeDimmer();
    // Decoding replaces this text only when the channel records are there, so a shorter reply must
    // leave it.
    d->setReply_type(QStringLiteral("QUV-Reply"));
    // Kept for the 17-byte row, where the fields must stay as they were.
    std::unique_ptr<Device> before(cloneDevice(d.get()));

    // Everything the reply could carry, cut to the length under test.
    QByteArray full = reply(1200);
    put8(full, 16, 0x0F);
    put8(full, 17, 0xFF);
    put16(full, 18, 7);     // Phase_con1
    // 1, 2 and 4 let the sum tell which currents went in: 3 with the first two, 7 with the third
    // as well.
    put16(full, 72, 1);     // currents
    put16(full, 74, 2);
    put16(full, 76, 4);
    // The last channel and the last optional relay, so a loop that stopped early would be noticed.
    put16(full, channelBase(23), 501);
    put16(full, optBase(2) + 8, 9);
    DimReply::decode(full.left(length), d.get());

    QCOMPARE(d->getDim_type() == QLatin1String("6x 5kW"), dimType);
    QCOMPARE(d->getPhase_con1() == 7, mains);
    if (mains)
        QCOMPARE(d->getCurrent_NowAll(), thirdCurrent ? 7.0f : 3.0f);
    QCOMPARE(d->getDimmerSetup().size() == 24, channels);
    QCOMPARE(d->getReply_type(), channels ? QStringLiteral("QUV-DimReply") : QStringLiteral("QUV-Reply"));
    if (channels) {
        QCOMPARE(d->getDimmerSetup().at(23)->getDMX_Addr(), 501);
        QCOMPARE(d->getOptRelaySetup().at(2)->getOut_Current(), 9.0f);
    }
    if (!dimType)
        QVERIFY(DeviceHelpers::sameFields(before.get(), d.get()));
}

void TestDimReply::mainsFields()
{
    auto d = makeDimmer();
    QByteArray bytes = reply(100);
    // High bits are set to show which words are unsigned: FFFE must not turn into -2, nor FFFF at
    // 40 and 8000 at 52 into negative numbers.
    put16(bytes, 18, 0xFFFE);
    put16(bytes, 20, 2);
    put16(bytes, 22, 3);
    put16(bytes, 26, 230);
    put8(bytes, 32, 16);
    put8(bytes, 33, 17);
    put8(bytes, 34, 0xFF);
    put8(bytes, 35, 63);
    put16(bytes, 36, 1000);
    put16(bytes, 38, 1001);
    put16(bytes, 40, 0xFFFF);
    put8(bytes, 42, 0xA5);
    put8(bytes, 43, 0x5A);
    // Read as signed: 246 - 256 = -10. The FF at offset 34 is unsigned and stays 255.
    put8(bytes, 44, 0xF6);   // -10
    put8(bytes, 45, 1);
    put16(bytes, 50, 300);
    put16(bytes, 52, 0x8000);
    put16(bytes, 60, 2305);
    put16(bytes, 62, 2299);
    // Whole-number division by 10 loses the rest: 2305 gives 230 and 9 gives 0. Frequencies keep
    // theirs: 49990 gives 49.99.
    put16(bytes, 64, 9);
    put16(bytes, 66, 50000);
    put16(bytes, 68, 49990);
    put16(bytes, 70, 60000);
    DimReply::decode(bytes, d.get());

    QCOMPARE(d->getPhase_con1(), quint16(0xFFFE));
    QCOMPARE(d->getPhase_con2(), quint16(2));
    QCOMPARE(d->getPhase_con3(), quint16(3));
    QCOMPARE(d->getVoltage_nom(), 230);
    QCOMPARE(d->getMax_Current1(), 16);
    QCOMPARE(d->getMax_Current2(), 17);
    QCOMPARE(d->getMax_Current3(), 255);
    QCOMPARE(d->getMax_Current(), 63);
    QCOMPARE(d->getVoltage_calib1(), 1000);
    QCOMPARE(d->getVoltage_calib2(), 1001);
    QCOMPARE(d->getVoltage_calib3(), 65535);
    QCOMPARE(d->getFailmask(), quint8(0xA5));
    QCOMPARE(d->getFailinvert(), quint8(0x5A));
    QCOMPARE(d->getMax_CurPerCube(), -10);
    QCOMPARE(d->getOffset(), quint8(1));
    // Bytes 46 to 49 are not written above. Zero there means 175 - 0 / 5 = 175 for sync and 0 for
    // jitter.
    QCOMPARE(d->getSync_Time(), 175);
    QCOMPARE(d->getJit_Time(), 0);
    QCOMPARE(d->getBypass_Time(), 300);
    QCOMPARE(d->getBypass_lvl(), 0x8000);
    // Whole tenths: 2305 is 230.0, 2299 is 229.0.
    QCOMPARE(d->getVoltage_Now1(), 230.0f);
    QCOMPARE(d->getVoltage_Now2(), 229.0f);
    QCOMPARE(d->getVoltage_Now3(), 0.0f);
    QCOMPARE(d->getFreq_Now1(), 50.0f);
    QCOMPARE(d->getFreq_Now2(), 49990 / 1000.0f);
    QCOMPARE(d->getFreq_Now3(), 60.0f);
}

void TestDimReply::conversions_data()
{
    QTest::addColumn<int>("offsetByte");
    QTest::addColumn<int>("sync");
    QTest::addColumn<int>("jitter");
    QTest::addColumn<int>("c1");
    QTest::addColumn<int>("c2");
    QTest::addColumn<int>("c3");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("syncTime");
    QTest::addColumn<int>("jitTime");
    QTest::addColumn<float>("currentAll");

    // Sync is 175 - word / 5 in whole numbers: 100 gives 155, 1100 gives -45, and 4 still gives
    // 175. Jitter is word / 5, so 9 gives 1. The offset byte gives 1 for 1, but 0 for 2 and for
    // FF.
    QTest::newRow("sync 100") << 1 << 100 << 0 << 0 << 0 << 0 << 1 << 155 << 0 << 0.0f;
    QTest::newRow("sync 1100") << 2 << 1100 << 4 << 1 << 2 << 3 << 0 << -45 << 0 << 6.0f;
    QTest::newRow("sync 65535") << 0xFF << 65535 << 65535 << 0 << 0 << 0 << 0 << 175 - 13107 << 13107 << 0.0f;
    // The current sum is kept in 16 bits: 65535 + 1 is 65536 and becomes 0. In the next row 65535
    // + 65535 + 3 = 131073 becomes 1, after taking away 2 * 65536.
    QTest::newRow("currents wrap to 0") << 0 << 875 << 25 << 0xFFFF << 1 << 0 << 0 << 0 << 5 << 0.0f;
    QTest::newRow("currents wrap") << 0 << 4 << 9 << 0xFFFF << 0xFFFF << 3 << 0 << 175 << 1 << 1.0f;
}

void TestDimReply::conversions()
{
    QFETCH(int, offsetByte);
    QFETCH(int, sync);
    QFETCH(int, jitter);
    QFETCH(int, c1);
    QFETCH(int, c2);
    QFETCH(int, c3);

    auto d = makeDimmer();
    QByteArray bytes = reply(78);
    put8(bytes, 45, offsetByte);
    put16(bytes, 46, sync);
    put16(bytes, 48, jitter);
    put16(bytes, 72, c1);
    put16(bytes, 74, c2);
    put16(bytes, 76, c3);
    DimReply::decode(bytes, d.get());

    QTEST(int(d->getOffset()), "offset");
    QTEST(d->getSync_Time(), "syncTime");
    QTEST(d->getJit_Time(), "jitTime");
    QTEST(d->getCurrent_NowAll(), "currentAll");
}

void TestDimReply::channelRecord()
{
    auto d = makeDimmer();
    QByteArray bytes = reply(DimReply::ChannelsLength);
    // The last record, so an error in the record size would add up over 23 records and miss these
    // bytes.
    const int b = channelBase(23);
    put16(bytes, b + 0, 512);      // dimmer DMX_Addr
    put16(bytes, b + 2, 0xFFFF);   // relay DMX_Addr
    put8(bytes, b + 6, 0x80);      // Mode_Dim
    put8(bytes, b + 7, 14);        // curve
    put8(bytes, b + 8, 200);       // dimmer Switch_Lvl
    put8(bytes, b + 9, 201);       // relay Switch_Lvl
    put8(bytes, b + 10, 5);
    put8(bytes, b + 11, 250);
    put8(bytes, b + 12, 19);       // fade in "1 s"
    put8(bytes, b + 13, 37);       // fade out "100 s"
    put8(bytes, b + 14, 128);
    put8(bytes, b + 15, 255);
    // 0x35 has bits 0, 2, 4 and 5 set and bit 1 clear; bit 1 is the bypass, as the second decode
    // with 0x02 shows.
    put8(bytes, b + 16, 0x35);     // baseload, priority, 16 bit, relay backup
    // A signed byte: 156 - 256 = -100. Bytes 27 and 29 of the record stay unsigned.
    put8(bytes, b + 18, 0x9C);     // -100
    put16(bytes, b + 20, 1234);
    put8(bytes, b + 27, 0x81);
    put8(bytes, b + 28, 30);
    put8(bytes, b + 29, 0xFE);
    put16(bytes, b + 30, 65);
    put16(bytes, b + 32, 0xFFFF);
    put16(bytes, b + 34, 16);
    DimReply::decode(bytes, d.get());

    // Taken once and read again after the second decode: records that exist are refilled, not
    // replaced, so the pointers stay good.
    const DimmerSetup *dim = d->getDimmerSetup().at(23);
    const RelaySetup *relay = d->getRelaySetup().at(23);
    QCOMPARE(dim->getDMX_Addr(), 512);
    QCOMPARE(relay->getDMX_Addr(), 65535);
    QCOMPARE(dim->getMode_Dim(), quint8(1));
    QCOMPARE(dim->getDim_Curve(), QStringLiteral("LED 10W"));
    QCOMPARE(dim->getSwitch_Lvl(), 200);
    QCOMPARE(relay->getSwitch_Lvl(), 201);
    QCOMPARE(dim->getMin_Lvl(), 5);
    QCOMPARE(dim->getMax_Lvl(), 250);
    QCOMPARE(dim->getFade_In(), QStringLiteral("1 s"));
    QCOMPARE(dim->getFade_Out(), QStringLiteral("100 s"));
    QCOMPARE(dim->getBackup_Lvl(), 128);
    QCOMPARE(dim->getManual_Lvl(), 255);
    QCOMPARE(dim->getBaseload(), quint8(1));
    QCOMPARE(dim->getBypass(), quint8(0));
    QCOMPARE(dim->getPriority(), quint8(1));
    QCOMPARE(dim->getFlag16Bit(), quint8(1));
    QCOMPARE(relay->getBackup_Lvl(), quint8(1));
    QCOMPARE(dim->getIOffset(), -100);
    QCOMPARE(dim->getPWM(), 1234);
    QCOMPARE(dim->getDimctrl_msg(), quint8(0x81));
    QCOMPARE(dim->getCur_Reduct(), 30);
    QCOMPARE(dim->getDimctrl_fail(), quint8(0xFE));
    QCOMPARE(dim->getCubetemp(), 65.0f);
    QCOMPARE(dim->getCurrent_Out(), 65535);
    QCOMPARE(relay->getOut_Current(), 16.0f);

    // Flags are written both ways.
    put8(bytes, b + 16, 0x02);
    put8(bytes, b + 6, 0);
    DimReply::decode(bytes, d.get());
    QCOMPARE(dim->getBaseload(), quint8(0));
    QCOMPARE(dim->getBypass(), quint8(1));
    QCOMPARE(dim->getFlag16Bit(), quint8(0));
    QCOMPARE(relay->getBackup_Lvl(), quint8(0));
    QCOMPARE(dim->getMode_Dim(), quint8(0));
}

void TestDimReply::codedTexts_data()
{
    QTest::addColumn<int>("curve");
    QTest::addColumn<int>("fade");
    QTest::addColumn<QString>("curveText"); // empty: unchanged
    QTest::addColumn<QString>("fadeText");

    // Curve codes run up to 15 and fade codes up to 37, which channelRecord() uses for 100 s; 16
    // and 38 are the first ones without a text.
    QTest::newRow("0 0") << 0 << 0 << "Linear" << "0";
    QTest::newRow("3 9") << 3 << 9 << "TV/BBC" << "90 ms";
    QTest::newRow("15 10") << 15 << 10 << "LED 3W" << "0,1 s";
    QTest::newRow("12 36") << 12 << 36 << "Ostrel" << "90 s";
    QTest::newRow("16 38") << 16 << 38 << QString() << QString();
    QTest::newRow("255 255") << 0xFF << 0xFF << QString() << QString();
    QTest::newRow("128 100") << 0x80 << 100 << QString() << QString();
}

void TestDimReply::codedTexts()
{
    QFETCH(int, curve);
    QFETCH(int, fade);
    QFETCH(QString, curveText);
    QFETCH(QString, fadeText);

    auto d = makeDimmer();
    d->resizeDimmerSetup(24);
    for (DimmerSetup *s : d->getDimmerSetup()) {
        s->setDim_Curve(QStringLiteral("before"));
        s->setFade_In(QStringLiteral("before"));
        s->setFade_Out(QStringLiteral("before"));
    }
    QByteArray bytes = reply(DimReply::ChannelsLength);
    for (int k = 0; k < 24; ++k) {
        put8(bytes, channelBase(k) + 7, curve);
        put8(bytes, channelBase(k) + 12, fade);
        put8(bytes, channelBase(k) + 13, fade);
    }
    DimReply::decode(bytes, d.get());

    const QString was = QStringLiteral("before");
    for (const DimmerSetup *s : d->getDimmerSetup()) {
        QCOMPARE(s->getDim_Curve(), curveText.isEmpty() ? was : curveText);
        QCOMPARE(s->getFade_In(), fadeText.isEmpty() ? was : fadeText);
        QCOMPARE(s->getFade_Out(), fadeText.isEmpty() ? was : fadeText);
    }
}

void TestDimReply::channelLists_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("optional");
    // The lists start empty, short, exact or too long and must come out with 24 channels and 3
    // optional relays.
    QTest::newRow("empty lists") << 0 << 0;
    QTest::newRow("short lists") << 5 << 1;
    QTest::newRow("exact") << 24 << 3;
    QTest::newRow("30 channels, 5 optional") << 30 << 5;
}

void TestDimReply::channelLists()
{
    QFETCH(int, channels);
    QFETCH(int, optional);

    auto d = makeDimmer();
    d->resizeDimmerSetup(channels);
    d->resizeRelaySetup(channels);
    d->resizeOptRelaySetup(optional);
    // The decode does not write this text for a channel's relay, so it shows whether the relay
    // object survived; the optional relays do get it from the reply.
    for (RelaySetup *r : d->getRelaySetup())
        r->setDimctrl_Fail(QStringLiteral("kept"));
    // Pointer copies for comparing identity. Records beyond the 24th may be gone after the decode,
    // so these entries are compared and not followed.
    const QList<DimmerSetup *> oldDims = d->getDimmerSetup();
    const QList<RelaySetup *> oldRelays = d->getRelaySetup();
    const QList<RelaySetup *> oldOpt = d->getOptRelaySetup();

    // Codes outside the tables, so new records keep their defaults there.
    QByteArray bytes = reply(DimReply::ChannelsLength);
    for (int k = 0; k < 24; ++k) {
        put8(bytes, channelBase(k) + 7, 0xFF);
        put8(bytes, channelBase(k) + 12, 99);
        put16(bytes, channelBase(k), k + 1);
    }
    DimReply::decode(bytes, d.get());

    const QList<DimmerSetup *> dims = d->getDimmerSetup();
    const QList<RelaySetup *> relays = d->getRelaySetup();
    QCOMPARE(dims.size(), 24);
    QCOMPARE(relays.size(), 24);
    QCOMPARE(d->getOptRelaySetup().size(), 3);
    for (int k = 0; k < 24; ++k) {
        QCOMPARE(dims.at(k)->getDMX_Addr(), k + 1);
        if (k < channels) {
            QCOMPARE(dims.at(k), oldDims.at(k));
            QCOMPARE(relays.at(k), oldRelays.at(k));
            QCOMPARE(relays.at(k)->getDimctrl_Fail(), QStringLiteral("kept"));
        } else {
            // A record added by the decode keeps a new object's defaults where the reply gives no
            // known code.
            QCOMPARE(dims.at(k)->getDim_Curve(), DimmerSetup().getDim_Curve());
            QCOMPARE(dims.at(k)->getFade_In(), DimmerSetup().getFade_In());
            QCOMPARE(relays.at(k)->getDimctrl_Fail(), RelaySetup().getDimctrl_Fail());
        }
    }
    for (int k = 0; k < qMin(optional, 3); ++k)
        QCOMPARE(d->getOptRelaySetup().at(k), oldOpt.at(k));
    QVERIFY(DeviceHelpers::allDistinct(DeviceHelpers::records(d.get())));
}

void TestDimReply::optionalRelays()
{
    auto d = makeDimmer();
    QByteArray bytes = reply(DimReply::ChannelsLength);
    // The first byte mixes flags and address: bit 7 is manual, bit 6 is backup, bits 0 and 1 are
    // the top of the address. C3 10 gives both flags and 3 * 256 + 16 = 784.
    put8(bytes, optBase(0), 0xC3);
    put8(bytes, optBase(0) + 1, 0x10);
    put16(bytes, optBase(0) + 2, 0xFFFF);
    put16(bytes, optBase(0) + 4, 16);
    put16(bytes, optBase(0) + 8, 3);
    // Stored as the decimal text of a signed byte, so FF becomes -1 and 7F becomes 127.
    put8(bytes, optBase(0) + 10, 0xFF);
    put8(bytes, optBase(1), 0x3C);      // no level bits, address bits 0
    put8(bytes, optBase(1) + 1, 0xFF);
    put8(bytes, optBase(1) + 10, 0x7F);
    put8(bytes, optBase(2), 0x41);
    put8(bytes, optBase(2) + 1, 0x00);
    DimReply::decode(bytes, d.get());

    const QList<RelaySetup *> opt = d->getOptRelaySetup();
    QCOMPARE(opt.at(0)->getDMX_Addr(), 784);
    QCOMPARE(opt.at(0)->getManual_Lvl(), quint8(1));
    QCOMPARE(opt.at(0)->getBackup_Lvl(), quint8(1));
    QCOMPARE(opt.at(0)->getSwitch_Lvl(), 65535);
    QCOMPARE(opt.at(0)->getMax_Current(), 16.0f);
    QCOMPARE(opt.at(0)->getOut_Current(), 3.0f);
    QCOMPARE(opt.at(0)->getDimctrl_Fail(), QStringLiteral("-1"));
    QCOMPARE(opt.at(1)->getDMX_Addr(), 255);
    QCOMPARE(opt.at(1)->getManual_Lvl(), quint8(0));
    QCOMPARE(opt.at(1)->getBackup_Lvl(), quint8(0));
    QCOMPARE(opt.at(1)->getDimctrl_Fail(), QStringLiteral("127"));
    QCOMPARE(opt.at(2)->getDMX_Addr(), 256);
    QCOMPARE(opt.at(2)->getManual_Lvl(), quint8(0));
    QCOMPARE(opt.at(2)->getBackup_Lvl(), quint8(1));
    QCOMPARE(opt.at(2)->getDimctrl_Fail(), QStringLiteral("0"));
}

void TestDimReply::otherDevices_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("product");
    // Product name and class have to agree: each of the first two rows has just one of them right.
    QTest::newRow("dimmer product, not promoted") << "Device" << "OemQuvDravin";
    QTest::newRow("dimmer class, other product") << "Dravin" << "OemQuennic";
    QTest::newRow("four-port node") << "Quennic" << "OemQuennic";
    QTest::newRow("rail controller") << "Caldrix" << "OemQuvCaldrix";
}

void TestDimReply::otherDevices()
{
    QFETCH(QString, className);
    QFETCH(QString, product);
    std::unique_ptr<Device> d(DeviceHelpers::make(className));
    d->setProduct_type(product);
    std::unique_ptr<Device> before(cloneDevice(d.get()));
    QByteArray bytes = reply(1200);
    // These values would give a dimmer a type and a phase value, so an unchanged device means the
    // reply was ignored.
    put8(bytes, 17, 0x01);
    put16(bytes, 18, 5);
    DimReply::decode(bytes, d.get());
    QVERIFY(DeviceHelpers::sameFields(before.get(), d.get()));
    // A null device is allowed: the call has to return, and there is nothing to compare
    // afterwards.
    DimReply::decode(bytes, nullptr);
}

QTEST_GUILESS_MAIN(TestDimReply)
#include "test_dimreply.moc"
