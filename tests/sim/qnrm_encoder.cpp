/*
 * Builds the reply in which a simulated device reports its ports: an 18-byte head, then one
 * fixed-size record per port. encode picks the record form by product and layout, and the record
 * writers turn a port's mode into two flag bytes and its timing texts into values with unit codes.
 * They write at fixed offsets, so encode makes the buffer at full length first.
 */
#include "qnrm_encoder.h"

#include "simbytes.h"

namespace SimQnrm {

namespace {

using SimBytes::put16;
using SimBytes::put32;
using SimBytes::put8;

struct Timing
{
    int value = 0;
    int unit = 0;
};

// Splits a text at its first space: "12 ms" gives 12 and unit 1. An unknown or absent unit ends as
// unit 0, and a number that can't be read counts as 0.
Timing timing(const QString &text, Product product)
{
    const QString number = text.section(QLatin1Char(' '), 0, 0);
    const QString unit = text.section(QLatin1Char(' '), 1);
    const qint64 n = number.toLongLong();
    if (unit == QLatin1String("ms"))
        return {int(n), 1};
    if (unit == QLatin1String("s"))
        return {int(n), 2};
    if (unit == QStringLiteral("*10\u00b5s"))
        return {int(n), 3};
    // The value field has 16 bits, so a longer time goes out in tens of microseconds: 70000
    // becomes 7000 with unit 3, while 65535 stays in unit 0. The division drops the last digit.
    if (unit == QStringLiteral("\u00b5s") && n > 0xFFFF && product != Product::RailMount)
        return {int(n / 10), 3};
    return {int(n), 0};
}

// Mode 1 and 2 live in the first flag byte, 3 and 4 in the second.
void flags(const PortConfig &p, quint8 &first, quint8 &second)
{
    first = 0;
    second = 0;
    switch (p.getPort_Conf()) {
    case 1: first |= 0x01; break;
    case 2: first |= 0x02; break;
    case 3: second |= 0x01; break;
    case 4: second |= 0x02; break;
    default: break;
    }
    if (p.getrdm())
        first |= 0x80;
    if (p.getrdm_disc())
        first |= 0x40;
}

void timings(QByteArray &d, int valueAt, int unitAt, const PortConfig &p, Product product)
{
    const Timing t[4] = {timing(p.getBreak(), product), timing(p.getMAB(), product),
                         timing(p.getMBB(), product), timing(p.getProt_stretch(), product)};
    for (int i = 0; i < 4; ++i) {
        put16(d, valueAt + 2 * i, t[i].value);
        put8(d, unitAt + i, t[i].unit);
    }
}

// Returns exactly `width` bytes, cutting or filling with zeros, so that the table never runs into
// the fields after it.
QByteArray fixed(const QByteArray &bytes, int width)
{
    QByteArray out = bytes.left(width);
    out.append(QByteArray(width - out.size(), '\0'));
    return out;
}

void record40(QByteArray &d, int b, const PortConfig &p, Product product)
{
    quint8 f1, f2;
    flags(p, f1, f2);
    put8(d, b + 0, f1);
    put8(d, b + 1, p.getOut_Timeout());
    put16(d, b + 2, p.getRX_Sub());
    put16(d, b + 4, p.getRX_Uni());
    put16(d, b + 6, p.getMergemode());
    put8(d, b + 8, p.getRX_Mode());
    put8(d, b + 9, p.getDMX_startcode());
    put16(d, b + 10, p.getProt_len());
    timings(d, b + 12, b + 20, p, product);
    put8(d, b + 28, f2);
    put8(d, b + 29, p.getIn_Timeout());
    put16(d, b + 30, p.getTX_Sub());
    put16(d, b + 32, p.getTX_Uni());
    put16(d, b + 34, p.getPriority());
    put8(d, b + 36, p.getTX_Mode());
}

// The 76-byte record and the four-port node's 52-byte record share their
// first 20 bytes; the rest differs in the universe table's width.
void recordLong(QByteArray &d, int b, const PortConfig &p, Product product)
{
    const bool fourPort = product == Product::FourPort;
    const int universes = fourPort ? 8 : 32;
    // Fields behind the universe table count from here: 52 in the 76-byte record, 28 in the
    // 52-byte one. The second flag byte thus lands at 64 or 40.
    const int tail = 20 + universes;
    quint8 f1, f2;
    flags(p, f1, f2);
    put8(d, b + 0, f1);
    put8(d, b + 1, p.getOut_Timeout());
    put8(d, b + 2, p.getRX_Mode());
    put8(d, b + 3, p.getDMX_startcode());
    timings(d, b + 4, b + 12, p, product);
    put16(d, b + 16, p.getProt_len());
    SimBytes::putBytes(d, b + 20, fixed(p.getUniverses(), universes));
    put32(d, tail + b, p.getMergev2());
    put32(d, tail + b + 4, p.getPatchflags());
    put8(d, tail + b + 12, f2);
    put8(d, tail + b + 13, p.getIn_Timeout());
    put8(d, tail + b + 14, p.getTX_Mode());
    // The rail-mount node has no input priority per port: the byte is not used.
    if (product != Product::RailMount)
        put8(d, tail + b + 15, p.getDMXInPriority());
    put16(d, tail + b + 16, p.getTX_Uni());
    put16(d, tail + b + 18, p.getPriority());
}

} // namespace

QByteArray encode(const QList<PortConfig> &ports, int layout, Product product)
{
    // The four-port node has only the long form, whatever layout the caller asks for.
    if (product == Product::FourPort)
        layout = 17;
    const int size = layout == 16 ? 40 : (product == Product::FourPort ? 52 : 76);
    QByteArray d = SimBytes::head(0x5159, 18 + size * int(ports.size()));
    put8(d, 17, layout);
    for (int k = 0; k < ports.size(); ++k) {
        // With 76-byte records the second port starts at 18 + 76 = 94. An empty list leaves just
        // the head.
        const int b = 18 + k * size;
        if (layout == 16)
            record40(d, b, ports.at(k), product);
        else
            recordLong(d, b, ports.at(k), product);
    }
    return d;
}

} // namespace SimQnrm
