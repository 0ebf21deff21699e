/*
 * Switches identify on and off on one device at a time by sending ArtAddress commands. A start
 * copies its target, and the stop builds its packet and log line from that copy. Both ways the
 * command is sent first, then the flag changes, and the log line and `running` follow.
 */
#include "monitor/core/identifycontroller.h"

#include "model/devices/device.h"
#include "model/discovery/netutil.h"
#include "model/net/artnetlink.h"

IdentifyController::Target IdentifyController::Target::of(const Device &device)
{
    return {DeviceKey::of(device), device.getShortname(), device.artAddressReceiver()};
}

IdentifyController::IdentifyController(ArtNetLink &link, QObject *parent)
    : QObject(parent)
    , link(link)
{
}

bool IdentifyController::start(const Target &target)
{
    if (on)
        return false;
    current = target;
    send(ArtNet::CmdIdentifyOn);
    // Set before the signals go out, so a directly connected slot that asks isRunning() gets the
    // new state.
    on = true;
    emit logLine(tr("Identifizieren gestartet für ") + current.name + QStringLiteral(" (") + current.key.ip
                 + QLatin1Char(')'));
    emit running(true);
    return true;
}

void IdentifyController::stop()
{
    if (!on)
        return;
    send(ArtNet::CmdIdentifyOff);
    on = false;
    emit logLine(tr("Identifizieren beendet für ") + current.name + QStringLiteral(" (") + current.key.ip
                 + QLatin1Char(')'));
    emit running(false);
}

void IdentifyController::send(quint8 command)
{
    // Nothing leaves the PC for a text that is no address (an offline
    // placeholder).
    QHostAddress to;
    if (NetUtil::parseIPv4(current.key.ip, &to))
        link.send(ArtNet::buildArtAddress(command, {}, {}, current.receiver), to);
}
