/*
 * Checks how decode() turns the bytes of a device's QUV reply into the fields of the matching
 * product class. The tests build a Reply of a chosen length, fill in single bytes by their offset,
 * and hand it to decode() with a prepared object whose class, product type, revision or firmware
 * steer the result. Outcome::current is then either that same object or one of another class, and
 * its getters are compared with the bytes put in. Port states are the exception: they come from
 * the status bytes stored on the object, so setStatus() has to run before decode(). Several tests
 * decode a second reply into the same object to tell fields that are overwritten from fields that
 * keep their value.
 */
#include "devicehelpers.h"
#include "quvreplybytes.h"
#include "../sim/simbytes.h"

#include <QtTest>

#include <set>

using namespace QuvBytes;

namespace {

// Each byte holds the low eight bits of its own index, so a slice taken at a wrong offset shows up
// in the comparison: byte 102 is 0x66, byte 270 is 0x0E. Byte 17 is the exception, since it
// selects the layout; it is set last, and just when the length reaches it, so a status of 17 bytes
// or fewer has no layout byte at all.
QByteArray status(int length, int layoutByte = 0)
{
    QByteArray s(length, '\0');
    for (int i = 0; i < length; ++i)
        s[i] = char(i & 0xFF);
    if (length > 17)
        s[17] = char(layoutByte);
    return s;
}

// The expected port state for a status that may be too short: a slice that runs past the end is
// cut, and one that starts at or after the end is empty. With 100 bytes, slice(s, 18, 84) gives 82
// bytes and slice(s, 102, 84) gives none.
QByteArray slice(const QByteArray &s, int start, int count)
{
    return start >= s.size() ? QByteArray() : s.mid(start, count);
}

using SimBytes::portBlock;

// Both tables hold eight blocks of ten bytes, so the first covers 38 to 117 and the second starts
// right behind it at 118 and ends at 197. Block k of a table lies at its start + 10 * k.
constexpr int PortsIn = 38;
constexpr int PortsOut = 118;

} // namespace

// QTest finds the tests through the meta-object: each private slot is run as a test, and a slot
// with the suffix _data supplies the rows for the slot of the same name without it. A new test
// must therefore be declared here, and both names of a pair have to change together.
class TestQuvReplyProducts : public QObject
{
    Q_OBJECT
private slots:
    void classSelection_data();
    void classSelection();
    void quennic3InOneReply();
    void scaling_data();
    void scaling();
    void portTables();
    void screenText_data();
    void screenText();
    void netmedia_data();
    void netmedia();
    void portstatus_data();
    void portstatus();
    void psuOutputs();
    void psuShortReply_data();
    void psuShortReply();
    void fanTables_data();
    void fanTables();
    void dravinFlags();
    void railNode();
    void railNodeStates_data();
    void railNodeStates();
    void gatewayGenerations_data();
    void gatewayGenerations();
    void legacyGatewayPositions();
    void legacyGatewayOverlap();
    void gatewayFields();
    void gatewayCodesOutsideTables();
    void gatewayStates_data();
    void gatewayStates();
    void caldrixBuffers();
    void caldrixFields();
    void solvaneAndOstavi();
    void rdmStep_data();
    void rdmStep();
};

void TestQuvReplyProducts::classSelection_data()
{
    // The columns are looked up by name and type at run time, so each type here must equal both
    // the type streamed into the rows and the one named in QFETCH; a mismatch stops the test
    // instead of converting the value.
    QTest::addColumn<QString>("listedClass");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("expectedClass");
    QTest::addColumn<bool>("replyType");

    QTest::newRow("Quennic") << "Device" << "OemQuennic" << "1" << "Quennic" << true;
    QTest::newRow("Quennic3") << "Device" << "OemQuennic" << "6.0" << "Quennic3" << true;
    // Together with the row above, this shows that the revision is not searched for a 6 anywhere
    // in the text: "6.0" selects Quennic3, "16" does not.
    QTest::newRow("revision 16") << "Device" << "OemQuennic" << "16" << "Quennic" << true;
    QTest::newRow("empty revision") << "Device" << "OemQuennic" << "" << "Quennic" << true;
    QTest::newRow("Quennic to Quennic3") << "Quennic" << "OemQuennic" << "6" << "Quennic3" << true;
    // A class once reached is not taken back: revision 1 would give Quennic for a plain Device,
    // but a listed Quennic3 stays as it is. The same holds for the listed QuennicPSU two rows
    // down.
    QTest::newRow("Quennic3 stays") << "Quennic3" << "OemQuennic" << "1" << "Quennic3" << true;
    QTest::newRow("PSU") << "Device" << "OemQuennicPsu" << "1" << "QuennicPSU" << true;
    QTest::newRow("PSU kept as Quennic") << "QuennicPSU" << "OemQuennic" << "1" << "QuennicPSU" << true;
    QTest::newRow("Dravin") << "NetworkNode" << "OemQuvDravin" << "1" << "Dravin" << true;
    // Here the product type and revision outweigh the listed class, so a Dravin object leads to a
    // Quennic3.
    QTest::newRow("Dravin revision 6") << "Dravin" << "OemQuennic" << "6" << "Quennic3" << true;
    QTest::newRow("QuennicRM") << "Device" << "OemZunTrelvonet" << "1" << "QuennicRM" << true;
    QTest::newRow("Brontel") << "Device" << "OemQuvBrontel" << "1" << "Brontel" << true;
    QTest::newRow("Solvane") << "Device" << "OemSolvane" << "1" << "Solvane" << true;
    QTest::newRow("Ostavi") << "Device" << "OemOstavix" << "1" << "Ostavi" << true;
    QTest::newRow("Caldrix") << "Device" << "OemQuvCaldrix" << "1" << "Caldrix" << true;
    QTest::newRow("Pikkel") << "Device" << "OemQuvPikkel" << "1" << "NetworkNode" << false;
    // Revision 6 has no effect on a product type that has no class of its own; the result stays a
    // plain NetworkNode without a reply type.
    QTest::newRow("Tambrel") << "NetworkNode" << "OemQuvTambrel" << "6" << "NetworkNode" << false;
    QTest::newRow("empty") << "Device" << "" << "1" << "NetworkNode" << false;
    QTest::newRow("case matters") << "Device" << "oemquennic" << "1" << "NetworkNode" << false;
    // The listed object already has a product class, so it is used further although its product
    // type is not a known one. The reply type stays empty, which shows that it depends on the
    // product type and not on the class.
    QTest::newRow("product object, other name") << "Caldrix" << "OemQuvPikkel" << "1" << "Caldrix" << false;
}

void TestQuvReplyProducts::classSelection()
{
    QFETCH(QString, listedClass);
    QFETCH(QString, product);
    QFETCH(QString, revision);
    QFETCH(QString, expectedClass);
    QFETCH(bool, replyType);

    std::unique_ptr<Device> d(DeviceHelpers::make(listedClass));
    d->setIP(QStringLiteral("127.0.0.5"));
    d->setProduct_type(product);
    d->setRevision(revision);
    d->setShortname(QStringLiteral("kept"));
    // Taken before decode(), so that the last check compares against the class the object really
    // had and not against the name in the row.
    const QString listedName = QString::fromLatin1(d->metaObject()->className());

    Outcome o = decode(Reply(830), d.get());
    QCOMPARE(QString::fromLatin1(o.current->metaObject()->className()), expectedClass);
    // The same object comes back exactly when its class already fits. For "Device" to "Quennic"
    // the pointers must differ; for "Quennic3 stays" they must be equal.
    QCOMPARE(o.current == d.get(), expectedClass == listedClass);
    QCOMPARE(o.current->getReply_type(), replyType ? QStringLiteral("QUV-Reply") : QString());
    // The short name is not part of the reply here, so it can be present in a newly made object
    // just because decode() carried it over from the listed one.
    QCOMPARE(o.current->getShortname(), QStringLiteral("kept"));
    // The listed object keeps its class.
    QCOMPARE(QString::fromLatin1(d->metaObject()->className()), listedName);
}

// Puts the fields of a Quennic3 into a single reply, so that overlapping or neighbouring offsets
// which disturb each other are noticed. Firmware 2.5 also brings in the scaling by ten that
// scaling() covers on its own.
void TestQuvReplyProducts::quennic3InOneReply()
{
    auto d = listed(QStringLiteral("OemQuennic"), 2.5f, QStringLiteral("6"));
    const QByteArray st = status(400);
    d->setStatus(st);

    Reply r(830);
    r.raw(PortsIn, portBlock(0x01, 1, 2, 0, 0x000B, 4)).raw(PortsOut, portBlock(0x81, 0, 7, 0x0001, 2, 0));
    r.u16(34, 22).u16(36, 3).u8(206, 40).u8(658, 77).u8(198, 0x03);
    r.hex(332, "001A2B3C4D5E").u8(233, 0x04);
    r.u16(790, 300).u8(809, 0x00).u8(808, 0x00).u8(811, 0x01);
    Outcome o = decode(r, d.get());

    auto *q3 = as<Quennic3>(o);
    QVERIFY(q3);
    QCOMPARE(q3->getPorts_In().size(), 80);
    // The input time-out as reported, also beyond 10 s.
    QCOMPARE(q3->getPorts_In().left(10), portBlock(0x01, 1, 2, 0, 0x000B, 4));
    QCOMPARE(q3->getPorts_Out().left(10), portBlock(0x81, 0, 7, 0x0001, 2, 0));
    // The four port states follow each other in steps of 84 from byte 18: 18, 102, 186 and 270.
    // The last one ends at byte 353, so the 400 bytes set above fill all four.
    QCOMPARE(q3->getPortstatus1(), slice(st, 18, 84));
    QCOMPARE(q3->getPortstatus4(), slice(st, 270, 84));
    // The raw values 22 and 3 are multiplied by ten for this firmware, giving 220 and 30.
    QCOMPARE(q3->getBreaktime(), 220);
    QCOMPARE(q3->getMAB(), 30);
    QCOMPARE(q3->getDMX_len(), 300);
    QCOMPARE(q3->getDMX_frames(), 40);
    QCOMPARE(q3->getContrast(), 77);
    QCOMPARE(q3->getDef_screen(), QStringLiteral("FixScreen0"));
    // The first byte, 0x00, is written without a leading zero as "0"; the expected text fixes that
    // form.
    QCOMPARE(q3->getMAC2(), QStringLiteral("0:1A:2B:3C:4D:5E"));
    QCOMPARE(q3->getTFTP(), quint8(1));
    // These two ranges are raw copies that overlap the port tables: 38 to 103 lies inside the
    // input table, and 104 to 136 runs from its end into the output table. The same reply bytes
    // thus appear in several fields, and the copies must not be altered by the decoding of the
    // ports.
    QCOMPARE(q3->getUniversetable(), r.bytes().mid(38, 66));
    QCOMPARE(q3->getUniverseindex(), r.bytes().mid(104, 33));
    QCOMPARE(q3->getNetmedia(), QStringLiteral("Auto"));
    QCOMPARE(q3->getEncoderInvert(), quint8(1));
    QCOMPARE(q3->getDisplayRotate(), quint8(0));
    QCOMPARE(q3->getReply_type(), QStringLiteral("QUV-Reply"));
    QCOMPARE(q3->getDeviceInfo().getCPUboard(), QString());
}

void TestQuvReplyProducts::scaling_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QByteArray>("board");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<int>("breaktime");

    // Break bytes 0x00 0x14.
    QTest::newRow("QUV-71 board") << "OemQuennic" << QByteArray("QUV-71B") << 1.0f << 200;
    // The board name is compared with its case: "QUV-71B" scales the break time, "quv-71" does
    // not. Firmware 1.0 keeps the version rule out of these two rows, so the board alone decides.
    QTest::newRow("lower-case board") << "OemQuennic" << QByteArray("quv-71") << 1.0f << 20;
    QTest::newRow("firmware 1.26") << "OemQuennic" << QByteArray("X") << 1.26f << 20;
    // The limit itself counts as new enough: 1.26 leaves the 20 as it is, 1.27 already gives 200.
    // The firmware is a float, so these rows also guard the comparison at the limit against
    // rounding.
    QTest::newRow("firmware 1.27") << "OemQuennic" << QByteArray("X") << 1.27f << 200;
    QTest::newRow("firmware 1.28") << "OemQuennic" << QByteArray("X") << 1.28f << 200;
    QTest::newRow("PSU 1.27") << "OemQuennicPsu" << QByteArray("X") << 1.27f << 200;
    QTest::newRow("Dravin board") << "OemQuvDravin" << QByteArray("QUV-71") << 0.5f << 200;
    // Both conditions for scaling are met here, the board name and a firmware above 1.27, and
    // still the raw 20 is expected; the rule does not apply to Solvane and Ostavi.
    QTest::newRow("Solvane never") << "OemSolvane" << QByteArray("QUV-71") << 2.0f << 20;
    QTest::newRow("Ostavi never") << "OemOstavix" << QByteArray("QUV-71") << 2.0f << 20;
}

void TestQuvReplyProducts::scaling()
{
    QFETCH(QString, product);
    QFETCH(QByteArray, board);
    QFETCH(float, firmware);
    QFETCH(int, breaktime);

    auto d = listed(product, firmware);
    Outcome o = decode(Reply(722).u16(34, 0x14).u16(36, 2).raw(272, board), d.get());
    // Stays -1 if the decoded object is of none of the classes below, so that an unexpected class
    // fails the comparison instead of passing unnoticed. The PSU and Dravin rows take the first
    // branch, as their classes can be read as a Quennic.
    int got = -1;
    int mab = -1;
    if (auto *q = as<Quennic>(o)) {
        got = q->getBreaktime();
        mab = q->getMAB();
    } else if (auto *s = as<Solvane>(o)) {
        got = s->getBreaktime();
        mab = s->getMAB();
    } else if (auto *m = as<Ostavi>(o)) {
        got = m->getBreaktime();
        mab = m->getMAB();
    }
    QCOMPARE(got, breaktime);
    // The raw values are 20 and 2, so the ratio of ten holds whether or not they are scaled: 200
    // and 20, or 20 and 2.
    QCOMPARE(mab, breaktime / 10);
}

void TestQuvReplyProducts::portTables()
{
    // Byte 7 of every input block (the input time-out) is kept as
    // reported, also beyond 10 s; the universe table is the unchanged reply.
    Reply r(722);
    // Values on both sides of 10 (0x0A) and of the sign bit (0x7F and 0x80), so that neither a cap
    // at ten seconds nor a signed reading could go unnoticed. They land in reply bytes 45, 55, 65,
    // 75 and 85.
    const int values[] = {0x0B, 0x7F, 0x80, 0x0A, 0x20};
    for (int k = 0; k < 5; ++k)
        r.u8(PortsIn + 10 * k + 7, values[k]);
    r.u8(PortsOut + 7, 0x7F);
    auto d = listed(QStringLiteral("OemQuennic"));
    Outcome o = decode(r, d.get());
    auto *q = as<Quennic>(o);
    const QByteArray in = q->getPorts_In();
    QCOMPARE(quint8(in[7]), quint8(0x0B));
    QCOMPARE(quint8(in[17]), quint8(0x7F));
    QCOMPARE(quint8(in[27]), quint8(0x80));
    QCOMPARE(quint8(in[37]), quint8(0x0A));
    QCOMPARE(quint8(in[47]), quint8(0x20));
    QCOMPARE(quint8(q->getPorts_Out()[7]), quint8(0x7F));

    // The same reply read as a QuennicRM gives the bytes as a universe table. Its index 7 is reply
    // byte 45, the time-out of the first input block, and it must arrive there unchanged too.
    auto rm = listed(QStringLiteral("OemZunTrelvonet"));
    Outcome o2 = decode(r, rm.get());
    QCOMPARE(quint8(as<QuennicRM>(o2)->getUniversetable()[7]), quint8(0x0B));
}

void TestQuvReplyProducts::screenText_data()
{
    // The low four bits select the text and the high four are appended as a decimal number without
    // being shifted down: 0xF2 is text 2 with 0xF0, hence "User Text240", and 0x31 is text 1 with
    // 0x30, hence "Big Addr48".
    QTest::addColumn<int>("byte198");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0x03") << 0x03 << "FixScreen0";
    QTest::newRow("0xF2") << 0xF2 << "User Text240";
    QTest::newRow("0x31") << 0x31 << "Big Addr48";
    QTest::newRow("0x0C") << 0x0C << "Scroll Infos0";
}

void TestQuvReplyProducts::screenText()
{
    QFETCH(int, byte198);
    QFETCH(QString, expected);
    auto q = listed(QStringLiteral("OemQuennic"));
    auto rm = listed(QStringLiteral("OemZunTrelvonet"));
    auto so = listed(QStringLiteral("OemSolvane"));
    // The three classes share the byte and the text table, so they are checked with the same rows;
    // a change to the table for one of them has to hold for the others.
    Outcome a = decode(Reply(722).u8(198, byte198), q.get());
    Outcome b = decode(Reply(722).u8(198, byte198), rm.get());
    Outcome c = decode(Reply(722).u8(198, byte198), so.get());
    QCOMPARE(as<Quennic>(a)->getDef_screen(), expected);
    QCOMPARE(as<QuennicRM>(b)->getDef_Screen(), expected);
    QCOMPARE(as<Solvane>(c)->getDef_screen(), expected);
}

void TestQuvReplyProducts::netmedia_data()
{
    QTest::addColumn<int>("if0");
    QTest::addColumn<int>("if1");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << 0x00 << 0x00 << "Auto";
    // 0x70 sets bits 4 to 6, which add no text; with nothing else set the result is "Auto", just
    // as for zero.
    QTest::newRow("unused bits") << 0x70 << 0x70 << "Auto";
    QTest::newRow("if0 link 100") << 0x05 << 0x00 << "If0-Link up 100MBit/s ";
    // 0x8F sets bits 0 to 3 and bit 7. They are written in the order link, duplex, 100 MBit, 1
    // GBit, manual; all but the last bring their own trailing space, so a text that does not end
    // in "Manual" ends in a space.
    QTest::newRow("if0 all") << 0x8F << 0x00 << "If0-Link up Fullduplex 100MBit/s 1GBit/s Manual";
    // The line break belongs to the link text of the second interface: it appears here between the
    // two parts, but not in the next row, where that interface reports no link and so gets neither
    // a line break nor its "If1" prefix.
    QTest::newRow("both") << 0x01 << 0x0B << "If0-Link up \nIf1-Link up Fullduplex 1GBit/s ";
    QTest::newRow("if1 without link") << 0x00 << 0x82 << "Fullduplex Manual";
}

void TestQuvReplyProducts::netmedia()
{
    QFETCH(int, if0);
    QFETCH(int, if1);
    QFETCH(QString, expected);
    auto d = listed(QStringLiteral("OemQuennic"), 1.0f, QStringLiteral("6"));
    // Byte 809 belongs to the first interface and byte 808 to the second, the reverse of their
    // order in the reply.
    Outcome o = decode(Reply(812).u8(809, if0).u8(808, if1), d.get());
    QCOMPARE(as<Quennic3>(o)->getNetmedia(), expected);
}

void TestQuvReplyProducts::portstatus_data()
{
    QTest::addColumn<int>("statusLength");
    QTest::addColumn<QString>("product");
    QTest::newRow("empty Quennic") << 0 << "OemQuennic";
    QTest::newRow("17 bytes") << 17 << "OemQuennic";
    QTest::newRow("100 bytes") << 100 << "OemQuennic";
    // 186 is exactly where the third state would start (18 + 2 * 84), so the first two states are
    // complete and the last two are empty.
    QTest::newRow("186 bytes") << 186 << "OemQuennicPsu";
    QTest::newRow("full Dravin") << 354 << "OemQuvDravin";
    QTest::newRow("longer") << 500 << "OemQuennic";
    QTest::newRow("Solvane 100") << 100 << "OemSolvane";
}

void TestQuvReplyProducts::portstatus()
{
    QFETCH(int, statusLength);
    QFETCH(QString, product);
    auto d = listed(product);
    // Byte 17 is not looked at by the four-port devices.
    const QByteArray st = status(statusLength, 1);
    d->setStatus(st);
    Outcome o = decode(Reply(722), d.get());
    QList<QByteArray> got;
    if (auto *q = as<Quennic>(o))
        got = {q->getPortstatus1(), q->getPortstatus2(), q->getPortstatus3(), q->getPortstatus4()};
    else if (auto *s = as<Solvane>(o))
        got = {s->getPortstatus1(), s->getPortstatus2(), s->getPortstatus3(), s->getPortstatus4()};
    QCOMPARE(got.size(), 4);
    // All four states are set whatever the length of the status: those that lie behind its end are
    // expected to be empty, not missing.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(got[k], slice(st, 18 + 84 * k, 84));
    // A fixed number beside the calculated one: bytes 18 to 99 are 82 bytes, so a cut state is
    // neither dropped nor padded to 84.
    if (statusLength == 100)
        QCOMPARE(got[0].size(), 82);
}

// The first output is spread over single fields of the reply, while outputs two to four come from
// blocks of 16 bytes at 674, 690 and 706. Both ways have to end in the same kind of PSUSetup
// record.
void TestQuvReplyProducts::psuOutputs()
{
    Reply r(786);
    r.text(372, "23.5").text(377, "11.5").raw(346, QByteArray("1.25\0\0\0\0", 8));
    // The number is stored with a zero byte after its first digit; dropping that byte turns the
    // two pieces into "24.5". The literal is split because "\04" in one piece would be read as a
    // single octal escape, and the length is given because the text would otherwise end at the
    // first zero.
    r.raw(666, QByteArray("2\0" "4.5\0", 6)).u8(672, 70).u8(673, 85).u8(661, 3);
    // 15 is a current in tenths, so it reads as 1.5. The two 16-bit values have bits set in both
    // bytes: 0x0180 is 384, which swapped bytes would not give, and 0xFF80 has to read as 65408
    // and not as a negative number.
    r.u8(659, 15).u8(660, 2).u16(662, 0x0180).u16(664, 0xFF80);
    for (int k = 0; k < 3; ++k) {
        const int at = 674 + 16 * k;
        r.u8(at, 10 + k).u8(at + 1, k + 1).u16(at + 2, 0x0180).u16(at + 4, 0xFF80);
        // The voltage pieces give "12.5" in the same way as above. The current differs in its last
        // digit, 0.70, 0.71 and 0.72, so that outputs mixed up with each other are noticed; its
        // five bytes fill the block up to its 16th byte.
        r.raw(at + 6, QByteArray("1\0" "2.5", 5)).raw(at + 11, QByteArray("0.7") + QByteArray(1, char('0' + k)) + '\0');
    }
    auto d = listed(QStringLiteral("OemQuennicPsu"));
    Outcome o = decode(r, d.get());
    auto *p = as<QuennicPSU>(o);
    QVERIFY(p);
    QCOMPARE(p->getVoltage_In1(), 23.5f);
    QCOMPARE(p->getVoltage_In2(), 24.5f);
    QCOMPARE(p->getTemp_Warn(), 70);
    QCOMPARE(p->getTemp_Shut(), 85);
    // The byte counts in halves: 3 gives 1.5.
    QCOMPARE(p->getOverload_Shuttime(), 1.5f);
    const PSUSetup *o1 = p->getPSU1();
    QCOMPARE(o1->getChannel(), 384);
    QCOMPARE(o1->getStatus(), QStringLiteral("65408"));
    QCOMPARE(o1->getMax_Current(), float(15 * 0.1));
    QCOMPARE(o1->getCtrlmode(), quint8(2));
    QCOMPARE(o1->getCurrent_PSU(), 1.25f);
    QCOMPARE(o1->getSec_voltage(), 11.5f);
    const PSUSetup *outs[] = {p->getPSU2(), p->getPSU3(), p->getPSU4()};
    for (int k = 0; k < 3; ++k) {
        QCOMPARE(outs[k]->getChannel(), 384);
        QCOMPARE(outs[k]->getStatus(), QStringLiteral("65408"));
        QCOMPARE(outs[k]->getMax_Current(), float((10 + k) * 0.1));
        QCOMPARE(outs[k]->getCtrlmode(), quint8(k + 1));
        QCOMPARE(outs[k]->getSec_voltage(), 12.5f);
        QCOMPARE(outs[k]->getCurrent_PSU(), float(QByteArray("0.7").append(char('0' + k)).toDouble()));
    }

    // Missing records are made.
    auto missing = std::make_unique<QuennicPSU>();
    missing->setProduct_type(QStringLiteral("OemQuennicPsu"));
    // With two records taken away, decode() has to create them before it writes into them. PSU3 is
    // then filled from its block like any other, giving channel 384 again.
    missing->setPSU3(nullptr);
    missing->setPSU1(nullptr);
    decode(r, missing.get());
    QVERIFY(missing->getPSU1() && missing->getPSU3());
    QCOMPARE(missing->getPSU3()->getChannel(), 384);
}

void TestQuvReplyProducts::psuShortReply_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("blocksRead");
    // The three blocks end at byte 721, so even the reply of 722 bytes contains them completely.
    // They are read from a length of 786 on, however; it is the length of the reply that decides
    // and not whether the block bytes are there.
    QTest::newRow("785") << 785 << false;
    QTest::newRow("786") << 786 << true;
    QTest::newRow("722") << 722 << false;
}

void TestQuvReplyProducts::psuShortReply()
{
    QFETCH(int, length);
    QFETCH(bool, blocksRead);
    Reply r(length);
    for (int k = 0; k < 3; ++k)
        r.u8(674 + 16 * k, 20).u8(675 + 16 * k, 1).u16(676 + 16 * k, 9).u16(678 + 16 * k, 3).text(680 + 16 * k, "5").text(685 + 16 * k, "2");
    auto p = std::make_unique<QuennicPSU>();
    p->setProduct_type(QStringLiteral("OemQuennicPsu"));
    // Old values in one record, so that a short reply is seen to reset it: channel 77 must become
    // 0 and the status "0", not stay as they were.
    p->getPSU2()->setChannel(77);
    p->getPSU2()->setStatus(QStringLiteral("old"));
    decode(r, p.get());
    for (const PSUSetup *out : {p->getPSU2(), p->getPSU3(), p->getPSU4()}) {
        QCOMPARE(out->getMax_Current(), blocksRead ? float(20 * 0.1) : 0.0f);
        QCOMPARE(out->getCtrlmode(), quint8(blocksRead ? 1 : 0));
        QCOMPARE(out->getChannel(), blocksRead ? 9 : 0);
        QCOMPARE(out->getStatus(), blocksRead ? QStringLiteral("3") : QStringLiteral("0"));
        QCOMPARE(out->getSec_voltage(), blocksRead ? 5.0f : 0.0f);
        QCOMPARE(out->getCurrent_PSU(), blocksRead ? 2.0f : 0.0f);
    }
}

void TestQuvReplyProducts::fanTables_data()
{
    // Bits 4, 5 and 6 of byte 232, written bit 4 first.
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QString>("rail");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("dimmer");
    QTest::newRow("000") << "000" << "Off" << "Off" << "Off";
    // The bit written last is bit 6, so this row sets 0x40 alone.
    QTest::newRow("001") << "001" << "Slow" << "Cool" << "1+2 Silent";
    QTest::newRow("010") << "010" << "Auto" << "LoNoise" << "1 Normal";
    QTest::newRow("011") << "011" << "Faster" << "Cool" << "1+2 Cool";
    QTest::newRow("100") << "100" << "Auto" << "Silent" << "1 Silent";
    QTest::newRow("101") << "101" << "Medium" << "Full" << "1+2 Normal";
    QTest::newRow("110") << "110" << "Auto" << "Normal" << "1 Cool";
    QTest::newRow("111") << "111" << "Full" << "Full" << "1+2 Full";
}

void TestQuvReplyProducts::fanTables()
{
    QFETCH(QString, bits);
    QFETCH(QString, rail);
    QFETCH(QString, gateway);
    QFETCH(QString, dimmer);
    // 0x8F leaves just bits 4 to 6 clear. The loop adds them from the text, first character to bit
    // 4: "001" makes 0xCF and "100" makes 0x9F.
    int byte232 = 0x8F; // other bits set, to show they do not count
    for (int i = 0; i < 3; ++i) {
        if (bits[i] == QLatin1Char('1'))
            byte232 |= 0x10 << i;
    }
    auto rm = listed(QStringLiteral("OemZunTrelvonet"));
    auto gw = listed(QStringLiteral("OemQuvBrontel"));
    auto dv = listed(QStringLiteral("OemQuvDravin"));
    // One byte, three tables: the same code names a different fan step for each class, such as
    // "Slow", "Cool" and "1+2 Silent" for "001".
    Outcome a = decode(Reply(722).u8(232, byte232), rm.get());
    Outcome b = decode(Reply(722).u8(232, byte232), gw.get());
    Outcome c = decode(Reply(722).u8(232, byte232), dv.get());
    QCOMPARE(as<QuennicRM>(a)->getFanspeed(), rail);
    QCOMPARE(as<Brontel>(b)->getFanspeed(), gateway);
    QCOMPARE(as<Dravin>(c)->getFan_Control(), dimmer);
}

void TestQuvReplyProducts::dravinFlags()
{
    auto d = listed(QStringLiteral("OemQuvDravin"));
    // 0x50 and, further down, 0xA0 are complements within the upper four bits of byte 231, so each
    // of the four flags is seen both set and clear, and a flag read from its neighbour's bit fails
    // in one of the two.
    Outcome o = decode(Reply(722).u8(231, 0x50).u8(672, 60).u8(673, 90).u8(232, 0x04), d.get());
    auto *dv = as<Dravin>(o);
    QCOMPARE(dv->getDemo(), quint8(1));
    QCOMPARE(dv->getFreq_Adjust(), quint8(0));
    QCOMPARE(dv->getJoin_Setting(), quint8(1));
    QCOMPARE(dv->getJoin_DMX(), quint8(0));
    QCOMPARE(dv->getTemp_Warn(), 60);
    QCOMPARE(dv->getTemp_Shut(), 90);
    // The bit is inverted: 0x04 in byte 232 means that the LED is off, and the second reply, with
    // a zero there, reports it as on.
    QCOMPARE(dv->getFrontLED(), quint8(0));

    decode(Reply(722).u8(231, 0xA0), dv);
    QCOMPARE(dv->getDemo(), quint8(0));
    QCOMPARE(dv->getFreq_Adjust(), quint8(1));
    QCOMPARE(dv->getJoin_Setting(), quint8(0));
    QCOMPARE(dv->getJoin_DMX(), quint8(1));
    QCOMPARE(dv->getFrontLED(), quint8(1));
}

void TestQuvReplyProducts::railNode()
{
    auto d = listed(QStringLiteral("OemZunTrelvonet"), 2.5f);
    Outcome o = decode(Reply(722).u8(232, 0x04).u8(231, 0x20).u8(230, 0x60).u8(198, 0x01), d.get());
    auto *rm = as<QuennicRM>(o);
    QCOMPARE(rm->getFront_LED(), quint8(0));
    QCOMPARE(rm->getBeep(), quint8(0));
    QCOMPARE(rm->getRanging(), quint8(1));
    QCOMPARE(rm->getMultimerge(), quint8(1));
    QCOMPARE(rm->getDef_Screen(), QStringLiteral("Big Addr0"));

    // An all-zero reply switches the flags the other way round. The front LED and the beeper are
    // on while their bits are clear, whereas ranging and multimerge are on while theirs are set.
    decode(Reply(722), rm);
    QCOMPARE(rm->getFront_LED(), quint8(1));
    QCOMPARE(rm->getBeep(), quint8(1));
    QCOMPARE(rm->getRanging(), quint8(0));
    QCOMPARE(rm->getMultimerge(), quint8(0));
}

void TestQuvReplyProducts::railNodeStates_data()
{
    QTest::addColumn<int>("statusLength");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("records");
    QTest::newRow("wide full") << 1400 << 0 << 16;
    // 200 bytes fill records 0 and 1, leave bytes 186 to 199 for record 2 and nothing for the
    // rest, which must then be empty.
    QTest::newRow("wide cut") << 200 << 0 << 16;
    QTest::newRow("narrow full") << 700 << 1 << 16;
    QTest::newRow("narrow cut") << 100 << 2 << 16;
    // Three records stay three; the list is not extended to the number of states the status could
    // supply.
    QTest::newRow("short list") << 700 << 1 << 3;
    // Without byte 17 the wide layout applies, and since its first state starts at 18, all the
    // records get an empty state.
    QTest::newRow("no layout byte") << 10 << 0 << 16;
}

void TestQuvReplyProducts::railNodeStates()
{
    QFETCH(int, statusLength);
    QFETCH(int, layout);
    QFETCH(int, records);
    auto rm = std::make_unique<QuennicRM>();
    rm->setProduct_type(QStringLiteral("OemZunTrelvonet"));
    rm->resizePortConfig(records);
    const QByteArray st = status(statusLength, layout);
    rm->setStatus(st);
    decode(Reply(722), rm.get());
    const QList<PortConfig *> list = rm->getPortConfig();
    QCOMPARE(list.size(), records);
    for (int k = 0; k < records; ++k) {
        // Any layout other than 0 means the narrow form: 40 bytes each from byte 22 instead of 84
        // from byte 18. The rows use both 1 and 2 for it.
        const QByteArray expected = layout == 0 ? slice(st, 18 + 84 * k, 84) : slice(st, 22 + 40 * k, 40);
        QCOMPARE(list[k]->getState(), expected);
    }

    // An empty status changes no port state.
    list[0]->setState("kept");
    // An empty status is treated differently from one that is merely too short: the 10 bytes of
    // the last row clear the states, while no bytes at all leave them alone.
    rm->setStatus(QByteArray());
    decode(Reply(722), rm.get());
    QCOMPARE(rm->getPortConfig()[0]->getState(), QByteArray("kept"));
}

void TestQuvReplyProducts::gatewayGenerations_data()
{
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QByteArray>("software");
    QTest::addColumn<bool>("legacy");
    // Whether the object's records stay as they were: a gateway that reports
    // its ports in its port reply keeps them; one that reports none holds
    // none of the device's, so they are the defaults again.
    QTest::addColumn<bool>("recordsKept");
    QTest::newRow("2.5") << 2.5f << QByteArray("2.50") << false << false;
    QTest::newRow("3.0 Brontel3") << 3.0f << QByteArray("3.00 Brontel3") << false << false;
    // The name in the software text counts here although the firmware is below 2; the next row has
    // the same firmware without the digit in the name and is handled as legacy.
    QTest::newRow("1.9 Brontel2") << 1.9f << QByteArray("Brontel2") << false << true;
    QTest::newRow("1.9 other") << 1.9f << QByteArray("1.90 Brontel") << true << false;
    QTest::newRow("2.0 other") << 2.0f << QByteArray("2.00") << true << false;
    // The name is compared with its case, so firmware 3.0 alone does not keep this gateway out of
    // the legacy handling.
    QTest::newRow("3.0 lower-case") << 3.0f << QByteArray("brontel3") << true << false;
}

void TestQuvReplyProducts::gatewayGenerations()
{
    QFETCH(float, firmware);
    QFETCH(QByteArray, software);
    QFETCH(bool, legacy);
    QFETCH(bool, recordsKept);

    auto g = std::make_unique<Brontel>();
    g->setProduct_type(QStringLiteral("OemQuvBrontel"));
    g->setFirmware_vers(firmware);
    // Marks both places that a reply may or may not touch: the table is replaced by reply bytes 38
    // to 103 unless the gateway is a legacy one, and the 0x55 in the first record is overwritten,
    // reset or kept.
    g->setUniversetable("old");
    g->getPortConfig()[0]->setPort_Conf(0x55);
    Reply r(722);
    r.raw(482, software).raw(PortsIn, portBlock(0x01, 2, 3, 0, 4, 5));
    decode(r, g.get());
    QCOMPARE(g->getUniversetable(), legacy ? QByteArray("old") : r.bytes().mid(38, 66));
    // Three outcomes in order of precedence: a legacy gateway takes 0x01 from the block in the
    // reply, so recordsKept has no meaning in its rows; otherwise the mark stays, or the record
    // has the value of a new PortConfig.
    QCOMPARE(g->getPortConfig()[0]->getPort_Conf(), quint8(legacy ? 0x01 : recordsKept ? 0x55 : PortConfig().getPort_Conf()));
    QCOMPARE(g->getPortConfig().size(), 16);
}

// A legacy gateway lays two tables of eight blocks over one list of 16 positions: first-table
// block b belongs to position b, second-table block b to position b + 2. Positions 10 to 15 are
// reached by neither and keep what they hold.
void TestQuvReplyProducts::legacyGatewayPositions()
{
    // First-table blocks 0 and 1 and second-table blocks 0 to 7 in use.
    Reply r(722);
    r.raw(PortsIn, portBlock(0x01, 0x81, 0x0102, 0, 7, 0x00F3));
    r.raw(PortsIn + 10, portBlock(0x03, 2, 0x0203, 0, 8, 0x0004));
    // Each field depends on b in its own way, so a value taken from another block or another field
    // cannot match by chance. Bit 7 is set in each first byte, so all eight blocks count as in
    // use, including block 0 with 0x80.
    for (int b = 0; b < 8; ++b)
        r.raw(PortsOut + 10 * b, portBlock(0x80 | b, 0xF0 + b, 0x1000 + b, 0xC3 + b, 20 + b, 100 + b));

    auto g = std::make_unique<Brontel>();
    g->setProduct_type(QStringLiteral("OemQuvBrontel"));
    g->setFirmware_vers(1.9f);
    for (PortConfig *p : g->getPortConfig())
        p->setState("state");
    g->getPortConfig()[12]->setPort_Conf(0x42);
    const QList<PortConfig *> before = g->getPortConfig();
    decode(r, g.get());

    const QList<PortConfig *> list = g->getPortConfig();
    QCOMPARE(list.size(), 16);
    // Updated in place: the same records, each position its own.
    QCOMPARE(list, before);
    // A set drops repeated pointers, so a size of 16 proves that no record stands at two
    // positions.
    QCOMPARE(int(std::set<PortConfig *>(list.begin(), list.end()).size()), 16);

    QCOMPARE(list[0]->getPort_Conf(), quint8(0x01));
    // The sub value is a signed byte: 0x81 is 129 - 256 = -127. For the second table, 0xF0 + b
    // gives -16 to -9 in the same way.
    QCOMPARE(list[0]->getTX_Sub(), -127);
    QCOMPARE(list[0]->getTX_Uni(), 0x0102);
    QCOMPARE(list[0]->getIn_Timeout(), 7);
    QCOMPARE(list[0]->getPriority(), 0x00F3);
    QCOMPARE(list[1]->getPort_Conf(), quint8(0x03));
    QCOMPARE(list[1]->getTX_Uni(), 0x0203);
    for (int b = 0; b < 8; ++b) {
        const PortConfig *p = list[b + 2];
        QCOMPARE(p->getPort_Conf(), quint8(0x80 | b));
        QCOMPARE(p->getRX_Sub(), qint8(0xF0 + b));
        QCOMPARE(p->getRX_Uni(), 0x1000 + b);
        QCOMPARE(p->getMergemode(), quint16(0xC3 + b));
        QCOMPARE(p->getOut_Timeout(), 20 + b);
        QCOMPARE(p->getPriority(), quint16(100 + b));
        // Transmit values come from the first table's block b.
        const int txSub = b == 0 ? -127 : b == 1 ? 2 : 0;
        const int txUni = b == 0 ? 0x0102 : b == 1 ? 0x0203 : 0;
        const int inPrio = b == 0 ? 0xF3 : b == 1 ? 0x04 : 0;
        QCOMPARE(p->getTX_Sub(), txSub);
        QCOMPARE(p->getTX_Uni(), txUni);
        QCOMPARE(p->getDMXInPriority(), quint8(inPrio));
    }
    // No block stands for positions 10 to 15.
    QCOMPARE(list[12]->getPort_Conf(), quint8(0x42));

    // Blocks going out of use switch their positions off; their records
    // hold the other bytes as the device keeps them (here zeros), which a
    // port switched on again takes.
    Reply off(722);
    off.raw(PortsIn, portBlock(0x01, 0x81, 0x0102, 0, 7, 0x00F3));
    off.raw(PortsOut + 10 * 3, portBlock(0x80, 0, 9, 0, 0, 0));
    // The flag byte is zero but the others are not. Position 6 must go off and still take over
    // universe 0x0444, mode and priority, so that the values are there when the port is switched
    // on again.
    off.raw(PortsOut + 10 * 4, portBlock(0x00, 4, 0x0444, 0x0101, 5, 0x0066));
    decode(off, g.get());
    // The checks go through the list fetched before this decode, which works just because the
    // records are updated in place; records replaced by new ones would leave these pointers
    // behind.
    QCOMPARE(list[0]->getPort_Conf(), quint8(0x01));
    QCOMPARE(list[1]->getPort_Conf(), quint8(0));
    QCOMPARE(list[1]->getTX_Uni(), 0);
    QCOMPARE(list[6]->getPort_Conf(), quint8(0));
    QCOMPARE(list[6]->getRX_Uni(), 0x0444);
    QCOMPARE(list[6]->getMergemode(), quint16(0x0101));
    QCOMPARE(list[6]->getPriority(), quint16(0x0066));
    QCOMPARE(list[2]->getPort_Conf(), quint8(0));
    // Second-table block 3 is still in use and lands on position 3 + 2 = 5.
    QCOMPARE(list[5]->getPort_Conf(), quint8(0x80));
    QCOMPARE(list[9]->getPort_Conf(), quint8(0));
    QCOMPARE(list[12]->getPort_Conf(), quint8(0x42));
    QCOMPARE(g->getPortConfig().size(), 16);
}

void TestQuvReplyProducts::legacyGatewayOverlap()
{
    // First-table block 2 and second-table block 0 share position 2; the
    // second table's values win, and it stays one record.
    Reply r(722);
    r.raw(PortsIn + 20, portBlock(0x01, 5, 0x0505, 0, 9, 0x0011));
    r.raw(PortsOut, portBlock(0x80, 6, 0x0606, 0x0001, 3, 0x0022));
    auto g = std::make_unique<Brontel>();
    g->setProduct_type(QStringLiteral("OemQuvBrontel"));
    g->setFirmware_vers(1.5f);
    // A list that is too short is extended to 16 before the blocks are placed, unlike the list of
    // a QuennicRM, which keeps its length.
    g->resizePortConfig(4);
    decode(r, g.get());
    const QList<PortConfig *> list = g->getPortConfig();
    QCOMPARE(list.size(), 16);
    QCOMPARE(list[2]->getPort_Conf(), quint8(0x80));
    QCOMPARE(list[2]->getRX_Uni(), 0x0606);
    QCOMPARE(list[2]->getPriority(), quint16(0x0022));
    // The time-out 9 is still that of first-table block 2, so the second table overwrites just the
    // fields it carries itself. The transmit universe is 0 and not 0x0505, because output position
    // 2 takes it from first-table block 0, which is unused here.
    QCOMPARE(list[2]->getIn_Timeout(), 9);
    QCOMPARE(list[2]->getTX_Uni(), 0);
    QVERIFY(list[2] != list[3]);
    QCOMPARE(list[3]->getPort_Conf(), quint8(0));

    // First-table block 2 alone keeps its position in use.
    Reply in(722);
    in.raw(PortsIn + 20, portBlock(0x01, 5, 0x0505, 0, 9, 0x0011));
    decode(in, g.get());
    // Now second-table block 0 is unused and must not switch the shared position off or clear its
    // transmit universe: 0x01 and 0x0505 come from the first table.
    QCOMPARE(list[2]->getPort_Conf(), quint8(0x01));
    QCOMPARE(list[2]->getTX_Uni(), 0x0505);
}

void TestQuvReplyProducts::gatewayFields()
{
    Reply r(722);
    r.u16(34, 0x14).u16(36, 0x30).u8(235, 1).u8(201, 7).ip(202, 10, 0, 0, 1).u8(206, 33).u8(207, 4).u8(208, 12);
    // Thirteen bytes for offsets 216 to 228. The codes at 216, 219, 227 and 228 are turned into
    // texts, while the four times at 223 to 226 are taken as numbers, 10 to 13.
    r.hex(216, "05 02 00 08 01 00 00 0a 0b 0c 0d 12 00");
    r.u8(229, 2).u8(230, 0xE0).u8(231, 0xC0);
    auto d = listed(QStringLiteral("OemQuvBrontel"), 3.0f);
    Outcome o = decode(r, d.get());
    auto *g = as<Brontel>(o);
    // Unlike the Quennic classes, the gateway does not scale these values, although the firmware
    // is 3.0: 0x14 stays 20 and 0x30 stays 48.
    QCOMPARE(g->getBreak(), 0x14);
    QCOMPARE(g->getMAB(), 0x30);
    QCOMPARE(g->getBL_remote(), quint8(1));
    QCOMPARE(g->getRemoteTimeout(), quint8(7));
    QCOMPARE(g->getRemoteIP(), QStringLiteral("10.0.0.1"));
    QCOMPARE(g->getDMX_Frames(), 33);
    QCOMPARE(g->getFilter(), QStringLiteral("ignore/invers"));
    QCOMPARE(g->getPB_Address(), 12);
    QCOMPARE(g->getSLMode(), QStringLiteral("Keyboard + 6 In"));
    QCOMPARE(g->getSLXOutbuffer(), quint8(2));
    QCOMPARE(g->getSLXSavebuffer(), QStringLiteral("all"));
    QCOMPARE(g->getSLXDimmode(), quint8(1));
    QCOMPARE(g->getSLXTime_In(), 10);
    QCOMPARE(g->getSLXTime_Out(), 11);
    QCOMPARE(g->getSLXDimTime_In(), 12);
    QCOMPARE(g->getSLXDimTime_Out(), 13);
    QCOMPARE(g->getSLXDim_Timeout(), QStringLiteral("24h"));
    QCOMPARE(g->getSLXPageTimeout(), QStringLiteral("off"));
    QCOMPARE(g->getPB_Buffermode(), quint8(1));
    QCOMPARE(g->getRanging(), quint8(1));
    QCOMPARE(g->getMultimerge(), quint8(1));
    QCOMPARE(g->getStaticFilter(), quint8(1));
    QCOMPARE(g->getBeep(), quint8(1));
    QCOMPARE(g->getPort6Termination(), quint8(1));
    QCOMPARE(g->getPort7Termination(), quint8(1));

    // The second and third generation send the filter as a number.
    decode(Reply(722).u8(207, 9).text(482, "3.1 Brontel3"), g);
    QCOMPARE(g->getFilter(), QStringLiteral("9"));
    QCOMPARE(g->getSLXDimmode(), quint8(0));
    QCOMPARE(g->getPB_Buffermode(), quint8(0));
    QCOMPARE(g->getBeep(), quint8(1));
    // The beeper bit is inverted like that of the rail node: 0x20 set means off, and with the bit
    // clear in the two replies above it was on.
    decode(Reply(722).u8(231, 0x20), g);
    QCOMPARE(g->getBeep(), quint8(0));
}

void TestQuvReplyProducts::gatewayCodesOutsideTables()
{
    auto g = std::make_unique<Brontel>();
    g->setProduct_type(QStringLiteral("OemQuvBrontel"));
    g->setFilter(QStringLiteral("on"));
    // Codes without an entry in their table: 7 for the filter, 9 at 216 and 219, and 0x13 at 227
    // and 228. The filter keeps the "on" set above; the other fields have not been set, so the
    // texts below are those of a new object.
    decode(Reply(722).u8(207, 7).hex(216, "09 00 00 09 00 00 00 00 00 00 00 13 13"), g.get());
    QCOMPARE(g->getSLMode(), QStringLiteral("Profibus"));
    QCOMPARE(g->getSLXSavebuffer(), QStringLiteral("Out 1"));
    QCOMPARE(g->getSLXDim_Timeout(), QStringLiteral("3min"));
    QCOMPARE(g->getSLXPageTimeout(), QStringLiteral("off"));
    QCOMPARE(g->getFilter(), QStringLiteral("on"));

    // Texts that differ from those of a new object, so that keeping a value can be told from
    // falling back to a default. The codes 0x09 and 0xFF must leave both alone.
    g->setSLMode(QStringLiteral("6 In"));
    g->setSLXPageTimeout(QStringLiteral("1h"));
    decode(Reply(722).hex(216, "09 00 00 00 00 00 00 00 00 00 00 13 ff"), g.get());
    QCOMPARE(g->getSLMode(), QStringLiteral("6 In"));
    QCOMPARE(g->getSLXPageTimeout(), QStringLiteral("1h"));
}

void TestQuvReplyProducts::gatewayStates_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QByteArray>("software");
    QTest::addColumn<int>("statusLength");
    // Record k gets the slice at start + step * (k - first), for k in
    // first .. last; the others keep their state.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");

    QTest::newRow("wide, second generation") << 0 << QByteArray("Brontel2") << 800 << 0 << 7 << 18 << 84;
    // The older gateway has its first wide state at record 2, in line with the second table
    // starting at position 2: record 2 gets bytes 18 to 101, record 9 the eighth state.
    QTest::newRow("wide, older") << 0 << QByteArray("1.9") << 800 << 2 << 9 << 18 << 84;
    QTest::newRow("narrow, third generation") << 3 << QByteArray("Brontel3") << 500 << 0 << 7 << 22 << 40;
    // In the narrow layout the older gateway has ten states, which start at record 0, so the last
    // one ends at 22 + 10 * 40 = 422.
    QTest::newRow("narrow, older") << 3 << QByteArray("1.9") << 500 << 0 << 9 << 22 << 40;
    QTest::newRow("narrow, cut") << 1 << QByteArray("1.9") << 100 << 0 << 9 << 22 << 40;
    // Too short for a layout byte: the wide layout.
    QTest::newRow("17 bytes, older") << 0 << QByteArray("1.9") << 17 << 2 << 9 << 18 << 84;
    // One byte is not an empty status: records 0 to 7 are expected to be cleared, while 8 to 15
    // keep theirs.
    QTest::newRow("1 byte, second generation") << 0 << QByteArray("Brontel2") << 1 << 0 << 7 << 18 << 84;
}

void TestQuvReplyProducts::gatewayStates()
{
    QFETCH(int, layout);
    QFETCH(QByteArray, software);
    QFETCH(int, statusLength);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, start);
    QFETCH(int, step);

    auto g = std::make_unique<Brontel>();
    g->setProduct_type(QStringLiteral("OemQuvBrontel"));
    g->setFirmware_vers(1.9f);
    for (PortConfig *p : g->getPortConfig())
        p->setState("kept");
    const QByteArray st = status(statusLength, layout);
    g->setStatus(st);
    decode(Reply(722).raw(482, software), g.get());
    const QList<PortConfig *> list = g->getPortConfig();
    for (int k = 0; k < list.size(); ++k) {
        // The step serves as the length of a state too, as the states follow each other without a
        // gap.
        const QByteArray expected = (k >= first && k <= last) ? slice(st, start + step * (k - first), step)
                                                              : QByteArray("kept");
        QCOMPARE(list[k]->getState(), expected);
    }
}

// Unlike the gateway, the buffers use no shift between the tables: block b of both tables belongs
// to the same record b. The buffer numbers in the comments below count from one, so buffer 3 is
// list[2] and block 2.
void TestQuvReplyProducts::caldrixBuffers()
{
    Reply r(722);
    r.raw(PortsIn, portBlock(0x01, 0x90, 0x0001, 0, 5, 0x0010));
    r.raw(PortsIn + 10 * 2, portBlock(0x01, 3, 0x0003, 0, 6, 0x0030));
    // Second-table blocks 2 and 5; buffer 6 has no first-table block.
    r.raw(PortsOut + 10 * 2, portBlock(0x01, 0xFF, 0x0203, 0x00C3, 9, 0x0077));
    r.raw(PortsOut + 10 * 5, portBlock(0x01, 4, 0x0506, 0x0001, 8, 0x0066));

    auto c = std::make_unique<Caldrix>();
    c->setProduct_type(QStringLiteral("OemQuvCaldrix"));
    // Shorter than the eight buffers a reply describes, so decode() has to add records; the values
    // set next belong to a record that existed before.
    c->resizeBuffer(3);
    c->getBuffer()[1]->setPort_Conf(0x09);
    c->getBuffer()[1]->setTX_Uni(44);
    c->getBuffer()[1]->setTX_Sub(7);
    c->getBuffer()[1]->setPriority(0x55);
    c->getBuffer()[1]->setDMXInPriority(0x21);
    decode(r, c.get());
    QList<PortConfig *> list = c->getBuffer();
    QCOMPARE(list.size(), 8);
    QCOMPARE(int(std::set<PortConfig *>(list.begin(), list.end()).size()), 8);

    QCOMPARE(list[0]->getPort_Conf(), quint8(0x01));
    // 0x90 is read as a signed byte: 144 - 256 = -112.
    QCOMPARE(list[0]->getTX_Sub(), -112);
    QCOMPARE(list[0]->getTX_Uni(), 1);
    QCOMPARE(list[0]->getIn_Timeout(), 5);
    QCOMPARE(list[0]->getPriority(), quint16(0x10));
    // The input's signed priority and both blocks' flags, to be sent back.
    QCOMPARE(list[0]->getDMXInPriority(), quint8(0x10));
    QCOMPARE(list[0]->getRX_Mode(), quint8(0));
    // This value is the flag byte of the second-table block, 0x01 for block 2, while
    // getPort_Conf() holds that of the first table.
    QCOMPARE(list[2]->getRX_Mode(), quint8(0x01));
    // An output reported unused keeps no universe.
    QCOMPARE(list[0]->getRX_Uni(), 0);
    // Buffer 2: both blocks reported unused (zero bytes): the device holds
    // no transmit universe or priority for it, whatever the record held.
    QCOMPARE(list[1]->getPort_Conf(), quint8(0));
    QCOMPARE(list[1]->getTX_Uni(), 0);
    QCOMPARE(list[1]->getTX_Sub(), 0);
    QCOMPARE(list[1]->getPriority(), quint16(0));
    QCOMPARE(list[1]->getDMXInPriority(), quint8(0));
    // Buffer 3: both tables, the second one's priority last.
    QCOMPARE(list[2]->getPort_Conf(), quint8(0x01));
    QCOMPARE(list[2]->getTX_Uni(), 3);
    QCOMPARE(list[2]->getRX_Sub(), -1);
    QCOMPARE(list[2]->getRX_Uni(), 0x0203);
    QCOMPARE(list[2]->getMergemode(), quint16(0x00C3));
    QCOMPARE(list[2]->getOut_Timeout(), 9);
    QCOMPARE(list[2]->getPriority(), quint16(0x77));
    // Buffer 6: second-table values kept although its first block is unused.
    QCOMPARE(list[5]->getPort_Conf(), quint8(0));
    QCOMPARE(list[5]->getRX_Uni(), 0x0506);
    QCOMPARE(list[5]->getMergemode(), quint16(1));
    QCOMPARE(list[5]->getOut_Timeout(), 8);
    QCOMPARE(list[5]->getPriority(), quint16(0x66));

    // A longer list keeps its length.
    c->resizeBuffer(10);
    decode(r, c.get());
    QCOMPARE(c->getBuffer().size(), 10);
}

void TestQuvReplyProducts::caldrixFields()
{
    auto d = listed(QStringLiteral("OemQuvCaldrix"));
    // The two bytes at 234 serve two fields at once: as a number they are the PIN, 0x0100 = 256,
    // and at the same time they set the remote flag.
    Outcome o = decode(Reply(722).u8(232, 0x04).ip(202, 127, 0, 0, 8).u8(201, 30).u16(234, 0x0100).u8(230, 0x22).u8(231, 0x10), d.get());
    auto *c = as<Caldrix>(o);
    QCOMPARE(c->getFrontLED(), quint8(0));
    QCOMPARE(c->getRemoteIP(), QStringLiteral("127.0.0.8"));
    QCOMPARE(c->getRemoteTimeout(), 30);
    QCOMPARE(c->getCX_remote(), quint8(1));
    QCOMPARE(c->getMAnetRemote(), quint8(1));
    QCOMPARE(c->getRanging(), quint8(1));
    QCOMPARE(c->getDemo(), quint8(1));
    // The PIN bytes are also the remote flag.
    QCOMPARE(c->getPIN(), QStringLiteral("256"));

    decode(Reply(722), c);
    QCOMPARE(c->getFrontLED(), quint8(1));
    QCOMPARE(c->getCX_remote(), quint8(0));
    QCOMPARE(c->getMAnetRemote(), quint8(0));
    // Zero is not shown as "0": it stands for no PIN.
    QCOMPARE(c->getPIN(), QStringLiteral("off"));
}

// One reply is read by both classes. Byte 231 is 0x13, which gives Ostavi its demo and two LED
// flags, and byte 660 selects its battery text; the same byte 660 is the control mode of the first
// output for a QuennicPSU.
void TestQuvReplyProducts::solvaneAndOstavi()
{
    Reply r(792);
    r.u16(34, 0x14).u16(36, 3).u16(790, 128).u8(206, 30).u8(658, 40).u8(198, 0x02).u8(231, 0x13).u8(660, 3);
    auto s = listed(QStringLiteral("OemSolvane"), 1.28f);
    Outcome os = decode(r, s.get());
    auto *sv = as<Solvane>(os);
    // Raw values, although firmware 1.28 would scale them for a Quennic.
    QCOMPARE(sv->getBreaktime(), 0x14);
    QCOMPARE(sv->getMAB(), 3);
    QCOMPARE(sv->getDMX_len(), 128);
    QCOMPARE(sv->getDMX_frames(), 30);
    QCOMPARE(sv->getContrast(), 40);
    QCOMPARE(sv->getDef_screen(), QStringLiteral("User Text0"));
    QCOMPARE(sv->getFrontLED(), quint8(1));
    QCOMPARE(sv->getPorts_In().size(), 80);
    // The object has no status, so the port state is empty even though the reply itself is
    // complete.
    QCOMPARE(sv->getPortstatus1(), QByteArray());

    auto m = listed(QStringLiteral("OemOstavix"));
    Outcome om = decode(r, m.get());
    auto *ov = as<Ostavi>(om);
    QCOMPARE(ov->getAkku(), QStringLiteral("full"));
    QCOMPARE(ov->getDemo(), quint8(1));
    QCOMPARE(ov->getLED_linear(), quint8(1));
    QCOMPARE(ov->getLED_sync(), quint8(1));
    QCOMPARE(ov->getContrast(), 40);
    QCOMPARE(ov->getPorts_Out().size(), 80);

    // A battery code outside the table keeps the text.
    decode(Reply(722).u8(660, 5), ov);
    QCOMPARE(ov->getAkku(), QStringLiteral("full"));
    decode(Reply(722).u8(660, 4), ov);
    QCOMPARE(ov->getAkku(), QStringLiteral("Ext. supply, loading"));
    QCOMPARE(ov->getLED_linear(), quint8(0));
}

void TestQuvReplyProducts::rdmStep_data()
{
    QTest::addColumn<int>("byte233");
    QTest::addColumn<int>("rdmoe");
    QTest::newRow("none") << 0x00 << 0;
    QTest::newRow("bit 4") << 0x10 << 1;
    QTest::newRow("bit 5") << 0x20 << 2;
    // Bit 4 is looked at first: with both bits set the result is 1, not 2 and not a sum.
    QTest::newRow("both") << 0x30 << 1;
}

void TestQuvReplyProducts::rdmStep()
{
    QFETCH(int, byte233);
    QFETCH(int, rdmoe);
    // The product types for which these fields are read. The offsets are the same for all of them,
    // so a class that skips this step or reads it elsewhere fails here.
    const QStringList products = {
        QStringLiteral("OemQuennic"), QStringLiteral("OemQuennicPsu"), QStringLiteral("OemQuvDravin"),
        QStringLiteral("OemZunTrelvonet"), QStringLiteral("OemQuvBrontel"), QStringLiteral("OemSolvane"),
        QStringLiteral("OemOstavix"), QStringLiteral("OemQuvCaldrix"),
    };
    for (const QString &product : products) {
        auto d = listed(product);
        // 790 bytes is just long enough for byte 789 to be the last one in the reply.
        Outcome o = decode(Reply(790).u8(233, byte233).u16(786, 25).u8(789, 3), d.get());
        auto *rdm = as<RDMDevice>(o);
        // Names the product in the message, since the data row tells just the value of byte 233.
        // It also leaves the test on a null pointer, before the lines below use it.
        QVERIFY2(rdm, qPrintable(product));
        QCOMPARE(int(rdm->getRDMoE()), rdmoe);
        QCOMPARE(rdm->getDiscovery_interv(), 25);
        QCOMPARE(rdm->getRDMoption(), quint8(3));
    }
}

// Runs the tests with a QCoreApplication, so no display is needed. The class with Q_OBJECT is
// defined in a source file, which is why the generated .moc has to be included after it.
QTEST_GUILESS_MAIN(TestQuvReplyProducts)
#include "test_quvreply_products.moc"
