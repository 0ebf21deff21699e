// Configuration reports as PDF, from the save-list dialog and the
// single-device export, read back with poppler's tools.

#include "mainframeaccess.h"
#include "sim/fakeartnetlink.h"
#include "ui_mainframe.h"

#include "files/fileui.h"
#include "files/propertyfiles.h"
#include "model/devices/products.h"
#include "../core/devicefilehelpers.h"
#include "../core/testhome.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

using A = MainFrameAccess;
using namespace DeviceFileHelpers;

namespace {

// Stands in for the file dialogs, message boxes and clock, so that a test runs without a person.
// Each question gets the prepared answer, and what would have been shown is recorded for the test
// to compare.
class ScriptedFileUi : public FileUi
{
public:
    QString answer;
    QStringList filters;
    QStringList boxes;
    QStringList infos;
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &filter) override
    {
        filters << filter;
        return answer;
    }
    // The same answer serves as file name or as folder, so a test that writes separate reports
    // must set it to a directory.
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return answer; }
    // Only the title is kept here, while information() joins title and text with " | "; the
    // expected strings in the tests follow these two forms.
    void critical(QWidget *, const QString &title, const QString &) override { boxes << title; }
    void information(QWidget *, const QString &title, const QString &text) override { infos << title + " | " + text; }
    // A fixed time makes the printed stamp predictable: 04.03.2026 05:06 in German, 03/04/2026
    // 05:06 in English.
    QDateTime now() override { return QDateTime(QDate(2026, 3, 4), QTime(5, 6)); }
};

// Runs a program and returns its output. A failed start, a timeout after 30 seconds or a nonzero
// exit code all give an empty string, so a check that some text is absent means something only
// beside one that other text is present.
QString tool(const QString &name, const QStringList &args)
{
    QProcess p;
    p.start(name, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    // Compatibility form: the PDF's "fi" ligatures read as two letters.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// Call this before triggering the action: the modal dialog blocks the caller in its own event
// loop, and the zero timer fires inside that loop once the dialog is up.
void answerOptions(bool pdf, bool separate)
{
    QTimer::singleShot(0, [pdf, separate] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // A failing QVERIFY leaves only this lambda, not the test function that called
        // answerOptions().
        QVERIFY(dialog);
        auto *pdfRadio = dialog->findChild<QRadioButton *>(QStringLiteral("pdf_radio"));
        QVERIFY(pdfRadio->isEnabled());
        pdfRadio->setChecked(pdf);
        dialog->findChild<QRadioButton *>(QStringLiteral("separate_radio"))->setChecked(separate);
        dialog->findChild<QPushButton *>(QStringLiteral("ok_btn"))->click();
    });
}

} // namespace

class TestConfigReportPdf : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    // Qt Test runs the slots in the order declared here. This one expects report.pdf to be the
    // only file in the shared work folder, so tests that write there must come after it.
    void listReport();
    void unwritableFolder();
    void separateReports();
    void singleDeviceReport();
    void englishReport();

private:
    QTemporaryDir settingsDir;
    QTemporaryDir home; // the user's folders
    QTemporaryDir work;
    std::shared_ptr<ScriptedFileUi> script;

    void fill(MainFrame &frame)
    {
        QList<Device *> list;
        const QStringList classes = {"Quennic", "Dravin", "Brontel", "Caldrix", "Quennic"};
        // The third and fifth names are HTML markup. They must appear in the report letter by
        // letter instead of being interpreted.
        const QStringList names = {"nodeA", "dimB", "<b>x</b>", "railD", "<img src=\"file:///etc/hostname\">"};
        for (int i = 0; i < classes.size(); ++i) {
            Device *d = fresh(classes[i]);
            d->setIP(QStringLiteral("127.0.0.%1").arg(10 + i));
            d->setShortname(names[i]);
            d->setLocation(QStringLiteral("Saal%1").arg(i));
            list.append(d);
        }
        A::deviceList(frame).setList(list);
    }
};

void TestConfigReportPdf::initTestCase()
{
    QVERIFY(TestHome::use(home));
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTestReport"));
    // setPath affects only QSettings objects created afterwards, so this comes before the first
    // use. Where the native format ignores it, the organization name above still keeps clear()
    // away from other settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("poppler-utils missing");
}

void TestConfigReportPdf::init()
{
    // Removes the default_dir an earlier test stored; the new script below starts with empty
    // records.
    QSettings().clear();
    script = std::make_shared<ScriptedFileUi>();
}

void TestConfigReportPdf::listReport()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    fill(frame);
    script->answer = work.filePath(QStringLiteral("report.pdf"));
    answerOptions(true, false);
    A::ui(frame).actionsavelist->trigger();
    QCOMPARE(script->filters, QStringList{"PDF-Datei (*.pdf)"});
    QVERIFY(script->boxes.isEmpty());
    QCOMPARE(script->infos, QStringList{"Erfolgreich | PDF-Datei erfolgreich erstellt."});
    // Despite its name, the setting holds the full path of the file, not just its folder.
    QCOMPARE(QSettings().value("default_dir").toString(), script->answer);
    QFile pdf(script->answer);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    // No XML stays beside it.
    QCOMPARE(QDir(work.path()).entryList(QDir::Files), QStringList{"report.pdf"});

    const QString info = tool(QStringLiteral("pdfinfo"), {script->answer});
    // pdfinfo adds the paper name in brackets to the page size.
    QVERIFY2(info.contains(QStringLiteral("(A2)")), qPrintable(info));
    QString text = tool(QStringLiteral("pdftotext"), {script->answer, QStringLiteral("-")});
    // pdftotext breaks lines as the page layout does, so a wrapped title would not match without
    // joining the whitespace.
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    for (const QString &title : QStringList{"Konfiguration nodeA", "Konfiguration dimB", "Konfiguration <b>x</b>",
                                 "Konfiguration railD", "Konfiguration <img src=\"file:///etc/hostname\">"})
        QVERIFY2(text.contains(title), qPrintable(title));
    // One stamp for each of the five devices.
    QCOMPARE(text.count(QStringLiteral("04.03.2026 05:06")), 5);
    for (const QString &value : QStringList{"127.0.0.10", "Saal3", "Dimmer", "Puffer", "PatchDevices"})
        QVERIFY2(text.contains(value), qPrintable(value));
    // One page per device at least.
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // Without a match the capture is empty and toInt() gives 0, which fails here too.
    QVERIFY(pages.captured(1).toInt() >= 5);
}

void TestConfigReportPdf::unwritableFolder()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    fill(frame);
    // A known value beforehand shows that a failed export leaves the remembered path alone.
    QSettings().setValue("default_dir", QStringLiteral("/before"));
    // The parent folders do not exist, and the export is expected to fail rather than create them.
    script->answer = work.filePath(QStringLiteral("missing/dir/report.pdf"));
    answerOptions(true, false);
    A::ui(frame).actionsavelist->trigger();
    QCOMPARE(script->boxes, QStringList{"PDF-Datei konnte nicht erstellt werden."});
    QVERIFY(script->infos.isEmpty());
    QVERIFY(!QFile::exists(script->answer));
    QCOMPARE(QSettings().value("default_dir").toString(), QStringLiteral("/before"));
}

void TestConfigReportPdf::separateReports()
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    frame.setFileUi(script);
    fill(frame);
    // A folder of its own, so that the count below sees only this export's files.
    QTemporaryDir out;
    script->answer = out.path();
    answerOptions(true, true);
    A::ui(frame).actionsavelist->trigger();
    QVERIFY(script->boxes.isEmpty());
    const QStringList written = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    // The last name contains slashes, yet its report must also land directly in this folder, as
    // entryList does not descend.
    QCOMPARE(written.size(), 5);
    for (const QString &f : written)
        QVERIFY2(f.endsWith(QStringLiteral(".pdf")), qPrintable(f));
    const QString text = tool(QStringLiteral("pdftotext"), {QDir(out.path()).filePath(QStringLiteral("nodeA(127.0.0.10).pdf")), "-"});
    QVERIFY(text.contains(QStringLiteral("Konfiguration nodeA")));
    QVERIFY(!text.contains(QStringLiteral("dimB")));
}

// In English the report's headings are English.
void TestConfigReportPdf::englishReport()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/PlexivanceNova_eng_US.qm")));
    QCoreApplication::installTranslator(&english);
    // The guard also runs when a QVERIFY returns early, so no later test sees the English texts.
    // Declared after the translator, it is destroyed first.
    const auto back = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
    std::unique_ptr<Device> d(fresh(QStringLiteral("Caldrix")));
    d->setShortname(QStringLiteral("rail1"));
    d->setIP(QStringLiteral("127.0.0.45"));
    script->answer = work.filePath(QStringLiteral("english.pdf"));
    const PropertyFiles::ExportOutcome ok = PropertyFiles::exportDevice(nullptr, *script, d.get(), false, QString(), true);
    QVERIFY(ok.written);
    const QString text = tool(QStringLiteral("pdftotext"), {script->answer, "-"});
    QVERIFY2(text.contains(QStringLiteral("Configuration rail1")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Buffers")));
    QVERIFY(!text.contains(QStringLiteral("Konfiguration")));
    QVERIFY(!text.contains(QStringLiteral("Puffer")));
    // The date in English order: 4 March 2026.
    QVERIFY2(text.contains(QStringLiteral("03/04/2026 05:06")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("04.03.2026")));
}

void TestConfigReportPdf::singleDeviceReport()
{
    std::unique_ptr<Device> d(fresh(QStringLiteral("QuennicPSU")));
    d->setShortname(QStringLiteral("psu1"));
    d->setIP(QStringLiteral("127.0.0.44"));
    script->answer = work.filePath(QStringLiteral("single.pdf"));
    const PropertyFiles::ExportOutcome ok = PropertyFiles::exportDevice(nullptr, *script, d.get(), false, QString(), true);
    QVERIFY(ok.written);
    QVERIFY(script->boxes.isEmpty());
    // Success is reported through the returned outcome alone; the list export above shows a
    // message as well.
    QVERIFY(script->infos.isEmpty());
    QCOMPARE(script->filters, QStringList{"PDF-Datei (*.pdf)"});
    const QString text = tool(QStringLiteral("pdftotext"), {script->answer, "-"});
    QVERIFY(text.contains(QStringLiteral("Konfiguration psu1")));
    QVERIFY(text.contains(QStringLiteral("PSU")));
    QVERIFY(text.contains(QStringLiteral("04.03.2026 05:06")));

    // A path below a file cannot be written: the box, and the file stays.
    QFile keep(work.filePath(QStringLiteral("keep.pdf")));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("old");
    keep.close();
    // keep.pdf is a file, so it cannot act as a folder whatever rights the user has.
    script->answer = keep.fileName() + QStringLiteral("/inner.pdf");
    const PropertyFiles::ExportOutcome failed = PropertyFiles::exportDevice(nullptr, *script, d.get(), false, QString(), true);
    QVERIFY(!failed.written);
    QCOMPARE(script->boxes, QStringList{"PDF-Datei konnte nicht erstellt werden."});
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), QByteArray("old"));
}

// The test class is defined in this source file, so its moc output has to be included below.
QTEST_MAIN(TestConfigReportPdf)
#include "test_configreportpdf.moc"
