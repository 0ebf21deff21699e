#pragma once

#include <QString>

// Widget-free rules of the advanced port dialog (one raw port block).
namespace PortRules {

// "The protocol is X": the whole text is X, or an output's send name
// ("X;...") or an input's receive name ("...;X") is X.
bool protocolIs(const QString &protocol, const QString &name, bool input);

// The gateway form's universe fields: the gateway keeps every universe as
// one 16-bit number, shown and edited so on its page whatever the protocol.
constexpr int GatewayUniverseMaximum = 65279;

// Priority limit: 255 for ShowNet, else 200.
int priorityLimit(const QString &protocol);
// What the priority edit must show for `text`: "1" for no number or one
// below 1, the limit above it, else the text itself.
QString correctedPriority(const QString &text, int limit);

// Status label of a power output: the measurement and result flags of the
// status number (its low two bytes), then the voltage and the current.
QString psuStatusText(const QString &status, double secondaryVoltage, double current);

} // namespace PortRules
