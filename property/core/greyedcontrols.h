#pragma once

#include <QList>
#include <QString>

class Device;

// The controls of the property dialog a device greys, each with why: the
// one table the dialog greys by and takes the reason from. A value the
// device reports and one of its packets carries is an edit that goes, so
// its control is never greyed; a control is greyed where no packet of the
// device carries its value, where the device has no such setting, or where
// its bytes mean something else on the device.
namespace GreyedControls {

enum class Why {
    NoPacket,    // no packet of the device carries the value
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

} // namespace GreyedControls
