/*
 * Translates an element and attribute of a device file into the words the user sees for that
 * setting, and builds the messages about refused values from them. of() is the centre: placeOf()
 * picks the tables and record name for the element, find() searches them, and SettingLabels
 * supplies the final wording. fault() puts that name into a sentence saying what is wrong with the
 * value. refusedInImport() and refusedInList() complete the sentence with what applies instead,
 * and listLines() does this for a whole device list. The tables are constant, so no state is kept
 * between calls.
 */
#include "attributewords.h"
#include "settinglabels.h"

#include "files/core/controllimits.h"
#include "files/core/deviceimport.h"
#include "files/core/devicelistreader.h"
#include "files/core/filevalues.h"
#include "model/devices/products.h"
#include "model/wire/settingslayout.h"

#include <QCoreApplication>

#include <span>

namespace AttributeWords {

namespace {

// An attribute's field as the comparison names its row (the row's words
// are `SettingLabels::ofRow`'s), or the label of the control that shows it
// where no row names the field alone. The texts the older layout reads as
// numbers (codes, its port blocks) are named here too.
struct Words
{
    // An entry comes in two forms. With `row` set, the name goes through SettingLabels::ofRow()
    // and can carry a record in front. With `row` null, `context` and `label` must both be set,
    // because of() hands them to SettingLabels::control() unchecked.
    const char *attribute;
    const char *row = nullptr;
    const char *context = nullptr;
    const char *label = nullptr;
};

// Must stay equal to the context written out in the QT_TRANSLATE_NOOP entries below. The macro
// only marks the text for extraction and yields the bare label, so the lookup at run time depends
// on this constant.
constexpr const char *Property = "PropertyConfiguration";
// The words the Update names a field by that no form shows.
constexpr const char *Packet = "PacketField";

// Several attributes may lead to one row: Ethspeed_auto and Ethspeed both give "Ethernet speed",
// so messages about either carry the same name.
const Words networkNode[] = {
    {"Net_len", "Network Protocol length"},
    {"MDNS", "mDNS"},
    {"Telnet", "Telnet"},
    {"DNS_discovery", "DNS-SD"},
    {"FTP", "FTP"},
    {"Artnet3_net", "Art3Net"},
    {"Artnet_broad", "ArtNet as Broadcast"},
    {"ACNdraft", "sACN Draft"},
    {"Artnet4", "Art-Net4"},
    {"ChPrio", "Channel Priority Enable"},
    {"Artnet2ip_index", "2nd Art-Net IP"},
    {"TX_checksum", "TX Checksum enabled"},
    {"RX_checksum", "RX Checksum enabled"},
    {"Ethspeed_auto", "Ethernet speed"},
    {"Ethduplex", "Ethernet duplex"},
    {"Ethspeed", "Ethernet speed"},
    {"Screenevents", "Screensaver Events"},
    {"Debug", "Debug"},
    {"PIN", "PIN"},
    {"Log_target", "Log target"},
    {"Log_src", "Log source"},
    {"Syslog_port", nullptr, Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Syslog Port")},
    {"Brokermode", "RDMNet Brokermode"},
    {"Broker_port", "RDMNet BrokerPort"},
    // Texts the older layout reads as codes.
    {"Protocol", "Network Protocol"},
    {"Net_rate", "Network TX Rate"},
    {"Menutimeout", "Menu Timeout"},
    {"Screentimeout", "Screensaver Time"},
    {"Log_prio", "Syslog level"},
};

const Words rdmDevice[] = {
    {"RDMoE", "RDM over Ethernet"},
    {"Discovery_interv", "RDM Discovery Interval"},
    {"RDMoption", "RDM Options"},
};

// The settings the four-port nodes, the supply, the dimmer, the switch and
// the monitor share.
const Words portNode[] = {
    {"Breaktime", "Break length"},
    {"MAB", "MAB length"},
    {"DMX_len", "DMX length"},
    {"DMX_frames", "DMX Frames/s"},
    {"FrontLED", "FrontLED"},
    {"Contrast", "Contrast"},
    {"Def_screen", "Default Screen"},
    // The older layout's port blocks.
    {"Ports_In", "Ports IN"},
    {"Ports_Out", "Ports OUT"},
};

const Words node3[] = {
    {"EncoderInvert", "Encoder invert"},
    {"DisplayRotate", "Diplay Rotation"},
};

// Searched after portNode for a QuennicPSU element. The two input voltages have no row of their
// own and are named by a control's label instead.
const Words supply[] = {
    {"Temp_Warn", "Warn_Temperature"},
    {"Temp_Shut", "Turnoff_Temperature"},
    {"Overload_Shuttime", "Overload Turnoff Time"},
    {"Voltage_In1", nullptr, Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Inputspannung 1")},
    {"Voltage_In2", nullptr, Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Inputspannung 2")},
};

// One output's settings. Max_Current means a single output here but the sum in the dimmer table;
// the element name decides which table is searched, so the two do not collide.
const Words supplyOutput[] = {
    {"Max_Current", "Maximum Current"},
    {"Ctrlmode", "Controlmode"},
    {"Channel", "DMX-Channel"},
};

const Words dimmer[] = {
    {"Demo", "DemoMode"},
    {"Freq_Adjust", "Frequency adjust"},
    {"Join_Setting", "Join Settings"},
    {"Join_DMX", "Join DMX-Address"},
    {"Temp_Warn", "Warn_Temperature"},
    {"Temp_Shut", "Turnoff_Temperature"},
    {"Phase_con1", "Phase connections L1"},
    {"Phase_con2", "Phase connections L2"},
    {"Phase_con3", "Phase connections L3"},
    {"Voltage_nom", "Nominal voltage"},
    {"Max_Current1", "Maximum current L1"},
    {"Max_Current2", "Maximum current L2"},
    {"Max_Current3", "Maximum current L3"},
    {"Max_Current", "Sum Maximum current"},
    {"Failmask", "Failmask"},
    {"Failinvert", "Failinvert"},
    {"Max_CurPerCube", "Maximum current per cube"},
    {"Offset", "Offset"},
    {"Bypass_Time", "BypassTime Relay"},
    {"Bypass_lvl", "BypassLevel Relay"},
    {"Sync_Time", "SyncTime"},
    {"Jit_Time", "JitterTime"},
    {"Voltage_calib1", nullptr, Packet, QT_TRANSLATE_NOOP("PacketField", "Spannungskalibrierung L1")},
    {"Voltage_calib2", nullptr, Packet, QT_TRANSLATE_NOOP("PacketField", "Spannungskalibrierung L2")},
    {"Voltage_calib3", nullptr, Packet, QT_TRANSLATE_NOOP("PacketField", "Spannungskalibrierung L3")},
    {"Dim_type", "Dimmer Type"},
    {"Fan_Control", "Fan control"},
};

const Words dimmerChannel[] = {
    {"DMX_Addr", "DMX-Address"},
    {"Mode_Dim", "Dimmer mode"},
    {"Backup_Lvl", "Backup Level"},
    {"Manual_Lvl", "Manual Level"},
    {"Flag16Bit", "16bitFlag"},
    {"Baseload", "Baseload"},
    {"Bypass", "Bypass"},
    {"Priority", "Priority"},
    {"Min_Lvl", "Minimum Level"},
    {"Max_Lvl", "Maximum Level"},
    {"Switch_Lvl", "Switch Level"},
    {"Dim_Curve", "Dimmer curve"},
    {"Fade_In", "Fade-In Time"},
    {"Fade_Out", "Fade-Out Time"},
};

// Serves both RelaySetup and OptRelaySetup elements. The record name from placeOf() ("Relay 2" or
// "OptRelay 2") is what tells them apart in the text.
const Words relay[] = {
    {"DMX_Addr", "DMX-Address"},
    {"Switch_Lvl", "Switch Level"},
    {"Backup_Lvl", "Backup Level"},
    {"Manual_Lvl", "Manual Level"},
    {"Flag16Bit", "16bitFlag"},
};

// Attribute spellings differ between elements: Front_LED and Def_Screen here, FrontLED and
// Def_screen in portNode. find() compares case and underscores exactly, so each table has to keep
// the spelling of its own element.
const Words railMount[] = {
    {"Ranging", "Patching_enable"},
    {"Front_LED", "FrontLED"},
    {"Beep", "Beep"},
    {"Multimerge", "Multimerge"},
    {"Fanspeed", "Fanspeed"},
    {"Def_Screen", "Default Screen"},
};

// Break and MAB here are settings of the whole gateway and give "Break length" and "MAB length".
// The same attributes on a port record give "Break_Time" and "MAB_Time" from the port table.
const Words gateway[] = {
    {"Ranging", "Patching_enable"},
    {"Beep", "Beep"},
    {"Multimerge", "Multimerge"},
    {"Break", "Break length"},
    {"MAB", "MAB length"},
    {"DMX_Frames", "DMX Frames/s"},
    {"BL_remote", "BL_Remoteprotocol"},
    {"RemoteTimeout", "Remote Timeout"},
    {"PB_Address", "Profibus Address"},
    {"PB_Buffermode", "Buffer mode"},
    {"SLXOutbuffer", "Cuemem_TargetOutbuffers"},
    {"SLXTime_In", "Cue-in time"},
    {"SLXTime_Out", "Cue-out time"},
    {"SLXDimTime_In", "Dim-in time"},
    {"SLXDimTime_Out", "Dim-out time"},
    {"SLXDimmode", "Cuemem_dimmode"},
    // The gateway's ports 7 and 8, counted from 0 in the file.
    {"Port6Termination", "Port 7 Termination"},
    {"Port7Termination", "Port 8 Termination"},
    {"StaticFilter", "Static_Filter"},
    {"Fanspeed", "Fanspeed"},
    {"Filter", "Filter"},
    {"SLMode", "Cuemem_Controlmode"},
    {"SLXSavebuffer", "Cuemem_Savebuffer"},
    {"SLXDim_Timeout", "Dimmode timeout"},
    {"SLXPageTimeout", "Cuemem_Titlepage timeout"},
};

const Words monitor[] = {
    {"Demo", "DemoMode"},
    {"LED_linear", nullptr, Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "LED Linear")},
    {"LED_sync", nullptr, Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "LED Sync")},
};

const Words railController[] = {
    {"FrontLED", "FrontLED"},
    {"RemoteTimeout", "Remote Timeout"},
    {"CX_remote", "CXremote_enable"},
    {"MAnetRemote", "MAnet_Remote enable"},
    {"Ranging", "Patching_enable"},
    {"Demo", "DemoMode"},
    {"ProfibusMaster", "Profibus Masteraddress"},
    {"TargetRotationTime", "Target Rotation Time"},
    {"WatchdogTime", "Slave_WatchdogTime"},
    {"SlaveCount", "SlaveDevice count"},
    {"Yoke_Start", "YokeAxis_Startaddress"},
    {"Yoke_Axis", "Movable_Axis_count"},
    {"DMX_Start", "DMX_Startaddress"},
    {"DMX_Channel", "DMXchannel count"},
    {"ControlMask", "Console permissions"},
    {"MA_Buffer", "Trigger Buffernumber"},
    {"MA_TriggerSend", "Triggerchannel Send"},
    {"MA_TriggerRec", "Triggerchannel Rec"},
    {"Baud", "Baudrate"},
    {"TSL", "Bus Slot Time"},
    {"Min_Tsdr", "Bus Min Tsdr"},
    {"Max_Tsdr", "Bus Max Tsdr"},
    {"Tquiet", "Bus Quiet Time"},
    {"Tset", "Bus Setup Time"},
    {"GAP", "Bus GAP"},
    {"HighestStation", "Bus Highest Station"},
    {"MaxRetries", "Bus Max Retries"},
    {"MinSlaveInterval", "Bus Min Slave Interval"},
    {"PollTimeout", "Bus Poll Timeout"},
    {"DataControlTime", "Bus Data Control Time"},
};

// A port record's and a buffer's; the sub-net is part of the universe its
// control shows.
const Words port[] = {
    {"Port_Conf", "Config IN/OUT"},
    {"In_Timeout", "IN-Timeout"},
    {"Out_Timeout", "OUT-Timeout"},
    {"TX_Mode", "TX-Mode"},
    {"Mergemode", "Mergemode"},
    {"RX_Sub", "Universe Receive"},
    {"RX_Uni", "Universe Receive"},
    {"TX_Sub", "Universe Transmit"},
    {"TX_Uni", "Universe Transmit"},
    {"Prot_len", "Protocol length"},
    {"DMX_startcode", "DMX startcode"},
    {"rdm", "RDM_enable"},
    {"rdm_disc", "RDM Discovery"},
    {"Priority", "Priority"},
    {"RX_Mode", "Out Mode"},
    {"Mergev2", "Mergemode"},
    {"Patchflags", "Patching"},
    {"DMXInPriority", "DMX-IN Priority"},
    {"Universes", "Universes Receive"},
    {"Break", "Break_Time"},
    {"MAB", "MAB_Time"},
    {"MBB", "MBB_Time"},
    {"Prot_stretch", "Protocol stretch"},
};

const Words patchDevice[] = {
    {"Param_Set", "ParameterSet"},
    {"YokeBuffer", "DMX-Outbuffer_Yokechannels"},
    {"YokeStartAddress", "Startaddress_Yokechannels"},
    {"ExtraCh_Buffer", "DMX-Outbuffer_Additionalchannels"},
    {"ExtraChannelStart", "Startaddress_Additionalchannels"},
    {"ExtraChannelCount", "Additionalchannels count"},
    {"IO_Type", "IO_Type"},
    {"TelescopeNumber", "TelescopeNumber"},
    {"TelescopeDiag", "TelescopeDiag"},
};

const Words *find(std::span<const Words> table, QStringView attribute)
{
    // The first match wins and the comparison is case-sensitive. An empty table simply gives null,
    // which lets of() search the second table without asking whether the element has one.
    for (const Words &w : table) {
        if (attribute == QLatin1String(w.attribute))
            return &w;
    }
    return nullptr;
}

// The element's name without its record number ("PortConfig_3" gives
// "PortConfig", "PSU2" gives "PSU").
QStringView base(QStringView element)
{
    // The result is a view into the caller's text, not a copy, so it must not outlive that text.
    // The cut is made at the first underscore.
    const qsizetype us = element.indexOf(QLatin1Char('_'));
    if (us >= 0)
        return element.left(us);
    // Supply outputs carry their number without an underscore. Only one character after "PSU" is
    // taken as a number; a name of any other length is returned whole.
    if (element.startsWith(u"PSU") && element.size() == 4)
        return element.left(3);
    return element;
}

int recordOf(QStringView element)
{
    // The number is the last character's distance from '0', so "PSU2" gives 2. Other elements
    // leave the number to FileValues::recordNumber().
    if (base(element) == u"PSU")
        return element.back().unicode() - u'0';
    return FileValues::recordNumber(element);
}

using Kind = ElementRules::Part::Kind;

// What of the device the element fills, as the import names it.
ElementRules::Part partOf(QStringView element)
{
    // Needed only for attributes without an entry in the tables, where of() names the part of the
    // device instead of the setting. `n` is worked out for every element but used only for those
    // with records.
    const QStringView b = base(element);
    const int n = recordOf(element);
    if (b == u"Device")
        return {Kind::Device, 0};
    if (b == u"NetworkNode")
        return {Kind::Network, 0};
    if (b == u"RDMDevice")
        return {Kind::Rdm, 0};
    if (b == u"PSU")
        return {Kind::PsuOutput, n};
    if (b == u"DimmerSetup")
        return {Kind::DimmerChannel, n};
    if (b == u"RelaySetup")
        return {Kind::Relay, n};
    if (b == u"OptRelaySetup")
        return {Kind::OptionRelay, n};
    if (b == u"PortConfig")
        return {Kind::Port, n};
    if (b == u"Buffer")
        return {Kind::Buffer, n};
    if (b == u"ParameterSet")
        return {Kind::ParameterSet, n};
    if (b == u"PatchDevice")
        return {Kind::PatchDevice, n};
    // Elements named after a product class, such as Quennic or Caldrix, end here, as does any name
    // not listed above.
    return {Kind::Product, 0};
}

// The tables the element's attributes are in, and the comparison's name
// of its record ("Port3", "Dimmer 2"), empty for a whole device's element.
struct Place
{
    // Both spans refer to the constant tables of this namespace, so a Place can be returned and
    // copied freely. `first` is searched before `second`; if an attribute were in both, the words
    // of `first` would be used.
    std::span<const Words> first;
    std::span<const Words> second;
    QString record;
};

Place placeOf(const Device &device, QStringView element)
{
    // Only the PortConfig case looks at the device itself; for the others the element name settles
    // the tables and the record.
    const QStringView b = base(element);
    const int n = recordOf(element);
    if (b == u"NetworkNode")
        return {networkNode, {}, {}};
    if (b == u"RDMDevice")
        return {rdmDevice, {}, {}};
    if (b == u"Quennic" || b == u"Solvane")
        return {portNode, {}, {}};
    if (b == u"Quennic3")
        return {node3, {}, {}};
    if (b == u"QuennicPSU")
        return {portNode, supply, {}};
    if (b == u"DravinCPU")
        return {portNode, dimmer, {}};
    if (b == u"Ostavi")
        return {portNode, monitor, {}};
    if (b == u"QuennicRM")
        return {railMount, {}, {}};
    if (b == u"Brontel")
        return {gateway, {}, {}};
    if (b == u"Caldrix")
        return {railController, {}, {}};
    if (b == u"PSU")
        return {supplyOutput, {}, QStringLiteral("PSU%1").arg(n)};
    if (b == u"DimmerSetup")
        return {dimmerChannel, {}, QStringLiteral("Dimmer %1").arg(n)};
    if (b == u"RelaySetup")
        return {relay, {}, QStringLiteral("Relay %1").arg(n)};
    if (b == u"OptRelaySetup")
        return {relay, {}, QStringLiteral("OptRelay %1").arg(n)};
    if (b == u"Buffer")
        return {port, {}, QStringLiteral("Buffer%1").arg(n)};
    if (b == u"PatchDevice")
        return {patchDevice, {}, QStringLiteral("SlaveDevice%1").arg(n)};
    // Two inputs come first on the first gateway, so PortConfig_2 is "DMX-In2" and PortConfig_3 is
    // "Port1". On other devices, later gateways included, PortConfig_3 is "Port3".
    if (b == u"PortConfig") {
        // The first gateway's records 1 and 2 are its inputs, its outputs
        // follow from 1, as its record dialog names them.
        if (qobject_cast<const Brontel *>(&device) && !SettingsLayout::laterGateway(device))
            return {port, {}, n <= 2 ? QStringLiteral("DMX-In%1").arg(n) : QStringLiteral("Port%1").arg(n - 2)};
        return {port, {}, QStringLiteral("Port%1").arg(n)};
    }
    // With both tables empty, of() finds no words and falls back to naming the part. A "Device"
    // element takes this way too.
    return {};
}

QString tr(const char *text)
{
    // These are free functions without a QObject class to supply a translation context, so it is
    // given here by name.
    return QCoreApplication::translate("AttributeWords", text);
}

} // namespace

QString of(const Device &device, QStringView element, QStringView attribute)
{
    // For example, "PSU2" with "Max_Current" gives the supplyOutput table and the record "PSU2",
    // so the row asked for is "PSU2 Maximum Current". For an element without records the row is
    // asked for alone.
    const Place place = placeOf(device, element);
    const Words *w = find(place.first, attribute);
    if (!w)
        w = find(place.second, attribute);
    if (w && w->row) {
        const QString row = QLatin1String(w->row);
        return SettingLabels::ofRow(place.record.isEmpty() ? row : place.record + QLatin1Char(' ') + row);
    }
    // The record is not added here. The entries without a row are all in tables of whole-device
    // elements, so none is lost; a new one in a record's table would not say which record it
    // means.
    if (w)
        return SettingLabels::control(w->context, w->label);
    // An attribute without words still gets a usable name: the part of the device as the import
    // calls it, followed by the attribute as written in the file.
    return tr("%1: %2").arg(DeviceImport::takenText({partOf(element)}), attribute.toString());
}

namespace {

QString rangeEnd(double value)
{
    // Twelve significant digits keep large whole limits readable: 4294967295 stays as it is, where
    // the default six digits would give 4.29497e+09. Trailing zeros are dropped, so 100.0 shows as
    // "100".
    return QString::number(value, 'g', 12);
}

// Bits as the log target's edit shows a mask ("0x01F0").
QString bitsText(quint32 bits)
{
    // Four digits are the minimum, not a limit: 0x1F gives "0x001F", while 0x12345 keeps all five.
    // Upper case is applied before the prefix is joined, so the "x" stays small.
    return QStringLiteral("0x") + QString::number(bits, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// What is wrong with the file's value, before what the device keeps. A PIN
// is never named.
QString fault(const Device &device, const ElementRules::Refusal &refusal)
{
    // Every sentence opens with the setting's name and has no full stop, because the callers
    // append their own ending after a semicolon.
    const QString setting = of(device, refusal.element, refusal.attribute);
    using Why = ElementRules::Refusal::Why;
    switch (refusal.why) {
    // Leaves the switch for the general sentence at the end of the function.
    case Why::NoNumber: break;
    case Why::OutOfRange:
        // Passing the values in one arg() call matters: the text comes from the file and may
        // itself contain something like "%3", which a later chained arg() would replace.
        return tr("%1: „%2“ aus der Datei liegt nicht zwischen %3 und %4")
            .arg(setting, refusal.text, rangeEnd(refusal.range.lowest), rangeEnd(refusal.range.highest));
    case Why::NoPin:
        return tr("%1: die PIN aus der Datei ist keine PIN, die das Gerät hält").arg(setting);
    case Why::NoFilter:
        return tr("%1: „%2“ aus der Datei ist kein Filter dieses Geräts").arg(setting, refusal.text);
    case Why::NotInList:
        return tr("%1: „%2“ aus der Datei ist keiner der Werte %3")
            .arg(setting, refusal.text, refusal.list.join(QStringLiteral(", ")));
    case Why::OtherBits:
        return tr("%1: „%2“ aus der Datei setzt andere Bits als %3")
            .arg(setting, refusal.text, bitsText(refusal.bits));
    case Why::NoControl:
        return tr("%1: „%2“ aus der Datei setzt kein Bedienelement dieses Geräts").arg(setting, refusal.text);
    case Why::BetweenSteps: {
        // The two whole percent the level lies between.
        const int level = refusal.text.trimmed().toInt();
        // Climbs until the next percent step reaches the level. If 50 % lies below the level and
        // 51 % does not, the loop stops at 50 and the message names 50 % and 51 %. The bound of 99
        // keeps the upper step at 100 at most.
        int below = 0;
        while (below < 99 && ControlLimits::percentToLevel(below + 1) < level)
            ++below;
        return tr("%1: „%2“ aus der Datei liegt zwischen den Stufen %3 % und %4 %")
            .arg(setting, refusal.text)
            .arg(below)
            .arg(below + 1);
    }
    }
    return tr("%1: „%2“ aus der Datei ist keine gültige Zahl").arg(setting, refusal.text);
}

} // namespace

QString refusedInImport(const Device &device, const ElementRules::Refusal &refusal)
{
    // The PIN has its own ending so that `kept` is not shown for it, just as fault() leaves out
    // the PIN from the file.
    if (refusal.why == ElementRules::Refusal::Why::NoPin)
        return tr("%1; die PIN des Geräts bleibt.").arg(fault(device, refusal));
    return tr("%1; es bleibt bei %2.").arg(fault(device, refusal), refusal.kept);
}

QString refusedInList(const Device &device, const ElementRules::Refusal &refusal)
{
    // Unlike an import, a list has no kept value to quote: the ending only says that what the
    // device reports applies.
    if (refusal.why == ElementRules::Refusal::Why::NoPin)
        return tr("%1; es gilt die PIN, die das Gerät meldet.").arg(fault(device, refusal));
    return tr("%1; es gilt der Wert, den das Gerät meldet.").arg(fault(device, refusal));
}

QStringList listLines(const DeviceListReader::Result &result)
{
    QStringList lines;
    // The two lists run in parallel: refused[i] belongs to devices[i]. Stopping at the shorter one
    // keeps both accesses in range, and a device without a matching entry gives no lines.
    for (size_t i = 0; i < result.devices.size() && i < result.refused.size(); ++i) {
        const Device &device = *result.devices[i];
        // One line per refusal, in the order of the devices and then of their refusals. The tree
        // key in front shows which device a line belongs to; a device with nothing refused adds
        // none.
        for (const ElementRules::Refusal &refusal : result.refused[i])
            lines << device.treeKey() + QStringLiteral(": ") + refusedInList(device, refusal);
    }
    return lines;
}

} // namespace AttributeWords
