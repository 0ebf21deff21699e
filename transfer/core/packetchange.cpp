#include "packetchange.h"

#include "bussettingspacket.h"
#include "configcompare.h"
#include "dimmersettingspacket.h"
#include "portsettingspacket.h"
#include "settingspacket.h"
#include "settinglabels.h"

#include "files/core/deviceimport.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/devices/producttable.h"
#include "model/wire/artaddress.h"
#include "model/wire/settingslayout.h"

#include <QCoreApplication>

#include <memory>

namespace PacketChange {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PacketChange", text);
}

// Two builds of one packet kind: a change when exactly one of them can be
// built (the plan then sends it, or logs why not and keeps the entry), or
// when both can and their bytes differ.
bool differ(const QByteArray &fromCopy, const QByteArray &fromTarget)
{
    return fromCopy != fromTarget;
}

// The same with bytes that hold no setting left out: what the device
// measured or diagnosed, echoed by the packet but never set by it.
bool differBeside(QByteArray fromCopy, QByteArray fromTarget, const QList<int> &measured)
{
    for (int at : measured) {
        if (at < fromCopy.size())
            fromCopy[at] = 0;
        if (at < fromTarget.size())
            fromTarget[at] = 0;
    }
    return differ(fromCopy, fromTarget);
}

// The third-generation four-port node's link bytes (its interfaces' state
// as the device reported it).
constexpr int MediaOffset = 294 + 16;

QList<int> linkBytes(const Device &layout)
{
    if (SettingsPacket::isQuennic3(layout))
        return {MediaOffset, MediaOffset + 1};
    return {};
}

// A rail controller's patch device's diagnosis.
constexpr int DiagnosisInPatchDevice = 10;

// The bus packet's diagnosis bytes, one per patch device.
QList<int> busDiagnosis()
{
    QList<int> measured;
    for (int k = 0; k < BusSettingsPacket::PatchDeviceCount; ++k)
        measured.append(BusSettingsPacket::PatchDeviceOffset + k * BusSettingsPacket::PatchDeviceSize
                        + DiagnosisInPatchDevice);
    return measured;
}

// Where neither side's packet can be built (the device has not reported
// all it needs, or an object is not yet of its product's class) there are
// no bytes to compare: a compared setting that differs still counts, so the
// plan names why nothing went and the edit stays pending.
bool neitherBuilt(const QByteArray &fromCopy, const QByteArray &fromTarget)
{
    return fromCopy.isEmpty() && fromTarget.isEmpty();
}

bool comparedRowsDiffer(const Device &copy, const Device &target)
{
    return !ConfigCompare::differences(copy, target, true).isEmpty();
}

// The target's own state: the target itself, or a copy of it without the
// one-time commands it may hold (a loaded object's chosen profile is no
// state of the device).
struct OwnState
{
    const Device *state = nullptr;
    std::unique_ptr<Device> cleared;
};

OwnState ownState(const Device &target)
{
    OwnState own;
    own.state = &target;
    if (const auto *rail = qobject_cast<const QuennicRM *>(&target); rail && !rail->getDev_Profile().isEmpty()) {
        own.cleared.reset(cloneDevice(&target));
        SettingsPacket::commandsSent(*own.cleared);
        own.state = own.cleared.get();
    }
    return own;
}

bool portsNotReported(const Device &copy, const Device &target)
{
    const Device &layout = SettingsLayout::layoutSource(copy, target);
    return ProductTable::of(layout).portPacket == ProductTable::PortPacket::GatewayPorts
        && SettingsLayout::gatewayPorts(layout) == SettingsLayout::GatewayPorts::NotReported;
}

bool hasPortPacket(const Device &copy)
{
    return SettingsPacket::isQuennic3(copy) || ProductTable::of(copy).portPacket != ProductTable::PortPacket::None;
}

// The first gateway whose ports travel in the settings packet's zone: the
// settings packet carries them.
bool portsInSettingsZone(const Device &copy, const Device &target)
{
    const Device &layout = SettingsLayout::layoutSource(copy, target);
    return ProductTable::of(layout).portPacket == ProductTable::PortPacket::GatewayPorts
        && SettingsLayout::gatewayPorts(layout) == SettingsLayout::GatewayPorts::InSettingsZone;
}

// Port records that differ in a field but their run-time state (and, with
// `priority` false, the input priority); a number field judged as the port
// packet carries it.
bool recordsDiffer(const Device &copy, const Device &target, bool priority = true)
{
    const PortTableFields *c = portTablesOf(&copy);
    const PortTableFields *t = portTablesOf(&target);
    if (!c || !t)
        return false;
    const QList<PortConfig *> a = c->getPortConfig();
    const QList<PortConfig *> b = t->getPortConfig();
    if (a.size() != b.size())
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        PortConfig edited = PortSettingsPacket::asCarried(*a.at(i), *b.at(i));
        edited.setState(b.at(i)->getState());
        if (!priority)
            edited.setDMXInPriority(b.at(i)->getDMXInPriority());
        if (!(edited == *b.at(i)))
            return true;
    }
    return false;
}

// The port packet's bytes that hold no setting the program knows of the
// device `layout`: the rail-mount node's long records carry an input
// priority its reply never reports.
QList<int> unreportedPortBytes(const Device &layout)
{
    QList<int> unreported;
    if (ProductTable::family(layout.getProduct_type()) == ProductTable::Family::RailMount
        && PortSettingsPacket::layoutOf(layout) == PortSettingsPacket::Layout::Long) {
        constexpr int RecordSize = PortSettingsPacket::longRecordSize(PortSettingsPacket::RailUniverseBytes);
        constexpr int PriorityInRecord = PortSettingsPacket::longInputPriorityAt(PortSettingsPacket::RailUniverseBytes);
        for (int k = 0; k < PortSettingsPacket::RailRecords; ++k)
            unreported.append(PortSettingsPacket::HeaderLength + 2 + k * RecordSize + PriorityInRecord);
    }
    return unreported;
}

// A field of a port record, as the port rows name it: the comparison's
// row (its suffix after "PortN"), whether the copy's value differs from the
// device's as a user reads it (a flag by on or off, a time by what it
// means), and how a record takes the copy's value.
struct RecordField
{
    const char *row; // null: the patch flags, named by their window
    bool (*differs)(const PortConfig &copy, const PortConfig &device, PortSettingsPacket::Timing rules);
    void (*take)(PortConfig &into, const PortConfig &from);
    bool inputPriority = false;
};

template <auto Get, auto Set>
constexpr RecordField plain(const char *row)
{
    return {row,
            [](const PortConfig &c, const PortConfig &d, PortSettingsPacket::Timing) {
                return (c.*Get)() != (d.*Get)();
            },
            [](PortConfig &into, const PortConfig &from) { (into.*Set)((from.*Get)()); }};
}

template <auto Get, auto Set>
constexpr RecordField flag(const char *row)
{
    return {row,
            [](const PortConfig &c, const PortConfig &d, PortSettingsPacket::Timing) {
                return ((c.*Get)() != 0) != ((d.*Get)() != 0);
            },
            [](PortConfig &into, const PortConfig &from) { (into.*Set)((from.*Get)()); }};
}

template <PortTiming Which>
constexpr RecordField timingField(const char *row)
{
    return {row,
            [](const PortConfig &c, const PortConfig &d, PortSettingsPacket::Timing rules) {
                // A text that cannot be read keeps the device's time; the
                // plan names it apart.
                return !PortSettingsPacket::sameTiming(c, d, Which, rules)
                    && PortSettingsPacket::timingOf(c, d.reported(Which), Which, rules).has_value();
            },
            [](PortConfig &into, const PortConfig &from) { into.setTiming(Which, from.timing(Which)); }};
}

constexpr RecordField inputPriority()
{
    RecordField f = plain<&PortConfig::getDMXInPriority, &PortConfig::setDMXInPriority>("DMX-IN Priority");
    f.inputPriority = true;
    return f;
}

const RecordField RecordFields[] = {
    plain<&PortConfig::getPort_Conf, &PortConfig::setPort_Conf>("Config IN/OUT"),
    plain<&PortConfig::getIn_Timeout, &PortConfig::setIn_Timeout>("IN-Timeout"),
    plain<&PortConfig::getOut_Timeout, &PortConfig::setOut_Timeout>("OUT-Timeout"),
    plain<&PortConfig::getTX_Mode, &PortConfig::setTX_Mode>("TX-Mode"),
    plain<&PortConfig::getMergemode, &PortConfig::setMergemode>("Mergemode"),
    plain<&PortConfig::getRX_Sub, &PortConfig::setRX_Sub>("Universe Receive"),
    plain<&PortConfig::getRX_Uni, &PortConfig::setRX_Uni>("Universe Receive"),
    plain<&PortConfig::getTX_Sub, &PortConfig::setTX_Sub>("Universe Transmit"),
    plain<&PortConfig::getTX_Uni, &PortConfig::setTX_Uni>("Universe Transmit"),
    timingField<PortTiming::Break>("Break_Time"),
    timingField<PortTiming::MAB>("MAB_Time"),
    timingField<PortTiming::MBB>("MBB_Time"),
    plain<&PortConfig::getProt_len, &PortConfig::setProt_len>("Protocol length"),
    timingField<PortTiming::Prot_stretch>("Protocol stretch"),
    plain<&PortConfig::getDMX_startcode, &PortConfig::setDMX_startcode>("DMX startcode"),
    flag<&PortConfig::getrdm, &PortConfig::setrdm>("RDM_enable"),
    flag<&PortConfig::getrdm_disc, &PortConfig::setrdm_disc>("RDM Discovery"),
    plain<&PortConfig::getPriority, &PortConfig::setPriority>("Priority"),
    plain<&PortConfig::getRX_Mode, &PortConfig::setRX_Mode>("Out Mode"),
    plain<&PortConfig::getUniverses, &PortConfig::setUniverses>("Universes Receive"),
    plain<&PortConfig::getMergev2, &PortConfig::setMergev2>("Mergemode"),
    plain<&PortConfig::getPatchflags, &PortConfig::setPatchflags>(nullptr),
    inputPriority(),
};

// The words of a record field of port `index` (from 0).
QString recordFieldWords(const RecordField &f, int index)
{
    if (f.row)
        return SettingLabels::ofRow(QStringLiteral("Port%1 %2").arg(index + 1).arg(QLatin1String(f.row)));
    // The patch flags are set in the port dialog's patch window.
    return tr("Port %1: %2").arg(index + 1).arg(SettingLabels::control("AdvancedRMPortconfig", "Rangierung"));
}

// The record fields of the copy that differ from the listed device's although
// the port packet that goes carries no such field: each difference is put
// into the device's own record, and where the packet built from that is the
// packet of the device's own state, the field has no place in the records
// the device takes (a long record's receive sub-net, a short record's merge
// sources). A field whose bytes no change test sees (`unreportedPortBytes`)
// goes only with a packet another change sends. Asked only where the packet
// is built for both; `priority` false leaves the input priority out (named
// apart).
QStringList fieldsNotCarried(const Device &copy, const Device &target, bool priority, bool packetGoes)
{
    const PortTableFields *c = portTablesOf(&copy);
    const PortTableFields *t = portTablesOf(&target);
    if (!c || !t)
        return {};
    const QList<PortConfig *> a = c->getPortConfig();
    const QList<PortConfig *> b = t->getPortConfig();
    if (a.size() != b.size())
        return {};
    const QByteArray own = PortSettingsPacket::build(target, target).packet;
    if (own.isEmpty())
        return {};
    const Device &layout = SettingsLayout::layoutSource(copy, target);
    const PortSettingsPacket::Timing rules = PortSettingsPacket::timingRules(layout);
    const QList<int> unreported = unreportedPortBytes(layout);
    std::unique_ptr<Device> trial;
    QStringList names;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const PortConfig edited = PortSettingsPacket::asCarried(*a.at(i), *b.at(i));
        for (const RecordField &f : RecordFields) {
            if ((!priority && f.inputPriority) || !f.differs(edited, *b.at(i), rules))
                continue;
            if (!trial)
                trial.reset(cloneDevice(&target));
            PortConfig *into = portTablesOf(trial.get())->getPortConfig().at(i);
            f.take(*into, edited);
            const QByteArray withField = PortSettingsPacket::build(*trial, target).packet;
            const bool carried = differBeside(withField, own, unreported) || (packetGoes && withField != own);
            f.take(*into, *b.at(i));
            const QString words = recordFieldWords(f, int(i));
            if (!carried && !names.contains(words))
                names.append(words);
        }
    }
    return names;
}

} // namespace

bool names(const Device &copy, const Device &target)
{
    const ArtNet::Receiver receiver = copy.artAddressReceiver();
    // Names the device holds longer than the fields the program writes:
    // their packet is cut alike, yet a copy that changed them changes the
    // device (the Update sends what the copy holds).
    if (copy.getShortname() != target.getShortname()
        && PacketText::encode(target.getShortname(), ArtNet::NameEncoding).size() > ArtNet::ShortNameRoom)
        return true;
    if ((copy.getLongname() != target.getLongname() || copy.getLocation() != target.getLocation())
        && !ArtNet::longNameFieldHolds(target.getLongname(), target.getLocation(), receiver))
        return true;
    return differ(ArtNet::buildArtAddressNames(copy.getShortname(), copy.getLongname(), copy.getLocation(), nullptr,
                                               receiver),
                  ArtNet::buildArtAddressNames(target.getShortname(), target.getLongname(), target.getLocation(),
                                               nullptr, receiver));
}

bool settings(const Device &copy, const Device &target)
{
    if (SettingsPacket::familyOf(copy.getProduct_type()) == SettingsPacket::Family::None)
        return false;
    const OwnState own = ownState(target);
    const QByteArray fromCopy = SettingsPacket::build(copy, target).packet;
    const QByteArray fromTarget = SettingsPacket::build(*own.state, target).packet;
    if (neitherBuilt(fromCopy, fromTarget))
        return comparedRowsDiffer(copy, target);
    return differBeside(fromCopy, fromTarget, linkBytes(SettingsLayout::layoutSource(copy, target)));
}

bool ports(const Device &copy, const Device &target)
{
    // Only a device with a port packet of its own; the first gateway's ports
    // are the settings packet's, and ports a device never reports are no
    // change at all.
    if (!hasPortPacket(copy) || portsInSettingsZone(copy, target) || portsNotReported(copy, target))
        return false;
    // Records that mean other ports or fields on the device can never go:
    // named, not pending.
    if (!PortSettingsPacket::otherRecordMeaning(copy, target).isEmpty())
        return false;
    const PortSettingsPacket::Result built = PortSettingsPacket::build(copy, target);
    const QByteArray &fromCopy = built.packet;
    const QByteArray fromTarget = PortSettingsPacket::build(target, target).packet;
    const Device &layout = SettingsLayout::layoutSource(copy, target);
    // A firmware that takes no port packet never will: its records are named.
    if (neitherBuilt(fromCopy, fromTarget))
        return PortSettingsPacket::layoutOf(layout) != PortSettingsPacket::Layout::None && recordsDiffer(copy, target);
    // A time the device takes no closer than the nearest it holds is a
    // change until the packet went (the plan names what went; the copy then
    // holds it), even where the device already holds that nearest time.
    return differBeside(fromCopy, fromTarget, unreportedPortBytes(layout))
        || (!fromCopy.isEmpty() && !built.rounded.isEmpty());
}

bool dimmer(const Device &copy, const Device &target)
{
    if (!ProductTable::of(copy).dimmerPacket)
        return false;
    const QByteArray fromCopy = DimmerSettingsPacket::build(copy).packet;
    const QByteArray fromTarget = DimmerSettingsPacket::build(target).packet;
    if (neitherBuilt(fromCopy, fromTarget))
        return comparedRowsDiffer(copy, target);
    return differ(fromCopy, fromTarget);
}

bool bus(const Device &copy, const Device &target)
{
    if (!ProductTable::of(copy).busPacket)
        return false;
    const QByteArray fromCopy = BusSettingsPacket::build(copy).packet;
    const QByteArray fromTarget = BusSettingsPacket::build(target).packet;
    if (neitherBuilt(fromCopy, fromTarget))
        return comparedRowsDiffer(copy, target);
    return differBeside(fromCopy, fromTarget, busDiagnosis());
}

bool samePacket(Part part, const Device &a, const Device &b, const Device &target)
{
    const Device &layout = SettingsLayout::layoutSource(a, target);
    switch (part) {
    case Names: {
        const ArtNet::Receiver receiver = a.artAddressReceiver();
        return ArtNet::buildArtAddressNames(a.getShortname(), a.getLongname(), a.getLocation(), nullptr, receiver)
            == ArtNet::buildArtAddressNames(b.getShortname(), b.getLongname(), b.getLocation(), nullptr, receiver);
    }
    case Settings:
        return SettingsPacket::familyOf(a.getProduct_type()) == SettingsPacket::Family::None
            || !differBeside(SettingsPacket::build(a, target).packet, SettingsPacket::build(b, target).packet,
                             linkBytes(layout));
    case Ports:
        if (!hasPortPacket(a) || portsInSettingsZone(a, target) || portsNotReported(a, target)
            || !PortSettingsPacket::otherRecordMeaning(a, target).isEmpty())
            return true;
        return !differBeside(PortSettingsPacket::build(a, target).packet, PortSettingsPacket::build(b, target).packet,
                             unreportedPortBytes(layout));
    case Dimmer:
        return !ProductTable::of(a).dimmerPacket
            || DimmerSettingsPacket::build(a).packet == DimmerSettingsPacket::build(b).packet;
    case Bus:
        return !ProductTable::of(a).busPacket
            || !differBeside(BusSettingsPacket::build(a).packet, BusSettingsPacket::build(b).packet, busDiagnosis());
    }
    return true;
}

unsigned changedParts(const Device &copy, const Device &target)
{
    return (names(copy, target) ? Names : 0u) | (settings(copy, target) ? Settings : 0u)
        | (ports(copy, target) ? Ports : 0u) | (dimmer(copy, target) ? Dimmer : 0u) | (bus(copy, target) ? Bus : 0u);
}

QString unreportedPorts(const Device &copy, const Device &target)
{
    if (!portsNotReported(copy, target) || !recordsDiffer(copy, target))
        return {};
    return tr("das Gerät meldet seine Ports nicht");
}

QString portsNotTaken(const Device &copy, const Device &target)
{
    if (!hasPortPacket(copy))
        return {};
    if (portsNotReported(copy, target))
        return tr("das Gerät meldet seine Ports nicht");
    using PortSettingsPacket::Layout;
    const Layout form = PortSettingsPacket::layoutOf(SettingsLayout::layoutSource(copy, target));
    if (!portsInSettingsZone(copy, target) && (form == Layout::None || form == Layout::HeaderOnly))
        return tr("die Firmware des Geräts nimmt sie nicht an");
    return PortSettingsPacket::otherRecordMeaning(copy, target);
}

namespace {

// The port records no packet carries, with why; records read under another
// identity than the device's (a list saved at other firmware, by another
// gateway generation) name both, as the single import does.
QString portsWord(const QString &why, const Device &copy, const Device &target)
{
    if (why.isEmpty())
        return tr("Porteinstellungen");
    const Device &layout = SettingsLayout::layoutSource(copy, target);
    const QString settings = DeviceImport::deviceText(copy);
    const QString device = DeviceImport::deviceText(layout);
    if (&layout == &copy || settings == device)
        return tr("Porteinstellungen (%1)").arg(why);
    return tr("Porteinstellungen (%1; Einstellungen: %2; Gerät: %3)").arg(why, settings, device);
}

} // namespace

QStringList uncarried(const Device &copy, const Device &target)
{
    QStringList names =
        SettingsPacket::uncarriedChanges(copy, target) + DimmerSettingsPacket::uncarriedChanges(copy, target);
    if (!hasPortPacket(copy) || portsNotReported(copy, target))
        return names;
    const QString other = PortSettingsPacket::otherRecordMeaning(copy, target);
    if (portsInSettingsZone(copy, target)) {
        // The zone carries every field the device reads from it; records of
        // another generation mean other ports there.
        if (!recordsDiffer(copy, target))
            return names;
        const auto *c = qobject_cast<const Brontel *>(&copy);
        const QByteArray reported = SettingsLayout::reportedGatewayZone(target);
        if (!other.isEmpty())
            names.append(portsWord(other, copy, target));
        else if (c && !reported.isEmpty() && SettingsLayout::writeGatewayZone(reported, c->getPortConfig()) == reported)
            names.append(tr("Porteinstellungen"));
        return names;
    }
    bool priorityNamed = false;
    if (other.isEmpty() && PortSettingsPacket::gatewayInputPriorityDiffers(copy, &target)
        && PortSettingsPacket::layoutOf(SettingsLayout::layoutSource(copy, target)) != PortSettingsPacket::Layout::Long) {
        // The short records carry no input priority, whatever else goes.
        names.append(tr("Eingangspriorität"));
        priorityNamed = true;
    }
    // Records no packet of the device carries: its firmware takes none, or
    // they mean other ports or fields there.
    const QString why = portsNotTaken(copy, target);
    if (!why.isEmpty()) {
        if (recordsDiffer(copy, target, !priorityNamed))
            names.append(portsWord(why, copy, target));
        return names;
    }
    // Fields the device's records have no place for, whatever else of the
    // records goes: compared as the packet carries them.
    return names + fieldsNotCarried(copy, target, !priorityNamed, ports(copy, target));
}

} // namespace PacketChange
