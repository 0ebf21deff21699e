#pragma once

#include "model/devices/deviceid.h"
#include "model/devices/devicekey.h"
#include "model/discovery/devicestore.h"
#include "monitor/core/devicerow.h"
#include "monitor/core/treebookkeeping.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

struct TreeFilter;

// The device tree's rules without its widget. Each refresh hands it the
// cycle's rows and the tree's items as they stand; it answers which device
// gets a new item, which item follows its device (a reply from another
// address merged by its MAC, a new short name or address), which devices
// are shown and age, and which first sightings are announced. It keeps the
// tree's bookkeeping: the known MACs, the announced devices and the
// placeholder count.
//
// GUI thread only; nothing here needs the device list's lock except `read`
// and `age`, which are handed it.
class TreeSync
{
public:
    // One top-level item of the tree: the id it holds (null for an item of
    // no device), its text and the MAC it was made or tied for.
    struct Item
    {
        DeviceId id;
        QString text;
        QString mac;
    };

    // One cycle's devices, read under one lock: their rows in list order
    // and the positions the last ArtPoll addressed.
    struct Cycle
    {
        QList<DeviceRow> rows;
        std::vector<bool> addressed;
    };

    // What the tree does for one shown device, in list order.
    struct Step
    {
        enum class Kind {
            Keep, // the device's item stays as it is
            Add,  // a new item for the device
            Tie,  // an existing item takes the device's text, id and MAC
        };
        Kind kind = Kind::Keep;
        // Position of the device in the cycle's rows.
        int row = 0;
        // The id the item holds before the step (Keep, Tie); null for Add.
        DeviceId item;
    };

    struct Result
    {
        // Every shown device once; each ends with the item's status icon
        // from the row's counter (before aging) and its port or buffer entry.
        QList<Step> steps;
        // Positions of the shown devices, in list order.
        QList<int> shown;
        // The aging pass: shown devices the last ArtPoll addressed, by
        // position and identity.
        QList<std::pair<int, DeviceKey>> aging;
        // "Gerät gefunden" lines of this cycle's first sightings.
        QStringList found;
        bool added = false;
        bool renamed = false;
    };

    // The list and its active devices after an aging pass.
    struct Counts
    {
        int devices = 0;
        int active = 0;
    };

    // The rows and the addressed positions of the listed devices.
    static Cycle read(const DeviceStore::Locked &locked);

    // One refresh: `items` are the tree's top-level items in tree order.
    // A device without an item gets one when the filter accepts it, unless
    // the tree already shows it under another address (its usable MAC is
    // known; diagnostic tools share their computer's MAC and are exempt):
    // then the item of that MAC follows it, unless the item's own device
    // is still listed. No item is added while the tree has as many items as
    // the list has devices.
    Result sync(const Cycle &cycle, QList<Item> items, const TreeFilter &filter);

    // Ages the result's devices by one (a position whose device changed
    // since is left alone) and counts the list.
    static Counts age(DeviceStore::Locked &locked, const QList<std::pair<int, DeviceKey>> &aging);

    // The number for the next offline placeholder: one above the count,
    // skipping numbers whose "Added Device<n>" address is in use.
    int nextPlaceholder(const QSet<QString> &usedAddresses) const;
    // A placeholder added by hand: its own log line says so, so the next
    // refresh does not announce it as found.
    void placeholderAdded(int number, const DeviceKey &key);

    // A loaded list replaces the tree: its MACs are the known ones and its
    // devices count as announced.
    void listLoaded(const QList<DeviceKey> &devices);
    // The list deleted: no MAC known, no device announced, placeholders
    // count from 1 again.
    void listDeleted();
    // Devices removed by hand: their MACs may have an item again.
    void devicesRemoved(const QStringList &macs);
    // The announcement follows a device to its new address.
    void moveAnnouncement(const DeviceKey &from, const DeviceKey &to);

    const TreeBookkeeping &bookkeeping() const { return record; }
    // Replaces the whole record (a test's starting point, say).
    void restore(TreeBookkeeping start) { record = std::move(start); }

private:
    TreeBookkeeping record;
};
