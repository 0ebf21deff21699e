/*
 * Reads firmware block datagrams, keeps the record of an upload and builds the replies.
 * decodeMaster turns a datagram into a Block, accept enters it in the Upload, and the type accept
 * returns is what encodeReply takes.
 */
#include "firmware_decoder.h"

namespace SimFirmware {

namespace {

quint8 byteAt(const QByteArray &d, int i)
{
    return quint8(d.at(i));
}

bool isFirst(quint8 t) { return t == 0x00 || t == 0x03; }
bool isLast(quint8 t) { return t == 0x02 || t == 0x05; }
bool isUbea(quint8 t) { return t >= 0x03 && t <= 0x05; }

} // namespace

bool decodeMaster(const QByteArray &d, Block *out)
{
    if (d.size() != MasterLength || !d.startsWith(QByteArray("Art-Net\0", 8)))
        return false;
    // The opcode travels low byte first: 0xF200 arrives as 00 F2.
    const quint16 op = quint16(byteAt(d, 8) | (byteAt(d, 9) << 8));
    if (op != OpFirmwareMaster || byteAt(d, 10) != 0 || byteAt(d, 11) != 14)
        return false;
    out->type = byteAt(d, 14);
    out->blockId = byteAt(d, 15);
    out->firmwareLength = d.mid(16, 4);
    out->data = d.mid(40, 1024);
    return true;
}

QByteArray encodeReply(quint8 type)
{
    QByteArray r(ReplyLength, '\0');
    r.replace(0, 8, QByteArray("Art-Net\0", 8));
    r[8] = char(OpFirmwareReply & 0xFF);
    r[9] = char(OpFirmwareReply >> 8);
    r[11] = 14;
    r[14] = char(type);
    return r;
}

quint8 accept(Upload &u, const Block &b)
{
    if (isFirst(b.type)) {
        // A first block restarts the record, but the datagram count runs on across uploads.
        const int masters = u.masters;
        u = Upload();
        u.masters = masters;
        if (b.blockId != 0)
            u.orderError = true;
    } else if (u.types.isEmpty() || u.complete || isUbea(b.type) != isUbea(u.types.first())
               || b.type > 0x05 || b.blockId != quint8(u.blockIds.last() + 1)) {
        // The expected BlockId wraps at 8 bits, so 0 follows 255. An out-of-sequence block is
        // flagged, yet still stored and answered.
        u.orderError = true;
    }
    u.types.append(b.type);
    u.blockIds.append(b.blockId);
    u.firmwareLength = b.firmwareLength;
    u.image.append(b.data);
    if (isLast(b.type)) {
        u.complete = true;
        return 0x01;
    }
    return 0x00;
}

} // namespace SimFirmware
