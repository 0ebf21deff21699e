#pragma once

#include <QByteArray>
#include <QList>

// The simulated devices' own reading of Art-Net firmware upload packets,
// written from the ArtFirmwareMaster / ArtFirmwareReply byte tables and
// independent of the program's builder.
namespace SimFirmware {

constexpr quint16 OpFirmwareMaster = 0xF200;
constexpr quint16 OpFirmwareReply = 0xF300;
constexpr int MasterLength = 1064;
constexpr int ReplyLength = 36;

struct Block
{
    quint8 type = 0;
    quint8 blockId = 0;
    QByteArray firmwareLength; // the four FirmwareLength bytes, Hi first
    QByteArray data;           // 1024 bytes
};

// False unless the datagram is a whole ArtFirmwareMaster of protocol 14.
bool decodeMaster(const QByteArray &datagram, Block *out);

// ArtFirmwareReply with the given Type.
QByteArray encodeReply(quint8 type);

// What a device made of an upload.
struct Upload
{
    QByteArray image;       // every accepted block's data, in order
    QList<quint8> types;    // block types as received
    QList<quint8> blockIds; // BlockIds as received
    QByteArray firmwareLength;
    bool complete = false;  // a last block was accepted
    bool orderError = false; // a type or BlockId out of sequence
    int masters = 0;         // ArtFirmwareMaster datagrams received
};

// The device's bookkeeping of one received block: checks the type and
// BlockId sequence, keeps the data. Returns the reply Type to send
// (0 block good, 1 all good).
quint8 accept(Upload &upload, const Block &block);

} // namespace SimFirmware
