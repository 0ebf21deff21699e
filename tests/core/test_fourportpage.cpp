// The four-port page as plain values: shown universes, enable boxes,
// colours and tooltips from the status blocks, RDM boxes, backgrounds, the
// third-generation node's records and the ring of a port a copy switches
// off.

#include "portpagefixtures.h"

#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "pages/core/bufferpage.h"
#include "pages/core/fourportpage.h"

#include <QRegularExpression>
#include <QtTest>

using namespace FourPortPage;
using PortPageFixtures::setBlock;

// Checks the page model without any widget. The page tests build a device, fill its port tables
// with setBlock and its status blocks with statusBlock, and call view(), which returns a PageView
// of plain values or nothing for a class without this page. A view is a snapshot, so a change to
// the device is followed by a new call. The last three tests leave the devices aside and check the
// texts, ranges and refusals that BufferPage gives for a port's universe and subnet fields.
class TestFourPortPage : public QObject
{
    Q_OBJECT
private slots:
    void shownUniverse_data();
    void shownUniverse();
    void outputEnable_data();
    void outputEnable();
    void colours_data();
    void colours();
    void outputTooltip_data();
    void outputTooltip();
    void inputPort();
    void untakenPortShowsItsOutput();
    void sourceAddress_data();
    void sourceAddress();
    void shortStatusBlocks_data();
    void shortStatusBlocks();
    void rdmBoxes_data();
    void rdmBoxes();
    void backgrounds_data();
    void backgrounds();
    void quennic3Records_data();
    void quennic3Records();
    void dravinPorts();
    void switchedOffPortIsNotLit_data();
    void switchedOffPortIsNotLit();
    void otherClassesHaveNoPage();
    void bufferTexts_data();
    void bufferTexts();
    void bufferValidators_data();
    void bufferValidators();
    void bufferFieldChecks_data();
    void bufferFieldChecks();
};

namespace {

// A port block with the flags, universe and mode byte.
QByteArray statusBlock(qint8 inState, quint8 inFps, qint8 outState, quint8 activity)
{
    // The block's layout as the tests use it: input state at 0, input frames per second at 18,
    // output state at 20 and the activity bits at 23. The rest stays zero, so the four network
    // sources are empty unless a test fills them in.
    QByteArray b(84, '\0');
    b[0] = char(inState);
    b[18] = char(inFps);
    b[20] = char(outState);
    b[23] = char(activity);
    return b;
}

// A Quennic with output port 1 taken at the universe, its status block 1 as given.
std::unique_ptr<Quennic> outputNode(quint16 universe, const QByteArray &status = {}, quint8 mode = 0)
{
    auto q = std::make_unique<Quennic>();
    QByteArray out(80, '\0');
    // Flag 0x01 marks the output as taken. The input table is not set, so port 1 is not claimed as
    // an input, and an empty status stands for a device that has not reported one.
    setBlock(out, 1, 0x01, universe, mode);
    q->setPorts_Out(out);
    q->setPortstatus1(status);
    return q;
}

} // namespace

void TestFourPortPage::shownUniverse_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    // Up to 2.09 an Art-Net universe is shown one below the stored value, so a stored 1 appears as
    // 0.
    QTest::newRow("Art-Net 2.09 stored as float counts as 2.09") << "Quennic" << "Art-Net" << 2.09f << 1 << 0;
    QTest::newRow("Art-Net 2.09 universe 5") << "Quennic" << "Art-Net" << 2.09f << 5 << 4;
    // 2.10f is about 2.0999999 as a double, so a test for less than 2.1 on the raw value would
    // still subtract 1 here. FirmwareVersion::fromFloat has to give the version that was meant.
    QTest::newRow("Art-Net 2.10") << "Quennic" << "Art-Net" << 2.10f << 1 << 1;
    // 0 is left alone: subtracting 1 from an unsigned 16-bit universe would show 65535.
    QTest::newRow("Art-Net universe 0 stays") << "Quennic" << "Art-Net" << 1.5f << 0 << 0;
    QTest::newRow("sACN") << "Quennic" << "sACN" << 1.5f << 1 << 1;
    // The subtraction is tied to Art-Net standing alone; in a list with sACN the stored 3 is shown
    // as it is, although the firmware is 1.5.
    QTest::newRow("two protocols") << "Quennic" << "sACN;Art-Net" << 1.5f << 3 << 3;
    QTest::newRow("PSU Art-Net 2.0") << "QuennicPSU" << "Art-Net" << 2.0f << 7 << 6;
    // The dimmer stores universe + 1 only up to 2.09 like every other node.
    QTest::newRow("Dravin 2.10") << "Dravin" << "Art-Net" << 2.10f << 5 << 5;
    QTest::newRow("Dravin 2.09") << "Dravin" << "Art-Net" << 2.09f << 5 << 4;
}

void TestFourPortPage::shownUniverse()
{
    QFETCH(QString, cls);
    QFETCH(QString, protocol);
    QFETCH(float, firmware);
    QFETCH(int, stored);
    QFETCH(int, shown);
    QCOMPARE(int(FourPortPage::shownUniverse(protocol, FirmwareVersion::fromFloat(firmware), quint16(stored))), shown);

    // Through the whole page, on port 1's output.
    std::unique_ptr<Quennic> q(cls == QLatin1String("Dravin")       ? new Dravin
                               : cls == QLatin1String("QuennicPSU") ? new QuennicPSU
                                                                    : new Quennic);
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, quint16(stored));
    q->setPorts_Out(out);
    q->setProtocol(protocol);
    q->setFirmware_vers(firmware);
    const std::optional<PageView> page = view(*q);
    QVERIFY(page);
    QCOMPARE(page->ports[0].number, std::optional<quint16>(quint16(shown)));
}

void TestFourPortPage::outputEnable_data()
{
    QTest::addColumn<bool>("psu");
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("enabled");
    // At universe 0 a Quennic output counts as on at mode 16 and as off at 15 in the next row.
    // Universe 3 is on even with mode 0, and the PSU row with mode 16 stays off, so the mode has
    // no say there.
    QTest::newRow("Quennic universe 0 mode 16") << false << 0 << 16 << true;
    QTest::newRow("Quennic universe 0 mode 15") << false << 0 << 15 << false;
    QTest::newRow("Quennic universe 3") << false << 3 << 0 << true;
    QTest::newRow("PSU universe 0 mode 16") << true << 0 << 16 << false;
    QTest::newRow("PSU universe 2") << true << 2 << 0 << true;
}

void TestFourPortPage::outputEnable()
{
    QFETCH(bool, psu);
    QFETCH(int, universe);
    QFETCH(int, mode);
    QFETCH(bool, enabled);
    std::unique_ptr<Quennic> q(psu ? new QuennicPSU : new Quennic);
    QByteArray out(80, '\0');
    // 0x81 is the taken flag 0x01 with the RDM flag 0x80, hence the ticked RDM box in each row,
    // also where the port is off.
    setBlock(out, 2, 0x81, quint16(universe), quint8(mode));
    q->setPorts_Out(out);
    const PageView page = *view(*q);
    QCOMPARE(page.ports[1].enabled, std::optional<bool>(enabled));
    QCOMPARE(page.ports[1].rdm, std::optional<bool>(true));
}

void TestFourPortPage::colours_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("input");
    // Empty text: the colour stays as it was.
    QTest::newRow("0") << 0 << "444" << "444";
    QTest::newRow("1") << 1 << "055" << "055";
    QTest::newRow("2") << 2 << "940" << "911";
    QTest::newRow("3") << 3 << "881" << "940";
    QTest::newRow("4") << 4 << "191" << "191";
    QTest::newRow("5") << 5 << "191" << "";
    QTest::newRow("7") << 7 << "" << "";
    QTest::newRow("-1") << -1 << "" << "";
}

void TestFourPortPage::colours()
{
    QFETCH(int, state);
    QFETCH(QString, output);
    QFETCH(QString, input);
    // No colour and an empty text compare equal this way, so an empty cell of the table stands for
    // no colour returned.
    QCOMPARE(outputColour(state).value_or(QString()), output);
    QCOMPARE(inputColour(state).value_or(QString()), input);
}

void TestFourPortPage::outputTooltip_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("tooltip");
    // A missing block reads like output state 0 and not like an unknown state, so the port gets
    // its inactive ring and tooltip.
    QTest::newRow("no status block") << QByteArray() << "444" << "DMX-Ausgang: inaktiv";
    QTest::newRow("zero/backup") << statusBlock(0, 0, 1, 0) << "055" << "DMX-Ausgang: Zero/Backup";
    QTest::newRow("rdm") << statusBlock(0, 0, 2, 0) << "940" << "DMX-Ausgang: RDM";
    QTest::newRow("hold") << statusBlock(0, 0, 3, 0) << "881" << "DMX-Ausgang: Hold";
    // State 4 has a colour, but no activity bits are set here, and without them there is no
    // tooltip text to build.
    QTest::newRow("state 4 without sources") << statusBlock(0, 0, 4, 0) << "191" << "";
    // Outside the table: neither colour nor a tooltip of its own, and no
    // stale one kept.
    QTest::newRow("state 7") << statusBlock(0, 0, 7, 0) << "" << "";
    QTest::newRow("negative state") << statusBlock(0, 0, -3, 0) << "" << "";

    // Activity 0x30 sets the bits for DMX inputs 1 and 2. It turns the tooltip to "aktiv" with one
    // line per input and source, while the colour stays that of state 3.
    QByteArray active = statusBlock(0, 0, 3, 0x30);
    // Source 1: length 512, 44 fps, 10.0.0.1, priority 100; source 2 an
    // address with byte 4 set; sources 3 and 4 empty.
    active[28] = char(0x02);
    // The sources lie field by field: lengths of two bytes from 28, frame rates of one byte from
    // 36, addresses of six bytes from 40 and priorities of two bytes from 64. For source 1 the
    // bytes 02 00 at 28 give 512, and 0 and 100 at 64 give priority 100.
    active[36] = char(44);
    active[40] = char(10);
    active[43] = char(1);
    active[65] = char(100);
    const char second[] = {0x0A, 0, 0, 1, 5, 2};
    for (int i = 0; i < 6; ++i)
        active[46 + i] = second[i];
    // The bytes FF FE must come out negative, so the length is read as a signed 16-bit number with
    // the high byte first.
    active[30] = char(0xFF);
    active[31] = char(0xFE); // -2
    QTest::newRow("active with DMX inputs and sources")
        << active << "881"
        << "DMX-Ausgang: aktiv\nDMX-In 1\nDMX-In 2\n"
           "Ethernet 1: Protokolllänge = 512; Framerate = 44; IP-Addresse = 10.0.0.1; Priority = 100\n"
           "Ethernet 2: Protokolllänge = -2; Framerate = 0; IP-Addresse = A:0:0:1:5:2; Priority = 0\n"
           "Ethernet 3: Protokolllänge = 0; Framerate = 0; IP-Addresse = N/A; Priority = 0\n"
           "Ethernet 4: Protokolllänge = 0; Framerate = 0; IP-Addresse = N/A; Priority = 0\n";
}

void TestFourPortPage::outputTooltip()
{
    QFETCH(QByteArray, status);
    QFETCH(QString, colour);
    QFETCH(QString, tooltip);
    const std::unique_ptr<Quennic> q = outputNode(4, status);
    const PageView page = *view(*q);
    QCOMPARE(page.ports[0].colour.value_or(QString()), colour);
    QCOMPARE(page.ports[0].tooltip, tooltip);
}

void TestFourPortPage::inputPort()
{
    Quennic q;
    QByteArray in(80, '\0');
    QByteArray out(80, '\0');
    // Port 2 taken both ways: the input's values stand.
    setBlock(out, 2, 0x01, 9, 16);
    // Universe 0 here stands against 9 and mode 16 in the output block. The checks below want 0
    // and a cleared enable box, so neither value may come from the output.
    setBlock(in, 2, 0x01, 0);
    setBlock(in, 3, 0x81, 6);
    setBlock(in, 4, 0x01, 1);
    q.setPorts_In(in);
    q.setPorts_Out(out);
    // Input state 2 and output state 3 would give 911 and 881, so the colour tells which side was
    // read.
    q.setPortstatus2(statusBlock(2, 0, 3, 0));
    q.setPortstatus3(statusBlock(5, 40, 0, 0));
    q.setPortstatus4(statusBlock(0, 0, 0, 0));
    const PageView page = *view(q);
    QCOMPARE(page.ports[1].number, std::optional<quint16>(0));
    QCOMPARE(page.ports[1].enabled, std::optional<bool>(false));
    QCOMPARE(page.ports[1].colour, std::optional<QString>(QStringLiteral("911")));
    QCOMPARE(page.ports[1].tooltip, QStringLiteral("Fehler an DMX-Eingang"));
    // State 5 keeps the colour but is active.
    QCOMPARE(page.ports[2].colour, std::nullopt);
    QCOMPARE(page.ports[2].tooltip, QStringLiteral("DMX-Eingang: aktiv\nFrames per second = 40"));
    QCOMPARE(page.ports[2].rdm, std::optional<bool>(true));
    QCOMPARE(page.ports[3].tooltip, QStringLiteral("DMX-Eingang: inaktiv"));
    QCOMPARE(page.ports[3].colour, std::optional<QString>(QStringLiteral("444")));
    QVERIFY(!page.ports[2].sendsToNetwork);
}

void TestFourPortPage::untakenPortShowsItsOutput()
{
    // A port taken in neither direction shows its output block, the one its
    // edits and its port button write, so that nothing of the device shown
    // before stays in its row.
    Quennic q;
    QByteArray out(80, '\0');
    // Flag 0x80 alone is the RDM bit without the taken bit 0x01. Universe 6 is enough to tick the
    // enable box, though neither table claims the port.
    setBlock(out, 1, 0x80, 6, 0x11);
    q.setPorts_Out(out);
    q.setPorts_In(QByteArray(80, '\0'));
    q.setPortstatus1(statusBlock(0, 0, 1, 0));
    const PageView page = *view(q);
    const PortView &port = page.ports[0];
    QCOMPARE(port.number, std::optional<quint16>(6));
    QCOMPARE(port.enabled, std::optional<bool>(true));
    QCOMPARE(port.rdm, std::optional<bool>(true));
    QCOMPARE(port.colour, std::optional<QString>(QStringLiteral("055")));
    QVERIFY(port.usable);
    // A whole block of zeros is a value: universe 0, off, no RDM. That differs from the block cut
    // short below, which has no number.
    QCOMPARE(page.ports[1].number, std::optional<quint16>(0));
    QCOMPARE(page.ports[1].enabled, std::optional<bool>(false));
    QCOMPARE(page.ports[1].rdm, std::optional<bool>(false));

    // Tables that end inside a block (a freshly promoted node has empty
    // ones): no number, off, and the row takes no edit.
    q.setPorts_In(QByteArray());
    // 15 bytes hold the first ten-byte block and half of the second. Port 1 reads 0x0101, or 257,
    // from bytes 2 and 3. Port 2 has its universe bytes at 12 and 13 but not its whole block, so
    // it gets no number and cannot be edited.
    q.setPorts_Out(QByteArray(15, '\x01'));
    const PageView cut = *view(q);
    QCOMPARE(cut.ports[0].number, std::optional<quint16>(0x0101));
    QVERIFY(cut.ports[0].usable);
    QCOMPARE(cut.ports[1].number, std::nullopt);
    QCOMPARE(cut.ports[1].enabled, std::optional<bool>(false));
    QCOMPARE(cut.ports[1].rdm, std::optional<bool>(false));
    QVERIFY(!cut.ports[1].usable);
}

void TestFourPortPage::sourceAddress_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("IPv4") << QByteArray::fromHex("0a0000010000") << "10.0.0.1";
    // Something in the last two bytes makes it more than an IPv4 address, so all six are printed
    // in hex, without leading zeros.
    QTest::newRow("byte 4 set") << QByteArray::fromHex("0a0000010502") << "A:0:0:1:5:2";
    QTest::newRow("all zero") << QByteArray::fromHex("000000000000") << "N/A";
    QTest::newRow("hex upper case") << QByteArray::fromHex("ff0b00000100") << "FF:B:0:0:1:0";
}

void TestFourPortPage::sourceAddress()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    std::array<quint8, 6> a{};
    for (int i = 0; i < 6; ++i)
        a[size_t(i)] = quint8(bytes[i]);
    QCOMPARE(sourceAddressText(a), text);
}

void TestFourPortPage::shortStatusBlocks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("tooltip");
    // One byte: the input state only, output state reads 0.
    QTest::newRow("1 byte") << 1 << "444" << "DMX-Ausgang: inaktiv";
    // 23 bytes: the output state is there, the activity byte is not.
    QTest::newRow("23 bytes") << 23 << "881" << "DMX-Ausgang: Hold";
    // 71 bytes: the last priority's second byte is missing and reads 0.
    QTest::newRow("71 bytes") << 71 << "881" << "";
}

void TestFourPortPage::shortStatusBlocks()
{
    QFETCH(int, size);
    QFETCH(QString, colour);
    QFETCH(QString, tooltip);
    // The writes below are guarded by the size, because the byte array must not be indexed past
    // its end. With 23 bytes the last index is 22, so the state at 20 is set and the activity at
    // 23 is not.
    QByteArray block(size, '\0');
    if (size > 20)
        block[20] = char(3);
    if (size > 23)
        block[23] = char(0x10);
    // Index 70 is the high byte of source 4's priority. Set to 1 with the low byte missing it
    // could read as 256; the check below wants 0, so a value cut in half counts as absent.
    if (size > 70)
        block[70] = char(0x01);
    const PortStatus status = PortStatus::read(block);
    QVERIFY(status.present);
    if (size == 71)
        QCOMPARE(status.sourcePriority[3], qint16(0));
    const std::unique_ptr<Quennic> q = outputNode(1, block);
    const PageView page = *view(*q);
    QCOMPARE(page.ports[0].colour.value_or(QString()), colour);
    if (size == 71) {
        QVERIFY(page.ports[0].tooltip.startsWith(QStringLiteral("DMX-Ausgang: aktiv\nDMX-In 1\n")));
        QVERIFY(page.ports[0].tooltip.endsWith(QStringLiteral("Priority = 0\n")));
    } else {
        QCOMPARE(page.ports[0].tooltip, tooltip);
    }
}

void TestFourPortPage::rdmBoxes_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<QString>("usable"); // one digit per box
    // The digits stand for ports 1 to 4. Revision 13 opens all four boxes of a Quennic and 12
    // none; the PSU needs the A behind its 5.
    QTest::newRow("Quennic 12") << "Quennic" << "12" << "0000";
    QTest::newRow("Quennic 13") << "Quennic" << "13" << "1111";
    QTest::newRow("Quennic 13 NUL padded") << "Quennic" << QStringLiteral("13") + QChar(0) << "1111";
    QTest::newRow("Quennic 6.1") << "Quennic3" << "6.1" << "1111";
    QTest::newRow("PSU 5A") << "QuennicPSU" << "5A" << "1111";
    QTest::newRow("PSU 5") << "QuennicPSU" << "5" << "0000";
    // Port 3 is the dimmer output, and its box stays closed while the others open.
    QTest::newRow("Dravin 3") << "Dravin" << "3" << "1101";
    QTest::newRow("Dravin 2") << "Dravin" << "2" << "0000";
    QTest::newRow("Dravin X1") << "Dravin" << "X1" << "0000";
}

void TestFourPortPage::rdmBoxes()
{
    QFETCH(QString, cls);
    QFETCH(QString, revision);
    QFETCH(QString, usable);
    std::unique_ptr<Quennic> q(cls == QLatin1String("Dravin")       ? new Dravin
                               : cls == QLatin1String("QuennicPSU") ? new QuennicPSU
                               : cls == QLatin1String("Quennic3")   ? new Quennic3
                                                                    : new Quennic);
    q->setRevision(revision);
    const PageView page = *view(*q);
    QString got;
    for (bool b : page.rdmUsable)
        got += b ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(got, usable);
}

void TestFourPortPage::backgrounds_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("cpu");
    QTest::addColumn<QString>("inputs");  // ports taken as inputs
    QTest::addColumn<QString>("outputs"); // ports taken as outputs
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("upper");
    QTest::newRow("first model") << "Quennic" << "QUV-50" << "" << "1234" << "QN_Flat.JPG" << QMargins(50, 24, 49, 34) << 9 << 194;
    // The picture name carries the number of inputs. The first model's plain picture also serves
    // four outputs, as the row above shows, while the second and third models have a 4OUT picture.
    QTest::newRow("first model 2 in") << "Quennic" << "QUV-50" << "12" << "34" << "QN_Flat_2IN.JPG" << QMargins(50, 24, 49, 34) << 9 << 194;
    QTest::newRow("first model 4 in") << "Quennic" << "QUV-50" << "1234" << "" << "QN_Flat_4IN.JPG" << QMargins(50, 24, 49, 34) << 9 << 194;
    // The name is compared with its exact case, .jpg here and .JPG in the rows around it, because
    // Qt resource paths are case-sensitive.
    QTest::newRow("second model") << "Quennic" << "QUV-71" << "" << "" << "QN2_Flat.jpg" << QMargins(46, 20, 45, 34) << 9 << 194;
    QTest::newRow("second model 1 in") << "Quennic" << "QUV-71" << "1" << "234" << "QN2_Flat_1IN.JPG" << QMargins(46, 20, 45, 34) << 9 << 194;
    QTest::newRow("second model 4 out") << "Quennic" << "QUV-71" << "" << "1234" << "QN2_Flat_4OUT.JPG" << QMargins(46, 20, 45, 34) << 9 << 194;
    // With each port taken both ways the inputs decide, and the picture is the 4IN one, not 4OUT.
    QTest::newRow("second model all in and out") << "Quennic" << "QUV-71" << "1234" << "1234" << "QN2_Flat_4IN.JPG" << QMargins(46, 20, 45, 34) << 9 << 194;
    // The third generation (revision 6, a Quennic3 once it answered): its
    // own face, whichever board it carries.
    QTest::newRow("third model") << "Quennic3" << "QUV-50" << "" << "" << "QN3_Flat.JPG" << QMargins(46, 20, 45, 34) << 9 << 194;
    QTest::newRow("third model, second board") << "Quennic3" << "QUV-71" << "" << "" << "QN3_Flat.JPG" << QMargins(46, 20, 45, 34) << 9 << 194;
    QTest::newRow("third model 1 in") << "Quennic3" << "QUV-50" << "1" << "234" << "QN3_Flat_1IN.JPG" << QMargins(46, 20, 45, 34) << 9 << 194;
    QTest::newRow("third model 4 out") << "Quennic3" << "QUV-50" << "" << "1234" << "QN3_Flat_4OUT.JPG" << QMargins(46, 20, 45, 34) << 9 << 194;
    QTest::newRow("third model 4 in") << "Quennic3" << "" << "1234" << "" << "QN3_Flat_4IN.JPG" << QMargins(46, 20, 45, 34) << 9 << 194;
    // The class is still Quennic here; the revision alone has to lead to the third model's
    // picture.
    QTest::newRow("revision 6 before its promotion") << "Quennic rev 6" << "QUV-50" << "" << "" << "QN3_Flat.JPG" << QMargins(46, 20, 45, 34) << 9 << 194;
    QTest::newRow("PSU") << "QuennicPSU" << "" << "" << "" << "QNPSU_Flat.JPG" << QMargins(27, 22, 97, 39) << 6 << 194;
    // The upper spacer 164 occurs in this row alone, and the test expects a lower spacer of 75 for
    // it and 38 elsewhere.
    QTest::newRow("PSU second") << "QuennicPSU" << "QUV-71" << "" << "" << "QNPSU2_Flat.JPG" << QMargins(63, 17, 65, 37) << 5 << 164;
    QTest::newRow("Dravin") << "Dravin" << "QUV-71" << "" << "" << "Dravin_Flat.png" << QMargins(48, 20, 47, 34) << 5 << 194;
}

void TestFourPortPage::backgrounds()
{
    QFETCH(QString, cls);
    QFETCH(QString, cpu);
    QFETCH(QString, inputs);
    QFETCH(QString, outputs);
    QFETCH(QString, picture);
    QFETCH(QMargins, margins);
    QFETCH(int, spacing);
    QFETCH(int, upper);
    std::unique_ptr<Quennic> q(cls == QLatin1String("Dravin")       ? new Dravin
                               : cls == QLatin1String("QuennicPSU") ? new QuennicPSU
                               : cls == QLatin1String("Quennic3")   ? new Quennic3
                                                                    : new Quennic);
    if (cls == QLatin1String("Quennic3") || cls == QLatin1String("Quennic rev 6"))
        q->setRevision(QStringLiteral("6A\0"));
    DeviceInfo info = q->getDeviceInfo();
    info.setCPUboard(cpu);
    q->setDeviceInfo(info);
    QByteArray in(80, '\0');
    QByteArray out(80, '\0');
    for (QChar c : inputs)
        setBlock(in, c.digitValue(), 0x01, 1);
    for (QChar c : outputs)
        setBlock(out, c.digitValue(), 0x01, 1);
    q->setPorts_In(in);
    q->setPorts_Out(out);
    const PageView page = *view(*q);
    QCOMPARE(page.background,
             QStringLiteral("border-image: url(:/image/%1) 0 0 0 0 stretch stretch;").arg(picture));
    QCOMPARE(page.margins, margins);
    QCOMPARE(page.spacing, spacing);
    QCOMPARE(page.upperSpacer, upper);
    QCOMPARE(page.lowerSpacer, upper == 164 ? 75 : 38);
}

void TestFourPortPage::quennic3Records_data()
{
    QTest::addColumn<int>("portConf");
    QTest::addColumn<int>("txUni");
    QTest::addColumn<QByteArray>("universes");
    QTest::addColumn<int>("shown");
    // The universe list holds 16-bit values, high byte first: 00 07 00 09 is 7 and 9, and the page
    // shows the first.
    QTest::newRow("output: first universe") << 1 << 0 << QByteArray::fromHex("00070009") << 7;
    // Code 3 is an input and shows the transmit universe 12, although the list holds a 7. With
    // code 1 in the output row below, the same two values give 7.
    QTest::newRow("input universe set") << 3 << 12 << QByteArray::fromHex("0007") << 12;
    // Mended: the field of the port's direction (its code), not the
    // transmit field wherever that is set; a port that is off shows none.
    QTest::newRow("port off shows no universe") << 0 << 12 << QByteArray::fromHex("0007") << 0;
    QTest::newRow("output beside a transmit universe") << 1 << 12 << QByteArray::fromHex("0007") << 7;
    // 0x10000 has nothing in its low 16 bits, so cut to a quint16 it would be 0; the output code
    // takes 5 from the list and leaves it aside.
    QTest::newRow("low 16 bits zero") << 1 << 0x10000 << QByteArray::fromHex("0005") << 5;
    // One byte is half a value. It is not read as 7 but counts as none, shown as 0.
    QTest::newRow("universe table too short") << 1 << 0 << QByteArray::fromHex("07") << 0;
}

void TestFourPortPage::quennic3Records()
{
    QFETCH(int, portConf);
    QFETCH(int, txUni);
    QFETCH(QByteArray, universes);
    QFETCH(int, shown);
    Quennic3 q;
    q.setProtocol(QStringLiteral("Art-Net"));
    // With Art-Net at 2.0 a block universe is shown one lower, but the record's 7 has to come out
    // as 7: the subtraction belongs to the blocks.
    q.setFirmware_vers(2.0f);
    QByteArray out(80, '\0');
    setBlock(out, 2, 0x01, 3);
    q.setPorts_Out(out);
    // Records are counted from 0, so this is port 2's. Its rdm of 1 has to win over the block,
    // whose flags 0x01 carry no RDM bit.
    PortConfig *record = q.getPortConfig()[1];
    record->setPort_Conf(quint8(portConf));
    record->setTX_Uni(txUni);
    record->setUniverses(universes);
    record->setrdm(1);
    q.setPortstatus2(statusBlock(0, 0, 3, 0));
    const PageView page = *view(q);
    QCOMPARE(page.ports[1].number, std::optional<quint16>(quint16(shown)));
    QCOMPARE(page.ports[1].enabled, std::optional<bool>(portConf != 0));
    QCOMPARE(page.ports[1].rdm, std::optional<bool>(true));
    // Colours and tooltips stay those of the blocks and status.
    QCOMPARE(page.ports[1].colour, std::optional<QString>(QStringLiteral("881")));
    QCOMPARE(page.ports[1].tooltip, QStringLiteral("DMX-Ausgang: Hold"));

    // Fewer records than ports: the others show their blocks (Art-Net up to
    // firmware 2.09 shows block universe 3 as 2).
    q.resizePortConfig(1);
    QCOMPARE(view(q)->ports[1].number, std::optional<quint16>(2));
    QCOMPARE(view(q)->ports[2].number, std::optional<quint16>(0));
}

void TestFourPortPage::dravinPorts()
{
    Dravin d;
    QByteArray in(80, '\0');
    QByteArray out(80, '\0');
    setBlock(out, 3, 0x01, 8); // bit 0 is not the dimmer output's mark
    setBlock(out, 4, 0x01, 9); // port 4 is never an output
    // Port 4 has 9 in the output table and 2 in the input table, so the 2 expected below proves
    // which one was read.
    setBlock(in, 4, 0x01, 2);
    setBlock(in, 1, 0x01, 2); // nor port 1 an input
    d.setPorts_In(in);
    d.setPorts_Out(out);
    d.setPortstatus3(statusBlock(0, 0, 1, 0));
    // Ports 1 to 3 show their output blocks, port 4 its input block, whatever
    // the flags say: the rows show what their edits write.
    PageView page = *view(d);
    QCOMPARE(page.ports[2].number, std::optional<quint16>(8));
    QCOMPARE(page.ports[0].number, std::optional<quint16>(0));
    QCOMPARE(page.ports[3].number, std::optional<quint16>(2));
    QVERIFY(page.ports[3].sendsToNetwork);
    QVERIFY(!page.ports[0].sendsToNetwork);

    // Flag 0x02 is the dimmer output's mark. The number was 8 before and stays 8, so the mark does
    // not decide what the row shows.
    setBlock(out, 3, 0x02, 8);
    d.setPorts_Out(out);
    page = *view(d);
    QCOMPARE(page.ports[2].number, std::optional<quint16>(8));
    QCOMPARE(page.ports[2].tooltip, QStringLiteral("Dimmer-Ausgang: Zero/Backup"));
    // Activity bit 0x80 stands for DMX input 4, as 0x10 and 0x20 do for 1 and 2. The tooltip keeps
    // the word "Dimmer-Ausgang" and then lists inputs and sources like a DMX output.
    d.setPortstatus3(statusBlock(0, 0, 0, 0x80));
    QVERIFY(view(d)->ports[2].tooltip.startsWith(QStringLiteral("Dimmer-Ausgang: aktiv\nDMX-In 4\nEthernet 1")));
}

void TestFourPortPage::switchedOffPortIsNotLit_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("port");     // the port the copy switches; 0: none
    QTest::addColumn<int>("universe"); // the copy's universe of that port's block
    QTest::addColumn<bool>("reported"); // the page knows the device as it reports itself
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<QStringList>("tooltips");

    // The four-port node reports outputs 1 (universe 5), 2 (universe 0: off)
    // and 4 (universe 9) holding their data, output 3 off and inactive.
    const QString hold = QStringLiteral("DMX-Ausgang: Hold");
    const QString off = QStringLiteral("DMX-Ausgang: inaktiv");
    QTest::newRow("four-port node: nothing switched")
        << "Quennic" << 0 << 0 << true << QStringList{"881", "881", "444", "881"} << QStringList{hold, hold, off, hold};
    // Just the fourth entry changes against the row above. The device still reports output 4 as
    // held, so without the comparison with it the ring would stay 881.
    QTest::newRow("four-port node: output 4 switched off")
        << "Quennic" << 4 << 0 << true << QStringList{"881", "881", "444", "444"} << QStringList{hold, hold, off, off};
    QTest::newRow("four-port node: output 1 switched off")
        << "Quennic" << 1 << 0 << true << QStringList{"444", "881", "444", "881"} << QStringList{off, hold, off, hold};
    // Output 2 is off at the device with a held state: its ring is the
    // device's word, switched on or not.
    QTest::newRow("four-port node: output 2, off at the device, switched on")
        << "Quennic" << 2 << 3 << true << QStringList{"881", "881", "444", "881"} << QStringList{hold, hold, off, hold};
    // Without the device as it reports itself, the copy's status stands.
    QTest::newRow("four-port node: output 4 switched off, the device unknown")
        << "Quennic" << 4 << 0 << false << QStringList{"881", "881", "444", "881"} << QStringList{hold, hold, off, hold};

    // The dimmer reports output 1 holding, its dimmer output (port 3)
    // holding and input 4 receiving 40 frames a second; port 2 has no status.
    const QString input = QStringLiteral("DMX-Eingang: aktiv\nFrames per second = 40");
    const QString dimmerHold = QStringLiteral("Dimmer-Ausgang: Hold");
    QTest::newRow("dimmer: nothing switched")
        << "Dravin" << 0 << 0 << true << QStringList{"881", "444", "881", "055"}
        << QStringList{hold, off, dimmerHold, input};
    // The inactive text keeps the word of the port's own side, "Dimmer-Ausgang" here and
    // "DMX-Eingang" for input 4 in the next row.
    QTest::newRow("dimmer: dimmer output switched off")
        << "Dravin" << 3 << 0 << true << QStringList{"881", "444", "444", "055"}
        << QStringList{hold, off, QStringLiteral("Dimmer-Ausgang: inaktiv"), input};
    QTest::newRow("dimmer: input 4 switched off")
        << "Dravin" << 4 << 0 << true << QStringList{"881", "444", "881", "444"}
        << QStringList{hold, off, dimmerHold, QStringLiteral("DMX-Eingang: inaktiv")};
}

// A copy shown in place of the device that switches a port off, which the
// device (not having taken the switch) still reports on: the port shows its
// side's inactive ring and tooltip, not the status the device reports for
// the port before the switch. Every other port keeps the ring its status
// block gives.
void TestFourPortPage::switchedOffPortIsNotLit()
{
    QFETCH(QString, cls);
    QFETCH(int, port);
    QFETCH(int, universe);
    QFETCH(bool, reported);
    QFETCH(QStringList, colours);
    QFETCH(QStringList, tooltips);

    std::unique_ptr<Quennic> device;
    QByteArray in(80, '\0');
    QByteArray out(80, '\0');
    const QByteArray held = statusBlock(0, 0, 3, 0);
    if (cls == QLatin1String("Quennic")) {
        device = std::make_unique<Quennic>();
        setBlock(out, 1, 0x81, 5);
        // Universe 0 with mode 0 is off, yet the port gets the held status further down. Switching
        // it on in the copy must therefore not be taken for switching it off.
        setBlock(out, 2, 0x81, 0);
        setBlock(out, 4, 0x81, 9);
        device->setPortstatus1(held);
        device->setPortstatus2(held);
        device->setPortstatus3(statusBlock(0, 0, 0, 0));
        device->setPortstatus4(held);
    } else {
        device = std::make_unique<Dravin>();
        setBlock(out, 1, 0x01, 4);
        setBlock(out, 3, 0x02, 8);
        setBlock(in, 4, 0x01, 2);
        device->setPortstatus1(held);
        device->setPortstatus3(held);
        device->setPortstatus4(statusBlock(1, 40, 0, 0));
    }
    device->setProtocol(QStringLiteral("Art-Net"));
    device->setFirmware_vers(2.2f);
    device->setPorts_In(in);
    device->setPorts_Out(out);

    // cloneDevice returns a plain pointer, and the unique_ptr takes ownership of it. The copy
    // carries the status blocks along with the tables, which is why its ports look held until they
    // are compared with the device.
    std::unique_ptr<Device> copy(cloneDevice(device.get()));
    if (port > 0) {
        const bool input = cls == QLatin1String("Dravin") && port == 4;
        QByteArray table = input ? in : out;
        // Blocks are ten bytes, with the universe at bytes 2 and 3, high byte first: port 4 gives
        // 32 and 33. The flags are left alone, so the port stays marked as taken and universe 0
        // alone switches it off.
        table[10 * (port - 1) + 2] = char(universe >> 8);
        table[10 * (port - 1) + 3] = char(universe & 0xFF);
        auto *q = qobject_cast<Quennic *>(copy.get());
        if (input)
            q->setPorts_In(table);
        else
            q->setPorts_Out(table);
    }
    const std::optional<PageView> page = view(*copy, reported ? device.get() : nullptr);
    QVERIFY(page);
    for (int k = 0; k < 4; ++k) {
        const PortView &p = page->ports[size_t(k)];
        QCOMPARE(p.colour.value_or(QString()), colours.at(k));
        QCOMPARE(p.tooltip, tooltips.at(k));
    }
}

void TestFourPortPage::otherClassesHaveNoPage()
{
    // These classes get an empty optional, not a page of default values that a caller might show.
    QVERIFY(!view(Device()));
    QVERIFY(!view(NetworkNode()));
    QVERIFY(!view(QuennicRM()));
    QVERIFY(!view(Solvane()));
}

void TestFourPortPage::bufferTexts_data()
{
    QTest::addColumn<int>("inFlags");
    QTest::addColumn<int>("rxUni");
    QTest::addColumn<int>("txUni");
    QTest::addColumn<QStringList>("shown");
    // The receive universe is 0, so its subnet is left blank too, although the buffer holds 3. The
    // next row shows the same for the send side.
    QTest::newRow("send side in use") << 0x01 << 0 << 12 << QStringList{"", "", "12", "4"};
    QTest::newRow("receive side") << 0x01 << 7 << 0 << QStringList{"7", "3", "", ""};
    QTest::newRow("both") << 0x81 << 7 << 12 << QStringList{"7", "3", "12", "4"};
    // An input reported unused goes out unused: the universe its record
    // still holds from an earlier reply is not the device's.
    QTest::newRow("send side unused") << 0x00 << 7 << 12 << QStringList{"7", "3", "", ""};
}

void TestFourPortPage::bufferTexts()
{
    QFETCH(int, inFlags);
    QFETCH(int, rxUni);
    QFETCH(int, txUni);
    QFETCH(QStringList, shown);
    PortConfig buffer;
    // The record's port code is filled with the input's flag byte here, and bit 0x01 of it decides
    // whether the send side is shown.
    buffer.setPort_Conf(quint8(inFlags));
    buffer.setRX_Uni(rxUni);
    buffer.setRX_Sub(3);
    buffer.setTX_Uni(txUni);
    buffer.setTX_Sub(4);
    const BufferPage::BufferTexts texts = BufferPage::texts(buffer);
    // The extra parentheses keep the commas inside the braces from being taken as separate
    // arguments of the macro.
    QCOMPARE((QStringList{texts.rxUniverse, texts.rxSubnet, texts.txUniverse, texts.txSubnet}), shown);
}

void TestFourPortPage::bufferValidators_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QStringList>("universeAccepts");
    QTest::addColumn<QStringList>("universeRejects");
    QTest::addColumn<QStringList>("subnetAccepts");
    QTest::addColumn<QStringList>("subnetRejects");
    QTest::addColumn<bool>("subnetsShown");
    // 31 separates the two subnet ranges: Art-Net ends at 15 and refuses it, GMA2 in the next row
    // goes up to 31.
    QTest::newRow("Art-Net") << "Art-Net" << QStringList{"", "1", "15"} << QStringList{"0", "16"}
                             << QStringList{"", "1", "15"} << QStringList{"16", "31"} << true;
    QTest::newRow("GMA2") << "GMA2" << QStringList{"", "1", "256"} << QStringList{"0", "257"}
                          << QStringList{"1", "31"} << QStringList{"0", "32"} << true;
    // The subnet fields are hidden for this protocol, yet the validator still answers, taking 1
    // and 15 and refusing 16.
    QTest::newRow("ACN") << "sACN" << QStringList{"", "0", "65279"} << QStringList{"65280", "70000"}
                         << QStringList{"1", "15"} << QStringList{"16"} << false;
    // The entry behind the semicolon sets the ranges: 65 is refused, although the sACN row above
    // takes up to 65279. The subnets are shown for the same reason.
    QTest::newRow("GMA1 after ACN") << "ACN;GMA1" << QStringList{"1", "64"} << QStringList{"65", "0"}
                                    << QStringList{"31"} << QStringList{"32"} << true;
    // No range of the protocol's: the field's 16 bits.
    QTest::newRow("DMX") << "DMX" << QStringList{"", "0", "65535"} << QStringList{"65536", "99999"}
                         << QStringList{"1", "15"} << QStringList{"16"} << false;
}

void TestFourPortPage::bufferValidators()
{
    QFETCH(QString, protocol);
    QFETCH(QStringList, universeAccepts);
    QFETCH(QStringList, universeRejects);
    QFETCH(QStringList, subnetAccepts);
    QFETCH(QStringList, subnetRejects);
    QFETCH(bool, subnetsShown);
    using C = BufferPage::Check;
    // A number outside the range is typed whole and refused at the end.
    const auto accepts = [](BufferPage::Validator v, const QString &text) {
        return BufferPage::check(text, v, QString()) == C::Taken;
    };
    const BufferPage::Validator universe = BufferPage::universeValidator(protocol);
    const BufferPage::Validator subnet = BufferPage::subnetValidator(protocol);
    for (const QString &t : universeAccepts)
        QVERIFY2(accepts(universe, t), qPrintable(t));
    for (const QString &t : universeRejects)
        QCOMPARE(BufferPage::check(t, universe, QString()), C::Typing);
    for (const QString &t : subnetAccepts)
        QVERIFY2(accepts(subnet, t), qPrintable(t));
    for (const QString &t : subnetRejects)
        QCOMPARE(BufferPage::check(t, subnet, QString()), C::Typing);
    QCOMPARE(BufferPage::subnetsShown(protocol), subnetsShown);
}

void TestFourPortPage::bufferFieldChecks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("check");
    QTest::addColumn<QString>("why"); // empty: taken
    using C = BufferPage::Check;
    // Art-Net: 1 to 15. What the field shows is taken as it stands, the
    // device's own value beyond the range too.
    QTest::newRow("in range") << "12" << "1024" << int(C::Taken) << "";
    // 1024 lies beyond 15 and passes because the field already shows it; with 7 shown, the 16 in a
    // row below does not.
    QTest::newRow("the shown value") << "1024" << "1024" << int(C::Taken) << "";
    QTest::newRow("emptied") << "" << "1024" << int(C::Taken) << "";
    // The text adds the shown value because 1024 is an exception to the range. With 7 shown the
    // next row names just the range, which covers it.
    QTest::newRow("beyond: typed whole") << "1100" << "1024" << int(C::Typing)
                                         << "„1100“ nicht übernommen: das Feld nimmt 1 bis 15 oder den gezeigten Wert 1024.";
    QTest::newRow("beyond, a value in range shown") << "16" << "7" << int(C::Typing)
                                                    << "„16“ nicht übernommen: das Feld nimmt 1 bis 15.";
    QTest::newRow("no number") << "1x" << "7" << int(C::Refused) << "„1x“ nicht übernommen: das Feld nimmt 1 bis 15.";
    QTest::newRow("signed") << "-1" << "7" << int(C::Refused) << "„-1“ nicht übernommen: das Feld nimmt 1 bis 15.";
    // Six digits are more than the largest 16-bit universe, 65535, needs, so the input is refused
    // at once where 1100 may still be typed.
    QTest::newRow("more digits than the field") << "100000" << "7" << int(C::Refused)
                                                << "„100000“ nicht übernommen: das Feld nimmt 1 bis 15.";
}

void TestFourPortPage::bufferFieldChecks()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, check);
    QFETCH(QString, why);
    const BufferPage::Validator v = BufferPage::universeValidator(QStringLiteral("Art-Net"));
    QCOMPARE(int(BufferPage::check(text, v, shown)), check);
    if (!why.isEmpty())
        QCOMPARE(BufferPage::refusalText(text, v, shown), why);
}

// Runs on a QCoreApplication, which is enough because the page is tested as plain values and no
// widget is built.
QTEST_GUILESS_MAIN(TestFourPortPage)
#include "test_fourportpage.moc"
