#include "treesync.h"

#include "model/devices/device.h"
#include "model/devices/devicestatus.h"
#include "model/devices/offline.h"
#include "monitor/core/deviceitemindex.h"
#include "monitor/core/monitortexts.h"
#include "monitor/core/treefilter.h"

#include <algorithm>

namespace {

// The tree's lookup by MAC: the first item in tree order made or tied for
// a device with this MAC; -1 when none.
int firstOfMac(const QList<TreeSync::Item> &items, const QString &mac)
{
    for (int i = 0; i < items.size(); ++i)
        if (!items.at(i).id.isNull() && DeviceKey::sameMac(items.at(i).mac, mac))
            return i;
    return -1;
}

// What the tree's `tie` does to an item.
void tie(TreeSync::Item &item, const DeviceRow &row)
{
    item.text = row.treeKey;
    if (!row.id.isNull()) {
        item.id = row.id;
        item.mac = row.mac;
    }
}

} // namespace

TreeSync::Cycle TreeSync::read(const DeviceStore::Locked &locked)
{
    Cycle cycle;
    cycle.rows = DeviceRow::of(locked, locked.devices());
    cycle.addressed = DeviceStatus::addressedMask(locked.polledIndices(), int(cycle.rows.size()));
    return cycle;
}

TreeSync::Result TreeSync::sync(const Cycle &cycle, QList<Item> items, const TreeFilter &filter)
{
    const QList<DeviceRow> &rows = cycle.rows;
    // Position + 1 of each id's item, first in tree order, as the tree's
    // own index finds it; 0 for none.
    DeviceItemIndex<int, DeviceId> index([&items] {
        QList<std::pair<DeviceId, int>> all;
        all.reserve(items.size());
        for (int i = 0; i < items.size(); ++i)
            if (!items.at(i).id.isNull())
                all.append({items.at(i).id, i + 1});
        return all;
    });

    Result result;
    result.shown.reserve(rows.size());
    result.steps.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const DeviceRow &row = rows.at(i);
        int at = row.id.isNull() ? -1 : index.find(row.id) - 1;
        Step step{Step::Kind::Keep, i, row.id};
        if (at < 0) {
            if (!filter.accepts(row))
                continue;
            // A device already shown under another key gets no second item;
            // configuration programs on one computer share its MAC. A MAC
            // that tells nothing apart (all zero, unknown) takes no part.
            const bool usableMac = DeviceKey::isUsableMac(row.mac);
            if (usableMac && record.knownMacs.contains(DeviceKey::macKey(row.mac)) && !row.isDiagnosticTool()) {
                // The same device under a new address (a reply from another
                // address merged by its MAC): its item follows it, unless
                // the item's own device is still listed.
                const int moved = firstOfMac(items, row.mac);
                if (moved < 0 || std::any_of(rows.begin(), rows.end(), [&](const DeviceRow &other) {
                        return other.id == items.at(moved).id;
                    }))
                    continue;
                step = {Step::Kind::Tie, i, items.at(moved).id};
                tie(items[moved], row);
                index.markStale();
                result.renamed = true;
                at = moved;
            }
            if (at < 0) {
                if (items.size() >= rows.size())
                    continue;
                items.append({row.id, row.treeKey, row.id.isNull() ? QString() : row.mac});
                if (!row.id.isNull())
                    index.insert(row.id, int(items.size()));
                if (usableMac)
                    record.knownMacs.insert(DeviceKey::macKey(row.mac));
                result.added = true;
                step = {Step::Kind::Add, i, DeviceId()};
            }
        } else if (items.at(at).text != row.treeKey || !DeviceKey::sameMac(items.at(at).mac, row.mac)) {
            // A reply changed the short name or the address: the item follows,
            // so that it is found (and removed) by what it shows. Another
            // device at the address (another MAC) takes the item; the MAC
            // that went with the former one is no longer shown.
            if (!DeviceKey::sameMac(items.at(at).mac, row.mac)) {
                record.knownMacs.remove(DeviceKey::macKey(items.at(at).mac));
                if (DeviceKey::isUsableMac(row.mac))
                    record.knownMacs.insert(DeviceKey::macKey(row.mac));
            }
            step = {Step::Kind::Tie, i, items.at(at).id};
            tie(items[at], row);
            index.markStale();
            result.renamed = true;
        }
        result.steps.append(step);
        if (!record.announcedDevices.contains(row.key)) {
            record.announcedDevices.insert(row.key);
            result.found.append(MonitorTexts::deviceFound(row.shortname, row.ip));
        }
        result.shown.append(i);
        // Only shown devices age, and only when the last ArtPoll addressed
        // them.
        if (size_t(i) < cycle.addressed.size() && cycle.addressed[size_t(i)])
            result.aging.append({i, row.key});
    }
    return result;
}

TreeSync::Counts TreeSync::age(DeviceStore::Locked &locked, const QList<std::pair<int, DeviceKey>> &aging)
{
    locked.ageAt(aging, [](int counter) { return DeviceStatus::aged(counter, true); });
    Counts counts;
    const QList<Device *> &list = locked.devices();
    counts.devices = int(list.size());
    for (const Device *d : list)
        if (DeviceStatus::isActive(d->getAlive_cnt()))
            ++counts.active;
    return counts;
}

int TreeSync::nextPlaceholder(const QSet<QString> &usedAddresses) const
{
    // A number never given twice while its placeholder is listed: list
    // files and removals leave numbers in use above or below the count.
    int number = record.placeholderCount + 1;
    while (usedAddresses.contains(offlinePlaceholderIP(number)))
        ++number;
    return number;
}

void TreeSync::placeholderAdded(int number, const DeviceKey &key)
{
    record.placeholderCount = number;
    record.announcedDevices.insert(key);
}

void TreeSync::listLoaded(const QList<DeviceKey> &devices)
{
    QSet<QString> macs;
    for (const DeviceKey &key : devices) {
        macs.insert(DeviceKey::macKey(key.mac));
        record.announcedDevices.insert(key);
    }
    record.knownMacs = macs;
}

void TreeSync::listDeleted()
{
    record.knownMacs.clear();
    // Whatever answers afterwards is found again, at an address the log
    // named before or not, and said so.
    record.announcedDevices.clear();
    record.placeholderCount = 0;
}

void TreeSync::devicesRemoved(const QStringList &macs)
{
    for (const QString &mac : macs)
        if (mac != QLatin1String("mac unknown"))
            record.knownMacs.remove(DeviceKey::macKey(mac));
}

void TreeSync::moveAnnouncement(const DeviceKey &from, const DeviceKey &to)
{
    if (record.announcedDevices.remove(from))
        record.announcedDevices.insert(to);
}
