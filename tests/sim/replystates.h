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
// microseconds only where the product has that unit.
QList<PortConfig> ports(int count, SimQnrm::Product product, int seed = 0);
// The 16 ports of a second- or third-generation gateway, which takes break,
// MAB and MBB in tens of microseconds (the unit its port packet carries
// them in) and reports them so, the long ones in unit 3; its stretch times
// count frames per second where `stretchInFrames`, else in any unit.
QList<PortConfig> newerGatewayPorts(int seed, bool stretchInFrames);
DravinFields dimmer(int seed = 0);
CaldrixFields controller(int seed = 0);

QString comparePorts(const QList<PortConfig> &sent, const QList<PortConfig *> &decoded, int layout,
                     SimQnrm::Product product);
QString compareDimmer(const DravinFields &sent, const Dravin &decoded);
QString compareController(const CaldrixFields &sent, const Caldrix &decoded);

} // namespace SimReplyStates
