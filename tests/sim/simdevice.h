#pragma once

#include "firmware_decoder.h"
#include "patchlist_decoder.h"
#include "qnrm_encoder.h"
#include "quvreply_encoder.h"

#include "model/devices/products.h"

#include <QByteArray>
#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QObject>

#include <algorithm>
#include <memory>

class QUdpSocket;

// Reply kinds a simulated device sends when polled. More kinds (the
// maker's replies) are added here with an encoder each.
enum class SimReplyKind {
    ArtPollReply,
    QuvState,
    QuvReply,
    // The maker's product replies (qnrm_encoder.h, dim_encoder.h,
    // cx_encoder.h), built from the state's `ports`, `dimmer`, `controller`.
    QnrmReply,
    DimReply,
    CxReply,
};

// Everything a simulated device reports and everything it received.
struct SimDeviceState
{
    // Reported (Art-Net ArtPollReply fields).
    QHostAddress address;         // where the device listens and sends from
    QHostAddress reportedAddress; // IP field of its replies; null: address
    quint16 portField = 6454;
    quint8 versionHi = 1;
    quint8 versionLo = 0;
    quint16 oem = 0x7B52;
    quint16 esta = 0x5153;
    quint8 status1 = 0;
    quint8 status2 = 0x0E;
    QByteArray shortName;
    QByteArray longName;
    // Names reported to the last byte of their fields (18 and 64), with no
    // closing zero; the reply's name fields are read to their end.
    bool fullNameFields = false;
    QByteArray nodeReport = "#0001 [0001] ok";
    quint8 numPorts = 4;
    QByteArray revision = QByteArray("13\0", 3);
    quint8 style = 0;
    QByteArray mac = QByteArray(6, '\0');
    // What a poll is answered with; `make` sets the product's answers.
    QList<SimReplyKind> pollAnswers{SimReplyKind::ArtPollReply};

    // Port-address switches and sACN priority, as its ArtPollReply reports
    // them.
    struct Switches
    {
        quint8 net = 0;
        quint8 sub = 0;
        quint8 swIn[4] = {0, 1, 2, 3};
        quint8 swOut[4] = {0, 1, 2, 3};
        quint8 acnPriority = 100;
        bool operator==(const Switches &o) const
        {
            return net == o.net && sub == o.sub && std::equal(swIn, swIn + 4, o.swIn)
                   && std::equal(swOut, swOut + 4, o.swOut) && acnPriority == o.acnPriority;
        }
    };
    Switches switches;

    // A node of another maker, which reads ArtAddress as Art-Net 4 defines
    // it: 0x7F "no change", 0x00 "back to the physical switches" and a value
    // with bit 7 set "program" in NetSwitch, SubSwitch, SwIn and SwOut;
    // byte 105 AcnPriority (0-200 set, 255 no change); the long name whole;
    // commands 0x08-0x0C its fail-safe settings.
    struct ArtNet4Node
    {
        bool enabled = false;
        bool ignoresNames = false;  // answers with its old names after a rename
        Switches physical{0, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 100};
        int switchResets = 0;       // fields set back to the physical switches
        int failsafeCommands = 0;   // 0x08-0x0C taken
        QList<QByteArray> addresses; // every ArtAddress, whole
    };
    ArtNet4Node artNet4;

    // The maker's full reply and port states, and the reply's length
    // (short form below 1405 bytes, long form from 1405 on).
    SimQuvState quv;
    int quvReplyLength = SimQuvReply::ShortLength;

    // Reported in the maker's product replies. The ports go out in
    // "QUV-QNRMReply" with `qnrmLayout`'s records, and the port packet is
    // taken in the same records (ports_decoder.h).
    QList<PortConfig> ports;
    int qnrmLayout = 17;
    SimQnrm::Product qnrmProduct = SimQnrm::Product::RailMount;
    DravinFields dimmer;
    CaldrixFields controller;

    // Behaviour.
    bool silent = false; // answers nothing, as an unplugged device
    int pollsToAnswer = -1; // answers this many more ArtPolls, then none; -1: every one
    // Takes each ArtAddress this long after it came, answering polls
    // meanwhile with what it had: replies made before it took the packet
    // reach the poller after the program sent it, as on a loaded machine.
    int addressDelayMs = 0;

    // Firmware upload: what arrived, and how the device misbehaves.
    struct Firmware
    {
        SimFirmware::Upload upload;
        int silentFromBlock = -1;  // answers no block from this index (0-based) on
        int failAtBlock = -1;      // refuses this block with `failType`
        quint8 failType = 0x02;
        int foreignFirst = 0;      // datagrams that are no reply, sent before each reply
        enum class Foreign { OtherOpcode, ShortReply, NoArtNetId } foreignKind = Foreign::OtherOpcode;
        bool replyWithoutId = false; // the reply itself lacks the Art-Net ID
        int replyDelayMs = 0;
        int lastReplyDelayMs = -1; // delay of the last block's reply; -1: as the others
        QHostAddress replyFrom;    // answers from this address; null: its own
    };
    Firmware firmware;

    // Patch tables of a rail-mount node or gateway (patch-list packets).
    SimPatchList::State patchList;

    // Received.
    struct Poll
    {
        bool broadcast = false;
        quint8 flags = 0;
    };
    QList<Poll> polls;
    QList<quint8> commands; // ArtAddress command bytes, in order
    int settingsPackets = 0; // settings packets taken
    int portPackets = 0;     // port packets taken
    int dimmerPackets = 0;   // dimmer packets taken
    int busPackets = 0;      // bus packets taken
    // A device that takes a new address by a settings packet rebinds there
    // (a 127.0.x.y other than 127.0.0.1) and answers from it.
    int rebinds = 0;
    bool identify = false;
    int restarts = 0;
    int factoryResets = 0;
    // The clock a "set" ArtTimeSync gave the device; invalid before one.
    QDateTime clock;
    int timeSyncs = 0;
    int repliesSent = 0;

    // A device of index i (0-based) at 127.0.(1 + i / 250).(1 + i % 250),
    // named "Sim<i>", MAC 02:00:00:00:<i high>:<i low>. An OEM code of the
    // maker's products answers a poll as the product does: ArtPollReply,
    // "QUV-State" and "QUV-Reply" (full-reply state made from i), then the
    // product's own reply: the ports of the rail-mount node and of the
    // second- and third-generation gateways (which run rtems), the
    // dimmer's and the rail controller's settings. Any other code answers
    // with the ArtPollReply alone. Set `pollAnswers` for less.
    static SimDeviceState make(int index, quint16 oem = 0x7B52);
    // A rail-mount node, a gateway that reports its ports (rtems, or a
    // second- or third-generation model by `quv.softwareVer`) or a
    // third-generation four-port node also answers a poll with
    // "QUV-QNRMReply": sample ports of `seed`, in the records its firmware
    // (`quv`'s version) takes the port packet in: 76-byte records on 2.x,
    // 40-byte ones on any other version; the four-port node's 52-byte ones.
    // False, and nothing changed, for any other device.
    bool reportPorts(int seed);
    // Another maker's Art-Net 4 node (OEM code outside the maker's table,
    // another ESTA code): ArtPollReply alone; its switches stand apart from
    // the physical ones, so a reset to the switches shows.
    static SimDeviceState makeArtNet4Node(int index);
};

class SimDevice : public QObject
{
    Q_OBJECT
public:
    explicit SimDevice(const SimDeviceState &state, QObject *parent = nullptr);
    ~SimDevice() override;

    // Binds the device's own address, port 6454, with address sharing.
    bool open();

    SimDeviceState &state() { return st; }
    const SimDeviceState &state() const { return st; }
    QString ip() const { return st.address.toString(); }

    // Handles one datagram addressed to the device (broadcast: it came in
    // through the network's shared listener).
    void handle(const QByteArray &datagram, const QHostAddress &sender, bool broadcast,
                quint16 senderPort = 6454);

    // The datagrams the device answers a poll with, from its current state.
    QList<QByteArray> pollAnswers() const;

    // Handles every datagram waiting on its socket now. A test that has
    // seen the program's sending end asks this before it judges what
    // arrived: loopback puts a datagram in the receiver's queue while it is
    // sent, so nothing sent before is still on its way.
    void takePending() { readPending(); }

private:
    void readPending();
    void applyAddress(const QByteArray &datagram);
    void applyArtNet4Address(const QByteArray &datagram);
    void applyTimeSync(const QByteArray &datagram);
    void applyFirmware(const QByteArray &datagram, const QHostAddress &sender);
    void sendFirmwareAnswer(const QList<QByteArray> &datagrams, const QHostAddress &to);
    void applySettings(const QByteArray &datagram);
    void rebind();
    void applyPatchList(const QByteArray &datagram, const QHostAddress &sender, quint16 senderPort);
    void sendFrom(const QHostAddress &from, const QList<QByteArray> &datagrams, const QHostAddress &to, quint16 port);

    SimDeviceState st;
    std::unique_ptr<QUdpSocket> socket;
};
