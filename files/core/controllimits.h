#pragma once

#include "files/core/filevalues.h"
#include "model/wire/codetables.h"

#include <QStringList>
#include <QStringView>

#include <span>

class Device;

// What the controls that edit a device's settings let the user set: one
// row per control and the file attribute it edits. The property dialog sets
// its controls' ranges from these rows, and every file reader takes a value
// only when the row's control could have set it, so a file cannot put on a
// device what no control could. A value the device reports itself is not
// judged here: it stays as the device holds it.
namespace ControlLimits {

// The log target's bits of the word it shares with the log level: the
// device keeps the target in bits 4 to 8.
inline constexpr quint32 LogTargetBits = 0x01F0;

// The file elements whose attribute a row judges.
enum class Group {
    Network,  // "NetworkNode", every product
    Rdm,      // "RDMDevice"
    PortNode, // the four-port nodes' shared settings ("Quennic", "QuennicPSU", "DravinCPU", "Solvane", "Ostavi")
    Supply,   // "QuennicPSU"
    Gateway,  // "Brontel"
    Dimmer,   // "DravinCPU"
    Rail,     // "Caldrix"
    Patch,    // "PatchDevice": the rail controller's patched devices
    DimmerChannel, // "DimmerSetup"
    Relay,         // "RelaySetup"
    OptionRelay,   // "OptRelaySetup"
};

enum class Kind {
    Range, // a spin box: both ends
    List,  // a box of a code table's texts
    Bits,  // an edit of some bits of a word another control shares
    Items, // a box of fixed items whose index is the value: 0 to the last item
    Text,  // a line edit that takes whole numbers: both ends
    Percent, // a spin box of whole percent of a byte level: the bytes its steps set
};

struct Row
{
    Group group;
    // The attribute as the files name it.
    const char *attribute;
    // The control: its form's class and its object name.
    const char *form;
    const char *widget;
    Kind kind;
    // Range, Items, Text: both ends in the file's unit; Percent: the
    // spin box's ends in percent.
    qint64 lowest = 0;
    qint64 highest = 0;
    // List: the field whose table's texts the box stores.
    CodeTables::CodedField list = CodeTables::CodedField::IPmode;
    // Bits: the bits of its word the control sets.
    quint32 bits = 0;
    // Range: what the control shows above the file's number (a set the
    // box counts from 1, the file from 0).
    qint64 shown = 0;
};

std::span<const Row> rows();
// The row of a group's attribute; null where no control limits it beyond
// its field.
const Row *of(Group group, QStringView attribute);

// Whether the row limits a number to both its ends (a spin box, a box of
// fixed items, a number edit).
constexpr bool hasEnds(const Row &row)
{
    return row.kind == Kind::Range || row.kind == Kind::Items || row.kind == Kind::Text;
}

// A whole-number reader narrowed to the control's ends where the group's
// attribute has such a row; `read` as it is otherwise.
template <typename T>
FileValues::Whole<T> narrowed(Group group, QStringView attribute, const FileValues::Whole<T> &read)
{
    const Row *row = of(group, attribute);
    if (!row || !hasEnds(*row))
        return read;
    return read.in(qint64(qMax(read.range.lowest, double(row->lowest))),
                   qint64(qMin(read.range.highest, double(row->highest))));
}

// A dimmer level, a byte the pages show and set in whole percent, and
// back, rounded half away from zero.
inline constexpr double LevelToPercent = 0.39215686274;
int levelToPercent(int level);
int percentToLevel(int percent);

// A level whose control shows whole percent from `lowest` to `highest`: a
// byte one of its steps sets. A byte between two steps is `BetweenSteps`,
// one beyond the ends' bytes `OutOfRange`.
struct OnPercentStep
{
    int lowest = 0;
    int highest = 100;
    FileValues::Read<qint64> operator()(QStringView text) const;
};

// Whether a file's text is one the row's box stores.
bool inList(const Row &row, QStringView text);
// The texts the row's box stores, in its order (the file's words).
QStringList listTexts(const Row &row);
// Whether a code is one of the row's box (the older layout holds codes).
bool codeInList(const Row &row, qint64 code);

// A word whose control sets only `bits` (the other bits are another
// control's): a 16-bit number, either spelling of its bits, with no bit
// outside them. `shift`: the file holds the word shifted down by it.
struct InBits
{
    quint32 bits = 0;
    int shift = 0;
    FileValues::Read<quint16> operator()(QStringView text) const;
};
// The reader of a bits row.
InBits bitsOf(const Row &row, int shift = 0);

// The DMX address of a dimmer channel or relay (`record` counts from 1):
// the channel page's spin box sets 0 to 512 for the record it shows; with
// the addresses joined, the other records follow channel 1's at fixed
// offsets (channel n at 2(n-1), relay n at 24+n-1, optional relay n at
// 36+n-1), which take their highest address beyond 512.
enum class Channel { Dimmer, Relay, OptionRelay };
inline constexpr int ChannelAddressHighest = 512;
// The offset from channel 1's address a joined record takes.
int joinedOffset(Channel channel, int record);
qint64 highestAddress(Channel channel, int record);

// The property dialog's controls the device's page shows greyed while its
// settings packet still carries their values: the dialog sends the
// device's own back, and a file laid over the device keeps it too
// (`ElementRules::keepDevicesOwn`). By the product's class, revision and
// generation.
QList<const char *> keptControls(const Device &device);

} // namespace ControlLimits
