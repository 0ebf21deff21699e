#include "treefilter.h"

#include "devicerow.h"

#include "model/devices/producttable.h"

#include <QSet>

bool TreeFilter::acceptsType(const QString &productType) const
{
    if (typeIndex == AllTypes)
        return true;
    // The maker's products are shown by the entry of their row alone.
    if (const ProductTable::Product *row = ProductTable::find(productType))
        return row->filterWord && typeText == QLatin1String(row->filterWord);
    // Any other product string: by its text.
    // The plain four-port entry must not show the power-supply node, whose
    // product string also contains "Quennic".
    if (typeText == QLatin1String("Quennic") && productType.contains(QLatin1String("Psu")))
        return false;
    if (!typeText.isEmpty() && productType.contains(typeText, Qt::CaseInsensitive))
        return true;
    return typeIndex == RailMountType && productType.contains(QLatin1String("ZunTrelvonet"));
}

bool TreeFilter::acceptsLocation(const QString &location) const
{
    if (locationIndex == AllLocations)
        return true;
    const QString &effective = location.isEmpty() ? undetermined : location;
    return effective == locationText;
}

bool TreeFilter::accepts(const DeviceRow &row) const
{
    return accepts(row.productType, row.location);
}

namespace LocationList {

QStringList newEntries(const QStringList &entries, const QStringList &deviceLocations)
{
    QSet<QString> known(entries.cbegin(), entries.cend());
    QStringList added;
    for (const QString &location : deviceLocations) {
        if (location.isEmpty() || known.contains(location))
            continue;
        known.insert(location);
        added.append(location);
    }
    return added;
}

} // namespace LocationList
