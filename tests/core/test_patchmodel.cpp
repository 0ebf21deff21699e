// The patch editor's model: indicators, the port view, reset, the marking
// walks, the release rules, Set and Copy area, and what a read stores.

#include "dialogs/core/patchmodel.h"

#include <QtTest>

#include <set>

using namespace PatchTables;
using Style = PatchModel::Style;

namespace {

// Returns a set, so comparisons with expected lists do not depend on order.
std::set<int> marked(const PatchModel &m)
{
    std::set<int> s;
    for (int k = 1; k <= Channels; ++k)
        if (m.isMarked(k))
            s.insert(k);
    return s;
}

// Marks directly, without press or move, so a test can prepare marks with no drag in progress.
void markAll(PatchModel &m, std::initializer_list<int> channels)
{
    for (int k : channels)
        m.mark(k);
}

// A model whose shown port holds `t` at the source's index.
PatchModel holding(bool brontel, int port, int source, const QByteArray &t)
{
    // tables() hands out a reference and the model cannot notice a write through it, so
    // changePortView has to follow to build the cells from the new table. The source must have a
    // table index: for one without, tableIndex gives -1.
    PatchModel m(brontel, port, source, {}, {});
    m.tables(port) = QList<QByteArray>(TablesPerPort);
    m.tables(port)[tableIndex(source)] = t;
    m.changePortView(port);
    return m;
}

QByteArray withEntries(std::initializer_list<std::pair<int, quint16>> entries, QByteArray t = identity())
{
    for (const auto &[k, v] : entries)
        setEntry(t, k, v);
    return t;
}

// Stands in for evaluateRead's result after a stored table. isDefault is derived from the table so
// that the two cannot disagree, and the default arguments describe a port table, not LTP.
PatchListPacket::ReadResult stored(int index, const QByteArray &t, bool flag = true, bool ltp = false)
{
    PatchListPacket::ReadResult r;
    r.outcome = PatchListPacket::ReadOutcome::Stored;
    r.index = index;
    r.table = t;
    r.setsFlag = flag;
    r.setsLtp = ltp;
    r.isDefault = isIdentity(t);
    return r;
}

} // namespace

class TestPatchModel : public QObject
{
    Q_OBJECT
private slots:
    void indicators_data();
    void indicators();
    void emptyPortView();
    void redraw_data();
    void redraw();
    void ltpRedraw();
    void resetPortSource();
    void resetLtp();
    void areaMarking_data();
    void areaMarking();
    void areaUnmarking_data();
    void areaUnmarking();
    void walkTwoSkipsRowEnds();
    void leftClick();
    void release_data();
    void release();
    void setCascade_data();
    void setCascade();
    void setOffAndLtp();
    void setNothingMarked();
    void copyArea_data();
    void copyArea();
    void readStores();
    void readFailureChangesNothing();
};

void TestPatchModel::indicators_data()
{
    QTest::addColumn<bool>("brontel");
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("ofIndex");
    QTest::newRow("RM port 3") << false << 3 << "Port 3" << "3" << "3";
    QTest::newRow("RM port 14") << false << 14 << "Port 14" << "14" << "14";
    QTest::newRow("RM cue 15") << false << 15 << "Port 15" << "15" << "15";
    QTest::newRow("RM universe 4") << false << 24 << "Universe Slot 4" << "U4" << "U4";
    // Index 16 belongs to both LTP and universe slot 1; asked by index, the indicator is U1.
    QTest::newRow("RM LTP") << false << 50 << "LTP/HTP" << "H" << "U1";
    QTest::newRow("Brontel port 8") << true << 8 << "Port 8" << "8" << "8";
    QTest::newRow("Brontel Profibus") << true << 14 << "Profibus" << "P" << "P";
    QTest::newRow("Brontel SLX") << true << 15 << "SLX" << "S" << "S";
    QTest::newRow("Brontel universe 15") << true << 35 << "Universe Slot 15" << "U15" << "U15";
}

void TestPatchModel::indicators()
{
    QFETCH(bool, brontel);
    QFETCH(int, source);
    QFETCH(QString, name);
    QFETCH(QString, own);
    QFETCH(QString, ofIndex);
    QCOMPARE(sourceName(source, brontel), name);
    QCOMPARE(sourceIndicator(source, brontel), own);
    QCOMPARE(indexIndicator(tableIndex(source), brontel), ofIndex);
}

void TestPatchModel::emptyPortView()
{
    // Port 4 shows source 3 with nothing held. The cells fall back to the channel's own number and
    // the source's indicator while shownTable gives zeros, so filled cells do not prove that a
    // table exists.
    PatchModel m(false, 4, 3, {}, {});
    m.changePortView(4);
    for (int k : {1, 77, 512}) {
        QCOMPARE(m.cell(k).value, QString::number(k));
        QCOMPARE(m.cell(k).source, QStringLiteral("3"));
        QCOMPARE(m.cell(k).style, Style::Plain);
    }
    QCOMPARE(m.shownTable(), zeros());
    QCOMPARE(m.sourceTables().size(), 16);
    QCOMPARE(m.universeTables().size(), 15);
}

void TestPatchModel::redraw_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("style");
    // The style comes from comparing entry and channel: equal is Plain, 0 is Off, another value is
    // Set. An Off cell also shows a dash in place of the source indicator.
    QTest::newRow("unchanged") << 5 << 5 << "5" << "U4" << int(Style::Plain);
    QTest::newRow("patched") << 3 << 7 << "7" << "U4" << int(Style::Set);
    QTest::newRow("off") << 3 << 0 << "off" << "-" << int(Style::Off);
    QTest::newRow("last channel") << 512 << 1 << "1" << "U4" << int(Style::Set);
}

void TestPatchModel::redraw()
{
    QFETCH(int, channel);
    QFETCH(int, entry);
    QFETCH(QString, value);
    QFETCH(QString, source);
    QFETCH(int, style);
    const PatchModel m = holding(true, 2, 24, withEntries({{channel, quint16(entry)}}));
    QCOMPARE(m.cell(channel).value, value);
    QCOMPARE(m.cell(channel).source, source);
    QCOMPARE(int(m.cell(channel).style), style);
    QCOMPARE(m.shownTable(), withEntries({{channel, quint16(entry)}}));
    QCOMPARE(m.universeTables().at(3), m.shownTable()); // universe 4 is index 19
}

void TestPatchModel::ltpRedraw()
{
    QByteArray ltp(1024, '\0');
    // 0x0005 has bits 0 and 2, ports 1 and 3, so port 3 shows L and port 2 shows H. The value
    // stays the channel number, since a mask names no channel to patch to.
    setEntry(ltp, 9, 0x0005);
    for (int port : {3, 2}) {
        PatchModel m(false, port, LtpSource, ltp, {});
        m.tables(port) = QList<QByteArray>(TablesPerPort);
        m.tables(port)[LtpIndex] = ltp;
        // A port table elsewhere is not drawn as port masks.
        m.tables(port)[0] = withEntries({{9, 0}});
        m.changePortView(port);
        QCOMPARE(m.cell(9).value, QStringLiteral("9"));
        QCOMPARE(m.cell(9).source, port == 3 ? QStringLiteral("L") : QStringLiteral("H"));
        QCOMPARE(m.cell(9).style, port == 3 ? Style::Set : Style::Plain);
        QCOMPARE(m.cell(10).source, QStringLiteral("H"));
    }
}

void TestPatchModel::resetPortSource()
{
    PatchModel m = holding(true, 1, 14, withEntries({{1, 0}}));
    m.tables(1)[2] = identity();
    m.tables(1)[20] = identity();
    const PatchModel before = m;
    // Flag words go in at construction, so a second model takes them and borrows the tables.
    // 0x2000 is bit 13, the index of source 14; 0x4 and 0x100000 are bits 2 and 20, the other two
    // tables.
    PatchModel flagged(true, 1, 14, {}, {0x2000 | 0x4 | 0x100000});
    flagged.tables(1) = before.tables(1);
    flagged.reset();
    QCOMPARE(flagged.tables(1).size(), TablesPerPort);
    // Reset leaves identity at the shown source's index and empties the port's other slots, while
    // the flag word loses bit 13 alone.
    QCOMPARE(flagged.tables(1).at(13), identity());
    for (int i = 0; i < TablesPerPort; ++i)
        if (i != 13)
            QVERIFY(flagged.tables(1).at(i).isEmpty());
    QCOMPARE(flagged.patchFlags().at(0), 0x4 | 0x100000);
    QVERIFY(flagged.unsentChanges());
    QCOMPARE(flagged.cell(1).value, QStringLiteral("1"));
    QCOMPARE(flagged.cell(1).source, QStringLiteral("P"));
    QCOMPARE(flagged.cell(1).style, Style::Plain);
}

void TestPatchModel::resetLtp()
{
    QByteArray ltp(1024, '\0');
    setEntry(ltp, 1, 0x0007);
    setEntry(ltp, 2, 0x0004);
    PatchModel m(false, 3, LtpSource, ltp, {1, 2, 4});
    m.tables(3) = QList<QByteArray>(TablesPerPort);
    m.tables(3)[LtpIndex] = ltp;
    m.reset();
    // Port 3 is bit 2, value 4, so 7 becomes 3 and 4 becomes 0. The remaining bits belong to other
    // ports and have to survive.
    QCOMPARE(entry(m.ltpTable(), 1), quint16(0x0003));
    QCOMPARE(entry(m.ltpTable(), 2), quint16(0));
    QCOMPARE(m.tables(3).at(LtpIndex), m.ltpTable());
    // The flag list is longer than the three values passed in, hence the slice.
    QCOMPARE(m.patchFlags().mid(0, 3), QList<int>({1, 2, 4}));

    // Without an LTP table no table changes.
    PatchModel none(false, 3, LtpSource, {}, {});
    none.tables(3) = QList<QByteArray>(TablesPerPort);
    none.tables(3)[0] = identity();
    none.reset();
    QCOMPARE(none.tables(3).at(0), identity());
    QVERIFY(none.tables(3).at(LtpIndex).isEmpty());
    QVERIFY(none.ltpTable().isEmpty());
    QVERIFY(none.unsentChanges());
}

void TestPatchModel::areaMarking_data()
{
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QList<int>>("expected");
    // The grid is 32 channels wide, so 33 lies below 1 and 34 below 2. Walking 1, 2, 34 fills in
    // 33, the fourth corner of the square. A jump from 1 to 34 leaves both 2 and 33 unmarked, and
    // nothing is filled in.
    QTest::newRow("1, 2, 34") << QList<int>{1, 2, 34} << QList<int>{1, 2, 33, 34};
    QTest::newRow("the 3 x 3 block") << QList<int>{1, 2, 3, 35, 67, 66, 65}
                                     << QList<int>{1, 2, 3, 33, 34, 35, 65, 66, 67};
    QTest::newRow("jump 1 to 34") << QList<int>{1, 34} << QList<int>{1, 34};
}

void TestPatchModel::areaMarking()
{
    QFETCH(QList<int>, path);
    QFETCH(QList<int>, expected);
    PatchModel m(false, 1, 1, {}, {});
    m.press(path.first(), true);
    for (int c : path.mid(1))
        m.move(c);
    m.release();
    QCOMPARE(marked(m), std::set<int>(expected.begin(), expected.end()));
}

void TestPatchModel::areaUnmarking_data()
{
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QList<int>>("left");
    // Three rows by three columns of the 32-wide grid. In these cases the erased cells are the
    // rectangle between the first and last cell of the path: 67 to 34 takes 34, 35, 66 and 67.
    const QList<int> block{1, 2, 3, 33, 34, 35, 65, 66, 67};
    QTest::newRow("1, 2, 34, 67 erases the block") << QList<int>{1, 2, 34, 67} << QList<int>{};
    QTest::newRow("along row 0") << QList<int>{1, 2, 3} << QList<int>{33, 34, 35, 65, 66, 67};
    QTest::newRow("down column 1") << QList<int>{1, 33} << QList<int>{2, 3, 34, 35, 66, 67, 65};
    // From the block's far corner up and left: quadrant 2.
    QTest::newRow("67, 34") << QList<int>{67, 34} << QList<int>{1, 2, 3, 33, 65};
}

void TestPatchModel::areaUnmarking()
{
    QFETCH(QList<int>, path);
    QFETCH(QList<int>, left);
    PatchModel m(false, 1, 1, {}, {});
    markAll(m, {1, 2, 3, 33, 34, 35, 65, 66, 67});
    m.press(path.first(), true);
    // The press looks at the cell under it: on a marked one the drag erases. dragStart holds the
    // pressed channel until release.
    QVERIFY(m.startedOnMarked());
    QCOMPARE(m.dragStart(), path.first());
    for (int c : path.mid(1))
        m.move(c);
    m.release();
    // release clears quadrant and start to 0, which is no channel number and so means that no drag
    // is running.
    QCOMPARE(m.dragQuadrant(), 0);
    QCOMPARE(m.dragStart(), 0);
    std::set<int> expected(left.begin(), left.end());
    QCOMPARE(marked(m), expected);
    // Erased cells are back at rest.
    QCOMPARE(m.cell(path.first()).style, Style::Plain);
}

void TestPatchModel::walkTwoSkipsRowEnds()
{
    PatchModel m(false, 1, 1, {}, {});
    markAll(m, {31, 32});
    // Same shape as the walk 1, 2, 34: two marks side by side and a step to the cell below the
    // right one. There 33 was filled in, here 63 is not, because 64 is the last cell of its row (2
    // x 32).
    m.areaMark(64);
    QVERIFY(!m.isMarked(63));
    PatchModel n(false, 1, 1, {}, {});
    markAll(n, {31, 32});
    n.areaMark(63);
    QVERIFY(n.isMarked(63));
}

void TestPatchModel::leftClick()
{
    PatchModel m = holding(false, 1, 1, withEntries({{3, 7}, {4, 0}}));
    // The first click on a cell marks it and the second, in the loop below, unmarks it. Unmarking
    // has to bring back the style that the table calls for: 3 holds 7 and is Set, 4 holds 0 and is
    // Off, 5 is untouched and Plain.
    for (int k : {3, 4, 5}) {
        m.press(k, false);
        m.release();
        QVERIFY(m.isMarked(k));
    }
    QCOMPARE(marked(m), std::set<int>({3, 4, 5}));
    const Style rest[] = {Style::Set, Style::Off, Style::Plain};
    for (int k : {3, 4, 5}) {
        m.press(k, false);
        m.release();
        QCOMPARE(m.cell(k).style, rest[k - 3]);
    }
    // A left drag from an unmarked cell paints, from a marked one erases.
    m.press(10, false);
    m.move(11);
    m.move(12);
    m.release();
    QCOMPARE(marked(m), std::set<int>({10, 11, 12}));
    // 11 is already marked, so this drag erases 11 and 12 and leaves 10.
    m.press(11, false);
    m.move(12);
    m.release();
    QCOMPARE(marked(m), std::set<int>({10}));
    // A press outside the grid starts nothing.
    m.press(0, false);
    QVERIFY(!m.dragging());
}

void TestPatchModel::release_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QList<int>>("marks");
    QTest::addColumn<bool>("cascade");
    QTest::addColumn<bool>("keeps");
    QTest::addColumn<bool>("copy");
    // Cascade needs at least two marks; copy needs them to be consecutive as well, so 10, 11, 13
    // allows the first and not the second. For LTP neither is enabled, and several marks give
    // cascadeKeeps instead.
    QTest::newRow("10-12") << 1 << QList<int>{10, 11, 12} << true << false << true;
    QTest::newRow("5, 10, 11") << 1 << QList<int>{5, 10, 11} << true << false << false;
    QTest::newRow("10, 11, 13") << 1 << QList<int>{10, 11, 13} << true << false << false;
    QTest::newRow("5") << 1 << QList<int>{5} << false << false << false;
    QTest::newRow("511, 512") << 24 << QList<int>{511, 512} << true << false << true;
    QTest::newRow("LTP 10-12") << 50 << QList<int>{10, 11, 12} << false << true << false;
    QTest::newRow("LTP 5") << 50 << QList<int>{5} << false << false << false;
}

void TestPatchModel::release()
{
    QFETCH(int, source);
    QFETCH(QList<int>, marks);
    QFETCH(bool, cascade);
    QFETCH(bool, keeps);
    QFETCH(bool, copy);
    PatchModel m(false, 1, source, {}, {});
    for (int k : marks)
        m.mark(k);
    // No press came before this: release judges the marks as they stand, not the path of a drag.
    const PatchModel::ReleaseResult r = m.release();
    QCOMPARE(r.cascadeEnabled, cascade);
    QCOMPARE(r.cascadeKeeps, keeps);
    QCOMPARE(r.copyEnabled, copy);
}

void TestPatchModel::setCascade_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("cascade");
    QTest::addColumn<QList<int>>("expected");
    // Cascading adds one for each further marked channel in ascending order, and 1 follows 512.
    // Going to 0 instead would turn the channel off.
    QTest::newRow("7 cascading") << 7 << true << QList<int>{7, 8, 9};
    QTest::newRow("511 wraps") << 511 << true << QList<int>{511, 512, 1};
    QTest::newRow("7 plain") << 7 << false << QList<int>{7, 7, 7};
}

void TestPatchModel::setCascade()
{
    QFETCH(int, value);
    QFETCH(bool, cascade);
    QFETCH(QList<int>, expected);
    PatchModel m(true, 2, 23, {}, {});
    m.changePortView(2);
    markAll(m, {510, 511, 512});
    QVERIFY(m.set(value, cascade));
    // Taken after set, because the port's list is empty until set creates its slots and at(18)
    // would be out of range before.
    const QByteArray &t = m.tables(2).at(18);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(int(entry(t, 510 + i)), expected.at(i));
        QCOMPARE(m.cell(510 + i).value, QString::number(expected.at(i)));
        QCOMPARE(m.cell(510 + i).source, QStringLiteral("U3"));
        QCOMPARE(m.cell(510 + i).style, Style::Set);
    }
    QCOMPARE(entry(t, 1), quint16(1)); // the rest is the identity base
    // Flag words are indexed by port - 1 and their bits by table index: port 2 with source 23 is
    // word 1, bit 18.
    QCOMPARE(m.patchFlags().at(1), 1 << 18);
    QVERIFY(m.unsentChanges());
    for (int i = 0; i < TablesPerPort; ++i)
        if (i != 18)
            QVERIFY(m.tables(2).at(i).isEmpty());
}

void TestPatchModel::setOffAndLtp()
{
    PatchModel m = holding(false, 1, 3, withEntries({{5, 44}}));
    m.mark(4);
    m.set(0, false);
    QCOMPARE(m.cell(4).value, QStringLiteral("off"));
    QCOMPARE(m.cell(4).source, QStringLiteral("-"));
    QCOMPARE(m.cell(4).style, Style::Off);
    QCOMPARE(entry(m.tables(1).at(2), 4), quint16(0));
    QCOMPARE(entry(m.tables(1).at(2), 5), quint16(44)); // the base was the held table

    QByteArray ltp(1024, '\0');
    setEntry(ltp, 6, 0x0001);
    PatchModel l(false, 3, LtpSource, ltp, {});
    l.mark(6);
    l.mark(7);
    // For LTP the same 0 does not mean off: set turns on the port's bit in the marked channels.
    // Port 3 is value 4, so 0x0001 becomes 0x0005 and 0 becomes 0x0004.
    l.set(0, false);
    QCOMPARE(entry(l.ltpTable(), 6), quint16(0x0005));
    QCOMPARE(entry(l.ltpTable(), 7), quint16(0x0004));
    // tables(3) started out empty, so set has created the slots as well; the one at LtpIndex must
    // match the LTP table. The port's flag word stays 0.
    QCOMPARE(l.tables(3).at(LtpIndex), l.ltpTable());
    QCOMPARE(l.cell(6).source, QStringLiteral("L"));
    QCOMPARE(l.cell(6).value, QStringLiteral("6"));
    QCOMPARE(l.cell(6).style, Style::Set);
    QCOMPARE(l.patchFlags().at(2), 0);
}

void TestPatchModel::setNothingMarked()
{
    // No table for the source: no bit, so the device is never told to use
    // a table it does not hold; the change is still pending.
    PatchModel m(false, 1, 3, {}, {});
    QVERIFY(m.set(9, false));
    QCOMPARE(m.patchFlags().at(0), 0);
    QVERIFY(m.tables(1).isEmpty());
    QVERIFY(m.unsentChanges());

    // With a table held, set turns on its bit 1 << 2 although no channel is marked.
    PatchModel held = holding(false, 1, 3, identity());
    held.set(9, false);
    QCOMPARE(held.patchFlags().at(0), 1 << 2);

    // Source 0 has no table index, so set declines and no change becomes pending.
    PatchModel none(false, 1, 0, {}, {});
    QVERIFY(!none.set(9, false));
    QVERIFY(!none.unsentChanges());
}

void TestPatchModel::copyArea_data()
{
    QTest::addColumn<QList<int>>("run");
    QTest::addColumn<int>("dest");
    // The channels to inspect after the copy, with the entries expected there. For 10-12 to 511,
    // channels 511 and 512 take 1010 and 1011, and the third entry has no channel 513 to go to.
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<QList<int>>("entries");
    // Source entries are 1000 + channel.
    QTest::newRow("10-12 to 511") << QList<int>{10, 11, 12} << 511 << QList<int>{510, 511, 512, 12}
                                  << QList<int>{1510, 1010, 1011, 1012};
    QTest::newRow("run to 512") << QList<int>{510, 511, 512} << 1 << QList<int>{1, 2, 3, 4}
                                << QList<int>{1510, 1511, 1512, 1004};
    // Source and destination overlap. Copied in place from the low end, 11 would already hold 1010
    // when it is read, and 12 and 13 would get 1010 too instead of 1011 and 1012.
    QTest::newRow("overlap shifts") << QList<int>{10, 11, 12} << 11 << QList<int>{10, 11, 12, 13, 14}
                                    << QList<int>{1010, 1010, 1011, 1012, 1014};
    // The mirror case, which an in-place copy from the high end would spoil: 11 would hold 1012
    // before it is read for 10.
    QTest::newRow("overlap downwards") << QList<int>{10, 11, 12} << 9 << QList<int>{9, 10, 11, 12}
                                       << QList<int>{1010, 1011, 1012, 1012};
}

void TestPatchModel::copyArea()
{
    QFETCH(QList<int>, run);
    QFETCH(int, dest);
    QFETCH(QList<int>, channels);
    QFETCH(QList<int>, entries);
    QByteArray t(1024, '\0');
    for (int k = 1; k <= 512; ++k)
        setEntry(t, k, quint16(1000 + k));
    PatchModel m = holding(false, 1, 1, t);
    // A second held table that is not on show: the copy has to reach it as well, so the port's
    // tables stay shifted alike.
    m.tables(1)[20] = t;
    for (int k : run)
        m.mark(k);
    QVERIFY(m.copyArea(dest));
    for (int i = 0; i < channels.size(); ++i) {
        QCOMPARE(int(entry(m.tables(1).at(0), channels.at(i))), entries.at(i));
        QCOMPARE(int(entry(m.tables(1).at(20), channels.at(i))), entries.at(i));
    }
    QCOMPARE(marked(m), std::set<int>(run.begin(), run.end()));
    QVERIFY(m.unsentChanges());

    PatchModel nothing = holding(false, 1, 1, t);
    QVERIFY(!nothing.copyArea(5));
    QCOMPARE(nothing.tables(1).at(0), t);
}

void TestPatchModel::readStores()
{
    PatchModel m(false, 3, 5, {}, {0, 0, 0x1});
    m.setUnsentChanges(true);
    const QByteArray t = withEntries({{1, 9}});
    // A port read adds its bit, 0x1 | 1 << 4 = 0x11, redraws the cells and clears the pending
    // state, since the table now held is the one the device sent.
    QVERIFY(m.applyRead(stored(4, t), false));
    QCOMPARE(m.tables(3).at(4), t);
    QCOMPARE(m.patchFlags().at(2), 0x11);
    QVERIFY(!m.unsentChanges());
    QCOMPARE(m.cell(1).value, QStringLiteral("9"));

    PatchModel l(false, 3, LtpSource, {}, {});
    // Index -1 names no slot, yet setsLtp puts the table into the LTP store and into the port's
    // LtpIndex slot, whose list was empty before. No flag bit is set.
    l.applyRead(stored(-1, t, false, true), true);
    QCOMPARE(l.ltpTable(), t);
    QCOMPARE(l.tables(3).at(LtpIndex), t);
    QCOMPARE(l.patchFlags().at(2), 0);
}

void TestPatchModel::readFailureChangesNothing()
{
    PatchModel m = holding(false, 3, 5, withEntries({{1, 9}}));
    m.mark(2);
    m.setUnsentChanges(true);
    PatchListPacket::ReadResult error;
    error.outcome = PatchListPacket::ReadOutcome::Error;
    // A true snapshot: QList shares its data but detaches on write, so a later change to the model
    // would not reach it.
    const QList<QByteArray> before = m.tables(3);
    QVERIFY(!m.applyRead(error, false));
    QCOMPARE(m.tables(3), before);
    QVERIFY(m.unsentChanges());
    QVERIFY(m.isMarked(2)); // the view was not redrawn

    // While opening the view is drawn, and an empty port gets its 31 slots
    // only when nothing answered.
    PatchModel opening(false, 3, 5, {}, {});
    opening.mark(2);
    // An error while opening still redraws, which drops the mark, but the port gets no slots
    // because the device did answer.
    opening.applyRead(error, true);
    QVERIFY(!opening.isMarked(2));
    QVERIFY(opening.tables(3).isEmpty());
    // A default ReadResult counts as no reply, and with it the empty port receives its slots.
    opening.applyRead(PatchListPacket::ReadResult{}, true);
    QCOMPARE(opening.tables(3).size(), TablesPerPort);
}

QTEST_GUILESS_MAIN(TestPatchModel)
#include "test_patchmodel.moc"
