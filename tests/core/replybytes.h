#pragma once

// Builders of the maker's reply datagrams for tests: an Art-Net head with
// the opcode and zero bytes up to the wanted length, also shorter than a
// head (the simulated devices' head needs at least 12 bytes).

#include "../sim/simbytes.h"

#include <QByteArray>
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

// The big-endian writers are the simulated devices' own.
using SimBytes::put8;
using SimBytes::put16;
using SimBytes::put32;
using SimBytes::putBytes;

} // namespace ReplyBytes
