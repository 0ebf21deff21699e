/*
 * Turns device objects into XML documents, either one device under "root" or a list under
 * "Listroot". Both entry points put a QXmlStreamWriter on the caller's QIODevice and hand a device
 * to writeDevice, which writes the "Device" element, then the node elements the object's class
 * allows, then the product elements that productElements names. The element writers share nothing
 * but that stream writer, so its position is the state that counts: attributes must follow their
 * start element before a child element is opened. FileKind is passed down to the writers whose
 * output differs between the list and the single file.
 */
#include "devicefilewriter.h"

#include "filevalues.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"

#include <QIODevice>
#include <QXmlStreamWriter>

using namespace FileValues;

namespace DeviceFileWriter {

namespace {

// Attribute writer: every text through xmlText, numbers in the file's forms.
struct Attr
{
    // A reference to the caller's writer, so an Attr must not outlive it. An Attr is bound to no
    // element: its calls go to whichever start tag the stream writer has open at that moment.
    QXmlStreamWriter &xml;

    void text(const char *name, const QString &value) { xml.writeAttribute(QLatin1String(name), xmlText(value)); }
    // The wide parameter takes 8-, 16- and 32-bit getters without changing their value, so a
    // quint16 of 65535 arrives as 65535, while a negative value of a signed field keeps its sign.
    void num(const char *name, qint64 value) { xml.writeAttribute(QLatin1String(name), decimal(value)); }
    // For 32-bit fields the model holds as signed numbers; the unsigned form is left to
    // unsignedDecimal, where num would pass the sign on.
    void uns(const char *name, qint32 value) { xml.writeAttribute(QLatin1String(name), unsignedDecimal(value)); }
    // The argument is narrowed to eight bits before flag sees it: 256 would arrive as 0. Wider
    // numbers therefore belong in num or uns.
    void flg(const char *name, quint8 value) { xml.writeAttribute(QLatin1String(name), flag(value)); }
    void rl(const char *name, float value) { xml.writeAttribute(QLatin1String(name), real(value)); }
    void b64(const char *name, const QByteArray &value) { xml.writeAttribute(QLatin1String(name), base64(value)); }
};

// Which PortConfig attributes a class writes.
enum PortAttrs : unsigned {
    // A set bit leaves its attribute out, so zero writes the full record. writePort tests the bits
    // one by one, which is why a new name needs a bit of its own.
    AllPort = 0,
    NoState = 1u << 0,
    NoPatchflags = 1u << 1,
    NoInPriority = 1u << 2,
    NoMBB = 1u << 3,
    NoStretch = 1u << 4,
    NoUniverses = 1u << 5,
};
// 1 | 2 | 4 = 7: State, Patchflags and DMXInPriority are left out, the rest of the record is
// written.
constexpr unsigned Quennic3Ports = NoState | NoPatchflags | NoInPriority;
constexpr unsigned RmPorts = NoInPriority;
// 8 | 16 | 1 | 32 = 57. The bits for Patchflags and DMXInPriority are clear, so buffer records
// still carry these two.
constexpr unsigned BufferPorts = NoMBB | NoStretch | NoState | NoUniverses;

// Writes one port record as a single element whose data is all in attributes. The order of the
// calls is the order in the file, and `skip` drops attributes in place without moving the others.
// With RmPorts, which is 4, only the test against NoInPriority hits, so just DMXInPriority is
// missing.
void writePort(QXmlStreamWriter &xml, const QString &name, const PortConfig &p, unsigned skip)
{
    xml.writeStartElement(name);
    Attr a{xml};
    a.num("Port_Conf", p.getPort_Conf());
    a.num("In_Timeout", p.getIn_Timeout());
    a.num("Out_Timeout", p.getOut_Timeout());
    a.num("TX_Mode", p.getTX_Mode());
    a.num("Mergemode", p.getMergemode());
    a.num("RX_Sub", p.getRX_Sub());
    a.num("RX_Uni", p.getRX_Uni());
    a.num("TX_Sub", p.getTX_Sub());
    a.num("TX_Uni", p.getTX_Uni());
    a.text("Break", p.getBreak());
    a.text("MAB", p.getMAB());
    if (!(skip & NoMBB))
        a.text("MBB", p.getMBB());
    a.num("Prot_len", p.getProt_len());
    if (!(skip & NoStretch))
        a.text("Prot_stretch", p.getProt_stretch());
    a.num("DMX_startcode", p.getDMX_startcode());
    a.flg("rdm", p.getrdm());
    a.flg("rdm_disc", p.getrdm_disc());
    if (!(skip & NoState))
        a.b64("State", p.getState());
    a.num("Priority", p.getPriority());
    a.num("RX_Mode", p.getRX_Mode());
    if (!(skip & NoUniverses))
        a.b64("Universes", p.getUniverses());
    a.uns("Mergev2", p.getMergev2());
    if (!(skip & NoPatchflags))
        a.uns("Patchflags", p.getPatchflags());
    if (!(skip & NoInPriority))
        a.num("DMXInPriority", p.getDMXInPriority());
    xml.writeEndElement();
}

// Names count from 1 while the list counts from 0: ports[0] becomes "PortConfig_1" with the prefix
// "PortConfig_". An empty list writes nothing. The list must hold no null pointers, since each
// entry is dereferenced.
void writePorts(QXmlStreamWriter &xml, const char *prefix, const QList<PortConfig *> &ports, unsigned skip)
{
    for (int i = 0; i < ports.size(); ++i)
        writePort(xml, QLatin1String(prefix) + QString::number(i + 1), *ports[i], skip);
}

// Needs a non-null device. The element is closed before returning, so the node and product
// elements that writeDevice adds next are siblings of "Device", not its children.
void writeDeviceElement(QXmlStreamWriter &xml, const Device *d)
{
    xml.writeStartElement(QStringLiteral("Device"));
    Attr a{xml};
    a.text("Longname", d->getLongname());
    a.text("IP", d->getIP());
    a.text("Shortname", d->getShortname());
    a.flg("Artnet3", d->getArtnet3());
    a.num("Bootmode", d->getBootmode());
    a.flg("DHCP", d->getDHCP());
    a.rl("Firmware_vers", d->getFirmware_vers());
    a.text("Devicetype", d->getDevicetype());
    a.num("ESTA", d->getESTA());
    a.text("IPconfig", d->getIPconfig());
    a.num("Last_conf", d->getLast_conf());
    a.text("Location", d->getLocation());
    a.num("Port_cnt", d->getPort_cnt());
    a.text("MAC", d->getMAC());
    a.num("Port", d->getPort());
    a.text("Product_type", d->getProduct_type());
    a.flg("RDM", d->getRDM());
    a.text("Report", d->getReport());
    a.text("Revision", d->getRevision());
    a.num("Screen_stat", d->getScreen_stat());
    a.flg("UBEA", d->getUBEA());
    a.flg("Webconf", d->getWebconf());
    // The last state datagram as text, as the file format has it.
    a.text("Status", QString::fromUtf8(d->getStatus()));
    xml.writeEndElement();
}

// Decides by product string and file kind whether the four battery attributes are written.
// Battery::Yes passes for both kinds; Battery::ListOnly passes for a list and fails for a single
// file.
bool batteryGroup(const QString &product, FileKind kind)
{
    const ProductTable::Battery battery = ProductTable::of(product).battery;
    return battery == ProductTable::Battery::Yes
        || (kind == FileKind::List && battery == ProductTable::Battery::ListOnly);
}

// Writes the network settings and the device information into one element. `kind` changes three
// things: how a DNS of "none" is written, whether the broker settings appear, and, through
// batteryGroup, the battery attributes.
void writeNetworkNode(QXmlStreamWriter &xml, const NetworkNode *n, FileKind kind)
{
    const bool list = kind == FileKind::List;
    xml.writeStartElement(QStringLiteral("NetworkNode"));
    Attr a{xml};
    a.text("Protocol", n->getProtocol());
    a.text("Timeout", n->getTimeout());
    a.text("Net_rate", n->getNet_rate());
    a.num("Net_len", n->getNet_len());
    a.text("IPmode", n->getIPmode());
    a.text("Subnet", n->getSubnet());
    a.text("Gateway", n->getGateway());
    const QString none = QStringLiteral("none");
    if (n->getDNS() != none)
        a.text("DNS", n->getDNS());
    else if (!list)
        a.text("DNS", QStringLiteral("0.0.0.0"));
    // Unlike DNS, a domain of "none" has no replacement in either kind: the attribute is simply
    // missing.
    if (n->getDomain() != none)
        a.text("Domain", n->getDomain());
    a.flg("MDNS", n->getMDNS());
    a.flg("Telnet", n->getTelnet());
    a.flg("DNS_discovery", n->getDNS_discovery());
    a.flg("FTP", n->getFTP());
    a.num("Artnet3_net", n->getArtnet3_net());
    a.flg("Artnet_broad", n->getArtnet_broad());
    a.flg("ACNdraft", n->getACNdraft());
    a.flg("Artnet4", n->getArtnet4());
    a.flg("ChPrio", n->getChPrio());
    a.num("Artnet2ip_index", n->getArtnet2ip_index());
    a.flg("Artnet_remote", n->getArtnet_remote());
    a.flg("TX_checksum", n->getTX_checksum());
    a.flg("RX_checksum", n->getRX_checksum());
    a.flg("Ethspeed_auto", n->getEthspeed_auto());
    a.flg("Ethduplex", n->getEthduplex());
    a.num("Ethspeed", n->getEthspeed());
    a.text("Menutimeout", n->getMenutimeout());
    a.text("Screentimeout", n->getScreentimeout());
    a.flg("Screenevents", n->getScreenevents());
    a.text("PIN", n->getPIN());
    a.flg("Debug", n->getDebug());
    a.text("Log_prio", n->getLog_prio());
    a.num("Log_target", n->getLog_target());
    a.uns("Log_src", n->getLog_src());
    a.text("Syslog_IP", n->getSyslog_IP());
    a.uns("Syslog_port", n->getSyslog_port());
    // Only list entries carry the broker settings, so a single-device file cannot bring them back.
    if (list) {
        a.num("Brokermode", n->getBrokermode());
        a.text("Broker_IP", n->getBroker_IP());
        a.uns("Broker_port", n->getBroker_port());
        a.text("Scope", n->getScope());
    }
    // Fetched once, so the attributes below all come from the same copy of the device information.
    const DeviceInfo info = n->getDeviceInfo();
    // DOS_ver belongs to this group. For a product outside it the file has no such attribute, and
    // the importer's probe then reads an empty system text; otherPortMeaning has a wording of its
    // own for that case.
    if (batteryGroup(n->getProduct_type(), kind)) {
        a.rl("Battery", info.getBattery());
        a.text("BIOS_ver", info.getBIOS_ver());
        a.text("DOS_ver", info.getDOS_ver());
        a.rl("Voltage", info.getVoltage());
    }
    a.rl("Board_temp", info.getBoard_temp());
    a.text("Board_vers", info.getBoard_vers());
    a.num("CMOSram", info.getCMOSram());
    a.num("Cnt_failstart", info.getCnt_failstart());
    a.num("Cnt_poweron", info.getCnt_poweron());
    a.text("Cnt_uptime", info.getCnt_uptime());
    // Qt::TextDate does not follow the user's locale, so a file reads the same on every system. An
    // invalid date or time gives an empty text, and the attribute is still written.
    a.text("Compiledate", info.getCompiledate().toString(Qt::TextDate));
    a.text("Compiletime", info.getCompiletime().toString(Qt::TextDate));
    a.text("Compile_vers", info.getCompile_vers());
    a.text("Component_info", info.getComponent_info());
    a.text("CPUboard", info.getCPUboard());
    a.text("CPUmanufact", info.getCPUmanufact());
    a.rl("CPUtemp", info.getCPUtemp());
    a.num("EEPROM", info.getEEPROM());
    a.b64("Firmware", info.getFirmware());
    a.num("Flashsize", info.getFlashsize());
    a.rl("Maxtemp", info.getMaxtemp());
    a.num("Mem_free", info.getMem_free());
    a.num("Mem_used", info.getMem_used());
    a.text("Part_nr", info.getPart_nr());
    a.text("Prod_date", info.getProd_date().toString(Qt::TextDate));
    a.num("Prog_size", info.getProg_size());
    a.num("RAM", info.getRAM());
    a.text("Rep_date", info.getRep_date().toString(Qt::TextDate));
    a.text("Serial", info.getSerial());
    a.text("Software_date", info.getSoftware_date().toString(Qt::TextDate));
    a.text("Software_ver", info.getSoftware_ver());
    a.text("XPR_date", info.getXPR_date().toString(Qt::TextDate));
    xml.writeEndElement();
}

// Written for any object that is an RDMDevice, whatever its product string, and alike in both file
// kinds.
void writeRDMDevice(QXmlStreamWriter &xml, const RDMDevice *r)
{
    xml.writeStartElement(QStringLiteral("RDMDevice"));
    Attr a{xml};
    a.num("RDMoE", r->getRDMoE());
    a.num("RDMflags", r->getRDMflags());
    a.num("RDMflags2", r->getRDMflags2());
    a.num("Discovery_interv", r->getDiscovery_interv());
    a.num("RDMoption", r->getRDMoption());
    xml.writeEndElement();
}

// The nine settings of the four-port nodes, in their file order.
template <typename T>
void writePortNodeFields(Attr &a, const T *q)
{
    // A template because the product classes need only share these getters, not a base class. It
    // writes attributes only: the caller must have opened its element and must not have started a
    // child element yet.
    a.b64("Ports_In", q->getPorts_In());
    a.b64("Ports_Out", q->getPorts_Out());
    a.num("Breaktime", q->getBreaktime());
    a.num("MAB", q->getMAB());
    a.num("DMX_len", q->getDMX_len());
    a.num("DMX_frames", q->getDMX_frames());
    a.flg("FrontLED", q->getFrontLED());
    a.text("Def_screen", q->getDef_screen());
    a.num("Contrast", q->getContrast());
}

void writeQuennic(QXmlStreamWriter &xml, const Quennic *q)
{
    xml.writeStartElement(QStringLiteral("Quennic"));
    Attr a{xml};
    writePortNodeFields(a, q);
    xml.writeEndElement();
}

// Holds only what the Quennic3 class adds. The nine common settings are not repeated here, because
// productElements puts the "Quennic" element before this one and writeQuennic writes them there.
void writeQuennic3(QXmlStreamWriter &xml, const Quennic3 *q)
{
    xml.writeStartElement(QStringLiteral("Quennic3"));
    Attr a{xml};
    a.text("MAC2", q->getMAC2());
    a.text("Netmedia", q->getNetmedia());
    a.flg("EncoderInvert", q->getEncoderInvert());
    a.flg("DisplayRotate", q->getDisplayRotate());
    a.flg("TFTP", q->getTFTP());
    // The records are child elements and close the start tag of "Quennic3". An attribute of the
    // element itself has to be written before this line.
    writePorts(xml, "PortConfig_", q->getPortConfig(), Quennic3Ports);
    xml.writeEndElement();
}

void writePSU(QXmlStreamWriter &xml, const char *name, const PSUSetup *p)
{
    // A missing output leaves its whole element out rather than writing one with empty values.
    if (!p)
        return;
    xml.writeStartElement(QLatin1String(name));
    Attr a{xml};
    a.rl("Max_Current", p->getMax_Current());
    a.num("Ctrlmode", p->getCtrlmode());
    a.num("Channel", p->getChannel());
    a.rl("Sec_voltage", p->getSec_voltage());
    a.rl("Current_PSU", p->getCurrent_PSU());
    xml.writeEndElement();
}

// Combines the nine common settings, the supply's own limits and one child element for each
// output. Output 1 is written for any board; the board text decides about the others.
void writeQuennicPSU(QXmlStreamWriter &xml, const QuennicPSU *q)
{
    xml.writeStartElement(QStringLiteral("QuennicPSU"));
    Attr a{xml};
    writePortNodeFields(a, q);
    a.rl("Voltage_In1", q->getVoltage_In1());
    a.rl("Voltage_In2", q->getVoltage_In2());
    a.num("Temp_Warn", q->getTemp_Warn());
    a.num("Temp_Shut", q->getTemp_Shut());
    a.rl("Overload_Shuttime", q->getOverload_Shuttime());
    writePSU(xml, "PSU1", q->getPSU1());
    // Only the four-output board has outputs 2 to 4.
    if (q->getDeviceInfo().getCPUboard().contains(QLatin1String("QUV-71"))) {
        // The board only permits these outputs; writePSU still drops one whose pointer is null.
        writePSU(xml, "PSU2", q->getPSU2());
        writePSU(xml, "PSU3", q->getPSU3());
        writePSU(xml, "PSU4", q->getPSU4());
    }
    xml.writeEndElement();
}

// Serves both kinds of relay. The record is the same, and only the numbered name the caller passes
// tells a relay from an option relay.
void writeRelay(QXmlStreamWriter &xml, const QString &name, const RelaySetup &r)
{
    xml.writeStartElement(name);
    Attr a{xml};
    a.num("DMX_Addr", r.getDMX_Addr());
    a.num("Switch_Lvl", r.getSwitch_Lvl());
    a.flg("Backup_Lvl", r.getBackup_Lvl());
    a.flg("Manual_Lvl", r.getManual_Lvl());
    a.rl("Max_Current", r.getMax_Current());
    a.rl("Out_Current", r.getOut_Current());
    a.flg("Flag16Bit", r.getFlag16Bit());
    a.text("Dimctrl_Fail", r.getDimctrl_Fail());
    xml.writeEndElement();
}

// The element is named "DravinCPU" although the class is Dravin; writeProducts compares with the
// element name, so the two must not be mixed up. The device's own attributes come first, then
// three runs of child elements: dimmers, relays and option relays.
void writeDravin(QXmlStreamWriter &xml, const Dravin *q)
{
    xml.writeStartElement(QStringLiteral("DravinCPU"));
    Attr a{xml};
    writePortNodeFields(a, q);
    a.flg("Demo", q->getDemo());
    a.flg("Freq_Adjust", q->getFreq_Adjust());
    a.flg("Join_Setting", q->getJoin_Setting());
    a.flg("Join_DMX", q->getJoin_DMX());
    a.num("Temp_Warn", q->getTemp_Warn());
    a.num("Temp_Shut", q->getTemp_Shut());
    a.text("Dim_type", q->getDim_type());
    a.num("Phase_con1", q->getPhase_con1());
    a.num("Phase_con2", q->getPhase_con2());
    a.num("Phase_con3", q->getPhase_con3());
    a.num("Voltage_calib1", q->getVoltage_calib1());
    a.num("Voltage_calib2", q->getVoltage_calib2());
    a.num("Voltage_calib3", q->getVoltage_calib3());
    a.num("Voltage_nom", q->getVoltage_nom());
    a.num("Max_Current1", q->getMax_Current1());
    a.num("Max_Current2", q->getMax_Current2());
    a.num("Max_Current3", q->getMax_Current3());
    a.num("Max_Current", q->getMax_Current());
    a.num("Failmask", q->getFailmask());
    a.num("Failinvert", q->getFailinvert());
    a.num("Max_CurPerCube", q->getMax_CurPerCube());
    a.flg("Offset", q->getOffset());
    a.num("Bypass_Time", q->getBypass_Time());
    a.num("Bypass_lvl", q->getBypass_lvl());
    a.num("Sync_Time", q->getSync_Time());
    a.num("Jit_Time", q->getJit_Time());
    a.text("Fan_Control", q->getFan_Control());
    a.rl("Voltage_Now1", q->getVoltage_Now1());
    a.rl("Voltage_Now2", q->getVoltage_Now2());
    a.rl("Voltage_Now3", q->getVoltage_Now3());
    a.rl("Freq_Now1", q->getFreq_Now1());
    a.rl("Freq_Now2", q->getFreq_Now2());
    a.rl("Freq_Now3", q->getFreq_Now3());
    a.rl("Current_NowAll", q->getCurrent_NowAll());
    const QList<DimmerSetup *> dimmers = q->getDimmerSetup();
    // Element numbers start at 1, so dimmers[0] is "DimmerSetup_1". A device without dimmers gets
    // no such element.
    for (int i = 0; i < dimmers.size(); ++i) {
        const DimmerSetup &s = *dimmers[i];
        xml.writeStartElement(QStringLiteral("DimmerSetup_") + QString::number(i + 1));
        // Both `a` and `c` write through the same stream writer. From the start element above on,
        // a call on `a` would land in the dimmer's element as well; `c` only makes clear whose
        // attributes these are.
        Attr c{xml};
        c.num("DMX_Addr", s.getDMX_Addr());
        c.flg("Mode_Dim", s.getMode_Dim());
        c.text("Dim_Curve", s.getDim_Curve());
        c.num("Backup_Lvl", s.getBackup_Lvl());
        c.num("Manual_Lvl", s.getManual_Lvl());
        c.flg("Flag16Bit", s.getFlag16Bit());
        c.flg("Baseload", s.getBaseload());
        c.flg("Bypass", s.getBypass());
        c.flg("Priority", s.getPriority());
        c.num("Min_Lvl", s.getMin_Lvl());
        c.num("Max_Lvl", s.getMax_Lvl());
        c.text("Fade_In", s.getFade_In());
        c.text("Fade_Out", s.getFade_Out());
        c.num("Dimctrl_msg", s.getDimctrl_msg());
        c.num("Dimctrl_fail", s.getDimctrl_fail());
        c.num("PWM", s.getPWM());
        c.num("Switch_Lvl", s.getSwitch_Lvl());
        c.num("IOffset", s.getIOffset());
        c.num("Cur_Reduct", s.getCur_Reduct());
        c.rl("Cubetemp", s.getCubetemp());
        c.num("Current_Out", s.getCurrent_Out());
        xml.writeEndElement();
    }
    // Relays and option relays are numbered separately, each run from 1, so "RelaySetup_1" and
    // "OptRelaySetup_1" can stand in one file.
    const QList<RelaySetup *> relays = q->getRelaySetup();
    for (int i = 0; i < relays.size(); ++i)
        writeRelay(xml, QStringLiteral("RelaySetup_") + QString::number(i + 1), *relays[i]);
    const QList<RelaySetup *> opt = q->getOptRelaySetup();
    for (int i = 0; i < opt.size(); ++i)
        writeRelay(xml, QStringLiteral("OptRelaySetup_") + QString::number(i + 1), *opt[i]);
    xml.writeEndElement();
}

// Its port records carry State and Patchflags, which those of Quennic3 leave out; RmPorts drops
// DMXInPriority alone.
void writeQuennicRM(QXmlStreamWriter &xml, const QuennicRM *q)
{
    xml.writeStartElement(QStringLiteral("QuennicRM"));
    Attr a{xml};
    a.flg("Ranging", q->getRanging());
    a.text("Dev_Profile", q->getDev_Profile());
    a.text("Fanspeed", q->getFanspeed());
    a.flg("Front_LED", q->getFront_LED());
    a.flg("Beep", q->getBeep());
    a.text("Def_Screen", q->getDef_Screen());
    a.b64("Universetable", q->getUniversetable());
    a.b64("Universeindex", q->getUniverseindex());
    a.flg("Multimerge", q->getMultimerge());
    writePorts(xml, "PortConfig_", q->getPortConfig(), RmPorts);
    xml.writeEndElement();
}

// Writes the gateway with full port records, since AllPort skips nothing. `kind` does not change
// what is written here, only the order of two attributes.
void writeBrontel(QXmlStreamWriter &xml, const Brontel *b, FileKind kind)
{
    xml.writeStartElement(QStringLiteral("Brontel"));
    Attr a{xml};
    a.flg("Ranging", b->getRanging());
    a.b64("Universetable", b->getUniversetable());
    a.b64("Universeindex", b->getUniverseindex());
    a.flg("Multimerge", b->getMultimerge());
    a.flg("Beep", b->getBeep());
    a.num("Break", b->getBreak());
    a.num("MAB", b->getMAB());
    a.num("DMX_Frames", b->getDMX_Frames());
    a.text("Filter", b->getFilter());
    a.b64("Timeouts", b->getTimeouts());
    // Both branches write the same two attributes in swapped order. An XML reader sees no
    // difference, as attribute order has no meaning there, but the text of the file keeps the
    // order of its kind.
    if (kind == FileKind::List) {
        a.num("BL_remote", b->getBL_remote());
        a.text("RemoteIP", b->getRemoteIP());
    } else {
        a.text("RemoteIP", b->getRemoteIP());
        a.num("BL_remote", b->getBL_remote());
    }
    a.num("RemoteTimeout", b->getRemoteTimeout());
    a.num("PB_Address", b->getPB_Address());
    a.flg("PB_Buffermode", b->getPB_Buffermode());
    a.text("SLMode", b->getSLMode());
    a.text("SLXSavebuffer", b->getSLXSavebuffer());
    a.num("SLXOutbuffer", b->getSLXOutbuffer());
    a.num("SLXTime_In", b->getSLXTime_In());
    a.num("SLXTime_Out", b->getSLXTime_Out());
    a.num("SLXDimTime_In", b->getSLXDimTime_In());
    a.num("SLXDimTime_Out", b->getSLXDimTime_Out());
    a.text("SLXDim_Timeout", b->getSLXDim_Timeout());
    a.flg("SLXDimmode", b->getSLXDimmode());
    a.text("SLXPageTimeout", b->getSLXPageTimeout());
    // Every generation: the first gateway reports its fan, filter and
    // terminations too, and a copy without them would send defaults. Readers
    // of every version take these attributes whenever a file has them.
    a.flg("Port6Termination", b->getPort6Termination());
    a.flg("Port7Termination", b->getPort7Termination());
    a.flg("StaticFilter", b->getStaticFilter());
    a.text("Fanspeed", b->getFanspeed());
    writePorts(xml, "PortConfig_", b->getPortConfig(), AllPort);
    xml.writeEndElement();
}

void writeSolvane(QXmlStreamWriter &xml, const Solvane *s)
{
    xml.writeStartElement(QStringLiteral("Solvane"));
    Attr a{xml};
    writePortNodeFields(a, s);
    xml.writeEndElement();
}

// Seven of the nine common settings, written out by hand: this element has no DMX_len and no
// DMX_frames, so writePortNodeFields does not fit.
void writeOstavi(QXmlStreamWriter &xml, const Ostavi *o)
{
    xml.writeStartElement(QStringLiteral("Ostavi"));
    Attr a{xml};
    a.b64("Ports_In", o->getPorts_In());
    a.b64("Ports_Out", o->getPorts_Out());
    a.num("Breaktime", o->getBreaktime());
    a.num("MAB", o->getMAB());
    a.flg("FrontLED", o->getFrontLED());
    a.text("Def_screen", o->getDef_screen());
    a.num("Contrast", o->getContrast());
    a.flg("Demo", o->getDemo());
    a.flg("LED_linear", o->getLED_linear());
    a.flg("LED_sync", o->getLED_sync());
    a.text("Akku", o->getAkku());
    xml.writeEndElement();
}

// FrontLED, Ranging and Demo go through num here, though other products write them with flg, so
// their full number reaches the file. Three numbered runs of child elements follow the attributes:
// buffers, parameter sets and patch devices.
void writeCaldrix(QXmlStreamWriter &xml, const Caldrix *c)
{
    xml.writeStartElement(QStringLiteral("Caldrix"));
    Attr a{xml};
    a.num("FrontLED", c->getFrontLED());
    a.text("RemoteIP", c->getRemoteIP());
    a.num("RemoteTimeout", c->getRemoteTimeout());
    a.num("CX_remote", c->getCX_remote());
    a.num("MAnetRemote", c->getMAnetRemote());
    a.num("Ranging", c->getRanging());
    a.num("Demo", c->getDemo());
    a.num("ProfibusMaster", c->getProfibusMaster());
    a.text("Baud", c->getBaud());
    a.num("TSL", c->getTSL());
    a.num("Min_Tsdr", c->getMin_Tsdr());
    a.num("Max_Tsdr", c->getMax_Tsdr());
    a.num("Tquiet", c->getTquiet());
    a.num("Tset", c->getTset());
    a.num("TargetRotationTime", c->getTargetRotationTime());
    a.num("GAP", c->getGAP());
    a.num("HighestStation", c->getHighestStation());
    a.num("MaxRetries", c->getMaxRetries());
    a.num("BP_Flag", c->getBP_Flag());
    a.num("MinSlaveInterval", c->getMinSlaveInterval());
    a.num("PollTimeout", c->getPollTimeout());
    a.num("DataControlTime", c->getDataControlTime());
    a.num("WatchdogTime", c->getWatchdogTime());
    a.num("SlaveCount", c->getSlaveCount());
    a.num("Yoke_Start", c->getYoke_Start());
    a.num("Yoke_Axis", c->getYoke_Axis());
    a.num("DMX_Start", c->getDMX_Start());
    a.num("DMX_Channel", c->getDMX_Channel());
    a.num("ControlMask", c->getControlMask());
    a.num("MA_Buffer", c->getMA_Buffer());
    a.num("MA_TriggerSend", c->getMA_TriggerSend());
    a.num("MA_TriggerRec", c->getMA_TriggerRec());
    // Buffers use the port record under another name. The importer's probe looks for "PortConfig"
    // in element names, so "Buffer_1" does not count as a port record there.
    writePorts(xml, "Buffer_", c->getBuffer(), BufferPorts);
    const QList<ParameterSet *> sets = c->getParameterSet();
    for (int i = 0; i < sets.size(); ++i) {
        xml.writeStartElement(QStringLiteral("ParameterSet_") + QString::number(i + 1));
        Attr s{xml};
        s.text("Name", sets[i]->getName());
        s.num("DMXCount", sets[i]->getDMXCount());
        s.b64("ParameterBytes", sets[i]->getParameterBytes());
        xml.writeEndElement();
    }
    // A patch device is numbered by its place in the list, from 1, and carries its parameter set
    // as the plain number Param_Set; nothing here checks that number against the sets written
    // above.
    const QList<PatchDevice *> patch = c->getPatchDevice();
    for (int i = 0; i < patch.size(); ++i) {
        const PatchDevice &p = *patch[i];
        xml.writeStartElement(QStringLiteral("PatchDevice_") + QString::number(i + 1));
        Attr s{xml};
        s.num("Param_Set", p.getParam_Set());
        s.num("YokeBuffer", p.getYokeBuffer());
        s.num("YokeStartAddress", p.getYokeStartAddress());
        s.num("ExtraCh_Buffer", p.getExtraCh_Buffer());
        s.num("ExtraChannelStart", p.getExtraChannelStart());
        s.num("ExtraChannelCount", p.getExtraChannelCount());
        s.num("TelescopeNumber", p.getTelescopeNumber());
        s.text("TelescopeDiag", p.getTelescopeDiag());
        s.num("IO_Type", p.getIO_Type());
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Chooses the writer by element name, not by cast alone, because a Dravin would also pass a cast
// to Quennic. The writers dereference their pointer untested and rely on productElements naming
// only elements that fit the object's class. An element name without a branch here is passed over
// silently, so a new one in the product table needs its branch too.
void writeProducts(QXmlStreamWriter &xml, const Device *d, FileKind kind)
{
    for (const QString &element : productElements(d)) {
        if (element == QLatin1String("Quennic"))
            writeQuennic(xml, qobject_cast<const Quennic *>(d));
        else if (element == QLatin1String("Quennic3"))
            writeQuennic3(xml, qobject_cast<const Quennic3 *>(d));
        else if (element == QLatin1String("QuennicPSU"))
            writeQuennicPSU(xml, qobject_cast<const QuennicPSU *>(d));
        else if (element == QLatin1String("DravinCPU"))
            writeDravin(xml, qobject_cast<const Dravin *>(d));
        else if (element == QLatin1String("QuennicRM"))
            writeQuennicRM(xml, qobject_cast<const QuennicRM *>(d));
        else if (element == QLatin1String("Brontel"))
            writeBrontel(xml, qobject_cast<const Brontel *>(d), kind);
        else if (element == QLatin1String("Solvane"))
            writeSolvane(xml, qobject_cast<const Solvane *>(d));
        else if (element == QLatin1String("Ostavi"))
            writeOstavi(xml, qobject_cast<const Ostavi *>(d));
        else if (element == QLatin1String("Caldrix"))
            writeCaldrix(xml, qobject_cast<const Caldrix *>(d));
    }
}

} // namespace

// Collects the product strings of the table rows that have a file element. The list is built at
// the first call and kept, so the returned reference stays valid and later calls cost nothing.
const QStringList &productStrings()
{
    static const QStringList names = [] {
        QStringList out;
        for (const ProductTable::Product &p : ProductTable::rows())
            if (p.fileElement)
                out << QLatin1String(p.type);
        return out;
    }();
    return names;
}

// Returns an empty list for a null device, for a product without a file element and for an object
// whose class is not the one its product row asks for. Such a device still gets its "Device"
// element from writeDevice, only no product element.
QStringList productElements(const Device *d)
{
    QStringList out;
    if (!d)
        return out;
    const ProductTable::Product &row = ProductTable::of(*d);
    if (!row.fileElement)
        return out;
    // The record is the product class's own (a Dravin is a Quennic too,
    // but never carries the Quennic's product string).
    const QLatin1String cls(d->metaObject()->className());
    // Looks at the first character only: "6.1" passes, "5.6" and "16" do not.
    const bool revision6 = d->getRevision().startsWith(QLatin1Char('6'));
    // Compares the exact class name. A cast would also accept derived classes and give them an
    // element that is not theirs.
    if (cls == QLatin1String(row.className)) {
        out << QLatin1String(row.fileElement);
    } else if (row.revision6Element && cls == QLatin1String(row.revision6Element)) {
        // An object of the later class gets the first element at any revision, and the second one
        // only from a revision text starting with 6. A Quennic3 of revision "6.1" gives both
        // names, one of revision "5.2" just the first.
        out << QLatin1String(row.fileElement);
        if (revision6)
            out << QLatin1String(row.revision6Element);
    }
    return out;
}

// The null test comes first, since the other two read the device. Passing does not promise a full
// entry: a listed product with another device type than ArtNetDmxDevice gets an entry that holds
// its "Device" element alone.
bool writtenInList(const Device *d)
{
    return d && d->getDevicetype() != QLatin1String(ConfigurationTool)
        && productStrings().contains(d->getProduct_type());
}

// Adds the elements at the writer's current position, inside whatever element the caller has open,
// and needs a non-null device. The order is fixed: "Device", "NetworkNode", "RDMDevice", products.
void writeDevice(QXmlStreamWriter &xml, const Device *d, FileKind kind)
{
    writeDeviceElement(xml, d);
    // Applies to lists only. In a single file a device of another type goes on to the node and
    // product elements its class allows.
    if (kind == FileKind::List && d->getDevicetype() != QLatin1String(ArtNetDmxDevice))
        return;
    // Node elements only for objects of those classes: a device known only
    // from an ArtPollReply is a plain Device.
    if (const auto *n = qobject_cast<const NetworkNode *>(d))
        writeNetworkNode(xml, n, kind);
    // Independent of the test before it: an object of both classes gets both elements.
    if (const auto *r = qobject_cast<const RDMDevice *>(d))
        writeRDMDevice(xml, r);
    writeProducts(xml, d, kind);
}

// Expects `out` open for writing and a non-null device. There is no product test as in the list:
// whatever device is given gets a document, if need be one with the "Device" element alone.
bool writeSingleDevice(QIODevice &out, const Device *device)
{
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("root"));
    writeDevice(xml, device, FileKind::Single);
    xml.writeEndElement();
    xml.writeEndDocument();
    // The writer remembers a failed write to `out`, so one test at the end covers the whole
    // document.
    return !xml.hasError();
}

// An empty list, or one without a device that fits, still gives a complete document with an empty
// "Listroot".
bool writeDeviceList(QIODevice &out, const QList<const Device *> &devices, QList<int> *entries)
{
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Listroot"));
    for (int i = 0; i < devices.size(); ++i) {
        const Device *d = devices[i];
        if (!writtenInList(d))
            continue;
        // Numbered by the place in `devices`, not by the count of entries written. With three
        // devices of which the second is left out, the file holds "Entry0" and "Entry2", and
        // `entries` receives 0 and 2.
        xml.writeStartElement(QStringLiteral("Entry") + QString::number(i));
        // Positions are appended without clearing the list, and before the device is written.
        // After a return of false the list may name entries that never reached the file, which is
        // why saveDeviceList hands it on only on success.
        if (entries)
            entries->append(i);
        writeDevice(xml, d, FileKind::List);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return !xml.hasError();
}

} // namespace DeviceFileWriter
