#pragma once

#include "model/wire/packettext.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ArtNet {

constexpr quint16 Port = 6454;
constexpr int ArtAddressLength = 107;
constexpr int ShortNameLength = 18;
constexpr int LongNameLength = 64;

// ArtAddress command byte values the program sends.
enum ArtAddressCommand : quint8 {
    CmdNone = 0x00,
    CmdIdentifyOff = 0x02,
    CmdIdentifyOn = 0x04,
    CmdFactoryReset = 0x0A,
    CmdRestart = 0x0C,
};

// "Art-Net\0", the opcode low byte first, protocol version 14.
QByteArray header(quint16 opcode);

// Who reads an ArtAddress. The maker's devices ignore the switch bytes and
// read zeros there; a standard node reads 0x00 in NetSwitch, SubSwitch,
// SwIn and SwOut as "back to the physical switches" and byte 105 as its
// sACN priority (AcnPriority), so it gets "no change" in all of them.
enum class Receiver { Maker, OtherMaker };
constexpr quint8 SwitchNoChange = 0x7F;
constexpr quint8 AcnPriorityNoChange = 0xFF;

// The 107-byte ArtAddress datagram. Names are cut to their field (the
// last byte of each field stays zero); an empty name sends zeros, which
// the node reads as "no change". BindIndex is 0 either way.
QByteArray buildArtAddress(quint8 command, const QByteArray &shortName = {},
                           const QByteArray &longName = {}, Receiver receiver = Receiver::Maker);

// Names go out one byte per character, as the ArtPollReply decoder reads
// them back.
inline constexpr PacketText::Encoding NameEncoding = PacketText::Encoding::Latin1;

// Whether a name the user typed (short name, long name, location) reaches
// the device and comes back unchanged: names travel one byte per character
// (the writer's Latin-1, `NameEncoding`) and the devices take 7-bit
// characters, so a typed character passes below U+0080; one the name held
// already (`own`: the device's or the file's text) passes where the writer
// carries it, since it goes back as the byte it came as. `withSeparator`
// also refuses "#$", which parts long name and location in the long-name
// field.
enum class NameRefusal { None, Character, Separator };
struct NameCheck
{
    NameRefusal refusal = NameRefusal::None;
    QString character; // the refused character (a whole code point)
};
NameCheck checkNameText(const QString &text, bool withSeparator, const QString &own = {});
bool nameTextAccepted(const QString &text, bool withSeparator, const QString &own = {});
// Why the check refused a text, in the user's words (empty for none).
QString nameRefusalText(const NameCheck &check);
// Room of the names in their fields: the short name before its closing
// zero; long name and location together before "#$", the location and the
// closing zero.
constexpr int ShortNameRoom = 17;
constexpr int NamesRoom = 61;

// The ArtAddress that gives a node new names (command byte 0). Names are in
// Latin-1, as the ArtPollReply decoder reads them, cut by bytes: the short
// name to 17; the location kept whole up to 61 and the long name cut to the
// rest. The long-name field reads long name, blanks up to 61 bytes,
// "#$", location and a closing zero, from which the device takes both.
// A character Latin-1 cannot carry goes out as "?" with a warning.
// To another maker's node the long-name field carries the long name alone
// (up to 63 bytes): the blanks, "#$" and location are the maker's own
// convention.
// `keepLongName` leaves the long-name field at zeros ("no change"): the
// device keeps the long name and location it holds.
QByteArray buildArtAddressNames(const QString &shortName, const QString &longName, const QString &location,
                                QStringList *warnings = nullptr, Receiver receiver = Receiver::Maker,
                                bool keepLongName = false);
// Whether the long-name field the program writes holds long name and
// location whole. A device may report them in all 64 bytes of its field,
// one more than the program writes (the last byte stays zero).
bool longNameFieldHolds(const QString &longName, const QString &location, Receiver receiver = Receiver::Maker);
// The long-name field's text alone (at most 63 bytes, no closing zero).
// Without a location (isNoLocation) the field carries the long name alone,
// as the device reported it, so no placeholder becomes its location.
QByteArray longNameField(const QString &longName, const QString &location, QStringList *warnings = nullptr);

// The location a device object holds while its device reported none: the
// word "unbestimmt" of the translation context "Device" as the running
// program translates it, or as any language the program ships spells it
// (a file saved in another language). Never sent as a location.
QString noLocation();
bool isNoLocation(const QString &location);

} // namespace ArtNet
