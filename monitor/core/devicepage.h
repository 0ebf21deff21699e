#pragma once

#include "model/devices/producttable.h"

#include <QMargins>
#include <QString>

#include <array>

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

// The product page a tree entry fills below the base information.
enum class Fill { None, FourPort, RailMount, Gateway, Buffers };

// What the window shows for a tree entry's device.
struct View
{
    Fill fill = Fill::None;
    // Port labels 1 to 4 stay shown (a configurable four-port node, or a
    // configurable device without a page of its own).
    bool portLabels = true;
    // The property dialog can be opened.
    bool configurable = false;
    // A device is shown: identify, factory reset and restart are offered
    // (the last two to the maker's devices only).
    bool commands = true;
    // A gateway: the cue button is shown, in `cue`'s state.
    bool gateway = false;
    CueButton cue;
};

// The stacked widget's page a tree entry opens, before its device is read:
// the port page for a port entry, the buffer page for a buffer entry, else
// the standard page.
Page screenFor(ProductTable::TreeEntry entry);
// The page for the entry's device, read from a snapshot. Product pages are
// filled only for an object of the product's class (a copy or a device the
// list no longer holds is never promoted; it shows its base information
// and photo only); the rail-mount node's and the gateway's from their port
// entry, the rail controller's from its buffer entry, a four-port node's
// from either.
View view(ProductTable::TreeEntry entry, const Device &shown);
// The page without a device (no current item, or its device has left the
// list): no product page, no port labels, no command.
View noDevice();

// The labels under the picture of a four-port node, one meaning for all
// four: the universe the port page shows for the port while the port is
// active in the direction shown, else "–" (not active, or its block not
// reported). The tooltip says which of these it is.
struct PortLabel
{
    QString text;
    QString tooltip;
};
std::array<PortLabel, 4> portLabels(const Device &shown);

// The gateway page's pictures, of the device's own kind. The front shows
// the gateway's generation (`SettingsLayout::gatewayGeneration`), with the
// row buttons placed over its rows of sockets. A row's picture names what
// its positions show: the inputs and outputs of the settings zone's map,
// else ports by the device's numbers, drawn in the generation's look (a
// first gateway whose ports travel in the port packet: its own housing,
// the ports as the packet numbers them).
struct GatewayFront
{
    QString styleSheet;
    QMargins margins;
    int spacing = 0;
    int topRowMaxWidth = 0;
};
GatewayFront gatewayFront(const Device &gateway);
QString gatewayRowPicture(const Device &gateway, bool bottomRow);

// Why a control of the device page or a port page is greyed (translated):
// the tooltip it shows while greyed.
enum class Greyed {
    NoDevice,          // no device shown
    NotConfigurable,   // a device without a property dialog
    OtherMaker,        // factory reset and restart of another maker's node
    ZoneInput,         // the first gateway's inputs: set in the port dialog
    ZoneRdm,           // the first gateway's RDM bit: shown, not set
    Multimerge,        // universes of a port merging several
    InputsInTopRow,    // the first gateway's inputs in its bottom row
    PortsSevenAndEight, // the later gateways' top row holds ports 7 and 8
    SingleGroupPort,   // the rail-mount node's port 13 stands alone
    RdmRevision,       // a four-port node's hardware without RDM
    DimmerOutputRdm,   // the dimmer output has no RDM
    PortNotReported,   // a port block the device's tables do not reach
};
QString greyedReason(Greyed why);

} // namespace DevicePage
