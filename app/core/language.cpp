/*
 * Decides between German and English and sets up two translators to match: the program's English
 * one and Qt's German catalogue, kept as its child. apply() passes the stored setting to choose()
 * and acts on the answer through setQtTexts().
 */
#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

namespace Language {

Choice choose(const QVariant &setting, const QString &localeName)
{
    Choice c;
    if (setting.isValid()) {
        c.english = setting.toString() == QLatin1String("eng");
        return c;
    }
    // With nothing stored, "de_AT" gives German and writes nothing, while "en_US" gives English
    // and asks for "eng" to be stored.
    c.english = !localeName.contains(QLatin1String("de_"));
    c.writeEng = c.english;
    return c;
}

bool apply(QTranslator &translator, bool translationLoaded, QSettings &settings,
           const QString &localeName)
{
    const QString key = QString::fromLatin1(SettingKey);
    const Choice c = choose(settings.value(key), localeName);
    const bool english = translationLoaded && c.english;
    setQtTexts(translator, !english);
    if (!english)
        return false;
    QCoreApplication::installTranslator(&translator);
    if (c.writeEng)
        settings.setValue(key, QStringLiteral("eng"));
    return true;
}

bool setQtTexts(QTranslator &translator, bool german)
{
    const QString name = QStringLiteral("qtCatalogue");
    auto *catalogue = translator.findChild<QTranslator *>(name, Qt::FindDirectChildrenOnly);
    // Taking the catalogue out first keeps a repeated German call from installing it twice.
    if (catalogue)
        QCoreApplication::removeTranslator(catalogue);
    if (!german)
        return false;
    if (!catalogue) {
        catalogue = new QTranslator(&translator);
        catalogue->setObjectName(name);
    }
    // A loaded catalogue is reused; after a failed load it is still empty, so the next call tries
    // again.
    if (catalogue->isEmpty()
        && !catalogue->load(QString::fromLatin1(QtGermanCatalogue), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(catalogue);
}

} // namespace Language
