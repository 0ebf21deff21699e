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

// Reading. Each gives no value for a text that is not a number of its
// form (a word, an empty text, a number the form cannot hold): the caller
// leaves its field as it is and names the text (`ElementRules::Refusal`),
// never a 0 in its place. Blanks around the number are allowed.
std::optional<int> toInt(QStringView text);
std::optional<uint> toUInt(QStringView text);
// 8- and 16-bit fields: a decimal integer with or without sign, of which
// the low 8/16 bits are kept. An older file's "-56" reads 200, "300" 44.
// Outside -(2^32-1)..2^32-1 gives none.
std::optional<quint8> toByte(QStringView text);
std::optional<quint16> toWord(QStringView text);
// 32-bit fields: the same rule for all 32 bits, so that a field written with
// its sign ("-1") and one written unsigned ("4294967295") both read back as
// the value they came from. Outside -2^31..2^32-1 gives none.
std::optional<qint32> toInt32(QStringView text);
// A flag read unsigned: 1 for a number above 0, 0 for 0 and for a negative
// text (an older file's form).
std::optional<quint8> toFlag(QStringView text);
// A flag read signed: toInt != 0, so a negative text is 1.
std::optional<quint8> toSignedFlag(QStringView text);
std::optional<float> toFloat(QStringView text);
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
