// The rail-mount page through the window's slots: the view of a group, the
// group buttons and every slot edit landing in the device's editable copy.

#include "mainframeaccess.h"
#include "ui_mainframe.h"  // named here so that the form header is generated for this test

#include "model/devices/products.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "pages/portbuttonstyle.h"

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <functional>

using A = MainFrameAccess;

namespace {

// The widgets of one on-screen slot, looked up by name in Fixture::slot(). The pointers belong to
// the form and stay the same across groups; only the port behind them changes, so slot 2 is port 2
// in the group 1-6 and port 8 in the group 7-12.
struct Slot
{
    QCheckBox *enable;
    QComboBox *direction;
    QLineEdit *universe;
    QCheckBox *rdm;
    QPushButton *button;
};

// A window with one device under test. frame has to be declared before ui, because ui is a
// reference into it. rm and item stay null until open() has run, and copy(), ensureCopy() and
// port() need rm.
struct Fixture
{
    MainFrame frame{nullptr};
    Ui_MainFrame &ui = A::ui(frame);
    QuennicRM *rm = nullptr;
    QTreeWidgetItem *item = nullptr;

    // Lists the device and gives it a tree entry. The row is taken while the list is locked, and
    // the lock ends with the inner block, so the tree is changed without holding it.
    QTreeWidgetItem *add(Device *device)
    {
        DeviceRow row;
        {
            auto locked = A::deviceList(frame).lock();
            locked.append(device);
            row = DeviceRow::of(locked, *device);
        }
        return DeviceTree::of(ui.Device_tree)->addItem(row, false);
    }
    // A listed QuennicRM whose port n has universe 100 + n; its page shown.
    void open(float firmware = 2.1f)
    {
        rm = new QuennicRM;
        rm->setShortname(QStringLiteral("RM"));
        rm->setIP(QStringLiteral("127.0.0.5"));
        rm->setMAC(QStringLiteral("aa:5"));
        rm->setProduct_type(QStringLiteral("OemZunTrelvonet"));
        rm->setFirmware_vers(firmware);
        const QList<PortConfig *> r = rm->getPortConfig();
        for (int n = 1; n <= 16; ++n) {
            r[n - 1]->setPort_Conf(1);
            r[n - 1]->setRX_Uni(100 + n);
            // Sixteen universes of two bytes each, high byte first. Port 1 gets 00 65 (101)
            // followed by zeros. Values up to 116 fit the low byte, so the high byte stays 0.
            r[n - 1]->setUniverses(QByteArray(1, '\0') + QByteArray(1, char(100 + n)) + QByteArray(30, '\0'));
        }
        // 33 pairs of two bytes. Pair 0 stays zero and port n takes pair n: port 1 writes byte 3
        // (101), port 13 writes byte 27 (113). The pairs from 14 on stay zero and leave room for
        // new universes.
        QByteArray table(66, '\0');
        for (int n = 1; n <= 13; ++n)
            table[2 * n + 1] = char(100 + n);
        rm->setUniversetable(table);
        item = add(rm);
        // The page belongs to the child entry, not to the device's own item. Selecting it runs the
        // window's selection handling, which fills the slots.
        ui.Device_tree->setCurrentItem(item->child(0));
    }
    // Builds the object names from the slot number, so s = 2 gives rmport2_check, rminout2_cb and
    // so on. findChild() gives null for a name the form lacks, and the tests use the pointers
    // unchecked.
    Slot slot(int s)
    {
        const QString n = QString::number(s);
        return {ui.page_rmconf->findChild<QCheckBox *>(QStringLiteral("rmport") + n + QStringLiteral("_check")),
                ui.page_rmconf->findChild<QComboBox *>(QStringLiteral("rminout") + n + QStringLiteral("_cb")),
                ui.page_rmconf->findChild<QLineEdit *>(QStringLiteral("rmport") + n + QStringLiteral("_edit")),
                ui.page_rmconf->findChild<QCheckBox *>(QStringLiteral("rmrdm") + n + QStringLiteral("_check")),
                ui.page_rmconf->findChild<QPushButton *>(QStringLiteral("rmport") + n + QStringLiteral("_btn"))};
    }
    // Looks for the editable copy without making one, and gives null when there is none. Tests
    // that check whether an action creates a copy need this one and not ensureCopy().
    QuennicRM *copy()
    {
        auto locked = A::deviceList(frame).lock();
        const EditableCopies::Entry *entry = A::editableCopies(frame).findFor(*rm);
        return entry ? qobject_cast<QuennicRM *>(entry->copy.get()) : nullptr;
    }
    // The copy made now when there is none yet.
    QuennicRM *ensureCopy() { return qobject_cast<QuennicRM *>(frame.getEditableCopy(rm)); }
    // Takes the port number from 1, not the slot number. Even a read through here creates the
    // editable copy, so a test that expects no copy has to look at rm instead.
    PortConfig *port(int n) { return ensureCopy()->getPortConfig()[n - 1]; }
    // Calls the window's slot by name, directly and in the same thread, so its effects are in
    // place on return. A misspelt name fails the check, but QVERIFY only leaves this helper: the
    // calling test runs on.
    void click(const char *slotName) { QVERIFY(QMetaObject::invokeMethod(&frame, slotName)); }
    // isHidden() asks for the label's own flag. isVisible() would also be false for a label in a
    // window that is not on screen.
    bool labelShown() const { return !ui.Changes_lbl->isHidden(); }
};

// Copies the records by value, so the result can serve as a snapshot: later edits to the device do
// not reach it.
QList<PortConfig> records(const QuennicRM *rm)
{
    QList<PortConfig> list;
    for (const PortConfig *r : rm->getPortConfig())
        list << *r;
    return list;
}

// Stands in for the modal port dialogs. Each record request is stored before it is answered, so a
// test can inspect it after a cancel too. With onRecord unset the answer is a default
// RecordResult, which portButtons() uses as the cancel case.
struct FakeDialogs : PortDialogs
{
    std::function<RecordResult(const RecordRequest &)> onRecord;
    QList<RecordRequest> requests;
    BlockResult advancedPort(QWidget *, const BlockRequest &) override { return {}; }
    RecordResult advancedRecord(QWidget *, const RecordRequest &request) override
    {
        requests.append(request);
        return onRecord ? onRecord(request) : RecordResult{};
    }
};

} // namespace

// Each test builds its own Fixture, drives the widgets or calls the window's slots, and then
// compares three places: the listed device (rm), the editable copy (port(), copy()) and what the
// slots show. Edits have to land in the copy while rm keeps its values.
class TestRailMountEdit : public QObject
{
    Q_OBJECT
private slots:
    // Runs before every test function and every data row, ahead of the Fixture, so that stored
    // settings of one test do not shape the next window.
    void init() { QSettings().clear(); }
    void pageOpensOnGroup1to6();
    void groupButtons();
    void groupButtonsWithoutItem();
    void compareModeTakesOwnDevice();
    void switches();
    void directions();
    void rdmBoxes();
    void universeEdits_data();
    void universeEdits();
    void offPortEditLeftAlone();
    void fullTableIsLogged();
    void portButtons();
    void discardRefillsShownGroup();
};

void TestRailMountEdit::pageOpensOnGroup1to6()
{
    Fixture f;
    f.open();
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 2);
    for (int s = 1; s <= 6; ++s) {
        QCOMPARE(f.slot(s).universe->text(), QString::number(100 + s));
        QVERIFY(f.slot(s).enable->isChecked());
        // The combo index is not the port code: index 0 goes with code 0 (off), 1 with code 1
        // (output) and 2 with code 3 (input).
        QCOMPARE(f.slot(s).direction->currentIndex(), 1);
        QCOMPARE(PortButtonStyle::borderColor(f.slot(s).button), QStringLiteral("444"));
        QCOMPARE(f.slot(s).button->toolTip(), QStringLiteral("DMX-Ausgang: inaktiv"));
        QVERIFY(f.slot(s).button->isEnabled());
    }
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.rm1to6_btn));
    QVERIFY(!A::changesPending(f.frame));
    // Looking at the page must not create a copy. The checks above therefore avoid port(), which
    // would make one.
    QVERIFY(A::editableCopies(f.frame).isEmpty());
}

void TestRailMountEdit::groupButtons()
{
    Fixture f;
    f.open();
    // Index 7 is port 8. The replace swaps one byte for one, so the state keeps its 84 bytes with
    // only byte 20 set. It goes into the listed device, as no copy exists yet.
    f.rm->getPortConfig()[7]->setState(QByteArray(84, '\0').replace(20, 1, "\x01"));
    f.click("on_rm7to12_btn_clicked");
    QCOMPARE(PortButtonStyle::borderColor(f.ui.rm7to12_btn), QStringLiteral("289"));
    QCOMPARE(PortButtonStyle::borderColor(f.ui.rm1to6_btn), QStringLiteral("222"));
    QCOMPARE(PortButtonStyle::borderColor(f.ui.rm13_btn), QStringLiteral("222"));
    // The second slot of the group 7-12 is port 8, hence 108. Its border differs from the 444 of
    // an idle port because of the state byte set above.
    QCOMPARE(f.slot(2).universe->text(), QStringLiteral("108"));
    QCOMPARE(PortButtonStyle::borderColor(f.slot(2).button), QStringLiteral("055"));
    QVERIFY(!A::fillingUi(f.frame));
    QVERIFY(!A::changesPending(f.frame));
    // Slot handlers now serve ports 7 and 8.
    f.slot(2).rdm->setChecked(true);
    QCOMPARE(f.port(8)->getrdm(), quint8(1));
    QCOMPARE(f.port(2)->getrdm(), quint8(0));
    f.slot(1).rdm->setChecked(true);
    QCOMPARE(f.port(7)->getrdm(), quint8(1));

    f.click("on_rm13_btn_clicked");
    // The second click hits the group already shown and has to leave everything as the first one
    // did. In particular slots 2 to 6 must stay disabled and unframed.
    f.click("on_rm13_btn_clicked");
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("113"));
    for (int s = 2; s <= 6; ++s) {
        QVERIFY(!PortButtonStyle::isFramed(f.slot(s).button));
        QVERIFY(!f.slot(s).button->isEnabled());
        QVERIFY(!f.slot(s).enable->isEnabled());
        QVERIFY(!f.slot(s).universe->isEnabled());
        // Slots 2 to 6 keep what the group before showed.
        QCOMPARE(f.slot(s).universe->text(), QString::number(106 + s));
    }
    QVERIFY(PortButtonStyle::isFramed(f.slot(1).button));
    QVERIFY(f.slot(1).button->styleSheet().contains(QStringLiteral("2px solid #555")));
    QVERIFY(!f.slot(2).button->styleSheet().contains(QStringLiteral("2px solid #555")));
    // Slot 1 has served ports 1, 7 and 13 by now. The code 3 may reach port 13 only; a handler
    // still tied to an earlier group would show up in port 1 or 7.
    f.slot(1).direction->setCurrentIndex(2);
    QCOMPARE(f.port(13)->getPort_Conf(), quint8(3));
    QCOMPARE(f.port(1)->getPort_Conf(), quint8(1));
    QCOMPARE(f.port(7)->getPort_Conf(), quint8(1));

    f.click("on_rm1to6_btn_clicked");
    for (int s = 2; s <= 6; ++s) {
        QVERIFY(PortButtonStyle::isFramed(f.slot(s).button));
        QVERIFY(f.slot(s).button->isEnabled());
        QVERIFY(f.slot(s).enable->isEnabled());
        QCOMPARE(f.slot(s).universe->text(), QString::number(100 + s));
    }
    // The frame was taken away for group 13 and put back here. A count of 1 shows that the style
    // text does not pile up with each change of group.
    QCOMPARE(f.slot(2).button->styleSheet().count(QStringLiteral("2px solid #555")), 1);

    // Multimerge: the universe edits follow it.
    f.copy()->setMultimerge(1);
    // copy() is not null here because the RDM edits above made the copy. Multimerge is set in the
    // copy alone, so the disabled edits show that the fill reads the copy and not the listed
    // device.
    f.click("on_rm7to12_btn_clicked");
    for (int s = 1; s <= 6; ++s)
        QVERIFY(!f.slot(s).universe->isEnabled());
    f.click("on_rm13_btn_clicked");
    QVERIFY(!f.slot(1).universe->isEnabled());
}

void TestRailMountEdit::groupButtonsWithoutItem()
{
    Fixture f;
    f.open();
    // With the device's own item current there is no page entry to fill from. The button's
    // highlight still moves, but slot 1 keeps 101 instead of taking 107.
    f.ui.Device_tree->setCurrentItem(f.item);
    f.click("on_rm7to12_btn_clicked");
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.rm7to12_btn));
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("101"));
    QVERIFY(!A::fillingUi(f.frame));
    f.ui.Device_tree->setCurrentItem(nullptr);
    f.click("on_rm13_btn_clicked");
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.rm13_btn));
    // The fill guard has to be released on the path without an item as well. Left on, it would
    // stop the slot handlers, as the end of switches() shows.
    QVERIFY(!A::fillingUi(f.frame));
}

void TestRailMountEdit::compareModeTakesOwnDevice()
{
    Fixture f;
    // Another device with the same IP text, listed first.
    auto *twin = new QuennicRM;
    twin->setShortname(QStringLiteral("Twin"));
    twin->setIP(QStringLiteral("127.0.0.5"));
    twin->setMAC(QStringLiteral("bb:5"));
    twin->setProduct_type(QStringLiteral("OemZunTrelvonet"));
    // Every port of the twin gets a state of its own, so that a lookup by IP text, which would
    // meet the twin first, shows on the buttons.
    for (PortConfig *r : twin->getPortConfig())
        r->setState(QByteArray(84, '\0').replace(20, 1, "\x03"));
    f.add(twin);
    f.open();
    f.slot(1).rdm->setChecked(true); // the device gets its copy
    f.frame.session().compare().setOn(true);
    {
        auto locked = A::deviceList(f.frame).lock();
        // Changed after the copy was made, so the copy holds an older state. The group click below
        // has to fetch the new one.
        f.rm->getPortConfig()[0]->setState(QByteArray(84, '\0').replace(20, 1, "\x01"));
    }
    f.click("on_rm1to6_btn_clicked");
    QCOMPARE(PortButtonStyle::borderColor(f.slot(1).button), QStringLiteral("055"));
    // Port 2 of the real device is idle. The twin has a state on all ports, so a mix-up would show
    // here even if slot 1 happened to look right.
    QCOMPARE(PortButtonStyle::borderColor(f.slot(2).button), QStringLiteral("444"));
    // The state has also been carried into the editable copy, not only painted on the button.
    QCOMPARE(f.port(1)->getState(), f.rm->getPortConfig()[0]->getState());
}

void TestRailMountEdit::switches()
{
    Fixture f;
    f.open();
    f.click("on_rm7to12_btn_clicked");
    // Port 8 is an output; unchecking runs the direction handler first.
    f.slot(2).enable->setChecked(false);
    QCOMPARE(f.slot(2).universe->text(), QStringLiteral("0"));
    QCOMPARE(f.slot(2).direction->currentIndex(), 0);
    QCOMPARE(f.port(8)->getPort_Conf(), quint8(0));
    QVERIFY(A::changesPending(f.frame));
    QVERIFY(f.labelShown());
    // Checking again: an output with the edit showing "1"; universes kept.
    f.slot(2).enable->setChecked(true);
    QCOMPARE(f.port(8)->getPort_Conf(), quint8(1));
    QCOMPARE(f.slot(2).direction->currentIndex(), 1);
    QCOMPARE(f.slot(2).universe->text(), QStringLiteral("1"));
    // The edit shows "1" while the record keeps 108: switching a port off and on changes the
    // display and the port code, not the stored universe.
    QCOMPARE(f.port(8)->getRX_Uni(), 108);
    // A combo already at "OFF" with the port on: the switch writes 0 itself.
    f.port(9)->setPort_Conf(1);
    {
        // With its signals blocked the combo goes to "OFF" without its handler, so port 9 stays
        // on. Unchecking then causes no index change, and only the switch's own handler can write
        // the 0.
        QSignalBlocker quiet(f.slot(3).direction);
        f.slot(3).direction->setCurrentIndex(0);
    }
    f.slot(3).enable->setChecked(false);
    QCOMPARE(f.port(9)->getPort_Conf(), quint8(0));
    // An input unchecked and checked again ends as an output.
    f.port(10)->setPort_Conf(3);
    // Unchecking replaces the 3 with 0, so nothing remembers the input. Checking then finds 0 and
    // writes 1.
    f.slot(4).enable->setChecked(false);
    f.slot(4).enable->setChecked(true);
    QCOMPARE(f.port(10)->getPort_Conf(), quint8(1));
    // Checking a port with another code writes nothing.
    f.port(11)->setPort_Conf(3);
    {
        // Unchecks the box without its handler, so port 11 still holds 3 when the box is checked
        // for real below.
        QSignalBlocker quiet(f.slot(5).enable);
        f.slot(5).enable->setChecked(false);
    }
    f.slot(5).enable->setChecked(true);
    QCOMPARE(f.port(11)->getPort_Conf(), quint8(3));
    QCOMPARE(f.port(1)->getPort_Conf(), quint8(1));
    // The fill guard stops everything.
    A::fillingUi(f.frame) = true;
    // Slot 6 is port 12. With the guard on, the box changes but the handler does nothing: the code
    // stays 1 and the edit keeps 112.
    f.slot(6).enable->setChecked(false);
    A::fillingUi(f.frame) = false;
    QCOMPARE(f.port(12)->getPort_Conf(), quint8(1));
    QCOMPARE(f.slot(6).universe->text(), QStringLiteral("112"));
}

void TestRailMountEdit::directions()
{
    Fixture f;
    f.open();
    // Input with 12 shown: OFF.
    f.port(1)->setPort_Conf(3);
    // setText() does not emit editingFinished(), so this changes only the shown text and the
    // record keeps its universes.
    f.slot(1).universe->setText(QStringLiteral("12"));
    {
        QSignalBlocker quiet(f.slot(1).direction);
        f.slot(1).direction->setCurrentIndex(2);
    }
    f.slot(1).direction->setCurrentIndex(0);
    QCOMPARE(f.port(1)->getPort_Conf(), quint8(0));
    QVERIFY(!f.slot(1).enable->isChecked());
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("0"));
    QVERIFY(f.labelShown());
    // OUT from "0": the first universe entry.
    f.slot(1).direction->setCurrentIndex(1);
    QCOMPARE(f.port(1)->getPort_Conf(), quint8(1));
    QVERIFY(f.slot(1).enable->isChecked());
    // The record's first universe pair is 00 65, which is 101. The 12 shown before is gone, as it
    // was never stored.
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("101"));
    // IN keeps a shown universe.
    f.slot(1).direction->setCurrentIndex(2);
    QCOMPARE(f.port(1)->getPort_Conf(), quint8(3));
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("101"));
    // The universe fields never change here.
    QCOMPARE(f.port(1)->getRX_Uni(), 101);
    QCOMPARE(f.port(1)->getUniverses().left(2), QByteArray::fromHex("0065"));
}

void TestRailMountEdit::rdmBoxes()
{
    Fixture f;
    f.open();
    f.click("on_rm13_btn_clicked");
    f.slot(1).rdm->setChecked(true);
    QCOMPARE(f.port(13)->getrdm(), quint8(1));
    f.port(13)->setrdm_disc(1);
    // Unchecking has to clear rdm_disc together with rdm, which is why it is set by hand just
    // before.
    f.slot(1).rdm->setChecked(false);
    QCOMPARE(f.port(13)->getrdm(), quint8(0));
    QCOMPARE(f.port(13)->getrdm_disc(), quint8(0));
    QCOMPARE(f.port(1)->getrdm(), quint8(0));
    QVERIFY(f.labelShown());
    QCOMPARE(f.rm->getPortConfig()[12]->getrdm(), quint8(0));
}

// group picks the button and slot the widget; port is 6 * group + slot, so group 1 with slot 2 is
// port 8. The rows take both ends of the first group, one shifted port and the single port 13.
void TestRailMountEdit::universeEdits_data()
{
    QTest::addColumn<int>("group"); // 0, 1, 2
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("port");
    QTest::newRow("1-6 slot 1") << 0 << 1 << 1;
    QTest::newRow("1-6 slot 6") << 0 << 6 << 6;
    QTest::newRow("7-12 slot 2") << 1 << 2 << 8;
    QTest::newRow("13 slot 1") << 2 << 1 << 13;
}

void TestRailMountEdit::universeEdits()
{
    QFETCH(int, group);
    QFETCH(int, slot);
    QFETCH(int, port);
    Fixture f;
    f.open();
    const char *buttons[] = {"on_rm1to6_btn_clicked", "on_rm7to12_btn_clicked", "on_rm13_btn_clicked"};
    f.click(buttons[group]);
    Slot w = f.slot(slot);
    w.universe->setText(QStringLiteral("300"));
    // Setting the text from code does not emit this signal, so the test sends it the way Enter or
    // leaving the field would.
    emit w.universe->editingFinished();
    const PortConfig *p = f.port(port);
    QCOMPARE(p->getRX_Uni(), 300);
    // 300 is 0x012c, stored high byte first. The same two bytes are searched for in the universe
    // table below.
    QCOMPARE(p->getUniverses().left(2), QByteArray::fromHex("012c"));
    QCOMPARE(p->getMergev2() & 0x10000, 0x10000);
    // The port's old universe is freed, 300 entered once.
    const QByteArray table = f.copy()->getUniversetable();
    QCOMPARE(table.count(QByteArray::fromHex("012c")), 1);
    // For port 8 this looks for 00 6c (108). No other port lists that universe, so its table entry
    // must go once the port has moved to 300.
    QVERIFY(!table.contains(QByteArray::fromHex("00") + QByteArray(1, char(100 + port))));
    QVERIFY(A::changesPending(f.frame));
    QVERIFY(f.labelShown());
    // Other ports untouched.
    for (int n = 1; n <= 13; ++n) {
        if (n != port)
            QCOMPARE(f.port(n)->getRX_Uni(), 100 + n);
    }
    // An input takes TX_Uni only.
    f.port(port)->setPort_Conf(3);
    const QByteArray universes = f.port(port)->getUniverses();
    // 65280 is not accepted as a universe: the edit falls back to 1, and 1 is what goes into
    // TX_Uni. The universes list must still start with the 300 from before.
    w.universe->setText(QStringLiteral("65280"));
    emit w.universe->editingFinished();
    QCOMPARE(w.universe->text(), QStringLiteral("1"));
    QCOMPARE(f.port(port)->getTX_Uni(), 1);
    QCOMPARE(f.port(port)->getUniverses(), universes);
    QCOMPARE(f.port(port)->getPort_Conf(), quint8(3));
}

void TestRailMountEdit::offPortEditLeftAlone()
{
    Fixture f;
    f.rm = nullptr;
    f.open();
    auto *copy = f.copy();
    QVERIFY(!copy);
    // Port 2 off in the listed device: the view shows an empty edit.
    {
        // Done on the listed device while there is no copy, so that a copy made later starts with
        // port 2 off.
        auto locked = A::deviceList(f.frame).lock();
        f.rm->getPortConfig()[1]->setPort_Conf(0);
    }
    f.click("on_rm1to6_btn_clicked");
    QCOMPARE(f.slot(2).universe->text(), QString());
    emit f.slot(2).universe->editingFinished();
    // By now a copy must exist, since copy() is used without a null check. It has to equal the
    // listed device: finishing an empty edit on a port that is off neither writes a universe nor
    // marks a change.
    QCOMPARE(records(f.copy()), records(f.rm));
    QCOMPARE(f.copy()->getUniversetable(), f.rm->getUniversetable());
    QVERIFY(!f.slot(2).enable->isChecked());
    QCOMPARE(f.slot(2).direction->currentIndex(), 0);
    QVERIFY(!A::changesPending(f.frame));
    QVERIFY(!f.labelShown());
}

void TestRailMountEdit::fullTableIsLogged()
{
    Fixture f;
    f.open();
    QByteArray table(66, '\0');
    // Fills pairs 1 to 32 with 100 + i % 14: pair 1 is 101, pair 13 is 113, pair 14 is 100, pair
    // 15 is 101 again. No pair is left at zero.
    for (int at = 2; at < 66; at += 2)
        table[at + 1] = char(100 + (at / 2) % 14);
    // Every pair stays in use: the ports 1..13 list 101..113, the rest are
    // merge entries of port 14.
    QByteArray merged;
    for (int at = 2; at < 66; at += 2)
        merged += QByteArray(1, '\0') + QByteArray(1, char(100 + (at / 2) % 14));
    // Port 14 lists all these values, 103 among them. When port 3 leaves 103, its entry is
    // therefore still in use and no room appears for 77.
    f.port(14)->setUniverses(merged);
    f.ensureCopy()->setUniversetable(table);
    f.slot(3).universe->setText(QStringLiteral("77"));
    emit f.slot(3).universe->editingFinished();
    // The full table does not stop the edit: the port takes 77, the table stays without 00 4d, and
    // the log names the universe and the device.
    QCOMPARE(f.port(3)->getRX_Uni(), 77);
    QVERIFY(!f.copy()->getUniversetable().contains(QByteArray::fromHex("004d")));
    QVERIFY(f.ui.Log_textfield->toPlainText().contains(
        QStringLiteral("Universe 77 ist nicht in der Universe-Tabelle von RM 127.0.0.5 eingetragen: Tabelle voll.")));
}

void TestRailMountEdit::portButtons()
{
    Fixture f;
    f.open(2.01f);
    auto fake = std::make_shared<FakeDialogs>();
    // The window gets a shared pointer to the fake, and the test keeps its own to read the
    // requests and to change the answer.
    A::portDialogs(f.frame) = fake;
    f.port(1)->setPort_Conf(3);
    f.port(13)->setPort_Conf(3);
    f.ensureCopy()->setMultimerge(1);
    f.ensureCopy()->setRanging(1);
    const QList<PortConfig> before = records(f.copy());
    // Cancel: the copy stays unchanged, no label.
    f.click("on_rm13_btn_clicked");
    f.click("on_rmport1_btn_clicked");
    QCOMPARE(fake->requests.size(), 1);
    // Refers into the requests list, so it is only good until the next click on a port button
    // appends another request.
    const PortDialogs::RecordRequest &request = fake->requests[0];
    QCOMPARE(request.port, 13);
    // One bit per input port, counted from bit 0: port 1 gives 1 and port 13 gives 4096, together
    // 4097.
    QCOMPARE(request.inputMask, 4097);
    QVERIFY(request.newFirmware);
    QVERIFY(request.multimerge);
    QCOMPARE(request.ranging, 1);
    QCOMPARE(request.device.get(), static_cast<Device *>(f.copy()));
    QCOMPARE(records(f.copy()), before);
    QVERIFY(!A::changesPending(f.frame));
    QVERIFY(!f.labelShown());

    // Accept: an input stays input; widgets set without their handlers.
    fake->onRecord = [](const PortDialogs::RecordRequest &r) {
        // Starts from the record and table of the request, so that only the fields set below
        // differ from what the window passed in.
        PortDialogs::RecordResult result{true, r.record, r.universeTable, false};
        result.record.setPort_Conf(3);
        result.record.setTX_Uni(44);
        result.record.setrdm(0);
        result.record.setrdm_disc(1);
        return result;
    };
    f.click("on_rm7to12_btn_clicked");
    f.click("on_rmport1_btn_clicked");
    QCOMPARE(fake->requests.last().port, 7);
    QCOMPARE(f.port(7)->getPort_Conf(), quint8(3));
    QCOMPARE(f.port(7)->getTX_Uni(), 44);
    // rdm_disc at 1 with rdm at 0 is a pair that unchecking the RDM box would not leave, so the
    // record was taken over as the dialog returned it.
    QCOMPARE(f.port(7)->getrdm_disc(), quint8(1));
    QCOMPARE(f.slot(1).direction->currentIndex(), 2);
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("44"));
    QVERIFY(A::changesPending(f.frame));
    QVERIFY(f.labelShown());
    // Port 7 still lists 107 among its universes: the entry stays.
    QVERIFY(f.copy()->getUniversetable().contains(QByteArray::fromHex("006b")));

    // Accept without change still marks; an unlisted table entry is freed.
    f.port(9)->setUniverses(QByteArray(32, '\0'));
    fake->onRecord = [](const PortDialogs::RecordRequest &r) {
        return PortDialogs::RecordResult{true, r.record, r.universeTable, false};
    };
    // Slot 3 is port 9, whose universes were just zeroed. Nothing lists 109 (00 6d) any more, so
    // its entry goes, while port 10 keeps 110 (00 6e).
    f.click("on_rmport3_btn_clicked");
    QVERIFY(!f.copy()->getUniversetable().contains(QByteArray::fromHex("006d")));
    QVERIFY(f.copy()->getUniversetable().contains(QByteArray::fromHex("006e")));
}

void TestRailMountEdit::discardRefillsShownGroup()
{
    Fixture f;
    f.open();
    f.click("on_rm7to12_btn_clicked");
    f.slot(2).universe->setText(QStringLiteral("500"));
    emit f.slot(2).universe->editingFinished();
    QVERIFY(f.labelShown());
    // Discarding drops the copy and fills the slots from the listed device again, so 500 gives way
    // to 108. The group on screen has to stay, unlike after a new selection.
    f.click("on_Discard_btn_clicked");
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.rm7to12_btn));
    QCOMPARE(f.slot(2).universe->text(), QStringLiteral("108"));
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("107"));
    QVERIFY(A::editableCopies(f.frame).isEmpty());
    QVERIFY(!A::fillingUi(f.frame));
    // Selecting the entry again starts with the group 1-6.
    f.ui.Device_tree->setCurrentItem(f.item);
    f.ui.Device_tree->setCurrentItem(f.item->child(0));
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.rm1to6_btn));
    QCOMPARE(f.slot(2).universe->text(), QStringLiteral("102"));
}

// The moc include after this line is needed because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestRailMountEdit)
#include "test_railmountedit.moc"
