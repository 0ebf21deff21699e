// "Eigenschaften": the property dialog on the selected device's editable
// copy, stepping through copies, cancel and accept bookkeeping.

#include "mainframeaccess.h"
#include "runningtransfer.h"
#include "ui_mainframe.h"  // named here so that the form header is generated for this test

#include "model/devices/products.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "property/propertyconfiguration.h"
#include "transfer/core/settingspacket.h"

#include <QtTest>

#include <QComboBox>
#include <QPushButton>
#include <QTreeWidget>

using A = MainFrameAccess;

namespace {

// Each test builds its own Fixture, so no device, log line or entry carries over. The member order
// matters: frame is built on link, and ui is taken from frame, so both must be declared after what
// they use. After construction listed[i] and items[i] belong to the same device, in tree order.
struct Fixture
{
    FakeArtNetLink link;
    MainFrame frame{link, nullptr};
    Ui_MainFrame &ui = A::ui(frame);
    QList<Device *> listed;
    QList<QTreeWidgetItem *> items;

    // Registers one device in the frame's list and gives it a tree item. T appears only in the
    // body, so callers must name the device class explicitly. Both lists grow together, which
    // keeps their indexes matched; a device added after construction goes last in them, wherever
    // the tree puts it.
    template <typename T>
    void add(const QString &name, const QString &ip, const QString &product)
    {
        auto *d = new T;
        d->setShortname(name);
        d->setIP(ip);
        d->setMAC(QStringLiteral("aa:") + ip.section(QLatin1Char('.'), 3));
        d->setProduct_type(product);
        d->setDevicetype(QStringLiteral("Art-Net <-> DMX device"));
        // Declared outside the block so that the row outlives the lock, which is released before
        // the tree is touched.
        DeviceRow row;
        {
            auto locked = A::deviceList(frame).lock();
            locked.append(d);
            row = DeviceRow::of(locked, *d);
        }
        listed.append(d);
        items.append(DeviceTree::of(ui.Device_tree)->addItem(row, false));
    }
    Fixture()
    {
        add<Quennic>(QStringLiteral("A"), QStringLiteral("127.0.0.1"), QStringLiteral("OemQuennic"));
        add<Ostavi>(QStringLiteral("BOstavi"), QStringLiteral("127.0.0.2"), QStringLiteral("OemOstavix"));
        add<Quennic>(QStringLiteral("C"), QStringLiteral("127.0.0.3"), QStringLiteral("OemQuennic"));
        // Still insertion order here, so index 1 is the Ostavi and the cast holds. The 0x01 bytes
        // differ from the 0x02 that portWriter() supplies, so a write shows.
        static_cast<Ostavi *>(listed[1])->setPorts_Out(QByteArray(80, '\x01'));
        // Tree order: the tree may sort its items.
        QList<int> order{0, 1, 2};
        // Sorts the indexes rather than either list, so that one order can then be applied to both
        // and the pairs stay together.
        std::sort(order.begin(), order.end(), [this](int a, int b) {
            return ui.Device_tree->indexOfTopLevelItem(items[a]) < ui.Device_tree->indexOfTopLevelItem(items[b]);
        });
        QList<Device *> sortedDevices;
        QList<QTreeWidgetItem *> sortedItems;
        for (int i : order) {
            sortedDevices << listed[i];
            sortedItems << items[i];
        }
        listed = sortedDevices;
        items = sortedItems;
    }
    Device *copyOf(int i)
    {
        // The temporary lock lasts to the end of this statement, so the lookup by id runs under
        // it. An absent entry gives null, which tests use to check that a device has no copy.
        const EditableCopies::Entry *entry = A::editableCopies(frame).find(A::deviceList(frame).lock().idOf(listed[i]));
        return entry ? entry->copy.get() : nullptr;
    }
    // Counts occurrences in the whole log, not lines: a text found twice in one line counts as
    // two.
    int logLines(const QString &text) const { return int(ui.Log_textfield->toPlainText().count(text)); }
    // The log's lines without their time.
    QStringList messages() const
    {
        QStringList out;
        // Keeps all that follows the first ") " of a line, so a later ") " inside the message
        // survives. A line without it would give an empty string.
        for (const QString &line : ui.Log_textfield->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out.append(line.section(QStringLiteral(") "), 1));
        return out;
    }
};

// Stands in for the port sub-dialog: whatever it is called with, it returns at once with 80 bytes
// of 0x02, so a click on the extra configuration button needs no user.
PropertyConfiguration::SubDialogs portWriter()
{
    PropertyConfiguration::SubDialogs fakes;
    fakes.port = [](QWidget *, const QByteArray &, int, bool, const QString &) -> std::optional<QByteArray> {
        return QByteArray(80, '\x02');
    };
    return fakes;
}

// The name must be the object name of a QPushButton below the dialog. findChild returns null
// otherwise, and the callers click the result unchecked.
QPushButton *button(PropertyConfiguration &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

} // namespace

// Qt Test runs each private slot as a test, except that startScreenSent_data() is called first to
// supply the rows for startScreenSent(). Most tests replace the frame's dialog runner with a
// lambda that drives the dialog from code and returns its result, then check the frame once the
// call is back.
class TestPropertyLaunch : public QObject
{
    Q_OBJECT

private slots:
    void copiesOnlyAndCancel();
    void cancelKeepsEarlierEntry();
    void acceptAfterStep();
    void acceptNamesOnceWithUncarried();
    void endsOfTheTree();
    void compareModeShowsNoLabel();
    void untouchedAcceptPendsNothing();
    void opensNothing();
    void startScreenSent_data();
    void startScreenSent();
};

void TestPropertyLaunch::copiesOnlyAndCancel()
{
    Fixture f;
    QVERIFY(qobject_cast<Ostavi *>(f.listed[1]));
    f.ui.Device_tree->setCurrentItem(f.items[0]);
    QSignalSpy binds(&f.frame, &MainFrame::bindRequested);
    // What the dialog showed, noted while it runs: the copies end with it.
    QList<const Device *> shown;
    // The pointers in shown are only compared after the run, never followed. The addresses are
    // taken as text because they are read later.
    QStringList shownIPs;
    const auto note = [&](const Device *d) {
        shown << d;
        shownIPs << (d ? d->getIP() : QString());
    };
    // Walks from the first device over the Ostavi to the third, writing 0x02 ports into the
    // Ostavi's copy on the way, then leaves by Back.
    A::propertyDialogRunner(f.frame) = [&](PropertyConfiguration &dialog) {
        dialog.setSubDialogs(portWriter());
        note(dialog.currentDevice());
        button(dialog, "next_btn")->click();
        note(dialog.currentDevice());
        // The neighbour is the copy, and the tree moved with the dialog.
        button(dialog, "extraconfig_btn")->click();
        button(dialog, "next_btn")->click();
        note(dialog.currentDevice());
        button(dialog, "Back_btn")->click();
        return dialog.result();
    };
    // click() does nothing on a disabled button, so the test enables it first.
    f.ui.Properties_btn->setEnabled(true);
    f.ui.Properties_btn->click();
    QCOMPARE(shown.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(shown[i] != f.listed[i]);
        QCOMPARE(shownIPs[i], f.listed[i]->getIP());
    }
    // Nothing was written into a listed device, and the run left no entry.
    QCOMPARE(static_cast<Ostavi *>(f.listed[1])->getPorts_Out(), QByteArray(80, '\x01'));
    QVERIFY(A::editableCopies(f.frame).isEmpty());
    QVERIFY(!A::changesPending(f.frame));
    QVERIFY(f.ui.Changes_lbl->isHidden());
    QVERIFY(!A::propertyDialogOpen(f.frame));
    // Three devices were shown, yet the whole run asked for one bind.
    QCOMPARE(binds.size(), 1);
}

void TestPropertyLaunch::cancelKeepsEarlierEntry()
{
    Fixture f;
    // Creates the entry before the dialog opens. The dialog must then work on this same object
    // instead of a new copy.
    Device *earlier = f.frame.getEditableCopy(f.listed[1]);
    f.ui.Device_tree->setCurrentItem(f.items[1]);
    A::propertyDialogRunner(f.frame) = [&](PropertyConfiguration &dialog) {
        dialog.setSubDialogs(portWriter());
        // QVERIFY contains a plain return and cannot stand in a lambda that returns int, so these
        // checks leave with a negative number.
        if (dialog.currentDevice() != earlier)
            return -1;
        button(dialog, "extraconfig_btn")->click();
        // Confirms that the edit did reach the copy while the dialog ran. The 0x01 bytes found
        // after the cancel are therefore restored, not merely left alone.
        if (static_cast<Ostavi *>(earlier)->getPorts_Out() != QByteArray(80, '\x02'))
            return -2;
        dialog.reject();
        return dialog.result();
    };
    f.frame.showPropertyConf();
    QCOMPARE(A::editableCopies(f.frame).size(), 1);
    // Same pointer as before: the cancel puts the old values back into the existing object, so
    // pointers to it stay valid.
    QCOMPARE(f.copyOf(1), earlier);
    QCOMPARE(static_cast<Ostavi *>(earlier)->getPorts_Out(), QByteArray(80, '\x01'));
}

void TestPropertyLaunch::acceptAfterStep()
{
    Fixture f;
    f.ui.Device_tree->setCurrentItem(f.items[0]);
    Device *accepted = nullptr;
    A::propertyDialogRunner(f.frame) = [&](PropertyConfiguration &dialog) {
        button(dialog, "next_btn")->click();
        accepted = dialog.currentDevice();
        // Renames the copy directly, past the dialog's input fields.
        accepted->setShortname(QStringLiteral("Bee"));
        dialog.acceptIfKnownProduct();
        return dialog.result();
    };
    f.frame.showPropertyConf();
    // Only the device shown at acceptance keeps an entry, marked for what
    // was edited in it: the names, no setting.
    QCOMPARE(A::editableCopies(f.frame).size(), 1);
    QCOMPARE(f.copyOf(1), accepted);
    QVERIFY(A::editableCopies(f.frame).entries().first().namesEdited);
    QVERIFY(!A::editableCopies(f.frame).entries().first().settingsEdited);
    // A change of names alone is tracked by namesChanged and does not set changesPending, although
    // the label below is shown.
    QVERIFY(!A::changesPending(f.frame));
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für Bee 127.0.0.2"));
    QVERIFY(!f.ui.Changes_lbl->isHidden());
    // The log names the device as it was before the edit, while the label and the tree already use
    // the new name.
    QCOMPARE(f.logLines(QStringLiteral("BOstavi 127.0.0.2 wurde angepasst.")), 1);
    QCOMPARE(f.ui.Device_tree->currentItem(), f.items[1]);
    QCOMPARE(f.items[1]->text(0), QStringLiteral("Bee 127.0.0.2"));
    QVERIFY(A::namesChanged(f.frame));
    // The new name lives in the copy and the tree text; the listed device keeps its own.
    QCOMPARE(f.listed[1]->getShortname(), QStringLiteral("BOstavi"));
}

// One "Übernehmen" of a copy whose names changed and that holds a value no
// packet carries (a later gateway's break time): one line for the edit and
// one naming the value, not one per mark the acceptance sets.
void TestPropertyLaunch::acceptNamesOnceWithUncarried()
{
    Fixture f;
    // Added after the fixture has sorted its lists, so last() finds the gateway in both of them.
    f.add<Brontel>(QStringLiteral("GW"), QStringLiteral("127.0.0.4"), QStringLiteral("OemQuvBrontel"));
    auto *gateway = qobject_cast<Brontel *>(f.listed.last());
    DeviceInfo info = gateway->getDeviceInfo();
    info.setSoftware_ver(QStringLiteral("Brontel2 V2.50"));
    gateway->setDeviceInfo(info);
    auto *copy = qobject_cast<Brontel *>(f.frame.getEditableCopy(gateway));
    QVERIFY(copy);
    // Relative to the gateway's own value, so the copy differs whatever the default is. This
    // happens before the dialog opens, so the entry already holds the change.
    copy->setBreak(gateway->getBreak() + 10);
    f.ui.Device_tree->setCurrentItem(f.items.last());
    A::propertyDialogRunner(f.frame) = [](PropertyConfiguration &dialog) {
        dialog.currentDevice()->setLongname(QStringLiteral("Anders"));
        dialog.acceptIfKnownProduct();
        return dialog.result();
    };
    // Marks where the log stood. Comparing only what follows, as a complete list, makes an extra
    // line or a swapped order fail.
    const QStringList before = f.messages();

    f.frame.showPropertyConf();

    QVERIFY(A::namesChanged(f.frame));
    QCOMPARE(f.messages().mid(before.size()),
             (QStringList{QStringLiteral("GW 127.0.0.4 wurde angepasst."),
                          QStringLiteral("GW 127.0.0.4: Änderungen nicht gesendet: kein Paket überträgt Break Time.")}));
}

void TestPropertyLaunch::endsOfTheTree()
{
    Fixture f;
    for (int start : {0, 2}) {
        f.ui.Device_tree->setCurrentItem(f.items[start]);
        // The runner captures these by reference, so it is set anew on each pass and must not run
        // after the pass ends.
        Device *first = nullptr;
        Device *afterStep = nullptr;
        A::propertyDialogRunner(f.frame) = [&](PropertyConfiguration &dialog) {
            first = dialog.currentDevice();
            // Steps outwards: back from the first device, forward from the last.
            button(dialog, start == 0 ? "prev_btn" : "next_btn")->click();
            afterStep = dialog.currentDevice();
            dialog.reject();
            return dialog.result();
        };
        f.frame.showPropertyConf();
        // Beyond an end the dialog reloads the device shown: its copy.
        QVERIFY(first);
        QCOMPARE(afterStep, first);
        QVERIFY(afterStep != f.listed[start]);
    }
}

void TestPropertyLaunch::compareModeShowsNoLabel()
{
    Fixture f;
    f.frame.session().compare().setOn(true);
    f.ui.Device_tree->setCurrentItem(f.items[0]);
    A::propertyDialogRunner(f.frame) = [](PropertyConfiguration &dialog) {
        dialog.acceptIfKnownProduct();
        return dialog.result();
    };
    f.frame.showPropertyConf();
    // The acceptance is still recorded, with one entry and the pending mark; the label and the
    // Update button stay hidden.
    QCOMPARE(A::editableCopies(f.frame).size(), 1);
    QVERIFY(A::changesPending(f.frame));
    QVERIFY(f.ui.Changes_lbl->isHidden());
    QVERIFY(f.ui.Update_btn->isHidden());
}

// Accepted with nothing changed, the dialog leaves a copy equal to what the
// device reports: the pending bar does not count it, alone or beside a
// device with a change.
void TestPropertyLaunch::untouchedAcceptPendsNothing()
{
    Fixture f;
    // Opens the dialog on one item and accepts it; an empty name means nothing is edited.
    const auto accept = [&](int item, const QString &name) {
        f.ui.Device_tree->setCurrentItem(f.items[item]);
        // The name is captured by value because the runner stays stored in the frame after this
        // call returns.
        A::propertyDialogRunner(f.frame) = [name](PropertyConfiguration &dialog) {
            if (!name.isEmpty())
                dialog.currentDevice()->setShortname(name);
            dialog.acceptIfKnownProduct();
            return dialog.result();
        };
        f.frame.showPropertyConf();
    };
    accept(0, QString());
    QCOMPARE(A::editableCopies(f.frame).size(), 1);
    QVERIFY(f.ui.Changes_lbl->isHidden());
    QVERIFY(f.ui.Update_btn->isHidden());
    QVERIFY(f.ui.Discard_btn->isHidden());

    accept(2, QStringLiteral("Neu"));
    QVERIFY(!f.ui.Changes_lbl->isHidden());
    QVERIFY(!f.ui.Update_btn->isHidden());
    // The label must name the renamed device alone, although the first device was accepted too.
    const QString one = QStringLiteral("Änderungen vorgemerkt für Neu ") + f.listed[2]->getIP();
    QCOMPARE(f.ui.Changes_lbl->text(), one);

    // The untouched device again: still one device with a change.
    accept(0, QString());
    QVERIFY(!f.ui.Changes_lbl->isHidden());
    QCOMPARE(f.ui.Changes_lbl->text(), one);
    QCOMPARE(f.ui.Changes_lbl->toolTip(), QString());
}

void TestPropertyLaunch::opensNothing()
{
    Fixture f;
    int runs = 0;
    A::propertyDialogRunner(f.frame) = [&](PropertyConfiguration &) {
        ++runs;
        return 0;
    };
    QSignalSpy binds(&f.frame, &MainFrame::bindRequested);
    // A port entry, an item without a device and a running transfer.
    f.ui.Device_tree->setCurrentItem(f.items[0]->child(0) ? f.items[0]->child(0) : f.items[0]);
    if (f.items[0]->child(0))
        f.frame.showPropertyConf();
    // Passing the tree as parent makes this a top-level item owned by the tree, with no device
    // registered for it.
    auto *stray = new QTreeWidgetItem(f.ui.Device_tree, QStringList{QStringLiteral("Z 127.0.0.99")});
    f.ui.Device_tree->setCurrentItem(stray);
    f.frame.showPropertyConf();
    // Has to be checked before the transfer starts, since the transfer brings an entry of its own.
    QVERIFY(A::editableCopies(f.frame).isEmpty());
    RunningTransfer::start(f.frame);
    QVERIFY(f.frame.session().transfer().isRunning());
    f.ui.Device_tree->setCurrentItem(f.items[0]);
    f.frame.showPropertyConf();
    QCOMPARE(runs, 0);
    QCOMPARE(binds.size(), 0);
    // Only the entry of the device being sent.
    QCOMPARE(A::editableCopies(f.frame).size(), 1);
    QVERIFY(!f.copyOf(0));
    // Only the refusal during the transfer is logged with this text; the earlier calls add no such
    // line.
    QCOMPARE(f.logLines(QStringLiteral("während einer Übertragung")), 1);
    RunningTransfer::finish(f.frame, f.link);
    QVERIFY(!f.frame.session().transfer().isRunning());
}

void TestPropertyLaunch::startScreenSent_data()
{
    QTest::addColumn<QString>("chosen"); // empty: accepted with no change
    QTest::addColumn<QString>("copied");
    QTest::addColumn<int>("sent");
    // Plain literals are stored as QString by the row operator, which matches the column types.
    QTest::newRow("accepted unchanged") << "" << "Big Addr32" << 0x21;
    QTest::newRow("User Text chosen") << "User Text" << "User Text32" << 0x22;
}

void TestPropertyLaunch::startScreenSent()
{
    // The device reported 0x21; what Update would send from the copy the
    // dialog accepted.
    QFETCH(QString, chosen);
    QFETCH(QString, copied);
    QFETCH(int, sent);
    Fixture f;
    // Looks the device up by address, so the test does not depend on where the tree sorted it.
    const int node = int(std::find_if(f.listed.begin(), f.listed.end(),
                                      [](Device *d) { return d->getIP() == QLatin1String("127.0.0.1"); })
                         - f.listed.begin());
    {
        // The listed device is changed under the list's lock, which ends with the block, before
        // the dialog is opened.
        auto locked = A::deviceList(f.frame).lock();
        auto *q = static_cast<Quennic *>(f.listed[node]);
        q->setDef_screen(QStringLiteral("Big Addr32"));
        q->setPorts_In(QByteArray(80, '\0'));
        q->setPorts_Out(QByteArray(80, '\0'));
    }
    f.ui.Device_tree->setCurrentItem(f.items[node]);
    QString shown;
    A::propertyDialogRunner(f.frame) = [&](PropertyConfiguration &dialog) {
        auto *box = dialog.findChild<QComboBox *>(QStringLiteral("Standardscr_cb"));
        shown = box->currentText();
        // The unchanged row accepts directly. The other picks "User Text" and goes through the
        // Confirm button, after which the copy holds "User Text32" and byte 198 is 0x22.
        if (chosen.isEmpty()) {
            dialog.acceptIfKnownProduct();
        } else {
            box->setCurrentIndex(box->findText(chosen));
            button(dialog, "Confirm_btn")->click();
        }
        return dialog.result();
    };
    f.frame.showPropertyConf();
    auto *copy = qobject_cast<Quennic *>(f.copyOf(node));
    QVERIFY(copy);
    QCOMPARE(copy->getDef_screen(), copied);
    SettingsPacket::Result packet;
    {
        // The build reads the listed device beside the copy, so the lock is held for the call; the
        // result is declared outside to outlive it.
        auto locked = A::deviceList(f.frame).lock();
        packet = SettingsPacket::build(*copy, *f.listed[node]);
    }
    QVERIFY2(packet.withheld.isEmpty(), qPrintable(packet.withheld));
    // Guards the read of index 198 below, which needs at least 199 bytes.
    QVERIFY(packet.packet.size() > 198);
    // The cast to quint8 keeps a byte of 0x80 or more from turning negative where char is signed;
    // int then matches the type of the column.
    QCOMPARE(int(quint8(packet.packet.at(198))), sent);
    QCOMPARE(static_cast<Quennic *>(f.listed[node])->getDef_screen(), QStringLiteral("Big Addr32"));
    // The box shows the name without the trailing 32 that the device stores, and an unchanged
    // acceptance must still leave "Big Addr32" in the copy.
    QCOMPARE(shown, QStringLiteral("Big Addr"));
}

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestPropertyLaunch)
#include "test_propertylaunch.moc"
