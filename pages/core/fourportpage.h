#pragma once

#include "model/wire/portblock.h"
#include "model/wire/version.h"

#include <QByteArray>
#include <QMargins>
#include <QString>

#include <array>
#include <optional>

class Device;
class PortConfig;
class Quennic;

// What the port page of the four-port nodes and the dimmer shows for one
// device, as plain values: the device page fills the widgets from it. The
// rules read only the object they are given (a locked snapshot).
namespace FourPortPage {

// One port status block of a "QUV-State" (84 bytes when present). Bytes the
// block lacks read as 0, so a short block is as safe as an empty one.
struct PortStatus
{
    bool present = false;
    qint8 inputState = 0;
    quint8 inputFps = 0;
    qint8 outputState = 0;
    // Bits 4 to 7: DMX inputs 1 to 4 feed the output; 0: no sources.
    quint8 activity = 0;
    std::array<qint16, 4> sourceLength{};
    std::array<quint8, 4> sourceFps{};
    std::array<std::array<quint8, 6>, 4> sourceAddress{};
    std::array<qint16, 4> sourcePriority{};

    static PortStatus read(const QByteArray &block);
};

// "a.b.c.d" when byte 4 is 0, else all six bytes in hexadecimal joined by
// ":"; "0.0.0.0" reads "N/A".
QString sourceAddressText(const std::array<quint8, 6> &address);

// Border colour digits of a port in a state; none keeps the current colour.
std::optional<QString> outputColour(int state);
std::optional<QString> inputColour(int state);

// The block a row of the page shows, and every edit of that row writes: the
// input block of a port taken as an input (bit 0 of its byte 0), else the
// output block. The supply node has outputs only; the dimmer takes inputs on
// port 4 only, which is never an output (its ports 1 to 3 are outputs, 3
// the dimmer output).
PortBlocks::Direction portSide(const Device &device, int port);

// The universe a raw port block shows: one less for exactly "Art-Net" up to
// firmware 2.09 (the device stores universe + 1 then), never below 0.
quint16 shownUniverse(const QString &protocol, const FirmwareVersion &firmware, quint16 stored);
// A third-generation node's port record: code 3 is an input, which sends
// its transmit universe; any other code in use an output, which runs on the
// first entry of its universe list.
bool inputRecordCode(int portConf);
// The universe the record shows, as stored, from the field the device takes
// for the port's direction: an input's transmit universe, an output's first
// entry (0 when the list is shorter than one entry); 0 for a port that is
// off, which shows no universe.
quint16 recordUniverse(const PortConfig &record);

// What the fill sets on one port; an absent value leaves the widget as it is.
struct PortView
{
    std::optional<quint16> number; // universe edit and base-page label
    std::optional<bool> enabled;
    std::optional<bool> rdm;
    std::optional<QString> colour;
    // Always set: empty clears a tooltip that another device's port left.
    QString tooltip;
    // Dimmer port 4 sends to the network: its check box and edit say so.
    bool sendsToNetwork = false;
    // False when the table does not reach the port's block (a node promoted
    // before its first full reply): nothing to show, nothing to edit.
    bool usable = true;
};

// Whether the port is active: what the port page's Enable box shows (a
// block's universe or an output's merge mode, a record's port code), the
// one rule the base page's label follows too.
bool portActive(const PortView &port);

struct PageView
{
    QString background;
    QMargins margins;
    int spacing = 0;
    int upperSpacer = 194;
    int lowerSpacer = 38;
    std::array<bool, 4> rdmUsable{};
    std::array<PortView, 4> ports;
};

// The page of a Quennic, Quennic3, QuennicPSU or Dravin; nullopt for any
// other object.
std::optional<PageView> view(const Device &device);
// The same for a copy shown in place of the device (`reported`, as it
// reports itself): a port the copy switches off that the device reports on
// shows its side's inactive ring and tooltip, not the status the device
// reports for the port before the switch.
std::optional<PageView> view(const Device &device, const Device *reported);

// The labels under the picture of a four-port node, one meaning for all
// four: the universe the port page shows for the port while the port is
// active (`portActive`, as its Enable box shows), else "–" (not active, or
// its block not reported). The tooltip says which of these it is.
struct PortLabel
{
    QString text;
    QString tooltip;
};
std::array<PortLabel, 4> portLabels(const Device &shown);

} // namespace FourPortPage
