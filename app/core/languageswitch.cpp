/*
 * Changes the language at run time by first switching the program's translator and default locale,
 * then matching Qt's texts to the result.
 */
#include "languageswitch.h"

#include "language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace Language {

namespace {

bool switchProgramTexts(QTranslator &translator, const QString &language)
{
    QCoreApplication::removeTranslator(&translator);
    if (language != QLatin1String("eng")) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        return false;
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (!translator.load(QString::fromLatin1(TranslationFile)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace

bool switchTo(QTranslator &translator, const QString &language)
{
    const bool english = switchProgramTexts(translator, language);
    // Uses the result, not the request: if the English file fails to load, Qt's texts turn German
    // like the program's.
    setQtTexts(translator, !english);
    return english;
}

} // namespace Language
