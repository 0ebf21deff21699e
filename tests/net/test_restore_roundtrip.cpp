// A saved configuration brought back restores the device. The program's own
// export and list writer save a simulated device in one state; the device
// then moves to another state (the same device: its identity, hardware and
// measured values stay, every setting is drawn anew); the file comes back
// through the single-device import (with and without "IP-Einstellungen
// ändern") or through the list loaded in compare mode with the local values
// sent; the transfer plans the Update against the listed device and the
// simulated device takes the datagrams with its own readers. Its replies
// afterwards must equal, byte for byte, the replies it gave when it was
// saved, but for the judged bytes below. Every family and layout variant,
// and seeded random pairs of states per family. No sockets: the real
// device list decodes the simulated replies, the real edit store, compare
// controller and transfer controller run on a fake link.
#include "files/core/deviceimport.h"
#include "files/core/devicefilewriter.h"
#include "files/core/devicelistreader.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/discovery/devicelist.h"
#include "net/restorestates.h"
#include "monitor/core/devicerow.h"
#include "monitor/core/editablecopies.h"
#include "sim/fakeartnetlink.h"
#include "sim/quvvariants.h"
#include "sim/replystates.h"
#include "sim/simartnet.h"
#include "sim/simdevice.h"
#include "transfer/core/comparecontroller.h"
#include "transfer/core/transfercontroller.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

const QHostAddress Program(QStringLiteral("127.0.0.1"));
const QHostAddress Address(QStringLiteral("127.0.1.1"));

using Family = SimVariants::Family;

enum class Path {
    ImportKeepingAddress, // "IP-Einstellungen ändern" unticked
    ImportWithAddress,    // ticked
    ListInCompareMode,
};

const char *pathName(Path p)
{
    switch (p) {
    case Path::ImportKeepingAddress: return "configuration file";
    case Path::ImportWithAddress: return "configuration file with address";
    case Path::ListInCompareMode: return "list in compare mode";
    }
    return "";
}

Family familyOf(const SimQuvState &s)
{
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

SimDeviceState deviceOf(const SimQuvState &quv, int seed)
{
    return RestoreStates::deviceOf(quv, seed, Address);
}

SimDeviceState movedTo(const SimDeviceState &saved, const SimQuvState &drawn, int seed)
{
    return RestoreStates::movedTo(saved, drawn, seed);
}

// The conflict question: Send, for the clicked device only.
struct SendAnswer : ConflictAsk
{
    int asked = 0;
    Answer ask(const QStringList &, bool) override
    {
        ++asked;
        return {true, false, Choice::Send};
    }
};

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

QByteArray written(const Device &d, bool listFile)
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
std::unique_ptr<Device> decodedReplies(const QList<QByteArray> &answers)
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

bool importWithoutAddress(Path path, const SimDeviceState &, const SimDeviceState &, bool)
{
    return path == Path::ImportKeepingAddress;
}

const JudgedField judgedFields[] = {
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
    // A dimmer with joined channels follows channel 1: the dimmer packet
    // carries channel 1's address alone (the others go as 0) and, with the
    // settings joined too, channel 1's settings for every channel.
    {"joined dimmer channels",
     [](Path, const SimDeviceState &s, const SimDeviceState &, bool sent) {
         return sent && s.quv.product == SimProduct::Dravin && (s.quv.joinDmx || s.quv.joinSetting);
     },
     [](SimDeviceState &e, const SimDeviceState &) {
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
     }},
};

QString replyName(const QByteArray &datagram)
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

bool readsPin(const SimQuvState &s)
{
    return s.product == SimProduct::Brontel || s.product == SimProduct::QuennicRM;
}

// The port records' timing bytes (value and unit of break, MAB, MBB and the
// stretch time) in the layout the device reports them in.
bool timingByte(const SimDeviceState &s, int at)
{
    const bool longRecords = s.qnrmLayout != 16 || s.qnrmProduct == SimQnrm::Product::FourPort;
    const int size = !longRecords ? 40 : s.qnrmProduct == SimQnrm::Product::FourPort ? 52 : 76;
    if (at < 18)
        return false;
    const int offset = (at - 18) % size;
    return longRecords ? offset >= 4 && offset < 16 : offset >= 12 && offset < 24;
}

bool laterGateway(const SimQuvState &s)
{
    return s.product == SimProduct::Brontel && (s.softwareVer.contains("Brontel2") || s.softwareVer.contains("Brontel3"));
}

const Spelling spellings[] = {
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
QStringList byteDifferences(const QList<QByteArray> &want, const QList<QByteArray> &got,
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
QMap<QString, QString> attributes(const QByteArray &file)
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

// The first gateway whose ports the program reads from its full reply's
// zone: its software text is the first gateway's, no "rtems", and its
// firmware not between 2.0 and 3.0.
bool firstGatewayZone(const SimQuvState &s)
{
    return s.product == SimProduct::Brontel && !s.softwareVer.contains("Brontel2")
        && !s.softwareVer.contains("Brontel3") && !s.systemVersion.contains("rtems")
        && !(s.versionHi == 2 && s.versionLo > 0);
}

// Values of the file the restore cannot bring back, each with the rule that
// leaves the device's own; `logged` is what the transfer's log names when
// such a value differs (none: a value the device derives, no setting).
struct JudgedValue
{
    const char *attribute; // "Element.Attribute", a pattern
    bool (*applies)(const SimQuvState &saved);
    const char *logged;
};

const JudgedValue judgedValues[] = {
    // The universes in use, which the rail-mount node and the gateways that
    // report their ports elsewhere list from their ports: no packet carries
    // the table (the simulated device keeps it).
    {R"((QuennicRM|Brontel)\.(Universetable|Universeindex))",
     [](const SimQuvState &s) { return s.product == SimProduct::QuennicRM || !firstGatewayZone(s); }, nullptr},
    // The later gateways report break, MAB and frame rate in their full
    // reply but take them in no packet.
    {R"(Brontel\.(Break|MAB|DMX_Frames))", laterGateway, "kein Paket überträgt"},
    // The rail controller's settings layout has no room for these; its PIN
    // bytes are its remote switch.
    {R"(RDMDevice\.(Discovery_interv|RDMoption)|NetworkNode\.PIN)",
     [](const SimQuvState &s) { return s.product == SimProduct::Caldrix; }, "kein Paket überträgt"},
    // The dimmer's temperature limits go in no packet.
    {R"(DravinCPU\.(Temp_Warn|Temp_Shut))", [](const SimQuvState &s) { return s.product == SimProduct::Dravin; },
     "kein Paket überträgt"},
    // Ports of a rail-mount node or gateway from firmware 3.0 on: it takes no
    // port packet.
    {R"(PortConfig_\d+\..*)",
     [](const SimQuvState &s) {
         return (s.product == SimProduct::QuennicRM || (s.product == SimProduct::Brontel && !firstGatewayZone(s)))
             && s.versionHi >= 3;
     },
     "Porteinstellungen"},
};

const JudgedValue *judgedValue(const QString &key, const SimQuvState &saved)
{
    for (const JudgedValue &j : judgedValues) {
        if (j.applies(saved) && QRegularExpression(QStringLiteral("^(%1)$").arg(QLatin1String(j.attribute))).match(key).hasMatch())
            return &j;
    }
    return nullptr;
}

// A port timing as a time: "1 ms" and "1000 µs" are the same (the port
// packet sends a time the device reports in another unit in that unit).
QString timeOf(const QString &key, const QString &value)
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
// value that differs is left out when the log names it.
QStringList fileDifferences(const QList<QByteArray> &want, const QList<QByteArray> &got, bool listFile,
                            const SimQuvState &saved, const QStringList &log)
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
        if (const JudgedValue *j = judgedValue(k, saved)) {
            if (!j->logged)
                continue;
            const QString field = k.section(QLatin1Char('.'), 1);
            // The log names a setting by the label of the control that shows
            // it, never by its file attribute.
            static const QMap<QString, QStringList> words = {
                {QStringLiteral("Break"), {QStringLiteral("Break Time")}},
                {QStringLiteral("MAB"), {QStringLiteral("MAB Time")}},
                {QStringLiteral("DMX_Frames"), {QStringLiteral("DMX Framerate")}},
                {QStringLiteral("Discovery_interv"), {QStringLiteral("Discovery-Intervall")}},
                {QStringLiteral("RDMoption"),
                 {QStringLiteral("Incremental Discovery"), QStringLiteral("Background Discovery"),
                  QStringLiteral("RDM-Optionen")}},
                {QStringLiteral("PIN"), {QStringLiteral("PIN")}},
                {QStringLiteral("Temp_Warn"), {QStringLiteral("Warntemperatur")}},
                {QStringLiteral("Temp_Shut"), {QStringLiteral("Abschalttemperatur")}},
                {QStringLiteral("Universetable"), {QStringLiteral("Universumstabelle")}},
                {QStringLiteral("Universeindex"), {QStringLiteral("Universumsindex")}},
            };
            const QStringList said = words.value(field);
            const bool named = std::any_of(log.cbegin(), log.cend(), [&](const QString &l) {
                return l.contains(QString::fromUtf8(j->logged))
                    && (k.startsWith(QLatin1String("PortConfig"))
                        || std::any_of(said.cbegin(), said.cend(), [&](const QString &w) { return l.contains(w); }));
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

// ---- one restore ------------------------------------------------------------

struct Restore
{
    QString failed;          // why the restore could not be made
    QStringList differences; // what the device holds other than expected
    QStringList log;         // the transfer's lines
    DeviceImport::Result import; // the single-device import's result
    bool marked = false;     // compare mode marked the device as differing
    int sent = 0;            // datagrams that went to the device
    SimDeviceState after;    // what the device holds afterwards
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
Restore restore(const SimDeviceState &saved, const SimDeviceState &later, Path path, const Twist &twist = {})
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

    SimDeviceState expected = saved;
    for (const JudgedField &j : judgedFields) {
        if (j.applies(path, saved, later, out.sent > 0))
            j.keep(expected, later);
    }
    if (twist.expect)
        twist.expect(expected, later);
    const QList<QByteArray> want = SimDevice(expected).pollAnswers();
    const QList<QByteArray> got = device.pollAnswers();
    out.differences = fileDifferences(want, got, listFile, saved.quv, out.log)
                    + byteDifferences(want, got, SimDevice(later).pollAnswers(), saved);
    return out;
}

QString describe(const SimDeviceState &s)
{
    return QStringLiteral("firmware %1.%2, \"%3\", \"%4\"")
        .arg(s.quv.versionHi)
        .arg(s.quv.versionLo, 2, 10, QLatin1Char('0'))
        .arg(QString::fromLatin1(s.quv.softwareVer), QString::fromLatin1(s.quv.systemVersion));
}

// Seeded pairs per family and path.
constexpr int PairsPerFamily = 6;

} // namespace

namespace {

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

SimDeviceState drawn(Family f, QRandomGenerator &g, int seed)
{
    return deviceOf(SimVariants::random(f, g), seed);
}

SimDeviceState variant(const char *name)
{
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.name == name)
            return deviceOf(v.state, 1);
    }
    return {};
}

QString expect(bool holds, const QString &what)
{
    return holds ? QString() : what;
}

// A file whose port records the import leaves: every other value taken,
// the ports named with `sides` (the file's model and firmware and the
// device's) and left as the device has them.
std::function<QString(const Restore &)> portsLeftByImport(const SimDeviceState &later, const QString &sides)
{
    return [later, sides](const Restore &r) {
        const bool ports = r.after.ports == later.ports && r.after.quv.portsIn == later.quv.portsIn
                        && r.after.quv.portsOut == later.quv.portsOut;
        return expect(r.import.status == DeviceImport::Status::Ok && r.import.applied
                          && r.import.portsLeft.contains(sides) && r.sent > 0 && ports,
                      QStringLiteral("import status %1 \"%2\", sent %3, ports kept %4")
                          .arg(int(r.import.status))
                          .arg(r.import.portsLeft)
                          .arg(r.sent)
                          .arg(ports));
    };
}

QByteArray hex(const QByteArray &b)
{
    return b.toHex(' ');
}

// The same device after a firmware update: its version, software text and
// date as given, and the flag layout, record layout and reply form of that
// firmware. Its settings stay.
SimDeviceState updated(SimDeviceState s, int hi, int lo, const QByteArray &software, int year)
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
    if (s.quvReplyLength == SimQuvReply::LongLength) {
        if (q.domain2.isEmpty())
            q.domain2 = "second.example";
    } else {
        q.domain = q.domain.left(64);
        q.domain2.clear();
    }
    if (s.pollAnswers.contains(SimReplyKind::QnrmReply))
        s.qnrmLayout = q.product == SimProduct::Quennic3 || hi == 2 ? 17 : 16;
    return s;
}

// What the device reports of its firmware after the restore: its own,
// whatever firmware the file was saved from.
void keepFirmware(SimDeviceState &e, const SimDeviceState &l)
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
}

bool logged(const Restore &r, const char *text)
{
    return std::any_of(r.log.cbegin(), r.log.cend(), [&](const QString &l) { return l.contains(QString::fromUtf8(text)); });
}

// A list file as the program wrote it before the first gateway's fan,
// filter and terminations were in it.
QByteArray withoutFirstGatewaySwitches(const QByteArray &file)
{
    QString out = QString::fromUtf8(file);
    for (const char *attribute : {"Port6Termination", "Port7Termination", "StaticFilter", "Fanspeed"})
        out.remove(QRegularExpression(QStringLiteral(" %1=\"[^\"]*\"").arg(QLatin1String(attribute))));
    return out.toUtf8();
}

} // namespace

Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(Family)
Q_DECLARE_METATYPE(SimQuvState)
Q_DECLARE_METATYPE(Case)

class TestRestoreRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void variants_data();
    void variants();
    void randomPairs_data();
    void randomPairs();
    void rows_data();
    void rows();
};

void TestRestoreRoundTrip::variants_data()
{
    QTest::addColumn<SimQuvState>("state");
    QTest::addColumn<Path>("path");
    for (const SimVariants::Variant &v : SimVariants::all()) {
        for (const Path p : {Path::ImportKeepingAddress, Path::ImportWithAddress, Path::ListInCompareMode})
            QTest::addRow("%s, %s", v.name.constData(), pathName(p)) << v.state << p;
    }
}

// Each layout variant saved, moved to a random state of its family and
// brought back.
void TestRestoreRoundTrip::variants()
{
    QFETCH(SimQuvState, state);
    QFETCH(Path, path);
    QRandomGenerator rng(0x4E57 + quint32(qHash(QTest::currentDataTag())));
    const SimDeviceState saved = deviceOf(state, 1);
    const SimDeviceState later = movedTo(saved, SimVariants::random(familyOf(state), rng), 4);
    const Restore r = restore(saved, later, path);
    QVERIFY2(r.failed.isEmpty(), qPrintable(r.failed));
    QVERIFY2(r.import.status == DeviceImport::Status::Ok, qPrintable(r.import.errorText));
    if (!r.differences.isEmpty()) {
        for (const QString &l : r.differences + r.log)
            qWarning("%s", qPrintable(l));
    }
    QVERIFY2(r.differences.isEmpty(), qPrintable(r.differences.mid(0, 8).join(QStringLiteral("\n  "))));
}

void TestRestoreRoundTrip::randomPairs_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<Path>("path");
    for (const Family f : SimVariants::families()) {
        for (const Path p : {Path::ImportKeepingAddress, Path::ImportWithAddress, Path::ListInCompareMode})
            QTest::addRow("%s, %s", SimVariants::familyName(f).constData(), pathName(p)) << f << p;
    }
}

// Random pairs of states of one device from a fixed seed: state A saved,
// the device moved to state B, the file brought back. Each differing byte
// is named once, with the first pair that showed it.
void TestRestoreRoundTrip::randomPairs()
{
    QFETCH(Family, family);
    QFETCH(Path, path);
    QRandomGenerator rng(0x7E57 + 16 * quint32(family) + quint32(path));
    std::map<QString, QString> firstSeen;
    QStringList failures;
    for (int i = 0; i < PairsPerFamily; ++i) {
        const SimDeviceState saved = deviceOf(SimVariants::random(family, rng), i % 8);
        const SimDeviceState later = movedTo(saved, SimVariants::random(family, rng), (i + 3) % 8);
        const Restore r = restore(saved, later, path);
        if (!r.failed.isEmpty() || r.import.status != DeviceImport::Status::Ok)
            failures.append(QStringLiteral("pair %1 (%2): %3").arg(i).arg(describe(saved), r.failed + r.import.errorText));
        for (const QString &d : r.differences)
            firstSeen.emplace(d.section(QLatin1Char(':'), 0, 0),
                              QStringLiteral("pair %1 (%2): %3").arg(i).arg(describe(saved), d));
    }
    for (const auto &[where, example] : firstSeen)
        failures.append(example);
    for (const QString &f : std::as_const(failures))
        qWarning("%s", qPrintable(f));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 8).join(QStringLiteral("\n  "))));
}


void TestRestoreRoundTrip::rows_data()
{
    QTest::addColumn<Case>("c");
    QTest::addColumn<Path>("path");
    const auto both = [](const char *name, const Case &c) {
        QTest::addRow("%s, configuration file", name) << c << Path::ImportKeepingAddress;
        QTest::addRow("%s, list in compare mode", name) << c << Path::ListInCompareMode;
    };
    QRandomGenerator g(0x7A11);

    {
        // A first gateway with 2.x firmware and the first gateway's texts:
        // the program does not read its ports; the zone it reports goes
        // back as it reports it, but for its first 99 bytes, the universe
        // table and index the file holds (the settings packet carries them).
        Case c;
        SimQuvState a = SimVariants::random(Family::Brontel1, g);
        a.versionHi = 2;
        a.versionLo = 36;
        a.softwareVer = "1.75 Brontel";
        a.systemVersion = "QUV-OS 7.2";
        c.saved = deviceOf(a, 2);
        c.later = movedTo(c.saved, SimVariants::random(Family::Brontel1, g), 5);
        const SimDeviceState later = c.later;
        const SimDeviceState saved = c.saved;
        c.check = [later, saved](const Restore &r) {
            constexpr int TableAndIndex = 66 + 33;
            const QByteArray want = (saved.quv.portsIn + saved.quv.portsOut).left(TableAndIndex)
                + (later.quv.portsIn + later.quv.portsOut).mid(TableAndIndex);
            return expect(r.sent > 0 && r.after.quv.portsIn + r.after.quv.portsOut == want,
                          QStringLiteral("zone after: %1").arg(QString::fromLatin1(hex(r.after.quv.portsIn + r.after.quv.portsOut))));
        };
        QTest::newRow("first gateway 2.x, list in compare mode") << c << Path::ListInCompareMode;
    }
    {
        // Fan code 1 shares its text with another code: the device's own
        // code goes back.
        Case c;
        SimQuvState a = SimVariants::random(Family::QuennicRM, g);
        a.fanCode = 1;
        c.saved = deviceOf(a, 1);
        SimQuvState b = SimVariants::random(Family::QuennicRM, g);
        b.fanCode = 1;
        c.later = movedTo(c.saved, b, 6);
        c.check = [](const Restore &r) {
            return expect(r.sent > 0 && r.after.quv.fanCode == 1, QStringLiteral("fan code %1").arg(r.after.quv.fanCode));
        };
        QTest::newRow("rail-mount node fan code 1, list in compare mode") << c << Path::ListInCompareMode;
    }
    {
        // Negative 32-bit values of the rail controller through the file.
        Case c;
        c.saved = drawn(Family::Caldrix, g, 2);
        c.saved.controller.setSlaveCount(-1);
        c.saved.controller.setTargetRotationTime(-122);
        for (PatchDevice *p : c.saved.controller.getPatchDevice())
            p->setExtraCh_Buffer(-1);
        c.later = movedTo(c.saved, SimVariants::random(Family::Caldrix, g), 5);
        c.check = [](const Restore &r) {
            bool patches = true;
            for (const PatchDevice *p : r.after.controller.getPatchDevice())
                patches = patches && quint8(p->getExtraCh_Buffer()) == 0xFF;
            return expect(quint8(r.after.controller.getSlaveCount()) == 0xFF
                              && r.after.controller.getTargetRotationTime() == -122 && patches,
                          QStringLiteral("device count %1, rotation time %2")
                              .arg(r.after.controller.getSlaveCount())
                              .arg(r.after.controller.getTargetRotationTime()));
        };
        both("rail controller -1 and -122", c);
    }
    {
        // An input time-out beyond what a dialog offers: 30 s, reported in
        // block 2 of the input table.
        Case c;
        c.saved = drawn(Family::Quennic, g, 3);
        c.saved.quv.portsIn[10] = char(0x81);
        c.saved.quv.portsIn[16] = 0;
        c.saved.quv.portsIn[17] = char(30);
        c.later = movedTo(c.saved, SimVariants::random(Family::Quennic, g), 4);
        c.later.quv.portsIn[10] = char(0x81);
        c.later.quv.portsIn[16] = 0;
        c.later.quv.portsIn[17] = char(5);
        c.check = [](const Restore &r) {
            return expect(r.after.quv.portsIn.mid(16, 2) == QByteArray("\0\x1e", 2),
                          QStringLiteral("time-out bytes %1").arg(QString::fromLatin1(hex(r.after.quv.portsIn.mid(16, 2)))));
        };
        both("input time-out 30 s", c);
    }
    {
        // Another device answers at the address the list names: nothing is
        // sent to it, and the log says why in one line.
        Case c;
        c.saved = drawn(Family::QuennicRM, g, 1);
        c.later = movedTo(c.saved, SimVariants::random(Family::QuennicRM, g), 2);
        c.later.mac = QByteArray::fromHex("020000000202");
        c.restores = false;
        const SimDeviceState later = c.later;
        // The MACs as the program reads them from the devices' replies.
        const QString savedMac = decodedReplies(SimDevice(c.saved).pollAnswers())->getMAC();
        const QString laterMac = decodedReplies(SimDevice(c.later).pollAnswers())->getMAC();
        c.check = [later, savedMac, laterMac](const Restore &r) {
            const qsizetype lines = std::count_if(r.log.cbegin(), r.log.cend(), [&](const QString &l) {
                return l.contains(savedMac) && l.contains(laterMac);
            });
            const bool unchanged = SimDevice(r.after).pollAnswers() == SimDevice(later).pollAnswers();
            return expect(r.sent == 0 && lines == 1 && unchanged,
                          QStringLiteral("sent %1, lines naming both devices %2, device unchanged %3: %4")
                              .arg(r.sent)
                              .arg(lines)
                              .arg(unchanged)
                              .arg(r.log.join(QStringLiteral(" | "))));
        };
        QTest::newRow("another device at the address, list in compare mode") << c << Path::ListInCompareMode;
    }
    {
        // A later gateway's file brought into a first gateway: its port
        // records mean other ports there, so they stay as the device has
        // them and the rest is taken.
        Case c;
        c.saved = drawn(Family::Brontel2, g, 1);
        c.later = variant("gateway 1.90");
        c.restores = false;
        c.check = portsLeftByImport(c.later, QStringLiteral("Gerät: Brontel 1, Firmware 1.90)"));
        QTest::newRow("later gateway's file into a first gateway, configuration file") << c << Path::ImportKeepingAddress;
    }
    {
        // The first gateway's own file: input 1 in use with flag byte 1,
        // input 2 switched off, outputs 3 to 8 with their time-outs in the
        // first table.
        Case c;
        c.saved = variant("gateway 1.90");
        c.saved.quv.portsIn[0] = 1;
        c.saved.quv.portsIn[10] = 0;
        for (int b = 2; b < 8; ++b)
            c.saved.quv.portsIn[10 * b + 7] = char(3 + b);
        c.later = movedTo(c.saved, SimVariants::random(Family::Brontel1, g), 3);
        c.later.quv.portsIn[0] = char(0x81);
        c.later.quv.portsIn[10] = char(0x83);
        const SimDeviceState saved = c.saved;
        c.check = [saved](const Restore &r) {
            bool timeouts = true;
            for (int b = 2; b < 8; ++b)
                timeouts = timeouts && r.after.quv.portsIn.mid(10 * b + 6, 2) == saved.quv.portsIn.mid(10 * b + 6, 2);
            return expect(r.after.quv.portsIn.at(0) == 1 && r.after.quv.portsIn.at(10) == 0 && timeouts,
                          QStringLiteral("input table %1").arg(QString::fromLatin1(hex(r.after.quv.portsIn))));
        };
        both("first gateway's inputs and time-outs", c);
        QTest::newRow("first gateway's inputs and time-outs, configuration file with address") << c << Path::ImportWithAddress;
    }
    {
        // A node above 2.09 that reports bit 1 of an output's merge byte:
        // its own file gives it back.
        Case c;
        SimQuvState a = SimVariants::random(Family::Quennic, g);
        a.versionHi = 2;
        a.versionLo = 37;
        a.softwareVer = "2.37 Quennic";
        a.portsOut[5] = char(0x9A);
        c.saved = deviceOf(a, 1);
        c.later = movedTo(c.saved, SimVariants::random(Family::Quennic, g), 2);
        c.check = [](const Restore &r) {
            return expect(quint8(r.after.quv.portsOut.at(5)) == 0x9A,
                          QStringLiteral("merge byte %1").arg(quint8(r.after.quv.portsOut.at(5)), 2, 16, QLatin1Char('0')));
        };
        QTest::newRow("merge byte of a node above 2.09, configuration file") << c << Path::ImportKeepingAddress;
    }
    {
        // A list file written before the first gateway's fan, filter and
        // terminations were in it: the device keeps its own. With nothing
        // else changed, compare mode shows no difference and sends nothing.
        const auto keepSwitches = [](SimDeviceState &e, const SimDeviceState &l) {
            e.quv.fanCode = l.quv.fanCode;
            e.quv.staticFilter = l.quv.staticFilter;
            e.quv.port6Termination = l.quv.port6Termination;
            e.quv.port7Termination = l.quv.port7Termination;
        };
        const auto switchesOf = [](SimDeviceState &s, quint8 fan, bool on) {
            s.quv.fanCode = fan;
            s.quv.staticFilter = on;
            s.quv.port6Termination = on;
            s.quv.port7Termination = on;
        };
        Case same;
        same.saved = variant("gateway 1.90");
        switchesOf(same.saved, 2, false);
        same.later = same.saved;
        switchesOf(same.later, 6, true);
        same.twist = {withoutFirstGatewaySwitches, keepSwitches, {}};
        same.check = [](const Restore &r) {
            return expect(!r.marked && r.sent == 0, QStringLiteral("marked %1, sent %2").arg(r.marked).arg(r.sent));
        };
        QTest::newRow("older list file, first gateway otherwise the same") << same << Path::ListInCompareMode;

        Case other = same;
        other.later = movedTo(same.saved, SimVariants::random(Family::Brontel1, g), 4);
        switchesOf(other.later, 6, true);
        other.check = [](const Restore &r) {
            return expect(r.marked && r.sent > 0 && r.after.quv.fanCode == 6 && r.after.quv.staticFilter
                              && r.after.quv.port6Termination && r.after.quv.port7Termination,
                          QStringLiteral("fan code %1").arg(r.after.quv.fanCode));
        };
        QTest::newRow("older list file, first gateway changed since") << other << Path::ListInCompareMode;
    }
    {
        // The rail-mount node's firmware went from 2.40 to 3.15 after its
        // list was saved: the settings go in 3.15's layout (DNS discovery
        // in flags D bit 7, no FTP); the ports, saved as long records, mean
        // other fields in 3.15's short records and stay as the device has
        // them, said in the log.
        Case c;
        SimQuvState a = SimVariants::random(Family::QuennicRM, g);
        a.ftp = true;
        a.dnsDiscovery = false;
        c.saved = updated(deviceOf(a, 1), 2, 40, "2.40 Trelvonet", 2019);
        c.later = updated(movedTo(c.saved, SimVariants::random(Family::QuennicRM, g), 5), 3, 15, "3.15 Trelvonet", 2019);
        c.later.quv.dnsDiscovery = true;
        c.twist.expect = [](SimDeviceState &e, const SimDeviceState &l) {
            keepFirmware(e, l);
            e.ports = l.ports;
        };
        c.check = [](const Restore &r) {
            return expect(!r.after.quv.dnsDiscovery && logged(r, "anderen Datensatzformat"),
                          QStringLiteral("DNS discovery %1: %2").arg(r.after.quv.dnsDiscovery).arg(r.log.join(QStringLiteral(" | "))));
        };
        QTest::newRow("rail-mount node 2.40 saved, 3.15 restored, list in compare mode") << c << Path::ListInCompareMode;

        // The single-device import leaves such a file's records (they would
        // land in the copy as short records, fields of other meaning) and
        // takes every other setting, as the list does, naming both sides.
        Case file = c;
        const SimDeviceState later = c.later;
        file.check = [later](const Restore &r) {
            const QString ports =
                portsLeftByImport(later, QStringLiteral("(Datei: QuennicRM, Firmware 2.40; Gerät: QuennicRM, Firmware 3.15)"))(r);
            return ports.isEmpty() && r.after.quv.dnsDiscovery ? QStringLiteral("DNS discovery not restored") : ports;
        };
        QTest::newRow("rail-mount node 2.40 saved, 3.15 restored, configuration file") << file << Path::ImportKeepingAddress;
    }
    {
        // A second-generation gateway from 2.50 to 3.10: the same flags, and
        // no port packet at 3.10.
        Case c;
        SimQuvState a = SimVariants::random(Family::Brontel2, g);
        a.ftp = true;
        a.dnsDiscovery = false;
        c.saved = updated(deviceOf(a, 1), 2, 50, "2.50 Brontel2", 2019);
        c.later = updated(movedTo(c.saved, SimVariants::random(Family::Brontel2, g), 5), 3, 10, "3.10 Brontel2", 2019);
        c.later.quv.dnsDiscovery = true;
        c.twist.expect = [](SimDeviceState &e, const SimDeviceState &l) {
            keepFirmware(e, l);
            e.ports = l.ports;
        };
        c.check = [](const Restore &r) {
            return expect(!r.after.quv.dnsDiscovery && logged(r, "nimmt sie nicht an"),
                          QStringLiteral("DNS discovery %1: %2").arg(r.after.quv.dnsDiscovery).arg(r.log.join(QStringLiteral(" | "))));
        };
        both("gateway 2.50 saved, 3.10 restored", c);
    }
    {
        // A four-port node whose software went past the 2022 date: one
        // domain saved, two parts now. The saved domain is the first part;
        // the second, which the file never held, stays the device's.
        Case c;
        c.saved = updated(drawn(Family::Quennic, g, 1), 2, 37, "2.37 Quennic", 2021);
        c.saved.quv.domain = "saved.example";
        c.later = updated(movedTo(c.saved, SimVariants::random(Family::Quennic, g), 2), 2, 41, "2.41 Quennic", 2023);
        c.later.quv.domain = "live.example";
        c.later.quv.domain2 = "second.example";
        c.twist.expect = [](SimDeviceState &e, const SimDeviceState &l) {
            keepFirmware(e, l);
            e.quv.domain2 = l.quv.domain2;
        };
        c.check = [](const Restore &r) {
            return expect(r.after.quv.domain == "saved.example" && r.after.quv.domain2 == "second.example",
                          QStringLiteral("domain \"%1\" \"%2\"")
                              .arg(QString::fromUtf8(r.after.quv.domain), QString::fromUtf8(r.after.quv.domain2)));
        };
        both("four-port node saved 2021, restored 2023", c);
    }
    {
        // The first gateway, its list saved at 1.90 with a 2021 date, the
        // device at 1.95 with a 2023 date: its ports go in the zone, its
        // domain as the first part.
        Case c;
        SimQuvState a = variant("gateway 1.90").quv;
        c.saved = updated(deviceOf(a, 1), 1, 90, "1.90 Brontel", 2021);
        c.saved.quv.domain = "gw.example";
        c.later = updated(movedTo(c.saved, SimVariants::random(Family::Brontel1, g), 3), 1, 95, "1.95 Brontel", 2023);
        c.later.quv.systemVersion = c.saved.quv.systemVersion;
        c.twist.expect = [](SimDeviceState &e, const SimDeviceState &l) {
            keepFirmware(e, l);
            e.quv.domain2 = l.quv.domain2;
        };
        const SimDeviceState saved = c.saved;
        c.check = [saved](const Restore &r) {
            return expect(r.sent > 0 && r.after.quv.portsIn == saved.quv.portsIn && r.after.quv.portsOut == saved.quv.portsOut
                              && r.after.quv.domain == "gw.example",
                          QStringLiteral("sent %1, domain \"%2\"").arg(r.sent).arg(QString::fromUtf8(r.after.quv.domain)));
        };
        both("first gateway saved 1.90 2021, restored 1.95 2023", c);

        // The loaded reference edited before the device's full reply: it
        // keeps the file's firmware, date and texts, the packet goes in the
        // device's layout all the same.
        Case early = c;
        early.twist.editBeforeReply = [](Device &reference) {
            static_cast<NetworkNode &>(reference).setScope(QStringLiteral("edited.scope"));
        };
        const auto expectFirmware = c.twist.expect;
        early.twist.expect = [expectFirmware](SimDeviceState &e, const SimDeviceState &l) {
            expectFirmware(e, l);
            e.quv.scope = "edited.scope";
        };
        const auto checkZone = c.check;
        early.check = [checkZone](const Restore &r) {
            const QString zone = checkZone(r);
            return zone.isEmpty() && r.after.quv.scope != "edited.scope" ? QStringLiteral("the edit did not go") : zone;
        };
        QTest::newRow("first gateway saved 1.90 2021, reference edited before the 1.95 2023 reply, list in compare mode")
            << early << Path::ListInCompareMode;
    }
    {
        // Bits 2 and 3 of the start screen belong to no field: a file that
        // brings another screen back leaves them as the device has them.
        Case c;
        c.saved = drawn(Family::Quennic, g, 1);
        c.saved.quv.screenByte = 0x01;
        c.later = movedTo(c.saved, SimVariants::random(Family::Quennic, g), 2);
        c.later.quv.screenByte = 0x2E;
        c.twist.expect = [](SimDeviceState &e, const SimDeviceState &) { e.quv.screenByte = 0x0D; };
        c.check = [](const Restore &r) {
            return expect(r.after.quv.screenByte == 0x0D, QStringLiteral("screen byte %1").arg(r.after.quv.screenByte, 2, 16, QLatin1Char('0')));
        };
        both("start screen bits the device keeps", c);
    }
}

// The restores named one by one: the faults found in restores and the
// rules that hold them.
void TestRestoreRoundTrip::rows()
{
    QFETCH(Case, c);
    QFETCH(Path, path);
    const Restore r = restore(c.saved, c.later, path, c.twist);
    QVERIFY2(r.failed.isEmpty(), qPrintable(r.failed));
    const QString failed = c.check(r);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    if (c.restores) {
        QVERIFY2(r.import.status == DeviceImport::Status::Ok, qPrintable(r.import.errorText));
        for (const QString &l : r.differences + r.log)
            qInfo("%s", qPrintable(l));
        QVERIFY2(r.differences.isEmpty(), qPrintable(r.differences.mid(0, 8).join(QStringLiteral("\n  "))));
    }
}

QTEST_GUILESS_MAIN(TestRestoreRoundTrip)
#include "test_restore_roundtrip.moc"
