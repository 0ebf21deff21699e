#include "paramsetfile.h"

#include "filevalues.h"
#include "model/devices/records.h"

#include <QXmlStreamReader>

namespace ParamSetFile {

namespace {

// The last `digits` characters (all of a shorter text) as hex.
uint hexTail(QStringView value, int digits)
{
    const QStringView tail = value.size() > digits ? value.right(digits) : value;
    bool ok = false;
    const uint v = tail.toUInt(&ok, 16);
    return ok ? v : 0;
}

// Decimal values may stand between any blanks, also those the device
// files' number words do not skip (no-break space and the like). This
// file's items are bytes in a row, so an item that is no number still
// holds its place, as 0.
uint unsignedValue(QStringView value)
{
    return FileValues::toUInt(value.trimmed()).value_or(0);
}

int signedValue(QStringView value)
{
    return FileValues::toInt(value.trimmed()).value_or(0);
}

} // namespace

QByteArray itemBytes(QStringView type, QStringView value)
{
    const bool hex = value.contains(u'x');
    QByteArray out;
    if (type == u"Byte") {
        out.append(char((hex ? hexTail(value, 2) : uint(signedValue(value))) & 0xFF));
    } else if (type == u"Word") {
        const uint w = hex ? hexTail(value, 4) : unsignedValue(value);
        out.append(char((w >> 8) & 0xFF));
        out.append(char(w & 0xFF));
    } else if (type == u"Array") {
        for (QStringView part : value.split(u',')) {
            const uint v = part.contains(u'x') ? hexTail(part, 2) : unsignedValue(part);
            out.append(char(v & 0xFF));
        }
    }
    return out;
}

Result parse(const QByteArray &bytes)
{
    Result r;
    QXmlStreamReader xml(bytes);
    auto firstValue = [&xml] { return FileValues::attributeAt(xml.attributes(), 0); };
    bool inData = false;
    while (FileValues::nextStartElement(xml)) {
        if (inData) {
            const QXmlStreamAttributes attrs = xml.attributes();
            if (!attrs.isEmpty())
                r.data.append(itemBytes(attrs.first().name(), attrs.first().value()));
            continue;
        }
        const QStringView name = xml.name();
        if (name == u"Name") {
            if (std::optional<QString> v = firstValue())
                r.name = *v;
        } else if (name == u"DMXChan") {
            if (std::optional<QString> v = firstValue())
                r.dmxChannels = unsignedValue(*v);
        } else if (name == u"Data") {
            inData = true;
            r.hasData = true;
        }
    }
    if (xml.hasError()) {
        r.error = true;
        r.errorText = xml.errorString();
        r.errorLine = xml.lineNumber();
    }
    return r;
}

bool store(const Result &result, ParameterSet *set)
{
    if (!set || result.error || !result.hasData)
        return false;
    if (result.name)
        set->setName(*result.name);
    if (result.dmxChannels)
        set->setDMXCount(int(*result.dmxChannels));
    set->setParameterBytes(result.data);
    return true;
}

} // namespace ParamSetFile
