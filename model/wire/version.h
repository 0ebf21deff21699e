#pragma once

#include <QString>
#include <QtGlobal>

#include <compare>

// A firmware version as the device reports it: an integer major part and an
// integer minor part counted in hundredths (2.5 is 2.50, minor 50; 1.05 is
// minor 5). Every firmware threshold is compared here on these integers, so
// "at least 1.27" holds for 1.27 itself, which a float widened to double
// would miss (1.27f < 1.27).
class FirmwareVersion
{
public:
    constexpr FirmwareVersion() = default;
    constexpr FirmwareVersion(int majorPart, int minorPart) : maj(majorPart), min(minorPart) {}

    // From the reply's VersInfoH and VersInfoL bytes, both unsigned.
    static constexpr FirmwareVersion fromReplyBytes(quint8 versInfoH, quint8 versInfoL)
    {
        return FirmwareVersion(versInfoH, versInfoL);
    }
    // From a stored `Firmware_vers`, rounded to hundredths. Negative, NaN
    // and absurdly large values give 0.00.
    static FirmwareVersion fromFloat(double firmwareVers);

    constexpr int majorPart() const { return maj; }
    constexpr int minorPart() const { return min; }

    constexpr bool atLeast(int majorPart, int minorPart) const { return *this >= FirmwareVersion(majorPart, minorPart); }
    constexpr bool atMost(int majorPart, int minorPart) const { return *this <= FirmwareVersion(majorPart, minorPart); }
    constexpr bool above(int majorPart, int minorPart) const { return *this > FirmwareVersion(majorPart, minorPart); }
    constexpr bool below(int majorPart, int minorPart) const { return *this < FirmwareVersion(majorPart, minorPart); }
    // Strictly between: both bounds excluded ("between 2 and 3").
    constexpr bool between(int lowMajor, int lowMinor, int highMajor, int highMinor) const
    {
        return above(lowMajor, lowMinor) && below(highMajor, highMinor);
    }

    // "2.05", "2.50", "12.03": the minor part with two digits.
    QString toString() const;
    // The single-precision `Firmware_vers` a reply gives: the text above cut
    // to its first four characters and read as a number (1.05 -> 1.05,
    // 12.03 -> 12.0).
    float toFloat() const;

    friend constexpr auto operator<=>(const FirmwareVersion &, const FirmwareVersion &) = default;
    friend constexpr bool operator==(const FirmwareVersion &, const FirmwareVersion &) = default;

private:
    int maj = 0;
    int min = 0;
};
