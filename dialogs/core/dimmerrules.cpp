/*
 * Tells a wall-mount dimmer by its type text and converts its total current between stored and
 * shown values.
 */
#include "dimmerrules.h"

namespace DimmerRules {

bool isWallMount(const QString &dimType)
{
    return dimType.contains(QLatin1String("WM"));
}

CurrentLimits currentLimits(bool wallMount)
{
    // The highest total is 255 + 57 = 312.
    if (wallMount)
        return {104, kWallMountTotalOffset, 255 + kWallMountTotalOffset};
    return {80, 0, 240};
}

int shownTotal(int stored, bool wallMount)
{
    return wallMount ? stored + kWallMountTotalOffset : stored;
}

int storedTotal(int shown, bool wallMount)
{
    return wallMount ? shown - kWallMountTotalOffset : shown;
}

} // namespace DimmerRules
