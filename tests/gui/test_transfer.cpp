// The transfer guard: while a transfer runs (here one waiting on a fake
// link's clock), the page, Update and Discard are disabled, and every action
// that would change the entries or the list returns with its log line and
// changes nothing. Update on a window without a network: marks, entries
// and the presentation afterwards; a close during the wait (the transfer
// logic itself is tested on TransferController,
// tests/core/test_transfercontroller.cpp).

#include "mainframeaccess.h"
#include "runningtransfer.h"
#include "ui_mainframe.h"

#include "model/devices/products.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "../core/testhome.h"

#include <QtTest>

#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <functional>
#include <memory>

using A = MainFrameAccess;
using Action = std::function<void(MainFrame &)>;
// Lets a callable be a column type in the data table, so each guarded action is one row.
Q_DECLARE_METATYPE(Action)

namespace {

// Has to match the logged line exactly, since the guard test counts how often it occurs.
const QString Refused = QStringLiteral("Während der Übertragung der Gerätedaten nicht möglich.");

Device *addDevice(MainFrame &f, const QString &ip, const QString &product)
{
    auto *q = new Quennic;
    q->setShortname(QStringLiteral("Node"));
    q->setIP(ip);
    q->setMAC(QStringLiteral("2:0:0:0:0:") + ip.section(QLatin1Char('.'), 3));
    q->setProduct_type(product);
    auto locked = A::deviceList(f).lock();
    locked.append(q);
    return q;
}

int countOf(const QString &text, const QString &line)
{
    return int(text.count(line));
}

} // namespace

class TestTransfer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void guardRefuses_data();
    void guardRefuses();
    void updateKeepsWhatWasNotSent();
    void closingLine_data();
    void closingLine();
    void closeDuringTheWait();

private:
    QTemporaryDir dir;
    QTemporaryDir home; // the user's folders
};

void TestTransfer::initTestCase()
{
    QVERIFY(dir.isValid());
    // Done before any window is built, so that the user's real folders stay out of the test.
    QVERIFY(TestHome::use(home));
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_transfer"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

// Each row is one way to change entries or list from outside. Slots are invoked by name: if one is
// renamed, the call merely fails at run time, no refusal is logged and the row fails.
void TestTransfer::guardRefuses_data()
{
    QTest::addColumn<Action>("action");
    QTest::newRow("Update") << Action([](MainFrame &f) { QMetaObject::invokeMethod(&f, "on_Update_btn_clicked"); });
    QTest::newRow("Discard") << Action([](MainFrame &f) { QMetaObject::invokeMethod(&f, "on_Discard_btn_clicked"); });
    QTest::newRow("remove entry") << Action([](MainFrame &f) { f.removeEntry(); });
    QTest::newRow("delete list")
        << Action([](MainFrame &f) { QMetaObject::invokeMethod(&f, "on_actionDeleteList_triggered"); });
    QTest::newRow("load list") << Action([](MainFrame &f) { QMetaObject::invokeMethod(&f, "on_actionloadlist_triggered"); });
    QTest::newRow("settings dialog") << Action([](MainFrame &f) { f.showProgramConfig(); });
    QTest::newRow("context menu") << Action([](MainFrame &f) { f.ShowContextMenu(QPoint(1, 1)); });
    QTest::newRow("conflict") << Action([](MainFrame &f) { f.resolveDisparity(nullptr, 1); });
    QTest::newRow("send") << Action([](MainFrame &f) { f.sendDeviceConfig({}); });
}

// Prepares one listed device with a pending name change, starts a transfer, runs the row's action
// and checks that it left one log line and no other trace. Afterwards the transfer is finished to
// show that the page and both buttons come back.
void TestTransfer::guardRefuses()
{
    QFETCH(Action, action);
    // Declared before the window, so it is destroyed after it: the window works on this link.
    FakeArtNetLink link;
    MainFrame f(link, nullptr);
    Ui_MainFrame &ui = A::ui(f);
    Device *live = addDevice(f, QStringLiteral("127.0.12.21"), QStringLiteral("OemQuennic"));
    f.startRefresh();
    f.stopRefresh();
    // Starts from an empty tree, so the single item counted later is the one added below.
    ui.Device_tree->clear();
    DeviceRow row;
    {
        auto locked = A::deviceList(f).lock();
        // The row is read under the list's lock, and the block releases the lock before the window
        // is used again.
        row = DeviceRow::of(locked, *live);
    }
    QTreeWidgetItem *item = DeviceTree::of(ui.Device_tree)->addItem(row, false);
    // Remove entry and the context menu work on the current item, so without a selection they
    // could do nothing for the wrong reason.
    ui.Device_tree->setCurrentItem(item);
    item->setSelected(true);
    Device *copy = f.getEditableCopy(live);
    copy->setShortname(QStringLiteral("Neu"));
    // The last argument tells which part was edited: true marks the names, false the settings.
    A::presentPending(f, copy, true);

    RunningTransfer::start(f);
    QVERIFY(f.session().transfer().isRunning());
    QVERIFY(!ui.DynamicScreen->isEnabled());
    QVERIFY(!ui.Update_btn->isEnabled());
    QVERIFY(!ui.Discard_btn->isEnabled());
    // Taken after the start, because the running transfer has already sent something of its own.
    const int sent = int(link.sent.size());
    const QString before = ui.Log_textfield->toPlainText();
    action(f);
    const QString after = ui.Log_textfield->toPlainText();
    // Exactly one more line: none would mean the action went through, two that it was refused
    // twice.
    QCOMPARE(countOf(after, Refused), countOf(before, Refused) + 1);
    // Nothing changed: the entry with its mark (beside the one being sent),
    // the list, the tree; nothing more went out.
    QCOMPARE(A::editableCopies(f).size(), 2);
    // The entry is looked up by the listed device's id, so this also shows that the device is
    // still in the list.
    const EditableCopies::Entry *entry = A::editableCopies(f).find(A::deviceList(f).lock().idOf(live));
    QVERIFY(entry);
    QVERIFY(entry->namesEdited);
    QCOMPARE(entry->copy->getShortname(), QStringLiteral("Neu"));
    // The test's own device and the one the running transfer brought along.
    QCOMPARE(A::deviceList(f).getList().size(), 2);
    QCOMPARE(ui.Device_tree->topLevelItemCount(), 1);
    QCOMPARE(link.sent.size(), sent);
    QVERIFY(f.session().transfer().isRunning());

    RunningTransfer::finish(f, link);
    QVERIFY(!f.session().transfer().isRunning());
    QVERIFY(ui.DynamicScreen->isEnabled());
    QVERIFY(ui.Update_btn->isEnabled());
    QVERIFY(ui.Discard_btn->isEnabled());
}

// Update sends what it can for each entry and keeps the rest pending. Settings need a device whose
// reply has been decoded, while names can always go. Of the three entries here only the first has
// something left over.
void TestTransfer::updateKeepsWhatWasNotSent()
{
    FakeArtNetLink link;
    MainFrame f(link, nullptr);
    Ui_MainFrame &ui = A::ui(f);
    // Never decoded (no maker reply): its names go, its settings stay.
    Device *fresh = addDevice(f, QStringLiteral("127.0.12.31"), QStringLiteral("OemQuennic"));
    // Decoded: both go, the entry leaves.
    Device *decoded = addDevice(f, QStringLiteral("127.0.12.32"), QStringLiteral("OemQuennic"));
    {
        auto locked = A::deviceList(f).lock();
        // Marks the device's reply as read, which is what allows its settings to be sent.
        decoded->setQuvReply_decoded(1);
    }
    // Only names are marked: nothing but names go, the entry leaves.
    Device *namesOnly = addDevice(f, QStringLiteral("127.0.12.33"), QStringLiteral("OemQuennic"));
    for (Device *d : {fresh, decoded}) {
        Device *copy = f.getEditableCopy(d);
        copy->setShortname(QStringLiteral("Neu"));
        // An edited setting, and also a value that must not turn up in the log, as checked below.
        qobject_cast<Quennic *>(copy)->setPIN(QStringLiteral("2468"));
        A::presentPending(f, copy, true);
        // A second call with the same copy adds the settings mark to the same entry, so there are
        // three entries in the end and not five.
        A::presentPending(f, copy, false);
    }
    Device *copy = f.getEditableCopy(namesOnly);
    copy->setShortname(QStringLiteral("Nur"));
    A::presentPending(f, copy, true);
    QCOMPARE(A::editableCopies(f).size(), 3);

    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");

    const EditableCopies &copies = A::editableCopies(f);
    QCOMPARE(copies.size(), 1);
    const EditableCopies::Entry &kept = copies.entries().first();
    // The entry holds a copy, so its listed device is looked up to tell which of the three was
    // kept.
    QCOMPARE(EditableCopies::sourceOf(A::deviceList(f).lock(), kept)->getIP(), QStringLiteral("127.0.12.31"));
    QVERIFY(!kept.namesEdited);
    QVERIFY(kept.settingsEdited);
    // With one entry still pending, the button and the notice about changes have to stay visible.
    QVERIFY(!ui.Update_btn->isHidden());
    QVERIFY(ui.Update_btn->isEnabled());
    QVERIFY(!ui.Changes_lbl->isHidden());

    const QList<Transfer::SentRecord> &sent = f.session().transfer().sentRecords();
    // One record for each entry, in the order the entries were made: the undecoded device with
    // names only, the decoded one with both, and the last with names only.
    QCOMPARE(sent.size(), 3);
    QVERIFY(sent.at(0).names && !sent.at(0).settings);
    QVERIFY(sent.at(1).names && sent.at(1).settings);
    QVERIFY(sent.at(2).names && !sent.at(2).settings);
    // The record keeps the state that was sent, so it can be read although the entry has left.
    QCOMPARE(sent.at(1).snapshot->getShortname(), QStringLiteral("Neu"));
    const QString log = ui.Log_textfield->toPlainText();
    QVERIFY(log.contains(QStringLiteral("Neu 127.0.12.31: Einstellungen nicht gesendet")));
    QVERIFY(!log.contains(QStringLiteral("2468")));
    QVERIFY(!f.session().transfer().isRunning());
    // The listed devices keep what they reported: nothing is written back.
    auto locked = A::deviceList(f).lock();
    // The edited name "Neu" went out, but the list still shows "Node".
    QCOMPARE(decoded->getShortname(), QStringLiteral("Node"));
}

// The line is the expected end of the log. The last row names the device "Node" because only a
// setting was edited there.
void TestTransfer::closingLine_data()
{
    QTest::addColumn<bool>("replyCheck");
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<QString>("line");
    const QString done = QStringLiteral("Übertragen der Gerätedaten beendet.");
    QTest::newRow("no read-back check") << false << true << done;
    QTest::newRow("read-back awaited") << true << true << done + QStringLiteral(" Warte auf Rückmeldung...");
    // Nothing went out, so nothing is awaited, and no transfer is framed:
    // the log says why nothing went.
    QTest::newRow("check on, nothing sent")
        << true << false
        << QStringLiteral("Node 127.0.12.41: Einstellungen nicht gesendet, die Antwort des Geräts wurde noch nicht gelesen.");
}

void TestTransfer::closingLine()
{
    QFETCH(bool, replyCheck);
    QFETCH(bool, decoded);
    QFETCH(QString, line);
    FakeArtNetLink link;
    MainFrame f(link, nullptr);
    // Set before Update, since the closing line depends on it.
    f.session().compare().setReplyCheck(replyCheck);
    Device *live = addDevice(f, QStringLiteral("127.0.12.41"), QStringLiteral("OemQuennic"));
    {
        auto locked = A::deviceList(f).lock();
        live->setQuvReply_decoded(decoded ? 1 : 0);
    }
    auto *copy = qobject_cast<Quennic *>(f.getEditableCopy(live));
    // A settings change alone, so an undecoded device leaves nothing at all to send.
    copy->setContrast(9);
    A::presentPending(f, copy, false);

    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");

    // The wait is expected exactly where the line announces it, which is the second row.
    QCOMPARE(f.session().compare().awaitingReplyCheck(), line.contains(QLatin1String("Warte")));
    const QStringList lines = A::ui(f).Log_textfield->toPlainText().split(QLatin1Char('\n'));
    // Each log line starts with a prefix ending in ") ", so the comparison begins after it and
    // covers the whole message.
    QVERIFY2(lines.last().endsWith(QStringLiteral(") ") + line), qPrintable(lines.last()));
    // One opening and one closing line where a packet went, none where
    // nothing did, and no wait announced on a line of its own.
    QCOMPARE(lines.filter(QStringLiteral("Gerätedaten werden übertragen...")).size(), decoded ? 1 : 0);
    QCOMPARE(lines.filter(QStringLiteral("Übertragen der Gerätedaten beendet.")).size(), decoded ? 1 : 0);
    QCOMPARE(lines.filter(QStringLiteral("Warte auf Rückmeldung...")).size(), replyCheck && decoded ? 1 : 0);
}

// Closes the window while the first of two entries is waiting. The transfer has to stop without
// sending the second one, both entries have to stay pending, and the window closes a little later.
void TestTransfer::closeDuringTheWait()
{
    FakeArtNetLink link;
    MainFrame f(link, nullptr);
    Ui_MainFrame &ui = A::ui(f);
    f.show();
    // This entry makes the transfer wait on the fake link's clock. It is added first, so the names
    // entry is still unsent when the window closes.
    Device *rail = RunningTransfer::add(f);
    Device *names = f.getEditableCopy(addDevice(f, QStringLiteral("127.0.12.51"), QStringLiteral("OemQuennic")));
    names->setShortname(QStringLiteral("Später"));
    A::presentPending(f, names, true);
    QMetaObject::invokeMethod(&f, "on_Update_btn_clicked");
    QVERIFY(f.session().transfer().isRunning());
    // One packet is out and the transfer now waits; the clock does not move unless the test
    // advances it.
    QCOMPARE(link.sent.size(), 1);

    f.close();

    // The transfer ended at once, the window stays until it has.
    QVERIFY(!f.session().transfer().isRunning());
    // Still visible directly after close(), because the real closing follows from the event loop.
    QVERIFY(f.isVisible());
    QVERIFY(ui.Update_btn->isEnabled());
    QVERIFY(ui.Log_textfield->toPlainText().endsWith(QStringLiteral(") Übertragen der Gerätedaten beendet.")));
    // Nothing more went out; both entries stay pending.
    QCOMPARE(link.sent.size(), 1);
    QCOMPARE(A::editableCopies(f).size(), 2);
    // Even the entry whose packet had gone out keeps its mark, since its transfer was not
    // completed.
    QVERIFY(A::editableCopies(f).findCopy(rail)->settingsEdited);
    QVERIFY(A::editableCopies(f).findCopy(names)->namesEdited);
    // Runs the event loop until the delayed close has happened.
    QTRY_VERIFY(!f.isVisible());
    // Moves the clock past the wait that was cut short. A step left over from the stopped transfer
    // would fire now and raise the packet count.
    link.advance(f.session().transfer().waits().portsMoved);
    QCOMPARE(link.sent.size(), 1);
}

QTEST_MAIN(TestTransfer)
#include "test_transfer.moc"
