/*
 * Converts between the text of device files and typed values, and works out file names and dialog
 * start folders. Numbers are written by small formatters and read back through two range-checked
 * parsers, on which the flag and float readers build; a reader returns a verdict with its value,
 * so a caller can tell bad text from a number out of range. Other helpers step through XML
 * elements and turn element names into record positions. The functions keep no state between calls
 * apart from one constant pattern.
 */
#include "filevalues.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <cmath>

namespace FileValues {

QString decimal(qint64 value)
{
    return QString::number(value);
}

// The 32 bits are written as unsigned: -1 becomes "4294967295".
QString unsignedDecimal(qint32 value)
{
    return QString::number(quint32(value));
}

QString flag(quint8 value)
{
    return QString::number(value);
}

// Six significant digits hide the widening to double: 2.09f is written as "2.09", not
// "2.0899999...".
QString real(float value)
{
    return QString::number(double(value), 'g', 6);
}

QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

static bool xmlChar(char32_t c)
{
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// Drops what XML 1.0 cannot hold. A valid surrogate pair is copied whole before the check, because
// `xmlChar` refuses each half on its own; so only unpaired halves are lost.
QString xmlText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(i + 1));
            ++i;
            continue;
        }
        if (xmlChar(c.unicode()))
            out.append(c);
    }
    return out;
}

Read<qint64> whole(QStringView text, Range range, int base)
{
    Read<qint64> out;
    out.range = range;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, base);
    // Returning before `emplace` leaves the result without a value; the range is already set, so
    // the caller can still name it.
    if (!ok)
        return out;
    if (double(v) < range.lowest || double(v) > range.highest) {
        out.verdict = Verdict::OutOfRange;
        return out;
    }
    out.emplace(v);
    out.verdict = Verdict::Taken;
    return out;
}

Read<double> realNumber(QStringView text, Range range)
{
    Read<double> out;
    out.range = range;
    bool ok = false;
    const double v = text.toDouble(&ok);
    // "nan", "inf" and a number beyond a double ("1e999") are no number.
    if (!ok || !std::isfinite(v))
        return out;
    if (v < range.lowest || v > range.highest) {
        out.verdict = Verdict::OutOfRange;
        return out;
    }
    out.emplace(v);
    out.verdict = Verdict::Taken;
    return out;
}

Read<float> Real::operator()(QStringView text) const
{
    // The range is checked on the double, before the narrowing to float can round the number.
    const Read<double> r = realNumber(text, range);
    Read<float> out;
    if (r)
        out.emplace(float(*r));
    out.verdict = r.verdict;
    out.range = range;
    return out;
}

Read<quint8> Flag::operator()(QStringView text) const
{
    // The range spans signed and unsigned 32-bit numbers: "4294967295" reads as on, "-1" as off. A
    // number beyond it is reported as `NoNumber`, not as `OutOfRange`.
    const Read<qint64> r = whole(text, {-2147483648.0, 4294967295.0});
    Read<quint8> out;
    // The unsigned reading of a negative number, which reads as off.
    if (r)
        out.emplace(quint8(*r > 0 ? 1 : 0));
    out.verdict = r ? Verdict::Taken : Verdict::NoNumber;
    return out;
}

Read<quint8> SignedFlag::operator()(QStringView text) const
{
    // Unlike `Flag`, a negative number such as "-1" counts as on here.
    const Read<int> r = toInt(text);
    Read<quint8> out;
    if (r)
        out.emplace(quint8(*r != 0 ? 1 : 0));
    out.verdict = r ? Verdict::Taken : Verdict::NoNumber;
    return out;
}

// Qt's default decoding skips characters outside the base64 alphabet, so damaged text yields other
// or fewer bytes and no error.
QByteArray fromBase64(QStringView text)
{
    return QByteArray::fromBase64(text.toUtf8());
}

std::optional<QString> attributeAt(const QXmlStreamAttributes &attrs, int pos)
{
    if (pos < 0 || pos >= attrs.size())
        return std::nullopt;
    return attrs.at(pos).value().toString();
}

// Passes over text, comments and end elements, so the nesting depth is not visible to the caller.
// False means either the end of the document or a parse error; the reader's own error state tells
// them apart.
bool nextStartElement(QXmlStreamReader &xml)
{
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Invalid) {
            qDebug("%s at line %lld", qPrintable(xml.errorString()), static_cast<long long>(xml.lineNumber()));
            return false;
        }
        if (token == QXmlStreamReader::StartElement)
            return true;
    }
    return false;
}

int recordNumber(QStringView elementName)
{
    // Reads what follows the first underscore: "PortConfig_3" gives 3. Without an underscore the
    // whole name is tried as a number, and 0 stands for none.
    const qsizetype us = elementName.indexOf(QLatin1Char('_'));
    return toInt(us < 0 ? elementName : elementName.mid(us + 1)).value_or(0);
}

int recordIndex(QStringView elementName, int size)
{
    const int n = recordNumber(elementName);
    // File records count from 1, lists from 0: "PortConfig_3" gives 2 in a list of eight, but -1
    // in a list of two. An unnumbered name gives -1 too.
    return (n >= 1 && n <= size) ? n - 1 : -1;
}

bool isDottedIPv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
        // The split keeps empty parts, so "1..2.3" has four and fails here. With at most three
        // digits, `toInt` below cannot overflow.
        if (p.isEmpty() || p.size() > 3)
            return false;
        for (QChar c : p) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        if (p.toInt() > 255)
            return false;
    }
    return true;
}

bool isUnicastIPv4(const QString &text)
{
    if (!isDottedIPv4(text))
        return false;
    const quint32 a = QHostAddress(text).toIPv4Address();
    if (a == 0 || a == 0xFFFFFFFFu)
        return false;
    // 224.0.0.0/4 multicast, 240.0.0.0/4 reserved.
    return (a >> 28) < 0xE;
}

QString deviceFileName(const QString &shortname, const QString &ip, const QString &suffix)
{
    QString base;
    base.reserve(shortname.size());
    // Path separators and control characters become "-" before `xmlText` runs, which would
    // otherwise drop most control characters without a trace.
    for (QChar c : shortname) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            base.append(QLatin1Char('-'));
        else
            base.append(c);
    }
    base = xmlText(base); // drops unpaired surrogates, which no file system takes
    const QString tail = QLatin1Char('(') + ip + QLatin1Char(')') + suffix;
    const qsizetype room = 255 - tail.toUtf8().size();
    if (room <= 0)
        return tail.left(255);
    qsizetype bytes = 0;
    qsizetype cut = 0;
    while (cut < base.size()) {
        // A surrogate pair is measured and kept as one unit, so the cut never splits a character's
        // encoding.
        const qsizetype len = (base.at(cut).isHighSurrogate() && cut + 1 < base.size()) ? 2 : 1;
        const qsizetype b = base.mid(cut, len).toUtf8().size();
        if (bytes + b > room)
            break;
        bytes += b;
        cut += len;
    }
    return base.left(cut) + tail;
}

QString userFolder()
{
    // An empty start would open the dialog wherever the program was started,
    // often the root, where a user cannot write.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString startFolder(const QString &defaultDir)
{
    if (defaultDir.isEmpty())
        return userFolder();
    const QFileInfo info(defaultDir);
    // A path that is no existing folder is taken as a file's, and its parent is used; if that is
    // gone too, the user folder steps in.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    return QFileInfo(folder).isDir() ? folder : userFolder();
}

QString openStart(const QString &defaultDir, const QStringList &suffixes)
{
    const QString folder = startFolder(defaultDir);
    const QFileInfo last(defaultDir);
    if (defaultDir.isEmpty() || !last.isFile() || last.absolutePath() != folder)
        return folder;
    for (const QString &suffix : suffixes) {
        // The file itself is returned only if the dialog offers its type. The dot belongs to the
        // comparison, so "dataxml" does not pass for "xml", while "A.XML" does.
        if (last.fileName().endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
            return last.absoluteFilePath();
    }
    return folder;
}

QStringList filterSuffixes(const QString &filter)
{
    // "*.xml" up to a blank, ";" or ")".
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([^\\s;()*?\\[\\]]+)(?=[\\s;)]|$)"));
    QStringList suffixes;
    // "Files (*.xml *.pdf)" gives "xml" and "pdf"; "*.*" gives nothing, as the pattern admits no
    // wildcard in a suffix.
    for (const QRegularExpressionMatch &m : pattern.globalMatch(filter))
        suffixes << m.captured(1);
    return suffixes;
}

} // namespace FileValues
