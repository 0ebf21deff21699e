#pragma once

#include "qnrm_encoder.h"

#include "model/devices/products.h"

#include <QList>
#include <QString>

// Sample states of the simulated products' port, dimmer and rail-controller
// settings (every value one the replies can carry), and comparisons of the
// fields a reply carries: an empty text when they agree, else the first
// difference.
namespace SimReplyStates {

// `count` ports with values that differ per port and per seed. Tens of
// microseconds (unit 3, "<n> *10µs", qnrm_encoder.h) only where the product
// has that unit, short and long times alike.
QList<PortConfig> ports(int count, SimQnrm::Product product, int seed = 0);
// The 16 ports of a second- or third-generation gateway: break and MBB in
// whole tens of microseconds, reported in µs where 16 bits hold them and in
// unit 3 beyond; MAB in unit 3; its stretch times count frames per second
// where `stretchInFrames`, else in any unit.
QList<PortConfig> newerGatewayPorts(int seed, bool stretchInFrames);
DravinFields dimmer(int seed = 0);
CaldrixFields controller(int seed = 0);

// Timings compared as the reply's unit table reads them ("2 *10µs" is
// "20 µs").
QString comparePorts(const QList<PortConfig> &sent, const QList<PortConfig *> &decoded, int layout,
                     SimQnrm::Product product);
QString compareDimmer(const DravinFields &sent, const Dravin &decoded);
QString compareController(const CaldrixFields &sent, const Caldrix &decoded);

} // namespace SimReplyStates
