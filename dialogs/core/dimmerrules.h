#pragma once

#include <QString>

// Widget-free rules of the dimmer parameter dialog.
namespace DimmerRules {

// The wall-mount dimmer ("WM 6x 5kW", ...) has other current limits and a fan.
bool isWallMount(const QString &dimType);

struct CurrentLimits
{
    int phaseMax;
    int totalMin;
    int totalMax;
};
CurrentLimits currentLimits(bool wallMount);

// The wall-mount dimmer stores its total current minus 57 A in one byte.
constexpr int kWallMountTotalOffset = 57;
int shownTotal(int stored, bool wallMount);
int storedTotal(int shown, bool wallMount);

} // namespace DimmerRules
