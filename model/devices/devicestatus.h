#pragma once

#include <QList>
#include <QString>

#include <vector>

// What a device's reply counter (`Alive_cnt`) means for the window. The
// discovery cycle sets the counter to 12 on every reply; the window's
// refresh lowers it by one for each cycle whose ArtPoll addressed the device.
namespace DeviceStatus {

enum class Icon { Green, Yellow, Red, Blue };

// Counter the discovery cycle sets on a reply.
constexpr int CounterOnReply = 12;
// Lowest counter of a device counted as active, and the lowest the
// refresh's aging leaves: a silent device stays at 1 (red).
constexpr int ActiveFrom = 2;

// 6 and above green, 2 to 5 yellow, exactly 1 red, 0 or less blue (never
// heard from: offline placeholders, loaded devices, phantom mode).
Icon iconFor(int aliveCount);
// ":/image/green.png" etc.
QString iconResource(Icon icon);

bool isActive(int aliveCount);

// The counter after one refresh: lowered by one when the last ArtPoll
// addressed the device and the counter is at least 2.
int aged(int aliveCount, bool addressed);

// Marks the list positions the last ArtPoll addressed (all after a
// broadcast, one after a unicast). Indices outside the list are ignored:
// the list may have changed since the cycle recorded them.
std::vector<bool> addressedMask(const QList<int> &polledIndices, int listSize);

} // namespace DeviceStatus
