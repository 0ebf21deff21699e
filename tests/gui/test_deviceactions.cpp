// Name edits in the base-information table, offline devices, the
// single-device commands and the tree's context menu. Devices here have no
// address (placeholders) or are never sent to; what reaches a device is
// shown on loopback in tests/netgui/test_deviceactions_lo.cpp.

#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "treeitems.h"
#include "typekeys.h"
#include "ui_mainframe.h"  // named here so that the form header is generated for this test

#include "../core/replybytes.h"

#include "model/devices/products.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"

#include <QtTest>

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include <functional>

using A = MainFrameAccess;

namespace {

// A snapshot of one message box, taken while it runs. The values are copied out because the tests
// read them after the box has been answered and the call that opened it has returned.
struct Box
{
    QString title;
    QString text;
    // Kept for comparing addresses: the tests check it against the frame, or against null for a
    // box without a parent window.
    QWidget *parent = nullptr;
    Qt::TextFormat format = Qt::AutoText;
    QString defaultButton; // the text of the button Return presses
};

// One main frame on a fake link, with its message boxes answered by the fixture. The tests act
// through the real widgets and read the outcome from the tree, the table, the log, the copies and
// the recorded boxes. The box runner captures `this`, so a Fixture has to stay where it was built.
struct Fixture
{
    FakeArtNetLink link;
    // Members are initialised in the order they are declared: the frame takes a reference to
    // `link`, and `ui` is fetched from the finished frame. Moving either of its neighbours across
    // this line would use an object before it exists.
    MainFrame frame{link, nullptr};
    Ui_MainFrame &ui = A::ui(frame);
    QList<Box> boxes;
    // The button text the test clicks; empty: the box is closed.
    QString answer = QStringLiteral("Ja");

    // The runner is replaced before the frame is shown and before a test can cause a question, so
    // a question comes back with an answer instead of waiting for a user.
    Fixture()
    {
        A::messageBoxRunner(frame) = [this](QMessageBox &box) {
            // Recorded before the click, while the box still stands as the program set it up. A
            // box without a default button gives an empty text here, so a test that expects "Nein"
            // fails on it.
            boxes.append({box.windowTitle(), box.text(), box.parentWidget(), box.textFormat(),
                          box.defaultButton() ? box.defaultButton()->text() : QString()});
            for (QAbstractButton *button : box.buttons()) {
                // The button is found by its visible text, so the tests depend on the German
                // wording. When `answer` is empty, or the box has no button with that text, the
                // loop runs out and the box is closed below.
                if (!answer.isEmpty() && button->text() == answer) {
                    button->click();
                    return;
                }
            }
            box.close();
        };
        frame.show();
    }

    // Lists a device made by the test and returns its tree item. The caller's pointer remains the
    // listed object: the tests go on reading it to see whether the listed device itself was
    // changed.
    QTreeWidgetItem *add(Device *device)
    {
        return listWithItem(ui.Device_tree, A::deviceList(frame), device, A::darkMode(frame));
    }
    QTreeWidgetItem *item(const QString &text) const
    {
        for (int i = 0; i < ui.Device_tree->topLevelItemCount(); ++i)
            if (ui.Device_tree->topLevelItem(i)->text(0) == text)
                return ui.Device_tree->topLevelItem(i);
        return nullptr;
    }
    QStringList itemTexts() const
    {
        QStringList out;
        for (int i = 0; i < ui.Device_tree->topLevelItemCount(); ++i)
            out.append(ui.Device_tree->topLevelItem(i)->text(0));
        return out;
    }
    // Column 1 holds the values: row 0 the long name, row 1 the short name, row 2 the location.
    // The cell has to exist, because its item is used without a check.
    QString cell(int row) const { return ui.BaseInfo_table->item(row, 1)->text(); }
    // What the user does: double click, type, Enter.
    bool edit(int row, const QString &text)
    {
        // False means that the cell opened no editor or that the editor did not close in time. A
        // refused text still gives true, because the editor closes for it as well; whether the
        // name was taken shows in the copy.
        QLineEdit *editor = openEditor(row);
        if (!editor)
            return false;
        // Puts the text in at one stroke, without key events. What is refused at the single key is
        // tested with typed keys in shortNameRoom and keyboardRefusals; this way tests what
        // happens to a text when it is committed.
        editor->setText(text);
        return commit(row, editor);
    }
    // Returns the line edit that the view holds for the value cell, or null when none opened. The
    // view keeps ownership, and the pointer is of no use after commit().
    QLineEdit *openEditor(int row)
    {
        QTableWidget *table = ui.BaseInfo_table;
        // The signal alone is enough, since it is the frame's handler for it that opens the
        // editor. No mouse event reaches the view, so the view's own edit triggers play no part.
        emit table->cellDoubleClicked(row, 1);
        return qobject_cast<QLineEdit *>(table->indexWidget(table->model()->index(row, 1)));
    }
    bool commit(int row, QLineEdit *editor)
    {
        QTableWidget *table = ui.BaseInfo_table;
        // Commit as the delegate does on Return; the key itself would also
        // reach Update_btn's Return shortcut, which sends the copy at once.
        QAbstractItemDelegate *delegate = table->itemDelegate();
        // The order matters: commitData makes the view write the editor's text into the model, and
        // closeEditor then gives the editor up. Closed first, the edit would be lost.
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
        // The view closes the editor from the event loop.
        QDeadlineTimer deadline(2000);
        // Runs the event loop in slices of up to 20 ms until the index has no widget left, for 2
        // seconds at most, so that an editor that stays open fails the test instead of hanging it.
        while (table->indexWidget(table->model()->index(row, 1)) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Asks the view again rather than the deadline, so an editor that closed in the last slice
        // still counts as closed.
        return !table->indexWidget(table->model()->index(row, 1));
    }
    // The copy's name that a row of the names table edits: long name, short
    // name, location.
    static QString copyName(const EditableCopies::Entry &entry, int row)
    {
        // The order repeats the table's rows, so the same `row` serves edit(), cell() and this
        // lookup. Row 1 gives the short name, for example; a row outside 0 to 2 would read past
        // the array.
        const QString fields[] = {entry.copy->getLongname(), entry.copy->getShortname(), entry.copy->getLocation()};
        return fields[row];
    }
    // Null means that no copy exists for the device, which is how the tests recognise that nothing
    // is pending. The lock covers the lookup alone, so read the entry before a further step
    // changes the copies.
    const EditableCopies::Entry *entryOf(Device *device)
    {
        auto locked = A::deviceList(frame).lock();
        return A::editableCopies(frame).findFor(locked, *device);
    }
    // The addresses in list order, which is also the order the placeholder tests compare. They are
    // copied under the lock, so a result taken before an action can be held against one taken
    // after it.
    QStringList listedIPs()
    {
        QStringList out;
        auto locked = A::deviceList(frame).lock();
        for (const Device *d : locked.devices())
            out.append(d->getIP());
        return out;
    }
    Device *listed(const QString &ip)
    {
        auto locked = A::deviceList(frame).lock();
        return locked.findByIP(ip);
    }
    // Counts occurrences of the text, not whole lines. A fragment such as "Identifizieren"
    // therefore finds both the started and the ended message, which suits checks for zero, while
    // checks for one need a text that is specific enough.
    int logLines(const QString &text) const { return int(ui.Log_textfield->toPlainText().count(text)); }
    // The log's lines without their time.
    QStringList messages() const
    {
        QStringList out;
        // Cuts each line after its first ") " and keeps the rest, even if the message contains ")
        // " again. A line without that mark would come out as an empty string and spoil the
        // comparison.
        for (const QString &line : ui.Log_textfield->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out.append(line.section(QStringLiteral(") "), 1));
        return out;
    }
    // An item for a device that answered at the address.
    QTreeWidgetItem *addAnswering(const QString &address, const QByteArray &name)
    {
        // The device enters the list by way of an encoded poll reply, as one that answered on the
        // network, not through the setters that makeDevice uses. nameEditLogsOnce needs this,
        // since the page marks edited cells for such a device.
        A::deviceList(frame).decodeDatagrams(
            {{ReplyBytes::artPollReply(address, QByteArray::fromHex("0050c20a1b05"), name), QHostAddress(address)}});
        DeviceRow row;
        {
            // The row is filled from the listed device while the lock is held, and the braces end
            // the lock before the tree adds the item. If the reply was not decoded, no device is
            // found and the caller gets null.
            auto locked = A::deviceList(frame).lock();
            const Device *listed = locked.findByIP(address);
            if (!listed)
                return nullptr;
            row = DeviceRow::of(locked, *listed);
        }
        return DeviceTree::of(ui.Device_tree)->addItem(row, false);
    }

    // Opens the context menu and hands it to `use` while it runs.
    void contextMenu(const std::function<void(QMenu *)> &use)
    {
        // ShowContextMenu does not return while the menu is open, so the work is queued beforehand
        // and runs inside the menu's own event loop. The flag shows afterwards that it ran at all.
        bool reached = false;
        QTimer::singleShot(0, &frame, [&] {
            // The menu is a direct child of the tree. Limiting the search to direct children
            // leaves out its submenus, and the visibility check passes over a closed menu that has
            // not been deleted yet.
            for (QMenu *menu : ui.Device_tree->findChildren<QMenu *>(Qt::FindDirectChildrenOnly)) {
                if (!menu->isVisible())
                    continue;
                reached = true;
                // The actions exist while the menu does, so `use` has to copy what it wants to
                // check later. Closing the menu afterwards is what lets ShowContextMenu return.
                use(menu);
                menu->close();
            }
        });
        frame.ShowContextMenu(QPoint(2, 2));
        // In a helper this leaves the helper, not the test function: the test is marked as failed
        // but runs on to its next check.
        QVERIFY(reached);
    }
};

// Builds a device with fixed names around the given ones. "Hall" (4 characters) and "Stage" (5)
// are what the length tests calculate with, so changing them shifts those limits. The class T and
// the product text are independent: a plain NetworkNode can carry any product.
template <typename T>
T *makeDevice(const QString &shortname, const QString &ip, const QString &product)
{
    auto *d = new T;
    d->setShortname(shortname);
    d->setLongname(QStringLiteral("Hall"));
    d->setLocation(QStringLiteral("Stage"));
    d->setIP(ip);
    d->setMAC(QStringLiteral("aa:") + ip.right(2));
    d->setProduct_type(product);
    d->setDevicetype(QStringLiteral("Art-Net <-> DMX device"));
    return d;
}

// Matches the complete text, including any shortcut mark in it. The result is null when no action
// has that text.
QAction *actionByText(const QList<QAction *> &actions, const QString &text)
{
    for (QAction *a : actions)
        if (a->text() == text)
            return a;
    return nullptr;
}

QStringList texts(const QList<QAction *> &actions)
{
    QStringList out;
    for (const QAction *a : actions)
        out.append(a->text());
    return out;
}

// Triggers "Eintrag hinzufügen" / path.
void triggerInsert(QMenu *menu, const QStringList &path)
{
    QMenu *at = actionByText(menu->actions(), QStringLiteral("Eintrag hinzufügen"))->menu();
    // Walks down through the submenus and leaves the last step to be triggered. {"Dravin
    // hinzufügen", "Dravin 3"} descends once and then triggers "Dravin 3"; {"Caldrix hinzufügen"}
    // skips the loop and is triggered directly. The path must hold at least one text.
    for (int i = 0; i + 1 < path.size(); ++i)
        at = actionByText(at->actions(), path.at(i))->menu();
    actionByText(at->actions(), path.last())->trigger();
}

} // namespace

// Each test builds its own Fixture, so devices, copies and log lines do not pass from one test to
// the next. Settings are stored outside the frame and would, which is why init() clears them.
class TestDeviceActions : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void nameEdit_data();
    void nameEdit();
    void nameEditLogsOnce_data();
    void nameEditLogsOnce();
    void twoEditsKeepOneCopy();
    void shortNameRoom();
    void keyboardRefusals_data();
    void keyboardRefusals();
    void deleteListAsks_data();
    void deleteListAsks();
    void placeholderRenameKeepsNumber();
    void writesByCodeChangeNothing();
    void compareModeKeepsLabelHidden();
    void otherMakersNodeAndTools();
    void offlineModels_data();
    void offlineModels();
    void placeholderNumbers();
    void placeholderColours();
    void compareModeWidensColumn();
    void identify_data();
    void identify();
    void identifyAcrossLanguageSwitchAndDelete();
    void commandsOnChildDoNothing();
    void resetAndRestartAsk_data();
    void resetAndRestartAsk();
    void contextMenuEntries_data();
    void contextMenuEntries();
    void refreshLongname_data();
    void refreshLongname();
    void timeSyncAsks();
};

// Qt Test calls this before each test function and again before each data row. Without it, the
// "comparemode" that some tests switch on would still be set for the rows and tests that follow.
void TestDeviceActions::init()
{
    QSettings().clear();
}

// Each row types one text into one cell and leaves the other two names as makeDevice set them. The
// outcomes are: stored, stored after a cut, refused with a warning box, and refused without one. A
// null `stored` stands for both kinds of refusal.
void TestDeviceActions::nameEdit_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("warning");
    QTest::addColumn<QString>("stored"); // in the copy; null: no copy made
    QTest::addColumn<QString>("treeAfter");

    // The device's long name "Hall" has 4 characters, its location "Stage" 5.
    QTest::newRow("short name of 17") << 1 << QString(17, u's') << false << QString(17, u's')
                                      << QString(17, u's') + " 127.0.9.1";
    // The edit takes what the field holds: the cell shows what it took.
    QTest::newRow("short name of 18 cut") << 1 << QString(18, u's') << false << QString(17, u's')
                                          << QString(17, u's') + " 127.0.9.1";
    // The limit of 61 counts the long name and the location together and includes the 61st
    // character: 56 + 5 is stored, while 57 + 5 = 62 in the next row brings the warning and
    // restores the cell.
    QTest::newRow("long name 56 + location 5 = 61") << 0 << QString(56, u'l') << false << QString(56, u'l')
                                                    << "Node 127.0.9.1";
    QTest::newRow("long name 57 + location 5 = 62") << 0 << QString(57, u'l') << true << QString()
                                                    << "Node 127.0.9.1";
    // The same limit reached from the other field: 57 + 4 = 61 passes and 58 + 4 = 62 does not.
    // Both directions are needed, since the sum has to be checked whichever of the two cells is
    // edited.
    QTest::newRow("location 57 + long name 4 = 61") << 2 << QString(57, u'o') << false << QString(57, u'o')
                                                    << "Node 127.0.9.1";
    QTest::newRow("location 58 + long name 4 = 62") << 2 << QString(58, u'o') << true << QString()
                                                    << "Node 127.0.9.1";
    // These four are refused without a box. The u with diaeresis and the degree sign exist in
    // Latin-1, the euro sign and the L with stroke do not, so together they show that the border
    // is ASCII and not Latin-1.
    QTest::newRow("u with diaeresis") << 2 << QStringLiteral("B\u00fchne") << false << QString() << "Node 127.0.9.1";
    QTest::newRow("degree sign") << 0 << QStringLiteral("20\u00b0") << false << QString() << "Node 127.0.9.1";
    QTest::newRow("euro sign") << 1 << QStringLiteral("N\u20ac") << false << QString() << "Node 127.0.9.1";
    QTest::newRow("L with stroke") << 2 << QStringLiteral("\u0141odz") << false << QString() << "Node 127.0.9.1";
    // Long name and location may not contain "#$", since the device separates the two with it. The
    // short name is not part of that pair, so the same text is stored there.
    QTest::newRow("separator in long name") << 0 << "a#$b" << false << QString() << "Node 127.0.9.1";
    QTest::newRow("separator in location") << 2 << "a#$b" << false << QString() << "Node 127.0.9.1";
    QTest::newRow("separator in short name kept") << 1 << "a#$b" << false << "a#$b" << "a#$b 127.0.9.1";
    // The stored text has both leading blanks and the trailing one: a commit must not trim.
    QTest::newRow("outer blanks kept") << 2 << "  Hall 2 " << false << "  Hall 2 " << "Node 127.0.9.1";
}

// An edit goes into a copy of the device, and the cell, the tree, the label and the log follow it.
// The test checks them together because a refused edit has to leave every one of them as it was.
void TestDeviceActions::nameEdit()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(bool, warning);
    QFETCH(QString, stored);
    QFETCH(QString, treeAfter);

    Fixture f;
    auto *device = makeDevice<Quennic>("Node", "127.0.9.1", "OemQuennic");
    f.ui.Device_tree->setCurrentItem(f.add(device));
    // Makes sure that the page shows this device before the edit; otherwise a restored cell could
    // not be told from one that was never filled.
    QCOMPARE(f.cell(0), QStringLiteral("Hall"));

    QVERIFY(f.edit(row, typed));

    QCOMPARE(f.boxes.size(), warning ? 1 : 0);
    if (warning) {
        QCOMPARE(f.boxes[0].title, QStringLiteral("Zu viele Zeichen"));
        QCOMPARE(f.boxes[0].text, QStringLiteral("Langname und Standort dürfen zusammen nur 61 Zeichen enthalten."));
        QCOMPARE(f.boxes[0].parent, &f.frame);
    }
    const EditableCopies::Entry *entry = f.entryOf(device);
    // Tests for null and not for empty: null is the mark for "no copy made".
    if (stored.isNull()) {
        // Restored, nothing pending.
        QVERIFY(!entry);
        QCOMPARE(f.cell(0), QStringLiteral("Hall"));
        QCOMPARE(f.cell(1), QStringLiteral("Node"));
        QCOMPARE(f.cell(2), QStringLiteral("Stage"));
        QVERIFY(f.ui.Changes_lbl->isHidden());
        QVERIFY(!A::namesChanged(f.frame));
        QCOMPARE(f.logLines(QStringLiteral("wurde angepasst.")), 0);
    } else {
        QVERIFY(entry);
        QCOMPARE(Fixture::copyName(*entry, row), stored);
        // The cell keeps what the edit took.
        QCOMPARE(f.cell(row), stored);
        // Names and settings are flagged separately in one entry, and a name edit must raise the
        // first flag alone.
        QVERIFY(entry->namesEdited);
        QVERIFY(!entry->settingsEdited);
        QVERIFY(A::namesChanged(f.frame));
        QVERIFY(!f.ui.Changes_lbl->isHidden());
        // The line names the device as it is listed. Even when the short name itself was edited,
        // "Node" appears here, while the tree already shows the new name.
        QCOMPARE(f.logLines(QStringLiteral("Node 127.0.9.1 wurde angepasst.")), 1);
    }
    // The listed device is never edited.
    QCOMPARE(device->getShortname(), QStringLiteral("Node"));
    QCOMPARE(device->getLongname(), QStringLiteral("Hall"));
    QCOMPARE(device->getLocation(), QStringLiteral("Stage"));
    QCOMPARE(f.itemTexts(), QStringList{treeAfter});
}

void TestDeviceActions::nameEditLogsOnce_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::newRow("long name") << 0 << "Saal";
    QTest::newRow("short name") << 1 << "Neu";
}

// One edit of a name cell writes one line, also where the page marks the
// edited cell (a device that answered: the copy's value in italics, the
// device's own in its tooltip) while the cell's editor still commits.
void TestDeviceActions::nameEditLogsOnce()
{
    QFETCH(int, row);
    QFETCH(QString, typed);
    Fixture f;
    QTreeWidgetItem *item = f.addAnswering(QStringLiteral("127.0.9.5"), "Sim5");
    QVERIFY(item);
    f.ui.Device_tree->setCurrentItem(item);
    // The log may hold lines from adding and selecting the device. They are cut off below, so the
    // comparison covers exactly what the edit wrote, and a second or unrelated line would fail it.
    const QStringList before = f.messages();

    QVERIFY(f.edit(row, typed));

    QCOMPARE(f.cell(row), typed);
    // Confirms that the cell really was marked. Without the mark the case under test, a change to
    // the cell while its editor commits, would not have occurred.
    QVERIFY(f.ui.BaseInfo_table->item(row, 1)->font().italic());
    QCOMPARE(f.messages().mid(before.size()), QStringList{QStringLiteral("Sim5 127.0.9.5 wurde angepasst.")});
}

// Typing into the short-name edit stops at what its field holds, counted in
// the bytes the name travels in; a longer name the device reported is shown
// whole, kept while untouched, and the user's own text must fit.
void TestDeviceActions::shortNameRoom()
{
    Fixture f;
    auto *device = makeDevice<Quennic>("Node", "127.0.9.1", "OemQuennic");
    // This name has 18 characters, one more than the field of 17 holds, so it lies just beyond
    // what a user could type.
    auto *reported = makeDevice<Quennic>("Eighteen-char-name", "127.0.9.2", "OemQuennic");
    QTreeWidgetItem *item = f.add(device);
    QTreeWidgetItem *longItem = f.add(reported);

    f.ui.Device_tree->setCurrentItem(item);
    QLineEdit *editor = f.openEditor(1);
    QVERIFY(editor);
    editor->selectAll();
    QString typed;
    // Goes through a to z again and again, so a lost or repeated key would show in the text. Of
    // the 240 letters the first 17 must remain, "abcdefghijklmnopq".
    for (int i = 0; i < 240; ++i)
        typed.append(QChar(u'a' + i % 26));
    QTest::keyClicks(editor, typed);
    QCOMPARE(editor->text(), typed.left(17));
    QCOMPARE(editor->text().toLatin1().size(), 17);
    QVERIFY(f.commit(1, editor));
    const EditableCopies::Entry *entry = f.entryOf(device);
    QVERIFY(entry);
    QCOMPARE(entry->copy->getShortname(), typed.left(17));
    QCOMPARE(f.cell(1), typed.left(17));

    f.ui.Device_tree->setCurrentItem(longItem);
    QCOMPARE(f.cell(1), QStringLiteral("Eighteen-char-name"));
    editor = f.openEditor(1);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("Eighteen-char-name"));
    // Moves the cursor to the end and drops the selection. With text selected, the first key would
    // replace it instead of adding to it.
    editor->end(false);
    QTest::keyClicks(editor, QStringLiteral("x"));
    QCOMPARE(editor->text(), QStringLiteral("Eighteen-char-name"));
    // Backspace leaves 17 characters. An "E" would make 18 again, but the result would not be the
    // name the device reported, so the key is refused.
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, QStringLiteral("E"));
    QCOMPARE(editor->text(), QStringLiteral("Eighteen-char-nam"));
    // The same length as the refused "E", yet accepted, because the text becomes the device's own
    // name again. The edit then ends where it began, and the commit makes no copy.
    QTest::keyClicks(editor, QStringLiteral("e"));
    QCOMPARE(editor->text(), QStringLiteral("Eighteen-char-name"));
    QVERIFY(f.commit(1, editor));
    // Untouched: no edit, nothing pending for it.
    QVERIFY(!f.entryOf(reported));
}

void TestDeviceActions::keyboardRefusals_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("own");   // the device's text in that row
    QTest::addColumn<QString>("keys");  // typed at the end; "\b" is Backspace
    QTest::addColumn<QString>("shown"); // the editor's text after the keys
    QTest::addColumn<QString>("tip");   // the editor's tool tip then
    QTest::addColumn<QString>("stored"); // the copy's value after the edit; null: nothing pending

    // Builds the tool tip for a refused character. The expected text includes the character
    // itself, so a tip left over from another key would not pass.
    const auto character = [](const QString &c) {
        return QStringLiteral("„%1“ kann ein Name nicht tragen: nur Zeichen ohne Umlaute, ß und Sonderzeichen wie € "
                              "(ASCII).")
            .arg(c);
    };
    const QString separator = QStringLiteral("„#$“ kann ein Name nicht tragen: das Gerät trennt damit Langname und "
                                             "Standort.");
    const QString seventeen = QStringLiteral("Das Feld hält höchstens 17 Zeichen.");
    // The device's long name is "Hall", its location "Stage".
    QTest::newRow("umlaut in the short name") << 1 << "Node" << QStringLiteral("\u00fc") << "Node"
                                              << character(QStringLiteral("\u00fc")) << QString();
    // The blank and the B are accepted before the umlaut is refused. What was typed up to then
    // remains and is stored: one refused key does not undo the edit.
    QTest::newRow("umlaut after accepted letters") << 2 << "Stage" << QStringLiteral(" B\u00fc") << "Stage B"
                                                   << character(QStringLiteral("\u00fc")) << "Stage B";
    QTest::newRow("euro sign in the long name") << 0 << "Node" << QStringLiteral("\u20ac") << "Hall"
                                                << character(QStringLiteral("\u20ac")) << QString();
    QTest::newRow("L with stroke in the location") << 2 << "Node" << QStringLiteral("\u0141") << "Stage"
                                                   << character(QStringLiteral("\u0141")) << QString();
    // "#" alone is allowed, and the "$" that would complete the separator is the key refused.
    // "Stage#" is therefore left in the editor and stored.
    QTest::newRow("separator in the location") << 2 << "Node" << "#$" << "Stage#" << separator << "Stage#";
    QTest::newRow("separator in the short name") << 1 << "Node" << "#$" << "Node#$" << "" << "Node#$";
    // "Node" and 14 letters would make 18 characters. The last letter, n, is refused, which leaves
    // 4 + 13 = 17.
    QTest::newRow("the 18th character") << 1 << "Node" << "abcdefghijklmn" << "Nodeabcdefghijklm" << seventeen
                                        << "Nodeabcdefghijklm";
    // An umlaut the device reported in its name goes back as it came.
    QTest::newRow("the device's own umlaut") << 1 << QStringLiteral("Br\u00fccke") << "2"
                                             << QStringLiteral("Br\u00fccke2") << "" << QStringLiteral("Br\u00fccke2");
    // A name the device reported longer than the field is shortened key by
    // key; while it is too long, no key adds to it.
    QTest::newRow("over-long name shortened") << 1 << "Twenty-char-name-xyz" << "\b\b\b" << "Twenty-char-name-"
                                              << "" << "Twenty-char-name-";
    // Backspace takes the reported name from 20 to 19 characters, and "a" is refused because 19 is
    // still above 17. The editor shows the 19, but the commit stores the first 17,
    // "Twenty-char-name-". An edited name has to fit even though the untouched one did not.
    QTest::newRow("over-long name grows not") << 1 << "Twenty-char-name-xyz" << "\ba" << "Twenty-char-name-xy"
                                              << seventeen << "Twenty-char-name-";
}

// What a name cannot carry is refused at the key, and the editor's tool tip
// says why; nothing of it reaches the copy.
void TestDeviceActions::keyboardRefusals()
{
    QFETCH(int, row);
    QFETCH(QString, own);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, tip);
    QFETCH(QString, stored);

    Fixture f;
    // The text in `own` reaches the device for row 1 alone. In rows 0 and 2 the editor opens with
    // "Hall" and "Stage", whatever `own` says.
    auto *device = makeDevice<Quennic>(row == 1 ? own : QStringLiteral("Node"), "127.0.9.1", "OemQuennic");
    f.ui.Device_tree->setCurrentItem(f.add(device));
    QLineEdit *editor = f.openEditor(row);
    QVERIFY(editor);
    editor->end(false);
    // Sends the keys one at a time, so each is judged against the text the earlier ones left. "\b"
    // stands for a key that has no text and is sent as Backspace.
    for (const QChar key : keys) {
        if (key == u'\b')
            QTest::keyClick(editor, Qt::Key_Backspace);
        else
            typeKeys(editor, QString(key));
    }
    // Text and tool tip are read before the commit, because the editor is gone after it.
    QCOMPARE(editor->text(), shown);
    QCOMPARE(editor->toolTip(), tip);
    QVERIFY(f.commit(row, editor));

    const EditableCopies::Entry *entry = f.entryOf(device);
    if (stored.isNull()) {
        QVERIFY(!entry);
        QVERIFY(f.ui.Changes_lbl->isHidden());
        QCOMPARE(f.logLines(QStringLiteral("wurde angepasst.")), 0);
    } else {
        QVERIFY(entry);
        QCOMPARE(Fixture::copyName(*entry, row), stored);
        QVERIFY(!f.ui.Changes_lbl->isHidden());
    }
    // Nothing left the window.
    QVERIFY(f.link.sent.isEmpty());
}

void TestDeviceActions::deleteListAsks_data()
{
    QTest::addColumn<bool>("placeholder");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("setBack"); // the edit typed back to the device's name
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("box"); // empty: none
    QTest::addColumn<bool>("cleared");

    // The closing line of the question. Above it stands one line with a count for each reason that
    // applies, the entries added by hand before the unsent changes; with no reason there is no
    // question at all.
    const QString ask = QStringLiteral("Sollen trotzdem alle Einträge gelöscht werden?");
    QTest::newRow("discovered only") << false << false << false << "Ja" << "" << true;
    QTest::newRow("a placeholder, kept") << true << false << false << "Nein"
                                         << "Von Hand hinzugefügte Einträge: 1\n" + ask << false;
    QTest::newRow("a placeholder, deleted") << true << false << false << "Ja"
                                            << "Von Hand hinzugefügte Einträge: 1\n" + ask << true;
    QTest::newRow("an unsent name, kept") << false << true << false << "Nein"
                                          << "Einträge mit nicht gesendeten Änderungen: 1\n" + ask << false;
    QTest::newRow("both, deleted") << true << true << false << "Ja"
                                   << "Von Hand hinzugefügte Einträge: 1\nEinträge mit nicht gesendeten "
                                      "Änderungen: 1\n" + ask
                                   << true;
    // An edit made and undone leaves nothing unsent: no question.
    QTest::newRow("a name edited and set back") << false << true << true << "Nein" << "" << true;
    // The edit was typed back, so the placeholder is the one reason left. The question must not
    // count the edit as well.
    QTest::newRow("a name set back beside a placeholder") << true << true << true << "Nein"
                                                          << "Von Hand hinzugefügte Einträge: 1\n" + ask << false;
}

// "Geräteliste löschen" asks before it removes what discovery would not
// bring back: entries the user added and changes not sent.
void TestDeviceActions::deleteListAsks()
{
    QFETCH(bool, placeholder);
    QFETCH(bool, edited);
    QFETCH(bool, setBack);
    QFETCH(QString, answer);
    QFETCH(QString, box);
    QFETCH(bool, cleared);

    Fixture f;
    auto *device = makeDevice<Quennic>("Node", "127.0.9.1", "OemQuennic");
    f.ui.Device_tree->setCurrentItem(f.add(device));
    // The edits come before the placeholder is inserted, while the discovered device is the
    // current item. Setting back is a second edit that types the device's own name.
    if (edited)
        QVERIFY(f.edit(1, QStringLiteral("Renamed")));
    if (setBack)
        QVERIFY(f.edit(1, QStringLiteral("Node")));
    if (placeholder)
        f.frame.insertQN(0);
    const QStringList before = f.listedIPs();
    f.answer = answer;
    f.ui.actionDeleteList->trigger();
    if (box.isEmpty()) {
        QVERIFY(f.boxes.isEmpty());
    } else {
        QCOMPARE(f.boxes.size(), 1);
        QCOMPARE(f.boxes[0].title, QStringLiteral("Geräteliste löschen"));
        // The complete text is compared, so a missing reason, a wrong count and an additional line
        // would all fail here.
        QCOMPARE(f.boxes[0].text, box);
        // Return keeps the list.
        QCOMPARE(f.boxes[0].defaultButton, QStringLiteral("Nein"));
    }
    QCOMPARE(f.listedIPs(), cleared ? QStringList() : before);
    QCOMPARE(f.logLines(QStringLiteral("Aktuelle Geräteliste gelöscht.")), cleared ? 1 : 0);
    // A copy stays in the store even when its edit was typed back: with a placeholder beside it
    // and "Nein" as the answer, the store is still not empty. Whether a copy exists is therefore a
    // different matter from whether something is unsent.
    QCOMPARE(A::editableCopies(f.frame).isEmpty(), cleared || !edited);
}

// The second edit has to find the copy made by the first. A fresh copy of the listed device would
// hold "Dim2" but lose "Front of house".
void TestDeviceActions::twoEditsKeepOneCopy()
{
    Fixture f;
    auto *device = makeDevice<Dravin>("Dim", "127.0.9.2", "OemQuvDravin");
    f.add(makeDevice<Quennic>("Other", "127.0.9.3", "OemQuennic"));
    f.ui.Device_tree->setCurrentItem(f.add(device));
    QVERIFY(f.edit(0, QStringLiteral("Front of house")));
    QVERIFY(f.edit(1, QStringLiteral("Dim2")));
    QCOMPARE(A::editableCopies(f.frame).size(), 1);
    const EditableCopies::Entry *entry = f.entryOf(device);
    QVERIFY(entry);
    QCOMPARE(entry->copy->getLongname(), QStringLiteral("Front of house"));
    QCOMPARE(entry->copy->getShortname(), QStringLiteral("Dim2"));
    // The copy has the device's own class.
    QVERIFY(qobject_cast<Dravin *>(entry->copy.get()));
    // The label uses the copy's short name, the edited one, unlike the log line, which names the
    // device as listed.
    QCOMPARE(f.ui.Changes_lbl->text(), QStringLiteral("Änderungen vorgemerkt für Dim2 127.0.9.2"));
    // A third edit restores from the copy, not from the listed device.
    QVERIFY(f.edit(2, QStringLiteral("\u00fc")));
    // "Stage" alone would not show the source, since the copy and the listed device agree on the
    // location. The long name in the next check does: restored from the listed device, it would
    // read "Hall".
    QCOMPARE(f.cell(2), QStringLiteral("Stage"));
    QCOMPARE(f.cell(0), QStringLiteral("Front of house"));
}

// The number is part of the placeholder's address, not of its name. The models share one count, so
// two Quennic entries put the Caldrix at 3, and renaming it must change the part before "Added
// Device3" and nothing else.
void TestDeviceActions::placeholderRenameKeepsNumber()
{
    Fixture f;
    f.frame.insertQN(0);
    f.frame.insertQN(0);
    f.frame.insertCX();
    QTreeWidgetItem *third = f.item(QStringLiteral("Caldrix Added Device3"));
    QVERIFY(third);
    f.ui.Device_tree->setCurrentItem(third);
    QVERIFY(f.edit(1, QStringLiteral("Buffer A")));
    QCOMPARE(third->text(0), QStringLiteral("Buffer A Added Device3"));
    QCOMPARE(f.entryOf(f.listed(QStringLiteral("Added Device3")))->copy->getShortname(), QStringLiteral("Buffer A"));
    // The other placeholders keep their names.
    QVERIFY(f.item(QStringLiteral("Quennic Added Device1")));
    QVERIFY(f.item(QStringLiteral("Quennic Added Device2")));
}

void TestDeviceActions::writesByCodeChangeNothing()
{
    Fixture f;
    auto *device = makeDevice<Quennic>("Node", "127.0.9.1", "OemQuennic");
    f.ui.Device_tree->setCurrentItem(f.add(device));
    // Writes into the items without an editor, as the page does when it fills the table. Treated
    // as user edits, these writes would create a copy each time a device is shown.
    f.ui.BaseInfo_table->item(1, 1)->setText(QStringLiteral("ByCode"));
    // 70 characters beside a location of 5 make 75, well over 61, and still no warning may appear,
    // because the limit belongs to the user's edit.
    f.ui.BaseInfo_table->item(0, 1)->setText(QString(70, u'x'));
    QVERIFY(A::editableCopies(f.frame).isEmpty());
    QVERIFY(f.boxes.isEmpty());
    QCOMPARE(f.itemTexts(), QStringList{"Node 127.0.9.1"});
}

void TestDeviceActions::compareModeKeepsLabelHidden()
{
    // Set before the Fixture is built, so the frame has compare mode from its start.
    QSettings().setValue(QStringLiteral("comparemode"), true);
    Fixture f;
    auto *device = makeDevice<Quennic>("Node", "127.0.9.1", "OemQuennic");
    f.ui.Device_tree->setCurrentItem(f.add(device));
    QVERIFY(f.edit(2, QStringLiteral("Balcony")));
    // In compare mode the label and the button are hidden although a change is pending. A hidden
    // label therefore does not show that there is nothing to send.
    QVERIFY(A::namesChanged(f.frame));
    QVERIFY(f.ui.Changes_lbl->isHidden());
    QVERIFY(f.ui.Update_btn->isHidden());
    QCOMPARE(f.entryOf(device)->copy->getLocation(), QStringLiteral("Balcony"));
}

void TestDeviceActions::otherMakersNodeAndTools()
{
    Fixture f;
    // A plain NetworkNode with an empty product text. Name edits must work for a node that belongs
    // to none of the known product classes.
    auto *node = makeDevice<NetworkNode>("Foreign", "127.0.9.4", "");
    auto *tool = makeDevice<Device>("Console", "127.0.9.5", "");
    tool->setDevicetype(QStringLiteral("Configuration or diagnostic tool"));
    QTreeWidgetItem *nodeItem = f.add(node);
    QTreeWidgetItem *toolItem = f.add(tool);

    f.ui.Device_tree->setCurrentItem(nodeItem);
    QVERIFY(f.edit(1, QStringLiteral("Renamed")));
    QVERIFY(f.entryOf(node));
    QCOMPARE(f.entryOf(node)->copy->getShortname(), QStringLiteral("Renamed"));
    QCOMPARE(nodeItem->text(0), QStringLiteral("Renamed 127.0.9.4"));

    f.ui.Device_tree->setCurrentItem(toolItem);
    // Both ways are accepted: the cell may refuse to open an editor, or it may open one whose text
    // is dropped. What counts is that the tool gets no copy and keeps its name in the tree.
    if (f.edit(1, QStringLiteral("Mine"))) {
        QVERIFY(!f.entryOf(tool));
        QCOMPARE(toolItem->text(0), QStringLiteral("Console 127.0.9.5"));
    }
    QCOMPARE(A::editableCopies(f.frame).size(), 1);
}

void TestDeviceActions::offlineModels_data()
{
    QTest::addColumn<bool>("fromContextMenu");
    QTest::addColumn<QString>("action");  // menu action name
    QTest::addColumn<QStringList>("path"); // in "Eintrag hinzufügen"
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("shortname");
    QTest::addColumn<QString>("cpuBoard"); // empty: the class default
    QTest::addColumn<QString>("revision"); // also the board version when cpuBoard is set
    QTest::addColumn<QString>("software"); // empty: the class default
    QTest::addColumn<QString>("child");

    struct Row
    {
        const char *action;
        QStringList path;
        const char *cls, *product, *shortname, *board, *revision, *software, *child;
    };
    const QString port = QStringLiteral("Portkonfiguration");
    // Empty texts mean that the model leaves the value at its class default. The last field
    // selects the entry below the device: P for the port configuration, anything else for the
    // buffer configuration.
    const Row rows[] = {
        {"actionQuennic_1", {"Quennic hinzufügen", "Quennic 1"}, "Quennic", "OemQuennic", "Quennic", "", "", "", "P"},
        {"actionQuennic_2", {"Quennic hinzufügen", "Quennic 2"}, "Quennic", "OemQuennic", "Quennic2", "QUV-7104", "13", "", "P"},
        {"actionQuennicPSU_1", {"QuennicPSU hinzufügen", "QuennicPSU 1"}, "QuennicPSU", "OemQuennicPsu", "QuennicPSU", "", "", "", "P"},
        {"actionQuennicPSU_2", {"QuennicPSU hinzufügen", "QuennicPSU 2"}, "QuennicPSU", "OemQuennicPsu", "QuennicPSU2", "QUV-7104", "13", "", "P"},
        {"actionDravin_2", {"Dravin hinzufügen", "Dravin 2"}, "Dravin", "OemQuvDravin", "DravinCPU", "", "21", "", "P"},
        {"actionDravin_3", {"Dravin hinzufügen", "Dravin 3"}, "Dravin", "OemQuvDravin", "DravinCPU", "QUV-7104", "22", "", "P"},
        {"actionDravin_WM", {"Dravin hinzufügen", "Dravin WM"}, "Dravin", "OemQuvDravin", "DravinCPU WM", "QUV-7104", "25", "", "P"},
        {"actionBrontel_1", {"Brontel hinzufügen", "Brontel 1"}, "Brontel", "OemQuvBrontel", "Brontel", "", "", "Brontel v3.38", "P"},
        {"actionBrontel_2", {"Brontel hinzufügen", "Brontel 2"}, "Brontel", "OemQuvBrontel", "Brontel2", "", "", "Brontel2 v2.04", "P"},
        {"actionQuennicRM", {"QuennicRM hinzufügen"}, "QuennicRM", "OemZunTrelvonet", "QuennicRM", "", "", "", "P"},
        {"actionCaldrix", {"Caldrix hinzufügen"}, "Caldrix", "OemQuvCaldrix", "Caldrix", "", "", "", "B"},
    };
    // The eleven models run twice, once from the frame's menu and once from the context menu,
    // which makes 22 rows. Both ways have to produce the same device.
    for (bool context : {false, true}) {
        for (const Row &r : rows) {
            QTest::addRow("%s %s", context ? "context" : "menu", r.action)
                << context << QString::fromLatin1(r.action) << r.path << QString::fromLatin1(r.cls)
                << QString::fromLatin1(r.product) << QString::fromLatin1(r.shortname) << QString::fromLatin1(r.board)
                << QString::fromLatin1(r.revision) << QString::fromLatin1(r.software)
                << (r.child[0] == 'P' ? port : QStringLiteral("Pufferkonfiguration"));
        }
    }
}

void TestDeviceActions::offlineModels()
{
    QFETCH(bool, fromContextMenu);
    QFETCH(QString, action);
    QFETCH(QStringList, path);
    QFETCH(QString, className);
    QFETCH(QString, product);
    QFETCH(QString, shortname);
    QFETCH(QString, cpuBoard);
    QFETCH(QString, revision);
    QFETCH(QString, software);
    QFETCH(QString, child);

    Fixture f;
    // Looked up by object name, and checked in the context-menu rows too, although those trigger
    // the entry by its visible text.
    QAction *menuAction = f.frame.findChild<QAction *>(action);
    QVERIFY(menuAction);
    QVERIFY(menuAction->isEnabled());
    if (fromContextMenu)
        f.contextMenu([&](QMenu *menu) { triggerInsert(menu, path); });
    else
        menuAction->trigger();

    // The frame is new, so the first placeholder gets number 1 whichever model it is.
    Device *d = f.listed(QStringLiteral("Added Device1"));
    QVERIFY(d);
    // Compares the exact class. A qobject_cast would also accept a class derived from the expected
    // one.
    QCOMPARE(QString::fromLatin1(d->metaObject()->className()), className);
    QCOMPARE(d->getProduct_type(), product);
    QCOMPARE(d->getShortname(), shortname);
    QCOMPARE(d->getDevicetype(), QStringLiteral("Art-Net <-> DMX device"));
    const auto *node = qobject_cast<NetworkNode *>(d);
    QVERIFY(node);
    // A fresh DeviceInfo supplies the expected value wherever the row leaves a field empty, so the
    // test does not repeat the defaults.
    const DeviceInfo defaults;
    const DeviceInfo info = node->getDeviceInfo();
    QCOMPARE(info.getCPUboard(), cpuBoard.isEmpty() ? defaults.getCPUboard() : cpuBoard);
    // The board version is tied to a given board. "Dravin 2" has revision 21 and no board, so for
    // it the device's revision is checked and the board version is not.
    if (!cpuBoard.isEmpty())
        QCOMPARE(info.getBoard_vers(), revision);
    if (!revision.isEmpty())
        QCOMPARE(d->getRevision(), revision);
    QCOMPARE(info.getSoftware_ver(), software.isEmpty() ? defaults.getSoftware_ver() : software);

    QTreeWidgetItem *item = f.item(shortname + QStringLiteral(" Added Device1"));
    QVERIFY(item);
    QCOMPARE(item->childCount(), 1);
    QCOMPARE(item->child(0)->text(0), child);
    // Goes the way the frame does, from a tree item to the key of the listed device, and shows
    // that the new item leads back to its entry.
    QCOMPARE(DeviceTree::listedKey(A::deviceList(f.frame).lock(), item).ip, QStringLiteral("Added Device1"));
    QCOMPARE(f.logLines(QStringLiteral("Geräteeintrag hinzugefügt: ") + shortname), 1);
    QCOMPARE(A::placeholderCount(f.frame), 1);
    // The next refresh lists it: nothing was found on the network.
    f.frame.performRefresh();
    // The refresh must not report the placeholder as found on the network, and the line about
    // adding it must still stand there once, not twice.
    QCOMPARE(f.logLines(QStringLiteral("Gerät gefunden")), 0);
    QCOMPARE(f.logLines(QStringLiteral("Geräteeintrag hinzugefügt: ") + shortname), 1);
    // No copy until the first edit; the selection stays.
    QVERIFY(A::editableCopies(f.frame).isEmpty());
    QVERIFY(!f.ui.Device_tree->currentItem());
}

void TestDeviceActions::placeholderNumbers()
{
    Fixture f;
    f.frame.insertQN(0);
    f.frame.insertRM();
    // Different models draw from the same count.
    QCOMPARE(f.listedIPs(), (QStringList{"Added Device1", "Added Device2"}));

    // Deleting the list starts again at 1.
    f.ui.actionDeleteList->trigger();
    f.frame.insertCX();
    QCOMPARE(f.listedIPs(), QStringList{"Added Device1"});
    // The second Caldrix gets number 2, so that removing number 1 below leaves a gap with an entry
    // after it.
    f.frame.insertCX();

    // A removal does not give its number out again.
    f.ui.Device_tree->setCurrentItem(f.item(QStringLiteral("Caldrix Added Device1")));
    // Removes the current entry. The next placeholder becomes 3 and not 1, so the gap is not
    // filled.
    f.frame.removeEntry();
    QCOMPARE(f.listedIPs(), QStringList{"Added Device2"});
    f.frame.insertBL(0);
    QCOMPARE(f.listedIPs(), (QStringList{"Added Device2", "Added Device3"}));
    f.ui.Device_tree->setCurrentItem(f.item(QStringLiteral("Brontel Added Device3")));
    f.frame.removeEntry();
    // Now the highest number, 3, was the one removed, and the next is 4. Taking the highest listed
    // number plus one would have given 3 again.
    f.frame.insertBL(1);
    QCOMPARE(f.listedIPs(), (QStringList{"Added Device2", "Added Device4"}));

    // Numbers a loaded list already uses are skipped.
    f.ui.actionDeleteList->trigger();
    f.add(makeDevice<Quennic>("Loaded", "Added Device1", "OemQuennic"));
    f.add(makeDevice<Quennic>("Loaded", "Added Device2", "OemQuennic"));
    // Clearing the list put the count back, and the two entries above came in without it. The
    // count has to step over 1 and 2 and hand out 3.
    f.frame.insertQN(1);
    QCOMPARE(f.listedIPs(), (QStringList{"Added Device1", "Added Device2", "Added Device3"}));
    // The two entries listed by hand count as well: their addresses make them placeholders, not
    // the way they were added.
    QCOMPARE(A::placeholderCount(f.frame), 3);
}

void TestDeviceActions::placeholderColours()
{
    Fixture f;
    const QColor dark(9, 215, 81);
    const QColor light(5, 120, 45);
    // Writes the frame's flag directly. The items already in the tree keep their colour until the
    // next insertion.
    A::darkMode(f.frame) = true;
    f.frame.insertQN(0);
    f.frame.insertDV(2);
    auto *discovered = makeDevice<Quennic>("Real", "127.0.9.9", "OemQuennic");
    QTreeWidgetItem *realItem = f.add(discovered);
    for (const QString &text : {QStringLiteral("Quennic Added Device1"), QStringLiteral("DravinCPU WM Added Device2")})
        QCOMPARE(f.item(text)->foreground(0).color(), dark);

    // A placeholder renamed by the user is still found by its identity.
    f.item(QStringLiteral("Quennic Added Device1"))->setText(0, QStringLiteral("Renamed Added Device1"));
    A::darkMode(f.frame) = false;
    // Inserting one placeholder in light mode must recolour the earlier ones too, which the loop
    // below checks, including the one whose text was changed.
    f.frame.insertBL(0);
    // Icons cannot be compared directly, so both are rendered at 16 by 16 and compared as images.
    // The null check comes first, because a picture that failed to load would make the comparison
    // worthless.
    const QImage blue = QIcon(QStringLiteral(":/image/blue.png")).pixmap(16, 16).toImage();
    QVERIFY(!blue.isNull());
    for (const QString &text : {QStringLiteral("Renamed Added Device1"), QStringLiteral("DravinCPU WM Added Device2"),
                                QStringLiteral("Brontel Added Device3")}) {
        QTreeWidgetItem *item = f.item(text);
        QVERIFY2(item, qPrintable(text));
        QCOMPARE(item->foreground(0).color(), light);
        QCOMPARE(item->icon(0).pixmap(16, 16).toImage(), blue);
    }
    // An entry that is not a placeholder must stay out of the recolouring.
    QVERIFY(realItem->foreground(0).color() != light);
}

void TestDeviceActions::compareModeWidensColumn()
{
    QSettings().setValue(QStringLiteral("comparemode"), true);
    Fixture f;
    // Narrower than any name, so a width above 5 after the insertion can only come from the frame
    // widening the column.
    f.ui.Device_tree->setColumnWidth(0, 5);
    f.frame.insertDV(2);
    const int widened = f.ui.Device_tree->columnWidth(0);
    QVERIFY(widened > 5);
    // What the tree itself gives for its contents.
    f.ui.Device_tree->setColumnWidth(0, 5);
    // Starts from 5 again and lets the tree measure its contents. The width the frame chose has to
    // equal that measure, so the test contains no pixel count that depends on the font.
    f.ui.Device_tree->resizeColumnToContents(0);
    QCOMPARE(widened, f.ui.Device_tree->columnWidth(0));
}

// While an identify runs, widgets are locked, and stopping it has to bring back the earlier state,
// not simply enable them. The rows put single widgets into a disabled state first. The cues button
// is locked only if it is visible.
void TestDeviceActions::identify_data()
{
    QTest::addColumn<bool>("cuesVisible");
    QTest::addColumn<bool>("cuesEnabled");
    QTest::addColumn<QStringList>("disabledBefore");
    QTest::addColumn<bool>("cuesAfter");

    QTest::newRow("all enabled, cues enabled") << true << true << QStringList{} << true;
    QTest::newRow("cues disabled stays disabled") << true << false << QStringList{} << false;
    QTest::newRow("disabled widgets stay disabled")
        << true << true << QStringList{"Default_btn", "sort_cb"} << true;
    QTest::newRow("cues hidden untouched") << false << true << QStringList{"devtype_cb"} << true;
}

void TestDeviceActions::identify()
{
    QFETCH(bool, cuesVisible);
    QFETCH(bool, cuesEnabled);
    QFETCH(QStringList, disabledBefore);
    QFETCH(bool, cuesAfter);

    Fixture f;
    f.frame.insertBL(0);
    f.ui.Device_tree->setCurrentItem(f.item(QStringLiteral("Brontel Added Device1")));
    // The widgets locked for the time of an identify. The Ident button is not among them, since it
    // is also the stop button.
    QWidget *seven[] = {f.ui.Properties_btn, f.ui.Device_tree, f.ui.Default_btn, f.ui.Reset_btn,
                        f.ui.devlocation_cb, f.ui.devtype_cb, f.ui.sort_cb};
    for (const QString &name : disabledBefore)
        f.frame.findChild<QWidget *>(name)->setEnabled(false);
    // Taken after the row's widgets have been disabled, so it holds the state at the moment of the
    // click.
    QHash<QWidget *, bool> before;
    for (QWidget *w : seven)
        before.insert(w, w->isEnabled());
    f.ui.Cues_btn->setVisible(cuesVisible);
    f.ui.Cues_btn->setEnabled(cuesEnabled);

    QTest::mouseClick(f.ui.Ident_btn, Qt::LeftButton);
    QVERIFY(A::identifyRunning(f.frame));
    QCOMPARE(f.ui.Ident_btn->text(), QStringLiteral("Stop"));
    QCOMPARE(f.ui.Ident_btn->styleSheet(), QStringLiteral("background-color: #da5858;"));
    for (QWidget *w : seven)
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // A visible cues button is locked like the others; a hidden one keeps the state it had.
    QCOMPARE(f.ui.Cues_btn->isEnabled(), cuesVisible ? false : cuesEnabled);
    QCOMPARE(f.logLines(QStringLiteral("Identifizieren gestartet für Brontel (Added Device1)")), 1);

    QTest::mouseClick(f.ui.Ident_btn, Qt::LeftButton);
    QVERIFY(!A::identifyRunning(f.frame));
    QCOMPARE(f.ui.Ident_btn->text(), QStringLiteral("Ident"));
    QVERIFY(f.ui.Ident_btn->styleSheet().isEmpty());
    // Each widget is compared with its own earlier state. Enabling all of them on stop would fail
    // for the row that starts with Default_btn and sort_cb disabled.
    for (QWidget *w : seven)
        QCOMPARE(w->isEnabled(), before.value(w));
    QCOMPARE(f.ui.Cues_btn->isEnabled(), cuesAfter);
    QCOMPARE(f.logLines(QStringLiteral("Identifizieren beendet für Brontel (Added Device1)")), 1);
}

void TestDeviceActions::identifyAcrossLanguageSwitchAndDelete()
{
    Fixture f;
    f.frame.insertQN(0);
    QTreeWidgetItem *item = f.item(QStringLiteral("Quennic Added Device1"));
    f.ui.Device_tree->setCurrentItem(item);
    f.ui.Ident_btn->click();
    QVERIFY(A::identifyRunning(f.frame));

    // The form's retranslation rewrites the button; the state survives.
    f.ui.retranslateUi(&f.frame);
    // Needed after retranslateUi, which sets the button to the text of the form. This call puts
    // "Stop" back from the running state, so the two have to come in this order.
    f.frame.retranslateDynamicTexts();
    QCOMPARE(f.ui.Ident_btn->text(), QStringLiteral("Stop"));

    // Delete while the tree is locked keeps the entry.
    const QList<QAction *> actions = f.frame.actions();
    // The delete shortcut is an action of the frame, found by its object name, so it can be
    // triggered although the tree is disabled.
    QAction *remove = nullptr;
    for (QAction *a : actions)
        if (a->objectName() == QLatin1String("shortcutRemoveEntry"))
            remove = a;
    QVERIFY(remove);
    // The entry is selected explicitly, so that the running identify is the reason it stays and
    // not an empty selection.
    item->setSelected(true);
    remove->trigger();
    QCOMPARE(f.listedIPs(), QStringList{"Added Device1"});
    QVERIFY(f.item(QStringLiteral("Quennic Added Device1")));

    // The device renamed meanwhile: the stop still ends the identify.
    item->setText(0, QStringLiteral("Other Added Device1"));
    f.ui.Ident_btn->click();
    QVERIFY(!A::identifyRunning(f.frame));
    QCOMPARE(f.ui.Ident_btn->text(), QStringLiteral("Ident"));
    QVERIFY(f.ui.Device_tree->isEnabled());
    // Started and ended name the same device: the message does not take the text of the tree item,
    // which was changed in between.
    QCOMPARE(f.logLines(QStringLiteral("Identifizieren beendet für Quennic (Added Device1)")), 1);

    // The list deleted from the menu while an identify runs: the stop still
    // ends it and gives the widgets back, but the page shows no device, so
    // its commands stay off.
    f.frame.insertQN(0);
    // The first entry is still listed, so this one has number 2. Deleting the list below asks
    // because of the placeholders, and the fixture answers "Ja".
    f.ui.Device_tree->setCurrentItem(f.item(QStringLiteral("Quennic Added Device2")));
    f.ui.Ident_btn->click();
    QVERIFY(A::identifyRunning(f.frame));
    f.ui.actionDeleteList->trigger();
    QVERIFY(f.listedIPs().isEmpty());
    // The list is empty, but the button has to stay usable as long as the identify runs, since it
    // is the way to stop it.
    QVERIFY(f.ui.Ident_btn->isEnabled());
    f.ui.Ident_btn->click();
    QVERIFY(!A::identifyRunning(f.frame));
    for (QWidget *w : std::initializer_list<QWidget *>{f.ui.Device_tree, f.ui.devlocation_cb, f.ui.devtype_cb,
                                                       f.ui.sort_cb})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    for (QWidget *w : std::initializer_list<QWidget *>{f.ui.Ident_btn, f.ui.Properties_btn, f.ui.Default_btn,
                                                       f.ui.Reset_btn})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // The device is no longer listed when the stop comes, yet the message still carries its name
    // and address.
    QCOMPARE(f.logLines(QStringLiteral("Identifizieren beendet für Quennic (Added Device2)")), 1);
}

// The three commands work on a device entry, not on the port entry below it. The time
// synchronisation and the long-name refresh differ: they also accept a child and use the device
// above it.
void TestDeviceActions::commandsOnChildDoNothing()
{
    Fixture f;
    f.frame.insertQN(0);
    QTreeWidgetItem *item = f.item(QStringLiteral("Quennic Added Device1"));
    f.ui.Device_tree->setCurrentItem(item->child(0));
    f.ui.Ident_btn->click();
    f.ui.Default_btn->click();
    f.ui.Reset_btn->click();
    QVERIFY(!A::identifyRunning(f.frame));
    QCOMPARE(f.ui.Ident_btn->text(), QStringLiteral("Ident"));
    QVERIFY(f.boxes.isEmpty());
    // The fragment covers the started and the ended message at once.
    QCOMPARE(f.logLines(QStringLiteral("Identifizieren")), 0);
}

// An empty answer closes the box without pressing a button. That has to count as a no, the same as
// "Nein".
void TestDeviceActions::resetAndRestartAsk_data()
{
    QTest::addColumn<bool>("factoryReset");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("done");

    QTest::newRow("reset yes") << true << "Ja" << true;
    QTest::newRow("reset no") << true << "Nein" << false;
    QTest::newRow("reset closed") << true << "" << false;
    QTest::newRow("restart yes") << false << "Ja" << true;
    QTest::newRow("restart no") << false << "Nein" << false;
    QTest::newRow("restart closed") << false << "" << false;
}

void TestDeviceActions::resetAndRestartAsk()
{
    QFETCH(bool, factoryReset);
    QFETCH(QString, answer);
    QFETCH(bool, done);

    Fixture f;
    f.answer = answer;
    // A name that looks like markup stays text.
    f.ui.Device_tree->setCurrentItem(f.add(makeDevice<Quennic>("<b>X</b>", "Added Device7", "OemQuennic")));
    (factoryReset ? f.ui.Default_btn : f.ui.Reset_btn)->click();

    QCOMPARE(f.boxes.size(), 1);
    const Box &box = f.boxes.first();
    QCOMPARE(box.parent, &f.frame);
    // With automatic detection, a name such as "<b>X</b>" could be rendered as bold text, and the
    // user would not see which device is meant.
    QCOMPARE(box.format, Qt::PlainText);
    // Return does not reset or restart the device.
    QCOMPARE(box.defaultButton, QStringLiteral("Nein"));
    QCOMPARE(box.title, factoryReset ? QStringLiteral("Gerät auf Werkseinstellungen zurücksetzen")
                                     : QStringLiteral("Gerät neu starten"));
    QCOMPARE(box.text, factoryReset
                           ? QStringLiteral("Soll das Gerät <b>X</b> (Added Device7) wirklich auf Werkseinstellungen "
                                            "zurückgesetzt werden?")
                           : QStringLiteral("Soll das Gerät <b>X</b> (Added Device7) jetzt neu gestartet werden?"));
    // The log line is written when the command is carried out, so its count shows whether the
    // answer was followed.
    const QString line = factoryReset
                             ? QStringLiteral("Gerät <b>X</b> auf Werkseinstellungen zurückgesetzt. (Added Device7)")
                             : QStringLiteral("Gerät <b>X</b> neu gestartet. (Added Device7)");
    QCOMPARE(f.logLines(line), done ? 1 : 0);
}

void TestDeviceActions::contextMenuEntries_data()
{
    QTest::addColumn<QString>("select"); // "", "item", "child"
    QTest::addColumn<QString>("product");
    QTest::addColumn<QStringList>("entries");

    // The expected menus build on one another: adding is there without a selection, an entry
    // brings removal and the long-name refresh, and certain products bring the time
    // synchronisation as well.
    const QString add = QStringLiteral("Eintrag hinzufügen");
    const QStringList two{add, QStringLiteral("Eintrag entfernen"), QStringLiteral("Langname aktualisieren")};
    const QStringList three = two + QStringList{QStringLiteral("Systemzeit synchronisieren")};
    QTest::newRow("nothing selected") << "" << "OemQuvBrontel" << QStringList{add};
    QTest::newRow("node") << "item" << "OemQuennic" << two;
    QTest::newRow("dimmer") << "item" << "OemQuvDravin" << two;
    QTest::newRow("other maker") << "item" << "" << two;
    QTest::newRow("gateway") << "item" << "OemQuvBrontel" << three;
    QTest::newRow("rail-mount node") << "item" << "OemZunTrelvonet" << three;
    QTest::newRow("rail controller") << "item" << "OemQuvCaldrix" << three;
    // A child entry must offer what its device offers. If the menu looked at the selected item
    // alone, the product would be missing and with it the time synchronisation.
    QTest::newRow("rail controller's buffer entry") << "child" << "OemQuvCaldrix" << three;
}

void TestDeviceActions::contextMenuEntries()
{
    QFETCH(QString, select);
    QFETCH(QString, product);
    QFETCH(QStringList, entries);

    Fixture f;
    // A plain NetworkNode serves for every row, so the differences between the menus come from the
    // product text and not from the class.
    QTreeWidgetItem *item = f.add(makeDevice<NetworkNode>("Dev", "127.0.9.6", product));
    // Gives the item a child when listing it did not, so that the row selecting the child has
    // something to select.
    if (!item->childCount())
        item->addChild(new QTreeWidgetItem(QStringList{QStringLiteral("Pufferkonfiguration")}));
    if (select == QLatin1String("item"))
        f.ui.Device_tree->setCurrentItem(item);
    else if (select == QLatin1String("child"))
        f.ui.Device_tree->setCurrentItem(item->child(0));

    QStringList seen;
    QStringList insertEntries;
    QString title;
    // Title and texts are copied while the menu is open. The checks follow after it has closed,
    // when its actions may already be gone.
    f.contextMenu([&](QMenu *menu) {
        title = menu->title();
        seen = texts(menu->actions());
        insertEntries = texts(menu->actions().first()->menu()->actions());
    });
    QCOMPARE(title, QStringLiteral("ContextMenu"));
    QCOMPARE(seen, entries);
    QCOMPARE(insertEntries, (QStringList{"Quennic hinzufügen", "QuennicPSU hinzufügen", "Dravin hinzufügen",
                                         "Brontel hinzufügen", "QuennicRM hinzufügen", "Caldrix hinzufügen"}));
    // Nothing of the menu outlives it.
    QTRY_VERIFY(f.ui.Device_tree->findChildren<QMenu *>().isEmpty());
}

void TestDeviceActions::refreshLongname_data()
{
    QTest::addColumn<bool>("compare");
    QTest::addColumn<bool>("fromChild");
    QTest::newRow("plain") << false << false;
    QTest::newRow("from the port entry") << false << true;
    QTest::newRow("compare mode: the device's own reference") << true << false;
}

void TestDeviceActions::refreshLongname()
{
    QFETCH(bool, compare);
    QFETCH(bool, fromChild);
    if (compare)
        QSettings().setValue(QStringLiteral("comparemode"), true);

    Fixture f;
    // Another device stands first, so list index and copy index differ.
    auto *first = makeDevice<Quennic>("First", "Added Device8", "OemQuennic");
    auto *target = makeDevice<Quennic>("Target", "Added Device9", "OemQuennic");
    DeviceInfo info = target->getDeviceInfo();
    // The long name is composed from these fields: "QN-CPU" as it is, "Ver. 4.1" as "v4.1", board
    // version 13 as "Rev.13", and the software date in English month form with two-digit times.
    info.setComponent_info(QStringLiteral("QN-CPU"));
    info.setSoftware_ver(QStringLiteral("Ver. 4.1"));
    info.setBoard_vers(QStringLiteral("13"));
    info.setSoftware_date(QDateTime(QDate(2024, 7, 11), QTime(9, 5, 7)));
    // `info` is a separate object; without this call the device would keep its old values.
    target->setDeviceInfo(info);
    // The composed name has 39 characters. With a location of 20 that makes 59, which stays within
    // 61, so the first refresh stores it uncut.
    target->setLocation(QString(20, u'L'));
    f.add(first);
    QTreeWidgetItem *item = f.add(target);
    // Copies made in the other order than the list's.
    Device *targetCopy = f.frame.getEditableCopy(target);
    // The copies exist before the refresh and stand in the opposite order to the list. Using a
    // list index for the copies would change First's copy instead of Target's.
    Device *firstCopy = f.frame.getEditableCopy(first);
    f.ui.Device_tree->setCurrentItem(fromChild ? item->child(0) : item);

    f.frame.refreshLongname();

    const QString composed = QStringLiteral("QN-CPU v4.1 Rev.13 Jul 11 2024 09:05:07");
    // Here the listed device itself changes, unlike in a name edit. Its copy follows in compare
    // mode and otherwise keeps "Hall".
    QCOMPARE(target->getLongname(), composed);
    QCOMPARE(targetCopy->getLongname(), compare ? composed : QStringLiteral("Hall"));
    QCOMPARE(firstCopy->getLongname(), QStringLiteral("Hall"));
    QCOMPARE(first->getLongname(), QStringLiteral("Hall"));
    QCOMPARE(f.logLines(QStringLiteral("Langname von Target aktualisiert (Added Device9)")), 1);

    // Too long beside the location: stored cut, long name first.
    target->setLocation(QString(30, u'L'));
    f.frame.refreshLongname();
    // The location now takes 30 of the 61 characters and leaves 31, so the 39 are cut to "QN-CPU
    // v4.1 Rev.13 Jul 11 2024 " with the blank at its end.
    QCOMPARE(target->getLongname(), composed.left(31));
}

void TestDeviceActions::timeSyncAsks()
{
    Fixture f;
    f.frame.insertRM();
    QTreeWidgetItem *item = f.item(QStringLiteral("QuennicRM Added Device1"));
    // The port entry is selected, and the question still has to name the device above it.
    f.ui.Device_tree->setCurrentItem(item->child(0));

    f.answer = QStringLiteral("Nein");
    f.frame.runTimeSync();
    QCOMPARE(f.boxes.size(), 1);
    QCOMPARE(f.boxes[0].title, QStringLiteral("Zeitsynchronisation"));
    QCOMPARE(f.boxes[0].text, QStringLiteral("Soll die Systemzeit von QuennicRM mit diesem PC synchronisiert werden?"));
    // A box of its own, without a parent window.
    QCOMPARE(f.boxes[0].parent, nullptr);
    // The fragment is the start of the success message. After "Nein" it must be missing; after
    // "Ja" the complete line appears once.
    QCOMPARE(f.logLines(QStringLiteral("Systemzeit von")), 0);

    f.answer = QStringLiteral("Ja");
    f.frame.runTimeSync();
    QCOMPARE(f.logLines(QStringLiteral("Systemzeit von QuennicRM synchronisiert (Added Device1)")), 1);
}

// Supplies a main() with the application object the widgets need. The include below belongs to it:
// the test class is declared in a source file, so its meta-object code has to be compiled in here.
QTEST_MAIN(TestDeviceActions)
#include "test_deviceactions.moc"
