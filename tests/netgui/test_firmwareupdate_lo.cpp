// Firmware updates from the dialogs to simulated devices on loopback (the
// devices answer from their own thread), and the menu entry's hold on
// polling.

#include "gui/firmwaretesthooks.h"
#include "gui/mainframeaccess.h"
#include "ui_mainframe.h"
#include "model/net/udpartnetlink.h"

#include "firmware/core/firmwarerules.h"
#include "firmware/firmwarepage.h"
#include "firmware/multifirmwareupdate.h"
#include "sim/simthread.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using A = MainFrameAccess;

namespace {

// Builds a test file: a head that passes for revision 13, then filler whose byte at index i is
// seed + i % 97. As 1024 is no multiple of 97 (1024 % 97 = 54), neighbouring 1024-byte blocks
// differ, so a block sent twice or out of place shows up in a comparison. Another seed gives other
// filler under the same head.
QByteArray image(int size, char seed)
{
    QByteArray f("Quennic #13");
    // With seed 'a' the first filler byte stands at index 11 and is 97 + 11 = 'l'. The loop runs
    // until the size is reached and is skipped for a size below the head's 11 bytes.
    while (f.size() < size)
        f.append(char(seed + f.size() % 97));
    // Matters for a size below 11, where the head itself is cut short.
    return f.left(size);
}

// Facts written by hand, for the tests that need no window to list the device. Revision "13" suits
// the head that image() writes, so the dialogs' check lets such a file through; a test wanting a
// refusal must change the file's head or these facts.
FirmwareDeviceFacts factsOf(const SimDeviceState &s, const char *shortname)
{
    FirmwareDeviceFacts d;
    d.ip = s.address.toString();
    // The simulated device's own number stands in for the list's id.
    d.id = DeviceId(quint64(s.address.toIPv4Address()));
    // The name and the address together make the "QN 127.0.1.x" that the expected boxes and log
    // lines begin a device with.
    d.shortname = QString::fromLatin1(shortname);
    d.product = QStringLiteral("OemQuennic");
    d.revision = QStringLiteral("13");
    d.firmware = 1.5f;
    d.aliveCount = 12;
    d.isNode = true;
    d.boardVers = QStringLiteral("13xx");
    d.flashsize = 128;
    return d;
}

// Short waits, so that a device playing dead ends an upload within fractions of a second. The
// reply wait must stay well above the slowest device that does answer, which here is the one with
// a reply delay of 30 ms in closeRefusedDuringRun().
FirmwareUploadTimings shortTimings()
{
    FirmwareUploadTimings t;
    t.replyWaitMs = 300;
    t.nextDatagramWaitMs = 200;
    return t;
}

// QIcon has no comparison of its own, so both icons are drawn at 16 pixels and their images
// compared. The style must be the one the dialog draws with, else the same standard icon may
// differ. An icon that is not set gives a null image and does not match a drawn one.
bool sameIcon(const QIcon &icon, QStyle::StandardPixmap sp, QStyle *style)
{
    return icon.pixmap(16).toImage() == style->standardIcon(sp).pixmap(16).toImage();
}

// The window polling on adapter "lo" at short timings, shown.
void pollOnLoopback(MainFrame &f)
{
    // The adapter and the timings are set before startRefresh(), so the first cycle already runs
    // on loopback at the short timings.
    QMetaObject::invokeMethod(&f, "adapterChosen", Q_ARG(QString, QStringLiteral("lo")));
    A::deviceList(f).setTimings({20, 100, 150});
    f.show();
    f.startRefresh();
}

} // namespace

// Runs the firmware dialogs and the main window against simulated devices that share one SimThread
// for the whole program. No test takes its devices away again, so a test claims device indices of
// its own and picks its devices out by address; a new test needs indices that no other uses.
// Uploads go through the one link member, boxes and file choices through FirmwareTestHooks, and
// afterwards the devices' stored uploads are compared with what the dialogs said.
class TestFirmwareUpdateLo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls this before every test function and, for a function with data, before every
    // row.
    void init();
    void runStopsAtDevice_data();
    void runStopsAtDevice();
    void entryReachesItsOwnDevice();
    void runEndsWithMarksOnly();
    void closeRefusedDuringRun_data();
    void closeRefusedDuringRun();
    void devicesAsTheyReply();
    void defaultNodesAgree_data();
    void defaultNodesAgree();
    void singleUpdate();
    void singleUpdateCancelled_data();
    void singleUpdateCancelled();
    void singleUpdateStops_data();
    void singleUpdateStops();
    void menuEntryHoldsPolling_data();
    void menuEntryHoldsPolling();

private:
    // Writes the bytes under the temporary folder and returns the path, or an empty string if the
    // file can't be opened. An existing file of that name is replaced, which singleUpdate() uses
    // to change a file already checked. The local QFile closes on return, so the bytes are on disk
    // when the caller goes on.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(bytes);
        return path;
    }
    // A dialog with every listed device in its update list and the file
    // chosen; returns the update list's group item.
    QTreeWidgetItem *prepare(MultiFirmwareUpdate &d, FirmwareTestHooks &t, const QByteArray &file, int devices)
    {
        // The hooks go in first: the search click below takes its file from t.nextFile, and the
        // boxes of a run end up in t.boxes.
        d.setHooks(t.hooks());
        d.setUploadTimings(shortTimings());
        auto *network = d.findChild<QTreeWidget *>(QStringLiteral("network_tree"));
        // Drops whatever selection the dialog opened with, so that the add click moves just the
        // entries selected next.
        network->clearSelection();
        // Expects the devices in the first group, which holds for facts from factsOf() as they
        // share product and revision. The count must not exceed the group's entries, since child()
        // gives null beyond them.
        for (int i = 0; i < devices; ++i)
            network->topLevelItem(0)->child(i)->setSelected(true);
        QMetaObject::invokeMethod(&d, "on_add_btn_clicked");
        // Has to be set before the search click, which asks for the file at once.
        t.nextFile = writeFile(QStringLiteral("QN_v1.50.alf"), file);
        QMetaObject::invokeMethod(&d, "on_search_btn_clicked");
        // Null when nothing was added to the update list, so callers that read the group test it
        // first.
        return d.findChild<QTreeWidget *>(QStringLiteral("update_tree"))->topLevelItem(0);
    }

    // Holds both the settings and the firmware files; it is removed together with the test object.
    QTemporaryDir dir;
    // Created in initTestCase() and kept to the end, so devices of earlier tests still answer
    // while later ones run.
    std::unique_ptr<SimThread> sims;
    // What the dialogs and the window upload through: the real link on
    // port 6454.
    UdpArtNetLink link;
};

// If a check in here fails, Qt Test runs none of the test functions.
void TestFirmwareUpdateLo::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // A QSettings made without arguments, as in init(), finds its file through these two names.
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_firmwareupdate_lo"));
    // Both formats are pointed at the temporary folder, whichever one a QSettings is made with.
    // This has to come before the first QSettings object, because setPath() does not affect
    // existing ones.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    sims = std::make_unique<SimThread>();
    QVERIFY(sims->started);
}

// Empties the settings so that nothing a dialog or window stored in one row, such as a folder or a
// size, can change the next.
void TestFirmwareUpdateLo::init()
{
    QSettings().clear();
}

// Block numbers count from 0: a device silent from block 0 confirms nothing, one silent from block
// 1 confirms the first block. The stopping device stands first, in the middle and last, so the
// lists of updated and of unreached devices each occur empty and filled.
void TestFirmwareUpdateLo::runStopsAtDevice_data()
{
    QTest::addColumn<int>("stops");            // the device the run stops at
    QTest::addColumn<int>("silentFromBlock");  // -1: it refuses instead
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("resultText");
    const QString noReply = QStringLiteral("Zeitüberschreitung beim Warten auf Antwort. Update Erfolg nicht garantiert.");
    QTest::newRow("first silent from its first block")
        << 0 << 0 << "Keine Antwort" << int(QMessageBox::Warning) << noReply;
    QTest::newRow("middle silent after one block")
        << 1 << 1 << "Keine Antwort" << int(QMessageBox::Warning) << noReply;
    QTest::newRow("last silent from its first block")
        << 2 << 0 << "Keine Antwort" << int(QMessageBox::Warning) << noReply;
    // The -1 leads to the test's other branch, which sets failAtBlock to 1, the second block. This
    // device does answer, but with a refusal, hence the error icon in place of the warning.
    QTest::newRow("middle refuses its second block")
        << 1 << -1 << "Fehler bei Datenübertragung" << int(QMessageBox::Critical)
        << QStringLiteral("Während des Updatevorgangs ist ein Fehler aufgetreten.");
}

// A run over three devices that stops at one of them: those before it got
// the whole file, those after it nothing. The box and the log name the
// device, the bytes it took and the devices never reached; their entries
// say so instead of keeping the check's mark.
void TestFirmwareUpdateLo::runStopsAtDevice()
{
    QFETCH(int, stops);
    QFETCH(int, silentFromBlock);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(QString, resultText);

    // Each row's devices at addresses of their own.
    static int nextIndex = 200;
    QList<SimDeviceState> states;
    for (int i = 0; i < 3; ++i)
        states.append(SimDeviceState::make(nextIndex++));
    // One of the two faults is set, on the stopping device alone; its neighbours keep answering
    // normally.
    if (silentFromBlock >= 0)
        states[stops].firmware.silentFromBlock = silentFromBlock;
    else
        states[stops].firmware.failAtBlock = 1;
    QList<FirmwareDeviceFacts> facts;
    QStringList names;
    for (const SimDeviceState &s : states) {
        // add() gives back an empty string when the device could not be started, for instance when
        // its address can't be bound.
        QVERIFY(!sims->add(s).isEmpty());
        facts.append(factsOf(s, "QN"));
        names.append(QStringLiteral("QN ") + s.address.toString());
    }
    MultiFirmwareUpdate d(facts, link);
    QStringList logged;
    connect(&d, &MultiFirmwareUpdate::logLine, &d, [&logged](const QString &line) { logged << line; });
    FirmwareTestHooks t;
    const QByteArray file = image(2500, 'a');
    // 2500 bytes make three blocks of 1024, the last one part filled (1024 + 1024 + 452), so a
    // device stopped at its second block has neither nothing nor the whole file.
    QTreeWidgetItem *group = prepare(d, t, file, 3);
    QVERIFY(group && group->childCount() == 3);
    auto *start = d.findChild<QPushButton *>(QStringLiteral("update_btn"));
    // click() does nothing on a disabled button, so a refused file would otherwise show up later
    // as puzzling upload results.
    QVERIFY(start->isEnabled());
    // Returns when the run is over and its box has been answered; the checks below rely on that.
    start->click();

    // What each device holds.
    for (int i = 0; i < stops; ++i) {
        // The upload is read from the simulated device itself, so a dialog that merely claims
        // success does not pass.
        const SimFirmware::Upload u = sims->state(states[i].address.toString()).firmware.upload;
        QVERIFY(u.complete && !u.orderError);
        // Compared over the file's length, because the last block travels at full size and the
        // stored image can be longer than the file.
        QCOMPARE(u.image.left(file.size()), file);
    }
    const SimFirmware::Upload stopped = sims->state(states[stops].address.toString()).firmware.upload;
    QVERIFY(!stopped.complete);
    // masters counts the blocks a device was sent; 0 shows that the run did not even begin with
    // the devices behind the stop.
    for (int i = stops + 1; i < 3; ++i)
        QCOMPARE(sims->state(states[i].address.toString()).firmware.upload.masters, 0);
    // Taken from the device's own store and not from a constant, so the byte count in the box and
    // the log is held against what really arrived.
    const QString took = QString::number(stopped.image.size());

    // With stops = 1 this gives the first name as updated and the third as not reached. With stops
    // = 2 mid(3) is empty and the text must say "keines".
    const QStringList updated = names.mid(0, stops);
    const QStringList notReached = names.mid(stops + 1);
    const auto listed = [](const QStringList &l) {
        return l.isEmpty() ? QStringLiteral("keines") : l.join(QStringLiteral(", "));
    };
    QCOMPARE(t.titles(), QStringList{title});
    QCOMPARE(int(t.boxes.first().icon), icon);
    // The four values go in through one arg() call, which replaces all places at once, so a value
    // holding a percent sign could not be taken for a further place.
    QCOMPARE(t.boxes.first().text, resultText
                                       + QStringLiteral("\n\nDer Lauf endete bei %1 nach %2 von 2500 Bytes.\n"
                                                        "Aktualisiert: %3.\nNicht erreicht: %4.")
                                             .arg(names[stops], took, listed(updated), listed(notReached)));
    // The whole log in order: a line for each updated device, one for the device that stopped,
    // then the summary. As the lists are compared entire, an extra line, say for a device not
    // reached, fails the test.
    QStringList expectedLog;
    for (const QString &name : updated)
        expectedLog << name + QStringLiteral(": Firmware-Update mit QN_v1.50.alf abgeschlossen (2500 Bytes).");
    // Both wordings take the same two values, the device and its bytes, so a single arg() call
    // after the choice serves either.
    expectedLog << (silentFromBlock >= 0
                        ? QStringLiteral("%1: Firmware-Update mit QN_v1.50.alf: keine Antwort nach %2 von 2500 Bytes.")
                        : QStringLiteral("%1: Firmware-Update mit QN_v1.50.alf: Fehler bei der Datenübertragung nach "
                                         "%2 von 2500 Bytes."))
                       .arg(names[stops], took);
    expectedLog << QStringLiteral("Multi-Firmware-Update mit QN_v1.50.alf beendet bei %1 nach %2 von 2500 Bytes; "
                                  "aktualisiert: %3; nicht erreicht: %4.")
                       .arg(names[stops], took, listed(updated), listed(notReached));
    QCOMPARE(logged, expectedLog);

    // Devices before the stop carry the apply mark, the stopping one the cancel mark with the
    // box's title as its tooltip.
    for (int i = 0; i < stops; ++i)
        QVERIFY(sameIcon(group->child(i)->icon(1), QStyle::SP_DialogApplyButton, d.style()));
    QVERIFY(sameIcon(group->child(stops)->icon(1), QStyle::SP_DialogCancelButton, d.style()));
    QCOMPARE(group->child(stops)->toolTip(0), title);
    for (int i = stops + 1; i < 3; ++i) {
        QTreeWidgetItem *entry = group->child(i);
        QVERIFY(entry->icon(1).isNull());
        QCOMPARE(entry->text(1), QStringLiteral("nicht erreicht"));
        QCOMPARE(entry->toolTip(0), QStringLiteral("Nicht aktualisiert: Der Lauf endete bei %1.").arg(names[stops]));
    }
    // The result line says the run stopped, not the check's verdict.
    auto *result = d.findChild<QLabel *>(QStringLiteral("result_lbl"));
    // The three counts add up to the three devices: stops updated, one stopped, 2 - stops not
    // reached. With stops = 0 the line reads 0 updated and 2 not reached.
    QCOMPARE(result->text(), QStringLiteral("Lauf bei %1 beendet: %2 aktualisiert, %3 nicht erreicht.")
                                 .arg(names[stops])
                                 .arg(stops)
                                 .arg(2 - stops));
    QCOMPARE(result->styleSheet(), QStringLiteral("color:red;"));
    // The dialog must be usable again after a run that broke off, with its state reset and its
    // buttons back on.
    QVERIFY(!d.isRunning());
    QVERIFY(d.findChild<QPushButton *>(QStringLiteral("add_btn"))->isEnabled());
}

// A run that reaches every device: while its box is up, each row shows its
// mark alone, no progress bar beside it.
void TestFirmwareUpdateLo::runEndsWithMarksOnly()
{
    static int nextIndex = 270;
    QList<SimDeviceState> states;
    QList<FirmwareDeviceFacts> facts;
    for (int i = 0; i < 3; ++i) {
        states.append(SimDeviceState::make(nextIndex++));
        QVERIFY(!sims->add(states.last()).isEmpty());
        facts.append(factsOf(states.last(), "QN"));
    }
    MultiFirmwareUpdate d(facts, link);
    d.show();
    FirmwareTestHooks t;
    // 1200 bytes are two blocks, so the rows go through a partly filled bar before they finish.
    const QByteArray file = image(1200, 'b');
    QTreeWidgetItem *group = prepare(d, t, file, 3);
    QVERIFY(group && group->childCount() == 3);
    auto *tree = d.findChild<QTreeWidget *>(QStringLiteral("update_tree"));
    QStringList seen; // what each row showed while the box was up
    // Set after prepare() has already handed out the hooks; it still takes effect because t looks
    // it up when a box opens. t and the captured locals must therefore outlive the run.
    t.onBox = [&](QMessageBox *) {
        for (int i = 0; i < group->childCount(); ++i) {
            QTreeWidgetItem *entry = group->child(i);
            // The booleans print as 1 and 0, so a finished row reads "0 mark 1 bar 0".
            seen << QStringLiteral("%1 mark %2 bar %3")
                        .arg(i)
                        .arg(!entry->icon(1).isNull())
                        .arg(tree->itemWidget(entry, 1) != nullptr);
        }
        // A second look at the bars themselves: one taken out of its row but not yet deleted is no
        // longer the row's itemWidget(), yet can still be seen. Such a bar adds a line with its
        // position and so fails the comparison.
        for (QProgressBar *bar : tree->findChildren<QProgressBar *>())
            if (bar->isVisibleTo(tree))
                seen << QStringLiteral("a bar at %1,%2").arg(bar->x()).arg(bar->y());
    };
    d.findChild<QPushButton *>(QStringLiteral("update_btn"))->click();

    // Every device took the whole file.
    for (const SimDeviceState &s : states) {
        const SimFirmware::Upload u = sims->state(s.address.toString()).firmware.upload;
        QVERIFY(u.complete && !u.orderError);
        QCOMPARE(u.image.left(file.size()), file);
    }
    QCOMPARE(t.titles(), QStringList{QStringLiteral("Firmware Update erfolgreich")});
    // Exactly three lines also means that one box came up; a second would have added the rows
    // again.
    QCOMPARE(seen, (QStringList{QStringLiteral("0 mark 1 bar 0"), QStringLiteral("1 mark 1 bar 0"),
                                QStringLiteral("2 mark 1 bar 0")}));
}

// Alike names, one holding " [Rev", at 127.0.1.5 and 127.0.1.50: the entry
// of .50 sends to .50 only.
void TestFirmwareUpdateLo::entryReachesItsOwnDevice()
{
    const SimDeviceState five = SimDeviceState::make(4);
    const SimDeviceState fifty = SimDeviceState::make(49);
    QCOMPARE(five.address.toString(), QStringLiteral("127.0.1.5"));
    QCOMPARE(fifty.address.toString(), QStringLiteral("127.0.1.50"));
    QVERIFY(!sims->add(five).isEmpty());
    QVERIFY(!sims->add(fifty).isEmpty());

    MultiFirmwareUpdate d({factsOf(five, "Rack [Rev 13"), factsOf(fifty, "Rack [Rev 13")}, link);
    FirmwareTestHooks t;
    d.setHooks(t.hooks());
    d.setUploadTimings(shortTimings());
    auto *network = d.findChild<QTreeWidget *>(QStringLiteral("network_tree"));
    // prepare() is of no use here, as it selects from the first entry on. Entry 1 is the device
    // given second, .50.
    network->topLevelItem(0)->child(1)->setSelected(true);
    QMetaObject::invokeMethod(&d, "on_add_btn_clicked");
    const QByteArray file = image(1500, 'k');
    t.nextFile = writeFile(QStringLiteral("QN.alf"), file);
    QMetaObject::invokeMethod(&d, "on_search_btn_clicked");
    QMetaObject::invokeMethod(&d, "on_update_btn_clicked");

    QCOMPARE(t.titles(), QStringList{"Firmware Update erfolgreich"});
    QCOMPARE(sims->state(QStringLiteral("127.0.1.50")).firmware.upload.image.left(file.size()), file);
    // The other device must not have seen a single block.
    QCOMPARE(sims->state(QStringLiteral("127.0.1.5")).firmware.upload.masters, 0);
}

void TestFirmwareUpdateLo::closeRefusedDuringRun_data()
{
    QTest::addColumn<bool>("escape"); // else the window's close button
    QTest::newRow("close button") << false;
    QTest::newRow("Escape") << true;
}

// While a run goes on every button is off and the dialog stays open; asked
// to close, it says why in place of the verdict, which comes back after
// the run.
void TestFirmwareUpdateLo::closeRefusedDuringRun()
{
    QFETCH(bool, escape);
    static int nextIndex = 220;
    SimDeviceState s = SimDeviceState::make(nextIndex++);
    // 6000 bytes are six blocks, so the delays alone stretch the run to about 180 ms, which leaves
    // the 5 ms timer many ticks to catch it running. The delay stays far below the reply wait of
    // 300 ms, so the upload still succeeds.
    s.firmware.replyDelayMs = 30;
    QVERIFY(!sims->add(s).isEmpty());
    MultiFirmwareUpdate d({factsOf(s, "QN")}, link);
    FirmwareTestHooks t;
    prepare(d, t, image(6000, 'z'), 1);
    d.show();
    auto *result = d.findChild<QLabel *>(QStringLiteral("result_lbl"));
    // The verdict is noted before the run because the same text has to be back afterwards.
    QCOMPARE(result->text(), QStringLiteral("Alle Geräte kompatibel"));

    bool triedWhileRunning = false;
    bool buttonsOff = true;
    QString said;
    QTimer poke;
    // Fires inside click(), since the run keeps the event loop going. It acts on the first tick
    // that finds a run and passes over the ticks before and after.
    connect(&poke, &QTimer::timeout, &d, [&] {
        if (!d.isRunning() || triedWhileRunning)
            return;
        triedWhileRunning = true;
        for (const char *name : {"add_btn", "del_btn", "search_btn", "update_btn"})
            buttonsOff = buttonsOff && !d.findChild<QPushButton *>(QLatin1String(name))->isEnabled();
        // Escape reaches a dialog through reject() and the close button through closeEvent(), so
        // both ways need refusing.
        if (escape)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.close();
        // Read straight after the attempt, as the run puts the verdict back later.
        said = result->text();
    });
    poke.start(5);
    auto *start = d.findChild<QPushButton *>(QStringLiteral("update_btn"));
    QVERIFY(start->isEnabled());
    start->click();
    poke.stop();
    // Without this the test could pass on a run too quick for the timer, having tried nothing.
    QVERIFY(triedWhileRunning);
    QVERIFY(buttonsOff);
    QVERIFY(d.isVisible());
    QCOMPARE(said, QStringLiteral("Das Update läuft noch: Das Fenster lässt sich erst nach dem letzten Gerät "
                                  "schließen, denn eine begonnene Übertragung kann nicht sauber abgebrochen werden."));
    QCOMPARE(result->text(), QStringLiteral("Alle Geräte kompatibel"));
    QCOMPARE(t.titles(), QStringList{"Firmware Update erfolgreich"});
    QVERIFY(sims->state(s.address.toString()).firmware.upload.complete);
    // Closing works again afterwards.
    d.close();
    QVERIFY(!d.isVisible());
}

// The devices as the window lists them from their own replies: a revision
// of two characters comes padded with a zero byte. The matching file is
// offered for each of them and reaches each; a device of another revision
// is refused with its reason, product, revision and firmware.
void TestFirmwareUpdateLo::devicesAsTheyReply()
{
    QList<SimDeviceState> states;
    for (int i : {130, 131, 132}) {
        SimDeviceState s = SimDeviceState::make(i);
        // A node whose board is of its revision (the reply pads it to four).
        s.quv.boardVers = "13";
        states.append(s);
    }
    // The length is given because a QByteArray made from a plain string would stop at the zero
    // byte and lose the padding this test is about.
    QCOMPARE(states[0].revision, QByteArray("13\0", 3));
    // Differs from the other three in board and revision, so it is the file's revision 13 that
    // must keep it out.
    SimDeviceState other = SimDeviceState::make(133);
    other.quv.boardVers = "12";
    other.revision = QByteArray("12\0", 3);
    for (const SimDeviceState &s : states + QList<SimDeviceState>{other})
        QVERIFY(!sims->add(s).isEmpty());
    QStringList ips;
    for (const SimDeviceState &s : states)
        ips.append(s.address.toString());
    const QString otherIp = other.address.toString();

    MainFrame f(link, nullptr);
    pollOnLoopback(f);
    // Listed with their hardware record, read from their full replies.
    const auto listed = [&] {
        // Counts just this test's devices: those that earlier tests added answer the same poll and
        // appear in the list too. The conditional applies to the whole condition, as && binds
        // tighter than ?:.
        int n = 0;
        for (const FirmwareDeviceFacts &d : MultiFirmwareUpdate::snapshot(A::deviceList(f)))
            n += d.isNode && (ips.contains(d.ip) || d.ip == otherIp) ? 1 : 0;
        return n;
    };
    // Four are the three matching devices and the one of another revision.
    QTRY_COMPARE_WITH_TIMEOUT(listed(), 4, 60000);

    const QByteArray file = image(2500, 'm');
    FirmwareTestHooks t;
    QStringList suitableIps;
    QString otherTip;
    QStringList entryTexts;
    bool offered = false;
    QString result;
    // The menu entry opens the dialog modally and trigger() does not return until it closes, so
    // the work is queued beforehand and runs in the dialog's own event loop. Results go into
    // locals that are checked afterwards, because a failing QVERIFY in here would leave just the
    // lambda.
    QTimer::singleShot(50, &f, [&] {
        auto *d = qobject_cast<MultiFirmwareUpdate *>(QApplication::activeModalWidget());
        if (!d)
            return;
        d->setHooks(t.hooks());
        d->setUploadTimings(shortTimings());
        auto *network = d->findChild<QTreeWidget *>(QStringLiteral("network_tree"));
        network->clearSelection();
        // Goes through all groups, since the list also holds other tests' devices. Entries are
        // told apart by the address in IpRole, not by their text, and those not wanted are
        // deselected.
        for (int g = 0; g < network->topLevelItemCount(); ++g)
            for (int i = 0; i < network->topLevelItem(g)->childCount(); ++i) {
                QTreeWidgetItem *entry = network->topLevelItem(g)->child(i);
                const QString ip = entry->data(0, MultiFirmwareUpdate::IpRole).toString();
                entry->setSelected(ips.contains(ip));
            }
        QMetaObject::invokeMethod(d, "on_add_btn_clicked");
        t.nextFile = writeFile(QStringLiteral("QN_v1.50.alf"), file);
        QMetaObject::invokeMethod(d, "on_search_btn_clicked");
        QTreeWidgetItem *group = d->findChild<QTreeWidget *>(QStringLiteral("update_tree"))->topLevelItem(0);
        for (int i = 0; group && i < group->childCount(); ++i) {
            QTreeWidgetItem *entry = group->child(i);
            entryTexts.append(entry->text(0));
            // The check leaves its mark as a number in the second column's user data; reading that
            // does not depend on icons or wording.
            if (entry->data(1, Qt::UserRole).toInt() == int(FirmwareRules::Mark::Suitable))
                suitableIps.append(entry->data(0, MultiFirmwareUpdate::IpRole).toString());
        }
        offered = d->findChild<QPushButton *>(QStringLiteral("update_btn"))->isEnabled();
        result = d->findChild<QLabel *>(QStringLiteral("result_lbl"))->text();
        // Runs the complete update before the lambda goes on, so the list can be emptied and
        // filled anew below.
        if (offered)
            QMetaObject::invokeMethod(d, "on_update_btn_clicked");

        // The device of another revision, added on its own.
        network->clearSelection();
        for (int g = 0; g < network->topLevelItemCount(); ++g)
            for (int i = 0; i < network->topLevelItem(g)->childCount(); ++i) {
                QTreeWidgetItem *entry = network->topLevelItem(g)->child(i);
                entry->setSelected(entry->data(0, MultiFirmwareUpdate::IpRole).toString() == otherIp);
            }
        auto *update = d->findChild<QTreeWidget *>(QStringLiteral("update_tree"));
        // Emptied first, so the one entry that then appears is certain to be the device of
        // revision 12 and carries its tooltip.
        update->clear();
        QMetaObject::invokeMethod(d, "on_add_btn_clicked");
        if (QTreeWidgetItem *g = update->topLevelItem(0); g && g->childCount() == 1)
            otherTip = g->child(0)->toolTip(0);
        // Ends the modal dialog; without it trigger() would not come back.
        d->reject();
    });
    A::ui(f).actionmultifirmware->trigger();

    QCOMPARE(entryTexts.size(), 3);
    for (const QString &text : entryTexts) {
        // The zero byte that pads the revision in the reply must not get into the text shown.
        QVERIFY2(!text.contains(QChar(0)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral(" [Rev 13](")), qPrintable(text));
    }
    // The order within the group is left open, so it is sorted. The three addresses are equally
    // long, so sorting them as text gives the order of ips.
    std::sort(suitableIps.begin(), suitableIps.end());
    QCOMPARE(suitableIps, ips);
    QVERIFY(offered);
    QCOMPARE(result, QStringLiteral("Alle Geräte kompatibel"));
    QCOMPARE(t.titles(), QStringList{"Firmware Update erfolgreich"});
    for (const SimDeviceState &s : states)
        QCOMPARE(sims->state(s.address.toString()).firmware.upload.image.left(file.size()), file);
    QCOMPARE(sims->state(otherIp).firmware.upload.masters, 0);

    // The firmware number is taken from the list, as polling read it, and not repeated here; the
    // tooltip must show that number with two decimals.
    float otherFirmware = 0;
    for (const FirmwareDeviceFacts &d : MultiFirmwareUpdate::snapshot(A::deviceList(f)))
        if (d.ip == otherIp)
            otherFirmware = d.firmware;
    QCOMPARE(otherTip, QStringLiteral("Revisionsfehler in Datei: Rev(13) inkompatibel mit Rev(12)\n"
                                      "Gerät: Quennic, Revision 12, Firmware %1")
                           .arg(QString::number(double(otherFirmware), 'f', 2)));
    f.close();
}

// The second file names a board that these nodes do not have. Its verdict is one string used
// twice: as the page's whole text and as the first line of the refused entry's tooltip.
void TestFirmwareUpdateLo::defaultNodesAgree_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("suits");
    QTest::addColumn<QString>("verdict"); // the page's, and the reason of a refused entry
    QTest::newRow("file of revision 13") << QByteArray("Quennic #13") << true
                                         << QStringLiteral("Firmwaredatei kompatibel.");
    QTest::newRow("file of board B3") << QByteArray("Quennic #B3") << false
                                      << QStringLiteral("Revisionsfehler in Datei: Rev(B3) inkompatibel mit Rev(13)");
}

// The port nodes the simulator plays by default, as the window lists them
// from their own replies: the firmware page and the multi-device check
// judge a file alike, so the multi-device update can be tried without
// devices.
void TestFirmwareUpdateLo::defaultNodesAgree()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, suits);
    QFETCH(QString, verdict);
    // Static, so the second row gets the indices 242 and 243 and not the two devices the first row
    // left running.
    static int nextIndex = 240;
    QStringList ips;
    for (int i = 0; i < 2; ++i) {
        const SimDeviceState s = SimDeviceState::make(nextIndex++);
        // The default product: a port node of revision 13.
        QCOMPARE(s.quv.product, SimProduct::Quennic);
        QCOMPARE(s.revision, QByteArray("13\0", 3));
        QVERIFY(!sims->add(s).isEmpty());
        ips.append(s.address.toString());
    }

    QList<FirmwareDeviceFacts> facts;
    {
        // The window lives in a block of its own and is gone before the dialogs open. facts holds
        // copies, so nothing below needs the window's list any more.
        MainFrame f(link, nullptr);
        pollOnLoopback(f);
        // Listed with their hardware record, read from their full replies.
        const auto listed = [&] {
            // The wait calls this again and again; without emptying the list first, the same
            // devices would pile up past the expected two.
            facts.clear();
            for (const FirmwareDeviceFacts &d : MultiFirmwareUpdate::snapshot(A::deviceList(f)))
                if (d.isNode && ips.contains(d.ip))
                    facts.append(d);
            return int(facts.size());
        };
        QTRY_COMPARE_WITH_TIMEOUT(listed(), 2, 60000);
        f.close();
    }
    QByteArray bytes = head;
    // The file is 11 + 64 = 75 bytes, far less than a block; that will do because it is judged and
    // not sent.
    bytes.append(QByteArray(64, '.'));
    const QString path = writeFile(QStringLiteral("QN_v1.50.alf"), bytes);

    MultiFirmwareUpdate d(facts, link);
    FirmwareTestHooks t;
    d.setHooks(t.hooks());
    auto *network = d.findChild<QTreeWidget *>(QStringLiteral("network_tree"));
    network->clearSelection();
    // Selecting the group itself stands for all its devices: the add click takes both along, as
    // the count of 2 below confirms.
    network->topLevelItem(0)->setSelected(true);
    QMetaObject::invokeMethod(&d, "on_add_btn_clicked");
    t.nextFile = path;
    QMetaObject::invokeMethod(&d, "on_search_btn_clicked");
    QTreeWidgetItem *group = d.findChild<QTreeWidget *>(QStringLiteral("update_tree"))->topLevelItem(0);
    QVERIFY(group);
    QCOMPARE(group->childCount(), 2);
    for (int i = 0; i < 2; ++i) {
        QTreeWidgetItem *entry = group->child(i);
        const FirmwareRules::Mark mark = suits ? FirmwareRules::Mark::Suitable : FirmwareRules::Mark::NotSuitable;
        QCOMPARE(entry->data(1, Qt::UserRole).toInt(), int(mark));
        // The firmware version as the device reports it.
        const SimDeviceState s = sims->state(entry->data(0, MultiFirmwareUpdate::IpRole).toString());
        // The lower part is padded to two digits, so version 1 and 5 reads "1.05" and not "1.5".
        const QString firmware = QStringLiteral("%1.%2").arg(s.versionHi).arg(s.versionLo, 2, 10, QLatin1Char('0'));
        // A suitable entry has no tooltip; a refused one gives the reason and then the device as
        // the check sees it, with the revision free of its padding.
        QCOMPARE(entry->toolTip(0),
                 suits ? QString() : verdict + QStringLiteral("\nGerät: Quennic, Revision 13, Firmware ") + firmware);
    }
    QCOMPARE(d.findChild<QPushButton *>(QStringLiteral("update_btn"))->isEnabled(), suits);

    // The firmware page of each device, with the same file.
    for (const FirmwareDeviceFacts &device : facts) {
        // Built anew for each device, so no text or button state carries over. The four widgets
        // belong to the dialog, and the page, declared later, goes before them.
        QDialog dialog;
        auto *fileEdit = new QLineEdit(&dialog);
        auto *pathLabel = new QLabel(&dialog);
        auto *compat = new QLabel(&dialog);
        auto *updateBtn = new QPushButton(&dialog);
        FirmwarePage page(&dialog, {fileEdit, pathLabel, compat, updateBtn}, [&] { return device; },
                          QStringLiteral("ger"), link);
        page.setHooks(t.hooks());
        page.checkFirmwareFile(path);
        QCOMPARE(compat->text(), verdict);
        QCOMPARE(updateBtn->isEnabled(), suits);
    }
    // Judging a file, even a refused one, stays within the labels and opens no box.
    QVERIFY(t.boxes.isEmpty());
}

// The file is read at the click: what is on disk then is what arrives.
void TestFirmwareUpdateLo::singleUpdate()
{
    const SimDeviceState s = SimDeviceState::make(120);
    QVERIFY(!sims->add(s).isEmpty());
    QDialog dialog;
    auto *fileEdit = new QLineEdit(&dialog);
    auto *pathLabel = new QLabel(&dialog);
    auto *compat = new QLabel(&dialog);
    auto *updateBtn = new QPushButton(&dialog);
    const FirmwareDeviceFacts facts = factsOf(s, "QN");
    // The page asks for the device's facts through the function it is given and works on the four
    // widgets handed in, so a bare dialog is enough to test it.
    FirmwarePage page(&dialog, {fileEdit, pathLabel, compat, updateBtn}, [&] { return facts; },
                      QStringLiteral("ger"), link);
    FirmwareTestHooks t;
    page.setHooks(t.hooks());
    page.setUploadTimings(shortTimings());
    QStringList logged;
    connect(&page, &FirmwarePage::logLine, &page, [&logged](const QString &line) { logged << line; });

    const QString path = writeFile(QStringLiteral("QN_v1.50.alf"), image(3000, 'b'));
    page.checkFirmwareFile(path);
    QVERIFY(updateBtn->isEnabled());
    const QByteArray changed = image(4100, 'q');
    // Same name and same head, so the verdict from the check still fits, while length and filler
    // differ. A page that kept the bytes it had checked would send the old 3000.
    writeFile(QStringLiteral("QN_v1.50.alf"), changed);
    page.update();

    QCOMPARE(t.titles(), QStringList{"Firmware Update erfolgreich"});
    const SimFirmware::Upload u = sims->state(s.address.toString()).firmware.upload;
    QCOMPARE(u.image.left(changed.size()), changed);
    // 4100 bytes fill four blocks of 1024 and leave 4 bytes for a fifth; the old file would have
    // taken three.
    QCOMPARE(u.masters, 5);
    QCOMPARE(logged, QStringList{QStringLiteral("QN %1: Firmware-Update mit QN_v1.50.alf abgeschlossen (%2 Bytes).")
                                     .arg(s.address.toString())
                                     .arg(changed.size())});
}

// The progress value already covers the block about to be sent. It stands at 1024 before the first
// block goes out, so a cancel there leaves the device with nothing; at 2048 it has one block.
void TestFirmwareUpdateLo::singleUpdateCancelled_data()
{
    QTest::addColumn<int>("cancelAt"); // bytes covered when "Abbruch" is pressed
    QTest::addColumn<int>("sent");     // blocks the device then got
    QTest::newRow("before the first block") << 1024 << 0;
    QTest::newRow("after the first block") << 2048 << 1;
}

// "Abbruch" stops before the next block; the box and the log name the
// device and the bytes it accepted, or, when it got no block at all, that
// its firmware is unchanged.
void TestFirmwareUpdateLo::singleUpdateCancelled()
{
    QFETCH(int, cancelAt);
    QFETCH(int, sent);
    static int nextIndex = 230;
    const SimDeviceState s = SimDeviceState::make(nextIndex++);
    QVERIFY(!sims->add(s).isEmpty());
    QDialog dialog;
    auto *fileEdit = new QLineEdit(&dialog);
    auto *pathLabel = new QLabel(&dialog);
    auto *compat = new QLabel(&dialog);
    auto *updateBtn = new QPushButton(&dialog);
    const FirmwareDeviceFacts facts = factsOf(s, "QN");
    FirmwarePage page(&dialog, {fileEdit, pathLabel, compat, updateBtn}, [&] { return facts; },
                      QStringLiteral("ger"), link);
    FirmwareTestHooks t;
    FirmwareDialogHooks hooks = t.hooks();
    QString progressTitle;
    // Replaces one hook in a copy and keeps the others, so boxes are still recorded in t. It is
    // called at each step before that step's block is sent, which gives a cancel its exact place.
    hooks.progressStep = [&](QProgressDialog *p) {
        progressTitle = p->windowTitle();
        if (p->value() >= cancelAt)
            p->cancel();
    };
    page.setHooks(hooks);
    page.setUploadTimings(shortTimings());
    QStringList logged;
    connect(&page, &FirmwarePage::logLine, &page, [&logged](const QString &line) { logged << line; });
    // Six blocks, so a cancel at either place still has blocks to hold back.
    page.checkFirmwareFile(writeFile(QStringLiteral("QN.alf"), image(6000, 'c')));
    page.update();

    QCOMPARE(progressTitle, QStringLiteral("Firmware-Update"));
    const SimFirmware::Upload u = sims->state(s.address.toString()).firmware.upload;
    QCOMPARE(u.masters, sent);
    const QString device = QStringLiteral("QN ") + s.address.toString();
    QCOMPARE(t.titles(), QStringList{"Firmware-Update abgebrochen"});
    QCOMPARE(t.boxes.first().icon, QMessageBox::Warning);
    // With no block sent the device still runs its old firmware, and the box and log must say so;
    // a byte count or talk of a partial file would be wrong there.
    if (u.masters == 0) {
        QCOMPARE(t.boxes.first().text, QStringLiteral("Das Update von %1 wurde abgebrochen, bevor der erste Block "
                                                      "gesendet wurde; die Firmware des Geräts ist unverändert.")
                                           .arg(device));
        QCOMPARE(logged, QStringList{QStringLiteral("%1: Firmware-Update mit QN.alf abgebrochen, bevor der erste "
                                                    "Block gesendet wurde; die Firmware ist unverändert.")
                                         .arg(device)});
        return;
    }
    // After one block these are 1024 bytes, again read from the device.
    const QString reached = QString::number(u.image.size());
    QCOMPARE(t.boxes.first().text, QStringLiteral("Das Update von %1 wurde nach %2 von 6000 Bytes abgebrochen; das "
                                                  "Gerät hat nur einen Teil der Datei QN.alf erhalten.")
                                       .arg(device, reached));
    QCOMPARE(logged, QStringList{QStringLiteral("%1: Firmware-Update mit QN.alf abgebrochen nach %2 von 6000 Bytes; "
                                                "das Gerät hat nur einen Teil der Datei erhalten.")
                                     .arg(device, reached)});
}

// Each row sets one of the two faults and leaves the other at -1. The texts keep their places %1
// and %2 open, because the address and the byte count are known only after the run.
void TestFirmwareUpdateLo::singleUpdateStops_data()
{
    QTest::addColumn<int>("silentFromBlock"); // -1: it refuses instead
    QTest::addColumn<int>("failAtBlock");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("reach"); // %1 the device, %2 the bytes it holds
    QTest::addColumn<QString>("log");   // likewise
    const QString noReply = QStringLiteral("Zeitüberschreitung beim Warten auf Antwort. Update Erfolg nicht garantiert.");
    const QString part = QStringLiteral("Das Update von %1 blieb nach %2 von 6000 Bytes ohne Antwort; das Gerät hat "
                                        "nur einen Teil der Datei QN.alf erhalten.");
    const QString silentLog = QStringLiteral("%1: Firmware-Update mit QN.alf: keine Antwort nach %2 von 6000 Bytes.");
    QTest::newRow("silent from its first block")
        << 0 << -1 << "Keine Antwort" << int(QMessageBox::Warning) << noReply << part << silentLog;
    QTest::newRow("silent after two blocks")
        << 2 << -1 << "Keine Antwort" << int(QMessageBox::Warning) << noReply << part << silentLog;
    // 6000 bytes are six blocks: the sixth is the last.
    QTest::newRow("silent at the last block")
        << 5 << -1 << "Keine Antwort" << int(QMessageBox::Warning) << noReply
        << QStringLiteral("Das Update von %1 blieb nach dem letzten Block ohne Antwort; bestätigt sind %2 von 6000 "
                          "Bytes der Datei QN.alf, ob das Gerät die ganze Datei erhalten hat, ist ungewiss.")
        << silentLog;
    // Block 1 is the second, so the device has accepted one block when it refuses.
    QTest::newRow("refuses its second block")
        << -1 << 1 << "Fehler bei Datenübertragung" << int(QMessageBox::Critical)
        << QStringLiteral("Während des Updatevorgangs ist ein Fehler aufgetreten.")
        << QStringLiteral("Das Update von %1 wurde nach %2 von 6000 Bytes vom Gerät abgelehnt; das Gerät hat nur "
                          "einen Teil der Datei QN.alf erhalten.")
        << QStringLiteral("%1: Firmware-Update mit QN.alf: Fehler bei der Datenübertragung nach %2 von 6000 Bytes.");
}

// A single-device upload that ends early: the box gives, after the
// result, the bytes the device took and that it has only part of the file
// (or that nobody knows, after the last block), as the log does.
void TestFirmwareUpdateLo::singleUpdateStops()
{
    QFETCH(int, silentFromBlock);
    QFETCH(int, failAtBlock);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(QString, result);
    QFETCH(QString, reach);
    QFETCH(QString, log);
    static int nextIndex = 250;
    SimDeviceState s = SimDeviceState::make(nextIndex++);
    // Both are set as the row gives them, before the device is added and begins to answer.
    s.firmware.silentFromBlock = silentFromBlock;
    s.firmware.failAtBlock = failAtBlock;
    QVERIFY(!sims->add(s).isEmpty());
    QDialog dialog;
    auto *fileEdit = new QLineEdit(&dialog);
    auto *pathLabel = new QLabel(&dialog);
    auto *compat = new QLabel(&dialog);
    auto *updateBtn = new QPushButton(&dialog);
    const FirmwareDeviceFacts facts = factsOf(s, "QN");
    FirmwarePage page(&dialog, {fileEdit, pathLabel, compat, updateBtn}, [&] { return facts; },
                      QStringLiteral("ger"), link);
    FirmwareTestHooks t;
    page.setHooks(t.hooks());
    page.setUploadTimings(shortTimings());
    // The last block has a wait of its own, apart from the upload timings; shortened here, since
    // the row that falls silent at that block waits it out in full.
    page.setLastBlockWait(300);
    QStringList logged;
    connect(&page, &FirmwarePage::logLine, &page, [&logged](const QString &line) { logged << line; });
    page.checkFirmwareFile(writeFile(QStringLiteral("QN.alf"), image(6000, 'd')));
    page.update();

    const SimFirmware::Upload u = sims->state(s.address.toString()).firmware.upload;
    // Holds for the last-block row too: five confirmed blocks are 5120 of the 6000 bytes.
    QVERIFY(!u.complete);
    const QString device = QStringLiteral("QN ") + s.address.toString();
    const QString held = QString::number(u.image.size());
    QCOMPARE(t.titles(), QStringList{title});
    QCOMPARE(int(t.boxes.first().icon), icon);
    // The box carries the general result first and, after an empty line, how far the upload got.
    QCOMPARE(t.boxes.first().text, result + QStringLiteral("\n\n") + reach.arg(device, held));
    QCOMPARE(logged, QStringList{log.arg(device, held)});
}

// Phantom mode is switched on before the dialog opens, so the second row shows that closing the
// dialog does not start polling again by itself.
void TestFirmwareUpdateLo::menuEntryHoldsPolling_data()
{
    QTest::addColumn<bool>("phantom");
    QTest::newRow("polling") << false;
    QTest::newRow("phantom mode") << true;
}

// No cycle runs while the dialog is open; afterwards polling goes on, and in
// phantom mode it stays off.
void TestFirmwareUpdateLo::menuEntryHoldsPolling()
{
    QFETCH(bool, phantom);
    MainFrame f(link, nullptr);
    pollOnLoopback(f);
    // Two cycles show that polling really repeats; otherwise a count that stands still later would
    // prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(A::pollCount(f) >= 2, 60000);
    if (phantom)
        A::ui(f).actionphantommode->setChecked(true);
    QVERIFY(A::ui(f).actionmultifirmware->isEnabled());

    bool sawDialog = false;
    // Stays -1 if the lambda gets no further than waiting for the thread, and becomes -2 if a
    // cycle ran while the dialog was open. Both fail the check for >= 0 below.
    int countWhileOpen = -1;
    QTimer::singleShot(50, &f, [&] {
        auto *d = qobject_cast<MultiFirmwareUpdate *>(QApplication::activeModalWidget());
        sawDialog = d != nullptr;
        QThread *thread = A::pollThread(f);
        // The cycle running at the opening may end; none follows.
        QTRY_VERIFY_WITH_TIMEOUT(!thread->isRunning(), 60000);
        // Taken after the thread has stopped, so the cycle that was under way at the opening is
        // already counted.
        countWhileOpen = A::pollCount(f);
        // A cycle has its chance to start; too short a wait on a busy
        // machine can only let this pass wrongly, never fail wrongly.
        QTest::qWait(400);
        if (A::pollCount(f) != countWhileOpen || thread->isRunning())
            countWhileOpen = -2;
        // Lets trigger() return; the checks after it look at polling with the dialog closed.
        if (d)
            d->reject();
    });
    A::ui(f).actionmultifirmware->trigger();
    QVERIFY(sawDialog);
    QVERIFY(countWhileOpen >= 0);
    if (phantom) {
        // As above: only a wrong pass on a busy machine.
        QTest::qWait(400);
        QCOMPARE(A::pollCount(f), countWhileOpen);
        QVERIFY(!A::pollThread(f)->isRunning());
        QVERIFY(A::pollingPaused(f));
    } else {
        // Waits for one more cycle than was counted in the dialog, which proves that polling took
        // up again.
        QTRY_VERIFY_WITH_TIMEOUT(A::pollCount(f) > countWhileOpen, 60000);
    }
    f.close();
}

// Provides main() with a QApplication, which the widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestFirmwareUpdateLo)
#include "test_firmwareupdate_lo.moc"
