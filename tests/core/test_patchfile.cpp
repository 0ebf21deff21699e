// Patch files: the records Save writes, and Load's reading of records and
// words into the editor's tables.

#include "dialogs/core/patchfile.h"
#include "dialogs/core/patchmodel.h"

#include <QtTest>

using namespace PatchTables;

namespace {

// Copies the base and overwrites just the listed channels. Channels count from 1 and an entry is
// two bytes, high byte first: {1, 9} puts 00 09 into bytes 0 and 1.
QByteArray table(std::initializer_list<std::pair<int, quint16>> entries, const QByteArray &base = identity())
{
    QByteArray t = base;
    for (const auto &[k, v] : entries)
        setEntry(t, k, v);
    return t;
}

QByteArray record(quint8 index, const QByteArray &t) { return QByteArray(1, char(index)) + t; }

QByteArray words(const QList<quint16> &list)
{
    // The word layout opens with 46 bytes, 0x40 and then 45 of filler. Its words follow low byte
    // first, the reverse of a table's entries: 0x1005 is appended as 05 10.
    QByteArray f(1, '\x40');
    f.append(QByteArray(45, 'h'));
    for (quint16 w : list) {
        f.append(char(w & 0xFF));
        f.append(char(w >> 8));
    }
    return f;
}

// A model for `source` on port 1 holding the given tables and masks.
PatchModel modelWith(int source, const QList<std::pair<int, QByteArray>> &tables, int flags = 0)
{
    PatchModel m(false, 1, source, {}, {flags});
    if (!tables.isEmpty()) {
        m.tables(1) = QList<QByteArray>(TablesPerPort);
        for (const auto &[i, t] : tables)
            m.tables(1)[i] = t;
    }
    return m;
}

} // namespace

class TestPatchFile : public QObject
{
    Q_OBJECT
private slots:
    void saveWritesRecords();
    void roundTrip_data();
    void roundTrip();
    void recordEntries_data();
    void recordEntries();
    void refused_data();
    void refused();
    void loadKeepsOtherTables();
    void firstRecordOnly();
    void wordLayout();
    void wordLayoutLimits();
    void wordLayoutLeavesLtp();
    void recordIntoLtp();
};

void TestPatchFile::saveWritesRecords()
{
    const QByteArray t0 = table({{1, 9}});
    const QByteArray t16 = table({{2, 0}});
    // Empty slots write nothing, so two filled ones give 2 x 1025 = 2050 bytes, and the index byte
    // is the slot's position in the list.
    QList<QByteArray> list(TablesPerPort);
    list[0] = t0;
    list[16] = t16;
    const QByteArray bytes = PatchFile::save(list);
    QCOMPARE(bytes.size(), 2050);
    QCOMPARE(bytes, record(0, t0) + record(16, t16));
    QCOMPARE(PatchFile::save(QList<QByteArray>(TablesPerPort)), QByteArray());
}

void TestPatchFile::roundTrip_data()
{
    QTest::addColumn<int>("savedSource");
    QTest::addColumn<int>("loadSource");
    QTest::newRow("same port source") << 3 << 3;
    QTest::newRow("universe slot") << 24 << 24;
    // The record's index byte is not used: it goes to the shown source.
    QTest::newRow("source 3 into source 5") << 3 << 5;
}

void TestPatchFile::roundTrip()
{
    QFETCH(int, savedSource);
    QFETCH(int, loadSource);
    const QByteArray t = table({{1, 7}, {2, 0}, {512, 1}});
    PatchModel saved = modelWith(savedSource, {{tableIndex(savedSource), t}});
    const QByteArray bytes = PatchFile::save(saved.tables(1));

    PatchModel loaded = modelWith(loadSource, {});
    // applyLoad also redraws: the cells are checked below without a changePortView call. For
    // source 5 the table lands at index 4 and the flag word becomes 1 << 4 = 0x10.
    loaded.applyLoad(PatchFile::load(bytes, loadSource));
    const int index = tableIndex(loadSource);
    QCOMPARE(loaded.tables(1).value(index), t);
    QCOMPARE(loaded.patchFlags().at(0), 1 << index);
    QVERIFY(loaded.unsentChanges());
    QCOMPARE(loaded.cell(1).value, QStringLiteral("7"));
    QCOMPARE(loaded.cell(2).value, QStringLiteral("off"));
}

void TestPatchFile::recordEntries_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("expected");
    // A port or universe entry above 512 comes back as 512: 0x0203 is 515. For LTP the same bytes
    // are a port mask and stay as they are. 80 00 also gives 512, so entries are read as unsigned.
    QTest::newRow("02 03 port source") << 3 << QByteArray::fromHex("0203") << 512;
    QTest::newRow("02 03 LTP") << 50 << QByteArray::fromHex("0203") << 0x0203;
    QTest::newRow("01 FF") << 3 << QByteArray::fromHex("01ff") << 511;
    QTest::newRow("80 00") << 24 << QByteArray::fromHex("8000") << 512;
    QTest::newRow("00 00") << 3 << QByteArray::fromHex("0000") << 0;
}

void TestPatchFile::recordEntries()
{
    QFETCH(int, source);
    QFETCH(QByteArray, stored);
    QFETCH(int, expected);
    QByteArray t = identity();
    t.replace(10, 2, stored); // channel 6
    // Index byte 7 matches none of the sources' own indices (2, 16 and 19), so the table is found
    // below only if it was placed by source.
    const PatchFile::Loaded l = PatchFile::load(record(7, t), source);
    QCOMPARE(l.status, PatchFile::LoadStatus::Loaded);
    QCOMPARE(int(entry(l.tables.at(tableIndex(source)), 6)), expected);
    QCOMPARE(int(entry(l.tables.at(tableIndex(source)), 7)), 7);
}

void TestPatchFile::refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray ffInside = record(0, identity());
    ffInside[101] = char(0xFF);
    ffInside[102] = char(0xFF);
    QByteArray ffAcross = record(0, identity()) + record(1, identity());
    // Neither record holds FF FF by itself. Refusing this file means the raw bytes are scanned as
    // one run, past the end of the first record.
    ffAcross[1024] = char(0xFF); // last byte of the first record
    ffAcross[1025] = char(0xFF); // index byte of the second
    QTest::newRow("FF FF in a table") << ffInside;
    QTest::newRow("FF FF across records") << ffAcross;
    QTest::newRow("FF FF in a word file") << words({0x1005, 0xFFFF});
    QTest::newRow("shorter than one record") << record(0, identity()).left(1024);
    QTest::newRow("two bytes") << QByteArray::fromHex("0001");
    QTest::newRow("empty") << QByteArray();
}

// A refused file changes nothing: tables, flags, unsent state.
void TestPatchFile::refused()
{
    QFETCH(QByteArray, bytes);
    const QByteArray t2 = table({{5, 9}});
    // The held table sits at index 1 with its bit 0x2, while source 3 would load into index 2, so
    // a file applied by mistake would show in slot 2.
    PatchModel m = modelWith(3, {{1, t2}}, 0x2);
    const PatchFile::Loaded l = PatchFile::load(bytes, 3);
    QCOMPARE(l.status, PatchFile::LoadStatus::Incompatible);
    m.applyLoad(l);
    QCOMPARE(m.tables(1).at(1), t2);
    QVERIFY(m.tables(1).at(2).isEmpty());
    QCOMPARE(m.patchFlags().at(0), 0x2);
    QVERIFY(!m.unsentChanges());
}

void TestPatchFile::loadKeepsOtherTables()
{
    const QByteArray other = table({{5, 9}});
    const QByteArray mine = table({{1, 3}});
    PatchModel m = modelWith(1, {{1, other}, {0, identity()}}, 0x2);
    // Load fills one slot of its list and applyLoad skips the empty ones. The new bit joins the
    // old: 0x2 | 0x1 = 0x3.
    m.applyLoad(PatchFile::load(record(0, mine), 1));
    QCOMPARE(m.tables(1).at(0), mine);
    QCOMPARE(m.tables(1).at(1), other);
    QCOMPARE(m.patchFlags().at(0), 0x3);
}

void TestPatchFile::firstRecordOnly()
{
    const QByteArray first = table({{1, 11}});
    // The record with index byte 4 would suit source 5, but it comes third; the first one is taken
    // whatever its index byte says.
    const QByteArray bytes = record(0, first) + record(16, table({{1, 22}})) + record(4, table({{1, 33}}));
    const PatchFile::Loaded l = PatchFile::load(bytes, 5);
    QCOMPARE(l.tables.at(4), first);
    QCOMPARE(l.tables.at(4).size(), 1024);
    for (int i = 0; i < TablesPerPort; ++i)
        if (i != 4)
            QVERIFY(l.tables.at(i).isEmpty());
}

void TestPatchFile::wordLayout()
{
    // A word's position is its channel, its top four bits the table and the low twelve the value.
    // Word 1, 0x1005, sets table 1, channel 1 to 5; word 2, 0x0003, sets table 0, channel 2 to 3.
    const PatchFile::Loaded l = PatchFile::load(words({0x1005, 0x0003}), 1);
    QCOMPARE(l.status, PatchFile::LoadStatus::Loaded);
    QVERIFY(!l.recordLayout);
    QCOMPARE(entry(l.tables.at(1), 1), quint16(5));
    QCOMPARE(entry(l.tables.at(1), 2), quint16(0));
    QCOMPARE(entry(l.tables.at(0), 1), quint16(0));
    QCOMPARE(entry(l.tables.at(0), 2), quint16(3));
    // A table filled from words starts from zeros, not from identity, so a single non-zero byte is
    // left among 1024.
    QCOMPARE(l.tables.at(0).count('\0'), 1023);
    QCOMPARE(l.tables.at(1).count('\0'), 1023);

    // No flag bits from the word layout; the tables it fills replace theirs.
    PatchModel m = modelWith(1, {{2, identity()}}, 0x4);
    m.applyLoad(l);
    QCOMPARE(m.patchFlags().at(0), 0x4);
    QCOMPARE(m.tables(1).at(2), identity());
    QCOMPARE(m.tables(1).at(1), l.tables.at(1));
}

void TestPatchFile::wordLayoutLimits()
{
    QList<quint16> list;
    for (int j = 0; j < 600; ++j)
        list.append(quint16(0x2000 | 0x0FFF)); // table 2, 4095
    QByteArray bytes = words(list);
    bytes.append('\x07'); // a final single byte
    // The first 512 words fill the table, with 4095 cut to 512. The final byte lies beyond them
    // and is dropped; read as 0x0007 it would have filled table 0, which the loop expects empty.
    const PatchFile::Loaded l = PatchFile::load(bytes, 3);
    QCOMPARE(l.tables.at(2).size(), 1024);
    QCOMPARE(entry(l.tables.at(2), 1), quint16(512));
    QCOMPARE(entry(l.tables.at(2), 512), quint16(512));
    for (int i = 0; i < TablesPerPort; ++i)
        if (i != 2)
            QVERIFY(l.tables.at(i).isEmpty());

    // An odd length inside the first 512 words: its low byte alone.
    const PatchFile::Loaded odd = PatchFile::load(words({0x0009}) + QByteArray(1, '\x05'), 3);
    // The lone byte is read as the word 0x0005, hence table 0, channel 2.
    QCOMPARE(entry(odd.tables.at(0), 1), quint16(9));
    QCOMPARE(entry(odd.tables.at(0), 2), quint16(5));
}

void TestPatchFile::wordLayoutLeavesLtp()
{
    const QByteArray ltp = table({}, QByteArray(1024, '\x01'));
    PatchModel m(false, 1, LtpSource, ltp, {0});
    // Four bits of table number reach 15 at most, so no word can address the LTP table at index
    // 16.
    m.applyLoad(PatchFile::load(words({0x1005}), LtpSource));
    QCOMPARE(m.ltpTable(), ltp);

    PatchModel empty(false, 1, LtpSource, {}, {0});
    empty.applyLoad(PatchFile::load(words({0x1005}), LtpSource));
    QVERIFY(empty.ltpTable().isEmpty());
}

void TestPatchFile::recordIntoLtp()
{
    QByteArray ltp(1024, '\0');
    setEntry(ltp, 3, 0x0203);
    PatchModel m(false, 2, LtpSource, {}, {0, 0});
    // An LTP record goes to two places, the mask table and the port's slot at LtpIndex, and sets
    // no flag bit. The flag list was built from two values and comes back with QuennicRMPorts
    // entries.
    m.applyLoad(PatchFile::load(record(0, ltp), LtpSource));
    QCOMPARE(m.ltpTable(), ltp);
    QCOMPARE(m.tables(2).at(LtpIndex), ltp);
    QCOMPARE(m.patchFlags(), QList<int>(QuennicRMPorts, 0));
    // Port 2 is bit 1: 0x0203 has it set.
    QCOMPARE(m.cell(3).source, QStringLiteral("L"));
    QCOMPARE(m.cell(4).source, QStringLiteral("H"));
}

QTEST_GUILESS_MAIN(TestPatchFile)
#include "test_patchfile.moc"
