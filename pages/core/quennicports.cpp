#include "quennicports.h"

#include "model/devices/products.h"
#include "pages/core/fourportpage.h"
#include "pages/core/portpagelayout.h"
#include "model/devices/producttable.h"

#include <QRegularExpression>

namespace QuennicPorts {

namespace {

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

bool outputOnly(const Device &device, int port)
{
    return port == 3 && ProductTable::family(device.getProduct_type()) == ProductTable::Family::Dravin;
}

SwitchOutcome switchPort(Device &copy, int port, bool on)
{
    SwitchOutcome outcome;
    if (port < 1 || port > Ports)
        return outcome;
    if (auto *third = qobject_cast<Quennic3 *>(&copy)) {
        PortConfig *record = recordOf(*third, port);
        if (!record)
            return outcome;
        const quint8 wanted = on ? 1 : 0;
        if (record->getPort_Conf() != wanted) {
            record->setPort_Conf(wanted);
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
    const int index = port - 1;
    QByteArray in = quennic->getPorts_In();
    QByteArray out = quennic->getPorts_Out();
    if (!on) {
        outcome.changed = PortBlocks::switchOff(in, out, index);
    } else {
        const QString protocol = protocolOf(copy);
        const FirmwareVersion firmware = firmwareOf(copy);
        const quint16 input = PortBlock::readOrZero(in, index).universe();
        const quint16 output = PortBlock::readOrZero(out, index).universe();
        if (input != 0) {
            outcome.shown = FourPortPage::shownUniverse(protocol, firmware, input);
        } else if (output != 0) {
            outcome.shown = FourPortPage::shownUniverse(protocol, firmware, output);
        } else if (PortBlocks::switchOn(in, out, index, firmware, outputOnly(copy, port))) {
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
    const QByteArray inBefore = in;
    const QByteArray outBefore = out;
    PortBlocks::setPortRdm(in, out, port - 1, on, outputOnly(copy, port));
    // The block rule also reports a bit that was already as asked.
    if (in == inBefore && out == outBefore)
        return false;
    quennic->setPorts_In(in);
    quennic->setPorts_Out(out);
    return true;
}

bool outputOnWithoutUniverse(const Device &copy, int port)
{
    const auto *quennic = qobject_cast<const Quennic *>(&copy);
    if (!quennic)
        return false;
    const PortBlock out = PortBlock::readOrZero(quennic->getPorts_Out(), port - 1);
    return out.mergeMode() > 15 && out.inUse();
}

PortBlocks::UniverseRange editRange(const Device &copy, int port)
{
    PortBlocks::UniverseRange range = PortBlocks::universeRange(protocolOf(copy), firmwareOf(copy));
    if (outputOnWithoutUniverse(copy, port))
        range.minimum = 0;
    return range;
}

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
    return ok ? quint16(u & 0xFFFF) : 0;
}

StoreOutcome storeUniverse(Device &copy, int port, quint16 shown)
{
    StoreOutcome outcome;
    if (port < 1 || port > Ports)
        return outcome;
    if (auto *third = qobject_cast<Quennic3 *>(&copy)) {
        PortConfig *record = recordOf(*third, port);
        if (!record)
            return outcome;
        const quint16 v = shown;
        const bool toInput = (record->getTX_Uni() & 0xFFFF) != 0 || record->getPort_Conf() == 0;
        const quint16 current = toInput ? quint16(record->getTX_Uni() & 0xFFFF) : firstUniverse(*record);
        if (current == v)
            return outcome;
        outcome.changed = true;
        outcome.tick = v != 0;
        if (toInput) {
            record->setTX_Uni(v);
        } else {
            QByteArray universes = record->getUniverses();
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
    const quint16 v = PortBlocks::storedUniverse(shown, offset);

    QByteArray in = quennic->getPorts_In();
    QByteArray out = quennic->getPorts_Out();
    const quint16 inputUniverse = PortBlock::readOrZero(in, index).universe();
    const bool toOutput = inputUniverse == 0 && PortBlock::readOrZero(out, index).inUse();
    QByteArray &table = toOutput ? out : in;
    std::optional<PortBlock> block = PortBlock::read(table, index);
    const quint16 current = block ? block->universe() : 0;
    if (current == v || !block)
        return outcome;
    block->setUniverse(v);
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
    const auto *quennic = qobject_cast<const Quennic *>(&device);
    if (!quennic || outputOnly(device, port))
        return false;
    return PortBlocks::direction(quennic->getPorts_In(), port - 1) == PortBlocks::Direction::Input;
}

bool supplyVariant(const Device &device, int port)
{
    const auto *psu = qobject_cast<const QuennicPSU *>(&device);
    if (!psu || ProductTable::family(device.getProduct_type()) != ProductTable::Family::QuennicPsu || port < 1 || port > Ports)
        return false;
    return port == 1 || psu->getDeviceInfo().getCPUboard().contains(QLatin1String("QUV-71"));
}

bool networkMerge(const Device &device, bool input)
{
    const QString revision = device.getRevision();
    return !input && (revision.contains(QLatin1String("13")) || revision.contains(QLatin1String("06")));
}

int inputMask(const Quennic3 &device)
{
    return PortPage::inputMask(device.getPortConfig(), Ports);
}

PortWidgets blockWidgets(const QByteArray &portBytes, int port, bool input, const QString &protocol,
                         const FirmwareVersion &firmware)
{
    const PortBlock block = PortBlock::readOrZero(portBytes, port - 1);
    const quint16 universe = block.universe();
    PortWidgets widgets;
    // Up to firmware 2.09 a stored 0 on Art-Net is "off" (universe 0 is
    // stored as 1), so only later firmware shows it switched on.
    const bool artNetZero =
        protocol == QLatin1String("Art-Net") && !PortBlocks::universeOffsetApplies(protocol, false, firmware);
    widgets.enabled = universe != 0 || artNetZero || (!input && block.mergeMode() > 15);
    widgets.shown = FourPortPage::shownUniverse(protocol, firmware, universe);
    widgets.rdm = block.rdm();
    return widgets;
}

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
