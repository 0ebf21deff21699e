/*
 * Works out from a device's product family, class, firmware number and reported texts which layout
 * its packets use, and converts a gateway's port zone to and from port records. The decisions
 * build on one another: the generation helps to decide where the ports travel, and that decides
 * whether records are carried. For the zone, the writer runs the reader on a scratch copy of the
 * records and takes each difference from the result as an edit. A field added to the reader
 * therefore needs its counterpart in the writer, or edits of it are not sent. No state is kept
 * between calls.
 */
#include "model/wire/settingslayout.h"

#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/wire/portblock.h"
#include "model/wire/version.h"

#include <array>
#include <vector>

namespace SettingsLayout {

bool reportedItself(const Device &device)
{
    // The decode count exists on every device; kept reply bytes exist only on a network node, so
    // any other object is judged by the count alone.
    if (device.getQuvReply_decoded() > 0)
        return true;
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    return node && !node->reportedBytes().isEmpty();
}

// Returns a reference to one of the two arguments, so the result must not outlive either of them.
const Device &layoutSource(const Device &copy, const Device &target)
{
    return reportedItself(target) ? target : copy;
}

bool breakInTens(const Device &device)
{
    using F = ProductTable::Family;
    const F family = ProductTable::family(device.getProduct_type());
    if (family != F::Quennic && family != F::QuennicPsu && family != F::Dravin)
        return false;
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    // Either sign is enough: a "QUV-71" board counts in tens even with firmware 1.26. An object
    // that is no network node has no board text and is judged by firmware alone.
    return (node && node->getDeviceInfo().getCPUboard().contains(QLatin1String("QUV-71")))
        || FirmwareVersion::fromFloat(device.getFirmware_vers()).atLeast(1, 27);
}

bool ftpInDnsBit(const Device &device)
{
    return ftpInDnsBit(device.getProduct_type(), device.getFirmware_vers());
}

bool ftpInDnsBit(const QString &productType, float firmware)
{
    using F = ProductTable::Family;
    const F family = ProductTable::family(productType);
    return (family == F::Gateway || family == F::RailMount) && FirmwareVersion::fromFloat(firmware).between(2, 0, 3, 0);
}

bool tftpInSpeedBit(const Device &device)
{
    // Here the object's class decides, not its product type text, so classes derived from Quennic3
    // count too.
    return qobject_cast<const Quennic3 *>(&device) != nullptr;
}

GatewayGeneration gatewayGeneration(const QString &softwareVer)
{
    // Tested first, so a text holding both names counts as the second generation.
    if (softwareVer.contains(QLatin1String("Brontel2")))
        return GatewayGeneration::Second;
    if (softwareVer.contains(QLatin1String("Brontel3")))
        return GatewayGeneration::Third;
    return GatewayGeneration::First;
}

GatewayGeneration gatewayGeneration(const Device &device)
{
    if (ProductTable::family(device.getProduct_type()) != ProductTable::Family::Gateway)
        return GatewayGeneration::NotGateway;
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    // A gateway that is no network node, or has no software text yet, passes an empty text and so
    // counts as the first generation.
    return gatewayGeneration(node ? node->getDeviceInfo().getSoftware_ver() : QString());
}

bool laterGateway(const QString &softwareVer)
{
    return gatewayGeneration(softwareVer) != GatewayGeneration::First;
}

bool laterGateway(const Device &device)
{
    const GatewayGeneration g = gatewayGeneration(device);
    // Both generations are named because a test for "not First" would also let NotGateway through.
    return g == GatewayGeneration::Second || g == GatewayGeneration::Third;
}

GatewayPorts gatewayPorts(const Device &device)
{
    if (ProductTable::family(device.getProduct_type()) != ProductTable::Family::Gateway)
        return GatewayPorts::NotReported;
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    if (!node)
        return GatewayPorts::NotReported;
    const DeviceInfo info = node->getDeviceInfo();
    const GatewayGeneration generation = gatewayGeneration(device);
    // This test comes before the firmware range, so a gateway with the marker and firmware 2.5
    // still uses the port packet.
    if (info.getDOS_ver().contains(QLatin1String("rtems")) || generation == GatewayGeneration::Second)
        return GatewayPorts::InPortPacket;
    // Only first and third generations without the marker get here. A first-generation gateway
    // with firmware 1.9 uses the settings zone; with 2.5 it reports no ports.
    const bool laterGeneration = FirmwareVersion::fromFloat(device.getFirmware_vers()).between(2, 0, 3, 0)
        || generation == GatewayGeneration::Third;
    return laterGeneration ? GatewayPorts::NotReported : GatewayPorts::InSettingsZone;
}

bool samePortOrder(const Device &a, const Device &b)
{
    using ProductTable::Family;
    if (ProductTable::family(a.getProduct_type()) != Family::Gateway
        || ProductTable::family(b.getProduct_type()) != Family::Gateway)
        return true;
    const GatewayPorts ports = gatewayPorts(a);
    if (ports != gatewayPorts(b))
        return false;
    // Only the port packet has two record orders; in the other two cases an equal transport is
    // enough.
    return ports != GatewayPorts::InPortPacket || laterGateway(a) == laterGateway(b);
}

PortRecords portRecords(const Device &device)
{
    // Asked before the firmware, so this node has a known layout even while its firmware still
    // reads 0.0.
    if (qobject_cast<const Quennic3 *>(&device))
        return PortRecords::Long;
    const FirmwareVersion fw = FirmwareVersion::fromFloat(device.getFirmware_vers());
    if (fw.majorPart() == 0 && fw.minorPart() == 0)
        return PortRecords::Unknown;
    // Only major version 2 gives the long layout; 1.x and 3.x both give the short one.
    return fw.majorPart() == 2 ? PortRecords::Long : PortRecords::Short;
}

bool takesNoPortPacket(const Device &device)
{
    return ProductTable::family(device.getProduct_type()) == ProductTable::Family::Gateway
        && !FirmwareVersion::fromFloat(device.getFirmware_vers()).below(3, 0);
}

bool takesPortRecords(const Device &device)
{
    if (qobject_cast<const Quennic3 *>(&device))
        return true;
    // Must stay ahead of the tests below: a later-generation gateway with firmware 3.0 would
    // otherwise be accepted by the last line.
    if (takesNoPortPacket(device))
        return false;
    const FirmwareVersion fw = FirmwareVersion::fromFloat(device.getFirmware_vers());
    // The minor part is compared whatever the major part is: 1.13 passes and 1.12 does not.
    if (fw.majorPart() == 2 || fw.minorPart() > 12)
        return true;
    return laterGateway(device);
}

bool portRecordsCarried(const Device &device)
{
    if (ProductTable::family(device.getProduct_type()) != ProductTable::Family::Gateway)
        return takesPortRecords(device);
    // Travelling in the port packet is not enough by itself: a first-generation gateway with the
    // marker and firmware 1.5 sends only the header, so the answer is false.
    switch (gatewayPorts(device)) {
    case GatewayPorts::InSettingsZone: return true;
    case GatewayPorts::InPortPacket: return takesPortRecords(device);
    case GatewayPorts::NotReported: return false;
    }
    return false;
}

QByteArray reportedGatewayZone(const Device &device)
{
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    const QByteArray reported = node ? node->reportedBytes() : QByteArray();
    if (reported.isEmpty())
        return {};
    // A reply of 100 bytes gives 62 bytes here and the resize adds 98 zeros. The result is thus
    // either empty or exactly 160 bytes, and writeGatewayZone uses the size to tell whether a
    // reported zone exists.
    QByteArray zone = reported.mid(GatewayZoneOffset, GatewayZoneSize);
    zone.resize(GatewayZoneSize, '\0');
    return zone;
}

namespace {

// Inputs 0 and 1 sit in the first table's blocks 0 and 1; output b (record
// b + 2) in the second table's block b, with its transmit entry in the
// first table's block b.
constexpr int ZoneRecords = 16;
// Serves both as the number of input-only records and as the distance from an output block to its
// record.
constexpr int OutputBase = 2;

QByteArray tableOf(const QByteArray &zone, int table)
{
    QByteArray t = zone.mid(table * PortBlock::TableSize, PortBlock::TableSize);
    t.resize(PortBlock::TableSize, '\0');
    return t;
}

// The shared entry of a first-table block as each of its two records
// gives it to the writer and takes it from the reader.
void putInputEntry(PortBlock &block, const PortConfig &input)
{
    block.setSubnet(quint8(input.getTX_Sub()));
    block.setUniverse(quint16(input.getTX_Uni()));
    block.setPriority(input.getPriority());
}

void putOutputEntry(PortBlock &block, const PortConfig &output)
{
    block.setSubnet(quint8(output.getTX_Sub()));
    block.setUniverse(quint16(output.getTX_Uni()));
    // The output keeps the priority as a signed byte while the block holds a word, so it is
    // widened here and taken back as a byte in takeOutputEntry.
    block.setPriority(PortBlocks::widenSignedByte(output.getDMXInPriority()));
}

void takeInputEntry(PortConfig &input, const PortBlock &block)
{
    input.setTX_Sub(block.signedSubnet());
    input.setTX_Uni(block.universe());
    input.setPriority(block.priority());
}

void takeOutputEntry(PortConfig &output, const PortBlock &block)
{
    output.setTX_Sub(block.signedSubnet());
    output.setTX_Uni(block.universe());
    output.setDMXInPriority(block.priorityByte());
}

} // namespace

void shareGatewayZoneEdit(const QList<PortConfig> &before, const QList<PortConfig *> &records)
{
    // Ten records are needed, and `before` must cover them all, because both lists are indexed by
    // the same positions.
    if (records.size() < PortBlock::TableBlocks + OutputBase || before.size() < records.size())
        return;
    for (int b = 0; b < OutputBase; ++b) {
        PortConfig &input = *records[b];
        PortConfig &output = *records[b + OutputBase];
        const PortConfig &inputWas = before[b];
        const PortConfig &outputWas = before[b + OutputBase];
        // Each field once: sub-net, universe, priority.
        const bool inputSub = input.getTX_Sub() != inputWas.getTX_Sub();
        // All six comparisons are made before anything is assigned, so a value passed to the
        // partner is not mistaken for an edit of its own.
        const bool inputUni = input.getTX_Uni() != inputWas.getTX_Uni();
        const bool inputPrio = input.getPriority() != inputWas.getPriority();
        const bool outputSub = output.getTX_Sub() != outputWas.getTX_Sub();
        const bool outputUni = output.getTX_Uni() != outputWas.getTX_Uni();
        const bool outputPrio = output.getDMXInPriority() != outputWas.getDMXInPriority();
        PortBlock fromInput, fromOutput;
        putInputEntry(fromInput, input);
        putOutputEntry(fromOutput, output);
        // The scratch copies receive all three shared fields, but only those that were edited are
        // passed on below. Going through a block gives the partner the value as the reader would
        // produce it, including the narrowing of the priority.
        PortConfig inputTakes = input, outputTakes = output;
        takeOutputEntry(outputTakes, fromInput);
        takeInputEntry(inputTakes, fromOutput);
        // The input's edit wins where both changed: it is the wider field.
        if (inputSub)
            output.setTX_Sub(outputTakes.getTX_Sub());
        else if (outputSub)
            input.setTX_Sub(inputTakes.getTX_Sub());
        if (inputUni)
            output.setTX_Uni(outputTakes.getTX_Uni());
        else if (outputUni)
            input.setTX_Uni(inputTakes.getTX_Uni());
        if (inputPrio)
            output.setDMXInPriority(outputTakes.getDMXInPriority());
        else if (outputPrio)
            input.setPriority(inputTakes.getPriority());
    }
}

// Works in two passes whose order matters: the first marks the records that are inputs in use, and
// the second relies on those marks when an output block names the same record.
void readGatewayZone(const QByteArray &zone, const QList<PortConfig *> &records)
{
    if (records.size() < PortBlock::TableBlocks + OutputBase)
        return;
    const QByteArray portsIn = tableOf(zone, 0);
    const QByteArray portsOut = tableOf(zone, 1);
    std::array<bool, ZoneRecords> used{};

    for (int b = 0; b < PortBlock::TableBlocks; ++b) {
        const PortBlock in = PortBlock::readOrZero(portsIn, b);
        // The inputs' own blocks are read also while unused: the device keeps
        // their other bytes, which an input switched on takes again.
        if (!in.inUse() && b >= OutputBase)
            continue;
        // Blocks 0 and 1 fill the two fixed inputs; a block from 2 on gets here only while in use
        // and makes record b an input.
        PortConfig *p = records[b];
        if (in.inUse()) {
            p->setPort_Conf(in.flags());
            used[size_t(b)] = true;
        }
        takeInputEntry(*p, in);
        p->setIn_Timeout(in.timeout());
    }
    for (int b = 0; b < PortBlock::TableBlocks; ++b) {
        // The first table's block b carries output b's transmit entry and,
        // from block 2 on, its input time-out, also while the output is off
        // (the settings packet sends them back from the output's record),
        // unless that record is an input in use.
        const PortBlock in = PortBlock::readOrZero(portsIn, b);
        const PortBlock out = PortBlock::readOrZero(portsOut, b);
        PortConfig *p = records[b + OutputBase];
        // With b = 3 the record is number 5, which the first table's block 5 may already have
        // claimed as an input. If so, an unused output block must not overwrite its transmit
        // fields.
        if (out.inUse() || !used[size_t(b + OutputBase)]) {
            takeOutputEntry(*p, in);
            // In blocks 0 and 1 the time-out belongs to the input and was taken in the first pass.
            if (b >= OutputBase)
                p->setIn_Timeout(in.timeout());
        }
        // An unused output block is read too (unless its position is an
        // input in use): the device keeps its other bytes, and an output
        // switched on takes them again.
        if (!out.inUse() && used[size_t(b + OutputBase)])
            continue;
        // If both tables claim the record, the output's flags replace the input's, as this pass
        // runs later.
        if (out.inUse()) {
            p->setPort_Conf(out.flags());
            used[size_t(b + OutputBase)] = true;
        }
        p->setRX_Sub(out.signedSubnet());
        p->setRX_Uni(out.universe());
        p->setMergemode(out.mergeWord());
        p->setOut_Timeout(out.timeout());
        p->setPriority(out.priority());
    }
    // A position whose blocks are all unused is a port switched off; the
    // rest of its record holds the device's bytes for when it comes back.
    for (int pos = 0; pos < PortBlock::TableBlocks + OutputBase; ++pos) {
        if (!used[size_t(pos)])
            records[pos]->setPort_Conf(0);
    }
}

namespace {

// Writes the high byte first and keeps only the low 16 bits, so -1 becomes FF FF.
void put16(QByteArray &zone, int at, int value)
{
    zone[at] = char(quint16(value) >> 8);
    zone[at + 1] = char(quint16(value) & 0xFF);
}

// The zone from the records alone: records 2 to 9, first their transmit
// halves (inputs 0 and 1 lend their flags and time-outs to the first two),
// then their outputs.
QByteArray zoneFromRecords(const QList<PortConfig *> &ports)
{
    QByteArray zone(GatewayZoneSize, '\0');
    int at = 0;
    // `at` runs on through both loops without a reset, so the second loop starts exactly where the
    // first table ends.
    for (int k = OutputBase; k < OutputBase + PortBlock::TableBlocks; ++k, at += PortBlock::Size) {
        const PortConfig &p = *ports.at(k);
        // Records 2 and 3 take flags and time-out from records 0 and 1; from record 4 on, the
        // time-out is the record's own and the flags byte is 0.
        const PortConfig &head = k <= 3 ? *ports.at(k - OutputBase) : p;
        zone[at] = char(k <= 3 ? head.getPort_Conf() : 0);
        zone[at + 1] = char(p.getTX_Sub());
        put16(zone, at + 2, p.getTX_Uni());
        put16(zone, at + 6, head.getIn_Timeout());
        put16(zone, at + 8, PortBlocks::widenSignedByte(p.getDMXInPriority()));
    }
    for (int k = OutputBase; k < OutputBase + PortBlock::TableBlocks; ++k, at += PortBlock::Size) {
        const PortConfig &p = *ports.at(k);
        zone[at] = char(p.getPort_Conf());
        zone[at + 1] = char(p.getRX_Sub());
        put16(zone, at + 2, p.getRX_Uni());
        put16(zone, at + 4, p.getMergemode());
        put16(zone, at + 6, p.getOut_Timeout());
        put16(zone, at + 8, p.getPriority());
    }
    return zone;
}

} // namespace

QByteArray writeGatewayZone(const QByteArray &reported, const QList<PortConfig *> &records)
{
    // With too few records an all-zero zone is returned, even if the device reported one.
    if (records.size() < PortBlock::TableBlocks + OutputBase)
        return QByteArray(GatewayZoneSize, '\0');
    if (reported.size() != GatewayZoneSize)
        return zoneFromRecords(records);

    // What the reader took from the reported zone, on a scratch copy of the
    // records: a field that differs from it is an edit.
    std::vector<PortConfig> taken;
    taken.reserve(size_t(records.size()));
    for (const PortConfig *p : records)
        taken.push_back(*p);
    // The pointers refer to elements of `taken`, so the list is built after the last push_back;
    // growing the vector later could leave them dangling.
    QList<PortConfig *> takenList;
    for (PortConfig &p : taken)
        takenList.append(&p);
    // The scratch records start as copies of the current ones, so a field the reader does not set
    // compares equal and never counts as an edit.
    readGatewayZone(reported, takenList);

    QByteArray zone = reported;
    const auto edited = [&](int k, auto get) { return get(*records.at(k)) != get(taken[size_t(k)]); };
    for (int b = 0; b < PortBlock::TableBlocks; ++b) {
        const int k = b + OutputBase;
        const PortConfig &out = *records.at(k);
        const int in = b * PortBlock::Size;
        const int o = PortBlock::TableSize + in;

        if (b < OutputBase) {
            const PortConfig &input = *records.at(b);
            const bool inputSwitched = edited(b, [](const PortConfig &p) { return p.getPort_Conf(); });
            // Needs flags of 0 in the reported block and other flags now; the input's fields are
            // then written even where they equal what the reader took.
            if (inputSwitched && reported.at(in) == 0 && input.getPort_Conf() != 0) {
                // An input coming into use: its block from its record.
                zone[in] = char(input.getPort_Conf());
                zone[in + 1] = char(input.getTX_Sub());
                put16(zone, in + 2, input.getTX_Uni());
                put16(zone, in + 6, input.getIn_Timeout());
                put16(zone, in + 8, input.getPriority());
            } else {
                // Any other change of flags, switching off included, touches this byte alone, so
                // the rest of the block keeps its reported bytes.
                if (inputSwitched)
                    zone[in] = char(input.getPort_Conf());
                if (edited(b, [](const PortConfig &p) { return p.getTX_Sub(); }))
                    zone[in + 1] = char(input.getTX_Sub());
                if (edited(b, [](const PortConfig &p) { return p.getTX_Uni(); }))
                    put16(zone, in + 2, input.getTX_Uni());
                if (edited(b, [](const PortConfig &p) { return p.getIn_Timeout(); }))
                    put16(zone, in + 6, input.getIn_Timeout());
                // The input writes the full word: 300 goes out as 01 2C. An output holding the
                // matching byte 2C is found equal further down and leaves the 01 in place.
                if (edited(b, [](const PortConfig &p) { return p.getPriority(); }))
                    put16(zone, in + 8, input.getPriority());
            }
        }
        // The output's transmit entry in the first table.
        if (edited(k, [](const PortConfig &p) { return p.getTX_Sub(); }))
            zone[in + 1] = char(out.getTX_Sub());
        // For blocks 0 and 1 this follows the input's write to the same bytes, so the output's
        // value would stand if the two differed; shareGatewayZoneEdit makes them agree beforehand.
        if (edited(k, [](const PortConfig &p) { return p.getTX_Uni(); }))
            put16(zone, in + 2, out.getTX_Uni());
        if (b >= OutputBase && edited(k, [](const PortConfig &p) { return p.getIn_Timeout(); }))
            put16(zone, in + 6, out.getIn_Timeout());
        // Outputs 1 and 2 share the priority with the input's word, which
        // may already give their byte.
        if (edited(k, [](const PortConfig &p) { return p.getDMXInPriority(); })
            && quint8(zone.at(in + 9)) != quint8(out.getDMXInPriority()))
            put16(zone, in + 8, PortBlocks::widenSignedByte(out.getDMXInPriority()));

        const bool switched = edited(k, [](const PortConfig &p) { return p.getPort_Conf(); });
        // The whole block has to be written in this case: where the position was an input in use,
        // the reader skipped the unused output block, so comparing fields would show no edit and
        // the old bytes would remain.
        const bool comesIntoUse = switched && reported.at(o) == 0 && out.getPort_Conf() != 0;
        if (switched)
            zone[o] = char(out.getPort_Conf());
        if (comesIntoUse || edited(k, [](const PortConfig &p) { return p.getRX_Sub(); }))
            zone[o + 1] = char(out.getRX_Sub());
        if (comesIntoUse || edited(k, [](const PortConfig &p) { return p.getRX_Uni(); }))
            put16(zone, o + 2, out.getRX_Uni());
        if (comesIntoUse || edited(k, [](const PortConfig &p) { return p.getMergemode(); }))
            put16(zone, o + 4, out.getMergemode());
        if (comesIntoUse || edited(k, [](const PortConfig &p) { return p.getOut_Timeout(); }))
            put16(zone, o + 6, out.getOut_Timeout());
        if (comesIntoUse || edited(k, [](const PortConfig &p) { return p.getPriority(); }))
            put16(zone, o + 8, out.getPriority());
    }
    return zone;
}

} // namespace SettingsLayout
