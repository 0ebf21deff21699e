#pragma once

#include "monitor/core/pendingsettings.h"

#include <QList>

class Device;

// The settings in which two objects of one device's class differ, each
// with the packets that carry it and how its value is taken: the
// comparison's rows (`ConfigCompare::partRows`, standard mode), where a
// four-port or small node's port table is split into the fields of its
// port blocks, and a row that names several fields into those fields
// (`ConfigCompare::PartRow::fields`), so that a pending edit of one port
// or field never carries another port's value, nor another field.
namespace SettingRows {

QList<SettingRow> differing(const Device &a, const Device &b);

// The packets (`PacketChange::Part` bits) whose change from `b` to `a`, as
// an Update to the listed device `target` would carry it, `rows` leave
// out: `b` with the rows' values of `a` does not build `a`'s packet. 0
// when the rows account for every change.
unsigned unaccounted(const QList<SettingRow> &rows, const Device &a, const Device &b, const Device &target);

} // namespace SettingRows
