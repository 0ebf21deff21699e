// The comparison's record rows judged on the simulated device's own bytes:
// for every product with port records (the third-generation four-port
// node, the rail-mount node, each gateway, the rail controller's buffers)
// and every record field, a copy edited in that one field goes to the
// simulated device as Update sends it (the transfer on a fake link, the
// device's own readers). The rows must name exactly the fields the device
// then holds otherwise, each by the packet that carried it, and nothing
// where the device holds what it held. No sockets.
#include "net/restoreround.h"
#include "net/restorestates.h"
#include "transfer/core/packetchange.h"

#include <QtTest>

#include <set>

Q_DECLARE_METATYPE(SimQuvState)

namespace {

using RestoreRound::Address;
using Bench = RestoreRound::Bench;

// A port timing as a time in microseconds ("1 ms" is "1000 µs", "3 *10µs"
// is "30 µs"); a text of another unit as it stands.
QString timeOf(const QString &text)
{
    const qint64 n = text.section(QLatin1Char(' '), 0, 0).toLongLong();
    const QString unit = text.section(QLatin1Char(' '), 1);
    // A later gateway's stretch time in frames is unit 0 as well.
    if (unit == QStringLiteral("\u00b5s") || unit == QLatin1String("fps"))
        return QString::number(n);
    if (unit == QLatin1String("ms"))
        return QString::number(n * 1000);
    if (unit == QLatin1String("s"))
        return QString::number(n * 1000000);
    if (unit == QStringLiteral("*10\u00b5s"))
        return QString::number(n * 10);
    return text;
}

// Another time in the same unit: whole tens of microseconds stay tens.
QString otherTime(const QString &text)
{
    qint64 n = text.section(QLatin1Char(' '), 0, 0).toLongLong();
    const QString unit = text.section(QLatin1Char(' '), 1);
    const int step = unit == QStringLiteral("\u00b5s") ? 10 : 1;
    n = n >= 2 * step ? n - step : n + step;
    return QString::number(n) + QLatin1Char(' ') + (unit.isEmpty() ? QStringLiteral("\u00b5s") : unit);
}

// One field of a port record: the row it is named by (after the port's
// label), an edit to another value the device can hold, and whether two
// records hold the same value as the device reads it.
struct Field
{
    const char *name;
    const char *suffix;
    void (*edit)(PortConfig &);
    bool (*same)(const PortConfig &, const PortConfig &);
};

template <auto Get>
bool equal(const PortConfig &a, const PortConfig &b)
{
    return (a.*Get)() == (b.*Get)();
}

template <auto Get>
bool sameTime(const PortConfig &a, const PortConfig &b)
{
    return timeOf((a.*Get)()) == timeOf((b.*Get)());
}

const Field fields[] = {
    {"Port_Conf", " Config IN/OUT",
     [](PortConfig &p) { p.setPort_Conf(p.getPort_Conf() == 1 ? 3 : p.getPort_Conf() == 3 ? 1 : p.getPort_Conf() == 0 ? 1 : 0); },
     equal<&PortConfig::getPort_Conf>},
    {"In_Timeout", " IN-Timeout", [](PortConfig &p) { p.setIn_Timeout(p.getIn_Timeout() == 7 ? 8 : 7); },
     equal<&PortConfig::getIn_Timeout>},
    {"Out_Timeout", " OUT-Timeout", [](PortConfig &p) { p.setOut_Timeout(p.getOut_Timeout() == 7 ? 8 : 7); },
     equal<&PortConfig::getOut_Timeout>},
    {"TX_Mode", " TX-Mode", [](PortConfig &p) { p.setTX_Mode(p.getTX_Mode() ^ 1); }, equal<&PortConfig::getTX_Mode>},
    {"Mergemode", " Mergemode", [](PortConfig &p) { p.setMergemode(p.getMergemode() ^ 0x0002); },
     equal<&PortConfig::getMergemode>},
    {"Mergev2", " Mergemode", [](PortConfig &p) { p.setMergev2(p.getMergev2() ^ 0x0002); },
     equal<&PortConfig::getMergev2>},
    {"RX_Sub", " Universe Receive", [](PortConfig &p) { p.setRX_Sub(p.getRX_Sub() == 1 ? 2 : 1); },
     equal<&PortConfig::getRX_Sub>},
    {"RX_Uni", " Universe Receive", [](PortConfig &p) { p.setRX_Uni(p.getRX_Uni() == 3 ? 4 : 3); },
     equal<&PortConfig::getRX_Uni>},
    {"TX_Sub", " Universe Transmit", [](PortConfig &p) { p.setTX_Sub(p.getTX_Sub() == 1 ? 2 : 1); },
     equal<&PortConfig::getTX_Sub>},
    {"TX_Uni", " Universe Transmit", [](PortConfig &p) { p.setTX_Uni(p.getTX_Uni() == 3 ? 4 : 3); },
     equal<&PortConfig::getTX_Uni>},
    {"Break", " Break_Time", [](PortConfig &p) { p.setBreak(otherTime(p.getBreak())); }, sameTime<&PortConfig::getBreak>},
    {"MAB", " MAB_Time", [](PortConfig &p) { p.setMAB(otherTime(p.getMAB())); }, sameTime<&PortConfig::getMAB>},
    {"MBB", " MBB_Time", [](PortConfig &p) { p.setMBB(otherTime(p.getMBB())); }, sameTime<&PortConfig::getMBB>},
    {"Prot_len", " Protocol length", [](PortConfig &p) { p.setProt_len(p.getProt_len() == 100 ? 101 : 100); },
     equal<&PortConfig::getProt_len>},
    {"Prot_stretch", " Protocol stretch", [](PortConfig &p) { p.setProt_stretch(otherTime(p.getProt_stretch())); },
     sameTime<&PortConfig::getProt_stretch>},
    {"DMX_startcode", " DMX startcode", [](PortConfig &p) { p.setDMX_startcode(p.getDMX_startcode() ^ 1); },
     equal<&PortConfig::getDMX_startcode>},
    {"rdm", " RDM_enable", [](PortConfig &p) { p.setrdm(p.getrdm() ? 0 : 1); }, equal<&PortConfig::getrdm>},
    {"rdm_disc", " RDM Discovery", [](PortConfig &p) { p.setrdm_disc(p.getrdm_disc() ? 0 : 1); },
     equal<&PortConfig::getrdm_disc>},
    {"Priority", " Priority", [](PortConfig &p) { p.setPriority(p.getPriority() == 100 ? 101 : 100); },
     equal<&PortConfig::getPriority>},
    {"RX_Mode", " Out Mode", [](PortConfig &p) { p.setRX_Mode(p.getRX_Mode() ? 0 : 1); }, equal<&PortConfig::getRX_Mode>},
    {"Universes", " Universes Receive",
     [](PortConfig &p) {
         QByteArray list = p.getUniverses();
         if (list.size() < 2)
             list.resize(2, '\0');
         list[1] = char(quint8(list.at(1)) ^ 0x05);
         p.setUniverses(list);
     },
     equal<&PortConfig::getUniverses>},
    {"DMXInPriority", " DMX-IN Priority",
     [](PortConfig &p) { p.setDMXInPriority(p.getDMXInPriority() == 10 ? 11 : 10); },
     equal<&PortConfig::getDMXInPriority>},
    {"Patchflags", " Patching", [](PortConfig &p) { p.setPatchflags(p.getPatchflags() ^ 0x10); },
     equal<&PortConfig::getPatchflags>},
};

const Field *fieldNamed(const QString &name)
{
    for (const Field &f : fields) {
        if (name == QLatin1String(f.name))
            return &f;
    }
    return nullptr;
}

// Where the device keeps its records.
enum class Keeps {
    PortPacket,   // its port list, taken from the port packet
    GatewayZone,  // the first gateway's port tables in its settings
    BufferTables, // the rail controller's buffers in its port tables
};

Keeps keepsOf(const SimQuvState &s)
{
    if (s.product == SimProduct::Caldrix)
        return Keeps::BufferTables;
    if (RestoreStates::firstGatewayZone(s))
        return Keeps::GatewayZone;
    return Keeps::PortPacket;
}

// The name a device gives record `k` in the rows: the first gateway counts
// its two inputs apart from its outputs.
QString labelOf(const SimQuvState &s, int k)
{
    if (s.product == SimProduct::Caldrix)
        return QStringLiteral("Buffer%1").arg(k + 1);
    if (s.product == SimProduct::Brontel && !RestoreStates::laterGateway(s))
        return k < 2 ? QStringLiteral("DMX-In%1").arg(k + 1) : QStringLiteral("Port%1").arg(k - 1);
    return QStringLiteral("Port%1").arg(k + 1);
}

// A byte of the two port tables (80 bytes each, eight 10-byte blocks) as
// the device reads the settings packet: the fields of the records it holds
// (a byte two records share names both).
using Meaning = std::pair<int, const char *>;
using Meanings = QList<Meaning>;

// The first gateway: block b of the first table holds the transmit
// sub-net, universe and input priority of record b + 2 and the input time-out
// of records 4 to 9; its blocks 0 and 1 are also the inputs' own (records 0
// and 1: configuration, transmit sub-net and universe, time-out, priority).
// Block b of the second table holds the output settings of record b + 2.
Meanings gatewayZoneByte(bool firstTable, int at)
{
    const int b = at / 10;
    const int k = b + 2;
    const bool input = firstTable && b < 2;
    switch (at % 10) {
    case 0:
        if (firstTable)
            return input ? Meanings{{b, "Port_Conf"}} : Meanings{};
        return {{k, "Port_Conf"}};
    case 1:
        if (firstTable)
            return input ? Meanings{{k, "TX_Sub"}, {b, "TX_Sub"}} : Meanings{{k, "TX_Sub"}};
        return {{k, "RX_Sub"}};
    case 2:
    case 3:
        if (firstTable)
            return input ? Meanings{{k, "TX_Uni"}, {b, "TX_Uni"}} : Meanings{{k, "TX_Uni"}};
        return {{k, "RX_Uni"}};
    case 4:
    case 5: return firstTable ? Meanings{} : Meanings{{k, "Mergemode"}};
    case 6:
    case 7:
        if (firstTable)
            return {{input ? b : k, "In_Timeout"}};
        return {{k, "Out_Timeout"}};
    default:
        if (firstTable)
            return input ? Meanings{{k, "DMXInPriority"}, {b, "Priority"}} : Meanings{{k, "DMXInPriority"}};
        return {{k, "Priority"}};
    }
}

// The rail controller: block b of the first table is buffer b's transmit
// block, of the second its receive block (whose flags and merge word the
// program keeps as the buffer's output mode and merge mode).
Meanings bufferByte(bool firstTable, int at)
{
    const int b = at / 10;
    switch (at % 10) {
    case 0: return {{b, firstTable ? "Port_Conf" : "RX_Mode"}};
    case 1: return {{b, firstTable ? "TX_Sub" : "RX_Sub"}};
    case 2:
    case 3: return {{b, firstTable ? "TX_Uni" : "RX_Uni"}};
    case 4:
    case 5: return firstTable ? Meanings{} : Meanings{{b, "Mergemode"}};
    case 6:
    case 7: return {{b, firstTable ? "In_Timeout" : "Out_Timeout"}};
    default: return {{b, firstTable ? "DMXInPriority" : "Priority"}};
    }
}

// The rows the device's change calls for, each with the packet that
// carried it; a change no field explains as text of its own.
struct Expected
{
    std::set<std::pair<QString, unsigned>> rows;
    QStringList unexplained;
};

void addRow(Expected &e, const SimQuvState &s, int record, const char *field, unsigned part)
{
    const Field *f = fieldNamed(QLatin1String(field));
    if (!f) {
        e.unexplained << labelOf(s, record) + QLatin1Char(' ') + QLatin1String(field);
        return;
    }
    e.rows.insert({labelOf(s, record) + QLatin1String(f->suffix), part});
}

// What the device holds otherwise after the Update, as rows: a byte of
// the port tables that holds the edited field names that field; any other
// changed byte names every field it holds. A block the device did not use
// (all zero) holds no setting: the edit that brings it into use writes it
// whole and is named alone.
Expected changedOnDevice(const SimDeviceState &before, const SimDeviceState &after, int record, const QString &field)
{
    Expected e;
    const SimQuvState &s = before.quv;
    const Keeps keeps = keepsOf(s);
    if (keeps == Keeps::PortPacket) {
        if (before.ports.size() != after.ports.size()) {
            e.unexplained << QStringLiteral("the number of ports");
            return e;
        }
        for (int k = 0; k < before.ports.size(); ++k) {
            for (const Field &f : fields) {
                if (!f.same(before.ports[k], after.ports[k]))
                    addRow(e, s, k, f.name, PacketChange::Ports);
            }
        }
        return e;
    }
    const auto zone = keeps == Keeps::GatewayZone ? gatewayZoneByte : bufferByte;
    for (const bool firstTable : {true, false}) {
        const QByteArray &a = firstTable ? before.quv.portsIn : before.quv.portsOut;
        const QByteArray &b = firstTable ? after.quv.portsIn : after.quv.portsOut;
        for (int at = 0; at < a.size() && at < b.size(); ++at) {
            if (a[at] == b[at])
                continue;
            const int block = at - at % 10;
            if (a.mid(block, 10).count('\0') == 10) {
                bool edited = false;
                for (int i = block; i < block + 10; ++i) {
                    for (const Meaning &m : zone(firstTable, i))
                        edited = edited || (m.first == record && field == QLatin1String(m.second));
                }
                if (edited) {
                    addRow(e, s, record, qPrintable(field), PacketChange::Settings);
                    continue;
                }
            }
            const Meanings meanings = zone(firstTable, at);
            if (meanings.isEmpty())
                e.unexplained << QStringLiteral("%1 table byte %2").arg(firstTable ? "first" : "second").arg(at);
            const bool edited = std::any_of(meanings.cbegin(), meanings.cend(), [&](const Meaning &m) {
                return m.first == record && field == QLatin1String(m.second);
            });
            for (const Meaning &m : meanings) {
                if (!edited || (m.first == record && field == QLatin1String(m.second)))
                    addRow(e, s, m.first, m.second, PacketChange::Settings);
            }
        }
    }
    return e;
}

QString text(const std::set<std::pair<QString, unsigned>> &rows)
{
    QStringList out;
    for (const auto &[name, parts] : rows)
        out << QStringLiteral("%1 (%2)").arg(name).arg(parts);
    return out.join(QStringLiteral(", "));
}

// The records edited on a device: an output and an input where it has one
// among the records its rows compare, else its first two.
QList<int> editedRecords(const SimDeviceState &device)
{
    const SimQuvState &s = device.quv;
    if (keepsOf(s) == Keeps::GatewayZone)
        return {0, 2};
    if (s.product == SimProduct::Caldrix) {
        // A buffer in use in both tables, and one in neither.
        QList<int> out;
        for (int b = 0; b < 8 && out.isEmpty(); ++b) {
            if (s.portsIn.at(10 * b) != 0 && s.portsOut.at(10 * b) != 0)
                out << b;
        }
        for (int b = 0; b < 8 && out.size() < 2; ++b) {
            if (s.portsIn.at(10 * b) == 0 && s.portsOut.at(10 * b) == 0)
                out << b;
        }
        return out;
    }
    // The rail-mount node's last three ports take no settings.
    const int compared = s.product == SimProduct::QuennicRM ? 13 : int(device.ports.size());
    int output = -1, input = -1;
    for (int k = 0; k < compared; ++k) {
        const int conf = device.ports.at(k).getPort_Conf();
        if (output < 0 && (conf == 1 || conf == 2))
            output = k;
        if (input < 0 && (conf == 3 || conf == 4))
            input = k;
    }
    QList<int> out;
    out << (output >= 0 ? output : 0);
    out << (input >= 0 ? input : out.first() == 0 ? 1 : 0);
    return out;
}

} // namespace

class TestComparePortRows : public QObject
{
    Q_OBJECT
private slots:
    void rowsNameWhatTheDeviceTakes_data();
    void rowsNameWhatTheDeviceTakes();
};

void TestComparePortRows::rowsNameWhatTheDeviceTakes_data()
{
    QTest::addColumn<SimQuvState>("state");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("field");

    QList<SimVariants::Variant> variants;
    for (const SimVariants::Variant &v : SimVariants::all()) {
        const SimProduct p = v.state.product;
        if (p != SimProduct::Quennic3 && p != SimProduct::QuennicRM && p != SimProduct::Brontel
            && p != SimProduct::Caldrix)
            continue;
        variants.append(v);
        // The first gateway without the operating-system marker at the
        // edges of its firmware ranges.
        if (v.name == "gateway 1.90") {
            for (const auto &[hi, lo] : {std::pair{1, 5}, std::pair{1, 13}, std::pair{2, 50}, std::pair{3, 0}, std::pair{3, 10}}) {
                SimQuvState s = RestoreStates::firstGatewayAt(v.state, hi, lo);
                s.systemVersion = v.state.systemVersion;
                s.softwareVer = QStringLiteral("%1.%2 Brontel").arg(hi).arg(lo, 2, 10, QLatin1Char('0')).toLatin1();
                variants.append({"first gateway " + QByteArray::number(hi) + "."
                                     + QByteArray::number(lo).rightJustified(2, '0'),
                                 s});
            }
        }
    }
    for (const SimVariants::Variant &v : std::as_const(variants)) {
        const SimDeviceState device = RestoreRound::deviceOf(v.state, 3);
        for (const int k : editedRecords(device)) {
            for (const Field &f : fields) {
                // A buffer's flag bytes and merge word are the device's own
                // (the buffer page sets them from the universes): no setting.
                if (v.state.product == SimProduct::Caldrix
                    && (QByteArrayView(f.name) == "RX_Mode" || QByteArrayView(f.name) == "Mergemode"))
                    continue;
                QTest::addRow("%s: %s %s", v.name.constData(), qPrintable(labelOf(v.state, k)), f.name)
                    << v.state << k << QString::fromLatin1(f.name);
            }
        }
    }
}

void TestComparePortRows::rowsNameWhatTheDeviceTakes()
{
    QFETCH(SimQuvState, state);
    QFETCH(int, record);
    QFETCH(QString, field);

    SimDevice sim(RestoreRound::deviceOf(state, 3));
    Bench bench;
    bench.poll(sim);
    bench.poll(sim);
    const DeviceId id = bench.idAt(Address);
    QVERIFY(!id.isNull());

    QList<ConfigCompare::PartRow> rows;
    CopyHandle handle;
    {
        auto locked = bench.list.lock();
        Device *copy = bench.copies.copyForId(locked, id, false);
        QVERIFY(copy);
        QList<PortConfig *> records;
        if (auto *cx = qobject_cast<Caldrix *>(copy))
            records = cx->getBuffer();
        else if (PortTableFields *tables = portTablesOf(copy))
            records = tables->getPortConfig();
        QVERIFY2(record < records.size(), "the record was not decoded");
        PortConfig &edited = *records.at(record);
        const PortConfig was = edited;
        fieldNamed(field)->edit(edited);
        QVERIFY(!(edited == was));
        rows = ConfigCompare::partRows(*copy, *locked.find(id), true);
        handle = bench.copies.find(id)->handle();
    }
    bench.copies.mark(handle, false, true);
    bench.link.sent.clear();
    QVERIFY(bench.update({handle}));
    const SimDeviceState before = sim.state();
    bench.deliver(sim);

    const Expected expected = changedOnDevice(before, sim.state(), record, field);
    QVERIFY2(expected.unexplained.isEmpty(),
             qPrintable(QStringLiteral("the device changed where no field is named: ") + expected.unexplained.join(u", ")));
    std::set<std::pair<QString, unsigned>> named;
    QStringList twice;
    for (const ConfigCompare::PartRow &row : std::as_const(rows)) {
        if (!named.insert({row.name, row.parts}).second)
            twice << row.name;
    }
    QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("named twice: ") + twice.join(u", ")));
    QVERIFY2(named == expected.rows, qPrintable(QStringLiteral("rows: %1\nthe device took: %2\nlog: %3")
                                                    .arg(text(named), text(expected.rows), bench.log.join(u" | "))));
}

QTEST_GUILESS_MAIN(TestComparePortRows)
#include "test_compare_portrows.moc"
