/*
 * Applies a row's edits (switch, RDM box, universe text) to an editable copy of a device and
 * reports what the row should show afterwards. The object's class picks the storage form: a
 * Quennic3 is changed through its port record, another Quennic through its input and output byte
 * tables, and other objects stay as they are. For the tables, the port's side is read from the
 * copy itself, so switch, RDM box and universe edit work on the same block. Typed text passes
 * editRange and checkText before textUniverse and storeUniverse; none of these calls the next, so
 * the caller keeps that order.
 */
#include "quennicports.h"

#include "model/devices/products.h"
#include "pages/core/fourportpage.h"
#include "pages/core/portpagelayout.h"
#include "model/devices/producttable.h"

#include <QRegularExpression>

namespace QuennicPorts {

namespace {

// Turns the 1-based port into a list index. The pointer leads to the device's own record, so a
// setter called on it changes the copy without a write-back; null when the list is shorter than
// the port number.
PortConfig *recordOf(Quennic3 &device, int port)
{
    const QList<PortConfig *> records = device.getPortConfig();
    return port >= 1 && port <= records.size() ? records[port - 1] : nullptr;
}

quint16 firstUniverse(const PortConfig &record)
{
    const QByteArray universes = record.getUniverses();
    if (universes.size() < 2)
        return 0;
    // High byte first: 0x01 0x2C gives 300. The casts to quint8 keep a byte of 0x80 or more from
    // being sign-extended into the high bits.
    return quint16((quint8(universes[0]) << 8) | quint8(universes[1]));
}

} // namespace

FirmwareVersion firmwareOf(const Device &device)
{
    return FirmwareVersion::fromFloat(device.getFirmware_vers());
}

bool newFirmware(const Device &device)
{
    return firmwareOf(device).above(2, 9);
}

QString protocolOf(const Device &device)
{
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    return node ? node->getProtocol() : QString();
}

bool inputSide(const Device &device, int port)
{
    return FourPortPage::portSide(device, port) == PortBlocks::Direction::Input;
}

SwitchOutcome switchPort(Device &copy, int port, bool on, const Device *reported)
{
    SwitchOutcome outcome;
    if (port < 1 || port > Ports)
        return outcome;
    // Must be tested before Quennic: a Quennic3 also passes that cast and would then be edited as
    // raw blocks.
    if (auto *third = qobject_cast<Quennic3 *>(&copy)) {
        PortConfig *record = recordOf(*third, port);
        if (!record)
            return outcome;
        // A port in use stays in its mode; one switched on comes back as the
        // device reports it (an input stays an input).
        if (on ? record->getPort_Conf() == 0 : record->getPort_Conf() != 0) {
            record->setPort_Conf(on ? PortPage::switchOnCode(PortPage::reportedRecord(reported, port - 1)) : 0);
            outcome.changed = true;
        }
        // The edit shows the field a universe edit would write next.
        if (on)
            outcome.shown = FourPortPage::recordUniverse(*record);
        return outcome;
    }
    auto *quennic = qobject_cast<Quennic *>(&copy);
    if (!quennic)
        return outcome;
    // The block the row shows, whatever the other one holds.
    const int index = port - 1;
    const PortBlocks::Direction side = FourPortPage::portSide(copy, port);
    // Local copies: the edits below reach the device only through the setters at the end, which
    // run when something changed.
    QByteArray in = quennic->getPorts_In();
    QByteArray out = quennic->getPorts_Out();
    if (!on) {
        outcome.changed = PortBlocks::switchOff(in, out, index, side);
    } else {
        const QString protocol = protocolOf(copy);
        const FirmwareVersion firmware = firmwareOf(copy);
        const std::optional<PortBlock> block = PortBlock::read(side == PortBlocks::Direction::Input ? in : out, index);
        // A block that already has a universe counts as on, so its bytes stay untouched and only
        // the number for the edit is returned.
        if (block && block->universe() != 0) {
            outcome.shown = FourPortPage::shownUniverse(protocol, firmware, block->universe());
        } else if (PortBlocks::switchOn(in, out, index, firmware, side)) {
            outcome.changed = true;
            // Stored 1: universe 0 where Art-Net counts from the offset.
            outcome.shown = FourPortPage::shownUniverse(protocol, firmware, 1);
        }
    }
    if (outcome.changed) {
        quennic->setPorts_In(in);
        quennic->setPorts_Out(out);
    }
    return outcome;
}

bool setRdm(Device &copy, int port, bool on)
{
    if (port < 1 || port > Ports)
        return false;
    if (auto *third = qobject_cast<Quennic3 *>(&copy)) {
        PortConfig *record = recordOf(*third, port);
        // Compared as on or off, not by value: a stored 2 already counts as on and is not
        // rewritten to 1.
        if (!record || (record->getrdm() != 0) == on)
            return false;
        record->setrdm(on ? 1 : 0);
        return true;
    }
    auto *quennic = qobject_cast<Quennic *>(&copy);
    if (!quennic)
        return false;
    QByteArray in = quennic->getPorts_In();
    QByteArray out = quennic->getPorts_Out();
    if (!PortBlocks::setPortRdm(in, out, port - 1, on, FourPortPage::portSide(copy, port)))
        return false;
    quennic->setPorts_In(in);
    quennic->setPorts_Out(out);
    return true;
}

bool outputOnWithoutUniverse(const Device &copy, int port)
{
    // As the page shows the port: an output whose mode lets it be on without
    // a universe (not on the supply node), never a record's port.
    const auto *quennic = qobject_cast<const Quennic *>(&copy);
    if (!quennic || qobject_cast<const Quennic3 *>(&copy) || qobject_cast<const QuennicPSU *>(&copy)
        || inputSide(copy, port))
        return false;
    // A mode of 15 gives false, 16 gives true. A missing block reads as zeros and so gives false.
    return PortBlock::readOrZero(quennic->getPorts_Out(), port - 1).mergeMode() > 15;
}

PortBlocks::UniverseRange editRange(const Device &copy, int port)
{
    PortBlocks::UniverseRange range = PortBlocks::universeRange(protocolOf(copy), firmwareOf(copy));
    // Only the lower limit moves; the maximum stays the one for protocol and firmware.
    if (outputOnWithoutUniverse(copy, port))
        range.minimum = 0;
    return range;
}

// Text such as "", "12a" or "3000000000" (beyond a signed 32-bit int) counts as 0, so checkText
// treats it like a typed 0.
int textNumber(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    return ok ? n : 0;
}

TextCheck checkText(const QString &text, const PortBlocks::UniverseRange &range)
{
    static const QRegularExpression upperCase(QStringLiteral("[A-Z][a-z]*"));
    const int n = textNumber(text);
    // The lower limit is tested first and wins: with a minimum of 1, "Abc" counts as 0 and becomes
    // "0". With a minimum of 0 it passes here, and its capital letter makes it "1" below, while
    // "abc" is kept and later read as 0.
    if (n < range.minimum)
        return TextCheck::Zero;
    if (n > range.maximum || text.contains(QLatin1Char('-')) || upperCase.match(text).hasMatch())
        return TextCheck::One;
    return TextCheck::Keep;
}

quint16 textUniverse(const QString &text)
{
    bool ok = false;
    const uint u = text.toUInt(&ok, 10);
    // The mask wraps larger numbers, 70000 becoming 4464, so the range has to be checked on the
    // text beforehand.
    return ok ? quint16(u & 0xFFFF) : 0;
}

StoreOutcome storeUniverse(Device &copy, int port, quint16 shown, const Device *reported)
{
    StoreOutcome outcome;
    if (port < 1 || port > Ports)
        return outcome;
    if (auto *third = qobject_cast<Quennic3 *>(&copy)) {
        PortConfig *record = recordOf(*third, port);
        if (!record)
            return outcome;
        const quint16 v = shown;
        const bool off = record->getPort_Conf() == 0;
        if (off && v == 0)
            return outcome;
        // The direction is the one the port has once the universe switched
        // it on, decided with the switch.
        const quint8 code =
            off ? PortPage::switchOnCode(PortPage::reportedRecord(reported, port - 1)) : record->getPort_Conf();
        const bool toInput = FourPortPage::inputRecordCode(code);
        // The old value is read from the same field the new one will go to, chosen by the mode the
        // port is about to have. Comparing with the other direction's field could miss a real
        // change.
        const quint16 current = toInput ? quint16(record->getTX_Uni() & 0xFFFF) : firstUniverse(*record);
        if (current == v && !off)
            return outcome;
        outcome.changed = true;
        outcome.tick = v != 0;
        // A universe given to a port that is off switches it on, as the box
        // ticked with it says (a tick alone would not reach the device).
        if (off)
            record->setPort_Conf(code);
        // The port was off but its field already held this universe: the mode change above is the
        // whole edit.
        if (current == v)
            return outcome;
        if (toInput) {
            record->setTX_Uni(v);
        } else {
            QByteArray universes = record->getUniverses();
            // Fewer than two bytes cannot hold an entry, so the list is grown to 32 bytes with
            // zeros; a longer list keeps its other entries.
            if (universes.size() < 2)
                universes.resize(32, '\0');
            universes[0] = char(v >> 8);
            universes[1] = char(v & 0xFF);
            record->setUniverses(universes);
        }
        return outcome;
    }
    auto *quennic = qobject_cast<Quennic *>(&copy);
    if (!quennic)
        return outcome;
    const int index = port - 1;
    const FirmwareVersion firmware = firmwareOf(copy);
    const bool offset = PortBlocks::universeOffsetApplies(protocolOf(copy), false, firmware);
    // From here on the stored number counts, not the shown one: with the offset, a shown 0 is
    // stored as 1, so it also ticks the switch.
    const quint16 v = PortBlocks::storedUniverse(shown, offset);

    QByteArray in = quennic->getPorts_In();
    QByteArray out = quennic->getPorts_Out();
    const bool toOutput = !inputSide(copy, port);
    // A reference, so writing the block changes `in` or `out` itself; the setter at the end must
    // be chosen by the same flag.
    QByteArray &table = toOutput ? out : in;
    std::optional<PortBlock> block = PortBlock::read(table, index);
    const quint16 current = block ? block->universe() : 0;
    if (current == v || !block)
        return outcome;
    block->setUniverse(v);
    // Bits are only added, so the upper half of the mode survives: 0x10 becomes 0x11 above
    // firmware 2.09 and 0x1F up to it. Universe 0 and input blocks leave the mode alone.
    if (v != 0 && toOutput)
        block->setMergeMode(quint8(block->mergeMode() | (firmware.above(2, 9) ? 0x01 : 0x0F)));
    block->writeTo(table, index);
    outcome.changed = true;
    outcome.tick = v != 0;
    if (toOutput)
        quennic->setPorts_Out(out);
    else
        quennic->setPorts_In(in);
    return outcome;
}

bool inputDirection(const Device &device, int port)
{
    return qobject_cast<const Quennic *>(&device) && inputSide(device, port);
}

bool supplyVariant(const Device &device, int port)
{
    const auto *psu = qobject_cast<const QuennicPSU *>(&device);
    // Class and product family must both match; a QuennicPSU object with a product type of another
    // family gets no supply variant.
    if (!psu || ProductTable::family(device.getProduct_type()) != ProductTable::Family::QuennicPsu || port < 1 || port > Ports)
        return false;
    return port == 1 || psu->getDeviceInfo().getCPUboard().contains(QLatin1String("QUV-71"));
}

bool networkMerge(const Device &device, bool input)
{
    const QString revision = device.getRevision();
    // The digits may stand anywhere in the revision text, so "113" matches as well.
    return !input && (revision.contains(QLatin1String("13")) || revision.contains(QLatin1String("06")));
}

int inputMask(const Quennic3 &device)
{
    // Limited to the first four records: ports 1 and 3 with code 3 give bits 0 and 2, a mask of 5.
    return PortPage::inputMask(device.getPortConfig(), Ports);
}

// Needs neither protocol nor firmware, unlike the block path, because records hold the universe as
// it is shown, without an offset.
PortWidgets recordWidgets(const PortConfig &record)
{
    PortWidgets widgets;
    widgets.enabled = record.getPort_Conf() != 0;
    // The field a universe edit writes, as the page's fill shows it, so that
    // leaving the edit afterwards changes nothing.
    widgets.shown = FourPortPage::recordUniverse(record);
    widgets.rdm = record.getrdm() != 0;
    return widgets;
}

} // namespace QuennicPorts
