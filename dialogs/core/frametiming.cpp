/*
 * Reads timing texts into a number and a unit index, writes them back, and computes frame time and
 * rate. `formatsAs` sends a text through both directions to see whether it survives.
 */
#include "frametiming.h"

namespace FrameTiming {

Timing parse(const QString &text)
{
    Timing t;
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed.at(digits).isDigit() && trimmed.at(digits).unicode() < 128)
        ++digits;
    bool ok = false;
    const int n = trimmed.left(digits).toInt(&ok);
    t.number = ok ? n : 0;
    // "25 fps" contains neither "µs" nor "ms", so it gets index 2 with `fps` set.
    if (text.contains(QString::fromUtf8("\xC2\xB5s")))
        t.unitIndex = 0;
    else if (text.contains(QLatin1String("ms")))
        t.unitIndex = 1;
    else
        t.unitIndex = 2;
    t.fps = text.contains(QLatin1String("fps"));
    return t;
}

QString format(int number, const QString &unit)
{
    return QString::number(number) + QLatin1Char(' ') + unit;
}

bool formatsAs(const QString &text, const QString &unit)
{
    // Leading zeros are lost on the way: "0200 µs" comes back as "200 µs" and counts as not
    // showable.
    const QString again = format(parse(text).number, unit);
    return QString(text).remove(QLatin1Char(' ')) == QString(again).remove(QLatin1Char(' '));
}

namespace {
qint64 factor(int unitIndex)
{
    switch (unitIndex) {
    case 1:
        return 1000;
    case 2:
        return 1000000;
    default:
        return 1;
    }
}
} // namespace

qint64 frameMicros(int slotCount, int breakValue, int mab, int mbb, int stretch, bool applyUnits, int breakUnit,
                   int mabUnit, int mbbUnit)
{
    qint64 b = breakValue, a = mab, m = mbb;
    if (applyUnits) {
        b *= factor(breakUnit);
        a *= factor(mabUnit);
        m *= factor(mbbUnit);
    }
    // 512 slots with break 200, MAB 22, no MBB and no stretch give 222 + 22528 = 22750 µs.
    return b + a + m + 44 * qint64(slotCount) + qint64(slotCount) * stretch;
}

QString frameLabel(qint64 micros)
{
    const float t = float(micros) / 1000.0f;
    const float r = 1000.0f / t;
    return QString::number(double(t), 'f', 2) + QLatin1String("ms Frames: ") + QString::number(double(r), 'f', 1)
        + QLatin1String("/s");
}

} // namespace FrameTiming
