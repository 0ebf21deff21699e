/*
 * Converts between levels, percents and their texts. Results that become an int pass through
 * fitsInt first, directly or by way of roundHalfAway, because casting an out-of-range double is
 * undefined.
 */
#include "levelformat.h"

#include <cmath>
#include <limits>

namespace LevelFormat {

namespace {

// Values outside the int range (1e10, inf, nan) read as 0.
bool fitsInt(double v)
{
    return std::isfinite(v) && v >= double(std::numeric_limits<int>::min())
        && v <= double(std::numeric_limits<int>::max());
}

} // namespace

int roundHalfAway(double value)
{
    const double r = std::round(value); // halves away from zero
    return fitsInt(r) ? int(r) : 0;
}

int levelToPercent(int level)
{
    return roundHalfAway(level * PercentFactor);
}

int percentToLevel(int percent)
{
    // Not an exact inverse of levelToPercent: level 200 shows as 78, and 78 / 0.39215 is about
    // 198.9, giving 199.
    return roundHalfAway(percent / PercentFactor);
}

QString percentText(int level)
{
    return QString::number(level * PercentFactor, 'f', 0) + QLatin1Char('%');
}

int typedPercent(const QString &text)
{
    QString t = text;
    if (t.contains(QLatin1Char('%')))
        t.chop(1);
    const double level = t.toDouble() / PercentFactor;
    // 50 / 0.39215 is about 127.5, cut to 127 here but rounded to 128 in backToLevels.
    const double truncated = std::trunc(level);
    return fitsInt(truncated) ? int(truncated) : 0;
}

QString backToLevels(const QString &text)
{
    QString t = text;
    // Drops the last character unseen, so the text must end in its unit.
    t.chop(1);
    const double level = double(t.toFloat()) / PercentFactor;
    return QString::number(double(roundHalfAway(level)), 'g', 6);
}

int readInt(const QString &text)
{
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    return ok ? v : 0;
}

uint readUInt(const QString &text)
{
    bool ok = false;
    const uint v = text.toUInt(&ok, 10);
    return ok ? v : 0;
}

QString hexText(int level)
{
    return QStringLiteral("%1").arg(level & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace LevelFormat
