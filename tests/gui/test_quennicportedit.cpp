// Edits on the four-port page and the buffer page, through the window's
// slots: every edit lands in the device's one editable copy and shows as
// pending; the listed devices are never written.

#include "mainframeaccess.h"
#include "ui_mainframe.h"  // named here so that the form header is generated for this test

#include "model/devices/products.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "pages/core/quennicports.h"

#include <QtTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <functional>

using A = MainFrameAccess;

namespace {

// One window with one device list, shared by the helpers of a single test. The member order
// matters: ui is a reference taken from frame, so frame must be declared, and so built, first.
// Each test that needs a window makes its own Fixture, so copies and pending marks do not carry
// over between tests.
struct Fixture
{
    MainFrame frame{nullptr};
    Ui_MainFrame &ui = A::ui(frame);

    QTreeWidgetItem *add(Device *device)
    {
        // Declared outside the inner block so that the row outlives the lock. The row is read from
        // the device while the list is locked, and the lock is released before the tree is
        // touched, so code that runs on a tree change can take the lock itself.
        DeviceRow row;
        {
            auto locked = A::deviceList(frame).lock();
            locked.append(device);
            row = DeviceRow::of(locked, *device);
        }
        return DeviceTree::of(ui.Device_tree)->addItem(row, false);
    }
    // Making an item current is what fills the page: after this call the line edits and boxes show
    // that device. Tests therefore set up a device's bytes before they select it.
    void select(QTreeWidgetItem *item) { ui.Device_tree->setCurrentItem(item); }
    EditableCopies &copies() { return A::editableCopies(frame); }
    // Finds the editable copy that belongs to a listed device, or null when no edit has made one
    // yet. The pointer is borrowed from the entry and is used after the lock is gone, so it stays
    // good only as long as the entry keeps this copy.
    Device *copyOf(const Device *listed)
    {
        auto locked = A::deviceList(frame).lock();
        const EditableCopies::Entry *entry = copies().findFor(*listed);
        return entry ? entry->copy.get() : nullptr;
    }
    // Ports count from 1 here and in the three helpers below, as the widget names do, while the
    // lists and the port tables count from 0. A k outside 1 to 4 would index past the end of the
    // list.
    QLineEdit *uni(int k) { return QList<QLineEdit *>{ui.Uni1_edit, ui.Uni2_edit, ui.Uni3_edit, ui.Uni4_edit}[k - 1]; }
    QCheckBox *box(int k)
    {
        return QList<QCheckBox *>{ui.Port1_check, ui.Port2_check, ui.Port3_check, ui.Port4_check}[k - 1];
    }
    QCheckBox *rdm(int k) { return QList<QCheckBox *>{ui.RDM1_check, ui.RDM2_check, ui.RDM3_check, ui.RDM4_check}[k - 1]; }
    // Calls the slot by its name, so it runs whether or not the button is enabled, and a renamed
    // slot shows up as a failed check at run time, not as a compile error. QVERIFY returns from
    // this helper only; the calling test records the failure but goes on.
    void button(int k) { QVERIFY(QMetaObject::invokeMethod(&frame, QByteArray("on_Port" + QByteArray::number(k) + "_btn_clicked").constData())); }
    // isHidden() asks for the label's own state. isVisible() would also require the window around
    // it to be on screen, so it would be false in a window that is not shown, whatever the slots
    // did.
    bool labelShown() const { return !ui.Changes_lbl->isHidden(); }
};

// Builds a device with the fields these tests depend on. Protocol and firmware matter most: they
// decide whether a stored universe equals the shown one and what counts as an off port.
template <typename T>
T *makeDevice(const QString &shortname, const QString &ip, const QString &product, const QString &protocol,
              float firmware)
{
    auto *d = new T;
    d->setShortname(shortname);
    d->setIP(ip);
    d->setMAC(QStringLiteral("aa:") + ip.section(QLatin1Char('.'), 3));
    d->setProduct_type(product);
    d->setDevicetype(QStringLiteral("Art-Net <-> DMX device"));
    // A device that is not a NetworkNode drops the protocol argument without any message.
    if (auto *node = qobject_cast<NetworkNode *>(d))
        node->setProtocol(protocol);
    d->setFirmware_vers(firmware);
    return d;
}

// Writes one port's block into a table that must already be long enough. Blocks are 10 bytes, so
// port 3 starts at byte 20. The universe goes in high byte first: 12 becomes 00 0C in bytes 2 and
// 3. Bytes 1, 4 and 6 to 9 keep what they had, but the mode byte is overwritten with 0 when no
// mode is passed.
void setBlock(QByteArray &table, int port, quint8 flags, quint16 universe, quint8 mode = 0)
{
    const int at = 10 * (port - 1);
    table[at] = char(flags);
    table[at + 2] = char(universe >> 8);
    table[at + 3] = char(universe & 0xFF);
    table[at + 5] = char(mode);
}

// Everything a port edit can change, as one comparable value.
QList<QVariant> portState(const Device *d)
{
    QList<QVariant> state;
    // The casts are independent, so a device adds a part for each class it belongs to: a
    // QuennicPSU adds its two port tables and then four supply values. A null device adds nothing
    // and gives an empty list, which differs from the state of a real port device. Compare only
    // devices of the same class.
    if (const auto *q = qobject_cast<const Quennic *>(d))
        state << q->getPorts_In() << q->getPorts_Out();
    if (const auto *third = qobject_cast<const Quennic3 *>(d)) {
        state << third->getUniversetable();
        for (const PortConfig *r : third->getPortConfig())
            state << r->getPort_Conf() << r->getTX_Uni() << r->getUniverses() << r->getrdm() << r->getMergev2();
    }
    if (const auto *psu = qobject_cast<const QuennicPSU *>(d)) {
        // An absent supply is recorded as -1, so the list keeps its length and a supply that
        // appears or vanishes shows up as a difference.
        for (const PSUSetup *s : {psu->getPSU1(), psu->getPSU2(), psu->getPSU3(), psu->getPSU4()})
            state << (s ? s->getMax_Current() : -1.0f);
    }
    return state;
}

// The dialogs as a test drives them: records every request, answers with
// what the test sets.
struct FakeDialogs : PortDialogs
{
    // Left empty, either function makes the fake answer with a default-constructed result, which
    // the tests use as Cancel. The request is recorded before the answer is made, so cancelled
    // dialogs count in the lists too.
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

// Accepts with the bytes it was given, changed by `edit`.
std::function<PortDialogs::BlockResult(const PortDialogs::BlockRequest &)>
acceptBlock(std::function<void(QByteArray &)> edit = {})
{
    // edit is captured by value because the returned function runs long after acceptBlock() has
    // ended. The bytes are the whole table of all ports, not one block, so an edit for port 2 must
    // address bytes 10 to 19.
    return [edit](const PortDialogs::BlockRequest &request) {
        PortDialogs::BlockResult result;
        result.accepted = true;
        result.portBytes = request.portBytes;
        // An empty std::function throws when it is called; without an edit the bytes go back
        // exactly as they came.
        if (edit)
            edit(result.portBytes);
        result.supply = request.supply;
        return result;
    };
}

} // namespace

class TestQuennicPortEdit : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and before every data row. It wipes the stored
    // settings so that nothing saved by an earlier window can change how the next one starts.
    void init() { QSettings().clear(); }
    void fillGuard();
    void pageEntryAndDeviceItem();
    void copiesGrowOncePerDevice();
    void oppositeOrderKeepsEdits();
    void pendingNewAddress();
    void noChangeOnSecondDevice();
    void compareModeKeepsVisibility();
    void removedDeviceChangesNothing();
    void placeholdersKeepSeparateCopies();
    void markupNameShownLiterally();
    void noCurrentItem();
    void universeEditCorrections();
    void universeRecordTicksQuietly();
    void offPortLeftAloneOnOldArtNet();
    void offPortTexts_data();
    void offPortTexts();
    void untickSwitchesOff();
    void rdmBoxes();
    void noOpEditingFinished_data();
    void noOpEditingFinished();
    void blockButtons();
    void blockButtonChoices();
    void supplyButton();
    void recordButtons();
    void buttonsWithoutItem();
    void bufferEdits();
};

// The page fill sets boxes and texts from the program, and those changes must not count as edits.
// With the flag up, unticking port 1 neither turns the text from 4 to 0 nor makes a copy; the same
// untick with the flag down does both, as pageEntryAndDeviceItem() shows.
void TestQuennicPortEdit::fillGuard()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, 4, 1);
    q->setPorts_Out(out);
    f.select(f.add(q)->child(0));
    QCOMPARE(f.uni(1)->text(), QStringLiteral("4"));
    A::fillingUi(f.frame) = true;
    f.box(1)->setChecked(false);
    A::fillingUi(f.frame) = false;
    QCOMPARE(f.uni(1)->text(), QStringLiteral("4"));
    QVERIFY(f.copies().isEmpty());
    QVERIFY(!f.labelShown());
}

void TestQuennicPortEdit::pageEntryAndDeviceItem()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, 4, 1);
    setBlock(out, 2, 0x01, 5, 1);
    q->setPorts_Out(out);
    QTreeWidgetItem *item = f.add(q);
    f.select(item->child(0));
    f.box(1)->setChecked(false);
    QCOMPARE(f.uni(1)->text(), QStringLiteral("0"));
    Device *copy = f.copyOf(q);
    QVERIFY(copy && copy != q);
    // The second argument of readOrZero() counts blocks from 0, so block 0 is port 1.
    QCOMPARE(PortBlock::readOrZero(qobject_cast<Quennic *>(copy)->getPorts_Out(), 0).universe(), quint16(0));
    // The device item itself edits the same device and the same copy.
    f.select(item);
    f.box(2)->setChecked(false);
    QCOMPARE(f.copies().size(), 1);
    // Reads through the pointer fetched before the second edit. Together with the count of 1 this
    // proves that the edit went into the existing copy and did not replace it.
    QCOMPARE(PortBlock::readOrZero(qobject_cast<Quennic *>(copy)->getPorts_Out(), 1).universe(), quint16(0));
    // The listed device is never written.
    QCOMPARE(q->getPorts_Out(), out);
    QVERIFY(A::changesPending(f.frame));
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für Q 127.0.0.5"));
    QVERIFY(f.labelShown());
}

void TestQuennicPortEdit::copiesGrowOncePerDevice()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    f.select(f.add(q)->child(0));
    // QLineEdit::setText() does not emit editingFinished(), so each simulated edit needs both
    // lines; without the emit the text would change on the page and nothing would be stored.
    f.uni(1)->setText(QStringLiteral("7"));
    emit f.uni(1)->editingFinished();
    QCOMPARE(f.copies().size(), 1);
    f.uni(2)->setText(QStringLiteral("8"));
    emit f.uni(2)->editingFinished();
    QCOMPARE(f.copies().size(), 1);
    const auto *copy = qobject_cast<Quennic *>(f.copyOf(q));
    // Output blocks unused: both go into the input blocks.
    QCOMPARE(PortBlock::readOrZero(copy->getPorts_In(), 0).universe(), quint16(7));
    QCOMPARE(PortBlock::readOrZero(copy->getPorts_In(), 1).universe(), quint16(8));
    QVERIFY(f.box(1)->isChecked());
}

// B is edited before A although A was added first, so the copies are created in the opposite order
// to the list. A lookup by position would then mix the two up: A's second edit, universe 4, would
// land in B's block 1, which must still read 0.
void TestQuennicPortEdit::oppositeOrderKeepsEdits()
{
    Fixture f;
    auto *a = makeDevice<Quennic>("A", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    auto *b = makeDevice<Quennic>("B", "127.0.0.6", "OemQuennic", "ShowNet", 2.1f);
    QTreeWidgetItem *itemA = f.add(a);
    QTreeWidgetItem *itemB = f.add(b);
    f.select(itemB->child(0));
    f.uni(1)->setText(QStringLiteral("9"));
    emit f.uni(1)->editingFinished();
    f.select(itemA->child(0));
    f.uni(1)->setText(QStringLiteral("3"));
    emit f.uni(1)->editingFinished();
    f.uni(2)->setText(QStringLiteral("4"));
    emit f.uni(2)->editingFinished();
    QCOMPARE(f.copies().size(), 2);
    const auto *copyA = qobject_cast<Quennic *>(f.copyOf(a));
    const auto *copyB = qobject_cast<Quennic *>(f.copyOf(b));
    QCOMPARE(PortBlock::readOrZero(copyA->getPorts_In(), 0).universe(), quint16(3));
    QCOMPARE(PortBlock::readOrZero(copyA->getPorts_In(), 1).universe(), quint16(4));
    QCOMPARE(PortBlock::readOrZero(copyB->getPorts_In(), 0).universe(), quint16(9));
    QCOMPARE(PortBlock::readOrZero(copyB->getPorts_In(), 1).universe(), quint16(0));
}

// The copy must be found from the listed device, not from the address it will get or the text of
// the tree item. Both are changed between the two edits; if either were used for the lookup, the
// second edit would miss the copy, and universe 3 or the new address would be lost.
void TestQuennicPortEdit::pendingNewAddress()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    QTreeWidgetItem *item = f.add(q);
    f.select(item->child(0));
    f.uni(1)->setText(QStringLiteral("3"));
    emit f.uni(1)->editingFinished();
    // The copy moves to a new address; its item shows it.
    f.copyOf(q)->setNew_IP(QStringLiteral("127.0.0.9"));
    item->setText(0, QStringLiteral("Q 127.0.0.9"));
    f.uni(2)->setText(QStringLiteral("4"));
    emit f.uni(2)->editingFinished();
    QCOMPARE(f.copies().size(), 1);
    const auto *copy = qobject_cast<Quennic *>(f.copyOf(q));
    QCOMPARE(PortBlock::readOrZero(copy->getPorts_In(), 0).universe(), quint16(3));
    QCOMPARE(PortBlock::readOrZero(copy->getPorts_In(), 1).universe(), quint16(4));
    QCOMPARE(copy->getNew_IP(), QStringLiteral("127.0.0.9"));
}

void TestQuennicPortEdit::noChangeOnSecondDevice()
{
    Fixture f;
    auto *a = makeDevice<Quennic>("A", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    auto *b = makeDevice<Quennic>("B", "127.0.0.6", "OemQuennic", "ShowNet", 2.1f);
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, 12, 1);
    b->setPorts_Out(out);
    QTreeWidgetItem *itemA = f.add(a);
    QTreeWidgetItem *itemB = f.add(b);
    f.select(itemA->child(0));
    f.uni(1)->setText(QStringLiteral("3"));
    emit f.uni(1)->editingFinished();
    f.select(itemB->child(0));
    // Switching on a port that is on: nothing changes, but B gets a copy.
    f.box(1)->setChecked(false);
    {
        QSignalBlocker quiet(f.box(1));
        f.box(1)->setChecked(false);
    }
    // Taken after the switch-off, so the comparison further down is between universe 0 and the
    // universe 1 that ticking the box gives, not with the 12 the device started with.
    const QList<QVariant> before = portState(f.copyOf(b));
    f.box(1)->setChecked(true);
    QCOMPARE(f.uni(1)->text(), QStringLiteral("1"));
    QCOMPARE(f.copies().size(), 2);
    QVERIFY(portState(f.copyOf(b)) != before); // switched back on with universe 1
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für mehrere Geräte"));
    // With more than one changed device the label text no longer names any of them, so the tooltip
    // has to carry the names and addresses.
    QVERIFY(f.ui.Changes_lbl->toolTip().contains(QStringLiteral("A (127.0.0.5)")));
    QVERIFY(f.ui.Changes_lbl->toolTip().contains(QStringLiteral("B (127.0.0.6)")));

    // A third device whose slot changes nothing still gets a copy.
    auto *c = makeDevice<Quennic>("C", "127.0.0.7", "OemQuennic", "ShowNet", 2.1f);
    QByteArray outC(80, '\0');
    setBlock(outC, 1, 0x01, 12, 1);
    c->setPorts_Out(outC);
    f.select(f.add(c)->child(0));
    // The text was not touched, yet the slot still makes a copy for C. That is why the count goes
    // to 3 while the port state stays equal to the listed device's.
    emit f.uni(1)->editingFinished();
    QCOMPARE(f.copies().size(), 3);
    QCOMPARE(portState(f.copyOf(c)), portState(c));
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für mehrere Geräte"));
}

// In compare mode the edit is stored and marked pending as usual, and the label even gets its
// text, but the label and the update button stay hidden. Pending and visible are two separate
// things, so the state must be asked from changesPending(), not from the label.
void TestQuennicPortEdit::compareModeKeepsVisibility()
{
    Fixture f;
    f.frame.session().compare().setOn(true);
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    f.select(f.add(q)->child(0));
    f.uni(1)->setText(QStringLiteral("7"));
    emit f.uni(1)->editingFinished();
    QVERIFY(A::changesPending(f.frame));
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für Q 127.0.0.5"));
    QVERIFY(!f.labelShown());
    QVERIFY(f.ui.Update_btn->isHidden());
}

void TestQuennicPortEdit::removedDeviceChangesNothing()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    QTreeWidgetItem *item = f.add(q);
    f.select(item->child(0));
    {
        auto locked = A::deviceList(f.frame).lock();
        // Empties the list but leaves the tree item current, so the edit below starts from an item
        // whose device can no longer be found. The slot then has to stop before it makes a copy or
        // marks anything as pending.
        locked.setList({});
    }
    f.uni(1)->setText(QStringLiteral("7"));
    emit f.uni(1)->editingFinished();
    QVERIFY(f.copies().isEmpty());
    QVERIFY(!A::changesPending(f.frame));
    QVERIFY(!f.labelShown());
}

// The address text is the only field set differently on these two devices: name, product, protocol
// and firmware are the same, and the MAC is overwritten with one shared text. A lookup by name or
// MAC alone would give both devices one copy, and universe 9 would replace 3.
void TestQuennicPortEdit::placeholdersKeepSeparateCopies()
{
    Fixture f;
    auto *a = makeDevice<Quennic>("QN", "Added Device1", "OemQuennic", "ShowNet", 2.1f);
    auto *b = makeDevice<Quennic>("QN", "Added Device2", "OemQuennic", "ShowNet", 2.1f);
    a->setMAC(QStringLiteral("mac unknown"));
    b->setMAC(QStringLiteral("mac unknown"));
    QTreeWidgetItem *itemA = f.add(a);
    QTreeWidgetItem *itemB = f.add(b);
    f.select(itemA->child(0));
    f.uni(1)->setText(QStringLiteral("3"));
    emit f.uni(1)->editingFinished();
    f.select(itemB->child(0));
    f.uni(1)->setText(QStringLiteral("9"));
    emit f.uni(1)->editingFinished();
    QCOMPARE(f.copies().size(), 2);
    QCOMPARE(PortBlock::readOrZero(qobject_cast<Quennic *>(f.copyOf(a))->getPorts_In(), 0).universe(), quint16(3));
    QCOMPARE(PortBlock::readOrZero(qobject_cast<Quennic *>(f.copyOf(b))->getPorts_In(), 0).universe(), quint16(9));
}

void TestQuennicPortEdit::markupNameShownLiterally()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("<b>x</b>", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    f.select(f.add(q)->child(0));
    f.uni(1)->setText(QStringLiteral("7"));
    emit f.uni(1)->editingFinished();
    // text() returns the raw string in any format, so the comparison below would pass even if the
    // label drew a bold x. Only the format check shows that the tags are displayed as characters.
    QCOMPARE(f.ui.Changes_lbl->textFormat(), Qt::PlainText);
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für <b>x</b> 127.0.0.5"));
}

void TestQuennicPortEdit::noCurrentItem()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, 4, 1);
    q->setPorts_Out(out);
    f.select(f.add(q)->child(0));
    // The page keeps its widgets and their signals when no item is current, so each slot has to
    // cope with having no device. The box still changes the text beside it to 0, but none of the
    // actions below may make a copy, and the button may not open a dialog.
    f.ui.Device_tree->setCurrentItem(nullptr);
    QVERIFY(!f.ui.Device_tree->currentItem());
    f.box(1)->setChecked(false);
    QCOMPARE(f.uni(1)->text(), QStringLiteral("0"));
    f.rdm(1)->setChecked(!f.rdm(1)->isChecked());
    emit f.uni(1)->editingFinished();
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    f.button(1);
    QVERIFY(fake->blockRequests.isEmpty());
    QVERIFY(f.copies().isEmpty());
    QVERIFY(!f.labelShown());
}

void TestQuennicPortEdit::universeEditCorrections()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "Art-Net", 2.1f);
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, 0, 0);
    setBlock(out, 2, 0x01, 6, 1);
    q->setPorts_Out(out);
    f.select(f.add(q)->child(0));
    // Looks the copy up on every call, because none exists until the first edit has run.
    const auto copy = [&] { return qobject_cast<Quennic *>(f.copyOf(q)); };
    // 255 stored as typed; the box is ticked without the switch running
    // (it would have written universe 1).
    f.uni(1)->setText(QStringLiteral("255"));
    emit f.uni(1)->editingFinished();
    // On this firmware the universe is stored without an offset: 255 is 00 FF in bytes 2 and 3.
    // Byte 5, the merge mode, also went from 0 to 1, so an edit on an off output switches it on.
    // fromHex() skips the space in the string.
    QCOMPARE(PortBlock::readOrZero(copy()->getPorts_Out(), 0).toBytes(), QByteArray::fromHex("010000ff00010000 0000"));
    QVERIFY(f.box(1)->isChecked());
    QCOMPARE(f.uni(1)->text(), QStringLiteral("255"));
    // 256 becomes "1"; the typed universe is not replaced by the switch.
    f.uni(1)->setText(QStringLiteral("256"));
    emit f.uni(1)->editingFinished();
    QCOMPARE(f.uni(1)->text(), QStringLiteral("1"));
    QCOMPARE(PortBlock::readOrZero(copy()->getPorts_Out(), 0).universe(), quint16(1));
    // "Abc" on port 2 reads 0, below the lowest universe: "0", and the
    // switch really switches the port off.
    f.uni(2)->setText(QStringLiteral("Abc"));
    emit f.uni(2)->editingFinished();
    QCOMPARE(f.uni(2)->text(), QStringLiteral("0"));
    QVERIFY(!f.box(2)->isChecked());
    // Only the flag byte survives the switch-off: the universe went from 6 to 0 and the merge mode
    // from 1 to 0.
    QCOMPARE(PortBlock::readOrZero(copy()->getPorts_Out(), 1).toBytes(), QByteArray::fromHex("01000000000000000000"));

}

// This device keeps its ports in PortConfig records instead of 10-byte blocks, with record 0 for
// port 1. The test fixes which field a typed universe goes to when the port is off, and that
// typing alone does not change the port's configuration.
void TestQuennicPortEdit::universeRecordTicksQuietly()
{
    Fixture f;
    auto *third = makeDevice<Quennic3>("Q3", "127.0.0.5", "OemQuennic", "Art-Net", 2.1f);
    third->setRevision(QStringLiteral("6"));
    PortConfig *r = third->getPortConfig()[0];
    r->setPort_Conf(0);
    f.select(f.add(third)->child(0));
    QVERIFY(!f.box(1)->isChecked());
    f.uni(1)->setText(QStringLiteral("5"));
    emit f.uni(1)->editingFinished();
    const PortConfig *cr = qobject_cast<Quennic3 *>(f.copyOf(third))->getPortConfig()[0];
    // Into TX_Uni (the port is off); the box ticks without the switch.
    QCOMPARE(cr->getTX_Uni(), 5);
    QCOMPARE(cr->getPort_Conf(), quint8(0));
    QVERIFY(f.box(1)->isChecked());
}

void TestQuennicPortEdit::offPortLeftAloneOnOldArtNet()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "Art-Net", 2.09f);
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, 0, 0);
    q->setPorts_Out(out);
    f.select(f.add(q)->child(0));
    QVERIFY(!f.box(1)->isChecked());
    QCOMPARE(f.uni(1)->text(), QStringLiteral("0"));
    emit f.uni(1)->editingFinished();
    // This also proves that a copy exists: for a null copy portState() would give an empty list
    // and the comparison would fail. So a copy can be present while nothing is pending.
    QCOMPARE(portState(f.copyOf(q)), portState(q));
    QVERIFY(!f.box(1)->isChecked());
    QVERIFY(!A::changesPending(f.frame));
    // Ticking the box gives universe 0: stored 1.
    f.box(1)->setChecked(true);
    QCOMPARE(f.uni(1)->text(), QStringLiteral("0"));
    // On Art-Net up to firmware 2.09 the stored value is the shown one plus 1, which leaves stored
    // 0 free to mean off. Shown 0 is therefore stored as 1.
    QCOMPARE(PortBlock::readOrZero(qobject_cast<Quennic *>(f.copyOf(q))->getPorts_Out(), 0).universe(), quint16(1));
}

// Every stored value here is the universe read from the text plus 1, or 0 when the port is left
// off. The merge byte becomes 15 whenever the edit switches the port on.
void TestQuennicPortEdit::offPortTexts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("ticked");
    // The output block's universe bytes and merge byte afterwards.
    QTest::addColumn<int>("universe");
    QTest::addColumn<int>("mergeByte");
    // Typed by keys (else set by the program, as the page fill does).
    QTest::addColumn<bool>("byKeys");
    // Only "0" (and an empty edit nobody typed into) leaves an unticked
    // port alone; every other text is checked.
    QTest::newRow("0") << "0" << "0" << false << 0 << 0 << true;
    // "-0" and "IN" are corrected on the page to 1, and 1 is stored as 2.
    QTest::newRow("-0") << "-0" << "1" << true << 2 << 15 << true;
    QTest::newRow("IN") << "IN" << "1" << true << 2 << 15 << true;
    // Text that is no number reads as 0, which is a real universe here, so it is stored as 1 and
    // the text itself is left standing. On firmware 2.10, where 0 lies below the lowest universe,
    // universeEditCorrections() expects "Abc" to become 0 and the port to go off.
    QTest::newRow("abc") << "abc" << "abc" << true << 1 << 15 << true;
    QTest::newRow("emptied") << "" << "" << true << 1 << 15 << true;
    QTest::newRow("5") << "5" << "5" << true << 6 << 15 << false;
    // Same text as the emptied row but the opposite outcome. Key strokes set QLineEdit's modified
    // mark and setText() clears it, so the byKeys column is what separates a user's empty edit
    // from a field that was simply filled that way.
    QTest::newRow("empty, never typed") << "" << "" << false << 0 << 0 << false;
}

void TestQuennicPortEdit::offPortTexts()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, ticked);
    QFETCH(int, universe);
    QFETCH(int, mergeByte);
    QFETCH(bool, byKeys);
    Fixture f;
    // Old Art-Net: 0 is a universe (stored 1), so an unticked port shows "0".
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "Art-Net", 2.09f);
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, 0, 0);
    q->setPorts_Out(out);
    f.select(f.add(q)->child(0));
    QVERIFY(!f.box(1)->isChecked());
    // Clearing and retyping matters even for "0": the text ends as it began, but it now counts as
    // typed. For the emptied row keyClicks() sends nothing, so only the Backspace acts.
    if (byKeys) {
        f.uni(1)->selectAll();
        QTest::keyClick(f.uni(1), Qt::Key_Backspace);
        QTest::keyClicks(f.uni(1), typed);
    } else {
        f.uni(1)->setText(typed);
    }
    // Makes sure the line edit took each character. If it refused some, the row would quietly test
    // another text than the one it names.
    QCOMPARE(f.uni(1)->text(), typed);
    emit f.uni(1)->editingFinished();
    QCOMPARE(f.uni(1)->text(), shown);
    QCOMPARE(f.box(1)->isChecked(), ticked);
    const PortBlock block = PortBlock::readOrZero(qobject_cast<Quennic *>(f.copyOf(q))->getPorts_Out(), 0);
    QCOMPARE(int(block.universe()), universe);
    QCOMPARE(int(block.mergeMode()), mergeByte);
    QCOMPARE(A::changesPending(f.frame), universe != 0);
    QCOMPARE(q->getPorts_Out(), out);
}

void TestQuennicPortEdit::untickSwitchesOff()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, 4, 1);
    q->setPorts_Out(out);
    f.select(f.add(q)->child(0));
    // A number below the lowest universe is shown as 0 and the box is unticked. Unlike the quiet
    // ticking after a valid universe, this untick must run the switch, which also clears the merge
    // mode from 1 to 0.
    f.uni(1)->setText(QStringLiteral("-3"));
    emit f.uni(1)->editingFinished();
    QCOMPARE(f.uni(1)->text(), QStringLiteral("0"));
    QVERIFY(!f.box(1)->isChecked());
    const PortBlock block = PortBlock::readOrZero(qobject_cast<Quennic *>(f.copyOf(q))->getPorts_Out(), 0);
    QCOMPARE(block.universe(), quint16(0));
    QCOMPARE(block.mergeMode(), quint8(0));
    QVERIFY(A::changesPending(f.frame));
}

void TestQuennicPortEdit::rdmBoxes()
{
    Fixture f;
    auto *d = makeDevice<Dravin>("D", "127.0.0.5", "OemQuvDravin", "Art-Net", 2.1f);
    d->setRevision(QStringLiteral("5"));
    QByteArray in(80, '\0');
    QByteArray out(80, '\0');
    setBlock(in, 3, 0x01, 0);
    // Port 3 now has a non-empty block in both tables, so the test can tell which of the two the
    // slot writes.
    setBlock(out, 3, 0x02, 3, 1);
    setBlock(in, 2, 0x01, 2);
    d->setPorts_In(in);
    d->setPorts_Out(out);
    f.select(f.add(d)->child(0));
    // Port 3 (the dimmer) writes its output block.
    QVERIFY(QMetaObject::invokeMethod(&f.frame, "on_RDM3_check_stateChanged", Q_ARG(int, 2)));
    const auto *copy = qobject_cast<Quennic *>(f.copyOf(d));
    // Byte 20 is the flag byte of port 3. RDM is bit 7, and the other flags must survive: 0x02
    // with 0x80 added is 0x82.
    QCOMPARE(quint8(copy->getPorts_Out()[20]), quint8(0x82));
    QCOMPARE(quint8(copy->getPorts_In()[20]), quint8(0x01));
    QVERIFY(A::changesPending(f.frame));
    // Port 2 writes its input block; a bit already set is no change.
    f.rdm(2)->setChecked(true);
    QCOMPARE(quint8(copy->getPorts_In()[10]), quint8(0x81));
    const QList<QVariant> before = portState(copy);
    // 2 is Qt::Checked and 1 is Qt::PartiallyChecked. Both count as on, so byte 10 stays at 0x81;
    // a slot that toggled the bit, or took only 2 as on, would change it.
    QVERIFY(QMetaObject::invokeMethod(&f.frame, "on_RDM2_check_stateChanged", Q_ARG(int, 2)));
    QVERIFY(QMetaObject::invokeMethod(&f.frame, "on_RDM2_check_stateChanged", Q_ARG(int, 1)));
    QCOMPARE(portState(copy), before);
    // The listed device keeps its bytes.
    QCOMPARE(d->getPorts_In(), in);
    QCOMPARE(d->getPorts_Out(), out);
}

void TestQuennicPortEdit::noOpEditingFinished_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<float>("firmware");
    // Three protocols times two firmwares give six Quennic rows. 2.09 and 2.10 lie on either side
    // of the change in how Art-Net universes are stored, so both conversions between shown and
    // stored values are covered.
    for (const char *protocol : {"Art-Net", "sACN;Art-Net", "ShowNet"}) {
        for (float firmware : {2.09f, 2.1f})
            QTest::addRow("Quennic %s %.2f", protocol, double(firmware)) << "Quennic" << protocol << firmware;
    }
    QTest::newRow("Dravin Art-Net 2.10") << "Dravin" << "Art-Net" << 2.1f;
    QTest::newRow("QuennicPSU Art-Net 2.09") << "PSU" << "Art-Net" << 2.09f;
    QTest::newRow("Quennic3 Art-Net") << "Quennic3" << "Art-Net" << 2.1f;
    QTest::newRow("Quennic3 ShowNet") << "Quennic3" << "ShowNet" << 2.1f;
}

// Leaving a line edit without changing it must not alter the port state or the pending mark,
// whatever the port is set to and however the page got its values: by the fill, by the switches or
// by an accepted dialog.
void TestQuennicPortEdit::noOpEditingFinished()
{
    QFETCH(QString, kind);
    QFETCH(QString, protocol);
    QFETCH(float, firmware);
    Fixture f;
    Device *d = nullptr;
    QByteArray in(80, '\0');
    QByteArray out(80, '\0');
    if (kind == QLatin1String("Quennic3")) {
        auto *third = makeDevice<Quennic3>("N", "127.0.0.5", "OemQuennic", protocol, firmware);
        third->setRevision(QStringLiteral("6"));
        const QList<PortConfig *> r = third->getPortConfig();
        r[0]->setPort_Conf(1); // output, entry 0
        // 2 bytes plus 30 zero bytes make 32, so the record has 16 two-byte entries of which only
        // the first, universe 7, is set.
        r[0]->setUniverses(QByteArray::fromHex("0007") + QByteArray(30, '\0'));
        r[1]->setPort_Conf(3); // input with TX_Uni
        r[1]->setTX_Uni(9);
        r[2]->setPort_Conf(0); // off
        r[3]->setPort_Conf(3); // input whose first entry only is set
        r[3]->setUniverses(QByteArray::fromHex("0004") + QByteArray(30, '\0'));
        third->setUniversetable(QByteArray::fromHex("0007 0009 0004") + QByteArray(60, '\0'));
        d = third;
    } else {
        // The four ports cover the four cases: output on, input on, output off, input off. The
        // Dravin and PSU branches below then change these tables, so they must come after this.
        setBlock(out, 1, 0x01, 8, 1);  // output on
        setBlock(in, 2, 0x01, 3);      // input on
        setBlock(out, 3, 0x01, 0, 0);  // output off
        setBlock(in, 4, 0x01, 0);      // input off
        if (kind == QLatin1String("Dravin")) {
            d = makeDevice<Dravin>("N", "127.0.0.5", "OemQuvDravin", protocol, firmware);
            out[20] = 0x02; // the dimmer port
        } else if (kind == QLatin1String("PSU")) {
            d = makeDevice<QuennicPSU>("N", "127.0.0.5", "OemQuennicPsu", protocol, firmware);
            // The supply device is tested with outputs only, so the input table is emptied again
            // and ports 2 and 4 become an output that is on and one that is off.
            in.fill('\0');
            setBlock(out, 2, 0x01, 5, 15);
            setBlock(out, 4, 0x01, 0, 0);
        } else {
            d = makeDevice<Quennic>("N", "127.0.0.5", "OemQuennic", protocol, firmware);
        }
        auto *q = qobject_cast<Quennic *>(d);
        q->setPorts_In(in);
        q->setPorts_Out(out);
    }
    QTreeWidgetItem *item = f.add(d);
    auto fake = std::make_shared<FakeDialogs>();
    fake->onBlock = acceptBlock();
    fake->onRecord = [](const PortDialogs::RecordRequest &request) {
        return PortDialogs::RecordResult{true, request.record, request.universeTable, false};
    };
    A::portDialogs(f.frame) = fake;

    const auto leaveEdits = [&](const QString &when) {
        for (int k = 1; k <= 4; ++k) {
            // A disabled line edit cannot take the key press, and a user could not leave it with
            // an edit either.
            if (!f.uni(k)->isEnabled())
                continue;
            const Device *copy = f.copyOf(d);
            // Before the first edit there is no copy, so the listed device is the reference. The
            // copy is looked up again after the edit because that edit may have created it; an
            // unchanged fresh copy must equal the listed device.
            const QList<QVariant> before = portState(copy ? copy : d);
            const bool pending = A::changesPending(f.frame);
            // Return already makes the line edit emit editingFinished(), and the next line emits
            // it once more, so the slot also runs on whatever the first run left behind.
            QTest::keyClick(f.uni(k), Qt::Key_Return);
            emit f.uni(k)->editingFinished();
            const Device *after = f.copyOf(d);
            QVERIFY2(portState(after ? after : d) == before, qPrintable(when + QStringLiteral(" port %1").arg(k)));
            // Compared with the mark from before the edit, not with false, because the switches
            // and dialogs run between the rounds may already have set it. QVERIFY2 leaves only the
            // lambda, so the later rounds still run after a failure.
            QVERIFY2(A::changesPending(f.frame) == pending, qPrintable(when + QStringLiteral(" port %1").arg(k)));
        }
    };
    f.select(item->child(0));
    leaveEdits(QStringLiteral("after the fill"));
    // A switch off and on again, then the edits.
    for (int k = 1; k <= 4; ++k) {
        // Two toggles restore the box but not always the universe: on ShowNet an output with 12
        // goes to 0 and comes back as 1. This is why leaveEdits() takes a new reference state for
        // each port instead of comparing with the start.
        f.box(k)->setChecked(!f.box(k)->isChecked());
        f.box(k)->setChecked(!f.box(k)->isChecked());
    }
    leaveEdits(QStringLiteral("after the switches"));
    for (int k = 1; k <= 4; ++k)
        f.button(k);
    leaveEdits(QStringLiteral("after the dialogs"));
}

void TestQuennicPortEdit::blockButtons()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    QByteArray in(80, '\0');
    QByteArray out(80, '\0');
    setBlock(out, 1, 0x01, 4, 1);
    setBlock(in, 2, 0x01, 6);
    q->setPorts_In(in);
    q->setPorts_Out(out);
    f.select(f.add(q)->child(0));
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;

    // Cancel: no copy at all.
    f.button(1);
    QCOMPARE(fake->blockRequests.size(), 1);
    QVERIFY(f.copies().isEmpty());
    QVERIFY(!f.labelShown());

    // Accept without change: pending and shown.
    fake->onBlock = acceptBlock();
    f.button(1);
    QVERIFY(A::changesPending(f.frame));
    QVERIFY(f.labelShown());
    QCOMPARE(portState(f.copyOf(q)), portState(q));

    // Output to universe 0 with mode 15 on ShowNet: off; mode 16: on.
    fake->onBlock = acceptBlock([](QByteArray &b) {
        // Bytes 2 and 3 are port 1's universe and byte 5 is its merge mode, as setBlock() lays
        // them out.
        b[2] = 0;
        b[3] = 0;
        b[5] = 15;
    });
    f.button(1);
    QVERIFY(!f.box(1)->isChecked());
    QCOMPARE(f.uni(1)->text(), QStringLiteral("0"));
    // The box went off but the mode is still 15. Had the untick run its switch, it would be 0, as
    // in untickSwitchesOff(); so the page has to be refreshed after a dialog without its slots
    // taking part.
    QCOMPARE(PortBlock::readOrZero(qobject_cast<Quennic *>(f.copyOf(q))->getPorts_Out(), 0).mergeMode(), quint8(15));
    fake->onBlock = acceptBlock([](QByteArray &b) { b[5] = 16; });
    f.button(1);
    QVERIFY(f.box(1)->isChecked());
    // The dialog's bytes stay exactly as it left them: no handler ran.
    QCOMPARE(PortBlock::readOrZero(qobject_cast<Quennic *>(f.copyOf(q))->getPorts_Out(), 0).mergeMode(), quint8(16));

    // Input to universe 0 on ShowNet: off; RDM from bit 7.
    fake->onBlock = acceptBlock([](QByteArray &b) {
        b[10] = char(0x81);
        b[12] = 0;
        b[13] = 0;
    });
    f.button(2);
    // Port 2 has an input block and an empty output block, so the dialog must be opened for the
    // input.
    QVERIFY(fake->blockRequests.last().input);
    QVERIFY(!f.box(2)->isChecked());
    QVERIFY(f.rdm(2)->isChecked());
    const auto *copy = qobject_cast<Quennic *>(f.copyOf(q));
    QCOMPARE(PortBlock::readOrZero(copy->getPorts_In(), 1).universe(), quint16(0));
    QCOMPARE(quint8(copy->getPorts_In()[10]), quint8(0x81));
    QCOMPARE(q->getPorts_In(), in);
    QCOMPARE(q->getPorts_Out(), out);
}

void TestQuennicPortEdit::blockButtonChoices()
{
    Fixture f;
    auto *d = makeDevice<Dravin>("D", "127.0.0.5", "OemQuvDravin", "Art-Net", 2.09f);
    d->setRevision(QStringLiteral("13"));
    QByteArray in(80, '\0');
    QByteArray out(80, '\0');
    // Port 3 gets an input block as well as the output block set below, so the test shows that the
    // dimmer port opens its output even when an input is present.
    for (int k = 1; k <= 4; ++k)
        setBlock(in, k, 0x01, 0);
    setBlock(out, 3, 0x02, 6, 15);
    d->setPorts_In(in);
    d->setPorts_Out(out);
    f.select(f.add(d)->child(0));
    auto fake = std::make_shared<FakeDialogs>();
    fake->onBlock = acceptBlock();
    A::portDialogs(f.frame) = fake;
    f.button(3);
    f.button(2);
    QCOMPARE(fake->blockRequests.size(), 2);
    const PortDialogs::BlockRequest dimmer = fake->blockRequests[0];
    QVERIFY(!dimmer.input);
    // The request carries the complete table, and the port number says which block is meant.
    QCOMPARE(dimmer.portBytes, out);
    QCOMPARE(dimmer.port, 3);
    QVERIFY(!dimmer.newFirmware);
    QVERIFY(dimmer.networkMerge);
    QVERIFY(!dimmer.supply);
    // The dimmer's RDM box is disabled on the page.
    QVERIFY(!dimmer.rdmSupport);
    // Universe 6 on old Art-Net shows 5.
    QCOMPARE(f.uni(3)->text(), QStringLiteral("5"));
    const PortDialogs::BlockRequest second = fake->blockRequests[1];
    QVERIFY(second.input);
    QVERIFY(!second.networkMerge);
    QCOMPARE(second.portBytes, in);
    // Universe 0 on "Art-Net" up to firmware 2.09 is "off".
    QVERIFY(!f.box(2)->isChecked());
    QCOMPARE(f.uni(2)->text(), QStringLiteral("0"));
}

void TestQuennicPortEdit::supplyButton()
{
    Fixture f;
    auto *psu = makeDevice<QuennicPSU>("P", "127.0.0.5", "OemQuennicPsu", "Art-Net", 2.1f);
    PSUSetup record;
    record.setMax_Current(2.0f);
    psu->setPSU1(&record);
    QTreeWidgetItem *item = f.add(psu);
    f.select(item->child(0));
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    fake->onBlock = [](const PortDialogs::BlockRequest &request) {
        // Answers with the supply it was given when there is one. The check also lets this same
        // function serve port 2, whose request has no supply.
        PortDialogs::BlockResult result{true, request.portBytes, request.supply};
        if (result.supply)
            result.supply->setMax_Current(5.0f);
        return result;
    };
    f.button(1);
    f.button(2);
    // The two requests differ in port number as well: the supply dialog of port 1 is asked for as
    // port 5, while the plain dialog of port 2 keeps its own number.
    QCOMPARE(fake->blockRequests[0].port, 5);
    QVERIFY(fake->blockRequests[0].supply);
    // Still 2.0 although the dialog has set 5.0 in its answer. This holds only if the answer
    // carries its own supply and does not share one with the request.
    QCOMPARE(fake->blockRequests[0].supply->getMax_Current(), 2.0f);
    // Without "QUV-71" port 2 opens the plain output dialog.
    QCOMPARE(fake->blockRequests[1].port, 2);
    QVERIFY(!fake->blockRequests[1].supply);
    const auto *copy = qobject_cast<QuennicPSU *>(f.copyOf(psu));
    QCOMPARE(copy->getPSU1()->getMax_Current(), 5.0f);
    // The copy must have its own supply object. With a shared pointer the new 5.0 would appear in
    // the listed device as well, and the next check would fail.
    QVERIFY(copy->getPSU1() != psu->getPSU1());
    QCOMPARE(psu->getPSU1()->getMax_Current(), 2.0f);
    // Only supply 1 was edited, so supply 2 must match the listed device; an absent one is read as
    // 0 on both sides.
    QCOMPARE(copy->getPSU2() ? copy->getPSU2()->getMax_Current() : 0.0f,
             psu->getPSU2() ? psu->getPSU2()->getMax_Current() : 0.0f);

    // Cancel keeps the copy as it was.
    fake->onBlock = {};
    const QList<QVariant> before = portState(copy);
    f.button(1);
    QCOMPARE(portState(f.copyOf(psu)), before);
}

void TestQuennicPortEdit::recordButtons()
{
    Fixture f;
    auto *third = makeDevice<Quennic3>("Q3", "127.0.0.5", "OemQuennic", "Art-Net", 2.1f);
    third->setRevision(QStringLiteral("6"));
    const QList<PortConfig *> r = third->getPortConfig();
    r[0]->setPort_Conf(1);
    r[0]->setUniverses(QByteArray::fromHex("0005"));
    r[1]->setPort_Conf(3);
    r[3]->setPort_Conf(3);
    r[2]->setUniverses(QByteArray::fromHex("0000 0008"));
    // 9 belongs to no record from the start, and 7 only becomes used when port 2 is accepted with
    // it. The clean-up on accept has to run after the new record is stored, or it would free 7
    // too. A freed entry is set to 0 in its place and the others do not move up.
    third->setUniversetable(QByteArray::fromHex("0005 0007 0008 0009"));
    f.select(f.add(third)->child(0));
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;

    // Cancel: the copy stays, unchanged, and nothing is pending.
    f.button(2);
    QCOMPARE(fake->recordRequests.size(), 1);
    // One bit per port whose record is an input: ports 2 and 4 give 2 + 8 = 10.
    QCOMPARE(fake->recordRequests[0].inputMask, 10);
    QCOMPARE(fake->recordRequests[0].ranging, 0);
    QVERIFY(fake->recordRequests[0].newFirmware);
    // The dialog works with the editable copy, so the copy has to exist before the dialog opens.
    // This is why it remains after a cancel here, while a cancelled block dialog leaves no copy
    // behind.
    QCOMPARE(fake->recordRequests[0].device.get(), f.copyOf(third));
    QCOMPARE(f.copies().size(), 1);
    QCOMPARE(portState(f.copyOf(third)), portState(third));
    QVERIFY(!A::changesPending(f.frame));
    QVERIFY(!f.labelShown());

    // An input accepted with universe 7 stays an input.
    fake->onRecord = [](const PortDialogs::RecordRequest &request) {
        PortDialogs::RecordResult result{true, request.record, request.universeTable, false};
        result.record.setPort_Conf(3);
        result.record.setTX_Uni(7);
        result.record.setUniverses(QByteArray::fromHex("0007"));
        result.record.setrdm(1);
        return result;
    };
    f.button(2);
    const auto *copy = qobject_cast<Quennic3 *>(f.copyOf(third));
    const PortConfig *cr = copy->getPortConfig()[1];
    QCOMPARE(cr->getPort_Conf(), quint8(3));
    QCOMPARE(cr->getTX_Uni(), 7);
    QVERIFY(f.box(2)->isChecked());
    QCOMPARE(f.uni(2)->text(), QStringLiteral("7"));
    QVERIFY(f.rdm(2)->isChecked());
    QVERIFY(f.labelShown());
    // Table clean-up: 9 is listed by no record and freed; 5, 7 and the
    // merge universe 8 stay.
    QCOMPARE(copy->getUniversetable(), QByteArray::fromHex("0005 0007 0008 0000"));
    QCOMPARE(third->getPortConfig()[1]->getTX_Uni(), 0);
}

// The tick boxes also work from the device item, as pageEntryAndDeviceItem() shows, but the
// buttons need one of its page entries to be current.
void TestQuennicPortEdit::buttonsWithoutItem()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    QTreeWidgetItem *item = f.add(q);
    auto fake = std::make_shared<FakeDialogs>();
    fake->onBlock = acceptBlock();
    A::portDialogs(f.frame) = fake;
    // The device item itself has no parent: the button does nothing.
    f.select(item);
    f.button(1);
    QVERIFY(fake->blockRequests.isEmpty());
    QVERIFY(f.copies().isEmpty());
    f.select(item->child(0));
    for (QPushButton *b : {f.ui.Port1_btn, f.ui.Port2_btn, f.ui.Port3_btn, f.ui.Port4_btn})
        QVERIFY(b->isEnabled());
}

void TestQuennicPortEdit::bufferEdits()
{
    Fixture f;
    auto *cx = makeDevice<Caldrix>("CX", "127.0.0.5", "OemQuvCaldrix", "Art-Net", 2.1f);
    // The buffer list counts from 0 and the widget names from 1: index 2 belongs to rxbuf3 and
    // index 7 to txbuf8.
    cx->getBuffer()[2]->setRX_Uni(5);
    cx->getBuffer()[7]->setTX_Sub(3);
    cx->getBuffer()[7]->setTX_Uni(4);
    QTreeWidgetItem *item = f.add(cx);
    f.select(item->child(0));
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 4);
    // Unchanged: nothing pending.
    emit f.ui.txbuf8sub_edit->editingFinished();
    QVERIFY(!A::changesPending(f.frame));
    f.ui.rxbuf3uni_edit->setText(QStringLiteral("7"));
    emit f.ui.rxbuf3uni_edit->editingFinished();
    const auto *copy = qobject_cast<Caldrix *>(f.copyOf(cx));
    QCOMPARE(copy->getBuffer()[2]->getRX_Uni(), 7);
    QCOMPARE(cx->getBuffer()[2]->getRX_Uni(), 5);
    QVERIFY(f.labelShown());
    // An emptied field is stored as 0, so the 3 set above is replaced and not kept.
    f.ui.txbuf8sub_edit->clear();
    emit f.ui.txbuf8sub_edit->editingFinished();
    QCOMPARE(copy->getBuffer()[7]->getTX_Sub(), 0);
    // Called without a sender: nothing.
    const QList<PortConfig> before = [&] {
        QList<PortConfig> l;
        for (const PortConfig *b : copy->getBuffer())
            l << *b;
        return l;
    }();
    // A slot run through invokeMethod() has no sender, so it cannot know which line edit is meant
    // and must leave all eight buffers as they are.
    QVERIFY(QMetaObject::invokeMethod(&f.frame, "Bufferchange"));
    for (int b = 0; b < 8; ++b)
        QCOMPARE(*copy->getBuffer()[b], before[b]);
}

// Creates the QApplication that the window and its widgets need before any test runs. The moc file
// is included because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestQuennicPortEdit)
#include "test_quennicportedit.moc"
