#pragma once

#include <QString>

class QTranslator;

namespace Language {

// Switches the running program's language: removes the translator (no
// effect when it is not installed); for exactly "eng" makes English (United
// States) the default locale, loads the compiled-in English translation into
// the same translator and installs it when that succeeded; for any other
// text makes German (Germany) the default locale and installs nothing, so
// the German source texts show. Qt's own texts follow the program's
// (Language::setQtTexts). Returns whether English is installed.
bool switchTo(QTranslator &translator, const QString &language);

} // namespace Language
