#pragma once

// How the sACN dialogs show and read levels. The percent factor is 0.39215
// (not 100/255); rounding is half away from zero, truncation toward zero.

#include <QString>

namespace LevelFormat {

constexpr double PercentFactor = 0.39215;

int roundHalfAway(double value);

// round(level x 0.39215): 200 -> 78, 255 -> 100.
int levelToPercent(int level);
// round(percent / 0.39215): 78 -> 199, 50 -> 128, 100 -> 255.
int percentToLevel(int percent);

// The edit text of a level in percent units: 127 -> "50%".
QString percentText(int level);
// A typed percent (a trailing unit allowed) to a level, truncated: "50" -> 127.
// Not a number, or a level outside the int range, gives 0.
int typedPercent(const QString &text);
// A percent text ("50%") back to a level text, rounded: "50%" -> "128".
QString backToLevels(const QString &text);

// The whole text as a base-10 number; anything else reads as 0.
int readInt(const QString &text);
uint readUInt(const QString &text);

// Two upper-case hexadecimal digits: 10 -> "0A".
QString hexText(int level);

} // namespace LevelFormat
