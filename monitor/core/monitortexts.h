#pragma once

#include <QString>

// Texts of the main window that follow the poll cycle. Translated in the
// main window's context.
namespace MonitorTexts {

// "Lumivark" for an empty list, else "Lumivark (Geräte: n, aktiv: a)".
QString windowTitle(int devices, int active);
// "Lumivark (Phantommodus)".
QString phantomTitle();
// "Geräte: n Aktiv: a" for the counter label.
QString deviceCount(int devices, int active);
// "ArtPoll aktiv (Pakete gesendet: n)".
QString artPollActive(int cycles);
QString artPollInactive();
QString pollingStopped();
QString pollingRestarted();
// The first-sighting line as HTML: names and addresses come from the
// network and are escaped.
QString deviceFoundHtml(const QString &shortname, const QString &ip);

} // namespace MonitorTexts
