// Every change a Send of the settings packet makes is named, judged on the
// simulated device's own bytes: for every simulated family and variant,
// each field the packet carries is edited in a compare-mode reference
// together with another field of the packet that has a row (the sub-net
// mask, or the gateway where the edited field is the mask), and the
// reference goes to the simulated device as "Senden" sends it (the
// transfer on a fake link, the device's own readers). Each field the device
// then holds otherwise must be named in the conflict box and in the
// read-back's difference block by the label of the control that shows it
// (this table's own words), a field no control shows by the packet's word,
// and nothing else may be named. No sockets.
#include "net/restoreround.h"
#include "net/restorestates.h"
#include "model/wire/codetables.h"
#include "transfer/core/comparecontroller.h"
#include "transfer/core/readback.h"
#include "transfer/core/settinglabels.h"

#include <QtTest>

#include <set>

// Drives one table of setting descriptions through a simulated transfer and compares three
// accounts of it: the conflict rows, the read-back rows and what the simulated device's state
// really changed. The data slot crosses the simulator's variants with the table's rows that apply
// to them and passes on only a state and a row index. The test slot then polls, edits the
// reference under the list's lock, sends it, delivers it to the device and derives the expected
// labels from the state before and after. Polling must come first, because the edits need a listed
// device, and the state before must be copied ahead of the delivery.
Q_DECLARE_METATYPE(SimQuvState)

namespace {

using RestoreRound::Address;
using Bench = RestoreRound::Bench;
using CodeTables::CodedField;

// The packet's word where no control shows a field.
const char *const SettingsWord = "Einstellungen";

// ---- the devices ------------------------------------------------------------

bool is(const SimQuvState &s, SimProduct p)
{
    return s.product == p;
}

// For rows that belong to every device's packet. A predicate with the shared signature lets the
// table hold plain function pointers without a special case for these rows.
bool any(const SimQuvState &)
{
    return true;
}

bool caldrix(const SimQuvState &s)
{
    return is(s, SimProduct::Caldrix);
}

// Used for rows whose setting the rail controller's packet does not carry, so a row added with it
// must suit all the other products.
bool notCaldrix(const SimQuvState &s)
{
    return !caldrix(s);
}

// The four-port node, its third generation, the supply node and the dimmer.
bool fourPort(const SimQuvState &s)
{
    // Rows with this predicate edit the copy through the Quennic class, so a product may be listed
    // here only if its device object can be cast to that class.
    return is(s, SimProduct::Quennic) || is(s, SimProduct::Quennic3) || is(s, SimProduct::QuennicPSU)
        || is(s, SimProduct::Dravin);
}

bool third(const SimQuvState &s)
{
    return is(s, SimProduct::Quennic3);
}

bool supply(const SimQuvState &s)
{
    return is(s, SimProduct::QuennicPSU);
}

bool dimmer(const SimQuvState &s)
{
    return is(s, SimProduct::Dravin);
}

bool switchDevice(const SimQuvState &s)
{
    return is(s, SimProduct::Solvane);
}

bool monitor(const SimQuvState &s)
{
    return is(s, SimProduct::Ostavi);
}

bool railNode(const SimQuvState &s)
{
    return is(s, SimProduct::QuennicRM);
}

bool gateway(const SimQuvState &s)
{
    return is(s, SimProduct::Brontel);
}

bool firstGateway(const SimQuvState &s)
{
    // Splits the gateways in two: a gateway state meets either this or laterGateway, not both. The
    // two Filter rows rely on that, since each edits the same setting in a different way.
    return gateway(s) && !RestoreStates::laterGateway(s);
}

bool laterGateway(const SimQuvState &s)
{
    return RestoreStates::laterGateway(s);
}

// The input and output tables the settings packet carries as the device
// keeps them (the third generation's go with its port records).
bool portTables(const SimQuvState &s)
{
    // The table's four-port rows combine this with fourPort, which leaves the four-port products
    // other than the third generation. The switch device and the monitor have port rows of their
    // own, because their copies are different classes.
    return (fourPort(s) && !third(s)) || switchDevice(s) || monitor(s);
}

bool ftpLayout(const SimQuvState &s)
{
    // The FTP row needs both the product and the state's layout flag; a rail-mount node or gateway
    // without the flag gets no such row.
    return (railNode(s) || gateway(s)) && s.ftpFlagLayout;
}

bool rdmnet(const SimQuvState &s)
{
    // The value 2 is the mode in which the broker mode and the scope count as carried. The RDMoE
    // row itself applies in every mode: its edit turns 2 into 0, and 0 into 1.
    return s.rdmOverEthernet == 2;
}

bool brokerAddress(const SimQuvState &s)
{
    // Broker address and port are tested only where the starting state has RDMoE mode 2 and broker
    // mode 1 together. In other states an edit of them would not be expected to reach the device.
    return rdmnet(s) && s.brokerMode == 1;
}

bool manualSpeed(const SimQuvState &s)
{
    return s.ethManual;
}

// ---- the copy's edits -------------------------------------------------------

template <typename T>
T &as(Device &d)
{
    // The cast succeeds only if the object is of class T or derives from it, and only an assertion
    // checks that. A row's edit must therefore name a class that fits every device its predicate
    // admits.
    T *t = qobject_cast<T *>(&d);
    Q_ASSERT(t);
    return *t;
}

// Another text of a coded field: one whose code differs from the copy's.
QString otherText(CodedField field, const QString &now)
{
    const CodeTables::CodeTable &table = CodeTables::tableOf(field);
    // A text that is not in the table has no code. The empty optional then differs from every real
    // code, so the first text that has a code is taken.
    const std::optional<int> own = table.code(now);
    for (const QString &text : table.texts()) {
        // Codes are compared rather than texts, because two texts with one code would put the same
        // value in the packet and the device would show no change.
        if (table.code(text) != own)
            return text;
    }
    // Reached only if no text has a different code. The edit then changes nothing, and the test's
    // check that the device took the edit reports the row.
    return now;
}

QString otherScreen(const QString &now)
{
    // The text can hold more than the kind of screen, so only the kind is compared and exchanged.
    // If the current text yields no kind, the first one in the list counts as different.
    const std::optional<QString> kind = CodeTables::screenKind(now);
    for (const QString &other : CodeTables::screenKinds()) {
        // If the kind cannot be exchanged within the current text, the bare name of the other kind
        // becomes the whole text.
        if (other != kind)
            return CodeTables::withScreenKind(now, other).value_or(other);
    }
    return now;
}

// One byte of an 80-byte port table flipped: block 6's universe, low byte.
QByteArray otherTable(QByteArray table)
{
    // The table must hold at least 64 bytes, as index 63 is read and written. Flipping the lowest
    // bit gives another value whatever was there: 77 becomes 76, and 76 becomes 77. The parameter
    // is a copy, so the caller's table stays as it was.
    table[63] = char(quint8(table.at(63)) ^ 0x01);
    return table;
}

// Brings every kind of state value into one text form, so that a row needs only a single
// comparison of strings. Byte arrays go through hex, which keeps zero and unprintable bytes
// distinct: the bytes 0 and 77 become "004d". Numbers and flags become decimal digits.
template <typename T>
QString text(const T &v)
{
    if constexpr (std::is_same_v<T, QString>)
        return v;
    else if constexpr (std::is_same_v<T, QByteArray>)
        return QString::fromLatin1(v.toHex());
    else
        return QString::number(v);
}

// Any nonzero value becomes 0 and 0 becomes 1, so the edit changes the setting whatever the
// variant starts with. The lambda captures nothing, which is what lets it be stored as a plain
// function pointer.
#define FLIP(T, Key) [](Device &d) { T &o = as<T>(d); o.set##Key(o.get##Key() ? 0 : 1); }
// Writes the first value unless the copy already has it, and then the second. The two must differ
// and both be values the device accepts. With 90 and 91, a copy at 30 goes to 90 and a copy at 90
// goes to 91.
#define OTHER(T, Key, a, b) [](Device &d) { T &o = as<T>(d); o.set##Key(o.get##Key() == (a) ? (b) : (a)); }
// The accessor's name and the code table's name are separate arguments because they can differ:
// the two Fanspeed rows use one property name with a table for each product.
#define CODED(T, Key, Field) [](Device &d) { T &o = as<T>(d); o.set##Key(otherText(CodedField::Field, o.get##Key())); }
// The expression is evaluated with the state under the name s, so a row can give a bare member, a
// masked byte or a comparison.
#define HELD(expr) [](const SimQuvState &s) { return text(expr); }

// A supply output's record in the copy (1 to 4).
PSUSetup &output(Device &d, int k)
{
    // Outputs count from 1 here but from 0 in the simulated state, so a row that edits output 1
    // must read psu[0]. A mismatch would make the row look at an output it never edited.
    return *as<QuennicPSU>(d).ensurePSU(k);
}

// ---- the fields -------------------------------------------------------------

// One field of the settings packet: the devices whose packet carries it,
// the words the conflict box and the read-back name it by (the control's
// label, or the packet's word), an edit of the copy to another value the
// device holds, and that value as the simulated device keeps it.
struct Field
{
    // Goes into the test row's name and serves partnerOf as a search key. It need not be unique,
    // since products with different classes repeat it; only the names partnerOf asks for must lead
    // to the right row.
    const char *name;
    // UTF-8 text, compared exactly with what the boxes say. Two fields may share one label, as
    // LED_linear and LED_sync do; the expected words are sets, so the label is then expected once.
    const char *label;
    // Judged on the state before the transfer, both when test rows are made and when the expected
    // words are gathered.
    bool (*applies)(const SimQuvState &);
    // Must lead to a value different from the copy's present one for every state the predicate
    // admits, because the test requires the edit to show up on the device.
    void (*edit)(Device &);
    // Reads the simulated device, not the copy, so the expected result does not depend on the code
    // that builds the packet's rows.
    QString (*held)(const SimQuvState &);
    // The read-back's words where they are not the box's: it compares no
    // address mode, so the packet's word names it there.
    const char *readBackLabel = nullptr;
    // Whether the device holds another value as a setting of its own (a
    // field it reads only in one speed mode); null: `held` differs.
    bool (*changed)(const SimQuvState &before, const SimQuvState &after) = nullptr;
};

QString pinOf(const SimQuvState &s)
{
    // The node group keeps the PIN as a number, the gateway as its text,
    // the rail-mount node as both.
    if (gateway(s))
        return QString::fromLatin1(s.pinText);
    // Both stored forms go into one text, so a change in either of them counts as a changed PIN.
    if (railNode(s))
        return QString::fromLatin1(s.pinText) + QLatin1Char('/') + QString::number(s.pinNumber);
    return QString::number(s.pinNumber);
}

// Holds the table both test slots work from. Some rows narrow what counts as a change: the default
// screen rows mask the byte with 0xF3, which ignores bits 2 and 3, and the CX_remote row only asks
// whether the stored number is zero, so 0 to 5 is a change and 5 to 6 is not.
const QList<Field> &fields()
{
    using N = NetworkNode;
    using R = RDMDevice;
    // Built once, at the first call, and constant from then on. This keeps the row indices handed
    // over by the data slot valid and lets the test slot hold references to rows.
    static const QList<Field> list = {
        // Network and protocol, every product.
        {"Subnet", "Subnetzmaske", any,
         [](Device &d) {
             // Besides having its own row, this edit accompanies the edit of every other field, so
             // it must work on every product.
             N &n = as<N>(d);
             n.setSubnet(n.getSubnet() == QLatin1String("255.255.255.0") ? QStringLiteral("255.255.0.0")
                                                                            : QStringLiteral("255.255.255.0"));
         },
         HELD(s.subnet)},
        {"Gateway", "Gateway", any,
         [](Device &d) {
             // Also serves as the companion edit in the sub-net mask's own row, so it too must
             // apply to every product.
             N &n = as<N>(d);
             n.setGateway(n.getGateway() == QLatin1String("127.0.9.1") ? QStringLiteral("127.0.9.2")
                                                                          : QStringLiteral("127.0.9.1"));
         },
         HELD(s.gateway)},
        {"Artnet3_net", "Artnet 3 Netzwerk", any, OTHER(N, Artnet3_net, 5, 6), HELD(s.artnet3Net)},
        {"IPmode", "IP-Mode", any, CODED(N, IPmode, IPmode), HELD(s.ipModeCode)},
        {"Protocol", "Protokoll", any,
         [](Device &d) {
             // The copy's text is split and only its first part is looked up to find a protocol
             // with another code. The device keeps a sending and a receiving value; both go into
             // the compared text, so a change in either counts.
             N &n = as<N>(d);
             n.setProtocol(otherText(CodedField::Protocol, CodeTables::protocolParts(n.getProtocol()).first));
         },
         [](const SimQuvState &s) { return QStringLiteral("%1/%2").arg(s.sendProtocol).arg(s.receiveProtocol); }},
        {"Net_rate", "Senderate", any, CODED(N, Net_rate, Net_rate), HELD(s.netRateCode)},
        {"Timeout", "Licht Timeout", any, OTHER(N, Timeout, QStringLiteral("12s"), QStringLiteral("13s")),
         HELD(s.timeoutSeconds)},
        {"Net_len", "Bytelänge", any, OTHER(N, Net_len, 500, 501), HELD(s.netLen)},
        {"Syslog_port", "Syslog IP, Syslog Port", any, OTHER(N, Syslog_port, 600, 601), HELD(s.syslogPort)},
        {"Log_prio", "Priority Filter (Log)", any, CODED(N, Log_prio, Log_prio), HELD(s.logLevel)},
        {"Log_target", "Log Ziel", any,
         [](Device &d) {
             // Flips one bit and leaves the other outputs alone, for example 0x0003 becomes
             // 0x0013. The cast is there because the exclusive or yields an int.
             N &n = as<N>(d);
             n.setLog_target(quint16(n.getLog_target() ^ 0x0010));
         },
         HELD(s.logOutputs)},
        {"Log_src", "Log Quellen", any,
         [](Device &d) {
             N &n = as<N>(d);
             n.setLog_src(n.getLog_src() ^ 1);
         },
         HELD(s.logSources)},
        {"Artnet2ip_index", "Artnet 2 IP", any, OTHER(N, Artnet2ip_index, 1, 2), HELD(s.artnet2ipIndex)},
        {"Artnet4", "Art-Net 4", any, FLIP(N, Artnet4), HELD(s.artnet4)},
        {"ChPrio", "Kanal Prioritäten", any, FLIP(N, ChPrio), HELD(s.chPrio)},
        {"DNS", "DNS Server", any,
         OTHER(N, DNS, QStringLiteral("127.0.0.54"), QStringLiteral("127.0.0.55")), HELD(s.dns)},
        {"Domain", "Domainname", any,
         [](Device &d) {
             // Putting a character in front gives a different text for any domain, an empty one
             // included, so no second value is needed.
             N &n = as<N>(d);
             n.setDomain(QLatin1Char('x') + n.getDomain());
         },
         // The short form keeps one domain (its second text is none).
         [](const SimQuvState &s) {
             // The second domain is joined on only for the long reply, so a difference in it
             // cannot make the short form look changed.
             const bool two = SimVariants::replyLength(s) == SimQuvReply::LongLength;
             return QString::fromLatin1(two ? s.domain + ';' + s.domain2 : s.domain);
         }},
        {"MDNS", "mDNS", any, FLIP(N, MDNS), HELD(s.mdns)},
        {"Telnet", "Telnet", any, FLIP(N, Telnet), HELD(s.telnet)},
        {"DNS_discovery", "DNS Service Discovery", any, FLIP(N, DNS_discovery), HELD(s.dnsDiscovery)},
        {"FTP", "FTP", ftpLayout, FLIP(N, FTP), HELD(s.ftp)},
        {"Artnet_broad", "Sende Art-Net als Broadcast", any, FLIP(N, Artnet_broad), HELD(s.artnetBroadcast)},
        {"ACNdraft", "Sende sACN Draft", any, FLIP(N, ACNdraft), HELD(s.acnDraft)},
        {"RX_checksum", "Empfangschecksumme", any, FLIP(N, RX_checksum), HELD(s.rxChecksumOff)},
        {"TX_checksum", "Sendechecksumme", any, FLIP(N, TX_checksum), HELD(s.txChecksumOff)},
        {"Debug", "Debugmodus", any, FLIP(N, Debug), HELD(s.debug)},
        {"Screentimeout", "Screensaver Timeout", any, CODED(N, Screentimeout, Screentimeout),
         HELD(s.screenTimeoutCode)},
        {"Menutimeout", "Menü Timeout", any, CODED(N, Menutimeout, Menutimeout), HELD(s.menuTimeoutCode)},
        {"Screenevents", "Screensaver Events", any, FLIP(N, Screenevents), HELD(s.screenEvents)},
        {"PIN", "PIN", notCaldrix, OTHER(N, PIN, QStringLiteral("1234"), QStringLiteral("4321")), pinOf},
        // The speed by hand, or from automatic to 100 Mbit/s by hand.
        {"Ethspeed", "Ethernet Geschwindigkeit", any,
         [](Device &d) {
             N &n = as<N>(d);
             // Must be read before the automatic mode is switched off below. A copy on automatic
             // that holds 100 would otherwise look like 100 by hand and go to 10. As written,
             // automatic goes to 100 by hand, 100 by hand goes to 10, and 10 by hand goes to 100.
             const bool toTen = !n.getEthspeed_auto() && n.getEthspeed() == 100;
             n.setEthspeed_auto(0);
             n.setEthspeed(toTen ? 10 : 100);
         },
         [](const SimQuvState &s) { return s.ethManual ? QString::number(s.eth100) : QStringLiteral("auto"); }},
        // Duplex is the device's setting only with the speed set by hand.
        {"Ethduplex", "Ethernet Duplex", manualSpeed, FLIP(N, Ethduplex), HELD(s.ethFullDuplex), nullptr,
         [](const SimQuvState &a, const SimQuvState &b) {
             // The speed must be set by hand on both sides; if either state is automatic, a
             // different duplex bit is not expected to be named.
             return a.ethManual && b.ethManual && a.ethFullDuplex != b.ethFullDuplex;
         }},
        {"RDMoE", "RDM over Ethernet", any, OTHER(R, RDMoE, 0, 1), HELD(s.rdmOverEthernet)},
        {"Brokermode", "Broker (RDM over Ethernet)", rdmnet, OTHER(N, Brokermode, 1, 2), HELD(s.brokerMode)},
        {"Broker_IP", "Broker-IP (RDM over Ethernet)", brokerAddress,
         OTHER(N, Broker_IP, QStringLiteral("127.0.0.77"), QStringLiteral("127.0.0.78")), HELD(s.brokerIp)},
        {"Broker_port", "Port (RDM over Ethernet)", brokerAddress, OTHER(N, Broker_port, 700, 701),
         HELD(s.brokerPort)},
        {"Scope", "Scope (RDM over Ethernet)", rdmnet,
         [](Device &d) {
             // The text grows by one character in front, so it differs from the old scope even if
             // that was empty.
             N &n = as<N>(d);
             n.setScope(QLatin1Char('x') + n.getScope());
         },
         HELD(s.scope)},
        // The rail controller's layout has no place for these.
        {"Discovery_interv", "Discovery-Intervall", notCaldrix, OTHER(R, Discovery_interv, 90, 91),
         HELD(s.discoveryInterval)},
        {"RDMoption", "RDM-Optionen", notCaldrix,
         [](Device &d) {
             // Only the lowest bit is flipped, so the other options in the byte go to the device
             // as the copy holds them.
             R &r = as<R>(d);
             r.setRDMoption(quint8(r.getRDMoption() ^ 0x01));
         },
         HELD(s.rdmOption)},

        // The node group's ports, timing and display.
        {"Breaktime", "Break Time", fourPort, OTHER(Quennic, Breaktime, 200, 300), HELD(s.breakValue)},
        {"MAB", "MAB Time", fourPort, OTHER(Quennic, MAB, 40, 60), HELD(s.mabValue)},
        {"Ports_In", "Eingangsports", [](const SimQuvState &s) { return portTables(s) && fourPort(s) && !supply(s); },
         [](Device &d) { as<Quennic>(d).setPorts_In(otherTable(as<Quennic>(d).getPorts_In())); }, HELD(s.portsIn)},
        // No control of the supply node shows its input table.
        {"Ports_In", SettingsWord, supply,
         [](Device &d) { as<Quennic>(d).setPorts_In(otherTable(as<Quennic>(d).getPorts_In())); }, HELD(s.portsIn)},
        {"Ports_Out", "Ausgangsports", [](const SimQuvState &s) { return portTables(s) && fourPort(s); },
         [](Device &d) { as<Quennic>(d).setPorts_Out(otherTable(as<Quennic>(d).getPorts_Out())); },
         HELD(s.portsOut)},
        {"DMX_frames", "DMX Framerate", fourPort, OTHER(Quennic, DMX_frames, 20, 21), HELD(s.dmxFrames)},
        {"DMX_len", "DMX Protokolllänge", fourPort, OTHER(Quennic, DMX_len, 300, 301), HELD(s.frameLength)},
        {"FrontLED", "Front LED", fourPort, FLIP(Quennic, FrontLED), HELD(s.frontLedOff)},
        {"Contrast", "Kontrast", fourPort, OTHER(Quennic, Contrast, 40, 41), HELD(s.contrast)},
        {"Def_screen", "Standard-Bildschirm", fourPort,
         [](Device &d) { as<Quennic>(d).setDef_screen(otherScreen(as<Quennic>(d).getDef_screen())); },
         HELD(s.screenByte & 0xF3)},
        {"DisplayRotate", "Displaydrehung", third, FLIP(Quennic3, DisplayRotate), HELD(s.displayRotate)},
        {"EncoderInvert", "Drehgeber invertiert", third, FLIP(Quennic3, EncoderInvert), HELD(s.encoderInvert)},
        // No control sets TFTP; with the speed automatic the packet carries
        // it in the speed bit.
        {"TFTP", SettingsWord, [](const SimQuvState &s) { return third(s) && !s.ethManual; }, FLIP(Quennic3, TFTP),
         HELD(s.eth100), nullptr,
         [](const SimQuvState &a, const SimQuvState &b) { return !a.ethManual && !b.ethManual && a.eth100 != b.eth100; }},

        // The supply node.
        {"Temp_Warn", "Warntemperatur", supply, OTHER(QuennicPSU, Temp_Warn, 60, 61), HELD(s.tempWarn)},
        {"Temp_Shut", "Abschalttemperatur", supply, OTHER(QuennicPSU, Temp_Shut, 90, 91), HELD(s.tempShut)},
        {"Overload_Shuttime", "Überstrom Abschaltzeit", supply, OTHER(QuennicPSU, Overload_Shuttime, 2.0f, 3.0f),
         HELD(s.overloadHalfSeconds)},
        {"PSU1 Max_Current", "PSU 1: Maximaler Strom", supply,
         [](Device &d) { output(d, 1).setMax_Current(output(d, 1).getMax_Current() == 2.0f ? 3.0f : 2.0f); },
         HELD(s.psu[0].maxCurrentTenths)},
        {"PSU1 Channel", "PSU 1: DMX-Kanal", supply,
         [](Device &d) { output(d, 1).setChannel(output(d, 1).getChannel() == 7 ? 8 : 7); }, HELD(s.psu[0].channel)},
        {"PSU1 Ctrlmode", "PSU 1: Controlmode", supply,
         [](Device &d) { output(d, 1).setCtrlmode(quint8(output(d, 1).getCtrlmode() ^ 1)); }, HELD(s.psu[0].ctrlmode)},
        {"PSU2 Max_Current", "PSU 2: Maximaler Strom", supply,
         [](Device &d) { output(d, 2).setMax_Current(output(d, 2).getMax_Current() == 2.0f ? 3.0f : 2.0f); },
         HELD(s.psu[1].maxCurrentTenths)},
        {"PSU2 Channel", "PSU 2: DMX-Kanal", supply,
         [](Device &d) { output(d, 2).setChannel(output(d, 2).getChannel() == 7 ? 8 : 7); }, HELD(s.psu[1].channel)},
        {"PSU2 Ctrlmode", "PSU 2: Controlmode", supply,
         [](Device &d) { output(d, 2).setCtrlmode(quint8(output(d, 2).getCtrlmode() ^ 1)); }, HELD(s.psu[1].ctrlmode)},
        {"PSU3 Max_Current", "PSU 3: Maximaler Strom", supply,
         [](Device &d) { output(d, 3).setMax_Current(output(d, 3).getMax_Current() == 2.0f ? 3.0f : 2.0f); },
         HELD(s.psu[2].maxCurrentTenths)},
        {"PSU3 Channel", "PSU 3: DMX-Kanal", supply,
         [](Device &d) { output(d, 3).setChannel(output(d, 3).getChannel() == 7 ? 8 : 7); }, HELD(s.psu[2].channel)},
        {"PSU3 Ctrlmode", "PSU 3: Controlmode", supply,
         [](Device &d) { output(d, 3).setCtrlmode(quint8(output(d, 3).getCtrlmode() ^ 1)); }, HELD(s.psu[2].ctrlmode)},
        {"PSU4 Max_Current", "PSU 4: Maximaler Strom", supply,
         [](Device &d) { output(d, 4).setMax_Current(output(d, 4).getMax_Current() == 2.0f ? 3.0f : 2.0f); },
         HELD(s.psu[3].maxCurrentTenths)},
        {"PSU4 Channel", "PSU 4: DMX-Kanal", supply,
         [](Device &d) { output(d, 4).setChannel(output(d, 4).getChannel() == 7 ? 8 : 7); }, HELD(s.psu[3].channel)},
        {"PSU4 Ctrlmode", "PSU 4: Controlmode", supply,
         [](Device &d) { output(d, 4).setCtrlmode(quint8(output(d, 4).getCtrlmode() ^ 1)); }, HELD(s.psu[3].ctrlmode)},

        // The dimmer's settings packet.
        {"Demo", "Demo", dimmer, FLIP(Dravin, Demo), HELD(s.demo)},
        {"Freq_Adjust", "Frequenznachregelung", dimmer, FLIP(Dravin, Freq_Adjust), HELD(s.freqAdjust)},
        {"Join_Setting", "Join Settings", dimmer, FLIP(Dravin, Join_Setting), HELD(s.joinSetting)},
        {"Join_DMX", "Join DMX", dimmer, FLIP(Dravin, Join_DMX), HELD(s.joinDmx)},
        {"Fan_Control", "Lüftersteuerung", dimmer, CODED(Dravin, Fan_Control, Fan_Control), HELD(s.fanCode)},

        // The switch device and the monitor.
        {"Breaktime", "Break Time", switchDevice, OTHER(Solvane, Breaktime, 200, 300), HELD(s.breakValue)},
        {"MAB", "MAB Time", switchDevice, OTHER(Solvane, MAB, 40, 60), HELD(s.mabValue)},
        {"Ports_In", "Eingangsports", switchDevice,
         [](Device &d) { as<Solvane>(d).setPorts_In(otherTable(as<Solvane>(d).getPorts_In())); }, HELD(s.portsIn)},
        {"Ports_Out", "Ausgangsports", switchDevice,
         [](Device &d) { as<Solvane>(d).setPorts_Out(otherTable(as<Solvane>(d).getPorts_Out())); }, HELD(s.portsOut)},
        {"DMX_frames", "DMX Framerate", switchDevice, OTHER(Solvane, DMX_frames, 20, 21), HELD(s.dmxFrames)},
        {"DMX_len", "DMX Protokolllänge", switchDevice, OTHER(Solvane, DMX_len, 300, 301), HELD(s.frameLength)},
        {"FrontLED", "Front LED", switchDevice, FLIP(Solvane, FrontLED), HELD(s.frontLedOff)},
        {"Contrast", "Kontrast", switchDevice, OTHER(Solvane, Contrast, 40, 41), HELD(s.contrast)},
        {"Def_screen", "Standard-Bildschirm", switchDevice,
         [](Device &d) { as<Solvane>(d).setDef_screen(otherScreen(as<Solvane>(d).getDef_screen())); },
         HELD(s.screenByte & 0xF3)},
        {"Breaktime", "Break Time", monitor, OTHER(Ostavi, Breaktime, 200, 300), HELD(s.breakValue)},
        {"MAB", "MAB Time", monitor, OTHER(Ostavi, MAB, 40, 60), HELD(s.mabValue)},
        {"Ports_In", "Eingangsports", monitor,
         [](Device &d) { as<Ostavi>(d).setPorts_In(otherTable(as<Ostavi>(d).getPorts_In())); }, HELD(s.portsIn)},
        {"Ports_Out", "Ausgangsports", monitor,
         [](Device &d) { as<Ostavi>(d).setPorts_Out(otherTable(as<Ostavi>(d).getPorts_Out())); }, HELD(s.portsOut)},
        {"FrontLED", "Front LED", monitor, FLIP(Ostavi, FrontLED), HELD(s.frontLedOff)},
        {"Contrast", "Kontrast", monitor, OTHER(Ostavi, Contrast, 40, 41), HELD(s.contrast)},
        {"Def_screen", "Standard-Bildschirm", monitor,
         [](Device &d) { as<Ostavi>(d).setDef_screen(otherScreen(as<Ostavi>(d).getDef_screen())); },
         HELD(s.screenByte & 0xF3)},
        {"Demo", "Demo", monitor, FLIP(Ostavi, Demo), HELD(s.demo)},
        {"LED_linear", "LED Linear, LED Sync", monitor, FLIP(Ostavi, LED_linear), HELD(s.ledLinear)},
        {"LED_sync", "LED Linear, LED Sync", monitor, FLIP(Ostavi, LED_sync), HELD(s.ledSync)},

        // The rail-mount node.
        {"Ranging", "Rangierung", railNode, FLIP(QuennicRM, Ranging), HELD(s.ranging)},
        {"Multimerge", "Multi Universe Merge", railNode, FLIP(QuennicRM, Multimerge), HELD(s.multimerge)},
        {"Beep", "Beep", railNode, FLIP(QuennicRM, Beep), HELD(s.beepOff)},
        {"Front_LED", "Front LED", railNode, FLIP(QuennicRM, Front_LED), HELD(s.frontLedOff)},
        {"Fanspeed", "Lüfter", railNode, CODED(QuennicRM, Fanspeed, QuennicRM_Fanspeed), HELD(s.fanCode)},
        {"Def_Screen", "Standard-Bildschirm", railNode,
         [](Device &d) { as<QuennicRM>(d).setDef_Screen(otherScreen(as<QuennicRM>(d).getDef_Screen())); },
         HELD(s.screenByte & 0xF3)},

        // The gateways.
        {"Ranging", "Rangierung", gateway, FLIP(Brontel, Ranging), HELD(s.ranging)},
        {"Multimerge", "Multi Universe Merge", gateway, FLIP(Brontel, Multimerge), HELD(s.multimerge)},
        {"Beep", "Beep", gateway, FLIP(Brontel, Beep), HELD(s.beepOff)},
        {"Break", "Break Time", firstGateway, OTHER(Brontel, Break, 200, 300), HELD(s.breakValue)},
        {"MAB", "MAB Time", firstGateway, OTHER(Brontel, MAB, 40, 60), HELD(s.mabValue)},
        {"DMX_Frames", "DMX Framerate", firstGateway, OTHER(Brontel, DMX_Frames, 20, 21), HELD(s.dmxFrames)},
        {"Fanspeed", "Lüfter", gateway, CODED(Brontel, Fanspeed, Brontel_Fanspeed), HELD(s.fanCode)},
        {"Filter", "Filter", firstGateway, CODED(Brontel, Filter, Filter), HELD(s.filterCode)},
        {"Filter", "Filter", laterGateway,
         [](Device &d) {
             Brontel &g = as<Brontel>(d);
             // Here the setting is a number kept as text, so adding one always gives another
             // value: "3" becomes "4". A text that is not a number reads as 0 and becomes "1".
             g.setFilter(QString::number(g.getFilter().toInt() + 1));
         },
         HELD(s.filterCode)},
        {"BL_remote", "Remoteprotokoll", gateway, FLIP(Brontel, BL_remote), HELD(s.blRemote)},
        {"RemoteTimeout", "Remote Timeout", gateway, OTHER(Brontel, RemoteTimeout, 90, 91), HELD(s.remoteTimeout)},
        {"RemoteIP", "Remote-IP", gateway,
         OTHER(Brontel, RemoteIP, QStringLiteral("127.0.0.81"), QStringLiteral("127.0.0.82")), HELD(s.remoteIp)},
        {"PB_Address", "Adresse (Profibus)", gateway, OTHER(Brontel, PB_Address, 50, 51), HELD(s.profibusAddress)},
        {"PB_Buffermode", "DP Buffer Modus", gateway, FLIP(Brontel, PB_Buffermode), HELD(s.profibusBufferMode != 0)},
        {"SLMode", "SL Modus", gateway, CODED(Brontel, SLMode, SLMode), HELD(s.slMode)},
        {"SLXSavebuffer", "SLX Savebuffer", gateway, CODED(Brontel, SLXSavebuffer, SLXSavebuffer),
         HELD(s.slSaveBuffer)},
        {"SLXOutbuffer", "SLX Outbuffer", gateway, OTHER(Brontel, SLXOutbuffer, 5, 6), HELD(s.slOutBuffer)},
        {"SLXTime_In", "SLX Timer in", gateway, OTHER(Brontel, SLXTime_In, 20, 21), HELD(s.slTimeIn)},
        {"SLXTime_Out", "SLX Timer out", gateway, OTHER(Brontel, SLXTime_Out, 20, 21), HELD(s.slTimeOut)},
        {"SLXDimTime_In", "Dim in", gateway, OTHER(Brontel, SLXDimTime_In, 20, 21), HELD(s.slDimTimeIn)},
        {"SLXDimTime_Out", "Dim out", gateway, OTHER(Brontel, SLXDimTime_Out, 20, 21), HELD(s.slDimTimeOut)},
        {"SLXDim_Timeout", "SLX Dim Timeout", gateway, CODED(Brontel, SLXDim_Timeout, SLXDim_Timeout),
         HELD(s.slDimTimeoutCode)},
        {"SLXDimmode", "SLX Dimmode", gateway, FLIP(Brontel, SLXDimmode), HELD(s.slDimMode != 0)},
        {"SLXPageTimeout", "Page Timeout", gateway, CODED(Brontel, SLXPageTimeout, SLXPageTimeout),
         HELD(s.slPageTimeoutCode)},
        {"Port6Termination", "Port 7 Terminierung", laterGateway, FLIP(Brontel, Port6Termination),
         HELD(s.port6Termination)},
        {"Port7Termination", "Port 8 Terminierung", laterGateway, FLIP(Brontel, Port7Termination),
         HELD(s.port7Termination)},
        {"StaticFilter", "Static Filter", laterGateway, FLIP(Brontel, StaticFilter), HELD(s.staticFilter)},

        // The rail controller.
        {"CX_remote", "CX-Remote", caldrix, FLIP(Caldrix, CX_remote), HELD(s.pinNumber != 0)},
        {"RemoteIP", "Remote-IP", caldrix,
         OTHER(Caldrix, RemoteIP, QStringLiteral("127.0.0.81"), QStringLiteral("127.0.0.82")), HELD(s.remoteIp)},
        {"RemoteTimeout", "Remote Timeout", caldrix, OTHER(Caldrix, RemoteTimeout, 90, 91), HELD(s.remoteTimeout)},
        {"FrontLED", "Front LED", caldrix, FLIP(Caldrix, FrontLED), HELD(s.frontLedOff)},
        {"MAnetRemote", "MA-Net-Remote", caldrix, FLIP(Caldrix, MAnetRemote), HELD(s.maNetRemote)},
        {"Demo", "Demo", caldrix, FLIP(Caldrix, Demo), HELD(s.demo)},
        {"Ranging", "Rangierung", caldrix, FLIP(Caldrix, Ranging), HELD(s.ranging)},
    };
    return list;
}

#undef FLIP
#undef OTHER
#undef CODED
#undef HELD

bool changedOn(const Field &f, const SimQuvState &before, const SimQuvState &after)
{
    // A row's own rule replaces the plain comparison where one stored value has two meanings. When
    // the Ethspeed edit takes a third-generation node from automatic to 100 by hand, the speed bit
    // can differ, but the TFTP rule asks for automatic on both sides, so only the speed is
    // expected to be named.
    return f.changed ? f.changed(before, after) : f.held(before) != f.held(after);
}

QString readBackLabel(const Field &f)
{
    // The labels contain umlauts, so they are decoded as UTF-8. A row without separate read-back
    // words uses its box label.
    return QString::fromUtf8(f.readBackLabel ? f.readBackLabel : f.label);
}

QString joined(const std::set<QString> &words)
{
    // Used for failure messages; the set is ordered, so the words come out sorted and not in the
    // order of the table.
    return QStringList(words.cbegin(), words.cend()).join(QStringLiteral(", "));
}

std::set<QString> setOf(const QStringList &words)
{
    // Order and repetition are lost here, which makes the comparison independent of the order of
    // rows but means that repeated names have to be checked separately.
    return {words.cbegin(), words.cend()};
}

// The other field of the packet edited with each: a field with a row.
int partnerOf(int field)
{
    // Finds the first row with the name. The result goes straight into an index, so both names
    // asked for below must stay in the table; -1 would be out of range.
    const auto named = [](const char *name) {
        for (qsizetype i = 0; i < fields().size(); ++i) {
            // The view compares characters; comparing the two pointers would not reliably find
            // equal names.
            if (QByteArrayView(fields().at(i).name) == name)
                return int(i);
        }
        return -1;
    };
    const int subnet = named("Subnet");
    // The Timeout row, for instance, is paired with Subnet, and the Subnet row with Gateway. Both
    // partners apply to every product, so the pairing needs no look at the device.
    return field == subnet ? named("Gateway") : subnet;
}

} // namespace

// Qt Test runs everyChangeIsNamed once for each row that the slot with the _data suffix adds, so a
// failure is reported under its variant, field and label.
class TestCompareSettingRows : public QObject
{
    Q_OBJECT
private slots:
    void everyChangeIsNamed_data();
    void everyChangeIsNamed();
};

void TestCompareSettingRows::everyChangeIsNamed_data()
{
    // A column of this type needs the metatype declaration near the top of the file.
    QTest::addColumn<SimQuvState>("state");
    QTest::addColumn<int>("field");

    // Filled for each variant whether or not a row applies to it, then counted against the
    // simulator's own list. A family without any variant would otherwise go untested without
    // notice.
    std::set<SimVariants::Family> families;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        families.insert(RestoreStates::familyOf(v.state));
        for (qsizetype f = 0; f < fields().size(); ++f) {
            // The index is stored instead of the Field, which is not a registered metatype, and is
            // converted to int below because the column's type must match exactly.
            if (fields().at(f).applies(v.state))
                QTest::addRow("%s: %s (%s)", v.name.constData(), fields().at(f).name, fields().at(f).label)
                    << v.state << int(f);
        }
    }
    // Every family the simulator has.
    QCOMPARE(qsizetype(families.size()), SimVariants::families().size());
}

void TestCompareSettingRows::everyChangeIsNamed()
{
    QFETCH(SimQuvState, state);
    QFETCH(int, field);
    const Field &f = fields().at(field);
    const Field &partner = fields().at(partnerOf(field));

    SimDevice sim(RestoreRound::deviceOf(state, 3));
    Bench bench;
    bench.poll(sim);
    bench.poll(sim);
    // The polls above come first because the id is looked up among the devices the bench knows.
    // Without one, the check below ends the row before the copy is used.
    const DeviceId id = bench.idAt(Address);
    QVERIFY(!id.isNull());

    // The reference with both edits, the device as it reported itself: the
    // conflict box's words.
    QStringList box;
    // Declared outside the block so that it outlives the lock. The pointer to the copy stays
    // inside, and the later steps reach the copy through this handle.
    CopyHandle handle;
    {
        auto locked = bench.list.lock();
        Device *copy = bench.copies.copyForId(locked, id, true);
        QVERIFY(copy);
        // Both edits come before the comparison with the listed device, so one box has to name the
        // two together. An error that shows only when several fields differ can thus be caught.
        f.edit(*copy);
        partner.edit(*copy);
        box = SettingLabels::ofRows(CompareController::conflictOf(*copy, *locked.find(id)));
        handle = bench.copies.find(id)->handle();
    }
    // "Senden": the reference goes as the settings it holds.
    bench.copies.mark(handle, false, true);
    // Emptied after the polls and before the transfer starts, so that what the link records from
    // here on belongs to this transfer.
    bench.link.sent.clear();
    // Taken by value, because the delivery changes the simulated device and every expected word
    // depends on the difference from this state.
    const SimDeviceState before = sim.state();
    QVERIFY(bench.update({handle}));
    QVERIFY(bench.deliver(sim) > 0);
    // Read only after the delivery, so it reflects what the device's own readers made of the
    // packet.
    const SimQuvState &after = sim.state().quv;

    // The read-back's words, had the device kept what it held: what went
    // against the device as it still stands in the list.
    QCOMPARE(bench.transfer.sentRecords().size(), 1);
    // The count check above makes the first record certain to exist, as a failed check leaves the
    // function.
    const Transfer::SentRecord &record = bench.transfer.sentRecords().first();
    QStringList readBack;
    {
        auto locked = bench.list.lock();
        // The device is not polled again after the delivery, so the list still has the old values
        // and the fields sent with new ones should come out as differences.
        readBack = SettingLabels::ofRows(ReadBack::differences(*record.snapshot, *locked.find(id), record.parts()));
    }

    // What the device holds otherwise, in this table's words.
    std::set<QString> expectedBox, expectedReadBack;
    // Goes through the whole table, not just the two edited rows, so a further setting that moved
    // along with an edit is expected to be named too.
    for (const Field &g : fields()) {
        // The predicate sees the state before the transfer, so a field still counts if the edit
        // itself moves the device out of the mode. Taking RDMoE from 2 to 0 does not drop the
        // broker mode and scope rows from the check.
        if (!g.applies(before.quv) || !changedOn(g, before.quv, after))
            continue;
        expectedBox.insert(QString::fromUtf8(g.label));
        expectedReadBack.insert(readBackLabel(g));
    }
    // Added to the messages below, so that a failed row shows what the bench logged during the
    // transfer.
    const QString log = bench.log.join(u" | ");
    // Both edits are settings the device takes.
    QVERIFY2(changedOn(f, before.quv, after), qPrintable(QStringLiteral("%1 not taken; log: %2").arg(f.name, log)));
    // The companion has to arrive as well; otherwise the row would no longer test two changes in
    // one packet.
    QVERIFY2(changedOn(partner, before.quv, after), qPrintable(log));
    // Equality of the sets works in both directions: a changed setting left out fails, and so does
    // a name for something the device did not change.
    QVERIFY2(setOf(box) == expectedBox, qPrintable(QStringLiteral("box: %1\nthe device took: %2\nlog: %3")
                                                       .arg(box.join(u", "), joined(expectedBox), log)));
    QVERIFY2(setOf(readBack) == expectedReadBack,
             qPrintable(QStringLiteral("read-back: %1\nthe device took: %2\nlog: %3")
                            .arg(readBack.join(u", "), joined(expectedReadBack), log)));
    // Each once.
    QCOMPARE(box.size(), qsizetype(setOf(box).size()));
    // The sets above hide repeats, so the list's length is compared with the number of distinct
    // words; a label listed twice gives 3 against 2.
    QCOMPARE(readBack.size(), qsizetype(setOf(readBack).size()));
}

// Runs with a core application only, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCompareSettingRows)
#include "test_compare_settingrows.moc"
