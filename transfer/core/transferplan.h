#pragma once

#include "monitor/core/pendingsettings.h"
#include "model/devices/deviceid.h"
#include "transfer/core/portsettingspacket.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Device;

// What Update sends to one device, worked out before anything is sent: the
// datagrams in order with their destinations, the log lines, and which of
// the entry's marks the transfer satisfies. Built from the entry's copy, a
// snapshot of the listed device taken under the list's lock, and the marks.
namespace Transfer {

struct Datagram
{
    enum class Part { Names, Settings, Ports, Dimmer, Bus };
    Part part = Part::Names;
    QByteArray bytes;
    QString destination; // dotted IPv4 address, port 6454
};

// The family's wait between the settings packet and the second packet, and
// after an address change, in ms (a test shortens them).
struct Waits
{
    int ports = 9400;          // Quennic3 and rail-mount node
    int portsMoved = 12800;
    int gateway = 2400;
    int gatewayMoved = 20500;
    int dimmer = 8000; // also after an address change
    int bus = 2000;    // also after an address change
};

struct EntryPlan
{
    // Sent at once, in order.
    QList<Datagram> datagrams;
    // The family's second packet, sent after `waitMs` (0: at once); empty
    // bytes: none.
    Datagram second;
    int waitMs = 0;
    // Warnings and the lines of what is withheld; they name the device,
    // never a value.
    QStringList logLines;
    // Nothing is sent and the entry stays pending: the copy's address is
    // no address (an offline placeholder), or another device answers there.
    bool skipped = false;
    // The marks this transfer satisfies: what they asked for goes out, or
    // is not needed. A mark not satisfied stays.
    bool namesDone = false;
    bool settingsDone = false;
    // The address the device takes: set when a settings packet carrying a
    // new address goes out.
    QString movedTo;
    // Port timings the packet carries other than the copy holds them: the
    // nearest the device takes, or the device's own where the copy's text
    // is none it reads. Once the packet went, the copy holds what went.
    QList<PortSettingsPacket::TimingNote> timingsWent;

    bool sends(Datagram::Part part) const;
    // The packets it sends, as `PacketChange::Part` bits (as
    // `SentRecord::parts` gives them once they went).
    unsigned parts() const;
};

// `live` is the snapshot of the listed device with the entry's identity,
// null when none is listed: every packet is built against it (the keep-rules
// read its reply bytes, whatever object the copy came from). Only a device
// whose full maker reply was decoded (`QuvReply_decoded`) gets a settings
// packet; names need no reply. `macAtAddress` is the MAC of the device
// answering at the copy's address (the last poll reply decoded into the
// device listed there, else that device's MAC; empty: none is listed).
// A copy goes only to the device it was taken from: when `live` or the
// device at the address reports another usable MAC than the copy, nothing
// is sent and one log line names both. A copy without a usable MAC (an
// offline model, a file without one) goes to the device at its address.
// `leftByFile` names, in the user's words, values of a loaded file the copy
// could not hold for the device; they go with the values no packet carries.
EntryPlan planEntry(const Device &copy, const Device *live, bool namesEdited, bool settingsEdited,
                    const Waits &waits = {}, const QString &macAtAddress = {}, const QStringList &leftByFile = {});

// The line that names the values of the device `name` no packet carries
// (`PacketChange::uncarried`, in the user's words).
QString uncarriedLine(const QString &name, const QStringList &uncarried);

// The MAC of a listed device that would take the copy's packets although it
// is not the device the copy was taken from: `live` or the device answering
// at the copy's address (`macAtAddress`) reports another usable MAC than the
// copy.
// Empty when none does, or the copy has no usable MAC.
QString otherDeviceMac(const Device &copy, const Device *live, const QString &macAtAddress);

// What really went out to one device: its id, the copy as sent, and which
// parts left.
struct SentRecord
{
    DeviceId id;
    std::shared_ptr<const Device> snapshot;
    // The settings the packets changed, to be laid over the device until
    // it answers; null where the snapshot went whole (a compare mode's
    // reference).
    std::shared_ptr<const PendingSettings> changes;
    bool names = false;
    bool settings = false;
    bool ports = false;
    bool dimmer = false;
    bool bus = false;

    // The packets that went, as PacketChange::Part (and ReadBack::Part) bits.
    unsigned parts() const;
};

} // namespace Transfer
