// Widget-free rules of the two port dialogs: merge text and merge byte,
// priority and supply status, DMX frame timing, merge universes and the
// device universe table, patch sources and merge bits.

#include "dialogs/core/frametiming.h"
#include "dialogs/core/mergebits.h"
#include "model/wire/mergetext.h"
#include "dialogs/core/mergeuniverses.h"
#include "dialogs/core/patchsources.h"
#include "dialogs/core/portrules.h"

#include <QtTest>

using PortBlocks::MergeEncoding;
// QTest columns pass values through the meta-type system, so the enum is declared to it here, at
// global scope, before addColumn and QFETCH use it as a column type.
Q_DECLARE_METATYPE(PortBlocks::MergeEncoding)

namespace {

// Builds a universe table as big-endian 16-bit words: 300 (0x012C) becomes the bytes 01 2C.
// Entries not given stay 0, which the tests use for a free place, and entries past count are
// dropped. With the default count the result is 66 bytes, the size tableFit expects of a table.
QByteArray tableOf(const QList<int> &entries, int count = MergeUniverses::kTableEntries)
{
    QByteArray t(2 * count, '\0');
    for (int i = 0; i < entries.size() && i < count; ++i) {
        t[2 * i] = char(entries[i] >> 8);
        t[2 * i + 1] = char(entries[i] & 0xFF);
    }
    return t;
}

// Returns count consecutive numbers, so range(1, 33) is 1 to 33 and fills the whole table with
// distinct, non-zero universes.
QList<int> range(int from, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out << from + i;
    return out;
}

// Pads with zeros to the fifteen values that the edits hold, so a row names just the leading
// fields it cares about. A list that already has fifteen or more values comes back unchanged.
QList<int> fifteen(const QList<int> &head)
{
    QList<int> out = head;
    while (out.size() < 15)
        out << 0;
    return out;
}

} // namespace

// Qt Test runs the private slots as tests. A slot named like a test plus _data supplies its rows:
// the columns there must match the QFETCH names and types in the test, or the test stops. The
// expected values in the rows pin down the rules, so a change of rule belongs in the matching row
// as well.
class TestPortDialogRules : public QObject
{
    Q_OBJECT
private slots:
    void mergeTextFromByte_data();
    void mergeTextFromByte();
    void mergeTextFromTicks_data();
    void mergeTextFromTicks();
    void mergeListOffersFreeInputs();
    void mergeChangeKeepsOtherBits_data();
    void mergeChangeKeepsOtherBits();
    void protocolIs_data();
    void protocolIs();
    void priority_data();
    void priority();
    void psuStatus_data();
    void psuStatus();
    void timingParse_data();
    void timingParse();
    void frameLabel_data();
    void frameLabel();
    void universeCheck_data();
    void universeCheck();
    void universeInfo();
    void universeCollect();
    void firstUniverse_data();
    void firstUniverse();
    void timingWrittenBack_data();
    void timingWrittenBack();
    void changedUniverseWords_data();
    void changedUniverseWords();
    void universeBits();
    void tableFit_data();
    void tableFit();
    void patchSources();
    void patchPortIndex_data();
    void patchPortIndex();
    void mergeBits();
};

// Three layouts are read here. Classic keeps the mode in the low nibble and DMX-In1 to DMX-In4 in
// bits 4 to 7. HTP/LTP uses bit 0 for Network, bit 3 for LTP and the same input bits. Gateway
// writes Merge4 as 0xC3, has Profibus at 0x10 and puts DMX-In1 and DMX-In2 in bits 2 and 3.
void TestPortDialogRules::mergeTextFromByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<MergeEncoding>("encoding");
    QTest::addColumn<bool>("dimmer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoded");

    // stored byte -> text -> byte Apply writes back (universe 1, combo visible)
    QTest::newRow("classic 0x3F") << 0x3F << MergeEncoding::Classic << false << "Merge4;DMX-In1;DMX-In2" << 0x3F;
    // The stored and the encoded byte may differ, because encode works from the text and the
    // universe rather than from the old byte.
    QTest::newRow("classic single") << 0x01 << MergeEncoding::Classic << false << "Single" << 0x01;
    // With no source named but universe 1 set, Classic falls back to 15, the same low nibble as
    // Merge4.
    QTest::newRow("classic 0") << 0 << MergeEncoding::Classic << false << "" << 15;
    // The selected universe counts as a source next to the DMX input, so bit 0 joins 0x20 and
    // gives 0x21.
    QTest::newRow("classic DMX-In2 only") << 0x20 << MergeEncoding::Classic << false << "DMX-In2" << 0x21;
    // For a dimmer port the input bits 4 to 6 of 0xF2 are not reported; bit 7 remains as DMX-In4.
    // Encoding then gives 0x80 for the input plus 0x0F for Merge4, which is 0x8F.
    QTest::newRow("classic dimmer port") << 0xF2 << MergeEncoding::Classic << true << "Merge4;DMX-In4" << 0x8F;
    QTest::newRow("HTP/LTP 0x09") << 0x09 << MergeEncoding::HtpLtp << false << "LTP;Network" << 0x09;
    // HTP is the absence of bit 3, so a zero byte still yields a text. Universe 1 then adds the
    // Network bit when it is encoded.
    QTest::newRow("HTP/LTP 0") << 0 << MergeEncoding::HtpLtp << false << "HTP" << 0x01;
    QTest::newRow("HTP/LTP network DMX-In1") << 0x11 << MergeEncoding::HtpLtp << false << "HTP;Network;DMX-In1" << 0x11;
    QTest::newRow("gateway merge profibus") << 0xD3 << MergeEncoding::Gateway << false << "Merge4;Profibus" << 0xD3;
    QTest::newRow("gateway profibus") << 0x10 << MergeEncoding::Gateway << false << "Profibus" << 0x10;
    // Bit 6 alone is enough to read as Merge4, but encoding writes the full pattern 0xC3. That is
    // why an unchanged byte must go through applyChange instead of a plain encode.
    QTest::newRow("gateway merge bit 6 only") << 0x40 << MergeEncoding::Gateway << false << "Merge4" << 0xC3;
    QTest::newRow("gateway inputs") << 0x0C << MergeEncoding::Gateway << false << "DMX-In1;DMX-In2" << 0x0C;
}

// Checks decoding first, then encodes the expected text instead of the decoded one, so both
// directions are compared against the row.
void TestPortDialogRules::mergeTextFromByte()
{
    QFETCH(int, byte);
    QFETCH(MergeEncoding, encoding);
    QFETCH(bool, dimmer);
    QFETCH(QString, text);
    QFETCH(int, encoded);
    QCOMPARE(MergeText::fromByte(quint8(byte), encoding, dimmer), text);
    QCOMPARE(int(MergeText::encode(text, encoding, 1, true)), encoded);
}

// The locks column is true just for the rows whose sources are DMX inputs alone. Once Network,
// Merge4 or Profibus is in the text, or the text is empty, the universe is not locked.
void TestPortDialogRules::mergeTextFromTicks_data()
{
    QTest::addColumn<MergeEncoding>("encoding");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("locks");
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("byte");

    QTest::newRow("classic DMX-In2") << MergeEncoding::Classic << false << QStringList{"DMX-In2"} << "DMX-In2" << true << 0 << 0x20;
    QTest::newRow("classic nothing") << MergeEncoding::Classic << false << QStringList{} << "" << false << 1 << 15;
    // The same empty choice as the row above, but without a universe there is nothing to receive,
    // so the byte is 0 instead of 15.
    QTest::newRow("classic nothing, universe 0") << MergeEncoding::Classic << false << QStringList{} << "" << false << 0 << 0;
    // Single and Merge4 exclude each other. When both are ticked, Merge4 wins and Single does not
    // reach the text.
    QTest::newRow("classic single and merge4") << MergeEncoding::Classic << false << QStringList{"Single", "Merge4"} << "Merge4" << false
                                               << 1 << 15;
    // An empty choice still becomes HTP in this layout, as the mode must be one of HTP or LTP.
    // Universe 1 supplies the Network bit.
    QTest::newRow("HTP nothing") << MergeEncoding::HtpLtp << false << QStringList{} << "HTP" << false << 1 << 1;
    // 0x80 for DMX-In4, 0x08 for LTP and 0x01 for Network add up to 0x89.
    QTest::newRow("LTP network DMX-In4") << MergeEncoding::HtpLtp << false << QStringList{"LTP", "Network", "DMX-In4"}
                                         << "LTP;Network;DMX-In4" << false << 1 << 0x89;
    // With a fixed mode the text carries neither HTP nor LTP, yet the source bits are encoded as
    // before: 0x10 plus 0x01.
    QTest::newRow("fixed network DMX-In1") << MergeEncoding::HtpLtp << true << QStringList{"Network", "DMX-In1"} << "Network;DMX-In1"
                                           << false << 1 << 0x11;
    QTest::newRow("fixed DMX-In1 only") << MergeEncoding::HtpLtp << true << QStringList{"DMX-In1"} << "DMX-In1" << true << 0 << 0x10;
    QTest::newRow("gateway merge4 profibus") << MergeEncoding::Gateway << false << QStringList{"Merge4", "Profibus"} << "Merge4;Profibus"
                                             << false << 1 << 0xD3;
    QTest::newRow("gateway profibus") << MergeEncoding::Gateway << false << QStringList{"Profibus"} << "Profibus" << false << 1 << 0x10;
}

// Follows the path of the popup list: build the items, tick them by their text, join them into the
// merge text and encode that. A ticked name that the list does not offer would silently stay out
// of the text, so the rows must use names valid for their encoding.
void TestPortDialogRules::mergeTextFromTicks()
{
    QFETCH(MergeEncoding, encoding);
    QFETCH(bool, fixed);
    QFETCH(QStringList, ticked);
    QFETCH(QString, text);
    QFETCH(bool, locks);
    QFETCH(int, universe);
    QFETCH(int, byte);
    // All four inputs offered: an empty port table.
    QList<MergeText::Item> items = MergeText::listItems(QString(), encoding, fixed, QByteArray(80, '\0'));
    for (MergeText::Item &item : items)
        item.checked = ticked.contains(item.text);
    const QString built = MergeText::fromItems(items, encoding, fixed);
    QCOMPARE(built, text);
    QCOMPARE(MergeText::locksUniverse(built), locks);
    QCOMPARE(int(MergeText::encode(built, encoding, universe, true)), byte);
}

// The port table has one record per 10 bytes, with port 1 at byte 0 and port 2 at byte 10. In the
// last check byte 0 holds 1, so DMX-In1 drops out, while ports 2 to 4 lie past the end and still
// count as inputs: Single, Merge4 and three inputs make 5.
void TestPortDialogRules::mergeListOffersFreeInputs()
{
    // Ports 1 and 2 are inputs (not active in the output table), 3 and 4
    // outputs: only DMX-In1 and DMX-In2 are offered.
    QByteArray out(80, '\0');
    // Bytes 20 and 30 are the first bytes of the records of ports 3 and 4; bit 0 marks the port as
    // active.
    out[20] = 0x01;
    out[30] = 0x01;
    const auto items = MergeText::listItems(QStringLiteral("Merge4;DMX-In1;DMX-In2"), MergeEncoding::Classic, false, out);
    // The order matters too, as the lists are compared item by item: modes first, then inputs.
    // Items named in the current text come back ticked.
    const QList<MergeText::Item> expected{{"Single", false}, {"Merge4", true}, {"DMX-In1", true}, {"DMX-In2", true}};
    QCOMPARE(items, expected);
    // The dimmer port (bit 1) is not offered either.
    out[10] = 0x02;
    // Port 2 is now taken, which leaves Single, Merge4 and DMX-In1.
    QCOMPARE(MergeText::listItems(QString(), MergeEncoding::Classic, false, out).size(), 3);
    // With a fixed mode, HTP and LTP are not offered even though the text passed in names HTP.
    // Network keeps its tick.
    const QList<MergeText::Item> fixed{{"Network", true}, {"DMX-In1", false}};
    QCOMPARE(MergeText::listItems(QStringLiteral("HTP;Network"), MergeEncoding::HtpLtp, true, out), fixed);
    QCOMPARE(MergeText::listItems(QStringLiteral("Merge4"), MergeEncoding::Gateway, false, out).size(), 4);
    // A short table offers every input; nothing is read past its end.
    QCOMPARE(MergeText::listItems(QString(), MergeEncoding::Classic, false, QByteArray(3, '\1')).size(), 5);
}

// Several stored bytes show the same text: 0xC0 and 0x41 both appear as Merge4 in the Gateway
// rows. Writing the encoded text back would therefore alter bytes nobody edited, and these rows
// fix what must survive.
void TestPortDialogRules::mergeChangeKeepsOtherBits_data()
{
    QTest::addColumn<MergeEncoding>("encoding");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("written");
    const auto G = MergeEncoding::Gateway;
    const auto C = MergeEncoding::Classic;
    const auto H = MergeEncoding::HtpLtp;
    QTest::newRow("gateway 0xC0, nothing changed") << G << 0xC0 << "Merge4" << "Merge4" << 0xC0;
    // Adding DMX-In1 sets bit 2 alone: 0xC0 becomes 0xC4. The stored form of Merge4 is not widened
    // to 0xC3.
    QTest::newRow("gateway 0xC0, DMX-In1 added") << G << 0xC0 << "Merge4" << "Merge4;DMX-In1" << 0xC4;
    // Removing Merge4 clears its whole pattern 0xC3, so bits 6 and 0 of 0x41 both go, whichever of
    // them had made it show as Merge4.
    QTest::newRow("gateway 0x41, Merge4 removed") << G << 0x41 << "Merge4" << "" << 0x00;
    QTest::newRow("gateway 0xE4, DMX-In1 removed") << G << 0xE4 << "Merge4;DMX-In1" << "Merge4" << 0xE0;
    // Bit 5 belongs to no Gateway source, so it stays when Merge4 brings in its pattern: 0x20 plus
    // 0xC3 is 0xE3.
    QTest::newRow("gateway 0x20, Merge4 added") << G << 0x20 << "" << "Merge4" << 0xE3;
    QTest::newRow("classic 0xC3, nothing changed") << C << 0xC3 << "Merge4;DMX-In3;DMX-In4" << "Merge4;DMX-In3;DMX-In4" << 0xC3;
    // The mode did not change, so the low nibble stays 7 and is not normalised to 15.
    QTest::newRow("classic 0x07, DMX-In1 added") << C << 0x07 << "Merge4" << "Merge4;DMX-In1" << 0x17;
    // A changed Classic mode replaces the low nibble as a whole. Bit 1 of the stored 0x02 must go
    // and bit 0 must be set, otherwise the result would not be the byte for Single.
    QTest::newRow("classic 0x02, Single chosen") << C << 0x02 << "Merge4" << "Single" << 0x01;
    QTest::newRow("classic 0x85, Merge4 chosen") << C << 0x85 << "Single;DMX-In4" << "Merge4;DMX-In4" << 0x8F;
    QTest::newRow("htp/ltp 0xC2, Network added") << H << 0xC2 << "HTP;DMX-In3;DMX-In4" << "HTP;Network;DMX-In3;DMX-In4" << 0xC3;
    QTest::newRow("htp/ltp 0x0B, LTP removed") << H << 0x0B << "LTP;Network" << "HTP;Network" << 0x03;
    // Bits 1 and 2 have no source in this layout. Clearing DMX-In2 (0x20) from 0x26 leaves them as
    // 0x06.
    QTest::newRow("htp/ltp 0x26, DMX-In2 removed") << H << 0x26 << "HTP;DMX-In2" << "HTP" << 0x06;
}

// Only the sources that differ between the text shown and the text left
// change; bits no source owns and sources left alone stay as stored.
void TestPortDialogRules::mergeChangeKeepsOtherBits()
{
    QFETCH(MergeEncoding, encoding);
    QFETCH(int, stored);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, written);
    // Universe 0: no network source comes from the universe here.
    const quint8 was = MergeText::encode(before, encoding, 0, true);
    const quint8 now = MergeText::encode(after, encoding, 0, true);
    // The two encoded bytes serve to find what changed; the stored byte is the base. For Gateway
    // 0xE4 the texts encode to 0xC7 and 0xC3, which differ in 0x04, so just that bit is cleared
    // and 0xE0 results.
    QCOMPARE(int(MergeText::applyChange(quint8(stored), was, now, encoding)), written);
}

// A protocol text may hold two names split by a semicolon: the first is used for sending, the
// second for receiving. The input flag picks the half to compare, and a single name stands for the
// whole text.
void TestPortDialogRules::protocolIs_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("input");
    QTest::addColumn<bool>("is");
    QTest::newRow("whole") << "Art-Net" << "Art-Net" << false << true;
    QTest::newRow("output send name") << "Art-Net;AVAB/IPX" << "Art-Net" << false << true;
    QTest::newRow("input receive name") << "Art-Net;AVAB/IPX" << "AVAB/IPX" << true << true;
    QTest::newRow("input not send name") << "Art-Net;AVAB/IPX" << "Art-Net" << true << false;
    QTest::newRow("output not receive name") << "sACN;Art-Net" << "Art-Net" << false << false;
}

void TestPortDialogRules::protocolIs()
{
    QFETCH(QString, protocol);
    QFETCH(QString, name);
    QFETCH(bool, input);
    QFETCH(bool, is);
    QCOMPARE(PortRules::protocolIs(protocol, name, input), is);
}

// The limit depends on the protocol and is 200 or 255 in the capped rows. The second row shows
// that the name after the semicolon can raise it to 255. The lower bound is 1, which an empty
// field and a typed 0 both fall back to.
void TestPortDialogRules::priority_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ShowNet 300") << "ShowNet" << "300" << "255";
    QTest::newRow("ShowNet as receive 300") << "sACN;ShowNet" << "300" << "255";
    QTest::newRow("sACN 250") << "sACN" << "250" << "200";
    QTest::newRow("sACN 200") << "sACN" << "200" << "200";
    QTest::newRow("cleared") << "sACN" << "" << "1";
    QTest::newRow("zero") << "sACN" << "0" << "1";
    QTest::newRow("100") << "Art-Net" << "100" << "100";
}

void TestPortDialogRules::priority()
{
    QFETCH(QString, protocol);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(PortRules::correctedPriority(typed, PortRules::priorityLimit(protocol)), shown);
}

// The status is a decimal number read as bit flags. 1537 is 1024 + 512 + 1: bit 0 gives the 24V
// reading, and bits 9 and 10 give the two load results. A heading without any flag set loses its
// colon, as the later rows show.
void TestPortDialogRules::psuStatus_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("1537") << "1537"
                          << QString::fromUtf8("Messwerte: Primäre 24V <  2V,\nErgebnis: keine Last, normale Last\n"
                                               "Sekundäre Spannung: 23.50V\nPSU Strom: 1.25A");
    QTest::newRow("not a number") << "abc"
                                  << QString::fromUtf8("Messwerte\nErgebnis\nSekundäre Spannung: 23.50V\nPSU Strom: 1.25A");
    // 3 sets bits 0 and 1, but the text reports bit 0 alone, since the lower reading takes
    // precedence over the one for bit 1.
    QTest::newRow("bit 1 only when bit 0 clear") << "3"
                                                 << QString::fromUtf8("Messwerte: Primäre 24V <  2V,\nErgebnis\n"
                                                                      "Sekundäre Spannung: 23.50V\nPSU Strom: 1.25A");
    // 224 is 128 + 64 + 32, so bits 5, 6 and 7 supply the three current messages.
    QTest::newRow("current flags") << "224"
                                   << QString::fromUtf8("Messwerte: Strom < 0,1A, Strom > Maximalstrom, Kurzschluss oder keine "
                                                        "Last auf Switch\nErgebnis\nSekundäre Spannung: 23.50V\nPSU Strom: 1.25A");
    // 4294967296 is 2 to the power of 32. It does not fit the flag word and is handled like text
    // that is no number, with no flags shown.
    QTest::newRow("beyond 32 bits") << "4294967296"
                                    << QString::fromUtf8("Messwerte\nErgebnis\nSekundäre Spannung: 23.50V\nPSU Strom: 1.25A");
}

// Voltage and current are the same for all rows and also appear when the status cannot be read.
// They are shown with two decimals.
void TestPortDialogRules::psuStatus()
{
    QFETCH(QString, status);
    QFETCH(QString, text);
    QCOMPARE(PortRules::psuStatusText(status, 23.5, 1.25), text);
}

// The unit column is an index: 0 for microseconds, 1 for ms, 2 for s. A missing or unknown unit
// falls back to 2, and an unreadable number to 0.
void TestPortDialogRules::timingParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("fps");
    QTest::addColumn<QString>("written");
    // C2 B5 is the UTF-8 form of the micro sign. The second escape ends before the s because s is
    // no hex digit.
    const QString us = QString::fromUtf8("\xC2\xB5s");
    QTest::newRow("200 us") << "200 " + us << 200 << 0 << false << "200 " + us;
    QTest::newRow("200us without blank") << "200" + us << 200 << 0 << false << "200 " + us;
    QTest::newRow("1 ms") << "1 ms" << 1 << 1 << false << "1 ms";
    QTest::newRow("3 s") << "3 s" << 3 << 2 << false << "3 s";
    QTest::newRow("no unit") << "7" << 7 << 2 << false << "7 s";
    // fps also reports unit index 2, so the fps flag must be looked at before the index; otherwise
    // 25 fps would be taken for 25 s.
    QTest::newRow("25 fps") << "25 fps" << 25 << 2 << true << "25 fps";
    QTest::newRow("garbage") << "abc" << 0 << 2 << false << "0 s";
    QTest::newRow("empty") << "" << 0 << 2 << false << "0 s";
}

// Parses the text and formats the result again, which also shows the normal form: a number, one
// blank and the unit, even if the input had no blank.
void TestPortDialogRules::timingParse()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(int, unit);
    QFETCH(bool, fps);
    QFETCH(QString, written);
    const FrameTiming::Timing t = FrameTiming::parse(text);
    QCOMPARE(t.number, number);
    QCOMPARE(t.unitIndex, unit);
    QCOMPARE(t.fps, fps);
    static const QStringList units{QString::fromUtf8("\xC2\xB5s"), "ms", "s"};
    // The unit list must keep the order of the unit indexes, and fps is chosen first because its
    // index alone would select s.
    QCOMPARE(FrameTiming::format(t.number, t.fps ? QStringLiteral("fps") : units[t.unitIndex]), written);
}

// The frame time is break + mab + mbb + slots * (44 + mbsl) in microseconds. The defaults give 200
// + 20 + 512 * 44 = 22748, and the rate is 1000000 / 22748, shown as 44.0.
void TestPortDialogRules::frameLabel_data()
{
    QTest::addColumn<int>("slotCount");
    QTest::addColumn<int>("brk");
    QTest::addColumn<int>("mab");
    QTest::addColumn<int>("mbb");
    QTest::addColumn<int>("mbsl");
    QTest::addColumn<int>("brkUnit");
    QTest::addColumn<bool>("apply");
    QTest::addColumn<qint64>("micros");
    QTest::addColumn<QString>("label");
    QTest::newRow("defaults") << 512 << 200 << 20 << 0 << 0 << 0 << true << qint64(22748) << "22.75ms Frames: 44.0/s";
    // Unit index 1 scales the break alone by 1000: 1000 + 20 + 22528 = 23548.
    QTest::newRow("break 1 ms") << 512 << 1 << 20 << 0 << 0 << 1 << true << qint64(23548) << "23.55ms Frames: 42.5/s";
    QTest::newRow("two slots") << 2 << 0 << 0 << 0 << 0 << 0 << true << qint64(88) << "0.09ms Frames: 11363.6/s";
    // The stretch is added per slot and has no unit of its own: 512 * 999 = 511488 on top of the
    // default 22748.
    QTest::newRow("stretch always us") << 512 << 200 << 20 << 0 << 999 << 0 << true << qint64(534236) << "534.24ms Frames: 1.9/s";
    // With apply false the unit index is ignored, so the break counts as 1 microsecond: 1 + 20 +
    // 22528 = 22549.
    QTest::newRow("units off") << 512 << 1 << 20 << 0 << 0 << 1 << false << qint64(22549) << "22.55ms Frames: 44.3/s";
}

void TestPortDialogRules::frameLabel()
{
    QFETCH(int, slotCount);
    QFETCH(int, brk);
    QFETCH(int, mab);
    QFETCH(int, mbb);
    QFETCH(int, mbsl);
    QFETCH(int, brkUnit);
    QFETCH(bool, apply);
    QFETCH(qint64, micros);
    QFETCH(QString, label);
    // The last three arguments are the units of brk, mab and mbb in that order; the rows vary just
    // the first one.
    const qint64 s = FrameTiming::frameMicros(slotCount, brk, mab, mbb, mbsl, apply, brkUnit, 0, 0);
    QCOMPARE(s, micros);
    QCOMPARE(FrameTiming::frameLabel(s), label);

    // Three times 999 s is beyond 32 bits and must not wrap.
    const qint64 huge = FrameTiming::frameMicros(512, 999, 999, 999, 0, true, 2, 2, 2);
    // 3 * 999000000 + 22528 = 2997022528, which is more than a signed 32-bit int can hold, so the
    // sum must be built in 64 bits.
    QCOMPARE(huge, qint64(2997022528));
    QVERIFY(FrameTiming::frameLabel(huge).endsWith(QLatin1String("ms Frames: 0.0/s")));
}

// The check looks at the value in field index against the other fields, the device table and the
// record stored so far. The limit is 32 used universes, counting the new ones from field 0 up to
// the edited field in these rows.
void TestPortDialogRules::universeCheck_data()
{
    using MergeUniverses::Check;
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("result");

    QTest::newRow("duplicate") << 6 << fifteen({0, 0, 100, 0, 0, 0, 100}) << tableOf({}) << QByteArray() << int(Check::Duplicate);
    // 100 is in the table already and appears in one field only, so it is neither a duplicate nor
    // a new entry.
    QTest::newRow("own value no duplicate") << 2 << fifteen({0, 0, 100}) << tableOf({100}) << QByteArray() << int(Check::Accept);
    // 17 used plus 15 new is exactly 32 and still accepted.
    QTest::newRow("17 used, fifteen new") << 14 << range(1000, 15) << tableOf(range(1, 17)) << QByteArray() << int(Check::Accept);
    QTest::newRow("25 used, seventh new") << 6 << fifteen(range(1000, 7)) << tableOf(range(1, 25)) << QByteArray() << int(Check::Accept);
    // 25 used plus 8 new makes 33, one over the limit; the seventh in the row above still fitted.
    QTest::newRow("25 used, eighth new") << 7 << fifteen(range(1000, 8)) << tableOf(range(1, 25)) << QByteArray()
                                         << int(Check::TooMany);
    // The edited field holds 5, which is in the table. The new values 1000 and 1001 in later
    // fields do not count against it.
    QTest::newRow("already present in a full table") << 0 << fifteen({5, 1000, 1001}) << tableOf(range(1, 32)) << QByteArray()
                                                     << int(Check::Accept);
    // The stored record held 3 and 4. The fields no longer name 4, so its place is credited to 999
    // and the count stays at 32.
    QTest::newRow("full table, replace one of two") << 1 << fifteen({3, 999}) << tableOf(range(1, 32)) << tableOf({3, 4}, 16)
                                                    << int(Check::Accept);
    // Here 3 and 4 are both kept, nothing is given back, and 999 would be the 33rd.
    QTest::newRow("full table, third added") << 2 << fifteen({3, 4, 999}) << tableOf(range(1, 32)) << tableOf({3, 4}, 16)
                                             << int(Check::TooMany);
    QTest::newRow("short table reads as zeros") << 0 << fifteen({7}) << QByteArray(3, '\0') << QByteArray() << int(Check::Accept);
}

void TestPortDialogRules::universeCheck()
{
    QFETCH(int, index);
    QFETCH(QList<int>, values);
    QFETCH(QByteArray, table);
    QFETCH(QByteArray, stored);
    QFETCH(int, result);
    QCOMPARE(int(MergeUniverses::check(index, values, table, stored)), result);
}

// Zeros are free places and are not counted. The count includes repeated entries, so 300, 5, 17, 5
// gives 4, while the tooltip lists the values sorted and once each. With 33 entries in use the
// free count goes to -1 and is not clamped.
void TestPortDialogRules::universeInfo()
{
    QCOMPARE(MergeUniverses::infoText(tableOf({})), QStringLiteral("Vergeben: 0\nFrei: 32"));
    QCOMPARE(MergeUniverses::infoToolTip(tableOf({})), QString());
    QCOMPARE(MergeUniverses::infoToolTip(tableOf({0, 42})), QStringLiteral("Vergebene Universes: 42"));
    QCOMPARE(MergeUniverses::infoText(tableOf({300, 5, 17, 5})), QStringLiteral("Vergeben: 4\nFrei: 28"));
    QCOMPARE(MergeUniverses::infoToolTip(tableOf({300, 5, 17, 5})), QStringLiteral("Vergebene Universes: 5, 17, 300"));
    QCOMPARE(MergeUniverses::infoText(tableOf(range(1, 33))), QStringLiteral("Vergeben: 33\nFrei: -1"));
}

// Text that is empty, no number, negative or too large for the conversion becomes 0, and its
// position in the list is kept. The record has 16 words although there are fifteen fields; the
// last one is written as 0, and 70000 is limited to 65279.
void TestPortDialogRules::universeCollect()
{
    const QStringList texts{"", "12", "abc", "4294967296", "65279", "-3"};
    QCOMPARE(MergeUniverses::collect(texts), QList<int>({0, 12, 0, 0, 65279, 0}));
    const QByteArray bytes = MergeUniverses::recordBytes(fifteen({70000, 1, 0, 258}));
    QCOMPARE(bytes.size(), 32);
    QCOMPARE(MergeUniverses::words(bytes, 16), QList<int>({65279, 1, 0, 258, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// A record of at least 32 bytes gets its first word replaced and keeps the rest. A shorter one is
// discarded, old bytes included, and replaced by 32 zero bytes with the universe in front.
void TestPortDialogRules::firstUniverse_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("universe");
    QTest::addColumn<QByteArray>("expected");

    QByteArray full(32, '\0');
    // Gives each byte its own value, so a shifted or overwritten byte shows up in the comparison.
    for (int i = 0; i < full.size(); ++i)
        full[i] = char(0x10 + i);
    QByteArray fullOut = full;
    fullOut[0] = char(0x01);
    fullOut[1] = char(0x02);
    QTest::newRow("full record keeps its other words") << full << 0x0102 << fullOut;

    QByteArray longer = full + QByteArray::fromHex("AABB");
    QByteArray longerOut = fullOut + QByteArray::fromHex("AABB");
    // replace() changes the array it is called on, so it works on a copy of longerOut.
    QTest::newRow("longer record keeps its tail") << longer << 0xFEFF << QByteArray(longerOut).replace(0, 2, QByteArray::fromHex("FEFF"));

    QByteArray zeros(32, '\0');
    zeros[1] = char(7);
    QTest::newRow("empty record becomes 32 bytes") << QByteArray() << 7 << zeros;
    QTest::newRow("short record is not kept") << QByteArray::fromHex("0102030405") << 7 << zeros;
}

void TestPortDialogRules::firstUniverse()
{
    QFETCH(QByteArray, record);
    QFETCH(int, universe);
    QFETCH(QByteArray, expected);
    QCOMPARE(MergeUniverses::withFirstUniverse(record, universe), expected);
}

// True means the text is just a number that fits an int and the given unit, with or without a
// blank between them. A value whose unit is missing gives false even though parse would read it as
// seconds, because formatting it would write a different text.
void TestPortDialogRules::timingWrittenBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("shown");
    const QString us = QString::fromUtf8("\xC2\xB5s");
    QTest::newRow("200 us") << "200 " + us << us << true;
    QTest::newRow("200us without blank") << "200" + us << us << true;
    QTest::newRow("65531 us (range is the caller's)") << "65531 " + us << us << true;
    QTest::newRow("25 fps") << "25 fps" << "fps" << true;
    QTest::newRow("no unit") << "7" << "s" << false;
    // The number would be written as 200, so the leading zero would be lost and the text does not
    // count as reproducible.
    QTest::newRow("leading zero") << "0200 ms" << "ms" << false;
    QTest::newRow("tens of us") << "7000 *10" + us << us << false;
    QTest::newRow("beyond int") << "99999999999 " + us << us << false;
    QTest::newRow("empty") << "" << "s" << false;
}

void TestPortDialogRules::timingWrittenBack()
{
    QFETCH(QString, text);
    QFETCH(QString, unit);
    QFETCH(bool, shown);
    QCOMPARE(FrameTiming::formatsAs(text, unit), shown);
}

// before holds the fields as first shown and after as they were left. Just the words that differ
// are written into the record, so its length and the remaining bytes are kept where possible.
void TestPortDialogRules::changedUniverseWords_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<QByteArray>("expected");
    QByteArray sixteen(32, '\0');
    // The words run from F0F1 to FEFF and then repeat, so none is above the highest universe 65279
    // and a lost word is visible.
    for (int i = 0; i < 32; ++i)
        sixteen[i] = char(0xF0 + i % 16);
    // Takes fifteen of the sixteen words, as the fields do. The sixteenth never appears in before
    // or after and must come through untouched.
    const QList<int> shown = MergeUniverses::words(sixteen, 15);
    QList<int> third = shown;
    third[2] = 0x0102;
    QByteArray thirdOut = sixteen;
    // Word 2 occupies bytes 4 and 5, high byte first.
    thirdOut[4] = char(0x01);
    thirdOut[5] = char(0x02);
    QTest::newRow("nothing changed keeps every byte") << sixteen << shown << shown << sixteen;
    QTest::newRow("third word, sixteenth kept") << sixteen << shown << third << thirdOut;
    QList<int> cleared = shown;
    cleared[14] = 0;
    QByteArray clearedOut = sixteen;
    // Field index 14 is the word at bytes 28 and 29. Clearing it writes zeros and does not shorten
    // the record.
    clearedOut[28] = 0;
    clearedOut[29] = 0;
    QTest::newRow("fifteenth cleared") << sixteen << shown << cleared << clearedOut;
    // Fields 5 to 15 are zero before and after, so they count as unchanged and the 8-byte record
    // is not extended.
    QTest::newRow("four-port record keeps its length") << QByteArray::fromHex("0001000200030004") << fifteen({1, 2, 3, 4})
                                                       << fifteen({9, 2, 3, 4}) << QByteArray::fromHex("0009000200030004");
    QByteArray grown(32, '\0');
    // Word 5 has its low byte at 11. As it lies past the end of the empty record, the record is
    // extended to 32 bytes.
    grown[11] = char(6);
    QTest::newRow("short record grows for a changed word") << QByteArray() << fifteen({}) << fifteen({0, 0, 0, 0, 0, 6})
                                                          << grown;
    QByteArray clamped = QByteArray::fromHex("FEFF");
    QTest::newRow("clamped to the highest universe") << QByteArray::fromHex("0001") << fifteen({1}) << fifteen({70000})
                                                    << clamped;
}

void TestPortDialogRules::changedUniverseWords()
{
    QFETCH(QByteArray, record);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, after);
    QFETCH(QByteArray, expected);
    QCOMPARE(MergeUniverses::withEdits(record, before, after), expected);
}

// Field i belongs to bit 16 + i and is set when its universe is not 0. In the first check fields 1
// and 3 set bits 17 and 19 (0x000A0000), and bit 16 is cleared because field 0 is empty.
void TestPortDialogRules::universeBits()
{
    // Bits 16..30 follow the edits; 0..15 and 31 stay.
    QCOMPARE(MergeUniverses::withUniverseBits(0x8001FFFFu, fifteen({0, 5, 0, 7})), 0x800AFFFFu);
    QCOMPARE(MergeUniverses::withUniverseBits(0u, fifteen({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})), 0x7FFF0000u);
    QCOMPARE(MergeUniverses::withUniverseBits(0xFFFFFFFFu, fifteen({})), 0x8000FFFFu);
}

// Enters new universes into the device table. Free places are taken first; an old entry may be
// reused if it was in this port's stored list, is no longer wanted, and is known not to be listed
// in any of the others. The entries column holds the table expected afterwards.
void TestPortDialogRules::tableFit_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<QList<int>>>("others");
    QTest::addColumn<bool>("known");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QList<int>>("entries");

    QList<int> full = range(1, 33);
    QList<int> replaced = full;
    replaced[2] = 900; // 3 -> 900
    replaced[3] = 901; // 4 -> 901
    QTest::newRow("two new, two free") << tableOf({7}) << fifteen({7, 8, 9}) << QList<int>{} << QList<QList<int>>{} << true << true
                                       << QList<int>({7, 8, 9});
    // No place is free, but 3 and 4 were dropped and appear in neither {1, 2} nor {5}. 900 and 901
    // take over exactly those positions, so the other entries do not move.
    QTest::newRow("full table, two replaced") << tableOf(full) << fifteen({900, 901}) << QList<int>{3, 4}
                                              << QList<QList<int>>{{1, 2}, {5}} << true << true << replaced;
    // Another list still uses 3, so its entry cannot be given to 900.
    QTest::newRow("freed entry still listed elsewhere") << tableOf(full) << fifteen({900}) << QList<int>{3} << QList<QList<int>>{{3}}
                                                        << true << false << full;
    // Without knowledge of the other lists, an empty others list does not prove that 3 is unused,
    // so nothing may be replaced.
    QTest::newRow("others unknown") << tableOf(full) << fifteen({900}) << QList<int>{3} << QList<QList<int>>{} << false << false << full;
    // 31 used entries leave two of 33 places for three new universes. The result must be all or
    // nothing, not two entered and one missing.
    QTest::newRow("more new than free") << tableOf(range(1, 31)) << fifteen({900, 901, 902}) << QList<int>{} << QList<QList<int>>{}
                                        << true << false << range(1, 31);
    // The 4-byte table is filled up to full size before the entry is made, and 70000 goes in as
    // 65279.
    QTest::newRow("short table padded") << QByteArray(4, '\0') << fifteen({70000}) << QList<int>{} << QList<QList<int>>{} << true
                                        << true << QList<int>({65279});
}

void TestPortDialogRules::tableFit()
{
    QFETCH(QByteArray, table);
    QFETCH(QList<int>, values);
    QFETCH(QList<int>, stored);
    QFETCH(QList<QList<int>>, others);
    QFETCH(bool, known);
    QFETCH(bool, fits);
    QFETCH(QList<int>, entries);
    const MergeUniverses::Fit fit = MergeUniverses::enterIntoTable(table, values, stored, others, known);
    QCOMPARE(fit.fits, fits);
    // On failure the input table must come back byte for byte. The return also skips the tail
    // check below, which therefore runs for the fitting rows.
    if (!fits) {
        QCOMPARE(fit.table, table);
        return;
    }
    QCOMPARE(fit.table.size(), 66);
    QCOMPARE(fit.table, tableOf(entries));

    // A longer table keeps its tail.
    QByteArray longer = tableOf({1}) + QByteArray("tail");
    const MergeUniverses::Fit tail = MergeUniverses::enterIntoTable(longer, fifteen({2}), {}, {}, true);
    QVERIFY(tail.fits);
    // 66 bytes of table plus the 4 bytes of the tail.
    QCOMPARE(tail.table.size(), 70);
    QVERIFY(tail.table.endsWith("tail"));
}

// For ports 9 to 12 the button text can override the number: Profibus gives source 14 and Cue
// Memory gives 15, while other texts leave the port number as the source. Universe 3 maps to 23,
// clear of those values.
void TestPortDialogRules::patchSources()
{
    QCOMPARE(PatchSources::portButtonSource(9, "Profibus"), 14);
    QCOMPARE(PatchSources::portButtonSource(9, "Out-Port 7"), 9);
    QCOMPARE(PatchSources::portButtonSource(9, "Port 9"), 9);
    QCOMPARE(PatchSources::portButtonSource(10, "Cue Memory"), 15);
    QCOMPARE(PatchSources::portButtonSource(11, "Profibus"), 14);
    QCOMPARE(PatchSources::portButtonSource(12, "Cue Memory"), 15);
    QCOMPARE(PatchSources::portButtonSource(12, "Port 12"), 12);
    QCOMPARE(PatchSources::portButtonSource(13, "Port 13"), 13);
    QCOMPARE(PatchSources::universeButtonSource(3), 23);
}

// Outside a gateway the port number is the index. For gateways the rule depends on the software
// name: with the generation 2 name the last digit counts and 9 and 0 give no index, while
// otherwise 25 gives 3 and 29 gives 7.
void TestPortDialogRules::patchPortIndex_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("gateway");
    QTest::addColumn<QString>("software");
    QTest::addColumn<int>("index"); // 0: none
    QTest::newRow("node 13") << 13 << false << "" << 13;
    QTest::newRow("node 1") << 1 << false << "" << 1;
    QTest::newRow("gateway 21") << 21 << true << "Brontel 1.2" << 1;
    QTest::newRow("gateway 25") << 25 << true << "Brontel 1.2" << 3;
    QTest::newRow("gateway 35") << 35 << true << "Brontel 1.2" << 3;
    QTest::newRow("gateway 32") << 32 << true << "Brontel 1.2" << 2;
    QTest::newRow("Brontel2 25") << 25 << true << "Brontel2 3.0" << 5;
    QTest::newRow("Brontel2 35") << 35 << true << "Brontel2 3.0" << 5;
    QTest::newRow("Brontel2 28") << 28 << true << "Brontel2 3.0" << 8;
    QTest::newRow("Brontel2 29") << 29 << true << "Brontel2 3.0" << 0;
    QTest::newRow("Brontel2 30") << 30 << true << "Brontel2 3.0" << 0;
    QTest::newRow("Brontel2 39") << 39 << true << "Brontel2 3.0" << 0;
    QTest::newRow("Brontel2 40") << 40 << true << "Brontel2 3.0" << 0;
    // The name is compared case-sensitively, so this spelling follows the other rule and 29 has an
    // index.
    QTest::newRow("lower-case brontel2") << 29 << true << "brontel2" << 7;
}

void TestPortDialogRules::patchPortIndex()
{
    QFETCH(int, port);
    QFETCH(bool, gateway);
    QFETCH(QString, software);
    QFETCH(int, index);
    const std::optional<int> got = PatchSources::patchPortIndex(port, gateway, software);
    // Indexes start at 1, which leaves 0 free to stand for no value. A function that returned a
    // real 0 would not be told apart from one that returned nothing.
    QCOMPARE(got.value_or(0), index);
}

// Two boxes sharing a bit would tick and clear each other, so the loop checks uniqueness within
// one column and version; the fixed values below then pin single mappings.
void TestPortDialogRules::mergeBits()
{
    using MergeBits::Column;
    // Every shown box has a bit of its own in every column.
    for (Column c : {Column::Port, Column::Gateway, Column::LaterGateway})
        for (bool v2 : {false, true}) {
            // Starts empty for each column and version, since the same bit may serve different
            // boxes in different columns.
            QSet<int> seen;
            for (int b = 0; b < MergeBits::kBoxes; ++b) {
                const int bit = MergeBits::bit(b, c, v2);
                // Boxes the dialog hides in this column may share a bit.
                const bool hiddenThere = (c != Column::Port && b == 12) || (c == Column::Gateway && (b == 13 || b == 14))
                    || (c == Column::LaterGateway && (b == 10 || b == 11));
                // A negative bit means the box has none in this column. Leaving out hidden boxes
                // matters because their bit may have been given to a visible one.
                if (bit < 0 || hiddenThere)
                    continue;
                QVERIFY2(!seen.contains(bit), qPrintable(QStringLiteral("box %1 column %2 v2 %3").arg(b).arg(int(c)).arg(v2)));
                seen.insert(bit);
                // Version 2 leaves bit 15 unused, so its boxes must stay within bits 0 to 14.
                QVERIFY(bit < (v2 ? 15 : 16));
            }
        }
    // Boxes 10 and 11 use bits 13 and 14 here, which works because boxes 13 and 14 are hidden in
    // this column.
    QCOMPARE(MergeBits::bit(10, Column::Gateway, false), 13);
    QCOMPARE(MergeBits::bit(11, Column::Gateway, false), 14);
    QCOMPARE(MergeBits::bit(8, Column::LaterGateway, false), 8);
    // In the later gateway column, boxes 8 and 9 move to bits 13 and 14 for version 2; box 8 sits
    // at bit 8 without it.
    QCOMPARE(MergeBits::bit(8, Column::LaterGateway, true), 13);
    QCOMPARE(MergeBits::bit(9, Column::LaterGateway, true), 14);
    QCOMPARE(MergeBits::bit(14, Column::Port, false), 14);
    QCOMPARE(MergeBits::bit(13, Column::Gateway, false), -1);
    QCOMPARE(MergeBits::bit(15, Column::Port, true), -1);
    QCOMPARE(MergeBits::columnFor(19), Column::Port);
    // 30 and 31 are the two sides of the boundary between the gateway columns.
    QCOMPARE(MergeBits::columnFor(30), Column::Gateway);
    QCOMPARE(MergeBits::columnFor(31), Column::LaterGateway);
}

// Runs on a QCoreApplication, so no display is needed. The moc include below is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPortDialogRules)
#include "test_portdialogrules.moc"
