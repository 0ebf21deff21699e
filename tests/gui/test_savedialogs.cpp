// Every save dialog of the program, run offscreen as a user runs it: it
// proposes a name of its own kind with the filter's suffix, in the folder of
// the last file of any kind; a name typed without a suffix (dots in it or
// not) comes back with the filter's suffix, one typed with a suffix of its
// own comes back as typed, any other ending (the program's other kinds
// included) gets the filter's suffix, the file is written at exactly the
// path the dialog returned, and an existing file is still asked about.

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
// (an empty name takes the proposal as it stands) and presses Save. Any
// other dialog run through the same door is a stray, refused.
struct Typist
{
    QString name;
    int fileDialogs = 0;
    QStringList strays;
    QString returned;
    // What the dialog showed before the user typed.
    QString proposed;
    QString folder;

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
        proposed = edit->text();
        folder = dialog->directory().absolutePath();
        // The name field has the focus; typing replaces what it proposes.
        edit->setFocus();
        if (!name.isEmpty()) {
            edit->selectAll();
            QTest::keyClicks(edit, name);
        }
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
    // The name proposed is the device's: dots in it, no suffix of its own.
    d->setShortname(QStringLiteral("Quennic"));
    d->setIP(QStringLiteral("127.0.0.5"));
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
    void withSuffix_data();
    void withSuffix();
    void typedName_data();
    void typedName();
    void proposalAccepted_data();
    void proposalAccepted();
    void patchTableAfterList();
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

void TestSaveDialogs::withSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("result");
    const QString xml = QStringLiteral("XML File (*.xml)");
    const QString pdf = QStringLiteral("PDF File (*.pdf)");
    const QString csv = QStringLiteral("CSV File (*.csv)");
    const QString bin = QStringLiteral("Binary File (*.bin)");
    QTest::newRow("no dot") << "/d/liste1" << xml << "/d/liste1.xml";
    QTest::newRow("the suffix") << "/d/liste1.xml" << xml << "/d/liste1.xml";
    QTest::newRow("the suffix in capitals") << "/d/LISTE1.XML" << xml << "/d/LISTE1.XML";
    QTest::newRow("address in the name") << "/d/Quennic(127.0.0.5)" << xml << "/d/Quennic(127.0.0.5).xml";
    QTest::newRow("address at the end") << "/d/Quennic 127.0.0.5" << pdf << "/d/Quennic 127.0.0.5.pdf";
    QTest::newRow("dots, no suffix") << "/d/a.b" << csv << "/d/a.b.csv";
    QTest::newRow("version number") << "/d/liste.1" << xml << "/d/liste.1.xml";
    QTest::newRow("trailing dot") << "/d/a." << bin << "/d/a.bin";
    QTest::newRow("dots in the folder only") << "/d.e/liste" << xml << "/d.e/liste.xml";
    QTest::newRow("two-part suffix") << "/d/a" << "Archive (*.tar.gz)" << "/d/a.tar.gz";
    QTest::newRow("no suffix to give") << "/d/a.b" << "All Files(*.*)" << "/d/a.b";
    // Endings other programs own are part of a lighting name: hall A, truss
    // C, an old rig, a backup or a cue list of a show.
    QTest::newRow("hall") << "/d/Halle.A" << xml << "/d/Halle.A.xml";
    QTest::newRow("truss") << "/d/Truss.C" << pdf << "/d/Truss.C.pdf";
    QTest::newRow("old rig") << "/d/Rig.old" << xml << "/d/Rig.old.xml";
    QTest::newRow("backup") << "/d/Show.bak" << bin << "/d/Show.bak.bin";
    QTest::newRow("cue") << "/d/Show.cue" << xml << "/d/Show.cue.xml";
    QTest::newRow("log") << "/d/Show.log" << csv << "/d/Show.log.csv";
    QTest::newRow("text") << "/d/Show.txt" << xml << "/d/Show.txt.xml";
    QTest::newRow("archive") << "/d/a.tar.gz" << bin << "/d/a.tar.gz.bin";
    // Another of the program's kinds is part of the name too: the file is
    // of the dialog's kind, and under the other kind's suffix its load
    // dialog would hide it and the other kind's program could not open it.
    QTest::newRow("pdf in an XML save") << "/d/Show.pdf" << xml << "/d/Show.pdf.xml";
    QTest::newRow("PDF in capitals in an XML save") << "/d/Show.PDF" << xml << "/d/Show.PDF.xml";
    QTest::newRow("xml in a PDF save") << "/d/a.xml" << pdf << "/d/a.xml.pdf";
    QTest::newRow("csv in an XML save") << "/d/a.csv" << xml << "/d/a.csv.xml";
    QTest::newRow("bin in a CSV save") << "/d/a.bin" << csv << "/d/a.bin.csv";
    QTest::newRow("xml in a patch save") << "/d/a.xml" << bin << "/d/a.xml.bin";
    QTest::newRow("alf in an XML save") << "/d/a.alf" << xml << "/d/a.alf.xml";
    QTest::newRow("alu in a PDF save") << "/d/a.alu" << pdf << "/d/a.alu.pdf";
    QTest::newRow("own kind after another") << "/d/Show.pdf.xml" << xml << "/d/Show.pdf.xml";
    // Every pattern of the dialog's filter counts, not only its first.
    QTest::newRow("second pattern of the filter") << "/d/a.htm" << "Web (*.html *.htm)" << "/d/a.htm";
    QTest::newRow("pattern of another filter") << "/d/a.htm" << xml << "/d/a.htm.xml";
}

void TestSaveDialogs::withSuffix()
{
    QFETCH(QString, path);
    QFETCH(QString, filter);
    QTEST(SaveDialog::withSuffix(path, filter), "result");
}

namespace {

struct SiteRow
{
    const char *name;
    Site site;
    QString suffix;
    QString proposal; // the dialog's own name, suffix included
};

QList<SiteRow> saveSites()
{
    return {
        {"device list as XML", [](Typist &t) { return deviceListSite(t, false); }, "xml", "Projekt_1.xml"},
        {"device list as PDF", [](Typist &t) { return deviceListSite(t, true); }, "pdf", "Projekt_1.pdf"},
        {"comparison table", compareTableSite, "csv", "table.csv"},
        {"device file as XML", [](Typist &t) { return deviceFileSite(t, false); }, "xml", "Quennic(127.0.0.5).xml"},
        {"device file as PDF", [](Typist &t) { return deviceFileSite(t, true); }, "pdf", "Quennic(127.0.0.5).pdf"},
        {"patch file", patchFileSite, "bin", "Patchliste_Port1.bin"},
    };
}

// Runs a site with every stray dialog closed after a while (a dialog opened
// past the seam would wait for a user) and every box answered "Ja" (a
// user who confirms an overwrite); returns the failure boxes, the stray
// dialogs and the questions asked.
struct SiteRun
{
    QStringList failures;
    QStringList unanswered;
    QStringList questions;
};

SiteRun runSite(const Site &site, Typist &typist)
{
    SiteRun out;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&out] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) {
                out.unanswered << d->windowTitle();
                d->reject();
            }
    });
    watchdog.start(30000);
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&out] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible() || !box->button(QMessageBox::Yes))
                continue;
            out.questions << box->text();
            box->button(QMessageBox::Yes)->click();
        }
    });
    answer.start();
    out.failures = site(typist);
    return out;
}

} // namespace

void TestSaveDialogs::typedName_data()
{
    QTest::addColumn<Site>("site");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");

    for (const SiteRow &r : saveSites()) {
        QTest::addRow("%s, no suffix typed", r.name) << r.site << "liste1" << QStringLiteral("liste1.") + r.suffix;
        QTest::addRow("%s, own kind typed", r.name) << r.site << QStringLiteral("a.") + r.suffix
                                                     << QStringLiteral("a.") + r.suffix;
        // Another kind of the program's own is part of the name: the file
        // is of this dialog's kind.
        for (const char *other : {"xml", "pdf", "csv", "bin"})
            if (r.suffix != QLatin1String(other))
                QTest::addRow("%s, %s typed", r.name, other)
                    << r.site << QStringLiteral("Show.") + QLatin1String(other)
                    << QStringLiteral("Show.") + QLatin1String(other) + u'.' + r.suffix;
        QTest::addRow("%s, other program's ending typed", r.name)
            << r.site << "a.txt" << QStringLiteral("a.txt.") + r.suffix;
        for (const char *typed : {"Halle.A", "Truss.C", "Rig.old", "Show.bak", "Show.cue", "Show.log"})
            QTest::addRow("%s, %s typed", r.name, typed)
                << r.site << QString::fromLatin1(typed) << QString::fromLatin1(typed) + u'.' + r.suffix;
        QTest::addRow("%s, name with dots, no suffix", r.name) << r.site << "a.b" << QStringLiteral("a.b.") + r.suffix;
        QTest::addRow("%s, address in the name, no suffix", r.name)
            << r.site << "Quennic(127.0.0.5)" << QStringLiteral("Quennic(127.0.0.5).") + r.suffix;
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

    Typist typist;
    typist.name = typed;
    const SiteRun run = runSite(site, typist);
    QCOMPARE(run.unanswered, QStringList());
    QCOMPARE(run.questions, QStringList());
    QCOMPARE(typist.strays, QStringList());
    QCOMPARE(run.failures, QStringList());
    QCOMPARE(typist.fileDialogs, 1);
    QCOMPARE(typist.returned, folder.filePath(written));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
    QVERIFY(QFileInfo(folder.filePath(written)).size() > 0);
}

void TestSaveDialogs::proposalAccepted_data()
{
    QTest::addColumn<Site>("site");
    QTest::addColumn<QString>("last"); // in "default_dir": "" the folder itself
    QTest::addColumn<QString>("proposal");

    for (const SiteRow &r : saveSites()) {
        QTest::addRow("%s, after a folder", r.name) << r.site << "" << r.proposal;
        // The last file is of another kind: its folder, never its name.
        QTest::addRow("%s, after a file of another kind", r.name) << r.site << "a.txt" << r.proposal;
    }
}

// Return on what the dialog proposes writes a file of the dialog's kind,
// with the filter's suffix, in the folder of the last file.
void TestSaveDialogs::proposalAccepted()
{
    QFETCH(Site, site);
    QFETCH(QString, last);
    QFETCH(QString, proposal);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray other("a device list, not to be replaced");
    if (!last.isEmpty()) {
        QFile f(folder.filePath(last));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(other);
    }
    QSettings().setValue(QStringLiteral("default_dir"), last.isEmpty() ? folder.path() : folder.filePath(last));

    Typist typist; // types nothing
    const SiteRun run = runSite(site, typist);
    QCOMPARE(run.unanswered, QStringList());
    QCOMPARE(typist.strays, QStringList());
    QCOMPARE(run.failures, QStringList());
    QCOMPARE(typist.fileDialogs, 1);
    QCOMPARE(typist.folder, QDir(folder.path()).absolutePath());
    QCOMPARE(typist.proposed, proposal);
    QCOMPARE(run.questions, QStringList());
    QCOMPARE(typist.returned, folder.filePath(proposal));
    QVERIFY(QFileInfo(folder.filePath(proposal)).size() > 0);
    if (!last.isEmpty()) {
        QFile f(folder.filePath(last));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), other);
    }
}

// A device list saved under a name typed with a CSV ending (written as an
// XML list, "a.csv.xml"), then Save in the patch editor and Return on its
// proposal, "Ja" to any question: the patch file never takes the list's
// name.
void TestSaveDialogs::patchTableAfterList()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QSettings().setValue(QStringLiteral("default_dir"), folder.path());
    Typist list;
    list.name = QStringLiteral("a.csv");
    const SiteRun listRun = runSite([](Typist &t) { return deviceListSite(t, false); }, list);
    QCOMPARE(listRun.failures, QStringList());
    const QString listPath = folder.filePath(QStringLiteral("a.csv.xml"));
    QCOMPARE(list.returned, listPath);
    QCOMPARE(QSettings().value(QStringLiteral("default_dir")).toString(), listPath);
    QFile listFile(listPath);
    QVERIFY(listFile.open(QIODevice::ReadOnly));
    const QByteArray listBytes = listFile.readAll();
    listFile.close();
    QVERIFY(listBytes.contains("Listroot"));

    Typist patch; // types nothing
    const SiteRun patchRun = runSite(patchFileSite, patch);
    QCOMPARE(patch.fileDialogs, 1);
    QCOMPARE(patch.folder, QDir(folder.path()).absolutePath());
    QVERIFY2(!patch.proposed.contains(QStringLiteral("a.csv")), qPrintable(patch.proposed));
    QCOMPARE(patchRun.questions, QStringList());
    QVERIFY(listFile.open(QIODevice::ReadOnly));
    QCOMPARE(listFile.readAll(), listBytes);
    QVERIFY(patch.returned.endsWith(QStringLiteral(".bin")));
    QCOMPARE(QFileInfo(patch.returned).absolutePath(), QDir(folder.path()).absolutePath());
    QVERIFY(QFileInfo(patch.returned).size() > 0);
}

void TestSaveDialogs::overwriteAsks_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("replace");
    for (const char *typed : {"liste1", "a.b", "Quennic(127.0.0.5)"}) {
        QTest::addRow("%s, replaced", typed) << QString::fromLatin1(typed) << true;
        QTest::addRow("%s, kept", typed) << QString::fromLatin1(typed) << false;
    }
}

// The file the suffix names is the one asked about, dots in the typed name
// or not.
void TestSaveDialogs::overwriteAsks()
{
    QFETCH(QString, typed);
    QFETCH(bool, replace);
    const QString existing = typed + QStringLiteral(".xml");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile old(folder.filePath(existing));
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
    typist.name = typed;
    const QString path = SaveDialog::choose(nullptr, QStringLiteral("Projekt speichern"),
                                            folder.filePath(QStringLiteral("Projekt_1.xml")),
                                            QStringLiteral("XML File (*.xml)"),
                                            [&typist](QDialog &d) { return typist.run(d); });
    QCOMPARE(typist.fileDialogs, 1);
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().contains(existing), qPrintable(questions.first()));
    QCOMPARE(path, replace ? folder.filePath(existing) : QString());
}

QTEST_MAIN(TestSaveDialogs)
#include "test_savedialogs.moc"
