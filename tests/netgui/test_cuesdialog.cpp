/*
 * Drives the Cues dialog through listing, viewing, saving, deleting and uploading, and compares
 * its widgets, the files on disk and the server's log. init() fills a temporary folder, starts an
 * FTP server on it and resets the recorders. openDialog() then builds a dialog whose prompts
 * answer from members such as chosenFolder and answer, and note what they were asked in boxes,
 * questions and starts. A test therefore sets its answers before it clicks a button and reads the
 * recorders afterwards. cleanup() stops the server and empties both folders, so no test depends on
 * what another one left behind.
 */
#include "core/testfiles.h"
#include "firmware/core/cueaccess.h"
#include "firmware/cues.h"
#include "sim/testservers.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

// The cue-memory dialog offscreen against Debian's pyftpdlib on 127.0.0.1;
// file dialogs, questions, boxes and the view go through the dialog's
// prompts. Binds no UDP 6454.

namespace {

// Used on both sides: init() stores it in the settings the dialog reads and starts the server with
// it. A test that wants a refused login changes the setting and leaves the server alone.
const QString Password = QStringLiteral("cue-Pw-42");

// Builds a cue file whose view can be predicted. The bytes count up modulo 256, then the ones the
// view test reads are overwritten. The size must be at least 3, because bytes 1 and 2 are written
// without a check.
QByteArray cueBytes(int size)
{
    QByteArray b(size, '\0');
    for (int i = 1; i < size; ++i)
        b[i] = char(i % 256);
    // Bytes 1 and 2 are what view() expects in the first two value labels: 0x0A as "A" and 0x00 as
    // "0". The fill loop would have left 1 and 2 here.
    b[1] = 0x0A;
    b[2] = 0x00;
    // The two times sit at a distance from the end, not at a fixed offset: in a file of 520 bytes
    // they are bytes 516 and 517. 0x05 reads as 5 s and 0xFB as a signed byte, 251 - 256 = -5 s.
    if (size >= 4) {
        b[size - 4] = 0x05;
        b[size - 3] = char(0xFB);
    }
    return b;
}

using TestFiles::readFile;
using TestFiles::writeFile;

// One error box as the critical prompt received it. Tests count these as well as compare them, so
// a second, unexpected box fails too.
struct Box
{
    QString title;
    QString text;
};

} // namespace

// Fixture for the dialog tests. The folders live as long as the object, while the server, the
// settings and the recorders are renewed for each test function and each data row.
class TestCuesDialog : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls these three by name: initTestCase() once at the start, init() and cleanup()
    // around each test function, and around each row where a function has a _data() partner.
    void initTestCase();
    void init();
    void cleanup();

    void listFilters();
    void selectionRule_data();
    void selectionRule();
    void doubleClickRule_data();
    void doubleClickRule();
    void emptyFolderPlaceholder();
    void refusedLogin();
    void noServer();
    void missingFolder();
    void view();
    void viewTooShort();
    void viewFailures_data();
    void viewFailures();
    void saveOne();
    void dialogStarts();
    void saveSeveral();
    void deleteOne();
    void deleteSeveral();
    void deleteDeclined();
    void upload_data();
    void upload();
    void uploadOverLimit();
    void refusedStore();
    void localFileErrors_data();
    void localFileErrors();
    void sessionLostNamesTheRest();
    void disconnectAndQuit();

private:
    // With connect set, the dialog has already been through its login and listing when it is
    // returned, successful or not.
    std::unique_ptr<Cues> openDialog(bool connect = true);
    QTreeWidget *tree(Cues &d) { return d.findChild<QTreeWidget *>(QStringLiteral("filetree")); }
    QPushButton *button(Cues &d, const char *name) { return d.findChild<QPushButton *>(QLatin1String(name)); }
    QTreeWidgetItem *item(Cues &d, const QString &text);
    QStringList shown(Cues &d);
    // Path of a file in the folder the dialog lists, seen from the disk. Tests use it to change
    // the device's files behind the dialog's back and to check what really arrived.
    QString runtime(const QString &name) { return root.filePath(QStringLiteral("cf/runtime/") + name); }

    QTemporaryDir settingsDir;
    // The tree the FTP server hands out. The dialog changes into cf below it, and the cue files
    // lie in cf/runtime.
    QTemporaryDir root;
    // The upload rule looks for "cue" in the whole path: the test's own
    // name must not be in it.
    QTemporaryDir local{QDir::tempPath() + QStringLiteral("/lv-upload-XXXXXX")};
    std::unique_ptr<FtpTestServer> server;
    QList<Box> boxes;
    // What the dialog gave the window's log.
    QStringList logged;
    // Holds the file dialogs as well as the yes/no questions, in the order they came: "folder:"
    // plus title, "files:" plus filter, or title and text joined by "|". One comparison thus
    // checks both wording and order.
    QStringList questions;
    // The reply to each yes/no question. An empty chosenFolder or chosenFiles stands for a
    // cancelled file dialog.
    bool answer = true;
    QString chosenFolder;
    QStringList chosenFiles;
    QStringList starts; // where each file dialog started
    // The dialog deletes its view after running it: what the test needs is
    // read while it runs.
    int views = 0;
    QString viewTitle;
    int viewLabels = 0;
    QString viewValue1;
    QString viewValue2;
    QString viewTime;
};

// Points QSettings at a temporary folder before any settings object is made. init() clears the
// settings each time, and without the redirection that would wipe settings in the user's own
// folder. The organization and application names are needed because QSettings() without arguments
// takes its location from them.
void TestCuesDialog::initTestCase()
{
    QVERIFY(settingsDir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_cuesdialog"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

// Puts down one entry for each case of the listing rule and of the view's size limit, then starts
// the server. The settings are cleared before the password is stored, so a default_dir left by an
// earlier test cannot steer the next one.
void TestCuesDialog::init()
{
    QSettings().clear();
    QSettings().setValue(QStringLiteral("cues_ftp_password"), Password);
    // Creates the served folder and, inside it, a folder called "cues": its name starts like a cue
    // file's, so the listing has to tell folders from files.
    QDir(root.path()).mkpath(QStringLiteral("cf/runtime/cues"));
    QVERIFY(writeFile(runtime(QStringLiteral("cue0.bin")), cueBytes(520)));
    // 513 bytes is the shortest file here that the view accepts; cue512.bin below is one byte
    // shorter and is refused. The upper-case ending also checks that the suffix is compared
    // without regard to case.
    QVERIFY(writeFile(runtime(QStringLiteral("cue1.BIN")), cueBytes(513)));
    QVERIFY(writeFile(runtime(QStringLiteral("Cue2.bin")), cueBytes(520)));
    QVERIFY(writeFile(runtime(QStringLiteral("cue.txt")), "text"));
    QVERIFY(writeFile(runtime(QStringLiteral("show.bin")), cueBytes(520)));
    QVERIFY(writeFile(runtime(QStringLiteral("cue512.bin")), cueBytes(512)));
    server = std::make_unique<FtpTestServer>();
    QVERIFY(server->start(root.path(), CueAccess::ftpUser(), Password));
    boxes.clear();
    logged.clear();
    questions.clear();
    answer = true;
    chosenFolder.clear();
    chosenFiles.clear();
    starts.clear();
    views = 0;
    viewTitle.clear();
    viewLabels = 0;
    viewValue1.clear();
    viewValue2.clear();
    viewTime.clear();
}

// Stops the server before its folder goes. removeRecursively() deletes the folder itself too, and
// the QTemporaryDir objects are kept for the whole run, so the same paths are made again for the
// next test.
void TestCuesDialog::cleanup()
{
    server.reset();
    for (const QString &d : {root.path(), local.path()}) {
        QDir(d).removeRecursively();
        QDir().mkpath(d);
    }
}

// Builds the dialog on the running server's port, so a test that swaps the server must do so
// before calling this. The prompts hold a pointer to the fixture and read its members when called,
// which lets a test change its answers while the dialog is open.
std::unique_ptr<Cues> TestCuesDialog::openDialog(bool connect)
{
    auto d = std::make_unique<Cues>(QStringLiteral("127.0.0.1"), nullptr, server->port());
    Cues::Prompts p;
    p.existingDirectory = [this](QWidget *, const QString &title, const QString &start) {
        questions << QStringLiteral("folder:") + title;
        starts << start;
        return chosenFolder;
    };
    p.openFileNames = [this](QWidget *, const QString &, const QString &start, const QString &filter) {
        questions << QStringLiteral("files:") + filter;
        starts << start;
        return chosenFiles;
    };
    p.question = [this](const QString &title, const QString &text) {
        questions << title + QLatin1Char('|') + text;
        return answer;
    };
    p.critical = [this](QWidget *, const QString &title, const QString &text) { boxes << Box{title, text}; };
    // Stands in for running the view: it copies what the tests need and returns at once, so no
    // window waits for a user. The labels are found by object name, and a missing one leaves its
    // string empty, which the comparison then shows.
    p.runView = [this](QDialog *view) {
        ++views;
        viewTitle = view->windowTitle();
        viewLabels = int(view->findChildren<QLabel *>().size());
        if (auto *l = view->findChild<QLabel *>(QStringLiteral("value1")))
            viewValue1 = l->text();
        if (auto *l = view->findChild<QLabel *>(QStringLiteral("value2")))
            viewValue2 = l->text();
        if (auto *l = view->findChild<QLabel *>(QStringLiteral("time_lbl")))
            viewTime = l->text();
    };
    // The prompts must be in place before the connect click below, since connecting can already
    // raise an error box, as missingFolder() expects.
    d->setPrompts(p);
    QObject::connect(d.get(), &Cues::logLine, d.get(), [this](const QString &line) { logged << line; });
    if (connect)
        button(*d, "Connect_btn")->click();
    return d;
}

// Finds a row by the exact text of its first column. The result is nullptr when there is none, and
// it is stale once the list has been refilled, so tests look rows up again instead of keeping
// them.
QTreeWidgetItem *TestCuesDialog::item(Cues &d, const QString &text)
{
    const QList<QTreeWidgetItem *> found = tree(d)->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

// The rows' names, sorted so that the order in which the server lists files does not matter. The
// sort goes by character code: "cue.txt" comes before "cue0.bin" because "." is below "0", and
// "cue1.BIN" before "cue512.bin".
QStringList TestCuesDialog::shown(Cues &d)
{
    QStringList out;
    for (int i = 0; i < tree(d)->topLevelItemCount(); ++i)
        out << tree(d)->topLevelItem(i)->text(0);
    out.sort();
    return out;
}

// The prefix "cue" is matched with its case, which is why Cue2.bin is left out. Size plays no
// part: cue512.bin is listed although the view refuses it.
void TestCuesDialog::listFilters()
{
    std::unique_ptr<Cues> d = openDialog();
    QVERIFY(d->isConnected());
    QCOMPARE(button(*d, "Connect_btn")->text(), QStringLiteral("Trennen"));
    QVERIFY(button(*d, "Send_btn")->isEnabled());
    // Being connected is not enough for saving; sending needs no selection, so that button is open
    // at once.
    QVERIFY(!button(*d, "Save_btn")->isEnabled());
    // Not the folder "cues", not "Cue2.bin" or "show.bin"; cue1.BIN and
    // cue.txt are.
    QCOMPARE(shown(*d), (QStringList{"cue.txt", "cue0.bin", "cue1.BIN", "cue512.bin"}));
    // The second column carries the size in bytes as plain text.
    QCOMPARE(item(*d, QStringLiteral("cue0.bin"))->text(1), QStringLiteral("520"));
    QVERIFY(boxes.isEmpty());
}

// Each row is a sequence of clicks and the state expected after the last one. The rows that end on
// cue.txt, or on switching cue0.bin off, catch a rule that looks at the clicked row instead of the
// whole selection.
void TestCuesDialog::selectionRule_data()
{
    QTest::addColumn<QStringList>("clicks"); // rows clicked in turn; each click toggles
    QTest::addColumn<bool>("enabled");
    QTest::newRow("nothing selected") << QStringList{} << false;
    QTest::newRow("cue0.bin") << QStringList{"cue0.bin"} << true;
    QTest::newRow("cue1.BIN") << QStringList{"cue1.BIN"} << true;
    QTest::newRow("cue0.bin clicked off again") << QStringList{"cue0.bin", "cue0.bin"} << false;
    QTest::newRow("cue.txt alone") << QStringList{"cue.txt"} << false;
    QTest::newRow("cue.txt beside cue0.bin") << QStringList{"cue0.bin", "cue.txt"} << true;
    QTest::newRow("cue0.bin off, cue.txt left") << QStringList{"cue0.bin", "cue.txt", "cue0.bin"} << false;
}

// Save and delete are open while the selection holds a cue file, whatever
// row was clicked last.
void TestCuesDialog::selectionRule()
{
    // Uses real mouse clicks, because the toggling belongs to the tree's selection mode and
    // setSelected() would bypass it. The window has to be exposed first so that the rows have a
    // laid-out position to click on.
    QFETCH(QStringList, clicks);
    QFETCH(bool, enabled);
    std::unique_ptr<Cues> d = openDialog();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    for (const QString &name : clicks) {
        QTreeWidgetItem *row = item(*d, name);
        QVERIFY(row);
        // An item view takes mouse events on its viewport, and visualItemRect() is in viewport
        // coordinates, so the click must go there and not to the tree itself.
        QTest::mouseClick(tree(*d)->viewport(), Qt::LeftButton, {}, tree(*d)->visualItemRect(row).center());
    }
    QCOMPARE(button(*d, "Save_btn")->isEnabled(), enabled);
    QCOMPARE(button(*d, "Del_btn")->isEnabled(), enabled);
    // Delete empties the selection with the list it refills.
    if (enabled) {
        // answer is still true from init(), so the deletion goes through and the list is read
        // again. The buttons must follow the emptied selection, or they would stay open with
        // nothing to act on.
        button(*d, "Del_btn")->click();
        QVERIFY(tree(*d)->selectedItems().isEmpty());
        QVERIFY(!button(*d, "Save_btn")->isEnabled());
        QVERIFY(!button(*d, "Del_btn")->isEnabled());
    }
}

void TestCuesDialog::doubleClickRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("viewed");
    QTest::newRow("cue0.bin") << "cue0.bin" << true;
    QTest::newRow("cue1.BIN") << "cue1.BIN" << true;
    QTest::newRow("cue.txt") << "cue.txt" << false;
}

// A double-click opens the view of a cue file only.
void TestCuesDialog::doubleClickRule()
{
    // Calls the slot by name instead of double-clicking. invokeMethod() returns false if no slot
    // of that signature exists, so a renamed slot fails here instead of passing unnoticed. For
    // cue.txt nothing at all may happen, not even an error box.
    QFETCH(QString, name);
    QFETCH(bool, viewed);
    std::unique_ptr<Cues> d = openDialog();
    QVERIFY(QMetaObject::invokeMethod(d.get(), "on_filetree_itemDoubleClicked",
                                      Q_ARG(QTreeWidgetItem *, item(*d, name)), Q_ARG(int, 0)));
    QCOMPARE(views, viewed ? 1 : 0);
    QVERIFY(boxes.isEmpty());
}

void TestCuesDialog::emptyFolderPlaceholder()
{
    // Removes the files but leaves the folder "cues", so the list has to count as empty although
    // the server still reports an entry.
    for (const QString &f : QDir(root.filePath(QStringLiteral("cf/runtime"))).entryList(QDir::Files))
        QFile::remove(runtime(f));
    std::unique_ptr<Cues> d = openDialog();
    QCOMPARE(shown(*d), QStringList{QStringLiteral("Keine Stimmungsspeicher vorhanden.")});
    QTreeWidgetItem *placeholder = tree(*d)->topLevelItem(0);
    tree(*d)->setCurrentItem(placeholder);
    placeholder->setSelected(true);
    QVERIFY(!button(*d, "Save_btn")->isEnabled());
    // Even when the buttons are reached, the placeholder is never acted on.
    QMetaObject::invokeMethod(d.get(), "on_Del_btn_clicked");
    // Calling the slots directly gets past the disabled buttons. An empty questions list shows
    // that neither slot got as far as a file dialog or a confirmation.
    QMetaObject::invokeMethod(d.get(), "on_Save_btn_clicked");
    QVERIFY(questions.isEmpty());
    QVERIFY(!server->received("DELE"));
}

void TestCuesDialog::refusedLogin()
{
    // Has to happen before openDialog(), which connects at once. The server keeps the right
    // password, so it answers with 530, FTP's reply for a failed login, and that reply becomes the
    // only row of the list.
    QSettings().setValue(QStringLiteral("cues_ftp_password"), QStringLiteral("wrong"));
    std::unique_ptr<Cues> d = openDialog();
    QVERIFY(!d->isConnected());
    QCOMPARE(tree(*d)->topLevelItemCount(), 1);
    QVERIFY2(tree(*d)->topLevelItem(0)->text(0).startsWith(QLatin1String("530")),
             qPrintable(tree(*d)->topLevelItem(0)->text(0)));
    QCOMPARE(button(*d, "Connect_btn")->text(), QStringLiteral("Verbinden"));
    QVERIFY(!button(*d, "Send_btn")->isEnabled());
}

void TestCuesDialog::noServer()
{
    // Finds a port with no listener: binding to port 0 lets the system pick a free one, and
    // closing the probe at the end of the block frees it again. A connection to it is then
    // refused.
    quint16 port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    // Built directly, because openDialog() would use the port of the running server. No prompts
    // are set, so this test relies on the failure being shown in the list.
    Cues d(QStringLiteral("127.0.0.1"), nullptr, port);
    button(d, "Connect_btn")->click();
    QVERIFY(!d.isConnected());
    QCOMPARE(shown(d), QStringList{QStringLiteral("Verbindungsaufbau fehlgeschlagen.")});
}

// The login succeeds and the first change of folder fails, which is a different path from a
// refused login: there is a box with the server's reply and a general line in the list.
void TestCuesDialog::missingFolder()
{
    QDir(root.filePath(QStringLiteral("cf"))).removeRecursively();
    std::unique_ptr<Cues> d = openDialog();
    QVERIFY(!d->isConnected());
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QStringLiteral("FTP-Fehler"));
    const QString text = QStringLiteral("Der Ordner cf auf 127.0.0.1 konnte nicht geöffnet werden.\n"
                                        "Antwort des Geräts auf CWD cf: 550 No such file or directory.");
    QCOMPARE(boxes.first().text, text);
    // The log gets the box's text on a single line: "FTP: " in front and each line break turned
    // into a blank. Several tests below build their expected log line in the same way.
    QCOMPARE(logged, QStringList{QStringLiteral("FTP: ") + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))});
    QCOMPARE(shown(*d), QStringList{QStringLiteral("Verbindungsaufbau fehlgeschlagen.")});
}

void TestCuesDialog::view()
{
    // A file of the same name in the working folder stays as it is.
    QTemporaryDir work;
    // The working folder belongs to the whole process, so it is remembered here and put back
    // before the comparisons, which leave the function when they fail.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    QVERIFY(writeFile(QStringLiteral("cue0.bin"), "mine"));
    std::unique_ptr<Cues> d = openDialog();
    QVERIFY(QMetaObject::invokeMethod(d.get(), "on_filetree_itemDoubleClicked",
                                      Q_ARG(QTreeWidgetItem *, item(*d, QStringLiteral("cue0.bin"))),
                                      Q_ARG(int, 0)));
    QDir::setCurrent(before);
    QCOMPARE(views, 1);
    // Values are shown in hexadecimal without a leading zero: cueBytes() put 0x0A into byte 1 and
    // 0x00 into byte 2.
    QCOMPARE(viewValue1, QStringLiteral("A"));
    QCOMPARE(viewValue2, QStringLiteral("0"));
    // Comes from the fourth and third byte from the end, 0x05 and 0xFB. The negative second time
    // shows that the byte is read as signed; unsigned it would say 251s.
    QCOMPARE(viewTime, QStringLiteral("Cue Time In: 5s / Time Out: -5s"));
    QCOMPARE(viewTitle, QStringLiteral("Stimmungsspeicher Ansicht"));
    // 1025 labels: two for each of 512 values and one for the times. A view that stopped early or
    // added a label would miss this number.
    QCOMPARE(viewLabels, 2 * 512 + 1);
    QCOMPARE(readFile(work.filePath(QStringLiteral("cue0.bin"))), QByteArray("mine"));
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), QStringList{QStringLiteral("cue0.bin")});
}

// cue512.bin is one byte below the shortest file that opens, so the box must come instead of a
// view. The empty working folder shows that the refused download left no file there.
void TestCuesDialog::viewTooShort()
{
    QTemporaryDir work;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    std::unique_ptr<Cues> d = openDialog();
    QVERIFY(QMetaObject::invokeMethod(d.get(), "on_filetree_itemDoubleClicked",
                                      Q_ARG(QTreeWidgetItem *, item(*d, QStringLiteral("cue512.bin"))),
                                      Q_ARG(int, 0)));
    QDir::setCurrent(before);
    QCOMPARE(views, 0);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QStringLiteral("Fehler beim Öffnen der Datei"));
    QVERIFY(QDir(work.path()).entryList(QDir::Files).isEmpty());
}

void TestCuesDialog::viewFailures_data()
{
    // Picks the failure: true deletes the file from the device after it was listed, false makes
    // the temporary folder impossible to create. The titles differ because the first is the
    // device's answer and the second a local error.
    QTest::addColumn<bool>("deviceLacksIt"); // else no folder of its own can be made
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text"); // %T: the temporary folder tried
    QTest::newRow("gone from the device")
        << true << "FTP-Fehler"
        << "cue0.bin von 127.0.0.1 konnte nicht geladen werden.\nAntwort des Geräts auf RETR cue0.bin: 550 No such "
           "file or directory.";
    QTest::newRow("no temporary folder")
        << false << "Dateifehler"
        << "cue0.bin von 127.0.0.1 konnte nicht geladen werden.\nIn %T konnte kein Ordner angelegt werden: Not a "
           "directory";
}

// A cue that cannot be fetched for the view: the box says why, the
// device's answer to the request only when it is one.
void TestCuesDialog::viewFailures()
{
    // Both failures are set up after openDialog(), since the row must already be listed to be
    // double-clicked.
    QFETCH(bool, deviceLacksIt);
    QFETCH(QString, title);
    QFETCH(QString, text);
    std::unique_ptr<Cues> d = openDialog();
    // A plain file as the folder for temporary files.
    const QString temp = local.filePath(QStringLiteral("file"));
    // The null check further down tells an unset variable from an empty one, so that the
    // environment is restored exactly as it was.
    const QByteArray tmpdir = qgetenv("TMPDIR");
    if (deviceLacksIt) {
        QVERIFY(QFile::remove(runtime(QStringLiteral("cue0.bin"))));
    } else {
        QVERIFY(writeFile(local.filePath(QStringLiteral("file")), "plain"));
        // QTemporaryDir takes its place from TMPDIR on Unix. With a plain file there no folder can
        // be made below it, which gives "Not a directory".
        qputenv("TMPDIR", temp.toLocal8Bit());
    }
    QMetaObject::invokeMethod(d.get(), "on_filetree_itemDoubleClicked",
                              Q_ARG(QTreeWidgetItem *, item(*d, QStringLiteral("cue0.bin"))), Q_ARG(int, 0));
    // Put back before the first comparison: a failing one returns at once and would leave later
    // tests with an unusable temporary folder.
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
    QCOMPARE(views, 0);
    const QString said = QString(text).replace(QLatin1String("%T"), temp);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, title);
    QCOMPARE(boxes.first().text, said);
    QCOMPARE(logged, QStringList{QStringLiteral("FTP: ") + QString(said).replace(QLatin1Char('\n'), QLatin1Char(' '))});
    if (deviceLacksIt) {
        QVERIFY(server->waitForLog("<- RETR cue0.bin"));
    } else {
        // Waits for the listing to appear in the log first, so the missing RETR is judged on a log
        // that already shows this session. A cue must not be requested when there is nowhere to
        // put it.
        QVERIFY(server->waitForLog("<- LIST"));
        QVERIFY(!server->received("RETR"));
    }
    QVERIFY(d->isConnected());
}

// Goes through save, cancel, "No" and "Yes" with one dialog. The row is selected once, so the
// later clicks also show that saving leaves the selection as it is.
void TestCuesDialog::saveOne()
{
    std::unique_ptr<Cues> d = openDialog();
    chosenFolder = local.path();
    item(*d, QStringLiteral("cue0.bin"))->setSelected(true);
    QVERIFY(button(*d, "Save_btn")->isEnabled());
    button(*d, "Save_btn")->click();
    QCOMPARE(questions, QStringList{QStringLiteral("folder:Datei speichern")});
    QCOMPARE(readFile(local.filePath(QStringLiteral("cue0.bin"))), cueBytes(520));
    QCOMPARE(QSettings().value(QStringLiteral("default_dir")).toString(), QDir(local.path()).absolutePath());
    // Cancelled: nothing.
    chosenFolder.clear();
    // An empty folder name means the file dialog was cancelled. The file from the first save is
    // still there, so a replace question or a box at this point would be wrong.
    button(*d, "Save_btn")->click();
    QCOMPARE(QDir(local.path()).entryList(QDir::Files), QStringList{QStringLiteral("cue0.bin")});
    QVERIFY(boxes.isEmpty());
    // The file is there: one question; No keeps it, Yes replaces it.
    QVERIFY(writeFile(local.filePath(QStringLiteral("cue0.bin")), "mine"));
    chosenFolder = local.path();
    // Emptied before each further save, because the recorder keeps adding and the comparison
    // covers the whole list.
    questions.clear();
    answer = false;
    button(*d, "Save_btn")->click();
    const QString replace = QStringLiteral("Dateien ersetzen?|Diese Dateien gibt es schon:\n%1\n\nSollen sie ersetzt werden?")
                                .arg(QDir::toNativeSeparators(local.filePath(QStringLiteral("cue0.bin"))));
    // The folder is asked for first and the replacement second, since which files would be
    // replaced depends on the folder chosen.
    QCOMPARE(questions, (QStringList{QStringLiteral("folder:Datei speichern"), replace}));
    QCOMPARE(readFile(local.filePath(QStringLiteral("cue0.bin"))), QByteArray("mine"));
    questions.clear();
    answer = true;
    button(*d, "Save_btn")->click();
    QCOMPARE(questions, (QStringList{QStringLiteral("folder:Datei speichern"), replace}));
    QCOMPARE(readFile(local.filePath(QStringLiteral("cue0.bin"))), cueBytes(520));
    QVERIFY(boxes.isEmpty());
}

// After a file of another kind (a device list) was saved, both dialogs
// start in its folder and propose no file.
void TestCuesDialog::dialogStarts()
{
    const QString list = local.filePath(QStringLiteral("a.txt"));
    QVERIFY(writeFile(list, "a device list"));
    // The setting is shared with other kinds of files and may hold a file's path instead of a
    // folder's. Here it holds .../a.txt, and both dialogs must start in the folder around it.
    QSettings().setValue(QStringLiteral("default_dir"), list);
    std::unique_ptr<Cues> d = openDialog();
    item(*d, QStringLiteral("cue0.bin"))->setSelected(true);
    QVERIFY(button(*d, "Save_btn")->isEnabled());
    button(*d, "Save_btn")->click();
    button(*d, "Send_btn")->click();
    QCOMPARE(questions, (QStringList{QStringLiteral("folder:Datei speichern"), QStringLiteral("files:Binary File (*.bin)")}));
    const QString folder = QDir(local.path()).absolutePath();
    QCOMPARE(starts, (QStringList{folder, folder}));
    // Both dialogs were cancelled, as chosenFolder and chosenFiles are empty, so the remembered
    // path must not change.
    QCOMPARE(QSettings().value(QStringLiteral("default_dir")).toString(), list);
}

void TestCuesDialog::saveSeveral()
{
    std::unique_ptr<Cues> d = openDialog();
    chosenFolder = local.path();
    for (const char *n : {"cue0.bin", "cue.txt", "cue1.BIN"})
        item(*d, QLatin1String(n))->setSelected(true);
    QVERIFY(button(*d, "Save_btn")->isEnabled());
    button(*d, "Save_btn")->click();
    // More than one file gives the plural title. cue.txt goes along with the cue files, although
    // it could not open the save button on its own.
    QCOMPARE(questions, QStringList{QStringLiteral("folder:Dateien speichern")});
    QStringList saved = QDir(local.path()).entryList(QDir::Files);
    saved.sort();
    QCOMPARE(saved, (QStringList{"cue.txt", "cue0.bin", "cue1.BIN"}));
    QCOMPARE(readFile(local.filePath(QStringLiteral("cue.txt"))), QByteArray("text"));
    // A file gone from the device meanwhile: the box names it with the
    // device's answer to its request, and the files saved before it; the
    // others are saved.
    QFile::remove(runtime(QStringLiteral("cue1.BIN")));
    // The selection is still the three files from the first save. Those already in the folder
    // raise the replace question, which answer = true lets through.
    button(*d, "Save_btn")->click();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QStringLiteral("FTP-Fehler"));
    const QString text = QStringLiteral("cue1.BIN von 127.0.0.1 wurde nicht gesichert.\n"
                                        "Antwort des Geräts auf RETR cue1.BIN: 550 No such file or directory.\n"
                                        "Gesichert: cue0.bin, cue.txt.");
    QCOMPARE(boxes.first().text, text);
    QCOMPARE(logged, QStringList{QStringLiteral("FTP: ") + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))});
}

void TestCuesDialog::deleteOne()
{
    std::unique_ptr<Cues> d = openDialog();
    item(*d, QStringLiteral("cue0.bin"))->setSelected(true);
    QVERIFY(button(*d, "Del_btn")->isEnabled());
    button(*d, "Del_btn")->click();
    // Compares title and text together, joined by "|" in the question prompt; for a single file
    // the text names it.
    QCOMPARE(questions, QStringList{QStringLiteral(
                            "Stimmungsspeicher-Datei löschen|Soll die Datei cue0.bin wirklich aus dem System "
                            "entfernt werden?")});
    QVERIFY(!QFile::exists(runtime(QStringLiteral("cue0.bin"))));
    QCOMPARE(shown(*d), (QStringList{"cue.txt", "cue1.BIN", "cue512.bin"}));
}

void TestCuesDialog::deleteSeveral()
{
    std::unique_ptr<Cues> d = openDialog();
    for (const char *n : {"cue0.bin", "cue.txt"})
        item(*d, QLatin1String(n))->setSelected(true);
    QVERIFY(button(*d, "Del_btn")->isEnabled());
    button(*d, "Del_btn")->click();
    // One question covers the whole selection. cue1.BIN, which was not selected, must survive on
    // the device and in the list.
    QCOMPARE(questions.size(), 1);
    QVERIFY(questions.first().startsWith(QStringLiteral("Stimmungsspeicher-Dateien löschen|")));
    QVERIFY(!QFile::exists(runtime(QStringLiteral("cue0.bin"))));
    QVERIFY(!QFile::exists(runtime(QStringLiteral("cue.txt"))));
    QVERIFY(QFile::exists(runtime(QStringLiteral("cue1.BIN"))));
    QCOMPARE(shown(*d), (QStringList{"cue1.BIN", "cue512.bin"}));
}

void TestCuesDialog::deleteDeclined()
{
    std::unique_ptr<Cues> d = openDialog();
    answer = false;
    item(*d, QStringLiteral("cue0.bin"))->setSelected(true);
    QVERIFY(button(*d, "Del_btn")->isEnabled());
    button(*d, "Del_btn")->click();
    QCOMPARE(questions.size(), 1);
    // Checked on the disk and in the server's log: the file is still there and no delete command
    // was received.
    QVERIFY(QFile::exists(runtime(QStringLiteral("cue0.bin"))));
    QVERIFY(!server->received("DELE"));
}

// A file over the cue files' limit is named and not sent; the others go.
void TestCuesDialog::uploadOverLimit()
{
    QDir(local.path()).mkpath(QStringLiteral("plain"));
    // 1024 * 1024 + 1 = 1048577 bytes, the smallest size over the limit of 1 MB. The file comes
    // first in the choice, so cue5.bin arriving shows that the batch goes on after it.
    QVERIFY(writeFile(local.filePath(QStringLiteral("plain/cue4.bin")), QByteArray(1024 * 1024 + 1, 'x')));
    QVERIFY(writeFile(local.filePath(QStringLiteral("plain/cue5.bin")), cueBytes(530)));
    chosenFiles << local.filePath(QStringLiteral("plain/cue4.bin")) << local.filePath(QStringLiteral("plain/cue5.bin"));
    std::unique_ptr<Cues> d = openDialog();
    button(*d, "Send_btn")->click();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QStringLiteral("Datei zu groß"));
    QCOMPARE(boxes.first().text, QStringLiteral("cue4.bin ist größer als 1 MB, die Grenze für Cue-Dateien."));
    QVERIFY(!QFile::exists(runtime(QStringLiteral("cue4.bin"))));
    QCOMPARE(readFile(runtime(QStringLiteral("cue5.bin"))), cueBytes(530));
    QVERIFY(!server->received("STOR cue4.bin"));
}

void TestCuesDialog::upload_data()
{
    // The columns separate what is sent from what is shown: a file may be accepted for upload,
    // land on the device and still not pass the listing's filter.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("box");
    // Relative to the local folder.
    QTest::newRow("show.bin from a folder named cues") << QStringList{"cues/show2.bin"} << QStringList{"show2.bin"}
                                                       << QStringList{} << QString();
    // Accepted because the upload rule ignores case, but not listed afterwards, because the
    // listing wants a lower-case "cue" at the start.
    QTest::newRow("CUE7.bin, path test ignores case") << QStringList{"plain/CUE7.bin"}
                                                      << QStringList{"CUE7.bin"} << QStringList{} << QString();
    QTest::newRow("cue3.bin") << QStringList{"plain/cue3.bin"} << QStringList{"cue3.bin"}
                              << QStringList{"cue3.bin"} << QString();
    QTest::newRow("one without cue") << QStringList{"plain/other.bin"} << QStringList{} << QStringList{}
                                     << "Die gewählte Datei hat nicht das Format einer Brontel Stimmung.";
    // The plural text is for a mixed choice. The file that does fit is still sent, so the box is
    // no sign that nothing happened.
    QTest::newRow("two, one without cue")
        << QStringList{"plain/cue4.bin", "plain/other.bin"} << QStringList{"cue4.bin"} << QStringList{"cue4.bin"}
        << "Eine oder mehrere Dateien haben nicht das Format einer Brontel Stimmung.";
}

void TestCuesDialog::upload()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, listed);
    QFETCH(QString, box);
    QDir(local.path()).mkpath(QStringLiteral("cues"));
    QDir(local.path()).mkpath(QStringLiteral("plain"));
    for (const QString &f : files) {
        QVERIFY(writeFile(local.filePath(f), cueBytes(530)));
        chosenFiles << local.filePath(f);
    }
    std::unique_ptr<Cues> d = openDialog();
    // The listing before the upload is the base, and only the names in "listed" may be added. For
    // cue3.bin that puts one new name between cue1.BIN and cue512.bin.
    const QStringList before = shown(*d);
    button(*d, "Send_btn")->click();
    for (const QString &s : stored)
        QCOMPARE(readFile(runtime(s)), cueBytes(530));
    QVERIFY(!QFile::exists(runtime(QStringLiteral("other.bin"))));
    QStringList expected = before + listed;
    expected.sort();
    QCOMPARE(shown(*d), expected);
    if (box.isEmpty()) {
        QVERIFY(boxes.isEmpty());
    } else {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first().title, QStringLiteral("Keine Cue-Datei"));
        QCOMPARE(boxes.first().text, box);
    }
    // The folder of the first chosen file is remembered, even where that file was turned down, as
    // in the row with other.bin alone.
    const QString first = chosenFiles.first();
    QCOMPARE(QSettings().value(QStringLiteral("default_dir")).toString(),
             first.left(first.lastIndexOf(QLatin1Char('/'))));
}

void TestCuesDialog::refusedStore()
{
    server.reset();
    // Replaces the server from init() with a read-only one on the same folder. Login and listing
    // still work, so the failure comes at the STOR command itself. openDialog() is called
    // afterwards and picks up the new port.
    server = std::make_unique<FtpTestServer>();
    QVERIFY(server->start(root.path(), CueAccess::ftpUser(), Password, /*readOnly=*/true));
    QVERIFY(writeFile(local.filePath(QStringLiteral("cue8.bin")), cueBytes(530)));
    chosenFiles << local.filePath(QStringLiteral("cue8.bin"));
    std::unique_ptr<Cues> d = openDialog();
    QVERIFY(d->isConnected());
    button(*d, "Send_btn")->click();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QStringLiteral("FTP-Fehler"));
    const QString text = QStringLiteral("cue8.bin wurde nicht an 127.0.0.1 gesendet.\n"
                                        "Antwort des Geräts auf STOR cue8.bin: 550 Not enough privileges.");
    QCOMPARE(boxes.first().text, text);
    QCOMPARE(logged, QStringList{QStringLiteral("FTP: ") + QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '))});
    QVERIFY(!QFile::exists(runtime(QStringLiteral("cue8.bin"))));
    // A refused file is no reason to drop the session; the user can go on working with the list.
    QVERIFY(d->isConnected());
}

void TestCuesDialog::localFileErrors_data()
{
    QTest::addColumn<bool>("save");            // else upload
    QTest::addColumn<QString>("folder");       // save: the folder chosen (%L: the local folder)
    QTest::addColumn<QStringList>("files");    // upload: the files chosen; only those under plain/ exist
    QTest::addColumn<QString>("text");         // the box's text, %L the local folder
    QTest::addColumn<QStringList>("done");     // saved into %L/plain or stored on the device
    QTest::addColumn<QByteArray>("notAsked");  // never asked of the device
    // In the local folder: a plain file "file", the folder "plain" with
    // cue3.bin, and a folder "taken" holding a folder "cue0.bin".
    QTest::newRow("save into a folder under a plain file")
        << true << "%L/file/sub" << QStringList{}
        << "cue0.bin von 127.0.0.1 wurde nicht gesichert.\nDer Ordner %L/file/sub existiert nicht.\n"
           "Nicht gesichert: cue1.BIN."
        << QStringList{} << QByteArray("RETR");
    QTest::newRow("save into a plain file")
        << true << "%L/file" << QStringList{}
        << "cue0.bin von 127.0.0.1 wurde nicht gesichert.\n%L/file ist kein Ordner.\nNicht gesichert: cue1.BIN."
        << QStringList{} << QByteArray("RETR");
    // A file that could not be written ends the batch: the files after it
    // go to the same place.
    QTest::newRow("save onto a folder of the file's name")
        << true << "%L/taken" << QStringList{}
        << "cue0.bin von 127.0.0.1 wurde nicht gesichert.\nDie Datei %L/taken/cue0.bin konnte nicht zum "
           "Schreiben geöffnet werden: Filename refers to a directory\nNicht gesichert: cue1.BIN."
        << QStringList{} << QByteArray("RETR");
    // Unlike a failed save, a file that cannot be read does not end an upload: the next file has
    // its own source, so cue3.bin is still stored. The bad file is put first to show this.
    QTest::newRow("upload of a file gone")
        << false << "" << QStringList{"%L/cue9.bin", "%L/plain/cue3.bin"}
        << "cue9.bin wurde nicht an 127.0.0.1 gesendet.\nDie Datei %L/cue9.bin konnte nicht zum Lesen geöffnet "
           "werden: No such file or directory"
        << QStringList{"cue3.bin"} << QByteArray("STOR cue9.bin");
    QTest::newRow("upload from under a plain file")
        << false << "" << QStringList{"%L/file/cue9.bin", "%L/plain/cue3.bin"}
        << "cue9.bin wurde nicht an 127.0.0.1 gesendet.\nDie Datei %L/file/cue9.bin konnte nicht zum Lesen "
           "geöffnet werden: Not a directory"
        << QStringList{"cue3.bin"} << QByteArray("STOR cue9.bin");
}

// A local file or folder that cannot be used: the box and the log line
// name the path and the system's reason, never a reply of the device (the
// last one came for the listing); a folder that is not there leaves every
// file unsaved, and the box says which.
void TestCuesDialog::localFileErrors()
{
    QFETCH(bool, save);
    QFETCH(QString, folder);
    QFETCH(QStringList, files);
    QFETCH(QString, text);
    QFETCH(QStringList, done);
    QFETCH(QByteArray, notAsked);
    // Takes its text by value because replace() changes the string in place. The local folder's
    // name is random, so %L can be filled in no earlier than here.
    const auto inLocal = [this](QString t) { return t.replace(QLatin1String("%L"), local.path()); };
    QVERIFY(writeFile(local.filePath(QStringLiteral("file")), "plain"));
    QVERIFY(QDir(local.path()).mkpath(QStringLiteral("plain")));
    // A folder with the name of the file to be saved: the target folder is usable, but cue0.bin
    // cannot be opened for writing in it.
    QVERIFY(QDir(local.path()).mkpath(QStringLiteral("taken/cue0.bin")));
    QVERIFY(writeFile(local.filePath(QStringLiteral("plain/cue3.bin")), cueBytes(530)));
    chosenFolder = inLocal(folder);
    for (const QString &f : files)
        chosenFiles << inLocal(f);

    std::unique_ptr<Cues> d = openDialog();
    QVERIFY(d->isConnected());
    if (save) {
        for (const char *n : {"cue0.bin", "cue1.BIN"})
            item(*d, QLatin1String(n))->setSelected(true);
        button(*d, "Save_btn")->click();
    } else {
        button(*d, "Send_btn")->click();
    }

    const QString said = inLocal(text);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QStringLiteral("Dateifehler"));
    QCOMPARE(boxes.first().text, said);
    QCOMPARE(logged, QStringList{QStringLiteral("FTP: ") + QString(said).replace(QLatin1Char('\n'), QLatin1Char(' '))});
    // 226 is FTP's reply for a finished transfer, here the listing's. Finding it in the box would
    // mean that an old reply was passed off as the reason for a local error.
    for (const QString &word : {QStringLiteral("226"), QStringLiteral("Antwort des Geräts")})
        QVERIFY2(!said.contains(word), qPrintable(said));
    QVERIFY(server->waitForLog("<- LIST"));
    // The local side has to be checked before the device is asked. In the save rows no RETR at all
    // may have been sent; in the upload rows no STOR for the bad file.
    QVERIFY(!server->received(notAsked));
    for (const QString &name : done) {
        if (save)
            QCOMPARE(readFile(local.filePath(QStringLiteral("taken/") + name)), readFile(runtime(name)));
        else
            QCOMPARE(readFile(runtime(name)), cueBytes(530));
    }
    QVERIFY(d->isConnected());
}

// The device ends the session: the box says so for the file it was at and
// names the files never asked for.
void TestCuesDialog::sessionLostNamesTheRest()
{
    chosenFolder = local.path();
    std::unique_ptr<Cues> d = openDialog();
    QVERIFY(d->isConnected());
    for (const char *n : {"cue0.bin", "cue1.BIN", "cue512.bin"})
        item(*d, QLatin1String(n))->setSelected(true);
    // The server goes away while the dialog still believes it is connected, so the loss is noticed
    // at the first file of the save.
    server.reset();
    button(*d, "Save_btn")->click();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QStringLiteral("FTP-Fehler"));
    const QStringList lines = boxes.first().text.split(QLatin1Char('\n'));
    // Three lines: the file in hand, the reason, and the files not reached. The end of the second
    // line is left open, because the wording of the reason is not fixed here.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.first(), QStringLiteral("cue0.bin von 127.0.0.1 wurde nicht gesichert."));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("Die Verbindung zum Gerät ist abgebrochen: ")), qPrintable(lines.at(1)));
    QCOMPARE(lines.last(), QStringLiteral("Nicht gesichert: cue1.BIN, cue512.bin."));
    QCOMPARE(logged, QStringList{QStringLiteral("FTP: ") + lines.join(QLatin1Char(' '))});
    // No file may be left behind, not even an empty cue0.bin that could be mistaken for a saved
    // one.
    QVERIFY(QDir(local.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(!d->isConnected());
}

void TestCuesDialog::disconnectAndQuit()
{
    {
        // Opened and closed without connecting. The log must then show neither USER nor QUIT, so
        // building or closing the dialog alone does not contact the device.
        std::unique_ptr<Cues> never = openDialog(/*connect=*/false);
    }
    // A session the dialog started has its chance to reach the server; too
    // short a wait on a busy machine can only let this pass wrongly.
    QTest::qWait(100);
    QVERIFY(!server->received("QUIT"));
    QVERIFY(!server->received("USER"));
    {
        std::unique_ptr<Cues> d = openDialog();
        // The same button disconnects once a session is open. That must empty the list, close the
        // send button and send QUIT to the server.
        button(*d, "Connect_btn")->click();
        QVERIFY(!d->isConnected());
        QCOMPARE(tree(*d)->topLevelItemCount(), 0);
        QVERIFY(!button(*d, "Send_btn")->isEnabled());
        QVERIFY(server->waitForLog("<- QUIT"));
    }
    // Closing while connected ends the session; closing afterwards does not
    // send QUIT again.
    const int quitsBefore = int(server->log().count("<- QUIT"));
    {
        std::unique_ptr<Cues> d = openDialog();
        QVERIFY(d->isConnected());
    }
    // The block above ended the dialog while it was connected, and its QUIT reaches the log some
    // time later, hence the wait. With one QUIT counted before, the log has to come to two.
    QTRY_COMPARE_WITH_TIMEOUT(int(server->log().count("<- QUIT")), quitsBefore + 1, 60000);
}

QTEST_MAIN(TestCuesDialog)
#include "test_cuesdialog.moc"
