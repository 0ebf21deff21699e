// Saves that fail where no real test file system fails: the one file writer
// whose flush or sync fails (through its seam, as a disk that allocates late
// would), and the settings file that cannot be written. No sockets.

#include "core/devicefilehelpers.h"
#include "core/testfiles.h"
#include "core/testhome.h"
#include "gui/mainframeaccess.h"
#include "gui/scriptedfiles.h"
#include "gui/modaldriver.h"
#include "ui_mainframe.h"
#include "ui_programconfig.h"

#include "app/programconfig.h"
#include "files/core/wholefile.h"
#include "files/fileui.h"
#include "sim/fakeartnetlink.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cstring>

using A = MainFrameAccess;
using Step = WholeFile::FailingStep::Step;

namespace {

using TestFiles::readFile;
using TestFiles::writeFile;

const QByteArray OldContent("the file that was there");

QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

using ScriptedFiles::logLines;
using ScriptedFileUi = ScriptedFiles::Ui;

} // namespace

Q_DECLARE_METATYPE(Step)

class TestSaveFailures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void failingCommit_data();
    void failingCommit();
    void listSaveWithFailingCommit_data();
    void listSaveWithFailingCommit();
    void settingsNotSaved_data();
    void settingsNotSaved();

private:
    QTemporaryDir home;
    QTemporaryDir settingsDir;
    QTemporaryDir work;
};

void TestSaveFailures::initTestCase()
{
    QVERIFY(TestHome::use(home));
    QVERIFY(settingsDir.isValid());
    QVERIFY(work.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_savefailures"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

void TestSaveFailures::init()
{
    QDir(work.path()).removeRecursively();
    QVERIFY(QDir().mkpath(work.path()));
}

namespace {

void stepRows()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("code");
    QTest::newRow("flush, disk full") << Step::Flush << ENOSPC;
    QTest::newRow("flush, I/O error") << Step::Flush << EIO;
    QTest::newRow("sync, disk full") << Step::Sync << ENOSPC;
    QTest::newRow("sync, I/O error") << Step::Sync << EIO;
    QTest::newRow("sync, quota") << Step::Sync << EDQUOT;
}

} // namespace

void TestSaveFailures::failingCommit_data()
{
    stepRows();
}

// The writer itself: the failure is its reason and number, the file that
// was there stays, no temporary file is left; without the seam the same
// write replaces the file.
void TestSaveFailures::failingCommit()
{
    QFETCH(Step, step);
    QFETCH(int, code);
    const QString path = work.filePath(QStringLiteral("target.bin"));
    QVERIFY(writeFile(path, OldContent));
    {
        WholeFile::FailingStep failing(step, code);
        WholeFile file(path);
        QVERIFY(file.open());
        QVERIFY(file.write(QByteArray(5000, 'n')));
        QVERIFY(!file.commit());
        QCOMPARE(file.errorText(), systemText(code));
        QCOMPARE(file.errorCode(), code);
        // Gone at once, not only when the object is.
        QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("target.bin")});
    }
    QCOMPARE(readFile(path), OldContent);
    const WholeFiles::Outcome after = WholeFiles::write(path, QByteArray(5000, 'n'));
    QVERIFY2(after.ok, qPrintable(after.errorText));
    QCOMPARE(readFile(path), QByteArray(5000, 'n'));
}

void TestSaveFailures::listSaveWithFailingCommit_data()
{
    stepRows();
}

// The device list saved from the window while the commit fails: the box
// and the log line name the path and the system's reason, the old list
// stays and nothing is left beside it.
void TestSaveFailures::listSaveWithFailingCommit()
{
    QFETCH(Step, step);
    QFETCH(int, code);
    const QString path = work.filePath(QStringLiteral("list.xml"));
    QVERIFY(writeFile(path, OldContent));
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    auto files = std::make_shared<ScriptedFileUi>();
    frame.setFileUi(files);
    QList<Device *> devices;
    for (const auto &[cls, name] : {std::pair{"Solvane", "alpha"}, std::pair{"Ostavi", "beta"}}) {
        Device *d = DeviceFileHelpers::marked(QLatin1String(cls));
        d->setIP(QStringLiteral("127.0.0.%1").arg(10 + devices.size()));
        d->setShortname(QLatin1String(name));
        devices.append(d);
    }
    A::deviceList(frame).setList(devices);
    files->answer = path;
    const qsizetype before = logLines(frame).size();
    {
        WholeFile::FailingStep failing(step, code);
        ModalDriver<QDialog> options(
            [](QDialog *dialog) { dialog->findChild<QPushButton *>(QStringLiteral("ok_btn"))->click(); });
        A::ui(frame).actionsavelist->trigger();
        QVERIFY(options.ran);
    }
    const QString line = QStringLiteral("Geräteliste (XML) nicht gespeichert: %1 (%2)")
                             .arg(QDir::toNativeSeparators(path), systemText(code));
    QCOMPARE(files->boxes, QStringList{QStringLiteral("Datei konnte nicht gespeichert werden. | ") + line});
    QCOMPARE(logLines(frame).mid(before), QStringList{line});
    QCOMPARE(readFile(path), OldContent);
    QCOMPARE(QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("list.xml")});
}

void TestSaveFailures::settingsNotSaved_data()
{
    QTest::addColumn<bool>("writable");
    QTest::newRow("settings file writable") << true;
    QTest::newRow("a folder where the settings file goes") << false;
}

// "Übernehmen" in the program settings: a settings file that cannot be
// written is said once, in the log and one box, naming the file; one that
// can is said nothing of and holds the choice.
void TestSaveFailures::settingsNotSaved()
{
    QFETCH(bool, writable);
    const QString settingsFile = QSettings().fileName();
    QDir(settingsFile).removeRecursively();
    QFile::remove(settingsFile);
    if (!writable)
        QVERIFY(QDir().mkpath(settingsFile));
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    auto files = std::make_shared<ScriptedFileUi>();
    frame.setFileUi(files);
    const qsizetype before = logLines(frame).size();
    ModalDriver<ProgramConfig> config([](ProgramConfig *dialog) {
        dialog->form()->showDevcount_check->setChecked(true);
        dialog->form()->buttonBox->button(QDialogButtonBox::Ok)->click();
    });
    A::ui(frame).actionprogramconfig->trigger();
    QVERIFY(config.ran);
    const QStringList logged = logLines(frame).mid(before);
    if (writable) {
        QVERIFY2(files->boxes.isEmpty(), qPrintable(files->boxes.join('\n')));
        QVERIFY2(logged.filter(QStringLiteral("Einstellungen")).isEmpty(), qPrintable(logged.join('\n')));
        QSettings stored(settingsFile, QSettings::NativeFormat);
        QCOMPARE(stored.value(QStringLiteral("showDevcount")).toBool(), true);
        return;
    }
    const QString line = QStringLiteral("Einstellungen nicht gespeichert: %1 (die Datei konnte nicht geschrieben werden)")
                             .arg(QDir::toNativeSeparators(settingsFile));
    QCOMPARE(files->boxes, QStringList{QStringLiteral("Einstellungen nicht gespeichert | ") + line});
    QCOMPARE(logged.filter(QStringLiteral("Einstellungen")), QStringList{line});
    QDir(settingsFile).removeRecursively();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSaveFailures tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "test_savefailures.moc"
