#pragma once

#include "files/core/controllimits.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Device;

// Widget-free rules of the property dialog: which product a device is, what
// the pages show of it and the conversions between stored and shown values.
namespace PropertyRules {

// The eight products the dialog edits; None for every other product string.
enum class Product { None, Quennic, QuennicPSU, Dravin, QuennicRM, Brontel, Solvane, Ostavi, Caldrix };

// Whole, case-sensitive match of the product string.
Product productOf(const QString &productType);
bool isKnownProduct(const QString &productType);
// A Quennic object whose revision begins with "6".
bool isQuennic3(const Device &device);

// RDM widgets are filled (and enabled) for the device: always, except for
// Quennic, QuennicPSU and Dravin whose revision is at most 12 without an "A".
bool rdmShown(const QString &productType, const QString &revision);

// Seconds of a time-out text: the digits before the first "s"; 0 when that
// is no number.
int timeoutSeconds(const QString &timeout);
// The domain shown: whole before 2022, else up to the first ";".
QString shownDomain(const QString &domain, int softwareYear);
// Port 2's behaviour on signal loss in `Ports_Out` as the DMX page shows
// it ("HOLD", "ZERO" or "OFF", `PortBlock::signalLoss`); nothing when the
// table is too short to hold it.
std::optional<QString> signalLossText(const QByteArray &portsOut);
// Writes the behaviour of a shown text (0 "OFF", 1 "HOLD", 2 any other);
// false, table unchanged, when the table is too short to hold it.
bool setSignalLossText(QByteArray &portsOut, const QString &text);
// "0x" and lower-case hex without leading zeros.
QString hexMask(quint32 mask);
// A mask text as the log popups read it ("0x" optional, base 16, 32 bits).
std::optional<quint32> parseMask(const QString &text);

// Level 0..255 in percent and back: the file readers judge by the same.
using ControlLimits::LevelToPercent;
using ControlLimits::levelToPercent;
using ControlLimits::percentToLevel;

// Dimmer type text ("12x 3kW", "WM 12x 5kW", "4x 3kW 2x 5kW").
int dimChannelCount(const QString &dimType);
struct DimCounts
{
    int kw3 = 0;
    int kw5 = 0;
};
DimCounts dimCounts(const QString &dimType);
QStringList dimSelectItems(const QString &dimType);

// Items the gateway's SL-mode list gets after the form's own.
QStringList slModeExtraItems(const QString &softwareVer, const QString &componentInfo);

// Index of a stored text in a fixed list; nothing for other texts.
std::optional<int> indexOfText(const QStringList &texts, const QString &text);
const QStringList &fanTextsRM();
const QStringList &fanTextsBrontel();
const QStringList &saveBufferTexts();
// What a rail sub-device's buffer number means where its box has no item
// for it (-1: the channels go to no buffer), in the user's language; a
// null text for a number without a known meaning.
QString bufferMeaning(int buffer);

// Log popups: 32 source items (item i is bit i) and the five target items
// with their bits.
const QStringList &logSourceItems();
struct TargetItem
{
    const char *text;
    quint16 bit;
};
const QList<TargetItem> &logTargetItems();
// The target bits the popup shows: 0x10 .. 0x100.
constexpr quint32 ShownTargetBits = 0x1f0;

// Device texts end at their first NUL.
QString uptoNul(const QString &text);

} // namespace PropertyRules
