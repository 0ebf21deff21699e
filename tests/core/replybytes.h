#pragma once

// Builders of the maker's reply datagrams for tests: an Art-Net head with
// the opcode and zero bytes up to the wanted length, also shorter than a
// head (the simulated devices' head needs at least 12 bytes).

#include "../sim/simbytes.h"

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QtGlobal>

namespace ReplyBytes {

inline QByteArray datagram(quint16 opcode, int length)
{
    QByteArray d(length, '\0');
    const QByteArray id("Art-Net");
    for (int i = 0; i < id.size() && i < length; ++i)
        d[i] = id.at(i);
    if (length > 9) {
        d[8] = char(opcode & 0xFF);
        d[9] = char(opcode >> 8);
    }
    return d;
}

// An IPv4 address as the four bytes a reply carries it in.
inline QByteArray ipBytes(const QString &ip)
{
    const quint32 v = QHostAddress(ip).toIPv4Address();
    QByteArray r(4, '\0');
    for (int i = 0; i < 4; ++i)
        r[i] = char(v >> (24 - 8 * i));
    return r;
}

// A 239-byte ArtPollReply from `ip` (port 6454) with the short name also
// as long name and the six MAC bytes.
inline QByteArray artPollReply(const QString &ip, const QByteArray &mac, const QByteArray &shortName)
{
    QByteArray d(239, '\0');
    d.replace(0, 8, QByteArray("Art-Net\0", 8));
    d[9] = 0x21;
    d.replace(10, 4, ipBytes(ip));
    d[14] = char(6454 & 0xFF);
    d[15] = char(6454 >> 8);
    d.replace(26, shortName.size(), shortName);
    d.replace(44, shortName.size(), shortName);
    d.replace(201, 6, mac);
    return d;
}

// The big-endian writers are the simulated devices' own.
using SimBytes::put8;
using SimBytes::put16;
using SimBytes::put32;
using SimBytes::putBytes;

} // namespace ReplyBytes
