#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct DeviceRow;

// The one test of the type and location filters above the device tree. The
// tree rebuild and the per-cycle refresh both use it, so a device the
// rebuild hides is never added back by the next cycle, and the reverse.
struct TreeFilter
{
    // Entry of the type list that means "every device" ("keine").
    static constexpr int AllTypes = 0;
    // Entry of the rail-mount node, which reports the OEM name
    // "OemZunTrelvonet" rather than its product name.
    static constexpr int RailMountType = 4;
    // Entry of the location list that means "every location" ("alle Orte").
    static constexpr int AllLocations = 0;

    int typeIndex = AllTypes;
    QString typeText;      // displayed text of the type list
    int locationIndex = AllLocations;
    QString locationText;  // displayed text of the location list
    QString undetermined;  // displayed "unbestimmt": the location of a device without one

    // Type: one of the maker's products when the displayed type text is its
    // row's filter word (model/devices/producttable). Any other product string when
    // it contains the displayed type text, in any letter case; the rail-mount
    // entry also takes "ZunTrelvonet"; the entry "Quennic" leaves out "...Psu".
    bool acceptsType(const QString &productType) const;
    // Location: equal to the chosen entry; an empty location is the
    // undetermined one.
    bool acceptsLocation(const QString &location) const;
    bool accepts(const QString &productType, const QString &location) const
    {
        return acceptsType(productType) && acceptsLocation(location);
    }
    bool accepts(const DeviceRow &row) const;
};

namespace LocationList {

// Locations to append to the location list: each distinct non-empty device
// location that is not an entry yet (exact comparison), once, in the order
// of first appearance.
QStringList newEntries(const QStringList &entries, const QStringList &deviceLocations);

} // namespace LocationList
