// Every save dialog of the program, run offscreen as a user runs it: a name
// typed without a suffix comes back with the filter's suffix, one typed with
// a suffix of its own comes back as typed, the file is written at exactly
// the path the dialog returned, and an existing file is still asked about.

#include "mainframeaccess.h"
#include "ui_mainframe.h"

#include "dialogs/patching.h"
#include "files/compareview.h"
#include "files/fileui.h"
#include "files/propertyfiles.h"
#include "files/savedialog.h"
#include "model/devices/products.h"
#include "model/discovery/devicelist.h"
#include "sim/fakeartnetlink.h"
#include "../core/devicefilehelpers.h"
#include "../core/testhome.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace DeviceFileHelpers;

namespace {

// Answers save dialogs as a user does: types `name` into the file name field
// and presses Save. Any other dialog run through the same door is a stray,
// refused.
struct Typist
{
    QString name;
    int fileDialogs = 0;
    QStringList strays;
    QString returned;

    int run(QDialog &d)
    {
        auto *dialog = qobject_cast<QFileDialog *>(&d);
        if (!dialog) {
            strays << d.windowTitle();
            return QDialog::Rejected;
        }
        ++fileDialogs;
        // Qt's own dialog, the one a Linux desktop without a portal shows.
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->show();
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog))
            strays << QStringLiteral("file dialog not active");
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QPushButton *save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr;
        if (!edit || !save) {
            strays << QStringLiteral("file dialog without name field or Save");
            dialog->reject();
            return dialog->result();
        }
        // The name field has the focus; typing replaces what it proposes.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, name);
        save->click();
        // Save refused (an overwrite declined): the user gives up.
        if (dialog->isVisible())
            dialog->reject();
        if (dialog->result() == QDialog::Accepted)
            returned = dialog->selectedFiles().value(0);
        return dialog->result();
    }
};

class TypingFileUi : public FileUi
{
public:
    explicit TypingFileUi(Typist &t) : typist(t) {}
    QStringList failures;

    int runDialog(QDialog &dialog) override { return typist.run(dialog); }
    void critical(QWidget *, const QString &title, const QString &text) override
    {
        failures << title + QStringLiteral(" | ") + text;
    }
    void information(QWidget *, const QString &, const QString &) override {}

private:
    Typist &typist;
};

// A save dialog's site: runs the user's action that opens it; returns the
// failure boxes shown.
using Site = std::function<QStringList(Typist &)>;

QStringList deviceListSite(Typist &typist, bool pdf)
{
    auto files = std::make_shared<TypingFileUi>(typist);
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(files);
    Device *d = marked(QStringLiteral("Quennic"));
    d->setIP(QStringLiteral("127.0.0.10"));
    MainFrameAccess::deviceList(frame).setList({d});
    // The options dialog: one file, XML or PDF.
    QTimer::singleShot(0, [pdf] {
        auto *options = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!options)
            return;
        options->findChild<QRadioButton *>(QStringLiteral("single_radio"))->setChecked(true);
        if (pdf)
            options->findChild<QRadioButton *>(QStringLiteral("pdf_radio"))->setChecked(true);
        options->findChild<QPushButton *>(QStringLiteral("ok_btn"))->click();
    });
    MainFrameAccess::ui(frame).actionsavelist->trigger();
    return files->failures;
}

QStringList compareTableSite(Typist &typist)
{
    TypingFileUi files(typist);
    FakeArtNetLink link;
    DeviceList list{link};
    Device *d = fresh(QStringLiteral("Quennic"));
    d->setIP(QStringLiteral("127.0.0.11"));
    list.setList({d});
    CompareView view(nullptr, list, files);
    view.findChild<QPushButton *>(QStringLiteral("export_btn"))->click();
    return files.failures;
}

QStringList deviceFileSite(Typist &typist, bool pdf)
{
    TypingFileUi files(typist);
    std::unique_ptr<Device> d(marked(QStringLiteral("Ostavi")));
    PropertyFiles::exportDevice(nullptr, files, d.get(), false, QString(), pdf);
    return files.failures;
}

QStringList patchFileSite(Typist &typist)
{
    // An address that never reaches the network: the editor sends nothing.
    QuennicRM rm;
    rm.setIP(QStringLiteral("Added Device1"));
    FakeArtNetLink link;
    Patching editor(&rm, 1, 3, nullptr, nullptr, PatchLink(link));
    // Its boxes and its save dialog all come through exec: a box is a stray.
    PatchDialogHooks hooks;
    hooks.exec = [&typist](QDialog *d) { return typist.run(*d); };
    hooks.clock = [] { return 0x6553F100u; };
    editor.setHooks(hooks);
    editor.resize(1012, 652);
    editor.show();
    if (!QTest::qWaitForWindowExposed(&editor))
        return {QStringLiteral("patch editor not shown")};
    // One channel patched off, so the port holds a table to save.
    QWidget *cell = editor.findChild<QGroupBox *>(QStringLiteral("channel_group"))->layout()->itemAt(1)->widget();
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, cell->mapTo(&editor, cell->rect().center()));
    editor.findChild<QSpinBox *>(QStringLiteral("ch_spin"))->setValue(0);
    QMetaObject::invokeMethod(&editor, "on_set_btn_clicked");
    QMetaObject::invokeMethod(&editor, "on_save_btn_clicked");
    return {};
}

} // namespace

class TestSaveDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void filterSuffix_data();
    void filterSuffix();
    void typedName_data();
    void typedName();
    void overwriteAsks_data();
    void overwriteAsks();

private:
    QTemporaryDir settingsDir;
    QTemporaryDir home;
};

void TestSaveDialogs::initTestCase()
{
    QVERIFY(settingsDir.isValid());
    QVERIFY(TestHome::use(home));
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTestSave"));
    QCoreApplication::setApplicationName(QStringLiteral("test_savedialogs"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

void TestSaveDialogs::init()
{
    QSettings().clear();
}

void TestSaveDialogs::filterSuffix_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("xml") << "XML File (*.xml)" << "xml";
    QTest::newRow("pdf") << "PDF File (*.pdf)" << "pdf";
    QTest::newRow("csv") << "CSV File (*.csv)" << "csv";
    QTest::newRow("bin") << "Binary File (*.bin)" << "bin";
    QTest::newRow("first of two patterns") << "Firmware Files (*.alf *.alu)" << "alf";
    QTest::newRow("two dots") << "Archive (*.tar.gz)" << "tar.gz";
    QTest::newRow("pattern alone") << "*.xml" << "xml";
    QTest::newRow("any file") << "All Files(*.*)" << "";
    QTest::newRow("star") << "Everything (*)" << "";
    QTest::newRow("wildcard in the suffix") << "Logs (*.lo?)" << "";
    QTest::newRow("no pattern") << "Text" << "";
}

void TestSaveDialogs::filterSuffix()
{
    QFETCH(QString, filter);
    QTEST(SaveDialog::filterSuffix(filter), "suffix");
}

void TestSaveDialogs::typedName_data()
{
    QTest::addColumn<Site>("site");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    const QList<std::tuple<const char *, Site, QString>> sites = {
        {"device list as XML", [](Typist &t) { return deviceListSite(t, false); }, QStringLiteral("xml")},
        {"device list as PDF", [](Typist &t) { return deviceListSite(t, true); }, QStringLiteral("pdf")},
        {"comparison table", compareTableSite, QStringLiteral("csv")},
        {"device file as XML", [](Typist &t) { return deviceFileSite(t, false); }, QStringLiteral("xml")},
        {"device file as PDF", [](Typist &t) { return deviceFileSite(t, true); }, QStringLiteral("pdf")},
        {"patch file", patchFileSite, QStringLiteral("bin")},
    };
    for (const auto &[name, site, suffix] : sites) {
        QTest::addRow("%s, no suffix typed", name) << site << "liste1" << QStringLiteral("liste1.") + suffix;
        QTest::addRow("%s, own suffix typed", name) << site << "a.txt" << "a.txt";
    }
}

void TestSaveDialogs::typedName()
{
    QFETCH(Site, site);
    QFETCH(QString, typed);
    QFETCH(QString, written);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Every dialog starts in the folder of the last file.
    QSettings().setValue(QStringLiteral("default_dir"), folder.path());

    // A site that opened its dialog past the seam would wait for a user:
    // close it, and the checks below fail.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QStringList unanswered;
    connect(&watchdog, &QTimer::timeout, this, [&unanswered] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) {
                unanswered << d->windowTitle();
                d->reject();
            }
    });
    watchdog.start(30000);

    Typist typist;
    typist.name = typed;
    const QStringList failures = site(typist);
    QCOMPARE(unanswered, QStringList());
    QCOMPARE(typist.strays, QStringList());
    QCOMPARE(failures, QStringList());
    QCOMPARE(typist.fileDialogs, 1);
    QCOMPARE(typist.returned, folder.filePath(written));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    QVERIFY(QFileInfo(folder.filePath(written)).size() > 0);
}

void TestSaveDialogs::overwriteAsks_data()
{
    QTest::addColumn<bool>("replace");
    QTest::newRow("replaced") << true;
    QTest::newRow("kept") << false;
}

// The file the suffix names is the one asked about.
void TestSaveDialogs::overwriteAsks()
{
    QFETCH(bool, replace);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile old(folder.filePath(QStringLiteral("liste1.xml")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();

    QStringList questions;
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, this, [&questions, replace] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible())
                continue;
            questions << box->text();
            box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        }
    });
    answer.start();

    Typist typist;
    typist.name = QStringLiteral("liste1");
    const QString path = SaveDialog::choose(nullptr, QStringLiteral("Projekt speichern"),
                                            folder.filePath(QStringLiteral("Projekt_1")),
                                            QStringLiteral("XML File (*.xml)"),
                                            [&typist](QDialog &d) { return typist.run(d); });
    QCOMPARE(typist.fileDialogs, 1);
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().contains(QStringLiteral("liste1.xml")), qPrintable(questions.first()));
    QCOMPARE(path, replace ? folder.filePath(QStringLiteral("liste1.xml")) : QString());
}

QTEST_MAIN(TestSaveDialogs)
#include "test_savedialogs.moc"
