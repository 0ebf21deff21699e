/*
 * Pins the default values of the device record classes and checks that copies of them stand alone.
 * For each record type a data method builds a default object and hands FieldRows one row per
 * checked value: a name, what the getter returned and the expected literal. Qt Test then runs the
 * slot of the same name once per row, and FieldRows::check does the comparing. The last four slots
 * work without tables: they change a copy, a byte field, a list or a slot and look at what the
 * other object still holds.
 */
#include "fieldrows.h"
#include "model/devices/deviceinfo.h"
#include "model/devices/records.h"

#include <QtTest>

using FieldRows::row;

// Qt Test pairs a slot with its table by name, so portConfigDefaults needs portConfigDefaults_data
// spelled exactly like that. The default slots can share one body because the row already carries
// both the actual and the expected value. A new field therefore needs a row and no new code.
class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void portConfigDefaults_data();
    void portConfigDefaults() { FieldRows::check(); }
    void dimmerSetupDefaults_data();
    void dimmerSetupDefaults() { FieldRows::check(); }
    void relaySetupDefaults_data();
    void relaySetupDefaults() { FieldRows::check(); }
    void psuSetupDefaults_data();
    void psuSetupDefaults() { FieldRows::check(); }
    void patchDeviceDefaults_data();
    void patchDeviceDefaults() { FieldRows::check(); }
    void parameterSetDefaults_data();
    void parameterSetDefaults() { FieldRows::check(); }
    void ethernetStatsDefaults_data();
    void ethernetStatsDefaults() { FieldRows::check(); }
    void deviceInfoDefaults_data();
    void deviceInfoDefaults() { FieldRows::check(); }

    void deviceInfoCopyIsIndependent();
    void shortUniversesStoredUnchanged();
    void recordListCopyIsDeep();
    void recordSlotSelfAssign();
};

void TestRecords::portConfigDefaults_data()
{
    // The columns have to exist before the first row is added, so this call stays first in each
    // table method.
    FieldRows::addColumns();
    const PortConfig p;
    row("Port_Conf", p.getPort_Conf(), 0);
    row("In_Timeout", p.getIn_Timeout(), 1);
    // The two time-outs start differently: 1 on the input side, 0 on the output side.
    row("Out_Timeout", p.getOut_Timeout(), 0);
    row("TX_Mode", p.getTX_Mode(), 0);
    row("Mergemode", p.getMergemode(), 0);
    row("RX_Sub", p.getRX_Sub(), 0);
    row("RX_Uni", p.getRX_Uni(), 0);
    row("TX_Sub", p.getTX_Sub(), 0);
    row("TX_Uni", p.getTX_Uni(), 0);
    // The unit sign is U+00B5 MICRO SIGN, not the Greek mu.
    row("Break", p.getBreak(), QStringLiteral("200 \u00b5s"));
    row("MAB", p.getMAB(), QStringLiteral("20 \u00b5s"));
    row("MBB", p.getMBB(), QStringLiteral("0 \u00b5s"));
    row("Prot_len", p.getProt_len(), 512);
    row("Prot_stretch", p.getProt_stretch(), QStringLiteral("0 \u00b5s"));
    row("DMX_startcode", p.getDMX_startcode(), 0);
    row("rdm", p.getrdm(), 0);
    row("rdm_disc", p.getrdm_disc(), 0);
    // The expected value is 100 zero bytes, and a QByteArray compares by length too, so an empty
    // State or one of 99 zeros fails this row.
    row("State", p.getState(), QByteArray(100, '\0'));
    row("Priority", p.getPriority(), 0);
    row("RX_Mode", p.getRX_Mode(), 0);
    row("Universes", p.getUniverses(), QByteArray());
    row("Mergev2", p.getMergev2(), 0);
    row("Patchflags", p.getPatchflags(), 0);
    row("DMXInPriority", p.getDMXInPriority(), 0);
}

void TestRecords::dimmerSetupDefaults_data()
{
    FieldRows::addColumns();
    const DimmerSetup d;
    row("DMX_Addr", d.getDMX_Addr(), 0);
    row("Mode_Dim", d.getMode_Dim(), 0);
    row("Dim_Curve", d.getDim_Curve(), QStringLiteral("Linear"));
    row("Backup_Lvl", d.getBackup_Lvl(), 0);
    row("Manual_Lvl", d.getManual_Lvl(), 0);
    row("Flag16Bit", d.getFlag16Bit(), 0);
    row("Baseload", d.getBaseload(), 0);
    row("Bypass", d.getBypass(), 0);
    row("Priority", d.getPriority(), 0);
    row("Min_Lvl", d.getMin_Lvl(), 0);
    row("Max_Lvl", d.getMax_Lvl(), 0);
    // The fade times are texts, so the default is the character 0 and not the number; Dim_Curve
    // above is a text as well.
    row("Fade_In", d.getFade_In(), QStringLiteral("0"));
    row("Fade_Out", d.getFade_Out(), QStringLiteral("0"));
    row("Dimctrl_msg", d.getDimctrl_msg(), 0);
    row("Dimctrl_fail", d.getDimctrl_fail(), 0);
    row("PWM", d.getPWM(), 0);
    row("Switch_Lvl", d.getSwitch_Lvl(), 0);
    row("IOffset", d.getIOffset(), 0);
    row("Cur_Reduct", d.getCur_Reduct(), 0);
    row("Cubetemp", d.getCubetemp(), 0.0);
    row("Current_Out", d.getCurrent_Out(), 0);
}

void TestRecords::relaySetupDefaults_data()
{
    FieldRows::addColumns();
    const RelaySetup r;
    row("DMX_Addr", r.getDMX_Addr(), 0);
    row("Switch_Lvl", r.getSwitch_Lvl(), 0);
    row("Backup_Lvl", r.getBackup_Lvl(), 0);
    row("Manual_Lvl", r.getManual_Lvl(), 0);
    row("Max_Current", r.getMax_Current(), 0.0);
    row("Out_Current", r.getOut_Current(), 0.0);
    row("Flag16Bit", r.getFlag16Bit(), 0);
    // Dimctrl_Fail is a text here and starts empty, while the dimmer's Dimctrl_fail is a number
    // that starts at 0.
    row("Dimctrl_Fail", r.getDimctrl_Fail(), QString());
}

void TestRecords::psuSetupDefaults_data()
{
    FieldRows::addColumns();
    const PSUSetup p;
    row("Max_Current", p.getMax_Current(), 0.0);
    row("Ctrlmode", p.getCtrlmode(), 0);
    row("Channel", p.getChannel(), 0);
    row("Status", p.getStatus(), QString());
    row("Sec_voltage", p.getSec_voltage(), 0.0);
    row("Current_PSU", p.getCurrent_PSU(), 0.0);
}

void TestRecords::patchDeviceDefaults_data()
{
    FieldRows::addColumns();
    const PatchDevice p;
    row("Param_Set", p.getParam_Set(), 0);
    row("Param_Name", p.getParam_Name(), QStringLiteral("not available"));
    // Start addresses and buffer numbers begin at 1; the counts and the telescope number begin at
    // 0.
    row("YokeStartAddress", p.getYokeStartAddress(), 1);
    row("ExtraChannelStart", p.getExtraChannelStart(), 1);
    row("ExtraChannelCount", p.getExtraChannelCount(), 0);
    row("TelescopeNumber", p.getTelescopeNumber(), 0);
    row("IO_Type", p.getIO_Type(), 0);
    row("TelescopeDiag", p.getTelescopeDiag(), QStringLiteral("none"));
    row("YokeBuffer", p.getYokeBuffer(), 1);
    row("ExtraCh_Buffer", p.getExtraCh_Buffer(), 1);
}

void TestRecords::parameterSetDefaults_data()
{
    FieldRows::addColumns();
    const ParameterSet p;
    row("Name", p.getName(), QStringLiteral("none"));
    row("DMXCount", p.getDMXCount(), 0);
    row("ParameterBytes", p.getParameterBytes(), QByteArray());
}

void TestRecords::ethernetStatsDefaults_data()
{
    FieldRows::addColumns();
    const EthernetStats e;
    row("Media", e.getMedia(), QStringLiteral("NoLink, HalfDuplex, 10MBit"));
    // The position in this list is what a failing row reports: "counter 5" is the fifth getter,
    // getRX_Errors. Append new counters at the end, or the numbers of the later ones shift.
    const int counters[] = {
        e.getRX_Packets(), e.getTX_Packets(), e.getRX_Bytes(), e.getTX_Bytes(),
        e.getRX_Errors(), e.getTX_Errors(), e.getRX_Dropped(), e.getTX_Dropped(),
        e.getMulticast(), e.getCollisions(), e.getRX_LengthErrors(), e.getRX_OverErrors(),
        e.getRX_CrcErrors(), e.getRX_FrameErrors(), e.getRX_FifoErrors(), e.getRX_MissedErrors(),
        e.getTX_AbortedErrors(), e.getTX_CarrierErrors(), e.getTX_FifoErrors(),
        e.getTX_HeartbeatErrors(), e.getTX_WindowErrors(), e.getRX_Compressed(), e.getTX_Compressed(),
    };
    // Ties the list to 23 entries at compile time, so dropping or adding a getter by mistake stops
    // the build instead of silently changing the number of rows.
    static_assert(std::size(counters) == 23);
    for (size_t i = 0; i < std::size(counters); ++i)
        row(qPrintable(QStringLiteral("counter %1").arg(i + 1)), counters[i], 0);
}

void TestRecords::deviceInfoDefaults_data()
{
    FieldRows::addColumns();
    // This reading must come before the record is constructed. If the record still took the old
    // day, its Prod_date equals this value; if midnight passed first, the two differ and the clock
    // is read again. The other date rows below are held to that same day.
    const QDate before = QDate::currentDate();
    const DeviceInfo d;
    // The construction-date defaults come from the clock; a midnight between
    // the two readings is the only tolerated difference.
    const QDate today = d.getProd_date() == before ? before : QDate::currentDate();
    row("CPUmanufact", d.getCPUmanufact(), QStringLiteral("unknown"));
    row("CPUboard", d.getCPUboard(), QStringLiteral("unknown"));
    row("Board_vers", d.getBoard_vers(), QStringLiteral("unknown vers"));
    row("Part_nr", d.getPart_nr(), QString());
    row("Prod_date", d.getProd_date(), today);
    row("Rep_date", d.getRep_date(), today);
    row("Voltage", d.getVoltage(), 5.0);
    row("Battery", d.getBattery(), 3.3);
    row("Component_info", d.getComponent_info(), QStringLiteral("unavailable"));
    row("Maxtemp", d.getMaxtemp(), 80.0);
    row("Serial", d.getSerial(), QStringLiteral("unknown"));
    row("Flashsize", d.getFlashsize(), 128);
    row("RAM", d.getRAM(), 512);
    row("EEPROM", d.getEEPROM(), 512);
    row("CMOSram", d.getCMOSram(), 0);
    row("CPUtemp", d.getCPUtemp(), 24.0);
    row("Board_temp", d.getBoard_temp(), 22.0);
    row("Software_ver", d.getSoftware_ver(), QStringLiteral("0.00"));
    // The time of day comes from the clock too, so only the day is compared, and the next row
    // checks validity by itself.
    row("Software_date day", d.getSoftware_date().date(), today);
    row("Software_date valid", d.getSoftware_date().isValid(), true);
    row("Firmware", d.getFirmware(), QByteArray());
    row("Prog_size", d.getProg_size(), 128400);
    row("DOS_ver", d.getDOS_ver(), QStringLiteral("DOS not available"));
    row("Mem_used", d.getMem_used(), 0);
    row("Mem_free", d.getMem_free(), 441916060);
    row("BIOS_ver", d.getBIOS_ver(), QStringLiteral("unknown"));
    row("XPR_date", d.getXPR_date(), today);
    row("Compiletime valid", d.getCompiletime().isValid(), true);
    // The difference is worked out here, while the table is built just after the record, so the
    // time spent running earlier rows does not count towards the minute.
    row("Compiletime near now", qAbs(d.getCompiletime().msecsTo(QTime::currentTime())) < 60000, true);
    row("Compile_vers", d.getCompile_vers(), QStringLiteral("001"));
    row("Compiledate", d.getCompiledate(), today);
    row("Cnt_poweron", d.getCnt_poweron(), 0);
    row("Cnt_failstart", d.getCnt_failstart(), 0);
    row("Cnt_uptime", d.getCnt_uptime(), QStringLiteral("unavailable"));
    row("EthernetStats", d.getEthernetStats() == EthernetStats(), true);
}

void TestRecords::deviceInfoCopyIsIndependent()
{
    DeviceInfo source;
    source.setSoftware_ver(QStringLiteral("2.05"));
    source.setFirmware(QByteArray::fromHex("0102"));
    EthernetStats stats;
    stats.setMedia(QStringLiteral("Link, FullDuplex, 100MBit"));
    // TX_Compressed is the last counter in the list of ethernetStatsDefaults_data and 23 is not
    // its default, so a copy that leaves it out shows.
    stats.setTX_Compressed(23);
    source.setEthernetStats(stats);

    DeviceInfo target;
    // Assigning to an existing object runs operator=; the object constructed below runs the copy
    // constructor. Writing this as one declaration would test the constructor twice.
    target = source;
    QVERIFY(target == source);
    DeviceInfo constructed(source);
    QVERIFY(constructed == source);

    target.setSoftware_ver(QStringLiteral("9.99"));
    // The byte array is taken out, changed and set back. Writing to fw[0] detaches it from any
    // shared data, so the source must still read 01 02 below.
    QByteArray fw = target.getFirmware();
    fw[0] = 'x';
    target.setFirmware(fw);
    EthernetStats other = target.getEthernetStats();
    other.setMedia(QStringLiteral("No Link, HalfDuplex, 10MBit"));
    target.setEthernetStats(other);

    QCOMPARE(source.getSoftware_ver(), QStringLiteral("2.05"));
    QCOMPARE(source.getFirmware(), QByteArray::fromHex("0102"));
    QCOMPARE(source.getEthernetStats().getMedia(), QStringLiteral("Link, FullDuplex, 100MBit"));
    QCOMPARE(source.getEthernetStats().getTX_Compressed(), 23);
    QVERIFY(constructed == source);
}

// Neither one byte nor four may be padded or cut on the way through the record. The single byte is
// a zero, so the length must come from the array and not from a search for a terminator. The
// second set must fully replace the first value.
void TestRecords::shortUniversesStoredUnchanged()
{
    PortConfig p;
    const QByteArray one = QByteArray::fromHex("00");
    p.setUniverses(one);
    QCOMPARE(p.getUniverses(), one);
    const QByteArray four = QByteArray::fromHex("0001000a");
    p.setUniverses(four);
    QCOMPARE(p.getUniverses(), four);
}

void TestRecords::recordListCopyIsDeep()
{
    RecordList<PortConfig> a(3);
    a.at(1)->setBreak(QStringLiteral("88 \u00b5s"));
    RecordList<PortConfig> b(a);
    QVERIFY(b == a);
    // at() gives pointers, so this compares addresses: equal contents, yet three separate records.
    for (int i = 0; i < 3; ++i)
        QVERIFY(a.at(i) != b.at(i));
    b.at(1)->setBreak(QStringLiteral("1 ms"));
    QCOMPARE(a.at(1)->getBreak(), QStringLiteral("88 \u00b5s"));
    QVERIFY(!(b == a));
}

void TestRecords::recordSlotSelfAssign()
{
    RecordSlot<PSUSetup> slot(true);
    slot.get()->setChannel(7);
    // Setting a slot from its own record must copy before releasing.
    slot.set(slot.get());
    QVERIFY(slot.get());
    QCOMPARE(slot.get()->getChannel(), 7);
    slot.set(nullptr);
    QVERIFY(!slot.get());
    // The slot was emptied, so ensure() has to make a new record; channel 0 instead of 7 shows
    // that the old one did not come back.
    QCOMPARE(slot.ensure()->getChannel(), 0);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "test_records.moc"
