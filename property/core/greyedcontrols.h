#pragma once

#include <QList>
#include <QString>

class Device;

// The controls of the property dialog a device greys, each with why: the
// one table the dialog greys by and takes the reason from; every other
// control it lists is usable. The reason is true for the device: no packet
// of the device carries the value, or one does but the dialog does not set
// it for this product (`ControlLimits::keptControls`, which the files'
// readers keep the device's values by; the packet sends the copy's value:
// the device's own, or a reference's, `sentReason`), or the device has no
// such setting, or its bytes mean something else on it.
namespace GreyedControls {

enum class Why {
    NoPacket,    // no packet of the device carries the value
    Kept,        // a packet carries it; the dialog leaves the device's own
    NoRdm,       // the device's hardware revision has no RDM
    NoLogging,   // the gateway's firmware has no log and DNS settings
    PinIsRemote, // the rail controller's PIN bytes carry its remote protocol
};

struct Greyed
{
    const char *widget;
    Why why;
};

// Every control the table may grey.
const QList<const char *> &controls();

// The controls greyed for the device, by its product, revision, generation
// and firmware.
QList<Greyed> of(const Device &device);

// The reason a greyed control names, in the user's language.
QString reason(Why why);

// The reason of a control greyed as `Kept` whose copy holds another value
// than the device reports (a loaded file's, a reference's): the packet
// carries the copy's value, so the Update sends the value shown.
// `deviceValue` names what the device reports.
QString sentReason(const QString &deviceValue);

} // namespace GreyedControls
