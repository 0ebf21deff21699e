/*
 * Compares a decoded device object field by field with the simulated state and gathers the
 * differences as text lines. The entry point, mismatches, gives up early on a null device or on
 * one that is not both a NetworkNode and an RDMDevice; otherwise it runs the common checks first
 * and then those picked by product or by qobject_cast. The check functions share one Checker, so
 * the lines come out in call order and one difference does not hide the next. The helpers at the
 * top rebuild, from the state alone, the text or number a getter is expected to return.
 */
#include "quvreply_check.h"

#include "model/wire/codetables.h"
#include "model/devices/products.h"

#include <QDebug>

namespace {

// Only unequal fields leave a trace here, so an empty list at the end means that every comparison
// made has matched. Nothing is thrown or aborted, and a check function can go on after a
// difference.
class Checker
{
public:
    // The two sides may have different types, so callers cast where needed to make the comparison
    // and the printed values plain. The field name is used only during the call, which lets
    // callers pass qPrintable of a temporary string.
    template <typename A, typename E>
    void eq(const char *field, const A &actual, const E &expected)
    {
        if (actual == expected)
            return;
        QString line;
        // The temporary QDebug writes into the string and ends with this statement, so the line is
        // complete before it is stored.
        QDebug(&line).nospace() << field << ": " << actual << " != expected " << expected;
        out << line;
    }
    QStringList out;
};

// Text that is not a number, including an empty field, counts as 0. Callers compare the result
// with ==, without a tolerance, so the narrowing to float is part of the expected value.
float number(const QByteArray &text)
{
    QByteArray t = text;
    t.replace('\0', QByteArray());
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? float(v) : 0.0f;
}

// The zero padding stays part of the expected text: "13" with size 4 becomes four characters, the
// last two of them NUL. The size is passed to fromUtf8 so that the conversion does not stop at the
// first NUL.
QString padded(const QByteArray &text, int size)
{
    const QByteArray b = text.left(size).leftJustified(size, '\0');
    return QString::fromUtf8(b.constData(), b.size());
}

// The low two bits choose the name and the high four bits are appended as a decimal number without
// shifting. For 0x21 this gives "Big Addr32"; bits 2 and 3 have no influence.
QString screen(quint8 b)
{
    static const char *const names[] = {"Scroll Infos", "Big Addr", "User Text", "FixScreen"};
    return QString::fromLatin1(names[b & 3]) + QString::number(b & 0xF0);
}

// A code that the table does not know yields a visible placeholder, such as "<no text for 9>", so
// the difference names the code instead of failing on an empty optional.
QString code(const CodeTables::CodeTable &table, int c)
{
    return table.text(c).value_or(QStringLiteral("<no text for %1>").arg(c));
}

// Two is the least width, not a limit: 5 becomes "05", while 123 stays "123".
QString twoDigits(qint64 v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// The sign is dropped, so -90061 reads as one day and 3661 seconds, "1 Tage 01:01:01". Days are
// not padded, the other parts have two digits.
QString uptime(qint32 seconds)
{
    // Widening to 64 bits before the negation matters for the lowest 32-bit value, whose positive
    // counterpart does not fit a qint32.
    const qint64 s = seconds < 0 ? -qint64(seconds) : qint64(seconds);
    return QString::number(s / 86400) + QStringLiteral(" Tage ") + twoDigits(s % 86400 / 3600) + QLatin1Char(':')
           + twoDigits(s % 3600 / 60) + QLatin1Char(':') + twoDigits(s % 60);
}

// The lowest value has no positive counterpart in 32 bits and is expected as the highest one,
// 0x7FFFFFFF. SimQuvState::make sends it as failStart for even indexes, so this branch is in
// regular use.
int absolute(qint32 v)
{
    if (v == qint32(0x80000000u))
        return 0x7FFFFFFF;
    return v < 0 ? -v : v;
}

// Bytes are written in lower-case hex without a leading zero, except that a zero byte gives two
// digits. The bytes 00 01 2a ff 10 00 therefore read "0012aff1000". The cast to quint8 keeps bytes
// from 0x80 up from turning negative.
QString serial(const QByteArray &b)
{
    QString s;
    for (char c : b)
        s += quint8(c) ? QString::number(quint8(c), 16) : QStringLiteral("00");
    return s;
}

// Unlike in serial, a zero byte is a single "0" here, and the letters are upper case: 00 1a 2b 3c
// 4d 05 reads "0:1A:2B:3C:4D:5".
QString mac(const QByteArray &b)
{
    QStringList parts;
    for (char c : b)
        parts << QString::number(quint8(c), 16).toUpper();
    return parts.join(QLatin1Char(':'));
}

// Bit 0 reports the link, bits 1 to 3 pick the names in order and bit 7 adds "Manual". With 0x05
// and 0x03 the text is "If0-Link up 100MBit/s ", a line break, and "If1-Link up Fullduplex ",
// trailing blanks included. The line break comes with the second link bit only. "Auto" stands for
// two bytes that produce no text at all.
QString links(quint8 if0, quint8 if1)
{
    QString t;
    const char *const names[] = {"Fullduplex ", "100MBit/s ", "1GBit/s "};
    if (if0 & 1) t += QStringLiteral("If0-Link up ");
    for (int b = 1; b <= 3; ++b)
        if (if0 & (1 << b)) t += QLatin1String(names[b - 1]);
    if (if0 & 0x80) t += QStringLiteral("Manual");
    if (if1 & 1) t += QStringLiteral("\nIf1-Link up ");
    for (int b = 1; b <= 3; ++b)
        if (if1 & (1 << b)) t += QLatin1String(names[b - 1]);
    if (if1 & 0x80) t += QStringLiteral("Manual");
    return t.isEmpty() ? QStringLiteral("Auto") : t;
}

// Reads a big-endian unsigned word: 01 02 gives 258. The bytes go through quint8 so that values
// from 0x80 up are not sign-extended into the high part. Both positions must lie inside the table.
int word(const QByteArray &table, int at)
{
    return (quint8(table[at]) << 8) | quint8(table[at + 1]);
}

bool firmwareAtLeast(const SimQuvState &s, int hi, int lo)
{
    return s.versionHi > hi || (s.versionHi == hi && s.versionLo >= lo);
}

// Major version 2 with a minor number above 0: 2.10 and 2.50 pass, while 2.0 and 3.10 do not.
bool firmwareBetween2And3(const SimQuvState &s)
{
    return (s.versionHi == 2 && s.versionLo > 0);
}

// Brings a getter's result to a plain bool, so that eq compares and prints the same type on both
// sides.
bool flag(bool b)
{
    return b;
}

// The length matters for the domain text alone; the other expectations come from the state, with
// exceptions for products that use the same bytes differently.
void checkNode(Checker &c, const NetworkNode *n, const SimQuvState &s, int length)
{
    c.eq("Artnet3_net", n->getArtnet3_net(), int(s.artnet3Net));
    c.eq("Subnet", n->getSubnet(), s.subnet);
    c.eq("Gateway", n->getGateway(), s.gateway);
    c.eq("IPmode", n->getIPmode(), code(CodeTables::IpModeCode, s.ipModeCode));
    // The receive protocol is added after a semicolon only when it differs from the send protocol.
    // The states from make use codes 0 and 4, so both texts appear there.
    QString protocol = code(CodeTables::NetProtocolCode, s.sendProtocol);
    if (s.receiveProtocol != s.sendProtocol)
        protocol += QLatin1Char(';') + code(CodeTables::NetProtocolCode, s.receiveProtocol);
    c.eq("Protocol", n->getProtocol(), protocol);
    c.eq("Net_rate", n->getNet_rate(), code(CodeTables::NetRateCode, s.netRateCode));
    c.eq("Timeout", n->getTimeout(), QString::number(s.timeoutSeconds) + QLatin1Char('s'));
    c.eq("Screentimeout", n->getScreentimeout(), code(CodeTables::DisplayTimeoutCode, s.screenTimeoutCode));
    c.eq("Menutimeout", n->getMenutimeout(), code(CodeTables::DisplayTimeoutCode, s.menuTimeoutCode));
    c.eq("ACNdraft", flag(n->getACNdraft()), s.acnDraft);
    c.eq("Artnet_broad", flag(n->getArtnet_broad()), s.artnetBroadcast);
    c.eq("Screenevents", flag(n->getScreenevents()), s.screenEvents);
    c.eq("Artnet_remote", flag(n->getArtnet_remote()), s.artnetRemote);
    c.eq("Ethspeed_auto", flag(n->getEthspeed_auto()), !s.ethManual);
    // The duplex and speed flags count only in manual mode. Otherwise the speed is expected to be
    // 100 whatever eth100 says, and the duplex setting is not compared.
    if (s.ethManual) {
        c.eq("Ethduplex", flag(n->getEthduplex()), s.ethFullDuplex);
        c.eq("Ethspeed", n->getEthspeed(), s.eth100 ? 100 : 10);
    } else {
        c.eq("Ethspeed", n->getEthspeed(), 100);
    }
    c.eq("MDNS", flag(n->getMDNS()), s.mdns);
    c.eq("Telnet", flag(n->getTelnet()), s.telnet);
    c.eq("DNS_discovery", flag(n->getDNS_discovery()), s.dnsDiscovery);
    // Without this layout the reply has no bit for FTP, because the encoder then puts the DNS
    // discovery flag in that place.
    if (s.ftpFlagLayout)
        c.eq("FTP", flag(n->getFTP()), s.ftp);
    // The wire carries "off" bits for the checksums, so the expected values are inverted.
    c.eq("TX_checksum", flag(n->getTX_checksum()), !s.txChecksumOff);
    c.eq("RX_checksum", flag(n->getRX_checksum()), !s.rxChecksumOff);
    c.eq("Debug", flag(n->getDebug()), s.debug);

    QString pin = s.pinNumber ? QString::number(s.pinNumber) : QStringLiteral("off");
    // These two products take the PIN from the seven-byte text instead of the number. Blank text
    // and a lone "0", also with blanks around it as in " 0", mean "off". Other text is expected
    // exactly as sent, because simplified serves only for the test: "0815" stays "0815".
    if (s.product == SimProduct::Brontel || s.product == SimProduct::QuennicRM) {
        const QString text = QString::fromLatin1(s.pinText.left(7));
        pin = (text.simplified().isEmpty() || text.simplified() == QLatin1String("0")) ? QStringLiteral("off") : text;
    }
    c.eq("PIN", n->getPIN(), pin);

    const DeviceInfo i = n->getDeviceInfo();
    // Two raw bytes, the high one first, and not a readable number: build 0x0103 gives the bytes
    // 01 03. Outside 2.x versions above 2.0 the field is expected to be empty.
    c.eq("Firmware", i.getFirmware(),
         firmwareBetween2And3(s) ? QByteArray(1, char(s.firmwareBuild >> 8)) + char(s.firmwareBuild & 0xFF) : QByteArray());
    // The three parts are present even without a link, so a dead line still reports a duplex mode
    // and a speed.
    c.eq("Media", i.getEthernetStats().getMedia(),
         QString::fromLatin1(s.link ? "Link" : "No Link") + QString::fromLatin1(s.linkFullDuplex ? ", FullDuplex" : ", HalfDuplex")
             + QString::fromLatin1(s.link100 ? ", 100MBit" : ", 10MBit"));
    c.eq("CPUmanufact", i.getCPUmanufact(), QString::fromLatin1(s.cpuMaker));
    c.eq("CPUboard", i.getCPUboard(), QString::fromLatin1(s.cpuBoard));
    c.eq("Serial", i.getSerial(), serial(s.serial));
    c.eq("Part_nr", i.getPart_nr(), QString::fromLatin1(s.partNr));
    c.eq("Prod_date", i.getProd_date(), s.prodDate);
    c.eq("Rep_date", i.getRep_date(), s.repDate);
    c.eq("Board_vers", i.getBoard_vers(), padded(s.boardVers, 4));
    c.eq("Compiletime", i.getCompiletime(), s.buildTime);
    // The same build time is expected twice, once as a time and once as text.
    c.eq("BIOS_ver", i.getBIOS_ver(), s.buildTime.toString(QStringLiteral("HH:mm:ss")));
    // The power supply sends the current of its first output in these bytes, so no date can come
    // from them.
    c.eq("XPR_date", i.getXPR_date(), s.product == SimProduct::QuennicPSU ? QDate() : s.xprDate);
    c.eq("RAM", i.getRAM(), int(s.ram));
    c.eq("Flashsize", i.getFlashsize(), int(s.flash));
    // One size word of the reply lands in different fields: the gateway shows it as CMOSram and
    // has a fixed EEPROM of 512, the others show it as EEPROM and leave CMOSram at 0.
    if (s.product == SimProduct::Brontel) {
        c.eq("CMOSram", i.getCMOSram(), int(s.eeprom));
        c.eq("EEPROM", i.getEEPROM(), 512);
    } else {
        c.eq("EEPROM", i.getEEPROM(), int(s.eeprom));
        c.eq("CMOSram", i.getCMOSram(), 0);
    }
    c.eq("Cnt_uptime", i.getCnt_uptime(), uptime(s.uptime));
    c.eq("Cnt_poweron", i.getCnt_poweron(), absolute(s.powerOn));
    c.eq("Cnt_failstart", i.getCnt_failstart(), absolute(s.failStart));
    c.eq("Voltage", i.getVoltage(), number(s.voltage));
    // For the power supply the battery field of the reply holds the secondary voltage of output 1.
    c.eq("Battery", i.getBattery(), number(s.product == SimProduct::QuennicPSU ? s.psu[0].secVoltage : s.battery));
    c.eq("CPUtemp", i.getCPUtemp(), number(s.cpuTemp));
    c.eq("Board_temp", i.getBoard_temp(), number(s.boardTemp));
    // The three component texts form one string with tabs between them.
    c.eq("Component_info", i.getComponent_info(),
         QString::fromLatin1(s.components[0] + '\t' + s.components[1] + '\t' + s.components[2]));
    c.eq("Software_ver", i.getSoftware_ver(), padded(s.softwareVer, 24));
    c.eq("Software_date", i.getSoftware_date(), s.softwareDate);
    // Compile_vers and DOS_ver are both filled from the same 24 bytes.
    c.eq("Compile_vers", i.getCompile_vers(), padded(s.systemVersion, 24));
    c.eq("DOS_ver", i.getDOS_ver(), padded(s.systemVersion, 24));
    c.eq("Prog_size", i.getProg_size(), s.progSize);
    c.eq("Mem_used", i.getMem_used(), s.memUsed);
    c.eq("Mem_free", i.getMem_free(), s.memFree);
    const EthernetStats e = i.getEthernetStats();
    // The order of the getters is the order of the counters on the wire and must follow
    // s.counters. The index in a difference line is the position in this list.
    const QList<int> counters = {
        e.getRX_Packets(),       e.getTX_Packets(),        e.getRX_Bytes(),        e.getTX_Bytes(),
        e.getRX_Errors(),        e.getTX_Errors(),         e.getRX_Dropped(),      e.getTX_Dropped(),
        e.getMulticast(),        e.getCollisions(),        e.getRX_LengthErrors(), e.getRX_OverErrors(),
        e.getRX_CrcErrors(),     e.getRX_FrameErrors(),    e.getRX_FifoErrors(),   e.getRX_MissedErrors(),
        e.getTX_AbortedErrors(), e.getTX_CarrierErrors(),  e.getTX_FifoErrors(),   e.getTX_HeartbeatErrors(),
        e.getTX_WindowErrors(),  e.getRX_Compressed(),     e.getTX_Compressed(),
    };
    for (int k = 0; k < 23; ++k)
        c.eq(qPrintable(QStringLiteral("counter %1").arg(k)), counters[k], s.counters[size_t(k)]);

    c.eq("Net_len", n->getNet_len(), int(s.netLen));
    c.eq("Syslog_IP", n->getSyslog_IP(), s.syslogIp);
    c.eq("Syslog_port", n->getSyslog_port(), int(s.syslogPort));
    c.eq("Log_prio", n->getLog_prio(), code(CodeTables::SyslogLevelCode, s.logLevel));
    // The mask drops the low bits, since the log level travels in the same word. From 0x0153 the
    // outputs keep 0x0150 and the level is 3.
    c.eq("Log_target", n->getLog_target(), quint16(s.logOutputs & 0x01F0));
    c.eq("Log_src", n->getLog_src(), s.logSources);
    c.eq("ChPrio", flag(n->getChPrio()), s.chPrio);
    c.eq("Artnet4", flag(n->getArtnet4()), s.artnet4);
    c.eq("Artnet2ip_index", n->getArtnet2ip_index(), int(s.artnet2ipIndex));
    c.eq("Brokermode", int(n->getBrokermode()), int(s.brokerMode));
    c.eq("DNS", n->getDNS(), s.dns);
    c.eq("Broker_IP", n->getBroker_IP(), s.brokerIp);
    c.eq("Broker_port", n->getBroker_port(), int(s.brokerPort));
    // The encoder switches to the wider text fields at the same length. From there on a second
    // domain follows after a semicolon, even when it is empty; a shorter reply gives the first
    // domain alone.
    const bool longForm = length >= 1405;
    c.eq("Domain", n->getDomain(),
         QString::fromUtf8(s.domain) + (longForm ? QLatin1Char(';') + QString::fromUtf8(s.domain2) : QString()));
    c.eq("Scope", n->getScope(), QString::fromUtf8(s.scope));
}

void checkRdm(Checker &c, const RDMDevice *d, const SimQuvState &s)
{
    c.eq("RDMoE", int(d->getRDMoE()), int(s.rdmOverEthernet));
    c.eq("Discovery_interv", d->getDiscovery_interv(), int(s.discoveryInterval));
    c.eq("RDMoption", int(d->getRDMoption()), int(s.rdmOption));
}

// Byte 7 of the first four input blocks above 10 (as a signed byte) is 10.
QByteArray limitedIn(const QByteArray &in)
{
    QByteArray t = in;
    for (int k = 0; k < 4; ++k) {
        // The comparison is signed: 11 becomes 10, but 0xC8 counts as -56 and stays. Blocks five
        // to eight are left alone. The table needs at least 38 bytes for these accesses.
        if (qint8(t[10 * k + 7]) > 10)
            t[10 * k + 7] = 10;
    }
    return t;
}

// The table and the index are two slices of one run of bytes that crosses from the input into the
// output ports. The table is bytes 38 to 103 of the reply.
QByteArray universeTable(const SimQuvState &s)
{
    return s.portsIn.left(66);
}

// Continues where universeTable ends: the last 14 input bytes and the first 19 output bytes, 33 in
// all, at 104 to 136 in the reply.
QByteArray universeIndex(const SimQuvState &s)
{
    return s.portsIn.mid(66, 14) + s.portsOut.left(19);
}

// A template, because it serves Quennic and Solvane objects through getters of the same names.
template <typename T>
void checkStatusBlocks(Checker &c, const T *d, const SimQuvState &s, bool stored)
{
    const QByteArray got[] = {d->getPortstatus1(), d->getPortstatus2(), d->getPortstatus3(), d->getPortstatus4()};
    for (int k = 0; k < 4; ++k) {
        // An empty block is expected when the program does not keep the datagram, and also for
        // positions beyond the states that were sent.
        const QByteArray expected = stored && k < s.portStates.size() ? s.portStates[k] : QByteArray();
        c.eq(qPrintable(QStringLiteral("Portstatus%1").arg(k + 1)), got[k], expected);
    }
}

void checkQuennic(Checker &c, const Quennic *q, const SimQuvState &s, bool stored)
{
    c.eq("Ports_In", q->getPorts_In(), limitedIn(s.portsIn));
    c.eq("Ports_Out", q->getPorts_Out(), s.portsOut);
    // Break and MAB are scaled by ten from firmware 1.27 on, or on a QUV-71 board of any version.
    // A break value of 18 is expected as 180 with firmware 1.30, also as 180 with 1.20 on that
    // board, but as 18 with 1.10 on another board.
    const int factor = (s.cpuBoard.contains("QUV-71") || firmwareAtLeast(s, 1, 27)) ? 10 : 1;
    c.eq("Breaktime", q->getBreaktime(), s.breakValue * factor);
    c.eq("MAB", q->getMAB(), s.mabValue * factor);
    c.eq("DMX_len", q->getDMX_len(), int(s.frameLength));
    c.eq("DMX_frames", q->getDMX_frames(), int(s.dmxFrames));
    c.eq("FrontLED", flag(q->getFrontLED()), !s.frontLedOff);
    c.eq("Def_screen", q->getDef_screen(), screen(s.screenByte));
    c.eq("Contrast", q->getContrast(), int(s.contrast));
    checkStatusBlocks(c, q, s, stored);
}

// Output 1 travels in other fields than outputs 2 to 4, with other widths: four bytes of voltage
// and eight of current instead of five each. The parameter first selects them. A missing output
// object is reported as a line of its own.
void checkPsuOutput(Checker &c, int k, const PSUSetup *p, const SimPsuOutput &o, bool first)
{
    const QString name = QStringLiteral("PSU%1 ").arg(k + 1);
    if (!p) {
        c.out << name + QStringLiteral("missing");
        return;
    }
    // The product is formed in double and then narrowed, 15 tenths giving 1.5. The comparison is
    // exact, so the order of these two steps matters.
    c.eq(qPrintable(name + QStringLiteral("Max_Current")), p->getMax_Current(), float(o.maxCurrentTenths * 0.1));
    c.eq(qPrintable(name + QStringLiteral("Ctrlmode")), int(p->getCtrlmode()), int(o.ctrlmode));
    c.eq(qPrintable(name + QStringLiteral("Channel")), p->getChannel(), int(o.channel));
    c.eq(qPrintable(name + QStringLiteral("Status")), p->getStatus(), QString::number(o.status));
    c.eq(qPrintable(name + QStringLiteral("Sec_voltage")), p->getSec_voltage(), number(o.secVoltage.left(first ? 4 : 5)));
    c.eq(qPrintable(name + QStringLiteral("Current_PSU")), p->getCurrent_PSU(), number(o.current.left(first ? 8 : 5)));
}

void checkRailNode(Checker &c, const QuennicRM *rm, const SimQuvState &s, bool stored)
{
    c.eq("Front_LED", flag(rm->getFront_LED()), !s.frontLedOff);
    c.eq("Def_Screen", rm->getDef_Screen(), screen(s.screenByte));
    c.eq("Beep", flag(rm->getBeep()), !s.beepOff);
    c.eq("Ranging", flag(rm->getRanging()), s.ranging);
    c.eq("Multimerge", flag(rm->getMultimerge()), s.multimerge);
    c.eq("Fanspeed", rm->getFanspeed(), code(CodeTables::RmFanspeedCode, s.fanCode));
    c.eq("Universetable", rm->getUniversetable(), universeTable(s));
    c.eq("Universeindex", rm->getUniverseindex(), universeIndex(s));
    if (!stored)
        return;
    const QList<PortConfig *> ports = rm->getPortConfig();
    // The states belong to the ports by position, starting at 0; the loop ends with the shorter of
    // the two lists.
    for (int k = 0; k < s.portStates.size() && k < ports.size(); ++k)
        c.eq(qPrintable(QStringLiteral("State %1").arg(k)), ports[k]->getState(), s.portStates[k]);
}

// In this form input block b describes port b, and output block b describes port b + 2. Eight
// blocks thus reach up to port 9, which is why fewer than ten ports end the check after the size
// has been reported.
void checkLegacyPorts(Checker &c, const Brontel *g, const SimQuvState &s)
{
    const QList<PortConfig *> p = g->getPortConfig();
    c.eq("PortConfig size", int(p.size()), 16);
    if (p.size() < 10)
        return;
    for (int b = 0; b < 8; ++b) {
        const QByteArray in = s.portsIn.mid(10 * b, 10);
        const QByteArray out = s.portsOut.mid(10 * b, 10);
        // The %1 stays open here, and arg returns a filled copy, so the same pattern can name port
        // b and port b + 2.
        const QString n = QStringLiteral("port %1 ");
        // A second-table block in use on the same position wins.
        const bool overridden = b >= 2 && s.portsOut[10 * (b - 2)] != 0;
        if (in[0] && !overridden) {
            c.eq(qPrintable(n.arg(b) + QStringLiteral("Port_Conf")), int(p[b]->getPort_Conf()), int(quint8(in[0])));
            c.eq(qPrintable(n.arg(b) + QStringLiteral("TX_Sub")), p[b]->getTX_Sub(), int(qint8(in[1])));
            c.eq(qPrintable(n.arg(b) + QStringLiteral("TX_Uni")), p[b]->getTX_Uni(), word(in, 2));
            c.eq(qPrintable(n.arg(b) + QStringLiteral("In_Timeout")), p[b]->getIn_Timeout(), word(in, 6));
            c.eq(qPrintable(n.arg(b) + QStringLiteral("Priority")), int(p[b]->getPriority()), word(in, 8));
        }
        if (out[0]) {
            // The transmit values and DMXInPriority of this port come from the input block with
            // the same number as the output block, not from the one with the number of the port.
            // For b = 0 port 2 takes them from input block 0, even if that block's first byte is
            // zero.
            const PortConfig *r = p[b + 2];
            c.eq(qPrintable(n.arg(b + 2) + QStringLiteral("Port_Conf")), int(r->getPort_Conf()), int(quint8(out[0])));
            c.eq(qPrintable(n.arg(b + 2) + QStringLiteral("RX_Sub")), r->getRX_Sub(), int(qint8(out[1])));
            c.eq(qPrintable(n.arg(b + 2) + QStringLiteral("RX_Uni")), r->getRX_Uni(), word(out, 2));
            c.eq(qPrintable(n.arg(b + 2) + QStringLiteral("TX_Sub")), r->getTX_Sub(), int(qint8(in[1])));
            c.eq(qPrintable(n.arg(b + 2) + QStringLiteral("TX_Uni")), r->getTX_Uni(), word(in, 2));
            c.eq(qPrintable(n.arg(b + 2) + QStringLiteral("Mergemode")), int(r->getMergemode()), word(out, 4));
            c.eq(qPrintable(n.arg(b + 2) + QStringLiteral("Out_Timeout")), r->getOut_Timeout(), word(out, 6));
            c.eq(qPrintable(n.arg(b + 2) + QStringLiteral("Priority")), int(r->getPriority()), word(out, 8));
            c.eq(qPrintable(n.arg(b + 2) + QStringLiteral("DMXInPriority")), int(r->getDMXInPriority()), int(quint8(in[9])));
        }
    }
}

void checkGateway(Checker &c, const Brontel *g, const SimQuvState &s, bool stored)
{
    // Generations two and three are known by their software text. The version test alone would
    // miss 3.10, as it covers 2.x only. Other devices describe their ports in the older block
    // form.
    const bool gen23 = s.softwareVer.contains("Brontel2") || s.softwareVer.contains("Brontel3");
    if (gen23 || firmwareBetween2And3(s)) {
        c.eq("Universetable", g->getUniversetable(), universeTable(s));
        c.eq("Universeindex", g->getUniverseindex(), universeIndex(s));
    } else {
        checkLegacyPorts(c, g, s);
    }
    // Break and MAB are expected unscaled here, unlike in checkQuennic.
    c.eq("Break", g->getBreak(), int(s.breakValue));
    c.eq("MAB", g->getMAB(), int(s.mabValue));
    c.eq("BL_remote", int(g->getBL_remote()), int(s.blRemote));
    c.eq("RemoteTimeout", int(g->getRemoteTimeout()), int(s.remoteTimeout));
    c.eq("RemoteIP", g->getRemoteIP(), s.remoteIp);
    c.eq("DMX_Frames", g->getDMX_Frames(), int(s.dmxFrames));
    // The newer generations give the filter as a bare number, the older ones as the text of the
    // code table.
    c.eq("Filter", g->getFilter(), gen23 ? QString::number(s.filterCode) : code(CodeTables::FilterCode, s.filterCode));
    c.eq("PB_Address", g->getPB_Address(), int(s.profibusAddress));
    c.eq("SLMode", g->getSLMode(), code(CodeTables::SLModeCode, s.slMode));
    c.eq("SLXOutbuffer", int(g->getSLXOutbuffer()), int(s.slOutBuffer));
    c.eq("SLXSavebuffer", g->getSLXSavebuffer(), code(CodeTables::SaveBufferCode, s.slSaveBuffer));
    c.eq("SLXDimmode", flag(g->getSLXDimmode()), s.slDimMode != 0);
    c.eq("SLXTime_In", g->getSLXTime_In(), int(s.slTimeIn));
    c.eq("SLXTime_Out", g->getSLXTime_Out(), int(s.slTimeOut));
    c.eq("SLXDimTime_In", g->getSLXDimTime_In(), int(s.slDimTimeIn));
    c.eq("SLXDimTime_Out", g->getSLXDimTime_Out(), int(s.slDimTimeOut));
    c.eq("SLXDim_Timeout", g->getSLXDim_Timeout(), code(CodeTables::DisplayTimeoutCode, s.slDimTimeoutCode));
    c.eq("SLXPageTimeout", g->getSLXPageTimeout(), code(CodeTables::DisplayTimeoutCode, s.slPageTimeoutCode));
    c.eq("PB_Buffermode", flag(g->getPB_Buffermode()), s.profibusBufferMode != 0);
    c.eq("Ranging", flag(g->getRanging()), s.ranging);
    c.eq("Multimerge", flag(g->getMultimerge()), s.multimerge);
    c.eq("Beep", flag(g->getBeep()), !s.beepOff);
    c.eq("Port6Termination", flag(g->getPort6Termination()), s.port6Termination);
    c.eq("Port7Termination", flag(g->getPort7Termination()), s.port7Termination);
    c.eq("StaticFilter", flag(g->getStaticFilter()), s.staticFilter);
    c.eq("Fanspeed", g->getFanspeed(), code(CodeTables::GatewayFanspeedCode, s.fanCode));
    if (!stored)
        return;
    const QList<PortConfig *> p = g->getPortConfig();
    // The older generation with layout 0 starts its states at port 2, where its first output block
    // also lands, so eight states cover ports 2 to 9. In the other cases state 0 belongs to port
    // 0.
    const int first = (s.stateLayout == 0 && !gen23) ? 2 : 0;
    for (int k = 0; k < s.portStates.size() && first + k < p.size(); ++k)
        c.eq(qPrintable(QStringLiteral("State %1").arg(first + k)), p[first + k]->getState(), s.portStates[k]);
}

void checkCaldrix(Checker &c, const Caldrix *x, const SimQuvState &s)
{
    c.eq("FrontLED", flag(x->getFrontLED()), !s.frontLedOff);
    c.eq("RemoteIP", x->getRemoteIP(), s.remoteIp);
    c.eq("RemoteTimeout", x->getRemoteTimeout(), int(s.remoteTimeout));
    // No flag of its own is sent for this: a PIN number other than 0 stands for remote control
    // being on.
    c.eq("CX_remote", flag(x->getCX_remote()), s.pinNumber != 0);
    c.eq("MAnetRemote", flag(x->getMAnetRemote()), s.maNetRemote);
    c.eq("Ranging", flag(x->getRanging()), s.ranging);
    c.eq("Demo", flag(x->getDemo()), s.demo);
    const QList<PortConfig *> buffers = x->getBuffer();
    c.eq("Buffer size", int(buffers.size()), 8);
    for (int b = 0; b < 8 && b < buffers.size(); ++b) {
        // Here both tables describe the same buffer, without the shift by two ports that the
        // gateway uses.
        const QByteArray in = s.portsIn.mid(10 * b, 10);
        const QByteArray out = s.portsOut.mid(10 * b, 10);
        const PortConfig *p = buffers[b];
        const QString n = QStringLiteral("buffer %1 ").arg(b + 1);
        // The configuration is compared even when it is zero. The remaining values of a table are
        // compared only if the first byte of its block is set.
        c.eq(qPrintable(n + QStringLiteral("Port_Conf")), int(p->getPort_Conf()), int(quint8(in[0])));
        if (in[0]) {
            c.eq(qPrintable(n + QStringLiteral("TX_Sub")), p->getTX_Sub(), int(qint8(in[1])));
            c.eq(qPrintable(n + QStringLiteral("TX_Uni")), p->getTX_Uni(), word(in, 2));
            c.eq(qPrintable(n + QStringLiteral("In_Timeout")), p->getIn_Timeout(), word(in, 6));
        }
        if (out[0]) {
            c.eq(qPrintable(n + QStringLiteral("RX_Sub")), p->getRX_Sub(), int(qint8(out[1])));
            c.eq(qPrintable(n + QStringLiteral("RX_Uni")), p->getRX_Uni(), word(out, 2));
            c.eq(qPrintable(n + QStringLiteral("Mergemode")), int(p->getMergemode()), word(out, 4));
            c.eq(qPrintable(n + QStringLiteral("Out_Timeout")), p->getOut_Timeout(), word(out, 6));
        }
        // A buffer in use in both tables takes the priority of the output block. One in neither,
        // such as the last two from make, has no priority to compare.
        if (out[0] || in[0])
            c.eq(qPrintable(n + QStringLiteral("Priority")), int(p->getPriority()), word(out[0] ? out : in, 8));
    }
}

} // namespace

namespace SimQuvCheck {

// There is no default label, so a compiler can warn when an enumerator is added; a value outside
// the list gives an empty name.
QString className(SimProduct product)
{
    switch (product) {
    case SimProduct::Quennic: return QStringLiteral("Quennic");
    case SimProduct::Quennic3: return QStringLiteral("Quennic3");
    case SimProduct::QuennicPSU: return QStringLiteral("QuennicPSU");
    case SimProduct::Dravin: return QStringLiteral("Dravin");
    case SimProduct::Solvane: return QStringLiteral("Solvane");
    case SimProduct::Ostavi: return QStringLiteral("Ostavi");
    case SimProduct::QuennicRM: return QStringLiteral("QuennicRM");
    case SimProduct::Brontel: return QStringLiteral("Brontel");
    case SimProduct::Caldrix: return QStringLiteral("Caldrix");
    }
    return {};
}

// The order puts the class and type lines first, which helps to explain the differences that
// follow from a wrongly chosen class.
QStringList mismatches(const Device *device, const SimQuvState &s, int replyLength, bool stored)
{
    Checker c;
    if (!device)
        return {QStringLiteral("no device")};
    // The meta object gives the name of the object's real class, not that of the pointer. A
    // difference does not end the check.
    c.eq("class", QString::fromLatin1(device->metaObject()->className()), className(s.product));
    c.eq("Product_type", device->getProduct_type(), SimQuvReply::productName(s.product));
    const auto *node = qobject_cast<const NetworkNode *>(device);
    const auto *rdm = qobject_cast<const RDMDevice *>(device);
    if (!node || !rdm)
        return c.out;
    checkNode(c, node, s, replyLength);
    checkRdm(c, rdm, s);

    // The shared Quennic checks are chosen by product. The cast guards against an object of
    // another class, which the class line above has already reported.
    switch (s.product) {
    case SimProduct::Quennic:
    case SimProduct::Quennic3:
    case SimProduct::QuennicPSU:
    case SimProduct::Dravin:
        if (const auto *q = qobject_cast<const Quennic *>(device))
            checkQuennic(c, q, s, stored);
        break;
    default:
        break;
    }
    // The casts from here on go by the object itself and also accept derived classes, so more than
    // one of these blocks may run for a device.
    if (const auto *q3 = qobject_cast<const Quennic3 *>(device)) {
        c.eq("MAC2", q3->getMAC2(), mac(s.mac2));
        c.eq("Universetable", q3->getUniversetable(), universeTable(s));
        c.eq("Universeindex", q3->getUniverseindex(), universeIndex(s));
        // The bit that carries eth100 in the reply is also the one expected as TFTP on this
        // device.
        c.eq("TFTP", flag(q3->getTFTP()), s.eth100);
        c.eq("Netmedia", q3->getNetmedia(), links(s.link0, s.link1));
        c.eq("EncoderInvert", flag(q3->getEncoderInvert()), s.encoderInvert);
        c.eq("DisplayRotate", flag(q3->getDisplayRotate()), s.displayRotate);
    }
    if (const auto *p = qobject_cast<const QuennicPSU *>(device)) {
        // The first input voltage is read from the same four bytes as Voltage in the common part.
        c.eq("Voltage_In1", p->getVoltage_In1(), number(s.voltage.left(4)));
        c.eq("Voltage_In2", p->getVoltage_In2(), number(s.voltageIn2.left(6)));
        c.eq("Temp_Warn", p->getTemp_Warn(), int(s.tempWarn));
        c.eq("Temp_Shut", p->getTemp_Shut(), int(s.tempShut));
        // The wire counts half seconds, so 5 is expected as 2.5.
        c.eq("Overload_Shuttime", p->getOverload_Shuttime(), float(s.overloadHalfSeconds * 0.5));
        // The order must match s.psu, because the index also decides which field widths apply.
        const PSUSetup *outs[] = {p->getPSU1(), p->getPSU2(), p->getPSU3(), p->getPSU4()};
        for (int k = 0; k < 4; ++k)
            checkPsuOutput(c, k, outs[k], s.psu[size_t(k)], k == 0);
    }
    if (const auto *d = qobject_cast<const Dravin *>(device)) {
        c.eq("Demo", flag(d->getDemo()), s.demo);
        c.eq("Freq_Adjust", flag(d->getFreq_Adjust()), s.freqAdjust);
        c.eq("Join_Setting", flag(d->getJoin_Setting()), s.joinSetting);
        c.eq("Join_DMX", flag(d->getJoin_DMX()), s.joinDmx);
        c.eq("Fan_Control", d->getFan_Control(), code(CodeTables::FanControlCode, s.fanCode));
        c.eq("Temp_Warn", d->getTemp_Warn(), int(s.tempWarn));
        c.eq("Temp_Shut", d->getTemp_Shut(), int(s.tempShut));
    }
    if (const auto *v = qobject_cast<const Solvane *>(device)) {
        c.eq("Ports_In", v->getPorts_In(), limitedIn(s.portsIn));
        c.eq("Ports_Out", v->getPorts_Out(), s.portsOut);
        // Here the values stay unscaled although firmware 2.0 is above 1.27; the factor belongs to
        // checkQuennic.
        c.eq("Breaktime", v->getBreaktime(), int(s.breakValue));
        c.eq("MAB", v->getMAB(), int(s.mabValue));
        c.eq("DMX_len", v->getDMX_len(), int(s.frameLength));
        c.eq("DMX_frames", v->getDMX_frames(), int(s.dmxFrames));
        c.eq("FrontLED", flag(v->getFrontLED()), !s.frontLedOff);
        c.eq("Def_screen", v->getDef_screen(), screen(s.screenByte));
        c.eq("Contrast", v->getContrast(), int(s.contrast));
        checkStatusBlocks(c, v, s, stored);
    }
    if (const auto *o = qobject_cast<const Ostavi *>(device)) {
        c.eq("Ports_In", o->getPorts_In(), limitedIn(s.portsIn));
        c.eq("Ports_Out", o->getPorts_Out(), s.portsOut);
        c.eq("Breaktime", o->getBreaktime(), int(s.breakValue));
        c.eq("MAB", o->getMAB(), int(s.mabValue));
        c.eq("FrontLED", flag(o->getFrontLED()), !s.frontLedOff);
        c.eq("Def_screen", o->getDef_screen(), screen(s.screenByte));
        c.eq("Contrast", o->getContrast(), int(s.contrast));
        c.eq("Demo", flag(o->getDemo()), s.demo);
        c.eq("LED_linear", flag(o->getLED_linear()), s.ledLinear);
        c.eq("LED_sync", flag(o->getLED_sync()), s.ledSync);
        c.eq("Akku", o->getAkku(), code(CodeTables::BatteryCode, s.batteryCode));
    }
    if (const auto *rm = qobject_cast<const QuennicRM *>(device))
        checkRailNode(c, rm, s, stored);
    if (const auto *g = qobject_cast<const Brontel *>(device))
        checkGateway(c, g, s, stored);
    if (const auto *x = qobject_cast<const Caldrix *>(device))
        checkCaldrix(c, x, s);
    return c.out;
}

} // namespace SimQuvCheck
