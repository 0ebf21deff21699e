#include "filevalues.h"

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace FileValues {

QString decimal(qint64 value)
{
    return QString::number(value);
}

QString unsignedDecimal(qint32 value)
{
    return QString::number(quint32(value));
}

QString flag(quint8 value)
{
    return QString::number(value);
}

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

std::optional<int> toInt(QStringView text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

std::optional<uint> toUInt(QStringView text)
{
    bool ok = false;
    const uint v = text.toUInt(&ok);
    return ok ? std::optional<uint>(v) : std::nullopt;
}

static std::optional<qint64> signedOrUnsigned(QStringView text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < -qint64(0xFFFFFFFFLL) || v > qint64(0xFFFFFFFFLL))
        return std::nullopt;
    return v;
}

std::optional<quint8> toByte(QStringView text)
{
    const std::optional<qint64> v = signedOrUnsigned(text);
    return v ? std::optional<quint8>(quint8(quint64(*v) & 0xFF)) : std::nullopt;
}

std::optional<quint16> toWord(QStringView text)
{
    const std::optional<qint64> v = signedOrUnsigned(text);
    return v ? std::optional<quint16>(quint16(quint64(*v) & 0xFFFF)) : std::nullopt;
}

std::optional<qint32> toInt32(QStringView text)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < qint64(INT32_MIN) || v > qint64(0xFFFFFFFFLL))
        return std::nullopt;
    return qint32(quint32(quint64(v) & 0xFFFFFFFFu));
}

std::optional<quint8> toFlag(QStringView text)
{
    if (const std::optional<uint> v = toUInt(text))
        return quint8(*v != 0 ? 1 : 0);
    // The unsigned parse refuses a negative number, which reads as off.
    if (const std::optional<int> v = toInt(text); v && *v < 0)
        return quint8(0);
    return std::nullopt;
}

std::optional<quint8> toSignedFlag(QStringView text)
{
    const std::optional<int> v = toInt(text);
    return v ? std::optional<quint8>(*v != 0 ? 1 : 0) : std::nullopt;
}

std::optional<float> toFloat(QStringView text)
{
    bool ok = false;
    const float v = text.toFloat(&ok);
    return ok ? std::optional<float>(v) : std::nullopt;
}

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
    const qsizetype us = elementName.indexOf(QLatin1Char('_'));
    return toInt(us < 0 ? elementName : elementName.mid(us + 1)).value_or(0);
}

int recordIndex(QStringView elementName, int size)
{
    const int n = recordNumber(elementName);
    return (n >= 1 && n <= size) ? n - 1 : -1;
}

bool isDottedIPv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString &p : parts) {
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
    for (const QRegularExpressionMatch &m : pattern.globalMatch(filter))
        suffixes << m.captured(1);
    return suffixes;
}

} // namespace FileValues
