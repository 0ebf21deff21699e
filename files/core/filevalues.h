#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class QXmlStreamAttributes;
class QXmlStreamReader;

// Value words of the device files, shared by both writers and every reader.
namespace FileValues {

// Writing.
QString decimal(qint64 value);
// 32-bit fields written as their unsigned value.
QString unsignedDecimal(qint32 value);
QString flag(quint8 value);
// Widened to double, format 'g', 6 significant digits.
QString real(float value);
QString base64(const QByteArray &bytes);
// Removes what XML 1.0 cannot hold (control characters other than tab, line
// feed and carriage return, U+FFFE/U+FFFF, unpaired surrogates), so that the
// writer's error flag only means a real failure.
QString xmlText(const QString &text);

// Reading. One rule for every number a file gives: a text is taken only
// when it is a number of its field's form (a decimal integer, or a real for
// a real field; blanks around it allowed) that is finite and inside the
// range of values the field holds. Anything else gives no value, and says
// why: no number (a word, "33z66", an empty text, "nan", "inf", "1e999"),
// or a number outside the range ("300" for a byte, "-1" for a field the
// device reads unsigned). The caller leaves its field as it is and names
// the text (`ElementRules::Refusal`), never a 0 or the number's low bits in
// its place. A negative number is taken only where the device reads the
// field signed (or the range says so).

// The values a field holds, both ends included.
struct Range
{
    double lowest = 0;
    double highest = 0;
    bool operator==(const Range &) const = default;
};

// OtherBits: a number of the field that sets bits its control leaves to
// another (`ControlLimits::InBits`).
// BetweenSteps: a level no whole percent of its control sets.
enum class Verdict { Taken, NoNumber, OutOfRange, OtherBits, BetweenSteps };

// A field's value read from a file: a value, or why there is none.
template <typename T>
struct Read : std::optional<T>
{
    Verdict verdict = Verdict::NoNumber;
    // The field's range, for the words of a number outside it.
    Range range;
    // The bits its control sets, for the words of a number with others.
    quint32 bits = 0;
};

// The rule itself, for whole numbers (in `base`; a hexadecimal text may
// start with "0x") and for reals.
Read<qint64> whole(QStringView text, Range range, int base = 10);
Read<double> realNumber(QStringView text, Range range);

// A whole-number field whose values are `range`. `in` narrows it to what
// the device's field holds (its width in the packet, its unit).
template <typename T>
struct Whole
{
    Range range;
    Read<T> operator()(QStringView text) const
    {
        const Read<qint64> r = whole(text, range);
        Read<T> out;
        if (r)
            out.emplace(T(*r));
        out.verdict = r.verdict;
        out.range = range;
        return out;
    }
    constexpr Whole in(qint64 lowest, qint64 highest) const { return {{double(lowest), double(highest)}}; }
};

// A real field: finite, within `range`.
struct Real
{
    Range range;
    Read<float> operator()(QStringView text) const;
    constexpr Real in(double lowest, double highest) const { return {{lowest, highest}}; }
};

// A flag read unsigned: 1 for a number above 0, 0 for 0 and for a negative
// text (an older file's form); a whole number of 32 bits, signed or not.
struct Flag
{
    Read<quint8> operator()(QStringView text) const;
};

// A flag read signed: a 32-bit signed number, not 0 is 1 (a negative too).
struct SignedFlag
{
    Read<quint8> operator()(QStringView text) const;
};

inline constexpr Whole<int> toInt{{-2147483648.0, 2147483647.0}};
inline constexpr Whole<uint> toUInt{{0, 4294967295.0}};
// 8- and 16-bit fields written unsigned: "-1" and "300" (byte) are no value
// of them.
inline constexpr Whole<quint8> toByte{{0, 255}};
inline constexpr Whole<quint16> toWord{{0, 65535}};
// 8- and 16-bit fields the device models hold signed, which files wrote with
// their sign ("-56" for 200, "-25536" for 40000): either spelling of the
// bits.
inline constexpr Whole<quint8> toSignedByte{{-128, 255}};
inline constexpr Whole<quint16> toSignedWord{{-32768, 65535}};
// 32-bit fields: written with their sign ("-1") or unsigned
// ("4294967295"), both read back as the value they came from.
inline constexpr Whole<qint32> toInt32{{-2147483648.0, 4294967295.0}};
// A whole number the device takes in one or two bytes: unsigned, or read
// signed by the device (either spelling of the bits).
inline constexpr Whole<qint64> oneByte{{0, 255}};
inline constexpr Whole<qint64> oneSignedByte{{-128, 255}};
inline constexpr Whole<qint64> twoBytes{{0, 65535}};
inline constexpr Flag toFlag{};
inline constexpr SignedFlag toSignedFlag{};
// Finite and within what a float holds.
inline constexpr Real toFloat{{-3.40282346638528859812e+38, 3.40282346638528859812e+38}};

// Characters outside the Base64 alphabet are skipped.
QByteArray fromBase64(QStringView text);

// The value of the element's attribute at position `pos` (the older
// layout and the parameter-set file know their values by place, not name);
// absent when the element has fewer attributes.
std::optional<QString> attributeAt(const QXmlStreamAttributes &attrs, int pos);
// Reads on to the next start element; false at the end of the document or
// at a reader error, which is logged with its line.
bool nextStartElement(QXmlStreamReader &xml);

// Record number of a record element: the text after the first "_" (the
// whole name without one) read with toInt; 0 (no record) when that is no
// number.
int recordNumber(QStringView elementName);
// Index into a list of `size` records for number n, or -1 when n is outside
// 1..size.
int recordIndex(QStringView elementName, int size);
// The record of a record element in `list`; null when its number is outside.
template <typename T>
T *recordAt(const QList<T *> &list, QStringView elementName)
{
    const int i = recordIndex(elementName, int(list.size()));
    return i < 0 ? nullptr : list.at(i);
}

// A dotted IPv4 address that can be a device's own: not 0.0.0.0,
// 255.255.255.255, 224.0.0.0/4 or 240.0.0.0/4.
bool isUnicastIPv4(const QString &text);
// Four dot-separated decimal parts, each 0..255.
bool isDottedIPv4(const QString &text);

// File name for one device: short name with "/", "\" and control
// characters replaced by "-", then "(" IP ")", then the suffix (may be
// empty). The short name is cut at a character boundary so that the whole
// name stays within 255 bytes of UTF-8.
QString deviceFileName(const QString &shortname, const QString &ip, const QString &suffix);

// Start folder of a file dialog from the setting "default_dir", which holds
// a file's path or a folder's: the path itself when it is a folder, else
// its folder. An empty setting, or one whose folder is gone, gives the
// user's folder (userFolder).
QString startFolder(const QString &defaultDir);

// The user's documents folder, or the home folder when there is none.
QString userFolder();

// Start of an open dialog from "default_dir": the start folder, and in it
// the last file's name when that file exists and its name ends with one of
// `suffixes` (the dialog's own kind), never a file of another kind.
QString openStart(const QString &defaultDir, const QStringList &suffixes);

// The plain suffixes of a dialog filter's patterns, in order:
// "Firmware Files (*.alf *.alu);;All Files(*.*)" gives "alf", "alu"; "*.*",
// "*" and patterns with wildcards in the suffix give none.
QStringList filterSuffixes(const QString &filter);

} // namespace FileValues
