#pragma once

#include <QStringList>

#include <functional>

class Device;

// Property comparison of an editable copy with the live device, as the
// devices' packets carry the values: coded texts by their code, the power
// outputs' current and overload time at their sent resolution, break and
// mark-after-break after the firmware's division. Only rows that a packet
// sends and a reply sets are compared, so a difference can always be
// cleared by sending or receiving.
//
// Pure: reads both objects (the caller holds the device list's lock for a
// listed device) and returns the display names of the differing rows in
// check order. Empty means "agree" (also for an offline placeholder).
namespace ConfigCompare {

QStringList differences(const Device &copy, const Device &device, bool compareMode);

// A differing row and the packets that carry the value it names
// (`PacketChange::Part` bits): a port row the port packet, or the settings
// packet where a gateway takes its records in the settings zone. `take`
// puts the row's value of `from` (the compared copy) into `into`, an object
// of the compared device's class: the device's state with only the named
// rows' changes, which `ReadBack::changeNames` builds the packets from.
struct PartRow
{
    QString name;
    unsigned parts = 0;
    std::function<void(Device &into, const Device &from)> take;
    // A row that names several fields (the syslog target, the Ethernet
    // speed, the LED mode, a port's universe list): the fields that differ,
    // each a row of its own, so that a pending edit of one never carries
    // another. Empty for a row of one field.
    QList<PartRow> fields;
};
// `differences` with each row's packets, in the same order.
QList<PartRow> partRows(const Device &copy, const Device &device, bool compareMode);

// Whether an editable copy holds a change for its listed device, as an
// Update would send it: a packet built from the copy differs from the one
// the device's own state gives (`PacketChange::changedParts`), or the copy
// holds a value no packet carries (`PacketChange::uncarried`, which the
// Update names). A copy or device without an address (an offline
// placeholder) counts as changed: nothing it reports can be compared.
bool holdsChange(const Device &copy, const Device &device);

// Products whose settings are compared beyond address and names.
bool comparesSettings(const QString &productType);

// Compare mode: the device's object is of the class its product is
// promoted to, so a reference taken now carries every compared row.
// Read under the device list's lock.
bool isProductClass(const Device &device);

} // namespace ConfigCompare
