// The patch editor's form and dialog offscreen, with a device it may not
// contact: the grid, the value spin box, reset and the close check, mouse
// marking, help and files.

#include "patchtesthooks.h"
#include "../core/testhome.h"

#include "dialogs/core/patchfile.h"
#include "dialogs/patching.h"
#include "model/devices/products.h"
#include "sim/fakeartnetlink.h"
#include "ui_patching.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

using namespace PatchTables;

namespace {

// Addresses that never reach the network: the editor refuses to send.
std::unique_ptr<QuennicRM> offlineRM()
{
    auto rm = std::make_unique<QuennicRM>();
    // The text must not parse as an IP address: the expected "Keine Antwort" in the send test
    // rests on that.
    rm->setIP(QStringLiteral("Added Device1"));
    return rm;
}

// Returns null when no child has both this type and this name; the tests use the result directly.
template <typename T>
T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QLatin1String(name));
}

// Channels count from 1, layout items from 0. This works as long as the cells are added to the
// grid's layout in channel order.
QWidget *cellOf(Patching &d, int channel)
{
    auto *grid = child<QGroupBox>(d, "channel_group");
    return grid->layout()->itemAt(channel - 1)->widget();
}

// The position is given in the dialog's coordinates, because the mouse events of these tests go to
// the dialog and not to the cell.
QPoint centreOf(Patching &d, int channel)
{
    QWidget *cell = cellOf(d, channel);
    return cell->mapTo(&d, cell->rect().center());
}

// A move is triggered by no button, so button is NoButton and the held ones go into buttons:
// RightButton for a drag, NoButton for hovering. sendEvent returns after the event has been
// handled, so the effect can be checked at once.
void sendMove(Patching &d, int channel, Qt::MouseButtons buttons)
{
    const QPointF local = centreOf(d, channel);
    QMouseEvent move(QEvent::MouseMove, local, d.mapToGlobal(local), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&d, &move);
}

} // namespace

// Most tests open a Patching editor on an offline device, call its slots and read back the cells,
// the model and the flags. Message boxes and file choosers go through PatchTestHooks, which
// records what was shown and supplies the answers, so no modal window blocks the run. The link,
// the settings and the temporary folder are shared by all the tests.
class TestPatching : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void formAlone();
    void slotsBound();
    void openingWithoutDevice();
    void spinTexts();
    void ltpOpening();
    void closeAfterReset_data();
    void closeAfterReset();
    void leftClickMarksAndRestores();
    void rightDragMarksBlock();
    void hoverFrame();
    void help_data();
    void help();
    void saveAndLoad();
    void offCell_data();
    void offCell();
    void saveWithoutTables_data();
    void saveWithoutTables();
    void fileStartWithoutFolder_data();
    void fileStartWithoutFolder();
    void loadFailures();
    void sendWithoutTables();

private:
    // The link the editors are given: a fake, nothing leaves the process.
    FakeArtNetLink link;
    // Holds the settings and the files that the tests write. It lives as long as the test object,
    // so files stay from one test to the next.
    QTemporaryDir dir;
    QTemporaryDir home; // the user's folders
};

// Runs once before the other tests. The names are needed by QSettings objects built without
// arguments, and setPath has no effect on QSettings objects that already exist, so both must come
// first.
void TestPatching::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY(TestHome::use(home));
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_patching"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

// Runs before every test and every data row. Without the clearing, a language or default_dir
// stored by one row would decide what the next one sees.
void TestPatching::init()
{
    QSettings().clear();
    link.sent.clear();
}

void TestPatching::formAlone()
{
    QDialog d;
    Ui_Patching ui;
    ui.setupUi(&d);
    QVERIFY(!ui.cascade_check->isEnabled());
    QVERIFY(!ui.copyarea_btn->isEnabled());
    QCOMPARE(ui.channel_group->title(), QStringLiteral("DMX-Werte Port 1"));
    // 0 belongs to the range because it switches a channel off. At the upper end stepUp has to
    // stay at 512; with wrapping it would jump to 0.
    QCOMPARE(ui.ch_spin->minimum(), 0);
    QCOMPARE(ui.ch_spin->maximum(), 512);
    QVERIFY(!ui.ch_spin->wrapping());
    ui.ch_spin->setValue(512);
    ui.ch_spin->stepUp();
    QCOMPARE(ui.ch_spin->value(), 512);
    QCOMPARE(d.maximumWidth(), 1160);
    QCOMPARE(d.windowTitle(), QStringLiteral("Rangierung"));
    // The help button shows an icon and no text.
    QVERIFY(ui.info_btn->text().isEmpty());
    QVERIFY(!ui.info_btn->icon().isNull());
    QCOMPARE(ui.source_lbl->text(), QStringLiteral("Neuer Wert"));
}

void TestPatching::slotsBound()
{
    auto rm = offlineRM();
    Patching d(rm.get(), 1, 1, nullptr, nullptr, PatchLink(link));
    // Each widget is wired to the dialog: dropping its connections finds one.
    for (const char *name : {"set_btn", "reset_btn", "send_btn", "read_btn", "info_btn", "load_btn", "save_btn",
                             "copyarea_btn"})
        QVERIFY2(QObject::disconnect(child<QPushButton>(d, name), nullptr, &d, nullptr), name);
    QVERIFY(QObject::disconnect(child<QSpinBox>(d, "ch_spin"), nullptr, &d, nullptr));
    // The counter-check: a label without a connection to the dialog gives false, so a true above
    // means something.
    QVERIFY(!QObject::disconnect(child<QLabel>(d, "source_lbl"), nullptr, &d, nullptr));
}

// Port 4 is the port being edited, 3 the source. Without an answer from the device every channel
// is taken as coming from the same channel of source 3.
void TestPatching::openingWithoutDevice()
{
    auto rm = offlineRM();
    Patching d(rm.get(), 4, 3, nullptr, nullptr, PatchLink(link));
    QCOMPARE(child<QGroupBox>(d, "channel_group")->title(), QStringLiteral("Patchwerte Port 4"));
    QCOMPARE(child<QLabel>(d, "source_lbl")->text(), QStringLiteral("Port 3"));
    // The first channel, the first of the second row and the last one; a row holds 32 cells.
    for (int k : {1, 33, 512}) {
        const QList<QLabel *> labels = cellOf(d, k)->findChildren<QLabel *>();
        // Later tests rely on this order of the labels: the first shows the channel value, the
        // second the source.
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels.at(0)->text(), QString::number(k));
        QCOMPARE(labels.at(1)->text(), QStringLiteral("3"));
        QCOMPARE(cellOf(d, k)->styleSheet(), Patching::styleSheetOf(PatchModel::Style::Plain));
    }
    QVERIFY(!d.unsentChanges());
}

// Suffix and button text both follow the value. Going from 0 back to 5 shows that the OFF texts
// are taken away again.
void TestPatching::spinTexts()
{
    auto rm = offlineRM();
    Patching d(rm.get(), 1, 5, nullptr, nullptr, PatchLink(link));
    auto *spin = child<QSpinBox>(d, "ch_spin");
    auto *set = child<QPushButton>(d, "set_btn");
    QCOMPARE(spin->value(), 1);
    QCOMPARE(set->text(), QStringLiteral("Set"));
    spin->setValue(0);
    QCOMPARE(spin->suffix(), QStringLiteral("-OFF"));
    QCOMPARE(set->text(), QStringLiteral("Set OFF"));
    spin->setValue(5);
    QCOMPARE(spin->suffix(), QString());
    QCOMPARE(set->text(), QStringLiteral("Set"));
}

// With LtpSource the editor shows the LTP/HTP table instead of a source port: the spin box reads
// "LTP". Without a table on the device each cell checked reads "H", while ltpTable stays empty.
void TestPatching::ltpOpening()
{
    auto rm = offlineRM();
    Patching d(rm.get(), 2, LtpSource, nullptr, nullptr, PatchLink(link));
    QCOMPARE(child<QSpinBox>(d, "ch_spin")->text(), QStringLiteral("LTP"));
    QCOMPARE(child<QPushButton>(d, "set_btn")->text(), QStringLiteral("Set LTP"));
    QCOMPARE(child<QLabel>(d, "source_lbl")->text(), QStringLiteral("LTP/HTP"));
    QCOMPARE(cellOf(d, 7)->findChildren<QLabel *>().at(1)->text(), QStringLiteral("H"));
    QVERIFY(d.ltpTable().isEmpty());

    // 512 channels with two bytes each. Only channel 7 gets an entry, which turns its cell to "L"
    // and gives it the Set style.
    QByteArray ltp(1024, '\0');
    setEntry(ltp, 7, 0x0002);
    rm->setLTPtable(ltp);
    // A second editor, because it is the opening that takes over the device's table.
    Patching withTable(rm.get(), 2, LtpSource, nullptr, nullptr, PatchLink(link));
    QCOMPARE(withTable.ltpTable(), ltp);
    QCOMPARE(cellOf(withTable, 7)->findChildren<QLabel *>().at(1)->text(), QStringLiteral("L"));
    QCOMPARE(cellOf(withTable, 7)->styleSheet(), Patching::styleSheetOf(PatchModel::Style::Set));
}

void TestPatching::closeAfterReset_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Nein keeps it open") << QStringLiteral("Nein") << false;
    QTest::newRow("Ja closes") << QStringLiteral("Ja") << true;
}

// Resets a port and then closes the editor. The reset itself is confirmed by the default answer of
// the hooks; the answer of the row applies to the close question only.
void TestPatching::closeAfterReset()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    auto rm = offlineRM();
    // The bit for source n is 1 << (n - 1), so 0x4 stands for source 3 and 0x8 for source 4.
    rm->getPortConfig().at(0)->setPatchflags(0x4 | 0x8);
    Patching d(rm.get(), 1, 3, nullptr, nullptr, PatchLink(link));
    PatchTestHooks t;
    d.setHooks(t.hooks());
    d.show();
    // Calls the slot by name through the meta-object, which needs no access to it from here and
    // does not depend on the button being enabled.
    QMetaObject::invokeMethod(&d, "on_reset_btn_clicked");
    QCOMPARE(t.titles(), QStringList{QStringLiteral("Aktuelle Patchtabelle des Ports löschen")});
    QVERIFY(d.unsentChanges());
    // Only the bit of the edited source is gone: 0xC without 0x4 leaves 0x8.
    QCOMPARE(d.patchFlags().at(0), 0x8);
    QVERIFY(child<QPushButton>(d, "send_btn")->styleSheet().contains(QLatin1String("orangered")));

    t.answer = answer;
    // "Nein" has to make close return false and leave the window visible. Box 1 was the reset
    // question, box 2 is this one.
    QCOMPARE(d.close(), closes);
    QCOMPARE(t.boxes.size(), 2);
    QCOMPARE(t.boxes.last().title, QStringLiteral("Änderungen nicht übertragen"));
    QCOMPARE(t.boxes.last().icon, QMessageBox::Question);
    QCOMPARE(d.isVisible(), !closes);

    // Nothing unsent: no question.
    Patching clean(rm.get(), 1, 3, nullptr, nullptr, PatchLink(link));
    // Fresh hooks, so that the two boxes of the first editor do not count here.
    PatchTestHooks none;
    clean.setHooks(none.hooks());
    clean.show();
    QVERIFY(clean.close());
    QVERIFY(none.boxes.isEmpty());
}

// A left click toggles the mark of one cell and leaves the others as they are. Were 5 cleared by
// the click on 40, the second click on 5 would mark it again and the check below would fail.
void TestPatching::leftClickMarksAndRestores()
{
    auto rm = offlineRM();
    Patching d(rm.get(), 1, 3, nullptr, nullptr, PatchLink(link));
    d.resize(1012, 652);
    d.show();
    // The cells get their final positions when the window is laid out and shown; centreOf would be
    // wrong before that.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    for (int k : {5, 40}) {
        QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, centreOf(d, k));
        QVERIFY(d.patchModel().isMarked(k));
        QCOMPARE(cellOf(d, k)->styleSheet(), Patching::styleSheetOf(PatchModel::Style::Marked));
    }
    QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, centreOf(d, 5));
    QVERIFY(!d.patchModel().isMarked(5));
    QCOMPARE(cellOf(d, 5)->styleSheet(), Patching::styleSheetOf(PatchModel::Style::Plain));
    // A single mark enables neither button.
    QVERIFY(!child<QPushButton>(d, "copyarea_btn")->isEnabled());
    // A click beside the grid marks nothing.
    QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, QPoint(2, d.height() - 2));
    QVERIFY(!d.patchModel().dragging());
}

// Drags along the edge of a block of three by three cells. Since a row has 32 cells, 35 lies below
// 3 and 67 below 35.
void TestPatching::rightDragMarksBlock()
{
    auto rm = offlineRM();
    Patching d(rm.get(), 1, 3, nullptr, nullptr, PatchLink(link));
    d.resize(1012, 652);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTest::mousePress(&d, Qt::RightButton, Qt::NoModifier, centreOf(d, 1));
    for (int k : {2, 3, 35, 67, 66, 65})
        sendMove(d, k, Qt::RightButton);
    QTest::mouseRelease(&d, Qt::RightButton, Qt::NoModifier, centreOf(d, 65));
    for (int k = 1; k <= 512; ++k) {
        // The pointer never touches 33 and 34, yet both are marked. The release at 65, straight
        // below 1, does not narrow the block to one column.
        const bool inBlock = QList<int>{1, 2, 3, 33, 34, 35, 65, 66, 67}.contains(k);
        QCOMPARE(d.patchModel().isMarked(k), inBlock);
    }
    // The block makes cascade available but not the copy button.
    QVERIFY(child<QCheckBox>(d, "cascade_check")->isEnabled());
    QVERIFY(!child<QPushButton>(d, "copyarea_btn")->isEnabled());

    // Set with cascade writes the marked cells in channel order.
    child<QCheckBox>(d, "cascade_check")->setChecked(true);
    // The marked cells get rising values from 100: 1, 2, 3 become 100 to 102, 33 to 35 become 103
    // to 105 and 65 to 67 become 106 to 108. The order in which the drag reached them plays no
    // part.
    child<QSpinBox>(d, "ch_spin")->setValue(100);
    QMetaObject::invokeMethod(&d, "on_set_btn_clicked");
    QCOMPARE(cellOf(d, 33)->findChildren<QLabel *>().at(0)->text(), QStringLiteral("103"));
    // tables takes the port counted from 1, while the list it returns counts sources from 0:
    // source 3 is at(2), matching bit 1 << 2.
    QCOMPARE(entry(d.patchModel().tables(1).at(2), 67), quint16(108));
    QCOMPARE(d.patchFlags().at(0), 1 << 2);
    QVERIFY(!child<QCheckBox>(d, "cascade_check")->isEnabled());
}

// Once a value is set, the cell no longer shows its own channel number, so hovering over it brings
// up a small frame that does. Cell 21 is unchanged and hides the frame again.
void TestPatching::hoverFrame()
{
    auto rm = offlineRM();
    // Declared outside the block, so that the last check can see whether the frame goes away with
    // the editor. QPointer turns null when its object is deleted.
    QPointer<QFrame> frame;
    {
        Patching d(rm.get(), 1, 3, nullptr, nullptr, PatchLink(link));
        d.resize(1012, 652);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        frame = d.hoverWindow();
        QVERIFY(frame);
        QVERIFY(frame->isHidden());
        child<QSpinBox>(d, "ch_spin")->setValue(9);
        QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, centreOf(d, 20));
        QMetaObject::invokeMethod(&d, "on_set_btn_clicked");
        sendMove(d, 20, Qt::NoButton);
        QVERIFY(frame->isVisible());
        QCOMPARE(frame->findChild<QLabel *>()->text(), QStringLiteral("20"));
        sendMove(d, 21, Qt::NoButton);
        QVERIFY(frame->isHidden());
    }
    QVERIFY(!frame);
}

// The empty text leaves the setting unset, which gives the German manual.
void TestPatching::help_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::newRow("German") << QString() << QStringLiteral("Bedienung der Rangierung:");
    QTest::newRow("English") << QStringLiteral("eng") << QStringLiteral("Patching User Manual");
}

// The manual's text follows the "language" setting. The title of the box stays German in both
// rows, because it goes through the translator and none is installed here.
void TestPatching::help()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    if (!language.isEmpty())
        QSettings().setValue(QStringLiteral("language"), language);
    auto rm = offlineRM();
    Patching d(rm.get(), 1, 3, nullptr, nullptr, PatchLink(link));
    PatchTestHooks t;
    d.setHooks(t.hooks());
    QMetaObject::invokeMethod(&d, "on_info_btn_clicked");
    QCOMPARE(t.boxes.size(), 1);
    QCOMPARE(t.boxes.at(0).title, QStringLiteral("Informationen zur Bedienung"));
    QVERIFY(t.boxes.at(0).text.contains(title));
    QCOMPARE(t.boxes.at(0).text.count(QLatin1String("<b>")), 10);
}

// Saves the table of one source, loads it into an editor for another, and then lets a save fail.
void TestPatching::saveAndLoad()
{
    auto rm = offlineRM();
    Patching d(rm.get(), 1, 3, nullptr, nullptr, PatchLink(link));
    PatchTestHooks t;
    d.setHooks(t.hooks());
    d.resize(1012, 652);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));

    QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, centreOf(d, 2));
    child<QSpinBox>(d, "ch_spin")->setValue(0);
    QMetaObject::invokeMethod(&d, "on_set_btn_clicked");
    // Taken before saving, as the reference for the file and for the second editor.
    const QByteArray table = d.patchModel().tables(1).at(2);
    t.savePath = dir.filePath(QStringLiteral("port1.bin"));
    QMetaObject::invokeMethod(&d, "on_save_btn_clicked");
    QFile saved(t.savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The file is one byte with the source's index, here 2 for source 3, followed by the raw
    // table.
    QCOMPARE(saved.readAll(), QByteArray(1, '\2') + table);
    // The setting keeps the full file path, not just the folder; the next Load starts at that
    // file.
    QCOMPARE(QSettings().value(QStringLiteral("default_dir")).toString(), t.savePath);

    // Into another editor for source 5: the table and its bit.
    Patching other(rm.get(), 1, 5, nullptr, nullptr, PatchLink(link));
    PatchTestHooks u;
    other.setHooks(u.hooks());
    u.openPath = t.savePath;
    u.answer = QStringLiteral("Fortfahren");
    QMetaObject::invokeMethod(&other, "on_load_btn_clicked");
    QCOMPARE(u.openStart, t.savePath);
    // The file came from source 3, but the table lands in the slot of the loading editor: source 5
    // is at(4) with bit 1 << 4.
    QCOMPARE(other.patchModel().tables(1).at(4), table);
    QCOMPARE(other.patchFlags().at(0), 1 << 4);
    // The model's "off" reads "aus" in German.
    QCOMPARE(other.patchModel().cell(2).value, QStringLiteral("off"));
    QCOMPARE(cellOf(other, 2)->findChildren<QLabel *>().at(0)->text(), QStringLiteral("aus"));
    QVERIFY(other.unsentChanges());
    // The port now holds tables: loading again asks first.
    u.answer = QStringLiteral("Abbruch");
    QMetaObject::invokeMethod(&other, "on_load_btn_clicked");
    QCOMPARE(u.titles().last(), QStringLiteral("Patchliste überschreiben"));

    // A folder that cannot be written to: the failure is shown, with the
    // path and the system's reason, and said to the log.
    QSignalSpy logged(&d, &Patching::logLine);
    // Opening a file for writing does not create missing folders, so this path fails on every
    // platform.
    t.savePath = dir.filePath(QStringLiteral("missing/folder/x.bin"));
    QMetaObject::invokeMethod(&d, "on_save_btn_clicked");
    QCOMPARE(t.titles().last(), QStringLiteral("Datei konnte nicht gespeichert werden."));
    // The bracket after the path opens the system's reason. Its wording differs between systems,
    // so only the part before it is compared.
    QVERIFY2(t.boxes.last().text.startsWith(QStringLiteral("Patchliste (BIN) nicht gespeichert: ") + t.savePath + " ("),
             qPrintable(t.boxes.last().text));
    QCOMPARE(logged.size(), 1);
    QCOMPARE(logged.front().front().toString(), t.boxes.last().text);
}

// A channel set to 0 is off: the model keeps its "off", the label says it
// in the dialog's language.
void TestPatching::offCell_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("shown");
    QTest::newRow("German") << false << QStringLiteral("aus");
    QTest::newRow("English") << true << QStringLiteral("off");
}

// Sets channel 2 off with and without the English translation, and compares the model's text with
// the label's.
void TestPatching::offCell()
{
    QFETCH(bool, english);
    QFETCH(QString, shown);
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
        // Installed before the editor is opened, so that all its texts are looked up in English.
        QCoreApplication::installTranslator(&translator);
    }
    // A failing check returns from the test at once; the guard still removes the translator, so
    // later tests keep their German texts. In the German row there is nothing to remove and the
    // call has no effect.
    const auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    auto rm = offlineRM();
    Patching d(rm.get(), 1, 3, nullptr, nullptr, PatchLink(link));
    d.resize(1012, 652);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, centreOf(d, 2));
    child<QSpinBox>(d, "ch_spin")->setValue(0);
    QMetaObject::invokeMethod(&d, "on_set_btn_clicked");
    QCOMPARE(d.patchModel().cell(2).value, QStringLiteral("off"));
    QCOMPARE(cellOf(d, 2)->findChildren<QLabel *>().at(0)->text(), shown);
}

void TestPatching::saveWithoutTables_data()
{
    QTest::addColumn<int>("source");
    // An LTP editor without a table reads nothing: the port holds no list.
    QTest::newRow("no list") << int(LtpSource);
    // The opening read got no answer: 31 empty tables.
    QTest::newRow("only empty tables") << 3;
}

// Nothing to save: the box, and no file that Load would refuse.
void TestPatching::saveWithoutTables()
{
    // Both kinds of empty port have to end in the same box, before a file is written.
    QFETCH(int, source);
    auto rm = offlineRM();
    Patching d(rm.get(), 1, source, nullptr, nullptr, PatchLink(link));
    PatchTestHooks t;
    d.setHooks(t.hooks());
    t.savePath = dir.filePath(QStringLiteral("never.bin"));
    // Removes a leftover of the previous row, so the check below speaks for this row alone.
    QFile::remove(t.savePath);
    QMetaObject::invokeMethod(&d, "on_save_btn_clicked");
    QCOMPARE(t.titles(), QStringList{QStringLiteral("Keine Einträge vorhanden")});
    QVERIFY(!QFile::exists(t.savePath));
    // A save that did not happen must not change the remembered path.
    QVERIFY(QSettings().value(QStringLiteral("default_dir")).toString().isEmpty());
}

void TestPatching::fileStartWithoutFolder_data()
{
    QTest::addColumn<QString>("setting"); // under the test's folder; "-": unset
    QTest::newRow("unset") << "-";
    QTest::newRow("its folder gone") << "gone/port1.bin";
}

// Before any file was chosen, or after its folder went, Save and Load start
// in the documents folder instead of wherever the program was started.
void TestPatching::fileStartWithoutFolder()
{
    // A stored path whose folder is missing has to be treated like no path at all.
    QFETCH(QString, setting);
    if (setting != QLatin1String("-"))
        QSettings().setValue(QStringLiteral("default_dir"), dir.filePath(setting));
    auto rm = offlineRM();
    Patching d(rm.get(), 1, 3, nullptr, nullptr, PatchLink(link));
    PatchTestHooks t;
    d.setHooks(t.hooks());
    d.resize(1012, 652);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // A table to save.
    QTest::mouseClick(&d, Qt::LeftButton, Qt::NoModifier, centreOf(d, 2));
    child<QSpinBox>(d, "ch_spin")->setValue(0);
    QMetaObject::invokeMethod(&d, "on_set_btn_clicked");
    QVERIFY(!d.patchModel().tables(1).at(2).isEmpty());
    QMetaObject::invokeMethod(&d, "on_save_btn_clicked");
    // No savePath is given, which acts like a cancelled file chooser: the start path is recorded
    // and no box appears.
    QCOMPARE(t.titles(), QStringList{});
    // Save suggests a name with the port number inside the folder, whereas Load below starts in
    // the folder alone.
    QCOMPARE(t.saveStart, TestHome::documents(home) + QStringLiteral("/Patchliste_Port1.bin"));
    // The port holds a table now, so Load asks before it opens the file chooser; without this
    // answer openStart would not be filled.
    t.answer = QStringLiteral("Fortfahren");
    QMetaObject::invokeMethod(&d, "on_load_btn_clicked");
    QCOMPARE(t.openStart, TestHome::documents(home));
}

// None of the refused files may alter the port: flags and unsent state are compared after each.
void TestPatching::loadFailures()
{
    auto rm = offlineRM();
    // A set flag is enough for the port to count as patched, so every Load here begins with the
    // overwrite question.
    rm->getPortConfig().at(0)->setPatchflags(0x2);
    Patching d(rm.get(), 1, 3, nullptr, nullptr, PatchLink(link));
    PatchTestHooks t;
    d.setHooks(t.hooks());
    QSettings().setValue(QStringLiteral("default_dir"), dir.filePath(QStringLiteral("list.xml")));

    // Cancelled: only the question, and the dialog started in the XML
    // file's folder.
    t.answer = QStringLiteral("Fortfahren");
    QMetaObject::invokeMethod(&d, "on_load_btn_clicked");
    QCOMPARE(t.titles(), QStringList{QStringLiteral("Patchliste überschreiben")});
    QCOMPARE(t.openStart, dir.path());

    QFile ff(dir.filePath(QStringLiteral("ff.bin")));
    QVERIFY(ff.open(QIODevice::WriteOnly));
    // 1 + 500 + 2 + 522 = 1025 bytes, the correct length of index byte plus table. The file is
    // refused for its content: the two 0xFF bytes at table offset 500 are the entry of channel
    // 251.
    ff.write(QByteArray(1, '\0') + QByteArray(500, '\1') + QByteArray(2, '\xFF') + QByteArray(522, '\1'));
    ff.close();
    QFile shortFile(dir.filePath(QStringLiteral("short.bin")));
    QVERIFY(shortFile.open(QIODevice::WriteOnly));
    // Valid entries, but only 800 of the 1024 table bytes.
    shortFile.write(QByteArray(1, '\0') + identity().left(800));
    shortFile.close();
    for (const char *name : {"ff.bin", "short.bin"}) {
        t.openPath = dir.filePath(QLatin1String(name));
        QMetaObject::invokeMethod(&d, "on_load_btn_clicked");
        // Each Load adds its question first, so the result is the last box.
        QCOMPARE(t.boxes.last().title, QStringLiteral("Datei nicht kompatibel"));
        QCOMPARE(d.patchFlags().at(0), 0x2);
        QVERIFY(!d.unsentChanges());
    }
    // A file that cannot be opened gets its own title, distinct from the one for incompatible
    // content.
    t.openPath = dir.filePath(QStringLiteral("absent.bin"));
    QMetaObject::invokeMethod(&d, "on_load_btn_clicked");
    QCOMPARE(t.boxes.last().title, QStringLiteral("Datei konnte nicht geöffnet werden."));
    QVERIFY(!t.boxes.last().text.isEmpty());
}

// Sending fails twice, at different stages: first for lack of data, then for lack of a usable
// address.
void TestPatching::sendWithoutTables()
{
    auto rm = offlineRM();
    Patching d(rm.get(), 1, 3, nullptr, nullptr, PatchLink(link));
    PatchTestHooks t;
    d.setHooks(t.hooks());
    // The opening read got nothing: the port has 31 empty slots.
    QMetaObject::invokeMethod(&d, "on_send_btn_clicked");
    QCOMPARE(t.titles(), (QStringList{QStringLiteral("Patchliste übertragen"), QStringLiteral("Keine Daten vorhanden")}));
    // An address that is none: no packet, "Keine Antwort".
    QMetaObject::invokeMethod(&d, "on_reset_btn_clicked");
    // The reset has created something to send, but has also added its own question; clearing
    // leaves just the boxes of the second send.
    t.boxes.clear();
    QMetaObject::invokeMethod(&d, "on_send_btn_clicked");
    QCOMPARE(t.titles(), (QStringList{QStringLiteral("Patchliste übertragen"), QStringLiteral("Keine Antwort")}));
    // After a failed transfer the changes still count as unsent, so closing would ask. The empty
    // attempts show that the link was not even tried.
    QVERIFY(d.unsentChanges());
    QVERIFY(link.attempts.isEmpty());
}

// Provides a main with a QApplication, which the widgets need.
QTEST_MAIN(TestPatching)
#include "test_patching.moc"
