// A saved configuration brought back: every value a file holds reads back
// as written (both file kinds, every product class), the first gateway's
// reported settings travel, no placeholder location goes to a device, the
// import takes every port record's values as the file holds them, a
// file whose port records mean other ports or fields on the device gives
// every other value and leaves the ports, naming both sides, and another
// device's file is named and keeps the device's names. A damaged file
// gives what stands before the error and says what that was; another
// device's damaged file gives nothing.

#include "devicefilehelpers.h"
#include "fileelements.h"
#include "files/core/deviceimport.h"
#include "files/core/devicelistreader.h"
#include "files/core/elementrules.h"
#include "files/core/filevalues.h"
#include "files/core/legacyimport.h"
#include "model/devices/clone.h"
#include "model/wire/artaddress.h"
#include "transfer/core/settingspacket.h"

#include <QRandomGenerator>

#include <algorithm>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

#include <climits>
#include <memory>

using namespace DeviceFileHelpers;
using namespace FileElements;
using DeviceFileWriter::FileKind;

namespace {

// What a field holds, as the device model declares it; the sweep draws
// values of that type.
enum class Kind {
    Text,
    Address, // a unicast IPv4 address (the list reader keeps no other)
    Int,     // 32 bits with sign
    UInt32,  // 32 bits, written unsigned
    Byte,
    Word,
    Flag,
    Real,
    Base64,
    Date,
    Time,
    DateTime,
    // Left as the writer put it: what chooses the elements (product,
    // device type, revision, firmware, the board that has four outputs).
    Chooser,
    // The last state datagram and a port's run-time state: no reader takes
    // them back, a loaded object shows no old state as current.
    RunTime,
};

// Attributes the single-device import leaves to the device: the address
// group without "IP-Einstellungen ändern", and the device information.
bool importKeeps(const QString &element, const QString &attr)
{
    static const QSet<QString> device = {QStringLiteral("IP"), QStringLiteral("IPconfig")};
    static const QSet<QString> node = {
        QStringLiteral("IPmode"), QStringLiteral("Subnet"), QStringLiteral("Gateway"), QStringLiteral("DNS"),
        QStringLiteral("Artnet2ip_index"), QStringLiteral("Syslog_IP"), QStringLiteral("Syslog_port"),
        // Device information, as the device reports it.
        QStringLiteral("Battery"), QStringLiteral("BIOS_ver"), QStringLiteral("DOS_ver"), QStringLiteral("Voltage"),
        QStringLiteral("Board_temp"), QStringLiteral("Board_vers"), QStringLiteral("CMOSram"),
        QStringLiteral("Cnt_failstart"), QStringLiteral("Cnt_poweron"), QStringLiteral("Cnt_uptime"),
        QStringLiteral("Compiledate"), QStringLiteral("Compiletime"), QStringLiteral("Compile_vers"),
        QStringLiteral("Component_info"), QStringLiteral("CPUboard"), QStringLiteral("CPUmanufact"),
        QStringLiteral("CPUtemp"), QStringLiteral("EEPROM"), QStringLiteral("Firmware"), QStringLiteral("Flashsize"),
        QStringLiteral("Maxtemp"), QStringLiteral("Mem_free"), QStringLiteral("Mem_used"), QStringLiteral("Part_nr"),
        QStringLiteral("Prod_date"), QStringLiteral("Prog_size"), QStringLiteral("RAM"), QStringLiteral("Rep_date"),
        QStringLiteral("Serial"), QStringLiteral("Software_date"), QStringLiteral("Software_ver"),
        QStringLiteral("XPR_date")};
    if (element == u"Device")
        return device.contains(attr);
    if (element == u"NetworkNode")
        return node.contains(attr);
    if (element == u"Caldrix")
        return attr == u"RemoteIP";
    return false;
}

// The model's type of each attribute. A name missing here fails the sweep,
// so a field added to a writer is swept too.
std::optional<Kind> kindOf(const QString &cls, const QString &element, const QString &attr)
{
    using K = Kind;
    const QString base = element.section(QLatin1Char('_'), 0, 0);
    const bool port = base == u"PortConfig" || base == u"Buffer";
    if (attr == u"MAB")
        return port ? K::Text : K::Int;
    if (attr == u"Break")
        return port ? K::Text : K::Int;
    if (attr == u"Priority")
        return port ? K::Word : K::Flag;
    if (attr == u"Backup_Lvl" || attr == u"Manual_Lvl")
        return base == u"DimmerSetup" ? K::Int : K::Flag;
    if (attr == u"Max_Current")
        return element == u"DravinCPU" ? K::Int : K::Real;
    if (attr == u"RemoteTimeout")
        return element == u"Brontel" ? K::Byte : K::Int;
    // The promotion carries FTP only into the classes that report it.
    if (attr == u"FTP")
        return cls == u"QuennicRM" || cls == u"Brontel" ? K::Flag : K::Chooser;
    static const QHash<QString, Kind> kinds = [] {
        QHash<QString, Kind> k;
        auto put = [&k](Kind kind, std::initializer_list<const char *> names) {
            for (const char *n : names)
                k.insert(QLatin1String(n), kind);
        };
        put(K::Chooser, {"Firmware_vers", "Devicetype", "Product_type", "Revision", "CPUboard"});
        put(K::RunTime, {"Status", "State"});
        put(K::Address, {"IP"});
        put(K::Text, {"Longname", "Shortname", "IPconfig", "Location", "MAC", "Report", "Protocol", "Timeout",
                      "Net_rate", "IPmode", "Subnet", "Gateway", "DNS", "Domain", "Menutimeout", "Screentimeout", "PIN",
                      "Log_prio", "Syslog_IP", "Broker_IP", "Scope", "BIOS_ver", "DOS_ver", "Board_vers", "Cnt_uptime",
                      "Compile_vers", "Component_info", "CPUmanufact", "Part_nr", "Serial", "Software_ver",
                      "Def_screen", "MAC2", "Netmedia", "Dim_type", "Fan_Control", "Dim_Curve", "Fade_In", "Fade_Out",
                      "Dimctrl_Fail", "Dev_Profile", "Fanspeed", "Def_Screen", "Filter", "RemoteIP", "SLMode",
                      "SLXSavebuffer", "SLXDim_Timeout", "SLXPageTimeout", "Akku", "Baud", "MBB", "Prot_stretch",
                      "Name", "TelescopeDiag"});
        put(K::Int, {"ESTA", "Port_cnt", "Port", "Net_len", "Artnet3_net", "Artnet2ip_index", "Ethspeed", "CMOSram",
                     "Cnt_failstart", "Cnt_poweron", "EEPROM", "Flashsize", "Mem_free", "Mem_used", "Prog_size", "RAM",
                     "Discovery_interv", "Breaktime", "DMX_len", "DMX_frames", "Contrast", "Temp_Warn", "Temp_Shut",
                     "Channel", "Voltage_calib1", "Voltage_calib2", "Voltage_calib3", "Voltage_nom", "Max_Current1",
                     "Max_Current2", "Max_Current3", "Max_CurPerCube", "Bypass_Time", "Bypass_lvl", "Sync_Time",
                     "Jit_Time", "DMX_Addr", "Min_Lvl", "Max_Lvl", "PWM", "Switch_Lvl", "IOffset", "Cur_Reduct",
                     "Current_Out", "DMX_Frames", "PB_Address", "SLXTime_In", "SLXTime_Out", "SLXDimTime_In",
                     "SLXDimTime_Out", "In_Timeout", "Out_Timeout", "RX_Sub", "RX_Uni", "TX_Sub", "TX_Uni", "Prot_len",
                     "ProfibusMaster", "TSL", "Min_Tsdr", "Max_Tsdr", "Tquiet", "Tset", "TargetRotationTime", "GAP",
                     "HighestStation", "MaxRetries", "MinSlaveInterval", "PollTimeout", "DataControlTime",
                     "WatchdogTime", "SlaveCount", "Yoke_Start", "Yoke_Axis", "DMX_Start", "DMX_Channel", "MA_Buffer",
                     "MA_TriggerSend", "MA_TriggerRec", "DMXCount", "Param_Set", "YokeBuffer", "YokeStartAddress",
                     "ExtraCh_Buffer", "ExtraChannelStart", "ExtraChannelCount", "TelescopeNumber", "IO_Type"});
        put(K::UInt32, {"Log_src", "Syslog_port", "Broker_port", "Mergev2", "Patchflags"});
        put(K::Byte, {"Bootmode", "Last_conf", "Screen_stat", "Brokermode", "RDMoE", "RDMflags", "RDMflags2",
                      "RDMoption", "Ctrlmode", "Failmask", "Failinvert", "Dimctrl_msg", "Dimctrl_fail", "BL_remote",
                      "SLXOutbuffer", "Port_Conf", "TX_Mode", "DMX_startcode", "RX_Mode", "DMXInPriority"});
        put(K::Word, {"Log_target", "Phase_con1", "Phase_con2", "Phase_con3", "ControlMask", "Mergemode"});
        put(K::Flag, {"Artnet3", "DHCP", "RDM", "UBEA", "Webconf", "MDNS", "Telnet", "DNS_discovery", "Artnet_broad",
                      "ACNdraft", "Artnet4", "ChPrio", "Artnet_remote", "TX_checksum", "RX_checksum", "Ethspeed_auto",
                      "Ethduplex", "Screenevents", "Debug", "FrontLED", "EncoderInvert", "DisplayRotate", "TFTP",
                      "Demo", "Freq_Adjust", "Join_Setting", "Join_DMX", "Offset", "Mode_Dim", "Flag16Bit", "Baseload",
                      "Bypass", "Ranging", "Front_LED", "Beep", "Multimerge", "PB_Buffermode", "SLXDimmode",
                      "Port6Termination", "Port7Termination", "StaticFilter", "rdm", "rdm_disc", "LED_linear",
                      "LED_sync", "CX_remote", "MAnetRemote", "BP_Flag"});
        put(K::Real, {"Battery", "Voltage", "Board_temp", "CPUtemp", "Maxtemp", "Voltage_In1", "Voltage_In2",
                      "Overload_Shuttime", "Sec_voltage", "Current_PSU", "Out_Current", "Cubetemp", "Voltage_Now1",
                      "Voltage_Now2", "Voltage_Now3", "Freq_Now1", "Freq_Now2", "Freq_Now3", "Current_NowAll"});
        put(K::Base64, {"Firmware", "Ports_In", "Ports_Out", "Universetable", "Universeindex", "Timeouts",
                        "Universes", "ParameterBytes"});
        put(K::Date, {"Compiledate", "Prod_date", "Rep_date", "XPR_date"});
        put(K::Time, {"Compiletime"});
        put(K::DateTime, {"Software_date"});
        return k;
    }();
    const auto it = kinds.constFind(attr);
    if (it == kinds.constEnd())
        return std::nullopt;
    return *it;
}

QString randomText(QRandomGenerator &g)
{
    // Markup characters, a blank inside, Latin-1 and beyond.
    static const QString alphabet = QStringLiteral("abcXYZ019 &<>\"'#$äß€µ");
    const int n = g.bounded(13);
    QString s;
    for (int i = 0; i < n; ++i)
        s.append(alphabet.at(g.bounded(int(alphabet.size()))));
    // A blank at either end stays, but "none" has its own meaning.
    return s == QLatin1String("none") ? QStringLiteral("x") : s;
}

// Each part drawn in its own statement: a call's arguments are evaluated
// in an order that differs between compilers.
QDate randomDate(QRandomGenerator &g)
{
    const int year = 2000 + g.bounded(30);
    const int month = 1 + g.bounded(12);
    const int day = 1 + g.bounded(28);
    return QDate(year, month, day);
}

// Any time of day, or from `firstHour` to 21 o'clock.
QTime randomTime(QRandomGenerator &g, int firstHour)
{
    const int hour = firstHour + g.bounded(firstHour == 0 ? 24 : 22 - firstHour);
    const int minute = g.bounded(60);
    const int second = g.bounded(60);
    return QTime(hour, minute, second);
}

QString randomValue(Kind kind, QRandomGenerator &g)
{
    // The values a text form can lose: the sign, the width's ends.
    static const qint64 edges[] = {INT_MIN, -122, -1, 0, 1, 127, 128, 255, 256, 32767, 32768, 65535, 65536, INT_MAX};
    switch (kind) {
    case Kind::Text:
        return randomText(g);
    case Kind::Address:
        return QStringLiteral("10.%1.%2.%3").arg(g.bounded(256)).arg(g.bounded(256)).arg(1 + g.bounded(254));
    case Kind::Int:
        // Also small numbers: most whole fields go to the device in one or
        // two bytes, and a number beyond them is refused.
        switch (g.bounded(3)) {
        case 0: return QString::number(edges[g.bounded(int(std::size(edges)))]);
        case 1: return QString::number(g.bounded(256));
        default: return QString::number(qint64(qint32(g.generate())));
        }
    case Kind::UInt32:
        return QString::number(g.bounded(3) == 0 ? quint32(-1) : g.generate());
    case Kind::Byte:
        return QString::number(g.bounded(256));
    case Kind::Word:
        return QString::number(g.bounded(65536));
    case Kind::Flag:
        return QString::number(g.bounded(2));
    case Kind::Real: {
        // Six significant digits at most: the written form's precision.
        const int digits = g.bounded(199999) - 99999;
        const double v = double(digits) / std::pow(10.0, g.bounded(4));
        return QString::number(double(float(v)), 'g', 6);
    }
    case Kind::Base64: {
        QByteArray b(g.bounded(40), '\0');
        for (char &c : b)
            c = char(g.bounded(256));
        return QString::fromLatin1(b.toBase64());
    }
    case Kind::Date:
        return randomDate(g).toString(Qt::TextDate);
    case Kind::Time:
        return randomTime(g, 0).toString(Qt::TextDate);
    case Kind::DateTime: {
        // Daytime: no local time that a clock change skips.
        const QDate d = randomDate(g);
        return QDateTime(d, randomTime(g, 4)).toString(Qt::TextDate);
    }
    case Kind::Chooser:
    case Kind::RunTime:
        break;
    }
    return {};
}

// An object of the class as discovery makes it, with records to sweep.
Device *sweepObject(const QString &cls)
{
    Device *d = fresh(cls);
    // Firmware 2.0: no import rule for older firmware's files runs.
    d->setFirmware_vers(2.0f);
    if (auto *n = qobject_cast<NetworkNode *>(d)) {
        // Written only while they are not "none".
        n->setDNS(QStringLiteral("10.0.0.1"));
        n->setDomain(QStringLiteral("stage"));
        DeviceInfo info = n->getDeviceInfo();
        info.setCPUboard(QStringLiteral("QUV-71"));
        n->setDeviceInfo(info);
    }
    if (auto *q = qobject_cast<Dravin *>(d)) {
        q->resizeDimmerSetup(2);
        q->resizeRelaySetup(2);
        q->resizeOptRelaySetup(1);
    }
    return d;
}

// The single-device file and the list file of a rail controller holding
// `value` in its device count, its rotation time and every patch device's
// extra-channel buffer, read back.
std::unique_ptr<Device> railControllerBack(qint32 value, FileKind kind)
{
    std::unique_ptr<Device> original(fresh(QStringLiteral("Caldrix")));
    auto *c = qobject_cast<Caldrix *>(original.get());
    c->setSlaveCount(value);
    c->setTargetRotationTime(value);
    for (PatchDevice *p : c->getPatchDevice())
        p->setExtraCh_Buffer(value);
    const QByteArray file = written(original.get(), kind);
    if (kind == FileKind::List) {
        DeviceListReader::Result r = DeviceListReader::read(file);
        if (r.devices.size() != 1)
            return nullptr;
        return std::move(r.devices.front());
    }
    std::unique_ptr<Device> target(fresh(QStringLiteral("Caldrix")));
    DeviceImport::importText(DeviceImport::decodeText(file), target.get(), false);
    return target;
}

// The long-name field an Update would send for the device's names.
QByteArray sentLongName(const Device &d)
{
    const QByteArray packet = ArtNet::buildArtAddressNames(d.getShortname(), d.getLongname(), d.getLocation());
    const QByteArray field = packet.mid(32, ArtNet::LongNameLength);
    return field.left(field.indexOf('\0'));
}

Brontel *gateway(const QString &software, const QString &system, float firmware)
{
    auto *b = qobject_cast<Brontel *>(fresh(QStringLiteral("Brontel")));
    b->setFirmware_vers(firmware);
    DeviceInfo info = b->getDeviceInfo();
    info.setSoftware_ver(software);
    info.setDOS_ver(system);
    b->setDeviceInfo(info);
    return b;
}

QString olderLayoutGateway(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\"?><Plexivance><ArtReply><OEM Code=\"%1\"/></ArtReply><QUVReply>%2"
                          "</QUVReply></Plexivance>")
        .arg(*LegacyImport::oemCode(productOf(QStringLiteral("Brontel"))))
        .arg(body);
}

} // namespace

class TestDeviceFileRestore : public QObject
{
    Q_OBJECT
private slots:
    void signedFields_data();
    void signedFields();
    void fieldSweep_data();
    void fieldSweep();
    void firstGatewaySettings_data();
    void firstGatewaySettings();
    void noLocationNotSent_data();
    void noLocationNotSent();
    void portRules_data();
    void portRules();
    void otherGeneration_data();
    void otherGeneration();
    void olderGatewayFile_data();
    void olderGatewayFile();
    void otherDevice_data();
    void otherDevice();
    void otherRecordLayout_data();
    void otherRecordLayout();
    void domainForm_data();
    void domainForm();
    void productRefusalNamesBothSides_data();
    void productRefusalNamesBothSides();
    void ftpOfFirmwareWithout_data();
    void ftpOfFirmwareWithout();
    void damagedFile_data();
    void damagedFile();
    void damagedOlderFile_data();
    void damagedOlderFile();
    void damagedFileSaysWhatWasLeft_data();
    void damagedFileSaysWhatWasLeft();
};

void TestDeviceFileRestore::signedFields_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint32>("value");
    for (const FileKind kind : {FileKind::List, FileKind::Single}) {
        const char *k = kind == FileKind::List ? "list" : "single";
        // "No buffer" and a negative setting must not come back as 0.
        for (const qint32 v : {-1, -122, 7, INT_MIN, 98304, INT_MAX})
            QTest::addRow("%s %d", k, v) << int(kind) << v;
    }
}

void TestDeviceFileRestore::signedFields()
{
    QFETCH(int, kind);
    QFETCH(qint32, value);
    const std::unique_ptr<Device> back = railControllerBack(value, FileKind(kind));
    auto *c = qobject_cast<Caldrix *>(back.get());
    QVERIFY(c);
    // A patch device's buffer takes only what its box of eight buffers
    // could set (0 to 7; "kein Puffer", -1, is the device's report alone),
    // the count what its spin box could (0 to 30), the rotation time what
    // its edit takes (1000 to 300000 ms): a value beyond is refused and the
    // field keeps its own.
    const std::unique_ptr<Device> plain(DeviceFileHelpers::fresh(QStringLiteral("Caldrix")));
    const auto *f = qobject_cast<Caldrix *>(plain.get());
    const bool buffer = value >= 0 && value <= 7;
    QCOMPARE(c->getSlaveCount(), value >= 0 && value <= 30 ? value : f->getSlaveCount());
    QCOMPARE(c->getTargetRotationTime(), value >= 1000 && value <= 300000 ? value : f->getTargetRotationTime());
    const QList<PatchDevice *> patch = c->getPatchDevice();
    QCOMPARE(patch.size(), 30);
    for (const PatchDevice *p : patch)
        QCOMPARE(p->getExtraCh_Buffer(), buffer ? value : f->getPatchDevice().front()->getExtraCh_Buffer());
}

void TestDeviceFileRestore::fieldSweep_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("seed");
    for (const QString &cls : productClasses()) {
        for (const FileKind kind : {FileKind::List, FileKind::Single}) {
            for (quint32 seed = 1; seed <= 3; ++seed)
                QTest::addRow("%s %s %u", qPrintable(cls), kind == FileKind::List ? "list" : "single", seed)
                    << cls << int(kind) << seed;
        }
    }
}

// file -> object -> file: every attribute a writer writes gets a random
// value of its field's type; what the reader made of it is written again
// and must say the same (the single-device import: except what it leaves
// to the device).
void TestDeviceFileRestore::fieldSweep()
{
    QFETCH(QString, cls);
    QFETCH(int, kind);
    QFETCH(quint32, seed);
    const FileKind fileKind = FileKind(kind);
    QRandomGenerator g(seed * 7919u + quint32(qHash(cls)) + quint32(kind));

    const std::unique_ptr<Device> templ(sweepObject(cls));
    const QList<Element> first = elementsOf(written(templ.get(), fileKind));
    QList<Element> drawn = first;
    for (Element &e : drawn) {
        for (auto &a : e.attrs) {
            const std::optional<Kind> k = kindOf(cls, e.name, a.first);
            QVERIFY2(k, qPrintable(QStringLiteral("no type for %1 %2").arg(e.name, a.first)));
            if (*k != Kind::Chooser && *k != Kind::RunTime)
                a.second = randomValue(*k, g);
        }
    }
    const QByteArray file = fileOf(drawn, fileKind);

    std::unique_ptr<Device> back;
    // What the import keeps is the target's own value, read before the
    // import: a second object made later may carry another clock second.
    QList<Element> target = first;
    // A number of the field's type that the device's field cannot hold, a
    // text that is no PIN or no filter of the device: refused, never cut.
    ElementRules::Refusals refused;
    if (fileKind == FileKind::List) {
        DeviceListReader::Result r = DeviceListReader::read(file);
        QCOMPARE(r.status, DeviceListReader::Status::Ok);
        QCOMPARE(r.devices.size(), size_t(1));
        back = std::move(r.devices.front());
        refused = r.refused.front();
    } else {
        back.reset(sweepObject(cls));
        target = elementsOf(written(back.get(), fileKind));
        QCOMPARE(target.size(), first.size());
        // The file of this device's own software (the import keeps the
        // date): its domain in the device's form, which the file keeps
        // (`domainForm` converts between the forms).
        for (int i = 0; i < drawn.size(); ++i) {
            for (int j = 0; j < drawn[i].attrs.size(); ++j) {
                if (drawn[i].name == u"NetworkNode" && drawn[i].attrs[j].first == u"Software_date")
                    drawn[i].attrs[j].second = target[i].attrs[j].second;
            }
        }
        const QByteArray ownFile = fileOf(drawn, fileKind);
        const DeviceImport::Result r = DeviceImport::importText(DeviceImport::decodeText(ownFile), back.get(), false);
        QCOMPARE(r.status, DeviceImport::Status::Ok);
        refused = r.refused;
    }
    const QList<Element> again = elementsOf(written(back.get(), fileKind));
    QCOMPARE(again.size(), first.size());
    for (int i = 0; i < again.size(); ++i) {
        QCOMPARE(again[i].name, first[i].name);
        QCOMPARE(again[i].attrs.size(), first[i].attrs.size());
        for (int j = 0; j < again[i].attrs.size(); ++j) {
            const QString &name = drawn[i].attrs[j].first;
            QCOMPARE(again[i].attrs[j].first, name);
            const auto refusal = std::find_if(refused.cbegin(), refused.cend(), [&](const ElementRules::Refusal &r) {
                return r.element == drawn[i].name && r.attribute == name;
            });
            if (refusal != refused.cend()) {
                QVERIFY2(refusal->why != ElementRules::Refusal::Why::NoNumber,
                         qPrintable(drawn[i].name + QLatin1Char(' ') + name + QStringLiteral(": ") + refusal->text));
                // A list's new object keeps its own start value.
                if (fileKind == FileKind::List)
                    continue;
            }
            const bool kept =
                fileKind == FileKind::Single && (importKeeps(drawn[i].name, name) || refusal != refused.cend());
            QString expected = kept ? target[i].attrs[j].second : drawn[i].attrs[j].second;
            // No control sets a four-port node's output priority words:
            // the import keeps the device's.
            if (fileKind == FileKind::Single && !kept && name == u"Ports_Out")
                expected = FileValues::base64(DeviceFileHelpers::withDevicePriorityBytes(
                    FileValues::fromBase64(expected), FileValues::fromBase64(target[i].attrs[j].second)));
            if (again[i].attrs[j].second != expected)
                QFAIL(qPrintable(QStringLiteral("%1 %2: wrote \"%3\", read back \"%4\"")
                                     .arg(drawn[i].name, name, expected, again[i].attrs[j].second)));
        }
    }
}

void TestDeviceFileRestore::firstGatewaySettings_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("software");
    QTest::newRow("list, first gateway") << int(FileKind::List) << "V1.90";
    QTest::newRow("single, first gateway") << int(FileKind::Single) << "V1.90";
    QTest::newRow("list, second generation") << int(FileKind::List) << "Brontel2 V2.04";
    QTest::newRow("single, second generation") << int(FileKind::Single) << "Brontel2 V2.04";
}

// The first gateway reports its fan, filter and terminations like the later
// ones: a copy from a file holds them, not defaults.
void TestDeviceFileRestore::firstGatewaySettings()
{
    QFETCH(int, kind);
    QFETCH(QString, software);
    const std::unique_ptr<Brontel> original(gateway(software, QStringLiteral("DOS 6.22"), 1.9f));
    original->setFanspeed(QStringLiteral("Silent"));
    original->setStaticFilter(1);
    original->setPort6Termination(1);
    original->setPort7Termination(1);
    const QByteArray file = written(original.get(), FileKind(kind));

    std::unique_ptr<Device> back;
    if (FileKind(kind) == FileKind::List) {
        DeviceListReader::Result r = DeviceListReader::read(file);
        QCOMPARE(r.devices.size(), size_t(1));
        back = std::move(r.devices.front());
    } else {
        // The same gateway, as a copy that never heard of these settings.
        back.reset(gateway(software, QStringLiteral("DOS 6.22"), 1.9f));
        QCOMPARE(DeviceImport::importText(DeviceImport::decodeText(file), back.get(), false).status,
                 DeviceImport::Status::Ok);
    }
    const auto *b = qobject_cast<Brontel *>(back.get());
    QVERIFY(b);
    QCOMPARE(b->getFanspeed(), QStringLiteral("Silent"));
    QCOMPARE(b->getStaticFilter(), quint8(1));
    QCOMPARE(b->getPort6Termination(), quint8(1));
    QCOMPARE(b->getPort7Termination(), quint8(1));
}

void TestDeviceFileRestore::noLocationNotSent_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("saved"); // the file's text for "no location"; empty: as written
    QTest::newRow("list") << int(FileKind::List) << QString();
    QTest::newRow("single") << int(FileKind::Single) << QString();
    QTest::newRow("list saved in English") << int(FileKind::List) << "unspecified";
    QTest::newRow("single saved in English") << int(FileKind::Single) << "unspecified";
    QTest::newRow("list saved in English now") << int(FileKind::List) << "undefined";
    QTest::newRow("single saved in English now") << int(FileKind::Single) << "undefined";
    QTest::newRow("single saved in German") << int(FileKind::Single) << "unbestimmt";
}

// A device that reported no location keeps none after a restore: the
// long-name field an Update sends carries its long name alone.
void TestDeviceFileRestore::noLocationNotSent()
{
    QFETCH(int, kind);
    QFETCH(QString, saved);
    std::unique_ptr<Device> original(fresh(QStringLiteral("QuennicRM")));
    original->setLongname(QStringLiteral("Halle"));
    QVERIFY(ArtNet::isNoLocation(original->getLocation()));
    QByteArray file = written(original.get(), FileKind(kind));
    if (!saved.isEmpty()) {
        const QByteArray attribute = "Location=\"" + original->getLocation().toUtf8() + '"';
        QVERIFY(file.contains(attribute));
        file.replace(attribute, "Location=\"" + saved.toUtf8() + '"');
    }

    std::unique_ptr<Device> back;
    if (FileKind(kind) == FileKind::List) {
        DeviceListReader::Result r = DeviceListReader::read(file);
        QCOMPARE(r.devices.size(), size_t(1));
        back = std::move(r.devices.front());
    } else {
        // The device's long name changed since: the restore sends names.
        back.reset(fresh(QStringLiteral("QuennicRM")));
        back->setLongname(QStringLiteral("Neu"));
        QCOMPARE(DeviceImport::importText(DeviceImport::decodeText(file), back.get(), false).status,
                 DeviceImport::Status::Ok);
    }
    QCOMPARE(back->getLocation(), original->getLocation());
    QCOMPARE(sentLongName(*back), QByteArray("Halle"));
    // A location the device did report still goes, after "#$".
    back->setLocation(QStringLiteral("Rack 2"));
    QVERIFY(sentLongName(*back).endsWith("#$Rack 2"));
}

void TestDeviceFileRestore::portRules_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("software");
    QTest::addColumn<QString>("system");
    // Port_Conf of records 1 and 2, In_Timeout of record 5 (-1: no record 5).
    QTest::addColumn<int>("conf1");
    QTest::addColumn<int>("conf2");
    QTest::addColumn<int>("timeout5");
    // The file: record 1 an output, record 2 off, record 5 time-out 9.
    // The first gateway keeps its zone's bytes in these records (an input's
    // flag byte, 0 for off; the first table's time-out of outputs 3 to 8):
    // its own file gives them back.
    QTest::newRow("first gateway, ports in the zone") << "Brontel" << "1.0" << 1.9f << "V1.90" << "DOS 6.22" << 1 << 0 << 9;
    QTest::newRow("first gateway, revision without 1") << "Brontel" << "2.0" << 1.9f << "V1.90" << "DOS 6.22" << 1 << 0 << 9;
    QTest::newRow("rail-mount node, revision 13") << "QuennicRM" << "13" << 3.5f << "" << "" << 1 << 0 << 9;
    QTest::newRow("second gateway generation") << "Brontel" << "13" << 2.04f << "Brontel2 V2.04" << "rtems" << 1 << 0 << 9;
    QTest::newRow("gateway with the system marker") << "Brontel" << "1.1" << 3.1f << "Brontel3 V3.10" << "rtems 4.10" << 1 << 0 << 9;
    QTest::newRow("third gateway generation, 2.x") << "Brontel" << "1.1" << 2.5f << "Brontel3 V2.50" << "" << 1 << 0 << 9;
    QTest::newRow("four-port node, third generation") << "Quennic3" << "6.1" << 3.5f << "" << "" << 1 << 0 << -1;
}

void TestDeviceFileRestore::portRules()
{
    QFETCH(QString, cls);
    QFETCH(QString, revision);
    QFETCH(float, firmware);
    QFETCH(QString, software);
    QFETCH(QString, system);
    QFETCH(int, conf1);
    QFETCH(int, conf2);
    QFETCH(int, timeout5);
    std::unique_ptr<Device> d(fresh(cls));
    d->setRevision(revision);
    d->setFirmware_vers(firmware);
    auto *n = qobject_cast<NetworkNode *>(d.get());
    DeviceInfo info = n->getDeviceInfo();
    info.setSoftware_ver(software);
    info.setDOS_ver(system);
    n->setDeviceInfo(info);
    const QString text = QStringLiteral("<root><Device Product_type=\"%1\"/><PortConfig_1 Port_Conf=\"1\"/>"
                                        "<PortConfig_2 Port_Conf=\"0\"/><PortConfig_5 In_Timeout=\"9\"/></root>")
                             .arg(productOf(cls));
    QCOMPARE(DeviceImport::importText(text, d.get(), false).status, DeviceImport::Status::Ok);
    const QList<PortConfig *> ports = ElementRules::portRecords(d.get());
    QVERIFY(ports.size() >= 4);
    QCOMPARE(int(ports[0]->getPort_Conf()), conf1);
    QCOMPARE(int(ports[1]->getPort_Conf()), conf2);
    if (timeout5 >= 0)
        QCOMPARE(ports[4]->getIn_Timeout(), timeout5);
}

void TestDeviceFileRestore::otherGeneration_data()
{
    QTest::addColumn<QString>("fileSoftware");
    QTest::addColumn<QString>("fileSystem");
    QTest::addColumn<float>("fileFirmware");
    QTest::addColumn<QString>("software");
    QTest::addColumn<QString>("system");
    QTest::addColumn<float>("firmware");
    // Empty: the ports are taken; else what the text names.
    QTest::addColumn<QStringList>("left");
    // The file's filter is of the other generation's form (a code's text on
    // the first, a number on the later ones): the device keeps its own.
    QTest::addColumn<bool>("filterLeft");
    QTest::newRow("second generation's file into a first gateway")
        << "Brontel2 V2.04" << "rtems" << 2.04f << "V1.90" << "DOS 6.22" << 1.9f
        << QStringList{"Datei: Brontel 2, Firmware 2.04; Gerät: Brontel 1, Firmware 1.90", "anders nummeriert"} << true;
    QTest::newRow("first gateway's file into a second generation")
        << "V1.90" << "DOS 6.22" << 1.9f << "Brontel2 V2.04" << "rtems" << 2.04f
        << QStringList{"Datei: Brontel 1, Firmware 1.90; Gerät: Brontel 2, Firmware 2.04", "anders nummeriert"} << true;
    // Both in the port packet, but the first gateway's records list its two
    // inputs first.
    QTest::newRow("first gateway with the marker's file into a second generation")
        << "V1.90" << "rtems" << 2.5f << "Brontel2 V2.50" << "rtems" << 2.5f
        << QStringList{"Datei: Brontel 1, Firmware 2.50; Gerät: Brontel 2, Firmware 2.50", "anders nummeriert"} << true;
    QTest::newRow("second generation's file into a first gateway with the marker")
        << "Brontel2 V2.50" << "rtems" << 2.5f << "V1.90" << "rtems" << 2.5f
        << QStringList{"Datei: Brontel 2, Firmware 2.50; Gerät: Brontel 1, Firmware 2.50", "anders nummeriert"} << true;
    QTest::newRow("unreported ports' file into a second generation")
        << "Brontel3 V2.50" << "DOS 6.22" << 2.5f << "Brontel2 V2.04" << "rtems" << 2.04f
        << QStringList{"Datei: Brontel 3, Firmware 2.50; Gerät: Brontel 2, Firmware 2.04", "meldete seine Ports nicht"}
        << false;
    QTest::newRow("first gateway to first gateway")
        << "V1.90" << "DOS 6.22" << 1.9f << "V1.95" << "DOS 6.22" << 1.95f << QStringList{} << false;
    // From 3.0 a gateway takes no port settings: the file's stay unapplied
    // and the note names both firmware versions.
    QTest::newRow("second generation to third with the marker")
        << "Brontel2 V2.04" << "rtems" << 2.04f << "Brontel3 V3.10" << "rtems 4.10" << 3.1f
        << QStringList{"Datei: Brontel 2, Firmware 2.04; Gerät: Brontel 3, Firmware 3.10", "nimmt keine Porteinstellungen an"}
        << false;
    QTest::newRow("second generation 2.50 to 3.10")
        << "Brontel2 V2.50" << "rtems" << 2.5f << "Brontel2 V3.10" << "rtems" << 3.1f
        << QStringList{"Datei: Brontel 2, Firmware 2.50; Gerät: Brontel 2, Firmware 3.10", "nimmt keine Porteinstellungen an"}
        << false;
    // The same model and firmware; only the operating-system marker moves
    // the ports between the settings zone and the port packet.
    QTest::newRow("first gateway's file into itself with the marker")
        << "V1.90" << "DOS 6.22" << 1.9f << "V1.90" << "rtems 4.11" << 1.9f
        << QStringList{"Datei: Brontel 1, Firmware 1.90; Gerät: Brontel 1, Firmware 1.90",
                       "in einem anderen Paket (Betriebssystem: Datei „DOS 6.22“, Gerät „rtems 4.11“)"}
        << false;
    QTest::newRow("first gateway's file with the marker into itself without")
        << "V1.90" << "rtems 4.11" << 1.9f << "V1.90" << "DOS 6.22" << 1.9f
        << QStringList{"Datei: Brontel 1, Firmware 1.90; Gerät: Brontel 1, Firmware 1.90",
                       "in einem anderen Paket (Betriebssystem: Datei „rtems 4.11“, Gerät „DOS 6.22“)"}
        << false;
}

// A gateway's port records mean other ports in another generation: every
// other value of such a file is applied, the ports and the universe lists
// made from them stay the device's, and the result says so with the
// file's model and firmware and the device's.
void TestDeviceFileRestore::otherGeneration()
{
    QFETCH(QString, fileSoftware);
    QFETCH(QString, fileSystem);
    QFETCH(float, fileFirmware);
    QFETCH(QString, software);
    QFETCH(QString, system);
    QFETCH(float, firmware);
    QFETCH(QStringList, left);
    QFETCH(bool, filterLeft);
    const std::unique_ptr<Brontel> saved(gateway(fileSoftware, fileSystem, fileFirmware));
    saved->setShortname(QStringLiteral("Saved"));
    saved->setFilter(fileSoftware.contains(QLatin1String("Brontel")) ? QStringLiteral("5") : QStringLiteral("on"));
    saved->setTimeout(QStringLiteral("9 s"));
    saved->setUniversetable(QByteArray("\x01\x02", 2));
    saved->getPortConfig()[2]->setRX_Uni(77);
    const QByteArray file = singleFile(saved.get());

    const std::unique_ptr<Brontel> target(gateway(software, system, firmware));
    target->setUniversetable(QByteArray("\x05", 1));
    const QString ownFilter = software.contains(QLatin1String("Brontel")) ? QStringLiteral("7") : QStringLiteral("invers");
    target->setFilter(ownFilter);
    const std::unique_ptr<Device> before(cloneDevice(target.get()));
    const DeviceImport::Result r = DeviceImport::importText(DeviceImport::decodeText(file), target.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::Ok);
    QVERIFY(r.applied);
    if (filterLeft) {
        QCOMPARE(target->getFilter(), ownFilter);
        QVERIFY2(r.filterLeft.contains(QStringLiteral("„%1“").arg(saved->getFilter())), qPrintable(r.filterLeft));
        QVERIFY2(r.filterLeft.contains(QStringLiteral("Gerät: ")), qPrintable(r.filterLeft));
    } else {
        QCOMPARE(target->getFilter(), saved->getFilter());
        QVERIFY2(r.filterLeft.isEmpty(), qPrintable(r.filterLeft));
    }
    QCOMPARE(target->getShortname(), QStringLiteral("Saved"));
    QCOMPARE(target->getTimeout(), QStringLiteral("9 s"));
    if (!left.isEmpty()) {
        for (const QString &text : std::as_const(left))
            QVERIFY2(r.portsLeft.contains(text), qPrintable(r.portsLeft));
        QVERIFY2(r.portsLeft.contains(QStringLiteral("alle Ports behalten die Einstellungen des Geräts")),
                 qPrintable(r.portsLeft));
        QVERIFY(!DeviceHelpers::sameFields(target.get(), before.get()));
        const auto *was = qobject_cast<const Brontel *>(before.get());
        for (qsizetype k = 0; k < target->getPortConfig().size(); ++k)
            QVERIFY2(*target->getPortConfig()[k] == *was->getPortConfig()[k], qPrintable(QString::number(k)));
        QCOMPARE(target->getUniversetable(), was->getUniversetable());
    } else {
        QVERIFY2(r.portsLeft.isEmpty(), qPrintable(r.portsLeft));
        QCOMPARE(target->getPortConfig()[2]->getRX_Uni(), 77);
        QCOMPARE(target->getUniversetable(), saved->getUniversetable());
    }
}

void TestDeviceFileRestore::olderGatewayFile_data()
{
    QTest::addColumn<QString>("software");
    QTest::addColumn<QString>("system");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<bool>("portsLeft");
    // The device's own filter before the import, in its generation's form.
    QTest::addColumn<QString>("ownFilter");
    QTest::newRow("first gateway") << "V1.90" << "DOS 6.22" << 1.9f << false << "invers";
    QTest::newRow("second generation") << "Brontel2 V2.04" << "rtems" << 2.04f << true << "7";
    QTest::newRow("third generation") << "Brontel3 V3.01" << "rtems 4.10" << 3.01f << true << "7";
}

// The older layout's gateway runs are the first gateway's inputs and
// outputs: a later gateway leaves them (read to their end, so the
// elements after them still land) and takes the rest.
void TestDeviceFileRestore::olderGatewayFile()
{
    QFETCH(QString, software);
    QFETCH(QString, system);
    QFETCH(float, firmware);
    QFETCH(bool, portsLeft);
    QFETCH(QString, ownFilter);
    const std::unique_ptr<Brontel> target(gateway(software, system, firmware));
    target->setFilter(ownFilter);
    const std::unique_ptr<Device> before(cloneDevice(target.get()));
    const QString file = olderLayoutGateway(QStringLiteral(
        "<Longname a0=\"Alt\"/><Filter_config a0=\"3\"/><DMX_Input1 a0=\"5\" a1=\"1\" a2=\"2\"/>"
        "<DMX_Input2 a0=\"5\" a1=\"1\" a2=\"3\"/><DMX_Output1 a0=\"0\" a1=\"1\" a2=\"4\"/>"));
    const DeviceImport::Result r = DeviceImport::importText(file, target.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::Ok);
    QVERIFY(r.applied);
    QCOMPARE(target->getLongname(), QStringLiteral("Alt"));
    // The file's filter code 3 is the first gateway's "off"; a later
    // gateway numbers its filters, so it keeps its own and the note says
    // so with both sides. The settings packet's filter byte carries what
    // the device keeps.
    const QByteArray packet = SettingsPacket::build(*target, *target).packet;
    QVERIFY(packet.size() > 207);
    if (portsLeft) {
        QCOMPARE(target->getFilter(), ownFilter);
        QCOMPARE(quint8(packet[207]), quint8(ownFilter.toUInt()));
        QVERIFY2(r.filterLeft.contains(QStringLiteral("„off“")), qPrintable(r.filterLeft));
        QVERIFY2(r.filterLeft.contains(QStringLiteral("(Datei: Brontel 1; Gerät: %1)").arg(DeviceImport::deviceText(*target))),
                 qPrintable(r.filterLeft));
    } else {
        QCOMPARE(target->getFilter(), QStringLiteral("off"));
        QVERIFY2(r.filterLeft.isEmpty(), qPrintable(r.filterLeft));
    }
    if (portsLeft) {
        QVERIFY2(r.portsLeft.contains(QStringLiteral("(Datei: Brontel 1; Gerät: %1)").arg(DeviceImport::deviceText(*target))),
                 qPrintable(r.portsLeft));
        const auto *was = qobject_cast<const Brontel *>(before.get());
        for (qsizetype k = 0; k < target->getPortConfig().size(); ++k)
            QVERIFY2(*target->getPortConfig()[k] == *was->getPortConfig()[k], qPrintable(QString::number(k)));
    } else {
        QVERIFY(r.portsLeft.isEmpty());
        QCOMPARE(target->getPortConfig()[0]->getTX_Uni(), 2);
        QCOMPARE(target->getPortConfig()[1]->getTX_Uni(), 3);
        QCOMPARE(target->getPortConfig()[2]->getRX_Uni(), 4);
    }
}

void TestDeviceFileRestore::otherDevice_data()
{
    QTest::addColumn<QString>("fileMac");
    QTest::addColumn<QString>("deviceMac");
    QTest::addColumn<bool>("other");
    QTest::newRow("another device") << "00:50:C2:00:00:01" << "00:50:C2:00:00:02" << true;
    QTest::newRow("the same device") << "00:50:C2:00:00:01" << "00:50:C2:00:00:01" << false;
    QTest::newRow("the same device, other spelling") << "00-50-c2-00-00-01" << "00:50:C2:00:00:01" << false;
    // Discovery writes no leading zeros; the device's own file may.
    QTest::newRow("the same device, discovery's spelling") << "00:50:C2:0A:1B:05" << "0:50:C2:A:1B:5" << false;
    QTest::newRow("another device, discovery's spelling") << "00:50:C2:0A:1B:05" << "0:50:C2:A:1B:6" << true;
    QTest::newRow("device's MAC unknown") << "00:50:C2:00:00:01" << "mac unknown" << false;
    QTest::newRow("file's MAC unknown") << "mac unknown" << "00:50:C2:00:00:02" << false;
}

// A rail-mount node's file imported into another rail-mount node: its
// settings and ports are taken, its name, location and MAC are not, and the
// result names the file's device for the log.
void TestDeviceFileRestore::otherDevice()
{
    QFETCH(QString, fileMac);
    QFETCH(QString, deviceMac);
    QFETCH(bool, other);
    std::unique_ptr<Device> saved(fresh(QStringLiteral("QuennicRM")));
    saved->setShortname(QStringLiteral("Erster"));
    saved->setLongname(QStringLiteral("Bühne links"));
    saved->setLocation(QStringLiteral("Saal"));
    saved->setMAC(fileMac);
    qobject_cast<QuennicRM *>(saved.get())->getPortConfig()[3]->setRX_Uni(12);
    const QByteArray file = singleFile(saved.get());

    std::unique_ptr<Device> d(fresh(QStringLiteral("QuennicRM")));
    d->setShortname(QStringLiteral("Zweiter"));
    d->setLongname(QStringLiteral("Bühne rechts"));
    d->setMAC(deviceMac);
    const QString location = d->getLocation();
    const DeviceImport::Result r = DeviceImport::importText(DeviceImport::decodeText(file), d.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::Ok);
    QCOMPARE(qobject_cast<QuennicRM *>(d.get())->getPortConfig()[3]->getRX_Uni(), 12);
    QCOMPARE(r.otherDevice.has_value(), other);
    if (other) {
        QCOMPARE(r.otherDevice->shortname, QStringLiteral("Erster"));
        QCOMPARE(r.otherDevice->mac, fileMac);
        QCOMPARE(d->getShortname(), QStringLiteral("Zweiter"));
        QCOMPARE(d->getLongname(), QStringLiteral("Bühne rechts"));
        QCOMPARE(d->getLocation(), location);
        QCOMPARE(d->getMAC(), deviceMac);
    } else {
        QCOMPARE(d->getShortname(), QStringLiteral("Erster"));
        QCOMPARE(d->getLocation(), QStringLiteral("Saal"));
    }
}

void TestDeviceFileRestore::otherRecordLayout_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("fileSoftware");
    QTest::addColumn<float>("fileFirmware");
    QTest::addColumn<QString>("software");
    QTest::addColumn<float>("firmware");
    // Empty: the ports are taken; else both sides as the text names them.
    QTest::addColumn<QString>("left");
    // Why, as the text gives it.
    QTest::addColumn<QString>("reason");
    const QString otherFormat = QStringLiteral("anderen Format");
    const QString takesNone = QStringLiteral("die Firmware des Geräts nimmt keine Porteinstellungen an");
    // Long records (a universe table) from firmware 2.x, short ones
    // (universes and subnets) otherwise: the same record holds other fields.
    QTest::newRow("rail-mount node: 2.05 file into 3.15")
        << "QuennicRM" << "" << 2.05f << "" << 3.15f << "Datei: QuennicRM, Firmware 2.05; Gerät: QuennicRM, Firmware 3.15"
        << otherFormat;
    QTest::newRow("rail-mount node: 3.15 file into 2.40")
        << "QuennicRM" << "" << 3.15f << "" << 2.4f << "Datei: QuennicRM, Firmware 3.15; Gerät: QuennicRM, Firmware 2.40"
        << otherFormat;
    QTest::newRow("rail-mount node: 2.05 file into 2.40") << "QuennicRM" << "" << 2.05f << "" << 2.4f << "" << "";
    // The header alone reaches such a device: its records stay its own, and
    // the note names both firmware versions at the import.
    QTest::newRow("rail-mount node: 2.05 file into 3.12")
        << "QuennicRM" << "" << 2.05f << "" << 3.12f << "Datei: QuennicRM, Firmware 2.05; Gerät: QuennicRM, Firmware 3.12"
        << takesNone;
    QTest::newRow("rail-mount node: 3.12 file into 3.12") << "QuennicRM" << "" << 3.12f << "" << 3.12f << "" << "";
    // A device whose firmware is unknown (never heard from) decides nothing.
    QTest::newRow("rail-mount node: 2.05 file into one of unknown firmware")
        << "QuennicRM" << "" << 2.05f << "" << 0.0f << "" << "";
    QTest::newRow("gateway: 2.04 file into 1.13")
        << "Brontel" << "Brontel2 V2.04" << 2.04f << "Brontel2 V1.13" << 1.13f
        << "Datei: Brontel 2, Firmware 2.04; Gerät: Brontel 2, Firmware 1.13" << otherFormat;
    QTest::newRow("gateway: 2.04 file into 3.10, which takes no port packet")
        << "Brontel" << "Brontel2 V2.04" << 2.04f << "Brontel2 V3.10" << 3.1f
        << "Datei: Brontel 2, Firmware 2.04; Gerät: Brontel 2, Firmware 3.10" << takesNone;
}

// A rail-mount node's or gateway's file whose port records were read in
// another record layout than the device's firmware takes gives every other
// value; its ports and the universe lists made from them stay the
// device's, and the result names both sides.
void TestDeviceFileRestore::otherRecordLayout()
{
    QFETCH(QString, cls);
    QFETCH(QString, fileSoftware);
    QFETCH(float, fileFirmware);
    QFETCH(QString, software);
    QFETCH(float, firmware);
    QFETCH(QString, left);
    QFETCH(QString, reason);
    const auto make = [&](const QString &sw, float fw) {
        std::unique_ptr<Device> d(fresh(cls));
        d->setFirmware_vers(fw);
        auto &n = static_cast<NetworkNode &>(*d);
        DeviceInfo info = n.getDeviceInfo();
        info.setSoftware_ver(sw);
        info.setDOS_ver(QStringLiteral("rtems"));
        n.setDeviceInfo(info);
        return d;
    };
    const std::unique_ptr<Device> saved = make(fileSoftware, fileFirmware);
    saved->setShortname(QStringLiteral("Saved"));
    const auto records = [](Device &d) {
        if (auto *r = qobject_cast<QuennicRM *>(&d))
            return r->getPortConfig();
        return qobject_cast<Brontel *>(&d)->getPortConfig();
    };
    records(*saved)[2]->setRX_Uni(77);
    static_cast<NetworkNode &>(*saved).setTimeout(QStringLiteral("9 s"));
    const auto tables = [](Device &d) -> PortTableFields & {
        if (auto *r = qobject_cast<QuennicRM *>(&d))
            return *r;
        return *qobject_cast<Brontel *>(&d);
    };
    tables(*saved).setUniverseindex(QByteArray("\x07\x08", 2));
    const QByteArray file = singleFile(saved.get());

    const std::unique_ptr<Device> target = make(software, firmware);
    tables(*target).setUniverseindex(QByteArray("\x01", 1));
    const std::unique_ptr<Device> before(cloneDevice(target.get()));
    const DeviceImport::Result r = DeviceImport::importText(DeviceImport::decodeText(file), target.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::Ok);
    QVERIFY(r.applied);
    QCOMPARE(target->getShortname(), QStringLiteral("Saved"));
    QCOMPARE(static_cast<NetworkNode &>(*target).getTimeout(), QStringLiteral("9 s"));
    if (!left.isEmpty()) {
        QVERIFY2(r.portsLeft.contains(left), qPrintable(r.portsLeft));
        QVERIFY2(r.portsLeft.contains(reason), qPrintable(r.portsLeft));
        const QList<PortConfig *> now = records(*target);
        const QList<PortConfig *> was = records(*before);
        for (qsizetype k = 0; k < now.size(); ++k)
            QVERIFY2(*now[k] == *was[k], qPrintable(QString::number(k)));
        QCOMPARE(tables(*target).getUniverseindex(), QByteArray("\x01", 1));
    } else {
        QVERIFY2(r.portsLeft.isEmpty(), qPrintable(r.portsLeft));
        QCOMPARE(records(*target)[2]->getRX_Uni(), 77);
        QCOMPARE(tables(*target).getUniverseindex(), QByteArray("\x07\x08", 2));
    }
}

void TestDeviceFileRestore::domainForm_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("fileYear"); // 0: the file names no software date
    QTest::addColumn<QString>("fileDomain");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("domain"); // the device's, as it reported it
    QTest::addColumn<QString>("expected");
    // One text before the 2022 software date, two parts from it.
    QTest::newRow("one domain into two parts") << "Quennic" << 2019 << "saved.example" << 2023
                                               << "live.example;second.example" << "saved.example;second.example";
    QTest::newRow("no domain into two parts") << "QuennicRM" << 2021 << "" << 2022 << "live.example;second.example"
                                              << ";second.example";
    QTest::newRow("two parts into one domain") << "Brontel" << 2023 << "a.example;b.example" << 2019 << "live.example"
                                               << "a.example";
    QTest::newRow("two parts into two parts") << "Quennic" << 2023 << "a.example;b.example" << 2024
                                              << "live.example;second.example" << "a.example;b.example";
    QTest::newRow("one text with ; into one text") << "Quennic" << 2019 << "a;b" << 2020 << "live.example" << "a;b";
    QTest::newRow("a file without a date") << "Quennic" << 0 << "saved.example" << 2023
                                           << "live.example;second.example" << "saved.example";
    // The dimmer keeps one domain whatever its date.
    QTest::newRow("dimmer") << "Dravin" << 2019 << "saved.example" << 2023 << "live.example" << "saved.example";
}

// A file's domain lands in the form the device's software holds it, through
// the single-device import and through a list's values over the listed
// device alike.
void TestDeviceFileRestore::domainForm()
{
    QFETCH(QString, cls);
    QFETCH(int, fileYear);
    QFETCH(QString, fileDomain);
    QFETCH(int, year);
    QFETCH(QString, domain);
    QFETCH(QString, expected);
    const auto dated = [&](int y, const QString &text) {
        std::unique_ptr<Device> d(fresh(cls));
        auto &n = static_cast<NetworkNode &>(*d);
        DeviceInfo info = n.getDeviceInfo();
        info.setSoftware_date(QDateTime(QDate(y ? y : 2000, 6, 1), QTime(12, 0)));
        n.setDeviceInfo(info);
        n.setDomain(text);
        return d;
    };
    const std::unique_ptr<Device> saved = dated(fileYear, fileDomain);
    const std::unique_ptr<Device> device = dated(year, domain);
    const auto withoutDate = [&](QByteArray file) {
        if (fileYear == 0)
            file = QString::fromUtf8(file).remove(QRegularExpression(QStringLiteral(" Software_date=\"[^\"]*\""))).toUtf8();
        return file;
    };

    std::unique_ptr<Device> imported(cloneDevice(device.get()));
    const DeviceImport::Result r =
        DeviceImport::importText(DeviceImport::decodeText(withoutDate(singleFile(saved.get()))), imported.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::Ok);
    QCOMPARE(static_cast<NetworkNode &>(*imported).getDomain(), expected);
    // A part the device's form has no place for is named, with both sides.
    const QString part = fileDomain.section(QLatin1Char(';'), 1);
    if (!fileDomain.contains(QLatin1Char(';')) || expected.contains(part)) {
        QVERIFY2(r.domainPartLeft.isEmpty(), qPrintable(r.domainPartLeft));
    } else {
        QVERIFY2(r.domainPartLeft.contains(QStringLiteral("„%1“").arg(part)), qPrintable(r.domainPartLeft));
        QVERIFY2(r.domainPartLeft.contains(QLatin1String("Datei: ")) && r.domainPartLeft.contains(QStringLiteral("Gerät: ")),
                 qPrintable(r.domainPartLeft));
    }

    DeviceListReader::Result list = DeviceListReader::read(withoutDate(listFile({saved.get()})));
    QCOMPARE(list.status, DeviceListReader::Status::Ok);
    const std::unique_ptr<Device> restored = DeviceListReader::restored(*device, *list.entries.front());
    QCOMPARE(static_cast<NetworkNode &>(*restored).getDomain(), expected);
    // The list's copy cannot hold the part it left out: the file says which.
    const bool partLeft = fileDomain.contains(QLatin1Char(';')) && !expected.contains(part);
    QCOMPARE(DeviceListReader::domainPartLeft(*device, *list.entries.front()), partLeft ? part : QString());
}

void TestDeviceFileRestore::productRefusalNamesBothSides_data()
{
    QTest::addColumn<bool>("older");
    QTest::addColumn<QString>("sides");
    QTest::newRow("current layout") << false << "(Datei: QuennicPSU, Firmware 2.37; Gerät: Quennic, Firmware 1.30)";
    // The older layout names no firmware.
    QTest::newRow("older layout") << true << "(Datei: QuennicPSU; Gerät: Quennic, Firmware 1.30)";
}

// A file of another product is refused whole, the refusal naming the
// file's model and firmware and the device's.
void TestDeviceFileRestore::productRefusalNamesBothSides()
{
    QFETCH(bool, older);
    QFETCH(QString, sides);
    std::unique_ptr<Device> saved(fresh(QStringLiteral("QuennicPSU")));
    saved->setFirmware_vers(2.37f);
    const QString file = older ? QStringLiteral("<?xml version=\"1.0\"?><Plexivance><ArtReply><OEM Code=\"%1\"/>"
                                                "</ArtReply><QUVReply><Longname a0=\"Alt\"/></QUVReply></Plexivance>")
                                     .arg(*LegacyImport::oemCode(productOf(QStringLiteral("QuennicPSU"))))
                               : DeviceImport::decodeText(singleFile(saved.get()));
    std::unique_ptr<Device> d(fresh(QStringLiteral("Quennic")));
    d->setFirmware_vers(1.3f);
    const std::unique_ptr<Device> before(cloneDevice(d.get()));
    const DeviceImport::Result r = DeviceImport::importText(file, d.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::ProductMismatch);
    QCOMPARE(r.errorText, sides);
    QVERIFY(DeviceHelpers::sameFields(d.get(), before.get()));
}

void TestDeviceFileRestore::ftpOfFirmwareWithout_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<float>("fileFirmware");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<bool>("taken");
    // FTP lives in flags D bit 7 above 2.0 and below 3.0 only: a file of
    // other firmware holds none of the device's.
    QTest::newRow("rail-mount node: 3.15 file into 2.40") << "QuennicRM" << 3.15f << 2.4f << false;
    QTest::newRow("rail-mount node: 1.50 file into 2.40") << "QuennicRM" << 1.5f << 2.4f << false;
    QTest::newRow("rail-mount node: 2.30 file into 2.40") << "QuennicRM" << 2.3f << 2.4f << true;
    QTest::newRow("gateway: 1.90 file into 2.30") << "Brontel" << 1.9f << 2.3f << false;
    QTest::newRow("gateway: 3.10 file into 2.50") << "Brontel" << 3.1f << 2.5f << false;
    QTest::newRow("gateway: 2.50 file into 2.01") << "Brontel" << 2.5f << 2.01f << true;
}

// The single-device import takes FTP only from a file of firmware that
// keeps it; else the device keeps its own, which the Update gives back.
void TestDeviceFileRestore::ftpOfFirmwareWithout()
{
    QFETCH(QString, cls);
    QFETCH(float, fileFirmware);
    QFETCH(float, firmware);
    QFETCH(bool, taken);
    const std::unique_ptr<Device> saved(fresh(cls));
    saved->setFirmware_vers(fileFirmware);
    static_cast<NetworkNode &>(*saved).setFTP(0);
    static_cast<NetworkNode &>(*saved).setTimeout(QStringLiteral("9 s"));
    const QByteArray file = singleFile(saved.get());
    QVERIFY(file.contains(" FTP=\"0\""));

    const std::unique_ptr<Device> target(fresh(cls));
    target->setFirmware_vers(firmware);
    static_cast<NetworkNode &>(*target).setFTP(1);
    const DeviceImport::Result r = DeviceImport::importText(DeviceImport::decodeText(file), target.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::Ok);
    QCOMPARE(static_cast<NetworkNode &>(*target).getTimeout(), QStringLiteral("9 s"));
    QCOMPARE(static_cast<NetworkNode &>(*target).getFTP(), quint8(taken ? 0 : 1));
}

void TestDeviceFileRestore::damagedFile_data()
{
    QTest::addColumn<bool>("other");
    // The file ends five characters into the first place of this text.
    QTest::addColumn<QString>("cutInside");
    QTest::addColumn<bool>("networkTaken");
    QTest::addColumn<bool>("productTaken");
    QTest::addColumn<int>("portsTaken");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("own file, cut inside its product section")
        << false << "<QuennicRM " << true << false << 0
        << "Nur bis zu diesem Fehler übernommen: Gerätedaten, Netzwerkeinstellungen, RDM-Einstellungen.";
    QTest::newRow("own file, cut inside port 3")
        << false << "<PortConfig_3 " << true << true << 2
        << "Nur bis zu diesem Fehler übernommen: Gerätedaten, Netzwerkeinstellungen, RDM-Einstellungen, "
           "Produkteinstellungen, Port 1–2.";
    QTest::newRow("own file, cut inside its device section")
        << false << "<Device " << false << false << 0 << "Aus der Datei wurde nichts übernommen.";
    const QString refused = QStringLiteral("Die Datei stammt von Erster (MAC 00:50:C2:00:00:01), einem anderen Gerät; "
                                           "aus der beschädigten Datei wurde nichts übernommen.");
    QTest::newRow("another device's file, cut inside its product section")
        << true << "<QuennicRM " << false << false << 0 << refused;
    QTest::newRow("another device's file, cut inside port 3") << true << "<PortConfig_3 " << false << false << 0 << refused;
}

// A file cut short: the device takes what stands before the cut and the
// result says what that was, or that nothing was; of another device's file
// (by the MAC rule of the whole import) it takes nothing at all.
void TestDeviceFileRestore::damagedFile()
{
    QFETCH(bool, other);
    QFETCH(QString, cutInside);
    QFETCH(bool, networkTaken);
    QFETCH(bool, productTaken);
    QFETCH(int, portsTaken);
    QFETCH(QString, outcome);
    std::unique_ptr<Device> saved(fresh(QStringLiteral("QuennicRM")));
    saved->setShortname(QStringLiteral("Erster"));
    saved->setMAC(QStringLiteral("00:50:C2:00:00:01"));
    auto &savedNode = static_cast<NetworkNode &>(*saved);
    savedNode.setPIN(QStringLiteral("4321"));
    savedNode.setDomain(QStringLiteral("saved.example"));
    savedNode.setTimeout(QStringLiteral("9 s"));
    auto *savedRail = qobject_cast<QuennicRM *>(saved.get());
    savedRail->setFront_LED(1);
    for (int k = 0; k < 4; ++k)
        savedRail->getPortConfig()[k]->setRX_Uni(20 + k);
    QByteArray file = singleFile(saved.get());
    const qsizetype cut = file.indexOf(cutInside.toUtf8());
    QVERIFY(cut > 0);
    file.truncate(cut + 5);

    std::unique_ptr<Device> d(fresh(QStringLiteral("QuennicRM")));
    d->setShortname(QStringLiteral("Zweiter"));
    d->setMAC(other ? QStringLiteral("00:50:C2:00:00:02") : QStringLiteral("0:50:C2:0:0:1"));
    auto &node = static_cast<NetworkNode &>(*d);
    node.setPIN(QStringLiteral("1111"));
    node.setDomain(QStringLiteral("own.example"));
    node.setTimeout(QStringLiteral("21 s"));
    auto *rail = qobject_cast<QuennicRM *>(d.get());
    rail->setFront_LED(0);
    for (int k = 0; k < 4; ++k)
        rail->getPortConfig()[k]->setRX_Uni(1 + k);
    const std::unique_ptr<Device> before(cloneDevice(d.get()));

    const DeviceImport::Result r = DeviceImport::importText(DeviceImport::decodeText(file), d.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::XmlError);
    QCOMPARE(r.errorText, QStringLiteral("Premature end of document."));
    QCOMPARE(DeviceImport::xmlErrorOutcome(r), outcome);
    QCOMPARE(r.applied, networkTaken || productTaken || portsTaken > 0);
    if (other || !networkTaken) {
        QVERIFY(DeviceHelpers::sameFields(d.get(), before.get()));
        return;
    }
    // The file's values before the cut, the device's own after it.
    QCOMPARE(d->getShortname(), QStringLiteral("Erster"));
    QCOMPARE(node.getPIN(), QStringLiteral("4321"));
    QCOMPARE(node.getDomain(), QStringLiteral("saved.example"));
    QCOMPARE(node.getTimeout(), QStringLiteral("9 s"));
    QCOMPARE(rail->getFront_LED(), quint8(productTaken ? 1 : 0));
    for (int k = 0; k < 4; ++k)
        QCOMPARE(rail->getPortConfig()[k]->getRX_Uni(), k < portsTaken ? 20 + k : 1 + k);
}

void TestDeviceFileRestore::damagedOlderFile_data()
{
    QTest::addColumn<QString>("deviceMac");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("own file") << "00:50:C2:00:00:01"
                              << "Nur bis zu diesem Fehler übernommen: Gerätedaten, Netzwerkeinstellungen.";
    QTest::newRow("another device's file")
        << "00:50:C2:00:00:02"
        << "Die Datei stammt von Erster (MAC 00:50:C2:00:00:01), einem anderen Gerät; aus der beschädigten Datei "
           "wurde nichts übernommen.";
}

// The older layout's file cut short: the same as the current layout's.
void TestDeviceFileRestore::damagedOlderFile()
{
    QFETCH(QString, deviceMac);
    QFETCH(QString, outcome);
    const QString file = QStringLiteral("<?xml version=\"1.0\"?><Plexivance><ArtReply><OEM Code=\"%1\"/></ArtReply>"
                                        "<QUVReply><MAC a0=\"00:50:C2:00:00:01\"/><Shortname a0=\"Erster\"/>"
                                        "<Longname a0=\"Alt\"/><Pin a0=\"4321\"/><FrontLED a0=")
                             .arg(*LegacyImport::oemCode(productOf(QStringLiteral("QuennicRM"))));
    std::unique_ptr<Device> d(fresh(QStringLiteral("QuennicRM")));
    d->setMAC(deviceMac);
    d->setShortname(QStringLiteral("Zweiter"));
    static_cast<NetworkNode &>(*d).setPIN(QStringLiteral("1111"));
    qobject_cast<QuennicRM *>(d.get())->setFront_LED(0);
    const std::unique_ptr<Device> before(cloneDevice(d.get()));
    const DeviceImport::Result r = DeviceImport::importText(file, d.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::XmlError);
    QCOMPARE(DeviceImport::xmlErrorOutcome(r), outcome);
    if (r.otherDevice) {
        QVERIFY(DeviceHelpers::sameFields(d.get(), before.get()));
        return;
    }
    QCOMPARE(d->getShortname(), QStringLiteral("Erster"));
    QCOMPARE(d->getLongname(), QStringLiteral("Alt"));
    QCOMPARE(static_cast<NetworkNode &>(*d).getPIN(), QStringLiteral("4321"));
    QCOMPARE(qobject_cast<QuennicRM *>(d.get())->getFront_LED(), quint8(0));
}

void TestDeviceFileRestore::damagedFileSaysWhatWasLeft_data()
{
    QTest::addColumn<QString>("file");      // what the file was saved from
    QTest::addColumn<QString>("cutInside"); // the file ends five characters into it
    QTest::addColumn<QString>("box");       // the box's text
    QTest::addColumn<QStringList>("log");   // the log lines

    // The reader's error, then what was taken up to it.
    const QString error = QStringLiteral("Premature end of document. ");
    // The device as the tree named it; the log's line of the error.
    const QString name = QStringLiteral("Zweiter 127.0.0.9: ");
    const QString taken = name
        + QStringLiteral("Konfiguration aus der Datei /saves/damaged.xml nur bis zu einem Fehler geladen. Fehler bei "
                         "Auswertung der XML-Daten. ");
    const QString sides = QStringLiteral("(Datei: Brontel 2, Firmware 2.04; Gerät: Brontel 1, Firmware 1.90)");

    const QString gatewayTaken =
        error + QStringLiteral("Nur bis zu diesem Fehler übernommen: Gerätedaten, Netzwerkeinstellungen, "
                               "RDM-Einstellungen, Produkteinstellungen.");
    const QString ports = QStringLiteral("Porteinstellungen der Datei nicht übernommen %1: die Ports sind auf diesem "
                                         "Gerät anders nummeriert; alle Ports behalten die Einstellungen des Geräts.")
                              .arg(sides);
    const QString filter = QStringLiteral("Filter der Datei („5“) nicht übernommen %1: die andere Gateway-Generation "
                                          "benennt ihren Filter anders; das Gerät behält seinen.")
                               .arg(sides);
    QTest::newRow("a second gateway's file cut inside its port records, into a first gateway")
        << "gateway" << "<PortConfig_3 " << gatewayTaken + u'\n' + ports + u'\n' + filter
        << QStringList{taken + gatewayTaken, name + ports, name + filter};

    const QString quennicTaken =
        error + QStringLiteral("Nur bis zu diesem Fehler übernommen: Gerätedaten, Netzwerkeinstellungen, "
                               "RDM-Einstellungen.");
    const QString domain = QStringLiteral("Zweiter Domainname der Datei („b.example“) nicht übernommen (Datei: "
                                          "Quennic; Gerät: Quennic): die Software des Geräts hält einen Domainnamen.");
    QTest::newRow("a file of two domains cut inside its product section, into software of one")
        << "domains" << "<Quennic " << quennicTaken + u'\n' + domain
        << QStringList{taken + quennicTaken, name + domain};

    // The older layout: its input runs are the first gateway's; its filter
    // code 3 is that gateway's "off".
    const QString olderSides = QStringLiteral("(Datei: Brontel 1; Gerät: Brontel 2, Firmware 2.04)");
    const QString olderTaken = error + QStringLiteral("Nur bis zu diesem Fehler übernommen: Gerätedaten.");
    const QString olderPorts = QStringLiteral("Porteinstellungen der Datei nicht übernommen %1: die Ports sind auf "
                                              "diesem Gerät anders nummeriert; alle Ports behalten die Einstellungen "
                                              "des Geräts.")
                                   .arg(olderSides);
    const QString olderFilter = QStringLiteral("Filter der Datei („off“) nicht übernommen %1: die andere "
                                               "Gateway-Generation benennt ihren Filter anders; das Gerät behält "
                                               "seinen.")
                                    .arg(olderSides);
    QTest::newRow("an older first gateway's file cut after its input runs, into a second gateway")
        << "older gateway" << "<Timeout" << olderTaken + u'\n' + olderPorts + u'\n' + olderFilter
        << QStringList{taken + olderTaken, name + olderPorts, name + olderFilter};

    // Refused whole: nothing was taken, nothing kept is named.
    const QString refused = error + QStringLiteral("Die Datei stammt von Erster (MAC 00:50:C2:00:00:01), einem "
                                                   "anderen Gerät; aus der beschädigten Datei wurde nichts übernommen.");
    QTest::newRow("another device's file of a second gateway, cut inside its port records")
        << "other gateway" << "<PortConfig_3 " << refused
        << QStringList{name
                       + QStringLiteral("Datei /saves/damaged.xml nicht geladen. Fehler bei Auswertung der "
                                        "XML-Daten. ")
                       + refused};
}

// A file cut short that the device took up to the error, though it kept
// its own ports, filter or second domain part: the reader error's box says
// the error, what was taken, then what was kept, in the same words as the
// log lines; a damaged file of another device, refused whole, keeps
// nothing to name.
void TestDeviceFileRestore::damagedFileSaysWhatWasLeft()
{
    QFETCH(QString, file);
    QFETCH(QString, cutInside);
    QFETCH(QString, box);
    QFETCH(QStringList, log);
    std::unique_ptr<Device> saved;
    std::unique_ptr<Device> d;
    if (file.endsWith(QLatin1String("gateway"))) {
        saved.reset(gateway(QStringLiteral("Brontel2 V2.04"), QStringLiteral("rtems"), 2.04f));
        qobject_cast<Brontel *>(saved.get())->setFilter(QStringLiteral("5"));
        d.reset(gateway(QStringLiteral("V1.90"), QStringLiteral("DOS 6.22"), 1.9f));
        qobject_cast<Brontel *>(d.get())->setFilter(QStringLiteral("invers"));
    } else {
        const auto dated = [](int year, const QString &domain) {
            std::unique_ptr<Device> q(fresh(QStringLiteral("Quennic")));
            auto &n = static_cast<NetworkNode &>(*q);
            DeviceInfo info = n.getDeviceInfo();
            info.setSoftware_date(QDateTime(QDate(year, 6, 1), QTime(12, 0)));
            n.setDeviceInfo(info);
            n.setDomain(domain);
            return q;
        };
        saved = dated(2023, QStringLiteral("a.example;b.example"));
        d = dated(2020, QStringLiteral("own.example"));
    }
    saved->setShortname(QStringLiteral("Erster"));
    saved->setMAC(QStringLiteral("00:50:C2:00:00:01"));
    d->setShortname(QStringLiteral("Zweiter"));
    d->setIP(QStringLiteral("127.0.0.9"));
    d->setMAC(file.startsWith(QLatin1String("other")) ? QStringLiteral("00:50:C2:00:00:02")
                                                      : QStringLiteral("00:50:C2:00:00:01"));
    QByteArray bytes = singleFile(saved.get());
    if (file == QLatin1String("older gateway")) {
        d.reset(gateway(QStringLiteral("Brontel2 V2.04"), QStringLiteral("rtems"), 2.04f));
        qobject_cast<Brontel *>(d.get())->setFilter(QStringLiteral("7"));
        d->setShortname(QStringLiteral("Zweiter"));
        d->setIP(QStringLiteral("127.0.0.9"));
        bytes = olderLayoutGateway(QStringLiteral("<Longname a0=\"Alt\"/><Filter_config a0=\"3\"/>"
                                                  "<DMX_Input1 a0=\"5\" a1=\"1\" a2=\"2\"/>"
                                                  "<DMX_Input2 a0=\"5\" a1=\"1\" a2=\"3\"/><Timeout_In1 a0=\"4\"/>"))
                    .toUtf8();
    }
    const qsizetype cut = bytes.indexOf(cutInside.toUtf8());
    QVERIFY(cut > 0);
    bytes.truncate(cut + 5);

    const QString name = d->treeKey();
    const DeviceImport::Result r = DeviceImport::importText(DeviceImport::decodeText(bytes), d.get(), false);
    QCOMPARE(r.status, DeviceImport::Status::XmlError);
    const DeviceImport::Outcome said = DeviceImport::outcomeOf(r, name, QStringLiteral("/saves/damaged.xml"));
    QCOMPARE(said.boxTitle, QStringLiteral("Fehler bei Auswertung der XML-Daten"));
    QCOMPARE(said.boxText, box);
    QCOMPARE(said.logLines, log);
    QVERIFY(said.noteText.isEmpty());
    // What the lines name stayed the device's.
    if (auto *g = qobject_cast<Brontel *>(d.get()))
        QCOMPARE(g->getFilter(), file == QLatin1String("older gateway") ? QStringLiteral("7") : QStringLiteral("invers"));
}

QTEST_GUILESS_MAIN(TestDeviceFileRestore)
#include "test_devicefile_restore.moc"

