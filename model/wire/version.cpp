#include "model/wire/version.h"

#include <cmath>

FirmwareVersion FirmwareVersion::fromFloat(double firmwareVers)
{
    if (!std::isfinite(firmwareVers) || firmwareVers < 0.0 || firmwareVers > 1.0e6)
        return {};
    // A float such as 2.09f lies a little below or above 2.09; rounding to
    // hundredths recovers what the device sent.
    const long long hundredths = std::llround(firmwareVers * 100.0);
    return FirmwareVersion(int(hundredths / 100), int(hundredths % 100));
}

QString FirmwareVersion::toString() const
{
    return QStringLiteral("%1.%2").arg(maj).arg(min, 2, 10, QLatin1Char('0'));
}

float FirmwareVersion::toFloat() const
{
    return toString().left(4).toFloat();
}
