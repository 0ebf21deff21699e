#pragma once

// Which bit of `Mergemode` (16 bits) or `Mergev2` (32 bits) each merge box
// of the rail-mount port dialog stands for.
namespace MergeBits {

enum class Column { Port, Gateway, LaterGateway };
Column columnFor(int portNumber);

// Boxes 0..12 are port1_check..port13_check, 13..15 eth1_check..eth3_check.
constexpr int kBoxes = 16;
// The bit, or -1 where the box has none in that value.
int bit(int box, Column column, bool v2);

} // namespace MergeBits
