// The rail-mount page's pure rules: port status and tooltips of a record,
// the slot-to-port rule, the slot view and the edits on a port record.

#include "model/devices/products.h"
#include "pages/core/railmountedits.h"
#include "pages/core/recordstatus.h"
#include "pages/core/universetable.h"

#include <QtTest>

#include <tuple>

namespace {

// Turns text such as "0007 0008" into the four bytes 00 07 00 08, which the rules under test read
// as the big-endian universes 7 and 8. The spaces only help the reader and are taken out before
// decoding.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A block of `length` zero bytes with the given bytes set.
QByteArray block(int length, std::initializer_list<std::pair<int, int>> bytes)
{
    // `length` matters as much as the bytes set: the size of a state block decides which offsets
    // it is read at, so rows differ by a single byte of length on purpose. The positions given
    // must lie below `length`.
    QByteArray b(length, '\0');
    // The cast keeps the low eight bits, so 0xF9 is stored as the byte that reads as -7 when taken
    // as signed. The rows with negative codes depend on that.
    for (const auto &[at, value] : bytes)
        b[at] = char(value);
    return b;
}

// The tooltip of status 0 on an output. A block too short to carry a status is expected to give it
// too, even for a port set to input.
const QString inactiveOut = QStringLiteral("DMX-Ausgang: inaktiv");

} // namespace

// Qt Test calls the private slots itself: a slot named like a test with `_data` appended fills a
// table first, then the test runs once per row of it. The slots without such a partner,
// `switchesAndRdm` and `buttons`, run once and build their records step by step, so the order of
// their lines matters.
class TestRailMountPage : public QObject
{
    Q_OBJECT
private slots:
    void status_data();
    void status();
    void slotView_data();
    void slotView();
    void slotToPort_data();
    void slotToPort();
    void textCorrection_data();
    void textCorrection();
    void outputUniverse_data();
    void outputUniverse();
    void tableUpdate_data();
    void tableUpdate();
    void direction_data();
    void direction();
    void switchesAndRdm();
    void buttons();
};

// For an output the expected code is the status byte itself; for an input it is byte 0 plus 6, so
// input states 0 to 4 become codes 6 to 10. Both are read as signed bytes. The rows vary the
// block's length because the output's status byte moves with it.
void TestRailMountPage::status_data()
{
    // QFETCH looks a column up by this name and checks its type, so a renamed or retyped column
    // must be changed in the test function as well. The values streamed into a row follow the
    // order of these calls.
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<int>("portConf");
    QTest::addColumn<QByteArray>("universes");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QString>("tooltip");

    QTest::newRow("new record") << QByteArray(100, '\0') << 0 << QByteArray() << 0 << "444" << inactiveOut;
    // Byte 0 is 0, so the code is 0 + 6 = 6: an idle input differs from an idle output in code and
    // text but shares its colour.
    QTest::newRow("new record, input") << QByteArray(100, '\0') << 3 << QByteArray() << 6 << "444"
                                       << "DMX-Eingang: inaktiv";
    // With no block there is nothing to add the 6 to: the code stays 0 and the text is the
    // output's, although the port is an input.
    QTest::newRow("empty, input") << QByteArray() << 3 << QByteArray() << 0 << "444" << inactiveOut;
    // One byte short of the smallest block that is read: the 3 at byte 1 is ignored and the code
    // stays 0. The next row has the same status with 40 bytes and gets code 3.
    QTest::newRow("39 bytes") << block(39, {{1, 3}}) << 1 << QByteArray() << 0 << "444" << inactiveOut;
    QTest::newRow("40 bytes, status at 1") << block(40, {{1, 3}, {20, 0}}) << 1 << QByteArray() << 3 << "881"
                                           << "DMX-Ausgang: Hold";
    // Bytes 22-23 flag DMX inputs and bytes 20-21 flag universes, lowest bit first from the second
    // byte. 0x05 at byte 23 has bits 0 and 2 set, giving DMX-In 1 and 3; 0x01 at byte 21 picks the
    // first universe entry, 7. Entry 8 has no flag and gets no line.
    QTest::newRow("active output, 40 bytes")
        << block(40, {{1, 4}, {23, 0x05}, {21, 0x01}}) << 1 << hex("0007 0008") << 4 << "191"
        << "DMX-Ausgang: aktiv\nDMX-In 1\nDMX-In 3\nUniverse 7\n";
    // The top bit of byte 20 stands for universe entry 16, which starts at offset 30 of the list,
    // hence the 30 bytes of padding. 0x0123 is 291.
    QTest::newRow("universe flags 9-16") << block(40, {{1, 5}, {20, 0x80}}) << 1
                                         << QByteArray(30, '\0') + hex("0123") << 5 << "191"
                                         << "DMX-Ausgang: aktiv\nUniverse 291\n";
    // Mended: a flag whose entry the field lacks reads 0 and shows no line.
    QTest::newRow("flag past the universes") << block(40, {{1, 4}, {20, 0x80}}) << 1 << hex("0001") << 4 << "191"
                                             << "DMX-Ausgang: aktiv\n";
    // One byte past 40 the flag at byte 21 no longer yields a universe line, though entry 7 is
    // there, while the status is still taken from byte 1.
    QTest::newRow("41 bytes: status at 1, no universes")
        << block(41, {{1, 1}, {21, 0x01}}) << 1 << hex("0007") << 1 << "055" << "DMX-Ausgang: Zero/Backup";
    // Mended: a source past the block's end reads as zeros.
    QTest::newRow("71 bytes, a source cut short")
        << block(71, {{1, 4}, {28, 0}, {29, 5}, {36, 40}, {40, 10}, {41, 0}, {42, 0}, {43, 1}, {64, 0}, {65, 100},
                      {35, 1}, {39, 9}})
        << 1 << QByteArray() << 4 << "191"
        << "DMX-Ausgang: aktiv\nEthernet 1: Protokolllänge = 5; Framerate = 40; IP-Addresse = 10.0.0.1; Priority = 100\n"
           "Ethernet 4: Protokolllänge = 1; Framerate = 9; IP-Addresse = N/A; Priority = 0\n";
    // This row and the next hold the same two bytes, 3 at byte 1 and 1 at byte 20. With 82 bytes
    // the code is 3, with 83 it is 1, which pins the length at which the output's status moves.
    QTest::newRow("82 bytes: status at 1") << block(82, {{1, 3}, {20, 1}}) << 1 << QByteArray() << 3 << "881"
                                           << "DMX-Ausgang: Hold";
    QTest::newRow("83 bytes: status at 20") << block(83, {{1, 3}, {20, 1}}) << 1 << QByteArray() << 1 << "055"
                                            << "DMX-Ausgang: Zero/Backup";
    // Source n, counted from 1, has its length at 28 + 2(n-1), its frame rate at 36 + (n-1), its
    // address at 40 + 6(n-1) and its priority at 64 + 2(n-1). Source 2 therefore uses 30-31, 37,
    // 46-51 and 66-67. Its last two address bytes are set, so six hex parts are shown without
    // leading zeros, where the 71-byte row shows a dotted address. The status is 1, yet the first
    // line says "aktiv" because sources are listed.
    QTest::newRow("84 bytes, DMX-In 13 and a MAC source")
        << block(84, {{20, 1}, {22, 0x10}, {37, 0}, {40 + 6, 0x00}, {41 + 6, 0x1A}, {42 + 6, 0x2B},
                      {43 + 6, 0x3C}, {44 + 6, 0x4D}, {45 + 6, 0x5E}, {30, 0}, {31, 2}})
        << 1 << QByteArray() << 1 << "055"
        << "DMX-Ausgang: aktiv\nDMX-In 13\nEthernet 2: Protokolllänge = 2; Framerate = 0; IP-Addresse = "
           "0:1A:2B:3C:4D:5E; Priority = 0\n";
    // Decided: code 2 and code 8 get the texts no other code has.
    QTest::newRow("code 2") << block(84, {{20, 2}}) << 1 << QByteArray() << 2 << "940" << "DMX-Ausgang: RDM";
    // Byte 0 holds 2 on an input, so the code is 2 + 6 = 8.
    QTest::newRow("code 8") << block(84, {{0, 2}}) << 3 << QByteArray() << 8 << "911" << "Fehler an DMX-Eingang";
    QTest::newRow("code 9") << block(84, {{0, 3}}) << 2 << QByteArray() << 9 << "940" << "DMX-Eingang: RDM";
    // Mended: no text of its own clears the tooltip.
    QTest::newRow("code 7") << block(84, {{0, 1}}) << 3 << QByteArray() << 7 << "055" << "";
    // 0xF9 read as signed is -7, and -7 + 6 = -1. A code outside the known ones falls back to
    // colour "444" and an empty tooltip.
    QTest::newRow("code -1") << block(84, {{0, 0xF9}}) << 3 << QByteArray() << -1 << "444" << "";
    // The same fallback for an output, where nothing is added: 0x80 read as signed is -128.
    QTest::newRow("output 0x80") << block(84, {{20, 0x80}}) << 1 << QByteArray() << -128 << "444" << "";
    // Merge flags win over the port's own state: code 7 alone gives an empty tooltip, as above,
    // but with bit 1 of byte 23 set the output text and DMX-In 2 appear, even for an input.
    QTest::newRow("input with merge flags") << block(84, {{0, 1}, {23, 0x02}}) << 3 << QByteArray() << 7 << "055"
                                            << "DMX-Ausgang: aktiv\nDMX-In 2\n";
    // In a 40-byte block the frame rate comes from byte 3, here 44. The break time's low byte is
    // byte 5, and unit code 0 at byte 12 means microseconds.
    QTest::newRow("active input, the six lines")
        << block(40, {{0, 4}, {3, 44}, {4, 0}, {5, 176}, {12, 0}}) << 3 << QByteArray() << 10 << "191"
        << QStringLiteral("DMX-Eingang: aktiv\nFrames per second = 44\nBreak Time: 176 \u00b5s\nMAB Time: 0 "
                          "\u00b5s\nMBB Time: 0 \u00b5s\nMBSL Time: 0 \u00b5s\n");
    // In the longer block the frame rate comes from byte 18. Bytes 12 to 14 are the units of the
    // first three times: 1 is ms, 2 is s, and the unknown 3 adds neither a unit nor a line break,
    // so "88" runs straight into "MAB Time".
    QTest::newRow("active input, unknown unit")
        << block(84, {{0, 4}, {18, 25}, {5, 88}, {12, 3}, {13, 1}, {14, 2}}) << 3 << QByteArray() << 10 << "191"
        << QStringLiteral("DMX-Eingang: aktiv\nFrames per second = 25\nBreak Time: 88MAB Time: 0 ms\nMBB Time: 0 "
                          "s\nMBSL Time: 0 \u00b5s\n");
}

void TestRailMountPage::status()
{
    QFETCH(QByteArray, state);
    QFETCH(int, portConf);
    QFETCH(QByteArray, universes);
    QFETCH(int, code);
    QFETCH(QString, colour);
    QFETCH(QString, tooltip);
    QCOMPARE(RecordStatus::code(state, portConf), code);
    // The colour is looked up with the row's expected code, not with the computed one, so this
    // line checks the colour table by itself.
    QCOMPARE(RecordStatus::colour(code), colour);
    QCOMPARE(RecordStatus::tooltip(state, portConf, universes), tooltip);
}

// An output shows `RX_Uni` and falls back to the first list entry when that is 0; with `inList`
// set the list comes first and `RX_Uni` is the fallback. An input shows `TX_Uni`. The values 5 and
// 6 differ so that a mix-up of the two fields shows.
void TestRailMountPage::slotView_data()
{
    QTest::addColumn<int>("portConf");
    QTest::addColumn<int>("rxUni");
    QTest::addColumn<int>("txUni");
    QTest::addColumn<QByteArray>("universes");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("direction"); // -1 unchanged
    QTest::addColumn<QString>("universe"); // "-" unchanged
    QTest::addColumn<QString>("modeText");
    QTest::addColumn<bool>("inList"); // the records carry an output's universe in the list (2.x)
    QTest::newRow("off") << 0 << 5 << 6 << QByteArray() << false << 0 << "" << "" << false;
    QTest::newRow("output") << 1 << 5 << 6 << hex("0001") << true << 1 << "5" << "" << false;
    // `RX_Uni` is 0, so the first entry is read big-endian: 0x0102 is 258.
    QTest::newRow("output, first entry") << 1 << 0 << 6 << hex("0102") << true << 1 << "258" << "" << false;
    QTest::newRow("output, nothing") << 1 << 0 << 6 << QByteArray() << true << 1 << "0" << "" << false;
    // A list too short for one two-byte entry counts as having none, so the result is 0 and not 1.
    QTest::newRow("output, one byte") << 1 << 0 << 6 << hex("01") << true << 1 << "0" << "" << false;
    // The long records carry an output's universe in the list alone.
    QTest::newRow("output, long records: entry") << 1 << 5 << 6 << hex("0001") << true << 1 << "1" << "" << true;
    QTest::newRow("output, long records, no list: RX_Uni") << 1 << 5 << 6 << QByteArray() << true << 1 << "5" << ""
                                                           << true;
    QTest::newRow("input 2") << 2 << 5 << 6 << QByteArray() << true << 2 << "6" << "" << false;
    // Modes 2 and 3 share the input item of the combo, index 2.
    QTest::newRow("input 3") << 3 << 5 << 6 << QByteArray() << true << 2 << "6" << "" << false;
    // No item: no item chosen, the mode named, no universe claimed.
    QTest::newRow("code 4") << 4 << 5 << 6 << hex("0007") << true << -2 << "" << "Modus 4: vom Gerät gemeldet, hier nicht einstellbar" << false;
    QTest::newRow("code 200") << 200 << 5 << 6 << QByteArray() << true << -2 << "" << "Modus 200: vom Gerät gemeldet, hier nicht einstellbar" << false;
}

void TestRailMountPage::slotView()
{
    QFETCH(int, portConf);
    QFETCH(int, rxUni);
    QFETCH(int, txUni);
    QFETCH(QByteArray, universes);
    QFETCH(bool, enabled);
    QFETCH(int, direction);
    QFETCH(QString, universe);
    QFETCH(QString, modeText);
    QFETCH(bool, inList);
    PortConfig record;
    record.setPort_Conf(quint8(portConf));
    record.setRX_Uni(rxUni);
    record.setTX_Uni(txUni);
    record.setUniverses(universes);
    // Set for all rows, the port that is off and the unknown modes included: the view must report
    // RDM whatever the mode is.
    record.setrdm(1);
    const RailMountPage::SlotView view = RailMountPage::slotView(record, inList);
    QCOMPARE(view.enabled, enabled);
    // -2: the combo's "no item" index.
    QCOMPARE(view.direction, direction == -1   ? std::optional<int>()
                             : direction == -2 ? std::optional<int>(-1)
                                               : std::optional<int>(direction));
    QCOMPARE(view.universe, universe == QLatin1String("-") ? std::optional<QString>() : std::optional<QString>(universe));
    QCOMPARE(view.modeText, modeText);
    QVERIFY(view.rdm);
}

void TestRailMountPage::slotToPort_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("ports"); // shown: 1-6, 7-12, 13 by marks; then the view's group 2
    // Slot 1 gives 1, 7, 13 and 13; slot 2 gives 2, 8, 2 and 0. The two forms differ for slots 2
    // to 6 on the page of port 13: the form with marks keeps the plain port number, the one with
    // the group returns 0, as no port belongs there.
    for (int s = 1; s <= 6; ++s)
        QTest::addRow("slot %d", s) << s << QList<int>{s, s + 6, s == 1 ? 13 : s, s == 1 ? 13 : 0};
}

void TestRailMountPage::slotToPort()
{
    QFETCH(int, slot);
    QFETCH(QList<int>, ports);
    QCOMPARE(RailMountPage::portOfSlot(slot, false, false), ports[0]);
    QCOMPARE(RailMountPage::portOfSlot(slot, true, false), ports[1]);
    QCOMPARE(RailMountPage::portOfSlot(slot, false, true), ports[2]);
    QCOMPARE(RailMountPage::portOfSlot(slot, RailMountPage::Ports1To6), ports[0]);
    QCOMPARE(RailMountPage::portOfSlot(slot, RailMountPage::Ports7To12), ports[1]);
    QCOMPARE(RailMountPage::portOfSlot(slot, RailMountPage::Port13), ports[3]);
}

// The text falls into three ranges: 1 to 65279 is kept, 65280 up to the largest 32-bit int becomes
// 1, and anything else becomes 0. The rows sit on both sides of each limit.
void TestRailMountPage::textCorrection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fix");
    QTest::addColumn<int>("universe");
    using F = RailMountPage::TextFix;
    QTest::newRow("65279") << "65279" << int(F::Keep) << 65279;
    QTest::newRow("65280") << "65280" << int(F::One) << 1;
    QTest::newRow("2147483647") << "2147483647" << int(F::One) << 1;
    // One more than a 32-bit int can hold, so it is treated like text that is no number and gives
    // 0, while the value just below it gives 1.
    QTest::newRow("2147483648") << "2147483648" << int(F::Zero) << 0;
    QTest::newRow("empty") << "" << int(F::Zero) << 0;
    QTest::newRow("abc") << "abc" << int(F::Zero) << 0;
    QTest::newRow("-1") << "-1" << int(F::Zero) << 0;
    QTest::newRow("0") << "0" << int(F::Zero) << 0;
    QTest::newRow("1") << "1" << int(F::Keep) << 1;
}

void TestRailMountPage::textCorrection()
{
    QFETCH(QString, text);
    QFETCH(int, fix);
    QFETCH(int, universe);
    QCOMPARE(RailMountPage::correctText(text),
             (RailMountPage::CorrectedText{RailMountPage::TextFix(fix), quint16(universe)}));
}

// Each row stores one universe on port 8 and states the record afterwards. `runs` false means that
// the store reports no edit and must leave the record and the universe table as they were; `flag`
// is then not compared, so its value in such a row has no meaning.
void TestRailMountPage::outputUniverse_data()
{
    QTest::addColumn<double>("firmware");
    QTest::addColumn<int>("portConf");
    QTest::addColumn<int>("rxUni");
    QTest::addColumn<QByteArray>("universes");
    QTest::addColumn<int>("merge");
    QTest::addColumn<int>("universe");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QByteArray>("universesAfter");
    QTest::addColumn<int>("mergeAfter");
    // A full list is 32 bytes, 16 entries of two bytes. This is what remains when a shorter list
    // is replaced: the new universe first, zeros after it.
    const QByteArray entry5 = hex("0005") + QByteArray(30, '\x00');
    // The long records (2.x) carry an output's universe in the list's first
    // entry alone: the row shows that one, a typed universe is compared
    // with it and goes there, never into `RX_Uni`.
    QTest::newRow("long records, RX_Uni 5 and entry 9: 5 pends")
        << 2.1 << 1 << 5 << hex("0009") << 0 << 5 << true << true << entry5 << 0x10000;
    // Entry and merge bit 0x10000 are both in place already, so there is nothing to store. Compare
    // "off port, 5 as its entry", where the same entry without the bit still counts as an edit.
    QTest::newRow("long records, entry already u") << 2.1 << 1 << 0 << entry5 << 0x10000 << 5 << false << false
                                                   << entry5 << 0x10000;
    QTest::newRow("long records, entry u beside RX_Uni 3") << 2.1 << 1 << 3 << entry5 << 0x10000 << 5 << false
                                                           << false << entry5 << 0x10000;
    // The 9 in the list does not matter here, since the short records compare with `RX_Uni`. The
    // two-byte list also stays as it is and is not grown to 32 bytes.
    QTest::newRow("short records, RX_Uni already u") << 3.2 << 1 << 5 << hex("0009") << 0 << 5 << false << false
                                                     << hex("0009") << 0;
    // Storing 0 clears 0x10000 on firmware from 2.0 on, so this runs although the universe is the
    // same; `flag` stays false because the entry does not change.
    QTest::newRow("0 on RX_Uni 0, new, entry 0") << 2.1 << 1 << 0 << QByteArray(32, '\0') << 0x10000 << 0 << true
                                                 << false << QByteArray(32, '\0') << 0;
    // Just below 2.0 the merge field is left alone: 0x10000 survives a stored 0.
    QTest::newRow("0 on RX_Uni 0, old") << 1.99 << 1 << 0 << QByteArray(32, '\0') << 0x10000 << 0 << true << true
                                        << QByteArray(32, '\0') << 0x10000;
    // The bit is added to what the field holds: 0x1 becomes 0x10001, so the other merge sources
    // are kept.
    QTest::newRow("2.0 is new: merge bit") << 2.0 << 1 << 3 << QByteArray(32, '\0') << 0x1 << 5 << true << true
                                           << entry5 << 0x10001;
    // A list shorter than 32 bytes is not patched but replaced, so none of its old 0x07 bytes
    // survive. The next row shows the contrast: a list of full size keeps everything after entry
    // 0.
    QTest::newRow("10 bytes rebuilt") << 2.1 << 1 << 3 << QByteArray(10, '\x07') << 0 << 5 << true << true << entry5
                                      << 0x10000;
    QTest::newRow("32 bytes: only entry 0") << 2.1 << 1 << 3 << QByteArray(32, '\x07') << 0 << 5 << true << true
                                            << hex("0005") + QByteArray(30, '\x07') << 0x10000;
    // Mended: the short records of firmware 3.x carry `RX_Uni`, not the
    // universe list, so a changed `RX_Uni` is an edit the device must get.
    QTest::newRow("3.20 short records, only RX_Uni differs") << 3.2 << 1 << 3 << entry5 << 0x10000 << 5 << true << true
                                                             << entry5 << 0x10000;
    QTest::newRow("3.20 short records, 0 on RX_Uni 7") << 3.2 << 1 << 7 << QByteArray(32, '\0') << 0 << 0 << true
                                                       << true << QByteArray(32, '\0') << 0;
    QTest::newRow("off port, 12") << 2.1 << 0 << 0 << QByteArray() << 0 << 12 << true << true
                                  << hex("000c") + QByteArray(30, '\0') << 0x10000;
    // A port that is off shows no universe: one its list holds still
    // switches it on.
    QTest::newRow("off port, 5 as its entry") << 2.1 << 0 << 0 << entry5 << 0 << 5 << true << false << entry5
                                              << 0x10000;
    // Mended: leaving the empty edit of a port that is off changes nothing.
    QTest::newRow("off port, 0") << 2.1 << 0 << 0 << hex("0005") << 0 << 0 << false << false << hex("0005") << 0;
}

void TestRailMountPage::outputUniverse()
{
    QFETCH(double, firmware);
    QFETCH(int, portConf);
    QFETCH(int, rxUni);
    QFETCH(QByteArray, universes);
    QFETCH(int, merge);
    QFETCH(int, universe);
    QFETCH(bool, runs);
    QFETCH(bool, flag);
    QFETCH(QByteArray, universesAfter);
    QFETCH(int, mergeAfter);
    QuennicRM rm;
    rm.setFirmware_vers(float(firmware));
    // Records are indexed from 0 and ports counted from 1, so port 8, passed to the store below,
    // is record 7.
    PortConfig *r = rm.getPortConfig()[7];
    r->setPort_Conf(quint8(portConf));
    r->setRX_Uni(rxUni);
    r->setUniverses(universes);
    r->setMergev2(merge);
    const std::optional<RailMountPage::OutputStore> store = RailMountPage::storeOutputUniverse(rm, 8, quint16(universe));
    QCOMPARE(store.has_value(), runs);
    if (store)
        QCOMPARE(store->flag, flag);
    QCOMPARE(r->getUniverses(), universesAfter);
    QCOMPARE(r->getMergev2(), mergeAfter);
    // `RX_Uni` only where the records carry it (the short ones).
    const bool longRecords = firmware >= 2.0 && firmware < 3.0;
    QCOMPARE(r->getRX_Uni(), runs && !longRecords ? universe : rxUni);
    // The store does not write the mode: a port that was off still has `Port_Conf` 0 after the
    // call.
    QCOMPARE(int(r->getPort_Conf()), portConf);
    // A new device has an empty universe table. A store that runs brings it to full size, also
    // when the universe is 0; one that does not run leaves it empty.
    QCOMPARE(rm.getUniversetable().size(), runs ? UniverseTable::Size : 0);
}

// The table is 66 bytes: bytes 0-1 are no entry, then come 32 two-byte universes, entry k at
// offset 2k. An update frees entries that no record lists and puts the new universe into the first
// free one, unless it is listed already. The result is false when no room is left.
void TestRailMountPage::tableUpdate_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("others"); // another record's Universes
    QTest::addColumn<int>("universe");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<QByteArray>("after");
    const QByteArray pad(58, '\0');
    // Mended: a missing table is 66 bytes, nothing seeded into bytes 0-1.
    QTest::newRow("no table") << QByteArray() << QByteArray() << 12 << true
                              << hex("0000 000c") + QByteArray(62, '\0');
    // Mended: a free entry 1 keeps the universes listed after it.
    QTest::newRow("free entry 1 keeps the rest") << hex("0000 0000 0009 0000") + pad << hex("0009") << 12 << true
                                                 << hex("0000 000c 0009 0000") + pad;
    // Mended: a universe merged by a port (entry 3) stays.
    QTest::newRow("merge universes kept") << hex("0000 0011 0000 0000") + pad << hex("0001 0002 0003 0011") << 5
                                          << true << hex("0000 0011 0005 0000") + pad;
    // The counterpart of the row above: no record lists 0x11 any more, so its entry is freed and 5
    // takes that place instead of the next one.
    QTest::newRow("unlisted freed") << hex("0000 0011 0000 0000") + pad << QByteArray() << 5 << true
                                    << hex("0000 0005 0000 0000") + pad;
    // Mended: u already listed after a free pair is not entered twice.
    QTest::newRow("no duplicate") << hex("0000 0000 0005 0000") + pad << QByteArray() << 5 << true
                                  << hex("0000 0000 0005 0000") + pad;
    // 0x0077 is listed by no record either, but it stands in bytes 0-1 and so is neither freed nor
    // overwritten.
    QTest::newRow("bytes 0-1 untouched") << hex("0077 0000") + QByteArray(62, '\0') << QByteArray() << 5 << true
                                         << hex("0077 0005") + QByteArray(62, '\0');
    QByteArray full(66, '\0');
    QByteArray listed;
    // Fills the 32 entries with the values 102 to 164 in steps of 2 and lists each of them in the
    // other record. Without `listed` the update would free them and find room for 5.
    for (int at = 2; at < 66; at += 2) {
        full[at + 1] = char(at + 100);
        listed += QByteArray(1, '\0') + QByteArray(1, char(at + 100));
    }
    QTest::newRow("full table") << full << listed << 5 << false << full;
    // 0 marks a free entry, so there is nothing to enter, and the call still reports success.
    QTest::newRow("zero never entered") << QByteArray(66, '\0') << QByteArray() << 0 << true << QByteArray(66, '\0');
    // A short table of odd length grows; its last byte becomes a pair, 7,
    // which nobody lists.
    QTest::newRow("short odd table") << hex("0000 0005 0006 07") << hex("0006") << 5 << true
                                     << hex("0000 0005 0006") + QByteArray(60, '\0');
}

void TestRailMountPage::tableUpdate()
{
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, others);
    QFETCH(int, universe);
    QFETCH(bool, entered);
    QFETCH(QByteArray, after);
    PortConfig own;
    // The record being edited already lists the new universe when the table is updated, high byte
    // first. It is passed along with the other one, so its universe counts as in use.
    own.setUniverses(QByteArray(1, char(universe >> 8)) + QByteArray(1, char(universe)));
    PortConfig other;
    other.setUniverses(others);
    // `table` is changed in place, which is why the next line compares the fetched copy itself.
    QCOMPARE(UniverseTable::update(table, {&own, &other}, quint16(universe)), entered);
    QCOMPARE(table, after);
}

// The combo's index 0, 1 and 2 stand for OFF, OUT and IN and are stored as `Port_Conf` 0, 1 and 3.
// The universe reported back follows the new mode: "0" for OFF, `TX_Uni` for IN, and for OUT
// `RX_Uni` or the first list entry, in the order that `inList` sets.
void TestRailMountPage::direction_data()
{
    QTest::addColumn<int>("portConf");
    QTest::addColumn<int>("rxUni");
    QTest::addColumn<QByteArray>("universes");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("portConfAfter");
    QTest::addColumn<int>("enabled"); // -1 unchanged
    QTest::addColumn<QString>("universe"); // "-" unchanged
    QTest::addColumn<bool>("inList");      // the long records (2.x)
    // The edit shows the universe the port has in its new mode, as the
    // page's view shows the record: never a number the device would not
    // report afterwards ("1" for a port without one, the first entry beside
    // another `RX_Uni`).
    QTest::newRow("input to OFF") << 3 << 9 << QByteArray() << 0 << true << 0 << 0 << "0" << false;
    QTest::newRow("off to OUT, RX_Uni") << 0 << 9 << hex("0102") << 1 << true << 1 << 1 << "9" << false;
    QTest::newRow("off to OUT, first entry") << 0 << 0 << hex("0102") << 1 << true << 1 << 1 << "258" << false;
    QTest::newRow("off to OUT, no universe") << 0 << 0 << hex("0000") << 1 << true << 1 << 1 << "0" << false;
    QTest::newRow("off to OUT, empty") << 0 << 0 << QByteArray() << 1 << true << 1 << 1 << "0" << false;
    QTest::newRow("off to OUT, long records: entry beside RX_Uni") << 0 << 9 << hex("0102") << 1 << true << 1 << 1
                                                                   << "258" << true;
    // 300 is the `TX_Uni` that the test function gives to each record; the 9 in `RX_Uni` must not
    // show for an input.
    QTest::newRow("off to IN") << 0 << 9 << QByteArray() << 2 << true << 3 << 1 << "300" << false;
    QTest::newRow("input to OUT") << 3 << 9 << hex("0102") << 1 << true << 1 << 1 << "9" << false;
    QTest::newRow("output to IN") << 1 << 9 << hex("0102") << 2 << true << 3 << 1 << "300" << false;
    QTest::newRow("code 2 to OUT") << 2 << 9 << QByteArray() << 1 << true << 1 << 1 << "9" << false;
    QTest::newRow("code 2 to OFF") << 2 << 9 << QByteArray() << 0 << true << 0 << 0 << "0" << false;
    QTest::newRow("same code") << 1 << 9 << QByteArray() << 1 << false << 1 << -1 << "-" << false;
    // A combo without a chosen item reports index -1. That must not be taken for a mode, so the
    // record stays an output and neither widget is told to change.
    QTest::newRow("emptied combo") << 1 << 9 << QByteArray() << -1 << false << 1 << -1 << "-" << false;
}

void TestRailMountPage::direction()
{
    QFETCH(int, portConf);
    QFETCH(int, rxUni);
    QFETCH(QByteArray, universes);
    QFETCH(int, index);
    QFETCH(bool, changed);
    QFETCH(int, portConfAfter);
    QFETCH(int, enabled);
    QFETCH(QString, universe);
    QFETCH(bool, inList);
    PortConfig record;
    record.setPort_Conf(quint8(portConf));
    record.setUniverses(universes);
    record.setRX_Uni(rxUni);
    record.setTX_Uni(300);
    const RailMountPage::DirectionChange change = RailMountPage::setDirection(record, index, inList);
    QCOMPARE(change.changed, changed);
    QCOMPARE(int(record.getPort_Conf()), portConfAfter);
    QCOMPARE(change.enabled, enabled < 0 ? std::optional<bool>() : std::optional<bool>(enabled == 1));
    QCOMPARE(change.universe,
             universe == QLatin1String("-") ? std::optional<QString>() : std::optional<QString>(universe));
    // Only the mode changes.
    QCOMPARE(record.getUniverses(), universes);
    QCOMPARE(record.getRX_Uni(), rxUni);
    QCOMPARE(record.getTX_Uni(), 300);
}

void TestRailMountPage::switchesAndRdm()
{
    PortConfig r;
    r.setPort_Conf(3);
    // A port that is on in some mode counts as on already: the call reports no change and an input
    // is not turned into an output.
    QVERIFY(!RailMountPage::switchPort(r, true));
    QCOMPARE(r.getPort_Conf(), quint8(3));
    QVERIFY(RailMountPage::switchPort(r, false));
    QCOMPARE(r.getPort_Conf(), quint8(0));
    QVERIFY(!RailMountPage::switchPort(r, false));
    // Switching on from 0 gives mode 1, an output. The input mode that the port had before it was
    // switched off is not restored.
    QVERIFY(RailMountPage::switchPort(r, true));
    QCOMPARE(r.getPort_Conf(), quint8(1));

    r.setrdm(0);
    r.setrdm_disc(1);
    // Switching RDM on leaves `rdm_disc` as it was.
    QVERIFY(RailMountPage::setRdm(r, true));
    QCOMPARE(r.getrdm_disc(), quint8(1));
    // Any value other than 0 counts as on, so 7 is no change and is not rewritten to 1.
    r.setrdm(7);
    QVERIFY(!RailMountPage::setRdm(r, true));
    QCOMPARE(r.getrdm(), quint8(7));
    // Switching off clears both fields, but only when `rdm` was on: further down, with `rdm`
    // already 0, the call reports no change and `rdm_disc` keeps its 1.
    QVERIFY(RailMountPage::setRdm(r, false));
    QCOMPARE(r.getrdm(), quint8(0));
    QCOMPARE(r.getrdm_disc(), quint8(0));
    r.setrdm_disc(1);
    QVERIFY(!RailMountPage::setRdm(r, false));
    QCOMPARE(r.getrdm_disc(), quint8(1));
}

void TestRailMountPage::buttons()
{
    QuennicRM rm;
    rm.setProduct_type(QStringLiteral("OemZunTrelvonet"));
    rm.getPortConfig()[0]->setPort_Conf(3);
    rm.getPortConfig()[12]->setPort_Conf(3);
    rm.getPortConfig()[13]->setPort_Conf(3); // beyond port 13
    // Port n sets bit n-1: port 1 gives 1 and port 13 gives 4096, together 4097. The record at
    // index 13 would add 8192 and must be left out.
    QCOMPARE(RailMountPage::inputMask(rm), 4097);

    rm.setFirmware_vers(2.0f);
    QVERIFY(RailMountPage::newFirmwareForEdits(rm));
    // NaN compares false with any number, so a version that is not a number must end up on the
    // side of the old firmware.
    rm.setFirmware_vers(std::numeric_limits<float>::quiet_NaN());
    QVERIFY(!RailMountPage::newFirmwareForEdits(rm));

    // The record layout decides which field carries an output's universe:
    // the long records (2.x) carry the first universe entry, the short ones
    // `RX_Uni`; 1.x and 3.x up to .12 take no records at all.
    for (const auto &[firmware, longRecords, fixed] :
         {std::tuple{2.0f, true, false}, std::tuple{2.99f, true, false}, std::tuple{3.25f, false, false},
          std::tuple{3.12f, false, true}, std::tuple{1.13f, false, false}, std::tuple{1.12f, false, true}}) {
        // The versions are floats, as the setter takes them, and 3.12 and 1.12 must still count as
        // fixed, so the limit has to hold for the float value and not just for the decimal one.
        rm.setFirmware_vers(firmware);
        QCOMPARE(RailMountPage::longRecords(rm), longRecords);
        QCOMPARE(RailMountPage::portsFixedByFirmware(rm), fixed);
    }

    PortConfig out;
    out.setPort_Conf(1);
    out.setRX_Uni(4);
    out.setUniverses(hex("0009"));
    // The same record gives 4 or 9 depending on where the layout keeps an output's universe. The
    // fields compared are enabled, combo index, universe and RDM, with the mode text last where
    // there is one.
    QCOMPARE(RailMountPage::buttonWidgets(out, false), (RailMountPage::ButtonWidgets{true, 1, 4, false}));
    QCOMPARE(RailMountPage::buttonWidgets(out, true), (RailMountPage::ButtonWidgets{true, 1, 9, false}));
    PortConfig in;
    in.setPort_Conf(3);
    in.setTX_Uni(300);
    in.setrdm(1);
    // The layout does not matter for an input: `TX_Uni` is used although the long records are
    // asked for.
    QCOMPARE(RailMountPage::buttonWidgets(in, true), (RailMountPage::ButtonWidgets{true, 2, 300, true}));
    // A port the dialog switched off shows as the view shows it: "OFF".
    PortConfig off;
    QCOMPARE(RailMountPage::buttonWidgets(off, true), (RailMountPage::ButtonWidgets{false, 0, {}, false}));
    // As the page's view shows them: code 2 as an input, a code without an
    // item named, no universe.
    PortConfig two;
    two.setPort_Conf(2);
    two.setTX_Uni(301);
    QCOMPARE(RailMountPage::buttonWidgets(two, true), (RailMountPage::ButtonWidgets{true, 2, 301, false}));
    PortConfig four;
    four.setPort_Conf(4);
    four.setTX_Uni(302);
    four.setRX_Uni(303);
    // Both universe fields are set to show that neither is picked up when the mode is unknown: the
    // index is -1, the universe stays empty and the text names the mode.
    QCOMPARE(RailMountPage::buttonWidgets(four, true),
             (RailMountPage::ButtonWidgets{true, -1, {}, false, QString::fromUtf8("Modus 4: vom Gerät gemeldet, hier nicht einstellbar")}));
}

// Runs the tests without creating an application object, so the rules tested here must stay free
// of widgets and of anything that needs an event loop. The .moc file is included below because the
// class with Q_OBJECT is declared in this source file and not in a header.
QTEST_APPLESS_MAIN(TestRailMountPage)
#include "test_railmountpage.moc"
