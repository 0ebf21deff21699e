// The device page follows every event that changes what it shows, end to
// end on adapter "lo": the real poll thread and a simulated four-port node.
// One row per event (an Update, its read-back, compare mode's "Konfiguration
// empfangen", compare mode left (its references dropped), "senden", a device
// file and a device list loaded, phantom mode on and off, another unit at
// the address with and without a list, a language switch, Return in an
// unchanged field before a rename at the device): right after the event
// and at every refresh after it, the page's MAC and firmware are those the
// simulated device answers with, its names those of the copy, the file,
// what was sent or the device, each value not the device's marked with
// where it comes from, and no value from before the event seen again. The
// conflict box of a replaced unit starts with the unit change.
// Each event again with an edit on the page after it (the location, a port
// row, the property dialog, its step from a neighbour, port 1's dialog, the
// Ethernet dialog) and a second Update: judged on the simulated device's
// bytes, only the edit and what was pending arrive, nothing else changes
// and nothing stays pending. Where a copy of the former unit is held, the
// edit is refused first with the line that says how to go on (the step
// passes over the unit). The events that apply to a rail controller once
// more with a buffer field edited after them, judged the same way.

#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "ui_programconfig.h"
#include "model/net/udpartnetlink.h"

#include "app/programconfig.h"
#include "core/testhome.h"
#include "dialogs/advancedethernetconfig.h"
#include "dialogs/advancedportconfig.h"
#include "gui/modaldriver.h"
#include "files/fileui.h"
#include "model/devices/device.h"
#include "netgui/restorewindow.h"
#include "property/propertyconfiguration.h"
#include "sim/simbytes.h"
#include "sim/simnetwork.h"
#include "sim/simquvdevice.h"
#include "transfer/conflictdialog.h"
#include "transfer/core/comparecontroller.h"

#include <QtTest>

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <optional>

using A = MainFrameAccess;
using RestoreWindow::AnsweringFileUi;
using RestoreWindow::button;
using RestoreWindow::itemAt;

namespace {

// A MAC's six bytes as discovery writes them.
QString macText(const QByteArray &mac)
{
    QStringList parts;
    for (char b : mac)
        parts << QString::number(quint8(b), 16).toUpper();
    return parts.join(QLatin1Char(':'));
}

// What a simulated device answers with, as the page's cells read it: its
// MAC, firmware (with the build of its full reply and its revision), names
// and location (the long-name field carries the location after "#$").
struct Unit
{
    QString mac;
    QString version;
    QString longName;
    QString shortName;
    QString location;

    static Unit of(const SimDeviceState &s)
    {
        const QString field = QString::fromLatin1(s.longName);
        // Firmware 2.x reports its build in the full reply.
        const QString build = s.versionHi == 2 ? QStringLiteral("_%1").arg(s.quv.firmwareBuild) : QString();
        return {macText(s.mac),
                QStringLiteral("%1.%2%3 (Rev. %4)")
                    .arg(s.versionHi)
                    .arg(s.versionLo, 2, 10, QLatin1Char('0'))
                    .arg(build, QString::fromLatin1(s.revision.left(2))),
                field.section(QStringLiteral("#$"), 0, 0).trimmed(), QString::fromLatin1(s.shortName),
                field.section(QStringLiteral("#$"), 1).trimmed()};
    }
};

// A four-port node of firmware 2.x whose port 1 takes universe `universe`
// as an input (as the simulated device keeps it, no offset: its protocol is
// not Art-Net alone).
SimDeviceState node(int index, int stateIndex, int universe)
{
    SimDeviceState s = makeQuvDevice(index, SimProduct::Quennic, stateIndex, true);
    s.quv.portsIn.replace(0, 10, SimBytes::portBlock(0x01, 0x80, universe, 0, 3, 0x00F0));
    // Firmware 2.x: its full reply names its build as well.
    s.versionHi = s.quv.versionHi = 2;
    s.versionLo = s.quv.versionLo = quint8(10 + stateIndex % 40);
    return s;
}

// Another unit of the same product at the same address: its own MAC,
// names, firmware and build.
SimDeviceState otherUnit(const SimDeviceState &at, int stateIndex, int universe)
{
    SimDeviceState s = node(0, stateIndex, universe);
    s.address = at.address;
    s.mac = QByteArray::fromHex("02000000AB00");
    s.mac[5] = char(stateIndex);
    s.shortName = "Spare" + QByteArray::number(stateIndex);
    s.longName = "Spare unit " + QByteArray::number(stateIndex) + " #$ Store";
    s.quv.firmwareBuild = quint16(0x0900 + stateIndex);
    return s;
}

// What the page shows: the six base-information cells, the marks of the
// four that can come from elsewhere, and port 1's universe on the port page.
struct Page
{
    QString cells[6];
    QString marks[4];
    QString universe1;

    static Page of(Ui_MainFrame &ui)
    {
        Page p;
        for (int r = 0; r < 6; ++r) {
            const QTableWidgetItem *cell = ui.BaseInfo_table->item(r, 1);
            p.cells[r] = cell ? cell->text() : QString();
            if (r < 4)
                p.marks[r] = cell ? cell->toolTip() : QString();
        }
        if (ui.DynamicScreen->currentIndex() == 1)
            p.universe1 = ui.Uni1_edit->text();
        return p;
    }
    QString text() const
    {
        return QStringLiteral("[%1 | %2 | %3 | %4 | %5 | %6] marks [%7 | %8 | %9 | %10] port 1 [%11]")
            .arg(cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], marks[0], marks[1], marks[2], marks[3],
                 universe1);
    }
};

enum class Event {
    Update,
    ReadBack,
    Receive,
    CompareLeft,
    CompareSend,
    FileLoad,
    ListLoad,
    Phantom,
    Replaced,
    ReplacedWithList,
    ReplacedWithListCompare,
    Language,
    UnchangedReturn,
    Discard,
};

// The conflict question answered by the test.
struct TestAnswer : ConflictAsk
{
    Choice choice = Choice::Send;
    int asked = 0;
    Answer ask(const QStringList &, bool) override
    {
        ++asked;
        return {true, false, choice};
    }
};

// What the user edits on the page after the event, before a second Update
// (compare mode: "Konfiguration senden").
enum class Then {
    Nothing,
    Location, // the location typed into its cell
    Port,     // port 1's universe typed on the port page
    Property, // the location set in the property dialog, Übernehmen
    Block,    // port 1's universe set in its "…" dialog, Übernehmen
    Ethernet, // Telnet switched in the property dialog's Ethernet dialog
    Step,     // the property dialog opened on a neighbour and stepped onto
              // the device: its debug switch, Übernehmen
};

} // namespace

Q_DECLARE_METATYPE(Event)
Q_DECLARE_METATYPE(Then)

class TestPageEventsLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void events_data();
    void events();
    void returnKey_data();
    void returnKey();
    void focusLeftInField_data();
    void focusLeftInField();
    void treeRowNames_data();
    void treeRowNames();
    void replacedUnitConflictBox();
    void pendingEditCases_data();
    void pendingEditCases();
    void propertyStepOverRefusedUnit();
    void bufferAfterEvents_data();
    void bufferAfterEvents();

private:
    QTemporaryDir dir;
    QTemporaryDir home;
};

namespace {

// A step that failed ends the row: the waits after it would only repeat
// the failure.
#define LV_STEP(call)                                                                                                  \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

// Reached only when the program or the poll thread hangs.
constexpr int HangMs = 120000;
// Refreshes a page may take to show what the list holds: the refill runs
// at every refresh, and a sent value gives way to the device's own at the
// second cycle after the send.
constexpr int FollowRefreshes = 4;

// A value the page shows against the one expected; empty when they agree.
QString shows(const QString &what, const QString &seen, const QString &expected)
{
    return seen == expected ? QString() : QStringLiteral("%1 is \"%2\", not \"%3\"").arg(what, seen, expected);
}

// The window on adapter "lo" with the program's translator (the language
// switch loads into it), its file dialogs answered, and a check of the page
// after every refresh.
struct Window
{
    QTranslator translator;
    UdpArtNetLink link;
    std::unique_ptr<MainFrame> frame = std::make_unique<MainFrame>(link, &translator);
    Ui_MainFrame &ui = A::ui(*frame);
    std::shared_ptr<AnsweringFileUi> files = std::make_shared<AnsweringFileUi>();
    // The row's rule for what the page may show now; a refresh whose page
    // breaks it is listed.
    std::function<QString(const Page &)> rule;
    QStringList broken;
    int refreshes = 0;

    Window()
    {
        frame->setFileUi(files);
        QMetaObject::invokeMethod(frame.get(), "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
        A::deviceList(*frame).setTimings({100, 150, 300});
        // Connected after the window's refresh: runs right after it.
        QObject::connect(&frame->session().poll(), &PollController::refreshDue, frame.get(), [this] {
            ++refreshes;
            check(QStringLiteral("refresh %1").arg(refreshes));
        });
        frame->show();
        frame->startRefresh();
    }
    ~Window()
    {
        frame->close();
        QCoreApplication::removeTranslator(&translator);
    }

    void check(const QString &when)
    {
        if (!rule)
            return;
        const Page page = Page::of(ui);
        const QString problem = rule(page);
        if (!problem.isEmpty())
            broken << when + QStringLiteral(": ") + problem + QStringLiteral("\n    page ") + page.text();
    }
    Page page() { return Page::of(ui); }
    quint64 cycle() { return A::deviceList(*frame).lock().cycleSerial(); }
    // The MAC of the last poll reply decoded into the device listed at `ip`.
    QString answering(const QString &ip)
    {
        auto locked = A::deviceList(*frame).lock();
        const Device *d = locked.findByIP(ip);
        return d ? locked.freshReplies(d).answeringMac : QString();
    }
    // The unit with that MAC answers at `ip`: its poll reply and, with or
    // after it, its full reply decoded.
    bool unitAnswered(const QString &ip, const QString &mac)
    {
        auto locked = A::deviceList(*frame).lock();
        const Device *d = locked.findByIP(ip);
        if (!d)
            return false;
        const FreshReplies replies = locked.freshReplies(d);
        return DeviceKey::sameMac(replies.answeringMac, mac) && replies.quvReply != 0
            && replies.quvReply >= replies.artPollReply;
    }
    bool decoded(const QString &ip)
    {
        auto locked = A::deviceList(*frame).lock();
        const Device *d = locked.findByIP(ip);
        return d && d->getQuvReply_decoded() > 0 && itemAt(ui.Device_tree, ip);
    }
    // The row's rule holds for three more refreshes.
    void settle()
    {
        const int until = refreshes + 3;
        QTRY_VERIFY_WITH_TIMEOUT(refreshes >= until, HangMs);
    }
    // The listed device holds what the simulated device answers with now.
    // A reply comes late under load: only a hang reaches the limit.
    void listed(const SimDevice &sim)
    {
        QString unlike;
        QTRY_VERIFY2_WITH_TIMEOUT((unlike = RestoreWindow::unlikeReplies(A::deviceList(*frame), sim)).isEmpty(),
                                  qPrintable(sim.ip() + QStringLiteral(" listed unlike its replies: ") + unlike), HangMs);
    }
    // The unit with that MAC has answered at `ip` since its object was
    // listed (see unitAnswered).
    void answered(const QString &ip, const QString &mac)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(unitAnswered(ip, mac), qPrintable(ip + QStringLiteral(" no reply of ") + mac), HangMs);
    }
    // Once the list holds what the page must follow, the window refills
    // the page at every refresh: `problem` must be empty within a few of
    // them. A page that does not follow fails here in seconds, with the
    // value it shows, not at the limit of a wait for time.
    void follows(const std::function<QString(const Page &)> &problem)
    {
        const int until = refreshes + FollowRefreshes;
        QString seen;
        QTRY_VERIFY_WITH_TIMEOUT((seen = problem(page())).isEmpty() || refreshes >= until, HangMs);
        QVERIFY2(seen.isEmpty(), qPrintable(QStringLiteral("%1 refreshes later: ").arg(FollowRefreshes) + seen
                                            + QStringLiteral("\n    page ") + page().text()));
    }
    void select(const QString &ip, bool ports) { RestoreWindow::PageInput::select(ui, ip, ports); }
    void typeName(int row, const QString &text) { RestoreWindow::PageInput::typeName(ui, row, text); }
    void typeUniverse(const QString &text) { RestoreWindow::PageInput::typeUniverse(ui, text); }
    void update()
    {
        QVERIFY(!ui.Update_btn->isHidden());
        QMetaObject::invokeMethod(frame.get(), "on_Update_btn_clicked");
        QTRY_VERIFY_WITH_TIMEOUT(!frame->session().transfer().isRunning(), HangMs);
    }
    // What is pending goes: Update, or in compare mode the marked item's
    // "Konfiguration senden".
    void sendPending(const QString &ip)
    {
        if (!frame->session().compare().isOn()) {
            update();
            return;
        }
        QTreeWidgetItem *item = itemAt(ui.Device_tree, ip);
        QVERIFY(item);
        QTRY_VERIFY_WITH_TIMEOUT(!item->icon(1).isNull(), HangMs);
        struct Send : ConflictAsk
        {
            Answer ask(const QStringList &, bool) override { return {true, false, Choice::Send}; }
        } send;
        frame->session().compare().setConflictAsk(&send);
        frame->resolveDisparity(item, 1);
        frame->session().compare().setConflictAsk(nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!frame->session().transfer().isRunning(), HangMs);
    }
    // Nothing pending: no bar, no copy that differs from its device, no
    // marked item.
    QString pendingLeft(const QString &ip)
    {
        if (!ui.Update_btn->isHidden())
            return QStringLiteral("Update still shown");
        if (frame->session().editSession().changedCount() != 0)
            return QStringLiteral("%1 copies still pending").arg(frame->session().editSession().changedCount());
        const QTreeWidgetItem *item = itemAt(ui.Device_tree, ip);
        if (frame->session().compare().isOn() && item && !item->icon(1).isNull())
            return QStringLiteral("item still marked");
        return {};
    }
    // The list saved from the menu (its dialog confirmed as it opens).
    void saveList(const QString &path)
    {
        files->answer = path;
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QPushButton *>(QStringLiteral("ok_btn"))->click();
        });
        ui.actionsavelist->trigger();
        QVERIFY(QFileInfo(path).size() > 0);
    }
    void loadList(const QString &path)
    {
        files->answer = path;
        ui.actionloadlist->trigger();
        QVERIFY2(files->boxes.isEmpty(), qPrintable(files->boxes.join(QLatin1Char('\n'))));
    }
    // The program settings dialog with `choose` applied to its form and
    // confirmed.
    void settings(const std::function<void(Ui_ProgramConfig &)> &choose)
    {
        QTimer::singleShot(0, [choose] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *d = qobject_cast<ProgramConfig *>(w); d && d->isVisible()) {
                    choose(*d->form());
                    d->form()->buttonBox->button(QDialogButtonBox::Ok)->click();
                    return;
                }
            }
            QFAIL("settings dialog did not open");
        });
        frame->showProgramConfig();
    }
    void chooseLanguage(int index)
    {
        settings([index](Ui_ProgramConfig &form) { form.language_cb->setCurrentIndex(index); });
    }
    // Compare mode chosen or left in the settings dialog, as the user does.
    void chooseCompareMode(bool on)
    {
        settings([on](Ui_ProgramConfig &form) { (on ? form.comparemode_radio : form.standard_radio)->setChecked(true); });
    }
    void compareMode(bool on)
    {
        frame->session().compare().setOn(on);
    }
    // The property dialog opened on the device at `from` and stepped onto
    // its neighbour at `to` (next or previous, as the tree orders them);
    // there the debug switch, which shows `debug` as the device reports
    // it, turned over and "Übernehmen". `stepped`: the step reached `to`;
    // a dialog that did not is left. Returns what the dialog, the tree,
    // the page (the MAC `mac`) and the log showed other than the device
    // stepped to; empty when they all agree.
    QString stepOnto(const QString &from, const QString &to, const QString &mac, bool debug, bool &stepped)
    {
        stepped = false;
        QTreeWidget *tree = ui.Device_tree;
        QTreeWidgetItem *start = itemAt(tree, from);
        QTreeWidgetItem *target = itemAt(tree, to);
        if (!start || !target)
            return QStringLiteral("the devices are not both in the tree");
        const bool forward = tree->indexOfTopLevelItem(start) < tree->indexOfTopLevelItem(target);
        tree->setCurrentItem(start);
        QString problem;
        A::propertyDialogRunner(*frame) = [&](PropertyConfiguration &dialog) {
            button(dialog, forward ? "next_btn" : "prev_btn")->click();
            stepped = dialog.currentDevice() && dialog.currentDevice()->getIP() == to;
            if (!stepped) {
                dialog.reject();
                return dialog.result();
            }
            if (tree->currentItem() != itemAt(tree, to))
                problem = QStringLiteral("the tree is not on the device stepped to");
            else if (Page::of(ui).cells[4] != mac)
                problem = QStringLiteral("the page shows MAC %1, not %2").arg(Page::of(ui).cells[4], mac);
            auto *pages = dialog.findChild<QStackedWidget *>(QStringLiteral("Contents_widget"));
            auto *bar = dialog.findChild<QWidget *>(QStringLiteral("Category_widget"));
            for (QPushButton *b : bar->findChildren<QPushButton *>()) {
                if (pages->currentIndex() == 9)
                    break;
                b->click();
            }
            auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("Debug_check"));
            if (pages->currentIndex() != 9 || !box || !box->isEnabled()) {
                problem = QStringLiteral("the debug switch is not offered");
                dialog.reject();
                return dialog.result();
            }
            if (box->isChecked() != debug)
                problem = QStringLiteral("the debug switch does not show the device's");
            box->click();
            button(dialog, "Confirm_btn")->click();
            return dialog.result();
        };
        const qsizetype logStart = ui.Log_textfield->toPlainText().size();
        frame->showPropertyConf();
        A::propertyDialogRunner(*frame) = nullptr;
        if (!stepped || !problem.isEmpty())
            return problem;
        // Named by its address (its name is the one it reports now, a
        // pending name aside).
        const QString log = ui.Log_textfield->toPlainText().mid(logStart);
        const QString said = A::language(*frame) == QStringLiteral("eng") ? QStringLiteral(" was changed.")
                                                                          : QStringLiteral(" wurde angepasst.");
        if (!log.contains(QLatin1Char(' ') + to + said) || log.contains(from))
            return QStringLiteral("the log does not name the device stepped to: ") + log;
        return {};
    }
};

// The neighbour the property dialog steps from for the device at `index`:
// the same last byte of the address one block up (127.0.9.x, no other row's).
int neighbourOf(int index)
{
    return index + 250;
}

// The page's identity cells against a unit; empty when they agree.
QString identityOf(const Page &page, const Unit &unit)
{
    if (page.cells[4] != unit.mac || page.cells[5] != unit.version)
        return QStringLiteral("identity %1 / %2 is not %3 / %4").arg(page.cells[4], page.cells[5], unit.mac, unit.version);
    return {};
}

// Names and location against what they must be, and their marks.
QString namesOf(const Page &page, const QString &longName, const QString &shortName, const QString &location)
{
    if (page.cells[0] != longName || page.cells[1] != shortName || page.cells[2] != location)
        return QStringLiteral("names are not %1 / %2 / %3").arg(longName, shortName, location);
    return {};
}

QString firstOf(std::initializer_list<QString> problems)
{
    for (const QString &p : problems) {
        if (!p.isEmpty())
            return p;
    }
    return {};
}

} // namespace

void TestPageEventsLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(TestHome::use(home));
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_pageevents_lo"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestPageEventsLo::events_data()
{
    QTest::addColumn<Event>("event");
    // Addresses apart from those other loopback tests use (127.0.8.x).
    QTest::addColumn<int>("index");
    QTest::addColumn<Then>("then");
    struct Row
    {
        const char *name;
        Event event;
        int index;
        bool thenEdits;
    };
    const Row rows[] = {
        {"Update", Event::Update, 1861, true},
        {"read-back", Event::ReadBack, 1862, true},
        {"Konfiguration empfangen", Event::Receive, 1863, true},
        {"compare mode left", Event::CompareLeft, 1872, true},
        {"Konfiguration senden", Event::CompareSend, 1864, true},
        {"device file loaded", Event::FileLoad, 1865, true},
        {"device list loaded", Event::ListLoad, 1866, true},
        {"phantom mode on and off", Event::Phantom, 1867, true},
        {"another unit at the address", Event::Replaced, 1868, true},
        {"another unit, list loaded", Event::ReplacedWithList, 1869, true},
        {"another unit, list loaded in compare mode", Event::ReplacedWithListCompare, 1870, true},
        {"language switch", Event::Language, 1871, true},
        {"unchanged Return, then a rename at the device", Event::UnchangedReturn, 1873, true},
        {"a typed name discarded", Event::Discard, 1874, true},
    };
    for (const Row &row : rows) {
        QTest::newRow(row.name) << row.event << row.index << Then::Nothing;
        if (!row.thenEdits)
            continue;
        // Other addresses: the device of the row before may still answer.
        QTest::addRow("%s, then the location edited", row.name) << row.event << row.index + 20 << Then::Location;
        QTest::addRow("%s, then a port row edited", row.name) << row.event << row.index + 40 << Then::Port;
        QTest::addRow("%s, then the property dialog", row.name) << row.event << row.index + 60 << Then::Property;
        QTest::addRow("%s, then port 1's dialog", row.name) << row.event << row.index + 80 << Then::Block;
        QTest::addRow("%s, then the Ethernet dialog", row.name) << row.event << row.index + 100 << Then::Ethernet;
        // The next free block; the neighbour it steps from one block up
        // (see `neighbourOf`).
        QTest::addRow("%s, then the property dialog stepped onto it", row.name)
            << row.event << row.index + 114 << Then::Step;
    }
}

void TestPageEventsLo::events()
{
    QFETCH(Event, event);
    QFETCH(int, index);
    QFETCH(Then, then);
    QSettings().clear();
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(node(index, index % 50, 300 + index % 100));
    QVERIFY(sim);
    const QString ip = sim->ip();
    // The device the property dialog steps from, there all along.
    SimDevice *neighbour = nullptr;
    if (then == Then::Step) {
        neighbour = net.addDevice(node(neighbourOf(index), (index + 7) % 50, 200 + index % 100));
        QVERIFY(neighbour);
    }
    // Compare mode's references: one per device.
    const int devices = neighbour ? 2 : 1;
    Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = w.ui;
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), HangMs);
    if (neighbour)
        QTRY_VERIFY_WITH_TIMEOUT(w.decoded(neighbour->ip()), HangMs);
    const SimDeviceState neighbourBefore = neighbour ? neighbour->state() : SimDeviceState();
    const Unit before = Unit::of(sim->state());
    const auto unit = [&] { return Unit::of(sim->state()); };

    // Before any event the page shows the device as it answers.
    w.select(ip, true);
    QCOMPARE(namesOf(w.page(), before.longName, before.shortName, before.location), QString());
    QCOMPARE(identityOf(w.page(), before), QString());
    const QString universeBefore = QString::number(300 + index % 100);
    QCOMPARE(w.page().universe1, universeBefore);

    const QString sentMark = QStringLiteral("Gesendet, vom Gerät noch nicht gemeldet; das Gerät meldete zuletzt: ");
    const QString editMark = QStringLiteral("Vorgemerkte Änderung; das Gerät meldet: ");
    const QString fileMark = QStringLiteral("Aus der geladenen Datei; das Gerät meldet: ");
    const QString referenceMark = QStringLiteral("Aus der Referenz; das Gerät meldet: ");
    // At once and at every refresh until the page settles: the device's
    // short name `panel`, unmarked, and the unit as it answers.
    const auto showsDeviceFromNowOn = [&](const QString &panel) {
        const Page now = w.page();
        QCOMPARE(now.cells[1], panel);
        QCOMPARE(now.marks[1], QString());
        QCOMPARE(identityOf(now, before), QString());
        w.rule = [&before, panel](const Page &page) {
            return firstOf({page.cells[1] != panel ? QStringLiteral("short name is not the device's") : QString(),
                            page.marks[1].isEmpty() ? QString() : QStringLiteral("short name marked"),
                            identityOf(page, before)});
        };
        LV_STEP(w.settle());
    };

    // The follow-up edit: what it types, and what the device holds after
    // the second Update besides it (`expected`, set where something else
    // is pending).
    const QString location = QStringLiteral("Hall%1").arg(index % 100);
    const int editedUniverse = 13;
    std::optional<Unit> expected;
    bool edited = false;
    // The dialog an edit goes through opened (a refused edit opens none).
    bool dialogRan = true;
    // What the step showed other than the device, the tree, the page and
    // the log all on it; empty when they were.
    QString stepProblem;
    const auto editOnPage = [&] {
        edited = true;
        dialogRan = true;
        if (then == Then::Location) {
            w.select(ip, false);
            w.typeName(2, location);
        } else if (then == Then::Port) {
            w.select(ip, true);
            w.typeUniverse(QString::number(editedUniverse));
        } else if (then == Then::Property) {
            w.select(ip, false);
            A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
                dialog.currentDevice()->setLocation(location);
                dialog.acceptIfKnownProduct();
                return dialog.result();
            };
            f.showPropertyConf();
        } else if (then == Then::Block) {
            w.select(ip, true);
            ModalDriver<advancedportconfig> driver([&](advancedportconfig *d) {
                d->findChild<QSpinBox *>(QStringLiteral("uni_spin"))->setValue(editedUniverse);
                d->findChild<QPushButton *>(QStringLiteral("Apply_btn"))->click();
            });
            ui.Port1_btn->click();
            dialogRan = driver.ran;
        } else if (then == Then::Ethernet) {
            w.select(ip, false);
            A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
                ModalDriver<AdvancedEthernetConfig> driver([&](AdvancedEthernetConfig *d) {
                    auto *box = d->findChild<QCheckBox *>(QStringLiteral("telnet_check"));
                    box->setChecked(!sim->state().quv.telnet);
                    d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
                });
                button(dialog, "Advanced_btn")->click();
                dialogRan = driver.ran;
                if (!driver.ran)
                    return int(QDialog::Rejected);
                dialog.acceptIfKnownProduct();
                return dialog.result();
            };
            f.showPropertyConf();
        } else if (then == Then::Step) {
            stepProblem = w.stepOnto(neighbour->ip(), ip, unit().mac, sim->state().quv.debug, dialogRan);
        }
    };

    switch (event) {
    case Event::Update:
    case Event::ReadBack: {
        // A new short name and port 1's universe, then Update.
        const QString name = QStringLiteral("Alt%1").arg(index % 100);
        w.select(ip, false);
        w.typeName(1, name);
        w.select(ip, true);
        w.typeUniverse(QStringLiteral("12"));
        QCOMPARE(w.page().marks[1], editMark + before.shortName);
        w.update();
        const quint64 sentAt = w.cycle();
        // Right at its end: what went, marked as sent, the device's
        // earlier name named.
        Page now = w.page();
        QCOMPARE(now.cells[1], name);
        QCOMPARE(now.universe1, QStringLiteral("12"));
        QCOMPARE(now.marks[1], sentMark + before.shortName);
        QCOMPARE(identityOf(now, before), QString());
        if (event == Event::Update && then != Then::Nothing) {
            // Edited at once, before the device answered what went: the
            // edit starts from what the page shows.
            w.rule = nullptr;
            editOnPage();
            net.takePending();
            QCOMPARE(sim->state().shortName, name.toLatin1());
            QCOMPARE(sim->state().settingsPackets, 1);
            expected = unit();
            break;
        }
        net.takePending();
        QCOMPARE(sim->state().shortName, name.toLatin1());
        QCOMPARE(sim->state().settingsPackets, 1);
        if (event == Event::Update) {
            // No refresh shows the earlier values again; once the device
            // answered freshly nothing is marked.
            w.rule = [&](const Page &page) {
                return firstOf({page.cells[1] != name ? QStringLiteral("short name is not the sent one") : QString(),
                                page.universe1 != QStringLiteral("12") ? QStringLiteral("port 1 is not the sent one")
                                                                       : QString(),
                                identityOf(page, before)});
            };
            LV_STEP(w.listed(*sim));
            LV_STEP(w.follows([](const Page &page) {
                return shows(QStringLiteral("short name's mark"), page.marks[1], {});
            }));
            LV_STEP(w.settle());
            break;
        }
        // The device renames itself right after it took the packets (at
        // its own panel): until it answered freshly the page shows what
        // went, then what the device reports.
        const QString panel = QStringLiteral("Panel%1").arg(index % 100);
        sim->state().shortName = panel.toLatin1();
        w.rule = [&](const Page &page) {
            // Before the second cycle after the send's end no reply is
            // fresh: what went stays.
            if (w.cycle() < sentAt + 2 && page.cells[1] != name)
                return QStringLiteral("short name is not the sent one before a fresh reply");
            if (page.cells[1] != name && page.cells[1] != panel)
                return QStringLiteral("short name is neither the sent one nor the device's");
            return identityOf(page, before);
        };
        LV_STEP(w.listed(*sim));
        LV_STEP(w.follows([&](const Page &page) {
            return shows(QStringLiteral("short name"), page.cells[1], panel);
        }));
        QCOMPARE(w.page().marks[1], QString());
        QCOMPARE(w.page().universe1, QStringLiteral("12"));
        // From then on never the sent name again.
        w.rule = [&](const Page &page) {
            return firstOf({page.cells[1] != panel ? QStringLiteral("short name is not the device's") : QString(),
                            identityOf(page, before)});
        };
        LV_STEP(w.settle());
        break;
    }
    case Event::Receive: {
        // Compare mode: the reference taken, then the device renamed at
        // its panel; the page shows the reference, marked.
        w.compareMode(true);
        QTRY_VERIFY_WITH_TIMEOUT(A::editableCopies(f).size() == devices, HangMs);
        const QString panel = QStringLiteral("Panel%1").arg(index % 100);
        sim->state().shortName = panel.toLatin1();
        QTreeWidgetItem *item = itemAt(ui.Device_tree, ip);
        QVERIFY(item);
        LV_STEP(w.listed(*sim));
        LV_STEP(w.follows([&](const Page &page) {
            return firstOf({item->icon(1).isNull() ? QStringLiteral("not marked in the tree") : QString(),
                            shows(QStringLiteral("short name's mark"), page.marks[1], referenceMark + panel)});
        }));
        QCOMPARE(w.page().cells[1], before.shortName);
        TestAnswer answer;
        answer.choice = ConflictAsk::Choice::Receive;
        f.session().compare().setConflictAsk(&answer);
        f.resolveDisparity(item, 1);
        QCOMPARE(answer.asked, 1);
        // At once: the device's values, nothing marked.
        showsDeviceFromNowOn(panel);
        f.session().compare().setConflictAsk(nullptr);
        if (QTest::currentTestFailed())
            return;
        break;
    }
    case Event::CompareLeft: {
        // Compare mode chosen: the reference taken, then the device renamed
        // at its panel; the page shows the reference, marked. Compare mode
        // left: the references go, the page shows the device at once.
        w.select(ip, false);
        w.chooseCompareMode(true);
        QVERIFY(f.session().compare().isOn());
        QTRY_VERIFY_WITH_TIMEOUT(A::editableCopies(f).size() == devices, HangMs);
        const QString panel = QStringLiteral("Panel%1").arg(index % 100);
        sim->state().shortName = panel.toLatin1();
        LV_STEP(w.listed(*sim));
        LV_STEP(w.follows([&](const Page &page) {
            return shows(QStringLiteral("short name's mark"), page.marks[1], referenceMark + panel);
        }));
        QCOMPARE(w.page().cells[1], before.shortName);
        w.chooseCompareMode(false);
        QVERIFY(!f.session().compare().isOn());
        QVERIFY(A::editableCopies(f).isEmpty());
        showsDeviceFromNowOn(panel);
        if (QTest::currentTestFailed())
            return;
        break;
    }
    case Event::CompareSend: {
        // The list saved; the device then runs other firmware and has
        // other names; the list comes back in compare mode.
        const QString path = dir.filePath(QStringLiteral("send-%1.xml").arg(index));
        w.saveList(path);
        sim->state().versionLo = quint8((sim->state().versionLo + 7) % 100);
        sim->state().quv.versionLo = sim->state().versionLo;
        sim->state().quv.firmwareBuild = quint16(sim->state().quv.firmwareBuild + 0x40);
        sim->state().shortName = "Renamed";
        LV_STEP(w.listed(*sim));
        const Unit later = unit();
        QVERIFY(later.version != before.version);
        w.compareMode(true);
        w.loadList(path);
        QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), HangMs);
        w.select(ip, false);
        // The reference's names, marked; the firmware the device runs,
        // once it answered.
        bool answered = false;
        w.rule = [&](const Page &page) {
            if (!std::exchange(answered, w.unitAnswered(ip, later.mac)))
                return QString();
            return firstOf({namesOf(page, before.longName, before.shortName, before.location),
                            identityOf(page, later)});
        };
        LV_STEP(w.answered(ip, later.mac));
        QTreeWidgetItem *item = itemAt(ui.Device_tree, ip);
        QVERIFY(item);
        LV_STEP(w.follows([&](const Page &page) {
            return firstOf({shows(QStringLiteral("short name's mark"), page.marks[1], fileMark + QStringLiteral("Renamed")),
                            identityOf(page, later),
                            item->icon(1).isNull() ? QStringLiteral("not marked in the tree") : QString()});
        }));
        TestAnswer answer;
        f.session().compare().setConflictAsk(&answer);
        f.resolveDisparity(item, 1);
        QCOMPARE(answer.asked, 1);
        QTRY_VERIFY_WITH_TIMEOUT(!f.session().transfer().isRunning(), HangMs);
        // The reference was sent and stays: what the device reports still
        // differs until it answers, marked as the reference's.
        const Page now = w.page();
        QCOMPARE(namesOf(now, before.longName, before.shortName, before.location), QString());
        QCOMPARE(now.marks[1], referenceMark + QStringLiteral("Renamed"));
        QCOMPARE(identityOf(now, later), QString());
        net.takePending();
        QCOMPARE(sim->state().shortName, before.shortName.toLatin1());
        f.session().compare().setConflictAsk(nullptr);
        LV_STEP(w.listed(*sim));
        LV_STEP(w.follows([](const Page &page) {
            return shows(QStringLiteral("short name's mark"), page.marks[1], {});
        }));
        LV_STEP(w.settle());
        break;
    }
    case Event::FileLoad: {
        // The device's file saved from the property dialog; the device then
        // has other names; the file imported into its copy.
        const QString path = dir.filePath(QStringLiteral("device-%1.xml").arg(index));
        w.files->answer = path;
        w.select(ip, false);
        A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
            dialog.setFileUi(w.files);
            dialog.findChild<QComboBox *>(QStringLiteral("Dataformat_cb"))->setCurrentIndex(0);
            button(dialog, "Savexml_btn")->click();
            dialog.reject();
            return dialog.result();
        };
        f.showPropertyConf();
        QVERIFY(QFileInfo(path).size() > 0);
        sim->state().shortName = "Renamed";
        LV_STEP(w.listed(*sim));
        LV_STEP(w.follows([](const Page &page) {
            return shows(QStringLiteral("short name"), page.cells[1], QStringLiteral("Renamed"));
        }));
        A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
            dialog.setFileUi(w.files);
            dialog.findChild<QCheckBox *>(QStringLiteral("replaceIP_check"))->setChecked(false);
            button(dialog, "Filesearch_btn")->click();
            button(dialog, "Confirm_btn")->click();
            return dialog.result();
        };
        f.showPropertyConf();
        QVERIFY2(w.files->boxes.isEmpty(), qPrintable(w.files->boxes.join(QLatin1Char('\n'))));
        // At once: the file's name, marked as the file's, the device's named.
        const Page now = w.page();
        QCOMPARE(namesOf(now, before.longName, before.shortName, before.location), QString());
        QCOMPARE(now.marks[1], fileMark + QStringLiteral("Renamed"));
        QCOMPARE(identityOf(now, before), QString());
        w.rule = [&](const Page &page) {
            return firstOf({namesOf(page, before.longName, before.shortName, before.location),
                            page.marks[1] != fileMark + QStringLiteral("Renamed") ? QStringLiteral("mark") : QString(),
                            identityOf(page, before)});
        };
        LV_STEP(w.settle());
        // The file's names are pending and go with the edit.
        expected = before;
        break;
    }
    case Event::ListLoad: {
        // The list saved; the device then has other names; the list loaded:
        // the file's object until the device answers, then the device.
        const QString path = dir.filePath(QStringLiteral("list-%1.xml").arg(index));
        w.saveList(path);
        sim->state().shortName = "Renamed";
        LV_STEP(w.listed(*sim));
        w.loadList(path);
        w.select(ip, true);
        bool answered = false;
        w.rule = [&](const Page &page) {
            // Judged from the refresh after the one that saw the device's
            // replies decoded.
            if (!std::exchange(answered, w.unitAnswered(ip, before.mac)))
                return QString();
            return firstOf({page.cells[1] != QStringLiteral("Renamed") ? QStringLiteral("not the device's name")
                                                                        : QString(),
                            page.marks[1].isEmpty() ? QString() : QStringLiteral("short name marked"),
                            identityOf(page, before)});
        };
        LV_STEP(w.answered(ip, before.mac));
        LV_STEP(w.follows([](const Page &page) {
            return shows(QStringLiteral("short name"), page.cells[1], QStringLiteral("Renamed"));
        }));
        QCOMPARE(identityOf(w.page(), before), QString());
        QCOMPARE(w.page().universe1, universeBefore);
        LV_STEP(w.settle());
        break;
    }
    case Event::Phantom: {
        // While a name is being typed the page keeps what it shows; the
        // device renames itself meanwhile. The edit is left unchanged and
        // phantom mode switched on: no refresh follows, the page shows at
        // once what the last cycle decoded.
        w.select(ip, false);
        QTableWidget *table = ui.BaseInfo_table;
        emit table->cellDoubleClicked(0, 1);
        QVERIFY(table->indexWidget(table->model()->index(0, 1)));
        sim->state().shortName = "Renamed";
        QTRY_VERIFY_WITH_TIMEOUT(w.answering(ip) == before.mac && [&] {
            auto locked = A::deviceList(f).lock();
            return locked.findByIP(ip)->getShortname() == QStringLiteral("Renamed");
        }(), HangMs);
        // Polling stopped after the cycle that decoded it.
        f.suspendPolling();
        QTRY_VERIFY_WITH_TIMEOUT(!A::pollThread(f)->isRunning(), HangMs);
        QCOMPARE(w.page().cells[1], before.shortName);
        auto *editor = table->indexWidget(table->model()->index(0, 1));
        emit table->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
        QTRY_VERIFY(!table->indexWidget(table->model()->index(0, 1)));
        ui.actionphantommode->setChecked(true);
        QCOMPARE(w.page().cells[1], QStringLiteral("Renamed"));
        QCOMPARE(w.page().marks[1], QString());
        // An Update in phantom mode: what went is shown, marked.
        w.typeName(1, QStringLiteral("Phantom"));
        w.update();
        QCOMPARE(w.page().cells[1], QStringLiteral("Phantom"));
        QCOMPARE(w.page().marks[1], sentMark + QStringLiteral("Renamed"));
        net.takePending();
        QCOMPARE(sim->state().shortName, QByteArray("Phantom"));
        // Off: polling resumes; the sent name stays until the device
        // confirms it, never the earlier one.
        w.rule = [&](const Page &page) {
            return firstOf({page.cells[1] != QStringLiteral("Phantom") ? QStringLiteral("not the sent name")
                                                                        : QString(),
                            identityOf(page, before)});
        };
        ui.actionphantommode->setChecked(false);
        LV_STEP(w.listed(*sim));
        LV_STEP(w.follows([](const Page &page) {
            return shows(QStringLiteral("short name's mark"), page.marks[1], {});
        }));
        LV_STEP(w.settle());
        break;
    }
    case Event::Replaced:
    case Event::ReplacedWithList:
    case Event::ReplacedWithListCompare: {
        const QString path = dir.filePath(QStringLiteral("replaced-%1.xml").arg(index));
        if (event != Event::Replaced)
            w.saveList(path);
        else {
            // A port value of the former unit pending.
            w.typeUniverse(QStringLiteral("12"));
            QVERIFY(!ui.Update_btn->isHidden());
        }
        const int spareUniverse = 40;
        sim->state() = otherUnit(sim->state(), index % 50 + 1, spareUniverse);
        const Unit spare = unit();
        QVERIFY(spare.mac != before.mac && spare.version != before.version);
        if (event == Event::ReplacedWithListCompare)
            w.compareMode(true);
        if (event != Event::Replaced) {
            LV_STEP(w.listed(*sim));
            w.loadList(path);
        }
        w.select(ip, true);
        // From the refresh after the one that saw the spare's reply
        // decoded: the spare whole, never the former unit's names, MAC or
        // pending port value.
        bool answered = false;
        w.rule = [&](const Page &page) {
            if (!std::exchange(answered, w.unitAnswered(ip, spare.mac)))
                return QString();
            return firstOf({namesOf(page, spare.longName, spare.shortName, spare.location), identityOf(page, spare),
                            page.universe1 != QString::number(spareUniverse) ? QStringLiteral("port 1 not the spare's")
                                                                             : QString()});
        };
        LV_STEP(w.answered(ip, spare.mac));
        LV_STEP(w.follows([&](const Page &page) {
            return firstOf({identityOf(page, spare), namesOf(page, spare.longName, spare.shortName, spare.location)});
        }));
        QCOMPARE(w.page().universe1, QString::number(spareUniverse));
        for (const QString &mark : w.page().marks)
            QCOMPARE(mark, QString());
        LV_STEP(w.settle());
        if (then == Then::Nothing || event == Event::ReplacedWithList)
            break;
        // A copy of the former unit is held: an edit on the spare's page is
        // refused where it is made, with both MACs and how to go on; the
        // page keeps the spare's value and no copy of the spare is made.
        w.rule = nullptr;
        const bool comparing = event == Event::ReplacedWithListCompare;
        const QString treeText = itemAt(ui.Device_tree, ip)->text(0);
        const QString refusal =
            QStringLiteral("An der Adresse %1 antwortet ein anderes Gerät (MAC %2) als das, von dem die Einstellungen "
                           "stammen (MAC %3). ")
                .arg(ip, spare.mac, before.mac)
            + (comparing ? QStringLiteral("Mit „Konfiguration empfangen“ (Klick auf die Markierung) wird das "
                                          "antwortende Gerät die Referenz; danach lässt es sich bearbeiten.")
                         : QStringLiteral("„Verwerfen“ lässt die Änderungen des früheren Geräts fallen; danach lässt "
                                          "sich das antwortende Gerät bearbeiten."));
        const QString line = then == Then::Location ? treeText + QStringLiteral(": Standort nicht übernommen. ") + refusal
                                                    : treeText + QStringLiteral(": ") + refusal;
        const int saidBefore = ui.Log_textfield->toPlainText().count(line);
        editOnPage();
        edited = false;
        if (then == Then::Step) {
            // The step passes over the unit: the dialog stays on the
            // neighbour (and is left); the page of the unit again.
            QVERIFY2(!dialogRan, "the property dialog stepped onto the unit whose edit is refused");
            w.select(ip, false);
        } else {
            const QString log = ui.Log_textfield->toPlainText();
            QVERIFY2(log.endsWith(line), qPrintable(log.right(600)));
            // Said once for the one edit.
            QCOMPARE(log.count(line), saidBefore + 1);
        }
        QCOMPARE(namesOf(w.page(), spare.longName, spare.shortName, spare.location), QString());
        QCOMPARE(w.page().universe1.isEmpty() ? QString::number(spareUniverse) : w.page().universe1,
                 QString::number(spareUniverse));
        QCOMPARE(A::editableCopies(f).size(), comparing ? devices : 1);
        // How to go on: the former unit's changes discarded, or in compare
        // mode the spare taken as the reference; then the edit goes.
        if (comparing) {
            TestAnswer answer;
            answer.choice = ConflictAsk::Choice::Receive;
            f.session().compare().setConflictAsk(&answer);
            f.resolveDisparity(itemAt(ui.Device_tree, ip), 1);
            f.session().compare().setConflictAsk(nullptr);
            QCOMPARE(answer.asked, 1);
        } else {
            QMetaObject::invokeMethod(&f, "on_Discard_btn_clicked");
            QVERIFY(A::editableCopies(f).isEmpty());
        }
        expected = unit();
        break;
    }
    case Event::UnchangedReturn: {
        // Return in port 1's field as it is: nothing marked, nothing
        // pending. The device then renames itself: the page shows its
        // name, unmarked.
        w.select(ip, true);
        w.typeUniverse(universeBefore);
        for (const EditableCopies::Entry &entry : A::editableCopies(f).entries())
            QVERIFY(!entry.namesEdited && !entry.settingsEdited);
        QVERIFY(ui.Update_btn->isHidden());
        const QString panel = QStringLiteral("Panel%1").arg(index % 100);
        sim->state().shortName = panel.toLatin1();
        LV_STEP(w.listed(*sim));
        w.follows([&](const Page &page) {
            return page.cells[1] == panel ? QString() : QStringLiteral("short name is not the device's");
        });
        if (QTest::currentTestFailed())
            return;
        showsDeviceFromNowOn(panel);
        if (QTest::currentTestFailed())
            return;
        break;
    }
    case Event::Discard: {
        // A short name typed, then "Verwerfen": nothing is pending, the
        // page shows the device again, and the next edit starts from it.
        w.select(ip, false);
        w.typeName(1, QStringLiteral("Drop%1").arg(index % 100));
        QVERIFY(!ui.Update_btn->isHidden());
        QMetaObject::invokeMethod(&f, "on_Discard_btn_clicked");
        QCOMPARE(w.pendingLeft(ip), QString());
        showsDeviceFromNowOn(before.shortName);
        if (QTest::currentTestFailed())
            return;
        break;
    }
    case Event::Language: {
        // A pending name edit marked; the language switched to English:
        // the mark says it in English, the values stay.
        w.select(ip, false);
        w.typeName(1, QStringLiteral("Edited"));
        QCOMPARE(w.page().marks[1], editMark + before.shortName);
        w.chooseLanguage(1);
        QCOMPARE(A::language(f), QStringLiteral("eng"));
        const Page now = w.page();
        QCOMPARE(now.cells[1], QStringLiteral("Edited"));
        QCOMPARE(now.marks[1], QStringLiteral("Pending change; the device reports: ") + before.shortName);
        QCOMPARE(identityOf(now, before), QString());
        w.rule = [&](const Page &page) {
            return firstOf({page.marks[1] != QStringLiteral("Pending change; the device reports: ") + before.shortName
                                ? QStringLiteral("mark not in English")
                                : QString(),
                            identityOf(page, before)});
        };
        LV_STEP(w.settle());
        // The pending name goes with the edit.
        expected = unit();
        expected->shortName = QStringLiteral("Edited");
        break;
    }
    }
    QVERIFY2(w.broken.isEmpty(), qPrintable(w.broken.join(QLatin1Char('\n'))));
    QVERIFY2(w.refreshes > 0, "no refresh seen");
    w.rule = nullptr;
    if (then == Then::Nothing)
        return;

    // Then an edit on the page and a second Update: judged on the device's
    // bytes, only the edit (and what was pending already) arrives, nothing
    // else changes, nothing stays pending.
    if (!expected)
        expected = unit();
    if (!edited)
        editOnPage();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(dialogRan, "the edit's dialog did not open");
    QVERIFY2(stepProblem.isEmpty(), qPrintable(stepProblem));
    // The device as it is before the edit goes, with the edit applied by
    // the test's own rule: names as `expected`, port 1's block as the
    // simulated device keeps an input on that universe.
    SimDeviceState want = sim->state();
    if (then == Then::Location || then == Then::Property)
        expected->location = location;
    if (then == Then::Port || then == Then::Block) {
        want.quv.portsIn.replace(0, 10, SimBytes::portBlock(0x01, 0x80, editedUniverse, 0, 3, 0x00F0));
        // Every settings packet switches Art-Net remote control on.
        want.quv.artnetRemote = true;
    }
    if (then == Then::Ethernet) {
        // The switch as the device held it before the edit, turned over.
        want.quv.telnet = !want.quv.telnet;
        want.quv.artnetRemote = true;
    }
    if (then == Then::Step) {
        want.quv.debug = !want.quv.debug;
        want.quv.artnetRemote = true;
    }
    w.sendPending(ip);
    if (QTest::currentTestFailed())
        return;
    const auto namesSeen = [&] {
        const Unit now = unit();
        return QStringList{now.longName, now.shortName, now.location};
    };
    const QStringList wantNames{expected->longName, expected->shortName, expected->location};
    // The Update has ended: once the device has handled what waits, what
    // arrived is judged at once.
    net.takePending();
    QCOMPARE(namesSeen(), wantNames);
    QCOMPARE(sim->state().quv.portsIn.left(10).toHex(), want.quv.portsIn.left(10).toHex());
    // Every byte the device answers with is what it held before but the
    // edited names and port.
    want.longName = sim->state().longName;
    want.shortName = sim->state().shortName;
    const SimDevice wanted(want);
    const QList<QByteArray> got = sim->pollAnswers();
    const QList<QByteArray> wantBytes = wanted.pollAnswers();
    QCOMPARE(got.size(), wantBytes.size());
    for (qsizetype k = 0; k < got.size(); ++k) {
        const QByteArray &a = got.at(k);
        const QByteArray &b = wantBytes.at(k);
        qsizetype at = 0;
        while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
            ++at;
        QVERIFY2(a == b, qPrintable(QStringLiteral("reply %1 differs from byte %2: %3 / %4")
                                        .arg(k)
                                        .arg(at)
                                        .arg(QString::fromLatin1(a.mid(at, 12).toHex()),
                                             QString::fromLatin1(b.mid(at, 12).toHex()))));
    }
    // The neighbour the dialog stepped from took nothing.
    if (neighbour) {
        QCOMPARE(neighbour->state().settingsPackets, 0);
        QCOMPARE(neighbour->state().commands, QList<quint8>());
        QCOMPARE(neighbour->pollAnswers(), SimDevice(neighbourBefore).pollAnswers());
    }
    // Nothing stays pending once the list holds the device's replies.
    LV_STEP(w.listed(*sim));
    w.follows([&](const Page &) { return w.pendingLeft(ip); });
}

namespace {

// Where Return is pressed while a change is pending.
enum class KeyAt {
    NameCell,      // a name cell's editor
    NameTypedBack, // a name cell's editor, the device's own name typed back
    PortField,     // port 1's universe field on the port page
    Tree,          // the device tree: no editor
};

// The window has the focus, as when the user works in it: shortcuts and
// Return reach it as they do there.
bool activate(Window &w)
{
    w.frame->activateWindow();
    return QTest::qWaitForWindowActive(w.frame.get());
}

// Return pressed on `widget`; true when the key pressed Update (its
// shortcut animates the click: the button is down at once).
bool returnOn(Window &w, QWidget *widget)
{
    QTest::keyClick(widget, Qt::Key_Return);
    return w.ui.Update_btn->isDown();
}

// A name typed into its cell's editor and confirmed with Return, as the
// user does: `updatePressed` tells whether the key pressed Update; false
// when the editor did not open or did not close.
bool typeNameWithReturn(Window &w, int row, const QString &text, bool &updatePressed)
{
    QTableWidget *table = w.ui.BaseInfo_table;
    emit table->cellDoubleClicked(row, 1);
    auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(row, 1)));
    if (!editor)
        return false;
    editor->setFocus();
    if (!QTest::qWaitFor([editor] { return editor->hasFocus(); }))
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    updatePressed = returnOn(w, editor);
    // Return ends the edit: the editor closes, the cell holds the text.
    return QTest::qWaitFor([table, row] { return !table->indexWidget(table->model()->index(row, 1)); }, HangMs);
}

// Port `port`'s universe (big-endian, bytes 2 and 3 of its input block) as
// the simulated node keeps it.
int universeIn(const SimDeviceState &s, int port)
{
    const QByteArray block = s.quv.portsIn.mid(10 * (port - 1), 10);
    return block.size() < 4 ? -1 : (quint8(block.at(2)) << 8) | quint8(block.at(3));
}

// What the simulated device took: every ArtAddress, settings and port
// packet, and the bytes they set.
struct Taken
{
    QList<quint8> commands;
    int settingsPackets = 0;
    int portPackets = 0;
    QByteArray shortName;
    QByteArray longName;
    QByteArray portsIn;

    static Taken of(const SimDeviceState &s)
    {
        return {s.commands, s.settingsPackets, s.portPackets, s.shortName, s.longName, s.quv.portsIn};
    }
    bool operator==(const Taken &) const = default;
    QString text() const
    {
        QStringList c;
        for (quint8 b : commands)
            c << QString::number(b);
        return QStringLiteral("ArtAddress [%1], %2 settings, %3 port packets, names %4 / %5, ports in %6")
            .arg(c.join(QLatin1Char(' ')))
            .arg(settingsPackets)
            .arg(portPackets)
            .arg(QString::fromLatin1(shortName), QString::fromLatin1(longName), QString::fromLatin1(portsIn.toHex()));
    }
};

} // namespace

Q_DECLARE_METATYPE(KeyAt)

void TestPageEventsLo::returnKey_data()
{
    QTest::addColumn<KeyAt>("at");
    QTest::addColumn<int>("index");
    QTest::newRow("name cell, the bar shown") << KeyAt::NameCell << 1880;
    QTest::newRow("name typed back to the device's") << KeyAt::NameTypedBack << 1881;
    QTest::newRow("port field, the bar shown") << KeyAt::PortField << 1882;
    QTest::newRow("no editor: Update") << KeyAt::Tree << 1883;
}

// Return in an editor ends that edit and sends nothing, whatever is pending;
// only Return outside any editor presses the shown Update. Judged on what
// the simulated device took.
void TestPageEventsLo::returnKey()
{
    QFETCH(KeyAt, at);
    QFETCH(int, index);
    QSettings().clear();
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(node(index, index % 50, 300 + index % 100));
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    Ui_MainFrame &ui = w.ui;
    QVERIFY(activate(w));
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), HangMs);
    const Taken before = Taken::of(sim->state());
    const QString ownName = QString::fromLatin1(before.shortName);
    const QString editMark = QStringLiteral("Vorgemerkte Änderung; das Gerät meldet: ");
    const int universe = 300 + index % 100;
    QCOMPARE(universeIn(sim->state(), 1), universe);

    bool pressed = false;
    switch (at) {
    case KeyAt::NameCell: {
        // Port 1's universe pending: the bar with Update shown.
        w.select(ip, true);
        w.typeUniverse(QStringLiteral("12"));
        QVERIFY(ui.Update_btn->isVisible() && ui.Update_btn->isEnabled());
        w.select(ip, false);
        QVERIFY(typeNameWithReturn(w, 1, QStringLiteral("Keyed"), pressed));
        QVERIFY2(!pressed, "Return in the name cell pressed Update");
        // The edit ended: the name pending, marked, next to the universe.
        QCOMPARE(w.page().cells[1], QStringLiteral("Keyed"));
        QCOMPARE(w.page().marks[1], editMark + ownName);
        break;
    }
    case KeyAt::NameTypedBack:
        // The first Return marks a new name (the bar shows then); the
        // second confirms the device's own name typed back.
        w.select(ip, false);
        QVERIFY(typeNameWithReturn(w, 1, QStringLiteral("Other"), pressed));
        QVERIFY(!pressed);
        QVERIFY(ui.Update_btn->isVisible() && ui.Update_btn->isEnabled());
        QVERIFY(typeNameWithReturn(w, 1, ownName, pressed));
        QVERIFY2(!pressed, "Return in the name cell pressed Update");
        QCOMPARE(w.page().cells[1], ownName);
        break;
    case KeyAt::PortField: {
        // A name pending: the bar with Update shown.
        w.select(ip, false);
        w.typeName(1, QStringLiteral("Pending"));
        QVERIFY(ui.Update_btn->isVisible() && ui.Update_btn->isEnabled());
        w.select(ip, true);
        QLineEdit *field = ui.Uni1_edit;
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("12"));
        QVERIFY2(!returnOn(w, field), "Return in the port field pressed Update");
        QCOMPARE(field->text(), QStringLiteral("12"));
        break;
    }
    case KeyAt::Tree:
        w.select(ip, true);
        w.typeUniverse(QStringLiteral("12"));
        QVERIFY(ui.Update_btn->isVisible() && ui.Update_btn->isEnabled());
        ui.Device_tree->setFocus();
        QTRY_VERIFY(ui.Device_tree->hasFocus());
        QVERIFY2(returnOn(w, ui.Device_tree), "Return outside any editor did not press Update");
        // The device takes the universe in one settings packet; no name
        // was pending.
        QTRY_COMPARE_WITH_TIMEOUT(universeIn(sim->state(), 1), 12, HangMs);
        QTRY_VERIFY_WITH_TIMEOUT(!w.frame->session().transfer().isRunning(), HangMs);
        QCOMPARE(sim->state().settingsPackets, 1);
        QCOMPARE(sim->state().commands, QList<quint8>());
        QCOMPARE(sim->state().shortName, before.shortName);
        QVERIFY(ui.Update_btn->isHidden());
        return;
    }
    // Time for anything sent to arrive: the device answered three more
    // cycles. It took nothing; every change is still pending but the one
    // typed back.
    w.settle();
    const Taken after = Taken::of(sim->state());
    QVERIFY2(after == before, qPrintable(QStringLiteral("taken: %1\nbefore: %2").arg(after.text(), before.text())));
    QVERIFY(!w.frame->session().transfer().isRunning());
    if (at != KeyAt::NameTypedBack)
        QVERIFY(ui.Update_btn->isVisible());
}

void TestPageEventsLo::focusLeftInField_data()
{
    QTest::addColumn<bool>("typed");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<int>("index");
    QTest::newRow("cursor in a field, device renamed") << false << false << 1884;
    QTest::newRow("cursor in a field, another unit") << false << true << 1885;
    QTest::newRow("Return in a field, another unit") << true << true << 1886;
}

// The cursor left in a port field (after Return, or just put there) holds
// no edit: the page follows the device at once, a renamed one or another
// unit at the address, whose MAC, names and ports it shows.
void TestPageEventsLo::focusLeftInField()
{
    QFETCH(bool, typed);
    QFETCH(bool, replaced);
    QFETCH(int, index);
    QSettings().clear();
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(node(index, index % 50, 300 + index % 100));
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    Ui_MainFrame &ui = w.ui;
    QVERIFY(activate(w));
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), HangMs);
    const Unit before = Unit::of(sim->state());
    w.select(ip, true);
    QLineEdit *field = ui.Uni1_edit;
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    if (typed) {
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("12"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!ui.Update_btn->isHidden());
        QCOMPARE(field->text(), QStringLiteral("12"));
    }
    QVERIFY(field->hasFocus());

    Unit now = before;
    QString universe = QString::number(300 + index % 100);
    if (replaced) {
        const int spareUniverse = 40;
        sim->state() = otherUnit(sim->state(), index % 50 + 1, spareUniverse);
        now = Unit::of(sim->state());
        QVERIFY(now.mac != before.mac);
        universe = QString::number(spareUniverse);
    } else {
        sim->state().shortName = QStringLiteral("Panel%1").arg(index % 100).toLatin1();
        now = Unit::of(sim->state());
    }
    // Once the list holds the unit's replies, the page follows within a few
    // refreshes, the cursor left in the field or not.
    if (replaced)
        LV_STEP(w.answered(ip, now.mac));
    LV_STEP(w.listed(*sim));
    w.follows([&](const Page &page) {
        return firstOf({identityOf(page, now), namesOf(page, now.longName, now.shortName, now.location)});
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(w.page().universe1, universe);
    QCOMPARE(w.page().marks[1], QString());
    // The cursor stayed where it was all along.
    QVERIFY(field->hasFocus());
    if (!(typed && replaced))
        return;
    // The former unit's change is held: a universe typed for the unit now
    // answering is refused where it is made, said once for the one edit,
    // also when the cursor then leaves the field.
    const QString refusal = QStringLiteral("An der Adresse %1 antwortet ein anderes Gerät (MAC %2) als das, von dem die "
                                           "Einstellungen stammen (MAC %3).")
                                .arg(ip, now.mac, before.mac);
    const int said = ui.Log_textfield->toPlainText().count(refusal);
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("15"));
    QTest::keyClick(field, Qt::Key_Return);
    ui.Device_tree->setFocus();
    QApplication::processEvents();
    const QString log = ui.Log_textfield->toPlainText();
    QVERIFY2(log.count(refusal) == said + 1, qPrintable(log.right(900)));
    QCOMPARE(w.page().universe1, universe);
}

void TestPageEventsLo::treeRowNames_data()
{
    QTest::addColumn<bool>("update");
    QTest::addColumn<int>("index");
    QTest::newRow("after Update") << true << 1887;
    QTest::newRow("after Übernehmen") << false << 1888;
}

// The tree row names the device as its page does: a sent name until the
// device reports, a pending name while it is pending; right after the
// event and at every refresh after it.
void TestPageEventsLo::treeRowNames()
{
    QFETCH(bool, update);
    QFETCH(int, index);
    QSettings().clear();
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(node(index, index % 50, 300 + index % 100));
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = w.ui;
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), HangMs);
    const Unit before = Unit::of(sim->state());
    const auto treeText = [&] {
        const QTreeWidgetItem *item = itemAt(ui.Device_tree, ip);
        return item ? item->text(0) : QString();
    };
    const auto sameAsPage = [&](const Page &page) {
        const QString tree = treeText();
        return tree == page.cells[1] + QLatin1Char(' ') + ip ? QString() : QStringLiteral("tree row: ") + tree;
    };
    const QString name = QStringLiteral("Tree%1").arg(index % 100);
    w.select(ip, false);
    w.typeName(1, name);

    if (update) {
        // The device takes the names a while after they came, answering
        // with its former ones meanwhile: the page shows what went.
        sim->state().addressDelayMs = 3000;
        w.update();
        QCOMPARE(w.page().cells[1], name);
        QCOMPARE(w.page().marks[1],
                 QStringLiteral("Gesendet, vom Gerät noch nicht gemeldet; das Gerät meldete zuletzt: ") + before.shortName);
        QCOMPARE(treeText(), name + QLatin1Char(' ') + ip);
        // A text the name refuses gives way to what the page shows, the
        // name that went.
        QTableWidget *table = ui.BaseInfo_table;
        emit table->cellDoubleClicked(1, 1);
        auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(1, 1)));
        QVERIFY(editor);
        editor->setText(QStringLiteral("Caf\u00e9"));
        emit table->itemDelegate()->commitData(editor);
        emit table->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
        QTRY_VERIFY(!table->indexWidget(table->model()->index(1, 1)));
        QCOMPARE(w.page().cells[1], name);
        const QString last = ui.Log_textfield->toPlainText().split(QLatin1Char('\n')).last();
        QCOMPARE(last.mid(last.indexOf(QStringLiteral(") ")) + 2),
                 name + QLatin1Char(' ') + ip
                     + QStringLiteral(": Kurzname nicht übernommen. „\u00e9“ kann ein Name nicht tragen: nur Zeichen "
                                      "ohne Umlaute, ß und Sonderzeichen wie € (ASCII)."));
        // Then the page follows the device to its new name, the tree row
        // with it all along.
        w.rule = sameAsPage;
        QTRY_COMPARE_WITH_TIMEOUT(sim->state().shortName, name.toLatin1(), HangMs);
        QTRY_VERIFY_WITH_TIMEOUT(w.page().cells[1] == name && w.page().marks[1].isEmpty(), HangMs);
    } else {
        // The property dialog accepted with a setting changed (the front
        // LED): the name stays pending beside it.
        bool ticked = false;
        A::propertyDialogRunner(f) = [&ticked](PropertyConfiguration &dialog) {
            auto *led = dialog.findChild<QCheckBox *>(QStringLiteral("LED_check"));
            if (!led || !led->isEnabled())
                return -1;
            led->click();
            ticked = true;
            button(dialog, "Confirm_btn")->click();
            return dialog.result();
        };
        f.showPropertyConf();
        QVERIFY(ticked);
        QVERIFY(!ui.Update_btn->isHidden());
        QCOMPARE(w.page().cells[1], name);
        QCOMPARE(w.page().marks[1], QStringLiteral("Vorgemerkte Änderung; das Gerät meldet: ") + before.shortName);
        QCOMPARE(treeText(), name + QLatin1Char(' ') + ip);
        w.rule = sameAsPage;
    }
    w.settle();
    QCOMPARE(sameAsPage(w.page()), QString());
    QVERIFY2(w.broken.isEmpty(), qPrintable(w.broken.join(QLatin1Char('\n'))));
    QVERIFY2(w.refreshes > 0, "no refresh seen");
    w.rule = nullptr;
}

// Compare mode with a list whose reference came from another unit than the
// one answering at its address now: the device is marked, and the window's
// conflict box says first that another unit answers, with both MACs, in
// the language shown, before any setting row.
void TestPageEventsLo::replacedUnitConflictBox()
{
    constexpr int Index = 1875;
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(node(Index, 3, 77));
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = *w.frame;
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), HangMs);
    const Unit former = Unit::of(sim->state());
    const QString path = dir.filePath(QStringLiteral("conflict.xml"));
    w.saveList(path);
    sim->state() = otherUnit(sim->state(), 9, 77);
    const Unit spare = Unit::of(sim->state());
    LV_STEP(w.listed(*sim));
    w.compareMode(true);
    w.loadList(path);
    QTreeWidgetItem *item = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((item = itemAt(w.ui.Device_tree, ip)) && !item->icon(1).isNull(), HangMs);

    QString shown;
    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<ConflictDialog *>(widget); dialog && dialog->isVisible()) {
                shown = dialog->differencesText();
                dialog->reject();
                return;
            }
        }
    });
    f.resolveDisparity(item, 1);
    const QString first = QStringLiteral("An der Adresse %1 antwortet ein anderes Gerät (MAC %2) als das, von dem die "
                                         "Referenz stammt (MAC %3).")
                              .arg(ip, spare.mac, former.mac);
    QVERIFY2(shown.startsWith(first + QLatin1Char('\n') + QStringLiteral("Unterschiede bei:")), qPrintable(shown));
    // Closed without "Ausführen": nothing went.
    QCOMPARE(sim->state().settingsPackets, 0);

    // "Ausführen" as it stands when the box opens: a send to this unit can
    // only be refused, so the box starts on taking the unit's values. The
    // unit keeps its own and gets no packet; its values become the
    // reference, so the mark goes.
    QString chosen;
    QTimer::singleShot(0, [&] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<ConflictDialog *>(widget); dialog && dialog->isVisible()) {
                for (QRadioButton *radio : dialog->findChildren<QRadioButton *>()) {
                    if (radio->isChecked())
                        chosen = radio->text();
                }
                dialog->findChild<QPushButton *>(QStringLiteral("execute_btn"))->click();
                return;
            }
        }
    });
    f.resolveDisparity(item, 1);
    QCOMPARE(chosen, QStringLiteral("Konfiguration empfangen"));
    QTRY_VERIFY_WITH_TIMEOUT((item = itemAt(w.ui.Device_tree, ip)) && item->icon(1).isNull(), HangMs);
    w.settle();
    QCOMPARE(sim->state().settingsPackets, 0);
    const Unit kept = Unit::of(sim->state());
    QCOMPARE(kept.mac, spare.mac);
    QCOMPARE(kept.shortName, spare.shortName);
    QCOMPARE(kept.longName, spare.longName);
}

namespace {

// What a pending edit keeps, after the event that once made it send what
// the user never changed.
enum class Case {
    FormerUnitNames,    // names typed on one unit; another answers; the first one back
    RenamedAtDevice,    // the location typed; the device renames itself
    DebugAtDevice,      // port 1 typed; the device switches its debug output
    BlockDialogAfterUpdate, // port 1 sent; port 2's dialog at once, before the read-back
    NameBackWhileSent,  // a short name sent; set back in the property dialog at once
    IpModeAtDevice,     // the IP mode set to "manuell"; the device switches its debug output
    SyslogAtDevice,     // the syslog address typed; the device's syslog port becomes 600
    EthernetAtDevice,   // the Ethernet speed set to automatic; the device switches its debug output
    BrokerAtDevice,     // a static broker switched on; the device switches its debug output
};

} // namespace

Q_DECLARE_METATYPE(Case)

void TestPageEventsLo::pendingEditCases_data()
{
    QTest::addColumn<Case>("kind");
    QTest::addColumn<int>("index");
    QTest::newRow("names of a unit another one replaced") << Case::FormerUnitNames << 1990;
    QTest::newRow("location typed, the device renames itself") << Case::RenamedAtDevice << 1991;
    QTest::newRow("port typed, the device switches its debug output") << Case::DebugAtDevice << 1992;
    QTest::newRow("port dialog right after an Update") << Case::BlockDialogAfterUpdate << 1993;
    QTest::newRow("name set back in the property dialog while the sent one is unconfirmed")
        << Case::NameBackWhileSent << 1994;
    QTest::newRow("IP mode set by hand, the device switches its debug output") << Case::IpModeAtDevice << 2231;
    QTest::newRow("syslog address typed, the device changes its syslog port") << Case::SyslogAtDevice << 2232;
    QTest::newRow("Ethernet speed set to automatic, the device switches its debug output")
        << Case::EthernetAtDevice << 2233;
    QTest::newRow("static broker switched on, the device switches its debug output") << Case::BrokerAtDevice << 2234;
}

// A pending edit is what the user changed on the unit it was made on:
// judged on the simulated device's bytes after the Update, every other
// value is the device's as it is then.
void TestPageEventsLo::pendingEditCases()
{
    QFETCH(Case, kind);
    QFETCH(int, index);
    QSettings().clear();
    SimNetwork net;
    QVERIFY(net.start());
    SimDeviceState state = node(index, index % 50, 300 + index % 100);
    if (kind >= Case::IpModeAtDevice) {
        // Where the user's setting starts: an address from DHCP, a speed
        // set by hand, RDMnet with a broker found on the network.
        state.quv.ipModeCode = 9;
        state.quv.ethManual = true;
        state.quv.ethFullDuplex = true;
        state.quv.rdmOverEthernet = 2;
        state.quv.brokerMode = 0;
    }
    SimDevice *sim = net.addDevice(state);
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = w.ui;
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), HangMs);
    const Unit before = Unit::of(sim->state());
    const auto unit = [&] { return Unit::of(sim->state()); };

    switch (kind) {
    case Case::FormerUnitNames: {
        w.select(ip, false);
        w.typeName(1, QStringLiteral("NameA"));
        w.typeName(2, QStringLiteral("HallA"));
        const SimDeviceState a = sim->state();
        sim->state() = otherUnit(a, index % 50 + 1, 40);
        const Unit spare = unit();
        LV_STEP(w.answered(ip, spare.mac));
        LV_STEP(w.listed(*sim));
        // The page shows the unit that answers, never the former unit's
        // names as its pending change.
        LV_STEP(w.follows([&](const Page &page) {
            return firstOf({namesOf(page, spare.longName, spare.shortName, spare.location),
                            shows(QStringLiteral("short name's mark"), page.marks[1], {})});
        }));
        // Its page says at once that the former unit's edit is held, by
        // name and MAC, and how to go on; the bar names that unit by its MAC.
        const QString held =
            QStringLiteral("Für das frühere Gerät NameA (MAC %1) sind Änderungen vorgemerkt; sie werden nicht an das "
                           "antwortende Gerät gesendet. An der Adresse %2 antwortet ein anderes Gerät (MAC %3) als das, "
                           "von dem die Einstellungen stammen (MAC %1). „Verwerfen“ lässt die Änderungen des früheren "
                           "Geräts fallen; danach lässt sich das antwortende Gerät bearbeiten.")
                .arg(before.mac, ip, spare.mac);
        const auto heldLine = [&] {
            const auto *line = f.findChild<QLabel *>(QStringLiteral("Held_lbl"));
            return line && !line->isHidden() ? line->text() : QString();
        };
        LV_STEP(w.follows([&](const Page &) { return shows(QStringLiteral("the held line"), heldLine(), held); }));
        QCOMPARE(ui.Changes_lbl->text(),
                 QStringLiteral("Änderungen vorgemerkt für NameA %1 (MAC %2)").arg(ip, before.mac));
        // An edit on its page is refused; the Update sends it nothing.
        w.typeName(2, QStringLiteral("HallB"));
        QCOMPARE(namesOf(w.page(), spare.longName, spare.shortName, spare.location), QString());
        w.update();
        net.takePending();
        QCOMPARE(unit().shortName, spare.shortName);
        QCOMPARE(unit().location, spare.location);
        QCOMPARE(sim->state().settingsPackets, 0);
        const QString log = ui.Log_textfield->toPlainText();
        QVERIFY2(log.contains(QStringLiteral("nicht gesendet, an der Adresse %1 antwortet ein anderes Gerät (MAC %2) "
                                             "als das, von dem die Einstellungen stammen (MAC %3).")
                                  .arg(ip, spare.mac, before.mac)),
                 qPrintable(log.right(800)));
        // The first unit back: its own edit goes to it.
        sim->state() = a;
        LV_STEP(w.answered(ip, before.mac));
        LV_STEP(w.listed(*sim));
        LV_STEP(w.follows([&](const Page &page) {
            return firstOf({namesOf(page, before.longName, QStringLiteral("NameA"), QStringLiteral("HallA")),
                            shows(QStringLiteral("the held line"), heldLine(), QString())});
        }));
        QCOMPARE(ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für NameA ") + ip);
        w.update();
        net.takePending();
        QCOMPARE(unit().shortName, QStringLiteral("NameA"));
        QCOMPARE(unit().location, QStringLiteral("HallA"));
        QCOMPARE(unit().longName, before.longName);
        break;
    }
    case Case::RenamedAtDevice: {
        w.select(ip, false);
        w.typeName(2, QStringLiteral("Hall"));
        sim->state().shortName = "Panel";
        LV_STEP(w.listed(*sim));
        // The bar names the device as it reports itself now.
        LV_STEP(w.follows([&](const Page &page) {
            return firstOf({shows(QStringLiteral("short name"), page.cells[1], QStringLiteral("Panel")),
                            shows(QStringLiteral("the bar"), ui.Changes_lbl->text(),
                                  QStringLiteral("Änderungen vorgemerkt für Panel ") + ip)});
        }));
        w.update();
        net.takePending();
        QCOMPARE(unit().shortName, QStringLiteral("Panel"));
        QCOMPARE(unit().location, QStringLiteral("Hall"));
        QCOMPARE(unit().longName, before.longName);
        break;
    }
    case Case::DebugAtDevice: {
        w.select(ip, true);
        w.typeUniverse(QStringLiteral("13"));
        const bool debug = !sim->state().quv.debug;
        sim->state().quv.debug = debug;
        LV_STEP(w.listed(*sim));
        LV_STEP(w.follows([&](const Page &) { return QString(); }));
        w.update();
        net.takePending();
        QCOMPARE(sim->state().settingsPackets, 1);
        QCOMPARE(sim->state().quv.debug, debug);
        QCOMPARE(universeIn(sim->state(), 1), 13);
        break;
    }
    case Case::BlockDialogAfterUpdate: {
        w.select(ip, true);
        w.typeUniverse(QStringLiteral("12"));
        w.update();
        // At once, before the device's answer is read: port 2's dialog.
        ModalDriver<advancedportconfig> driver([&](advancedportconfig *d) {
            d->findChild<QSpinBox *>(QStringLiteral("uni_spin"))->setValue(21);
            d->findChild<QPushButton *>(QStringLiteral("Apply_btn"))->click();
        });
        ui.Port2_btn->click();
        QVERIFY(driver.ran);
        w.update();
        net.takePending();
        QCOMPARE(sim->state().settingsPackets, 2);
        // Port 1 keeps what went first; port 2 has the dialog's universe.
        QCOMPARE(universeIn(sim->state(), 1), 12);
        // Port 2's block of the direction it runs in (bit 0 of its flags).
        const QByteArray in = sim->state().quv.portsIn.mid(10, 10);
        const QByteArray block = (quint8(in.at(0)) & 0x01) ? in : sim->state().quv.portsOut.mid(10, 10);
        QCOMPARE((quint8(block.at(2)) << 8) | quint8(block.at(3)), 21);
        break;
    }
    case Case::NameBackWhileSent: {
        w.select(ip, false);
        w.typeName(1, QStringLiteral("Sent"));
        w.update();
        QCOMPARE(w.page().cells[1], QStringLiteral("Sent"));
        // At once, before the device's answer is read: the device's name
        // typed back in the property dialog is a change of what the page
        // shows.
        A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
            dialog.currentDevice()->setShortname(before.shortName);
            dialog.acceptIfKnownProduct();
            return dialog.result();
        };
        f.showPropertyConf();
        QVERIFY(!ui.Update_btn->isHidden());
        w.update();
        net.takePending();
        QCOMPARE(unit().shortName, before.shortName);
        break;
    }
    case Case::IpModeAtDevice: {
        // The device takes its address from DHCP; the user sets it by hand.
        w.select(ip, false);
        A::propertyDialogRunner(f) = [](PropertyConfiguration &dialog) {
            auto *mode = dialog.findChild<QComboBox *>(QStringLiteral("ipmode_cb"));
            if (!mode || mode->findText(QStringLiteral("manuell")) < 0)
                return int(QDialog::Rejected);
            mode->setCurrentIndex(mode->findText(QStringLiteral("manuell")));
            button(dialog, "Confirm_btn")->click();
            return dialog.result();
        };
        f.showPropertyConf();
        QVERIFY(!ui.Update_btn->isHidden());
        const bool debug = !sim->state().quv.debug;
        sim->state().quv.debug = debug;
        LV_STEP(w.listed(*sim));
        w.update();
        net.takePending();
        QCOMPARE(sim->state().settingsPackets, 1);
        QCOMPARE(sim->state().quv.ipModeCode, quint8(0));
        QCOMPARE(sim->state().quv.debug, debug);
        QCOMPARE(unit().shortName, before.shortName);
        break;
    }
    case Case::SyslogAtDevice: {
        w.select(ip, false);
        A::propertyDialogRunner(f) = [](PropertyConfiguration &dialog) {
            auto *address = dialog.findChild<QLineEdit *>(QStringLiteral("syslogip_edit"));
            if (!address)
                return int(QDialog::Rejected);
            address->selectAll();
            QTest::keyClicks(address, QStringLiteral("127.0.0.77"));
            QTest::keyClick(address, Qt::Key_Return);
            button(dialog, "Confirm_btn")->click();
            return dialog.result();
        };
        f.showPropertyConf();
        QVERIFY(!ui.Update_btn->isHidden());
        sim->state().quv.syslogPort = 600;
        LV_STEP(w.listed(*sim));
        w.update();
        net.takePending();
        QCOMPARE(sim->state().settingsPackets, 1);
        QCOMPARE(sim->state().quv.syslogIp, QStringLiteral("127.0.0.77"));
        QCOMPARE(sim->state().quv.syslogPort, quint16(600));
        break;
    }
    case Case::EthernetAtDevice: {
        // The device runs at a speed set by hand; the user sets it to
        // automatic in the Ethernet dialog, the device switches its debug
        // output meanwhile.
        w.select(ip, false);
        bool ran = false;
        A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
            ModalDriver<AdvancedEthernetConfig> driver([&](AdvancedEthernetConfig *d) {
                d->findChild<QComboBox *>(QStringLiteral("autospeed_cb"))->setCurrentIndex(0);
                d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
            });
            button(dialog, "Advanced_btn")->click();
            ran = driver.ran;
            button(dialog, "Confirm_btn")->click();
            return dialog.result();
        };
        f.showPropertyConf();
        QVERIFY(ran);
        QVERIFY(!ui.Update_btn->isHidden());
        const bool debug = !sim->state().quv.debug;
        sim->state().quv.debug = debug;
        LV_STEP(w.listed(*sim));
        w.update();
        net.takePending();
        QCOMPARE(sim->state().settingsPackets, 1);
        QVERIFY(!sim->state().quv.ethManual);
        QCOMPARE(sim->state().quv.debug, debug);
        break;
    }
    case Case::BrokerAtDevice: {
        // RDMnet runs with a broker found on the network; the user sets a
        // static one, the device switches its debug output meanwhile.
        w.select(ip, false);
        bool ran = false;
        A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
            ModalDriver<AdvancedEthernetConfig> driver([&](AdvancedEthernetConfig *d) {
                d->findChild<QComboBox *>(QStringLiteral("brokermode_cb"))->setCurrentIndex(1);
                auto *address = d->findChild<QLineEdit *>(QStringLiteral("brokerIP_edit"));
                address->selectAll();
                QTest::keyClicks(address, QStringLiteral("127.0.0.88"));
                QTest::keyClick(address, Qt::Key_Return);
                d->findChild<QSpinBox *>(QStringLiteral("brokerport_spin"))->setValue(8888);
                d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Ok)->click();
            });
            button(dialog, "Advanced_btn")->click();
            ran = driver.ran;
            button(dialog, "Confirm_btn")->click();
            return dialog.result();
        };
        f.showPropertyConf();
        QVERIFY(ran);
        QVERIFY(!ui.Update_btn->isHidden());
        const bool debug = !sim->state().quv.debug;
        sim->state().quv.debug = debug;
        LV_STEP(w.listed(*sim));
        w.update();
        net.takePending();
        QCOMPARE(sim->state().settingsPackets, 1);
        QCOMPARE(sim->state().quv.brokerMode, quint8(1));
        QCOMPARE(sim->state().quv.brokerIp, QStringLiteral("127.0.0.88"));
        QCOMPARE(sim->state().quv.brokerPort, quint16(8888));
        QCOMPARE(sim->state().quv.debug, debug);
        break;
    }
    }
    LV_STEP(w.listed(*sim));
    w.follows([&](const Page &) { return w.pendingLeft(ip); });
}

// The property dialog steps, with the tree and the page, over a device
// whose edit is refused (a copy of another unit is held for it): dialog,
// tree and page show one device, and the log names the device edited.
void TestPageEventsLo::propertyStepOverRefusedUnit()
{
    QSettings().clear();
    SimNetwork net;
    QVERIFY(net.start());
    QList<SimDevice *> sims;
    for (int i = 0; i < 3; ++i) {
        sims << net.addDevice(node(1996 + i, i + 1, 300 + i));
        QVERIFY(sims.last());
    }
    Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = w.ui;
    for (SimDevice *sim : std::as_const(sims))
        QTRY_VERIFY_WITH_TIMEOUT(w.decoded(sim->ip()), HangMs);
    // The middle device's location pending, then another unit of the same
    // name answers in its place.
    SimDevice *middle = sims[1];
    w.select(middle->ip(), false);
    w.typeName(2, QStringLiteral("HallB"));
    const QByteArray name = middle->state().shortName;
    SimDeviceState spare = otherUnit(middle->state(), 9, 40);
    spare.shortName = name;
    middle->state() = spare;
    LV_STEP(w.answered(middle->ip(), Unit::of(spare).mac));
    LV_STEP(w.listed(*middle));
    // Its edit is refused now.
    w.typeName(2, QStringLiteral("HallB2"));
    QVERIFY2(ui.Log_textfield->toPlainText().contains(QStringLiteral("antwortet ein anderes Gerät")),
             qPrintable(ui.Log_textfield->toPlainText().right(600)));
    // The tree's order: the neighbours of the refused device on either side.
    QTreeWidgetItem *refused = itemAt(ui.Device_tree, middle->ip());
    QVERIFY(refused);
    const int at = ui.Device_tree->indexOfTopLevelItem(refused);
    QVERIFY(at > 0 && at + 1 < ui.Device_tree->topLevelItemCount());
    QTreeWidgetItem *first = ui.Device_tree->topLevelItem(at - 1);
    QTreeWidgetItem *last = ui.Device_tree->topLevelItem(at + 1);
    ui.Device_tree->setCurrentItem(first);

    QString dialogShows;
    QTreeWidgetItem *treeShows = nullptr;
    QString pageShows;
    A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
        button(dialog, "next_btn")->click();
        dialogShows = dialog.currentDevice()->treeKey();
        treeShows = ui.Device_tree->currentItem();
        pageShows = ui.BaseInfo_table->item(1, 1) ? ui.BaseInfo_table->item(1, 1)->text() : QString();
        dialog.currentDevice()->setLocation(QStringLiteral("HallC"));
        dialog.acceptIfKnownProduct();
        return dialog.result();
    };
    const int logStart = int(ui.Log_textfield->toPlainText().size());
    f.showPropertyConf();
    QCOMPARE(treeShows, last);
    QCOMPARE(dialogShows, last->text(0));
    QVERIFY(last->text(0).startsWith(pageShows + QLatin1Char(' ')));
    const QString log = ui.Log_textfield->toPlainText().mid(logStart);
    QVERIFY2(log.contains(last->text(0) + QStringLiteral(" wurde angepasst.")), qPrintable(log));
    QVERIFY2(!log.contains(refused->text(0)), qPrintable(log));
}

namespace {

// A rail controller at the address of `index`: it answers with its buffers
// (the full reply's port tables) and its own reply.
SimDeviceState railController(int index)
{
    SimDeviceState s = makeQuvDevice(index, SimProduct::Caldrix, index % 50, false);
    s.pollAnswers.append(SimReplyKind::CxReply);
    return s;
}

// A buffer field typed, its edit ended as Return ends it.
void typeBuffer(Ui_MainFrame &ui, const char *field, const QString &text)
{
    auto *edit = ui.page_cxconf->findChild<QLineEdit *>(QLatin1String(field));
    QVERIFY(edit);
    edit->setText(text);
    edit->setModified(true);
    emit edit->editingFinished();
}

QString bufferText(Ui_MainFrame &ui, const char *field)
{
    auto *edit = ui.page_cxconf->findChild<QLineEdit *>(QLatin1String(field));
    return edit ? edit->text() : QStringLiteral("<no field>");
}

// The universe of block `block` of a port table as the device keeps it.
int blockUniverse(const QByteArray &table, int block)
{
    return (quint8(table.at(10 * block + 2)) << 8) | quint8(table.at(10 * block + 3));
}

} // namespace

void TestPageEventsLo::bufferAfterEvents_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<int>("index");
    // A block of addresses no other row uses (127.0.9.x).
    QTest::newRow("Update") << Event::Update << 2201;
    QTest::newRow("read-back") << Event::ReadBack << 2202;
    QTest::newRow("Konfiguration empfangen") << Event::Receive << 2203;
    QTest::newRow("device file loaded") << Event::FileLoad << 2204;
    QTest::newRow("phantom mode on and off") << Event::Phantom << 2205;
    QTest::newRow("language switch") << Event::Language << 2206;
    QTest::newRow("another unit at the address") << Event::Replaced << 2207;
    QTest::newRow("a typed name discarded") << Event::Discard << 2208;
}

// A rail controller's buffer field edited after each event that changes
// what its page shows, then Update (compare mode: "Konfiguration senden"):
// judged on the simulated device's bytes, the edited buffer's universe
// arrives with what was pending, every other byte is what the device
// reported after the event, and nothing stays pending.
void TestPageEventsLo::bufferAfterEvents()
{
    QFETCH(Event, event);
    QFETCH(int, index);
    QSettings().clear();
    SimNetwork net;
    QVERIFY(net.start());
    SimDevice *sim = net.addDevice(railController(index));
    QVERIFY(sim);
    const QString ip = sim->ip();
    Window w;
    MainFrame &f = *w.frame;
    Ui_MainFrame &ui = w.ui;
    // No second packet of this test waits for the controller's bus.
    f.session().transfer().waits().bus = 200;
    QTRY_VERIFY_WITH_TIMEOUT(w.decoded(ip), HangMs);
    const Unit before = Unit::of(sim->state());
    const auto unit = [&] { return Unit::of(sim->state()); };
    // Buffer 1's receive side is the output table's first block.
    const auto selectBuffers = [&] {
        w.select(ip, true);
        QCOMPARE(ui.DynamicScreen->currentIndex(), 4);
    };
    LV_STEP(selectBuffers());
    QCOMPARE(bufferText(ui, "rxbuf1uni_edit"), QString::number(blockUniverse(sim->state().quv.portsOut, 0)));

    const int editedUniverse = 7;
    // The edit: buffer 1's receive universe on the buffer page.
    bool edited = false;
    const auto editBuffer = [&] {
        edited = true;
        selectBuffers();
        typeBuffer(ui, "rxbuf1uni_edit", QString::number(editedUniverse));
    };
    // The names the device holds after the edit's Update, where something
    // other than its own is pending.
    std::optional<Unit> expected;
    const QString panel = QStringLiteral("Panel%1").arg(index % 100);

    switch (event) {
    case Event::Update:
    case Event::ReadBack: {
        // A short name and buffer 2's universe, then Update.
        const QString name = QStringLiteral("Alt%1").arg(index % 100);
        w.select(ip, false);
        w.typeName(1, name);
        LV_STEP(selectBuffers());
        typeBuffer(ui, "rxbuf2uni_edit", QStringLiteral("5"));
        w.update();
        if (event == Event::Update) {
            // At once, before the device answered what went.
            editBuffer();
            net.takePending();
            QCOMPARE(sim->state().shortName, name.toLatin1());
            QCOMPARE(blockUniverse(sim->state().quv.portsOut, 1), 5);
            break;
        }
        net.takePending();
        QCOMPARE(blockUniverse(sim->state().quv.portsOut, 1), 5);
        // Read back, then the device renames itself at its panel.
        LV_STEP(w.listed(*sim));
        sim->state().shortName = panel.toLatin1();
        LV_STEP(w.listed(*sim));
        LV_STEP(w.follows([&](const Page &page) { return shows(QStringLiteral("short name"), page.cells[1], panel); }));
        break;
    }
    case Event::Receive: {
        // Compare mode: the reference taken, the device renamed at its
        // panel, its values received as the reference.
        w.compareMode(true);
        QTRY_VERIFY_WITH_TIMEOUT(A::editableCopies(f).size() == 1, HangMs);
        sim->state().shortName = panel.toLatin1();
        QTreeWidgetItem *item = itemAt(ui.Device_tree, ip);
        QVERIFY(item);
        LV_STEP(w.listed(*sim));
        QTRY_VERIFY_WITH_TIMEOUT(!item->icon(1).isNull(), HangMs);
        TestAnswer answer;
        answer.choice = ConflictAsk::Choice::Receive;
        f.session().compare().setConflictAsk(&answer);
        f.resolveDisparity(item, 1);
        f.session().compare().setConflictAsk(nullptr);
        QCOMPARE(answer.asked, 1);
        break;
    }
    case Event::FileLoad: {
        // The device's file saved; the device renamed at its panel; the
        // file imported: its names are pending.
        const QString path = dir.filePath(QStringLiteral("rail-%1.xml").arg(index));
        w.files->answer = path;
        w.select(ip, false);
        A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
            dialog.setFileUi(w.files);
            dialog.findChild<QComboBox *>(QStringLiteral("Dataformat_cb"))->setCurrentIndex(0);
            button(dialog, "Savexml_btn")->click();
            dialog.reject();
            return dialog.result();
        };
        f.showPropertyConf();
        QVERIFY(QFileInfo(path).size() > 0);
        sim->state().shortName = panel.toLatin1();
        LV_STEP(w.listed(*sim));
        LV_STEP(w.follows([&](const Page &page) { return shows(QStringLiteral("short name"), page.cells[1], panel); }));
        A::propertyDialogRunner(f) = [&](PropertyConfiguration &dialog) {
            dialog.setFileUi(w.files);
            dialog.findChild<QCheckBox *>(QStringLiteral("replaceIP_check"))->setChecked(false);
            button(dialog, "Filesearch_btn")->click();
            button(dialog, "Confirm_btn")->click();
            return dialog.result();
        };
        f.showPropertyConf();
        QVERIFY2(w.files->boxes.isEmpty(), qPrintable(w.files->boxes.join(QLatin1Char('\n'))));
        QCOMPARE(w.page().cells[1], before.shortName);
        expected = before;
        break;
    }
    case Event::Phantom: {
        // Phantom mode on: a name sent; off again, the device confirms it.
        ui.actionphantommode->setChecked(true);
        w.select(ip, false);
        w.typeName(1, QStringLiteral("Phantom"));
        w.update();
        net.takePending();
        QCOMPARE(sim->state().shortName, QByteArray("Phantom"));
        ui.actionphantommode->setChecked(false);
        LV_STEP(w.listed(*sim));
        LV_STEP(w.follows([](const Page &page) { return shows(QStringLiteral("short name's mark"), page.marks[1], {}); }));
        break;
    }
    case Event::Language: {
        // A name pending; the language switched to English.
        w.select(ip, false);
        w.typeName(1, QStringLiteral("Edited"));
        w.chooseLanguage(1);
        QCOMPARE(A::language(f), QStringLiteral("eng"));
        expected = unit();
        expected->shortName = QStringLiteral("Edited");
        break;
    }
    case Event::Replaced: {
        // Buffer 2 of the former unit pending; another unit answers: an
        // edit on its page is refused where it is made, then the former
        // unit's changes discarded.
        typeBuffer(ui, "rxbuf2uni_edit", QStringLiteral("5"));
        SimDeviceState spare = railController(index);
        spare.mac = QByteArray::fromHex("02000000AC00");
        spare.mac[5] = char(index % 50 + 1);
        spare.shortName = "Spare" + QByteArray::number(index % 50);
        SimBytes::put16(spare.quv.portsOut, 2, 9);
        sim->state() = spare;
        const Unit other = unit();
        LV_STEP(w.answered(ip, other.mac));
        LV_STEP(w.listed(*sim));
        LV_STEP(selectBuffers());
        LV_STEP(w.follows([&](const Page &page) {
            return firstOf({identityOf(page, other), shows(QStringLiteral("buffer 1"), bufferText(ui, "rxbuf1uni_edit"),
                                                           QStringLiteral("9"))});
        }));
        const QString refusal = QStringLiteral("An der Adresse %1 antwortet ein anderes Gerät (MAC %2) als das, von dem "
                                               "die Einstellungen stammen (MAC %3).")
                                    .arg(ip, other.mac, before.mac);
        const int said = ui.Log_textfield->toPlainText().count(refusal);
        typeBuffer(ui, "rxbuf1uni_edit", QString::number(editedUniverse));
        QCOMPARE(ui.Log_textfield->toPlainText().count(refusal), said + 1);
        QCOMPARE(bufferText(ui, "rxbuf1uni_edit"), QStringLiteral("9"));
        QMetaObject::invokeMethod(&f, "on_Discard_btn_clicked");
        QVERIFY(A::editableCopies(f).isEmpty());
        break;
    }
    case Event::Discard:
        w.select(ip, false);
        w.typeName(1, QStringLiteral("Drop%1").arg(index % 100));
        QMetaObject::invokeMethod(&f, "on_Discard_btn_clicked");
        QCOMPARE(w.pendingLeft(ip), QString());
        break;
    default:
        QFAIL("no such event for the rail controller");
    }
    if (QTest::currentTestFailed())
        return;
    if (!expected)
        expected = unit();
    if (!edited)
        LV_STEP(editBuffer());
    // The device before the edit goes, the edit laid over by the test's own
    // rule: buffer 1's output block takes the universe.
    net.takePending();
    SimDeviceState want = sim->state();
    SimBytes::put16(want.quv.portsOut, 10 * 0 + 2, editedUniverse);
    // Every settings packet switches Art-Net remote control on.
    want.quv.artnetRemote = true;
    w.sendPending(ip);
    if (QTest::currentTestFailed())
        return;
    net.takePending();
    const Unit now = unit();
    QCOMPARE((QStringList{now.longName, now.shortName, now.location}),
             (QStringList{expected->longName, expected->shortName, expected->location}));
    QCOMPARE(blockUniverse(sim->state().quv.portsOut, 0), editedUniverse);
    want.longName = sim->state().longName;
    want.shortName = sim->state().shortName;
    const QStringList differ = RestoreWindow::differences(SimDevice(want).pollAnswers(), sim->pollAnswers());
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
    LV_STEP(w.listed(*sim));
    w.follows([&](const Page &) { return w.pendingLeft(ip); });
}

QTEST_MAIN(TestPageEventsLo)
#include "test_pageevents_lo.moc"
