#include "elementrules.h"

#include "filevalues.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/wire/artaddress.h"
#include "model/wire/portblock.h"
#include "model/wire/settingslayout.h"
#include "model/wire/version.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

using namespace FileValues;

namespace ElementRules {

namespace {

QString str(QStringView v)
{
    return v.toString();
}

// The nine settings the four-port nodes share. Ostavi lacks DMX_len and
// DMX_frames, which the caller's object type decides.
template <typename T>
bool applyPortNodeKey(T *q, QStringView n, QStringView v)
{
    if (n == u"Ports_In")
        q->setPorts_In(fromBase64(v));
    else if (n == u"Ports_Out")
        q->setPorts_Out(fromBase64(v));
    else if (n == u"Breaktime")
        q->setBreaktime(toInt32(v));
    else if (n == u"MAB")
        q->setMAB(toInt32(v));
    else if (n == u"FrontLED")
        q->setFrontLED(toFlag(v));
    else if (n == u"Def_screen")
        q->setDef_screen(str(v));
    else if (n == u"Contrast")
        q->setContrast(toInt32(v));
    else
        return false;
    return true;
}

template <typename T>
bool applyQuennicKey(T *q, QStringView n, QStringView v, const Context &ctx)
{
    if (applyPortNodeKey(q, n, v)) {
        if (ctx.import && n == u"Ports_Out")
            q->setPorts_Out(adjustModeBytes(q->getPorts_Out(), q->getFirmware_vers(), ctx.fileFirmware));
        return true;
    }
    if (n == u"DMX_len")
        q->setDMX_len(toInt32(v));
    else if (n == u"DMX_frames")
        q->setDMX_frames(toInt32(v));
    else
        return false;
    return true;
}

// The rail-mount node's and the gateway's port tables part.
bool applyRailPortTableKey(RailPortTableFields *t, QStringView n, QStringView v)
{
    if (n == u"Fanspeed")
        t->setFanspeed(str(v));
    else if (n == u"Universetable")
        t->setUniversetable(fromBase64(v));
    else if (n == u"Universeindex")
        t->setUniverseindex(fromBase64(v));
    else if (n == u"Multimerge")
        t->setMultimerge(toFlag(v));
    else
        return false;
    return true;
}

} // namespace

int softwareYearOf(const QXmlStreamAttributes &networkNode)
{
    const QDateTime date =
        QDateTime::fromString(networkNode.value(QLatin1String("Software_date")).toString(), Qt::TextDate);
    return date.isValid() ? date.date().year() : -1;
}

QString domainInObjectsForm(const QString &fileText, int fileYear, const NetworkNode &object)
{
    constexpr int TwoPartYear = 2022;
    if (fileYear < 0 || qobject_cast<const Dravin *>(&object))
        return fileText;
    const QDateTime date = object.getDeviceInfo().getSoftware_date();
    const bool twoParts = date.isValid() && date.date().year() >= TwoPartYear;
    if ((fileYear >= TwoPartYear) == twoParts)
        return fileText;
    if (!twoParts)
        return fileText.section(QLatin1Char(';'), 0, 0);
    // The file's one domain is the first part; the second is the device's,
    // which the file never held (a text without ";" stands for both parts).
    const QString own = object.getDomain();
    const qsizetype cut = own.indexOf(QLatin1Char(';'));
    return fileText + QLatin1Char(';') + (cut < 0 ? own : own.mid(cut + 1));
}

QString domainPartLeft(const QString &fileText, int fileYear, const NetworkNode &object)
{
    const qsizetype cut = fileText.indexOf(QLatin1Char(';'));
    if (cut < 0 || domainInObjectsForm(fileText, fileYear, object) != fileText.left(cut))
        return {};
    return fileText.mid(cut + 1);
}

QByteArray adjustModeBytes(QByteArray ports, float firmware, float fileFirmware)
{
    if (!FirmwareVersion::fromFloat(firmware).above(2, 9))
        return ports;
    // Bit 1 is no merge setting of the later form, but a device may still
    // report it: its own file brings it back.
    if (fileFirmware != 0.0f && FirmwareVersion::fromFloat(fileFirmware).above(2, 9))
        return ports;
    for (int index = 0; index < 4; ++index) {
        std::optional<PortBlock> block = PortBlock::read(ports, index);
        if (!block)
            break;
        const quint8 mode = block->mergeMode();
        if (mode & 0x02) {
            block->setMergeMode(mode & 0xF1);
            block->writeTo(ports, index);
        }
    }
    return ports;
}

void applyDevice(Device *d, const QXmlStreamAttributes &attrs, const Context &ctx)
{
    const bool import = ctx.import;
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (ctx.keepIdentity && (n == u"Shortname" || n == u"Longname" || n == u"Location"))
            continue;
        if (n == u"Shortname") d->setShortname(str(v));
        else if (n == u"IP") {
            const QString ip = str(v);
            if (import) {
                if (!ctx.replaceIP)
                    continue;
                // The next transfer's destination: only an address a device can have.
                if (isUnicastIPv4(ip))
                    d->setNew_IP(ip);
                else
                    qInfo("Device file: address \"%s\" is no unicast IPv4 address, not taken", qPrintable(ip));
            } else if (isDottedIPv4(ip) && !isUnicastIPv4(ip)) {
                // The loaded address becomes a poll and configuration
                // destination; placeholders ("Added Device3") stay as they are.
                qInfo("Device list: address \"%s\" is no unicast address, device kept as \"ip unknown\"", qPrintable(ip));
                d->setIP(QStringLiteral("ip unknown"));
            } else {
                d->setIP(ip);
            }
        }
        else if (n == u"Longname") d->setLongname(str(v));
        else if (n == u"Artnet3") d->setArtnet3(toFlag(v));
        else if (n == u"Bootmode") d->setBootmode(toByte(v));
        else if (n == u"DHCP") d->setDHCP(toFlag(v));
        else if (n == u"Firmware_vers") { if (!import || d->getFirmware_vers() == 0.0f) d->setFirmware_vers(toFloat(v)); }
        else if (n == u"Devicetype") d->setDevicetype(str(v));
        else if (n == u"ESTA") d->setESTA(toInt32(v));
        else if (n == u"IPconfig") {
            if (!import)
                d->setIPconfig(str(v));
            else if (ctx.replaceIP)
                d->setIPconfig(QStringLiteral("manual"));
        }
        else if (n == u"Last_conf") d->setLast_conf(toByte(v));
        // A file of a device without a location, perhaps saved in another
        // language, holds the placeholder: it stays "no location".
        else if (n == u"Location") d->setLocation(ArtNet::isNoLocation(str(v)) ? ArtNet::noLocation() : str(v));
        else if (n == u"Port_cnt") d->setPort_cnt(toInt32(v));
        else if (n == u"MAC") { if (!import || d->getMAC() == QLatin1String("mac unknown")) d->setMAC(str(v)); }
        else if (n == u"Port") d->setPort(toInt32(v));
        else if (n == u"Product_type") d->setProduct_type(str(v));
        else if (n == u"RDM") d->setRDM(toFlag(v));
        else if (n == u"Report") d->setReport(str(v));
        else if (n == u"Revision") { if (!import || d->getRevision().isEmpty()) d->setRevision(str(v)); }
        else if (n == u"Screen_stat") d->setScreen_stat(toByte(v));
        else if (n == u"UBEA") d->setUBEA(toFlag(v));
        else if (n == u"Webconf") d->setWebconf(toFlag(v));
    }
}

void applyNetworkNode(NetworkNode *d, const QXmlStreamAttributes &attrs, const Context &ctx, DeviceInfo *info)
{
    const bool ip = !ctx.import || ctx.replaceIP;
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"Protocol") d->setProtocol(str(v));
        else if (n == u"Timeout") d->setTimeout(str(v));
        else if (n == u"Net_rate") d->setNet_rate(str(v));
        else if (n == u"Net_len") d->setNet_len(toInt32(v));
        else if (n == u"IPmode") { if (ip) d->setIPmode(ctx.import ? QStringLiteral("Manual") : str(v)); }
        else if (n == u"Subnet") { if (ip) d->setSubnet(str(v)); }
        else if (n == u"Gateway") { if (ip) d->setGateway(str(v)); }
        else if (n == u"DNS") {
            if (ctx.import) {
                if (ip) d->setDNS(v == u"none" ? QStringLiteral("0.0.0.0") : str(v));
            } else if (v != u"none") {
                d->setDNS(str(v));
            }
        } else if (n == u"Domain") {
            if (ctx.import)
                d->setDomain(domainInObjectsForm(v == u"none" ? QString() : str(v), ctx.fileSoftwareYear, *d));
            else if (v != u"none")
                d->setDomain(domainInObjectsForm(str(v), ctx.fileSoftwareYear, *d));
        }
        else if (n == u"MDNS") d->setMDNS(toFlag(v));
        else if (n == u"Telnet") d->setTelnet(toFlag(v));
        else if (n == u"DNS_discovery") d->setDNS_discovery(toFlag(v));
        else if (n == u"FTP") {
            // A file of firmware that keeps no FTP holds none of the device's:
            // a device that keeps FTP keeps its own.
            const bool noneOfTheDevices = ctx.import && ctx.fileFirmware != 0.0f
                && SettingsLayout::ftpInDnsBit(*d) && !SettingsLayout::ftpInDnsBit(d->getProduct_type(), ctx.fileFirmware);
            if (!noneOfTheDevices)
                d->setFTP(toFlag(v));
        }
        else if (n == u"Artnet3_net") d->setArtnet3_net(toInt32(v));
        else if (n == u"Artnet_broad") d->setArtnet_broad(toFlag(v));
        else if (n == u"ACNdraft") d->setACNdraft(toFlag(v));
        else if (n == u"Artnet4") d->setArtnet4(toFlag(v));
        else if (n == u"ChPrio") d->setChPrio(toFlag(v));
        else if (n == u"Artnet2ip_index") { if (ip) d->setArtnet2ip_index(toInt32(v)); }
        else if (n == u"Artnet_remote") d->setArtnet_remote(toFlag(v));
        else if (n == u"TX_checksum") d->setTX_checksum(toFlag(v));
        else if (n == u"RX_checksum") d->setRX_checksum(toFlag(v));
        else if (n == u"Ethspeed_auto") d->setEthspeed_auto(toFlag(v));
        else if (n == u"Ethduplex") d->setEthduplex(toFlag(v));
        else if (n == u"Ethspeed") d->setEthspeed(toInt32(v));
        else if (n == u"Menutimeout") d->setMenutimeout(str(v));
        else if (n == u"Screentimeout") d->setScreentimeout(str(v));
        else if (n == u"Screenevents") d->setScreenevents(toFlag(v));
        else if (n == u"PIN") d->setPIN(str(v));
        else if (n == u"Debug") d->setDebug(toFlag(v));
        else if (n == u"Log_prio") d->setLog_prio(str(v));
        else if (n == u"Log_target") d->setLog_target(toWord(v));
        else if (n == u"Log_src") d->setLog_src(toInt32(v));
        else if (n == u"Syslog_IP") { if (ip) d->setSyslog_IP(str(v)); }
        else if (n == u"Syslog_port") { if (ip) d->setSyslog_port(toInt32(v)); }
        // Broker settings only from list files.
        else if (ctx.import) continue;
        else if (n == u"Brokermode") d->setBrokermode(toByte(v));
        else if (n == u"Broker_IP") d->setBroker_IP(str(v));
        else if (n == u"Broker_port") d->setBroker_port(toInt32(v));
        else if (n == u"Scope") d->setScope(str(v));
        // The device information only where the caller takes it.
        else if (!info) continue;
        else if (n == u"Board_vers") info->setBoard_vers(str(v));
        else if (n == u"Component_info") info->setComponent_info(str(v));
        else if (n == u"CPUboard") info->setCPUboard(str(v));
        else if (n == u"Flashsize") info->setFlashsize(toInt32(v));
        else if (n == u"Serial") info->setSerial(str(v));
        else if (n == u"Software_date") info->setSoftware_date(QDateTime::fromString(str(v), Qt::TextDate));
        else if (n == u"Software_ver") info->setSoftware_ver(str(v));
        else if (n == u"Firmware") info->setFirmware(fromBase64(v));
        else if (n == u"Battery") info->setBattery(toFloat(v));
        else if (n == u"BIOS_ver") info->setBIOS_ver(str(v));
        else if (n == u"DOS_ver") info->setDOS_ver(str(v));
        else if (n == u"Voltage") info->setVoltage(toFloat(v));
        else if (n == u"Board_temp") info->setBoard_temp(toFloat(v));
        else if (n == u"CMOSram") info->setCMOSram(toInt32(v));
        else if (n == u"Cnt_failstart") info->setCnt_failstart(toInt32(v));
        else if (n == u"Cnt_poweron") info->setCnt_poweron(toInt32(v));
        else if (n == u"Cnt_uptime") info->setCnt_uptime(str(v));
        else if (n == u"Compiledate") info->setCompiledate(QDate::fromString(str(v), Qt::TextDate));
        else if (n == u"Compiletime") info->setCompiletime(QTime::fromString(str(v), Qt::TextDate));
        else if (n == u"Compile_vers") info->setCompile_vers(str(v));
        else if (n == u"CPUmanufact") info->setCPUmanufact(str(v));
        else if (n == u"CPUtemp") info->setCPUtemp(toFloat(v));
        else if (n == u"EEPROM") info->setEEPROM(toInt32(v));
        else if (n == u"Maxtemp") info->setMaxtemp(toFloat(v));
        else if (n == u"Mem_free") info->setMem_free(toInt32(v));
        else if (n == u"Mem_used") info->setMem_used(toInt32(v));
        else if (n == u"Prod_date") info->setProd_date(QDate::fromString(str(v), Qt::TextDate));
        else if (n == u"Rep_date") info->setRep_date(QDate::fromString(str(v), Qt::TextDate));
        else if (n == u"XPR_date") info->setXPR_date(QDate::fromString(str(v), Qt::TextDate));
        else if (n == u"Part_nr") info->setPart_nr(str(v));
        else if (n == u"Prog_size") info->setProg_size(toInt32(v));
        else if (n == u"RAM") info->setRAM(toInt32(v));
    }
}

void applyRDMDevice(RDMDevice *r, const QXmlStreamAttributes &attrs)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"RDMoE") r->setRDMoE(toByte(v));
        else if (n == u"RDMflags") r->setRDMflags(toByte(v));
        else if (n == u"RDMflags2") r->setRDMflags2(toByte(v));
        else if (n == u"Discovery_interv") r->setDiscovery_interv(toInt32(v));
        else if (n == u"RDMoption") r->setRDMoption(toByte(v));
    }
}

void applyQuennic(Quennic *q, const QXmlStreamAttributes &attrs, const Context &ctx)
{
    for (const QXmlStreamAttribute &a : attrs)
        applyQuennicKey(q, a.name(), a.value(), ctx);
}

void applyQuennic3(Quennic3 *q, const QXmlStreamAttributes &attrs, const Context &ctx)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"MAC2") { if (!ctx.keepIdentity) q->setMAC2(str(v)); }
        else if (n == u"Netmedia") q->setNetmedia(str(v));
        else if (n == u"EncoderInvert") q->setEncoderInvert(toSignedFlag(v));
        else if (n == u"DisplayRotate") q->setDisplayRotate(toSignedFlag(v));
        else if (n == u"TFTP") q->setTFTP(toSignedFlag(v));
    }
}

void applyQuennicPSU(QuennicPSU *q, const QXmlStreamAttributes &attrs, const Context &ctx)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (applyQuennicKey(q, n, v, ctx)) continue;
        if (n == u"Voltage_In1") q->setVoltage_In1(toFloat(v));
        else if (n == u"Voltage_In2") q->setVoltage_In2(toFloat(v));
        else if (n == u"Temp_Warn") q->setTemp_Warn(toInt32(v));
        else if (n == u"Temp_Shut") q->setTemp_Shut(toInt32(v));
        else if (n == u"Overload_Shuttime") q->setOverload_Shuttime(toFloat(v));
    }
}

void applyPSU(PSUSetup *p, const QXmlStreamAttributes &attrs)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"Max_Current") p->setMax_Current(toFloat(v));
        else if (n == u"Ctrlmode") p->setCtrlmode(toByte(v));
        else if (n == u"Channel") p->setChannel(toInt32(v));
        else if (n == u"Sec_voltage") p->setSec_voltage(toFloat(v));
        else if (n == u"Current_PSU") p->setCurrent_PSU(toFloat(v));
    }
}

void applyDravin(Dravin *q, const QXmlStreamAttributes &attrs, const Context &ctx)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (applyQuennicKey(q, n, v, ctx)) continue;
        if (n == u"Demo") q->setDemo(toFlag(v));
        else if (n == u"Freq_Adjust") q->setFreq_Adjust(toFlag(v));
        else if (n == u"Join_Setting") q->setJoin_Setting(toFlag(v));
        else if (n == u"Join_DMX") q->setJoin_DMX(toFlag(v));
        else if (n == u"Offset") q->setOffset(toFlag(v));
        else if (n == u"Temp_Warn") q->setTemp_Warn(toInt32(v));
        else if (n == u"Temp_Shut") q->setTemp_Shut(toInt32(v));
        else if (n == u"Dim_type") q->setDim_type(str(v));
        else if (n == u"Phase_con1") q->setPhase_con1(toWord(v));
        else if (n == u"Phase_con2") q->setPhase_con2(toWord(v));
        else if (n == u"Phase_con3") q->setPhase_con3(toWord(v));
        else if (n == u"Voltage_calib1") q->setVoltage_calib1(toInt32(v));
        else if (n == u"Voltage_calib2") q->setVoltage_calib2(toInt32(v));
        else if (n == u"Voltage_calib3") q->setVoltage_calib3(toInt32(v));
        else if (n == u"Voltage_nom") q->setVoltage_nom(toInt32(v));
        else if (n == u"Max_Current1") q->setMax_Current1(toInt32(v));
        else if (n == u"Max_Current2") q->setMax_Current2(toInt32(v));
        else if (n == u"Max_Current3") q->setMax_Current3(toInt32(v));
        else if (n == u"Max_Current") q->setMax_Current(toInt32(v));
        else if (n == u"Failmask") q->setFailmask(toByte(v));
        else if (n == u"Failinvert") q->setFailinvert(toByte(v));
        else if (n == u"Max_CurPerCube") q->setMax_CurPerCube(toInt32(v));
        else if (n == u"Bypass_Time") q->setBypass_Time(toInt32(v));
        else if (n == u"Bypass_lvl") q->setBypass_lvl(toInt32(v));
        else if (n == u"Sync_Time") q->setSync_Time(toInt32(v));
        else if (n == u"Jit_Time") q->setJit_Time(toInt32(v));
        else if (n == u"Fan_Control") q->setFan_Control(str(v));
        else if (n == u"Voltage_Now1") q->setVoltage_Now1(toFloat(v));
        else if (n == u"Voltage_Now2") q->setVoltage_Now2(toFloat(v));
        else if (n == u"Voltage_Now3") q->setVoltage_Now3(toFloat(v));
        else if (n == u"Freq_Now1") q->setFreq_Now1(toFloat(v));
        else if (n == u"Freq_Now2") q->setFreq_Now2(toFloat(v));
        else if (n == u"Freq_Now3") q->setFreq_Now3(toFloat(v));
        else if (n == u"Current_NowAll") q->setCurrent_NowAll(toFloat(v));
    }
}

void applyDimmer(DimmerSetup *s, const QXmlStreamAttributes &attrs)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"DMX_Addr") s->setDMX_Addr(toInt32(v));
        else if (n == u"Mode_Dim") s->setMode_Dim(toFlag(v));
        else if (n == u"Dim_Curve") s->setDim_Curve(str(v));
        else if (n == u"Backup_Lvl") s->setBackup_Lvl(toInt32(v));
        else if (n == u"Manual_Lvl") s->setManual_Lvl(toInt32(v));
        else if (n == u"Flag16Bit") s->setFlag16Bit(toFlag(v));
        else if (n == u"Baseload") s->setBaseload(toFlag(v));
        else if (n == u"Bypass") s->setBypass(toFlag(v));
        else if (n == u"Priority") s->setPriority(toFlag(v));
        else if (n == u"Min_Lvl") s->setMin_Lvl(toInt32(v));
        else if (n == u"Max_Lvl") s->setMax_Lvl(toInt32(v));
        else if (n == u"Fade_In") s->setFade_In(str(v));
        else if (n == u"Fade_Out") s->setFade_Out(str(v));
        else if (n == u"Dimctrl_msg") s->setDimctrl_msg(toByte(v));
        else if (n == u"Dimctrl_fail") s->setDimctrl_fail(toByte(v));
        else if (n == u"PWM") s->setPWM(toInt32(v));
        else if (n == u"Switch_Lvl") s->setSwitch_Lvl(toInt32(v));
        else if (n == u"IOffset") s->setIOffset(toInt32(v));
        else if (n == u"Cur_Reduct") s->setCur_Reduct(toInt32(v));
        else if (n == u"Cubetemp") s->setCubetemp(toFloat(v));
        else if (n == u"Current_Out") s->setCurrent_Out(toInt32(v));
    }
}

void applyRelay(RelaySetup *s, const QXmlStreamAttributes &attrs)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"DMX_Addr") s->setDMX_Addr(toInt32(v));
        else if (n == u"Switch_Lvl") s->setSwitch_Lvl(toInt32(v));
        else if (n == u"Backup_Lvl") s->setBackup_Lvl(toFlag(v));
        else if (n == u"Manual_Lvl") s->setManual_Lvl(toFlag(v));
        else if (n == u"Max_Current") s->setMax_Current(toFloat(v));
        else if (n == u"Out_Current") s->setOut_Current(toFloat(v));
        else if (n == u"Flag16Bit") s->setFlag16Bit(toFlag(v));
        else if (n == u"Dimctrl_Fail") s->setDimctrl_Fail(str(v));
    }
}

void applyQuennicRM(QuennicRM *q, const QXmlStreamAttributes &attrs)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (applyRailPortTableKey(q, n, v))
            continue;
        if (n == u"Ranging") q->setRanging(toFlag(v));
        else if (n == u"Dev_Profile") q->setDev_Profile(str(v));
        else if (n == u"Front_LED") q->setFront_LED(toFlag(v));
        else if (n == u"Beep") q->setBeep(toFlag(v));
        else if (n == u"Def_Screen") q->setDef_Screen(str(v));
    }
}

void applyBrontel(Brontel *b, const QXmlStreamAttributes &attrs)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (applyRailPortTableKey(b, n, v))
            continue;
        if (n == u"Ranging") b->setRanging(toFlag(v));
        else if (n == u"Beep") b->setBeep(toFlag(v));
        else if (n == u"Break") b->setBreak(toInt32(v));
        else if (n == u"MAB") b->setMAB(toInt32(v));
        else if (n == u"DMX_Frames") b->setDMX_Frames(toInt32(v));
        else if (n == u"Filter") b->setFilter(str(v));
        else if (n == u"Timeouts") b->setTimeouts(fromBase64(v));
        else if (n == u"BL_remote") b->setBL_remote(toByte(v));
        else if (n == u"RemoteIP") b->setRemoteIP(str(v));
        else if (n == u"RemoteTimeout") b->setRemoteTimeout(toByte(v));
        else if (n == u"PB_Address") b->setPB_Address(toInt32(v));
        else if (n == u"PB_Buffermode") b->setPB_Buffermode(toFlag(v));
        else if (n == u"SLMode") b->setSLMode(str(v));
        else if (n == u"SLXSavebuffer") b->setSLXSavebuffer(str(v));
        else if (n == u"SLXOutbuffer") b->setSLXOutbuffer(toByte(v));
        else if (n == u"SLXTime_In") b->setSLXTime_In(toInt32(v));
        else if (n == u"SLXTime_Out") b->setSLXTime_Out(toInt32(v));
        else if (n == u"SLXDimTime_In") b->setSLXDimTime_In(toInt32(v));
        else if (n == u"SLXDimTime_Out") b->setSLXDimTime_Out(toInt32(v));
        else if (n == u"SLXDim_Timeout") b->setSLXDim_Timeout(str(v));
        else if (n == u"SLXDimmode") b->setSLXDimmode(toFlag(v));
        else if (n == u"SLXPageTimeout") b->setSLXPageTimeout(str(v));
        else if (n == u"Port6Termination") b->setPort6Termination(toFlag(v));
        else if (n == u"Port7Termination") b->setPort7Termination(toFlag(v));
        else if (n == u"StaticFilter") b->setStaticFilter(toFlag(v));
    }
}

void applySolvane(Solvane *s, const QXmlStreamAttributes &attrs)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (applyPortNodeKey(s, n, v)) continue;
        if (n == u"DMX_len") s->setDMX_len(toInt32(v));
        else if (n == u"DMX_frames") s->setDMX_frames(toInt32(v));
    }
}

void applyOstavi(Ostavi *o, const QXmlStreamAttributes &attrs)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (applyPortNodeKey(o, n, v)) continue;
        if (n == u"Demo") o->setDemo(toSignedFlag(v));
        else if (n == u"LED_linear") o->setLED_linear(toSignedFlag(v));
        else if (n == u"LED_sync") o->setLED_sync(toSignedFlag(v));
        else if (n == u"Akku") o->setAkku(str(v));
    }
}

void applyCaldrix(Caldrix *c, const QXmlStreamAttributes &attrs, const Context &ctx)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"FrontLED") c->setFrontLED(toFlag(v));
        else if (n == u"RemoteIP") { if (!ctx.import || ctx.replaceIP) c->setRemoteIP(str(v)); }
        else if (n == u"RemoteTimeout") c->setRemoteTimeout(toInt32(v));
        else if (n == u"CX_remote") c->setCX_remote(toFlag(v));
        else if (n == u"MAnetRemote") c->setMAnetRemote(toFlag(v));
        else if (n == u"Ranging") c->setRanging(toFlag(v));
        else if (n == u"Demo") c->setDemo(toFlag(v));
        else if (n == u"ProfibusMaster") c->setProfibusMaster(toInt32(v));
        else if (n == u"Baud") c->setBaud(str(v));
        else if (n == u"TSL") c->setTSL(toInt32(v));
        else if (n == u"Min_Tsdr") c->setMin_Tsdr(toInt32(v));
        else if (n == u"Max_Tsdr") c->setMax_Tsdr(toInt32(v));
        else if (n == u"Tquiet") c->setTquiet(toInt32(v));
        else if (n == u"Tset") c->setTset(toInt32(v));
        else if (n == u"TargetRotationTime") c->setTargetRotationTime(toInt32(v));
        else if (n == u"GAP") c->setGAP(toInt32(v));
        else if (n == u"HighestStation") c->setHighestStation(toInt32(v));
        else if (n == u"MaxRetries") c->setMaxRetries(toInt32(v));
        else if (n == u"BP_Flag") c->setBP_Flag(toFlag(v));
        else if (n == u"MinSlaveInterval") c->setMinSlaveInterval(toInt32(v));
        else if (n == u"PollTimeout") c->setPollTimeout(toInt32(v));
        else if (n == u"DataControlTime") c->setDataControlTime(toInt32(v));
        else if (n == u"WatchdogTime") c->setWatchdogTime(toInt32(v));
        else if (n == u"SlaveCount") c->setSlaveCount(toInt32(v));
        else if (n == u"Yoke_Start") c->setYoke_Start(toInt32(v));
        else if (n == u"Yoke_Axis") c->setYoke_Axis(toInt32(v));
        else if (n == u"DMX_Start") c->setDMX_Start(toInt32(v));
        else if (n == u"DMX_Channel") c->setDMX_Channel(toInt32(v));
        else if (n == u"ControlMask") c->setControlMask(toWord(v));
        else if (n == u"MA_Buffer") c->setMA_Buffer(toInt32(v));
        else if (n == u"MA_TriggerSend") c->setMA_TriggerSend(toInt32(v));
        else if (n == u"MA_TriggerRec") c->setMA_TriggerRec(toInt32(v));
    }
}

void applyPort(PortConfig *p, const QXmlStreamAttributes &attrs, const PortRules &rules)
{
    const bool fileRules = rules.importRules && !rules.buffer;
    const bool midFirmware = FirmwareVersion::fromFloat(rules.firmware).between(2, 0, 3, 0);
    bool mergeTaken = false;
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"Port_Conf") p->setPort_Conf(toByte(v));
        else if (n == u"In_Timeout") p->setIn_Timeout(toInt32(v));
        else if (n == u"Out_Timeout") p->setOut_Timeout(toInt32(v));
        else if (n == u"TX_Mode") p->setTX_Mode(toByte(v));
        else if (n == u"Mergemode") {
            // Files of firmware 2.x carry the newer merge setting here.
            const uint m = toUInt(v);
            if (fileRules && midFirmware && m != 0) {
                p->setMergev2(m <= 0x1FFF ? qint32(m) : qint32((m & ~0xE000u) | 0x10000u));
                mergeTaken = true;
            } else {
                p->setMergemode(toWord(v));
            }
        }
        else if (n == u"RX_Sub") p->setRX_Sub(toInt32(v));
        else if (n == u"RX_Uni") p->setRX_Uni(toInt32(v));
        else if (n == u"TX_Sub") p->setTX_Sub(toInt32(v));
        else if (n == u"TX_Uni") p->setTX_Uni(toInt32(v));
        else if (n == u"Break") p->setBreak(str(v));
        else if (n == u"MAB") p->setMAB(str(v));
        else if (n == u"MBB") { if (!rules.buffer) p->setMBB(str(v)); }
        else if (n == u"Prot_len") p->setProt_len(toInt32(v));
        else if (n == u"Prot_stretch") { if (!rules.buffer) p->setProt_stretch(str(v)); }
        else if (n == u"DMX_startcode") p->setDMX_startcode(toByte(v));
        else if (n == u"rdm") p->setrdm(toFlag(v));
        else if (n == u"rdm_disc") p->setrdm_disc(toFlag(v));
        else if (n == u"Priority") p->setPriority(toWord(v));
        else if (n == u"RX_Mode") p->setRX_Mode(toByte(v));
        else if (n == u"Universes") {
            if (rules.buffer)
                continue;
            if (fileRules && midFirmware && v.isEmpty()) {
                // An empty list of a 2.x file: the receive universe first.
                QByteArray u(32, '\0');
                const int rx = p->getRX_Uni();
                if (rx > 0) {
                    u[0] = char((rx >> 8) & 0xFF);
                    u[1] = char(rx & 0xFF);
                }
                p->setUniverses(u);
            } else {
                p->setUniverses(fromBase64(v));
            }
        }
        else if (n == u"Mergev2") { if (!mergeTaken) p->setMergev2(toInt32(v)); }
        else if (n == u"Patchflags") p->setPatchflags(toInt32(v));
        else if (n == u"DMXInPriority") p->setDMXInPriority(toByte(v));
    }
}

bool applyElement(Device *d, QStringView name, const QXmlStreamAttributes &attrs, const Context &ctx,
                  QList<Part> *taken)
{
    bool applied = false;
    using K = Part::Kind;
    // Each part applied, records by the number the element names.
    auto apply = [&](K kind, auto *target, auto fn) {
        if (target) {
            fn(target);
            applied = true;
            const bool record = kind != K::Device && kind != K::Network && kind != K::Rdm && kind != K::Product;
            if (taken)
                taken->append({kind, record ? recordNumber(name) : 0});
        }
    };
    if (name == u"Device")
        apply(K::Device, d, [&](Device *t) { applyDevice(t, attrs, ctx); });
    if (name == u"NetworkNode")
        apply(K::Network, qobject_cast<NetworkNode *>(d), [&](NetworkNode *n) { applyNetworkNode(n, attrs, ctx, nullptr); });
    if (name == u"RDMDevice")
        apply(K::Rdm, qobject_cast<RDMDevice *>(d), [&](RDMDevice *r) { applyRDMDevice(r, attrs); });
    if (name == u"Quennic")
        apply(K::Product, qobject_cast<Quennic *>(d), [&](Quennic *q) { applyQuennic(q, attrs, ctx); });
    if (name == u"Quennic3")
        apply(K::Product, qobject_cast<Quennic3 *>(d), [&](Quennic3 *q) { applyQuennic3(q, attrs, ctx); });
    if (name == u"QuennicPSU")
        apply(K::Product, qobject_cast<QuennicPSU *>(d), [&](QuennicPSU *q) { applyQuennicPSU(q, attrs, ctx); });
    if (name == u"PSU1" || name == u"PSU2" || name == u"PSU3" || name == u"PSU4") {
        if (auto *q = qobject_cast<QuennicPSU *>(d)) {
            PSUSetup *outputs[] = {q->getPSU1(), q->getPSU2(), q->getPSU3(), q->getPSU4()};
            const int output = name.back().unicode() - u'1';
            if (outputs[output]) {
                applyPSU(outputs[output], attrs);
                applied = true;
                if (taken)
                    taken->append({K::PsuOutput, output + 1});
            }
        }
    }
    if (name == u"DravinCPU")
        apply(K::Product, qobject_cast<Dravin *>(d), [&](Dravin *q) { applyDravin(q, attrs, ctx); });
    if (name.contains(u"DimmerSetup") || name.contains(u"RelaySetup")) {
        if (auto *q = qobject_cast<Dravin *>(d)) {
            if (!name.contains(u"Relay"))
                apply(K::DimmerChannel, recordAt(q->getDimmerSetup(), name), [&](DimmerSetup *s) { applyDimmer(s, attrs); });
            else if (name.contains(u"Opt"))
                apply(K::OptionRelay, recordAt(q->getOptRelaySetup(), name), [&](RelaySetup *s) { applyRelay(s, attrs); });
            else
                apply(K::Relay, recordAt(q->getRelaySetup(), name), [&](RelaySetup *s) { applyRelay(s, attrs); });
        }
    }
    // The universes in use are listed from the ports: they stay with them.
    const auto withoutPortLists = [&ctx](const QXmlStreamAttributes &all) {
        if (!ctx.leavePorts && !ctx.leaveFilter)
            return all;
        QXmlStreamAttributes kept;
        for (const QXmlStreamAttribute &a : all) {
            const bool portList = a.name() == u"Universetable" || a.name() == u"Universeindex";
            if ((!ctx.leavePorts || !portList) && (!ctx.leaveFilter || a.name() != u"Filter"))
                kept.append(a);
        }
        return kept;
    };
    if (name == u"QuennicRM")
        apply(K::Product, qobject_cast<QuennicRM *>(d), [&](QuennicRM *q) { applyQuennicRM(q, withoutPortLists(attrs)); });
    if (name == u"Brontel")
        apply(K::Product, qobject_cast<Brontel *>(d), [&](Brontel *b) { applyBrontel(b, withoutPortLists(attrs)); });
    if (name == u"Solvane")
        apply(K::Product, qobject_cast<Solvane *>(d), [&](Solvane *s) { applySolvane(s, attrs); });
    if (name == u"Ostavi")
        apply(K::Product, qobject_cast<Ostavi *>(d), [&](Ostavi *o) { applyOstavi(o, attrs); });
    if (name == u"Caldrix")
        apply(K::Product, qobject_cast<Caldrix *>(d), [&](Caldrix *c) { applyCaldrix(c, attrs, ctx); });
    if (name.contains(u"PortConfig") && !ctx.leavePorts) {
        PortRules rules;
        rules.importRules = ctx.import;
        rules.firmware = d->getFirmware_vers();
        apply(K::Port, recordAt(portRecords(d), name), [&](PortConfig *p) { applyPort(p, attrs, rules); });
    }
    if (auto *c = qobject_cast<Caldrix *>(d)) {
        PortRules buffer;
        buffer.buffer = true;
        if (name.contains(u"Buffer"))
            apply(K::Buffer, recordAt(c->getBuffer(), name), [&](PortConfig *p) { applyPort(p, attrs, buffer); });
        if (name.contains(u"ParameterSet"))
            apply(K::ParameterSet, recordAt(c->getParameterSet(), name), [&](ParameterSet *s) { applyParameterSet(s, attrs); });
        if (name.contains(u"PatchDevice"))
            apply(K::PatchDevice, recordAt(c->getPatchDevice(), name), [&](PatchDevice *p) { applyPatchDevice(p, attrs); });
    }
    return applied;
}

QList<PortConfig *> portRecords(Device *d)
{
    const QString p = d->getProduct_type();
    if (ProductTable::family(p) == ProductTable::Family::RailMount) {
        if (auto *q = qobject_cast<QuennicRM *>(d))
            return q->getPortConfig();
    } else if (ProductTable::family(p) == ProductTable::Family::Quennic) {
        if (auto *q = qobject_cast<Quennic3 *>(d))
            return q->getPortConfig();
    } else if (auto *q = qobject_cast<Brontel *>(d)) {
        return q->getPortConfig();
    }
    return {};
}

void applyParameterSet(ParameterSet *s, const QXmlStreamAttributes &attrs)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"Name") s->setName(str(v));
        else if (n == u"DMXCount") s->setDMXCount(toInt32(v));
        else if (n == u"ParameterBytes") s->setParameterBytes(fromBase64(v));
    }
}

void applyPatchDevice(PatchDevice *p, const QXmlStreamAttributes &attrs)
{
    for (const QXmlStreamAttribute &a : attrs) {
        const QStringView n = a.name();
        const QStringView v = a.value();
        if (n == u"Param_Set") p->setParam_Set(toInt32(v));
        else if (n == u"YokeBuffer") p->setYokeBuffer(toInt32(v));
        else if (n == u"YokeStartAddress") p->setYokeStartAddress(toInt32(v));
        else if (n == u"ExtraCh_Buffer") p->setExtraCh_Buffer(toInt32(v));
        else if (n == u"ExtraChannelStart") p->setExtraChannelStart(toInt32(v));
        else if (n == u"ExtraChannelCount") p->setExtraChannelCount(toInt32(v));
        else if (n == u"TelescopeNumber") p->setTelescopeNumber(toInt32(v));
        else if (n == u"TelescopeDiag") p->setTelescopeDiag(str(v));
        else if (n == u"IO_Type") p->setIO_Type(toInt32(v));
    }
}

} // namespace ElementRules
