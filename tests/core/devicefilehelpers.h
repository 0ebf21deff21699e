/*
 * Supplies device tests with the two ends of a save and load comparison: an object filled with
 * telling values, and the steps that turn it into what a reader should give back. A device starts
 * in fresh, is filled by marked and becomes bytes through written. The expected object is then
 * changed in place: dropUnsaved takes values back from the object the reader filled, while
 * keepOutputPriorities and keepGreyedControls take them from the device a file is laid over.
 * Expected and source object must be of the same class, since the source's casts are mostly used
 * without a null check. No state is shared beyond two constant tables.
 */
#pragma once

// Devices for the device-file tests: every product class marked in every
// level and record, with values above 127 in every byte field, and the
// fields that the file formats leave out put back to what a fresh object
// holds, so loaded and expected objects compare field by field.

#include "devicehelpers.h"
#include "files/core/devicefilewriter.h"
#include "model/devices/products.h"
#include "model/wire/settingslayout.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace DeviceFileHelpers {

// These strings are the keys of productOf and the names fresh hands to DeviceHelpers::make, so a
// new class needs an entry in both tables. The list is static, so the returned reference stays
// valid.
inline const QStringList &productClasses()
{
    static const QStringList names = {
        QStringLiteral("Quennic"), QStringLiteral("Quennic3"), QStringLiteral("QuennicPSU"),
        QStringLiteral("Dravin"), QStringLiteral("Solvane"), QStringLiteral("Ostavi"),
        QStringLiteral("QuennicRM"), QStringLiteral("Brontel"), QStringLiteral("Caldrix"),
    };
    return names;
}

// Quennic and Quennic3 give the same product, so the way back from product to class is not unique.
// A class outside the map gives an empty string, not an error.
inline QString productOf(const QString &cls)
{
    static const QHash<QString, QString> map = {
        {QStringLiteral("Quennic"), QStringLiteral("OemQuennic")},
        {QStringLiteral("Quennic3"), QStringLiteral("OemQuennic")},
        {QStringLiteral("QuennicPSU"), QStringLiteral("OemQuennicPsu")},
        {QStringLiteral("Dravin"), QStringLiteral("OemQuvDravin")},
        {QStringLiteral("Solvane"), QStringLiteral("OemSolvane")},
        {QStringLiteral("Ostavi"), QStringLiteral("OemOstavix")},
        {QStringLiteral("QuennicRM"), QStringLiteral("OemZunTrelvonet")},
        {QStringLiteral("Brontel"), QStringLiteral("OemQuvBrontel")},
        {QStringLiteral("Caldrix"), QStringLiteral("OemQuvCaldrix")},
    };
    return map.value(cls);
}

// A fresh object of the class as discovery leaves it before any file.
inline Device *fresh(const QString &cls)
{
    Device *d = DeviceHelpers::make(cls);
    d->setProduct_type(productOf(cls));
    d->setDevicetype(QString::fromLatin1(DeviceFileWriter::ArtNetDmxDevice));
    // The product type is the same for Quennic and Quennic3; among the values set here only the
    // revision tells them apart.
    d->setRevision(cls == QLatin1String("Quennic3") ? QStringLiteral("6.0") : QStringLiteral("2.0"));
    return d;
}

// The values are picked to expose narrowing and sign errors: 200 read as a signed byte would come
// back as -56, and 255 as -1.
inline void markPortBytes(const QList<PortConfig *> &ports)
{
    for (PortConfig *p : ports) {
        p->setPort_Conf(200);
        p->setTX_Mode(255);
        p->setDMX_startcode(200);
        p->setRX_Mode(255);
        p->setDMXInPriority(200);
        // 40000 and 50000 lie above 32767, so a signed 16-bit read would turn them into -25536 and
        // -15536.
        p->setMergemode(40000);
        p->setPriority(50000);
        p->setMergev2(-5); // all 32 bits
        // Bit 16 is set besides bit 0, so a value cut to 16 bits would come back as 1.
        p->setPatchflags(0x10001);
        // Two raw bytes, 1 and 2, not the text "0102"; the state below is likewise a hundred bytes
        // of value 4, not the digit.
        p->setUniverses(QByteArray::fromHex("0102"));
        p->setState(QByteArray(100, char(4)));
        p->setrdm(1);
        p->setMBB(QStringLiteral("4 \u00b5s"));
    }
}

// Every level and record marked; 200 and 255 in byte fields, every target
// bit but one in Log_target (its word's other bits are the log level's).
inline Device *marked(const QString &cls)
{
    Device *d = fresh(cls);
    DeviceHelpers::mark(d);
    // Set again after mark, so the revision fits the class whatever mark has put there.
    d->setRevision(cls == QLatin1String("Quennic3") ? QStringLiteral("6.0") : QStringLiteral("2.0"));
    d->setFirmware_vers(3.5f);
    d->setMAC(QStringLiteral("00:11:22:33:44:55"));
    d->setBootmode(200);
    d->setLast_conf(255);
    d->setScreen_stat(200);
    // The umlaut tests the encoding, and the angle brackets, ampersand and quotes must be escaped
    // in an XML attribute to come back unchanged.
    d->setLongname(QStringLiteral("Bühne <links> & \"rechts\""));
    auto *n = qobject_cast<NetworkNode *>(d);
    // Sets bits 4, 6, 7 and 8 and leaves bit 5 clear. The cast is not checked, so every class
    // given to marked must be a NetworkNode, and further down an RDMDevice.
    n->setLog_target(0x01D0);
    n->setBrokermode(200);
    n->setSubnet(QStringLiteral("255.255.0.0"));
    n->setSyslog_port(5140);
    n->setDomain(QStringLiteral("stage.local"));
    // The setters below work on a local object; nothing reaches the device until setDeviceInfo is
    // called with it.
    DeviceInfo info = n->getDeviceInfo();
    info.setCPUboard(QStringLiteral("QUV-71 rev B"));
    info.setSoftware_ver(QStringLiteral("Brontel3 V3.01"));
    info.setBattery(3.7f);
    info.setBIOS_ver(QStringLiteral("bios 2"));
    // Day and month differ and are both valid as either, so a swap gives 5 June instead of 6 May
    // and shows up in the comparison.
    const QDate day(2024, 5, 6);
    info.setCompiledate(day);
    info.setProd_date(day);
    info.setRep_date(day);
    info.setXPR_date(day);
    info.setCompiletime(QTime(10, 11, 12));
    info.setSoftware_date(QDateTime(day, QTime(7, 8, 9)));
    // The leading zero byte would end a C string at once, so the three bytes survive only if the
    // length is carried along.
    info.setFirmware(QByteArray::fromHex("00ff10"));
    n->setDeviceInfo(info);
    auto *r = qobject_cast<RDMDevice *>(d);
    r->setRDMoE(200);
    r->setRDMflags(255);
    r->setRDMflags2(200);
    r->setRDMoption(255);
    // The class blocks from here on are separate ifs, not a chain, so an object that passes
    // several casts gets the marks of each. The 80 bytes make eight blocks of 10, the most
    // withDevicePriorityBytes walks through.
    if (auto *q = qobject_cast<Quennic *>(d))
        q->setPorts_Out(QByteArray(80, char(0x41))); // bit 1 clear: no mode-byte rule
    if (auto *q = qobject_cast<Quennic3 *>(d))
        markPortBytes(q->getPortConfig());
    if (auto *q = qobject_cast<QuennicPSU *>(d)) {
        // Units 2 and 4 get different fields, so values stored under the wrong unit show up. Both
        // must already exist here.
        q->getPSU2()->setCtrlmode(200);
        q->getPSU4()->setMax_Current(2.5f);
        q->setVoltage_In1(23.75f);
    }
    if (auto *q = qobject_cast<Dravin *>(d)) {
        q->setFailmask(255);
        q->setFailinvert(200);
        q->setPhase_con2(60000);
        q->setVoltage_Now1(230.4f);
        q->getDimmerSetup()[0]->setDimctrl_msg(200);
        q->getDimmerSetup()[1]->setDimctrl_fail(255);
        q->getRelaySetup()[1]->setMax_Current(16.0f);
    }
    if (auto *o = qobject_cast<Ostavi *>(d))
        o->setDemo(1);
    if (auto *q = qobject_cast<QuennicRM *>(d))
        markPortBytes(q->getPortConfig());
    if (auto *b = qobject_cast<Brontel *>(d)) {
        b->setBL_remote(200);
        b->setRemoteTimeout(255);
        b->setSLXOutbuffer(200);
        b->setFanspeed(QStringLiteral("Silent"));
        b->setStaticFilter(1);
        // Its software is a later gateway's, which names its filter by number.
        b->setFilter(QStringLiteral("3"));
        markPortBytes(b->getPortConfig());
    }
    if (auto *c = qobject_cast<Caldrix *>(d)) {
        // All 16 bits set; a signed 16-bit read would give -1.
        c->setControlMask(65535);
        c->setRemoteIP(QStringLiteral("127.0.0.44"));
        markPortBytes(c->getBuffer());
        // Needs at least ten parameter sets and, below, one patched device; neither list is
        // checked for its length.
        c->getParameterSet()[9]->setName(QStringLiteral("Spot"));
        // dropUnsaved puts this name back to the default of a new PatchDevice, so a file that did
        // carry it would fail the comparison.
        c->getPatchDevice()[0]->setParam_Name(QStringLiteral("kept out"));
    }
    return d;
}

// Tells whether a file of this kind carries battery, BIOS version, DOS version and voltage for the
// product. The kind matters for one product alone: OemQuvCaldrix gives true for the list and false
// for the single file, where dropUnsaved then takes all four from the base.
inline bool battery(const QString &product, DeviceFileWriter::FileKind kind)
{
    return product == QLatin1String("OemQuvBrontel") || product == QLatin1String("OemZunTrelvonet")
        || product == QLatin1String("OemOstavix")
        || (kind == DeviceFileWriter::FileKind::List && product == QLatin1String("OemQuvCaldrix"));
}

// A true flag leaves the port's value as it is, a false one overwrites it with that of `base`, the
// same for every port. The flags are plain bools in a row, so their order at the calls counts:
// state, patch flags, priority, the two texts, universes.
inline void resetPorts(const QList<PortConfig *> &ports, const PortConfig &base, bool keepState,
                       bool keepPatch, bool keepPriority, bool keepTexts, bool keepUniverses)
{
    for (PortConfig *p : ports) {
        if (!keepState)
            p->setState(base.getState());
        if (!keepPatch)
            p->setPatchflags(base.getPatchflags());
        if (!keepPriority)
            p->setDMXInPriority(base.getDMXInPriority());
        if (!keepTexts) {
            p->setMBB(base.getMBB());
            p->setProt_stretch(base.getProt_stretch());
        }
        if (!keepUniverses)
            p->setUniverses(base.getUniverses());
    }
}

// The fields no file carries back, set to what `base` (the object the
// reader filled) held before: run-time fields, port states, status texts.
inline void dropUnsaved(Device *e, const Device *base, DeviceFileWriter::FileKind kind)
{
    using DeviceFileWriter::FileKind;
    e->setAlive_cnt(base->getAlive_cnt());
    e->setNew_IP(base->getNew_IP());
    e->setReply_type(base->getReply_type());
    e->setTree_label(base->getTree_label());
    e->setDisparities(base->getDisparities());
    e->setStatus(base->getStatus());
    auto *n = qobject_cast<NetworkNode *>(e);
    const auto *bn = qobject_cast<const NetworkNode *>(base);
    DeviceInfo info = n->getDeviceInfo();
    const DeviceInfo binfo = bn->getDeviceInfo();
    info.setEthernetStats(binfo.getEthernetStats());
    // Without the battery group in the file, the reader leaves these four as they were, so the
    // marked values must give way to the base's.
    if (!battery(e->getProduct_type(), kind)) {
        info.setBattery(binfo.getBattery());
        info.setBIOS_ver(binfo.getBIOS_ver());
        info.setDOS_ver(binfo.getDOS_ver());
        info.setVoltage(binfo.getVoltage());
    }
    n->setDeviceInfo(info);
    // Ports fall back to the values of a newly built PortConfig, not to those of the base's own
    // ports.
    const PortConfig port;
    if (auto *q = qobject_cast<Quennic *>(e)) {
        const auto *b = qobject_cast<const Quennic *>(base);
        q->setPortstatus1(b->getPortstatus1());
        q->setPortstatus2(b->getPortstatus2());
        q->setPortstatus3(b->getPortstatus3());
        q->setPortstatus4(b->getPortstatus4());
    }
    if (auto *q = qobject_cast<Solvane *>(e)) {
        const auto *b = qobject_cast<const Solvane *>(base);
        q->setPortstatus1(b->getPortstatus1());
        q->setPortstatus2(b->getPortstatus2());
        q->setPortstatus3(b->getPortstatus3());
        q->setPortstatus4(b->getPortstatus4());
    }
    if (auto *q = qobject_cast<Quennic3 *>(e)) {
        const auto *b = qobject_cast<const Quennic3 *>(base);
        q->setUniversetable(b->getUniversetable());
        q->setUniverseindex(b->getUniverseindex());
        // This class loses state, patch flags and priority. The calls below differ: QuennicRM
        // keeps its patch flags, Brontel its priority too, and Caldrix keeps both but loses texts
        // and universes.
        resetPorts(q->getPortConfig(), port, false, false, false, true, true);
    }
    if (auto *q = qobject_cast<QuennicPSU *>(e)) {
        // Units are numbered from 1. Their status becomes a null string and is not copied from the
        // base.
        for (int i = 1; i <= 4; ++i)
            q->ensurePSU(i)->setStatus(QString());
    }
    if (auto *q = qobject_cast<QuennicRM *>(e)) {
        q->setLTPtable(qobject_cast<const QuennicRM *>(base)->getLTPtable());
        resetPorts(q->getPortConfig(), port, false, true, false, true, true);
    }
    if (auto *q = qobject_cast<Brontel *>(e)) {
        q->setLTPtable(qobject_cast<const Brontel *>(base)->getLTPtable());
        resetPorts(q->getPortConfig(), port, false, true, true, true, true);
    }
    if (auto *c = qobject_cast<Caldrix *>(e)) {
        const auto *b = qobject_cast<const Caldrix *>(base);
        c->setTimeouts(b->getTimeouts());
        c->setFlagbit0(b->getFlagbit0());
        c->setFlagbit3(b->getFlagbit3());
        for (PatchDevice *p : c->getPatchDevice())
            p->setParam_Name(PatchDevice().getParam_Name());
        resetPorts(c->getBuffer(), port, false, true, true, false, false);
    }
}

inline QByteArray singleFile(const Device *d)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DeviceFileWriter::writeSingleDevice(buffer, d);
    // The returned byte array shares or copies the data, so it outlives the local buffer.
    return buffer.data();
}

inline QByteArray listFile(const QList<const Device *> &devices)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    DeviceFileWriter::writeDeviceList(buffer, devices);
    return buffer.data();
}

// The file of the kind holding `d` alone.
inline QByteArray written(const Device *d, DeviceFileWriter::FileKind kind)
{
    return kind == DeviceFileWriter::FileKind::List ? listFile({d}) : singleFile(d);
}

// The four-port families' output table; they share no base class.
inline QByteArray portsOut(const Device *d)
{
    if (const auto *q = qobject_cast<const Quennic *>(d))
        return q->getPorts_Out();
    if (const auto *s = qobject_cast<const Solvane *>(d))
        return s->getPorts_Out();
    if (const auto *o = qobject_cast<const Ostavi *>(d))
        return o->getPorts_Out();
    // Null, not just empty, marks a class without such a table; keepOutputPriorities relies on
    // isNull to leave those devices alone.
    return {};
}

// Tries the same classes in the same order as portsOut; for any other class it changes nothing and
// returns false.
inline bool setPortsOut(Device *d, const QByteArray &table)
{
    if (auto *q = qobject_cast<Quennic *>(d))
        q->setPorts_Out(table);
    else if (auto *s = qobject_cast<Solvane *>(d))
        s->setPorts_Out(table);
    else if (auto *o = qobject_cast<Ostavi *>(d))
        o->setPorts_Out(table);
    else
        return false;
    return true;
}

// A four-port output table from a file with the device's bytes 8 and 9 of
// each 10-byte block both tables hold whole (the priority words no control
// sets), counted here byte by byte.
inline QByteArray withDevicePriorityBytes(QByteArray file, const QByteArray &device)
{
    // A block counts only if all its 10 bytes lie in both tables. With 80 bytes in the file and 45
    // in the device, blocks 0 to 30 are patched, and at 40 the loop ends because 50 exceeds 45.
    // The table is passed by value, so the caller's stays as it was.
    for (int at = 0; at + 10 <= file.size() && at + 10 <= device.size() && at < 80; at += 10) {
        file[at + 8] = device[at + 8];
        file[at + 9] = device[at + 9];
    }
    return file;
}

// What a file laid over `device` gives of a four-port node's output table.
inline void keepOutputPriorities(Device *expected, const Device *device)
{
    // A device without a table gives a null array here; the loop then never runs and the expected
    // table keeps the file's bytes.
    if (!portsOut(expected).isNull())
        setPortsOut(expected, withDevicePriorityBytes(portsOut(expected), portsOut(device)));
}

// What a file laid over `device` gives of the values whose controls the
// device's page greys while its packet carries them: the device's own,
// written out here product by product.
inline void keepGreyedControls(Device *expected, const Device *device)
{
    auto *er = qobject_cast<RDMDevice *>(expected);
    const auto *dr = qobject_cast<const RDMDevice *>(device);
    const auto *gateway = qobject_cast<const Brontel *>(device);
    // The null test comes first, so laterGateway is asked only about a real Brontel; for other
    // classes this is false.
    const bool firstGateway = gateway && !SettingsLayout::laterGateway(*gateway);
    // A later Brontel, like the classes not named here, keeps the discovery interval and RDM
    // option from the file.
    if (er && dr && (qobject_cast<const Solvane *>(device) || qobject_cast<const Ostavi *>(device) || firstGateway)) {
        er->setDiscovery_interv(dr->getDiscovery_interv());
        er->setRDMoption(dr->getRDMoption());
    }
    if (auto *s = qobject_cast<Solvane *>(expected)) {
        // Unchecked like the casts below: a device of another class than the expected one would
        // give a null pointer here.
        const auto *o = qobject_cast<const Solvane *>(device);
        s->setDMX_frames(o->getDMX_frames());
        s->setDMX_len(o->getDMX_len());
        s->setContrast(o->getContrast());
        s->setDef_screen(o->getDef_screen());
    }
    if (auto *s = qobject_cast<Ostavi *>(expected)) {
        const auto *o = qobject_cast<const Ostavi *>(device);
        s->setContrast(o->getContrast());
        s->setDef_screen(o->getDef_screen());
        s->setFrontLED(o->getFrontLED());
    }
    if (auto *s = qobject_cast<QuennicRM *>(expected))
        s->setDef_Screen(qobject_cast<const QuennicRM *>(device)->getDef_Screen());
    if (auto *s = qobject_cast<Caldrix *>(expected)) {
        const auto *o = qobject_cast<const Caldrix *>(device);
        s->setMenutimeout(o->getMenutimeout());
        s->setScreentimeout(o->getScreentimeout());
        s->setScreenevents(o->getScreenevents());
        // A patched device's telescope number and diagnosis: text only.
        const QList<PatchDevice *> own = o->getPatchDevice();
        // The list holds pointers, so setting values through this copy of it changes the patched
        // devices of `expected` themselves.
        const QList<PatchDevice *> patch = s->getPatchDevice();
        // Entries are paired by position up to the shorter list. With 3 on the device and 5
        // expected, the last two keep what the file gave them.
        for (qsizetype i = 0; i < qMin(own.size(), patch.size()); ++i) {
            patch[i]->setTelescopeNumber(own[i]->getTelescopeNumber());
            patch[i]->setTelescopeDiag(own[i]->getTelescopeDiag());
        }
    }
}

} // namespace DeviceFileHelpers
