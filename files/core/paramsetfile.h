#pragma once

#include "filevalues.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ParameterSet;

// Parameter-set files of the rail controller's sub-devices (read only).
namespace ParamSetFile {

// A value of the file that is no number of its place (`FileValues`'s one
// rule): its items are bytes in a row, so one item refused leaves the
// whole set unstored, never shifted or holding a 0 in its place.
struct Refusal
{
    // The element's first attribute ("Byte", "Word", "Array") or the
    // element ("DMXChan").
    QString item;
    QString text;
    qint64 line = 0;
    FileValues::Verdict verdict = FileValues::Verdict::NoNumber;
    FileValues::Range range;
    bool operator==(const Refusal &) const = default;
};

struct Result
{
    // The first attribute of the last "Name"/"DMXChan" element; absent
    // without such an element or when it has no attribute.
    std::optional<QString> name;
    std::optional<uint> dmxChannels;
    // A "Data" element was met; data holds its items' bytes.
    bool hasData = false;
    QByteArray data;
    bool error = false;
    QString errorText;
    qint64 errorLine = 0;
    // Values no number of their place; the set is not stored with any.
    QList<Refusal> refused;
};

Result parse(const QByteArray &bytes);

// The bytes one data item appends, by the name of its first attribute
// ("Byte", "Word", "Array"); other names append nothing. Absent, with
// `refused` set, when a value is no number of its place: a "Byte" is a
// decimal -128 to 255 (an older file's signed form) or "0x" and 00 to FF, a
// "Word" 0 to 65535 or 0000 to FFFF, each part of an "Array" 0 to 255 or
// 00 to FF.
std::optional<QByteArray> itemBytes(QStringView type, QStringView value, Refusal *refused = nullptr);

// Stores a parse result into a set: nothing after a reader error, without
// a "Data" element or with a refused value; name and count only when the
// file gave them.
bool store(const Result &result, ParameterSet *set);

// The words of a refused value, for the box and the log: "Zeile 4, Byte:
// „33z66“ ist keine gültige Zahl."
QString refusalText(const Refusal &refusal);

} // namespace ParamSetFile
