#pragma once

#include <QString>

class Device;

// Rules of the device page that need no widgets: the texts of the base
// information, the photo, the page a tree entry opens and the states of the
// page's buttons. Read the device under the lock or from a snapshot.
namespace DevicePage {

// Pages of the window's stacked widget.
enum Page { StandardPage = 0, PortPage = 1, RailMountPage = 2, GatewayPage = 3, BufferPage = 4 };

// "IP /prefix" for a node (prefix -1 for a mask that is no contiguous IPv4
// mask), the address alone for any other device.
QString addressText(const Device &device);
// Firmware with two decimals, "_build" from the first two firmware bytes of
// a node, " (Rev. r)" unless the revision is blank or only NUL characters.
QString versionText(const Device &device);
// Resource of the device's photo; empty when it has none.
QString photo(const Device &device);
// Whether the device is one of the maker's Art-Net products, which have
// port labels and a property dialog.
bool isConfigurableProduct(const Device &device);

// The gateway's cue button. Without FTP, firmware above 3.0 or an "rtems"
// system the button stays usable with the TFTP path, never as the previous
// device left it.
struct CueButton
{
    bool enabled = true;
    QString tooltip;
};
CueButton cueButton(const Device &gateway);

} // namespace DevicePage
