/*
 * Drives the start dialog without a real network: adapters are made up, and a recording runner
 * takes the commands the dialog would execute. makeDialog() builds a dialog for a given adapter
 * list and platform, the tests change the adapter or the range boxes, and clickContinue() triggers
 * the result. What came out is then read from three places: the recorded command lines, the
 * emitted signals in order, and the lastInterface setting. init() resets all three before each
 * test function and data row, so no row sees the choice saved by the one before.
 */
#include "app/startwindow.h"

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>

using Platform = AddressCommands::Platform;
// Makes the enum usable as a column type in the data tables. The macro has to stand at global
// scope.
Q_DECLARE_METATYPE(Platform)

namespace {

struct Call
{
    QString program;
    QStringList arguments;
};

// Keeps program and arguments of each run and answers with a prepared result, so nothing is
// changed on the machine running the tests.
class RecordingRunner : public CommandRunner
{
public:
    CommandResult run(const QString &program, const QStringList &arguments, int) override
    {
        calls.append({program, arguments});
        return next;
    }
    // Joining with spaces makes comparison easy but hides where an argument ends: "Ethernet 2"
    // looks like two. A test that cares about the borders has to look at calls itself.
    QStringList lines() const
    {
        QStringList out;
        for (const Call &c : calls)
            out.append(c.program + QLatin1Char(' ') + c.arguments.join(QLatin1Char(' ')));
        return out;
    }
    QList<Call> calls;
    // Returned for each run until a test replaces it. The default stands for a command that
    // succeeded.
    CommandResult next{true, true, 0, QByteArray("Ok."), QByteArray()};
};

AdapterAddress entry(const char *ip, const char *mask)
{
    return {QHostAddress(QString::fromLatin1(ip)), QHostAddress(QString::fromLatin1(mask))};
}

// Placed first in the adapter lists, so that a dialog that merely kept the combo box's first item
// would fail the preselection tests.
AdapterInfo loopback()
{
    AdapterInfo a{QStringLiteral("lo"), QStringLiteral("lo"), QStringLiteral("00:00:00:00:00:00"),
                  {entry("127.0.0.1", "255.0.0.0"), entry("::1", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff")}};
    a.loopback = true;
    return a;
}

// A Linux desktop: display names are the system names.
AdapterInfo linuxAdapter(const char *name, bool up, const char *ip)
{
    AdapterInfo a{QString::fromLatin1(name), QString::fromLatin1(name), QStringLiteral("00:1A:2B:3C:4D:01"),
                  {entry(ip, "255.255.255.0")}};
    // Set explicitly, because the Linux test needs an adapter that is down and still gets chosen
    // through the saved name.
    a.up = up;
    return a;
}

// One address outside the three ranges, one in 10.x and one IPv6 address. With this adapter
// selected, only the 10.x box starts checked. The order matters, since the table is expected to
// list the addresses as given here.
AdapterInfo ethernet()
{
    return {QStringLiteral("enp3s0"), QStringLiteral("Ethernet 2"), QStringLiteral("00:1A:2B:3C:4D:5E"),
            {entry("172.16.0.5", "255.255.0.0"), entry("10.1.2.3", "255.0.0.0"),
             entry("fe80::1", "ffff:ffff:ffff:ffff::")}};
}

AdapterInfo wlan()
{
    return {QStringLiteral("wlp2s0"), QStringLiteral("WLAN"), QString(),
            {entry("10.192.168.172", "255.0.0.0"), entry("10.9.9.9", "255.0.0.0"),
             entry("2.3.4.5", "255.0.0.0")}};
}

// Without any IPv4 address, the adapter gives the IPv4 commands nothing to work on.
AdapterInfo ipv6Only()
{
    return {QStringLiteral("tun0"), QStringLiteral("Tunnel"), QString(),
            {entry("fe80::2", "ffff:ffff:ffff:ffff::")}};
}

} // namespace

class TestStartWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void form();
    void preselection_data();
    void preselection();
    void preselectionOnLinux_data();
    void preselectionOnLinux();
    void rangeDetection();
    void proposals();
    void continueWithoutChangesRunsNothing();
    void adapterChangeRunsCoexistenceOnly_data();
    void adapterChangeRunsCoexistenceOnly();
    void rangeChangesGiveCommands_data();
    void rangeChangesGiveCommands();
    void proposalTakenBackDeletesNothing();
    void adapterWithoutIPv4RunsNothing();
    void noInterfaceAtAll();
    void linuxFailureIsReported();

private:
    std::unique_ptr<StartWindow> makeDialog(const QList<AdapterInfo> &adapters, Platform platform);
    // Gives nullptr when the name or the type does not match. Callers use the result unchecked, so
    // a renamed widget in the form crashes the test rather than failing a comparison.
    template <typename T> T *child(const char *name) { return dialog->findChild<T *>(QLatin1String(name)); }
    QStringList ipColumn();
    void clickContinue();

    QTemporaryDir dir;
    QString previousDir;
    RecordingRunner runner;
    // Declared after runner, so it is destroyed first: the dialog's environment holds a pointer to
    // runner.
    std::unique_ptr<StartWindow> dialog;
    // Signals in the order they arrived, as text. Comparing the whole list also catches a signal
    // that came twice or too early.
    QStringList emitted;
};

void TestStartWindow::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_startwindow"));
    // Must precede the first QSettings use, because init() clears the whole store and would
    // otherwise wipe settings outside the temporary directory.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    previousDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
}

void TestStartWindow::cleanupTestCase()
{
    dialog.reset();
    QDir::setCurrent(previousDir);
}

// Qt Test calls this before each test function and again before each data row.
void TestStartWindow::init()
{
    dialog.reset();
    // Continue saves lastInterface, which would steer the preselection of the next dialog.
    QSettings().clear();
    runner = RecordingRunner();
    emitted.clear();
}

// Builds a dialog and records its two results in emitted. The dialog is returned without being
// shown, which is enough for most tests because widget state and clicks work on hidden widgets
// too.
std::unique_ptr<StartWindow> TestStartWindow::makeDialog(const QList<AdapterInfo> &adapters,
                                                         Platform platform)
{
    auto d = std::make_unique<StartWindow>(
        StartWindow::Environment{adapters, &runner, platform,
                                 platform == Platform::Linux ? QStringLiteral("ip") : QString()});
    connect(d.get(), &StartWindow::adapterChosen, this,
            [this](const QString &name) { emitted.append(QStringLiteral("adapterChosen ") + name); });
    connect(d.get(), &QDialog::accepted, this, [this] { emitted.append(QStringLiteral("accepted")); });
    return d;
}

QStringList TestStartWindow::ipColumn()
{
    auto *table = child<QTableWidget>("Address_table");
    QStringList out;
    // A row without an item in the address column shows up as "<empty>", so it differs from a cell
    // with empty text and does not crash the test.
    for (int r = 0; r < table->rowCount(); ++r)
        out.append(table->item(r, 1) ? table->item(r, 1)->text() : QStringLiteral("<empty>"));
    return out;
}

// The click is handled before this returns, so commands, signals and settings can be checked right
// after. On a disabled button it does nothing, which noInterfaceAtAll() relies on.
void TestStartWindow::clickContinue()
{
    QTest::mouseClick(child<QPushButton>("Continue_btn"), Qt::LeftButton);
}

void TestStartWindow::form()
{
    dialog = makeDialog({loopback(), ethernet()}, Platform::Windows);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("IP-Einstellungen"));
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    // Disabled boxes ignore the user but still obey setChecked(), which is how the other tests
    // switch the ranges.
    for (const char *name : {"ip2_cb", "ip10_cb", "ip192_cb"})
        QVERIFY(!child<QCheckBox>(name)->isEnabled());
    QCOMPARE(dialog->focusWidget(), child<QPushButton>("Continue_btn"));
    auto *table = child<QTableWidget>("Address_table");
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("Subnetz"));
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    auto *list = child<QComboBox>("Adapter_cb");
    QCOMPARE(list->count(), 2);
    // The entry is the display name followed by the system name in brackets. On Linux both are the
    // same.
    QCOMPARE(list->itemText(0), QStringLiteral("lo (lo)"));
    QCOMPARE(list->itemText(1), QStringLiteral("Ethernet 2 (enp3s0)"));
    // Each row carries the adapter's hardware address.
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("00:1A:2B:3C:4D:5E"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("255.255.0.0"));
}

// The index counts in the list loopback, second adapter, WLAN. A saved name is expected to win if
// it equals a system name exactly. Otherwise a display name containing "eth" in any case decides,
// and after that the first adapter that is up, has IPv4 and is not the loopback.
void TestStartWindow::preselection_data()
{
    QTest::addColumn<QString>("lastInterface");
    QTest::addColumn<QString>("secondDisplayName");
    QTest::addColumn<int>("index");
    // Marks rows where the key is not written at all.
    const QString unset = QStringLiteral("<unset>");
    const QString eth = QStringLiteral("Ethernet 2");
    QTest::newRow("unset: first display name with Eth") << unset << eth << 1;
    QTest::newRow("unset: eth in any case") << unset << QStringLiteral("ethernet lower case") << 1;
    QTest::newRow("unset, no eth: first up with IPv4, not loopback")
        << unset << QStringLiteral("LAN-Verbindung") << 1;
    QTest::newRow("last interface") << "wlp2s0" << eth << 2;
    QTest::newRow("last interface is the first") << "lo" << eth << 0;
    QTest::newRow("last interface gone: as unset") << "gone0" << eth << 1;
    // "WLP2S0" differs from the system name wlp2s0 in case, so the result is index 1 through
    // "Ethernet 2" and not index 2.
    QTest::newRow("case-sensitive name") << "WLP2S0" << eth << 1;
    // "WLAN" is the display name of the third adapter. Matching it would give index 2, but the
    // saved value is compared with system names, so the fallback gives 1.
    QTest::newRow("display name does not count") << "WLAN" << QStringLiteral("LAN-Verbindung") << 1;
}

void TestStartWindow::preselection()
{
    QFETCH(QString, lastInterface);
    QFETCH(QString, secondDisplayName);
    QFETCH(int, index);
    if (lastInterface != QStringLiteral("<unset>"))
        QSettings().setValue(QStringLiteral("lastInterface"), lastInterface);
    AdapterInfo second = ethernet();
    second.displayName = secondDisplayName;
    dialog = makeDialog({loopback(), second, wlan()}, Platform::Windows);
    QCOMPARE(child<QComboBox>("Adapter_cb")->currentIndex(), index);
    // The table shows the preselected adapter's addresses also for index 0.
    const QList<AdapterInfo> all{loopback(), second, wlan()};
    QStringList expected;
    for (const AdapterAddress &a : all.at(index).addresses)
        expected.append(a.ip.toString());
    QCOMPARE(ipColumn(), expected);

    clickContinue();
    // The signal carries the display name, while the lastInterface setting uses the system name.
    QCOMPARE(emitted, QStringList({QStringLiteral("adapterChosen ") + all.at(index).displayName,
                                   QStringLiteral("accepted")}));
}

// None of these names contains "eth", so without a usable setting the choice falls to enp3s0, the
// first adapter that is up with IPv4 and not the loopback.
void TestStartWindow::preselectionOnLinux_data()
{
    QTest::addColumn<QString>("lastInterface");
    QTest::addColumn<QString>("chosen");
    const QString unset = QStringLiteral("<unset>");
    QTest::newRow("no setting") << unset << "enp3s0";
    QTest::newRow("saved wlp2s0") << "wlp2s0" << "wlp2s0";
    QTest::newRow("saved lo") << "lo" << "lo";
    QTest::newRow("saved name no longer listed") << "eth1" << "enp3s0";
}

void TestStartWindow::preselectionOnLinux()
{
    QFETCH(QString, lastInterface);
    QFETCH(QString, chosen);
    if (lastInterface != QStringLiteral("<unset>"))
        QSettings().setValue(QStringLiteral("lastInterface"), lastInterface);
    const QList<AdapterInfo> adapters{loopback(), linuxAdapter("enp3s0", true, "192.168.178.20"),
                                      linuxAdapter("wlp2s0", false, "10.0.0.7")};
    // The function is asked directly and the dialog afterwards, so both must agree on the same
    // index.
    const int index = preselectedAdapter(adapters, QSettings().value(QStringLiteral("lastInterface")).toString());
    // value() gives an empty adapter for an index outside the list, such as -1, so a wrong result
    // fails the comparison instead of crashing.
    QCOMPARE(adapters.value(index).name, chosen);
    dialog = makeDialog(adapters, Platform::Linux);
    QCOMPARE(child<QComboBox>("Adapter_cb")->currentIndex(), index);
    clickContinue();
    QCOMPARE(emitted.value(0), QStringLiteral("adapterChosen ") + chosen);
}

void TestStartWindow::rangeDetection()
{
    dialog = makeDialog({loopback(), ethernet(), wlan()}, Platform::Windows);
    auto *list = child<QComboBox>("Adapter_cb");
    auto *box2 = child<QCheckBox>("ip2_cb");
    auto *box10 = child<QCheckBox>("ip10_cb");
    auto *box192 = child<QCheckBox>("ip192_cb");

    // The dialog starts on index 1, so this is a real change and refills table and boxes.
    list->setCurrentIndex(2);
    QCOMPARE(ipColumn(), QStringList({"10.192.168.172", "10.9.9.9", "2.3.4.5"}));
    QVERIFY(box10->isChecked());
    QVERIFY(box2->isChecked());
    // 10.192.168.172 is a 10.x address, not one of 192.168.172.x.
    QVERIFY(!box192->isChecked());
    // An adapter without a hardware address leaves the first column empty.
    QCOMPARE(child<QTableWidget>("Address_table")->item(0, 0)->text(), QString());

    // Fewer addresses: no rows left over from the previous adapter.
    list->setCurrentIndex(1);
    QCOMPARE(ipColumn(), QStringList({"172.16.0.5", "10.1.2.3", "fe80::1"}));
    QVERIFY(box10->isChecked());
    QVERIFY(!box2->isChecked());
    QVERIFY(!box192->isChecked());

    list->setCurrentIndex(0);
    QCOMPARE(ipColumn(), QStringList({"127.0.0.1", "::1"}));
    QVERIFY(!box10->isChecked());
}

void TestStartWindow::proposals()
{
    AdapterInfo a = ethernet();
    // With this single address outside the three ranges, the boxes start unchecked and each
    // setChecked(true) is a change.
    a.addresses = {entry("172.16.0.5", "255.255.0.0")};
    dialog = makeDialog({a}, Platform::Windows);
    auto *table = child<QTableWidget>("Address_table");

    child<QCheckBox>("ip2_cb")->setChecked(true);
    child<QCheckBox>("ip10_cb")->setChecked(true);
    child<QCheckBox>("ip192_cb")->setChecked(true);
    QCOMPARE(ipColumn(), QStringList({"172.16.0.5", "2.60.77.94", "10.60.77.94", "192.168.172.94"}));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("255.0.0.0"));
    QCOMPARE(table->item(2, 2)->text(), QStringLiteral("255.0.0.0"));
    QCOMPARE(table->item(3, 2)->text(), QStringLiteral("255.255.255.0"));
    QCOMPARE(table->item(3, 0)->text(), QStringLiteral("00:1A:2B:3C:4D:5E"));

    // Only the row of this range goes; the rows around it keep their order.
    child<QCheckBox>("ip10_cb")->setChecked(false);
    QCOMPARE(ipColumn(), QStringList({"172.16.0.5", "2.60.77.94", "192.168.172.94"}));

    // An adapter's own address is offered again instead of a proposal.
    dialog = makeDialog({ethernet()}, Platform::Windows);
    child<QCheckBox>("ip10_cb")->setChecked(false);
    QCOMPARE(ipColumn(), QStringList({"172.16.0.5", "fe80::1"}));
    // The address comes back at the end of the table and not in its old place.
    child<QCheckBox>("ip10_cb")->setChecked(true);
    QCOMPARE(ipColumn(), QStringList({"172.16.0.5", "fe80::1", "10.1.2.3"}));
}

void TestStartWindow::continueWithoutChangesRunsNothing()
{
    dialog = makeDialog({loopback(), ethernet()}, Platform::Windows);
    clickContinue();
    QVERIFY(runner.calls.isEmpty());
    // The choice is saved even when the user changed nothing, under the system name.
    QCOMPARE(QSettings().value(QStringLiteral("lastInterface")).toString(), QStringLiteral("enp3s0"));
    QCOMPARE(emitted, QStringList({"adapterChosen Ethernet 2", "accepted"}));
}

// A change of adapter alone touches no address. Windows still gets the command that allows static
// addresses beside DHCP, and Linux has no counterpart, so its list is empty.
void TestStartWindow::adapterChangeRunsCoexistenceOnly_data()
{
    QTest::addColumn<Platform>("platform");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("Windows") << Platform::Windows
                             << QStringList{"netsh interface ipv4 set interface interface=WLAN "
                                            "dhcpstaticipcoexistence=enabled"};
    QTest::newRow("Linux") << Platform::Linux << QStringList{};
}

void TestStartWindow::adapterChangeRunsCoexistenceOnly()
{
    QFETCH(Platform, platform);
    QFETCH(QStringList, commands);
    dialog = makeDialog({loopback(), ethernet(), wlan()}, platform);
    child<QComboBox>("Adapter_cb")->setCurrentIndex(2);
    clickContinue();
    QCOMPARE(runner.lines(), commands);
    QCOMPARE(QSettings().value(QStringLiteral("lastInterface")).toString(), QStringLiteral("wlp2s0"));
    QCOMPARE(emitted, QStringList({"adapterChosen WLAN", "accepted"}));
}

void TestStartWindow::rangeChangesGiveCommands_data()
{
    QTest::addColumn<Platform>("platform");
    QTest::addColumn<QStringList>("commands");
    QTest::newRow("Windows")
        << Platform::Windows
        << QStringList{
               "netsh interface ipv4 set interface interface=Ethernet 2 dhcpstaticipcoexistence=enabled",
               "netsh interface ipv4 delete address Ethernet 2 10.1.2.3 255.0.0.0",
               "netsh interface ipv4 add address Ethernet 2 2.60.77.94 255.0.0.0 2.60.77.254",
               "netsh interface ipv4 add address Ethernet 2 192.168.172.94 255.255.255.0 192.168.172.254"};
    QTest::newRow("Linux") << Platform::Linux
                           << QStringList{"ip address del 10.1.2.3/8 dev enp3s0",
                                          "ip address add 2.60.77.94/8 dev enp3s0",
                                          "ip address add 192.168.172.94/24 dev enp3s0"};
}

void TestStartWindow::rangeChangesGiveCommands()
{
    QFETCH(Platform, platform);
    QFETCH(QStringList, commands);
    dialog = makeDialog({ethernet()}, platform);
    child<QCheckBox>("ip10_cb")->setChecked(false);
    child<QCheckBox>("ip2_cb")->setChecked(true);
    child<QCheckBox>("ip192_cb")->setChecked(true);
    clickContinue();
    QCOMPARE(runner.lines(), commands);
    // The display name stays one argument.
    if (platform == Platform::Windows)
        QCOMPARE(runner.calls.at(1).arguments.at(4), QStringLiteral("Ethernet 2"));
    QCOMPARE(emitted, QStringList({"adapterChosen Ethernet 2", "accepted"}));
}

// Checking and unchecking leaves the address set as it was, so there is no add and no delete. The
// coexistence command still runs, unlike in continueWithoutChangesRunsNothing(), where no box was
// touched.
void TestStartWindow::proposalTakenBackDeletesNothing()
{
    dialog = makeDialog({ethernet()}, Platform::Windows);
    child<QCheckBox>("ip192_cb")->setChecked(true);
    child<QCheckBox>("ip192_cb")->setChecked(false);
    clickContinue();
    QCOMPARE(runner.lines(),
             QStringList{"netsh interface ipv4 set interface interface=Ethernet 2 "
                         "dhcpstaticipcoexistence=enabled"});
}

// The adapter was changed here, yet not even the coexistence command runs, because it concerns
// IPv4.
void TestStartWindow::adapterWithoutIPv4RunsNothing()
{
    dialog = makeDialog({ethernet(), ipv6Only()}, Platform::Windows);
    child<QComboBox>("Adapter_cb")->setCurrentIndex(1);
    clickContinue();
    QVERIFY(runner.calls.isEmpty());
    QCOMPARE(emitted, QStringList({"adapterChosen Tunnel", "accepted"}));
}

void TestStartWindow::noInterfaceAtAll()
{
    dialog = makeDialog({}, Platform::Windows);
    auto *list = child<QComboBox>("Adapter_cb");
    auto *next = child<QPushButton>("Continue_btn");
    QCOMPARE(list->count(), 0);
    QVERIFY(!list->placeholderText().isEmpty());
    QVERIFY(!next->isEnabled());
    QCOMPARE(child<QTableWidget>("Address_table")->rowCount(), 0);
    clickContinue();
    QVERIFY(emitted.isEmpty());
    QVERIFY(!QSettings().contains(QStringLiteral("lastInterface")));

    // Shown first, because a dialog that was never visible would pass the check after Abort
    // without proving anything.
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QTest::mouseClick(child<QPushButton>("Abort_btn"), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(emitted.isEmpty());
}

void TestStartWindow::linuxFailureIsReported()
{
    // A program that ran but ended with code 2 and wrote its reason to the error output.
    runner.next = CommandResult{true, true, 2, QByteArray(),
                                QByteArray("RTNETLINK answers: Operation not permitted")};
    dialog = makeDialog({ethernet()}, Platform::Linux);
    child<QCheckBox>("ip2_cb")->setChecked(true);

    QString boxText;
    // The message box blocks inside clickContinue() with an event loop of its own. The timer has
    // to be queued before the click, so that it fires in that loop and can reach the box.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box) {
            boxText = box->text();
            // Ends the box's loop; without it the click would never return.
            box->accept();
        }
    });
    clickContinue();
    QCOMPARE(runner.lines(), QStringList{"ip address add 2.60.77.94/8 dev enp3s0"});
    QVERIFY2(boxText.contains(QStringLiteral("Operation not permitted")), qPrintable(boxText));
    // A failed command is reported but does not hold up the start: the adapter is still announced
    // and the dialog accepted.
    QCOMPARE(emitted, QStringList({"adapterChosen Ethernet 2", "accepted"}));
}

QTEST_MAIN(TestStartWindow)
#include "test_startwindow.moc"
