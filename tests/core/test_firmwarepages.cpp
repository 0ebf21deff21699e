// Which firmware page a device gets, the page addresses and the access
// password's digest.

#include "firmware/core/firmwarepages.h"

#include <QCryptographicHash>
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// Checks FirmwarePages against tables of expected results. Qt Test runs initTestCase first, which
// points QSettings at a temporary directory, and then calls a test slot once per row of its _data
// slot, if it has one. The page rows fill a FirmwareDeviceFacts and compare the page number it
// leads to; the other slots ask for addresses and compare typed passwords with a digest. The slots
// share one settings store, so configuredAddresses, which writes to it, has to clear it again
// before the next row reads an address.
class TestFirmwarePages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void page_data();
    void page();
    void addresses();
    void password_data();
    void password();
    void configuredAddresses_data();
    void configuredAddresses();

private:
    // A member rather than a local of initTestCase, because the directory is deleted with the
    // object and later slots still read and write settings in it.
    QTemporaryDir dir;
};

void TestFirmwarePages::initTestCase()
{
    // The settings file is the test's own and starts empty.
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_firmwarepages"));
    // The names and paths are set before the first QSettings object is built: QSettings() takes
    // its location from them at construction, so one built earlier would open a different store.
    // Both formats are redirected because the default one is the native format.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings().clear();
}

void TestFirmwarePages::page_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("revision");
    QTest::addColumn<float>("firmware");
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("software");
    QTest::addColumn<bool>("node");
    QTest::addColumn<int>("page");

    const QString none;
    // page stands before node in the parameters so that node can default to true, but the values
    // go into the row in column order, node first. The revision is a QString since a const char *
    // would end at an embedded zero byte.
    auto row = [](const char *name, const char *product, const QString &rev, float fw, const char *ci,
                  const char *sw, int page, bool node = true) {
        QTest::newRow(name) << QString::fromLatin1(product) << rev << fw << QString::fromLatin1(ci)
                            << QString::fromLatin1(sw) << node << page;
    };
    row("port node 11 at 1.08", "OemQuennic", QStringLiteral(" 11 "), 1.08f, "", "", 2);
    // Together with the row above this puts the border between 1.08 and 1.09, with 1.09 on the
    // newer side, and shows that blanks around the revision do not count.
    row("port node 11 at 1.09", "OemQuennic", QStringLiteral(" 11 "), 1.09f, "", "", 3);
    row("port node 13 old", "OemQuennic", QStringLiteral("13"), 1.0f, "", "", 4);
    row("port node 13 new", "OemQuennic", QStringLiteral("13"), 1.5f, "", "", 5);
    row("port node 14", "OemQuennic", QStringLiteral("14"), 1.5f, "", "", 6);
    row("port node 15", "OemQuennic", QStringLiteral("15"), 1.5f, "", "", 7);
    // The reply pads a two-character revision with a zero byte.
    row("port node 13 as reported", "OemQuennic", QString::fromLatin1("13\0", 3), 1.5f, "", "", 5);
    // The length 3 makes fromLatin1 keep the zero byte. The row expects page 9, as "13" without
    // the padding does at 1.1 below.
    row("psu 13 as reported", "OemQuennicPsu", QString::fromLatin1("13\0", 3), 1.1f, "", "", 9);
    row("port node 14a is no 14", "OemQuennic", QStringLiteral("14a"), 1.5f, "", "", 1);
    row("psu 13 at 1.09", "OemQuennicPsu", QStringLiteral("13"), 1.09f, "", "", 8);
    row("psu 13 at 1.1", "OemQuennicPsu", QStringLiteral("13"), 1.1f, "", "", 9);
    row("psu 13A old", "OemQuennicPsu", QStringLiteral("13A"), 1.0f, "", "", 10);
    row("psu 13A new", "OemQuennicPsu", QStringLiteral("13A"), 1.2f, "", "", 11);
    row("psu 14a", "OemQuennicPsu", QStringLiteral("14a"), 1.2f, "", "", 12);
    row("psu 15", "OemQuennicPsu", QStringLiteral("x15"), 1.2f, "", "", 13);
    row("dimmer 21 rev 2 and 5", "OemQuvDravin", QStringLiteral("21"), 1.0f, "Rev. 2 / Rev. 5", "", 17);
    // The row expects 12 to be read as its first digit, which leads to page 14, while the 4 in the
    // next row leads to 16.
    row("dimmer 21 rev 12 reads as 1", "OemQuvDravin", QStringLiteral("21"), 1.0f, "Rev. 12", "", 14);
    row("dimmer 21 rev 4", "OemQuvDravin", QStringLiteral("21"), 1.0f, "Rev. 4", "", 16);
    // 1.06 is not below 1.06.
    row("dimmer 22 at 1.06", "OemQuvDravin", QStringLiteral("22"), 1.06f, "", "", 19);
    // 1.06f is about 1.0599999 as a double, so comparing it with the double 1.06 would put the row
    // above on page 18 as well. The rows at 1.05 and 1.07 hold down both sides of the border.
    row("dimmer 22 at 1.05", "OemQuvDravin", QStringLiteral("22"), 1.05f, "", "", 18);
    row("dimmer 22 at 1.07", "OemQuvDravin", QStringLiteral("22"), 1.07f, "", "", 19);
    row("dimmer 23B rev 08", "OemQuvDravin", QStringLiteral("23B"), 1.0f, "Rev. 08", "", 23);
    row("dimmer 23B", "OemQuvDravin", QStringLiteral("23B"), 1.0f, "Rev. 07", "", 22);
    row("dimmer 23 rev 08", "OemQuvDravin", QStringLiteral("23"), 1.0f, "Rev. 08", "", 21);
    // A small b does not count as B, which would give page 22 or 23.
    row("dimmer 23b counts as without B", "OemQuvDravin", QStringLiteral("23b"), 1.0f, "", "", 20);
    row("dimmer 24", "OemQuvDravin", QStringLiteral("24"), 1.0f, "", "", 24);
    row("dimmer 25", "OemQuvDravin", QStringLiteral("25"), 1.0f, "", "", 25);
    row("dimmer 25 rev 08", "OemQuvDravin", QStringLiteral("25"), 1.0f, "Rev. 08", "", 26);
    row("dimmer 25B", "OemQuvDravin", QStringLiteral("25B"), 1.0f, "", "", 27);
    row("dimmer 25B rev 08", "OemQuvDravin", QStringLiteral("25B"), 1.0f, "Rev. 08", "", 28);
    // Here the older firmware has the higher number, 30 at 2.0 and 29 at 2.01, the reverse of the
    // port node and dimmer 22 rows.
    row("railmount at 2.0", "OemZunTrelvonet", QStringLiteral("1"), 2.0f, "", "", 30);
    row("railmount at 2.01", "OemZunTrelvonet", QStringLiteral("1"), 2.01f, "", "", 29);
    row("gateway 3", "OemQuvBrontel", QStringLiteral("1"), 3.0f, "", "Brontel3 V3", 31);
    row("gateway old", "OemQuvBrontel", QStringLiteral("1"), 3.0f, "", "V1.0", 32);
    row("gateway not promoted", "OemQuvBrontel", QStringLiteral("1"), 3.0f, "", "", 32, false);
    row("switch", "OemSolvane", QStringLiteral("11"), 1.0f, "", "", 1);
    row("no product", "", QStringLiteral("11"), 1.0f, "", "", 1);
}

void TestFirmwarePages::page()
{
    QFETCH(QString, product);
    QFETCH(QString, revision);
    QFETCH(float, firmware);
    QFETCH(QString, component);
    QFETCH(QString, software);
    QFETCH(bool, node);
    QFETCH(int, page);
    FirmwareDeviceFacts d;
    d.product = product;
    d.revision = revision;
    d.firmware = firmware;
    d.isNode = node;
    d.componentInfo = component;
    d.softwareVer = software;
    QCOMPARE(FirmwarePages::pageNumber(d), page);
}

// 32 distinct addresses, each with a query "p" of four digits, on a host
// that cannot resolve until the real ones are supplied.
void TestFirmwarePages::addresses()
{
    QSet<QString> seen;
    for (int p = 1; p <= FirmwarePages::PageCount; ++p) {
        const QUrl url(FirmwarePages::pageAddress(p));
        QVERIFY(url.isValid());
        QVERIFY(url.host().endsWith(QLatin1String(".invalid")));
        QVERIFY(QRegularExpression(QStringLiteral("^p=\\d{4}$")).match(url.query()).hasMatch());
        seen.insert(url.toString());
    }
    QCOMPARE(seen.size(), FirmwarePages::PageCount);
    // Numbers outside 1 to 32 fall back to the first page instead of giving an empty address; 33
    // is one past the end.
    QCOMPARE(FirmwarePages::pageAddress(0), FirmwarePages::pageAddress(1));
    QCOMPARE(FirmwarePages::pageAddress(33), FirmwarePages::pageAddress(1));
}

void TestFirmwarePages::password_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("exact") << "Secret-42" << true;
    QTest::newRow("other case") << "secret-42" << false;
    QTest::newRow("blank before") << " Secret-42" << false;
    QTest::newRow("blank after") << "Secret-42 " << false;
    QTest::newRow("prefix") << "Secret-4" << false;
    QTest::newRow("empty") << "" << false;
}

void TestFirmwarePages::password()
{
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    const QByteArray digest =
        QCryptographicHash::hash(QByteArrayLiteral("Secret-42"), QCryptographicHash::Sha256).toHex();
    QCOMPARE(FirmwarePages::passwordMatches(typed, digest), matches);
    QCOMPARE(FirmwarePages::passwordMatches(typed, digest.toUpper()), matches);
    // With no digest at all nothing matches, whatever was typed.
    QVERIFY(!FirmwarePages::passwordMatches(typed, QByteArray()));
    // The factory digest is a SHA-256 in hex.
    QCOMPARE(FirmwarePages::defaultPasswordDigest().size(), 64);
}

void TestFirmwarePages::configuredAddresses_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("page"); // 0: one of the two links
    QTest::newRow("page 1") << "addresses/firmwarePage1" << 1;
    QTest::newRow("page 30") << "addresses/firmwarePage30" << 30;
    QTest::newRow("page 32") << "addresses/firmwarePage32" << 32;
    QTest::newRow("program download") << "addresses/programDownload" << 0;
    QTest::newRow("offline guide") << "addresses/offlineGuide" << 0;
}

void TestFirmwarePages::configuredAddresses()
{
    QFETCH(QString, key);
    QFETCH(int, page);
    // Runs on each way out, also when a failed QCOMPARE returns early, so a mirror address does
    // not reach the next row.
    const auto clear = qScopeGuard([] { QSettings().clear(); });
    // Asks anew at each call, so the test sees a changed setting without building anything again.
    // Rows with page 0 pick their link by the end of the key.
    const auto read = [&] {
        if (page > 0)
            return FirmwarePages::pageAddress(page);
        return key.endsWith(QLatin1String("Download")) ? FirmwarePages::programDownloadAddress()
                                                       : FirmwarePages::offlineGuideAddress();
    };
    const QString placeholder = read();
    QVERIFY(QUrl(placeholder).host().endsWith(QLatin1String(".invalid")));
    // section with start 1 drops the part before the first slash: "addresses/firmwarePage30"
    // becomes "firmwarePage30".
    const QString mirror = QStringLiteral("https://mirror.example.test/fw/") + key.section(QLatin1Char('/'), 1);
    QSettings().setValue(key, mirror);
    QCOMPARE(read(), mirror);
    // Only that key: the other pages keep their placeholders.
    if (page > 0)
        QVERIFY(QUrl(FirmwarePages::pageAddress(page == 1 ? 2 : 1)).host().endsWith(QLatin1String(".invalid")));
    // Empty counts as unset.
    QSettings().setValue(key, QString());
    QCOMPARE(read(), placeholder);
}

QTEST_GUILESS_MAIN(TestFirmwarePages)
#include "test_firmwarepages.moc"
