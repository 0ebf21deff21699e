#pragma once

// The program's English as its translation file spells it, for widget-free
// tests that cannot load the compiled translation (it lives with the
// window's resources): every finished (context, source) pair of the .ts
// file with its English.

#include <QFile>
#include <QHash>
#include <QTranslator>
#include <QXmlStreamReader>

#include <utility>

class TsTranslator : public QTranslator
{
public:
    TsTranslator()
    {
        QFile ts(QStringLiteral(LV_SOURCE_DIR "/resources/PlexivanceNova_eng_US.ts"));
        if (!ts.open(QIODevice::ReadOnly))
            return;
        QXmlStreamReader xml(&ts);
        QByteArray context;
        QByteArray source;
        bool inContext = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("context")) {
                inContext = true;
            } else if (xml.name() == QLatin1String("name") && inContext) {
                context = xml.readElementText().toUtf8();
                inContext = false;
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText().toUtf8();
            } else if (xml.name() == QLatin1String("translation")) {
                const bool finished = xml.attributes().value(QLatin1String("type")).isEmpty();
                const QString english = xml.readElementText();
                if (finished && !english.isEmpty())
                    english_.insert({context, source}, english);
            }
        }
    }

    // Whether the file was read and held any translation.
    bool isEmpty() const override { return english_.isEmpty(); }

    QString translate(const char *context, const char *source, const char * = nullptr, int = -1) const override
    {
        return english_.value({QByteArray(context), QByteArray(source)});
    }

private:
    QHash<std::pair<QByteArray, QByteArray>, QString> english_;
};
