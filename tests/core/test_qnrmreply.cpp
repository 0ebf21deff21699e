/*
 * Checks that QnrmReply::decode copies a binary port reply into a device's PortConfig entries.
 * Each test builds a device, fills its ports with marker values, pokes bytes into a datagram at
 * offsets worked out by the helpers below, decodes it and reads the same ports back. The offsets
 * depend on both the device kind and the layout number in byte 17, so the helpers take both.
 * Rejected replies are checked by comparing the device with a clone taken before decoding, which
 * shows that nothing else was touched.
 */
#include "devicehelpers.h"
#include "replybytes.h"

#include "model/wire/qnrmreply.h"

#include <QtTest>

#include <memory>

using namespace ReplyBytes;

namespace {

// The leading space is part of the expected text, so 200 with this suffix reads as "200", a space
// and the unit. The escape is the micro sign U+00B5; the similar Greek letter mu would not compare
// equal.
const QString Micro = QStringLiteral(" \u00b5s");

// A listed device of the kind named, with the product text discovery gives
// it; the gateway runs firmware whose records are decoded.
std::unique_ptr<Device> makeDevice(const QString &kind)
{
    // The class and the product text have to agree before decode accepts a device, which is why
    // both are set here. The productClass rows cover the mismatched pairs.
    if (kind == QLatin1String("QuennicRM")) {
        auto d = std::make_unique<QuennicRM>();
        d->setProduct_type(QStringLiteral("OemZunTrelvonet"));
        return d;
    }
    if (kind == QLatin1String("Brontel")) {
        auto d = std::make_unique<Brontel>();
        d->setProduct_type(QStringLiteral("OemQuvBrontel"));
        DeviceInfo info = d->getDeviceInfo();
        info.setDOS_ver(QStringLiteral("rtems 4.11"));
        d->setDeviceInfo(info);
        // This lies above the firmware range in which the gateway's stretch time is given in
        // frames, so tests that keep it see ordinary time units. gatewayFps overrides it.
        d->setFirmware_vers(3.38f);
        return d;
    }
    if (kind == QLatin1String("Quennic3")) {
        auto d = std::make_unique<Quennic3>();
        d->setProduct_type(QStringLiteral("OemQuennic"));
        return d;
    }
    // An unknown kind gives null, for which ports() returns an empty list. A misspelt kind in a
    // data row therefore fails at the first at() call.
    return nullptr;
}

// Returns the device's own entries, not copies. Several tests fetch a pointer before decode and
// read it afterwards, so they rely on decode updating entries in place and on the device outliving
// the list.
QList<PortConfig *> ports(Device *d)
{
    if (auto *rm = qobject_cast<QuennicRM *>(d))
        return rm->getPortConfig();
    if (auto *gw = qobject_cast<Brontel *>(d))
        return gw->getPortConfig();
    if (auto *q3 = qobject_cast<Quennic3 *>(d))
        return q3->getPortConfig();
    return {};
}

// The four-port device has one record size whatever the layout. For the others any layout except
// 16 counts as 17, so callers with an unknown layout number get the larger record.
int recordSize(const QString &kind, int layout)
{
    if (kind == QLatin1String("Quennic3"))
        return QnrmReply::FourPortRecordSize;
    return layout == 16 ? QnrmReply::Layout16RecordSize : QnrmReply::Layout17RecordSize;
}

// Length with every record complete: 658 bytes for layout 16, 1234 for layout 17 and 226 for the
// four-port device. The shortest accepted lengths are 655, 1230 and 222, because the unused tail
// of the last record may be absent.
int fullLength(const QString &kind, int layout)
{
    if (kind == QLatin1String("Quennic3"))
        return 18 + 4 * 52;
    // The 18 bytes are the header, whose last byte, at offset 17, is the layout number. Records
    // follow it without gaps.
    return 18 + 16 * recordSize(kind, layout);
}

QByteArray reply(int layout, int length)
{
    QByteArray d = datagram(QnrmReply::OpCode, length);
    // Lets a test ask for a datagram too short to hold a layout byte, such as the 17-byte and
    // empty rows of lengths().
    if (length > 17)
        put8(d, 17, layout);
    return d;
}

// Start of record k, counted from 0. For example, record 5 in layout 16 starts at 18 + 5 * 40 =
// 218, and record 3 of the four-port device at 18 + 3 * 52 = 174.
int recordBase(const QString &kind, int layout, int k)
{
    return 18 + k * recordSize(kind, layout);
}

// Offsets of the flag bytes and timing fields per layout.
struct Offsets
{
    // All of these count from the start of a record, not of the datagram, so add recordBase()
    // first. The value fields are two bytes wide and the unit fields one.
    int flag1, flag2, breakValue, breakUnit, stretchValue, stretchUnit;
};

Offsets offsets(const QString &kind, int layout)
{
    // The layout is tested before the kind, so the four-port offsets are reached only with another
    // layout number. The callers pass 17 for Quennic3.
    if (layout == 16)
        return {0, 28, 12, 20, 18, 23};
    if (kind == QLatin1String("Quennic3"))
        return {0, 40, 4, 12, 10, 15};
    // Timing fields sit at the same places as in the four-port record. The second flag byte comes
    // 24 bytes later because this record holds 32 bytes of universes where the four-port one holds
    // 8.
    return {0, 64, 4, 12, 10, 15};
}

} // namespace

// Qt Test runs the private slots and takes the rows for a slot from the one with the same name
// plus _data, so the two must be renamed together. Each test makes its own device and leaves no
// state behind for the next.
class TestQnrmReply : public QObject
{
    Q_OBJECT
private slots:
    void flags_data();
    void flags();
    void timing_data();
    void timing();
    void gatewayFps_data();
    void gatewayFps();
    void layout16Record();
    void layout17Record_data();
    void layout17Record();
    void fourPortRecord();
    void lengths_data();
    void lengths();
    void productClass_data();
    void productClass();
    void shortPortList();
};

void TestQnrmReply::flags_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("flag1");
    QTest::addColumn<int>("flag2");
    QTest::addColumn<int>("rdm");
    QTest::addColumn<int>("rdmDisc");
    QTest::addColumn<int>("portConf");

    // One entry for each record shape, since the second flag byte sits at 28, 64 or 40. Every flag
    // row below is repeated for all three.
    const struct { const char *kind; int layout; } layouts[] = {
        {"QuennicRM", 16}, {"Brontel", 17}, {"Quennic3", 17},
    };
    for (const auto &l : layouts) {
        auto row = [&](const char *name, int f1, int f2, int rdm, int disc, int conf) {
            // The column order here must match the addColumn calls, and so must the types, hence
            // the conversion of the kind to QString.
            QTest::addRow("%s/%d %s", l.kind, l.layout, name)
                << QString::fromLatin1(l.kind) << l.layout << f1 << f2 << rdm << disc << conf;
        };
        // Bit 7 of either byte means rdm and bit 6 of the first means discovery. The port setting
        // comes from the low bits: first byte bit 0 gives 1 and bit 1 gives 2, second byte bit 0
        // gives 3 and bit 1 gives 4. The highest one set wins, so 0x81 with 0x02 gives rdm 1 and
        // setting 4, although bit 0 of the first byte asks for 1.
        row("rdm, output 2", 0x81, 0x02, 1, 0, 4);
        row("discovery only", 0x40, 0x00, 0, 1, 0);
        row("rdm from second byte", 0x00, 0x80, 1, 0, 0);
        row("first bit 0", 0x01, 0x00, 0, 0, 1);
        row("first bits 0,1", 0x03, 0x00, 0, 0, 2);
        row("second bit 0", 0x02, 0x01, 0, 0, 3);
        row("second bits 0,1", 0x01, 0x03, 0, 0, 4);
    }
}

void TestQnrmReply::flags()
{
    QFETCH(QString, kind);
    QFETCH(int, layout);
    QFETCH(int, flag1);
    QFETCH(int, flag2);

    auto d = makeDevice(kind);
    // Start from the opposite so every flag must be written.
    for (PortConfig *p : ports(d.get())) {
        p->setrdm(1);
        p->setrdm_disc(1);
        // No row expects 9, so an entry that decode leaves alone fails even where the expected
        // setting is 0.
        p->setPort_Conf(9);
    }
    QByteArray bytes = reply(layout, fullLength(kind, layout));
    const Offsets o = offsets(kind, layout);
    // Record 1 rather than 0, so that a wrong record size shows up. In layout 16 it starts at 58,
    // which puts the second flag byte at 86.
    const int base = recordBase(kind, layout, 1);
    put8(bytes, base + o.flag1, flag1);
    put8(bytes, base + o.flag2, flag2);
    QnrmReply::decode(bytes, d.get());

    const PortConfig *p = ports(d.get()).at(1);
    QTEST(int(p->getrdm()), "rdm");
    QTEST(int(p->getrdm_disc()), "rdmDisc");
    QTEST(int(p->getPort_Conf()), "portConf");
}

void TestQnrmReply::timing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("expected"); // empty: unchanged

    // Units 0, 1 and 2 are microseconds, milliseconds and seconds. The explicit QString matters
    // when string concatenation is built with QStringBuilder, whose result type would not match
    // the column.
    QTest::newRow("rm 200 us") << "QuennicRM" << 16 << 0x00C8 << 0 << QString(QStringLiteral("200") + Micro);
    QTest::newRow("rm 1 ms") << "QuennicRM" << 17 << 1 << 1 << "1 ms";
    QTest::newRow("rm 5 s") << "QuennicRM" << 16 << 5 << 2 << "5 s";
    // Unit 3 counts tens of microseconds, so 12 becomes 120, but only for the gateway and the
    // four-port device. The rail-mount device treats it like an unknown unit and keeps its old
    // text.
    QTest::newRow("rm tens of us") << "QuennicRM" << 16 << 12 << 3 << QString();
    QTest::newRow("gateway tens of us") << "Brontel" << 16 << 12 << 3 << QString(QStringLiteral("120") + Micro);
    QTest::newRow("four-port tens of us") << "Quennic3" << 17 << 12 << 3 << QString(QStringLiteral("120") + Micro);
    QTest::newRow("rm unit 4") << "QuennicRM" << 17 << 7 << 4 << QString();
    QTest::newRow("gateway unit 255") << "Brontel" << 17 << 7 << 255 << QString();
    // The largest 16-bit value guards against reading the field as signed, which would give -1.
    QTest::newRow("four-port 65535 us") << "Quennic3" << 17 << 65535 << 0 << QString(QStringLiteral("65535") + Micro);
}

void TestQnrmReply::timing()
{
    QFETCH(QString, kind);
    QFETCH(int, layout);
    QFETCH(int, value);
    QFETCH(int, unit);
    QFETCH(QString, expected);

    auto d = makeDevice(kind);
    // Text that decode never produces, so an unchanged field can be told from one that was
    // written.
    const QString before = QStringLiteral("before");
    for (PortConfig *p : ports(d.get())) {
        p->setBreak(before);
        p->setProt_stretch(before);
    }
    QByteArray bytes = reply(layout, fullLength(kind, layout));
    const Offsets o = offsets(kind, layout);
    const int base = recordBase(kind, layout, 2);
    // Break and stretch get the same value and unit, so one row checks both fields. For the
    // four-port device record 2 starts at 122, with the break value at 126 and its unit at 134.
    put16(bytes, base + o.breakValue, value);
    put8(bytes, base + o.breakUnit, unit);
    put16(bytes, base + o.stretchValue, value);
    put8(bytes, base + o.stretchUnit, unit);
    QnrmReply::decode(bytes, d.get());

    const PortConfig *p = ports(d.get()).at(2);
    const QString want = expected.isEmpty() ? before : expected;
    QCOMPARE(p->getBreak(), want);
    QCOMPARE(p->getProt_stretch(), want);
}

void TestQnrmReply::gatewayFps_data()
{
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("software");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("expected");

    // Frames apply only when all conditions hold: firmware strictly above 2.05 and strictly below
    // 3.0, software text containing Brontel2 or Brontel3 in that case, and the 76-byte layout.
    // Each row expecting microseconds breaks just one of them.
    const QString fps = QStringLiteral("40 fps");
    const QString us = QStringLiteral("40") + Micro;
    QTest::newRow("2.5 Brontel3 76-byte") << 2.5f << "Brontel3 V2.50" << 17 << fps;
    QTest::newRow("2.5 Brontel2 76-byte") << 2.5f << "Brontel2" << 17 << fps;
    QTest::newRow("2.06 just above") << 2.06f << "Brontel3" << 17 << fps;
    QTest::newRow("2.05 not above") << 2.05f << "Brontel3" << 17 << us;
    QTest::newRow("3.0 not below") << 3.0f << "Brontel3" << 17 << us;
    QTest::newRow("40-byte layout") << 2.5f << "Brontel3" << 16 << us;
    QTest::newRow("other software") << 2.5f << "Brontel4" << 17 << us;
    QTest::newRow("case-sensitive") << 2.5f << "brontel3" << 17 << us;
}

void TestQnrmReply::gatewayFps()
{
    QFETCH(float, firmware);
    QFETCH(QString, software);
    QFETCH(int, layout);

    auto d = makeDevice(QStringLiteral("Brontel"));
    d->setFirmware_vers(firmware);
    auto *gw = static_cast<Brontel *>(d.get());
    // Read, change and write back, so that the DOS version set by makeDevice survives. Without it
    // a gateway with Brontel3 software would have its records ignored and every row would fail.
    DeviceInfo info = gw->getDeviceInfo();
    info.setSoftware_ver(software);
    gw->setDeviceInfo(info);

    QByteArray bytes = reply(layout, fullLength(QStringLiteral("Brontel"), layout));
    const Offsets o = offsets(QStringLiteral("Brontel"), layout);
    for (int k = 0; k < 16; ++k) {
        put16(bytes, recordBase(QStringLiteral("Brontel"), layout, k) + o.stretchValue, 40);
        put16(bytes, recordBase(QStringLiteral("Brontel"), layout, k) + o.breakValue, 40);
    }
    QnrmReply::decode(bytes, d.get());

    // The last port is checked, so the rule has to hold for the whole list and not just the first
    // record. The unit bytes stay 0, which is why the other outcome is 40 microseconds.
    const PortConfig *p = gw->getPortConfig().at(15);
    QTEST(p->getProt_stretch(), "expected");
    // Only the stretch time is ever counted in frames.
    QCOMPARE(p->getBreak(), QString(QStringLiteral("40") + Micro));
}

void TestQnrmReply::layout16Record()
{
    auto d = makeDevice(QStringLiteral("QuennicRM"));
    PortConfig *p = ports(d.get()).at(5);
    // Non-zero markers for fields that layout 16 lacks. If decode cleared them or read them from
    // the wrong layout, the comparisons at the end would fail.
    p->setUniverses(QByteArray::fromHex("0102"));
    p->setMergev2(77);
    p->setPatchflags(88);
    p->setDMXInPriority(9);
    p->setState(QByteArray(100, char(3)));

    QByteArray bytes = reply(16, QnrmReply::Layout16MinLength);
    const int b = recordBase(QStringLiteral("QuennicRM"), 16, 5);
    // Timeouts are signed bytes, so 0xFF must come back as -1 and 0x80 below as -128. The 16-bit
    // universe fields are unsigned: 0xFEDC has to stay positive.
    put8(bytes, b + 1, 0xFF);       // Out_Timeout
    put16(bytes, b + 2, 0x0102);    // RX_Sub
    put16(bytes, b + 4, 0xFEDC);    // RX_Uni
    put16(bytes, b + 6, 0x8001);    // Mergemode
    put8(bytes, b + 8, 0xAB);       // RX_Mode
    put8(bytes, b + 9, 0xCC);       // DMX_startcode
    put16(bytes, b + 10, 300);      // Prot_len
    put16(bytes, b + 14, 24);       // MAB value
    put8(bytes, b + 21, 1);         // MAB unit
    put16(bytes, b + 16, 2);        // MBB value
    put8(bytes, b + 22, 2);         // MBB unit
    put8(bytes, b + 29, 0x80);      // In_Timeout
    put16(bytes, b + 30, 0x0304);   // TX_Sub
    put16(bytes, b + 32, 0x1234);   // TX_Uni
    put16(bytes, b + 34, 0xFFFF);   // Priority
    put8(bytes, b + 36, 0x5A);      // TX_Mode
    QnrmReply::decode(bytes, d.get());

    QCOMPARE(p->getOut_Timeout(), -1);
    QCOMPARE(p->getRX_Sub(), 0x0102);
    QCOMPARE(p->getRX_Uni(), 0xFEDC);
    QCOMPARE(p->getMergemode(), quint16(0x8001));
    QCOMPARE(p->getRX_Mode(), quint8(0xAB));
    QCOMPARE(p->getDMX_startcode(), quint8(0xCC));
    QCOMPARE(p->getProt_len(), 300);
    // The break bytes were never set, and a zero value with unit 0 is still written as text
    // instead of being left out.
    QCOMPARE(p->getBreak(), QString(QStringLiteral("0") + Micro));
    QCOMPARE(p->getMAB(), QStringLiteral("24 ms"));
    QCOMPARE(p->getMBB(), QStringLiteral("2 s"));
    QCOMPARE(p->getIn_Timeout(), -128);
    QCOMPARE(p->getTX_Sub(), 0x0304);
    QCOMPARE(p->getTX_Uni(), 0x1234);
    QCOMPARE(p->getPriority(), quint16(0xFFFF));
    QCOMPARE(p->getTX_Mode(), quint8(0x5A));
    // Fields the 40-byte layout does not carry.
    QCOMPARE(p->getUniverses(), QByteArray::fromHex("0102"));
    QCOMPARE(p->getMergev2(), 77);
    QCOMPARE(p->getPatchflags(), 88);
    QCOMPARE(p->getDMXInPriority(), quint8(9));
    QCOMPARE(p->getState(), QByteArray(100, char(3)));
    QCOMPARE(d->getReply_type(), QStringLiteral("QUV-QNRMReply"));
    // Its neighbours got their own (zero) records.
    QCOMPARE(ports(d.get()).at(4)->getRX_Uni(), 0);
    QCOMPARE(ports(d.get()).at(6)->getTX_Uni(), 0);
}

void TestQnrmReply::layout17Record_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("dmxInPriority");
    // Both rows send 0xC8 in the priority byte. The rail-mount device must ignore it and keep the
    // 9 set beforehand, while the gateway takes 200.
    QTest::newRow("rail-mount keeps DMXInPriority") << "QuennicRM" << 9;
    QTest::newRow("gateway reads DMXInPriority") << "Brontel" << 0xC8;
}

void TestQnrmReply::layout17Record()
{
    QFETCH(QString, kind);
    auto d = makeDevice(kind);
    PortConfig *p = ports(d.get()).at(15);
    p->setRX_Sub(11);
    p->setRX_Uni(12);
    p->setTX_Sub(13);
    p->setMergemode(14);
    p->setDMXInPriority(9);

    // The shortest accepted length ends right after Priority in the last record: 18 + 15 * 76 + 72
    // = 1230. Using port 15 therefore tests reading up to the very last byte.
    QByteArray bytes = reply(17, QnrmReply::Layout17MinLength);
    const int b = recordBase(kind, 17, 15);
    // Bytes 1 to 32 are all different, so a shifted or shortened copy shows. They fill offsets 20
    // to 51, directly before Mergev2.
    QByteArray universes;
    for (int i = 0; i < 32; ++i)
        universes.append(char(i + 1));
    put8(bytes, b + 1, 0x05);             // Out_Timeout
    put8(bytes, b + 2, 3);                // RX_Mode
    put8(bytes, b + 3, 0xDD);             // DMX_startcode
    put16(bytes, b + 6, 30);              // MAB value, unit 0
    put16(bytes, b + 16, 0x0201);         // Prot_len
    putBytes(bytes, b + 20, universes);
    put32(bytes, b + 52, -2);             // Mergev2
    put32(bytes, b + 56, 0x7FFFFFFF);     // Patchflags
    put8(bytes, b + 65, 0x7F);            // In_Timeout
    put8(bytes, b + 66, 2);               // TX_Mode
    put8(bytes, b + 67, 0xC8);            // DMXInPriority
    put16(bytes, b + 68, 0x7FFF);         // TX_Uni
    put16(bytes, b + 70, 200);            // Priority
    QnrmReply::decode(bytes, d.get());

    QCOMPARE(p->getOut_Timeout(), 5);
    QCOMPARE(p->getRX_Mode(), quint8(3));
    QCOMPARE(p->getDMX_startcode(), quint8(0xDD));
    QCOMPARE(p->getMAB(), QString(QStringLiteral("30") + Micro));
    QCOMPARE(p->getProt_len(), 0x0201);
    QCOMPARE(p->getUniverses(), universes);
    QCOMPARE(p->getMergev2(), -2);
    QCOMPARE(p->getPatchflags(), 0x7FFFFFFF);
    QCOMPARE(p->getIn_Timeout(), 127);
    QCOMPARE(p->getTX_Mode(), quint8(2));
    QTEST(int(p->getDMXInPriority()), "dmxInPriority");
    QCOMPARE(p->getTX_Uni(), 0x7FFF);
    QCOMPARE(p->getPriority(), quint16(200));
    // Fields the 76-byte layout does not carry.
    QCOMPARE(p->getRX_Sub(), 11);
    QCOMPARE(p->getRX_Uni(), 12);
    QCOMPARE(p->getTX_Sub(), 13);
    QCOMPARE(p->getMergemode(), quint16(14));
}

void TestQnrmReply::fourPortRecord()
{
    auto d = makeDevice(QStringLiteral("Quennic3"));
    // The last of the four ports, starting at 174. Priority ends 48 bytes later, at the minimum
    // length of 222.
    PortConfig *p = ports(d.get()).at(3);
    p->setRX_Uni(12);
    p->setProt_stretch(QStringLiteral("before"));

    QByteArray bytes = reply(17, QnrmReply::FourPortMinLength);
    const int b = recordBase(QStringLiteral("Quennic3"), 17, 3);
    put8(bytes, b + 0, 0x80);
    put8(bytes, b + 3, 0x17);               // DMX_startcode
    put16(bytes, b + 10, 25);               // Prot_stretch value, unit 0
    put16(bytes, b + 16, 24);               // Prot_len
    // Eight bytes, two for each of four ports, ending where Mergev2 begins at offset 28. Reading
    // the 32 bytes of the larger layout would run into the fields after it.
    putBytes(bytes, b + 20, QByteArray::fromHex("0001000200030004"));
    put32(bytes, b + 28, 0x10000);          // Mergev2
    put32(bytes, b + 32, 6);                // Patchflags
    // With the first byte at 0x80 this gives rdm 1 and port setting 3.
    put8(bytes, b + 40, 0x01);              // second flag byte
    put8(bytes, b + 41, 0xFE);              // In_Timeout
    put8(bytes, b + 42, 1);                 // TX_Mode
    put8(bytes, b + 43, 100);               // DMXInPriority
    put16(bytes, b + 44, 513);              // TX_Uni
    put16(bytes, b + 46, 50);               // Priority
    QnrmReply::decode(bytes, d.get());

    QCOMPARE(p->getrdm(), quint8(1));
    QCOMPARE(p->getPort_Conf(), quint8(3));
    QCOMPARE(p->getDMX_startcode(), quint8(0x17));
    // Unit 0 of the stretch time reads as microseconds, as everywhere else.
    QCOMPARE(p->getProt_stretch(), QString(QStringLiteral("25") + Micro));
    QCOMPARE(p->getProt_len(), 24);
    QCOMPARE(p->getUniverses(), QByteArray::fromHex("0001000200030004"));
    QCOMPARE(p->getMergev2(), 0x10000);
    QCOMPARE(p->getPatchflags(), 6);
    QCOMPARE(p->getIn_Timeout(), -2);
    QCOMPARE(p->getTX_Mode(), quint8(1));
    QCOMPARE(p->getDMXInPriority(), quint8(100));
    QCOMPARE(p->getTX_Uni(), 513);
    QCOMPARE(p->getPriority(), quint16(50));
    QCOMPARE(p->getRX_Uni(), 12);
    QCOMPARE(d->getReply_type(), QStringLiteral("QUV-QNRMReply"));
}

void TestQnrmReply::lengths_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("records");   // the last record is decoded
    QTest::addColumn<bool>("replyType"); // `Reply_type` is set

    // The minimum is 18 + 15 * 40 + 37 = 655, ending with TX_Mode in the last record. One byte
    // less rejects the whole reply, including the fifteen records that are complete.
    QTest::newRow("rm 16 complete") << "QuennicRM" << 16 << 655 << true << true;
    QTest::newRow("rm 16 one short") << "QuennicRM" << 16 << 654 << false << false;
    QTest::newRow("rm 17 complete") << "QuennicRM" << 17 << 1230 << true << true;
    QTest::newRow("rm 17 one short") << "QuennicRM" << 17 << 1229 << false << false;
    QTest::newRow("rm 17 padded") << "QuennicRM" << 17 << 1240 << true << true;
    QTest::newRow("gateway 16 one short") << "Brontel" << 16 << 654 << false << false;
    QTest::newRow("gateway 17 complete") << "Brontel" << 17 << 1230 << true << true;
    QTest::newRow("four-port complete") << "Quennic3" << 17 << 222 << true << true;
    QTest::newRow("four-port one short") << "Quennic3" << 17 << 221 << false << false;
    // With an unknown layout number the 18-byte header is enough to set Reply_type, but no record
    // is read however long the reply is. A known layout with too few bytes sets neither.
    QTest::newRow("rm head only") << "QuennicRM" << 5 << 18 << false << true;
    QTest::newRow("rm unknown layout") << "QuennicRM" << 5 << 1230 << false << true;
    QTest::newRow("gateway unknown layout") << "Brontel" << 18 << 1230 << false << true;
    QTest::newRow("four-port layout 16") << "Quennic3" << 16 << 1230 << false << true;
    QTest::newRow("17 bytes") << "QuennicRM" << 16 << 17 << false << false;
    QTest::newRow("empty") << "Quennic3" << 17 << 0 << false << false;
}

void TestQnrmReply::lengths()
{
    QFETCH(QString, kind);
    QFETCH(int, layout);
    QFETCH(int, length);
    QFETCH(bool, records);
    QFETCH(bool, replyType);

    auto d = makeDevice(kind);
    const QList<PortConfig *> list = ports(d.get());
    const int last = list.size() - 1;
    // The last record's TX_Uni sits at its layout's last used bytes.
    const int recLayout = (layout == 16 || layout == 17) ? layout : 17;
    // Marker offsets within the last record. Unknown layouts borrow those of layout 17, so a
    // decoder that ignored the layout number would pick up the 4242 and be caught.
    const int txUni = kind == QLatin1String("Quennic3") ? 44 : (recLayout == 16 ? 32 : 68);
    const int txMode = kind == QLatin1String("Quennic3") ? 42 : (recLayout == 16 ? 36 : 66);
    QByteArray bytes = reply(layout, length);
    const int b = recordBase(kind, recLayout, last);
    // Markers are written only where they fit. At 654 bytes in layout 16 the TX_Uni marker at 650
    // fits but TX_Mode at 654 does not, so this row also proves that no partial record is taken.
    if (b + txUni + 1 < length)
        put16(bytes, b + txUni, 4242);
    if (b + txMode < length)
        put8(bytes, b + txMode, 7);
    // Must be taken after the device is set up and before decode runs, as it is the reference for
    // the unchanged checks below.
    std::unique_ptr<Device> before(cloneDevice(d.get()));
    QnrmReply::decode(bytes, d.get());

    QCOMPARE(list.at(last)->getTX_Uni() == 4242, records);
    if (records)
        QCOMPARE(list.at(last)->getTX_Mode(), quint8(7));
    QCOMPARE(d->getReply_type() == QLatin1String("QUV-QNRMReply"), replyType);
    if (!records && !replyType)
        QVERIFY(DeviceHelpers::sameFields(before.get(), d.get()));
    if (!records && replyType) {
        // Reply_type is the one permitted difference here. Putting the old value back lets the
        // comparison cover every other field.
        d->setReply_type(before->getReply_type());
        QVERIFY(DeviceHelpers::sameFields(before.get(), d.get()));
    }
}

void TestQnrmReply::productClass_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("dosVer");
    QTest::addColumn<QString>("softwareVer");
    QTest::addColumn<bool>("decoded");

    // A gateway is accepted when its DOS version contains rtems in lower case or its software
    // version contains Brontel2. Brontel3 alone is not enough, even though it counts for the
    // frames rule in gatewayFps.
    QTest::newRow("gateway rtems") << "Brontel" << "OemQuvBrontel" << "rtems" << "x" << true;
    QTest::newRow("gateway Brontel2") << "Brontel" << "OemQuvBrontel" << "DOS" << "V Brontel2" << true;
    QTest::newRow("gateway older firmware") << "Brontel" << "OemQuvBrontel" << "DOS 6" << "Brontel3" << false;
    QTest::newRow("gateway RTEMS upper case") << "Brontel" << "OemQuvBrontel" << "RTEMS" << "x" << false;
    QTest::newRow("plain Quennic") << "Quennic" << "OemQuennic" << "" << "" << false;
    // The product text alone does not qualify a device; it must also be of the matching class. The
    // two crossed rows below show the same from both sides.
    QTest::newRow("rail-mount product, not promoted") << "Device" << "OemZunTrelvonet" << "" << "" << false;
    QTest::newRow("rail-mount class, gateway product") << "QuennicRM" << "OemQuvBrontel" << "rtems" << "" << false;
    QTest::newRow("gateway class, rail-mount product") << "Brontel" << "OemZunTrelvonet" << "rtems" << "" << false;
    QTest::newRow("four-port class, no product") << "Quennic3" << "notype" << "" << "" << false;
    QTest::newRow("dimmer") << "Dravin" << "OemQuvDravin" << "" << "" << false;
    QTest::newRow("rail controller") << "Caldrix" << "OemQuvCaldrix" << "" << "" << false;
}

void TestQnrmReply::productClass()
{
    QFETCH(QString, className);
    QFETCH(QString, product);
    QFETCH(QString, dosVer);
    QFETCH(QString, softwareVer);
    QFETCH(bool, decoded);

    std::unique_ptr<Device> d(DeviceHelpers::make(className));
    d->setProduct_type(product);
    // The version texts apply only to classes derived from NetworkNode; for other classes those
    // columns have no effect.
    if (auto *n = qobject_cast<NetworkNode *>(d.get())) {
        DeviceInfo info = n->getDeviceInfo();
        info.setDOS_ver(dosVer);
        info.setSoftware_ver(softwareVer);
        n->setDeviceInfo(info);
    }
    std::unique_ptr<Device> before(cloneDevice(d.get()));

    // A full 76-byte reply whose every record says "port 3, universe 9".
    QByteArray bytes = reply(17, QnrmReply::Layout17MinLength);
    for (int k = 0; k < 16; ++k) {
        put8(bytes, recordBase(QStringLiteral("Brontel"), 17, k) + 64, 0x01);
        put16(bytes, recordBase(QStringLiteral("Brontel"), 17, k) + 68, 9);
    }
    QnrmReply::decode(bytes, d.get());

    if (decoded) {
        const QList<PortConfig *> list = ports(d.get());
        QCOMPARE(list.size(), 16);
        for (const PortConfig *p : list) {
            QCOMPARE(p->getPort_Conf(), quint8(3));
            QCOMPARE(p->getTX_Uni(), 9);
        }
        QCOMPARE(d->getReply_type(), QStringLiteral("QUV-QNRMReply"));
    } else {
        // Reply_type is included in this comparison: a refused device is not even marked as having
        // replied, unlike one with an unknown layout number.
        QVERIFY(DeviceHelpers::sameFields(before.get(), d.get()));
    }
    QnrmReply::decode(bytes, nullptr); // no device matched: nothing to do
}

void TestQnrmReply::shortPortList()
{
    // A records list shorter than the reply: records without an entry are
    // skipped, the list is not grown.
    auto d = makeDevice(QStringLiteral("QuennicRM"));
    auto *rm = static_cast<QuennicRM *>(d.get());
    rm->resizePortConfig(3);
    QByteArray bytes = reply(16, QnrmReply::Layout16MinLength);
    for (int k = 0; k < 16; ++k)
        put16(bytes, recordBase(QStringLiteral("QuennicRM"), 16, k) + 32, 100 + k);
    QnrmReply::decode(bytes, d.get());
    QCOMPARE(rm->getPortConfig().size(), 3);
    QCOMPARE(rm->getPortConfig().at(2)->getTX_Uni(), 102);
    QCOMPARE(rm->getReply_type(), QStringLiteral("QUV-QNRMReply"));
}

// Runs on QCoreApplication, so no display is needed. The moc include after it is required because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestQnrmReply)
#include "test_qnrmreply.moc"
