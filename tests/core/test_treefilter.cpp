/*
 * Checks which devices a tree filter lets through and which location texts a list still has to
 * gain. The type and location rules are tested apart, each with a TreeFilter filled in by hand,
 * and then together on rows built from a Device. The filter tests set an entry's index along with
 * its text, because the first entry accepts everything whatever its text says. The last test feeds
 * LocationList::newEntries the entries already listed and the locations seen, and expects back
 * only the texts to append.
 */
#include "model/devices/device.h"
#include "monitor/core/devicerow.h"
#include "monitor/core/treefilter.h"

#include <QtTest>

class TestTreeFilter : public QObject
{
    Q_OBJECT
private slots:
    void type_data();
    void type();
    void location_data();
    void location();
    void bothFiltersCombine();
    void locationList_data();
    void locationList();
};

// The entries of the type list, by index.
static const QStringList TypeEntries = {
    QStringLiteral("keine"),     QStringLiteral("Quennic"), QStringLiteral("QuennicPSU"),
    QStringLiteral("Dravin"),    QStringLiteral("QuennicRM"), QStringLiteral("Brontel"),
    QStringLiteral("Caldrix"),
};

// Sets index and text as a pair from the same list, so they cannot disagree. The location fields
// keep their defaults; bothFiltersCombine fills them in afterwards.
static TreeFilter typeFilter(int index)
{
    TreeFilter f;
    f.typeIndex = index;
    f.typeText = TypeEntries.at(index);
    return f;
}

void TestTreeFilter::type_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("shown");
    // The numbers in shows below are positions in this list, so a product inserted in the middle
    // shifts the expectations of those after it.
    const QStringList products = {
        QStringLiteral("OemQuennic"),   QStringLiteral("OemQuennicPsu"), QStringLiteral("OemQuvDravin"),
        QStringLiteral("OemZunTrelvonet"), QStringLiteral("OemQuvBrontel"), QStringLiteral("OemQuvCaldrix"),
        QStringLiteral("OemSolvane"),   QStringLiteral("OemOstavix"),    QString(),
        QStringLiteral("notype"),
    };
    // Which product each entry shows (index into products); -1: all.
    const QList<QList<int>> shows = {{-1}, {0}, {1}, {2}, {3}, {4}, {5}};
    // Seven entries times ten products give 70 rows. shows needs one list per type entry, in the
    // same order, or shows[index] runs out of range.
    for (int index = 0; index < TypeEntries.size(); ++index) {
        for (int p = 0; p < products.size(); ++p) {
            // Entry 4, QuennicRM, expects product 3, OemZunTrelvonet, although the two texts share
            // no name: this entry cannot be matched by looking for its text in the product. The
            // last four products, the empty one included, appear under entry 0 only.
            const bool shown = shows[index] == QList<int>{-1} || shows[index].contains(p);
            QTest::addRow("%s / %s", qPrintable(TypeEntries[index]),
                          products[p].isEmpty() ? "empty" : qPrintable(products[p]))
                << index << products[p] << shown;
        }
    }
    // Displayed text against the product without regard to case.
    QTest::newRow("Brontel lower case product") << 5 << QStringLiteral("oemquvbrontel") << true;
    // Entry 2 differs from the product in case only, so it is still found. The same upper-case
    // text would not trip the case-sensitive rule of entry 1.
    QTest::newRow("QuennicPSU upper case product") << 2 << QStringLiteral("OEMQUENNICPSU") << true;
    // The Psu rule is case-sensitive, like the product strings the devices report.
    QTest::newRow("Quennic hides any ...Psu") << 1 << QStringLiteral("XQuennicPsuY") << false;
}

void TestTreeFilter::type()
{
    QFETCH(int, index);
    QFETCH(QString, product);
    QFETCH(bool, shown);
    QCOMPARE(typeFilter(index).acceptsType(product), shown);
}

void TestTreeFilter::location_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("shown");
    QTest::newRow("all: anything") << 0 << QStringLiteral("alle Orte") << QStringLiteral("Bühne") << true;
    QTest::newRow("all: empty") << 0 << QStringLiteral("alle Orte") << QString() << true;
    // A device without a location and one that stores the word itself both belong to this entry; a
    // real place does not.
    QTest::newRow("undetermined: empty location") << 1 << QStringLiteral("unbestimmt") << QString() << true;
    QTest::newRow("undetermined: stored text") << 1 << QStringLiteral("unbestimmt") << QStringLiteral("unbestimmt") << true;
    QTest::newRow("undetermined: a place") << 1 << QStringLiteral("unbestimmt") << QStringLiteral("Bühne") << false;
    QTest::newRow("equal") << 2 << QStringLiteral("Bühne") << QStringLiteral("Bühne") << true;
    // Locations are compared whole and with case, unlike product types, where the entry's text may
    // be just a part of the product.
    QTest::newRow("longer is not equal") << 2 << QStringLiteral("Bühne") << QStringLiteral("Bühne links") << false;
    QTest::newRow("part is not equal") << 2 << QStringLiteral("Bühne links") << QStringLiteral("Bühne") << false;
    QTest::newRow("case counts") << 2 << QStringLiteral("Bühne") << QStringLiteral("bühne") << false;
    QTest::newRow("empty is undetermined, not a place") << 2 << QStringLiteral("Bühne") << QString() << false;
}

void TestTreeFilter::location()
{
    QFETCH(int, index);
    QFETCH(QString, entry);
    QFETCH(QString, location);
    QFETCH(bool, shown);
    TreeFilter f;
    f.locationIndex = index;
    f.locationText = entry;
    // The filter is told which text means undetermined, so the rows for entry 1 depend on this
    // being the same word as their entry.
    f.undetermined = QStringLiteral("unbestimmt");
    QCOMPARE(f.acceptsLocation(location), shown);
}

void TestTreeFilter::bothFiltersCombine()
{
    // Starts from a row that passes both rules, then breaks one at a time: first the location,
    // then, with the location restored, the type. The row is built anew before each check so that
    // it reflects the device's current fields.
    TreeFilter f = typeFilter(1);
    f.locationIndex = 2;
    f.locationText = QStringLiteral("Saal");
    f.undetermined = QStringLiteral("unbestimmt");

    Device d;
    d.setProduct_type(QStringLiteral("OemQuennic"));
    d.setLocation(QStringLiteral("Saal"));
    QVERIFY(f.accepts(DeviceRow::of(d, DeviceId())));
    d.setLocation(QStringLiteral("Foyer"));
    QVERIFY(!f.accepts(DeviceRow::of(d, DeviceId())));
    d.setLocation(QStringLiteral("Saal"));
    d.setProduct_type(QStringLiteral("OemQuennicPsu"));
    QVERIFY(!f.accepts(DeviceRow::of(d, DeviceId())));
}

void TestTreeFilter::locationList_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("locations");
    QTest::addColumn<QStringList>("added");
    const QStringList base = {QStringLiteral("alle Orte"), QStringLiteral("unbestimmt")};
    // The second Saal and the second Foyer are dropped and the rest keep the order of their first
    // appearance, not an alphabetical one.
    QTest::newRow("each once, in order")
        << base << QStringList{"Saal", "Foyer", "Saal", "Bühne", "Foyer"}
        << QStringList{"Saal", "Foyer", "Bühne"};
    QTest::newRow("empty never an entry") << base << QStringList{"", "", "Saal"} << QStringList{"Saal"};
    QTest::newRow("listed already") << (base + QStringList{"Saal"}) << QStringList{"Saal", "Foyer"}
                                    << QStringList{"Foyer"};
    // Distinct texts, even where one contains the other.
    QTest::newRow("part of another") << (base + QStringList{"Saal links"}) << QStringList{"Saal", "links", "unbest"}
                                     << QStringList{"Saal", "links", "unbest"};
    // The word is already in base, so a device that stores it as its location adds nothing.
    QTest::newRow("undetermined stays one entry") << base << QStringList{"unbestimmt"} << QStringList{};
}

void TestTreeFilter::locationList()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, locations);
    QFETCH(QStringList, added);
    QCOMPARE(LocationList::newEntries(entries, locations), added);
}

// The guiless main creates a QCoreApplication, so the tests need no display. The moc include that
// follows is required because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestTreeFilter)
#include "test_treefilter.moc"
