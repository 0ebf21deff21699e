/*
 * Checks how tree entries are ordered by address and by live status, and which sort modes are
 * applied again after a cycle. An entry's text is first turned into a list of numbers, and
 * addressOrder then sorts those lists. Both order functions return positions in their input
 * instead of sorted values, so the caller maps them back to its own entries.
 */
#include "monitor/core/treesort.h"

#include <QtTest>

using Addr = QList<quint32>;

class TestTreeSort : public QObject
{
    Q_OBJECT
private slots:
    void address_data();
    void address();
    void addressOrder_data();
    void addressOrder();
    void liveStatus_data();
    void liveStatus();
    void resortAfterCycle();
};

void TestTreeSort::address_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Addr>("address");
    QTest::newRow("plain") << "Node 10.0.0.9" << Addr{10, 0, 0, 9};
    // Only the part after the last blank is read as the address, so the 2 in the name does not
    // count.
    QTest::newRow("name with blanks") << "My Node 2 192.168.1.10" << Addr{192, 168, 1, 10};
    // Text that is no number becomes a single 0, which puts placeholders before real addresses
    // when ascending.
    QTest::newRow("placeholder") << "Quennic Added Device3" << Addr{0};
    QTest::newRow("unknown") << "x ip unknown" << Addr{0};
    // A part must fit in 32 bits without sign. 4294967296 is one too many and turns into 0, while
    // the part after it is still read.
    QTest::newRow("too large part") << "n 4294967296.1" << Addr{0, 1};
    QTest::newRow("largest part") << "n 4294967295.1" << Addr{4294967295u, 1};
    QTest::newRow("negative part") << "n -1.2" << Addr{0, 2};
    QTest::newRow("empty text") << "" << Addr{0};
}

void TestTreeSort::address()
{
    QFETCH(QString, text);
    QFETCH(Addr, address);
    QCOMPARE(TreeSort::address(text), address);
}

void TestTreeSort::addressOrder_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<QStringList>("sorted");
    const QStringList mixed = {"b 10.0.0.10", "a 10.0.0.9", "P Added Device1", "c 9.255.0.1", "d 10.0.1.0"};
    QTest::newRow("numeric per part, ascending")
        << mixed << true
        << QStringList{"P Added Device1", "c 9.255.0.1", "a 10.0.0.9", "b 10.0.0.10", "d 10.0.1.0"};
    QTest::newRow("numeric per part, descending")
        << mixed << false
        << QStringList{"d 10.0.1.0", "b 10.0.0.10", "a 10.0.0.9", "c 9.255.0.1", "P Added Device1"};
    // Equal addresses keep their order in both directions.
    const QStringList ties = {"x 10.0.0.2", "Q Added Device2", "y 10.0.0.2", "R Added Device1", "z 10.0.0.1"};
    QTest::newRow("stable ascending")
        << ties << true << QStringList{"Q Added Device2", "R Added Device1", "z 10.0.0.1", "x 10.0.0.2", "y 10.0.0.2"};
    // Descending is not the ascending result reversed: that would give y, x, z, R, Q.
    QTest::newRow("stable descending")
        << ties << false << QStringList{"x 10.0.0.2", "y 10.0.0.2", "z 10.0.0.1", "Q Added Device2", "R Added Device1"};
    QTest::newRow("empty") << QStringList{} << true << QStringList{};
}

void TestTreeSort::addressOrder()
{
    QFETCH(QStringList, texts);
    QFETCH(bool, ascending);
    QFETCH(QStringList, sorted);
    // Kept parallel to texts, so that a position returned by addressOrder picks the matching text.
    QList<Addr> addresses;
    for (const QString &t : texts)
        addresses.append(TreeSort::address(t));
    QStringList out;
    for (int i : TreeSort::addressOrder(addresses, ascending))
        out.append(texts.at(i));
    QCOMPARE(out, sorted);
}

void TestTreeSort::liveStatus_data()
{
    QTest::addColumn<QList<std::optional<int>>>("counters");
    QTest::addColumn<QList<int>>("order");
    using C = QList<std::optional<int>>;
    // A (12), B (3), C (12) gives C, A, B.
    QTest::newRow("ties reversed") << C{12, 3, 12} << QList<int>{2, 0, 1};
    // The values in the expected order are 12, 7, 5, 1, 0.
    QTest::newRow("descending") << C{1, 0, 7, 12, 5} << QList<int>{3, 2, 4, 0, 1};
    // Entries without a value keep their order, 0 before 2, whereas equal counters come out
    // reversed.
    QTest::newRow("without device last, in order") << C{std::nullopt, 3, std::nullopt, 9}
                                                   << QList<int>{3, 1, 0, 2};
    QTest::newRow("empty") << C{} << QList<int>{};
}

void TestTreeSort::liveStatus()
{
    QFETCH(QList<std::optional<int>>, counters);
    QFETCH(QList<int>, order);
    QCOMPARE(TreeSort::liveStatusOrder(counters), order);
}

void TestTreeSort::resortAfterCycle()
{
    // The directions of the name sort differ here: ascending is applied again, descending is not.
    // Both address directions are.
    QCOMPARE(TreeSort::resortsAfterCycle(TreeSort::NameAscending), true);
    QCOMPARE(TreeSort::resortsAfterCycle(TreeSort::NameDescending), false);
    QCOMPARE(TreeSort::resortsAfterCycle(TreeSort::AddressAscending), true);
    QCOMPARE(TreeSort::resortsAfterCycle(TreeSort::AddressDescending), true);
    QCOMPARE(TreeSort::resortsAfterCycle(TreeSort::LiveStatus), false);
}

QTEST_GUILESS_MAIN(TestTreeSort)
#include "test_treesort.moc"
