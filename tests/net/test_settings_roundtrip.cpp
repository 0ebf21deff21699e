// The settings packet through the simulated devices' own reader and back
// through the program's reply decoder, for every family and the variants
// its layout depends on. Whole devices are compared, every field of every
// class level, and so are the simulated device's own reply bytes: an Update
// of one setting changes on the device that setting and nothing else but
// the judged bytes below (untouchedFieldsKept, and a sweep over random
// device states per family), and what a copy asks for is what the device
// reports next (editsArrive); an input time-out beyond 10 s that the device
// reports goes back as reported, also through either device file
// (inputTimeoutThroughFiles). No sockets.
#include "net/decodedstate.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/codetables.h"
#include "model/wire/quvreply.h"
#include "files/core/deviceimport.h"
#include "files/core/devicefilewriter.h"
#include "files/core/devicelistreader.h"
#include "pages/core/bufferpage.h"
#include "onpurpose.h"
#include "sim/quvreply_encoder.h"
#include "sim/quvvariants.h"
#include "sim/settings_decoder.h"
#include "tests/core/devicediff.h"
#include "transfer/core/configcompare.h"
#include "transfer/core/settingsdiffer.h"
#include "transfer/core/settingspacket.h"
#include "transfer/core/transferplan.h"

#include <QBuffer>
#include <QtTest>

#include <map>
#include <memory>

Q_DECLARE_METATYPE(SimQuvState)
Q_DECLARE_METATYPE(SimVariants::Family)

namespace {

const QString Address = QStringLiteral("127.0.0.5");

std::unique_ptr<Device> decoded(const SimQuvState &s)
{
    return decodedState(s, Address);
}

// One unrelated setting: the display time-out, to another text of its table.
void editScreenTimeout(NetworkNode &n)
{
    const QStringList texts = CodeTables::DisplayTimeoutCode.texts();
    n.setScreentimeout(texts.at((texts.indexOf(n.getScreentimeout()) + 1) % texts.size()));
}

// The same edit on the device's state: the state the user asked for.
void askScreenTimeout(SimQuvState &s)
{
    const QStringList texts = CodeTables::DisplayTimeoutCode.texts();
    const QString now = *CodeTables::DisplayTimeoutCode.text(s.screenTimeoutCode);
    s.screenTimeoutCode = quint8(*CodeTables::DisplayTimeoutCode.code(texts.at((texts.indexOf(now) + 1) % texts.size())));
}

bool isProduct(const SimQuvState &s, SimProduct p)
{
    return s.product == p;
}

// Reply bytes an Update sets by a rule of the settings packet, whatever the
// device reported; the reply of the state the user asked for is judged with
// these bits as the rule sets them. Nothing else may differ.
struct JudgedBits
{
    int at;
    quint8 mask;
    bool (*applies)(const SimQuvState &asked, quint8 reported);
    quint8 (*ruled)(const SimQuvState &asked, quint8 reported); // the bits in `mask` after the Update
    const char *why;
};

const JudgedBits judged[] = {
    {231, 0x08, [](const SimQuvState &, quint8) { return true; }, [](const SimQuvState &, quint8) { return quint8(0x08); },
     "flags B bit 3: every settings packet sets it (the settings command); the device reports it as remote control allowed"},
    {233, 0x06, [](const SimQuvState &s, quint8 b) { return (b & 0x01) == 0 && !isProduct(s, SimProduct::Quennic3); },
     [](const SimQuvState &, quint8) { return quint8(0); },
     "flags D bits 1 and 2 while the speed is automatic (bit 0 clear): the packet sends them 0, the device ignores them then"},
    {233, 0x02, [](const SimQuvState &s, quint8 b) { return (b & 0x01) == 0 && isProduct(s, SimProduct::Quennic3); },
     [](const SimQuvState &, quint8) { return quint8(0); },
     "flags D bit 1 while the speed is automatic on the third-generation node (its bit 2 carries TFTP and is kept)"},
};

// The gateway's port zone, where the bytes follow the gateway's port
// routing rather than the code tables.
bool inGatewayPortZone(const SimQuvState &s, int at)
{
    return s.product == SimProduct::Brontel && at >= 34 && at < 198;
}

// The differences between the device's reply after the Update and the
// reply of the state the user asked for, with the judged bits set by their
// rules: "byte N: asked XX, reported YY".
QStringList replyDifferences(const SimQuvState &asked, const QByteArray &expectedReply, const QByteArray &reply)
{
    QByteArray expected = expectedReply;
    for (const JudgedBits &j : judged) {
        const quint8 b = quint8(expected[j.at]);
        if (j.applies(asked, b))
            expected[j.at] = char((b & ~j.mask) | (j.ruled(asked, b) & j.mask));
    }
    QStringList out;
    if (expected.size() != reply.size())
        out.append(QStringLiteral("reply length: asked %1, reported %2").arg(expected.size()).arg(reply.size()));
    for (int at = 0; at < expected.size() && at < reply.size(); ++at) {
        if (expected[at] != reply[at])
            out.append(QStringLiteral("byte %1: asked %2, reported %3")
                           .arg(at)
                           .arg(quint8(expected[at]), 2, 16, QLatin1Char('0'))
                           .arg(quint8(reply[at]), 2, 16, QLatin1Char('0')));
    }
    return out;
}

struct Outcome
{
    QString failed;          // why no comparison could be made
    QStringList differences; // expected -> reported, per field
    QStringList bytes;       // the device's reply bytes that differ from the state asked for
    QStringList portZone;    // of those, the gateway's port zone (bytes 34 to 197) and its fields
};

// A decoded field that the gateway's port zone fills.
bool isGatewayPortField(const SimQuvState &s, const QString &difference)
{
    static const QRegularExpression zone(QStringLiteral("^(PortConfig_\\d+\\.|Brontel\\.(Universetable|Universeindex|Break|MAB)\\b)"));
    return s.product == SimProduct::Brontel && zone.match(difference).hasMatch();
}

// The device reports `state`; the copy of its listed object is changed by
// `edit` and sent; the device applies the packet and reports again. The
// listed object after that reply must equal the copy, but for the fields
// set on purpose.
// Whether two gateways differ only in what the port zone fills: the port
// records and the universe table and index.
bool onlyPortsDiffer(const Device &expected, const Device &after)
{
    const auto *e = qobject_cast<const Brontel *>(&expected);
    std::unique_ptr<Device> a(cloneDevice(&after));
    auto *g = qobject_cast<Brontel *>(a.get());
    if (!e || !g)
        return false;
    g->setUniversetable(e->getUniversetable());
    g->setUniverseindex(e->getUniverseindex());
    g->setBreak(e->getBreak());
    g->setMAB(e->getMAB());
    const QList<PortConfig *> from = e->getPortConfig();
    g->resizePortConfig(int(from.size()));
    const QList<PortConfig *> to = g->getPortConfig();
    for (qsizetype k = 0; k < from.size(); ++k)
        *to[k] = *from[k];
    return DeviceHelpers::sameFields(&expected, g);
}

template <typename Edit>
Outcome updateOnce(SimQuvState state, Edit edit, void (*ask)(SimQuvState &) = nullptr)
{
    Outcome o;
    SimQuvState asked = state;
    if (ask)
        ask(asked);
    const std::unique_ptr<Device> live = decoded(state);
    if (!qobject_cast<RDMDevice *>(live.get())) {
        o.failed = QStringLiteral("reply not decoded into a product class");
        return o;
    }
    std::unique_ptr<Device> copy(cloneDevice(live.get()));
    edit(*qobject_cast<NetworkNode *>(copy.get()));
    if (!SettingsPacket::settingsDiffer(*copy, live.get())) {
        o.failed = QStringLiteral("the edit does not count as a change");
        return o;
    }
    const SettingsPacket::Result built = SettingsPacket::build(*copy, *live);
    if (!built.withheld.isEmpty()) {
        o.failed = QStringLiteral("packet withheld: ") + built.withheld;
        return o;
    }
    SimSettings::Received received;
    if (!SimSettings::apply(built.packet, state, &received) || received.address.toString() != Address) {
        o.failed = QStringLiteral("the device did not take the packet");
        return o;
    }
    std::unique_ptr<Device> after(cloneDevice(live.get()));
    const QByteArray reply = SimQuvReply::encodeReply(state, QHostAddress(Address), SimVariants::replyLength(state));
    if (QuvReply::decode(reply, after.get()) != after.get()) {
        o.failed = QStringLiteral("the next reply changed the object's class");
        return o;
    }
    std::unique_ptr<Device> expected(cloneDevice(copy.get()));
    setOnPurpose(*expected);
    if (!DeviceHelpers::sameFields(expected.get(), after.get())) {
        o.differences = DeviceHelpers::differences(expected.get(), after.get());
        if (o.differences.isEmpty())
            o.differences.append(QStringLiteral("fields differ"));
    }
    if (ask) {
        const QByteArray wanted = SimQuvReply::encodeReply(asked, QHostAddress(Address), SimVariants::replyLength(asked));
        o.bytes = replyDifferences(asked, wanted, reply);
    }
    for (const QString &b : std::as_const(o.bytes)) {
        if (inGatewayPortZone(state, b.section(QLatin1Char(' '), 1, 1).chopped(1).toInt()))
            o.portZone.append(b);
    }
    for (const QString &d : std::as_const(o.differences)) {
        if (isGatewayPortField(state, d) || (d == QLatin1String("levels: Brontel") && onlyPortsDiffer(*expected, *after)))
            o.portZone.append(d);
    }
    return o;
}

// Edits any editor may make, with texts from the code tables.
void editMany(NetworkNode &n)
{
    n.setSubnet(QStringLiteral("255.255.0.0"));
    n.setGateway(QStringLiteral("127.0.0.254"));
    n.setProtocol(QStringLiteral("sACN;Art-Net"));
    n.setNet_rate(QStringLiteral("1s"));
    n.setTimeout(QStringLiteral("12s"));
    n.setScreentimeout(QStringLiteral("5min"));
    n.setMenutimeout(QStringLiteral("1min"));
    n.setDomain(QStringLiteral("stage.example;backup.example"));
    n.setScope(QStringLiteral("scope-neu"));
    n.setSyslog_IP(QStringLiteral("127.0.0.9"));
    n.setSyslog_port(600);
    n.setDNS(QStringLiteral("127.0.0.53"));
    n.setTelnet(n.getTelnet() ? 0 : 1);
    n.setMDNS(1);
    n.setLog_prio(QStringLiteral("INFO"));
    n.setDebug(1);
    n.setArtnet4(1);
    n.setArtnet2ip_index(1);
    n.setBroker_IP(QStringLiteral("127.0.0.77"));
    n.setBroker_port(8888);
    n.setNet_len(300);
    n.setDNS_discovery(n.getDNS_discovery() ? 0 : 1);
    if (auto *q = qobject_cast<Quennic *>(&n)) {
        q->setBreaktime(150);
        q->setContrast(33);
        q->setDMX_frames(30);
        q->setPIN(QStringLiteral("1234"));
        // Start screens with upper bits: the number travels with the kind.
        q->setDef_screen(QStringLiteral("FixScreen240"));
    }
    if (auto *q3 = qobject_cast<Quennic3 *>(&n))
        q3->setDisplayRotate(1);
    if (auto *r = qobject_cast<QuennicRM *>(&n)) {
        r->setDef_Screen(QStringLiteral("Big Addr16"));
        r->setMultimerge(1);
        r->setBeep(0);
        r->setPIN(QStringLiteral("4321"));
    }
    if (auto *g = qobject_cast<Brontel *>(&n)) {
        g->setSLMode(QStringLiteral("6 In"));
        g->setSLXTime_In(7);
        g->setPort6Termination(1);
        g->setRemoteIP(QStringLiteral("127.0.0.66"));
    }
    if (auto *c = qobject_cast<Caldrix *>(&n)) {
        c->setRanging(1);
        // As the buffer page does; buffer 3 may be one the device reports unused.
        BufferPage::apply(*c->getBuffer().at(2), BufferPage::Field::TxUniverse, QStringLiteral("291"));
        BufferPage::apply(*c->getBuffer().at(5), BufferPage::Field::RxUniverse, QStringLiteral("801"));
        c->setRemoteIP(QStringLiteral("127.0.0.66"));
    }
    if (auto *v = qobject_cast<Dravin *>(&n)) {
        v->setFan_Control(QStringLiteral("1+2 Normal"));
        v->setJoin_DMX(1);
        v->setDomain(QStringLiteral("dimmer.example"));
    }
}

// States per family in the sweep.
constexpr int SweepStates = 300;

} // namespace

class TestSettingsRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    void untouchedFieldsKept_data();
    void untouchedFieldsKept();
    void sweep_data();
    void sweep();
    void editsArrive_data();
    void editsArrive();
    void everySentFieldIsChecked_data();
    void everySentFieldIsChecked();
    void bufferUniverseZero_data();
    void bufferUniverseZero();
    void inputTimeoutThroughFiles_data();
    void inputTimeoutThroughFiles();
};

void TestSettingsRoundTrip::untouchedFieldsKept_data()
{
    QTest::addColumn<SimQuvState>("state");
    for (const SimVariants::Variant &v : SimVariants::all())
        QTest::newRow(v.name.constData()) << v.state;
}

void TestSettingsRoundTrip::untouchedFieldsKept()
{
    QFETCH(SimQuvState, state);
    const Outcome o = updateOnce(state, editScreenTimeout, askScreenTimeout);
    QVERIFY2(o.failed.isEmpty(), qPrintable(o.failed));
    const QStringList all = o.differences + o.bytes;
    QVERIFY2(all.isEmpty(), qPrintable(all.join(QStringLiteral("\n  "))));
}

void TestSettingsRoundTrip::sweep_data()
{
    QTest::addColumn<SimVariants::Family>("family");
    for (const SimVariants::Family f : SimVariants::families())
        QTest::newRow(SimVariants::familyName(f).constData()) << f;
}

// Random device states of one family, from a fixed seed: a field nobody
// thought of that the writer sends other than the reader read shows here.
// Each differing field is named once, with the first state that showed it.
void TestSettingsRoundTrip::sweep()
{
    QFETCH(SimVariants::Family, family);
    QRandomGenerator rng(0x5E77 + quint32(family));
    std::map<QString, QString> firstSeen;
    QStringList failures;
    QStringList portZone;
    for (int i = 0; i < SweepStates; ++i) {
        const SimQuvState state = SimVariants::random(family, rng);
        const Outcome o = updateOnce(state, editScreenTimeout, askScreenTimeout);
        if (!o.failed.isEmpty())
            failures.append(QStringLiteral("state %1: %2").arg(i).arg(o.failed));
        for (const QString &d : o.differences + o.bytes) {
            const QString field = d.section(QLatin1Char(':'), 0, 0);
            const QString example = QStringLiteral("state %1 (firmware %2.%3, \"%4\", \"%5\"): %6")
                                        .arg(i)
                                        .arg(state.versionHi)
                                        .arg(state.versionLo, 2, 10, QLatin1Char('0'))
                                        .arg(QString::fromLatin1(state.softwareVer), QString::fromLatin1(state.systemVersion), d);
            if (o.portZone.contains(d))
                portZone.append(example);
            else
                firstSeen.emplace(field, example);
        }
    }
    for (const auto &[field, example] : firstSeen)
        failures.append(example);
    failures += portZone.mid(0, 5);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n  "))));
}

void TestSettingsRoundTrip::editsArrive_data()
{
    untouchedFieldsKept_data();
}

// Many settings at once, as the property dialog may change them: the device
// reports each of them back, and nothing else changes.
void TestSettingsRoundTrip::editsArrive()
{
    QFETCH(SimQuvState, state);
    const Outcome o = updateOnce(state, editMany);
    QVERIFY2(o.failed.isEmpty(), qPrintable(o.failed));
    QVERIFY2(o.differences.isEmpty(), qPrintable(o.differences.join(QStringLiteral("\n  "))));
}

void TestSettingsRoundTrip::bufferUniverseZero_data()
{
    QTest::addColumn<bool>("output");
    QTest::newRow("output") << true;
    QTest::newRow("input") << false;
}

// A rail controller's buffer direction set to universe 0 on the buffer page:
// the device reports that block unused afterwards (ten zero bytes), and
// nothing else of its reply changes.
void TestSettingsRoundTrip::bufferUniverseZero()
{
    QFETCH(bool, output);
    SimQuvState state;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (v.name == "rail controller")
            state = v.state;
    }
    QCOMPARE(state.product, SimProduct::Caldrix);
    // Buffer 2 is in use in both directions with a non-zero universe.
    QVERIFY(state.portsIn[10] != 0 && state.portsOut[10] != 0);
    // Buffer 2 as the page leaves it when its universe field is emptied.
    const auto clearOutput = [](NetworkNode &n) {
        BufferPage::apply(*qobject_cast<Caldrix *>(&n)->getBuffer().at(1), BufferPage::Field::RxUniverse, QString());
    };
    const auto clearInput = [](NetworkNode &n) {
        BufferPage::apply(*qobject_cast<Caldrix *>(&n)->getBuffer().at(1), BufferPage::Field::TxUniverse, QString());
    };
    const auto outputUnused = [](SimQuvState &s) { s.portsOut.replace(10, 10, QByteArray(10, '\0')); };
    const auto inputUnused = [](SimQuvState &s) { s.portsIn.replace(10, 10, QByteArray(10, '\0')); };
    const Outcome o = output ? updateOnce(state, clearOutput, outputUnused) : updateOnce(state, clearInput, inputUnused);
    QVERIFY2(o.failed.isEmpty(), qPrintable(o.failed));
    QVERIFY2(o.bytes.isEmpty(), qPrintable(o.bytes.join(QStringLiteral("\n  "))));
}

void TestSettingsRoundTrip::inputTimeoutThroughFiles_data()
{
    QTest::addColumn<SimQuvState>("state");
    QTest::addColumn<bool>("listFile");
    // The families whose input time-outs travel in the settings packet,
    // the first gateway's port zone included.
    const QSet<QByteArray> families = {"four-port node 1.30", "power-supply node", "dimmer", "switch device 2.00",
                                       "DMX monitor 2.00", "rail controller", "gateway 1.90"};
    int found = 0;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (!families.contains(v.name))
            continue;
        ++found;
        QTest::addRow("%s, list file", v.name.constData()) << v.state << true;
        QTest::addRow("%s, configuration file", v.name.constData()) << v.state << false;
    }
    QCOMPARE(found, int(families.size()));
}

// The device reported 30 s (block 2 of its input table) when it was saved.
// Later it holds 5 s; the file brought back and sent sets 30 s again, and
// a file saved from the restored copy holds 30 s too.
void TestSettingsRoundTrip::inputTimeoutThroughFiles()
{
    QFETCH(SimQuvState, state);
    QFETCH(bool, listFile);
    constexpr int At = 17;
    QVERIFY(state.portsIn.at(At - 7) != 0); // an input in use
    SimQuvState saved = state;
    saved.portsIn[At - 1] = 0;
    saved.portsIn[At] = char(30);
    SimQuvState later = saved;
    later.portsIn[At] = char(5);

    const auto write = [&](const Device *d) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        if (listFile)
            DeviceFileWriter::writeDeviceList(out, {d});
        else
            DeviceFileWriter::writeSingleDevice(out, d);
        return out.data();
    };
    // A list file's device is sent as loaded; a configuration file is
    // loaded into the copy of the device as it is now.
    const auto restore = [&](const QByteArray &file) -> std::unique_ptr<Device> {
        if (listFile) {
            DeviceListReader::Result r = DeviceListReader::read(file);
            if (r.status != DeviceListReader::Status::Ok || r.devices.size() != 1)
                return nullptr;
            return std::move(r.devices.front());
        }
        const std::unique_ptr<Device> now = decoded(later);
        std::unique_ptr<Device> copy(cloneDevice(now.get()));
        const DeviceImport::Result r = DeviceImport::importText(DeviceImport::decodeText(file), copy.get(), false);
        return r.status == DeviceImport::Status::Ok && r.applied ? std::move(copy) : nullptr;
    };

    const std::unique_ptr<Device> reported = decoded(saved);
    const QByteArray file = write(reported.get());
    const std::unique_ptr<Device> restored = restore(file);
    QVERIFY(restored);
    // The packet goes to the device as it reports now.
    const std::unique_ptr<Device> listed = decoded(later);
    const SettingsPacket::Result built = SettingsPacket::build(*restored, *listed);
    QVERIFY2(built.withheld.isEmpty(), qPrintable(built.withheld));
    SimQuvState device = later;
    QVERIFY(SimSettings::apply(built.packet, device));
    QCOMPARE(int(quint8(device.portsIn.at(At))), 30);
    QCOMPARE(int(quint8(device.portsIn.at(At - 1))), 0);

    // Saved again from what was restored: still 30 s on the device.
    const std::unique_ptr<Device> again = restore(write(restored.get()));
    QVERIFY(again);
    device = later;
    QVERIFY(SimSettings::apply(SettingsPacket::build(*again, *listed).packet, device));
    QCOMPARE(int(quint8(device.portsIn.at(At))), 30);
}

namespace {

// Fields a packet carries that the change test or the read-back comparison
// leaves out by their own rules. `field` matches the device file's
// "Element.Attribute" of the first differing field; `from`/`to` narrow it to
// reply bytes.
struct Waiver
{
    const char *field;
    int from, to; // reply bytes, end excluded; 0, 0: any
    bool notSent, notCompared;
    bool (*applies)(const Device &);
    const char *reason;
};

bool always(const Device &)
{
    return true;
}

const Waiver waivers[] = {
    {"NetworkNode\\.(Brokermode|Broker_IP|Broker_port|Scope)", 0, 0, false, true,
     [](const Device &d) { return qobject_cast<const RDMDevice *>(&d)->getRDMoE() != 2; },
     "the broker settings are compared only with RDM over Ethernet set to RDMnet"},
    {"\\w+\\.Ports_Out", 126, 158, false, true, always,
     "bytes 8 and 9 of the first four output blocks (flags the device sets) are not compared"},
    {"QuennicPSU\\.Ports_In", 0, 0, false, true, always, "the supply node's input table is not compared"},
    {"Quennic\\.(Ports_In|Ports_Out)", 0, 0, true, true, [](const Device &d) { return qobject_cast<const Quennic3 *>(&d) != nullptr; },
     "the third generation's ports go with its port records and the port packet"},
    {"Quennic3\\.Netmedia", 0, 0, true, true, always, "the link state is reported, not set; the packet repeats it"},
    {"Quennic3\\.TFTP", 0, 0, true, true, always, "no editor sets TFTP; the packet sends it back as reported"},
    {"", 230, 232, false, true,
     [](const Device &d) { return !qobject_cast<const NetworkNode *>(&d)->getDeviceInfo().getSoftware_ver().contains(QLatin1String("Brontel2")); },
     "port 8 termination and the static filter are compared on the second gateway only"},
    {"PortConfig_\\d+\\.Port_Conf", 0, 0, false, true, [](const Device &d) { return qobject_cast<const Brontel *>(&d) != nullptr; },
     "the first gateway's port switch is compared through the port's universe"},
    {"PortConfig_\\d+\\.Priority", 38, 58, false, true, [](const Device &d) { return qobject_cast<const Brontel *>(&d) != nullptr; },
     "the comparison lists the priority of the gateway's outputs only; the first gateway's two inputs send theirs back as reported"},
    {"levels", 38, 198, true, true, [](const Device &d) { return qobject_cast<const Brontel *>(&d) != nullptr; },
     "bytes of the first gateway's port zone that no field reads go back as reported; no editor changes them"},
    {"NetworkNode\\.PIN", 234, 236, false, true, [](const Device &d) { return qobject_cast<const Caldrix *>(&d) != nullptr; },
     "the rail controller's PIN bytes are its remote switch, sent back as reported while it stays and compared as CX_remote"},
    {"Buffer_\\d+\\.(Port_Conf|RX_Mode|Mergemode|In_Timeout|Out_Timeout|DMXInPriority|Priority)", 0, 0, true, true, always,
     "no editor changes a buffer but for its universes and sub-nets, which alone the change test and the comparison take"},
};

} // namespace

void TestSettingsRoundTrip::everySentFieldIsChecked_data()
{
    // One variant of each layout and rule set (the probe walks every byte).
    const QSet<QByteArray> probed = {
        "four-port node 1.30", "four-port node 3rd gen, automatic speed, TFTP on", "power-supply node",
        "power-supply node 1.27", "dimmer", "switch device 2.00", "DMX monitor 2.00", "rail-mount node 2.40",
        "rail-mount node 1.50", "gateway 1.90", "gateway 1.90 rtems", "gateway 2.50", "gateway 3.10", "rail controller",
    };
    QTest::addColumn<SimQuvState>("state");
    int found = 0;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        if (probed.contains(v.name)) {
            QTest::newRow(v.name.constData()) << v.state;
            ++found;
        }
    }
    // A variant renamed must not drop out of the probe unnoticed.
    QCOMPARE(found, int(probed.size()));
}

// A device that reports another value in any field the settings packet
// carries: a copy holding that value counts as changed (Update sends it)
// and differs in the read-back comparison (the check sees it). The fields
// are found byte by byte: a reply byte that changes the decoded device and
// the packet built from it is such a field, whatever its name.
void TestSettingsRoundTrip::everySentFieldIsChecked()
{
    QFETCH(SimQuvState, state);
    const QByteArray reply = SimQuvReply::encodeReply(state, QHostAddress(Address), SimVariants::replyLength(state));
    const std::unique_ptr<Device> device = decoded(state);
    device->setQuvReply_decoded(1);
    const QByteArray packet = SettingsPacket::build(*device, *device).packet;
    QVERIFY(!packet.isEmpty());
    // The reply's settings: from the sub-net (the address before it is the
    // device's identity; a new one goes out as `New_IP`) to the flag bytes,
    // the product values after the hardware information, the tail, and the
    // first bytes of each text.
    const std::pair<int, int> ranges[] = {{20, 243}, {658, 722}, {786, 834}, {894, 898}, {1086, 1090}, {1342, 1346}};
    std::map<QString, QString> failed; // field -> first byte that showed it
    for (const auto &[first, end] : ranges)
    for (int at = first; at < end && at < reply.size(); ++at) {
        for (const quint8 mask : {quint8(0x01), quint8(0x02), quint8(0x04), quint8(0x08), quint8(0x10), quint8(0x20),
                                  quint8(0x40), quint8(0x80)}) {
            QByteArray other = reply;
            other[at] = char(quint8(other[at]) ^ mask);
            std::unique_ptr<Device> copy(cloneDevice(device.get()));
            if (QuvReply::decode(other, copy.get()) != copy.get())
                continue;
            if (DeviceHelpers::sameFields(copy.get(), device.get()))
                continue; // a byte the reader does not read
            if (SettingsPacket::build(*copy, *device).packet == packet)
                continue; // a field the packet does not carry
            const Transfer::EntryPlan plan = Transfer::planEntry(*copy, device.get(), false, true);
            bool sent = plan.sends(Transfer::Datagram::Part::Settings) || plan.sends(Transfer::Datagram::Part::Ports);
            // Compare mode takes every row the read-back check has, and more.
            bool compared = !ConfigCompare::differences(*copy, *device, true).isEmpty();
            if (sent && compared)
                continue;
            QStringList fields = DeviceHelpers::differences(device.get(), copy.get());
            // No reply carries the build date: a record made anew takes the
            // clock's day, so a run across midnight dates the copy a day
            // later. That is no field of the flipped byte.
            fields.removeIf([](const QString &f) { return f.contains(QLatin1String(".Compiledate:")); });
            const QString first = fields.value(0).section(QLatin1Char(':'), 0, 0);
            for (const Waiver &w : waivers) {
                const bool inBytes = w.to == 0 || (at >= w.from && at < w.to);
                const bool named = !*w.field
                    || QRegularExpression(QStringLiteral("^(%1)$").arg(QLatin1String(w.field))).match(first).hasMatch();
                if (!inBytes || !named || !w.applies(*copy))
                    continue;
                sent = sent || w.notSent;
                compared = compared || w.notCompared;
            }
            if (sent && compared)
                continue;
            const QString why = QString::fromLatin1(!sent ? "not sent" : "") + (!sent && !compared ? ", " : "")
                                + QString::fromLatin1(!compared ? "not compared" : "");
            failed.emplace(first + QStringLiteral(" (") + why + QLatin1Char(')'),
                           QStringLiteral("byte %1 bit mask 0x%2: %3").arg(at).arg(mask, 2, 16, QLatin1Char('0')).arg(fields.join(QStringLiteral(", "))));
        }
    }
    QStringList failures;
    for (const auto &[field, example] : failed)
        failures.append(field + QStringLiteral(" - ") + example);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("\n  "))));
}

QTEST_GUILESS_MAIN(TestSettingsRoundTrip)
#include "test_settings_roundtrip.moc"
