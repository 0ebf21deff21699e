// The main window's RDM table and its menu, offscreen, over a list filled
// by the test: the rows, the universe and start-address columns, the sort
// order, the menu's entries, and that every command goes to the UID of
// the row that was clicked, also when the table changes meanwhile.

#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"

#include "../core/rdmrecorder.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using A = MainFrameAccess;
using namespace RdmTest;

// init() gives each test a fresh window over the same six devices. Tests change the list and call
// RefreshRDMList() to rebuild the table, or build a menu for a row and trigger its entries. What
// the commands send ends up as text in recorder.sent, where it is compared in order.
class TestRdmTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void rows();
    void sortOrderSurvivesRebuild();
    void menuEntries_data();
    void menuEntries();
    void clickedRowIsTheTarget();
    void rebuildWhileDialogOpen();
    void dialogs();

private:
    QTableWidget *table() { return A::ui(*frame).RDMNet_table; }
    RdmController &rdm() { return frame->session().rdm(); }
    // Fetched anew on each call, because the list hangs on the window and init() replaces that for
    // every test.
    RDMNetList &list() { return rdm().list(); }
    int rowOf(const QString &uid);
    // Gives a marker text for a missing cell, so a comparison fails with a readable message
    // instead of using a null item.
    QString text(int row, int column)
    {
        const QTableWidgetItem *item = table()->item(row, column);
        return item ? item->text() : QStringLiteral("(no item)");
    }
    // findChild() also searches the submenus, so "quiet" or "personality3" are found from the top
    // menu. An unknown name gives null.
    QAction *action(QMenu *menu, const QString &name) { return menu->findChild<QAction *>(name); }

    QTemporaryDir dir;
    // Declared before the window: it outlives it.
    FakeArtNetLink link;
    // cleanup() destroys the window after each test, while the recorder and the input, which are
    // declared after it and which it may still point to, are alive.
    std::unique_ptr<MainFrame> frame;
    RdmRecorder recorder;
    // Answers the dialogs where a test gives it to the controller.
    ScriptedRdmInput input;
};

void TestRdmTable::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_rdmtable"));
    // Sends the settings to the temporary folder, for both formats. This has to come before the
    // first window is built, as a QSettings object keeps the path it was created with.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

// Gateway twice (the first is the parent), two responders behind it, a
// device with personalities, a plain one.
void TestRdmTable::init()
{
    frame = std::make_unique<MainFrame>(link, nullptr);
    recorder.sent.clear();
    // The recorder takes the place of the real sender in the new window's list, so commands are
    // noted as text. It lives across tests, hence the clear above.
    list().setSender(&recorder);
    fillTable(list());
    // Filling the list does not fill the table; the rows appear with this call.
    frame->RefreshRDMList();
}

void TestRdmTable::cleanup()
{
    frame.reset();
}

// Finds the row by the UID in column 0, since sorting and rebuilding move rows. Gives -1 when the
// UID is not listed.
int TestRdmTable::rowOf(const QString &uid)
{
    for (int r = 0; r < table()->rowCount(); ++r)
        if (table()->item(r, 0) && table()->item(r, 0)->text() == uid)
            return r;
    return -1;
}

void TestRdmTable::rows()
{
    QCOMPARE(table()->rowCount(), 6);
    // Returns the stored value, not its text, so the type can be checked too. The UID has to be in
    // the table, as the item is used without a null check.
    const auto cell = [&](const QString &uid, int column) { return table()->item(rowOf(uid), column)->data(Qt::DisplayRole); };
    // Port 2 behind 1, 7, 9; port 4 has no entry; RPT devices show 0.
    QCOMPARE(cell(RA, 3), QVariant(7));
    QCOMPARE(cell(RB, 3), QVariant(0));
    QCOMPARE(cell(D, 3), QVariant(0));
    QCOMPARE(cell(RA, 4), QVariant(2));
    // With a description, text; without, a number that sorts as one.
    QCOMPARE(cell(D, 5), QVariant(QStringLiteral("100 (R&D mode)")));
    QCOMPARE(cell(P, 5), QVariant(100));
    // The type matters for sorting: as a number 20 comes before 100, as text it would come after.
    QCOMPARE(cell(P, 5).typeId(), QMetaType::Int);
    QCOMPARE(cell(RA, 5), QVariant(QStringLiteral("33 (only one)")));
    const QStringList labels{D, QStringLiteral("Sim Lighting"), QStringLiteral("Spot 5"), QStringLiteral("0"),
                             QStringLiteral("0"), QStringLiteral("100 (R&D mode)"), QStringLiteral("Spot"),
                             QStringLiteral("2.1")};
    for (int c = 0; c < 8; ++c)
        QCOMPARE(table()->item(rowOf(D), c)->text(), labels.at(c));
    // A label is shown as it came, not as markup.
    QCOMPARE(cell(RA, 6), QVariant(QStringLiteral("<b>Dimmer</b> & co")));

    // Empty list, empty table.
    qDeleteAll(list().devices);
    list().devices.clear();
    frame->RefreshRDMList();
    QCOMPARE(table()->rowCount(), 0);
}

void TestRdmTable::sortOrderSurvivesRebuild()
{
    for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        table()->sortByColumn(6, order);
        // Index 5 is the device P. Its new name belongs at the other end of the order, so the
        // rebuild has to sort again and not just refill the rows.
        list().devices.at(5)->setName(QStringLiteral("Aaa"));
        frame->RefreshRDMList();
        QStringList names;
        for (int r = 0; r < table()->rowCount(); ++r)
            names.append(text(r, 6));
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        if (order == Qt::DescendingOrder)
            std::reverse(sorted.begin(), sorted.end());
        QCOMPARE(names, sorted);
        // Every row is whole: its UID still sits next to its name.
        QCOMPARE(text(rowOf(P), 6), QStringLiteral("Aaa"));
        QCOMPARE(text(rowOf(D), 6), QStringLiteral("Spot"));
        QCOMPARE(text(rowOf(D), 7), QStringLiteral("2.1"));
        QCOMPARE(text(rowOf(P), 7), QStringLiteral("unknown"));
    }
}

void TestRdmTable::menuEntries_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("personalities");

    // Each entry is written as "object name:text", the form that describe() in menuEntries()
    // produces.
    const QStringList head{"identify:Identifizieren", "identifyMode:Identify-Mode"};
    const QStringList tail{"startAddress:Startadresse setzen", "name:Name ändern"};
    QTest::newRow("three descriptions") << D << head + QStringList{"personality:DMX-Personality"} + tail
                                        << QStringList{"personality1:8ch", "personality2:R&&D mode",
                                                       "personality3:16ch"};
    QTest::newRow("one description") << RA << head + tail << QStringList();
    QTest::newRow("none") << P << head + tail << QStringList();
}

void TestRdmTable::menuEntries()
{
    QFETCH(QString, uid);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, personalities);

    // The caller owns the menu, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(frame->buildRdmMenu(rowOf(uid)));
    const auto describe = [](QMenu *m) {
        QStringList out;
        for (QAction *a : m->actions()) {
            // The action that opens a submenu is named through the menu it opens, so the object
            // name is read from there.
            const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
            out.append(name + QLatin1Char(':') + a->text());
        }
        return out;
    };
    QCOMPARE(describe(menu.get()), entries);
    QMenu *mode = menu->findChild<QMenu *>(QStringLiteral("identifyMode"));
    QVERIFY(mode);
    QCOMPARE(describe(mode), (QStringList{"quiet:Quiet", "loud:Loud"}));
    QMenu *pers = menu->findChild<QMenu *>(QStringLiteral("personality"));
    // The submenu is missing when there is nothing to choose, with one description or none. An
    // empty list is then expected.
    QCOMPARE(pers ? describe(pers) : QStringList(), personalities);
}

void TestRdmTable::clickedRowIsTheTarget()
{
    // The recorder writes a target as parent/endpoint/UID. D is reached directly and is its own
    // parent at endpoint 0; RA sits behind the gateway G at endpoint 2.
    const QString d = D + "/0/" + D;
    const QString ra = G + "/2/" + RA;
    const int clicked = rowOf(D);
    std::unique_ptr<QMenu> menu(frame->buildRdmMenu(clicked));
    // Another row is current when the entries are chosen.
    table()->setCurrentCell(rowOf(RA), 0);
    rdm().setInput(&input);
    input.onStartAddress = [](int *address) {
        *address = 512;
        return true;
    };
    QString preset;
    input.onName = [&](QString *name) {
        // The name arrives filled with the device's present one, which the dialog would offer for
        // editing.
        preset = *name;
        *name = QStringLiteral("Zürich");
        return true;
    };
    action(menu.get(), QStringLiteral("identify"))->trigger();
    action(menu.get(), QStringLiteral("quiet"))->trigger();
    action(menu.get(), QStringLiteral("loud"))->trigger();
    action(menu.get(), QStringLiteral("personality3"))->trigger();
    action(menu.get(), QStringLiteral("startAddress"))->trigger();
    action(menu.get(), QStringLiteral("name"))->trigger();
    QCOMPARE(preset, QStringLiteral("Spot"));
    QVERIFY(input.lastPreset);
    // Each line is command, target, parameter and data in hex: 512 is 0200, and the ü in the name
    // is the single byte fc. Personality, start address and name are read back with a GET after
    // the SET; the identify commands are not.
    QCOMPARE(recorder.sent, (QStringList{"SET " + d + " 1000 01", "SET " + d + " 1040 00", "SET " + d + " 1040 ff",
                                         "SET " + d + " 00e0 03", "GET " + d + " 00e0", "SET " + d + " 00f0 0200",
                                         "GET " + d + " 00f0", "SET " + d + " 0082 5afc72696368",
                                         "GET " + d + " 0082"}));

    // A responder's menu addresses it behind its gateway's endpoint; a
    // cancelled dialog sends nothing.
    recorder.sent.clear();
    menu.reset(frame->buildRdmMenu(rowOf(RA)));
    input.onStartAddress = [](int *) { return false; };
    action(menu.get(), QStringLiteral("startAddress"))->trigger();
    action(menu.get(), QStringLiteral("identify"))->trigger();
    QCOMPARE(recorder.sent, QStringList{"SET " + ra + " 1000 01"});

    // A row without items (an empty table) sends nothing.
    recorder.sent.clear();
    // Row 42 does not exist. The menu still has its entries, but without a UID they must not send.
    menu.reset(frame->buildRdmMenu(42));
    for (const char *name : {"identify", "quiet", "startAddress", "name"})
        action(menu.get(), QLatin1String(name))->trigger();
    QCOMPARE(recorder.sent, QStringList());
}

void TestRdmTable::rebuildWhileDialogOpen()
{
    std::unique_ptr<QMenu> menu(frame->buildRdmMenu(rowOf(D)));
    rdm().setInput(&input);
    // While the dialog is open, the list changes, the table is rebuilt
    // and another row becomes current.
    input.onStartAddress = [&](int *address) {
        // Index 4 is D itself. Moving it to the end changes its place in the list without deleting
        // it.
        RDMNetDevice *first = list().devices.takeAt(4);
        list().devices.append(first);
        record(list(), QStringLiteral("7ff0000000aa"));
        // The rebuild happens while the menu's command is still waiting for the address, so
        // neither the old row number nor the old item may be used afterwards.
        frame->RefreshRDMList();
        table()->setCurrentCell(0, 0);
        *address = 7;
        return true;
    };
    action(menu.get(), QStringLiteral("startAddress"))->trigger();
    // The command still goes to D with 0007, so the entry holds on to the UID and not to a
    // position.
    QCOMPARE(recorder.sent, (QStringList{"SET " + D + "/0/" + D + " 00f0 0007", "GET " + D + "/0/" + D + " 00f0"}));
}

// The real dialogs: texts, range, preset, length limit.
void TestRdmTable::dialogs()
{
    std::unique_ptr<QMenu> menu(frame->buildRdmMenu(rowOf(D)));
    QStringList seen;
    // Queues an answer for the next dialog and must be called before the trigger, which blocks
    // until the dialog closes. The zero timer then fires inside the dialog's own event loop. fill
    // is captured by value because the argument is gone by that time.
    const auto answer = [&](const std::function<void(QInputDialog *)> &fill) {
        QTimer::singleShot(0, this, [&, fill] {
            auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!dialog) {
                // Noted instead of failing here, so the comparison of seen at the end shows which
                // dialog was missing.
                seen.append(QStringLiteral("no dialog"));
                return;
            }
            seen.append(dialog->windowTitle() + QLatin1Char('|') + dialog->labelText() + QLatin1Char('|')
                        + dialog->cancelButtonText());
            fill(dialog);
        });
    };
    // No scripted input is set in this test, so the real dialogs open. The range has to be 1 to
    // 512, and 300 is sent as 012c.
    answer([&](QInputDialog *dialog) {
        seen.append(QStringLiteral("%1-%2 %3").arg(dialog->intMinimum()).arg(dialog->intMaximum()).arg(dialog->intValue()));
        dialog->setIntValue(300);
        dialog->accept();
    });
    action(menu.get(), QStringLiteral("startAddress"))->trigger();
    answer([&](QInputDialog *dialog) {
        QLineEdit *edit = dialog->findChild<QLineEdit *>();
        // The length limit is read from the dialog's line edit; -1 would mean that there is none.
        seen.append(dialog->textValue() + QStringLiteral(" max %1").arg(edit ? edit->maxLength() : -1));
        dialog->setTextValue(QStringLiteral("Neu"));
        dialog->accept();
    });
    action(menu.get(), QStringLiteral("name"))->trigger();
    // Rejecting must send nothing, so recorder.sent below holds only one pair of commands for the
    // name, with "Neu" as 4e 65 75.
    answer([&](QInputDialog *dialog) { dialog->reject(); });
    action(menu.get(), QStringLiteral("name"))->trigger();

    QCOMPARE(seen, (QStringList{QStringLiteral("Startadresse|Geben Sie die gewünschte DMX-Startadresse an|Abbrechen"),
                                QStringLiteral("1-512 1"),
                                QStringLiteral("Name|Geben Sie die den Namen des Gerätes an|Abbrechen"),
                                QStringLiteral("Spot max 32"),
                                QStringLiteral("Name|Geben Sie die den Namen des Gerätes an|Abbrechen")}));
    const QString d = D + "/0/" + D;
    QCOMPARE(recorder.sent, (QStringList{"SET " + d + " 00f0 012c", "GET " + d + " 00f0", "SET " + d + " 0082 4e6575",
                                         "GET " + d + " 0082"}));
}

QTEST_MAIN(TestRdmTable)
#include "test_rdmtable.moc"
