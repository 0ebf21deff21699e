// A number attribute of a device file or list whose text is no number of
// its field is not taken: the device keeps its value (as if the file did
// not hold the attribute), and the outcome names the attribute in its
// control's words, the text found and the value kept. The cases come from
// the writer: each number attribute that a file of each product class
// holds is damaged in turn, so an attribute a writer gains is a case at
// once, and fails until the tables here know its type and its words.

#include "devicefilehelpers.h"
#include "fileelements.h"
#include "files/core/deviceimport.h"
#include "files/core/devicelistreader.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/portblock.h"
#include "model/wire/settingslayout.h"
#include "files/core/controllimits.h"
#include "transfer/core/attributewords.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

#include <map>
#include <memory>

using namespace DeviceFileHelpers;
using namespace FileElements;
using DeviceFileWriter::FileKind;

namespace {

// An attribute's text in a written file; absent where the file lacks it.
std::optional<QString> textOf(const QList<Element> &elements, const QString &element, const QString &attribute)
{
    for (const Element &e : elements) {
        if (e.name != element)
            continue;
        for (const auto &a : e.attrs) {
            if (a.first == attribute)
                return a.second;
        }
    }
    return std::nullopt;
}

// What a field holds, as the device model declares it. A name missing
// here fails the test, so an attribute added to a writer is a case too.
// Listed: a text a control's box stores, refused when it is none of them.
enum class Kind { Text, Int, UInt32, Byte, Word, Flag, Real, Listed };

std::optional<Kind> kindOf(const QString &element, const QString &attr)
{
    const QString base = element.section(QLatin1Char('_'), 0, 0);
    const bool port = base == u"PortConfig" || base == u"Buffer";
    if (attr == u"MAB" || attr == u"Break")
        return port ? Kind::Text : Kind::Int;
    if (attr == u"Priority")
        return port ? Kind::Word : Kind::Flag;
    if (attr == u"Backup_Lvl" || attr == u"Manual_Lvl")
        return base == u"DimmerSetup" ? Kind::Int : Kind::Flag;
    if (attr == u"Max_Current")
        return element == u"DravinCPU" ? Kind::Int : Kind::Real;
    if (attr == u"RemoteTimeout")
        return element == u"Brontel" ? Kind::Byte : Kind::Int;
    static const QHash<QString, Kind> kinds = [] {
        QHash<QString, Kind> k;
        auto put = [&k](Kind kind, std::initializer_list<const char *> names) {
            for (const char *n : names)
                k.insert(QLatin1String(n), kind);
        };
        // Texts, base64, dates and the state datagrams: never a number.
        put(Kind::Text, {"Longname", "IP", "Shortname", "Devicetype", "IPconfig", "Location", "MAC", "Product_type",
                         "Report", "Revision", "Status", "Protocol", "Timeout", "Net_rate", "IPmode", "Subnet",
                         "Gateway", "DNS", "Domain", "PIN", "Syslog_IP",
                         "Broker_IP", "Scope", "BIOS_ver", "DOS_ver", "Board_vers", "Cnt_uptime", "Compiledate",
                         "Compiletime", "Compile_vers", "Component_info", "CPUboard", "CPUmanufact", "Firmware",
                         "Part_nr", "Prod_date", "Rep_date", "Serial", "Software_date", "Software_ver", "XPR_date",
                         "Ports_In", "Ports_Out", "MAC2", "Netmedia", "Dim_type", "Fan_Control",
                         "Dim_Curve", "Fade_In", "Fade_Out", "Dimctrl_Fail", "Dev_Profile", "Fanspeed", "Def_Screen",
                         "Universetable", "Universeindex", "Filter", "Timeouts", "RemoteIP", "SLMode", "SLXSavebuffer",
                         "SLXDim_Timeout", "SLXPageTimeout", "Akku", "Baud", "MBB", "Prot_stretch", "State",
                         "Universes", "Name", "ParameterBytes", "TelescopeDiag"});
        // Texts of a box's list: none else is taken.
        put(Kind::Listed, {"Menutimeout", "Screentimeout", "Log_prio", "Def_screen"});
        put(Kind::Int, {"ESTA", "Port_cnt", "Port", "Net_len", "Artnet3_net", "Artnet2ip_index", "Ethspeed", "CMOSram",
                        "Cnt_failstart", "Cnt_poweron", "EEPROM", "Flashsize", "Mem_free", "Mem_used", "Prog_size",
                        "RAM", "Discovery_interv", "Breaktime", "DMX_len", "DMX_frames", "Contrast", "Temp_Warn",
                        "Temp_Shut", "Channel", "Voltage_calib1", "Voltage_calib2", "Voltage_calib3", "Voltage_nom",
                        "Max_Current1", "Max_Current2", "Max_Current3", "Max_CurPerCube", "Bypass_Time", "Bypass_lvl",
                        "Sync_Time", "Jit_Time", "DMX_Addr", "Min_Lvl", "Max_Lvl", "PWM", "Switch_Lvl", "IOffset",
                        "Cur_Reduct", "Current_Out", "DMX_Frames", "PB_Address", "SLXTime_In", "SLXTime_Out",
                        "SLXDimTime_In", "SLXDimTime_Out", "In_Timeout", "Out_Timeout", "RX_Sub", "RX_Uni", "TX_Sub",
                        "TX_Uni", "Prot_len", "ProfibusMaster", "TSL", "Min_Tsdr", "Max_Tsdr", "Tquiet", "Tset",
                        "TargetRotationTime", "GAP", "HighestStation", "MaxRetries", "MinSlaveInterval", "PollTimeout",
                        "DataControlTime", "WatchdogTime", "SlaveCount", "Yoke_Start", "Yoke_Axis", "DMX_Start",
                        "DMX_Channel", "MA_Buffer", "MA_TriggerSend", "MA_TriggerRec", "DMXCount", "Param_Set",
                        "YokeBuffer", "YokeStartAddress", "ExtraCh_Buffer", "ExtraChannelStart", "ExtraChannelCount",
                        "TelescopeNumber", "IO_Type"});
        put(Kind::UInt32, {"Log_src", "Syslog_port", "Broker_port", "Mergev2", "Patchflags"});
        put(Kind::Byte, {"Bootmode", "Last_conf", "Screen_stat", "Brokermode", "RDMoE", "RDMflags", "RDMflags2",
                         "RDMoption", "Ctrlmode", "Failmask", "Failinvert", "Dimctrl_msg", "Dimctrl_fail", "BL_remote",
                         "SLXOutbuffer", "Port_Conf", "TX_Mode", "DMX_startcode", "RX_Mode", "DMXInPriority"});
        put(Kind::Word, {"Log_target", "Phase_con1", "Phase_con2", "Phase_con3", "ControlMask", "Mergemode"});
        put(Kind::Flag, {"Artnet3", "DHCP", "RDM", "UBEA", "Webconf", "MDNS", "Telnet", "DNS_discovery", "FTP",
                         "Artnet_broad", "ACNdraft", "Artnet4", "ChPrio", "Artnet_remote", "TX_checksum", "RX_checksum",
                         "Ethspeed_auto", "Ethduplex", "Screenevents", "Debug", "FrontLED", "EncoderInvert",
                         "DisplayRotate", "TFTP", "Demo", "Freq_Adjust", "Join_Setting", "Join_DMX", "Offset",
                         "Mode_Dim", "Flag16Bit", "Baseload", "Bypass", "Ranging", "Front_LED", "Beep", "Multimerge",
                         "PB_Buffermode", "SLXDimmode", "Port6Termination", "Port7Termination", "StaticFilter", "rdm",
                         "rdm_disc", "LED_linear", "LED_sync", "CX_remote", "MAnetRemote", "BP_Flag"});
        put(Kind::Real, {"Firmware_vers", "Battery", "Voltage", "Board_temp", "CPUtemp", "Maxtemp", "Voltage_In1",
                         "Voltage_In2", "Overload_Shuttime", "Sec_voltage", "Current_PSU", "Out_Current", "Cubetemp",
                         "Voltage_Now1", "Voltage_Now2", "Voltage_Now3", "Freq_Now1", "Freq_Now2", "Freq_Now3",
                         "Current_NowAll"});
        return k;
    }();
    const auto it = kinds.constFind(attr);
    if (it == kinds.constEnd())
        return std::nullopt;
    return *it;
}

// The row of the control that edits an element's attribute; null where
// none limits it beyond its field.
const ControlLimits::Row *controlRow(const QString &element, const QString &attr)
{
    using G = ControlLimits::Group;
    const QString base = element.section(QLatin1Char('_'), 0, 0);
    if (base == u"NetworkNode")
        return ControlLimits::of(G::Network, attr);
    if (base == u"RDMDevice")
        return ControlLimits::of(G::Rdm, attr);
    if (base == u"QuennicPSU") {
        if (const ControlLimits::Row *row = ControlLimits::of(G::Supply, attr))
            return row;
    }
    if (base == u"DravinCPU") {
        if (const ControlLimits::Row *row = ControlLimits::of(G::Dimmer, attr))
            return row;
    }
    if (base == u"Brontel")
        return ControlLimits::of(G::Gateway, attr);
    if (base == u"Caldrix")
        return ControlLimits::of(G::Rail, attr);
    if (base == u"PatchDevice")
        return ControlLimits::of(G::Patch, attr);
    if (base == u"DimmerSetup")
        return ControlLimits::of(G::DimmerChannel, attr);
    if (base == u"RelaySetup")
        return ControlLimits::of(G::Relay, attr);
    if (base == u"OptRelaySetup")
        return ControlLimits::of(G::OptionRelay, attr);
    for (const char *node : {"Quennic", "QuennicPSU", "DravinCPU", "Solvane", "Ostavi"}) {
        if (base == QLatin1String(node))
            return ControlLimits::of(G::PortNode, attr);
    }
    return nullptr;
}

// A valid value of the kind, other than the constructors' (so a field set
// to 0 shows): the n-th attribute of a file gets its own. Whole numbers stay
// within what the narrowest field of their kind holds (one byte; a code of
// three values), reals within the smallest range (a supply output's
// current, 0 to 25.5 A).
QString valueOf(const QString &element, const QString &attr, Kind kind, int n)
{
    if (attr == u"Artnet2ip_index")
        return QStringLiteral("2");
    // Within what the attribute's control sets.
    if (const ControlLimits::Row *row = controlRow(element, attr)) {
        switch (row->kind) {
        case ControlLimits::Kind::Range:
        case ControlLimits::Kind::Items:
        case ControlLimits::Kind::Text:
            return QString::number(row->lowest + 1 + n % (row->highest - row->lowest));
        case ControlLimits::Kind::List:
            return ControlLimits::listTexts(*row).value(1 + n % 3);
        case ControlLimits::Kind::Bits:
            return QString::number(row->bits & (quint32(n + 1) << 4));
        case ControlLimits::Kind::Percent:
            return QString::number(ControlLimits::percentToLevel(int(row->lowest + 1 + n % (row->highest - row->lowest))));
        }
    }
    switch (kind) {
    case Kind::Int: return QString::number(10 + n % 90);
    case Kind::UInt32: return QString::number(100000 + n);
    case Kind::Byte: return QString::number(10 + n % 200);
    case Kind::Word: return QString::number(20000 + n);
    case Kind::Flag: return QStringLiteral("1");
    case Kind::Real: return QString::number(0.5 + n % 20);
    case Kind::Text:
    case Kind::Listed: break;
    }
    return {};
}

// The element's name without its record number, and that number.
QString baseOf(const QString &element)
{
    if (element.startsWith(u"PSU") && element.size() == 4)
        return QStringLiteral("PSU");
    return element.section(QLatin1Char('_'), 0, 0);
}

int recordOf(const QString &element)
{
    if (baseOf(element) == u"PSU")
        return element.back().digitValue();
    return element.contains(QLatin1Char('_')) ? element.section(QLatin1Char('_'), 1).toInt() : 0;
}

// The words the outcome names each number attribute by: the label of the
// control that shows it (a record's after the record's words, "%1" its
// number), else the part of the device and the attribute's file name.
std::optional<QString> expectedWords(const QString &element, const QString &attr)
{
    static const QHash<QString, QString> words = [] {
        QHash<QString, QString> w;
        const auto put = [&w](const QString &base, std::initializer_list<std::pair<const char *, const char *>> rows) {
            for (const auto &[attr, label] : rows)
                w.insert(base + QLatin1Char('.') + QLatin1String(attr), QString::fromUtf8(label));
        };
        // Fields no control shows: their part's words and their name.
        const auto unnamed = [&w](const QString &base, const QString &part, std::initializer_list<const char *> attrs) {
            for (const char *attr : attrs)
                w.insert(base + QLatin1Char('.') + QLatin1String(attr), part + QStringLiteral(": ") + QLatin1String(attr));
        };
        unnamed(QStringLiteral("Device"), QStringLiteral("Gerätedaten"),
                {"Artnet3", "Bootmode", "DHCP", "Firmware_vers", "ESTA", "Last_conf", "Port_cnt", "Port", "RDM",
                 "Screen_stat", "UBEA", "Webconf"});
        put(QStringLiteral("NetworkNode"),
            {{"Net_len", "Bytelänge"}, {"MDNS", "mDNS"}, {"Telnet", "Telnet"}, {"DNS_discovery", "DNS Service Discovery"},
             {"FTP", "FTP"}, {"Artnet3_net", "Artnet 3 Netzwerk"}, {"Artnet_broad", "Sende Art-Net als Broadcast"},
             {"ACNdraft", "Sende sACN Draft"}, {"Artnet4", "Art-Net 4"}, {"ChPrio", "Kanal Prioritäten"},
             {"Artnet2ip_index", "Artnet 2 IP"}, {"TX_checksum", "Sendechecksumme"},
             {"RX_checksum", "Empfangschecksumme"}, {"Ethspeed_auto", "Ethernet Geschwindigkeit"},
             {"Ethduplex", "Ethernet Duplex"}, {"Ethspeed", "Ethernet Geschwindigkeit"},
             {"Screenevents", "Screensaver Events"}, {"Debug", "Debugmodus"}, {"Log_target", "Log Ziel"},
             {"Log_src", "Log Quellen"}, {"Syslog_port", "Syslog Port"}, {"Brokermode", "Broker (RDM over Ethernet)"},
             {"Broker_port", "Port (RDM over Ethernet)"}, {"Menutimeout", "Menü Timeout"},
             {"Screentimeout", "Screensaver Timeout"}, {"Log_prio", "Priority Filter (Log)"}});
        unnamed(QStringLiteral("NetworkNode"), QStringLiteral("Netzwerkeinstellungen"),
                {"Artnet_remote", "Battery", "Voltage", "Board_temp", "CMOSram", "Cnt_failstart", "Cnt_poweron",
                 "CPUtemp", "EEPROM", "Flashsize", "Maxtemp", "Mem_free", "Mem_used", "Prog_size", "RAM"});
        put(QStringLiteral("RDMDevice"),
            {{"RDMoE", "RDM over Ethernet"}, {"Discovery_interv", "Discovery-Intervall"}, {"RDMoption", "RDM-Optionen"}});
        unnamed(QStringLiteral("RDMDevice"), QStringLiteral("RDM-Einstellungen"), {"RDMflags", "RDMflags2"});
        for (const char *base : {"Quennic", "QuennicPSU", "DravinCPU", "Solvane", "Ostavi"})
            put(QLatin1String(base), {{"Breaktime", "Break Time"}, {"MAB", "MAB Time"}, {"DMX_len", "DMX Protokolllänge"},
                                      {"DMX_frames", "DMX Framerate"}, {"FrontLED", "Front LED"}, {"Contrast", "Kontrast"},
                                      {"Def_screen", "Standard-Bildschirm"}});
        put(QStringLiteral("Quennic3"), {{"EncoderInvert", "Drehgeber invertiert"}, {"DisplayRotate", "Displaydrehung"}});
        unnamed(QStringLiteral("Quennic3"), QStringLiteral("Produkteinstellungen"), {"TFTP"});
        put(QStringLiteral("QuennicPSU"),
            {{"Temp_Warn", "Warntemperatur"}, {"Temp_Shut", "Abschalttemperatur"},
             {"Overload_Shuttime", "Überstrom Abschaltzeit"}, {"Voltage_In1", "Inputspannung 1"},
             {"Voltage_In2", "Inputspannung 2"}});
        put(QStringLiteral("PSU"),
            {{"Max_Current", "PSU %1: Maximaler Strom"}, {"Ctrlmode", "PSU %1: Controlmode"}, {"Channel", "PSU %1: DMX-Kanal"}});
        unnamed(QStringLiteral("PSU"), QStringLiteral("Ausgang %1"), {"Sec_voltage", "Current_PSU"});
        put(QStringLiteral("DravinCPU"),
            {{"Demo", "Demo"}, {"Freq_Adjust", "Frequenznachregelung"}, {"Join_Setting", "Join Settings"},
             {"Join_DMX", "Join DMX"}, {"Temp_Warn", "Warntemperatur"}, {"Temp_Shut", "Abschalttemperatur"},
             {"Phase_con1", "Phasenanschluss L1"}, {"Phase_con2", "Phasenanschluss L2"},
             {"Phase_con3", "Phasenanschluss L3"}, {"Voltage_nom", "Nominalspannung"},
             {"Max_Current1", "Maximalstrom L1"}, {"Max_Current2", "Maximalstrom L2"},
             {"Max_Current3", "Maximalstrom L3"}, {"Max_Current", "Maximalstrom"}, {"Failmask", "Fehlermaske"},
             {"Failinvert", "Fehlerinvertierung"}, {"Max_CurPerCube", "Maximalstrom je Würfel"}, {"Offset", "Offset"},
             {"Bypass_Time", "Bypass-Zeit der Relais"}, {"Bypass_lvl", "Bypass-Level der Relais"},
             {"Sync_Time", "SyncTime"}, {"Jit_Time", "JitterTime"}, {"Voltage_calib1", "Spannungskalibrierung L1"},
             {"Voltage_calib2", "Spannungskalibrierung L2"}, {"Voltage_calib3", "Spannungskalibrierung L3"}});
        unnamed(QStringLiteral("DravinCPU"), QStringLiteral("Produkteinstellungen"),
                {"Voltage_Now1", "Voltage_Now2", "Voltage_Now3", "Freq_Now1", "Freq_Now2", "Freq_Now3",
                 "Current_NowAll"});
        put(QStringLiteral("DimmerSetup"),
            {{"DMX_Addr", "Dimmer %1: DMX-Adresse"}, {"Mode_Dim", "Dimmer %1: Dimmermodus"},
             {"Backup_Lvl", "Dimmer %1: Backup Level"}, {"Manual_Lvl", "Dimmer %1: Manual set Level"},
             {"Flag16Bit", "Dimmer %1: 16 bit"}, {"Baseload", "Dimmer %1: Baseload"}, {"Bypass", "Dimmer %1: Bypass"},
             {"Priority", "Dimmer %1: Priority"}, {"Min_Lvl", "Dimmer %1: MinLevel"}, {"Max_Lvl", "Dimmer %1: MaxLevel"},
             {"Switch_Lvl", "Dimmer %1: Switch Level"}});
        unnamed(QStringLiteral("DimmerSetup"), QStringLiteral("Dimmerkanal %1"),
                {"Dimctrl_msg", "Dimctrl_fail", "PWM", "IOffset", "Cur_Reduct", "Cubetemp", "Current_Out"});
        put(QStringLiteral("RelaySetup"),
            {{"DMX_Addr", "Relais %1: DMX-Adresse"}, {"Switch_Lvl", "Relais %1: Switch Level"},
             {"Backup_Lvl", "Relais %1: Backup Level"}, {"Manual_Lvl", "Relais %1: Manual set Level"},
             {"Flag16Bit", "Relais %1: 16 bit"}});
        unnamed(QStringLiteral("RelaySetup"), QStringLiteral("Relais %1"), {"Max_Current", "Out_Current"});
        put(QStringLiteral("OptRelaySetup"),
            {{"DMX_Addr", "Optionales Relais %1: DMX-Adresse"}, {"Switch_Lvl", "Optionales Relais %1: Switch Level"},
             {"Backup_Lvl", "Optionales Relais %1: Backup Level"},
             {"Manual_Lvl", "Optionales Relais %1: Manual set Level"}, {"Flag16Bit", "Optionales Relais %1: 16 bit"}});
        unnamed(QStringLiteral("OptRelaySetup"), QStringLiteral("Optionsrelais %1"), {"Max_Current", "Out_Current"});
        put(QStringLiteral("QuennicRM"),
            {{"Ranging", "Rangierung"}, {"Front_LED", "Front LED"}, {"Beep", "Beep"}, {"Multimerge", "Multi Universe Merge"}});
        put(QStringLiteral("Brontel"),
            {{"Ranging", "Rangierung"}, {"Beep", "Beep"}, {"Multimerge", "Multi Universe Merge"}, {"Break", "Break Time"},
             {"MAB", "MAB Time"}, {"DMX_Frames", "DMX Framerate"}, {"BL_remote", "Remoteprotokoll"},
             {"RemoteTimeout", "Remote Timeout"}, {"PB_Address", "Adresse (Profibus)"},
             {"PB_Buffermode", "DP Buffer Modus"}, {"SLXOutbuffer", "SLX Outbuffer"}, {"SLXTime_In", "SLX Timer in"},
             {"SLXTime_Out", "SLX Timer out"}, {"SLXDimTime_In", "Dim in"}, {"SLXDimTime_Out", "Dim out"},
             {"SLXDimmode", "SLX Dimmode"}, {"Port6Termination", "Port 7 Terminierung"},
             {"Port7Termination", "Port 8 Terminierung"}, {"StaticFilter", "Static Filter"}});
        put(QStringLiteral("Ostavi"), {{"Demo", "Demo"}, {"LED_linear", "LED Linear"}, {"LED_sync", "LED Sync"}});
        put(QStringLiteral("Caldrix"),
            {{"FrontLED", "Front LED"}, {"RemoteTimeout", "Remote Timeout"}, {"CX_remote", "CX-Remote"},
             {"MAnetRemote", "MA-Net-Remote"}, {"Ranging", "Rangierung"}, {"Demo", "Demo"},
             {"ProfibusMaster", "Master Adresse"}, {"TargetRotationTime", "Token-Soll-Umlaufzeit (TTR)"},
             {"WatchdogTime", "Slave Watchdog Time in ms"}, {"SlaveCount", "Geräteanzahl"},
             {"Yoke_Start", "Bügelstartadresse"}, {"Yoke_Axis", "Anzahl beweglicher Achsen"},
             {"DMX_Start", "DMX-Startadresse"}, {"DMX_Channel", "Anzahl der DMX-Kreise"},
             {"ControlMask", "Konsolenberechtigung"}, {"MA_Buffer", "Puffer für MA Trigger"},
             {"MA_TriggerSend", "Senden (Triggerkanal)"}, {"MA_TriggerRec", "Empfangen (Triggerkanal)"},
             // The bus parameters no form shows, as the Update names them.
             {"TSL", "Slotzeit des Busses"}, {"Min_Tsdr", "kleinste Stationsverzögerung"},
             {"Max_Tsdr", "größte Stationsverzögerung"}, {"Tquiet", "Ruhezeit des Busses"},
             {"Tset", "Einschwingzeit des Busses"}, {"GAP", "Lückenaktualisierungsfaktor"},
             {"HighestStation", "höchste Stationsadresse"}, {"MaxRetries", "Wiederholungen"},
             {"MinSlaveInterval", "kleinster Slave-Abstand"}, {"PollTimeout", "Abfrage-Timeout"},
             {"DataControlTime", "Datenkontrollzeit"}});
        unnamed(QStringLiteral("Caldrix"), QStringLiteral("Produkteinstellungen"), {"BP_Flag"});
        for (const auto &[base, record] : {std::pair{"PortConfig", "Port %1"}, std::pair{"Buffer", "Puffer %1"}}) {
            const QString r = QString::fromUtf8(record) + QStringLiteral(": ");
            for (const auto &[attr, label] : std::initializer_list<std::pair<const char *, const char *>>{
                     {"Port_Conf", "Portkonfiguration"}, {"In_Timeout", "DMX Timeout IN"},
                     {"Out_Timeout", "DMX Timeout OUT"}, {"TX_Mode", "TX Modus"}, {"Mergemode", "Merge"},
                     {"RX_Sub", "RX Universe"}, {"RX_Uni", "RX Universe"}, {"TX_Sub", "TX Universe"},
                     {"TX_Uni", "TX Universe"}, {"Prot_len", "Sendeprotokoll-Länge"}, {"DMX_startcode", "DMX-Startcode"},
                     {"rdm", "RDM"}, {"rdm_disc", "RDM Discovery"}, {"Priority", "TX Priority"},
                     {"RX_Mode", "Verhalten ohne Signal"}, {"Mergev2", "Merge"}, {"Patchflags", "Rangierung"},
                     {"DMXInPriority", "DMX-IN-Priorität"}})
                w.insert(QLatin1String(base) + QLatin1Char('.') + QLatin1String(attr), r + QString::fromUtf8(label));
        }
        unnamed(QStringLiteral("ParameterSet"), QStringLiteral("Parameterset %1"), {"DMXCount"});
        put(QStringLiteral("PatchDevice"),
            {{"Param_Set", "Slave-Gerät %1: Parameterset"}, {"YokeBuffer", "Slave-Gerät %1: DMX Puffer (Bügelkanäle)"},
             {"YokeStartAddress", "Slave-Gerät %1: Startadresse (Bügelkanäle)"},
             {"ExtraCh_Buffer", "Slave-Gerät %1: DMX Puffer (weitere Kanäle)"},
             {"ExtraChannelStart", "Slave-Gerät %1: Startadresse (weitere Kanäle)"},
             {"ExtraChannelCount", "Slave-Gerät %1: Zusatzkreise"}, {"IO_Type", "Slave-Gerät %1: IO-Typ"},
             {"TelescopeNumber", "Slave-Gerät %1: Teleskopnummer"}, {"TelescopeDiag", "Slave-Gerät %1: Teleskopdiagnose"}});
        return w;
    }();
    const auto it = words.constFind(baseOf(element) + QLatin1Char('.') + attr);
    if (it == words.constEnd())
        return std::nullopt;
    return it->contains(QStringLiteral("%1")) ? it->arg(recordOf(element)) : *it;
}

// Number attributes the single-device import leaves to the device: the
// address group without "IP-Einstellungen ändern", the firmware the device
// reported, and the device information.
bool importLeaves(const QString &element, const QString &attr, bool replaceIP)
{
    if (element == u"Device")
        return attr == u"Firmware_vers";
    if (element != u"NetworkNode")
        return false;
    // The syslog port is left too, but a text no control could have set
    // is named, as the list names it.
    if (attr == u"Artnet2ip_index")
        return !replaceIP;
    return expectedWords(element, attr).value_or(QString()).startsWith(u"Netzwerkeinstellungen: ")
        && attr != u"Artnet_remote";
}

// An object of the class as discovery makes it, with two records of each
// list (one optional relay), every output of the supply and the later
// gateway's port order.
std::unique_ptr<Device> templateOf(const QString &cls)
{
    std::unique_ptr<Device> d(fresh(cls));
    d->setFirmware_vers(3.5f);
    d->setIP(QStringLiteral("127.0.0.40"));
    d->setShortname(QStringLiteral("Zahl"));
    d->setMAC(QStringLiteral("00:11:22:33:44:55"));
    auto *n = qobject_cast<NetworkNode *>(d.get());
    n->setDNS(QStringLiteral("10.0.0.1"));
    n->setDomain(QStringLiteral("stage"));
    // Texts of their boxes, as a device reports them (the classes'
    // placeholders are none).
    n->setScreentimeout(QStringLiteral("5min"));
    n->setMenutimeout(QStringLiteral("30s"));
    if (auto *q = qobject_cast<Quennic *>(d.get()))
        q->setDef_screen(QStringLiteral("Big Addr0"));
    if (auto *s = qobject_cast<Solvane *>(d.get()))
        s->setDef_screen(QStringLiteral("Big Addr0"));
    if (auto *o = qobject_cast<Ostavi *>(d.get()))
        o->setDef_screen(QStringLiteral("Big Addr0"));
    DeviceInfo info = n->getDeviceInfo();
    info.setCPUboard(QStringLiteral("QUV-71"));
    if (cls == u"Brontel")
        info.setSoftware_ver(QStringLiteral("Brontel3 V3.01"));
    n->setDeviceInfo(info);
    // A later gateway names its filter by number.
    if (auto *b = qobject_cast<Brontel *>(d.get()))
        b->setFilter(QStringLiteral("3"));
    if (auto *q = qobject_cast<Dravin *>(d.get())) {
        q->resizeDimmerSetup(2);
        q->resizeRelaySetup(2);
        q->resizeOptRelaySetup(1);
    }
    return d;
}

// The device the cases start from: the template read back from its list
// file with a valid value of its own in every number attribute (the
// firmware kept), so a field that became 0 shows.
std::unique_ptr<Device> fixtureOf(const QString &cls)
{
    const std::unique_ptr<Device> templ = templateOf(cls);
    QList<Element> elements = elementsOf(written(templ.get(), FileKind::List));
    int n = 0;
    for (Element &e : elements) {
        for (auto &a : e.attrs) {
            const std::optional<Kind> kind = kindOf(e.name, a.first);
            if (kind && *kind != Kind::Text && a.first != u"Firmware_vers")
                a.second = valueOf(e.name, a.first, *kind, n++);
        }
    }
    DeviceListReader::Result r = DeviceListReader::read(fileOf(elements, FileKind::List));
    if (r.devices.size() != 1 || !r.refused.front().isEmpty())
        return nullptr;
    return std::move(r.devices.front());
}

// The attributes whose controls a product's page greys while its packet
// carries them (the device keeps its own), by the file's element; the
// gateway's only on its first generation.
QList<std::pair<QString, QString>> greyedKept(const QString &cls, bool firstGateway)
{
    const std::pair<QString, QString> rdm[] = {{QStringLiteral("RDMDevice"), QStringLiteral("Discovery_interv")},
                                               {QStringLiteral("RDMDevice"), QStringLiteral("RDMoption")}};
    QList<std::pair<QString, QString>> out;
    if (cls == u"Solvane" || cls == u"Ostavi" || (cls == u"Brontel" && firstGateway))
        out << rdm[0] << rdm[1];
    if (cls == u"Solvane")
        out << std::pair{cls, QStringLiteral("DMX_frames")} << std::pair{cls, QStringLiteral("DMX_len")};
    if (cls == u"Solvane" || cls == u"Ostavi")
        out << std::pair{cls, QStringLiteral("Contrast")} << std::pair{cls, QStringLiteral("Def_screen")};
    if (cls == u"Ostavi")
        out << std::pair{cls, QStringLiteral("FrontLED")};
    if (cls == u"QuennicRM")
        out << std::pair{cls, QStringLiteral("Def_Screen")};
    if (cls == u"Caldrix") {
        out << std::pair{QStringLiteral("NetworkNode"), QStringLiteral("Menutimeout")}
            << std::pair{QStringLiteral("NetworkNode"), QStringLiteral("Screentimeout")}
            << std::pair{QStringLiteral("NetworkNode"), QStringLiteral("Screenevents")};
        // What the page shows of a patched device as text alone.
        for (const char *element : {"PatchDevice_1", "PatchDevice_30"})
            out << std::pair{QLatin1String(element), QStringLiteral("TelescopeNumber")}
                << std::pair{QLatin1String(element), QStringLiteral("TelescopeDiag")};
    }
    return out;
}

const QString Junk = QStringLiteral("33z66");

// The file's elements with one attribute's text replaced, or the
// attribute left out (`text` absent).
QList<Element> withAttribute(QList<Element> elements, const QString &element, const QString &attr,
                             const std::optional<QString> &text)
{
    for (Element &e : elements) {
        if (e.name != element)
            continue;
        for (qsizetype i = 0; i < e.attrs.size(); ++i) {
            if (e.attrs[i].first != attr)
                continue;
            if (text)
                e.attrs[i].second = *text;
            else
                e.attrs.removeAt(i);
            return elements;
        }
    }
    return elements;
}

// The refusal of the damaged text: no number, or for a text of a box's
// list none of its texts.
ElementRules::Refusal refusalOf(const QString &element, const QString &attr, const QString &kept)
{
    ElementRules::Refusal r{element, attr, Junk, kept};
    if (kindOf(element, attr) == Kind::Listed) {
        r.why = ElementRules::Refusal::Why::NotInList;
        r.list = ControlLimits::listTexts(*controlRow(element, attr));
    }
    return r;
}

QString faultOf(const QString &element, const QString &attr)
{
    if (kindOf(element, attr) == Kind::Listed)
        return QStringLiteral(": „33z66“ aus der Datei ist keiner der Werte ")
            + ControlLimits::listTexts(*controlRow(element, attr)).join(QStringLiteral(", "));
    return QStringLiteral(": „33z66“ aus der Datei ist keine gültige Zahl");
}

QString shown(const ElementRules::Refusals &refusals)
{
    QStringList out;
    for (const ElementRules::Refusal &r : refusals)
        out << QStringLiteral("%1 %2 \"%3\" kept %4").arg(r.element, r.attribute, r.text, r.kept);
    return out.join(QStringLiteral("; "));
}

} // namespace

class TestDeviceFileNumbers : public QObject
{
    Q_OBJECT
private slots:
    void everyNumberAttribute_data();
    void everyNumberAttribute();
    void notNumbers_data();
    void notNumbers();
    void firstGatewayRecords_data();
    void firstGatewayRecords();
    void pins_data();
    void pins();
    void filters_data();
    void filters();
    void controlLimits_data();
    void controlLimits();
    void greyedControls_data();
    void greyedControls();
    void outputPrioritiesStayTheDevices_data();
    void outputPrioritiesStayTheDevices();
};

void TestDeviceFileNumbers::everyNumberAttribute_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attr");
    QTest::addColumn<bool>("replaceIP");
    for (const QString &cls : productClasses()) {
        const std::unique_ptr<Device> fixture = fixtureOf(cls);
        QVERIFY2(fixture && QLatin1String(fixture->metaObject()->className()) == cls, qPrintable(cls));
        for (const FileKind kind : {FileKind::Single, FileKind::List}) {
            const QList<Element> elements = elementsOf(written(fixture.get(), kind));
            // Records: the second of each list (the first where there is
            // one), so the words show the record's own number.
            QHash<QString, int> records;
            for (const Element &e : elements) {
                if (recordOf(e.name) > 0)
                    records[baseOf(e.name)] = qMax(records.value(baseOf(e.name)), recordOf(e.name));
            }
            for (const Element &e : elements) {
                if (e.name == u"root" || e.name == u"Listroot" || e.name.startsWith(u"Entry"))
                    continue;
                const int record = recordOf(e.name);
                if (record > 0 && record != qMin(2, records.value(baseOf(e.name))))
                    continue;
                for (const auto &a : e.attrs) {
                    const std::optional<Kind> k = kindOf(e.name, a.first);
                    QVERIFY2(k, qPrintable(QStringLiteral("no type for %1 %2").arg(e.name, a.first)));
                    if (*k == Kind::Text)
                        continue;
                    QVERIFY2(expectedWords(e.name, a.first),
                             qPrintable(QStringLiteral("no words for %1 %2").arg(e.name, a.first)));
                    const char *k2 = kind == FileKind::List ? "list" : "single";
                    QTest::addRow("%s %s %s %s", qPrintable(cls), k2, qPrintable(e.name), qPrintable(a.first))
                        << cls << int(kind) << e.name << a.first << false;
                    // The address group only with "IP-Einstellungen ändern".
                    if (kind == FileKind::Single && importLeaves(e.name, a.first, false)
                        && !importLeaves(e.name, a.first, true))
                        QTest::addRow("%s %s %s %s, replace IP", qPrintable(cls), k2, qPrintable(e.name),
                                      qPrintable(a.first))
                            << cls << int(kind) << e.name << a.first << true;
                }
            }
        }
    }
}

// Each number attribute damaged in turn ("33z66"): the single-device file
// read into a copy of the device, the list read into new objects and
// brought back over the device. The copy's field is what it would be had
// the file not held the attribute; the outcome names the attribute, the
// text and the value kept, as the user reads it.
void TestDeviceFileNumbers::everyNumberAttribute()
{
    QFETCH(QString, cls);
    QFETCH(int, kind);
    QFETCH(QString, element);
    QFETCH(QString, attr);
    QFETCH(bool, replaceIP);
    const std::unique_ptr<Device> fixture = fixtureOf(cls);
    QVERIFY(fixture);
    const QList<Element> elements = elementsOf(written(fixture.get(), FileKind(kind)));
    const QByteArray damaged = fileOf(withAttribute(elements, element, attr, Junk), FileKind(kind));
    const QByteArray without = fileOf(withAttribute(elements, element, attr, std::nullopt), FileKind(kind));
    const QString words = *expectedWords(element, attr);

    if (FileKind(kind) == FileKind::Single) {
        std::unique_ptr<Device> copy(cloneDevice(fixture.get()));
        std::unique_ptr<Device> expected(cloneDevice(fixture.get()));
        const DeviceImport::Result r = DeviceImport::importText(QString::fromUtf8(damaged), copy.get(), replaceIP);
        const DeviceImport::Result e = DeviceImport::importText(QString::fromUtf8(without), expected.get(), replaceIP);
        QCOMPARE(r.status, DeviceImport::Status::Ok);
        QCOMPARE(e.status, DeviceImport::Status::Ok);
        QVERIFY(e.refused.isEmpty());
        QVERIFY(DeviceHelpers::sameFields(copy.get(), expected.get()));
        if (importLeaves(element, attr, replaceIP)) {
            // Not read by the import: nothing to name.
            QVERIFY2(r.refused.isEmpty(), qPrintable(shown(r.refused)));
            return;
        }
        // The value the copy kept, as the device keeps it (in the file's
        // form, from the file written of the device before).
        const std::optional<QString> kept = textOf(elements, element, attr);
        QVERIFY(kept);
        QVERIFY2(r.refused == ElementRules::Refusals({refusalOf(element, attr, *kept)}), qPrintable(shown(r.refused)));
        QCOMPARE(textOf(elementsOf(written(copy.get(), FileKind::Single)), element, attr), kept);
        QCOMPARE(AttributeWords::refusedInImport(*copy, r.refused.front()),
                 words + faultOf(element, attr) + QStringLiteral("; es bleibt bei ") + *kept + QLatin1Char('.'));
        return;
    }

    const DeviceListReader::Result r = DeviceListReader::read(damaged);
    const DeviceListReader::Result e = DeviceListReader::read(without);
    QCOMPARE(r.status, DeviceListReader::Status::Ok);
    QCOMPARE(r.devices.size(), size_t(1));
    QCOMPARE(e.devices.size(), size_t(1));
    QVERIFY(e.refused.front().isEmpty());
    // The loaded object holds what it would without the attribute.
    QVERIFY(DeviceHelpers::sameFields(r.devices.front().get(), e.devices.front().get()));
    const std::optional<QString> kept =
        textOf(elementsOf(written(e.devices.front().get(), FileKind::List)), element, attr);
    QVERIFY(kept);
    QVERIFY2(r.refused.front() == ElementRules::Refusals({refusalOf(element, attr, *kept)}),
             qPrintable(shown(r.refused.front())));
    QCOMPARE(AttributeWords::listLines(r),
             QStringList{r.devices.front()->treeKey() + QStringLiteral(": ") + words + faultOf(element, attr)
                         + QStringLiteral("; es gilt der Wert, den das Gerät meldet.")});
    // Brought back over the device, the file keeps the device's value.
    const std::unique_ptr<Device> back = DeviceListReader::restored(*fixture, *r.entries.front());
    QVERIFY(DeviceHelpers::sameFields(back.get(), DeviceListReader::restored(*fixture, *e.entries.front()).get()));
    QCOMPARE(textOf(elementsOf(written(back.get(), FileKind::List)), element, attr),
             textOf(elementsOf(written(fixture.get(), FileKind::List)), element, attr));
}

void TestDeviceFileNumbers::notNumbers_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attr");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("taken"); // empty: not taken
    // Not taken: the field's range ("0 bis 255"); empty: no number at all.
    QTest::addColumn<QString>("range");
    // Never a number of the field.
    QTest::newRow("empty") << "NetworkNode" << "Net_len" << "" << "" << "";
    QTest::newRow("blank") << "NetworkNode" << "Net_len" << " " << "" << "";
    QTest::newRow("word") << "NetworkNode" << "Net_len" << "lang" << "" << "";
    QTest::newRow("real for a whole number") << "NetworkNode" << "Net_len" << "512.5" << "" << "";
    QTest::newRow("hexadecimal") << "NetworkNode" << "Net_len" << "0x200" << "" << "";
    QTest::newRow("two numbers") << "NetworkNode" << "Net_len" << "5 12" << "" << "";
    QTest::newRow("beyond 64 bits") << "NetworkNode" << "Net_len" << "99999999999999999999" << "" << "";
    QTest::newRow("comma for a real") << "Device" << "Firmware_vers" << "3,5" << "" << "";
    QTest::newRow("flag as a word") << "NetworkNode" << "Telnet" << "on" << "" << "";
    // Not numbers, whatever the C library's readers make of them.
    for (const char *text : {"nan", "inf", "-inf", "1e999", "NaN", "Infinity"}) {
        QTest::addRow("%s for a real", text) << "Device" << "Firmware_vers" << text << "" << "";
        QTest::addRow("%s for a whole number", text) << "NetworkNode" << "Net_len" << text << "" << "";
        QTest::addRow("%s for a byte", text) << "RDMDevice" << "RDMoption" << text << "" << "";
    }
    // A number the field cannot hold is no value of it, never its low
    // bits: a byte written unsigned takes no sign; 300 is beyond any byte,
    // also one written with its sign; a 16-bit field takes nothing above
    // 65535.
    QTest::newRow("byte's low bits") << "RDMDevice" << "RDMoption" << "300" << "" << "-128 und 255";
    QTest::newRow("byte beyond 32 bits") << "RDMDevice" << "RDMoption" << "4294967296" << "" << "-128 und 255";
    QTest::newRow("signed byte beyond it") << "RDMDevice" << "RDMoption" << "-129" << "" << "-128 und 255";
    QTest::newRow("negative unsigned byte") << "Device" << "Bootmode" << "-56" << "" << "0 und 255";
    QTest::newRow("16-bit field beyond 65535") << "NetworkNode" << "Net_len" << "70000" << "" << "0 und 65535";
    QTest::newRow("beyond 32 bits") << "NetworkNode" << "Net_len" << "99999999999" << "" << "0 und 65535";
    QTest::newRow("negative 16-bit field") << "NetworkNode" << "Net_len" << "-1" << "" << "0 und 65535";
    // Within the field's width but beyond what its control sets: the
    // control's range is named, not the field's.
    QTest::newRow("DMX length beyond its control") << "Quennic" << "DMX_len" << "9999" << "" << "0 und 512";
    QTest::newRow("contrast beyond its control") << "Quennic" << "Contrast" << "200" << "" << "0 und 100";
    QTest::newRow("frame rate below its control") << "Quennic" << "DMX_frames" << "2" << "" << "3 und 44";
    // The node counts its times in tens of µs (its board): two bytes of it.
    QTest::newRow("negative break time") << "Quennic" << "Breaktime" << "-5" << "" << "0 und 655359";
    QTest::newRow("negative MAB") << "Quennic" << "MAB" << "-3" << "" << "0 und 655359";
    QTest::newRow("MAB beyond its field") << "Quennic" << "MAB" << "655360" << "" << "0 und 655359";
    // Read as before: blanks, the unsigned spelling of a 32-bit field, a
    // field the device reads signed.
    QTest::newRow("number") << "NetworkNode" << "Net_len" << "1760" << "1760" << "";
    QTest::newRow("blanks around") << "NetworkNode" << "Net_len" << " 1760\t" << "1760" << "";
    QTest::newRow("byte's top") << "RDMDevice" << "RDMoption" << "255" << "255" << "";
    // A byte the device model holds signed, which older files wrote with its
    // sign: the same byte.
    QTest::newRow("signed byte") << "RDMDevice" << "RDMoption" << "-56" << "200" << "";
    QTest::newRow("signed field") << "NetworkNode" << "Artnet3_net" << "-3" << "-3" << "";
    QTest::newRow("negative flag") << "NetworkNode" << "Telnet" << "-1" << "0" << "";
    QTest::newRow("flag above 1") << "NetworkNode" << "Telnet" << "2" << "1" << "";
    QTest::newRow("unsigned spelling") << "NetworkNode" << "Log_src" << "4294967295" << "4294967295" << "";
    QTest::newRow("real") << "Device" << "Firmware_vers" << "2.75" << "2.75" << "";
}

// The forms a number attribute's text can have, in a list file (which
// takes every attribute): what is no number of its field, or a number
// outside it, is named and leaves the field, everything else is read as
// before.
void TestDeviceFileNumbers::notNumbers()
{
    QFETCH(QString, element);
    QFETCH(QString, attr);
    QFETCH(QString, text);
    QFETCH(QString, taken);
    QFETCH(QString, range);
    const std::unique_ptr<Device> templ = templateOf(QStringLiteral("Quennic"));
    const QList<Element> elements = elementsOf(written(templ.get(), FileKind::List));
    const DeviceListReader::Result r = DeviceListReader::read(fileOf(withAttribute(elements, element, attr, text), FileKind::List));
    const DeviceListReader::Result without =
        DeviceListReader::read(fileOf(withAttribute(elements, element, attr, std::nullopt), FileKind::List));
    QCOMPARE(r.devices.size(), size_t(1));
    const std::optional<QString> back = textOf(elementsOf(written(r.devices.front().get(), FileKind::List)), element, attr);
    if (taken.isEmpty()) {
        const std::optional<QString> kept =
            textOf(elementsOf(written(without.devices.front().get(), FileKind::List)), element, attr);
        QVERIFY(DeviceHelpers::sameFields(r.devices.front().get(), without.devices.front().get()));
        QCOMPARE(r.refused.front().size(), 1);
        const ElementRules::Refusal &refusal = r.refused.front().front();
        QCOMPARE(refusal.element, element);
        QCOMPARE(refusal.attribute, attr);
        QCOMPARE(refusal.text, text);
        QCOMPARE(refusal.kept, *kept);
        QCOMPARE(refusal.why, range.isEmpty() ? ElementRules::Refusal::Why::NoNumber : ElementRules::Refusal::Why::OutOfRange);
        const QStringList lines = AttributeWords::listLines(r);
        QCOMPARE(lines.size(), 1);
        const QString fault = range.isEmpty() ? QStringLiteral(": „%1“ aus der Datei ist keine gültige Zahl;").arg(text)
                                              : QStringLiteral(": „%1“ aus der Datei liegt nicht zwischen %2;").arg(text, range);
        QVERIFY2(lines.front().contains(fault), qPrintable(lines.front()));
        return;
    }
    QVERIFY2(r.refused.front().isEmpty(), qPrintable(shown(r.refused.front())));
    QVERIFY(AttributeWords::listLines(r).isEmpty());
    QCOMPARE(*back, taken);
}

void TestDeviceFileNumbers::firstGatewayRecords_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("words");
    QTest::newRow("first input") << "PortConfig_1" << "Port IN 1: TX Universe";
    QTest::newRow("second input") << "PortConfig_2" << "Port IN 2: TX Universe";
    QTest::newRow("first output") << "PortConfig_3" << "Port 1: TX Universe";
    QTest::newRow("last output") << "PortConfig_10" << "Port 8: TX Universe";
}

// The first gateway's records 1 and 2 are its inputs, its outputs follow
// from 1: a refusal names the port as the record dialog does.
void TestDeviceFileNumbers::firstGatewayRecords()
{
    QFETCH(QString, element);
    QFETCH(QString, words);
    std::unique_ptr<Device> first = templateOf(QStringLiteral("Brontel"));
    auto *n = qobject_cast<NetworkNode *>(first.get());
    DeviceInfo info = n->getDeviceInfo();
    info.setSoftware_ver(QStringLiteral("Brontel V1.10"));
    n->setDeviceInfo(info);
    // The first gateway names its filter by the table's text.
    qobject_cast<Brontel *>(first.get())->setFilter(QStringLiteral("on"));
    QVERIFY(!SettingsLayout::laterGateway(*first));
    const QList<Element> elements = elementsOf(written(first.get(), FileKind::Single));
    const std::optional<QString> kept = textOf(elements, element, QStringLiteral("TX_Uni"));
    QVERIFY(kept);
    std::unique_ptr<Device> copy(cloneDevice(first.get()));
    const DeviceImport::Result r = DeviceImport::importText(
        QString::fromUtf8(fileOf(withAttribute(elements, element, QStringLiteral("TX_Uni"), Junk), FileKind::Single)),
        copy.get(), false);
    QVERIFY2(r.refused == ElementRules::Refusals({{element, QStringLiteral("TX_Uni"), Junk, *kept}}),
             qPrintable(shown(r.refused)));
    QCOMPARE(AttributeWords::refusedInImport(*copy, r.refused.front()),
             words + QStringLiteral(": „33z66“ aus der Datei ist keine gültige Zahl; es bleibt bei ") + *kept
                 + QLatin1Char('.'));
}

// The forms of a PIN that is none: a letter for a digit, any other word,
// a sign alone, nothing, a real's word.
const char *const BrokenPins[] = {"43O76", "55z50", "-", "", "nan"};

void TestDeviceFileNumbers::pins_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("taken"); // empty: refused
    for (const QString &cls : productClasses()) {
        for (const FileKind kind : {FileKind::Single, FileKind::List}) {
            const char *k = kind == FileKind::List ? "list" : "single";
            for (const char *pin : BrokenPins)
                QTest::addRow("%s %s \"%s\"", qPrintable(cls), k, pin) << cls << int(kind) << pin << "";
            // The rail-mount node and the gateway hold their PIN as seven
            // characters, the others as a 16-bit number.
            const bool text = cls == u"QuennicRM" || cls == u"Brontel";
            QTest::addRow("%s %s, beyond its field", qPrintable(cls), k)
                << cls << int(kind) << (text ? "12345678" : "65536") << "";
            QTest::addRow("%s %s, blank around", qPrintable(cls), k) << cls << int(kind) << " 4321" << "";
            QTest::addRow("%s %s, a sign", qPrintable(cls), k) << cls << int(kind) << "+4321" << "";
            // What a device takes.
            const char *top = text ? "9999999" : "65535";
            QTest::addRow("%s %s, its field's end", qPrintable(cls), k) << cls << int(kind) << top << top;
            QTest::addRow("%s %s, a PIN", qPrintable(cls), k) << cls << int(kind) << "0815" << "0815";
            QTest::addRow("%s %s, off", qPrintable(cls), k) << cls << int(kind) << "off" << "off";
        }
    }
}

// A PIN of a file is taken only when the device's field holds it: digits
// (up to seven in a text field, a number up to 65535 in a 16-bit one), or
// the file's own "off". Anything else would switch the device's protection
// off (a number field reads it as 0) or become its PIN (a text field): it
// is refused, the device keeps its PIN, and the words name the PIN but
// never show it, the file's or the device's.
void TestDeviceFileNumbers::pins()
{
    QFETCH(QString, cls);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, taken);
    const std::unique_ptr<Device> fixture = fixtureOf(cls);
    QVERIFY(fixture);
    auto *node = qobject_cast<NetworkNode *>(fixture.get());
    QVERIFY(node);
    node->setPIN(QStringLiteral("2718"));
    std::unique_ptr<Device> saved(cloneDevice(fixture.get()));
    qobject_cast<NetworkNode *>(saved.get())->setPIN(QStringLiteral("1414"));
    const QList<Element> elements =
        withAttribute(elementsOf(written(saved.get(), FileKind(kind))), QStringLiteral("NetworkNode"), QStringLiteral("PIN"), text);
    const QByteArray file = fileOf(elements, FileKind(kind));
    const ElementRules::Refusals refused{{QStringLiteral("NetworkNode"), QStringLiteral("PIN"), QString(), QString(),
                                          ElementRules::Refusal::Why::NoPin}};
    const QString fault = QStringLiteral("PIN: die PIN aus der Datei ist keine PIN, die das Gerät hält");

    if (FileKind(kind) == FileKind::Single) {
        std::unique_ptr<Device> copy(cloneDevice(fixture.get()));
        const DeviceImport::Result r = DeviceImport::importText(QString::fromUtf8(file), copy.get(), false);
        QCOMPARE(r.status, DeviceImport::Status::Ok);
        const QString pin = qobject_cast<NetworkNode *>(copy.get())->getPIN();
        if (!taken.isEmpty()) {
            QCOMPARE(pin, taken);
            QVERIFY2(r.refused.isEmpty(), qPrintable(shown(r.refused)));
            return;
        }
        QCOMPARE(pin, QStringLiteral("2718"));
        QVERIFY2(r.refused == refused, qPrintable(shown(r.refused)));
        const QString words = AttributeWords::refusedInImport(*copy, r.refused.front());
        QCOMPARE(words, fault + QStringLiteral("; die PIN des Geräts bleibt."));
        return;
    }
    const DeviceListReader::Result r = DeviceListReader::read(file);
    QCOMPARE(r.status, DeviceListReader::Status::Ok);
    QCOMPARE(r.devices.size(), size_t(1));
    const std::unique_ptr<Device> back = DeviceListReader::restored(*fixture, *r.entries.front());
    const QString pin = qobject_cast<NetworkNode *>(back.get())->getPIN();
    if (!taken.isEmpty()) {
        QCOMPARE(pin, taken);
        QVERIFY2(r.refused.front().isEmpty(), qPrintable(shown(r.refused.front())));
        return;
    }
    // Brought back over the device, the device's PIN stays.
    QCOMPARE(pin, QStringLiteral("2718"));
    QVERIFY2(r.refused.front() == refused, qPrintable(shown(r.refused.front())));
    QCOMPARE(AttributeWords::listLines(r),
             QStringList{r.devices.front()->treeKey() + QStringLiteral(": ") + fault
                         + QStringLiteral("; es gilt die PIN, die das Gerät meldet.")});
}

void TestDeviceFileNumbers::filters_data()
{
    QTest::addColumn<QString>("software"); // the gateway's generation
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    const std::pair<const char *, const char *> generations[] = {
        {"first", "Brontel V1.10"}, {"second", "Brontel2 V2.01"}, {"third", "Brontel3 V3.01"}};
    for (const auto &[generation, software] : generations) {
        const bool first = QByteArray(generation) == "first";
        for (const FileKind kind : {FileKind::Single, FileKind::List}) {
            const char *k = kind == FileKind::List ? "list" : "single";
            for (const char *filter : {"2z8", "-", "", "nan", "256", "-1"})
                QTest::addRow("%s gateway, %s, \"%s\"", generation, k, filter) << software << int(kind) << filter << false;
            // The other generation's form.
            QTest::addRow("%s gateway, %s, other form", generation, k)
                << software << int(kind) << (first ? "3" : "ignore") << false;
            QTest::addRow("%s gateway, %s, its own form", generation, k)
                << software << int(kind) << (first ? "ignore" : "3") << true;
        }
    }
}

// A gateway's filter from a file is taken only when the gateway's table
// holds it: a text of the filter table on the first generation, a byte's
// number on the later ones. Anything else leaves the device's filter and
// is named.
void TestDeviceFileNumbers::filters()
{
    QFETCH(QString, software);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    std::unique_ptr<Device> gateway = templateOf(QStringLiteral("Brontel"));
    auto *b = qobject_cast<Brontel *>(gateway.get());
    DeviceInfo info = b->getDeviceInfo();
    info.setSoftware_ver(software);
    b->setDeviceInfo(info);
    const bool first = !SettingsLayout::laterGateway(*b);
    const QString own = first ? QStringLiteral("on") : QStringLiteral("5");
    b->setFilter(own);
    const QList<Element> elements = withAttribute(elementsOf(written(gateway.get(), FileKind(kind))),
                                                  QStringLiteral("Brontel"), QStringLiteral("Filter"), text);
    const QByteArray file = fileOf(elements, FileKind(kind));
    const ElementRules::Refusals refused{
        {QStringLiteral("Brontel"), QStringLiteral("Filter"), text, own, ElementRules::Refusal::Why::NoFilter}};
    const QString fault = QStringLiteral("Filter: „%1“ aus der Datei ist kein Filter dieses Geräts").arg(text);

    if (FileKind(kind) == FileKind::Single) {
        std::unique_ptr<Device> copy(cloneDevice(gateway.get()));
        const DeviceImport::Result r = DeviceImport::importText(QString::fromUtf8(file), copy.get(), false);
        QCOMPARE(r.status, DeviceImport::Status::Ok);
        const QString filter = qobject_cast<Brontel *>(copy.get())->getFilter();
        if (taken) {
            QCOMPARE(filter, text);
            QVERIFY2(r.refused.isEmpty(), qPrintable(shown(r.refused)));
            return;
        }
        QCOMPARE(filter, own);
        QVERIFY2(r.refused == refused, qPrintable(shown(r.refused)));
        QCOMPARE(AttributeWords::refusedInImport(*copy, r.refused.front()),
                 fault + QStringLiteral("; es bleibt bei ") + own + QLatin1Char('.'));
        return;
    }
    const DeviceListReader::Result r = DeviceListReader::read(file);
    QCOMPARE(r.devices.size(), size_t(1));
    const std::unique_ptr<Device> back = DeviceListReader::restored(*gateway, *r.entries.front());
    const QString filter = qobject_cast<Brontel *>(back.get())->getFilter();
    if (taken) {
        QCOMPARE(filter, text);
        QVERIFY2(r.refused.front().isEmpty(), qPrintable(shown(r.refused.front())));
        return;
    }
    QCOMPARE(filter, own);
    QCOMPARE(r.refused.front().size(), 1);
    QCOMPARE(r.refused.front().front().why, ElementRules::Refusal::Why::NoFilter);
    QCOMPARE(r.refused.front().front().text, text);
    QCOMPARE(AttributeWords::listLines(r),
             QStringList{r.devices.front()->treeKey() + QStringLiteral(": ") + fault
                         + QStringLiteral("; es gilt der Wert, den das Gerät meldet.")});
}

// Each control's limits against a file: one below its range, one above,
// the top of the field's width, texts outside a box's list, words with bits
// of the other control of a shared word; and its edges, which are taken.
// `fault` is what the words say of the text (empty: taken).
void TestDeviceFileNumbers::controlLimits_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attr");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fault");
    const auto between = [](qint64 low, qint64 high) {
        return QStringLiteral("liegt nicht zwischen %1 und %2").arg(low).arg(high);
    };
    for (const QString &cls : productClasses()) {
        const std::unique_ptr<Device> fixture = fixtureOf(cls);
        QVERIFY(fixture);
        const std::unique_ptr<Device> plain(DeviceFileHelpers::fresh(cls));
        for (const FileKind kind : {FileKind::Single, FileKind::List}) {
            const char *k = kind == FileKind::List ? "list" : "single";
            const QList<Element> freshElements = elementsOf(written(plain.get(), kind));
            for (const Element &e : elementsOf(written(fixture.get(), kind))) {
                for (const auto &a : e.attrs) {
                    const ControlLimits::Row *row = controlRow(e.name, a.first);
                    // Left to the device by the import without replace-IP.
                    if (!row || (kind == FileKind::Single && importLeaves(e.name, a.first, false)))
                        continue;
                    const std::optional<QString> freshText = textOf(freshElements, e.name, a.first);
                    // A value within the range of a control the page greys
                    // is the device's all the same (`greyedControls`).
                    const bool greyed = greyedKept(cls, false).contains(std::pair{e.name, a.first});
                    const auto add = [&](const QString &text, const QString &fault) {
                        if (greyed && fault.isEmpty())
                            return;
                        // A list's object is a fresh one: the class's own
                        // value is no change of it (the dimmer's nominal
                        // voltage 0); over the device it is judged.
                        if (kind == FileKind::List && !fault.isEmpty() && freshText == text)
                            return;
                        QTest::addRow("%s %s %s %s \"%s\"", qPrintable(cls), k, qPrintable(e.name), qPrintable(a.first),
                                      qPrintable(text))
                            << cls << int(kind) << e.name << a.first << text << fault;
                    };
                    switch (row->kind) {
                    case ControlLimits::Kind::Range:
                    case ControlLimits::Kind::Items:
                    case ControlLimits::Kind::Text: {
                        const QString range = between(row->lowest, row->highest);
                        add(QString::number(row->lowest - 1), range);
                        add(QString::number(row->highest + 1), range);
                        for (const qint64 width : {255, 65535}) {
                            if (width > row->highest + 1)
                                add(QString::number(width), range);
                        }
                        add(QString::number(row->lowest), QString());
                        add(QString::number(row->highest), QString());
                        add(QString(), QStringLiteral("ist keine gültige Zahl"));
                        break;
                    }
                    case ControlLimits::Kind::List: {
                        const QString list = QStringLiteral("ist keiner der Werte ")
                            + ControlLimits::listTexts(*row).join(QStringLiteral(", "));
                        // "15m": a class's placeholder, which a fresh
                        // object of the list holds as its own.
                        for (const char *text : {"15m", "Universe", "15 min", "3", ""}) {
                            if (kind == FileKind::Single || QByteArray(text) != "15m")
                                add(QLatin1String(text), list);
                        }
                        add(ControlLimits::listTexts(*row).constLast(), QString());
                        break;
                    }
                    case ControlLimits::Kind::Percent: {
                        // A step's byte: 0 % is 0, 1 % is 3, 29 % is 74,
                        // 30 % is 77, 50 % is 128, 51 % is 130, 99 % is 252.
                        struct Level
                        {
                            int byte, below;
                        };
                        // The bytes of the boxes' ends, written out here.
                        const std::map<qint64, int> endByte = {{0, 0}, {29, 74}, {30, 77}, {100, 255}};
                        QVERIFY(endByte.count(row->lowest) && endByte.count(row->highest));
                        const int low = endByte.at(row->lowest);
                        const int high = endByte.at(row->highest);
                        for (const Level l : {Level{1, 0}, Level{73, 28}, Level{78, 30}, Level{129, 50}, Level{254, 99}}) {
                            if (l.byte > low && l.byte < high)
                                add(QString::number(l.byte),
                                    QStringLiteral("liegt zwischen den Stufen %1 % und %2 %").arg(l.below).arg(l.below + 1));
                        }
                        add(QString::number(low - 1), between(low, high));
                        add(QString::number(high + 1), between(low, high));
                        for (const int step : {0, 3, 74, 77, 128, 130, 255}) {
                            if (step >= low && step <= high)
                                add(QString::number(step), QString());
                        }
                        add(QString(), QStringLiteral("ist keine gültige Zahl"));
                        break;
                    }
                    case ControlLimits::Kind::Bits: {
                        const QString bits = QStringLiteral("setzt andere Bits als 0x01F0");
                        // The level's bits, bits above the target's, the
                        // word's sign, beyond the word.
                        for (const char *text : {"15", "40000", "512", "-1", "-25536"})
                            add(QLatin1String(text), bits);
                        add(QStringLiteral("70000"), between(-32768, 65535));
                        add(QStringLiteral("496"), QString());
                        add(QStringLiteral("16"), QString());
                        break;
                    }
                    }
                }
            }
        }
    }
    // A dimmer channel's and relay's address: the channel page sets 0 to
    // 512, and joined addresses take channel n to 512 + 2(n-1), relay n to
    // 536 + n-1, optional relay n to 548 + n-1.
    struct Address
    {
        const char *element;
        int highest;
    };
    for (const Address a : {Address{"DimmerSetup_1", 512}, Address{"DimmerSetup_2", 514}, Address{"RelaySetup_1", 536},
                            Address{"RelaySetup_2", 537}, Address{"OptRelaySetup_1", 548}}) {
        for (const FileKind kind : {FileKind::Single, FileKind::List}) {
            const char *k = kind == FileKind::List ? "list" : "single";
            const auto add = [&](qint64 value, const QString &fault) {
                QTest::addRow("Dravin %s %s DMX_Addr \"%lld\"", k, a.element, value)
                    << QStringLiteral("Dravin") << int(kind) << QString::fromLatin1(a.element) << QStringLiteral("DMX_Addr")
                    << QString::number(value) << fault;
            };
            add(a.highest, QString());
            add(a.highest + 1, between(0, a.highest));
            add(65535, between(0, a.highest));
            add(-1, between(0, a.highest));
        }
    }
}

// A text its control could not have set leaves the device's value, and the
// words name the control, the text and its range, list or bits; the
// control's edges go to the device as they are.
void TestDeviceFileNumbers::controlLimits()
{
    QFETCH(QString, cls);
    QFETCH(int, kind);
    QFETCH(QString, element);
    QFETCH(QString, attr);
    QFETCH(QString, text);
    QFETCH(QString, fault);
    const std::unique_ptr<Device> fixture = fixtureOf(cls);
    QVERIFY(fixture);
    const QList<Element> elements = elementsOf(written(fixture.get(), FileKind(kind)));
    const QByteArray file = fileOf(withAttribute(elements, element, attr, text), FileKind(kind));
    const std::optional<QString> own = textOf(elements, element, attr);
    QVERIFY(own);
    const QString words = *expectedWords(element, attr) + QStringLiteral(": „") + text + QStringLiteral("“ aus der Datei ")
        + fault;
    std::unique_ptr<Device> back;
    QString said;
    if (FileKind(kind) == FileKind::Single) {
        back.reset(cloneDevice(fixture.get()));
        // The syslog port is taken with the address group only; without it
        // a refused text is named all the same.
        const bool replaceIP = attr == u"Syslog_port" && fault.isEmpty();
        const DeviceImport::Result r = DeviceImport::importText(QString::fromUtf8(file), back.get(), replaceIP);
        QCOMPARE(r.status, DeviceImport::Status::Ok);
        if (!fault.isEmpty()) {
            QCOMPARE(r.refused.size(), 1);
            said = AttributeWords::refusedInImport(*back, r.refused.front());
            QCOMPARE(said, words + QStringLiteral("; es bleibt bei ") + *own + QLatin1Char('.'));
        } else {
            QVERIFY2(r.refused.isEmpty(), qPrintable(shown(r.refused)));
        }
    } else {
        const DeviceListReader::Result r = DeviceListReader::read(file);
        QCOMPARE(r.devices.size(), size_t(1));
        if (!fault.isEmpty()) {
            QCOMPARE(AttributeWords::listLines(r),
                     QStringList{r.devices.front()->treeKey() + QStringLiteral(": ") + words
                                 + QStringLiteral("; es gilt der Wert, den das Gerät meldet.")});
        } else {
            QVERIFY2(r.refused.front().isEmpty(), qPrintable(shown(r.refused.front())));
        }
        back = DeviceListReader::restored(*fixture, *r.entries.front());
    }
    // The device's value where refused, the file's where taken.
    const std::optional<QString> now = textOf(elementsOf(written(back.get(), FileKind(kind))), element, attr);
    QCOMPARE(now, fault.isEmpty() ? std::optional<QString>(text) : own);
}

void TestDeviceFileNumbers::greyedControls_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<bool>("firstGateway");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("attr");
    QTest::addColumn<bool>("kept");
    for (const FileKind kind : {FileKind::Single, FileKind::List}) {
        const char *k = kind == FileKind::List ? "list" : "single";
        for (const QString &cls : productClasses()) {
            for (const bool first : {false, true}) {
                if (first && cls != u"Brontel")
                    continue;
                for (const auto &[element, attr] : greyedKept(cls, first))
                    QTest::addRow("%s%s %s %s %s", qPrintable(cls), first ? " first" : "", k, qPrintable(element),
                                  qPrintable(attr))
                        << cls << first << int(kind) << element << attr << true;
            }
        }
        // The same settings where a control sets them: taken.
        const std::tuple<const char *, const char *, const char *> taken[] = {
            {"Brontel", "RDMDevice", "Discovery_interv"}, {"Quennic", "Quennic", "DMX_len"},
            {"Quennic", "Quennic", "Contrast"}, {"Quennic", "NetworkNode", "Screentimeout"},
            {"Quennic", "RDMDevice", "RDMoption"}};
        for (const auto &[cls, element, attr] : taken)
            QTest::addRow("%s %s %s %s, its control", cls, k, element, attr)
                << QString::fromLatin1(cls) << false << int(kind) << QString::fromLatin1(element)
                << QString::fromLatin1(attr) << false;
    }
}

// A value whose control the device's page greys while its packet carries
// it (the page sends the device's own back) is the device's after a file
// laid over it as well: the import names it, a list keeps the file's value
// for itself and brings back the device's over the device. The same
// setting on a product whose control sets it is taken.
void TestDeviceFileNumbers::greyedControls()
{
    QFETCH(QString, cls);
    QFETCH(bool, firstGateway);
    QFETCH(int, kind);
    QFETCH(QString, element);
    QFETCH(QString, attr);
    QFETCH(bool, kept);
    const std::unique_ptr<Device> fixture = fixtureOf(cls);
    QVERIFY(fixture);
    if (firstGateway) {
        auto *b = qobject_cast<Brontel *>(fixture.get());
        DeviceInfo info = b->getDeviceInfo();
        info.setSoftware_ver(QStringLiteral("Brontel V1.10"));
        b->setDeviceInfo(info);
        b->setFilter(QStringLiteral("on"));
    }
    const QList<Element> elements = elementsOf(written(fixture.get(), FileKind(kind)));
    const std::optional<QString> own = textOf(elements, element, attr);
    QVERIFY(own);
    // Another value the control itself could show.
    QString other;
    if (const ControlLimits::Row *row = controlRow(element, attr); row && row->kind == ControlLimits::Kind::List) {
        for (const QString &text : ControlLimits::listTexts(*row)) {
            if (text != *own) {
                other = text;
                break;
            }
        }
    } else if (row && ControlLimits::hasEnds(*row)) {
        other = QString::number(own->toLongLong() == row->lowest ? row->lowest + 1 : row->lowest);
    } else if (element == u"QuennicRM") {
        other = *own == u"FixScreen224" ? QStringLiteral("Big Addr32") : QStringLiteral("FixScreen224");
    } else {
        other = *own == u"1" ? QStringLiteral("0") : QStringLiteral("1");
    }
    QVERIFY(!other.isEmpty() && other != *own);
    const QByteArray file = fileOf(withAttribute(elements, element, attr, other), FileKind(kind));
    const ElementRules::Refusals refused{{element, attr, other, *own, ElementRules::Refusal::Why::NoControl}};

    // The rail-mount node's start screen is a text no number row names.
    const QString label = element == u"QuennicRM" ? QStringLiteral("Standard-Bildschirm")
                                                  : expectedWords(element, attr).value_or(QString());
    QVERIFY(!label.isEmpty());
    std::unique_ptr<Device> back;
    if (FileKind(kind) == FileKind::Single) {
        back.reset(cloneDevice(fixture.get()));
        const DeviceImport::Result r = DeviceImport::importText(QString::fromUtf8(file), back.get(), false);
        QCOMPARE(r.status, DeviceImport::Status::Ok);
        if (kept) {
            QVERIFY2(r.refused == refused, qPrintable(shown(r.refused)));
            QCOMPARE(AttributeWords::refusedInImport(*back, r.refused.front()),
                     label + QStringLiteral(": „") + other + QStringLiteral("“ aus der Datei setzt kein Bedienelement dieses Geräts; es bleibt bei ")
                         + *own + QLatin1Char('.'));
        } else {
            QVERIFY2(r.refused.isEmpty(), qPrintable(shown(r.refused)));
        }
    } else {
        const DeviceListReader::Result r = DeviceListReader::read(file);
        QCOMPARE(r.devices.size(), size_t(1));
        QVERIFY2(r.refused.front().isEmpty(), qPrintable(shown(r.refused.front())));
        // The list on its own holds what the file says.
        QCOMPARE(textOf(elementsOf(written(r.devices.front().get(), FileKind::List)), element, attr), other);
        back = DeviceListReader::restored(*fixture, *r.entries.front());
    }
    const std::optional<QString> now = textOf(elementsOf(written(back.get(), FileKind(kind))), element, attr);
    QCOMPARE(now, kept ? own : std::optional<QString>(other));
}

void TestDeviceFileNumbers::outputPrioritiesStayTheDevices_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("kind");
    for (const char *cls : {"Quennic", "Quennic3", "QuennicPSU", "Dravin", "Solvane", "Ostavi"}) {
        QTest::addRow("%s import", cls) << QString::fromLatin1(cls) << int(FileKind::Single);
        QTest::addRow("%s list over the device", cls) << QString::fromLatin1(cls) << int(FileKind::List);
    }
}

// No control sets an output block's priority word (bytes 8-9): a file laid
// over the device brings every other byte of the output table and leaves
// those as the device holds them.
void TestDeviceFileNumbers::outputPrioritiesStayTheDevices()
{
    QFETCH(QString, cls);
    QFETCH(int, kind);
    const std::unique_ptr<Device> fixture = fixtureOf(cls);
    QVERIFY(fixture);
    QByteArray own(PortBlock::TableSize, '\0');
    QByteArray fromFile(PortBlock::TableSize, '\0');
    for (int i = 0; i < PortBlock::TableSize; ++i) {
        own[i] = char(0x10 + i);
        // Byte 5 (merge mode) without bit 1, which older files' rule clears.
        fromFile[i] = char(i % PortBlock::Size == 5 ? 0x01 : 0x90 + i);
    }
    QVERIFY(setPortsOut(fixture.get(), own));
    std::unique_ptr<Device> saved(cloneDevice(fixture.get()));
    QVERIFY(setPortsOut(saved.get(), fromFile));
    const QByteArray file = written(saved.get(), FileKind(kind));

    std::unique_ptr<Device> back;
    if (FileKind(kind) == FileKind::Single) {
        back.reset(cloneDevice(fixture.get()));
        const DeviceImport::Result r = DeviceImport::importText(QString::fromUtf8(file), back.get(), false);
        QCOMPARE(r.status, DeviceImport::Status::Ok);
        QVERIFY2(r.refused.isEmpty(), qPrintable(shown(r.refused)));
    } else {
        const DeviceListReader::Result r = DeviceListReader::read(file);
        QCOMPARE(r.devices.size(), size_t(1));
        // Loaded alone the list is the file's, every byte.
        QCOMPARE(portsOut(r.devices.front().get()), fromFile);
        back = DeviceListReader::restored(*fixture, *r.entries.front());
    }
    const QByteArray out = portsOut(back.get());
    QCOMPARE(out.size(), fromFile.size());
    for (int i = 0; i < out.size(); ++i) {
        const bool priority = i % PortBlock::Size >= 8;
        QVERIFY2(out[i] == (priority ? own[i] : fromFile[i]), qPrintable(QStringLiteral("byte %1").arg(i)));
    }
}

QTEST_GUILESS_MAIN(TestDeviceFileNumbers)
#include "test_devicefile_numbers.moc"
