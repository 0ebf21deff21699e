/*
 * Builds the window's status texts, each looked up in the "MainFrame" context at the moment of the
 * call, so a translator installed later changes only the texts asked for afterwards.
 */
#include "monitortexts.h"

#include <QCoreApplication>

namespace MonitorTexts {

QString windowTitle(int devices, int active)
{
    // Zero or a negative count gives the bare name, whatever `active` says.
    if (devices <= 0)
        return QStringLiteral("Lumivark");
    // Chaining arg() works for numbers: the first call inserts only a number, so the second still
    // finds just its own %2.
    return QCoreApplication::translate("MainFrame", "Lumivark (Geräte: %1, aktiv: %2)").arg(devices).arg(active);
}

QString phantomTitle()
{
    return QCoreApplication::translate("MainFrame", "Lumivark (Phantommodus)");
}

QString deviceCount(int devices, int active)
{
    return QCoreApplication::translate("MainFrame", "Geräte: %1 Aktiv: %2").arg(devices).arg(active);
}

QString artPollActive(int cycles)
{
    return QCoreApplication::translate("MainFrame", "ArtPoll aktiv (Pakete gesendet: %1)").arg(cycles);
}

QString artPollInactive()
{
    return QCoreApplication::translate("MainFrame", "ArtPoll inaktiv");
}

QString artPollPortBusy()
{
    return QCoreApplication::translate("MainFrame", "ArtPoll inaktiv: Port 6454 belegt");
}

QString pollingStopped()
{
    return QCoreApplication::translate("MainFrame", "Polling beendet. Phantommodus aktiv.");
}

QString pollingRestarted()
{
    return QCoreApplication::translate("MainFrame", "Phantommodus deaktiviert. Starte Polling.");
}

QString deviceFound(const QString &shortname, const QString &ip)
{
    // Both at once: a name holding "%2" stays as it is.
    return QCoreApplication::translate("MainFrame", "Gerät gefunden : %1 mit IP: %2").arg(shortname, ip);
}

} // namespace MonitorTexts
