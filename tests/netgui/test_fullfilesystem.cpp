// Every file the program saves, aimed at file systems that cannot take it:
// a small tmpfs filled up, a read-only one, and, for the saves of several
// files, one with room for a single small file. The test mounts them in a
// mount namespace of its own before the application starts (it needs root;
// without it the test is skipped, saying so). Each save goes through the
// program's own controls (the main window's list save and comparison, the
// property dialog's XML page, the patch editor, the TFTP and the FTP cue
// dialogs against servers the test starts on 127.0.0.1): the file that was
// there stays as it was, no partial or temporary file is left, the box and
// the log line name the path and the system's reason, and nothing claims a
// success. A transfer that failed so leaves its dialog working: the next
// one in the same dialog, into a folder with room, gets every byte. Binds
// no UDP 6454.

#include "core/testfiles.h"
#include "gui/mainframeaccess.h"
#include "gui/modaldriver.h"
#include "gui/patchtesthooks.h"
#include "ui_mainframe.h"

#include "core/devicefilehelpers.h"
#include "core/testhome.h"
#include "dialogs/core/patchfile.h"
#include "dialogs/core/patchtable.h"
#include "dialogs/patching.h"
#include "files/compareview.h"
#include "files/core/filelog.h"
#include "files/fileui.h"
#include "firmware/core/cueaccess.h"
#include "firmware/core/tftppacket.h"
#include "firmware/cues.h"
#include "firmware/tftpclient.h"
#include "model/devices/products.h"
#include "monitor/core/devicerow.h"
#include "monitor/devicetree.h"
#include "property/propertyconfiguration.h"
#include "sim/fakeartnetlink.h"
#include "sim/simtftpserver.h"
#include "sim/testservers.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QUdpSocket>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

using A = MainFrameAccess;

namespace {

// The file systems, mounted before the application starts.
struct FileSystems
{
    QString base;     // holds the mount points
    QString full;     // filled up before each save
    QString readOnly; // mounted read-only
    QString oneFile;  // room for one small file
    // Why they could not be mounted; empty once they are.
    QString failure;
    // Mounting needs root: a run by anyone else is skipped, a root run that
    // cannot mount fails.
    bool root = false;
};
FileSystems fileSystems;

QString systemText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

constexpr char TmpfsOptions[] = "size=64k,mode=0755";

// A mount namespace of its own, so the mounts are the test's alone and
// vanish with it; then three small tmpfs.
void mountFileSystems()
{
    fileSystems.root = geteuid() == 0;
    if (!fileSystems.root) {
        fileSystems.failure = QStringLiteral("not run as root: mounting a file system needs root");
        return;
    }
    if (::unshare(CLONE_NEWNS) != 0) {
        fileSystems.failure = QStringLiteral("unshare(CLONE_NEWNS): ") + systemText(errno);
        return;
    }
    // Nothing mounted here may show in the namespace the test came from.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        fileSystems.failure = QStringLiteral("making / private: ") + systemText(errno);
        return;
    }
    QByteArray base = QDir::tempPath().toLocal8Bit() + "/lv-fullfs-XXXXXX";
    if (!::mkdtemp(base.data())) {
        fileSystems.failure = QStringLiteral("mkdtemp: ") + systemText(errno);
        return;
    }
    fileSystems.base = QString::fromLocal8Bit(base);
    for (QString *dir : {&fileSystems.full, &fileSystems.readOnly, &fileSystems.oneFile}) {
        const QString name = dir == &fileSystems.full ? QStringLiteral("full")
                             : dir == &fileSystems.readOnly ? QStringLiteral("readonly")
                                                             : QStringLiteral("onefile");
        *dir = fileSystems.base + QLatin1Char('/') + name;
        if (!QDir().mkdir(*dir)
            || ::mount("lvtest", dir->toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV, TmpfsOptions) != 0) {
            fileSystems.failure = QStringLiteral("mounting a tmpfs on %1: %2").arg(*dir, systemText(errno));
            return;
        }
    }
}

void unmountFileSystems()
{
    for (const QString &dir : {fileSystems.full, fileSystems.readOnly, fileSystems.oneFile}) {
        if (!dir.isEmpty()) {
            ::umount2(dir.toLocal8Bit().constData(), MNT_DETACH);
            QDir().rmdir(dir);
        }
    }
    if (!fileSystems.base.isEmpty())
        QDir().rmdir(fileSystems.base);
}

bool remount(const QString &dir, bool readOnly)
{
    const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
    return ::mount("lvtest", dir.toLocal8Bit().constData(), "tmpfs", flags, TmpfsOptions) == 0;
}

enum class Space { Full, ReadOnly, OneFile };
enum class Writer { ListXml, ListPdf, SeparateXml, DeviceXml, DevicePdf, CompareCsv, PatchFile, TftpCues, FtpCues };

QString folderOf(Space space)
{
    switch (space) {
    case Space::Full: return fileSystems.full;
    case Space::ReadOnly: return fileSystems.readOnly;
    case Space::OneFile: return fileSystems.oneFile;
    }
    return {};
}

const QByteArray OldContent("the file that was there");
constexpr char Filler[] = "filler";
constexpr int Page = 4096;

using TestFiles::readFile;
using TestFiles::writeFile;

// The file system of `space` holding exactly `old` (each with the old
// content), then filled, made read-only, or filled but for `room` bytes
// (whole pages).
bool prepare(Space space, const QStringList &old, qsizetype room)
{
    const QString dir = folderOf(space);
    if (!remount(dir, false))
        return false;
    QDir d(dir);
    for (const QString &entry : d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!QFile::remove(d.filePath(entry)))
            return false;
    }
    for (const QString &name : old) {
        if (!writeFile(d.filePath(name), OldContent))
            return false;
    }
    if (space == Space::ReadOnly)
        return remount(dir, true);
    // Pages kept back, freed after the filling for the one file.
    const QString reserve = d.filePath(QStringLiteral("reserve"));
    const qsizetype pages = (room + Page - 1) / Page;
    if (space == Space::OneFile && !writeFile(reserve, QByteArray(pages * Page, 'r')))
        return false;
    QFile filler(d.filePath(QLatin1String(Filler)));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(Page, 'f');
    while (filler.write(page) == page.size()) {
    }
    filler.close();
    // Full: not one more byte goes in.
    QFile probe(d.filePath(QStringLiteral("probe")));
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || probe.write("x", 1) == 1)
        return false;
    probe.close();
    probe.remove();
    return space != Space::OneFile || QFile::remove(reserve);
}

// What the folder holds besides the filler.
QStringList entriesOf(Space space)
{
    QStringList out = QDir(folderOf(space)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    out.removeAll(QLatin1String(Filler));
    return out;
}

// Answers the file dialogs with one path and records the boxes.
class ScriptedFileUi : public FileUi
{
public:
    QString answer;
    QStringList boxes;
    QStringList notes;
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return answer; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return answer; }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return answer; }
    void critical(QWidget *, const QString &title, const QString &text) override
    {
        boxes << title + QStringLiteral(" | ") + text;
    }
    void information(QWidget *, const QString &title, const QString &text) override
    {
        notes << title + QStringLiteral(" | ") + text;
    }
    // Files of the same names are there to be kept: replacing them is
    // what is tried.
    bool question(QWidget *, const QString &, const QString &) override { return true; }
};

QStringList logLines(MainFrame &frame)
{
    QStringList out;
    static const QRegularExpression stamp(QStringLiteral("^.*?\\d\\d:\\d\\d:\\d\\d\\) "));
    const QStringList lines = A::ui(frame).Log_textfield->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString line : lines)
        out << line.remove(stamp);
    return out;
}

// Words that claim a file was written: none may be said of a file that was
// not.
bool claimsSuccess(const QString &text)
{
    static const QRegularExpression claim(
        QStringLiteral("[Ee]rfolgreich|(?<!nicht) gespeichert:|(?<!nicht) empfangen[.!]|(?<!nicht) gesichert\\.|^Gesichert:"),
        QRegularExpression::MultilineOption);
    return claim.match(text).hasMatch();
}

// The cue files the servers hold: small enough that one fits a page.
QByteArray cueBytes(int size, int seed)
{
    QByteArray b(size, '\0');
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 7 + seed) % 256);
    return b;
}

const QString Password = QStringLiteral("lv-test-secret");

// Bytes waiting unread on the UDP socket bound to `port`, from the
// system's table; -1 when no such socket is listed.
qint64 queuedBytes(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/udp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray local = ':' + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // sl, local address, remote address, state, tx_queue:rx_queue
        if (fields.size() < 5 || !fields.at(1).endsWith(local))
            continue;
        const QList<QByteArray> queues = fields.at(4).split(':');
        if (queues.size() == 2)
            return queues.at(1).toLongLong(nullptr, 16);
    }
    return -1;
}

enum class Failing { TftpGet, TftpPut, FtpSave };

} // namespace

Q_DECLARE_METATYPE(Space)
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(Failing)

class TestFullFileSystem : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWriter_data();
    void everyWriter();
    void nextTransferAfterFailure_data();
    void nextTransferAfterFailure();

private:
    // What a save showed: boxes ("title | text"), log lines, and the other
    // texts a dialog showed after it (status line, progress text).
    struct Shown
    {
        QStringList boxes;
        QStringList log;
        QStringList other;
    };
    Shown save(Writer writer, const QString &target);
    Shown saveFromWindow(Writer writer, const QString &target);
    Shown savePatchFile(const QString &target);
    Shown getCuesByTftp(const QString &folder);
    Shown saveCuesByFtp(const QString &folder);

    QTemporaryDir settingsDir;
    QTemporaryDir home;
    QTemporaryDir work;
};

void TestFullFileSystem::initTestCase()
{
    if (!fileSystems.failure.isEmpty()) {
        // A root run that cannot mount is a failure: the suite must not
        // pass without these saves.
        if (fileSystems.root)
            QFAIL(qPrintable(QStringLiteral("the test's file systems could not be mounted: ") + fileSystems.failure));
        QSKIP(qPrintable(QStringLiteral("no file systems to fill: ") + fileSystems.failure));
    }
    QVERIFY(settingsDir.isValid());
    QVERIFY(TestHome::use(home));
    QCoreApplication::setOrganizationName(QStringLiteral("LumivarkTest"));
    QCoreApplication::setApplicationName(QStringLiteral("test_fullfilesystem"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
}

void TestFullFileSystem::cleanupTestCase()
{
    unmountFileSystems();
}

void TestFullFileSystem::everyWriter_data()
{
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<Space>("space");
    const std::pair<Writer, const char *> writers[] = {
        {Writer::ListXml, "device list (XML)"},
        {Writer::ListPdf, "device list report (PDF)"},
        {Writer::SeparateXml, "one file per device"},
        {Writer::DeviceXml, "device file from the property dialog"},
        {Writer::DevicePdf, "device report from the property dialog"},
        {Writer::CompareCsv, "comparison table (CSV)"},
        {Writer::PatchFile, "patch file"},
        {Writer::TftpCues, "cue files by TFTP"},
        {Writer::FtpCues, "cue files by FTP"},
    };
    for (const auto &[writer, name] : writers) {
        QTest::addRow("%s, full", name) << writer << Space::Full;
        QTest::addRow("%s, read-only", name) << writer << Space::ReadOnly;
    }
    // The saves of several files: the first is written, the next is not.
    QTest::addRow("one file per device, room for one") << Writer::SeparateXml << Space::OneFile;
    QTest::addRow("cue files by TFTP, room for one") << Writer::TftpCues << Space::OneFile;
    QTest::addRow("cue files by FTP, room for one") << Writer::FtpCues << Space::OneFile;
}

TestFullFileSystem::Shown TestFullFileSystem::save(Writer writer, const QString &target)
{
    switch (writer) {
    case Writer::PatchFile: return savePatchFile(target);
    case Writer::TftpCues: return getCuesByTftp(target);
    case Writer::FtpCues: return saveCuesByFtp(target);
    default: return saveFromWindow(writer, target);
    }
}

// The two devices every window save writes ("alpha", "beta"), new objects
// owned by the caller.
QList<Device *> twoDevices()
{
    QList<Device *> list;
    for (const auto &[cls, name] : {std::pair{"Solvane", "alpha"}, std::pair{"Ostavi", "beta"}}) {
        Device *d = DeviceFileHelpers::marked(QLatin1String(cls));
        d->setIP(QStringLiteral("127.0.0.%1").arg(10 + list.size()));
        d->setShortname(QLatin1String(name));
        list.append(d);
    }
    return list;
}

TestFullFileSystem::Shown TestFullFileSystem::saveFromWindow(Writer writer, const QString &target)
{
    FakeArtNetLink link;
    MainFrame frame(link, nullptr);
    auto files = std::make_shared<ScriptedFileUi>();
    frame.setFileUi(files);
    const QList<Device *> list = twoDevices();
    A::deviceList(frame).setList(list);
    files->answer = target;
    const int before = int(logLines(frame).size());
    switch (writer) {
    case Writer::ListXml:
    case Writer::ListPdf:
    case Writer::SeparateXml: {
        bool options = false;
        QTimer::singleShot(0, [writer, &options] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            options = true;
            if (writer == Writer::ListPdf)
                dialog->findChild<QRadioButton *>(QStringLiteral("pdf_radio"))->setChecked(true);
            if (writer == Writer::SeparateXml)
                dialog->findChild<QRadioButton *>(QStringLiteral("separate_radio"))->setChecked(true);
            dialog->findChild<QPushButton *>(QStringLiteral("ok_btn"))->click();
        });
        A::ui(frame).actionsavelist->trigger();
        [&options] { QVERIFY(options); }();
        break;
    }
    case Writer::DeviceXml:
    case Writer::DevicePdf: {
        DeviceRow row;
        {
            auto locked = A::deviceList(frame).lock();
            row = DeviceRow::of(locked, *list.first());
        }
        A::ui(frame).Device_tree->setCurrentItem(DeviceTree::of(A::ui(frame).Device_tree)->addItem(row, false));
        bool ran = false;
        A::propertyDialogRunner(frame) = [&](PropertyConfiguration &dialog) {
            ran = true;
            dialog.setFileUi(files);
            dialog.findChild<QComboBox *>(QStringLiteral("Dataformat_cb"))
                ->setCurrentIndex(writer == Writer::DevicePdf ? 1 : 0);
            dialog.findChild<QPushButton *>(QStringLiteral("Savexml_btn"))->click();
            return int(QDialog::Rejected);
        };
        A::ui(frame).Properties_btn->click();
        [&ran] { QVERIFY(ran); }();
        break;
    }
    case Writer::CompareCsv: {
        ModalDriver<CompareView> compare(
            [](CompareView *d) { d->findChild<QPushButton *>(QStringLiteral("export_btn"))->click(); });
        A::ui(frame).actioncompareview->trigger();
        [&compare] { QVERIFY(compare.ran); }();
        break;
    }
    default: break;
    }
    return {files->boxes + files->notes, logLines(frame).mid(before), {}};
}

// A table loaded from a file into the editor of a device it may not
// contact, then saved.
TestFullFileSystem::Shown TestFullFileSystem::savePatchFile(const QString &target)
{
    FakeArtNetLink link;
    QuennicRM rm;
    rm.setIP(QStringLiteral("Added Device1"));
    QByteArray table(PatchTables::TableBytes, '\0');
    for (int i = 0; i < table.size(); ++i)
        table[i] = char(i % 7);
    const QString source = work.filePath(QStringLiteral("port1.bin"));
    [&] { QVERIFY(writeFile(source, PatchFile::save({table}))); }();
    Patching d(&rm, 1, 3, nullptr, nullptr, PatchLink(link));
    PatchTestHooks t;
    d.setHooks(t.hooks());
    QStringList logged;
    QObject::connect(&d, &Patching::logLine, &d, [&logged](const QString &line) { logged << line; });
    t.answer = QStringLiteral("Fortfahren");
    t.openPath = source;
    QMetaObject::invokeMethod(&d, "on_load_btn_clicked");
    const qsizetype loaded = t.boxes.size();
    t.savePath = target;
    QMetaObject::invokeMethod(&d, "on_save_btn_clicked");
    QStringList boxes;
    for (qsizetype i = loaded; i < t.boxes.size(); ++i)
        boxes << t.boxes.at(i).title + QStringLiteral(" | ") + t.boxes.at(i).text;
    return {boxes, logged, {}};
}

// The TFTP dialog's walk over a server with cue0.bin to cue2.bin.
TestFullFileSystem::Shown TestFullFileSystem::getCuesByTftp(const QString &folder)
{
    SimTftpServer server;
    [&] { QVERIFY(server.start()); }();
    for (int cue = 0; cue < 3; ++cue)
        server.files.insert(QStringLiteral("cue%1.bin").arg(cue), cueBytes(600 + cue, cue));
    TFTPCLIENT d(nullptr, QStringLiteral("127.0.0.1"), 0);
    d.transfer().setRetransmission(300, 3);
    Shown shown;
    d.setPrompts({[](QWidget *, const QString &, const QString &) { return QString(); },
                  [](QWidget *, const QString &, const QString &, const QString &) { return QString(); },
                  [&shown](QWidget *, const QString &title, const QString &text) {
                      shown.boxes << title + QStringLiteral(" | ") + text;
                  }});
    QObject::connect(&d, &TFTPCLIENT::logLine, &d, [&shown](const QString &line) { shown.log << line; });
    d.findChild<QLineEdit *>(QStringLiteral("lineEdit_port"))->setText(QString::number(server.port()));
    d.findChild<QLineEdit *>(QStringLiteral("lineEdit_path"))->setText(folder);
    QMetaObject::invokeMethod(&d, "on_lineEdit_path_editingFinished");
    d.findChild<QPushButton *>(QStringLiteral("pushButton_Start"))->click();
    // The walk ends at a box or, having asked for every cue, at its summary.
    auto *info = d.findChild<QLabel *>(QStringLiteral("label_Info"));
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(!shown.boxes.isEmpty() || info->text().endsWith(QLatin1String("Cue-Dateien empfangen.")),
                                 60000);
    }();
    shown.other << info->text() << d.findChild<QProgressBar *>(QStringLiteral("progressBar"))->format();
    return shown;
}

// The FTP dialog's save of cue0.bin, cue1.bin and cue2.bin.
TestFullFileSystem::Shown TestFullFileSystem::saveCuesByFtp(const QString &folder)
{
    QTemporaryDir root;
    QSettings().setValue(QStringLiteral("cues_ftp_password"), Password);
    QDir(root.path()).mkpath(QStringLiteral("cf/runtime/cues"));
    for (int cue = 0; cue < 3; ++cue)
        [&] {
            QVERIFY(writeFile(root.filePath(QStringLiteral("cf/runtime/cue%1.bin").arg(cue)), cueBytes(600 + cue, cue)));
        }();
    FtpTestServer server;
    [&] { QVERIFY(server.start(root.path(), CueAccess::ftpUser(), Password)); }();
    Cues d(QStringLiteral("127.0.0.1"), nullptr, server.port());
    Shown shown;
    Cues::Prompts p;
    p.existingDirectory = [folder](QWidget *, const QString &, const QString &) { return folder; };
    // Files of the same names are there to be kept: replacing them is
    // what is tried.
    p.question = [](const QString &, const QString &) { return true; };
    p.critical = [&shown](QWidget *, const QString &title, const QString &text) {
        shown.boxes << title + QStringLiteral(" | ") + text;
    };
    d.setPrompts(p);
    QObject::connect(&d, &Cues::logLine, &d, [&shown](const QString &line) { shown.log << line; });
    d.findChild<QPushButton *>(QStringLiteral("Connect_btn"))->click();
    auto *tree = d.findChild<QTreeWidget *>(QStringLiteral("filetree"));
    for (int cue = 0; cue < 3; ++cue) {
        const QList<QTreeWidgetItem *> items =
            tree->findItems(QStringLiteral("cue%1.bin").arg(cue), Qt::MatchExactly | Qt::MatchRecursive);
        [&] { QCOMPARE(items.size(), 1); }();
        if (!items.isEmpty())
            items.first()->setSelected(true);
    }
    d.findChild<QPushButton *>(QStringLiteral("Save_btn"))->click();
    return shown;
}

// Each writer against a full, a read-only and (saves of several files) a
// file system with room for one file: the old file stays, no partial or
// temporary file is left, the box and the log line name the path and the
// system's reason in the same words, and nothing claims a success for a
// file not written.
void TestFullFileSystem::everyWriter()
{
    QFETCH(Writer, writer);
    QFETCH(Space, space);
    QSettings().clear();
    const QString dir = folderOf(space);
    const int reasonCode = space == Space::ReadOnly ? EROFS : ENOSPC;
    const QString reason = systemText(reasonCode);
    const bool one = space == Space::OneFile;

    // The file each save replaces, there before it with the old content.
    QString name;
    switch (writer) {
    case Writer::ListXml: name = QStringLiteral("list.xml"); break;
    case Writer::ListPdf: name = QStringLiteral("list.pdf"); break;
    // The second device's file: the one that fails where the first fits.
    case Writer::SeparateXml: name = QStringLiteral("beta(127.0.0.11).xml"); break;
    case Writer::DeviceXml: name = QStringLiteral("device.xml"); break;
    case Writer::DevicePdf: name = QStringLiteral("device.pdf"); break;
    case Writer::CompareCsv: name = QStringLiteral("table.csv"); break;
    case Writer::PatchFile: name = QStringLiteral("port1.bin"); break;
    case Writer::TftpCues:
    case Writer::FtpCues: name = one ? QStringLiteral("cue1.bin") : QStringLiteral("cue0.bin"); break;
    }
    // Room for the first of several files: the cues are 600 bytes, the
    // first device's file as the writer makes it.
    qsizetype room = 600;
    if (writer == Writer::SeparateXml) {
        const QList<Device *> devices = twoDevices();
        room = DeviceFileHelpers::singleFile(devices.first()).size();
        QVERIFY(room <= DeviceFileHelpers::singleFile(devices.last()).size());
        qDeleteAll(devices);
    }
    QVERIFY(prepare(space, {name}, room));
    const QString path = dir + QLatin1Char('/') + name;
    const bool batch = writer == Writer::SeparateXml || writer == Writer::TftpCues || writer == Writer::FtpCues;
    const QString target = batch ? dir : path;

    const Shown shown = save(writer, target);
    if (QTest::currentTestFailed())
        return;

    // The words the program must have said.
    const QString device = QStringLiteral("alpha 127.0.0.10");
    const QString notSaved = QStringLiteral(" nicht gespeichert: %1 (%2)").arg(path, reason);
    const QString saveFailed = QStringLiteral("Datei konnte nicht gespeichert werden.");
    const QString pdfFailed = QStringLiteral("PDF-Datei konnte nicht erstellt werden.");
    QString title;
    QStringList lines; // the box's lines
    QStringList log;
    QStringList written; // files the save did write (room for one)
    switch (writer) {
    case Writer::ListXml:
        title = saveFailed;
        lines << QStringLiteral("Geräteliste (XML)") + notSaved;
        break;
    case Writer::ListPdf:
        title = pdfFailed;
        lines << QStringLiteral("Bericht der Geräteliste (PDF)") + notSaved;
        break;
    case Writer::SeparateXml: {
        title = saveFailed;
        const QString first = dir + QStringLiteral("/alpha(127.0.0.10).xml");
        if (one) {
            written << QStringLiteral("alpha(127.0.0.10).xml");
            log << device + QStringLiteral(": Gerätedatei (XML) gespeichert: ") + first;
        } else {
            // The first device's file had no room either: each is named.
            lines << device + QStringLiteral(": Gerätedatei (XML) nicht gespeichert: %1 (%2)").arg(first, reason);
        }
        lines << QStringLiteral("beta 127.0.0.11: Gerätedatei (XML)") + notSaved;
        break;
    }
    case Writer::DeviceXml:
        title = saveFailed;
        lines << device + QStringLiteral(": Gerätedatei (XML)") + notSaved;
        break;
    case Writer::DevicePdf:
        title = pdfFailed;
        lines << device + QStringLiteral(": Gerätebericht (PDF)") + notSaved;
        break;
    case Writer::CompareCsv:
        title = saveFailed;
        lines << QStringLiteral("Vergleichstabelle (CSV)") + notSaved;
        break;
    case Writer::PatchFile:
        title = saveFailed;
        lines << QStringLiteral("Patchliste (BIN)") + notSaved;
        break;
    case Writer::TftpCues:
    case Writer::FtpCues: {
        const bool tftp = writer == Writer::TftpCues;
        title = QStringLiteral("Dateifehler");
        lines << QStringLiteral("%1 von 127.0.0.1 wurde nicht %2.").arg(name, tftp ? "empfangen" : "gesichert");
        // A read-only file system refuses the file at once, a full one its
        // first bytes.
        lines << (space == Space::ReadOnly
                      ? QStringLiteral("Die Datei %1 konnte nicht zum Schreiben geöffnet werden: %2").arg(path, reason)
                      : QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2").arg(path, reason));
        if (one) {
            written << QStringLiteral("cue0.bin");
            lines << (tftp ? QStringLiteral("Empfangen und gespeichert: cue0.bin.") : QStringLiteral("Gesichert: cue0.bin."));
        }
        if (tftp)
            lines << QStringLiteral("Nicht abgerufen: %1 bis cue31.bin.").arg(one ? "cue2.bin" : "cue1.bin");
        else
            lines << (one ? QStringLiteral("Nicht gesichert: cue2.bin.") : QStringLiteral("Nicht gesichert: cue1.bin, cue2.bin."));
        break;
    }
    }
    const bool cues = writer == Writer::TftpCues || writer == Writer::FtpCues;
    if (cues)
        log << (writer == Writer::TftpCues ? QStringLiteral("TFTP: ") : QStringLiteral("FTP: ")) + lines.join(QLatin1Char(' '));
    else
        log << lines;

    QCOMPARE(shown.boxes, QStringList{title + QStringLiteral(" | ") + lines.join(QLatin1Char('\n'))});
    QCOMPARE(shown.log, log);
    // No word claims the file that failed was written.
    if (!one) {
        for (const QString &text : shown.boxes + shown.log + shown.other)
            QVERIFY2(!claimsSuccess(text), qPrintable(text));
    }
    for (const QString &text : shown.other)
        QVERIFY2(!text.contains(QLatin1String("Cue-Dateien empfangen")) && text != QLatin1String("Datei empfangen!"),
                 qPrintable(text));
    // The old file as it was, no partial or temporary file beside it.
    QCOMPARE(readFile(path), OldContent);
    QStringList expected = written;
    expected << name;
    expected.sort();
    QCOMPARE(entriesOf(space), expected);
    for (const QString &file : written)
        QVERIFY2(readFile(dir + QLatin1Char('/') + file).size() > 0, qPrintable(file));
}

void TestFullFileSystem::nextTransferAfterFailure_data()
{
    QTest::addColumn<Failing>("transfer");
    QTest::newRow("TFTP get into a full disk") << Failing::TftpGet;
    QTest::newRow("TFTP put to a full device") << Failing::TftpPut;
    QTest::newRow("FTP save into a full disk") << Failing::FtpSave;
}

// A transfer that fails, then the next one in the same dialog: the first
// ends with its box (a TFTP device whose DATA could not be written is told
// with ERROR 3 and stops sending), a datagram that comes while the box is
// open is read, not left on the socket, and the second transfer, into a
// folder with room or to a device with room, arrives byte for byte.
void TestFullFileSystem::nextTransferAfterFailure()
{
    QFETCH(Failing, transfer);
    QSettings().clear();
    QVERIFY(prepare(Space::Full, {}, 0));
    const QString room = work.filePath(QStringLiteral("room"));
    QDir(room).removeRecursively();
    QVERIFY(QDir().mkpath(room));
    QStringList boxes;
    QStringList logged;

    if (transfer == Failing::FtpSave) {
        QTemporaryDir root;
        QSettings().setValue(QStringLiteral("cues_ftp_password"), Password);
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("cf/runtime")));
        for (int cue = 0; cue < 2; ++cue)
            QVERIFY(writeFile(root.filePath(QStringLiteral("cf/runtime/cue%1.bin").arg(cue)), cueBytes(600 + cue, cue)));
        FtpTestServer server;
        QVERIFY(server.start(root.path(), CueAccess::ftpUser(), Password));
        Cues d(QStringLiteral("127.0.0.1"), nullptr, server.port());
        QString folder = fileSystems.full;
        Cues::Prompts p;
        p.existingDirectory = [&folder](QWidget *, const QString &, const QString &) { return folder; };
        p.question = [](const QString &, const QString &) { return true; };
        p.critical = [&boxes](QWidget *, const QString &title, const QString &text) {
            boxes << title + QStringLiteral(" | ") + text;
        };
        d.setPrompts(p);
        d.findChild<QPushButton *>(QStringLiteral("Connect_btn"))->click();
        QVERIFY(d.isConnected());
        auto *tree = d.findChild<QTreeWidget *>(QStringLiteral("filetree"));
        const auto selectBoth = [tree] {
            tree->clearSelection();
            for (int cue = 0; cue < 2; ++cue) {
                const QList<QTreeWidgetItem *> items =
                    tree->findItems(QStringLiteral("cue%1.bin").arg(cue), Qt::MatchExactly | Qt::MatchRecursive);
                if (items.size() == 1)
                    items.first()->setSelected(true);
            }
            return tree->selectedItems().size() == 2;
        };
        QVERIFY(selectBoth());
        d.findChild<QPushButton *>(QStringLiteral("Save_btn"))->click();
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().startsWith(QStringLiteral("Dateifehler | cue0.bin von 127.0.0.1 wurde nicht gesichert.")),
                 qPrintable(boxes.first()));
        QCOMPARE(entriesOf(Space::Full), QStringList());
        // The session goes on: the next save asks the same device.
        QVERIFY(d.isConnected());
        folder = room;
        QVERIFY(selectBoth());
        QVERIFY(d.findChild<QPushButton *>(QStringLiteral("Save_btn"))->isEnabled());
        d.findChild<QPushButton *>(QStringLiteral("Save_btn"))->click();
        QCOMPARE(boxes.size(), 1);
        for (int cue = 0; cue < 2; ++cue)
            QCOMPARE(readFile(room + QStringLiteral("/cue%1.bin").arg(cue)), cueBytes(600 + cue, cue));
        return;
    }

    SimTftpServer server;
    QVERIFY(server.start());
    for (int cue = 0; cue < 3; ++cue)
        server.files.insert(QStringLiteral("cue%1.bin").arg(cue), cueBytes(600 + cue, cue));
    const QString upload = room + QStringLiteral("/cue7.bin");
    const QByteArray uploadBytes = cueBytes(1300, 7);
    QVERIFY(writeFile(upload, uploadBytes));
    TFTPCLIENT d(nullptr, QStringLiteral("127.0.0.1"), 0);
    d.transfer().setRetransmission(300, 3);
    const quint16 dialogPort = d.transfer().localPort();
    // A late datagram, as from a device that repeats what it sent.
    QUdpSocket late;
    QVERIFY(late.bind(QHostAddress::LocalHost, 0));
    d.setPrompts({[](QWidget *, const QString &, const QString &) { return QString(); },
                  [&upload](QWidget *, const QString &, const QString &, const QString &) { return upload; },
                  [&](QWidget *, const QString &title, const QString &text) {
                      boxes << title + QStringLiteral(" | ") + text;
                      // A box is modal: events run while the user reads
                      // it, and a datagram comes meanwhile.
                      late.writeDatagram(Tftp::data(2, QByteArray(88, 'x')), QHostAddress::LocalHost, dialogPort);
                      QTest::qWait(200);
                  }});
    QObject::connect(&d, &TFTPCLIENT::logLine, &d, [&logged](const QString &line) { logged << line; });
    d.findChild<QLineEdit *>(QStringLiteral("lineEdit_port"))->setText(QString::number(server.port()));
    auto *info = d.findChild<QLabel *>(QStringLiteral("label_Info"));
    auto *bar = d.findChild<QProgressBar *>(QStringLiteral("progressBar"));
    auto *start = d.findChild<QPushButton *>(QStringLiteral("pushButton_Start"));

    if (transfer == Failing::TftpGet) {
        d.findChild<QLineEdit *>(QStringLiteral("lineEdit_path"))->setText(fileSystems.full);
        QMetaObject::invokeMethod(&d, "on_lineEdit_path_editingFinished");
        start->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, 60000);
        QVERIFY2(boxes.first().startsWith(QStringLiteral("Dateifehler | cue0.bin von 127.0.0.1 wurde nicht empfangen.")),
                 qPrintable(boxes.first()));
        // The device was told: a full disk.
        QTRY_COMPARE_WITH_TIMEOUT(server.errorCodes, QList<quint16>{Tftp::ErrorDiskFull}, 10000);
        QCOMPARE(entriesOf(Space::Full), QStringList());
    } else {
        server.room = 0;
        d.findChild<QRadioButton *>(QStringLiteral("radioButton_put"))->click();
        d.findChild<QPushButton *>(QStringLiteral("pushButton_select"))->click();
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("lineEdit_filename"))->text(), QStringLiteral("cue7.bin"));
        start->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.size(), 1, 60000);
        QVERIFY2(boxes.first().startsWith(QStringLiteral("TFTP-Fehler | ")), qPrintable(boxes.first()));
        QVERIFY2(boxes.first().contains(QStringLiteral("Fehler 3")), qPrintable(boxes.first()));
        QVERIFY(!server.received.contains(QStringLiteral("cue7.bin")));
    }
    // The datagram that came while the box was open has been read.
    QTRY_COMPARE_WITH_TIMEOUT(queuedBytes(dialogPort), qint64(0), 10000);

    if (transfer == Failing::TftpGet) {
        d.findChild<QLineEdit *>(QStringLiteral("lineEdit_path"))->setText(room);
        QMetaObject::invokeMethod(&d, "on_lineEdit_path_editingFinished");
        start->click();
        QTRY_VERIFY_WITH_TIMEOUT(info->text().endsWith(QLatin1String(" Cue-Dateien empfangen.")), 60000);
        QCOMPARE(info->text(), QStringLiteral("3 Cue-Dateien empfangen."));
        for (int cue = 0; cue < 3; ++cue)
            QCOMPARE(readFile(room + QStringLiteral("/cue%1.bin").arg(cue)), cueBytes(600 + cue, cue));
        QVERIFY2(!logged.join(QLatin1Char('\n')).contains(QStringLiteral("Keine Antwort")), qPrintable(logged.join('\n')));
    } else {
        server.room = -1;
        start->click();
        QTRY_COMPARE_WITH_TIMEOUT(bar->format(), QStringLiteral("Senden erfolgreich!"), 60000);
        QCOMPARE(server.received.value(QStringLiteral("cue7.bin")), uploadBytes);
        QCOMPARE(boxes.size(), 1);
    }
}

int main(int argc, char **argv)
{
    // Before any thread exists: the namespace is the process's own.
    mountFileSystems();
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestFullFileSystem tc;
    QTEST_SET_MAIN_SOURCE_PATH
    const int status = QTest::qExec(&tc, argc, argv);
    unmountFileSystems();
    return status;
}

#include "test_fullfilesystem.moc"
