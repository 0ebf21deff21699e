#include "ports_decoder.h"

#include <optional>

namespace SimPorts {

namespace {

using SimQnrm::Product;

constexpr int HeaderLength = 16;
constexpr int RecordsAt = 18;
constexpr int ShortRecord = 40;

int u8(const QByteArray &d, int at)
{
    return quint8(d[at]);
}

int s8(const QByteArray &d, int at)
{
    return qint8(d[at]);
}

int u16(const QByteArray &d, int at)
{
    return u8(d, at) << 8 | u8(d, at + 1);
}

qint32 s32(const QByteArray &d, int at)
{
    return qint32(quint32(u16(d, at)) << 16 | quint32(u16(d, at + 2)));
}

// The device keeps a timing as its value and unit ("<n> *10µs" for unit 3,
// qnrm_encoder.h), so its next reply reports them as it took them. Unit 3
// is tens of microseconds on the gateway and the four-port node; the
// rail-mount node has no such unit, and no product knows a code above 3:
// those keep the value the device had.
std::optional<QString> timingText(int value, int unit, Product product)
{
    switch (unit) {
    case 0: return QStringLiteral("%1 \u00b5s").arg(value);
    case 1: return QStringLiteral("%1 ms").arg(value);
    case 2: return QStringLiteral("%1 s").arg(value);
    case 3:
        if (product == Product::RailMount)
            return std::nullopt;
        return QStringLiteral("%1 *10\u00b5s").arg(value);
    default: return std::nullopt;
    }
}

void setTiming(PortConfig &p, void (PortConfig::*setter)(const QString &), int value, int unit, Product product)
{
    if (const auto text = timingText(value, unit, product))
        (p.*setter)(*text);
}

// The four timings: values at `valueAt`, unit codes at `unitAt`.
void timings(PortConfig &p, const QByteArray &d, int valueAt, int unitAt, Product product)
{
    setTiming(p, &PortConfig::setBreak, u16(d, valueAt), u8(d, unitAt), product);
    setTiming(p, &PortConfig::setMAB, u16(d, valueAt + 2), u8(d, unitAt + 1), product);
    setTiming(p, &PortConfig::setMBB, u16(d, valueAt + 4), u8(d, unitAt + 2), product);
    setTiming(p, &PortConfig::setProt_stretch, u16(d, valueAt + 6), u8(d, unitAt + 3), product);
}

// Mode and RDM from the two flag bytes: the output byte sets modes 1 and 2,
// the input byte modes 3 and 4, the later bit winning; RDM is bit 7 of
// either byte, RDM discovery bit 6 of the first.
void flags(PortConfig &p, int first, int second)
{
    int conf = 0;
    if (first & 0x01)
        conf = 1;
    if (first & 0x02)
        conf = 2;
    if (second & 0x01)
        conf = 3;
    if (second & 0x02)
        conf = 4;
    p.setPort_Conf(quint8(conf));
    p.setrdm(((first | second) & 0x80) ? 1 : 0);
    p.setrdm_disc((first & 0x40) ? 1 : 0);
}

void shortRecord(PortConfig &p, const QByteArray &d, int b, Product product)
{
    flags(p, u8(d, b), u8(d, b + 28));
    p.setOut_Timeout(s8(d, b + 1));
    p.setRX_Sub(u16(d, b + 2));
    p.setRX_Uni(u16(d, b + 4));
    p.setMergemode(quint16(u16(d, b + 6)));
    p.setRX_Mode(quint8(u8(d, b + 8)));
    p.setDMX_startcode(quint8(u8(d, b + 9)));
    p.setProt_len(u16(d, b + 10));
    timings(p, d, b + 12, b + 20, product);
    p.setIn_Timeout(s8(d, b + 29));
    p.setTX_Sub(u16(d, b + 30));
    p.setTX_Uni(u16(d, b + 32));
    p.setPriority(quint16(u16(d, b + 34)));
    p.setTX_Mode(quint8(u8(d, b + 36)));
}

// n universe bytes from offset 20; the fields after them move with n.
void longRecord(PortConfig &p, const QByteArray &d, int b, int n, Product product)
{
    flags(p, u8(d, b), u8(d, b + 32 + n));
    p.setOut_Timeout(s8(d, b + 1));
    p.setRX_Mode(quint8(u8(d, b + 2)));
    p.setDMX_startcode(quint8(u8(d, b + 3)));
    timings(p, d, b + 4, b + 12, product);
    p.setProt_len(u16(d, b + 16));
    p.setUniverses(d.mid(b + 20, n));
    p.setMergev2(s32(d, b + 20 + n));
    p.setPatchflags(s32(d, b + 24 + n));
    p.setIn_Timeout(s8(d, b + 33 + n));
    p.setTX_Mode(quint8(u8(d, b + 34 + n)));
    // The rail-mount node has no input priority per port.
    if (product != Product::RailMount)
        p.setDMXInPriority(quint8(u8(d, b + 35 + n)));
    p.setTX_Uni(u16(d, b + 36 + n));
    p.setPriority(quint16(u16(d, b + 38 + n)));
}

} // namespace

bool apply(const QByteArray &d, quint16 oem, int layout, Product product, QList<PortConfig> &ports,
           Received *received)
{
    if (d.size() < HeaderLength || !d.startsWith(QByteArray("Art-Net", 8)) || u8(d, 8) != (OpPorts & 0xFF)
        || u8(d, 9) != (OpPorts >> 8) || u16(d, 14) != oem)
        return false;
    Received r;
    r.oem = oem;
    if (d.size() == HeaderLength) {
        if (received)
            *received = r;
        return true; // the header alone changes nothing
    }
    if (d.size() < RecordsAt)
        return false;
    const bool longRecords = product == Product::FourPort || layout == 17;
    const int wanted = longRecords ? 0x11 : 0x10;
    const int universes = product == Product::FourPort ? 8 : 32;
    const int size = longRecords ? 44 + universes : ShortRecord;
    r.layout = u16(d, 16);
    const int count = int(ports.size());
    if (r.layout != wanted || count == 0 || d.size() != RecordsAt + count * size)
        return false;
    for (int k = 0; k < count; ++k) {
        const int b = RecordsAt + k * size;
        if (longRecords)
            longRecord(ports[k], d, b, universes, product);
        else
            shortRecord(ports[k], d, b, product);
    }
    r.records = count;
    if (received)
        *received = r;
    return true;
}

} // namespace SimPorts
