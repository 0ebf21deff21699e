// The window's side of the poll cycle without a network: a device list
// filled by hand, refreshes run directly. Status icons, counts and title,
// the first-sighting line, the filters and the orders.

#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"

#include "model/devices/device.h"
#include "model/discovery/devicelist.h"
#include "model/devices/products.h"
#include "model/devices/promotion.h"
#include "model/devices/devicestatus.h"
#include "monitor/devicetree.h"

#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QSettings>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <memory>

using A = MainFrameAccess;
using Icon = DeviceStatus::Icon;

namespace {

struct Listed
{
    QString name;
    QString ip;
    QString product;
    QString location;
    int alive = 12;
};

Device *makeDevice(const Listed &s)
{
    auto *d = new Device;
    d->setShortname(s.name);
    d->setIP(s.ip);
    // A MAC per address: 2:0:<ip bytes> (placeholders keep "mac unknown").
    if (!s.ip.contains(QLatin1String("Added")))
        d->setMAC(QStringLiteral("2:0:") + QString(s.ip).replace(QLatin1Char('.'), QLatin1Char(':')));
    else
        d->setMAC(QStringLiteral("mac unknown"));
    d->setProduct_type(s.product);
    d->setLocation(s.location);
    d->setAlive_cnt(s.alive);
    return d;
}

QStringList topTexts(QTreeWidget *tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out.append(tree->topLevelItem(i)->text(0));
    return out;
}

QTreeWidgetItem *itemWithText(QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    return nullptr;
}

int shownIcon(QTreeWidgetItem *item)
{
    return item ? item->data(0, DeviceTree::StatusRole).toInt() : -1;
}

} // namespace

class TestMonitor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyList();
    void iconPerCounter_data();
    void iconPerCounter();
    void titleAndCounter();
    void newItemsFollowTheFilters();
    void similarAddressesKeepTheirItems();
    void promotedDeviceKeepsItem();
    void deviceFoundOnceAndEscaped();
    void typeFilter_data();
    void typeFilter();
    void locationFilter();
    void locationListCollectsOnce();
    void orders_data();
    void orders();
    void resortAfterCycle_data();
    void resortAfterCycle();
    void sharedMacs_data();
    void sharedMacs();
    void renamedItemFollowsAndIsRemoved();
    void addressOrderKeepsScrollAndCurrent();
    void batchedLogLinesAsSingleOnes_data();
    void batchedLogLinesAsSingleOnes();
    void logPaneFollowsNewestLine();

private:
    void fill(const QList<Listed> &listed)
    {
        QList<Device *> list;
        for (const Listed &s : listed)
            list.append(makeDevice(s));
        A::deviceList(*frame).setList(list);
    }
    Ui_MainFrame &ui() { return A::ui(*frame); }

    QTemporaryDir dir;
    // Declared before the window: it outlives it.
    FakeArtNetLink link;
    std::unique_ptr<MainFrame> frame;
};

void TestMonitor::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_monitor"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QSettings().setValue(QStringLiteral("showDevcount"), true);
}

void TestMonitor::init()
{
    frame = std::make_unique<MainFrame>(link, nullptr);
}

void TestMonitor::cleanup()
{
    frame.reset();
}

void TestMonitor::emptyList()
{
    frame->performRefresh();
    frame->performRefresh();
    QCOMPARE(ui().artpoll_lbl->text(), QStringLiteral("ArtPoll aktiv (Pakete gesendet: 2)"));
    QCOMPARE(frame->windowTitle(), QStringLiteral("Lumivark"));
    QCOMPARE(ui().devcnt_lbl->text(), QStringLiteral("Geräte: 0 Aktiv: 0"));
    QCOMPARE(ui().Device_tree->topLevelItemCount(), 0);
}

void TestMonitor::iconPerCounter_data()
{
    QTest::addColumn<int>("counter");
    QTest::addColumn<int>("icon");
    // 6 and above green, 2 to 5 yellow, exactly 1 red, 0 or less blue.
    const struct
    {
        int counter;
        Icon icon;
    } rows[] = {{-1, Icon::Blue}, {0, Icon::Blue},    {1, Icon::Red},    {2, Icon::Yellow}, {3, Icon::Yellow},
                {5, Icon::Yellow}, {6, Icon::Green}, {7, Icon::Green}, {11, Icon::Green}, {12, Icon::Green}};
    for (const auto &r : rows)
        QTest::addRow("%d", r.counter) << r.counter << int(r.icon);
}

void TestMonitor::iconPerCounter()
{
    QFETCH(int, counter);
    QFETCH(int, icon);
    fill({{"N", "10.0.0.1", "OemQuennic", "", counter}});
    frame->performRefresh();
    QTreeWidgetItem *item = itemWithText(ui().Device_tree, QStringLiteral("N 10.0.0.1"));
    QVERIFY(item);
    QCOMPARE(shownIcon(item), icon);
    QCOMPARE(item->childCount(), 1);
    QCOMPARE(item->child(0)->text(0), QStringLiteral("Portkonfiguration"));
}

void TestMonitor::titleAndCounter()
{
    fill({{"A", "10.0.0.1", "", "", 12}, {"B", "10.0.0.2", "", "", 2}, {"C", "10.0.0.3", "", "", 1},
          {"D", "10.0.0.4", "", "", 0}});
    // No cycle has addressed anything yet: nobody ages.
    frame->performRefresh();
    QCOMPARE(frame->windowTitle(), QStringLiteral("Lumivark (Geräte: 4, aktiv: 2)"));
    QCOMPARE(ui().devcnt_lbl->text(), QStringLiteral("Geräte: 4 Aktiv: 2"));
    QCOMPARE(ui().artpoll_lbl->text(), QStringLiteral("ArtPoll aktiv (Pakete gesendet: 1)"));
}

void TestMonitor::newItemsFollowTheFilters()
{
    ui().devtype_cb->setCurrentIndex(1); // Quennic
    fill({{"Q", "10.0.0.1", "OemQuennic", ""}, {"P", "10.0.0.2", "OemQuennicPsu", ""},
          {"S", "10.0.0.3", "OemSolvane", ""}});
    frame->performRefresh();
    QCOMPARE(topTexts(ui().Device_tree), QStringList{"Q 10.0.0.1"});
    // The hidden ones come with the filter, and the next cycle keeps them.
    ui().devtype_cb->setCurrentIndex(0);
    frame->performRefresh();
    QCOMPARE(ui().Device_tree->topLevelItemCount(), 3);
    // And a rebuild to a filter hides them, the next cycle does not add them back.
    ui().devtype_cb->setCurrentIndex(2);
    frame->performRefresh();
    QCOMPARE(topTexts(ui().Device_tree), QStringList{"P 10.0.0.2"});
}

void TestMonitor::similarAddressesKeepTheirItems()
{
    ui().sort_cb->setCurrentIndex(2);
    fill({{"N", "10.0.0.10", "", "", 12}, {"N", "10.0.0.1", "", "", 1}});
    frame->performRefresh();
    QTreeWidget *tree = ui().Device_tree;
    QCOMPARE(topTexts(tree), (QStringList{"N 10.0.0.1", "N 10.0.0.10"}));
    QCOMPARE(shownIcon(itemWithText(tree, "N 10.0.0.1")), int(DeviceStatus::Icon::Red));
    QCOMPARE(shownIcon(itemWithText(tree, "N 10.0.0.10")), int(DeviceStatus::Icon::Green));
    frame->performRefresh();
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(shownIcon(itemWithText(tree, "N 10.0.0.1")), int(DeviceStatus::Icon::Red));
}

void TestMonitor::promotedDeviceKeepsItem()
{
    fill({{"N", "10.0.0.1", "OemQuennic", "", 12}});
    frame->performRefresh();
    QTreeWidgetItem *item = ui().Device_tree->topLevelItem(0);
    DeviceList &list = A::deviceList(*frame);
    Device *old = list.getList().first();
    Device *promoted = nullptr;
    {
        auto locked = list.lock();
        promoted = promoteToQuennic(old);
        promoted->setAlive_cnt(3);
        QVERIFY(locked.replaceDevice(old, promoted));
    }
    frame->performRefresh();
    QCOMPARE(ui().Device_tree->topLevelItemCount(), 1);
    QCOMPARE(ui().Device_tree->topLevelItem(0), item);
    QCOMPARE(shownIcon(item), int(DeviceStatus::Icon::Yellow));
}

void TestMonitor::deviceFoundOnceAndEscaped()
{
    fill({{"<b>Node</b>", "192.168.1.10", "", ""}, {"Other", "192.168.1.1", "", ""}});
    frame->performRefresh();
    frame->performRefresh();
    const QStringList lines = ui().Log_textfield->toPlainText().split(QLatin1Char('\n'));
    auto count = [&](const QString &message) {
        return std::count_if(lines.cbegin(), lines.cend(), [&](const QString &l) { return l.endsWith(QStringLiteral(") ") + message); });
    };
    // Shown as text, not as markup.
    QCOMPARE(count(QStringLiteral("Gerät gefunden : <b>Node</b> mit IP: 192.168.1.10")), 1);
    // .1 is announced although its address occurs inside .10's line.
    QCOMPARE(count(QStringLiteral("Gerät gefunden : Other mit IP: 192.168.1.1")), 1);
    QCOMPARE(lines.size(), 2);
}

void TestMonitor::typeFilter_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("keine") << 0 << QStringList{"Q 10.0.0.1", "P 10.0.0.2", "R 10.0.0.3", "C 10.0.0.4", "S 10.0.0.5"};
    QTest::newRow("Quennic") << 1 << QStringList{"Q 10.0.0.1"};
    QTest::newRow("QuennicPSU") << 2 << QStringList{"P 10.0.0.2"};
    QTest::newRow("Dravin") << 3 << QStringList{};
    QTest::newRow("QuennicRM") << 4 << QStringList{"R 10.0.0.3"};
    QTest::newRow("Brontel") << 5 << QStringList{};
    QTest::newRow("Caldrix") << 6 << QStringList{"C 10.0.0.4"};
}

void TestMonitor::typeFilter()
{
    QFETCH(int, type);
    QFETCH(QStringList, shown);
    ui().sort_cb->setCurrentIndex(2);
    fill({{"Q", "10.0.0.1", "OemQuennic", ""}, {"P", "10.0.0.2", "OemQuennicPsu", ""},
          {"R", "10.0.0.3", "OemZunTrelvonet", ""}, {"C", "10.0.0.4", "OemQuvCaldrix", ""},
          {"S", "10.0.0.5", "OemSolvane", ""}});
    frame->performRefresh();
    ui().devtype_cb->setCurrentIndex(type);
    if (type == 0) // no change signal for the entry already chosen
        frame->performRefresh();
    QCOMPARE(topTexts(ui().Device_tree), shown);
    // The first item of the new order is current.
    QCOMPARE(ui().Device_tree->currentItem(), ui().Device_tree->topLevelItem(0));
    frame->performRefresh();
    QCOMPARE(topTexts(ui().Device_tree), shown);
}

void TestMonitor::locationFilter()
{
    ui().sort_cb->setCurrentIndex(2);
    fill({{"A", "10.0.0.1", "OemQuennic", "Saal"}, {"B", "10.0.0.2", "OemQuennic", "Saal links"},
          {"C", "10.0.0.3", "OemQuennicPsu", ""}, {"D", "10.0.0.4", "OemQuennic", "unbestimmt"}});
    frame->performRefresh();
    QComboBox *loc = ui().devlocation_cb;
    QMetaObject::invokeMethod(frame.get(), "on_devlocation_cb_highlighted", Q_ARG(int, 0));
    QCOMPARE(loc->count(), 4);
    loc->setCurrentIndex(loc->findText(QStringLiteral("Saal")));
    QCOMPARE(topTexts(ui().Device_tree), QStringList{"A 10.0.0.1"});
    loc->setCurrentIndex(1); // unbestimmt: no location set, or "unbestimmt"
    QCOMPARE(topTexts(ui().Device_tree), (QStringList{"C 10.0.0.3", "D 10.0.0.4"}));
    // Both filters together, and the cycle keeps to them.
    ui().devtype_cb->setCurrentIndex(1);
    QCOMPARE(topTexts(ui().Device_tree), QStringList{"D 10.0.0.4"});
    frame->performRefresh();
    QCOMPARE(topTexts(ui().Device_tree), QStringList{"D 10.0.0.4"});
    loc->setCurrentIndex(0);
    QCOMPARE(topTexts(ui().Device_tree), (QStringList{"A 10.0.0.1", "B 10.0.0.2", "D 10.0.0.4"}));
}

void TestMonitor::locationListCollectsOnce()
{
    fill({{"A", "10.0.0.1", "", "Saal"}, {"B", "10.0.0.2", "", ""}, {"C", "10.0.0.3", "", "Saal"},
          {"D", "10.0.0.4", "", "Foyer"}, {"E", "10.0.0.5", "", "unbestimmt"}});
    QComboBox *loc = ui().devlocation_cb;
    for (int i = 0; i < 3; ++i)
        QMetaObject::invokeMethod(frame.get(), "on_devlocation_cb_highlighted", Q_ARG(int, 0));
    QStringList entries;
    for (int i = 0; i < loc->count(); ++i)
        entries.append(loc->itemText(i));
    QCOMPARE(entries, (QStringList{"alle Orte", "unbestimmt", "Saal", "Foyer"}));
}

void TestMonitor::orders_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Name (alphabetisch)") << 0 << QStringList{"Quennic Added Device1", "a 10.0.0.9", "b 10.0.0.10", "c 9.1.1.1"};
    QTest::newRow("Name (invertiert)") << 1 << QStringList{"c 9.1.1.1", "b 10.0.0.10", "a 10.0.0.9", "Quennic Added Device1"};
    QTest::newRow("IP-Adresse (aufsteigend)") << 2 << QStringList{"Quennic Added Device1", "c 9.1.1.1", "a 10.0.0.9", "b 10.0.0.10"};
    QTest::newRow("IP-Adresse (absteigend)") << 3 << QStringList{"b 10.0.0.10", "a 10.0.0.9", "c 9.1.1.1", "Quennic Added Device1"};
    // Counters b 12, placeholder 0, a 3, c 12, from address order: descending,
    // the two 12s in reverse of their order before (c stood before b).
    QTest::newRow("Live-Status") << 4 << QStringList{"b 10.0.0.10", "c 9.1.1.1", "a 10.0.0.9", "Quennic Added Device1"};
}

void TestMonitor::orders()
{
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    ui().sort_cb->setCurrentIndex(2);
    fill({{"b", "10.0.0.10", "", "", 12}, {"Quennic", "Added Device1", "OemQuennic", "", 0},
          {"a", "10.0.0.9", "", "", 3}, {"c", "9.1.1.1", "", "", 12}});
    frame->performRefresh();
    // Back to insertion order, then the chosen order.
    ui().sort_cb->setCurrentIndex(order == 2 ? 3 : 2);
    ui().sort_cb->setCurrentIndex(order);
    QCOMPARE(topTexts(ui().Device_tree), expected);
    // The placeholder's item is green in the light style.
    QCOMPARE(itemWithText(ui().Device_tree, "Quennic Added Device1")->foreground(0).color(), QColor(5, 120, 45));
}

void TestMonitor::resortAfterCycle_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("resorted");
    QTest::newRow("0") << 0 << true;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("3") << 3 << true;
    QTest::newRow("4") << 4 << false;
}

void TestMonitor::resortAfterCycle()
{
    QFETCH(int, order);
    QFETCH(bool, resorted);
    fill({{"b", "10.0.0.2", "", "", 5}, {"a", "10.0.0.1", "", "", 7}});
    ui().sort_cb->setCurrentIndex(order == 2 ? 3 : 2);
    ui().sort_cb->setCurrentIndex(order);
    frame->performRefresh();
    QTreeWidget *tree = ui().Device_tree;
    // Upset the order by hand; only the resorting orders restore it.
    tree->setSortingEnabled(false);
    const QStringList before = topTexts(tree);
    QTreeWidgetItem *first = tree->takeTopLevelItem(0);
    tree->addTopLevelItem(first);
    const QStringList upset = topTexts(tree);
    QVERIFY(before != upset);
    frame->performRefresh();
    QCOMPARE(topTexts(tree), resorted ? before : upset);
}

// One item per MAC, except where a MAC tells nothing apart: two nodes that
// report no MAC (all zero, or none at all) are both shown, and so are
// configuration programs sharing their computer's MAC.
void TestMonitor::sharedMacs_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("devicetype");
    QTest::addColumn<QStringList>("shown");
    const QStringList both{"A 10.0.0.1", "B 10.0.0.2"};
    QTest::newRow("all-zero MAC") << "0:0:0:0:0:0" << "Art-Net <-> DMX device" << both;
    QTest::newRow("all-zero MAC, leading zeros") << "00:00:00:00:00:00" << "Art-Net <-> DMX device" << both;
    QTest::newRow("mac unknown") << "mac unknown" << "Art-Net <-> DMX device" << both;
    QTest::newRow("one device, two addresses") << "2:0:0:0:0:5" << "Art-Net <-> DMX device" << QStringList{"A 10.0.0.1"};
    QTest::newRow("tools on one computer") << "2:0:0:0:0:5" << "Configuration or diagnostic tool" << both;
}

void TestMonitor::sharedMacs()
{
    QFETCH(QString, mac);
    QFETCH(QString, devicetype);
    QFETCH(QStringList, shown);
    ui().sort_cb->setCurrentIndex(2);
    fill({{"A", "10.0.0.1", "", ""}, {"B", "10.0.0.2", "", ""}});
    {
        auto locked = A::deviceList(*frame).lock();
        for (Device *d : locked.devices()) {
            d->setMAC(mac);
            d->setDevicetype(devicetype);
        }
    }
    for (int i = 0; i < 3; ++i)
        frame->performRefresh();
    QCOMPARE(topTexts(ui().Device_tree), shown);
    // Both are listed and counted either way.
    QCOMPARE(frame->windowTitle(), QStringLiteral("Lumivark (Geräte: 2, aktiv: 2)"));
}

// A reply renames a device: its item follows at the next refresh, Delete
// then removes the device, and the device's next appearance gets an item
// again.
void TestMonitor::renamedItemFollowsAndIsRemoved()
{
    ui().sort_cb->setCurrentIndex(2);
    fill({{"Old", "10.0.0.1", "OemQuennic", ""}, {"Other", "10.0.0.2", "", ""}});
    frame->performRefresh();
    QTreeWidget *tree = ui().Device_tree;
    QCOMPARE(topTexts(tree), (QStringList{"Old 10.0.0.1", "Other 10.0.0.2"}));
    {
        auto locked = A::deviceList(*frame).lock();
        locked.devices().first()->setShortname(QStringLiteral("New"));
    }
    frame->performRefresh();
    QCOMPARE(topTexts(tree), (QStringList{"New 10.0.0.1", "Other 10.0.0.2"}));
    QCOMPARE(itemWithText(tree, "New 10.0.0.1")->childCount(), 1);

    tree->setCurrentItem(itemWithText(tree, "New 10.0.0.1"));
    frame->removeEntry();
    QCOMPARE(topTexts(tree), QStringList{"Other 10.0.0.2"});
    {
        auto locked = A::deviceList(*frame).lock();
        QCOMPARE(locked.devices().size(), 1);
        QCOMPARE(locked.devices().first()->getShortname(), QStringLiteral("Other"));
    }
    QVERIFY(ui().Log_textfield->toPlainText().contains(QStringLiteral("Eintrag entfernt : New 10.0.0.1")));

    // Discovered again.
    A::deviceList(*frame).lock().append(makeDevice({"New", "10.0.0.1", "OemQuennic", ""}));
    frame->performRefresh();
    QCOMPARE(topTexts(tree), (QStringList{"New 10.0.0.1", "Other 10.0.0.2"}));

    // An address change moves the item's identity too.
    {
        auto locked = A::deviceList(*frame).lock();
        Device *d = locked.find(DeviceKey{"10.0.0.1", "2:0:10:0:0:1"});
        QVERIFY(d);
        d->setTree_label(d->treeKey());
        d->setIP(QStringLiteral("10.0.0.7"));
    }
    frame->performRefresh();
    QCOMPARE(topTexts(tree), (QStringList{"Other 10.0.0.2", "New 10.0.0.7"}));
    QCOMPARE(DeviceTree::listedKey(A::deviceList(*frame).lock(), itemWithText(tree, "New 10.0.0.7")), (DeviceKey{"10.0.0.7", "2:0:10:0:0:1"}));
    tree->setCurrentItem(itemWithText(tree, "New 10.0.0.7"));
    frame->removeEntry();
    QCOMPARE(A::deviceList(*frame).getList().size(), 1);
}

// Address order resorts after every cycle; an order that did not change
// leaves the view where the user scrolled it, with the same current item.
void TestMonitor::addressOrderKeepsScrollAndCurrent()
{
    // .25 stays free for the device added below: its MAC follows from its
    // address, so a listed .25 would be the same device.
    QList<Listed> listed;
    for (int i = 60; i >= 1; --i)
        if (i != 25)
            listed.append({QStringLiteral("N%1").arg(i), QStringLiteral("10.0.0.%1").arg(i), "OemQuennic", ""});
    fill(listed);
    frame->resize(900, 500);
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    ui().sort_cb->setCurrentIndex(2);
    frame->performRefresh();
    QTreeWidget *tree = ui().Device_tree;
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("N1 10.0.0.1"));
    QScrollBar *scroll = tree->verticalScrollBar();
    QVERIFY(scroll->maximum() > 20);
    // The current item scrolled out of view, as a user reads further down.
    QTreeWidgetItem *current = itemWithText(tree, "N3 10.0.0.3");
    tree->setCurrentItem(current);
    scroll->setValue(scroll->maximum() / 2);
    QVERIFY(!tree->viewport()->rect().intersects(tree->visualItemRect(current)));
    const int position = scroll->value();
    QVERIFY(position > 0);
    for (int i = 0; i < 10; ++i) {
        frame->performRefresh();
        QCoreApplication::processEvents();
        QCOMPARE(scroll->value(), position);
        QCOMPARE(tree->currentItem(), current);
    }
    // A new device that sorts in between reorders, still without moving the
    // view or the current item.
    A::deviceList(*frame).lock().append(makeDevice({"M", "10.0.0.25", "", ""}));
    frame->performRefresh();
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("N2 10.0.0.2"));
    QCOMPARE(itemWithText(tree, "M 10.0.0.25"), tree->topLevelItem(24));
    QCOMPARE(scroll->value(), position);
    QCOMPARE(tree->currentItem(), current);
}

// The lines of one refresh go to the pane in one change; the pane must end
// up as if they had been appended one by one.
void TestMonitor::batchedLogLinesAsSingleOnes_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("lines");
    const QStringList lines{"Gerät gefunden : <b>A</b> & B mit IP: 10.0.0.1", "Gerät gefunden : C mit IP: 10.0.0.2",
                            "Gerät gefunden :  mit IP: 10.0.0.3"};
    QTest::newRow("empty pane") << QStringList{} << lines;
    QTest::newRow("after other lines") << QStringList{"Polling beendet.", "x < y"} << lines;
    QTest::newRow("one line") << QStringList{"first"} << QStringList{"only"};
    QTest::newRow("none") << QStringList{"first"} << QStringList{};
}

void TestMonitor::batchedLogLinesAsSingleOnes()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, lines);
    MainFrame single(link, nullptr);
    for (const QString &l : before + lines)
        A::appendLogLine(single, l);
    for (const QString &l : before)
        A::appendLogLine(*frame, l);
    A::appendLogLines(*frame, lines);

    QTextDocument *expected = A::ui(single).Log_textfield->document();
    QTextDocument *got = ui().Log_textfield->document();
    QCOMPARE(got->blockCount(), expected->blockCount());
    static const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    QTextBlock e = expected->begin();
    for (QTextBlock g = got->begin(); g.isValid(); g = g.next(), e = e.next()) {
        QCOMPARE(QString(g.text()).replace(time, "T"), QString(e.text()).replace(time, "T"));
        QCOMPARE(QTextCursor(g).charFormat().foreground(), QTextCursor(e).charFormat().foreground());
    }
    QCOMPARE(QString(got->toPlainText()).replace(time, "T"), QString(expected->toPlainText()).replace(time, "T"));
}

// The log pane shows its newest line as lines come, also after it was
// filled behind the other tab, unless the user scrolled up to read; back at
// the end it follows again.
void TestMonitor::logPaneFollowsNewestLine()
{
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    QTabWidget *tabs = ui().MultiTabWidget;
    QPlainTextEdit *pane = ui().Log_textfield;
    QScrollBar *bar = pane->verticalScrollBar();
    const auto chooseTab = [tabs](QWidget *page) {
        QTabBar *bar = tabs->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tabs->indexOf(page)).center());
        QCOMPARE(tabs->currentWidget(), page);
    };
    // The newest line is the one at the pane's foot.
    const auto lastShown = [pane] {
        return pane->cursorForPosition(QPoint(4, pane->viewport()->height() - 4)).block().text();
    };
    // As the program starts: the RDMnet tab shown while the first refreshes
    // write their lines, single and in batches; the log then chosen shows
    // the newest.
    chooseTab(ui().tab_rdmnet);
    for (int i = 0; i < 20; ++i) {
        A::appendLogLines(*frame, {QStringLiteral("start batch %1 a").arg(i), QStringLiteral("start batch %1 b").arg(i)});
        A::appendLogLine(*frame, QStringLiteral("start %1").arg(i));
    }
    A::appendLogLines(*frame, {QStringLiteral("start last a"), QStringLiteral("start last b")});
    chooseTab(ui().tab_log);
    QTRY_VERIFY2(lastShown().endsWith(QStringLiteral("start last b")), qPrintable(lastShown()));
    QCOMPARE(bar->value(), bar->maximum());
    // The log shown: single lines and a refresh's batch come into view.
    for (int i = 0; i < 60; ++i)
        A::appendLogLine(*frame, QStringLiteral("first %1").arg(i));
    QTRY_VERIFY2(lastShown().endsWith(QStringLiteral("first 59")), qPrintable(lastShown()));
    A::appendLogLines(*frame, {QStringLiteral("batch a"), QStringLiteral("batch b"), QStringLiteral("batch c")});
    QTRY_VERIFY2(lastShown().endsWith(QStringLiteral("batch c")), qPrintable(lastShown()));

    // Written while the other tab is shown: the log shows the newest line
    // when it is chosen again.
    chooseTab(ui().tab_rdmnet);
    for (int i = 0; i < 30; ++i)
        A::appendLogLine(*frame, QStringLiteral("hidden %1").arg(i));
    A::appendLogLines(*frame, {QStringLiteral("hidden batch a"), QStringLiteral("hidden batch b")});
    chooseTab(ui().tab_log);
    QTRY_VERIFY2(lastShown().endsWith(QStringLiteral("hidden batch b")), qPrintable(lastShown()));
    QCOMPARE(bar->value(), bar->maximum());

    // Scrolled up to read: new lines leave the pane where the user put it.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    const int reading = bar->value();
    QVERIFY(reading < bar->maximum());
    const QString read = lastShown();
    for (int i = 0; i < 10; ++i)
        A::appendLogLine(*frame, QStringLiteral("later %1").arg(i));
    A::appendLogLines(*frame, {QStringLiteral("later batch a"), QStringLiteral("later batch b")});
    QApplication::processEvents();
    QCOMPARE(bar->value(), reading);
    QCOMPARE(lastShown(), read);

    // Back at the end: it follows again.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    A::appendLogLine(*frame, QStringLiteral("newest"));
    QTRY_VERIFY2(lastShown().endsWith(QStringLiteral("newest")), qPrintable(lastShown()));
}

QTEST_MAIN(TestMonitor)
#include "test_monitor.moc"
