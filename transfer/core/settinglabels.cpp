/*
 * Turns the internal name of a settings row into the words shown to the user, in the running
 * program's language. Static tables pair each row name with a translation context and a source
 * text. A name is looked up first among the rows of a whole device, then split into record, number
 * and field and looked up in that record's table; a name neither lookup knows is returned as it
 * came. The same tables and lookups also yield the raw context and text pairs behind the words.
 * Nothing translated is kept, so each call uses the translation loaded at that moment.
 */
#include "settinglabels.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <optional>
#include <span>

namespace {

// A form's text: where the program already translates it.
struct Text
{
    // Null marks an absent text: an entry with one control leaves its second text this way, and
    // the functions that collect sources skip it by this test.
    const char *context = nullptr;
    // The source text in UTF-8, umlauts included. It is the key of the translation lookup, so it
    // has to match the form's text to the last character, trailing blanks too.
    const char *text = nullptr;
};

// These constants are the contexts used at run time. QT_TRANSLATE_NOOP yields just its text and
// drops the context, which serves the extraction tool alone, so the constant and the macro's
// literal in a table line must name the same context. If they differ, the lookup misses and the
// source text is shown.
constexpr const char *Property = "PropertyConfiguration";
constexpr const char *Ethernet = "AdvancedEthernetConfig";
constexpr const char *Dimmer = "AdvancedDimConfig";
// Contexts are compared by exact spelling, so the lower case here has to stay.
constexpr const char *Supply = "advancedportconfig";
constexpr const char *PortForm = "AdvancedRMPortconfig";
constexpr const char *Window = "MainFrame";
constexpr const char *Compare = "CompareView";
constexpr const char *Packet = "SettingsPacket";
// The words the Update names a packet field by that no form shows.
constexpr const char *Field = "PacketField";
// Context of the texts that belong to this code itself: labels taken from no other context, the
// words for the records and the formats that join two texts.
constexpr const char *Own = "SettingLabels";

// How a row's words are made: the control's label; the label within its
// group ("Adresse (Profibus)"); or two controls that together hold the
// value ("Syslog IP, Syslog Port").
enum class Join { None, Group, Both };

// One table line: a row name and what its words are built from. A line with just a name and a
// label leaves `other` empty and `join` at None, so it reads as a plain label.
struct Entry
{
    // The lookup key, compared whole and case-sensitively. It is an internal name and is not
    // translated. Two keys may share a label: "Break length" and "Break_length" both give "Break
    // Time".
    const char *row;
    Text label;
    // The group's title for Join::Group, the second control's label for Join::Both. With
    // Join::None it is not used for the words.
    Text other = {};
    // Has to be set whenever `other` is filled; left at None, the second text would be missing
    // from the words although it is still listed as a source.
    Join join = Join::None;
};

// The comparison's rows of a whole device.
const Entry deviceRows[] = {
    {"IP", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "IP-Adresse")}},
    {"Longname", {Window, QT_TRANSLATE_NOOP("MainFrame", "Langname")}},
    {"Shortname", {Window, QT_TRANSLATE_NOOP("MainFrame", "Kurzname")}},
    {"Location", {Window, QT_TRANSLATE_NOOP("MainFrame", "Standort")}},
    {"Art3Net", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Artnet 3 Netzwerk")}},
    {"IPmode", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "IP-Mode")}},
    {"Subnet", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Subnetzmaske")}},
    {"Gateway", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Gateway")}},
    {"Network Protocol", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Protokoll")}},
    {"Network TX Rate", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Senderate")}},
    {"Net Timeout", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Licht Timeout")}},
    {"Network Protocol length", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Bytelänge")}},
    {"Syslog IP/Port",
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Syslog IP")},
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Syslog Port")},
     Join::Both},
    {"Syslog level",
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Priority Filter")},
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Log")},
     Join::Group},
    {"Log source", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Log Quellen")}},
    {"Log target", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Log Ziel")}},
    {"2nd Art-Net IP", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Artnet 2 IP")}},
    {"Art-Net4", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Art-Net 4")}},
    {"Channel Priority Enable", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Kanal Prioritäten")}},
    {"DNS IP-Address", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "DNS Server")}},
    {"Domain", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Domainname")}},
    {"mDNS", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "mDNS")}},
    {"DNS-SD", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "DNS Service Discovery")}},
    {"Telnet", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Telnet")}},
    {"FTP", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "FTP")}},
    {"ArtNet as Broadcast", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Sende Art-Net als Broadcast")}},
    {"sACN Draft", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Sende sACN Draft")}},
    {"RX Checksum enabled", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Empfangschecksumme")}},
    {"TX Checksum enabled", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Sendechecksumme")}},
    {"Ethernet speed", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Ethernet Geschwindigkeit")}},
    {"Ethernet duplex", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Ethernet Duplex")}},
    {"RDM over Ethernet", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "RDM over Ethernet")}},
    {"RDMNet Brokermode",
     {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Broker")},
     {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "RDM over Ethernet")},
     Join::Group},
    {"RDMNet BrokerIP",
     {Own, QT_TRANSLATE_NOOP("SettingLabels", "Broker-IP")},
     {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "RDM over Ethernet")},
     Join::Group},
    {"RDMNet BrokerPort",
     {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Port")},
     {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "RDM over Ethernet")},
     Join::Group},
    {"RDMNet Scope",
     {Compare, QT_TRANSLATE_NOOP("CompareView", "Scope")},
     {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "RDM over Ethernet")},
     Join::Group},
    {"Menu Timeout", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Menü Timeout")}},
    {"Screensaver Time", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Screensaver Timeout")}},
    {"Screensaver Events", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Screensaver Events")}},
    {"Contrast", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Kontrast")}},
    {"Default Screen", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Standard-Bildschirm")}},
    {"PIN", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "PIN")}},
    {"Debug", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Debugmodus")}},
    {"FrontLED", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Front LED")}},
    {"Beep", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Beep")}},
    {"DemoMode", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Demo")}},
    {"LED Mode",
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "LED Linear")},
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "LED Sync")},
     Join::Both},
    {"Fanspeed", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Lüfter")}},
    {"Fan control", {Dimmer, QT_TRANSLATE_NOOP("AdvancedDimConfig", "Lüftersteuerung ")}},
    {"RDM Discovery Interval", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Discovery-Intervall")}},
    {"RDM Options", {Packet, QT_TRANSLATE_NOOP("SettingsPacket", "RDM-Optionen")}},
    {"Break length", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Break Time")}},
    {"Break_length", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Break Time")}},
    {"MAB length", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "MAB Time")}},
    {"MAB_length", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "MAB Time")}},
    {"Ports IN", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Eingangsports")}},
    {"Ports OUT", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Ausgangsports")}},
    {"DMX Frames/s", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "DMX Framerate  ")}},
    {"DMX length", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "DMX Protokolllänge")}},
    {"Patching_enable", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Rangierung")}},
    {"Multimerge", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Multi Universe Merge")}},
    {"Filter", {Packet, QT_TRANSLATE_NOOP("SettingsPacket", "Filter")}},
    {"Static_Filter", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Static Filter")}},
    {"BL_Remoteprotocol", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Remoteprotokoll")}},
    {"Remote Timeout", {Ethernet, QT_TRANSLATE_NOOP("AdvancedEthernetConfig", "Remote Timeout")}},
    {"Remote IP", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Remote-IP")}},
    {"Profibus Address",
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Adresse")},
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Profibus")},
     Join::Group},
    {"Buffer mode", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "DP Buffer Modus")}},
    {"Cuemem_Controlmode", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "SL Modus")}},
    {"Cuemem_Savebuffer", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "SLX Savebuffer")}},
    {"Cuemem_TargetOutbuffers", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "SLX Outbuffer")}},
    {"Cue-in time", {Own, QT_TRANSLATE_NOOP("SettingLabels", "SLX Timer in")}},
    {"Cue-out time", {Own, QT_TRANSLATE_NOOP("SettingLabels", "SLX Timer out")}},
    {"Dim-in time", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Dim in")}},
    {"Dim-out time", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Dim out")}},
    {"Dimmode timeout", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "SLX Dim Timeout")}},
    {"Cuemem_dimmode", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "SLX Dimmode")}},
    {"Cuemem_Titlepage timeout", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Page Timeout")}},
    {"Port 7 Termination", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Port 7 Terminierung")}},
    {"Port 8 Termination", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Port 8 Terminierung")}},
    {"CXremote_enable", {Own, QT_TRANSLATE_NOOP("SettingLabels", "CX-Remote")}},
    {"MAnet_Remote enable", {Own, QT_TRANSLATE_NOOP("SettingLabels", "MA-Net-Remote")}},
    {"SlaveDevice count", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Geräteanzahl")}},
    {"YokeAxis_Startaddress", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Bügelstartadresse")}},
    {"Movable_Axis_count", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Anzahl beweglicher Achsen")}},
    {"DMX_Startaddress", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "DMX-Startadresse")}},
    {"DMXchannel count", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Anzahl der DMX-Kreise")}},
    {"Console permissions", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Konsolenberechtigung")}},
    {"Trigger Buffernumber", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Puffer für MA Trigger")}},
    {"Triggerchannel Send",
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Senden")},
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Triggerkanal")},
     Join::Group},
    {"Triggerchannel Rec",
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Empfangen")},
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Triggerkanal")},
     Join::Group},
    {"Profibus Masteraddress", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Master Adresse")}},
    {"Baudrate", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Baudrate")}},
    {"Target Rotation Time", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Token-Soll-Umlaufzeit (TTR)")}},
    {"Slave_WatchdogTime", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Slave Watchdog Time in ms")}},
    // The rail controller's bus timings, which no control shows.
    {"Bus Slot Time", {Field, QT_TRANSLATE_NOOP("PacketField", "Slotzeit des Busses")}},
    {"Bus Min Tsdr", {Field, QT_TRANSLATE_NOOP("PacketField", "kleinste Stationsverzögerung")}},
    {"Bus Max Tsdr", {Field, QT_TRANSLATE_NOOP("PacketField", "größte Stationsverzögerung")}},
    {"Bus Quiet Time", {Field, QT_TRANSLATE_NOOP("PacketField", "Ruhezeit des Busses")}},
    {"Bus Setup Time", {Field, QT_TRANSLATE_NOOP("PacketField", "Einschwingzeit des Busses")}},
    {"Bus GAP", {Field, QT_TRANSLATE_NOOP("PacketField", "Lückenaktualisierungsfaktor")}},
    {"Bus Highest Station", {Field, QT_TRANSLATE_NOOP("PacketField", "höchste Stationsadresse")}},
    {"Bus Max Retries", {Field, QT_TRANSLATE_NOOP("PacketField", "Wiederholungen")}},
    {"Bus Min Slave Interval", {Field, QT_TRANSLATE_NOOP("PacketField", "kleinster Slave-Abstand")}},
    {"Bus Poll Timeout", {Field, QT_TRANSLATE_NOOP("PacketField", "Abfrage-Timeout")}},
    {"Bus Data Control Time", {Field, QT_TRANSLATE_NOOP("PacketField", "Datenkontrollzeit")}},
    {"Warn_Temperature", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Warntemperatur")}},
    {"Turnoff_Temperature", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Abschalttemperatur")}},
    {"Overload Turnoff Time", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Überstrom Abschaltzeit")}},
    {"Frequency adjust", {Dimmer, QT_TRANSLATE_NOOP("AdvancedDimConfig", "Frequenznachregelung")}},
    {"Join Settings", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Join Settings")}},
    {"Join DMX-Address", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Join DMX")}},
    {"Dimmer Type", {Compare, QT_TRANSLATE_NOOP("CompareView", "Dimmertyp")}},
    {"Nominal voltage", {Dimmer, QT_TRANSLATE_NOOP("AdvancedDimConfig", "Nominalspannung")}},
    {"Phase connections L1", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Phasenanschluss L1")}},
    {"Phase connections L2", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Phasenanschluss L2")}},
    {"Phase connections L3", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Phasenanschluss L3")}},
    {"Maximum current L1", {Dimmer, QT_TRANSLATE_NOOP("AdvancedDimConfig", "Maximalstrom L1")}},
    {"Maximum current L2", {Dimmer, QT_TRANSLATE_NOOP("AdvancedDimConfig", "Maximalstrom L2")}},
    {"Maximum current L3", {Dimmer, QT_TRANSLATE_NOOP("AdvancedDimConfig", "Maximalstrom L3")}},
    {"Sum Maximum current", {Dimmer, QT_TRANSLATE_NOOP("AdvancedDimConfig", "Maximalstrom")}},
    {"Failmask", {Compare, QT_TRANSLATE_NOOP("CompareView", "Fehlermaske")}},
    {"Failinvert", {Compare, QT_TRANSLATE_NOOP("CompareView", "Fehlerinvertierung")}},
    {"Maximum current per cube", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Maximalstrom je Würfel")}},
    {"Offset", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Offset")}},
    {"BypassTime Relay", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Bypass-Zeit der Relais")}},
    {"BypassLevel Relay", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Bypass-Level der Relais")}},
    {"SyncTime", {Dimmer, QT_TRANSLATE_NOOP("AdvancedDimConfig", "SyncTime")}},
    {"JitterTime", {Dimmer, QT_TRANSLATE_NOOP("AdvancedDimConfig", "JitterTime")}},
    {"Diplay Rotation", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Displaydrehung")}},
    {"Encoder invert", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Drehgeber invertiert")}},
};

// A port's or buffer's rows after its number.
const Entry portRows[] = {
    {"Config IN/OUT", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "Portkonfiguration")}},
    {"IN-Timeout", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "DMX Timeout IN")}},
    {"OUT-Timeout", {Own, QT_TRANSLATE_NOOP("SettingLabels", "DMX Timeout OUT")}},
    {"TX-Mode", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "TX Modus")}},
    // The record dialog's merge boxes and the patch editor its port buttons
    // open.
    {"Mergemode", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "Merge")}},
    {"Patching", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "Rangierung")}},
    {"Universe Receive", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "RX Universe")}},
    {"Universe Transmit", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "TX Universe")}},
    {"Break_Time", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "Breaklänge")}},
    {"MAB_Time", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "MAB Länge")}},
    {"MBB_Time", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "MBB Länge")}},
    {"Protocol length", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "Sendeprotokoll-Länge")}},
    {"Protocol stretch", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "Protokollstretching (MBSL)")}},
    {"DMX startcode", {Own, QT_TRANSLATE_NOOP("SettingLabels", "DMX-Startcode")}},
    {"RDM_enable", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "RDM")}},
    {"RDM Discovery", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "RDM Discovery")}},
    {"Priority", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "TX Priority")}},
    {"Out Mode", {Supply, QT_TRANSLATE_NOOP("advancedportconfig", "Verhalten ohne Signal")}},
    {"Universes Receive", {PortForm, QT_TRANSLATE_NOOP("AdvancedRMPortconfig", "Universe Merge")}},
    {"DMX-IN Priority", {Own, QT_TRANSLATE_NOOP("SettingLabels", "DMX-IN-Priorität")}},
};

// A dimmer channel's and a relay's rows after the number.
const Entry channelRows[] = {
    {"Backup Level", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Backup Level")}},
    {"DMX-Address", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "DMX-Adresse")}},
    {"Baseload", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Baseload")}},
    {"Bypass", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Bypass")}},
    {"Dimmer curve", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Dimmerkurve")}},
    {"Fade-In Time", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Fade In Zeit")}},
    {"Fade-Out Time", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Fade Out Zeit")}},
    {"16bitFlag", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "16 bit")}},
    {"Maximum Level", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "MaxLevel")}},
    {"Minimum Level", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "MinLevel")}},
    {"Dimmer mode", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Dimmermodus")}},
    {"Priority", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Priority")}},
    {"Switch Level", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Switch Level")}},
    {"Manual Level", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Manual set Level")}},
};

// A supply output's rows after its number.
const Entry supplyRows[] = {
    {"Maximum Current", {Supply, QT_TRANSLATE_NOOP("advancedportconfig", "Maximaler Strom")}},
    {"DMX-Channel", {Supply, QT_TRANSLATE_NOOP("advancedportconfig", "DMX-Kanal")}},
    {"Controlmode", {Supply, QT_TRANSLATE_NOOP("advancedportconfig", "Controlmode")}},
};

// A slave device's rows after its number.
const Entry slaveRows[] = {
    {"ParameterSet", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Parameterset")}},
    {"DMX-Outbuffer_Yokechannels",
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "DMX Puffer")},
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Bügelkanäle")},
     Join::Group},
    {"Startaddress_Yokechannels",
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Startadresse")},
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Bügelkanäle")},
     Join::Group},
    {"DMX-Outbuffer_Additionalchannels",
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "DMX Puffer")},
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "weitere Kanäle")},
     Join::Group},
    {"Startaddress_Additionalchannels",
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Startadresse")},
     {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "weitere Kanäle")},
     Join::Group},
    {"Additionalchannels count", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "Zusatzkreise")}},
    {"IO_Type", {Property, QT_TRANSLATE_NOOP("PropertyConfiguration", "IO-Typ")}},
    // Shown as text only; a file's refusal names them.
    {"TelescopeNumber", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Teleskopnummer")}},
    {"TelescopeDiag", {Own, QT_TRANSLATE_NOOP("SettingLabels", "Teleskopdiagnose")}},
};

// The records a row can name first, with the words for "record N".
struct Record
{
    // Compared with the whole word before the number, so "OptRelay" is not taken for "Relay". The
    // prefixes differ from one another, which makes the order of the records irrelevant.
    const char *prefix;
    const char *words; // a text with %1 for the number
    // Points into one of the static tables above and owns nothing. Records may share a table:
    // ports, the DMX inputs and buffers all use the port rows.
    const Entry *rows;
    // Kept beside the pointer because a plain pointer no longer knows how long its table is.
    size_t count;
};

// Takes the table by reference to an array, so the compiler deduces its length N. A row added to a
// table is counted without a number to update here.
template <size_t N>
constexpr Record record(const char *prefix, const char *words, const Entry (&rows)[N])
{
    return {prefix, words, rows, N};
}

// A new kind of record needs one line here, and its words need a %1 for the number. The words are
// translated in the "SettingLabels" context, so their macro has to name that one.
const Record records[] = {
    record("Port", QT_TRANSLATE_NOOP("SettingLabels", "Port %1"), portRows),
    // The first gateway's two inputs, as their record dialog names them.
    record("DMX-In", QT_TRANSLATE_NOOP("SettingLabels", "Port IN %1"), portRows),
    record("Buffer", QT_TRANSLATE_NOOP("SettingLabels", "Puffer %1"), portRows),
    record("Dimmer", QT_TRANSLATE_NOOP("SettingLabels", "Dimmer %1"), channelRows),
    record("Relay", QT_TRANSLATE_NOOP("SettingLabels", "Relais %1"), channelRows),
    record("OptRelay", QT_TRANSLATE_NOOP("SettingLabels", "Optionales Relais %1"), channelRows),
    record("PSU", QT_TRANSLATE_NOOP("SettingLabels", "PSU %1"), supplyRows),
    record("SlaveDevice", QT_TRANSLATE_NOOP("SettingLabels", "Slave-Gerät %1"), slaveRows),
};

// Does not trim, unlike the path for control labels, since these texts include formats whose
// placeholders are filled in afterwards.
QString own(const char *text)
{
    return QCoreApplication::translate(Own, text);
}

// Goes through `control`, so a form's label loses its outer blanks before it is put into a bracket
// or a list.
QString words(const Text &t)
{
    return SettingLabels::control(t.context, t.text);
}

// Builds the words from one or two translated labels. The join formats are translated as well, so
// a language can choose other punctuation or put the second text first.
QString words(const Entry &e)
{
    // For example, "Profibus Address" is a Group entry and becomes "Adresse (Profibus)", while
    // "LED Mode" is a Both entry and becomes "LED Linear, LED Sync", each in the source language.
    switch (e.join) {
    case Join::Group:
        // Both values go in with a single arg call. Chained calls would search the already
        // inserted label for placeholders too, so a label containing a percent sign and a digit
        // could be altered.
        return own(QT_TRANSLATE_NOOP("SettingLabels", "%1 (%2)")).arg(words(e.label), words(e.other));
    case Join::Both:
        return own(QT_TRANSLATE_NOOP("SettingLabels", "%1, %2")).arg(words(e.label), words(e.other));
    case Join::None:
        break;
    }
    // Reached through the None case, where the label alone is the whole answer.
    return words(e.label);
}

// Searches in table order and returns the first match, or null when no row has that name. It is a
// template so that it accepts both an array and a span. The result points into a static table, so
// callers may keep it and must not delete it.
template <typename Range>
const Entry *find(const Range &rows, QStringView row)
{
    // The reference matters: the function returns the element's address, and a copy made by the
    // loop would be gone after the return.
    for (const Entry &e : rows) {
        if (row == QLatin1String(e.row))
            return &e;
    }
    return nullptr;
}

// A record's row ("Port2 TX-Mode", "DMX-In1 IN-Timeout", "Dimmer 1 Backup
// Level"): the record, its number and the field's entry.
struct RecordRow
{
    // Set, like `entry`, in every value `recordRow` returns; an unsuccessful lookup is an empty
    // optional instead, so callers use both pointers without a null test.
    const Record *record = nullptr;
    // Kept as the digits stood in the row name. It is only inserted into a text, so there is no
    // conversion, no range check and no overflow for a long number.
    QString number;
    const Entry *entry = nullptr;
};

// Splits a name into record, number and field and succeeds only if the record is known and its own
// table has the field. "Port2 TX-Mode" splits into "Port", "2" and "TX-Mode"; "Dimmer 1 Backup
// Level" into "Dimmer", "1" and "Backup Level".
std::optional<RecordRow> recordRow(const QString &row)
{
    // Static, so the pattern is built once and reused. The first group allows the hyphen of
    // "DMX-In" but no digit, so the number starts at the first digit; the blank before it is
    // optional because both spellings occur. The last group takes the rest, blanks included.
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z-]+) ?(\\d+) (.+)$"));
    const QRegularExpressionMatch m = pattern.match(row);
    if (!m.hasMatch())
        return std::nullopt;
    // Having the form of a record row is not enough: a name whose first word is no known prefix
    // passes through the whole loop and ends in the empty result below.
    for (const Record &r : records) {
        if (m.capturedView(1) != QLatin1String(r.prefix))
            continue;
        // The captured view refers to text held by the match `m`, which outlives this call. The
        // span is temporary, but the entry found lies in the static table behind it.
        const Entry *e = find(std::span(r.rows, r.count), m.capturedView(3));
        // Ends the search at once, because no other record has this prefix. "PSU1 TX-Mode" stops
        // here: supply outputs exist as a record, but their table has no such field.
        if (!e)
            return std::nullopt;
        // The number is copied out with `captured`, not taken as a view, since the match object
        // ends with this function.
        return RecordRow{&r, m.captured(2), e};
    }
    return std::nullopt;
}

// Empty when the name is no record row, which lets `ofRow` go on to its fallback.
std::optional<QString> recordWords(const QString &row)
{
    const std::optional<RecordRow> r = recordRow(row);
    if (!r)
        return std::nullopt;
    // The inner arg fills the number into the record's words first, then the outer format joins
    // them with the field's words. "Port2 TX-Mode" gives "Port 2" and "TX Modus", together "Port
    // 2: TX Modus" in the source language.
    return own(QT_TRANSLATE_NOOP("SettingLabels", "%1: %2")).arg(own(r->record->words).arg(r->number), words(*r->entry));
}

// The texts an entry's words are made of.
void addSources(QList<std::pair<QString, QString>> &out, const Entry &e)
{
    // Gives the untranslated text, blanks kept, because the pair is meant as a lookup key and a
    // trimmed one would match no translation.
    const auto add = [&out](const Text &t) {
        if (t.context)
            out.append({QString::fromLatin1(t.context), QString::fromUtf8(t.text)});
    };
    add(e.label);
    add(e.other);
    // The format is part of what the user reads, so it is listed after the labels. The literals
    // here and below have to stay the same as those in `words`, or the list would name a text that
    // is not used.
    if (e.join == Join::Group)
        add({Own, QT_TRANSLATE_NOOP("SettingLabels", "%1 (%2)")});
    if (e.join == Join::Both)
        add({Own, QT_TRANSLATE_NOOP("SettingLabels", "%1, %2")});
}

} // namespace

namespace SettingLabels {

// Trims after translating, not before: the blanks in a source such as "DMX Framerate  " are part
// of the key, but would look wrong in a sentence or list. Without a matching translation the
// source text comes back, trimmed as well.
QString control(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text).trimmed();
}

// Shortcut for texts of the "PropertyConfiguration" context; a text from another form would not be
// found and would come back untranslated.
QString property(const char *text)
{
    return control(Property, text);
}

// Gives words for every input: a name unknown to the tables, an empty one included, is returned
// unchanged instead of being reported. Use `knows` to tell the two cases apart.
QString ofRow(const QString &row)
{
    // Some device rows look like record rows. "Port 7 Termination" would split into "Port", "7"
    // and "Termination", but the port table has no such field, so this lookup is the one that
    // names it.
    if (const Entry *e = find(deviceRows, row))
        return words(*e);
    if (std::optional<QString> w = recordWords(row))
        return *w;
    return row;
}

// One result per input in the same order, so both lists can be read side by side. Repeated names,
// and different names with the same label, are not merged.
QStringList ofRows(const QStringList &rows)
{
    QStringList out;
    out.reserve(rows.size());
    for (const QString &row : rows)
        out.append(ofRow(row));
    return out;
}

// True exactly when `ofRow` takes its words from a table. Comparing the result of `ofRow` with the
// name would not show this, since for rows such as "mDNS" or "FTP" the label equals the name.
bool knows(const QString &row)
{
    return find(deviceRows, row) || recordRow(row);
}

// Lists the context and source text of each piece `ofRow` would use for this name, by the same two
// lookups in the same order; an unknown name gives an empty list. "Profibus Address" gives three
// pairs: "Adresse", "Profibus" and the bracket format.
QList<std::pair<QString, QString>> sourcesOf(const QString &row)
{
    QList<std::pair<QString, QString>> out;
    if (const Entry *e = find(deviceRows, row)) {
        addSources(out, *e);
    } else if (const std::optional<RecordRow> r = recordRow(row)) {
        // A record row adds two texts of its own before those of its field. "Port2 TX-Mode"
        // therefore gives "Port %1", the joining format and "TX Modus", with the number left out
        // because it is not translated.
        out.append({QString::fromLatin1(Own), QString::fromUtf8(r->record->words)});
        // Must stay the same literal as the format in `recordWords`.
        out.append({QString::fromLatin1(Own), QStringLiteral("%1: %2")});
        addSources(out, *r->entry);
    }
    return out;
}

// Collects the label texts of all five tables and the records' words, without looking at any row
// name. Texts used by several rows appear several times, so a caller that needs them once has to
// remove the duplicates. The joining formats are not in this list; `sourcesOf` gives them per row.
QList<std::pair<QString, QString>> sources()
{
    QList<std::pair<QString, QString>> out;
    const auto add = [&](const Text &t) {
        if (t.context)
            out.append({QString::fromLatin1(t.context), QString::fromUtf8(t.text)});
    };
    // The span lets one lambda take tables of different lengths.
    const auto addAll = [&](std::span<const Entry> rows) {
        for (const Entry &e : rows) {
            add(e.label);
            add(e.other);
        }
    };
    // The tables are named one by one, so a new table needs its own line here; listing it in
    // `records` alone would not bring its labels into the result.
    addAll(deviceRows);
    addAll(portRows);
    addAll(channelRows);
    addAll(supplyRows);
    addAll(slaveRows);
    // Adds just the words of each record. Its rows are already in through their table, and
    // following the pointers here would list the port rows three times.
    for (const Record &r : records)
        add({Own, r.words});
    return out;
}

} // namespace SettingLabels
