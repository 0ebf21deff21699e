#pragma once

// One restore of a saved configuration, judged on the simulated device's
// own bytes: the program's export and list writer save a simulated device
// in one state, the device moves to another, the file comes back through
// the single-device import or the list loaded in compare mode, Update runs
// on a fake link and the simulated device takes the datagrams with its own
// readers. Used by the restore round trip and the restore across a
// firmware change. No sockets.
#include "files/core/deviceimport.h"
#include "files/core/devicefilewriter.h"
#include "files/core/devicelistreader.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/discovery/devicelist.h"
#include "net/restorestates.h"
#include "net/sendanswer.h"
#include "core/programwords.h"
#include "monitor/core/devicerow.h"
#include "monitor/core/editablecopies.h"
#include "sim/fakeartnetlink.h"
#include "sim/quvvariants.h"
#include "sim/replystates.h"
#include "sim/simartnet.h"
#include "sim/simdevice.h"
#include "transfer/core/attributewords.h"
#include "transfer/core/comparecontroller.h"
#include "transfer/core/configcompare.h"
#include "transfer/core/transfercontroller.h"

#include <QBuffer>
#include <QFile>
#include <QSet>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace RestoreRound {

using RestoreStates::familyOf;
using RestoreStates::firstGatewayZone;
using RestoreStates::laterGateway;
using RestoreStates::takesNoPortRecords;

inline const QHostAddress Program(QStringLiteral("127.0.0.1"));
inline const QHostAddress Address(QStringLiteral("127.0.1.1"));

using Family = SimVariants::Family;

enum class Path {
    ImportKeepingAddress, // "IP-Einstellungen ändern" unticked
    ImportWithAddress,    // ticked
    ListInCompareMode,
};

inline const char *pathName(Path p)
{
    switch (p) {
    case Path::ImportKeepingAddress: return "configuration file";
    case Path::ImportWithAddress: return "configuration file with address";
    case Path::ListInCompareMode: return "list in compare mode";
    }
    return "";
}

inline SimDeviceState deviceOf(const SimQuvState &quv, int seed)
{
    return RestoreStates::deviceOf(quv, seed, Address);
}

inline SimDeviceState movedTo(const SimDeviceState &saved, const SimQuvState &drawn, int seed)
{
    return RestoreStates::movedTo(saved, drawn, seed);
}

// The program's side without a window: the device list decoding what the
// simulated device answers, the editable copies, compare mode and the
// transfer on a fake link.
struct Bench
{
    FakeArtNetLink link;
    DeviceList list{link};
    EditableCopies copies;
    CompareController compare{link, list, copies};
    TransferController transfer{link, list, copies, compare};
    SendAnswer answer;
    QStringList log;

    Bench()
    {
        compare.setConflictAsk(&answer);
        QObject::connect(&transfer, &TransferController::logLine, &transfer, [this](const QString &l) { log.append(l); });
    }

    // One poll: what the device answers, decoded as the cycle does.
    void poll(const QList<QByteArray> &answers)
    {
        QList<ReceivedDatagram> in;
        for (const QByteArray &d : answers)
            in.append({d, Address});
        list.decodeDatagrams(in);
        list.lock().advanceCycleSerial();
    }
    void poll(const SimDevice &sim) { poll(sim.pollAnswers()); }

    DeviceId idAt(const QHostAddress &address)
    {
        auto locked = list.lock();
        return locked.idOf(locked.findByIP(address.toString()));
    }

    // The listed device as the property dialog's copy or the list writer
    // sees it.
    std::unique_ptr<Device> copyOf(DeviceId id)
    {
        auto locked = list.lock();
        const Device *d = locked.find(id);
        return d ? EditableCopies::makeCopy(*d) : nullptr;
    }

    // Update: the transfer runs to its end on the fake clock.
    bool update(const QList<CopyHandle> &handles)
    {
        if (!transfer.start(handles))
            return false;
        link.advance(120 * 1000);
        return !transfer.isRunning();
    }

    // What went to the device's address, taken by the simulated device.
    int deliver(SimDevice &sim)
    {
        int n = 0;
        for (const FakeArtNetLink::Sent &s : std::as_const(link.sent)) {
            if (s.to == sim.state().address) {
                sim.handle(s.datagram, Program, false);
                ++n;
            }
        }
        return n;
    }
};

inline QByteArray written(const Device &d, bool listFile)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    if (listFile)
        DeviceFileWriter::writeDeviceList(out, {&d});
    else
        DeviceFileWriter::writeSingleDevice(out, &d);
    return out.data();
}

// The object the program lists after these replies.
inline std::unique_ptr<Device> decodedReplies(const QList<QByteArray> &answers)
{
    FakeArtNetLink link;
    DeviceList list(link);
    QList<ReceivedDatagram> in;
    for (const QByteArray &d : answers)
        in.append({d, Address});
    list.decodeDatagrams(in);
    auto locked = list.lock();
    const Device *d = locked.findByIP(Address.toString());
    return d ? std::unique_ptr<Device>(cloneDevice(d)) : nullptr;
}

// ---- judged bytes ----------------------------------------------------------

// What may stand on the device after a restore other than when it was
// saved, each with the rule that leaves it so. `keep` takes the value the
// device holds before the restore (`later`) into the state expected.
struct JudgedField
{
    const char *what;
    // `sent`: a datagram went to the device.
    bool (*applies)(Path path, const SimDeviceState &saved, const SimDeviceState &later, bool sent);
    void (*keep)(SimDeviceState &expected, const SimDeviceState &later);
};

// A control's range over a record's field: a file's value beyond it is
// refused, the device keeps its own.
template <typename Fields>
struct InRange
{
    int (Fields::*get)() const;
    void (Fields::*set)(const int &);
    int lowest, highest;
};

template <typename Fields, size_t N>
void keepBeyond(Fields &expected, const Fields &device, const InRange<Fields> (&controls)[N])
{
    for (const InRange<Fields> &control : controls) {
        const int v = (expected.*control.get)();
        if (v < control.lowest || v > control.highest)
            (expected.*control.set)((device.*control.get)());
    }
}

inline bool importWithoutAddress(Path path, const SimDeviceState &, const SimDeviceState &, bool)
{
    return path == Path::ImportKeepingAddress;
}

inline const JudgedField judgedFields[] = {
    // "IP-Einstellungen ändern" unticked: the import leaves the address
    // settings to the device (mode, mask, gateway, DNS, Art-Net 2 address
    // and the syslog target, the rail controller's remote address).
    {"the address settings without \"IP-Einstellungen ändern\"", importWithoutAddress,
     [](SimDeviceState &e, const SimDeviceState &l) {
         e.quv.subnet = l.quv.subnet;
         e.quv.gateway = l.quv.gateway;
         e.quv.dns = l.quv.dns;
         e.quv.ipModeCode = l.quv.ipModeCode;
         e.quv.artnet2ipIndex = l.quv.artnet2ipIndex;
         e.quv.syslogIp = l.quv.syslogIp;
         e.quv.syslogPort = l.quv.syslogPort;
         if (e.quv.product == SimProduct::Caldrix)
             e.quv.remoteIp = l.quv.remoteIp;
     }},
    // "IP-Einstellungen ändern" ticked: the file's address is taken as one
    // set by hand, the address mode "Manual" whatever the file holds.
    {"the address mode with \"IP-Einstellungen ändern\"",
     [](Path path, const SimDeviceState &, const SimDeviceState &, bool) { return path == Path::ImportWithAddress; },
     [](SimDeviceState &e, const SimDeviceState &) { e.quv.ipModeCode = 0; }},
    // Every settings packet carries the settings command, which the device
    // reports as remote control allowed (flags B bit 3).
    {"remote control allowed", [](Path, const SimDeviceState &, const SimDeviceState &, bool sent) { return sent; },
     [](SimDeviceState &e, const SimDeviceState &) { e.quv.artnetRemote = true; }},
    // With the speed automatic the packet sends duplex and speed 0, which
    // the device ignores then; the third-generation node keeps TFTP in the
    // speed bit and gets it back.
    {"duplex and speed while the speed is automatic",
     [](Path, const SimDeviceState &s, const SimDeviceState &, bool sent) { return sent && !s.quv.ethManual; },
     [](SimDeviceState &e, const SimDeviceState &) {
         e.quv.ethFullDuplex = false;
         if (e.quv.product != SimProduct::Quennic3)
             e.quv.eth100 = false;
     }},
    // No control sets a four-port node's output priority words: the file's
    // reach no device, which keeps its own.
    {"the output priority words of a four-port node",
     [](Path, const SimDeviceState &s, const SimDeviceState &, bool) { return RestoreStates::fourPortTables(s.quv); },
     [](SimDeviceState &e, const SimDeviceState &l) { RestoreStates::keepOutputPriorities(e, l); }},
    // The controls a device's page greys while its packet carries their
    // values (the rail-mount node's start screen box only shows it): a
    // file laid over the device keeps the device's own.
    {"the values of the controls a page greys",
     // Judged by the device the file is laid over: its generation decides.
     [](Path, const SimDeviceState &, const SimDeviceState &l, bool) {
         const SimProduct p = l.quv.product;
         return p == SimProduct::QuennicRM || p == SimProduct::Solvane || p == SimProduct::Ostavi
             || p == SimProduct::Caldrix || (p == SimProduct::Brontel && !laterGateway(l.quv));
     },
     [](SimDeviceState &e, const SimDeviceState &l) {
         const SimProduct p = e.quv.product;
         if (p == SimProduct::QuennicRM || p == SimProduct::Solvane || p == SimProduct::Ostavi)
             e.quv.screenByte = l.quv.screenByte;
         if (p == SimProduct::Solvane || p == SimProduct::Ostavi || p == SimProduct::Brontel) {
             e.quv.discoveryInterval = l.quv.discoveryInterval;
             e.quv.rdmOption = l.quv.rdmOption;
         }
         if (p == SimProduct::Solvane || p == SimProduct::Ostavi)
             e.quv.contrast = l.quv.contrast;
         if (p == SimProduct::Solvane) {
             e.quv.dmxFrames = l.quv.dmxFrames;
             e.quv.frameLength = l.quv.frameLength;
         }
         if (p == SimProduct::Ostavi)
             e.quv.frontLedOff = l.quv.frontLedOff;
         if (p == SimProduct::Caldrix) {
             e.quv.menuTimeoutCode = l.quv.menuTimeoutCode;
             e.quv.screenTimeoutCode = l.quv.screenTimeoutCode;
             e.quv.screenEvents = l.quv.screenEvents;
         }
     }},
    // A rail controller's value beyond the range of the spin box that
    // edits it (the device reports such a slave count or DMX channel count)
    // is refused from the file: the device keeps its own.
    {"a rail controller's values beyond their controls' ranges",
     [](Path, const SimDeviceState &s, const SimDeviceState &, bool) { return s.quv.product == SimProduct::Caldrix; },
     [](SimDeviceState &e, const SimDeviceState &l) {
         static const InRange<CaldrixFields> spins[] = {
             {&CaldrixFields::getProfibusMaster, &CaldrixFields::setProfibusMaster, 0, 126},
             {&CaldrixFields::getSlaveCount, &CaldrixFields::setSlaveCount, 0, 30},
             {&CaldrixFields::getYoke_Axis, &CaldrixFields::setYoke_Axis, 0, 16},
             {&CaldrixFields::getYoke_Start, &CaldrixFields::setYoke_Start, 0, 20},
             {&CaldrixFields::getDMX_Start, &CaldrixFields::setDMX_Start, 0, 20},
             {&CaldrixFields::getDMX_Channel, &CaldrixFields::setDMX_Channel, 0, 5},
             {&CaldrixFields::getMA_Buffer, &CaldrixFields::setMA_Buffer, 0, 7},
             {&CaldrixFields::getMA_TriggerSend, &CaldrixFields::setMA_TriggerSend, 0, 512},
             {&CaldrixFields::getMA_TriggerRec, &CaldrixFields::setMA_TriggerRec, 0, 512},
             // The rotation and watchdog times' edits, in milliseconds.
             {&CaldrixFields::getTargetRotationTime, &CaldrixFields::setTargetRotationTime, 1000, 300000},
             {&CaldrixFields::getWatchdogTime, &CaldrixFields::setWatchdogTime, 0, 10000},
         };
         keepBeyond(e.controller, l.controller, spins);
         // A patched device's boxes and edits: the set (1 to 10 shown), the
         // eight buffers, the start addresses, the count and the IO types.
         static const InRange<PatchDevice> controls[] = {
             {&PatchDevice::getParam_Set, &PatchDevice::setParam_Set, 0, 9},
             {&PatchDevice::getYokeBuffer, &PatchDevice::setYokeBuffer, 0, 7},
             {&PatchDevice::getYokeStartAddress, &PatchDevice::setYokeStartAddress, 1, 512},
             {&PatchDevice::getExtraCh_Buffer, &PatchDevice::setExtraCh_Buffer, 0, 7},
             {&PatchDevice::getExtraChannelStart, &PatchDevice::setExtraChannelStart, 1, 512},
             {&PatchDevice::getExtraChannelCount, &PatchDevice::setExtraChannelCount, 0, 235},
             {&PatchDevice::getIO_Type, &PatchDevice::setIO_Type, 0, 11},
         };
         const QList<PatchDevice *> own = l.controller.getPatchDevice();
         const QList<PatchDevice *> patch = e.controller.getPatchDevice();
         for (qsizetype i = 0; i < qMin(own.size(), patch.size()); ++i)
             keepBeyond(*patch[i], *own[i], controls);
     }},
    // A patched device's telescope number and diagnosis are text on the
    // page, set by no control: the device keeps its own.
    {"a patched device's telescope number and diagnosis",
     [](Path, const SimDeviceState &s, const SimDeviceState &, bool) { return s.quv.product == SimProduct::Caldrix; },
     [](SimDeviceState &e, const SimDeviceState &l) {
         const QList<PatchDevice *> own = l.controller.getPatchDevice();
         const QList<PatchDevice *> patch = e.controller.getPatchDevice();
         for (qsizetype i = 0; i < qMin(own.size(), patch.size()); ++i) {
             patch[i]->setTelescopeNumber(own[i]->getTelescopeNumber());
             patch[i]->setTelescopeDiag(own[i]->getTelescopeDiag());
         }
     }},
    // A dimmer with joined channels follows channel 1: the dimmer packet
    // carries channel 1's address alone (the others go as 0) and, with the
    // settings joined too, channel 1's settings for every channel.
    {"joined dimmer channels",
     [](Path, const SimDeviceState &s, const SimDeviceState &, bool sent) {
         return sent && s.quv.product == SimProduct::Dravin && (s.quv.joinDmx || s.quv.joinSetting);
     },
     [](SimDeviceState &e, const SimDeviceState &) { RestoreStates::followJoin(e); }},
};

inline QString replyName(const QByteArray &datagram)
{
    static const QHash<quint16, QString> kinds = {
        {SimArtNet::OpPollReply, QStringLiteral("ArtPollReply")}, {SimQuvReply::OpState, QStringLiteral("QUV-State")},
        {SimQuvReply::OpReply, QStringLiteral("QUV-Reply")},      {0x5159, QStringLiteral("QUV-QNRMReply")},
        {0x5157, QStringLiteral("QUV-DimReply")},                 {0x5155, QStringLiteral("QUV-CXReply")},
    };
    const quint16 op = SimArtNet::opcode(datagram);
    return kinds.value(op, QStringLiteral("reply 0x%1").arg(op, 4, 16, QLatin1Char('0')));
}

// Reply bytes that hold one value in several spellings: where the value
// is the device's, they keep the device's spelling; where the file brings
// the value back, the program writes its own spelling of it, and the
// comparison of the values decides (`fileDifferences`).
struct Spelling
{
    quint16 opcode;
    bool (*applies)(const SimDeviceState &s, int at, quint8 &mask);
};

inline bool readsPin(const SimQuvState &s)
{
    return s.product == SimProduct::Brontel || s.product == SimProduct::QuennicRM;
}

// The port records' timing bytes (value and unit of break, MAB, MBB and the
// stretch time) in the layout the device reports them in.
inline bool timingByte(const SimDeviceState &s, int at)
{
    const bool longRecords = s.qnrmLayout != 16 || s.qnrmProduct == SimQnrm::Product::FourPort;
    const int size = !longRecords ? 40 : s.qnrmProduct == SimQnrm::Product::FourPort ? 52 : 76;
    if (at < 18)
        return false;
    const int offset = (at - 18) % size;
    return longRecords ? offset >= 4 && offset < 16 : offset >= 12 && offset < 24;
}

inline const Spelling spellings[] = {
    // The PIN text: "off" is read from an empty text, "0" and blanks in any
    // order; the packet writes the digit zero and six blanks. Bytes after a
    // text's end are not read.
    {SimQuvReply::OpReply,
     [](const SimDeviceState &s, int at, quint8 &mask) {
         mask = 0xFF;
         return readsPin(s.quv) && at >= 209 && at < 216;
     }},
    // The fan code: a text two codes share goes as the program's code for it.
    {SimQuvReply::OpReply,
     [](const SimDeviceState &s, int at, quint8 &mask) {
         mask = 0x70;
         return at == 232 && s.quv.fanCode != 0 && s.quv.product != SimProduct::Caldrix;
     }},
    // The first gateway's filter code: codes 3 and 5 read as "off" like 1,
    // which the program writes for it.
    {SimQuvReply::OpReply,
     [](const SimDeviceState &s, int at, quint8 &mask) {
         mask = 0xFF;
         return at == 207 && s.quv.product == SimProduct::Brontel && !laterGateway(s.quv)
             && (s.quv.filterCode == 3 || s.quv.filterCode == 5);
     }},
    // A switch the reply reads as "non-zero is on" (the gateway's SL dimmer
    // mode and Profibus buffer mode, the rail controller's remote switch in
    // the PIN's bytes): on goes as the device's own value, else as 1.
    {SimQuvReply::OpReply,
     [](const SimDeviceState &s, int at, quint8 &mask) {
         mask = 0xFF;
         return (s.quv.product == SimProduct::Brontel && (at == 220 || at == 229))
             || (s.quv.product == SimProduct::Caldrix && (at == 234 || at == 235));
     }},
    // Port timings: the same time in another unit (`timeOf`).
    {0x5159, [](const SimDeviceState &s, int at, quint8 &mask) {
         mask = 0xFF;
         return timingByte(s, at);
     }},
};

// The device's replies after the restore, byte by byte: a bit other than
// expected is a fault unless the device kept it as it was before the
// restore (a value the file does not hold) or it lies in a spelling of a
// value the file holds.
inline QStringList byteDifferences(const QList<QByteArray> &want, const QList<QByteArray> &got,
                            const QList<QByteArray> &before, const SimDeviceState &saved)
{
    QStringList out;
    if (want.size() != got.size() || before.size() != got.size()) {
        out.append(QStringLiteral("replies: expected %1, reported %2").arg(want.size()).arg(got.size()));
        return out;
    }
    for (qsizetype r = 0; r < want.size(); ++r) {
        const QByteArray &w = want[r];
        const QByteArray &g = got[r];
        const QString kind = replyName(w);
        if (w.size() != g.size() || before[r].size() != g.size()) {
            out.append(QStringLiteral("%1 length: expected %2, reported %3").arg(kind).arg(w.size()).arg(g.size()));
            continue;
        }
        for (int at = 0; at < w.size(); ++at) {
            quint8 wrong = (quint8(w[at]) ^ quint8(g[at])) & (quint8(before[r][at]) ^ quint8(g[at]));
            for (const Spelling &sp : spellings) {
                quint8 mask = 0;
                if (wrong && sp.opcode == SimArtNet::opcode(w) && sp.applies(saved, at, mask))
                    wrong &= quint8(~mask);
            }
            if (wrong)
                out.append(QStringLiteral("%1 byte %2: expected %3, reported %4")
                               .arg(kind)
                               .arg(at)
                               .arg(quint8(w[at]), 2, 16, QLatin1Char('0'))
                               .arg(quint8(g[at]), 2, 16, QLatin1Char('0')));
        }
    }
    return out;
}

// "Element.Attribute" -> value of a file.
inline QMap<QString, QString> attributes(const QByteArray &file)
{
    QMap<QString, QString> out;
    QXmlStreamReader xml(file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString element = xml.name().toString();
        for (const QXmlStreamAttribute &a : xml.attributes())
            out.insert(element + QLatin1Char('.') + a.name().toString(), a.value().toString());
    }
    return out;
}

// A first gateway's text with firmware between 2.0 and 3.0 and no
// operating-system marker: the program reads none of its ports.
inline bool firstGatewayAt2(const SimQuvState &s)
{
    return s.product == SimProduct::Brontel && !laterGateway(s) && !s.systemVersion.contains("rtems")
        && s.versionHi == 2 && s.versionLo > 0;
}

// Values of the file the restore cannot bring back, each with the rule that
// leaves the device's own, judged by the device the file comes back to;
// `words` are what the log must name such a value by when it differs (the
// label of the control that shows it, never the file's attribute name;
// none: a value the device derives, no setting).
struct JudgedValue
{
    const char *attribute; // "Element.Attribute", a pattern
    bool (*applies)(const SimQuvState &device);
    const char *words;
};

inline bool isCaldrix(const SimQuvState &s)
{
    return s.product == SimProduct::Caldrix;
}

inline bool isDravin(const SimQuvState &s)
{
    return s.product == SimProduct::Dravin;
}

inline bool always(const SimQuvState &)
{
    return true;
}

inline const JudgedValue judgedValues[] = {
    // The universes in use, which the rail-mount node and the gateways that
    // report their ports elsewhere list from their ports: no packet carries
    // the table (the simulated device keeps it).
    {R"((QuennicRM|Brontel)\.(Universetable|Universeindex))",
     [](const SimQuvState &s) {
         return s.product == SimProduct::QuennicRM || (!firstGatewayZone(s) && !firstGatewayAt2(s));
     },
     nullptr},
    // A first gateway at 2.x: its universe table and index land where a
    // packet carries them, else the log names them.
    {R"(Brontel\.(Universetable|Universeindex))", firstGatewayAt2, "Universe"},
    // The later gateways report break, MAB and frame rate in their full
    // reply but take them in no packet.
    {R"(Brontel\.Break)", laterGateway, "Break Time"},
    {R"(Brontel\.MAB)", laterGateway, "MAB Time"},
    {R"(Brontel\.DMX_Frames)", laterGateway, "DMX Framerate"},
    // The rail controller's settings layout has no room for these; its PIN
    // bytes are its remote switch.
    {R"(RDMDevice\.Discovery_interv)", isCaldrix, "Discovery-Intervall"},
    {R"(RDMDevice\.RDMoption)", isCaldrix, "RDM"},
    {R"(NetworkNode\.PIN)", isCaldrix, "PIN"},
    // The dimmer's temperature limits go in no packet.
    {R"(DravinCPU\.Temp_Warn)", isDravin, "Warntemperatur"},
    {R"(DravinCPU\.Temp_Shut)", isDravin, "Abschalttemperatur"},
    // A break or MAB time the device's field cannot hold: a list entry's
    // goes as the nearest it holds, an import refuses it (a time saved in
    // tens of µs at 1.30 and more than 65535 µs, brought back at 1.20);
    // either is named.
    {R"((Quennic|QuennicPSU|DravinCPU|Solvane|Ostavi)\.Breaktime)", always, "Break Time"},
    {R"((Quennic|QuennicPSU|DravinCPU|Solvane|Ostavi)\.MAB)", always, "MAB Time"},
    // A value no control could have set (the device drew it beyond its
    // control's range): the file's is refused and named, the device keeps
    // its own.
    {R"((Quennic|QuennicPSU|DravinCPU|Solvane|Ostavi)\.Contrast)", always, "Kontrast"},
    {R"((Quennic|QuennicPSU|DravinCPU|Solvane)\.DMX_len)", always, "DMX Protokolllänge"},
    {R"((Quennic|QuennicPSU|DravinCPU|Solvane)\.DMX_frames)", always, "DMX Framerate"},
    {R"(QuennicPSU\.Temp_Warn)", always, "Warntemperatur"},
    {R"(QuennicPSU\.Temp_Shut)", always, "Abschalttemperatur"},
    {R"(NetworkNode\.Syslog_port)", always, "Syslog Port"},
    {R"(Brontel\.PB_Address)", always, "Adresse (Profibus)"},
    {R"(Brontel\.SLXTime_In)", always, "SLX Timer in"},
    {R"(Brontel\.SLXTime_Out)", always, "SLX Timer out"},
    {R"(Brontel\.SLXDimTime_In)", always, "Dim in"},
    {R"(Brontel\.SLXDimTime_Out)", always, "Dim out"},
    {R"(DravinCPU\.Voltage_nom)", always, "Nominalspannung"},
    {R"(DravinCPU\.Sync_Time)", always, "SyncTime"},
    {R"(DravinCPU\.Jit_Time)", always, "JitterTime"},
    // Ports of firmware that takes no port records.
    {R"(PortConfig_\d+\..*)", takesNoPortRecords, "Port"},
};

inline const JudgedValue *judgedValue(const QString &key, const SimQuvState &device)
{
    for (const JudgedValue &j : judgedValues) {
        if (j.applies(device) && QRegularExpression(QStringLiteral("^(%1)$").arg(QLatin1String(j.attribute))).match(key).hasMatch())
            return &j;
    }
    return nullptr;
}

// A port timing as a time: "1 ms" and "1000 µs" are the same (the port
// packet sends a time the device reports in another unit in that unit).
inline QString timeOf(const QString &key, const QString &value)
{
    static const QRegularExpression timing(QStringLiteral(R"(^PortConfig_\d+\.(Break|MAB|MBB|Prot_stretch)$)"));
    if (!timing.match(key).hasMatch())
        return value;
    const qint64 n = value.section(QLatin1Char(' '), 0, 0).toLongLong();
    const QString unit = value.section(QLatin1Char(' '), 1);
    if (unit == QLatin1String("ms"))
        return QString::number(n * 1000) + QStringLiteral(" µs");
    if (unit == QLatin1String("s"))
        return QString::number(n * 1000000) + QStringLiteral(" µs");
    if (unit == QStringLiteral("*10µs"))
        return QString::number(n * 10) + QStringLiteral(" µs");
    return value;
}

// Every value the file holds, as the program reads the device's replies
// after the restore: "Element.Attribute: expected -> reported". A judged
// value that differs is left out when the log names it in the user's words.
inline QStringList fileDifferences(const QList<QByteArray> &want, const QList<QByteArray> &got, bool listFile,
                                   const SimQuvState &device, const QStringList &log)
{
    const std::unique_ptr<Device> w = decodedReplies(want);
    const std::unique_ptr<Device> g = decodedReplies(got);
    if (!w || !g)
        return {QStringLiteral("the replies were not decoded")};
    const QMap<QString, QString> e = attributes(written(*w, listFile));
    const QMap<QString, QString> a = attributes(written(*g, listFile));
    QStringList keys = e.keys() + a.keys();
    keys.removeDuplicates();
    QStringList out;
    for (const QString &k : std::as_const(keys)) {
        const QString none = QStringLiteral("<none>");
        if (timeOf(k, e.value(k, none)) == timeOf(k, a.value(k, none)))
            continue;
        const QString difference = k + QStringLiteral(": ") + e.value(k, none) + QStringLiteral(" -> ") + a.value(k, none);
        if (const JudgedValue *j = judgedValue(k, device)) {
            if (!j->words)
                continue;
            const bool named = std::any_of(log.cbegin(), log.cend(), [&](const QString &l) {
                return l.contains(QString::fromUtf8(j->words));
            });
            if (named)
                continue;
            out.append(difference + QStringLiteral(" (not named in the log)"));
            continue;
        }
        out.append(difference);
    }
    return out;
}

// What the device reports of its firmware after the restore: its own,
// whatever firmware the file was saved from.
inline void keepFirmware(SimDeviceState &e, const SimDeviceState &l)
{
    e.versionHi = l.versionHi;
    e.versionLo = l.versionLo;
    e.quv.versionHi = l.quv.versionHi;
    e.quv.versionLo = l.quv.versionLo;
    e.quv.softwareVer = l.quv.softwareVer;
    e.quv.softwareDate = l.quv.softwareDate;
    e.quv.systemVersion = l.quv.systemVersion;
    e.quv.ftpFlagLayout = l.quv.ftpFlagLayout;
    if (!e.quv.ftpFlagLayout)
        e.quv.ftp = false;
    e.quvReplyLength = l.quvReplyLength;
    e.qnrmLayout = l.qnrmLayout;
    // The replies it answers a poll with are its firmware's too: a first
    // gateway with the operating-system marker reports its ports in a port
    // reply, one without it in its full reply alone.
    e.pollAnswers = l.pollAnswers;
    e.qnrmProduct = l.qnrmProduct;
}

// ---- one restore ------------------------------------------------------------

struct Restore
{
    QString failed;          // why the restore could not be made
    QStringList differences; // what the device holds other than expected
    QStringList log;         // the transfer's lines
    DeviceImport::Result import; // the single-device import's result
    bool marked = false;     // compare mode marked the device as differing
    QStringList conflict;    // what the conflict then lists
    int sent = 0;            // datagrams that went to the device
    SimDeviceState after;    // what the device holds afterwards
    // Once the device answered after the Update: the entries still pending
    // (marked, their copy holding a change for the listed device), what a
    // second Update of every entry sent, and whether compare mode marks the
    // device again.
    QStringList pendingAfter;
    int sentAgain = 0;
    bool markedAfter = false;
    QStringList differsAfter; // the compared rows then
    QStringList logAgain;     // the second Update's lines
    // The attribute names of the device's files, both kinds.
    QSet<QString> attributeNames;

    // The entry leaves the pending list, a second Update sends nothing and
    // compare mode agrees with the device: empty, else what held.
    QString settled() const
    {
        QStringList out;
        if (!pendingAfter.isEmpty())
            out << QStringLiteral("pending after the Update: ") + pendingAfter.join(QStringLiteral(", "));
        if (sentAgain > 0)
            out << QStringLiteral("a second Update sent %1 datagrams").arg(sentAgain);
        if (markedAfter)
            out << QStringLiteral("compare mode marks the device after the Update (%1)")
                       .arg(differsAfter.join(QStringLiteral(", ")));
        if (!out.isEmpty())
            out << QStringLiteral("log: ") + (log + logAgain).join(QStringLiteral(" | "));
        return out.join(QStringLiteral("; "));
    }
};

// What a row changes in the round trip.
struct Twist
{
    // The file as another version of the program wrote it.
    std::function<QByteArray(const QByteArray &)> file;
    // Values the row's rule leaves as the device holds them before.
    std::function<void(SimDeviceState &expected, const SimDeviceState &later)> expect;
    // The list's reference edited before the device answered (its entry
    // marked, so it keeps the loaded object's identity).
    std::function<void(Device &reference)> editBeforeReply;
};

// `saved` is saved, the device moves to `later`, the file comes back by
// `path` and Update runs.
inline Restore restore(const SimDeviceState &saved, const SimDeviceState &later, Path path, const Twist &twist = {})
{
    Restore out;
    SimDevice device(saved);
    const bool listFile = path == Path::ListInCompareMode;

    // Saved while the device reported `saved`.
    QByteArray file;
    {
        Bench before;
        before.poll(device);
        const std::unique_ptr<Device> copy = before.copyOf(before.idAt(Address));
        if (!copy || !qobject_cast<RDMDevice *>(copy.get())) {
            out.failed = QStringLiteral("the saved reply was not decoded into a product class");
            return out;
        }
        file = written(*copy, listFile);
        for (const bool list : {false, true}) {
            const QList<QString> keys = attributes(written(*copy, list)).keys();
            for (const QString &k : keys)
                out.attributeNames.insert(k.section(QLatin1Char('.'), 1));
        }
    }
    if (twist.file)
        file = twist.file(file);
    device.state() = later;

    Bench bench;
    QList<CopyHandle> handles;
    if (listFile) {
        bench.compare.setOn(true);
        DeviceListReader::Result read = DeviceListReader::read(file);
        if (read.status != DeviceListReader::Status::Ok || read.devices.size() != 1) {
            out.failed = QStringLiteral("the list file was not read back");
            return out;
        }
        // What the window logs of a loaded list: the values its devices did
        // not take.
        bench.log << AttributeWords::listLines(read);
        // As the window installs a loaded list in compare mode: the
        // reference is a copy of the loaded object, taken before the list
        // holds it, with what the file holds for it.
        Device *loaded = read.devices.front().release();
        loaded->setAlive_cnt(0);
        bench.copies.copyOfLoaded(loaded, true, read.entries.front());
        {
            auto locked = bench.list.lock();
            locked.setList({loaded});
            bench.copies.releaseRetired(locked);
        }
        if (twist.editBeforeReply) {
            const EditableCopies::Entry *entry = bench.copies.find(bench.idAt(Address));
            if (!entry) {
                out.failed = QStringLiteral("the loaded device has no reference");
                return out;
            }
            twist.editBeforeReply(*entry->copy);
            bench.copies.mark(entry->handle(), false, true);
        }
        bench.poll(device);
        QList<DeviceRow> rows;
        {
            auto locked = bench.list.lock();
            rows = DeviceRow::of(locked, locked.devices());
        }
        for (const CompareController::Mark &m : bench.compare.runCompareStep({0}, rows))
            out.marked = out.marked || m.differs;
        if (out.marked) {
            {
                auto locked = bench.list.lock();
                for (const EditableCopies::Entry &e : bench.copies.entries()) {
                    if (const Device *listed = locked.find(e.id))
                        out.conflict += CompareController::conflictOf(*e.copy, *listed);
                }
            }
            const CompareController::Resolution r = bench.compare.resolveConflict(bench.idAt(Address), {});
            if (r.kind != CompareController::Resolution::Kind::Send) {
                out.failed = QStringLiteral("the conflict was not resolved by sending");
                return out;
            }
            handles = r.copies;
        }
    } else {
        bench.poll(device);
        const DeviceId id = bench.idAt(Address);
        Device *copy = nullptr;
        {
            auto locked = bench.list.lock();
            copy = bench.copies.copyForId(locked, id, false);
        }
        out.import = DeviceImport::importText(DeviceImport::decodeText(file), copy, path == Path::ImportWithAddress);
        // The window logs what the import refused, in the control's words.
        for (const ElementRules::Refusal &refusal : out.import.refused)
            bench.log << AttributeWords::refusedInImport(*copy, refusal);
        if (out.import.status == DeviceImport::Status::Ok) {
            // The property dialog accepted: a settings edit, and the names
            // when the base-information cells show other names than before.
            bool names = false;
            {
                auto locked = bench.list.lock();
                const Device *live = locked.find(id);
                names = copy->getShortname() != live->getShortname() || copy->getLongname() != live->getLongname()
                     || copy->getLocation() != live->getLocation();
            }
            const CopyHandle handle = bench.copies.find(id)->handle();
            bench.copies.mark(handle, names, true);
            handles = {handle};
        }
    }
    if (!handles.isEmpty() && !bench.update(handles)) {
        out.failed = QStringLiteral("the transfer did not end");
        return out;
    }
    out.log = bench.log;
    out.sent = bench.deliver(device);
    out.after = device.state();

    // The device answers twice after the Update (the list takes its new
    // replies); then what stays pending, a second Update and compare mode.
    bench.poll(device);
    bench.poll(device);
    {
        auto locked = bench.list.lock();
        for (const EditableCopies::Entry &e : bench.copies.entries()) {
            const Device *listed = locked.find(e.id);
            if ((e.namesEdited || e.settingsEdited) && (!listed || ConfigCompare::holdsChange(*e.copy, *listed)))
                out.pendingAfter << e.copy->treeKey();
        }
    }
    QList<CopyHandle> all;
    for (const EditableCopies::Entry &e : bench.copies.entries())
        all << e.handle();
    bench.link.sent.clear();
    const qsizetype logged = bench.log.size();
    if (!all.isEmpty() && bench.update(all))
        out.sentAgain = bench.deliver(device);
    out.logAgain = bench.log.mid(logged);
    if (listFile) {
        QList<DeviceRow> rows;
        {
            auto locked = bench.list.lock();
            rows = DeviceRow::of(locked, locked.devices());
        }
        for (const CompareController::Mark &m : bench.compare.runCompareStep({0}, rows))
            out.markedAfter = out.markedAfter || m.differs;
        if (out.markedAfter) {
            auto locked = bench.list.lock();
            for (const EditableCopies::Entry &e : bench.copies.entries()) {
                if (const Device *listed = locked.find(e.id))
                    out.differsAfter += ConfigCompare::differences(*e.copy, *listed, true);
            }
        }
    }

    SimDeviceState expected = saved;
    for (const JudgedField &j : judgedFields) {
        if (j.applies(path, saved, later, out.sent > 0))
            j.keep(expected, later);
    }
    if (twist.expect)
        twist.expect(expected, later);
    const QList<QByteArray> want = SimDevice(expected).pollAnswers();
    const QList<QByteArray> got = device.pollAnswers();
    // Judged by the device the file came back to: its firmware decides.
    // The spellings are the file's values as the device reads them.
    SimDeviceState spelled = saved;
    keepFirmware(spelled, later);
    out.differences = fileDifferences(want, got, listFile, later.quv, out.log)
                    + byteDifferences(want, got, SimDevice(later).pollAnswers(), spelled);
    return out;
}

// An attribute name that is also a word the user reads ("PIN") names
// nothing the user does not know: the program's German words.
inline const QSet<QString> &programWords()
{
    return ProgramWords::german();
}

// The file attribute names a log line of the restore or the Update uses
// (the import's text included), each with its line: a technician does not
// know these names.
inline QStringList attributeNamesIn(const Restore &r)
{
    QStringList lines = r.log + r.logAgain;
    if (!r.import.errorText.isEmpty())
        lines << r.import.errorText;
    return ProgramWords::unknownNamesIn(lines, r.attributeNames, programWords());
}

// The import's note on the port records it left as the device has them
// (a file of another record layout or gateway generation): the result's
// `portsLeft` where the import has one, else none.
template <typename Result>
QString portsLeftOf(const Result &r)
{
    if constexpr (requires { r.portsLeft; })
        return r.portsLeft;
    else
        return {};
}

inline QString describe(const SimDeviceState &s)
{
    return QStringLiteral("firmware %1.%2, \"%3\", \"%4\"")
        .arg(s.quv.versionHi)
        .arg(s.quv.versionLo, 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(s.quv.softwareVer), QString::fromLatin1(s.quv.systemVersion));
}

// Seeded pairs per family and path.
constexpr int PairsPerFamily = 6;


// One restore the rows below name: the device's two states, what differs
// in the round trip, and what the row asserts beyond the whole comparison
// (empty text: holds).
struct Case
{
    SimDeviceState saved;
    SimDeviceState later;
    Twist twist;
    std::function<QString(const Restore &)> check;
    // The whole comparison with the saved state applies (not to a restore
    // that must not happen).
    bool restores = true;
};

inline SimDeviceState drawn(Family f, QRandomGenerator &g, int seed)
{
    return deviceOf(SimVariants::random(f, g), seed);
}

inline SimDeviceState variant(const char *name)
{
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.name == name)
            return deviceOf(v.state, 1);
    }
    return {};
}

inline QString expect(bool holds, const QString &what)
{
    return holds ? QString() : what;
}

inline QByteArray hex(const QByteArray &b)
{
    return b.toHex(' ');
}

// The same device after a firmware update (see RestoreStates::atFirmware),
// its domain texts in the reply form of that firmware.
inline SimDeviceState updated(SimDeviceState s, int hi, int lo, const QByteArray &software, int year)
{
    s = RestoreStates::atFirmware(s, hi, lo, software, year);
    SimQuvState &q = s.quv;
    if (s.quvReplyLength == SimQuvReply::LongLength) {
        if (q.domain2.isEmpty())
            q.domain2 = "second.example";
    } else {
        q.domain = q.domain.left(64);
        q.domain2.clear();
    }
    return s;
}

inline bool logged(const Restore &r, const char *text)
{
    return std::any_of(r.log.cbegin(), r.log.cend(), [&](const QString &l) { return l.contains(QString::fromUtf8(text)); });
}

// A list file as the program wrote it before the first gateway's fan,
// filter and terminations were in it.
inline QByteArray withoutFirstGatewaySwitches(const QByteArray &file)
{
    QString out = QString::fromUtf8(file);
    for (const char *attribute : {"Port6Termination", "Port7Termination", "StaticFilter", "Fanspeed"})
        out.remove(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(attribute))));
    return out.toUtf8();
}

} // namespace RestoreRound

