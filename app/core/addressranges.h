#pragma once

#include <QHostAddress>
#include <QString>

// The three address ranges the devices use out of the box: 2.x.x.x/8,
// 10.x.x.x/8 and 192.168.172.x/24.
namespace AddressRanges {

enum class Range { Net2, Net10, Net192 };
inline constexpr Range All[] = {Range::Net2, Range::Net10, Range::Net192};
inline constexpr int Count = 3;

inline int index(Range r) { return int(r); }

// Text prefix of the range's addresses ("2.", "10.", "192.168.172.").
QString prefix(Range r);
// "255.0.0.0" or "255.255.255.0".
QString netmask(Range r);

// True when address is an IPv4 address of the range. The test is on the
// address's leading bytes: 10.192.168.172 is a 10.x address only.
bool contains(Range r, const QHostAddress &address);
bool containsText(Range r, const QString &addressText);

// The address proposed for an adapter that lacks the range, built from its
// hardware-address text: 2.x and 10.x take the fourth to sixth
// colon-separated parts, 192.168.172.x the last two characters, each read
// as a hexadecimal number. A part that is missing, unreadable or above 255
// counts as 55. For 00:1A:2B:3C:4D:5E: 2.60.77.94, 10.60.77.94,
// 192.168.172.94.
QString proposal(Range r, const QString &hardwareAddress);

// The gateway netsh is given with an added address: the address text up to
// and including its last '.', then "254".
QString gatewayFor(const QString &addressText);

// Prefix length of a contiguous IPv4 netmask, or -1 when it is none.
int prefixLength(const QHostAddress &netmask);

} // namespace AddressRanges
