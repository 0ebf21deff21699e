#pragma once

#include "files/core/controllimits.h"

#include <QString>

#include <optional>

// Checks the property dialog runs when the user leaves an edit, and the
// addresses an automatic IP mode derives. A check gives the text to keep
// (possibly adjusted) or nothing, when the edit goes back to the stored value.
namespace InputChecks {

// 1 to 5 digits from 0 to 30000, or "no PIN": the stored "off" or the word
// the PIN field shows for it (`pinShown`).
bool pinAccepted(const QString &text);
// The PIN field's text for a stored PIN: "no PIN" in the user's language.
QString pinShown(const QString &stored);
// The stored PIN for the field's text.
QString pinStored(const QString &shown);
// Empty, "local" or a lower-case domain name (a single label too) of the
// characters a-z, 0-9, "-", "_" and "." only.
bool domainAccepted(const QString &text);
bool ttrAccepted(const QString &text);
// A number edit's text (`ControlLimits::Kind::Text`): digits alone, within
// the row's ends. The rail controller's rotation time (1000 to 300000 ms),
// a sub-device's extra channel count (0 to 235) and the watchdog time (0 to
// 10000 ms) are judged by their rows.
bool wholeTextAccepted(const ControlLimits::Row &row, const QString &text);
bool extraCountAccepted(const QString &text);
bool watchdogAccepted(const QString &text);

struct TimingLimits
{
    int breakLow, breakHigh, mabLow, mabHigh;
    // The step a typed time is taken in, in µs (1: exactly as typed).
    int step = 10;
};
// By the first rule that applies: gateway, board number above 13, firmware
// at least 1.27, otherwise.
TimingLimits timingLimits(bool brontel, const QString &boardVersion, float firmware);
// The switch device and the DMX monitor: their packet carries break and MAB
// in µs as they report them (19 and 4 among them), in 16 bits, so every
// such number is taken exactly.
TimingLimits reportedTimingLimits();
// Break or MAB text: nothing when rejected; an accepted text of another
// product than the gateway ends in "0".
std::optional<QString> checkTiming(const QString &text, int low, int high, bool brontel);
// A break or MAB text as the field's edit ends: `taken` the text the field
// keeps (nothing: the field goes back to the device's value), `said` what
// the field says about it: why it was refused (the range and step), or that
// it was taken at the step below. The text the field was filled with
// (`shown`, the device's own time, which may lie outside the range) is
// taken as it stands.
struct TimingText
{
    std::optional<QString> taken;
    QString said;
};
TimingText timingText(const QString &text, int low, int high, int step, const QString &shown);

// The log target as typed: the device adds it and the log level into one
// 16-bit word and keeps the target in bits 4 to 8 (`LogTargetBits`), so a
// target is hexadecimal ("0x" first or not) with no other bit. Typing may
// pass through a text that becomes one with a further digit ("0x1" of
// "0x10"); any other text is refused.
enum class TextState { Refused, Unfinished, Accepted };
inline constexpr quint32 LogTargetBits = ControlLimits::LogTargetBits;
TextState logTargetText(const QString &text);

// Four octets 0..255 (leading zeros allowed), nothing else.
bool dottedQuadAccepted(const QString &text);

// The per-product byte the Art-Net modes add to the address (sum of the two
// bytes of the product's OEM code); 0 for other products.
int productByte(const QString &productType);

struct DerivedAddress
{
    QString ip;
    QString subnet;
};
// The address an automatic IP mode gives the device; nothing for "manuell",
// DHCP-like modes (handled by the caller), unknown modes, an unknown MAC or
// one that is not six colon-separated parts.
std::optional<DerivedAddress> derivedAddress(const QString &mode, const QString &mac, const QString &productType);

} // namespace InputChecks
