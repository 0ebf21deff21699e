/*
 * Reads patch-list requests, builds the fixed-length replies and makes the identity table. Opcodes
 * go low byte first, while the OEM codes, send time and table entries go high byte first.
 */
#include "patchlist_decoder.h"

#include <cstring>

namespace SimPatchList {

namespace {

quint8 at(const QByteArray &d, int i) { return quint8(d.at(i)); }

} // namespace

bool decode(const QByteArray &d, quint16 oem, Request *out)
{
    // Longer datagrams pass too. The minimum of 1088 covers the last field read, the table at 64
    // to 1087.
    if (d.size() < PacketLength || std::memcmp(d.constData(), "Art-Net\0", 8) != 0)
        return false;
    if ((at(d, 8) | at(d, 9) << 8) != OpPatchList || at(d, 10) != 0 || at(d, 11) != 14)
        return false;
    const quint16 oem1 = quint16(at(d, 14) << 8 | at(d, 15));
    const quint16 oem2 = quint16(at(d, 18) << 8 | at(d, 19));
    if (oem1 != oem || oem2 != oem)
        return false;
    const quint8 command = at(d, 16);
    if (command > 1)
        return false;
    // Filled locally, so `out` keeps its old content when a later check fails.
    Request r;
    r.write = command == 1;
    r.sendTime = quint32(at(d, 20)) << 24 | quint32(at(d, 21)) << 16 | quint32(at(d, 22)) << 8 | at(d, 23);
    r.name = d.mid(24, 32);
    const int zero = r.name.indexOf('\0');
    if (zero >= 0)
        r.name.truncate(zero);
    r.port = at(d, 56);
    r.index = at(d, 57);
    if (r.write) {
        // A write flags its table at byte 58.
        if (at(d, 58) != 1)
            return false;
        r.table = d.mid(64, 1024);
    }
    *out = r;
    return true;
}

QByteArray encodeReply(quint8 status, quint8 port, quint8 index, const QByteArray &table)
{
    QByteArray r(PacketLength, '\0');
    std::memcpy(r.data(), "Art-Net\0", 8);
    r[8] = char(OpPatchListReply & 0xFF);
    r[9] = char(OpPatchListReply >> 8);
    r[11] = 14;
    r[16] = char(status);
    r[56] = char(port);
    r[57] = char(index);
    // A longer table is cut at 1024 bytes; a shorter one leaves zeros behind it.
    std::memcpy(r.data() + 64, table.constData(), size_t(qMin<qsizetype>(table.size(), 1024)));
    return r;
}

// Two bytes per channel, high first: channel 300 is 01 2C at bytes 598 and 599.
QByteArray linearTable()
{
    QByteArray t(1024, '\0');
    for (int ch = 1; ch <= 512; ++ch) {
        t[2 * (ch - 1)] = char(ch >> 8);
        t[2 * (ch - 1) + 1] = char(ch & 0xFF);
    }
    return t;
}

} // namespace SimPatchList
