#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class Device;

// The property dialog's field table as data: which form widget shows which
// device field, for which devices, and the conversion. The page fill reads
// through `read`; change detection and apply go through the same rows.
namespace FieldRows {

// How a widget holds the shown value (the QVariant's type):
// Text - line edit text (QString); Value - spin box (int); Double - double
// spin box (double); Check - check box (bool); SelectText - combo box item
// chosen by its text (QString; no such item leaves the current one); Index -
// combo box item by position (int); Label - label text (QString, shown only).
enum class Kind { Text, Value, Double, Check, SelectText, Index, Label };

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
};

// Every row, in fill order.
const QList<Row> &rows();
// The rows that run for the device.
QList<const Row *> rowsFor(const Device &device);

// Widgets the rows of the options page name for the log target's syslog
// address and port.
inline constexpr const char *SyslogWidgets[] = {"syslogip_edit", "syslogip_lbl", "syslogport_lbl", "syslogport_spin"};

// Check boxes of the rail controller's console permissions, bit 0 first.
const QStringList &controlMaskBoxes();

} // namespace FieldRows
