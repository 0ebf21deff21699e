#pragma once

#include "model/wire/portblock.h"
#include "model/wire/version.h"
#include "pages/core/universetable.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class Device;
class PortConfig;
class Quennic3;

// The edit rules of the four-port page (Quennic, Quennic3, QuennicPSU,
// Dravin) on an editable copy. The object's class decides the form: port
// records for a Quennic3, raw port blocks for any other Quennic; any other
// object changes nothing. Blocks are read and written only through
// `PortBlock`: a missing block reads as zeros and is never written.
namespace QuennicPorts {

constexpr int Ports = 4;

FirmwareVersion firmwareOf(const Device &device);
// Above 2.09.
bool newFirmware(const Device &device);
QString protocolOf(const Device &device);

// Whether the row of the port shows, and its switch, universe edit, RDM box
// and port button work on, the input block (`FourPortPage::portSide`).
bool inputSide(const Device &device, int port);

// What a port switch did: whether the copy changed, and the number the
// universe edit shows afterwards (none: the edit keeps its text).
struct SwitchOutcome
{
    bool changed = false;
    std::optional<quint16> shown;
    friend bool operator==(const SwitchOutcome &, const SwitchOutcome &) = default;
};
// A record's port switched on comes back as `reported` (the device as
// listed; null: none) reports it (`PortPage::switchOnCode`).
SwitchOutcome switchPort(Device &copy, int port, bool on, const Device *reported = nullptr);

// RDM check box; true only when the copy really changed.
bool setRdm(Device &copy, int port, bool on);

// The universe edit: the range by protocol and firmware, lowered to 0 when
// the output block the row shows lets the port be on without a universe
// (byte 5 above 15; not on the supply node, nor for a record's port).
bool outputOnWithoutUniverse(const Device &copy, int port);
PortBlocks::UniverseRange editRange(const Device &copy, int port);

// The check of the typed text: kept, replaced by "0", or replaced by "1".
enum class TextCheck { Keep, Zero, One };
// The number the check compares: the text as a signed 32-bit decimal, 0
// when it is none.
int textNumber(const QString &text);
TextCheck checkText(const QString &text, const PortBlocks::UniverseRange &range);
// The universe taken from the checked text: unsigned decimal, low 16 bits.
quint16 textUniverse(const QString &text);

// Stores the universe the edit shows, in the block the row shows. Raw
// blocks on exactly "Art-Net" up to firmware 2.09 store it plus 1; records
// store it as shown, like every other reader of them, in the field the
// device takes for the port's direction (`recordUniverse`). A record's port
// that is off goes on with a universe, as `reported` reports it (as the
// switch does), and takes the universe in that direction; 0 leaves it off
// as it is. `tick`: the port's switch is ticked (without its handler
// running).
struct StoreOutcome
{
    bool changed = false;
    bool tick = false;
    friend bool operator==(const StoreOutcome &, const StoreOutcome &) = default;
};
StoreOutcome storeUniverse(Device &copy, int port, quint16 shown, const Device *reported = nullptr);

// Port buttons.
// The block dialog opens the block the row shows.
bool inputDirection(const Device &device, int port);
// The supply variant for an output of a QuennicPSU: port 1 always, ports 2
// to 4 only on a CPU board "QUV-71".
bool supplyVariant(const Device &device, int port);
// Outputs of revisions containing "13" or "06" merge from the network.
bool networkMerge(const Device &device, bool input);
// Bit j for record j with `Port_Conf` 3.
int inputMask(const Quennic3 &device);

// The port's widgets after a record dialog was accepted.
struct PortWidgets
{
    bool enabled = false;
    quint16 shown = 0;
    bool rdm = false;
    friend bool operator==(const PortWidgets &, const PortWidgets &) = default;
};
PortWidgets recordWidgets(const PortConfig &record);

} // namespace QuennicPorts
