#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class ParameterSet;

// Parameter-set files of the rail controller's sub-devices (read only).
namespace ParamSetFile {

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
};

Result parse(const QByteArray &bytes);

// The bytes one data item appends, by the name of its first attribute
// ("Byte", "Word", "Array"); other names append nothing.
QByteArray itemBytes(QStringView type, QStringView value);

// Stores a parse result into a set: nothing after a reader error or without
// a "Data" element; name and count only when the file gave them.
bool store(const Result &result, ParameterSet *set);

} // namespace ParamSetFile
