#pragma once

#include "quvreply_encoder.h"
#include "simdevice.h"

// A simulated maker device of the product at the address of `index`: its
// ArtPollReply names the product, firmware and revision of the full-reply
// state made from `stateIndex`, and it answers each poll with the
// ArtPollReply, the "QUV-State" and the "QUV-Reply" in the short or the
// long form.
SimDeviceState makeQuvDevice(int index, SimProduct product, int stateIndex, bool longForm);
