/*
 * Tests the device model classes at three points: the values of a freshly constructed object, the
 * inheritance chain as Qt's meta-object system reports it, and the ownership of record objects
 * after a clone or a setter call. The default tests are table driven: a _data function builds one
 * const object and adds a row for each checked getter with the actual and the expected value, and
 * the paired body only calls FieldRows::check(). The later tests mostly create objects by class
 * name through the shared helpers, compare contents with sameFields(), and compare record
 * addresses to prove that records are copied and not shared.
 */
#include "devicehelpers.h"
#include "fieldrows.h"

#include <QtTest>
#include <memory>

using FieldRows::row;
using namespace DeviceHelpers;

// Qt Test finds the table of a test by name: before a slot runs, it calls the slot of the same
// name with _data appended. Both names of a pair must therefore change together, or the body runs
// without its rows.
class TestDeviceClasses : public QObject
{
    Q_OBJECT
private slots:
    void networkNodeDefaults_data();
    void networkNodeDefaults() { FieldRows::check(); }
    void rdmDeviceDefaults_data();
    void rdmDeviceDefaults() { FieldRows::check(); }
    void quennicDefaults_data();
    void quennicDefaults() { FieldRows::check(); }
    void quennic3Defaults_data();
    void quennic3Defaults() { FieldRows::check(); }
    void quennicPSUDefaults_data();
    void quennicPSUDefaults() { FieldRows::check(); }
    void dravinDefaults_data();
    void dravinDefaults() { FieldRows::check(); }
    void solvaneDefaults_data();
    void solvaneDefaults() { FieldRows::check(); }
    void ostaviDefaults_data();
    void ostaviDefaults() { FieldRows::check(); }
    void quennicRMDefaults_data();
    void quennicRMDefaults() { FieldRows::check(); }
    void brontelDefaults_data();
    void brontelDefaults() { FieldRows::check(); }
    void caldrixDefaults_data();
    void caldrixDefaults() { FieldRows::check(); }

    void classTest_data();
    void classTest();
    void deviceInfoRoundTrip();
    void clone_data();
    void clone();
    void cloneNull();
    void recordSettersCopy();
    void psuSettersCopy();
};

void TestDeviceClasses::networkNodeDefaults_data()
{
    // The columns have to exist before the first row is added, so this call comes first in each of
    // the default tables.
    FieldRows::addColumns();
    // The object is gone by the time the test body runs. Rows are therefore given values or
    // finished comparisons, never a pointer into the device.
    const NetworkNode n;
    row("Protocol", n.getProtocol(), QStringLiteral("sACN"));
    row("Timeout", n.getTimeout(), QStringLiteral("8s"));
    // This is a text and not a number, and the decimal comma is part of the expected value.
    row("Net_rate", n.getNet_rate(), QStringLiteral("0,5s"));
    row("Net_len", n.getNet_len(), 512);
    row("IPmode", n.getIPmode(), QStringLiteral("ArtNet"));
    row("Subnet", n.getSubnet(), QStringLiteral("255.0.0.0"));
    row("Gateway", n.getGateway(), QStringLiteral("192.168.172.254"));
    row("DNS", n.getDNS(), QStringLiteral("0.0.0.0"));
    row("Domain", n.getDomain(), QString());
    row("MDNS", n.getMDNS(), 0);
    row("Telnet", n.getTelnet(), 0);
    row("DNS_discovery", n.getDNS_discovery(), 0);
    row("Artnet3_net", n.getArtnet3_net(), 0);
    row("Artnet_broad", n.getArtnet_broad(), 1);
    row("ACNdraft", n.getACNdraft(), 0);
    row("Artnet4", n.getArtnet4(), 0);
    row("Artnet2ip_index", n.getArtnet2ip_index(), 0);
    row("Artnet_remote", n.getArtnet_remote(), 1);
    row("TX_checksum", n.getTX_checksum(), 0);
    row("RX_checksum", n.getRX_checksum(), 0);
    row("Ethspeed_auto", n.getEthspeed_auto(), 1);
    row("Ethduplex", n.getEthduplex(), 1);
    row("Ethspeed", n.getEthspeed(), 100);
    row("Menutimeout", n.getMenutimeout(), QStringLiteral("10m"));
    row("Screentimeout", n.getScreentimeout(), QStringLiteral("15m"));
    row("Screenevents", n.getScreenevents(), 1);
    // The PIN is held as text, so the default is the string "0" and not the number.
    row("PIN", n.getPIN(), QStringLiteral("0"));
    row("Debug", n.getDebug(), 0);
    row("Log_prio", n.getLog_prio(), QStringLiteral("EMERGENCY"));
    row("Log_target", n.getLog_target(), 0);
    row("Log_src", n.getLog_src(), 1);
    row("Syslog_IP", n.getSyslog_IP(), QString());
    row("Syslog_port", n.getSyslog_port(), 514);
    row("Brokermode", n.getBrokermode(), 0);
    row("Broker_IP", n.getBroker_IP(), QString());
    row("Broker_port", n.getBroker_port(), 0);
    row("Scope", n.getScope(), QStringLiteral("default"));
    row("FTP", n.getFTP(), 0);
    row("ChPrio", n.getChPrio(), 0);
    // The getter returns a copy, which deviceInfoRoundTrip relies on as well. The row names carry
    // the prefix to keep these fields apart from the node's own.
    const DeviceInfo info = n.getDeviceInfo();
    row("DeviceInfo Mem_free", info.getMem_free(), 441916060);
    row("DeviceInfo Software_ver", info.getSoftware_ver(), QStringLiteral("0.00"));
    // The default is the current day and not a fixed date, so the expected value has to be
    // computed at run time too.
    row("DeviceInfo Prod_date", info.getProd_date(), QDate::currentDate());
    // The comparison is reduced to a bool. A failing row therefore says that the statistics differ
    // from a default object, but not in which field.
    row("DeviceInfo EthernetStats", info.getEthernetStats() == EthernetStats(), true);
    // The Device level keeps its own defaults.
    row("Device Product_type", n.getProduct_type(), QStringLiteral("notype"));
    row("Device DHCP", n.getDHCP(), 1);
    // A device constructed without an owner has no QObject parent, so nothing deletes it except
    // its creator.
    row("no parent", n.parent() == nullptr, true);
}

void TestDeviceClasses::rdmDeviceDefaults_data()
{
    FieldRows::addColumns();
    const RDMDevice r;
    row("RDMoE", r.getRDMoE(), 0);
    row("RDMflags", r.getRDMflags(), 0);
    row("RDMflags2", r.getRDMflags2(), 0);
    row("Discovery_interv", r.getDiscovery_interv(), 10);
    row("RDMoption", r.getRDMoption(), 0);
    // One field of the base class is read as a sample, to show that the derived constructor leaves
    // the NetworkNode default in place.
    row("NetworkNode Scope", r.getScope(), QStringLiteral("default"));
}

void TestDeviceClasses::quennicDefaults_data()
{
    FieldRows::addColumns();
    const Quennic q;
    // Eighty zero bytes are not the same as an empty array, since QByteArray compares the length
    // as well. Code that indexes into these tables can do so on a fresh Quennic, but not on a
    // fresh Solvane or Ostavi, where the fields of the same name start empty.
    row("Ports_In", q.getPorts_In(), QByteArray(80, '\0'));
    row("Ports_Out", q.getPorts_Out(), QByteArray(80, '\0'));
    row("Breaktime", q.getBreaktime(), 200);
    row("MAB", q.getMAB(), 20);
    row("DMX_len", q.getDMX_len(), 512);
    row("DMX_frames", q.getDMX_frames(), 44);
    row("FrontLED", q.getFrontLED(), 0);
    row("Def_screen", q.getDef_screen(), QStringLiteral("defscreen unknown"));
    row("Contrast", q.getContrast(), 50);
    row("Portstatus1", q.getPortstatus1(), QByteArray(84, '\0'));
    row("Portstatus2", q.getPortstatus2(), QByteArray(84, '\0'));
    row("Portstatus3", q.getPortstatus3(), QByteArray(84, '\0'));
    row("Portstatus4", q.getPortstatus4(), QByteArray(84, '\0'));
    row("RDMDevice Discovery_interv", q.getDiscovery_interv(), 10);
}

void TestDeviceClasses::quennic3Defaults_data()
{
    FieldRows::addColumns();
    const Quennic3 q;
    row("PortConfig count", q.getPortConfig().size(), 4);
    // records() yields the addresses of the record objects. Distinct addresses show that the list
    // holds four separate records, not one record entered four times, which equal default contents
    // could not reveal.
    row("PortConfig distinct", allDistinct(records(&q)), true);
    // Index 3 is the last of the four records. The expression is evaluated while the rows are
    // being collected, so it needs the full list before the count row has been checked.
    row("PortConfig defaults", *q.getPortConfig().at(3) == PortConfig(), true);
    row("MAC2", q.getMAC2(), QString());
    row("Universetable", q.getUniversetable(), QByteArray());
    row("Universeindex", q.getUniverseindex(), QByteArray());
    row("Netmedia", q.getNetmedia(), QString());
    row("EncoderInvert", q.getEncoderInvert(), 0);
    row("DisplayRotate", q.getDisplayRotate(), 0);
    row("TFTP", q.getTFTP(), 0);
    row("Quennic Ports_In", q.getPorts_In(), QByteArray(80, '\0'));
    row("Quennic Breaktime", q.getBreaktime(), 200);
}

void TestDeviceClasses::quennicPSUDefaults_data()
{
    FieldRows::addColumns();
    const QuennicPSU q;
    row("Voltage_In1", q.getVoltage_In1(), 0.0);
    row("Voltage_In2", q.getVoltage_In2(), 0.0);
    row("Temp_Warn", q.getTemp_Warn(), 0);
    row("Temp_Shut", q.getTemp_Shut(), 0);
    row("Overload_Shuttime", q.getOverload_Shuttime(), 0.0);
    // The outputs are four separate pointers and not a list. records() gathers the ones that are
    // set, which is why psuSettersCopy counts three after one was set to null.
    row("four outputs", records(&q).size(), 4);
    row("outputs distinct", allDistinct(records(&q)), true);
    // The pointer is dereferenced to compare contents, so the constructor must already have
    // created the output.
    row("PSU1 defaults", *q.getPSU1() == PSUSetup(), true);
    row("PSU4 defaults", *q.getPSU4() == PSUSetup(), true);
    row("Quennic Contrast", q.getContrast(), 50);
}

void TestDeviceClasses::dravinDefaults_data()
{
    FieldRows::addColumns();
    const Dravin d;
    row("Demo", d.getDemo(), 0);
    row("Freq_Adjust", d.getFreq_Adjust(), 0);
    row("Join_Setting", d.getJoin_Setting(), 0);
    row("Join_DMX", d.getJoin_DMX(), 0);
    row("Temp_Warn", d.getTemp_Warn(), 0);
    row("Temp_Shut", d.getTemp_Shut(), 0);
    row("Dim_type", d.getDim_type(), QString());
    row("Phase_con1", d.getPhase_con1(), 0);
    row("Phase_con2", d.getPhase_con2(), 0);
    row("Phase_con3", d.getPhase_con3(), 0);
    row("Voltage_calib1", d.getVoltage_calib1(), 0);
    row("Voltage_calib2", d.getVoltage_calib2(), 0);
    row("Voltage_calib3", d.getVoltage_calib3(), 0);
    row("Voltage_nom", d.getVoltage_nom(), 0);
    row("Max_Current1", d.getMax_Current1(), 0);
    row("Max_Current2", d.getMax_Current2(), 0);
    row("Max_Current3", d.getMax_Current3(), 0);
    row("Max_Current", d.getMax_Current(), 0);
    row("Failmask", d.getFailmask(), 0);
    row("Failinvert", d.getFailinvert(), 0);
    row("Max_CurPerCube", d.getMax_CurPerCube(), 0);
    row("Offset", d.getOffset(), 0);
    row("Bypass_Time", d.getBypass_Time(), 0);
    row("Bypass_lvl", d.getBypass_lvl(), 0);
    row("Sync_Time", d.getSync_Time(), 0);
    row("Jit_Time", d.getJit_Time(), 0);
    row("Fan_Control", d.getFan_Control(), QStringLiteral("Off"));
    row("Voltage_Now1", d.getVoltage_Now1(), 0.0);
    row("Voltage_Now2", d.getVoltage_Now2(), 0.0);
    row("Voltage_Now3", d.getVoltage_Now3(), 0.0);
    row("Freq_Now1", d.getFreq_Now1(), 0.0);
    row("Freq_Now2", d.getFreq_Now2(), 0.0);
    row("Freq_Now3", d.getFreq_Now3(), 0.0);
    row("Current_NowAll", d.getCurrent_NowAll(), 0.0);
    // A fresh Dravin has no setup records at all, unlike Quennic3 with its four ports. Index
    // access is valid only after the lists have been given a length.
    row("DimmerSetup", d.getDimmerSetup().size(), 0);
    row("RelaySetup", d.getRelaySetup().size(), 0);
    row("OptRelaySetup", d.getOptRelaySetup().size(), 0);
    // Inherited from Quennic.
    row("Quennic Breaktime", d.getBreaktime(), 200);
    row("Quennic Portstatus1", d.getPortstatus1(), QByteArray(84, '\0'));
}

void TestDeviceClasses::solvaneDefaults_data()
{
    FieldRows::addColumns();
    const Solvane s;
    // Solvane descends from RDMDevice and not from Quennic, so it has to set these fields up for
    // itself. Most defaults agree with Quennic, but the port tables and port states are empty here
    // instead of zero filled.
    row("Ports_In", s.getPorts_In(), QByteArray());
    row("Ports_Out", s.getPorts_Out(), QByteArray());
    row("Breaktime", s.getBreaktime(), 200);
    row("MAB", s.getMAB(), 20);
    row("DMX_len", s.getDMX_len(), 512);
    row("DMX_frames", s.getDMX_frames(), 44);
    row("FrontLED", s.getFrontLED(), 0);
    row("Def_screen", s.getDef_screen(), QStringLiteral("defscreen unknown"));
    row("Contrast", s.getContrast(), 50);
    row("Portstatus1", s.getPortstatus1(), QByteArray());
    row("Portstatus2", s.getPortstatus2(), QByteArray());
    row("Portstatus3", s.getPortstatus3(), QByteArray());
    row("Portstatus4", s.getPortstatus4(), QByteArray());
}

void TestDeviceClasses::ostaviDefaults_data()
{
    FieldRows::addColumns();
    const Ostavi o;
    // Ostavi also sits directly below RDMDevice and starts with empty port tables, like Solvane.
    row("Ports_In", o.getPorts_In(), QByteArray());
    row("Ports_Out", o.getPorts_Out(), QByteArray());
    row("Breaktime", o.getBreaktime(), 200);
    row("MAB", o.getMAB(), 20);
    row("FrontLED", o.getFrontLED(), 0);
    row("Def_screen", o.getDef_screen(), QStringLiteral("defscreen unknown"));
    row("Contrast", o.getContrast(), 50);
    row("Demo", o.getDemo(), 0);
    row("LED_linear", o.getLED_linear(), 0);
    row("LED_sync", o.getLED_sync(), 0);
    row("Akku", o.getAkku(), QString());
}

void TestDeviceClasses::quennicRMDefaults_data()
{
    FieldRows::addColumns();
    const QuennicRM q;
    row("Ranging", q.getRanging(), 0);
    row("Dev_Profile", q.getDev_Profile(), QString());
    row("Fanspeed", q.getFanspeed(), QString());
    row("PortConfig count", q.getPortConfig().size(), 16);
    row("PortConfig distinct", allDistinct(records(&q)), true);
    // Index 15 is the last of the sixteen records, so this row also depends on the constructor
    // filling the whole list.
    row("PortConfig defaults", *q.getPortConfig().at(15) == PortConfig(), true);
    // Front_LED and Def_Screen are spelled differently from FrontLED and Def_screen in other
    // classes. The screen text differs in its default too: empty here, "defscreen unknown" there.
    row("Front_LED", q.getFront_LED(), 0);
    row("Beep", q.getBeep(), 1);
    row("Def_Screen", q.getDef_Screen(), QString());
    row("Universetable", q.getUniversetable(), QByteArray());
    row("Universeindex", q.getUniverseindex(), QByteArray());
    row("LTPtable", q.getLTPtable(), QByteArray());
    row("Multimerge", q.getMultimerge(), 0);
}

void TestDeviceClasses::brontelDefaults_data()
{
    FieldRows::addColumns();
    const Brontel b;
    row("Break", b.getBreak(), 232);
    row("MAB", b.getMAB(), 38);
    row("DMX_Frames", b.getDMX_Frames(), 44);
    row("Beep", b.getBeep(), 1);
    row("Filter", b.getFilter(), QStringLiteral("off"));
    // This is a single byte of value 10, not the text "10". The field of the same name in Caldrix
    // starts with eight zero bytes instead.
    row("Timeouts", b.getTimeouts(), QByteArray(1, char(10)));
    row("BL_remote", b.getBL_remote(), 0);
    row("RemoteTimeout", b.getRemoteTimeout(), 1);
    row("RemoteIP", b.getRemoteIP(), QString());
    row("Ranging", b.getRanging(), 0);
    row("PB_Address", b.getPB_Address(), 8);
    row("PB_Buffermode", b.getPB_Buffermode(), 0);
    row("SLMode", b.getSLMode(), QStringLiteral("Profibus"));
    row("SLXSavebuffer", b.getSLXSavebuffer(), QStringLiteral("Out 1"));
    row("SLXOutbuffer", b.getSLXOutbuffer(), 0);
    row("SLXTime_In", b.getSLXTime_In(), 1);
    row("SLXTime_Out", b.getSLXTime_Out(), 1);
    row("SLXDimTime_In", b.getSLXDimTime_In(), 3);
    row("SLXDimTime_Out", b.getSLXDimTime_Out(), 3);
    row("SLXDim_Timeout", b.getSLXDim_Timeout(), QStringLiteral("3min"));
    row("SLXDimmode", b.getSLXDimmode(), 0);
    row("SLXPageTimeout", b.getSLXPageTimeout(), QStringLiteral("off"));
    row("PortConfig count", b.getPortConfig().size(), 16);
    row("PortConfig distinct", allDistinct(records(&b)), true);
    // The numbers in these two names count from zero: the labels shown to the user call them port
    // 7 and port 8.
    row("Port6Termination", b.getPort6Termination(), 0);
    row("Port7Termination", b.getPort7Termination(), 0);
    row("StaticFilter", b.getStaticFilter(), 0);
    row("Fanspeed", b.getFanspeed(), QString());
    row("Universetable", b.getUniversetable(), QByteArray());
    row("Universeindex", b.getUniverseindex(), QByteArray());
    row("LTPtable", b.getLTPtable(), QByteArray());
    row("Multimerge", b.getMultimerge(), 0);
}

void TestDeviceClasses::caldrixDefaults_data()
{
    FieldRows::addColumns();
    const Caldrix c;
    row("Timeouts", c.getTimeouts(), QByteArray(8, '\0'));
    row("CX_remote", c.getCX_remote(), 0);
    row("RemoteIP", c.getRemoteIP(), QString());
    row("RemoteTimeout", c.getRemoteTimeout(), 10);
    row("FrontLED", c.getFrontLED(), 1);
    row("MAnetRemote", c.getMAnetRemote(), 0);
    row("Flagbit0", c.getFlagbit0(), 1);
    row("Flagbit3", c.getFlagbit3(), 0);
    row("Demo", c.getDemo(), 0);
    row("Ranging", c.getRanging(), 0);
    row("SlaveCount", c.getSlaveCount(), 30);
    row("Yoke_Start", c.getYoke_Start(), 0);
    row("Yoke_Axis", c.getYoke_Axis(), 10);
    row("DMX_Start", c.getDMX_Start(), 10);
    row("DMX_Channel", c.getDMX_Channel(), 5);
    // 0x3FFF has the lowest fourteen bits set, which is 16383 in decimal.
    row("ControlMask", c.getControlMask(), 0x3FFF);
    row("MA_Buffer", c.getMA_Buffer(), 7);
    row("MA_TriggerSend", c.getMA_TriggerSend(), 511);
    row("MA_TriggerRec", c.getMA_TriggerRec(), 0);
    row("ProfibusMaster", c.getProfibusMaster(), 2);
    row("Baud", c.getBaud(), QStringLiteral("500 kbps"));
    row("TSL", c.getTSL(), 200);
    row("Min_Tsdr", c.getMin_Tsdr(), 11);
    row("Max_Tsdr", c.getMax_Tsdr(), 100);
    row("Tquiet", c.getTquiet(), 0);
    row("Tset", c.getTset(), 1);
    row("TargetRotationTime", c.getTargetRotationTime(), 98304);
    row("GAP", c.getGAP(), 1);
    row("HighestStation", c.getHighestStation(), 126);
    row("MaxRetries", c.getMaxRetries(), 1);
    row("BP_Flag", c.getBP_Flag(), 0);
    row("MinSlaveInterval", c.getMinSlaveInterval(), 1);
    row("PollTimeout", c.getPollTimeout(), 1000);
    row("DataControlTime", c.getDataControlTime(), 100);
    row("WatchdogTime", c.getWatchdogTime(), 1000);
    row("Buffer count", c.getBuffer().size(), 8);
    // The list starts with as many records as SlaveCount says, 30, and at(29) below reads the last
    // one.
    row("PatchDevice count", c.getPatchDevice().size(), 30);
    row("ParameterSet count", c.getParameterSet().size(), 10);
    // Buffers, patch devices and parameter sets add up to 8 + 30 + 10 = 48 records. The total is
    // checked together with the distinctness, because a helper that left out one of the lists
    // would still return distinct addresses.
    row("48 distinct records", allDistinct(records(&c)) && records(&c).size() == 48, true);
    row("PatchDevice defaults", *c.getPatchDevice().at(29) == PatchDevice(), true);
    row("ParameterSet defaults", *c.getParameterSet().at(9) == ParameterSet(), true);
}

// Ancestry written out by hand, independent of the classes' declarations.
static QStringList ancestry(const QString &cls)
{
    // Each class is mapped to its direct base. Device has no entry of its own, and that is what
    // ends the walk below.
    static const QHash<QString, QString> base = {
        {QStringLiteral("NetworkNode"), QStringLiteral("Device")},
        {QStringLiteral("RDMDevice"), QStringLiteral("NetworkNode")},
        {QStringLiteral("Quennic"), QStringLiteral("RDMDevice")},
        {QStringLiteral("Quennic3"), QStringLiteral("Quennic")},
        {QStringLiteral("QuennicPSU"), QStringLiteral("Quennic")},
        {QStringLiteral("Dravin"), QStringLiteral("Quennic")},
        {QStringLiteral("Solvane"), QStringLiteral("RDMDevice")},
        {QStringLiteral("Ostavi"), QStringLiteral("RDMDevice")},
        {QStringLiteral("QuennicRM"), QStringLiteral("RDMDevice")},
        {QStringLiteral("Brontel"), QStringLiteral("RDMDevice")},
        {QStringLiteral("Caldrix"), QStringLiteral("RDMDevice")},
    };
    QStringList out;
    // value() returns an empty string for an unknown key, which stops the loop. Quennic3 gives
    // Quennic3, Quennic, RDMDevice, NetworkNode, Device. A class that is missing from the table
    // yields only its own name, so a new class needs an entry here.
    for (QString c = cls; !c.isEmpty(); c = base.value(c))
        out << c;
    return out;
}

void TestDeviceClasses::classTest_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("expected");
    // Every class is paired with every name, so casts that must fail are covered as well:
    // "Quennic3 is Quennic" expects true, "Quennic is Quennic3" expects false.
    for (const QString &cls : classNames()) {
        const QStringList up = ancestry(cls);
        for (const QString &name : classNames())
            QTest::addRow("%s is %s", qPrintable(cls), qPrintable(name)) << cls << name << up.contains(name);
    }
}

void TestDeviceClasses::classTest()
{
    QFETCH(QString, cls);
    QFETCH(QString, name);
    QFETCH(bool, expected);
    std::unique_ptr<Device> d(make(cls));
    QVERIFY(d);
    // A class without the Q_OBJECT macro would report the name of its base here.
    QCOMPARE(QString::fromLatin1(d->metaObject()->className()), cls);
    // qt_metacast() returns null unless the name is the object's own class or one of its bases. It
    // is asked by name, so one loop can test all pairs without a cast written out for each type.
    QCOMPARE(d->qt_metacast(name.toLatin1().constData()) != nullptr, expected);
}

void TestDeviceClasses::deviceInfoRoundTrip()
{
    NetworkNode n;
    DeviceInfo info;
    info.setSerial(QStringLiteral("0A1B2C3D4E5F"));
    info.setCnt_uptime(QStringLiteral("3 Tage 04:05:06"));
    info.setFirmware(QByteArray::fromHex("0107"));
    EthernetStats stats;
    stats.setMedia(QStringLiteral("Link, FullDuplex, 100MBit"));
    stats.setRX_Packets(1);
    stats.setTX_Compressed(-5);
    // Both objects are filled completely before they are handed on, so the checks below see the
    // nested value that came back out of the node.
    info.setEthernetStats(stats);
    n.setDeviceInfo(info);
    // The whole object is compared first, then two nested fields one by one. The single checks
    // would catch an equality operator that overlooked the nested statistics.
    QVERIFY(n.getDeviceInfo() == info);
    QCOMPARE(n.getDeviceInfo().getEthernetStats().getMedia(), stats.getMedia());
    QCOMPARE(n.getDeviceInfo().getEthernetStats().getTX_Compressed(), -5);

    // A reader's copy does not reach back into the node.
    DeviceInfo copy = n.getDeviceInfo();
    copy.setSerial(QStringLiteral("changed"));
    QCOMPARE(n.getDeviceInfo().getSerial(), QStringLiteral("0A1B2C3D4E5F"));
}

void TestDeviceClasses::clone_data()
{
    QTest::addColumn<QString>("cls");
    // The rows come from classNames(), so a class added there gets a clone case without a change
    // here.
    for (const QString &cls : classNames())
        QTest::newRow(qPrintable(cls)) << cls;
}

void TestDeviceClasses::clone()
{
    QFETCH(QString, cls);
    QObject owner;
    Device *source = make(cls);
    // The parent deletes the source at the end of the test. It also gives the source something
    // that the copy must not inherit, which is checked below.
    source->setParent(&owner);
    // The source must not stay at its defaults, or a clone that forgot a field could still compare
    // equal. The check for channel 42 further down also rests on this call.
    mark(source);
    std::unique_ptr<Device> copy(cloneDevice(source));
    QVERIFY(copy);
    // Each class has one meta-object, so equal pointers mean the copy has exactly the source's
    // class and not merely one of its bases.
    QCOMPARE(copy->metaObject(), source->metaObject());
    QVERIFY(!copy->parent());
    QVERIFY(sameFields(copy.get(), source));

    const QList<const void *> a = records(source);
    const QList<const void *> b = records(copy.get());
    QCOMPARE(b.size(), a.size());
    // Equal contents do not rule out shared records, so the addresses of both devices are joined
    // into one list. A record used by both would appear in it twice.
    QVERIFY(allDistinct(a + b));

    // An edit of the copy's record stays in the copy.
    if (auto *rm = qobject_cast<QuennicRM *>(copy.get())) {
        // The edit must make the devices unequal, which also proves that sameFields() looks inside
        // the records.
        rm->getPortConfig()[0]->setRX_Uni(4000);
        QVERIFY(!sameFields(copy.get(), source));
    }
    if (auto *psu = qobject_cast<QuennicPSU *>(copy.get())) {
        // The copy's output is set to 1 while the source has to keep the 42 that mark() gave it.
        psu->getPSU3()->setChannel(1);
        QCOMPARE(qobject_cast<QuennicPSU *>(source)->getPSU3()->getChannel(), 42);
    }
}

void TestDeviceClasses::cloneNull()
{
    // A null source gives a null result and no empty device.
    QVERIFY(!cloneDevice(nullptr));
}

void TestDeviceClasses::recordSettersCopy()
{
    QuennicRM rm;
    // The list is a copy, but its pointers are the device's own records, so the two calls below
    // edit the device itself. After setPortConfig() the records are fetched again and no longer
    // reached through this list.
    QList<PortConfig *> ports = rm.getPortConfig();
    ports[0]->setRX_Uni(11);
    ports[1]->setRX_Uni(22);

    // One record named twice, the device's own records, and a hole: every
    // entry becomes a record of its own.
    rm.setPortConfig({ports[0], ports[0], ports[1], nullptr});
    const QList<PortConfig *> after = rm.getPortConfig();
    // The setter takes its length from the argument: the sixteen default records become four. The
    // null entry keeps its position as a default record, so the entries behind a hole would not
    // move up.
    QCOMPARE(after.size(), 4);
    QVERIFY(allDistinct(records(&rm)));
    QCOMPARE(after[0]->getRX_Uni(), 11);
    QCOMPARE(after[1]->getRX_Uni(), 11);
    QCOMPARE(after[2]->getRX_Uni(), 22);
    QVERIFY(*after[3] == PortConfig());
    // Entries 0 and 1 were made from the same pointer. Writing 99 to one and still reading 11 from
    // the other shows that they are two records.
    after[0]->setRX_Uni(99);
    QCOMPARE(after[1]->getRX_Uni(), 11);

    // Records from another device are copied, not taken over.
    Brontel b;
    b.setPortConfig(rm.getPortConfig());
    QVERIFY(allDistinct(records(&rm) + records(&b)));
    // 99 was written after the first setter call, so the second device received the state at the
    // time of copying.
    QCOMPARE(b.getPortConfig()[0]->getRX_Uni(), 99);
}

void TestDeviceClasses::psuSettersCopy()
{
    QuennicPSU q;
    q.getPSU1()->setChannel(5);
    q.setPSU2(q.getPSU1());
    QVERIFY(q.getPSU2() != q.getPSU1());
    QCOMPARE(q.getPSU2()->getChannel(), 5);
    // Here the argument is the very record the slot already holds. The setter has to preserve its
    // contents before it lets go of the old record, or channel 5 would be lost.
    q.setPSU1(q.getPSU1());
    QCOMPARE(q.getPSU1()->getChannel(), 5);
    // Null empties the slot of a supply output, whereas a null entry in setPortConfig() turns into
    // a default record.
    q.setPSU4(nullptr);
    QVERIFY(!q.getPSU4());
    QCOMPARE(records(&q).size(), 3);
    // The decoder's "create when missing".
    PSUSetup *four = q.ensurePSU(4);
    // The new record is stored in the slot as well as returned, so the caller must not delete it.
    QVERIFY(four && four == q.getPSU4());
    // Slots count from 1. An occupied slot returns its existing record, and a number beyond 4
    // returns null without creating anything.
    QCOMPARE(q.ensurePSU(1), q.getPSU1());
    QVERIFY(!q.ensurePSU(5));
    QVERIFY(allDistinct(records(&q)));
}

// This main creates a QCoreApplication and no graphical one. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestDeviceClasses)
#include "test_deviceclasses.moc"
