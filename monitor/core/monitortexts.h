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
// "ArtPoll inaktiv: Port 6454 belegt": another program holds the port.
QString artPollPortBusy();
QString pollingStopped();
QString pollingRestarted();
// The first-sighting line, plain text (the log pane escapes it: names come
// from the network).
QString deviceFound(const QString &shortname, const QString &ip);

} // namespace MonitorTexts
