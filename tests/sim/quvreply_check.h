#pragma once

#include "quvreply_encoder.h"

#include <QStringList>

class Device;

// Compares a decoded device object with the simulated device's state:
// every field that the full reply and the port-state datagram carry. The
// expected values follow the byte tables' rules, written apart from the
// program's decoder. `replyLength` is the length of the reply sent (at
// least SimQuvReply::ShortLength); `stateStored` whether the program keeps
// the product's port-state datagram. Answers one line per difference.
namespace SimQuvCheck {

QStringList mismatches(const Device *device, const SimQuvState &state, int replyLength, bool stateStored);

// The class name the product's object must have after its first reply.
QString className(SimProduct product);

} // namespace SimQuvCheck
