#pragma once

#include "model/wire/codetables.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class Device;

// The property dialog's field table as data: which form widget shows which
// device field, for which devices, and the conversion. The page fill reads
// through `read`; change detection and apply go through the same rows.
namespace FieldRows {

// How a widget holds the shown value (the QVariant's type):
// Text - line edit text (QString); Value - spin box (int); Double - double
// spin box (double); Check - check box (bool); SelectText - combo box item
// chosen by its text (QString; a text without an item is the device's own);
// Index - combo box item by position (int; a QString read names the
// device's value that has no item); Label - label text (QString, shown only).
enum class Kind { Text, Value, Double, Check, SelectText, Index, Label };

// The numbers a device's field holds (its width in the reply) and the base
// its control writes them in; both ends 0 for a row that shows no number.
struct Width
{
    qint64 lowest = 0;
    qint64 highest = 0;
    int base = 10;
};
inline constexpr Width U8{0, 255};
inline constexpr Width S8{-128, 127};
inline constexpr Width U16{0, 65535};
inline constexpr Width S32{-2147483647LL - 1, 2147483647LL};

struct Row
{
    QString widget;
    Kind kind = Kind::Text;
    // Whether the row runs for the device (product, firmware, model).
    std::function<bool(const Device &)> applies;
    // The value to show; an invalid QVariant when the record it needs is
    // missing (the widget then keeps the form's state).
    std::function<QVariant(const Device &)> read;
    // Stores a shown value back; empty for rows that are only shown.
    std::function<void(Device &, const QVariant &)> write;
    // What the device's field holds: a control that shows a number keeps
    // room for the longest.
    Width width;
    // A box whose items stand for codes of a device field: the field. The
    // code, not the item's text, decides which item shows the device's
    // value and what an item writes.
    std::optional<CodeTables::CodedField> coded;
    // The codes of the form's items in order where an item's text is not
    // its table text (a translated one); empty: every item is its table
    // text. Items the dialog appends are table texts.
    QList<int> itemCodes;
    // What a number an Index box has no item for means on the device, in
    // the user's language (null: not known).
    std::function<QString(int)> meaning;
};

// Every row, in fill order.
const QList<Row> &rows();
// The rows that run for the device.
QList<const Row *> rowsFor(const Device &device);

// The code item `index` of a coded row's box stands for (`text` its text);
// absent for a row without codes and for an item that names none (the
// device's own).
std::optional<int> itemCode(const Row &row, int index, const QString &text);
// The text a coded row's item stores: its code's table text (an item in
// another language stores the device's word); other rows store `text`.
QString storedText(const Row &row, int index, const QString &text);

// Widgets the rows of the options page name for the log target's syslog
// address and port.
inline constexpr const char *SyslogWidgets[] = {"syslogip_edit", "syslogip_lbl", "syslogport_lbl", "syslogport_spin"};

// Check boxes of the rail controller's console permissions, bit 0 first.
const QStringList &controlMaskBoxes();

} // namespace FieldRows
