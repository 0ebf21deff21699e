/*
 * Chooses between FTP and TFTP for a device's cue memories, supplies the FTP login and works out
 * the state of the button that opens them. buttonState sorts out devices that are no gateway and
 * leaves the others to gatewayButtonState, which needs usesFtp to tell whether the FTP setting
 * matters at all.
 */
#include "firmware/core/cueaccess.h"

#include "model/devices/networknode.h"
#include "model/wire/version.h"
#include "model/devices/producttable.h"

#include <QCoreApplication>
#include <QSettings>

namespace CueAccess {

namespace {
const char *const PasswordKey = "cues_ftp_password";
}

bool usesFtp(const Device &device)
{
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    return node && node->getDeviceInfo().getDOS_ver().contains(QLatin1String("rtems"));
}

QString ftpUser()
{
    return QStringLiteral("root");
}

QString defaultFtpPassword()
{
    return QStringLiteral("52738462");
}

QString ftpPassword()
{
    return QSettings().value(QLatin1String(PasswordKey), defaultFtpPassword()).toString();
}

ButtonState buttonState(const Device &device)
{
    // The empty state has shown false and both optionals absent, so nothing is said about enabling
    // or hint.
    if (ProductTable::family(device.getProduct_type()) != ProductTable::Family::Gateway)
        return {};
    return gatewayButtonState(device);
}

ButtonState gatewayButtonState(const Device &device)
{
    ButtonState state;
    state.shown = true;
    const auto *node = qobject_cast<const NetworkNode *>(&device);
    const bool ftpOn = node && node->getFTP() != 0;
    const bool newFirmware = FirmwareVersion::fromFloat(device.getFirmware_vers()).above(3, 0);
    if (ftpOn || newFirmware || !usesFtp(device)) {
        state.enabled = true;
        // An empty string, not an absent value: it clears a hint that an earlier selection left.
        state.toolTip = QString();
    } else {
        state.enabled = false;
        state.toolTip = QCoreApplication::translate(
            "MainFrame", "Zum Aufrufen der Stimmungsspeicher muss FTP am Endgerät aktiviert werden.");
    }
    return state;
}

} // namespace CueAccess
