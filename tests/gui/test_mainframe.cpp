// The main window frame: what it takes from the settings, its menus and
// shortcuts, the navigation that needs no polling, and closing.

#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"  // named here so that the form header is generated for this test

#include "app/core/language.h"
#include "app/startup.h"
#include "app/startwindow.h"

#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"

#include <QtTest>

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalMapper>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTranslator>
#include <QTreeWidget>

#include <atomic>
#include <memory>

using A = MainFrameAccess;

namespace {

// One device entry of the tree: its text and, when not empty, the text of
// its port or buffer entry.
struct Entry
{
    QString text;
    QString child;
};

// "Q1 2.0.0.1|Portkonfiguration; Other 2.0.0.2" -> entries.
QList<Entry> parseTree(const QString &spec)
{
    // Text before the first bar becomes the entry, text after it the child. value() gives an empty
    // string past the end of the list, so a part without a bar, such as the S device in many
    // specs, gets an empty child and fillTree makes no sub-item for it. Blanks after a semicolon
    // are trimmed, so a spec can be wrapped over several source lines.
    QList<Entry> entries;
    for (const QString &part : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList fields = part.trimmed().split(QLatin1Char('|'));
        entries.append({fields.value(0), fields.value(1)});
    }
    return entries;
}

// Items are appended to whatever the tree already holds, and the tree owns them from their
// construction on. With sorting left on, the tree could reorder the items, and index-based access
// such as topLevelItem(1) would no longer match the spec.
void fillTree(QTreeWidget *tree, const QList<Entry> &entries)
{
    // Insertion order is the order the tests talk about.
    tree->setSortingEnabled(false);
    for (const Entry &e : entries) {
        auto *item = new QTreeWidgetItem(tree, {e.text});
        // A port or buffer entry as the tree makes it; any other child is
        // a plain item.
        if (e.child == QLatin1String("Portkonfiguration"))
            DeviceTree::addEntry(item, ProductTable::TreeEntry::Ports);
        else if (e.child == QLatin1String("Pufferkonfiguration"))
            DeviceTree::addEntry(item, ProductTable::TreeEntry::Buffers);
        else if (!e.child.isEmpty())
            new QTreeWidgetItem(item, {e.child});
    }
    tree->expandAll();
}

// The text of the current item, with its parent's for an entry.
QString currentPath(QTreeWidget *tree)
{
    // Returns a null string when nothing is current. QString treats null and empty as equal, so
    // rows with an empty expected path match it.
    QTreeWidgetItem *item = tree->currentItem();
    if (!item)
        return {};
    if (item->parent())
        return item->parent()->text(0) + QLatin1Char('/') + item->text(0);
    return item->text(0);
}

// Inverse of currentPath: "X" finds a top-level item, "X/Portkonfiguration" its child. With equal
// texts the first match in tree order wins, and a missing path gives nullptr. Slashes inside an
// item's text would be taken as the separator, so the specs have to do without them.
QTreeWidgetItem *findPath(QTreeWidget *tree, const QString &path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        if (item->text(0) != parts[0])
            continue;
        // One part means the device item itself is wanted, even if it has children.
        if (parts.size() == 1)
            return item;
        for (int c = 0; c < item->childCount(); ++c)
            if (item->child(c)->text(0) == parts[1])
                return item->child(c);
    }
    return nullptr;
}

// A poll thread as the polling code runs it: every finish starts the next
// cycle; a cycle takes cycleMs unless its interruption is requested.
class FakePollThread : public QThread
{
public:
    // cycleMs is the longest a cycle may last, in milliseconds. Tests that want to see an
    // interruption pass 60000, far beyond their own time limits.
    explicit FakePollThread(int cycleMs) : cycleMs(cycleMs)
    {
        // The thread object lives in the thread that created it, so this restart is queued there
        // and runs when that thread's event loop turns. A test that wants to prove that no restart
        // happens therefore has to spin the loop for a while after the thread has finished.
        connect(this, &QThread::finished, this, [this] { start(); });
    }
    // Counts the cycles begun. The worker thread writes it while the test thread reads it, hence
    // the atomic.
    std::atomic<int> cycles{0};

protected:
    void run() override
    {
        // Counted on entry, so a value of at least 1 tells the test that run() is active and that
        // an interruption request will be seen.
        ++cycles;
        // The wait is cut into steps of 5 ms, and the interruption flag is looked at between them.
        // A cycle of 60000 ms thus ends within a few milliseconds of the request instead of after
        // a minute.
        QDeadlineTimer end(cycleMs);
        while (!end.hasExpired() && !isInterruptionRequested())
            msleep(5);
    }

private:
    // Set by the constructor and only read afterwards, so run() can use it without locking.
    int cycleMs;
};

// "Q1|2.0.0.1|aa:01; ..." -> devices (short name, IP, MAC), each a
// product the property dialog can load.
QList<Device *> makeDevices(const QString &spec)
{
    // The devices are created with plain new and handed back without an owner; the tests pass them
    // straight on to the frame's device list through setList. Missing fields become empty strings,
    // except for the MAC.
    QList<Device *> devices;
    for (const QString &part : spec.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList f = part.trimmed().split(QLatin1Char('|'));
        auto *d = new Device;
        d->setShortname(f.value(0));
        d->setIP(f.value(1));
        // The default applies when the third field is absent, as for the hand-added placeholder
        // entries, whose second field is a text such as "Added Device1" instead of an address.
        d->setMAC(f.value(2, QStringLiteral("mac unknown")));
        d->setProduct_type(QStringLiteral("OemQuvQuennic"));
        d->setDevicetype(QStringLiteral("Art-Net <-> DMX device"));
        devices.append(d);
    }
    return devices;
}

// Gives every top-level item the identity of the first listed device at
// its address, as the refresh does when it makes the item; items of no
// listed device stay without one.
void tieKeys(QTreeWidget *tree, DeviceList &list)
{
    // The lock is held over both loops, because the device pointers and the rows built from them
    // are read from the list throughout.
    auto locked = list.lock();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = tree->topLevelItem(i);
        const QString text = item->text(0);
        for (const Device *d : locked.devices()) {
            // The text ends in the whole address ("Node 10.0.0.1" never
            // matches 10.0.0.10).
            if (text == d->getIP() || text.endsWith(QLatin1Char(' ') + d->getIP())) {
                // Tied as the refresh ties an item; the text the test gave stays.
                DeviceRow row = DeviceRow::of(locked, *d);
                row.treeKey = item->text(0);
                DeviceTree::of(tree)->tie(item, row);
                // The first listed device wins. In the row with two devices of equal text, the
                // item is tied to the one with MAC aa:01, so removing the item has to leave the
                // one with aa:09 in the list.
                break;
            }
        }
    }
}

// Copies the addresses in list order while holding the lock, so the result can be compared after
// the lock is gone. For a placeholder the "address" is its text, such as "Added Device1".
QStringList listedIPs(DeviceList &list)
{
    QStringList ips;
    auto locked = list.lock();
    for (const Device *d : locked.devices())
        ips << d->getIP();
    return ips;
}

// Texts of the device items in tree order; port and buffer entries are left out.
QStringList topLevelTexts(QTreeWidget *tree)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(0);
    return texts;
}

// Counts occurrences of the text, not lines: two hits in one line count as two. Reading plain text
// drops the font markup that the log prefix carries.
int logLines(MainFrame &f, const QString &text)
{
    const QString log = A::ui(f).Log_textfield->toPlainText();
    return int(log.count(text));
}

// What a mapper hands to the dialog when the dialog asks it.
QObject *mappedFor(QSignalMapper *mapper, QObject *dialog)
{
    // Stays nullptr if the mapper has no mapping for the dialog, since no signal is emitted then.
    // Mapper and caller live in the same thread, so the lambda runs inside map() and the result is
    // set when map() returns.
    QObject *result = nullptr;
    const auto c = QObject::connect(mapper, &QSignalMapper::mappedObject, mapper, [&](QObject *o) { result = o; });
    mapper->map(dialog);
    // The lambda holds a reference to the local result, so the connection must not outlive this
    // function. It would also run again on the next query of the same mapper.
    QObject::disconnect(c);
    return result;
}

// Answers each command with a default-made result and starts no process, so the start dialog can
// be driven without touching the network settings of the machine that runs the test.
class NoRunner : public CommandRunner
{
public:
    CommandResult run(const QString &, const QStringList &, int) override { return {}; }
};

} // namespace

// Qt Test calls the private slots itself: initTestCase once at the start, init before each test
// run, and a function ending in _data to fill the rows for the test of the same name. The tests
// build their own MainFrame and link, so the settings store is the main state that could pass from
// one test to the next, and init empties it.
class TestMainFrame : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void settingsIntoMembers_data();
    void settingsIntoMembers();
    void treeFontSize_data();
    void treeFontSize();
    void formStateAfterConstruction();
    void noSlotNameWithoutWidget();
    void helpMenu();
    void menuEntriesEnabled_data();
    void menuEntriesEnabled();
    void shortcutsBound_data();
    void shortcutsBound();
    void shortcutKeysWorkAnywhere_data();
    void shortcutKeysWorkAnywhere();
    void portconfNavigation_data();
    void portconfNavigation();
    void deviceNavigation_data();
    void deviceNavigation();
    void removeEntry_data();
    void removeEntry();
    void removeEntryUpdatesPending();
    void deleteList();
    void stepsRemapOpenPropertyDialog();
    void stepsWithoutMappers();
    void baseInfoDoubleClick_data();
    void baseInfoDoubleClick();
    void adapterChosenStoresName();
    void startDialogLeadsToMainFrame();
    void retranslateDynamicTexts();
    void closeWithoutPolling();
    void closeEndsPolling();
    void closeClosesHelpPopup();
    void destructionEndsPolling();

private:
    // Holds the settings files of the run. As a member it lives as long as the test object, so the
    // directory outlasts the frames that write into it and is removed at the end.
    QTemporaryDir dir;
};

void TestMainFrame::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip all test functions, so none runs without its
    // own settings directory.
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // A QSettings object made without arguments finds its store through these two names, so they
    // have to be set before the first one is created.
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_mainframe"));
    // setPath affects only QSettings objects created later, which is why it stands here and not in
    // a test. Both formats are redirected so that either way of opening the settings for this user
    // is covered.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestMainFrame::init()
{
    // Runs before each data row too, not just before each test function. Without it a value stored
    // by one row, or written by the frame itself such as disableRevisionCheck, would still be
    // there for the next row and the "unset" cases would mean nothing.
    QSettings().clear();
}

void TestMainFrame::settingsIntoMembers_data()
{
    // The map holds the settings keys to write before the frame is made; the other columns are
    // what the frame must then report. An empty map stands for a first start, with the flags off
    // and the language "ger".
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<bool>("replyCheck");
    QTest::addColumn<bool>("deviceCount");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("compare");
    QTest::addColumn<QString>("language");

    QTest::newRow("first start") << QVariantMap{} << false << false << false << false << "ger";
    QTest::newRow("all on, English")
        << QVariantMap{{"enableReplyCheck", true}, {"showDevcount", true}, {"enableDarkmode", true},
                       {"comparemode", true}, {"language", "eng"}}
        << true << true << true << true << "eng";
    // This row and the next three switch on one flag at a time, so a key read into the wrong
    // member shows up as two mismatches.
    QTest::newRow("reply check only") << QVariantMap{{"enableReplyCheck", true}} << true << false << false
                                      << false << "ger";
    QTest::newRow("device count only") << QVariantMap{{"showDevcount", true}} << false << true << false
                                       << false << "ger";
    QTest::newRow("dark only") << QVariantMap{{"enableDarkmode", true}} << false << false << true << false
                               << "ger";
    QTest::newRow("compare only") << QVariantMap{{"comparemode", true}} << false << false << false << true
                                  << "ger";
    // An unlisted language code is expected back unchanged instead of being replaced by a default;
    // the next row shows the same for a different spelling of a known one.
    QTest::newRow("other language kept") << QVariantMap{{"language", "fra"}} << false << false << false
                                         << false << "fra";
    QTest::newRow("eng in capitals kept") << QVariantMap{{"language", "ENG"}} << false << false << false
                                          << false << "ENG";
    // Settings files may hold flags as text. QVariant turns "true" into true and "false" into
    // false, so a text that is merely not empty does not count as on.
    QTest::newRow("flags stored as text") << QVariantMap{{"enableReplyCheck", "true"}, {"showDevcount", "false"}}
                                          << true << false << false << false << "ger";
    // No expected column changes here: the stored true has to be overwritten by the constructor,
    // which the test body checks on the settings store after each row.
    QTest::newRow("revision check stored off") << QVariantMap{{"disableRevisionCheck", true}} << false << false
                                               << false << false << "ger";
}

void TestMainFrame::settingsIntoMembers()
{
    QFETCH(QVariantMap, stored);
    QFETCH(bool, replyCheck);
    QFETCH(bool, deviceCount);
    QFETCH(bool, dark);
    QFETCH(bool, compare);
    QFETCH(QString, language);
    {
        // The block ends the QSettings object before the frame is built, so its destructor has
        // written the values by the time the constructor reads them.
        QSettings settings;
        for (auto it = stored.cbegin(); it != stored.cend(); ++it)
            settings.setValue(it.key(), it.value());
    }

    // Translator and link are declared before the frame and so are destroyed after it. The frame
    // keeps the translator pointer, as the first comparison shows, and is given the link by
    // reference.
    QTranslator translator;
    FakeArtNetLink link;
    MainFrame frame(link, &translator);
    Ui_MainFrame &ui = A::ui(frame);

    QCOMPARE(A::translator(frame), &translator);
    QCOMPARE(frame.session().compare().replyCheck(), replyCheck);
    QCOMPARE(A::showDeviceCount(frame), deviceCount);
    QCOMPARE(A::darkMode(frame), dark);
    QCOMPARE(frame.session().compare().isOn(), compare);
    QCOMPARE(A::language(frame), language);
    QCOMPARE(A::sacnUniverse(frame), 1);
    QVERIFY(!A::pollingPaused(frame));
    QVERIFY(!A::propertyDialogOpen(frame));
    // Building the frame starts no polling; there is no thread until polling begins or a test
    // adopts one.
    QVERIFY(A::pollThread(frame) == nullptr);

    // The revision check is on after every start.
    QSettings settings;
    // A missing key would also read as false, because an invalid QVariant converts to false. This
    // check makes sure that the value was really written.
    QVERIFY(settings.contains(QStringLiteral("disableRevisionCheck")));
    QCOMPARE(settings.value(QStringLiteral("disableRevisionCheck")).toBool(), false);

    // The frame is not shown here, so isVisible() would be false for the label in both cases.
    // isHidden() tells whether the label itself was hidden.
    QCOMPARE(ui.devcnt_lbl->isHidden(), !deviceCount);

    if (dark) {
        QCOMPARE(A::logPrefix(frame), QStringLiteral("<font color=white>("));
        QVERIFY(frame.styleSheet().contains(QLatin1String("QMainWindow")));
    } else {
        QCOMPARE(A::logPrefix(frame), QStringLiteral("<font color=black>("));
        // The light look is the absence of a style sheet, not a second one.
        QVERIFY(frame.styleSheet().isEmpty());
    }

    if (compare) {
        // Compare mode needs a second, narrow column beside the device text; without it the tree
        // keeps a single column.
        QCOMPARE(ui.Device_tree->columnCount(), 2);
        QCOMPARE(ui.Device_tree->columnWidth(0), 460);
        QCOMPARE(ui.Device_tree->columnWidth(1), 12);
        // A click on an item reaches the conflict slot.
        QVERIFY(QObject::disconnect(ui.Device_tree, &QTreeWidget::itemClicked, &frame,
                                    &MainFrame::resolveDisparity));
    } else {
        // disconnect() returns true only if such a connection existed, so its result serves as a
        // probe. The probe removes the connection it finds, which is why it comes last, when the
        // frame is no longer needed in working order.
        QCOMPARE(ui.Device_tree->columnCount(), 1);
        QVERIFY(!QObject::disconnect(ui.Device_tree, &QTreeWidget::itemClicked, &frame,
                                     &MainFrame::resolveDisparity));
    }
}

void TestMainFrame::treeFontSize_data()
{
    // A QVariant column lets a row say "nothing stored" with an invalid value, which is different
    // from a stored 0.
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("pointSize");

    QTest::newRow("unset") << QVariant() << 11;
    QTest::newRow("20") << QVariant(20) << 20;
    // The rows expect 4 and 36 to be kept as they are, while 0, -3 and 99 give the default of 11.
    // A text counts by its number: "14" gives 14, and "big", which is no number, gives 11.
    QTest::newRow("smallest") << QVariant(4) << 4;
    QTest::newRow("largest") << QVariant(36) << 36;
    QTest::newRow("text number") << QVariant("14") << 14;
    QTest::newRow("zero") << QVariant(0) << 11;
    QTest::newRow("too large") << QVariant(99) << 11;
    QTest::newRow("negative") << QVariant(-3) << 11;
    QTest::newRow("not a number") << QVariant("big") << 11;
}

void TestMainFrame::treeFontSize()
{
    QFETCH(QVariant, stored);
    QFETCH(int, pointSize);
    // For the invalid value nothing is written, so the frame meets a store without the key.
    if (stored.isValid())
        QSettings().setValue(QStringLiteral("ListFontSize"), stored);

    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    const QFont font = A::ui(frame).Device_tree->font();
    // family() returns the requested name and not the font the system picked, so the comparison
    // also holds on a machine without Arial.
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QCOMPARE(font.pointSize(), pointSize);
    QVERIFY(!font.bold());
    QVERIFY(!font.italic());
}

void TestMainFrame::formStateAfterConstruction()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Ui_MainFrame &ui = A::ui(frame);
    QCOMPARE(frame.objectName(), QStringLiteral("MainFrame"));
    QCOMPARE(frame.windowTitle(), QStringLiteral("Lumivark"));
    QVERIFY(!frame.isVisible());
    // As the window is not shown, these checks look at the hidden flag of the single widgets. The
    // pending-change label and its two buttons start hidden and appear once a change is pending.
    QVERIFY(ui.Changes_lbl->isHidden());
    QVERIFY(ui.Update_btn->isHidden());
    QVERIFY(ui.Discard_btn->isHidden());
    QVERIFY(ui.Cues_btn->isHidden());
    QVERIFY(!ui.Dev_graphic->isHidden());
    QCOMPARE(ui.functionalbutton_layout->alignment(), Qt::AlignTop);
    // Custom menus, requested through ShowContextMenu; nothing else.
    QCOMPARE(ui.Device_tree->contextMenuPolicy(), Qt::CustomContextMenu);
    QCOMPARE(ui.DynamicScreen->currentIndex(), 0);
    // Tab 1 is in front at the start. A test that needs a widget on tab 0 has to switch there
    // first, as shortcutKeysWorkAnywhere does for the RDM table.
    QCOMPARE(ui.MultiTabWidget->currentIndex(), 1);
    QCOMPARE(ui.sort_cb->currentIndex(), 1);
}

void TestMainFrame::noSlotNameWithoutWidget()
{
    // Every on_ slot finds its widget when the form connects them by name.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("connectSlotsByName")));
    // The connecting by name happens while the frame is constructed, so the rule that turns its
    // warnings into failures has to be in place before this point.
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    // Merely confirms that the form was set up; the verdict of this test comes from the warning
    // rule above.
    QVERIFY(A::ui(frame).centralwidget);
}

void TestMainFrame::helpMenu()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    const QList<QAction *> bar = A::ui(frame).menubar->actions();
    // The position in the bar is part of what is checked: the help menu has to be the fourth,
    // after the three menus of the form.
    QCOMPARE(bar.size(), 4);
    QCOMPARE(bar[0]->menu(), A::ui(frame).menuFile);
    QCOMPARE(bar[1]->menu(), A::ui(frame).menuDev);
    QCOMPARE(bar[2]->menu(), A::ui(frame).menuExtras);
    QMenu *help = bar[3]->menu();
    QVERIFY(help);
    // The texts in the source are German. With no translator installed they appear as they are;
    // retranslateDynamicTexts covers the English ones.
    QCOMPARE(help->title(), QStringLiteral("Hilfe"));
    // As a child of the menu bar, the menu is destroyed with it and needs no owner of its own.
    QCOMPARE(help->parent(), A::ui(frame).menubar);

    const QList<QAction *> actions = help->actions();
    QCOMPARE(actions.size(), 3);
    QCOMPARE(actions[0]->text(), QStringLiteral("Über"));
    QCOMPARE(actions[1]->text(), QStringLiteral("Kontexthilfe"));
    QCOMPARE(actions[2]->text(), QStringLiteral("Auf Update überprüfen"));
    QCOMPARE(actions[1]->shortcut(), QKeySequence(Qt::Key_F1));
    QVERIFY(actions[1]->isShortcutVisibleInContextMenu());
    QVERIFY(actions[0]->shortcut().isEmpty());
    QVERIFY(actions[2]->shortcut().isEmpty());
    // The entries belong to the menu, so they too go when it is destroyed.
    for (QAction *a : actions)
        QCOMPARE(a->parent(), help);

    // Each reaches its slot.
    QVERIFY(QObject::disconnect(actions[0], &QAction::triggered, &frame, &MainFrame::showAbout));
    // A true result means that the connection existed until now; clicking the entry instead would
    // open the real windows or start the real check.
    QVERIFY(QObject::disconnect(actions[1], &QAction::triggered, &frame, &MainFrame::switchHelpMode));
    QVERIFY(QObject::disconnect(actions[2], &QAction::triggered, &frame, &MainFrame::checkVersion));
}

void TestMainFrame::menuEntriesEnabled_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("enabled");

    // Every menu entry has its function in this build.
    const char *working[] = {"shortcutPreviousPortconf", "shortcutNextPortconf", "shortcutNextEntry",
                             "shortcutPreviousEntry",    "shortcutRemoveEntry",  "actionDeleteList",
                             "actionprogramconfig",      "actionAbout",          "actionContextHelp",
                             "actionphantommode",
                             "actionsendACN",            "actionreceiveACN",     "actionmultifirmware",
                             "actionsavelist",           "actionloadlist",       "actioncompareview",
                             "actionQuennic_1",          "actionQuennic_2",      "actionQuennicPSU_1",
                             "actionQuennicPSU_2",       "actionDravin_2",       "actionDravin_3",
                             "actionDravin_WM",          "actionQuennicRM",      "actionBrontel_1",
                             "actionBrontel_2",          "actionCaldrix"};
    // The object name doubles as the row's tag, so a failure names the menu entry directly.
    for (const char *name : working)
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // No update tool beside the test program.
    QTest::newRow("actionCheckUpdate") << QStringLiteral("actionCheckUpdate") << false;
}

void TestMainFrame::menuEntriesEnabled()
{
    QFETCH(QString, action);
    QFETCH(bool, enabled);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    // Looked up by object name at any depth below the frame. A renamed or missing action gives
    // nullptr, which the next line turns into a readable failure instead of a crash.
    QAction *a = frame.findChild<QAction *>(action);
    QVERIFY(a);
    QCOMPARE(a->isEnabled(), enabled);
    // The menus themselves stay reachable.
    QVERIFY(A::ui(frame).menuFile->isEnabled());
    QVERIFY(A::ui(frame).menuadddevice->isEnabled());
}

void TestMainFrame::shortcutsBound_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QKeySequence>("key");
    // Index into the table of member function pointers in shortcutsBound. Both orders have to be
    // changed together.
    QTest::addColumn<int>("slot");

    QTest::newRow("Ctrl+Left") << "shortcutPreviousPortconf" << QKeySequence(Qt::CTRL | Qt::Key_Left) << 0;
    QTest::newRow("Ctrl+Right") << "shortcutNextPortconf" << QKeySequence(Qt::CTRL | Qt::Key_Right) << 1;
    QTest::newRow("Ctrl+Down") << "shortcutNextEntry" << QKeySequence(Qt::CTRL | Qt::Key_Down) << 2;
    QTest::newRow("Ctrl+Up") << "shortcutPreviousEntry" << QKeySequence(Qt::CTRL | Qt::Key_Up) << 3;
    QTest::newRow("Delete") << "shortcutRemoveEntry" << QKeySequence(Qt::Key_Delete) << 4;
}

void TestMainFrame::shortcutsBound()
{
    QFETCH(QString, action);
    QFETCH(QKeySequence, key);
    QFETCH(int, slot);
    // The row for Ctrl+Down carries index 2 and so must be connected to moveToNextEntry; Delete
    // carries 4, the last element.
    void (MainFrame::*const targets[])() = {&MainFrame::moveToPreviousPortconf, &MainFrame::moveToNextPortconf,
                                          &MainFrame::moveToNextEntry, &MainFrame::moveToPreviousEntry,
                                          &MainFrame::removeEntry};

    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    QAction *a = frame.findChild<QAction *>(action);
    QVERIFY(a);
    QCOMPARE(a->shortcut(), key);
    // These actions exist for their keys alone and have no text to show in a menu.
    QVERIFY(a->text().isEmpty());
    QCOMPARE(a->parent(), &frame);
    // Added to the window, so the key works wherever the focus is in it.
    QVERIFY(frame.actions().contains(a));
    QCOMPARE(a->shortcutContext(), Qt::WindowShortcut);
    // Probes for the connection without triggering it, and does so last because a successful probe
    // removes it.
    QVERIFY(QObject::disconnect(a, &QAction::triggered, &frame, targets[slot]));
}

void TestMainFrame::shortcutKeysWorkAnywhere_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("device tree") << "Device_tree";
    QTest::newRow("base information") << "BaseInfo_table";
    QTest::newRow("RDM table") << "RDMNet_table";
}

void TestMainFrame::shortcutKeysWorkAnywhere()
{
    QFETCH(QString, focus);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    QTreeWidget *tree = A::ui(frame).Device_tree;
    // Both devices get a port entry, so the same tree serves the steps between devices and those
    // between port entries.
    fillTree(tree, parseTree(QStringLiteral("A 2.0.0.1|Portkonfiguration; B 2.0.0.2|Portkonfiguration")));
    tree->setCurrentItem(tree->topLevelItem(0));
    if (focus == QLatin1String("RDMNet_table"))
        A::ui(frame).MultiTabWidget->setCurrentIndex(0);

    // Keys reach shortcuts only in the active window, and a widget on a hidden tab cannot take the
    // focus. Hence the order: bring the tab to the front, show and activate, wait, and set the
    // focus last.
    frame.show();
    frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QWidget *target = frame.findChild<QWidget *>(focus);
    QVERIFY(target);
    target->setFocus();

    QTest::keyClick(target, Qt::Key_Down, Qt::ControlModifier);
    // With the focus in the expanded tree, its own cursor movement would go from A to the port
    // entry below it. Landing on B shows that the window's shortcut took the key.
    QCOMPARE(currentPath(tree), QStringLiteral("B 2.0.0.2"));
    QTest::keyClick(target, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(currentPath(tree), QStringLiteral("A 2.0.0.1"));

    // The Ctrl+Left and Ctrl+Right steps start from a port entry; from a device item they would
    // not move, as the rows of portconfNavigation show.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    QTest::keyClick(target, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(currentPath(tree), QStringLiteral("B 2.0.0.2/Portkonfiguration"));
    QTest::keyClick(target, Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(currentPath(tree), QStringLiteral("A 2.0.0.1/Portkonfiguration"));

    // Delete removes the selected entry's device.
    tree->setCurrentItem(tree->topLevelItem(1));
    // No device list was set in this test, so B has no device behind it. The tree item has to go
    // nevertheless, as in the "entry without device" row of removeEntry.
    QTest::keyClick(target, Qt::Key_Delete);
    QCOMPARE(topLevelTexts(tree), QStringList{QStringLiteral("A 2.0.0.1")});
}

void TestMainFrame::portconfNavigation_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("start");  // empty: no current item
    QTest::addColumn<int>("step");       // +1 Ctrl+Right, -1 Ctrl+Left
    QTest::addColumn<QString>("expected");

    // Read in tree order, the stops are Q1, CX and Q2; S and O have no sub-item. Port and buffer
    // entries count alike, so a step from Q1 lands on the buffer entry of CX and the next one on
    // the port entry of Q2.
    const QString mixed = QStringLiteral(
        "Q1 2.0.0.1|Portkonfiguration; S 2.0.0.2; O 2.0.0.3; CX 2.0.0.4|Pufferkonfiguration; "
        "Q2 2.0.0.5|Portkonfiguration");
    QTest::newRow("next skips devices without entry") << mixed << "Q1 2.0.0.1/Portkonfiguration" << 1
                                                      << "CX 2.0.0.4/Pufferkonfiguration";
    QTest::newRow("buffer to port") << mixed << "CX 2.0.0.4/Pufferkonfiguration" << 1
                                    << "Q2 2.0.0.5/Portkonfiguration";
    QTest::newRow("previous skips devices without entry") << mixed << "CX 2.0.0.4/Pufferkonfiguration" << -1
                                                          << "Q1 2.0.0.1/Portkonfiguration";
    // There is no wrap-around: a step past either end leaves the selection where it is.
    QTest::newRow("last stays") << mixed << "Q2 2.0.0.5/Portkonfiguration" << 1 << "Q2 2.0.0.5/Portkonfiguration";
    QTest::newRow("first stays") << mixed << "Q1 2.0.0.1/Portkonfiguration" << -1
                                 << "Q1 2.0.0.1/Portkonfiguration";
    QTest::newRow("only childless devices follow")
        << QStringLiteral("Q1 2.0.0.1|Portkonfiguration; S 2.0.0.2; O 2.0.0.3") << "Q1 2.0.0.1/Portkonfiguration"
        << 1 << "Q1 2.0.0.1/Portkonfiguration";
    // The device item has a port entry below it, yet the step does not enter it: the movement
    // needs an entry as its starting point.
    QTest::newRow("device item never moves") << mixed << "Q1 2.0.0.1" << 1 << "Q1 2.0.0.1";
    QTest::newRow("childless device never moves") << mixed << "S 2.0.0.2" << -1 << "S 2.0.0.2";
    QTest::newRow("no current item") << mixed << "" << 1 << "";
    // The child here is a plain item, not one made through DeviceTree::addEntry. Having a parent
    // is thus not enough to take part in the navigation.
    QTest::newRow("other child text") << QStringLiteral("A 2.0.0.1|Info; B 2.0.0.2|Portkonfiguration")
                                      << "A 2.0.0.1/Info" << 1 << "A 2.0.0.1/Info";
    // The counterpart of the row above: the text fits, but the item is a plain one at the top
    // level, so the step must not start from it.
    QTest::newRow("top-level item named like an entry")
        << QStringLiteral("Portkonfiguration; B 2.0.0.2|Portkonfiguration") << "Portkonfiguration" << 1
        << "Portkonfiguration";
}

void TestMainFrame::portconfNavigation()
{
    QFETCH(QString, tree);
    QFETCH(QString, start);
    QFETCH(int, step);
    QFETCH(QString, expected);

    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    QTreeWidget *t = A::ui(frame).Device_tree;
    fillTree(t, parseTree(tree));
    if (!start.isEmpty()) {
        QTreeWidgetItem *item = findPath(t, start);
        // Catches a typing error in a row, which would otherwise pass unnoticed as "no current
        // item".
        QVERIFY(item);
        t->setCurrentItem(item);
    }
    // Created after the start item is selected, so it counts the step alone. A step that moves
    // must give exactly one change, which rules out passing through the skipped items one by one;
    // a step that stays must give none.
    QSignalSpy changed(t, &QTreeWidget::currentItemChanged);
    if (step > 0)
        frame.moveToNextPortconf();
    else
        frame.moveToPreviousPortconf();
    QCOMPARE(currentPath(t), expected);
    // Selecting the new entry goes through the tree's own signal, which
    // shows the entry's page.
    QCOMPARE(changed.count(), expected == start ? 0 : 1);
}

void TestMainFrame::deviceNavigation_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("step");  // +1 Ctrl+Down, -1 Ctrl+Up
    QTest::addColumn<QString>("expected");

    // The stops are the first, fourth, fifth and sixth device. A port entry alone does not decide:
    // the third item has one and is passed over, while the fourth and fifth have none and are
    // stops. The test fills no device list, so the outcome rests on what the tree holds.
    const QString tree = QStringLiteral(
        "Q1 2.0.0.1|Portkonfiguration; Art-Net node 2.0.0.9; Plexivance 2.0.0.7|Portkonfiguration; "
        "Solvane 2.0.0.2; Ostavi 2.0.0.3; Q2 2.0.0.5|Portkonfiguration; Foreign 2.0.0.8");
    QTest::newRow("next skips others and Plexivance") << tree << "Q1 2.0.0.1" << 1 << "Solvane 2.0.0.2";
    QTest::newRow("switch to monitor") << tree << "Solvane 2.0.0.2" << 1 << "Ostavi 2.0.0.3";
    QTest::newRow("monitor to node") << tree << "Ostavi 2.0.0.3" << 1 << "Q2 2.0.0.5";
    QTest::newRow("last configurable stays") << tree << "Q2 2.0.0.5" << 1 << "Q2 2.0.0.5";
    QTest::newRow("previous skips Plexivance") << tree << "Solvane 2.0.0.2" << -1 << "Q1 2.0.0.1";
    QTest::newRow("first stays") << tree << "Q1 2.0.0.1" << -1 << "Q1 2.0.0.1";
    // The starting point need not be a stop itself: from the last item, which the steps skip,
    // going up still finds the nearest stop.
    QTest::newRow("from other maker's node") << tree << "Foreign 2.0.0.8" << -1 << "Q2 2.0.0.5";
    // Mirror image of portconfNavigation: here a port entry is no valid start, so the two pairs of
    // shortcuts do not mix their levels.
    QTest::newRow("port entry does not move") << tree << "Q1 2.0.0.1/Portkonfiguration" << 1
                                              << "Q1 2.0.0.1/Portkonfiguration";
    QTest::newRow("port entry does not move up") << tree << "Q2 2.0.0.5/Portkonfiguration" << -1
                                                 << "Q2 2.0.0.5/Portkonfiguration";
    QTest::newRow("no current item") << tree << "" << 1 << "";
}

void TestMainFrame::deviceNavigation()
{
    QFETCH(QString, tree);
    QFETCH(QString, start);
    QFETCH(int, step);
    QFETCH(QString, expected);

    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    QTreeWidget *t = A::ui(frame).Device_tree;
    fillTree(t, parseTree(tree));
    if (!start.isEmpty())
        t->setCurrentItem(findPath(t, start));
    if (step > 0)
        frame.moveToNextEntry();
    else
        frame.moveToPreviousEntry();
    QCOMPARE(currentPath(t), expected);

    // A disabled tree does not move.
    if (!start.isEmpty()) {
        // The first step may have moved the selection, so it is put back before the tree is
        // disabled.
        t->setCurrentItem(findPath(t, start));
        // Disabling a widget stops the user's input but not calls such as setCurrentItem, so the
        // slots have to look at the state themselves.
        t->setEnabled(false);
        // One call in each direction, since a row at either end of the tree would stay in place
        // one way even without the check.
        frame.moveToNextEntry();
        frame.moveToPreviousEntry();
        QCOMPARE(currentPath(t), start);
    }
}

void TestMainFrame::removeEntry_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("devices");
    QTest::addColumn<QString>("select");  // empty: nothing selected
    QTest::addColumn<QStringList>("treeAfter");
    QTest::addColumn<QStringList>("listAfter");
    QTest::addColumn<QStringList>("macsAfter");
    QTest::addColumn<int>("logged");
    QTest::addColumn<int>("placeholdersAfter");  // starts at 2; a removal never lowers it

    const QString tree = QStringLiteral(
        "Q1 2.0.0.1|Portkonfiguration; Q2 2.0.0.10|Portkonfiguration; New Added Device1|Portkonfiguration");
    // The third device has no MAC field and gets "mac unknown". Its short name also differs from
    // the start of its tree text, so only the identity tied to the item can lead from one to the
    // other.
    const QString devices = QStringLiteral("Q1|2.0.0.1|aa:01; Q2|2.0.0.10|aa:02; Quennic|Added Device1");
    const QStringList allMacs{"aa:01", "aa:02"};

    // Q1 goes from the tree, from the list and, as aa:01, from the known MACs; one log line is
    // written. The placeholder count stays at the 2 it was given.
    QTest::newRow("device")
        << tree << devices << "Q1 2.0.0.1" << QStringList{"Q2 2.0.0.10", "New Added Device1"}
        << QStringList{"2.0.0.10", "Added Device1"} << QStringList{"aa:02"} << 1 << 2;
    // The address ending in .10 begins with the whole of the one ending in .1. A search by prefix
    // or substring could take out the wrong device, so this row removes the longer one and expects
    // the shorter to remain.
    QTest::newRow("address that another one starts with")
        << tree << devices << "Q2 2.0.0.10" << QStringList{"Q1 2.0.0.1", "New Added Device1"}
        << QStringList{"2.0.0.1", "Added Device1"} << QStringList{"aa:01"} << 1 << 2;
    // With the sub-item selected, the whole device goes, not just the entry.
    QTest::newRow("port entry stands for its device")
        << tree << devices << "Q1 2.0.0.1/Portkonfiguration" << QStringList{"Q2 2.0.0.10", "New Added Device1"}
        << QStringList{"2.0.0.10", "Added Device1"} << QStringList{"aa:02"} << 1 << 2;
    // The MAC set keeps both addresses, because the placeholder's "mac unknown" is not among them.
    QTest::newRow("placeholder with another short name")
        << tree << devices << "New Added Device1" << QStringList{"Q1 2.0.0.1", "Q2 2.0.0.10"}
        << QStringList{"2.0.0.1", "2.0.0.10"} << allMacs << 1 << 2;
    QTest::newRow("nothing selected") << tree << devices << "" << QStringList{"Q1 2.0.0.1", "Q2 2.0.0.10", "New Added Device1"}
                                      << QStringList{"2.0.0.1", "2.0.0.10", "Added Device1"} << allMacs << 0 << 2;
    // The tree item is removed though no listed device belongs to it. List and MAC set stay as
    // they were, and no removal is logged.
    QTest::newRow("entry without device")
        << QStringLiteral("Q1 2.0.0.1|Portkonfiguration; Gone 2.0.0.3") << QStringLiteral("Q1|2.0.0.1|aa:01")
        << "Gone 2.0.0.3" << QStringList{"Q1 2.0.0.1"} << QStringList{"2.0.0.1"} << allMacs << 0 << 2;
    // Two devices whose tree texts are equal: the item's identity decides.
    QTest::newRow("same text, other MAC") << QStringLiteral("Q1 2.0.0.1") << QStringLiteral("Q1|2.0.0.1|aa:01; Q1|2.0.0.1|aa:09")
                                    << "Q1 2.0.0.1" << QStringList{} << QStringList{"2.0.0.1"} << QStringList{"aa:02"} << 1 << 2;
}

void TestMainFrame::removeEntry()
{
    QFETCH(QString, tree);
    QFETCH(QString, devices);
    QFETCH(QString, select);
    QFETCH(QStringList, treeAfter);
    QFETCH(QStringList, listAfter);
    QFETCH(QStringList, macsAfter);
    QFETCH(int, logged);
    QFETCH(int, placeholdersAfter);

    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Ui_MainFrame &ui = A::ui(frame);
    fillTree(ui.Device_tree, parseTree(tree));
    A::deviceList(frame).setList(makeDevices(devices));
    // Needs the tree and the list to be filled already, since it links the items of the one to the
    // devices of the other.
    tieKeys(ui.Device_tree, A::deviceList(frame));
    // The known MACs and the placeholder count are set by hand to the same values for each row,
    // whatever devices the row lists. That is why aa:02 is expected even in rows that have no such
    // device.
    A::startBookkeeping(frame, {"aa:01", "aa:02"}, 2);
    // Starts on another page than 0, so that the return to page 0 can be seen, and so can its
    // absence when nothing is selected.
    ui.DynamicScreen->setCurrentIndex(1);
    if (!select.isEmpty())
        ui.Device_tree->setCurrentItem(findPath(ui.Device_tree, select));

    frame.removeEntry();

    QCOMPARE(topLevelTexts(ui.Device_tree), treeAfter);
    QCOMPARE(listedIPs(A::deviceList(frame)), listAfter);
    // Compared as sets, because the order of the known MACs carries no meaning.
    QCOMPARE(A::knownMacs(frame), QSet<QString>(macsAfter.cbegin(), macsAfter.cend()));
    QCOMPARE(logLines(frame, QStringLiteral("Eintrag entfernt : ")), logged);
    QCOMPARE(A::placeholderCount(frame), placeholdersAfter);
    if (select.isEmpty()) {
        QCOMPARE(ui.DynamicScreen->currentIndex(), 1);
    } else {
        QVERIFY(ui.Changes_lbl->isHidden());
        QVERIFY(ui.Update_btn->isHidden());
        QVERIFY(ui.Discard_btn->isHidden());
        // The removed device's port page does not stay on screen.
        QCOMPARE(ui.DynamicScreen->currentIndex(), 0);
    }
}

void TestMainFrame::removeEntryUpdatesPending()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Ui_MainFrame &ui = A::ui(frame);
    fillTree(ui.Device_tree, parseTree(QStringLiteral("A 2.0.0.1|Portkonfiguration; B 2.0.0.2|Portkonfiguration; "
                                                       "C 2.0.0.3|Portkonfiguration")));
    // The pointers are kept in the order A, B, C and compared with the entries of the copies
    // further down, so these checks are about the objects themselves and not about equal contents.
    const QList<Device *> sources = makeDevices(QStringLiteral("A|2.0.0.1|aa:01; B|2.0.0.2|aa:02; C|2.0.0.3|aa:03"));
    A::deviceList(frame).setList(sources);
    tieKeys(ui.Device_tree, A::deviceList(frame));
    QList<Device *> copies;
    for (Device *source : sources) {
        // Asking for a copy also enters it in the frame's collection, in the order of the
        // requests: A, B, C. Removing a device has to drop its copy there as well.
        copies.append(frame.getEditableCopy(source));
        // The label counts copies that hold a change.
        copies.last()->setLongname(QStringLiteral("anders"));
        A::presentPending(frame, copies.last(), true);
    }
    // With more than one pending device the label speaks of several, and the tool tip lists them
    // one per line in the order they were edited.
    QCOMPARE(ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für mehrere Geräte"));
    QVERIFY(ui.Changes_lbl->toolTip().contains(QStringLiteral("A (2.0.0.1)\nB (2.0.0.2)\nC (2.0.0.3)\n")));

    ui.Device_tree->setCurrentItem(findPath(ui.Device_tree, QStringLiteral("B 2.0.0.2")));
    frame.removeEntry();
    // B's copy went with its device. The remaining two close up, so A is at index 0 and C moves
    // from index 2 to index 1.
    QCOMPARE(A::editableCopies(frame).size(), 2);
    QCOMPARE(A::editableCopies(frame).entries()[0].source, sources[0]);
    QCOMPARE(A::editableCopies(frame).entries()[1].copy.get(), copies[2]);
    // Two devices are still pending, so the label keeps its general text and only the tool tip
    // loses a line.
    QCOMPARE(ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für mehrere Geräte"));
    QVERIFY(ui.Changes_lbl->toolTip().contains(QStringLiteral("A (2.0.0.1)\nC (2.0.0.3)\n")));
    QVERIFY(!ui.Changes_lbl->toolTip().contains(QStringLiteral("B (")));
    QVERIFY(!ui.Changes_lbl->isHidden());
    QVERIFY(A::namesChanged(frame));

    // Removes through the port entry this time, which must clear the pending change in the same
    // way.
    ui.Device_tree->setCurrentItem(findPath(ui.Device_tree, QStringLiteral("A 2.0.0.1/Portkonfiguration")));
    frame.removeEntry();
    QCOMPARE(A::editableCopies(frame).size(), 1);
    QCOMPARE(A::editableCopies(frame).entries()[0].copy.get(), copies[2]);
    // With a single device left, the label names it and the tool tip, now redundant, is emptied.
    QCOMPARE(ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für C 2.0.0.3"));
    QVERIFY(ui.Changes_lbl->toolTip().isEmpty());
    QVERIFY(!ui.Update_btn->isHidden());

    ui.Device_tree->setCurrentItem(findPath(ui.Device_tree, QStringLiteral("C 2.0.0.3")));
    frame.removeEntry();
    QVERIFY(A::editableCopies(frame).isEmpty());
    QVERIFY(ui.Changes_lbl->isHidden());
    QVERIFY(ui.Changes_lbl->text().isEmpty());
    QVERIFY(ui.Update_btn->isHidden());
    QVERIFY(ui.Discard_btn->isHidden());
    // Dropped together with the last changed copy; after the first removal, with two changed
    // copies left, it was still set.
    QVERIFY(!A::namesChanged(frame));
}

void TestMainFrame::deleteList()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Ui_MainFrame &ui = A::ui(frame);
    fillTree(ui.Device_tree, parseTree(QStringLiteral("A 2.0.0.1|Portkonfiguration; B Added Device1")));
    const QList<Device *> listed = makeDevices(QStringLiteral("A|2.0.0.1|aa:01; B|Added Device1"));
    A::deviceList(frame).setList(listed);
    Device *copy = frame.getEditableCopy(listed[0]);
    copy->setLongname(QStringLiteral("anders"));
    A::presentPending(frame, copy, true);
    // Known MACs and one placeholder, matching the hand-added entry B; the question below quotes
    // this count.
    A::startBookkeeping(frame, {"aa:01"}, 1);
    // With a single pending device the tool tip is empty by itself. A marker text makes it visible
    // that deleting the list clears it.
    ui.Changes_lbl->setToolTip(QStringLiteral("x"));
    QVERIFY(!ui.Changes_lbl->isHidden());
    ui.DynamicScreen->setCurrentIndex(1);

    QVERIFY(ui.actionDeleteList->isEnabled());
    // A placeholder and a pending change: the window asks first.
    QStringList asked;
    // Stands in for showing the box modally, which would block the test. It notes title and text
    // and then clicks Yes, so the code that asked finds an answer as if the user had given it.
    A::messageBoxRunner(frame) = [&asked](QMessageBox &box) {
        asked << box.windowTitle() + QStringLiteral(" | ") + box.text();
        box.button(QMessageBox::Yes)->click();
    };
    // Triggering a disabled action does nothing, hence the check above. The slot runs within this
    // call, so the question and the results can be compared right after it.
    ui.actionDeleteList->trigger();
    // One question that sums up both reasons: one entry added by hand and one with unsent changes.
    QCOMPARE(asked, QStringList{"Geräteliste löschen | Von Hand hinzugefügte Einträge: 1\n"
                                "Einträge mit nicht gesendeten Änderungen: 1\n"
                                "Sollen trotzdem alle Einträge gelöscht werden?"});

    QVERIFY(A::editableCopies(frame).isEmpty());
    QVERIFY(listedIPs(A::deviceList(frame)).isEmpty());
    QCOMPARE(ui.Device_tree->topLevelItemCount(), 0);
    QCOMPARE(ui.DynamicScreen->currentIndex(), 0);
    QVERIFY(A::knownMacs(frame).isEmpty());
    QVERIFY(ui.Changes_lbl->text().isEmpty());
    QVERIFY(ui.Changes_lbl->toolTip().isEmpty());
    QVERIFY(ui.Changes_lbl->isHidden());
    QVERIFY(ui.Update_btn->isHidden());
    QVERIFY(ui.Discard_btn->isHidden());
    QVERIFY(!A::changesPending(frame));
    // Unlike the removal of a single entry, which leaves the count alone, deleting the whole list
    // sets it back to zero.
    QCOMPARE(A::placeholderCount(frame), 0);
    QCOMPARE(logLines(frame, QStringLiteral("Aktuelle Geräteliste gelöscht.")), 1);
}

void TestMainFrame::stepsRemapOpenPropertyDialog()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    QTreeWidget *tree = A::ui(frame).Device_tree;
    fillTree(tree, parseTree(QStringLiteral("A 2.0.0.1|Portkonfiguration; B 2.0.0.2|Portkonfiguration; "
                                             "Tool 2.0.0.9; C 2.0.0.3|Portkonfiguration")));
    const QList<Device *> listed =
        makeDevices(QStringLiteral("A|2.0.0.1|aa:01; B|2.0.0.2|aa:02; Tool|2.0.0.9|aa:09; C|2.0.0.3|aa:03"));
    // Set before the list is handed over. This type is what makes the third device one that the
    // property dialog steps over.
    listed[2]->setDevicetype(QStringLiteral("Configuration or diagnostic tool"));
    A::deviceList(frame).setList(listed);
    tieKeys(tree, A::deviceList(frame));
    // B is being edited: the dialog loads its copy.
    Device *copyB = frame.getEditableCopy(listed[1]);

    // A plain object takes the place of the property dialog. It is the parent of both mappers and
    // at the same time the sender they are asked about, which is how the frame gets from a mapper
    // to its dialog.
    QObject dialog;
    auto *next = new QSignalMapper(&dialog);
    auto *prev = new QSignalMapper(&dialog);
    frame.setPropertySteps(next, prev);
    QVERIFY(A::propertyDialogOpen(frame));

    // The dialog is only ever handed editable copies, found by identity.
    const auto copyOf = [&frame](const Device *listedDevice) -> Device * {
        // Devices are matched by the identity the list assigns, not by address or name. The
        // temporary lock lasts until the end of the statement, so it still holds while the copies
        // are searched. The result is nullptr if no copy exists yet.
        const EditableCopies::Entry *entry = A::editableCopies(frame).find(A::deviceList(frame).lock().idOf(listedDevice));
        return entry ? entry->copy.get() : nullptr;
    };

    // Moving from A to B has to set both mappers afresh around B: forward to C, past the tool, and
    // back to A.
    tree->setCurrentItem(tree->topLevelItem(0));
    frame.moveToNextEntry();
    QCOMPARE(currentPath(tree), QStringLiteral("B 2.0.0.2"));
    // The entry after B is a tool, which the dialog never loads: the dialog
    // steps over it to C, as the tree does, so both show one device.
    QVERIFY(copyOf(listed[3]));
    QCOMPARE(mappedFor(next, &dialog), copyOf(listed[3]));
    // Checked first because mappedFor also returns nullptr when nothing is mapped; two null
    // pointers would compare as equal and hide a missing copy.
    QVERIFY(copyOf(listed[0]));
    QCOMPARE(mappedFor(prev, &dialog), copyOf(listed[0]));

    frame.moveToNextEntry();
    QCOMPARE(currentPath(tree), QStringLiteral("C 2.0.0.3"));
    // At the end the next request reloads C itself.
    QCOMPARE(mappedFor(next, &dialog), copyOf(listed[3]));
    // B's copy from the beginning of the test is handed out again, not a second one, so the edits
    // in it are kept.
    QCOMPARE(mappedFor(prev, &dialog), copyB);

    // A step that cannot move must leave the mappers as they were.
    frame.moveToNextEntry();
    QCOMPARE(currentPath(tree), QStringLiteral("C 2.0.0.3"));
    QCOMPARE(mappedFor(next, &dialog), copyOf(listed[3]));
    // From the last entry the previous request steps over the tool to B.
    QCOMPARE(mappedFor(prev, &dialog), copyB);

    frame.moveToPreviousEntry();
    QCOMPARE(currentPath(tree), QStringLiteral("B 2.0.0.2"));
    QVERIFY(copyOf(listed[0]));
    QCOMPARE(mappedFor(prev, &dialog), copyOf(listed[0]));
    QCOMPARE(mappedFor(next, &dialog), copyOf(listed[3]));
    // B's entry stays while the dialog moves on; no listed object is mapped.
    QCOMPARE(copyOf(listed[1]), copyB);
    // Both directions are checked: the copy is still the same object, and its entry still points
    // to the listed device it was made from.
    QCOMPARE(A::editableCopies(frame).find(A::deviceList(frame).lock().idOf(listed[1]))->source, listed[1]);
    // Neither mapper may lead to a listed device, since edits in the dialog would then bypass the
    // pending copies.
    for (Device *d : listed) {
        QVERIFY(mappedFor(next, &dialog) != d);
        QVERIFY(mappedFor(prev, &dialog) != d);
    }
}

void TestMainFrame::stepsWithoutMappers()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    QTreeWidget *tree = A::ui(frame).Device_tree;
    fillTree(tree, parseTree(QStringLiteral("A 2.0.0.1|Portkonfiguration; B 2.0.0.2|Portkonfiguration")));
    A::deviceList(frame).setList(makeDevices(QStringLiteral("A|2.0.0.1; B|2.0.0.2")));
    tieKeys(tree, A::deviceList(frame));
    tree->setCurrentItem(tree->topLevelItem(0));

    // The dialog is marked open but its mappers are gone (or only one
    // exists): the steps still move and touch no mapper.
    frame.setPropertySteps(nullptr, nullptr);
    // Being open depends on setPropertySteps having been called, not on the mappers being there;
    // clearPropertySteps ends it.
    QVERIFY(A::propertyDialogOpen(frame));
    frame.moveToNextEntry();
    QCOMPARE(currentPath(tree), QStringLiteral("B 2.0.0.2"));
    QObject dialog;
    auto *next = new QSignalMapper(&dialog);
    // Only the forward mapper exists now, so a step has to handle the two independently.
    frame.setPropertySteps(next, nullptr);
    frame.moveToPreviousEntry();
    QCOMPARE(currentPath(tree), QStringLiteral("A 2.0.0.1"));
    frame.moveToNextEntry();
    QCOMPARE(currentPath(tree), QStringLiteral("B 2.0.0.2"));
    // B is the last entry, so the mapper leads to B's own copy. Reading a property of the result
    // makes sure that a real object was mapped for the dialog.
    QCOMPARE(mappedFor(next, &dialog)->property("objectName"), QVariant(QString()));
    // A mapper without its dialog is not used.
    auto *orphan = new QSignalMapper;
    // A mapper without a parent gives the frame no dialog to map, so the steps must pass it by and
    // still move the selection.
    frame.setPropertySteps(orphan, nullptr);
    frame.moveToPreviousEntry();
    frame.moveToNextEntry();
    QCOMPARE(currentPath(tree), QStringLiteral("B 2.0.0.2"));
    // Deleted before the steps are cleared, so clearPropertySteps has to manage without reaching
    // into the mapper.
    delete orphan;
    frame.clearPropertySteps();
    QVERIFY(!A::propertyDialogOpen(frame));
}

void TestMainFrame::baseInfoDoubleClick_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("opens");

    // Column 1 holds the values, column 0 their labels. The first three values can be edited in
    // place; the two addresses below and the labels cannot.
    QTest::newRow("long name") << 0 << 1 << true;
    QTest::newRow("short name") << 1 << 1 << true;
    QTest::newRow("location") << 2 << 1 << true;
    QTest::newRow("IP address") << 3 << 1 << false;
    QTest::newRow("MAC address") << 4 << 1 << false;
    QTest::newRow("label column") << 0 << 0 << false;
    QTest::newRow("label of location") << 2 << 0 << false;
}

void TestMainFrame::baseInfoDoubleClick()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, opens);

    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    QTableWidget *table = A::ui(frame).BaseInfo_table;
    // Each cell needs an item, because its rectangle is looked up through the item further down.
    // The text gives row and column, which helps when a failure is examined.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c)
            table->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1,%2").arg(r).arg(c)));
    // The table has to be laid out before the rectangle of a cell means anything and before mouse
    // events arrive.
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));

    // The rectangles of the items are relative to the viewport, and it is the viewport that
    // receives the mouse, so the events go there and not to the table.
    QWidget *viewport = table->viewport();
    const QRect cell = table->visualItemRect(table->item(row, column));
    // A double click as the system delivers it: press and release, then
    // press and double click.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cell.center());
    QTest::mousePress(viewport, Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cell.center());
    // An open editor is the widget the table reports for that index; no widget means that the
    // double click opened nothing.
    const QModelIndex index = table->model()->index(row, column);
    QCOMPARE(table->indexWidget(index) != nullptr, opens);
    // No other cell got an editor.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 2; ++c)
            if (r != row || c != column)
                QVERIFY(!table->indexWidget(table->model()->index(r, c)));
}

void TestMainFrame::adapterChosenStoresName()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    // Called by name, so it must exist as a slot or invokable method taking one QString; otherwise
    // the call returns false. Frame and test share a thread, so the name is stored when the call
    // returns.
    QVERIFY(QMetaObject::invokeMethod(&frame, "adapterChosen", Q_ARG(QString, QStringLiteral("Ethernet 2"))));
    QCOMPARE(A::adapterName(frame), QStringLiteral("Ethernet 2"));
}

void TestMainFrame::startDialogLeadsToMainFrame()
{
    NoRunner runner;
    // Two names are given on purpose, so that the check after the click can tell which one reaches
    // the frame: it expects the second, "Ethernet", and not "enp3s0".
    const AdapterInfo adapter{QStringLiteral("enp3s0"), QStringLiteral("Ethernet"), QStringLiteral("00:1A:2B:3C:4D:5E"),
                              {{QHostAddress(QStringLiteral("10.1.2.3")), QHostAddress(QStringLiteral("255.0.0.0"))}}};
    StartWindow dialog(StartWindow::Environment{{adapter}, &runner, AddressCommands::Platform::Windows, {}});
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    // The hooks are what the start dialog gets to know of the main window: the window to show, and
    // the calls that pass the adapter on and start the polling.
    const MainWindowHooks hooks = mainFrameHooks(frame);
    QCOMPARE(hooks.window, &frame);
    connectStartDialog(dialog, hooks);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Polling starts, but its cycles must not bind port 6454 here (the
    // tests that do run one at a time): the port stays lent.
    A::deviceList(frame).releasePort();
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("Continue_btn")), Qt::LeftButton);
    // The change of windows may take some turns of the event loop, so the test waits for it; once
    // the frame is visible the dialog must be gone.
    QTRY_VERIFY(frame.isVisible());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(A::adapterName(frame), QStringLiteral("Ethernet"));
    QVERIFY(A::pollThread(frame));
    QCOMPARE(A::pollThread(frame)->objectName(), QStringLiteral("mythread"));
    // Shows that the thread really runs cycles, while the next line shows that these cycles did
    // not take the released port back.
    QTRY_VERIFY(A::pollCount(frame) >= 1);
    QVERIFY(!A::deviceList(frame).isBound());
    // Closing ends the polling thread before the local objects are destroyed.
    frame.close();
}

void TestMainFrame::retranslateDynamicTexts()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    Ui_MainFrame &ui = A::ui(frame);
    fillTree(ui.Device_tree,
             parseTree(QStringLiteral("Q1 2.0.0.1|Portkonfiguration; S 2.0.0.2; CX 2.0.0.4|Pufferkonfiguration")));
    // Only the label column gets items. The placeholder text "x" cannot be mistaken for a label,
    // so each label compared below must have been written by the retranslation.
    for (int r = 0; r < 5; ++r)
        ui.BaseInfo_table->setItem(r, 0, new QTableWidgetItem(QStringLiteral("x")));

    QTranslator english;
    QVERIFY(english.load(QString::fromLatin1(Language::TranslationFile)));
    // The texts are looked up when they are set, so the translator must be installed before the
    // retranslation is called.
    QVERIFY(QCoreApplication::installTranslator(&english));
    frame.retranslateDynamicTexts();
    QMenu *help = frame.findChild<QMenu *>(QStringLiteral("menuHelp"));
    QVERIFY(help);
    QCOMPARE(help->title(), QStringLiteral("Help"));
    QCOMPARE(help->actions()[0]->text(), QStringLiteral("About"));
    QCOMPARE(help->actions()[1]->text(), QStringLiteral("Context"));
    QCOMPARE(help->actions()[2]->text(), QStringLiteral("Check for update"));
    QCOMPARE(ui.Device_tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Portconfiguration"));
    // An item without a sub-item must not gain one through the retranslation.
    QCOMPARE(ui.Device_tree->topLevelItem(1)->childCount(), 0);
    QCOMPARE(ui.Device_tree->topLevelItem(2)->child(0)->text(0), QStringLiteral("Bufferconfiguration"));
    QCOMPARE(ui.BaseInfo_table->item(0, 0)->text(), QStringLiteral("Longname"));
    QCOMPARE(ui.BaseInfo_table->item(4, 0)->text(), QStringLiteral("MAC-Address"));
    // The English entries still lead from one port entry to the next.
    ui.Device_tree->setCurrentItem(ui.Device_tree->topLevelItem(0)->child(0));
    // The entries are recognised by what they are and not by their German text, so the step from
    // Q1 still skips S and reaches CX.
    frame.moveToNextPortconf();
    QCOMPARE(currentPath(ui.Device_tree), QStringLiteral("CX 2.0.0.4/Bufferconfiguration"));

    // Without the translator the lookup falls back to the German source texts. The second pass
    // shows that the texts are derived anew each time and can go back as well as forth.
    QVERIFY(QCoreApplication::removeTranslator(&english));
    frame.retranslateDynamicTexts();
    QCOMPARE(help->title(), QStringLiteral("Hilfe"));
    QCOMPARE(help->actions()[0]->text(), QStringLiteral("Über"));
    QCOMPARE(ui.Device_tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Portkonfiguration"));
    QCOMPARE(ui.Device_tree->topLevelItem(2)->child(0)->text(0), QStringLiteral("Pufferkonfiguration"));
    QCOMPARE(ui.BaseInfo_table->item(0, 0)->text(), QStringLiteral("Langname"));
    QCOMPARE(ui.BaseInfo_table->item(3, 0)->text(), QStringLiteral("IP-Adresse"));
}

void TestMainFrame::closeWithoutPolling()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    // close() returns true if the window accepted the request. Polling counts as paused afterwards
    // even though no thread ever ran, so a late start is ruled out too.
    QVERIFY(frame.close());
    QVERIFY(!frame.isVisible());
    QVERIFY(A::pollingPaused(frame));
}

void TestMainFrame::closeEndsPolling()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    // A long cycle that only ends early when interrupted.
    auto thread = std::make_unique<FakePollThread>(60000);
    // Adopted before it starts, so the frame knows the thread from its first cycle on.
    frame.session().poll().adoptThread(thread.get());
    thread->start();
    // An interruption request made before the thread runs has no effect, so the test waits until
    // run() has been entered.
    QTRY_VERIFY(thread->cycles.load() >= 1);

    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(frame.close());
    // The cycle would last 60000 ms by itself. Being done within 3000 ms is possible only if
    // closing interrupted it.
    QVERIFY(timer.elapsed() < 3000);
    // Holds directly after close(), with no event loop in between, so closing has waited for the
    // thread and not merely asked it to stop.
    QVERIFY(thread->isFinished());
    QVERIFY(A::pollingPaused(frame));
    // The thread's own restart does not start another cycle.
    const int cycles = thread->cycles.load();
    // Turns the event loop, which is where the queued restart of FakePollThread would run if it
    // were still in force.
    QTest::qWait(100);
    QVERIFY(!thread->isRunning());
    QCOMPARE(thread->cycles.load(), cycles);
    // The thread was declared after the frame and is destroyed first. Taking it back here keeps
    // the frame's destructor from reaching a thread object that is gone.
    frame.session().poll().adoptThread(nullptr);
}

void TestMainFrame::closeClosesHelpPopup()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.switchHelpMode();
    QVERIFY(A::helpMode(frame));
    // A QPointer turns null when its object is deleted, so the test can tell a closed popup from a
    // destroyed one.
    QPointer<QFrame> popup = A::helpPopup(frame);
    QVERIFY(popup);
    // Shown explicitly, so that its being invisible later is the work of the frame's closing.
    popup->show();
    QVERIFY(QTest::qWaitForWindowExposed(popup.data()));
    frame.show();
    QVERIFY(frame.close());
    // Closing the window hides the popup but does not delete it.
    QVERIFY(popup);
    QVERIFY(!popup->isVisible());

    // Help mode without a popup (gone meanwhile): closing still works.
    MainFrame second(link, nullptr);
    second.switchHelpMode();
    // Deletes the popup behind the frame's back. Help mode stays on while the frame's own pointer
    // reads null, and that is the state the closing must cope with.
    delete A::helpPopup(second);
    QVERIFY(A::helpMode(second));
    QCOMPARE(A::helpPopup(second), nullptr);
    second.show();
    QVERIFY(second.close());
}

void TestMainFrame::destructionEndsPolling()
{
    // Declared outside the block so that it outlives the frame; its state can then be read after
    // the frame's destructor has run.
    auto thread = std::make_unique<FakePollThread>(60000);
    {
        FakeArtNetLink link;
        MainFrame frame(link, nullptr);
        frame.session().poll().adoptThread(thread.get());
        thread->start();
        // The block must not end before run() is active, or there would be no running cycle to
        // interrupt.
        QTRY_VERIFY(thread->cycles.load() >= 1);
    }
    // No event loop has turned since the frame went, so the destructor itself must have waited for
    // the thread to end. The short wait that follows then gives a queued restart its chance to
    // show.
    QVERIFY(thread->isFinished());
    QTest::qWait(50);
    QVERIFY(!thread->isRunning());
}

// Creates the application object and runs the tests. The class with Q_OBJECT is defined in a
// source file, so the generated moc code has to be included below it.
QTEST_MAIN(TestMainFrame)
#include "test_mainframe.moc"
