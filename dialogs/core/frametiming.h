#pragma once

#include <QString>

// Timing texts of a port record ("200 µs", "1 ms", "25 fps") and the frame
// time and rate the output page shows.
namespace FrameTiming {

struct Timing
{
    int number = 0;
    // 0 "µs", 1 "ms", 2 "s" (also for a text without a unit).
    int unitIndex = 2;
    bool fps = false;
    friend bool operator==(const Timing &, const Timing &) = default;
};

// The number is the text's leading digits, whatever follows ("200µs" is
// 200); no digits give 0.
Timing parse(const QString &text);
QString format(int number, const QString &unit);
// True when `text` is what `format` makes of its own number with `unit`
// (blanks aside, so "200µs" counts as "200 µs"): a spin box and a unit
// combo can show it and write it back. A text with another unit, a unit
// of its own or digits beyond int cannot be shown and must be kept.
bool formatsAs(const QString &text, const QString &unit);

// Frame time in microseconds: break, MAB and MBB (each with its unit
// factor when the units apply), 44 µs per slot and the stretch per slot
// (always µs). 64 bits: three times 999 s does not fit 32.
qint64 frameMicros(int slotCount, int breakValue, int mab, int mbb, int stretch, bool applyUnits, int breakUnit,
                   int mabUnit, int mbbUnit);
// "22.75ms Frames: 44.0/s".
QString frameLabel(qint64 micros);

} // namespace FrameTiming
