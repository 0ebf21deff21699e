#pragma once

// The gateway page's edits as a table: each case is one control of one
// position (enable box, universe edit, RDM box, or the port button's dialog
// with one value changed), edited through the page's controller and dialog
// plans on the editable copy of a simulated gateway, and what the device's
// own state must be after it took the Update. A page sweep of other pages
// can take these rows as they are: a case names the page, the device it
// starts from and the edit, and judges the device by its own bytes.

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
#include <QRandomGenerator>
#include <QStringList>

#include <functional>
#include <memory>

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

// The generations the page tells apart.
enum class Generation {
    // First gateway, firmware 1.05: its ports in the settings packet's zone.
    Zone105,
    // First gateway with the operating-system marker, firmware 1.90: its
    // port reply in the short records.
    Marker190,
    // Second generation, firmware 2.04: the long records.
    Second204,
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
    case Generation::Second310: return QStringLiteral("Brontel2 3.10");
    case Generation::Marker105: return QStringLiteral("marker 1.05");
    case Generation::First250: return QStringLiteral("first 2.50");
    }
    return {};
}

inline bool zone(Generation g)
{
    return g == Generation::Zone105;
}

// Whether the page takes the generation's port edits (the Update sends
// them).
inline bool editable(Generation g)
{
    return g == Generation::Zone105 || g == Generation::Marker190 || g == Generation::Second204;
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
    const bool reportsPorts = g != Generation::Zone105 && g != Generation::First250;
    if (reportsPorts) {
        s.layout = s.quv.versionHi == 2 ? 17 : 16;
        s.ports = SimReplyStates::newerGatewayPorts(int(seed % 7), false);
    }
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

inline DevicePort devicePort(Generation g, const Position &p)
{
    if (zone(g)) {
        if (p.row <= 2)
            return {true, p.row};
        return {false, 2 * (p.row - 2) - (p.group == 0 ? 1 : 0)};
    }
    if (p.group == 1)
        return {false, p.row};
    return {false, p.row == 2 ? 7 : 8};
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
