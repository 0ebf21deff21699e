/*
 * Turns a Kind into its Limit and checks input against it in two stages. `file` judges the size
 * and hands the bytes back; `xmlRefusal` walks bytes or text once with a stream reader and stops
 * at the first limit passed. `file` counts no XML, so the element and depth limits hold only where
 * `xmlRefusal` is called as well. The refusal texts take their numbers from `of`, as the checks
 * do, so both change together.
 */
#include "readlimits.h"

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>

namespace ReadLimits {

namespace {

QString readLimitText(const char *text)
{
    return QCoreApplication::translate("ReadLimits", text);
}

// The kind in the plural, as the refusals name it.
QString readLimitKind(Kind kind)
{
    switch (kind) {
    case Kind::DeviceList: return readLimitText(QT_TRANSLATE_NOOP("ReadLimits", "Gerätelisten"));
    case Kind::DeviceFile: return readLimitText(QT_TRANSLATE_NOOP("ReadLimits", "Gerätedateien"));
    case Kind::ParameterSet: return readLimitText(QT_TRANSLATE_NOOP("ReadLimits", "Parametersets"));
    case Kind::PatchFile: return readLimitText(QT_TRANSLATE_NOOP("ReadLimits", "Patchlisten"));
    case Kind::Firmware: return readLimitText(QT_TRANSLATE_NOOP("ReadLimits", "Firmwaredateien"));
    case Kind::CueFile: return readLimitText(QT_TRANSLATE_NOOP("ReadLimits", "Cue-Dateien"));
    }
    return {};
}

// Whole megabytes, rounded down: 4194304 bytes give "4 MB". A limit that is no multiple of 1048576
// would be shown smaller than it is.
QString readLimitSize(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024)) + QStringLiteral(" MB");
}

} // namespace

Limit of(Kind kind)
{
    switch (kind) {
    case Kind::DeviceList: return DeviceList;
    case Kind::DeviceFile: return DeviceFile;
    case Kind::ParameterSet: return ParameterSet;
    case Kind::PatchFile: return PatchFile;
    case Kind::Firmware: return Firmware;
    case Kind::CueFile: return CueFile;
    }
    // Reached only by a value outside the enum. Its zeros let no bytes through in `file`, but
    // switch the checks in `xmlRefusal` off.
    return {};
}

QString tooLargeText(Kind kind)
{
    return readLimitText(QT_TRANSLATE_NOOP("ReadLimits", "größer als %1, die Grenze für %2"))
        .arg(readLimitSize(of(kind).bytes), readLimitKind(kind));
}

QString fileTooLargeText(const QString &fileName, Kind kind)
{
    // Both texts go in with one arg call, so a file name that itself contains "%2" stays as it is;
    // chained calls would put the reason into the name.
    return readLimitText(QT_TRANSLATE_NOOP("ReadLimits", "%1 ist %2.")).arg(fileName, tooLargeText(kind));
}

QString tooManyElementsText(Kind kind)
{
    return readLimitText(QT_TRANSLATE_NOOP("ReadLimits", "mehr als %1 Elemente, die Grenze für %2"))
        .arg(of(kind).elements)
        .arg(readLimitKind(kind));
}

QString tooManyDeviceElementsText(Kind kind)
{
    return readLimitText(QT_TRANSLATE_NOOP("ReadLimits", "mehr als %1 Elemente für ein Gerät, die Grenze für %2"))
        .arg(of(kind).elementsPerDevice)
        .arg(readLimitKind(kind));
}

QString tooDeepText(Kind kind)
{
    return readLimitText(QT_TRANSLATE_NOOP("ReadLimits", "mehr als %1 Ebenen ineinander, die Grenze für %2"))
        .arg(of(kind).depth)
        .arg(readLimitKind(kind));
}

QString refusedTitle()
{
    return readLimitText(QT_TRANSLATE_NOOP("ReadLimits", "Datei zu groß"));
}

Read file(const QString &path, Kind kind)
{
    Read out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        out.error = f.errorString();
        return out;
    }
    const qint64 limit = of(kind).bytes;
    if (f.size() > limit) {
        out.error = tooLargeText(kind);
        out.overLimit = true;
        return out;
    }
    // Judged by what is read too: a pipe, or a file that grows meanwhile,
    // has no size that holds.
    out.bytes = f.read(limit + 1);
    // A failed read can still leave a part of the file, so the error decides and the part is
    // dropped.
    if (f.error() != QFileDevice::NoError) {
        out.error = f.errorString();
        out.bytes.clear();
        return out;
    }
    // One byte more than the limit was asked for, so a file of exactly 1048576 allowed bytes
    // passes and a longer one shows here with 1048577.
    if (out.bytes.size() > limit) {
        out.bytes = QByteArray();
        out.error = tooLargeText(kind);
        out.overLimit = true;
    }
    return out;
}

namespace {

std::optional<QString> xmlLimitRefusal(QXmlStreamReader &xml, Kind kind)
{
    const Limit limit = of(kind);
    qint64 elements = 0;
    qint64 deviceElements = 0;
    bool inDevice = false;
    int depth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            // A limit of 0 switches its check off. The count rises before it is compared: 40000
            // elements in a device file pass, the next is refused.
            if (limit.elements > 0 && ++elements > limit.elements)
                return tooManyElementsText(kind);
            // Counts the elements open now, the new one included: with a limit of 16 the 17th
            // level is refused. Each end element takes one off, so siblings do not add up.
            if (limit.depth > 0 && ++depth > limit.depth)
                return tooDeepText(kind);
            // A device's part runs from its "Device" element to the next.
            if (xml.name() == u"Device") {
                inDevice = true;
                deviceElements = 0;
            }
            // "Device" itself counts as the first element of its part; what stands before the
            // first one counts only towards the whole file.
            if (inDevice && limit.elementsPerDevice > 0 && ++deviceElements > limit.elementsPerDevice)
                return tooManyDeviceElementsText(kind);
            break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Invalid: return std::nullopt;
        default: break;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> xmlRefusal(const QByteArray &bytes, Kind kind)
{
    QXmlStreamReader xml(bytes);
    return xmlLimitRefusal(xml, kind);
}

std::optional<QString> xmlRefusal(const QString &text, Kind kind)
{
    QXmlStreamReader xml(text);
    return xmlLimitRefusal(xml, kind);
}

} // namespace ReadLimits
