/*
 * Turns a device's reply counter into an icon and an active state, ages it, and marks which list
 * positions a poll addressed.
 */
#include "devicestatus.h"

namespace DeviceStatus {

Icon iconFor(int aliveCount)
{
    if (aliveCount > 5)
        return Icon::Green;
    if (aliveCount >= 2)
        return Icon::Yellow;
    if (aliveCount == 1)
        return Icon::Red;
    return Icon::Blue;
}

QString iconResource(Icon icon)
{
    switch (icon) {
    case Icon::Green:
        return QStringLiteral(":/image/green.png");
    case Icon::Yellow:
        return QStringLiteral(":/image/yellow.png");
    case Icon::Red:
        return QStringLiteral(":/image/red.png");
    case Icon::Blue:
        break;
    }
    return QStringLiteral(":/image/blue.png");
}

bool isActive(int aliveCount)
{
    return aliveCount >= ActiveFrom;
}

int aged(int aliveCount, bool addressed)
{
    // Aging stops at 1: an addressed device goes from 2 to 1 and stays red, since 0 would show it
    // as blue, never heard from.
    return (addressed && aliveCount >= ActiveFrom) ? aliveCount - 1 : aliveCount;
}

std::vector<bool> addressedMask(const QList<int> &polledIndices, int listSize)
{
    // A negative size is raised to 0 first, because converted to size_t it would become a huge
    // length.
    std::vector<bool> mask(size_t(std::max(listSize, 0)), false);
    for (int i : polledIndices)
        if (i >= 0 && i < listSize)
            mask[size_t(i)] = true;
    return mask;
}

} // namespace DeviceStatus
