// Compare marks, the read-back lines and the conflict dialog, on a window
// whose device list is filled by hand and whose refreshes run directly.
// The conflict question is answered through the compare controller (one
// test answers the window's own dialog); the transfer it starts sends over
// a fake link: no port is bound.

#include "mainframeaccess.h"
#include "runningtransfer.h"
#include "ui_conflictdialog.h"
#include "ui_mainframe.h"
#include "ui_propertyconfiguration.h"

#include "model/devices/clone.h"
#include "model/discovery/devicelist.h"
#include "model/devices/products.h"
#include "model/devices/devicestatus.h"
#include "monitor/devicetree.h"
#include "transfer/conflictdialog.h"
#include "transfer/core/configcompare.h"

#include "../core/programwords.h"
#include "../core/replybytes.h"

#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QHostAddress>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>

#include <functional>
#include <memory>

using A = MainFrameAccess;

namespace {

// Gives a device whose label, address and key the tests can predict: mac 1 ends the MAC in "01",
// mac 10 in "0a", and the long name of "A" is "A long". The fields not set here, such as the
// contrast, keep the defaults of a new Quennic.
Quennic *node(const QString &name, const QString &ip, int mac)
{
    auto *d = new Quennic;
    d->setShortname(name);
    d->setLongname(name + QStringLiteral(" long"));
    d->setIP(ip);
    d->setMAC(QStringLiteral("00:50:c2:0a:1b:%1").arg(mac, 2, 16, QLatin1Char('0')));
    d->setProduct_type(QStringLiteral("OemQuennic"));
    d->setRevision(QStringLiteral("2"));
    d->setAlive_cnt(12);
    return d;
}

// Shares the five leading MAC bytes with node(), so the last byte alone tells devices apart. Two
// replies with the same address and the same `mac` stand for one device answering again.
QByteArray artPollReply(const QString &ip, const QByteArray &name, quint8 mac)
{
    return ReplyBytes::artPollReply(ip, QByteArray::fromHex("0050c20a1b") + QByteArray(1, char(mac)), name);
}

// The window's own dialog, with the rows the comparison gave it.
struct Recording : ConflictAsk
{
    ConflictAsk *window = nullptr;
    QStringList rows;
    Answer ask(const QStringList &differences, bool offerAll) override
    {
        // Stored before the call is passed on, because the window's dialog shows labels instead of
        // these row names and a test needs both to compare them. `window` must be set before the
        // first question.
        rows = differences;
        return window->ask(differences, offerAll);
    }
};

// The two languages, as test rows.
void languageRows()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("German") << false;
    QTest::newRow("English") << true;
}

// The English translation installed when asked for (the caller removes it).
bool useLanguage(QTranslator &translator, bool english)
{
    // German is the language of the source texts, so nothing is installed. The caller's later
    // removeTranslator() then finds nothing to remove, which is harmless.
    if (!english)
        return true;
    // Installed only if the file loaded. The application does not own the translator, so it has to
    // outlive its use; the callers keep it as a local and remove it through a scope guard.
    return translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")) && QCoreApplication::installTranslator(&translator);
}

// The program's words in the language shown.
const QSet<QString> &knownWords(bool english)
{
    return english ? ProgramWords::english() : ProgramWords::german();
}

// The conflict question answered by the test.
struct Answers : ConflictAsk
{
    // Unset: closed without "Ausführen".
    std::function<Answer(const QStringList &differences, bool offerAll)> answer;
    Answer ask(const QStringList &differences, bool offerAll) override
    {
        // Calling an empty std::function would throw, so an unset answer becomes a default Answer,
        // which the code under test takes as a dialog closed without a choice.
        return answer ? answer(differences, offerAll) : Answer{};
    }
};

// Without arguments it means "send, for the clicked device alone"; the two parameters widen it to
// all conflicts or turn it into a receive.
ConflictAsk::Answer accepted(bool applyToAll = false, ConflictAsk::Choice choice = ConflictAsk::Choice::Send)
{
    return {true, applyToAll, choice};
}

// Compares the whole text of column 0, which is the short name, a space and the address. After a
// rename or a move an item has to be looked up by its new label; the old one gives nullptr.
QTreeWidgetItem *itemOf(QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    return nullptr;
}

} // namespace

// QtTest runs the private slots in order of declaration, and a slot ending in _data supplies the
// rows for the slot of the same name. init() and cleanup() run around each row, so each starts
// with a new window and an empty device list, while `dir` and `answers` live on between them.
class TestCompareMode : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void differencesLabel_data();
    void differencesLabel();
    void dialogCheckBoxAndIcons();

    void marksFollowTheDevice();
    void referencesNeverMarked();
    void itemFoundUnderReferenceKey();
    void clickGate();
    void sendReference();
    void sendToAllWithAddress();
    void receiveDeviceValues();
    void namesMarkedForAnyNameField_data();
    void namesMarkedForAnyNameField();
    void sendKeepsWhatWasWithheld_data();
    void sendKeepsWhatWasWithheld();
    void windowDialogAnswers();
    void conflictBoxNamesControls_data();
    void conflictBoxNamesControls();

    void readBackLines();
    void readBackBlockNamesControls_data();
    void readBackBlockNamesControls();
    void readBackTimeOutAndSettings();
    void readBackLeaseDoesNotCount();

private:
    Ui_MainFrame &ui() { return A::ui(*frame); }
    void compareOn()
    {
        compare().setOn(true);
        // The marks are read from column 1, so the tree gets its second column here, along with
        // the controller being switched on.
        ui().Device_tree->setColumnCount(2);
    }
    // Two nodes; the first refresh takes their references.
    void twoReferences()
    {
        compareOn();
        // The order matters: listed(0) and devices().at(0) mean A, and index 1 means B, throughout
        // the tests that start from here.
        A::deviceList(*frame).setList({node("A", "127.0.0.11", 1), node("B", "127.0.0.12", 2)});
        frame->performRefresh();
        // A failing QCOMPARE leaves this helper alone, not the test that called it; the failure is
        // still recorded, but the test runs on.
        QCOMPARE(A::editableCopies(*frame).size(), 2);
    }
    // Looks up by position, so it still finds a device whose address or name has changed. It gives
    // null for an entry that is not a Quennic.
    Quennic *listed(int i)
    {
        return qobject_cast<Quennic *>(A::deviceList(*frame).getList().at(i));
    }
    QString log() { return ui().Log_textfield->toPlainText(); }

    // Decoded: the transfer sends a device its settings.
    void decoded(int i)
    {
        // Without the decoded flag the transfer withholds the settings and sends the names alone,
        // as sendKeepsWhatWasWithheld shows. A test that expects a settings packet must call this
        // before the click.
        Quennic *d = listed(i);
        auto locked = A::deviceList(*frame).lock();
        d->setQuvReply_decoded(1);
    }
    TransferController &transfer() { return frame->session().transfer(); }
    // At the transfer's start: the copies queued and the marks then.
    struct Start
    {
        // Plain pointers into the editable copies, which own the objects. They serve for comparing
        // identity and must not be used once the entry is gone.
        QList<Device *> copies;
        bool namesMarked = false;
        bool settingsMarked = false;
    };
    QList<Start> starts;
    void watchStarts()
    {
        // Using the frame as context ends the connection when cleanup() destroys the window, so
        // the lambda cannot run for a later one. Call this after the setup and before the click
        // that starts the transfer.
        QObject::connect(&transfer(), &TransferController::running, frame.get(), [this](bool running) {
            if (!running)
                return;
            // The state has to be caught at this moment: by the time resolveDisparity() returns,
            // the transfer has run and cleared the marks of what it sent.
            Start start;
            for (DeviceId id : transfer().queued())
                start.copies.append(A::editableCopies(*frame).find(id)->copy.get());
            start.namesMarked = A::namesChanged(*frame);
            start.settingsMarked = A::changesPending(*frame);
            starts.append(start);
        });
    }

    CompareController &compare() { return frame->session().compare(); }
    // A click on the item's mark, the window's own dialog answered by `act`
    // as a user would; whether the dialog came.
    bool clickAnswered(QTreeWidgetItem *item, const std::function<void(ConflictDialog &)> &act)
    {
        // The modal dialog keeps resolveDisparity() from returning, so the answer has to come from
        // inside the dialog's own event loop. The timer ticks there every 10 ms until it finds the
        // dialog on screen.
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *dialog = qobject_cast<ConflictDialog *>(w);
                if (!dialog || !dialog->isVisible())
                    continue;
                // Stopped before `act` runs, so that a further tick cannot answer the dialog
                // twice. A stopped timer is also the sign that the dialog came.
                answer.stop();
                act(*dialog);
                return;
            }
        });
        answer.start();
        frame->resolveDisparity(item, 1);
        // Still ticking means that the click returned without any visible ConflictDialog.
        return !answer.isActive();
    }
    // The id of the listed device that has this key now.
    DeviceId idAt(const DeviceKey &key)
    {
        // The key is made of address and MAC, so it changes when a device moves, and a moved
        // device has to be asked for under its new address. The lock is held over both lookups, so
        // the list cannot change between them.
        auto locked = A::deviceList(*frame).lock();
        return locked.idOf(locked.find(key));
    }

    QTemporaryDir dir;
    // Declared before `frame`, which is built on a reference to it: members are destroyed in
    // reverse order, so the window goes before its link.
    std::unique_ptr<FakeArtNetLink> link;
    std::unique_ptr<MainFrame> frame;
    Answers answers;
    // The window's own dialog runner, replaced by `answers` in init().
    ConflictAsk *windowAsk = nullptr;
};

void TestCompareMode::initTestCase()
{
    QVERIFY(dir.isValid());
    // All of these redirections must be in place before init() builds the first window, or that
    // window could read and write the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_comparemode"));
    // Both formats are redirected to the temporary directory. Where the platform ignores setPath()
    // for the native format, as Windows does, the test's organization and application names still
    // keep its settings apart.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestCompareMode::init()
{
    link = std::make_unique<FakeArtNetLink>();
    frame = std::make_unique<MainFrame>(*link, nullptr);
    // Has to be read before setConflictAsk() below replaces it; windowDialogAnswers and
    // conflictBoxNamesControls need the window's own runner back.
    windowAsk = compare().conflictAskHandler();
    // `answers` outlives a single test, and its last function may hold references to locals of a
    // test that has ended, so it is dropped before the next one.
    answers.answer = nullptr;
    compare().setConflictAsk(&answers);
    starts.clear();
}

void TestCompareMode::cleanup()
{
    // The window refers to the link, so it has to go first. readBackBlockNamesControls also calls
    // this, followed by init(), to get a new window in the middle of a test.
    frame.reset();
    link.reset();
}

void TestCompareMode::differencesLabel_data()
{
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("etc");
    // The heading counts as a line, so no names give 1 line and ten give 1 + 10 = 11. Eleven and
    // twelve names both give 13 lines ending in "etc.": the twelfth name no longer makes the text
    // longer.
    QTest::newRow("none") << 0 << 1 << false;
    QTest::newRow("ten") << 10 << 11 << false;
    QTest::newRow("eleven") << 11 << 13 << true;
    QTest::newRow("twelve") << 12 << 13 << true;
}

void TestCompareMode::differencesLabel()
{
    QFETCH(int, names);
    QFETCH(int, lines);
    QFETCH(bool, etc);
    QStringList list;
    for (int i = 0; i < names; ++i)
        list.append(QStringLiteral("Row <%1>").arg(i));
    ConflictDialog dialog(list, false, false);
    // An empty list leaves the heading alone, so first() and last() are then the same line and the
    // index 1 below is checked only when there are names.
    const QStringList shown = dialog.differencesText().split(QLatin1Char('\n'));
    QCOMPARE(shown.size(), lines);
    QCOMPARE(shown.first(), QStringLiteral("Unterschiede bei:"));
    QCOMPARE(shown.last() == QLatin1String("etc."), etc);
    if (names > 0)
        QCOMPARE(shown.at(1), QStringLiteral("Row <0>"));
    // The names carry angle brackets, as in "Row <0>", which a rich text label would take for a
    // tag and swallow. Plain text shows them as they are.
    QCOMPARE(dialog.form()->differences_lbl->textFormat(), Qt::PlainText);
}

void TestCompareMode::dialogCheckBoxAndIcons()
{
    // The second argument offers the check box, the third asks for dark mode. Without the box,
    // applyToAll() has to be false, and the choice starts at Send, so simply accepting the dialog
    // sends.
    ConflictDialog single({}, false, false);
    QVERIFY(!single.hasApplyToAll());
    QVERIFY(!single.applyToAll());
    QCOMPARE(single.choice(), ConflictDialog::Choice::Send);
    QCOMPARE(single.windowTitle(), QStringLiteral("Unterschiede in Konfigurationen"));

    ConflictDialog several({}, true, false);
    QVERIFY(several.hasApplyToAll());
    QVERIFY(!several.form()->applyAll_check->isChecked());
    several.form()->applyAll_check->setChecked(true);
    several.form()->receive_radio->setChecked(true);
    QVERIFY(several.applyToAll());
    QCOMPARE(several.choice(), ConflictDialog::Choice::Receive);

    // Dark mode: the shape turns white, transparency stays.
    QPixmap picture(4, 2);
    picture.fill(Qt::transparent);
    {
        // Paints the left 2 by 2 pixels and leaves the right half transparent, so (0, 0) tests the
        // recolouring and (3, 1) the transparency. The block ends the painter before the pixmap is
        // read.
        QPainter p(&picture);
        p.fillRect(0, 0, 2, 2, QColor(10, 20, 30));
    }
    const QImage white = ConflictDialog::whitened(picture).toImage();
    QCOMPARE(white.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(white.pixelColor(3, 1).alpha(), 0);
    ConflictDialog dark({}, false, true);
    const QImage icon = dark.form()->send_radio->icon().pixmap(QSize(90, 55)).toImage();
    // onlyWhite would also hold for an icon without a single opaque pixel, so anyOpaque has to be
    // checked with it. Partly transparent pixels, as at smoothed edges, are left out of the colour
    // check.
    bool onlyWhite = true;
    bool anyOpaque = false;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QColor c = icon.pixelColor(x, y);
            if (c.alpha() == 255) {
                anyOpaque = true;
                onlyWhite = onlyWhite && c == QColor(Qt::white);
            }
        }
    QVERIFY(anyOpaque);
    QVERIFY(onlyWhite);
}

void TestCompareMode::marksFollowTheDevice()
{
    twoReferences();
    QTreeWidget *tree = ui().Device_tree;
    // The same item pointer is used over all the refreshes below: the refresh updates items in
    // place, and the label stays the same because neither the short name nor the address changes.
    QTreeWidgetItem *a = itemOf(tree, QStringLiteral("A 127.0.0.11"));
    QVERIFY(a);
    QVERIFY(a->icon(1).isNull());

    // The device reports another contrast and another short name.
    {
        auto locked = A::deviceList(*frame).lock();
        auto *d = qobject_cast<Quennic *>(locked.devices().at(0));
        d->setContrast(7);
        d->setLongname(QStringLiteral("changed"));
    }
    frame->performRefresh();
    QVERIFY(!a->icon(1).isNull());
    QVERIFY(a->toolTip(1).contains(QStringLiteral("(Klicken für Aktionsauswahl)")));
    QVERIFY(itemOf(tree, QStringLiteral("B 127.0.0.12"))->icon(1).isNull());
    const EditableCopies::Entry *entry = A::editableCopies(*frame).find(idAt(DeviceKey{"127.0.0.11", "00:50:c2:0a:1b:01"}));
    QVERIFY(entry);
    // These are the comparison's own row names, in its own order and not in the order of the
    // setters above: the contrast was changed first but is listed last.
    QCOMPARE(entry->copy->getDisparities(), QStringList({"Longname", "Contrast"}));

    // Back as the reference has it: the mark goes.
    {
        auto locked = A::deviceList(*frame).lock();
        auto *d = qobject_cast<Quennic *>(locked.devices().at(0));
        // Both values must match the reference exactly for the mark to go: 50 is the contrast of a
        // new node, which node() leaves alone, and "A long" is the long name that node() made for
        // "A".
        d->setContrast(50);
        d->setLongname(QStringLiteral("A long"));
    }
    frame->performRefresh();
    QVERIFY(a->icon(1).isNull());
    QVERIFY(a->toolTip(1).isEmpty());
}

void TestCompareMode::referencesNeverMarked()
{
    compareOn();
    auto *other = new Device;
    other->setShortname(QStringLiteral("tool"));
    other->setIP(QStringLiteral("127.0.0.30"));
    other->setMAC(QStringLiteral("02:00:00:00:00:30"));
    other->setProduct_type(QStringLiteral("notype"));
    auto *early = new Device; // the maker's node before its first full reply
    early->setShortname(QStringLiteral("early"));
    early->setIP(QStringLiteral("127.0.0.31"));
    early->setMAC(QStringLiteral("02:00:00:00:00:31"));
    early->setProduct_type(QStringLiteral("OemQuennic"));
    A::deviceList(*frame).setList({other, early});
    frame->performRefresh();
    const EditableCopies &copies = A::editableCopies(*frame);
    // Two devices are listed, but just one gets an entry, and that entry is a reference. Renaming
    // `other` afterwards must not put a mark on either item.
    QCOMPARE(copies.size(), 1);
    QVERIFY(copies.entries().at(0).reference);
    {
        auto locked = A::deviceList(*frame).lock();
        other->setLongname(QStringLiteral("renamed"));
    }
    frame->performRefresh();
    QTreeWidget *tree = ui().Device_tree;
    QVERIFY(itemOf(tree, QStringLiteral("tool 127.0.0.30"))->icon(1).isNull());
    QVERIFY(itemOf(tree, QStringLiteral("early 127.0.0.31"))->icon(1).isNull());
}

void TestCompareMode::itemFoundUnderReferenceKey()
{
    twoReferences();
    {
        auto locked = A::deviceList(*frame).lock();
        // Discovery saw the address change: the device keeps the key it was
        // shown under.
        locked.devices().at(0)->setTree_label(QStringLiteral("A 127.0.0.11"));
        locked.devices().at(0)->setIP(QStringLiteral("127.0.0.19"));
        locked.devices().at(0)->setAlive_cnt(0);
    }
    frame->performRefresh();
    QTreeWidget *tree = ui().Device_tree;
    QCOMPARE(tree->topLevelItemCount(), 2);
    // The item follows the device to its new address.
    QTreeWidgetItem *a = itemOf(tree, QStringLiteral("A 127.0.0.19"));
    QVERIFY(a);
    // The count set to 0 above has reached the item as well, so the old item was really updated
    // and not just given a new text.
    QCOMPARE(a->data(0, DeviceTree::StatusRole).toInt(), int(DeviceStatus::iconFor(0)));
    // The reference is found under the same keys; the address differs.
    QVERIFY(!a->icon(1).isNull());
    // Still two entries: the new address did not count as a new device and took no further
    // reference. That is why the address shows up as a difference.
    QCOMPARE(A::editableCopies(*frame).size(), 2);
    QCOMPARE(A::editableCopies(*frame).entries().at(0).copy->getDisparities(), QStringList{"IP"});
}

void TestCompareMode::clickGate()
{
    twoReferences();
    int dialogs = 0;
    answers.answer = [&](const QStringList &, bool) {
        ++dialogs;
        return ConflictAsk::Answer{};
    };
    QTreeWidgetItem *a = itemOf(ui().Device_tree, QStringLiteral("A 127.0.0.11"));
    // Together with the click on column 0 below, this covers both clicks that must not ask: one on
    // an unmarked item, one beside the mark. The count is checked after both.
    frame->resolveDisparity(a, 1); // no mark
    {
        auto locked = A::deviceList(*frame).lock();
        qobject_cast<Quennic *>(locked.devices().at(0))->setContrast(7);
    }
    frame->performRefresh();
    frame->resolveDisparity(a, 0);
    QCOMPARE(dialogs, 0);
    // While a transfer runs: refused with the line.
    RunningTransfer::start(*frame);
    QVERIFY(transfer().isRunning());
    frame->resolveDisparity(a, 1);
    QCOMPARE(dialogs, 0);
    // Exactly one line: the click during the transfer wrote it, while the two ignored clicks
    // before it wrote none.
    QCOMPARE(log().count(TransferController::refusedLine()), 1);
    RunningTransfer::finish(*frame, *link);
    QVERIFY(!transfer().isRunning());
    // The same item and column as the refused click, so the running transfer alone had made the
    // difference.
    frame->resolveDisparity(a, 1);
    QCOMPARE(dialogs, 1);
    // Closed without "Ausführen": nothing changed.
    QVERIFY(!a->icon(1).isNull());
    QCOMPARE(A::editableCopies(*frame).entries().at(0).copy->getDisparities(), QStringList{"Contrast"});
}

void TestCompareMode::sendReference()
{
    twoReferences();
    decoded(1);
    // B's reference asks for a contrast the device does not have.
    Device *refB = frame->getEditableCopy(listed(1));
    // Here the reference changes and the device stays, the reverse of marksFollowTheDevice; the
    // comparison marks the item either way.
    qobject_cast<Quennic *>(refB)->setContrast(9);
    frame->performRefresh();
    QTreeWidgetItem *b = itemOf(ui().Device_tree, QStringLiteral("B 127.0.0.12"));
    QVERIFY(!b->icon(1).isNull());

    // Starts as true, so the check for false below also proves that the question was asked. No box
    // is offered because B is the only device in conflict.
    bool applyAllShown = true;
    QStringList asked;
    answers.answer = [&](const QStringList &differences, bool offerAll) {
        applyAllShown = offerAll;
        asked = differences;
        return accepted();
    };
    watchStarts();
    frame->resolveDisparity(b, 1);
    QVERIFY(!applyAllShown);
    QCOMPARE(asked, QStringList{"Contrast"});
    QCOMPARE(starts.size(), 1);
    // Compares pointers: the queue must hold the reference object itself and not a copy of it,
    // since the marks cleared afterwards are read from that object.
    QCOMPARE(starts.first().copies, QList<Device *>{refB});
    QVERIFY(starts.first().settingsMarked);
    QVERIFY(!starts.first().namesMarked);
    // The settings packet went to B, and only there.
    QCOMPARE(link->sent.size(), 1);
    QCOMPARE(link->sent.first().to, QHostAddress(QStringLiteral("127.0.0.12")));
    // The whole transfer runs within the click here, so its results can be checked without waiting
    // for events.
    QVERIFY(!transfer().isRunning());
    QVERIFY(refB->getDisparities().isEmpty());
    QVERIFY(!A::changesPending(*frame));
    QVERIFY(b->icon(1).isNull());
    // The reference stays.
    QCOMPARE(qobject_cast<Quennic *>(frame->getEditableCopy(listed(1)))->getContrast(), 9);
}

void TestCompareMode::sendToAllWithAddress()
{
    twoReferences();
    decoded(0);
    decoded(1);
    // A's reference holds another address and another name; B's a name.
    Device *refA = frame->getEditableCopy(listed(0));
    // Changed on the reference, so the device still answers at 127.0.0.11. The transfer therefore
    // has to send to the old address and carry the new one as a value.
    refA->setIP(QStringLiteral("127.0.0.21"));
    refA->setShortname(QStringLiteral("A2"));
    Device *refB = frame->getEditableCopy(listed(1));
    refB->setLongname(QStringLiteral("B renamed"));
    frame->performRefresh();
    QTreeWidget *tree = ui().Device_tree;
    QTreeWidgetItem *a = itemOf(tree, QStringLiteral("A 127.0.0.11"));
    QTreeWidgetItem *b = itemOf(tree, QStringLiteral("B 127.0.0.12"));
    QVERIFY(!a->icon(1).isNull());
    QVERIFY(!b->icon(1).isNull());
    QCOMPARE(refA->getDisparities(), QStringList({"IP", "Shortname"}));

    QStringList sentAddresses;
    bool namesMarked = false;
    QList<std::pair<DeviceKey, QString>> moves;
    answers.answer = [](const QStringList &, bool) { return accepted(true); };
    // What the transfer is handed, as it starts.
    QObject::connect(&transfer(), &TransferController::running, frame.get(), [&](bool running) {
        if (!running)
            return;
        namesMarked = A::namesChanged(*frame);
        for (DeviceId id : transfer().queued()) {
            const Device *c = A::editableCopies(*frame).find(id)->copy.get();
            sentAddresses.append(c->getIP() + QStringLiteral(">") + c->getNew_IP());
        }
    });
    // A device whose address went out is moved.
    QObject::connect(&transfer(), &TransferController::addressMoved, frame.get(),
                     [&](const QString &fromAddress, const DeviceRow &row) {
                         // The row already has the new address, so the old key is put together
                         // from the address the signal reports and the MAC, which does not change.
                         moves.append({DeviceKey{fromAddress, row.mac}, row.ip});
                     });
    // B is clicked although A comes first in the tree; otherwise "clicked item first" and "tree
    // order" would give the same sequence.
    frame->resolveDisparity(b, 1);
    // Clicked item first, then the other conflicts in tree order; A's packet
    // goes to where it answers now, carrying the local address.
    QCOMPARE(sentAddresses, QStringList({"127.0.0.12>", "127.0.0.11>127.0.0.21"}));
    QVERIFY(namesMarked);
    QCOMPARE(moves.size(), 1);
    QCOMPARE(moves.at(0).first, (DeviceKey{"127.0.0.11", "00:50:c2:0a:1b:01"}));
    QCOMPARE(moves.at(0).second, QStringLiteral("127.0.0.21"));
    // The copy now has the new address as its own and New_IP is empty again. A leftover New_IP
    // would be sent as another move the next time.
    QCOMPARE(refA->getIP(), QStringLiteral("127.0.0.21"));
    QVERIFY(refA->getNew_IP().isEmpty());
    QVERIFY(A::editableCopies(*frame).find(idAt(DeviceKey{"127.0.0.21", "00:50:c2:0a:1b:01"})));
    // No refresh was called since the click, so the transfer itself has brought the new name and
    // address into the label.
    QVERIFY(itemOf(tree, QStringLiteral("A2 127.0.0.21")));
    // Both entries stay as references.
    QCOMPARE(A::editableCopies(*frame).size(), 2);
    QVERIFY(!A::changesPending(*frame));
    QVERIFY(!A::namesChanged(*frame));

    // A copy that already had a new address is sent unchanged.
    refB->setNew_IP(QStringLiteral("127.0.0.22"));
    refB->setDisparities({QStringLiteral("IP")});
    b->setIcon(1, tree->style()->standardIcon(QStyle::SP_MessageBoxWarning));
    // The lambda connected to running() above is still active and appends to this list, so the
    // first transfer's entries have to go.
    sentAddresses.clear();
    answers.answer = [](const QStringList &, bool) { return accepted(); };
    frame->resolveDisparity(b, 1);
    QCOMPARE(sentAddresses, QStringList({"127.0.0.12>127.0.0.22"}));
    QCOMPARE(refB->getIP(), QStringLiteral("127.0.0.22"));
}

void TestCompareMode::receiveDeviceValues()
{
    twoReferences();
    {
        auto locked = A::deviceList(*frame).lock();
        for (Device *d : locked.devices()) {
            qobject_cast<Quennic *>(d)->setContrast(3);
            d->setShortname(d->getShortname() + QStringLiteral("x"));
        }
    }
    frame->performRefresh();
    QTreeWidget *tree = ui().Device_tree;
    QTreeWidgetItem *a = itemOf(tree, QStringLiteral("Ax 127.0.0.11"));
    QVERIFY(a);
    QVERIFY(!a->icon(1).isNull());
    // An item whose text has not caught up yet gets the device's.
    a->setText(0, QStringLiteral("A 127.0.0.11"));
    // Kept for comparison after the click: receiving takes over values into the references and
    // must leave the listed device objects and their order alone.
    const QList<Device *> before = A::deviceList(*frame).getList();
    answers.answer = [](const QStringList &, bool) { return accepted(true, ConflictAsk::Choice::Receive); };
    // Counts both the start and the end signal, so 0 means that no transfer ran at all, not even
    // an empty one.
    QSignalSpy started(&transfer(), &TransferController::running);
    frame->resolveDisparity(a, 1);
    QCOMPARE(started.size(), 0);
    QVERIFY(link->sent.isEmpty());
    QCOMPARE(A::deviceList(*frame).getList(), before);
    QCOMPARE(a->text(0), QStringLiteral("Ax 127.0.0.11"));
    // Each device whose values became the reference says so, once.
    const QString log = ui().Log_textfield->toPlainText();
    // The lines name each device by its present label, with the "x" from the new short name, and B
    // has one too because the answer applied to all.
    for (const QString &key : {QStringLiteral("Ax 127.0.0.11"), QStringLiteral("Bx 127.0.0.12")})
        QVERIFY2(log.count(key + QStringLiteral(": Konfiguration empfangen, die Werte des Geräts gelten jetzt als "
                                                 "Vorgabe."))
                     == 1,
                 qPrintable(log));
    for (int i = 0; i < 2; ++i) {
        auto *ref = qobject_cast<Quennic *>(frame->getEditableCopy(listed(i)));
        QCOMPARE(ref->getContrast(), 3);
        QVERIFY(ref->getDisparities().isEmpty());
    }
    // Checked again after a new comparison: had the references not really taken the device's
    // values, the marks would come back here.
    frame->performRefresh();
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        QVERIFY(tree->topLevelItem(i)->icon(1).isNull());
}

void TestCompareMode::namesMarkedForAnyNameField_data()
{
    // The text is used twice: it picks the setter in the test and it is the row name expected in
    // getDisparities(), so both spellings must agree.
    QTest::addColumn<QString>("field");
    // The location travels in the same ArtAddress as the two names.
    for (const char *field : {"Longname", "Shortname", "Location"})
        QTest::newRow(field) << field;
}

void TestCompareMode::namesMarkedForAnyNameField()
{
    QFETCH(QString, field);
    twoReferences();
    Device *refB = frame->getEditableCopy(listed(1));
    if (field == QLatin1String("Longname"))
        refB->setLongname(QStringLiteral("Bühne links"));
    else if (field == QLatin1String("Shortname"))
        refB->setShortname(QStringLiteral("B2"));
    else
        refB->setLocation(QStringLiteral("Rack 3"));
    frame->performRefresh();
    QTreeWidgetItem *b = itemOf(ui().Device_tree, QStringLiteral("B 127.0.0.12"));
    QVERIFY(!b->icon(1).isNull());
    // Exactly one difference, so that the name mark seen at the transfer's start can be traced to
    // this single field.
    QCOMPARE(refB->getDisparities(), QStringList{field});

    answers.answer = [](const QStringList &, bool) { return accepted(); };
    watchStarts();
    frame->resolveDisparity(b, 1);
    QCOMPARE(starts.size(), 1);
    QVERIFY(starts.first().namesMarked);
    // The settings are the device's: no settings packet goes (each would
    // switch Art-Net remote control on).
    QVERIFY(!starts.first().settingsMarked);
}

void TestCompareMode::sendKeepsWhatWasWithheld_data()
{
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<bool>("settingsLeft");
    // Never decoded: the names go, the settings are withheld and stay marked.
    QTest::newRow("settings withheld") << false << true;
    QTest::newRow("everything sent") << true << false;
}

void TestCompareMode::sendKeepsWhatWasWithheld()
{
    QFETCH(bool, decoded);
    QFETCH(bool, settingsLeft);
    twoReferences();
    if (decoded) {
        // Written out here because the local bool from QFETCH hides the member function decoded().
        Quennic *a = listed(0);
        auto locked = A::deviceList(*frame).lock();
        a->setQuvReply_decoded(1);
    }
    auto *refA = qobject_cast<Quennic *>(frame->getEditableCopy(listed(0)));
    // One setting and one name are changed, so the transfer has both kinds to deal with and can
    // send one while withholding the other.
    refA->setContrast(9);
    refA->setLongname(QStringLiteral("A renamed"));
    frame->performRefresh();
    QTreeWidgetItem *a = itemOf(ui().Device_tree, QStringLiteral("A 127.0.0.11"));
    QVERIFY(!a->icon(1).isNull());

    // The real transfer: it sends to 127.0.0.11 and leaves the marks of
    // what it could not send.
    answers.answer = [](const QStringList &, bool) { return accepted(); };
    frame->resolveDisparity(a, 1);
    QCOMPARE(transfer().sentRecords().size(), 1);
    QVERIFY(transfer().sentRecords().first().names);
    // The names go out in both rows of the test data; the settings go only to the decoded device.
    // The log line and settingsEdited below must tell the same story.
    QCOMPARE(transfer().sentRecords().first().settings, !settingsLeft);
    QCOMPARE(log().contains(QStringLiteral("A 127.0.0.11: Einstellungen nicht gesendet")), settingsLeft);
    const EditableCopies::Entry *entry = A::editableCopies(*frame).find(idAt(DeviceKey{"127.0.0.11", "00:50:c2:0a:1b:01"}));
    QVERIFY(entry);
    QVERIFY(!entry->namesEdited);
    QCOMPARE(entry->settingsEdited, settingsLeft);
    // The reference stays either way.
    QCOMPARE(A::editableCopies(*frame).size(), 2);
}

void TestCompareMode::windowDialogAnswers()
{
    // The window's own runner: the modal dialog, answered as a user would.
    twoReferences();
    {
        auto locked = A::deviceList(*frame).lock();
        for (Device *d : locked.devices())
            qobject_cast<Quennic *>(d)->setContrast(3);
    }
    frame->performRefresh();
    QTreeWidgetItem *a = itemOf(ui().Device_tree, QStringLiteral("A 127.0.0.11"));
    QVERIFY(!a->icon(1).isNull());
    QVERIFY(windowAsk);
    // Undoes what init() replaced, so that the click opens the real dialog and clickAnswered() has
    // something to find.
    compare().setConflictAsk(windowAsk);

    bool offered = false;
    QString shown;
    QVERIFY(clickAnswered(a, [&](ConflictDialog &dialog) {
        offered = dialog.hasApplyToAll();
        shown = dialog.differencesText();
        // Both controls are set before accept(), because accepting ends the dialog and the choice
        // is taken from them.
        dialog.form()->receive_radio->setChecked(true);
        dialog.form()->applyAll_check->setChecked(true);
        dialog.accept();
    }));
    QVERIFY(offered);
    // The box shows the control's label "Kontrast", while the comparison's own row is called
    // "Contrast".
    QVERIFY(shown.contains(QStringLiteral("Kontrast")));
    QVERIFY(link->sent.isEmpty());
    for (int i = 0; i < 2; ++i) {
        auto *ref = qobject_cast<Quennic *>(frame->getEditableCopy(listed(i)));
        QCOMPARE(ref->getContrast(), 3);
        QVERIFY(ref->getDisparities().isEmpty());
    }
}

void TestCompareMode::conflictBoxNamesControls_data()
{
    languageRows();
}

// The window's own conflict box names the differing settings by the labels
// of the property dialog's controls, in the language shown, and by no name
// of the comparison's rows.
void TestCompareMode::conflictBoxNamesControls()
{
    QFETCH(bool, english);
    QTranslator translator;
    QVERIFY(useLanguage(translator, english));
    // Runs on every way out, including the early return of a failed QVERIFY, so that English does
    // not leak into the next test. Declared after the translator, it also runs before the
    // translator is destroyed.
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    twoReferences();
    {
        auto locked = A::deviceList(*frame).lock();
        auto *d = qobject_cast<Quennic *>(locked.devices().at(0));
        d->setContrast(3);
        // Counted up from the present value instead of set to a fixed one, so it differs from the
        // reference whatever the default is.
        d->setBreaktime(d->getBreaktime() + 8);
        d->setDMX_frames(d->getDMX_frames() + 1);
        d->setSubnet(QStringLiteral("255.255.0.0"));
    }
    frame->performRefresh();
    QTreeWidgetItem *a = itemOf(ui().Device_tree, QStringLiteral("A 127.0.0.11"));
    QVERIFY(!a->icon(1).isNull());
    Recording recording;
    recording.window = windowAsk;
    compare().setConflictAsk(&recording);

    QString shown;
    QVERIFY(clickAnswered(a, [&](ConflictDialog &dialog) {
        shown = dialog.differencesText();
        // Only the text matters here, so the box is dismissed and neither device nor reference
        // changes.
        dialog.reject();
    }));
    QCOMPARE(recording.rows.size(), 4);

    // The labels as the property dialog's form shows them.
    QDialog page;
    Ui_PropertyConfiguration form;
    // The expected labels come from the real form, set up while the translator is installed, so
    // they follow the language of the row and any later change of wording.
    form.setupUi(&page);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), english ? QStringLiteral("Differences in:") : QStringLiteral("Unterschiede bei:"));
    for (const QLabel *label : {form.label_30, form.label, form.label_3, form.label_16})
        QVERIFY2(lines.contains(label->text().trimmed()), qPrintable(label->text() + QStringLiteral(" in ") + shown));
    // One heading and one line for each row: with the four differences made above that is 5 lines,
    // so no row is dropped or listed twice.
    QCOMPARE(lines.size(), 1 + recording.rows.size());
    // Looks for words of the comparison's row names that turn up in the box without being words of
    // the language shown. Any hit means that an internal name was shown instead of a label.
    const QStringList named =
        ProgramWords::unknownNamesIn(lines, ProgramWords::wordsOfNames(recording.rows), knownWords(english));
    QVERIFY2(named.isEmpty(), qPrintable(named.join(QLatin1Char('\n'))));
}

void TestCompareMode::readBackLines()
{
    compare().setReplyCheck(true);
    DeviceList &list = A::deviceList(*frame);
    const QString ipA = QStringLiteral("127.0.0.41");
    const QString ipB = QStringLiteral("127.0.0.42");
    list.decodeDatagrams({{artPollReply(ipA, "alpha", 1), QHostAddress(ipA)},
                          {artPollReply(ipB, "beta", 2), QHostAddress(ipB)}});
    std::shared_ptr<const Device> snapA, snapB;
    DeviceId keyA, keyB;
    {
        auto locked = list.lock();
        QCOMPARE(locked.devices().size(), 2);
        snapA.reset(cloneDevice(locked.devices().at(0)));
        // Stays non-const just long enough to change the name, then becomes snapB. It plays the
        // part of what was sent: "gamma" against the "beta" that the device keeps answering.
        std::shared_ptr<Device> b(cloneDevice(locked.devices().at(1)));
        b->setLongname(QStringLiteral("gamma"));
        snapB = b;
        keyA = locked.idOf(locked.devices().at(0));
        keyB = locked.idOf(locked.devices().at(1));
    }
    QVERIFY(compare().recordReadBack(keyA, snapA, ReadBack::Names));
    QVERIFY(compare().recordReadBack(keyB, snapB, ReadBack::Names));
    QVERIFY(compare().awaitingReplyCheck());
    // Replies in the transfer's cycle and in the next one are not fresh.
    for (int cycle = 0; cycle < 2; ++cycle) {
        if (cycle > 0)
            list.lock().advanceCycleSerial();
        list.decodeDatagrams({{artPollReply(ipA, "alpha", 1), QHostAddress(ipA)},
                              {artPollReply(ipB, "beta", 2), QHostAddress(ipB)}});
        frame->performRefresh();
        QVERIFY(!log().contains(QStringLiteral("Datenübertragung")));
    }
    list.lock().advanceCycleSerial();
    // Two cycles after recording, the replies count. They arrive in reverse order, B before A, so
    // each verdict has to be matched by device and not by position.
    list.decodeDatagrams({{artPollReply(ipB, "beta", 2), QHostAddress(ipB)},
                          {artPollReply(ipA, "alpha", 1), QHostAddress(ipA)}});
    frame->performRefresh();
    const QString text = log();
    QVERIFY(text.contains(QStringLiteral("Prüfung der Datenübertragung erfolgreich für 127.0.0.41")));
    QVERIFY(text.contains(QStringLiteral("Unterschiede bei folgenden Eigenschaften:\nLangname\n")));
    QVERIFY(text.contains(QStringLiteral("Datenübertragung mit Abweichungen abgeschlossen für 127.0.0.42")));
    QVERIFY(!compare().awaitingReplyCheck());
    // Both outcomes close their entry, the match for A as well as the difference for B.
    QVERIFY(compare().readBack().isEmpty());
}

void TestCompareMode::readBackBlockNamesControls_data()
{
    languageRows();
}

// The difference block names what differs as the window's own fields do
// (the base table's rows), in the language shown.
void TestCompareMode::readBackBlockNamesControls()
{
    QFETCH(bool, english);
    QTranslator translator;
    QVERIFY(useLanguage(translator, english));
    if (english) {
        // A window made in English.
        cleanup();
        init();
    }
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    compare().setReplyCheck(true);
    DeviceList &list = A::deviceList(*frame);
    const QString ip = QStringLiteral("127.0.0.43");
    list.decodeDatagrams({{artPollReply(ip, "alpha", 3), QHostAddress(ip)}});
    std::shared_ptr<Device> sent;
    DeviceId id;
    {
        auto locked = list.lock();
        QCOMPARE(locked.devices().size(), 1);
        sent.reset(cloneDevice(locked.devices().at(0)));
        id = locked.idOf(locked.devices().at(0));
    }
    // What went out names the device otherwise than it answers.
    sent->setLongname(QStringLiteral("gamma"));
    sent->setShortname(QStringLiteral("delta"));
    // The temporary lock lasts until the end of the full expression, so it covers the comparison.
    // The rows are needed later to look for their names in the log.
    const QStringList rows = ConfigCompare::differences(*sent, *list.lock().devices().at(0), false);
    QVERIFY(compare().recordReadBack(id, sent, ReadBack::Names));
    // The verdict needs replies from two cycles after recording, as readBackLines shows, so three
    // rounds are enough for it.
    for (int cycle = 0; cycle < 3; ++cycle) {
        list.lock().advanceCycleSerial();
        list.decodeDatagrams({{artPollReply(ip, "alpha", 3), QHostAddress(ip)}});
        frame->performRefresh();
    }
    QVERIFY(!compare().awaitingReplyCheck());
    const QStringList lines = log().split(QLatin1Char('\n'));
    // The heading of the difference block is the first log line ending in a colon; the names of
    // the differing fields follow directly below it.
    const qsizetype head = lines.indexOf(QRegularExpression(QStringLiteral(".*:$")));
    QVERIFY2(head >= 0, qPrintable(log()));
    const QStringList block = lines.mid(head + 1, 2);
    // The window's own words for the two fields.
    const QTableWidget *base = ui().BaseInfo_table;
    QVERIFY(base->item(0, 0) && base->item(1, 0));
    // The rows 0 and 1 of the table hold the long and the short name, so the block must use the
    // same words in the same order.
    QCOMPARE(block, (QStringList{base->item(0, 0)->text(), base->item(1, 0)->text()}));
    QCOMPARE(block.first(), english ? QStringLiteral("Longname") : QStringLiteral("Langname"));
    const QStringList named =
        ProgramWords::unknownNamesIn(lines, ProgramWords::wordsOfNames(rows), knownWords(english));
    QVERIFY2(named.isEmpty(), qPrintable(named.join(QLatin1Char('\n'))));
}

void TestCompareMode::readBackTimeOutAndSettings()
{
    DeviceList &list = A::deviceList(*frame);
    list.setList({node("A", "127.0.0.51", 5)});
    std::shared_ptr<const Device> snap(cloneDevice(list.getList().at(0)));
    const DeviceId key = idAt(DeviceKey{"127.0.0.51", "00:50:c2:0a:1b:05"});
    QVERIFY(!key.isNull());
    // Off, or in compare mode: no entry.
    QVERIFY(!compare().recordReadBack(key, snap, ReadBack::Settings));
    // The first attempt above failed because the reply check is off in a new window. With it on,
    // compare mode alone is left as the reason for the second refusal.
    compare().setReplyCheck(true);
    compare().setOn(true);
    QVERIFY(!compare().recordReadBack(key, snap, ReadBack::Settings));
    compare().setOn(false);
    QVERIFY(compare().recordReadBack(key, snap, ReadBack::Settings));
    // No datagram is decoded in this test, so no reply can come, and with a limit of 0 the next
    // refresh already gives up.
    compare().readBack().setTimeLimit(0);
    frame->performRefresh();
    // Named by its name and address.
    QVERIFY(log().contains(QStringLiteral("Keine Rückmeldung nach der Datenübertragung für A (127.0.0.51)")));
    // Giving up also removes the entry, so the device is not reported again at each later refresh.
    QVERIFY(!compare().awaitingReplyCheck());
}

void TestCompareMode::readBackLeaseDoesNotCount()
{
    DeviceList &list = A::deviceList(*frame);
    list.setList({node("A", "127.0.0.52", 6)});
    std::shared_ptr<const Device> snap(cloneDevice(list.getList().at(0)));
    const DeviceId id = idAt(DeviceKey{"127.0.0.52", "00:50:c2:0a:1b:06"});
    QVERIFY(!id.isNull());
    compare().setReplyCheck(true);
    // The limit is in milliseconds of the link's clock, which advance() moves by hand, so the test
    // needs no real waiting.
    compare().readBack().setTimeLimit(1000);
    QVERIFY(compare().recordReadBack(id, snap, ReadBack::Settings));
    const QString noReply = QStringLiteral("Keine Rückmeldung nach der Datenübertragung für A (127.0.0.52)");
    frame->performRefresh();
    // 999 of 1000 ms have passed, one short of the limit, so the entry must still be waiting.
    link->advance(999);
    frame->performRefresh();
    QVERIFY(compare().awaitingReplyCheck());
    // A dialog holds port 6454 for a minute: no polling, no waiting time.
    {
        const std::unique_ptr<PortLease> lease = frame->leasePort();
        QVERIFY(lease);
        // Sixty times the limit, so the entry would surely have run out if this time counted. The
        // lease ends with the block, before the next refresh.
        link->advance(60 * 1000);
    }
    frame->performRefresh();
    QVERIFY(compare().awaitingReplyCheck());
    QVERIFY(!log().contains(noReply));
    // Completes the count: 999 ms before the lease and 1 ms after it make 1000, so the limit is
    // reached exactly and the minute in between has added nothing.
    link->advance(1);
    frame->performRefresh();
    QVERIFY(log().contains(noReply));
    QVERIFY(!compare().awaitingReplyCheck());
}

// Makes a QApplication, which the widgets need. The .moc file is included below because a class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCompareMode)
#include "test_comparemode.moc"
