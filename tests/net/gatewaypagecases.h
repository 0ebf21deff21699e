#pragma once

// The gateway page's cases, shared by the gateway's edit test (through the
// page's controller and dialog plans) and the page sweep (through the
// window): the gateways the page tells apart and where each reports its
// ports and takes them back (`portsOf`, `recordLayout`, `refusal`), seeded
// states of each generation, the device's port behind each position, and
// the device as an edit of a position asks for it (`showOnDevice`,
// `takeImageBytes`). Each case of the edit test is one control of one
// position (enable box, universe edit, RDM box, or the port button's
// dialog with one value changed) and what the device's own state must be
// after it took the Update.

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/wire/portblock.h"
#include "model/wire/qnrmreply.h"
#include "net/decodedstate.h"
#include "pages/core/portpagecontroller.h"
#include "pages/core/portpagelayout.h"
#include "sim/ports_decoder.h"
#include "sim/qnrm_encoder.h"
#include "sim/quvreply_encoder.h"
#include "sim/replystates.h"
#include "sim/settings_decoder.h"
#include "transfer/core/transferplan.h"

#include <QHostAddress>
#include <QMetaType>
#include <QRandomGenerator>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace GatewayPageCases {

inline const QString Address = QStringLiteral("127.0.0.5");

// A gateway as a device reports it: its full reply's state and, where it
// reports them in its port reply, its ports in that reply's record layout.
struct SimGateway
{
    SimQuvState quv;
    QList<PortConfig> ports;
    int layout = 0; // 16 or 17; 0: no port reply

    QByteArray fullReply() const
    {
        return SimQuvReply::encodeReply(quv, QHostAddress(Address), SimVariants::replyLength(quv));
    }
    QByteArray portReply() const
    {
        return layout ? SimQnrm::encode(ports, layout, SimQnrm::Product::Gateway) : QByteArray();
    }
    // The object the program lists after both replies.
    std::unique_ptr<Device> listed() const
    {
        std::unique_ptr<Device> d = decodedState(quv, Address);
        d->setQuvReply_decoded(1);
        if (layout && QnrmReply::decode(portReply(), d.get()))
            d->setQnrm_decoded(1);
        return d;
    }
    // Takes what the Update sends, with its own readers; false when a
    // datagram is not taken.
    bool take(const QList<Transfer::Datagram> &datagrams)
    {
        for (const Transfer::Datagram &d : datagrams) {
            if (d.part == Transfer::Datagram::Part::Settings && !SimSettings::apply(d.bytes, quv))
                return false;
            if (d.part == Transfer::Datagram::Part::Ports
                && !SimPorts::apply(d.bytes, SimQuvReply::oemCode(SimProduct::Brontel), layout,
                                    SimQnrm::Product::Gateway, ports))
                return false;
        }
        return true;
    }
};

// Where a gateway reports its ports and whether its firmware takes them
// back, as the device has it: the first gateway keeps them in the settings
// packet's zone; the operating-system marker ("rtems") or "Brontel2" report
// port records, long on firmware 2.x, short on 1.x (from 1.13, or always on
// the later generations); before that the port packet is the header alone,
// from 3.0 there is none. Without the marker, a third-generation gateway
// and a first one on firmware after 2.00 report their ports nowhere.
enum class Ports { Zone, ShortRecords, LongRecords, FirmwareRefuses, NotReported };

inline Ports portsOf(const SimQuvState &s)
{
    const bool marker = s.systemVersion.contains("rtems");
    const bool second = s.softwareVer.contains("Brontel2");
    const bool third = s.softwareVer.contains("Brontel3");
    if (marker || second) {
        if (s.versionHi >= 3)
            return Ports::FirmwareRefuses;
        if (s.versionHi == 2)
            return Ports::LongRecords;
        return s.versionLo > 12 || second || third ? Ports::ShortRecords : Ports::FirmwareRefuses;
    }
    if ((s.versionHi == 2 && s.versionLo > 0) || third)
        return Ports::NotReported;
    return Ports::Zone;
}

// Whether the device sends a port reply: the record layout it reports and
// takes (17 long, 16 short), 0 for none.
inline int recordLayout(const SimQuvState &s)
{
    const Ports p = portsOf(s);
    if (p == Ports::Zone || p == Ports::NotReported)
        return 0;
    return s.versionHi == 2 ? 17 : 16;
}

// The later generations count the stretch time in frames per second on
// firmware after 2.05.
inline bool stretchInFrames(const SimQuvState &s)
{
    return s.versionHi == 2 && s.versionLo > 5
        && (s.softwareVer.contains("Brontel2") || s.softwareVer.contains("Brontel3"));
}

// What the page says when it takes no port edit of the device; empty when
// it takes them.
inline QString refusal(const SimQuvState &s)
{
    switch (portsOf(s)) {
    case Ports::FirmwareRefuses: return QStringLiteral("Die Firmware des Geräts nimmt keine Porteinstellungen an.");
    case Ports::NotReported:
        return QStringLiteral("Das Gerät meldet seine Ports nicht; sie lassen sich hier nicht einstellen.");
    default: return QString();
    }
}

// The generations the page tells apart.
enum class Generation {
    // First gateway, firmware 1.05: its ports in the settings packet's zone.
    Zone105,
    // First gateway with the operating-system marker, firmware 1.90: its
    // port reply in the short records.
    Marker190,
    // Second generation, firmware 2.04: the long records.
    Second204,
    // Second generation, firmware 2.00: the long records too, with their
    // merge format.
    Second200,
    // Third generation with the marker, firmware 1.40: the short records,
    // which carry no input priority.
    Third140,
    // Second generation, firmware 3.10: its ports read, but its firmware
    // takes no port packet.
    Second310,
    // The marker with firmware 1.05: its port packet is the header alone.
    Marker105,
    // First gateway, firmware 2.50, no marker: reports no ports.
    First250,
};

inline QString generationName(Generation g)
{
    switch (g) {
    case Generation::Zone105: return QStringLiteral("zone 1.05");
    case Generation::Marker190: return QStringLiteral("marker 1.90");
    case Generation::Second204: return QStringLiteral("Brontel2 2.04");
    case Generation::Second200: return QStringLiteral("Brontel2 2.00");
    case Generation::Third140: return QStringLiteral("Brontel3 1.40");
    case Generation::Second310: return QStringLiteral("Brontel2 3.10");
    case Generation::Marker105: return QStringLiteral("marker 1.05");
    case Generation::First250: return QStringLiteral("first 2.50");
    }
    return {};
}

inline const Generation generations[] = {Generation::Zone105,   Generation::Marker190, Generation::Second204,
                                         Generation::Second200, Generation::Third140,  Generation::Second310,
                                         Generation::Marker105, Generation::First250};

inline bool zone(Generation g)
{
    return g == Generation::Zone105;
}

// A seeded state of the generation. The zone: inputs and outputs in use
// with their RDM and dimmer bits, unused blocks whose other bytes are not
// zero, the first table's later blocks carrying transmit entries only, the
// first four input time-outs within 10 s (the reader's limit).
inline SimGateway simGateway(Generation g, quint32 seed)
{
    QRandomGenerator rng(seed);
    SimGateway s;
    s.quv = SimQuvState::make(SimProduct::Brontel, 9);
    const auto version = [&](int hi, int lo, const QByteArray &software, const QByteArray &system) {
        s.quv.versionHi = quint8(hi);
        s.quv.versionLo = quint8(lo);
        s.quv.softwareVer = software;
        s.quv.systemVersion = system;
    };
    switch (g) {
    case Generation::Zone105: version(1, 5, "1.05 Brontel", "QUV-OS 7.2"); break;
    case Generation::Marker190: version(1, 90, "1.90 Brontel", "rtems 4.10"); break;
    case Generation::Second204: version(2, 4, "2.04 Brontel2", "rtems 4.11"); break;
    case Generation::Second200: version(2, 0, "2.00 Brontel2", "rtems 4.11"); break;
    case Generation::Third140: version(1, 40, "1.40 Brontel3", "rtems 4.11"); break;
    case Generation::Second310: version(3, 10, "3.10 Brontel2", "rtems 4.11"); break;
    case Generation::Marker105: version(1, 5, "1.05 Brontel", "rtems 4.10"); break;
    case Generation::First250: version(2, 50, "2.50 Brontel", "QUV-OS 7.2"); break;
    }
    s.quv.ftpFlagLayout = s.quv.versionHi == 2;
    s.quv.ftp = false;
    // Values of the other settings the program sends back as reported (the
    // settings round trip judges the rest).
    s.quv.pinText = "1234";
    s.quv.pinNumber = 0;
    s.quv.artnetRemote = true;
    static const quint8 flags[] = {0x00, 0x01, 0x81, 0x83, 0x03, 0x41};
    for (int b = 0; b < 8; ++b) {
        for (int i = 1; i < 10; ++i) {
            s.quv.portsIn[10 * b + i] = char(rng.bounded(256));
            s.quv.portsOut[10 * b + i] = char(rng.bounded(256));
        }
        s.quv.portsIn[10 * b] = char(b < 2 ? flags[rng.bounded(6)] : 0);
        s.quv.portsOut[10 * b] = char(flags[rng.bounded(6)]);
        if (b < 4) {
            s.quv.portsIn[10 * b + 6] = 0;
            s.quv.portsIn[10 * b + 7] = char(rng.bounded(11));
        }
    }
    // One output in use and one unused in each row, whatever was drawn.
    s.quv.portsOut[0] = char(0x81);
    s.quv.portsOut[10] = char(0x83);
    s.quv.portsOut[20] = 0;
    s.quv.portsOut[30] = 0;
    s.quv.portsIn[0] = char(0x01);
    s.layout = recordLayout(s.quv);
    if (s.layout)
        s.ports = SimReplyStates::newerGatewayPorts(int(seed % 7), stretchInFrames(s.quv));
    return s;
}

// A position of the page: the row shown (0 top, 1 bottom) and the column
// (1 input 1, 2 input 2, 3 to 6 output columns 1 to 4).
struct Position
{
    int group = 0;
    int row = 1;
};

// What the page offers at a position, by where the gateway's ports travel:
// the zone shows inputs 1 and 2 and outputs 1, 3, 5, 7 on top, outputs 2,
// 4, 6, 8 below (its inputs only through the block dialog); the records
// show ports 1 to 6 below and ports 7 and 8 (input 2's and output column
// 2's places) on top.
inline QList<Position> positions(Generation g)
{
    QList<Position> out;
    if (zone(g)) {
        for (int row = 1; row <= 6; ++row)
            out.append({0, row});
        for (int row = 3; row <= 6; ++row)
            out.append({1, row});
    } else {
        for (int row = 1; row <= 6; ++row)
            out.append({1, row});
        out.append({0, 2});
        out.append({0, 4});
    }
    return out;
}

// The device's port at a position, as the device counts its ports: the
// zone's input n (1, 2) or output n (1..8), the records' port n (1..8).
struct DevicePort
{
    bool input = false;
    int number = 1;
};

// The zone's top row shows inputs 1 and 2 and outputs 1, 3, 5, 7, the
// bottom row outputs 2, 4, 6, 8 (its input positions repeat inputs 1 and
// 2); the records' bottom row ports 1 to 6, the top row ports 7 and 8 in
// input 2's and output column 2's places (the other top positions show no
// port of their own).
inline DevicePort devicePort(bool zone, const Position &p)
{
    if (zone) {
        if (p.row <= 2)
            return {true, p.row};
        return {false, 2 * (p.row - 2) - (p.group == 0 ? 1 : 0)};
    }
    if (p.group == 1)
        return {false, p.row};
    return {false, p.row == 2 ? 7 : 8};
}

inline DevicePort devicePort(Generation g, const Position &p)
{
    return devicePort(zone(g), p);
}

inline void put16(QByteArray &b, int at, int value)
{
    if (b.size() < at + 2)
        b.resize(at + 2, '\0');
    b[at] = char(quint16(value) >> 8);
    b[at + 1] = char(quint16(value) & 0xFF);
}

inline bool inputCode(int code)
{
    return code == 3 || code == 4;
}

// The device with a position's port as its row shows it: on or off (on
// with the code it had, an output where it had none), the universe in the
// field the device keeps for the port's direction (the zone's block word;
// an input's transmit universe, an output's receive universe in the short
// records and its list's first entry in the long ones) and the records'
// RDM (the zone keeps RDM in its flag byte, which no row box edits).
// A universe of no row: the edit leaves the device's universe as it is (a
// plain number, not an optional: gcc 12 at -O2 takes an optional's value
// for uninitialised where it is inlined).
inline constexpr int NoUniverse = -1;

inline void showOnDevice(SimGateway &s, const DevicePort &port, bool enabled, int universe, std::optional<bool> rdm)
{
    if (s.layout == 0) {
        QByteArray &table = port.input ? s.quv.portsIn : s.quv.portsOut;
        const int at = 10 * (port.number - 1);
        if (!enabled)
            table[at] = 0;
        else if (table.at(at) == 0)
            table[at] = 1;
        if (enabled && universe != NoUniverse)
            put16(table, at + 2, universe);
        return;
    }
    PortConfig &p = s.ports[port.number - 1];
    if (!enabled)
        p.setPort_Conf(0);
    else if (p.getPort_Conf() == 0)
        p.setPort_Conf(1);
    if (enabled && universe != NoUniverse) {
        if (inputCode(p.getPort_Conf())) {
            p.setTX_Uni(quint16(universe));
        } else if (s.layout == 17) {
            QByteArray u = p.getUniverses();
            u.resize(32, '\0');
            put16(u, 0, universe);
            p.setUniverses(u);
        } else {
            p.setRX_Uni(quint16(universe));
        }
    }
    if (rdm)
        p.setrdm(*rdm ? 1 : 0);
}

// Bytes of a block dialog's image taken by the zone: `at` relative to the
// port's ten-byte block, from 80 its output's transmit entry (sub-net,
// universe, signed priority), which the device keeps in the first table's
// block of the output's number (the priority widened to a word).
inline void takeImageBytes(SimGateway &s, const DevicePort &port, int at, const QByteArray &bytes)
{
    const int block = 10 * (port.number - 1);
    QByteArray &table = port.input ? s.quv.portsIn : s.quv.portsOut;
    QByteArray &first = s.quv.portsIn;
    for (int k = 0; k < bytes.size(); ++k) {
        const int r = at + k;
        if (r < 10)
            table[block + r] = bytes.at(k);
        else if (r == 80)
            first[block + 1] = bytes.at(k);
        else if (r == 81 || r == 82)
            first[block + 2 + r - 81] = bytes.at(k);
        else if (r == 83)
            put16(first, block + 8, PortBlocks::widenSignedByte(quint8(bytes.at(k))));
    }
}

enum class Control { Untick, Tick, UntickTick, Universe, Rdm, Dialog };

inline QString controlName(Control c)
{
    switch (c) {
    case Control::Untick: return QStringLiteral("untick");
    case Control::Tick: return QStringLiteral("tick");
    case Control::UntickTick: return QStringLiteral("untick and tick");
    case Control::Universe: return QStringLiteral("universe");
    case Control::Rdm: return QStringLiteral("RDM");
    case Control::Dialog: return QStringLiteral("dialog");
    }
    return {};
}

// One value changed in a dialog: in the block dialog's image (the byte
// offsets of the port's block or transmit entry) or in the record dialog's
// record.
struct DialogEdit
{
    QString name;
    // Block dialog: the image's bytes from `at` (relative to the port's
    // ten-byte block; 80 + ... for the output's transmit entry) take `bytes`.
    int at = -1;
    QByteArray bytes;
    // Record dialog: the field changed on the record.
    std::function<void(PortConfig &)> record;
};

struct Case
{
    QString name;
    Generation generation = Generation::Zone105;
    quint32 seed = 0;
    Position position;
    Control control = Control::Universe;
    quint16 universe = 0;
    DialogEdit dialog;
};

// The row's widgets as the page fills them from the copy.
inline PortPage::RowState shownRow(const PortPageLayout &layout, const Device &copy, const Position &p)
{
    PortPage::RowState row;
    if (const std::optional<PortPage::RowView> view = layout.rowView(copy, p.row, p.group)) {
        row.enabled = view->enabled.value_or(false);
        row.universe = view->universe.value_or(QString());
        row.rdm = view->rdm.value_or(false);
    }
    return row;
}

struct Outcome
{
    // The copy changed: the entry became pending.
    bool pending = false;
    // Some edit of the case changed the copy although the page refuses
    // the device's port edits, or a dialog plan was missing.
    QString fault;
};

// Edits the copy as the page's controls and port button do.
inline Outcome edit(const Case &c, Device &copy, const Device &listed)
{
    const PortPageLayout &layout = *PortPageLayout::of(ProductTable::Page::Gateway);
    PortPageController controller(
        layout, [&] { return &copy; }, c.position.group,
        [&] { return std::unique_ptr<Device>(cloneDevice(&listed)); });
    Outcome out;
    const auto run = [&](const PortPageController::Result &r) { out.pending = out.pending || r.pending(); };
    const int row = c.position.row;
    switch (c.control) {
    case Control::Untick:
        run(controller.switchRow(row, 0, shownRow(layout, copy, c.position)));
        break;
    case Control::Tick:
        run(controller.switchRow(row, 2, shownRow(layout, copy, c.position)));
        break;
    case Control::UntickTick: {
        PortPage::RowState shown = shownRow(layout, copy, c.position);
        PortPageController::Result r = controller.switchRow(row, 0, shown);
        run(r);
        shown = r.row;
        shown.enabled = false;
        run(controller.switchRow(row, 2, shown));
        break;
    }
    case Control::Universe: {
        PortPage::RowState shown = shownRow(layout, copy, c.position);
        shown.universe = QString::number(c.universe);
        shown.universeModified = true;
        run(controller.universe(row, shown));
        break;
    }
    case Control::Rdm: {
        const PortPage::RowState shown = shownRow(layout, copy, c.position);
        run(controller.rdm(row, shown.rdm ? 0 : 2, shown));
        break;
    }
    case Control::Dialog: {
        const PortPage::PortContent before = PortPage::portContent(copy);
        if (layout.dialogOf(copy) == PortPage::Dialog::Block) {
            const std::optional<PortPage::BlockPlan> plan = layout.blockPlan(copy, row, c.position.group);
            if (!plan) {
                out.fault = QStringLiteral("no block dialog");
                break;
            }
            QByteArray image = plan->portBytes;
            const int at = c.dialog.at < PortBlocks::TransmitTableOffset
                               ? PortBlock::Size * (plan->port - 1) + c.dialog.at
                               : PortBlocks::TransmitTableOffset + PortBlocks::TransmitEntrySize * (plan->port - 1)
                                     + c.dialog.at - PortBlocks::TransmitTableOffset;
            image.replace(at, c.dialog.bytes.size(), c.dialog.bytes);
            std::optional<PortPage::RowView> view;
            if (!layout.takeBlock(copy, row, c.position.group, *plan, image, std::nullopt, &view))
                out.fault = QStringLiteral("block not taken");
        } else {
            const std::optional<PortPage::RecordPlan> plan = layout.recordPlan(copy, row, c.position.group);
            if (!plan) {
                out.fault = QStringLiteral("no record dialog");
                break;
            }
            PortConfig record = plan->record;
            c.dialog.record(record);
            if (!PortPage::takeRecord(copy, plan->recordIndex, record, plan->universeTable))
                out.fault = QStringLiteral("record not taken");
        }
        out.pending = PortPage::portContent(copy) != before;
        break;
    }
    }
    return out;
}

// The fields the device's ports differ in, "port k: field a -> b".
inline QString portDifferences(const QList<PortConfig> &expected, const QList<PortConfig> &got)
{
    QStringList out;
    for (int k = 0; k < expected.size() && k < got.size(); ++k) {
        const PortConfig &a = expected[k];
        const PortConfig &b = got[k];
        const auto field = [&](const char *name, auto get) {
            if (get(a) != get(b))
                out << QStringLiteral("port %1 %2: %3 -> %4")
                           .arg(k + 1)
                           .arg(QLatin1String(name))
                           .arg(QVariant::fromValue(get(a)).toString(), QVariant::fromValue(get(b)).toString());
        };
        field("Port_Conf", [](const PortConfig &p) { return int(p.getPort_Conf()); });
        field("rdm", [](const PortConfig &p) { return int(p.getrdm()); });
        field("rdm_disc", [](const PortConfig &p) { return int(p.getrdm_disc()); });
        field("RX_Uni", [](const PortConfig &p) { return p.getRX_Uni(); });
        field("TX_Uni", [](const PortConfig &p) { return p.getTX_Uni(); });
        field("RX_Sub", [](const PortConfig &p) { return p.getRX_Sub(); });
        field("TX_Sub", [](const PortConfig &p) { return p.getTX_Sub(); });
        field("Universes", [](const PortConfig &p) { return QString::fromLatin1(p.getUniverses().toHex()); });
        field("Out_Timeout", [](const PortConfig &p) { return p.getOut_Timeout(); });
        field("In_Timeout", [](const PortConfig &p) { return p.getIn_Timeout(); });
        field("Priority", [](const PortConfig &p) { return int(p.getPriority()); });
        field("Mergemode", [](const PortConfig &p) { return int(p.getMergemode()); });
        field("DMXInPriority", [](const PortConfig &p) { return int(p.getDMXInPriority()); });
    }
    return out.join(QStringLiteral("; "));
}

inline QString byteDifferences(const QByteArray &expected, const QByteArray &got)
{
    QStringList out;
    for (int i = 0; i < expected.size() && i < got.size(); ++i) {
        if (expected.at(i) != got.at(i))
            out << QStringLiteral("%1: %2 -> %3").arg(i).arg(quint8(expected.at(i))).arg(quint8(got.at(i)));
    }
    if (expected.size() != got.size())
        out << QStringLiteral("length %1 -> %2").arg(expected.size()).arg(got.size());
    return out.join(QStringLiteral(", "));
}

} // namespace GatewayPageCases

Q_DECLARE_METATYPE(GatewayPageCases::Generation)
