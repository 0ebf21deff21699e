/*
 * Builds the packets that carry a firmware or UBEA file to a node block by block, and picks the
 * node's replies out of received datagrams. buildMaster gets the block's type from blockType and
 * copies up to 1024 bytes of the file behind a 40-byte header. No state is kept between calls, so
 * offset and block id come from the caller each time.
 */
#include "artfirmware.h"

#include "model/wire/artaddress.h"

#include <cstring>

namespace ArtFirmware {

namespace {
constexpr char Id[8] = {'A', 'r', 't', '-', 'N', 'e', 't', '\0'};
}

BlockType blockType(qsizetype offset, qsizetype fileSize, bool ubea)
{
    if (offset == 0)
        return ubea ? UbeaFirst : FirmFirst;
    // A block that ends exactly at the file's end is the last: with 2048 bytes, offset 1024 gives
    // 2048 < 2048, which is false.
    if (offset + BlockSize < fileSize)
        return ubea ? UbeaCont : FirmCont;
    return ubea ? UbeaLast : FirmLast;
}

QByteArray buildMaster(const QByteArray &file, qsizetype offset, quint8 blockId, bool ubea)
{
    QByteArray packet(MasterLength, '\0');
    const QByteArray head = ArtNet::header(OpFirmwareMaster);
    std::memcpy(packet.data(), head.constData(), size_t(qMin<qsizetype>(head.size(), 12)));
    packet[TypeOffset] = char(blockType(offset, file.size(), ubea));
    packet[BlockIdOffset] = char(blockId);
    for (int i = 0; i < 4; ++i) {
        const qsizetype at = LengthSourceOffset + i;
        packet[LengthOffset + i] = at < file.size() ? file.at(at) : '\0';
    }
    // An offset outside the file leaves the data area zero.
    if (offset >= 0 && offset < file.size()) {
        const qsizetype n = qMin<qsizetype>(BlockSize, file.size() - offset);
        std::memcpy(packet.data() + DataOffset, file.constData() + offset, size_t(n));
    }
    return packet;
}

std::optional<quint8> replyType(const QByteArray &datagram)
{
    if (datagram.size() < MinReplyLength)
        return std::nullopt;
    if (std::memcmp(datagram.constData(), Id, sizeof Id) != 0)
        return std::nullopt;
    // The opcode arrives low byte first: 0x00 0xF3 gives 0xF300. The casts stop a negative char
    // from spreading its sign.
    const quint16 op = quint16(quint8(datagram[8]) | (quint8(datagram[9]) << 8));
    if (op != OpFirmwareReply)
        return std::nullopt;
    return quint8(datagram[ReplyTypeOffset]);
}

} // namespace ArtFirmware
