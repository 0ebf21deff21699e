#pragma once

#include "model/devices/records.h"

#include <QByteArray>
#include <QList>

// The simulated devices' own encoder of "QUV-QNRMReply", written from the
// reply's byte tables and independent of the program's decoder.
namespace SimQnrm {

enum class Product { RailMount, Gateway, FourPort };

// One record per port. `layout` is 16 or 17 for the rail-mount node and
// the gateway; the four-port node always sends its 52-byte records with 17.
// Timing texts: "<n> µs" (unit 0; tens of microseconds, unit 3, when n does
// not fit 16 bits on a gateway or four-port node), "<n> fps" (unit 0),
// "<n> ms" (1), "<n> s" (2), "<n> *10µs" (unit 3 with the value n: a device
// that counts the time in tens of microseconds).
QByteArray encode(const QList<PortConfig> &ports, int layout, Product product);

} // namespace SimQnrm
