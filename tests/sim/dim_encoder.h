#pragma once

#include "model/products.h"

#include <QByteArray>

// The simulated dimmer's own encoder of "QUV-DimReply" (1096 bytes),
// written from the reply's byte tables and independent of the program's
// decoder. Reads the power stage, mains values, the first 24 dimmer and
// relay channels and the first three optional relays of the state; missing
// records are sent as zero bytes. The total current goes out as the first
// phase current, the other two as 0.
namespace SimDim {

constexpr int Length = 1096;

QByteArray encode(const DravinFields &state);

} // namespace SimDim
