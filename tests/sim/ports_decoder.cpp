#include "ports_decoder.h"

namespace SimPorts {

namespace {

int u8(const QByteArray &d, int at)
{
    return quint8(d[at]);
}

int u16(const QByteArray &d, int at)
{
    return u8(d, at) << 8 | u8(d, at + 1);
}

qint32 u32(const QByteArray &d, int at)
{
    return qint32(quint32(u16(d, at)) << 16 | quint32(u16(d, at + 2)));
}

// The device keeps a timing as the text it would show.
QString timingText(int value, int unit)
{
    switch (unit) {
    case 1: return QStringLiteral("%1 ms").arg(value);
    case 2: return QStringLiteral("%1 s").arg(value);
    case 3: return QStringLiteral("%1 \u00b5s").arg(value * 10);
    default: return QStringLiteral("%1 \u00b5s").arg(value);
    }
}

void outputFlags(PortConfig &p, int f)
{
    p.setrdm((f & 0x80) ? 1 : 0);
    p.setrdm_disc((f & 0x40) ? 1 : 0);
    if (f & 0x01)
        p.setPort_Conf(1);
    else if (f & 0x02)
        p.setPort_Conf(2);
}

void inputFlags(PortConfig &p, int f)
{
    if (f & 0x01)
        p.setPort_Conf(3);
    else if (f & 0x02)
        p.setPort_Conf(4);
}

} // namespace

bool apply(const QByteArray &d, quint16 oem, int count, QList<PortConfig> &ports, Received *received)
{
    if (d.size() < 16 || !d.startsWith(QByteArray("Art-Net", 8)) || u8(d, 8) != (OpPorts & 0xFF)
        || u8(d, 9) != (OpPorts >> 8) || u16(d, 14) != oem)
        return false;
    Received r;
    r.oem = oem;
    if (d.size() == 16) {
        if (received)
            *received = r;
        return true; // the header alone changes nothing
    }
    if (d.size() < 18 || count <= 0)
        return false;
    r.layout = u16(d, 16);
    const int body = int(d.size()) - 18;
    if (body % count != 0)
        return false;
    const int size = body / count;
    if ((r.layout == 0x10 && size != 40) || (r.layout == 0x11 && size < 44) || (r.layout != 0x10 && r.layout != 0x11))
        return false;
    QList<PortConfig> out;
    for (int k = 0; k < count; ++k) {
        const int b = 18 + k * size;
        PortConfig p = k < ports.size() ? ports.at(k) : PortConfig();
        p.setPort_Conf(0);
        if (r.layout == 0x10) {
            outputFlags(p, u8(d, b));
            p.setOut_Timeout(u8(d, b + 1));
            p.setRX_Sub(u16(d, b + 2));
            p.setRX_Uni(u16(d, b + 4));
            p.setMergemode(quint16(u16(d, b + 6)));
            p.setRX_Mode(quint8(u8(d, b + 8)));
            p.setDMX_startcode(quint8(u8(d, b + 9)));
            p.setProt_len(u16(d, b + 10));
            p.setBreak(timingText(u16(d, b + 12), u8(d, b + 20)));
            p.setMAB(timingText(u16(d, b + 14), u8(d, b + 21)));
            p.setMBB(timingText(u16(d, b + 16), u8(d, b + 22)));
            p.setProt_stretch(timingText(u16(d, b + 18), u8(d, b + 23)));
            inputFlags(p, u8(d, b + 28));
            p.setIn_Timeout(u8(d, b + 29));
            p.setTX_Sub(u16(d, b + 30));
            p.setTX_Uni(u16(d, b + 32));
            p.setPriority(quint16(u16(d, b + 34)));
            p.setTX_Mode(quint8(u8(d, b + 36)));
        } else {
            const int n = size - 44;
            outputFlags(p, u8(d, b));
            p.setOut_Timeout(u8(d, b + 1));
            p.setRX_Mode(quint8(u8(d, b + 2)));
            p.setDMX_startcode(quint8(u8(d, b + 3)));
            p.setBreak(timingText(u16(d, b + 4), u8(d, b + 12)));
            p.setMAB(timingText(u16(d, b + 6), u8(d, b + 13)));
            p.setMBB(timingText(u16(d, b + 8), u8(d, b + 14)));
            p.setProt_stretch(timingText(u16(d, b + 10), u8(d, b + 15)));
            p.setProt_len(u16(d, b + 16));
            p.setUniverses(d.mid(b + 20, n));
            p.setMergev2(u32(d, b + 20 + n));
            p.setPatchflags(u32(d, b + 24 + n));
            inputFlags(p, u8(d, b + 32 + n));
            p.setIn_Timeout(u8(d, b + 33 + n));
            p.setTX_Mode(quint8(u8(d, b + 34 + n)));
            p.setDMXInPriority(quint8(u8(d, b + 35 + n)));
            p.setTX_Uni(u16(d, b + 36 + n));
            p.setPriority(quint16(u16(d, b + 38 + n)));
        }
        out.append(p);
    }
    ports = out;
    r.records = count;
    if (received)
        *received = r;
    return true;
}

} // namespace SimPorts
