#pragma once

// Whether a text the program shows names things by words the user does not
// know: the program's own internal names (a file's attribute names, the
// comparison's row names). A name that is also a word of the program's own
// texts in the language shown ("PIN") names nothing unknown.

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

namespace ProgramWords {

inline QStringList wordsOf(const QString &text)
{
    static const QRegularExpression split(QStringLiteral("[^\\w]+"));
    return text.split(split, Qt::SkipEmptyParts);
}

// Every word of one side of the translation file: `element` "source" (the
// German texts) or "translation" (the English ones).
inline QSet<QString> wordsOfTranslation(const char *element)
{
    QSet<QString> out;
    QFile ts(QStringLiteral(LV_SOURCE_DIR "/resources/PlexivanceNova_eng_US.ts"));
    if (!ts.open(QIODevice::ReadOnly))
        return out;
    QXmlStreamReader xml(&ts);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String(element)) {
            for (const QString &w : wordsOf(xml.readElementText()))
                out.insert(w);
        }
    }
    return out;
}

// The words of the program's German texts.
inline const QSet<QString> &german()
{
    static const QSet<QString> words = wordsOfTranslation("source");
    return words;
}

// The words of its English texts.
inline const QSet<QString> &english()
{
    static const QSet<QString> words = wordsOfTranslation("translation");
    return words;
}

// The words of `lines` that are one of `names` and no word of `known` (the
// program's texts in the language shown), each with its line.
inline QStringList unknownNamesIn(const QStringList &lines, const QSet<QString> &names, const QSet<QString> &known)
{
    QStringList out;
    for (const QString &line : lines) {
        for (const QString &w : wordsOf(line)) {
            if (names.contains(w) && !known.contains(w))
                out << QStringLiteral("\"%1\" in: %2").arg(w, line);
        }
    }
    return out;
}

// The words of internal names ("Port2 TX-Mode" gives "Port2", "TX", "Mode").
inline QSet<QString> wordsOfNames(const QStringList &names)
{
    QSet<QString> out;
    for (const QString &n : names) {
        for (const QString &w : wordsOf(n))
            out.insert(w);
    }
    return out;
}

} // namespace ProgramWords
