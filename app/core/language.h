#pragma once

#include <QString>
#include <QVariant>

class QSettings;
class QTranslator;

namespace Language {

// The English translation compiled into the resources.
inline constexpr char TranslationFile[] = ":/PlexivanceNova_eng_US.qm";
inline constexpr char SettingKey[] = "language";
// Qt's own German texts (file dialogs, standard buttons), from Qt's
// translations folder; Qt's source texts are English.
inline constexpr char QtGermanCatalogue[] = "qtbase_de";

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
// and the setting is left alone. Qt's own texts follow (setQtTexts).
// Returns whether English was installed.
bool apply(QTranslator &translator, bool translationLoaded, QSettings &settings,
           const QString &localeName);

// Qt's own texts in the language the program's texts show: German installs
// Qt's German catalogue, English removes it. The catalogue's translator is a
// child of the program's, so it goes with it. A catalogue that is not
// installed on the system is no error: Qt's texts stay English. Returns
// whether Qt's German catalogue is installed.
bool setQtTexts(QTranslator &translator, bool german);

} // namespace Language
