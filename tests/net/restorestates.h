#pragma once

#include "sim/quvvariants.h"
#include "sim/replystates.h"
#include "sim/simdevice.h"

#include <QDateTime>
#include <QHostAddress>

// States of one simulated device for the restore round trips: a device of
// any family with the replies it sends, and the same device moved to other
// settings (its identity, hardware, firmware and measured values kept).
namespace RestoreStates {

// Which ports a simulated gateway's firmware keeps where, by the byte
// tables: the restore round trips and the property sweep judge by these.
inline bool laterGateway(const SimQuvState &s)
{
    return s.product == SimProduct::Brontel && (s.softwareVer.contains("Brontel2") || s.softwareVer.contains("Brontel3"));
}

// The family a state is of: its product, and for the gateways the
// generation its software text names.
inline SimVariants::Family familyOf(const SimQuvState &s)
{
    using Family = SimVariants::Family;
    switch (s.product) {
    case SimProduct::Quennic: return Family::Quennic;
    case SimProduct::Quennic3: return Family::Quennic3;
    case SimProduct::QuennicPSU: return Family::QuennicPSU;
    case SimProduct::Dravin: return Family::Dravin;
    case SimProduct::Solvane: return Family::Solvane;
    case SimProduct::Ostavi: return Family::Ostavi;
    case SimProduct::QuennicRM: return Family::QuennicRM;
    case SimProduct::Caldrix: return Family::Caldrix;
    case SimProduct::Brontel:
        return s.softwareVer.contains("Brontel3") ? Family::Brontel3
             : s.softwareVer.contains("Brontel2") ? Family::Brontel2
                                                  : Family::Brontel1;
    }
    return Family::Quennic;
}

// The first gateway whose ports the program reads from its full reply's
// zone: its software text is the first gateway's, no "rtems", and its
// firmware not between 2.0 and 3.0.
inline bool firstGatewayZone(const SimQuvState &s)
{
    return s.product == SimProduct::Brontel && !s.softwareVer.contains("Brontel2")
        && !s.softwareVer.contains("Brontel3") && !s.systemVersion.contains("rtems")
        && !(s.versionHi == 2 && s.versionLo > 0);
}

// A gateway whose port reply the program reads (and whose port packet it
// sends): one with the operating-system marker or the second generation's
// software text.
inline bool portReplyRead(const SimQuvState &s)
{
    return s.systemVersion.contains("rtems") || s.softwareVer.contains("Brontel2");
}

// Whether the device's firmware takes no port records (the port packet's
// header alone): a rail-mount node at 1.00 to 1.12 and 3.00 to 3.12, a
// gateway from 3.0, and a first gateway with the marker at 1.00 to 1.12.
// The first gateway whose ports travel in its settings zone takes them there.
inline bool takesNoPortRecords(const SimQuvState &s)
{
    const bool recordsFirmware = s.versionHi == 2 || s.versionLo > 12;
    if (s.product == SimProduct::QuennicRM)
        return !recordsFirmware;
    if (s.product == SimProduct::Brontel && !firstGatewayZone(s))
        return s.versionHi >= 3 || !(recordsFirmware || laterGateway(s));
    return false;
}

// The long name as the maker's devices keep it after a rename: the name
// padded with blanks, "#$" and the location, 63 bytes in all.
inline QByteArray namesField(const QByteArray &name, const QByteArray &location)
{
    return name.leftJustified(61 - location.size(), ' ') + "#$" + location;
}

// A device reporting `quv`, with the product replies of its family drawn
// from `seed`: the ports of the rail-mount node, the third-generation
// four-port node and the gateways that report them, the dimmer's and the
// rail controller's settings.
inline SimDeviceState deviceOf(const SimQuvState &quv, int seed, const QHostAddress &address)
{
    SimDeviceState s;
    s.address = address;
    s.oem = SimQuvReply::oemCode(quv.product);
    s.mac = QByteArray::fromHex("020000000101");
    s.shortName = "Gesichert";
    s.longName = namesField("Buehne links", "Halle 1");
    s.quv = quv;
    s.versionHi = quv.versionHi;
    s.versionLo = quv.versionLo;
    s.revision = SimQuvReply::revision(quv.product);
    s.quvReplyLength = SimVariants::replyLength(quv);
    s.pollAnswers = {SimReplyKind::ArtPollReply, SimReplyKind::QuvState, SimReplyKind::QuvReply};
    switch (quv.product) {
    case SimProduct::QuennicRM:
        // One PIN in two fields: the number is the text's value.
        s.quv.pinNumber = quint16(quv.pinText.toUInt());
        s.reportPorts(seed);
        break;
    case SimProduct::Dravin:
        s.dimmer = SimReplyStates::dimmer(seed);
        s.pollAnswers.append(SimReplyKind::DimReply);
        break;
    case SimProduct::Caldrix:
        s.controller = SimReplyStates::controller(seed);
        s.pollAnswers.append(SimReplyKind::CxReply);
        break;
    default:
        s.reportPorts(seed);
        break;
    }
    return s;
}

// A first gateway (its software text "1.xx Brontel") whose firmware is
// `hi`.`lo`, without the operating-system marker: at 2.x the program reads
// none of its ports. The flag layout goes with the firmware.
inline SimQuvState firstGatewayAt(SimQuvState s, int hi, int lo)
{
    s.versionHi = quint8(hi);
    s.versionLo = quint8(lo);
    s.systemVersion = "QUV-OS 7.2";
    s.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(s.product, s.versionHi, s.versionLo);
    if (!s.ftpFlagLayout)
        s.ftp = false;
    return s;
}

// The state of the named variant (none of that name: a default state).
inline SimQuvState variantState(const char *name)
{
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.name == name)
            return v.state;
    }
    return {};
}

// The same device after a firmware update: its version, software text and
// date (in `year`) as given, and the flag layout, reply length and
// port-record layout of that firmware. Its settings stay.
inline SimDeviceState atFirmware(SimDeviceState s, int hi, int lo, const QByteArray &software, int year)
{
    SimQuvState &q = s.quv;
    q.versionHi = quint8(hi);
    q.versionLo = quint8(lo);
    s.versionHi = quint8(hi);
    s.versionLo = quint8(lo);
    q.softwareVer = software;
    q.softwareDate = QDateTime(QDate(year, 5, 4), QTime(9, 30));
    q.ftpFlagLayout = SimVariants::ftpLayoutByFirmware(q.product, q.versionHi, q.versionLo);
    if (!q.ftpFlagLayout)
        q.ftp = false;
    s.quvReplyLength = SimVariants::replyLength(q);
    if (s.pollAnswers.contains(SimReplyKind::QnrmReply))
        s.qnrmLayout = q.product == SimProduct::Quennic3 || hi == 2 ? 17 : 16;
    return s;
}

// The same device in another state: every setting of `drawn`, with the
// identity, hardware, firmware and measured values of `saved`.
inline SimDeviceState movedTo(const SimDeviceState &saved, SimQuvState drawn, int seed)
{
    const SimQuvState &a = saved.quv;
    SimQuvState &b = drawn;
    b.versionHi = a.versionHi;
    b.versionLo = a.versionLo;
    b.firmwareBuild = a.firmwareBuild;
    b.softwareVer = a.softwareVer;
    b.softwareDate = a.softwareDate;
    b.systemVersion = a.systemVersion;
    b.ftpFlagLayout = a.ftpFlagLayout;
    if (!b.ftpFlagLayout)
        b.ftp = false;
    b.cpuBoard = a.cpuBoard;
    b.cpuMaker = a.cpuMaker;
    b.serial = a.serial;
    b.partNr = a.partNr;
    b.prodDate = a.prodDate;
    b.repDate = a.repDate;
    b.boardVers = a.boardVers;
    b.mac2 = a.mac2;
    b.buildTime = a.buildTime;
    b.xprDate = a.xprDate;
    b.ram = a.ram;
    b.flash = a.flash;
    b.eeprom = a.eeprom;
    b.uptime = a.uptime;
    b.powerOn = a.powerOn;
    b.failStart = a.failStart;
    b.voltage = a.voltage;
    b.battery = a.battery;
    b.cpuTemp = a.cpuTemp;
    b.boardTemp = a.boardTemp;
    b.components = a.components;
    b.progSize = a.progSize;
    b.memUsed = a.memUsed;
    b.memFree = a.memFree;
    b.counters = a.counters;
    b.link = a.link;
    b.linkFullDuplex = a.linkFullDuplex;
    b.link100 = a.link100;
    b.link0 = a.link0;
    b.link1 = a.link1;
    b.batteryCode = a.batteryCode;
    b.voltageIn2 = a.voltageIn2;
    for (size_t i = 0; i < b.psu.size(); ++i) {
        b.psu[i].status = a.psu[i].status;
        b.psu[i].secVoltage = a.psu[i].secVoltage;
        b.psu[i].current = a.psu[i].current;
    }
    b.stateLayout = a.stateLayout;
    b.portStates = a.portStates;
    // The reply's form follows the software date: one domain text in the
    // short form.
    if (SimVariants::replyLength(b) != SimQuvReply::LongLength) {
        b.domain = b.domain.left(64);
        b.domain2.clear();
    }
    SimDeviceState later = deviceOf(b, seed, saved.address);
    later.mac = saved.mac;
    later.shortName = "Spaeter";
    later.longName = namesField("Anderswo", "Lager");
    // The dimmer's mains measurements stay the device's.
    const DravinFields &m = saved.dimmer;
    later.dimmer.setVoltage_Now1(m.getVoltage_Now1());
    later.dimmer.setVoltage_Now2(m.getVoltage_Now2());
    later.dimmer.setVoltage_Now3(m.getVoltage_Now3());
    later.dimmer.setFreq_Now1(m.getFreq_Now1());
    later.dimmer.setFreq_Now2(m.getFreq_Now2());
    later.dimmer.setFreq_Now3(m.getFreq_Now3());
    later.dimmer.setCurrent_NowAll(m.getCurrent_NowAll());
    for (qsizetype i = 0; i < m.getDimmerSetup().size() && i < later.dimmer.getDimmerSetup().size(); ++i) {
        later.dimmer.getDimmerSetup().at(i)->setCubetemp(m.getDimmerSetup().at(i)->getCubetemp());
        later.dimmer.getDimmerSetup().at(i)->setCurrent_Out(m.getDimmerSetup().at(i)->getCurrent_Out());
    }
    for (qsizetype i = 0; i < m.getRelaySetup().size() && i < later.dimmer.getRelaySetup().size(); ++i)
        later.dimmer.getRelaySetup().at(i)->setOut_Current(m.getRelaySetup().at(i)->getOut_Current());
    for (qsizetype i = 0; i < m.getOptRelaySetup().size() && i < later.dimmer.getOptRelaySetup().size(); ++i)
        later.dimmer.getOptRelaySetup().at(i)->setOut_Current(m.getOptRelaySetup().at(i)->getOut_Current());
    return later;
}

// A dimmer with joined channels follows channel 1: its address alone (the
// others 0) and, with the settings joined, channel 1's settings everywhere.
inline void followJoin(SimDeviceState &e)
{
    if (e.quv.product != SimProduct::Dravin || (!e.quv.joinDmx && !e.quv.joinSetting))
        return;
    const QList<DimmerSetup *> dims = e.dimmer.getDimmerSetup();
    const QList<RelaySetup *> relays = e.dimmer.getRelaySetup();
    for (qsizetype j = 1; j < dims.size() && j < relays.size(); ++j) {
        dims[j]->setDMX_Addr(0);
        relays[j]->setDMX_Addr(0);
        if (!e.quv.joinSetting)
            continue;
        const DimmerSetup &d = *dims[0];
        dims[j]->setMode_Dim(d.getMode_Dim());
        dims[j]->setDim_Curve(d.getDim_Curve());
        dims[j]->setSwitch_Lvl(d.getSwitch_Lvl());
        dims[j]->setMin_Lvl(d.getMin_Lvl());
        dims[j]->setMax_Lvl(d.getMax_Lvl());
        dims[j]->setFade_In(d.getFade_In());
        dims[j]->setFade_Out(d.getFade_Out());
        dims[j]->setBackup_Lvl(d.getBackup_Lvl());
        dims[j]->setManual_Lvl(d.getManual_Lvl());
        dims[j]->setBaseload(d.getBaseload());
        dims[j]->setBypass(d.getBypass());
        dims[j]->setPriority(d.getPriority());
        dims[j]->setFlag16Bit(d.getFlag16Bit());
        relays[j]->setSwitch_Lvl(relays[0]->getSwitch_Lvl());
        relays[j]->setBackup_Lvl(relays[0]->getBackup_Lvl());
    }
}

// The four-port families: their output table's priority words (bytes 8-9
// of each block) are set by no control, so a file brings them back to no
// device; it keeps its own (`later`'s).
inline bool fourPortTables(const SimQuvState &s)
{
    switch (s.product) {
    case SimProduct::Quennic:
    case SimProduct::Quennic3:
    case SimProduct::QuennicPSU:
    case SimProduct::Dravin:
    case SimProduct::Solvane:
    case SimProduct::Ostavi:
        return true;
    default:
        return false;
    }
}

inline void keepOutputPriorities(SimDeviceState &e, const SimDeviceState &later)
{
    if (!fourPortTables(e.quv))
        return;
    for (int at = 8; at + 1 < e.quv.portsOut.size() && at + 1 < later.quv.portsOut.size(); at += 10) {
        e.quv.portsOut[at] = later.quv.portsOut[at];
        e.quv.portsOut[at + 1] = later.quv.portsOut[at + 1];
    }
}

} // namespace RestoreStates
