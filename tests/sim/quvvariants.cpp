#include "quvvariants.h"

#include "simbytes.h"

namespace SimVariants {

namespace {

int pick(QRandomGenerator &g, int lowest, int highest)
{
    return int(g.bounded(lowest, highest + 1));
}

bool coin(QRandomGenerator &g, int percentTrue = 50)
{
    return int(g.bounded(100)) < percentTrue;
}

QString address(QRandomGenerator &g)
{
    return QStringLiteral("%1.%2.%3.%4").arg(pick(g, 0, 255)).arg(pick(g, 0, 255)).arg(pick(g, 0, 255)).arg(pick(g, 0, 255));
}

// Printable ASCII, without the ";" that joins the two domain texts.
QByteArray text(QRandomGenerator &g, int maxLength)
{
    const int length = coin(g, 10) ? maxLength : pick(g, 0, qMin(maxLength, 24));
    QByteArray t;
    for (int i = 0; i < length; ++i) {
        char c = char(pick(g, 0x20, 0x7E));
        if (c == ';')
            c = '-';
        t.append(c);
    }
    return t;
}

QByteArray randomBytes(QRandomGenerator &g, int size)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char(pick(g, 0, 255));
    return b;
}

// The device's form of a signed 8-bit input priority in its 16-bit field.
int widened(int byte)
{
    return quint16(qint16(qint8(quint8(byte))));
}

// Each value drawn in a statement of its own: the order in which a call's
// arguments are evaluated differs between compilers, and every build must
// see the same states from one seed.
QByteArray inputBlock(QRandomGenerator &g, int flags)
{
    const int subnet = pick(g, 0, 255);
    const int universe = pick(g, 0, 0xFFFF);
    const int timeout = pick(g, 0, 0xFFFF);
    const int priority = widened(pick(g, 0, 255));
    return SimBytes::portBlock(flags, subnet, universe, 0, timeout, priority);
}

QByteArray outputBlock(QRandomGenerator &g)
{
    const int flags = pick(g, 1, 255);
    const int subnet = pick(g, 0, 255);
    const int universe = pick(g, 0, 0xFFFF);
    const int merge = pick(g, 0, 0xFFFF);
    const int timeout = pick(g, 0, 0xFFFF);
    const int priority = pick(g, 0, 0xFFFF);
    return SimBytes::portBlock(flags, subnet, universe, merge, timeout, priority);
}

// The rail controller's buffers: a used input block carries its flags,
// sub-net, universe, two zero bytes, time-out and the signed priority; an
// unused block is all zero.
void caldrixBuffers(SimQuvState &s, QRandomGenerator &g)
{
    s.portsIn.clear();
    s.portsOut.clear();
    for (int b = 0; b < 8; ++b) {
        s.portsIn += coin(g, 70) ? inputBlock(g, pick(g, 1, 255)) : QByteArray(10, '\0');
        s.portsOut += coin(g, 70) ? outputBlock(g) : QByteArray(10, '\0');
    }
}

// The first gateway: two inputs (the first table's blocks 0 and 1 carry
// their flags); blocks 2 to 7 of that table only carry the transmit
// sub-net, universe and signed priority of the outputs, with flags 0.
void olderGatewayPorts(SimQuvState &s, QRandomGenerator &g)
{
    s.portsIn.clear();
    s.portsOut.clear();
    for (int b = 0; b < 8; ++b) {
        const int flags = b < 2 && coin(g, 70) ? pick(g, 1, 255) : 0;
        s.portsIn += inputBlock(g, flags);
        s.portsOut += coin(g, 70) ? outputBlock(g) : QByteArray(10, '\0');
    }
}

SimProduct productOf(Family f)
{
    switch (f) {
    case Family::Quennic: return SimProduct::Quennic;
    case Family::Quennic3: return SimProduct::Quennic3;
    case Family::QuennicPSU: return SimProduct::QuennicPSU;
    case Family::Dravin: return SimProduct::Dravin;
    case Family::Solvane: return SimProduct::Solvane;
    case Family::Ostavi: return SimProduct::Ostavi;
    case Family::QuennicRM: return SimProduct::QuennicRM;
    case Family::Brontel1:
    case Family::Brontel2:
    case Family::Brontel3: return SimProduct::Brontel;
    case Family::Caldrix: return SimProduct::Caldrix;
    }
    return SimProduct::Quennic;
}

SimQuvState withFirmware(SimQuvState s, int hi, int lo, const QByteArray &software)
{
    s.versionHi = quint8(hi);
    s.versionLo = quint8(lo);
    s.softwareVer = software;
    s.ftpFlagLayout = ftpLayoutByFirmware(s.product, s.versionHi, s.versionLo);
    if (!s.ftpFlagLayout)
        s.ftp = false;
    return s;
}

} // namespace

bool ftpLayoutByFirmware(SimProduct product, quint8 versionHi, quint8 versionLo)
{
    if (product != SimProduct::QuennicRM && product != SimProduct::Brontel)
        return false;
    return versionHi == 2 && versionLo > 0;
}

int replyLength(const SimQuvState &s)
{
    const bool twoDomains = s.product != SimProduct::Dravin && s.softwareDate.date().year() >= 2022;
    return twoDomains ? SimQuvReply::LongLength : SimQuvReply::ShortLength;
}

QList<Variant> all()
{
    using P = SimProduct;
    QList<Variant> out;
    const auto add = [&out](const char *name, const SimQuvState &s) { out.append({QByteArray(name), s}); };

    // Break and MAB: in units of 10 µs from firmware 1.27 on and on the
    // "QUV-71" board.
    const SimQuvState quennic = SimQuvState::make(P::Quennic, 0);
    add("four-port node 1.30", quennic);
    add("four-port node 1.20", withFirmware(quennic, 1, 20, "1.20 Quennic"));
    SimQuvState quennic71 = withFirmware(quennic, 1, 20, "1.20 Quennic");
    quennic71.cpuBoard = "QUV-71 board";
    add("four-port node 1.20 QUV-71", quennic71);

    // The third generation keeps TFTP in the speed bit; the speed is read
    // from it only when set by hand.
    const SimQuvState q3 = SimQuvState::make(P::Quennic3, 1);
    for (const bool manual : {true, false}) {
        for (const bool tftp : {true, false}) {
            SimQuvState s = q3;
            s.ethManual = manual;
            s.eth100 = tftp;
            const QByteArray name = QByteArray("four-port node 3rd gen, ") + (manual ? "manual" : "automatic")
                                    + " speed, TFTP " + (tftp ? "on" : "off");
            out.append({name, s});
        }
    }

    add("power-supply node", SimQuvState::make(P::QuennicPSU, 2));
    SimQuvState psu127 = withFirmware(SimQuvState::make(P::QuennicPSU, 3), 1, 27, "1.27 PSU");
    psu127.cpuBoard = "QUV-70 PSU";
    add("power-supply node 1.27", psu127);
    add("dimmer", SimQuvState::make(P::Dravin, 3));

    for (const P p : {P::Solvane, P::Ostavi}) {
        const bool sw = p == P::Solvane;
        const SimQuvState base = SimQuvState::make(p, sw ? 4 : 5);
        const QByteArray word = sw ? "switch device" : "DMX monitor";
        const QByteArray kind = sw ? " Solvane" : " Ostavi";
        out.append({word + " 2.00", base});
        out.append({word + " 1.27", withFirmware(base, 1, 27, "1.27" + kind)});
        out.append({word + " 1.10", withFirmware(base, 1, 10, "1.10" + kind)});
        SimQuvState board = withFirmware(base, 1, 10, "1.10" + kind);
        board.cpuBoard = "QUV-71 board";
        out.append({word + " 1.10 QUV-71", board});
    }

    // Rail-mount node: the flag layout by firmware, with and without the
    // "rtems" system text, DNS discovery and FTP in every combination.
    const SimQuvState rail = SimQuvState::make(P::QuennicRM, 6);
    add("rail-mount node 2.40", rail);
    SimQuvState railRtems = rail;
    railRtems.systemVersion = "rtems 4.11";
    add("rail-mount node 2.40 rtems", railRtems);
    SimQuvState rail219 = withFirmware(rail, 2, 19, "2.19 Trelvonet");
    rail219.dnsDiscovery = false;
    rail219.ftp = true;
    add("rail-mount node 2.19, DNS discovery off, FTP on", rail219);
    rail219.dnsDiscovery = true;
    rail219.ftp = false;
    add("rail-mount node 2.19, DNS discovery on, FTP off", rail219);
    add("rail-mount node 1.50", withFirmware(rail, 1, 50, "1.50 Trelvonet"));
    SimQuvState rail310 = withFirmware(rail, 3, 10, "3.10 Trelvonet");
    rail310.systemVersion = "rtems 5.1";
    add("rail-mount node 3.10 rtems", rail310);
    add("rail-mount node 2.00", withFirmware(rail, 2, 0, "2.00 Trelvonet"));

    // Gateways: the three generations, the second with and without "rtems".
    // The first gateway's two inputs report their signed priority in the
    // 16-bit form the device takes it in.
    SimQuvState first = SimQuvState::make(P::Brontel, 9);
    for (int b = 0; b < 2; ++b)
        SimBytes::put16(first.portsIn, 10 * b + 8, widened(-16 + b));
    add("gateway 1.90", first);
    SimQuvState older = SimQuvState::make(P::Brontel, 12);
    older.systemVersion = "rtems 4.10";
    add("gateway 1.90 rtems", older);
    const SimQuvState second = SimQuvState::make(P::Brontel, 10);
    add("gateway 2.50", second);
    SimQuvState secondRtems = second;
    secondRtems.systemVersion = "rtems 4.11";
    add("gateway 2.50 rtems", secondRtems);
    SimQuvState second201 = withFirmware(second, 2, 1, "2.01 Brontel2");
    second201.dnsDiscovery = false;
    second201.ftp = true;
    add("gateway 2.01, DNS discovery off, FTP on", second201);
    add("gateway 3.10", SimQuvState::make(P::Brontel, 11));
    SimQuvState thirdRtems = SimQuvState::make(P::Brontel, 14);
    thirdRtems.systemVersion = "rtems 5.1";
    add("gateway 3.10 rtems", thirdRtems);

    // Rail controller: non-zero input priorities (one of them negative),
    // a merge word of 1, unused buffers in both tables.
    SimQuvState cx = SimQuvState::make(P::Caldrix, 12);
    cx.portsIn.clear();
    cx.portsOut.clear();
    for (int b = 0; b < 8; ++b) {
        cx.portsIn += (b < 2 || b == 3 || b == 5) ? SimBytes::portBlock(0x01, b, 0x0300 + b, 0, 5 + b, widened(b == 5 ? -20 : 7 + b))
                                                  : QByteArray(10, '\0');
        cx.portsOut += b < 6 ? SimBytes::portBlock(0x01, b, 0x0400 + b, 0x0001, 7 + b, 0x0020 + b) : QByteArray(10, '\0');
    }
    // Its remote switch is the number in the PIN's bytes.
    cx.pinNumber = 1;
    add("rail controller", cx);
    return out;
}

QList<Family> families()
{
    return {Family::Quennic, Family::Quennic3, Family::QuennicPSU, Family::Dravin, Family::Solvane, Family::Ostavi,
            Family::QuennicRM, Family::Brontel1, Family::Brontel2, Family::Brontel3, Family::Caldrix};
}

QByteArray familyName(Family f)
{
    switch (f) {
    case Family::Quennic: return "four-port node";
    case Family::Quennic3: return "four-port node 3rd gen";
    case Family::QuennicPSU: return "power-supply node";
    case Family::Dravin: return "dimmer";
    case Family::Solvane: return "switch device";
    case Family::Ostavi: return "DMX monitor";
    case Family::QuennicRM: return "rail-mount node";
    case Family::Brontel1: return "gateway 1st gen";
    case Family::Brontel2: return "gateway 2nd gen";
    case Family::Brontel3: return "gateway 3rd gen";
    case Family::Caldrix: return "rail controller";
    }
    return {};
}

SimQuvState random(Family family, QRandomGenerator &g)
{
    const SimProduct p = productOf(family);
    // The hardware and status fields as a device of the product has them.
    SimQuvState s = SimQuvState::make(p, pick(g, 0, 99));
    const bool rail = p == SimProduct::QuennicRM;
    const bool gateway = p == SimProduct::Brontel;
    const bool caldrix = p == SimProduct::Caldrix;
    const bool dimmer = p == SimProduct::Dravin;

    // Firmware, board and system text: the variants the layout depends on.
    // `hi` and `lo` are the version the software text names; a gateway's
    // and a rail-mount node's firmware is drawn apart from it (devices have
    // been updated in one part and not the other). Their flag layout goes
    // with the firmware they report, as the default devices' does.
    QByteArray kind;
    int hi = pick(g, 1, 2);
    switch (family) {
    case Family::Quennic: kind = " Quennic"; break;
    case Family::Quennic3: kind = " Quennic3"; hi = pick(g, 1, 3); break;
    case Family::QuennicPSU: kind = " PSU"; break;
    case Family::Dravin: kind = " Dravin"; break;
    case Family::Solvane: kind = " Solvane"; break;
    case Family::Ostavi: kind = " Ostavi"; break;
    case Family::QuennicRM: kind = " Trelvonet"; hi = pick(g, 1, 3); break;
    case Family::Brontel1: kind = " Brontel"; hi = 1; break;
    case Family::Brontel2: kind = " Brontel2"; hi = 2; break;
    case Family::Brontel3: kind = " Brontel3"; hi = 3; break;
    case Family::Caldrix: kind = " Caldrix"; break;
    }
    const int lo = pick(g, 0, 99);
    s = withFirmware(s, hi, lo, QByteArray::number(hi) + '.' + QByteArray::number(lo).rightJustified(2, '0') + kind);
    if (rail || gateway) {
        s.versionHi = quint8(pick(g, 1, 3));
        s.versionLo = quint8(pick(g, 0, 99));
        s.ftpFlagLayout = ftpLayoutByFirmware(p, s.versionHi, s.versionLo);
    }
    s.cpuBoard = coin(g) ? "QUV-71 board" : "QUV-70 board";
    s.systemVersion = coin(g) ? "rtems 4.11" : "QUV-OS 7.2";
    const int year = pick(g, 2019, 2025);
    const int month = pick(g, 1, 12);
    const int day = pick(g, 1, 28);
    const int hour = pick(g, 0, 23);
    s.softwareDate = QDateTime(QDate(year, month, day), QTime(hour, 10, 20));
    s.firmwareBuild = quint16(pick(g, 0, 0xFFFF));

    // Network.
    s.artnet3Net = qint8(pick(g, -128, 127));
    s.subnet = address(g);
    s.gateway = address(g);
    s.ipModeCode = quint8(pick(g, 0, 10));
    s.sendProtocol = quint8(pick(g, 0, 6));
    s.receiveProtocol = quint8(pick(g, 0, 6));
    s.netRateCode = quint8(pick(g, 0, 11));
    s.timeoutSeconds = quint16(pick(g, 0, 0xFFFF));

    // DMX timing and ports.
    s.breakValue = quint16(pick(g, 0, 0xFFFF));
    s.mabValue = quint16(pick(g, 0, 0xFFFF));
    s.portsIn = randomBytes(g, 80);
    s.portsOut = randomBytes(g, 80);
    if (caldrix)
        caldrixBuffers(s, g);
    if (family == Family::Brontel1)
        olderGatewayPorts(s, g);

    // Display, remote and the gateway's own block.
    s.screenByte = quint8(pick(g, 0, 255));
    s.screenTimeoutCode = quint8(pick(g, 0, 18));
    s.menuTimeoutCode = quint8(pick(g, 0, 18));
    s.remoteTimeout = quint8(pick(g, 0, 255));
    s.remoteIp = address(g);
    s.dmxFrames = quint8(pick(g, 0, 255));
    s.filterCode = quint8(family == Family::Brontel1 ? pick(g, 0, 6) : pick(g, 0, 255));
    s.profibusAddress = quint8(pick(g, 0, 255));
    s.pinText = coin(g, 20) ? QByteArray(coin(g) ? "0" : "") : QByteArray::number(pick(g, 1, 9999999));
    // The rail controller's remote switch lives in the PIN's bytes: any
    // number, read as "not zero".
    s.pinNumber = quint16(caldrix && coin(g) ? 0 : pick(g, 0, 0xFFFF));
    s.blRemote = quint8(pick(g, 0, 255));
    s.slMode = quint8(pick(g, 0, 8));
    s.slOutBuffer = quint8(pick(g, 0, 255));
    s.slSaveBuffer = quint8(pick(g, 0, 8));
    // Read as "non-zero is on": any byte.
    s.slDimMode = quint8(coin(g) ? 0 : pick(g, 1, 255));
    s.slTimeIn = quint8(pick(g, 0, 255));
    s.slTimeOut = quint8(pick(g, 0, 255));
    s.slDimTimeIn = quint8(pick(g, 0, 255));
    s.slDimTimeOut = quint8(pick(g, 0, 255));
    s.slDimTimeoutCode = quint8(pick(g, 0, 18));
    s.slPageTimeoutCode = quint8(pick(g, 0, 18));
    s.profibusBufferMode = quint8(coin(g) ? 0 : pick(g, 1, 255));

    // Switches: each product reports only the bits it has.
    s.acnDraft = coin(g);
    s.artnetBroadcast = coin(g);
    s.maNetRemote = caldrix && coin(g);
    s.ranging = (caldrix || rail || gateway) && coin(g);
    s.multimerge = (rail || gateway) && coin(g);
    s.staticFilter = gateway && coin(g);
    s.ledLinear = p == SimProduct::Ostavi && coin(g);
    s.ledSync = p == SimProduct::Ostavi && coin(g);
    s.screenEvents = coin(g);
    s.artnetRemote = coin(g);
    s.demo = (p == SimProduct::Ostavi || caldrix || dimmer) && coin(g);
    s.freqAdjust = dimmer && coin(g);
    s.joinSetting = dimmer && coin(g);
    s.joinDmx = dimmer && coin(g);
    s.beepOff = (rail || gateway) && coin(g);
    s.port6Termination = gateway && coin(g);
    s.port7Termination = gateway && coin(g);
    s.txChecksumOff = coin(g);
    s.rxChecksumOff = coin(g);
    s.frontLedOff = !gateway && coin(g);
    s.fanCode = quint8((dimmer || rail || gateway) ? pick(g, 0, 7) : 0);
    s.debug = coin(g);
    s.ethManual = coin(g);
    s.ethFullDuplex = coin(g);
    s.eth100 = coin(g);
    s.mdns = coin(g);
    s.telnet = coin(g);
    s.rdmOverEthernet = quint8(pick(g, 0, 2));
    s.dnsDiscovery = coin(g);
    s.ftp = s.ftpFlagLayout && coin(g);

    // Product values.
    s.contrast = quint8(pick(g, 0, 255));
    s.batteryCode = quint8(pick(g, 0, 4));
    s.overloadHalfSeconds = quint8(pick(g, 0, 255));
    s.tempWarn = quint8(pick(g, 0, 255));
    s.tempShut = quint8(pick(g, 0, 255));
    for (SimPsuOutput &o : s.psu) {
        o.maxCurrentTenths = quint8(pick(g, 0, 255));
        o.ctrlmode = quint8(pick(g, 0, 255));
        o.channel = quint16(pick(g, 0, 0xFFFF));
    }

    // Tail.
    s.discoveryInterval = quint16(pick(g, 0, 0xFFFF));
    s.rdmOption = quint8(pick(g, 0, 255));
    s.frameLength = quint16(pick(g, 0, 0xFFFF));
    s.netLen = quint16(pick(g, 0, 0xFFFF));
    s.syslogIp = coin(g, 20) ? QStringLiteral("0.0.0.0") : address(g);
    s.syslogPort = quint16(pick(g, 0, 0xFFFF));
    s.logLevel = quint8(pick(g, 0, 7));
    s.logOutputs = quint16(pick(g, 0, 0x1F) << 4);
    s.logSources = qint32(g.generate());
    s.chPrio = coin(g);
    s.artnet4 = coin(g);
    s.artnet2ipIndex = quint8(pick(g, 0, 2));
    s.brokerMode = quint8(pick(g, 0, 2));
    s.encoderInvert = coin(g);
    s.displayRotate = coin(g);
    s.dns = address(g);
    s.brokerIp = coin(g, 20) ? QStringLiteral("0.0.0.0") : address(g);
    s.brokerPort = quint16(pick(g, 0, 0xFFFF));
    const bool twoDomains = replyLength(s) == SimQuvReply::LongLength;
    s.domain = text(g, twoDomains ? 256 : 64);
    s.domain2 = twoDomains ? text(g, 256) : QByteArray();
    s.scope = text(g, 64);
    return s;
}

} // namespace SimVariants
