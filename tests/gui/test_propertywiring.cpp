// The property dialog with the program's own sub-dialogs, firmware page and
// XML page behind its buttons.

#include "firmwaretesthooks.h"
#include "../core/testhome.h"
#include "sim/fakeartnetlink.h"

#include "dialogs/advanceddimconfig.h"
#include "dialogs/advancedethernetconfig.h"
#include "files/fileui.h"
#include "firmware/firmwarepage.h"
#include "model/devices/products.h"
#include "property/propertyconfiguration.h"
#include "ui_propertyconfiguration.h"  // named here so that the form header is generated for this test

#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>
#include <utility>

namespace {

// Looks through the whole widget tree below the dialog by object name and type, so a name spelt
// wrong or a type that does not match stops a debug build at the assert. The names are those the
// form and the sub-dialogs give their widgets; renaming one there has to be followed here.
template <typename T>
T *w(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    Q_ASSERT(widget);
    return widget;
}

// Waits for the modal dialog of type T, hands it to `edit` and presses its
// OK button. Returns whether one appeared.
template <typename T>
std::shared_ptr<bool> answerModal(std::function<void(T *)> edit)
{
    // Must be called before the click that opens the dialog: the modal dialog runs its own event
    // loop inside that click, and only a timer already started can fire there. The flag is shared
    // because the timer outlives this function. It is false on return and is worth reading only
    // once the click has come back.
    auto seen = std::make_shared<bool>(false);
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, seen, edit] {
        // The cast gives null both when no modal dialog is up and when one of another type is, so
        // the timer goes on looking every 10 ms until a T is the active one.
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the dialog is touched, so that no second tick can answer it again if the
        // edit or the click runs an event loop. The timer is deleted later, not here, because this
        // lambda is still running on its signal.
        timer->stop();
        timer->deleteLater();
        *seen = true;
        edit(dialog);
        dialog->template findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    // The single shot below has the timer as its context object: once the answered timer is gone
    // the shot is dropped, so the two deletions do not meet on a dead object.
    timer->start();
    // Nothing opened: the timer goes after a while.
    QTimer::singleShot(2000, timer, [timer] { timer->deleteLater(); });
    return seen;
}

// Answers file dialogs with a prepared path and records every box.
class FakeFileUi : public FileUi
{
public:
    // The answer to save, open and directory requests alike, so a test sets it before each click
    // on a file button. Left unset it plays the cancelled file dialog, which is how
    // importIntoCopy() begins.
    QString next;
    // Titles of errors and information boxes together in the order they came; the list does not
    // tell the two kinds apart. Nothing clears it, so a comparison with the full list also proves
    // that no further box appeared since the object was made.
    QStringList boxes;
    // The boxes' texts, in the same order.
    QStringList texts;
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return next; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return next; }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return next; }
    void critical(QWidget *, const QString &title, const QString &text) override
    {
        boxes << title;
        texts << text;
    }
    void information(QWidget *, const QString &title, const QString &text) override
    {
        boxes << title;
        texts << text;
    }
    // A fixed clock, so that whatever asks the file interface for the time gets the same answer in
    // each run.
    QDateTime now() override { return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)); }
};

// The break time is the marker most of the import tests follow: the device saved to the file is
// built with 177, the one that reads it with 150, so the number found afterwards tells which state
// the device holds.
std::unique_ptr<Quennic> quennic(const QString &name, const QString &ip, int breaktime)
{
    auto q = std::make_unique<Quennic>();
    q->setProduct_type(QStringLiteral("OemQuennic"));
    q->setShortname(name);
    q->setIP(ip);
    q->setBreaktime(breaktime);
    return q;
}

// A gateway at firmware 1.90 with this software text; its system text
// "rtems" where that is the second generation's, "DOS" otherwise.
std::unique_ptr<Brontel> gateway(const QString &name, const QString &ip, const QString &software, const QString &mac)
{
    auto b = std::make_unique<Brontel>();
    b->setProduct_type(QStringLiteral("OemQuvBrontel"));
    b->setShortname(name);
    b->setIP(ip);
    b->setMAC(mac);
    b->setFirmware_vers(1.9f);
    // The info is changed in a local copy and handed back with setDeviceInfo(); without that call
    // the device would keep its former software and system texts.
    DeviceInfo info = b->getDeviceInfo();
    info.setSoftware_ver(software);
    // The start of the software text decides the generation: "Brontel2 V2.04" gives "rtems",
    // "V1.90" gives "DOS". The firmware number stays 1.90 in both cases, which is why the expected
    // messages name "Firmware 1.90" for a Brontel 1 and a Brontel 2 alike.
    info.setDOS_ver(software.startsWith(QLatin1String("Brontel2")) ? QStringLiteral("rtems") : QStringLiteral("DOS"));
    b->setDeviceInfo(info);
    return b;
}

} // namespace

// Each test builds its own devices, dialog and file interface; what they share is the fake link
// and the two temporary folders. A test clicks the dialog's real buttons and then compares three
// places: the device object, the widgets, and the boxes or log lines. The dialog works on the
// device it is given by pointer, so the device is created before it and outlives it.
class TestPropertyWiring : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase() once at the start and init() before each test function and
    // again before each data row. The other slots run in the order of declaration, each fed by the
    // slot of the same name ending in _data where there is one.
    void initTestCase();
    void init();
    void ethernetDialog();
    void dimmerDialog();
    void launchersByClass_data();
    void launchersByClass();
    void firmwarePage();
    void exportFormats_data();
    void exportFormats();
    void importIntoCopy();
    void failedImportKeepsUndo_data();
    void failedImportKeepsUndo();
    void importNamesOtherDevice_data();
    void importNamesOtherDevice();
    void fileValueNamedAsTheFiles();
    void importStaysOnPage_data();
    void importStaysOnPage();
    void importLog_data();
    void importLog();
    void importNamesDomainPart();
    void importBoxNamesFilter_data();
    void importBoxNamesFilter();
    void damagedFile_data();
    void damagedFile();
    void parameterSet();
    void refusedParameterSet_data();
    void refusedParameterSet();
    void pathFieldsReadOnly_data();
    void pathFieldsReadOnly();

private:
    // Saves `source` through the XML page's export to `path` and returns
    // the file's bytes (empty when nothing was written).
    QByteArray exportedXml(Device *source, const QString &path)
    {
        {
            // The inner block ends the dialog and its file interface before the file is opened for
            // reading, so nothing of the export is left when the caller goes on to change the
            // bytes and load them into another device.
            PropertyConfiguration dialog(source, link, nullptr);
            auto ui = std::make_shared<FakeFileUi>();
            ui->next = path;
            dialog.setFileUi(ui);
            w<QPushButton>(dialog, "Savexml_btn")->click();
        }
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // True only when the file opened and took each byte. Truncating matters because the tests put
    // a shortened XML over the longer export at the same path; otherwise the old tail would remain
    // and the file would not be cut at all.
    static bool rewrite(const QString &path, const QByteArray &xml)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(xml) == xml.size();
    }

    // The link the dialogs are given: a fake, nothing leaves the process.
    FakeArtNetLink link;
    // Holds the exported and hand-made files and, through initTestCase(), the settings. It is
    // removed with the test object. File names are fixed per test, so the rows of one test write
    // over each other's files.
    QTemporaryDir dir;
    QTemporaryDir home; // the user's folders
};

void TestPropertyWiring::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(TestHome::use(home));
    // The names and paths have to be set before the first QSettings object is made, as setPath()
    // does not reach existing ones. The test's own names also keep the clear() in init() away from
    // the settings of the real program.
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_propertywiring"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

void TestPropertyWiring::init()
{
    // Whatever one test or row left in the settings is gone before the next starts, so no test
    // depends on the order in which they run.
    QSettings().clear();
}

// "Erweitert", a change, OK, then "Übernehmen": the copy holds the value and
// the dialog reports a change although no row of its own changed.
void TestPropertyWiring::ethernetDialog()
{
    auto d = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.9"), 150);
    // The expected value is derived from the device's own start value, so the test holds whether
    // telnet is on or off by default: 0 must become 1, anything else 0.
    const quint8 telnetBefore = d->getTelnet();
    PropertyConfiguration dialog(d.get(), link, nullptr);
    QVERIFY(!dialog.hasChanges(d.get()));
    // The box is toggled, not set, so that there is a change in any case. The lambda runs inside
    // the click on "Advanced_btn" further down, while that click waits for the sub-dialog to
    // close.
    auto seen = answerModal<AdvancedEthernetConfig>([](AdvancedEthernetConfig *e) {
        auto *telnet = w<QCheckBox>(*e, "telnet_check");
        telnet->setChecked(!telnet->isChecked());
    });
    auto *button = w<QPushButton>(dialog, "Advanced_btn");
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(*seen);
    // The sub-dialog's OK has already written into the device, before "Übernehmen" is pressed. The
    // main dialog therefore has to find the change by comparing the device with an earlier state,
    // as its own rows show nothing new.
    QCOMPARE(d->getTelnet(), quint8(telnetBefore ? 0 : 1));
    QVERIFY(dialog.hasChanges(d.get()));
    w<QPushButton>(dialog, "Confirm_btn")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(d->getTelnet(), quint8(telnetBefore ? 0 : 1));
}

void TestPropertyWiring::dimmerDialog()
{
    auto d = std::make_unique<Dravin>();
    d->setProduct_type(QStringLiteral("OemQuvDravin"));
    d->setShortname(QStringLiteral("DV"));
    d->setIP(QStringLiteral("127.0.0.9"));
    // The type text and the size of the setup table agree on 12, and both are set before the
    // dialog is built on the device.
    d->setDim_type(QStringLiteral("12x 3kW"));
    d->resizeDimmerSetup(12);
    PropertyConfiguration dialog(d.get(), link, nullptr);
    int wanted = -1;
    auto seen = answerModal<AdvancedDimConfig>([&wanted](AdvancedDimConfig *e) {
        auto *sync = w<QSpinBox>(*e, "sync_spin");
        // Takes a neighbouring value that the spin box accepts: one up, or one down when it
        // already stands at its maximum. With a maximum of 10, 9 becomes 10 and 10 becomes 9. A
        // value beyond the range would be clamped by setValue() and the comparison with the device
        // would fail.
        wanted = sync->value() < sync->maximum() ? sync->value() + 1 : sync->value() - 1;
        sync->setValue(wanted);
    });
    auto *button = w<QPushButton>(dialog, "extraparam_btn");
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(*seen);
    QCOMPARE(int(d->getSync_Time()), wanted);
    QVERIFY(dialog.hasChanges(d.get()));
    w<QPushButton>(dialog, "Confirm_btn")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(int(d->getSync_Time()), wanted);
}

void TestPropertyWiring::launchersByClass_data()
{
    // "cls" is the C++ class to build and "product" the text written into it; the three flags say
    // which launcher must be enabled. Pairs of rows use the same text on different classes:
    // "OemQuvDravin" opens the dimmer dialog on a Dravin but not on a NetworkNode.
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("ethernet");
    QTest::addColumn<bool>("dimmer");
    QTest::addColumn<bool>("port");

    QTest::newRow("Dravin") << "Dravin" << "OemQuvDravin" << true << true << false;
    QTest::newRow("node named Dravin") << "NetworkNode" << "OemQuvDravin" << true << false << false;
    QTest::newRow("plain device named Quennic") << "Device" << "OemQuennic" << false << false << false;
    QTest::newRow("Ostavi") << "Ostavi" << "OemOstavix" << true << false << true;
    QTest::newRow("node named Ostavi") << "NetworkNode" << "OemOstavix" << true << false << false;
    QTest::newRow("Solvane") << "Solvane" << "OemSolvane" << true << false << true;
}

// A product text alone opens no dialog that needs the product's object.
void TestPropertyWiring::launchersByClass()
{
    QFETCH(QString, cls);
    QFETCH(QString, product);
    QFETCH(bool, ethernet);
    QFETCH(bool, dimmer);
    QFETCH(bool, port);
    // A class name not matched below builds a plain Device, which is what the "Device" row relies
    // on. A new row with another class therefore needs its own branch, or it would test the wrong
    // object.
    std::unique_ptr<Device> d;
    if (cls == QLatin1String("Dravin"))
        d = std::make_unique<Dravin>();
    else if (cls == QLatin1String("NetworkNode"))
        d = std::make_unique<NetworkNode>();
    else if (cls == QLatin1String("Ostavi"))
        d = std::make_unique<Ostavi>();
    else if (cls == QLatin1String("Solvane"))
        d = std::make_unique<Solvane>();
    else
        d = std::make_unique<Device>();
    d->setProduct_type(product);
    d->setIP(QStringLiteral("127.0.0.9"));
    PropertyConfiguration dialog(d.get(), link, nullptr);
    QCOMPARE(w<QPushButton>(dialog, "Advanced_btn")->isEnabled(), ethernet);
    QCOMPARE(w<QPushButton>(dialog, "extraparam_btn")->isEnabled(), dimmer);
    QCOMPARE(w<QPushButton>(dialog, "extraconfig_btn")->isEnabled(), port);
    // A click on a disabled launcher, or one reached otherwise, opens nothing.
    auto seen = answerModal<AdvancedDimConfig>([](AdvancedDimConfig *) {});
    // Calls the slot by name and so passes by the button's enabled state: the slot itself must
    // check the class before it opens the dialog. For the Dravin the call returns only after
    // answerModal() has pressed OK, for the others at once, so the flag can be compared straight
    // away.
    QMetaObject::invokeMethod(&dialog, "on_extraparam_btn_clicked");
    QCOMPARE(*seen, dimmer);
}

// The page's slots reach the firmware logic; a step forgets the verdict.
void TestPropertyWiring::firmwarePage()
{
    auto d = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.9"), 150);
    // Revision "13" and board "13xx" go with the "#13" in the firmware file written below, and
    // 2.09 lies just under the 2.10 in that file's name. Changing one of these values alone may
    // turn the expected "kompatibel" into another verdict.
    d->setRevision(QStringLiteral("13"));
    d->setFirmware_vers(2.09f);
    DeviceInfo info = d->getDeviceInfo();
    info.setBoard_vers(QStringLiteral("13xx"));
    info.setFlashsize(128);
    d->setDeviceInfo(info);
    auto other = quennic(QStringLiteral("QN2"), QStringLiteral("127.0.0.10"), 150);

    PropertyConfiguration dialog(d.get(), link, nullptr);
    FirmwareTestHooks t;
    QVERIFY(dialog.firmwarePage());
    // Set before any button of the page is pressed, so that the choice of file and the boxes go to
    // the test object instead of opening windows that would wait for a user.
    dialog.firmwarePage()->setHooks(t.hooks());
    auto *update = w<QPushButton>(dialog, "Update_btn");
    auto *label = w<QLabel>(dialog, "Compatibility_lbl");
    for (const char *name : {"Firmwaresearch_btn", "Firmwarelast_btn", "firminfo_btn"})
        QVERIFY2(w<QPushButton>(dialog, name)->isEnabled(), name);
    // No file has been judged yet, so there must be nothing to send; the button opens only with
    // the verdict on the file chosen below.
    QVERIFY(!update->isEnabled());

    QDir().mkpath(dir.filePath(QStringLiteral("fw")));
    const QString path = dir.filePath(QStringLiteral("fw/QN_v2.10.alf"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray bytes("Quennic #13");
        // The text has 11 bytes, so 53 dots are added and the file is 64 bytes long.
        bytes.append(QByteArray(64 - bytes.size(), '.'));
        f.write(bytes);
    }
    t.nextFile = path;
    w<QPushButton>(dialog, "Firmwaresearch_btn")->click();
    QCOMPARE(label->text(), QStringLiteral("Firmwaredatei kompatibel."));
    QVERIFY(update->isEnabled());
    QCOMPARE(w<QLineEdit>(dialog, "Firmwarefile_edit")->text(), QStringLiteral("QN_v2.10.alf"));

    // The last file, gone meanwhile: its open error.
    t.boxes.clear();
    // The path is still the last one chosen, but the file is gone. The single error box shows that
    // the button reads the file again and does not go on with what it read before.
    QFile::remove(path);
    w<QPushButton>(dialog, "Firmwarelast_btn")->click();
    QCOMPARE(t.titles(), QStringList{"Datei konnte nicht geöffnet werden."});

    // The boxes add up over the clicks, so they are cleared before each step whose number of boxes
    // is compared.
    t.boxes.clear();
    w<QPushButton>(dialog, "firminfo_btn")->click();
    QCOMPARE(t.boxes.size(), 1);
    QVERIFY(!t.boxes.first().text.isEmpty());

    // The verdict was reached for the first device's board. If text, file name or an enabled
    // button survived the step to another device, firmware judged for the one could be sent to the
    // other.
    dialog.reloadDevice(other.get());
    QVERIFY(label->text().isEmpty());
    QVERIFY(!update->isEnabled());
    QVERIFY(w<QLineEdit>(dialog, "Firmwarefile_edit")->text().isEmpty());
}

void TestPropertyWiring::exportFormats_data()
{
    // "format" is the text by which the item is found, "shown" the text it is then given, and
    // "start" the first bytes the written file must have; they tell the real format whatever the
    // extension says.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("XML") << "XML" << "XML" << QByteArray("<?xml");
    QTest::newRow("PDF") << "PDF" << "PDF" << QByteArray("%PDF");
    // The format follows the item, not its text (a translation may name it).
    QTest::newRow("PDF named otherwise") << "PDF" << "PDF-Bericht" << QByteArray("%PDF");
}

void TestPropertyWiring::exportFormats()
{
    QFETCH(QString, format);
    QFETCH(QString, shown);
    QFETCH(QByteArray, start);
    auto d = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.9"), 177);
    PropertyConfiguration dialog(d.get(), link, nullptr);
    auto ui = std::make_shared<FakeFileUi>();
    dialog.setFileUi(ui);
    const QString path = dir.filePath(QStringLiteral("export.") + format.toLower());
    // Both PDF rows write "export.pdf". Without the removal, the file of the first would let the
    // second pass even if its export wrote nothing.
    QFile::remove(path);
    ui->next = path;
    auto *formats = w<QComboBox>(dialog, "Dataformat_cb");
    const int index = formats->findText(format);
    QVERIFY(index >= 0);
    // The item is looked up under its first text and renamed only afterwards. In the last row
    // "PDF" becomes "PDF-Bericht", so an export that chose its writer by the visible text would no
    // longer find the format.
    formats->setItemText(index, shown);
    formats->setCurrentIndex(index);
    auto *button = w<QPushButton>(dialog, "Savexml_btn");
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(ui->boxes.isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith(start));
    // Exporting changes nothing to apply.
    QVERIFY(!dialog.hasChanges(d.get()));
}

// The file of one copy read into another copy of the same product: its
// values, the pages refilled, a change pending, and undo returns to the
// file's state.
void TestPropertyWiring::importIntoCopy()
{
    auto source = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.9"), 177);
    const QString path = dir.filePath(QStringLiteral("roundtrip.xml"));
    {
        PropertyConfiguration dialog(source.get(), link, nullptr);
        auto ui = std::make_shared<FakeFileUi>();
        ui->next = path;
        dialog.setFileUi(ui);
        w<QPushButton>(dialog, "Savexml_btn")->click();
        QVERIFY(QFile::exists(path));
    }

    // Address and break time both differ from the file's, so that the test can tell what is taken
    // from what stays: the break time goes from 150 to the file's 177, the address remains
    // 127.0.0.20.
    auto target = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.20"), 150);
    PropertyConfiguration dialog(target.get(), link, nullptr);
    auto ui = std::make_shared<FakeFileUi>();
    dialog.setFileUi(ui);
    // Cancelled: nothing happens.
    w<QPushButton>(dialog, "Filesearch_btn")->click();
    QCOMPARE(target->getBreaktime(), 150);
    QVERIFY(!dialog.hasChanges(target.get()));

    ui->next = path;
    auto *button = w<QPushButton>(dialog, "Filesearch_btn");
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY2(ui->boxes.isEmpty(), qPrintable(ui->boxes.join(QLatin1Char('|'))));
    QCOMPARE(target->getBreaktime(), 177);
    QCOMPARE(target->getIP(), QStringLiteral("127.0.0.20"));
    QCOMPARE(w<QLineEdit>(dialog, "Break_edit")->text(), QStringLiteral("177"));
    QCOMPARE(w<QLineEdit>(dialog, "File_edit")->text(), path);
    QCOMPARE(dialog.currentDevice(), target.get());
    QVERIFY(dialog.hasChanges(target.get()));

    // Stands in for the question the undo button asks and answers it with yes. After an import
    // that succeeded, undo must not go back to the 150 from before it: the import has become the
    // new starting point.
    dialog.prompts.undoQuestion = [](QWidget *) { return true; };
    w<QPushButton>(dialog, "Reset_btn")->click();
    QCOMPARE(target->getBreaktime(), 177);
}

void TestPropertyWiring::failedImportKeepsUndo_data()
{
    // "breakAfterImport" is the break time right after the failed import, before undo. The device
    // is built with 150 and then set to 160: the broken file still brings its 177, while the file
    // of another product is refused before any value and leaves 160.
    QTest::addColumn<bool>("truncate");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("breakAfterImport");
    // Cut right after the element that holds the break time: that much is
    // applied, then the reader fails.
    QTest::newRow("broken after its values") << true << "Fehler bei Auswertung der XML-Daten" << 177;
    QTest::newRow("another product") << false << "Inkompatible Produkttypen" << 160;
}

// An import that was refused or broke off is no new undo point: undo
// still returns to the device as the dialog got it, also over a value a
// sub-dialog wrote into the device before.
void TestPropertyWiring::failedImportKeepsUndo()
{
    QFETCH(bool, truncate);
    QFETCH(QString, box);
    QFETCH(int, breakAfterImport);
    auto source = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.9"), 177);
    const QString path = dir.filePath(QStringLiteral("failing.xml"));
    QByteArray xml = exportedXml(source.get(), path);
    QVERIFY(!xml.isEmpty());
    if (truncate) {
        // Finds the product element, makes sure the break time stands behind its start, and cuts
        // just after the next ">". The element's attributes are then complete and can be applied,
        // while the end of the document is missing and the reader must fail.
        const qsizetype start = xml.indexOf("<Quennic ");
        QVERIFY(start > 0);
        QVERIFY(xml.indexOf("Breaktime=\"177\"", start) > start);
        xml.truncate(xml.indexOf('>', start) + 1);
    } else {
        // Checked first because replace() does nothing, and says nothing, when the text is not
        // found; the test would then load a good file and fail for a reason hard to see.
        QVERIFY(xml.contains("Product_type=\"OemQuennic\""));
        xml.replace("Product_type=\"OemQuennic\"", "Product_type=\"OemQuennicPsu\"");
    }
    QVERIFY(rewrite(path, xml));

    auto target = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.20"), 150);
    PropertyConfiguration dialog(target.get(), link, nullptr);
    auto ui = std::make_shared<FakeFileUi>();
    dialog.setFileUi(ui);
    // Written after the dialog was built, so the dialog's undo state still holds 150. The undo
    // below has to return there from 177 or from 160, which shows that neither the failed import
    // nor the direct write moved the undo point.
    target->setBreaktime(160); // as a sub-dialog writes straight into the device
    ui->next = path;
    w<QPushButton>(dialog, "Filesearch_btn")->click();
    QCOMPARE(ui->boxes, QStringList{box});
    QCOMPARE(target->getBreaktime(), breakAfterImport);

    dialog.prompts.undoQuestion = [](QWidget *) { return true; };
    w<QPushButton>(dialog, "Reset_btn")->click();
    QCOMPARE(target->getBreaktime(), 150);
    QCOMPARE(w<QLineEdit>(dialog, "Break_edit")->text(), QStringLiteral("150"));
}

// A value a control cannot show keeps a position of its own: after an
// import it is the file's, and says so; the device's own is named as the
// device's.
void TestPropertyWiring::fileValueNamedAsTheFiles()
{
    // Source and target have the same name, address, MAC and software, so the file counts as the
    // device's own and the frame rate is the one difference between them.
    auto source = gateway(QStringLiteral("GW-A"), QStringLiteral("127.0.0.9"), QStringLiteral("V1.90"),
                          QStringLiteral("00:50:C2:00:00:01"));
    source->setDMX_Frames(200); // the box offers 3 to 44
    const QString path = dir.filePath(QStringLiteral("frames.xml"));
    {
        PropertyConfiguration dialog(source.get(), link, nullptr);
        QCOMPARE(w<QSpinBox>(dialog, "Frames_spin")->text(), QStringLiteral("vom Gerät: 200"));
        auto ui = std::make_shared<FakeFileUi>();
        ui->next = path;
        dialog.setFileUi(ui);
        w<QPushButton>(dialog, "Savexml_btn")->click();
        QVERIFY(QFile::exists(path));
    }
    auto target = gateway(QStringLiteral("GW-A"), QStringLiteral("127.0.0.9"), QStringLiteral("V1.90"),
                          QStringLiteral("00:50:C2:00:00:01"));
    // A value the box can show. The prefix seen after the import can therefore come only from the
    // file's 200, not from a special position the device's own value had already needed.
    target->setDMX_Frames(30);
    PropertyConfiguration dialog(target.get(), link, nullptr);
    auto ui = std::make_shared<FakeFileUi>();
    dialog.setFileUi(ui);
    ui->next = path;
    w<QPushButton>(dialog, "Filesearch_btn")->click();
    QCOMPARE(target->getDMX_Frames(), 200);
    QCOMPARE(w<QSpinBox>(dialog, "Frames_spin")->text(), QStringLiteral("aus der Datei: 200"));
}

void TestPropertyWiring::importNamesOtherDevice_data()
{
    // An empty "box" or "logged" means that none may appear. The MAC decides whose file it is:
    // with the same MAC the device takes the file's name, "GW-A", with another it stays "GW-B" and
    // only the log says so, without a box.
    QTest::addColumn<QString>("targetSoftware");
    QTest::addColumn<QString>("targetMac");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("shortname");
    // The file: gateway "GW-A", first generation, MAC 00:50:C2:00:00:01.
    QTest::newRow("the same gateway") << "V1.90" << "00:50:C2:00:00:01" << "" << "" << "GW-A";
    QTest::newRow("another gateway") << "V1.90" << "00:50:C2:00:00:02" << ""
                                     << "GW-B 127.0.0.20: Konfiguration aus der Datei von GW-A (MAC 00:50:C2:00:00:01) "
                                        "geladen; Name und Standort bleiben die des Geräts."
                                     << "GW-B";
    // Discovery's spelling of the same MAC: the gateway's own file.
    QTest::newRow("the same gateway, discovery's spelling") << "V1.90" << "0:50:C2:0:0:1" << "" << "" << "GW-A";
    // Its ports numbered otherwise: every other setting is taken, the
    // ports are named with both sides.
    QTest::newRow("a gateway of another generation")
        << "Brontel2 V2.04" << "00:50:C2:00:00:01" << "Nicht alle Einstellungen übernommen"
        << "GW-B 127.0.0.20: Porteinstellungen der Datei nicht übernommen (Datei: Brontel 1, Firmware 1.90; Gerät: "
           "Brontel 2, Firmware 1.90): die Ports sind auf diesem Gerät anders nummeriert. Alle übrigen Einstellungen "
           "wurden übernommen; alle Ports behalten die Einstellungen des Geräts."
        << "GW-A";
}

// The XML page's import says in the window's log whose file it read when
// that is another device, and which ports it left.
void TestPropertyWiring::importNamesOtherDevice()
{
    QFETCH(QString, targetSoftware);
    QFETCH(QString, targetMac);
    QFETCH(QString, box);
    QFETCH(QString, logged);
    QFETCH(QString, shortname);
    auto source = gateway(QStringLiteral("GW-A"), QStringLiteral("127.0.0.9"), QStringLiteral("V1.90"),
                          QStringLiteral("00:50:C2:00:00:01"));
    source->setBreak(200);
    const QString path = dir.filePath(QStringLiteral("gateway.xml"));
    {
        PropertyConfiguration dialog(source.get(), link, nullptr);
        auto ui = std::make_shared<FakeFileUi>();
        ui->next = path;
        dialog.setFileUi(ui);
        w<QPushButton>(dialog, "Savexml_btn")->click();
        QVERIFY(QFile::exists(path));
    }
    auto target = gateway(QStringLiteral("GW-B"), QStringLiteral("127.0.0.20"), targetSoftware, targetMac);
    PropertyConfiguration dialog(target.get(), link, nullptr);
    auto ui = std::make_shared<FakeFileUi>();
    dialog.setFileUi(ui);
    QStringList lines;
    // Connected before the click, since the lines are sent while the import runs. Sender and
    // receiver live in one thread, so the list is complete as soon as the click returns.
    connect(&dialog, &PropertyConfiguration::logLine, &dialog, [&lines](const QString &line) { lines << line; });
    ui->next = path;
    w<QPushButton>(dialog, "Filesearch_btn")->click();
    QCOMPARE(ui->boxes, box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(lines, logged.isEmpty() ? QStringList() : QStringList{logged});
    QCOMPARE(target->getShortname(), shortname);
    // The MAC and the break are checked in every row: the MAC is never the file's to give, while
    // the break of 200 must arrive even where the ports were left out.
    QCOMPARE(target->getMAC(), targetMac);
    QCOMPARE(target->getBreak(), 200);
}

void TestPropertyWiring::importLog_data()
{
    QTest::addColumn<QString>("product"); // the file's
    QTest::addColumn<bool>("otherDevice");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("lines"); // "%path": the file
    QTest::addColumn<int>("breakAfter");

    // The expected lines name models, "QuennicPSU" and "Quennic", not the product texts
    // "OemQuennicPsu" and "OemQuennic" that the row writes into the file.
    const QString refused = QStringLiteral(
        "QN 127.0.0.20: Datei %path nicht geladen. Inkompatible Produkttypen. Der Produkttyp der Datei und der "
        "Produkttyp des Gerätes stimmen nicht überein. (Datei: QuennicPSU; Gerät: Quennic)");
    const QString loaded = QStringLiteral("QN 127.0.0.20: Konfiguration aus der Datei von QN (MAC 00:50:C2:00:00:09) "
                                          "geladen; Name und Standort bleiben die des Geräts.");
    const QString dropped =
        QStringLiteral("QN 127.0.0.20: Abgebrochen; die aus der Datei %path geladene Konfiguration ist verworfen.");
    QTest::newRow("another device's file of another product") << "OemQuennicPsu" << true << false
                                                              << QStringList{refused} << 150;
    // Only the refusal is expected, no line about a dropped configuration: nothing had been
    // loaded, so Cancel had nothing to take back.
    QTest::newRow("refused, then cancelled") << "OemQuennicPsu" << true << true << QStringList{refused} << 150;
    QTest::newRow("another device's file") << "OemQuennic" << true << false << QStringList{loaded} << 177;
    QTest::newRow("another device's file, cancelled") << "OemQuennic" << true << true << QStringList{loaded, dropped}
                                                      << 150;
    QTest::newRow("its own file, cancelled") << "OemQuennic" << false << true << QStringList{dropped} << 150;
}

// The import's log lines say what happened to the device: a refusal with
// the box's reason and nothing loaded, a file of another device loaded,
// and a load that Cancel took back.
void TestPropertyWiring::importLog()
{
    QFETCH(QString, product);
    QFETCH(bool, otherDevice);
    QFETCH(bool, cancel);
    QFETCH(QStringList, lines);
    QFETCH(int, breakAfter);
    auto source = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.9"), 177);
    source->setMAC(QStringLiteral("00:50:C2:00:00:09"));
    const QString path = dir.filePath(QStringLiteral("log.xml"));
    QByteArray xml = exportedXml(source.get(), path);
    QVERIFY(xml.contains("Product_type=\"OemQuennic\""));
    xml.replace("Product_type=\"OemQuennic\"", "Product_type=\"" + product.toUtf8() + "\"");
    QVERIFY(rewrite(path, xml));

    auto target = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.20"), 150);
    // Both devices are called "QN", so the MAC alone makes the file another device's or its own.
    // Its own file loads without a line, which is why the last row expects just the one that
    // Cancel writes.
    target->setMAC(otherDevice ? QStringLiteral("00:50:C2:00:00:20") : source->getMAC());
    PropertyConfiguration dialog(target.get(), link, nullptr);
    auto ui = std::make_shared<FakeFileUi>();
    dialog.setFileUi(ui);
    QStringList logged;
    connect(&dialog, &PropertyConfiguration::logLine, &dialog, [&logged](const QString &line) { logged << line; });
    ui->next = path;
    w<QPushButton>(dialog, "Filesearch_btn")->click();
    if (cancel)
        w<QPushButton>(dialog, "Back_btn")->click();
    // The rows cannot know the temporary folder, so the path is put in here, before the comparison
    // with the log.
    for (QString &line : lines)
        line.replace(QStringLiteral("%path"), path);
    QCOMPARE(logged, lines);
    // A refusal's line holds what its box said.
    if (!ui->boxes.isEmpty() && ui->boxes.first() == QLatin1String("Inkompatible Produkttypen"))
        QVERIFY(logged.first().endsWith(ui->boxes.first() + QStringLiteral(". ") + ui->texts.first()));
    // 177 remains only where the file was loaded and kept. A refusal never changed the 150, and
    // Cancel brings it back.
    QCOMPARE(target->getBreaktime(), breakAfter);
}

void TestPropertyWiring::importStaysOnPage_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("box");
    // The box's text names the file's model and the device's.
    QTest::addColumn<QString>("sides");
    QTest::newRow("taken") << "OemQuennic" << "" << "";
    QTest::newRow("refused: another product") << "OemQuennicPsu" << "Inkompatible Produkttypen"
                                              << "(Datei: QuennicPSU; Gerät: Quennic)";
}

// After the import and its box the dialog shows the page the user was on,
// its entry in the side bar the bold one.
void TestPropertyWiring::importStaysOnPage()
{
    QFETCH(QString, product);
    QFETCH(QString, box);
    QFETCH(QString, sides);
    auto source = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.9"), 177);
    const QString path = dir.filePath(QStringLiteral("page.xml"));
    QByteArray xml = exportedXml(source.get(), path);
    QVERIFY(!xml.isEmpty());
    xml.replace("Product_type=\"OemQuennic\"", "Product_type=\"" + product.toUtf8() + "\"");
    QVERIFY(rewrite(path, xml));

    auto target = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.20"), 150);
    PropertyConfiguration dialog(target.get(), link, nullptr);
    auto ui = std::make_shared<FakeFileUi>();
    dialog.setFileUi(ui);
    // Finds the entry by its visible text, as the side bar's buttons are not looked up by object
    // name here; null when no entry carries the text.
    const auto sideButton = [&dialog](const QString &text) -> QPushButton * {
        for (QPushButton *b : w<QWidget>(dialog, "Category_widget")->findChildren<QPushButton *>())
            if (b->text() == text)
                return b;
        return nullptr;
    };
    // Collects each entry set in bold, not just the first, so the comparison also fails when the
    // former entry stays bold beside the new one.
    const auto bold = [&dialog] {
        QStringList out;
        for (QPushButton *b : w<QWidget>(dialog, "Category_widget")->findChildren<QPushButton *>())
            if (b->styleSheet().contains(QLatin1String("bold")))
                out << b->text();
        return out;
    };
    auto *pages = w<QStackedWidget>(dialog, "Contents_widget");
    QPushButton *xmlEntry = sideButton(QStringLiteral("XML"));
    QVERIFY(xmlEntry);
    xmlEntry->click();
    const int xmlPage = pages->currentIndex();
    // The page must not be the first one, or a dialog that jumps back to its first page after the
    // import would go unnoticed.
    QVERIFY(xmlPage != 0);
    QCOMPARE(bold(), QStringList{"XML"});

    ui->next = path;
    w<QPushButton>(dialog, "Filesearch_btn")->click();
    QCOMPARE(ui->boxes, box.isEmpty() ? QStringList() : QStringList{box});
    if (!sides.isEmpty())
        QVERIFY2(ui->texts.first().endsWith(sides), qPrintable(ui->texts.first()));
    QCOMPARE(target->getBreaktime(), box.isEmpty() ? 177 : 150);
    QCOMPARE(pages->currentIndex(), xmlPage);
    QCOMPARE(bold(), QStringList{"XML"});
}

// A second domain name the device's software has no place for is named in
// the window's log, with the file's device and this one.
void TestPropertyWiring::importNamesDomainPart()
{
    // Builds both devices alike except for the software date and the domain, so the date is what
    // decides whether a second domain name has a place: 2023 for the file's device, 2019 for the
    // one that reads it.
    const auto dated = [](int year, const QString &domain) {
        auto q = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.9"), 150);
        DeviceInfo info = q->getDeviceInfo();
        info.setSoftware_date(QDateTime(QDate(year, 6, 1), QTime(12, 0)));
        q->setDeviceInfo(info);
        q->setDomain(domain);
        return q;
    };
    // Two names in one text, separated by a semicolon. The target takes "a.example" and leaves
    // "b.example", which the box and the log must quote.
    auto source = dated(2023, QStringLiteral("a.example;b.example"));
    const QString path = dir.filePath(QStringLiteral("domain.xml"));
    {
        PropertyConfiguration dialog(source.get(), link, nullptr);
        auto ui = std::make_shared<FakeFileUi>();
        ui->next = path;
        dialog.setFileUi(ui);
        w<QPushButton>(dialog, "Savexml_btn")->click();
    }
    auto target = dated(2019, QStringLiteral("live.example"));
    PropertyConfiguration dialog(target.get(), link, nullptr);
    auto ui = std::make_shared<FakeFileUi>();
    dialog.setFileUi(ui);
    QStringList lines;
    connect(&dialog, &PropertyConfiguration::logLine, &dialog, [&lines](const QString &line) { lines << line; });
    ui->next = path;
    w<QPushButton>(dialog, "Filesearch_btn")->click();
    QCOMPARE(target->getDomain(), QStringLiteral("a.example"));
    QCOMPARE(w<QLineEdit>(dialog, "Domain_edit")->text(), QStringLiteral("a.example"));
    // The box names what the log names, without the device's name.
    const QString left = QStringLiteral("Zweiter Domainname der Datei („b.example“) nicht übernommen (Datei: Quennic; "
                                        "Gerät: Quennic): die Software des Geräts hält einen Domainnamen.");
    QCOMPARE(ui->boxes, QStringList{QStringLiteral("Nicht alle Einstellungen übernommen")});
    QCOMPARE(ui->texts, QStringList{left});
    // The log line is the box's text with the device's name and address in front. Changing the
    // wording of one without the other breaks this.
    QCOMPARE(lines, QStringList{QStringLiteral("QN 127.0.0.9: ") + left});
}

void TestPropertyWiring::importBoxNamesFilter_data()
{
    // "said" is in order: the box joins the entries with line breaks and the log writes them one
    // by one, ports before filter.
    QTest::addColumn<bool>("withPorts");
    QTest::addColumn<QString>("targetMac");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("title");
    // The box's lines; the log has each after the device's name.
    QTest::addColumn<QStringList>("said");
    const QString filter = QStringLiteral(
        "Filter der Datei („invers“) nicht übernommen (Datei: Brontel 1, Firmware 1.90; Gerät: Brontel 2, Firmware "
        "1.90): die andere Gateway-Generation benennt ihren Filter anders; das Gerät behält seinen.");
    const QString ports = QStringLiteral(
        "Porteinstellungen der Datei nicht übernommen (Datei: Brontel 1, Firmware 1.90; Gerät: Brontel 2, Firmware "
        "1.90): die Ports sind auf diesem Gerät anders nummeriert. Alle übrigen Einstellungen wurden übernommen; alle "
        "Ports behalten die Einstellungen des Geräts.");
    const QString title = QStringLiteral("Nicht alle Einstellungen übernommen");
    QTest::newRow("the filter alone") << false << "00:50:C2:00:00:01" << false << title << QStringList{filter};
    QTest::newRow("ports and filter") << true << "00:50:C2:00:00:01" << false << title << QStringList{ports, filter};
    // The line about the other device stands in the box here because the filter opens one anyway.
    // On its own that line goes to the log alone, as the "another gateway" row of
    // importNamesOtherDevice_data() expects.
    QTest::newRow("the filter of another device's file")
        << false << "00:50:C2:00:00:02" << false << title
        << QStringList{QStringLiteral("Konfiguration aus der Datei von GW-A (MAC 00:50:C2:00:00:01) geladen; Name und "
                                      "Standort bleiben die des Geräts."),
                       filter};
    QTest::newRow("the filter alone, in English")
        << false << "00:50:C2:00:00:01" << true << "Not all settings applied"
        << QStringList{QStringLiteral("Filter of the file (“invers”) not applied (file: Brontel 1, firmware 1.90; "
                                      "device: Brontel 2, firmware 1.90): the other gateway generation names its "
                                      "filter differently; the device keeps its own.")};
}

// A first gateway's file read into a later one: the filter, named by a
// code's text there and by a number here, stays the device's. The import's
// box names everything the device kept, as the log does, the filter alone
// too.
void TestPropertyWiring::importBoxNamesFilter()
{
    QFETCH(bool, withPorts);
    QFETCH(QString, targetMac);
    QFETCH(bool, english);
    QFETCH(QString, title);
    QFETCH(QStringList, said);
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    // Takes the translator out again on each way out, also when a check fails and returns early;
    // otherwise the later tests would see English texts. Declared after the translator, it runs
    // before the translator is destroyed. In the German rows nothing was installed and the call
    // has no effect.
    const auto back = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    auto source = gateway(QStringLiteral("GW-A"), QStringLiteral("127.0.0.9"), QStringLiteral("V1.90"),
                          QStringLiteral("00:50:C2:00:00:01"));
    source->setFilter(QStringLiteral("invers"));
    source->setBreak(200);
    const QString path = dir.filePath(QStringLiteral("filter.xml"));
    QByteArray xml = exportedXml(source.get(), path);
    QVERIFY(xml.contains("Filter=\"invers\""));
    // The exported file always brings port elements, and between two generations these would be
    // reported as well. Removing them leaves the filter as the only thing the device keeps, so the
    // row shows that it opens the box by itself.
    if (!withPorts) {
        QVERIFY(xml.contains("<PortConfig_1 "));
        QString text = QString::fromUtf8(xml);
        text.remove(QRegularExpression(QStringLiteral("<PortConfig_\\d+ [^>]*/>")));
        xml = text.toUtf8();
        QVERIFY(!xml.contains("PortConfig"));
    }
    QVERIFY(rewrite(path, xml));

    auto target = gateway(QStringLiteral("GW-B"), QStringLiteral("127.0.0.20"), QStringLiteral("Brontel2 V2.04"),
                          targetMac);
    // A number, the way the later generation names its filter, and different from the file's
    // "invers", so the check below can tell that it was kept. The break of 200 arriving shows that
    // the rest of the file was still applied.
    target->setFilter(QStringLiteral("7"));
    PropertyConfiguration dialog(target.get(), link, nullptr);
    auto ui = std::make_shared<FakeFileUi>();
    dialog.setFileUi(ui);
    QStringList lines;
    connect(&dialog, &PropertyConfiguration::logLine, &dialog, [&lines](const QString &line) { lines << line; });
    ui->next = path;
    w<QPushButton>(dialog, "Filesearch_btn")->click();
    QCOMPARE(target->getFilter(), QStringLiteral("7"));
    QCOMPARE(target->getBreak(), 200);
    QCOMPARE(ui->boxes, QStringList{title});
    QCOMPARE(ui->texts, QStringList{said.join(QLatin1Char('\n'))});
    // Every line starts with the name the device had before the import. With the same MAC the
    // device takes over the file's name "GW-A", yet the log goes on calling it "GW-B".
    QStringList logged;
    for (const QString &line : std::as_const(said))
        logged << QStringLiteral("GW-B 127.0.0.20: ") + line;
    QCOMPARE(lines, logged);
}

void TestPropertyWiring::damagedFile_data()
{
    QTest::addColumn<bool>("other");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged"); // "%path": the file
    // The XML reader's own message. It is not translated, so the same words are expected in the
    // German and the English rows.
    const QString error = QStringLiteral("Premature end of document. ");
    const QString title = QStringLiteral("Fehler bei Auswertung der XML-Daten");
    // Names the sections that stand complete before the cut. The product's own section, with the
    // break time, is not among them.
    const QString taken = QStringLiteral("Nur bis zu diesem Fehler übernommen: Gerätedaten, Netzwerkeinstellungen, "
                                         "RDM-Einstellungen.");
    const QString refused = QStringLiteral("Die Datei stammt von QN (MAC 00:50:C2:00:00:09), einem anderen Gerät; aus "
                                           "der beschädigten Datei wurde nichts übernommen.");
    QTest::newRow("own file") << false << false << title << error + taken
                              << "QN 127.0.0.20: Konfiguration aus der Datei %path nur bis zu einem Fehler geladen. "
                                 "Fehler bei Auswertung der XML-Daten. " + error + taken;
    QTest::newRow("another device's file")
        << true << false << title << error + refused
        << "QN 127.0.0.20: Datei %path nicht geladen. Fehler bei Auswertung der XML-Daten. " + error + refused;
    const QString english = QStringLiteral("Error while evaluating the XML data");
    const QString takenEnglish = QStringLiteral("Applied only up to this error: device data, network settings, RDM "
                                                "settings.");
    const QString refusedEnglish = QStringLiteral("The file is from QN (MAC 00:50:C2:00:00:09), another device; "
                                                  "nothing of the damaged file was applied.");
    QTest::newRow("own file, in English")
        << false << true << english << error + takenEnglish
        << "QN 127.0.0.20: configuration from the file %path loaded only up to an error. Error while evaluating the "
           "XML data. " + error + takenEnglish;
    QTest::newRow("another device's file, in English")
        << true << true << english << error + refusedEnglish
        << "QN 127.0.0.20: file %path not loaded. Error while evaluating the XML data. " + error + refusedEnglish;
}

// A file cut inside its product section: of the device's own file the
// values before the cut are taken and the box and the log say so, naming
// what was taken; another device's file is refused whole, box and log
// naming whose it is. Undo goes back to before the import either way.
void TestPropertyWiring::damagedFile()
{
    QFETCH(bool, other);
    QFETCH(bool, english);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, logged);
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    const auto back = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    auto source = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.9"), 177);
    source->setMAC(QStringLiteral("00:50:C2:00:00:09"));
    source->setDomain(QStringLiteral("saved.example"));
    const QString path = dir.filePath(QStringLiteral("damaged.xml"));
    QByteArray xml = exportedXml(source.get(), path);
    const qsizetype product = xml.indexOf("<Quennic ");
    QVERIFY(product > 0);
    QVERIFY(xml.indexOf("Breaktime=\"177\"", product) > product);
    // The tag's start "<Quennic " is 9 bytes long, so 12 leave three more characters and the cut
    // falls inside the start tag. The reader never gets a complete product element and the break
    // time cannot be applied, unlike in failedImportKeepsUndo(), where the cut comes after the
    // tag.
    xml.truncate(product + 12);
    QVERIFY(rewrite(path, xml));

    auto target = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.20"), 150);
    target->setMAC(other ? QStringLiteral("00:50:C2:00:00:20") : source->getMAC());
    target->setDomain(QStringLiteral("own.example"));
    PropertyConfiguration dialog(target.get(), link, nullptr);
    auto ui = std::make_shared<FakeFileUi>();
    dialog.setFileUi(ui);
    QStringList lines;
    connect(&dialog, &PropertyConfiguration::logLine, &dialog, [&lines](const QString &line) { lines << line; });
    ui->next = path;
    w<QPushButton>(dialog, "Filesearch_btn")->click();
    QCOMPARE(ui->boxes, QStringList{title});
    QCOMPARE(ui->texts, QStringList{text});
    QCOMPARE(lines, QStringList{QString(logged).replace(QStringLiteral("%path"), path)});
    // Before the cut: the network settings; after it: the break time.
    QCOMPARE(target->getDomain(), other ? QStringLiteral("own.example") : QStringLiteral("saved.example"));
    QCOMPARE(w<QLineEdit>(dialog, "Domain_edit")->text(), target->getDomain());
    QCOMPARE(target->getBreaktime(), 150);
    // A file of which a part was taken counts as a change and its path is shown. A refused file
    // leaves no trace: nothing to apply and an empty path field.
    QCOMPARE(dialog.hasChanges(target.get()), !other);
    QCOMPARE(w<QLineEdit>(dialog, "File_edit")->text(), other ? QString() : path);

    dialog.prompts.undoQuestion = [](QWidget *) { return true; };
    w<QPushButton>(dialog, "Reset_btn")->click();
    QCOMPARE(target->getDomain(), QStringLiteral("own.example"));
}

void TestPropertyWiring::parameterSet()
{
    auto d = std::make_unique<Caldrix>();
    d->setProduct_type(QStringLiteral("OemQuvCaldrix"));
    d->setShortname(QStringLiteral("CX"));
    d->setIP(QStringLiteral("127.0.0.9"));
    // The test works on index 2, so there must be at least three sets.
    QVERIFY(d->getParameterSet().size() >= 3);
    PropertyConfiguration dialog(d.get(), link, nullptr);
    auto ui = std::make_shared<FakeFileUi>();
    dialog.setFileUi(ui);
    const QString path = dir.filePath(QStringLiteral("set.xml"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Covers both widths and both notations: the byte 0x1F gives 1F, and the word 4660, which
        // is 0x1234, gives 12 34 with the high byte first. The set must therefore hold the three
        // bytes 1F 12 34.
        f.write("<?xml version=\"1.0\"?><Set><Name Text=\"Spot\"/><DMXChan Count=\"24\"/>"
                "<Data><P Byte=\"0x1F\"/><P Word=\"4660\"/></Data></Set>");
    }
    ui->next = path;
    auto *sets = w<QComboBox>(dialog, "targetparamset_cb");
    // Chosen before the file is searched, as the file goes into the set selected here. The list
    // counts from 1 in its texts, so index 2 is shown as "Set 3".
    sets->setCurrentIndex(2);
    auto *button = w<QPushButton>(dialog, "paramsearch_btn");
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(ui->boxes.isEmpty());
    const ParameterSet *set = d->getParameterSet()[2];
    QCOMPARE(set->getName(), QStringLiteral("Spot"));
    QCOMPARE(set->getDMXCount(), 24);
    QCOMPARE(set->getParameterBytes(), QByteArray("\x1f\x12\x34", 3));
    QCOMPARE(sets->itemText(2), QStringLiteral("Set 3 (Spot)"));
    QCOMPARE(w<QLabel>(dialog, "xmlslavename_lbl")->text(), QStringLiteral("Spot"));
    QCOMPARE(w<QLabel>(dialog, "xmlslavechannels_lbl")->text(), QStringLiteral("Anzahl DMX Kanäle: 24"));
    QCOMPARE(w<QLineEdit>(dialog, "paramfile_edit")->text(), path);
    QVERIFY(dialog.hasChanges(d.get()));
}

void TestPropertyWiring::refusedParameterSet_data()
{
    // In each file the name "Bad" and the count 12 stand before the fault, so a reader that writes
    // into the set as it goes would be caught. The first two are well-formed XML with a value that
    // cannot be used (300 does not fit into a byte); the third breaks off inside the XML and gets
    // the reader's box instead.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("box");
    QTest::newRow("a value that is no number") << QByteArray("<?xml version=\"1.0\"?><Set><Name Text=\"Bad\"/>"
                                                             "<DMXChan Count=\"12\"/><Data><P Byte=\"nan\"/></Data></Set>")
                                               << "Parameterset nicht übernommen";
    QTest::newRow("a byte beyond its width") << QByteArray("<?xml version=\"1.0\"?><Set><Name Text=\"Bad\"/>"
                                                           "<DMXChan Count=\"12\"/><Data><P Byte=\"300\"/></Data></Set>")
                                             << "Parameterset nicht übernommen";
    QTest::newRow("cut off") << QByteArray("<?xml version=\"1.0\"?><Set><Name Text=\"Bad\"/><DMXChan Count=\"12\"/>"
                                           "<Data><P Byte=\"1\"/><P By")
                             << "Fehler bei Auswertung der XML-Daten";
}

// A refused parameter-set file leaves the page showing the set the device
// holds: neither the refused file's name, channel count nor path.
void TestPropertyWiring::refusedParameterSet()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, box);
    auto d = std::make_unique<Caldrix>();
    d->setProduct_type(QStringLiteral("OemQuvCaldrix"));
    d->setShortname(QStringLiteral("CX"));
    d->setIP(QStringLiteral("127.0.0.9"));
    QVERIFY(d->getParameterSet().size() >= 3);
    PropertyConfiguration dialog(d.get(), link, nullptr);
    auto ui = std::make_shared<FakeFileUi>();
    dialog.setFileUi(ui);
    const QString good = dir.filePath(QStringLiteral("good.xml"));
    const QString bad = dir.filePath(QStringLiteral("bad.xml"));
    for (const auto &[path, bytes] : {std::pair{good, QByteArray("<?xml version=\"1.0\"?><Set><Name Text=\"Spot\"/>"
                                                                   "<DMXChan Count=\"24\"/><Data><P Byte=\"7\"/></Data></Set>")},
                                      std::pair{bad, file}}) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    auto *sets = w<QComboBox>(dialog, "targetparamset_cb");
    sets->setCurrentIndex(2);
    auto *button = w<QPushButton>(dialog, "paramsearch_btn");
    // A good file goes in first, so that set, labels and path hold known values, "Spot", 24 and
    // the byte 7, which all differ from those of the bad file. An untouched set could not show
    // whether the page went back to the device's state.
    ui->next = good;
    button->click();
    QVERIFY(ui->boxes.isEmpty());
    ui->next = bad;
    button->click();
    QCOMPARE(ui->boxes, QStringList{box});
    const ParameterSet *set = d->getParameterSet()[2];
    QCOMPARE(set->getName(), QStringLiteral("Spot"));
    QCOMPARE(set->getDMXCount(), 24);
    QCOMPARE(set->getParameterBytes(), QByteArray("\x07", 1));
    QCOMPARE(w<QLabel>(dialog, "xmlslavename_lbl")->text(), QStringLiteral("Spot"));
    QCOMPARE(w<QLabel>(dialog, "xmlslavechannels_lbl")->text(), QStringLiteral("Anzahl DMX Kanäle: 24"));
    QCOMPARE(w<QLineEdit>(dialog, "paramfile_edit")->text(), good);
    QCOMPARE(sets->itemText(2), QStringLiteral("Set 3 (Spot)"));
}

void TestPropertyWiring::pathFieldsReadOnly_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    QTest::newRow("Konfigurationsdatei laden") << "XML_page" << "File_edit";
    // The rail controller's parameter set.
    QTest::newRow("parameter set file") << "XML_page" << "paramfile_edit";
    QTest::newRow("firmware file") << "Firmware_page" << "Firmwarefile_edit";
}

// A path field shows what its button chose and takes no typing: it does not
// look like an edit (the dialog's colour, not an edit's), typing leaves it
// as it was, and Return in it is no "Übernehmen" (no warning that nothing
// changed, the dialog stays open).
void TestPropertyWiring::pathFieldsReadOnly()
{
    QFETCH(QString, page);
    QFETCH(QString, field);
    // Held as a plain Device pointer so that the parameter-set row can put a Caldrix in its place;
    // that field belongs to the rail controller, the other two are tested on a Quennic.
    std::unique_ptr<Device> d = quennic(QStringLiteral("QN"), QStringLiteral("127.0.0.9"), 150);
    if (field == QLatin1String("paramfile_edit")) {
        d = std::make_unique<Caldrix>();
        d->setProduct_type(QStringLiteral("OemQuvCaldrix"));
    }
    PropertyConfiguration dialog(d.get(), link, nullptr);
    int warnings = 0;
    // Counts the warning instead of showing it. A real box would wait for an answer, and the count
    // is how the test sees that Return reached "Übernehmen".
    dialog.prompts.nothingChanged = [&warnings](QWidget *) { ++warnings; };
    dialog.show();
    // The window has to be shown and active before the field can take the focus as it would for a
    // user. The field's page is then brought to the front, because widgets on a hidden page of the
    // stack are not visible.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    w<QStackedWidget>(dialog, "Contents_widget")->setCurrentWidget(w<QWidget>(dialog, page.toLatin1().constData()));
    auto *edit = w<QLineEdit>(dialog, field.toLatin1().constData());
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->palette().color(QPalette::Base), dialog.palette().color(QPalette::Window));
    const QString before = edit->text();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("/tmp/typed.xml"));
    QCOMPARE(edit->text(), before);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(warnings, 0);
    QVERIFY(dialog.isVisible());
    // Rejected is also the result of a dialog nobody has closed, so this check only rules out that
    // it was accepted; that it is still open is shown by the visibility check before it.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Supplies main() with the application object. The moc file included below is needed because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestPropertyWiring)
#include "test_propertywiring.moc"
