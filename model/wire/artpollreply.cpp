/*
 * Decodes ArtPollReply datagrams and carries the result into device objects. parse() checks the
 * length once and copies fields from fixed offsets into a plain struct, without touching a device.
 * From there newDevice() builds a fresh device, or applyKnown() refreshes a listed one. A fresh
 * device can in turn be folded into a listed one with mergeInto(), which keeps the listed object
 * and overwrites its fields. The text helpers turn code bytes into the strings the devices hold.
 */
#include "model/wire/artpollreply.h"
#include "model/devices/devicekey.h"
#include "model/devices/device.h"
#include "model/discovery/discovery.h"
#include "model/devices/oemproducttable.h"

#include <QStringList>

#include <iterator>

namespace {

// Byte offsets of the ArtPollReply fields the program reads.
constexpr int OffIp = 10;
constexpr int OffPort = 14;
constexpr int OffVersHi = 16;
constexpr int OffVersLo = 17;
constexpr int OffOemHi = 20;
constexpr int OffOem = 21;
constexpr int OffStatus1 = 23;
constexpr int OffEstaLo = 24;
constexpr int OffEstaHi = 25;
constexpr int OffShortName = 26;
constexpr int ShortNameLength = 18;
constexpr int OffLongName = 44;
constexpr int LongNameLength = 64;
constexpr int OffReport = 108;
constexpr int ReportLength = 64;
constexpr int OffNumPortsLo = 173;
constexpr int OffSpare = 197;
constexpr int OffStyle = 200;
constexpr int OffMac = 201;
constexpr int OffStatus2 = 212;

constexpr quint8 MakerEstaLo = 0x53;
constexpr quint8 MakerEstaHi = 0x51;
// The two bytes above joined, high byte first: 0x51 << 8 | 0x53.
constexpr int MakerEsta = 0x5153;

const QString LocationSeparator = QStringLiteral("#$");
// Must equal entry 5 of styleText() letter for letter, since isDiagnosticTool() compares the
// stored text and not the style code.
const QString DiagnosticToolStyle = QStringLiteral("Configuration or diagnostic tool");

// The cast matters because char may be signed: 0xFF would otherwise enter the shifts as -1. There
// is no range check here; parse() has tested the length before it calls this.
quint8 byteAt(const QByteArray &d, int i)
{
    return quint8(d[i]);
}

// Latin-1 text of the non-zero bytes of a field, wherever the zeros stand.
QString nonZeroLatin1(const QByteArray &d, int offset, int length)
{
    QString s;
    s.reserve(length);
    // The size test lets a field shorter than `length` end early instead of reading past the
    // array.
    for (int i = offset; i < offset + length && i < d.size(); ++i)
        if (d[i] != '\0')
            s.append(QChar(quint8(d[i])));
    return s;
}

} // namespace

std::optional<ArtPollReply> ArtPollReply::parse(const QByteArray &d)
{
    // One test covers the fixed reads below: the last of them, the MAC, ends at byte 201 + 6 - 1 =
    // 206. Status2 lies beyond and has its own test.
    if (d.size() < MinLength)
        return std::nullopt;
    ArtPollReply r;
    r.ipText = Discovery::dottedAddress(d, OffIp);
    // Low byte first: 0x36, 0x19 gives 0x1936 = 6454.
    r.port = quint16(byteAt(d, OffPort) | (byteAt(d, OffPort + 1) << 8));
    r.versionHi = byteAt(d, OffVersHi);
    r.versionLo = byteAt(d, OffVersLo);
    r.oemHi = byteAt(d, OffOemHi);
    r.oem = byteAt(d, OffOem);
    r.status1 = byteAt(d, OffStatus1);
    r.estaLo = byteAt(d, OffEstaLo);
    r.estaHi = byteAt(d, OffEstaHi);
    r.shortName = nonZeroLatin1(d, OffShortName, ShortNameLength).trimmed();
    r.longName = nonZeroLatin1(d, OffLongName, LongNameLength).trimmed();
    r.report = ArtPollReplyDecoder::reportText(d.mid(OffReport, ReportLength));
    r.numPortsLo = byteAt(d, OffNumPortsLo);
    // The explicit length takes three bytes even when one of them is zero, so the text may hold
    // null characters.
    r.revision = QString::fromUtf8(d.constData() + OffSpare, 3);
    r.style = byteAt(d, OffStyle);
    r.mac = ArtPollReplyDecoder::macText(d.mid(OffMac, 6));
    // Replies of 207 to 212 bytes are accepted but leave status2 without a value, which
    // newDevice() tells apart from a status of 0.
    if (d.size() > OffStatus2)
        r.status2 = byteAt(d, OffStatus2);
    return r;
}

namespace ArtPollReplyDecoder {

float firmwareVersion(quint8 hi, quint8 lo)
{
    QString text = QString::number(hi) + QLatin1Char('.');
    // The padding keeps 1.5 and 1.50 apart: 1 and 5 give "1.05", 1 and 50 give "1.50".
    if (lo < 10)
        text += QLatin1Char('0');
    text += QString::number(lo);
    // The cut drops digits of longer texts: 1 and 123 give "1.12", 10 and 5 give "10.0".
    return text.left(4).toFloat();
}

QString styleText(quint8 style)
{
    static const char *const texts[] = {
        "Art-Net <-> DMX device",
        "Lighting Console",
        "Media Server",
        "Network routing device",
        "Backup device",
        "Configuration or diagnostic tool",
        "Visualizer",
    };
    if (style < std::size(texts))
        return QString::fromLatin1(texts[style]);
    return QStringLiteral("no device type");
}

QString reportCodeText(quint8 code)
{
    static const char *const texts[] = {
        "Booted in debug mode",
        "Power On Tests successful",
        "Hardware tests failed at Power On",
        "Last UDP from Node failed due to truncated length, Most likely caused by a collision.",
        "Unable to identify last UDP transmission. Check OpCode and packet length.",
        "Unable to open Udp Socket in last transmission attempt",
        "Confirms that Short Name programming via ArtAddress, was successful.",
        "Confirms that Long Name programming via ArtAddress, was successful.",
        "DMX512 receive errors detected.",
        "Ran out of internal DMX transmit buffers.",
        "Ran out of internal DMX Rx buffers.",
        "Rx Universe switches conflict.",
        "Product configuration does not match firmware.",
        "DMX output short detected. See GoodOutput field.",
        "Last attempt to upload new firmware failed.",
        "User changed switch settings when address locked by remote programming. User changes ignored.",
        "Factory reset has occured.",
    };
    // Codes 10 to 16 come as the characters after '9' (':' to '@').
    if (code >= 0x30 && code - 0x30 < int(std::size(texts)))
        return QString::fromLatin1(texts[code - 0x30]);
    // Reached for characters below '0' and above '@', and for the 0 that reportText() passes when
    // the report is too short to hold a code.
    return QStringLiteral("no report code available");
}

QString reportText(const QByteArray &nodeReport)
{
    // The report code's fourth character follows the "#" at byte 0.
    const quint8 code = nodeReport.size() > 4 ? quint8(nodeReport[4]) : 0;
    // Starts after the "#" and takes one byte less than the field, so it ends where the field
    // ends.
    QString rest = nonZeroLatin1(nodeReport, 1, ReportLength - 1);
    // For "#0001 [0005] ready" the code character is '1', the text up to the "]" goes, and the
    // result is "Power On Tests successful,  ready". The blank after the bracket stays. Without a
    // bracket the code digits remain in the text.
    const int bracket = rest.lastIndexOf(QLatin1Char(']'));
    if (bracket >= 0)
        rest.remove(0, bracket + 1);
    return reportCodeText(code) + QStringLiteral(", ") + rest;
}

QString macText(const QByteArray &mac)
{
    QStringList parts;
    // The cast keeps bytes from 0x80 up from turning into negative numbers. Bytes 02 00 AB become
    // "2:0:AB".
    for (char c : mac)
        parts.append(QString::number(quint8(c), 16).toUpper());
    return parts.join(QLatin1Char(':'));
}

void applyLongName(Device &device, const QString &longName)
{
    // "Desk   #$Hall" gives long name "Desk" and location "Hall"; text after a second "#$" is
    // dropped. Without the separator the location is left alone, so a listed device keeps the one
    // it had.
    if (longName.contains(LocationSeparator)) {
        const QStringList pieces = longName.split(LocationSeparator);
        device.setLongname(pieces.value(0).trimmed());
        device.setLocation(pieces.value(1).trimmed());
    } else {
        device.setLongname(longName.trimmed());
    }
}

// Unpacks the status bits from the top down: 0xD2 (1101 0010) gives screen 3, last configuration
// 1, boot mode 0, RDM 1 and UBEA 0.
static void applyStatus1(Device &d, quint8 s)
{
    d.setScreen_stat(quint8((s >> 6) & 0x03));
    d.setLast_conf(quint8((s >> 4) & 0x03));
    d.setBootmode(quint8((s >> 2) & 0x01));
    d.setRDM(quint8((s >> 1) & 0x01));
    d.setUBEA(quint8(s & 0x01));
}

static void applyStatus2(Device &d, quint8 s)
{
    d.setWebconf(quint8(s & 0x01));
    // The text comes from bit 1 and the DHCP field below from bit 2, so the two can differ: 0x04
    // gives "manual" with DHCP 1.
    d.setIPconfig((s & 0x02) ? QStringLiteral("DHCP") : QStringLiteral("manual"));
    d.setDHCP(quint8((s >> 2) & 0x01));
    d.setArtnet3(quint8((s >> 3) & 0x01));
}

std::unique_ptr<Device> newDevice(const ArtPollReply &r)
{
    auto d = std::make_unique<Device>();
    d->setIP(r.ipText);
    d->setFirmware_vers(firmwareVersion(r.versionHi, r.versionLo));
    d->setProduct_type(OemProductTable::productType(r.oemHi, r.oem));
    applyStatus1(*d, r.status1);
    // Both bytes must match; for another maker the field keeps the device's default.
    if (r.estaLo == MakerEstaLo && r.estaHi == MakerEstaHi)
        d->setESTA(MakerEsta);
    d->setShortname(r.shortName);
    applyLongName(*d, r.longName);
    d->setReport(r.report);
    d->setPort_cnt(r.numPortsLo);
    d->setRevision(r.revision);
    d->setDevicetype(styleText(r.style));
    d->setMAC(r.mac);
    // A short reply without Status2 leaves those fields at their defaults.
    if (r.status2)
        applyStatus2(*d, *r.status2);
    return d;
}

void applyKnown(Device &device, const ArtPollReply &r)
{
    device.setFirmware_vers(firmwareVersion(r.versionHi, r.versionLo));
    const QString old = device.getShortname();
    // The key has to be taken before the new short name is set. A label that is already there
    // stays, so after several renames the first recorded key survives.
    if (!old.isEmpty() && old != r.shortName && device.getTree_label().isEmpty())
        device.setTree_label(device.treeKey());
    device.setShortname(r.shortName);
    applyLongName(device, r.longName);
    device.setReply_type(Discovery::typeString(Discovery::Kind::ArtReply));
}

void mergeInto(Device &d, const Device &f)
{
    // Unlike applyKnown(), this records the key whether or not the short name changes, and it must
    // do so before the names below are overwritten.
    if (d.getTree_label().isEmpty())
        d.setTree_label(d.treeKey());
    d.setLongname(f.getLongname());
    d.setShortname(f.getShortname());
    // Copied even when the fresh reply carried no location, in which case the fresh device's
    // default replaces the listed one.
    d.setLocation(f.getLocation());
    d.setIP(f.getIP());
    d.setPort(f.getPort());
    d.setFirmware_vers(f.getFirmware_vers());
    d.setProduct_type(f.getProduct_type());
    d.setLast_conf(f.getLast_conf());
    d.setScreen_stat(f.getScreen_stat());
    d.setBootmode(f.getBootmode());
    d.setRDM(f.getRDM());
    d.setUBEA(f.getUBEA());
    d.setArtnet3(f.getArtnet3());
    d.setWebconf(f.getWebconf());
    d.setDHCP(f.getDHCP());
    d.setIPconfig(f.getIPconfig());
    d.setESTA(f.getESTA());
    d.setDevicetype(f.getDevicetype());
    d.setReport(f.getReport());
    d.setPort_cnt(f.getPort_cnt());
    d.setRevision(f.getRevision());
    d.setReply_type(Discovery::typeString(Discovery::Kind::ArtReply));
}

bool isDiagnosticTool(const Device &d)
{
    return d.getDevicetype() == DiagnosticToolStyle;
}

bool isUsableMac(const QString &mac)
{
    return DeviceKey::isUsableMac(mac);
}

} // namespace ArtPollReplyDecoder
