/*
 * Turns a parameter-set document into a flat byte string plus an optional name and channel count,
 * and writes these into a ParameterSet in a separate step. parse checks the read limits, walks the
 * start elements and has itemBytes encode each data item; itemBytes in turn reads its numbers
 * through valueOf. A value that cannot be encoded is collected as a Refusal instead of ending the
 * walk, so one pass can report several. A caller passes the result to store, which takes it whole
 * or not at all, and can word each refusal with refusalText.
 */
#include "paramsetfile.h"

#include "readlimits.h"

#include "model/devices/records.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace ParamSetFile {

namespace {

using FileValues::Range;

// A value in decimal or, with a lower-case "x" in it, in hexadecimal after
// an optional "0x". Decimal values may stand between any blanks, also those
// the device files' number words do not skip (no-break space and the like).
FileValues::Read<qint64> valueOf(QStringView value, Range decimal, Range hex)
{
    // The range depends on the notation: for a "Byte", "-1" is accepted in decimal, while "0x-1"
    // is refused by the sign check below.
    const QStringView v = value.trimmed();
    if (!v.contains(u'x'))
        return FileValues::whole(v, decimal);
    // A capital X is no marker; neither is an "x" anywhere but after a 0.
    if (!v.startsWith(u"0x"))
        return FileValues::whole(QStringView(), hex);
    const QStringView digits = v.mid(2);
    // The base-16 reading takes a sign and a "0x" of its own: neither belongs
    // after the marker.
    if (digits.isEmpty() || digits.startsWith(u'+') || digits.startsWith(u'-') || digits.contains(u'x'))
        return FileValues::whole(QStringView(), hex);
    return FileValues::whole(digits, hex, 16);
}

// Signed and unsigned decimal forms share this range, so -1 and 255 both end up as the byte FF.
constexpr Range ByteRange{-128, 255};
constexpr Range UnsignedByte{0, 255};
constexpr Range WordRange{0, 65535};
// The set's channel count goes to the device as one byte.
constexpr Range ChannelRange{0, 255};

} // namespace

std::optional<QByteArray> itemBytes(QStringView type, QStringView value, Refusal *refused)
{
    QByteArray out;
    // Fills in everything but the line, which only parse knows, and yields the empty optional for
    // the caller to return.
    const auto refuse = [&](QStringView text, const FileValues::Read<qint64> &r) {
        if (refused) {
            refused->item = type.toString();
            refused->text = text.toString();
            refused->verdict = r.verdict;
            refused->range = r.range;
        }
        return std::nullopt;
    };
    if (type == u"Byte") {
        const FileValues::Read<qint64> v = valueOf(value, ByteRange, UnsignedByte);
        if (!v)
            return refuse(value, v);
        out.append(char(quint8(*v)));
    } else if (type == u"Word") {
        const FileValues::Read<qint64> v = valueOf(value, WordRange, WordRange);
        if (!v)
            return refuse(value, v);
        // High byte first: 300 is appended as 01 2C.
        out.append(char((*v >> 8) & 0xFF));
        out.append(char(*v & 0xFF));
    } else if (type == u"Array") {
        // Each part picks its own notation and is trimmed by itself, so "1, 0x0A" gives 01 0A.
        // Empty parts are kept by the split and are read like the others. One refused part drops
        // the bytes of the whole array, and the refusal names that part alone.
        for (QStringView part : value.split(u',')) {
            const FileValues::Read<qint64> v = valueOf(part, UnsignedByte, UnsignedByte);
            if (!v)
                return refuse(part, v);
            out.append(char(quint8(*v)));
        }
    }
    return out;
}

Result parse(const QByteArray &bytes)
{
    Result r;
    std::optional<QString> overLimit;
    // The size is compared first, so an oversized document is never scanned by xmlRefusal. Either
    // refusal returns before the reader is created and leaves errorLine at 0.
    if (bytes.size() > ReadLimits::ParameterSet.bytes)
        overLimit = ReadLimits::tooLargeText(ReadLimits::Kind::ParameterSet);
    else
        overLimit = ReadLimits::xmlRefusal(bytes, ReadLimits::Kind::ParameterSet);
    if (overLimit) {
        r.error = true;
        r.errorText = *overLimit;
        return r;
    }
    QXmlStreamReader xml(bytes);
    auto firstValue = [&xml] { return FileValues::attributeAt(xml.attributes(), 0); };
    bool inData = false;
    while (FileValues::nextStartElement(xml)) {
        if (inData) {
            const QXmlStreamAttributes attrs = xml.attributes();
            // An item is known by its first attribute alone; the element's own name and further
            // attributes are not looked at.
            if (attrs.isEmpty())
                continue;
            Refusal refused;
            if (const std::optional<QByteArray> item = itemBytes(attrs.first().name(), attrs.first().value(), &refused)) {
                r.data.append(*item);
            } else {
                // The walk goes on after a refusal to gather the later ones too. The data then
                // lacks this item's bytes, which is why store must reject a result with refusals.
                refused.line = xml.lineNumber();
                r.refused.append(refused);
            }
            continue;
        }
        const QStringView name = xml.name();
        if (name == u"Name") {
            if (std::optional<QString> v = firstValue())
                r.name = *v;
        } else if (name == u"DMXChan") {
            if (std::optional<QString> v = firstValue()) {
                // The count does not pass through valueOf, so it has no hexadecimal form.
                const FileValues::Read<qint64> count = FileValues::whole(QStringView(*v).trimmed(), ChannelRange);
                if (count)
                    r.dmxChannels = uint(*count);
                else
                    r.refused.append({QStringLiteral("DMXChan"), *v, xml.lineNumber(), count.verdict, count.range});
            }
        } else if (name == u"Data") {
            // From here on start elements are read as items, whatever their names; "Name" and
            // "DMXChan" count only before this point.
            inData = true;
            r.hasData = true;
        }
    }
    // What was gathered before a reader error stays in the result, so callers must check the error
    // flag before using it.
    if (xml.hasError()) {
        r.error = true;
        r.errorText = xml.errorString();
        r.errorLine = xml.lineNumber();
    }
    return r;
}

bool store(const Result &result, ParameterSet *set)
{
    // All conditions are tested before the first setter runs, so a rejected result leaves the set
    // untouched.
    if (!set || result.error || !result.hasData || !result.refused.isEmpty())
        return false;
    if (result.name)
        set->setName(*result.name);
    // Tests for presence, not for the number: a count of 0 given by the file is stored.
    if (result.dmxChannels)
        set->setDMXCount(int(*result.dmxChannels));
    set->setParameterBytes(result.data);
    return true;
}

QString refusalText(const Refusal &refusal)
{
    // The three texts are filled in by one arg call, so a "%1" inside the file's own text is not
    // taken for a placeholder.
    const QString where = QCoreApplication::translate("ParamSetFile", "Zeile %1, %2: „%3“")
                              .arg(QString::number(refusal.line), refusal.item, refusal.text);
    if (refusal.verdict == FileValues::Verdict::OutOfRange)
        return QCoreApplication::translate("ParamSetFile", "%1 liegt nicht zwischen %2 und %3.")
            .arg(where, QString::number(refusal.range.lowest, 'g', 12), QString::number(refusal.range.highest, 'g', 12));
    return QCoreApplication::translate("ParamSetFile", "%1 ist keine gültige Zahl.").arg(where);
}

} // namespace ParamSetFile
