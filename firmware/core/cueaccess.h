#pragma once

#include <QString>

#include <optional>

class Device;

// How the cue memories of a gateway are reached, and the state of the
// device page's "Cues" button. Read the device under the device list's lock.
namespace CueAccess {

// Over FTP when the operating-system text names "rtems" (exactly so,
// case-sensitive), else over TFTP. A device that is no NetworkNode has no
// such text.
bool usesFtp(const Device &device);

// The login of the gateways' FTP service. The password is a setting
// ("cues_ftp_password") whose default is the devices' factory password.
QString ftpUser();
QString ftpPassword();
QString defaultFtpPassword();

struct ButtonState
{
    bool shown = false;
    // Absent: keep what the previous selection left.
    std::optional<bool> enabled;
    std::optional<QString> toolTip;
};

// Shown for gateways only. Enabled when FTP is on or the firmware is above
// 3.0; disabled with the FTP hint when the device would need FTP
// ("rtems"); otherwise enabled as well, since the TFTP transfer needs no
// FTP setting.
ButtonState buttonState(const Device &device);
// The same for a device already known to be shown as a gateway.
ButtonState gatewayButtonState(const Device &device);

} // namespace CueAccess
