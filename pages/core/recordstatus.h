#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class Device;
class PortConfig;

// The status a port record reports (`State`, cut from the device's status
// datagram in one of two layouts) as the rail-mount page shows it on a slot
// button: a code from 0 to 10, a border colour and a tooltip. Pure
// functions of the record's bytes: a byte past the end of a short block
// reads as 0, so any length is safe.
namespace RecordStatus {

// Layout by length: under 40 bytes no status; up to 40 the 40-byte layout
// (universe flags, input frame rate at byte 3); from 41 the 84-byte one
// (Ethernet sources, frame rate at byte 18); the output status sits at
// byte 1 up to 82 bytes and at byte 20 from 83.
constexpr int MinimumLength = 40;

// Whose record: the rail-mount node's, or the gateway's (first model, or
// second and third), which name their merge sources differently.
enum class Sources { RailMount, GatewayFirst, GatewayLater };

// 0 without status; an input its input status plus 6 (the rail-mount node
// counts `Port_Conf` 2 and 3 as input, the gateway only 3); else the output
// status. Values outside 0..10 are possible.
int code(const QByteArray &state, int portConf, Sources sources = Sources::RailMount);
// Border colour digits; "444" outside 0..10.
QString colour(int code);
// Some DMX input or universe is merged into the port.
bool mergeFlags(const QByteArray &state);
// The slot button's tooltip. Empty where the code has no text of its own
// (7 and codes outside 0..10), so no other port's tooltip stays behind.
// The gateway shows the active-output text whenever a source is merged, and
// lists merged universes without separators.
QString tooltip(const QByteArray &state, int portConf, const QByteArray &universes,
                Sources sources = Sources::RailMount);

} // namespace RecordStatus

// An output port's universe where its device's records carry it: the first
// entry of the universe list in the long records (firmware 2.x; `RX_Uni`
// for a record never given a list), `RX_Uni` in the short ones (the list's
// first entry while `RX_Uni` is 0). One rule
// for the rail-mount and gateway rows: what they show of an output, what a
// typed universe is compared with and the field it goes into.
namespace OutputUniverse {

// The device's records carry an output's universe in the list.
bool inList(const Device &device);
int of(const PortConfig &record, bool inList);

} // namespace OutputUniverse

// The rail-mount page: thirteen ports of a QuennicRM shown six at a time.
namespace RailMountPage {

constexpr int Slots = 6;
constexpr int Ports = 13;
enum Group { Ports1To6 = 0, Ports7To12 = 1, Port13 = 2 };

// The port (1..13) a slot (1..6) stands for while the group 7-12 or the
// group 13 is marked shown: slot 1 serves port 13, slots 2 to 6 never do.
int portOfSlot(int slot, bool group7to12Shown, bool group13Shown);
// The port the view fills in a slot for a group; 0: the slot is not filled.
int portOfSlot(int slot, int group);

// What the view sets on one slot; an absent value leaves the widget as it is.
struct SlotView
{
    bool enabled = false;
    // Combo index: 0 "OFF", 1 "OUT", 2 "IN"; -1 for a mode the list has no
    // item for, which `modeText` names instead.
    std::optional<int> direction;
    QString modeText{};
    std::optional<QString> universe;
    bool rdm = false;
    QString colour;
    QString tooltip;
    friend bool operator==(const SlotView &, const SlotView &) = default;
};
// `inList`: the device's records carry an output's universe in the list
// (`OutputUniverse::inList`).
SlotView slotView(const PortConfig &record, bool inList);
// The universe text the view shows for the record's mode: an output's
// (`OutputUniverse::of`), an input's (`TX_Uni`); empty for a port that is
// off or in a mode without an item.
QString slotUniverse(const PortConfig &record, bool inList);
// The name of a `Port_Conf` the direction combo has no item for, with why
// the page leaves it alone ("Modus 4: vom Gerät gemeldet, hier nicht
// einstellbar"): the device's own code, so no other port's mode stays
// behind. The combo's and the universe edit's tooltip.
QString unknownModeText(int portConf);
// Its short form ("#4"), which the page's narrow combo shows whole, up to
// "#255".
QString unknownModeShort(int portConf);

// Universe edits take 1 to 65279 whatever the protocol: 65280 and above
// become "1" (and switch the port on), anything else outside becomes "0".
enum class TextFix { Keep, One, Zero };
struct CorrectedText
{
    TextFix fix = TextFix::Keep;
    quint16 universe = 0;
    friend bool operator==(const CorrectedText &, const CorrectedText &) = default;
};
CorrectedText correctText(const QString &text);

// First universe entry of a record: whole pairs only, 0 when missing.
quint16 firstUniverse(const PortConfig &record);

} // namespace RailMountPage
