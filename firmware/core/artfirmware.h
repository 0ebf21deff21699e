#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

// Art-Net firmware upload packets: ArtFirmwareMaster (one 1024-byte block of
// a firmware or UBEA file) and the node's ArtFirmwareReply.
namespace ArtFirmware {

constexpr quint16 OpFirmwareMaster = 0xF200;
constexpr quint16 OpFirmwareReply = 0xF300;
constexpr int BlockSize = 1024;
constexpr int HeaderLength = 40;
constexpr int MasterLength = HeaderLength + BlockSize; // 1064
// A reply is read up to its Type byte.
constexpr int MinReplyLength = 15;
// A firmware or UBEA file has at least the packet header's size.
constexpr int MinFileSize = 40;

// Offsets inside ArtFirmwareMaster.
constexpr int TypeOffset = 14;
constexpr int BlockIdOffset = 15;
constexpr int LengthOffset = 16;
constexpr int DataOffset = 40;
// The file's bytes the FirmwareLength field carries, in this order.
constexpr int LengthSourceOffset = 1020;
constexpr int ReplyTypeOffset = 14;

enum BlockType : quint8 {
    FirmFirst = 0x00,
    FirmCont = 0x01,
    FirmLast = 0x02,
    UbeaFirst = 0x03,
    UbeaCont = 0x04,
    UbeaLast = 0x05,
};

enum ReplyType : quint8 {
    FirmBlockGood = 0x00,
    FirmAllGood = 0x01,
    FirmFail = 0xFF,
};

// The type of the block at `offset` of a file of `fileSize` bytes. The first
// block is always a "first" block, also when it is the only one.
BlockType blockType(qsizetype offset, qsizetype fileSize, bool ubea);

// The 1064-byte packet for the block at `offset`. FirmwareLength is the
// file's bytes 1020..1023 as they are; a byte the file does not have is
// sent as 0. A last block is filled up with zeros.
QByteArray buildMaster(const QByteArray &file, qsizetype offset, quint8 blockId, bool ubea);

// The reply's Type when the datagram is an ArtFirmwareReply: the Art-Net
// ID, opcode 0xF300 and at least 15 bytes. Anything else is no reply.
std::optional<quint8> replyType(const QByteArray &datagram);

// Types that accept a block.
constexpr bool accepts(quint8 type)
{
    return type == FirmBlockGood || type == FirmAllGood;
}

} // namespace ArtFirmware
