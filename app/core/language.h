#pragma once

#include <QString>
#include <QVariant>

class QSettings;
class QTranslator;

namespace Language {

// The English translation compiled into the resources.
inline constexpr char TranslationFile[] = ":/PlexivanceNova_eng_US.qm";
inline constexpr char SettingKey[] = "language";

struct Choice
{
    bool english = false;
    // "language" was unset and becomes "eng".
    bool writeEng = false;
};

// setting: the stored value of "language" (invalid when unset). Only the
// exact text "eng" means English; any other stored value means German; when
// unset, a locale name without "de_" means English.
Choice choose(const QVariant &setting, const QString &localeName);

// Only when the translation loaded: chooses the language, installs the
// translator in the application for English and writes "language" = "eng"
// when it was unset. Without a loaded translation the program stays German
// and the setting is left alone. Returns whether English was installed.
bool apply(QTranslator &translator, bool translationLoaded, QSettings &settings,
           const QString &localeName);

} // namespace Language
