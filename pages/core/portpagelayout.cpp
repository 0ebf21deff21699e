#include "portpagelayout.h"

#include "model/devices/products.h"
#include "model/wire/portblock.h"
#include "model/wire/replyview.h"
#include "model/wire/settingslayout.h"
#include "pages/core/fourportpage.h"
#include "pages/core/gatewaypage.h"
#include "pages/core/portpagecontroller.h"
#include "pages/core/quennicports.h"
#include "pages/core/railmountedits.h"
#include "pages/core/recordstatus.h"
#include "pages/core/universetable.h"
#include "transfer/core/portsettingspacket.h"

#include <QCoreApplication>

// Each page's edit handlers as the rules of its product decide them. A
// handler that sets a widget with that widget's handler running does it
// through the controller, which runs that handler in turn.

namespace {

using C = PortPageController;

// Four-port nodes: row n is port n, a port record of a Quennic3 or a raw
// port block of any other Quennic.

void fourPortSwitch(C &c, int port, int state)
{
    if (state == 0)
        c.setText(QStringLiteral("0"));
    Device *copy = c.editableCopy();
    QuennicPorts::SwitchOutcome outcome;
    if (copy && (state == 0 || state == 2))
        outcome = QuennicPorts::switchPort(*copy, port, state == 2, c.reported());
    if (outcome.shown)
        c.setText(QString::number(*outcome.shown));
    c.finish(outcome.changed);
}

void fourPortUniverse(C &c, int port)
{
    const bool startedOff = !c.row().enabled;
    Device *copy = c.editableCopy();
    if (!copy) {
        c.finish(false);
        return;
    }
    // A field left as the page filled it holds no edit, whatever it shows.
    if (c.row().universeAsShown) {
        c.finish(false);
        return;
    }
    // An unticked port shows "0" also where 0 is a universe, and a port the
    // page does not fill keeps an empty edit: leaving either as it is must
    // not switch the port on. Any other text is checked.
    const QString text = c.row().universe;
    if (startedOff && (text == QLatin1String("0") || (text.isEmpty() && !c.row().universeModified))) {
        c.finish(false);
        return;
    }
    // A record's port shows the universe of its direction, which may be 0
    // (an input sending on universe 0): left as it shows, nothing changes.
    if (const auto *third = qobject_cast<const Quennic3 *>(copy); third && !c.row().universeModified) {
        const QList<PortConfig *> records = third->getPortConfig();
        const PortConfig *record = port >= 1 && port <= records.size() ? records[port - 1] : nullptr;
        if (record && QString::number(FourPortPage::recordUniverse(*record)) == text) {
            c.finish(false);
            return;
        }
    }
    const PortBlocks::UniverseRange range = QuennicPorts::editRange(*copy, port);
    if (QuennicPorts::outputOnWithoutUniverse(*copy, port))
        c.checkQuietly(true);
    switch (QuennicPorts::checkText(c.row().universe, range)) {
    case QuennicPorts::TextCheck::Zero:
        c.setText(QStringLiteral("0"));
        // Switching off runs the port switch, which takes the port out of
        // service on the same copy.
        if (range.minimum == 1)
            c.check(port, false);
        break;
    case QuennicPorts::TextCheck::One:
        c.setText(QStringLiteral("1"));
        // Quietly: the switch would replace the universe just decided.
        c.checkQuietly(true);
        break;
    case QuennicPorts::TextCheck::Keep:
        break;
    }
    const QuennicPorts::StoreOutcome stored =
        QuennicPorts::storeUniverse(*copy, port, QuennicPorts::textUniverse(c.row().universe), c.reported());
    if (stored.tick)
        c.checkQuietly(true);
    c.finish(stored.changed);
}

void fourPortRdm(C &c, int port, int state)
{
    if (state != 0 && state != 2) {
        c.finish(false);
        return;
    }
    Device *copy = c.editableCopy();
    c.finish(copy && QuennicPorts::setRdm(*copy, port, state == 2));
}

std::optional<PortPage::RowView> fourPortView(const Device &device, int port, int)
{
    const std::optional<FourPortPage::PageView> page = FourPortPage::view(device);
    if (!page || port < 1 || port > QuennicPorts::Ports)
        return std::nullopt;
    const FourPortPage::PortView &view = page->ports[size_t(port - 1)];
    PortPage::RowView row;
    if (view.number)
        row.universe = QString::number(*view.number);
    else if (!view.usable)
        row.universe = QString();
    row.enabled = view.enabled;
    row.rdm = view.rdm;
    row.colour = view.colour;
    row.tooltip = view.tooltip;
    return row;
}

PSUSetup *supplyRecord(const QuennicPSU &psu, int port)
{
    switch (port) {
    case 1: return psu.getPSU1();
    case 2: return psu.getPSU2();
    case 3: return psu.getPSU3();
    case 4: return psu.getPSU4();
    default: return nullptr;
    }
}

void setSupplyRecord(QuennicPSU &psu, int port, const PSUSetup &record)
{
    switch (port) {
    case 1: psu.setPSU1(&record); break;
    case 2: psu.setPSU2(&record); break;
    case 3: psu.setPSU3(&record); break;
    case 4: psu.setPSU4(&record); break;
    default: break;
    }
}

PortPage::Dialog fourPortDialog(const Device &device)
{
    if (qobject_cast<const Quennic3 *>(&device))
        return PortPage::Dialog::Record;
    return qobject_cast<const Quennic *>(&device) ? PortPage::Dialog::Block : PortPage::Dialog::None;
}

std::optional<PortPage::RecordPlan> fourPortRecordPlan(const Device &copy, int port, int)
{
    const auto *third = qobject_cast<const Quennic3 *>(&copy);
    const QList<PortConfig *> records = third ? third->getPortConfig() : QList<PortConfig *>();
    if (port < 1 || port > records.size() || !records[port - 1])
        return std::nullopt;
    PortPage::RecordPlan plan;
    plan.record = *records[port - 1];
    plan.recordIndex = port - 1;
    plan.port = port;
    plan.newFirmware = true;
    plan.multimerge = false;
    plan.universeTable = third->getUniversetable();
    plan.inputMask = QuennicPorts::inputMask(*third);
    plan.ranging = 0;
    return plan;
}

PortPage::RowView fourPortRecordView(const PortConfig &record, const Device &, int, const PortPage::RecordPlan &)
{
    const QuennicPorts::PortWidgets w = QuennicPorts::recordWidgets(record);
    return {w.enabled, std::nullopt, QString::number(w.shown), w.rdm, std::nullopt, std::nullopt};
}

std::optional<PortPage::BlockPlan> fourPortBlockPlan(const Device &device, int port, int)
{
    const auto *quennic = qobject_cast<const Quennic *>(&device);
    if (!quennic)
        return std::nullopt;
    const bool input = QuennicPorts::inputDirection(*quennic, port);
    const bool supply = !input && QuennicPorts::supplyVariant(*quennic, port);
    PortPage::BlockPlan plan;
    plan.portBytes = input ? quennic->getPorts_In() : quennic->getPorts_Out();
    plan.port = supply ? port + 4 : port;
    plan.input = input;
    plan.protocol = QuennicPorts::protocolOf(*quennic);
    if (supply) {
        // A duplicate: the dialog never writes a record the window holds.
        const PSUSetup *record = supplyRecord(*qobject_cast<const QuennicPSU *>(quennic), port);
        plan.supply = record ? *record : PSUSetup();
    }
    plan.newFirmware = QuennicPorts::newFirmware(*quennic);
    plan.rdmAsBox = true;
    plan.networkMerge = QuennicPorts::networkMerge(*quennic, input);
    return plan;
}

// After a block dialog the row shows the copy as the page's fill shows it,
// so that it shows what the device reports once it took the block.
bool fourPortTakeBlock(Device &copy, int port, int, const PortPage::BlockPlan &plan, const QByteArray &portBytes,
                       const std::optional<PSUSetup> &supply, std::optional<PortPage::RowView> *view)
{
    auto *quennic = qobject_cast<Quennic *>(&copy);
    if (!quennic)
        return false;
    if (plan.input)
        quennic->setPorts_In(portBytes);
    else
        quennic->setPorts_Out(portBytes);
    if (plan.supply && supply) {
        if (auto *psu = qobject_cast<QuennicPSU *>(quennic))
            setSupplyRecord(*psu, port, *supply);
    }
    if (view) {
        if (const std::optional<PortPage::RowView> shown = fourPortView(copy, port, 0)) {
            // The status colour and tooltip stay as the fill left them.
            *view = *shown;
            (*view)->colour.reset();
            (*view)->tooltip.reset();
        }
    }
    return true;
}

// Rail-mount node: slot s of the group shown (0 ports 1-6, 1 ports 7-12,
// 2 port 13).

int railPort(const C &c, int slot)
{
    return RailMountPage::portOfSlot(slot, c.group() == RailMountPage::Ports7To12,
                                     c.group() == RailMountPage::Port13);
}

PortConfig *railRecord(C &c, int slot)
{
    auto *rm = qobject_cast<QuennicRM *>(c.editableCopy());
    return rm ? RailMountPage::portRecord(*rm, railPort(c, slot)) : nullptr;
}

// Whether the node's records carry an output's universe in the list.
bool railInList(C &c)
{
    const Device *copy = c.editableCopy();
    return copy && OutputUniverse::inList(*copy);
}

// The mode a port of the slot comes back in when switched on: the one the
// device reports for it.
quint8 railOnCode(C &c, int slot)
{
    return PortPage::switchOnCode(PortPage::reportedRecord(c.reported(), railPort(c, slot) - 1));
}

void railSwitch(C &c, int slot, int state)
{
    if (state == 0) {
        c.setText(QStringLiteral("0"));
        // Runs the direction handler, which switches a port that is on off.
        c.chooseDirection(slot, 0);
    }
    PortConfig *record = railRecord(c, slot);
    bool changed = false;
    if (record && (state == 0 || state == 2)) {
        changed = RailMountPage::switchPort(*record, state == 2, state == 2 ? railOnCode(c, slot) : quint8(0));
        if (changed && state == 2) {
            // Back in the mode the device reports (an input stays an input,
            // a mode without an item stays that mode), which the combo then
            // shows without choosing another.
            c.showDirection(RailMountPage::directionOf(record->getPort_Conf()));
            // The universe as the device keeps it for that mode, not a
            // number that would never reach it.
            c.setText(RailMountPage::slotUniverse(*record, railInList(c)));
        }
    }
    c.finish(changed);
}

void railDirection(C &c, int slot, int index)
{
    PortConfig *record = railRecord(c, slot);
    RailMountPage::DirectionChange change;
    if (record)
        change = RailMountPage::setDirection(*record, index, railInList(c));
    // The box's handler runs and finds the port already as chosen.
    if (change.enabled)
        c.check(slot, *change.enabled);
    if (change.universe)
        c.setText(*change.universe);
    c.finish(change.changed);
}

void railUniverse(C &c, int slot)
{
    // A field left as the page filled it holds no edit, whatever it shows.
    if (c.row().universeAsShown) {
        c.finish(false);
        return;
    }
    // A port in a mode without an item, or off and coming back in one,
    // takes no universe: the field the device keeps it in for that mode is
    // not known, and another mode is not what the device reported.
    if (PortConfig *record = railRecord(c, slot)) {
        const int conf = record->getPort_Conf();
        const int mode = conf != 0 ? conf : railOnCode(c, slot);
        const bool typed = RailMountPage::correctText(c.row().universe).universe != 0;
        if (!RailMountPage::takesUniverse(mode) && (conf != 0 || typed)) {
            c.setText(conf == 0 ? QStringLiteral("0") : RailMountPage::slotUniverse(*record, railInList(c)));
            if (typed)
                c.refuse(railPort(c, slot), RailMountPage::unknownModeText(mode));
            c.finish(false);
            return;
        }
    }
    const RailMountPage::CorrectedText corrected = RailMountPage::correctText(c.row().universe);
    switch (corrected.fix) {
    case RailMountPage::TextFix::Keep:
        break;
    case RailMountPage::TextFix::One:
        c.setText(QStringLiteral("1"));
        c.check(slot, true);
        break;
    case RailMountPage::TextFix::Zero:
        c.setText(QStringLiteral("0"));
        break;
    }
    const quint16 u = corrected.universe;
    PortConfig *record = railRecord(c, slot);
    bool changed = false;
    // A port that is off comes back as the device reports it: an input
    // takes the universe as an input.
    if (record && record->getPort_Conf() == 0 && u != 0 && railOnCode(c, slot) != 1)
        c.check(slot, true);
    if (record && (record->getPort_Conf() == 0 || record->getPort_Conf() == 1)) {
        auto *rm = qobject_cast<QuennicRM *>(c.editableCopy());
        if (const std::optional<RailMountPage::OutputStore> store =
                RailMountPage::storeOutputUniverse(*rm, railPort(c, slot), u)) {
            changed = store->flag;
            if (!store->entered)
                c.tableFull(u);
            // A port that was off becomes an output through the combo's and
            // the box's own handlers.
            c.chooseDirection(slot, 1);
            c.check(slot, true);
        }
    }
    // Code 2 shows as an input too: its universe is the one the slot shows.
    if (record && (record->getPort_Conf() == 2 || record->getPort_Conf() == 3))
        changed = RailMountPage::storeInputUniverse(*record, u) || changed;
    // The handlers run on the way showed the port's universe before it was
    // stored: the edit shows the one it has now.
    if (changed)
        c.setText(RailMountPage::slotUniverse(*record, railInList(c)));
    c.finish(changed);
}

void railRdm(C &c, int slot, int state)
{
    if (state != 0 && state != 2) {
        c.finish(false);
        return;
    }
    PortConfig *record = railRecord(c, slot);
    c.finish(record && RailMountPage::setRdm(*record, state == 2));
}

std::optional<PortPage::RowView> railView(const Device &device, int slot, int group)
{
    const auto *rm = qobject_cast<const QuennicRM *>(&device);
    if (!rm)
        return std::nullopt;
    const int port = RailMountPage::portOfSlot(slot, group);
    const QList<PortConfig *> records = rm->getPortConfig();
    if (port == 0 || port > records.size() || !records[port - 1])
        return std::nullopt;
    const RailMountPage::SlotView view = RailMountPage::slotView(*records[port - 1], OutputUniverse::inList(device));
    PortPage::RowView row{view.enabled, view.direction, view.universe, view.rdm,
                          view.colour,  view.tooltip,   view.modeText};
    if (!view.modeText.isEmpty())
        row.modeShort = RailMountPage::unknownModeShort(records[port - 1]->getPort_Conf());
    return row;
}

PortPage::Dialog railDialog(const Device &device)
{
    return qobject_cast<const QuennicRM *>(&device) ? PortPage::Dialog::Record : PortPage::Dialog::None;
}

std::optional<PortPage::RecordPlan> railRecordPlan(const Device &copy, int slot, int group)
{
    const auto *rm = qobject_cast<const QuennicRM *>(&copy);
    if (!rm)
        return std::nullopt;
    const int port = RailMountPage::portOfSlot(slot, group == RailMountPage::Ports7To12, group == RailMountPage::Port13);
    const QList<PortConfig *> records = rm->getPortConfig();
    if (port < 1 || port > records.size() || !records[port - 1])
        return std::nullopt;
    PortPage::RecordPlan plan;
    plan.record = *records[port - 1];
    plan.recordIndex = port - 1;
    plan.port = port;
    // The newer merge format (sources in `Mergev2`, universes in the list)
    // is the one the long records carry: firmware 2.00 takes them too, and
    // the short records of 1.x and 3.x carry `Mergemode` and `RX_Uni`.
    plan.newFirmware = RailMountPage::longRecords(*rm);
    plan.multimerge = rm->getMultimerge() != 0;
    plan.universeTable = rm->getUniversetable();
    plan.inputMask = RailMountPage::inputMask(*rm);
    plan.ranging = rm->getRanging();
    return plan;
}

PortPage::RowView railRecordView(const PortConfig &record, const Device &copy, int, const PortPage::RecordPlan &)
{
    const RailMountPage::ButtonWidgets w = RailMountPage::buttonWidgets(record, RailMountPage::longRecords(copy));
    PortPage::RowView view{w.enabled, w.direction, std::nullopt, w.rdm, std::nullopt, std::nullopt, w.modeText};
    if (!w.modeText.isEmpty())
        view.modeShort = RailMountPage::unknownModeShort(record.getPort_Conf());
    if (w.universe)
        view.universe = QString::number(*w.universe);
    else if (w.direction == -1 || w.direction == 0)
        view.universe = QString();
    return view;
}

// Gateway: six positions (two inputs, four output columns), each editing a
// record of the row shown (0 top, 1 bottom), mapped and read by the model of
// where the gateway's ports travel (GatewayPage::model).

GatewayPage::Column gatewayColumn(int row)
{
    return GatewayPage::Column(row - 1);
}

bool gatewayInput(int row)
{
    return gatewayColumn(row) == GatewayPage::In1 || gatewayColumn(row) == GatewayPage::In2;
}

// The record a position edits on the copy, with what the page needs of the
// gateway; none when the copy is no gateway, lacks the record, or takes no
// port edit (the controls say why).
struct GatewayTarget
{
    Brontel *gateway = nullptr;
    PortConfig *record = nullptr;
    int index = 0;
    GatewayPage::Model model = GatewayPage::Model::Zone;
    // The records carry an output's universe in the list.
    bool inList = false;
};

std::optional<GatewayTarget> gatewayTarget(C &c, int row)
{
    auto *gateway = qobject_cast<Brontel *>(c.editableCopy());
    if (!gateway || !GatewayPage::editsRefused(*gateway).isEmpty())
        return std::nullopt;
    const GatewayPage::Model model = GatewayPage::model(*gateway);
    const int index = GatewayPage::recordIndex(model == GatewayPage::Model::Records, c.group() == 1, gatewayColumn(row));
    const QList<PortConfig *> records = gateway->getPortConfig();
    if (index >= records.size() || !records[index])
        return std::nullopt;
    return GatewayTarget{gateway, records[index], index, model, OutputUniverse::inList(*gateway)};
}

// The record as the device reports it; null when it is not listed.
const PortConfig *gatewayReported(C &c, int index)
{
    const auto *listed = qobject_cast<const Brontel *>(c.reported());
    const QList<PortConfig *> records = listed ? listed->getPortConfig() : QList<PortConfig *>();
    return index < records.size() ? records[index] : nullptr;
}

QList<const PortConfig *> constRecords(const Brontel &gateway)
{
    QList<const PortConfig *> records;
    for (const PortConfig *r : gateway.getPortConfig())
        records.append(r);
    return records;
}

// The gateway's records as they are before an edit, for the zone's shared
// bytes (`SettingsLayout::shareGatewayZoneEdit`).
QList<PortConfig> recordsBefore(const Brontel &gateway)
{
    QList<PortConfig> before;
    for (const PortConfig *r : gateway.getPortConfig())
        before.append(r ? *r : PortConfig());
    return before;
}

// After an edit of a zone gateway's records: a shared field the edit
// changed in one record reaches its partner too.
void shareZoneEdit(Brontel &gateway, const QList<PortConfig> &before)
{
    if (GatewayPage::model(gateway) != GatewayPage::Model::Zone)
        return;
    const QList<PortConfig *> records = gateway.getPortConfig();
    for (const PortConfig *r : records) {
        if (!r)
            return;
    }
    SettingsLayout::shareGatewayZoneEdit(before, records);
}

void gatewaySwitch(C &c, int row, int state)
{
    const std::optional<GatewayTarget> t = gatewayTarget(c, row);
    if (!t)
        return;
    PortConfig *record = t->record;
    bool changed = false;
    if (state == 0) {
        c.setText(QStringLiteral("0"));
        if (record->getPort_Conf() != 0) {
            record->setPort_Conf(0);
            changed = true;
        }
    } else if (state == 2 && record->getPort_Conf() == 0) {
        // Back as the device has it: an input stays an input, a zone block
        // keeps its RDM bit.
        record->setPort_Conf(GatewayPage::switchOnCode(gatewayReported(c, t->index)));
        changed = true;
        // The universe the port now has, never one no field holds.
        if (c.row().universe.isEmpty() || c.row().universe == QLatin1String("0"))
            c.setText(QString::number(GatewayPage::shownUniverse(*record, t->model, gatewayColumn(row), t->inList)));
    }
    // The zone's RDM is bit 7 of the flag byte the switch writes: a port
    // switched off has none, one switched on has the code's again.
    if (changed && t->model == GatewayPage::Model::Zone)
        c.showRdm((record->getPort_Conf() & PortBlock::FlagRdm) != 0);
    c.finish(changed);
}

void gatewayRdm(C &c, int row, int state)
{
    const std::optional<GatewayTarget> t = gatewayTarget(c, row);
    if (!t)
        return;
    // The zone has no RDM field of its own (bit 7 of the flag byte, set in
    // the block dialog); its boxes are disabled.
    bool changed = false;
    PortConfig *record = t->record;
    if (t->model == GatewayPage::Model::Records
        && ((state == 0 && record->getrdm() != 0) || (state == 2 && record->getrdm() == 0))) {
        record->setrdm(state == 2 ? 1 : 0);
        changed = true;
    }
    c.finish(changed);
}

// A typed universe goes to the field the port's direction reads: the
// transmit universe of an input, an output's universe where the device's
// records carry it (`OutputUniverse`: the list's first entry, with the
// universe table, in the long records; the receive universe in the short
// ones and the zone). Every port in use takes it, whatever else its code
// holds; a port that is off takes it in the direction it comes back in.
void gatewayUniverse(C &c, int row)
{
    if (c.row().universeAsShown) {
        c.finish(false);
        return;
    }
    const RailMountPage::CorrectedText corrected = RailMountPage::correctText(c.row().universe);
    if (corrected.fix == RailMountPage::TextFix::One) {
        c.setText(QStringLiteral("1"));
        c.check(row, true);
    } else if (corrected.fix == RailMountPage::TextFix::Zero) {
        c.setText(QStringLiteral("0"));
    }
    const quint16 v = corrected.universe;
    const std::optional<GatewayTarget> t = gatewayTarget(c, row);
    if (!t)
        return;
    PortConfig *record = t->record;
    // An off port shows "0", which is no universe: leaving it as it is
    // changes nothing.
    if (record->getPort_Conf() == 0 && v == 0) {
        c.finish(false);
        return;
    }
    const bool records = t->model == GatewayPage::Model::Records;
    const int code = record->getPort_Conf() != 0 ? record->getPort_Conf()
                                                  : GatewayPage::switchOnCode(gatewayReported(c, t->index));
    const bool input = records ? GatewayPage::inputCode(code) : gatewayInput(row);
    bool changed = false;
    if (input) {
        if (record->getTX_Uni() != v) {
            const QList<PortConfig> before = recordsBefore(*t->gateway);
            record->setTX_Uni(v);
            shareZoneEdit(*t->gateway, before);
            changed = true;
        }
    } else if (!records || !t->inList) {
        // The zone and the short records carry an output's universe in
        // `RX_Uni` alone.
        if (record->getRX_Uni() != v) {
            record->setRX_Uni(v);
            changed = true;
        }
    } else if (OutputUniverse::of(*record, true) != v) {
        // The long records carry it in the list's first entry alone, never
        // `RX_Uni`: a copy differing there would differ from every reply in
        // a field no packet sends. A 0 goes there too.
        QByteArray list = record->getUniverses();
        if (list.size() < 32)
            list = QByteArray(32, '\0');
        list[0] = char(v >> 8);
        list[1] = char(v & 0xFF);
        record->setUniverses(list);
        QByteArray table = t->gateway->getUniversetable();
        if (!UniverseTable::update(table, constRecords(*t->gateway), v))
            c.tableFull(v);
        t->gateway->setUniversetable(table);
        changed = true;
    }
    if (v != 0)
        c.check(row, true);
    c.finish(changed);
}

std::optional<PortPage::RowView> gatewayView(const Device &device, int row, int group)
{
    const auto *gateway = qobject_cast<const Brontel *>(&device);
    if (!gateway)
        return std::nullopt;
    const GatewayPage::Model model = GatewayPage::model(device);
    const std::optional<int> index =
        GatewayPage::viewRecord(model == GatewayPage::Model::Records, group == 1, gatewayColumn(row));
    const QList<PortConfig *> records = gateway->getPortConfig();
    if (!index || *index >= records.size() || !records[*index])
        return std::nullopt;
    const GatewayPage::PositionView view =
        GatewayPage::positionView(*records[*index], model, gatewayColumn(row),
                                  GatewayPage::sources(SettingsLayout::laterGateway(device)), OutputUniverse::inList(device));
    return PortPage::RowView{view.enabled, std::nullopt, view.universe, view.rdm, view.colour, view.tooltip};
}

QString railRefusal(const Device &device)
{
    return RailMountPage::portsFixedByFirmware(device) ? RailMountPage::portsFixedReason() : QString();
}

QString gatewayRefusal(const Device &device)
{
    return qobject_cast<const Brontel *>(&device) ? GatewayPage::editsRefused(device) : QString();
}

PortPage::Dialog gatewayDialog(const Device &device)
{
    if (!qobject_cast<const Brontel *>(&device))
        return PortPage::Dialog::None;
    return GatewayPage::dialogFor(device) == GatewayPage::Dialog::Block ? PortPage::Dialog::Block
                                                                        : PortPage::Dialog::Record;
}

// The record a position edits; -1 when the gateway lacks it.
int gatewayIndex(const Brontel &gateway, int row, int group)
{
    const bool records = GatewayPage::model(gateway) == GatewayPage::Model::Records;
    const int index = GatewayPage::recordIndex(records, group == 1, gatewayColumn(row));
    const QList<PortConfig *> list = gateway.getPortConfig();
    return index < list.size() && list[index] ? index : -1;
}

std::optional<PortPage::RecordPlan> gatewayRecordPlan(const Device &copy, int row, int group)
{
    const auto *gateway = qobject_cast<const Brontel *>(&copy);
    const int index = gateway ? gatewayIndex(*gateway, row, group) : -1;
    if (index < 0)
        return std::nullopt;
    const bool records = GatewayPage::model(*gateway) == GatewayPage::Model::Records;
    PortPage::RecordPlan plan;
    plan.record = *gateway->getPortConfig()[index];
    plan.recordIndex = index;
    plan.port = GatewayPage::portCode(records, index);
    plan.newFirmware = GatewayPage::dialogFor(*gateway) == GatewayPage::Dialog::RecordNew;
    plan.multimerge = gateway->getMultimerge() != 0;
    plan.universeTable = gateway->getUniversetable();
    plan.inputMask = GatewayPage::inputMask(*gateway, records);
    plan.ranging = gateway->getRanging();
    return plan;
}

PortPage::RowView gatewayRecordView(const PortConfig &record, const Device &, int, const PortPage::RecordPlan &plan)
{
    PortPage::RowView view{record.getPort_Conf() != 0, std::nullopt, std::nullopt, record.getrdm() != 0,
                           std::nullopt, std::nullopt};
    if (const std::optional<quint16> universe = GatewayPage::recordDialogUniverse(record, plan.newFirmware))
        view.universe = QString::number(*universe);
    return view;
}

std::optional<PortPage::BlockPlan> gatewayBlockPlan(const Device &device, int row, int group)
{
    const auto *gateway = qobject_cast<const Brontel *>(&device);
    const int index = gateway ? gatewayIndex(*gateway, row, group) : -1;
    if (index < 0)
        return std::nullopt;
    const bool input = gatewayInput(row);
    const QList<PortConfig *> records = gateway->getPortConfig();
    PortPage::BlockPlan plan;
    plan.portBytes = input ? GatewayPage::inputBlock(records) : GatewayPage::outputBlock(records);
    plan.port = input ? index + 1 : index - 1;
    plan.input = input;
    plan.protocol = gateway->getProtocol();
    plan.layout = 1;
    return plan;
}

bool gatewayTakeBlock(Device &copy, int row, int group, const PortPage::BlockPlan &plan, const QByteArray &portBytes,
                      const std::optional<PSUSetup> &, std::optional<PortPage::RowView> *view)
{
    auto *gateway = qobject_cast<Brontel *>(&copy);
    const int index = gateway ? gatewayIndex(*gateway, row, group) : -1;
    if (index < 0)
        return false;
    PortConfig *target = gateway->getPortConfig()[index];
    const QList<PortConfig> before = recordsBefore(*gateway);
    if (plan.input)
        GatewayPage::takeInput(*target, portBytes, plan.port);
    else
        GatewayPage::takeOutput(*target, portBytes, plan.port);
    shareZoneEdit(*gateway, before);
    // As the page shows the record once filled again.
    const GatewayPage::PositionView shown =
        GatewayPage::positionView(*target, GatewayPage::model(*gateway), gatewayColumn(row),
                                  GatewayPage::sources(SettingsLayout::laterGateway(*gateway)),
                                  OutputUniverse::inList(*gateway));
    *view = PortPage::RowView{shown.enabled, std::nullopt, shown.universe, shown.rdm, std::nullopt, std::nullopt};
    return true;
}

const PortPageLayout fourPortLayout{
    ProductTable::Page::FourPort,
    QuennicPorts::Ports,
    {{{"Port1_check", nullptr, "Uni1_edit", "RDM1_check", "Port1_btn"},
      {"Port2_check", nullptr, "Uni2_edit", "RDM2_check", "Port2_btn"},
      {"Port3_check", nullptr, "Uni3_edit", "RDM3_check", "Port3_btn"},
      {"Port4_check", nullptr, "Uni4_edit", "RDM4_check", "Port4_btn"}}},
    {},
    fourPortSwitch,
    nullptr,
    fourPortUniverse,
    fourPortRdm,
    fourPortView,
    true,
    true,
    false,
    fourPortDialog,
    fourPortRecordPlan,
    fourPortRecordView,
    fourPortBlockPlan,
    nullptr,
    fourPortTakeBlock,
};

const PortPageLayout railMountLayout{
    ProductTable::Page::RailMount,
    RailMountPage::Slots,
    {{{"rmport1_check", "rminout1_cb", "rmport1_edit", "rmrdm1_check", "rmport1_btn"},
      {"rmport2_check", "rminout2_cb", "rmport2_edit", "rmrdm2_check", "rmport2_btn"},
      {"rmport3_check", "rminout3_cb", "rmport3_edit", "rmrdm3_check", "rmport3_btn"},
      {"rmport4_check", "rminout4_cb", "rmport4_edit", "rmrdm4_check", "rmport4_btn"},
      {"rmport5_check", "rminout5_cb", "rmport5_edit", "rmrdm5_check", "rmport5_btn"},
      {"rmport6_check", "rminout6_cb", "rmport6_edit", "rmrdm6_check", "rmport6_btn"}}},
    {"rmport_stacker"},
    railSwitch,
    railDirection,
    railUniverse,
    railRdm,
    railView,
    false,
    false,
    false,
    railDialog,
    railRecordPlan,
    railRecordView,
    nullptr,
    nullptr,
    nullptr,
    "rmunread_lbl",
    railRefusal,
};

const PortPageLayout gatewayLayout{
    ProductTable::Page::Gateway,
    GatewayPage::Columns,
    {{{"blin1_check", nullptr, "blinuni1_edit", "blrdmin1_check", "blin1_btn"},
      {"blin2_check", nullptr, "blinuni2_edit", "blrdmin2_check", "blin2_btn"},
      {"blport1_check", nullptr, "bluni1_edit", "blrdm1_check", "blout1_btn"},
      {"blport3_check", nullptr, "bluni3_edit", "blrdm3_check", "blout3_btn"},
      {"blport5_check", nullptr, "bluni5_edit", "blrdm5_check", "blout5_btn"},
      {"blport7_check", nullptr, "bluni7_edit", "blrdm7_check", "blout7_btn"}}},
    {"ports_frame", "enable_group", "uni_group", "rdm_group"},
    gatewaySwitch,
    nullptr,
    gatewayUniverse,
    gatewayRdm,
    gatewayView,
    false,
    false,
    true,
    gatewayDialog,
    gatewayRecordPlan,
    gatewayRecordView,
    gatewayBlockPlan,
    nullptr,
    gatewayTakeBlock,
    "blunread_lbl",
    gatewayRefusal,
};

} // namespace

namespace PortPage {

bool portsUnread(const Device *listed, const Device *copy)
{
    return (listed && !PortSettingsPacket::recordsNotRead(*listed).isEmpty())
        || (copy && !PortSettingsPacket::recordsNotRead(*copy).isEmpty());
}

QString unreadReason()
{
    return QCoreApplication::translate("PortPage", "Ports nicht gelesen");
}

RowView unreadView()
{
    return {false,
            -1,
            QString(QChar(0x2013)),
            false,
            RecordStatus::colour(0),
            unreadReason()};
}

QList<PortConfig *> portRecords(const Device &device)
{
    const PortTableFields *tables = portTablesOf(&device);
    return tables ? tables->getPortConfig() : QList<PortConfig *>();
}

const PortConfig *reportedRecord(const Device *reported, int index)
{
    const QList<PortConfig *> records = reported ? portRecords(*reported) : QList<PortConfig *>();
    return index >= 0 && index < records.size() ? records[index] : nullptr;
}

quint8 switchOnCode(const PortConfig *reported)
{
    return reported && reported->getPort_Conf() != 0 ? reported->getPort_Conf() : quint8(1);
}

int inputMask(const QList<PortConfig *> &records, int ports)
{
    int mask = 0;
    for (int j = 0; j < ports && j < records.size(); ++j) {
        if (records[j] && records[j]->getPort_Conf() == 3)
            mask |= 1 << j;
    }
    return mask;
}

void setUniverseTable(Device &device, const QByteArray &table)
{
    if (PortTableFields *tables = portTablesOf(&device))
        tables->setUniversetable(table);
}

PortContent portContent(const Device &device)
{
    PortContent content;
    for (const PortConfig *record : portRecords(device))
        content.records.append(record ? *record : PortConfig());
    if (const PortTableFields *tables = portTablesOf(&device))
        content.universeTable = tables->getUniversetable();
    if (const auto *quennic = qobject_cast<const Quennic *>(&device)) {
        content.portsIn = quennic->getPorts_In();
        content.portsOut = quennic->getPorts_Out();
    }
    if (const auto *psu = qobject_cast<const QuennicPSU *>(&device)) {
        for (int port = 1; port <= QuennicPorts::Ports; ++port) {
            const PSUSetup *record = supplyRecord(*psu, port);
            content.supplies.append(record ? *record : PSUSetup());
        }
    }
    return content;
}

bool takeRecord(Device &copy, int index, const PortConfig &record, const QByteArray &universeTable)
{
    const QList<PortConfig *> records = portRecords(copy);
    if (index < 0 || index >= records.size() || !records[index])
        return false;
    PortConfig *target = records[index];
    const qint32 patchFlags = target->getPatchflags();
    const QByteArray before = target->getUniverses();
    *target = record;
    target->setPatchflags(patchFlags);
    QList<const PortConfig *> listed;
    for (const PortConfig *r : records)
        listed.append(r);
    setUniverseTable(copy, UniverseTable::releaseGivenUp(universeTable, before, listed));
    return true;
}

} // namespace PortPage

const PortPageLayout *PortPageLayout::of(ProductTable::Page page)
{
    switch (page) {
    case ProductTable::Page::FourPort: return &fourPortLayout;
    case ProductTable::Page::RailMount: return &railMountLayout;
    case ProductTable::Page::Gateway: return &gatewayLayout;
    default: return nullptr;
    }
}
