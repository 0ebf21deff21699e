// A value a device's field cannot hold goes out as the nearest value the
// field holds, never cut to the field's bits, and the Update's log names the
// setting and what went. Every number field of the settings, port, dimmer
// and bus packets, byte by byte; a value that is the field's bits in either
// reading (an older file's unsigned spelling of a field now read signed)
// goes as those bits.
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "transfer/core/bussettingspacket.h"
#include "transfer/core/dimmersettingspacket.h"
#include "transfer/core/portsettingspacket.h"
#include "transfer/core/settingspacket.h"
#include "transfer/core/transferplan.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Chooses which packet builder a row of bytes() is checked against. The row also brings a Make
// that creates the device, a Setup that puts one value out of range or on its edge, and the offset
// and bytes expected. named() does not use this type: it goes through the transfer plan, which
// decides itself what to build.
enum class Packet { Settings, Ports, Dimmer, Bus };

using Setup = std::function<void(Device &)>;

// Reads the device info, changes the copy and writes it back, so the info's other fields stay as
// they were. A null software leaves the version text untouched, while the date is set in either
// case, to 1 March of the year at 10:00.
void setSoftware(NetworkNode &n, const char *software, int year = 2019)
{
    DeviceInfo info = n.getDeviceInfo();
    if (software)
        info.setSoftware_ver(QString::fromLatin1(software));
    info.setSoftware_date(QDateTime(QDate(year, 3, 1), QTime(10, 0)));
    n.setDeviceInfo(info);
}

// A device of the product, as a decoded one holds its code texts.
template <typename T>
std::unique_ptr<Device> product(const char *type, float firmware, const char *software = nullptr)
{
    // Built as the concrete T, because the calls below need its own setters, and handed out as a
    // Device. The unique_ptr to the base may delete it, since the classes descend from QObject,
    // whose destructor is virtual.
    auto d = std::make_unique<T>();
    d->setProduct_type(QString::fromLatin1(type));
    d->setIP(QStringLiteral("127.0.3.9"));
    d->setMAC(QStringLiteral("02:00:00:00:03:09"));
    d->setFirmware_vers(firmware);
    setSoftware(*d, software);
    // These settings are kept as texts, not numbers, so a test device needs texts here as a
    // decoded one would have.
    d->setIPmode(QStringLiteral("Manual"));
    d->setScreentimeout(QStringLiteral("1min"));
    d->setMenutimeout(QStringLiteral("30s"));
    // Has to be if constexpr: the branch calls members of Dravin, and with a plain if the template
    // would have to compile them for the other products too.
    if constexpr (std::is_same_v<T, Dravin>) {
        d->setDim_type(QStringLiteral("WM 24x 3kW"));
        // The rows index into these lists, so the sizes are a precondition for them: three
        // optional relays make at(2), used in named_data(), the last valid entry.
        d->resizeDimmerSetup(24);
        d->resizeRelaySetup(24);
        d->resizeOptRelaySetup(3);
        d->setSync_Time(175);
    }
    if constexpr (std::is_same_v<T, Caldrix>) {
        // Done for each patch device, not just the first, as the rows reach for at(0) and for
        // at(3).
        for (PatchDevice *p : d->getPatchDevice())
            p->setTelescopeDiag(QStringLiteral("Datenaustausch"));
    }
    return d;
}

std::unique_ptr<Device> fourPort(float firmware) { return product<Quennic>("OemQuennic", firmware); }
std::unique_ptr<Device> supply(float firmware) { return product<QuennicPSU>("OemQuennicPsu", firmware); }
std::unique_ptr<Device> dimmer(float firmware) { return product<Dravin>("OemQuvDravin", firmware); }
// The software text stays at 2.05 whatever firmware is passed. The 1.50 and 2.05 devices of the
// port rows therefore differ in the firmware number alone, and that number decides between short
// and long port records.
std::unique_ptr<Device> railMount(float firmware) { return product<QuennicRM>("OemZunTrelvonet", firmware, "2.05 Trelvonet"); }
std::unique_ptr<Device> gateway() { return product<Brontel>("OemQuvBrontel", 1.90f, "1.90 Brontel"); }
std::unique_ptr<Device> controller() { return product<Caldrix>("OemQuvCaldrix", 1.20f); }

// Gives a Setup access to the concrete product. The cast yields null for another class and the
// result is dereferenced unchecked, so a row's Setup must name the same class that its Make
// creates.
template <typename T>
T &as(Device &d)
{
    return *qobject_cast<T *>(&d);
}

// Builds the chosen packet from the device alone. The settings and port builders take two devices
// and get the same one twice, so no second device's values can mix into the bytes.
QByteArray built(Packet packet, const Device &d)
{
    switch (packet) {
    case Packet::Settings: return SettingsPacket::build(d, d).packet;
    case Packet::Ports: return PortSettingsPacket::build(d, d).packet;
    case Packet::Dimmer: return DimmerSettingsPacket::build(d).packet;
    case Packet::Bus: return BusSettingsPacket::build(d).packet;
    }
    // Reached if no case matches, for example after adding a Packet value without a case here. The
    // empty array then fails bytes() with "no packet" instead of comparing nothing.
    return {};
}

using Make = std::function<std::unique_ptr<Device>()>;

} // namespace

// Lets the test table store these types in its columns and QFETCH read them back. The macro must
// stand at global scope, which is why the three lines follow the closed anonymous namespace.
Q_DECLARE_METATYPE(Packet)
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Make)

class TestNearestValue : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs the slots by name: bytes_data() fills the table and bytes() then runs once per
    // row, and likewise for named. Renaming one of a pair without the other separates the test
    // from its rows.
    void bytes_data();
    void bytes();
    void named_data();
    void named();
};

// Fills the table for bytes(). Most rows set one field past its range and give the offset where
// the packet must hold the limit. Others use a value that fits, or one that fits in the other
// signedness, to show that its bits go out unchanged. The offsets are absolute positions in the
// packet, so a change of layout has to be followed here.
void TestNearestValue::bytes_data()
{
    QTest::addColumn<Packet>("packet");
    QTest::addColumn<Make>("make");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("expected");

    // The values must be streamed in the order and with the exact types of the columns above. The
    // hex text also sets how much is compared: "ff" checks one byte, "ffff" two.
    const auto row = [](const char *name, Packet p, Make make, Setup setup, int offset, const char *hex) {
        QTest::newRow(name) << p << make << setup << offset << QByteArray::fromHex(hex);
    };
    const auto settings = [&](const char *name, Make make, Setup setup, int offset, const char *hex) {
        row(name, Packet::Settings, make, setup, offset, hex);
    };
    // The two firmware numbers lie on either side of the change in the unit of break and MAB, so
    // the same setting gives different bytes in the rows below.
    const Make fourPort120 = [] { return fourPort(1.20f); };
    const Make fourPort130 = [] { return fourPort(1.30f); };

    // Break and MAB: firmware 1.20 takes µs in 16 bits, 1.30 tens of µs.
    settings("four-port node 1.20, break 602370 µs", fourPort120, [](Device &d) { as<Quennic>(d).setBreaktime(602370); },
             34, "ffff");
    settings("four-port node 1.20, MAB 602370 µs", fourPort120, [](Device &d) { as<Quennic>(d).setMAB(602370); }, 36,
             "ffff");
    // 602370 / 10 = 60237, which fits in 16 bits and is 0xeb4d, high byte first. On firmware 1.20
    // the same time is too large and goes as ffff.
    settings("four-port node 1.30, break 602370 µs in tens", fourPort130,
             [](Device &d) { as<Quennic>(d).setBreaktime(602370); }, 34, "eb4d");
    // Even in tens this is too much: 700000 / 10 = 70000, above 65535, so the field takes its
    // limit, which stands for 655350 µs.
    settings("four-port node 1.30, break 700000 µs", fourPort130, [](Device &d) { as<Quennic>(d).setBreaktime(700000); },
             34, "ffff");
    // The largest value that still fits. Its bytes equal those of a limited value, so this row
    // cannot tell the two apart; the row "a time it holds" in named_data() does, by expecting no
    // log line.
    settings("four-port node 1.20, break 65535 µs as it is", fourPort120,
             [](Device &d) { as<Quennic>(d).setBreaktime(65535); }, 34, "ffff");
    settings("supply node 1.20, break 602370 µs", [] { return supply(1.20f); },
             [](Device &d) { as<QuennicPSU>(d).setBreaktime(602370); }, 34, "ffff");
    settings("supply node 1.20, MAB 602370 µs", [] { return supply(1.20f); },
             [](Device &d) { as<QuennicPSU>(d).setMAB(602370); }, 36, "ffff");
    settings("dimmer 1.20, break 602370 µs", [] { return dimmer(1.20f); },
             [](Device &d) { as<Dravin>(d).setBreaktime(602370); }, 34, "ffff");
    settings("dimmer 1.20, MAB 602370 µs", [] { return dimmer(1.20f); }, [](Device &d) { as<Dravin>(d).setMAB(602370); },
             36, "ffff");
    // This also pins the unit: in tens of µs 70000 would be 7000 and fit, so ffff can come only
    // from a field in single µs.
    settings("gateway, break 70000 µs", gateway, [](Device &d) { as<Brontel>(d).setBreak(70000); }, 34, "ffff");
    settings("gateway, MAB 70000 µs", gateway, [](Device &d) { as<Brontel>(d).setMAB(70000); }, 36, "ffff");

    // The other number fields of the settings packet.
    settings("Art-Net net 300, read signed", fourPort120, [](Device &d) { as<Quennic>(d).setArtnet3_net(300); }, 12, "7f");
    // 200 is above a signed byte's 127 but is still a pattern of eight bits: 200 - 256 = -56, byte
    // c8. It goes as it is, while 300 fits neither reading and becomes 127.
    settings("Art-Net net 200, the byte of -56", fourPort120, [](Device &d) { as<Quennic>(d).setArtnet3_net(200); }, 12,
             "c8");
    // This setting is a text with its unit, so the number has to be taken out of "70000s" before
    // it can be limited to 65535.
    settings("time-out 70000 s", fourPort120, [](Device &d) { as<Quennic>(d).setTimeout(QStringLiteral("70000s")); }, 32,
             "ffff");
    settings("frames 300", fourPort120, [](Device &d) { as<Quennic>(d).setDMX_frames(300); }, 206, "ff");
    // Below both readings of a byte, whose lowest value is -128, so it goes as the unsigned
    // field's lower limit, 0. Cutting to eight bits would have sent d4.
    settings("frames -300", fourPort120, [](Device &d) { as<Quennic>(d).setDMX_frames(-300); }, 206, "00");
    // -5 fits a signed byte, and its bits are 256 - 5 = 251, or fb. It must not be raised to 0 as
    // -300 is.
    settings("frames -5, the byte of 251", fourPort120, [](Device &d) { as<Quennic>(d).setDMX_frames(-5); }, 206, "fb");
    settings("contrast 300", fourPort120, [](Device &d) { as<Quennic>(d).setContrast(300); }, 236, "ff");
    // The PIN's text carries it; its number goes as the low 16 bits, as the
    // device keeps it.
    settings("PIN 70000", fourPort120, [](Device &d) { as<Quennic>(d).setPIN(QStringLiteral("70000")); }, 234, "1170");
    settings("discovery interval 70000", fourPort120, [](Device &d) { as<Quennic>(d).setDiscovery_interv(70000); }, 288,
             "ffff");
    settings("DMX length 70000", fourPort120, [](Device &d) { as<Quennic>(d).setDMX_len(70000); }, 292, "ffff");
    settings("network length 70000", fourPort120, [](Device &d) { as<Quennic>(d).setNet_len(70000); }, 294, "ffff");
    settings("syslog port 70000", fourPort120, [](Device &d) { as<Quennic>(d).setSyslog_port(70000); }, 300, "ffff");
    settings("broker port 70000", fourPort120, [](Device &d) { as<Quennic>(d).setBroker_port(70000); }, 322, "ffff");
    // The byte counts tenths of an ampere: 30 A would be 300, over 255, so ff goes, which is 25.5
    // A. The matching log line is checked in named_data().
    settings("supply output 1 current 30 A", [] { return supply(1.20f); },
             [](Device &d) { as<QuennicPSU>(d).getPSU1()->setMax_Current(30.0f); }, 237, "ff");
    settings("supply output 2 current 30 A", [] { return supply(1.20f); },
             [](Device &d) { as<QuennicPSU>(d).getPSU2()->setMax_Current(30.0f); }, 244, "ff");
    // 200 would fit a byte as whole seconds. That ff is expected shows the field counts in steps
    // finer than a second.
    settings("supply overload time 200 s", [] { return supply(1.20f); },
             [](Device &d) { as<QuennicPSU>(d).setOverload_Shuttime(200.0f); }, 239, "ff");
    settings("supply output 1 channel 70000", [] { return supply(1.20f); },
             [](Device &d) { as<QuennicPSU>(d).getPSU1()->setChannel(70000); }, 240, "ffff");
    settings("supply output 4 channel 70000", [] { return supply(1.20f); },
             [](Device &d) { as<QuennicPSU>(d).getPSU4()->setChannel(70000); }, 254, "ffff");
    settings("supply warning temperature 300", [] { return supply(1.20f); },
             [](Device &d) { as<QuennicPSU>(d).setTemp_Warn(300); }, 242, "ff");
    settings("supply switch-off temperature 300", [] { return supply(1.20f); },
             [](Device &d) { as<QuennicPSU>(d).setTemp_Shut(300); }, 243, "ff");
    settings("rail controller remote time-out 300", controller,
             [](Device &d) { as<Caldrix>(d).setRemoteTimeout(300); }, 201, "ff");
    settings("gateway frames 300", gateway, [](Device &d) { as<Brontel>(d).setDMX_Frames(300); }, 206, "ff");
    settings("gateway Profibus address 300", gateway, [](Device &d) { as<Brontel>(d).setPB_Address(300); }, 208, "ff");
    settings("gateway cue-in time 300", gateway, [](Device &d) { as<Brontel>(d).setSLXTime_In(300); }, 223, "ff");
    settings("gateway cue-out time 300", gateway, [](Device &d) { as<Brontel>(d).setSLXTime_Out(300); }, 224, "ff");
    settings("gateway dim-in time 300", gateway, [](Device &d) { as<Brontel>(d).setSLXDimTime_In(300); }, 225, "ff");
    settings("gateway dim-out time 300", gateway, [](Device &d) { as<Brontel>(d).setSLXDimTime_Out(300); }, 226, "ff");
    settings("rail-mount discovery interval 70000", [] { return railMount(2.05f); },
             [](Device &d) { as<QuennicRM>(d).setDiscovery_interv(70000); }, 288, "ffff");

    // The rail controller's buffers, as blocks from byte 38 (inputs) and 118
    // (outputs), ten bytes each.
    settings("buffer 1 transmit universe 70000", controller, [](Device &d) {
        // One buffer object feeds both blocks: its transmit and input values land in the block
        // from byte 38, its receive and output values in the one from 118.
        PortConfig &b = *as<Caldrix>(d).getBuffer().at(0);
        b.setPort_Conf(1);
        b.setTX_Uni(70000);
    }, 38 + 2, "ffff");
    settings("buffer 1 input time-out 70000", controller, [](Device &d) {
        PortConfig &b = *as<Caldrix>(d).getBuffer().at(0);
        b.setPort_Conf(1);
        b.setIn_Timeout(70000);
    }, 38 + 6, "ffff");
    // Buffer 2 begins ten bytes after buffer 1, at 48, so this row also checks the step between
    // blocks. The subnet is a single signed byte, hence 7f, where the universe beside it takes two
    // bytes.
    settings("buffer 2 transmit subnet 300, read signed", controller, [](Device &d) {
        PortConfig &b = *as<Caldrix>(d).getBuffer().at(1);
        b.setPort_Conf(1);
        b.setTX_Sub(300);
    }, 48 + 1, "7f");
    settings("buffer 1 receive universe 70000", controller,
             [](Device &d) { as<Caldrix>(d).getBuffer().at(0)->setRX_Uni(70000); }, 118 + 2, "ffff");
    settings("buffer 1 output time-out 70000", controller, [](Device &d) {
        PortConfig &b = *as<Caldrix>(d).getBuffer().at(0);
        b.setRX_Uni(5);
        b.setOut_Timeout(70000);
    }, 118 + 6, "ffff");

    // Port records: rail-mount node 2.05, long records from byte 18, 76
    // bytes each; time-outs read signed, the rest unsigned.
    const Make rail2 = [] { return railMount(2.05f); };
    // Applies a change to the first port of a rail-mount node. The inner lambda captures set by
    // value because the table runs it after bytes_data() has returned; a reference would dangle by
    // then.
    const auto port = [&](const char *name, Make make, std::function<void(PortConfig &)> set, int offset, const char *hex) {
        row(name, Packet::Ports, make, [set](Device &d) { set(*as<QuennicRM>(d).getPortConfig().at(0)); }, offset, hex);
    };
    port("port output time-out 300", rail2, [](PortConfig &p) { p.setOut_Timeout(300); }, 19, "7f");
    port("port output time-out 200, the byte of -56", rail2, [](PortConfig &p) { p.setOut_Timeout(200); }, 19, "c8");
    // A signed byte ends at -128, so -300 goes as 80. In the unsigned frames field the same number
    // goes as 00.
    port("port output time-out -300", rail2, [](PortConfig &p) { p.setOut_Timeout(-300); }, 19, "80");
    port("port protocol length 70000", rail2, [](PortConfig &p) { p.setProt_len(70000); }, 34, "ffff");
    // Written as record start plus place in the record: 18 + 33 + 32 = 83, still inside the first
    // 76-byte record, which ends at byte 93.
    port("port input time-out 300", rail2, [](PortConfig &p) { p.setIn_Timeout(300); }, 18 + 33 + 32, "7f");
    port("port transmit universe 70000", rail2, [](PortConfig &p) { p.setTX_Uni(70000); }, 18 + 36 + 32, "ffff");
    // Short records (firmware 1.x): 40 bytes from byte 18.
    const Make rail1 = [] { return railMount(1.50f); };
    // In the short record the subnet takes two unsigned bytes, so 70000 gives ffff here rather
    // than the 7f of a signed byte.
    port("short record receive subnet 70000", rail1, [](PortConfig &p) { p.setRX_Sub(70000); }, 20, "ffff");
    port("short record receive universe 70000", rail1, [](PortConfig &p) { p.setRX_Uni(70000); }, 22, "ffff");
    port("short record transmit subnet 70000", rail1, [](PortConfig &p) { p.setTX_Sub(70000); }, 48, "ffff");

    // The dimmer packet.
    const Make dim = [] { return dimmer(1.30f); };
    const auto dimmerRow = [&](const char *name, Setup setup, int offset, const char *hex) {
        row(name, Packet::Dimmer, dim, setup, offset, hex);
    };
    dimmerRow("dimmer nominal voltage 70000", [](Device &d) { as<Dravin>(d).setVoltage_nom(70000); }, 26, "ffff");
    dimmerRow("dimmer current L1 300", [](Device &d) { as<Dravin>(d).setMax_Current1(300); }, 32, "ff");
    dimmerRow("dimmer current 300", [](Device &d) { as<Dravin>(d).setMax_Current(300); }, 35, "ff");
    dimmerRow("dimmer voltage calibration 1 70000", [](Device &d) { as<Dravin>(d).setVoltage_calib1(70000); }, 36, "ffff");
    dimmerRow("dimmer current per cube 300, read signed", [](Device &d) { as<Dravin>(d).setMax_CurPerCube(300); }, 44,
              "7f");
    dimmerRow("dimmer bypass time 70000", [](Device &d) { as<Dravin>(d).setBypass_Time(70000); }, 50, "ffff");
    dimmerRow("dimmer bypass level 70000", [](Device &d) { as<Dravin>(d).setBypass_lvl(70000); }, 52, "ffff");
    dimmerRow("dimmer channel 1 address 70000", [](Device &d) { as<Dravin>(d).getDimmerSetup().at(0)->setDMX_Addr(70000); },
              60, "ffff");
    dimmerRow("dimmer relay 1 address 70000", [](Device &d) { as<Dravin>(d).getRelaySetup().at(0)->setDMX_Addr(70000); },
              62, "ffff");
    dimmerRow("dimmer channel 1 switch level 300",
              [](Device &d) { as<Dravin>(d).getDimmerSetup().at(0)->setSwitch_Lvl(300); }, 68, "ff");
    // Minimum and maximum are neighbours at 70 and 71. With one expected byte each, the row does
    // not depend on what the other field holds.
    dimmerRow("dimmer channel 1 minimum 300", [](Device &d) { as<Dravin>(d).getDimmerSetup().at(0)->setMin_Lvl(300); }, 70,
              "ff");
    dimmerRow("dimmer channel 1 maximum 300", [](Device &d) { as<Dravin>(d).getDimmerSetup().at(0)->setMax_Lvl(300); }, 71,
              "ff");
    dimmerRow("dimmer channel 1 backup level 300",
              [](Device &d) { as<Dravin>(d).getDimmerSetup().at(0)->setBackup_Lvl(300); }, 74, "ff");
    dimmerRow("dimmer channel 1 manual level 300",
              [](Device &d) { as<Dravin>(d).getDimmerSetup().at(0)->setManual_Lvl(300); }, 75, "ff");
    // Optional relays from byte 540: the address in 14 bits.
    dimmerRow("optional relay 1 address 70000",
              [](Device &d) { as<Dravin>(d).getOptRelaySetup().at(0)->setDMX_Addr(70000); }, 540, "3fff");
    // Unlike the 14-bit address before it, which stops at 3fff (16383), the switch level may fill
    // its whole 16 bits.
    dimmerRow("optional relay 1 switch level 70000",
              [](Device &d) { as<Dravin>(d).getOptRelaySetup().at(0)->setSwitch_Lvl(70000); }, 542, "ffff");
    dimmerRow("optional relay 1 current 70000",
              [](Device &d) { as<Dravin>(d).getOptRelaySetup().at(0)->setMax_Current(70000.0f); }, 544, "ffff");

    // The rail controller's bus packet; the yoke and patch fields read signed.
    const auto bus = [&](const char *name, Setup setup, int offset, const char *hex) {
        row(name, Packet::Bus, controller, setup, offset, hex);
    };
    bus("bus master 300", [](Device &d) { as<Caldrix>(d).setProfibusMaster(300); }, 16, "ff");
    bus("bus TSL 70000", [](Device &d) { as<Caldrix>(d).setTSL(70000); }, 18, "ffff");
    bus("bus quiet time 300", [](Device &d) { as<Caldrix>(d).setTquiet(300); }, 24, "ff");
    bus("bus watchdog 70000", [](Device &d) { as<Caldrix>(d).setWatchdogTime(70000); }, 46, "ffff");
    // The parameter sets start at byte 48 and the channel count lies 31 bytes into the first, at
    // 79. It is read signed, so its limit is 127.
    bus("parameter set 1 channel count 300", [](Device &d) { as<Caldrix>(d).getParameterSet().at(0)->setDMXCount(300); },
        48 + 31, "7f");
    bus("device count 300", [](Device &d) { as<Caldrix>(d).setSlaveCount(300); }, 1048, "7f");
    // 134 - 256 = -122, so the number is already the byte 86 and goes unchanged, although it is
    // above the 127 that 300 is reduced to.
    bus("device count 134, the byte of -122", [](Device &d) { as<Caldrix>(d).setSlaveCount(134); }, 1048, "86");
    bus("device count -300", [](Device &d) { as<Caldrix>(d).setSlaveCount(-300); }, 1048, "80");
    bus("yoke start 300", [](Device &d) { as<Caldrix>(d).setYoke_Start(300); }, 1049, "7f");
    bus("trigger send 70000", [](Device &d) { as<Caldrix>(d).setMA_TriggerSend(70000); }, 1056, "ffff");
    bus("patch 1 yoke start address 70000",
        [](Device &d) { as<Caldrix>(d).getPatchDevice().at(0)->setYokeStartAddress(70000); }, 1062, "ffff");
    bus("patch 1 extra buffer 300", [](Device &d) { as<Caldrix>(d).getPatchDevice().at(0)->setExtraCh_Buffer(300); },
        1064, "7f");
    bus("patch 1 telescope number 70000",
        [](Device &d) { as<Caldrix>(d).getPatchDevice().at(0)->setTelescopeNumber(70000); }, 1068, "ffff");
}

// The packet's bytes at the field.
void TestNearestValue::bytes()
{
    // Each QFETCH must use the name and type of a column added in bytes_data().
    QFETCH(Packet, packet);
    QFETCH(Make, make);
    QFETCH(Setup, setup);
    QFETCH(int, offset);
    QFETCH(QByteArray, expected);
    // A new device for each row, so one row's out-of-range value cannot reach the next.
    std::unique_ptr<Device> d = make();
    setup(*d);
    const QByteArray p = built(packet, *d);
    QVERIFY2(!p.isEmpty(), "no packet");
    // If the packet ends before the field, mid() returns fewer bytes and the comparison fails, so
    // a packet that is too short cannot pass. Hex text makes a failure readable.
    QCOMPARE(p.mid(offset, expected.size()).toHex(' '), expected.toHex(' '));
}

// Fills the table for named(): the lines expected in the log, word for word and in order. An empty
// list means that the value goes out as it is and must not be reported.
void TestNearestValue::named_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("four-port node 1.20, break")
        << Make([] { return fourPort(1.20f); }) << Setup([](Device &d) { as<Quennic>(d).setBreaktime(602370); })
        << QStringList{"Break Time: als 65535 µs gesendet, 602370 µs kann das Gerät nicht halten."};
    // The line gives the limit in the setting's own unit, not the field's: 65535 tens are 655350
    // µs.
    QTest::newRow("four-port node 1.30, MAB in tens")
        << Make([] { return fourPort(1.30f); }) << Setup([](Device &d) { as<Quennic>(d).setMAB(700000); })
        << QStringList{"MAB Time: als 655350 µs gesendet, 700000 µs kann das Gerät nicht halten."};
    // Named as its control, the comparison table and the conflict box name it.
    QTest::newRow("four-port node, DMX slots per universe")
        << Make([] { return fourPort(1.30f); }) << Setup([](Device &d) { as<Quennic>(d).setNet_len(70000); })
        << QStringList{"Bytelänge: als 65535 gesendet, 70000 kann das Gerät nicht halten."};
    QTest::newRow("four-port node 1.20, a time it holds")
        << Make([] { return fourPort(1.20f); }) << Setup([](Device &d) { as<Quennic>(d).setBreaktime(65535); })
        << QStringList{};
    QTest::newRow("supply node output 2 current")
        << Make([] { return supply(1.20f); })
        << Setup([](Device &d) { as<QuennicPSU>(d).getPSU2()->setMax_Current(30.0f); })
        << QStringList{"PSU 2, Maximaler Strom: als 25.5 A gesendet, 30 A kann das Gerät nicht halten."};
    // Names count from 1 where the lists count from 0, so at(2) is "Port 3".
    QTest::newRow("rail-mount port 3 output time-out")
        << Make([] { return railMount(2.05f); })
        << Setup([](Device &d) { as<QuennicRM>(d).getPortConfig().at(2)->setOut_Timeout(300); })
        << QStringList{"Port 3, DMX Timeout OUT: als 127 gesendet, 300 kann das Gerät nicht halten."};
    QTest::newRow("dimmer channel 2 address and an optional relay")
        << Make([] { return dimmer(1.30f); }) << Setup([](Device &d) {
               as<Dravin>(d).getDimmerSetup().at(1)->setDMX_Addr(70000);
               // -9000 lies below even a signed 14-bit number, whose lowest is -8192, so it cannot
               // pass as the field's bits and becomes 0. In a 16-bit field it would have been a
               // valid pattern, dcd8.
               as<Dravin>(d).getOptRelaySetup().at(2)->setDMX_Addr(-9000);
           })
        << QStringList{"Dimmer 2, DMX-Adresse: als 65535 gesendet, 70000 kann das Gerät nicht halten.",
                       "Zusatzrelais 3, DMX-Adresse: als 0 gesendet, -9000 kann das Gerät nicht halten."};
    // Joined settings go as channel 1's to every channel: named once.
    QTest::newRow("dimmer joined, channel 1 maximum")
        << Make([] { return dimmer(1.30f); }) << Setup([](Device &d) {
               // With the settings joined, one line is expected and not one for each of the 24
               // channels.
               as<Dravin>(d).setJoin_Setting(1);
               as<Dravin>(d).getDimmerSetup().at(0)->setMax_Lvl(300);
           })
        << QStringList{"Dimmer 1, MaxLevel: als 255 gesendet, 300 kann das Gerät nicht halten."};
    QTest::newRow("rail controller patch 4 extra buffer")
        << Make(controller) << Setup([](Device &d) { as<Caldrix>(d).getPatchDevice().at(3)->setExtraCh_Buffer(300); })
        << QStringList{"Gerät 4, Zusatzkreise DMX Puffer: als 127 gesendet, 300 kann das Gerät nicht halten."};
    QTest::newRow("rail controller device count 134, the byte of -122")
        << Make(controller) << Setup([](Device &d) { as<Caldrix>(d).setSlaveCount(134); }) << QStringList{};
}

// The Update's plan names each value that went as the nearest, once, in the
// words of the control that shows it.
void TestNearestValue::named()
{
    QFETCH(Make, make);
    QFETCH(Setup, setup);
    QFETCH(QStringList, lines);
    std::unique_ptr<Device> live = make();
    // All four marks are set whatever the product is, so that one test body serves each family.
    // They are set before cloning, so the copy is made from a device already marked as decoded.
    live->setQuvReply_decoded(1);
    live->setQnrm_decoded(1);
    live->setDim_decoded(1);
    live->setCx_decoded(1);
    // cloneDevice() returns a plain pointer that the unique_ptr takes over. The Setup then changes
    // the copy alone, so the live device keeps the starting values and the plan sees the
    // difference.
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    setup(*copy);
    const Transfer::EntryPlan plan = Transfer::planEntry(*copy, live.get(), false, true);
    // Needed for the rows that expect no lines: without it, a plan that never got to the settings
    // would also log nothing and pass.
    QVERIFY(plan.settingsDone);
    QStringList held;
    for (const QString &l : plan.logLines) {
        // Other log lines are skipped. section() from field 1 drops the text up to the first ": "
        // and keeps the rest with its later separators, so "Break Time: als ..." stays whole.
        if (l.contains(QStringLiteral("kann das Gerät nicht halten")))
            held.append(l.section(QStringLiteral(": "), 1));
    }
    // Comparing the full list checks number and order too, so a setting named twice fails.
    QCOMPARE(held, lines);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestNearestValue)
#include "test_nearestvalue.moc"
