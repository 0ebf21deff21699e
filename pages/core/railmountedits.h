#pragma once

#include <QString>

#include <optional>

class Device;
class PortConfig;
class QuennicRM;

// The edit rules of the rail-mount page on a port record of the copy.
namespace RailMountPage {

// Whether a universe edit writes the first universe entry and its merge bit
// in `Mergev2`: where the records travel long (`SettingsLayout::portRecords`,
// firmware 2.x); the short records carry `RX_Uni` alone. A version that is
// not a number is neither.
bool newFirmwareForEdits(const Device &device);

// Record of port 1..13; null when the copy lacks it.
PortConfig *portRecord(QuennicRM &device, int port);

// Enable box: on switches a port that is off to `onCode` (the mode the
// device reports for it, `PortPage::switchOnCode`), off switches any port
// off. True when `Port_Conf` changed.
bool switchPort(PortConfig &record, bool on, quint8 onCode = 1);
// The direction list's item of a mode: 0 "OFF", 1 "OUT", 2 "IN" (codes 2
// and 3); -1 for a mode it has no item for.
int directionOf(int portConf);
// Whether the page knows the field the device takes a universe in for a
// port in this mode: off, an output or an input.
bool takesUniverse(int portConf);

// Direction combo (0 "OFF", 1 "OUT", 2 "IN" = code 3): what changed and
// what the slot's box and edit show afterwards (none: left as they are).
// The edit shows the universe the port has in its new mode ("0" when off),
// the one the device reports once it took the mode (`inList`: its records
// carry an output's universe in the list).
struct DirectionChange
{
    bool changed = false;
    std::optional<bool> enabled;
    std::optional<QString> universe;
    friend bool operator==(const DirectionChange &, const DirectionChange &) = default;
};
DirectionChange setDirection(PortConfig &record, int index, bool inList);

// RDM box: off also switches RDM discovery off; on leaves it.
bool setRdm(PortConfig &record, bool on);

// A universe edit on a port that is off or an output. None: nothing to do
// (the output already shows that non-zero universe, `OutputUniverse::of`,
// or an off port was given 0). The universe goes into the field the
// device's records carry (`OutputUniverse::inList`): the first universe
// entry and its merge bit in `Mergev2` in the long records, `RX_Uni` in the
// short ones. `flag`: the change counts as pending; `entered`: false when
// the full universe table left the universe out.
struct OutputStore
{
    bool flag = false;
    bool entered = true;
    friend bool operator==(const OutputStore &, const OutputStore &) = default;
};
std::optional<OutputStore> storeOutputUniverse(QuennicRM &device, int port, quint16 universe);
// A port the slot shows as an input (code 2 or 3): true when `TX_Uni`
// changed.
bool storeInputUniverse(PortConfig &record, quint16 universe);

// Whether the records travel in the long layout (firmware 2.x, by the port
// packet's rule), where an output's universe is its first universe entry and
// its merge sources are `Mergev2`; the short records carry `RX_Uni` and
// `Mergemode`. The port dialog opens in the newer merge format exactly then.
bool longRecords(const Device &device);
// The device's firmware takes no port records (the port packet is its
// header alone): its page takes no port edit.
bool portsFixedByFirmware(const Device &device);
// What the page says then.
QString portsFixedReason();

// Bit j for port j + 1 with `Port_Conf` 3.
int inputMask(const QuennicRM &device);

// The slot's widgets after the port dialog was accepted: as the page's
// view shows the record (`slotView`), an output's universe as the record
// layout of the device carries it (`longRecords`).
struct ButtonWidgets
{
    bool enabled = false;
    std::optional<int> direction;
    std::optional<quint16> universe;
    bool rdm = false;
    // A mode the direction list has no item for: direction -1 and its name.
    QString modeText{};
    friend bool operator==(const ButtonWidgets &, const ButtonWidgets &) = default;
};
ButtonWidgets buttonWidgets(const PortConfig &record, bool longRecords);

} // namespace RailMountPage
