#pragma once

#include <QList>

// Start addresses of evenly spaced sub-devices: start, start + step, ...
// while the address stays at most 512; past it the series begins at start
// again.
QList<int> addressSeries(int start, int step, int count);
