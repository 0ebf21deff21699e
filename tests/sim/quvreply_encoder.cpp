/*
 * Builds the reply and the port-state datagram of a simulated device as raw bytes, and the states
 * they are built from. SimQuvState::make turns a product and an index into a repeatable state,
 * encodeReply writes it to fixed offsets, and encodeState packs its port states. The writing goes
 * through Image, which starts zeroed and drops what lies beyond its end, so one sequence of writes
 * serves the different reply lengths. Several bytes mean different things for different products,
 * and there the product or a layout flag decides what is written.
 */
#include "quvreply_encoder.h"
#include "simbytes.h"

namespace {

// A fixed-size image: writes outside it are dropped, so a short form simply
// lacks the fields behind its end.
class Image
{
public:
    // A negative length gives an empty image. Bytes that nothing writes to remain zero, which
    // readers see as unset flags and as the end of texts.
    explicit Image(int length) : b(qMax(length, 0), '\0') {}

    // The other writers go through this one, so the range check here holds for all of them. Only
    // the low eight bits of the value are used.
    void u8(int at, int v)
    {
        if (at >= 0 && at < b.size())
            b[at] = char(v & 0xFF);
    }
    // High byte first. The two bytes are checked separately, so a word that straddles the end
    // keeps its high byte.
    void u16(int at, int v)
    {
        u8(at, v >> 8);
        u8(at + 1, v);
    }
    void s32(int at, qint32 v)
    {
        // The shifts are done on the unsigned value to bring out the bit pattern: -2 becomes FF FF
        // FF FE.
        const quint32 u = quint32(v);
        u8(at, int(u >> 24));
        u8(at + 1, int(u >> 16));
        u8(at + 2, int(u >> 8));
        u8(at + 3, int(u));
    }
    // At most `size` bytes of the text; the rest of the field stays zero.
    void text(int at, const QByteArray &t, int size)
    {
        for (int i = 0; i < qMin(int(t.size()), size); ++i)
            u8(at + i, quint8(t[i]));
    }
    // Text that is not an IPv4 address converts to 0 and is sent as 0.0.0.0.
    void address(int at, const QString &dotted)
    {
        const quint32 a = QHostAddress(dotted).toIPv4Address();
        address(at, a);
    }
    void address(int at, quint32 a)
    {
        u8(at, int(a >> 24));
        u8(at + 1, int(a >> 16));
        u8(at + 2, int(a >> 8));
        u8(at + 3, int(a));
    }
    // Packs the last two decimal digits, one per half byte: 24 becomes 0x24, and so would 2024.
    void bcd(int at, int v) { u8(at, ((v / 10) % 10) << 4 | (v % 10)); }

    QByteArray bytes() const { return b; }

private:
    QByteArray b;
};

// Each pair names a condition and the bit it sets, so {true, 5} adds 0x20. Pairs with a false
// condition leave their bit at 0, which lets two pairs share a bit number.
int bits(std::initializer_list<std::pair<bool, int>> list)
{
    int v = 0;
    for (const auto &[on, bit] : list) {
        if (on)
            v |= 1 << bit;
    }
    return v;
}

// Keeps the last two digits: 7 gives "07" and 2024 gives "24".
QByteArray two(int v)
{
    return QByteArray::number(v % 100).rightJustified(2, '0');
}

// "MM/dd/yy" with "/" between the pairs.
QByteArray dateText(const QDate &d)
{
    if (!d.isValid())
        return QByteArray(8, '\0');
    return two(d.month()) + '/' + two(d.day()) + '/' + two(d.year());
}

// The compiler's build stamp: "Jul  1 2024 12:34:56", day padded with a blank.
QByteArray buildStamp(const QDateTime &dt)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An empty stamp makes the caller write nothing, so the field stays zero.
    if (!dt.isValid())
        return {};
    const QDate d = dt.date();
    const QTime t = dt.time();
    // The stamp has 20 characters and leaves the last four bytes of its 24-byte field zero. The
    // day does not go through two, which would pad it with a zero instead of a blank.
    return QByteArray(months[d.month() - 1]) + ' ' + QByteArray::number(d.day()).rightJustified(2, ' ') + ' '
           + QByteArray::number(d.year()) + ' ' + two(t.hour()) + ':' + two(t.minute()) + ':' + two(t.second());
}

QByteArray timeText(const QTime &t)
{
    return t.isValid() ? two(t.hour()) + ':' + two(t.minute()) + ':' + two(t.second()) : QByteArray(8, '\0');
}

} // namespace

namespace SimQuvReply {

// The offsets are absolute positions in the datagram. Most writes are independent of each other,
// but byte 235 is written twice and relies on the order.
QByteArray encodeReply(const SimQuvState &s, const QHostAddress &address, int length)
{
    Image r(length);
    r.text(0, QByteArray("Art-Net"), 7);
    // The opcode goes low byte first, unlike the words written with u16. Byte 7 stays zero and
    // ends the "Art-Net" text.
    r.u8(8, OpReply & 0xFF);
    r.u8(9, OpReply >> 8);
    r.u16(10, s.firmwareBuild);
    r.u8(12, s.artnet3Net);
    r.address(16, address.toIPv4Address());
    r.address(20, s.subnet);
    r.address(24, s.gateway);
    r.u8(28, s.ipModeCode);
    r.u8(29, s.sendProtocol);
    r.u8(30, s.receiveProtocol);
    r.u8(31, s.netRateCode);
    r.u16(32, s.timeoutSeconds);
    r.u16(34, s.breakValue);
    r.u16(36, s.mabValue);
    r.text(38, s.portsIn, 80);
    r.text(118, s.portsOut, 80);
    r.u8(198, s.screenByte);
    r.u8(199, s.screenTimeoutCode);
    r.u8(200, s.menuTimeoutCode);
    r.u8(201, s.remoteTimeout);
    r.address(202, s.remoteIp);
    r.u8(206, s.dmxFrames);
    r.u8(207, s.filterCode);
    r.u8(208, s.profibusAddress);
    r.text(209, s.pinText, 7);

    r.u8(216, s.slMode);
    r.u8(217, s.slOutBuffer);
    r.u8(219, s.slSaveBuffer);
    r.u8(220, s.slDimMode);
    r.u8(223, s.slTimeIn);
    r.u8(224, s.slTimeOut);
    r.u8(225, s.slDimTimeIn);
    r.u8(226, s.slDimTimeOut);
    r.u8(227, s.slDimTimeoutCode);
    r.u8(228, s.slPageTimeoutCode);
    r.u8(229, s.profibusBufferMode);

    r.u8(230, bits({{s.maNetRemote, 1}, {s.acnDraft, 2}, {s.artnetBroadcast, 4}, {s.ranging, 5},
                    {s.multimerge, 6}, {s.staticFilter, 7}}));
    // Bits 5 to 7 are shared: one product reads them as frequency and join settings, others as the
    // beeper and the port terminations. A state should set only the flags of its own product,
    // since the receiver cannot tell the two apart.
    r.u8(231, bits({{s.ledLinear, 0}, {s.ledSync, 1}, {s.screenEvents, 2}, {s.artnetRemote, 3}, {s.demo, 4},
                    {s.freqAdjust || s.beepOff, 5}, {s.joinSetting || s.port6Termination, 6},
                    {s.joinDmx || s.port7Termination, 7}}));
    // The fan code takes bits 4 to 6, between the flags; code 5 adds 0x50. With ftpFlagLayout the
    // DNS discovery flag moves to bit 3 here, which frees bit 7 of the next byte for FTP.
    r.u8(232, bits({{s.txChecksumOff, 0}, {s.rxChecksumOff, 1}, {s.frontLedOff, 2},
                    {s.ftpFlagLayout && s.dnsDiscovery, 3}, {s.debug, 7}})
                  | (s.fanCode & 0x07) << 4);
    // The RDM mode is spread over two bits, 1 setting bit 4 and 2 setting bit 5. Another value
    // sets neither.
    r.u8(233, bits({{s.ethManual, 0}, {s.ethFullDuplex, 1}, {s.eth100, 2}, {s.mdns, 3},
                    {s.rdmOverEthernet == 1, 4}, {s.rdmOverEthernet == 2, 5}, {s.telnet, 6},
                    {s.ftpFlagLayout ? s.ftp : s.dnsDiscovery, 7}}));
    r.u16(234, s.pinNumber);
    // Replaces the low byte of the PIN number just written, so it has to come after it. The PIN of
    // this product is checked by its text instead.
    if (s.product == SimProduct::Brontel)
        r.u8(235, s.blRemote);
    r.u8(243, bits({{s.link, 0}, {s.linkFullDuplex, 1}, {s.link100, 2}}));

    r.text(244, s.cpuMaker, 28);
    r.text(272, s.cpuBoard, 28);
    r.text(300, s.serial, 6);
    r.text(306, s.partNr, 16);
    // Day, month and year take one BCD byte each: 1 July 24 is sent as 01 07 24 in hex. An invalid
    // date leaves the three bytes zero.
    for (const auto &[at, date] : {std::pair{322, s.prodDate}, std::pair{325, s.repDate}}) {
        if (date.isValid()) {
            r.bcd(at, date.day());
            r.bcd(at + 1, date.month());
            r.bcd(at + 2, date.year());
        }
    }
    r.text(328, s.boardVers, 4);
    r.text(332, s.mac2, 6);
    r.text(338, timeText(s.buildTime), 8);
    // The power supply reports output 1's current where others keep a date.
    r.text(346, s.product == SimProduct::QuennicPSU ? s.psu[0].current : dateText(s.xprDate), 8);
    r.u16(354, s.ram);
    r.u16(356, s.flash);
    r.u16(358, s.eeprom);
    r.s32(360, s.uptime);
    r.s32(364, s.powerOn);
    r.s32(368, s.failStart);
    r.text(372, s.voltage, 4);
    // The power supply puts the secondary voltage of output 1 here. Four bytes are used, and byte
    // 381 stays zero behind them.
    r.text(377, s.product == SimProduct::QuennicPSU ? s.psu[0].secVoltage : s.battery, 4);
    r.text(382, s.cpuTemp, 5);
    r.text(387, s.boardTemp, 5);
    for (int i = 0; i < 3; ++i)
        r.text(392 + 30 * i, s.components[size_t(i)], 30);
    r.text(482, s.softwareVer, 24);
    r.text(506, buildStamp(s.softwareDate), 24);
    r.text(530, s.systemVersion, 24);
    r.s32(554, s.progSize);
    r.s32(558, s.memUsed);
    r.s32(562, s.memFree);
    // The 23 counters fill bytes 566 to 657, right up to the contrast byte.
    for (int i = 0; i < 23; ++i)
        r.s32(566 + 4 * i, s.counters[size_t(i)]);

    r.u8(658, s.contrast);
    r.u8(659, s.psu[0].maxCurrentTenths);
    // This byte carries the battery code for one product and the control mode of output 1 for the
    // rest.
    r.u8(660, s.product == SimProduct::Ostavi ? s.batteryCode : s.psu[0].ctrlmode);
    r.u8(661, s.overloadHalfSeconds);
    r.u16(662, s.psu[0].channel);
    r.u16(664, s.psu[0].status);
    r.text(666, s.voltageIn2, 6);
    r.u8(672, s.tempWarn);
    r.u8(673, s.tempShut);
    // Outputs 2 to 4 have closed blocks of 16 bytes, at 674, 690 and 706. Output 1 has no such
    // block: its numbers stand just above and its two texts in fields borrowed from the common
    // part.
    for (int k = 1; k < 4; ++k) {
        const SimPsuOutput &o = s.psu[size_t(k)];
        const int at = 674 + 16 * (k - 1);
        r.u8(at, o.maxCurrentTenths);
        r.u8(at + 1, o.ctrlmode);
        r.u16(at + 2, o.channel);
        r.u16(at + 4, o.status);
        r.text(at + 6, o.secVoltage, 5);
        r.text(at + 11, o.current, 5);
    }

    r.u16(786, s.discoveryInterval);
    r.u8(789, s.rdmOption);
    r.u16(790, s.frameLength);
    r.u16(792, s.netLen);
    r.address(794, s.syslogIp);
    r.u16(798, s.syslogPort);
    // Level and outputs share the word: level 3 with outputs 0x0150 is sent as 0x0153.
    r.u16(800, (s.logLevel & 0x07) | (s.logOutputs & 0x01F0));
    r.s32(802, s.logSources);
    r.u8(806, s.chPrio ? 1 : 0);
    // The index and the broker mode are sent as one bit per value, so 0 sets none of their bits.
    r.u8(807, bits({{s.artnet4, 3}, {s.artnet2ipIndex == 1, 4}, {s.artnet2ipIndex == 2, 5},
                    {s.brokerMode == 1, 6}, {s.brokerMode == 2, 7}}));
    // The second interface comes first on the wire.
    r.u8(808, s.link1);
    r.u8(809, s.link0);
    r.u8(811, bits({{s.encoderInvert, 0}, {s.displayRotate, 1}}));
    r.address(812, s.dns);
    r.address(816, s.brokerIp);
    r.u16(820, s.brokerPort);
    // The long form has two domains of 256 bytes with the scope behind them, the short form one
    // domain and the scope with 64 bytes each. The scope therefore moves from 894 to 1342. At
    // exactly 1405 bytes its last byte falls outside and is dropped.
    if (length >= 1405) {
        r.text(830, s.domain, 256);
        r.text(1086, s.domain2, 256);
        r.text(1342, s.scope, 64);
    } else {
        r.text(830, s.domain, 64);
        r.text(894, s.scope, 64);
    }
    return r.bytes();
}

QByteArray encodeState(const SimQuvState &s)
{
    // Layout 0 has blocks of 84 bytes after an 18-byte header, the other layouts blocks of 40
    // after 22 bytes. Four wide states make 354 bytes, sixteen narrow ones 662.
    const bool wide = s.stateLayout == 0;
    const int first = wide ? 18 : 22;
    const int size = wide ? 84 : 40;
    Image r(first + size * int(s.portStates.size()));
    r.text(0, QByteArray("Art-Net"), 7);
    r.u8(8, OpState & 0xFF);
    r.u8(9, OpState >> 8);
    r.u8(17, s.stateLayout);
    for (int k = 0; k < s.portStates.size(); ++k)
        r.text(first + size * k, s.portStates[k], size);
    return r.bytes();
}

// The first two products answer with the same name and also share the OEM code; the revision is
// what separates them.
QString productName(SimProduct product)
{
    switch (product) {
    case SimProduct::Quennic:
    case SimProduct::Quennic3: return QStringLiteral("OemQuennic");
    case SimProduct::QuennicPSU: return QStringLiteral("OemQuennicPsu");
    case SimProduct::Dravin: return QStringLiteral("OemQuvDravin");
    case SimProduct::Solvane: return QStringLiteral("OemSolvane");
    case SimProduct::Ostavi: return QStringLiteral("OemOstavix");
    case SimProduct::QuennicRM: return QStringLiteral("OemZunTrelvonet");
    case SimProduct::Brontel: return QStringLiteral("OemQuvBrontel");
    case SimProduct::Caldrix: return QStringLiteral("OemQuvCaldrix");
    }
    return {};
}

quint16 oemCode(SimProduct product)
{
    switch (product) {
    case SimProduct::Quennic:
    case SimProduct::Quennic3: return 0x7B52;
    case SimProduct::QuennicPSU: return 0x7B53;
    case SimProduct::Dravin: return 0x7A44;
    case SimProduct::Solvane: return 0x7B51;
    case SimProduct::Ostavi: return 0x7B54;
    case SimProduct::QuennicRM: return 0x7D71;
    case SimProduct::Brontel: return 0x7A41;
    case SimProduct::Caldrix: return 0x7A42;
    }
    return 0;
}

QByteArray revision(SimProduct product)
{
    // The explicit length keeps the zero byte as the third byte of the revision.
    return product == SimProduct::Quennic3 ? QByteArray("61\0", 3) : QByteArray("13\0", 3);
}

} // namespace SimQuvReply

// The same arguments give the same state, and most values shift with the index so that several
// devices can be told apart. Common values are set first; the switch at the end overrides them and
// must stay behind them. The remainders assume an index that is not negative.
SimQuvState SimQuvState::make(SimProduct product, int index)
{
    SimQuvState s;
    s.product = product;
    const int i = index;

    s.firmwareBuild = quint16(0x0100 + i);
    s.artnet3Net = qint8(-3 - i % 5);
    s.subnet = QStringLiteral("255.255.0.0");
    s.gateway = QStringLiteral("127.0.%1.254").arg(i % 200);
    s.ipModeCode = quint8(9 - i % 3);
    // The two codes differ on purpose of the check: only then does the protocol text have two
    // parts.
    s.sendProtocol = 0;
    s.receiveProtocol = 4;
    s.netRateCode = quint8(3 + i % 5);
    s.timeoutSeconds = quint16(30 + i);
    s.breakValue = quint16(18 + i % 4);
    s.mabValue = quint16(2 + i % 3);

    // Ports: inputs on the first two blocks, outputs on all eight.
    s.portsIn = QByteArray();
    s.portsOut = QByteArray();
    for (int b = 0; b < 8; ++b) {
        // Unused blocks are written as ten zero bytes, so the first byte reads as not in use and
        // later blocks keep their offsets.
        s.portsIn += b < 2 ? SimBytes::portBlock(0x01 | (b ? 0x80 : 0), 0x80 + b, 0x0100 + i + b, 0, b + 3, 0x00F0 + b)
                           : QByteArray(10, '\0');
        s.portsOut += SimBytes::portBlock(0x80 | (b + 1), b + 1, 0x0200 + i + b, 0x00C0 + b, 0x0002, 100 + b);
    }

    // Runs through 0x21 to 0x23, which selects the second to the fourth screen name with the same
    // number, 32.
    s.screenByte = quint8(0x21 + (i % 3));
    s.screenTimeoutCode = quint8(5 + i % 10);
    s.menuTimeoutCode = quint8(2 + i % 10);
    s.remoteTimeout = quint8(20 + i % 50);
    s.remoteIp = QStringLiteral("127.0.0.%1").arg(200 + i % 50);
    s.dmxFrames = quint8(30 + i % 10);
    s.filterCode = quint8(4 + i % 3);
    s.profibusAddress = quint8(9 + i % 100);
    s.pinNumber = quint16(1000 + i);

    s.slMode = quint8(5 + i % 4);
    s.slOutBuffer = 3;
    s.slSaveBuffer = quint8(2 + i % 7);
    s.slDimMode = 1;
    s.slTimeIn = 4;
    s.slTimeOut = 5;
    s.slDimTimeIn = 6;
    s.slDimTimeOut = 7;
    s.slDimTimeoutCode = 11;
    s.slPageTimeoutCode = 2;
    s.profibusBufferMode = 1;

    s.acnDraft = true;
    s.artnetBroadcast = false;
    s.ranging = true;
    s.multimerge = i % 2 == 0;
    s.screenEvents = false;
    s.artnetRemote = false;
    s.txChecksumOff = true;
    s.rxChecksumOff = false;
    s.frontLedOff = i % 2 == 1;
    s.fanCode = quint8(1 + i % 7);
    s.debug = true;
    s.ethManual = true;
    s.ethFullDuplex = false;
    s.eth100 = true;
    s.mdns = true;
    s.telnet = true;
    s.rdmOverEthernet = quint8(1 + i % 2);
    s.dnsDiscovery = true;
    s.ftp = false;

    s.link = true;
    s.linkFullDuplex = true;
    s.link100 = i % 2 == 0;
    s.cpuMaker = "QUV Semiconductors";
    s.cpuBoard = "QUV-70 board";
    s.serial = QByteArray::fromHex("00012aff1000");
    // The index goes into the last byte and wraps after 255, so devices 0 and 256 would share a
    // serial number.
    s.serial[5] = char(i & 0xFF);
    s.partNr = "PN-" + QByteArray::number(4000 + i);
    // The year is given with two digits because the BCD field holds no more, and the checker
    // compares against this very date. Days up to 28 exist in all months.
    s.prodDate = QDate(24, 7, 1 + i % 28);
    s.repDate = QDate(25, 1 + i % 12, 15);
    // The port node's board is of its revision, as the maker lists it
    // (revision 13, board "13"; the reply pads it to four bytes).
    s.boardVers = product == SimProduct::Quennic ? QByteArray("13") : QByteArray("B3");
    s.mac2 = QByteArray::fromHex("001a2b3c4d00");
    s.mac2[5] = char(i & 0xFF);
    s.buildTime = QTime(10 + i % 10, 20, 30);
    s.xprDate = QDate(2023, 11, 1 + i % 28);
    s.ram = 2048;
    s.flash = 8192;
    s.eeprom = 1024;
    // The negative value exercises the dropped sign; for index 0 it stands for one day, one hour,
    // one minute and one second.
    s.uptime = -(90061 + i);
    s.powerOn = 7 + i;
    // Odd indexes send -2, expected as 2; even ones send the lowest value, expected as the
    // highest.
    s.failStart = i % 2 ? -2 : qint32(0x80000000u);
    s.voltage = "23.5";
    s.battery = "03.1";
    s.cpuTemp = "41.5";
    s.boardTemp = "38";
    s.components = {QByteArray("RDM stack 2.1"), QByteArray("DMX engine 4"), QByteArray("Web 1.0")};
    s.systemVersion = "QUV-OS 7.2";
    s.softwareDate = QDateTime(QDate(2024, 7, 1 + i % 9), QTime(12, 34, 56));
    s.progSize = 200000 + i;
    s.memUsed = 12345;
    s.memFree = 54321;
    for (int c = 0; c < 23; ++c)
        s.counters[size_t(c)] = (c % 2 ? -1 : 1) * (1000 * (c + 1) + i);

    s.contrast = quint8(60 + i % 30);
    s.tempWarn = quint8(70 + i % 5);
    s.tempShut = quint8(85 + i % 5);

    s.discoveryInterval = quint16(30 + i);
    s.rdmOption = quint8(3 + i % 4);
    s.frameLength = quint16(256 + i);
    s.netLen = quint16(384 + i);
    s.syslogIp = QStringLiteral("127.0.0.%1").arg(100 + i % 100);
    s.syslogPort = quint16(5140 + i);
    s.logLevel = quint8(3 + i % 5);
    s.logOutputs = 0x0150;
    s.logSources = 0x00010203 + i;
    s.chPrio = true;
    s.artnet4 = true;
    // Together with the broker mode below, even indexes set bits 4 and 7 of the shared byte and
    // odd ones bits 5 and 6.
    s.artnet2ipIndex = quint8(1 + i % 2);
    s.brokerMode = quint8(2 - i % 2);
    s.link0 = 0x05;
    s.link1 = 0x03;
    s.encoderInvert = true;
    s.displayRotate = i % 2 == 0;
    s.dns = QStringLiteral("127.0.0.53");
    s.brokerIp = QStringLiteral("127.0.0.%1").arg(150 + i % 50);
    s.brokerPort = quint16(5568 + i);
    s.domain = "stage" + QByteArray::number(i) + ".example";
    s.domain2 = "backup.example";
    s.scope = "scope-" + QByteArray::number(i);

    // Four 84-byte port states for the four-port devices.
    const auto states = [&s, i](int count, int size) {
        s.portStates.clear();
        for (int k = 0; k < count; ++k) {
            QByteArray b(size, '\0');
            for (int j = 0; j < size; ++j)
                b[j] = char((k * 31 + j + i) & 0xFF);
            s.portStates.append(b);
        }
    };

    switch (product) {
    case SimProduct::Quennic:
        s.versionHi = 1;
        s.versionLo = 30; // from 1.27 on: break and MAB in units of 10 µs
        s.softwareVer = "1.30 Quennic";
        states(4, 84);
        break;
    case SimProduct::Quennic3:
        s.versionHi = 2;
        s.versionLo = 10;
        s.softwareVer = "2.10 Quennic3";
        states(4, 84);
        break;
    case SimProduct::QuennicPSU:
        s.versionHi = 1;
        s.versionLo = 20;
        // This board name brings the factor ten for break and MAB, which firmware 1.20 alone would
        // not.
        s.cpuBoard = "QUV-71 PSU";
        s.softwareVer = "1.20 PSU";
        s.overloadHalfSeconds = 5;
        s.voltageIn2 = "24.25";
        s.psu[0] = {15, 1, 384, 0xFF80, "11.5", "1.25"};
        s.psu[1] = {20, 2, 10, 1, "12.0", "0.75"};
        s.psu[2] = {25, 0, 512, 0, "5.5", "2.5"};
        s.psu[3] = {30, 3, 0x0180, 65535, "48", "0.125"};
        states(4, 84);
        break;
    case SimProduct::Dravin:
        s.versionHi = 1;
        s.versionLo = 10;
        s.softwareVer = "1.10 Dravin";
        s.demo = true;
        s.freqAdjust = true;
        s.joinSetting = false;
        s.joinDmx = true;
        states(4, 84);
        break;
    case SimProduct::Solvane:
        s.versionHi = 2;
        s.versionLo = 0;
        s.softwareVer = "2.00 Solvane";
        states(4, 84);
        break;
    case SimProduct::Ostavi:
        s.versionHi = 2;
        s.versionLo = 0;
        s.softwareVer = "2.00 Ostavi";
        s.demo = true;
        s.ledLinear = true;
        s.ledSync = false;
        s.batteryCode = quint8(1 + i % 4);
        break;
    case SimProduct::QuennicRM:
        s.versionHi = 2;
        s.versionLo = 40;
        s.ftpFlagLayout = true;
        s.ftp = true;
        s.softwareVer = "2.40 Trelvonet";
        s.pinText = "4711";
        s.beepOff = true;
        // Any layout but 0 selects the 40-byte blocks used in the next line.
        s.stateLayout = 1;
        states(16, 40);
        break;
    case SimProduct::Brontel:
        // Three generations by index: older, second, third.
        switch (i % 3) {
        case 0:
            s.versionHi = 1;
            s.versionLo = 90;
            s.softwareVer = "1.90 Brontel";
            // A zero with a blank before it, which must read as PIN "off".
            s.pinText = QByteArray(" 0");
            states(8, 84);
            break;
        case 1:
            s.versionHi = 2;
            s.versionLo = 50;
            s.ftpFlagLayout = true;
            s.ftp = true;
            s.softwareVer = "2.50 Brontel2";
            // Seven characters fill the PIN field completely, with no zero byte before the next
            // field.
            s.pinText = "1234567";
            states(8, 84);
            break;
        default:
            s.versionHi = 3;
            s.versionLo = 10;
            s.softwareVer = "3.10 Brontel3";
            s.pinText = "0815";
            s.stateLayout = 2;
            states(8, 40);
            break;
        }
        s.blRemote = 1;
        s.staticFilter = true;
        // The generation changes with i % 3 and this flag with i % 2, so six consecutive indexes
        // cover all the combinations.
        s.beepOff = i % 2 == 0;
        s.port6Termination = true;
        s.port7Termination = false;
        break;
    case SimProduct::Caldrix:
        s.versionHi = 1;
        s.versionLo = 5;
        s.softwareVer = "1.05 Caldrix";
        s.maNetRemote = true;
        s.demo = true;
        // Buffers: the first table on blocks 0, 1 and 3, the second on 0 to 5.
        s.portsIn = QByteArray();
        s.portsOut = QByteArray();
        for (int b = 0; b < 8; ++b) {
            s.portsIn += (b < 2 || b == 3) ? SimBytes::portBlock(0x01, 0xF0 + b, 0x0300 + i + b, 0, 5 + b, 0x0010 + b)
                                           : QByteArray(10, '\0');
            s.portsOut += b < 6 ? SimBytes::portBlock(0x01, b, 0x0400 + i + b, 0x0001, 7 + b, 0x0020 + b)
                                : QByteArray(10, '\0');
        }
        break;
    }
    return s;
}
