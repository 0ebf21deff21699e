// The gateway page through the window's slots: rows, boxes, universe edits
// and port buttons, every edit landing in the gateway's editable copy.

#include "mainframeaccess.h"
#include "ui_mainframe.h"  // named here so that the form header is generated for this test

#include "model/devices/products.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "pages/portbuttonstyle.h"

#include <QtTest>

#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <functional>

using A = MainFrameAccess;

namespace {

// The four widgets of one port column on the gateway page. Tests address them through the column
// index of Fixture::pos().
struct Position
{
    QPushButton *button;
    QCheckBox *enable;
    QLineEdit *universe;
    QCheckBox *rdm;
};

// Stands in for the port dialogs, so a button click returns at once and the test can read what the
// page asked for. Each request is stored before the handler runs. With no handler set, the
// default-constructed result goes back, which the tests use as a cancel.
struct FakeDialogs : PortDialogs
{
    std::function<BlockResult(const BlockRequest &)> onBlock;
    std::function<RecordResult(const RecordRequest &)> onRecord;
    QList<BlockRequest> blockRequests;
    QList<RecordRequest> recordRequests;
    BlockResult advancedPort(QWidget *, const BlockRequest &request) override
    {
        blockRequests.append(request);
        return onBlock ? onBlock(request) : BlockResult{};
    }
    RecordResult advancedRecord(QWidget *, const RecordRequest &request) override
    {
        recordRequests.append(request);
        return onRecord ? onRecord(request) : RecordResult{};
    }
};

// One window with one selected gateway. frame has to stay declared above ui, because members are
// initialised in declaration order and ui is taken from frame. gw and item stay null until open()
// has run.
struct Fixture
{
    MainFrame frame{nullptr};
    Ui_MainFrame &ui = A::ui(frame);
    Brontel *gw = nullptr;
    QTreeWidgetItem *item = nullptr;

    QTreeWidgetItem *add(Device *device)
    {
        DeviceRow row;
        {
            // The row is built while the list is locked, and the inner block ends the lock before
            // the tree gets the item.
            auto locked = A::deviceList(frame).lock();
            locked.append(device);
            row = DeviceRow::of(locked, *device);
        }
        return DeviceTree::of(ui.Device_tree)->addItem(row, false);
    }
    // A listed gateway whose record i is an output with universe 10 + i.
    void open(const QString &software, float firmware = 2.5f, const QString &dos = QString())
    {
        gw = new Brontel;
        gw->setShortname(QStringLiteral("GW"));
        gw->setIP(QStringLiteral("127.0.0.7"));
        gw->setMAC(QStringLiteral("aa:7"));
        gw->setProduct_type(QStringLiteral("OemQuvBrontel"));
        gw->setFirmware_vers(firmware);
        DeviceInfo info = gw->getDeviceInfo();
        // Most checks depend on this text: "Brontel" and "Brontel v1" give the first model's row
        // layout, "Brontel2" and "Brontel3" the later one.
        info.setSoftware_ver(software);
        if (!dos.isEmpty())
            info.setDOS_ver(dos);
        // info is a local object, so the changes reach the gateway only through this call.
        gw->setDeviceInfo(info);
        const QList<PortConfig *> r = gw->getPortConfig();
        for (int i = 0; i < r.size(); ++i) {
            r[i]->setPort_Conf(1);
            r[i]->setRX_Uni(10 + i);
            r[i]->setTX_Uni(10 + i);
            // A list of 32 bytes, two per universe with the high byte first. Record 2 starts with
            // 00 0c, which is 12, and the other 15 entries are zero.
            r[i]->setUniverses(QByteArray(1, '\0') + QByteArray(1, char(10 + i)) + QByteArray(30, '\0'));
        }
        // 66 bytes with two per entry. The loop writes the low bytes 3, 5 up to 21, so entries 1
        // to 10 hold universes 10 to 19, while entry 0 and the entries from 11 on stay zero.
        QByteArray table(66, '\0');
        for (int i = 0; i < 10; ++i)
            table[2 * i + 3] = char(10 + i);
        gw->setUniversetable(table);
        item = add(gw);
        // Selecting the first child is what opens the gateway page, so the widgets can be checked
        // as soon as open() returns.
        ui.Device_tree->setCurrentItem(item->child(0));
    }
    // Columns 0 and 1 are the inputs, 2 to 5 the outputs. The widgets stay the same in both rows;
    // the record behind them depends on row and model. The index is not checked and must be 0 to
    // 5.
    Position pos(int column)
    {
        const Position all[] = {
            {ui.blin1_btn, ui.blin1_check, ui.blinuni1_edit, ui.blrdmin1_check},
            {ui.blin2_btn, ui.blin2_check, ui.blinuni2_edit, ui.blrdmin2_check},
            {ui.blout1_btn, ui.blport1_check, ui.bluni1_edit, ui.blrdm1_check},
            {ui.blout3_btn, ui.blport3_check, ui.bluni3_edit, ui.blrdm3_check},
            {ui.blout5_btn, ui.blport5_check, ui.bluni5_edit, ui.blrdm5_check},
            {ui.blout7_btn, ui.blport7_check, ui.bluni7_edit, ui.blrdm7_check},
        };
        return all[column];
    }
    // Creates the editable copy if the gateway has none yet, without marking changes as pending.
    // Tests use this to prepare a record before they act on the page.
    Brontel *copy() { return qobject_cast<Brontel *>(frame.getEditableCopy(gw)); }
    // Looks the copy up without creating one, so it can prove that none exists. Calling copy() for
    // that would make the answer true.
    bool hasCopy()
    {
        auto locked = A::deviceList(frame).lock();
        return A::editableCopies(frame).findFor(*gw) != nullptr;
    }
    PortConfig *record(int i) { return copy()->getPortConfig()[i]; }
    // Calls the slot by name, so a misspelt name fails here at run time. QVERIFY leaves only this
    // helper on failure; the calling test goes on.
    void click(const char *slotName) { QVERIFY(QMetaObject::invokeMethod(&frame, slotName)); }
    // setText() does not emit editingFinished, so the signal is sent by hand, as if the user had
    // left the edit.
    void finish(int column, const QString &text)
    {
        pos(column).universe->setText(text);
        emit pos(column).universe->editingFinished();
    }
    // isHidden() reads the label's own flag. isVisible() would also be false whenever the window
    // itself is not on screen.
    bool labelShown() const { return !ui.Changes_lbl->isHidden(); }
};

// Copies the records by value. A list of the pointers would follow later edits and compare
// addresses instead of contents.
QList<PortConfig> records(const Brontel *g)
{
    QList<PortConfig> list;
    for (const PortConfig *r : g->getPortConfig())
        list << *r;
    return list;
}

} // namespace

// Each test builds its own Fixture, so windows and devices are not shared between tests. The
// stored settings are the state that could carry over, and init() clears them.
class TestGatewayEdit : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and before each data row of boxes().
    void init() { QSettings().clear(); }
    void pageOpens();
    void rowsFirstModel();
    void rowsLaterModel();
    void rowWithoutGateway();
    void boxes_data();
    void boxes();
    void enableBoxTexts();
    void universeEditsFirstModel();
    void universeEditsLaterModel();
    void universeTable();
    void recordButtons();
    void recordCancel();
    void blockButtons();
    void compareModeTakesOwnDevice();
    void discardRefillsShownRow();
};

void TestGatewayEdit::pageOpens()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2 v2.04"));
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 3);
    // The later model opens on the bottom row, where column c shows record c and so universe 10 +
    // c.
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.blbottomrow_btn));
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(f.pos(c).universe->text(), QString::number(10 + c));
        QVERIFY(f.pos(c).enable->isChecked());
        QCOMPARE(f.pos(c).button->toolTip(), QStringLiteral("DMX-Ausgang: inaktiv"));
        QVERIFY(f.pos(c).button->isEnabled());
    }
    // Filling the page must neither create an editable copy nor leave the fill guard set. With the
    // guard left on, later box changes would be ignored.
    QVERIFY(!f.hasCopy());
    QVERIFY(!A::fillingUi(f.frame));
}

void TestGatewayEdit::rowsFirstModel()
{
    Fixture f;
    f.open(QStringLiteral("Brontel v1"));
    // The first model opens on the top row. Its output columns show every second record: column 3
    // is record 4, hence 14 here, and record 5 with 15 after the switch to the bottom row.
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.bltoprow_btn));
    QCOMPARE(f.pos(3).universe->text(), QStringLiteral("14"));
    f.click("on_blbottomrow_btn_clicked");
    QVERIFY(!A::fillingUi(f.frame));
    QCOMPARE(PortButtonStyle::borderColor(f.ui.blbottomrow_btn), QStringLiteral("289"));
    QCOMPARE(f.pos(3).universe->text(), QStringLiteral("15"));
    // The inputs are records 0 and 1 in both rows, so their universes do not change with the row.
    // On the bottom row they lose their frame and cannot be edited.
    QCOMPARE(f.pos(0).universe->text(), QStringLiteral("10"));
    QVERIFY(!PortButtonStyle::isFramed(f.ui.blin1_btn));
    QVERIFY(!PortButtonStyle::isFramed(f.ui.blin2_btn));
    QVERIFY(PortButtonStyle::isFramed(f.ui.blout3_btn));
    for (int c = 0; c < 2; ++c)
        QVERIFY(!f.pos(c).enable->isEnabled() && !f.pos(c).universe->isEnabled());
    for (int c = 2; c < 6; ++c) {
        QVERIFY(f.pos(c).enable->isEnabled());
        QVERIFY(f.pos(c).universe->isEnabled());
        // On this model the RDM box stays disabled even where the port's other widgets can be
        // used.
        QVERIFY(!f.pos(c).rdm->isEnabled());
    }
    f.click("on_bltoprow_btn_clicked");
    // Compares just the one character after the colour position, not the whole colour.
    QCOMPARE(f.ui.blbottomrow_btn->styleSheet().mid(PortButtonStyle::colorPosition(f.ui.blbottomrow_btn->styleSheet()) + 1, 1),
             QStringLiteral("2"));
    QVERIFY(PortButtonStyle::isFramed(f.ui.blin1_btn) && PortButtonStyle::isFramed(f.ui.blin2_btn));
    // The frames come back with the top row, but these input widgets stay disabled.
    QVERIFY(!f.pos(0).enable->isEnabled() && !f.pos(1).universe->isEnabled());
    QCOMPARE(f.pos(5).universe->text(), QStringLiteral("18"));
    // Multimerge disables the column edits.
    f.copy()->setMultimerge(1);
    // The copy was changed directly, which does not touch the widgets. The row click refills the
    // page from the copy.
    f.click("on_blbottomrow_btn_clicked");
    for (int c = 2; c < 6; ++c)
        QVERIFY(!f.pos(c).universe->isEnabled());
}

void TestGatewayEdit::rowsLaterModel()
{
    Fixture f;
    f.open(QStringLiteral("Brontel3 V3.01"));
    f.click("on_bltoprow_btn_clicked");
    QVERIFY(!A::fillingUi(f.frame));
    // Ports 7 and 8 in input 2 and column 2; the rest keep ports 1, 3, 5, 6.
    QCOMPARE(f.pos(1).universe->text(), QStringLiteral("16"));
    QCOMPARE(f.pos(3).universe->text(), QStringLiteral("17"));
    QCOMPARE(f.pos(0).universe->text(), QStringLiteral("10"));
    QCOMPARE(f.pos(2).universe->text(), QStringLiteral("12"));
    // These columns have no port of their own in the top row. They keep showing the bottom row's
    // values, but nothing in them can be used.
    for (int c : {0, 2, 4, 5}) {
        QVERIFY(!f.pos(c).enable->isEnabled());
        QVERIFY(!f.pos(c).universe->isEnabled());
        QVERIFY(!PortButtonStyle::isFramed(f.pos(c).button));
        QVERIFY(!f.pos(c).button->isEnabled());
    }
    for (int c : {1, 3}) {
        QVERIFY(f.pos(c).button->isEnabled());
        QVERIFY(f.pos(c).enable->isEnabled());
        QVERIFY(f.pos(c).universe->isEnabled());
        QVERIFY(f.pos(c).rdm->isEnabled());
        QVERIFY(PortButtonStyle::isFramed(f.pos(c).button));
    }
    f.click("on_blbottomrow_btn_clicked");
    for (int c = 0; c < 6; ++c) {
        QVERIFY(f.pos(c).button->isEnabled());
        QVERIFY(f.pos(c).enable->isEnabled());
        QVERIFY(f.pos(c).rdm->isEnabled());
        QVERIFY(PortButtonStyle::isFramed(f.pos(c).button));
        QCOMPARE(f.pos(c).universe->text(), QString::number(10 + c));
    }
}

void TestGatewayEdit::rowWithoutGateway()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2"));
    // With no current item there is no gateway to fill from. The click must still move the row
    // highlight and leave the fill guard off.
    f.ui.Device_tree->setCurrentItem(nullptr);
    f.click("on_bltoprow_btn_clicked");
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.bltoprow_btn));
    QVERIFY(!A::fillingUi(f.frame));
}

void TestGatewayEdit::boxes_data()
{
    // Each row names the record that a column must write to, for a given model and row button.
    QTest::addColumn<QString>("software");
    QTest::addColumn<bool>("bottom");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("record");
    // On the first model an output column maps to record 2 * (column - 1), plus one in the bottom
    // row. Column 4 is record 6 on top and 7 at the bottom.
    QTest::newRow("first, bottom, blport5") << "Brontel" << true << 4 << 7;
    QTest::newRow("first, top, blport5") << "Brontel" << false << 4 << 6;
    QTest::newRow("first, bottom, blin2") << "Brontel" << true << 1 << 1;
    QTest::newRow("first, top, blin2") << "Brontel" << false << 1 << 1;
    // On the later model the top row moves only columns 1 and 3, to records 6 and 7. Every other
    // column keeps the record with its own index.
    QTest::newRow("later, top, blin2") << "Brontel2" << false << 1 << 6;
    QTest::newRow("later, top, blport3") << "Brontel2" << false << 3 << 7;
    QTest::newRow("later, bottom, blin2") << "Brontel2" << true << 1 << 1;
    QTest::newRow("later, bottom, blport3") << "Brontel2" << true << 3 << 3;
    QTest::newRow("later, top, blport7") << "Brontel3" << false << 5 << 5;
    QTest::newRow("first, top, blin1") << "Brontel" << false << 0 << 0;
    QTest::newRow("later, bottom, blport1") << "Brontel2" << true << 2 << 2;
    QTest::newRow("later, top, blport1") << "Brontel2" << false << 2 << 2;
}

void TestGatewayEdit::boxes()
{
    QFETCH(QString, software);
    QFETCH(bool, bottom);
    QFETCH(int, column);
    QFETCH(int, record);
    Fixture f;
    f.open(software);
    f.click(bottom ? "on_blbottomrow_btn_clicked" : "on_bltoprow_btn_clicked");
    const QList<PortConfig> before = records(f.gw);
    // Builds the slot name from the widget's object name, for example
    // on_blport5_check_stateChanged.
    const QByteArray enableSlot = "on_" + f.pos(column).enable->objectName().toLatin1() + "_stateChanged";
    const QByteArray rdmSlot = "on_" + f.pos(column).rdm->objectName().toLatin1() + "_stateChanged";
    // The slot is called directly with 0 for unchecked and 2 for checked. This also reaches
    // columns whose boxes are disabled in the chosen row, such as blport7 in the later model's top
    // row.
    QVERIFY(QMetaObject::invokeMethod(&f.frame, enableSlot.constData(), Q_ARG(int, 0)));
    QVERIFY(QMetaObject::invokeMethod(&f.frame, rdmSlot.constData(), Q_ARG(int, 2)));
    // Comparing the full list shows that the right record changed and that no other record or
    // field did.
    QList<PortConfig> expected = before;
    expected[record].setPort_Conf(0);
    expected[record].setrdm(1);
    QCOMPARE(records(f.copy()), expected);
    QVERIFY(A::changesPending(f.frame));
    // The listed gateway keeps its values; the edits exist only in the copy.
    QCOMPARE(records(f.gw), before);
}

void TestGatewayEdit::enableBoxTexts()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2"));
    // The fill guard stops everything.
    A::fillingUi(f.frame) = true;
    // Without the guard this untick would reach the handler and create a copy.
    f.pos(2).enable->setChecked(false);
    A::fillingUi(f.frame) = false;
    QVERIFY(!f.hasCopy());
    // Unticking a port that is already off: "0" in the edit, no flag.
    f.record(5)->setPort_Conf(0);
    f.pos(5).enable->setChecked(false);
    QCOMPARE(f.pos(5).universe->text(), QStringLiteral("0"));
    QVERIFY(!A::changesPending(f.frame));
    // Ticking over "12" keeps it, over an empty edit gives "1".
    f.record(2)->setPort_Conf(0);
    {
        // The box must be unticked without running the handler. setChecked() signals only a real
        // change, so the later tick needs this starting state.
        QSignalBlocker quiet(f.pos(2).enable);
        f.pos(2).enable->setChecked(false);
    }
    f.pos(2).universe->setText(QStringLiteral("12"));
    f.pos(2).enable->setChecked(true);
    QCOMPARE(f.pos(2).universe->text(), QStringLiteral("12"));
    QCOMPARE(f.record(2)->getPort_Conf(), quint8(1));
    QVERIFY(A::changesPending(f.frame));
    f.record(3)->setPort_Conf(0);
    {
        QSignalBlocker quiet(f.pos(3).enable);
        f.pos(3).enable->setChecked(false);
    }
    f.pos(3).universe->clear();
    f.pos(3).enable->setChecked(true);
    QCOMPARE(f.pos(3).universe->text(), QStringLiteral("1"));
    // A port with code 3 ticked: nothing changes.
    f.record(4)->setPort_Conf(3);
    {
        QSignalBlocker quiet(f.pos(4).enable);
        f.pos(4).enable->setChecked(false);
    }
    f.pos(4).universe->setText(QStringLiteral("0"));
    f.pos(4).enable->setChecked(true);
    QCOMPARE(f.record(4)->getPort_Conf(), quint8(3));
    QCOMPARE(f.pos(4).universe->text(), QStringLiteral("0"));
    // The label is up because of the ticks in columns 2 and 3, not because of the port with code
    // 3.
    QVERIFY(f.labelShown());
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für GW 127.0.0.7"));
}

void TestGatewayEdit::universeEditsFirstModel()
{
    Fixture f;
    f.open(QStringLiteral("Brontel v1"), 2.5f, QStringLiteral("DOS 6"));
    // Without "rtems": RX_Uni only.
    f.finish(2, QStringLiteral("70000"));
    // 70000 is out of range and becomes 1, both in the edit and in the record.
    QCOMPARE(f.pos(2).universe->text(), QStringLiteral("1"));
    QCOMPARE(f.record(2)->getRX_Uni(), 1);
    // The list still starts with 12, the value from open(), although RX_Uni is now 1.
    QCOMPARE(f.record(2)->getUniverses().left(2), QByteArray::fromHex("000c"));
    QCOMPARE(f.copy()->getUniversetable(), f.gw->getUniversetable());
    // An input with code 3 is not changed on the first model.
    f.record(0)->setPort_Conf(3);
    f.finish(0, QStringLiteral("99"));
    QCOMPARE(f.record(0)->getTX_Uni(), 10);
    // An input with code 1 takes TX_Uni.
    f.finish(1, QStringLiteral("98"));
    QCOMPARE(f.record(1)->getTX_Uni(), 98);
    QCOMPARE(f.record(1)->getRX_Uni(), 11);
    // "abc": "0", the field 0, list and box as they were.
    f.finish(3, QStringLiteral("abc"));
    QCOMPARE(f.pos(3).universe->text(), QStringLiteral("0"));
    // Column 3 in the top row is record 4 on this model, so the 0 goes there and not into record
    // 3.
    QCOMPARE(f.record(4)->getRX_Uni(), 0);
    QVERIFY(f.pos(3).enable->isChecked());

    // With "rtems" in the operating-system text: list and table too.
    Fixture g;
    g.open(QStringLiteral("Brontel v1"), 2.5f, QStringLiteral("rtems 4.10"));
    g.finish(2, QStringLiteral("300"));
    // 300 is 0x012c, stored with the high byte first.
    QCOMPARE(g.record(2)->getUniverses().left(2), QByteArray::fromHex("012c"));
    QVERIFY(g.copy()->getUniversetable().contains(QByteArray::fromHex("012c")));
    // Only record 2 listed 12, so the table drops it once that record moves to 300.
    QVERIFY(!g.copy()->getUniversetable().contains(QByteArray::fromHex("000c")));
}

void TestGatewayEdit::universeEditsLaterModel()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2 v2.04"));
    // An input that is off: RX_Uni, then the box ticks it on as an output.
    f.record(1)->setPort_Conf(0);
    {
        QSignalBlocker quiet(f.pos(1).enable);
        f.pos(1).enable->setChecked(false);
    }
    f.finish(1, QStringLiteral("40"));
    QCOMPARE(f.record(1)->getRX_Uni(), 40);
    QCOMPARE(f.record(1)->getPort_Conf(), quint8(1));
    // The typed value went to RX_Uni because the port was off at that moment. TX_Uni keeps the 11
    // from open().
    QCOMPARE(f.record(1)->getTX_Uni(), 11);
    QVERIFY(f.pos(1).enable->isChecked());
    // An input (code 3) takes TX_Uni.
    f.record(4)->setPort_Conf(3);
    f.finish(4, QStringLiteral("41"));
    QCOMPARE(f.record(4)->getTX_Uni(), 41);
    QCOMPARE(f.record(4)->getRX_Uni(), 14);
    // The same universe again: nothing pending beyond what was.
    f.finish(5, QStringLiteral("15"));
    QCOMPARE(f.record(5)->getRX_Uni(), 15);
    // Still up from the two edits above.
    QVERIFY(f.labelShown());
}

void TestGatewayEdit::universeTable()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2"));
    // Port 3 merges universe 14 (port 5's own) and 90.
    f.record(2)->setUniverses(QByteArray::fromHex("000c 000e 005a") + QByteArray(26, '\0'));
    QByteArray table = f.copy()->getUniversetable();
    // Bytes 22 and 23 are entry 11, the first free one after universes 10 to 19. It takes 90, so
    // the table matches what record 2 lists.
    table[22] = 0;
    table[23] = char(90);
    f.copy()->setUniversetable(table);
    // Port 5 moves from 14 to 12: 14 stays (merged by port 3), 12 stays
    // once, 90 stays (merged).
    f.finish(4, QStringLiteral("12"));
    const QByteArray after = f.copy()->getUniversetable();
    QCOMPARE(after.size(), 66);
    QCOMPARE(after.count(QByteArray::fromHex("000c")), 1);
    QVERIFY(after.contains(QByteArray::fromHex("000e")));
    QVERIFY(after.contains(QByteArray::fromHex("005a")));
    // A table with a free entry 1 keeps the rest and takes the universe.
    QByteArray sparse(66, '\0');
    // Puts 13, the universe of record 3, into entry 2 and leaves entry 1 free.
    sparse[5] = 13;
    // Cut to 10 bytes, so the edit also has to bring the table back to its full 66.
    f.copy()->setUniversetable(sparse.left(10));
    f.finish(5, QStringLiteral("77"));
    const QByteArray grown = f.copy()->getUniversetable();
    QCOMPARE(grown.size(), 66);
    // 77 is 0x4d and lands in the free entry 1, while 13 stays in entry 2.
    QCOMPARE(grown.mid(2, 4), QByteArray::fromHex("004d 000d"));
    // Full table: fields change, the table does not, the log says so.
    QByteArray full(66, '\0');
    QByteArray merged;
    // Fills entries 1 to 32 with 258, 260 up to 320 and collects the same values for record 15. As
    // that record lists them all, no entry can be released to make room for 55.
    for (int at = 2; at < 66; at += 2) {
        full[at] = 1;
        full[at + 1] = char(at);
        merged += QByteArray(1, '\1') + QByteArray(1, char(at));
    }
    f.record(15)->setUniverses(merged);
    f.copy()->setUniversetable(full);
    f.finish(3, QStringLiteral("55"));
    QCOMPARE(f.record(3)->getRX_Uni(), 55);
    QCOMPARE(f.copy()->getUniversetable(), full);
    QVERIFY(f.ui.Log_textfield->toPlainText().contains(
        QStringLiteral("Universe 55 ist nicht in der Universe-Tabelle von GW 127.0.0.7 eingetragen: Tabelle voll.")));
}

void TestGatewayEdit::recordButtons()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2"), 2.5f);
    auto fake = std::make_shared<FakeDialogs>();
    // Must be in place before the first button click, which would otherwise go to the dialogs the
    // window already has.
    A::portDialogs(f.frame) = fake;
    fake->onRecord = [](const PortDialogs::RecordRequest &r) {
        return PortDialogs::RecordResult{true, r.record, r.universeTable, false};
    };
    f.click("on_blout3_btn_clicked");
    QCOMPARE(fake->recordRequests.size(), 1);
    QCOMPARE(fake->recordRequests[0].port, 34);
    QVERIFY(fake->recordRequests[0].newFirmware);
    // An accepted dialog marks changes as pending even when it returns the record exactly as it
    // got it.
    QVERIFY(A::changesPending(f.frame));
    QVERIFY(f.labelShown());
    QCOMPARE(records(f.copy()), records(f.gw));

    // Output made an input: the box ticks, the edit keeps its text, no
    // handler rewrites the record.
    fake->onRecord = [](const PortDialogs::RecordRequest &r) {
        PortDialogs::RecordResult result{true, r.record, r.universeTable, false};
        result.record.setPort_Conf(3);
        result.record.setTX_Uni(99);
        result.record.setUniverses(QByteArray::fromHex("0063"));
        return result;
    };
    f.click("on_blout5_btn_clicked");
    QCOMPARE(f.record(4)->getPort_Conf(), quint8(3));
    QCOMPARE(f.record(4)->getTX_Uni(), 99);
    QCOMPARE(f.record(4)->getRX_Uni(), 14);
    // The edit still shows RX_Uni, although the record is now an input with TX_Uni 99.
    QCOMPARE(f.pos(4).universe->text(), QStringLiteral("14"));
    // 14 is listed by no record now and leaves the table.
    QVERIFY(!f.copy()->getUniversetable().contains(QByteArray::fromHex("000e")));
}

void TestGatewayEdit::recordCancel()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2"), 1.7f);
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    f.click("on_blout1_btn_clicked");
    // Firmware 1.7 counts as old here, while the 2.5 in recordButtons() counts as new.
    QVERIFY(!fake->recordRequests[0].newFirmware);
    // The dialog was cancelled and nothing was pending before, so no copy may be left behind.
    QVERIFY(!f.hasCopy());
    QVERIFY(!A::changesPending(f.frame));
    // A patch editor that wrote into the copy keeps the entry.
    fake->onRecord = [](const PortDialogs::RecordRequest &r) {
        PortDialogs::RecordResult result;
        result.patchWritten = true;
        // The request's device is the editable copy, which is why the text shows up in copy()
        // below. Dropping the copy on this cancel would lose what was written.
        r.device->setLocation(QStringLiteral("patched"));
        return result;
    };
    f.click("on_blout1_btn_clicked");
    QVERIFY(f.hasCopy());
    QCOMPARE(f.copy()->getLocation(), QStringLiteral("patched"));
    // A gateway with pending changes keeps its copy on a cancel.
    f.finish(2, QStringLiteral("33"));
    // An empty handler brings back the default answer, a cancel.
    fake->onRecord = {};
    f.click("on_blout1_btn_clicked");
    QVERIFY(f.hasCopy());
    QCOMPARE(f.record(2)->getRX_Uni(), 33);
}

void TestGatewayEdit::blockButtons()
{
    Fixture f;
    f.open(QStringLiteral("Brontel v1"), 2.0f);
    // Set on the listed gateway before a copy exists, so the copy starts out with it.
    f.gw->getPortConfig()[1]->setDMXInPriority(150);
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    // Cancel: the store as before.
    f.click("on_blin2_btn_clicked");
    QVERIFY(!f.hasCopy());
    QCOMPARE(fake->blockRequests[0].port, 2);
    QVERIFY(fake->blockRequests[0].input);
    QCOMPARE(fake->blockRequests[0].layout, 1);
    // The priority sits at bytes 18 and 19, high byte first: 150 is 0x0096.
    QCOMPARE(fake->blockRequests[0].portBytes.mid(18, 2), QByteArray::fromHex("0096"));
    // An input keeps the dialog's universe.
    fake->onBlock = [](const PortDialogs::BlockRequest &r) {
        PortDialogs::BlockResult result{true, r.portBytes, std::nullopt};
        // Bytes 12 and 13 carry the universe, high byte first, so this sets 55. For an input it
        // ends up in TX_Uni.
        result.portBytes[12] = 0;
        result.portBytes[13] = 55;
        result.portBytes[10] = char(0x81);
        return result;
    };
    f.click("on_blin2_btn_clicked");
    QCOMPARE(f.record(1)->getTX_Uni(), 55);
    QCOMPARE(f.record(1)->getrdm(), quint8(1));
    // The handler left bytes 18 and 19 alone, so the priority must come through the write-back
    // unchanged.
    QCOMPARE(int(f.record(1)->getDMXInPriority()), 150);
    QCOMPARE(f.pos(1).universe->text(), QStringLiteral("55"));
    QVERIFY(f.pos(1).enable->isChecked());
    QVERIFY(f.labelShown());
    // Output 3 (column 2, top row): the merge word's high byte survives.
    f.gw->getPortConfig()[4]->setMergemode(0x4203);
    fake->onBlock = [](const PortDialogs::BlockRequest &r) {
        return PortDialogs::BlockResult{true, r.portBytes, std::nullopt};
    };
    f.click("on_blout3_btn_clicked");
    QCOMPARE(fake->blockRequests.last().port, 3);
    QCOMPARE(fake->blockRequests.last().portBytes.size(), 112);
    // The block came back unchanged, so RX_Uni must survive the way into the bytes and back. Port
    // 3 is record 4 in the first model's top row.
    QCOMPARE(f.record(4)->getRX_Uni(), 14);
}

void TestGatewayEdit::compareModeTakesOwnDevice()
{
    Fixture f;
    auto *twin = new Brontel;
    twin->setShortname(QStringLiteral("Twin"));
    // Same IP as the gateway from open() but another MAC, and listed first. A lookup by IP alone
    // would find the twin.
    twin->setIP(QStringLiteral("127.0.0.7"));
    twin->setMAC(QStringLiteral("bb:7"));
    twin->setProduct_type(QStringLiteral("OemQuvBrontel"));
    for (PortConfig *r : twin->getPortConfig())
        r->setState(QByteArray(84, '\0').replace(20, 1, "\x03"));
    f.add(twin);
    f.open(QStringLiteral("Brontel2"));
    // Creates a copy with a pending edit before compare mode goes on, so the last check can tell
    // the copy's 31 from the listed 12.
    f.finish(2, QStringLiteral("31"));
    f.frame.session().compare().setOn(true);
    {
        auto locked = A::deviceList(f.frame).lock();
        // Only record 0 of the listed gateway gets this state, after the copy was made. The twin
        // has the same state in all its records, so reading it would give both input buttons one
        // colour.
        f.gw->getPortConfig()[0]->setState(QByteArray(84, '\0').replace(20, 1, "\x01"));
    }
    f.click("on_blbottomrow_btn_clicked");
    QCOMPARE(PortButtonStyle::borderColor(f.ui.blin1_btn), QStringLiteral("055"));
    QCOMPARE(PortButtonStyle::borderColor(f.ui.blin2_btn), QStringLiteral("444"));
    // The universe still comes from the copy, while the button colours follow the listed gateway.
    QCOMPARE(f.pos(2).universe->text(), QStringLiteral("31"));
}

void TestGatewayEdit::discardRefillsShownRow()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2"));
    f.click("on_bltoprow_btn_clicked");
    // Column 3 in the later model's top row is record 7, so 500 replaces its 17.
    f.finish(3, QStringLiteral("500"));
    QCOMPARE(f.record(7)->getRX_Uni(), 500);
    f.click("on_Discard_btn_clicked");
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.bltoprow_btn));
    // 17 shows that the refill used the top row. The bottom row would give 13 from record 3.
    QCOMPARE(f.pos(3).universe->text(), QStringLiteral("17"));
    QVERIFY(!f.pos(2).enable->isEnabled());
    // Has to be asked through hasCopy(), because record() or copy() would create a new copy here.
    QVERIFY(!f.hasCopy());
    QVERIFY(!A::fillingUi(f.frame));
}

// Supplies main() with an application object, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestGatewayEdit)
#include "test_gatewayedit.moc"
