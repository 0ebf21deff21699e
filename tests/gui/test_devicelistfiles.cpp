/*
 * Drives the save and load actions of a real main window, plus the file helpers of its property
 * dialog, and checks the files written, the message boxes, the log pane and the "default_dir"
 * setting. File dialogs and message boxes go to a scripted FileUi that returns a preset path and
 * records what it was asked, while the options dialog is a real modal one operated by a timer. A
 * test therefore sets the script, fills the list and queues the dialog's answer before it triggers
 * the action, because the trigger does not return until the dialog has closed. The script and the
 * settings start afresh for every test function and data row, but the work folder is shared by the
 * whole run.
 */
#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"

#include "files/compareview.h"
#include "files/core/devicefilestore.h"
#include "files/core/devicelistreader.h"
#include "files/fileui.h"
#include "files/propertyfiles.h"
#include "model/devices/clone.h"
#include "model/devices/products.h"
#include "model/devices/devicestatus.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "property/propertyconfiguration.h"
#include "transfer/core/attributewords.h"
#include "modaldriver.h"
#include "../core/devicefilehelpers.h"
#include "../core/testhome.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using A = MainFrameAccess;
using namespace DeviceFileHelpers;

namespace {

// Answers the file dialogs from a script and records the boxes.
class ScriptedFileUi : public FileUi
{
public:
    // Returned as it stands by all three path dialogs, whatever start path they were offered. Left
    // empty it plays the user's Cancel.
    QString answer;
    // One entry for each file dialog asked for, so an empty list proves that the window never got
    // as far as a path. `starts` runs parallel to it.
    QStringList captions;
    QStringList starts;
    // Holds critical boxes only, as "title | text". Information boxes go to `notes`, so a test can
    // tell a refusal from a success message or a hint.
    QStringList boxes;

    QString saveFileName(QWidget *, const QString &caption, const QString &start, const QString &) override
    {
        return ask(caption, start);
    }
    QString openFileName(QWidget *, const QString &caption, const QString &start, const QString &) override
    {
        return ask(caption, start);
    }
    QString existingDirectory(QWidget *, const QString &caption, const QString &start) override
    {
        return ask(caption, start);
    }
    void critical(QWidget *, const QString &title, const QString &text) override
    {
        boxes << title + QStringLiteral(" | ") + text;
    }
    void information(QWidget *, const QString &title, const QString &text) override
    {
        notes << title + QStringLiteral(" | ") + text;
    }
    QStringList notes;
    // Questions asked ("title | text") and the answer to each.
    QStringList questions;
    // Yes by default, so a save over existing files goes ahead unless a test sets this to false.
    bool replace = true;
    bool question(QWidget *, const QString &title, const QString &text) override
    {
        questions << title + QStringLiteral(" | ") + text;
        return replace;
    }

private:
    // Records before it answers, so a cancelled dialog leaves its caption and start path behind
    // too.
    QString ask(const QString &caption, const QString &start)
    {
        captions << caption;
        starts << start;
        return answer;
    }
};

// Runs the save options dialog: `edit` sets it up, then OK.
void answerOptions(const std::function<void(QDialog *)> &edit)
{
    // Has to be called before the action is triggered: the zero timer cannot fire until an event
    // loop runs, and the next one is the dialog's own, inside trigger(). `edit` is captured by
    // value because this function has returned by then; whatever `edit` itself refers to must live
    // until trigger() returns.
    QTimer::singleShot(0, [edit] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A failed check here leaves only the lambda. The failure is recorded, but the calling
        // test runs on.
        QVERIFY(dialog);
        edit(dialog);
        dialog->findChild<QPushButton *>(QStringLiteral("ok_btn"))->click();
    });
}

// `name` must be the object name of a check box in the dialog, not its label, since findChild
// gives null for a name it does not find.
QCheckBox *box(QDialog *d, const char *name)
{
    return d->findChild<QCheckBox *>(QString::fromLatin1(name));
}

// Saves one file per device of every ticked product but the gateways.
void saveSeparateWithoutGateways(MainFrame &frame)
{
    // With the products Quennic, Brontel and Caldrix in the list this leaves files for the first
    // and the third.
    answerOptions([](QDialog *d) {
        d->findChild<QRadioButton *>(QStringLiteral("separate_radio"))->setChecked(true);
        box(d, "typeBrontel_check")->setChecked(false);
    });
    A::ui(frame).actionsavelist->trigger();
}

// What the user does with files in the window.
enum class FileAction { ListXml, ListPdf, SeparateXml, SeparatePdf, LoadList, DeviceXml, DevicePdf, CompareCsv };

// The log pane's lines without their time stamps.
QStringList logLines(MainFrame &frame)
{
    // The pattern is lazy and anchored, so it cuts up to the first time followed by ") " and
    // leaves a later one in the message alone: "x 10:15:30) Gespeichert" becomes "Gespeichert". A
    // line without a stamp stays as it is, and empty lines are dropped, so the indexes count
    // written lines.
    QStringList out;
    static const QRegularExpression stamp(QStringLiteral("^.*?\\d\\d:\\d\\d:\\d\\d\\) "));
    const QStringList lines = A::ui(frame).Log_textfield->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Taken by value because remove() changes the string in place.
    for (QString line : lines)
        out << line.remove(stamp);
    return out;
}

} // namespace

// Lets FileAction be a test data column for addColumn and QFETCH. The macro specialises a Qt
// template, so it must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(FileAction)

class TestDeviceListFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void emptyListGivesBox();
    void optionsShowProductsPresent();
    void saveOneFile();
    void saveSeparateFiles();
    void separateFilesAskBeforeReplacing();
    void nothingTickedWritesNothing();
    void unwritableFolder();
    void loadReplacesList_data();
    void loadReplacesList();
    void loadRefusals_data();
    void loadRefusals();
    void propertyExportImport();
    void notNumbersNamed();
    void logLineForEachFile_data();
    void logLineForEachFile();
    void failedSaveSaysWhy_data();
    void failedSaveSaysWhy();
    void otherMakersNodes_data();
    void otherMakersNodes();

private:
    // Takes the place of the user's settings folder, so that clearing the settings in init() does
    // not wipe real ones.
    QTemporaryDir settingsDir;
    // Not emptied between tests, so a file name used by one test may already exist in the next.
    // Tests that check a folder's whole content make their own temporary folder instead.
    QTemporaryDir work;
    QTemporaryDir home;
    // Shared with the window under test: the test keeps its own handle to set answers and read the
    // records while the window uses the same object.
    std::shared_ptr<ScriptedFileUi> script;

    void fill(MainFrame &frame, const QStringList &classes)
    {
        QList<Device *> list;
        int i = 0;
        for (const QString &c : classes) {
            Device *d = marked(c);
            d->setIP(QStringLiteral("127.0.0.%1").arg(10 + i));
            // Advances the counter, so the address must be set before this line to get the same
            // number.
            d->setShortname(QStringLiteral("dev/%1").arg(i++));
            list.append(d);
        }
        A::deviceList(frame).setList(list);
    }
    // Saves through the window's own controls, the path or folder from the
    // script.
    void perform(MainFrame &frame, FileAction action);
};

void TestDeviceListFiles::initTestCase()
{
    QVERIFY(TestHome::use(home));
    // Names and paths must be in place before init() makes the first QSettings object, as setPath
    // has no effect on objects that already exist.
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTestFiles"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

// QtTest calls this before every test function and every data row. It removes the "default_dir" an
// earlier save stored, and the new script has an empty answer, so a test that sets none cancels
// its file dialogs.
void TestDeviceListFiles::init()
{
    QSettings().clear();
    script = std::make_shared<ScriptedFileUi>();
}

void TestDeviceListFiles::emptyListGivesBox()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    // The action stays enabled for an empty list, so the user gets the reason in a box.
    QVERIFY(A::ui(frame).actionsavelist->isEnabled());
    // No dialog answer is queued: the box has to come before the options dialog, which would
    // otherwise open here and wait.
    A::ui(frame).actionsavelist->trigger();
    QCOMPARE(script->boxes, QStringList{"keine Geräte vorhanden | Es wurden keine Geräte gefunden. Speichern einer Datei nicht möglich."});
    QVERIFY(script->captions.isEmpty());
}

void TestDeviceListFiles::optionsShowProductsPresent()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    fill(frame, {"Quennic", "Brontel", "QuennicRM"});
    QStringList enabled;
    bool groupHidden = false;
    bool groupShownAfterToggle = false;
    // Capturing the locals by reference is sound because the lambda runs inside trigger() below,
    // while they are still alive.
    answerOptions([&](QDialog *d) {
        for (QCheckBox *b : d->findChildren<QCheckBox *>()) {
            // Products in the list are enabled and ticked, the others disabled and unticked. A
            // mismatch leaves only this lambda; answerOptions still clicks OK afterwards, so the
            // test ends instead of hanging in the dialog.
            QCOMPARE(b->isChecked(), b->isEnabled());
            if (b->isEnabled())
                enabled << b->text();
        }
        groupHidden = d->findChild<QWidget *>(QStringLiteral("types_group"))->isHidden();
        d->findChild<QRadioButton *>(QStringLiteral("separate_radio"))->setChecked(true);
        groupShownAfterToggle = !d->findChild<QWidget *>(QStringLiteral("types_group"))->isHidden();
        // Back to one file, because the start path expected below, ending in "Projekt_1.xml",
        // belongs to the single list and not to a folder.
        d->findChild<QRadioButton *>(QStringLiteral("single_radio"))->setChecked(true);
    });
    script->answer.clear(); // cancel the file dialog: nothing written
    A::ui(frame).actionsavelist->trigger();
    // findChildren follows the widget tree, so the names are sorted before they are compared with
    // the alphabetical list.
    enabled.sort();
    QCOMPARE(enabled, (QStringList{"Brontel", "Quennic", "QuennicRM"}));
    QVERIFY(groupHidden);
    QVERIFY(groupShownAfterToggle);
    // "default_dir" unset: the documents folder, not the root.
    QCOMPARE(script->starts, QStringList{TestHome::documents(home) + QStringLiteral("/Projekt_1.xml")});
    // Titled as the menu entry that opened it.
    QCOMPARE(script->captions, QStringList{A::ui(frame).actionsavelist->text()});
    // The check above only ties the title to the menu entry; this one pins the words themselves.
    QCOMPARE(script->captions, QStringList{"Geräteliste speichern"});
    QVERIFY(script->boxes.isEmpty());
    // A cancelled dialog must not store a folder for the next time.
    QVERIFY(QSettings().value("default_dir").toString().isEmpty());
}

void TestDeviceListFiles::saveOneFile()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    // One device of each product class, so the read-back below covers every class in
    // productClasses().
    fill(frame, productClasses());
    script->answer = work.filePath(QStringLiteral("list.xml"));
    // Accepts the dialog as it opens, which means one file in XML.
    answerOptions([](QDialog *) {});
    A::ui(frame).actionsavelist->trigger();
    QVERIFY(script->boxes.isEmpty());
    // A single-file save remembers the full path of the file, whereas a save of separate files
    // remembers the folder.
    QCOMPARE(QSettings().value("default_dir").toString(), script->answer);
    QFile f(script->answer);
    QVERIFY(f.open(QIODevice::ReadOnly));
    DeviceListReader::Result r = DeviceListReader::read(f);
    QCOMPARE(r.status, DeviceListReader::Status::Ok);
    QCOMPARE(int(r.devices.size()), productClasses().size());
    const QList<Device *> listed = A::deviceList(frame).getList();
    // Compares by position, so the file must keep the order of the list as well as the name and
    // the class of each device: entry 2 has to be "dev/2" of the third product class.
    for (size_t i = 0; i < r.devices.size(); ++i) {
        QCOMPARE(r.devices[i]->getShortname(), listed[int(i)]->getShortname());
        QCOMPARE(QString::fromLatin1(r.devices[i]->metaObject()->className()), productClasses()[int(i)]);
    }
}

void TestDeviceListFiles::saveSeparateFiles()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    fill(frame, {"Quennic", "Brontel", "Caldrix"});
    // A tool of a ticked product is never written.
    {
        // The lock lasts for this block only and is released before the window works on the list
        // again.
        auto locked = A::deviceList(frame).lock();
        Device *tool = marked(QStringLiteral("Quennic"));
        // The object is still of class Quennic, whose box stays ticked. Its absence from the
        // folder thus shows that the device type, not the product, keeps it out.
        tool->setDevicetype(QString::fromLatin1(DeviceFileWriter::ConfigurationTool));
        tool->setShortname(QStringLiteral("tool"));
        locked.append(tool);
    }
    QTemporaryDir out;
    script->answer = out.path();
    saveSeparateWithoutGateways(frame);
    QVERIFY(script->boxes.isEmpty());
    QDir dir(out.path());
    QCOMPARE(dir.entryList(QDir::Files, QDir::Name),
             (QStringList{"dev-0(127.0.0.10).xml", "dev-2(127.0.0.12).xml"}));
    QCOMPARE(QSettings().value("default_dir").toString(), out.path());
    // The right file name does not prove the right content, so the file is read into an empty
    // device of the same product. The name comes back as "dev/2", with the slash that the file
    // name had to give up.
    std::unique_ptr<Device> target(fresh(QStringLiteral("Caldrix")));
    QCOMPARE(DeviceImport::importFile(dir.filePath("dev-2(127.0.0.12).xml"), target.get(), false).status,
             DeviceImport::Status::Ok);
    QCOMPARE(target->getShortname(), QStringLiteral("dev/2"));
}

// Files of the same names in the folder: one question names them all;
// No writes nothing, Yes replaces them.
void TestDeviceListFiles::separateFilesAskBeforeReplacing()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    fill(frame, {"Quennic", "Brontel", "Caldrix"});
    QTemporaryDir out;
    QDir dir(out.path());
    const QStringList names{"dev-0(127.0.0.10).xml", "dev-2(127.0.0.12).xml"};
    for (const QString &name : names) {
        QFile old(dir.filePath(name));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    script->answer = out.path();
    // Each call queues its own answer and opens a new options dialog, so it can be used once for
    // every round below.
    const auto save = [&frame] { saveSeparateWithoutGateways(frame); };
    const QString asked = QStringLiteral("Dateien ersetzen? | Diese Dateien gibt es schon:\n%1\n%2\n\nSollen sie ersetzt werden?")
                              .arg(QDir::toNativeSeparators(dir.filePath(names[0])),
                                   QDir::toNativeSeparators(dir.filePath(names[1])));
    // An unreadable or missing file gives an empty array, which matches neither "old" nor "<?xml",
    // so both kinds of check fail on it.
    const auto content = [&dir](const QString &name) {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    script->replace = false;
    save();
    // Exactly one question for the two files, not one for each.
    QCOMPARE(script->questions, QStringList{asked});
    QVERIFY(script->boxes.isEmpty());
    for (const QString &name : names)
        QCOMPARE(content(name), QByteArray("old"));
    QCOMPARE(logLines(frame).last(),
             QStringLiteral("Speichern abgebrochen: keine Datei in %1 ersetzt.").arg(QDir::toNativeSeparators(out.path())));

    // Emptied so that the comparison after the second save again sees that save's question alone.
    script->questions.clear();
    script->replace = true;
    save();
    QCOMPARE(script->questions, QStringList{asked});
    QVERIFY(script->boxes.isEmpty());
    for (const QString &name : names)
        QVERIFY(content(name).startsWith("<?xml"));

    // Nothing of the same name: no question.
    script->questions.clear();
    // A new folder instead of a cleaned one. The same two names must appear in it, now without a
    // question.
    QTemporaryDir empty;
    script->answer = empty.path();
    save();
    QVERIFY(script->questions.isEmpty());
    QCOMPARE(QDir(empty.path()).entryList(QDir::Files, QDir::Name), names);
}

void TestDeviceListFiles::nothingTickedWritesNothing()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    fill(frame, {"Quennic"});
    QTemporaryDir out;
    script->answer = out.path();
    // The only product in the list is unticked, so there is nothing left to write. The folder is
    // still asked for, without an error box, and still remembered.
    answerOptions([](QDialog *d) {
        d->findChild<QRadioButton *>(QStringLiteral("separate_radio"))->setChecked(true);
        box(d, "typeQuennic_check")->setChecked(false);
    });
    A::ui(frame).actionsavelist->trigger();
    QCOMPARE(script->captions, QStringList{"Dateien speichern"});
    QVERIFY(QDir(out.path()).entryList(QDir::Files).isEmpty());
    QCOMPARE(QSettings().value("default_dir").toString(), out.path());
}

void TestDeviceListFiles::unwritableFolder()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    fill(frame, {"Quennic"});
    // A known value that the failed save must leave in place. An unset one could not show whether
    // the setting had been kept.
    QSettings().setValue("default_dir", QStringLiteral("/before"));
    // The parent folders do not exist, so the save fails whatever rights the user running the test
    // has.
    script->answer = work.filePath(QStringLiteral("missing/folder/list.xml"));
    answerOptions([](QDialog *) {});
    A::ui(frame).actionsavelist->trigger();
    QCOMPARE(script->boxes.size(), 1);
    QVERIFY(script->boxes[0].startsWith(QStringLiteral("Datei konnte nicht gespeichert werden. | ")));
    QCOMPARE(QSettings().value("default_dir").toString(), QStringLiteral("/before"));
}

void TestDeviceListFiles::loadReplacesList_data()
{
    QTest::addColumn<bool>("compare");
    QTest::newRow("standard") << false;
    QTest::newRow("compare") << true;
}

void TestDeviceListFiles::loadReplacesList()
{
    QFETCH(bool, compare);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    // In standard mode an open edit entry outlives the load; in compare mode the old entries are
    // dropped and every loaded device gets one of its own.
    frame.session().compare().setOn(compare);
    fill(frame, {"Solvane", "Ostavi", "Ostavi"});
    const QList<Device *> old = A::deviceList(frame).getList();
    // A QPointer turns null when its object is deleted, which is how the test sees what the load
    // released. After the load the raw pointers in `old` serve for comparing addresses only.
    const QPointer<Device> held = old[0];
    const QPointer<Device> dropped = old[1];
    // Opens an entry for the first device, which makes that device the source of an edit copy. The
    // second device has none, so nothing keeps it alive through the load.
    Device *pending = frame.session().editSession().copyFor(old[0], false).get();

    // Owns the devices while `toSave` only points at them, so it must outlive the call to
    // saveDeviceList.
    std::vector<std::unique_ptr<Device>> saved;
    QList<const Device *> toSave;
    for (const QString &c : {QStringLiteral("Brontel"), QStringLiteral("Caldrix")}) {
        saved.emplace_back(marked(c));
        saved.back()->setShortname(c);
        saved.back()->setIP(c == QLatin1String("Brontel") ? QStringLiteral("127.0.0.30") : QStringLiteral("127.0.0.31"));
        toSave.append(saved.back().get());
    }
    const QString path = work.filePath(QStringLiteral("load.xml"));
    QVERIFY(DeviceFileStore::saveDeviceList(path, toSave).ok);
    script->answer = path;
    A::ui(frame).actionloadlist->trigger();
    QVERIFY(script->boxes.isEmpty());
    // value() gives an empty string for an index outside the list, so if no dialog was opened this
    // fails as a comparison instead of stopping the program.
    QCOMPARE(script->captions.value(script->captions.size() - 1), A::ui(frame).actionloadlist->text());
    QCOMPARE(script->captions.value(script->captions.size() - 1), QStringLiteral("Geräteliste laden"));

    const QList<Device *> now = A::deviceList(frame).getList();
    QCOMPARE(now.size(), 2);
    QVERIFY(qobject_cast<Brontel *>(now[0]));
    QVERIFY(qobject_cast<Caldrix *>(now[1]));
    QVERIFY(!old.contains(now[0]));
    // Loading is a release point: the old objects go, except an entry's
    // source (compare mode drops the earlier entries first).
    QVERIFY(dropped.isNull());
    if (compare)
        QVERIFY(held.isNull());
    else
        QCOMPARE(held->getShortname(), QStringLiteral("dev/0"));
    QCOMPARE(A::ui(frame).Device_tree->topLevelItemCount(), 2);
    // A device read from a file has not answered on the network yet: its icon is blue and, further
    // down, its alive count is 0.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(A::ui(frame).Device_tree->topLevelItem(i)->data(0, DeviceTree::StatusRole).toInt(),
                 int(DeviceStatus::Icon::Blue));
    for (Device *d : now) {
        QCOMPARE(d->getAlive_cnt(), 0);
        // The tree keeps MACs in their one spelling (discovery's).
        QVERIFY(A::knownMacs(frame).contains(DeviceKey::macKey(d->getMAC())));
        QVERIFY(A::announcedDevices(frame).contains(DeviceKey::of(*d)));
    }
    QCOMPARE(A::knownMacs(frame).size(), 1); // all marked with one MAC
    QCOMPARE(QSettings().value("default_dir").toString(), path);
    const auto &entries = A::editableCopies(frame).entries();
    if (compare) {
        // The earlier entry is gone; each loaded device has its reference.
        QCOMPARE(entries.size(), 2);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(entries[i].source, now[i]);
            // The copy has to be an object of its own with equal fields. Were it the device
            // itself, a comparison could never show a difference.
            QVERIFY(entries[i].copy.get() != now[i]);
            QVERIFY(DeviceHelpers::sameFields(entries[i].copy.get(), now[i]));
        }
    } else {
        // The entry opened before the load is still there with the same copy, and its source is
        // still readable through `held`.
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries[0].copy.get(), pending);
    }
    // Drops the entries while the window and its devices still exist.
    frame.session().editSession().clear();
}

void TestDeviceListFiles::loadRefusals_data()
{
    // Empty content means that no file is written and the script's answer stays empty, which is a
    // cancel. An empty `box` demands that no error box appears, while an empty `logged` leaves the
    // log unchecked.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("box"); // "%path": the file
    QTest::addColumn<QString>("logged"); // the log's last line
    QTest::newRow("single-device file")
        << QByteArray("<root><Device/></root>")
        << "Inkompatible Datei | Die gewählte Datei enthält eine einzelne Gerätekonfiguration und keine Geräteliste."
        << "Geräteliste nicht geladen: %path (Die gewählte Datei enthält eine einzelne Gerätekonfiguration und keine "
           "Geräteliste.)";
    // Nothing of it is loaded: the box says so, in the words of the log.
    QTest::newRow("cut off") << QByteArray("<Listroot><Entry0><Device Shortname=\"x\"/><Ent")
                             << "Fehler bei Auswertung der XML-Daten | Geräteliste nicht geladen: %path (Premature end "
                                "of document.)"
                             << "Geräteliste nicht geladen: %path (Premature end of document.)";
    // A well-formed list with no devices is refused with a log line alone, not an error box.
    QTest::newRow("empty list") << QByteArray("<Listroot/>") << QString()
                                << "Geräteliste nicht geladen: %path (die Datei enthält keine Geräte)";
    QTest::newRow("cancel") << QByteArray() << QString() << QString();
}

void TestDeviceListFiles::loadRefusals()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, box);
    QFETCH(QString, logged);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    fill(frame, {"Quennic"});
    // Compared by pointer below, so the very same device objects must still be listed, not equal
    // ones loaded in their place.
    const QList<Device *> before = A::deviceList(frame).getList();
    if (!content.isEmpty()) {
        script->answer = work.filePath(QStringLiteral("refused.xml"));
        QFile f(script->answer);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    A::ui(frame).actionloadlist->trigger();
    QCOMPARE(A::deviceList(frame).getList(), before);
    if (box.isEmpty()) {
        QVERIFY(script->boxes.isEmpty());
    } else {
        QCOMPARE(script->boxes.size(), 1);
        box.replace(QStringLiteral("%path"), script->answer);
        QCOMPARE(script->boxes[0], box);
    }
    if (!logged.isEmpty()) {
        const QString log = A::ui(frame).Log_textfield->toPlainText();
        const QString last = log.section(QLatin1Char('\n'), -1);
        // The stamp ends with the first ") " of the line. Brackets in the message come later, so
        // they stay in the compared text.
        QCOMPARE(last.mid(last.indexOf(QStringLiteral(") ")) + 2), logged.replace(QStringLiteral("%path"), script->answer));
    }
}

// A number attribute whose text is no number, in a list loaded through the
// window and in a device file read through the property dialog's helper:
// the device keeps its value, and the box and the log name the setting,
// the text and (for the device file) the value kept, the same words.
void TestDeviceListFiles::notNumbersNamed()
{
    // Writes the file back with one attribute spoilt. "33z66" begins with digits, so a reader that
    // took only the leading number would arrive at 33 instead of refusing the text.
    const auto damaged = [](const QString &path) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray xml = f.readAll();
        f.close();
        const QByteArray from = "Net_len=\"1760\"";
        // Without this check a change in how the attribute is written would leave the file intact,
        // and the test would be loading a good number.
        QCOMPARE(xml.count(from), qsizetype(1));
        xml.replace(from, "Net_len=\"33z66\"");
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(xml);
    };
    std::unique_ptr<Device> saved(marked(QStringLiteral("Quennic")));
    saved->setShortname(QStringLiteral("Knoten"));
    saved->setIP(QStringLiteral("127.0.0.32"));
    // Set here so that the text to spoil, Net_len="1760", is known.
    qobject_cast<NetworkNode *>(saved.get())->setNet_len(1760);

    // The list: the loaded device holds what a device that has not yet
    // answered holds, which its reply replaces.
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    const QString list = work.filePath(QStringLiteral("numbers-list.xml"));
    QVERIFY(DeviceFileStore::saveDeviceList(list, {saved.get()}).ok);
    damaged(list);
    // The checks inside the lambda return from the lambda alone, so the test has to stop itself
    // here.
    if (QTest::currentTestFailed())
        return;
    script->answer = list;
    A::ui(frame).actionloadlist->trigger();
    const QString listLine = QStringLiteral("Knoten 127.0.0.32: Bytelänge: „33z66“ aus der Datei ist keine gültige "
                                            "Zahl; es gilt der Wert, den das Gerät meldet.");
    QCOMPARE(script->boxes, QStringList());
    QCOMPARE(script->notes, QStringList{QStringLiteral("Nicht alle Einstellungen übernommen | ") + listLine});
    // The last two lines in order: first the load with its device count, then the setting that was
    // not taken.
    QCOMPARE(logLines(frame).mid(logLines(frame).size() - 2),
             QStringList({QStringLiteral("Geräteliste geladen: %1, Geräte: 1").arg(list), listLine}));
    const QList<Device *> loaded = A::deviceList(frame).getList();
    QCOMPARE(loaded.size(), 1);
    // Neither the saved 1760 nor a 33 taken from the damaged text, but the value of a newly made
    // NetworkNode.
    QCOMPARE(qobject_cast<NetworkNode *>(loaded[0])->getNet_len(), NetworkNode().getNet_len());

    // The device file: the copy keeps its own value.
    script->notes.clear();
    script->answer = work.filePath(QStringLiteral("numbers-device.xml"));
    QVERIFY(PropertyFiles::exportDevice(nullptr, *script, saved.get(), false, QString()).written);
    damaged(script->answer);
    if (QTest::currentTestFailed())
        return;
    // The clone starts with 1760. As the file's text is refused, that number remains and is the
    // one named in the message.
    std::unique_ptr<Device> copy(cloneDevice(saved.get()));
    const PropertyFiles::ImportOutcome im = PropertyFiles::importDevice(nullptr, *script, copy.get(), false, AttributeWords::refusedInImport);
    QCOMPARE(im.status, DeviceImport::Status::Ok);
    QVERIFY(im.applied);
    const QString said = QStringLiteral("Bytelänge: „33z66“ aus der Datei ist keine gültige Zahl; es bleibt bei 1760.");
    QCOMPARE(script->boxes, QStringList());
    QCOMPARE(script->notes, QStringList{QStringLiteral("Nicht alle Einstellungen übernommen | ") + said});
    // The log line puts the name and address of the device in front of the words in the box, since
    // the log is not tied to one dialog.
    QCOMPARE(im.logLines, QStringList{QStringLiteral("Knoten 127.0.0.32: ") + said});
    QCOMPARE(qobject_cast<NetworkNode *>(copy.get())->getNet_len(), 1760);
}

// The property dialog's XML page through its file helpers.
void TestDeviceListFiles::propertyExportImport()
{
    std::unique_ptr<Device> d(marked(QStringLiteral("Ostavi")));
    d->setShortname(QStringLiteral("A/B\\C"));
    d->setIP(QStringLiteral("10.0.0.5"));
    // Here the setting is a folder, and the suggested name is added to it. After the export it
    // holds the path of the file itself.
    QSettings().setValue("default_dir", work.path());
    script->answer = work.filePath(QStringLiteral("one.xml"));
    const PropertyFiles::ExportOutcome ex = PropertyFiles::exportDevice(nullptr, *script, d.get(), false, QString());
    QVERIFY(ex.written);
    QCOMPARE(script->starts.last(), work.path() + QStringLiteral("/A-B-C(10.0.0.5).xml"));
    QCOMPARE(QSettings().value("default_dir").toString(), script->answer);

    // A folder that does not exist: the box, "default_dir" unchanged, and an
    // existing file of that name elsewhere is never half-written.
    const QString before = QSettings().value("default_dir").toString();
    script->answer = work.filePath(QStringLiteral("missing/one.xml"));
    const PropertyFiles::ExportOutcome failed = PropertyFiles::exportDevice(nullptr, *script, d.get(), false, QString());
    QVERIFY(!failed.written);
    QVERIFY(script->boxes.last().startsWith(QStringLiteral("Datei konnte nicht gespeichert werden. | ")));
    QCOMPARE(QSettings().value("default_dir").toString(), before);
    // Points the script back at the file that was written, which the import below reads.
    script->answer = before;

    std::unique_ptr<Device> copy(fresh(QStringLiteral("Ostavi")));
    Device *same = copy.get();
    PropertyFiles::ImportOutcome im = PropertyFiles::importDevice(nullptr, *script, copy.get(), true, AttributeWords::refusedInImport);
    QCOMPARE(im.status, DeviceImport::Status::Ok);
    QVERIFY(im.applied);
    QCOMPARE(im.path, script->answer);
    QCOMPARE(copy.get(), same);
    QCOMPARE(qobject_cast<Ostavi *>(same)->getAkku(), QStringLiteral("full"));
    // The device started out fresh, so this address can only come from the file; it arrives as the
    // new address.
    QCOMPARE(same->getNew_IP(), QStringLiteral("10.0.0.5"));

    // Cancel: no box, nothing applied.
    script->answer.clear();
    im = PropertyFiles::importDevice(nullptr, *script, copy.get(), true, AttributeWords::refusedInImport);
    QVERIFY(im.cancelled);
    QVERIFY(!im.applied);
    // Another product: box, nothing applied, no path for File_edit.
    script->answer = work.filePath(QStringLiteral("one.xml"));
    std::unique_ptr<Device> other(fresh(QStringLiteral("Solvane")));
    im = PropertyFiles::importDevice(nullptr, *script, other.get(), true, AttributeWords::refusedInImport);
    // An Ostavi file offered to a Solvane. `other` is used again at the end, as a device that
    // takes no parameter sets.
    QCOMPARE(im.status, DeviceImport::Status::ProductMismatch);
    QVERIFY(!im.applied);
    QVERIFY(im.path.isEmpty());
    QVERIFY(script->boxes.last().startsWith(QStringLiteral("Inkompatible Produkttypen | ")));

    // A file cut short, of two domains, into software that holds one: the
    // reader error's box says what was taken and the part left, as the log.
    const auto dated = [](int year, const QString &domain) {
        std::unique_ptr<Device> q(fresh(QStringLiteral("Quennic")));
        auto &n = static_cast<NetworkNode &>(*q);
        // The device info is taken as a copy, so the changed date has no effect until it is set
        // back.
        DeviceInfo info = n.getDeviceInfo();
        info.setSoftware_date(QDateTime(QDate(year, 6, 1), QTime(12, 0)));
        n.setDeviceInfo(info);
        n.setDomain(domain);
        q->setShortname(QStringLiteral("Q"));
        q->setIP(QStringLiteral("127.0.0.9"));
        return q;
    };
    QByteArray damaged = DeviceFileHelpers::singleFile(dated(2023, QStringLiteral("a.example;b.example")).get());
    // Keeps five characters of the tag, so the file ends in "<Quen". The parts before it are
    // complete and can be taken over, and the reader then meets the end in the middle of a tag.
    damaged.truncate(damaged.indexOf("<Quennic ") + 5);
    script->answer = work.filePath(QStringLiteral("damaged.xml"));
    QFile cutFile(script->answer);
    QVERIFY(cutFile.open(QIODevice::WriteOnly));
    cutFile.write(damaged);
    // Closed here so that the bytes are on disk before the import opens the same path.
    cutFile.close();
    std::unique_ptr<Device> oneDomain = dated(2020, QStringLiteral("own.example"));
    im = PropertyFiles::importDevice(nullptr, *script, oneDomain.get(), true, AttributeWords::refusedInImport);
    QCOMPARE(im.status, DeviceImport::Status::XmlError);
    // An XML error and an applied import go together for a device file: what came before the cut
    // is kept. A device list cut short is refused as a whole.
    QVERIFY(im.applied);
    QCOMPARE(im.path, script->answer);
    const QString left = QStringLiteral("Zweiter Domainname der Datei („b.example“) nicht übernommen (Datei: Quennic; "
                                        "Gerät: Quennic): die Software des Geräts hält einen Domainnamen.");
    QCOMPARE(script->boxes.last(),
             QStringLiteral("Fehler bei Auswertung der XML-Daten | Premature end of document. Nur bis zu diesem Fehler "
                            "übernommen: Gerätedaten, Netzwerkeinstellungen, RDM-Einstellungen.\n")
                 + left);
    QCOMPARE(im.logLines.last(), QStringLiteral("Q 127.0.0.9: ") + left);

    // Parameter sets: the chosen set only, for a Caldrix only.
    const QString param = work.filePath(QStringLiteral("set.xml"));
    QFile f(param);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<Set><Name v=\"Spot\"/><DMXChan v=\"3\"/><Data><I Array=\"1,2,3\"/></Data></Set>");
    f.close();
    script->answer = param;
    std::unique_ptr<Device> cx(fresh(QStringLiteral("Caldrix")));
    // The index counts from 0, so the third set is filled and the one before it must still have
    // its default name. "1,2,3" in the file becomes the bytes 01 02 03.
    PropertyFiles::ParamOutcome p = PropertyFiles::loadParameterSet(nullptr, *script, cx.get(), 2);
    QVERIFY(p.stored);
    const QList<ParameterSet *> sets = qobject_cast<Caldrix *>(cx.get())->getParameterSet();
    QCOMPARE(sets[2]->getName(), QStringLiteral("Spot"));
    QCOMPARE(sets[2]->getParameterBytes(), QByteArray::fromHex("010203"));
    QCOMPARE(sets[1]->getName(), ParameterSet().getName());
    // A negative index and a device that is no Caldrix must both be turned down without storing
    // anything.
    QVERIFY(!PropertyFiles::loadParameterSet(nullptr, *script, cx.get(), -1).stored);
    QVERIFY(!PropertyFiles::loadParameterSet(nullptr, *script, other.get(), 0).stored);
}

void TestDeviceListFiles::logLineForEachFile_data()
{
    QTest::addColumn<FileAction>("action");
    QTest::addColumn<QString>("file"); // relative to the work folder
    QTest::addColumn<QStringList>("lines"); // %1: the work folder
    const QString list = QStringLiteral("%1/list.xml");
    QTest::newRow("list as XML") << FileAction::ListXml << "list.xml"
                                 << QStringList{"Geräteliste (XML) gespeichert: %1/list.xml"};
    // The expected line stops at the opening bracket, because the system's reason follows it and
    // the test compares only the beginning.
    QTest::newRow("list as XML, no such folder")
        << FileAction::ListXml << "missing/list.xml"
        << QStringList{"Geräteliste (XML) nicht gespeichert: %1/missing/list.xml ("};
    QTest::newRow("list as PDF") << FileAction::ListPdf << "list.pdf"
                                 << QStringList{"Bericht der Geräteliste (PDF) gespeichert: %1/list.pdf"};
    QTest::newRow("list as PDF, no such folder")
        << FileAction::ListPdf << "missing/list.pdf"
        << QStringList{"Bericht der Geräteliste (PDF) nicht gespeichert: %1/missing/list.pdf ("};
    // The folder is given as ".", which is why the logged paths contain "/./". Of the two names
    // only "dev/1" changes in the file name; the angle brackets of "<b>0" are kept.
    QTest::newRow("one file per device")
        << FileAction::SeparateXml << "."
        << QStringList{"<b>0 127.0.0.10: Gerätedatei (XML) gespeichert: %1/./<b>0(127.0.0.10).xml",
                       "dev/1 127.0.0.11: Gerätedatei (XML) gespeichert: %1/./dev-1(127.0.0.11).xml"};
    QTest::newRow("one PDF per device, no such folder")
        << FileAction::SeparatePdf << "missing"
        << QStringList{"<b>0 127.0.0.10: Gerätebericht (PDF) nicht gespeichert: %1/missing/<b>0(127.0.0.10).pdf (",
                       "dev/1 127.0.0.11: Gerätebericht (PDF) nicht gespeichert: %1/missing/dev-1(127.0.0.11).pdf ("};
    QTest::newRow("list loaded") << FileAction::LoadList << "load.xml"
                                 << QStringList{"Geräteliste geladen: %1/load.xml, Geräte: 2"};
    QTest::newRow("device list refused") << FileAction::LoadList << "single.xml"
                                         << QStringList{"Geräteliste nicht geladen: %1/single.xml (Die gewählte Datei "
                                                        "enthält eine einzelne Gerätekonfiguration und keine Geräteliste.)"};
    QTest::newRow("list without devices") << FileAction::LoadList << "empty.xml"
                                          << QStringList{"Geräteliste nicht geladen: %1/empty.xml (die Datei enthält "
                                                         "keine Geräte)"};
    QTest::newRow("device file from the property dialog")
        << FileAction::DeviceXml << "one.xml" << QStringList{"<b>0 127.0.0.10: Gerätedatei (XML) gespeichert: %1/one.xml"};
    QTest::newRow("device report from the property dialog, no such folder")
        << FileAction::DevicePdf << "missing/one.pdf"
        << QStringList{"<b>0 127.0.0.10: Gerätebericht (PDF) nicht gespeichert: %1/missing/one.pdf ("};
    QTest::newRow("comparison table") << FileAction::CompareCsv << "table.csv"
                                      << QStringList{"Vergleichstabelle (CSV) gespeichert: %1/table.csv"};
    QTest::newRow("comparison table, no such folder")
        << FileAction::CompareCsv << "missing/table.csv"
        << QStringList{"Vergleichstabelle (CSV) nicht gespeichert: %1/missing/table.csv ("};
}

// One line for each file saved or list loaded, naming the file (and the
// device for a device's file); a file not written is said to be so, and
// never logged as saved. Device names stay text in the HTML pane.
void TestDeviceListFiles::logLineForEachFile()
{
    QFETCH(FileAction, action);
    QFETCH(QString, file);
    QFETCH(QStringList, lines);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    fill(frame, {"Ostavi", "Solvane"});
    // A name that looks like HTML, to show what the log pane does with it.
    A::deviceList(frame).getList()[0]->setShortname(QStringLiteral("<b>0"));
    // A folder for each data row, so that "missing" does not exist in it and no file from another
    // row is there to be replaced.
    QTemporaryDir folder;
    script->answer = folder.filePath(file);
    if (action == FileAction::LoadList) {
        QFile f(script->answer);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (file == QLatin1String("single.xml"))
            f.write("<root><Device/></root>");
        else if (file == QLatin1String("empty.xml"))
            f.write("<Listroot/>");
        f.close();
        // The block above has left an empty file under this name, and the real list is now saved
        // over it.
        if (file == QLatin1String("load.xml")) {
            std::vector<std::unique_ptr<Device>> saved;
            QList<const Device *> toSave;
            for (const QString &c : {QStringLiteral("Brontel"), QStringLiteral("Caldrix")}) {
                saved.emplace_back(marked(c));
                toSave.append(saved.back().get());
            }
            QVERIFY(DeviceFileStore::saveDeviceList(script->answer, toSave).ok);
        }
    }
    // The window may have logged lines already. Only those added by the action are compared.
    const int before = int(logLines(frame).size());
    perform(frame, action);
    if (QTest::currentTestFailed())
        return;
    const QStringList logged = logLines(frame).mid(before);
    QCOMPARE(logged.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QString expected = lines[i].arg(folder.path());
        QVERIFY2(logged[i].startsWith(expected), qPrintable(logged[i] + QStringLiteral("\nexpected: ") + expected));
    }
    // The name is text in the pane's HTML, never markup.
    QVERIFY(!A::ui(frame).Log_textfield->document()->toHtml().contains(QStringLiteral("<b>0")));
}

// Takes each action through the real controls as far as the file dialog, which the script answers.
// Its checks return from this function only, so callers have to look at currentTestFailed()
// afterwards.
void TestDeviceListFiles::perform(MainFrame &frame, FileAction action)
{
    switch (action) {
    case FileAction::ListXml:
    case FileAction::ListPdf:
    case FileAction::SeparateXml:
    case FileAction::SeparatePdf:
        // Only deviations from the preset are clicked: ListXml changes nothing, while SeparatePdf
        // sets both radio buttons.
        answerOptions([action](QDialog *d) {
            if (action == FileAction::ListPdf || action == FileAction::SeparatePdf)
                d->findChild<QRadioButton *>(QStringLiteral("pdf_radio"))->setChecked(true);
            if (action == FileAction::SeparateXml || action == FileAction::SeparatePdf)
                d->findChild<QRadioButton *>(QStringLiteral("separate_radio"))->setChecked(true);
        });
        A::ui(frame).actionsavelist->trigger();
        break;
    case FileAction::LoadList:
        A::ui(frame).actionloadlist->trigger();
        break;
    case FileAction::DeviceXml:
    case FileAction::DevicePdf: {
        Device *listed = A::deviceList(frame).getList()[0];
        DeviceRow row;
        {
            // The row is built under the lock, which is released before the tree and the dialog
            // come into play.
            auto locked = A::deviceList(frame).lock();
            row = DeviceRow::of(locked, *listed);
        }
        // The button below works on the current tree item, so the device needs an item and that
        // item has to be selected first.
        A::ui(frame).Device_tree->setCurrentItem(DeviceTree::of(A::ui(frame).Device_tree)->addItem(row, false));
        bool ran = false;
        // Stands in for running the dialog modally: the window hands over the finished dialog, and
        // the lambda sets the script, picks the format and clicks save. Returning Rejected closes
        // it as a cancel, so the file is the only result.
        A::propertyDialogRunner(frame) = [&](PropertyConfiguration &dialog) {
            ran = true;
            dialog.setFileUi(script);
            dialog.findChild<QComboBox *>(QStringLiteral("Dataformat_cb"))
                ->setCurrentIndex(action == FileAction::DevicePdf ? 1 : 0);
            dialog.findChild<QPushButton *>(QStringLiteral("Savexml_btn"))->click();
            return int(QDialog::Rejected);
        };
        A::ui(frame).Properties_btn->click();
        // Tells a dialog that never opened apart from a save that logged nothing.
        QVERIFY(ran);
        break;
    }
    case FileAction::CompareCsv: {
        // Must exist before the trigger, like the queued answer for the options dialog, because
        // the comparison window is modal too.
        ModalDriver<CompareView> compare([](CompareView *d) {
            d->findChild<QPushButton *>(QStringLiteral("export_btn"))->click();
        });
        A::ui(frame).actioncompareview->trigger();
        QVERIFY(compare.ran);
        break;
    }
    }
}

void TestDeviceListFiles::failedSaveSaysWhy_data()
{
    QTest::addColumn<FileAction>("action");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines"); // %1: a path below a plain file
    const QString saveFailed = QStringLiteral("Datei konnte nicht gespeichert werden.");
    const QString pdfFailed = QStringLiteral("PDF-Datei konnte nicht erstellt werden.");
    QTest::newRow("device list as XML") << FileAction::ListXml << saveFailed
                                        << QStringList{"Geräteliste (XML) nicht gespeichert: %1/x.xml"};
    QTest::newRow("device list as PDF") << FileAction::ListPdf << pdfFailed
                                        << QStringList{"Bericht der Geräteliste (PDF) nicht gespeichert: %1/x.pdf"};
    QTest::newRow("comparison table") << FileAction::CompareCsv << saveFailed
                                      << QStringList{"Vergleichstabelle (CSV) nicht gespeichert: %1/x.csv"};
    QTest::newRow("device file from the property dialog")
        << FileAction::DeviceXml << saveFailed
        << QStringList{"<b>0 127.0.0.10: Gerätedatei (XML) nicht gespeichert: %1/x.xml"};
    QTest::newRow("configuration report from the property dialog")
        << FileAction::DevicePdf << pdfFailed
        << QStringList{"<b>0 127.0.0.10: Gerätebericht (PDF) nicht gespeichert: %1/x.pdf"};
    // The folder chosen is the plain file itself.
    QTest::newRow("one file per device")
        << FileAction::SeparateXml << saveFailed
        << QStringList{"<b>0 127.0.0.10: Gerätedatei (XML) nicht gespeichert: %1/<b>0(127.0.0.10).xml",
                       "dev/1 127.0.0.11: Gerätedatei (XML) nicht gespeichert: %1/dev-1(127.0.0.11).xml"};
    // Reports saved one per device fail under the general title, unlike the single PDF with its
    // own.
    QTest::newRow("one report per device")
        << FileAction::SeparatePdf << saveFailed
        << QStringList{"<b>0 127.0.0.10: Gerätebericht (PDF) nicht gespeichert: %1/<b>0(127.0.0.10).pdf",
                       "dev/1 127.0.0.11: Gerätebericht (PDF) nicht gespeichert: %1/dev-1(127.0.0.11).pdf"};
}

// A save to a path below a plain file (no user, root neither, can create a
// file there): the box's text and the log line each name the file and the
// system's reason, in the same words, and nothing is written.
void TestDeviceListFiles::failedSaveSaysWhy()
{
    QFETCH(FileAction, action);
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    fill(frame, {"Ostavi", "Solvane"});
    A::deviceList(frame).getList()[0]->setShortname(QStringLiteral("<b>0"));
    QTemporaryDir folder;
    const QString plain = folder.filePath(QStringLiteral("plain"));
    {
        QFile f(plain);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    const bool separate = action == FileAction::SeparateXml || action == FileAction::SeparatePdf;
    const QString suffix =
        action == FileAction::CompareCsv ? QStringLiteral("csv")
        : action == FileAction::ListPdf || action == FileAction::DevicePdf ? QStringLiteral("pdf") : QStringLiteral("xml");
    // For separate files the plain file itself is given as the folder; otherwise it takes the
    // place of a folder in the path, as in "plain/x.pdf" for a device report.
    script->answer = separate ? plain : plain + QStringLiteral("/x.") + suffix;
    const int before = int(logLines(frame).size());
    perform(frame, action);
    if (QTest::currentTestFailed())
        return;

    // The reason is the system's own for creating a file there.
    QStringList expected;
    for (const QString &line : lines) {
        // Cuts the path out of the expected line, so "... nicht gespeichert: %1/x.xml" yields the
        // plain file's path followed by "/x.xml". Opening that same path gives the reason in the
        // system's own words, so the test depends on neither platform nor language.
        QString path = line.section(QStringLiteral("nicht gespeichert: "), 1).arg(plain);
        QFile probe(path);
        QVERIFY(!probe.open(QIODevice::WriteOnly));
        QVERIFY(!probe.errorString().isEmpty());
        expected << line.arg(plain) + QStringLiteral(" (") + probe.errorString() + QLatin1Char(')');
    }
    QCOMPARE(logLines(frame).mid(before), expected);
    // With two devices the two lines share one box, joined by a line break; there is no second
    // box.
    QCOMPARE(script->boxes, QStringList{title + QStringLiteral(" | ") + expected.join(QLatin1Char('\n'))});
    QVERIFY(script->notes.isEmpty());
    // Hidden entries are listed too, so a temporary file left behind by the failed save would show
    // up.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"plain"});
    QFile kept(plain);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("kept"));
}

void TestDeviceListFiles::otherMakersNodes_data()
{
    QTest::addColumn<FileAction>("action");
    QTest::addColumn<bool>("withMaker");
    // Runs each action twice, as the outcome differs in kind: alone the node stops the save,
    // beside another device it is merely left out.
    for (const bool maker : {false, true}) {
        const char *with = maker ? "beside a maker's device" : "alone";
        QTest::addRow("list as XML, %s", with) << FileAction::ListXml << maker;
        QTest::addRow("list as PDF, %s", with) << FileAction::ListPdf << maker;
        QTest::addRow("one file per device, %s", with) << FileAction::SeparateXml << maker;
    }
}

// Another maker's Art-Net node, which no device file takes: a list holding
// only such a node is not saved (no empty list, no blank report, no success
// word) and the box and the log say so, naming the node; beside a maker's
// device the file is written with that device and the save names the node
// it left out.
void TestDeviceListFiles::otherMakersNodes()
{
    QFETCH(FileAction, action);
    QFETCH(bool, withMaker);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    fill(frame, withMaker ? QStringList{QStringLiteral("Solvane")} : QStringList{});
    {
        auto locked = A::deviceList(frame).lock();
        // A plain Device with the general Art-Net type, belonging to none of the product classes.
        auto *node = new Device;
        node->setIP(QStringLiteral("127.0.0.20"));
        node->setShortname(QStringLiteral("ola"));
        node->setDevicetype(QString::fromLatin1(DeviceFileWriter::ArtNetDmxDevice));
        locked.append(node);
    }
    QTemporaryDir folder;
    const bool separate = action == FileAction::SeparateXml;
    const QString path = separate ? folder.path()
                                  : folder.filePath(action == FileAction::ListPdf ? QStringLiteral("list.pdf")
                                                                                   : QStringLiteral("list.xml"));
    script->answer = path;
    const int before = int(logLines(frame).size());
    const QString left =
        QStringLiteral("Nicht gespeichert (Gerät eines anderen Herstellers oder Konfigurationsprogramm): ola 127.0.0.20");
    if (!withMaker) {
        // Nothing to choose: no dialog opens at all (one that did is closed,
        // so the test fails rather than waits).
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->reject();
            }
        });
        A::ui(frame).actionsavelist->trigger();
        // If no dialog opened, the timer has had no event loop to fire in. It has to run now,
        // while `opened`, which it holds by reference, still exists.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        const QString nothing =
            QStringLiteral("Keine Datei gespeichert: die Liste enthält kein Gerät, das eine Gerätedatei aufnimmt. ") + left;
        QCOMPARE(script->boxes, QStringList{QStringLiteral("Nichts zu speichern | ") + nothing});
        QCOMPARE(logLines(frame).mid(before), QStringList{nothing});
        // No path may be asked for when there is nothing to put into a file.
        QVERIFY(script->captions.isEmpty());
        QVERIFY(script->notes.isEmpty());
        QVERIFY(QDir(folder.path()).isEmpty());
        return;
    }
    perform(frame, action);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(script->boxes.isEmpty(), qPrintable(script->boxes.join(QLatin1Char('\n'))));
    QStringList saved;
    QString note;
    switch (action) {
    case FileAction::ListXml:
        saved << QStringLiteral("Geräteliste (XML) gespeichert: ") + path;
        note = QStringLiteral("Nicht alle Geräte gespeichert | ") + left;
        break;
    case FileAction::ListPdf:
        saved << QStringLiteral("Bericht der Geräteliste (PDF) gespeichert: ") + path;
        // The report has its own success message, so the node left out is added to that one box.
        // The XML saves show a box only because something was left out.
        note = QStringLiteral("Erfolgreich | PDF-Datei erfolgreich erstellt.\n") + left;
        break;
    default:
        saved << QStringLiteral("dev/0 127.0.0.10: Gerätedatei (XML) gespeichert: %1/dev-0(127.0.0.10).xml").arg(path);
        note = QStringLiteral("Nicht alle Geräte gespeichert | ") + left;
        break;
    }
    // Two lines in this order: the saved file first, then the node that is not in it.
    QCOMPARE(logLines(frame).mid(before), saved << left);
    QCOMPARE(script->notes, QStringList{note});
    // The file holds the maker's device alone.
    if (action == FileAction::ListXml) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const DeviceListReader::Result r = DeviceListReader::read(f);
        QCOMPARE(r.devices.size(), size_t(1));
        QCOMPARE(r.devices.front()->getShortname(), QStringLiteral("dev/0"));
    }
    if (separate)
        QCOMPARE(QDir(path).entryList(QDir::Files), QStringList{QStringLiteral("dev-0(127.0.0.10).xml")});
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// generated code for the Q_OBJECT class, needed here because that class is defined in a source
// file and not in a header.
QTEST_MAIN(TestDeviceListFiles)
#include "test_devicelistfiles.moc"
