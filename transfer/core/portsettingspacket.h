#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <QList>

#include <optional>

#include "fieldvalue.h"
#include "model/devices/records.h"

class Device;

// The port settings packet (opcode 0x515A): the DMX port records of the
// third-generation four-port node (4 records), the rail-mount node and the
// gateway (16 records each), in the long (layout word 0x0011) or short
// (0x0010) record layout, or the header alone, by product and firmware.
// Every record has its fixed size: a timing text always gives exactly one
// unit byte, and the rail-mount node's and gateway's long records carry
// exactly 32 universe bytes.
namespace PortSettingsPacket {

inline constexpr quint16 OpCode = 0x515A;
inline constexpr int HeaderLength = 16;
inline constexpr quint16 LongLayout = 0x0011;
inline constexpr quint16 ShortLayout = 0x0010;
inline constexpr int FourPortRecords = 4;
inline constexpr int FourPortUniverseBytes = 8;
inline constexpr int RailRecords = 16;
inline constexpr int RailUniverseBytes = 32;
// A long record's size and its input priority's byte, by the bytes its
// universe table takes.
inline constexpr int longRecordSize(int universeBytes) { return 44 + universeBytes; }
inline constexpr int longInputPriorityAt(int universeBytes) { return 35 + universeBytes; }
inline constexpr int ShortRecordSize = 40;

// The timing rules of the device the packet goes to. `Gateway23`: the
// later gateway generations (`SettingsLayout::laterGateway`);
// `Gateway23Frames`: such a gateway whose firmware counts the stretch time
// in frames (unit 0 is frames there, not µs).
enum class Timing { QuennicRM, Quennic3, Gateway, Gateway23, Gateway23Frames };

// One timing text as the record sends it: the value and its unit byte.
struct TimingBytes
{
    quint16 value = 0;
    quint8 unit = 0;
    // The time set is none the device takes exactly: the nearest it takes.
    bool rounded = false;
};

// A timing the user set. Reads a number, an optional blank and one of the
// product's units (" µs", " ms", " s", " *10µs"; " fps" for the stretch
// time of a gateway that counts it in frames, unit 0, where a time never
// goes in unit 0). On the later gateway generations `Break`,
// `MAB` and `MBB` go in tens of µs (unit 3), the nearest count marked
// `rounded` when the time is no whole number of tens, unless the device
// reported the timing in another unit (`reportedUnit`) or 16 bits of tens
// do not hold it. Otherwise the time goes in the first of these units that
// holds it exactly in 16 bits: the unit the device reported this timing in;
// on that gateway tens of µs for those three; the unit the text names;
// then µs 0, tens of µs 3, ms 1, s 2. The rail-mount node has no tens of
// µs unless the text names them. A time none holds goes as the nearest the
// device takes, in the finest unit whose count fits, marked `rounded`.
// Absent when the text does not parse.
std::optional<TimingBytes> timing(const QString &text, Timing device, bool protStretch,
                                  std::optional<quint8> reportedUnit = std::nullopt);

// A record's timing as it goes: the bytes the device reported for it
// (`reported`, the listed device's record of the same port) while the text
// is still the one read from them (its unit and exact value, also a code no
// text stands for), else timing() of the text.
std::optional<TimingBytes> timingOf(const PortConfig &port, const ReportedTiming &reported, PortTiming which,
                                    Timing device);

// The timing rules of a device by its product, firmware and software text.
Timing timingRules(const Device &device);

// Whether the copy's timing goes to the device as the bytes the device
// reported for it (`device`: the listed device's record of the same port):
// "1 ms" against a reported "1000 µs" is the same time, and the packet sends
// it in the device's unit. A timing the device never reported is judged by
// its text.
bool sameTiming(const PortConfig &copy, const PortConfig &device, PortTiming which, Timing rules);

// The German name of a timing as the port dialogs show it.
QString timingName(PortTiming which);

// A timing of one port that did not go as set.
struct TimingNote
{
    int port = 0; // index in the port list
    PortTiming timing = PortTiming::Break;
    QString sent; // what went, as a timing text ("29750 µs")
};

// Once the port packet went: each timing noted in `sent` takes the text
// of what went, so the copy holds what the device now holds.
void timingsSent(Device &copy, const QList<TimingNote> &sent);

struct Result
{
    QByteArray packet; // empty: no packet
    // Why no packet goes (German, names no value); empty when one goes.
    QString withheld;
    // The packet is the header alone: the device's ports are not set by it.
    bool headerOnly = false;
    // The records are the short ones, which carry no input priority.
    bool shortRecords = false;
    // Timings the user set that the device cannot take exactly: the nearest
    // it takes went.
    QList<TimingNote> rounded;
    // Timing texts that cannot be read: the value the device reported went
    // instead, so the device keeps it; the other ports go as set.
    QList<TimingNote> unread;
    // Other record values the device's fields cannot hold: the nearest each
    // holds went.
    QList<FieldValue::Nearest> nearest;
};

// The record layout of a device's packet by product and firmware: long or
// short records, the header alone (the device's ports are not set by it),
// or none (a gateway at firmware 3.0 or later takes no port packet). The
// gateway page takes port edits by it; a packet is built in the layout of
// the device it goes to (`SettingsLayout::layoutSource`).
enum class Layout { Long, Short, HeaderOnly, None };
Layout layoutOf(const Device &device);

// The packet of the copy's records, in the layout of `target` (the listed
// device the packet is sent to) as it reported itself; only a target never
// heard from leaves the layout to the copy. Withheld for an object of
// another class, a list of another length, a timing text that cannot be
// read of a port the device never reported, a gateway at firmware 3.0 or
// later, and records that mean something else to the device: another
// product's, another gateway generation's (input and output positions of
// the settings packet's zone against the device's own port order), or
// another record layout's (the long records' universe table against the
// short records' universes), as a copy read from a file saved before the
// device's firmware changed holds them. The timing bytes kept as reported
// are those `target` reported for the same port, whatever object the copy
// came from.
Result build(const Device &copy, const Device &target);

// Why the copy's records, record for record, mean something else to the
// listed device `target` as it reported itself (German, for the log; names
// no value): another gateway generation's port order, or records read in
// another record layout than the device's firmware takes (a firmware
// unknown counts as another). Empty when they mean the same, and when the
// target never reported itself.
QString otherRecordMeaning(const Device &copy, const Device &target);

// The copy's record with each number field the port packet carries as the
// same bits as the device's record (`device`) holding the device's value:
// an older file's unsigned spelling of a time-out the device reads signed
// ("200" for -56) is the byte the device holds, no other setting.
PortConfig asCarried(const PortConfig &copy, const PortConfig &device);

// Whether the port packet carries a change (`PacketChange::ports`; null:
// no listed device, a change): `portsDiffer` for the third-generation
// four-port node and the rail-mount node, `gatewayPortsDiffer` for the
// gateway (whose first generation takes its ports in the settings packet's
// zone: the settings packet's change test there). Ports a device never
// reports and records that mean other ports there are no change.
bool portsDiffer(const Device &copy, const Device *source);
bool gatewayPortsDiffer(const Device &copy, const Device *source);
// Whether a gateway's records differ in `DMXInPriority` alone.
bool gatewayInputPriorityDiffers(const Device &copy, const Device *source);

// Whether the listed device's records were ever decoded, so that the
// packet is not built from defaults; empty when they were, else why not.
QString recordsUnknown(const Device &live);

// The same for any object with port records whose device reported itself
// (its full reply decoded, also as counted when a copy was taken): why its
// records are not the device's, else empty. An object never heard from (an
// offline model, a loaded device, a reference) holds records of its own:
// empty. The port pages show and edit records by this rule, and Update
// sends them by it.
QString recordsNotRead(const Device &object);

} // namespace PortSettingsPacket
