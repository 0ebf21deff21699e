// Values compared at the field's width: an older file's unsigned spelling of
// a field the device now reports signed (a rail controller's device count
// "134" for -122) is the byte the device holds, so compare mode shows no
// difference and nothing stays pending; a value the field cannot hold is
// judged as the nearest value the packet sends. A value of other bits still
// differs.
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "transfer/core/bussettingspacket.h"
#include "transfer/core/configcompare.h"
#include "transfer/core/dimmersettingspacket.h"
#include "transfer/core/portsettingspacket.h"
#include "transfer/core/settingsdiffer.h"

#include <QtTest>

#include <functional>
#include <memory>

using Mutate = std::function<void(Device &copy, Device &device)>;
using Make = std::function<std::unique_ptr<Device>()>;
// Qt Test keeps row values in QVariant, so both function types need a metatype. The macro
// specialises a Qt template and must therefore stand at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(Mutate)
Q_DECLARE_METATYPE(Make)

namespace {

// The cast result is dereferenced without a check, so T must be the device's own class or one of
// its bases; anything else would dereference null.
template <typename T>
T &as(Device &d)
{
    return *qobject_cast<T *>(&d);
}

// A device of the product, decoded (its replies read).
template <typename T>
std::unique_ptr<Device> product(const char *type, float firmware, const char *software = "")
{
    auto d = std::make_unique<T>();
    d->setProduct_type(QString::fromLatin1(type));
    d->setIP(QStringLiteral("127.0.5.3"));
    d->setMAC(QStringLiteral("02:00:00:00:05:03"));
    d->setFirmware_vers(firmware);
    // The info is changed in a local variable and has to be handed back with setDeviceInfo,
    // otherwise the software version and date would stay out of the device.
    DeviceInfo info = d->getDeviceInfo();
    info.setSoftware_ver(QString::fromLatin1(software));
    info.setSoftware_date(QDateTime(QDate(2019, 3, 1), QTime(10, 0)));
    d->setDeviceInfo(info);
    d->setQuvReply_decoded(1);
    d->setQnrm_decoded(1);
    d->setDim_decoded(1);
    d->setCx_decoded(1);
    // The branch is discarded at compile time for the other products, so T needs these dimmer
    // setters only when it is Dravin.
    if constexpr (std::is_same_v<T, Dravin>) {
        d->setDim_type(QStringLiteral("WM 24x 3kW"));
        d->resizeDimmerSetup(24);
        d->resizeRelaySetup(24);
        d->resizeOptRelaySetup(3);
    }
    return d;
}

std::unique_ptr<Device> controller() { return product<Caldrix>("OemQuvCaldrix", 1.20f); }
// The third-generation four-port node: its settings packet goes on a
// difference.
std::unique_ptr<Device> fourPort120()
{
    std::unique_ptr<Device> d = product<Quennic3>("OemQuennic", 1.20f);
    d->setRevision(QStringLiteral("6.1"));
    return d;
}
// The dimmer gets its type and setup sizes in the template above, before any row changes it.
std::unique_ptr<Device> dimmer() { return product<Dravin>("OemQuvDravin", 1.30f); }
std::unique_ptr<Device> railMount() { return product<QuennicRM>("OemZunTrelvonet", 2.05f, "2.05 Trelvonet"); }

} // namespace

class TestFieldWidth : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the two slots by name: compared_data runs first, then compared once for each
    // row it added.
    void compared_data();
    void compared();
};

void TestFieldWidth::compared_data()
{
    // A row carries a factory instead of a device, because a unique_ptr cannot be copied into a
    // row. Each run thus builds its own device and no row sees another's changes.
    QTest::addColumn<Make>("make");
    QTest::addColumn<Mutate>("mutate");
    // The compare-mode rows that differ; empty: the bytes are the same.
    QTest::addColumn<QStringList>("rows");

    // In eight bits 134 and -122 are both 0x86 (134 - 256 = -122), so no row may differ.
    QTest::newRow("device count 134 for -122") << Make(controller) << Mutate([](Device &c, Device &d) {
        as<Caldrix>(c).setSlaveCount(134);
        as<Caldrix>(d).setSlaveCount(-122);
    }) << QStringList{};
    // The counterpart: dropping the sign gives 122, which is 0x7A and not 0x86. This guards
    // against a comparison by magnitude.
    QTest::newRow("device count 122 for -122") << Make(controller) << Mutate([](Device &c, Device &d) {
        as<Caldrix>(c).setSlaveCount(122);
        as<Caldrix>(d).setSlaveCount(-122);
    }) << QStringList{"SlaveDevice count"};
    QTest::newRow("yoke and DMX addressing 255 for -1") << Make(controller) << Mutate([](Device &c, Device &d) {
        // The setters share one signature, so the list has a single member pointer type and one
        // loop can write them all. 255 and -1 are both 0xFF.
        for (auto set : {&Caldrix::setYoke_Start, &Caldrix::setYoke_Axis, &Caldrix::setDMX_Start, &Caldrix::setDMX_Channel,
                         &Caldrix::setMA_Buffer}) {
            (as<Caldrix>(c).*set)(255);
            (as<Caldrix>(d).*set)(-1);
        }
    }) << QStringList{};
    QTest::newRow("patch device fields 200 for -56") << Make(controller) << Mutate([](Device &c, Device &d) {
        // Both sides get the same count, so the count itself adds no difference; the loop then
        // changes only the second patch device. 200 and -56 share the byte 0xC8.
        as<Caldrix>(c).setSlaveCount(2);
        as<Caldrix>(d).setSlaveCount(2);
        for (auto set : {&PatchDevice::setParam_Set, &PatchDevice::setYokeBuffer, &PatchDevice::setExtraCh_Buffer,
                         &PatchDevice::setExtraChannelCount, &PatchDevice::setIO_Type}) {
            (as<Caldrix>(c).getPatchDevice().at(1)->*set)(200);
            (as<Caldrix>(d).getPatchDevice().at(1)->*set)(-56);
        }
    }) << QStringList{};
    QTest::newRow("parameter set channel count 200 for -56") << Make(controller) << Mutate([](Device &c, Device &d) {
        as<Caldrix>(c).getParameterSet().at(4)->setDMXCount(200);
        as<Caldrix>(d).getParameterSet().at(4)->setDMXCount(-56);
    }) << QStringList{};
    QTest::newRow("Art-Net net 200 for -56") << Make(fourPort120) << Mutate([](Device &c, Device &d) {
        // The device built here is a Quennic3; the unchecked cast to Quennic relies on that class
        // being its base.
        as<Quennic>(c).setArtnet3_net(200);
        as<Quennic>(d).setArtnet3_net(-56);
    }) << QStringList{};
    QTest::newRow("dimmer current per cube 200 for -56") << Make(dimmer) << Mutate([](Device &c, Device &d) {
        as<Dravin>(c).setMax_CurPerCube(200);
        as<Dravin>(d).setMax_CurPerCube(-56);
    }) << QStringList{};
    QTest::newRow("port time-outs 200 for -56") << Make(railMount) << Mutate([](Device &c, Device &d) {
        // Both sides get the same port modes, so only the time-outs set afterwards are unequal in
        // value: the output time-out on one port, the input time-out on the next.
        for (Device *x : {&c, &d}) {
            as<QuennicRM>(*x).getPortConfig().at(1)->setPort_Conf(1);
            as<QuennicRM>(*x).getPortConfig().at(2)->setPort_Conf(3);
        }
        as<QuennicRM>(c).getPortConfig().at(1)->setOut_Timeout(200);
        as<QuennicRM>(d).getPortConfig().at(1)->setOut_Timeout(-56);
        as<QuennicRM>(c).getPortConfig().at(2)->setIn_Timeout(200);
        as<QuennicRM>(d).getPortConfig().at(2)->setIn_Timeout(-56);
    }) << QStringList{};
    QTest::newRow("port time-out 100 for -56") << Make(railMount) << Mutate([](Device &c, Device &d) {
        for (Device *x : {&c, &d})
            as<QuennicRM>(*x).getPortConfig().at(1)->setPort_Conf(1);
        as<QuennicRM>(c).getPortConfig().at(1)->setOut_Timeout(100);
        // 100 is 0x64 while -56 is 0xC8, so this stays a real difference. The expected row says
        // Port2 for index 1, as its label counts from one.
        as<QuennicRM>(d).getPortConfig().at(1)->setOut_Timeout(-56);
    }) << QStringList{"Port2 OUT-Timeout"};
    // Firmware 1.20 takes break and MAB in µs in 16 bits: 602370 µs goes as
    // 65535 µs, the time the device then reports.
    QTest::newRow("break 602370 µs on a device holding 65535 µs") << Make(fourPort120) << Mutate([](Device &c, Device &d) {
        as<Quennic>(c).setBreaktime(602370);
        as<Quennic>(d).setBreaktime(65535);
        as<Quennic>(c).setMAB(602370);
        as<Quennic>(d).setMAB(65535);
    }) << QStringList{};
    // 12546 is what remains of 602370 when only the low 16 bits are kept (602370 - 9 * 65536). The
    // expected difference shows that an oversized time is held at 65535 and does not wrap round.
    QTest::newRow("break 602370 µs on a device holding 12546 µs") << Make(fourPort120) << Mutate([](Device &c, Device &d) {
        as<Quennic>(c).setBreaktime(602370);
        as<Quennic>(d).setBreaktime(12546);
    }) << QStringList{"Break length"};
}

// Compare mode's rows, the pending test and every packet's change test
// judge the field as the packet carries it.
void TestFieldWidth::compared()
{
    QFETCH(Make, make);
    QFETCH(Mutate, mutate);
    QFETCH(QStringList, rows);
    std::unique_ptr<Device> copy = make();
    // The clone is taken before the mutation, so the two sides can differ only in what the row
    // sets. The unique_ptr takes over the raw pointer.
    std::unique_ptr<Device> device(cloneDevice(copy.get()));
    mutate(*copy, *device);
    // The whole list is compared, so an additional row or another order fails as well.
    QCOMPARE(ConfigCompare::differences(*copy, *device, true), rows);
    const bool differs = !rows.isEmpty();
    QCOMPARE(ConfigCompare::holdsChange(*copy, *device), differs);
    // The chain stops at the first packet that reports a change. A row without differences
    // therefore needs all four tests to say no, while a differing row needs just one yes,
    // whichever packet carries the field.
    const bool packetsDiffer = SettingsPacket::settingsDiffer(*copy, device.get())
                            || PortSettingsPacket::portsDiffer(*copy, device.get())
                            || DimmerSettingsPacket::dimmerSettingsDiffer(*copy, device.get())
                            || BusSettingsPacket::busSettingsDiffer(*copy, device.get());
    QCOMPARE(packetsDiffer, differs);
}

QTEST_GUILESS_MAIN(TestFieldWidth)
#include "test_fieldwidth.moc"
