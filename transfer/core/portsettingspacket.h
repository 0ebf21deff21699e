#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class Device;
class PortConfig;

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
inline constexpr int ShortRecordSize = 40;

enum class Timing { QuennicRM, Quennic3, Gateway, Gateway23 };

// One timing text as the record sends it: the value and its unit byte.
struct TimingBytes
{
    quint16 value = 0;
    quint8 unit = 0;
};

// Reads a number, an optional blank and one of the product's units: " µs"
// 0, " ms" 1, " s" 2, " *10µs" 3 on the four-port and rail-mount nodes,
// " fps" 0 for a gateway's `Prot_stretch`. A gateway without the unit
// *10µs gets value×10 in µs. The gateway and the four-port node send a
// time in µs beyond 16 bits as tens of µs with unit 3, as their replies
// report it. The "Brontel2"/"Brontel3" gateway sends
// `Break`, `MAB` and `MBB` as µs÷10 with unit 3, `Prot_stretch` as any
// gateway does, in the unit the reply reads it in. Absent when the text
// does not parse or the value does not fit 16 bits.
std::optional<TimingBytes> timing(const QString &text, Timing device, bool protStretch);

struct Result
{
    QByteArray packet; // empty: no packet
    // Why no packet goes (German, names no value); empty when one goes.
    QString withheld;
    // The packet is the header alone: the device's ports are not set by it.
    bool headerOnly = false;
    // The records are the short ones, which carry no input priority.
    bool shortRecords = false;
};

// The copy's packet by its class and firmware; withheld for an object of
// another class, a list of another length, a timing text that does not
// parse, and a gateway at firmware 3.0 or later.
Result build(const Device &copy);

// Whether the port records of the copy differ from the listed device's
// (null: no listed device, a difference). Lists are read only from the
// product's own class; a different length is a difference. The gateway
// also compares `DMXInPriority`.
bool portsDiffer(const Device &copy, const Device *source);
bool gatewayPortsDiffer(const Device &copy, const Device *source);
// The same without `DMXInPriority`.
bool gatewayPortsDifferBesidesPriority(const Device &copy, const Device *source);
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
