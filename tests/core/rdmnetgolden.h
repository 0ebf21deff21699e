/*
 * Composes complete RDMnet messages from hex text, with the lengths written out by hand instead of
 * computed, so that a codec's own counting can be checked against them. Each message is a
 * preamble() and a root PDU with the sender's CID, holding either a broker PDU or an RPT PDU
 * around RDM commands or a status. all() gathers them under short names. Changing the size of a
 * field means correcting the block size and each enclosing PDU length.
 */
#pragma once

// RDMnet messages written byte by byte from the standards' layouts, shared
// by the codec tests and the fuzz seeds.

#include <QByteArray>
#include <QList>
#include <QPair>

namespace RdmnetGolden {

// "hex", optionally with a run of zero bytes appended: hex(..., n).
inline QByteArray hex(const char *text, int zeros = 0)
{
    return QByteArray::fromHex(QByteArray(text)) + QByteArray(zeros, '\0');
}

// Twelve bytes of ACN packet identifier, then the block size: eight hex digits, counting the bytes
// after these 16.
inline QByteArray preamble(const char *blockSize)
{
    return hex("4153432d45312e3137000000") + hex(blockSize);
}

// CidA is the device's; CidB serves both the broker and the controller.
inline const char CidA[] = "00112233445566778899aabbccddeeff";
inline const char CidB[] = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

inline QByteArray nullMessage()
{
    // 0x1c is 28: 7 bytes of length and vector, 16 of CID, 5 of broker PDU.
    return preamble("0000001c") + hex("f0001c00000009") + hex(CidA) + hex("f00005000f");
}

// Device 7ff0:00001000 asks for scope "default", incremental updates.
inline QByteArray connectMessage()
{
    // The client entry lies inside the broker PDU: 5 + 63 + 2 + 231 + 1 + 46 is 348 (0x15c), and
    // the root's 23 make 371 (0x173).
    return preamble("00000173") + hex("f0017300000009") + hex(CidA)
           + hex("f0015c0001")                       // broker PDU, Connect
           + hex("64656661756c74", 63 - 7)           // scope
           + hex("0001")                             // E1.33 version
           + hex("", 231)                            // search domain
           + hex("01")                               // incremental updates
           + hex("f0002e00000005") + hex(CidA)       // RPT client entry
           + hex("7ff000001000") + hex("00") + hex("", 16);
}

inline QByteArray connectReply()
{
    return preamble("0000002c") + hex("f0002c00000009") + hex(CidB)
           + hex("f000150002") + hex("0000" "0001" "515301020304" "d15300000001");
}

inline QByteArray connectedClientList()
{
    return preamble("00000078") + hex("f0007800000009") + hex(CidB) + hex("f000610007")
           + hex("f0002e00000005") + hex(CidA) + hex("7ff000001000" "00") + hex("", 16)
           + hex("f0002e00000005") + hex(CidB) + hex("d15300000001" "01") + hex(CidA);
}

// RDM GET DMX_START_ADDRESS from d153:00000001 to 7ff0:00001000, without
// the start code.
inline const char RdmGetStart[] = "0118" "7ff000001000" "d15300000001" "05" "01" "00" "0000" "20" "00f0" "00" "049f";
// The length 0x1a (26) counts the omitted start code but not the checksum; the checksum 0x04b5
// includes the start code 0xcc too.
inline const char RdmSetStart512[] = "011a" "7ff000001000" "d15300000001" "05" "01" "00" "0000" "30" "00f0" "02" "0200" "04b5";
inline const char RdmGetStartResponse[] = "011a" "d15300000001" "7ff000001000" "05" "00" "00" "0000" "21" "00f0" "02" "0011" "04b4";

inline QByteArray requestGet()
{
    return preamble("00000057") + hex("f0005700000005") + hex(CidB)
           + hex("f0004000000001" "d15300000001" "0000" "7ff000001000" "0000" "00000007" "00")
           + hex("f0002400000001") + hex("f0001dcc") + hex(RdmGetStart);
}

inline QByteArray requestSet512()
{
    return preamble("00000059") + hex("f0005900000005") + hex(CidB)
           + hex("f0004200000001" "d15300000001" "0000" "7ff000001000" "0000" "00000008" "00")
           + hex("f0002600000001") + hex("f0001fcc") + hex(RdmSetStart512);
}

inline QByteArray notification()
{
    // The GET and its response share one block: 7 + 29 + 31 is 67 (0x43). Sequence 7 repeats that
    // of requestGet().
    return preamble("00000076") + hex("f0007600000005") + hex(CidA)
           + hex("f0005f00000003" "7ff000001000" "0000" "d15300000001" "0000" "00000007" "00")
           + hex("f0004300000001") + hex("f0001dcc") + hex(RdmGetStart) + hex("f0001fcc")
           + hex(RdmGetStartResponse);
}

// Unknown RPT UID back to the controller, without and with a text.
inline QByteArray status()
{
    return preamble("00000038") + hex("f0003800000005") + hex(CidB)
           + hex("f0002100000002" "7ff000009999" "0000" "d15300000001" "0000" "00000009" "00")
           + hex("f000050001");
}

inline QByteArray statusWithText()
{
    // The text "nope" adds four bytes, so all four lengths are 4 above those in status().
    return preamble("0000003c") + hex("f0003c00000005") + hex(CidB)
           + hex("f0002500000002" "7ff000009999" "0000" "d15300000001" "0000" "00000009" "00")
           + hex("f0000900016e6f7065");
}

inline QByteArray disconnectMessage()
{
    return preamble("0000001e") + hex("f0001e00000009") + hex(CidB) + hex("f00007000e0000");
}

inline QList<QPair<const char *, QByteArray>> all()
{
    return {{"null", nullMessage()},          {"connect", connectMessage()},
            {"connectreply", connectReply()}, {"clientlist", connectedClientList()},
            {"request-get", requestGet()},    {"request-set", requestSet512()},
            {"notification", notification()}, {"status", status()},
            {"status-text", statusWithText()}, {"disconnect", disconnectMessage()}};
}

} // namespace RdmnetGolden
