/*
 * Reads one settings datagram into the state that a simulated device reports. It compares length,
 * ID, opcode and product code and returns false before writing anything; then it copies fields
 * from fixed offsets, some of them only for certain products or gateway generations. A field whose
 * condition fails keeps its former value. What selects the layout (product, software date and
 * version, system version, `ftpFlagLayout`) is not written here, so one packet cannot change how
 * the next is read.
 */
#include "settings_decoder.h"

#include "quvreply_encoder.h"

namespace SimSettings {

namespace {

// Big-endian reads at absolute packet offsets. There is no bounds check here: `apply` must compare
// the length first, and its last read in the short layout ends at byte 459 of 460. The reader
// holds a reference, so the datagram has to outlive it.
class In
{
public:
    explicit In(const QByteArray &d) : b(d) {}
    // The cast keeps bytes from 0x80 up positive where `char` is signed; the shifts and sums in
    // the other readers depend on that.
    int u8(int at) const { return quint8(b[at]); }
    int u16(int at) const { return u8(at) << 8 | u8(at + 1); }
    // Joined as unsigned and converted last, so the top bit is not shifted into a signed value:
    // four 0xFF bytes give -1.
    qint32 s32(int at) const { return qint32(quint32(u16(at)) << 16 | quint32(u16(at + 2))); }
    bool bit(int at, int n) const { return (u8(at) >> n) & 1; }
    QString dotted(int at) const
    {
        return QStringLiteral("%1.%2.%3.%4").arg(u8(at)).arg(u8(at + 1)).arg(u8(at + 2)).arg(u8(at + 3));
    }
    QByteArray raw(int at, int n) const { return b.mid(at, n); }
    // A text field: its bytes up to the first zero.
    QByteArray text(int at, int n) const
    {
        QByteArray t = b.mid(at, n);
        const qsizetype z = t.indexOf('\0');
        return z < 0 ? t : t.left(z);
    }

private:
    const QByteArray &b;
};

// True for other products as well, since it looks only at the version text; callers combine it
// with `gateway`. A text with neither marker, even an empty one, counts as older.
bool olderGateway(const SimQuvState &s)
{
    return !s.softwareVer.contains("Brontel2") && !s.softwareVer.contains("Brontel3");
}

} // namespace

int packetLength(const SimQuvState &s)
{
    // The two-part domain from the 2022 software date on; the dimmer keeps
    // one domain whatever its date.
    const bool twoDomains = s.product != SimProduct::Dravin && s.softwareDate.date().year() >= 2022;
    return twoDomains ? 908 : 460;
}

bool apply(const QByteArray &d, SimQuvState &s, Received *received)
{
    // The device reads the packet in its own layout only.
    if (d.size() != packetLength(s))
        return false;
    // The eight bytes include the zero after "Art-Net". The opcode comes low byte first: 0x53 at
    // byte 8, 0x51 at byte 9. The product code below is high byte first.
    if (!d.startsWith(QByteArray("Art-Net", 8)) || quint8(d[8]) != (OpSettings & 0xFF)
        || quint8(d[9]) != (OpSettings >> 8))
        return false;
    const In in(d);
    const quint16 oem = quint16(in.u16(14));
    if (oem != SimQuvReply::oemCode(s.product))
        return false;
    // Filled only once the packet is accepted. The address at byte 16 goes to the caller alone and
    // not into the state, so the caller decides whether the device moves.
    if (received) {
        received->address = QHostAddress(in.dotted(16));
        received->oem = oem;
        received->length = int(d.size());
    }
    const SimProduct p = s.product;
    const bool caldrix = p == SimProduct::Caldrix;
    const bool rail = p == SimProduct::QuennicRM;
    const bool gateway = p == SimProduct::Brontel;
    const bool dimmer = p == SimProduct::Dravin;
    // Covers Caldrix and Ostavi too, so fields these two lack need a further exclusion below.
    const bool node = !rail && !gateway; // node group and dimmer

    // The byte is read as signed: 0xFF is -1, not 255.
    s.artnet3Net = qint8(in.u8(12));
    s.subnet = in.dotted(20);
    s.gateway = in.dotted(24);
    s.ipModeCode = quint8(in.u8(28));
    s.sendProtocol = quint8(in.u8(29));
    s.receiveProtocol = quint8(in.u8(30));
    s.netRateCode = quint8(in.u8(31));
    s.timeoutSeconds = quint16(in.u16(32));

    if ((node && !caldrix) || (gateway && olderGateway(s))) {
        s.breakValue = quint16(in.u16(34));
        s.mabValue = quint16(in.u16(36));
    }
    // The first gateway keeps its ports where it reports them, unless its
    // system ("rtems") takes them from the port packet; the rail
    // controller's buffer records sit there too.
    if (node || (gateway && olderGateway(s) && !s.systemVersion.contains("rtems"))) {
        s.portsIn = in.raw(38, 80);
        s.portsOut = in.raw(118, 80);
    }
    // With the next condition this leaves out Caldrix and the gateway, whose screen byte stays as
    // it was.
    if (node && !caldrix)
        s.screenByte = quint8(in.u8(198));
    if (rail)
        s.screenByte = quint8(in.u8(198));
    s.screenTimeoutCode = quint8(in.u8(199));
    s.menuTimeoutCode = quint8(in.u8(200));
    if (caldrix || gateway) {
        s.remoteTimeout = quint8(in.u8(201));
        s.remoteIp = in.dotted(202);
    }
    // The newer gateways keep their frame count (the packet carries 0).
    if ((node && !caldrix && p != SimProduct::Ostavi) || (gateway && olderGateway(s)))
        s.dmxFrames = quint8(in.u8(206));
    if (gateway) {
        s.filterCode = quint8(in.u8(207));
        s.profibusAddress = quint8(in.u8(208));
        s.slMode = quint8(in.u8(216));
        s.slOutBuffer = quint8(in.u8(217));
        s.slSaveBuffer = quint8(in.u8(219));
        s.slDimMode = quint8(in.u8(221));
        s.slTimeIn = quint8(in.u8(223));
        s.slTimeOut = quint8(in.u8(224));
        s.slDimTimeIn = quint8(in.u8(225));
        s.slDimTimeOut = quint8(in.u8(226));
        s.slDimTimeoutCode = quint8(in.u8(227));
        s.slPageTimeoutCode = quint8(in.u8(228));
        s.profibusBufferMode = quint8(in.u8(229));
    }
    if (rail || gateway)
        s.pinText = in.text(209, 7);

    s.acnDraft = in.bit(230, 2);
    s.artnetBroadcast = in.bit(230, 4);
    if (caldrix) {
        s.maNetRemote = in.bit(230, 1);
        s.ranging = in.bit(230, 5);
    }
    if (rail || gateway) {
        s.ranging = in.bit(230, 5);
        s.multimerge = in.bit(230, 6);
    }
    if (gateway)
        s.staticFilter = in.bit(230, 7);

    s.screenEvents = in.bit(231, 2);
    // Bit 3 is always set by the program; the device reports it as remote
    // control allowed.
    s.artnetRemote = in.bit(231, 3);
    if (p == SimProduct::Ostavi) {
        s.ledLinear = in.bit(231, 0);
        s.ledSync = in.bit(231, 1);
    }
    if (p == SimProduct::Ostavi || caldrix || dimmer)
        s.demo = in.bit(231, 4);
    // Bits 5 to 7 of byte 231 have different meanings per product: bit 5 is `freqAdjust` here but
    // `beepOff` for the rail-mount node and the gateway. They can only be read under a product
    // condition.
    if (dimmer) {
        s.freqAdjust = in.bit(231, 5);
        s.joinSetting = in.bit(231, 6);
        s.joinDmx = in.bit(231, 7);
    }
    if (rail || gateway)
        s.beepOff = in.bit(231, 5);
    if (gateway) {
        s.port6Termination = in.bit(231, 6);
        s.port7Termination = in.bit(231, 7);
    }

    s.txChecksumOff = in.bit(232, 0);
    s.rxChecksumOff = in.bit(232, 1);
    if (!gateway)
        s.frontLedOff = in.bit(232, 2);
    s.debug = in.bit(232, 7);
    // Bits 4 to 6 hold the code; the mask keeps out bit 7, which is `debug`. A byte of 0xB0 gives
    // fan code 3 with debug on.
    if (dimmer || rail || gateway)
        s.fanCode = quint8((in.u8(232) >> 4) & 0x07);

    s.ethManual = in.bit(233, 0);
    s.ethFullDuplex = in.bit(233, 1);
    s.eth100 = in.bit(233, 2);
    s.mdns = in.bit(233, 3);
    // Two flags become one choice, and the lower bit wins: with both set the result is 1.
    // `artnet2ipIndex` and `brokerMode` below follow the same pattern.
    s.rdmOverEthernet = in.bit(233, 4) ? 1 : in.bit(233, 5) ? 2 : 0;
    s.telnet = in.bit(233, 6);
    // Bit 7 of byte 233 means FTP in this layout and DNS discovery in the other, where `ftp` is
    // left untouched.
    if ((rail || gateway) && s.ftpFlagLayout) {
        s.ftp = in.bit(233, 7);
        s.dnsDiscovery = in.bit(232, 3);
    } else {
        s.dnsDiscovery = in.bit(233, 7);
    }

    // The rail controller's `CX_remote` and the gateway's `BL_remote` take
    // the PIN's bytes.
    s.pinNumber = quint16(in.u16(234));
    if (gateway)
        s.blRemote = quint8(in.u8(235));
    if (node && !caldrix)
        s.contrast = quint8(in.u8(236));
    // The first supply's fields are interleaved with the shared overload and temperature bytes, so
    // they are read singly. Supplies 1 to 3 follow as four-byte records from 244, the last at 252
    // to 255.
    if (p == SimProduct::QuennicPSU) {
        s.psu[0].maxCurrentTenths = quint8(in.u8(237));
        s.psu[0].ctrlmode = quint8(in.u8(238));
        s.overloadHalfSeconds = quint8(in.u8(239));
        s.psu[0].channel = quint16(in.u16(240));
        s.tempWarn = quint8(in.u8(242));
        s.tempShut = quint8(in.u8(243));
        for (int k = 1; k < 4; ++k) {
            const int at = 244 + 4 * (k - 1);
            s.psu[size_t(k)].maxCurrentTenths = quint8(in.u8(at));
            s.psu[size_t(k)].ctrlmode = quint8(in.u8(at + 1));
            s.psu[size_t(k)].channel = quint16(in.u16(at + 2));
        }
    }
    if (!caldrix) {
        s.discoveryInterval = quint16(in.u16(288));
        s.rdmOption = quint8(in.u8(291));
    }
    if (node && !caldrix && p != SimProduct::Ostavi)
        s.frameLength = quint16(in.u16(292));
    s.netLen = quint16(in.u16(294));
    s.syslogIp = in.dotted(296);
    s.syslogPort = quint16(in.u16(300));
    // Level and outputs share the word at 302. Bytes 0x01 0x36 give level 6 and outputs 0x0130.
    s.logLevel = quint8(in.u8(303) & 0x07);
    s.logOutputs = quint16(in.u16(302) & 0x01F0);
    s.logSources = in.s32(304);
    // The node group sends 1 or 0, the rail-mount node and gateway 3 or 2.
    s.chPrio = in.bit(308, 0);
    s.artnet4 = in.bit(309, 3);
    s.artnet2ipIndex = in.bit(309, 4) ? 1 : in.bit(309, 5) ? 2 : 0;
    s.brokerMode = in.bit(309, 6) ? 1 : in.bit(309, 7) ? 2 : 0;
    if (p == SimProduct::Quennic3) {
        s.encoderInvert = in.bit(313, 0);
        s.displayRotate = in.bit(313, 1);
    }
    s.dns = in.dotted(314);
    s.brokerIp = in.dotted(318);
    s.brokerPort = quint16(in.u16(322));

    // The size was matched against `packetLength`, so it identifies the layout. The long one runs
    // 332, 588, 844 up to 908, the short one 332, 396 up to 460. The short one clears `domain2` so
    // that no earlier second part remains.
    if (d.size() == 908) {
        s.domain = in.text(332, 256);
        s.domain2 = in.text(588, 256);
        s.scope = in.text(844, 64);
    } else {
        s.domain = in.text(332, 64);
        s.domain2.clear();
        s.scope = in.text(396, 64);
    }
    return true;
}

} // namespace SimSettings
