#include "language.h"

#include <QCoreApplication>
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
    c.english = !localeName.contains(QLatin1String("de_"));
    c.writeEng = c.english;
    return c;
}

bool apply(QTranslator &translator, bool translationLoaded, QSettings &settings,
           const QString &localeName)
{
    if (!translationLoaded)
        return false;
    const QString key = QString::fromLatin1(SettingKey);
    const Choice c = choose(settings.value(key), localeName);
    if (!c.english)
        return false;
    QCoreApplication::installTranslator(&translator);
    if (c.writeEng)
        settings.setValue(key, QStringLiteral("eng"));
    return true;
}

} // namespace Language
