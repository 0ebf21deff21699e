#pragma once

#include "rdm/core/rdmuid.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

// ANSI E1.33 (RDMnet) messages over TCP: the preamble and block size,
// root layer, broker and RPT PDUs. Builders give whole frames ready to
// write to a socket; parsers take one root block (what follows the
// preamble) and refuse anything malformed.
namespace E133 {

inline constexpr char Preamble[] = "ASC-E1.17\0\0\0"; // 12 bytes with the zeros
inline constexpr int PreambleLength = 12;
inline constexpr int FrameHeaderLength = PreambleLength + 4;
// Larger blocks end the connection.
inline constexpr qsizetype MaxBlockSize = 1 << 20;
inline constexpr quint8 PduFlags = 0xF0;

inline constexpr quint16 Version = 1;
inline constexpr int ScopeLength = 63;
inline constexpr int SearchDomainLength = 231;
inline constexpr int StatusTextMax = 1024;
inline constexpr char DefaultScope[] = "default";

inline constexpr int HeartbeatMs = 15000;
inline constexpr int HeartbeatTimeoutMs = 45000;

enum RootVector : quint32 {
    RootRpt = 0x00000005,
    RootBroker = 0x00000009,
};

enum BrokerVector : quint16 {
    BrokerConnect = 0x0001,
    BrokerConnectReply = 0x0002,
    BrokerClientEntryUpdate = 0x0003,
    BrokerFetchClientList = 0x0006,
    BrokerConnectedClientList = 0x0007,
    BrokerClientAdd = 0x0008,
    BrokerClientRemove = 0x0009,
    BrokerClientEntryChange = 0x000A,
    BrokerDisconnect = 0x000E,
    BrokerNull = 0x000F,
};

enum RptVector : quint32 {
    RptRequest = 0x00000001,
    RptStatus = 0x00000002,
    RptNotification = 0x00000003,
};

// Vector of the Request and Notification PDUs, and of RDM Command PDUs.
inline constexpr quint32 RdmCommandVector = 0x00000001;
inline constexpr quint8 RdmCommandPduVector = 0xCC;

inline constexpr quint32 ClientProtocolRpt = 0x00000005;
enum RptClientType : quint8 {
    ClientDevice = 0,
    ClientController = 1,
};

inline constexpr quint8 ConnectIncrementalUpdates = 0x01;

enum ConnectCode : quint16 {
    ConnectOk = 0x0000,
    ConnectScopeMismatch = 0x0001,
    ConnectCapacityExceeded = 0x0002,
    ConnectDuplicateUid = 0x0003,
    ConnectInvalidClientEntry = 0x0004,
    ConnectInvalidUid = 0x0005,
};

enum DisconnectReason : quint16 {
    DisconnectShutdown = 0x0000,
    DisconnectCapacityExhausted = 0x0001,
    DisconnectHardwareFault = 0x0002,
    DisconnectSoftwareFault = 0x0003,
    DisconnectSoftwareReset = 0x0004,
    DisconnectIncorrectScope = 0x0005,
    DisconnectRptReconfigure = 0x0006,
    DisconnectLlrpReconfigure = 0x0007,
    DisconnectUserReconfigure = 0x0008,
};

enum RptStatusCode : quint16 {
    StatusUnknownRptUid = 0x0001,
    StatusRdmTimeout = 0x0002,
    StatusRdmInvalidResponse = 0x0003,
    StatusUnknownRdmUid = 0x0004,
    StatusUnknownEndpoint = 0x0005,
    StatusBroadcastComplete = 0x0006,
    StatusUnknownVector = 0x0007,
    StatusInvalidMessage = 0x0008,
    StatusInvalidCommandClass = 0x0009,
};

struct ClientEntry
{
    quint32 protocol = ClientProtocolRpt;
    QUuid cid;
    RdmUid uid;
    quint8 type = ClientDevice;
    QUuid bindingCid;

    friend bool operator==(const ClientEntry &, const ClientEntry &) = default;
};

struct ConnectData
{
    QString scope = QString::fromLatin1(DefaultScope);
    quint16 version = Version;
    QString searchDomain;
    quint8 flags = 0;
    ClientEntry client;
};

struct ConnectReplyData
{
    quint16 code = ConnectOk;
    quint16 version = Version;
    RdmUid brokerUid;
    RdmUid clientUid;
};

struct RptHeader
{
    RdmUid sourceUid;
    quint16 sourceEndpoint = 0;
    RdmUid destUid;
    quint16 destEndpoint = 0;
    quint32 sequence = 0;

    friend bool operator==(const RptHeader &, const RptHeader &) = default;
};

struct Message
{
    enum class Kind {
        Connect,
        ConnectReply,
        FetchClientList,
        ClientList, // vectors 7 to 10
        Disconnect,
        Null,
        Request,
        Status,
        Notification,
        Other, // a vector this program does not use; not an error
    };
    Kind kind = Kind::Other;
    QUuid sender;
    quint32 rootVector = 0;
    quint32 vector = 0; // broker or RPT vector

    ConnectData connect;
    ConnectReplyData connectReply;
    QList<ClientEntry> clients;
    quint16 disconnectReason = 0;

    RptHeader rpt;
    // Request and Notification: each RDM Command PDU's data, the E1.20
    // message from the sub-start code through the checksum.
    QList<QByteArray> rdm;
    quint16 statusCode = 0;
    QString statusText;
};

// Builders: preamble, block size and one root PDU.
QByteArray frame(quint32 rootVector, const QUuid &sender, const QByteArray &rootData);
QByteArray buildConnect(const QUuid &sender, const ConnectData &data);
QByteArray buildConnectReply(const QUuid &sender, const ConnectReplyData &data);
QByteArray buildClientList(const QUuid &sender, quint16 vector, const QList<ClientEntry> &entries);
QByteArray buildFetchClientList(const QUuid &sender);
QByteArray buildNull(const QUuid &sender);
QByteArray buildDisconnect(const QUuid &sender, quint16 reason);
// `rdmMessage` is the E1.20 message without its start code.
QByteArray buildRequest(const QUuid &sender, const RptHeader &header, const QByteArray &rdmMessage);
QByteArray buildNotification(const QUuid &sender, const RptHeader &header, const QList<QByteArray> &rdmMessages);
QByteArray buildStatus(const QUuid &sender, const RptHeader &header, quint16 code, const QString &text = {});

// One root block: every root PDU in it, or nothing when any part is
// malformed (the connection then ends).
std::optional<QList<Message>> parseBlock(QByteArrayView block);

// Splits a TCP byte stream into root blocks. After a wrong preamble or an
// oversized block it stays failed.
class StreamParser
{
public:
    void feed(QByteArrayView bytes);
    // The next whole root block, if one has arrived.
    std::optional<QByteArray> nextBlock();
    bool failed() const { return bad; }

private:
    QByteArray buffer;
    bool bad = false;
};

// Text from the network made fit for one log line.
QString printable(const QString &text);

} // namespace E133
