#pragma once

#include "monitor/core/pendingsettings.h"

#include <QList>

class Device;

// The settings in which two objects of one device's class differ, each
// with the packets that carry it and how its value is taken: the
// comparison's rows (`ConfigCompare::partRows`, standard mode), where a
// four-port or small node's port table is split into the fields of its
// port blocks, so that a pending edit of one port never carries another
// port's value, nor another field of the same port.
namespace SettingRows {

QList<SettingRow> differing(const Device &a, const Device &b);

} // namespace SettingRows
