#pragma once

#include "pages/core/recordstatus.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class Device;
class PortConfig;
class Brontel;

// The gateway's port page: six positions (two inputs, four output columns)
// showing one row of the gateway's port records at a time.
namespace GatewayPage {

enum Column { In1, In2, Out1, Out2, Out3, Out4 };
constexpr int Columns = 6;

// The status sources of a gateway's port states: by its generation
// (`SettingsLayout::laterGateway`, the later two alike); how the page maps
// and edits the records follows `model`.
RecordStatus::Sources sources(bool later);

// How the page maps, shows and edits a gateway's records: by where its
// ports travel (`SettingsLayout::gatewayPorts`), so the page gives a record
// the meaning its reader gave it and its writer sends.
// - Zone: the settings packet's port zone (the first gateway): inputs 1 and
//   2 in records 0 and 1, output n in record n + 1, two inputs and four
//   outputs a row; `Port_Conf` is the block's flag byte (bit 7 RDM), any
//   non-zero value a port in use; the block dialog.
// - Records: the port packet: port n in record n - 1 as the device lists
//   them, ports 1 to 6 in the bottom row, 7 and 8 on top; `Port_Conf` 1 or
//   2 an output, 3 or 4 an input; the record dialog.
// A gateway whose ports travel nowhere keeps the map of its model (the later
// models' records, the first model's zone); its page takes no edit.
enum class Model { Zone, Records };
Model model(const Device &device);

// Why the page takes no edit of the gateway's ports (translated); empty
// when it takes them. None goes where the device reports no ports, or where
// its firmware takes no port packet (3.0 or later, or the header alone), as
// the Update would send none.
QString editsRefused(const Device &device);

// The port record a column edits in a row (0 top, 1 bottom).
int recordIndex(bool records, bool bottomRow, Column column);
// The record the view shows in a position; none: the position keeps what
// it showed (the records' top row shows ports 7 and 8 only).
std::optional<int> viewRecord(bool records, bool bottomRow, Column column);

struct PositionView
{
    bool enabled = false;
    QString universe;
    bool rdm = false;
    QString colour;
    QString tooltip;
    friend bool operator==(const PositionView &, const PositionView &) = default;
};
PositionView positionView(const PortConfig &record, Model model, Column column, RecordStatus::Sources sources,
                          bool inList);

// Records model: `Port_Conf` 3 or 4 is an input; 1, 2 and any other
// non-zero code take the output's universe.
bool inputCode(int portConf);
// The universe a position shows for its record (as the view): the zone's
// input its transmit universe, its output the receive universe (or the
// list's first entry while that is 0); the records' output the universe
// where the device's records carry it (`OutputUniverse::of`; `inList`:
// `OutputUniverse::inList` of the gateway), their input the transmit
// universe.
int shownUniverse(const PortConfig &record, Model model, Column column, bool inList);

// The code a port switched on takes: the one the device reports for it
// (null: none known), so an input comes back as the input it was and a
// zone block keeps its RDM bit; else 1 (an output, the zone's active bit).
quint8 switchOnCode(const PortConfig *reported);

// The dialog a port button opens: the block dialog for the zone, else the
// record dialog, in the newer merge format where the device's records are
// the long ones (firmware 2.x), in the older one otherwise.
enum class Dialog { RecordNew, RecordOld, Block };
Dialog dialogFor(const Device &device);
// Port code of the record dialog: 31 + record on the records model, else 21 +.
int portCode(bool records, int record);
// Records model: bit l for each record 0..7 that is an input (3 or 4);
// zone: 0.
int inputMask(const Brontel &device, bool records);
// The position's universe after the record dialog, by the record's
// direction; none (off): the edit keeps its text.
std::optional<quint16> recordDialogUniverse(const PortConfig &record, bool newFirmware);

// The block dialog's images of the zone: 80 bytes of inputs (records 0 and
// 1; the priority word is the record's `Priority`, as the zone holds it),
// 112 bytes of outputs (records 2 to 9 and their network outputs).
QByteArray inputBlock(const QList<PortConfig *> &records);
QByteArray outputBlock(const QList<PortConfig *> &records);
// Writes block `port` (1-based) of an accepted image back into the record;
// returns the universe U the block holds. The zone keeps RDM in the flags
// byte (`Port_Conf`, taken whole); `rdm` is no byte of it and stays as the
// reply left it. Outputs 1 and 2 share their transmit entry with the
// inputs' blocks: the caller gives the other record an edit of it
// (`SettingsLayout::shareGatewayZoneEdit`).
quint16 takeInput(PortConfig &record, const QByteArray &image, int port);
quint16 takeOutput(PortConfig &record, const QByteArray &image, int port);

// A row's picture on the gateway page names what its positions show: the
// inputs and outputs of the settings zone's map, else ports by the
// device's numbers, drawn in the generation's look (a first gateway whose
// ports travel in the port packet: its own housing, the ports as the
// packet numbers them).
QString rowPicture(const Device &gateway, bool bottomRow);

} // namespace GatewayPage
