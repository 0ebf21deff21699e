// Edit rules of the four-port page and the buffer page on an editable copy.

#include "model/devices/products.h"
#include "pages/core/bufferpage.h"
#include "pages/core/quennicports.h"

#include <QtTest>

#include <memory>

using namespace QuennicPorts;

namespace {

// Turns spaced hex text into bytes, so the block literals can be grouped by field. For example "01
// 00 0005 0000 0000 0000" becomes the ten bytes of one port block: flags in byte 0, the universe
// in bytes 2 and 3 with the high byte first, and the output mode in byte 5.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Port 2 (index 1) inside full tables; the neighbours stay as they are.
QByteArray table(const QByteArray &block)
{
    // Ten bytes before, a ten-byte block and sixty after give an 80-byte table with the block at
    // offset 10. The fillers 0x11 and 0x22 are non-zero and differ from each other, so a write at
    // a wrong offset shows up when the whole table is compared.
    return QByteArray(10, '\x11') + block + QByteArray(60, '\x22');
}

// Builds a node that keeps its ports in two byte tables. The kind picks the C++ class as well as
// the product type, because the edit rules differ by class; any kind other than "Dravin" and "PSU"
// gives a plain Quennic. The tables are taken as given, so rows can pass ones that are too short.
std::unique_ptr<Quennic> makeRaw(const QString &kind, double firmware, const QString &protocol,
                                 const QByteArray &in, const QByteArray &out)
{
    std::unique_ptr<Quennic> d;
    if (kind == QLatin1String("Dravin")) {
        d = std::make_unique<Dravin>();
        d->setProduct_type(QStringLiteral("OemQuvDravin"));
    } else if (kind == QLatin1String("PSU")) {
        d = std::make_unique<QuennicPSU>();
        d->setProduct_type(QStringLiteral("OemQuennicPsu"));
    } else {
        d = std::make_unique<Quennic>();
        d->setProduct_type(QStringLiteral("OemQuennic"));
    }
    // The rows use 2.09 and 2.1, the two sides of the step at which the output mode and the
    // Art-Net universe offset change.
    d->setFirmware_vers(float(firmware));
    d->setProtocol(protocol);
    d->setPorts_In(in);
    d->setPorts_Out(out);
    return d;
}

// Builds a node that keeps its ports in PortConfig records. Only the record at index 1 is filled,
// which is port 2 to the edit functions, so tests must pass port 2 and can read index 0 as an
// untouched neighbour.
std::unique_ptr<Quennic3> makeThird(const QString &protocol, int portConf, int txUni, const QByteArray &universes)
{
    auto d = std::make_unique<Quennic3>();
    d->setProduct_type(QStringLiteral("OemQuennic"));
    d->setRevision(QStringLiteral("6"));
    d->setFirmware_vers(2.1f);
    d->setProtocol(protocol);
    // The list holds pointers to the device's own records, so setting fields through r changes the
    // device itself.
    PortConfig *r = d->getPortConfig()[1];
    r->setPort_Conf(quint8(portConf));
    r->setTX_Uni(txUni);
    r->setUniverses(universes);
    return d;
}

} // namespace

// QtTest runs the private slots as test functions. A slot ending in _data fills the table for the
// slot of the same name, which then runs once for each row; otherObjectsChangeNothing and
// dialogChoice have no table and run once. Each run builds its own devices, so rows share no state
// and can be added or reordered freely.
class TestQuennicPorts : public QObject
{
    Q_OBJECT
private slots:
    void rawSwitch_data();
    void rawSwitch();
    void recordSwitch_data();
    void recordSwitch();
    void rdm_data();
    void rdm();
    void textCheck_data();
    void textCheck();
    void rawStore_data();
    void rawStore();
    void recordStore_data();
    void recordStore();
    void otherObjectsChangeNothing();
    void dialogChoice();
    void tableRelease_data();
    void tableRelease();
    void bufferEdits_data();
    void bufferEdits();
    void bufferDirectionUse_data();
    void bufferDirectionUse();
};

void TestQuennicPorts::rawSwitch_data()
{
    // A row must stream its values in the order and with the types of these columns, since QtTest
    // checks them at run time and not at compile time. That is why firmware is written as 2.1 and
    // flags as true or false.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("port");
    QTest::addColumn<double>("firmware");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("shown"); // -1: the edit keeps its text
    // Both tables are given in full after the edit, so a row also proves that the block of the
    // other direction and the neighbouring ports were left alone.
    QTest::addColumn<QByteArray>("inAfter");
    QTest::addColumn<QByteArray>("outAfter");

    const QByteArray zero(10, '\0');
    // Flag bit 0 is set, so a Quennic shows this port as an input, here with universe 5.
    const QByteArray in5 = hex("01 00 0005 0000 0000 0000");
    // An output block with universe 7 and mode byte 15.
    const QByteArray out7 = hex("01 00 0007 000f 0000 0000");
    // The input flag decides which block is shown, and the switch clears that block's universe
    // from 5 to 0. Its flags byte stays 01, so the port is still taken as an input afterwards.
    QTest::newRow("off: input cleared, output kept")
        << "Quennic" << 2 << 2.1 << "ShowNet" << table(in5) << table(out7) << false << true << -1
        << table(hex("01 00 0000 0000 0000 0000")) << table(out7);
    // An output counts as on while its mode byte is set, even with universe 0. Switching off must
    // therefore clear the mode too and report a change.
    QTest::newRow("off: mode byte 15 only") << "Quennic" << 2 << 2.1 << "ShowNet" << table(zero)
                                            << table(hex("01 00 0000 000f 0000 0000")) << false << true << -1
                                            << table(zero) << table(hex("01 00 0000 0000 0000 0000"));
    // With universe and mode both 0 there is nothing to clear, so no change is reported and the
    // device is not marked as edited for nothing.
    QTest::newRow("off: already off") << "Quennic" << 2 << 2.1 << "ShowNet" << table(zero)
                                      << table(hex("01 00 0000 0000 0000 0000")) << false << false << -1
                                      << table(zero) << table(hex("01 00 0000 0000 0000 0000"));
    // A port that already has a universe is not rewritten, but the outcome still carries 12 so
    // that the edit can show it.
    QTest::newRow("on: output universe 12 shown") << "Quennic" << 2 << 2.1 << "ShowNet" << table(zero)
                                                  << table(hex("01 00 000c 0001 0000 0000")) << true << false
                                                  << 12 << table(zero) << table(hex("01 00 000c 0001 0000 0000"));
    // Switching on replaces universe 0 with 1 and overwrites the whole word after it: 0a00 becomes
    // 000f, so the old 0a in byte 4 does not survive.
    QTest::newRow("on: output 2.09 gets mode 15") << "Quennic" << 2 << 2.09 << "ShowNet" << table(zero)
                                                  << table(hex("01 00 0000 0a00 0000 0000")) << true << true << 1
                                                  << table(zero) << table(hex("01 00 0001 000f 0000 0000"));
    // Same block as the row before; only the firmware differs, and the mode word becomes 0001
    // instead of 000f.
    QTest::newRow("on: output 2.10 gets mode 1") << "Quennic" << 2 << 2.1 << "ShowNet" << table(zero)
                                                 << table(hex("01 00 0000 0a00 0000 0000")) << true << true << 1
                                                 << table(zero) << table(hex("01 00 0001 0001 0000 0000"));
    // An input gets a universe but no mode: bytes 4 and 5 stay 0, unlike the output rows above.
    QTest::newRow("on: input flag writes input") << "Quennic" << 2 << 2.1 << "ShowNet"
                                                 << table(hex("01 00 0000 0000 0000 0000")) << table(zero)
                                                 << true << true << 1
                                                 << table(hex("01 00 0001 0000 0000 0000")) << table(zero);
    // Mended: the texts follow the universe offset of old Art-Net firmware.
    QTest::newRow("on: old Art-Net stored 1 shows 0")
        << "Quennic" << 2 << 2.09 << "Art-Net" << table(hex("01 00 0000 0000 0000 0000")) << table(zero) << true
        << true << 0 << table(hex("01 00 0001 0000 0000 0000")) << table(zero);
    // The stored universe 5 is kept and no change is reported; just the text is moved by the
    // offset, 5 - 1 = 4.
    QTest::newRow("on: old Art-Net input 5 shows 4") << "Quennic" << 2 << 2.09 << "Art-Net" << table(in5)
                                                     << table(zero) << true << false << 4 << table(in5)
                                                     << table(zero);
    // Port 3 starts at offset 20. Its input flag is set, yet on this class the output block is
    // written: universe 1 at bytes 22 and 23 and mode 1 at 24 and 25, while the output flags at
    // byte 20 stay 0. The lengths add up to 22 + 4 + 54 = 80.
    QTest::newRow("on: Dravin port 3 writes output") << "Dravin" << 3 << 2.1 << "ShowNet"
                                                     << QByteArray(20, '\0') + hex("01") + QByteArray(59, '\0')
                                                     << QByteArray(80, '\0') << true << true << 1
                                                     << QByteArray(20, '\0') + hex("01") + QByteArray(59, '\0')
                                                     << QByteArray(22, '\0') + hex("0001 0001")
                                                            + QByteArray(54, '\0');
    // The dimmer's port 2 is an output whatever its input bit: the page
    // shows its output block, so the switch writes there.
    QTest::newRow("on: Dravin port 2 is an output") << "Dravin" << 2 << 2.1 << "ShowNet"
                                                    << table(hex("01 00 0000 0000 0000 0000")) << table(zero)
                                                    << true << true << 1 << table(hex("01 00 0000 0000 0000 0000"))
                                                    << table(hex("00 00 0001 0001 0000 0000"));
    // The input universe of a port shown as an output neither keeps it on
    // nor is cleared by its switch.
    QTest::newRow("on: output shown, input universe beside")
        << "Quennic" << 2 << 2.1 << "ShowNet" << table(hex("02 00 0009 0000 0000 0000"))
        << table(hex("01 00 0000 0000 0000 0000")) << true << true << 1 << table(hex("02 00 0009 0000 0000 0000"))
        << table(hex("01 00 0001 0001 0000 0000"));
    // Input flags 02 have bit 0 clear, so the output is the shown side. Its universe 4 and mode 1
    // are cleared together, and the input's universe 9 stays.
    QTest::newRow("off: output shown, input universe beside")
        << "Quennic" << 2 << 2.1 << "ShowNet" << table(hex("02 00 0009 0000 0000 0000"))
        << table(hex("01 00 0004 0001 0000 0000")) << false << true << -1 << table(hex("02 00 0009 0000 0000 0000"))
        << table(hex("01 00 0000 0000 0000 0000"));
    // The mirror case: the input is shown and has no universe, so it gets 1. The output's universe
    // 7 must not make the port count as already on.
    QTest::newRow("on: input shown without universe, output universe beside")
        << "Quennic" << 2 << 2.1 << "ShowNet" << table(hex("01 00 0000 0000 0000 0000"))
        << table(hex("00 00 0007 0001 0000 0000")) << true << true << 1 << table(hex("01 00 0001 0000 0000 0000"))
        << table(hex("00 00 0007 0001 0000 0000"));
    // The supply node has no inputs.
    QTest::newRow("on: supply output beside an input bit") << "PSU" << 2 << 2.1 << "ShowNet"
                                                           << table(hex("01 00 0000 0000 0000 0000"))
                                                           << table(zero) << true << true << 1
                                                           << table(hex("01 00 0000 0000 0000 0000"))
                                                           << table(hex("00 00 0001 0001 0000 0000"));
    // Mended: a table without the port's block changes nothing.
    QTest::newRow("on: short table") << "Quennic" << 2 << 2.1 << "ShowNet" << QByteArray(12, '\0')
                                     << QByteArray(12, '\0') << true << false << -1 << QByteArray(12, '\0')
                                     << QByteArray(12, '\0');
    // Port 2 needs bytes 10 to 19. Here the output table ends after byte 14, in the middle of the
    // block, and the input table has a single byte; neither may be grown or partly written.
    QTest::newRow("off: short table") << "Quennic" << 2 << 2.1 << "ShowNet" << hex("00")
                                      << QByteArray(15, '\x01') << false << false << -1 << hex("00")
                                      << QByteArray(15, '\x01');
}

void TestQuennicPorts::rawSwitch()
{
    QFETCH(QString, kind);
    QFETCH(int, port);
    QFETCH(double, firmware);
    QFETCH(QString, protocol);
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    QFETCH(bool, on);
    QFETCH(bool, changed);
    QFETCH(int, shown);
    QFETCH(QByteArray, inAfter);
    QFETCH(QByteArray, outAfter);
    auto d = makeRaw(kind, firmware, protocol, in, out);
    // The device is edited in place, and the outcome tells the page two separate things: whether
    // anything was written, and which number to put in the edit.
    const SwitchOutcome outcome = switchPort(*d, port, on);
    QCOMPARE(outcome.changed, changed);
    // An empty optional and 0 are different answers: 0 is a real text on old Art-Net firmware,
    // while empty leaves the edit as it is. The column uses -1 for empty.
    QCOMPARE(outcome.shown, shown < 0 ? std::optional<quint16>() : std::optional<quint16>(quint16(shown)));
    QCOMPARE(d->getPorts_In(), inAfter);
    QCOMPARE(d->getPorts_Out(), outAfter);
}

void TestQuennicPorts::recordSwitch_data()
{
    QTest::addColumn<int>("portConf");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("portConfAfter");
    QTest::addColumn<int>("shown");
    // The device's code for the port (-1: none listed).
    QTest::addColumn<int>("reported");
    // The test's record has 9 as first list entry and 4 as transmit universe, so the shown number
    // tells which field was read: 9 for an output, 4 for an input. With no listed device the port
    // comes back as code 1, an output.
    QTest::newRow("on from 0") << 0 << true << true << 1 << 9 << -1;
    // A reported code of 0 gives no direction to return to, so the result is the same as with no
    // listed device.
    QTest::newRow("on from 0, reported off") << 0 << true << true << 1 << 9 << 0;
    // No change, but the universe is still handed back for the edit.
    QTest::newRow("on, already 1") << 1 << true << false << 1 << 9 << -1;
    // Mended: a port in use keeps its mode (an input was made an output).
    QTest::newRow("on, already input 3") << 3 << true << false << 3 << 4 << -1;
    // Switched on, a port comes back as the device reports it: an input
    // shows its transmit universe, a mode without a name is kept.
    QTest::newRow("on from 0, reported input") << 0 << true << true << 3 << 4 << 3;
    // Code 4 is restored as it is, and the port shows the list's first entry as an output does.
    QTest::newRow("on from 0, reported mode 4") << 0 << true << true << 4 << 9 << 4;
    // Switching off sets the code to 0 and gives no number to show.
    QTest::newRow("off") << 1 << false << true << 0 << -1 << -1;
    QTest::newRow("off, already 0") << 0 << false << false << 0 << -1 << -1;
}

void TestQuennicPorts::recordSwitch()
{
    QFETCH(int, portConf);
    QFETCH(bool, on);
    QFETCH(bool, changed);
    QFETCH(int, portConfAfter);
    QFETCH(int, shown);
    QFETCH(int, reported);
    auto d = makeThird(QStringLiteral("Art-Net"), portConf, 4, hex("0009 0000"));
    // Stands for the device as it was reported, next to the edited copy d. The test owns it and
    // lends the pointer to switchPort, where null means that nothing is listed.
    const std::unique_ptr<Quennic3> listed =
        reported < 0 ? nullptr : makeThird(QStringLiteral("Art-Net"), reported, 4, hex("0009 0000"));
    // Kept to show that a device with records is edited through them alone and that its input byte
    // table is not touched.
    const QByteArray in = d->getPorts_In();
    const SwitchOutcome outcome = switchPort(*d, 2, on, listed.get());
    QCOMPARE(outcome.changed, changed);
    QCOMPARE(int(d->getPortConfig()[1]->getPort_Conf()), portConfAfter);
    // The edit shows what a universe edit writes next, as stored: the
    // output's entry 0, the input's transmit universe.
    QCOMPARE(outcome.shown, shown < 0 ? std::optional<quint16>() : std::optional<quint16>(quint16(shown)));
    QCOMPARE(d->getPorts_In(), in);
    // Port 1's record was never set up, so a code other than 0 here would mean that the switch hit
    // the wrong index.
    QCOMPARE(d->getPortConfig()[0]->getPort_Conf(), quint8(0));
}

void TestQuennicPorts::rdm_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("inFlags");
    QTest::addColumn<int>("outFlags");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("inAfter");
    QTest::addColumn<int>("outAfter");
    // RDM is bit 7 of the flags byte: 0x01 | 0x80 = 0x81. The bits below it must survive.
    QTest::newRow("input 01 on") << "Quennic" << 2 << 0x01 << 0x00 << true << true << 0x81 << 0x00;
    // Input flags 0 leave the output shown, so the bit goes to the output block: 0x01 becomes
    // 0x81.
    QTest::newRow("output 01 on") << "Quennic" << 1 << 0x00 << 0x01 << true << true << 0x00 << 0x81;
    // A port whose flags are otherwise 0 is shown as its output: the box
    // sets the bit there rather than leaving the click without effect.
    QTest::newRow("both zero") << "Quennic" << 1 << 0x00 << 0x00 << true << true << 0x00 << 0x80;
    // Only bit 0 takes a port as an input; other bits of its flags byte
    // leave the output shown, and the box works on it.
    QTest::newRow("input flags 0x0a, output RDM on") << "Quennic" << 3 << 0x0a << 0x57 << true << true << 0x0a
                                                     << 0xd7;
    // Clearing removes bit 7 and nothing else: 0xd7 & 0x7f = 0x57.
    QTest::newRow("input flags 0x0a, output RDM off") << "Quennic" << 3 << 0x0a << 0xd7 << false << true << 0x0a
                                                      << 0x57;
    // 0x19 has bit 0 set, which would make a Quennic port an input. On this class port 1 stays an
    // output, so 0xa9 becomes 0x29 and the input byte is left alone.
    QTest::newRow("Dravin port 1 is an output") << "Dravin" << 1 << 0x19 << 0xa9 << false << true << 0x19 << 0x29;
    // The input byte has both bit 0 and the RDM bit set, but this class shows the output: 0x2b
    // becomes 0xab. Looking at the input would wrongly report that RDM is already on.
    QTest::newRow("supply output beside input flags") << "PSU" << 2 << 0x81 << 0x2b << true << true << 0x81 << 0xab;
    QTest::newRow("input 81 off") << "Quennic" << 1 << 0x81 << 0x00 << false << true << 0x01 << 0x00;
    // The shown input has RDM off already, so there is nothing to do. The RDM bit still set in the
    // output's 0x81 is neither cleared nor counted.
    QTest::newRow("only input examined") << "Quennic" << 1 << 0x01 << 0x81 << false << false << 0x01 << 0x81;
    // This row and the next use the same port and flags and differ in class alone: here the output
    // byte changes, on the Quennic the input byte.
    QTest::newRow("Dravin port 3 output") << "Dravin" << 3 << 0x01 << 0x01 << true << true << 0x01 << 0x81;
    QTest::newRow("Quennic port 3 input") << "Quennic" << 3 << 0x01 << 0x01 << true << true << 0x81 << 0x01;
    // Mended: a bit already as asked is no change.
    QTest::newRow("already on") << "Quennic" << 4 << 0x81 << 0x00 << true << false << 0x81 << 0x00;
    // The counterpart for switching off: a clear bit that is to be cleared reports no change.
    QTest::newRow("already off") << "Quennic" << 4 << 0x01 << 0x00 << false << false << 0x01 << 0x00;
}

void TestQuennicPorts::rdm()
{
    QFETCH(QString, kind);
    QFETCH(int, port);
    QFETCH(int, inFlags);
    QFETCH(int, outFlags);
    QFETCH(bool, on);
    QFETCH(bool, changed);
    QFETCH(int, inAfter);
    QFETCH(int, outAfter);
    QByteArray in(80, '\0');
    QByteArray out(80, '\0');
    // Byte 0 of a port's block holds its flags, so ports 1 to 4 use offsets 0, 10, 20 and 30.
    in[10 * (port - 1)] = char(inFlags);
    out[10 * (port - 1)] = char(outFlags);
    auto d = makeRaw(kind, 2.1, QStringLiteral("Art-Net"), in, out);
    QCOMPARE(setRdm(*d, port, on), changed);
    // The cast to quint8 comes first because char may be signed: 0x81 would otherwise compare as
    // -127 and not as 129.
    QCOMPARE(int(quint8(d->getPorts_In()[10 * (port - 1)])), inAfter);
    QCOMPARE(int(quint8(d->getPorts_Out()[10 * (port - 1)])), outAfter);

    // The same function on a device with records. This part does not depend on the row and simply
    // repeats with each one.
    auto third = makeThird(QStringLiteral("Art-Net"), 1, 0, QByteArray());
    QVERIFY(setRdm(*third, 2, true));
    // A record keeps RDM as a value of its own, 1 or 0, not as bit 7 of a flags byte.
    QCOMPARE(third->getPortConfig()[1]->getrdm(), quint8(1));
    // Asking again for the present state must return false, as for the byte tables.
    QVERIFY(!setRdm(*third, 2, true));
    QCOMPARE(third->getPortConfig()[0]->getrdm(), quint8(0));
    QVERIFY(setRdm(*third, 2, false));
    QCOMPARE(third->getPortConfig()[1]->getrdm(), quint8(0));
}

void TestQuennicPorts::textCheck_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<double>("firmware");
    QTest::addColumn<int>("mode"); // byte 5 of the output block, byte 0 = 1
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("check"); // 0 keep, 1 "0", 2 "1"
    // The port is an output in these rows, because the input table is all zero. On 2.1 Art-Net
    // accepts 1 to 255, on 2.09 it accepts 0 to 15, since the shown number there is one below the
    // stored one.
    QTest::newRow("Art-Net new 255") << "Art-Net" << 2.1 << 0 << "255" << 1 << 0;
    QTest::newRow("Art-Net new 256") << "Art-Net" << 2.1 << 0 << "256" << 1 << 2;
    QTest::newRow("Art-Net old 15") << "Art-Net" << 2.09 << 0 << "15" << 0 << 0;
    QTest::newRow("Art-Net old 0") << "Art-Net" << 2.09 << 0 << "0" << 0 << 0;
    QTest::newRow("Art-Net old 16") << "Art-Net" << 2.09 << 0 << "16" << 0 << 2;
    // A negative number is replaced by "0", even though the lowest universe here is 1. A number
    // above the range is replaced by "1" instead, as the row for 256 shows.
    QTest::newRow("-3, lowest 1") << "Art-Net" << 2.1 << 0 << "-3" << 1 << 1;
    // Although 0 is allowed here, the text "-0" is not kept but replaced by "1".
    QTest::newRow("-0, lowest 0") << "Art-Net" << 2.09 << 0 << "-0" << 0 << 2;
    // "IN" is replaced, while other text that is not a number, such as "abc" in the next row, is
    // left for the user.
    QTest::newRow("IN") << "Art-Net" << 2.09 << 0 << "IN" << 0 << 2;
    QTest::newRow("abc stays") << "Art-Net" << 2.09 << 0 << "abc" << 0 << 0;
    // The next rows pin the upper limits by protocol, mostly as a pair of last accepted and first
    // refused value: 36 for ShowNet, 32 for AVAB/UDP and 65279 for ACN. For AVAB/IPX 13 is already
    // too high.
    QTest::newRow("ShowNet 36") << "ShowNet" << 2.1 << 0 << "36" << 1 << 0;
    QTest::newRow("ShowNet 37") << "ShowNet" << 2.1 << 0 << "37" << 1 << 2;
    QTest::newRow("AVAB/IPX 13") << "AVAB/IPX" << 2.1 << 0 << "13" << 1 << 2;
    QTest::newRow("AVAB/UDP 32") << "AVAB/UDP" << 2.1 << 0 << "32" << 1 << 0;
    QTest::newRow("AVAB/UDP 33") << "AVAB/UDP" << 2.1 << 0 << "33" << 1 << 2;
    QTest::newRow("ACN 65279") << "ACN" << 2.1 << 0 << "65279" << 1 << 0;
    QTest::newRow("ACN 65280") << "ACN" << 2.1 << 0 << "65280" << 1 << 2;
    // Mode 0x11 in byte 5 lowers the minimum from 1 to 0, so "0" is kept. The range therefore
    // depends on the port's block as well as on protocol and firmware.
    QTest::newRow("ShowNet mode 0x11: 0 kept") << "ShowNet" << 2.1 << 0x11 << "0" << 0 << 0;
    // Far beyond 32 bits the replacement is "0", not the "1" that 65280 gets.
    QTest::newRow("huge number") << "ACN" << 2.1 << 0 << "99999999999" << 1 << 1;
}

void TestQuennicPorts::textCheck()
{
    QFETCH(QString, protocol);
    QFETCH(double, firmware);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(int, minimum);
    QFETCH(int, check);
    QByteArray out(80, '\0');
    // Bytes 10 and 15 are the flags and the mode of port 2's output block.
    out[10] = 1;
    out[15] = char(mode);
    auto d = makeRaw(QStringLiteral("Quennic"), firmware, protocol, QByteArray(80, '\0'), out);
    // The range has to come from the device first; checkText then sees nothing but the text and
    // that range.
    const PortBlocks::UniverseRange range = editRange(*d, 2);
    QCOMPARE(range.minimum, minimum);
    QCOMPARE(int(checkText(text, range)), check);
}

void TestQuennicPorts::rawStore_data()
{
    QTest::addColumn<double>("firmware");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QByteArray>("in");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QByteArray>("inAfter");
    QTest::addColumn<QByteArray>("outAfter");
    // Whether the port's box gets ticked by the store. In these rows that takes a real change and
    // a stored universe other than 0.
    QTest::addColumn<bool>("tick");
    const QByteArray zero(10, '\0');
    // A taken output with neither universe nor mode, which shows what a store adds to it.
    const QByteArray out1 = hex("01 00 0000 0000 0000 0000");
    // 255 is stored as 00ff, and the mode word is set to 0001 so that the output uses its
    // universe.
    QTest::newRow("2.10 output 255") << 2.1 << "Art-Net" << table(zero) << table(out1) << 255 << true
                                     << table(zero) << table(hex("01 00 00ff 0001 0000 0000")) << true;
    // The offset runs the other way when storing: 15 + 1 = 16, written as 0010. The mode word is
    // 000f on this firmware.
    QTest::newRow("2.09 writes 16 for 15") << 2.09 << "Art-Net" << table(zero) << table(out1) << 15 << true
                                           << table(zero) << table(hex("01 00 0010 000f 0000 0000")) << true;
    // A shown 0 is stored as 1, a real universe, so the box is ticked although the user typed 0.
    QTest::newRow("2.09 writes 1 for 0") << 2.09 << "Art-Net" << table(zero) << table(out1) << 0 << true
                                         << table(zero) << table(hex("01 00 0001 000f 0000 0000")) << true;
    // Storing universe 0 leaves the mode 0x11 alone; overwriting it would also take away the
    // reason why 0 is allowed. The box is not ticked, as the stored universe is 0.
    QTest::newRow("ShowNet 0 keeps byte 5") << 2.1 << "ShowNet" << table(zero)
                                            << table(hex("01 00 0004 0011 0000 0000")) << 0 << true << table(zero)
                                            << table(hex("01 00 0000 0011 0000 0000")) << false;
    // The input takes the 9 and gets no mode word. The output's universe 3 and mode 1 stay.
    QTest::newRow("input universe 7 takes 9") << 2.1 << "ShowNet" << table(hex("01 00 0007 0000 0000 0000"))
                                              << table(hex("01 00 0003 0001 0000 0000")) << 9 << true
                                              << table(hex("01 00 0009 0000 0000 0000"))
                                              << table(hex("01 00 0003 0001 0000 0000")) << true;
    // Nothing is written and the box is left alone, even though universe 7 is not 0.
    QTest::newRow("same value") << 2.1 << "ShowNet" << table(hex("01 00 0007 0000 0000 0000")) << table(zero) << 7
                                << false << table(hex("01 00 0007 0000 0000 0000")) << table(zero) << false;
    // A port not taken as an input shows its output block, which takes the
    // universe (and the mode that lets the output use it).
    QTest::newRow("untaken port: output block") << 2.1 << "ShowNet" << table(zero) << table(zero) << 3 << true
                                                << table(zero) << table(hex("00 00 0003 0001 0000 0000")) << true;
    // Bit 0 of 02 is clear, so the 9 goes to the output, and the input's universe 7 stays.
    QTest::newRow("output shown, input universe beside")
        << 2.1 << "ShowNet" << table(hex("02 00 0007 0000 0000 0000")) << table(hex("01 00 0003 0001 0000 0000")) << 9
        << true << table(hex("02 00 0007 0000 0000 0000")) << table(hex("01 00 0009 0001 0000 0000")) << true;
    // The comparison has to use the stored form: 0 + 1 equals the stored 1, so nothing changes.
    // Comparing the typed 0 with the stored 1 would report an edit that nobody made.
    QTest::newRow("old Art-Net stored 1 shown 0") << 2.09 << "Art-Net" << table(zero)
                                                  << table(hex("01 00 0001 000f 0000 0000")) << 0 << false
                                                  << table(zero) << table(hex("01 00 0001 000f 0000 0000")) << false;
    // The offset belongs to plain Art-Net, so 5 is stored as 5. The mode still follows the
    // firmware and becomes 000f.
    QTest::newRow("sACN;Art-Net: no offset") << 2.09 << "sACN;Art-Net" << table(zero) << table(out1) << 5 << true
                                             << table(zero) << table(hex("01 00 0005 000f 0000 0000")) << true;
    // Mended: a table without the block changes nothing.
    QTest::newRow("short input table") << 2.1 << "ShowNet" << QByteArray(12, '\0') << QByteArray(12, '\0') << 3
                                       << false << QByteArray(12, '\0') << QByteArray(12, '\0') << false;
}

void TestQuennicPorts::rawStore()
{
    QFETCH(double, firmware);
    QFETCH(QString, protocol);
    QFETCH(QByteArray, in);
    QFETCH(QByteArray, out);
    QFETCH(int, shown);
    QFETCH(bool, changed);
    QFETCH(QByteArray, inAfter);
    QFETCH(QByteArray, outAfter);
    QFETCH(bool, tick);
    auto d = makeRaw(QStringLiteral("Quennic"), firmware, protocol, in, out);
    const StoreOutcome outcome = storeUniverse(*d, 2, quint16(shown));
    QCOMPARE(outcome.changed, changed);
    QCOMPARE(outcome.tick, tick);
    QCOMPARE(d->getPorts_In(), inAfter);
    QCOMPARE(d->getPorts_Out(), outAfter);
}

void TestQuennicPorts::recordStore_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<int>("portConf");
    QTest::addColumn<int>("txUni");
    QTest::addColumn<QByteArray>("universes");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("txAfter");
    QTest::addColumn<QByteArray>("universesAfter");
    QTest::addColumn<int>("portConfAfter");
    // The device's code for the port (-1: none listed).
    QTest::addColumn<int>("reported");
    // Mended: stored as shown on Art-Net too.
    QTest::newRow("Art-Net entry 0") << "Art-Net" << 1 << 0 << hex("0005 0007") << 6 << true << 0
                                     << hex("0006 0007") << 1 << -1;
    // The first entry already holds 5, so no change is reported and the list is left as it is.
    QTest::newRow("Art-Net entry 0 unchanged") << "Art-Net" << 1 << 0 << hex("0005 0007") << 5 << false << 0
                                               << hex("0005 0007") << 1 << -1;
    // Code 3 is an input, so the transmit universe goes from 3 to 4 and the output list keeps its
    // 5.
    QTest::newRow("ShowNet TX_Uni") << "ShowNet" << 3 << 3 << hex("0005") << 4 << true << 4 << hex("0005") << 3 << -1;
    // The box ticked with the universe switches the port on, as it says.
    // Mended: it comes back an output (the device reports it off), whose
    // universe is the first entry; the transmit field is the input's.
    QTest::newRow("off port: first entry, on") << "ShowNet" << 0 << 0 << hex("0005") << 9 << true << 0
                                               << hex("0009") << 1 << -1;
    // Mended: 0 is no universe, so a port that is off keeps its fields.
    QTest::newRow("off port given 0 stays off") << "ShowNet" << 0 << 4 << hex("0005") << 0 << false << 4
                                                << hex("0005") << 0 << -1;
    // A port that is off comes back as the device reports it, and takes the
    // universe in that direction.
    QTest::newRow("off port reported input: transmit, on") << "ShowNet" << 0 << 0 << hex("0005") << 9 << true << 9
                                                          << hex("0005") << 3 << 3;
    // Reported as an output, the port comes back with code 1 and takes the 9 in its list; the
    // transmit universe stays 4.
    QTest::newRow("off port reported output: first entry, on") << "ShowNet" << 0 << 4 << hex("0005") << 9 << true
                                                              << 4 << hex("0009") << 1 << 1;
    // The universe is the same, but the code goes from 0 to 1. That alone counts as a change, so
    // comparing universes is not enough for a port that is off.
    QTest::newRow("off port, its universe again: on") << "ShowNet" << 0 << 0 << hex("0009") << 9 << true << 0
                                                     << hex("0009") << 1 << 1;
    // An output runs on its first entry whatever its transmit field holds.
    QTest::newRow("output beside a transmit universe") << "ShowNet" << 1 << 7 << hex("0005") << 9 << true << 7
                                                       << hex("0009") << 1 << -1;
    // The field is wider than a universe. The low 16 bits of 0x10004 are 4, so typing 4 is no
    // change and the upper bits are kept.
    QTest::newRow("TX_Uni compared by 16 bits") << "ShowNet" << 3 << 0x10004 << QByteArray() << 4 << false
                                                << 0x10004 << QByteArray() << 3 << -1;
    // Mended: a field under one entry grows to 16 entries first.
    QTest::newRow("short Universes") << "ShowNet" << 1 << 0 << hex("00") << 2 << true << 0
                                     << hex("0002") + QByteArray(30, '\0') << 1 << -1;
}

void TestQuennicPorts::recordStore()
{
    QFETCH(QString, protocol);
    QFETCH(int, portConf);
    QFETCH(int, txUni);
    QFETCH(QByteArray, universes);
    QFETCH(int, shown);
    QFETCH(bool, changed);
    QFETCH(int, txAfter);
    QFETCH(QByteArray, universesAfter);
    QFETCH(int, portConfAfter);
    QFETCH(int, reported);
    auto d = makeThird(protocol, portConf, txUni, universes);
    // The reported device differs from the edited one in its port code alone, so a different
    // result can come from nothing but that code.
    const std::unique_ptr<Quennic3> listed = reported < 0 ? nullptr : makeThird(protocol, reported, txUni, universes);
    const QByteArray out = d->getPorts_Out();
    const StoreOutcome outcome = storeUniverse(*d, 2, quint16(shown), listed.get());
    // Records have no universe offset, so the tick follows the shown number directly. The extra
    // parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(outcome, (StoreOutcome{changed, changed && shown != 0}));
    const PortConfig *r = d->getPortConfig()[1];
    QCOMPARE(r->getTX_Uni(), txAfter);
    QCOMPARE(r->getUniverses(), universesAfter);
    QCOMPARE(int(r->getPort_Conf()), portConfAfter);
    // The output byte table must stay untouched, as the store belongs in the record.
    QCOMPARE(d->getPorts_Out(), out);
}

void TestQuennicPorts::otherObjectsChangeNothing()
{
    // The class decides the form: a plain node with a Quennic3 revision has
    // neither blocks nor records.
    NetworkNode node;
    node.setRevision(QStringLiteral("6"));
    node.setProtocol(QStringLiteral("Art-Net"));
    // A default outcome means no change and no number to show.
    QCOMPARE(switchPort(node, 1, true), SwitchOutcome{});
    QVERIFY(!setRdm(node, 1, true));
    QCOMPARE(storeUniverse(node, 1, 5), StoreOutcome{});
    // A Quennic with that revision keeps blocks (its port 1, taken in
    // neither direction, shows and takes its output block).
    Quennic raw;
    raw.setRevision(QStringLiteral("6"));
    raw.setProtocol(QStringLiteral("ShowNet"));
    // Storing into a fresh Quennic works only if its default output table already holds port 1's
    // block, because a short table is refused.
    QVERIFY(storeUniverse(raw, 1, 5).changed);
    // readOrZero counts blocks from 0 while the edit functions count ports from 1, so port 1 is
    // block 0.
    QCOMPARE(PortBlock::readOrZero(raw.getPorts_Out(), 0).universe(), quint16(5));
    // Ports outside 1..4 are nobody's.
    QCOMPARE(switchPort(raw, 5, true), SwitchOutcome{});
    // Port 0 would give index -1, so it has to be refused before a block or record is looked up.
    QCOMPARE(switchPort(raw, 0, true), SwitchOutcome{});
}

void TestQuennicPorts::dialogChoice()
{
    // The dialog opens the block the row shows: the dimmer's ports 1 to 3
    // are outputs whatever their input bits say, its port 4 an input; the
    // supply node has outputs only; a four-port node follows the input bit.
    QByteArray in(80, '\0');
    // Sets the input bit of all four ports, so an answer of "output" below must come from the
    // class and not from the flags.
    for (int k = 0; k < 4; ++k)
        in[10 * k] = 1;
    auto dravin = makeRaw(QStringLiteral("Dravin"), 2.1, QStringLiteral("Art-Net"), in, QByteArray(80, '\0'));
    QVERIFY(!inputDirection(*dravin, 1));
    QVERIFY(!inputDirection(*dravin, 2));
    QVERIFY(!inputDirection(*dravin, 3));
    QVERIFY(inputDirection(*dravin, 4));
    // The opposite flags: input bits clear and output flags set. Port 4 must still be an input.
    auto dravinOut = makeRaw(QStringLiteral("Dravin"), 2.1, QStringLiteral("Art-Net"), QByteArray(80, '\0'),
                             QByteArray(80, '\1'));
    QVERIFY(inputDirection(*dravinOut, 4));
    auto supply = makeRaw(QStringLiteral("PSU"), 2.1, QStringLiteral("Art-Net"), in, QByteArray(80, '\0'));
    QVERIFY(!inputDirection(*supply, 1));
    // 0x82 is not 0 but has bit 0 clear, so port 3 counts as an output. The devices built above
    // are not affected, as they hold their own table values.
    in[20] = char(0x82);
    auto node = makeRaw(QStringLiteral("Quennic"), 2.1, QStringLiteral("Art-Net"), in, QByteArray(80, '\0'));
    QVERIFY(inputDirection(*node, 2));
    QVERIFY(!inputDirection(*node, 3));

    // Supply variant: port 1 always, ports 2-4 on a "QUV-71" board only.
    auto psu = makeRaw(QStringLiteral("PSU"), 2.1, QStringLiteral("Art-Net"), QByteArray(80, '\0'),
                       QByteArray(80, '\0'));
    QVERIFY(supplyVariant(*psu, 1));
    QVERIFY(!supplyVariant(*psu, 2));
    // This is a copy, so the changed board name reaches the device only through setDeviceInfo.
    DeviceInfo info = psu->getDeviceInfo();
    // The trailing " B" shows that the board name need not be exactly "QUV-71".
    info.setCPUboard(QStringLiteral("QUV-71 B"));
    psu->setDeviceInfo(info);
    QVERIFY(supplyVariant(*psu, 4));
    // A plain Quennic carrying the supply's product type: the class has to decide, not the name.
    auto plain = makeRaw(QStringLiteral("Quennic"), 2.1, QStringLiteral("Art-Net"), in, in);
    plain->setProduct_type(QStringLiteral("OemQuennicPsu"));
    QVERIFY(!supplyVariant(*plain, 1)); // no supply records to hand over

    // The revision "x06" qualifies despite the letter in front, and "12" below does not. With the
    // second argument true the same node is refused.
    plain->setRevision(QStringLiteral("x06"));
    QVERIFY(networkMerge(*plain, false));
    QVERIFY(!networkMerge(*plain, true));
    plain->setRevision(QStringLiteral("12"));
    QVERIFY(!networkMerge(*plain, false));

    Quennic3 third;
    third.getPortConfig()[1]->setPort_Conf(3);
    third.getPortConfig()[3]->setPort_Conf(3);
    third.getPortConfig()[2]->setPort_Conf(2);
    // Bit n stands for port n + 1. Ports 2 and 4 have code 3 and give 2 + 8 = 10; port 3 has code
    // 2 and adds nothing.
    QCOMPARE(inputMask(third), 10);

    // After a port button a record shows what a universe edit writes.
    PortConfig input;
    // Code 3 makes the record an input. The list entry 5 is set on purpose, so that reading the
    // wrong field would show 5 and not 0.
    input.setPort_Conf(3);
    input.setUniverses(hex("0005"));
    // Mended: an input shows its transmit universe, never the output's list.
    QCOMPARE(recordWidgets(input), (PortWidgets{true, 0, false}));
    input.setTX_Uni(7);
    input.setrdm(1);
    // The three values are the direction, the universe shown and the RDM state, each read from the
    // record.
    QCOMPARE(recordWidgets(input), (PortWidgets{true, 7, true}));
}

void TestQuennicPorts::tableRelease_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("universes1");
    QTest::addColumn<QByteArray>("universes2");
    QTest::addColumn<QByteArray>("after");
    // The table is read as 16-bit words. 5 and 3 are listed by one of the records and stay; 9 is
    // in neither list, so its slot becomes 0. Slots keep their places and are not moved up.
    QTest::newRow("unlisted freed") << hex("0000 0005 0009 0003") << hex("0005") << hex("0003")
                                    << hex("0000 0005 0000 0003");
    // 0105 is the third entry of a list, so looking at first entries alone would free a universe
    // that is still in use.
    QTest::newRow("merge entries count") << hex("0000 0105") << hex("0001 0002 0105") << QByteArray()
                                         << hex("0000 0105");
    // The list bytes 00 05 00 00 contain 05 00 at offset 1, across two entries. A plain byte
    // search would find it and keep 0500; the match has to start on an even offset.
    QTest::newRow("odd offset is no match") << hex("0000 0500") << hex("0005 0000") << QByteArray()
                                            << hex("0000 0000");
    // 0009 is freed, while the last byte is half a word and is passed through.
    QTest::newRow("odd length keeps last byte") << hex("0009 07") << QByteArray() << QByteArray() << hex("0000 07");
    QTest::newRow("empty") << QByteArray() << hex("0005") << QByteArray() << QByteArray();
}

void TestQuennicPorts::tableRelease()
{
    // This local variable hides the helper function table() for the rest of the test.
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, universes1);
    QFETCH(QByteArray, universes2);
    QFETCH(QByteArray, after);
    PortConfig a;
    PortConfig b;
    a.setUniverses(universes1);
    b.setUniverses(universes2);
    // The null pointer in the middle must be skipped, and the record after it must still count.
    QCOMPARE(UniverseTable::releaseUnlisted(table, {&a, nullptr, &b}), after);
}

void TestQuennicPorts::bufferEdits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("buffer"); // 0: not an edit of the page
    // Enum values travel as int here, so the type need not be registered with Qt's meta-type
    // system for a column.
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("before");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("after");
    using F = BufferPage::Field;
    // The edit's name carries the target: rx or tx, the buffer number, then uni or sub.
    QTest::newRow("rxbuf3uni 7") << "rxbuf3uni_edit" << 3 << int(F::RxUniverse) << "7" << 5 << true << 7;
    QTest::newRow("txbuf8sub unchanged") << "txbuf8sub_edit" << 8 << int(F::TxSubnet) << "4" << 4 << false << 4;
    // An emptied field means 0, which is a change from 9.
    QTest::newRow("emptied") << "rxbuf1sub_edit" << 1 << int(F::RxSubnet) << "" << 9 << true << 0;
    // Numbers are cut to 16 bits: 65537 - 65536 = 1.
    QTest::newRow("above 65535") << "txbuf2uni_edit" << 2 << int(F::TxUniverse) << "65537" << 0 << true << 1;
    // Only the low 16 bits are compared. They are 3 already, so nothing is written and the stored
    // 0x10003 keeps its upper bits.
    QTest::newRow("high bits ignored") << "txbuf2uni_edit" << 2 << int(F::TxUniverse) << "3" << 0x10003 << false
                                       << 0x10003;
    // Text that is no number counts as 0, here a change from 3.
    QTest::newRow("no number") << "txbuf2uni_edit" << 2 << int(F::TxUniverse) << "x" << 3 << true << 0;
    // The rail controller's signed sub-nets, as the field shows them.
    QTest::newRow("txbuf1sub -16 as shown") << "txbuf1sub_edit" << 1 << int(F::TxSubnet) << "-16" << -16 << false << -16;
    // Comparing the typed text with the stored number must respect the sign, otherwise leaving the
    // field untouched would count as an edit.
    QTest::newRow("rxbuf2sub -13 as shown") << "rxbuf2sub_edit" << 2 << int(F::RxSubnet) << "-13" << -13 << false << -13;
    // A negative sub-net is stored as -15 and not as its 16-bit form 65521.
    QTest::newRow("txbuf4sub -15 over 3") << "txbuf4sub_edit" << 4 << int(F::TxSubnet) << "-15" << 3 << true << -15;
    QTest::newRow("txbuf3sub 5 over -16") << "txbuf3sub_edit" << 3 << int(F::TxSubnet) << "5" << -16 << true << 5;
    // The names from here on must be refused. Buffers 1 and 8 are accepted above, so 0 and 9 are
    // the first numbers outside the range.
    QTest::newRow("buffer 9") << "rxbuf9uni_edit" << 0 << 0 << "1" << 0 << false << 0;
    QTest::newRow("buffer 0") << "rxbuf0uni_edit" << 0 << 0 << "1" << 0 << false << 0;
    QTest::newRow("no f") << "rxbu3uni_edit" << 0 << 0 << "1" << 0 << false << 0;
    QTest::newRow("no field") << "rxbuf3xyz_edit" << 0 << 0 << "1" << 0 << false << 0;
    QTest::newRow("empty name") << "" << 0 << 0 << "1" << 0 << false << 0;
}

void TestQuennicPorts::bufferEdits()
{
    QFETCH(QString, name);
    QFETCH(int, buffer);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, before);
    QFETCH(bool, changed);
    QFETCH(int, after);
    const std::optional<BufferPage::BufferEdit> edit = BufferPage::parseEditName(name);
    // Buffer 0 marks the rows whose name must not parse. They end at the return below, as there is
    // no field to apply.
    QCOMPARE(edit.has_value(), buffer != 0);
    if (!edit)
        return;
    QCOMPARE(edit->buffer, buffer);
    QCOMPARE(int(edit->field), field);
    PortConfig record;
    // Reads back the field that the name selected, so the check does not need a case for each
    // field.
    const auto get = [&] {
        switch (edit->field) {
        case BufferPage::Field::RxSubnet: return record.getRX_Sub();
        case BufferPage::Field::RxUniverse: return record.getRX_Uni();
        case BufferPage::Field::TxSubnet: return record.getTX_Sub();
        case BufferPage::Field::TxUniverse: return record.getTX_Uni();
        }
        return -1;
    };
    // All four fields start with the same value, which makes the sum below a check on the three
    // that were not edited.
    record.setRX_Sub(before);
    record.setRX_Uni(before);
    record.setTX_Sub(before);
    record.setTX_Uni(before);
    QCOMPARE(BufferPage::apply(record, edit->field, text), changed);
    QCOMPARE(get(), after);
    // The other three fields stay.
    const int others = record.getRX_Sub() + record.getRX_Uni() + record.getTX_Sub() + record.getTX_Uni() - get();
    QCOMPARE(others, 3 * before);
}

void TestQuennicPorts::bufferDirectionUse_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("universe");  // both directions' universe before
    // The transmit fields go with the input block and the receive fields with the output block, so
    // an edit of TxUniverse may change these flags alone.
    QTest::addColumn<int>("inFlags");   // reported flags of the input block
    QTest::addColumn<int>("outFlags");  // reported flags of the output block
    QTest::addColumn<int>("mergeWord"); // reported merge word of the output block
    QTest::addColumn<int>("inFlagsAfter");
    QTest::addColumn<int>("outFlagsAfter");
    QTest::addColumn<int>("mergeWordAfter");
    using F = BufferPage::Field;
    // An unused direction given a universe becomes a new block.
    QTest::newRow("input 0 -> 291 becomes new") << int(F::TxUniverse) << "291" << 0 << 0 << 0 << 0 << 0x01 << 0 << 0;
    // A new output gets flags 0x02 and merge word 0xC3, where a new input gets flags 0x01 and
    // leaves the merge word at 0.
    QTest::newRow("output 0 -> 801 becomes new") << int(F::RxUniverse) << "801" << 0 << 0 << 0 << 0 << 0 << 0x02 << 0xC3;
    // A direction in use whose universe becomes 0 goes out unused: the
    // device must not keep merging Art-Net universe 0 into the buffer.
    QTest::newRow("input 5 -> 0 becomes unused") << int(F::TxUniverse) << "0" << 5 << 0x81 << 0x05 << 0x0001 << 0 << 0x05 << 0x0001;
    // The merge word belongs to the output, so it is cleared together with the output's flags. The
    // input's 0x81 stays, and in the row before the input's end left the merge word alone.
    QTest::newRow("output 5 -> 0 becomes unused") << int(F::RxUniverse) << "0" << 5 << 0x81 << 0x05 << 0x0001 << 0x81 << 0 << 0;
    // An emptied field ends the direction just as a typed 0 does.
    QTest::newRow("output 5 -> empty becomes unused") << int(F::RxUniverse) << "" << 5 << 0x01 << 0x02 << 0x00C3 << 0x01 << 0 << 0;
    // Anything else keeps the reported flags and merge word.
    QTest::newRow("output 5 -> 7 keeps its flags") << int(F::RxUniverse) << "7" << 5 << 0x81 << 0x05 << 0x0001 << 0x81 << 0x05 << 0x0001;
    // The flags follow the universe and not the sub-net: 3 becomes 0 here, but universe 5 keeps
    // the direction in use.
    QTest::newRow("output sub-net -> 0 keeps its flags") << int(F::RxSubnet) << "0" << 5 << 0x81 << 0x05 << 0x0001 << 0x81 << 0x05 << 0x0001;
    QTest::newRow("input sub-net -> 0 keeps its flags") << int(F::TxSubnet) << "0" << 5 << 0x81 << 0x05 << 0x0001 << 0x81 << 0x05 << 0x0001;
}

// The flags and merge word that go with a buffer direction follow its
// universe both ways: 0 to a number makes a new block, a number to 0 an
// unused one.
void TestQuennicPorts::bufferDirectionUse()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, universe);
    QFETCH(int, inFlags);
    QFETCH(int, outFlags);
    QFETCH(int, mergeWord);
    QFETCH(int, inFlagsAfter);
    QFETCH(int, outFlagsAfter);
    QFETCH(int, mergeWordAfter);
    PortConfig record;
    // The sub-nets start at 3 so that the rows which set one to 0 are real changes, as the test
    // expects apply to return true for every row.
    record.setTX_Sub(3);
    record.setRX_Sub(3);
    record.setTX_Uni(universe);
    record.setRX_Uni(universe);
    // In a buffer record Port_Conf holds the input block's flags and RX_Mode the output block's,
    // unlike the port codes 0, 1 and 3 used for port records above.
    record.setPort_Conf(inFlags);
    record.setRX_Mode(outFlags);
    record.setMergemode(mergeWord);
    // The universe from before the edit decides between a new, an unused and a kept block, so
    // apply has to look at the old value before it overwrites it.
    QVERIFY(BufferPage::apply(record, BufferPage::Field(field), text));
    QCOMPARE(int(record.getPort_Conf()), inFlagsAfter);
    QCOMPARE(int(record.getRX_Mode()), outFlagsAfter);
    QCOMPARE(int(record.getMergemode()), mergeWordAfter);
}

// Creates no application object, so the tests must do without widgets and an event loop. The moc
// include after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(TestQuennicPorts)
#include "test_quennicports.moc"
