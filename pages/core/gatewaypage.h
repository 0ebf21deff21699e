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

// Second or third model ("Brontel2" or "Brontel3" in `Software_ver`); the
// first model otherwise. The two later models behave alike.
bool laterModel(const Device &device);
RecordStatus::Sources sources(bool later);

// The port record a column edits in a row (0 top, 1 bottom).
int recordIndex(bool later, bool bottomRow, Column column);
// The record the view shows in a position; none: the position keeps what
// it showed (the later models' top row shows ports 7 and 8 only).
std::optional<int> viewRecord(bool later, bool bottomRow, Column column);

struct PositionView
{
    bool enabled = false;
    QString universe;
    bool rdm = false;
    QString colour;
    QString tooltip;
    friend bool operator==(const PositionView &, const PositionView &) = default;
};
PositionView positionView(const PortConfig &record, bool later, Column column);

// Universe edits: the first model changes the universe list and table of
// an output only on firmware whose operating-system text names "rtems".
bool rtems(const Device &device);

// The dialog a port button opens: the record dialog (with or without new
// firmware) or the block dialog.
enum class Dialog { RecordNew, RecordOld, Block };
Dialog dialogFor(const Device &device);
// Port code of the record dialog: 31 + record on the later models, else 21 +.
int portCode(bool later, int record);
// Later models: bit l for each record 0..7 with `Port_Conf` 3; first: 0.
int inputMask(const Brontel &device, bool later);
// The position's universe after the record dialog; none: the edit keeps it.
std::optional<quint16> recordDialogUniverse(const PortConfig &record, bool later, bool input, bool newFirmware);

// The block dialog's images: 80 bytes of inputs (records 0 and 1, the input
// priority as an unsigned 16-bit number), 112 bytes of outputs (records 2
// to 9 and their network outputs).
QByteArray inputBlock(const QList<PortConfig *> &records);
QByteArray outputBlock(const QList<PortConfig *> &records);
// Writes block `port` (1-based) of an accepted image back into the record;
// returns the universe U the block holds. `before` is the image the dialog
// was given: `rdm` follows the block's RDM bit only where the dialog changed
// that bit. The first model keeps RDM in its flags byte (`Port_Conf`, whole)
// and its reply never sets `rdm`, so an untouched bit says nothing about it.
quint16 takeInput(PortConfig &record, const QByteArray &before, const QByteArray &image, int port);
quint16 takeOutput(PortConfig &record, const QByteArray &before, const QByteArray &image, int port);

} // namespace GatewayPage
