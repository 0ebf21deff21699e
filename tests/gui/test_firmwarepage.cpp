// The firmware page's logic without the network: the single-device check
// and its verdict, the update's checks before sending, the help box and
// the password-guarded download link.

#include "firmwaretesthooks.h"
#include "sim/fakeartnetlink.h"

#include "files/core/filevalues.h"
#include "firmware/core/firmwarepages.h"
#include "firmware/firmwarepage.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// The baseline device that init() hands to every test; a test then changes single fields. The
// tests that need a green verdict pair it with the content "Quennic #13", and its 2.09 lies just
// below the 2.10 in greenVerdict's file name.
FirmwareDeviceFacts portNode()
{
    FirmwareDeviceFacts d;
    d.shortname = QStringLiteral("QN");
    d.ip = QStringLiteral("127.0.1.9");
    d.product = QStringLiteral("OemQuennic");
    d.revision = QStringLiteral("13");
    d.firmware = 2.09f;
    d.isNode = true;
    d.boardVers = QStringLiteral("13xx");
    d.flashsize = 128;
    return d;
}

// Fills the text up to `size` bytes with dots: "Quennic #13" has 11, so 53 dots follow. The length
// matters: the same 11 bytes unpadded are the "invalid file" row of staleVerdictCleared.
QByteArray padded(const char *text, int size = 64)
{
    QByteArray b(text);
    b.append(QByteArray(size - b.size(), '.'));
    return b;
}

} // namespace

// Receives what would go to the system browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by the name given as a string, so it has to stay a slot called
    // "handle" that takes a QUrl. A rename would still compile.
    void handle(const QUrl &url) { urls.append(url); }
};

// Qt Test runs init() and cleanup() around every data row, so each row gets a new dialog and page,
// cleared settings and the baseline device. The temporary folder alone lasts for the whole run,
// with the files written by earlier rows in it.
class TestFirmwarePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void greenVerdict();
    void staleVerdictCleared_data();
    void staleVerdictCleared();
    void lastFileGone();
    void chooseFileStart_data();
    void chooseFileStart();
    void updateRefusesBeforeSending_data();
    void updateRefusesBeforeSending();
    void help_data();
    void help();
    void passwordLoop();
    void passwordCancelled();

private:
    // Creates missing folders below the temporary one and replaces a file of the same name, which
    // updateRefusesBeforeSending uses to shorten a checked file. The file is closed on return, so
    // the page reads the full content. Returns an empty path if it cannot be opened.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return {};
        f.write(bytes);
        return path;
    }

    QTemporaryDir dir;
    // Owns the four widgets below; their plain pointers are valid only until it is reset or
    // replaced.
    std::unique_ptr<QDialog> dialog;
    QLineEdit *fileEdit = nullptr;
    QLabel *pathLabel = nullptr;
    QLabel *compat = nullptr;
    QPushButton *updateBtn = nullptr;
    // The page asks for it through a lambda, so a change made in a test counts from the page's
    // next query, without a new page.
    FirmwareDeviceFacts device;
    FirmwareTestHooks t;
    FirmwarePage *page = nullptr;
    // The link the page is given: a fake, nothing leaves the process.
    FakeArtNetLink link;

    // Also usable in the middle of a test: help() calls it again for another language. The
    // assignment deletes the previous dialog with its widgets, and all the pointers are then set
    // anew.
    void makePage(const QString &language = QStringLiteral("ger"))
    {
        dialog = std::make_unique<QDialog>();
        fileEdit = new QLineEdit(dialog.get());
        pathLabel = new QLabel(dialog.get());
        compat = new QLabel(dialog.get());
        updateBtn = new QPushButton(QStringLiteral("Update"), dialog.get());
        page = new FirmwarePage(dialog.get(), {fileEdit, pathLabel, compat, updateBtn}, [this] { return device; },
                                language, link);
        // Tests fill in t.onBox, t.other and t.nextFile only after this call, so the hooks have to
        // look them up in `t` when they run.
        page->setHooks(t.hooks());
    }
};

void TestFirmwarePage::initTestCase()
{
    QVERIFY(dir.isValid());
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_firmwarepage"));
    // Both formats are sent to the temporary folder before the first QSettings object exists, as a
    // path set later does not reach existing objects. The clear() in init() thus empties a file of
    // this run only.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestFirmwarePage::init()
{
    // Rows leave settings behind: staleVerdictCleared ends with disableRevisionCheck on, which
    // would open the upload in its next row, where the button must be off.
    QSettings().clear();
    t = FirmwareTestHooks();
    device = portNode();
    makePage();
}

void TestFirmwarePage::cleanup()
{
    // Deletes the widgets while `t` and `link` still exist. Left to the member destructors,
    // `link`, declared last, would go first.
    dialog.reset();
}

// The 2.10 warning comes after the green verdict is in place.
void TestFirmwarePage::greenVerdict()
{
    const QString path = writeFile(QStringLiteral("fw/QN_v2.10.alf"), padded("Quennic #13"));
    QString labelAtBox;
    bool enabledAtBox = false;
    // The state is only noted here and compared after the call, since a failing QCOMPARE in a
    // lambda leaves just the lambda.
    t.onBox = [&](QMessageBox *) {
        labelAtBox = compat->text();
        enabledAtBox = updateBtn->isEnabled();
    };
    // A new button is enabled, so it is switched off first; otherwise the test would pass even if
    // the check never enabled it.
    updateBtn->setEnabled(false);
    page->checkFirmwareFile(path);
    QCOMPARE(compat->text(), QStringLiteral("Firmwaredatei kompatibel."));
    QCOMPARE(compat->styleSheet(), QStringLiteral("color: #22cc22;"));
    QVERIFY(updateBtn->isEnabled());
    QCOMPARE(fileEdit->text(), QStringLiteral("QN_v2.10.alf"));
    QCOMPARE(pathLabel->text(), QStringLiteral("Dateipfad: ") + path);
    QCOMPARE(t.titles(), QStringList{"Möglicher Verlust von Porteinstellungen"});
    QCOMPARE(labelAtBox, QStringLiteral("Firmwaredatei kompatibel."));
    QVERIFY(enabledAtBox);
    QCOMPARE(page->checkedPath(), path);
    // Despite its name the key holds the whole path of the file, not its folder.
    QCOMPARE(QSettings().value(QStringLiteral("default_dir")).toString(), path);
}

void TestFirmwarePage::staleVerdictCleared_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("node");
    QTest::addColumn<bool>("invalid");

    QTest::newRow("invalid file") << "QN.alf" << QByteArray("Quennic #13") << "OemQuennic" << true << true;
    QTest::newRow("product without rules") << "QN.alf" << padded("Quennic #13") << "OemQuvPikkel" << true << false;
    QTest::newRow("device not promoted") << "QN.alf" << padded("Quennic #13") << "OemQuennic" << false << false;
}

// After a green verdict, a file or device that cannot be judged leaves
// nothing that would let it go.
void TestFirmwarePage::staleVerdictCleared()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, product);
    QFETCH(bool, node);
    QFETCH(bool, invalid);

    // Judged with the baseline device, before the row's product and node flag are set, so that
    // there is a green verdict to clear.
    page->checkFirmwareFile(writeFile(QStringLiteral("good.alf"), padded("Quennic #13")));
    QVERIFY(updateBtn->isEnabled());
    device.product = product;
    device.isNode = node;
    const QString path = writeFile(name, bytes);
    page->checkFirmwareFile(path);
    QVERIFY(!updateBtn->isEnabled());
    QVERIFY(compat->text().isEmpty());
    // An invalid file is reported and forgotten. A valid one that merely cannot be judged raises
    // no box and stays the checked file, with the button off.
    if (invalid) {
        QCOMPARE(t.titles(), QStringList{"Fehler"});
        QCOMPARE(t.boxes.last().text, QStringLiteral("Datei ist keine gültige Firmwaredatei."));
        QCOMPARE(pathLabel->text(), QStringLiteral("Dateipfad: "));
        QVERIFY(fileEdit->text().isEmpty());
        QVERIFY(page->checkedPath().isEmpty());
    } else {
        QVERIFY(t.boxes.isEmpty());
        QCOMPARE(page->checkedPath(), path);
    }
    // The switched-off check still opens the upload.
    QSettings().setValue(QStringLiteral("disableRevisionCheck"), true);
    page->checkFirmwareFile(writeFile(QStringLiteral("any.alf"), padded("nothing")));
    QVERIFY(updateBtn->isEnabled());
    QCOMPARE(compat->text(), QStringLiteral("Revisionsprüfung deaktiviert! Kompatibilität wird nicht garantiert!"));
}

// The last file, deleted meanwhile: the open error, the page as it was.
void TestFirmwarePage::lastFileGone()
{
    const QString path = writeFile(QStringLiteral("QN.alf"), padded("Quennic #13"));
    t.nextFile = path;
    page->chooseFile();
    // Nothing chosen before: the user's folder, not wherever the program
    // was started.
    QCOMPARE(t.fileDialogStart, FileValues::userFolder());
    // Kept before the file goes, to show that the failed check leaves the earlier verdict alone.
    const QString label = compat->text();
    QFile::remove(path);
    page->checkLastFile();
    QCOMPARE(t.titles(), QStringList{"Datei konnte nicht geöffnet werden."});
    QVERIFY(!t.boxes.last().text.isEmpty());
    QCOMPARE(compat->text(), label);
    QVERIFY(updateBtn->isEnabled());
    QCOMPARE(fileEdit->text(), QStringLiteral("QN.alf"));
}

void TestFirmwarePage::chooseFileStart_data()
{
    QTest::addColumn<QString>("last"); // the last file chosen anywhere
    QTest::addColumn<bool>("proposed"); // whether the dialog starts on it
    QTest::newRow("a device list") << "lists/a.txt" << false;
    QTest::newRow("a device file") << "lists/node.xml" << false;
    QTest::newRow("a firmware file") << "lists/QN.alf" << true;
}

// The dialog starts in the folder of the last file, on that file only when
// it is a firmware file.
void TestFirmwarePage::chooseFileStart()
{
    QFETCH(QString, last);
    QFETCH(bool, proposed);
    // Every row gets the same firmware content, so only the file's name can decide whether it is
    // proposed.
    const QString path = writeFile(last, padded("Quennic #13"));
    QSettings().setValue(QStringLiteral("default_dir"), path);
    page->chooseFile();
    QCOMPARE(t.fileDialogStart, proposed ? path : QFileInfo(path).absolutePath());
    QVERIFY(t.boxes.isEmpty());
}

void TestFirmwarePage::updateRefusesBeforeSending_data()
{
    QTest::addColumn<int>("change"); // 0 delete, 1 shorten, 2 never checked
    QTest::addColumn<QString>("title");
    QTest::newRow("file deleted") << 0 << "Datei konnte nicht geöffnet werden.";
    QTest::newRow("file now 10 bytes") << 1 << "Fehler";
    QTest::newRow("no file checked") << 2 << "Datei konnte nicht geöffnet werden.";
}

// The update reads the file at the click and checks it again; the device
// address is a placeholder, so anything that got past would end in a
// result box instead.
void TestFirmwarePage::updateRefusesBeforeSending()
{
    QFETCH(int, change);
    QFETCH(QString, title);
    device.ip = QStringLiteral("Added Device1");
    const QString path = writeFile(QStringLiteral("QN.alf"), padded("Quennic #13"));
    // For change 2 the file exists but the page was never told of it. In the other rows this check
    // must stay silent, as exactly one title is expected at the end.
    if (change != 2)
        page->checkFirmwareFile(path);
    if (change == 0)
        QFile::remove(path);
    // Overwrites the checked file under the same path with 10 bytes, so the update can notice only
    // by reading it again.
    if (change == 1)
        writeFile(QStringLiteral("QN.alf"), "Quennic #1");
    page->update();
    QCOMPARE(t.titles(), QStringList{title});
    QVERIFY(link.sent.isEmpty());
}

void TestFirmwarePage::help_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("heading");
    QTest::newRow("eng") << "eng" << "Error messages:";
    // The language code is compared with its case: only "eng" gives the English text.
    QTest::newRow("Eng is German") << "Eng" << "Fehlermeldungen:";
    QTest::newRow("ger") << "ger" << "Fehlermeldungen:";
}

void TestFirmwarePage::help()
{
    QFETCH(QString, language);
    QFETCH(QString, heading);
    makePage(language);
    page->showHelp();
    // The title stays German in every row; only the text follows the language.
    QCOMPARE(t.titles(), QStringList{"Informationen zur Kompatibilität"});
    QVERIFY(t.boxes.first().text.contains(heading));
}

// Warning, then the password until it is right; a wrong one keeps its text
// for the next try. Only the address of the device's page leaves.
void TestFirmwarePage::passwordLoop()
{
    // The setting holds the SHA-256 of the password as hex digits, not the password itself.
    QSettings().setValue(FirmwarePages::passwordSettingKey(),
                         QCryptographicHash::hash("Test-Pass 1", QCryptographicHash::Sha256).toHex());
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "handle");
    device.product = QStringLiteral("OemZunTrelvonet");
    device.firmware = 2.0f;

    QStringList typedBefore;
    int prompts = 0;
    bool masked = true;
    t.onBox = [&](QMessageBox *box) {
        // The hook also runs for the "falsches Passwort" boxes, which have none of these texts.
        if (box->windowTitle() == QStringLiteral("Hinweise Firmware-Update")) {
            QCOMPARE(box->button(QMessageBox::Ok)->text(), QStringLiteral("Verstanden"));
            QVERIFY(box->text().contains(QStringLiteral("Updates mit Lumivark erfolgen auf eigene Gefahr!")));
            QVERIFY(box->text().contains(FirmwarePages::programDownloadAddress()));
            // Where a site sets its own addresses.
            QVERIFY(box->text().contains(QSettings().fileName().toHtmlEscaped()));
            QVERIFY(box->text().contains(QStringLiteral("[addresses]")));
        }
    };
    t.other = [&](QDialog *d) {
        auto *field = d->findChild<QLineEdit *>(QStringLiteral("password_edit"));
        if (!field)
            return int(QDialog::Rejected);
        ++prompts;
        typedBefore.append(field->text());
        masked = masked && field->echoMode() == QLineEdit::Password;
        // The first try differs in case, the second by a trailing space: neither may be accepted.
        // From the third on the right one is typed, so a working loop ends.
        field->setText(prompts == 1 ? QStringLiteral("test-pass 1") : prompts == 2 ? QStringLiteral("Test-Pass 1 ")
                                                                                 : QStringLiteral("Test-Pass 1"));
        return int(QDialog::Accepted);
    };
    page->openDownloadPage();
    // Removed before the comparisons: a failing one returns at once and would leave the handler
    // registered for a catcher that no longer exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));

    QCOMPARE(prompts, 3);
    QVERIFY(masked);
    QCOMPARE(typedBefore, (QStringList{"", "test-pass 1", "Test-Pass 1 "}));
    QCOMPARE(t.titles(), (QStringList{"Hinweise Firmware-Update", "falsches Passwort", "falsches Passwort"}));
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl(FirmwarePages::pageAddress(30))});
    QCOMPARE(page->firmwarePageUrl(), FirmwarePages::pageAddress(30));
}

// No password is stored here, as init() cleared the settings. Rejecting the prompt must end the
// loop without a "falsches Passwort" box and without opening an address.
void TestFirmwarePage::passwordCancelled()
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "handle");
    t.other = [](QDialog *) { return int(QDialog::Rejected); };
    page->openDownloadPage();
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QVERIFY(catcher.urls.isEmpty());
    QCOMPARE(t.titles(), QStringList{"Hinweise Firmware-Update"});
}

// Supplies main() with the application object the widgets need. The .moc include below it is
// required because the Q_OBJECT classes are declared in this source file.
QTEST_MAIN(TestFirmwarePage)
#include "test_firmwarepage.moc"
