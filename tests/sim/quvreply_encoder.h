#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QTime>

#include <array>

// What a simulated maker device keeps and reports in its full reply
// ("QUV-Reply", 0x5152) and its port-state datagram ("QUV-State", 0x5154).
// The encoder is written from the devices' byte tables and shares no code
// with the program's decoder, so a round trip through both checks the
// layout from two sides.

enum class SimProduct { Quennic, Quennic3, QuennicPSU, Dravin, Solvane, Ostavi, QuennicRM, Brontel, Caldrix };

struct SimPsuOutput
{
    quint8 maxCurrentTenths = 0;
    quint8 ctrlmode = 0;
    quint16 channel = 0;
    quint16 status = 0;
    QByteArray secVoltage; // number text, up to 5 characters (output 1: 4)
    QByteArray current;    // number text, up to 5 characters (output 1: 8)
};

struct SimQuvState
{
    SimProduct product = SimProduct::Quennic;
    // Art-Net firmware version of the ArtPollReply, so that the reply's
    // firmware-dependent bits match what the program believes.
    quint8 versionHi = 1;
    quint8 versionLo = 0;

    // Network settings.
    quint16 firmwareBuild = 0;
    qint8 artnet3Net = 0;
    QString subnet = QStringLiteral("255.0.0.0");
    QString gateway = QStringLiteral("127.0.0.254");
    quint8 ipModeCode = 0;
    quint8 sendProtocol = 0;
    quint8 receiveProtocol = 0;
    quint8 netRateCode = 0;
    quint16 timeoutSeconds = 8;

    // DMX ports.
    quint16 breakValue = 0;
    quint16 mabValue = 0;
    QByteArray portsIn = QByteArray(80, '\0');
    QByteArray portsOut = QByteArray(80, '\0');

    // Display and remote control.
    quint8 screenByte = 0;
    quint8 screenTimeoutCode = 0;
    quint8 menuTimeoutCode = 0;
    quint8 remoteTimeout = 0;
    QString remoteIp = QStringLiteral("0.0.0.0");
    quint8 dmxFrames = 0;
    quint8 filterCode = 0;
    quint8 profibusAddress = 0;
    QByteArray pinText; // gateway and rail node, up to 7 characters
    quint16 pinNumber = 0;
    quint8 blRemote = 0; // gateway: sent in place of the PIN's low byte

    // Gateway SL block.
    quint8 slMode = 0;
    quint8 slOutBuffer = 0;
    quint8 slSaveBuffer = 0;
    quint8 slDimMode = 0; // non-zero: on
    quint8 slTimeIn = 0;
    quint8 slTimeOut = 0;
    quint8 slDimTimeIn = 0;
    quint8 slDimTimeOut = 0;
    quint8 slDimTimeoutCode = 0;
    quint8 slPageTimeoutCode = 0;
    quint8 profibusBufferMode = 0; // non-zero: on

    // Switches.
    bool acnDraft = false;
    bool artnetBroadcast = false;
    bool maNetRemote = false;
    bool ranging = false;
    bool multimerge = false;
    bool staticFilter = false;
    bool ledLinear = false;
    bool ledSync = false;
    bool screenEvents = false;
    bool artnetRemote = false;
    bool demo = false;
    bool freqAdjust = false;   // dimmer
    bool beepOff = false;      // rail node, gateway
    bool joinSetting = false;  // dimmer
    bool joinDmx = false;      // dimmer
    bool port6Termination = false; // gateway
    bool port7Termination = false; // gateway
    bool txChecksumOff = false;
    bool rxChecksumOff = false;
    bool frontLedOff = false;
    quint8 fanCode = 0; // 0..7, bit 0 first
    bool debug = false;
    bool ethManual = false;
    bool ethFullDuplex = false;
    bool eth100 = false; // also the four-port node's TFTP switch
    bool mdns = false;
    bool telnet = false;
    quint8 rdmOverEthernet = 0; // 0 off, 1, 2
    bool dnsDiscovery = false;
    bool ftp = false;
    // The second-generation gateway and rail node keep DNS discovery in
    // the third flag byte and FTP where DNS discovery used to be.
    bool ftpFlagLayout = false;

    // Hardware information.
    bool link = false;
    bool linkFullDuplex = false;
    bool link100 = false;
    QByteArray cpuMaker;
    QByteArray cpuBoard;
    QByteArray serial = QByteArray(6, '\0');
    QByteArray partNr;
    QDate prodDate;   // the year within the century
    QDate repDate;
    QByteArray boardVers; // up to 4 characters
    QByteArray mac2 = QByteArray(6, '\0');
    QTime buildTime;
    QDate xprDate;
    quint16 ram = 0;
    quint16 flash = 0;
    quint16 eeprom = 0;
    qint32 uptime = 0;
    qint32 powerOn = 0;
    qint32 failStart = 0;
    QByteArray voltage; // 4 characters
    QByteArray battery; // 4 characters
    QByteArray cpuTemp; // up to 5 characters
    QByteArray boardTemp;
    std::array<QByteArray, 3> components;
    QByteArray softwareVer; // up to 24 bytes
    QDateTime softwareDate;
    QByteArray systemVersion;
    qint32 progSize = 0;
    qint32 memUsed = 0;
    qint32 memFree = 0;
    std::array<qint32, 23> counters{};

    // Product values.
    quint8 contrast = 0;
    quint8 batteryCode = 0; // monitor
    quint8 overloadHalfSeconds = 0;
    QByteArray voltageIn2; // up to 6 characters
    quint8 tempWarn = 0;
    quint8 tempShut = 0;
    std::array<SimPsuOutput, 4> psu;

    // Tail.
    quint16 discoveryInterval = 0;
    quint8 rdmOption = 0;
    quint16 frameLength = 512;
    quint16 netLen = 512;
    QString syslogIp = QStringLiteral("0.0.0.0");
    quint16 syslogPort = 514;
    quint8 logLevel = 0;    // 0..7
    quint16 logOutputs = 0; // bits 4..8
    qint32 logSources = 0;
    bool chPrio = false;
    bool artnet4 = false;
    quint8 artnet2ipIndex = 0; // 0, 1, 2
    quint8 brokerMode = 0;     // 0, 1, 2
    quint8 link0 = 0;          // interface 0 link bits
    quint8 link1 = 0;
    bool encoderInvert = false;
    bool displayRotate = false;
    QString dns = QStringLiteral("0.0.0.0");
    QString brokerIp = QStringLiteral("0.0.0.0");
    quint16 brokerPort = 0;
    QByteArray domain;
    QByteArray domain2; // long form only
    QByteArray scope;

    // Port states ("QUV-State"): byte 17 selects 84-byte blocks from byte 18
    // (0) or 40-byte blocks from byte 22 (any other value).
    quint8 stateLayout = 0;
    QList<QByteArray> portStates;

    // A device of the product with values in every field that differ from
    // the program's defaults; `index` varies them between devices.
    static SimQuvState make(SimProduct product, int index);
};

namespace SimQuvReply {

constexpr quint16 OpReply = 0x5152;
constexpr quint16 OpState = 0x5154;
constexpr int ShortLength = 958;  // short form holding every short-form field
constexpr int LongLength = 1406;  // long form holding every long-form field

// The full reply of `length` bytes (at least 722). The short form
// (below 1405) carries one domain text, the long form two.
QByteArray encodeReply(const SimQuvState &state, const QHostAddress &address, int length);
// The port-state datagram.
QByteArray encodeState(const SimQuvState &state);

// Product name, Art-Net OEM code and the three-character revision of the
// ArtPollReply that goes with a product.
QString productName(SimProduct product);
quint16 oemCode(SimProduct product);
QByteArray revision(SimProduct product);

} // namespace SimQuvReply
