// The three port pages (four-port nodes, rail-mount node, gateway) and the
// rail controller's buffer page through the window's slots: one table over
// the page layouts, one row per case and layout. Every edit lands in the
// device's one editable copy and shows as pending; the listed devices are
// never written. A smoke test per page drives its first row through the
// widgets themselves.

#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"  // named here so that the form header is generated for this test
#include "../core/portpagefixtures.h"
#include "../core/replybytes.h"

#include "model/devices/products.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "dialogs/valuemark.h"
#include "transfer/core/comparecontroller.h"
#include "pages/core/quennicports.h"
#include "pages/core/recordstatus.h"
#include "pages/portbuttonstyle.h"

#include <QtTest>

#include <QCheckBox>
#include <QComboBox>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <functional>

using A = MainFrameAccess;
using PortPageFixtures::setBlock;

namespace {

// The dialogs as a test drives them: records every request, answers with
// what the test sets.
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

// A window with devices listed in its tree; each page's fixture adds its
// widgets.
struct PageFixture
{
    FakeArtNetLink link;
    MainFrame frame{link, nullptr};
    Ui_MainFrame &ui = A::ui(frame);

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
    void select(QTreeWidgetItem *item) { ui.Device_tree->setCurrentItem(item); }
    void click(const char *slotName) { QVERIFY(QMetaObject::invokeMethod(&frame, slotName)); }
    bool labelShown() const { return !ui.Changes_lbl->isHidden(); }
};

// Four-port nodes (and the rail controller's buffer page).
namespace fourport {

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
    if (auto *node = qobject_cast<NetworkNode *>(d))
        node->setProtocol(protocol);
    d->setFirmware_vers(firmware);
    return d;
}

// One port block of a block table: port, flags, universe, mode.
struct Block
{
    int port;
    quint8 flags;
    quint16 universe;
    quint8 mode = 0;
};

// An 80-byte block table (four ports, outputs or inputs) with these blocks.
QByteArray blockTable(std::initializer_list<Block> blocks)
{
    QByteArray table(80, '\0');
    for (const Block &b : blocks)
        setBlock(table, b.port, b.flags, b.universe, b.mode);
    return table;
}

struct Fixture : PageFixture
{
    const EditableCopies &copies() { return A::editableCopies(frame); }
    Device *copyOf(const Device *listed)
    {
        auto locked = A::deviceList(frame).lock();
        const EditableCopies::Entry *entry = copies().findFor(locked, *listed);
        return entry ? entry->copy.get() : nullptr;
    }
    QLineEdit *uni(int k) { return QList<QLineEdit *>{ui.Uni1_edit, ui.Uni2_edit, ui.Uni3_edit, ui.Uni4_edit}[k - 1]; }
    QCheckBox *box(int k)
    {
        return QList<QCheckBox *>{ui.Port1_check, ui.Port2_check, ui.Port3_check, ui.Port4_check}[k - 1];
    }
    QCheckBox *rdm(int k) { return QList<QCheckBox *>{ui.RDM1_check, ui.RDM2_check, ui.RDM3_check, ui.RDM4_check}[k - 1]; }
    void button(int k) { QVERIFY(QMetaObject::invokeMethod(&frame, QByteArray("on_Port" + QByteArray::number(k) + "_btn_clicked").constData())); }
    // Types `text` into universe k and leaves the field.
    void enter(int k, const QString &text)
    {
        uni(k)->setText(text);
        emit uni(k)->editingFinished();
    }
    // Lists `node` with these block tables (null: as made) and shows its
    // port page.
    template <typename T>
    T *open(T *node, const QByteArray &out = QByteArray(), const QByteArray &in = QByteArray())
    {
        if (!in.isNull())
            node->setPorts_In(in);
        if (!out.isNull())
            node->setPorts_Out(out);
        select(add(node)->child(0));
        return node;
    }
    // Node "Q" at 127.0.0.5, listed and shown.
    Quennic *openQuennic(const QString &protocol, float firmware, const QByteArray &out = QByteArray(),
                         const QByteArray &in = QByteArray())
    {
        return open(makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", protocol, firmware), out, in);
    }
};


// Everything a port edit can change, as one comparable value.
QList<QVariant> portState(const Device *d)
{
    QList<QVariant> state;
    if (const auto *q = qobject_cast<const Quennic *>(d))
        state << q->getPorts_In() << q->getPorts_Out();
    if (const auto *third = qobject_cast<const Quennic3 *>(d)) {
        state << third->getUniversetable();
        for (const PortConfig *r : third->getPortConfig())
            state << r->getPort_Conf() << r->getTX_Uni() << r->getUniverses() << r->getrdm() << r->getMergev2();
    }
    if (const auto *psu = qobject_cast<const QuennicPSU *>(d)) {
        for (const PSUSetup *s : {psu->getPSU1(), psu->getPSU2(), psu->getPSU3(), psu->getPSU4()})
            state << (s ? s->getMax_Current() : -1.0f);
    }
    return state;
}


// Accepts with the bytes it was given, changed by `edit`.
std::function<PortDialogs::BlockResult(const PortDialogs::BlockRequest &)>
acceptBlock(std::function<void(QByteArray &)> edit = {})
{
    return [edit](const PortDialogs::BlockRequest &request) {
        PortDialogs::BlockResult result;
        result.accepted = true;
        result.portBytes = request.portBytes;
        if (edit)
            edit(result.portBytes);
        result.supply = request.supply;
        return result;
    };
}

void fillGuard()
{
    Fixture f;
    f.openQuennic(QStringLiteral("ShowNet"), 2.1f, blockTable({{1, 0x01, 4, 1}}));
    QCOMPARE(f.uni(1)->text(), QStringLiteral("4"));
    A::fillingUi(f.frame) = true;
    f.box(1)->setChecked(false);
    A::fillingUi(f.frame) = false;
    QCOMPARE(f.uni(1)->text(), QStringLiteral("4"));
    QVERIFY(f.copies().isEmpty());
    QVERIFY(!f.labelShown());
}

void pageEntryAndDeviceItem()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    const QByteArray out = blockTable({{1, 0x01, 4, 1}, {2, 0x01, 5, 1}});
    q->setPorts_Out(out);
    QTreeWidgetItem *item = f.add(q);
    f.select(item->child(0));
    f.box(1)->setChecked(false);
    QCOMPARE(f.uni(1)->text(), QStringLiteral("0"));
    Device *copy = f.copyOf(q);
    QVERIFY(copy && copy != q);
    QCOMPARE(PortBlock::readOrZero(qobject_cast<Quennic *>(copy)->getPorts_Out(), 0).universe(), quint16(0));
    // The device item itself edits the same device and the same copy.
    f.select(item);
    f.box(2)->setChecked(false);
    QCOMPARE(f.copies().size(), 1);
    QCOMPARE(PortBlock::readOrZero(qobject_cast<Quennic *>(copy)->getPorts_Out(), 1).universe(), quint16(0));
    // The listed device is never written.
    QCOMPARE(q->getPorts_Out(), out);
    QVERIFY(A::changesPending(f.frame));
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für Q 127.0.0.5"));
    QVERIFY(f.labelShown());
}

void copiesGrowOncePerDevice()
{
    Fixture f;
    auto *q = f.openQuennic(QStringLiteral("ShowNet"), 2.1f);
    f.enter(1, QStringLiteral("7"));
    QCOMPARE(f.copies().size(), 1);
    f.enter(2, QStringLiteral("8"));
    QCOMPARE(f.copies().size(), 1);
    const auto *copy = qobject_cast<Quennic *>(f.copyOf(q));
    // Ports taken in neither direction show, and take, their output blocks.
    QCOMPARE(PortBlock::readOrZero(copy->getPorts_Out(), 0).universe(), quint16(7));
    QCOMPARE(PortBlock::readOrZero(copy->getPorts_Out(), 1).universe(), quint16(8));
    QVERIFY(f.box(1)->isChecked());
}

void oppositeOrderKeepsEdits()
{
    Fixture f;
    auto *a = makeDevice<Quennic>("A", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    auto *b = makeDevice<Quennic>("B", "127.0.0.6", "OemQuennic", "ShowNet", 2.1f);
    QTreeWidgetItem *itemA = f.add(a);
    QTreeWidgetItem *itemB = f.add(b);
    f.select(itemB->child(0));
    f.enter(1, QStringLiteral("9"));
    f.select(itemA->child(0));
    f.enter(1, QStringLiteral("3"));
    f.enter(2, QStringLiteral("4"));
    QCOMPARE(f.copies().size(), 2);
    const auto *copyA = qobject_cast<Quennic *>(f.copyOf(a));
    const auto *copyB = qobject_cast<Quennic *>(f.copyOf(b));
    QCOMPARE(PortBlock::readOrZero(copyA->getPorts_Out(), 0).universe(), quint16(3));
    QCOMPARE(PortBlock::readOrZero(copyA->getPorts_Out(), 1).universe(), quint16(4));
    QCOMPARE(PortBlock::readOrZero(copyB->getPorts_Out(), 0).universe(), quint16(9));
    QCOMPARE(PortBlock::readOrZero(copyB->getPorts_Out(), 1).universe(), quint16(0));
}

void pendingNewAddress()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    QTreeWidgetItem *item = f.add(q);
    f.select(item->child(0));
    f.enter(1, QStringLiteral("3"));
    // The copy moves to a new address; its item shows it.
    f.copyOf(q)->setNew_IP(QStringLiteral("127.0.0.9"));
    item->setText(0, QStringLiteral("Q 127.0.0.9"));
    f.enter(2, QStringLiteral("4"));
    QCOMPARE(f.copies().size(), 1);
    const auto *copy = qobject_cast<Quennic *>(f.copyOf(q));
    QCOMPARE(PortBlock::readOrZero(copy->getPorts_Out(), 0).universe(), quint16(3));
    QCOMPARE(PortBlock::readOrZero(copy->getPorts_Out(), 1).universe(), quint16(4));
    QCOMPARE(copy->getNew_IP(), QStringLiteral("127.0.0.9"));
}

void noChangeOnSecondDevice()
{
    Fixture f;
    auto *a = makeDevice<Quennic>("A", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    auto *b = makeDevice<Quennic>("B", "127.0.0.6", "OemQuennic", "ShowNet", 2.1f);
    b->setPorts_Out(blockTable({{1, 0x01, 12, 1}}));
    QTreeWidgetItem *itemA = f.add(a);
    QTreeWidgetItem *itemB = f.add(b);
    f.select(itemA->child(0));
    f.enter(1, QStringLiteral("3"));
    f.select(itemB->child(0));
    // Switching on a port that is on: nothing changes, but B gets a copy.
    f.box(1)->setChecked(false);
    {
        QSignalBlocker quiet(f.box(1));
        f.box(1)->setChecked(false);
    }
    const QList<QVariant> before = portState(f.copyOf(b));
    f.box(1)->setChecked(true);
    QCOMPARE(f.uni(1)->text(), QStringLiteral("1"));
    QCOMPARE(f.copies().size(), 2);
    QVERIFY(portState(f.copyOf(b)) != before); // switched back on with universe 1
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für mehrere Geräte"));
    QVERIFY(f.ui.Changes_lbl->toolTip().contains(QStringLiteral("A (127.0.0.5)")));
    QVERIFY(f.ui.Changes_lbl->toolTip().contains(QStringLiteral("B (127.0.0.6)")));

    // A third device whose slot changes nothing still gets a copy.
    auto *c = f.open(makeDevice<Quennic>("C", "127.0.0.7", "OemQuennic", "ShowNet", 2.1f), blockTable({{1, 0x01, 12, 1}}));
    emit f.uni(1)->editingFinished();
    QCOMPARE(f.copies().size(), 3);
    QCOMPARE(portState(f.copyOf(c)), portState(c));
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für mehrere Geräte"));
}

// One device holds a change; on another a port dialog is closed as it was
// (or an edit leaves it as it was): that device gets a copy that holds
// nothing of its own, and the label names the one device with a change.
// Removing that device leaves nothing pending: the label goes.
enum class Untouched { FourPortBlockAccepted, RailMountRecordAccepted, RailMountRecordCancelled, UniverseLeft };

void untouchedDialogOnAnotherDevice(Untouched how)
{
    Fixture f;
    auto *a = makeDevice<Quennic>("A", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    QTreeWidgetItem *itemA = f.add(a);
    f.select(itemA->child(0));
    f.enter(1, QStringLiteral("3"));
    const QString single = QStringLiteral("Änderungen vorgemerkt für A 127.0.0.5");
    QCOMPARE(f.ui.Changes_lbl->text(), single);

    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    Device *b = nullptr;
    switch (how) {
    case Untouched::FourPortBlockAccepted:
        b = f.open(makeDevice<Quennic>("B", "127.0.0.6", "OemQuennic", "ShowNet", 2.1f), blockTable({{1, 0x01, 4, 1}}));
        fake->onBlock = acceptBlock();
        f.button(1);
        QCOMPARE(fake->blockRequests.size(), 1);
        break;
    case Untouched::RailMountRecordAccepted:
    case Untouched::RailMountRecordCancelled: {
        QuennicRM *rm = PortPageFixtures::railMount();
        rm->setShortname(QStringLiteral("B"));
        rm->setIP(QStringLiteral("127.0.0.6"));
        rm->setMAC(QStringLiteral("aa:6"));
        f.select(f.add(rm)->child(0));
        b = rm;
        if (how == Untouched::RailMountRecordAccepted)
            fake->onRecord = [](const PortDialogs::RecordRequest &r) {
                return PortDialogs::RecordResult{true, r.record, r.universeTable, false};
            };
        f.click("on_rmport1_btn_clicked");
        QCOMPARE(fake->recordRequests.size(), 1);
        break;
    }
    case Untouched::UniverseLeft:
        b = f.open(makeDevice<Quennic>("B", "127.0.0.6", "OemQuennic", "ShowNet", 2.1f), blockTable({{1, 0x01, 4, 1}}));
        emit f.uni(1)->editingFinished();
        break;
    }
    // B has a copy (the dialog or the edit made it) that holds what B reports.
    QCOMPARE(f.copies().size(), 2);
    QVERIFY(f.copyOf(b));
    QCOMPARE(portState(f.copyOf(b)), portState(b));
    if (const auto *rm = qobject_cast<const QuennicRM *>(b)) {
        const auto *copy = qobject_cast<const QuennicRM *>(f.copyOf(b));
        QVERIFY(copy);
        QCOMPARE(copy->getPortConfig().size(), rm->getPortConfig().size());
        for (int k = 0; k < rm->getPortConfig().size(); ++k)
            QCOMPARE(*copy->getPortConfig()[k], *rm->getPortConfig()[k]);
        QCOMPARE(copy->getUniversetable(), rm->getUniversetable());
    }
    QCOMPARE(f.ui.Changes_lbl->text(), single);
    QCOMPARE(f.ui.Changes_lbl->toolTip(), QString());
    QVERIFY(f.labelShown());
    QVERIFY(!f.ui.Update_btn->isHidden());

    // A further change on A still names A alone.
    f.select(itemA->child(0));
    f.enter(2, QStringLiteral("4"));
    QCOMPARE(f.ui.Changes_lbl->text(), single);
    QCOMPARE(f.ui.Changes_lbl->toolTip(), QString());

    // A removed: B holds no change, nothing is pending.
    f.select(itemA);
    f.frame.removeEntry();
    QCOMPARE(f.copies().size(), 1);
    QVERIFY(!A::changesPending(f.frame));
    QVERIFY(!f.labelShown());
    QVERIFY(f.ui.Update_btn->isHidden());
    QVERIFY(f.ui.Discard_btn->isHidden());
    QCOMPARE(f.ui.Changes_lbl->text(), QString());
}

void compareModeKeepsVisibility()
{
    Fixture f;
    f.frame.session().compare().setOn(true);
    f.openQuennic(QStringLiteral("ShowNet"), 2.1f);
    f.enter(1, QStringLiteral("7"));
    QVERIFY(A::changesPending(f.frame));
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für Q 127.0.0.5"));
    QVERIFY(!f.labelShown());
    QVERIFY(f.ui.Update_btn->isHidden());
}

void removedDeviceChangesNothing()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    QTreeWidgetItem *item = f.add(q);
    f.select(item->child(0));
    {
        auto locked = A::deviceList(f.frame).lock();
        locked.setList({});
    }
    f.enter(1, QStringLiteral("7"));
    QVERIFY(f.copies().isEmpty());
    QVERIFY(!A::changesPending(f.frame));
    QVERIFY(!f.labelShown());
}

void placeholdersKeepSeparateCopies()
{
    Fixture f;
    auto *a = makeDevice<Quennic>("QN", "Added Device1", "OemQuennic", "ShowNet", 2.1f);
    auto *b = makeDevice<Quennic>("QN", "Added Device2", "OemQuennic", "ShowNet", 2.1f);
    a->setMAC(QStringLiteral("mac unknown"));
    b->setMAC(QStringLiteral("mac unknown"));
    QTreeWidgetItem *itemA = f.add(a);
    QTreeWidgetItem *itemB = f.add(b);
    f.select(itemA->child(0));
    f.enter(1, QStringLiteral("3"));
    f.select(itemB->child(0));
    f.enter(1, QStringLiteral("9"));
    QCOMPARE(f.copies().size(), 2);
    QCOMPARE(PortBlock::readOrZero(qobject_cast<Quennic *>(f.copyOf(a))->getPorts_Out(), 0).universe(), quint16(3));
    QCOMPARE(PortBlock::readOrZero(qobject_cast<Quennic *>(f.copyOf(b))->getPorts_Out(), 0).universe(), quint16(9));
}

void markupNameShownLiterally()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("<b>x</b>", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    f.select(f.add(q)->child(0));
    f.enter(1, QStringLiteral("7"));
    QCOMPARE(f.ui.Changes_lbl->textFormat(), Qt::PlainText);
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für <b>x</b> 127.0.0.5"));
}

void noCurrentItem()
{
    Fixture f;
    f.openQuennic(QStringLiteral("ShowNet"), 2.1f, blockTable({{1, 0x01, 4, 1}}));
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

void universeEditCorrections()
{
    Fixture f;
    auto *q = f.openQuennic(QStringLiteral("Art-Net"), 2.1f, blockTable({{1, 0x01, 0, 0}, {2, 0x01, 6, 1}}));
    const auto copy = [&] { return qobject_cast<Quennic *>(f.copyOf(q)); };
    // 255 stored as typed; the box is ticked without the switch running
    // (it would have written universe 1).
    f.enter(1, QStringLiteral("255"));
    QCOMPARE(PortBlock::readOrZero(copy()->getPorts_Out(), 0).toBytes(), QByteArray::fromHex("010000ff00010000 0000"));
    QVERIFY(f.box(1)->isChecked());
    QCOMPARE(f.uni(1)->text(), QStringLiteral("255"));
    // 256 becomes "1"; the typed universe is not replaced by the switch.
    f.enter(1, QStringLiteral("256"));
    QCOMPARE(f.uni(1)->text(), QStringLiteral("1"));
    QCOMPARE(PortBlock::readOrZero(copy()->getPorts_Out(), 0).universe(), quint16(1));
    // "Abc" on port 2 reads 0, below the lowest universe: "0", and the
    // switch really switches the port off.
    f.enter(2, QStringLiteral("Abc"));
    QCOMPARE(f.uni(2)->text(), QStringLiteral("0"));
    QVERIFY(!f.box(2)->isChecked());
    QCOMPARE(PortBlock::readOrZero(copy()->getPorts_Out(), 1).toBytes(), QByteArray::fromHex("01000000000000000000"));

}

void universeSwitchesARecordOn()
{
    Fixture f;
    auto *third = makeDevice<Quennic3>("Q3", "127.0.0.5", "OemQuennic", "Art-Net", 2.1f);
    third->setRevision(QStringLiteral("6"));
    PortConfig *r = third->getPortConfig()[0];
    r->setPort_Conf(0);
    f.select(f.add(third)->child(0));
    QVERIFY(!f.box(1)->isChecked());
    f.enter(1, QStringLiteral("5"));
    const PortConfig *cr = qobject_cast<Quennic3 *>(f.copyOf(third))->getPortConfig()[0];
    // The port goes on with the box that ticks (a tick alone would not
    // reach the device), as the device reports it: it lists the port off,
    // so an output. Mended: the universe goes to the output's first entry,
    // not the input's transmit field.
    QCOMPARE(cr->getTX_Uni(), 0);
    QCOMPARE(cr->getUniverses().left(2), QByteArray::fromHex("0005"));
    QCOMPARE(cr->getPort_Conf(), quint8(1));
    QVERIFY(f.box(1)->isChecked());
}

void offPortLeftAloneOnOldArtNet()
{
    Fixture f;
    auto *q = f.openQuennic(QStringLiteral("Art-Net"), 2.09f, blockTable({{1, 0x01, 0, 0}}));
    QVERIFY(!f.box(1)->isChecked());
    QCOMPARE(f.uni(1)->text(), QStringLiteral("0"));
    emit f.uni(1)->editingFinished();
    QCOMPARE(portState(f.copyOf(q)), portState(q));
    QVERIFY(!f.box(1)->isChecked());
    QVERIFY(!A::changesPending(f.frame));
    // Ticking the box gives universe 0: stored 1.
    f.box(1)->setChecked(true);
    QCOMPARE(f.uni(1)->text(), QStringLiteral("0"));
    QCOMPARE(PortBlock::readOrZero(qobject_cast<Quennic *>(f.copyOf(q))->getPorts_Out(), 0).universe(), quint16(1));
}

void offPortTexts(const QString &typed, const QString &shown, bool ticked, int universe, int mergeByte, bool byKeys)
{
    Fixture f;
    // Old Art-Net: 0 is a universe (stored 1), so an unticked port shows "0".
    const QByteArray out = blockTable({{1, 0x01, 0, 0}});
    auto *q = f.openQuennic(QStringLiteral("Art-Net"), 2.09f, out);
    QVERIFY(!f.box(1)->isChecked());
    if (byKeys) {
        f.uni(1)->selectAll();
        QTest::keyClick(f.uni(1), Qt::Key_Backspace);
        QTest::keyClicks(f.uni(1), typed);
    } else {
        f.uni(1)->setText(typed);
    }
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

void untickSwitchesOff()
{
    Fixture f;
    auto *q = f.openQuennic(QStringLiteral("ShowNet"), 2.1f, blockTable({{1, 0x01, 4, 1}}));
    f.enter(1, QStringLiteral("-3"));
    QCOMPARE(f.uni(1)->text(), QStringLiteral("0"));
    QVERIFY(!f.box(1)->isChecked());
    const PortBlock block = PortBlock::readOrZero(qobject_cast<Quennic *>(f.copyOf(q))->getPorts_Out(), 0);
    QCOMPARE(block.universe(), quint16(0));
    QCOMPARE(block.mergeMode(), quint8(0));
    QVERIFY(A::changesPending(f.frame));
}

void rdmBoxes()
{
    Fixture f;
    auto *d = makeDevice<Dravin>("D", "127.0.0.5", "OemQuvDravin", "Art-Net", 2.1f);
    d->setRevision(QStringLiteral("5"));
    const QByteArray in = blockTable({{3, 0x01, 0}, {2, 0x01, 2}});
    const QByteArray out = blockTable({{3, 0x02, 3, 1}});
    f.open(d, out, in);
    // Port 3 (the dimmer) writes its output block.
    QVERIFY(QMetaObject::invokeMethod(&f.frame, "on_RDM3_check_stateChanged", Q_ARG(int, 2)));
    const auto *copy = qobject_cast<Quennic *>(f.copyOf(d));
    QCOMPARE(quint8(copy->getPorts_Out()[20]), quint8(0x82));
    QCOMPARE(quint8(copy->getPorts_In()[20]), quint8(0x01));
    QVERIFY(A::changesPending(f.frame));
    // Port 2 of the dimmer is an output whatever its input bit: it writes
    // the output block the row shows; a bit already set is no change.
    f.rdm(2)->setChecked(true);
    QCOMPARE(quint8(copy->getPorts_Out()[10]), quint8(0x80));
    QCOMPARE(quint8(copy->getPorts_In()[10]), quint8(0x01));
    const QList<QVariant> before = portState(copy);
    QVERIFY(QMetaObject::invokeMethod(&f.frame, "on_RDM2_check_stateChanged", Q_ARG(int, 2)));
    QVERIFY(QMetaObject::invokeMethod(&f.frame, "on_RDM2_check_stateChanged", Q_ARG(int, 1)));
    QCOMPARE(portState(copy), before);
    // The listed device keeps its bytes.
    QCOMPARE(d->getPorts_In(), in);
    QCOMPARE(d->getPorts_Out(), out);
}

void noOpEditingFinished(const QString &kind, const QString &protocol, float firmware)
{
    Fixture f;
    Device *d = nullptr;
    QByteArray in(80, '\0');
    QByteArray out(80, '\0');
    if (kind == QLatin1String("Quennic3")) {
        auto *third = makeDevice<Quennic3>("N", "127.0.0.5", "OemQuennic", protocol, firmware);
        third->setRevision(QStringLiteral("6"));
        const QList<PortConfig *> r = third->getPortConfig();
        r[0]->setPort_Conf(1); // output, entry 0
        r[0]->setUniverses(QByteArray::fromHex("0007") + QByteArray(30, '\0'));
        r[1]->setPort_Conf(3); // input with TX_Uni
        r[1]->setTX_Uni(9);
        r[2]->setPort_Conf(0); // off
        r[3]->setPort_Conf(3); // input whose first entry only is set
        r[3]->setUniverses(QByteArray::fromHex("0004") + QByteArray(30, '\0'));
        third->setUniversetable(QByteArray::fromHex("0007 0009 0004") + QByteArray(60, '\0'));
        d = third;
    } else {
        setBlock(out, 1, 0x01, 8, 1);  // output on
        setBlock(in, 2, 0x01, 3);      // input on
        setBlock(out, 3, 0x01, 0, 0);  // output off
        setBlock(in, 4, 0x01, 0);      // input off
        if (kind == QLatin1String("Dravin")) {
            d = makeDevice<Dravin>("N", "127.0.0.5", "OemQuvDravin", protocol, firmware);
            out[20] = 0x02; // the dimmer port
        } else if (kind == QLatin1String("PSU")) {
            d = makeDevice<QuennicPSU>("N", "127.0.0.5", "OemQuennicPsu", protocol, firmware);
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
            if (!f.uni(k)->isEnabled())
                continue;
            const Device *copy = f.copyOf(d);
            const QList<QVariant> before = portState(copy ? copy : d);
            const bool pending = A::changesPending(f.frame);
            QTest::keyClick(f.uni(k), Qt::Key_Return);
            emit f.uni(k)->editingFinished();
            const Device *after = f.copyOf(d);
            QVERIFY2(portState(after ? after : d) == before, qPrintable(when + QStringLiteral(" port %1").arg(k)));
            QVERIFY2(A::changesPending(f.frame) == pending, qPrintable(when + QStringLiteral(" port %1").arg(k)));
        }
    };
    f.select(item->child(0));
    leaveEdits(QStringLiteral("after the fill"));
    // A switch off and on again, then the edits.
    for (int k = 1; k <= 4; ++k) {
        f.box(k)->setChecked(!f.box(k)->isChecked());
        f.box(k)->setChecked(!f.box(k)->isChecked());
    }
    leaveEdits(QStringLiteral("after the switches"));
    for (int k = 1; k <= 4; ++k)
        f.button(k);
    leaveEdits(QStringLiteral("after the dialogs"));
}

void blockButtons()
{
    Fixture f;
    const QByteArray in = blockTable({{2, 0x01, 6}});
    const QByteArray out = blockTable({{1, 0x01, 4, 1}});
    auto *q = f.openQuennic(QStringLiteral("ShowNet"), 2.1f, out, in);
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;

    // Cancel: no copy at all.
    f.button(1);
    QCOMPARE(fake->blockRequests.size(), 1);
    QVERIFY(f.copies().isEmpty());
    QVERIFY(!f.labelShown());

    // Accept without change: the copy as the device, nothing pending.
    fake->onBlock = acceptBlock();
    f.button(1);
    QVERIFY(!A::changesPending(f.frame));
    QVERIFY(!f.labelShown());
    QCOMPARE(portState(f.copyOf(q)), portState(q));

    // Output to universe 0 with mode 15 on ShowNet: off; mode 16: on.
    fake->onBlock = acceptBlock([](QByteArray &b) {
        b[2] = 0;
        b[3] = 0;
        b[5] = 15;
    });
    f.button(1);
    QVERIFY(!f.box(1)->isChecked());
    QCOMPARE(f.uni(1)->text(), QStringLiteral("0"));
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
    QVERIFY(fake->blockRequests.last().input);
    QVERIFY(!f.box(2)->isChecked());
    QVERIFY(f.rdm(2)->isChecked());
    const auto *copy = qobject_cast<Quennic *>(f.copyOf(q));
    QCOMPARE(PortBlock::readOrZero(copy->getPorts_In(), 1).universe(), quint16(0));
    QCOMPARE(quint8(copy->getPorts_In()[10]), quint8(0x81));
    QCOMPARE(q->getPorts_In(), in);
    QCOMPARE(q->getPorts_Out(), out);
}

void blockButtonChoices()
{
    Fixture f;
    auto *d = makeDevice<Dravin>("D", "127.0.0.5", "OemQuvDravin", "Art-Net", 2.09f);
    d->setRevision(QStringLiteral("13"));
    const QByteArray in = blockTable({{1, 0x01, 0}, {2, 0x01, 0}, {3, 0x01, 0}, {4, 0x01, 0}});
    const QByteArray out = blockTable({{3, 0x02, 6, 15}});
    f.open(d, out, in);
    auto fake = std::make_shared<FakeDialogs>();
    fake->onBlock = acceptBlock();
    A::portDialogs(f.frame) = fake;
    f.button(3);
    f.button(2);
    QCOMPARE(fake->blockRequests.size(), 2);
    const PortDialogs::BlockRequest dimmer = fake->blockRequests[0];
    QVERIFY(!dimmer.input);
    QCOMPARE(dimmer.portBytes, out);
    QCOMPARE(dimmer.port, 3);
    QVERIFY(!dimmer.newFirmware);
    QVERIFY(dimmer.networkMerge);
    QVERIFY(!dimmer.supply);
    // The dimmer's RDM box is disabled on the page.
    QVERIFY(!dimmer.rdmSupport);
    // Universe 6 on old Art-Net shows 5.
    QCOMPARE(f.uni(3)->text(), QStringLiteral("5"));
    // Port 2 of the dimmer is an output whatever its input bit says: the
    // dialog opens the block the row shows.
    const PortDialogs::BlockRequest second = fake->blockRequests[1];
    QVERIFY(!second.input);
    QVERIFY(second.networkMerge);
    QCOMPARE(second.portBytes, out);
    // Universe 0 on "Art-Net" up to firmware 2.09 is "off".
    QVERIFY(!f.box(2)->isChecked());
    QCOMPARE(f.uni(2)->text(), QStringLiteral("0"));
}

void supplyButton()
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
        PortDialogs::BlockResult result{true, request.portBytes, request.supply};
        if (result.supply)
            result.supply->setMax_Current(5.0f);
        return result;
    };
    f.button(1);
    f.button(2);
    QCOMPARE(fake->blockRequests[0].port, 5);
    QVERIFY(fake->blockRequests[0].supply);
    QCOMPARE(fake->blockRequests[0].supply->getMax_Current(), 2.0f);
    // Without "QUV-71" port 2 opens the plain output dialog.
    QCOMPARE(fake->blockRequests[1].port, 2);
    QVERIFY(!fake->blockRequests[1].supply);
    const auto *copy = qobject_cast<QuennicPSU *>(f.copyOf(psu));
    QCOMPARE(copy->getPSU1()->getMax_Current(), 5.0f);
    QVERIFY(copy->getPSU1() != psu->getPSU1());
    QCOMPARE(psu->getPSU1()->getMax_Current(), 2.0f);
    QCOMPARE(copy->getPSU2() ? copy->getPSU2()->getMax_Current() : 0.0f,
             psu->getPSU2() ? psu->getPSU2()->getMax_Current() : 0.0f);

    // Cancel keeps the copy as it was.
    fake->onBlock = {};
    const QList<QVariant> before = portState(copy);
    f.button(1);
    QCOMPARE(portState(f.copyOf(psu)), before);
}

void recordButtons()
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
    third->setUniversetable(QByteArray::fromHex("0005 0007 0008 0009"));
    f.select(f.add(third)->child(0));
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;

    // Cancel: the copy stays, unchanged, and nothing is pending.
    f.button(2);
    QCOMPARE(fake->recordRequests.size(), 1);
    QCOMPARE(fake->recordRequests[0].inputMask, 10);
    QCOMPARE(fake->recordRequests[0].ranging, 0);
    QVERIFY(fake->recordRequests[0].newFirmware);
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
    // Only what the record gave up leaves the table: 9, listed by no record,
    // stays as the device reported it; 5, 7 and the merge universe 8 stay.
    QCOMPARE(copy->getUniversetable(), QByteArray::fromHex("0005 0007 0008 0009"));
    QCOMPARE(third->getPortConfig()[1]->getTX_Uni(), 0);
}

void buttonsWithoutItem()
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

void bufferEdits()
{
    Fixture f;
    auto *cx = makeDevice<Caldrix>("CX", "127.0.0.5", "OemQuvCaldrix", "Art-Net", 2.1f);
    cx->getBuffer()[2]->setRX_Uni(5);
    cx->getBuffer()[7]->setPort_Conf(0x01);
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
    QVERIFY(QMetaObject::invokeMethod(&f.frame, "Bufferchange"));
    for (int b = 0; b < 8; ++b)
        QCOMPARE(*copy->getBuffer()[b], before[b]);
}

// A buffer field takes the number it shows (the device's own 1024, beyond
// the Art-Net range of 1 to 15) and refuses one outside the range when the
// edit ends, with the reason at the field; every key typed goes in, nothing
// is cut to fit ("1100" never becomes "11").
void bufferFieldRange()
{
    Fixture f;
    auto *cx = makeDevice<Caldrix>("CX", "127.0.0.5", "OemQuvCaldrix", "Art-Net", 2.1f);
    cx->getBuffer()[2]->setRX_Uni(1024);
    cx->getBuffer()[2]->setRX_Mode(1);
    QTreeWidgetItem *item = f.add(cx);
    f.select(item->child(0));
    // Shown and active: the field's focus can move on.
    f.frame.show();
    f.frame.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.frame));
    QLineEdit *edit = f.ui.rxbuf3uni_edit;
    QCOMPARE(edit->text(), QStringLiteral("1024"));
    const auto type = [edit](const QString &text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    // Typed again as it stands: taken, and nothing changes.
    type(QStringLiteral("1024"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("1024"));
    QVERIFY(!A::changesPending(f.frame));
    // Out of range: the keys go in, the field says why at once.
    const QString why = QStringLiteral("„1100“ nicht übernommen: das Feld nimmt 1 bis 15 oder den gezeigten Wert 1024.");
    type(QStringLiteral("1100"));
    QCOMPARE(edit->text(), QStringLiteral("1100"));
    QCOMPARE(edit->toolTip(), why);
    // The edit's end refuses it: the field shows its value again, nothing
    // is pending, the reason stays at the field.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("1024"));
    QCOMPARE(edit->toolTip(), why);
    QVERIFY(!A::changesPending(f.frame));
    for (const EditableCopies::Entry &entry : f.copies().entries())
        QCOMPARE(qobject_cast<const Caldrix *>(entry.copy.get())->getBuffer()[2]->getRX_Uni(), 1024);
    // The same when the field loses the focus.
    type(QStringLiteral("99"));
    f.ui.rxbuf1uni_edit->setFocus();
    QCOMPARE(edit->text(), QStringLiteral("1024"));
    QCOMPARE(edit->toolTip(), QStringLiteral("„99“ nicht übernommen: das Feld nimmt 1 bis 15 oder den gezeigten Wert 1024."));
    QVERIFY(!A::changesPending(f.frame));
    // A letter is no number: that key is refused at once, with the reason.
    type(QStringLiteral("1x"));
    QCOMPARE(edit->text(), QStringLiteral("1"));
    QCOMPARE(edit->toolTip(), QStringLiteral("„1x“ nicht übernommen: das Feld nimmt 1 bis 15 oder den gezeigten Wert 1024."));
    // In range: taken as typed.
    type(QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("12"));
    QVERIFY(A::changesPending(f.frame));
    QCOMPARE(qobject_cast<const Caldrix *>(f.copyOf(cx))->getBuffer()[2]->getRX_Uni(), 12);
}

// In compare mode a buffer field's edit is marked at once, as on every
// page: no pending label says it, the mark is all the page shows.
void bufferMarkedAtOnceInCompareMode()
{
    Fixture f;
    f.frame.session().compare().setOn(true);
    auto *cx = makeDevice<Caldrix>("CX", "127.0.0.5", "OemQuvCaldrix", "Art-Net", 2.1f);
    cx->setMAC(QStringLiteral("0:0:0:0:0:5"));
    cx->getBuffer()[2]->setRX_Uni(5);
    cx->getBuffer()[2]->setRX_Mode(1);
    QTreeWidgetItem *item = f.add(cx);
    // The device answers: its values are the ones a copy differs from.
    QByteArray reply = ReplyBytes::artPollReply(QStringLiteral("127.0.0.5"), QByteArray::fromHex("000000000005"), "CX");
    reply[16] = 2;
    reply[17] = 10;
    A::deviceList(f.frame).decodeDatagrams({{reply, QHostAddress(QStringLiteral("127.0.0.5"))}});
    f.select(item->child(0));
    QLineEdit *edit = f.ui.rxbuf3uni_edit;
    QVERIFY(ValueMark::of(edit).isEmpty());
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(qobject_cast<const Caldrix *>(f.copyOf(cx))->getBuffer()[2]->getRX_Uni(), 7);
    // No refresh ran: the mark is there at once.
    QCOMPARE(edit->text(), QStringLiteral("7"));
    QVERIFY(edit->font().italic());
    QVERIFY2(ValueMark::of(edit).endsWith(QStringLiteral("das Gerät meldet: 5")), qPrintable(edit->toolTip()));
    QVERIFY(edit->toolTip().endsWith(ValueMark::of(edit)));
}

// A side given a universe shows its sub-net at once and takes one; a side
// without a universe takes none (no block would carry it) and says so.
void bufferSubnets()
{
    Fixture f;
    auto *cx = makeDevice<Caldrix>("CX", "127.0.0.5", "OemQuvCaldrix", "Art-Net", 2.1f);
    cx->getBuffer()[1]->setPort_Conf(0x01);
    cx->getBuffer()[1]->setTX_Uni(4);
    cx->getBuffer()[1]->setTX_Sub(2);
    // An input reported unused with a universe left from an earlier reply.
    cx->getBuffer()[2]->setTX_Uni(9);
    QTreeWidgetItem *item = f.add(cx);
    f.select(item->child(0));
    QVERIFY(!f.ui.txbuf2sub_edit->isReadOnly());
    QCOMPARE(f.ui.txbuf3uni_edit->text(), QString());
    for (QLineEdit *sub : {f.ui.rxbuf1sub_edit, f.ui.txbuf1sub_edit, f.ui.txbuf3sub_edit}) {
        QVERIFY2(sub->isReadOnly(), qPrintable(sub->objectName()));
        QCOMPARE(sub->toolTip(), QStringLiteral("Sub-Net erst mit einem Universe einstellbar"));
    }
    // Keys typed there do not go in.
    QTest::keyClicks(f.ui.rxbuf1sub_edit, QStringLiteral("3"));
    QTest::keyClick(f.ui.rxbuf1sub_edit, Qt::Key_Return);
    QCOMPARE(f.ui.rxbuf1sub_edit->text(), QString());
    QVERIFY(!A::changesPending(f.frame));

    // A universe for the unused receive side: the sub-net it goes with shows
    // and takes edits.
    f.ui.rxbuf1uni_edit->selectAll();
    QTest::keyClicks(f.ui.rxbuf1uni_edit, QStringLiteral("7"));
    QTest::keyClick(f.ui.rxbuf1uni_edit, Qt::Key_Return);
    const auto *copy = qobject_cast<Caldrix *>(f.copyOf(cx));
    QCOMPARE(copy->getBuffer()[0]->getRX_Uni(), 7);
    QCOMPARE(f.ui.rxbuf1sub_edit->text(), QStringLiteral("0"));
    QVERIFY(!f.ui.rxbuf1sub_edit->isReadOnly());
    QVERIFY(f.ui.rxbuf1sub_edit->toolTip().isEmpty());
    f.ui.rxbuf1sub_edit->selectAll();
    QTest::keyClicks(f.ui.rxbuf1sub_edit, QStringLiteral("3"));
    QTest::keyClick(f.ui.rxbuf1sub_edit, Qt::Key_Return);
    QCOMPARE(copy->getBuffer()[0]->getRX_Sub(), 3);
    // Emptying a universe leaves the side unused: its sub-net goes with it.
    f.ui.txbuf2uni_edit->selectAll();
    QTest::keyClick(f.ui.txbuf2uni_edit, Qt::Key_Delete);
    QTest::keyClick(f.ui.txbuf2uni_edit, Qt::Key_Return);
    QCOMPARE(copy->getBuffer()[1]->getPort_Conf(), quint8(0));
    QCOMPARE(f.ui.txbuf2sub_edit->text(), QString());
    QVERIFY(f.ui.txbuf2sub_edit->isReadOnly());
}

// Tables that end before a port's block (a node promoted before its first
// full reply): the row shows nothing and takes no edit.
void tablesBeforeTheFirstReply()
{
    Fixture f;
    auto *q = makeDevice<Quennic>("Q", "127.0.0.5", "OemQuennic", "ShowNet", 2.1f);
    q->setPorts_In(QByteArray());
    q->setPorts_Out(QByteArray(15, '\x01'));
    f.select(f.add(q)->child(0));
    QVERIFY(f.box(1)->isEnabled());
    QVERIFY(f.uni(1)->isEnabled());
    for (int k = 2; k <= 4; ++k) {
        QVERIFY(!f.box(k)->isEnabled());
        QVERIFY(!f.uni(k)->isEnabled());
        QVERIFY(!f.rdm(k)->isEnabled());
        QVERIFY(!f.box(k)->isChecked());
        QCOMPARE(f.uni(k)->text(), QString());
    }
    // A node with its tables: every row takes edits again.
    auto *full = makeDevice<Quennic>("Q2", "127.0.0.6", "OemQuennic", "ShowNet", 2.1f);
    f.select(f.add(full)->child(0));
    for (int k = 1; k <= 4; ++k)
        QVERIFY(f.box(k)->isEnabled() && f.uni(k)->isEnabled());
}

} // namespace fourport

// Rail-mount node.
namespace railmount {

struct Slot
{
    QCheckBox *enable;
    QComboBox *direction;
    QLineEdit *universe;
    QCheckBox *rdm;
    QPushButton *button;
};

struct Fixture : PageFixture
{
    QuennicRM *rm = nullptr;
    QTreeWidgetItem *item = nullptr;

    // A listed QuennicRM whose port n has universe 100 + n; its page shown.
    // The reply counters: full replies and port replies decoded (0, 0: a
    // device never heard from, showing the records it holds).
    void open(float firmware = 2.1f, int fullReplies = 0, int portReplies = 0)
    {
        rm = PortPageFixtures::railMount();
        rm->setFirmware_vers(firmware);
        rm->setQuvReply_decoded(fullReplies);
        rm->setQnrm_decoded(portReplies);
        rm->setShortname(QStringLiteral("RM"));
        rm->setIP(QStringLiteral("127.0.0.5"));
        rm->setMAC(QStringLiteral("aa:5"));
        item = add(rm);
        ui.Device_tree->setCurrentItem(item->child(0));
    }
    Slot slot(int s)
    {
        const QString n = QString::number(s);
        return {ui.page_rmconf->findChild<QCheckBox *>(QStringLiteral("rmport") + n + QStringLiteral("_check")),
                ui.page_rmconf->findChild<QComboBox *>(QStringLiteral("rminout") + n + QStringLiteral("_cb")),
                ui.page_rmconf->findChild<QLineEdit *>(QStringLiteral("rmport") + n + QStringLiteral("_edit")),
                ui.page_rmconf->findChild<QCheckBox *>(QStringLiteral("rmrdm") + n + QStringLiteral("_check")),
                ui.page_rmconf->findChild<QPushButton *>(QStringLiteral("rmport") + n + QStringLiteral("_btn"))};
    }
    QuennicRM *copy()
    {
        auto locked = A::deviceList(frame).lock();
        const EditableCopies::Entry *entry = A::editableCopies(frame).findFor(locked, *rm);
        return entry ? qobject_cast<QuennicRM *>(entry->copy.get()) : nullptr;
    }
    // The copy made now when there is none yet.
    QuennicRM *ensureCopy() { return qobject_cast<QuennicRM *>(frame.getEditableCopy(rm)); }
    PortConfig *port(int n) { return ensureCopy()->getPortConfig()[n - 1]; }
};

QList<PortConfig> records(const QuennicRM *rm)
{
    QList<PortConfig> list;
    for (const PortConfig *r : rm->getPortConfig())
        list << *r;
    return list;
}

void pageOpensOnGroup1to6()
{
    Fixture f;
    f.open();
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 2);
    for (int s = 1; s <= 6; ++s) {
        QCOMPARE(f.slot(s).universe->text(), QString::number(100 + s));
        QVERIFY(f.slot(s).enable->isChecked());
        QCOMPARE(f.slot(s).direction->currentIndex(), 1);
        QCOMPARE(PortButtonStyle::borderColor(f.slot(s).button), QStringLiteral("444"));
        QCOMPARE(f.slot(s).button->toolTip(), QStringLiteral("DMX-Ausgang: inaktiv"));
        QVERIFY(f.slot(s).button->isEnabled());
    }
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.rm1to6_btn));
    QVERIFY(!A::changesPending(f.frame));
    QVERIFY(A::editableCopies(f.frame).isEmpty());
}

// The device moved port 1 to another universe while the page still shows
// the old one: the field left as it shows holds no edit.
void universeLeftOnStalePage()
{
    Fixture f;
    f.open();
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("101"));
    {
        auto locked = A::deviceList(f.frame).lock();
        PortConfig *port = f.rm->getPortConfig()[0];
        port->setRX_Uni(120);
        port->setUniverses(QByteArray(1, '\0') + QByteArray(1, char(120)) + QByteArray(30, '\0'));
        QByteArray table = f.rm->getUniversetable();
        table[3] = char(120);
        f.rm->setUniversetable(table);
    }
    emit f.slot(1).universe->editingFinished();
    QTest::keyClick(f.slot(1).universe, Qt::Key_Return);
    QVERIFY(!A::changesPending(f.frame));
    if (const QuennicRM *copy = f.copy())
        QCOMPARE(records(copy), records(f.rm));
}

void groupButtons()
{
    Fixture f;
    f.open();
    f.rm->getPortConfig()[7]->setState(QByteArray(84, '\0').replace(20, 1, "\x01"));
    f.click("on_rm7to12_btn_clicked");
    QCOMPARE(PortButtonStyle::borderColor(f.ui.rm7to12_btn), QStringLiteral("289"));
    QCOMPARE(PortButtonStyle::borderColor(f.ui.rm1to6_btn), QStringLiteral("222"));
    QCOMPARE(PortButtonStyle::borderColor(f.ui.rm13_btn), QStringLiteral("222"));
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
    QCOMPARE(f.slot(2).button->styleSheet().count(QStringLiteral("2px solid #555")), 1);

    // Multimerge as the device reports it (no edit holds it): the universe
    // edits follow it.
    {
        auto locked = A::deviceList(f.frame).lock();
        f.rm->setMultimerge(1);
    }
    f.click("on_rm7to12_btn_clicked");
    for (int s = 1; s <= 6; ++s)
        QVERIFY(!f.slot(s).universe->isEnabled());
    f.click("on_rm13_btn_clicked");
    QVERIFY(!f.slot(1).universe->isEnabled());
}

void groupButtonsWithoutItem()
{
    Fixture f;
    f.open();
    f.ui.Device_tree->setCurrentItem(f.item);
    f.click("on_rm7to12_btn_clicked");
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.rm7to12_btn));
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("101"));
    QVERIFY(!A::fillingUi(f.frame));
    f.ui.Device_tree->setCurrentItem(nullptr);
    f.click("on_rm13_btn_clicked");
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.rm13_btn));
    QVERIFY(!A::fillingUi(f.frame));
}

void compareModeTakesOwnDevice()
{
    Fixture f;
    // Another device with the same IP text, listed first.
    auto *twin = new QuennicRM;
    twin->setShortname(QStringLiteral("Twin"));
    twin->setIP(QStringLiteral("127.0.0.5"));
    twin->setMAC(QStringLiteral("bb:5"));
    twin->setProduct_type(QStringLiteral("OemZunTrelvonet"));
    for (PortConfig *r : twin->getPortConfig())
        r->setState(QByteArray(84, '\0').replace(20, 1, "\x03"));
    f.add(twin);
    f.open();
    f.slot(1).rdm->setChecked(true); // the device gets its copy
    f.frame.session().compare().setOn(true);
    {
        auto locked = A::deviceList(f.frame).lock();
        f.rm->getPortConfig()[0]->setState(QByteArray(84, '\0').replace(20, 1, "\x01"));
    }
    f.click("on_rm1to6_btn_clicked");
    QCOMPARE(PortButtonStyle::borderColor(f.slot(1).button), QStringLiteral("055"));
    QCOMPARE(PortButtonStyle::borderColor(f.slot(2).button), QStringLiteral("444"));
    QCOMPARE(f.port(1)->getState(), f.rm->getPortConfig()[0]->getState());
}

void switches()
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
    // Checking again: an output, the edit showing the universe it keeps.
    f.slot(2).enable->setChecked(true);
    QCOMPARE(f.port(8)->getPort_Conf(), quint8(1));
    QCOMPARE(f.slot(2).direction->currentIndex(), 1);
    QCOMPARE(f.slot(2).universe->text(), QStringLiteral("108"));
    QCOMPARE(f.port(8)->getRX_Uni(), 108);
    // A combo already at "OFF" with the port on: the switch writes 0 itself.
    f.port(9)->setPort_Conf(1);
    {
        QSignalBlocker quiet(f.slot(3).direction);
        f.slot(3).direction->setCurrentIndex(0);
    }
    f.slot(3).enable->setChecked(false);
    QCOMPARE(f.port(9)->getPort_Conf(), quint8(0));
    // An input unchecked and checked again ends as an output.
    f.port(10)->setPort_Conf(3);
    f.slot(4).enable->setChecked(false);
    f.slot(4).enable->setChecked(true);
    QCOMPARE(f.port(10)->getPort_Conf(), quint8(1));
    // Checking a port with another code writes nothing.
    f.port(11)->setPort_Conf(3);
    {
        QSignalBlocker quiet(f.slot(5).enable);
        f.slot(5).enable->setChecked(false);
    }
    f.slot(5).enable->setChecked(true);
    QCOMPARE(f.port(11)->getPort_Conf(), quint8(3));
    QCOMPARE(f.port(1)->getPort_Conf(), quint8(1));
    // The fill guard stops everything.
    A::fillingUi(f.frame) = true;
    f.slot(6).enable->setChecked(false);
    A::fillingUi(f.frame) = false;
    QCOMPARE(f.port(12)->getPort_Conf(), quint8(1));
    QCOMPARE(f.slot(6).universe->text(), QStringLiteral("112"));
}

void directions()
{
    Fixture f;
    f.open();
    // Input with 12 shown: OFF.
    f.port(1)->setPort_Conf(3);
    f.port(1)->setTX_Uni(301);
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
    // OUT: the output's universe.
    f.slot(1).direction->setCurrentIndex(1);
    QCOMPARE(f.port(1)->getPort_Conf(), quint8(1));
    QVERIFY(f.slot(1).enable->isChecked());
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("101"));
    // IN: the input's universe, not the output's shown before.
    f.slot(1).direction->setCurrentIndex(2);
    QCOMPARE(f.port(1)->getPort_Conf(), quint8(3));
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("301"));
    // The universe fields never change here.
    QCOMPARE(f.port(1)->getRX_Uni(), 101);
    QCOMPARE(f.port(1)->getUniverses().left(2), QByteArray::fromHex("0065"));
}

void rdmBoxes()
{
    Fixture f;
    f.open();
    f.click("on_rm13_btn_clicked");
    f.slot(1).rdm->setChecked(true);
    QCOMPARE(f.port(13)->getrdm(), quint8(1));
    QVERIFY(f.labelShown());
    f.port(13)->setrdm_disc(1);
    f.slot(1).rdm->setChecked(false);
    QCOMPARE(f.port(13)->getrdm(), quint8(0));
    QCOMPARE(f.port(13)->getrdm_disc(), quint8(0));
    QCOMPARE(f.port(1)->getrdm(), quint8(0));
    // Back to what the device reports: nothing is pending.
    QVERIFY(!f.labelShown());
    QCOMPARE(f.rm->getPortConfig()[12]->getrdm(), quint8(0));
}

void universeEdits(int group, int slot, int port)
{
    Fixture f;
    f.open();
    const char *buttons[] = {"on_rm1to6_btn_clicked", "on_rm7to12_btn_clicked", "on_rm13_btn_clicked"};
    f.click(buttons[group]);
    Slot w = f.slot(slot);
    w.universe->setText(QStringLiteral("300"));
    emit w.universe->editingFinished();
    const PortConfig *p = f.port(port);
    // Firmware 2.x: the long records carry the universe in the list's
    // first entry alone; `RX_Uni` stays.
    QCOMPARE(p->getRX_Uni(), 100 + port);
    QCOMPARE(p->getUniverses().left(2), QByteArray::fromHex("012c"));
    QCOMPARE(p->getMergev2() & 0x10000, 0x10000);
    // The port's old universe is freed, 300 entered once.
    const QByteArray table = f.copy()->getUniversetable();
    QCOMPARE(table.count(QByteArray::fromHex("012c")), 1);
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
    w.universe->setText(QStringLiteral("65280"));
    emit w.universe->editingFinished();
    QCOMPARE(w.universe->text(), QStringLiteral("1"));
    QCOMPARE(f.port(port)->getTX_Uni(), 1);
    QCOMPARE(f.port(port)->getUniverses(), universes);
    QCOMPARE(f.port(port)->getPort_Conf(), quint8(3));
}

void offPortEditLeftAlone()
{
    Fixture f;
    f.rm = nullptr;
    f.open();
    auto *copy = f.copy();
    QVERIFY(!copy);
    // Port 2 off in the listed device: the view shows an empty edit.
    {
        auto locked = A::deviceList(f.frame).lock();
        f.rm->getPortConfig()[1]->setPort_Conf(0);
    }
    f.click("on_rm1to6_btn_clicked");
    QCOMPARE(f.slot(2).universe->text(), QString());
    emit f.slot(2).universe->editingFinished();
    // Left as it shows: no copy needed, and one made holds the device.
    if (const QuennicRM *copy = f.copy()) {
        QCOMPARE(records(copy), records(f.rm));
        QCOMPARE(copy->getUniversetable(), f.rm->getUniversetable());
    }
    QVERIFY(!f.slot(2).enable->isChecked());
    QCOMPARE(f.slot(2).direction->currentIndex(), 0);
    QVERIFY(!A::changesPending(f.frame));
    QVERIFY(!f.labelShown());
}

void fullTableIsLogged()
{
    Fixture f;
    f.open();
    QByteArray table(66, '\0');
    for (int at = 2; at < 66; at += 2)
        table[at + 1] = char(100 + (at / 2) % 14);
    // Every pair stays in use: the ports 1..13 list 101..113, the rest are
    // merge entries of port 14.
    QByteArray merged;
    for (int at = 2; at < 66; at += 2)
        merged += QByteArray(1, '\0') + QByteArray(1, char(100 + (at / 2) % 14));
    f.port(14)->setUniverses(merged);
    f.ensureCopy()->setUniversetable(table);
    f.slot(3).universe->setText(QStringLiteral("77"));
    emit f.slot(3).universe->editingFinished();
    QCOMPARE(RailMountPage::firstUniverse(*f.port(3)), 77);
    QVERIFY(!f.copy()->getUniversetable().contains(QByteArray::fromHex("004d")));
    QVERIFY(f.ui.Log_textfield->toPlainText().contains(
        QStringLiteral("Universe 77 ist nicht in der Universe-Tabelle von RM 127.0.0.5 eingetragen: Tabelle voll.")));
}

void portButtons()
{
    Fixture f;
    f.open(2.01f);
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    f.port(1)->setPort_Conf(3);
    f.port(13)->setPort_Conf(3);
    f.ensureCopy()->setMultimerge(1);
    f.ensureCopy()->setRanging(1);
    const QList<PortConfig> before = records(f.copy());
    // Cancel: the copy stays unchanged, no label.
    f.click("on_rm13_btn_clicked");
    f.click("on_rmport1_btn_clicked");
    QCOMPARE(fake->recordRequests.size(), 1);
    const PortDialogs::RecordRequest &request = fake->recordRequests[0];
    QCOMPARE(request.port, 13);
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
        PortDialogs::RecordResult result{true, r.record, r.universeTable, false};
        result.record.setPort_Conf(3);
        result.record.setTX_Uni(44);
        result.record.setrdm(0);
        result.record.setrdm_disc(1);
        return result;
    };
    f.click("on_rm7to12_btn_clicked");
    f.click("on_rmport1_btn_clicked");
    QCOMPARE(fake->recordRequests.last().port, 7);
    QCOMPARE(f.port(7)->getPort_Conf(), quint8(3));
    QCOMPARE(f.port(7)->getTX_Uni(), 44);
    QCOMPARE(f.port(7)->getrdm_disc(), quint8(1));
    QCOMPARE(f.slot(1).direction->currentIndex(), 2);
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("44"));
    QVERIFY(A::changesPending(f.frame));
    QVERIFY(f.labelShown());
    // Port 7 still lists 107 among its universes: the entry stays.
    QVERIFY(f.copy()->getUniversetable().contains(QByteArray::fromHex("006b")));

    // Accept without change: a table entry no record lists stays.
    f.port(9)->setUniverses(QByteArray(32, '\0'));
    fake->onRecord = [](const PortDialogs::RecordRequest &r) {
        return PortDialogs::RecordResult{true, r.record, r.universeTable, false};
    };
    f.click("on_rmport3_btn_clicked");
    QVERIFY(f.copy()->getUniversetable().contains(QByteArray::fromHex("006d")));
    QVERIFY(f.copy()->getUniversetable().contains(QByteArray::fromHex("006e")));
}

// A device that reported itself but not yet its ports: no slot claims a
// value, nothing can be edited; its port reply fills and enables the page.
// A firmware whose port packet is the header alone takes no port edit: the
// slots and port buttons refuse them where they are made (their area is
// disabled) and the page says why; a port button's action says it in the
// log.
void firmwareTakesNoPorts(float firmware)
{
    Fixture f;
    f.open(firmware, 1, 1);
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    const auto refused = [&f](int shown) {
        for (int s = 1; s <= shown; ++s) {
            const Slot w = f.slot(s);
            for (QWidget *widget : {static_cast<QWidget *>(w.enable), static_cast<QWidget *>(w.direction),
                                    static_cast<QWidget *>(w.universe), static_cast<QWidget *>(w.rdm)})
                QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
            QVERIFY(!w.button->isEnabled());
            QCOMPARE(w.universe->text(), QString::number(100 + s + (shown == 1 ? 12 : 0)));
        }
        const auto *reason = f.ui.page_rmconf->findChild<QLabel *>(QStringLiteral("rmunread_lbl"));
        QVERIFY(reason && !reason->isHidden());
        QCOMPARE(reason->text(), QStringLiteral("Porteinstellungen mit dieser Firmware nicht einstellbar"));
    };
    refused(6);
    f.click("on_rm13_btn_clicked");
    refused(1);
    f.click("on_rmport1_btn_clicked");
    QVERIFY(fake->recordRequests.isEmpty());
    QVERIFY(f.ui.Log_textfield->toPlainText().contains(
        QStringLiteral("RM 127.0.0.5: Porteinstellungen mit dieser Firmware nicht einstellbar")));
    // An edit that reaches a slot anyway makes no copy.
    QVERIFY(QMetaObject::invokeMethod(&f.frame, "on_rmport1_check_stateChanged", Q_ARG(int, 0)));
    QVERIFY(!f.copy());
    QVERIFY(!f.labelShown());

    // A firmware that takes them: the slots take edits, the label goes.
    f.rm->setFirmware_vers(2.1f);
    f.click("on_rm1to6_btn_clicked");
    for (int s = 1; s <= 6; ++s)
        QVERIFY(f.slot(s).enable->isEnabled() && f.slot(s).universe->isEnabled());
    QVERIFY(f.ui.page_rmconf->findChild<QLabel *>(QStringLiteral("rmunread_lbl"))->isHidden());
}

void portsNotRead()
{
    Fixture f;
    f.open(2.1f, 1, 0);
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    const auto unread = [&f] {
        for (int s = 1; s <= 6; ++s) {
            const Slot w = f.slot(s);
            QCOMPARE(w.universe->text(), QString(QChar(0x2013)));
            QCOMPARE(w.direction->currentIndex(), -1);
            QVERIFY(w.direction->currentText() != QStringLiteral("aus"));
            QVERIFY(!w.enable->isChecked());
            QVERIFY(!w.rdm->isChecked());
            for (QWidget *widget : {static_cast<QWidget *>(w.enable), static_cast<QWidget *>(w.direction),
                                    static_cast<QWidget *>(w.universe), static_cast<QWidget *>(w.rdm),
                                    static_cast<QWidget *>(w.button)})
                QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
            QCOMPARE(w.button->toolTip(), QStringLiteral("Ports nicht gelesen"));
        }
        // The disabled widgets show no tooltip: a label on the page says why.
        const auto *reason = f.ui.page_rmconf->findChild<QLabel *>(QStringLiteral("rmunread_lbl"));
        QVERIFY(reason);
        QVERIFY(!reason->isHidden());
        QVERIFY(reason->isEnabled());
        QCOMPARE(reason->text(), QStringLiteral("Ports nicht gelesen"));
    };
    unread();
    // The groups still switch, and show the same.
    QVERIFY(f.ui.rm7to12_btn->isEnabled());
    f.click("on_rm7to12_btn_clicked");
    unread();
    // An edit that reaches a slot anyway makes no copy.
    QVERIFY(QMetaObject::invokeMethod(&f.frame, "on_rmport1_check_stateChanged", Q_ARG(int, 0)));
    QVERIFY(QMetaObject::invokeMethod(&f.frame, "on_rmport2_edit_editingFinished"));
    f.click("on_rmport1_btn_clicked");
    QVERIFY(fake->recordRequests.isEmpty());
    QVERIFY(!f.copy());
    QVERIFY(!f.labelShown());

    // The port reply: the next refresh shows the group on screen.
    {
        auto locked = A::deviceList(f.frame).lock();
        f.rm->setQnrm_decoded(1);
    }
    f.frame.performRefresh();
    QCOMPARE(f.ui.Device_tree->currentItem(), f.item->child(0));
    for (int s = 1; s <= 6; ++s) {
        const Slot w = f.slot(s);
        QCOMPARE(w.universe->text(), QString::number(106 + s));
        QCOMPARE(w.direction->currentIndex(), 1);
        QVERIFY(w.enable->isChecked());
        QVERIFY(w.enable->isEnabled());
        QVERIFY(w.direction->isEnabled());
        QVERIFY(w.button->isEnabled());
        QCOMPARE(w.button->toolTip(), QStringLiteral("DMX-Ausgang: inaktiv"));
    }
    const auto *reason = f.ui.page_rmconf->findChild<QLabel *>(QStringLiteral("rmunread_lbl"));
    QVERIFY(reason);
    QVERIFY(reason->isHidden());
    QVERIFY(!A::changesPending(f.frame));
    f.click("on_rmport1_btn_clicked");
    QCOMPARE(fake->recordRequests.size(), 1);
    QCOMPARE(fake->recordRequests[0].port, 7);
}

// A port in a mode the direction list has no item for names that mode and
// shows no universe, whatever another device's page left in the slot; the
// page never writes another mode for it.
void unknownMode(int conf)
{
    Fixture f;
    QuennicRM *other = PortPageFixtures::railMount();
    other->setShortname(QStringLiteral("Other"));
    other->setIP(QStringLiteral("127.0.0.6"));
    other->setMAC(QStringLiteral("aa:6"));
    other->getPortConfig()[0]->setPort_Conf(3);
    other->getPortConfig()[0]->setTX_Uni(32764);
    QTreeWidgetItem *otherItem = f.add(other);
    f.open();
    {
        auto locked = A::deviceList(f.frame).lock();
        f.rm->getPortConfig()[0]->setPort_Conf(quint8(conf));
        f.rm->getPortConfig()[0]->setTX_Uni(9);
    }
    // Short in the narrow box, whole in its tooltip with why it stays.
    const QString mode = QString::fromUtf8("Modus %1: vom Gerät gemeldet, hier nicht einstellbar").arg(conf);
    const QString modeShort = QStringLiteral("#%1").arg(conf);
    const auto shown = [&](const char *when) {
        const Slot w = f.slot(1);
        QVERIFY2(w.direction->currentIndex() == -1, when);
        QVERIFY2(w.direction->currentText().isEmpty(), when);
        QVERIFY2(w.direction->placeholderText() == modeShort, when);
        QVERIFY2(w.direction->toolTip() == mode, when);
        QVERIFY2(w.universe->text().isEmpty(), when);
        // No universe can be typed for a mode the page cannot write: it
        // would be dropped.
        QVERIFY2(w.universe->isReadOnly(), when);
        QVERIFY2(w.universe->toolTip() == mode, when);
        QVERIFY2(w.enable->isChecked(), when);
        // Its box, list, RDM box and button would change the mode or send
        // what the device did not report: greyed, each saying why.
        for (QWidget *control : {static_cast<QWidget *>(w.enable), static_cast<QWidget *>(w.direction),
                                 static_cast<QWidget *>(w.rdm), static_cast<QWidget *>(w.button)}) {
            QVERIFY2(!control->isEnabled(), when);
            QVERIFY2(control->toolTip() == mode, when);
        }
        // The next slot, a known mode, names none.
        QVERIFY2(f.slot(2).direction->currentText() == QStringLiteral("OUT"), when);
        QVERIFY2(f.slot(2).direction->placeholderText().isEmpty(), when);
        QVERIFY2(f.slot(2).direction->toolTip().isEmpty(), when);
        QVERIFY2(!f.slot(2).universe->isReadOnly(), when);
        QVERIFY2(f.slot(2).universe->toolTip().isEmpty(), when);
        QVERIFY2(f.slot(2).enable->isEnabled() && f.slot(2).direction->isEnabled(), when);
        QVERIFY2(f.slot(2).rdm->isEnabled() && f.slot(2).button->isEnabled(), when);
    };
    f.select(otherItem->child(0));
    QCOMPARE(f.slot(1).direction->currentText(), QStringLiteral("IN"));
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("32764"));
    f.select(f.item->child(0));
    shown("after the other device's page");
    f.frame.performRefresh();
    shown("after a refresh");
    f.click("on_rm7to12_btn_clicked");
    f.click("on_rm1to6_btn_clicked");
    shown("after the group buttons");

    // An edit of another slot: the copy keeps the mode as reported.
    f.slot(2).universe->setText(QStringLiteral("300"));
    emit f.slot(2).universe->editingFinished();
    QVERIFY(f.labelShown());
    QCOMPARE(f.copy()->getPortConfig()[0]->getPort_Conf(), quint8(conf));
    QCOMPARE(f.copy()->getPortConfig()[0]->getTX_Uni(), 9);
    shown("after an edit of slot 2");
    // The other device's page, then Discard refills this one.
    f.select(otherItem->child(0));
    f.select(f.item->child(0));
    shown("back from the other page");
    f.click("on_Discard_btn_clicked");
    shown("after Discard");

    // Typed into the slot, a universe is refused at the edit itself.
    f.slot(1).universe->setFocus();
    QTest::keyClicks(f.slot(1).universe, QStringLiteral("77"));
    QTest::keyClick(f.slot(1).universe, Qt::Key_Return);
    QVERIFY(!f.copy() || records(f.copy()) == records(f.rm));
    QVERIFY(!A::changesPending(f.frame));
    shown("after a universe typed");

    // Its box refuses the click: the port stays in the device's mode, nothing
    // to send. Mended: unticked, the port went off on the next Update.
    f.slot(1).enable->click();
    QVERIFY(!f.copy() || records(f.copy()) == records(f.rm));
    QVERIFY(!A::changesPending(f.frame));
    shown("after a click on its box");

    // Its button opens no dialog. Mended: the dialog took edits of the mode
    // and of fields the device sends nothing back for.
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    fake->onRecord = [](const PortDialogs::RecordRequest &r) {
        return PortDialogs::RecordResult{true, r.record, r.universeTable, false};
    };
    f.select(otherItem->child(0));
    f.select(f.item->child(0));
    f.slot(1).button->click();
    QCOMPARE(fake->recordRequests.size(), 0);
    shown("after a click on its button");
    QVERIFY(!A::changesPending(f.frame));
    QVERIFY(!f.copy() || records(f.copy()) == records(f.rm));

    // Another device whose ports are not read: no control of the slot names
    // this device's mode.
    {
        auto locked = A::deviceList(f.frame).lock();
        other->setQuvReply_decoded(1);
        other->setQnrm_decoded(0);
    }
    f.select(otherItem->child(0));
    const Slot w = f.slot(1);
    QCOMPARE(w.universe->text(), QString(QChar(0x2013)));
    for (QWidget *control : {static_cast<QWidget *>(w.enable), static_cast<QWidget *>(w.direction),
                             static_cast<QWidget *>(w.universe), static_cast<QWidget *>(w.rdm),
                             static_cast<QWidget *>(w.button)})
        QVERIFY2(control->toolTip() != mode, qPrintable(control->objectName()));
    QCOMPARE(w.button->toolTip(), QStringLiteral("Ports nicht gelesen"));
    f.select(f.item->child(0));
    shown("back from a page of ports not read");
}

// The record dialog accepted without a change leaves nothing pending; a
// changed record is pending.
void untouchedRecordDialog()
{
    Fixture f;
    f.open(2.1f);
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    fake->onRecord = [](const PortDialogs::RecordRequest &r) {
        return PortDialogs::RecordResult{true, r.record, r.universeTable, false};
    };
    for (const char *button : {"on_rmport1_btn_clicked", "on_rmport4_btn_clicked"}) {
        f.click(button);
        QVERIFY2(!A::changesPending(f.frame), button);
        QVERIFY2(!f.labelShown(), button);
    }
    QCOMPARE(fake->recordRequests.size(), 2);
    if (f.copy())
        QCOMPARE(records(f.copy()), records(f.rm));
    fake->onRecord = [](const PortDialogs::RecordRequest &r) {
        PortDialogs::RecordResult result{true, r.record, r.universeTable, false};
        result.record.setrdm(1);
        return result;
    };
    f.click("on_rmport2_btn_clicked");
    QVERIFY(A::changesPending(f.frame));
    QVERIFY(f.labelShown());
}

// A copy taken before the port reply and never edited hides nothing: after
// the reply the page shows the device's ports, and the copy follows them, so
// an edit in it starts from what the page shows.
void copyTakenBeforeRead()
{
    Fixture f;
    f.open(2.1f, 1, 0);
    QVERIFY(f.ensureCopy());
    {
        auto locked = A::deviceList(f.frame).lock();
        f.rm->setQnrm_decoded(1);
    }
    f.frame.performRefresh();
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("101"));
    QVERIFY(f.slot(1).enable->isEnabled());
    QVERIFY(f.copy());
    QCOMPARE(records(f.copy()), records(f.rm));
    QVERIFY(!f.labelShown());
}

void discardRefillsShownGroup()
{
    Fixture f;
    f.open();
    f.click("on_rm7to12_btn_clicked");
    f.slot(2).universe->setText(QStringLiteral("500"));
    emit f.slot(2).universe->editingFinished();
    QVERIFY(f.labelShown());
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

void groupIsPageState()
{
    Fixture f;
    f.open();
    f.click("on_rm7to12_btn_clicked");
    // The buttons' marks say group 13 now; the page still shows 7-12.
    PortButtonStyle::setGroupShown(f.ui.rm7to12_btn, false);
    PortButtonStyle::setGroupShown(f.ui.rm13_btn, true);
    f.slot(2).rdm->setChecked(true);
    QCOMPARE(f.port(8)->getrdm(), quint8(1));
    QCOMPARE(f.port(13)->getrdm(), quint8(0));
    QCOMPARE(f.port(2)->getrdm(), quint8(0));
    f.click("on_Discard_btn_clicked");
    QCOMPARE(f.slot(1).universe->text(), QStringLiteral("107"));
    QCOMPARE(f.slot(2).universe->text(), QStringLiteral("108"));
    // The look follows the group shown once it is chosen again.
    f.click("on_rm7to12_btn_clicked");
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.rm7to12_btn));
    QVERIFY(!PortButtonStyle::isGroupShown(f.ui.rm13_btn));
}

} // namespace railmount

// Gateway.
namespace gateway {

struct Position
{
    QPushButton *button;
    QCheckBox *enable;
    QLineEdit *universe;
    QCheckBox *rdm;
};


struct Fixture : PageFixture
{
    Brontel *gw = nullptr;
    QTreeWidgetItem *item = nullptr;

    // A listed gateway whose record i is an output with universe 10 + i;
    // reply counters as the rail-mount fixture's.
    void open(const QString &software, float firmware = 2.5f, const QString &dos = QString(), int fullReplies = 0,
              int portReplies = 0)
    {
        gw = PortPageFixtures::gateway(software, firmware, dos);
        gw->setQuvReply_decoded(fullReplies);
        gw->setQnrm_decoded(portReplies);
        gw->setShortname(QStringLiteral("GW"));
        gw->setIP(QStringLiteral("127.0.0.7"));
        gw->setMAC(QStringLiteral("aa:7"));
        item = add(gw);
        ui.Device_tree->setCurrentItem(item->child(0));
    }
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
    Brontel *copy() { return qobject_cast<Brontel *>(frame.getEditableCopy(gw)); }
    bool hasCopy()
    {
        auto locked = A::deviceList(frame).lock();
        return A::editableCopies(frame).findFor(locked, *gw) != nullptr;
    }
    PortConfig *record(int i) { return copy()->getPortConfig()[i]; }
    void finish(int column, const QString &text)
    {
        pos(column).universe->setText(text);
        emit pos(column).universe->editingFinished();
    }
};

QList<PortConfig> records(const Brontel *g)
{
    QList<PortConfig> list;
    for (const PortConfig *r : g->getPortConfig())
        list << *r;
    return list;
}

// The device moved a port to another universe while the page still shows
// the old one: the field left as it shows holds no edit.
void universeLeftOnStalePage()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2 v2.04"));
    QCOMPARE(f.pos(2).universe->text(), QStringLiteral("12"));
    {
        auto locked = A::deviceList(f.frame).lock();
        PortConfig *port = f.gw->getPortConfig()[2];
        port->setRX_Uni(30);
        port->setTX_Uni(30);
        port->setUniverses(QByteArray(1, '\0') + QByteArray(1, char(30)) + QByteArray(30, '\0'));
        QByteArray table = f.gw->getUniversetable();
        table[2 * 2 + 3] = char(30);
        f.gw->setUniversetable(table);
    }
    emit f.pos(2).universe->editingFinished();
    QTest::keyClick(f.pos(2).universe, Qt::Key_Return);
    QVERIFY(!A::changesPending(f.frame));
    if (f.hasCopy())
        QCOMPARE(records(f.copy()), records(f.gw));
}

void pageOpens()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2 v2.04"));
    QCOMPARE(f.ui.DynamicScreen->currentIndex(), 3);
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.blbottomrow_btn));
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(f.pos(c).universe->text(), QString::number(10 + c));
        QVERIFY(f.pos(c).enable->isChecked());
        QCOMPARE(f.pos(c).button->toolTip(), QStringLiteral("DMX-Ausgang: inaktiv"));
        QVERIFY(f.pos(c).button->isEnabled());
    }
    QVERIFY(!f.hasCopy());
    QVERIFY(!A::fillingUi(f.frame));
}

void rowsFirstModel()
{
    Fixture f;
    f.open(QStringLiteral("Brontel v1"), 1.7f);
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.bltoprow_btn));
    QCOMPARE(f.pos(3).universe->text(), QStringLiteral("14"));
    f.click("on_blbottomrow_btn_clicked");
    QVERIFY(!A::fillingUi(f.frame));
    QCOMPARE(PortButtonStyle::borderColor(f.ui.blbottomrow_btn), QStringLiteral("289"));
    QCOMPARE(f.pos(3).universe->text(), QStringLiteral("15"));
    QCOMPARE(f.pos(0).universe->text(), QStringLiteral("10"));
    QVERIFY(!PortButtonStyle::isFramed(f.ui.blin1_btn));
    QVERIFY(!PortButtonStyle::isFramed(f.ui.blin2_btn));
    QVERIFY(PortButtonStyle::isFramed(f.ui.blout3_btn));
    for (int c = 0; c < 2; ++c)
        QVERIFY(!f.pos(c).enable->isEnabled() && !f.pos(c).universe->isEnabled());
    for (int c = 2; c < 6; ++c) {
        QVERIFY(f.pos(c).enable->isEnabled());
        QVERIFY(f.pos(c).universe->isEnabled());
        QVERIFY(!f.pos(c).rdm->isEnabled());
    }
    f.click("on_bltoprow_btn_clicked");
    QCOMPARE(f.ui.blbottomrow_btn->styleSheet().mid(PortButtonStyle::colorPosition(f.ui.blbottomrow_btn->styleSheet()) + 1, 1),
             QStringLiteral("2"));
    QVERIFY(PortButtonStyle::isFramed(f.ui.blin1_btn) && PortButtonStyle::isFramed(f.ui.blin2_btn));
    QVERIFY(!f.pos(0).enable->isEnabled() && !f.pos(1).universe->isEnabled());
    QCOMPARE(f.pos(5).universe->text(), QStringLiteral("18"));
    // Multimerge disables the column edits (set as the property dialog
    // sets it: a marked settings edit).
    f.copy()->setMultimerge(1);
    A::presentPending(f.frame, f.copy(), false);
    f.click("on_blbottomrow_btn_clicked");
    for (int c = 2; c < 6; ++c)
        QVERIFY(!f.pos(c).universe->isEnabled());
}

void rowsLaterModel()
{
    Fixture f;
    f.open(QStringLiteral("Brontel3 V3.01"), 2.5f, QStringLiteral("rtems 4.10"));
    f.click("on_bltoprow_btn_clicked");
    QVERIFY(!A::fillingUi(f.frame));
    // Ports 7 and 8 in input 2 and column 2; the rest keep ports 1, 3, 5, 6.
    QCOMPARE(f.pos(1).universe->text(), QStringLiteral("16"));
    QCOMPARE(f.pos(3).universe->text(), QStringLiteral("17"));
    QCOMPARE(f.pos(0).universe->text(), QStringLiteral("10"));
    QCOMPARE(f.pos(2).universe->text(), QStringLiteral("12"));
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

void rowWithoutGateway()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2"));
    f.ui.Device_tree->setCurrentItem(nullptr);
    f.click("on_bltoprow_btn_clicked");
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.bltoprow_btn));
    QVERIFY(!A::fillingUi(f.frame));
}

void boxes(const QString &software, bool bottom, int column, int record)
{
    Fixture f;
    // The zone's gateway (firmware below 2), or one whose ports travel in
    // the port packet.
    const bool zone = !software.startsWith(QLatin1String("Brontel2")) && !software.startsWith(QLatin1String("Brontel3"));
    f.open(software, zone ? 1.7f : 2.5f, zone ? QString() : QStringLiteral("rtems 4.10"));
    f.click(bottom ? "on_blbottomrow_btn_clicked" : "on_bltoprow_btn_clicked");
    const QList<PortConfig> before = records(f.gw);
    const QByteArray enableSlot = "on_" + f.pos(column).enable->objectName().toLatin1() + "_stateChanged";
    const QByteArray rdmSlot = "on_" + f.pos(column).rdm->objectName().toLatin1() + "_stateChanged";
    QVERIFY(QMetaObject::invokeMethod(&f.frame, enableSlot.constData(), Q_ARG(int, 0)));
    QVERIFY(QMetaObject::invokeMethod(&f.frame, rdmSlot.constData(), Q_ARG(int, 2)));
    QList<PortConfig> expected = before;
    expected[record].setPort_Conf(0);
    // The zone carries no `rdm`: its box writes nothing.
    if (!zone)
        expected[record].setrdm(1);
    QCOMPARE(records(f.copy()), expected);
    QVERIFY(A::changesPending(f.frame));
    QCOMPARE(records(f.gw), before);
}

void enableBoxTexts()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2"));
    // The fill guard stops everything.
    A::fillingUi(f.frame) = true;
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
    // The universe the port has, not a 1 that no field holds.
    QCOMPARE(f.pos(3).universe->text(), QStringLiteral("13"));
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
    QVERIFY(f.labelShown());
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für GW 127.0.0.7"));
}

void universeEditsFirstModel()
{
    Fixture f;
    f.open(QStringLiteral("Brontel v1"), 1.7f, QStringLiteral("DOS 6"));
    // The zone's gateway: RX_Uni only.
    f.finish(2, QStringLiteral("70000"));
    QCOMPARE(f.pos(2).universe->text(), QStringLiteral("1"));
    QCOMPARE(f.record(2)->getRX_Uni(), 1);
    QCOMPARE(f.record(2)->getUniverses().left(2), QByteArray::fromHex("000c"));
    QCOMPARE(f.copy()->getUniversetable(), f.gw->getUniversetable());
    // An input in use takes it whatever else its flag byte holds.
    f.record(0)->setPort_Conf(3);
    f.finish(0, QStringLiteral("99"));
    QCOMPARE(f.record(0)->getTX_Uni(), 99);
    // An input with code 1 takes TX_Uni.
    f.finish(1, QStringLiteral("98"));
    QCOMPARE(f.record(1)->getTX_Uni(), 98);
    QCOMPARE(f.record(1)->getRX_Uni(), 11);
    // "abc": "0", the field 0, list and box as they were.
    f.finish(3, QStringLiteral("abc"));
    QCOMPARE(f.pos(3).universe->text(), QStringLiteral("0"));
    QCOMPARE(f.record(4)->getRX_Uni(), 0);
    QVERIFY(f.pos(3).enable->isChecked());

    // With "rtems" in the operating-system text the ports travel in the port
    // packet: the records' model, list and table too.
    Fixture g;
    g.open(QStringLiteral("Brontel v1"), 2.5f, QStringLiteral("rtems 4.10"));
    g.finish(2, QStringLiteral("300"));
    QCOMPARE(g.record(2)->getUniverses().left(2), QByteArray::fromHex("012c"));
    QVERIFY(g.copy()->getUniversetable().contains(QByteArray::fromHex("012c")));
    QVERIFY(!g.copy()->getUniversetable().contains(QByteArray::fromHex("000c")));
}

void universeEditsLaterModel()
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
    // The long records carry the universe in the list's first entry.
    QCOMPARE(RailMountPage::firstUniverse(*f.record(1)), 40);
    QCOMPARE(f.record(1)->getRX_Uni(), 11);
    QCOMPARE(f.record(1)->getPort_Conf(), quint8(1));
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
    QVERIFY(f.labelShown());
}

void universeTable()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2"));
    // Port 3 merges universe 14 (port 5's own) and 90.
    f.record(2)->setUniverses(QByteArray::fromHex("000c 000e 005a") + QByteArray(26, '\0'));
    QByteArray table = f.copy()->getUniversetable();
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
    sparse[5] = 13;
    f.copy()->setUniversetable(sparse.left(10));
    f.finish(5, QStringLiteral("77"));
    const QByteArray grown = f.copy()->getUniversetable();
    QCOMPARE(grown.size(), 66);
    QCOMPARE(grown.mid(2, 4), QByteArray::fromHex("004d 000d"));
    // Full table: fields change, the table does not, the log says so.
    QByteArray full(66, '\0');
    QByteArray merged;
    for (int at = 2; at < 66; at += 2) {
        full[at] = 1;
        full[at + 1] = char(at);
        merged += QByteArray(1, '\1') + QByteArray(1, char(at));
    }
    f.record(15)->setUniverses(merged);
    f.copy()->setUniversetable(full);
    f.finish(3, QStringLiteral("55"));
    QCOMPARE(RailMountPage::firstUniverse(*f.record(3)), 55);
    QCOMPARE(f.copy()->getUniversetable(), full);
    QVERIFY(f.ui.Log_textfield->toPlainText().contains(
        QStringLiteral("Universe 55 ist nicht in der Universe-Tabelle von GW 127.0.0.7 eingetragen: Tabelle voll.")));
}

void recordButtons()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2"), 2.5f);
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    fake->onRecord = [](const PortDialogs::RecordRequest &r) {
        return PortDialogs::RecordResult{true, r.record, r.universeTable, false};
    };
    f.click("on_blout3_btn_clicked");
    QCOMPARE(fake->recordRequests.size(), 1);
    QCOMPARE(fake->recordRequests[0].port, 34);
    QVERIFY(fake->recordRequests[0].newFirmware);
    // Accepted as it was: nothing pending.
    QVERIFY(!A::changesPending(f.frame));
    QVERIFY(!f.labelShown());
    QCOMPARE(records(f.copy()), records(f.gw));

    // Output made an input: the box ticks, the edit shows the input's
    // universe, no handler rewrites the record.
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
    QCOMPARE(f.pos(4).universe->text(), QStringLiteral("99"));
    // 14 is listed by no record now and leaves the table.
    QVERIFY(!f.copy()->getUniversetable().contains(QByteArray::fromHex("000e")));
}

void recordCancel()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2"), 1.7f);
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    f.click("on_blout1_btn_clicked");
    QVERIFY(!fake->recordRequests[0].newFirmware);
    QVERIFY(!f.hasCopy());
    QVERIFY(!A::changesPending(f.frame));
    // A patch editor that wrote into the copy keeps the entry.
    fake->onRecord = [](const PortDialogs::RecordRequest &r) {
        PortDialogs::RecordResult result;
        result.patchWritten = true;
        r.device->setLocation(QStringLiteral("patched"));
        return result;
    };
    f.click("on_blout1_btn_clicked");
    QVERIFY(f.hasCopy());
    QCOMPARE(f.copy()->getLocation(), QStringLiteral("patched"));
    // A gateway with pending changes keeps its copy on a cancel.
    f.finish(2, QStringLiteral("33"));
    fake->onRecord = {};
    f.click("on_blout1_btn_clicked");
    QVERIFY(f.hasCopy());
    QCOMPARE(f.record(2)->getRX_Uni(), 33);
}

void blockButtons()
{
    Fixture f;
    f.open(QStringLiteral("Brontel v1"), 2.0f);
    // The input's priority word, as the zone holds it.
    f.gw->getPortConfig()[1]->setPriority(150);
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    // Cancel: the store as before.
    f.click("on_blin2_btn_clicked");
    QVERIFY(!f.hasCopy());
    QCOMPARE(fake->blockRequests[0].port, 2);
    QVERIFY(fake->blockRequests[0].input);
    QCOMPARE(fake->blockRequests[0].layout, 1);
    QCOMPARE(fake->blockRequests[0].portBytes.mid(18, 2), QByteArray::fromHex("0096"));
    // An input keeps the dialog's universe.
    fake->onBlock = [](const PortDialogs::BlockRequest &r) {
        PortDialogs::BlockResult result{true, r.portBytes, std::nullopt};
        result.portBytes[12] = 0;
        result.portBytes[13] = 55;
        result.portBytes[10] = char(0x81);
        return result;
    };
    f.click("on_blin2_btn_clicked");
    QCOMPARE(f.record(1)->getTX_Uni(), 55);
    // The RDM bit in the flags byte, which the zone carries; `rdm` is no
    // byte of it and stays as the reply left it.
    QCOMPARE(f.record(1)->getPort_Conf(), quint8(0x81));
    QCOMPARE(f.record(1)->getrdm(), quint8(0));
    QCOMPARE(int(f.record(1)->getPriority()), 150);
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
    QCOMPARE(f.record(4)->getRX_Uni(), 14);
}

void compareModeTakesOwnDevice()
{
    Fixture f;
    auto *twin = new Brontel;
    twin->setShortname(QStringLiteral("Twin"));
    twin->setIP(QStringLiteral("127.0.0.7"));
    twin->setMAC(QStringLiteral("bb:7"));
    twin->setProduct_type(QStringLiteral("OemQuvBrontel"));
    for (PortConfig *r : twin->getPortConfig())
        r->setState(QByteArray(84, '\0').replace(20, 1, "\x03"));
    f.add(twin);
    f.open(QStringLiteral("Brontel2"));
    f.finish(2, QStringLiteral("31"));
    f.frame.session().compare().setOn(true);
    {
        auto locked = A::deviceList(f.frame).lock();
        f.gw->getPortConfig()[0]->setState(QByteArray(84, '\0').replace(20, 1, "\x01"));
    }
    f.click("on_blbottomrow_btn_clicked");
    QCOMPARE(PortButtonStyle::borderColor(f.ui.blin1_btn), QStringLiteral("055"));
    QCOMPARE(PortButtonStyle::borderColor(f.ui.blin2_btn), QStringLiteral("444"));
    QCOMPARE(f.pos(2).universe->text(), QStringLiteral("31"));
}

// A later model that reported itself but not its ports: as the rail-mount
// page; its port reply fills the row shown.
void portsNotRead()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2 v2.04"), 2.04f, QString(), 1, 0);
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.blbottomrow_btn));
    for (int c = 0; c < 6; ++c) {
        const Position p = f.pos(c);
        QCOMPARE(p.universe->text(), QString(QChar(0x2013)));
        QVERIFY(!p.enable->isChecked());
        QVERIFY(!p.rdm->isChecked());
        for (QWidget *widget : {static_cast<QWidget *>(p.enable), static_cast<QWidget *>(p.universe),
                                static_cast<QWidget *>(p.rdm), static_cast<QWidget *>(p.button)})
            QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
        QCOMPARE(p.button->toolTip(), QStringLiteral("Ports nicht gelesen"));
    }
    const auto *reason = f.ui.page_blconf->findChild<QLabel *>(QStringLiteral("blunread_lbl"));
    QVERIFY(reason);
    QVERIFY(!reason->isHidden());
    QVERIFY(reason->isEnabled());
    QCOMPARE(reason->text(), QStringLiteral("Ports nicht gelesen"));
    QVERIFY(QMetaObject::invokeMethod(&f.frame, "on_blport1_check_stateChanged", Q_ARG(int, 0)));
    f.click("on_blout1_btn_clicked");
    QVERIFY(fake->recordRequests.isEmpty());
    QVERIFY(!f.hasCopy());
    QVERIFY(!f.labelShown());

    {
        auto locked = A::deviceList(f.frame).lock();
        f.gw->setQnrm_decoded(1);
    }
    f.frame.performRefresh();
    for (int c = 0; c < 6; ++c) {
        const Position p = f.pos(c);
        QCOMPARE(p.universe->text(), QString::number(10 + c));
        QVERIFY(p.enable->isChecked());
        QVERIFY(p.enable->isEnabled());
        QVERIFY(p.button->isEnabled());
    }
    QVERIFY(reason->isHidden());
    QVERIFY(!f.hasCopy());
    f.click("on_blout1_btn_clicked");
    QCOMPARE(fake->recordRequests.size(), 1);
}

// A first gateway with the operating-system marker reports its ports in its
// port reply, in its own order (code 3 an input): the page shows them as
// the later models do, port n in position n, edits them by their direction
// and opens the record dialog.
void markerGatewayRecords()
{
    Fixture f;
    f.open(QStringLiteral("1.90 Brontel"), 1.9f, QStringLiteral("rtems 4.10"), 1, 1);
    {
        auto locked = A::deviceList(f.frame).lock();
        f.gw->getPortConfig()[0]->setPort_Conf(3);
    }
    f.click("on_blbottomrow_btn_clicked");
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.blbottomrow_btn));
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(f.pos(c).universe->text(), QString::number(10 + c));
        QVERIFY(f.pos(c).enable->isEnabled());
        QVERIFY(f.pos(c).universe->isEnabled());
        QVERIFY(f.pos(c).rdm->isEnabled());
    }
    // Input 1 takes a typed universe as its transmit universe.
    f.finish(0, QStringLiteral("55"));
    QCOMPARE(f.record(0)->getTX_Uni(), 55);
    QCOMPARE(f.record(0)->getPort_Conf(), quint8(3));
    QVERIFY(f.labelShown());
    // Switched off and on it is the input it was.
    f.pos(0).enable->setChecked(false);
    QCOMPARE(f.record(0)->getPort_Conf(), quint8(0));
    f.pos(0).enable->setChecked(true);
    QCOMPARE(f.record(0)->getPort_Conf(), quint8(3));
    QCOMPARE(f.pos(0).universe->text(), QStringLiteral("55"));
    // The record dialog for port 4, not the block dialog of output 3.
    auto fake = std::make_shared<FakeDialogs>();
    A::portDialogs(f.frame) = fake;
    f.click("on_blout3_btn_clicked");
    QVERIFY(fake->blockRequests.isEmpty());
    QCOMPARE(fake->recordRequests.size(), 1);
    QCOMPARE(fake->recordRequests[0].recordIndex, 3);
    QCOMPARE(fake->recordRequests[0].port, 34);
    QCOMPARE(fake->recordRequests[0].inputMask, 1);
}

// The first gateway's zone: an output whose flag byte carries its RDM bit
// (0x81, 0x83) takes a typed universe in every column.
void zoneOutputsWithFlags()
{
    Fixture f;
    f.open(QStringLiteral("1.05 Brontel"), 1.05f, QStringLiteral("QUV-OS 7.2"), 1, 0);
    {
        auto locked = A::deviceList(f.frame).lock();
        f.gw->getPortConfig()[2]->setPort_Conf(0x81);
        f.gw->getPortConfig()[4]->setPort_Conf(0x83);
        f.gw->getPortConfig()[6]->setPort_Conf(0x81);
        f.gw->getPortConfig()[8]->setPort_Conf(0x83);
    }
    f.click("on_bltoprow_btn_clicked");
    QVERIFY(!f.ui.page_blconf->findChild<QLabel *>(QStringLiteral("blunread_lbl"))
            || f.ui.page_blconf->findChild<QLabel *>(QStringLiteral("blunread_lbl"))->isHidden());
    for (int c = 2; c < 6; ++c) {
        QVERIFY(f.pos(c).universe->isEnabled());
        // The device's RDM bit, shown; the box is disabled on the zone.
        QVERIFY(f.pos(c).rdm->isChecked());
        f.finish(c, QString::number(600 + c));
        QCOMPARE(f.record(2 * (c - 1))->getRX_Uni(), 600 + c);
        QCOMPARE(f.pos(c).universe->text(), QString::number(600 + c));
    }
    QVERIFY(f.labelShown());
    QCOMPARE(f.record(2)->getPort_Conf(), quint8(0x81));
    // Switched off and on, the block keeps its RDM bit.
    f.pos(3).enable->setChecked(false);
    f.pos(3).enable->setChecked(true);
    QCOMPARE(f.record(4)->getPort_Conf(), quint8(0x83));
}

// A greyed box showing a value that does not come from the device (the
// zone's RDM bit, which a block dialog set): its tooltip says why it is
// greyed, then where the value comes from and the device's value, and it
// is marked on the page.
void greyedBoxNamesItsMark()
{
    Fixture f;
    f.open(QStringLiteral("1.05 Brontel"), 1.05f, QStringLiteral("QUV-OS 7.2"), 1, 0);
    // The device answers (its firmware as listed): a value of a copy that
    // differs from its own is marked.
    QByteArray reply = ReplyBytes::artPollReply(QStringLiteral("127.0.0.7"), QByteArray::fromHex("000000000007"), "GW");
    reply[16] = 1;
    reply[17] = 5;
    A::deviceList(f.frame).decodeDatagrams({{reply, QHostAddress(QStringLiteral("127.0.0.7"))}});
    f.ui.Device_tree->setCurrentItem(f.item);
    f.ui.Device_tree->setCurrentItem(f.item->child(0));
    f.click("on_bltoprow_btn_clicked");
    QCheckBox *rdm = f.pos(2).rdm;
    const QString reason = QStringLiteral(
        "Nur Anzeige: RDM dieses Gateways lässt sich hier nicht einstellen und bleibt, wie das Gerät es meldet");
    QVERIFY(!rdm->isEnabled());
    QVERIFY(!rdm->isChecked());
    QCOMPARE(rdm->toolTip(), reason);
    // Output 1's block with its RDM bit set, through its dialog.
    auto fake = std::make_shared<FakeDialogs>();
    fake->onBlock = fourport::acceptBlock([](QByteArray &b) { b[0] = char(quint8(b[0]) | 0x80); });
    A::portDialogs(f.frame) = fake;
    f.click("on_blout1_btn_clicked");
    QCOMPARE(f.record(2)->getPort_Conf() & 0x80, 0x80);
    QVERIFY(rdm->isChecked());
    QVERIFY(!rdm->isEnabled());
    QCOMPARE(rdm->toolTip(), reason + QStringLiteral("\nVorgemerkte Änderung; das Gerät meldet: aus"));
    QVERIFY(rdm->font().italic());
}

// Gateways whose ports no Update can send: every port control is disabled
// and the page says why; the slots change nothing.
void portsRefused()
{
    const struct
    {
        const char *software;
        float firmware;
        const char *dos;
        int portReplies;
        const char *reason;
    } cases[] = {
        {"3.10 Brontel2", 3.1f, "rtems 4.11", 1, "Die Firmware des Geräts nimmt keine Porteinstellungen an."},
        {"1.05 Brontel", 1.05f, "rtems 4.10", 1, "Die Firmware des Geräts nimmt keine Porteinstellungen an."},
        {"2.50 Brontel", 2.5f, "QUV-OS 7.2", 0,
         "Das Gerät meldet seine Ports nicht; sie lassen sich hier nicht einstellen."},
    };
    for (const auto &c : cases) {
        Fixture f;
        f.open(QLatin1String(c.software), c.firmware, QLatin1String(c.dos), 1, c.portReplies);
        auto fake = std::make_shared<FakeDialogs>();
        A::portDialogs(f.frame) = fake;
        const QString row = QLatin1String(c.software);
        for (const bool bottom : {false, true}) {
            f.click(bottom ? "on_blbottomrow_btn_clicked" : "on_bltoprow_btn_clicked");
            for (int col = 0; col < 6; ++col) {
                const Position p = f.pos(col);
                for (QWidget *widget : {static_cast<QWidget *>(p.enable), static_cast<QWidget *>(p.universe),
                                        static_cast<QWidget *>(p.rdm), static_cast<QWidget *>(p.button)})
                    QVERIFY2(!widget->isEnabled(), qPrintable(row + QLatin1Char(' ') + widget->objectName()));
            }
            const auto *reason = f.ui.page_blconf->findChild<QLabel *>(QStringLiteral("blunread_lbl"));
            QVERIFY2(reason && !reason->isHidden(), qPrintable(row));
            QCOMPARE(reason->text(), QString::fromUtf8(c.reason));
            // The greyed areas say it too: their boxes and edits show it.
            for (QWidget *area : {static_cast<QWidget *>(f.ui.ports_frame), static_cast<QWidget *>(f.ui.enable_group),
                                  static_cast<QWidget *>(f.ui.uni_group), static_cast<QWidget *>(f.ui.rdm_group)})
                QCOMPARE(area->toolTip(), QString::fromUtf8(c.reason));
            // A greyed port button takes no click: nothing opens, nothing
            // is logged.
            const QString logBefore = f.ui.Log_textfield->toPlainText();
            QTest::mouseClick(f.pos(2).button, Qt::LeftButton);
            QCOMPARE(f.ui.Log_textfield->toPlainText(), logBefore);
            QVERIFY(fake->recordRequests.isEmpty() && fake->blockRequests.isEmpty());
        }
        // What the slots would do if a signal reached them.
        QVERIFY(QMetaObject::invokeMethod(&f.frame, "on_blport1_check_stateChanged", Q_ARG(int, 0)));
        QVERIFY(QMetaObject::invokeMethod(&f.frame, "on_blrdm1_check_stateChanged", Q_ARG(int, 2)));
        f.finish(2, QStringLiteral("77"));
        f.click("on_blout1_btn_clicked");
        QVERIFY2(!f.hasCopy(), qPrintable(row));
        QVERIFY(!f.labelShown());
        QVERIFY(fake->recordRequests.isEmpty() && fake->blockRequests.isEmpty());
    }
}

void discardRefillsShownRow()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2"));
    f.click("on_bltoprow_btn_clicked");
    f.finish(3, QStringLiteral("500"));
    QCOMPARE(RailMountPage::firstUniverse(*f.record(7)), 500);
    f.click("on_Discard_btn_clicked");
    QVERIFY(PortButtonStyle::isGroupShown(f.ui.bltoprow_btn));
    QCOMPARE(f.pos(3).universe->text(), QStringLiteral("17"));
    QVERIFY(!f.pos(2).enable->isEnabled());
    QVERIFY(!f.hasCopy());
    QVERIFY(!A::fillingUi(f.frame));
}

void rowIsPageState()
{
    Fixture f;
    f.open(QStringLiteral("Brontel2"));
    f.click("on_bltoprow_btn_clicked");
    // The buttons' marks say the bottom row now; the page still shows the
    // top one.
    PortButtonStyle::setGroupShown(f.ui.bltoprow_btn, false);
    PortButtonStyle::setGroupShown(f.ui.blbottomrow_btn, true);
    const QList<PortConfig> before = records(f.copy());
    f.finish(3, QStringLiteral("500"));
    QCOMPARE(RailMountPage::firstUniverse(*f.record(7)), 500);
    const QList<PortConfig> after = records(f.copy());
    for (int i = 0; i < after.size(); ++i) {
        if (i != 7)
            QVERIFY2(after[i] == before[i], qPrintable(QString::number(i)));
    }
    f.click("on_Discard_btn_clicked");
    QCOMPARE(f.pos(3).universe->text(), QStringLiteral("17"));
}

} // namespace gateway

struct PageCase
{
    QString name;
    std::function<void()> run;
};

QList<PageCase> pageCases()
{
    QList<PageCase> cases;
    const auto four = [&](const QString &name, std::function<void()> run) {
        cases.append({name + QStringLiteral(" | four-port"), std::move(run)});
    };
    const auto rail = [&](const QString &name, std::function<void()> run) {
        cases.append({name + QStringLiteral(" | rail-mount"), std::move(run)});
    };
    const auto gw = [&](const QString &name, std::function<void()> run) {
        cases.append({name + QStringLiteral(" | gateway"), std::move(run)});
    };

    // Opening a page and switching its groups or rows.
    rail(QStringLiteral("page opens"), railmount::pageOpensOnGroup1to6);
    gw(QStringLiteral("page opens"), gateway::pageOpens);
    rail(QStringLiteral("groups and rows"), railmount::groupButtons);
    rail(QStringLiteral("universe left as it shows on a stale page"), railmount::universeLeftOnStalePage);
    gw(QStringLiteral("universe left as it shows on a stale page"), gateway::universeLeftOnStalePage);
    gw(QStringLiteral("groups and rows: first model"), gateway::rowsFirstModel);
    gw(QStringLiteral("groups and rows: later models"), gateway::rowsLaterModel);
    four(QStringLiteral("no page entry: no current item"), fourport::noCurrentItem);
    four(QStringLiteral("no page entry: the device item's buttons"), fourport::buttonsWithoutItem);
    rail(QStringLiteral("no page entry"), railmount::groupButtonsWithoutItem);
    gw(QStringLiteral("no page entry"), gateway::rowWithoutGateway);
    rail(QStringLiteral("discard refills"), railmount::discardRefillsShownGroup);
    gw(QStringLiteral("discard refills"), gateway::discardRefillsShownRow);
    rail(QStringLiteral("ports not read"), railmount::portsNotRead);
    for (const float firmware : {1.12f, 3.05f})
        rail(QStringLiteral("firmware %1 takes no ports").arg(double(firmware)),
             [firmware] { railmount::firmwareTakesNoPorts(firmware); });
    rail(QStringLiteral("ports not read: copy taken before the read"), railmount::copyTakenBeforeRead);
    gw(QStringLiteral("ports not read"), gateway::portsNotRead);
    gw(QStringLiteral("ports refused where the firmware takes none"), gateway::portsRefused);
    gw(QStringLiteral("marker gateway: records in the device's order"), gateway::markerGatewayRecords);
    gw(QStringLiteral("zone outputs with RDM and dimmer bits"), gateway::zoneOutputsWithFlags);
    gw(QStringLiteral("greyed box names its mark"), gateway::greyedBoxNamesItsMark);
    rail(QStringLiteral("shown group is page state"), railmount::groupIsPageState);
    gw(QStringLiteral("shown row is page state"), gateway::rowIsPageState);
    four(QStringLiteral("compare mode"), fourport::compareModeKeepsVisibility);
    four(QStringLiteral("tables before the first reply"), fourport::tablesBeforeTheFirstReply);
    rail(QStringLiteral("compare mode"), railmount::compareModeTakesOwnDevice);
    gw(QStringLiteral("compare mode"), gateway::compareModeTakesOwnDevice);

    // The copy an edit lands in and the pending label.
    four(QStringLiteral("fill guard"), fourport::fillGuard);
    four(QStringLiteral("one copy: page entry and device item"), fourport::pageEntryAndDeviceItem);
    four(QStringLiteral("one copy: grows once per device"), fourport::copiesGrowOncePerDevice);
    four(QStringLiteral("one copy: opposite order keeps edits"), fourport::oppositeOrderKeepsEdits);
    four(QStringLiteral("one copy: pending new address"), fourport::pendingNewAddress);
    four(QStringLiteral("one copy: no change on a second device"), fourport::noChangeOnSecondDevice);
    four(QStringLiteral("one copy: placeholders keep separate copies"), fourport::placeholdersKeepSeparateCopies);
    four(QStringLiteral("one copy: removed device changes nothing"), fourport::removedDeviceChangesNothing);
    four(QStringLiteral("pending label: markup name shown literally"), fourport::markupNameShownLiterally);
    four(QStringLiteral("pending label: block dialog accepted as it was on another device"),
         [] { fourport::untouchedDialogOnAnotherDevice(fourport::Untouched::FourPortBlockAccepted); });
    rail(QStringLiteral("pending label: record dialog accepted as it was on another device"),
         [] { fourport::untouchedDialogOnAnotherDevice(fourport::Untouched::RailMountRecordAccepted); });
    rail(QStringLiteral("pending label: record dialog cancelled on another device"),
         [] { fourport::untouchedDialogOnAnotherDevice(fourport::Untouched::RailMountRecordCancelled); });
    four(QStringLiteral("pending label: universe left as it was on another device"),
         [] { fourport::untouchedDialogOnAnotherDevice(fourport::Untouched::UniverseLeft); });

    // Switches, directions and RDM boxes.
    rail(QStringLiteral("switches"), railmount::switches);
    gw(QStringLiteral("switches"), gateway::enableBoxTexts);
    const struct
    {
        const char *row;
        const char *software;
        bool bottom;
        int column;
        int record;
    } boxes[] = {
        {"first, bottom, blport5", "Brontel", true, 4, 7},   {"first, top, blport5", "Brontel", false, 4, 6},
        {"first, bottom, blin2", "Brontel", true, 1, 1},     {"first, top, blin2", "Brontel", false, 1, 1},
        {"later, top, blin2", "Brontel2", false, 1, 6},      {"later, top, blport3", "Brontel2", false, 3, 7},
        {"later, bottom, blin2", "Brontel2", true, 1, 1},    {"later, bottom, blport3", "Brontel2", true, 3, 3},
        {"later, top, blport7", "Brontel3", false, 5, 5},    {"first, top, blin1", "Brontel", false, 0, 0},
        {"later, bottom, blport1", "Brontel2", true, 2, 2},  {"later, top, blport1", "Brontel2", false, 2, 2},
    };
    for (const auto &b : boxes) {
        const QString software = QLatin1String(b.software);
        const bool bottom = b.bottom;
        const int column = b.column;
        const int record = b.record;
        gw(QStringLiteral("switch and RDM box: %1").arg(QLatin1String(b.row)),
           [=] { gateway::boxes(software, bottom, column, record); });
    }
    rail(QStringLiteral("directions"), railmount::directions);
    four(QStringLiteral("RDM boxes"), fourport::rdmBoxes);
    rail(QStringLiteral("RDM boxes"), railmount::rdmBoxes);

    // Universe edits.
    four(QStringLiteral("universe edits: corrections"), fourport::universeEditCorrections);
    four(QStringLiteral("universe edits: a universe switches a record on"), fourport::universeSwitchesARecordOn);
    four(QStringLiteral("universe edits: below the range switches off"), fourport::untickSwitchesOff);
    four(QStringLiteral("universe edits: off port left alone on old Art-Net"), fourport::offPortLeftAloneOnOldArtNet);
    const struct
    {
        const char *row;
        const char *typed;
        const char *shown;
        bool ticked;
        int universe;
        int mergeByte;
        bool byKeys;
    } offTexts[] = {
        {"0", "0", "0", false, 0, 0, true},       {"-0", "-0", "1", true, 2, 15, true},
        {"IN", "IN", "1", true, 2, 15, true},     {"abc", "abc", "abc", true, 1, 15, true},
        {"emptied", "", "", true, 1, 15, true},   {"5", "5", "5", true, 6, 15, false},
        {"empty, never typed", "", "", false, 0, 0, false},
    };
    for (const auto &t : offTexts) {
        const QString typed = QLatin1String(t.typed);
        const QString shown = QLatin1String(t.shown);
        const bool ticked = t.ticked;
        const int universe = t.universe;
        const int mergeByte = t.mergeByte;
        const bool byKeys = t.byKeys;
        four(QStringLiteral("universe edits: off port text %1").arg(QLatin1String(t.row)),
             [=] { fourport::offPortTexts(typed, shown, ticked, universe, mergeByte, byKeys); });
    }
    const auto noOp = [&](const QString &row, const QString &kind, const QString &protocol, float firmware) {
        four(QStringLiteral("universe edits: leaving unchanged, %1").arg(row),
             [=] { fourport::noOpEditingFinished(kind, protocol, firmware); });
    };
    for (const char *protocol : {"Art-Net", "sACN;Art-Net", "ShowNet"}) {
        for (float firmware : {2.09f, 2.1f})
            noOp(QString::asprintf("Quennic %s %.2f", protocol, double(firmware)), QStringLiteral("Quennic"),
                 QLatin1String(protocol), firmware);
    }
    noOp(QStringLiteral("Dravin Art-Net 2.10"), QStringLiteral("Dravin"), QStringLiteral("Art-Net"), 2.1f);
    noOp(QStringLiteral("QuennicPSU Art-Net 2.09"), QStringLiteral("PSU"), QStringLiteral("Art-Net"), 2.09f);
    noOp(QStringLiteral("Quennic3 Art-Net"), QStringLiteral("Quennic3"), QStringLiteral("Art-Net"), 2.1f);
    noOp(QStringLiteral("Quennic3 ShowNet"), QStringLiteral("Quennic3"), QStringLiteral("ShowNet"), 2.1f);
    const struct
    {
        const char *row;
        int group;
        int slot;
        int port;
    } railEdits[] = {{"1-6 slot 1", 0, 1, 1}, {"1-6 slot 6", 0, 6, 6}, {"7-12 slot 2", 1, 2, 8}, {"13 slot 1", 2, 1, 13}};
    for (const auto &e : railEdits) {
        const int group = e.group;
        const int slot = e.slot;
        const int port = e.port;
        rail(QStringLiteral("universe edits: %1").arg(QLatin1String(e.row)),
             [=] { railmount::universeEdits(group, slot, port); });
    }
    rail(QStringLiteral("universe edits: off port left alone"), railmount::offPortEditLeftAlone);
    gw(QStringLiteral("universe edits: first model"), gateway::universeEditsFirstModel);
    gw(QStringLiteral("universe edits: later models"), gateway::universeEditsLaterModel);
    rail(QStringLiteral("universe table: full table is logged"), railmount::fullTableIsLogged);
    gw(QStringLiteral("universe table"), gateway::universeTable);

    // Port buttons.
    four(QStringLiteral("record buttons"), fourport::recordButtons);
    rail(QStringLiteral("record buttons"), railmount::portButtons);
    rail(QStringLiteral("record buttons: accepted untouched"), railmount::untouchedRecordDialog);
    for (int conf : {4, 5, 255})
        rail(QStringLiteral("unknown mode %1 after another device's page").arg(conf),
             [conf] { railmount::unknownMode(conf); });
    gw(QStringLiteral("record buttons"), gateway::recordButtons);
    gw(QStringLiteral("record buttons: cancel"), gateway::recordCancel);
    four(QStringLiteral("block buttons"), fourport::blockButtons);
    four(QStringLiteral("block buttons: choices"), fourport::blockButtonChoices);
    four(QStringLiteral("block buttons: supply"), fourport::supplyButton);
    gw(QStringLiteral("block buttons"), gateway::blockButtons);

    // The rail controller's buffer page keeps its own edits.
    cases.append({QStringLiteral("buffer edits | buffer page"), fourport::bufferEdits});
    cases.append({QStringLiteral("buffer sub-nets | buffer page"), fourport::bufferSubnets});
    cases.append({QStringLiteral("buffer field range | buffer page"), fourport::bufferFieldRange});
    cases.append({QStringLiteral("buffer marked at once in compare mode | buffer page"),
                  fourport::bufferMarkedAtOnceInCompareMode});
    return cases;
}

} // namespace

class TestPortPageEdit : public QObject
{
    Q_OBJECT
private slots:
    void init() { QSettings().clear(); }
    void pageEdits_data();
    void pageEdits();
    void smoke_data();
    void smoke();
};

void TestPortPageEdit::pageEdits_data()
{
    QTest::addColumn<int>("index");
    const QList<PageCase> cases = pageCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(qPrintable(cases[i].name)) << i;
}

void TestPortPageEdit::pageEdits()
{
    QFETCH(int, index);
    pageCases()[index].run();
}

void TestPortPageEdit::smoke_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("four-port") << "four-port";
    QTest::newRow("rail-mount") << "rail-mount";
    QTest::newRow("gateway") << "gateway";
}

// The first row's box clicked and a universe typed into an edit, through
// the widgets and their by-name connections.
void TestPortPageEdit::smoke()
{
    QFETCH(QString, page);
    const auto type = [](QLineEdit *edit, const QString &text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
    if (page == QLatin1String("four-port")) {
        fourport::Fixture f;
        const QByteArray out = fourport::blockTable({{1, 0x01, 4, 1}});
        auto *q = f.openQuennic(QStringLiteral("ShowNet"), 2.1f, out);
        QVERIFY(f.box(1)->isChecked());
        f.box(1)->click();
        QCOMPARE(f.uni(1)->text(), QStringLiteral("0"));
        const auto *copy = qobject_cast<Quennic *>(f.copyOf(q));
        QVERIFY(copy);
        QCOMPARE(PortBlock::readOrZero(copy->getPorts_Out(), 0).universe(), quint16(0));
        type(f.uni(2), QStringLiteral("8"));
        // Port 2, taken in neither direction, shows and takes its output.
        QCOMPARE(PortBlock::readOrZero(copy->getPorts_Out(), 1).universe(), quint16(8));
        QVERIFY(f.box(2)->isChecked());
        QVERIFY(f.labelShown());
        QCOMPARE(q->getPorts_Out(), out);
    } else if (page == QLatin1String("rail-mount")) {
        railmount::Fixture f;
        f.open();
        QVERIFY(f.slot(1).enable->isChecked());
        f.slot(1).enable->click();
        QCOMPARE(f.slot(1).direction->currentIndex(), 0);
        QCOMPARE(f.slot(1).universe->text(), QStringLiteral("0"));
        QCOMPARE(f.port(1)->getPort_Conf(), quint8(0));
        type(f.slot(2).universe, QStringLiteral("300"));
        QCOMPARE(RailMountPage::firstUniverse(*f.port(2)), 300);
        QVERIFY(f.labelShown());
        QCOMPARE(f.rm->getPortConfig()[0]->getPort_Conf(), quint8(1));
    } else {
        gateway::Fixture f;
        f.open(QStringLiteral("Brontel2"));
        QVERIFY(f.pos(2).enable->isChecked());
        f.pos(2).enable->click();
        QCOMPARE(f.pos(2).universe->text(), QStringLiteral("0"));
        QCOMPARE(f.record(2)->getPort_Conf(), quint8(0));
        type(f.pos(3).universe, QStringLiteral("40"));
        QCOMPARE(RailMountPage::firstUniverse(*f.record(3)), 40);
        QVERIFY(f.labelShown());
        QCOMPARE(f.gw->getPortConfig()[2]->getPort_Conf(), quint8(1));
    }
}

QTEST_MAIN(TestPortPageEdit)
#include "test_portpageedit.moc"
