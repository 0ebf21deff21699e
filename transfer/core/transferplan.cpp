#include "transferplan.h"

#include "packetchange.h"
#include "settingsdiffer.h"
#include "settingspacket.h"
#include "portsettingspacket.h"
#include "dimmersettingspacket.h"
#include "bussettingspacket.h"

#include "model/wire/artaddress.h"
#include "model/devices/device.h"
#include "model/devices/devicekey.h"
#include "model/devices/producttable.h"
#include "model/discovery/netutil.h"
#include "model/wire/settingslayout.h"
#include "model/devices/products.h"

#include <QCoreApplication>

namespace Transfer {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Transfer", text);
}

// Families whose settings packet goes out only on a difference; the other
// node-group devices get it always.
bool sentOnlyOnChange(const Device &copy, SettingsPacket::Family family)
{
    using F = SettingsPacket::Family;
    return family == F::Caldrix || family == F::Dravin || family == F::RailMount || family == F::Gateway
        || SettingsPacket::isQuennic3(copy);
}

// One line per value a device's field could not hold: the setting, what
// went and what was to go.
void logNearest(EntryPlan &plan, const QString &name, const QList<FieldValue::Nearest> &nearest)
{
    for (const FieldValue::Nearest &n : nearest)
        plan.logLines.append(tr("%1: %2: als %3 gesendet, %4 kann das Gerät nicht halten.")
                                 .arg(name, n.setting, n.sent, n.given));
}

} // namespace

bool EntryPlan::sends(Datagram::Part part) const
{
    for (const Datagram &d : datagrams) {
        if (d.part == part)
            return true;
    }
    return second.part == part && !second.bytes.isEmpty();
}

unsigned EntryPlan::parts() const
{
    using P = Datagram::Part;
    return (sends(P::Names) ? PacketChange::Names : 0u) | (sends(P::Settings) ? PacketChange::Settings : 0u)
        | (sends(P::Ports) ? PacketChange::Ports : 0u) | (sends(P::Dimmer) ? PacketChange::Dimmer : 0u)
        | (sends(P::Bus) ? PacketChange::Bus : 0u);
}

namespace {

// The port step: the Quennic3, the rail-mount node and the gateway. Sets
// the second packet when the port packet carries a change; false, with a
// log line, only while the ports must wait (not yet read, or a packet
// that cannot be built yet).
bool planPorts(EntryPlan &plan, const Device &copy, const Device &live, bool settingsSent, const Waits &waits)
{
    const QString name = copy.treeKey();
    const bool gateway = ProductTable::of(copy).portPacket == ProductTable::PortPacket::GatewayPorts;
    // Where the ports travel is the device's to say, as it reported itself.
    const Device &layout = SettingsLayout::layoutSource(copy, live);
    using SettingsLayout::GatewayPorts;
    if (gateway && SettingsLayout::gatewayPorts(layout) == GatewayPorts::InSettingsZone) {
        // The settings packet carries these ports in its port zone; never a
        // port packet. It went with the zone the listed device reported, the
        // copy's differing record fields written into it: the ports went
        // exactly when that zone is not the one the device reports. What the
        // zone cannot carry is named with the other uncarried values.
        const auto *c = qobject_cast<const Brontel *>(&copy);
        const QByteArray reported = SettingsLayout::reportedGatewayZone(live);
        if (c && settingsSent && PortSettingsPacket::otherRecordMeaning(copy, live).isEmpty()
            && SettingsLayout::writeGatewayZone(reported, c->getPortConfig()) != reported)
            plan.logLines.append(tr("%1: Porteinstellungen mit den Einstellungen gesendet.").arg(name));
        return true;
    }
    // The port packet's own change test; ports the device never reports and
    // records that mean other ports there are none (the latter are named).
    if (!PacketChange::ports(copy, live))
        return true;
    // A copy taken before the ports were read holds defaults, not edits.
    QString unknown = PortSettingsPacket::recordsUnknown(live);
    if (unknown.isEmpty() && !PortSettingsPacket::recordsNotRead(copy).isEmpty())
        unknown = tr("die Bearbeitung begann, bevor die Ports des Geräts gelesen waren; „Verwerfen“ zeigt die "
                     "gelesenen Ports");
    if (!unknown.isEmpty()) {
        plan.logLines.append(tr("%1: Porteinstellungen nicht gesendet, %2.").arg(name, unknown));
        return false;
    }
    const PortSettingsPacket::Result built = PortSettingsPacket::build(copy, live);
    if (built.packet.isEmpty()) {
        plan.logLines.append(tr("%1: Porteinstellungen nicht gesendet, %2.").arg(name, built.withheld));
        return false;
    }
    if (built.headerOnly)
        plan.logLines.append(tr("%1: Die Porteinstellungen des Geräts wurden nicht übertragen "
                                "(seine Firmware nimmt sie nicht an).").arg(name));
    for (const PortSettingsPacket::TimingNote &n : built.rounded)
        plan.logLines.append(tr("%1: Port %2, %3: als %4 gesendet, genauer nimmt das Gerät die Zeit nicht.")
                                 .arg(name)
                                 .arg(n.port + 1)
                                 .arg(PortSettingsPacket::timingName(n.timing), n.sent));
    logNearest(plan, name, built.nearest);
    for (const PortSettingsPacket::TimingNote &n : built.unread)
        plan.logLines.append(tr("%1: Port %2, %3 nicht gesendet, die Zeitangabe ist nicht lesbar; das Gerät "
                                "behält %4.")
                                 .arg(name)
                                 .arg(n.port + 1)
                                 .arg(PortSettingsPacket::timingName(n.timing), n.sent));
    plan.timingsWent = built.rounded + built.unread;
    plan.second.part = Datagram::Part::Ports;
    plan.second.bytes = built.packet;
    const bool moved = !plan.movedTo.isEmpty();
    // After an address change the device answers at its new address only.
    plan.second.destination = moved ? plan.movedTo : copy.getIP();
    if (settingsSent)
        plan.waitMs = gateway ? (moved ? waits.gatewayMoved : waits.gateway) : (moved ? waits.portsMoved : waits.ports);
    // What went is all this packet can carry: a timing text that cannot be
    // read (named above) and an input priority the short records lack (named
    // with the uncarried values) never will.
    return true;
}

// The dimmer step: its packet after the settings packet's wait.
bool planDimmer(EntryPlan &plan, const Device &copy, const Device &live, bool settingsSent, const Waits &waits)
{
    if (!DimmerSettingsPacket::dimmerSettingsDiffer(copy, &live))
        return true;
    const QString name = copy.treeKey();
    if (live.getDim_decoded() == 0) {
        // From defaults it would set the load layout and current limits of
        // power hardware.
        plan.logLines.append(tr("%1: Dimmereinstellungen nicht gesendet, die Antwort des Dimmers wurde noch nicht "
                                "gelesen.").arg(name));
        return false;
    }
    const DimmerSettingsPacket::Result built = DimmerSettingsPacket::build(copy);
    if (built.packet.isEmpty()) {
        plan.logLines.append(tr("%1: Dimmereinstellungen nicht gesendet, %2.").arg(name, built.withheld));
        return false;
    }
    logNearest(plan, name, built.nearest);
    plan.second.part = Datagram::Part::Dimmer;
    plan.second.bytes = built.packet;
    plan.second.destination = plan.movedTo.isEmpty() ? copy.getIP() : plan.movedTo;
    if (settingsSent)
        plan.waitMs = waits.dimmer;
    return true;
}

// The rail controller's bus step. Its wait follows a fresh change test of
// the settings, not whether they were sent.
bool planBus(EntryPlan &plan, const Device &copy, const Device &live, const Waits &waits)
{
    if (!BusSettingsPacket::busSettingsDiffer(copy, &live))
        return true;
    const QString name = copy.treeKey();
    if (live.getCx_decoded() == 0) {
        plan.logLines.append(tr("%1: Buseinstellungen nicht gesendet, die Antwort des Geräts wurde noch nicht "
                                "gelesen.").arg(name));
        return false;
    }
    const BusSettingsPacket::Result built = BusSettingsPacket::build(copy);
    if (built.packet.isEmpty()) {
        plan.logLines.append(tr("%1: Buseinstellungen nicht gesendet, %2.").arg(name, built.withheld));
        return false;
    }
    logNearest(plan, name, built.nearest);
    plan.second.part = Datagram::Part::Bus;
    plan.second.bytes = built.packet;
    plan.second.destination = plan.movedTo.isEmpty() ? copy.getIP() : plan.movedTo;
    if (SettingsPacket::settingsDiffer(copy, &live))
        plan.waitMs = waits.bus;
    return true;
}

bool hasBusStep(const Device &copy)
{
    return ProductTable::of(copy).busPacket;
}

bool hasDimmerStep(const Device &copy)
{
    return ProductTable::of(copy).dimmerPacket;
}

bool hasPortStep(const Device &copy)
{
    return SettingsPacket::isQuennic3(copy) || ProductTable::of(copy).portPacket != ProductTable::PortPacket::None;
}

} // namespace

unsigned SentRecord::parts() const
{
    return (names ? PacketChange::Names : 0u) | (settings ? PacketChange::Settings : 0u)
        | (ports ? PacketChange::Ports : 0u) | (dimmer ? PacketChange::Dimmer : 0u) | (bus ? PacketChange::Bus : 0u);
}

QString otherDeviceMac(const Device &copy, const Device *live, const QString &macAtAddress)
{
    const QString own = copy.getMAC();
    if (!DeviceKey::isUsableMac(own))
        return {};
    for (const QString &mac : {live ? live->getMAC() : QString(), macAtAddress}) {
        if (DeviceKey::isUsableMac(mac) && !DeviceKey::sameMac(mac, own))
            return mac;
    }
    return {};
}

QString uncarriedLine(const QString &name, const QStringList &uncarried)
{
    return tr("%1: Änderungen nicht gesendet: kein Paket überträgt %2.").arg(name, uncarried.join(QStringLiteral(", ")));
}

EntryPlan planEntry(const Device &copy, const Device *live, bool namesEdited, bool settingsEdited,
                    const Waits &waits, const QString &macAtAddress, const QStringList &leftByFile)
{
    EntryPlan plan;
    const QString name = copy.treeKey();
    const QString address = copy.getIP();
    if (!namesEdited && !settingsEdited)
        return plan;
    if (!NetUtil::parseIPv4(address)) {
        plan.skipped = true;
        plan.logLines.append(tr("%1: nicht gesendet, das Gerät hat keine IP-Adresse.").arg(name));
        return plan;
    }
    // A copy goes only to the device it was taken from: a replaced device
    // or one that took the address meanwhile gets nothing of it.
    if (const QString other = otherDeviceMac(copy, live, macAtAddress); !other.isEmpty()) {
        plan.skipped = true;
        plan.logLines.append(tr("%1: nicht gesendet, an der Adresse %2 antwortet ein anderes Gerät (MAC %3) als das, "
                                "von dem die Einstellungen stammen (MAC %4).")
                                 .arg(name, address, other, copy.getMAC()));
        return plan;
    }

    if (namesEdited) {
        QStringList warnings;
        Datagram d;
        d.part = Datagram::Part::Names;
        // A short name the device reported longer than an edit takes is its
        // own: while untouched it goes as zeros ("no change"), so the device
        // keeps it whole instead of getting it cut.
        const QString shortName = live && copy.getShortname() == live->getShortname()
                                          && copy.getShortname().size() > ArtNet::ShortNameRoom
                                      ? QString()
                                      : copy.getShortname();
        // So do long name and location the device reported in more than the
        // field the program writes (all 64 bytes).
        const bool keepLongName = live && copy.getLongname() == live->getLongname()
            && copy.getLocation() == live->getLocation()
            && !ArtNet::longNameFieldHolds(copy.getLongname(), copy.getLocation(), copy.artAddressReceiver());
        d.bytes = ArtNet::buildArtAddressNames(shortName, copy.getLongname(), copy.getLocation(), &warnings,
                                               copy.artAddressReceiver(), keepLongName);
        d.destination = address;
        plan.datagrams.append(d);
        for (const QString &w : std::as_const(warnings))
            plan.logLines.append(name + QStringLiteral(": ") + w);
        plan.namesDone = true;
    }

    if (!settingsEdited)
        return plan;
    const SettingsPacket::Family family = SettingsPacket::familyOf(copy.getProduct_type());
    if (family == SettingsPacket::Family::None) {
        // Other makers' nodes take names only; nothing else can be sent.
        plan.settingsDone = true;
        return plan;
    }
    if (!live || live->getQuvReply_decoded() == 0) {
        plan.logLines.append(
            tr("%1: Einstellungen nicht gesendet, die Antwort des Geräts wurde noch nicht gelesen.").arg(name));
        return plan;
    }
    // A value no packet carries cannot reach the device; the entry leaves
    // all the same (no later Update could send it), so the log names it in
    // the user's words.
    QStringList uncarried = PacketChange::uncarried(copy, *live);
    for (const QString &left : leftByFile) {
        if (!uncarried.contains(left))
            uncarried.append(left);
    }
    if (!uncarried.isEmpty())
        plan.logLines.append(uncarriedLine(name, uncarried));
    // Ports the device never reports are no change of the copy: said once,
    // never pending.
    if (const QString unreported = PacketChange::unreportedPorts(copy, *live); !unreported.isEmpty())
        plan.logLines.append(tr("%1: Porteinstellungen nicht übernommen, %2.").arg(name, unreported));
    if (sentOnlyOnChange(copy, family) && !SettingsPacket::settingsDiffer(copy, live)) {
        plan.settingsDone = !hasPortStep(copy) || planPorts(plan, copy, *live, false, waits);
        if (hasDimmerStep(copy))
            plan.settingsDone = planDimmer(plan, copy, *live, false, waits);
        if (hasBusStep(copy))
            plan.settingsDone = planBus(plan, copy, *live, waits);
        return plan;
    }
    const QString target = SettingsPacket::targetAddress(copy);
    if (!NetUtil::parseIPv4(target)) {
        // The packet would give the device the address 0.0.0.0.
        plan.logLines.append(tr("%1: Einstellungen nicht gesendet, die neue IP-Adresse ist ungültig.").arg(name));
        return plan;
    }
    const SettingsPacket::Result built = SettingsPacket::build(copy, *live);
    if (built.packet.isEmpty()) {
        plan.logLines.append(tr("%1: Einstellungen nicht gesendet, %2.").arg(name, built.withheld));
        return plan;
    }
    for (const QString &w : built.warnings)
        plan.logLines.append(name + QStringLiteral(": ") + w);
    logNearest(plan, name, built.nearest);
    // Every settings packet switches Art-Net remote control on: said where
    // the device had it off or the copy holds it off, with what the copy
    // holds and what the device gets.
    switch (SettingsPacket::remoteSwitch(copy, *live)) {
    case SettingsPacket::RemoteSwitch::Agrees:
        break;
    case SettingsPacket::RemoteSwitch::SwitchesOn:
        plan.logLines.append(tr("%1: Das Einstellungspaket schaltet die Art-Net-Fernsteuerung des Geräts ein, wie "
                                "die Einstellungen sie halten.")
                                 .arg(name));
        break;
    case SettingsPacket::RemoteSwitch::SwitchesOnAgainstCopy:
        plan.logLines.append(tr("%1: Die Einstellungen halten die Art-Net-Fernsteuerung aus; das Einstellungspaket "
                                "schaltet sie am Gerät dennoch ein (jedes Einstellungspaket schaltet sie ein).")
                                 .arg(name));
        break;
    case SettingsPacket::RemoteSwitch::StaysOnAgainstCopy:
        plan.logLines.append(tr("%1: Die Einstellungen halten die Art-Net-Fernsteuerung aus; das Gerät behält sie "
                                "eingeschaltet (jedes Einstellungspaket schaltet sie ein).")
                                 .arg(name));
        break;
    }
    Datagram d;
    d.part = Datagram::Part::Settings;
    d.bytes = built.packet;
    // The settings packet always goes to the current address; it carries
    // the new one.
    d.destination = address;
    plan.datagrams.append(d);
    plan.settingsDone = true;
    if (target != address)
        plan.movedTo = target;
    if (hasPortStep(copy))
        plan.settingsDone = planPorts(plan, copy, *live, true, waits);
    if (hasDimmerStep(copy))
        plan.settingsDone = planDimmer(plan, copy, *live, true, waits);
    if (hasBusStep(copy))
        plan.settingsDone = planBus(plan, copy, *live, waits);
    return plan;
}

} // namespace Transfer
